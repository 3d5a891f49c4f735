/*
 * Paints an open folder with a curved arrow above it, on a 16x16 logical grid scaled by the device
 * pixel ratio. The layers go from back to front: the chequered back, the flap over its lower part,
 * then the arrow. Both folder outlines use the pen set before the back is painted, so the arrow,
 * which changes the pen, has to come last.
 */
#include "artwork/qt/folder_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace artwork::detail {
namespace {

constexpr int kSide = 16;

// Outlines run through pixel centres so that at whole ratios they cover whole device pixels.
const QPolygonF& BackOutline()
{
    static const QPolygonF outline{{0.5, 14.5}, {0.5, 6.5},  {1.5, 5.5},  {4.5, 5.5},
                                   {5.5, 6.5},  {13.5, 6.5}, {13.5, 14.5}};
    return outline;
}

const QPolygonF& FlapOutline()
{
    static const QPolygonF outline{{0.5, 14.5}, {3.5, 10.5}, {15.5, 10.5}, {13.5, 14.5}};
    return outline;
}

void PaintBack(QPainter& painter)
{
    QPainterPath back;
    back.addPolygon(BackOutline());
    back.closeSubpath();
    painter.save();
    painter.setClipPath(back);
    // Row 5 is the first the outline touches, its top edge lying at 5.5; the clip trims the
    // squares to the shape.
    for (int y = 5; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            painter.fillRect(QRectF(x, y, 1, 1), (x + y) % 2 == 0 ? QColor(255, 255, 0) : Qt::white);
        }
    }
    // Lifts the clip before the outline is drawn: the pen straddles the edge, and its outer half
    // would be cut away.
    painter.restore();
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(BackOutline());
}

void PaintArrow(QPainter& painter, double lineWidth)
{
    QPainterPath arc;
    arc.moveTo(4.5, 4.0);
    arc.cubicTo(4.5, 0.0, 10.5, -0.5, 10.5, 4.0);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, lineWidth, Qt::SolidLine, Qt::FlatCap));
    painter.drawPath(arc);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(QPolygonF{{7.0, 4.0}, {14.0, 4.0}, {10.5, 8.0}});
}

}  // namespace

QImage PaintFolderPicture(qreal devicePixelRatio)
{
    // Rounds to whole device pixels: 1.25 gives 20, 1.5 gives 24.
    const int side = static_cast<int>(std::lround(kSide * devicePixelRatio));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter is created, so that it draws in logical pixels.
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);

    QPainter painter(&image);
    // At one device pixel per pixel smoothing would only blur the outlines: draw pixel art there.
    const bool fine = devicePixelRatio > 1.0;
    painter.setRenderHint(QPainter::Antialiasing, fine);
    painter.setPen(QPen(Qt::black, 1.0));
    PaintBack(painter);
    painter.setBrush(QColor(128, 128, 0));
    painter.drawPolygon(FlapOutline());
    PaintArrow(painter, fine ? 1.5 : 1.0);
    return image;
}

}  // namespace artwork::detail
