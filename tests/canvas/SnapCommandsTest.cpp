// The snap toggles and snapping the selection onto a grid, on the drawing's own grid pair: what is
// kept for new drawings, what the drawing stores, and the undo of the snap.
#include "CanvasTestFixture.h"

#include "attributes/CLVLock.h"
#include "model/grids/CLVGridPair.h"
#include "canvas/snapping/CanvasSnaps.h"
#include "canvas/snapping/SnapCommands.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Runs the snap toggles and the snap-to-grid command on a real canvas whose document holds a full
// CLVGridPair instead of the fixture's usual one. Each toggle is read back from three places that
// must agree: the canvas context, the document's stored grid dictionary, and this recording
// memory, which keeps the calls in order. The snap test moves three graphics at once and follows
// the move through the undo manager. The pair and the memory are handed to the document and the
// view by pointer, so the fixture has to detach them before they go.
class SnapCommandsMemory : public CanvasSnapMemory {
public:
    void rememberSnapSwitch(SnapSwitch which, bool flag) override { remembered.emplace_back(which, flag); }
    std::vector<std::pair<SnapSwitch, bool>> remembered;
};

struct SnapCommandsFixture : test::CanvasFixture {
    // The base fixture is constructed first, so the document already exists when the pair is built
    // on it, and both members exist when this body hands out their addresses.
    SnapCommandsFixture()
    {
        document->setGridPair(&pair);
        view->snaps().setSnapMemory(&memory);
    }
    // This body runs before the members are destroyed, so neither the view nor the document is
    // left pointing at a dead memory or pair while the base fixture is torn down.
    ~SnapCommandsFixture()
    {
        view->snaps().setSnapMemory(nullptr);
        document->setGridPair(&grid);
    }

    // The switches are stored as text, YES or NO, inside the dictionary under the grids key, so
    // the tests compare strings and not booleans.
    QString storedFlag(const char *key) const
    {
        return document->storedDocumentValue(QString::fromLatin1(kGridsKey)).toDictionary().value(QString::fromLatin1(key)).toString();
    }

    CLVGridPair pair{document.get()};
    SnapCommandsMemory memory;
};

// The canvas reaches the grid pair's further interfaces through the document's grid pair: the
// window's pair answers those it takes as itself, a pair that takes none answers none.
TEST(SnapCommands, theWindowsGridPairAnswersTheInterfacesItTakesAndNoOthers)
{
    SnapCommandsFixture fixture;
    DocumentGridPair *held = fixture.document->gridPair();
    ASSERT_EQ(held, static_cast<DocumentGridPair *>(&fixture.pair));
    EXPECT_EQ(held->windowGridPair(), &fixture.pair);
    EXPECT_EQ(held->gridPairHost(), static_cast<GridPairHost *>(&fixture.pair));
    EXPECT_EQ(held->gridPairMove(), static_cast<GridPairMoveRole *>(&fixture.pair));
    EXPECT_EQ(held->gridDisplay(), static_cast<GridDisplayRole *>(&fixture.pair));
    EXPECT_EQ(held->guideWatch(), static_cast<GuideWatchRole *>(&fixture.pair));
    EXPECT_EQ(held->gridPairTangent(), static_cast<GridPairTangentRole *>(&fixture.pair));
    EXPECT_EQ(fixture.controller->gridPair(), static_cast<GridPairHost *>(&fixture.pair));

    test::FakeDocumentGridPair bare;
    fixture.document->setGridPair(&bare);
    EXPECT_EQ(bare.windowGridPair(), nullptr);
    EXPECT_EQ(bare.gridPairHost(), nullptr);
    EXPECT_EQ(bare.gridPairMove(), nullptr);
    EXPECT_EQ(fixture.controller->gridPair(), nullptr);
    // The bare pair is destroyed before the fixture, so the document must be given its own pair
    // back while the bare one still exists.
    fixture.document->setGridPair(&fixture.pair);
}

