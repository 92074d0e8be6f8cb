/*
 * Drives the editor for sets of user tools through its real window: the tests type into its
 * fields, click its buttons, send drop and key events to its views, and then read the edited set
 * back. The fixture stands in for the program around the editor with lambdas that read and record
 * into its own members, so a test sets the answers first, acts, and looks at the records
 * afterwards. Most tests write a set's property list into a temporary folder, open it by name,
 * change it and check targetUserTools, the file or both. Two tests build a controller of their own
 * with a different writeSet, and must end it themselves. The remembered cells and the menu tags
 * are tested without the fixture.
 */
#include "foundation/JsonWriter.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/PropertyList.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"
#include "ui/panels/tools/CLVToolController.h"
#include "ui/panels/tools/CLVToolMatrix.h"
#include "ui/panels/tools/ToolPaletteRoster.h"
#include "ui/usertools/AddToolMenus.h"
#include "ui/usertools/CLVUserToolsWindowController.h"
#include "ui/usertools/InspectedUserToolCells.h"
#include "ui/usertools/UserToolSetExchange.h"
#include "ui/panels/tools/ToolButtonMetrics.h"
#include "ui/usertools/UserToolsEditorViews.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QUrl>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QMimeData>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <vector>

using namespace velloran;

namespace {

// An empty tip leaves the ToolTip key out altogether, so Weld and Bezier in setDictionary are
// dictionaries with nothing but an Action.
PlistDictionary actionTool(const QString &action, const QString &toolTip = {})
{
    PlistDictionary tool;
    tool.insert(QStringLiteral("Action"), PlistValue::string(action));
    if (!toolTip.isEmpty())
        tool.insert(QStringLiteral("ToolTip"), PlistValue::string(toolTip));
    return tool;
}

// A set of 2 × 2 with tools in cells 0, 1 and 3.
PlistDictionary setDictionary(const QString &name)
{
    PlistDictionary set;
    set.insert(QStringLiteral("NameUserTools"), PlistValue::string(name));
    // The counts are strings, not numbers. Tests that want another grid insert a string under the
    // same key and so replace this one.
    set.insert(QStringLiteral("NAcrossUserTools"), PlistValue::string(QStringLiteral("2")));
    set.insert(QStringLiteral("NDownUserTools"), PlistValue::string(QStringLiteral("2")));
    set.insert(QStringLiteral("TopLeftCorner"), PlistValue::string(QStringLiteral("{40, 500}")));
    // Cells run row by row: index = row * columns + column. In this 2 × 2 grid Bezier has index 3,
    // which is column 1, row 1. The "None" string holds the place of the empty cell; without it
    // Bezier would move up to index 2.
    PlistArray cells;
    cells.append(PlistValue(actionTool(QStringLiteral("Union"), QStringLiteral("Combine"))));
    cells.append(PlistValue(actionTool(QStringLiteral("Weld"))));
    cells.append(PlistValue::string(QStringLiteral("None")));
    cells.append(PlistValue(actionTool(QStringLiteral("Bezier"))));
    set.insert(QStringLiteral("UserToolsArray"), PlistValue(cells));
    return set;
}

// Builds what a dragged tool carries: a binary property list that names a class. The Name is
// deliberately unlike any menu name, so that the drop test can tell whether it was taken over.
QByteArray toolData(const QString &className)
{
    PlistDictionary data;
    data.insert(QStringLiteral("ToolClass"), PlistValue::string(className));
    data.insert(QStringLiteral("Name"), PlistValue::string(QStringLiteral("Dragged")));
    return plistToData(PlistValue(data), PlistFormat::Binary);
}

// Each test gets a fresh temporary folder, fresh records and a fresh editor. The services capture
// this, so the editor must not outlive the members they write to.
struct EditorFixture : ::testing::Test {
    EditorFixture()
    {
        folder = dir.path() + QStringLiteral("/UserTools");
        QDir().mkpath(folder);
        // writeSet is left unset here. The tests that save through this editor expect real files
        // in the folder, while the tests that need a failing or a counted write fill it in on a
        // controller of their own.
        UserToolsEditorServices services;
        services.folder = [this] { return folder; };
        services.beep = [this] { ++beeps; };
        // The message is recorded before the answer goes back, and the answer is given at once,
        // inside the call. A test can therefore look at the outcome directly after close().
        services.questions = [this](QWidget *, const AlertQuestion &question, AlertAnswer answer) {
            questions.push_back(question.message);
            if (answer)
                answer(answerWith);
        };
        // openPalettes plays the program's open palettes: a test puts a name in, and closePalette
        // takes it out. Opening one again is noted in reopened and not put back here, so the two
        // events can be checked apart.
        services.paletteOpen = [this](const QString &name) { return openPalettes.contains(name); };
        services.closePalette = [this](const QString &name) { openPalettes.removeAll(name); };
        services.openPalette = [this](const QString &name) { reopened.append(name); };
        services.editingEnded = [this](bool saved) { ended.push_back(saved); };
        services.alert = [this](const QString &message, const QString &) { alerts.append(message); };
        services.appState = [this](const QString &key) { return appStates.value(key); };
        services.recordAppState = [this](const PlistValue &value, const QString &key) { appStates.insert(key, value); };
        services.chooseFile = [this](QWidget *, bool, const QString &, const QString &) { return chosenFile; };
        editor = std::make_unique<CLVUserToolsWindowController>(std::move(services));
    }
    ~EditorFixture() override
    {
        // A destructor's body runs before the members are destroyed, so whatever the services are
        // asked during this call still finds its records alive.
        editor->userToolsSignalTerminate();
    }

