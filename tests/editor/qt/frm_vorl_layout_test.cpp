// The editor window as built: its own properties, every control's place, font and typing
// limit, captions that fit, the order of tabs, the focus at start-up, pictures and faces.
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QSet>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QTest>
#include <QWindow>

#include <map>
#include <string>

#include "app/qt/application.h"
#include "artwork/qt/drawn_pictures.h"
#include "artwork/qt/picture_button.h"
#include "artwork/qt/pictures.h"
#include "harness/qt/editor_window.h"
#include "harness/qt/palettes.h"
#include "roster/monster_names.h"

using editor::Control;
using harness::EditorWindow;
using harness::StartPath;

namespace {

// One row per control, checked by everyControlHasItsPlaceFontAndLimit. The order of the rows does
// not matter to that test, because each row names its own control.
struct Expected {
    Control control;
    const char* name;
    // Compared with geometry(), so x and y are relative to the control's parent and the last two
    // numbers are width and height, not the far corner.
    QRect rect;
    // Must be one of the keys in WindowsFaceFor, whose lookup throws for any other family.
    const char* family;
    qreal pointSize;  // 0: sized in pixels
    // A value above 0 decides that the pixel size is compared and pointSize is ignored; with 0 it
    // is the other way round.
    int pixelSize;
    bool bold;
    int maxLength;  // text boxes only
};

// The design's pixel rectangles and the faces chosen for its fonts.
const Expected kExpected[] = {
    {editor::cmdPrev, "cmdPrev", {32, 144, 52, 35}, "Liberation Sans", 8.25, 0, false, 0},
    {editor::cmdNext, "cmdNext", {188, 144, 52, 35}, "Liberation Sans", 8.25, 0, false, 0},
    {editor::cmdSave, "cmdSave", {84, 144, 52, 35}, "Liberation Sans", 8.25, 0, false, 0},
    {editor::txtOdds1, "txtOdds(1)", {208, 32, 49, 23}, "Liberation Serif", 14.25, 0, false, 3},
    {editor::txtOdds2, "txtOdds(2)", {208, 56, 49, 23}, "Liberation Serif", 14.25, 0, false, 3},
    {editor::txtOdds3, "txtOdds(3)", {208, 80, 49, 23}, "Liberation Serif", 14.25, 0, false, 3},
    {editor::txtOdds0, "txtOdds(0)", {208, 8, 49, 23}, "Liberation Serif", 14.25, 0, false, 3},
    {editor::txtOffset, "txtOffset", {64, 120, 81, 19}, "Liberation Sans", 8.25, 0, false, 10},
    {editor::lblOffset, "lblOffset", {8, 120, 49, 17}, "Liberation Sans", 11.25, 0, true, 0},
    {editor::cmdUndo, "cmdUndo", {136, 144, 52, 35}, "Liberation Sans", 8.25, 0, false, 0},
    {editor::cmdMonster1, "cmdMonster(1)", {24, 32, 161, 25}, "Liberation Serif", 12, 0, true, 0},
    {editor::cmdMonster2, "cmdMonster(2)", {24, 56, 161, 25}, "Liberation Serif", 12, 0, true, 0},
    {editor::cmdMonster3, "cmdMonster(3)", {24, 80, 161, 25}, "Liberation Serif", 12, 0, true, 0},
    {editor::txtFile, "txtFile", {8, 184, 217, 19}, "Liberation Sans", 8.25, 0, false, 32767},
    {editor::cmdDefault, "cmdDefault", {216, 112, 57, 25}, "Liberation Sans", 8.25, 0, false, 0},
    {editor::cmdOpen, "cmdOpen", {232, 180, 26, 26}, "Liberation Sans", 8.25, 0, false, 0},
    {editor::cmdDefault2, "cmdDefault2", {152, 112, 57, 25}, "Liberation Sans", 8.25, 0, false, 0},
    {editor::lblShow, "lblShow", {8, 120, 65, 17}, "DejaVu Sans", 0, 9, true, 0},
    {editor::cmdMonster0, "cmdMonster(0)", {24, 8, 161, 25}, "Liberation Serif", 12, 0, true, 0},
    {editor::lblSecret, "lblSecret", {264, 184, 17, 17}, "Liberation Sans", 8.25, 0, false, 0},
};

// The part of a control its caption may use.
QRect CaptionRoom(QWidget* control)
{
    // The style knows how much its frame and padding take from a button, so it is asked for the
    // contents rectangle instead of assuming a margin. The answer is in the button's own
    // coordinates, of which the caller uses only width and height.
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.rect = button->rect();
        option.text = button->text();
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    }
    // A label has no style frame to ask about; its rectangle less its contents margins is what the
    // text gets.
    return control->contentsRect();
}

