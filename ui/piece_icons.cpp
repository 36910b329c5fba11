#include "ui/piece_icons.h"

#include <algorithm>

namespace kestrin {
namespace {

// The icon files by PieceKind: Red's king, advisor, elephant, horse, rook,
// cannon and pawn, then Black's.
constexpr const char* kPieceFiles[14] = {
    "red_king",    "red_advisor", "red_elephant", "red_horse",     "red_rook",
    "red_cannon",  "red_pawn",    "black_king",   "black_advisor", "black_elephant",
    "black_horse", "black_rook",  "black_cannon", "black_pawn"};

QImage LoadPieceImage(const char* name) {
    QImage image(QStringLiteral(":/pieces/%1.png").arg(QLatin1String(name)));
    if (image.isNull()) return image;
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
        .scaled(PieceIcons::kPieceSize, PieceIcons::kPieceSize, Qt::IgnoreAspectRatio,
                Qt::SmoothTransformation);
}

}  // namespace

PieceIcons::PieceIcons() {
    for (int kind = 0; kind < 14; ++kind) {
        full_[kind] = LoadPieceImage(kPieceFiles[kind]);
        if (!full_[kind].isNull())
            small_[kind] = full_[kind].scaled(kSmallSize, kSmallSize, Qt::IgnoreAspectRatio,
                                              Qt::SmoothTransformation);
    }
}

bool PieceIcons::AllLoaded() const {
    return std::none_of(full_.begin(), full_.end(), [](const QImage& i) { return i.isNull(); });
}

QIcon LoadWindowIcon() { return QIcon(QStringLiteral(":/kestrin.png")); }

}  // namespace kestrin
