// The pattern palette's list sheets: saving the edited pattern into lists and managing them, and
// picking a pattern from a list or reading a list file. The list files are the application's
// colour-list folder under a temporary data folder; the read files are written here by hand.
#include "ui/palettes/pattern/CLVOpenPatternList.h"
#include "support/FreshColorListsOfTheRun.h"
#include "support/widgets/PanelServicesFakes.h"
#include "ui/palettes/pattern/CLVPatternNameInput.h"
#include "ui/palettes/pattern/CLVPatternPanel.h"
#include "ui/palettes/pattern/CLVSavePatternList.h"
#include "ui/palettes/pattern/PatternListPopup.h"
#include "ui/palettes/pattern/PatternListSheetSupport.h"

#include "model/colorlists/CLVColorList.h"
#include "model/colorlists/DefaultColorListNames.h"
#include "model/colorlists/DefaultPatternColorLists.h"
#include "platform/UserDefaults.h"
#include "support/OversizedTiles.h"
#include "support/ScopedEnvironmentVariable.h"
#include "text/TextGraphicClasses.h"

#include "GraphicPanelTestDrawing.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace velloran;

namespace {

// Drives the palette's save and open sheets against a real palette window and a document with one
// selected rectangle whose pattern is a green tile. The fixture redirects the data folder before
// building the palette, so stored lists land in a temporary folder. Tests put lists there with
// storeList, bring up a sheet, and run its commands directly or by clicking. They then compare the
// saved lists, the rectangle's pattern, the undo action name and the files. The current list and
// pattern names are state shared by the sheets and the tests, so SetUp clears them and some tests
// set them before a command.
QImage sheetTestTile(QColor color, int side = 4)
{
    QImage tile(side, side, QImage::Format_ARGB32);
    tile.fill(color);
    return tile;
}

// Encodes in memory, so the bytes can go straight into a list file's base64 data without a
// temporary image file.
QByteArray sheetTestPng(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A colour-list file as a user might bring one: the XML written out by hand.
QByteArray sheetTestListFile(const QString &name, const QStringList &keys, const QList<QByteArray> &pngs)
{
    // Keys and tiles are two parallel arrays matched by position: the first key names the first
    // tile. Names go in unescaped, so they must hold no XML special characters such as an
    // ampersand.
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                     "<key>ColorListName</key><string>" + name.toUtf8() + "</string><key>ColorListKeys</key><array>";
    for (const QString &key : keys)
        xml += "<string>" + key.toUtf8() + "</string>";
    xml += "</array><key>ColorListColors</key><array>";
    for (const QByteArray &png : pngs)
        xml += "<dict><key>Image</key><data>" + png.toBase64() + "</data></dict>";
    return xml + "</array></dict></plist>\n";
}

// A missing item counts as disabled, and so does a popup whose model is not a QStandardItemModel.
// An index of -1 from sheetCommandItem therefore gives false here, not a crash.
bool sheetItemEnabled(const QComboBox &popup, int index)
{
    const auto *model = qobject_cast<const QStandardItemModel *>(popup.model());
    return model && model->item(index) && model->item(index)->isEnabled();
}

// Finds a command by what the sheet says the item stands for, not by its text or position, so
// reordering the popup leaves the tests alone. Gives the first match, or -1 when no item carries
// the command.
int sheetCommandItem(const QComboBox &popup, CLVSavePatternList::Command command)
{
    for (int index = 0; index < popup.count(); ++index) {
        if (CLVSavePatternList::commandOfItem(popup, index) == command)
            return index;
    }
    return -1;
}

// Holds the palette, the rectangle it edits and the temporary data folder. Each test gets a fresh
// set, since GoogleTest builds a new fixture object per test.
class PatternListSheetsTest : public ::testing::Test, protected test::GraphicPanelTestDrawing {
protected:
    // Its nextRun() is what tests call before checking that a change reached the file and not just
    // the lists held in memory.
    test::FreshColorListsOfTheRun colorLists;
    // Runs once before the first test of the suite, because the registration is for the whole
    // process and not per test.
    static void SetUpTestSuite() { registerTextGraphicClasses(); }
    void SetUp() override
    {
        // Without a usable temporary folder the list files would have nowhere of their own to go,
        // so the test stops here.
        ASSERT_TRUE(folder.isValid());
        // These calls give references to names that outlive a single test. A name left by an
        // earlier test would otherwise choose the list or pattern a sheet starts with.
        currentPatternListName().clear();
        currentPatternName().clear();
        palette = std::make_unique<CLVPatternPanel>(test::countingBeeps(beeps));
        palette->window()->show();
        palette->setMainWindowDocument(document);
        // Runs the pending synchronising now, so the palette has taken in the document before the
        // rectangle is added.
        syncManager().flush();
        rectangle = addRectangle();
        CLVMutablePattern pattern;
        // Green is the mark of the edited pattern: storeList makes only black and red shades, so a
        // green pixel in a saved list must have come from the rectangle.
        pattern.setImagePattern(sheetTestTile(Qt::green));
        pattern.setPatternFill(true);
        rectangle->setGraphicPattern(std::make_shared<const CLVPattern>(pattern));
        select({rectangle});
        // The selection changed after the flush above, so the palette is synchronised once more to
        // show the rectangle's pattern.
        palette->syncPanel();
    }
    void TearDown() override
    {
        // A failed or refused step can leave an alert open. Alerts are top-level widgets, so one
        // left here would still be found by alertShown() in the next test.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *alert = qobject_cast<QMessageBox *>(widget))
                alert->close();
        }
        palette.reset();
        // Put back after the palette is gone, so the default pattern a test may have changed does
        // not carry over to the next one.
        setUserDefault<CLVPattern>(CLVPattern::sharedDefaultDefault());
    }
    QString listFile(const QString &name) const { return colorListFilePath(name); }
    // A list of the name holding the keys' tiles, registered and written.
    void storeList(const QString &name, const QStringList &keys)
    {
        // Each key gets its own shade of red, rising by 40: three keys get red 0, 40 and 80. Seven
        // keys reach 240; an eighth would ask for 280, beyond what QColor accepts.
        CLVColorList list(name);
        int shade = 0;
        for (const QString &key : keys)
            list.setPatternImageForKey(key, sheetTestTile(QColor(40 * shade++, 0, 0)));
        ASSERT_TRUE(registerAndSaveColorList(list));
    }
    // Brings up the save sheet the way the palette does: the rectangle's pattern is first marked
    // as belonging to the list, the access popup is switched to lists, and only then is the save
    // action run. It may be called again in one test to start from another list. The sheet is
    // reached through the palette, so the reference must not be used once the palette is reset.
    CLVSavePatternList &openSaveSheet(const QString &listName)
    {
        // Patterns are shared as const objects, so the list name is changed in a mutable copy and
        // a new pattern is set on the rectangle.
        CLVMutablePattern inList(*rectangle->graphicPattern());
        inList.setPatternColorList(listName);
        rectangle->setGraphicPattern(std::make_shared<const CLVPattern>(inList));
        palette->syncPanel();
        // The item is looked up by its data value, so the popup's order and wording do not matter.
        // Setting the index in code is followed by an explicit call of the action that a user's
        // choice would run.
        palette->accessPatternPopup()->setCurrentIndex(palette->accessPatternPopup()->findData(int(PatternAccessTarget::Lists)));
        palette->accessPatternPopupAction();
        palette->savePatternAction();
        palette->savePatternListSheet()->syncSavePatternPanel();
        return *palette->savePatternListSheet();
    }
    // Types the name into the prompt and presses Save, as the user does.
    void answerPrompt(CLVSavePatternList &sheet, const QString &name)
    {
        CLVPatternNameInput *prompt = sheet.patternNameInput();
        ASSERT_TRUE(prompt->isVisible());
        prompt->nameField()->setText(name);
        // The save button must accept the name first, since clicking a disabled button does
        // nothing and the test would fail later with a less clear message.
        ASSERT_TRUE(prompt->saveButton()->isEnabled()) << name.toStdString();
        userStep([prompt] { prompt->saveButton()->click(); });
    }
    // Looks only for visible widgets with the list alert's object name. The alert that asks before
    // a list is removed has another name and is not counted.
    bool alertShown() const
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String("patternListAlert") && widget->isVisible())
                return true;
        }
        return false;
    }

    // Must stay above dataHome, whose initialiser reads folder.path(): members are built in the
    // order they are declared. On the way out the order turns round, so dataHome is destroyed
    // while the folder still exists.
    QTemporaryDir folder;
    test::ScopedEnvironmentVariable dataHome{"XDG_DATA_HOME", folder.path()};
    std::unique_ptr<CLVPatternPanel> palette;
    std::shared_ptr<CLVRectangle> rectangle;
    // Counted up through the services given to the palette in SetUp. TearDown resets the palette
    // first, while this counter is still alive.
    int beeps = 0;
};

