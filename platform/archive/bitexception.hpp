// The one error type of the archive layer: what went wrong, as a text for the log.
#pragma once

#include <stdexcept>
#include <string>

namespace bit7z {

class BitException : public std::runtime_error {
public:
    explicit BitException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace bit7z
