// The painted pictures: sizes at several ratios, opacity, the colours of each state, the
// folder's transparency and the icon's sizes.
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTest>

#include "artwork/qt/drawn_pictures.h"
#include "artwork/qt/pictures.h"
#include "artwork/qt/pixel_file.h"

using artwork::Picture;
using artwork::PictureState;

namespace {

// The folder is left out because its surroundings are transparent and its states look alike, which
// the checks over this list would reject.
constexpr Picture kButtonPictures[] = {Picture::Previous, Picture::Next, Picture::Save,
                                       Picture::Undo,     Picture::Ok,   Picture::Cancel};

// Converts to one unpremultiplied format, so that images compare by their pixels and the channel
// values can be read directly.
QImage Paint(Picture picture, PictureState state, qreal ratio = 1.0)
{
    return artwork::PaintPicture(picture, state, ratio).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Averages qGray over the pixels, giving 0 for black up to 255 for white. The image must not be
// empty, since the sum is divided by its pixel count.
double MeanLuminance(const QImage& image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            sum += qGray(image.pixel(x, y));
        }
    }
    return sum / (image.width() * image.height());
}

}  // namespace

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    // The physical size is the logical size times the ratio: Save at 1.5 is 48 * 1.5 = 72 by 32 *
    // 1.5 = 48.
    void sizesFollowRatio_data()
    {
        QTest::addColumn<int>("picture");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("physical");
        QTest::newRow("Previous 1x") << int(Picture::Previous) << 1.0 << QSize(48, 32);
        QTest::newRow("Cancel 2x") << int(Picture::Cancel) << 2.0 << QSize(96, 64);
        QTest::newRow("Save 1.5x") << int(Picture::Save) << 1.5 << QSize(72, 48);
        QTest::newRow("Folder 1x") << int(Picture::Folder) << 1.0 << QSize(16, 16);
        QTest::newRow("Folder 2x") << int(Picture::Folder) << 2.0 << QSize(32, 32);
    }
    void sizesFollowRatio()
    {
        QFETCH(int, picture);
        QFETCH(qreal, ratio);
        QFETCH(QSize, physical);
        for (const PictureState state : {PictureState::Normal, PictureState::Pressed, PictureState::Disabled}) {
            const QPixmap pixmap = artwork::PaintPicture(Picture(picture), state, ratio);
            QCOMPARE(pixmap.size(), physical);
            QCOMPARE(pixmap.devicePixelRatio(), ratio);
            // Dividing by the ratio must lead back to the size used for layout, as 72 by 48 at 1.5
            // does to 48 by 32.
            QCOMPARE(pixmap.deviceIndependentSize().toSize(), artwork::PictureSize(Picture(picture)));
        }
    }

    void buttonPicturesAreOpaqueAndDistinct()
    {
        // Holds the normal images of the pictures handled so far, so each new one is compared with
        // all before it.
        QList<QImage> normals;
        for (const Picture picture : kButtonPictures) {
            for (const qreal ratio : {1.0, 2.0}) {
                for (const PictureState state : {PictureState::Normal, PictureState::Pressed, PictureState::Disabled}) {
                    const QImage image = Paint(picture, state, ratio);
                    for (int y = 0; y < image.height(); ++y) {
                        for (int x = 0; x < image.width(); ++x) {
                            QCOMPARE(qAlpha(image.pixel(x, y)), 255);
                        }
                    }
                }
            }
            const QImage normal = Paint(picture, PictureState::Normal);
            QCOMPARE(Paint(picture, PictureState::Normal), normal);  // no run-time randomness
            // Has to come before the append, or the image would find itself in the list.
            QVERIFY(!normals.contains(normal));
            normals.append(normal);
        }
    }

    void disabledPicturesAreGreyWithContrast()
    {
        for (const Picture picture : kButtonPictures) {
            const QImage image = Paint(picture, PictureState::Disabled, 2.0);
            // The two limits start at the wrong ends, so the first pixel replaces or equals both.
            int darkest = 255;
            int lightest = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb pixel = image.pixel(x, y);
                    // A difference of up to 2 between neighbouring channels still counts as grey,
                    // which leaves room for rounding.
                    QVERIFY(qAbs(qRed(pixel) - qGreen(pixel)) <= 2);
                    QVERIFY(qAbs(qGreen(pixel) - qBlue(pixel)) <= 2);
                    darkest = qMin(darkest, qGray(pixel));
                    lightest = qMax(lightest, qGray(pixel));
                }
            }
            // The range must exceed 60 grey levels: 80 to 141 passes, 80 to 140 does not.
            QVERIFY2(lightest - darkest > 60, "the symbol must stay visible");
        }
    }

    void pressedPicturesAreDarkRedBrown()
    {
        for (const Picture picture : kButtonPictures) {
            const QImage normal = Paint(picture, PictureState::Normal);
            const QImage pressed = Paint(picture, PictureState::Pressed);
            // With a normal mean of 160 the pressed picture must stay below 104.
            QVERIFY(MeanLuminance(pressed) < 0.65 * MeanLuminance(normal));
            // The plate inside the bevel's corner, away from the symbol.
            const QRgb plate = pressed.pixel(3, 3);
            // Red has to outweigh green more than twice, and green must be no less than blue: (90,
            // 40, 30) passes, since 90 > 80 and 40 >= 30.
            QVERIFY(qRed(plate) > 2 * qGreen(plate));
            QVERIFY(qGreen(plate) >= qBlue(plate));
        }
    }

    void folderHasTransparentSurroundingsAndOnePicture()
    {
        for (const qreal ratio : {1.0, 2.0}) {
            const QImage normal = Paint(Picture::Folder, PictureState::Normal, ratio);
            // The folder is square, so one last index serves both axes: 15 at ratio 1 and 31 at
            // ratio 2. The outline is then read at (0, 13) and (0, 27), the same logical spot.
            const int last = normal.width() - 1;
            for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last)}) {
                QCOMPARE(qAlpha(normal.pixel(corner)), 0);
            }
            // The outline is black.
            QCOMPARE(normal.pixel(0, last - static_cast<int>(ratio * 2)), qRgb(0, 0, 0));
            // A folder has one look for all states, so the pressed and disabled pictures must
            // equal the normal one exactly.
            QCOMPARE(Paint(Picture::Folder, PictureState::Pressed, ratio), normal);
            QCOMPARE(Paint(Picture::Folder, PictureState::Disabled, ratio), normal);
        }
    }

    // What the build drew is what the painting paints, pixel for pixel, at every scale it drew;
    // a scale it did not draw is painted.
    void drawnPicturesAreThePaintedOnes()
    {
        QList<qreal> ratios(std::begin(artwork::kDrawnScales), std::end(artwork::kDrawnScales));
        // This ratio must stay out of kDrawnScales, because the loop expects no resource for it
        // and so reaches the fallback to painting.
        ratios.append(1.75);
        for (const Picture picture : {Picture::Previous, Picture::Next, Picture::Save, Picture::Undo, Picture::Ok,
                                      Picture::Cancel, Picture::Folder}) {
            for (const PictureState state : {PictureState::Normal, PictureState::Pressed, PictureState::Disabled}) {
                for (const qreal ratio : ratios) {
                    const QString name = artwork::DrawnPictureName(picture, state, ratio);
                    const bool drawnAtBuild = ratio != 1.75;
                    // Checks the resource itself, since DrawnPicture gives a matching picture
                    // either way and would hide a missing file.
                    QVERIFY2(QFile::exists(QStringLiteral(":/drawn/") + name) == drawnAtBuild, qPrintable(name));
                    const QPixmap drawn = artwork::DrawnPicture(picture, state, ratio);
                    QCOMPARE(drawn.devicePixelRatio(), ratio);
                    QCOMPARE(drawn.deviceIndependentSize().toSize(), artwork::PictureSize(picture));
                    // The comparison is exact, with no tolerance, so a change to the painting
                    // fails here until the pictures are drawn again.
                    QVERIFY2(drawn.toImage().convertToFormat(QImage::Format_ARGB32) == Paint(picture, state, ratio),
                             qPrintable(name));
                }
            }
        }
    }

    // A picture in the resources' form comes back pixel for pixel, transparency included;
    // bytes that are no whole such file give no picture, so the picture is painted instead.
    void pixelFilesKeepEveryPixelAndRefuseOthers()
    {
        QImage painted = artwork::PaintPicture(Picture::Save, PictureState::Normal, 1.5).toImage();
        // The ratio is cleared first, so the image read back is compared with one at ratio 1, not
        // 1.5.
        painted.setDevicePixelRatio(1.0);
        const QByteArray bytes = artwork::PixelFileBytes(painted);
        // The picture comes back in the premultiplied format, so the painted one is converted to
        // it before comparing.
        QCOMPARE(artwork::ImageOfPixelFile(bytes), painted.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        // The length must fit exactly: one byte too few, one too many, and a piece too short for
        // the eight header bytes replaced below all give a null image.
        QVERIFY(artwork::ImageOfPixelFile(bytes.chopped(1)).isNull());
        QVERIFY(artwork::ImageOfPixelFile(bytes + "x").isNull());
        QVERIFY(artwork::ImageOfPixelFile(bytes.first(4)).isNull());
        // A header that claims more than any picture, whose size would overflow.
        QByteArray huge = bytes;
        // Eight bytes replace eight, so the length and the pixel bytes stay as they were and only
        // the header can cause the refusal.
        huge.replace(0, 8, QByteArray("\xff\xff\xff\xff\xff\xff\xff\x7f", 8));
        QVERIFY(artwork::ImageOfPixelFile(huge).isNull());
    }

    void windowIconHasTransparentImagesAtEverySize()
    {
        const QIcon icon = artwork::WindowIcon();
        const QList<QSize> sizes = icon.availableSizes();
        // The icon carries the sides up to 48; 256 is absent from its sizes, so that image is
        // painted directly and still has to meet the same size and transparency checks.
        for (const int side : {16, 24, 32, 48, 256}) {
            const bool carried = side <= 48;
            QCOMPARE(sizes.contains(QSize(side, side)), carried);
            const QImage image =
                carried ? icon.pixmap(QSize(side, side), 1.0).toImage() : artwork::PaintWindowIcon(side);
            QCOMPARE(image.size(), QSize(side, side));
            // Two opposite corners must be fully transparent and the middle opaque: at side 16
            // these are (0, 0), (15, 15) and (8, 8).
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(image.pixel(side - 1, side - 1)), 0);
            QCOMPARE(qAlpha(image.pixel(side / 2, side / 2)), 255);
            if (carried) {
                // Both are brought to one format first, so a difference in storage alone does not
                // count.
                QCOMPARE(image.convertToFormat(QImage::Format_ARGB32),
                         artwork::PaintWindowIcon(side).convertToFormat(QImage::Format_ARGB32));
            }
        }
    }
};

// Creates the application object before the tests run, which QPixmap needs.
QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"
