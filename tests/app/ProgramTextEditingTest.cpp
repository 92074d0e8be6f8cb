// Editing text in place through the real program on the X11 platform, as a user works: a drawing
// whose text area holds one line in a box one line high is opened; a double click starts editing,
// Return at the end of the line makes the box taller and a second line is typed, its last word
// deleted again with Ctrl+Backspace; the new line is selected, raised with Text > Style >
// Baseline Up and highlighted with Text > Highlight > Yellow from the menu bar, and the screen
// shows the highlight behind it; the drawing is saved, and the converter's JSON of it holds the
// new text, the taller box, the raised baseline and the highlight. Runs only under the virtual
// display (the app_text_editing_x11 test).
#include "AppMainMenu.h"
#include "ProgramMenuDriving.h"

#include "support/widgets/LaunchedProgram.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using namespace test;

constexpr int kStyleMenuTag = 403000;
constexpr int kBaselineUpItemTag = 403016;
constexpr int kHighlightMenuTag = 424002;
constexpr int kYellowHighlightItemTag = 424029;

// The bounding box of the dark (text) pixels in the rectangle; empty when there are none.
QRect inkBounds(const QImage &grab, const QRect &rect)
{
    QRect ink;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (qGray(grab.pixel(x, y)) < 110)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

int yellowPixels(const QImage &grab, const QRect &rect)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb pixel = grab.pixel(x, y);
            count += qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) < 90;
        }
    }
    return count;
}

