#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace kestrin::artwork {

inline constexpr int kPieceKindCount = 14;

// The character carved on a piece of kind 0..13: Red's 帅仕相马车炮兵, then Black's
// 将士象马车炮卒 (king, advisor, elephant, horse, rook, cannon, pawn).
QString PieceCharacter(int kind);
// Red's kinds are 0..6, Black's 7..13.
QColor PieceInk(int kind);

// A round wooden piece with a bevelled rim and the character in its ink, on a transparent
// square of `size` pixels, with a soft shadow towards the lower right. A null image when
// the artwork font is missing. Pieces may be drawn on several threads at once.
QImage DrawPiece(const QString& character, const QColor& ink, int size);

// Lays out the characters of all kinds on this thread, once: pieces then
// drawn on other threads need no font of their own there, which each thread
// would have to load. false when the artwork font is missing.
bool PrepareCharacters();

}  // namespace kestrin::artwork
