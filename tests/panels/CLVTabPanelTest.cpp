// The tabs palette driven as the user drives it: its table's rows and cells edited in place, the
// add and remove buttons, the leader, arrow and weight controls, on a text area of a small
// drawing and on the default tabs for new text; and the position snapping of dragged markers.
#include "ui/palettes/tabs/CLVTabPanel.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVDashPattern.h"
#include "model/page/PaperCatalogue.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "support/TestFonts.h"
#include "support/widgets/PanelServicesFakes.h"
#include "text/area/CLVTextArea.h"
#include "text/attributes/TextAttributeRuns.h"
#include "ui/palettes/dashes/NamedDashPatterns.h"
#include "ui/palettes/paragraph/TextFormAppSettings.h"
#include "ui/palettes/tabs/CLVTabsTableDataSource.h"
#include "ui/panels/CLVColorWell.h"

#include "GraphicPanelTestDrawing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace velloran;

namespace {

// Starts from the factory tabs and replaces only the stops, so the default length and other
// settings keep their factory values. An empty list gives tabs with no stops.
CLVTabs tabsAt(std::vector<double> positions)
{
    CLVTabs tabs = CLVTabs::makeDefaultDefault();
    std::vector<CLVTabStop> stops;
    for (double position : positions) {
        CLVTabStop stop;
        stop.setPositionTabStop(position);
        stops.push_back(stop);
    }
    tabs.setStopsTab(std::move(stops));
    return tabs;
}

class TabPanelTest : public ::testing::Test, protected test::GraphicPanelTestDrawing {
protected:
    // The unit system, the stored tabs and the tabs in memory are all set before the palette is
    // built, because it shows them as soon as it opens.
    void SetUp() override
    {
        setUsesMetricSystem(false);
        UserDefaults::standard().removeValue(QString::fromLatin1(kUserDefaultTabsKey));
        // Copies the settings into the shared default object instead of replacing it, so the rest
        // of the program keeps working with the same one.
        copyTabsSettings(userDefaultTabs(), CLVTabs::makeDefaultDefault());
        // The palette's beeps are added up in the beeps field, which lets a test check that an
        // entry was corrected audibly.
        palette = std::make_unique<CLVTabPanel>(test::countingBeeps(beeps));
        palette->window()->show();
        palette->setMainWindowDocument(document);
        syncManager().flush();
    }
    // Closes the palette before its shared defaults change, then drops the unit choice made in
    // SetUp so that later tests don't inherit it.
    void TearDown() override
    {
        palette.reset();
        copyTabsSettings(userDefaultTabs(), CLVTabs::makeDefaultDefault());
        setUsesMetricSystem(std::nullopt);
    }
    // A selected text area with stops at the positions.
    std::shared_ptr<CLVTextArea> selectTextWithStops(std::vector<double> positions)
    {
        auto attributes = std::make_shared<TextRunAttributes>();
        attributes->font = test::dejaVuSans(12);
        attributes->paragraphStyle = ParagraphStyle{};
        auto area = std::make_shared<CLVTextArea>();
        const QString text = QStringLiteral("a\tb\tc\td");
        // A single run has to span the whole text, so its length is taken from the text: seven
        // characters, four letters with three tabs between them.
        area->setCLVContents({text, {TextRun{0, Index(text.size()), attributes}}});
        area->setHiddenBounds({{20, 20}, {300, 40}});
        // Placing the text is preparation, not an edit. With registration off it leaves no undo
        // step, so a test can check that the first undo step is its own or that there is none. It
        // must be turned on again before the test's edits.
        undo().disableUndoRegistration();
        document->layers().front()->insertGraphic(area, kNotFound);
        area->setGraphicTabs(tabsAt(std::move(positions)));
        undo().enableUndoRegistration();
        select({area});
        palette->syncPanel();
        return area;
    }
    // Absent tabs and tabs without a stop list both give an empty vector, so a comparison fails
    // cleanly instead of dereferencing nothing.
    [[nodiscard]] static std::vector<double> positionsOf(const std::optional<CLVTabs> &tabs)
    {
        std::vector<double> positions;
        if (tabs && tabs->stopsTab()) {
            for (const CLVTabStop &stop : *tabs->stopsTab())
                positions.push_back(stop.positionTabStop());
        }
        return positions;
    }
    // Edits through the table's model as an in-place editor would on commit. The column comes
    // first here, as in objectValue, while index() takes the row first.
    void editCell(int column, int row, const QString &text)
    {
        CLVTabsTableDataSource *table = palette->tabsTableDataSource();
        userStep([&] { table->setData(table->index(row, column), text, Qt::EditRole); });
    }
    // Replaces the selection, so an empty list leaves no row selected. The flush matters because
    // the buttons and pop-ups are enabled according to the selected rows.
    void selectRows(std::initializer_list<int> rows)
    {
        QItemSelectionModel *selection = palette->tabsTableView()->selectionModel();
        selection->clearSelection();
        for (int row : rows)
            selection->select(palette->tabsTableDataSource()->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        syncManager().flush();
    }
    // A lookup that finds nothing gives -1 and stops here, before it could clear the pop-up. The
    // activated signal is emitted by hand because setCurrentIndex does not send it.
    void choose(QComboBox *popup, int index)
    {
        ASSERT_GE(index, 0);
        ASSERT_TRUE(popup->isEnabled());
        userStep([&] {
            popup->setCurrentIndex(index);
            Q_EMIT popup->activated(index);
        });
    }
    void type(QLineEdit *field, const QString &text)
    {
        // Key events sent to a disabled field would be lost, and the failure would then look like
        // a wrong value; this reports the real cause.
        ASSERT_TRUE(field->isEnabled());
        userStep([&] {
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, text);
            QTest::keyClick(field, Qt::Key_Return);
        });
    }
    // The returned reference points into held, so it lasts until the next call, which overwrites
    // held. Read everything needed from one leader before asking for another. The area must have a
    // first stop with a leader, since neither is checked.
    [[nodiscard]] const CLVTabLeader &firstLeader(CLVTextArea &area)
    {
        held = area.graphicTabs();
        return *(*held->stopsTab())[0].leaderTabStop();
    }