TEST(SnapCommands, togglingTwiceRestoresTheDrawingAndRecordsBothChoicesWithoutUndo)
{
    SnapCommandsFixture fixture;
    fixture.makeHistory();
    struct Case { SnapSwitch which; const char *key; bool initially; };
    // Soft snapping is the one switch that starts on, so its first toggle stores NO where the
    // other three store YES.
    const Case cases[] = {
        {SnapSwitch::Drawing, "SnapDrawing", false},
        {SnapSwitch::Guidelines, "SnapGuidelines", false},
        {SnapSwitch::Vertices, "SnapEnds", false},
        {SnapSwitch::Soft, "SoftSnap", true},
    };
    for (const Case &c : cases) {
        // One memory serves all the cases; without clearing it the expected list of exactly two
        // entries would hold for the first switch only.
        fixture.memory.remembered.clear();
        ASSERT_EQ(snapSwitchOn(fixture.view->canvasContext(), c.which), c.initially) << c.key;
        toggleSnapSwitch(fixture.view->canvasContext(), c.which);
        EXPECT_EQ(snapSwitchOn(fixture.view->canvasContext(), c.which), !c.initially) << c.key;
        EXPECT_EQ(fixture.storedFlag(c.key), c.initially ? QStringLiteral("NO") : QStringLiteral("YES")) << c.key;
        toggleSnapSwitch(fixture.view->canvasContext(), c.which);
        EXPECT_EQ(snapSwitchOn(fixture.view->canvasContext(), c.which), c.initially) << c.key;
        const std::vector<std::pair<SnapSwitch, bool>> expected{{c.which, !c.initially}, {c.which, c.initially}};
        EXPECT_EQ(fixture.memory.remembered, expected) << c.key;
    }
    // Closing the step first lets any pending registration show up as the top undo name; a toggle
    // that recorded a named step of its own would replace "Edit".
    fixture.endStep();
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Edit")) << "no step of their own";
}

TEST(SnapCommands, snapToTheMajorGridMovesOntoItWithItsSnappingOffAndUndoesInOneStep)
{
    SnapCommandsFixture fixture;
    // The major grid is an inch (72 points), the minor a quarter; neither snaps.
    ASSERT_FALSE(fixture.pair.snapsToGrid(GridPairGrid::Major));
    PlistDictionary locked;
    locked.insert(QStringLiteral("MoveLock"), PlistValue::string(QStringLiteral("YES")));
    fixture.bottom->setCLVLock(std::make_shared<const CLVLock>(locked));
    // The locked graphic is selected along with the others, so its unchanged place shows that the
    // lock is checked graphic by graphic and does not stop the whole command.
    fixture.view->selection().selectGraphics({fixture.top, fixture.middle, fixture.bottom});
    fixture.makeHistory();

    snapSelectionToGrid(fixture.view->canvasContext(), GridPairGrid::Major);

    // The nearest multiples of 72 are taken: 100 / 72 is about 1.4, giving 72, and for the middle
    // graphic 160 / 72 is about 2.2, giving 144.
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{72, 72}));
    EXPECT_EQ(fixture.middle->hiddenBounds().origin, (Point{144, 72}));
    EXPECT_EQ(fixture.bottom->hiddenBounds().origin, (Point{220, 100})) << "a move lock keeps it";
    EXPECT_FALSE(fixture.pair.snapsToGrid(GridPairGrid::Major));
    EXPECT_FALSE(fixture.pair.snapsToGrid(GridPairGrid::Minor));
    EXPECT_TRUE(fixture.pair.softSnap());
    fixture.endStep();
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Snap To Major Grid"));
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{100, 100}));
    EXPECT_EQ(fixture.middle->hiddenBounds().origin, (Point{160, 100}));

    // The minor grid, a quarter inch, with the minor grid's snapping on and the major's too.
    fixture.pair.setSnapsToGrid(GridPairGrid::Major, true);
    fixture.pair.setSnapsToGrid(GridPairGrid::Minor, true);
    snapSelectionToGrid(fixture.view->canvasContext(), GridPairGrid::Minor);
    // The minor step is 18 points: 100 / 18 is about 5.6, so 6 steps give 108. As 108 is no
    // multiple of 72, the major grid, although switched on, had no part in it.
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{108, 108}));
    EXPECT_TRUE(fixture.pair.snapsToGrid(GridPairGrid::Major));
}

} // namespace
} // namespace velloran
