// A group's and an interactive group's size fields and the group's edit mode, as the user types
// and chooses them: the smallest size, mirroring, the anchor an interactive group keeps and the
// uniform kind, each change one step that undo takes back.
#include "detailsdrawer/DetailsDrawerFixture.h"

#include "canvas/CLVDocumentController.h"
#include "foundation/CLVUnits.h"
#include "model/group/CLVGroup.h"
#include "model/group/CLVInteractive.h"
#include "model/layer/CLVLayer.h"
#include "ui/details/DetailsFieldAction.h"
#include "ui/details/groups/DetailsGroupActions.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Builds a group of two squares, sends sizes or modes to the drawer's actions and checks the
// resulting bounds, the name of the undo step and what undo restores. Most entries go through the
// fixture's typing helper, while some tests call the action function directly. An edit counts as a
// finished step once the undo manager's event group is closed, so checks that no step was made
// close it first. Expected positions all derive from the group's starting bounds and from the
// point that should stay put.
struct GroupSize : DetailsDrawerFixture {
    // Sizes typed in points.
    GroupSize()
    {
        // Entries are read in the layer's units, so with points set here a typed 100 compares
        // directly with bounds of 100.
        document->activeLayer()->clvScale().setUnits(CLVUnits::unitsFromIndex(kUnitsPoints));
        openDrawer();
    }

    // Two 20-point squares 10 apart: the group is 50 by 20 from (20, 20).
    template <class Kind = CLVGroup>
    std::shared_ptr<Kind> addGroup(double side = 20)
    {
        auto group = std::make_shared<Kind>();
        for (int i = 0; i < 2; ++i) {
            auto rectangle = std::make_shared<CLVRectangle>();
            // The gap stays 10 whatever the side: a side of 1 puts the squares at x 20 and 31,
            // which makes a group 12 wide and 1 high.
            rectangle->bezCreateWithRect({{20.0 + (side + 10) * i, 20}, {side, side}});
            group->groupAddNewGraphic(rectangle);
        }
        // The bounds are generated once both members are in, and before the group is selected and
        // its size shown.
        group->generateAllBounds();
        addQuietly(group);
        select({group});
        return group;
    }
    // Taken from the controller instead of a fixed number, so the expected minimum follows the
    // handle size in use.
    [[nodiscard]] double smallest() const { return 4 * controller->graphicHalfHandleWidth(); }
    [[nodiscard]] bool stepMade() const
    {
        // Closing the group ends the step in progress, so although this method is const, a later
        // edit falls into a new step.
        document->undoManager().closeEventGroup();
        return document->undoManager().canUndo();
    }
    [[nodiscard]] QString stepName() const { return document->undoManager().undoActionName(); }
    static Rect memberBounds(CLVGroup &group, std::size_t index) { return group.groupArray()[index]->hiddenBounds(); }
};

TEST(DetailsGroupSize, theSmallestSizeMirroringAndTheUndoGuard)
{
    GroupSize f;
    auto group = f.addGroup();
    ASSERT_EQ(f.drawer().selectedTabViewItemIdentifier(), "Group");

    // Zero is below the smallest size, so that size is applied instead, about the centre x of 20 +
    // 50 / 2 = 45.
    f.type("groupWidthTextField", QStringLiteral("0"));
    EXPECT_NEAR(group->hiddenBounds().width(), f.smallest(), 1e-9);
    EXPECT_NEAR(group->hiddenBounds().center().x, 45, 1e-9);
    EXPECT_EQ(f.stepName(), "Change Width of Group");
    f.undo();
    EXPECT_NEAR(group->hiddenBounds().width(), 50, 1e-9);

    // A larger negative width mirrors the group about its centre line; undo mirrors it back.
    f.type("groupWidthTextField", QStringLiteral("-100"));
    // The sign only mirrors; the width is 100 about the centre 45, so the group runs from -5 to 95
    // and its first member ends up on the right.
    EXPECT_NEAR(group->hiddenBounds().width(), 100, 1e-9);
    EXPECT_NEAR(group->hiddenBounds().center().x, 45, 1e-9);
    EXPECT_GT(f.memberBounds(*group, 0).minX(), f.memberBounds(*group, 1).minX());
    f.undo();
    EXPECT_NEAR(f.memberBounds(*group, 0).minX(), 20, 1e-9);
    EXPECT_NEAR(f.memberBounds(*group, 1).minX(), 50, 1e-9);

    // Within the tolerance (5e-5 below precision 7) the size is still applied, as no step of its own.
    f.document->activeLayer()->clvScale().setArchivePrecision(6);
    // The open step is closed before its name is read, so that the comparison after the next entry
    // is between finished steps.
    f.document->undoManager().closeEventGroup();
    const QString before = f.stepName();
    // The entry differs from 20 by 1e-5, a fifth of the tolerance.
    f.type("groupHeightTextField", QStringLiteral("20.00001"));
    f.document->undoManager().closeEventGroup();
    EXPECT_EQ(f.stepName(), before);
    EXPECT_NEAR(group->hiddenBounds().height(), 20.00001, 1e-9);
    f.type("groupHeightTextField", QStringLiteral("30"));
    EXPECT_EQ(f.stepName(), "Change Height of Group");
    EXPECT_NEAR(group->hiddenBounds().center().y, 30, 1e-4);
}

