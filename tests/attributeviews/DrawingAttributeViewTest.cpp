// The drawing view with nothing selected: its groups, the snapping switches and their exclusions
// on the drawing's grid pair, soft snap, the guides-layer rule, grid changes from any drawing,
// the snap sound through a recording player, and the scale and units through the scale palette.
#include "AttributeViewsFixture.h"

#include "foundation/PanelSync.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/CLVScale.h"
#include "platform/NotificationCenter.h"
#include "support/RecordingNotificationObserver.h"
#include "support/widgets/SharedPaletteFakes.h"
#include "ui/ControlTouches.h"
#include "ui/attributebar/CLVPopupButton.h"
#include "ui/scale/CLVScalePanel.h"

#include <QAction>

namespace velloran::test {
namespace {

using Seg = CLVDrawingAttributeView::SnapSegment;

// With nothing selected the bar shows the drawing view, and these tests follow a change both ways
// between its controls and the window's grid pair. A click or an action changes the pair or the
// active layer at once, while the controls catch up in a deferred sync that `syncManagerFlush()`
// runs. Tests therefore check the model first, flush, and then check the bar. Values set straight
// on the pair stay unseen by the bar until a sync, which `set()` runs itself.
struct DrawingFixture : AttributeViewsFixture {
    CLVDrawingAttributeView &drawing() const { return shownAs<CLVDrawingAttributeView>(); }
    CLVGridPair &pair() const { return *gridPair(); }
    // The switches: major, minor, ends, guides, soft, drawing snap, guides layer.
    std::vector<bool> switches() const
    {
        const CLVGridPair &p = pair();
        return {p.snapsToGrid(GridPairGrid::Major), p.snapsToGrid(GridPairGrid::Minor), p.snapEnds(), p.snapGuidelines(),
                p.softSnap(), p.snapDrawing(), p.guidesLayer()};
    }
    // Takes seven values in the order `switches()` returns them. The pair accepts combinations
    // that a click would not leave behind, such as the minor grid together with ends, because the
    // exclusions come from the view's action and not from these setters.
    void set(std::vector<bool> values)
    {
        CLVGridPair &p = pair();
        p.setSnapsToGrid(GridPairGrid::Major, values[0]);
        p.setSnapsToGrid(GridPairGrid::Minor, values[1]);
        p.setSnapEnds(values[2]);
        p.setSnapGuidelines(values[3]);
        p.setSoftSnap(values[4]);
        p.setSnapDrawing(values[5]);
        p.setGuidesLayer(values[6]);
        // Synced at once, so that the next click meets segments whose state and enabling match the
        // values just set.
        drawing().syncAttributesView();
    }
    // The snap segments as the bar shows them.
    std::vector<bool> shownSnaps() const
    {
        std::vector<bool> shown;
        // Six segments for seven switches: the guides layer has no segment of its own and shows
        // only in `switches()`.
        for (int i = 0; i < 6; ++i)
            shown.push_back(drawing().snapControl()->isSelectedForSegment(i));
        return shown;
    }
};

TEST(DrawingAttributeView, groupsInTheirOrderAndHiddenFromTheRight)
{
    DrawingFixture fixture;
    CLVDrawingAttributeView &view = fixture.drawing();
    // Each group is told by its last item, the one whose fit decides whether the group stays when
    // the bar narrows.
    const AttributeGroups &groups = *view.attributeGroupViews();
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups[0].back(), view.showRulersButton());
    EXPECT_EQ(groups[1].back(), view.linkRulersButton());
    EXPECT_EQ(groups[2].back(), view.snapSoundPopUp());
    EXPECT_EQ(groups[3].back(), view.unitsPopUp());
    expectNarrowingHidesFromTheRight(view);
}

// Turning a grid switch either way clears ends and guides, while ends and guides stop the grids
// only when they go on. Each row starts from its own state and makes one click.
TEST(DrawingAttributeView, gridSnappingExcludesEndsAndGuidelinesBothWays)
{
    DrawingFixture fixture;
    //                       major  minor  ends   guides soft   drawing guides layer
    const struct {
        const char *name;
        // Seven values here and in `after`, in the order of `switches()`.
        std::vector<bool> before;
        Seg segment;
        std::vector<bool> after;
    } rows[] = {
        {"major on turns ends and guides off", {false, false, true, true, true, false, false}, Seg::kSnapMajor,
         {true, false, false, false, true, false, false}},
        {"minor off also turns them off", {false, true, true, false, true, false, false}, Seg::kSnapMinor,
         {false, false, false, false, true, false, false}},
        {"vertices on stop both grids", {true, true, false, false, true, false, false}, Seg::kSnapVertices,
         {false, false, true, false, true, false, false}},
        {"vertices off leaves the grids", {false, true, true, false, true, false, false}, Seg::kSnapVertices,
         {false, true, false, false, true, false, false}},
        {"guides on stop both grids, the guides layer as it was", {true, false, false, false, true, false, true},
         Seg::kSnapGuides, {false, false, false, true, true, false, true}},
        {"guides off turn the guides layer off", {false, false, false, true, true, false, true}, Seg::kSnapGuides,
         {false, false, false, false, true, false, false}},
        {"drawing snap flips alone", {true, false, false, false, true, false, false}, Seg::kSnapDrawing,
         {true, false, false, false, true, true, false}},
        {"soft snap flips while a grid snaps", {true, false, false, false, true, false, false}, Seg::kSnapSoft,
         {true, false, false, false, false, false, false}},
        // Disabled while no grid snaps, the segment takes no click.
        {"soft snap stays while no grid snaps", {false, false, false, false, true, false, false}, Seg::kSnapSoft,
         {false, false, false, false, true, false, false}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        fixture.set(row.before);
        // Made after `set()`, so that only what the click posts is counted, and made anew for each
        // row.
        RecordingNotificationObserver changes({QString::fromLatin1(kGridDidChangeNotification)});
        AttributeViewsFixture::click(*fixture.drawing().snapControl(), row.segment);
        // The pair has changed already, before any sync.
        EXPECT_EQ(fixture.switches(), row.after);
        // One notification for a click, however many switches it moves: the first row changes
        // three and still posts once. A click that changes nothing posts none.
        ASSERT_EQ(changes.records().size(), row.after == row.before ? 0u : 1u);
        if (!changes.records().empty())
            EXPECT_EQ(changes.records().front().object, fixture.document.get());
        // The bar follows once the deferred sync has run.
        syncManagerFlush();
        // The seventh value, the guides layer, is left off since the bar has no segment for it.
        std::vector<bool> expected(row.after.begin(), row.after.begin() + 6);
        // Soft snap shows as on only while a grid snaps, though the pair keeps its value. In
        // "vertices on stop both grids" the pair still holds true after the click, but the segment
        // shows off.
        expected[Seg::kSnapSoft] = (row.after[0] || row.after[1]) && row.after[4];
        EXPECT_EQ(fixture.shownSnaps(), expected);
        EXPECT_EQ(fixture.drawing().snapControl()->isEnabledForSegment(Seg::kSnapSoft), row.after[0] || row.after[1]);
        EXPECT_TRUE(fixture.drawing().snapControl()->isEnabledForSegment(Seg::kSnapDrawing));
    }
    // None of them is an undo step.
    fixture.document->undoManager().closeEventGroup();
    // Checked once after all the rows, with the event group closed so that a step still being
    // gathered would count too.
    EXPECT_FALSE(fixture.document->undoManager().canUndo());
}

TEST(DrawingAttributeView, theSwitchesThatBecomeSettingsAreRememberedAndNoOthers)
{
    DrawingFixture fixture;
    fixture.set({false, false, false, false, true, false, false});
    // No sync runs between the clicks, so soft snap keeps the disabled state that `set()` gave it,
    // although the first click turned the major grid on.
    for (Seg segment : {Seg::kSnapMajor, Seg::kSnapDrawing, Seg::kSnapVertices, Seg::kSnapSoft, Seg::kSnapGuides})
        AttributeViewsFixture::click(*fixture.drawing().snapControl(), segment);
    // In the order of the clicks. The major grid is missing because its switch is kept by the grid
    // pair and not handed to the application services.
    EXPECT_EQ(fixture.services.snapSwitches,
              (std::vector<std::pair<SnapSwitch, bool>>{{SnapSwitch::Drawing, true}, {SnapSwitch::Vertices, true},
                                                         {SnapSwitch::Guidelines, true}}))
        << "soft snap, disabled while no grid snapped at the last sync, takes no click";
}

TEST(DrawingAttributeView, aGridChangeInAnyDrawingResyncsOnceDeferred)
{
    DrawingFixture fixture;
    fixture.set({false, false, false, false, true, false, false});
    // Changed behind the bar's back, then announced by another drawing twice.
    fixture.pair().setSnapsToGrid(GridPairGrid::Minor, true);
    // A document that has nothing to do with this window: the view must listen to the notification
    // from any sender.
    CLVDocument other;
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kGridDidChangeNotification), &other);
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kGridDidChangeNotification), &other);
    // Two posts have gone out and the segment is still the old one, so the sync doesn't run inside
    // the notification.
    EXPECT_FALSE(fixture.drawing().snapControl()->isSelectedForSegment(Seg::kSnapMinor));
    syncManagerFlush();
    EXPECT_TRUE(fixture.drawing().snapControl()->isSelectedForSegment(Seg::kSnapMinor));
    // Soft snap was on in the pair all along and comes into view now that a grid snaps.
    EXPECT_TRUE(fixture.drawing().snapControl()->isSelectedForSegment(Seg::kSnapSoft));
}

