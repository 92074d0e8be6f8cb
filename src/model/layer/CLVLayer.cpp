/*
 * Keeps a layer's list of graphics and the back references in those graphics in step while
 * graphics are inserted, removed, replaced, reordered or loaded. The full insertions place a
 * contained text area first, set document and layer, then renumber, match a travelling scale and
 * tell the inspector; the prepared forms do less and leave the document alone. A change to the
 * list is reported through noteDrawingChanged and makes the cached element count stale, so a new
 * mutator has to do both. Stored indexes matter because removal and text area placement look a
 * graphic up by them, and renumberGraphicsFrom restores them after a shift.
 */
#include "model/layer/CLVLayer.h"
#include "model/graphic/DrawingGeneration.h"

#include "foundation/CLVError.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicInspectorHost.h"

#include <algorithm>
#include <utility>

namespace velloran {

namespace {

// Insertions take any index: one past the end, kNotFound or a negative index (which the
// platform's unsigned indexes made huge) appends.
Index clampedInsertionIndex(Index index, std::size_t count)
{
    // With three graphics, index 3 stays 3, while 4 and -1 both become 3.
    return index < 0 || index > Index(count) ? Index(count) : index;
}

} // namespace

CLVLayer::CLVLayer()
    : layerColorMod_(makeLayerColorMod())
{
}

CLVLayer::~CLVLayer()
{
    // An index of this layer's graphics must not outlive them.
    noteDrawingChanged();
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics_) {
        // A graphic that has since been given to another layer keeps that layer's references; only
        // those still pointing here are cleared.
        if (graphic->graphicLayer() == this) {
            graphic->setGraphicDocument(nullptr);
            graphic->setGraphicLayerIndex(kNotFound);
        }
    }
}

void CLVLayer::setLayerDocument(CLVDocument *document)
{
    document_ = document;
    // setGraphicDocument with none clears the layer too; the graphics stay in this layer.
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics_) {
        graphic->setGraphicDocument(document);
        graphic->setGraphicLayer(this);
    }
}

double CLVLayer::xNativePositionFromXScreenPosition(double x) const
{
    // With the origin at 100, a screen x of 130 gives 30 when the axis runs to the right and -30
    // when it is reversed.
    const double fromOrigin = x - scale_.origin().x;
    return scale_.plusToRight() ? fromOrigin : -fromOrigin;
}

double CLVLayer::yNativePositionFromYScreenPosition(double y) const
{
    const double fromOrigin = y - scale_.origin().y;
    return scale_.plusDown() ? fromOrigin : -fromOrigin;
}

double CLVLayer::docLengthFromNativeLength(double length) const
{
    return scale_.scaleLengthFromNativeLength(length);
}

void CLVLayer::insertGraphic(std::shared_ptr<CLVGraphic> graphic, Index index)
{
    if (!graphic)
        return;
    index = clampedInsertionIndex(index, graphics_.size());
    // The text area goes in first, at the index the graphic is about to take; inserting the
    // graphic there then pushes it up to index + 1. The call may lower the index, so the index
    // must not be used before it. The test against the graphic itself keeps one that answers
    // itself from being listed twice.
    if (const std::shared_ptr<CLVGraphic> textArea = graphic->textContained(); textArea && textArea != graphic)
        insertContainedTextArea(*textArea, &index);
    graphic->setGraphicDocument(document_);
    graphic->setGraphicLayer(this);
    // The pointer is moved into the list on the next line, so later steps use this reference,
    // which stays valid while the list holds the graphic.
    CLVGraphic &inserted = *graphic;
    graphics_.insert(graphics_.begin() + index, std::move(graphic));
    noteDrawingChanged();
    // Starting at the graphic's own index also numbers the text area above it, which
    // insertContainedTextArea leaves unnumbered.
    renumberGraphicsFrom(index);
    markGraphicsChanged();
    if (inserted.travelingScaleDictionary())
        matchScaleGraphic(inserted);
    invalidateInspectorRecord();
}

std::shared_ptr<CLVGraphic> CLVLayer::insertGraphicAllowSwap(std::shared_ptr<CLVGraphic> graphic, Index index)
{
    if (!graphic)
        return nullptr;
    index = clampedInsertionIndex(index, graphics_.size());
    if (const std::shared_ptr<CLVGraphic> textArea = graphic->textContained(); textArea && textArea != graphic)
        insertContainedTextArea(*textArea, &index);
    graphic->setGraphicDocument(document_);
    graphic->setGraphicLayer(this);
    // The pointer is copied here, not moved, because the swap below and the return value still
    // need it.
    graphics_.insert(graphics_.begin() + index, graphic);
    noteDrawingChanged();
    renumberGraphicsFrom(index);
    markGraphicsChanged();
    // The pointer is replaced by the one that ends up in the layer, so callers must go on with the
    // returned graphic and not the one they passed.
    if (graphic->travelingScaleDictionary())
        graphic = matchScaleGraphicAllowSwap(std::move(graphic));
    invalidateInspectorRecord();
    return graphic;
}