    QString pathOf(const QString &name) const { return folder + u'/' + name + QStringLiteral(".plist"); }
    // ASSERT_TRUE leaves a function with a plain return, which is why this one returns void. It
    // ends this helper and not the calling test, which goes on to its next line.
    void writeSet(const QString &name, const PlistDictionary &set) const
    {
        QFile file(pathOf(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(plistToData(PlistValue(set), PlistFormat::Xml));
    }
    // A file that can't be opened gives an empty array, the same as an empty file. Tests that care
    // whether it is there ask QFile::exists.
    QByteArray bytesOf(const QString &name) const
    {
        QFile file(pathOf(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Types the text into the field and leaves it, as the user does.
    static void type(QLineEdit *field, const QString &text)
    {
        field->setText(text);
        // setText does not send editingFinished by itself, so the signal is sent by hand. Without
        // it the editor would not hear that the text was entered.
        Q_EMIT field->editingFinished();
    }

    QTemporaryDir dir;
    QString folder;
    int beeps = 0;
    // The index of the chosen answer: 0 is "Yes, save changes" and 1 is "Do not save changes". A
    // test that closes a changed set without touching this therefore discards the changes.
    int answerWith = 1;
    std::vector<QString> questions;
    QStringList openPalettes;
    QStringList reopened;
    QStringList alerts;
    // Empty stands for a file panel that was cancelled. The same value serves import and export.
    std::optional<QString> chosenFile;
    PlistDictionary appStates;
    std::vector<bool> ended;
    // Declared last so that it is destroyed first: the editor's services hold references into the
    // members above.
    std::unique_ptr<CLVUserToolsWindowController> editor;
};

// Ten names go into a list that keeps nine, so Set 9 ends up in front and Set 0 drops off the end.
TEST(InspectedUserToolCellsTest, nineAreRememberedNewestFirst)
{
    InspectedUserToolCells cells;
    for (int number = 0; number < 10; ++number)
        cells.remember(number, QStringLiteral("Set %1").arg(number));
    ASSERT_EQ(cells.pairs().size(), 9u);
    EXPECT_EQ(cells.pairs().front().first, u"Set 9");
    EXPECT_EQ(cells.index(QStringLiteral("Set 9")), 9);
    // The order of these two lookups matters. Set 0 is no longer recorded, so it gets the answer
    // of the lookup before it, the 9 of Set 9.
    EXPECT_EQ(cells.index(QStringLiteral("Set 0")), 9) << "the oldest went; the last answer stands";
    // The list now runs Set 9, 8, 7, 6, 5, so Set 5 is at position 4. Remembering it again changes
    // its index from 5 to 42 but does not bring it to the front.
    cells.remember(42, QStringLiteral("Set 5"));
    EXPECT_EQ(cells.pairs().at(4).first, u"Set 5") << "a recorded name keeps its place";
    EXPECT_EQ(cells.index(QStringLiteral("Set 5")), 42);
    cells.remember(3, QString());
    EXPECT_EQ(cells.pairs().size(), 9u);
}

// Checks that the inspector's column and row fields wrap round at both ends, and that a count of
// zero is turned down.
TEST_F(EditorFixture, inspectorFieldsWrapAndAZeroCountIsRefused)
{
    writeSet(QStringLiteral("Mine"), setDictionary(QStringLiteral("Mine")));
    ASSERT_TRUE(editor->editUserTools(QStringLiteral("Mine")));
    QSpinBox *column = editor->acrossInspectField();
    QSpinBox *row = editor->downInspectField();

    struct Step {
        QSpinBox *field;
        int value;
        int index;
    };
    // 2 × 2, from cell 0: each value and the inspected index it leads to.
    const Step steps[] = {
        {column, -1, 1}, // the last column
        {column, 2, 0},  // the column count: column 0
        {row, -1, 2},    // the last row
        {row, 2, 0},     // the row count: the top row, same column
        {column, 1, 1},
        {row, 1, 3},
    };
    // Each step starts from the cell the one before it led to, so the order of the table counts.
    // The last step sets row 1 while column 1 is still inspected: 1 * 2 + 1 = 3.
    for (const Step &step : steps) {
        step.field->setValue(step.value);
        EXPECT_EQ(editor->inspectedUserToolIndex(), step.index) << "value " << step.value;
    }
    // Both fields show the wrapped position of cell 3, not a value out of range.
    EXPECT_EQ(column->value(), 1);
    EXPECT_EQ(row->value(), 1);
    // Cell 3 holds an Action and no Name, and the label shows this text in the name's place.
    EXPECT_EQ(editor->toolNameLabel()->text(), u"NA");

    // Zero columns would leave no grid. The change is answered with a beep and the set keeps its
    // two columns.
    editor->acrossCountField()->setValue(0);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(editor->targetUserTools()->nAcrossUserTools(), 2);
    // A new count leaves the cells as they were: the tools flow into the new grid.
    editor->acrossCountField()->setValue(4);
    EXPECT_EQ(editor->targetUserTools()->nAcrossUserTools(), 4);
    // Index 3 stays where it is in the list while its position changes: with two columns it was
    // column 1, row 1, with four it is column 3, row 0. The inspected index is kept in the same
    // way.
    ASSERT_NE(editor->targetUserTools()->userToolAcross(3, 0), nullptr);
    EXPECT_EQ(editor->targetUserTools()->userToolAcross(3, 0)->actionUserTool(), u"Bezier");
    EXPECT_EQ(editor->inspectedUserToolIndex(), 3);
}

// Closes the editor three times: after only inspecting, after a changed tip that is discarded, and
// with a new set that is saved. Reaching another cell must not count as a change.
TEST_F(EditorFixture, closingAsksForAChangedToolTipButNotAfterInspecting)
{
    writeSet(QStringLiteral("Mine"), setDictionary(QStringLiteral("Mine")));
    ASSERT_TRUE(editor->editUserTools(QStringLiteral("Mine")));
    editor->acrossInspectField()->setValue(1);
    editor->downInspectField()->setValue(1);
    editor->close();
    EXPECT_TRUE(questions.empty());

    ASSERT_TRUE(editor->editUserTools(QStringLiteral("Mine")));
    type(editor->toolTipField(), QStringLiteral("Mine now"));
    editor->close();
    // The fixture's answer is still 1 here, so the question is asked and the change is dropped.
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions.front(), u"User Tools Editor: Changes Were Not Saved");
    // "Do not save changes": the file stays as it was.
    const PlistDictionary stored = plistFromData(bytesOf(QStringLiteral("Mine"))).toDictionary();
    EXPECT_EQ(stored.value(u"UserToolsArray").toArray().at(0).toDictionary().value(u"ToolTip").toString(), u"Combine");

    // A new set always asks; "Yes, save changes" writes it.
    answerWith = 0;
    ASSERT_TRUE(editor->newUserTools());
    EXPECT_EQ(editor->targetUserTools()->nameUserTools(), u"User Tools 1");
    editor->close();
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_TRUE(QFile::exists(pathOf(QStringLiteral("User Tools 1"))));
    // One entry for each close, in order: nothing to save, saving declined, saved.
    EXPECT_EQ(ended, (std::vector<bool>{false, false, true}));
}

// Cancel drops the changes without a question, where closing the window would ask. The palette
// that was open before the edit has to come back.
TEST_F(EditorFixture, cancelLeavesTheFileAndReopensThePalette)
{
    writeSet(QStringLiteral("Mine"), setDictionary(QStringLiteral("Mine")));
    const QByteArray before = bytesOf(QStringLiteral("Mine"));
    // Has to be set before the edit starts, because that is when the editor finds the palette open
    // and closes it.
    openPalettes = {QStringLiteral("Mine")};
    ASSERT_TRUE(editor->editUserTools(QStringLiteral("Mine")));
    EXPECT_TRUE(openPalettes.isEmpty()) << "the palette goes while its set is edited";
    EXPECT_FALSE(editor->newUserTools()) << "one set at a time";
    // Two real changes, a tool and the grid, so that the unchanged file below shows that they were
    // discarded.
    editor->removeUserTool();
    editor->acrossCountField()->setValue(3);
    editor->cancelButton()->click();
    EXPECT_TRUE(questions.empty());
    // Compares the bytes and not the parsed set, so even rewriting the same content in another
    // form would be noticed.
    EXPECT_EQ(bytesOf(QStringLiteral("Mine")), before);
    EXPECT_EQ(reopened, QStringList{QStringLiteral("Mine")});
    EXPECT_FALSE(editor->userToolsEditInProgress());
    EXPECT_EQ(editor->targetUserTools(), nullptr);
}

// A name is checked when the field is left, but the files change only on saving. One that belongs
// to another set, or that starts with a dot, is refused with a beep.
TEST_F(EditorFixture, savingANewNameWritesTheNewFileAndDropsTheOld)
{
    writeSet(QStringLiteral("Mine"), setDictionary(QStringLiteral("Mine")));
    writeSet(QStringLiteral("Taken"), setDictionary(QStringLiteral("Taken")));
    ASSERT_TRUE(editor->editUserTools(QStringLiteral("Mine")));
    type(editor->nameField(), QStringLiteral("Taken"));
    EXPECT_EQ(beeps, 1);
    // The refused text does not stay in the field; it goes back to the last name that was
    // accepted.
    EXPECT_EQ(editor->nameField()->text(), u"Mine");
    type(editor->nameField(), QStringLiteral(".hidden"));
    EXPECT_EQ(beeps, 2);
    type(editor->nameField(), QStringLiteral("Shapes"));
    editor->saveButton()->click();
    EXPECT_TRUE(QFile::exists(pathOf(QStringLiteral("Shapes"))));
    // Saving under a new name is a rename: the file with the old name must go, or the folder would
    // hold the set twice.
    EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("Mine"))));
    EXPECT_EQ(plistFromData(bytesOf(QStringLiteral("Shapes"))).toDictionary().value(u"NameUserTools").toString(),
              u"Shapes");
    EXPECT_TRUE(alerts.isEmpty());
}

// A write that fails must cost the user nothing: the message appears, the window stays and the set
// keeps its tool. It is tried with the Save button first and then by closing.
TEST_F(EditorFixture, aFailedSaveKeepsTheEditorAndItsChanges)
{
    UserToolsEditorServices services;
    services.folder = [this] { return folder; };
    services.alert = [this](const QString &message, const QString &) { alerts.append(message); };
    // Plays a full disk: the reason goes out through the pointer, and false tells the editor that
    // nothing was written.
    services.writeSet = [](const CLVUserTools &, const QString &, QString *why) {
        *why = QStringLiteral("the disk is full");
        return false;
    };
    // Answers "Yes, save changes" at once, so that closing goes through the failing write a second
    // time.
    services.questions = [](QWidget *, const AlertQuestion &, AlertAnswer answer) { answer(0); };
    CLVUserToolsWindowController failing(std::move(services));
    ASSERT_TRUE(failing.newUserTools());
    // 3587 is the tag of Union. A new set starts empty, so the tool in cell 0 is the change that
    // must survive.
    failing.addUserToolAction(3587);
    failing.saveButton()->click();
    EXPECT_EQ(alerts.size(), 1);
    EXPECT_TRUE(failing.isVisible());
    EXPECT_TRUE(failing.userToolsEditInProgress());
    ASSERT_NE(failing.targetUserTools(), nullptr);
    EXPECT_NE(failing.targetUserTools()->userToolAcross(0, 0), nullptr);
    // Closed, and "Yes, save changes" failing too: the editor comes back with the set.
    failing.close();
    EXPECT_EQ(alerts.size(), 2);
    // The window may come back only in a later turn of the event loop. qWaitFor runs events until
    // the condition holds and gives false if its time runs out.
    EXPECT_TRUE(QTest::qWaitFor([&failing] { return failing.isVisible(); }));
    ASSERT_NE(failing.targetUserTools(), nullptr);
    EXPECT_NE(failing.targetUserTools()->userToolAcross(0, 0), nullptr);
    // The fixture's destructor ends its own editor only. This controller is ended here, while the
    // lambdas' targets still exist.
    failing.userToolsSignalTerminate();
}

// Imports a file that holds the same name as the set being edited. The tools and counts come from
// the file, but the name becomes a default one.
TEST_F(EditorFixture, importingAFileNamedLikeTheSetGivesADefaultName)
{
    writeSet(QStringLiteral("Mine"), setDictionary(QStringLiteral("Mine")));
    PlistDictionary exported = setDictionary(QStringLiteral("Mine"));
    // The only difference from the set on disk. Four columns after the import prove that the
    // file's content was taken.
    exported.insert(QStringLiteral("NAcrossUserTools"), PlistValue::string(QStringLiteral("4")));
    const QString json = dir.path() + QStringLiteral("/exported.json");
    QByteArray text;
    ASSERT_TRUE(jsonDataWithDictionary(exported, text));
    QFile file(json);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    // Closing writes out what is still buffered; the import opens the same path while this QFile
    // still exists.
    file.close();

    ASSERT_TRUE(editor->editUserTools(QStringLiteral("Mine")));
    chosenFile = json;
    editor->importUserToolsAction();
    EXPECT_EQ(editor->targetUserTools()->nAcrossUserTools(), 4);
    EXPECT_EQ(editor->targetUserTools()->nameUserTools(), u"User Tools 1");
    EXPECT_EQ(beeps, 0);
    // A cancelled panel and a file that holds no set beep.
    chosenFile.reset();
    editor->importUserToolsAction();
    const QString bad = dir.path() + QStringLiteral("/bad.json");
    QFile badFile(bad);
    ASSERT_TRUE(badFile.open(QIODevice::WriteOnly));
    badFile.write("not json at all");
    badFile.close();
    chosenFile = bad;
    editor->importUserToolsAction();
    // One beep for the cancelled panel and one for the unreadable file. Neither touches the set,
    // which keeps the four columns of the first import.
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(editor->targetUserTools()->nAcrossUserTools(), 4);
}

// Sends the events of a real drag to the matrix view and checks which cell takes the tool. In
// userToolAcross the column comes first, so (1, 0) is index 1.
TEST_F(EditorFixture, aToolDroppedOnACellTakesItAndTheGapsRefuse)
{
    ASSERT_TRUE(editor->newUserTools());
    CLVConstructUserToolsView *view = editor->constructView();
    const auto drop = [view](QPointF at, const QByteArray &data) {
        // The events hold a pointer to this object and no copy, so it has to live until the drop
        // has been handled.
        QMimeData mime;
        mime.setData(QStringLiteral("com.calvorn.tool"), data);
        // Qt delivers a drop only to a widget that took the drag's entry.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &enter);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        const bool taken = move.isAccepted();
        QDropEvent event(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &event);
        // Both must agree: the view accepts the move over the spot, and then the drop itself.
        return taken && event.isAccepted();
    };
    const QRectF second = view->cellRect(1, 0);
    // The second cell must lie inside the view, or its centre would be no place to drop on.
    ASSERT_GT(view->width(), second.right()) << view->width();
    EXPECT_TRUE(drop(second.center(), toolData(QStringLiteral("CLVRectangle"))));
    const CLVUserTool *tool = editor->targetUserTools()->userToolAcross(1, 0);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->classStringUserTool(), u"CLVRectangle");
    EXPECT_NE(tool->nameUserTool(), u"Dragged") << "the class's menu name wins";
    EXPECT_EQ(editor->inspectedUserToolIndex(), 1);
    // A drop on an occupied cell replaces its tool; one in the gap between cells is refused.
    EXPECT_TRUE(drop(second.center(), toolData(QStringLiteral("CLVOval"))));
    // Asks for the tool again instead of using the pointer from above, since this drop has put
    // another tool in the cell.
    EXPECT_EQ(editor->targetUserTools()->userToolAcross(1, 0)->classStringUserTool(), u"CLVOval");
    // Half way between the right edge of the first cell and the left edge of the second, at the
    // height of their centres, so the point belongs to neither.
    const QPointF gap((view->cellRect(0, 0).right() + second.left()) / 2, second.center().y());
    EXPECT_FALSE(drop(gap, toolData(QStringLiteral("CLVRectangle"))));
    // A refused drop must not fall to the neighbour either: the first cell is still as empty as in
    // a new set.
    EXPECT_EQ(editor->targetUserTools()->userToolAcross(0, 0), nullptr);
}

// Opens the same set with three grid shapes and compares the window's size and the places of its
// two views. From 5 to 8 columns the window grows from 330 to 462 in width, while its height and
// both positions stay.
TEST_F(EditorFixture, theWindowIsLaidOutByTheMatrixShape)
{
    struct Case {
        int across;
        int down;
        QSize window;
        QPoint construct;
        QPoint inspector;
    };
    // Positions in Qt's coordinates, from the window's top-left corner.
    const Case cases[] = {
        // Higher than wide: the inspector beside the matrix.
        {2, 5, {322, 450}, {14, 120}, {158, 132}},
        // Wider than high: the inspector below it.
        {5, 1, {330, 482}, {14, 240}, {32, 334}},
        {8, 1, {462, 482}, {14, 240}, {32, 334}},
    };
    for (const Case &layout : cases) {
        PlistDictionary set = setDictionary(QStringLiteral("Grid"));
        // The counts alone are replaced. The array keeps its four cells, although these grids have
        // room for 10, 5 and 8.
        set.insert(QStringLiteral("NAcrossUserTools"), PlistValue::string(QString::number(layout.across)));
        set.insert(QStringLiteral("NDownUserTools"), PlistValue::string(QString::number(layout.down)));
        writeSet(QStringLiteral("Grid"), set);
        ASSERT_TRUE(editor->editUserTools(QStringLiteral("Grid")));
        EXPECT_EQ(editor->size(), layout.window) << layout.across << " x " << layout.down;
        EXPECT_EQ(editor->constructView()->pos(), layout.construct) << layout.across << " x " << layout.down;
        EXPECT_EQ(editor->inspectView()->pos(), layout.inspector) << layout.across << " x " << layout.down;
        // Only one set can be edited at a time, so each case has to end before the next one opens.
        editor->cancelUserToolsAction();
    }
}

// The stored corner counts y up from the bottom of the screen, where Qt counts down from the top,
// so it has to be turned over both when read and when written.
TEST_F(EditorFixture, theCornerIsKeptCountedUpwardsFromTheScreenBottom)
{
    const int screenHeight = QGuiApplication::primaryScreen()->geometry().height();
    // Must be there before the window opens, which is when the corner is read. On a screen 1080
    // high this is "{60, 1040}", and 1080 - 1040 puts the window's top at 40.
    appStates.insert(QStringLiteral("UserToolEditTopLeft"), PlistValue::string(QStringLiteral("{60, %1}").arg(screenHeight - 40)));
    ASSERT_TRUE(editor->newUserTools());
    EXPECT_EQ(editor->frameGeometry().topLeft(), QPoint(60, 40));
    editor->move(90, 70);
    // Lets the move reach the window before the state is read. On the same screen, 70 from the top
    // is recorded as 1010.
    QCoreApplication::processEvents();
    EXPECT_EQ(appStates.value(u"UserToolEditTopLeft").toString(), QStringLiteral("{90, %1}").arg(screenHeight - 70));
}

// Drops a picture, then a web address, on the inspector. Cell 0 is the one inspected, and its tool
// must keep everything but its picture.
TEST_F(EditorFixture, aPictureDroppedOnTheInspectorBecomesTheUserImage)
{
    writeSet(QStringLiteral("Mine"), setDictionary(QStringLiteral("Mine")));
    ASSERT_TRUE(editor->editUserTools(QStringLiteral("Mine")));
    CLVInspectUserToolView *view = editor->inspectView();
    const auto drop = [view](QMimeData &mime, QPointF at) {
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &enter);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        QDropEvent event(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &event);
        // Reports whether the move was accepted, not whether the drop gave a picture. That is why
        // the web address below counts as taken although it ends in a beep.
        return move.isAccepted();
    };
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QByteArray png;
    // The buffer writes straight into png, so the array holds the encoded picture once save is
    // done.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    QMimeData picture;
    picture.setData(QStringLiteral("image/png"), png);
    // Only the picture box takes it.
    const auto first = [this] { return editor->targetUserTools()->userToolAcross(0, 0); };
    EXPECT_FALSE(drop(picture, view->toolImageRect().center()));
    EXPECT_TRUE(first()->userImageUserTool().isNull());
    EXPECT_TRUE(drop(picture, view->userImageRect().center()));
    EXPECT_EQ(first()->userImageUserTool().pixelColor(3, 3), QColor(Qt::red));
    EXPECT_EQ(first()->actionUserTool(), u"Union");
    EXPECT_EQ(first()->toolTipUserTool(), u"Combine");
    // A web address is taken but gives no picture: a beep.
    QMimeData address;
    address.setUrls({QUrl(QStringLiteral("https://example.org/picture.png"))});
    EXPECT_TRUE(drop(address, view->userImageRect().center()));
    EXPECT_EQ(beeps, 1);
    // The picture from the earlier drop stays when a later one can't be read.
    EXPECT_EQ(first()->userImageUserTool().pixelColor(3, 3), QColor(Qt::red));
    // The picture is written as the set files keep pictures, and reads back.
    const PlistDictionary written = editor->targetUserTools()->propertyListRepresentation();
    const CLVUserTools back = CLVUserTools::fromPropertyList(written);
    // Goes through the property list and back, so that the picture is checked as it comes out of
    // the stored form and not as it stands in memory.
    EXPECT_EQ(back.userToolAcross(0, 0)->userImageUserTool().pixelColor(3, 3), QColor(Qt::red));
}

