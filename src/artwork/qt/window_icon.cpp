#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "artwork/qt/pictures.h"

namespace artwork {
namespace {

const QColor kRimDark(64, 30, 10);
const QColor kRim(122, 62, 24);
const QColor kInlay(242, 216, 164);
const QColor kCentre(206, 144, 72);
const QColor kMonster(70, 32, 10);

// A horned monster's head and shoulders in the unit square, for the centre of the chip.
QPainterPath Monster()
{
    QPainterPath body;
    // Head and shoulders: a dome over a wide, rounded base.
    body.moveTo(0.30, 0.70);
    body.cubicTo(0.28, 0.52, 0.36, 0.38, 0.50, 0.38);
    body.cubicTo(0.64, 0.38, 0.72, 0.52, 0.70, 0.70);
    body.quadTo(0.50, 0.76, 0.30, 0.70);
    body.closeSubpath();
    QPainterPath horns;
    horns.moveTo(0.36, 0.46);
    horns.quadTo(0.30, 0.34, 0.33, 0.26);
    horns.quadTo(0.40, 0.36, 0.44, 0.40);
    horns.closeSubpath();
    horns.moveTo(0.64, 0.46);
    horns.quadTo(0.70, 0.34, 0.67, 0.26);
    horns.quadTo(0.60, 0.36, 0.56, 0.40);
    horns.closeSubpath();
    return body.united(horns);
}

}  // namespace

// A casino chip seen from above with the monster on its centre; details that would blur at
// small sizes are left out there.
QImage PaintWindowIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size, size);
    const QPointF centre(0.5, 0.5);
    const double pixel = 1.0 / size;

    painter.setPen(QPen(kRimDark, std::max(pixel, 0.03)));
    painter.setBrush(kRim);
    painter.drawEllipse(centre, 0.47, 0.47);

    // Inlays around the rim, the mark of a casino chip.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kInlay);
    const int inlays = size < 32 ? 4 : 6;
    for (int i = 0; i < inlays; ++i) {
        painter.save();
        painter.translate(centre);
        painter.rotate(45.0 + i * 360.0 / inlays);
        painter.drawRect(QRectF(-0.06, -0.45, 0.12, 0.12));
        painter.restore();
    }

    painter.setPen(QPen(kRimDark, std::max(pixel, 0.02)));
    painter.setBrush(kCentre);
    painter.drawEllipse(centre, 0.33, 0.33);
    if (size >= 48) {
        QPen dashes(kInlay, 0.015, Qt::CustomDashLine, Qt::FlatCap);
        dashes.setDashPattern({2.0, 2.0});
        painter.setPen(dashes);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, 0.295, 0.295);
    }

    painter.setPen(Qt::NoPen);
    painter.setBrush(kMonster);
    painter.drawPath(Monster());
    // At small sizes the eyes grow and move apart so that they stay two separate dots.
    const bool small = size < 24;
    const double eye = small ? 0.055 : 0.035;
    const double spread = small ? 0.10 : 0.06;
    painter.setBrush(kInlay);
    for (const double x : {0.5 - spread, 0.5 + spread}) {
        painter.drawEllipse(QPointF(x, 0.56), eye, eye * 1.25);
    }
    return image;
}

}  // namespace artwork
