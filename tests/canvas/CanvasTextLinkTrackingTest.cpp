// Pulling a text link out of a text area's link handle on the canvas, its events read from the
// canvas's creation events: a drop on empty canvas makes a new linked area in one step named
// "Add Text Link ", and Escape leaves the drawing as it was.
#include "GestureTestFixture.h"
#include "canvas/tracking/CanvasTextLinkTracking.h"
#include "text/area/CLVTextArea.h"

#include <gtest/gtest.h>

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
    fixture.endStep();
    undo.beginUndoGrouping();
    const bool added = outLinkTextTrackKnob(*fixture.view, *fixture.area, 14,
                                            fixture.pressAt(fixture.area->rotatedPointForKnob(14)));
    undo.endUndoGrouping();
    ASSERT_TRUE(added);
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
    EXPECT_FALSE(outLinkTextTrackKnob(*fixture.view, *fixture.area, 14,
                                      fixture.pressAt(fixture.area->rotatedPointForKnob(14))));
    EXPECT_EQ(fixture.document->activeLayer()->graphics().size(), before);
    EXPECT_EQ(fixture.area->postLinkTextO(), nullptr);
}

} // namespace
} // namespace velloran::test
