// The Library menu over the program's menu resource and a copy of its tool libraries, in folders
// of the test's own: the first launch installing and showing the six tool libraries, the update
// check (older replaced, newer kept, a failed copy keeping the installed file, the late letter
// library), the names and icons flags, entry tags, a stored configuration naming missing files,
// a user library added and removed, and a large one read while the launch goes on.
#include "application/ApplicationStateKeys.h"
#include "application/CLVAppDelegate.h"
#include "library/CLVLib.h"
#include "library/CLVLibDocument.h"
#include "library/CLVLibElement.h"
#include "model/graphic/CLVGraphic.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/Bundle.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/libraries/LibraryMenus.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace velloran {
namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void setModified(const QString &path, const QDateTime &when)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
}

QStringList titles(const std::vector<QAction *> &items)
{
    QStringList list;
    for (const QAction *item : items)
        list << menuItemTitle(item);
    return list;
}

class LibraryMenusTest : public ::testing::Test {
protected:
    LibraryMenusTest()
    {
        mainMenu = MainMenu::fromBundle(&menuError);
        folders.tool = root.filePath(QStringLiteral("support/MyMenuToolLibs"));
        folders.user = root.filePath(QStringLiteral("support/MyMenuUserLibs"));
        folders.bundle = root.filePath(QStringLiteral("bundle"));
        // The program's own tool libraries, where the test may age and replace them.
        QDir().mkpath(folders.bundle);
        const QDir shipped(QFileInfo(Bundle::main().pathForResource(QStringLiteral("libraries/Tools"),
                                                                   QStringLiteral("vlodoclib")))
                               .absolutePath());
        for (const QString &name : shipped.entryList(QDir::Files))
            QFile::copy(shipped.filePath(name), QDir(folders.bundle).filePath(name));
    }

    LibraryMenus &menus()
    {
        if (!libraryMenus) {
            LibraryMenus::Hosts hosts;
            hosts.showAlert = [this](const QString &message, const QString &) { alerts << message; };
            hosts.chooseLibraryFile = [this](const QString &) { return chosenFile; };
            hosts.reapplyMenuKeys = [this] { ++reapplications; };
            libraryMenus = std::make_unique<LibraryMenus>(delegate, *mainMenu, std::move(hosts), folders);
        }
        return *libraryMenus;
    }

    // The launch's restore, and the wait for the libraries it reads in the background.
    void loadMenus(const PlistDictionary &states)
    {
        menus().loadMyMenuConfig(states);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !menus().readingLibraries(); }, 30000));
    }

    [[nodiscard]] PlistDictionary storedConfig() const
    {
        return delegate.appStateObjectForKey(QString::fromLatin1(kMyMenuConfigKey)).toDictionary();
    }
    [[nodiscard]] QStringList storedPaths() const
    {
        QStringList paths;
        for (const PlistValue &path : storedConfig().value(QString::fromLatin1(kMenuLibsPathsKey)).toArray())
            paths << path.toString();
        return paths;
    }
    [[nodiscard]] static PlistDictionary statesWithConfig(const PlistDictionary &config)
    {
        PlistDictionary states;
        states.insert(QString::fromLatin1(kMyMenuConfigKey), PlistValue(config));
        return states;
    }
    [[nodiscard]] QString toolFile(const QString &name) const { return QDir(folders.tool).filePath(name + ".vlodoclib"); }
    [[nodiscard]] QString bundleFile(const QString &name) const
    {
        return QDir(folders.bundle).filePath(name + ".vlodoclib");
    }

    QTemporaryDir root;
    MenuLibraryFolders folders;
    UserDefaults defaults{QStringLiteral("LibraryMenusTest")};
    bool stateForgotten = [this] {
        defaults.removeValue(QLatin1String(kApplicationStatesKey));
        return true;
    }();
    test::FakeOneShotScheduler scheduler;
    CLVAppDelegate delegate{defaults, scheduler};
    QString menuError;
    std::unique_ptr<MainMenu> mainMenu;
    std::unique_ptr<LibraryMenus> libraryMenus;
    QStringList alerts;
    QString chosenFile;
    int reapplications = 0;
};