// The inspector's boxes have the side of the spacing between tool cells; its buttons are the
// program's plus and minus pictures at their own size, the minus faded while it has nothing to
// remove.
TEST_F(EditorFixture, theInspectorsBoxesAndButtonsStandAsLaidOut)
{
    writeSet(QStringLiteral("Mine"), setDictionary(QStringLiteral("Mine")));
    ASSERT_TRUE(editor->editUserTools(QStringLiteral("Mine")));
    CLVInspectUserToolView *view = editor->inspectView();
    const double b = ToolButtonMetrics{}.spacing();
    EXPECT_EQ(view->toolImageRect().size(), QSizeF(b, b));
    EXPECT_EQ(view->userImageRect().size(), QSizeF(b, b));
    // Both centred above the 30-point strip of the buttons.
    EXPECT_DOUBLE_EQ(view->toolImageRect().center().y(), view->userImageRect().center().y());
    EXPECT_LT(view->toolImageRect().bottom(), view->height() - 30);
    ASSERT_FALSE(view->plusButtonImage().isNull());
    ASSERT_FALSE(view->minusButtonImage().isNull());
    // value(0) gives an invalid size, not a crash, when the icon has no sizes; the checks above
    // make sure that there is an icon at all.
    const QSize own = view->plusButtonImage().availableSizes().value(0);
    // The button is 4 larger than its picture each way and ends 4 above the view's bottom. With a
    // 16 × 16 picture in a view 200 high, it starts at 200 - 8 - 16 = 176, is 20 high and ends at
    // 196.
    EXPECT_EQ(view->plusButtonRect(), QRectF(4, view->height() - 8 - own.height(), own.width() + 4, own.height() + 4));
    EXPECT_EQ(view->minusButtonRect().left(), view->plusButtonRect().right() + 2);
    // The pictures are drawn, not a sign of the view's own: the plus's dark bar across its middle,
    // the minus's paler while it is off.
    const auto middleOf = [view](const QRectF &area) {
        // Each call draws the view afresh, so a change to the minus button shows in the next
        // picture taken.
        const QImage drawn = view->grab().toImage();
        return drawn.pixelColor(area.center().toPoint());
    };
    const QImage plus = view->plusButtonImage().pixmap(own).toImage();
    // Compares the middle of the button with the middle of the picture, which match only if the
    // picture is drawn centred and at its own size. rgb() leaves the alpha out of the comparison.
    EXPECT_EQ(middleOf(view->plusButtonRect()).rgb(), plus.pixelColor(plus.width() / 2, plus.height() / 2).rgb());
    view->setMinusButtonEnabled(true);
    const QColor on = middleOf(view->minusButtonRect());
    view->setMinusButtonEnabled(false);
    const QColor off = middleOf(view->minusButtonRect());
    // Lightness runs from 0 for black to 255 for white, so the bar is dark while the button is on
    // and nearer to white while it is off.
    EXPECT_LT(on.lightness(), 100);
    EXPECT_GT(off.lightness(), on.lightness());
}

