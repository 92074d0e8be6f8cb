// The details drawer's layer pop-up: one item per layer of the drawing, in the drawing's layer
// order, titled with the layer's name and state and drawn in the style of that state; the focus
// graphic's layer is the chosen item. Choosing another layer moves the selected graphics there
// as one undo step, "Move Graphic to New Layer".
//
// Used by DetailsGraphicSelector, which owns the pop-up and calls these on each
// resynchronisation of the drawer.
#pragma once

#include "platform/Types.h"

#include <QColor>
#include <QFont>
#include <QString>

class QComboBox;

namespace velloran {

class CLVDocument;
class CanvasContext;
class CLVGraphic;
class CLVLayer;

enum class DetailsLayerStyleKind { Active, On, Off, Guides, Paper };

// A 12-point font (bold for the active layer) and the named colour
// "CLV_GDetails_Layers_<Active|On|Off|Guides|Paper>"; made on first use and kept for the run.
struct DetailsLayerStyle {
    QFont font;
    QColor color;
};
[[nodiscard]] const DetailsLayerStyle &detailsLayerStyle(DetailsLayerStyleKind kind);

// " (On)", " (Off)", " (Active)", localised.
[[nodiscard]] QString onSuffix();
[[nodiscard]] QString offSuffix();
[[nodiscard]] QString activeSuffix();

// The item text and style of a layer: the guides and paper layers under their localised names,
// in their own style while on; an off layer in the off style and the active one in the active
// style whatever its kind.
[[nodiscard]] QString detailsLayerItemTitle(const CLVLayer &layer);
[[nodiscard]] DetailsLayerStyleKind detailsLayerItemStyle(const CLVLayer &layer);

// Empties the pop-up and gives it one styled item per layer (Qt::FontRole, Qt::ForegroundRole).
void loadLayerGraphicPopup(QComboBox &popup, const CLVDocument &document);
// Loads and enables the pop-up and chooses the focus graphic's layer; without a focus graphic a
// last item "None" is chosen and the pop-up disabled.
void syncLayerGraphicPopup(QComboBox &popup, const CLVDocument &document, const CLVGraphic *focus);
// The layer at the item index, or none outside the drawing's layers.
[[nodiscard]] CLVLayer *detailsLayerAtItem(const CLVDocument &document, Index item);

// Moves every selected graphic not on the layer at the item index to it, keeping their
// selection order among themselves there: graphics from layers of greater index go to the start
// of the layer, the others to its end. Nothing for an index outside the layers or a selection
// wholly on that layer.
void layerGraphicPopupAction(CLVDocument &document, CanvasContext &canvas, Index item);

} // namespace velloran