TEST_F(LibraryMenusTest, theFirstLaunchInstallsAndShowsTheSixToolLibrariesAndStoresTheirPaths)
{
    ASSERT_TRUE(mainMenu) << menuError.toStdString();
    loadMenus({});

    // Copied in, and shown in the folder's own order.
    QStringList installed = QDir(folders.tool).entryList(QDir::Files, QDir::Unsorted);
    ASSERT_EQ(installed.size(), 6);
    QStringList names;
    for (const QString &file : installed)
        names << QFileInfo(file).completeBaseName();
    EXPECT_EQ(titles(menus().sectionEntries(0)), names);
    EXPECT_TRUE(menus().sectionEntries(1).empty());
    for (QAction *add : menus().addToolsMyMenuMenu()->actions())
        EXPECT_FALSE(add->isEnabled()) << menuItemTitle(add).toStdString();
    for (QAction *remove : menus().removeToolsMyMenuMenu()->actions())
        EXPECT_TRUE(remove->isEnabled()) << menuItemTitle(remove).toStdString();

    // Each entry's tag is its library's, 9906001 on; its submenu lists the root elements.
    std::vector<int> tags;
    for (QAction *entry : menus().sectionEntries(0))
        tags.push_back(menuItemTag(entry));
    std::sort(tags.begin(), tags.end());
    EXPECT_EQ(tags, (std::vector<int>{9906001, 9906002, 9906003, 9906004, 9906005, 9906006}));
    const std::vector<std::shared_ptr<CLVLib>> &shown = delegate.fields().libMenus;
    ASSERT_EQ(shown.size(), 6u);
    for (QAction *entry : menus().sectionEntries(0)) {
        const auto library = std::find_if(shown.begin(), shown.end(), [entry](const auto &lib) {
            return lib->menuTagLibrary() == menuItemTag(entry);
        });
        ASSERT_NE(library, shown.end());
        ASSERT_TRUE(entry->menu());
        EXPECT_EQ(entry->menu()->actions().size(), qsizetype((*library)->libCollectionElement().count()));
        EXPECT_GT((*library)->libCollectionElement().count(), 10);
    }
    // The letters are graphics that read back.
    const auto letters = std::find_if(shown.begin(), shown.end(), [](const auto &lib) {
        return lib->titleLib() == QStringLiteral("CharacterBuilderLibrary");
    });
    ASSERT_NE(letters, shown.end());
    const std::shared_ptr<CLVLibElement> first = (*letters)->libCollectionElement().libElementAtIndex(0);
    ASSERT_TRUE(first && first->graphicElement());
    EXPECT_EQ(first->graphicElement()->graphicType(), QStringLiteral("CLVBezier"));
    EXPECT_GT(first->graphicElement()->hiddenBounds().size.height, 20);

    // The stored configuration: the six paths, names on, icons off, and no first-show marker left.
    QStringList expected;
    for (const QString &file : installed)
        expected << QDir(folders.tool).filePath(file);
    EXPECT_EQ(storedPaths(), expected);
    EXPECT_EQ(storedConfig().value(QString::fromLatin1(kShowNamesMyMenuKey)).toString(), QStringLiteral("YES"));
    EXPECT_EQ(storedConfig().value(QString::fromLatin1(kShowIconsMyMenuKey)).toString(), QStringLiteral("NO"));
    EXPECT_FALSE(storedConfig().contains(QString::fromLatin1(kForceShowToolLibsKey)));
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_EQ(menuItemState(mainMenu->itemWithTag(kShowNamesMyMenuItemTag)), MenuItemState::On);
    EXPECT_EQ(menuItemState(mainMenu->itemWithTag(kShowIconsMyMenuItemTag)), MenuItemState::Off);
}

