#include "ui/artwork/wood_texture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/artwork/at_once.h"

namespace kestrin::artwork {
namespace {

// Smooth pseudo-random noise: random values on a lattice, blended between lattice points.
class ValueNoise {
  public:
    explicit ValueNoise(std::uint32_t seed) : seed_(seed) {}

    double At(double x, double y) const {
        const double fx = std::floor(x), fy = std::floor(y);
        const auto ix = static_cast<std::int32_t>(fx), iy = static_cast<std::int32_t>(fy);
        const double tx = Smooth(x - fx), ty = Smooth(y - fy);
        const double top = Mix(Lattice(ix, iy), Lattice(ix + 1, iy), tx);
        const double bottom = Mix(Lattice(ix, iy + 1), Lattice(ix + 1, iy + 1), tx);
        return Mix(top, bottom, ty);
    }

    // Several octaves of noise added up: large swirls with finer detail on top.
    double Fractal(double x, double y, int octaves) const {
        double sum = 0, amplitude = 0.5, total = 0;
        for (int i = 0; i < octaves; ++i) {
            sum += amplitude * At(x, y);
            total += amplitude;
            x *= 2.03;
            y *= 2.03;
            amplitude *= 0.5;
        }
        return sum / total;
    }

  private:
    static double Smooth(double t) { return t * t * (3 - 2 * t); }
    static double Mix(double a, double b, double t) { return a + (b - a) * t; }

    double Lattice(std::int32_t x, std::int32_t y) const {
        std::uint32_t h = seed_ ^ (static_cast<std::uint32_t>(x) * 0x8da6b343u) ^
                          (static_cast<std::uint32_t>(y) * 0xd8163841u);
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        return static_cast<double>(h & 0xFFFFFF) / static_cast<double>(0xFFFFFF);
    }

    std::uint32_t seed_;
};

constexpr int kRowsPerBand = 16;

int Blend(int light, int dark, double t) {
    return std::clamp(static_cast<int>(std::lround(light + (dark - light) * t)), 0, 255);
}

// The edges darken a little, as an oiled board does where hands have not
// worn it: by the larger of the two distances from the middle. Kept per
// column and per row, as the power of the larger distance is the larger power.
struct EdgeDarkening {
    EdgeDarkening(int width, int height) : columns(Along(width)), rows(Along(height)) {}

    double At(int x, int y) const {
        return 0.10 * (columns[x].distance >= rows[y].distance ? columns[x].power : rows[y].power);
    }

  private:
    struct Step {
        double distance;
        double power;
    };
    static std::vector<Step> Along(int length) {
        std::vector<Step> steps(static_cast<std::size_t>(length));
        const double half = static_cast<double>(length) / 2;
        for (int i = 0; i < length; ++i) {
            const double distance = std::abs((i - half) / half);
            steps[static_cast<std::size_t>(i)] = {distance, std::pow(distance, 6.0)};
        }
        return steps;
    }

    std::vector<Step> columns;
    std::vector<Step> rows;
};

QRgb WoodPixel(const ValueNoise& noise, const WoodTone& tone, const EdgeDarkening& edge, int x,
               int y) {
    // Growth rings: stripes along the grain whose spacing wanders, bent by slow noise.
    const double bend = 70.0 * noise.Fractal(x * 0.004, y * 0.0018, 4);
    const double spacing = 0.16 + 0.10 * noise.At(x * 0.01 + 7.0, y * 0.002);
    const double stripes = 0.5 + 0.5 * std::sin((x + bend) * spacing);
    const double rings = std::pow(stripes, 3.0);
    // Streaks along the grain, broad patches, and fine fibres.
    const double streaks = noise.Fractal(x * 0.09, y * 0.003, 3);
    const double patches = noise.Fractal(x * 0.008, y * 0.004, 3);
    const double fibres = noise.At(x * 0.9, y * 0.015);
    const double t = std::clamp(
        0.30 * rings + 0.26 * streaks + 0.30 * patches + 0.12 * fibres + edge.At(x, y), 0.0, 1.0);
    return qRgb(Blend(tone.light.red(), tone.dark.red(), t),
                Blend(tone.light.green(), tone.dark.green(), t),
                Blend(tone.light.blue(), tone.dark.blue(), t));
}

}  // namespace

// Every pixel is its own sum of noise, so bands of rows are made at once on
// the processors there are: the board's wood is on the way to the first
// picture of every enlarged window.
void PaintWood(QImage& image, const WoodTone& tone, std::uint32_t seed) {
    if (image.depth() != 32) image = image.convertToFormat(QImage::Format_RGB32);
    const ValueNoise noise(seed);
    const EdgeDarkening edge(image.width(), image.height());
    const int width = image.width(), height = image.height();
    uchar* const bits = image.bits();
    const qsizetype rowBytes = image.bytesPerLine();
    const auto paintRows = [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            auto* row = reinterpret_cast<QRgb*>(bits + y * rowBytes);
            for (int x = 0; x < width; ++x) row[x] = WoodPixel(noise, tone, edge, x, y);
        }
    };
    // Bands of a few rows each keep every processor busy to the end.
    const int bands = std::max(1, height / kRowsPerBand);
    RunAtOnce(bands,
              [&](int band) { paintRows(height * band / bands, height * (band + 1) / bands); });
}

}  // namespace kestrin::artwork