// Reads single pixels of the drawn matrix before and after the preview box is checked.
TEST_F(EditorFixture, previewShowsTheUserPicturesInTheMatrix)
{
    ASSERT_TRUE(editor->newUserTools());
    QImage red(64, 64, QImage::Format_ARGB32);
    red.fill(Qt::red);
    // Puts a tool in the inspected cell first, so that there is one to hold the picture.
    editor->addUserToolAction(3587);
    editor->loadInspectedUserImage(red);
    CLVConstructUserToolsView *view = editor->constructView();
    const QPoint centre = view->cellRect(0, 0).center().toPoint();
    // The picture is loaded but must not show yet; otherwise the check after the box is set would
    // prove nothing.
    EXPECT_NE(view->grab().toImage().pixelColor(centre), QColor(Qt::red));
    editor->previewBox()->setChecked(true);
    EXPECT_TRUE(editor->previewUserImages());
    EXPECT_EQ(view->grab().toImage().pixelColor(centre), QColor(Qt::red));
    // A picture at least the cell less 6 is drawn into the cell less 3 each side.
    const QRectF cell = view->cellRect(0, 0);
    // One point in from the cell's left edge lies within the margin of 3, so the picture must not
    // reach it.
    EXPECT_NE(view->grab().toImage().pixelColor(QPointF(cell.left() + 1, cell.center().y()).toPoint()), QColor(Qt::red));
}

