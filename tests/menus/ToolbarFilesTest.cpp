// Toolbar configuration files: saving the front toolbar through the real save panel, applying a
// file to it again (modes in range only, unknown items, refused files), the recent toolbars
// submenu, and the toolbar files of a real drawing window. Most tests use a window whose toolbar
// is a small CLVToolbar with identified items; the menu items come from a small main menu.
#include "application/ApplicationStateKeys.h"
#include "application/CLVAppDelegate.h"
#include "canvas/CLVDocumentController.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/JsonReader.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"
#include "support/widgets/FileDialogAnswers.h"
#include "ui/ControlTouches.h"
#include "ui/context/ActionResponder.h"
#include "ui/context/MenuItemTags.h"
#include "ui/menus/MainMenu.h"
#include "ui/panels/CLVPanel.h"
#include "ui/responder/ResponderChain.h"
#include "ui/toolbar/DocumentToolbarController.h"
#include "ui/toolbar/files/ToolbarConfigurationFile.h"
#include "ui/toolbar/files/ToolbarFileCommands.h"
#include "ui/toolbar/files/ToolbarFileTarget.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/DrawingWindowFactory.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Runs the toolbar file commands from menu item to disk and back. A triggered item sends its
// action through the responder chain to the action table where the commands are registered. They
// ask for the front toolbar, read or replace its items through the ToolbarFileTarget interface,
// and keep the recent list in the application delegate's fields. Beeps and alerts are collected by
// the fixture, so a test can tell a mere beep from a message. File dialogs take an answer queued
// beforehand, so it has to be set before the trigger. The last test puts a real drawing window
// behind the same commands.
constexpr char kToolbarFilesMenuJson[] = R"({"menus": [
  {"title": "View", "tag": 700000, "items": [
    {"title": "Save Toolbar…", "tag": 9724010, "action": "saveToolbarLayout:"},
    {"title": "Load Toolbar…", "tag": 9724011, "action": "loadToolbarLayout:"},
    {"title": "Recent Toolbars", "tag": 9724000, "items": []}
  ]}
]})";

// A drawing window with a small toolbar: it can make items for "A", "B", "C" and "Space" only,
// and keeps a configuration dictionary that a test sets.
class SmallToolbarWindow : public ToolbarFileTarget {
public:
    SmallToolbarWindow()
    {
        // The window is the Qt parent and deletes the toolbar, so the member is a plain pointer.
        toolbar = new CLVToolbar(&window);
        window.addToolBar(toolbar);
        replaceItems({QStringLiteral("A"), QStringLiteral("B")}, ToolbarDisplayMode::IconAndLabel,
                     ToolbarSizeMode::Regular);
        // Taken after replaceItems, so configuration and toolbar start out agreeing on "A" and
        // "B". Later calls to replaceItems do not touch the configuration, which lets a test make
        // the two disagree.
        configuration.insert(QLatin1String(kToolbarItemIdentifiersConfigKey), identifierArray(itemIdentifiers()));
        configuration.insert(QStringLiteral("TB Is Shown"), PlistValue::integer(1));
    }

    PlistDictionary configurationDictionary() const override { return configuration; }
    QStringList itemIdentifiers() const override
    {
        // Reads the live actions in toolbar order and not the stored configuration, so a load is
        // checked by what the toolbar really holds.
        QStringList identifiers;
        for (const QAction *item : toolbar->actions())
            identifiers << toolbar->itemIdentifier(item);
        return identifiers;
    }
    void replaceItems(const QStringList &identifiers, std::optional<ToolbarDisplayMode> display,
                      std::optional<ToolbarSizeMode> size) override
    {
        // This is a copy of the action list, so it stays intact while the loop takes items out of
        // the toolbar. Each item leaves the toolbar before it is deleted.
        const QList<QAction *> items = toolbar->actions();
        for (auto item = items.rbegin(); item != items.rend(); ++item) {
            toolbar->removeItem(*item);
            delete *item;
        }
        for (const QString &identifier : identifiers) {
            // An identifier outside the four known ones is skipped without an error, and the rest
            // go on. From C, NoSuchItem, Space, A the toolbar gets C, Space, A.
            if (!QStringList{"A", "B", "C", "Space"}.contains(identifier))
                continue;
            toolbar->insertItemWithIdentifier(new QAction(identifier, toolbar), identifier);
        }
        // An empty optional means "leave the mode as it is". A file with a missing or refused mode
        // therefore keeps the one the toolbar had.
        if (display)
            toolbar->setDisplayMode(*display);
        if (size)
            toolbar->setSizeMode(*size);
    }