void CLVLayer::addGraphic(std::shared_ptr<CLVGraphic> graphic)
{
    insertGraphic(std::move(graphic), Index(graphics_.size()));
}

void CLVLayer::preparedInsertGraphic(std::shared_ptr<CLVGraphic> graphic, Index index)
{
    if (!graphic)
        return;
    // Neither the document nor a contained text area is handled here; a caller that needs them set
    // or placed does so itself.
    index = clampedInsertionIndex(index, graphics_.size());
    graphic->setGraphicLayer(this);
    CLVGraphic &inserted = *graphic;
    graphics_.insert(graphics_.begin() + index, std::move(graphic));
    noteDrawingChanged();
    markGraphicsChanged();
    if (inserted.travelingScaleDictionary())
        matchScaleGraphic(inserted);
    renumberGraphicsFrom(index);
}

void CLVLayer::preparedInsertGraphics(const GraphicList &graphics, Index index)
{
    if (graphics.empty())
        return;
    // An index past the end appends the set last first, as inserting its graphics one at a
    // time at the clamped index always has.
    const bool pastTheEnd = index < 0 || index > Index(graphics_.size());
    // The past-the-end test has to come before this clamp, which hides the difference. With two
    // graphics x and y, inserting A and B at 5 gives x, y, B, A, while inserting them at 2,
    // exactly the end, gives x, y, A, B.
    index = clampedInsertionIndex(index, graphics_.size());
    if (pastTheEnd)
        graphics_.insert(graphics_.end(), graphics.rbegin(), graphics.rend());
    else
        graphics_.insert(graphics_.begin() + index, graphics.begin(), graphics.end());
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
        graphic->setGraphicLayer(this);
    noteDrawingChanged();
    markGraphicsChanged();
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (graphic->travelingScaleDictionary())
            matchScaleGraphic(*graphic);
    }
    renumberGraphicsFrom(index);
}

// The text area of a graphic sits directly above it. A text area still placed somewhere (in
// this layer or another) is taken out first, so that no graphic is ever listed twice.
void CLVLayer::insertContainedTextArea(CLVGraphic &textArea, Index *index)
{
    // The removal below drops the list's reference, so this one keeps the text area alive until it
    // is inserted again.
    std::shared_ptr<CLVGraphic> held = textArea.shared_from_this();
    if (CLVLayer *owner = textArea.graphicLayer()) {
        const Index at = textArea.graphicLayerIndex();
        // The stored index may be out of date, so the slot is checked to hold this very text area
        // before anything is removed from it.
        const bool listed = at >= 0 && at < Index(owner->graphics_.size()) && owner->graphics_[std::size_t(at)] == held;
        if (listed) {
            owner->preparedRemoveGraphicAtIndex(at);
            // Taking a text area out from below the insertion point shifts that point down by one.
            // For T, X, Y and index 2, removing T leaves X, Y and the index becomes 1, still just
            // before Y. The caller's index is changed too, so the graphic lands at the same place.
            if (owner == this && at < *index)
                --*index;
        }
    }
    held->setGraphicDocument(document_);
    held->setGraphicLayer(this);
    graphics_.insert(graphics_.begin() + *index, std::move(held));
    noteDrawingChanged();
}

std::shared_ptr<CLVGraphic> CLVLayer::preparedRemoveGraphicAtIndex(Index index)
{
    if (index < 0 || index >= Index(graphics_.size()))
        return nullptr;
    // Moving the pointer out leaves an empty slot, which the erase closes at once. The document
    // reference is left set; removeGraphicAtIndex is the one that clears it.
    std::shared_ptr<CLVGraphic> graphic = std::move(graphics_[std::size_t(index)]);
    graphics_.erase(graphics_.begin() + index);
    noteDrawingChanged();
    graphic->setGraphicLayer(nullptr);
    graphic->setGraphicLayerIndex(kNotFound);
    renumberGraphicsFrom(index);
    markGraphicsChanged();
    return graphic;
}

std::shared_ptr<CLVGraphic> CLVLayer::removeGraphicAtIndex(Index index)
{
    if (index < 0 || index >= Index(graphics_.size()))
        return nullptr;
    const std::shared_ptr<CLVGraphic> textArea = graphics_[std::size_t(index)]->textContained();
    // This has to be settled before the first removal, which renumbers the list. A text area that
    // lies anywhere but directly above stays in the layer.
    const bool textAreaAbove = textArea && textArea->graphicLayer() == this && textArea->graphicLayerIndex() == index + 1
                               && index + 1 < Index(graphics_.size()) && graphics_[std::size_t(index + 1)] == textArea;
    std::shared_ptr<CLVGraphic> graphic = preparedRemoveGraphicAtIndex(index);
    graphic->setGraphicDocument(nullptr);
    if (textAreaAbove) {
        // The same index is right for the second removal: with the graphic at 3 and its text area
        // at 4, removing the graphic moves the text area down to 3.
        preparedRemoveGraphicAtIndex(index);
        textArea->setGraphicDocument(nullptr);
    }
    return graphic;
}

