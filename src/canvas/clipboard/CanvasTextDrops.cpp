/*
 * Reads the text out of a drag and finds a home for it on the canvas. droppedTextOfMimeData makes
 * the DroppedText, which dropTextOnCanvas offers in turn to the text area under the point, to a
 * graphic there that takes text, and finally to dropTextAsNewArea. A refusal at one stage passes
 * the drop to the next. Paths get the whole drop and work through CanvasPathTextDropHost, which
 * converts points, inserts the text and supplies the style; the other targets get plain
 * characters.
 */
#include "canvas/clipboard/CanvasTextDrops.h"

#include "canvas/clipboard/CanvasDragTypes.h"
#include "canvas/commands/CanvasTextInsertion.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasServices.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/LocalizedStrings.h"
#include "model/archive/ArchivedText.h"
#include "model/document/CLVDocument.h"
#include "model/document/textstyle/CLVTextStyle.h"
#include "model/document/textstyle/DocumentTextStyle.h"
#include "model/graphic/GraphicTag.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"
#include "platform/UndoManager.h"
#include "text/area/CLVTextArea.h"
#include "text/area/NewTextAreaSettings.h"
#include "text/attributes/NewTextStyle.h"
#include "text/layout/RtfReader.h"

#include <QMimeData>
#include <QWidget>


