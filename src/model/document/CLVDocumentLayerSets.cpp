// Which layers are drawn and selectable in the layer-select mode, and the graphics of a set of
// layers, which the canvas, the palettes, the exporters and the automation interface use
// rather than walk the layers themselves.
#include "model/document/CLVDocument.h"

#include "model/hosts/DocumentGridPair.h"
#include "model/layer/CLVLayer.h"

#include <algorithm>

namespace velloran {

namespace {

// The first load phase in which the visible layers are known.
constexpr int kDocLoadPhaseVisibleLayersKnown = 5;

using LayerSelectModeCode = std::int32_t;

// Whether the mode draws layer i (of the given state) with the active layer at c.
bool layerSelectModeAllows(LayerSelectModeCode mode, LayerState state, Index i, Index c)
{
    // Each two codes that share a result draw the same layers. They part in
    // graphicsForSelectionCheckIncludeGuides, where 4, 5, 7, 9, 11 and 13 reach beyond the active
    // layer while 0, 2, 3, 6, 8, 10 and 12 keep to it, with the guides at most.
    switch (mode) {
    case 0:
    case 1:
        return state == LayerState::Active;
    case 2:
    case 4:
        return state != LayerState::Off;
    case 3:
    case 5:
        return true;
    case 6:
    case 7:
        // Index 0 is the front layer, so a smaller index means above. With c = 2 and five layers,
        // layer 2 passes whatever its state, layers 0 and 1 pass only when On, and 3 and 4 never
        // do.
        return i == c || (i < c && state == LayerState::On);
    case 8:
    case 9:
        return i == c || (i > c && state == LayerState::On);
    case 10:
    case 11:
        // The state plays no part from here on: with c = 2, layers 0 to 2 pass even when Off.
        return i <= c;
    case 12:
    case 13:
        return i >= c;
    default:
        return false;
    }
}

void appendGraphicsOfDocumentLayer(CLVDocument::GraphicList *graphics, const CLVLayer &layer)
{
    graphics->insert(graphics->end(), layer.graphics().begin(), layer.graphics().end());
}

} // namespace

// Hands out a reference to the layer's own list, so a caller that changes the layer while walking
// it needs a copy. The static empty list gives the reference something lasting to bind to when no
// layer is active.
const std::vector<std::shared_ptr<CLVGraphic>> &CLVDocument::graphicsForActiveLayer() const
{
    static const GraphicList kNoGraphics;
    return activeLayer_ ? activeLayer_->graphics() : kNoGraphics;
}

CLVLayer *CLVDocument::guidesLayer() const
{
    // A sole layer never counts as the guides layer, so leaving out the guides cannot empty such a
    // document. The null result matches no layer in the callers' comparisons, which then filter
    // nothing.
    if (layers_.size() < 2)
        return nullptr;
    const auto found = std::find_if(layers_.begin(), layers_.end(),
                                    [](const std::shared_ptr<CLVLayer> &layer) { return layer->isGuidesLayer(); });
    return found == layers_.end() ? nullptr : found->get();
}

// Appends to the list rather than replacing it, in index order, front layer first. Callers that
// collect graphics for painting therefore walk the result backwards. Before the load phase is
// reached the list stays as it was.
void CLVDocument::loadVisibleLayers(std::vector<CLVLayer *> *visible) const
{
    if (!visible || loadPhase_ < kDocLoadPhaseVisibleLayersKnown)
        return;
    // Marks where this call's entries begin, so that the reordering at the end leaves the caller's
    // earlier entries in place.
    const std::size_t first = visible->size();
    const auto mode = LayerSelectModeCode(layerSelect_);
    const bool snappingGuides = gridPair_ && gridPair_->snappingGuidesLayer();
    // A sole layer is drawn whatever the mode and its own state.
    if (layers_.size() == 1) {
        visible->push_back(layers_.front().get());
        return;
    }
    // With snapping guides, mode 1 goes through the loop below instead, because the guides layer
    // has to join the active one.
    if (mode == 1 && !snappingGuides) {
        if (activeLayer_)
            visible->push_back(activeLayer_);
    } else if (mode == 3 || mode == 5) {
        for (const std::shared_ptr<CLVLayer> &layer : layers_)
            visible->push_back(layer.get());
    } else {
        const CLVLayer *guides = snappingGuides ? guidesLayer() : nullptr;
        // Only modes from 6 up compare positions, so the others get by with 0. Without an active
        // layer those modes count from the front layer.
        const Index c = mode >= 6 && activeLayer_ ? indexOfLayer(activeLayer_) : 0;
        for (Index i = 0; i < Index(layers_.size()); ++i) {
            CLVLayer *layer = layers_[std::size_t(i)].get();
            if (layer == guides || layerSelectModeAllows(mode, layer->layerState(), i, c))
                visible->push_back(layer);
        }
    }
    if (!layerShowActiveAbove_)
        return;
    // Brings the active layer to the front and keeps the order of the rest: 0, 1, 2, 3 with layer
    // 2 active becomes 2, 0, 1, 3. An active layer that the mode left out is not added.
    const auto active = std::find(visible->begin() + std::ptrdiff_t(first), visible->end(), activeLayer_);
    if (active != visible->end())
        std::rotate(visible->begin() + std::ptrdiff_t(first), active, active + 1);
}

bool CLVDocument::selectableLayer(const CLVLayer *layer) const
{
    if (!layer)
        return false;
    // The active layer is selectable in every mode, so the comparisons below only decide about the
    // others and can be strict.
    if (layer == activeLayer_)
        return true;
    const Index i = indexOfLayer(layer);
    // A layer from outside this document must stop here, or SelectAll would accept it.
    if (i == kNotFound)
        return false;
    const Index c = activeLayer_ ? indexOfLayer(activeLayer_) : 0;
    const bool on = layer->layerState() == LayerState::On;
    switch (layerSelect_) {
    case LayerSelectMode::SelectOthers:
        return on;
    case LayerSelectMode::SelectAll:
        return true;
    case LayerSelectMode::SelectAbove:
        return on && i < c;
    case LayerSelectMode::SelectBelow:
        return on && i > c;
    case LayerSelectMode::SelectAllAbove:
        return i < c;
    case LayerSelectMode::SelectAllBelow:
        return i > c;
    default:
        return false;
    }
}

namespace {

// The graphics of the layers that take, bottom layer first.
template <class Take>
CLVDocument::GraphicList graphicsOfLayersBottomFirst(const CLVDocument::LayerList &layers, Take take)
{
    // Walking the indexes backwards yields painting order: graphics later in the list lie in
    // front, both between layers and within one.
    CLVDocument::GraphicList graphics;
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        if (take(**layer))
            appendGraphicsOfDocumentLayer(&graphics, **layer);
    }
    return graphics;
}

} // namespace

