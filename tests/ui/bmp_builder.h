// Builds BMP file images for the reader's tests, with every header field open
// to be set to a lie.
#pragma once

#include <cstdint>
#include <vector>

namespace kestrin::testing {

struct BmpFields {
    uint32_t fileSize = 0;     // filled in by Build unless set
    uint32_t pixelOffset = 0;  // deliberately wrong by default: the reader must not use it
    uint32_t headerSize = 40;
    int32_t width = 1;
    int32_t height = 1;
    uint16_t planes = 1;
    uint16_t bitsPerPixel = 24;
    uint32_t compression = 0;
    uint32_t coloursUsed = 0;
};

class BmpBuilder {
  public:
    explicit BmpBuilder(BmpFields fields) : fields_(fields) {}

    // Colour entries after the header, blue-green-red-unused; for bit fields
    // the three masks go here first.
    BmpBuilder& Table(const std::vector<uint32_t>& entries) {
        for (uint32_t e : entries) Put32(table_, e);
        return *this;
    }
    BmpBuilder& Pixels(const std::vector<uint8_t>& bytes) {
        pixels_.insert(pixels_.end(), bytes.begin(), bytes.end());
        return *this;
    }

    std::vector<uint8_t> Build() const {
        std::vector<uint8_t> out = {'B', 'M'};
        const auto total = static_cast<uint32_t>(14 + 40 + table_.size() + pixels_.size());
        Put32(out, fields_.fileSize ? fields_.fileSize : total);
        Put32(out, 0);
        Put32(out, fields_.pixelOffset);
        Put32(out, fields_.headerSize);
        Put32(out, static_cast<uint32_t>(fields_.width));
        Put32(out, static_cast<uint32_t>(fields_.height));
        Put16(out, fields_.planes);
        Put16(out, fields_.bitsPerPixel);
        Put32(out, fields_.compression);
        Put32(out, 0);  // image size: may be 0 for uncompressed pictures
        Put32(out, 2835);
        Put32(out, 2835);
        Put32(out, fields_.coloursUsed);
        Put32(out, 0);
        out.insert(out.end(), table_.begin(), table_.end());
        out.insert(out.end(), pixels_.begin(), pixels_.end());
        return out;
    }

  private:
    static void Put16(std::vector<uint8_t>& out, uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    }
    static void Put32(std::vector<uint8_t>& out, uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }

    BmpFields fields_;
    std::vector<uint8_t> table_;
    std::vector<uint8_t> pixels_;
};

}  // namespace kestrin::testing