// True when red, green and blue are equal in every pixel. Black, white and an empty image count as
// grey too and alpha is not looked at, so a passing check means something only beside one that a
// coloured picture fails.
bool IsGrey(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() != c.green() || c.green() != c.blue()) return false;
        }
    return true;
}

// The text a push button or label carries.
QString CaptionOf(QWidget* control)
{
    // Only push buttons and labels may be passed: whatever is not a button is taken for a label,
    // and the result of that cast is used untested.
    if (auto* button = qobject_cast<QPushButton*>(control)) return button->text();
    return qobject_cast<QLabel*>(control)->text();
}

// The 48x32 picture area of a picture button as it is drawn.
QImage PictureArea(QWidget* button) { return button->grab().toImage().copy(QRect(2, 1, 48, 32)); }

#ifdef _WIN32
// The Windows face that the face installed here stands in for.
QString WindowsFaceFor(const char* family)
{
    const std::map<std::string, const char*> twins = {
        {"Liberation Serif", "Times New Roman"}, {"Liberation Sans", "Arial"}, {"DejaVu Sans", "Small Fonts"}};
    return QString::fromLatin1(twins.at(family));
}
#endif

// The desktop's palette for the windows built while it lives.
class PaletteScope {
public:
    // Construct it before the EditorWindow it is meant for. Locals are destroyed in reverse order,
    // so the window is gone before the old palette returns. The old palette is saved in the
    // initialiser, ahead of the setPalette call that replaces it.
    explicit PaletteScope(const QPalette& palette) : before_(QApplication::palette())
    {
        QApplication::setPalette(palette);
    }
    // A failed QVERIFY or QCOMPARE returns from the test function, and the destructor still runs
    // then, so one failing row does not leave its palette to the rows after it.
    ~PaletteScope() { QApplication::setPalette(before_); }
    // A copy would put the saved palette back a second time, possibly while another scope is in
    // force.
    PaletteScope(const PaletteScope&) = delete;
    PaletteScope& operator=(const PaletteScope&) = delete;

private:
    QPalette before_;
};

// The colour of most of a widget's pixels, as drawn: a box's or a face's own.
QColor MostCommonColour(const QImage& image)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return QColor::fromRgb(most->first);
}

// A push button's face as the style paints it, shaded from top to bottom: the pixel of
// median lightness inside its edge, which the caption's few pixels do not move. The
// screenshots measure it the same way (tools/face_contrast.py).
QColor DrawnFace(const QImage& image)
{
    const int edge = int(3 * image.devicePixelRatio());
    std::vector<QColor> pixels;
    for (int y = edge; y < image.height() - edge; ++y)
        for (int x = edge; x < image.width() - edge; ++x) pixels.push_back(image.pixelColor(x, y));
    const auto middle = pixels.begin() + std::ptrdiff_t(pixels.size() / 2);
    std::nth_element(pixels.begin(), middle, pixels.end(), [](const QColor& a, const QColor& b) {
        return harness::RelativeLuminance(a) < harness::RelativeLuminance(b);
    });
    return *middle;
}

// The pixels of a picture button around its centred 48 x 32 picture: its face and edge.
std::vector<QRgb> FrameOf(QWidget* button)
{
    const QImage image = button->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const QRect picture(QPoint((button->width() - 48) / 2, (button->height() - 32) / 2), QSize(48, 32));
    std::vector<QRgb> frame;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!picture.contains(QPoint(int(x / ratio), int(y / ratio)))) frame.push_back(image.pixel(x, y));
    return frame;
}

// Shared by the _data functions of the palette tests: each of those tests runs once per desktop
// palette and fetches it by the column name "palette", which must match the QFETCH variable.
void PaletteRows()
{
    QTest::addColumn<QPalette>("palette");
    for (const harness::DesktopPalette& desktop : harness::DesktopPalettes()) {
        QTest::newRow(qPrintable(desktop.name)) << desktop.palette;
    }
}

}  // namespace

class FrmVorlLayoutTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the other slots, so the application-wide defaults are set
    // before the first window is built.
    void initTestCase() { app::ApplyApplicationDefaults(); }

    void windowIsFixedBlackAndHasOnlyACloseBox()
    {
        EditorWindow w;
        // The caption as the window system gets it, with no modified marker pending.
        w.window->winId();
        // windowHandle() is null until the native window exists. This test never shows the window,
        // so the winId() call above is what creates it.
        QCOMPARE(w.window->windowHandle()->title(), QStringLiteral("Vorl: Dragon Warrior 4 Casino Editor 2.0"));
        // Equal minimum and maximum sizes are what keep the window from being resized.
        QCOMPARE(w.window->minimumSize(), QSize(282, 209));
        QCOMPARE(w.window->maximumSize(), QSize(282, 209));
        const Qt::WindowFlags flags = w.window->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowSystemMenuHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::MSWindowsFixedSizeDialogHint);
        QVERIFY(!w.window->windowIcon().isNull());
        // The point (270, 150) lies in none of the rectangles of kExpected: the picture buttons in
        // that row end at x 239, and lblSecret starts only at y 184. The pixel is therefore the
        // window's own background.
        QCOMPARE(w.window->grab().toImage().pixelColor(270, 150), QColor(Qt::black));
    }

    void everyControlHasItsPlaceFontAndLimit_data()
    {
        QTest::addColumn<int>("row");
        for (int row = 0; row < int(std::size(kExpected)); ++row) QTest::newRow(kExpected[row].name) << row;
    }
    void everyControlHasItsPlaceFontAndLimit()
    {
        QFETCH(int, row);
        const Expected& expected = kExpected[row];
        EditorWindow w;
        QWidget* control = w[expected.control];
        QCOMPARE(control->objectName(), QString::fromLatin1(expected.name));
        QCOMPARE(control->geometry(), expected.rect);
        const QFont font = control->font();
        // The face really installed here (on Linux and under Wine), not a fallback: Windows
        // asks first for its own face, then the stand-in; elsewhere the stand-in is asked for
        // alone.
        const QString standIn = QString::fromLatin1(expected.family);
#ifdef _WIN32
        QCOMPARE(font.families(), QStringList({WindowsFaceFor(expected.family), standIn}));
#else
        QCOMPARE(font.families(), QStringList({standIn}));
#endif
        QCOMPARE(QFontInfo(font).family(), QString::fromLatin1(expected.family));
        QCOMPARE(font.bold(), expected.bold);
        if (expected.pixelSize > 0)
            QCOMPARE(font.pixelSize(), expected.pixelSize);
        else
            QCOMPARE(font.pointSizeF(), expected.pointSize);
        if (auto* box = qobject_cast<editor::TextBox*>(control)) QCOMPARE(box->maxLength(), expected.maxLength);
        // Enter presses the button that has the focus; none is the window's default.
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            QVERIFY(button->autoDefault());
            QVERIFY(!button->isDefault());
        }
    }

    // Measures the text with font metrics against the room inside the control, so the window need
    // not be shown. Two kinds of captions go into one list: the fixed ones and the name of every
    // monster ID.
    void noCaptionIsClipped()
    {
        EditorWindow w;
        struct Caption {
            Control control;
            QString text;
        };
        // The fixed captions are measured as the controls carry them.
        const Caption fixed[] = {{editor::cmdDefault, "Chapter 5"},
                                 {editor::cmdDefault2, "Chapter 2"},
                                 {editor::lblOffset, "Offset:"},
                                 {editor::lblShow, "show offset"},
                                 {editor::lblSecret, "..."}};
        std::vector<Caption> captions;
        for (const Caption& caption : fixed) {
            const QString shown = CaptionOf(w[caption.control]);
            // Compared first, so that a caption changed in the window fails here by its text and
            // is not measured under an outdated expectation.
            QCOMPARE(shown, caption.text);
            captions.push_back({caption.control, shown});
        }
        // One enemy button stands for all four, since kExpected gives them the same size and font.
        // The name comes as a string_view, which need not end in a zero byte, so its length is
        // passed along.
        for (std::int32_t id = 0; id < mdlVorl::kMonsterIdCount; ++id) {
            const std::string_view name = mdlVorl::RosterName(id);
            captions.push_back({editor::cmdMonster0, QString::fromUtf8(name.data(), qsizetype(name.size()))});
        }
        for (const Caption& caption : captions) {
            QWidget* control = w[caption.control];
            const QRect room = CaptionRoom(control);
            // Hinting narrows glyphs on the pixel grid at ratio 1; at ratio 2 there is none.
            QFont unhinted = control->font();
            unhinted.setHintingPreference(QFont::PreferNoHinting);
            // Each caption has to fit both as the control draws it and without hinting, because
            // the widths of the two can differ.
            for (const QFont& font : {control->font(), unhinted}) {
                const QFontMetricsF metrics(font);
                // The larger of two widths counts: ink can reach beyond the advance, as with a
                // slanting last letter, and the advance can exceed the ink, as with space at the
                // sides of a glyph.
                const qreal width =
                    std::max(metrics.boundingRect(caption.text).width(), metrics.horizontalAdvance(caption.text));
                QVERIFY2(width <= room.width() && metrics.height() <= room.height(),
                         qPrintable(QStringLiteral("\"%1\" needs %2x%3, has %4x%5")
                                        .arg(caption.text)
                                        .arg(width)
                                        .arg(metrics.height())
                                        .arg(room.width())
                                        .arg(room.height())));
            }
        }
    }

    // Each picture button draws its own picture, greyed while disabled, on the window's
    // button face; Previous wears its orange only while enabled.
    void eachPictureButtonShowsItsOwnPictureAndFace()
    {
        EditorWindow w;  // at Chapter 5 record 0, where Previous is disabled
        const QColor face = QApplication::palette().color(QPalette::Button);
        const struct {
            Control control;
            artwork::Picture picture;
            QColor face;
        } buttons[] = {
            {editor::cmdPrev, artwork::Picture::Previous, face},
            {editor::cmdNext, artwork::Picture::Next, face},
            {editor::cmdSave, artwork::Picture::Save, face},
            {editor::cmdUndo, artwork::Picture::Undo, face},
        };
        for (const auto& b : buttons) {
            QWidget* button = w[b.control];
            const auto state = button->isEnabled() ? artwork::PictureState::Normal : artwork::PictureState::Disabled;
            // The drawn picture, as the button takes it: on Windows' own platform its text is laid
            // out by another font engine than the drawing's, a pixel apart at the edges.
            const QImage expected = artwork::DrawnPicture(b.picture, state, 1).toImage();
            QVERIFY2(PictureArea(button).convertToFormat(QImage::Format_RGB32) ==
                         expected.convertToFormat(QImage::Format_RGB32),
                     qPrintable(button->objectName()));
            QCOMPARE(button->grab().toImage().pixelColor(1, 17), b.face);
        }
        QVERIFY(!w[editor::cmdPrev]->isEnabled());
    }

    // "show offset" is white on black while it can be clicked and grey while it cannot.
    void showOffsetIsDrawnGreyWhileDisabled()
    {
        // Collects the distinct colours of the label. pixel() returns alpha in the top byte, so an
        // opaque white is 0xFFFFFFFF; the mask reduces it to 0xFFFFFF, the form that the checks
        // below look for.
        const auto colours = [](QWidget* label) {
            QSet<QRgb> found;
            const QImage image = label->grab().toImage();
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) found.insert(image.pixel(x, y) & 0xFFFFFF);
            return found;
        };
        const QRgb white = 0xFFFFFF;
        EditorWindow accepted;
        QVERIFY(accepted[editor::lblShow]->isEnabled());
        QVERIFY(colours(accepted[editor::lblShow]).contains(white));

        EditorWindow rejected(StartPath::NoFile);
        QVERIFY(!rejected[editor::lblShow]->isEnabled());
        const QSet<QRgb> greyed = colours(rejected[editor::lblShow]);
        QVERIFY(!greyed.contains(white));
        // Absence of white alone would also hold for a label that draws nothing, so the grey
        // itself must be found.
        QVERIFY(greyed.contains(0x808080));
    }