// Covers both sides of a read-only list: the popups grey out what would change it, and the actions
// themselves refuse when called past the disabled items.
TEST_F(PatternListSheetsTest, TheHatchesListIsReadOnlyButNewDuplicateAndWriteStayAvailable)
{
    storeList(QString::fromLatin1(kDefaultColorListName), {QStringLiteral("ANSI31"), QStringLiteral("ANSI32")});
    CLVSavePatternList &sheet = openSaveSheet(QString::fromLatin1(kDefaultColorListName));
    ASSERT_TRUE(sheet.isVisible());
    QComboBox *patterns = sheet.patternPopup();
    for (int index = 0; index < patterns->count(); ++index)
        EXPECT_FALSE(sheetItemEnabled(*patterns, index)) << index;
    QComboBox *lists = sheet.listPopup();
    using Command = CLVSavePatternList::Command;
    EXPECT_FALSE(sheetItemEnabled(*lists, sheetCommandItem(*lists, Command::RenameList)));
    EXPECT_FALSE(sheetItemEnabled(*lists, sheetCommandItem(*lists, Command::RemoveList)));
    // The entry of the shown list is greyed out as well, besides the commands that would alter it.
    EXPECT_FALSE(sheetItemEnabled(*lists, lists->currentIndex()));
    for (Command open : {Command::NewList, Command::DuplicateList, Command::WriteList})
        EXPECT_TRUE(sheetItemEnabled(*lists, sheetCommandItem(*lists, open)));
    EXPECT_FALSE(sheet.useButton()->isEnabled());

    // Even when asked directly, nothing is added, renamed, saved over or removed.
    sheet.newPatternResponseAction(QStringLiteral("Mine"));
    // Renaming acts on the current pattern name, so it is pointed at a stored key to give the
    // refused rename a real target.
    currentPatternName() = QStringLiteral("ANSI31");
    sheet.renamePatternResponseAction(QStringLiteral("Other"));
    sheet.removeShownList();
    sheet.useSavePatternAction();
    // Both keys in their stored order show that neither the addition nor the rename took effect;
    // the file check below covers the removal.
    EXPECT_EQ(savedColorListNamed(QString::fromLatin1(kDefaultColorListName))->allKeys(),
              (QStringList{QStringLiteral("ANSI31"), QStringLiteral("ANSI32")}));
    EXPECT_TRUE(QFile::exists(listFile(QString::fromLatin1(kDefaultColorListName))));
}

