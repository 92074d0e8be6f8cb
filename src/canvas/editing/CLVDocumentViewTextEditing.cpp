// The canvas's part of in-place text editing: it owns the one field editor, paints it over the
// edited area under the area's rotation, and routes keys, input-method events and presses and
// drags inside the area to it while a session runs. A double click on a text area clears the
// stretch or rotation whose handle it hit, or starts a session with the caret at the click.
#include "canvas/CLVDocumentView.h"
#include "canvas/context/CanvasSessionHost.h"
#include "canvas/hittest/CanvasContextHitTests.h"
#include "canvas/tracking/CanvasGestureServices.h"

#include "model/document/CLVDocument.h"
#include "platform/ModifierFlags.h"
#include "platform/UndoManager.h"
#include "platform/GraphicsContext.h"
#include "text/area/CLVTextArea.h"
#include "text/editing/CLVEditTextView.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QRectF>

namespace velloran {

namespace {

// The drag of a tab marker, from the press on it to the release: the stop follows the pointer
// along the box (Option moves the later stops along), as one undo step.
class TabMarkerDragSession final : public CanvasToolSession {
public:
    // The undo group opens here, before the first step, so everything the drag changes collects in
    // one group. Only finish() closes it, so the session has to end through mouseUp() or
    // abandonSession(). Without a document undo_ stays null and the drag runs ungrouped.
    TabMarkerDragSession(CLVDocumentView &view, std::shared_ptr<CLVTextArea> area, TabMarkerGrab grab)
        : view_(&view), area_(std::move(area)), grab_(grab)
    {
        if (CLVDocument *document = view.graphicDocument()) {
            undo_ = &document->undoManager();
            undo_->closeEventGroup();
            undo_->beginUndoGrouping();
        }
    }

    void mouseDragged(const CanvasEvent &event) override { step(event); }
    // The release position counts as a last step and must be applied before finish(), because
    // step() does nothing once done_ is set.
    void mouseUp(const CanvasEvent &event) override
    {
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
        // The stop position is measured from the left edge of the grabbed box: with the box at x
        // 100 and the pointer at 172, the stop goes to 72. The marker strip is redrawn only when
        // dragTabStop() answers true.
        if (area.dragTabStop(grab_, at.x - grab_.box.origin.x, (event.modifierFlags & kOptionKeyModifierFlag) != 0))
            view_->setNeedsDisplayInRect(area.tabMarkersRect());
    }

    void finish()
    {
        if (done_)
            return;
        // Set before the calls below, so that a second way into finish(), such as abandonSession()
        // after mouseUp(), cannot end the undo group twice or report the end of the drag again.
        done_ = true;
        if (undo_)
            undo_->endUndoGrouping();
        if (view_)
            view_->canvasContext().sessions().dragSessionDidFinish();
    }

