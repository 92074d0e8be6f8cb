// Palette layout files and the hide-palettes command, driven through the real file dialogs with
// small registered palettes: what is saved, what loads, what is refused, and the recent list.
#include "application/CLVAppDelegate.h"
#include "application/WindowFrontOrder.h"
#include "model/document/CLVPanelStates.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"
#include "support/widgets/FileDialogAnswers.h"
#include "support/widgets/RegisteredTestPalettes.h"
#include "ui/ControlTouches.h"
#include "ui/context/MenuItemTags.h"
#include "ui/menus/palettelist/PaletteLayoutCommands.h"
#include "ui/panels/CLVPanel.h"
#include "ui/panels/layout/PaletteOrdering.h"
#include "ui/panels/layout/RecentFilesMenu.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QWindow>

using namespace velloran;
using velloran::test::answerNextFileDialog;
using velloran::test::FakeOneShotScheduler;
using velloran::test::RegisteredTestPalette;
using velloran::test::RegisteredTestPalettes;
using velloran::test::showRegisteredTestPalette;

namespace {

// Edits the entry inside states, so nothing reaches a layout file until the caller turns states
// into a property list afterwards. The pointer from paletteState is dereferenced unchecked, so
// name has to be one that the states know. Callers that leave out form get the full form.
void placeLayoutState(CLVPanelStates &states, const char *name, Point topLeft, std::int32_t order,
                      std::int32_t form = kPaletteFormFull)
{
    CLVPanelStates::PaletteWindowState &state = *states.paletteState(QString::fromLatin1(name));
    state.visible = true;
    state.topLeft = topLeft;
    state.order = order;
    state.form = form;
}

// Drives the commands with a temporary folder, a fake scheduler and a menu bar of its own, so that
// a test sees just its own files and recent list. The question and beep callbacks only take notes:
// no alert ever waits for an answer. Both write members that are constructed after commands, so
// they may run only once the fixture is complete.
class PaletteLayoutFiles : public ::testing::Test {
protected:
    PaletteLayoutFiles()
        : delegate(defaults, scheduler),
          commands(delegate, [this](QWidget *, const AlertQuestion &question, AlertAnswer) { alerts << question.message; },
                   [this] { ++beeps; })
    {
        // Tests compare the whole of panelOrderArray, so a palette still showing from earlier
        // would add an entry to it.
        palettes.hideAll();
        // The main menu's items that the recent submenu hangs from.
        QAction *view = menuBar.addMenu(QStringLiteral("Window"))->menuAction();
        // Both items get their tags before setMainMenu receives the bar, so they can already be
        // told apart by tag when commands first sees them.
        setMenuItemTag(view, kRecentLayoutsMainMenuTag);
        QAction *recent = view->menu()->addMenu(QStringLiteral("Recent Layouts"))->menuAction();
        setMenuItemTag(recent, kRecentLayoutsMenuItemTag);
        commands.setMainMenu(&menuBar);
    }
    ~PaletteLayoutFiles() override
    {
        palettes.hideAll();
    }

    QString layoutPath(const char *name) const { return folder.filePath(QLatin1String(name)); }

    // Saves the current arrangement under the name typed into the save panel.
    void saveLayoutAs(const QString &path)
    {
        // The answer has to be waiting before the command runs, because the command itself opens
        // the dialog.
        answerNextFileDialog(path);
        commands.savePalettesLayout();
    }

    // Declaration order matters here: delegate is built from defaults and scheduler, and commands
    // from delegate, so each must follow what it uses. Destruction runs the other way round.
    QTemporaryDir folder;
    UserDefaults defaults{QStringLiteral("PaletteLayoutFilesTest")};
    FakeOneShotScheduler scheduler;
    CLVAppDelegate delegate;
    PaletteLayoutCommands commands;
    RegisteredTestPalettes palettes;
    QMenuBar menuBar;
    // Never reset within a test, so the expected numbers of beeps and alerts are running totals.
    int beeps = 0;
    QStringList alerts;
};

} // namespace

