/*
 * Serves a layer to the inspector and drawer as text properties, child graphics and a thumbnail,
 * and carries out edits on the whole layer. Colour mapping first gathers targets, then reads old
 * and new colours for each, and finally writes them through one function that also registers its
 * own reverse. Targets and colour lists are matched by index alone, so they must be built in the
 * same order and with the same length.
 */
#include "model/document/LayerInspectorRecord.h"

#include "attributes/Color.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVColorModification.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/inspector/PaperColorTargets.h"
#include "model/page/CLVPagesSpec.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <functional>
#include <variant>

namespace velloran {

namespace {

// A rectangle with either side at or below this gets no thumbnail, not even a background.
constexpr double kThumbnailMinimumSide = 0.005;
constexpr double kThumbnailFill = 0.9;
constexpr int kThumbnailRenderTarget = 1;
constexpr char kMapLayerColorSpaceActionName[] = "Map Layer Color Space";

// Only the paper layer's name is translated, and only for display. Renaming compares against the
// stored name, not against this result.
QString layerRecordName(const CLVLayer &layer)
{
    if (layer.layerName() == QLatin1String(kPaperLayerName))
        return clvLocalizedString(layer.layerName());
    return layer.layerName();
}

QString layerRecordTag(const CLVLayer &layer) { return layer.layerUUID().value_or(localizedNAString()); }

// Paints the page background into the current graphics context.
class ContextBackgroundPainter final : public PageBackgroundPainter {
public:
    explicit ContextBackgroundPainter(GraphicsContext &context) : context_(context) {}
    void fillRect(const Rect &rect, const Color &color) override
    {
        context_.setFillColor(graphicsColorFromColor(color));
        context_.fillRect(rect);
    }
    void fillCheckerboard(const Color &first, const Color &second, double side, const Rect &rect) override
    {
        // The first colour covers the whole rectangle, so the loops need to paint only every other
        // square.
        fillRect(rect, first);
        // Written as a negation so that NaN is caught along with zero and negative sides; the
        // plain first colour then remains.
        if (!(side > 0))
            return;
        context_.setFillColor(graphicsColorFromColor(second));
        // The squares are capped: a checkerboard finer than a tenth of a point is not seen.
        const double step = std::max(side, std::max(rect.size.width, rect.size.height) / 2000);
        // Squares whose row and column add up to an odd number take the second colour. For a side
        // of 10 in a 30 by 20 rectangle there are two rows of three: row 0 paints column 1, row 1
        // paints columns 0 and 2. The intersection trims squares that would stick out at the far
        // edges.
        int row = 0;
        for (double y = rect.origin.y; y < rect.origin.y + rect.size.height; y += step, ++row) {
            int column = 0;
            for (double x = rect.origin.x; x < rect.origin.x + rect.size.width; x += step, ++column) {
                if ((row + column) % 2 == 1)
                    context_.fillRect(rectIntersection(Rect(x, y, step, step), rect));
            }
        }
    }

private:
    GraphicsContext &context_;
};

// One target of a layer's colour mapping: a graphic, or one of the paper layer's page and
// grids, whose colours travel as stored dictionaries.
struct LayerColorTarget {
    // Decides the kind of target: when set, the graphic is asked directly and the three functions
    // are empty and must not be called; when null, all three must be set.
    std::shared_ptr<CLVGraphic> graphic;
    // The present colours, read before mapping so that undo can write them back.
    std::function<PlistArray()> unmapped;
    // The colours converted to the given space, computed without writing them.
    std::function<PlistArray(CLVSupportedColorSpace)> mapped;
    std::function<void(const PlistArray &)> map;
};
using LayerColorDictionaries = std::variant<CLVGraphic::AttributeList, PlistArray>;

// A grid is looked up again at each step: the grid pair belongs to the window and may have
// been replaced (or be gone) by the time an undo runs.
ColorSpaceTarget *documentGridColorTarget(CLVDocument &document, bool major)
{
    DocumentGridPair *pair = document.gridPair();
    GridPairColorTargets *grids = pair ? pair->asGridPairColorTargets() : nullptr;
    if (!grids)
        return nullptr;
    return major ? grids->majorGridColorTarget() : grids->minorGridColorTarget();
}

// The functions hold the document by reference and are copied into undo steps, so they must not
// outlive it. When the grid cannot be found, reading gives an empty array and writing does
// nothing.
LayerColorTarget gridColorTarget(CLVDocument &document, bool major)
{
    return {nullptr,
            [&document, major] {
                ColorSpaceTarget *grid = documentGridColorTarget(document, major);
                return grid ? grid->unmappedColorDictionaries() : PlistArray();
            },
            [&document, major](CLVSupportedColorSpace space) {
                ColorSpaceTarget *grid = documentGridColorTarget(document, major);
                return grid ? grid->mappedColorDictionariesWithSupportedColorSpace(space) : PlistArray();
            },
            [&document, major](const PlistArray &dictionaries) {
                if (ColorSpaceTarget *grid = documentGridColorTarget(document, major))
                    grid->mapWithColorDictionaries(dictionaries);
            }};
}

// The page tiling is a value of the document: each step reads it, converts and puts it back.
LayerColorTarget pagesColorTarget(CLVDocument &document)
{
    return {nullptr, [&document] { return document.pagesSpec().unmappedColorDictionaries(); },
            [&document](CLVSupportedColorSpace space) {
                return document.pagesSpec().mappedColorDictionariesWithSupportedColorSpace(space);
            },
            [&document](const PlistArray &dictionaries) {
                // The change is made on a copy, so it reaches the document only through the
                // setter.
                CLVPagesSpec pages = document.pagesSpec();
                pages.mapWithColorDictionaries(dictionaries);
                document.setPagesSpec(pages);
            }};
}

// Collects graphics first, then for the paper layer the pages, the major grid and the minor grid.
std::vector<LayerColorTarget> layerColorTargets(CLVLayer &layer)
{
    CLVGraphic::GraphicList graphics;
    for (const std::shared_ptr<CLVGraphic> &graphic : layer.graphics())
        graphic->loadAllColorSpaceTargets(graphics);
    std::vector<LayerColorTarget> targets;
    for (std::shared_ptr<CLVGraphic> &graphic : graphics)
        targets.push_back({std::move(graphic), {}, {}, {}});
    // Without a document, or for any layer but the paper one, the graphics are the only targets.
    CLVDocument *document = layer.layerDocument();
    if (!document || layer.layerName() != QLatin1String(kPaperLayerName))
        return targets;
    targets.push_back(pagesColorTarget(*document));
    for (const bool major : {true, false}) {
        if (documentGridColorTarget(*document, major))
            targets.push_back(gridColorTarget(*document, major));
    }
    return targets;
}

// Writes one set of colours and registers the same call with the two sets swapped. After mapping
// with (new, old), undo runs (old, new), which in turn registers (new, old) for redo. Both sets
// must therefore belong to the same targets.
void mapLayerTargets(CLVDocument *document, const std::vector<LayerColorTarget> &targets,
                     const std::vector<LayerColorDictionaries> &dictionaries,
                     const std::vector<LayerColorDictionaries> &redoDictionaries)
{
    // The shorter length bounds the loop, so a target without a colour list is left as it is.
    const std::size_t count = std::min(targets.size(), dictionaries.size());
    for (std::size_t i = 0; i < count; ++i) {
        const LayerColorTarget &target = targets[i];
        if (target.graphic) {
            // The stored alternative must fit the kind of target: an attribute list for a graphic,
            // an array for the others. A mismatch is skipped rather than converted.
            if (const auto *attributes = std::get_if<CLVGraphic::AttributeList>(&dictionaries[i]))
                target.graphic->mapWithColorDictionaries(*attributes);
        } else if (const auto *stored = std::get_if<PlistArray>(&dictionaries[i])) {
            target.map(*stored);
        }
    }
    // A layer outside a document has had its colours changed by now, but there is no undo manager
    // to record the step.
    if (!document)
        return;
    // The step owns copies of the targets and both colour sets. Its shared pointers keep the
    // graphics alive even if they leave the layer before the undo runs.
    document->undoManager().registerUndo(document, [document, targets, dictionaries, redoDictionaries] {
        mapLayerTargets(document, targets, redoDictionaries, dictionaries);
    });
    // Since undo and redo come through here as well, the menu is refreshed after each of them too.
    if (DocumentControllerHost *controller = document->graphicController())
        controller->refreshViewMenuAction();
}

} // namespace

// Answers the same keys as layerGPropertyForKey, so a property added to one belongs in the other
// as well.
PlistDictionary layerGProperties(const CLVLayer &layer)
{
    PlistDictionary properties;
    const auto put = [&properties](const char *key, const QString &value) {
        properties.insert(QString::fromLatin1(key), PlistValue::string(value));
    };
    put(CLVGraphic::kGPropertyNameKey, layerRecordName(layer));
    put(CLVGraphic::kGPropertyTagKey, layerRecordTag(layer));
    put(CLVGraphic::kGPropertyTypeKey, clvLocalizedString(QStringLiteral("Layer")));
    put(CLVGraphic::kGPropertyPositionKey,
        QStringLiteral("%1: %2").arg(clvLocalizedString(QStringLiteral("Graphics"))).arg(layer.graphics().size()));
    put("GProperty_2", layer.layerStateNameLocalize(true));
    return properties;
}

std::optional<QString> layerGPropertyForKey(const CLVLayer &layer, const QString &key)
{
    if (key == QLatin1String(CLVGraphic::kGPropertyNameKey))
        return layerRecordName(layer);
    if (key == QLatin1String(CLVGraphic::kGPropertyTagKey))
        return layerRecordTag(layer);
    if (key == QLatin1String(CLVGraphic::kGPropertyTypeKey))
        return clvLocalizedString(QStringLiteral("Layer"));
    if (key == QLatin1String(CLVGraphic::kGPropertyPositionKey))
        return QStringLiteral("%1 %2").arg(layer.graphics().size()).arg(clvLocalizedString(QStringLiteral("graphics")));
    if (key == QLatin1String("GProperty_2"))
        return layer.layerStateNameLocalize(true);
    return std::nullopt;
}

// The list is read from its end: with three graphics, index 0 gives element 2 and index 2 gives
// element 0.
std::shared_ptr<CLVGraphic> layerGPropertyChildAtIndex(const CLVLayer &layer, Index index)
{
    // The size is made a signed Index first, so that a negative index is compared as negative.
    const Index count = Index(layer.graphics().size());
    if (index < 0 || index >= count)
        return nullptr;
    return layer.graphics()[std::size_t(count - 1 - index)];
}

bool layerChangeName(CLVLayer &layer, const QString &name)
{
    // Tested before the document's check, so confirming an unchanged name raises no message about
    // it.
    if (name == layer.layerName() || !layer.nameChangeAllowed())
        return false;
    CLVDocument *document = layer.layerDocument();
    if (!document || !document->isAcceptableLayerName(name, true))
        return false;
    // The name is set before the drawer is synchronised, so the drawer finds the new one.
    layer.setLayerName(name);
    if (DocumentControllerHost *controller = document->graphicController())
        controller->syncLayersDrawer();
    return true;
}

void drawLayerGRecordInRect(CLVLayer &layer, const Rect &rect)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context || rect.size.width <= kThumbnailMinimumSide || rect.size.height <= kThumbnailMinimumSide)
        return;
    CLVDocument *document = layer.layerDocument();
    // A layer without a document still gets a background, that of a default page specification.
    const CLVPagesSpec pages = document ? document->pagesSpec() : CLVPagesSpec();
    ContextBackgroundPainter painter(*context);
    pages.drawBackgroundFillInRect(rect, rect, painter);
    const Rect bounds = document ? document->visibleBoundsForGraphics(layer.graphics()) : Rect();
    // No graphics, or no document to measure them: dividing by empty bounds would scale by
    // infinity, so the background is all there is.
    if (!(bounds.size.width > 0 && bounds.size.height > 0))
        return;
    // The smaller ratio fits both sides and keeps the proportions. Bounds of 400 by 100 in a
    // rectangle of 100 by 50 give 0.9 * min(0.25, 0.5) = 0.225, so the drawing measures 90 by
    // 22.5.
    const double scale =
        kThumbnailFill * std::min(rect.size.width / bounds.size.width, rect.size.height / bounds.size.height);
    context->saveGraphicsState();
    // Transforms apply to the drawing in the reverse of the order written: the centre of the
    // bounds moves to the origin, is scaled there, and then moves to the centre of the rectangle.
    // Another order would put the drawing off centre.
    context->translate(rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2);
    context->scale(scale, scale);
    context->translate(-(bounds.origin.x + bounds.size.width / 2), -(bounds.origin.y + bounds.size.height / 2));
    const CLVColorModification *colorModification = layer.layerColorMod().get();
    for (const std::shared_ptr<CLVGraphic> &graphic : layer.graphics())
        graphic->drawWithRect(bounds, colorModification, kThumbnailRenderTarget);
    // Puts back the caller's transform, which the steps above have changed.
    context->restoreGraphicsState();
}

