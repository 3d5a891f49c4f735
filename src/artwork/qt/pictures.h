// The program's own pictures, painted in code: button pictures, the folder picture and the
// window icon.
#pragma once

#include <QIcon>
#include <QImage>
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

// The program's icon drawn `size` pixels square, transparent around the motif; for the
// icon files installed with the program, which go up to 256 pixels.
QImage PaintWindowIcon(int size);

// The icon a window carries: the small sizes title bars and task bars use. Larger ones
// are left out because painting them would cost more than the rest of start-up.
QIcon WindowIcon();

}  // namespace artwork
