// Graphics through the system clipboard (kept in-process by the offscreen platform): the
// selection written into MIME data and read back, with and without the archive store, under the
// MIME names and under the designed identifiers.
#include "attributes/CLVGraphicStyle.h"
#include "canvas/clipboard/CanvasClipboard.h"
#include "canvas/clipboard/PasteboardTypes.h"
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

const Color kClipboardRed = Color::srgb(1, 0, 0);

struct ClipboardDrawing {
    ClipboardDrawing()
    {
        document.setLayers({layer});
        document.setGraphicController(&controller);
        document.setDocLoadPhase(kDocLoadPhaseLoaded);
        layer->clvScale().setScaleScale(50);
        CLVMutableGraphicStyle style;
        style.setDrawsFill(true);
        style.setDrawsLine(false);
        style.setFillColor(kClipboardRed);
        BezierPath path;
        path.appendRect({20, 30, 40, 10});
        square->setBezPath(path);
        square->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(static_cast<const CLVGraphicStyle &>(style)));
        square->invalidateBounds();
        layer->insertGraphic(square, 0);
    }
    // A window, so that the copy's visible bounds (and so its PDF) are known.
    test::FakeViewHost view;
    CLVDocument document;
    test::FakeDocumentController controller{&document, &view};
    std::shared_ptr<CLVLayer> layer = std::make_shared<CLVLayer>();
    std::shared_ptr<CLVBezier> square = std::make_shared<CLVBezier>();
};

// The one pasted square, as it was copied.
void expectPastedSquare(const ClipboardGraphics &pasted)
{
    ASSERT_EQ(pasted.size(), 1u);
    const auto *square = dynamic_cast<const CLVBezier *>(pasted.front().get());
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->bezPath()->bounds(), (Rect{20, 30, 40, 10}));
    ASSERT_NE(square->graphicStyle(), nullptr);
    EXPECT_EQ(square->graphicStyle()->fillColor(), kClipboardRed);
    EXPECT_EQ(pasted.front()->graphicLayer(), nullptr);
}

TEST(CanvasClipboard, aSelectionRoundTripsThroughTheSystemClipboard)
{
    ClipboardDrawing source;
    auto *copied = new QMimeData;
    ASSERT_TRUE(writeGraphicsToMimeData(source.document, {source.square}, *copied));
    EXPECT_TRUE(copied->hasFormat(QStringLiteral("application/x-velloran-copy")));
    EXPECT_TRUE(copied->hasFormat(QStringLiteral("application/pdf")));
    const std::optional<BezierPath> dragged =
        bezierPathFromPasteboardData(copied->data(QStringLiteral("application/x-velloran-bezierpath")));
    ASSERT_TRUE(dragged.has_value());
    EXPECT_EQ(dragged->bounds(), (Rect{20, 30, 40, 10}));
    EXPECT_TRUE(copied->data(QStringLiteral("application/pdf")).startsWith("%PDF"));
    QGuiApplication::clipboard()->setMimeData(copied);

    const QMimeData *offered = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(offered, nullptr);
    ASSERT_TRUE(mimeDataOffersGraphics(*offered));
    ClipboardDrawing target;
    const ClipboardGraphics pasted = graphicsFromMimeData(target.document, *offered);
    expectPastedSquare(pasted);
    // A copy to the clipboard carries its layer's scale to the layer it is pasted in.
    ASSERT_FALSE(pasted.empty());
    ASSERT_TRUE(pasted.front()->travelingScaleDictionary().has_value());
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
    dictionary.insert(QStringLiteral("GraphicsList"),
                      PlistValue(source.document.dictionariesForGraphics({source.square}, false, nullptr)));
    QByteArray json;
    ASSERT_TRUE(jsonDataWithDictionary(dictionary, json));
    auto *offeredJson = new QMimeData;
    offeredJson->setData(QString::fromLatin1(kCopyJSONPasteboardType), json);
    QGuiApplication::clipboard()->setMimeData(offeredJson);
    ClipboardDrawing target;
    expectPastedSquare(graphicsFromMimeData(target.document, *QGuiApplication::clipboard()->mimeData()));
}

TEST(CanvasClipboard, nothingToCopyOrPasteGivesNothing)
{
    ClipboardDrawing drawing;
    QMimeData empty;
    EXPECT_FALSE(writeGraphicsToMimeData(drawing.document, {}, empty));
    EXPECT_TRUE(empty.formats().isEmpty());
    QMimeData text;
    text.setText(QStringLiteral("not graphics"));
    EXPECT_FALSE(mimeDataOffersGraphics(text));
    EXPECT_TRUE(graphicsFromMimeData(drawing.document, text).empty());
    QMimeData broken;
    broken.setData(QStringLiteral("application/x-velloran-copy"), QByteArray("bplist00 truncated"));
    EXPECT_TRUE(graphicsFromMimeData(drawing.document, broken).empty());

    for (const PasteboardTypeName &entry : kPasteboardTypeNames) {
        SCOPED_TRACE(entry.type);
        EXPECT_EQ(pasteboardTypeForMimeType(mimeTypeForPasteboardType(QString::fromLatin1(entry.type))),
                  QLatin1String(entry.type));
    }
    EXPECT_EQ(mimeTypeForPasteboardType(u"image/png"), QStringLiteral("image/png"));
}

} // namespace
} // namespace velloran
