// The size, position and pin actions of the rectangle-family pages. Width and height edit one
// focus rectangle about its pin (a pin in the middle column or row, or a centre lock, keeps the
// middle; the right column or bottom row keeps that edge), or scale a selection of several graphics
// about the document pin's point of their common box. The position fields move every selected
// graphic so that the pin point (or its opposite point) lands on the typed value. The pin pop-up
// sets the pin: of the graphic's lock for one graphic, of the document (and the application,
// remembered as "PinPosition") for several; the pin is not undoable.
#pragma once

#include "attributes/GridRefPositions.h"
#include "platform/AffineTransform.h"
#include "platform/Geometry.h"

#include <QString>

namespace velloran {

class CLVGDetailsDrawer;
class CLVGraphic;
struct DetailsFieldInput;

void rectWidthTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void rectHeightTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void rectXTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void rectYTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void rectXLowerRightTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void rectYLowerRightTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
// The title of the chosen item ("Top Left" ... "Bottom Right", localised).
void rectPinPopupAction(CLVGDetailsDrawer &drawer, const QString &title);

// Scales every selected graphic about the hold point (canvas coordinates), shadows too when asked;
// registers no undo and names nothing.
void scaleSelectedGraphics(CLVGDetailsDrawer &drawer, const AffineTransform &scaling, Point holdPoint,
                           bool includeShadow);

// The pin a single graphic is edited about: its lock's, Center while the centre lock is on.
[[nodiscard]] GridRefPosition detailsGraphicPin(const CLVGraphic &graphic);

} // namespace velloran
