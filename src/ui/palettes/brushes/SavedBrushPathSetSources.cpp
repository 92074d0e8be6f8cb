/*
 * Turns selected graphics into a brush path set, and a saved set back into a brush or into data
 * for the canvas. brushPathsFromSelection takes its list in the order given and names the set
 * after the last entry, so it expects the painting order that orderedSelection makes.
 * indexOfSavedSetOfBrush, brushFromSavedSet and savedSetCanvasPaths start from sets that already
 * exist. The functions share no state and hand back new values, leaving the graphics, brushes and
 * sets they are given as they were.
 */
#include "ui/palettes/brushes/SavedBrushPathSetSources.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVMutableBrush.h"
#include "model/document/BezierPasteboardData.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/layer/CLVLayer.h"

#include <unordered_set>

namespace velloran {

std::vector<std::shared_ptr<CLVGraphic>> orderedSelection(const CLVDocument *document,
                                                          const std::vector<std::shared_ptr<CLVGraphic>> &selected)
{
    std::unordered_set<const CLVGraphic *> wanted;
    for (const std::shared_ptr<CLVGraphic> &graphic : selected) {
        if (graphic)
            wanted.insert(graphic.get());
    }
    std::vector<std::shared_ptr<CLVGraphic>> ordered;
    // Does two jobs: it drops graphics selected twice, and it tells the last loop which ones the
    // layers already gave. With layers holding A, B, C and a selection of C, A, A and a group
    // member M, the result is A, C, M.
    std::unordered_set<const CLVGraphic *> found;
    if (document) {
        for (const auto &layer : documentContextOf(document)->layers()) {
            for (const std::shared_ptr<CLVGraphic> &graphic : layer->graphics()) {
                if (wanted.contains(graphic.get()) && found.insert(graphic.get()).second)
                    ordered.push_back(graphic);
            }
        }
    }
    for (const std::shared_ptr<CLVGraphic> &graphic : selected) {
        if (graphic && found.insert(graphic.get()).second)
            ordered.push_back(graphic);
    }
    return ordered;
}

CLVBrushPathsPtr brushPathsFromSelection(const std::vector<std::shared_ptr<CLVGraphic>> &ordered)
{
    // The last entry must exist because its class names the set; a null entry earlier in the list
    // is merely skipped below.
    if (ordered.empty() || !ordered.back())
        return nullptr;
    std::vector<CLVBrushPathPtr> paths;
    for (const std::shared_ptr<CLVGraphic> &graphic : ordered) {
        std::optional<BezierPath> path = graphic ? graphic->bezPath() : std::nullopt;
        if (path && path->elementCount() > 0)
            paths.push_back(std::make_shared<const CLVBrushPath>(std::move(*path), graphic->graphicStyle()));
    }
    return std::make_shared<const CLVBrushPaths>(std::move(paths), ordered.back()->graphicClass().typeNameForMenu());
}

bool brushPathsSavable(const CLVBrush &brush)
{
    // Compares the enumerators as numbers, so the savable types must stay in one unbroken run in
    // BrushType.
    const int type = int(brush.brushType());
    return type >= int(BrushType::Artistic) && type <= int(BrushType::ReflectSequence) && brush.brushPaths()
        && brush.brushPaths()->nBrushPaths() > 0;
}

std::optional<std::size_t> indexOfSavedSetOfBrush(const BrushPathSetList &sets, const CLVBrush &brush)
{
    if (!brush.brushPaths())
        return std::nullopt;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        if (sets[i] && sets[i]->targetMatches(*brush.brushPaths()))
            return i;
    }
    return std::nullopt;
}

std::shared_ptr<const CLVBrush> brushFromSavedSet(const CLVBrush &brush, const CLVBrushPathsPtr &set)
{
    if (!set)
        return nullptr;
    const BrushType type = brush.brushType() == BrushType::None ? BrushType::Artistic : brush.brushType();
    CLVMutableBrush made(brush, type, set);
    made.setNameBrush(set->nameBrushPath());
    return made.brush();
}

std::vector<SavedSetCanvasPath> savedSetCanvasPaths(const CLVBrushPaths &set, const Rect &visible)
{
    std::vector<SavedSetCanvasPath> placed;
    // Each path keeps its offset from the set's middle. With the set's middle at (50, 50), the
    // visible middle at (200, 100) and a path's middle at (60, 40), the path goes to (210, 90).
    const Point s = set.boundsBrushPaths().center();
    const Point v = visible.center();
    for (const CLVBrushPathPtr &brushPath : set.brushPaths()) {
        const std::optional<BezierPath> &path = brushPath->pathBrushPath();
        if (!path || path->elementCount() < 2)
            continue;
        std::optional<PlistDictionary> style;
        if (brushPath->gStyleBrushPath())
            style = brushPath->gStyleBrushPath()->propertyListRepresentation();
        std::optional<QByteArray> data = bezierPasteboardDataForStyledPath(*path, style, set.nameBrushPath());
        if (!data)
            continue;
        const Point p = path->bounds().center();
        placed.push_back({std::move(*data), Point{v.x + (p.x - s.x), v.y + (p.y - s.y)}});
    }
    return placed;
}

} // namespace velloran