TEST_F(PatternListSheetsTest, ANewListTakesTheEditedPatternAsItsFirstEvenWhenItsNameWasLookedUpBefore)
{
    // The name was looked up once before (its check-once mark is set) and found nothing.
    EXPECT_FALSE(savedColorListNamed(QStringLiteral("Garden")));
    CLVSavePatternList &sheet = openSaveSheet(QString());
    // The command only brings up the name prompt. The list is made when the prompt is answered.
    sheet.runCommand(CLVSavePatternList::Command::NewList);
    answerPrompt(sheet, QStringLiteral("Garden"));

    const std::shared_ptr<const CLVColorList> garden = savedColorListNamed(QStringLiteral("Garden"));
    ASSERT_TRUE(garden);
    // The first pattern is named after its list with "_1" added: Garden gives Garden_1.
    EXPECT_EQ(garden->allKeys(), QStringList{QStringLiteral("Garden_1")});
    EXPECT_EQ(garden->patternImageWithKey(QStringLiteral("Garden_1"))->pixelColor(0, 0), QColor(Qt::green));
    // The rectangle now refers to the new list and its first pattern, so making a list also edits
    // the selected graphic.
    EXPECT_EQ(rectangle->graphicPattern()->patternColorList(), QStringLiteral("Garden"));
    EXPECT_EQ(rectangle->graphicPattern()->patternColorName(), QStringLiteral("Garden_1"));
    // The trailing space belongs to the action name and is compared exactly.
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("New Pattern "));
    // The file holds it for the next run.
    colorLists.nextRun();
    ASSERT_TRUE(savedColorListNamed(QStringLiteral("Garden")));
    EXPECT_EQ(savedColorListNamed(QStringLiteral("Garden"))->count(), 1);

    // A second pattern goes in front; a name in use only beeps.
    sheet.newPatternResponseAction(QStringLiteral("Rose"));
    EXPECT_EQ(savedColorListNamed(QStringLiteral("Garden"))->allKeys(),
              (QStringList{QStringLiteral("Rose"), QStringLiteral("Garden_1")}));
    // The count of one beep covers the whole test so far, so it also shows that adding Rose the
    // first time was silent.
    sheet.newPatternResponseAction(QStringLiteral("Rose"));
    EXPECT_EQ(beeps, 1);
}

