// SVG text opened in the real program on the X11 platform, as a user opens a file: black "Hello"
// in DejaVu Sans, anchored in its middle under a red mark at the same x, shows dark pixels on both
// sides of the mark and none beyond the text's width; a double click on it starts editing, and
// a typed word shows on the screen. Runs only under the virtual display (the
// app_svg_text_x11 test).
#include "ProgramMenuDriving.h"

#include "support/widgets/LaunchedProgram.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using namespace test;

// The bounding box of the pixels in the rectangle that pass the test.
template <typename Test>
QRect svgTextPixelBounds(const QImage &grab, const QRect &rect, Test test)
{
    QRect found;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (test(grab.pixel(x, y)))
                found |= QRect(x, y, 1, 1);
    return found;
}

bool svgTextIsRed(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80; }
bool svgTextIsDark(QRgb pixel) { return qGray(pixel) < 90; }

TEST(ProgramSvgText, middleAnchoredTextSitsOnItsPointAndEditsOnDoubleClick)
{
    if (QGuiApplication::platformName() != u"xcb" || qEnvironmentVariableIsEmpty("VELLORAN_PROGRAM"))
        GTEST_SKIP() << "runs under the virtual X display only";

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("hello.svg"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The red mark is 20 wide and centred on x 150, where the text is anchored.
        file.write("<svg xmlns='http://www.w3.org/2000/svg' width='300' height='200'>"
                   "<rect x='140' y='20' width='20' height='10' fill='#ff0000'/>"
                   "<text x='150' y='110' font-family='DejaVu Sans' font-size='30' text-anchor='middle' fill='#000000'>"
                   "Hello</text></svg>");
    }
    LaunchedProgram program({path});
    const QString window = windowNamed(QStringLiteral("hello.svg"));
    ASSERT_FALSE(window.isEmpty()) << "no drawing window";
    ASSERT_TRUE(placeWindow(window, QPoint(140, 0)));
    const QRect frame = windowGeometry(window);

    const QRect inside =
        QRect(frame.left(), frame.top() + 90, std::min(frame.width(), 620), frame.height() - 140) & grabWholeScreen().rect();
    // The mark and, below it, the text.
    const QImage opened = grabScreenShowing("svg-text", "opened", [&inside](const QImage &grab) {
        const QRect red = svgTextPixelBounds(grab, inside, svgTextIsRed);
        return !red.isEmpty()
               && !svgTextPixelBounds(grab, QRect(inside.left(), red.bottom() + 2, inside.width(), inside.height()) & inside,
                                      svgTextIsDark)
                       .isEmpty();
    });
    const QRect mark = svgTextPixelBounds(opened, inside, svgTextIsRed);
    ASSERT_FALSE(mark.isEmpty()) << "the red mark is not on the screen";
    const double scale = mark.width() / 20.0;
    const double centre = mark.left() + mark.width() / 2.0;
    // The text's band: from the mark's bottom to well below the baseline.
    const QRect band(inside.left(), mark.bottom() + 2, inside.width(), int(110 * scale));
    const QRect text = svgTextPixelBounds(opened, band & inside, svgTextIsDark);
    ASSERT_FALSE(text.isEmpty()) << "the text is not on the screen";
    EXPECT_LT(text.left(), centre - 10 * scale) << "no text left of the anchor";
    EXPECT_GT(text.right(), centre + 10 * scale) << "no text right of the anchor";
    // "Hello" at 30 points is about 75 points wide: nothing dark beyond half of that and a margin.
    EXPECT_GT(text.left(), centre - 48 * scale) << "dark pixels beyond the text's width";
    EXPECT_LT(text.right(), centre + 48 * scale) << "dark pixels beyond the text's width";
    EXPECT_NEAR((text.left() + text.right()) / 2.0, centre, 4 * scale) << "the text is not centred on its point";

    // A double click edits the text: a word typed at its end shows on the screen.
    ASSERT_TRUE(activateWindow(window));
    clickAt(text.center(), 2);
    xdo({QStringLiteral("key"), QStringLiteral("End")});
    xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("World")});
    const auto widenedText = [&](const QImage &grab) { return svgTextPixelBounds(grab, band & inside, svgTextIsDark); };
    const QImage edited = grabScreenShowing("svg-text", "edited", [&](const QImage &grab) {
        return widenedText(grab).height() > text.height() + 15 * scale;
    });
    const QRect widened = widenedText(edited);
    // The box keeps its width, so the new word goes onto a second line.
    EXPECT_GT(widened.height(), text.height() + 15 * scale) << "typing did not change the text";
    program.terminate();
}

} // namespace
} // namespace velloran
