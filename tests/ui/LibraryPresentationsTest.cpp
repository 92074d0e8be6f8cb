// The library palette's Name and Button presentations over a real drawing window: the split and
// the icon button's size, the table's edits, row drags and drops (a move within one library, a
// refused drop onto a row), icons loaded and dropped as changes to save; the buttons' layout
// rules, the columns stepper's limit, arming, holding and clearing the placing tool, and the
// return button.
#include "LibraryPaletteFixture.h"

#include "canvas/clipboard/PasteboardTypes.h"
#include "library/CLVLibAttributeElements.h"
#include "library/LibraryPaste.h"
#include "library/CLVLibNameDataSource.h"
#include "model/graphic/CLVTransfer.h"
#include "ui/library/CLVLibIconView.h"
#include "ui/library/CLVLibNameView.h"
#include "ui/context/BrushDragSource.h"
#include "ui/library/CLVLibElementView.h"
#include "ui/panels/tools/CLVToolButton.h"
#include "ui/panels/tools/CLVToolController.h"
#include "ui/panels/tools/ToolData.h"
#include "ui/panels/tools/ToolPaletteRoster.h"
#include "support/BrushTestBrushes.h"
#include "support/ProcessorTime.h"

#include <QAccessible>
#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QMessageBox>
#include <QMimeData>
#include <QSpinBox>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::blackBox;
using test::LibraryPaletteFixture;

struct NamePresentationFixture : LibraryPaletteFixture {
    NamePresentationFixture() : LibraryPaletteFixture(CLVLib::kPresentationName) {}
    CLVLibNameView &nameView() { return *palette->libNameView(); }
    CLVLibNameDataSource &table() { return library.clvLib().dataSourceNameLib(); }
};

struct ButtonPresentationFixture : LibraryPaletteFixture {
    ButtonPresentationFixture() : LibraryPaletteFixture(CLVLib::kPresentationButton) {}
    CLVLibIconView &buttons() { return *palette->libIconView(); }
    CLVLibIconMatrix &matrix() { return *buttons().iconButtonMatrix(); }
};

// --- the Name presentation ----------------------------------------------------------------------------

TEST(LibraryNamePresentation, aNewLibraryShowsNamesWithAPreviewOfAtLeastAHundredPoints)
{
    CLVLibDocument fresh;
    EXPECT_EQ(fresh.clvLib().presentationLib(), CLVLib::kPresentationName);
    NamePresentationFixture f;
    EXPECT_EQ(f.palette->currentPresentationLibView(), f.palette->libNameView());
    EXPECT_EQ(f.nameView().nameGraphicView()->height(), 120);
    // A stored height below the least is shown at the least.
    f.library.clvLib().setNameGraphicViewHeightLib(80);
    f.nameView().initialSizePresentationLibView();
    EXPECT_EQ(f.nameView().nameGraphicView()->height(), 100);
    // Moving the divider so that the table would be 40 high leaves it 60; the height is kept.
    QSplitter &split = *f.nameView().libNameSplitView();
    split.setSizes({split.height() - split.handleWidth() - 40, 40});
    f.nameView().splitViewDidResizeSubviews();
    EXPECT_EQ(f.nameView().nameTableView()->height(), 60);
    EXPECT_EQ(f.library.clvLib().nameGraphicViewHeightLib(), f.nameView().nameGraphicView()->height());
}

TEST(LibraryNamePresentation, theIconButtonIsAQuarterOfThePreviewWithinItsLimits)
{
    const struct {
        const char *name;
        QSize preview;
        QRect frame;
    } rows[] = {
        {"0.24 of the height", {300, 150}, {261, 111, 36, 36}},
        {"raised to 24", {90, 90}, {63, 63, 24, 24}},
        {"limited to 48", {300, 300}, {249, 249, 48, 48}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CLVLibNameIconButton::iconButtonFrame(row.preview), row.frame);
    }
}

