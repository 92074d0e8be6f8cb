/*
 * Drives the font map window through its buttons, pop-ups, menus and table model, then compares
 * three things: what the table shows, the set the host holds in memory, and the set read back from
 * the FontMaps folder. That comparison separates edits that are written at once from edits that
 * stay in memory. The window reaches its set, preferences, alerts and character maps through a
 * host, which here is a plain object the tests can read and change directly. A change made behind
 * the window's back needs a sync call before the table is checked. The fixture empties the folder
 * before it loads the set, and loads the set before it builds the controller.
 */
#include "ui/fontmap/CLVFontMapController.h"

#include "canvas/clipboard/PasteboardTypes.h"
#include "foundation/PlatformUtilities.h"
#include "model/archive/ApplicationSupportFiles.h"
#include "model/archive/CLVCharacterMap.h"
#include "model/archive/CLVFontConversionRecord.h"
#include "ui/fontmap/CLVDataSourceFontMap.h"
#include "ui/fontmap/CLVFontAnalysis.h"
#include "ui/fontmap/FontMapWindowHost.h"
#include "ui/menus/MainMenu.h"
#include "ui/panels/layout/PaletteRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QItemSelectionModel>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWidgetAction>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Decodes the bytes as Latin-1, so the literals passed in should stay ASCII: a UTF-8 accent would
// turn into two characters.
QString key(const char *text)
{
    return QString::fromLatin1(text);
}

// Stands in for the application behind the window. Each setter only stores its value in a public
// member, so a test can see what the window asked for, or prepare a state before the window reads
// it.
class TestWindowHost final : public FontMapWindowHost {
public:
    [[nodiscard]] FontMapAlertPresenter *fontMapAlerts() const override { return alerts; }
    [[nodiscard]] std::shared_ptr<CLVFontMapSet> currentFontMapSet() const override { return set; }
    void setCurrentFontMapSet(std::shared_ptr<CLVFontMapSet> next) override { set = std::move(next); }
    void recordFontMapSetName(const QString &name) override { recorded = name; }
    [[nodiscard]] bool preferEmbeddedGlyphs() const override { return prefer; }
    void setPreferEmbeddedGlyphs(bool on) override { prefer = on; }
    [[nodiscard]] MainMenuItems *mainMenu() const override { return menu; }
    // The interface hands out a modifiable store from a const method, which is why `maps` has to
    // be mutable.
    [[nodiscard]] CharacterMapStore &characterMaps() const override { return maps; }

    std::shared_ptr<CLVFontMapSet> set;
    // The test's own character maps, over the test's application folder.
    mutable CharacterMapStore maps;
    MainMenuItems *menu = nullptr;
    QString recorded;
    bool prefer = false;
    // Not owned. The fixture points it at its own recorder; hosts made directly in a test leave it
    // null.
    FontMapAlertPresenter *alerts = nullptr;
};

// Collects the errors in order of arrival and shows nothing, so a refusal can be counted without a
// dialog waiting for an answer.
class WindowAlerts final : public FontMapAlertPresenter {
public:
    void presentFontMapError(const CLVError &error) override { errors.push_back(error); }
    std::vector<CLVError> errors;
};

// A missing map and a map without rows both give an empty list, so a test that must tell them
// apart checks the optional itself. A row without an external name gives an empty string and keeps
// its place.
std::vector<QString> mappedNames(const std::optional<CLVFontMap> &map)
{
    std::vector<QString> names;
    if (map) {
        for (const CLVFontMapRecord &record : map->fontMapRecords())
            names.push_back(record.mappedNameFontMap.value_or(QString()));
    }
    return names;
}