    std::unique_ptr<CLVTabPanel> palette;
    // Keeps the tabs alive behind the reference that firstLeader returns.
    std::optional<CLVTabs> held;
    int beeps = 0;
};

TEST_F(TabPanelTest, TheRowsShowPositionsAndWidthsAndBeyondThemQuestionMarks)
{
    selectTextWithStops({36, 72, 108});
    const CLVTabsTableDataSource *table = palette->tabsTableDataSource();
    ASSERT_EQ(table->rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        // Column 0 is the position and column 1 the distance from the stop before, so stops at 36,
        // 72 and 108 are all 36 wide.
        EXPECT_EQ(table->objectValue(0, row), QString::number(36 * (row + 1))) << row;
        EXPECT_EQ(table->objectValue(1, row), QStringLiteral("36")) << row;
    }
    // Three stops fill rows 0 to 2, so row 3 is the first one past the end.
    EXPECT_EQ(table->objectValue(0, 3), QStringLiteral("???"));
    EXPECT_EQ(table->objectValue(1, 7), QStringLiteral("???"));
}

TEST_F(TabPanelTest, EditedPositionsAndWidthsMoveTheLaterStopsAndTooSmallOnesBeep)
{
    struct Case {
        int column;
        int row;
        const char *entry;
        std::vector<double> positions;
        int beeps;
    };
    // Later stops move by the same amount as the edited one: 72 to 50 is 22 less, so 108 becomes
    // 86. A stop must be at least 5 past the one before, so 38 after 36 becomes 41 with a beep,
    // and a width of 3 becomes 5. The first stop is held at 10 or more, so 7 becomes 10 and the
    // others follow to 46 and 82. Row 5 does not exist, and editing it changes nothing without a
    // beep.
    const Case cases[] = {
        {0, 1, "50", {36, 50, 86}, 0},
        {0, 1, "38", {36, 41, 77}, 1},
        {0, 0, "7", {10, 46, 82}, 1},
        {1, 1, "3", {36, 41, 77}, 1},
        {1, 2, "50", {36, 72, 122}, 0},
        {0, 5, "50", {36, 72, 108}, 0},
    };
    for (const Case &entry : cases) {
        SCOPED_TRACE(::testing::Message() << entry.column << "/" << entry.row << ": " << entry.entry);
        // The count runs on across edits, so it starts again for every case, as does the text
        // area.
        beeps = 0;
        auto area = selectTextWithStops({36, 72, 108});
        editCell(entry.column, entry.row, QString::fromLatin1(entry.entry));
        EXPECT_EQ(positionsOf(area->graphicTabs()), entry.positions);
        EXPECT_EQ(beeps, entry.beeps);
    }
}

TEST_F(TabPanelTest, TheTextAreaRecordsTheUndoAndThePaletteNamesIt)
{
    auto area = selectTextWithStops({36, 72, 108});
    editCell(0, 1, QStringLiteral("50"));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Tab Length"));
    // Undo must bring back the later stop too, which the edit had moved from 108 to 86.
    ASSERT_TRUE(undo().undo());
    EXPECT_EQ(positionsOf(area->graphicTabs()), (std::vector<double>{36, 72, 108}));
}

TEST_F(TabPanelTest, AddingInsertsAfterTheSelectedStopAndRemovingKeepsTheLastOne)
{
    auto area = selectTextWithStops({36, 72});
    selectRows({0});
    userStep([&] { palette->addTabButton()->click(); });
    // The new stop goes in at 72, 36 after the selected one, and pushes the old 72 on to 108.
    // Positions alone would look the same had it been added at the end; the selection checked
    // below, now on row 1, tells the two apart.
    EXPECT_EQ(positionsOf(area->graphicTabs()), (std::vector<double>{36, 72, 108}));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Add Tab"));
    const QModelIndexList selected = palette->tabsTableView()->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.front().row(), 1);