// Four names are tried: one with a path separator, one that starts with a dot, and two that differ
// from the stored Brick.vlodoc only in what follows "Brick".
TEST_F(PatternListSheetsTest, TypedListNamesThatCannotBeFilesOrWouldReplaceAnotherListAreRefused)
{
    storeList(QStringLiteral("Brick.vlodoc"), {QStringLiteral("Old")});
    storeList(QStringLiteral("Kept"), {QStringLiteral("One")});
    CLVSavePatternList &sheet = openSaveSheet(QStringLiteral("Kept"));
    // Kept as a pointer, so the comparison after the loop fails even if an equal but newly made
    // pattern was set.
    const std::shared_ptr<const CLVPattern> before = rectangle->graphicPattern();
    for (const QString &name : {QStringLiteral("a/b"), QStringLiteral(".hidden"), QStringLiteral("Brick"),
                                QStringLiteral("Brick.other")}) {
        sheet.newListResponseAction(name);
        EXPECT_TRUE(alertShown()) << name.toStdString();
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String("patternListAlert"))
                widget->close();
        }
        // The same name goes through the other two ways of naming a list. The checks after the
        // loop show that neither touched the rectangle or the stored lists.
        sheet.renameListResponseAction(name);
        sheet.duplicateListResponseAction(name);
    }
    EXPECT_EQ(rectangle->graphicPattern(), before);
    EXPECT_EQ(savedColorListNamed(QStringLiteral("Brick.vlodoc"))->allKeys(), QStringList{QStringLiteral("Old")});
    EXPECT_EQ(savedColorListNamed(QStringLiteral("Kept"))->allKeys(), QStringList{QStringLiteral("One")});
    // A slash taken as a folder separator would have left a folder named "a" among the
    // application's data.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("velloran/a"))));
}

