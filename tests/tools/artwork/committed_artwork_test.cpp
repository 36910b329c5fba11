// The committed artwork keeps the promises the window relies on.
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>
#include <cstdint>

#include "tests/tools/artwork/byte_array_fields.h"
#include "ui/artwork/board_picture.h"
#include "ui/artwork/piece_icon.h"

namespace kestrin::artwork {
namespace {

const QString kResources = QStringLiteral(KESTRIN_RESOURCE_DIR);

QByteArray ReadResource(const QString& name) {
    QFile file(kResources + "/" + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The colour at (x, y) of the board picture, read straight from the file's pixel rows.
QColor BoardPixel(const QByteArray& bmp, int x, int y) {
    const int rowSize = (462 * 3 + 3) / 4 * 4;
    const int at = 54 + (514 - y) * rowSize + 3 * x;
    return QColor(static_cast<uchar>(bmp[at + 2]), static_cast<uchar>(bmp[at + 1]),
                  static_cast<uchar>(bmp[at]));
}

bool IsInk(const QColor& colour) { return colour.lightness() < 80; }

TEST(CommittedArtwork, BoardPictureIsA462By515TwentyFourBitBmp) {
    const QByteArray bmp = ReadResource("chess.bg");
    ASSERT_EQ(bmp.size(), 54 + 1388 * 515);
    EXPECT_EQ(bmp.left(2), QByteArray("BM"));
    EXPECT_EQ(Read32(bmp, 14), 40u);
    EXPECT_EQ(Read32(bmp, 18), 462u);
    EXPECT_EQ(Read32(bmp, 22), 515u);
    EXPECT_EQ(Read32(bmp, 28) & 0xFFFF, 24u);
    EXPECT_EQ(Read32(bmp, 46), 0u);
}

TEST(CommittedArtwork, BoardLinesCrossAtEverySquareCentre) {
    const QByteArray bmp = ReadResource("chess.bg");
    ASSERT_EQ(bmp.size(), 54 + 1388 * 515);
    for (int file = 1; file <= 9; ++file) {
        for (int rank = 1; rank <= 10; ++rank) {
            const int x = 50 * file - 19, y = 50 * rank - 19;
            EXPECT_TRUE(IsInk(BoardPixel(bmp, x, y))) << "file " << file << " rank " << rank;
            // Halfway to the next point along the rank the line is there too ...
            if (file < 9) {
                EXPECT_TRUE(IsInk(BoardPixel(bmp, x + 25, y)));
            }
            // ... and the open wood lies inside the square, clear of marks and diagonals.
            if (file < 9 && rank < 10 && rank != 5) {
                EXPECT_FALSE(IsInk(BoardPixel(bmp, x + 13, y + 25)))
                    << "file " << file << " rank " << rank;
            }
        }
    }
    // The inner files stop at the river; the edge files run through it.
    EXPECT_FALSE(IsInk(BoardPixel(bmp, 50 * 5 - 19, 256 - 22)));
    EXPECT_TRUE(IsInk(BoardPixel(bmp, 50 * 1 - 19, 256)));
    EXPECT_TRUE(IsInk(BoardPixel(bmp, 50 * 9 - 19, 256)));
}

// The window draws the bare wood again to enlarge the board: it must be the
// committed board's own, pixel for pixel, wherever nothing is drawn on it.
TEST(CommittedArtwork, TheWoodIsTheBoardsOwnInsideEveryClearSquare) {
    const QByteArray bmp = ReadResource("chess.bg");
    ASSERT_EQ(bmp.size(), 54 + 1388 * 515);
    const QImage wood = DrawBoardWood();
    ASSERT_EQ(wood.size(), QSize(462, 515));
    const auto crossedByAPalaceDiagonal = [](int file, int rank) {
        return (file == 4 || file == 5) && (rank == 1 || rank == 2 || rank == 8 || rank == 9);
    };
    int compared = 0;
    for (int file = 1; file < 9; ++file) {
        for (int rank = 1; rank < 10; ++rank) {
            if (rank == 5 || crossedByAPalaceDiagonal(file, rank)) continue;  // the river's words
            // Clear of the lines and of the corner marks 4..12 pixels from each point.
            const int left = 50 * file - 19 + 14, top = 50 * rank - 19 + 14;
            for (int y = top; y < top + 23; ++y) {
                for (int x = left; x < left + 23; ++x, ++compared) {
                    ASSERT_EQ(wood.pixel(x, y), BoardPixel(bmp, x, y).rgb())
                        << "at " << x << ", " << y;
                }
            }
        }
    }
    EXPECT_EQ(compared, 56 * 23 * 23);
}

bool IsRed(const QColor& colour) {
    return colour.red() > 130 && colour.green() < 90 && colour.blue() < 90;
}

TEST(CommittedArtwork, PiecesAreDiscsOnTransparentSquaresInTheirSidesInk) {
    for (int kind = 0; kind < kPieceKindCount; ++kind) {
        const QString name = QString("piece_%1.png").arg(kind, 2, 10, QChar('0'));
        const QImage piece(kResources + "/" + name);
        SCOPED_TRACE(name.toStdString());
        ASSERT_EQ(piece.size(), QSize(48, 48));
        ASSERT_TRUE(piece.hasAlphaChannel());
        for (const QPoint corner : {QPoint(0, 0), QPoint(47, 0), QPoint(0, 47), QPoint(47, 47)}) {
            EXPECT_EQ(piece.pixelColor(corner).alpha(), 0);
        }
        EXPECT_EQ(piece.pixelColor(24, 6).alpha(), 255);  // on the rim
        int redPixels = 0;
        for (int y = 10; y < 38; ++y) {
            for (int x = 10; x < 38; ++x) redPixels += IsRed(piece.pixelColor(x, y)) ? 1 : 0;
        }
        if (kind < 7) {
            EXPECT_GT(redPixels, 40);
        } else {
            EXPECT_EQ(redPixels, 0);
        }
    }
}

TEST(CommittedArtwork, WindowIconsHaveTheirSizes) {
    for (const auto& [name, size] : {std::pair{"icon.png", 64}, std::pair{"icon_256.png", 256}}) {
        const QImage icon(kResources + "/" + name);
        EXPECT_EQ(icon.size(), QSize(size, size)) << name;
        EXPECT_TRUE(icon.hasAlphaChannel()) << name;
    }
}

// The desktop's icon theme gets one file for each size it looks for.
TEST(CommittedArtwork, DesktopIconsHaveEveryThemeSize) {
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString name = QString("hicolor/icon_%1.png").arg(size);
        SCOPED_TRACE(name.toStdString());
        const QImage icon(kResources + "/" + name);
        ASSERT_EQ(icon.size(), QSize(size, size));
        ASSERT_TRUE(icon.hasAlphaChannel());
        EXPECT_EQ(icon.pixelColor(0, 0).alpha(), 0);                  // around the disc
        EXPECT_EQ(icon.pixelColor(size / 2, size / 2).alpha(), 255);  // on the piece
    }
}

TEST(PieceIcon, CharactersFollowTheKinds) {
    EXPECT_EQ(PieceCharacter(0), QStringLiteral("帅"));
    EXPECT_EQ(PieceCharacter(6), QStringLiteral("兵"));
    EXPECT_EQ(PieceCharacter(7), QStringLiteral("将"));
    EXPECT_EQ(PieceCharacter(13), QStringLiteral("卒"));
    EXPECT_NE(PieceInk(6), PieceInk(7));
}

}  // namespace
}  // namespace kestrin::artwork
