#pragma once

#include <QColor>
#include <QImage>
#include <cstdint>

namespace kestrin::artwork {

// The two colours between which the grain of a piece of wood varies.
struct WoodTone {
    QColor light;
    QColor dark;
};

// Fills the whole image with wood whose grain runs from top to bottom (an
// image of other than 32 bits a pixel becomes RGB32). The same seed
// always gives the same wood, so the artwork can be made again exactly.
void PaintWood(QImage& image, const WoodTone& tone, std::uint32_t seed);

}  // namespace kestrin::artwork