// Each test starts with no FontMaps folder and no character maps file, the Default set current.
class FontMapWindow : public ::testing::Test {
protected:
    // The files go first, so that loading "Default" finds nothing from an earlier test. The
    // controller is built last, when the host already has its alerts and its set.
    void SetUp() override
    {
        QDir(fontMapsFolderPath()).removeRecursively();
        QFile::remove(applicationSupportFolderPath() + QStringLiteral("/CharacterMaps.plist"));
        host.alerts = &alerts;
        host.set = loadFontMapSetNamed(key("Default"));
        controller = std::make_unique<CLVFontMapController>(services());
        controller->window()->show();
        families = QFontDatabase::families();
        // The tests index families[0] and families[1]. A fatal failure here keeps the test body
        // from running, so neither index is used on a shorter list.
        ASSERT_GE(families.size(), 2);
    }
    void TearDown() override
    {
        // The window goes before the folder is removed, so none is left that could write into it
        // again.
        controller.reset();
        QDir(fontMapsFolderPath()).removeRecursively();
    }
    // Calls the pop-ups' actions directly, file type first and then direction. Tests that skip
    // this work on the map the window starts with, SVG Import, as their checks of the stored set
    // show.
    void focus(const char *extension, const char *direction)
    {
        controller->fileTypeFontMapPopupAction(key(extension));
        controller->directionFontMapPopupAction(key(direction));
    }
    void type(const QString &text)
    {
        // keyClicks sends real key events, so the field reports the text as edited by the user,
        // which setText would not do. With an empty string no key is sent and clearing the field
        // is the whole effect.
        controller->mappedFontText()->clear();
        QTest::keyClicks(controller->mappedFontText(), text);
    }
    // Adds a row through the window: the name typed, the family chosen, Add.
    void addRow(const QString &external, const QString &family)
    {
        type(external);
        controller->osxFontPopupAction(family);
        // click() does nothing on a disabled button, so a call that repeats a row as it stands
        // changes nothing. If the key already has a row, the same click replaces it instead of
        // adding one.
        controller->addFontMapRecordButton()->click();
    }
    void selectRows(std::initializer_list<int> rows)
    {
        QTableView *table = controller->fontMapTableView();
        // The Select flag adds to what is already selected, so the old selection is cleared first.
        // Going row by row allows gaps such as {0, 2}, and the Rows flag widens column 0 to the
        // whole row.
        table->clearSelection();
        for (const int row : rows)
            table->selectionModel()->select(table->model()->index(row, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Loads a separate set on every call and never returns the host's object, so what it shows is
    // what was written and not what the window holds in memory.
    [[nodiscard]] static std::shared_ptr<CLVFontMapSet> stored(const char *name) { return loadFontMapSetNamed(key(name)); }
    [[nodiscard]] static bool fileExists(const QString &name)
    {
        return QFile::exists(fontMapsFolderPath() + u'/' + name + QStringLiteral(".plist"));
    }
    [[nodiscard]] QAction *menuItem(const char *name) const
    {
        // Looks the item up by object name and not by title, because titles change with the
        // current set, as Clear and Remove do.
        return controller->actionsMenu()->findChild<QAction *>(key(name));
    }
    [[nodiscard]] QStringList chooseTitles() const
    {
        QStringList titles;
        auto *choose = controller->actionsMenu()->findChild<QMenu *>(QStringLiteral("chooseFontMapMenu"));
        // The titles keep the menu's order, so comparing the whole list also checks how the sets
        // are sorted.
        for (const QAction *item : choose->actions())
            titles << item->text();
        return titles;
    }

    // The window's services: the test's host.
    [[nodiscard]] CLVPanelServices services() const
    {
        // Returns a new value each time over the same host, so a test can add a service of its
        // own, such as the help opener, and still share the fixture's state.
        CLVPanelServices made;
        made.fontMapWindow = hostOwner;
        return made;
    }

    // This pointer is what keeps the host alive, since the window does not own it. It is declared
    // before the reference bound to it and before the controller, so both are gone before the host
    // is.
    std::shared_ptr<TestWindowHost> hostOwner = std::make_shared<TestWindowHost>();
    TestWindowHost &host = *hostOwner;
    WindowAlerts alerts;
    std::unique_ptr<CLVFontMapController> controller;
    QStringList families;
};

TEST_F(FontMapWindow, AddAndReplaceFollowTheKeyOfTheDirection)
{
    focus("dxf", "Import");
    // With no external name typed there is no key for an Import row, so nothing can be added yet.
    EXPECT_FALSE(controller->addFontMapRecordButton()->isEnabled());
    type(key("Foo Sans"));
    EXPECT_TRUE(controller->addFontMapRecordButton()->isEnabled());
    EXPECT_EQ(controller->addFontMapRecordButton()->text(), key("Add"));

    controller->osxFontPopupAction(families[0]);
    controller->addFontMapRecordButton()->click();
    // The first row makes the map, and Add writes the set.
    const std::optional<CLVFontMap> written = stored("Default")->fontMapWithFileType(FileTypeCode::DXF, FontMapDirection::Import);
    ASSERT_TRUE(written);
    ASSERT_EQ(written->fontMapRecords().size(), 1U);
    EXPECT_EQ(written->fontMapRecords()[0].osxNameFontMap, families[0]);
    EXPECT_EQ(written->fontMapRecords()[0].mappedNameFontMap, key("Foo Sans"));
    EXPECT_FALSE(written->fontMapRecords()[0].useEmbeddedGlyphs);
    EXPECT_EQ(controller->fontMapTableView()->model()->rowCount(), 1);
    // The row as it stands: Replace, disabled while that family stays chosen.
    EXPECT_EQ(controller->addFontMapRecordButton()->text(), key("Replace"));
    EXPECT_FALSE(controller->addFontMapRecordButton()->isEnabled());
    controller->osxFontPopupAction(families[1]);
    EXPECT_TRUE(controller->addFontMapRecordButton()->isEnabled());
    controller->addFontMapRecordButton()->click();
    const std::optional<CLVFontMap> replaced = stored("Default")->fontMapWithFileType(FileTypeCode::DXF, FontMapDirection::Import);
    // In Import the external name is the key. "Foo Sans" was found again, so its family changed
    // from families[0] to families[1] and the count stayed at 1.
    ASSERT_EQ(replaced->fontMapRecords().size(), 1U);
    EXPECT_EQ(replaced->fontMapRecords()[0].osxNameFontMap, families[1]);

    // Another file type shows an empty table and makes no map.
    focus("pdf", "Import");
    EXPECT_EQ(controller->fontMapTableView()->model()->rowCount(), 0);
    EXPECT_FALSE(host.set->fontMapWithFileType(FileTypeCode::PDF, FontMapDirection::Import));
    // Rows are looked up in the focused map only: the "Foo Sans" row of the DXF map does not turn
    // the button to Replace here.
    EXPECT_EQ(controller->addFontMapRecordButton()->text(), key("Add"));

    // In Export the chosen family finds the row, whose external name the text replaces.
    focus("dxf", "Export");
    // FOO with families[0] makes the row; BAR with the same family finds that row and takes over
    // its name, leaving BAR alone. In Import the same two calls would leave two rows, because
    // there the names are the keys.
    addRow(key("FOO"), families[0]);
    addRow(key("BAR"), families[0]);
    const std::optional<CLVFontMap> exported = stored("Default")->fontMapWithFileType(FileTypeCode::DXF, FontMapDirection::Export);
    EXPECT_EQ(mappedNames(exported), (std::vector<QString>{key("BAR")}));
    type(QString());
    EXPECT_FALSE(controller->addFontMapRecordButton()->isEnabled());
}

TEST_F(FontMapWindow, CellEditsAndCharacterMapChoicesStayInMemory)
{
    focus("svg", "Import");
    addRow(key("Foo Sans"), families[0]);
    QAbstractItemModel *model = controller->fontMapTableView()->model();
    // Column 0 shows the system family and column 1 the external name. The edit goes through the
    // model, as a cell editor's would, and changes the set in memory; the file read back below
    // still has the old name.
    EXPECT_TRUE(model->setData(model->index(0, 1), key("Edited"), Qt::EditRole));
    EXPECT_EQ(model->index(0, 1).data().toString(), key("Edited"));
    EXPECT_EQ(mappedNames(stored("Default")->fontMapWithFileType(FileTypeCode::SVG, FontMapDirection::Import)),
              (std::vector<QString>{key("Foo Sans")}));
    // A row preferring embedded glyphs shows so in an Import map, and a missing name shows dashes.
    host.set->recordUnmappedFont(key("Bar Serif"), FileTypeCode::SVG, FontMapDirection::Import);
    // The record was put into the set directly, so the table learns of it only through this call.
    // It arrives as row 1, after the row added through the window.
    controller->syncFontMapPanel();
    EXPECT_EQ(model->index(1, 0).data().toString(), CLVDataSourceFontMap::embeddedGlyphText());
    // maps[0] is the SVG Import map, the only one in the set, and record 1 is the unmapped font.
    // Without the embedded-glyph choice and without a family, its cell has only the dashes left to
    // show.
    host.set->editFontMaps([](std::vector<CLVFontMap> &maps) { maps[0].fontMapRecords()[1].useEmbeddedGlyphs = false; });
    controller->syncFontMapPanel();
    EXPECT_EQ(model->index(1, 0).data().toString(), key(" - - - - "));
}

TEST_F(FontMapWindow, ActionMenuOffersTheSetOperations)
{
    // The empty Default set: nothing to duplicate, rename or clear; Choose lists the built-in
    // sets but neither the current one nor a second "Default".
    EXPECT_EQ(controller->actionsMenu()->actions().at(0)->text(), key("Default"));
    // One item serves two purposes: its title is Clear while the Default set is current and Remove
    // for another set, as checked again once Wingdings has been chosen.
    EXPECT_EQ(menuItem("removeFontMapItem")->text(), key("Clear"));
    EXPECT_FALSE(menuItem("duplicateFontMapItem")->isEnabled());
    EXPECT_FALSE(menuItem("renameFontMapItem")->isEnabled());
    EXPECT_FALSE(menuItem("removeFontMapItem")->isEnabled());
    EXPECT_EQ(chooseTitles(), (QStringList{key("Symbol Font Map"), key("Wingdings"), key("Wolfram Mathematica")}));

    addRow(key("Foo Sans"), families[0]);
    EXPECT_TRUE(menuItem("duplicateFontMapItem")->isEnabled());
    EXPECT_FALSE(menuItem("renameFontMapItem")->isEnabled()); // the Default set keeps its name
    EXPECT_TRUE(menuItem("removeFontMapItem")->isEnabled());

    controller->chooseFontMapAction(key("Wingdings"));
    EXPECT_EQ(host.set->nameFontMapSet(), key("Wingdings"));
    // Choosing a set records its name with the host. Duplicating, further down, also changes the
    // current set but leaves this record alone.
    EXPECT_EQ(host.recorded, key("Wingdings"));
    EXPECT_EQ(controller->actionsMenu()->actions().at(0)->text(), key("Wingdings"));
    EXPECT_EQ(menuItem("removeFontMapItem")->text(), key("Remove"));
    EXPECT_TRUE(menuItem("renameFontMapItem")->isEnabled());
    EXPECT_EQ(chooseTitles(), (QStringList{key("Default"), key("Symbol Font Map"), key("Wolfram Mathematica")}));
    // Choosing wrote the set it left.
    EXPECT_EQ(mappedNames(stored("Default")->fontMapWithFileType(FileTypeCode::SVG, FontMapDirection::Import)),
              (std::vector<QString>{key("Foo Sans")}));

    // Without a Default file, Default is still offered once.
    ASSERT_TRUE(QFile::remove(fontMapsFolderPath() + QStringLiteral("/Default.plist")));
    // The file was removed behind the window's back, so the menu has to be rebuilt before its
    // titles are read. The ASSERT on the removal also proves that the file had been written.
    controller->syncFontMapPanel();
    EXPECT_EQ(chooseTitles().count(key("Default")), 1);

    // Duplicating makes the copy current under a free name; the recorded name stays.
    controller->duplicateFontMapAction();
    EXPECT_EQ(host.set->nameFontMapSet(), key("Wingdings Copy"));
    EXPECT_TRUE(fileExists(key("Wingdings Copy")));
    EXPECT_EQ(host.recorded, key("Wingdings"));

    // Cut and Copy need rows, Paste the rows on the clipboard.
    QApplication::clipboard()->clear();
    // The menu is never popped up. Raising the signal by hand stands for opening it, and the
    // states of Cut, Copy and Paste are read afterwards. The clipboard was cleared first because
    // it is shared and may hold rows from another test.
    Q_EMIT controller->actionsMenu()->aboutToShow();
    EXPECT_FALSE(menuItem("cutFontMapItem")->isEnabled());
    EXPECT_FALSE(menuItem("pasteFontMapItem")->isEnabled());
    controller->fileTypeFontMapPopupAction(key("svg"));
    // The current set is now the copy of Wingdings, whose SVG Import map must have at least one
    // row for index 0 to be valid.
    selectRows({0});
    controller->copyFontMapAction();
    Q_EMIT controller->actionsMenu()->aboutToShow();
    EXPECT_TRUE(menuItem("copyFontMapItem")->isEnabled());
    EXPECT_TRUE(menuItem("pasteFontMapItem")->isEnabled());
}

TEST_F(FontMapWindow, CutAndPasteRowsWriteTheSet)
{
    for (const char *name : {"A", "B", "C"})
        addRow(key(name), families[0]);
    // Cutting rows 0 and 2 of A, B, C must leave B. The gap matters: removing row 0 first and then
    // index 2 of the shortened list would miss C.
    selectRows({0, 2});
    controller->cutFontMapAction();
    EXPECT_EQ(controller->fontMapTableView()->model()->rowCount(), 1);
    EXPECT_EQ(mappedNames(stored("Default")->fontMapWithFileType(FileTypeCode::SVG, FontMapDirection::Import)),
              (std::vector<QString>{key("B")}));
    const QMimeData *clipboard = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(clipboard);
    // The rows travel under the application's own MIME type as a property list: a dictionary whose
    // "FontMapRecords" array holds one entry for each row, here A and C.
    const PlistValue rows = plistFromData(clipboard->data(key("application/x-velloran-fontmap-rows")));
    ASSERT_TRUE(rows.isDictionary());
    EXPECT_EQ(rows.toDictionary().value(u"FontMapRecords").toArray().count(), 2);

    // Pasted at the end without a selection; the row now at a copied index stays.
    controller->pasteFontMapAction();
    // The copied rows had the indexes 0 and 2, and B sits at 0 by now. It is neither replaced nor
    // moved; A and C go in after it in their old order.
    EXPECT_EQ(mappedNames(stored("Default")->fontMapWithFileType(FileTypeCode::SVG, FontMapDirection::Import)),
              (std::vector<QString>{key("B"), key("A"), key("C")}));

    // Into another map the rows go with that map's own file type and direction.
    focus("pdf", "Import");
    // Pasting does not use the clipboard up, so the same two rows can be pasted a second time.
    controller->pasteFontMapAction();
    const std::optional<CLVFontMap> pdf = stored("Default")->fontMapWithFileType(FileTypeCode::PDF, FontMapDirection::Import);
    EXPECT_EQ(mappedNames(pdf), (std::vector<QString>{key("A"), key("C")}));
    // Focusing a file type makes no map by itself; the paste did. The set now holds the SVG map
    // and the PDF map.
    EXPECT_EQ(host.set->fontMapSet().size(), 2U);
}

TEST_F(FontMapWindow, DraggingRowsReordersThem)
{
    for (const char *name : {"P", "Q", "R", "S", "T"})
        addRow(key(name), families[0]);
    QAbstractItemModel *model = controller->fontMapTableView()->model();
    // The indexes lie in different columns on purpose: a cell of either column stands for its
    // whole row, so P and R are dragged. mimeData passes ownership to the caller, hence the
    // unique_ptr.
    std::unique_ptr<QMimeData> dragged(model->mimeData({model->index(0, 0), model->index(2, 1)}));
    ASSERT_TRUE(dragged);
    EXPECT_FALSE(model->canDropMimeData(dragged.get(), Qt::CopyAction, -1, -1, model->index(1, 0))); // onto a row
    ASSERT_TRUE(model->canDropMimeData(dragged.get(), Qt::CopyAction, 3, 0, QModelIndex()));
    // The action says copy, yet the rows move: five remain. P and R keep their order and end up at
    // indexes 2 and 3, between S and T, and the new order is written to the file.
    model->dropMimeData(dragged.get(), Qt::CopyAction, 3, 0, QModelIndex());
    EXPECT_EQ(mappedNames(stored("Default")->fontMapWithFileType(FileTypeCode::SVG, FontMapDirection::Import)),
              (std::vector<QString>{key("Q"), key("S"), key("P"), key("R"), key("T")}));
    EXPECT_EQ(model->index(2, 1).data().toString(), key("P"));
    QMimeData other;
    other.setText(key("P"));
    // Plain text is refused even when it matches a row's name; a drop needs the rows' own format.
    EXPECT_FALSE(model->canDropMimeData(&other, Qt::CopyAction, 0, 0, QModelIndex()));
}

TEST_F(FontMapWindow, RenameThroughTheSheetAndRemoveToTheTrash)
{
    // The Default set cannot be renamed, so the set gets another name first. That happens in
    // memory; the Add that follows writes Mine.plist.
    host.set->setNameFontMapSet(key("Mine"));
    addRow(key("Foo Sans"), families[0]);
    ASSERT_TRUE(fileExists(key("Mine")));

    controller->renameFontMapAction();
    CLVDashSaveNamed *sheet = controller->renameSheet();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->parentWidget(), controller->window());
    sheet->nameField()->setText(key("Ours"));
    // Text set by code is not reported as a user's edit, so the buttons are brought up to date by
    // hand. Clicking Save while it was disabled would do nothing.
    sheet->syncSaveButtons();
    sheet->saveButton()->click();
    EXPECT_EQ(host.set->nameFontMapSet(), key("Ours"));
    EXPECT_TRUE(fileExists(key("Ours")));
    // Renaming moves the set: the file with the old name must be gone, not left beside the new
    // one.
    EXPECT_FALSE(fileExists(key("Mine")));
    EXPECT_EQ(controller->actionsMenu()->actions().at(0)->text(), key("Ours"));

    // A name that leaves the folder is refused with the alert.
    controller->addCurrentDashWithName(key("../Elsewhere"));
    // The name is passed straight to the method the sheet would lead to. One alert is recorded,
    // and the current set keeps the name it had.
    EXPECT_EQ(alerts.errors.size(), 1U);
    EXPECT_EQ(host.set->nameFontMapSet(), key("Ours"));

    controller->removeFontMapAction();
    EXPECT_FALSE(fileExists(key("Ours")));
    // The file is moved and not deleted. The path follows the freedesktop layout of the trash, so
    // the test process needs XDG_DATA_HOME set to the folder the trash is kept under.
    EXPECT_TRUE(QFile::exists(QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(QStringLiteral("Trash/files/Ours.plist"))));
    EXPECT_EQ(host.set->nameFontMapSet(), key("Default"));
    // The row was written to Mine and never to Default, so the Default set that becomes current
    // again has nothing to show.
    EXPECT_EQ(controller->fontMapTableView()->model()->rowCount(), 0);
}

TEST_F(FontMapWindow, CharacterMapsAreBuiltLazilySavedAsJsonAndOpenedAgain)
{
    // Until the pop-up first opens it holds its placeholder and no file is read.
    ASSERT_FALSE(controller->characterMapPopupBuilt());
    EXPECT_EQ(controller->characterMapMenu()->actions().size(), 1);
    // A null snapshot means that the store has not loaded its maps yet; merely building the window
    // must not cause that.
    EXPECT_FALSE(hostOwner->maps.snapshot());
    Q_EMIT controller->characterMapMenu()->aboutToShow();
    ASSERT_TRUE(controller->characterMapPopupBuilt());
    QStringList titles;
    for (const QAction *item : controller->characterMapMenu()->actions())
        titles << item->text();
    EXPECT_TRUE(titles.contains(key("Symbol")) && titles.contains(key("Wingdings"))) << titles.join(u',').toStdString();

    addRow(key("Foo Sans"), families[0]);
    controller->setCharacterMapWithName(key("Symbol"));
    // Typing the name again finds the row that was added, and the pop-up then shows that row's
    // character map.
    type(key("Foo Sans"));
    EXPECT_EQ(controller->characterMapPopup()->text(), key("Symbol"));
    // The choice is not written.
    EXPECT_FALSE(stored("Default")->characterMapNameWithMappedName(key("Foo Sans"), FileTypeCode::SVG));

    // The preview lists the row's map, one item per entry, made when it opens.
    QAction *preview = nullptr;
    // The item is found by how its title begins, because the rest names the row's font family and
    // depends on the machine.
    for (QAction *item : controller->characterMapMenu()->actions()) {
        if (item->text().startsWith(key("Preview")))
            preview = item;
    }
    ASSERT_TRUE(preview && preview->menu());
    EXPECT_EQ(preview->text(), key("Preview -> ") + families[0]);
    // The preview's entries are made on this signal, so they are counted only after it has been
    // raised.
    Q_EMIT preview->menu()->aboutToShow();
    const QList<QAction *> entries = preview->menu()->actions();
    ASSERT_EQ(entries.size(), 140);
    auto *first = qobject_cast<QWidgetAction *>(entries.front());
    ASSERT_TRUE(first);
    const QList<QLabel *> labels = first->defaultWidget()->findChildren<QLabel *>();
    // The labels are told apart by position, in the order they were added to the entry: the first
    // holds the character code and ends with a space.
    ASSERT_EQ(labels.size(), 2);
    EXPECT_TRUE(labels[0]->text().startsWith(key("0x00"))) << labels[0]->text().toStdString();
    EXPECT_TRUE(labels[0]->text().endsWith(u' '));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("symbol.json"));
    ASSERT_TRUE(controller->saveCharacterMapToFile(path));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QJsonDocument json = QJsonDocument::fromJson(saved.readAll());
    EXPECT_EQ(json.object().value(u"NameCharacterMap").toString(), key("Symbol"));

    controller->openCharacterMapFile(path);
    const std::shared_ptr<const CLVCharacterMapSet> maps = hostOwner->maps.snapshot();
    // Three maps were loaded and the opened one makes four. It is appended even though a map named
    // "Symbol" is already there, and it equals that one, so nothing was lost in the JSON file.
    ASSERT_EQ(maps->characterMaps().size(), 4U);
    EXPECT_EQ(maps->characterMaps().back(), *maps->characterMapWithName(key("Symbol")));

    // A file that is no map adds an empty one without a name, shown "NA".
    const QString junk = folder.filePath(QStringLiteral("junk.plist"));
    QFile junkFile(junk);
    ASSERT_TRUE(junkFile.open(QIODevice::WriteOnly));
    junkFile.write("not a map");
    // Closing flushes the buffered bytes, so the controller reads the whole content from the disk.
    junkFile.close();
    controller->openCharacterMapFile(junk);
    EXPECT_EQ(hostOwner->maps.snapshot()->characterMaps().size(), 5U);
    // Two items stand before the maps in the menu, and the fifth map has index 4, hence action 2 +
    // 4 = 6.
    EXPECT_EQ(controller->characterMapMenu()->actions().at(2 + 4)->text(), key("NA"));
}

TEST_F(FontMapWindow, EmbeddedGlyphsOfARowOrOfTheApplication)
{
    addRow(key("Foo Sans"), families[0]);
    QCheckBox *box = controller->useEmbeddedGlyphsCheckbox();
    EXPECT_TRUE(box->isEnabled());
    // No row chosen: the application's preference.
    box->click();
    // addRow leaves no row selected, so the click goes to the host's preference and the stored row
    // keeps its own flag, still false.
    EXPECT_TRUE(host.prefer);
    EXPECT_FALSE(stored("Default")->fontMapWithFileType(FileTypeCode::SVG, FontMapDirection::Import)->fontMapRecords()[0].useEmbeddedGlyphs);
    // One row chosen: the row's own choice, written.
    selectRows({0});
    EXPECT_EQ(box->text(), key("Use Embedded Glyphs"));
    // The box now shows the row's flag, which is off although the application's preference was
    // just turned on. Clicking it writes the row and leaves the preference as it was.
    EXPECT_FALSE(box->isChecked());
    box->click();
    EXPECT_TRUE(stored("Default")->fontMapWithFileType(FileTypeCode::SVG, FontMapDirection::Import)->fontMapRecords()[0].useEmbeddedGlyphs);
    EXPECT_TRUE(host.prefer);
    // Only SVG Import has the choice.
    focus("pdf", "Import");
    EXPECT_FALSE(box->isEnabled());
}

CLVFontConversionRecord conversion(const char *external, const char *system, std::uint32_t bits)
{
    return CLVFontConversionRecord(key(external), key(system), bits, std::nullopt);
}

// Pixels of the marking colour in a row of the sheet's table.
int markedPixels(const QImage &grab, const QRect &row)
{
    // A channel may be off by up to 39, which lets the softened edges of glyphs count. Blue must
    // also exceed red by more than 80, so greys never count: 100, 100, 100 gives a difference of
    // 0.
    const QColor marking = FontAnalysisItemDelegate::presentColor();
    int count = 0;
    for (int y = row.top(); y <= row.bottom(); ++y) {
        for (int x = row.left(); x <= row.right(); ++x) {
            const QColor pixel = grab.pixelColor(x, y);
            if (std::abs(pixel.red() - marking.red()) < 40 && std::abs(pixel.green() - marking.green()) < 40 &&
                std::abs(pixel.blue() - marking.blue()) < 40 && pixel.blue() - pixel.red() > 80)
                ++count;
        }
    }
    return count;
}

TEST_F(FontMapWindow, AnalysisSheetMarksRowsInTheMapAndAddsTheChosenOnes)
{
    addRow(key("foo sans"), families[0]);
    // The first record matches the added row but for its case; the second has no row. Between them
    // they cover both states of a line in the sheet.
    const std::vector<CLVFontConversionRecord> records = {
        conversion("FOO SANS", "Serif", kFontConversionSystemFontMatch),
        conversion("Bar Serif", "Sans", kFontConversionEmbeddedGlyphsUsed),
    };
    // Passing records along with the file type and direction focuses that map and also opens the
    // analysis sheet over the window.
    controller->syncFontMapPanelWithFileType(FileTypeCode::SVG, FontMapDirection::Import, records, key("fixture.svg"));
    CLVFontAnalysis *sheet = controller->fontAnalysisPanel();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->parentWidget(), controller->window());
    EXPECT_EQ(sheet->fileNameFontAnalysis()->text(), key("fixture.svg"));
    EXPECT_EQ(sheet->fileTypeFontAnalysis()->text(), key("svg"));
    QTableView *table = sheet->fontAnalysisTableView();
    ASSERT_EQ(table->model()->rowCount(), 2);
    EXPECT_TRUE(sheet->rowIsInFocusFontMap(0)); // case is ignored
    EXPECT_FALSE(sheet->rowIsInFocusFontMap(1));