// The typed name ends in txt, yet the file, the recent list and the open file's name must all have
// json in its place. The recent list holds the full path, openPalettesFile just the file name, and
// the menu the name without its ending.
TEST_F(PaletteLayoutFiles, aLayoutSavedAsTxtIsWrittenAndListedAsJsonAndLoadsBack)
{
    showRegisteredTestPalette(palettes.blend, {40, 60});
    showRegisteredTestPalette(palettes.grid, {300, 60});
    // A tab other than the first, so that the later check of index 1 can't pass merely because the
    // palette starts at 0.
    palettes.grid.tabs()->setCurrentIndex(1);
    saveLayoutAs(layoutPath("work.txt"));

    const QString written = layoutPath("work.json");
    ASSERT_TRUE(QFile::exists(written));
    EXPECT_FALSE(QFile::exists(layoutPath("work.txt")));
    EXPECT_EQ(delegate.fields().recentPaletteLayouts, QStringList{written});
    EXPECT_EQ(delegate.fields().openPalettesFile, QStringLiteral("work.json"));
    QMenu *recent = commands.recentLayoutsMenu();
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->actions().first()->text(), u"work");
    EXPECT_EQ(recent->actions().first()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+3")));

    // Move and hide, then choose the recent entry: everything comes back, and the entry stays.
    palettes.blend.window()->move(500, 500);
    palettes.grid.window()->hide();
    palettes.grid.tabs()->setCurrentIndex(0);
    recent->actions().first()->trigger();
    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(palettes.blend.window()->pos(), QPoint(40, 60));
    EXPECT_TRUE(palettes.grid.window()->isVisible());
    EXPECT_EQ(palettes.grid.tabs()->currentIndex(), 1);
    // windowHasLoaded is asked first, so window() is not called for a palette that was never
    // shown.
    EXPECT_FALSE(palettes.pattern.windowHasLoaded() && palettes.pattern.window()->isVisible());
    // Loading an entry that is already listed must not add it a second time.
    EXPECT_EQ(delegate.fields().recentPaletteLayouts, QStringList{written});
}