TEST(DrawingAttributeView, gridAboveAndLinkSetBothGridsAndAreShown)
{
    DrawingFixture fixture;
    CLVDrawingAttributeView &view = fixture.drawing();
    // One click has to reach both grids. The minor one is asked for by itself below, since the
    // pair's own answer would not prove it.
    AttributeViewsFixture::click(*view.gridAboveButton(), 0);
    EXPECT_TRUE(fixture.pair().gridAboveGraphics());
    EXPECT_TRUE(fixture.pair().grid(GridPairGrid::Minor).gridAboveGraphics());
    AttributeViewsFixture::click(*view.linkRulersButton(), 0);
    EXPECT_TRUE(fixture.pair().grid(GridPairGrid::Minor).linkGridToRulers());
    // The buttons show the new state only after this, and the next click on the first one starts
    // from there.
    syncManagerFlush();
    EXPECT_TRUE(view.gridAboveButton()->isSelectedForSegment(0));
    EXPECT_TRUE(view.linkRulersButton()->isSelectedForSegment(0));
    AttributeViewsFixture::click(*view.gridAboveButton(), 0);
    EXPECT_FALSE(fixture.pair().grid(GridPairGrid::Minor).gridAboveGraphics());
    // Kept in the drawing, as saving writes it.
    const PlistDictionary stored = fixture.pair().propertyList();
    // Only the presence of the key is checked, not its value.
    EXPECT_TRUE(stored.value(QStringLiteral("MajorGrid")).toDictionary().contains(QStringLiteral("LinkGridToRulers")));
    // The grid display segments are the canvas's Format > Grid commands.
    AttributeViewsFixture::click(*view.gridsShowControl(), 1);
    // Segment 1 is the minor grid. The click gets there through the responder chain, which the
    // fixture fills with the window's canvas commands.
    EXPECT_TRUE(fixture.pair().showsMinorGrid());
}