// Follows one list through duplicating, renaming, renaming a pattern and removing a pattern. The
// later checks depend on the order and names the earlier steps left.
TEST_F(PatternListSheetsTest, RenameReversesThePatternsAndRemovesTheOldFileDuplicateKeepsIt)
{
    storeList(QStringLiteral("Checker.vlodoc"), {QStringLiteral("K1"), QStringLiteral("K2"), QStringLiteral("K3")});
    CLVSavePatternList &sheet = openSaveSheet(QStringLiteral("Checker.vlodoc"));

    userStep([&sheet] { sheet.duplicateListResponseAction(QStringLiteral("Copied")); });
    EXPECT_EQ(savedColorListNamed(QStringLiteral("Copied"))->allKeys(),
              (QStringList{QStringLiteral("K3"), QStringLiteral("K2"), QStringLiteral("K1")}));
    EXPECT_TRUE(QFile::exists(listFile(QStringLiteral("Checker.vlodoc"))));
    EXPECT_EQ(rectangle->graphicPattern()->patternColorList(), QStringLiteral("Copied"));

    // Duplicating moved the rectangle to Copied, so the sheet is opened on Checker.vlodoc again.
    // The rename thus starts from K1, K2, K3 and turns them round once, giving K3, K2, K1.
    openSaveSheet(QStringLiteral("Checker.vlodoc"));
    userStep([&sheet] { sheet.renameListResponseAction(QStringLiteral("Checks2")); });
    EXPECT_EQ(savedColorListNamed(QStringLiteral("Checks2"))->allKeys(),
              (QStringList{QStringLiteral("K3"), QStringLiteral("K2"), QStringLiteral("K1")}));
    EXPECT_FALSE(QFile::exists(listFile(QStringLiteral("Checker.vlodoc"))));
    EXPECT_EQ(rectangle->graphicPattern()->patternColorList(), QStringLiteral("Checks2"));
    // Renaming a list is recorded under the same action name as making a new one.
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("New Pattern List "));

    // A pattern renamed keeps its place; one removed is gone from the file.
    currentPatternName() = QStringLiteral("K2");
    sheet.renamePatternResponseAction(QStringLiteral("Middle"));
    EXPECT_EQ(savedColorListNamed(QStringLiteral("Checks2"))->allKeys(),
              (QStringList{QStringLiteral("K3"), QStringLiteral("Middle"), QStringLiteral("K1")}));
    currentPatternName() = QStringLiteral("K3");
    // Brings the sheet's popup in line with the name just set, so that K3 is the shown pattern
    // when the remove command runs.
    sheet.syncSavePatternPanel();
    sheet.runCommand(CLVSavePatternList::Command::RemovePattern);
    // Starts the next run so that the keys are read back from the file: K3, Middle, K1 without K3
    // leaves Middle, K1.
    colorLists.nextRun();
    EXPECT_EQ(savedColorListNamed(QStringLiteral("Checks2"))->allKeys(),
              (QStringList{QStringLiteral("Middle"), QStringLiteral("K1")}));
}

TEST_F(PatternListSheetsTest, UseSavesOverThePatternAndCancelRestoresThePatternHeldAtTheStart)
{
    storeList(QStringLiteral("Tiles"), {QStringLiteral("A"), QStringLiteral("B")});
    CLVOpenPatternList *open = nullptr;
    {
        CLVSavePatternList &sheet = openSaveSheet(QStringLiteral("Tiles"));
        // Index 1 is B, the second stored key. Its tile has red 40, so finding green there
        // afterwards proves it was overwritten with the rectangle's pattern.
        sheet.patternPopup()->setCurrentIndex(1);
        userStep([&sheet] { sheet.useSavePatternAction(); });
        EXPECT_FALSE(sheet.isVisible());
        EXPECT_EQ(savedColorListNamed(QStringLiteral("Tiles"))->patternImageWithKey(QStringLiteral("B"))->pixelColor(0, 0),
                  QColor(Qt::green));
        EXPECT_EQ(rectangle->graphicPattern()->patternColorName(), QStringLiteral("B"));
        EXPECT_EQ(undo().undoActionName(), QStringLiteral("Save Pattern"));
    }

    // Two picks, then Cancel: three steps, the last giving back the pattern held at the start.
    const std::shared_ptr<const CLVPattern> held = rectangle->graphicPattern();
    palette->openPatternAction();
    open = palette->openPatternListSheet();
    ASSERT_TRUE(open && open->isVisible());
    // The open sheet starts on the list that the rectangle's pattern belongs to.
    EXPECT_EQ(currentPatternListName(), QStringLiteral("Tiles"));
    // Picks A, then B. Each pick changes the rectangle at once and is undone as a step of its own.
    for (int pick : {0, 1}) {
        open->patternPopup()->setCurrentIndex(pick);
        userStep([open] { open->patternOpenPatternPopupAction(); });
        EXPECT_EQ(undo().undoActionName(), QStringLiteral("Pattern Name "));
    }
    // B was picked last and is also what was held, yet the pointers differ because a pick sets a
    // new pattern object.
    EXPECT_NE(rectangle->graphicPattern(), held);
    userStep([open] { open->cancelButton()->click(); });
    EXPECT_FALSE(open->isVisible());
    // Images are compared and not pointers, so Cancel may give back an equal pattern in a new
    // object.
    EXPECT_EQ(rectangle->graphicPattern()->imagePattern().image, held->imagePattern().image);
    // Undoes the Cancel, then the pick of B, then the pick of A. That leaves the state after the
    // save, where the pattern is named B.
    for (int step = 0; step < 3; ++step) {
        ASSERT_TRUE(undo().canUndo()) << step;
        undo().undo();
    }
    EXPECT_EQ(rectangle->graphicPattern()->patternColorName(), QStringLiteral("B"));
}

