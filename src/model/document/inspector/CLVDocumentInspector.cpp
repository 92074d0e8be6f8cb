// The document as the root of the graphic inspector's tree: its record, the layer-name check,
// the canvas highlight and the tag trees.

#include "model/document/CLVDocument.h"

#include "foundation/LocalizedStrings.h"
#include "model/document/inspector/LayerNameRules.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/layer/CLVLayer.h"

#include <QFileInfo>

#include <algorithm>

namespace velloran {

namespace {

// The one drawer state in which the layer's row is highlighted along with the canvas.
constexpr std::int32_t kLayersDrawerShownState = 2;

// Drops only the last suffix, so a file "plan.v2.ext" shows as "plan.v2"; a drawing without a file
// shows its display name.
QString documentInspectorName(const CLVDocument &document)
{
    if (!document.fileURL().isEmpty())
        return QFileInfo(document.fileURL()).completeBaseName();
    return document.displayName();
}

// This tag is for display and may be the translated "not available" text. The tag trees use
// getDocumentTagString instead, so the two must not be mixed.
QString documentInspectorTag(const CLVDocument &document)
{
    return document.documentUUID().value_or(localizedNAString());
}

} // namespace

PlistDictionary CLVDocument::gProperties() const
{
    PlistDictionary properties;
    properties.insert(QString::fromLatin1(CLVGraphic::kGPropertyNameKey), PlistValue::string(documentInspectorName(*this)));
    properties.insert(QString::fromLatin1(CLVGraphic::kGPropertyTagKey), PlistValue::string(documentInspectorTag(*this)));
    // Stored untranslated, whereas gPropertyForKey translates the same word for display.
    properties.insert(QString::fromLatin1(CLVGraphic::kGPropertyTypeKey), PlistValue::string(QStringLiteral("Drawing")));
    return properties;
}

std::optional<QString> CLVDocument::gPropertyForKey(const QString &key) const
{
    if (key == QLatin1String(CLVGraphic::kGPropertyNameKey))
        return documentInspectorName(*this);
    if (key == QLatin1String(CLVGraphic::kGPropertyTagKey))
        return documentInspectorTag(*this);
    if (key == QLatin1String(CLVGraphic::kGPropertyTypeKey))
        return clvLocalizedString(QStringLiteral("Drawing"));
    // Gives the number of layers as text, for instance "Layers: 3"; the record from gProperties
    // has no such entry.
    if (key == QLatin1String(CLVGraphic::kGPropertyPositionKey))
        return QStringLiteral("%1: %2").arg(clvLocalizedString(QStringLiteral("Layers"))).arg(layers_.size());
    return std::nullopt;
}

// Follows the order of the layer list. The document keeps ownership, and an index outside the list
// gives null.
CLVLayer *CLVDocument::gPropertyChildAtIndex(Index index) const
{
    if (index < 0 || index >= Index(layers_.size()))
        return nullptr;
    return layers_[std::size_t(index)].get();
}

bool CLVDocument::isAcceptableLayerName(const std::optional<QString> &name, bool postMessage)
{
    // A missing name is refused without a message, even when one was asked for.
    if (!name)
        return false;
    std::vector<QString> existing;
    existing.reserve(layers_.size());
    // Every layer's name is collected, so a layer's own current name counts as already used.
    for (const std::shared_ptr<CLVLayer> &layer : layers_)
        existing.push_back(layer->layerName());
    const std::optional<QString> refusal = layerNameRefusal(*name, existing);
    if (refusal && postMessage)
        informInvalidName(*name, *refusal);
    return !refusal;
}

void CLVDocument::informInvalidName(const QString &name, const QString &reason)
{
    if (controller_)
        controller_->informInvalidLayerName(invalidLayerNameText(name, reason));
}

void CLVDocument::requestGInspectHighlightWithGraphic(CLVGraphic *graphic)
{
    if (!controller_)
        return;
    // Without a graphic the rectangle is empty, and it is passed on with no graphic.
    const Rect rect = graphic ? graphic->visibleBounds() : Rect();
    CLVLayer *layer = graphic ? graphic->graphicLayer() : nullptr;
    if (!layer) {
        controller_->doGInspectHighlightWithRect(rect, nullptr);
        return;
    }
    std::vector<CLVLayer *> visible;
    loadVisibleLayers(&visible);
    const bool shown = std::find(visible.begin(), visible.end(), layer) != visible.end();
    // The graphic itself goes along only when its layer is not among the visible ones; otherwise
    // the rectangle is enough.
    controller_->doGInspectHighlightWithRect(rect, shown ? nullptr : graphic);
    if (controller_->layersDrawerState() == kLayersDrawerShownState)
        controller_->requestGInspectHighlightWithLayerIndex(indexOfLayer(layer));
}

void CLVDocument::clearGInspectHighlight()
{
    if (controller_)
        controller_->clearGInspectHighlight();
}

// Appends the path to the tagged item and returns true, or returns false when no layer holds it. A
// layer that finds nothing must leave the list unchanged, or its entries would end up in the path.
bool CLVDocument::buildItemTagTree(std::vector<QString> &tagStrings, const QString &tagString)
{
    // Where this path begins. The document's tag is inserted here once a layer has added its part,
    // so [layer, graphic] becomes [document, layer, graphic] and entries already in the list stay
    // in front.
    const std::size_t entry = tagStrings.size();
    const QString own = getDocumentTagString();
    const auto found = [&] {
        tagStrings.insert(tagStrings.begin() + std::ptrdiff_t(entry), own);
        return true;
    };
    if (own == tagString)
        return found();
    std::vector<CLVLayer *> visible;
    loadVisibleLayers(&visible);
    // Visible layers are searched first, so a tag also present on a hidden layer leads to the
    // visible one.
    for (CLVLayer *layer : visible) {
        if (layer->buildItemTagTree(tagStrings, tagString))
            return found();
    }
    for (const std::shared_ptr<CLVLayer> &layer : layers_) {
        if (std::find(visible.begin(), visible.end(), layer.get()) == visible.end()
            && layer->buildItemTagTree(tagStrings, tagString))
            return found();
    }
    return false;
}

} // namespace velloran
