/*
 * Sets up and takes down a drawing, decides which of its layers are shown, and keeps graphic tags
 * unique. The constructor leaves one active layer ready for use, and the destructor undoes the
 * links in a fixed order, because loads, undo records and layers all refer back to the document.
 * Tag assignment runs from createTagForGraphic through setTagStringForGraphic to isUniqueTag,
 * which consults a per-document tag index before it walks the layers. The free functions at the
 * end convert a document to the narrower interfaces it implements.
 */
#include "model/document/CLVDocument.h"
#include "model/document/CLVPanelStates.h"
#include "model/document/CLVTablet.h"

#include "model/grids/CLVGridPair.h"

#include "model/hosts/DocumentServices.h"
#include "model/properties/CLVDisplayDetails.h"

#include "model/document/DocumentLoadPhases.h"
#include "model/hosts/DocumentTagIndex.h"
#include "model/graphic/GraphicTag.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/layer/CLVLayer.h"
#include "model/properties/CLVNumerate.h"
#include "model/properties/CLVProperties.h"
#include "model/properties/CLVTimeFormat.h"

#include <algorithm>
#include <functional>

namespace velloran {

namespace {

// Drawing a clashing tag again is all but certain to succeed at once (2^32 tags); the cap only
// guarantees an end.
constexpr int kMaxTagDraws = 1000;

} // namespace

CLVDocument::CLVDocument() : CLVDocument(DocumentServices::none()) {}

// Keeps only the address of the services, so they must outlive the document. gridPair_ is
// initialised from ownGridPair_, which therefore has to stay declared before it in the class.
CLVDocument::CLVDocument(const DocumentServices &services)
    : services_(&services),
      // New print settings start from the user's default, asking the program's printers.
      printInfo_(services.printers),
      ownGridPair_(std::make_unique<CLVGridPair>(nullptr)),
      gridPair_(ownGridPair_.get())
{
    ownGridPair_->setGraphicDocument(this);
    // A new drawing's tablet copies the shared default; it is written into the drawing once it
    // was read from it or replaced.
    tablet_ = std::make_unique<CLVTablet>();
    // A new drawing is one loaded "Paper" layer, active.
    std::shared_ptr<CLVLayer> paper = CLVLayer::paperLayer();
    paper->setLayerLoaded(true);
    paper->setLayerDocument(this);
    paper->setLayerState(LayerState::Active);
    // The raw pointer is taken before the move below, after which paper is empty. layers_ is what
    // keeps the active layer alive.
    activeLayer_ = paper.get();
    layers_.push_back(std::move(paper));

    undoManager_.setPositionObserver([this] { postEditedChange(); });

    createTimeStamp_ = QDateTime::currentDateTime();
    changeTimeStamp_ = createTimeStamp_;
    // The accessors for properties, numbering and time format dereference their pointers without a
    // check, so these defaults must be in place before the constructor ends.
    takeApplicationSettingsDefaults();
    // Without an application the five settings keep their member initialisers, all 0.
    if (const DocumentApplicationHost *application = services_->application) {
        groupEdit_ = application->groupEdit();
        detailsDrawerEdgePreference_ = application->gDetailsDrawerEdgePreference();
        layersDrawerEdgePreference_ = application->layersDrawerEdgePreference();
        pinGridRefPosition_ = application->pinGridRefPosition();
        cursorMode_ = application->cursorMode();
    }
}

CLVDocument::~CLVDocument()
{
    // A load still running is stopped and waited for first: its operations and timers refer to
    // this document, which must stay whole until they are gone.
    if (loadState_) {
        setLoadControl(nullptr);
        loadState_.reset();
    }
    // Undo records may hold graphics of this document; they go first, while it is whole. Nobody
    // hears of a document going away as unchanged.
    undoManager_.setPositionObserver(nullptr);
    undoManager_.removeAllActions();
    for (const std::shared_ptr<CLVLayer> &layer : layers_) {
        // Layers are shared and may outlive the document. One that already refers to another
        // document keeps that reference.
        if (layer->layerDocument() == this)
            layer->setLayerDocument(nullptr);
    }
    // The tag index is not a member, so it has to be dropped explicitly.
    forgetDocumentTagIndex(*this);
}

void CLVDocument::setCLVPrintInfo(const CLVPrintInfo &printInfo)
{
    printInfo_ = printInfo;
    // The assignment above also brings in the printers of the settings passed in, so the
    // document's own are put back after it, not before.
    printInfo_.setPrinters(services_->printers);
}

void CLVDocument::setGraphicController(DocumentControllerHost *controller)
{
    // Stored before the loop, since graphicController() must already answer the new controller
    // while the layers pass it on.
    controller_ = controller;
    // Each graphic takes the new controller and view (none without one); layers stay.
    for (const std::shared_ptr<CLVLayer> &layer : layers_)
        layer->setLayerDocument(this);
}

// Compares by identity, not by name; null or a layer of another document gives kNotFound.
Index CLVDocument::indexOfLayer(const CLVLayer *layer) const
{
    const auto found = std::find_if(layers_.begin(), layers_.end(), [layer](const auto &l) { return l.get() == layer; });
    return found == layers_.end() ? kNotFound : Index(found - layers_.begin());
}

// Index 0 is the top, so "above" means a smaller index than the active layer's. With the active
// layer at 2 and layers 0 and 4 On, ShowAbove shows 0 and ShowBelow shows 4, while ShowAllBelow
// shows 3 as well, even when it is Off. The active layer is visible in every mode.
bool CLVDocument::visibleLayer(const CLVLayer *layer) const
{
    if (!layer)
        return false;
    if (layer == activeLayer_)
        return true;
    const Index i = indexOfLayer(layer);
    // Without an active layer the top layer is the reference: nothing lies above it, and every
    // other layer lies below.
    const Index c = activeLayer_ ? indexOfLayer(activeLayer_) : 0;
    if (i == kNotFound)
        return false;
    const bool on = layer->layerState() == LayerState::On;
    switch (layerSelect_) {
    case LayerSelectMode::ShowOthers:
    case LayerSelectMode::SelectOthers:
        return on;
    case LayerSelectMode::ShowAll:
    case LayerSelectMode::SelectAll:
        return true;
    case LayerSelectMode::ShowAbove:
    case LayerSelectMode::SelectAbove:
        return on && i < c;
    case LayerSelectMode::ShowBelow:
    case LayerSelectMode::SelectBelow:
        return on && i > c;
    case LayerSelectMode::ShowAllAbove:
    case LayerSelectMode::SelectAllAbove:
        return i < c;
    case LayerSelectMode::ShowAllBelow:
    case LayerSelectMode::SelectAllBelow:
        return i > c;
    // Modes not listed, ActiveOnly among them, show no layer but the active one, which was
    // answered earlier.
    default:
        return false;
    }
}

// Stricter than visibleLayer: an Off layer fails here even under ShowAll. Before phase 7 even the
// active layer fails, and so it does in a new document, whose phase is 0.
bool CLVDocument::visibleLoadedLayer(const CLVLayer *layer) const
{
    if (loadPhase_ < kDocLoadPhaseVisibleLayersIn || !layer)
        return false;
    if (layer == activeLayer_)
        return true;
    if (layer->layerState() != LayerState::On)
        return false;
    return visibleLayer(layer);
}

// A graphic with a tag text keeps its number and text as candidates; only an empty text draws a
// new pair. Either way setTagStringForGraphic still checks for clashes.
void CLVDocument::createTagForGraphic(CLVGraphic &graphic)
{
    std::uint32_t tag = graphic.graphicTag();
    QString tagString = graphic.graphicTagString();
    if (tagString.isEmpty())
        tagString = buildGraphicTagStringSettingTag(services_->tags, &tag);
    setTagStringForGraphic(graphic, tag, tagString);
    countGraphicCreated();
}

void CLVDocument::setTagStringForGraphic(CLVGraphic &graphic, std::uint32_t tag, const QString &tagString)
{
    QString text = tagString;
    // Each clash redraws number and text together, so the two keep matching. The graphic itself is
    // skipped, so a tag it already holds does not clash with itself.
    for (int draw = 0; draw < kMaxTagDraws && !isUniqueTag(tag, &graphic); ++draw)
        text = buildGraphicTagStringSettingTag(services_->tags, &tag);
    graphic.setGraphicTag(tag);
    graphic.setGraphicTagString(text);
    // Noted at once, so that the next isUniqueTag call can find this holder through the index.
    noteDocumentGraphicTag(*this, tag, &graphic);
}

bool CLVDocument::isUniqueTag(std::uint32_t tag, const CLVGraphic *skippingGraphic) const
{
    // An invalid tag counts as not unique, which makes setTagStringForGraphic draw a real one.
    if (!isValidGraphicTag(tag))
        return false;
    // Lets the index gather the tags from all layers, hidden ones included, with graphics
    // flattened into individuals first.
    const auto seed = [this](const std::function<void(std::uint32_t, const CLVGraphic *)> &add) {
        std::vector<std::shared_ptr<CLVGraphic>> individuals;
        for (const std::shared_ptr<CLVLayer> &layer : layers_) {
            for (const std::shared_ptr<CLVGraphic> &graphic : layer->graphics())
                graphic->addIndividualGraphicsToMutableArray(individuals);
        }
        for (const std::shared_ptr<CLVGraphic> &graphic : individuals)
            add(graphic->graphicTag(), graphic.get());
    };
    // A "no" from the index is final and spares the walk below, so the index must know each
    // holder. A "maybe" is only a hint.
    if (!documentTagMayBeHeldElsewhere(*this, tag, skippingGraphic, seed))
        return true;
    // The index may remember holders that no longer are: the drawing itself answers.
    for (const std::shared_ptr<CLVLayer> &layer : layers_) {
        for (const std::shared_ptr<CLVGraphic> &graphic : layer->graphics()) {
            if (graphic->matchTag(tag, skippingGraphic))
                return false;
        }
    }
    // The walk found no other holder, so the index is told the outcome for this tag.
    settleDocumentGraphicTag(*this, tag, skippingGraphic);
    return true;
}

// Does not read the document's own groupEdit_: the mode comes from the services' reader when there
// is one, else from the shared panel state.
std::int32_t CLVDocument::drawingGroupEdit() const
{
    const auto reader = services().groupEditOfDocument;
    return reader ? reader(*this) : CLVPanelStates::shared().groupEdit();
}

// These conversions need the complete class, so code that only has a forward declaration of
// CLVDocument can call them instead. A null pointer stays null, and the compiler adjusts the
// address for the base concerned, which a reinterpreting cast would not do.
const LayerDocumentContext *layerDocumentContextOf(const CLVDocument *document)
{
    return document;
}

GraphicDocumentContext *documentContextOf(CLVDocument *document)
{
    return document;
}

const GraphicDocumentContext *documentContextOf(const CLVDocument *document)
{
    return document;
}

// The reference forms are for callers that certainly have a document; they have no way to express
// none.
const LayerDocumentContext &layerDocumentContextOf(const CLVDocument &document)
{
    return document;
}

GraphicDocumentContext &documentContextOf(CLVDocument &document)
{
    return document;
}

const GraphicDocumentContext &documentContextOf(const CLVDocument &document)
{
    return document;
}

DrawingEditContext *editContextOf(CLVDocument *document)
{
    return document;
}

const DrawingEditContext *editContextOf(const CLVDocument *document)
{
    return document;
}

DrawingEditContext &editContextOf(CLVDocument &document)
{
    return document;
}

const DrawingEditContext &editContextOf(const CLVDocument &document)
{
    return document;
}

DrawingViewSettings *viewSettingsOf(CLVDocument *document)
{
    return document;
}

const DrawingViewSettings *viewSettingsOf(const CLVDocument *document)
{
    return document;
}

DrawingViewSettings &viewSettingsOf(CLVDocument &document)
{
    return document;
}

const DrawingViewSettings &viewSettingsOf(const CLVDocument &document)
{
    return document;
}

} // namespace velloran
