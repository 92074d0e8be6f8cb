/*
 * Recognises arrange tools in copied or dragged data and runs them on the canvas through the
 * arrange tools of its services. The reading functions turn a library copy or a palette drag into
 * a button tag, or into nothing when the data has another shape. The acceptance check and the run
 * functions pass that tag on, and return false when the services hold no arrange tools.
 */
#include "canvas/clipboard/ArrangeToolDrops.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasServices.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/clipboard/CanvasClipboard.h"
#include "canvas/clipboard/PasteboardTypes.h"

#include <QMimeData>

namespace velloran {

namespace {

// A stored tag may be a number or its text.
std::optional<int> storedButtonTag(const PlistValue &value)
{
    // Text must be a number throughout: "12" gives 12, while "12a" gives none rather than tag 0.
    if (value.isString()) {
        bool ok = false;
        const int tag = value.toString().toInt(&ok);
        return ok ? std::optional<int>(tag) : std::nullopt;
    }
    if (value.type() == PlistValue::Type::Integer)
        return int(value.toInteger());
    return std::nullopt;
}

} // namespace

std::optional<int> arrangeToolTagOfMimeData(CLVDocument &document, const QMimeData &data)
{
    const std::optional<PlistDictionary> copy = copyDictionaryFromMimeData(document, data);
    return copy ? arrangeToolTagOfCopy(*copy) : std::nullopt;
}

std::optional<int> arrangeToolTagOfCopy(const PlistDictionary &copy)
{
    // A copy that holds graphics stays a copy of graphics: the tool element counts only when the
    // list is missing or empty.
    if (copy.value(QStringLiteral("GraphicsList")).toArray().count() > 0)
        return std::nullopt;
    const PlistValue &element = copy.value(QStringLiteral("CLVActionTool"));
    if (!element.isDictionary())
        return std::nullopt;
    const PlistDictionary &tool = element.toDictionary();
    if (tool.value(QStringLiteral("ClassElement")).toString() != QLatin1String("CLVLibArrangeToolElement"))
        return std::nullopt;
    return storedButtonTag(tool.value(QStringLiteral("ButtonTag")));
}

bool runArrangeToolOfCopy(CLVDocumentView &view, const PlistDictionary &copy)
{
    const std::optional<int> tag = arrangeToolTagOfCopy(copy);
    CanvasArrangeTools *tools = canvasContextOf(view).services().arrangeTools;
    // An empty selection is refused because the call below passes the origin as its point, and the
    // tool would then act on whatever graphics lie there.
    if (!tag || !tools || canvasContextOf(view).selection().selectedGraphics().empty()
        || !tools->arrangeToolEnableWithTag(*tag, canvasContextOf(view)))
        return false;
    // With a selection the tool acts on it wherever the point lies.
    tools->dropArrangeToolActionWithTag(*tag, canvasContextOf(view), Point{});
    return true;
}

std::optional<int> arrangeToolTagOfArrangeDrag(const QMimeData &data)
{
    const QString type = QString::fromLatin1(kArrangeToolPasteboardType);
    // The drag may offer the type under its own name or under the mapped MIME name; its own name
    // is tried first.
    const QString format = data.hasFormat(type) ? type : mimeTypeForPasteboardType(type);
    if (!data.hasFormat(format))
        return std::nullopt;
    const PlistValue tool = plistFromData(data.data(format));
    if (!tool.isDictionary())
        return std::nullopt;
    return storedButtonTag(tool.toDictionary().value(QStringLiteral("ToolTag")));
}

bool arrangeToolDropAccepted(CLVDocumentView &view, int tag, Point point)
{
    CanvasArrangeTools *tools = canvasContextOf(view).services().arrangeTools;
    if (!tools)
        return false;
    if (tools->arrangeToolEnableWithTag(tag, canvasContextOf(view)))
        return true;
    // A tool that cannot act on an existing selection is not tried on the graphics under the
    // pointer, since the drop would still go to the selection.
    if (!canvasContextOf(view).selection().selectedGraphics().empty())
        return false;
    const CanvasContext::GraphicList under = canvasContextOf(view).graphicsUnderPoint(point);
    return !under.empty() && tools->arrangeToolEnableWithTag(tag, canvasContextOf(view), under);
}

bool dropArrangeToolOnCanvas(CLVDocumentView &view, int tag, Point point)
{
    CanvasArrangeTools *tools = canvasContextOf(view).services().arrangeTools;
    if (!tools)
        return false;
    // Nothing is checked again here: true means that the tool was handed the drop, not that it
    // changed a graphic.
    tools->dropArrangeToolActionWithTag(tag, canvasContextOf(view), point);
    return true;
}

} // namespace velloran
