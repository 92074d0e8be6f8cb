// The grids palette over a drawing and without one: each control edits a copy of the grid pair
// and applies it as one named undo step (none without a drawing), with "GridDidChange" each time.
#include "../panels/GraphicPanelTestDrawing.h"

#include "foundation/LocalizedStrings.h"
#include "model/graphic/CLVSnap.h"
#include "model/grids/CLVGridPair.h"
#include "model/layer/CLVScale.h"
#include "model/page/CLVPagesSpec.h"
#include "platform/SoundPlayer.h"
#include "platform/UserDefaults.h"
#include "support/RecordingNotificationObserver.h"
#include "ui/palettes/PaletteLocaleUnits.h"
#include "ui/pagesetup/CLVPInfoPanel.h"
#include "ui/palettes/grid/CLVGridPanel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <array>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Stands in for the real player: it makes no sound and records the name at each play, so a test
// can count what would have been heard.
class PreviewSoundPlayer final : public SoundPlayer {
public:
    // Takes any name as loadable, so a play that does not come is the palette's decision and not a
    // failed load.
    bool loadSound(const QString &name) override
    {
        loaded = name;
        return true;
    }
    [[nodiscard]] QString loadedSound() const override { return loaded; }
    void playSound() override { played.append(loaded); }
    // Says that nothing is playing, so a sound asked for earlier cannot hold back the next one.
    [[nodiscard]] bool isPlaying() const override { return false; }

    QString loaded;
    QStringList played;
};

// Sets the grids palette over a drawing measured in points, so the numbers typed in the tests are
// points. The default grid pair is shared static state with a stored copy, and both are reset
// around each test. Tests edit through the controls and then read the drawing's own pair, the
// shared default or the undo stack.
class GridPanelTest : public ::testing::Test, protected test::GraphicPanelTestDrawing {
protected:
    void SetUp() override
    {
        UserDefaults::standard().removeValue(QString::fromLatin1(kGridPairDefaultsKey));
        editableSharedDefaultGridPair() = CLVGridPair::makeDefaultDefault();
        document->activeLayer()->clvScale().setUnits(CLVUnits::points());
        palette = std::make_unique<CLVGridPanel>();
        // The palette has its own scale, apart from the layer's. Its formatters must be synced
        // after the units change, so that the fields read typed text as points.
        palette->fineScale().setUnitsFineScale(CLVUnits::points());
        palette->fineScale().syncFormatters();
        palette->setPreviewSoundPlayer(&player);
        palette->window()->show();
        inspect(document);
    }
    void TearDown() override
    {
        // The palette was given a pointer to player, which is declared after it and so would be
        // destroyed first. Dropping the palette here keeps that pointer valid for its whole life.
        palette.reset();
        UserDefaults::standard().removeValue(QString::fromLatin1(kGridPairDefaultsKey));
        editableSharedDefaultGridPair() = CLVGridPair::makeDefaultDefault();
    }
    void inspect(const std::shared_ptr<CLVDocument> &drawing)
    {
        palette->setMainWindowDocument(drawing);
        // Syncs that are waiting run first, then the palette is synced directly, so its controls
        // show the given drawing, or the default when it is null.
        syncManager().flush();
        palette->syncPanel();
    }
    // Reads the drawing's pair, even in a test where the palette has no drawing and edits the
    // default.
    [[nodiscard]] const CLVGridPair &pair() const { return document->ownGridPair(); }
    void click(QCheckBox *box)
    {
        // Clicks 4 pixels from the left edge at half height, on the box itself. A checkbox
        // stretched wider than its label does not react in the empty part, where the middle may
        // lie.
        userStep([&] { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2)); });
    }

    std::unique_ptr<CLVGridPanel> palette;
    PreviewSoundPlayer player;
};

