// The program's pictures as drawn at build time, so that start-up paints none of them: every
// button picture in every state at the usual display scales, and the window icon.
#pragma once

#include <QIcon>
#include <QPixmap>

#include "artwork/qt/pictures.h"

namespace artwork {

// The picture at `devicePixelRatio`, which the returned pixmap carries; exactly what
// PaintPicture paints, drawn at build time where the ratio is one of kDrawnScales.
QPixmap DrawnPicture(Picture picture, PictureState state, qreal devicePixelRatio);

// The icon a window carries, at kWindowIconSizes.
QIcon WindowIcon();

}  // namespace artwork
