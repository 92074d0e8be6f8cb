// Conversions and locks reached as the user reaches them in the program put together as main()
// does: a drawing of a rectangle and an oval is opened, both are clicked on the canvas, Tools >
// Convert > Bezier Path and Format > Lock > Move Lock are chosen from the menu bar, the saved
// drawing reads back as two move-locked Beziers, and undo takes both steps back. Two open paths
// meeting at a corner are welded into one path and its stroke turned into a filled shape.
#include "CanvasClicks.h"
#include "ProgramWindowRig.h"

#include "AppCanvasServices.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVLock.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"
#include "support/TestData.h"
#include "ui/menus/repeat/RepeatCommand.h"
#include "ui/responder/ResponderChain.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/CanvasCommands.h"
#include "ui/window/DrawingWindowFactory.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

constexpr int kConvertBezierPathTag = 612005;
constexpr int kConvertCircleTag = 612023;
constexpr int kMoveLockTag = 518001;
constexpr int kConvertWeldTag = 612008;
constexpr int kConvertFilledShapeTag = 612032;

TEST(ConvertLockEndToEnd, convertAndLockFromTheMenuBarThenSaveAndReadBack)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("shapes.vlojson"));
    ASSERT_TRUE(QFile::copy(test::testDataPath(QStringLiteral("rectangle-and-oval.vlojson")), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

    test::ProgramWindowRig rig(QStringLiteral("ConvertLockEndToEnd"));
    ASSERT_TRUE(rig.mainMenu);
    const std::shared_ptr<CLVDocument> drawing = rig.documents.openDocumentWithContentsOfURL(path, true, nullptr);
    ASSERT_TRUE(drawing);
    QMainWindow *window = rig.frontWindow();
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
    CanvasContext *canvas = rig.windows->frontController()->canvasContext();
    ASSERT_NE(canvas, nullptr);
    const CLVLayer &paper = *drawing->activeLayer();
    ASSERT_EQ(paper.graphics().size(), 2u);

    // Nothing selected: the conversion and the lock are off.
    EXPECT_FALSE(rig.menuItem(kConvertBezierPathTag)->isEnabled());
    EXPECT_FALSE(rig.menuItem(kMoveLockTag)->isEnabled());

    test::clickCanvasAt(*canvas, {200, 120}, Qt::NoModifier);
    test::clickCanvasAt(*canvas, {195, 300}, Qt::ShiftModifier);
    test::settleEvents();
    ASSERT_EQ(canvas->selection().selectedGraphics().size(), 2u);

    QAction *convert = rig.menuItem(kConvertBezierPathTag);
    ASSERT_TRUE(convert->isEnabled());
    convert->trigger();
    test::settleEvents();
    ASSERT_EQ(paper.graphics().size(), 2u);
    for (const auto &graphic : paper.graphics())
        EXPECT_EQ(graphic->graphicClass().className(), QStringLiteral("CLVBezier"));
    EXPECT_EQ(drawing->undoManager().undoActionName(), QStringLiteral("Convert"));
    EXPECT_EQ(canvas->selection().selectedGraphics().size(), 2u);
    // A Bezier of curves cannot become a circle: that item is off for this selection.
    EXPECT_FALSE(rig.menuItem(kConvertCircleTag)->isEnabled());

    QAction *lock = rig.menuItem(kMoveLockTag);
    ASSERT_TRUE(lock->isEnabled());
    lock->trigger();
    test::settleEvents();
    EXPECT_EQ(drawing->undoManager().undoActionName(), QStringLiteral("Lock"));
    for (const auto &graphic : paper.graphics())
        EXPECT_TRUE(graphic->clvLock() && graphic->clvLock()->moveLock());

    ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("saveDocument:"), nullptr));
    // Undo takes the lock off, then brings the rectangle and the oval back.
    ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("undo:"), nullptr));
    test::settleEvents();
    for (const auto &graphic : paper.graphics())
        EXPECT_FALSE(graphic->clvLock() && graphic->clvLock()->moveLock());
    ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("undo:"), nullptr));
    test::settleEvents();
    ASSERT_EQ(paper.graphics().size(), 2u);
    EXPECT_EQ(paper.graphics()[0]->graphicClass().className(), QStringLiteral("CLVRectangle"));
    EXPECT_EQ(paper.graphics()[1]->graphicClass().className(), QStringLiteral("CLVOval"));

    // Read back as a drawing of its own.
    const QString copy = folder.filePath(QStringLiteral("read-back.vlojson"));
    ASSERT_TRUE(QFile::copy(path, copy));
    const std::shared_ptr<CLVDocument> readBack = rig.documents.openDocumentWithContentsOfURL(copy, true, nullptr);
    ASSERT_TRUE(readBack);
    const CLVLayer::GraphicList &read = readBack->activeLayer()->graphics();
    ASSERT_EQ(read.size(), 2u);
    for (const auto &graphic : read) {
        EXPECT_TRUE(std::dynamic_pointer_cast<CLVBezier>(graphic));
        EXPECT_TRUE(graphic->clvLock() && graphic->clvLock()->moveLock());
    }
    readBack->markDocumentSaved();

    drawing->markDocumentSaved();
}