TEST_F(GridPanelTest, ACheckboxIsOneNamedStepThatUndoes)
{
    // Listens from before the first click, so the count of one covers that whole edit.
    test::RecordingNotificationObserver news({QString::fromLatin1(kGridDidChangeNotification)});
    ASSERT_FALSE(pair().showsMajorGrid());
    click(palette->showsMajorGridCheckBox());
    EXPECT_TRUE(pair().showsMajorGrid());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Show Major Grid"));
    EXPECT_EQ(news.count(QString::fromLatin1(kGridDidChangeNotification)), 1);
    EXPECT_TRUE(palette->showsMajorGridCheckBox()->isChecked());
    click(palette->showsMajorGridCheckBox());
    // The step's name tells the new state, so the same checkbox gives two names.
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Don't Show Major Grid"));
    ASSERT_TRUE(undo().undo());
    ASSERT_TRUE(undo().undo());
    // Undo changes the pair outside the palette, whose update waits in the sync manager. The flush
    // runs it, so the checkbox can be checked at once.
    syncManager().flush();
    EXPECT_FALSE(pair().showsMajorGrid());
    EXPECT_FALSE(palette->showsMajorGridCheckBox()->isChecked()) << "the palette follows the undo";
    EXPECT_TRUE(sharedDefaultGridPair().targetMatches(CLVGridPair::makeDefaultDefault())) << "the default is left alone";
}

TEST_F(GridPanelTest, WithoutADrawingTheDefaultChangesWithoutUndo)
{
    inspect(nullptr);
    test::RecordingNotificationObserver news({QString::fromLatin1(kGridDidChangeNotification)});
    const auto undoCount = [this] { return undo().canUndo(); };
    const bool undoBefore = undoCount();
    // The click is sent directly and not inside a userStep, and the undo state compared below must
    // be the same as before.
    QTest::mouseClick(palette->snapsToMinorGridCheckbox(), Qt::LeftButton, {}, QPoint(4, 6));
    EXPECT_TRUE(sharedDefaultGridPair().snapsToGrid(GridPairGrid::Minor));
    // The fixture's drawing still exists but is not the palette's, so its pair must not change.
    EXPECT_FALSE(pair().snapsToGrid(GridPairGrid::Minor));
    EXPECT_EQ(undoCount(), undoBefore);
    // Asserted, because the next line reads the first record. With no drawing the notification
    // carries no object.
    ASSERT_EQ(news.count(QString::fromLatin1(kGridDidChangeNotification)), 1);
    EXPECT_EQ(news.records().front().object, nullptr);
    // A new drawing starts from it.
    CLVDocument fresh;
    EXPECT_TRUE(fresh.ownGridPair().snapsToGrid(GridPairGrid::Minor));
}

TEST_F(GridPanelTest, SpacingsBelowTheMinimumHideTheGridsAndBecomeTwentyPoints)
{
    // 0.01 points is below the least spacing, so 20 is used and both grids are hidden. The minor
    // spacing follows from its number of intervals: 20 / 4 = 5.
    typeIntoField(palette->majorXGridSpacingTextField(), QStringLiteral("0.01"));
    EXPECT_EQ(pair().majorGrid().gridSpacing().width, 20);
    EXPECT_EQ(pair().minorGrid().gridSpacing().width, 5) << "the minor grid keeps its four intervals of the new 20";
    EXPECT_FALSE(pair().showsMajorGrid());
    EXPECT_FALSE(pair().showsMinorGrid());
    EXPECT_EQ(pair().majorGrid().gridSpacing().height, 72) << "the other direction keeps its spacing";
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change X Major Grid"));

    // A usable spacing keeps the number of intervals: 36 points with four minor intervals.
    typeIntoField(palette->majorYGridSpacingTextField(), QStringLiteral("36"));
    // The interval count is kept, not the minor spacing: 36 / 4 = 9. The height was not touched by
    // the edit of the width.
    EXPECT_EQ(pair().majorGrid().gridSpacing().height, 36);
    EXPECT_EQ(pair().minorGrid().gridSpacing().height, 9);
}

