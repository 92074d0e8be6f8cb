// Pulling a text link out of a text area's link handle on the canvas, as a drag session fed by
// the viewport's events: a drop on empty canvas makes a new linked area in one step named
// "Add Text Link ", Escape leaves the drawing as it was, any other key drops, and a link pulled
// while another layer is active stands on its host's layer while that other layer stays active.
#include "GestureTestFixture.h"
#include "ViewportDragScript.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "canvas/tracking/CanvasTextLinkTracking.h"
#include "text/area/CLVTextArea.h"
#include "text/links/CLVTextLinkPath.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

#include <algorithm>

namespace velloran::test {
namespace {

struct TextLinkCanvasFixture : GestureFixture {
    TextLinkCanvasFixture()
    {
        area = std::make_shared<CLVTextArea>();
        area->setAllowTextLink(true);
        area->setCLVContentsWithString(QStringLiteral("alpha beta gamma"));
        area->setHiddenBounds({{100, 300}, {120, 40}});
        add(area, document->activeLayer());
    }
    // A drag of the left button to the document point, sent to the viewport.
    void dragTo(Point point) { sendMouse(QEvent::MouseMove, point); }
    void releaseAt(Point point) { sendMouse(QEvent::MouseButtonRelease, point); }
    void key(int qtKey, const QString &text)
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
        QCoreApplication::sendEvent(view, &press);
    }
    [[nodiscard]] CanvasEvent pressAt(Point point) const
    {
        CanvasEvent press;
        press.type = CanvasEventType::LeftMouseDown;
        press.locationInWindow = windowPointOf(*view, point);
        press.clickCount = 1;
        return press;
    }

    // Presses on the out-link handle, as the link handles do: one undo group until the drag
    // ends. The drag is then played by the test.
    void pressOnOutLinkHandle()
    {
        UndoManager &undo = document->undoManager();
        endStep();
        undo.beginUndoGrouping();
        ASSERT_TRUE(outLinkTextTrackKnob(view->canvasContext(), *area, 14, pressAt(area->rotatedPointForKnob(14)), [this](bool made) {
            document->undoManager().endUndoGrouping();
            finishedWith.push_back(made);
        }));
        ASSERT_NE(view->gestures().toolSession(), nullptr);
    }
    // Whether the drag ended, once, with a link added.
    [[nodiscard]] bool addedOnce() const { return finishedWith == std::vector<bool>{true}; }

    void sendMouse(QEvent::Type type, Point point)
    {
        const Point device = view->canvasGeometry().documentToDevice(point);
        const QPointF local(device.x, device.y);
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, local, local, view->viewport()->mapToGlobal(local),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &event);
    }

    std::vector<bool> finishedWith;
    std::shared_ptr<CLVTextArea> area;
};

TEST(CanvasTextLinkTracking, aDropOnEmptyCanvasAddsALinkedAreaAsOneStep)
{
    TextLinkCanvasFixture fixture;
    const std::size_t before = fixture.document->activeLayer()->graphics().size();
    UndoManager &undo = fixture.document->undoManager();
    fixture.pressOnOutLinkHandle();
    fixture.dragTo({300, 320});
    EXPECT_TRUE(fixture.finishedWith.empty());
    EXPECT_NE(fixture.view->creatingGraphic(), nullptr) << "drawn while dragged";
    fixture.releaseAt({320, 330});
    EXPECT_TRUE(fixture.addedOnce());
    EXPECT_EQ(fixture.view->gestures().toolSession(), nullptr);
    EXPECT_EQ(fixture.document->activeLayer()->graphics().size(), before + 2) << "the new area and the link";
    CLVTextArea *next = fixture.area->postLinkTextO();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Add Text Link "));
    undo.undo();
    EXPECT_EQ(fixture.document->activeLayer()->graphics().size(), before);
}

TEST(CanvasTextLinkTracking, escapeCancelsTheDragAndAnyOtherKeyDrops)
{
    {
        TextLinkCanvasFixture fixture;
        const std::size_t before = fixture.document->activeLayer()->graphics().size();
        fixture.pressOnOutLinkHandle();
        fixture.dragTo({300, 320});
        fixture.key(Qt::Key_Escape, QString(QChar(27)));
        EXPECT_EQ(fixture.finishedWith, std::vector<bool>{false});
        EXPECT_EQ(fixture.view->gestures().toolSession(), nullptr);
        EXPECT_EQ(fixture.view->creatingGraphic(), nullptr);
        // The release after the drag has ended reaches no session.
        fixture.releaseAt({320, 330});
        EXPECT_EQ(fixture.finishedWith, std::vector<bool>{false});
        EXPECT_EQ(fixture.document->activeLayer()->graphics().size(), before);
        EXPECT_EQ(fixture.area->postLinkTextO(), nullptr);
    }
    {
        TextLinkCanvasFixture fixture;
        fixture.pressOnOutLinkHandle();
        fixture.dragTo({300, 320});
        fixture.key(Qt::Key_X, QStringLiteral("x"));
        EXPECT_TRUE(fixture.addedOnce());
        EXPECT_NE(fixture.area->postLinkTextO(), nullptr);
    }
}

TEST(CanvasTextLinkTracking, aLinkPulledWhileAnotherLayerIsActiveGoesToItsHostsLayer)
{
    TextLinkCanvasFixture fixture;
    CLVLayer *paper = fixture.document->activeLayer();
    auto other = std::make_shared<CLVLayer>();
    other->setLayerName(QStringLiteral("Other"));
    other->setLayerState(LayerState::On);
    other->setLayerLoaded(true);
    fixture.document->undoManager().disableUndoRegistration();
    fixture.document->insertLayer(other, 1);
    fixture.document->setActiveLayer(other.get());
    fixture.document->undoManager().enableUndoRegistration();
    const auto linksIn = [](const CLVLayer &layer) {
        return std::count_if(layer.graphics().begin(), layer.graphics().end(), [](const auto &graphic) {
            return dynamic_cast<const CLVTextLinkPath *>(graphic.get()) != nullptr;
        });
    };
    UndoManager &undo = fixture.document->undoManager();
    fixture.pressOnOutLinkHandle();
    fixture.dragTo({300, 320});
    fixture.releaseAt({320, 330});
    ASSERT_TRUE(fixture.addedOnce());
    EXPECT_EQ(linksIn(*paper), 1) << "the link stands on its host's layer";
    EXPECT_EQ(linksIn(*other), 0);
    EXPECT_EQ(fixture.document->activeLayer(), other.get()) << "the active layer stays";
    undo.undo();
    EXPECT_EQ(linksIn(*paper), 0);
    EXPECT_EQ(fixture.document->activeLayer(), other.get());
}

} // namespace
} // namespace velloran::test
