// A library's arrange tool dragged onto the canvas, with a recording double for the tools: the
// element is read from a graphics copy without graphics, the drag is taken only where the tool
// can act, and the drop runs the tool at the drop point.
#include "CanvasTestFixture.h"

#include "canvas/clipboard/ArrangeToolDrops.h"
#include "canvas/clipboard/CanvasClipboardCommands.h"
#include "canvas/clipboard/CanvasDropDestination.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "support/FakeCanvasServices.h"

#include <QMimeData>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Builds the clipboard data of a dragged library tool and follows it through a canvas's drop
// handling. The tag is first read straight from the data, then the same drag is offered to a
// canvas without arrange tools and to one whose recording double notes which tag, graphics and
// point it was given. A last test skips the drag and hands over the elements dictionary directly.
// Selection state matters throughout: without a selection the graphic under the pointer is the
// target, with one the tool's own answer decides.
std::unique_ptr<QMimeData> arrangeToolDrag(const PlistValue &tag, const char *elementClass, bool withGraphic)
{
    PlistDictionary tool;
    tool.insert(QStringLiteral("ClassElement"), PlistValue::string(QString::fromLatin1(elementClass)));
    tool.insert(QStringLiteral("ButtonTag"), tag);
    PlistArray graphics;
    // One real graphic in the list is enough to make the same data count as a graphics copy, so
    // the tool element beside it is passed over.
    if (withGraphic) {
        PlistDictionary rectangle;
        rectangle.insert(QStringLiteral("Class"), PlistValue::string(QStringLiteral("CLVRectangle")));
        rectangle.insert(QStringLiteral("Bounds"), PlistValue::string(QStringLiteral("{{0, 0}, {10, 10}}")));
        graphics.append(PlistValue(std::move(rectangle)));
    }
    // The list is written even when empty, so the reader has to look at its contents and not just
    // at the presence of the key.
    PlistDictionary copy;
    copy.insert(QStringLiteral("GraphicsList"), PlistValue(std::move(graphics)));
    copy.insert(QStringLiteral("CLVActionTool"), PlistValue(std::move(tool)));
    auto data = std::make_unique<QMimeData>();
    data->setData(mimeTypeForPasteboardType(QString::fromLatin1(kCopyPasteboardType)),
                  plistToData(PlistValue(std::move(copy)), PlistFormat::Binary));
    return data;
}

TEST(ArrangeToolDrops, theToolIsTakenWhereItCanActAndRunsAtTheDrop)
{
    CanvasFixture drawing;
    const char *arrange = "CLVLibArrangeToolElement";
    // The tag is accepted both as a string and as a number. The class of the element decides
    // whether the tag counts at all.
    EXPECT_EQ(arrangeToolTagOfMimeData(*drawing.document, *arrangeToolDrag(PlistValue::string(QStringLiteral("1015")), arrange, false)), 1015);
    EXPECT_EQ(arrangeToolTagOfMimeData(*drawing.document, *arrangeToolDrag(PlistValue::integer(1003), arrange, false)), 1003);
    EXPECT_FALSE(arrangeToolTagOfMimeData(*drawing.document, *arrangeToolDrag(PlistValue::integer(1003), "CLVLibGraphicElement", false)));
    EXPECT_FALSE(arrangeToolTagOfMimeData(*drawing.document, *arrangeToolDrag(PlistValue::integer(1003), arrange, true)))
        << "graphics come first";

    const std::unique_ptr<QMimeData> drag = arrangeToolDrag(PlistValue::integer(1015), arrange, false);
    {
        // The point (120, 115) lies on a graphic and is accepted further down, so the refusal here
        // comes from the missing tools and not from the place.
        CanvasDropDestination drops(*drawing.view);
        drawing.view->selection().clearSelection();
        EXPECT_EQ(drops.dragOperation(*drag, {120, 115}, Qt::CopyAction), Qt::IgnoreAction) << "a canvas without arrange tools";
    }

    // The double is declared before the fixture that uses it and so is destroyed after it.
    FakeCanvasServices fakes;
    CanvasFixture withTools(fakes.services());
    RecordingArrangeTools &tools = fakes.arrangeTools;
    CanvasDropDestination drops(*withTools.view);
    withTools.view->selection().clearSelection();
    EXPECT_EQ(drops.dragOperation(*drag, {5, 5}, Qt::CopyAction), Qt::IgnoreAction) << "nothing to act on";
    EXPECT_EQ(drops.dragOperation(*drag, {120, 115}, Qt::CopyAction), Qt::CopyAction);
    EXPECT_EQ(tools.checkedTag, 1015);
    // The tool is asked about the one graphic under the pointer, although nothing is selected.
    EXPECT_EQ(tools.checkedCount, 1u);
    // With a selection the tool's own answer decides.
    withTools.view->selection().selectGraphic(withTools.middle);
    // The double still refuses selections at this point. Once it agrees, the same empty spot (5,
    // 5) is accepted, because the selection and no longer the pointer supplies the graphics.
    EXPECT_EQ(drops.dragOperation(*drag, {5, 5}, Qt::CopyAction), Qt::IgnoreAction);
    tools.enableSelection = true;
    EXPECT_EQ(drops.dragOperation(*drag, {5, 5}, Qt::CopyAction), Qt::CopyAction);

    // Counted before the drop to show that running a tool adds no graphic to the layer.
    const std::size_t before = withTools.document->activeLayer()->graphics().size();
    ASSERT_TRUE(drops.performDrop(*drag, {120, 115}, Qt::CopyAction));
    EXPECT_EQ(tools.droppedTag, 1015);
    EXPECT_EQ(tools.droppedAt, (Point{120, 115}));
    EXPECT_EQ(withTools.document->activeLayer()->graphics().size(), before);
}

// The elements dictionary a library hands to a drawing ({"CLVActionTool": ...}) runs the tool on
// the selection and places nothing.
TEST(ArrangeToolDrops, anElementsDictionaryOfAnArrangeToolRunsItOnTheSelection)
{
    PlistDictionary tool;
    tool.insert(QStringLiteral("ClassElement"), PlistValue::string(QStringLiteral("CLVLibArrangeToolElement")));
    tool.insert(QStringLiteral("ButtonTag"), PlistValue::string(QStringLiteral("1015")));
    PlistDictionary elements;
    elements.insert(QStringLiteral("CLVActionTool"), PlistValue(std::move(tool)));

    FakeCanvasServices fakes;
    CanvasFixture drawing(fakes.services());
    RecordingArrangeTools &tools = fakes.arrangeTools;
    // The tool agrees from the start, so the refusal below can only come from the empty selection.
    tools.enableSelection = true;
    const std::size_t before = drawing.document->activeLayer()->graphics().size();
    drawing.view->selection().clearSelection();
    EXPECT_FALSE(addGraphicsWithArrayOfPropertyLists(*drawing.view, elements)) << "no selection to act on";
    // The recorded tag starts at 0, so this shows that the tool was not run at all.
    EXPECT_EQ(tools.droppedTag, 0);
    drawing.view->selection().selectGraphic(drawing.middle);
    EXPECT_TRUE(addGraphicsWithArrayOfPropertyLists(*drawing.view, elements));
    EXPECT_EQ(tools.droppedTag, 1015);
    EXPECT_EQ(drawing.document->activeLayer()->graphics().size(), before);
}

} // namespace
} // namespace velloran::test