TEST_F(LibraryMenusTest, theUpdateCheckReplacesOnlyOlderInstalledLibrariesAndAFailedCopyKeepsTheInstalledOne)
{
    MenuLibraries libraries(delegate, folders);
    ASSERT_TRUE(libraries.installMyMenuToolLibs().isEmpty());
    const QDateTime now = QDateTime::currentDateTime();
    // Math: older than the program's copy. Stellate: edited and saved by the user since.
    // Tools: the program's copy cannot be read (a folder stands in its place), and is newer.
    writeBytes(toolFile("Math"), "old math");
    setModified(toolFile("Math"), now.addDays(-2));
    setModified(bundleFile("Math"), now.addDays(-1));
    writeBytes(toolFile("Stellate"), "user's stellate");
    setModified(toolFile("Stellate"), now.addDays(-1));
    setModified(bundleFile("Stellate"), now.addDays(-2));
    writeBytes(toolFile("Tools"), "installed tools");
    setModified(toolFile("Tools"), now.addDays(-2));
    ASSERT_TRUE(QFile::remove(bundleFile("Tools")));
    ASSERT_TRUE(QDir().mkpath(bundleFile("Tools")));

    libraries.checkForUpdatedToolLibs();
    EXPECT_EQ(fileBytes(toolFile("Math")), fileBytes(bundleFile("Math")));
    EXPECT_EQ(fileBytes(toolFile("Stellate")), QByteArray("user's stellate"));
    EXPECT_EQ(fileBytes(toolFile("Tools")), QByteArray("installed tools"));
    // No temporary file is left beside them.
    EXPECT_EQ(QDir(folders.tool).entryList(QDir::Files | QDir::Hidden).size(), 6);
}

TEST_F(LibraryMenusTest, twoInstalledLibrariesWithoutTheLettersGetThemCopiedInWithoutAnEntry)
{
    ASSERT_TRUE(QDir().mkpath(folders.tool));
    for (const char *name : {"Math", "Tools"})
        ASSERT_TRUE(QFile::copy(bundleFile(name), toolFile(name)));
    PlistDictionary config;
    PlistArray paths;
    paths.append(PlistValue::string(toolFile("Math")));
    paths.append(PlistValue::string(toolFile("Tools")));
    config.insert(QString::fromLatin1(kMenuLibsPathsKey), PlistValue(paths));
    loadMenus(statesWithConfig(config));

    EXPECT_TRUE(QFileInfo(toolFile(kCharacterBuilderLibraryName)).isFile());
    EXPECT_EQ(titles(menus().sectionEntries(0)).size(), 2);
    EXPECT_FALSE(titles(menus().sectionEntries(0)).contains(kCharacterBuilderLibraryName));
    // The tool section is built again as libraries come in: its items are looked for each time.
    const auto item = [](QMenu *menu) -> QAction * {
        for (QAction *found : menu->actions())
            if (menuItemTitle(found) == QLatin1String(kCharacterBuilderLibraryName))
                return found;
        return nullptr;
    };
    QAction *add = item(menus().addToolsMyMenuMenu());
    ASSERT_TRUE(add);
    EXPECT_TRUE(add->isEnabled());

    // Adding it reads it in the background, the item waiting meanwhile; then it has an entry
    // before the user section, the stored paths hold it and the menu keys are applied again.
    const int reappliedAtLaunch = reapplications;
    add->trigger();
    EXPECT_FALSE(add->isEnabled());
    EXPECT_EQ(storedPaths().size(), 3);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !menus().readingLibraries(); }, 30000));
    EXPECT_TRUE(titles(menus().sectionEntries(0)).contains(kCharacterBuilderLibraryName));
    add = item(menus().addToolsMyMenuMenu());
    ASSERT_TRUE(add);
    EXPECT_FALSE(add->isEnabled());
    EXPECT_EQ(storedPaths().size(), 3);
    EXPECT_EQ(reapplications, reappliedAtLaunch + 1);

    // Removing it takes the entry away and leaves the file where it is.
    QAction *remove = item(menus().removeToolsMyMenuMenu());
    ASSERT_TRUE(remove && remove->isEnabled());
    remove->trigger();
    EXPECT_FALSE(titles(menus().sectionEntries(0)).contains(kCharacterBuilderLibraryName));
    EXPECT_TRUE(add->isEnabled());
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_EQ(storedPaths().size(), 2);
    EXPECT_TRUE(QFileInfo(toolFile(kCharacterBuilderLibraryName)).isFile());
}

