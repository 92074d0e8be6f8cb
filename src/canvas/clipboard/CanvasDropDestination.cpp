/*
 * Answers what a drag over the canvas would do and carries out the drop. dragOperation returns
 * Copy or Ignore for a point; performDrop works the kind out again from the data and hands it to
 * the paste or drop routine for that kind. Both look for an arrange tool first, then follow the
 * first accepted type. Answers that take reading files or decoding graphics are kept in the
 * checked members for the next move; performDrop does not read them, so it needs no earlier drag
 * call.
 */
#include "canvas/clipboard/CanvasDropDestination.h"

#include "attributes/CLVBrush.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVPattern.h"
#include "attributes/Color.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/clipboard/ArrangeToolDrops.h"
#include "canvas/clipboard/BrushPasteboardData.h"
#include "canvas/clipboard/CanvasAcceptedType.h"
#include "canvas/clipboard/CanvasAttributeDrops.h"
#include "canvas/clipboard/CanvasBezierPaste.h"
#include "canvas/clipboard/CanvasClipboard.h"
#include "canvas/clipboard/CanvasDrawingFileDrops.h"
#include "canvas/clipboard/CanvasFileInsertion.h"
#include "canvas/clipboard/CanvasGraphicsDrops.h"
#include "canvas/clipboard/CanvasImagePaste.h"
#include "canvas/clipboard/CanvasLayersPaste.h"
#include "canvas/clipboard/CanvasPdfPaste.h"
#include "canvas/clipboard/CanvasTextDrops.h"
#include "canvas/clipboard/PasteSpecialKinds.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "canvas/clipboard/TransferApplication.h"
#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasServices.h"
#include "canvas/drag/CanvasDragOut.h"
#include "foundation/DrawingReadBudget.h"
#include "model/archive/ArchivedText.h"
#include "model/graphic/CLVGraphic.h"
#include "model/path/CLVDimensionAnnotation.h"
#include "platform/GraphicsContextColor.h"
#include "platform/PropertyList.h"

#include <QColor>
#include <QMimeData>

#include <algorithm>

