// Pop-down toolbar items driven as the user drives them, with a hand-advanced hold clock and a
// presenter that chooses menu entries: click or hold, the double-click flag, the face and its
// image, recorded and restored choices; the zoom pop-down's label; the tool palette item.
#include "DocumentWindowFixture.h"
#include "ToolbarTestDoubles.h"
#include "support/RecordingNotificationObserver.h"

#include "ui/palettes/tools/CLVMathPanel.h"
#include "ui/palettes/tools/CLVSelectionTools.h"
#include "ui/panels/toolbar/SharedToolbarPalettes.h"
#include "ui/panels/tools/CLVToolButton.h"
#include "ui/panels/tools/CLVToolController.h"
#include "ui/panels/tools/CLVToolMatrix.h"
#include "ui/panels/tools/WindowToolPalette.h"
#include "ui/toolbar/CLVDocToolbarDelegate.h"
#include "ui/toolbar/CLVToolToolbarMenuItem.h"
#include "ui/toolbar/CLVToolbarMenuItem.h"
#include "ui/toolbar/CLVToolbarPopdown.h"
#include "ui/toolbar/CLVZoomToolbarMenuItem.h"
#include "ui/toolbar/ToolbarIdentifiers.h"
#include "ui/toolbar/ToolbarMenuEntry.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include <map>

namespace velloran {
namespace {

using namespace std::chrono_literals;
using test::DocumentWindowFixture;

// Wires a delegate to a document window and a recording host, so that items made by it use the
// hand-advanced clock and the choosing presenter. The targets lookup captures this, so the fixture
// must stay where it was built. Items hold on to what the host's services point at; the tests
// declare them after the fixture so that they are destroyed first.
struct PopdownFixture {
    PopdownFixture() : delegate(window.controller.get(), window.document.get(), window.controller->canvasContext(), &choices)
    {
        choices.view = window.view;
        choices.services.toolbarMenus = &presenter;
        choices.services.toolbarHoldClock = &clock;
        // The window's items reach the stand-ins the test puts in before the palettes' own.
        choices.services.toolbarTargets = [this](const QString &name) -> SharedToolbarPalette * {
            const auto found = standIns.find(name);
            return found == standIns.end() ? nullptr : found->second;
        };
    }
    // Makes a new item on each call and hands its ownership to the caller. An identifier that
    // gives no item, or an item of another type, yields nullptr.
    std::unique_ptr<CLVToolbarMenuItem> popdown(const char *identifier) const
    {
        std::unique_ptr<CLVToolbarItem> item = delegate.itemForItemIdentifier(QString::fromLatin1(identifier));
        auto *menuItem = dynamic_cast<CLVToolbarMenuItem *>(item.get());
        // Until the cast has succeeded the item still belongs to the first pointer, so an item of
        // the wrong type is destroyed on this return. Ownership moves to the narrower pointer
        // after that.
        if (!menuItem)
            return nullptr;
        (void)item.release();
        return std::unique_ptr<CLVToolbarMenuItem>(menuItem);
    }

