// Graphics through the system clipboard (kept in-process by the offscreen platform): the
// selection written by the copy item and read back, with and without the archive store, under the
// MIME names and under the designed identifiers.
#include "CanvasTestFixture.h"

#include "application/CLVCopyPastePref.h"
#include "attributes/CLVGraphicStyle.h"
#include "canvas/clipboard/CanvasClipboard.h"
#include "canvas/clipboard/CanvasCopyItem.h"
#include "canvas/clipboard/CanvasCopyMimeData.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "canvas/context/CanvasContext.h"
#include "foundation/JsonWriter.h"
#include "model/document/BezierPasteboardData.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"
#include "support/FakeViewHost.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Sends one red square from a source drawing to the clipboard and reads it back for a target
// drawing. The copy is made either by the full copy item or by hand as JSON, and both ways end in
// the same check of path, fill and missing layer. Source and target are separate documents, so
// what the pasted square has must have travelled in the data. The last test covers input that
// yields no graphics, and the two-way table of type names.
const Color kClipboardRed = Color::srgb(1, 0, 0);

// The red 40 x 10 square every copy here carries.
std::shared_ptr<CLVBezier> clipboardRedSquare()
{
    auto square = std::make_shared<CLVBezier>();
    CLVMutableGraphicStyle style;
    style.setDrawsFill(true);
    style.setDrawsLine(false);
    style.setFillColor(kClipboardRed);
    BezierPath path;
    path.appendRect({20, 30, 40, 10});
    square->setBezPath(path);
    // The cast picks the copy constructor of the base type, so the square gets an immutable style
    // that later changes to the mutable one can't reach.
    square->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(static_cast<const CLVGraphicStyle &>(style)));
    square->invalidateBounds();
    return square;
}

// A minimal drawing whose members depend on their order: the controller takes the addresses of the
// document and the view declared above it, and is destroyed before them. The constructor body runs
// once all of them exist.
struct ClipboardDrawing {
    ClipboardDrawing()
    {
        document.setLayers({layer});
        document.setGraphicController(&controller);
        document.setDocLoadPhase(kDocLoadPhaseLoaded);
        layer->insertGraphic(square, 0);
    }
    test::FakeViewHost view;
    CLVDocument document;
    test::FakeDocumentController controller{&document, &view};
    std::shared_ptr<CLVLayer> layer = std::make_shared<CLVLayer>();
    std::shared_ptr<CLVBezier> square = clipboardRedSquare();
};

// The one pasted square, as it was copied.
void expectPastedSquare(const ClipboardGraphics &pasted)
{
    // An ASSERT leaves only this helper, not the test that called it, so a caller that goes on to
    // use the first graphic has to check for an empty list itself.
    ASSERT_EQ(pasted.size(), 1u);
    const auto *square = dynamic_cast<const CLVBezier *>(pasted.front().get());
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->bezPath()->bounds(), (Rect{20, 30, 40, 10}));
    ASSERT_NE(square->graphicStyle(), nullptr);
    EXPECT_EQ(square->graphicStyle()->fillColor(), kClipboardRed);
    // Reading gives loose graphics; putting them in a layer is left to the paste.
    EXPECT_EQ(pasted.front()->graphicLayer(), nullptr);
}

