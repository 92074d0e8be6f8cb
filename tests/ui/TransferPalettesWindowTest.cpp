// A graphic whose transfer rules carry properties only, dropped or pasted on a real drawing
// window: nothing is added; its attributes in scope go onto the graphic under the drop (or the
// selection) through their palettes, as one step named after the kinds that arrived; over empty
// canvas the drag is refused.
#include "DocumentWindowFixture.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVShadow.h"
#include "application/CLVCopyPastePref.h"
#include "canvas/clipboard/CanvasCopyItem.h"
#include "canvas/clipboard/CanvasPasteDispatch.h"
#include "model/graphic/CLVTransfer.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVAnnotation.h"
#include "text/annotation/AnnotationTextLayout.h"
#include "model/path/CLVBezier.h"
#include "platform/UndoManager.h"
#include "support/widgets/ViewportDrop.h"
#include "ui/palettes/annotate/CLVAnnotatePanel.h"
#include "ui/window/TransferPalettes.h"

#include <QMimeData>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

std::shared_ptr<CLVBezier> transferWindowPath(const Rect &rect, const Color &fill, bool shadowOn)
{
    auto path = std::make_shared<CLVBezier>();
    BezierPath outline;
    outline.appendRect(rect);
    path->setBezPath(outline);
    CLVMutableGraphicStyle style;
    style.setDrawsFill(true);
    style.setFillColor(fill);
    style.setLineWidth(3);
    path->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(static_cast<const CLVGraphicStyle &>(style)));
    CLVMutableShadow shadow;
    shadow.setShadowOn(shadowOn);
    path->setGraphicShadow(std::make_shared<const CLVShadow>(shadow.propertyListRepresentation()));
    path->invalidateBounds();
    return path;
}

// The palettes that take transfers, made before the window whose canvas is handed them.
struct TransferTakingPalettes {
    TransferPalettes palettes;
    [[nodiscard]] CanvasServices services()
    {
        CanvasServices services;
        services.transferProperties = &palettes;
        return services;
    }
};

struct TransferWindow : TransferTakingPalettes, DocumentWindowFixture {
    TransferWindow() : DocumentWindowFixture({}, 2, services())
    {
        target = transferWindowPath({300, 300, 80, 60}, Color::srgb(0, 0, 1), false);
        other = transferWindowPath({100, 100, 40, 40}, Color::srgb(0, 0, 1), false);
        document->undoManager().disableUndoRegistration();
        document->addGraphic(target);
        document->addGraphic(other);
        document->undoManager().enableUndoRegistration();

        // The source: a green, shadowed path whose rules carry the fill colour and the shadow.
        const std::shared_ptr<CLVBezier> source = transferWindowPath({0, 0, 10, 10}, Color::srgb(0, 1, 0), true);
        CLVTransfer rules = CLVTransfer::noneTransfer();
        rules.setScope(TransferScope::FillColor, true);
        rules.setScope(TransferScope::Shadow, true);
        source->setCLVTransfer(std::make_shared<CLVTransfer>(rules));
        loadCopyPasteboardItem(*document, {source}, CLVCopyPastePref(), data);
        EXPECT_TRUE(data.hasFormat(QStringLiteral("application/x-velloran-copy")));
    }
    QPoint device(Point at) const
    {
        const Point point = view->canvasGeometry().documentToDevice(at);
        return QPointF(point.x, point.y).toPoint();
    }
    [[nodiscard]] double targetGreen() const { return target->graphicStyle()->fillColor()->components[1]; }

    std::shared_ptr<CLVBezier> target;
    std::shared_ptr<CLVBezier> other;
    QMimeData data;
};

TEST(TransferPalettesWindow, aDropGivesTheGraphicUnderItThePropertiesAsOneStep)
{
    TransferWindow window;
    const std::size_t count = window.document->activeLayer()->graphics().size();
    EXPECT_FALSE(dragEntersWidget(window.view->viewport(), window.data, window.device({20, 500}))) << "refused over empty canvas";
    window.view->selection().selectGraphic(window.other);

    ASSERT_TRUE(dropsOnWidget(window.view->viewport(), window.data, window.device({340, 330})));
    window.document->undoManager().closeEventGroup();
    EXPECT_EQ(window.document->activeLayer()->graphics().size(), count) << "nothing is added";
    EXPECT_NEAR(window.targetGreen(), 1, 1e-6);
    EXPECT_TRUE(window.target->shadowIsOn());
    EXPECT_EQ(window.target->graphicStyle()->lineWidth(), 3) << "only the fill colour travels";
    EXPECT_FALSE(window.other->shadowIsOn()) << "the earlier selection is not a target";
    EXPECT_TRUE(window.other->selected() && window.target->selected()) << "both selected afterwards";
    EXPECT_EQ(window.document->undoManager().undoActionName(), QStringLiteral("Transfer, Color, Shadow"));

    window.document->undoManager().undo();
    EXPECT_NEAR(window.targetGreen(), 0, 1e-6);
    EXPECT_FALSE(window.target->shadowIsOn()) << "one step";
}

