// The field actions of the label text page. Each edits the focus label text through its
// LabelTextDetailsRole (ui/details/DetailsPageRoles.h) as one undoable step whose undo runs
// the same action with the old value, marks the labels for rebuilding and, for the numbering,
// rebuilds the control string. Positions move the whole label text; the length moves the end
// along the line and the angle turns it about the start. The precision is limited to 0 ... 14.
// Choosing printf makes the format in use the editable format string, so the labels look the
// same. The prefix, suffix and format string change at every keystroke, one step each.
#pragma once

#include <QString>

namespace velloran {

class CLVGDetailsDrawer;
struct AttributedText;
struct DetailsFieldInput;

inline constexpr int kLabelMaxPrecision = 14;

void lblTxtXTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void lblTxtYTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void lblTxtLengthTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void lblTxtAngleTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void lblTxtIntervalTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void lblTxtFirstTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void lblTxtPrecisionTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void lblTxtStepTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void lblTxtSlantTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);

void setLblTxtPrefixWithAttributedString(CLVGDetailsDrawer &drawer, const AttributedText &text);
void setLblTxtSuffixWithAttributedString(CLVGDetailsDrawer &drawer, const AttributedText &text);
// A localised notation name ("Fixed", "Scientific", "printf").
void notationActionWithString(CLVGDetailsDrawer &drawer, const QString &name);
void printfActionWithString(CLVGDetailsDrawer &drawer, const QString &format);

} // namespace velloran