namespace velloran {

namespace {

using DropKind = CanvasAcceptedKind;

bool dropKindIsAttribute(DropKind kind)
{
    return kind == DropKind::Pattern || kind == DropKind::Hatch || kind == DropKind::Color || kind == DropKind::Dimension
           || kind == DropKind::Brush;
}

std::optional<PlistDictionary> attributeDictionary(const QMimeData &data, const char *type)
{
    const PlistValue value = plistFromData(pasteboardData(data, type));
    // Bytes that parse to anything but a dictionary count as nothing, so the readers below need
    // test only for none.
    return value.isDictionary() ? std::optional<PlistDictionary>(value.toDictionary()) : std::nullopt;
}

// The pattern the drag carries; none when it does not read or its tiles would decode beyond what
// a drawing of that size may.
std::shared_ptr<const CLVPattern> droppedPattern(const QMimeData &data)
{
    const std::optional<PlistDictionary> dictionary = attributeDictionary(data, kPatternPasteboardType);
    if (!dictionary)
        return nullptr;
    DrawingReadBudget budget(DrawingReadBudget::kFloorBytes);
    // The tiles are charged against the budget before the pattern is built, so a dictionary that
    // exceeds it never reaches the constructor.
    if (!CLVPattern::chargeStoredTiles(*dictionary, budget))
        return nullptr;
    return std::make_shared<const CLVPattern>(*dictionary);
}

std::shared_ptr<const CLVHatch> droppedHatch(const QMimeData &data)
{
    const std::optional<PlistDictionary> dictionary = attributeDictionary(data, kHatchPasteboardType);
    return dictionary ? std::make_shared<const CLVHatch>(*dictionary) : nullptr;
}

std::optional<Color> droppedColor(const QMimeData &data)
{
    const QColor color = qvariant_cast<QColor>(data.colorData());
    // Data without a colour gives an invalid QColor here, which is answered as none rather than as
    // black.
    if (!color.isValid())
        return std::nullopt;
    const GraphicsColor components = fromQColor(color);
    return Color::srgb(components.red, components.green, components.blue, components.alpha);
}

// The dimension settings the drag carries, read as Paste Dimension reads its own type; none when
// they do not read as a dimension's.
std::shared_ptr<const CLVDimensionAnnotation> droppedDimension(CLVDocumentView &view, const QMimeData &data)
{
    PasteSpecialSource source(data, canvasContextOf(view).document());
    const std::optional<PastedAttribute> pasted = source.attribute(PasteSpecialKind::Dimension);
    const auto *annotation = pasted ? std::get_if<std::shared_ptr<const CLVAnnotation>>(&pasted->value) : nullptr;
    if (!annotation || !*annotation || !(*annotation)->asDimensionAnnotation())
        return nullptr;
    // The static cast relies on the asDimensionAnnotation test above; the result shares ownership,
    // so it outlives the local source.
    return std::static_pointer_cast<const CLVDimensionAnnotation>(*annotation);
}

// The graphic alone selected, then the attribute applied to it by its palette.
bool dropAttributeOnGraphic(CLVDocumentView &view, const QMimeData &data, DropKind kind,
                            const std::shared_ptr<CLVGraphic> &graphic)
{
    CanvasAttributeDropHost *host = canvasContextOf(view).services().attributeDrops;
    if (!host)
        return false;
    if (kind == DropKind::Dimension) {
        const std::shared_ptr<const CLVDimensionAnnotation> dimension = droppedDimension(view, data);
        // Data and graphic are both tested before the selection is touched, so a refused drop
        // leaves the user's selection as it was. The other branches also do their tests before
        // selecting.
        if (!dimension || !graphicDimensionAnnotation(*graphic))
            return false;
        canvasContextOf(view).selection().clearSelection();
        canvasContextOf(view).selection().selectGraphic(graphic);
        host->applyDroppedDimension(view, dimension);
        return true;
    }
    if (kind == DropKind::Brush) {
        const std::shared_ptr<const CLVBrush> brush = firstBrushOfPasteboardData(pasteboardData(data, kBrushPasteboardType));
        if (!brush || !graphic->acceptsBrush())
            return false;
        canvasContextOf(view).selection().clearSelection();
        canvasContextOf(view).selection().selectGraphic(graphic);
        host->applyDroppedBrush(view, brush);
        return true;
    }
    // At most one of the three is set, since each is read only for its own kind. When none reads,
    // the test below returns, so the final else can take color as present.
    const std::shared_ptr<const CLVPattern> pattern = kind == DropKind::Pattern ? droppedPattern(data) : nullptr;
    const std::shared_ptr<const CLVHatch> hatch = kind == DropKind::Hatch ? droppedHatch(data) : nullptr;
    const std::optional<Color> color = kind == DropKind::Color ? droppedColor(data) : std::nullopt;
    if (!pattern && !hatch && !color)
        return false;
    canvasContextOf(view).selection().clearSelection();
    canvasContextOf(view).selection().selectGraphic(graphic);
    if (pattern)
        host->applyDroppedPattern(view, pattern);
    else if (hatch)
        host->applyDroppedHatch(view, hatch);
    else
        host->applyDroppedFillColor(view, *color);
    return true;
}

bool dropText(CLVDocumentView &view, const QMimeData &data, Point point)
{
    return dropTextOnCanvas(view, droppedTextOfMimeData(data), point);
}

bool nameDropStep(CLVDocumentView &view, bool done, const char *name)
{
    // The result is passed through so that a caller can return it directly; the step is named only
    // after a drop that worked.
    if (done) {
        const CanvasCommandFrame frame(view);
        frame.nameStep(name);
    }
    return done;
}

} // namespace

bool CanvasDropDestination::anyDroppedFileReads(const QMimeData &data)
{
    // A drag asks on every move; the files' headers are read once per set of files.
    const QStringList files = localFilesOfMimeData(data);
    // The whole list is compared, order included, and the answer stands until a different list
    // comes. One readable file among several is enough.
    if (files != checkedFiles_) {
        checkedFiles_ = files;
        checkedFilesRead_ = std::any_of(files.begin(), files.end(), droppedFileReads);
    }
    return checkedFilesRead_;
}

CanvasDropDestination::DraggedCopy CanvasDropDestination::draggedCopy(const QMimeData &data, const QString &format)
{
    // A drag asks on every move; the copy is read once per drag.
    const QByteArray bytes = data.data(format);
    // Empty bytes never count as a match, so a format that brings nothing is worked out afresh
    // instead of being taken for the last one.
    if (!bytes.isEmpty() && bytes == checkedCopy_)
        return checkedCopyKind_;
    checkedCopy_ = bytes;
    // Reset before the tests, so bytes that fit none of them are remembered as Nothing and not as
    // the kind of an earlier drag.
    checkedCopyKind_ = DraggedCopy::Nothing;
    CLVDocument *document = canvasContextOf(view_).document();
    if (!document)
        return checkedCopyKind_;
    const ClipboardGraphics graphics = graphicsFromMimeData(*document, data);
    // Only a lone graphic can be a properties-only transfer: two graphics, one of them such a
    // transfer, count as Graphics. The arrange tool is looked for last, when no graphics come out
    // at all.
    if (graphics.size() == 1 && carriesPropertiesOnlyTransfer(*graphics.front())) {
        checkedCopyKind_ = DraggedCopy::PropertiesOnly;
    } else if (!graphics.empty()) {
        checkedCopyKind_ = DraggedCopy::Graphics;
    } else if (const std::optional<int> tag = arrangeToolTagOfMimeData(*document, data)) {
        checkedCopyKind_ = DraggedCopy::ArrangeTool;
        // Written for an arrange tool only, so read it only after draggedCopy has answered
        // ArrangeTool; otherwise it may be from an earlier drag.
        checkedToolTag_ = *tag;
    }
    return checkedCopyKind_;
}

Qt::DropAction CanvasDropDestination::dragOperation(const QMimeData &data, Point point, Qt::DropActions possible)
{
    // An arrange tool from the Arrange palette acts where it can, and is nothing else.
    if (const std::optional<int> tag = arrangeToolTagOfArrangeDrag(data))
        return canvasContextOf(view_).document() && arrangeToolDropAccepted(view_, *tag, point) ? Qt::CopyAction
                                                                                               : Qt::IgnoreAction;
    const std::optional<CanvasAcceptedType> type = firstCanvasAcceptedType(data);
    if (!type || !canvasContextOf(view_).document())
        return Qt::IgnoreAction;
    // Graphics dragged out of this very canvas are not dropped back into it as copies.
    const auto *dragged = dynamic_cast<const CanvasDragMimeData *>(&data);
    // The canvases are compared by identity, so a drag from another canvas goes on. Data of
    // another class gives a null cast and passes too.
    if (dragged && dragged->sourceCanvas() == &canvasContextOf(view_))
        return Qt::IgnoreAction;
    const std::shared_ptr<CLVGraphic> under = canvasContextOf(view_).selection().orderedGraphicUnderPoint(point);
    const bool overGraphic = under != nullptr;
    if (type->kind == DropKind::Dimension)
        return under && graphicDimensionAnnotation(*under) ? Qt::CopyAction : Qt::IgnoreAction;
    if (type->kind == DropKind::Brush)
        return under && under->acceptsBrush() ? Qt::CopyAction : Qt::IgnoreAction;
    // Without copy among the possible actions, whatever kind is left needs a graphic beneath; a
    // colour needs one in any case. Patterns and hatches with copy possible pass on: over empty
    // canvas a hatch reaches the last line and gets Copy, because performDrop then tries the data
    // as a picture.
    if (!(possible & Qt::CopyAction) || type->kind == DropKind::Color)
        return overGraphic ? Qt::CopyAction : Qt::IgnoreAction;
    if (type->kind == DropKind::FileURL && !anyDroppedFileReads(data))
        return Qt::IgnoreAction;
    if (type->kind == DropKind::Copy || type->kind == DropKind::CopyJSON) {
        switch (draggedCopy(data, type->format)) {
        case DraggedCopy::Graphics:
            return Qt::CopyAction;
        case DraggedCopy::ArrangeTool:
            return arrangeToolDropAccepted(view_, checkedToolTag_, point) ? Qt::CopyAction : Qt::IgnoreAction;
        // PropertiesOnly and Nothing both land here: such a copy is taken over a graphic and
        // refused over empty canvas.
        default:
            return overGraphic ? Qt::CopyAction : Qt::IgnoreAction;
        }
    }
    // Addresses are never fetched, so a drag of addresses alone brings nothing.
    if (type->kind == DropKind::URL)
        return Qt::IgnoreAction;
    return Qt::CopyAction;
}

bool CanvasDropDestination::performDrop(const QMimeData &data, Point point, Qt::DropAction)
{
    CLVDocument *document = canvasContextOf(view_).document();
    if (const std::optional<int> tag = arrangeToolTagOfArrangeDrag(data))
        return document && dropArrangeToolOnCanvas(view_, *tag, point);
    const std::optional<CanvasAcceptedType> type = firstCanvasAcceptedType(data);
    if (!document || !type)
        return false;
    switch (type->kind) {
    case DropKind::Layers:
        return pasteLayersOnCanvas(view_, data);
    case DropKind::Copy:
    case DropKind::CopyJSON:
        return dropGraphicsOnCanvas(view_, data, point);
    default:
        break;
    }
    // An attribute over a graphic ends here with its own result, so one that does not read fails
    // the drop and no picture is tried.
    if (dropKindIsAttribute(type->kind)) {
        // Over empty canvas an attribute drag goes on as a picture, when it brings one.
        if (const std::shared_ptr<CLVGraphic> graphic = canvasContextOf(view_).selection().orderedGraphicUnderPoint(point))
            return dropAttributeOnGraphic(view_, data, type->kind, graphic);
    } else {
        // Local files go ahead of the chosen kind: data with text and a file tries the file first,
        // and the text is used only when dropFilesAtPoint answers false.
        const QStringList files = localFilesOfMimeData(data);
        if (!files.isEmpty() && dropFilesAtPoint(view_, files, point))
            return true;
    }
    switch (type->kind) {
    // Files that could be dropped have already returned, and a dimension or brush gets here only
    // over empty canvas, so nothing is left to do.
    case DropKind::FileURL:
    case DropKind::URL:
    case DropKind::Dimension:
    case DropKind::Brush:
        return false;
    case DropKind::PlainText:
    case DropKind::RichText:
        return dropText(view_, data, point);
    case DropKind::PDF:
        return nameDropStep(view_, placePdfData(view_, data.data(type->format), point), "Paste");
    case DropKind::BezierPath: {
        const bool dropped = makeNewBezierFromData(canvasContextOf(view_), pasteboardData(data, kBezierPathPasteboardType), point);
        // The new path, selected alone, goes onto the grid as dropped graphics do.
        if (dropped)
            snapDroppedGraphicsToGrid(view_, {canvasContextOf(view_).selection().selectedGraphics().begin(), canvasContextOf(view_).selection().selectedGraphics().end()});
        return nameDropStep(view_, dropped, "Drop from arrow view");
    }
    // loadDrawingsFromMimeData looks for the three formats itself, starting with XML, so the
    // chosen kind does not set which is read; the point is not used.
    case DropKind::DrawingXML:
    case DropKind::DrawingBinary:
    case DropKind::DrawingJSON:
        return loadDrawingsFromMimeData(*document, data);
    default:
        // Pattern, hatch and colour dropped on empty canvas arrive here too and are tried as a
        // picture.
        return nameDropStep(view_, makeNewImageFromPasteboard(view_, data, point), "Drop Image");
    }
}

} // namespace velloran