// The chosen extension is swapped for .json, and the file must then import to the set that is
// being edited.
TEST_F(EditorFixture, exportWritesJsonWhateverTheChosenExtension)
{
    writeSet(QStringLiteral("Mine"), setDictionary(QStringLiteral("Mine")));
    ASSERT_TRUE(editor->editUserTools(QStringLiteral("Mine")));
    chosenFile = dir.path() + QStringLiteral("/exported.txt");
    editor->exportUserToolsAction();
    const QString written = dir.path() + QStringLiteral("/exported.json");
    ASSERT_TRUE(QFile::exists(written));
    EXPECT_FALSE(QFile::exists(*chosenFile));
    EXPECT_TRUE(CLVFileChecker_UserTools().panelShouldEnableURL(written));
    const std::optional<PlistDictionary> back = importUserToolsFile(written);
    ASSERT_TRUE(back);
    // Both sides pass through CLVUserTools, so they are compared in the form the class writes, not
    // as the raw text of the file.
    EXPECT_EQ(CLVUserTools::fromPropertyList(*back).propertyListRepresentation(),
              editor->targetUserTools()->propertyListRepresentation());
    // Pairs of a remembered file name and the name offered for the export: .json and .TXT are kept
    // as they are, .plist is cut off, and a name without an extension stays.
    const std::pair<const char *, const char *> offered[] = {
        {"set.json", "set.json"}, {"set.TXT", "set.TXT"}, {"set.plist", "set"}, {"set", "set"}};
    for (const auto &[remembered, name] : offered)
        EXPECT_EQ(offeredUserToolsFileName(QString::fromLatin1(remembered)), QString::fromLatin1(name));
}

