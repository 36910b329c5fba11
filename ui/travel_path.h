// The straight path of a piece travelling to its target cell: one step for
// every 3 pixels of the longer axis, each step paced to about 25 ms.
#pragma once

#include "game/board_geometry.h"

#include <chrono>

namespace kestrin {

constexpr std::chrono::milliseconds kTravelStepTime{25};
constexpr int kPixelsPerTravelStep = 3;

class TravelPath {
  public:
    // From the top-left corner `start` of the travelling piece to the cell of
    // the target square.
    TravelPath(PixelPoint start, int targetFile, int targetRank);

    // Paths shorter than 3 pixels take no step: the piece is set down at once.
    int StepCount() const { return steps_; }

    // Where the piece's top-left corner is at step i, 0 <= i < StepCount(). The
    // first step is the start itself; the last falls just short of the target,
    // which the set-down covers.
    PixelPoint PointAt(int step) const;

  private:
    PixelPoint start_;
    float unitX_ = 0.0f;
    float unitY_ = 0.0f;
    int steps_ = 0;
};

}  // namespace kestrin