// Each damaged file must raise the alert, register no list, write no list file and leave the
// rectangle alone. The second half shows what is accepted.
TEST_F(PatternListSheetsTest, ListFilesThatAreDamagedOrHoldOversizedTilesAreRefusedAndChangeNothing)
{
    palette->accessPatternPopup()->setCurrentIndex(palette->accessPatternPopup()->findData(int(PatternAccessTarget::Lists)));
    palette->accessPatternPopupAction();
    palette->openPatternAction();
    CLVOpenPatternList *open = palette->openPatternListSheet();
    ASSERT_TRUE(open);
    const std::shared_ptr<const CLVPattern> before = rectangle->graphicPattern();
    // Writes into the top of the temporary folder, apart from where the lists themselves are
    // stored. The QFile closes when the lambda returns, so the bytes are on disk before the path
    // is read.
    const auto write = [this](const QString &name, const QByteArray &bytes) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    const QByteArray big = test::largeTileHeaderPng(4000);
    // Four kinds of damage: no list at all, a list cut short, one oversized tile, and three large
    // tiles in one file. The cut at 200 bytes falls just where the array of tiles opens, so no
    // tile data is left and the elements stay unclosed.
    const QList<std::pair<QString, QByteArray>> damaged{
        {QStringLiteral("Garbage.clr"), QByteArray("not a list at all")},
        {QStringLiteral("Cut.clr"), sheetTestListFile(QStringLiteral("Cut"), {QStringLiteral("A")}, {sheetTestPng(sheetTestTile(Qt::red))}).left(200)},
        {QStringLiteral("Huge.clr"), sheetTestListFile(QStringLiteral("Huge"), {QStringLiteral("A")}, {test::largeTileHeaderPng(5000)})},
        {QStringLiteral("Many.clr"), sheetTestListFile(QStringLiteral("Many"), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, {big, big, big})},
    };
    for (const auto &[name, bytes] : damaged) {
        open->readPatternListFile(write(name, bytes));
        EXPECT_TRUE(alertShown()) << name.toStdString();
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String("patternListAlert"))
                widget->close();
        }
        // Drops the four characters of ".clr", so Garbage.clr is looked up as Garbage, the name an
        // accepted file would have been given.
        const QString listName = name.chopped(4);
        EXPECT_FALSE(savedColorListNamed(listName)) << name.toStdString();
        EXPECT_FALSE(QFile::exists(listFile(listName))) << name.toStdString();
    }
    EXPECT_EQ(rectangle->graphicPattern(), before);

    // A sound file is taken in under its file name; an empty one counts as a pattern list.
    userStep([&] {
        // The name inside the file is Inner while the file is called Marble.clr, which tells the
        // two possible sources of the list's name apart.
        open->readPatternListFile(write(QStringLiteral("Marble.clr"),
                                        sheetTestListFile(QStringLiteral("Inner"), {QStringLiteral("Vein")}, {sheetTestPng(sheetTestTile(Qt::gray))})));
    });
    EXPECT_FALSE(alertShown());
    ASSERT_TRUE(savedColorListNamed(QStringLiteral("Marble")));
    EXPECT_EQ(savedColorListNamed(QStringLiteral("Marble"))->allKeys(), QStringList{QStringLiteral("Vein")});
    EXPECT_EQ(rectangle->graphicPattern()->patternColorList(), QStringLiteral("Marble"));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Read Pattern List "));
    open->readPatternListFile(write(QStringLiteral("Empty.clr"), sheetTestListFile(QStringLiteral("Empty"), {}, {})));
    EXPECT_FALSE(alertShown());
    EXPECT_TRUE(QFile::exists(listFile(QStringLiteral("Empty"))));
    // Reading it again from elsewhere would replace the user's list: refused.
    open->readPatternListFile(write(QStringLiteral("Marble.clr"), sheetTestListFile(QStringLiteral("Marble"), {}, {})));
    EXPECT_TRUE(alertShown());
    // The second Marble.clr holds no patterns, so a count of 1 means that Vein survived. A
    // replaced list would count 0.
    EXPECT_EQ(savedColorListNamed(QStringLiteral("Marble"))->count(), 1);
}

