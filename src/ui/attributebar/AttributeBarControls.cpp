/*
 * Builds the controls as children of the attribute view, so Qt deletes them along with it, and
 * leaves their placing to the caller. Segmented controls are made in two steps: a factory fills
 * and enables a list of cells, then addControl moves the list into a new control. The window's
 * main state is copied once at creation, so later changes have to be passed on by others. The
 * helpers at the end change segment flags on a finished control.
 */
#include "ui/attributebar/AttributeBarControls.h"

#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "ui/attributebar/AttributeBarCommands.h"
#include "ui/attributebar/CLVAttributeView.h"
#include "ui/attributebar/CLVPopupButton.h"
#include "ui/attributebar/CLVSegmentedCellKinds.h"
#include "ui/attributebar/CLVSegmentedControl.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>

namespace velloran {

namespace {

constexpr int kSeparatorWidth = 5;
constexpr int kSeparatorHeight = 16;
constexpr int kBarPopUpHeight = 18;
constexpr double kBarLabelPointSize = 10;

// The shared last step of the segment factories. The cells are moved in, so the caller's list must
// not be used afterwards; the control starts with the view's whole rectangle as its frame.
CLVSegmentedControl *addControl(CLVAttributeView &view, SegmentedCells cells)
{
    auto *control = new CLVSegmentedControl(QRectF(view.rect()), std::move(cells), &view);
    control->setWindowIsMain(view.windowIsMain());
    return control;
}

} // namespace

CLVSegmentedControl *makeCanvasSegments(CLVAttributeView &view, std::initializer_list<CanvasSegment> segments)
{
    SegmentedCells cells;
    for (const CanvasSegment &segment : segments) {
        const QString action = QString::fromLatin1(segment.action);
        // The cell's action runs long after this function returns. The guarded pointer turns null
        // when the view is destroyed, and the action name is captured as a string of its own.
        QPointer<CLVAttributeView> target(&view);
        cells.push_back(std::make_unique<CLVSegmentedCell_Image>(QString::fromLatin1(segment.imageName), [target, action] {
            if (!target)
                return;
            sendCanvasAction(*target, action);
            // Flushed after the command, so that syncs the command deferred run now too.
            syncManagerFlush();
        }));
        cells.back()->setEnabled(true);
    }
    return addControl(view, std::move(cells));
}

CLVSegmentedControl *makeImageSegments(CLVAttributeView &view, std::initializer_list<ImageSegment> segments)
{
    SegmentedCells cells;
    for (const ImageSegment &segment : segments) {
        // Elements of an initializer list are const, so the action is copied here, where the check
        // box and stepper factories can move theirs.
        cells.push_back(std::make_unique<CLVSegmentedCell_Image>(QString::fromLatin1(segment.imageName), segment.action));
        cells.back()->setEnabled(true);
    }
    return addControl(view, std::move(cells));
}

CLVSegmentedControl *makeCheckboxControl(CLVAttributeView &view, SegmentAction action)
{
    SegmentedCells cells;
    cells.push_back(std::make_unique<CLVSegmentedCell_Checkbox>(std::move(action)));
    cells.back()->setEnabled(true);
    return addControl(view, std::move(cells));
}

CLVSegmentedControl *makeStepperControl(CLVAttributeView &view, SegmentAction up, SegmentAction down)
{
    SegmentedCells cells;
    cells.push_back(std::make_unique<CLVSegmentedCell_Stepper>(std::move(up), std::move(down)));
    cells.back()->setEnabled(true);
    return addControl(view, std::move(cells));
}

QFrame *makeSeparatorBox(CLVAttributeView &view)
{
    auto *box = new QFrame(&view);
    box->setFrameShape(QFrame::VLine);
    box->setFrameShadow(QFrame::Sunken);
    box->resize(kSeparatorWidth, kSeparatorHeight);
    return box;
}

QLabel *makeBarLabel(CLVAttributeView &view, const QString &text)
{
    auto *label = new QLabel(clvLocalizedString(text), &view);
    QFont font = label->font();
    font.setPointSizeF(kBarLabelPointSize);
    label->setFont(font);
    // The size hint depends on the font, so it is taken only after the small font is set.
    label->resize(label->sizeHint());
    return label;
}

CLVPopupButton *makeBarPopUp(CLVAttributeView &view, int width)
{
    auto *popUp = new CLVPopupButton(&view, false);
    popUp->resize(width, kBarPopUpHeight);
    popUp->setWindowIsMain(view.windowIsMain());
    return popUp;
}

// Walks all segments and compares indexes, so -1 matches none and clears them all. With three
// segments and segment 1, the flags become off, on, off.
void selectOnlySegment(CLVSegmentedControl &control, int segment)
{
    const int count = int(control.segmentedCells().size());
    for (int i = 0; i < count; ++i)
        setSegmentSelected(control, i, i == segment);
}

// Saves the flags of the later segments, calls the control's setter, then puts them back.
// Restoring must run upwards, because each call spreads to the segments after it and the next call
// corrects that. With flags on, on, off, on and segment 0 turned off, the saved flags are on, off,
// on, and the result is off, on, off, on.
void setSegmentEnabledAlone(CLVSegmentedControl &control, int segment, bool flag)
{
    const int count = int(control.segmentedCells().size());
    std::vector<bool> later;
    for (int i = segment + 1; i < count; ++i)
        later.push_back(control.isEnabledForSegment(i));
    control.setEnabledForSegment(flag, segment);
    // The saved list starts at the segment after the changed one: for segment 2, index 3 reads
    // entry 0.
    for (int i = segment + 1; i < count; ++i)
        control.setEnabledForSegment(later[std::size_t(i - segment - 1)], i);
}

void setSegmentSelected(CLVSegmentedControl &control, int segment, bool flag)
{
    if (control.isSelectedForSegment(segment) == flag)
        return;
    control.setSelectedForSegment(flag, segment);
    control.update();
}

} // namespace velloran