// The guides layer joins these when asked or (but for the Off layers) when it is active.
CLVDocument::GraphicList CLVDocument::graphicsForOnLayersIncludeGuides(bool includeGuides) const
{
    const CLVLayer *guides = guidesLayer();
    return graphicsOfLayersBottomFirst(layers_, [&](const CLVLayer &layer) {
        return layer.layerState() != LayerState::Off && (&layer != guides || includeGuides || &layer == activeLayer_);
    });
}

// Complements graphicsForOnLayersIncludeGuides: when both are asked for the guides, every layer
// lands in exactly one of the two lists.
CLVDocument::GraphicList CLVDocument::graphicsForOffLayersIncludeGuides(bool includeGuides) const
{
    const CLVLayer *guides = guidesLayer();
    return graphicsOfLayersBottomFirst(layers_, [&](const CLVLayer &layer) {
        return layer.layerState() == LayerState::Off && (&layer != guides || includeGuides);
    });
}

CLVDocument::GraphicList CLVDocument::graphicsForAllLayersIncludeGuides(bool includeGuides) const
{
    const CLVLayer *guides = guidesLayer();
    return graphicsOfLayersBottomFirst(layers_, [&](const CLVLayer &layer) {
        return &layer != guides || includeGuides || &layer == activeLayer_;
    });
}