    selectRows({});
    userStep([&] { palette->addTabButton()->click(); });
    // With no row selected the stop is added after the last: 108 plus 36 gives 144.
    EXPECT_EQ(positionsOf(area->graphicTabs()), (std::vector<double>{36, 72, 108, 144}));

    selectRows({1, 2});
    ASSERT_TRUE(palette->removeTabButton()->isEnabled());
    userStep([&] { palette->removeTabButton()->click(); });
    // Removal takes out 72 and 108 but leaves 144 where it is; unlike an edited position, it does
    // not pull later stops along.
    EXPECT_EQ(positionsOf(area->graphicTabs()), (std::vector<double>{36, 144}));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Remove Tab"));

    selectRows({0, 1});
    // With all rows selected nothing is removed, as the text must keep a stop. The method is
    // called directly, so the rule is checked in removeTab itself and not just in the button's
    // state.
    palette->removeTab();
    EXPECT_EQ(positionsOf(area->graphicTabs()), (std::vector<double>{36, 144}));

    area = selectTextWithStops({36});
    selectRows({0});
    EXPECT_FALSE(palette->removeTabButton()->isEnabled());
    palette->removeTab();
    EXPECT_EQ(positionsOf(area->graphicTabs()), (std::vector<double>{36}));
}

TEST_F(TabPanelTest, LeadersComeWithTheFactorySettingsAndKeepTheirTypeUnderANamedPattern)
{
    // The named patterns are shared by the whole program, so they are loaded only if nothing has
    // loaded them yet.
    if (!namedDashPatternsLoaded())
        loadNamedDashPatterns();
    ASSERT_FALSE(namedDashPatterns().empty());
    const QString dashName = namedDashPatterns().front()->nameDash();
    auto area = selectTextWithStops({36, 72});
    selectRows({0});
    QComboBox *leaders = palette->leaderTabStopPopUp();
    QComboBox *arrows = palette->arrowTabStopPopUp();
    EXPECT_FALSE(arrows->isEnabled());
    // Finds an item by its tag, since positions can shift with the number of named patterns in the
    // list. The -1 for a missing tag is caught by choose.
    const auto indexOfTag = [](QComboBox *popup, int tag) {
        for (int i = 0; i < popup->count(); ++i) {
            if (CLVTabPanel::popupItemTag(popup, i) == tag)
                return i;
        }
        return -1;
    };

    // The stop had no leader, so this choice creates one: switched on, coloured like the text and
    // with a weight of one twelfth. The block keeps the reference from being used after the next
    // firstLeader call.
    choose(leaders, indexOfTag(leaders, kTabLeaderDots));
    {
        const CLVTabLeader &leader = firstLeader(*area);
        EXPECT_TRUE(leader.onLeader());
        EXPECT_EQ(leader.typeLeader(), kTabLeaderDots);
        EXPECT_TRUE(leader.colorFromTextLeader());
        EXPECT_DOUBLE_EQ(leader.weightLeader(), 1.0 / 12);
    }
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Tab Leader"));
    // Dots take no arrow heads.
    EXPECT_FALSE(arrows->isEnabled());
    EXPECT_EQ(CLVTabPanel::popupItemTag(arrows, arrows->currentIndex()), kTabArrowNoneTag);
    // The second stop was not selected and must stay without a leader.
    EXPECT_FALSE((*area->graphicTabs()->stopsTab())[1].leaderTabStop());

    // A named pattern is laid over the type: the leader still counts as dots but also carries the
    // pattern. Choosing plain dots again takes the pattern away.
    choose(leaders, leaders->findText(dashName));
    EXPECT_EQ(firstLeader(*area).typeLeader(), kTabLeaderDots);
    ASSERT_TRUE(firstLeader(*area).dashPatternLeader());
    EXPECT_EQ(firstLeader(*area).dashPatternLeader()->nameDash(), dashName);
    choose(leaders, indexOfTag(leaders, kTabLeaderDots));
    EXPECT_FALSE(firstLeader(*area).dashPatternLeader());

    // A solid leader can carry arrow heads, so the arrow pop-up is enabled from here on.
    choose(leaders, indexOfTag(leaders, kTabLeaderSolid));
    ASSERT_TRUE(arrows->isEnabled());
    choose(arrows, indexOfTag(arrows, kTabArrowBothTag));
    ASSERT_TRUE(firstLeader(*area).arrowLeader());
    EXPECT_TRUE(firstLeader(*area).arrowLeader()->arrowAtFrontEnd());
    EXPECT_TRUE(firstLeader(*area).arrowLeader()->arrowAtBackEnd());
    EXPECT_EQ(CLVTabPanel::popupItemTag(arrows, arrows->currentIndex()), kTabArrowBothTag);
    choose(arrows, indexOfTag(arrows, kTabArrowEndTag));
    // Changing from both ends to the end alone must clear the front arrow, not merely leave the
    // back one set.
    EXPECT_FALSE(firstLeader(*area).arrowLeader()->arrowAtFrontEnd());
    EXPECT_TRUE(firstLeader(*area).arrowLeader()->arrowAtBackEnd());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Tab End Arrow"));
    // Arrow shapes share the pop-up with the end choices but are found by name; picking one sets
    // the form of the existing arrow.
    choose(arrows, arrows->findText(CLVTabPanel::leaderArrowNames().at(4)));
    EXPECT_EQ(firstLeader(*area).arrowLeader()->arrowForm(), kArrowFormBar);

    choose(leaders, palette->noneLeaderMenuIndex());
    // Choosing none switches the leader off but keeps the object, which is why firstLeader can
    // still be called here.
    EXPECT_FALSE(firstLeader(*area).onLeader());

    QComboBox *types = palette->typeTabStopPopUp();
    choose(types, types->findText(CLVTabStop::typeTabStopName(kTabStopDecimal, true)));
    EXPECT_EQ((*area->graphicTabs()->stopsTab())[0].typeTabStop(), kTabStopDecimal);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Tab Align"));
}