// Every change to the edited set is one step: Undo gives back the set as it stood before it,
// Redo the changed set, and the menu item names the step.
TEST_F(EditorFixture, everyEditIsAStepThatUndoAndRedoGiveBack)
{
    writeSet(QStringLiteral("Mine"), setDictionary(QStringLiteral("Mine")));
    PlistDictionary imported = setDictionary(QStringLiteral("Elsewhere"));
    PlistArray importedCells;
    importedCells.append(PlistValue(actionTool(QStringLiteral("Join"))));
    // Replaces the whole array, so the imported set has one tool where the edited one has three.
    // That makes the import a visible change.
    imported.insert(QStringLiteral("UserToolsArray"), PlistValue(importedCells));
    const QString importFile = dir.path() + QStringLiteral("/imported.plist");
    {
        // Destroying the QFile at the end of this block closes it, so the file is complete before
        // the Import case reads it.
        QFile file(importFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(plistToData(PlistValue(imported), PlistFormat::Xml));
    }
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);

    struct Case {
        // The name the menu must show behind "Undo " and "Redo ", as in "Undo Rows".
        const char *step;
        std::function<void(CLVUserToolsWindowController &)> edit;
    };
    // Each from cell 0 of the set as its file holds it (tools in cells 0, 1 and 3 of 2 × 2).
    const Case cases[] = {
        {"Add Tool", [](CLVUserToolsWindowController &e) { e.dropToolData(toolData(QStringLiteral("CLVOval")), 0, 1); }},
        {"Add Tool", [](CLVUserToolsWindowController &e) { e.addUserToolAction(3587); }},
        {"Remove Tool", [](CLVUserToolsWindowController &e) { e.removeUserTool(); }},
        {"Tool Tip", [](CLVUserToolsWindowController &e) { type(e.toolTipField(), QStringLiteral("Joined")); }},
        {"Use User Image", [](CLVUserToolsWindowController &e) { e.useUserImageBox()->setChecked(true); }},
        {"User Image", [&red](CLVUserToolsWindowController &e) { e.loadInspectedUserImage(red); }},
        {"Columns", [](CLVUserToolsWindowController &e) { e.acrossCountField()->setValue(3); }},
        {"Rows", [](CLVUserToolsWindowController &e) { e.downCountField()->setValue(4); }},
        {"Import", [this, &importFile](CLVUserToolsWindowController &e) {
             chosenFile = importFile;
             e.importUserToolsAction();
         }},
    };
    QAction undoItem;
    // The action name is what sets these two otherwise equal items apart when the editor validates
    // them.
    setMenuItemAction(&undoItem, QStringLiteral("undo:"));
    QAction redoItem;
    setMenuItemAction(&redoItem, QStringLiteral("redo:"));
    for (const Case &edit : cases) {
        SCOPED_TRACE(edit.step);
        ASSERT_TRUE(editor->editUserTools(QStringLiteral("Mine")));
        // An earlier case may have left another cell inspected under the same set name. Going back
        // to cell 0 and bringing the window into line gives every case the same start.
        editor->rememberInspectedUserToolIndex(0);
        editor->syncUserToolsWindow();
        const PlistDictionary before = editor->targetUserTools()->propertyListRepresentation();
        // Columns and Rows lay the window out anew, so undoing them has to restore its size along
        // with the set.
        const QSize window = editor->size();
        EXPECT_FALSE(editor->validateMenuItem(&undoItem)) << "a set just opened has nothing to undo";
        edit.edit(*editor);
        const PlistDictionary after = editor->targetUserTools()->propertyListRepresentation();
        // Guards the checks that follow: if the edit had changed nothing, before and after would
        // be equal and undo would seem to work.
        ASSERT_NE(after, before);
        ASSERT_TRUE(editor->respondsToAction(QStringLiteral("undo:")));
        // Validating also gives the item its title, so it has to come before the title is read.
        EXPECT_TRUE(editor->validateMenuItem(&undoItem));
        EXPECT_EQ(menuItemTitle(&undoItem), QStringLiteral("Undo ") + QLatin1String(edit.step));

        editor->performAction(QStringLiteral("undo:"), &undoItem);
        EXPECT_EQ(editor->targetUserTools()->propertyListRepresentation(), before);
        EXPECT_EQ(editor->size(), window) << "a grid undone is laid out again";
        EXPECT_TRUE(editor->validateMenuItem(&redoItem));
        EXPECT_EQ(menuItemTitle(&redoItem), QStringLiteral("Redo ") + QLatin1String(edit.step));
        editor->performAction(QStringLiteral("redo:"), &redoItem);
        EXPECT_EQ(editor->targetUserTools()->propertyListRepresentation(), after);
        // Undoes the step once more after the redo, so that the set is back in its opening state
        // for the close below.
        editor->performAction(QStringLiteral("undo:"), &undoItem);
        // Undone back to how it opened, the set counts as unchanged: closing asks nothing.
        editor->close();
        EXPECT_TRUE(questions.empty());
    }
    // Counts over all the cases: not one of these edits or undos was refused.
    EXPECT_EQ(beeps, 0);
}