#ifdef __linux__
    // The pictures come drawn: showing and painting the window paints none of them, which
    // would start the toolkit's pool of painting threads.
    void paintingTheWindowStartsNoThread()
    {
        // Linux keeps one directory per thread of the process under /proc/self/task, so the number
        // of entries is the number of threads.
        const auto threads = [] {
            return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
        };
        EditorWindow w;
        // Counted after the window is built, so threads started by the application or by
        // construction do not matter; only showing, painting and the click are measured.
        const qsizetype before = threads();
        QVERIFY(w.ShowAndActivate());
        w.window->grab();
        QTest::mouseClick(w[editor::cmdSave], Qt::LeftButton);
        w.window->grab();
        QCOMPARE(threads(), before);
    }
#endif

    void tabVisitsTheControlsInOrderAndWraps()
    {
        EditorWindow w;
        QVERIFY(w.ShowAndActivate());
        // Tab skips disabled and hidden controls. This click moves on from record 0, which enables
        // Previous, and the next one reveals the offset box; without them the list of stops would
        // be shorter than expected.
        QTest::mouseClick(w[editor::cmdNext], Qt::LeftButton);
        QTest::mouseClick(w[editor::lblShow], Qt::LeftButton);
        for (QWidget* control : {w[editor::cmdPrev], w[editor::cmdNext], w[editor::txtOffset]})
            QVERIFY(control->isEnabled() && control->isVisible());

        w[editor::cmdPrev]->setFocus(Qt::TabFocusReason);
        QStringList visited;
        // There are 17 tab stops, the 20 rows of kExpected less its three labels. Starting on
        // cmdPrev, the seventeenth Tab must come back to it, which proves the wrap.
        for (int step = 0; step < 17; ++step) {
            // Each key goes to whichever control has the focus by then. focusWidget() is null
            // without an active window, hence the ShowAndActivate above.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        // The order is that of kExpected without the labels, not from top to bottom: txtOdds(0),
        // the uppermost box at y 8, comes after txtOdds(3) at y 80.
        const QStringList expected = {"cmdNext",       "cmdSave",   "txtOdds(1)", "txtOdds(2)",    "txtOdds(3)",
                                      "txtOdds(0)",    "txtOffset", "cmdUndo",    "cmdMonster(1)", "cmdMonster(2)",
                                      "cmdMonster(3)", "txtFile",   "cmdDefault", "cmdOpen",       "cmdDefault2",
                                      "cmdMonster(0)", "cmdPrev"};
        QCOMPARE(visited, expected);
    }

    void focusStartsOnTheFirstControlThatCanTakeIt_data()
    {
        QTest::addColumn<StartPath>("start");
        QTest::addColumn<QString>("focused");
        // Previous comes first in the tab order but is disabled at record 0, so the focus passes
        // on to Next.
        QTest::newRow("accepted ROM") << StartPath::SampleRom << "cmdNext";
        // Without a file the picture buttons are disabled, and the first stop able to take the
        // focus is the path box.
        QTest::newRow("path names no file") << StartPath::NoFile << "txtFile";
    }
    void focusStartsOnTheFirstControlThatCanTakeIt()
    {
        QFETCH(StartPath, start);
        QFETCH(QString, focused);
        EditorWindow w(start);
        QVERIFY(w.ShowAndActivate());
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    }

    void aDisabledPictureButtonShowsItsGreyPicture()
    {
        EditorWindow rejected(StartPath::NoFile);
        for (Control button : {editor::cmdPrev, editor::cmdNext, editor::cmdSave, editor::cmdUndo}) {
            QVERIFY(!rejected[button]->isEnabled());
            QVERIFY2(IsGrey(PictureArea(rejected[button])), rejected[button]->objectName().toLatin1());
        }
        EditorWindow accepted;
        QVERIFY(IsGrey(PictureArea(accepted[editor::cmdPrev])));
        QVERIFY(!IsGrey(PictureArea(accepted[editor::cmdNext])));
    }

    void theChapterInForceStandsOutOnEveryPalette_data() { PaletteRows(); }
    void theChapterInForceStandsOutOnEveryPalette()
    {
        QFETCH(QPalette, palette);
        const PaletteScope scope(palette);
        EditorWindow w;
        const auto faceOf = [&](Control chapter) { return DrawnFace(w[chapter]->grab().toImage()); };
        // The strongest contrast on the face: its caption.
        const auto captionOn = [&](Control chapter) {
            const QImage image = w[chapter]->grab().toImage();
            const QColor face = faceOf(chapter);
            double strongest = 1.0;
            for (int y = 4; y < image.height() - 4; ++y)
                for (int x = 4; x < image.width() - 4; ++x)
                    strongest = std::max(strongest, harness::Contrast(image.pixelColor(x, y), face));
            return strongest;
        };
        const QColor plain = faceOf(editor::cmdDefault2);
        const QColor inForce = faceOf(editor::cmdDefault);
        QVERIFY2(harness::Contrast(inForce, plain) >= 3.5, qPrintable(QStringLiteral("%1 against %2: %3")
                                                                          .arg(inForce.name(), plain.name())
                                                                          .arg(harness::Contrast(inForce, plain))));
        QVERIFY2(captionOn(editor::cmdDefault) >= 4.5, qPrintable(QString::number(captionOn(editor::cmdDefault))));
        QVERIFY2(captionOn(editor::cmdDefault2) >= 4.5, qPrintable(QString::number(captionOn(editor::cmdDefault2))));

        // The face moves with the state. Where the platform draws a hover under the pointer left
        // on the clicked button (Windows), it is a shade lighter, far from the other face.
        const auto wears = [&](Control chapter, const QColor& face) {
            return harness::Contrast(faceOf(chapter), face) < 1.1;
        };
        QTest::mouseClick(w[editor::cmdDefault2], Qt::LeftButton);
        QVERIFY(wears(editor::cmdDefault2, inForce));
        QVERIFY(wears(editor::cmdDefault, plain));
        QTest::mouseClick(w[editor::cmdDefault], Qt::LeftButton);
        QVERIFY(wears(editor::cmdDefault, inForce));
        QVERIFY(wears(editor::cmdDefault2, plain));
    }

    // The chapter in force is checked, for screen readers, and only the state moves that:
    // a click on the chapter in force never unchecks it, not even for a moment.
    void theChapterInForceIsChecked()
    {
        EditorWindow w;
        QVERIFY(w.ShowAndActivate());
        QPushButton* chapter5 = w.Button(editor::cmdDefault);
        QPushButton* chapter2 = w.Button(editor::cmdDefault2);
        QVERIFY(chapter5->isCheckable() && chapter2->isCheckable());
        QVERIFY(chapter5->isChecked());
        QVERIFY(!chapter2->isChecked());
        // An ordinary checkable button would flip on each of the two presses and end up checked
        // again, which isChecked() could not tell. The spy counts the flips themselves, so it must
        // be attached before the presses.
        QSignalSpy toggled5(chapter5, &QPushButton::toggled);
        QTest::mouseClick(chapter5, Qt::LeftButton);
        QTest::keyClick(chapter5, Qt::Key_Space);
        QCOMPARE(toggled5.count(), 0);
        QTest::mouseClick(chapter2, Qt::LeftButton);
        QVERIFY(chapter2->isChecked());
        QVERIFY(!chapter5->isChecked());
        // Still the same spy: moving to Chapter 2 unchecks this button in a single step, with no
        // flicker on the way.
        QCOMPARE(toggled5.count(), 1);
    }

    // As drawn on the black window: each text box has a visible frame.
    void textBoxesAreFramed()
    {
        const auto lightness = [](const QImage& image, int x, int y) { return image.pixelColor(x, y).lightness(); };
        EditorWindow accepted;
        QVERIFY(accepted.ShowAndActivate());
        for (Control box : {editor::txtOdds0, editor::txtFile}) {
            // The whole window is grabbed, not the box alone, so that the frame is judged in its
            // surroundings.
            const QImage window = accepted.window->grab().toImage();
            const QRect frame = accepted[box]->geometry();
            // geometry() is in logical pixels and the image in device pixels. At ratio 2 the left
            // edge of txtFile, x 8, is read at column 32 / 2 = 16, and its middle row 193 at 386.
            const qreal ratio = window.devicePixelRatio();
            // The left and top edges are each sampled at their middle, away from the corners,
            // where a rounded frame could leave the background showing.
            const int left = lightness(window, int(frame.left() * ratio), int(frame.center().y() * ratio));
            const int top = lightness(window, int(frame.center().x() * ratio), int(frame.top() * ratio));
            QVERIFY2(
                left >= 64 && top >= 64,
                qPrintable(QString("%1: frame lightness %2, %3").arg(editor::kControls[box].name).arg(left).arg(top)));
        }
    }

    // A disabled control recedes into the black window, never the more prominent one: a
    // blank enemy button by its face alone, a picture button by its picture.
    void disabledControlsLookLessProminentOnEveryPalette_data() { PaletteRows(); }
    void disabledControlsLookLessProminentOnEveryPalette()
    {
        QFETCH(QPalette, palette);
        const PaletteScope scope(palette);
        // How far the control stands out from the black window, on average over its pixels.
        const auto prominence = [](const QImage& image) {
            // A mean over the pixels and not a sum, so the figure does not depend on the size of
            // the control or the screen's pixel ratio.
            double sum = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) sum += harness::Contrast(image.pixelColor(x, y), Qt::black);
            return sum / (image.width() * image.height());
        };
        EditorWindow accepted;
        EditorWindow rejected(StartPath::NoFile);
        QVERIFY(accepted.ShowAndActivate());
        QVERIFY(rejected.ShowAndActivate());
        // Takes the name off the accepted window's first enemy button, so that its face is
        // compared with no caption adding to the contrast.
        accepted.logic.SetContender(0, mdlVorl::kNoMonster);
        // Previous is left out because at record 0 it is disabled in the accepted window as well,
        // which gives no enabled state to compare with.
        for (const Control control : {editor::cmdMonster0, editor::cmdSave, editor::cmdNext, editor::cmdUndo}) {
            QVERIFY(accepted[control]->isEnabled());
            QVERIFY(!rejected[control]->isEnabled());
            const double enabled = prominence(accepted[control]->grab().toImage());
            const double disabled = prominence(rejected[control]->grab().toImage());
            // The enabled control must stand out at least a fifth more: a disabled mean of 2.0
            // needs an enabled one of 2.4 or above.
            QVERIFY2(disabled * 1.2 <= enabled, qPrintable(QStringLiteral("%1: %2 disabled, %3 enabled")
                                                               .arg(accepted[control]->objectName())
                                                               .arg(disabled)
                                                               .arg(enabled)));
        }
    }

    // Disabled, an odds box is darker than a live one, and Previous wears the frame the other
    // greyed arrows wear, not its orange: a rejected window never looks live.
    void greyedBoxesAndPreviousLookGreyedOnEveryPalette_data() { PaletteRows(); }
    void greyedBoxesAndPreviousLookGreyedOnEveryPalette()
    {
        QFETCH(QPalette, palette);
        const PaletteScope scope(palette);
        EditorWindow accepted;
        EditorWindow rejected(StartPath::NoFile);
        QVERIFY(accepted.ShowAndActivate());
        QVERIFY(rejected.ShowAndActivate());
        QTest::mouseClick(accepted[editor::cmdNext], Qt::LeftButton);
        QVERIFY(accepted[editor::txtOdds0]->isEnabled() && accepted[editor::cmdPrev]->isEnabled());
        QVERIFY(!rejected[editor::txtOdds0]->isEnabled() && !rejected[editor::cmdPrev]->isEnabled());

        const QColor live = MostCommonColour(accepted[editor::txtOdds0]->grab().toImage());
        const QColor greyed = MostCommonColour(rejected[editor::txtOdds0]->grab().toImage());
        QVERIFY2(harness::RelativeLuminance(greyed) < harness::RelativeLuminance(live) &&
                     harness::Contrast(greyed, live) >= 1.15,
                 qPrintable(QStringLiteral("disabled %1, live %2").arg(greyed.name(), live.name())));

        QCOMPARE(FrameOf(rejected[editor::cmdPrev]), FrameOf(rejected[editor::cmdNext]));
        const std::vector<QRgb> liveFrame = FrameOf(accepted[editor::cmdPrev]);
        QVERIFY(std::find(liveFrame.begin(), liveFrame.end(), QColor(255, 128, 0).rgb()) != liveFrame.end());
    }

    // Coming in from each side of the folder picture, the first pixel that is not the face
    // stands out from it: the outline is seen on light and dark faces, at 1x and 2x.
    void theFolderPictureKeepsItsOutlineOnEveryPalette_data() { PaletteRows(); }
    void theFolderPictureKeepsItsOutlineOnEveryPalette()
    {
        QFETCH(QPalette, palette);
        const PaletteScope scope(palette);
        EditorWindow w;
        QWidget* button = w[editor::cmdOpen];
        for (const qreal ratio : {1.0, 2.0}) {
            // The pixmap is sized in device pixels, 26 x 26 at ratio 1 and 52 x 52 at ratio 2.
            // With its ratio set, render() draws at that scale whatever the screen's own ratio is,
            // which grab() would follow.
            QPixmap target(button->size() * ratio);
            target.setDevicePixelRatio(ratio);
            button->render(&target);
            const QImage image = target.toImage();
            // Logical (3, 3) is clear of the button's edge and of the centred 16 x 16 picture,
            // which starts at 5, so it gives the plain face.
            const QColor face = image.pixelColor(int(3 * ratio), int(3 * ratio));
            // The picture lies in the middle 16 x 16, with room for a rim around it.
            const QRect area(QPoint(int(3 * ratio), int(3 * ratio)), QSize(int(20 * ratio), int(20 * ratio)));
            int edges = 0;
            QString lost;
            // Walks from one border pixel of the area straight inwards until something differs
            // from the face, then judges that spot. A walk that crosses the area without meeting
            // the picture counts neither as an edge nor as a failure.
            const auto enter = [&](QPoint at, QPoint step) {
                for (; area.contains(at); at += step) {
                    const QColor colour = image.pixelColor(at);
                    if (harness::Contrast(colour, face) < 1.1) continue;
                    ++edges;
                    // Smoothing softens a curve's first pixels; within one more pixel of the
                    // picture's it must tell.
                    double seen = 1.0;
                    // Looks at two pixels at ratio 1 and three at ratio 2. Even a walk that meets
                    // its first pixel at the far border stays inside the image: at ratio 2 the
                    // area ends at 45, and 45 + 2 is below 52.
                    for (int k = 0; k <= int(ratio); ++k) {
                        seen = std::max(seen, harness::Contrast(image.pixelColor(at + k * step), face));
                    }
                    // Keeps only the first failure for the message; the walks go on, as a return
                    // from the lambda does not leave the test.
                    if (seen < 3.0 && lost.isEmpty()) {
                        lost = QStringLiteral("%1x: %2 on %3 at (%4, %5)")
                                   .arg(ratio)
                                   .arg(colour.name(), face.name())
                                   .arg(at.x())
                                   .arg(at.y());
                    }
                    // Only the outermost picture pixel on each walk is the outline; what lies
                    // behind it is not judged.
                    return;
                }
            };
            // QRect's right() and bottom() are the last pixels inside it, hence the <= and the
            // walks starting on them. Rows are entered from left and right here, columns from
            // above and below in the next loop.
            for (int k = area.top(); k <= area.bottom(); ++k) {
                enter({area.left(), k}, {1, 0});
                enter({area.right(), k}, {-1, 0});
            }
            for (int k = area.left(); k <= area.right(); ++k) {
                enter({k, area.top()}, {0, 1});
                enter({k, area.bottom()}, {0, -1});
            }
            QVERIFY2(lost.isEmpty(), qPrintable(lost));
            // Without this a button that draws no picture would pass, since no walk could fail.
            // The four sides start 80 walks at ratio 1 and 160 at ratio 2, and more than half of
            // them must meet the picture.
            QVERIFY(edges > int(40 * ratio));
        }
    }

    // What a screen reader calls each control and what its tooltip says, keys included.
    void everyControlHasAnOwnNameAndTheToolTipsNameTheKeys()
    {
        EditorWindow w;
        const struct {
            Control control;
            const char* name;
            const char* toolTip;
        } expected[] = {
            {editor::cmdPrev, "Previous record", "Show the previous record (PgUp or Alt+Left)"},
            {editor::cmdNext, "Next record", "Show the next record (PgDown or Alt+Right)"},
            {editor::cmdSave, "Save record", "Write the shown record into the ROM file (Ctrl+S)"},
            {editor::cmdUndo, "Undo changes", "Read the shown record from the ROM file again (Ctrl+Z)"},
            {editor::cmdOpen, "Browse for a ROM file", "Choose the ROM file in a file dialog (Ctrl+O)"},
            {editor::cmdDefault, "Chapter 5", "Show the first Chapter 5 match"},
            {editor::cmdDefault2, "Chapter 2", "Show the first Chapter 2 match"},
            {editor::lblShow, "Show offset", "Reveal the box with the record's file offset and go to it (Ctrl+G)"},
            {editor::lblSecret, "Monster ID listing", "List all 256 monster IDs with their names (F2 or Ctrl+L)"},
            {editor::txtOdds1, "Odds of contender 2", ""},
            {editor::txtOffset, "Record offset, hexadecimal", ""},
            {editor::txtFile, "ROM file path", ""},
            {editor::lblOffset, "Offset:", ""},
        };
        for (const auto& e : expected) {
            // Qt owns and caches the interface, so it is not deleted here.
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w[e.control]);
            QVERIFY(iface);
            QCOMPARE(iface->text(QAccessible::Name), QString::fromLatin1(e.name));
            QCOMPARE(w[e.control]->toolTip(), QString::fromLatin1(e.toolTip));
            // The description must repeat the tooltip, so that the keys named there reach a screen
            // reader too; for the text boxes and the offset label both are empty.
            QCOMPARE(iface->text(QAccessible::Description), QString::fromLatin1(e.toolTip));
        }

        QSet<QString> names;
        // The table above covers a selection with exact texts; this loop goes through every
        // control and demands a name that is neither empty nor used twice. It relies on the
        // Control values running from 0 and indexing kControls.
        for (int which = 0; which < editor::kControlCount; ++which) {
            const QString name = QAccessible::queryAccessibleInterface(w[Control(which)])->text(QAccessible::Name);
            QVERIFY2(!name.isEmpty(), editor::kControls[which].name);
            QVERIFY2(!names.contains(name), qPrintable(name));
            names.insert(name);
        }
    }
};

// Supplies main() with the QApplication that widgets need. The .moc file is included because the
// Q_OBJECT class is defined in a source file, and its meta-object is how Qt Test finds the slots.
QTEST_MAIN(FrmVorlLayoutTest)
#include "frm_vorl_layout_test.moc"
