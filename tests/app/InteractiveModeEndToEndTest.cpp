// An interactive edit mode reached as the user reaches it in the program put together as main()
// does: the rectangle of a drawing is clicked, Format > Interactive > Scale is chosen from the
// menu bar, the wrapper's lower-right handle is dragged on the canvas viewport, and the drawing is
// saved and read back with the scale group round the grown rectangle. Then Interactive > None
// takes it out again, one undo step each.
#include "CanvasClicks.h"
#include "ProgramWindowRig.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/group/CLVInteractive.h"
#include "model/layer/CLVLayer.h"
#include "support/TestData.h"
#include "support/widgets/ViewportGesture.h"
#include "ui/responder/ResponderChain.h"

#include <QAbstractScrollArea>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// The menu items are looked up by tag and not by title, so these values must equal the tags the
// main menu gives to None and Scale.
constexpr int kInteractiveNoneTag = 515001;
constexpr int kInteractiveScaleTag = 515003;

// Knobs and click targets are in document coordinates, while the gesture steps take floating-point
// viewport positions.
QPointF interactiveViewportPoint(const CanvasContext &canvas, Point documentPoint)
{
    return QPointF(test::canvasViewportPoint(canvas, documentPoint));
}

TEST(InteractiveModeEndToEnd, scaleFromTheMenuBarDragTheHandleSaveAndReadBack)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("interactive.vlojson"));
    // The test later saves over this path, so it works on a copy and leaves the shared test data
    // as it was.
    ASSERT_TRUE(QFile::copy(test::testDataPath(QStringLiteral("rectangle-and-two-subpaths.vlojson")), path));
    // QFile::copy carries the source's permissions over, so read-only test data would give a copy
    // that the save could not write.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

    test::ProgramWindowRig rig(QStringLiteral("InteractiveModeEndToEnd"));
    ASSERT_TRUE(rig.mainMenu);
    rig.finishLaunching();
    const std::shared_ptr<CLVDocument> drawing = rig.documents.openDocumentWithContentsOfURL(path, true, nullptr);
    ASSERT_TRUE(drawing);
    QMainWindow *window = rig.frontWindow();
    ASSERT_NE(window, nullptr);
    // The result of the wait below is dropped, so a platform that never reports the window as
    // active does not end the test here.
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
    CanvasContext *canvas = rig.windows->frontController()->canvasContext();
    ASSERT_NE(canvas, nullptr);
    QAbstractScrollArea *canvasWidget = rig.windows->frontController()->canvasWidget();
    const CLVLayer &paper = *drawing->activeLayer();
    ASSERT_EQ(paper.graphics().size(), 2u);
    // Holding the rectangle itself keeps it at hand once the wrapper takes its place in the layer;
    // its bounds and its identity are checked later.
    const std::shared_ptr<CLVGraphic> rectangle = paper.graphics().front();

    test::clickCanvasAt(*canvas, {200, 120}, Qt::NoModifier);
    test::settleEvents();
    ASSERT_EQ(canvas->selection().selectedGraphics().size(), 1u);
    QAction *scale = rig.menuItem(kInteractiveScaleTag);
    ASSERT_NE(scale, nullptr);
    ASSERT_TRUE(scale->isEnabled());
    scale->trigger();
    test::settleEvents();
    EXPECT_EQ(drawing->undoManager().undoActionName(), QStringLiteral("Interactive Scale"));
    // The count stays at two because the wrapper replaces the rectangle at the front of the list
    // and is not added beside it.
    ASSERT_EQ(paper.graphics().size(), 2u);
    const std::shared_ptr<CLVGraphic> wrapper = paper.graphics().front();
    ASSERT_EQ(wrapper->graphicType(), QLatin1String(kCLVScaleInteractiveClassName));
    ASSERT_EQ(canvas->selection().selectedGraphics().size(), 1u);
    // The selection has to pass from the rectangle to the wrapper, as the drag below takes hold of
    // the wrapper's knob.
    EXPECT_EQ(canvas->selection().selectedGraphics().front(), wrapper);

    // The group's lower-right handle, dragged 40 right and 20 down.
    canvasWidget->update();
    test::settleEvents();
    const Point knob = wrapper->pointForKnob(kBottomRightKnob);
    const Point target{knob.x + 40, knob.y + 20};
    const Point halfway{knob.x + 20, knob.y + 10};
    ASSERT_TRUE(test::runViewportGesture(canvas->eventWidget(), canvasWidget, interactiveViewportPoint(*canvas, knob),
                                         {{test::ViewportGestureStep::Kind::Move, interactiveViewportPoint(*canvas, halfway), 0},
                                          {test::ViewportGestureStep::Kind::Move, interactiveViewportPoint(*canvas, target), 0},
                                          {test::ViewportGestureStep::Kind::Release, interactiveViewportPoint(*canvas, target), 0}}));
    test::settleEvents();
    // The drag of 40 by 20 shows up in the wrapped rectangle itself: 200 + 40 = 240 wide and 80 +
    // 20 = 100 high, within one unit.
    const Rect grown = rectangle->hiddenBounds();
    EXPECT_NEAR(grown.size.width, 240, 1.0);
    EXPECT_NEAR(grown.size.height, 100, 1.0);

    ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("saveDocument:"), nullptr));
    // A copy under another name keeps the document read back apart from the drawing still open at
    // the first path.
    const QString copy = folder.filePath(QStringLiteral("read-back.vlojson"));
    ASSERT_TRUE(QFile::copy(path, copy));
    const std::shared_ptr<CLVDocument> readBack = rig.documents.openDocumentWithContentsOfURL(copy, true, nullptr);
    ASSERT_TRUE(readBack);
    const CLVLayer::GraphicList &read = readBack->activeLayer()->graphics();
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0]->graphicType(), QLatin1String(kCLVScaleInteractiveClassName));
    const auto *group = dynamic_cast<const CLVGroup *>(read[0].get());
    // The cast gives null for anything but a group, and the && then stops before groupArray() is
    // reached.
    ASSERT_TRUE(group && group->groupArray().size() == 1u);
    const Rect readRect = group->groupArray().front()->hiddenBounds();
    // The comparison is with the measured size and not with 240 by 100, so the tolerance covers
    // only what saving and reading may lose.
    EXPECT_NEAR(readRect.size.width, grown.size.width, 1e-6);
    EXPECT_NEAR(readRect.size.height, grown.size.height, 1e-6);

    // None takes the rectangle out of the mode again.
    window->activateWindow();
    // Opening the second document may have brought its window forward, and None has to act on the
    // first drawing, where the wrapper is selected.
    test::settleEvents();
    QAction *none = rig.menuItem(kInteractiveNoneTag);
    ASSERT_NE(none, nullptr);
    ASSERT_TRUE(none->isEnabled());
    none->trigger();
    test::settleEvents();
    EXPECT_EQ(drawing->undoManager().undoActionName(), QStringLiteral("Interactive Edit"));
    // Shared pointers compare by address, so this asks for the very rectangle that was wrapped,
    // back at the front, and not an equal copy.
    EXPECT_EQ(paper.graphics().front(), rectangle);
    readBack->markDocumentSaved();
    // None changed the drawing after its save, so it is marked as saved again before the rig is
    // torn down.
    drawing->markDocumentSaved();
}

} // namespace
} // namespace velloran
