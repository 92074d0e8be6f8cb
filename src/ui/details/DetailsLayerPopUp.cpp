/*
 * Fills the details drawer's layer pop-up from the document's layers and moves the selected
 * graphics when another item is chosen. A layer's state and name decide its title and style, and
 * loading puts both on one item per layer. An item's index is therefore the layer's index in the
 * document, and choosing the current item, looking up a layer and moving graphics all rely on
 * that. The table of styles is built once and shared, while the layers are read afresh on each
 * load.
 */
#include "ui/details/DetailsLayerPopUp.h"

#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/layer/CLVLayer.h"
#include "platform/GraphicsContextColor.h"
#include "platform/UndoManager.h"

#include <QApplication>
#include <QComboBox>
#include <QSignalBlocker>

#include <array>

namespace velloran {

namespace {

constexpr double kLayerItemPointSize = 12;
// Index -1 lets the drawing put a graphic by the direction it comes from.
constexpr Index kMoveByDirection = -1;

// The named colour wins when the app has one under colorName; otherwise the fallback is taken, so
// a style has a colour either way.
DetailsLayerStyle makeStyle(bool bold, const char *colorName, const QColor &fallback)
{
    QFont font = QApplication::font();
    font.setPointSizeF(kLayerItemPointSize);
    font.setBold(bold);
    const std::optional<GraphicsColor> named = appNamedColor(QString::fromLatin1(colorName));
    return {font, named ? toQColor(*named) : fallback};
}

QString suffix(const char *state)
{
    return QStringLiteral(" (%1)").arg(clvLocalizedString(QString::fromLatin1(state)));
}

} // namespace

const DetailsLayerStyle &detailsLayerStyle(DetailsLayerStyleKind kind)
{
    // The entries stand in the order of DetailsLayerStyleKind because the kind is cast straight to
    // the array index: Guides has the value 3 and picks the fourth entry. Reordering the enum or
    // adding a kind means changing this table and its size with it.
    static const std::array<DetailsLayerStyle, 5> styles{
        makeStyle(true, "CLV_GDetails_Layers_Active", Qt::black),
        makeStyle(false, "CLV_GDetails_Layers_On", Qt::black),
        makeStyle(false, "CLV_GDetails_Layers_Off", Qt::gray),
        makeStyle(false, "CLV_GDetails_Layers_Guides", Qt::darkCyan),
        makeStyle(false, "CLV_GDetails_Layers_Paper", Qt::darkYellow),
    };
    return styles[std::size_t(kind)];
}

QString onSuffix()
{
    return suffix("On");
}

QString offSuffix()
{
    return suffix("Off");
}

QString activeSuffix()
{
    return suffix("Active");
}

QString detailsLayerItemTitle(const CLVLayer &layer)
{
    QString name = layer.layerName();
    // The names are compared as the layer stores them and localised only afterwards, so the match
    // does not depend on the user's language. Other layer names are shown as they are.
    if (name == QLatin1String(kGuidesLayerName) || name == QLatin1String(kPaperLayerName))
        name = clvLocalizedString(name);
    switch (layer.layerState()) {
    case LayerState::Active:
        return name + activeSuffix();
    case LayerState::Off:
        return name + offSuffix();
    case LayerState::On:
        break;
    }
    return name + onSuffix();
}

DetailsLayerStyleKind detailsLayerItemStyle(const CLVLayer &layer)
{
    switch (layer.layerState()) {
    case LayerState::Active:
        return DetailsLayerStyleKind::Active;
    case LayerState::Off:
        return DetailsLayerStyleKind::Off;
    case LayerState::On:
        break;
    }
    // Only a layer that is on gets this far, since the switch has already answered for the active
    // and off ones.
    if (layer.layerName() == QLatin1String(kGuidesLayerName))
        return DetailsLayerStyleKind::Guides;
    if (layer.layerName() == QLatin1String(kPaperLayerName))
        return DetailsLayerStyleKind::Paper;
    return DetailsLayerStyleKind::On;
}

void loadLayerGraphicPopup(QComboBox &popup, const CLVDocument &document)
{
    // Clearing a combo box and adding its first item both change its current index. Blocking the
    // signals keeps a reload from looking like a choice by the user, which would move graphics.
    const QSignalBlocker quiet(popup);
    popup.clear();
    for (const std::shared_ptr<CLVLayer> &layer : document.layers()) {
        const DetailsLayerStyle &style = detailsLayerStyle(detailsLayerItemStyle(*layer));
        popup.addItem(detailsLayerItemTitle(*layer));
        const int item = popup.count() - 1;
        popup.setItemData(item, style.font, Qt::FontRole);
        popup.setItemData(item, style.color, Qt::ForegroundRole);
    }
}

void syncLayerGraphicPopup(QComboBox &popup, const CLVDocument &document, const CLVGraphic *focus)
{
    loadLayerGraphicPopup(popup, document);
    // The loader's blocker ended when it returned, so the index changes below need one of their
    // own.
    const QSignalBlocker quiet(popup);
    popup.setEnabled(true);
    if (focus) {
        const Index layer = document.indexForLayer(focus->graphicLayer());
        // An index of -1 leaves the pop-up without a chosen item when the graphic's layer is not
        // among the document's.
        popup.setCurrentIndex(layer == kNotFound ? -1 : int(layer));
        return;
    }
    // This item lies past the layers: with three layers its index is 3, for which
    // detailsLayerAtItem gives null, so it never names a layer to move to.
    popup.addItem(clvLocalizedString(QStringLiteral("None")));
    popup.setCurrentIndex(popup.count() - 1);
    popup.setEnabled(false);
}

CLVLayer *detailsLayerAtItem(const CLVDocument &document, Index item)
{
    const auto &layers = document.layers();
    return item >= 0 && item < Index(layers.size()) ? layers[std::size_t(item)].get() : nullptr;
}

void layerGraphicPopupAction(CLVDocument &document, CanvasContext &canvas, Index item)
{
    CLVLayer *target = detailsLayerAtItem(document, item);
    if (!target)
        return;
    // A copy: each move changes the selection's layers under us.
    const std::vector<std::shared_ptr<CLVGraphic>> selected = canvas.selection().orderedSelectedGraphics();
    const bool selectable = document.selectableLayer(target);
    const bool visible = document.visibleLayer(target);
    const Index targetIndex = item;
    const auto layerIndex = [&document](const CLVGraphic &graphic) { return document.indexForLayer(graphic.graphicLayer()); };
    bool moved = false;
    // Those that go to the start of the layer last first, those that go to its end first first:
    // either way they keep their selection order there.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        // Example with target 1 and a selection of A on layer 3, B on layer 2 and C on layer 0:
        // this pass moves B and then A, so A ends up before B at the start. Both are then on layer
        // 1, and the second pass takes only C.
        const Index from = layerIndex(**it);
        if (from != kNotFound && from > targetIndex) {
            document.moveGraphic(*it, target, kMoveByDirection);
            moved = true;
        }
    }
    for (const std::shared_ptr<CLVGraphic> &graphic : selected) {
        if (layerIndex(*graphic) < targetIndex) {
            document.moveGraphic(graphic, target, kMoveByDirection);
            moved = true;
        }
    }
    // The selection is dropped when the target layer does not allow selecting, even if no graphic
    // had to move.
    if (!selectable)
        canvas.selection().clearSelection();
    if (!selectable || !visible)
        canvas.commandServices().queueUpdateOnScreenGraphics();
    // A choice that moved nothing is no step of Undo.
    if (moved)
        document.undoManager().setActionName(clvLocalizedString(QStringLiteral("Move Graphic to New Layer")));
}

} // namespace velloran
