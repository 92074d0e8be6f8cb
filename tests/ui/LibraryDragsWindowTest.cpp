// A library palette's drags and clipboard over a real drawing window: an element dragged out of
// the grid is placed by the canvas it is dropped on, attributes and tool buttons dropped on the
// grid become elements where they land, another library's elements are refused, and Copy and
// Paste carry elements into the drawing and graphics out of it.
#include "LibraryPaletteFixture.h"

#include "attributes/CLVHatch.h"
#include "canvas/clipboard/CanvasClipboardCommands.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "library/LibraryPaste.h"
#include "model/graphic/CLVTransfer.h"
#include "support/widgets/ViewportDrop.h"
#include "ui/library/LibraryToolPaletteList.h"
#include "ui/panels/tools/ToolData.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

namespace velloran {
namespace {

QString mimeOf(const char *type)
{
    return mimeTypeForPasteboardType(QString::fromLatin1(type));
}

std::size_t graphicsIn(const CLVDocument &document)
{
    return document.activeLayer() ? document.activeLayer()->graphics().size() : 0;
}

// The centre of the grid's cell, in the grid.
QPoint cellCentre(test::LibraryPaletteFixture &f, Index index)
{
    return f.grid().cellRectOfIndex(index).center().toPoint();
}

TEST(LibraryDragsWindow, anElementDraggedOutIsPlacedByTheCanvas)
{
    test::LibraryPaletteFixture f;
    f.addElements({QStringLiteral("Door"), QStringLiteral("Window")});
    f.view().setSelectedCollectionIndexSet({1});
    const std::optional<PlistDictionary> elements = f.view().seletedLibraryGraphicElements();
    ASSERT_TRUE(elements);
    // What the grid's drag carries.
    const std::unique_ptr<QMimeData> drag = CLVLibPresentationView::mimeDataWithElements(*elements);
    ASSERT_NE(drag, nullptr);

    const std::size_t before = graphicsIn(*f.document);
    ASSERT_TRUE(test::dropsOnWidget(f.controller->documentView()->viewport(), *drag, QPoint(200, 200)));
    ASSERT_EQ(graphicsIn(*f.document), before + 1);
    EXPECT_EQ(f.document->activeLayer()->graphics().back()->nameGraphic(), QStringLiteral("Window"));
    EXPECT_EQ(f.names(), QStringList({"Door", "Window"})) << "a drag out copies";
}

// A canvas drags graphics off itself over a palette's presentation, even where the palette stands
// above the drawing's window.
TEST(LibraryDragsWindow, thePresentationIsAPlaceToDragGraphicsOffTheCanvasTo)
{
    test::LibraryPaletteFixture f;
    const CLVLibElementView &view = f.view();
    const QPoint inside = view.mapToGlobal(view.rect().center());
    EXPECT_TRUE(screenPointOverLibraryPresentation(f.palettes, inside));
    EXPECT_FALSE(screenPointOverLibraryPresentation(f.palettes, view.mapToGlobal(QPoint(-50, -50))));
    f.palette->window()->hide();
    EXPECT_FALSE(screenPointOverLibraryPresentation(f.palettes, inside)) << "a hidden palette takes nothing";
}

TEST(LibraryDragsWindow, dropsOnTheGridBecomeElementsWhereTheyLand)
{
    test::LibraryPaletteFixture f;
    f.addElements({QStringLiteral("A"), QStringLiteral("B")});
    CLVLibElementGraphicView &grid = f.grid();

    QMimeData hatch;
    hatch.setData(mimeOf(kHatchPasteboardType), plistToData(PlistValue(CLVHatch().immutablePropertyList()), PlistFormat::Binary));
    ASSERT_TRUE(test::dropsOnWidget(&grid, hatch, cellCentre(f, 1)));
    EXPECT_EQ(f.names(), QStringList({"A", "Hatch", "B"}));
    EXPECT_TRUE(f.collection().libElementAtIndex(1)->propertiesOnlyTransfer());
    EXPECT_TRUE(f.library.isDocumentEdited());

    // A tool button dragged out of a tool palette, under the identifier it is written with; past
    // the last element it appends.
    QMimeData tool;
    PlistDictionary toolData;
    toolData.insert(QStringLiteral("ToolClass"), PlistValue::string(QStringLiteral("CLVRectangle")));
    tool.setData(QString::fromLatin1(kToolDataPasteboardType), plistToData(PlistValue(toolData), PlistFormat::Binary));
    ASSERT_TRUE(test::dropsOnWidget(&grid, tool, cellCentre(f, 5)));
    ASSERT_EQ(f.collection().count(), 4);
    EXPECT_EQ(f.collection().libElementAtIndex(3)->className(), QStringLiteral("CLVLibCreateToolElement"));

    // Another library's elements are the Name presentation's only.
    QMimeData library;
    library.setData(mimeOf(kLibraryPasteboardType),
                    libraryPasteboardData(CLVLib(), {std::make_shared<CLVLibGraphicElement>(test::blackBox({{0, 0}, {9, 9}}), QStringLiteral("X"))}));
    EXPECT_FALSE(test::dragEntersWidget(&grid, library, cellCentre(f, 0)));
    EXPECT_FALSE(test::dropsOnWidget(&grid, library, cellCentre(f, 0)));
    EXPECT_EQ(f.collection().count(), 4);
}

TEST(LibraryDragsWindow, copyAndPasteCarryElementsIntoTheDrawingAndGraphicsOut)
{
    test::LibraryPaletteFixture f;
    f.addElements({QStringLiteral("Door")});
    f.view().setSelectedCollectionIndexSet({0});
    f.palette->copyCLVLibAction();
    const std::size_t before = graphicsIn(*f.document);
    ASSERT_TRUE(pasteAction(*f.controller->documentView()));
    ASSERT_EQ(graphicsIn(*f.document), before + 1);
    const std::shared_ptr<CLVGraphic> pasted = f.document->activeLayer()->graphics().back();
    EXPECT_EQ(pasted->nameGraphic(), QStringLiteral("Door"));

    // The drawing's copy of it pastes back as a second element, numbered.
    f.controller->documentView()->selection().clearSelection();
    f.controller->documentView()->selection().selectGraphic(pasted);
    copyAction(*f.controller->documentView());
    f.palette->pasteCLVLibAction();
    EXPECT_EQ(f.names(), QStringList({"Door", "Door_01"}));
    QGuiApplication::clipboard()->clear();
}

} // namespace
} // namespace velloran