    // Becomes null by itself when the widget is destroyed, which is why step() and finish() test
    // it before use.
    QPointer<CLVDocumentView> view_;
    // Shared ownership keeps the area alive until the session goes, even if the drawing drops it
    // during the drag.
    std::shared_ptr<CLVTextArea> area_;
    TabMarkerGrab grab_;
    UndoManager *undo_ = nullptr;
    bool done_ = false;
};

} // namespace

namespace {

// Stretch and rotation handles of a text area whose double click clears them.
constexpr Index kDoubleClickAcrossKnob = 9;
// These values must match the answers of doubleClickClearStretchWithHitPoint(), since
// doubleClickTextWithEvent() switches on them; any other answer starts editing instead of clearing
// something.
constexpr Index kDoubleClickDownKnob = 10;
constexpr Index kDoubleClickCornerKnob = 11;
constexpr Index kDoubleClickAngleKnob = 12;
// Passed negated to rectInset(), so the redrawn rectangle grows by this much on each side: 100 by
// 20 becomes 108 by 28.
constexpr double kFieldEditorRedrawMargin = 4;

// The point in the unturned box of the area.
Point pointInUnturnedArea(const CLVTextArea &area, Point point)
{
    // The area is shown turned, but the editor's frame and the tab marker strip are kept unturned,
    // so pointer positions go back through the inverse before they are compared with them. A
    // transform without an inverse leaves the point as it is.
    const std::optional<AffineTransform> inverse = area.textRotationTransform().inverted();
    return inverse ? inverse->transformPoint(point) : point;
}

} // namespace

CLVRange CLVDocumentView::fieldEditorSelection() const
{
    return fieldEditor_ ? fieldEditor_->selectedRange() : CLVRange{};
}

void CLVDocumentView::setFieldEditorText(const AttributedText &text, CLVRange selection)
{
    if (fieldEditor_)
        fieldEditor_->replaceAllText(text, selection);
}

// The editor is made on the first request and then kept, so whichever area asks gets the same
// object. Null comes back only when the view has no document.
CLVEditTextView *CLVDocumentView::editTextViewForTextArea(CLVTextArea &area)
{
    if (!document_)
        return nullptr;
    if (!fieldEditor_) {
        fieldEditor_ = std::make_unique<CLVEditTextView>();
        // The delegate is looked up at each call rather than captured, so the handler follows the
        // area being edited at that moment and does nothing when there is none.
        fieldEditor_->setNeedsDisplayHandler([this] {
            CLVTextArea *edited = fieldEditor_ ? fieldEditor_->delegate() : nullptr;
            if (!edited)
                return;
            const Rect frame = fieldEditor_->frame();
            // Text may run past the bottom of the frame, so the taller of the two heights counts:
            // a frame 40 high with 65 used gives 65, with 20 used it stays 40.
            const Rect text{frame.origin, {frame.size.width, std::max(frame.size.height, fieldEditor_->usedHeight())}};
            const Rect turned = edited->spinBoundsWithRect(text);
            // The union covers both the area as drawn and the turned text, which can reach outside
            // it.
            setNeedsDisplayInRect(rectInset(rectUnion(edited->drawingBounds(), turned), -kFieldEditorRedrawMargin,
                                            -kFieldEditorRedrawMargin));
        });
    }
    // Set on every request, not just on creation, so a reused editor picks up the current border
    // colour.
    fieldEditor_->setBorderColor(fieldEditorBorderColor());
    fieldEditor_->setBackgroundColor(std::nullopt);
    (void)area;
    return fieldEditor_.get();
}

std::vector<EditTextMenuItem> CLVDocumentView::editTextContextMenuItems(CLVTextArea &area)
{
    CanvasMenuPresenter *presenter = canvasContext().sessions().menuPresenter();
    return presenter ? presenter->editTextMenuItems(area) : std::vector<EditTextMenuItem>{};
}

void CLVDocumentView::setTextEditingGraphic(const std::shared_ptr<CLVGraphic> &graphic)
{
    selection_.setEditingGraphic(graphic);
    // Input methods compose into the field editor while a session runs.
    setAttribute(Qt::WA_InputMethodEnabled, graphic != nullptr);
    // The viewport of a scroll area is a widget of its own, so the attribute has to be switched on
    // both. A null graphic switches it off again and leaves the focus where it is.
    viewport()->setAttribute(Qt::WA_InputMethodEnabled, graphic != nullptr);
    if (graphic)
        setFocus(Qt::OtherFocusReason);
}

bool CLVDocumentView::fieldEditorKeyDown(const CanvasEvent &event)
{
    if (!fieldEditor_ || !fieldEditor_->delegate() || event.type != CanvasEventType::KeyDown)
        return false;
    // With Command held the key goes in by its character without modifiers, so that the editor can
    // recognise the command; otherwise the characters as typed go in.
    const bool command = (event.modifierFlags & kCommandKeyModifierFlag) != 0;
    return fieldEditor_->keyDown(command ? event.charactersIgnoringModifiers : event.characters, event.modifierFlags);
}

// Answers whether the press was used; false leaves it to the caller.
bool CLVDocumentView::fieldEditorMouseDown(const CanvasEvent &event)
{
    CLVTextArea *area = fieldEditor_ ? fieldEditor_->delegate() : nullptr;
    if (!area || event.type != CanvasEventType::LeftMouseDown)
        return false;
    const Point point = pointInUnturnedArea(*area, convertPointFromWindow(event.locationInWindow));
    // The strip of tab markers above the box takes its own presses and drags.
    if (area->tabsOnScreen() && rectContainsPoint(area->tabMarkersRect(), point)) {
        std::optional<TabMarkerGrab> grab;
        const bool used = area->checkTabAdjustAtPoint(point, event.modifierFlags, false, &grab);
        // A marker drag starts only when no tool session is running. Whatever happens to the grab,
        // a press on the strip returns here and never reaches the text below.
        if (grab && !canvasContext().sessions().toolSession()) {
            auto held = std::static_pointer_cast<CLVTextArea>(area->shared_from_this());
            canvasContext().sessions().beginDragSession(std::make_shared<TabMarkerDragSession>(*this, std::move(held), *grab));
        }
        return used;
    }
    const Rect frame = fieldEditor_->frame();
    const Rect text{frame.origin, {frame.size.width, std::max(frame.size.height, fieldEditor_->usedHeight())}};
    // Text that overflows the box still takes presses, because the tested rectangle joins the
    // hidden bounds with the full used height.
    if (!rectContainsPoint(rectUnion(area->hiddenBounds(), text), point))
        return false;
    fieldEditor_->mouseDown(point, (event.modifierFlags & kShiftKeyModifierFlag) != 0, event.clickCount);
    // From here until the release, drags go to the editor wherever the pointer is, as
    // fieldEditorMouseDragged() makes no position test.
    fieldEditorTracking_ = true;
    return true;
}

// Needs a press taken by fieldEditorMouseDown() first. The release is still answered with true,
// although it clears the tracking, so it counts as used by the text.
bool CLVDocumentView::fieldEditorMouseDragged(const CanvasEvent &event)
{
    CLVTextArea *area = fieldEditor_ ? fieldEditor_->delegate() : nullptr;
    if (!fieldEditorTracking_ || !area)
        return false;
    if (event.type == CanvasEventType::LeftMouseDragged)
        fieldEditor_->mouseDragged(pointInUnturnedArea(*area, convertPointFromWindow(event.locationInWindow)));
    else if (event.type == CanvasEventType::LeftMouseUp)
        fieldEditorTracking_ = false;
    return true;
}

std::vector<EditTextMenuItem> CLVDocumentView::tabMarkerMenuItems(Point documentPoint)
{
    CLVTextArea *area = fieldEditor_ ? fieldEditor_->delegate() : nullptr;
    // The editor having a delegate is not enough: the same area must also be the selection's
    // editing graphic and have its tab markers on screen.
    if (!area || textEditingGraphic() != area || !area->tabsOnScreen())
        return {};
    const Point point = pointInUnturnedArea(*area, documentPoint);
    // The markers answer only while they are enabled: more than one character selected.
    if (!rectContainsPoint(area->tabMarkersRect(), point)
        || fieldEditor_->selectRangeWithLimit(Index(area->clvContents().size())).length < 2)
        return {};
    // The dash patterns come from an optional callback; when it is not set, the menu is built with
    // an empty list.
    return area->tabsContextualMenu(point, namedDashes_ ? namedDashes_() : std::vector<std::shared_ptr<const CLVDashPattern>>{});
}

void CLVDocumentView::drawFieldEditor(const Rect &rect)
{
    CLVTextArea *area = fieldEditor_ ? fieldEditor_->delegate() : nullptr;
    GraphicsContext *context = GraphicsContext::current();
    if (!area || !context)
        return;
    // The rotation is confined between save and restore, so whatever is painted afterwards in this
    // context is not turned with the text.
    context->saveGraphicsState();
    const AffineTransform rotation = area->textRotationTransform();
    context->concatTransform(rotation);
    fieldEditor_->drawWithRect(rect, true);
    context->restoreGraphicsState();
}

bool CLVDocumentView::event(QEvent *event)
{
    // Qt sends ShortcutOverride before it matches shortcuts; accepting it makes the key arrive as
    // an ordinary key press. This happens only while an area is being edited.
    if (event->type() == QEvent::ShortcutOverride && fieldEditor_ && fieldEditor_->delegate()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Shift and the keypad flag are masked out, so Shift+A and a keypad digit count as plain
        // keys, and Control+Shift+Z passes as Control+Z does. Control+B stays a shortcut.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        const bool editingCommand = modifiers == Qt::ControlModifier
                                    && (key->key() == Qt::Key_A || key->key() == Qt::Key_C || key->key() == Qt::Key_X
                                        || key->key() == Qt::Key_V || key->key() == Qt::Key_Z);
        // Plain keys and the editing commands go to the text; other chords stay shortcuts.
        if (modifiers == Qt::NoModifier || editingCommand) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void CLVDocumentView::inputMethodEvent(QInputMethodEvent *event)
{
    if (fieldEditor_ && fieldEditor_->delegate()) {
        fieldEditor_->inputMethodEvent(*event);
        event->accept();
        return;
    }
    QAbstractScrollArea::inputMethodEvent(event);
}

QVariant CLVDocumentView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    CLVTextArea *area = fieldEditor_ ? fieldEditor_->delegate() : nullptr;
    if (!area)
        return QAbstractScrollArea::inputMethodQuery(query);
    const QVariant answer = fieldEditor_->inputMethodQuery(query);
    if (query != Qt::ImCursorRectangle)
        return answer;
    // The caret in device pixels of the viewport, turned with its area.
    const QRectF caret = answer.toRectF();
    // The editor answers in the unturned box, so the caret is first turned, which yields the
    // upright rectangle around it, and then mapped to the device. Answers to other queries pass
    // through unchanged.
    const Rect turned = area->spinBoundsWithRect({{caret.x(), caret.y()}, {caret.width(), caret.height()}});
    const Rect device = geometry_.documentRectToDevice(turned);
    return QRectF(device.origin.x, device.origin.y, device.size.width, device.size.height);
}

bool CLVDocumentView::doubleClickTextWithEvent(const CanvasEvent &event)
{
    if (!document_)
        return false;
    const Point point = convertPointFromWindow(event.locationInWindow);
    const GraphicList under = velloran::selCheckGraphicsUnderPoint(context_, point);
    std::shared_ptr<CLVGraphic> graphic;
    const std::shared_ptr<CLVGraphic> cleared = selection_.lastClearedSelection();
    // The graphic whose selection was cleared last takes precedence, provided it still lies under
    // the pointer.
    if (cleared && std::find(under.begin(), under.end(), cleared) != under.end()) {
        graphic = cleared;
    } else {
        std::shared_ptr<CLVGraphic> selectedOne;
        int selectedCount = 0;
        for (const std::shared_ptr<CLVGraphic> &candidate : under) {
            if (candidate->selected()) {
                selectedOne = candidate;
                ++selectedCount;
            }
        }
        // A selected graphic wins only when it is the sole selected one under the pointer; with
        // none or with two, the topmost decision is left to graphicUnderPoint().
        graphic = selectedCount == 1 ? selectedOne : selection_.graphicUnderPoint(point);
    }
    CLVGraphic *content = graphic ? graphic->editableContentAtPoint(point) : nullptr;
    auto *area = textAreaGraphicOf(content);
    if (!area)
        return false;
    // Handles are tested before editing begins, so a double click on one clears its stretch or
    // rotation and leaves the selection alone.
    switch (area->doubleClickClearStretchWithHitPoint(point)) {
    case kDoubleClickAcrossKnob:
        area->acrossClearStretchText();
        return true;
    case kDoubleClickDownKnob:
        area->downClearStretchText();
        return true;
    case kDoubleClickCornerKnob:
        area->clearStretchText();
        return true;
    case kDoubleClickAngleKnob:
        area->clearRotationText();
        return true;
    default:
        break;
    }
    // Held across the next call so that the area stays alive while the selection lets go of its
    // graphics.
    const std::shared_ptr<CLVGraphic> text = area->shared_from_this();
    selection_.clearSelectionAction();
    selection_.selectGraphicAction(text);
    // The click is turned back into the unturned box, where the caret position is looked up.
    area->startEditingAtPoint(pointInUnturnedArea(*area, point), this);
    return true;
}

} // namespace velloran
