#include "tools/artwork/bmp_writer.h"

#include <QFile>
#include <cstdint>
#include <vector>

namespace kestrin::artwork {
namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::int32_t kPixelsPerMetre = 2835;  // 72 dots per inch

void Put16(std::vector<char>& out, std::uint32_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void Put32(std::vector<char>& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

}  // namespace

bool WriteBmp24(const QImage& image, const QString& fileName) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const auto width = static_cast<std::uint32_t>(rgb.width());
    const auto height = static_cast<std::uint32_t>(rgb.height());
    const std::uint32_t rowSize = (width * 3 + 3) / 4 * 4;
    const std::uint32_t pixelOffset = kFileHeaderSize + kInfoHeaderSize;
    const std::uint32_t fileSize = pixelOffset + rowSize * height;

    std::vector<char> bytes;
    bytes.reserve(fileSize);
    bytes.push_back('B');
    bytes.push_back('M');
    Put32(bytes, fileSize);
    Put32(bytes, 0);  // two reserved 16-bit fields
    Put32(bytes, pixelOffset);

    Put32(bytes, kInfoHeaderSize);
    Put32(bytes, width);
    Put32(bytes, height);  // positive: the rows run from the bottom up
    Put16(bytes, 1);       // planes
    Put16(bytes, 24);      // bits per pixel
    Put32(bytes, 0);       // no compression
    Put32(bytes, rowSize * height);
    Put32(bytes, static_cast<std::uint32_t>(kPixelsPerMetre));
    Put32(bytes, static_cast<std::uint32_t>(kPixelsPerMetre));
    Put32(bytes, 0);  // colours used: none, there is no colour table
    Put32(bytes, 0);  // important colours: all

    for (int y = rgb.height() - 1; y >= 0; --y) {
        const uchar* row = rgb.constScanLine(y);
        for (std::uint32_t x = 0; x < width; ++x) {
            bytes.push_back(static_cast<char>(row[3 * x + 2]));
            bytes.push_back(static_cast<char>(row[3 * x + 1]));
            bytes.push_back(static_cast<char>(row[3 * x]));
        }
        bytes.insert(bytes.end(), rowSize - width * 3, 0);
    }

    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
           static_cast<qint64>(bytes.size());
}

}  // namespace kestrin::artwork