namespace velloran {

namespace {

// A new area from a drop starts this large at the drop point, then fits its text.
constexpr Size kDroppedTextAreaSize{150, 200};
constexpr char kDropTextActionName[] = "Drop Text";

// Null both for a graphic that is no text area and for an area whose drawing bounds miss the
// point, so callers can test the result alone.
std::shared_ptr<CLVTextArea> textAreaHoldingPoint(const std::shared_ptr<CLVGraphic> &graphic, Point point)
{
    auto area = sharedGraphicOf(graphic, textAreaGraphicOf(graphic.get()));
    return area && rectContainsPoint(area->drawingBounds(), point) ? area : nullptr;
}

// The caller must pass non-empty text. The area gets its tag, document and layer before it joins
// the document, and its text only after it has bounds.
void dropTextAsNewArea(CLVDocumentView &view, CLVDocument &document, const QString &text, Point point)
{
    auto area = std::make_shared<CLVTextArea>();
    applyNewTextAreaSettings(*area, canvasContextOf(view).services().text);
    std::uint32_t tag = 0;
    // One call yields both the number and its string form, so the two set on the area belong
    // together.
    const QString tagString = buildGraphicTagStringSettingTag(&tag);
    area->setGraphicTag(tag);
    area->setGraphicTagString(tagString);
    area->setGraphicDocument(&document);
    area->setGraphicLayer(document.activeLayer());
    document.addGraphic(area);
    // The point is the area's origin: a drop at (30, 40) starts out reaching to (180, 240).
    area->setHiddenBounds({point, kDroppedTextAreaSize});
    area->setHiddenBoundsValid(true);
    area->setCLVContentsWithString(text);
    // Must follow the text, since the size is fitted to what the area holds.
    area->setTextAreaSize();
    canvasContextOf(view).invalidateGraphic(*area);
    document.undoManager().setActionName(clvLocalizedString(QString::fromLatin1(kDropTextActionName)));
}

// Whether new text in the drawing takes a style the drawing holds (its own, or its active
// layer's) rather than the program's.
bool drawingKeepsTextStyleForNew(const CLVDocument &document)
{
    // Drawing scope looks only at the drawing's style, while layer scope accepts the layer's or,
    // failing that, the drawing's. Any other scope leaves the choice to the program's style.
    switch (document.fontScope()) {
    case kFontScopeDrawing:
        return textStylePresentForFontScope(document, kFontScopeDrawing);
    case kFontScopeLayer:
        return textStylePresentForFontScope(document, kFontScopeLayer)
               || textStylePresentForFontScope(document, kFontScopeDrawing);
    default:
        return false;
    }
}

// The characters of the dropped text, styled or plain.
QString plainFormOfDrop(const DroppedText &drop)
{
    // Styled text wins whenever it is present. A drop with neither form gives an empty string,
    // which dropTextOnCanvas refuses.
    if (drop.attributedText)
        return drop.attributedText->text;
    return drop.plainText.value_or(QString());
}

} // namespace

DroppedText droppedTextOfMimeData(const QMimeData &data)
{
    DroppedText drop;
    // RTF may arrive under either name. One that does not parse, or holds no characters once NULs
    // are gone, passes on to the next name and then to plain text.
    for (const char *rich : {kRichTextMimeType, kApplicationRtfMimeType}) {
        const QString format = QString::fromLatin1(rich);
        if (!data.hasFormat(format))
            continue;
        if (std::optional<RtfDocument> rtf = rtfDocumentFromData(data.data(format))) {
            rtf->text.text = stringRemovingNulls(rtf->text.text);
            if (!rtf->text.text.isEmpty()) {
                drop.attributedText = std::make_shared<const AttributedText>(std::move(rtf->text));
                return drop;
            }
        }
    }
    // Reached only when no RTF gave text, so a drop never carries both forms.
    if (data.hasText()) {
        const QString text = stringRemovingNulls(data.text());
        if (!text.isEmpty())
            drop.plainText = text;
    }
    return drop;
}

Point CanvasPathTextDropHost::convertPointFromWindow(Point windowPoint) const
{
    return canvas_.documentPointFromWindow(windowPoint);
}

Point CanvasPathTextDropHost::windowPointOfDocumentPoint(Point point) const
{
    // Goes from document to viewport to window: a device point (5, 5) in a viewport placed at (20,
    // 50) in its window becomes (25, 55). Without a viewport the device point is returned
    // unchanged.
    const Point device = canvas_.geometry().documentToDevice(point);
    const QWidget *viewport = canvas_.eventWidget();
    if (!viewport)
        return device;
    const QPointF inWindow = viewport->mapTo(viewport->window(), QPointF(device.x, device.y));
    return {inWindow.x(), inWindow.y()};
}

void CanvasPathTextDropHost::insertCenteredText(const AttributedText &text, CLVGraphic &graphic)
{
    (void)insertContainedTextArea(canvas_, graphic.shared_from_this(), true, [&text](const CLVTextArea &) { return text; });
}

void CanvasPathTextDropHost::insertText(const AttributedText &text, CLVGraphic &graphic)
{
    (void)insertContainedTextArea(canvas_, graphic.shared_from_this(), false, [&text](const CLVTextArea &) { return text; });
}

std::shared_ptr<const TextRunAttributes> CanvasPathTextDropHost::textStyleForNew() const
{
    // Without a document the style comes from the program. The attributes are copied into a new
    // object, so the result does not depend on the style living on.
    const CLVDocument *document = canvas_.document();
    const CLVTextStylePtr style = document && drawingKeepsTextStyleForNew(*document)
                                      ? documentDefaultTextStyle(*document)
                                      : applicationTextStyleOf(canvas_.services().text.applicationTextStyle);
    return std::make_shared<const TextRunAttributes>(style->textStyleAttributes());
}

std::shared_ptr<CLVTextArea> orderedTextUnderPoint(CLVDocumentView &view, Point point)
{
    // Selected areas are asked first, so a selected area takes the drop even where another lies
    // above it.
    for (const std::shared_ptr<CLVGraphic> &graphic : canvasContextOf(view).selection().orderedSelectedGraphics()) {
        if (std::shared_ptr<CLVTextArea> area = textAreaHoldingPoint(graphic, point))
            return area;
    }
    const CLVDocument *document = canvasContextOf(view).document();
    const CLVLayer *layer = document ? document->activeLayer() : nullptr;
    if (!layer)
        return nullptr;
    const auto &graphics = layer->graphics();
    // Walks the layer's list from its end, where the top-most graphics are, so the first hit is
    // the one seen on top.
    for (auto graphic = graphics.rbegin(); graphic != graphics.rend(); ++graphic) {
        if (std::shared_ptr<CLVTextArea> area = textAreaHoldingPoint(*graphic, point))
            return area;
    }
    return nullptr;
}

bool dropTextOnCanvas(CLVDocumentView &view, const DroppedText &drop, Point point)
{
    CLVDocument *document = canvasContextOf(view).document();
    // Used for the emptiness test, text areas, graphics other than paths and new areas; only a
    // path receives the styles.
    const QString text = plainFormOfDrop(drop);
    if (!document || text.isEmpty())
        return false;
    // When the area declines, control runs on to the graphics and then to a new area, so the drop
    // is not lost.
    if (const std::shared_ptr<CLVTextArea> area = orderedTextUnderPoint(view, point)) {
        // Plain text: it takes the style of the character where it lands.
        if (area->clvDropFromDraggingInfo(point, AttributedText{text, {}})) {
            canvasContextOf(view).invalidateGraphic(*area);
            return true;
        }
    }
    // On a graphic that takes text, of any visible layer: the text goes into it.
    if (const std::shared_ptr<CLVGraphic> graphic = textTakingGraphicUnderPoint(canvasContextOf(view), point)) {
        // A path decides itself: its annotation's text keeps the drop out of it.
        if (auto *path = pathGraphicOf(graphic.get())) {
            CanvasPathTextDropHost host(canvasContextOf(view));
            // A copy, because the caller's drop is const and its location still has to be filled
            // in.
            DroppedText located = drop;
            // The path is given a window point and can turn it back with the host's
            // convertPointFromWindow, so both conversions must stay inverses of each other.
            located.locationInWindow = host.windowPointOfDocumentPoint(point);
            if (path->clvDropFromDraggingInfo(located, host))
                return true;
        } else if (insertTextInGraphic(canvasContextOf(view), text, graphic, dropGivesCenteredText(*graphic, point)))
            return true;
    }
    // The last resort, also for a path that declined; from here the drop always counts as taken.
    dropTextAsNewArea(view, *document, text, point);
    return true;
}

} // namespace velloran
