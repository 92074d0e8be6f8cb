// The drawer's centre-mark check box, and the group page's member controls: the position field
// and stepper that choose the member, the order buttons and the remove button, their enabling,
// and each change as one undo step that puts back exactly what was there.
#include "detailsdrawer/DetailsDrawerFixture.h"

#include "model/graphic/CLVGraphicClass.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Drives the centre-mark box and the group page through their widgets and compares the model
// before and after each undo. addGroup() builds a group outside undo, sets its touched member and
// selects it, so the page shows that member when the helper returns. Member indices count from 0
// in the model and from 1 in the position field. A test that changes the touched member directly
// must select the group again to refresh the page.
struct GroupControls : DetailsDrawerFixture {
    GroupControls() { openDrawer(); }

    // A group of `count` rectangles side by side, the member at `touched` last touched.
    std::shared_ptr<CLVGroup> addGroup(int count, Index touched)
    {
        auto group = std::make_shared<CLVGroup>();
        for (int i = 0; i < count; ++i) {
            auto rectangle = std::make_shared<CLVRectangle>();
            // Members are 20 wide with gaps of 10: three of them start at x 20, 50 and 80.
            rectangle->bezCreateWithRect({{20.0 + 30 * i, 20}, {20, 20}});
            group->groupAddNewGraphic(rectangle);
        }
        // Set once the members exist, so the index names a real one, and before select(), whose
        // sync brings it to the page.
        group->setLastTickledMember(touched);
        addQuietly(group);
        select({group});
        return group;
    }
    [[nodiscard]] QPushButton *button(const char *name) const
    {
        return drawer().detailsTabView()->findChild<QPushButton *>(QString::fromLatin1(name));
    }
    [[nodiscard]] QString stepName() const
    {
        // Closes the event's undo group before asking, so the name is that of the finished step
        // and the next change starts a new one.
        document->undoManager().closeEventGroup();
        return document->undoManager().undoActionName();
    }
    [[nodiscard]] bool canUndo() const
    {
        document->undoManager().closeEventGroup();
        return document->undoManager().canUndo();
    }
};

TEST(DetailsMarkCenter, theBoxFollowsTheFocusGraphicAndSetsItsMarkUndoably)
{
    GroupControls fixture;
    QCheckBox *box = fixture.drawer().markCenterButton();
    ASSERT_NE(box, nullptr);
    const auto marked = fixture.addRectangle({{10, 10}, {40, 40}});
    marked->setMarkCenter(true);
    const auto plain = fixture.addRectangle({{60, 10}, {40, 40}});
    const CLVGraphicClass *pathClass = graphicClassNamed(u"CLVBezier");
    ASSERT_NE(pathClass, nullptr);
    const auto path = std::dynamic_pointer_cast<CLVBezier>(pathClass->make());
    // The cast gives null if the class made some other kind of graphic, which would make the lines
    // below fail badly.
    ASSERT_NE(path, nullptr);
    path->bezPath().moveTo({0, 100});
    path->bezPath().lineTo({50, 150});
    path->invalidateBounds();
    fixture.addQuietly(path);
    // The disabled row in the table rests on this: were a path to accept the mark, the row would
    // expect the wrong state.
    ASSERT_FALSE(path->acceptsMarkCenter());
    const struct {
        std::vector<std::shared_ptr<CLVGraphic>> selection;
        bool enabled;
        bool checked;
    } rows[] = {
        {{marked}, true, true},
        {{plain}, true, false},
        {{path}, false, false}, // a path takes no centre mark
        {{marked}, true, true},
        {{}, false, false},
    };
    // Each row differs from the one before in the enabled or the checked state, so a box that
    // missed a change of selection is caught. Marked comes back after the path to show that the
    // box is enabled again.
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        fixture.select(rows[i].selection);
        EXPECT_EQ(box->isEnabled(), rows[i].enabled);
        EXPECT_EQ(box->isChecked(), rows[i].checked);
    }

    // Several selected, the unmarked rectangle first: every selected graphic takes the box's
    // state, the path as well, and undo gives each its own back.
    fixture.select({plain, path});
    ASSERT_FALSE(box->isChecked());
    // The click first turns the box on, and that new state is what goes to the selection, not the
    // reverse of each graphic's own mark.
    box->click();
    EXPECT_EQ(fixture.stepName(), QStringLiteral("Change Mark Center"));
    EXPECT_TRUE(plain->markCenter());
    // acceptsMarkCenter() decides whether the box is enabled for a focus graphic, but does not
    // keep the path from taking the mark as part of a larger selection.
    EXPECT_TRUE(path->markCenter());
    EXPECT_TRUE(box->isChecked());
    fixture.undo();
    EXPECT_FALSE(plain->markCenter());
    EXPECT_FALSE(path->markCenter());
    EXPECT_FALSE(box->isChecked());

    fixture.select({marked});
    // The same round in the other direction, from marked to unmarked, so that undo is seen to
    // restore a true as well as a false.
    box->click();
    EXPECT_FALSE(marked->markCenter());
    EXPECT_FALSE(box->isChecked());
    fixture.undo();
    EXPECT_TRUE(marked->markCenter());
    EXPECT_TRUE(box->isChecked());
}