std::shared_ptr<CLVGraphic> CLVLayer::replaceGraphicAtIndex(Index index, std::shared_ptr<CLVGraphic> graphic)
{
    if (!graphic || index < 0 || index >= Index(graphics_.size()))
        return nullptr;
    CLVGraphic &placed = *graphic;
    // The list keeps its length, so no other index changes and no renumbering is needed.
    std::shared_ptr<CLVGraphic> replaced = std::exchange(graphics_[std::size_t(index)], std::move(graphic));
    // The old graphic is cleared before the new one is set up, so that replacing a graphic by
    // itself still ends with its references in place.
    replaced->setGraphicLayer(nullptr);
    replaced->setGraphicLayerIndex(kNotFound);
    replaced->setGraphicDocument(nullptr);
    placed.setGraphicDocument(document_);
    placed.setGraphicLayer(this);
    placed.setGraphicLayerIndex(index);
    noteDrawingChanged();
    markGraphicsChanged();
    if (placed.travelingScaleDictionary())
        matchScaleGraphic(placed);
    invalidateInspectorRecord();
    return replaced;
}

void CLVLayer::removeGraphic(const CLVGraphic &graphic)
{
    const Index index = graphic.graphicLayerIndex();
    // The index is only trusted for a graphic that this layer really lists there.
    if (graphic.graphicLayer() != this || index < 0 || index >= Index(graphics_.size())
        || graphics_[std::size_t(index)].get() != &graphic)
        return;
    // The returned pointer is dropped, so a graphic held nowhere else is destroyed here and the
    // caller's reference must not be used afterwards.
    removeGraphicAtIndex(index);
}

void CLVLayer::removeAllGraphics()
{
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics_) {
        graphic->setGraphicLayerIndex(kNotFound);
        graphic->setGraphicDocument(nullptr);
    }
    graphics_.clear();
    noteDrawingChanged();
    markGraphicsChanged();
}

std::vector<CLVLayer::PlacedGraphic> CLVLayer::removeGraphicsAtPositions(const std::vector<Index> &positions)
{
    std::vector<PlacedGraphic> removed;
    if (positions.empty())
        return removed;
    removed.reserve(positions.size());
    GraphicList kept;
    // The smaller of the two sizes is subtracted because the sizes are unsigned and more positions
    // than graphics would wrap around.
    kept.reserve(graphics_.size() - std::min(graphics_.size(), positions.size()));
    auto next = positions.begin();
    for (std::size_t i = 0; i < graphics_.size(); ++i) {
        // One cursor walks the positions alongside the list: A, B, C, D with positions 1 and 3
        // gives B and D removed, A and C kept. The cursor advances only on a match, so the
        // positions must ascend without repeats; with 1, 1, 4 it would stop at the second 1 and
        // leave the graphic at 4 in the list.
        if (next != positions.end() && *next == Index(i)) {
            ++next;
            std::shared_ptr<CLVGraphic> graphic = std::move(graphics_[i]);
            graphic->setGraphicLayer(nullptr);
            graphic->setGraphicLayerIndex(kNotFound);
            graphic->setGraphicDocument(nullptr);
            removed.emplace_back(Index(i), std::move(graphic));
        } else {
            kept.push_back(std::move(graphics_[i]));
        }
    }
    graphics_ = std::move(kept);
    noteDrawingChanged();
    renumberGraphicsFrom(0);
    markGraphicsChanged();
    return removed;
}

void CLVLayer::restoreGraphicsAtPositions(const std::vector<PlacedGraphic> &placed)
{
    if (placed.empty())
        return;
    GraphicList merged;
    merged.reserve(graphics_.size() + placed.size());
    auto next = placed.begin();
    std::size_t kept = 0;
    // Positions count in the finished list, so they are compared with the merged size so far.
    // Restoring B at 1 and D at 3 into A, C takes A, then B at size 1, then C, then D at size 3.
    while (next != placed.end() || kept < graphics_.size()) {
        // A position past the end of what is there lands at the end, as an insertion's would.
        if (next != placed.end() && (Index(merged.size()) >= next->first || kept == graphics_.size())) {
            // An entry without a graphic is passed over and takes up no place in the merged list.
            if (next->second) {
                next->second->setGraphicDocument(document_);
                next->second->setGraphicLayer(this);
                merged.push_back(next->second);
            }
            ++next;
        } else {
            merged.push_back(std::move(graphics_[kept++]));
        }
    }
    graphics_ = std::move(merged);
    noteDrawingChanged();
    renumberGraphicsFrom(0);
    markGraphicsChanged();
    // Scale matching waits until the merged list is in place and numbered, since the old list was
    // emptied by moves during the merge.
    for (const PlacedGraphic &entry : placed) {
        if (entry.second && entry.second->travelingScaleDictionary())
            matchScaleGraphic(*entry.second);
    }
    invalidateInspectorRecord();
}

