#include "ui/travel_path.h"

#include <algorithm>
#include <cstdlib>

namespace kestrin {

TravelPath::TravelPath(PixelPoint start, int targetFile, int targetRank) : start_(start) {
    const PixelPoint end = CellTopLeft(targetFile, targetRank);
    const int dx = end.x - start.x;
    const int dy = end.y - start.y;
    const int longer = std::max(std::abs(dx), std::abs(dy));
    steps_ = longer / kPixelsPerTravelStep;
    if (longer > 0) {
        unitX_ = static_cast<float>(dx) / static_cast<float>(longer);
        unitY_ = static_cast<float>(dy) / static_cast<float>(longer);
    }
}

PixelPoint TravelPath::PointAt(int step) const {
    // Single precision, and the sum truncated as a whole, so that every machine
    // takes the same path.
    const float i = static_cast<float>(step);
    return {static_cast<int>(static_cast<float>(start_.x) + i * unitX_ * kPixelsPerTravelStep),
            static_cast<int>(static_cast<float>(start_.y) + i * unitY_ * kPixelsPerTravelStep)};
}

}  // namespace kestrin
