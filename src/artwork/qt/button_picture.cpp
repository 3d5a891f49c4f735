/*
 * Paints a button picture in two layers: a marbled plate with a bevelled edge, computed pixel by
 * pixel, then a symbol filled as a vector path over its own shadow. Shapes are laid out in logical
 * units, and the device pixel ratio comes in where the image is sized, pixels are sampled and the
 * symbol is placed. The plate has to come first, since it overwrites every pixel.
 */
#include "artwork/qt/button_picture.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>

#include "artwork/qt/colours.h"
#include "artwork/qt/marble.h"

namespace artwork::detail {
namespace {

constexpr int kWidth = 48;
constexpr int kHeight = 32;
constexpr double kBevel = 2.0;

struct Colours {
    QColor plateDark;
    QColor plateLight;
    QColor bevelLight;
    QColor bevelDark;
    QColor symbol;
    QColor shadow;
};

// Both sets are built on first use and kept, so the returned reference stays valid.
const Colours& ColoursFor(bool pressed)
{
    static const Colours normal{{184, 108, 50}, {228, 160, 96},  {255, 226, 180},
                                {104, 52, 18},  {255, 243, 208}, {92, 42, 12}};
    static const Colours held{{92, 24, 12}, {142, 52, 26}, {206, 104, 66}, {36, 6, 2}, {255, 180, 112}, {30, 4, 0}};
    return pressed ? held : normal;
}

// How strongly the bevel tints a point: positive towards the lit top/left edges, negative
// towards the shaded right/bottom edges, zero inside.
double BevelAt(double x, double y)
{
    const double left = x;
    const double top = y;
    const double right = kWidth - x;
    const double bottom = kHeight - y;
    const double nearest = std::min({left, top, right, bottom});
    if (nearest >= kBevel) {
        return 0.0;
    }
    // The outer half of the bevel is the stronger. At ratio 1 the pixel centres 0.5, 1.5 and 2.5
    // from the left edge, away from the corners, give 0.65, 0.35 and 0.
    const double strength = nearest < kBevel / 2 ? 0.65 : 0.35;
    const bool lit = nearest == left || nearest == top;
    // The top-right and bottom-left corners split along their diagonal.
    if (lit && (nearest == right || nearest == bottom)) {
        return 0.0;
    }
    return lit ? strength : -strength;
}

void PaintPlate(QImage& image, const Colours& colours, qreal ratio)
{
    for (int py = 0; py < image.height(); ++py) {
        // Treating a line as QRgb values relies on the image having a 32-bit format.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(py));
        for (int px = 0; px < image.width(); ++px) {
            // Samples the pixel's centre in logical units, so the bevel keeps its width at any
            // ratio: at ratio 2 the first pixel lies at 0.25.
            const double x = (px + 0.5) / ratio;
            const double y = (py + 0.5) / ratio;
            QColor colour = Mixed(colours.plateDark, colours.plateLight, MarbleAt(x, y));
            const double bevel = BevelAt(x, y);
            if (bevel > 0) {
                colour = Mixed(colour, colours.bevelLight, bevel);
            } else if (bevel < 0) {
                colour = Mixed(colour, colours.bevelDark, -bevel);
            }
            line[px] = colour.rgb();
        }
    }
}

QPainterPath Chevrons(bool pointLeft)
{
    QPainterPath centre;
    // Two open angles, 10 units apart, with their tips to the left.
    for (const double tip : {0.0, 10.0}) {
        centre.moveTo(tip + 8.0, -8.0);
        centre.lineTo(tip, 0.0);
        centre.lineTo(tip + 8.0, 8.0);
    }
    QPainterPathStroker stroker;
    stroker.setWidth(4.0);
    stroker.setJoinStyle(Qt::MiterJoin);
    stroker.setCapStyle(Qt::FlatCap);
    // Simplifying merges overlapping parts of the stroke into one plain outline.
    QPainterPath shape = stroker.createStroke(centre).simplified();
    if (!pointLeft) {
        // Mirroring moves the shape to negative x, which Centred makes up for by subtracting the
        // left bound.
        shape = QTransform::fromScale(-1.0, 1.0).map(shape);
    }
    return shape;
}

QFont SymbolFont(int pixelSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans")});
    font.setStyleHint(QFont::SansSerif);
    // A size in pixels, unlike one in points, does not change with the screen's resolution
    // setting.
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

// The word as outlines, fitted into maxWidth: squeezed sideways first, and made smaller only
// where squeezing alone would distort the letters.
QPainterPath Word(const QString& word, int pixelSize, double maxWidth)
{
    QPainterPath path;
    path.addText(0.0, 0.0, SymbolFont(pixelSize), word);
    const double width = path.boundingRect().width();
    const double sideways = std::min(1.0, maxWidth / width);
    // Height shrinks only once the width factor falls below 0.8, and then keeps the two at that
    // proportion. A word 80 wide in a space of 40 is scaled by 0.5 sideways and 0.625 upright; one
    // 50 wide by 0.8 and 1.
    const double upright = std::min(1.0, sideways / 0.8);
    return QTransform::fromScale(sideways, upright).map(path);
}

QPainterPath Symbol(Picture picture)
{
    switch (picture) {
    case Picture::Previous: return Chevrons(true);
    case Picture::Next: return Chevrons(false);
    case Picture::Save: return Word(QStringLiteral("Save"), 14, 38.0);
    case Picture::Undo: return Word(QStringLiteral("Undo"), 14, 38.0);
    case Picture::Ok: return Word(QStringLiteral("OK"), 20, 40.0);
    case Picture::Cancel: return Word(QStringLiteral("CANCEL"), 15, 41.0);
    // Folder has no symbol here and gets an empty path, which leaves the plate bare.
    case Picture::Folder: break;
    }
    return {};
}

// Centres the symbol on the plate, snapped to whole device pixels so straight edges stay sharp.
QPainterPath Centred(const QPainterPath& symbol, qreal ratio)
{
    const QRectF bounds = symbol.boundingRect();
    // Rounds in device pixels and converts back: at ratio 2, 3.3 becomes 7 pixels, or 3.5 units.
    const auto snap = [ratio](double value) { return std::round(value * ratio) / ratio; };
    const double dx = snap((kWidth - bounds.width()) / 2.0 - bounds.left());
    const double dy = snap((kHeight - bounds.height()) / 2.0 - bounds.top());
    return symbol.translated(dx, dy);
}

}  // namespace

QImage PaintButtonPicture(Picture picture, bool pressed, qreal devicePixelRatio)
{
    const Colours& colours = ColoursFor(pressed);
    // Rounded to whole pixels for fractional ratios: 1.25 gives 60 by 40.
    QImage image(static_cast<int>(std::lround(kWidth * devicePixelRatio)),
                 static_cast<int>(std::lround(kHeight * devicePixelRatio)), QImage::Format_RGB32);
    // From here on a painter on this image works in logical units, while PaintPlate addresses raw
    // pixels and is therefore handed the ratio.
    image.setDevicePixelRatio(devicePixelRatio);
    PaintPlate(image, colours, devicePixelRatio);

    const QPainterPath symbol = Centred(Symbol(picture), devicePixelRatio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor shadow = colours.shadow;
    shadow.setAlpha(170);
    painter.setBrush(shadow);
    // The shadow lies one unit right and down and is drawn first, so that the symbol covers all
    // but its edge.
    painter.drawPath(symbol.translated(1.0, 1.0));
    painter.setBrush(colours.symbol);
    painter.drawPath(symbol);
    return image;
}

}  // namespace artwork::detail
