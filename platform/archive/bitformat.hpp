// The archive formats an extractor is made for; the extraction plug-in here reads 7z only.
#pragma once

namespace bit7z {

class BitInFormat {
public:
    constexpr explicit BitInFormat(unsigned char value) : value_(value) {}
    BitInFormat(const BitInFormat&) = delete;
    BitInFormat& operator=(const BitInFormat&) = delete;
    constexpr unsigned char value() const { return value_; }

private:
    unsigned char value_;
};

namespace BitFormat {
extern const BitInFormat SevenZip;
}  // namespace BitFormat

}  // namespace bit7z