void CLVLayer::reorderGraphics(GraphicList order)
{
    // Documents are not set again, which relies on the new order holding the graphics that were
    // already here.
    graphics_ = std::move(order);
    noteDrawingChanged();
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics_)
        graphic->setGraphicLayer(this);
    renumberGraphicsFrom(0);
    markGraphicsChanged();
    invalidateInspectorRecord();
}

void CLVLayer::setLayerGraphics(GraphicList graphics)
{
    // Until the indexes are renumbered, removeGraphic ignores a graphic whose stored index does
    // not match its slot.
    graphics_ = std::move(graphics);
    noteDrawingChanged();
    markGraphicsChanged();
}

void CLVLayer::invalidateInspectorRecord()
{
    if (GraphicInspectorHost *inspector = visibleGraphicInspector(document_))
        inspector->invalidateGRecWithDocument(document_, this, static_cast<CLVGraphic *>(nullptr), QString(), true);
}

bool CLVLayer::loadLayerGraphicsFromDictionaries(const PlistArray &dictionaries, CLVArchiveStore *archiveStore,
                                                 const CLVDrawingVersion *drawingVersion, CLVError *error,
                                                 DrawingReadBudget *budget)
{
    if (!drawingVersion)
        drawingVersion = documentDrawingVersion(document_);
    graphics_.reserve(graphics_.size() + std::size_t(dictionaries.count()));
    markGraphicsChanged();
    buildingGraphics_ = true;
    // The guard's destructor lowers the flag however the function is left, including the early
    // return on a read error.
    const struct BuildingEnd {
        bool &flag;
        ~BuildingEnd() { flag = false; }
    } buildingEnd{buildingGraphics_};
    for (const PlistValue &dictionary : dictionaries) {
        CLVError readError;
        std::shared_ptr<CLVGraphic> graphic =
            CLVGraphic::graphicWithPropertyListRepresentation(dictionary, archiveStore, drawingVersion, &readError, budget);
        // Graphics appended before the error stay in the layer.
        if (!readError.isNull())
            return setFirstError(error, readError);
        if (!graphic || !graphic->verifyGraphic())
            continue;
        graphic->setGraphicDocument(document_);
        graphic->setGraphicLayer(this);
        // The index comes from the list's size, not the dictionary's position, because rejected
        // graphics leave no gap: if the second of three is skipped in an empty layer, the others
        // get 0 and 1.
        graphic->setGraphicLayerIndex(Index(graphics_.size()));
        CLVGraphic &loaded = *graphic;
        graphics_.push_back(std::move(graphic));
        noteDrawingChanged();
        if (loaded.travelingScaleDictionary())
            matchScaleGraphic(loaded);
    }
    return true;
}

void CLVLayer::limitsMax(Point *max, Point *min)
{
    // An empty layer leaves both points untouched, so the caller supplies their starting values.
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics_)
        graphic->limitsMax(max, min);
}

void CLVLayer::buildDisplayGraphicsCount()
{
    // Dropping the valid flag first forces a recount even when the list itself has not changed.
    displayGraphicsCountValid_ = false;
    (void)displayGraphicsCount();
}

Index CLVLayer::displayGraphicsCount() const
{
    // The first call after a change writes the cached fields although the method is const. The sum
    // can differ from the list's length, since each graphic reports its own count.
    if (!displayGraphicsCountValid_) {
        Index count = 0;
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics_)
            count += graphic->graphicCount();
        displayGraphicsCount_ = count;
        displayGraphicsCountValid_ = true;
    }
    return displayGraphicsCount_;
}

void CLVLayer::renumberGraphicsFrom(Index index)
{
    // An index equal to the size does nothing, as after removing the last graphic. The index must
    // not be negative, because the unsigned conversion would make it huge and skip the loop.
    for (auto i = std::size_t(index); i < graphics_.size(); ++i)
        graphics_[i]->setGraphicLayerIndex(Index(i));
}

// The conversion to the base class needs the full class definition, so code that has only a
// forward declaration of the layer can call this instead. A null layer gives a null context.
GraphicLayerContext *layerContextOf(CLVLayer *layer)
{
    return layer;
}

const GraphicLayerContext *layerContextOf(const CLVLayer *layer)
{
    return layer;
}

} // namespace velloran
