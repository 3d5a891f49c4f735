// The program's own pictures, painted in code: button pictures, the folder picture and the
// window icon. The program draws them at build time (drawn_pictures.h shows them); painting
// them is for that drawing, for scales drawn at no build time, and for the tests.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace artwork {

enum class Picture { Previous, Next, Save, Undo, Ok, Cancel, Folder };
enum class PictureState { Normal, Pressed, Disabled };

// Logical size: 48x32 for the button pictures, 16x16 for Folder.
QSize PictureSize(Picture picture);

// Painted at the given device pixel ratio (1, 2, or any other) so it stays crisp; the
// returned pixmap carries that ratio. Folder has one picture only and returns it for every state.
QPixmap PaintPicture(Picture picture, PictureState state, qreal devicePixelRatio);

// The scales the pictures are drawn at when the program is built, and the window icon's
// sizes among those drawn (the ones title bars and task bars use).
inline constexpr qreal kDrawnScales[] = {1.0, 1.25, 1.5, 2.0};
inline constexpr int kWindowIconSizes[] = {16, 24, 32, 48};

// The name of a drawn file in the resources' pixel form (pixel_file.h):
// "save-disabled@1.5x.argb" (the folder's is always "normal"), "vorl-24.argb"; and the
// window icon's PNG file, "vorl-24.png".
QString DrawnPictureName(Picture picture, PictureState state, qreal devicePixelRatio);
QString WindowIconPixelsName(int size);
QString WindowIconName(int size);

// The program's icon drawn `size` pixels square, transparent around the motif; for the
// icon files installed with the program, which go up to 256 pixels.
QImage PaintWindowIcon(int size);

}  // namespace artwork
