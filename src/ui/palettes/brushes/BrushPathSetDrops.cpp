/*
 * Turns a copy of graphics into a brush path set, and a set back into such a copy. The bytes of a
 * drop become a dictionary, the dictionary becomes graphics under a read budget, and the graphics
 * with a long enough path become brush paths moved to a common place. The check for a drop and the
 * drop itself build their graphics through the same function and apply the same path test, so a
 * copy that passes the first also makes a set. The way out writes the graphics list alone, without
 * a store.
 */
#include "ui/palettes/brushes/BrushPathSetDrops.h"

#include "attributes/CLVGraphicStyle.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "foundation/DrawingReadBudget.h"
#include "foundation/JsonReader.h"
#include "foundation/PlaneGeometry.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/path/CLVBezier.h"
#include "platform/AffineTransform.h"

#include <QMimeData>

namespace velloran {

namespace {

const QString kBrushCopyGraphicsListKey = QStringLiteral("GraphicsList");
const QString kBrushCopyArchiveStoreKey = QStringLiteral("ArchiveMatchStore");

// The graphic's path when it has two or more elements.
std::optional<BezierPath> brushablePath(const CLVGraphic &graphic)
{
    std::optional<BezierPath> path = graphic.bezPath();
    // A path of a lone move has one element and is refused; a move and a line make two and pass.
    if (!path || path->elementCount() < kBrushPathSmallestElementCount)
        return std::nullopt;
    return path;
}

} // namespace

const std::vector<const char *> &brushViewDragTypesAllowed()
{
    // The property list form must stay first: brushCopyDictionaryFromMimeData picks its parser by
    // the front entry and reads the bytes of any other entry as JSON.
    static const std::vector<const char *> types{kCopyPasteboardType, kCopyJSONPasteboardType};
    return types;
}

std::optional<PlistDictionary> brushCopyDictionaryFromMimeData(const QMimeData &data)
{
    for (const char *type : brushViewDragTypesAllowed()) {
        if (!hasPasteboardData(data, type))
            continue;
        // The first form offered is the one read, whatever it holds.
        const QByteArray bytes = pasteboardData(data, type);
        if (bytes.isEmpty())
            return std::nullopt;
        // Comparing pointers is enough, as type was taken from this same static vector.
        if (type == brushViewDragTypesAllowed().front()) {
            QString error;
            const PlistValue value = plistFromData(bytes, nullptr, &error);
            if (!error.isEmpty() || !value.isDictionary())
                return std::nullopt;
            return value.toDictionary();
        }
        PlistDictionary dictionary;
        if (!jsonDictionaryWithData(bytes, dictionary))
            return std::nullopt;
        return dictionary;
    }
    return std::nullopt;
}

std::vector<std::shared_ptr<CLVGraphic>> graphicsOfBrushCopy(const PlistDictionary &copy)
{
    std::vector<std::shared_ptr<CLVGraphic>> graphics;
    const PlistValue &list = copy.value(kBrushCopyGraphicsListKey);
    if (!list.isArray() || list.toArray().isEmpty())
        return graphics;
    const PlistValue &stored = copy.value(kBrushCopyArchiveStoreKey);
    // Judged as a paste is: the counts first, without building anything, then while building.
    const std::uint64_t budgetBytes = CLVDocument::readBudgetForFileBytes(0)->totalBytes();
    {
        // The scan spends a budget of its own, so the build below starts again with the full
        // amount.
        DrawingReadBudget scan(budgetBytes);
        PlistArray scanned;
        scanned.append(list);
        scanned.append(stored);
        if (!CLVGraphic::storedGraphicsFitReadBudget(PlistValue(std::move(scanned)), scan, nullptr))
            return graphics;
    }
    DrawingReadBudget budget(budgetBytes);
    std::optional<CLVArchiveStore> store;
    if (stored.isDictionary()) {
        store.emplace();
        store->loadPropertyListRepresentation(stored.toDictionary(), &budget);
    }
    for (const PlistValue &entry : list.toArray()) {
        // A spent budget drops the graphics already built too, so no partial list is returned. The
        // check after the loop catches the last entry spending it.
        if (budget.spent())
            return {};
        graphics.push_back(CLVGraphic::graphicWithPropertyListRepresentation(entry, store ? &*store : nullptr, nullptr,
                                                                             nullptr, &budget));
    }
    if (budget.spent())
        return {};
    return graphics;
}

bool canDropWithCLVCopyDictionary(const PlistDictionary &copy)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : graphicsOfBrushCopy(copy)) {
        if (graphic && brushablePath(*graphic))
            return true;
    }
    return false;
}