TEST_F(PatternListSheetsTest, AForgottenListFallsBackToTheFirstAndRemovingAListAsksFirst)
{
    storeList(QStringLiteral("Tiles"), {QStringLiteral("A")});
    // No list of this name was stored, as when a list has been removed since it was last used.
    currentPatternListName() = QStringLiteral("Gone");
    palette->accessPatternPopup()->setCurrentIndex(palette->accessPatternPopup()->findData(int(PatternAccessTarget::Lists)));
    palette->accessPatternPopupAction();
    palette->openPatternAction();
    CLVOpenPatternList *open = palette->openPatternListSheet();
    ASSERT_TRUE(open && open->isVisible());
    QComboBox *lists = open->listPopup();
    EXPECT_EQ(lists->currentIndex(), firstPatternListItem(*lists));
    // The remembered name is corrected along with the popup, so it no longer says Gone.
    EXPECT_EQ(currentPatternListName(), patternListNameOfItem(*lists, lists->currentIndex()));
    open->cancelOpenPatternAction();

    CLVSavePatternList &sheet = openSaveSheet(QStringLiteral("Tiles"));
    // Asks for the removal and presses the named button. A dismissed alert may still be a child of
    // the sheet on the second call, so only the visible one is answered. A failed assertion here
    // leaves just this lambda, not the test.
    const auto answerRemoval = [&sheet](const QString &button) {
        sheet.runCommand(CLVSavePatternList::Command::RemoveList);
        QMessageBox *alert = nullptr;
        for (QMessageBox *shown : sheet.findChildren<QMessageBox *>(QStringLiteral("removeColorListAlert"))) {
            if (shown->isVisible())
                alert = shown;
        }
        ASSERT_TRUE(alert);
        for (QAbstractButton *choice : alert->buttons()) {
            if (choice->text() == button)
                choice->click();
        }
    };
    // Cancel comes first because the list must still be there for the second answer.
    answerRemoval(QStringLiteral("Cancel"));
    EXPECT_TRUE(QFile::exists(listFile(QStringLiteral("Tiles"))));
    EXPECT_TRUE(sheet.isVisible());
    answerRemoval(QStringLiteral("Remove"));
    EXPECT_FALSE(QFile::exists(listFile(QStringLiteral("Tiles"))));
    EXPECT_FALSE(savedColorListNamed(QStringLiteral("Tiles")));
    EXPECT_EQ(sheet.listPopup()->findText(QStringLiteral("Tiles")), -1);
    // The rectangle keeps the name of the removed list: removal changes the lists, not the
    // graphics that refer to them.
    EXPECT_EQ(rectangle->graphicPattern()->patternColorList(), QStringLiteral("Tiles"));
}

TEST_F(PatternListSheetsTest, GoingToAnotherWindowCancelsTheSheetAndANameSheetCancelsItsHostToo)
{
    storeList(QStringLiteral("Tiles"), {QStringLiteral("A")});
    // An ordinary window of the same application, shown early so that it can take the activation
    // later.
    QWidget drawingWindow;
    drawingWindow.resize(200, 200);
    drawingWindow.show();
    CLVSavePatternList &sheet = openSaveSheet(QStringLiteral("Tiles"));
    const std::shared_ptr<const CLVPattern> inList = rectangle->graphicPattern();
    QApplication::processEvents();
    sheet.listPopup()->setCurrentIndex(sheet.listPopup()->findText(QStringLiteral("Tiles")));
    sheet.runCommand(CLVSavePatternList::Command::NewPattern);
    ASSERT_TRUE(sheet.patternNameInput()->isVisible());
    // The name sheet has to be the active window first, so that activating the other window really
    // takes the activation away from it.
    sheet.patternNameInput()->activateWindow();
    QApplication::processEvents();

    drawingWindow.activateWindow();
    // Activation arrives from the window system later, so the test waits for it and then lets the
    // remaining events run before looking at the sheets.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&drawingWindow));
    QApplication::processEvents();
    EXPECT_FALSE(sheet.patternNameInput()->isVisible());
    EXPECT_FALSE(sheet.isVisible());
    // The same pointer as before shows that cancelling both sheets set no new pattern.
    EXPECT_EQ(rectangle->graphicPattern(), inList);
}

} // namespace
