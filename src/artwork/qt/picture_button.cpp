#include "artwork/qt/picture_button.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "artwork/qt/colours.h"
#include "artwork/qt/drawn_pictures.h"

namespace artwork {
namespace {

QString AccessibleNameFor(Picture picture)
{
    switch (picture) {
    case Picture::Previous: return QStringLiteral("Previous");
    case Picture::Next: return QStringLiteral("Next");
    case Picture::Save: return QStringLiteral("Save");
    case Picture::Undo: return QStringLiteral("Undo");
    case Picture::Ok: return QStringLiteral("OK");
    case Picture::Cancel: return QStringLiteral("Cancel");
    case Picture::Folder: return QStringLiteral("Open");
    }
    return {};
}

// A one-pixel raised edge in shades of the face colour; sunken while held down.
void PaintEdge(QPainter& painter, const QRect& rect, const QColor& face, bool down)
{
    const QColor lit = face.lighter(140);
    const QColor shaded = face.darker(200);
    const QColor& topLeft = down ? shaded : lit;
    const QColor& bottomRight = down ? lit : shaded;
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), topLeft);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), topLeft);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
}

// Black dots over white, visible on any face or picture.
void PaintFocus(QPainter& painter, const QRectF& rect)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1.0));
    painter.drawRect(rect);
    painter.setPen(QPen(Qt::black, 1.0, Qt::DotLine));
    painter.drawRect(rect);
}

// Below this a black outline is lost on the face.
constexpr double kOutlineContrast = 3.0;

// The silhouette of `picture` grown by a pixel all round, in white; drawn under the picture
// it makes a rim outside its outline.
QPixmap Halo(const QPixmap& picture)
{
    const int grow = static_cast<int>(std::ceil(picture.devicePixelRatio()));
    QImage source = picture.toImage();
    source.setDevicePixelRatio(1.0);
    QImage halo(source.size() + QSize(2 * grow, 2 * grow), QImage::Format_ARGB32_Premultiplied);
    halo.fill(Qt::transparent);
    QPainter painter(&halo);
    for (int dy = 0; dy <= 2 * grow; dy += grow) {
        for (int dx = 0; dx <= 2 * grow; dx += grow) painter.drawImage(dx, dy, source);
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(halo.rect(), Qt::white);
    painter.end();
    halo.setDevicePixelRatio(picture.devicePixelRatio());
    return QPixmap::fromImage(halo);
}

}  // namespace

PictureButton::PictureButton(Picture picture, QWidget* parent) : QPushButton(parent), picture_(picture)
{
    setAccessibleName(AccessibleNameFor(picture));
}

QSize PictureButton::sizeHint() const { return PictureSize(picture_) + QSize(4, 4); }

QSize PictureButton::minimumSizeHint() const { return sizeHint(); }

const QPixmap& PictureButton::pictureFor(PictureState state, qreal devicePixelRatio)
{
    if (devicePixelRatio != cachedRatio_) {
        cachedRatio_ = devicePixelRatio;
        cached_ = {};
    }
    QPixmap& pixmap = cached_[static_cast<std::size_t>(state)];
    if (pixmap.isNull()) {
        pixmap = DrawnPicture(picture_, state, devicePixelRatio);
    }
    return pixmap;
}

const QPixmap& PictureButton::HaloFor(qreal devicePixelRatio)
{
    const QPixmap& picture = pictureFor(PictureState::Normal, devicePixelRatio);
    if (halo_.isNull() || halo_.devicePixelRatio() != devicePixelRatio) halo_ = Halo(picture);
    return halo_;
}

void PictureButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The ratio of the surface really painted on: the screen's backing store when shown, the
    // pixmap when rendered into one (the painter's own device is the widget in both cases).
    const qreal ratio = painter.paintEngine()->paintDevice()->devicePixelRatioF();
    const QColor face = palette().color(QPalette::Button);
    painter.fillRect(rect(), face);
    PaintEdge(painter, rect(), face, isDown());

    const PictureState state = !isEnabled() ? PictureState::Disabled
                               : isDown()   ? PictureState::Pressed
                                            : PictureState::Normal;
    const QSize size = PictureSize(picture_);
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    if (picture_ == Picture::Folder && Contrast(face, Qt::black) < kOutlineContrast) {
        const QPixmap& halo = HaloFor(ratio);
        const qreal rim = std::ceil(ratio) / ratio;
        painter.drawPixmap(QPointF(target.topLeft()) - QPointF(rim, rim), halo);
    }
    painter.drawPixmap(target.topLeft(), pictureFor(state, ratio));

    if (hasFocus()) {
        // In the margin where there is room for it, otherwise just inside the picture.
        const int margin = std::min(target.left(), target.top());
        const QRectF focus =
            margin >= 3 ? QRectF(target).adjusted(-1.5, -1.5, 1.5, 1.5) : QRectF(target).adjusted(2.5, 2.5, -2.5, -2.5);
        PaintFocus(painter, focus);
    }
}

}  // namespace artwork
