// The field actions of the connector page. For each end: the connection point on its graphic
// (the number wraps: -1 gives the last point, one past them the first) and the graphic it is
// attached to, by its position in the layer (wrapping the same way; the connector's own position
// is stepped over in the direction of travel; a free end looks in the active layer). The
// resolution pop-up re-snaps each attached end to its nearest point under the new resolution.
// These go through CLVConnector::setConnectionTargetWithUndo, which registers its own inverse;
// the drawer names the step. A straight connector's length and angle (plain degrees, mirrored
// about the x axis, changing by more than 0.1 degree) move its free end, or its start when the end
// is attached.
#pragma once

#include "platform/Types.h"

#include <QString>

#include <cstdint>

namespace velloran {

class CLVGDetailsDrawer;
struct DetailsFieldInput;

// spot 0 the start, 1 the end.
void connectorAttachIndexActionForSender(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, Index spot);
void connectorAttachGraphicIndexActionForSender(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, Index spot);
void connectorStartAttachIndexTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void connectorEndAttachIndexTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void connectorStartGraphicIndexTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void connectorEndGraphicIndexTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
// The pop-up's localised title; the resolution code.
void connectorPrecisionPopupAction(CLVGDetailsDrawer &drawer, const QString &title);
void connectorPrecisionAction(CLVGDetailsDrawer &drawer, std::int32_t resolution);
void connectorLengthAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void connectorAngleAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);

} // namespace velloran