TEST(LibraryNamePresentation, tableEditsGoThroughTheLibrarysRules)
{
    NamePresentationFixture f;
    f.addElements({QStringLiteral("A"), QStringLiteral("B")});
    CLVLibNameDataSource &table = f.table();
    ASSERT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.data(table.index(5, 0)).toString(), QStringLiteral("Empty"));
    // The same name changes nothing and leaves the library unedited.
    EXPECT_FALSE(table.setData(table.index(0, 0), QStringLiteral("A")));
    EXPECT_FALSE(f.library.isDocumentEdited());
    // Another element's name gives its unique variant, a change to save.
    EXPECT_TRUE(table.setData(table.index(1, 0), QStringLiteral("A")));
    EXPECT_EQ(f.names(), QStringList({"A", "A_01"}));
    EXPECT_TRUE(f.library.isDocumentEdited());
    EXPECT_TRUE(table.setData(table.index(0, 1), QStringLiteral("uuid-1")));
    EXPECT_EQ(table.data(table.index(0, 1)).toString(), QStringLiteral("uuid-1"));
}

TEST(LibraryNamePresentation, aRevertShowsTheFileAgainInTheTable)
{
    NamePresentationFixture f;
    f.addElements({QStringLiteral("A")});
    QTemporaryDir folder;
    ASSERT_TRUE(f.library.saveToURL(folder.filePath(QStringLiteral("kept.vlojsonlib")), FileTypeCode::LibraryJSON));
    f.addElements({QStringLiteral("B"), QStringLiteral("C")});
    // The read replaces the library, and the table's model with it.
    ASSERT_TRUE(f.library.revertToSaved());
    syncManagerFlush();
    QAbstractItemModel *model = f.nameView().nameTableView()->model();
    ASSERT_EQ(model, &f.table());
    EXPECT_EQ(model->rowCount(), 1);
    EXPECT_EQ(*f.nameView().focusElement()->nameElement(), QStringLiteral("A"));
}