TEST_F(GridPanelTest, IntervalsAreWholeAndAtLeastTwo)
{
    // The minor spacing is the major one divided by the whole number of intervals. "1" is raised
    // to 2, so 72 / 2 = 36; "7.95" becomes 8, so 72 / 8 = 9. With a major spacing of 0.2, 20
    // intervals would give 0.01, which is too small, so the spacing becomes 20 and the minor grid
    // is hidden.
    struct Row {
        double majorWidth;
        const char *typed;
        double minorWidth;
        bool minorShows;
    };
    for (const Row &row : {Row{72, "1", 36, true}, Row{72, "7.95", 9, true}, Row{0.2, "20", 20, false}}) {
        SCOPED_TRACE(row.typed);
        // A copy is changed and applied as a whole. The minor grid is switched on in it, so that
        // each row starts with a grid that can be seen to hide.
        CLVGridPair start(pair());
        CLVGrid major = start.majorGrid();
        major.setGridSpacing({row.majorWidth, 72});
        start.setMajorGrid(major);
        start.setShowsMinorGrid(true);
        userStep([&] { palette->applyGridPair(start); });
        typeIntoField(palette->minorXIntervalsTextField(), QString::fromLatin1(row.typed));
        EXPECT_NEAR(pair().minorGrid().gridSpacing().width, row.minorWidth, 1e-9);
        EXPECT_EQ(pair().showsMinorGrid(), row.minorShows);
    }
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change X Minor Grid"));
}

TEST_F(GridPanelTest, AGridLinkedToShownRulersDisablesTheSpacingControls)
{
    // The spec is a copy, so showing the rulers takes effect once it is set back on the document.
    // The link checkbox is usable only with rulers shown, hence the sync before the click.
    CLVPagesSpec pages = document->pagesSpec();
    pages.setDisplayRulers(true);
    document->setPagesSpec(pages);
    palette->syncPanel();
    EXPECT_TRUE(palette->linkGridToRulersCheckbox()->isEnabled());
    click(palette->linkGridToRulersCheckbox());
    EXPECT_TRUE(pair().linkGridToRulers());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Link Grid to Rulers"));
    // The list's type is written out because text fields and sliders have different pointer types,
    // from which none could be deduced.
    for (QWidget *control : std::initializer_list<QWidget *>{
             palette->majorXGridSpacingTextField(), palette->majorYGridSpacingTextField(), palette->minorXIntervalsSlider(),
             palette->minorXIntervalsTextField(), palette->minorYIntervalsSlider(), palette->minorYIntervalsTextField()})
        EXPECT_FALSE(control->isEnabled());

    // Without rulers the link cannot be used and the spacings are the palette's again.
    pages.setDisplayRulers(false);
    document->setPagesSpec(pages);
    palette->syncPanel();
    EXPECT_FALSE(palette->linkGridToRulersCheckbox()->isEnabled());
    EXPECT_TRUE(palette->majorXGridSpacingTextField()->isEnabled());
}