CLVBrushPathsPtr brushPathsFromCopyDictionary(const PlistDictionary &copy)
{
    const std::vector<std::shared_ptr<CLVGraphic>> graphics = graphicsOfBrushCopy(copy);
    std::vector<BezierPath> paths;
    std::vector<std::shared_ptr<const CLVGraphicStyle>> styles;
    QString name;
    Rect united;
    bool lastCounts = false;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        std::optional<BezierPath> path = graphic ? brushablePath(*graphic) : std::nullopt;
        // Overwritten for each graphic, so after the loop it tells about the last one in the list.
        // When it is true, graphics.back() exists and is not null, which the naming below relies
        // on.
        lastCounts = path.has_value();
        if (!path)
            continue;
        if (name.isNull() && graphic->nameGraphic() && !graphic->nameGraphic()->isEmpty())
            name = *graphic->nameGraphic();
        // The first bounds replace the default Rect instead of joining it, or the union would take
        // in a rectangle that belongs to no path.
        united = paths.empty() ? path->bounds() : unionRectWithLines(united, path->bounds());
        paths.push_back(std::move(*path));
        // Filled in step with paths, so that one index finds a path and its style below.
        styles.push_back(graphic->graphicStyle());
    }
    if (paths.empty())
        return nullptr;
    if (name.isNull() && lastCounts)
        name = graphics.back()->graphicClass().typeNameForMenu();
    // The union's right edge on x = 0 and its middle on y = 0.
    const AffineTransform a = AffineTransform::translation(-(united.origin.x + united.size.width),
                                                           -(united.origin.y + united.size.height * 0.5));
    std::vector<CLVBrushPathPtr> brushPaths;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // With a union from x 10 to 110 and y 20 to 60, the move is (-110, -40), and the set then
        // spans x -100 to 0 and y -20 to 20. All paths take the same move, which keeps their
        // places relative to each other.
        paths[i].transform(a);
        brushPaths.push_back(std::make_shared<const CLVBrushPath>(std::move(paths[i]), styles[i]));
    }
    return std::make_shared<const CLVBrushPaths>(std::move(brushPaths), name);
}

QByteArray brushPathsDragData(const CLVBrushPaths &set)
{
    if (set.nBrushPaths() == 0)
        return {};
    PlistArray graphics;
    for (const CLVBrushPathPtr &brushPath : set.brushPaths()) {
        CLVBezier bezier;
        bezier.setBezPath(brushPath->pathBrushPath().value_or(BezierPath()));
        bezier.loadNullProperties();
        if (!set.nameBrushPath().isEmpty())
            bezier.setNameGraphic(set.nameBrushPath());
        bezier.setGraphicStyle(brushPath->gStyleBrushPath());
        graphics.append(PlistValue(bezier.propertyListRepresentation()));
    }
    PlistDictionary copy;
    copy.insert(kBrushCopyGraphicsListKey, PlistValue(graphics));
    QString error;
    QByteArray data = plistToData(PlistValue(copy), PlistFormat::Xml, &error);
    return error.isEmpty() ? data : QByteArray();
}

bool brushPathDragOutBegins(Point down, Point at)
{
    // The comparison is strict: 3 across and 4 down is exactly 5 and starts nothing.
    return distanceBetweenPoints(at, down) > kBrushPathDragOutDistance;
}

} // namespace velloran