TEST(TransferPalettesWindow, aPasteGivesTheSelectionThePropertiesAndAddsNothing)
{
    TransferWindow window;
    const std::size_t count = window.document->activeLayer()->graphics().size();
    window.view->selection().clearSelection();
    window.view->selection().selectGraphic(window.target);
    ASSERT_TRUE(pasteMimeDataOnCanvas(*window.view, window.data, 1));
    window.document->undoManager().closeEventGroup();
    EXPECT_EQ(window.document->activeLayer()->graphics().size(), count);
    EXPECT_NEAR(window.targetGreen(), 1, 1e-6);
    EXPECT_TRUE(window.target->shadowIsOn());
    EXPECT_FALSE(window.other->shadowIsOn());
    EXPECT_EQ(window.document->undoManager().undoActionName(), QStringLiteral("Transfer, Color, Shadow"));
}

TEST(TransferPalettesWindow, anAnnotationTravelsToTheSelectedPathsAsPartOfTheStep)
{
    installAnnotationTextLayout();
    TransferWindow window;
    const std::shared_ptr<CLVBezier> source = transferWindowPath({0, 0, 10, 10}, Color::srgb(0, 1, 0), false);
    // As a drawing stores it, so that it survives the copy.
    PlistDictionary stored;
    PlistDictionary text;
    text.insert(QStringLiteral("String"), PlistValue::string(QStringLiteral("North wall")));
    stored.insert(QString::fromLatin1(kAnnotateTextKey), PlistValue(text));
    stored.insert(QString::fromLatin1(kAnnotateShowKey), PlistValue::string(QStringLiteral("Show")));
    auto label = std::make_unique<CLVAnnotation>();
    ASSERT_TRUE(label->loadPropertyListRepresentation(PlistValue(stored)));
    source->setAnnotation(std::move(label));
    CLVTransfer rules = CLVTransfer::noneTransfer();
    rules.setScope(TransferScope::Annotation, true);
    source->setCLVTransfer(std::make_shared<CLVTransfer>(rules));
    QMimeData data;
    loadCopyPasteboardItem(*window.document, {source}, CLVCopyPastePref(), data);

    window.view->selection().clearSelection();
    window.view->selection().selectGraphic(window.target);
    ASSERT_TRUE(pasteMimeDataOnCanvas(*window.view, data, 1));
    window.document->undoManager().closeEventGroup();
    ASSERT_NE(window.target->annotation(), nullptr);
    EXPECT_TRUE(window.target->annotation()->annotationInUse());
    // Through the Annotation palette, which lays the text out on its new path at once.
    EXPECT_GT(window.target->annotation()->enclosingRect().width(), 0);
    EXPECT_TRUE(window.other->annotation() == nullptr || !window.other->annotation()->hasAnnotation())
        << "only the selection takes it";
    EXPECT_NEAR(window.targetGreen(), 0, 1e-6) << "the fill is out of scope";
    EXPECT_EQ(window.document->undoManager().undoActionName(), QStringLiteral("Transfer, Annotation"));

    window.document->undoManager().undo();
    EXPECT_TRUE(window.target->annotation() == nullptr || !window.target->annotation()->hasAnnotation())
        << "the undo takes it away again";
}

// A drawing opened for the automation interface alone has no canvas: the annotation still goes
// through the Annotation palette, borrowed to inspect that drawing, and lays out at once.
TEST(TransferPalettesWindow, anAnnotationReachesAPathOfADrawingWithoutACanvasThroughThePalette)
{
    installAnnotationTextLayout();
    auto document = std::make_shared<CLVDocument>();
    const std::shared_ptr<CLVBezier> target = transferWindowPath({0, 0, 80, 60}, Color::srgb(0, 0, 1), false);
    target->setGraphicDocument(document.get());
    CLVAnnotation label;
    label.setAnnotateText(AttributedText{QStringLiteral("North wall"), {}});
    label.setAnnotationShowMode(kAnnotationShowShow);
    CLVAnnotatePanel &panel = CLVAnnotatePanel::sharedPanelController();
    const std::shared_ptr<CLVDocument> inspected = panel.inspectingDocument();
    const QString defaultText = CLVAnnotatePanel::defaultAnnotation().annotateText()
                                    ? CLVAnnotatePanel::defaultAnnotation().annotateText()->text
                                    : QString();

    UndoManager &undo = document->undoManager();
    undo.setGroupsByEvent(false);
    undo.beginUndoGrouping();
    WindowGraphicTransfer transfer;
    ASSERT_TRUE(transfer.applyAnnotationToPath(label, *target, *document));
    undo.endUndoGrouping();
    ASSERT_NE(target->annotation(), nullptr);
    EXPECT_EQ(target->annotation()->annotateText()->text, QStringLiteral("North wall"));
    EXPECT_GT(target->annotation()->enclosingRect().width(), 0) << "laid out on its path at once";
    EXPECT_EQ(panel.inspectingDocument(), inspected) << "the palette inspects what it did before";
    const QString defaultAfter = CLVAnnotatePanel::defaultAnnotation().annotateText()
                                     ? CLVAnnotatePanel::defaultAnnotation().annotateText()->text
                                     : QString();
    EXPECT_EQ(defaultAfter, defaultText) << "the default for new paths is left alone";

    ASSERT_TRUE(undo.canUndo());
    undo.undo();
    EXPECT_TRUE(target->annotation() == nullptr || !target->annotation()->hasAnnotation());
    undo.redo();
    ASSERT_NE(target->annotation(), nullptr);
    EXPECT_TRUE(target->annotation()->annotationInUse());
}

} // namespace
} // namespace velloran::test