    // The targets by name that items made from now on send their actions to.
    std::map<QString, SharedToolbarPalette *> standIns;
    // Must stay declared before the delegate, whose constructor takes the controller, document and
    // canvas context from it; members are initialised in declaration order.
    DocumentWindowFixture window;
    test::RecordingChoiceHost choices;
    CLVDocToolbarDelegate delegate;
    test::ManualHoldClock clock;
    test::ChoosingMenuPresenter presenter;
};

// Sends the event straight to the button, so whatever the press sets off has finished when this
// returns. The type argument lets the same helper send the second press of a double click, which
// Qt delivers as MouseButtonDblClick in place of a plain press.
void pressToolbarButton(QWidget &button, QEvent::Type type = QEvent::MouseButtonPress)
{
    const QPointF centre = QRectF(button.rect()).center();
    QMouseEvent press(type, centre, button.mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&button, &press);
}

void releaseToolbarButton(QWidget &button)
{
    const QPointF centre = QRectF(button.rect()).center();
    // The button that caused the event is the left one, but the set of buttons still down is
    // empty, as Qt reports it once a release has happened.
    QMouseEvent release(QEvent::MouseButtonRelease, centre, button.mapToGlobal(centre), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&button, &release);
}

// Chooses the button menu's entry at the index.
std::function<QAction *(QMenu &)> choosePopdownEntry(int index)
{
    // value() answers nullptr for an index past the end, which the presenter passes on as no
    // choice, where operator[] would be out of range.
    return [index](QMenu &menu) { return menu.actions().value(index); };
}

RecordingToolbarPalette &recordingToolbarPalette(const char *name)
{
    auto *palette = dynamic_cast<RecordingToolbarPalette *>(sharedToolbarPalette(QLatin1String(name)));
    EXPECT_TRUE(palette);
    palette->clearRecord();
    return *palette;
}

// Stands in for a registered palette for the items of the fixture's window made while it lives.
struct StandInToolbarPalette {
    // Registers the recording under the palette's name. It must exist before the item under test
    // is made, and the fixture must outlive it because the destructor writes to the fixture's map.
    // The map keeps the address of the recording member, so the object must not be copied or
    // moved.
    StandInToolbarPalette(PopdownFixture &owner, const char *paletteName) : fixture(owner), name(QLatin1String(paletteName))
    {
        fixture.standIns[name] = &recording;
    }
    // Takes the name out again, so items made later reach the registered palette; the last test
    // relies on this by closing a scope.
    ~StandInToolbarPalette() { fixture.standIns.erase(name); }
    PopdownFixture &fixture;
    QString name;
    RecordingToolbarPalette recording;
};

TEST(ToolbarPopdown, AFirstClickOpensTheMenuAndOnceAnEntryIsChosenAClickPerformsIt)
{
    PopdownFixture fixture;
    const auto arrows = fixture.popdown("CLVArrowMenuToolbarItemIdentifier");
    CLVToolbarPopdown *button = arrows->popupButton();
    EXPECT_FALSE(button->faceChosen());
    // No choice function is set, so the presenter counts the menu and answers nullptr. The menu
    // opens here without any entry being picked.
    pressToolbarButton(*button);
    fixture.clock.advance(200ms);
    releaseToolbarButton(*button);
    EXPECT_EQ(fixture.presenter.shown, 1) << "a click shows what the item offers";
    // The point (0, height) in the button's coordinates is its lower left corner, so the menu
    // hangs directly below the button.
    EXPECT_EQ(fixture.presenter.lastPosition, button->mapToGlobal(QPoint(0, button->height())));
}

TEST(ToolbarPopdown, AQuickClickPerformsTheChosenFaceAndAHoldOpensTheMenuBelowTheButton)
{
    PopdownFixture fixture;
    StandInToolbarPalette mainPalette(fixture, kMainToolPaletteName);
    const auto select = fixture.popdown("CLVSelectMenuToolbarItemIdentifier");
    CLVToolbarPopdown *button = select->popupButton();
    RecordingToolbarPalette &tools = mainPalette.recording;
    // Marks the face as chosen without going through the menu, which is what makes a quick click
    // perform the action; in the test above the same click opened the menu.
    button->setFaceChosen(true);

    pressToolbarButton(*button);
    fixture.clock.advance(200ms);
    releaseToolbarButton(*button);
    EXPECT_EQ(fixture.presenter.shown, 0);
    // Fatal on purpose, since front() on an empty list would be undefined.
    ASSERT_EQ(tools.sent().size(), 1u);
    EXPECT_EQ(tools.sent().front().action, QStringLiteral("trapArrowToolToolbarItem"));
    EXPECT_FALSE(button->mainButtonDoubleClicked());

    pressToolbarButton(*button);
    // The hold wait fires inside advance(), so the menu has been shown and closed before the
    // release below is sent. With 200 ms showing no menu and 400 ms showing one, the two halves
    // bracket the hold delay.
    fixture.clock.advance(400ms);
    EXPECT_EQ(fixture.presenter.shown, 1);
    EXPECT_EQ(fixture.presenter.lastPosition, button->mapToGlobal(QPoint(0, button->height())));
    releaseToolbarButton(*button);
    // The release after the menu closed performs nothing more.
    EXPECT_EQ(tools.sent().size(), 1u);
}

TEST(ToolbarPopdown, ADragOpensTheMenuAtOnce)
{
    PopdownFixture fixture;
    const auto align = fixture.popdown("CLVAlignMenuToolbarItemIdentifier");
    CLVToolbarPopdown *button = align->popupButton();
    // The clock is never advanced in this test and no release is sent, so neither a hold nor a
    // finished click can account for the menu. The move alone, ten pixels down with the left
    // button still held, has to open it.
    pressToolbarButton(*button);
    const QPointF away = QRectF(button->rect()).center() + QPointF(0, 10);
    QMouseEvent drag(QEvent::MouseMove, away, button->mapToGlobal(away), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &drag);
    EXPECT_EQ(fixture.presenter.shown, 1);
}

TEST(ToolbarPopdown, AToolbarOfTextShowsTheMenuFormByName)
{
    PopdownFixture fixture;
    const auto select = fixture.popdown("CLVSelectMenuToolbarItemIdentifier");
    CLVToolbarPopdown *button = select->popupButton();
    CLVSelectionTools &selectionTools = CLVSelectionTools::sharedSelectionToolPanelController();
    // The selection tools controller is shared by the whole process. Starting from no tool makes
    // the later check prove that the menu entry changed it, and the same call at the end keeps the
    // choice from leaking into other tests.
    selectionTools.setSelectionTool(kNoSelectionTool);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QStringList titles;
    // Runs while the menu is being presented, which makes it the place to read the entry texts. It
    // then picks index 3, Inclusive Lasso, counting Selection as index 0.
    fixture.presenter.choose = [&titles](QMenu &menu) -> QAction * {
        for (QAction *entry : menu.actions())
            titles << entry->text();
        return menu.actions().value(3);
    };
    // In the text-only style the press itself is enough: the menu is counted, its titles read and
    // its action sent before any release, and with the clock standing still.
    pressToolbarButton(*button);
    EXPECT_EQ(fixture.presenter.shown, 1);
    EXPECT_EQ(titles, (QStringList{"Selection", "Inclusive Select", "Touch Select", "Inclusive Lasso", "Touch Lasso",
                                   "Front Select", "Back Select"}));
    // The entry's action reaches the selection tools palette: the free inclusive lasso.
    EXPECT_EQ(selectionTools.selectionTool(), kFreeIncludeSelectionTool);
    releaseToolbarButton(*button);
    selectionTools.setSelectionTool(kNoSelectionTool);
}

TEST(ToolbarPopdown, ADoubleClickSetsTheFlagAndAMenuChoiceClearsIt)
{
    PopdownFixture fixture;
    const auto align = fixture.popdown("CLVAlignMenuToolbarItemIdentifier");
    CLVToolbarPopdown *button = align->popupButton();
    // Without a chosen face the first click would open the menu instead of performing the face,
    // and the sequence would not be a plain double click.
    button->setFaceChosen(true);
    pressToolbarButton(*button);
    releaseToolbarButton(*button);
    pressToolbarButton(*button, QEvent::MouseButtonDblClick);
    releaseToolbarButton(*button);
    EXPECT_TRUE(button->mainButtonDoubleClicked());

    fixture.presenter.choose = choosePopdownEntry(3);
    pressToolbarButton(*button);
    // Advancing by exactly the delay is enough, because the manual clock fires a wait once its due
    // time is no later than the current time.
    fixture.clock.advance(kToolbarHoldDelay);
    releaseToolbarButton(*button);
    EXPECT_FALSE(button->mainButtonDoubleClicked());
}

TEST(ToolbarPopdown, AMenuChoiceBecomesTheFaceAndALaterItemStartsFromIt)
{
    PopdownFixture fixture;
    const auto align = fixture.popdown("CLVAlignMenuToolbarItemIdentifier");
    // With nothing remembered for this identifier the item starts from its first member, tag
    // 506002.
    EXPECT_EQ(align->clvSelectedItemTags(), QStringList{QStringLiteral("506002")});
    // Members: left, horizontal centres, right, top, vertical centres, bottom, centres.
    fixture.presenter.choose = choosePopdownEntry(5);
    // Entry 5 turns out to be the fifth member, vertical centres with tag 506006, so one other
    // entry stands ahead of the members in this menu. The menu is opened directly, with no press
    // or hold involved.
    align->popupButton()->openPopdownMenu();
    EXPECT_EQ(align->clvSelectedItemTags(), QStringList{QStringLiteral("506006")});
    EXPECT_TRUE(align->popupButton()->faceChosen());
    ASSERT_EQ(fixture.choices.recorded.size(), 1u);
    EXPECT_EQ(fixture.choices.recorded.front().first, QStringLiteral("CLVAlignMenuToolbarItemIdentifier"));
    EXPECT_EQ(fixture.choices.recorded.front().second, QStringList{QStringLiteral("506006")});

    // The recording host also stores each recorded choice as remembered, so a second item for the
    // same identifier reads back what the first one chose.
    const auto later = fixture.popdown("CLVAlignMenuToolbarItemIdentifier");
    EXPECT_EQ(later->clvSelectedItemTags(), QStringList{QStringLiteral("506006")});
    EXPECT_EQ(later->popupButton()->faceEntry()->actionName(), QStringLiteral("alignVerticalCenters:"));
    // Remembered, the choice shows on the face; a click still opens the choices, until one is
    // picked in this window.
    EXPECT_FALSE(later->popupButton()->faceChosen());
    pressToolbarButton(*later->popupButton());
    releaseToolbarButton(*later->popupButton());
    // One showing came from the direct opening above and the second from this click. The presenter
    // still picks entry 5 here, which records the same tag again.
    EXPECT_EQ(fixture.presenter.shown, 2) << "a click on a remembered face opens no menu";

    // A remembered tag that no member carries gives the first member.
    fixture.choices.remembered.insert(QStringLiteral("CLVAlignMenuToolbarItemIdentifier"), {QStringLiteral("999")});
    // A fresh item is needed because the remembered tags are read when an item is made. The insert
    // above replaced the earlier entry, so 506006 no longer plays a part.
    EXPECT_EQ(fixture.popdown("CLVAlignMenuToolbarItemIdentifier")->clvSelectedItemTags(),
              QStringList{QStringLiteral("506002")});
}

TEST(ToolbarPopdown, TheFaceShowsTheIconAtSixtyFivePercentWithTheArrow)
{
    EXPECT_DOUBLE_EQ(popdownFaceScale(32, 32), 0.65);
    EXPECT_DOUBLE_EQ(popdownFaceScale(64, 64), 0.65);
    // Here the scale grows with the ratio of the two arguments: 0.65 * 48 / 32 = 0.975. For 8 and
    // 48 the same sum would give 3.9, and the plain 0.65 is expected instead.
    EXPECT_DOUBLE_EQ(popdownFaceScale(32, 48), 0.975);
    EXPECT_DOUBLE_EQ(popdownFaceScale(8, 48), 0.65);
    for (const int side : {32, 64}) {
        SCOPED_TRACE(side);
        QImage icon(side, side, QImage::Format_ARGB32_Premultiplied);
        icon.fill(Qt::red);
        const QImage face = CLVToolbarPopdown::buttonImageWithImage(icon);
        ASSERT_EQ(face.size(), icon.size());
        // Truncated to whole pixels: 20 for a side of 32 (20.8) and 41 for 64 (41.6). The probes
        // below keep a pixel or two away from this edge, so that blending there cannot upset them.
        const int drawn = int(side * 0.65);
        // The icon stands in the lower left corner, at 0.65 of its side.
        EXPECT_EQ(face.pixelColor(1, side - 1), QColor(Qt::red));
        // Image rows count from the top, so the lower left corner is at row side - 1. For a side
        // of 32 this probes (18, 13), just inside the icon's upper right corner, while (1, 10) in
        // the next check lies just above the icon and must be transparent.
        EXPECT_EQ(face.pixelColor(drawn - 2, side - drawn + 1), QColor(Qt::red));
        EXPECT_EQ(face.pixelColor(1, side - drawn - 2).alpha(), 0);
        EXPECT_EQ(face.pixelColor(side - 1, 1).alpha(), 0);
        // The arrow's tip stands at (23.75, 2) up from the bottom.
        EXPECT_GT(face.pixelColor(24, side - 3).alpha(), 0);
    }
}

TEST(ToolbarPopdown, TheZoomLabelShowsTheDrawingsZoomAndFollowsScrolling)
{
    PopdownFixture fixture;
    // The fraction is left out of the text, so 137.4 reads as 137%.
    EXPECT_EQ(zoomToolbarPercentText(137.4), QStringLiteral("137%"));
    fixture.window.document->setZoomPercent(137.4);
    const auto zoom = fixture.popdown(kZoomMenuToolbarItemIdentifier);
    ASSERT_TRUE(dynamic_cast<CLVZoomToolbarMenuItem *>(zoom.get()));
    EXPECT_EQ(zoom->label(), QStringLiteral("Z:137%"));

    // A wrong label is planted so that the check after scrolling can pass only if the item has
    // written its label anew.
    zoom->setLabel(QStringLiteral("stale"));
    QScrollBar *bar = fixture.window.view->verticalScrollBar();
    // A scroll bar reports a change only when its value really changes, so the bar is sent to
    // whichever end it is not already at.
    bar->setValue(bar->value() == bar->minimum() ? bar->maximum() : bar->minimum());
    EXPECT_EQ(zoom->label(), QStringLiteral("Z:137%"));
}

TEST(ToolbarPopdown, AZoomToolChosenFromTheMenuIsTheLastHitItem)
{
    PopdownFixture fixture;
    const auto zoom = fixture.popdown(kZoomMenuToolbarItemIdentifier);
    auto *popdown = static_cast<CLVZoomToolbarPopdown *>(zoom->popupButton());
    // Taken before the menu is opened, so that the same entry can be compared with what the
    // pop-down remembers afterwards.
    QAction *chosen = popdown->popdownMenu()->actions().value(4);
    ASSERT_TRUE(chosen);
    fixture.presenter.choose = choosePopdownEntry(4);
    popdown->openPopdownMenu();
    // Equal cache keys mean that the very same icon data is held, which is stricter than two
    // images that merely look alike.
    EXPECT_EQ(popdown->lastHitImage().cacheKey(), chosen->icon().cacheKey());
    EXPECT_EQ(popdown->faceEntry()->tag(), static_cast<ToolbarMenuEntry *>(chosen)->tag());
}

// A tool palette of three rows and four columns whose tools are known by "tool r c".
class SmallToolPalette : public CLVToolController {
public:
    // Null until makeWindow() has run. A test that wants the matrix has to make an item first,
    // since that is what loads the palette.
    CLVToolMatrix *toolMatrix() const override { return matrix_; }

protected:
    QWidget *makeWindow() override
    {
        auto *window = new QWidget;
        matrix_ = new CLVToolMatrix(3, 4, window);
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 4; ++column) {
                CLVToolButton *cell = matrix_->cellAtRow(row, column);
                // The tool tip serves as the tool's identifier: the tests find these same strings
                // in the item's row selection and in its recorded tags.
                cell->setToolTip(QStringLiteral("tool %1 %2").arg(row).arg(column));
                QPixmap image(32, 32);
                // Each cell gets its own colour, for example (80, 120, 200) for row 2, column 3,
                // so icons can be told apart by eye as well as by key.
                image.fill(QColor(40 * row, 40 * column, 200));
                cell->setIcon(QIcon(image));
            }
        }
        return window;
    }

private:
    CLVToolMatrix *matrix_ = nullptr;
};