    static PlistArray identifierArray(const QStringList &identifiers)
    {
        // Static and separate from the toolbar, so a test can store a list in the configuration
        // that differs from the items shown.
        PlistArray array;
        for (const QString &identifier : identifiers)
            array.append(PlistValue::string(identifier));
        return array;
    }

    QMainWindow window;
    CLVToolbar *toolbar = nullptr;
    PlistDictionary configuration;
};

// Forwards to the window that is in front, so the commands never own it.
class FrontToolbarProxy : public ToolbarFileTarget {
public:
    // Holds a reference, so the window has to outlive the proxy. Each call is passed on at once,
    // and nothing is cached between them.
    explicit FrontToolbarProxy(ToolbarFileTarget &front) : front_(front) {}
    PlistDictionary configurationDictionary() const override { return front_.configurationDictionary(); }
    QStringList itemIdentifiers() const override { return front_.itemIdentifiers(); }
    void replaceItems(const QStringList &identifiers, std::optional<ToolbarDisplayMode> display,
                      std::optional<ToolbarSizeMode> size) override
    {
        front_.replaceItems(identifiers, display, size);
    }

private:
    ToolbarFileTarget &front_;
};

QByteArray toolbarFileText(const QByteArray &configuration)
{
    // The configuration is pasted in as raw JSON, so a caller can also pass something that is no
    // dictionary, such as ["C"], to build a file that has to be refused.
    return R"({"ToolbarVersion": "1.0", "ToolbarConfig": )" + configuration + "}";
}

class ToolbarFiles : public ::testing::Test {
protected:
    ToolbarFiles()
    {
        // On a parse failure the pointer is null and menuError says why. The constructor gets
        // through that case, and the test that needs the menu asserts on it first.
        mainMenu = MainMenu::fromJson(QByteArray(kToolbarFilesMenuJson), &menuError);
        // The table is the chain's one responder, so an action sent by a menu item can be answered
        // here only by what registerToolbarFileActions puts into it below.
        chain.setProvider([this] { return std::vector<ActionResponder *>{&appResponder}; });
        if (mainMenu)
            mainMenu->setResponderChain(&chain);
        commands.setMainMenu(mainMenu.get());
        // The function runs whenever the commands want the front toolbar and reads drawingInFront
        // at that moment, so a test can switch the window away and back between two loads. Null
        // stands for no drawing window in front.
        commands.setFrontToolbar([this]() -> std::unique_ptr<ToolbarFileTarget> {
            return drawingInFront ? std::make_unique<FrontToolbarProxy>(front) : nullptr;
        });
        registerToolbarFileActions(appResponder, commands);
    }