// The settings window's defaults group: stored only with its stored scope; the default tabs for
// new text are always the factory ones with the group's over them.
TEST_F(TabPanelTest, TheDefaultsGroupStoresOnlyWithTheStoredScope)
{
    const QString key = QString::fromLatin1(kUserDefaultTabsKey);
    // The stop at 50 and the length of 90 both differ from the factory values, so it shows whether
    // the group was applied.
    CLVTabs wide = tabsAt({50});
    wide.setDefaultLengthTab(90);
    const PlistDictionary group = wide.propertyListRepresentation().toDictionary();
    // Scope 0 changes the default in memory and leaves the stored defaults empty.
    palette->useDefaults(group, 0);
    EXPECT_DOUBLE_EQ(userDefaultTabs().defaultLengthTab(), 90);
    EXPECT_TRUE(UserDefaults::standard().value(key).isNone());
    palette->useDefaults(group, kPanelDefaultsStoredScope);
    EXPECT_TRUE(UserDefaults::standard().value(key).isDictionary());
    // No group together with the stored scope removes the stored entry and returns to the factory
    // tabs, whose only stop is at 36.
    palette->useDefaults(std::nullopt, kPanelDefaultsStoredScope);
    EXPECT_TRUE(UserDefaults::standard().value(key).isNone());
    EXPECT_DOUBLE_EQ(userDefaultTabs().defaultLengthTab(), kDefaultTabLength);
    EXPECT_EQ(positionsOf(userDefaultTabs()), (std::vector<double>{36}));
}