TEST_F(GridPanelTest, ARadiusOfZeroBecomesTheLeastOfItsKind)
{
    // The radius applies while vertices snap and no grid does.
    click(palette->verticesSnapGridCheckbox());
    // Typing into a disabled field would test nothing, so this is checked first.
    ASSERT_TRUE(palette->snapRadiusGridTextField()->isEnabled());
    ASSERT_TRUE(pair().dynamicSnapGrid());
    typeIntoField(palette->snapRadiusGridTextField(), QStringLiteral("0"));
    // The least radius depends on the kind: 0 becomes 0.2 while the radius is dynamic and 0.1 once
    // it is fixed. A usable number such as 12 is kept as typed.
    EXPECT_DOUBLE_EQ(pair().snapRadiusGrid(), 0.2);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Snap Radius"));
    click(palette->dynamicSnapGridCheckbox());
    ASSERT_FALSE(pair().dynamicSnapGrid());
    typeIntoField(palette->snapRadiusGridTextField(), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(pair().snapRadiusGrid(), 0.1);
    typeIntoField(palette->snapRadiusGridTextField(), QStringLiteral("12"));
    EXPECT_DOUBLE_EQ(pair().snapRadiusGrid(), 12);
}

TEST_F(GridPanelTest, SnappingToAGridTakesTheVertexAndGuideSwitchesAway)
{
    click(palette->guidesLayerCheckbox());
    EXPECT_TRUE(pair().guidesLayer());
    // Switching the guides layer on also turns guideline snapping on, and the guideline checkbox
    // is disabled while that holds.
    EXPECT_TRUE(pair().snapGuidelines());
    EXPECT_FALSE(palette->guidelinesSnapGridCheckbox()->isEnabled());
    EXPECT_FALSE(palette->softSnapGridCheckbox()->isEnabled());
    click(palette->snapsToMajorGridCheckbox());
    // Snapping to a grid overrules these three. They show as off and disabled, although the guides
    // layer was switched on just before.
    for (QCheckBox *box : {palette->guidelinesSnapGridCheckbox(), palette->guidesLayerCheckbox(), palette->verticesSnapGridCheckbox()}) {
        EXPECT_FALSE(box->isEnabled());
        EXPECT_FALSE(box->isChecked());
    }
    // Soft snapping goes the other way: it is disabled while no grid snaps, and then shows the
    // value held in the pair.
    EXPECT_TRUE(palette->softSnapGridCheckbox()->isEnabled());
    EXPECT_EQ(palette->softSnapGridCheckbox()->isChecked(), pair().softSnap());
}

// The canvas's markers, all showing until the switches change.
class MarkedCanvas : public SnapCanvasRole {
public:
    MarkedCanvas()
    {
        for (CLVSnap &marker : markers)
            marker.snapSnap(true);
    }
    const std::vector<std::shared_ptr<CLVGraphic>> &onScreenVertexGraphics() override { return none; }
    const std::vector<std::shared_ptr<CLVGraphic>> &onScreenGuidelineGraphics() override { return none; }
    const std::vector<std::shared_ptr<CLVGraphic>> &onScreenVisibleGraphics() override { return none; }
    // The kind is the index, so the array has one marker for each kind. The caller gets the marker
    // itself and can hide it in place.
    CLVSnap *snapMarker(SnapObjectKind kind) override { return &markers[std::size_t(kind)]; }
    void clearSnaps() override {}
    Rect visibleSnapRect() const override { return {}; }
    void snapMarksChanged() override { ++redraws; }

    std::array<CLVSnap, kSnapObjectKindCount> markers;
    // Empty on purpose. The three getters return references, so the list has to live as long as
    // the canvas.
    std::vector<std::shared_ptr<CLVGraphic>> none;
    int redraws = 0;
};

TEST_F(GridPanelTest, TheSnapSwitchesHideTheCanvasMarksAndThePagePictureRedraws)
{
    MarkedCanvas marks;
    // The view gets a plain pointer to a local object, so it is set back to null at the end of the
    // test, before marks is gone.
    view.snapCanvas = &marks;
    // The page panel is shared and outlives a test, so its draw count and timer are noted first
    // and compared, not expected to start at zero.
    const int pictures = CLVPInfoPanel::sharedPanelController().previewDraws();
    const bool pending = CLVPInfoPanel::sharedPanelController().redrawTimer()->isActive();
    click(palette->verticesSnapGridCheckbox());
    for (SnapObjectKind kind : {SnapObjectKind::Vertex, SnapObjectKind::HorizontalGuide, SnapObjectKind::VerticalGuide})
        EXPECT_FALSE(marks.snapMarker(kind)->showSnap()) << int(kind);
    EXPECT_TRUE(marks.snapMarker(SnapObjectKind::Drawing)->showSnap()) << "the drawing's own mark stays";
    // One click hides three markers but asks for a single redraw.
    EXPECT_EQ(marks.redraws, 1);
    EXPECT_EQ(view.onScreenUpdates, 0) << "only the guideline switches look again for what snaps";
    click(palette->guidesLayerCheckbox());
    EXPECT_EQ(view.onScreenUpdates, 1);
    // The picture may be drawn at once or by the timer, so either counts. A timer that was already
    // running also covers this change.
    EXPECT_TRUE(pending || CLVPInfoPanel::sharedPanelController().redrawTimer()->isActive() ||
                CLVPInfoPanel::sharedPanelController().previewDraws() > pictures)
        << "the page palette's picture is drawn again";
    view.snapCanvas = nullptr;
}

TEST_F(GridPanelTest, TheSameSoundAgainOnlyPlaysIt)
{
    userStep([&] { palette->snapSoundAction(QStringLiteral("Tink")); });
    EXPECT_EQ(pair().snapSound(), QStringLiteral("Tink"));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Snap Sound"));
    // The same choice again plays the sound but changes nothing in the pair. One undo must
    // therefore be enough to take Tink away.
    userStep([&] { palette->snapSoundAction(QStringLiteral("Tink")); });
    ASSERT_TRUE(undo().undo());
    EXPECT_NE(pair().snapSound(), QStringLiteral("Tink")) << "the second choice made no step of its own";
    EXPECT_EQ(player.played.count(QStringLiteral("Tink")), 2);
    // "None" loads nothing, so nothing sounds.
    userStep([&] { palette->snapSoundAction(clvLocalizedString(QStringLiteral("None"))); });
    // Still the two plays of Tink. The entry is matched by its localized title, so the test passes
    // that and not a fixed word.
    EXPECT_EQ(player.played.count(), 2);
}

TEST_F(GridPanelTest, UseCurrentWithCommandStoresTheDrawingsPairForNewDrawings)
{
    click(palette->showsMinorGridCheckBox());
    // Copies the drawing's pair into the shared default and, because of the command key, into the
    // user defaults too.
    palette->useCurrentForNewItemsButtonAction(kPanelCommandKeyMask);
    const PlistValue stored = UserDefaults::standard().value(QString::fromLatin1(kGridPairDefaultsKey));
    ASSERT_TRUE(stored.isDictionary());
    EXPECT_TRUE(sharedDefaultGridPair().showsMinorGrid());
    // A plain click changes the default for this run only.
    UserDefaults::standard().removeValue(QString::fromLatin1(kGridPairDefaultsKey));
    // The key was just removed, so finding none afterwards shows that the plain click wrote
    // nothing.
    palette->useCurrentForNewItemsButtonAction(std::uint64_t(0));
    EXPECT_TRUE(UserDefaults::standard().value(QString::fromLatin1(kGridPairDefaultsKey)).isNone());
}

} // namespace
} // namespace velloran

