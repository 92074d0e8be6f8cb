// The layer's names, states and identity, the queries over its graphics, the drawer's display
// toggles, and the operations that the document fans out over every layer after a load.
#include "model/layer/CLVLayer.h"
#include "model/layer/ConnectorLinkStep.h"

#include "foundation/LocalizedStrings.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/GraphicTag.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/hosts/GridPairHost.h"
#include "model/roles/PdfImagesRole.h"

#include "model/roles/ConnectionUpkeepRole.h"

#include <QUuid>

#include <array>
#include <optional>
#include <utility>

namespace velloran {

namespace {

// Groups are built above the model core; the layer knows them by their stored class name.

struct LayerStateNaming {
    LayerState state;
    const char *name;
};

// The one table serves both directions, so the name written for a state is also the name
// recognised for it.
constexpr std::array<LayerStateNaming, 3> kLayerStateNamings{{
    {LayerState::On, kLayerStateOnName},
    {LayerState::Off, kLayerStateOffName},
    {LayerState::Active, kLayerStateActiveName},
}};

QString layerStateDisplayName(const char *name, bool localize)
{
    const QString key = QString::fromLatin1(name);
    return localize ? clvLocalizedString(key) : key;
}

// Upper case without braces is the form in which a layer's UUID is kept and stored.
QString newLayerUUIDString()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

void reinstateGroupTextLinks(CLVGraphic &graphic)
{
    if (auto *group = CLVGroup::asGroup(&graphic))
        group->reinstateTextLinks();
}

} // namespace

// Gives an empty string for a state outside the table; the skeleton writer relies on that to fall
// back to On.
QString layerStateName(LayerState state, bool localize)
{
    for (const LayerStateNaming &naming : kLayerStateNamings) {
        if (naming.state == state)
            return layerStateDisplayName(naming.name, localize);
    }
    return {};
}

// The localize flag must match the one the name was made with, since the comparison is exact. A
// missing or unknown name gives On, so the caller cannot tell it from a real On.
LayerState layerStateFromName(const std::optional<QString> &name, bool localize)
{
    if (!name)
        return LayerState::On;
    for (const LayerStateNaming &naming : kLayerStateNamings) {
        if (*name == layerStateDisplayName(naming.name, localize))
            return naming.state;
    }
    return LayerState::On;
}

// The order is Active, On, Off, which is not the order of the state values, so an index into this
// list must not be cast to a state.
QStringList layerStateNameStrings()
{
    return {layerStateName(LayerState::Active, true), layerStateName(LayerState::On, true),
            layerStateName(LayerState::Off, true)};
}

std::shared_ptr<CLVLayer> CLVLayer::paperLayer()
{
    auto layer = std::make_shared<CLVLayer>();
    layer->setLayerName(QString::fromLatin1(kPaperLayerName));
    return layer;
}

std::shared_ptr<CLVLayer> CLVLayer::nuGuidesLayer()
{
    auto layer = std::make_shared<CLVLayer>();
    layer->setLayerName(QString::fromLatin1(kGuidesLayerName));
    return layer;
}

// The name is the only mark of a guides layer: any layer given that name counts as one, and
// renaming it ends that.
bool CLVLayer::isGuidesLayer() const
{
    return layerName_ == QString::fromLatin1(kGuidesLayerName);
}

bool CLVLayer::nameChangeAllowed() const
{
    return layerName_ != QString::fromLatin1(kPaperLayerName);
}

QString CLVLayer::layerStateNameLocalize(bool localize) const
{
    return layerStateName(state_, localize);
}

void CLVLayer::setLayerStateByName(const QString &name, bool localize)
{
    state_ = layerStateFromName(name, localize);
}

// With true, only a missing layer UUID is filled in and an existing one is kept, so repeating the
// call does not change the layer's identity. With false it is removed. The graphics are given the
// same request.
void CLVLayer::recurseUUID(bool withUUID)
{
    if (!withUUID)
        layerUUID_.reset();
    else if (!layerUUID_)
        layerUUID_ = newLayerUUIDString();
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics_)
        graphic->recurseUUID(withUUID);
}

// Replaces the layer's UUID even when it has one, unlike recurseUUID.
void CLVLayer::recurseNewUUIDs()
{
    layerUUID_ = newLayerUUIDString();
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics_)
        graphic->recurseNewUUIDs();
}

// The tag is made on the first request and then kept, so asking for it can change the layer, and
// later calls return the same string.
QString CLVLayer::getLayerTagString()
{
    // Drawn like a graphic's, but not counted among the graphics created: only a document's
    // insertion of a graphic counts one.
    if (layerTagString_.isEmpty())
        layerTagString_ = buildGraphicTagStringSettingTag(documentServicesOf(document_).tags, nullptr);
    return layerTagString_;
}

// Returns a new list in either case, so changing it does not change the layer, though the graphics
// in it are shared.
CLVLayer::GraphicList CLVLayer::layerGraphicsRespectingHideDimensions() const
{
    if (!hideDimensions_)
        return graphics_;
    GraphicList shown;
    shown.reserve(graphics_.size());
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics_) {
        if (!graphic->isDimension())
            shown.push_back(graphic);
    }
    return shown;
}

CLVGraphic *CLVLayer::layerGraphicWithTagString(QStringView tagString) const
{
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics_) {
        if (CLVGraphic *found = graphic->graphicWithTagString(tagString))
            return found;
    }
    return nullptr;
}

// Appends in the layer's order to what the list already holds. The hide-dimensions flag is not
// consulted here, so dimensions within the bounds are included.
void CLVLayer::loadVisibleGraphics(GraphicList &graphics, const Rect &bounds) const
{
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics_) {
        if (rectsIntersect(graphic->visibleBounds(), bounds))
            graphics.push_back(graphic);
    }
}