TEST_F(TabPanelTest, AWeightBelowTwoPercentBecomesAFifthAndShiftIsAPercentage)
{
    auto area = selectTextWithStops({36});
    selectRows({0});
    QComboBox *leaders = palette->leaderTabStopPopUp();
    // A leader has to exist before its weight can be typed, so the solid one is chosen for the
    // selected stop first.
    for (int i = 0; i < leaders->count(); ++i) {
        if (CLVTabPanel::popupItemTag(leaders, i) == kTabLeaderSolid)
            choose(leaders, i);
    }
    struct Case {
        const char *entry;
        double weight;
    };
    // Entries are percentages: 3 is stored as 0.03 and 50 as 0.5. An entry of 1 is below two
    // percent and becomes 0.2, not 0.01.
    for (const Case &entry : {Case{"1", 0.2}, Case{"3", 0.03}, Case{"50", 0.5}}) {
        SCOPED_TRACE(entry.entry);
        type(palette->weightLeaderTabTextField(), QString::fromLatin1(entry.entry));
        EXPECT_DOUBLE_EQ(firstLeader(*area).weightLeader(), entry.weight);
    }
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Tab Weight"));
    // The shift is a percentage as well, but it keeps its sign: -10 gives -0.1.
    type(palette->shiftLeaderTabTextField(), QStringLiteral("-10"));
    EXPECT_DOUBLE_EQ(firstLeader(*area).shiftLeader(), -0.1);
}

TEST_F(TabPanelTest, WithNoTextSelectedOnlyTheDefaultForNewTextChanges)
{
    select({});
    palette->syncPanel();
    // A length loses its minus sign, so -40 sets 40.
    type(palette->defaultLengthTabTextField(), QStringLiteral("-40"));
    EXPECT_DOUBLE_EQ(userDefaultTabs().defaultLengthTab(), 40);
    selectRows({0});
    userStep([&] { palette->addTabButton()->click(); });
    // The factory stop at 36 is followed by one at 76, which is 36 plus the default length of 40
    // just typed.
    EXPECT_EQ(positionsOf(userDefaultTabs()), (std::vector<double>{36, 76}));
    EXPECT_TRUE(UserDefaults::standard().value(QString::fromLatin1(kUserDefaultTabsKey)).isNone());
    // The defaults are not part of the drawing, so these changes leave no undo step in the
    // document.
    EXPECT_FALSE(undo().canUndo());

    palette->useCurrentForNewItemsButtonAction(kPanelCommandKeyMask);
    EXPECT_TRUE(UserDefaults::standard().value(QString::fromLatin1(kUserDefaultTabsKey)).isDictionary());
    // TearDown does not remove the stored tabs, so the test takes away what it stored.
    UserDefaults::standard().removeValue(QString::fromLatin1(kUserDefaultTabsKey));
}