namespace velloran {
namespace {

// Checks the choice of units on four fixed locales, passed in explicitly so that the result does
// not depend on the machine. French in Canada is metric and English in the United States is not,
// while C gets points.
TEST(PaletteLocaleUnits, MetricLocalesShowMillimetresButCAndPosixShowPoints)
{
    struct Row {
        QLocale locale;
        bool metric;
    };
    for (const Row &row : {Row{QLocale::c(), false}, Row{QLocale(QStringLiteral("de_DE")), true},
                           Row{QLocale(QStringLiteral("en_US")), false}, Row{QLocale(QStringLiteral("fr_CA")), true}}) {
        SCOPED_TRACE(row.locale.name().toStdString());
        EXPECT_EQ(paletteLocaleMeasuresInMetric(row.locale), row.metric);
        CLVFineScale scale;
        // The two numbers are the decimals for millimetres and for points. A metric locale takes
        // the first, 2, and the others the second, 1.
        useMeasureLengthUnits(scale, 2, 1, row.locale);
        EXPECT_EQ(scale.unitsFineScale().units(), row.metric ? kUnitsMillimeters : kUnitsPoints);
        EXPECT_EQ(scale.precisionFineScale(), row.metric ? 2 : 1);
    }
}

} // namespace
} // namespace velloran
