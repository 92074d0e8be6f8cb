// The actions of the text attribute tabs (DetailsTextAttributeTabs.h), shared by the text page
// and the label text page: each acts on the drawer's focus text area, through the text area's own
// undoable attribute commands, and names the step where the text area does not. `sender` is the
// set of tabs whose control sent the action: the shadow actions read its shadow controls (and
// write the shown angle, offset and blur into both pages), the stroke width takes its sign from
// its style pop-up.
//
// Main thread only.
#pragma once

#include "attributes/Color.h"
#include "text/area/TextBodyStyles.h"

#include <QString>

namespace velloran {

class CLVGDetailsDrawer;
class CLVTextArea;
class DetailsTextAttributeTabs;

// The focus graphic when it is a text area (a label text included).
[[nodiscard]] CLVTextArea *focusTextArea(const CLVGDetailsDrawer &drawer);

// --- shadow -------------------------------------------------------------------------------------
// Removes the text's shadow when it has one, else sets the sender's ("Text Shadow").
void textShadowCheckBoxAction(CLVGDetailsDrawer &drawer, const DetailsTextAttributeTabs &sender);
// The sender's shadow over the text ("Change Text Shadow Angle").
void textShadowAngleAction(CLVGDetailsDrawer &drawer, const DetailsTextAttributeTabs &sender);
// The dial holds 90 degrees less the angle: both pages' angle fields show the angle first.
void textShadowAngleDialAction(CLVGDetailsDrawer &drawer, const DetailsTextAttributeTabs &sender, int dialDegrees);
void textShadowColorAction(CLVGDetailsDrawer &drawer, const DetailsTextAttributeTabs &sender);
void textShadowOffsetAction(CLVGDetailsDrawer &drawer, const DetailsTextAttributeTabs &sender, double offset);
void textShadowBlurAction(CLVGDetailsDrawer &drawer, const DetailsTextAttributeTabs &sender, double blur);

// --- body, colours, stroke, expansion, obliqueness ---------------------------------------------------
void textBodyBorderStyleAction(CLVGDetailsDrawer &drawer, TextBodyStyle style);
void textBodyColorAction(CLVGDetailsDrawer &drawer, const Color &color);
void textBorderColorAction(CLVGDetailsDrawer &drawer, const Color &color);
void textUnderlineColorAction(CLVGDetailsDrawer &drawer, const Color &color);
void textStrikeColorAction(CLVGDetailsDrawer &drawer, const Color &color);
// The width negated while the sender's style pop-up shows "Stroke".
void textStrokeWidthAction(CLVGDetailsDrawer &drawer, const DetailsTextAttributeTabs &sender, double width);
void textExpandAction(CLVGDetailsDrawer &drawer, double expansion);
void textObliqueAction(CLVGDetailsDrawer &drawer, double obliqueness);

// --- font, size, kerning, range, padding ---------------------------------------------------------------
// The inspected run's kern (no step name of its own).
void textKernAction(CLVGDetailsDrawer &drawer, double kern);
// Applied when it differs from the present padding by more than 0.05 ("Change Text Padding").
void textPaddingAction(CLVGDetailsDrawer &drawer, double padding);
inline constexpr double kTextPaddingChangeLimit = 0.05;
// The inspected run's size becomes the whole points given ("Smaller Text Size", "Larger Text
// Size"); the pop-up's title is read the same way.
void textPointSizeStepperAction(CLVGDetailsDrawer &drawer, int points);
void textPointSizePopupAction(CLVGDetailsDrawer &drawer, const QString &title);
// The stepper's value is the run number + 1: past the last run it shows the first, at 0 the last
// ("Change Text Inspecting Range"; undo steps back to the run shown before).
void textRangeStepperAction(CLVGDetailsDrawer &drawer, int value);
// The family over the editor's selection, else over the inspected run; at an insertion point the
// editor types on in the family ("Change Text Font").
void textFontFamilyPopupAction(CLVGDetailsDrawer &drawer, const QString &family);

} // namespace velloran