TEST(DrawingAttributeView, theSnapSoundLoadsOnceAPlaysEachTimeAndAVanishedSoundFallsBackToNone)
{
    DrawingFixture fixture;
    CLVDrawingAttributeView &view = fixture.drawing();
    CLVPopupButton &sounds = *view.snapSoundPopUp();
    EXPECT_EQ(sounds.itemAtIndex(0)->text(), QStringLiteral("None"));
    EXPECT_TRUE(sounds.itemAtIndex(1)->isSeparator());
    // The recording player loads only names in this list, so "Glass" succeeds and other names, the
    // empty one apart, fail.
    fixture.sounds.available = {QStringLiteral("Glass")};
    (void)sounds.addItemWithTitle(QStringLiteral("Glass"));
    // Looked up by title, for its place depends on what the menu already holds.
    const int glass = sounds.indexOfItemWithTitle(QStringLiteral("Glass"));

    // Selecting an item doesn't run its action, so each choice below is followed by a call of the
    // action by hand.
    sounds.selectItemAtIndex(glass);
    view.snapSoundAVAction();
    EXPECT_EQ(fixture.pair().snapSound(), QStringLiteral("Glass"));
    EXPECT_EQ(fixture.sounds.loads, QStringList{QStringLiteral("Glass")});
    EXPECT_EQ(fixture.sounds.plays, QStringList{QStringLiteral("Glass")});
    // The sound already chosen plays again without being loaded again.
    view.snapSoundAVAction();
    EXPECT_EQ(fixture.sounds.loads.size(), 1);
    EXPECT_EQ(fixture.sounds.plays.size(), 2);
    // "None" loads no sound.
    sounds.selectItemAtIndex(0);
    view.snapSoundAVAction();
    // "None" reaches the player as an empty name, which unloads, while the pair stores the word
    // itself, as the checks further down show.
    EXPECT_EQ(fixture.sounds.loads.back(), QString());

    // A drawing whose sound file has gone shows "None" and stores it.
    fixture.pair().setSnapSound(QStringLiteral("Long Gone"));
    // This sync also writes: finding no such sound, it puts "None" into the pair as well as into
    // the pop-up, so the name is gone from what would be saved.
    view.syncAttributesView();
    EXPECT_EQ(sounds.indexOfSelectedItem(), 0);
    EXPECT_EQ(fixture.pair().snapSound(), QStringLiteral("None"));
    EXPECT_EQ(fixture.pair().propertyList().value(QStringLiteral("SnapSound")).toString(), QStringLiteral("None"));
}