CLVDocument::GraphicList CLVDocument::graphicsForAllInstanciatedLayersIncludeGuides(bool includeGuides) const
{
    return graphicsForAllLayersIncludeGuides(includeGuides);
}

// A lock keeps a layer out unless it is the active one. The layer state is not looked at, so Off
// layers contribute too.
CLVDocument::GraphicList CLVDocument::graphicsForAllInstanciatedUnlockedLayersIncludeGuides(bool includeGuides) const
{
    const CLVLayer *guides = guidesLayer();
    return graphicsOfLayersBottomFirst(layers_, [&](const CLVLayer &layer) {
        const bool active = &layer == activeLayer_;
        return (&layer != guides || includeGuides || active) && (!layer.layerLock() || active);
    });
}

// An active guides layer is left out here unless asked for, unlike in
// graphicsForOnLayersIncludeGuides. When the active layer is shown above the others, its graphics
// come last and so in front.
CLVDocument::GraphicList CLVDocument::graphicsForVisibleLayersIncludeGuides(bool includeGuides) const
{
    std::vector<CLVLayer *> visible;
    loadVisibleLayers(&visible);
    const CLVLayer *guides = guidesLayer();
    GraphicList graphics;
    for (auto layer = visible.rbegin(); layer != visible.rend(); ++layer) {
        if (*layer != guides || includeGuides)
            appendGraphicsOfDocumentLayer(&graphics, **layer);
    }
    return graphics;
}

CLVDocument::GraphicList CLVDocument::graphicsForVisibleLayersRespectingHideDimensions() const
{
    std::vector<CLVLayer *> visible;
    loadVisibleLayers(&visible);
    const CLVLayer *guides = guidesLayer();
    GraphicList graphics;
    for (auto layer = visible.rbegin(); layer != visible.rend(); ++layer) {
        if (*layer == guides)
            continue;
        // Held in a local so that both iterators below come from the same list.
        const GraphicList shown = (*layer)->layerGraphicsRespectingHideDimensions();
        graphics.insert(graphics.end(), shown.begin(), shown.end());
    }
    return graphics;
}

namespace {

// Walks from the active layer away from it (towards higher indexes when downward, else towards
// lower ones), taking the active layer and every further layer that is On or, with anyState,
// every further layer.
CLVDocument::GraphicList graphicsFromActiveLayerOutward(const CLVDocument::LayerList &layers,
                                                        const CLVLayer *active, const CLVLayer *guides,
                                                        bool includeGuides, bool downward, bool anyState)
{
    // Layers follow in walking order. With five layers and layer 2 active, downward gives 2, 3, 4
    // and upward gives 2, 1, 0, so the downward list runs from the front layer to the back,
    // opposite to graphicsOfLayersBottomFirst.
    CLVDocument::GraphicList graphics;
    const auto found = std::find_if(layers.begin(), layers.end(),
                                    [active](const std::shared_ptr<CLVLayer> &layer) { return layer.get() == active; });
    if (found == layers.end())
        return graphics;
    // The index stays signed, since the upward walk ends by stepping to -1.
    const auto activeIndex = found - layers.begin();
    const auto step = downward ? 1 : -1;
    for (auto i = activeIndex; i >= 0 && i < std::ptrdiff_t(layers.size()); i += step) {
        const CLVLayer &layer = *layers[std::size_t(i)];
        // Skips the guides layer even when the walk starts on it, and still goes on to the layers
        // beyond.
        if (&layer == guides && !includeGuides)
            continue;
        if (i == activeIndex || anyState || layer.layerState() == LayerState::On)
            appendGraphicsOfDocumentLayer(&graphics, layer);
    }
    return graphics;
}

} // namespace