TEST(ConvertLockEndToEnd, weldTwoPathsThenFillTheirStrokeFromTheMenuBar)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("corner.vlojson"));
    ASSERT_TRUE(QFile::copy(test::testDataPath(QStringLiteral("two-open-paths.vlojson")), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

    test::ProgramWindowRig rig(QStringLiteral("ConvertLockEndToEnd"));
    ASSERT_TRUE(rig.mainMenu);
    ASSERT_TRUE(rig.menus);
    rig.finishLaunching();
    // As the program does: the canvas's commands offer themselves to Repeat through the
    // application's services.
    const std::shared_ptr<AppCanvasServices> services = installCanvasServices(
        *rig.windows, *rig.delegate, *rig.windowUtilities, &rig.menus->repeat(), &rig.mainMenu->menu());
    rig.menus->repeat().setFrontCanvasProvider([&rig]() -> ActionResponder * {
        CLVDocumentController *front = rig.windows->frontController();
        CLVDocumentWindow *frontWindow = front ? documentWindowOf(*front) : nullptr;
        return frontWindow ? frontWindow->canvasCommands() : nullptr;
    });
    const std::shared_ptr<CLVDocument> drawing = rig.documents.openDocumentWithContentsOfURL(path, true, nullptr);
    ASSERT_TRUE(drawing);
    QMainWindow *window = rig.frontWindow();
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
    CanvasContext *canvas = rig.windows->frontController()->canvasContext();
    ASSERT_NE(canvas, nullptr);
    const CLVLayer &paper = *drawing->activeLayer();
    ASSERT_EQ(paper.graphics().size(), 2u);
    EXPECT_FALSE(rig.menuItem(kConvertWeldTag)->isEnabled());
    EXPECT_FALSE(rig.menuItem(kConvertFilledShapeTag)->isEnabled());

    test::clickCanvasAt(*canvas, {200, 100}, Qt::NoModifier);
    test::clickCanvasAt(*canvas, {300, 180}, Qt::ShiftModifier);
    test::settleEvents();
    ASSERT_EQ(canvas->selection().selectedGraphics().size(), 2u);

    QAction *weld = rig.menuItem(kConvertWeldTag);
    ASSERT_TRUE(weld->isEnabled());
    weld->trigger();
    test::settleEvents();
    ASSERT_EQ(paper.graphics().size(), 1u);
    // Straight paths welded stay a straight path: one piece round the corner.
    const auto welded = std::dynamic_pointer_cast<CLVBezier>(paper.graphics()[0]);
    ASSERT_TRUE(welded);
    EXPECT_EQ(welded->graphicClass().className(), QStringLiteral("CLVPath"));
    EXPECT_EQ(welded->bezPath().elementCount(), 3);
    EXPECT_EQ(drawing->undoManager().undoActionName(), QStringLiteral("Welded Bezier"));
    // Offered to Repeat, which welds only two or more straight paths.
    EXPECT_EQ(rig.menus->repeat().repeatMenuName(), QStringLiteral("Convert -> Welded Bezier"));
    EXPECT_FALSE(rig.menus->repeat().repeatEnabled());

    QAction *filled = rig.menuItem(kConvertFilledShapeTag);
    ASSERT_TRUE(filled->isEnabled());
    filled->trigger();
    test::settleEvents();
    ASSERT_EQ(paper.graphics().size(), 1u);
    EXPECT_EQ(drawing->undoManager().undoActionName(), QStringLiteral("Convert"));
    ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("saveDocument:"), nullptr));

    // Two undos (the filled shape, then the weld) bring the two open paths back.
    ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("undo:"), nullptr));
    test::settleEvents();
    ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("undo:"), nullptr));
    test::settleEvents();
    ASSERT_EQ(paper.graphics().size(), 2u);
    EXPECT_EQ(paper.graphics()[0]->graphicClass().className(), QStringLiteral("CLVBezier"));
    test::clickCanvasAt(*canvas, {200, 100}, Qt::NoModifier);
    test::clickCanvasAt(*canvas, {300, 180}, Qt::ShiftModifier);
    test::settleEvents();
    ASSERT_EQ(canvas->selection().selectedGraphics().size(), 2u);
    EXPECT_TRUE(rig.menus->repeat().repeatEnabled());

    // Read back: one filled shape without a line, the corner's stroke 3 points either side.
    const QString copy = folder.filePath(QStringLiteral("read-back.vlojson"));
    ASSERT_TRUE(QFile::copy(path, copy));
    const std::shared_ptr<CLVDocument> readBack = rig.documents.openDocumentWithContentsOfURL(copy, true, nullptr);
    ASSERT_TRUE(readBack);
    const CLVLayer::GraphicList &read = readBack->activeLayer()->graphics();
    ASSERT_EQ(read.size(), 1u);
    ASSERT_TRUE(read[0]->graphicStyle());
    EXPECT_TRUE(read[0]->graphicStyle()->drawsFill());
    EXPECT_FALSE(read[0]->graphicStyle()->drawsLine());
    const Rect bounds = read[0]->hiddenBounds();
    EXPECT_NEAR(bounds.minX(), 97, 0.5);
    EXPECT_NEAR(bounds.minY(), 97, 0.5);
    EXPECT_NEAR(bounds.maxX(), 303, 0.5);
    EXPECT_NEAR(bounds.maxY(), 250, 3.5);
    readBack->markDocumentSaved();

    drawing->markDocumentSaved();
}

} // namespace
} // namespace velloran