// Both colour sets are read in full before anything is written, so the undo set holds the colours
// from before the mapping for every target.
void mapLayerToColorSpace(CLVLayer &layer, CLVSupportedColorSpace space)
{
    const std::vector<LayerColorTarget> targets = layerColorTargets(layer);
    std::vector<LayerColorDictionaries> mapped;
    std::vector<LayerColorDictionaries> unmapped;
    for (const LayerColorTarget &target : targets) {
        if (target.graphic) {
            unmapped.emplace_back(target.graphic->unmappedColorDictionaries());
            // A graphic that offers no mapping adds an empty list instead of nothing; leaving it
            // out would shift the colours of all later targets by one.
            mapped.emplace_back(
                target.graphic->mappedColorDictionariesWithSupportedColorSpace(space).value_or(CLVGraphic::AttributeList()));
        } else {
            unmapped.emplace_back(target.unmapped());
            mapped.emplace_back(target.mapped(space));
        }
    }
    CLVDocument *document = layer.layerDocument();
    mapLayerTargets(document, targets, mapped, unmapped);
    // The name is given after the step has been registered, so that there is a step for it to
    // describe.
    if (document)
        document->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(kMapLayerColorSpaceActionName)));
}

void cleanSingleElementFreeTransforms(CLVLayer &layer)
{
    // The new list is made only from the first graphic replaced: a layer of a million graphics
    // that holds none pays no second list of them.
    const CLVGraphic::GraphicList &graphics = layer.graphics();
    // Stays empty until a first replacement is found. With A, B, C where B becomes X, nothing is
    // stored for A at first; at B the list is filled with A and then X, and C follows.
    CLVGraphic::GraphicList cleaned;
    bool replaced = false;
    for (std::size_t k = 0; k < graphics.size(); ++k) {
        CLVGraphic::GraphicList replacements;
        graphics[k]->replacementsForSingleElementFreeTransforms(replacements);
        // No replacements means the graphic stays. It is copied only once the new list exists;
        // before that, the copy of the leading part will cover it.
        if (replacements.empty()) {
            if (replaced)
                cleaned.push_back(graphics[k]);
            continue;
        }
        if (!replaced) {
            replaced = true;
            // Room for the old list with one graphic exchanged for its replacements; later
            // replacements may still make it grow.
            cleaned.reserve(graphics.size() + replacements.size() - 1);
            cleaned.assign(graphics.begin(), graphics.begin() + std::ptrdiff_t(k));
        }
        cleaned.insert(cleaned.end(), replacements.begin(), replacements.end());
    }
    // The loop reads the layer's own list by reference, so the layer is given the new list only
    // after the loop has ended.
    if (replaced)
        layer.setLayerGraphics(std::move(cleaned));
}

} // namespace velloran
