// The library palette over a real drawing window: the Element grid's layout, clicks and pictures,
// pastes and moves, add, Shift-add and use against the drawing's selection, the delete warning
// and its dates over a restart, where a stored frame comes to stand, and that every edit that
// changes the file marks the library changed.
#include "LibraryPaletteFixture.h"

#include "application/ApplicationStateKeys.h"
#include "application/CLVAppDelegate.h"
#include "foundation/PanelSync.h"
#include "library/CLVLib.h"
#include "library/CLVLibDocument.h"
#include "library/CLVLibNameDataSource.h"
#include "platform/UserDefaults.h"
#include "support/FakeMainWindows.h"
#include "support/FakeOneShotScheduler.h"
#include "ui/library/CLVLibAddButton.h"
#include "ui/library/CLVLibElementView.h"
#include "ui/library/CLVLibIconView.h"
#include "ui/library/CLVLibNameView.h"
#include "ui/library/CLVLibPalette.h"
#include "ui/library/LibraryCopyPasteMenu.h"
#include "ui/library/LibraryPalettes.h"
#include "ui/library/LibrarySaveForms.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>

namespace velloran {
namespace {

using test::blackBox;
using test::blackFill;
using test::LibraryPaletteFixture;

// The rows fit as many whole cells of at least 64 points as the width allows, but never fewer than
// one, and share the width out among them: 255 / 64 gives 3 columns of 85, while one point more
// gives 4 of 64. At 63 no whole cell fits, so the single column shrinks to the width.
TEST(LibraryElementGrid, columnsFollowTheWidth)
{
    struct Row {
        const char *name;
        double width;
        std::uint64_t columns;
        double side;
    } const rows[] = {
        {"narrower than a cell: one column", 63, 1, 63},
        {"255 points: three", 255, 3, 85},
        {"256 points: four of 64", 256, 4, 64},
        {"300 points: four of 75", 300, 4, 75},
    };
    CLVLibElementGraphicView grid;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(grid.nAcrossWithViewWidth(row.width), row.columns);
        // Read after the call above, which leaves the cell's side behind in the grid for the width
        // it was given.
        EXPECT_DOUBLE_EQ(grid.widthElement(), row.side);
    }
}

TEST(LibraryElementGrid, anEmptyCellAlwaysFollowsTheLastElement)
{
    LibraryPaletteFixture f;
    // Cells are square, so the grid's height over a cell's side is its number of rows; rounding
    // takes up fractions of a point.
    const auto rowsShown = [&f] { return qRound(f.grid().height() / f.grid().widthElement()); };
    EXPECT_EQ(rowsShown(), 1);
    // The count across is asked of the grid instead of assumed, so the test holds whatever width
    // the layout leaves it.
    const std::uint64_t across = f.grid().nAcrossElements();
    QStringList names;
    for (std::uint64_t i = 0; i < 2 * across; ++i)
        names.append(QStringLiteral("E%1").arg(i));
    // One short of two full rows: with 4 across, 7 elements and the empty cell fill 8 places,
    // still two rows. The eighth element then pushes the empty cell onto a third.
    f.addElements(names.mid(0, int(2 * across - 1)));
    EXPECT_EQ(rowsShown(), 2);
    f.addElements({QStringLiteral("last")});
    EXPECT_EQ(rowsShown(), 3);
}

TEST(LibraryElementGrid, clicksSelectAsTheModifiersSay)
{
    // The index sets are given outright, so no library is needed. A Shift click fills the gap
    // between the selection and the clicked element and keeps what was selected: {1, 2} with a
    // click on 5 gives 1 to 5.
    struct Row {
        const char *name;
        LibIndexSet before;
        Index clicked;
        Qt::KeyboardModifiers modifiers;
        LibIndexSet after;
    } const rows[] = {
        {"a plain click selects its element alone", {1, 2}, 4, Qt::NoModifier, {4}},
        {"Shift extends up to a later element", {1, 2}, 5, Qt::ShiftModifier, {1, 2, 3, 4, 5}},
        {"Shift extends down to an earlier element", {1, 2}, 0, Qt::ShiftModifier, {0, 1, 2}},
        {"Shift on the last selected adds nothing", {1, 2}, 2, Qt::ShiftModifier, {1, 2}},
        {"Ctrl adds an element", {1}, 3, Qt::ControlModifier, {1, 3}},
        {"Ctrl on the only selected element leaves none", {3}, 3, Qt::ControlModifier, {}},
        {"Ctrl with Shift toggles", {1, 3}, 3, Qt::ControlModifier | Qt::ShiftModifier, {1}},
        {"Shift with nothing selected selects its element", {}, 2, Qt::ShiftModifier, {2}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A static function that returns the new set and is told no element count; a click beyond
        // the last element is tried through the grid itself in the next test.
        EXPECT_EQ(CLVLibElementView::selectionAfterClick(row.before, row.clicked, row.modifiers), row.after);
    }
}

TEST(LibraryElementGrid, aClickPastTheLastElementSelectsItAndAnEmptySelectionFocusesTheFirst)
{
    LibraryPaletteFixture f;
    f.addElements({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    // Three elements take cells 0 to 2, so cell 3 is the empty one. A click there falls back to
    // element 2.
    const QRectF empty = f.grid().cellRectOfIndex(3);
    QTest::mouseClick(&f.grid(), Qt::LeftButton, Qt::NoModifier, empty.center().toPoint());
    EXPECT_EQ(f.view().selectedCollectionIndices(), LibIndexSet{2});
    // Element 2 is the only one selected, so the Ctrl click takes it out and leaves the set empty.
    QTest::mouseClick(&f.grid(), Qt::LeftButton, Qt::ControlModifier, f.grid().cellRectOfIndex(2).center().toPoint());
    EXPECT_EQ(f.view().selectedCollectionIndices(), LibIndexSet{});
    // With an empty selection the focus still falls on the first element, so callers get an
    // element as long as the library has one.
    ASSERT_NE(f.view().focusElement(), nullptr);
    EXPECT_EQ(f.view().focusElement()->nameElement(), QStringLiteral("A"));
    // A selection past the end is repaired when the focus is next needed.
    f.view().setSelectedCollectionIndexSet({7});
    EXPECT_EQ(f.view().focusElement()->nameElement(), QStringLiteral("A"));
    // Checked after focusElement(), because that call is what rewrites the set: index 7 in a
    // library of three becomes 0.
    EXPECT_EQ(f.view().selectedCollectionIndices(), LibIndexSet{0});
}

TEST(LibraryElementGrid, eachElementIsPicturedInItsCell)
{
    LibraryPaletteFixture f;
    f.addElements({QStringLiteral("A")});
    // The tool element takes cell 1, between the black box in cell 0 and the empty cell 2.
    f.collection().addLibElement(std::make_shared<CLVLibCreateToolElement>());
    // Selecting the tool keeps the selection's own drawing out of cells 0 and 2, whose dark pixels
    // are counted below.
    f.view().setSelectedCollectionIndexSet({1});
    f.grid().repaint();
    const QImage grab = f.grid().grab().toImage();
    const auto darkIn = [&grab](const QRectF &cell) {
        int dark = 0;
        // Eight points are cut from every side so that lines at a cell's edge do not count as
        // picture.
        const QRect inner = cell.adjusted(8, 8, -8, -8).toRect();
        // QRect's bottom() and right() are the last pixels inside the rectangle, hence the <= in
        // both loops.
        for (int y = inner.top(); y <= inner.bottom(); ++y)
            for (int x = inner.left(); x <= inner.right(); ++x)
                dark += qGray(grab.pixel(x, y)) < 60;
        return dark;
    };
    // The black box fills most of its cell; the empty cell after the last element shows nothing.
    EXPECT_GT(darkIn(f.grid().cellRectOfIndex(0)), 200);
    EXPECT_EQ(darkIn(f.grid().cellRectOfIndex(2)), 0);
}

// Every graphic goes in at the same index and pushes the earlier ones along: P at 2, then Q at 2
// before P, then R at 2 before Q, which reads R, Q, P. The selection is the index of the last one
// in, 2.
TEST(LibraryPresentation, graphicsPastedAtOneIndexStandReversedAndTheLastIsSelected)
{
    LibraryPaletteFixture f;
    f.addElements({QStringLiteral("E0"), QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E3"),
                   QStringLiteral("E4")});
    PlistArray graphics;
    for (const char *name : {"P", "Q", "R"}) {
        auto box = blackBox({{0, 0}, {10, 10}});
        box->setNameGraphic(QString::fromLatin1(name));
        // The paste takes property lists, not graphics, so the boxes are written out first and the
        // library's elements are built from what was written.
        graphics.append(PlistValue(box->propertyListRepresentation()));
    }
    f.view().pasteGraphicsWithArrayOfPropertyLists(graphics, nullptr, 2, nullptr);
    EXPECT_EQ(f.names(), QStringList({"E0", "E1", "R", "Q", "P", "E2", "E3", "E4"}));
    EXPECT_EQ(f.view().selectedCollectionIndices(), LibIndexSet{2});
    // At the not-found index they are appended, the last of them selected; an unnamed graphic is
    // named after its kind, made unique.
    PlistArray unnamed;
    for (int i = 0; i < 2; ++i)
        unnamed.append(PlistValue(blackBox({{0, 0}, {10, 10}})->propertyListRepresentation()));
    f.view().pasteGraphicsWithArrayOfPropertyLists(unnamed, nullptr, kNotFound, nullptr);
    // Five elements and three pasted ones make eight, so the two unnamed graphics land at indexes
    // 8 and 9.
    EXPECT_EQ(f.collection().count(), 10);
    EXPECT_EQ(f.view().selectedCollectionIndices(), LibIndexSet{8});
    // Both boxes are of one kind and would get the same name, so different names show that the
    // second was made unique.
    EXPECT_NE(f.names().at(8), f.names().at(9));
    EXPECT_TRUE(f.library.isDocumentEdited());
}

// The target counts in the list as it stands once the block is out, and is held to that list's
// end. Moving {0, 1} to 3 leaves E3 and E4, so the block goes in at 2 and the result is the range
// {2, 2}: location, then length. With nothing to move the range is {0, 0}, whatever the target.
TEST(LibraryPresentation, movesTakeTheBlockOutAndPutItBackAtTheTarget)
{
    struct Row {
        const char *name;
        LibIndexSet moved;
        Index target;
        QStringList after;
        LibMoveRange range;
    } const rows[] = {
        {"the first two past the end", {0, 1}, 3, {"E3", "E4", "E1", "E2"}, {2, 2}},
        {"the last to the front", {3}, 0, {"E4", "E1", "E2", "E3"}, {0, 1}},
        {"indexes past the library are skipped", {1, 9}, 0, {"E2", "E1", "E3", "E4"}, {0, 1}},
        {"nothing to move", {}, 2, {"E1", "E2", "E3", "E4"}, {0, 0}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new palette for every row, since a move reorders the library and the next row counts
        // on E1 to E4 in order.
        LibraryPaletteFixture f;
        f.addElements({QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E3"), QStringLiteral("E4")});
        EXPECT_EQ(f.view().moveElementsWithSet(row.moved, row.target), row.range);
        EXPECT_EQ(f.names(), row.after);
    }
}

// The dictionary is what a selection hands on: either a list of graphics or one tool, not both. A
// tool in the set shuts the graphics out, even when they outnumber it as they do here.
TEST(LibraryPresentation, aSelectionWithAToolHandsOnlyTheLastTool)
{
    LibraryPaletteFixture f;
    f.addElements({QStringLiteral("A")});
    auto tool = std::make_shared<CLVLibArrangeToolElement>();
    tool->setArrangeButtonTag(42);
    // Added straight to the collection; the addElements() call after it tells the view of the new
    // count for both elements. The order is then A, the tool, B.
    f.collection().addLibElement(tool);
    f.addElements({QStringLiteral("B")});
    const std::optional<PlistDictionary> mixed = f.view().dictionaryWithIndexSet({0, 1, 2});
    ASSERT_TRUE(mixed);
    EXPECT_FALSE(mixed->contains(u"GraphicsList"));
    EXPECT_EQ(mixed->value(u"CLVActionTool").toDictionary().value(u"ClassElement").toString(),
              QStringLiteral("CLVLibArrangeToolElement"));
    // Index 7 has no element and is skipped, so the two graphics at 0 and 2 still make a
    // dictionary.
    const std::optional<PlistDictionary> graphics = f.view().dictionaryWithIndexSet({0, 2, 7});
    ASSERT_TRUE(graphics);
    EXPECT_EQ(graphics->value(u"GraphicsList").toArray().count(), 2);
    // When no index in the set has an element there is no dictionary at all, not an empty one, so
    // callers test the optional.
    EXPECT_FALSE(f.view().dictionaryWithIndexSet({5}));
}

TEST(LibraryPalette, addAppendsTheSelectionShiftAddReplacesAndUsePlaces)
{
    LibraryPaletteFixture f;
    // The two shapes are told apart by proportion, 40 by 20 against 20 by 40, so the replacement
    // further down can be recognised by its bounds.
    auto first = f.addStyledRectangle({{10, 10}, {40, 20}}, blackFill());
    first->setNameGraphic(QStringLiteral("Wide"));
    auto second = f.addStyledRectangle({{100, 10}, {20, 40}}, blackFill());
    second->setNameGraphic(QStringLiteral("Tall"));
    f.controller->selectGraphics({first, second});
    // The add button follows the drawing's selection when the panel updates run, so they are run
    // before its state is checked.
    syncManagerFlush();
    EXPECT_TRUE(f.palette->addLibElementButton()->isEnabled());
    f.palette->addLibElementButton()->click();
    // The graphic selected second stands first in the library, the reverse of the order handed to
    // selectGraphics().
    EXPECT_EQ(f.names(), QStringList({"Tall", "Wide"}));

    // Shift on the add button's press: the first selected element ("Tall") becomes the first
    // graphic of the drawing's selection (the wide one) and keeps its name; the second graphic is
    // left out.
    f.view().selectLibElement(0);
    // Sent as a mouse event because click() carries no modifiers, and the palette has to see Shift
    // to replace instead of append.
    QTest::mouseClick(f.palette->addLibElementButton(), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_TRUE(f.palette->addShiftKeyDown());
    EXPECT_EQ(f.names(), QStringList({"Tall", "Wide"}));
    const Rect replaced = f.collection().libElementAtIndex(0)->graphicElement()->visibleBounds();
    // The element named "Tall" is now wider than it is high, which only the other graphic could
    // make it. Comparing the sides avoids counting on exact visible bounds.
    EXPECT_GT(replaced.size.width, replaced.size.height);

    const std::size_t before = f.document->activeLayer()->graphics().size();
    // The drawing's selection is cleared before use, so the count that follows measures a graphic
    // placed with nothing selected.
    f.controller->clearSelection();
    syncManagerFlush();
    ASSERT_TRUE(f.palette->useLibElementButton()->isEnabled());
    f.palette->useLibElementButton()->click();
    EXPECT_EQ(f.document->activeLayer()->graphics().size(), before + 1);
    // A double click on an element uses it too; one in the empty cell after the last uses nothing.
    QTest::mouseDClick(&f.grid(), Qt::LeftButton, Qt::NoModifier, f.grid().cellRectOfIndex(1).center().toPoint());
    EXPECT_EQ(f.document->activeLayer()->graphics().size(), before + 2);
    // Two elements fill cells 0 and 1, so cell 2 is the empty one and the count stays at before +
    // 2.
    QTest::mouseDClick(&f.grid(), Qt::LeftButton, Qt::NoModifier, f.grid().cellRectOfIndex(2).center().toPoint());
    EXPECT_EQ(f.document->activeLayer()->graphics().size(), before + 2);
}

TEST(LibraryPalette, theDeleteWarningKeepsItsDatesOverARestart)
{
    LibraryPaletteFixture f;
    f.addElements({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    f.view().selectLibElement(0);
    f.palette->removeLibElementButton()->click();
    // Without a date the warning comes, and nothing is removed until it is answered.
    ASSERT_NE(f.palette->warnLibDeleteWindow(), nullptr);
    EXPECT_TRUE(f.palette->warnLibDeleteWindow()->isVisible());
    EXPECT_EQ(f.collection().count(), 3);
    // The boxes are found by their order in the window; the second is the one that puts the
    // warning off for today. Ticking it removes nothing by itself, the OK action below does.
    f.palette->warnLibDeleteWindow()->findChildren<QCheckBox *>().at(1)->click();
    f.palette->okDeleteWarnLibDeleteAction();
    EXPECT_EQ(f.names(), QStringList({"B", "C"}));
    // Not again today: the next remove deletes at once.
    f.palette->removeLibElementButton()->click();
    EXPECT_FALSE(f.palette->warnLibDeleteWindow()->isVisible());
    EXPECT_EQ(f.names(), QStringList({"C"}));
    // The date outlasts the run.
    const QDateTime today = *f.delegate.fields().nextWarnLibNoUndoDeleteDate;
    {
        // A second delegate on the same defaults stands for the next run. The first is still alive
        // and the test never fires its scheduler, so the date must already be stored by now.
        test::FakeOneShotScheduler scheduler;
        CLVAppDelegate restarted{f.defaults, scheduler};
        restarted.restoreAppStates();
        ASSERT_TRUE(restarted.fields().nextWarnLibNoUndoDeleteDate);
        // Only the day is compared, so a time of day lost or changed in storage does not matter.
        EXPECT_EQ(restarted.fields().nextWarnLibNoUndoDeleteDate->date(), today.date());
    }
    // Switching the box off brings the warning back for the next remove.
    f.palette->todayShowAgainWarnLibDeleteAction(false);
    f.palette->removeLibElementButton()->click();
    EXPECT_TRUE(f.palette->warnLibDeleteWindow()->isVisible());
    // Cancelling closes the question without removing, so C stays.
    f.palette->cancelDeleteWarnLibDeleteAction();
    EXPECT_EQ(f.names(), QStringList({"C"}));
}

// Every row starts from a library just saved, whose changed mark is off, so the mark seen
// afterwards can come only from that row's edit.
TEST(LibraryPalette, everyEditThatChangesTheFileMarksTheLibraryChanged)
{
    struct Row {
        const char *name;
        std::function<void(LibraryPaletteFixture &)> edit;
    } const rows[] = {
        {"the name field", [](LibraryPaletteFixture &f) {
             // Setting the text from code does not count as finishing an edit in Qt, so the
             // field's action is called by hand.
             f.view().elementNameTextField()->setText(QStringLiteral("Renamed"));
             f.view().elementNameTextFieldAction();
         }},
        {"Sort", [](LibraryPaletteFixture &f) { f.palette->sortLibraryPopUpAction(); }},
        {"UUID", [](LibraryPaletteFixture &f) { f.palette->uuidCLVLibAction(); }},
        {"Serialize Flat", [](LibraryPaletteFixture &f) { f.palette->serializeFlatCLVLibAction(); }},
    };
    QTemporaryDir folder;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        LibraryPaletteFixture f;
        // B before A, so that Sort has an order to change.
        f.addElements({QStringLiteral("B"), QStringLiteral("A")});
        const QString path = folder.filePath(QStringLiteral("edits.vlojsonlib"));
        // Saving clears the changed mark and gives the library a file, which the autosave checked
        // below needs.
        ASSERT_TRUE(f.library.saveToURL(path, FileTypeCode::LibraryJSON));
        ASSERT_FALSE(f.library.isDocumentEdited());
        row.edit(f);
        EXPECT_TRUE(f.library.isDocumentEdited());
        // The titled library saves itself soon, so closing does not lose the edit.
        EXPECT_TRUE(f.library.autosavePending());
    }
}

TEST(LibraryPalette, theNameFieldRenamesTheFocusElementUniquelyAndTellsWhyANameWasRepaired)
{
    LibraryPaletteFixture f;
    f.addElements({QStringLiteral("A"), QStringLiteral("B")});
    f.view().selectLibElement(1);
    // The field takes the focus element's name when the palette syncs, so that is done before the
    // field is read or typed in.
    f.palette->syncPalette();
    EXPECT_EQ(f.view().elementNameTextField()->text(), QStringLiteral("B"));
    // A name another element has: the library's unique variant of it.
    f.view().elementNameTextField()->setText(QStringLiteral("A"));
    f.view().elementNameTextFieldAction();
    // Element 0 already holds "A", so element 1 gets the name with a number: "A_01".
    EXPECT_EQ(f.names().at(1), QStringLiteral("A_01"));
    // An invalid name is repaired at once; the alert that says why is open and not waited for.
    f.view().elementNameTextField()->setText(QStringLiteral(" Leading"));
    f.view().elementNameTextFieldAction();
    EXPECT_EQ(f.names().at(1), QStringLiteral("Leading"));
    // Had the alert been waited for, the action above would not have returned and this line would
    // not be reached. It is looked up as a child of the palette's window, and finding exactly one
    // shows that the merely duplicate name raised none.
    const QList<QMessageBox *> alerts = f.palette->window()->findChildren<QMessageBox *>();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts.front()->isVisible());
    EXPECT_EQ(alerts.front()->windowModality(), Qt::WindowModal);
    alerts.front()->close();
}

TEST(LibraryPalette, thePopUpSwitchesPresentationsAndButtonsKeepTheirOwnSize)
{
    LibraryPaletteFixture f;
    QWidget &window = *f.palette->window();
    const QSize elements = window.size();
    // The action records the choice and the view is switched when the updates run, so each switch
    // in this test is followed by a flush.
    f.palette->presentationMainLibPopUpAction(CLVLib::kPresentationName);
    syncManagerFlush();
    EXPECT_EQ(f.palette->currentPresentationLibView(), f.palette->libNameView());
    EXPECT_EQ(window.size(), elements);
    // Entering buttons keeps the frame (34 above the client) for the other presentations.
    f.library.clvLib().setButtonPaletteSize({200, 234});
    f.palette->presentationMainLibPopUpAction(CLVLib::kPresentationButton);
    syncManagerFlush();
    EXPECT_EQ(f.palette->currentPresentationLibView(), f.palette->libIconView());
    // The palette stores frame sizes, not client sizes: 300 by 500 is kept as 300 by 534. By the
    // same rule the button size of 200 by 234 set above is a client area of 200 by 200.
    EXPECT_EQ(f.library.clvLib().nonButtonPaletteSize(), (Size{double(elements.width()), double(elements.height() + 34)}));
    EXPECT_EQ(f.library.clvLib().nonButtonPresentationLib(), CLVLib::kPresentationName);
    EXPECT_EQ(window.width(), 200);
    EXPECT_TRUE(f.palette->libIconView()->matrixConfigIsShowing());
    // Leaving the buttons uses the two values kept on entering: the presentation goes back to
    // names and the 534 high frame to a client height of 500.
    f.palette->returnToLibraryMode();
    syncManagerFlush();
    EXPECT_EQ(f.library.clvLib().presentationLib(), CLVLib::kPresentationName);
    EXPECT_EQ(window.size(), elements);
    EXPECT_TRUE(f.library.isDocumentEdited());
    // Every presentation is offered; with nothing on the clipboard, Paste is disabled.
    QGuiApplication::clipboard()->clear();
    validateLibPaletteCopyPasteMenuItems(*f.palette->mainLibMenu(), QGuiApplication::clipboard()->mimeData());
    QStringList disabled;
    // Separators are passed over, so the list holds just the titles of real items that are
    // disabled.
    for (QAction *item : f.palette->mainLibMenu()->actions())
        if (!item->isSeparator() && !item->isEnabled())
            disabled.append(item->text());
    EXPECT_EQ(disabled, QStringList({"Paste"}));
}

TEST(LibraryPalette, theNameTableShowsTitlesForPeopleAndTheBandCutsNoButtonTitle)
{
    LibraryPaletteFixture f;
    f.palette->presentationMainLibPopUpAction(CLVLib::kPresentationName);
    syncManagerFlush();
    CLVLibNameTableView *table = f.palette->libNameView()->nameTableView();
    ASSERT_TRUE(table && table->model());
    EXPECT_EQ(table->model()->headerData(CLVLibNameDataSource::kNameColumn, Qt::Horizontal).toString(), QStringLiteral("Name"));
    // The column's visibility follows the library's own UUID, so the test first makes sure that a
    // new library has none.
    ASSERT_FALSE(f.library.clvLib().libraryUUID());
    EXPECT_TRUE(table->isColumnHidden(CLVLibNameDataSource::kUUIDColumn)) << "a library without UUIDs shows their column";
    // The pop-up's UUID item gives the elements UUIDs: their column shows, titled for people.
    f.palette->uuidCLVLibAction();
    syncManagerFlush();
    EXPECT_FALSE(table->isColumnHidden(CLVLibNameDataSource::kUUIDColumn));
    EXPECT_EQ(table->model()->headerData(CLVLibNameDataSource::kUUIDColumn, Qt::Horizontal).toString(), QStringLiteral("UUID"));

    // At the palette's narrowest, each button of the band is wide enough for its title.
    QWidget &window = *f.palette->window();
    // One point is less than the layout allows, so the window stops at its minimum width, the
    // tightest case for the titles.
    window.resize(1, window.height());
    // The band is laid out again in response to events, so these are handled before the buttons
    // are measured.
    QCoreApplication::processEvents();
    for (QPushButton *button : std::initializer_list<QPushButton *>{f.palette->addLibElementButton(), f.palette->useLibElementButton(),
                                                                     f.palette->removeLibElementButton()}) {
        SCOPED_TRACE(button->text().toStdString());
        // Eight points beyond the text itself leave some room for the button's own edges.
        EXPECT_GT(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 8);
        EXPECT_LE(button->geometry().right(), window.width());
    }
}

TEST(LibraryPalette, revertToSavedShowsTheFileAgain)
{
    LibraryPaletteFixture f;
    f.addElements({QStringLiteral("A")});
    QTemporaryDir folder;
    ASSERT_TRUE(f.library.saveToURL(folder.filePath(QStringLiteral("kept.vlojsonlib")), FileTypeCode::LibraryJSON));
    // Added after the save, so the file still holds A alone and reverting has two elements to
    // drop.
    f.addElements({QStringLiteral("B"), QStringLiteral("C")});
    ASSERT_TRUE(f.library.revertToSaved());
    syncManagerFlush();
    EXPECT_EQ(f.names(), QStringList{"A"});
    EXPECT_FALSE(f.library.isDocumentEdited());
    // One element and its empty cell need a single row, which shows that the grid was measured
    // again for the reverted library.
    EXPECT_EQ(qRound(f.grid().height() / f.grid().widthElement()), 1);
    EXPECT_EQ(f.view().elementNameTextField()->text(), QStringLiteral("A"));
}

TEST(LibraryPalette, makeDefaultKeepsTheLibrarysConfigurationOverARestart)
{
    LibraryPaletteFixture f;
    f.palette->makeDefaultPopUpAction();
    ASSERT_TRUE(f.delegate.fields().defaultLibraryConfigDict);
    const PlistDictionary made = *f.delegate.fields().defaultLibraryConfigDict;
    // The delegate keeps the same dictionary the library gives for its configuration, and the
    // frame is part of it, as the next check shows.
    EXPECT_EQ(made, f.library.clvLib().returnConfigDict());
    EXPECT_TRUE(made.contains(u"xFrame"));
    test::FakeOneShotScheduler scheduler;
    // Built on the same defaults while the first delegate still runs, so the configuration has to
    // be stored by the action itself, not on quitting.
    CLVAppDelegate restarted{f.defaults, scheduler};
    restarted.restoreAppStates();
    ASSERT_TRUE(restarted.fields().defaultLibraryConfigDict);
    EXPECT_EQ(*restarted.fields().defaultLibraryConfigDict, made);
}

TEST(LibraryPalette, aLibraryIsSavedInOneOfTheThreeLibraryFormsJsonFirst)
{
    // The order matters beyond looks: the rows below pick filters by position, 0 for JSON and 1
    // for the form ending in .vlodoclib.
    const QStringList filters = librarySaveNameFilters();
    ASSERT_EQ(filters.size(), 3);
    EXPECT_TRUE(filters.at(0).contains(u"*.vlojsonlib"));
    // An extension is added, never swapped: "shapes.vlojson" is not a library's name, so it
    // becomes "shapes.vlojson.vlojsonlib". A library extension already typed wins over the chosen
    // filter.
    struct Row {
        const char *name;
        QString typed;
        QString filter;
        QString written;
    } const rows[] = {
        {"no extension takes the filter's", "/tmp/shapes", filters.at(1), "/tmp/shapes.vlodoclib"},
        {"a library extension stays", "/tmp/shapes.vlodatalib", filters.at(0), "/tmp/shapes.vlodatalib"},
        {"a drawing's extension is no library's", "/tmp/shapes.vlojson", filters.at(0), "/tmp/shapes.vlojson.vlojsonlib"},
        {"an unknown filter gives JSON", "/tmp/shapes", "Other (*.x)", "/tmp/shapes.vlojsonlib"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(librarySavePathForChoice(row.typed, row.filter), row.written);
    }
}

// Stored frames measure y upwards from the bottom of the first screen, shown ones downwards from
// its top, so y turns into screen height - y - frame height: 800 - 500 - 200 = 100 for the frame
// on the second screen. The first screen's height is used even there.
TEST(LibraryPalette, aStoredFrameOffEveryScreenComesToTheFirstScreensTopRight)
{
    ScreenInfo main;
    main.frame = {{0, 0}, {1000, 800}};
    ScreenInfo side;
    side.frame = {{1000, 0}, {600, 400}};
    const ScreenList screens{main, side};
    // A frame that no single screen holds entirely goes to the first screen's top right, 20 from
    // the right edge and 35 from the top: 1000 - 150 - 20 = 830. The fourth row would start at 800
    // - 500 - 600 = -300; the fifth spans x 900 to 1100, over the border at 1000.
    struct Row {
        const char *name;
        Rect stored;
        Rect shown;
    } const rows[] = {
        {"inside the main screen", {{100, 100}, {150, 600}}, {{100, 100}, {150, 600}}},
        {"edges on the screen's edges", {{0, 0}, {1000, 800}}, {{0, 0}, {1000, 800}}},
        {"inside the second screen", {{1100, 500}, {200, 200}}, {{1100, 100}, {200, 200}}},
        {"partly above every screen", {{300, 500}, {150, 600}}, {{830, 35}, {150, 600}}},
        {"across two screens", {{900, 600}, {200, 100}}, {{780, 35}, {200, 100}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(libPaletteFrameOnScreens(row.stored, screens), row.shown);
    }
    // Without screens the height counts as 0 and there is no corner to move to, so the frame is
    // just turned over: 0 - 500 - 600 = -1100.
    EXPECT_EQ(libPaletteFrameOnScreens({{300, 500}, {150, 600}}, {}), (Rect{{300, -1100}, {150, 600}}));
}

} // namespace
} // namespace velloran
