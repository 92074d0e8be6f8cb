// Pulling a text link out of a text area's link handle on the canvas, its events read from the
// canvas's creation events: a drop on empty canvas makes a new linked area in one step named
// "Add Text Link ", Escape leaves the drawing as it was, and a link pulled while another layer is
// active stands on its host's layer while that other layer stays active.
#include "GestureTestFixture.h"
#include "canvas/tracking/CanvasTextLinkTracking.h"
#include "text/area/CLVTextArea.h"
#include "text/links/CLVTextLinkPath.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velloran::test {
namespace {

struct TextLinkCanvasFixture : GestureFixture {
    TextLinkCanvasFixture() : points(*view)
    {
        area = std::make_shared<CLVTextArea>();
        area->setAllowTextLink(true);
        area->setCLVContentsWithString(QStringLiteral("alpha beta gamma"));
        area->setHiddenBounds({{100, 300}, {120, 40}});
        add(area, document->activeLayer());
    }
    ~TextLinkCanvasFixture() { view->setCreationEventSourceFactory(nullptr); }

    void script(std::deque<CreationEvent> events)
    {
        view->setCreationEventSourceFactory(
            [events] { return std::make_unique<ScriptedCreationEventSource>(events); });
    }
    [[nodiscard]] CreationEvent at(CreationEventType type, Point point) const
    {
        CreationEvent event;
        event.type = type;
        event.locationInWindow = points.windowPoint(point);
        return event;
    }
    [[nodiscard]] CanvasEvent pressAt(Point point) const
    {
        CanvasEvent press;
        press.type = CanvasEventType::LeftMouseDown;
        press.locationInWindow = points.windowPoint(point);
        press.clickCount = 1;
        return press;
    }

    // Pulls a link from the out-link handle through the scripted events, as one undo step.
    bool pullFromOutLinkHandle()
    {
        UndoManager &undo = document->undoManager();
        endStep();
        undo.beginUndoGrouping();
        const bool added = outLinkTextTrackKnob(*view, *area, 14, pressAt(area->rotatedPointForKnob(14)));
        undo.endUndoGrouping();
        return added;
    }

    GestureScript points;
    std::shared_ptr<CLVTextArea> area;
};

TEST(CanvasTextLinkTracking, aDropOnEmptyCanvasAddsALinkedAreaAsOneStep)
{
    TextLinkCanvasFixture fixture;
    const std::size_t before = fixture.document->activeLayer()->graphics().size();
    fixture.script({fixture.at(CreationEventType::LeftMouseDragged, {300, 320}),
                    fixture.at(CreationEventType::LeftMouseUp, {320, 330})});
    UndoManager &undo = fixture.document->undoManager();
    ASSERT_TRUE(fixture.pullFromOutLinkHandle());
    EXPECT_EQ(fixture.document->activeLayer()->graphics().size(), before + 2) << "the new area and the link";
    CLVTextArea *next = fixture.area->postLinkTextO();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Add Text Link "));
    undo.undo();
    EXPECT_EQ(fixture.document->activeLayer()->graphics().size(), before);
}

TEST(CanvasTextLinkTracking, escapeCancelsTheDrag)
{
    TextLinkCanvasFixture fixture;
    const std::size_t before = fixture.document->activeLayer()->graphics().size();
    CreationEvent escape = fixture.at(CreationEventType::KeyDown, {300, 320});
    escape.charactersIgnoringModifiers = QString(QChar(27));
    fixture.script({fixture.at(CreationEventType::LeftMouseDragged, {300, 320}), escape,
                    fixture.at(CreationEventType::LeftMouseUp, {320, 330})});
    EXPECT_FALSE(fixture.pullFromOutLinkHandle());
    EXPECT_EQ(fixture.document->activeLayer()->graphics().size(), before);
    EXPECT_EQ(fixture.area->postLinkTextO(), nullptr);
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
    fixture.script({fixture.at(CreationEventType::LeftMouseDragged, {300, 320}),
                    fixture.at(CreationEventType::LeftMouseUp, {320, 330})});
    UndoManager &undo = fixture.document->undoManager();
    ASSERT_TRUE(fixture.pullFromOutLinkHandle());
    EXPECT_EQ(linksIn(*paper), 1) << "the link stands on its host's layer";
    EXPECT_EQ(linksIn(*other), 0);
    EXPECT_EQ(fixture.document->activeLayer(), other.get()) << "the active layer stays";
    undo.undo();
    EXPECT_EQ(linksIn(*paper), 0);
    EXPECT_EQ(fixture.document->activeLayer(), other.get());
}

} // namespace
} // namespace velloran::test