    [[nodiscard]] QString pathOf(const char *name) const { return folder.filePath(QLatin1String(name)); }
    // The file is closed when the function returns, so its text is on disk before the caller hands
    // the path to a command.
    QString writeFile(const char *name, const QByteArray &text) const
    {
        QFile file(pathOf(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    }
    // The answer is queued first because trigger() runs the whole save, panel included, before it
    // returns.
    void saveToolbarAs(const QString &path)
    {
        test::answerNextFileDialog(path);
        mainMenu->itemWithTag(9724010)->trigger();
    }
    // The submenu also holds separators and commands such as Clear. Their tags lie below the first
    // entry tag, so the filter leaves the file entries alone, in menu order.
    [[nodiscard]] QStringList recentTitles() const
    {
        QStringList titles;
        for (const QAction *item : commands.recentToolbarsMenu()->actions()) {
            if (menuItemTag(item) >= kRecentToolbarFirstEntryTag)
                titles << item->text();
        }
        return titles;
    }

    QTemporaryDir folder;
    UserDefaults defaults{QStringLiteral("ToolbarFilesTest")};
    // A member initialiser used for its side effect. Members are initialised in declaration order,
    // so the stored states are removed after defaults exists and before the delegate receives it.
    // Moved below the delegate, it could let states from an earlier run reach a test.
    bool stateForgotten = [this] {
        defaults.removeValue(QLatin1String(kApplicationStatesKey));
        return true;
    }();
    test::FakeOneShotScheduler scheduler;
    CLVAppDelegate delegate{defaults, scheduler};
    // Both callbacks write to members declared further down, alerts and beeps, so they may run
    // only once the fixture is fully built. The alert callback records the message and never calls
    // the answer handler.
    ToolbarFileCommands commands{delegate,
                                 [this](QWidget *, const AlertQuestion &question, AlertAnswer) { alerts << question.message; },
                                 [this] { ++beeps; }};
    QString menuError;
    std::unique_ptr<MainMenu> mainMenu;
    ActionTable appResponder;
    ResponderChain chain;
    SmallToolbarWindow front;
    bool drawingInFront = true;
    int beeps = 0;
    QStringList alerts;
};

TEST_F(ToolbarFiles, theModesChangeOnlyWithValuesInRangeWhileTheItemsAreAlwaysReplaced)
{
    // Every row starts from IconAndLabel and Regular, so a row expecting those two shows no
    // visible change. Numbers and numeric strings both count: 3 and "2" are taken, while 4, 2.5
    // and "-1" leave the mode alone.
    const struct {
        const char *name;
        const char *modes;
        ToolbarDisplayMode display;
        ToolbarSizeMode size;
    } rows[] = {
        {"display 0, size 0", R"("TB Display Mode": 0, "TB Icon Size Mode": 0)", ToolbarDisplayMode::IconAndLabel,
         ToolbarSizeMode::Regular},
        {"display 4, size 3", R"("TB Display Mode": 4, "TB Icon Size Mode": 3)", ToolbarDisplayMode::IconAndLabel,
         ToolbarSizeMode::Regular},
        {"display 3, size 2", R"("TB Display Mode": 3, "TB Icon Size Mode": 2)", ToolbarDisplayMode::LabelOnly,
         ToolbarSizeMode::Small},
        {"as our files write them", R"("TB Display Mode": "2", "TB Icon Size Mode": "2")", ToolbarDisplayMode::IconOnly,
         ToolbarSizeMode::Small},
        {"display 2.5, size -1", R"("TB Display Mode": 2.5, "TB Icon Size Mode": "-1")",
         ToolbarDisplayMode::IconAndLabel, ToolbarSizeMode::Regular},
        {"no modes", "", ToolbarDisplayMode::IconAndLabel, ToolbarSizeMode::Regular},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Resets items and modes, as otherwise the LabelOnly of one row would still be there in
        // the next and hide a mode that was wrongly kept or changed.
        front.replaceItems({QStringLiteral("A")}, ToolbarDisplayMode::IconAndLabel, ToolbarSizeMode::Regular);
        // The comma is added only when there are modes. For the "no modes" row a bare ", " after
        // the opening brace would make the text invalid JSON, and the load would fail for the
        // wrong reason.
        const QByteArray modes = QByteArray(row.modes).isEmpty() ? QByteArray() : QByteArray(row.modes) + ", ";
        const QString path = writeFile("modes.json", toolbarFileText("{" + modes + R"("TB Item Identifiers": ["C", "B"]})"));
        // The second argument says whether the file joins the recent list. It is false here, and
        // the list is still empty after all six loads.
        EXPECT_TRUE(commands.loadToolbarWithFile(path, false));
        EXPECT_EQ(front.itemIdentifiers(), (QStringList{QStringLiteral("C"), QStringLiteral("B")}));
        EXPECT_EQ(front.toolbar->displayMode(), row.display);
        EXPECT_EQ(front.toolbar->sizeMode(), row.size);
    }
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(delegate.fields().recentToolbars.isEmpty());
}

TEST_F(ToolbarFiles, anUnknownIdentifierLeavesTheOthersInTheirOrder)
{
    // A property list this time: any extension but "json" is read as one.
    const QString path = writeFile("unknown.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>ToolbarConfig</key><dict>
<key>TB Item Identifiers</key><array><string>C</string><string>NoSuchItem</string><integer>7</integer>
<string>Space</string><string>A</string></array></dict></dict></plist>)");
    // The dictionary has no version entry, so a file loads without one. Of the five array
    // elements, the unknown name and the integer 7 are dropped and three remain.
    EXPECT_TRUE(commands.loadToolbarWithFile(path, true));
    EXPECT_EQ(front.itemIdentifiers(), (QStringList{"C", "Space", "A"}));
    EXPECT_EQ(delegate.fields().recentToolbars, QStringList{path});
}

TEST_F(ToolbarFiles, filesThatCannotBeAppliedBeepAndLeaveTheToolbarAlone)
{
    QByteArray large = toolbarFileText(R"({"TB Item Identifiers": ["C"]})");
    // The spaces go in right after the opening brace, where JSON allows them. The text stays valid
    // and is longer than the limit, so its size alone is the reason for refusal.
    large.insert(1, QByteArray(CLVFileChecker::kMaximumFileSize, ' '));
    // The alert column separates two kinds of failure. Text that cannot be parsed in the format
    // its extension calls for brings an alert as well as the beep. A file that parses but holds
    // the wrong content, or one that is missing or too large, only beeps.
    const struct {
        const char *name;
        QString path;
        bool alert;
    } rows[] = {
        {"no such file", pathOf("missing.json"), false},
        {"a folder", folder.path(), false},
        {"no path", QString(), false},
        {"larger than any settings file", writeFile("large.json", large), false},
        {"not JSON", writeFile("broken.json", R"({"ToolbarConfig": {"TB Item Identifiers": ["C"])"), true},
        {"JSON named as a property list", writeFile("json.plist", toolbarFileText(R"({"TB Item Identifiers": ["C"]})")),
         true},
        {"a palette layout", writeFile("layout.json", R"({"PaletteLayoutInformation": {"A": 1}})"), false},
        {"a configuration that is no dictionary", writeFile("list.json", toolbarFileText(R"(["C"])")), false},
        {"a configuration without items", writeFile("empty.json", toolbarFileText(R"({"TB Display Mode": 2})")), false},
        {"a property list that is no dictionary", writeFile("array.plist", R"(<plist><array><string>C</string></array></plist>)"),
         false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The counters add up over the rows, so each row compares with the values before it:
        // exactly one more beep, and at most one more alert.
        const int beepsBefore = beeps;
        const qsizetype alertsBefore = alerts.size();
        EXPECT_FALSE(commands.loadToolbarWithFile(row.path, true));
        EXPECT_EQ(beeps, beepsBefore + 1);
        EXPECT_EQ(alerts.size(), alertsBefore + (row.alert ? 1 : 0));
        // Still the items from the window's constructor, since no row may get as far as
        // replaceItems.
        EXPECT_EQ(front.itemIdentifiers(), (QStringList{"A", "B"}));
        EXPECT_EQ(front.toolbar->displayMode(), ToolbarDisplayMode::IconAndLabel);
    }

    // A good file with no drawing window in front beeps too; "JSON" in capitals is JSON.
    const QString good = writeFile("good.JSON", toolbarFileText(R"({"TB Item Identifiers": ["C"]})"));
    drawingInFront = false;
    // The same file loads two lines further on, so it is the missing window that refuses it here
    // and not its content.
    EXPECT_FALSE(commands.loadToolbarWithFile(good, true));
    drawingInFront = true;
    EXPECT_TRUE(commands.loadToolbarWithFile(good, true));
    EXPECT_EQ(front.itemIdentifiers(), QStringList{"C"});
    // The rows and the first try with this file all asked to be recorded, yet only the load that
    // succeeded is listed.
    EXPECT_EQ(delegate.fields().recentToolbars, QStringList{good});
}

TEST_F(ToolbarFiles, theOpenPanelOffersFoldersAndToolbarFilesOnly)
{
    const CLVFileChecker_Toolbar checker;
    EXPECT_TRUE(checker.panelShouldEnableURL(folder.path()));
    // The check for the panel is looser than loading: a configuration without items is offered
    // here, though a load refuses one. The text is 46 bytes long, against 19 for c.json below.
    EXPECT_TRUE(checker.panelShouldEnableURL(writeFile("a.json", toolbarFileText("{}"))));
    EXPECT_FALSE(checker.panelShouldEnableURL(writeFile("b.json", R"({"PaletteLayoutInformation": {}})")));
    // Smaller than any settings file.
    EXPECT_FALSE(checker.panelShouldEnableURL(writeFile("c.json", R"({"ToolbarConfig":1})")));
    // The text is the same as in a.json, so the name alone makes the difference.
    EXPECT_FALSE(checker.panelShouldEnableURL(writeFile("d.toolbar", toolbarFileText("{}"))));
}

TEST_F(ToolbarFiles, aSavedToolbarLoadsBackThroughTheMenuItems)
{
    // Without a menu the itemWithTag calls below would go through a null pointer.
    ASSERT_TRUE(mainMenu) << menuError.toStdString();
    // The version is a value of the whole process and goes into the saved file. It is put back
    // right after the save, before the first ASSERT that could leave the test early.
    const QString programVersion = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("4.2"));
    front.replaceItems({"B", "Space", "C"}, ToolbarDisplayMode::IconOnly, ToolbarSizeMode::Small);
    // The stored configuration lists as many items as the toolbar shows: it is saved unchanged,
    // even though it names others.
    front.configuration.insert(QLatin1String(kToolbarItemIdentifiersConfigKey),
                               SmallToolbarWindow::identifierArray({"A", "A", "A"}));
    saveToolbarAs(pathOf("kept.txt"));
    QCoreApplication::setApplicationVersion(programVersion);
    const QString kept = pathOf("kept.json");
    // The chosen extension is replaced, not added to: kept.txt becomes kept.json.
    ASSERT_TRUE(QFile::exists(kept));
    EXPECT_FALSE(QFile::exists(pathOf("kept.txt")));
    EXPECT_EQ(delegate.fields().openToolbarsFile, QStringLiteral("kept.json"));
    // Compared as QDir, so two spellings of the same folder still match.
    EXPECT_EQ(QDir(*delegate.fields().openToolbarsDirectory), QDir(folder.path()));
    QFile keptFile(kept);
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    PlistDictionary saved;
    ASSERT_TRUE(jsonDictionaryWithData(keptFile.readAll(), saved));
    // The date changes with each run, so only its type is checked.
    EXPECT_TRUE(saved.value(QString::fromLatin1(kToolbarSaveDateKey)).isString());
    EXPECT_EQ(saved.value(QString::fromLatin1(kToolbarVersionKey)).toString(), QStringLiteral("4.2"));
    EXPECT_EQ(saved.value(QString::fromLatin1(kToolbarConfigKey)).toDictionary().value(QString::fromLatin1(kToolbarItemIdentifiersConfigKey)).toArray(),
              SmallToolbarWindow::identifierArray({"A", "A", "A"}));

    // A configuration lagging behind the items is saved with the items' list.
    front.configuration.insert(QLatin1String(kToolbarItemIdentifiersConfigKey), SmallToolbarWindow::identifierArray({"A"}));
    // One stored identifier against three shown items, so the counts differ and the items' list
    // wins. A name without an extension gets ".json" too, as the next load shows.
    saveToolbarAs(pathOf("current"));
    // Changes the toolbar after the save, as otherwise the load could do nothing and still pass.
    front.replaceItems({"A"}, ToolbarDisplayMode::IconAndLabel, ToolbarSizeMode::Regular);
    test::answerNextFileDialog(pathOf("current.json"));
    mainMenu->itemWithTag(9724011)->trigger();
    EXPECT_EQ(front.itemIdentifiers(), (QStringList{"B", "Space", "C"}));
    // The saved "TB Display Mode" and "TB Icon Size Mode" are the test's configuration's: none.
    EXPECT_EQ(front.toolbar->displayMode(), ToolbarDisplayMode::IconAndLabel);
    // Newest first. The file "current.json" was both saved and loaded but is listed once.
    EXPECT_EQ(delegate.fields().recentToolbars, (QStringList{pathOf("current.json"), kept}));
    EXPECT_EQ(beeps, 0);

    // A cancelled open panel beeps; the persistent values were recorded after each panel.
    test::answerNextFileDialog(QString());
    mainMenu->itemWithTag(9724011)->trigger();
    EXPECT_EQ(beeps, 1);
    const PlistDictionary info = delegate.appStateObjectForKey(QString::fromLatin1(kOpenPalettesInfoKey)).toDictionary();
    EXPECT_EQ(info.value(QString::fromLatin1(kOpenToolbarsFileKey)).toString(), QStringLiteral("current.json"));
    EXPECT_EQ(info.value(QString::fromLatin1(kRecentToolbarsKey)).toArray().count(), 2);
}

TEST_F(ToolbarFiles, savingWithoutADrawingInFrontShowsTheSaveError)
{
    drawingInFront = false;
    saveToolbarAs(pathOf("none.json"));
    EXPECT_FALSE(QFile::exists(pathOf("none.json")));
    // The one alert carries the text of the save error, and no file or recent entry is left
    // behind.
    EXPECT_EQ(alerts, QStringList{fileSaveError().description()});
    EXPECT_TRUE(delegate.fields().recentToolbars.isEmpty());
    // The panel's values are recorded even so.
    EXPECT_TRUE(delegate.appStateObjectForKey(QString::fromLatin1(kOpenPalettesInfoKey)).isDictionary());
}

TEST_F(ToolbarFiles, theRecentSubmenuListsFilesWithoutKeysAndAFrozenFullListTakesNoNewFile)
{
    QStringList paths;
    for (int i = 0; i < 12; ++i)
        paths << writeFile(QStringLiteral("t%1.json").arg(i).toLatin1().constData(),
                           toolbarFileText(R"({"TB Item Identifiers": ["A", "C"]})"));
    delegate.fields().openToolbarsDirectory = folder.path();
    // Each load goes to the front, so t0 to t4 come out reversed. Five files fill the list at its
    // starting size.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(commands.loadToolbarWithFile(paths[i], true));
    EXPECT_EQ(recentTitles(), (QStringList{"t4", "t3", "t2", "t1", "t0"}));
    // Positions 0 to 4 are the files, 6 is Clear, 7 freezes the list, 8 remembers more and 9
    // fewer. The menu is fetched again after later loads, because these pointers belong to its
    // present state.
    const QList<QAction *> items = commands.recentToolbarsMenu()->actions();
    EXPECT_EQ(menuItemTag(items.at(0)), 9724001);
    EXPECT_EQ(menuItemTag(items.at(4)), 9724005);
    for (const QAction *item : items)
        EXPECT_TRUE(item->shortcut().isEmpty()) << item->text().toStdString();
    EXPECT_EQ(menuItemTag(items.at(6)), kClearToolbarsItemTag);
    EXPECT_EQ(menuItemTag(items.at(9)), kFewerToolbarsItemTag);
    EXPECT_FALSE(items.at(9)->isEnabled());

    // Frozen and full: no new file, whatever N is.
    items.at(7)->trigger();
    EXPECT_TRUE(delegate.fields().freezeToolbarsMenu);
    // The load itself succeeds. Being left out of a frozen list is no failure.
    ASSERT_TRUE(commands.loadToolbarWithFile(paths[5], true));
    EXPECT_EQ(recentTitles(), (QStringList{"t4", "t3", "t2", "t1", "t0"}));
    commands.recentToolbarsMenu()->actions().at(8)->trigger(); // Remember More: N = 10
    for (int i = 5; i < 10; ++i)
        ASSERT_TRUE(commands.loadToolbarWithFile(paths[i], true));
    // Below N a frozen list takes new files at its end, up to N.
    EXPECT_EQ(recentTitles(), (QStringList{"t4", "t3", "t2", "t1", "t0", "t5", "t6", "t7", "t8", "t9"}));
    ASSERT_TRUE(commands.loadToolbarWithFile(paths[10], true));
    EXPECT_EQ(delegate.fields().recentToolbars.size(), 10);
    EXPECT_FALSE(delegate.fields().recentToolbars.contains(paths[10]));

    // An entry that no longer loads is dropped when chosen; the others keep their order.
    QFile::remove(paths[3]);
    // Index 1 is t3, whose file has just been removed. After the drop, index 2 is t1; choosing it
    // does not move it to the front, because the list is still frozen.
    commands.recentToolbarsMenu()->actions().at(1)->trigger();
    EXPECT_EQ(recentTitles(), (QStringList{"t4", "t2", "t1", "t0", "t5", "t6", "t7", "t8", "t9"}));
    EXPECT_TRUE(chain.sendAction(QStringLiteral("recentToolbarsAction:"), commands.recentToolbarsMenu()->actions().at(2)));
    EXPECT_EQ(recentTitles().first(), QStringLiteral("t4"));

    // Clearing empties the list and unfreezes it.
    EXPECT_TRUE(chain.sendAction(QStringLiteral("clearToolbarsAction:"), nullptr));
    EXPECT_TRUE(recentTitles().isEmpty());
    EXPECT_FALSE(delegate.fields().freezeToolbarsMenu);
    // The key is missing altogether, not stored with an empty array.
    EXPECT_FALSE(delegate.appStateObjectForKey(QString::fromLatin1(kOpenPalettesInfoKey))
                     .toDictionary()
                     .contains(QString::fromLatin1(kRecentToolbarsKey)));
}

// The toolbar of a real drawing window: its configuration is the "DocumentToolbar" default, and
// a loaded file changes that default, so every drawing window follows.
class DrawingWindowToolbarFiles : public ToolbarFiles {
protected:
    // The default belongs to the whole process and outlives a test, so it is removed before and
    // after. The drawing window then starts from the built-in toolbar, and later tests do not
    // inherit this one's.
    void SetUp() override { forgetStoredToolbar(); }
    void TearDown() override { forgetStoredToolbar(); }
    static void forgetStoredToolbar()
    {
        UserDefaults::standard().removeValue(QLatin1String(kDocumentToolbarDefaultsKey));
        (void)UserDefaults::standard().synchronize();
    }
};

TEST_F(DrawingWindowToolbarFiles, theFrontDrawingsToolbarIsSavedAndLoadedBack)
{
    // Declared before the controller, so the document is destroyed after it. The window is built
    // on a reference to this document.
    auto document = std::make_shared<CLVDocument>();
    auto layer = std::make_shared<CLVLayer>();
    layer->setLayerLoaded(true);
    document->setLayers({layer});
    document->setActiveLayer(layer.get());
    std::unique_ptr<CLVDocumentController> controller = makeDrawingWindow(*document, {});
    controller->window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller->window()));
    CLVToolbar &toolbar = *documentWindowOf(*controller)->toolbar();
    DocumentToolbarController &toolbarController = *DocumentToolbarController::of(toolbar);
    // Replaces the fixture's small window. The function refers to a local variable, so the
    // commands may not ask for the front toolbar once the test body has ended.
    commands.setFrontToolbar([&controller] { return toolbarFileTargetOf(*controller); });

