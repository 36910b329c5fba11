// The images of the 14 kinds of piece and the program's icon, compiled into the
// program as resources and loaded once with the window.
#pragma once

#include <QIcon>
#include <QImage>

#include <array>

namespace kestrin {

class PieceIcons {
  public:
    PieceIcons();

    // 48 x 48 with transparent corners, indexed by PieceKind.
    const QImage& Full(int kind) const { return full_[kind]; }
    // The same image at the small icon size, for the blinking selection.
    const QImage& Small(int kind) const { return small_[kind]; }

    bool AllLoaded() const;

  private:
    std::array<QImage, 14> full_;
    std::array<QImage, 14> small_;
};

QIcon LoadWindowIcon();

}  // namespace kestrin
