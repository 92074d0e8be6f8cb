// Whole layers through the clipboard: copied from one drawing's layers table and pasted into
// another's, at the row asked, with graphics of fresh tags, in one undoable step; data that
// cannot be read, or asks to build too much, is refused on the window and changes nothing.
#include "LayersDrawerFixture.h"

#include "canvas/clipboard/CanvasDropDestination.h"
#include "canvas/clipboard/CanvasLayersPaste.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "model/document/LayersPasteboardReading.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"
#include "support/OversizedTiles.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>

#include <gtest/gtest.h>

#include <set>

#include <sys/mman.h>

namespace velloran::test {
namespace {

// Derived from the pasteboard type, as the canvas kind is further down, so these tests follow the
// mapping in mimeTypeForPasteboardType instead of repeating its result.
QString layerMimeType()
{
    return mimeTypeForPasteboardType(QString::fromLatin1(kLayerPasteboardType));
}

// The source drawing: "Paper" with three rectangles, "Plan" with one, "Walls" empty.
struct SourceDrawing : LayersDrawerFixture {
    SourceDrawing() : LayersDrawerFixture({QStringLiteral("Paper"), QStringLiteral("Plan"), QStringLiteral("Walls")})
    {
        // The rectangle goes to the active layer, so Plan is made active for this one call. Paper
        // is made active again afterwards, which leaves row 0 active as the fixture had it.
        document().setActiveLayer(&layer(1));
        window.addStyledRectangle({{10, 10}, {20, 20}}, nullptr);
        document().setActiveLayer(&layer(0));
        settle();
    }
};

std::set<std::uint32_t> tagsOf(const CLVDocument &document)
{
    // A set is enough here, as the tags are only asked whether they contain a given one; the order
    // of layers and graphics is lost.
    std::set<std::uint32_t> tags;
    for (const auto &layer : document.layers())
        for (const auto &graphic : layer->graphics())
            tags.insert(graphic->graphicTag());
    return tags;
}

QList<QMessageBox *> alertsOf(const LayersDrawerFixture &fixture)
{
    // The search goes through the window's child objects at every depth, so an alert is found only
    // when this window, or something inside it, is its parent. An alert of another window is not
    // counted.
    return fixture.window.controller->window()->findChildren<QMessageBox *>();
}

TEST(LayersClipboard, twoLayersCopiedArePastedIntoAnotherDrawingAtTheSelectedRow)
{
    SourceDrawing source;
    source.table().selectRows({0, 1});
    // Copy and paste go through the responder by action name, the way the Edit menu reaches the
    // table, and not through the table's own methods.
    ActionResponder &edit = *source.table().editResponder();
    ASSERT_TRUE(edit.respondsToAction(QStringLiteral("copy:")));
    edit.performAction(QStringLiteral("copy:"), nullptr);
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    // This has to be an assertion that stops the test, since the next lines read through the
    // pointer.
    ASSERT_TRUE(copied && copied->hasFormat(layerMimeType()));
    EXPECT_TRUE(copied->hasFormat(QStringLiteral("application/x-velloran-graphic")));
    EXPECT_TRUE(copied->hasFormat(QStringLiteral("application/pdf")));

    LayersDrawerFixture target({QStringLiteral("Paper"), QStringLiteral("Notes"), QStringLiteral("Roof"), QStringLiteral("Top")});
    // Taken from the source drawing so that the pasted graphics can be shown to carry none of its
    // tags.
    const std::set<std::uint32_t> sourceTags = tagsOf(source.document());
    // Closes any step the set-up left open. Otherwise the paste could join it, and the single undo
    // below would take back more than the paste.
    target.endStep();
    // Row 3 is "Top", and a paste goes above the selected row: the two layers take rows 3 and 4,
    // and Top moves from 3 to 5.
    target.table().selectRows({3});
    target.table().editResponder()->performAction(QStringLiteral("paste:"), nullptr);
    target.settle();

    ASSERT_EQ(target.document().layers().size(), 6u);
    // The two in their copied order at rows 3 and 4, the one named as an existing layer renamed.
    EXPECT_NE(target.layer(3).layerName(), QStringLiteral("Paper"));
    // The exact new name is left open: it must differ from "Paper", which row 0 still holds, and
    // begin with it.
    EXPECT_TRUE(target.layer(3).layerName().startsWith(QStringLiteral("Paper")));
    EXPECT_EQ(target.layer(4).layerName(), QStringLiteral("Plan"));
    EXPECT_EQ(target.layer(5).layerName(), QStringLiteral("Top"));
    EXPECT_EQ(target.layer(3).graphics().size(), 3u);
    EXPECT_EQ(target.layer(4).graphics().size(), 1u);
    // The first pasted layer becomes the active one, and the second arrives On.
    EXPECT_EQ(target.document().activeLayer(), &target.layer(3));
    EXPECT_EQ(target.layer(4).layerState(), LayerState::On);
    EXPECT_EQ(target.document().layerSelect(), LayerSelectMode::ShowOthers);
    for (const auto &graphic : target.layer(4).graphics()) {
        // Each graphic must point back to the layer it now lies in, not to the one it was copied
        // from.
        EXPECT_EQ(graphic->graphicLayer(), &target.layer(4));
        EXPECT_EQ(sourceTags.count(graphic->graphicTag()), 0u);
    }
    // The drawer shows them at once.
    EXPECT_EQ(target.source().rowCount(), 6);
    EXPECT_EQ(target.document().undoManager().undoActionName(), QStringLiteral("Paste Layers"));
    target.endStep();
    // One undo has to remove both layers, which shows that they were added in the same step.
    target.document().undoManager().undo();
    target.settle();
    EXPECT_EQ(target.layerNames(),
              (QStringList{QStringLiteral("Paper"), QStringLiteral("Notes"), QStringLiteral("Roof"), QStringLiteral("Top")}));
}

TEST(LayersClipboard, pastingTwiceGivesNewTagsAndWithNoRowSelectedGoesAfterTheLast)
{
    SourceDrawing source;
    source.table().selectRows({1});
    source.table().copy();
    LayersDrawerFixture target;
    // The reference serves both pastes, which holds because nothing is copied to the clipboard
    // between them.
    const QMimeData &data = *QGuiApplication::clipboard()->mimeData();
    // An index equal to the layer count means after the last. With two layers the first paste
    // lands at index 2; the count is read again for the second, which lands at 3.
    ASSERT_TRUE(pasteLayersFromPasteboard(target.document(), data, Index(target.document().layers().size())));
    target.endStep();
    // The action's name follows the number of layers pasted: one gives "Paste Layer", two gave
    // "Paste Layers" above.
    EXPECT_EQ(target.document().undoManager().undoActionName(), QStringLiteral("Paste Layer"));
    ASSERT_TRUE(pasteLayersFromPasteboard(target.document(), data, Index(target.document().layers().size())));
    ASSERT_EQ(target.document().layers().size(), 4u);
    EXPECT_EQ(target.layer(2).layerName(), QStringLiteral("Plan"));
    // The first paste took the name "Plan", so the second has to be given another.
    EXPECT_NE(target.layer(3).layerName(), QStringLiteral("Plan"));
    EXPECT_NE(target.layer(2).graphics().front()->graphicTag(), target.layer(3).graphics().front()->graphicTag());
}

TEST(LayersClipboard, graphicsCopiedOnTheCanvasArePastedIntoTheActiveLayerNotAsLayers)
{
    LayersDrawerFixture fixture;
    QMimeData copy;
    // The canvas's copy kind holds graphics without a layer. The table's paste accepts it as well,
    // but hands the graphics to the active layer, so the layer count stays at two.
    copy.setData(mimeTypeForPasteboardType(QString::fromLatin1(kCopyPasteboardType)),
                 *fixture.document().documentCopeePasteDataForGraphics({fixture.layer(0).graphics().front()}));
    const std::size_t before = fixture.layer(0).graphics().size();
    EXPECT_TRUE(fixture.table().pasteLayersFromPasteboard(copy));
    EXPECT_EQ(fixture.document().layers().size(), 2u);
    EXPECT_EQ(fixture.layer(0).graphics().size(), before + 1);
}

// Data under the layer kind that is no layer data, or asks for more than data of its size may
// build: the window says so and neither the layers nor the history change.
TEST(LayersClipboard, unreadableLayerDataIsRefusedOnTheWindowAndChangesNothing)
{
    SourceDrawing source;
    source.table().selectRows({0});
    // Data that reads well is the base of the "heavy" row below: only its ArchiveMatchStore entry
    // is set, so the refusal comes from what that entry asks to build and not from a broken list.
    const QByteArray good = layersPasteboardData(source.table().selectedLayers());
    PlistDictionary heavy = plistFromData(good).toDictionary();
    heavy.insert(QStringLiteral("ArchiveMatchStore"),
                 PlistValue(archiveStoreOfPatterns(patternWithTile("PNG_ImagePattern", largeTileHeaderPng(4096)), 4)));
    PlistDictionary noList;
    // The key is present but holds a string, so a reader that only checks that the key exists
    // would go wrong here.
    noList.insert(QStringLiteral("Layers"), PlistValue::string(QStringLiteral("none")));
    // The first row gives its length, 10, because its data begins with a zero byte: read as a C
    // string it would be empty. The reason is a part of the informative text, and it tells a shape
    // that is wrong from a size that is too large.
    const struct {
        const char *name;
        QByteArray data;
        const char *reason;
    } rows[] = {
        {"not a property list", QByteArray("\x00\x01 garbage", 10), "not a list of layers"},
        {"a list, not a dictionary", plistToData(PlistValue(PlistArray()), PlistFormat::Binary), "not a list of layers"},
        {"no layer list", plistToData(PlistValue(noList), PlistFormat::Binary), "not a list of layers"},
        {"tiles far larger decoded", plistToData(PlistValue(heavy), PlistFormat::Binary), "asks for more"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // A new window for each row, so that exactly one alert is expected every time.
        LayersDrawerFixture target;
        target.endStep();
        // The set-up may have left something to undo, so the answer is compared before and after
        // the paste instead of being expected to be false.
        const bool couldUndo = target.document().undoManager().canUndo();
        QMimeData data;
        data.setData(layerMimeType(), row.data);
        EXPECT_FALSE(target.table().pasteLayersFromPasteboard(data));
        EXPECT_EQ(target.layerNames(), (QStringList{QStringLiteral("Paper"), QStringLiteral("Notes 1")}));
        EXPECT_EQ(target.document().undoManager().canUndo(), couldUndo);
        const QList<QMessageBox *> alerts = alertsOf(target);
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_EQ(alerts.front()->text(), QStringLiteral("The layers on the clipboard cannot be read"));
        EXPECT_TRUE(alerts.front()->informativeText().contains(QLatin1String(row.reason)))
            << alerts.front()->informativeText().toStdString();
    }
}

TEST(LayersClipboard, dataAboveTheLimitIsRefusedBeforeItIsRead)
{
    // Pages that are never touched: the refusal must come before anything reads them.
    const std::size_t size = std::size_t(kLayersPasteboardDataLimit) + 1;
    // Untouched anonymous pages take up no physical memory, so data one byte above the limit costs
    // next to nothing here. Reading it would bring the pages in one by one.
    void *pages = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(pages, MAP_FAILED);
    CLVDocument document;
    CLVError error;
    // fromRawData copies nothing, so the array is valid only while the mapping is. It is a
    // temporary that ends with this statement, before the pages are unmapped.
    EXPECT_TRUE(layersFromPasteboardData(document, QByteArray::fromRawData(static_cast<const char *>(pages), qsizetype(size)),
                                         &error)
                    .empty());
    ::munmap(pages, size);
    EXPECT_EQ(error.description(), QStringLiteral("The layers on the clipboard cannot be read"));
    // The reason names the limit itself, so this text has to change together with
    // kLayersPasteboardDataLimit.
    EXPECT_TRUE(error.failureReason().contains(QStringLiteral("512 MB"))) << error.failureReason().toStdString();
}

TEST(LayersClipboard, aRowDragCarriesTheLayersAndTheirGraphics)
{
    SourceDrawing source;
    source.table().selectRows({1});
    // The caller owns what mimeData returns, hence the unique_ptr.
    const std::unique_ptr<QMimeData> dragged(source.source().mimeData({source.source().index(1, 0)}));
    ASSERT_TRUE(dragged->hasFormat(layerMimeType()));
    EXPECT_TRUE(dragged->hasFormat(QStringLiteral("application/x-velloran-graphic")));
    // Unlike a copy, which offered a PDF above, a drag leaves the PDF out.
    EXPECT_FALSE(dragged->hasFormat(QStringLiteral("application/pdf")));
    EXPECT_TRUE(dragged->text().contains(QStringLiteral("Plan")));
    // Dropped on another window's table: above its selected row, the active one.
    LayersDrawerFixture target;
    // The new window opened with its active layer, row 0, selected, so Plan goes in above it and
    // becomes row 0 itself.
    EXPECT_TRUE(target.table().pasteLayersFromPasteboard(*dragged));
    EXPECT_EQ(target.layer(0).layerName(), QStringLiteral("Plan"));
    EXPECT_EQ(target.layer(0).graphics().size(), 1u);

    // Dropped on another window's canvas: the same, above that window's selected row.
    LayersDrawerFixture canvasTarget;
    CanvasDropDestination drops(*canvasTarget.window.controller->documentView());
    // Copy and move are both offered and the canvas answers copy, so the drawing the drag came
    // from is not asked to give its layer up.
    EXPECT_EQ(drops.dragOperation(*dragged, {300, 300}, Qt::CopyAction | Qt::MoveAction), Qt::CopyAction);
    EXPECT_TRUE(drops.performDrop(*dragged, {300, 300}, Qt::CopyAction));
    EXPECT_EQ(canvasTarget.layerNames(), (QStringList{QStringLiteral("Plan"), QStringLiteral("Paper"), QStringLiteral("Notes 1")}));
    EXPECT_EQ(canvasTarget.document().activeLayer(), &canvasTarget.layer(0));
}

} // namespace
} // namespace velloran::test