TEST_F(LibraryMenusTest, theOpenLibrarySectionFollowsTheOpenPalettes)
{
    CLVLib plan;
    plan.setMenuTagLibrary(kOpenLibraryEntryTagBase + 1);
    CLVLib parts;
    QWidget planWindow;
    QWidget partsWindow;
    std::vector<LibraryMenus::OpenPalette> open{{&plan, QStringLiteral("Plan"), &planWindow, &plan},
                                                {&parts, QStringLiteral("Parts"), &partsWindow, &parts},
                                                {&parts, QString(), &partsWindow, &parts}};
    LibraryMenus::Hosts hosts;
    hosts.openLibraryPalettes = [&open] { return open; };
    LibraryMenus openMenus(delegate, *mainMenu, std::move(hosts), folders);
    openMenus.syncOpenLibariesMenu();
    // Each takes the smallest tag no open palette's library holds (Plan's tag from before counts
    // as taken); a palette without a title gets no entry.
    EXPECT_EQ(titles(openMenus.sectionEntries(2)), (QStringList{"Plan", "Parts"}));
    EXPECT_EQ(plan.menuTagLibrary(), kOpenLibraryEntryTagBase + 2);
    EXPECT_EQ(parts.menuTagLibrary(), kOpenLibraryEntryTagBase + 1);

    // An entry whose palette closed goes; the ones left stay as they are.
    open.erase(open.begin());
    openMenus.syncOpenLibariesMenu();
    ASSERT_EQ(titles(openMenus.sectionEntries(2)), QStringList{"Parts"});
    EXPECT_EQ(menuItemTag(openMenus.sectionEntries(2).front()), int(kOpenLibraryEntryTagBase + 1));
    openMenus.sectionEntries(2).front()->trigger();
    EXPECT_TRUE(partsWindow.isVisible());
}

TEST_F(LibraryMenusTest, bothFlagsOffGiveNamesBackAndHidingNamesShowsIconsOnly)
{
    PlistDictionary config;
    config.insert(QString::fromLatin1(kShowNamesMyMenuKey), PlistValue::string(QStringLiteral("NO")));
    config.insert(QString::fromLatin1(kShowIconsMyMenuKey), PlistValue::string(QStringLiteral("NO")));
    loadMenus(statesWithConfig(config));
    EXPECT_TRUE(delegate.fields().showNamesMyMenu);
    EXPECT_FALSE(delegate.fields().showIconsMyMenu);
    EXPECT_EQ(storedConfig().value(QString::fromLatin1(kShowNamesMyMenuKey)).toString(), QStringLiteral("YES"));
    ASSERT_FALSE(menus().sectionEntries(0).empty());
    QAction *element = menus().sectionEntries(0).front()->menu()->actions().front();
    EXPECT_FALSE(menuItemTitle(element).isEmpty());
    EXPECT_TRUE(element->icon().isNull());
    EXPECT_TRUE(menuItemTakesRecordedTitle(element));

    // Names hidden while icons are hidden: icons come on, titles go, and the menu keys leave the
    // empty titles alone.
    menus().showNamesMyMenuAction();
    EXPECT_FALSE(delegate.fields().showNamesMyMenu);
    EXPECT_TRUE(delegate.fields().showIconsMyMenu);
    EXPECT_TRUE(menuItemTitle(element).isEmpty());
    ASSERT_FALSE(element->icon().isNull());
    EXPECT_EQ(element->icon().availableSizes().front(), QSize(kLibraryMenuIconSide, kLibraryMenuIconSide));
    EXPECT_FALSE(menuItemTakesRecordedTitle(element));
    EXPECT_EQ(menuItemState(mainMenu->itemWithTag(kShowIconsMyMenuItemTag)), MenuItemState::On);
    EXPECT_EQ(storedConfig().value(QString::fromLatin1(kShowNamesMyMenuKey)).toString(), QStringLiteral("NO"));
    // Icons hidden in turn: names come back.
    menus().showIconsMyMenuAction();
    EXPECT_TRUE(delegate.fields().showNamesMyMenu);
    EXPECT_FALSE(delegate.fields().showIconsMyMenu);
    EXPECT_FALSE(menuItemTitle(element).isEmpty());
}