TEST(DetailsGroupControls, theButtonsAreEnabledByTheMemberAndTheGroupsSize)
{
    const struct {
        int count;
        Index touched;
        bool remove, forward, backward, toBack;
    } rows[] = {
        {2, 0, false, true, false, false}, // two members: none may leave
        {3, 0, true, true, false, false},  // the first cannot go further back
        {3, 1, true, true, true, true},
        {3, 2, true, false, true, true}, // the last cannot go further forward
    };
    GroupControls fixture;
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.count << " members, touched " << row.touched);
        // The groups of earlier rows stay in the document, but addGroup() selects the new one
        // alone, so the page follows that one.
        fixture.addGroup(row.count, row.touched);
        // Checked first because the buttons' states mean nothing if another page is in front.
        ASSERT_EQ(fixture.drawer().selectedTabViewItemIdentifier(), QStringLiteral("Group"));
        EXPECT_EQ(fixture.button("groupRemoveFromButton")->isEnabled(), row.remove);
        EXPECT_EQ(fixture.button("groupSendForwardButton")->isEnabled(), row.forward);
        EXPECT_EQ(fixture.button("groupSendBackwardButton")->isEnabled(), row.backward);
        EXPECT_EQ(fixture.button("groupSendToBackButton")->isEnabled(), row.toBack);
        // It has no column in the table because it stays enabled in each row, even for the member
        // already in front.
        EXPECT_TRUE(fixture.button("groupSendToFrontButton")->isEnabled());
    }
}

TEST(DetailsGroupControls, aTypedPositionChoosesTheMemberAndWrapsAtBothEnds)
{
    const struct {
        const char *typed;
        Index member;
    } rows[] = {
        {"1", 0}, {"3", 2}, {"0", 2}, {"-4", 2}, {"4", 0}, {"99", 0}, {"2.9", 1},
    };
    GroupControls fixture;
    const auto group = fixture.addGroup(3, 0);
    // Out of range, the position goes to the opposite end and is not taken modulo the count: 99
    // gives member 0, where 98 modulo 3 would give 2. Anything below 1 gives the last member. A
    // fraction is cut off, so 2.9 is position 2, member 1.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.typed);
        // The start must differ from the member expected, or the entry would change nothing and
        // there would be no step to name or undo.
        group->setLastTickledMember(row.member == 1 ? 0 : 1);
        const Index before = group->lastTickledMember();
        fixture.select({group});
        fixture.type("groupMemberPositionTextField", QString::fromLatin1(row.typed));
        EXPECT_EQ(group->lastTickledMember(), row.member);
        // The text typed is replaced by the position reached: after 99 the field reads 1.
        EXPECT_EQ(fixture.field("groupMemberPositionTextField")->text(), QString::number(row.member + 1));
        EXPECT_EQ(fixture.stepName(), QStringLiteral("Change Group Member"));
        fixture.undo();
        EXPECT_EQ(group->lastTickledMember(), before);
    }

    // A position that names the member shown already makes no step.
    group->setLastTickledMember(2);
    fixture.select({group});
    fixture.type("groupMemberPositionTextField", QStringLiteral("0"));
    EXPECT_EQ(group->lastTickledMember(), 2);
    // The loop undid each of its steps, so the undo stack is empty unless this entry added one.
    EXPECT_FALSE(fixture.canUndo());

    // Stepping below the first member reaches the last.
    group->setLastTickledMember(0);
    fixture.select({group});
    auto *stepper = fixture.drawer().detailsTabView()->findChild<QSpinBox *>(QStringLiteral("groupMemberPositionStepper"));
    stepper->stepDown();
    EXPECT_EQ(group->lastTickledMember(), 2);
    EXPECT_EQ(fixture.field("groupMemberPositionTextField")->text(), QStringLiteral("3"));
    // The stepper must follow the wrapped position too, or the next step would start from a value
    // that names no member.
    EXPECT_EQ(stepper->value(), 3);
}