// First does things that must leave no step behind, then makes two changes in a row and undoes
// them one at a time.
TEST_F(EditorFixture, aChangeThatChangesNothingIsNoStepAndEachChangeIsItsOwn)
{
    writeSet(QStringLiteral("Mine"), setDictionary(QStringLiteral("Mine")));
    ASSERT_TRUE(editor->editUserTools(QStringLiteral("Mine")));
    UndoManager &undo = editor->undoManager();
    type(editor->toolTipField(), QStringLiteral("Combine"));
    editor->acrossInspectField()->setValue(0);
    // Column 0, row 1 is index 2, the cell stored as "None", so the removal on the next line finds
    // nothing to remove.
    editor->downInspectField()->setValue(1);
    editor->removeUserTool();
    editor->previewBox()->setChecked(true);
    EXPECT_FALSE(undo.canUndo()) << "the same tip, inspecting, an empty cell emptied, the preview";

    // Two changes in one turn of the event loop are two steps.
    editor->addUserToolAction(3587);
    // The tip the new tool came with, read before it is typed over. It is what the first undo has
    // to bring back.
    const QString added = editor->toolTipField()->text();
    type(editor->toolTipField(), QStringLiteral("Mine now"));
    EXPECT_EQ(undo.undoActionName(), u"Tool Tip");
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(editor->targetUserTools()->userToolAcross(0, 1)->toolTipUserTool(), added);
    EXPECT_EQ(editor->toolTipField()->text(), added) << "the fields show the set undone";
    // The second undo takes the tool itself away, after the first took only the typed tip. With
    // that the steps are used up.
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(editor->targetUserTools()->userToolAcross(0, 1), nullptr);
    EXPECT_FALSE(undo.canUndo());
}

// The program's Undo and Redo keys reach the set's steps from a field that holds no typing of its
// own; a field being typed in keeps them for its text.
TEST_F(EditorFixture, theUndoKeysPassAFieldWithNothingTyped)
{
    writeSet(QStringLiteral("Mine"), setDictionary(QStringLiteral("Mine")));
    ASSERT_TRUE(editor->editUserTools(QStringLiteral("Mine")));
    // Qt sends ShortcutOverride to the focused widget before it looks for a shortcut. A widget
    // that accepts it keeps the key for itself; otherwise the key is free for the program's menu.
    const auto takes = [](QWidget *field, QKeySequence::StandardKey key) {
        const QKeyCombination combination = QKeySequence(key)[0];
        QKeyEvent override(QEvent::ShortcutOverride, combination.key(), combination.keyboardModifiers());
        QApplication::sendEvent(field, &override);
        return override.isAccepted();
    };
    // setText clears the field's own undo history, so the set has a step to undo here while the
    // field has none.
    type(editor->toolTipField(), QStringLiteral("Entered"));
    for (QWidget *field : std::initializer_list<QWidget *>{editor->toolTipField(), editor->nameField(),
                                                           editor->acrossCountField()}) {
        SCOPED_TRACE(field->metaObject()->className());
        EXPECT_FALSE(takes(field, QKeySequence::Undo));
        EXPECT_FALSE(takes(field, QKeySequence::Redo));
    }
    // Real key presses, without the field being left, give it text of its own that has not reached
    // the set.
    QTest::keyClicks(editor->toolTipField(), QStringLiteral(" more"));
    EXPECT_TRUE(takes(editor->toolTipField(), QKeySequence::Undo)) << "typing not yet entered is the field's";
}

// A cancelled edit leaves the set the program holds and its file as they were, and takes its
// steps with it.
TEST_F(EditorFixture, aCancelledEditLeavesTheSetAsItWas)
{
    int writes = 0;
    UserToolsEditorServices services;
    services.folder = [this] { return folder; };
    // Counts the write and reports success: the comma expression returns its right side, true.
    services.writeSet = [&writes](const CLVUserTools &, const QString &, QString *) { return ++writes, true; };
    services.questions = [this](QWidget *, const AlertQuestion &question, AlertAnswer answer) {
        questions.push_back(question.message);
        // Were cancelling to ask, this answer would save, and both the question and the write
        // would show up in the checks below.
        answer(0);
    };
    CLVUserToolsWindowController cancelling(std::move(services));
    // Stands for a set the program itself holds. Its property list is taken before the edit and
    // compared afterwards, so the editor has to work on something other than this object.
    const CLVUserTools held = CLVUserTools::fromPropertyList(setDictionary(QStringLiteral("Held")));
    const PlistDictionary before = held.propertyListRepresentation();
    ASSERT_TRUE(cancelling.editUserToolsSet(held, false));
    cancelling.removeUserTool();
    cancelling.addUserToolAction(3589);
    type(cancelling.toolTipField(), QStringLiteral("Changed"));
    cancelling.acrossCountField()->setValue(1);
    // Makes sure that there were steps to lose; without them the checks after the cancel would say
    // nothing.
    ASSERT_TRUE(cancelling.undoManager().canUndo());
    cancelling.cancelButton()->click();
    EXPECT_EQ(held.propertyListRepresentation(), before);
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(cancelling.targetUserTools(), nullptr);
    EXPECT_FALSE(cancelling.undoManager().canUndo()) << "the steps went with the edit";
    EXPECT_FALSE(cancelling.undoManager().canRedo());
    // With no edit under way, undo must do nothing, and above all not bring the cancelled set
    // back.
    cancelling.performAction(QStringLiteral("undo:"), nullptr);
    EXPECT_EQ(cancelling.targetUserTools(), nullptr);

    // Edited again: the set as the program holds it, nothing left of the cancelled edit.
    ASSERT_TRUE(cancelling.editUserToolsSet(held, false));
    EXPECT_EQ(cancelling.targetUserTools()->propertyListRepresentation(), before);
    EXPECT_FALSE(cancelling.undoManager().canUndo());
    cancelling.userToolsSignalTerminate();
}

