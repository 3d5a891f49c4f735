// The program's own pictures, painted in code: button pictures, the folder picture and the
// window icon.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace artwork {

enum class Picture { Previous, Next, Save, Undo, Ok, Cancel, Folder };
enum class PictureState { Normal, Pressed, Disabled };

// Logical size: 48x32 for the button pictures, 16x16 for Folder.
QSize PictureSize(Picture picture);

// Painted at the given device pixel ratio (1, 2, or any other) so it stays crisp; the
// returned pixmap carries that ratio. Folder has one picture only and returns it for every state.
QPixmap PaintPicture(Picture picture, PictureState state, qreal devicePixelRatio);

// The program's icon with images from 16 up to 256 pixels, transparent around the motif.
QIcon WindowIcon();

}  // namespace artwork
