// The 48x32 button pictures: a marbled orange-brown plate with a bevel and a cream symbol.
#pragma once

#include <QImage>

#include "artwork/qt/pictures.h"

namespace artwork::detail {

// Opaque image of 48x32 logical pixels at the given ratio; pressed gives the dark red-brown
// version. Picture must not be Folder.
QImage PaintButtonPicture(Picture picture, bool pressed, qreal devicePixelRatio);

}  // namespace artwork::detail