TEST(DrawingAttributeView, scaleAndUnitsGoThroughTheScalePaletteWithItsUndoNames)
{
    DrawingFixture fixture;
    // The view works through the shared scale palette, which answers here through the fakes it
    // was made with.
    test::SharedPaletteFakes::Scope fakes{{.questions = [](QWidget *, const AlertQuestion &, AlertAnswer answer) {
        // The question is answered on the spot, so the scale action finishes before the test goes
        // on.
        if (answer)
            answer(0); // the scale only, the graphics as they are
    }}};
    CLVDrawingAttributeView &view = fixture.drawing();
    CLVPopupButton &scales = *view.scalePopUp();
    // The worksheet and unnamed scales first, a separator after the unnamed one.
    const QStringList names = CLVScale::namesOfAllScales();
    // `names[2]` is read below, so there must be at least three.
    ASSERT_GT(names.size(), 2);
    EXPECT_EQ(scales.itemAtIndex(0)->text(), names[0]);
    EXPECT_EQ(scales.itemAtIndex(1)->text(), CLVScale::nameForUnnamedScale());
    EXPECT_TRUE(scales.itemAtIndex(2)->isSeparator());

    // The first scale after the two leading ones. The separator takes index 2 in the menu, so its
    // place there differs from its place in `names`, and the next line looks it up by title.
    const QString named = names[2];
    scales.selectItemAtIndex(scales.indexOfItemWithTitle(named));
    view.scaleAVAction();
    // `lastStep()` closes the event group here, which keeps the units change below in a step of
    // its own.
    EXPECT_EQ(fixture.lastStep(), QStringLiteral("Change Scale"));
    // The layer is compared by the scale's factor; the pop-up is compared by name once the sync
    // has run.
    EXPECT_EQ(fixture.document->activeLayer()->clvScale().scaleScale(), CLVScale::scaleFromName(named));
    syncManagerFlush();
    EXPECT_EQ(scales.titleOfSelectedItem(), named);

    CLVPopupButton &units = *view.unitsPopUp();
    const int current = units.indexOfSelectedItem();
    // Always an item other than the current one: 0 gives 1, 1 gives 2, 5 gives 1.
    const int other = current == 1 ? 2 : 1;
    const QString chosen = units.itemAtIndex(other)->text();
    units.selectItemAtIndex(other);
    view.unitsAVAction();
    EXPECT_EQ(fixture.lastStep(), QStringLiteral("Change Units"));
    EXPECT_EQ(CLVUnits::unitNameFromIndex(fixture.document->activeLayer()->clvScale().units().units(), true), chosen);
    fixture.document->undoManager().undo();
    syncManagerFlush();
    // Undoing the units must bring the pop-up back as well, again only after the deferred sync.
    EXPECT_EQ(units.indexOfSelectedItem(), current);
}

} // namespace
} // namespace velloran::test