TEST(ProgramTextEditing, returnGrowsTheBoxAndTheTextMenuRaisesAndHighlightsTheNewLine)
{
    if (QGuiApplication::platformName() != u"xcb" || qEnvironmentVariableIsEmpty("VELLORAN_PROGRAM"))
        GTEST_SKIP() << "runs under the virtual X display only";

    QString error;
    const std::unique_ptr<AppMainMenu> mainMenu = programMainMenu(&error);
    ASSERT_TRUE(mainMenu) << error.toStdString();
    MenuPath baselineUp;
    MenuPath yellow;
    {
        ReferenceMenuWindow reference(*mainMenu);
        ASSERT_TRUE(reference.exposed());
        baselineUp = measureMenuPath(reference.window, mainMenu->menu(), kTextMenuTag, kStyleMenuTag, kBaselineUpItemTag);
        yellow = measureMenuPath(reference.window, mainMenu->menu(), kTextMenuTag, kHighlightMenuTag, kYellowHighlightItemTag);
    }
    ASSERT_FALSE(baselineUp.item.isNull());
    ASSERT_FALSE(yellow.item.isNull());

    QTemporaryDir folder;
    const QString drawing = folder.filePath(QStringLiteral("edited-text.vlodoc"));
    QProcess toXml;
    toXml.start(qEnvironmentVariable("VELLORAN_PROGRAM"),
                {QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("vlodoc"), QStringLiteral("-o"), folder.path(),
                 qEnvironmentVariable("VELLORAN_TEST_DATA") + QStringLiteral("/edited-text.vlojson")});
    ASSERT_TRUE(toXml.waitForFinished(30000));
    ASSERT_TRUE(QFile::exists(drawing)) << toXml.readAllStandardError().toStdString();
    LaunchedProgram program({drawing});
    const QString window = windowNamed(QStringLiteral("edited-text.vlodoc"));
    ASSERT_FALSE(window.isEmpty()) << "no drawing window";
    ASSERT_TRUE(placeWindow(window, QPoint(140, 0)));
    const QRect frame = windowGeometry(window);
    const QPoint origin = frame.topLeft();

    // The text on the canvas, below the toolbar and left of the drawers.
    // Below the toolbar and the attribute bar, whose drawing view has controls of its own.
    const QRect canvas = QRect(frame.left(), frame.top() + 120, 420, frame.height() - 140) & grabWholeScreen().rect();
    // Once the window has painted its page: before, the screen there is black, all of it ink.
    const QImage opened = grabScreenShowing("text-editing", "opened", [&canvas](const QImage &grab) {
        const QRect ink = inkBounds(grab, canvas);
        return !ink.isEmpty() && ink.width() < canvas.width() / 2 && ink.height() < canvas.height() / 2;
    });
    const QRect text = inkBounds(opened, canvas);
    ASSERT_FALSE(text.isEmpty()) << "the text is not on the screen";

    // A double click starts editing; Return after the line and a second line. The keys go to the
    // window once it has the keyboard focus.
    ASSERT_TRUE(activateWindow(window));
    clickAt(text.center(), 2);
    xdo({QStringLiteral("key"), QStringLiteral("End"), QStringLiteral("Return")});
    xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("three four")});
    // Ctrl+Backspace takes the last word back, Backspace the space before it.
    xdo({QStringLiteral("key"), QStringLiteral("ctrl+BackSpace"), QStringLiteral("BackSpace")});
    xdo({QStringLiteral("key"), QStringLiteral("shift+Home")});
    ASSERT_TRUE(chooseMenuPath(origin, baselineUp));
    ASSERT_TRUE(chooseMenuPath(origin, yellow));
    // Off the selection, so that the highlight shows in its own colour.
    xdo({QStringLiteral("key"), QStringLiteral("End")});
    const QRect secondLine(text.left() - 4, text.bottom() + 1, text.width() + 8, text.height() * 2 + 6);
    const QImage highlighted = grabScreenShowing("text-editing", "highlighted",
                                                 [&secondLine](const QImage &grab) { return yellowPixels(grab, secondLine) > 40; });
    EXPECT_GT(yellowPixels(highlighted, secondLine), 40) << "no yellow behind the new line";
    EXPECT_EQ(yellowPixels(highlighted, text.adjusted(0, 0, 0, -2)), 0) << "the first line is highlighted too";

    // Editing ends with a click on the empty canvas; the drawing is saved and converted.
    clickAt(QPoint(frame.left() + 380, frame.bottom() - 80));
    const QDateTime before = backdateFile(drawing);
    ASSERT_TRUE(activateWindow(window));
    xdo({QStringLiteral("key"), QStringLiteral("ctrl+s")});
    EXPECT_TRUE(fileWrittenSince(drawing, before)) << "Ctrl+S saved nothing";
    EXPECT_EQ(program.terminate(), 0);
    const QString converted = folder.filePath(QStringLiteral("converted"));
    QProcess converter;
    converter.start(qEnvironmentVariable("VELLORAN_PROGRAM"),
                    {QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("vlojson"), QStringLiteral("-o"), converted, drawing});
    ASSERT_TRUE(converter.waitForFinished(30000));
    EXPECT_EQ(converter.exitCode(), 0) << converter.readAllStandardError().toStdString();
    QFile json(converted + QStringLiteral("/edited-text.vlojson"));
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    const QByteArray saved = json.readAll();
    const QJsonObject area = QJsonDocument::fromJson(saved)
                                 .object()[QStringLiteral("CLVLayersList")].toArray().at(0).toObject()[QStringLiteral("GraphicsList")]
                                 .toArray().at(0).toObject();
    ASSERT_FALSE(area.isEmpty()) << saved.left(3000).toStdString();
    const QJsonObject attributed = area[QStringLiteral("AttributedText")].toObject();
    EXPECT_EQ(attributed[QStringLiteral("String")].toString(), QStringLiteral("one two\nthree"));
    const QRegularExpressionMatch height =
        QRegularExpression(QStringLiteral("\\{\\{100, 100\\}, \\{200, ([0-9.]+)\\}\\}")).match(area[QStringLiteral("Bounds")].toString());
    ASSERT_TRUE(height.hasMatch()) << area[QStringLiteral("Bounds")].toString().toStdString();
    EXPECT_GT(height.captured(1).toDouble(), 26) << "the box did not grow by the new line";
    // The runs: the first line as it was, the new line raised by a point on yellow.
    const QJsonArray runs = attributed[QStringLiteral("TextAttributes")].toArray();
    ASSERT_EQ(runs.size(), 4) << saved.left(3000).toStdString();
    EXPECT_EQ(runs.at(0).toString(), QStringLiteral("{0, 8}"));
    EXPECT_FALSE(runs.at(1).toObject().contains(QStringLiteral("Baseline")));
    EXPECT_FALSE(runs.at(1).toObject().contains(QStringLiteral("BackColor")));
    EXPECT_EQ(runs.at(2).toString(), QStringLiteral("{8, 5}"));
    const QJsonObject raised = runs.at(3).toObject();
    EXPECT_EQ(raised[QStringLiteral("Baseline")].toString(), QStringLiteral("1"));
    const QJsonObject back = raised[QStringLiteral("BackColor")].toObject();
    EXPECT_EQ(back[QStringLiteral("RedPlus")].toString(), QStringLiteral("1"));
    EXPECT_EQ(back[QStringLiteral("GreenPlus")].toString(), QStringLiteral("1"));
    EXPECT_EQ(back[QStringLiteral("BluePlus")].toString(), QStringLiteral("0"));
}

} // namespace
} // namespace velloran
