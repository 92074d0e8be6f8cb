/*
 * Connects text editing to the view's widget, gestures and menus. A tab marker's drag runs as a
 * tool session handed to the view's gestures: its constructor opens an undo group, each drag event
 * moves the stop, and release or abandonment closes the group and then tells the gestures.
 */
#include "canvas/CanvasViewTextEditingHost.h"

#include "canvas/CLVDocumentView.h"
#include "canvas/dispatch/CanvasGestures.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "platform/ModifierFlags.h"
#include "platform/UndoManager.h"
#include "text/area/CLVTextArea.h"

#include <QPointer>

namespace velloran {

namespace {

// The drag of a tab marker, from the press on it to the release: the stop follows the pointer
// along the box (Option moves the later stops along), as one undo step.
class TabMarkerDragSession final : public CanvasToolSession {
public:
    TabMarkerDragSession(CLVDocumentView &view, std::shared_ptr<CLVTextArea> area, TabMarkerGrab grab)
        : view_(&view), area_(std::move(area)), grab_(grab)
    {
        // Without a document undo_ stays null and the drag runs without an undo group. Closing the
        // event group first keeps earlier changes out of the drag's step.
        if (CLVDocument *document = view.graphicDocument()) {
            undo_ = &documentContextOf(document)->undoManager();
            undo_->closeEventGroup();
            undo_->beginUndoGrouping();
        }
    }

    void mouseDragged(const CanvasEvent &event) override { step(event); }
    void mouseUp(const CanvasEvent &event) override
    {
        // The release point counts as a last move, so it must be applied while the undo group is
        // still open.
        step(event);
        finish();
    }
    void abandonSession() override { finish(); }

private:
    void step(const CanvasEvent &event)
    {
        if (done_ || !view_)
            return;
        CLVTextArea &area = *area_;
        const Point at = view_->convertPointFromWindow(event.locationInWindow);
        // The box's left edge is subtracted to make the position relative to the box: a pointer at
        // x 130 over a box starting at 100 gives 30.
        if (area.dragTabStop(grab_, at.x - grab_.box.origin.x, (event.modifierFlags & kOptionKeyModifierFlag) != 0))
            view_->setNeedsDisplayInRect(area.tabMarkersRect());
    }

    void finish()
    {
        if (done_)
            return;
        // Set before the gestures are told, so that a further call to finish cannot end the undo
        // group twice.
        done_ = true;
        if (undo_)
            undo_->endUndoGrouping();
        if (view_)
            view_->gestures().dragSessionDidFinish();
    }

    // Becomes null if the view is destroyed during the drag; finish still closes the undo group
    // then.
    QPointer<CLVDocumentView> view_;
    std::shared_ptr<CLVTextArea> area_;
    TabMarkerGrab grab_;
    UndoManager *undo_ = nullptr;
    bool done_ = false;
};


} // namespace

void CanvasViewTextEditingHost::setTakesTextInput(bool takes)
{
    view_.setAttribute(Qt::WA_InputMethodEnabled, takes);
    view_.viewport()->setAttribute(Qt::WA_InputMethodEnabled, takes);
    if (takes)
        view_.setFocus(Qt::OtherFocusReason);
}

const CLVGraphic *CanvasViewTextEditingHost::creatingGraphic() const
{
    return view_.creatingGraphic().get();
}

void CanvasViewTextEditingHost::beginTabMarkerDrag(std::shared_ptr<CLVTextArea> area, const TabMarkerGrab &grab)
{
    // A tool session already running keeps the gestures, and the new drag is not begun.
    if (!view_.gestures().toolSession())
        view_.gestures().beginDragSession(std::make_shared<TabMarkerDragSession>(view_, std::move(area), grab));
}

std::vector<EditTextMenuItem> CanvasViewTextEditingHost::editTextMenuItems(CLVTextArea &area)
{
    CanvasMenuPresenter *presenter = view_.gestures().menuPresenter();
    return presenter ? presenter->editTextMenuItems(area) : std::vector<EditTextMenuItem>{};
}

} // namespace velloran
