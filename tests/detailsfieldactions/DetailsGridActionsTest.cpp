// The grid rectangle's and hex grid's numbers and line switches, through the doubles of the kinds
// to come: stored as entered, the outline rebuilt in place, each change one step undo takes back.
#include "detailsfieldactions/DetailsLineFixture.h"

#include "support/GridRoleDoubles.h"
#include "ui/details/shapes/DetailsGridActions.h"

#include <QCheckBox>

namespace velloran::test {
namespace {

struct GridPages : DetailsLineFixture {
    GridPages() { registerGridRoleDoubles(); }
    template <class Kind>
    std::shared_ptr<Kind> addGrid()
    {
        auto grid = std::make_shared<Kind>();
        grid->bezCreateWithRect({{50, 60}, {200, 100}});
        addQuietly(grid);
        select({grid});
        return grid;
    }
};

TEST(DetailsGridActions, aGridRectanglesNumbersAndSwitches)
{
    GridPages f;
    auto grid = f.addGrid<GridRectDouble>();
    ASSERT_EQ(f.shownPage(), "GridRect");
    f.type("gridRectHorizontalIntervalTextField", QStringLiteral("0"));
    EXPECT_EQ(grid->hInterval, 0); // stored as entered
    EXPECT_EQ(grid->hiddenBounds(), (Rect{{50, 60}, {200, 100}}));
    EXPECT_EQ(f.undoManager().undoActionName(), "Change Grid Interval");
    f.type("gridRectVerticalIntervalTextField", QStringLiteral("20.0005"));
    EXPECT_EQ(grid->vInterval, 20); // within 0.001

    auto *vertical = f.drawer().detailsTabView()->findChild<QCheckBox *>(QStringLiteral("gridRectHasVerticalGridButton"));
    ASSERT_NE(vertical, nullptr);
    vertical->click();
    EXPECT_FALSE(grid->vertical);
    EXPECT_TRUE(grid->horizontal);
    EXPECT_EQ(f.undoManager().undoActionName(), "Change Has Vertical Grid");
    f.undo();
    EXPECT_TRUE(grid->vertical);
    EXPECT_TRUE(grid->horizontal);
    f.undo();
    EXPECT_EQ(grid->hInterval, 10);
}

TEST(DetailsGridActions, aHexGridsNumbers)
{
    GridPages f;
    auto grid = f.addGrid<HexGridDouble>();
    ASSERT_EQ(f.shownPage(), "HexGrid");
    f.type("hexGridRadiusTextField", QStringLiteral("30"));
    EXPECT_EQ(grid->radius, 30);
    EXPECT_EQ(f.undoManager().undoActionName(), "Change Grid Radius/Side");
    f.type("hexGridExtendTextField", QStringLiteral("50")); // percent
    EXPECT_NEAR(grid->extend, 0.5, 1e-12);
    EXPECT_EQ(f.undoManager().undoActionName(), "Change Grid Extend");
    f.undo();
    f.undo();
    EXPECT_EQ(grid->radius, 12);
    EXPECT_EQ(grid->extend, 0.25);
}

} // namespace
} // namespace velloran::test