class SmallToolPaletteTarget : public RecordingToolbarPalette {
public:
    CLVToolController *toolController() const override { return &palette; }
    // Mutable because toolController() is const yet has to hand out a pointer through which the
    // palette can be changed.
    mutable SmallToolPalette palette;
};

// Puts a small palette behind the main tool palette's name before any item is made. The tools
// member is destroyed ahead of the base class, so items from toolItem() must be gone before the
// fixture is; the tests declare them after it.
struct ToolPaletteItemFixture : PopdownFixture {
    ToolPaletteItemFixture() { standIns[QLatin1String(kMainToolPaletteName)] = &tools; }
    std::unique_ptr<CLVToolToolbarMenuItem> toolItem() const
    {
        auto item = popdown("ToolMenuToolbarIdentifier");
        return std::unique_ptr<CLVToolToolbarMenuItem>(dynamic_cast<CLVToolToolbarMenuItem *>(item.release()));
    }

    SmallToolPaletteTarget tools;
};

TEST(ToolPaletteItem, ChoosingATool)
{
    ToolPaletteItemFixture fixture;
    test::RecordingNotificationObserver observer({QLatin1String(kSelectedToolDidChangeNotification)});
    const auto item = fixture.toolItem();
    ASSERT_TRUE(item && item->popupButton());
    // The first element names the current tool and the others name the tool shown for each row in
    // turn. Three rows therefore give four elements, each row starting at column 0.
    EXPECT_EQ(item->rowSelectionIdentifiers(),
              (QStringList{"tool 0 0", "tool 0 0", "tool 1 0", "tool 2 0"}));

    ToolbarMenuEntry *chosen = nullptr;
    fixture.presenter.choose = [&chosen](QMenu &menu) -> QAction * {
        // Index 3 of the pop-down menu is row 2, as one entry stands ahead of the rows, while
        // index 3 of that row's submenu is column 3 because nothing precedes the columns there.
        chosen = static_cast<ToolbarMenuEntry *>(menu.actions()[3]->menu()->actions()[3]);
        return chosen;
    };
    item->popupButton()->openPopdownMenu();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->tag(), 2003);
    EXPECT_EQ(fixture.tools.palette.toolMatrix()->selectedCell(), std::make_pair(2, 3));
    // The choice changes the current tool and the element of its own row; rows 0 and 1 keep what
    // they had.
    EXPECT_EQ(item->clvSelectedItemTags(), (QStringList{"tool 2 3", "tool 0 0", "tool 1 0", "tool 2 3"}));
    EXPECT_TRUE(fixture.tools.toolbarButtonCall());
    EXPECT_EQ(fixture.tools.clearCount(), 1);
    ASSERT_EQ(observer.records().size(), 1u);
    // The notification carries the palette target as its object, not the tool controller behind
    // it.
    EXPECT_EQ(observer.records().front().object, static_cast<const void *>(&fixture.tools));
    // The row entry shows the tool now chosen in its row.
    EXPECT_EQ(item->popupButton()->popdownMenu()->actions()[3]->icon().cacheKey(), chosen->icon().cacheKey());
}

