// The grid rectangle's and hex grid's numbers and line switches in the details drawer: stored as
// entered, the outline rebuilt in place, each change one step undo takes back; the hex page says
// when a radius too small for its rectangle is drawn coarser.
#include "detailsfieldactions/DetailsLineFixture.h"

#include "model/gridshapes/CLVGridRect.h"
#include "model/gridshapes/CLVHexGrid.h"
#include "ui/details/shapes/DetailsGridActions.h"

#include <QCheckBox>
#include <QLabel>

namespace velloran::test {
namespace {

struct GridPages : DetailsLineFixture {
    template <class Kind>
    std::shared_ptr<Kind> addGrid()
    {
        auto grid = std::make_shared<Kind>();
        grid->bezCreateWithRect({{50, 60}, {200, 100}});
        grid->invalidateBounds();
        addQuietly(grid);
        select({grid});
        return grid;
    }
};

TEST(DetailsGridActions, aGridRectanglesNumbersAndSwitches)
{
    GridPages f;
    auto grid = f.addGrid<CLVGridRect>();
    grid->setHIntervalGrid(10);
    ASSERT_EQ(f.shownPage(), "GridRect");
    f.type("gridRectHorizontalIntervalTextField", QStringLiteral("0"));
    EXPECT_EQ(grid->hIntervalGrid(), 0); // stored as entered
    EXPECT_EQ(grid->hiddenBounds(), (Rect{{50, 60}, {200, 100}}));
    EXPECT_EQ(f.undoManager().undoActionName(), "Change Grid Interval");
    f.type("gridRectVerticalIntervalTextField", QStringLiteral("36.0005"));
    EXPECT_EQ(grid->vIntervalGrid(), 36); // within 0.001

    auto *vertical = f.drawer().detailsTabView()->findChild<QCheckBox *>(QStringLiteral("gridRectHasVerticalGridButton"));
    ASSERT_NE(vertical, nullptr);
    vertical->click();
    EXPECT_FALSE(grid->hasVerticalGrid());
    EXPECT_TRUE(grid->hasHorizontalGrid());
    EXPECT_TRUE(grid->vGridPathForDrawing().isEmpty()) << "the lines follow the switch";
    EXPECT_EQ(f.undoManager().undoActionName(), "Change Has Vertical Grid");
    f.undo();
    EXPECT_TRUE(grid->hasVerticalGrid());
    EXPECT_TRUE(grid->hasHorizontalGrid());
    f.undo();
    EXPECT_EQ(grid->hIntervalGrid(), 10);
}

TEST(DetailsGridActions, aHexGridsNumbersAndItsCoarserNote)
{
    GridPages f;
    auto grid = f.addGrid<CLVHexGrid>();
    ASSERT_EQ(f.shownPage(), "HexGrid");
    auto *coarser = f.drawer().detailsTabView()->findChild<QLabel *>(QStringLiteral("hexGridCoarserText"));
    ASSERT_NE(coarser, nullptr);
    EXPECT_TRUE(coarser->text().isEmpty());
    f.type("hexGridRadiusTextField", QStringLiteral("30"));
    EXPECT_EQ(grid->radiusHexGrid(), 30);
    EXPECT_EQ(f.undoManager().undoActionName(), "Change Grid Radius/Side");
    f.type("hexGridExtendTextField", QStringLiteral("50")); // percent
    EXPECT_NEAR(grid->extendHexGrid(), 0.5, 1e-12);
    EXPECT_EQ(f.undoManager().undoActionName(), "Change Grid Extend");
    f.undo();
    f.undo();
    EXPECT_EQ(grid->radiusHexGrid(), 20);
    EXPECT_EQ(grid->extendHexGrid(), 0);

    // A radius far too small for the rectangle: drawn coarser, stored as typed.
    f.type("hexGridRadiusTextField", QStringLiteral("0.00001"));
    EXPECT_EQ(grid->radiusHexGrid(), 0.00001);
    EXPECT_TRUE(grid->drawnCoarser());
    EXPECT_EQ(coarser->text(), QStringLiteral("drawn coarser: at most 2,000 lines"));
}

} // namespace
} // namespace velloran::test