// Follows tags from the menus to the tool data they stand for, first for the command tools and
// then for the cells of the main palette.
TEST(AddToolMenusTest, tagsNameTheirTools)
{
    // Gives an empty string when a tag has no tool, so a wrong tag fails the comparison instead of
    // reading an empty optional.
    const auto actionOf = [](int tag) {
        const std::optional<QByteArray> data = toolDataForAddToolTag(tag);
        return data ? plistFromData(*data).toDictionary().value(u"ToolAction").toString() : QString();
    };
    EXPECT_EQ(actionOf(3584), u"AbstractFill");
    EXPECT_EQ(actionOf(3593), u"Join");
    EXPECT_EQ(actionOf(3594), u"Unjoin");
    EXPECT_EQ(actionOf(3596), u"Bezier");
    EXPECT_FALSE(toolDataForAddToolTag(3597));
    EXPECT_FALSE(toolDataForAddToolTag(3600));
    EXPECT_FALSE(toolDataForAddToolTag(3839));

    QMenu other;
    addActionToolMenuItems(other, UserInterfaceTheme(), {});
    // One item for each tag from 3584 to 3596, which makes 13. Their order is not that of the
    // tags: 3594 is at position 9, where 3593 would be by number.
    ASSERT_EQ(other.actions().size(), 13);
    EXPECT_EQ(menuItemTag(other.actions().at(9)), 3594) << "Unjoin stands before Join";
    EXPECT_EQ(menuItemTag(other.actions().at(10)), 3593);

    // A palette's cell: its class in the tool data, found by the tag the menu gives it.
    CLVToolController *main = toolPaletteAtIndex(kMainToolPaletteIndex);
    ASSERT_NE(main, nullptr);
    (void)main->window();
    int chosen = -1;
    QMenu menu;
    // Keeps the tag of the item that was triggered. The flag tells a palette's cell from a command
    // tool, as their tags can be the same.
    addToolPaletteMenuItems(menu, *main, kMainToolPaletteIndex, [&chosen](int tag, bool paletteCell) {
        EXPECT_TRUE(paletteCell);
        chosen = tag;
    });
    const CLVToolMatrix *matrix = main->toolMatrix();
    ASSERT_NE(matrix, nullptr);
    ASSERT_EQ(menu.actions().size(), matrix->rows());
    // One cell with a class is enough: finding it ends both loops, and the check after them fails
    // if the palette has none.
    bool foundClass = false;
    for (int row = 0; row < matrix->rows() && !foundClass; ++row) {
        for (int column = 0; column < matrix->columns() && !foundClass; ++column) {
            const CLVGraphicClass *graphicClass = main->graphicClassAtRow(row, column);
            if (!graphicClass)
                continue;
            foundClass = true;
            // The menu has a submenu for each row, with the row's cells as its items in column
            // order.
            QAction *item = menu.actions().at(row)->menu()->actions().at(column);
            EXPECT_EQ(menuItemTag(item), addToolTag(0, row, column));
            // The callback runs inside trigger(), so chosen is already set on the next line.
            item->trigger();
            EXPECT_EQ(chosen, addToolTag(0, row, column));
            const std::optional<QByteArray> data = toolDataForAddToolTag(chosen, true);
            ASSERT_TRUE(data);
            EXPECT_EQ(plistFromData(*data).toDictionary().value(u"ToolClass").toString(), graphicClass->className());
        }
    }
    EXPECT_TRUE(foundClass);
    EXPECT_FALSE(toolDataForAddToolTag(addToolTag(0, 255, 255))) << "a cell outside the matrix";
    // The main palette's row 14 shares the command tools' tags; from a palette's cell it is the cell.
    const auto classOf = [](int tag, bool paletteCell) {
        const std::optional<QByteArray> data = toolDataForAddToolTag(tag, paletteCell);
        return data ? plistFromData(*data).toDictionary().value(u"ToolClass").toString() : QString();
    };
    EXPECT_EQ(classOf(addToolTag(0, 14, 1), true), QStringLiteral("CLVPolygon"));
    EXPECT_EQ(classOf(addToolTag(0, 14, 1), false), QString()) << "the same tag from Other is Clear Color";
}

// Picks a cell with the inspector's fields, fills it by tag and then empties it again.
TEST_F(EditorFixture, theAddToolMenuFillsTheInspectedCell)
{
    ASSERT_TRUE(editor->newUserTools());
    editor->acrossInspectField()->setValue(1);
    editor->downInspectField()->setValue(2);
    editor->addUserToolAction(3587);
    const CLVUserTool *tool = editor->targetUserTools()->userToolAcross(1, 2);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->actionUserTool(), u"Union");
    // A new set is 2 across and 3 down, so column 1, row 2 has the index 2 * 2 + 1 = 5, the last
    // of its 6 cells.
    EXPECT_EQ(editor->inspectedUserToolIndex(), 5);
    // 3600 is a tag without a tool, so the cell has to keep the Union it already holds.
    editor->addUserToolAction(3600);
    EXPECT_EQ(editor->targetUserTools()->userToolAcross(1, 2)->actionUserTool(), u"Union");
    // The minus button empties the cell; on an empty cell it changes nothing.
    editor->removeUserTool();
    EXPECT_EQ(editor->targetUserTools()->userToolAcross(1, 2), nullptr);
    EXPECT_FALSE(editor->inspectView()->minusButtonEnabled());
    editor->removeUserTool();
    // Removing a tool empties its place and does not shorten the list, so the other tools keep
    // their indexes.
    EXPECT_EQ(editor->targetUserTools()->userTools().size(), 6u);
}

} // namespace