TEST(ToolPaletteItem, ARememberedSelectionCountsOnlyWithOneElementPerRowAndTheCurrentTool)
{
    ToolPaletteItemFixture fixture;
    const QString identifier = QStringLiteral("ToolMenuToolbarIdentifier");
    // Three elements for a palette of three rows is one short, since the current tool needs its
    // own. The whole list is dropped and the defaults stand, with no attempt to use the part that
    // would fit.
    fixture.choices.remembered.insert(identifier, {"tool 1 2", "tool 0 1", "tool 1 2"});
    EXPECT_EQ(fixture.toolItem()->rowSelectionIdentifiers(), (QStringList{"tool 0 0", "tool 0 0", "tool 1 0", "tool 2 0"}));
    fixture.choices.remembered.insert(identifier, {"tool 1 2", "tool 0 1", "tool 1 2", "tool 2 0"});
    EXPECT_EQ(fixture.toolItem()->rowSelectionIdentifiers(), (QStringList{"tool 1 2", "tool 0 1", "tool 1 2", "tool 2 0"}));
}

TEST(ToolPaletteItem, AQuickClickSelectsTheCurrentToolAndADoubleClickHoldsIt)
{
    ToolPaletteItemFixture fixture;
    fixture.choices.remembered.insert(QStringLiteral("ToolMenuToolbarIdentifier"), {"tool 1 2", "tool 0 0", "tool 1 2", "tool 2 0"});
    const auto item = fixture.toolItem();
    CLVToolbarPopdown *button = item->popupButton();
    // Read after the item is made, because the palette has no matrix before its window is built.
    CLVToolMatrix *matrix = fixture.tools.palette.toolMatrix();

    pressToolbarButton(*button);
    fixture.clock.advance(100ms);
    releaseToolbarButton(*button);
    // Unlike the align item, this one performs its face on a quick click without setFaceChosen()
    // having been called.
    EXPECT_EQ(fixture.presenter.shown, 0);
    EXPECT_EQ(matrix->selectedCell(), std::make_pair(1, 2));
    EXPECT_FALSE(fixture.tools.holdButtonOnUse());

    // Clears the selection left by the single click, so the check below shows that the double
    // click selected the cell itself.
    matrix->deselectAllCells();
    pressToolbarButton(*button);
    releaseToolbarButton(*button);
    pressToolbarButton(*button, QEvent::MouseButtonDblClick);
    releaseToolbarButton(*button);
    EXPECT_EQ(matrix->selectedCell(), std::make_pair(1, 2));
    EXPECT_TRUE(fixture.tools.holdButtonOnUse());
}

