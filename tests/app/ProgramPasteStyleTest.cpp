// Paste Style in the real program on the X11 platform, driven as a user drives it: the red,
// dashed rectangle of a drawing clicked and copied with Ctrl+C, the plain one clicked by its top
// edge, Edit > Paste Special > Paste Style chosen with the mouse on the menu bar; the plain
// rectangle turns red on the screen, and the drawing saved with Ctrl+S holds its red style. Runs
// only under the virtual display (the app_paste_style_x11 test).
#include "ProgramMenuDriving.h"

#include "support/SavedDrawingJson.h"
#include "support/widgets/LaunchedProgram.h"

#include <QFile>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using namespace test;

constexpr int kPasteStyleEditMenuTag = 300000;

bool pasteStyleIsRed(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80; }

// The bounding box of the red pixels inside the rectangle of the screen.
QRect pasteStyleRedBounds(const QImage &grab, const QRect &rect)
{
    QRect found;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (pasteStyleIsRed(grab.pixel(x, y)))
                found |= QRect(x, y, 1, 1);
    return found;
}

TEST(ProgramPasteStyle, theCopiedStyleGoesOntoTheClickedRectangleThroughTheMenuBar)
{
    if (QGuiApplication::platformName() != u"xcb" || qEnvironmentVariableIsEmpty("VELLORAN_PROGRAM"))
        GTEST_SKIP() << "runs under the virtual X display only";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "no xdotool";

    QString error;
    const std::unique_ptr<AppMainMenu> mainMenu = programMainMenu(&error);
    ASSERT_TRUE(mainMenu) << error.toStdString();
    MenuPath pasteStyle;
    {
        ReferenceMenuWindow reference(*mainMenu);
        ASSERT_TRUE(reference.exposed());
        pasteStyle = measureMenuPath(reference.window, mainMenu->menu(), kPasteStyleEditMenuTag, 311000, 311004);
        ASSERT_FALSE(pasteStyle.item.isNull());
    }

    QTemporaryDir folder;
    const QString drawing = folder.filePath(QStringLiteral("rectangles.vlojson"));
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("VELLORAN_TEST_DATA") + QStringLiteral("/red-dashed-and-plain-rectangles.vlojson"),
                            drawing));
    QFile::setPermissions(drawing, QFile::ReadOwner | QFile::WriteOwner);
    {
        LaunchedProgram program({drawing});
        const QString window = windowNamed(QStringLiteral("rectangles.vlojson"));
        ASSERT_FALSE(window.isEmpty()) << "no drawing window";
        // Beside the Tools palette, which shows over the window's left edge.
        ASSERT_TRUE(placeWindow(window, QPoint(140, 0)));
        ASSERT_TRUE(activateWindow(window));
        const QRect frame = windowGeometry(window);
        const QRect inside = QRect(frame.left(), frame.top() + 90, frame.width(), frame.height() - 140) &
                             QRect(0, 0, 1280, 1024);

        // The red rectangle spans 80 to 240 points across, the plain one 320 to 480.
        const QRect red = pasteStyleRedBounds(
            grabScreenShowing("paste-style", "opened",
                              [&inside](const QImage &grab) { return pasteStyleRedBounds(grab, inside).width() > 20; }),
            inside);
        ASSERT_GT(red.width(), 20) << "the red rectangle is not on the screen";
        const double scale = red.width() / 163.0;
        const double left = red.left() + 1.5 * scale - 80 * scale;
        const QPoint plainEdge(int(left + 400 * scale), red.top() + int(1.5 * scale));

        clickAt(red.center());
        xdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+c")});
        clickAt(plainEdge);
        ASSERT_TRUE(chooseMenuPath(frame.topLeft(), pasteStyle));
        const QRect plainArea(int(left + 330 * scale), red.top() + int(10 * scale), int(140 * scale), int(80 * scale));
        const auto plainIsRed = [&](const QImage &grab) { return pasteStyleRedBounds(grab, plainArea).width() > int(100 * scale); };
        const QImage pasted = grabScreenShowing("paste-style", "pasted", plainIsRed);
        EXPECT_GT(pasteStyleRedBounds(pasted, plainArea).width(), int(100 * scale)) << "the plain rectangle is not red";

        const QDateTime before = backdateFile(drawing);
        ASSERT_TRUE(activateWindow(window));
        xdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+s")});
        EXPECT_TRUE(fileWrittenSince(drawing, before)) << "Ctrl+S saved nothing";
        EXPECT_EQ(program.terminate(), 0);
    }
    const QJsonArray graphics = savedFirstLayerGraphics(drawing);
    ASSERT_EQ(graphics.size(), 2);
    // Equal styles are stored once and referred to: the plain one now refers to the red one's.
    EXPECT_EQ(graphics[1].toObject()[QStringLiteral("GraphicStyle")], graphics[0].toObject()[QStringLiteral("GraphicStyle")]);
}

} // namespace
} // namespace velloran
