/*
 * Runs in-place text editing for a canvas context with one field editor, which is made on first
 * request and reused for whichever area is edited next. The editor's delegate marks a running
 * session: without one, the key, pointer, input-method and drawing paths end early and leave the
 * event to the caller. Pointer positions go from window to document and then back through the
 * area's rotation, while drawing and the caret rectangle go through the rotation towards the
 * screen. The editing graphic is stored in the context's selection, palettes and spelling come
 * from its text services, and menus, text input and tab marker drags are passed to the host.
 */
#include "canvas/editing/CanvasTextEditing.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasServices.h"
#include "canvas/context/CanvasEvent.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "canvas/hittest/CanvasContextHitTests.h"
#include "canvas/selection/CanvasSelection.h"
#include "platform/GraphicsContext.h"
#include "platform/ModifierFlags.h"
#include "text/area/CLVTextArea.h"
#include "text/area/TextPalettesHost.h"
#include "text/drawing/CLVDrawTextView.h"
#include "text/editing/CLVEditTextView.h"
#include "text/editing/TextSpellChecker.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QRectF>
#include <QWidget>

#include <algorithm>

namespace velloran {

namespace {

// Stretch and rotation handles of a text area whose double click clears them.
constexpr Index kDoubleClickAcrossKnob = 9;
// The four numbers are matched against what doubleClickClearStretchWithHitPoint() returns, so they
// have to stay in step with the text area. A value outside 9 to 12 lets the double click go on to
// editing.
constexpr Index kDoubleClickDownKnob = 10;
constexpr Index kDoubleClickCornerKnob = 11;
constexpr Index kDoubleClickAngleKnob = 12;
// Widens the redraw on all four sides through a negated inset; an area 50 wide is redrawn 58 wide.
constexpr double kFieldEditorRedrawMargin = 4;

// The point in the unturned box of the area.
Point pointInUnturnedArea(const CLVTextArea &area, Point point)
{
    // Undoes the area's rotation so that a pointer position can be compared with rectangles kept
    // unturned, such as the editor's frame. If the transform cannot be inverted, the point is
    // returned unchanged.
    const std::optional<AffineTransform> inverse = area.textRotationTransform().inverted();
    return inverse ? inverse->transformPoint(point) : point;
}

} // namespace

// The drawing text view exists from the start, whereas the field editor waits for
// editTextViewForTextArea(); the other methods therefore test fieldEditor_ before using it.
CanvasTextEditing::CanvasTextEditing(CanvasContext &context, CanvasTextEditingHost &host)
    : context_(context), host_(host), drawTextView_(std::make_unique<CLVDrawTextView>())
{
}

CanvasTextEditing::~CanvasTextEditing()
{
    // The widget given to setEditTextView() belongs to this object and is held by a plain pointer,
    // so it has to be deleted by hand.
    delete editTextView_;
}

const CLVGraphic *CanvasTextEditing::textEditingGraphic() const
{
    // The selection keeps the editing graphic; the pointer returned here carries no ownership and
    // is null when nothing is being edited.
    return context_.selection().editingGraphic().get();
}

const TextServices &CanvasTextEditing::textServices() const
{
    return context_.services().text;
}

bool CanvasTextEditing::typographyPaletteVisible() const
{
    // The palettes are optional: without them the answer is false, and the two update methods
    // below do nothing.
    const TextPalettesHost *palettes = textServices().palettes;
    return palettes && palettes->textPalettesVisible();
}

void CanvasTextEditing::updateTypographyPaletteWithSelectedGraphics()
{
    if (TextPalettesHost *palettes = textServices().palettes)
        palettes->updateWithSelectedGraphics(context_.selectedGraphics());
}

void CanvasTextEditing::selectionChangedTextView(CLVEditTextView &view)
{
    if (TextPalettesHost *palettes = textServices().palettes)
        palettes->selectionChangedTextView(view);
}

CLVRange CanvasTextEditing::fieldEditorSelection() const
{
    // Before the first editor exists, the answer is a default range.
    return fieldEditor_ ? fieldEditor_->selectedRange() : CLVRange{};
}

void CanvasTextEditing::setFieldEditorText(const AttributedText &text, CLVRange selection)
{
    // Text set before an editor exists is dropped, not kept for later.
    if (fieldEditor_)
        fieldEditor_->replaceAllText(text, selection);
}

// Needs a document, otherwise it returns null. The area does not influence which editor comes
// back, since there is just the one.
CLVEditTextView *CanvasTextEditing::editTextViewForTextArea(CLVTextArea &area)
{
    if (!context_.document())
        return nullptr;
    if (!fieldEditor_) {
        fieldEditor_ = std::make_unique<CLVEditTextView>();
        // Asks for the delegate each time it fires, because the reused editor changes areas
        // between sessions; with no area there is nothing to redraw.
        fieldEditor_->setNeedsDisplayHandler([this] {
            CLVTextArea *edited = fieldEditor_ ? fieldEditor_->delegate() : nullptr;
            if (!edited)
                return;
            const Rect frame = fieldEditor_->frame();
            // The frame height is a minimum: 30 high with 48 of text used gives 48, so lines below
            // the frame are redrawn too.
            const Rect text{frame.origin, {frame.size.width, std::max(frame.size.height, fieldEditor_->usedHeight())}};
            const Rect turned = edited->spinBoundsWithRect(text);
            context_.setNeedsDisplayInRect(rectInset(rectUnion(edited->drawingBounds(), turned), -kFieldEditorRedrawMargin,
                                                     -kFieldEditorRedrawMargin));
        });
    }
    // Both colours are applied at each request, so the border follows the current setting and the
    // editor has no background of its own.
    fieldEditor_->setBorderColor(fieldEditorBorderColor());
    fieldEditor_->setBackgroundColor(std::nullopt);
    (void)area;
    return fieldEditor_.get();
}

std::vector<EditTextMenuItem> CanvasTextEditing::editTextContextMenuItems(CLVTextArea &area)
{
    return host_.editTextMenuItems(area);
}

void CanvasTextEditing::setTextEditingGraphic(const std::shared_ptr<CLVGraphic> &graphic)
{
    // A null graphic ends the editing state, and the host is then told to stop taking text input.
    context_.selection().setEditingGraphic(graphic);
    // Input methods compose into the field editor while a session runs.
    host_.setTakesTextInput(graphic != nullptr);
}

void CanvasTextEditing::pauseTextTapeTool()
{
    context_.cursorTracking().pauseTapeTool();
}

void CanvasTextEditing::resumeTextTapeTool()
{
    context_.cursorTracking().resumeTapeTool();
}

TextSpellChecker *CanvasTextEditing::textSpellChecker()
{
    return textServices().spellChecker;
}

bool CanvasTextEditing::checkSpellingAsYouType() const
{
    const TextServices &services = textServices();
    // An unset callback counts as off, and testing it first matters because calling an empty
    // std::function throws.
    return services.checkSpellingAsYouType && services.checkSpellingAsYouType();
}

bool CanvasTextEditing::correctSpellingAutomatically() const
{
    const TextServices &services = textServices();
    return services.correctSpellingAutomatically && services.correctSpellingAutomatically();
}

Rect CanvasTextEditing::textCanvasBounds() const
{
    return context_.geometry().canvasRect();
}

bool CanvasTextEditing::fieldEditorKeyDown(const CanvasEvent &event)
{
    if (!fieldEditor_ || !fieldEditor_->delegate() || event.type != CanvasEventType::KeyDown)
        return false;
    // Command chords are passed by their character without modifiers, ordinary typing by the
    // characters the key produced.
    const bool command = (event.modifierFlags & kCommandKeyModifierFlag) != 0;
    return fieldEditor_->keyDown(command ? event.charactersIgnoringModifiers : event.characters, event.modifierFlags);
}

// True means the press was used by the text or its tab markers. A press outside both returns false
// and does not start tracking.
bool CanvasTextEditing::fieldEditorMouseDown(const CanvasEvent &event)
{
    CLVTextArea *area = fieldEditor_ ? fieldEditor_->delegate() : nullptr;
    if (!area || event.type != CanvasEventType::LeftMouseDown)
        return false;
    const Point point = pointInUnturnedArea(*area, context_.documentPointFromWindow(event.locationInWindow));
    // The strip of tab markers above the box takes its own presses and drags.
    if (area->tabsOnScreen() && rectContainsPoint(area->tabMarkersRect(), point)) {
        std::optional<TabMarkerGrab> grab;
        const bool used = area->checkTabAdjustAtPoint(point, event.modifierFlags, false, &grab);
        // The press itself is handled by the area; only when it caught a marker does the host get
        // a shared pointer to the area and run the drag. Presses on the strip end here in either
        // case.
        if (grab)
            host_.beginTabMarkerDrag(sharedGraphicOf(area->shared_from_this(), area), *grab);
        return used;
    }
    const Rect frame = fieldEditor_->frame();
    // Overflowing text stays clickable: the used height replaces the frame height when it is
    // larger, and the area's hidden bounds are added below.
    const Rect text{frame.origin, {frame.size.width, std::max(frame.size.height, fieldEditor_->usedHeight())}};
    if (!rectContainsPoint(rectUnion(area->hiddenBounds(), text), point))
        return false;
    fieldEditor_->mouseDown(point, (event.modifierFlags & kShiftKeyModifierFlag) != 0, event.clickCount);
    // Lets the following drags through in fieldEditorMouseDragged(), including those that leave
    // the box.
    fieldEditorTracking_ = true;
    return true;
}

bool CanvasTextEditing::fieldEditorMouseDragged(const CanvasEvent &event)
{
    CLVTextArea *area = fieldEditor_ ? fieldEditor_->delegate() : nullptr;
    // Both conditions matter: a drag that began outside the text is not taken over, and one whose
    // session ended meanwhile is no longer sent to the editor.
    if (!fieldEditorTracking_ || !area)
        return false;
    if (event.type == CanvasEventType::LeftMouseDragged)
        fieldEditor_->mouseDragged(pointInUnturnedArea(*area, context_.documentPointFromWindow(event.locationInWindow)));
    else if (event.type == CanvasEventType::LeftMouseUp)
        fieldEditorTracking_ = false;
    // While tracking, the release too is reported as used, after it has cleared the flag.
    return true;
}

// Decides without accepting the event itself; outside a session no key is claimed.
bool CanvasTextEditing::takesShortcut(const QKeyEvent &key) const
{
    if (!fieldEditor_ || !fieldEditor_->delegate())
        return false;
    // Shift and keypad do not count as modifiers here: Shift+A is typing and Control+Shift+V is an
    // editing command, while Alt+A or Control+S is left to the shortcuts.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    const bool editingCommand = modifiers == Qt::ControlModifier
                                && (key.key() == Qt::Key_A || key.key() == Qt::Key_C || key.key() == Qt::Key_X
                                    || key.key() == Qt::Key_V || key.key() == Qt::Key_Z);
    // Plain keys and the editing commands go to the text; other chords stay shortcuts.
    return modifiers == Qt::NoModifier || editingCommand;
}

bool CanvasTextEditing::inputMethodEvent(QInputMethodEvent &event)
{
    if (!fieldEditor_ || !fieldEditor_->delegate())
        return false;
    fieldEditor_->inputMethodEvent(event);
    event.accept();
    return true;
}

// No value means that no text is being edited, which lets the caller tell this apart from an empty
// answer of the editor.
std::optional<QVariant> CanvasTextEditing::inputMethodQuery(Qt::InputMethodQuery query) const
{
    CLVTextArea *area = fieldEditor_ ? fieldEditor_->delegate() : nullptr;
    if (!area)
        return std::nullopt;
    const QVariant answer = fieldEditor_->inputMethodQuery(query);
    if (query != Qt::ImCursorRectangle)
        return answer;
    // The caret in device pixels of the viewport, turned with its area.
    const QRectF caret = answer.toRectF();
    // Order matters: the caret is turned in document coordinates first, then converted to the
    // device. A caret 1 by 20 in an area turned a quarter gives a rectangle about 20 by 1.
    const Rect turned = area->spinBoundsWithRect({{caret.x(), caret.y()}, {caret.width(), caret.height()}});
    const Rect device = context_.geometry().documentRectToDevice(turned);
    return QVariant(QRectF(device.origin.x, device.origin.y, device.size.width, device.size.height));
}

std::vector<EditTextMenuItem> CanvasTextEditing::tabMarkerMenuItems(Point documentPoint)
{
    CLVTextArea *area = fieldEditor_ ? fieldEditor_->delegate() : nullptr;
    // Besides having a delegate, the editor must be on the very graphic the selection names as
    // edited, with its markers showing.
    if (!area || textEditingGraphic() != area || !area->tabsOnScreen())
        return {};
    const Point point = pointInUnturnedArea(*area, documentPoint);
    // The markers answer only while they are enabled: more than one character selected.
    if (!rectContainsPoint(area->tabMarkersRect(), point)
        || fieldEditor_->selectRangeWithLimit(Index(area->clvContents().size())).length < 2)
        return {};
    // Without a callback for named dashes the menu gets an empty list.
    return area->tabsContextualMenu(point, namedDashes_ ? namedDashes_() : std::vector<std::shared_ptr<const CLVDashPattern>>{});
}

void CanvasTextEditing::drawFieldEditor(const Rect &rect)
{
    CLVTextArea *area = fieldEditor_ ? fieldEditor_->delegate() : nullptr;
    GraphicsContext *context = GraphicsContext::current();
    if (!area || !context)
        return;
    // Saved so that the rotation applied for the editor does not carry over to later painting in
    // the same context.
    context->saveGraphicsState();
    const AffineTransform rotation = area->textRotationTransform();
    context->concatTransform(rotation);
    fieldEditor_->drawWithRect(rect, true);
    context->restoreGraphicsState();
}

bool CanvasTextEditing::doubleClickTextWithEvent(const CanvasEvent &event)
{
    if (!context_.document())
        return false;
    CanvasSelection &selection = context_.selection();
    const Point point = context_.documentPointFromWindow(event.locationInWindow);
    const CanvasTextEditingHost::GraphicList under = selCheckGraphicsUnderPoint(context_, point);
    std::shared_ptr<CLVGraphic> graphic;
    const std::shared_ptr<CLVGraphic> cleared = selection.lastClearedSelection();
    // The last deselected graphic is preferred, but only if the hit list for this point still
    // contains it.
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
        // One selected candidate is unambiguous and is taken; with zero or several,
        // graphicUnderPoint() decides.
        graphic = selectedCount == 1 ? selectedOne : selection.graphicUnderPoint(point);
    }
    // The graphic hit need not be the text itself, so it is asked for the editable content at the
    // point; if that yields no text area, the double click is not handled.
    CLVGraphic *content = graphic ? graphic->editableContentAtPoint(point) : nullptr;
    auto *area = textAreaGraphicOf(content);
    if (!area)
        return false;
    // A hit on a handle clears the matching stretch or rotation and returns before the selection
    // is touched or a session starts.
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
    // This reference keeps the area alive while clearSelectionAction() runs, and it is what gets
    // selected next, so the text alone is selected when editing starts.
    const std::shared_ptr<CLVGraphic> text = area->shared_from_this();
    selection.clearSelectionAction();
    selection.selectGraphicAction(text);
    area->startEditingAtPoint(pointInUnturnedArea(*area, point), &context_.graphicViewHost());
    return true;
}

// Takes ownership of the widget and deletes the one held before; null just removes it. The widget
// passed in must not be the one already held, since that is deleted first.
void CanvasTextEditing::setEditTextView(QWidget *editTextView)
{
    delete editTextView_;
    editTextView_ = editTextView;
}

} // namespace velloran
