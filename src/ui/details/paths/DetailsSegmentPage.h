// What the pages of paths and curves share ("Path", "OrthogonalPath", "Bez", "Quad",
// "continuousBezier"): a vertex stepper whose step makes the chosen vertex the path's tickled
// one and shows it, the fields' colour (the system text colour, the warning colour while the
// path may not move) and the "NA" of a value a segment does not have.
#pragma once

#include "ui/details/DetailsFormPage.h"

#include "platform/Types.h"

class QLineEdit;
class QSpinBox;

namespace velloran {

class DetailsSegmentPage : public DetailsFormPage {
protected:
    using DetailsFormPage::DetailsFormPage;
    // The stepper shows vertex v as v + offset.
    QSpinBox *addVertexStepper(const char *name, const char *label, int offset);
    // A stepper whose step runs the action with the stepped value (a selection field's action,
    // which makes the choice an undoable step).
    QSpinBox *addActionStepper(const char *name, const char *label, void (*action)(CLVGDetailsDrawer &, int));
    // Range, wrapping and value without running the stepper's action; enabled.
    static void setStepper(QSpinBox &stepper, Index minimum, Index maximum, bool wrapping, Index value);
    static void setFieldColor(QLineEdit &field, const DetailsPageLoad &load);
    // "NA", disabled.
    static void showNotApplicable(QLineEdit &field);
};

} // namespace velloran