// While the grid pair snaps to the guides layer, the layer's own flag is overridden: the guides
// layer is uncloaked and all others are cloaked. The stored flag is not changed, so it applies
// again afterwards.
bool CLVLayer::guidelinesLayerCloakIsOn() const
{
    const DocumentControllerHost *controller = document_ ? documentContextOf(document_)->graphicController() : nullptr;
    const GridPairHost *gridPair = controller ? controller->gridPair() : nullptr;
    if (gridPair && gridPair->snappingGuidesLayer())
        return !isGuidesLayer();
    return guidelinesLayerCloak_;
}

// The flag flips even when there is no document, controller or view; only the redraw and the menu
// update depend on them.
void CLVLayer::outlineLayerAction()
{
    outlineLayer_ = !outlineLayer_;
    const DocumentControllerHost *controller = document_ ? documentContextOf(document_)->graphicController() : nullptr;
    if (GraphicViewHost *view = controller ? controller->graphicView() : nullptr) {
        view->setNeedsDisplay();
        view->prepareMenus();
    }
}

void CLVLayer::cloakLayerVerticesAction()
{
    verticesLayerCloak_ = !verticesLayerCloak_;
    const DocumentControllerHost *controller = document_ ? documentContextOf(document_)->graphicController() : nullptr;
    if (GraphicViewHost *view = controller ? controller->graphicView() : nullptr)
        view->queueUpdateOnScreenGraphics();
}

void CLVLayer::cloakLayerGuidelinesAction()
{
    guidelinesLayerCloak_ = !guidelinesLayerCloak_;
    const DocumentControllerHost *controller = document_ ? documentContextOf(document_)->graphicController() : nullptr;
    if (GraphicViewHost *view = controller ? controller->graphicView() : nullptr)
        view->queueUpdateOnScreenGraphics();
}

// Runs over the graphics with a link step in force, so that tag lookups made during registration
// go through it. A caller can pass one step to share it between layers; without one, a step is
// made for this call alone. Returns whether any graphic has a connector.
bool CLVLayer::linkConnectors(ConnectorLinkStep *step)
{
    std::optional<ConnectorLinkStep> own;
    if (!step)
        step = &own.emplace(document_);
    linkStep_ = step;
    bool anyConnector = false;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics_) {
        if (auto *upkeep = graphic->role<ConnectionUpkeepRole>())
            upkeep->registerConnectorWithLayer(this);
        graphic->registerTextAreaWithLayer(this);
        // The test stops asking once a connector is found, but registration above still runs for
        // every graphic.
        anyConnector = anyConnector || graphic->hasConnector();
    }
    // The step belongs to the caller or to this call, so the pointer must not remain after the
    // loop; a later lookup would otherwise use a step that is gone.
    linkStep_ = nullptr;
    return anyConnector;
}

// While a link step is set its answer is final, even when it finds nothing. Otherwise the layer's
// own graphics come first and the document is asked only if they have no match, so a tag present
// in both resolves to this layer's graphic.
CLVGraphic *CLVLayer::linkGraphicWithTagString(QStringView tagString) const
{
    if (linkStep_)
        return linkStep_->graphicWithTagString(*this, tagString);
    if (CLVGraphic *found = layerGraphicWithTagString(tagString))
        return found;
    return document_ ? documentContextOf(document_)->graphicWithTagString(tagString) : nullptr;
}

void CLVLayer::makeConnectionsConsistent(ConnectionRepairCandidates &candidates)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics_) {
        if (auto *upkeep = graphic->role<ConnectionUpkeepRole>())
            upkeep->makeConnectionsConsistent(candidates);
    }
}

// A given reinstater takes the place of the default relinking, and it is called only for graphics
// that are groups.
void CLVLayer::updateTextLinks(const TextLinkReinstater &reinstater)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics_) {
        if (!CLVGroup::asGroup(graphic.get()))
            continue;
        if (reinstater)
            reinstater(*graphic);
        else
            reinstateGroupTextLinks(*graphic);
    }
}

// Touches only dimensions and sets only their document; the layer and index are left to
// setDocumentForAllGraphic.
void CLVLayer::updateDimensionsWithDoc(CLVDocument *document)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics_) {
        if (graphic->isDimension())
            graphic->setGraphicDocument(document);
    }
}

// Sets each graphic's back references to match its place in the list. The index is a copy of the
// present position, so with three graphics they get 0, 1 and 2, and a later reordering is not
// reflected until the indexes are set again.
void CLVLayer::setDocumentForAllGraphic(CLVDocument *document)
{
    for (std::size_t i = 0; i < graphics_.size(); ++i) {
        graphics_[i]->setGraphicDocument(document);
        graphics_[i]->setGraphicLayer(this);
        graphics_[i]->setGraphicLayerIndex(Index(i));
    }
}

// The layer keeps its graphics but lets go of the document, so from here on it reads the settings
// of a new drawing.
void CLVLayer::cleanControllerTriad()
{
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics_)
        graphic->cleanControllerTriad();
    document_ = nullptr;
}

void CLVLayer::loadPDFImages(GraphicList &graphics)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics_) {
        if (auto *pdf = graphic->role<PdfImagesRole>())
            pdf->loadPDFImages(graphics);
    }
}

void CLVLayer::loadFontConversionInfo(std::vector<std::shared_ptr<const CLVFontConversionRecord>> &records) const
{
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics_)
        graphic->loadFontConversionInfo(records);
}

void CLVLayer::fitTextBox()
{
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics_)
        graphic->fitTextBox();
}

} // namespace velloran