    const QStringList saved = toolbarController.currentConfiguration().itemIdentifiers;
    saveToolbarAs(pathOf("drawing.json"));
    ASSERT_TRUE(QFile::exists(pathOf("drawing.json")));

    DocumentToolbarConfiguration changed = toolbarController.currentConfiguration();
    // The mode has to start as IconAndLabel, or the switch to LabelOnly and back would prove
    // nothing.
    ASSERT_EQ(changed.displayMode, ToolbarDisplayMode::IconAndLabel);
    changed.itemIdentifiers = QStringList{QStringLiteral("UndoToolbarIdentifier")};
    changed.displayMode = ToolbarDisplayMode::LabelOnly;
    toolbarController.saveConfiguration(changed);
    ASSERT_EQ(toolbarController.currentConfiguration().itemIdentifiers.size(), 1);

    EXPECT_TRUE(commands.loadToolbarWithFile(pathOf("drawing.json"), false));
    // Checked in three places: the controller's configuration, the visible toolbar and the stored
    // default have to agree after the load.
    EXPECT_EQ(toolbarController.currentConfiguration().itemIdentifiers, saved);
    EXPECT_EQ(toolbar.displayMode(), ToolbarDisplayMode::IconAndLabel);
    EXPECT_EQ(readDocumentToolbarConfiguration(UserDefaults::standard()).itemIdentifiers, saved);
    EXPECT_EQ(beeps, 0);

    // The window is taken down by these calls while the document and its layer still exist.
    controller->shutDown();
    controller->cleanControllerTriad();
    controller->documentDeallocating();
}

} // namespace
} // namespace velloran