TEST(LibraryNamePresentation, theSelectionIsNeverEmpty)
{
    NamePresentationFixture f;
    f.addElements({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    f.nameView().selectLibElement(2);
    f.nameView().nameTableView()->selectionModel()->clearSelection();
    EXPECT_EQ(f.nameView().selectedCollectionIndices(), LibIndexSet{2});
    EXPECT_EQ(*f.nameView().focusElement()->nameElement(), QStringLiteral("C"));
}

TEST(LibraryNamePresentation, aRowDraggedWithinTheLibraryMovesByName)
{
    NamePresentationFixture f;
    f.addElements({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    CLVLibNameDataSource &table = f.table();
    std::unique_ptr<QMimeData> row(table.mimeData({table.index(3, 0)}));
    ASSERT_TRUE(row);
    // The row also carries its element for drawings.
    EXPECT_TRUE(hasPasteboardData(*row, kCopyPasteboardType));
    // An untitled library writes no path: its own rows move only while its table drags them.
    table.setRowsDragInProgress(true);
    ASSERT_TRUE(table.dropMimeData(row.get(), Qt::CopyAction, 0, 0, {}));
    table.setRowsDragInProgress(false);
    EXPECT_EQ(f.names(), QStringList({"D", "A", "B", "C"}));
    // A titled one is known by its path; onto a row, the move is taken as well.
    f.library.clvLib().setTitleLib(QStringLiteral("Parts"));
    row.reset(table.mimeData({table.index(0, 0)}));
    ASSERT_TRUE(table.canDropMimeData(row.get(), Qt::CopyAction, -1, -1, table.index(3, 0)));
    ASSERT_TRUE(table.dropMimeData(row.get(), Qt::CopyAction, -1, -1, table.index(3, 0)));
    EXPECT_EQ(f.names(), QStringList({"A", "B", "D", "C"}));
    ASSERT_TRUE(table.dropMimeData(row.get(), Qt::CopyAction, 0, 0, {}));
    EXPECT_EQ(f.nameView().selectedCollectionIndices(), LibIndexSet{0});
    EXPECT_TRUE(f.library.isDocumentEdited());

    // From another library the same row is a copy, taken only between rows.
    CLVLib other;
    other.setTitleLib(QStringLiteral("Other"));
    auto copied = std::make_shared<CLVLibGraphicElement>(blackBox({{0, 0}, {10, 10}}), QStringLiteral("E"));
    QMimeData foreign;
    foreign.setData(mimeTypeForPasteboardType(u"com.calvorn.velloran.library"), libraryPasteboardData(other, {copied}));
    EXPECT_FALSE(table.canDropMimeData(&foreign, Qt::CopyAction, -1, -1, table.index(1, 0)));
    EXPECT_FALSE(table.dropMimeData(&foreign, Qt::CopyAction, -1, -1, table.index(1, 0)));
    ASSERT_TRUE(table.dropMimeData(&foreign, Qt::CopyAction, 1, 0, {}));
    EXPECT_EQ(f.names(), QStringList({"D", "E", "A", "B", "C"}));
}

TEST(LibraryNamePresentation, anIconDroppedOnTheIconButtonIsAChangeToSave)
{
    NamePresentationFixture f;
    f.addElements({QStringLiteral("A")});
    ASSERT_FALSE(f.library.isDocumentEdited());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("icon.png"));
    QImage picture(16, 12, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(path));
    QMimeData drop;
    drop.setUrls({QUrl::fromLocalFile(path)});
    CLVLibNameIconButton &button = *f.nameView().nameGraphicView()->iconButton();
    ASSERT_EQ(button.clvDragOperation(drop, nullptr), Qt::CopyAction);
    ASSERT_TRUE(button.concludeDragOperation(drop));
    EXPECT_TRUE(f.collection().libElementAtIndex(0)->iconLibElement());
    // Without the mark, closing the palette would lose the icon.
    EXPECT_TRUE(f.library.isDocumentEdited());
    // Remove Icon is offered once there is one.
    std::unique_ptr<QMenu> menu(button.iconMenu(nullptr));
    EXPECT_TRUE(menu->actions().at(1)->isEnabled());
}

// Waits, on the program's own events, until the button has no URL reading under way.
bool urlReadingsEnd(const CLVLibNameIconButton &button)
{
    QElapsedTimer waited;
    waited.start();
    while (button.pendingUrlReadings() > 0 && waited.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return button.pendingUrlReadings() == 0;
}

// A URL that names no local file (a web address, a data: URL) is read in the background; its
// picture becomes the icon of the element that had the focus at the drop. One that cannot be
// read installs nothing and says nothing.
TEST(LibraryNamePresentation, theIconButtonTakesAPictureAUrlNames)
{
    NamePresentationFixture f;
    f.addElements({QStringLiteral("A"), QStringLiteral("B")});
    f.nameView().selectLibElement(1);
    CLVLibNameIconButton &button = *f.nameView().nameGraphicView()->iconButton();
    QImage picture(6, 4, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
    QMimeData drop;
    drop.setUrls({QUrl(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()))});
    ASSERT_EQ(button.clvDragOperation(drop, nullptr), Qt::CopyAction);
    (void)button.concludeDragOperation(drop);
    // The focus moves on before the picture arrives: the element dropped on takes it.
    f.nameView().selectLibElement(0);
    ASSERT_TRUE(urlReadingsEnd(button));
    EXPECT_FALSE(f.collection().libElementAtIndex(0)->iconLibElement());
    ASSERT_TRUE(f.collection().libElementAtIndex(1)->iconLibElement());
    EXPECT_TRUE(f.library.isDocumentEdited());

    struct Case {
        const char *name;
        QUrl url;
    };
    const Case unreadable[] = {
        {"nothing listens there", QUrl(QStringLiteral("http://127.0.0.1:1/icon.png"))},
        {"no picture in it", QUrl(QStringLiteral("data:text/plain,hello"))},
        {"a scheme it does not read", QUrl(QStringLiteral("ftp://127.0.0.1/icon.png"))},
    };
    for (const Case &c : unreadable) {
        SCOPED_TRACE(c.name);
        QMimeData other;
        other.setUrls({c.url});
        EXPECT_FALSE(button.concludeDragOperation(other));
        ASSERT_TRUE(urlReadingsEnd(button));
        EXPECT_FALSE(f.collection().libElementAtIndex(0)->iconLibElement());
    }
}

TEST(LibraryNamePresentation, loadIconWithoutAnElementSaysWhy)
{
    NamePresentationFixture f;
    CLVLibNameIconButton &button = *f.nameView().nameGraphicView()->iconButton();
    button.iconButtonLibNameViewAction();
    EXPECT_FALSE(button.openPanel());
    const QList<QMessageBox *> alerts = f.palette->window()->findChildren<QMessageBox *>();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.front()->windowModality(), Qt::WindowModal);
    alerts.front()->close();
    // With an element, the open dialog says which element the icon is for.
    f.addElements({QStringLiteral("Bolt")});
    f.nameView().selectLibElement(0);
    button.iconButtonLibNameViewAction();
    ASSERT_TRUE(button.openPanel());
    EXPECT_TRUE(button.openPanel()->windowTitle().endsWith(QStringLiteral("Bolt.")));
    EXPECT_EQ(button.openPanel()->windowModality(), Qt::WindowModal);
    button.openPanel()->close();
    // What the dialog chose: the icon, the folder remembered for the next time, a change to save.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bolt.png"));
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(path));
    ASSERT_TRUE(button.loadIconFromFile(path));
    EXPECT_TRUE(f.collection().libElementAtIndex(0)->iconLibElement());
    EXPECT_EQ(f.delegate.fields().libButtonsIconPath, folder.path());
    EXPECT_TRUE(f.library.isDocumentEdited());
    EXPECT_FALSE(button.loadIconFromFile(folder.filePath(QStringLiteral("missing.png"))));
}

// --- the Button presentation --------------------------------------------------------------------------

TEST(LibraryButtonPresentation, theLayoutFollowsTheCountTheElementsAndTheWindow)
{
    const struct {
        const char *name;
        Index elements;
        std::uint64_t stored;
        bool vertical;
        std::uint64_t count;
        int columns;
        int rows;
        QSize view;
    } rows[] = {
        {"10 in a new library: 4 columns, 3 rows", 10, 0, true, 4, 4, 3, {150, 566}},
        {"50 keep a count of 2", 50, 2, true, 2, 2, 26, {150, 566}},
        {"100 with 2 rebalance to 10", 100, 2, true, 10, 10, 11, {150, 566}},
        {"2000 with 4 rebalance to 44", 2000, 4, true, 44, 44, 46, {150, 566}},
        {"horizontal: counts are rows", 10, 0, false, 4, 3, 4, {150, 566}},
        {"a count above 1024 falls back to cells of 48", 30, 2000, false, 4, 4, 8, {192, 384}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const LibButtonLayout layout = libButtonFullLayout(row.elements, row.stored, row.vertical, {150, 600});
        EXPECT_EQ(layout.count, row.count);
        EXPECT_EQ(layout.columns, row.columns);
        EXPECT_EQ(layout.rows, row.rows);
        EXPECT_EQ(layout.viewSize, row.view);
        EXPECT_EQ(layout.frameSize, row.view + QSize(0, kLibButtonTitleBarHeight));
    }
    EXPECT_TRUE(libButtonFullLayout(30, 2000, false, {150, 600}).vertical);
    EXPECT_TRUE(libButtonReturnImageIsSmall({37, 60}));
    EXPECT_FALSE(libButtonReturnImageIsSmall({38, 60}));
}

TEST(LibraryButtonPresentation, theStepperTakesCountsUpToItsLimit)
{
    EXPECT_EQ(libButtonStepperLimit(30, 4), 7U);
    EXPECT_EQ(libButtonStepperLimit(12, 4), 4U);
    EXPECT_EQ(libButtonStepperLimit(12, 0), 4U);

    ButtonPresentationFixture f;
    QStringList names;
    for (int i = 0; i < 30; ++i)
        names.append(QStringLiteral("E%1").arg(i));
    f.addElements(names);
    f.library.clvLib().setNByLibButtons(4);
    f.buttons().columnsMatrixConfig(8);
    EXPECT_EQ(f.library.clvLib().nByLibButtons(), 4U);
    EXPECT_EQ(f.buttons().columnMatrixConfigStepper()->value(), 4);
    f.buttons().columnsMatrixConfig(7);
    EXPECT_EQ(f.library.clvLib().nByLibButtons(), 7U);
    EXPECT_EQ(f.matrix().numberOfColumns(), 7);
}

TEST(LibraryButtonPresentation, theMatrixTurnsWithTheWindowAndTheColumnsViewFollowsTheResize)
{
    ButtonPresentationFixture f;
    f.addElements({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    f.palette->sizePresentationLibView();
    f.buttons().okMatrixConfig();
    ASSERT_EQ(f.matrix().numberOfColumns(), 4);
    ASSERT_EQ(f.matrix().numberOfRows(), 3);
    // Wider than tall: the counts swap and the count now counts rows.
    f.palette->window()->resize(400, 150);
    EXPECT_FALSE(f.library.clvLib().verticalLibButtons());
    EXPECT_EQ(f.matrix().numberOfColumns(), 3);
    EXPECT_EQ(f.matrix().numberOfRows(), 4);
    EXPECT_EQ(f.matrix().geometry(), QRect(0, 0, 400, 150));
    // The columns view comes back half a second after the last resize step.
    EXPECT_FALSE(f.buttons().matrixConfigIsShowing());
    EXPECT_TRUE(f.buttons().showMatrixConfigViewTimer()->isActive());
    EXPECT_EQ(f.buttons().showMatrixConfigViewTimer()->interval(), 500);
    EXPECT_TRUE(f.buttons().showMatrixConfigViewTimer()->isSingleShot());
}

TEST(LibraryButtonPresentation, cellsHoldTheElementsABlankAndTheReturnButton)
{
    ButtonPresentationFixture f;
    f.addElements({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    f.palette->sizePresentationLibView();
    EXPECT_FALSE(f.palette->mainLibPopUp()->isVisible());
    EXPECT_FALSE(f.palette->useLibElementButton()->isVisible());
    ASSERT_EQ(f.matrix().cellCount(), 12);
    EXPECT_TRUE(f.matrix().activeLibraryButton(9));
    EXPECT_FALSE(f.matrix().activeLibraryButton(10));
    EXPECT_TRUE(f.matrix().cellImage(10).isNull());
    EXPECT_FALSE(f.matrix().cellImage(11).isNull());
    // The matrix draws each button where it stands: an element's picture, none in the blank.
    CLVLibIconMatrix &matrix = f.matrix();
    const auto darkPixels = [&matrix](Index cell) {
        const QImage image = matrix.grab(matrix.cellFrame(cell)).toImage();
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 60;
        return dark;
    };
    EXPECT_GT(darkPixels(9), 100);
    EXPECT_EQ(darkPixels(10), 0);
    EXPECT_EQ(f.matrix().cellToolTip(9), QStringLiteral("9"));
    EXPECT_TRUE(f.matrix().isThereAnEmptyCell());
    // The return button goes back to the names, at the size the palette had there.
    f.matrix().performClick(11);
    syncManagerFlush();
    EXPECT_EQ(f.library.clvLib().presentationLib(), CLVLib::kPresentationName);
    EXPECT_EQ(f.palette->currentPresentationLibView(), f.palette->libNameView());
    EXPECT_TRUE(f.palette->mainLibPopUp()->isVisible());
}

// A library of twenty thousand elements lays its buttons out in one widget, without a widget
// for each (whose clipping against one another grew with the square of their number).
TEST(LibraryButtonPresentation, twentyThousandElementsLayOutInOneWidget)
{
    ButtonPresentationFixture f;
    QStringList names;
    for (int i = 0; i < 20000; ++i)
        names.append(QString::number(i));
    const std::int64_t start = test::processCpuMilliseconds();
    f.addElements(names);
    f.palette->sizePresentationLibView();
    CLVLibIconMatrix &matrix = f.matrix();
    (void)matrix.grab();
    EXPECT_LT(test::processCpuMilliseconds() - start, 8000) << "the layout is linear in the elements";
    ASSERT_GE(matrix.cellCount(), 20001);
    EXPECT_LT(matrix.findChildren<QWidget *>().size(), 4);
    EXPECT_TRUE(matrix.activeLibraryButton(19999));
    EXPECT_EQ(matrix.cellToolTip(19999), QStringLiteral("19999"));
    EXPECT_FALSE(matrix.cellImage(19999).isNull());
    EXPECT_FALSE(matrix.cellImage(matrix.cellCount() - 1).isNull()) << "the return button";
}

// The buttons are drawn by one widget; assistive technology still finds a button for each cell,
// named as its tool tip names it, with its state, under the matrix and at its place on screen.
TEST(LibraryButtonPresentation, assistiveTechnologyFindsAButtonForEachCell)
{
    ButtonPresentationFixture f;
    f.addElements({QStringLiteral("Crate"), QStringLiteral("Barrel")});
    const PlistDictionary red = colorGraphicsListDictWithColor(Color::srgb(1, 0, 0));
    f.buttons().pasteGraphicsWithArrayOfPropertyLists(red.value(u"GraphicsList").toArray(), nullptr, kNotFound, nullptr);
    f.palette->sizePresentationLibView();
    f.buttons().syncPresentationView(false);
    CLVLibIconMatrix &matrix = f.matrix();
    ASSERT_EQ(matrix.cellCount(), 4);
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(&matrix);
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->childCount(), 4);

    struct Expected {
        Index cell;
        QString name;
        bool disabled;
    };
    const Expected cells[] = {{0, QStringLiteral("Crate"), false},
                              {1, QStringLiteral("Barrel"), false},
                              // An attribute's button takes no click without a selection.
                              {2, f.matrix().cellToolTip(2), true},
                              {3, QStringLiteral("Return"), false}};
    for (const Expected &expected : cells) {
        QAccessibleInterface *cell = grid->child(int(expected.cell));
        ASSERT_TRUE(cell && cell->isValid()) << expected.cell;
        EXPECT_EQ(cell->text(QAccessible::Name), expected.name) << expected.cell;
        EXPECT_EQ(cell->role(), QAccessible::Button);
        EXPECT_EQ(bool(cell->state().disabled), expected.disabled) << expected.cell;
        EXPECT_EQ(cell->parent(), grid);
        EXPECT_EQ(grid->indexOfChild(cell), int(expected.cell));
        EXPECT_EQ(grid->child(int(expected.cell)), cell) << "one interface for each cell";
        const QPoint centre = cell->rect().center();
        EXPECT_EQ(grid->childAt(centre.x(), centre.y()), cell) << expected.cell;
    }
    EXPECT_FALSE(cells[2].name.isEmpty()) << "the attribute's button is named too";

    // Choosing a button checks it; renaming an element renames its button.
    QAccessibleInterface *barrel = grid->child(1);
    EXPECT_FALSE(barrel->state().checked);
    matrix.selectCell(1);
    EXPECT_TRUE(barrel->state().checked);
    EXPECT_TRUE(barrel->state().checkable);
    f.collection().libElementAtIndex(1)->setNameElement(QStringLiteral("Keg"));
    f.buttons().loadToolTips();
    EXPECT_EQ(barrel->text(QAccessible::Name), QStringLiteral("Keg"));

    // A disabled button offers no press; the return button's press returns as its click does.
    QAccessibleInterface *back = grid->child(3);
    EXPECT_TRUE(grid->child(2)->actionInterface()->actionNames().isEmpty());
    ASSERT_TRUE(back->actionInterface());
    EXPECT_EQ(back->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    back->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    syncManagerFlush();
    EXPECT_EQ(f.library.clvLib().presentationLib(), CLVLib::kPresentationName);
}

TEST(LibraryButtonPresentation, anAttributeButtonWaitsForASelectionAndAppliesWithoutArming)
{
    ButtonPresentationFixture f;
    f.addElements({QStringLiteral("Box")});
    const PlistDictionary red = colorGraphicsListDictWithColor(Color::srgb(1, 0, 0));
    f.buttons().pasteGraphicsWithArrayOfPropertyLists(red.value(u"GraphicsList").toArray(), nullptr, kNotFound, nullptr);
    f.palette->sizePresentationLibView();
    ASSERT_TRUE(f.collection().libElementAtIndex(1)->propertiesOnlyTransfer());
    f.buttons().syncPresentationView(false);
    EXPECT_TRUE(f.matrix().cellEnabled(0));
    EXPECT_FALSE(f.matrix().cellEnabled(1));
    f.buttons().syncPresentationView(true);
    EXPECT_TRUE(f.matrix().cellEnabled(1));
    // Applied to the selection at once: nothing is armed or chosen.
    f.matrix().performClick(1);
    EXPECT_FALSE(f.placement.pending);
    EXPECT_EQ(f.matrix().selectedCell(), kNotFound);
    EXPECT_EQ(f.palette->currentGraphicClass(), nullptr);
}

TEST(LibraryButtonPresentation, aGraphicsButtonArmsThePlacingToolAndADoubleClickHoldsIt)
{
    ButtonPresentationFixture f;
    f.addElements({QStringLiteral("Box"), QStringLiteral("Frozen")});
    auto transfer = std::make_shared<CLVTransfer>();
    transfer->setInteractionTransfer(TransferInteraction::Frozen);
    f.collection().libElementAtIndex(1)->graphicElement()->setCLVTransfer(transfer);
    f.palette->sizePresentationLibView();

    f.matrix().performClick(0);
    ASSERT_TRUE(f.placement.pending);
    EXPECT_EQ(f.placement.pending->value(u"NameGraphic").toString(), QStringLiteral("Box"));
    EXPECT_EQ(f.palette->currentGraphicClass(), &CLVLibCreateGraphic::staticGraphicClass());
    // A transfer that keeps the aspect places as a uniform-scale group.
    f.matrix().performClick(1);
    EXPECT_EQ(f.palette->currentGraphicClass(), &CLVLibCreateUniformGraphic::staticGraphicClass());

    // Held, the tool survives the clearing after a placement.
    f.matrix().performDoubleClick(1);
    EXPECT_TRUE(f.palette->holdButtonOnUse());
    f.palette->clearToolSelection();
    EXPECT_TRUE(f.placement.pending);
    EXPECT_NE(f.palette->currentGraphicClass(), nullptr);
    // Another palette's choice clears it whatever.
    f.palette->forceClearSelection();
    EXPECT_FALSE(f.palette->holdButtonOnUse());
    EXPECT_FALSE(f.placement.pending);
    EXPECT_EQ(f.palette->currentGraphicClass(), nullptr);

    // Not held, one clearing disarms.
    f.matrix().performClick(0);
    f.palette->clearToolSelection();
    EXPECT_FALSE(f.placement.pending);
    EXPECT_EQ(f.matrix().selectedCell(), kNotFound);
}

// The main palette as the library's buttons reach it: it counts what it is told.
class MainPaletteCounter final : public CLVToolController, public MainToolPaletteRole {
public:
    CLVToolMatrix *toolMatrix() const override { return nullptr; }
    void anotherToolButtonHit() override {}
    void clearAllToolSelections() override {}
    void resetToolSelectionWithTool(int) override {}
    void setToolPaletteToolToArrowSelectTool() override {}
    void deselectAll() override { ++deselections; }
    void postSelectedToolDidChange() override {}
    int toolPalletTool() const override { return 0; }
    const CLVGraphicClass *currentGraphicClass() const override { return nullptr; }
    CLVToolController *toolControllerForClass(const CLVGraphicClass *, const QString &, int *, int *) override { return nullptr; }
    int deselections = 0;

protected:
    QWidget *makeWindow() override { return new QWidget(nullptr, Qt::Tool); }
};

// A held button draws the held bezel as a tool palette's does, each look as it stands, and a
// clearing while it is held only has the main palette let go of its own choice.
TEST(LibraryButtonPresentation, aHeldButtonDrawsItsBezelAndTheMainPaletteDeselects)
{
    MainPaletteCounter main;
    registerToolPalette(kMainToolPaletteIndex, [&main]() -> auto & { return main; });
    {
        ButtonPresentationFixture f;
        f.addElements({QStringLiteral("Box")});
        f.palette->sizePresentationLibView();
        CLVLibIconMatrix &matrix = f.matrix();
        const auto bezel = [&matrix] {
            const QImage image = matrix.grab(matrix.cellFrame(0)).toImage();
            return image.pixelColor(7, image.height() / 2);
        };
        const QColor plain = bezel();
        f.matrix().performClick(0);
        const QColor armed = bezel();
        EXPECT_EQ(armed.red(), armed.blue());
        EXPECT_NE(armed, plain);
        f.matrix().performDoubleClick(0);
        ASSERT_TRUE(matrix.cellShowsHeldLook(0));
        const QColor held = bezel();
        EXPECT_GT(held.blue(), held.red() + 20);
        f.palette->clearToolSelection();
        EXPECT_EQ(main.deselections, 1);
        EXPECT_EQ(f.matrix().selectedCell(), 0);
        f.palette->forceClearSelection();
        EXPECT_FALSE(matrix.cellShowsHeldLook(0));
        EXPECT_EQ(main.deselections, 1);
        // Each look is drawn once and placed again: let go, the cell shows the plain one.
        f.matrix().deselectAllCells();
        EXPECT_EQ(bezel(), plain);
    }
    registerToolPalette(kMainToolPaletteIndex, nullptr);
    registerExistingToolPalettes();
}

// A tool's button drags the data its receivers read under the names they read: a creation tool
// the tool palettes' tool data, an arrange tool the arrange palette's.
TEST(LibraryButtonPresentation, toolButtonsDragTheirOwnDataTypes)
{
    ButtonPresentationFixture f;
    PlistDictionary rectangle;
    rectangle.insert(QStringLiteral("ToolClass"), PlistValue::string(QStringLiteral("CLVRectangle")));
    f.collection().addLibElement(std::make_shared<CLVLibCreateToolElement>(rectangle));
    f.addElements({QStringLiteral("Box")});
    f.palette->sizePresentationLibView();
    const std::unique_ptr<QMimeData> tool = f.matrix().dragDataForCell(0);
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->formats(), QStringList{QString::fromLatin1(kToolDataPasteboardType)});
    const PlistValue read = plistFromData(tool->data(QString::fromLatin1(kToolDataPasteboardType)));
    EXPECT_EQ(read.toDictionary().value(QStringLiteral("ToolClass")).toString(), QStringLiteral("CLVRectangle"));
    const std::unique_ptr<QMimeData> graphic = f.matrix().dragDataForCell(1);
    ASSERT_TRUE(graphic);
    EXPECT_TRUE(hasPasteboardData(*graphic, kCopyPasteboardType));
    // The blank cell and the return button drag nothing.
    EXPECT_FALSE(f.matrix().dragDataForCell(f.matrix().cellCount() - 1));
}

// A source that answers the brush source role while its drag runs, as the brushes palette's rows do.
class BrushRowStandIn final : public QObject, public BrushDragSource {
public:
    bool dragCarriesBrushes() const override { return carries; }
    bool carries = true;
};

TEST(LibraryElementPresentation, brushesFromTheBrushesPaletteStayBrushes)
{
    LibraryPaletteFixture f;
    f.addElements({QStringLiteral("A")});
    CLVMutableBrush brush(*test::brushLaying(BrushType::Artistic,
                                              test::brushPathSet({BezierPath::withRect(Rect(0, -5, 100, 10))},
                                                                 test::brushPathStyle(Color::srgb(0, 0, 1)))));
    brush.setNameBrush(QStringLiteral("Rope"));
    PlistArray brushes;
    brushes.append(PlistValue(brush.brush()->propertyListRepresentation()));
    QMimeData data;
    data.setData(mimeTypeForPasteboardType(QString::fromLatin1(kBrushPasteboardType)), plistToData(PlistValue(brushes), PlistFormat::Binary));
    // Beside the brushes, the copy of their paths, as a row's drag offers for drawings.
    PlistArray paths;
    paths.append(PlistValue(blackBox({{0, 0}, {100, 10}})->propertyListRepresentation()));
    PlistDictionary copy;
    copy.insert(QStringLiteral("GraphicsList"), PlistValue(paths));
    data.setData(mimeTypeForPasteboardType(QString::fromLatin1(kCopyPasteboardType)), plistToData(PlistValue(copy), PlistFormat::Xml));

    BrushRowStandIn row;
    f.grid().concludeDragOperation(data, &row, QPointF(1, 1));
    ASSERT_EQ(f.collection().count(), 2);
    EXPECT_TRUE(f.collection().libElementAtIndex(0)->propertiesOnlyTransfer());
    // The same data from a source that carries no brushes places the paths.
    row.carries = false;
    f.grid().concludeDragOperation(data, &row, QPointF(1, 1));
    ASSERT_EQ(f.collection().count(), 3);
    EXPECT_FALSE(f.collection().libElementAtIndex(0)->propertiesOnlyTransfer());
}

} // namespace
} // namespace velloran