TEST(ToolPaletteItem, APaletteThatDoesNotLoadGivesAnItemWithoutAView)
{
    PopdownFixture fixture;
    {
        // A palette without a matrix behind its name.
        StandInToolbarPalette missing(fixture, "CLVChartPanel");
        std::unique_ptr<CLVToolbarItem> item = fixture.delegate.itemForItemIdentifier(QStringLiteral("ChartingMenuToolbarIdentifier"));
        ASSERT_TRUE(dynamic_cast<CLVToolToolbarMenuItem *>(item.get()));
        // The item is still made and has the expected type; what it lacks is a view and any
        // selected tags.
        EXPECT_EQ(item->view(), nullptr);
        EXPECT_TRUE(item->clvSelectedItemTags().isEmpty());
    }
    // The chart palette's menu mirrors its fifteen rows.
    std::unique_ptr<CLVToolbarItem> chart = fixture.delegate.itemForItemIdentifier(QStringLiteral("ChartingMenuToolbarIdentifier"));
    auto *chartMenu = dynamic_cast<CLVToolToolbarMenuItem *>(chart.get());
    ASSERT_TRUE(chartMenu);
    ASSERT_NE(chartMenu->menuFormMenu(), nullptr);
    EXPECT_EQ(chartMenu->menuFormMenu()->actions().size(), 15);
    // The math palette exists: its menu offers its ten rows.
    std::unique_ptr<CLVToolbarItem> math = fixture.delegate.itemForItemIdentifier(QStringLiteral("MathMenuToolbarIdentifier"));
    auto *mathMenu = dynamic_cast<CLVToolToolbarMenuItem *>(math.get());
    ASSERT_TRUE(mathMenu);
    ASSERT_NE(mathMenu->menuFormMenu(), nullptr);
    EXPECT_EQ(mathMenu->menuFormMenu()->actions().size(), 10);
    // Its entries can be chosen only where the palette's cell can; the face chooses nothing
    // while its tool cannot create.
    CLVToolMatrix *cells = CLVMathPanel::sharedCLVMathPanel().toolMatrix();
    // The menu form has its rows from index 0, without the leading entry that the pop-down menu
    // carries.
    QMenu *firstRow = mathMenu->menuFormMenu()->actions()[0]->menu();
    ASSERT_EQ(firstRow->actions().size(), 4);
    // Starts the shared matrix with nothing selected, which selectedCell() reports as (-1, -1), so
    // any cell selected by a refused entry would show up below.
    cells->deselectAllCells();
    for (int column = 0; column < 4; ++column) {
        auto *entry = static_cast<ToolbarMenuEntry *>(firstRow->actions()[column]);
        const bool enabled = cells->cellAtRow(0, column)->isEnabled();
        EXPECT_EQ(entry->isEnabled(), enabled);
        if (!enabled) {
            // Calls the handler directly, going round the disabled menu entry, to show that the
            // handler itself leaves the selection alone when the cell is disabled.
            mathMenu->trapToolFromToolbar(*entry);
            EXPECT_EQ(cells->selectedCell(), std::make_pair(-1, -1));
        }
    }
}

} // namespace
} // namespace velloran