TEST(DetailsGroupSize, aGroupNoLargerThanTheSmallestIsRefused)
{
    GroupSize f;
    // Two squares of 1 point, 11 apart: narrower than 4 handle half widths.
    auto group = f.addGroup(1);
    // Guards the premise: the group is 12 wide, and if the smallest size were less than that, the
    // refusal would not be tested at all.
    ASSERT_LE(group->hiddenBounds().width(), f.smallest());
    const Rect before = group->hiddenBounds();
    // 100 is a size that would otherwise be accepted, so the refusal can only come from the
    // group's present width, not from the entry.
    groupWidthTextFieldAction(f.drawer(), DetailsFieldInput{QStringLiteral("100"), std::nullopt});
    EXPECT_EQ(group->hiddenBounds(), before);
    EXPECT_FALSE(f.stepMade());
}

TEST(DetailsGroupSize, theEditModePopUpIsOneStep)
{
    GroupSize f;
    auto group = f.addGroup();
    auto *popup = f.drawer().detailsTabView()->findChild<QComboBox *>(QStringLiteral("groupEditPopupButton"));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isEnabled());
    const std::int32_t before = group->groupEdit();
    // Picks a mode other than the one in force, so the choice is a real change; despite its name,
    // the variable holds the fixed mode's name when the group is already rigid.
    const QString rigid = *CLVGroup::groupEditName(before == kGroupEditRigid ? kGroupEditFixed : kGroupEditRigid, true);
    // Qt sends this signal when the user picks an entry, not when code sets the current one, so
    // the test emits it itself.
    Q_EMIT popup->textActivated(rigid);
    EXPECT_EQ(*CLVGroup::groupEditName(group->groupEdit(), true), rigid);
    EXPECT_EQ(f.stepName(), "Change Group Edit Detail");
    f.undo();
    EXPECT_EQ(group->groupEdit(), before);
    // The mode in force, or a name of none, changes nothing.
    loadGroupEdit(f.drawer(), *CLVGroup::groupEditName(before, true));
    loadGroupEdit(f.drawer(), QStringLiteral("Wobbly"));
    EXPECT_EQ(group->groupEdit(), before);
    f.document->undoManager().closeEventGroup();
    // Other undoable steps are allowed here; only a leftover edit mode step on top fails.
    EXPECT_FALSE(f.document->undoManager().canUndo() && f.stepName() == "Change Group Edit Detail");
}

TEST(DetailsGroupSize, anInteractiveGroupKeepsItsPinOrCentreAndTheUniformKindScalesBothWays)
{
    // The last three numbers are the expected bounds. A fixed right edge at 70 gives a left edge
    // of 70 - 100 = -30, and a fixed centre at 45 gives 45 - 50 = -5. The uniform kind doubles the
    // height to 40 as well, about the middle of the right edge at y 30, so it starts at 10.
    struct Case {
        const char *name;
        GridRefPosition pin;
        bool centerLock;
        bool uniform;
        double minX, minY, height;
    };
    // From 50 by 20 at (20, 20) to 100 wide.
    const Case cases[] = {
        {"top left", GridRefPosition::TopLeft, false, false, 20, 20, 20},
        {"right centre keeps the right edge", GridRefPosition::RightCenter, false, false, -30, 20, 20},
        {"a centre lock keeps the centre", GridRefPosition::TopLeft, true, false, -5, 20, 20},
        {"uniform: the height too", GridRefPosition::RightCenter, false, true, -30, 10, 40},
    };
    for (const Case &c : cases) {
        // A fresh fixture for each case keeps pins and undo steps from carrying over.
        GroupSize f;
        std::shared_ptr<CLVGroup> group;
        if (c.uniform)
            group = f.addGroup<CLVUniformScaleInteractive>();
        else
            group = f.addGroup<CLVInteractive>();
        // The pin and centre lock must be in place before the width is entered, since they decide
        // which point stays.
        f.setPin(*group, c.pin, c.centerLock);
        interactiveWidthTextFieldAction(f.drawer(), DetailsFieldInput{QStringLiteral("100"), std::nullopt});
        const Rect bounds = group->hiddenBounds();
        EXPECT_NEAR(bounds.width(), 100, 1e-9) << c.name;
        EXPECT_NEAR(bounds.minX(), c.minX, 1e-9) << c.name;
        EXPECT_NEAR(bounds.minY(), c.minY, 1e-9) << c.name;
        EXPECT_NEAR(bounds.height(), c.height, 1e-9) << c.name;
        EXPECT_EQ(f.stepName(), "Change Width") << c.name;
        f.undo();
        // Width and left edge are both checked, because in three of the cases the edit moved the
        // left edge too.
        EXPECT_NEAR(group->hiddenBounds().width(), 50, 1e-9) << c.name;
        EXPECT_NEAR(group->hiddenBounds().minX(), 20, 1e-9) << c.name;
    }
}

} // namespace
} // namespace velloran::test