// All three files hold the same bytes, so the outcome depends on the file name's ending alone:
// JSON is recognised in either case, while plist sends the same text to a parser that can't read
// it.
TEST_F(PaletteLayoutFiles, jsonInCapitalsLoadsWhileTheSameTextAsPlistIsAParseError)
{
    showRegisteredTestPalette(palettes.pattern, {120, 90});
    saveLayoutAs(layoutPath("saved.json"));
    QFile::copy(layoutPath("saved.json"), layoutPath("CAPS.JSON"));
    QFile::copy(layoutPath("saved.json"), layoutPath("wrong.plist"));
    palettes.pattern.window()->hide();

    EXPECT_TRUE(commands.loadPalettesLayoutWithFile(layoutPath("CAPS.JSON"), true));
    EXPECT_TRUE(palettes.pattern.window()->isVisible());
    // A successful load puts its file at the top of the recent list, ahead of the saved one.
    EXPECT_EQ(delegate.fields().recentPaletteLayouts.first(), layoutPath("CAPS.JSON"));

    EXPECT_FALSE(commands.loadPalettesLayoutWithFile(layoutPath("wrong.plist"), true));
    EXPECT_EQ(beeps, 1);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_FALSE(alerts.first().isEmpty());

    // Parsed, but no layout inside: a beep and no alert.
    QFile other(layoutPath("other.json"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write(R"({"Something": "else entirely"})");
    other.close();
    EXPECT_FALSE(commands.loadPalettesLayoutWithFile(other.fileName(), true));
    EXPECT_EQ(beeps, 2);
    // Still the one alert from the parse error, whereas the beeps have gone up to two.
    EXPECT_EQ(alerts.size(), 1);
}

TEST_F(PaletteLayoutFiles, aRecentEntryThatIsTooLargeOrGoneIsRefusedAndDropped)
{
    // A layout padded past the largest settings file the panels offer.
    PlistDictionary layout;
    // A real layout goes in, so size is the one thing that can get this file refused.
    layout.insert(QLatin1String(kPaletteLayoutInformationKey), CLVPanelStates().propertyListPalettesLayout());
    // The padding alone has as many characters as the limit; the keys and XML markup around it
    // push the file over.
    layout.insert(QStringLiteral("Padding"), PlistValue::string(QString(CLVFileChecker::kMaximumFileSize, QLatin1Char('x'))));
    QFile large(layoutPath("large.plist"));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    large.write(plistToData(layout, PlistFormat::Xml));
    large.close();
    showRegisteredTestPalette(palettes.blend, {10, 10});

    delegate.fields().recentPaletteLayouts = {large.fileName(), layoutPath("missing.json")};
    commands.prepareRecentLayoutsMenu();
    commands.recentPaletteLayoutAction(0);
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(palettes.blend.window()->isVisible());
    EXPECT_EQ(delegate.fields().recentPaletteLayouts, QStringList{layoutPath("missing.json")});
    // Index 0 again: dropping the large file has moved the missing one up from index 1.
    commands.recentPaletteLayoutAction(0);
    EXPECT_TRUE(delegate.fields().recentPaletteLayouts.isEmpty());
    commands.recentPaletteLayoutAction(3); // outside the list: nothing
    // One beep for each of the two refused entries and none for the index outside the list.
    EXPECT_EQ(beeps, 2);
}

// The same command hides and restores: the first call stores the arrangement in hiddenPalettes,
// the second applies it and empties the field.
TEST_F(PaletteLayoutFiles, hidingAndRestoringPutsEveryPaletteBackInPlaceFormAndStacking)
{
    // Set by hand to match the compact arrow palette shown next, since the form is kept in the
    // delegate's fields, apart from the windows.
    delegate.fields().arrowsPanelForm = kPaletteFormCompact;
    showRegisteredTestPalette(palettes.arrowMini, {200, 200});
    showRegisteredTestPalette(palettes.pattern, {220, 210});
    showRegisteredTestPalette(palettes.blend, {240, 220});
    const std::vector<QWidget *> before = panelOrderArray();
    ASSERT_EQ(before.size(), 3u);
    // The array runs front to back, so the palette shown last comes first.
    EXPECT_EQ(before.front(), palettes.blend.window());

    commands.hidePalettesAction();
    EXPECT_TRUE(panelOrderArray().empty());
    EXPECT_TRUE(delegate.fields().hiddenPalettes.has_value());
    // Every palette with two forms returns to its full form while hidden.
    EXPECT_EQ(delegate.fields().arrowsPanelForm, kPaletteFormFull);

    commands.hidePalettesAction();
    EXPECT_FALSE(delegate.fields().hiddenPalettes.has_value());
    EXPECT_EQ(delegate.fields().arrowsPanelForm, kPaletteFormCompact);
    EXPECT_EQ(panelOrderArray(), before);
    EXPECT_EQ(palettes.arrowMini.window()->pos(), QPoint(200, 200));
    EXPECT_FALSE(palettes.arrowFull.windowHasLoaded() && palettes.arrowFull.window()->isVisible());
}

// Order 0 is the front. The entries go in as 2, 0, 1 and 3, so a load that stacked them in the
// order they were written here would fail. Brush is the layout's name for the pattern palette.
TEST_F(PaletteLayoutFiles, aLayoutSwitchesFormsAndStacksByStoredOrder)
{
    // The full arrow palette is showing while the layout asks for the compact one, so loading has
    // to close one window and open the other.
    showRegisteredTestPalette(palettes.arrowFull, {50, 50});
    CLVPanelStates states;
    const std::pair<const char *, std::int32_t> orders[] = {{"Blend", 2}, {"Brush", 0}, {"Grid", 1}};
    for (const auto &[name, order] : orders)
        placeLayoutState(states, name, {60.0 + 10 * order, 70}, order);
    placeLayoutState(states, "Arrow", {400, 50}, 3, kPaletteFormCompact);
    // The Tools palette shows in the factory states; this layout leaves it out.
    states.paletteState(u"ToolsMain")->visible = false;
    PlistDictionary file;
    file.insert(QLatin1String(kPaletteLayoutInformationKey), states.propertyListPalettesLayout());
    QFile layout(layoutPath("stacked.plist"));
    ASSERT_TRUE(layout.open(QIODevice::WriteOnly));
    // Binary here and XML in the test of the oversized file: both kinds go under the plist ending.
    layout.write(plistToData(file, PlistFormat::Binary));
    layout.close();

    answerNextFileDialog(layout.fileName());
    commands.loadPalettesLayout();
    EXPECT_EQ(beeps, 0);
    EXPECT_FALSE(palettes.arrowFull.window()->isVisible());
    EXPECT_EQ(delegate.fields().arrowsPanelForm, kPaletteFormCompact);
    const std::vector<QWidget *> expected{palettes.pattern.window(), palettes.grid.window(), palettes.blend.window(),
                                          palettes.arrowMini.window()};
    EXPECT_EQ(panelOrderArray(), expected);
    EXPECT_EQ(delegate.fields().openPalettesFile, QStringLiteral("stacked.plist"));

    // A cancelled panel loads nothing and beeps.
    answerNextFileDialog(QString());
    commands.loadPalettesLayout();
    EXPECT_EQ(beeps, 1);
}

TEST_F(PaletteLayoutFiles, theRecentSubmenuFollowsFreezeAndRememberMoreOrFewer)
{
    QStringList kept;
    // These files are never created; listing a path in the menu doesn't need the file to exist.
    for (int i = 0; i < 10; ++i)
        kept << layoutPath(qPrintable(QStringLiteral("kept%1.json").arg(i)));
    delegate.fields().recentPaletteLayouts = kept;
    commands.prepareRecentLayoutsMenu();
    QMenu *recent = commands.recentLayoutsMenu();
    ASSERT_NE(recent, nullptr);
    // Looks the item up by title at each use, so no pointer is kept across a change that may
    // rebuild the menu.
    const auto commandNamed = [recent](const char *title) {
        for (QAction *item : recent->actions()) {
            if (item->text() == QLatin1String(title))
                return item;
        }
        // The cast gives both returns the type QAction *; a bare nullptr would make the lambda's
        // return type ambiguous.
        return static_cast<QAction *>(nullptr);
    };
    // Ten paths are kept but five shown; the other five items include the four commands named in
    // this test.
    EXPECT_EQ(recent->actions().size(), 5 + 1 + 4);
    EXPECT_FALSE(commandNamed("Remember Fewer")->isEnabled());

    // Frozen and full at five: a new layout leaves the submenu as it was.
    commandNamed("Freeze Menu")->trigger();
    EXPECT_TRUE(commandNamed("Freeze Menu")->isChecked());
    EXPECT_FALSE(commandNamed("Clear Menu")->isEnabled());
    showRegisteredTestPalette(palettes.blend, {10, 10});
    saveLayoutAs(layoutPath("fresh.json"));
    // The layout file is still saved; freezing holds back just the list.
    EXPECT_EQ(delegate.fields().recentPaletteLayouts, kept);

    // Unfrozen, the next one goes to the top.
    commandNamed("Freeze Menu")->trigger();
    saveLayoutAs(layoutPath("fresher.json"));
    EXPECT_EQ(delegate.fields().recentPaletteLayouts.first(), layoutPath("fresher.json"));

    commandNamed("Remember More")->trigger();
    EXPECT_EQ(recent->actions().size(), 10 + 1 + 4);
    EXPECT_TRUE(commandNamed("Remember Fewer")->isEnabled());
    // The sixth entry, visible only after Remember More, has no shortcut.
    EXPECT_EQ(recent->actions().at(5)->shortcut(), QKeySequence());
    // Clearing works here because the menu is no longer frozen; while it was, this command was
    // disabled.
    commandNamed("Clear Menu")->trigger();
    EXPECT_TRUE(delegate.fields().recentPaletteLayouts.isEmpty());
    EXPECT_FALSE(commandNamed("Freeze Menu")->isEnabled());
}
