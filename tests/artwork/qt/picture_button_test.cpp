// PictureButton paints its face colour around the picture and switches pictures with its state.
#include <QDialog>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "artwork/qt/picture_button.h"

using artwork::Picture;
using artwork::PictureButton;
using artwork::PictureState;

namespace {

// A fixed face colour keeps the expected pixels independent of the platform's palette.
const QColor kOrange(255, 128, 0);

// Renders the button into a pixmap counted in device pixels: 52 by 35 at ratio 2 gives 104 by 70.
// The black fill makes a spot the button leaves unpainted differ from the orange face, and the
// fixed format lets the result be compared with Expected.
QImage Rendered(PictureButton& button, qreal ratio)
{
    QPixmap target(button.size() * ratio);
    // Must come before the rendering: the painter takes its scale from this ratio, and without it
    // a button at ratio 2 would fill only the top left quarter.
    target.setDevicePixelRatio(ratio);
    target.fill(Qt::black);
    button.render(&target);
    return target.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The picture as it should appear on a face of the given colour.
QImage Expected(Picture picture, PictureState state, qreal ratio, const QColor& face = kOrange)
{
    QImage picturePixels = artwork::PaintPicture(picture, state, ratio).toImage();
    // At ratio 1 the picture is drawn pixel for pixel; left at 2, a 96 by 64 picture would be
    // shrunk to 48 by 32.
    picturePixels.setDevicePixelRatio(1.0);
    QImage image(picturePixels.size(), QImage::Format_ARGB32);
    image.fill(face);
    // The painter is a temporary that ends with this statement, so the image is free to be changed
    // and returned below.
    QPainter(&image).drawImage(0, 0, picturePixels);
    // The copy that PictureArea cuts out carries the ratio as well, so both sides of a comparison
    // agree in it.
    image.setDevicePixelRatio(ratio);
    return image;
}

// The part of a rendered button where the picture sits, in device pixels.
QImage PictureArea(const QImage& rendered, const QPoint& topLeft, Picture picture, qreal ratio)
{
    const QSize size = artwork::PictureSize(picture) * ratio;
    // Place and size are both scaled from logical units: the folder at (5, 5) with 16 by 16
    // becomes (10, 10) with 32 by 32 at ratio 2.
    return rendered.copy(QRect(topLeft * ratio, size));
}

}  // namespace

class PictureButtonTest : public QObject {
    Q_OBJECT

private slots:
    // The place follows from centring the picture in the button: (52 - 48) / 2 = 2 and (35 - 32) /
    // 2 = 1, rounded down, for Previous, and (26 - 16) / 2 = 5 for the folder. Change a size and
    // its place together.
    void showsFaceAroundPictureForEachState_data()
    {
        QTest::addColumn<int>("picture");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("pictureAt");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("Previous 1x") << int(Picture::Previous) << QSize(52, 35) << QPoint(2, 1) << 1.0;
        QTest::newRow("Previous 2x") << int(Picture::Previous) << QSize(52, 35) << QPoint(2, 1) << 2.0;
        QTest::newRow("Folder 1x") << int(Picture::Folder) << QSize(26, 26) << QPoint(5, 5) << 1.0;
        QTest::newRow("Folder 2x") << int(Picture::Folder) << QSize(26, 26) << QPoint(5, 5) << 2.0;
    }
    void showsFaceAroundPictureForEachState()
    {
        QFETCH(int, picture);
        QFETCH(QSize, size);
        QFETCH(QPoint, pictureAt);
        QFETCH(qreal, ratio);
        PictureButton button{Picture(picture)};
        QPalette palette = button.palette();
        palette.setColor(QPalette::Button, kOrange);
        button.setPalette(palette);
        button.resize(size);

        const QImage normal = Rendered(button, ratio);
        QCOMPARE(PictureArea(normal, pictureAt, Picture(picture), ratio),
                 Expected(Picture(picture), PictureState::Normal, ratio));
        // Face between the one-pixel edge and the picture, left and below.
        QCOMPARE(QColor(normal.pixel(QPoint(1, size.height() / 2) * ratio)), kOrange);
        // In a button 35 high the picture covers rows 1 to 32 and the edge is row 34, so row 33 is
        // the only face row below the picture.
        QCOMPARE(QColor(normal.pixel(QPoint(size.width() / 2, size.height() - 2) * ratio)), kOrange);

        button.setDown(true);
        QCOMPARE(PictureArea(Rendered(button, ratio), pictureAt, Picture(picture), ratio),
                 Expected(Picture(picture), PictureState::Pressed, ratio));
        // Released again so that the next check sees the disabled state alone.
        button.setDown(false);

        button.setEnabled(false);
        QCOMPARE(PictureArea(Rendered(button, ratio), pictureAt, Picture(picture), ratio),
                 Expected(Picture(picture), PictureState::Disabled, ratio));
    }

