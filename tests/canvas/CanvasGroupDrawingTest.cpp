// A small repaint of a drawing whose graphics are grouped: what it asks of graphics outside the
// area, and that what it draws matches the whole drawing drawn anew.

#include "CanvasDrawTestFixture.h"

#include "canvas/tracking/CanvasMovePrimitives.h"
#include "model/group/CLVGroup.h"

#include <QTest>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Takes a centre mark, shows none, and counts how often the canvas asks whether it shows one.
class MarkCountingRect : public CanvasTestRect {
public:
    bool acceptsMarkCenter() const override { return true; }
    bool markCenter() const override
    {
        ++asked;
        return false;
    }
    mutable int asked = 0;
};

std::shared_ptr<CLVGroup> groupOf(CLVGraphic::GraphicList members)
{
    auto group = std::make_shared<CLVGroup>();
    group->setGroupArray(std::move(members));
    group->invalidateBounds();
    return group;
}

TEST(CanvasGroupDrawing, aRepaintAsksNoGraphicOutsideItsAreaForACentreMark)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    auto near = makeCanvasGraphic<MarkCountingRect>({{100, 150}, {20, 20}});
    auto far = makeCanvasGraphic<MarkCountingRect>({{300, 150}, {20, 20}});
    auto farInGroup = makeCanvasGraphic<MarkCountingRect>({{300, 220}, {20, 20}});
    fixture.add(near, nullptr);
    fixture.add(far, nullptr);
    fixture.add(groupOf({farInGroup}), nullptr);
    // A group that meets the area, through one member of a nested group.
    auto nearMember = makeCanvasGraphic<MarkCountingRect>({{100, 250}, {20, 20}});
    auto farMember = makeCanvasGraphic<MarkCountingRect>({{300, 250}, {20, 20}});
    fixture.add(groupOf({groupOf({nearMember, farMember})}), nullptr);
    PaintRegionSpy spy(view.viewport());
    spy.flush();
    const std::vector<MarkCountingRect *> counters{near.get(), far.get(), farInGroup.get(), nearMember.get(),
                                                   farMember.get()};
    for (MarkCountingRect *counter : counters)
        counter->asked = 0;

    view.invalidateGraphic(*near);
    view.invalidateGraphic(*nearMember);
    ASSERT_FALSE(spy.flush().isEmpty());
    EXPECT_GT(near->asked, 0);
    EXPECT_GT(nearMember->asked, 0);
    EXPECT_EQ(far->asked, 0);
    EXPECT_EQ(farInGroup->asked, 0);
    EXPECT_EQ(farMember->asked, 0);
}

// Nested groups of painted rectangles that overlap, as a drawing read from a file holds them.
struct GroupedDrawing : CanvasDrawFixture {
    GroupedDrawing()
    {
        document->undoManager().disableUndoRegistration();
        CLVGraphic::GraphicList outer;
        for (int g = 0; g < 4; ++g) {
            CLVGraphic::GraphicList inner;
            for (int i = 0; i < 6; ++i) {
                const double x = 60 + 33 * ((g * 6 + i) % 9);
                const double y = 60 + 24 * ((g * 6 + i) / 3 % 8);
                auto member = makeStyledRectangle({x, y, 48, 36}, Color::srgb(0.2 * g, 0.15 * i, 1 - 0.2 * g),
                                                  Color::srgb(0, 0, 0), 2);
                members.push_back(member);
                inner.push_back(member);
            }
            outer.push_back(groupOf(std::move(inner)));
        }
        document->addGraphic(groupOf(std::move(outer)));
        document->undoManager().enableUndoRegistration();
        QApplication::processEvents();
    }

    // The whole canvas drawn anew, as after a zoom.
    QImage drawnAnew()
    {
        view->setNeedsDisplay();
        return grab();
    }

    std::vector<std::shared_ptr<CLVGraphic>> members;
};

TEST(CanvasGroupDrawing, aMovedMemberRepaintsAsTheWholeDrawingDrawnAnew)
{
    GroupedDrawing drawing;
    (void)drawing.grab();
    // Members at the back, in the middle and at the front of the painting order, nudged a point
    // as the arrow keys do, each over and under its neighbours.
    for (const std::size_t index : {std::size_t(0), std::size_t(11), std::size_t(23)}) {
        for (const Point by : {Point{1, 0}, Point{0, -1}, Point{-1, 1}}) {
            SCOPED_TRACE(testing::Message() << "member " << index << " by " << by.x << "," << by.y);
            moveGraphic(&canvasContextOf(*drawing.view), drawing.members[index], {0, 0}, by);
            const QImage repainted = drawing.grab();
            const QImage anew = drawing.drawnAnew();
            EXPECT_EQ(repainted, anew);
        }
    }
}

} // namespace
} // namespace velloran::test