TEST_F(LibraryMenusTest, entryTagsTakeTheSmallestFreeNumberAndBasePlus100PastNinetyNine)
{
    std::vector<std::int64_t> all;
    for (int n = 1; n <= 99; ++n)
        all.push_back(kToolUserEntryTagBase + n);
    const struct {
        std::vector<std::int64_t> used;
        std::int64_t expected;
    } cases[] = {
        {{}, kToolUserEntryTagBase + 1},
        {{kToolUserEntryTagBase + 1, kToolUserEntryTagBase + 2, kToolUserEntryTagBase + 4}, kToolUserEntryTagBase + 3},
        // Tags of the other base take nothing here.
        {{kOpenLibraryEntryTagBase + 1}, kToolUserEntryTagBase + 1},
        {all, kToolUserEntryTagBase + 100},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MenuLibraries::newMenuTag(1, kToolUserEntryTagBase, c.used), c.expected);
}

TEST_F(LibraryMenusTest, aStoredConfigurationNamingOnlyMissingFilesLoadsNothingSaysNothingAndDropsThePaths)
{
    PlistDictionary config;
    PlistArray paths;
    paths.append(PlistValue::string(root.filePath(QStringLiteral("gone/Parts.vlodoclib"))));
    paths.append(PlistValue::string(root.filePath(QStringLiteral("gone/More.vlojsonlib"))));
    config.insert(QString::fromLatin1(kMenuLibsPathsKey), PlistValue(paths));
    config.insert(QString::fromLatin1(kShowIconsMyMenuKey), PlistValue::string(QStringLiteral("YES")));
    loadMenus(statesWithConfig(config));

    EXPECT_TRUE(delegate.fields().libMenus.empty());
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_TRUE(menus().sectionEntries(0).empty());
    EXPECT_TRUE(menus().sectionEntries(1).empty());
    EXPECT_FALSE(storedConfig().contains(QString::fromLatin1(kMenuLibsPathsKey)));
    // The other settings are kept, and the tool libraries can still be added.
    EXPECT_EQ(storedConfig().value(QString::fromLatin1(kShowIconsMyMenuKey)).toString(), QStringLiteral("YES"));
    EXPECT_EQ(menus().addToolsMyMenuMenu()->actions().size(), 6);
    for (QAction *add : menus().addToolsMyMenuMenu()->actions())
        EXPECT_TRUE(add->isEnabled());
}

TEST_F(LibraryMenusTest, aUserLibraryIsCopiedInListedUnderItsOwnTitleAndRemovedWithItsFile)
{
    loadMenus({});
    const QString source = root.filePath(QStringLiteral("My Parts.vlodoclib"));
    ASSERT_TRUE(QFile::copy(bundleFile("Math"), source));
    chosenFile = source;
    menus().menuAddVLLibAction();
    menus().menuAddVLLibAction();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !menus().readingLibraries(); }, 30000));

    // Added twice: two entries for one copy, both in the stored paths.
    const QString copy = QDir(folders.user).filePath(QStringLiteral("My Parts.vlodoclib"));
    EXPECT_TRUE(QFileInfo(copy).isFile());
    EXPECT_EQ(titles(menus().sectionEntries(1)), (QStringList{"My Parts", "My Parts"}));
    EXPECT_EQ(storedPaths().count(copy), 2);
    EXPECT_EQ(delegate.fields().openLibraryDirectory, root.path());
    ASSERT_EQ(menus().removeLibrariesMyMenuMenu()->actions().size(), 2);

    // Removing deletes the copy; the second entry then has no file and stays.
    menus().removeLibrariesMyMenuMenu()->actions().front()->trigger();
    EXPECT_FALSE(QFileInfo(copy).exists());
    EXPECT_TRUE(QFileInfo(source).isFile());
    EXPECT_EQ(menus().sectionEntries(1).size(), 1u);
    menus().removeLibrariesMyMenuMenu()->actions().back()->trigger();
    EXPECT_EQ(menus().sectionEntries(1).size(), 1u);
    EXPECT_TRUE(alerts.isEmpty());
    // Cancelled: nothing changes.
    chosenFile.clear();
    menus().menuAddVLLibAction();
    EXPECT_EQ(menus().sectionEntries(1).size(), 1u);
}