    // A window moved to a screen of another pixel ratio draws its pictures anew for it.
    void picturesAreDrawnAnewAtAnotherPixelRatio()
    {
        PictureButton button(Picture::Previous);
        QPalette palette = button.palette();
        palette.setColor(QPalette::Button, kOrange);
        button.setPalette(palette);
        button.resize(52, 35);
        // Ratio 1 comes back last, so a picture kept from ratio 2 would show as a mismatch.
        for (const qreal ratio : {1.0, 2.0, 1.0}) {
            QCOMPARE(PictureArea(Rendered(button, ratio), QPoint(2, 1), Picture::Previous, ratio),
                     Expected(Picture::Previous, PictureState::Normal, ratio));
        }
    }

    void mousePressShowsPressedPictureAndClicks()
    {
        PictureButton button(Picture::Save);
        button.resize(52, 35);
        // No palette is set here, so the face colour in force is read and handed to Expected.
        const QColor face = button.palette().color(QPalette::Button);
        bool clicked = false;
        connect(&button, &QPushButton::clicked, [&clicked] { clicked = true; });

        QTest::mousePress(&button, Qt::LeftButton);
        QVERIFY(button.isDown());
        // The crop is the 48 by 32 picture at (2, 1) in device pixels, which presumes a grab at
        // ratio 1, as Expected is asked for.
        QCOMPARE(button.grab().toImage().convertToFormat(QImage::Format_ARGB32).copy(2, 1, 48, 32),
                 Expected(Picture::Save, PictureState::Pressed, 1.0, face));
        QTest::mouseRelease(&button, Qt::LeftButton);
        QVERIFY(clicked);
        QCOMPARE(button.grab().toImage().convertToFormat(QImage::Format_ARGB32).copy(2, 1, 48, 32),
                 Expected(Picture::Save, PictureState::Normal, 1.0, face));
    }

    void focusIsVisible()
    {
        QWidget window;
        auto* button = new PictureButton(Picture::Ok, &window);
        button->setGeometry(10, 10, 52, 35);
        auto* other = new PictureButton(Picture::Cancel, &window);
        other->setGeometry(70, 10, 52, 35);
        window.resize(140, 60);
        window.show();
        // A widget has focus only while its window is active, so hasFocus would fail without this
        // wait.
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // Showing the window may already have focused a button, so focus is moved away before the
        // reference image is taken.
        other->setFocus();
        const QImage unfocused = button->grab().toImage();
        button->setFocus();
        QVERIFY(button->hasFocus());
        QVERIFY(button->grab().toImage() != unfocused);
    }

    void enterInADialogClicksTheDefaultPictureButton()
    {
        QDialog dialog;
        auto* box = new QLineEdit(&dialog);
        box->setGeometry(10, 10, 100, 20);
        auto* button = new PictureButton(Picture::Ok, &dialog);
        button->setGeometry(10, 40, 52, 35);
        button->setDefault(true);
        QSignalSpy clicks(button, &QPushButton::clicked);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));

        box->setFocus();
        // The line edit passes Return on to the dialog, which clicks its default button; the spy
        // has to be in place before that.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(clicks.count(), 1);
    }

    void everyPictureNamesItsButtonForScreenReaders()
    {
        // The pictures are listed by hand, so a new one is checked only once it is added here.
        for (const Picture picture : {Picture::Previous, Picture::Next, Picture::Save, Picture::Undo, Picture::Ok,
                                      Picture::Cancel, Picture::Folder}) {
            const PictureButton button(picture);
            QVERIFY(button.text().isEmpty());
            QVERIFY(!button.accessibleName().isEmpty());
        }
    }
};

QTEST_MAIN(PictureButtonTest)
#include "picture_button_test.moc"
