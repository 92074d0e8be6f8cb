// The Bezier, line and rectangle views in a real window: their groups in order, the groups a
// narrowing bar hides (always the last ones first, pins with the lock), each segment reaching
// its canvas command with the command's undo name, and the interaction level each kind of
// group shows.
#include "BezierBarFixture.h"

#include "attributes/CLVLock.h"
#include "model/chart/CLVRectGraphic.h"
#include "model/group/CLVInteractive.h"
#include "model/group/CLVPivotInteractive.h"
#include "model/line/CLVLine.h"
#include "model/path/CLVBezier.h"
#include "model/shapes/CLVRectangle.h"
#include "ui/attributebar/CLVSegmentedCell.h"
#include "ui/attributebar/CLVSegmentedControl.h"

namespace velloran::test {
namespace {

// A rectangle-framed chart shape.
using ChartShape = CLVRectGraphic;

// An open path of four segments, added as it stands or wrapped in a group by the interaction-level
// rows.
std::shared_ptr<CLVBezier> zigzag()
{
    auto path = std::make_shared<CLVBezier>();
    BezierPath bez;
    bez.moveTo({200, 300});
    // Odd steps land at y 330 and even ones at 300, so the points run (240,330), (280,300),
    // (320,330), (360,300) and each inner point is a real corner.
    for (int i = 1; i <= 4; ++i)
        bez.lineTo({200.0 + 40 * i, 300.0 + 30 * (i % 2)});
    path->setBezPath(bez);
    path->invalidateBounds();
    return path;
}

// Horizontal and 120 units long at y 410, clear of the zigzag, whose points stay between y 300 and
// 330.
std::shared_ptr<CLVLine> line()
{
    return lineBetween({210, 410}, {330, 410});
}

// Kind needs a default constructor, bezCreateWithRect and invalidateBounds. The plain rectangle
// and the chart shape get the same frame, so a difference between their views comes from the class
// and not from the geometry.
template <class Kind>
std::shared_ptr<Kind> box()
{
    auto graphic = std::make_shared<Kind>();
    graphic->bezCreateWithRect({{400, 200}, {120, 80}});
    graphic->invalidateBounds();
    return graphic;
}

using ViewControls = std::vector<QWidget *>;

// Each group's first and last item, as the view exposes them.
std::vector<std::pair<QWidget *, QWidget *>> groupEnds(const CLVAttributeView &view)
{
    std::vector<std::pair<QWidget *, QWidget *>> ends;
    // Reading front() and back() requires that no group is empty. A group of one control gives the
    // same pointer twice, which is how the expected list below writes the single pop-ups.
    for (const AttributeGroup &group : *view.attributeGroupViews())
        ends.emplace_back(group.front().data(), group.back().data());
    return ends;
}

// All four graphics share one fixture and are selected in turn. Views fetched early are used again
// in the narrowing loop at the end, so the test relies on a view staying alive after the selection
// has moved to another graphic.
TEST(BezierAttributeViews, eachViewListsItsGroupsInOrderAndNarrowingHidesTheLastFirst)
{
    BezierBarFixture fixture;
    const auto path = fixture.add(zigzag());
    const auto straight = fixture.add(line());
    const auto rectangle = fixture.add(box<CLVRectangle>());
    const auto chart = fixture.add(box<ChartShape>());

    auto *bezier = fixture.selectFor<CLVBezierAttributeView>(path);
    ASSERT_TRUE(bezier);
    const auto b = bezier;
    using Ends = std::vector<std::pair<QWidget *, QWidget *>>;
    // Comparing the whole vector fixes the number of groups at nine as well as their order. For
    // groups 3 and 5 to 8 the expected first item is read from the view itself, so there the
    // comparison really tests the last item.
    EXPECT_EQ(groupEnds(*bezier),
              (Ends{{b->strokePopup(), b->strokePopup()},
                    {b->arrowPopup(), b->arrowPopup()},
                    {b->lineWeightPopup(), b->lineWeightPopup()},
                    {(*b->attributeGroupViews())[3].front(), b->lockControl()},
                    {b->interactionControl(), b->interactionControl()},
                    {(*b->attributeGroupViews())[5].front(), b->sendControl()},
                    {(*b->attributeGroupViews())[6].front(), b->orientPopup()},
                    {(*b->attributeGroupViews())[7].front(), b->smoothControl()},
                    {(*b->attributeGroupViews())[8].front(), b->snapPopup()}}));
    // One cell for each of the segments 0 to 5; the interaction-level test below expects a pivot
    // group at 5, the last of them.
    EXPECT_EQ(b->interactionControl()->segmentedCells().size(), 6u);

    auto *lineView = fixture.selectFor<CLVLineAttributeView>(straight);
    ASSERT_TRUE(lineView);
    const auto &lineGroups = *lineView->attributeGroupViews();
    // This has to be an assertion that stops the test, because groups 3 and 6 are indexed right
    // after it.
    ASSERT_EQ(lineGroups.size(), 8u);
    // The pins hide and show with the lock; no smooth buttons.
    EXPECT_EQ(lineGroups[3].back().data(), lineView->interactionControl());
    // Three cells here against six for a path: segment 0 is the length pin and segment 2 the angle
    // pin, as the undo names in the next test show.
    EXPECT_EQ(lineView->interactionControl()->segmentedCells().size(), 3u);
    EXPECT_EQ(lineGroups[6].back().data(), lineView->convertPopup());
    EXPECT_EQ(lineView->smoothControl(), nullptr);

    for (const std::shared_ptr<CLVGraphic> &graphic : std::vector<std::shared_ptr<CLVGraphic>>{rectangle, chart}) {
        auto *rectView = fixture.selectFor<CLVRectShapeAttributeView>(graphic);
        ASSERT_TRUE(rectView);
        const auto &groups = *rectView->attributeGroupViews();
        ASSERT_EQ(groups.size(), 7u);
        // In the Bezier view group 1 is the arrow pop-up and the line weight comes at 2. Here the
        // line weight moves up one place, while the arrow pop-up still exists as a hidden widget
        // outside that group.
        EXPECT_EQ(groups[1].front().data(), rectView->lineWeightPopup()) << "no arrow pop-up";
        EXPECT_TRUE(rectView->arrowPopup()->isHidden());
        EXPECT_EQ(groups[2].back().data(), rectView->interactionControl());
        // The comparison is by object identity: the plain rectangle offers one button, the quarter
        // turn clicked in the next test, and the chart shape five.
        EXPECT_EQ(rectView->flipControl()->segmentedCells().size(), graphic == rectangle ? 1u : 5u);
    }

    // Narrowing hides whole groups from the right, one at a time; widening brings them back.
    for (CLVAttributeView *view : std::vector<CLVAttributeView *>{bezier, lineView, fixture.select(rectangle)}) {
        SCOPED_TRACE(view->attributeViewClassName().toStdString());
        const AttributeGroups &groups = *view->attributeGroupViews();
        // Starting from the full count lets the first width pass whatever it shows; after that,
        // each width is held to the count of the one before.
        std::size_t shownBefore = groups.size();
        for (int width = 1200; width >= 60; width -= 10) {
            view->resize(width, 26);
            view->adjustContentClip();
            std::size_t shown = 0;
            // Counts the leading groups whose last item is not hidden. isHidden() reports the
            // widget's own hidden state, whereas isVisible() would also depend on its parents
            // being shown.
            while (shown < groups.size() && !groups[shown].back()->isHidden())
                ++shown;
            // Everything after the first hidden group must be hidden too. If groups 0 to 4 showed,
            // 5 were hidden and 6 still showed, the count would stop at 5 and group 6 would fail
            // here.
            for (std::size_t i = shown; i < groups.size(); ++i) {
                for (const QPointer<QWidget> &item : groups[i])
                    EXPECT_TRUE(item->isHidden()) << "group " << i << " at width " << width;
            }
            // An equal count is fine, since ten pixels less need not reach the next group's edge;
            // a count that grows while the bar narrows is the failure.
            EXPECT_LE(shown, shownBefore);
            shownBefore = shown;
        }
        // By width 60 at most the first group may be left, which proves that the loop really hid
        // something.
        EXPECT_LE(shownBefore, 1u);
        view->resize(1200, 26);
        view->adjustContentClip();
        for (const AttributeGroup &group : groups)
            EXPECT_FALSE(group.back()->isHidden());
    }
}

// Clicks through a real mouse event at the middle of the cell, so the control's own hit testing
// picks the segment. The index must be below the number of cells, as it is not checked here.
void clickSegment(CLVSegmentedControl &control, int segment)
{
    const QRectF frame = control.segmentedCells()[std::size_t(segment)]->frame();
    QTest::mouseClick(&control, Qt::LeftButton, {}, frame.center().toPoint());
}

TEST(BezierAttributeViews, eachSegmentReachesItsCanvasCommandWithTheCommandsUndoName)
{
    enum Kind { Path, Line, Rect };
    const struct {
        const char *name;
        Kind kind;
        // A member pointer of the base view serves all three kinds of graphic. The same accessor
        // leads to different commands: interactionControl gives a scale group on a path, a length
        // pin on a line and a centre pin on a rectangle.
        CLVSegmentedControl *(CLVBezierAttributeView::*control)() const;
        int segment;
        const char *undoName;
    } rows[] = {
        {"lock", Path, &CLVBezierAttributeView::lockControl, 0, "Lock"},
        {"scale group", Path, &CLVBezierAttributeView::interactionControl, 1, "Interactive Scale"},
        {"send to back", Path, &CLVBezierAttributeView::sendControl, 3, "Send To Back"},
        {"flip vertical", Path, &CLVBezierAttributeView::flipControl, 1, "Flip Vertical"},
        {"smooth", Path, &CLVBezierAttributeView::smoothControl, 2, "Smooth Graphic"},
        {"length pin", Line, &CLVBezierAttributeView::interactionControl, 0, "Change Length Lock"},
        {"angle pin", Line, &CLVBezierAttributeView::interactionControl, 2, "Change Angle Lock"},
        {"quarter turn", Rect, &CLVBezierAttributeView::flipControl, 0, "Flip 90 CW"},
        {"centre pin", Rect, &CLVBezierAttributeView::interactionControl, 0, "Lock"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // A new fixture for each row gives it its own undo stack, so a name left by an earlier row
        // cannot satisfy the check.
        BezierBarFixture fixture;
        const std::shared_ptr<CLVGraphic> graphic = row.kind == Path   ? std::shared_ptr<CLVGraphic>(fixture.add(zigzag()))
                                                    : row.kind == Line ? std::shared_ptr<CLVGraphic>(fixture.add(line()))
                                                                       : fixture.add(box<CLVRectangle>());
        auto *view = fixture.selectFor<CLVBezierAttributeView>(graphic);
        ASSERT_TRUE(view);
        CLVSegmentedControl *control = (view->*row.control)();
        // A view may lack a control, as the line view has no smooth buttons, so the pointer is
        // tested before it is clicked.
        ASSERT_TRUE(control);
        clickSegment(*control, row.segment);
        EXPECT_EQ(fixture.undo().undoActionName(), QString::fromLatin1(row.undoName));
    }
}

// Length and angle are locked but the move lock is not, so the two outer pins must be selected
// while the middle one and the lock box stay clear.
TEST(BezierAttributeViews, theLockFollowsTheMoveLockAndThePinsTheLinesLocks)
{
    BezierBarFixture fixture;
    const auto straight = fixture.add(line());
    CLVMutableLock lock;
    lock.setLengthLock(true);
    lock.setAngleLock(true);
    // The lock is set before the selection, so the view has to pick it up when it is first shown,
    // without an extra sync.
    straight->setCLVLock(std::make_shared<const CLVLock>(lock));
    auto *view = fixture.selectFor<CLVLineAttributeView>(straight);
    ASSERT_TRUE(view);
    const CLVSegmentedControl &pins = *view->interactionControl();
    EXPECT_TRUE(pins.isSelectedForSegment(0));
    EXPECT_FALSE(pins.isSelectedForSegment(1));
    EXPECT_TRUE(pins.isSelectedForSegment(2));
    EXPECT_FALSE(view->lockControl()->isSelectedForSegment(0));

    // The check box toggles the move lock through the canvas, and shows it at the next sync.
    clickSegment(*view->lockControl(), 0);
    fixture.bar->syncAttributesBar();
    EXPECT_TRUE(straight->clvLock()->moveLock());
    EXPECT_TRUE(view->lockControl()->isSelectedForSegment(0));
}

// Wraps one graphic in a group of the wanted class. The centre lock goes on the group and leaves
// the member unlocked, so a view showing the lock must have read it from the group.
template <class Group>
std::shared_ptr<CLVGraphic> groupAround(std::shared_ptr<CLVGraphic> member, bool centreLocked = false)
{
    auto group = std::make_shared<Group>();
    group->setGroupArray({std::move(member)});
    group->invalidateBounds();
    if (centreLocked) {
        CLVMutableLock lock;
        lock.setCenterLock(true);
        group->setCLVLock(std::make_shared<const CLVLock>(lock));
    }
    return group;
}

// The selected segments of the control, in order.
std::vector<int> selectedSegments(const CLVSegmentedControl &control)
{
    std::vector<int> selected;
    for (int i = 0; i < int(control.segmentedCells().size()); ++i) {
        if (control.isSelectedForSegment(i))
            selected.push_back(i);
    }
    return selected;
}

// Segment numbers differ between the views: a path's scale group is segment 1, while in the
// rectangle views segment 0 is the centre pin and a uniform group is segment 2. A scale group
// there has no segment of its own, so it gives an empty list, or just {0} when its centre is
// locked.
TEST(BezierAttributeViews, theInteractionLevelTestsPivotBeforeFreeTransformAndScaleGroupsSelectNothingInTheRectangleViews)
{
    const struct {
        const char *name;
        // A factory and not a finished graphic, so each row builds its own objects inside the
        // loop.
        std::function<std::shared_ptr<CLVGraphic>()> make;
        std::vector<int> selected;
        // Segment 0's enabling in the rectangle views; -1 where the view leaves it.
        int pinEnabled;
    } rows[] = {
        {"a plain path", [] { return zigzag(); }, {0}, -1},
        {"a pivot group", [] { return groupAround<CLVPivotInteractive>(zigzag()); }, {5}, -1},
        {"a free-transform group", [] { return groupAround<CLVFreeTransformInteractive>(zigzag()); }, {4}, -1},
        {"a scale group", [] { return groupAround<CLVScaleInteractive>(zigzag()); }, {1}, -1},
        {"a freeze group", [] { return groupAround<CLVFreezeInteractive>(zigzag()); }, {3}, -1},
        {"a centre-locked rectangle", [] { return groupAround<CLVGroup>(box<CLVRectangle>(), true); }, {0, 1}, 1},
        {"a uniform group, centre locked", [] { return groupAround<CLVUniformScaleInteractive>(box<CLVRectangle>(), true); },
         {0, 2}, 1},
        {"a pivot group of a chart shape", [] { return groupAround<CLVPivotInteractive>(box<ChartShape>()); }, {5}, 0},
        {"a scale group, centre locked", [] { return groupAround<CLVScaleInteractive>(box<CLVRectangle>(), true); }, {0}, 0},
        {"a scale group", [] { return groupAround<CLVScaleInteractive>(box<CLVRectangle>()); }, {}, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        BezierBarFixture fixture;
        std::shared_ptr<CLVGraphic> graphic = row.make();
        // A centre-locked plain rectangle: its group of one shows the rectangle view.
        fixture.add(graphic);
        auto *view = fixture.selectFor<CLVBezierAttributeView>(graphic);
        ASSERT_TRUE(view);
        // The exact list is compared, so an extra segment fails as well: a pivot group that also
        // lit 4, the free-transform segment, would give {4, 5} and not {5}.
        EXPECT_EQ(selectedSegments(*view->interactionControl()), row.selected);
        // Selected and enabled are separate states: the centre-locked scale group shows its pin
        // selected but disabled, while the uniform group's pin is both selected and enabled.
        if (row.pinEnabled >= 0)
            EXPECT_EQ(view->interactionControl()->isEnabledForSegment(0), row.pinEnabled == 1);
    }
}

} // namespace
} // namespace velloran::test
