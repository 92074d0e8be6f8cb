// A library attribute action applied through the automation interface to a graphic of a drawing
// with a real canvas: it goes through the canvas's transfer and the palettes (the target selected
// alone meanwhile), comes back as one undo step named after the kinds that arrived, and leaves the
// user's selection as it was.
#include "ApiCanvasRig.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVShadow.h"
#include "canvas/CanvasViewModelHosts.h"
#include "canvas/clipboard/TransferApplication.h"
#include "model/graphic/CLVTransfer.h"
#include "platform/UndoManager.h"
#include "ui/window/TransferPalettes.h"


namespace velloran {
namespace {

const QString kAttrActionLibUUID = QStringLiteral("33D00000-AAAA-4000-8000-000000000001");
const QString kAttrActionElementUUID = QStringLiteral("33D00000-AAAA-4000-8000-000000000002");

// A green, shadowed rectangle whose rules carry only its fill colour and its shadow.
QByteArray attrActionLibraryBytes()
{
    CLVRectangle source;
    source.bezCreateWithRect(Rect(0, 0, 10, 10));
    CLVMutableGraphicStyle style;
    style.setDrawsFill(true);
    style.setFillColor(Color::srgb(0, 1, 0));
    style.setLineWidth(9);
    source.setGraphicStyle(std::make_shared<const CLVGraphicStyle>(static_cast<const CLVGraphicStyle &>(style)));
    CLVMutableShadow shadow;
    shadow.setShadowOn(true);
    source.setGraphicShadow(std::make_shared<const CLVShadow>(shadow.propertyListRepresentation()));
    PlistDictionary rules = CLVTransfer::noneTransfer().propertyListRepresentation();
    rules.insert(QStringLiteral("UseInstructionsTransfer"), PlistValue::string(QStringLiteral("YES")));
    rules.insert(QStringLiteral("GraphicScopeTransfer"), PlistValue::string(QStringLiteral("NO")));
    rules.insert(QStringLiteral("ColorAndStyleScopeTransfer"), PlistValue::string(QStringLiteral("NO")));
    rules.insert(QStringLiteral("FillColorScopeTransfer"), PlistValue::string(QStringLiteral("YES")));
    rules.insert(QStringLiteral("ShadowScopeTransfer"), PlistValue::string(QStringLiteral("YES")));
    source.setCLVTransfer(std::make_shared<CLVTransfer>(rules));
    return test::rigLibraryBytes(kAttrActionLibUUID, kAttrActionElementUUID, QStringLiteral("Green"), source);
}

// The canvas's own transfer, counted so that a route falling back to setting the attributes
// itself is caught.
class AttrActionCountingTransfer : public CanvasGraphicTransfer {
public:
    bool applyTransferToGraphic(GraphicViewHost &view, const CLVGraphic &source, const std::shared_ptr<CLVGraphic> &target) override
    {
        ++calls;
        return CanvasGraphicTransfer::applyTransferToGraphic(view, source, target);
    }
    int calls = 0;
};

class ApiAttributeActionCanvas : public test::ApiCanvasRig {
protected:
    void SetUp() override
    {
        canvasServices.transferProperties = &palettes;
        graphicTransfer = &transfer;
        test::ApiCanvasRig::SetUp();
        openRigLibrary(QStringLiteral("Actions"), attrActionLibraryBytes());
    }
    test::CurlAnswer apply(const QString &chain)
    {
        return request("POST", graphicPath(chain + QStringLiteral("/attributes")),
                       QJsonDocument(QJsonObject{{QStringLiteral("libraryUUID"), kAttrActionLibUUID},
                                                 {QStringLiteral("elementUUID"), kAttrActionElementUUID}})
                           .toJson());
    }
    [[nodiscard]] bool boxIsGreenAndShadowed() const
    {
        const std::shared_ptr<const CLVGraphicStyle> style = box->graphicStyle();
        return style && style->drawsFill() && style->fillColor() && style->fillColor()->components[1] > 0.99
            && style->fillColor()->components[0] < 0.01 && box->graphicShadow() && box->graphicShadow()->shadowOn();
    }

    TransferPalettes palettes;
    AttrActionCountingTransfer transfer;
};

TEST_F(ApiAttributeActionCanvas, appliesThroughTheCanvasAsOneStepAndKeepsTheSelection)
{
    ASSERT_TRUE(box->graphicStyle());
    const double width = box->graphicStyle()->lineWidth();
    view->selection().selectGraphic(pair);
    document->undoManager().removeAllActions();
    ASSERT_FALSE(boxIsGreenAndShadowed());

    const test::CurlAnswer applied = apply(QStringLiteral("name:Box"));
    ASSERT_EQ(applied.status, 200) << applied.body.constData();
    EXPECT_EQ(transfer.calls, 1);
    EXPECT_EQ(object(applied).value(QStringLiteral("nameGraphic")).toString(), QStringLiteral("Box"));
    EXPECT_EQ(object(applied).value(QStringLiteral("index")).toInt(), 0);
    EXPECT_TRUE(boxIsGreenAndShadowed());
    // Only the fill colour travels with the fill scope: the line keeps its width.
    EXPECT_EQ(box->graphicStyle()->lineWidth(), width);
    EXPECT_FALSE(pair->graphicShadow() && pair->graphicShadow()->shadowOn());
    ASSERT_EQ(view->selection().selectedGraphics().size(), 1u);
    EXPECT_EQ(view->selection().selectedGraphics().front(), pair);
    EXPECT_EQ(document->undoManager().undoActionName(), QStringLiteral("Transfer, Color, Shadow"));
    EXPECT_EQ(undoSteps(), 1);
    ASSERT_TRUE(document->undoManager().undo());
    EXPECT_FALSE(boxIsGreenAndShadowed());
    EXPECT_EQ(box->graphicStyle()->lineWidth(), width);

    // An empty selection stays empty.
    view->selection().clearSelection();
    ASSERT_EQ(apply(QStringLiteral("name:Box")).status, 200);
    EXPECT_TRUE(boxIsGreenAndShadowed());
    EXPECT_TRUE(view->selection().selectedGraphics().empty());
}

// A refused request changes neither the drawing nor the selection, and never reaches the canvas.
TEST_F(ApiAttributeActionCanvas, refusalsLeaveDrawingAndSelectionAlone)
{
    view->selection().selectGraphic(box);
    document->undoManager().removeAllActions();
    layer->setLayerLock(true);
    EXPECT_EQ(apply(QStringLiteral("name:Box")).status, 423);
    layer->setLayerLock(false);
    EXPECT_EQ(apply(QStringLiteral("name:Pair/graphics/name:Left")).status, 422);
    EXPECT_EQ(apply(QStringLiteral("name:Nobody")).status, 404);
    EXPECT_EQ(transfer.calls, 0);
    EXPECT_FALSE(boxIsGreenAndShadowed());
    EXPECT_FALSE(document->undoManager().canUndo());
    ASSERT_EQ(view->selection().selectedGraphics().size(), 1u);
    EXPECT_EQ(view->selection().selectedGraphics().front(), box);
}

} // namespace
} // namespace velloran