    // The present row is drawn in the marking colour, the other not.
    QApplication::processEvents();
    // visualRect gives viewport coordinates, so the viewport is grabbed and not the whole table
    // with its headers. Pending events are handled first so that the sheet is laid out and
    // painted.
    const QImage grab = table->viewport()->grab().toImage();
    EXPECT_GT(markedPixels(grab, table->visualRect(table->model()->index(0, 0))), 3);
    EXPECT_EQ(markedPixels(grab, table->visualRect(table->model()->index(1, 0))), 0);

    const auto select = [&](std::initializer_list<int> rows) {
        table->clearSelection();
        for (const int row : rows)
            table->selectionModel()->select(table->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    // The button needs at least one chosen row that the map lacks: nothing chosen or only the
    // present row 0 leaves it disabled, while rows 0 and 1 together enable it.
    EXPECT_FALSE(sheet->toMapButton()->isEnabled());
    select({0});
    EXPECT_FALSE(sheet->toMapButton()->isEnabled());
    select({0, 1});
    EXPECT_TRUE(sheet->toMapButton()->isEnabled());
    sheet->toMapButton()->click();

    // Both appended, the present one again; the embedded-glyph record makes a row preferring them.
    const std::optional<CLVFontMap> map = stored("Default")->fontMapWithFileType(FileTypeCode::SVG, FontMapDirection::Import);
    EXPECT_EQ(mappedNames(map), (std::vector<QString>{key("foo sans"), key("FOO SANS"), key("Bar Serif")}));
    EXPECT_FALSE(map->fontMapRecords()[1].useEmbeddedGlyphs);
    EXPECT_TRUE(map->fontMapRecords()[2].useEmbeddedGlyphs);
    EXPECT_EQ(controller->fontMapTableView()->model()->rowCount(), 3);
    EXPECT_TRUE(sheet->rowIsInFocusFontMap(1));
    // Both rows are still chosen, but both are in the map by now, so there is nothing left to add.
    EXPECT_FALSE(sheet->toMapButton()->isEnabled());
    sheet->okFontAnalysisAction();
    EXPECT_FALSE(sheet->isVisible());
    // OK hides the sheet and empties its table, but the sheet object stays, so the pointers taken
    // above may still be used.
    EXPECT_EQ(table->model()->rowCount(), 0);
}

TEST_F(FontMapWindow, ExportAnalysisMatchesBySystemFamilyAndAnEmptyMapTakesAnyRow)
{
    focus("dxf", "Export");
    controller->syncFontMapPanelWithFileType(FileTypeCode::DXF, FontMapDirection::Export,
                                             {conversion("X", "Serif", 0)}, key("drawing.dxf"));
    CLVFontAnalysis *sheet = controller->fontAnalysisPanel();
    // The map was made for the analysis and has no rows: any selection may be added.
    ASSERT_TRUE(host.set->fontMapWithFileType(FileTypeCode::DXF, FontMapDirection::Export));
    sheet->fontAnalysisTableView()->selectRow(0);
    EXPECT_TRUE(sheet->toMapButton()->isEnabled());
    sheet->toMapAction();
    const std::optional<CLVFontMap> map = host.set->fontMapWithFileType(FileTypeCode::DXF, FontMapDirection::Export);
    ASSERT_EQ(map->fontMapRecords().size(), 1U);
    // In Export the record's system family "Serif" becomes the row's family. The external name "X"
    // is not carried over, so the row has none until one is entered.
    EXPECT_EQ(map->fontMapRecords()[0].osxNameFontMap, key("Serif"));
    EXPECT_FALSE(map->fontMapRecords()[0].mappedNameFontMap);
    // The match goes by the family here; the row has no external name that could be compared.
    EXPECT_TRUE(sheet->rowIsInFocusFontMap(0));
}

TEST_F(FontMapWindow, HelpButtonOpensTheWindowsPageOfTheGuide)
{
    QStringList opened;
    CLVPanelServices withHelp = services();
    // Takes the place of whatever opens the guide: it notes the page asked for and reports
    // success.
    withHelp.helpPages = [&opened](const QString &page) {
        opened.append(page);
        return true;
    };
    // Services are handed over at construction, so the window must be built anew to get the
    // opener. The old one is dropped first; otherwise both would exist while make_unique runs.
    controller.reset();
    controller = std::make_unique<CLVFontMapController>(withHelp);
    controller->window()->show();
    auto *help = controller->window()->findChild<QToolButton *>(QStringLiteral("fontMapHelpButton"));
    ASSERT_TRUE(help);
    help->click();
    EXPECT_EQ(opened, QStringList{QString::fromLatin1(kFontMapHelpPage)});
}

// The shared window outlives the program that handed it its host: once the host has gone with
// its program, the window works on a set of its own.
TEST(FontMapController, KeepsASetOfItsOwnOnceItsHostHasGone)
{
    auto host = std::make_shared<TestWindowHost>();
    host->set = std::make_shared<CLVFontMapSet>();
    CLVPanelServices services;
    services.fontMapWindow = host;
    CLVFontMapController controller(services);
    EXPECT_EQ(controller.panelTarget(), host->set);
    // This drops the last owner even though `services` is still in scope, because the services
    // only refer to the host without keeping it alive.
    host.reset();
    const std::shared_ptr<CLVFontMapSet> own = controller.panelTarget();
    ASSERT_NE(own, nullptr);
    // The second call must return the same set: a new one on each call would lose whatever was
    // edited in between.
    EXPECT_EQ(controller.panelTarget(), own);
}

TEST(FontMapController, RegisteredSoTheMenuItemTogglesItWithItsCheckMark)
{
    // The window is looked up by its class name as text, so the registration and this string have
    // to change together.
    const PaletteRegistration *palette = registeredPalette(key("CLVFontMapController"));
    ASSERT_TRUE(palette);
    QString error;
    std::unique_ptr<MainMenu> menu = MainMenu::fromBundle(&error);
    ASSERT_TRUE(menu) << error.toStdString();
    // The window's check mark follows the host's main menu, not the process's shared one.
    const auto host = std::make_shared<TestWindowHost>();
    // A plain pointer, not ownership. `menu` is declared before the host and the controller, so it
    // outlives both, and closing the window can still reach its item.
    host->menu = menu.get();
    CLVPanelServices services;
    services.fontMapWindow = host;
    CLVFontMapController controller(services);
    QAction *item = menu->itemWithTag(kFontMapMenuItemTag);
    ASSERT_TRUE(item);
    controller.window()->show();
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(controller.window()->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(controller.window()->windowFlags() & Qt::Tool);
    controller.window()->close();
    // Closing the window itself, without going through the menu, must clear the mark too.
    EXPECT_FALSE(item->isChecked());
}

} // namespace
} // namespace velloran