CLVDocument::GraphicList CLVDocument::graphicsForBelowLayersIncludeGuides(bool includeGuides) const
{
    // The last two arguments are the direction and whether the state is ignored; the three methods
    // below differ only in these.
    return graphicsFromActiveLayerOutward(layers_, activeLayer_, guidesLayer(), includeGuides, true, false);
}

CLVDocument::GraphicList CLVDocument::graphicsForAboveLayersIncludeGuides(bool includeGuides) const
{
    return graphicsFromActiveLayerOutward(layers_, activeLayer_, guidesLayer(), includeGuides, false, false);
}

CLVDocument::GraphicList CLVDocument::graphicsForAllBelowLayersIncludeGuides(bool includeGuides) const
{
    return graphicsFromActiveLayerOutward(layers_, activeLayer_, guidesLayer(), includeGuides, true, true);
}

CLVDocument::GraphicList CLVDocument::graphicsForAllAboveLayersIncludeGuides(bool includeGuides) const
{
    return graphicsFromActiveLayerOutward(layers_, activeLayer_, guidesLayer(), includeGuides, false, true);
}

// Collects what the mode draws from the back layer up to the given one: with five layers and the
// given one at 2, it tries 4, 3, 2. The guides get no special treatment, and showing the active
// layer above the others does not change the order.
CLVDocument::GraphicList CLVDocument::graphicsForLayersIncludingAndBelowLayer(const CLVLayer *layer) const
{
    const auto mode = LayerSelectModeCode(layerSelect_);
    // Here the given layer is not consulted at all; the answer is the active layer's graphics.
    if (mode == 1 || layers_.size() == 1)
        return graphicsForActiveLayer();
    const Index stop = indexOfLayer(layer);
    if (stop == kNotFound)
        return {};
    const Index c = activeLayer_ ? indexOfLayer(activeLayer_) : 0;
    GraphicList graphics;
    for (Index i = Index(layers_.size()) - 1; i >= stop; --i) {
        const CLVLayer &candidate = *layers_[std::size_t(i)];
        if (layerSelectModeAllows(mode, candidate.layerState(), i, c))
            appendGraphicsOfDocumentLayer(&graphics, candidate);
    }
    return graphics;
}

CLVDocument::GraphicList CLVDocument::graphicsForSelectionCheckIncludeGuides(bool includeGuides) const
{
    // The wider modes pass on to the methods above, so the order of the result and the handling of
    // an active guides layer are theirs.
    switch (LayerSelectModeCode(layerSelect_)) {
    case 1:
        return graphicsForActiveLayer();
    case 4:
        return graphicsForOnLayersIncludeGuides(includeGuides);
    case 5:
        return graphicsForAllLayersIncludeGuides(includeGuides);
    case 7:
        return graphicsForAboveLayersIncludeGuides(includeGuides);
    case 9:
        return graphicsForBelowLayersIncludeGuides(includeGuides);
    case 11:
        return graphicsForAllAboveLayersIncludeGuides(includeGuides);
    case 13:
        return graphicsForAllBelowLayersIncludeGuides(includeGuides);
    case 0:
    case 2:
    case 3:
    case 6:
    case 8:
    case 10:
    case 12: {
        // A copy, because the guides may be appended and the layer's own list must not grow.
        GraphicList graphics = graphicsForActiveLayer();
        const CLVLayer *guides = guidesLayer();
        // The guides join only while they snap, and not when they are the active layer, whose
        // graphics would then be listed twice.
        if (includeGuides && guides && guides != activeLayer_ && gridPair_ && gridPair_->snappingGuidesLayer())
            appendGraphicsOfDocumentLayer(&graphics, *guides);
        return graphics;
    }
    default:
        return {};
    }
}

} // namespace velloran