TEST_F(LibraryMenusTest, aLargeUserLibraryIsReadWithoutHoldingTheLaunchAndKeepsItsPlaceAndPath)
{
    // A user library of 5,000 elements, then a small one the menu lists after it.
    ASSERT_TRUE(QDir().mkpath(folders.user));
    const QString large = QDir(folders.user).filePath(QStringLiteral("Large.vlojsonlib"));
    {
        CLVLibDocument written;
        for (int i = 0; i < 5000; ++i) {
            auto box = std::make_shared<CLVRectangle>();
            box->bezCreateWithRect({{0, 0}, {10.0 + i % 7, 10}});
            written.clvLib().libCollectionElement().addLibElement(
                std::make_shared<CLVLibGraphicElement>(box, QStringLiteral("E%1").arg(i)));
        }
        ASSERT_TRUE(written.saveToURL(large, FileTypeCode::LibraryJSON));
    }
    const QString small = QDir(folders.user).filePath(QStringLiteral("Small.vlodoclib"));
    ASSERT_TRUE(QFile::copy(bundleFile("Math"), small));
    PlistDictionary config;
    PlistArray paths;
    paths.append(PlistValue::string(large));
    paths.append(PlistValue::string(small));
    config.insert(QString::fromLatin1(kMenuLibsPathsKey), PlistValue(paths));

    menus().loadMyMenuConfig(statesWithConfig(config));
    // Launching goes on while the large one is built; the small one, read first, waits its turn.
    ASSERT_TRUE(menus().readingLibraries());
    EXPECT_TRUE(menus().sectionEntries(1).empty());
    // What is recorded meanwhile keeps the libraries still being read.
    menus().showIconsMyMenuAction();
    EXPECT_EQ(storedPaths(), (QStringList{large, small}));

    ASSERT_TRUE(QTest::qWaitFor([this] { return !menus().readingLibraries(); }, 30000));
    EXPECT_EQ(titles(menus().sectionEntries(1)), (QStringList{"Large", "Small"}));
    ASSERT_EQ(delegate.fields().libMenus.size(), 2u);
    EXPECT_EQ(delegate.fields().libMenus.front()->libCollectionElement().count(), 5000);
    // Its element items come in batches as the event loop turns, the menu keys applied after.
    const int reapplied = reapplications;
    QMenu *elements = menus().sectionEntries(1).front()->menu();
    EXPECT_TRUE(QTest::qWaitFor([elements] { return elements->actions().size() == 5000; }, 30000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return reapplications > reapplied; }));
    EXPECT_EQ(menuItemTitle(elements->actions().back()), QStringLiteral("E4999"));
    EXPECT_EQ(storedPaths(), (QStringList{large, small}));
    EXPECT_TRUE(alerts.isEmpty());
}

TEST_F(LibraryMenusTest, elementItemsAreDisabledWithoutAFrontDrawing)
{
    loadMenus({});
    QMenu *submenu = menus().sectionEntries(0).front()->menu();
    ASSERT_TRUE(submenu);
    submenu->aboutToShow();
    for (QAction *item : submenu->actions())
        EXPECT_FALSE(item->isEnabled());
    // Titled "??" only when there is neither a name nor a graphic.
    CLVLibArrangeToolElement nameless;
    EXPECT_EQ(MenuLibraries::libMenuTitleForElement(nameless), QStringLiteral("??"));
}

} // namespace
} // namespace velloran
