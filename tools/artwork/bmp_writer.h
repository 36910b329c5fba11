#pragma once

#include <QImage>
#include <QString>

namespace kestrin::artwork {

// Writes the image as a Windows BMP file: the 14-byte file header, the 40-byte
// information header, no colour table, then 24-bit pixels in blue-green-red order, rows
// from the bottom up, each padded to a multiple of four bytes.
bool WriteBmp24(const QImage& image, const QString& fileName);

}  // namespace kestrin::artwork
