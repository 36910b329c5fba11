#include "game/board_geometry.h"

#include <gtest/gtest.h>

namespace kestrin {
namespace {

struct HitCase {
    int x, y;
    std::optional<Square> square;
};

TEST(BoardGeometryTest, PixelsHitTheSquareWhoseAreaHoldsThem) {
    const HitCase cases[] = {
        {7, 7, std::nullopt},     {8, 7, std::nullopt},      {7, 8, std::nullopt},
        {8, 8, Square{1, 1}},     {56, 56, Square{1, 1}},    {57, 57, std::nullopt},
        {58, 58, Square{2, 2}},   {456, 506, Square{9, 10}}, {457, 457, std::nullopt},
        {0, 0, std::nullopt},     {-30, 20, std::nullopt},   {20, -30, std::nullopt},
        {458, 200, std::nullopt}, {200, 508, std::nullopt},  {400, 300, Square{8, 6}},
    };
    for (const HitCase& c : cases)
        EXPECT_EQ(SquareAtPixel(c.x, c.y), c.square) << "(" << c.x << ", " << c.y << ")";
}

TEST(BoardGeometryTest, CellsLieAtFiftyPixelSteps) {
    EXPECT_EQ(CellTopLeft(1, 1), (PixelPoint{7, 7}));
    EXPECT_EQ(CellTopLeft(9, 10), (PixelPoint{407, 457}));
    EXPECT_EQ(CellRect(2, 3), (Rect{57, 107, 105, 155}));
}

TEST(BoardGeometryTest, BlockUnionCoversBothBlocksWhicheverComesFirst) {
    EXPECT_EQ(BlockUnion({10, 20}, {30, 5}), (Rect{10, 5, 80, 70}));
    EXPECT_EQ(BlockUnion({30, 5}, {10, 20}), (Rect{10, 5, 80, 70}));
    EXPECT_EQ(BlockUnion({7, 7}, {7, 7}), (Rect{7, 7, 57, 57}));
}

}  // namespace
}  // namespace kestrin