TEST(DetailsGroupControls, eachOrderButtonMovesTheMemberAndUndoRestoresTheOrder)
{
    const struct {
        const char *button;
        std::vector<int> order;
        Index member;
    } rows[] = {
        {"groupSendToFrontButton", {0, 2, 3, 1}, 3},
        {"groupSendToBackButton", {1, 0, 2, 3}, 0},
        {"groupSendForwardButton", {0, 2, 1, 3}, 2},
        {"groupSendBackwardButton", {1, 0, 2, 3}, 0},
    };
    GroupControls fixture;
    // In the table an entry's place is the new position and its value the old one: {0, 2, 3, 1}
    // has the touched member 1 at the end, which is the front. From position 1, one step back and
    // all the way back reach the same order.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.button);
        const auto group = fixture.addGroup(4, 1);
        // A copy of the list, so it keeps the old order while the click rearranges the group.
        const CLVGraphic::GraphicList members = group->groupArray();
        fixture.button(row.button)->click();
        EXPECT_EQ(fixture.stepName(), QStringLiteral("Change Group Member Position"));
        ASSERT_EQ(group->memberCount(), 4);
        for (std::size_t i = 0; i < row.order.size(); ++i)
            EXPECT_EQ(group->groupArray()[i], members[std::size_t(row.order[i])]) << i;
        // The touched index moves with the member, so the page goes on showing the graphic that
        // was moved and not the one now in its old place.
        EXPECT_EQ(group->lastTickledMember(), row.member);
        EXPECT_EQ(fixture.field("groupMemberPositionTextField")->text(), QString::number(row.member + 1));
        fixture.undo();
        EXPECT_EQ(group->groupArray(), members);
    }
}

TEST(DetailsGroupControls, removeTakesTheMemberOutBehindTheGroupAndUndoPutsItBack)
{
    GroupControls fixture;
    const auto group = fixture.addGroup(3, 1);
    const CLVGraphic::GraphicList members = group->groupArray();
    // The layer is held by reference and its list copied on the next line, so later calls see the
    // present order while layerBefore keeps the old one.
    const CLVLayer &layer = *group->graphicLayer();
    const CLVGraphic::GraphicList layerBefore = layer.graphics();
    const Rect memberBounds = members[1]->hiddenBounds();
    const Index groupIndexBefore = group->graphicLayerIndex();

    fixture.button("groupRemoveFromButton")->click();
    EXPECT_EQ(fixture.stepName(), QStringLiteral("Drop Group Member"));
    EXPECT_EQ(group->groupArray(), (CLVGraphic::GraphicList{members[0], members[2]}));
    ASSERT_EQ(layer.graphics().size(), layerBefore.size() + 1);
    // The member takes the group's place in the layer, directly behind it.
    EXPECT_EQ(members[1]->graphicLayerIndex(), groupIndexBefore);
    // The group moves up by one to make room: a group at index 4 leaves 4 to the member and
    // becomes 5.
    EXPECT_EQ(group->graphicLayerIndex(), groupIndexBefore + 1);
    // Leaving the group must not shift the member on the canvas.
    EXPECT_EQ(members[1]->hiddenBounds(), memberBounds);
    // Both the group and the freed member are selected.
    EXPECT_EQ(fixture.drawer().orderedSelectedGraphics().size(), 2u);

    fixture.undo();
    // One undo covers both lists: the member returns to its old place between the other two and
    // leaves the layer.
    EXPECT_EQ(group->groupArray(), members);
    EXPECT_EQ(layer.graphics(), layerBefore);
}

} // namespace
} // namespace velloran::test
