// The pieces the attribute views build their strips from: segmented controls whose image
// segments send canvas commands, one-cell check boxes and steppers, the separator boxes that open
// groups, the labels and the pop-up buttons, all children of the view, sized for the bar.
//
// Main thread only.
#pragma once

#include "ui/attributebar/CLVSegmentedCell.h"

#include <QString>

#include <initializer_list>

class QFrame;
class QLabel;

namespace velloran {

class CLVAttributeView;
class CLVPopupButton;
class CLVSegmentedControl;

// An image segment and the canvas command it sends.
struct CanvasSegment {
    const char *imageName;
    const char *action;
};

// Image segments that send their canvas commands to the view's canvas, then flush the deferred
// syncs.
[[nodiscard]] CLVSegmentedControl *makeCanvasSegments(CLVAttributeView &view, std::initializer_list<CanvasSegment> segments);
// Image segments with actions of the view's own.
struct ImageSegment {
    const char *imageName;
    SegmentAction action;
};
[[nodiscard]] CLVSegmentedControl *makeImageSegments(CLVAttributeView &view, std::initializer_list<ImageSegment> segments);
// One check box segment.
[[nodiscard]] CLVSegmentedControl *makeCheckboxControl(CLVAttributeView &view, SegmentAction action);
// One stepper segment: its upper half up, its lower half down.
[[nodiscard]] CLVSegmentedControl *makeStepperControl(CLVAttributeView &view, SegmentAction up, SegmentAction down);
// The 5 x 16 separator that opens a group.
[[nodiscard]] QFrame *makeSeparatorBox(CLVAttributeView &view);
// A label in the bar's small type, sized to its text.
[[nodiscard]] QLabel *makeBarLabel(CLVAttributeView &view, const QString &text);
// A pop-up button (every item listed, the chosen one shown) of the given width.
[[nodiscard]] CLVPopupButton *makeBarPopUp(CLVAttributeView &view, int width);

// Selects exactly one segment of the control; none for -1.
void selectOnlySegment(CLVSegmentedControl &control, int segment);
// Sets the one segment's enabled flag (the control's own setter sets every later one too).
void setSegmentEnabledAlone(CLVSegmentedControl &control, int segment, bool flag);
// Sets the segment's selection and redraws the control only when it changes.
void setSegmentSelected(CLVSegmentedControl &control, int segment, bool flag);

} // namespace velloran
