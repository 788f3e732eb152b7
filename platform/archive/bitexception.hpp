// The one error type of the archive layer: what went wrong, as a text for the log, and the code of the
// failure (a write to a full disk carries the write's own error).
#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>

namespace bit7z {

class BitException : public std::runtime_error {
public:
    explicit BitException(const std::string& message, HRESULT code = E_FAIL)
        : std::runtime_error(message), errorCode_(code)
    {
    }

    // Not const, as in the library it stands in for.
    HRESULT getErrorCode() { return errorCode_; }

private:
    HRESULT errorCode_;
};

}  // namespace bit7z