TEST(CanvasClipboard, aSelectionRoundTripsThroughTheSystemClipboard)
{
    // Copied on a canvas whose layer draws at a scale of 50.
    test::CanvasFixture source;
    source.document->activeLayer()->clvScale().setScaleScale(50);
    const std::shared_ptr<CLVBezier> square = clipboardRedSquare();
    source.document->addGraphic(square);
    // Allocated with a bare new because the clipboard takes ownership in setMimeData; the test
    // must not delete it.
    auto *copied = new CanvasCopyMimeData(canvasContextOf(*source.view));
    copied->loadGraphics({square});
    EXPECT_TRUE(copied->hasFormat(QStringLiteral("application/x-velloran-copy")));
    EXPECT_TRUE(copied->hasFormat(QStringLiteral("application/pdf")));
    // The path travels as a kind of its own beside the graphics, readable without a document.
    const std::optional<BezierPath> dragged =
        bezierPathFromPasteboardData(copied->data(QStringLiteral("application/x-velloran-bezierpath")));
    ASSERT_TRUE(dragged.has_value());
    EXPECT_EQ(dragged->bounds(), (Rect{20, 30, 40, 10}));
    QGuiApplication::clipboard()->setMimeData(copied);

    const QMimeData *offered = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(offered, nullptr);
    EXPECT_TRUE(offered->data(QStringLiteral("application/pdf")).startsWith("%PDF"));
    ASSERT_TRUE(mimeDataOffersGraphics(*offered));
    ClipboardDrawing target;
    const ClipboardGraphics pasted = graphicsFromMimeData(target.document, *offered);
    expectPastedSquare(pasted);
    // A copy to the clipboard carries its layer's scale to the layer it is pasted in.
    ASSERT_FALSE(pasted.empty());
    ASSERT_TRUE(pasted.front()->travelingScaleDictionary().has_value());
    // The scale is loaded into a fresh object from the dictionary the square carries, so the 50
    // can't come from the target layer.
    CLVScale travelling;
    travelling.loadPropertyListRepresentation(*pasted.front()->travelingScaleDictionary());
    EXPECT_EQ(travelling.scaleScale(), 50);
}

TEST(CanvasClipboard, withoutTheArchiveStoreEveryAttributeIsReadInPlace)
{
    ClipboardDrawing source;
    // Written without a store, as JSON under the designed identifier (the name the canvas's
    // drops register).
    PlistDictionary dictionary;
    // The null argument is the archive store: without one, attributes are written inside each
    // graphic's dictionary instead of being shared through the store.
    dictionary.insert(QStringLiteral("GraphicsList"),
                      PlistValue(source.document.dictionariesForGraphics({source.square}, false, nullptr)));
    QByteArray json;
    ASSERT_TRUE(jsonDataWithDictionary(dictionary, json));
    auto *offeredJson = new QMimeData;
    // Here the identifier itself serves as the format name, where the test above went through the
    // MIME name; reading has to accept both.
    offeredJson->setData(QString::fromLatin1(kCopyJSONPasteboardType), json);
    QGuiApplication::clipboard()->setMimeData(offeredJson);
    ClipboardDrawing target;
    expectPastedSquare(graphicsFromMimeData(target.document, *QGuiApplication::clipboard()->mimeData()));
}

TEST(CanvasClipboard, nothingToCopyOrPasteGivesNothing)
{
    ClipboardDrawing drawing;
    QMimeData empty;
    // An empty selection must leave the data without formats, or a later paste would find an offer
    // with nothing in it.
    EXPECT_TRUE(loadCopyPasteboardItem(drawing.document, {}, CLVCopyPastePref(), empty).isEmpty());
    EXPECT_TRUE(empty.formats().isEmpty());
    QMimeData text;
    text.setText(QStringLiteral("not graphics"));
    EXPECT_FALSE(mimeDataOffersGraphics(text));
    EXPECT_TRUE(graphicsFromMimeData(drawing.document, text).empty());
    QMimeData broken;
    // The data starts with the header of a binary property list, so it passes for a graphics copy
    // by name and by its first bytes, then fails to parse. The result is an empty list, not a
    // partial one.
    broken.setData(QStringLiteral("application/x-velloran-copy"), QByteArray("bplist00 truncated"));
    EXPECT_TRUE(graphicsFromMimeData(drawing.document, broken).empty());

    for (const PasteboardTypeName &entry : kPasteboardTypeNames) {
        SCOPED_TRACE(entry.type);
        // Going to the MIME name and back must return the same type, so no two table entries may
        // share a MIME name.
        EXPECT_EQ(pasteboardTypeForMimeType(mimeTypeForPasteboardType(QString::fromLatin1(entry.type))),
                  QLatin1String(entry.type));
    }
    // A type outside the table passes through unchanged.
    EXPECT_EQ(mimeTypeForPasteboardType(u"image/png"), QStringLiteral("image/png"));
}

} // namespace
} // namespace velloran