// The colour actions post the colour-space change for the drawing's pop-ups; a well's action while
// the palette synchronises changes nothing (the alternate well's still posts).
TEST_F(TabPanelTest, LeaderColoursPostTheColourSpaceChangeAndWellsSkipWhileSyncing)
{
    int posted = 0;
    // Listens for this document's notification alone and registers under the fixture's address,
    // which is the handle used to remove it at the end.
    NotificationCenter::defaultCenter().addObserver([&posted](const Notification &) { ++posted; },
                                                    QStringLiteral("ColorSpaceChange"), document.get(), this);
    auto area = selectTextWithStops({36});
    selectRows({0});
    QComboBox *leaders = palette->leaderTabStopPopUp();
    for (int i = 0; i < leaders->count(); ++i) {
        if (CLVTabPanel::popupItemTag(leaders, i) == kTabLeaderSolid)
            choose(leaders, i);
    }
    ASSERT_TRUE(firstLeader(*area).colorFromTextLeader());
    // Clicking off the text colour gives the leader a colour of its own, which enables the colour
    // well and posts the first notification.
    userStep([&] { palette->colorFromTextCheckbox()->click(); });
    EXPECT_FALSE(firstLeader(*area).colorFromTextLeader());
    EXPECT_EQ(posted, 1);
    ASSERT_TRUE(palette->colorLeaderColorWell()->isEnabled());

    // The new colour is put in the well and the well's action is then called directly, as a
    // finished pick would do.
    palette->colorLeaderColorWell()->setColor(Color::srgb(1, 0, 0));
    userStep([&] { palette->colorLeaderTabAction(); });
    ASSERT_TRUE(firstLeader(*area).colorLeader());
    EXPECT_EQ(*firstLeader(*area).colorLeader(), Color::srgb(1, 0, 0));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Leader Color"));
    EXPECT_EQ(posted, 2);

    // While synchronising, the leader colour's action does nothing, so the leader stays red and
    // nothing is posted for it. The alternate colour's action still posts, which brings the count
    // from 2 to 3.
    palette->setHoldoffSync(true);
    palette->colorLeaderColorWell()->setColor(Color::srgb(0, 0, 1));
    palette->colorLeaderTabAction();
    palette->alternateColorTabAction();
    palette->setHoldoffSync(false);
    EXPECT_EQ(*firstLeader(*area).colorLeader(), Color::srgb(1, 0, 0));
    EXPECT_EQ(posted, 3);
    // The observer refers to the local counter, so it has to be gone before the test returns.
    NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(this));
}

// The markers are a way of editing, not part of the drawing: no undo step, but the choice is
// kept for the next run.
TEST_F(TabPanelTest, ShowTabsSetsTheMarkersOfTheSelectedTextAndRecordsTheChoice)
{
    auto area = selectTextWithStops({36});
    ASSERT_FALSE(area->tabsOnScreen());
    userStep([&] { palette->tabsOnScreenCheckbox()->click(); });
    EXPECT_TRUE(area->tabsOnScreen());
    EXPECT_TRUE(palette->tabsOnScreenCheckbox()->isChecked());
    EXPECT_FALSE(undo().canUndo());
    // The choice is also written to the application's state as the text YES, apart from the flag
    // on the text area.
    EXPECT_EQ(textFormAppSettingsOf(nullptr).appStateString(QString::fromLatin1(kAppTabsOnScreenStateKey)), QStringLiteral("YES"));

    select({});
    palette->syncPanel();
    // With no text selected the box shows and changes the application's flag. Its value is read
    // first because the click inverts it and the last line has to put it back for other tests.
    const bool appFlag = textFormAppSettingsOf(nullptr).tabsOnScreen();
    EXPECT_EQ(palette->tabsOnScreenCheckbox()->isChecked(), appFlag);
    userStep([&] { palette->tabsOnScreenCheckbox()->click(); });
    EXPECT_EQ(textFormAppSettingsOf(nullptr).tabsOnScreen(), !appFlag);
    textFormAppSettingsOf(nullptr).setTabsOnScreen(appFlag);
}

TEST_F(TabPanelTest, SnappedPositionsFollowTheUnitsHalvesUp)
{
    struct Case {
        CLVUnits units;
        double position;
        double snapped;
    };
    // Positions are in points and go to the nearest step, a half going up. The step is 18 for
    // inches, so 40 is 2.2 steps and gives 36, while 45 is exactly 2.5 and gives 54. For
    // millimetres it is 5 mm, about 14.17 points; for points it is 10; for centimetres it is a
    // single point.
    const Case cases[] = {
        {CLVUnits::inches(), 40, 36},   {CLVUnits::inches(), 45, 54},
        {CLVUnits::mm(), 20, 14.173228346456693},
        {CLVUnits::points(), 24.9, 20}, {CLVUnits::points(), 25, 30},
        {CLVUnits::cm(), 7.4, 7},      {CLVUnits::cm(), 7.5, 8},
    };
    for (const Case &entry : cases) {
        SCOPED_TRACE(::testing::Message() << entry.units.units() << ": " << entry.position);
        // Snapping follows the units of the palette's fine scale, so they are set anew before
        // every position.
        palette->fineScale().setUnitsFineScale(entry.units);
        EXPECT_DOUBLE_EQ(palette->snapTabPosition(entry.position), entry.snapped);
    }
}

} // namespace
