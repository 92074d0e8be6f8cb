/*
 * Carries out the drawer's edits of a corner's start point, smoothness and frame, its choice of
 * cursor mode, and its copying and pasting of a text font. The corner actions first resolve the
 * focus graphic to a corner role and do nothing without one. Start point and smoothness are
 * described as a DetailsFieldEdit and run by performDetailsFieldEdit, while the frame state
 * registers its own undo. Whichever way a corner edit comes in, changeCorner makes the change, so
 * the outline is rebuilt each time. The cursor mode goes to the document's settings first and from
 * there to the canvas and the app's state.
 */
#include "ui/details/DetailsMoreDetails.h"

#include "application/CLVAppDelegate.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasSessionHost.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/DrawingViewSettings.h"
#include "model/document/windowstate/DocumentWindowState.h"
#include "model/document/windowstate/WindowStateNames.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/math/CornerRoles.h"
#include "model/roles/TextEditingRole.h"
#include "platform/PropertyList.h"
#include "platform/UndoManager.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsFieldAction.h"
#include "ui/details/DetailsPageRoles.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// The smoothness values of the curvature pop-up's three items.
constexpr double kCornerSmoothness[] = {1.0, 0.75, 0.5};
// A new smoothness must differ by more than this to count as a change: at 0.75, an entry of
// 0.75005 is ignored and 0.7502 is taken.
constexpr double kCornerSmoothnessChangeLimit = 1e-4;

// The focus graphic together with its corner role. Both are plain pointers that own nothing, so a
// FocusCorner is looked up anew for each action and not kept. It tests true only when the graphic
// is also on a layer, which the field edits need for their layer.
struct FocusCorner {
    CLVGraphic *graphic = nullptr;
    CornerShapeRole *role = nullptr;
    explicit operator bool() const { return graphic && role && graphic->graphicLayer(); }
};

FocusCorner focusCorner(const CLVGDetailsDrawer &drawer)
{
    CLVGraphic *graphic = drawer.focusGraphicWithRole<CornerShapeRole>();
    return {graphic, graphic ? graphic->role<CornerShapeRole>() : nullptr};
}

// Invalidates, changes, rebuilds the outline and announces it.
template <class Change>
void changeCorner(CLVGDetailsDrawer &drawer, const FocusCorner &corner, Change &&change)
{
    // The order matters: the graphic is invalidated while it still has its old shape, the outline
    // is rebuilt from the new values, and only then is the change announced, so that listeners
    // find the finished outline.
    drawer.invalidateGraphic(*corner.graphic);
    change(*corner.role);
    corner.role->bezCreate();
    corner.graphic->didChange();
}

enum class CornerAxis { X, Y };

// Shared by the X and Y fields, which differ only in the coordinate read and written, the field
// kind and the undo name. The self argument is the public action itself, handed on to
// performDetailsFieldEdit.
void cornerStartAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, CornerAxis axis,
                       DetailsFieldActionFunction self)
{
    const FocusCorner corner = focusCorner(drawer);
    if (!corner)
        return;
    const bool x = axis == CornerAxis::X;
    DetailsFieldEdit edit;
    edit.kind = x ? DetailsFieldKind::XPosition : DetailsFieldKind::YPosition;
    edit.layer = corner.graphic->graphicLayer();
    edit.undoName = clvLocalizedString(QString::fromLatin1(x ? "Change X Corner Start" : "Change Y Corner Start"));
    edit.currentValue = [role = corner.role, x] { return x ? role->startCornerArc().x : role->startCornerArc().y; };
    edit.apply = [&drawer, corner, x](double value) {
        changeCorner(drawer, corner, [x, value](CornerShapeRole &role) {
            // The point is read at the moment of the change so that the other coordinate is kept:
            // with a start of (10, 20), entering 15 for X gives (15, 20).
            const Point old = role.startCornerArc();
            role.setStartCornerArc(x ? Point{value, old.y} : Point{old.x, value});
        });
    };
    performDetailsFieldEdit(drawer, input, self, edit);
}

// Null without a canvas, because the delegate is reached through the canvas's sessions.
CLVAppDelegate *appDelegateOf(const CLVGDetailsDrawer &drawer)
{
    CanvasContext *canvas = drawer.canvas();
    return canvas ? canvas->sessions().appDelegate() : nullptr;
}

// The corner's smoothness, taken as a plain number and kept within the corner's limits.
void cornerSmoothTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    const FocusCorner corner = focusCorner(drawer);
    if (!corner)
        return;
    // Used by both the test and the change, so the value compared is the one that would be stored.
    // With the corner already at its upper limit, a larger entry is clamped back to that limit and
    // counts as no change.
    const auto smoothness = [](double value) {
        return std::clamp(value, CornerShapeRole::kCornerMinYShift, CornerShapeRole::kCornerMaxYShift);
    };
    DetailsFieldEdit edit;
    edit.kind = DetailsFieldKind::Number;
    edit.layer = corner.graphic->graphicLayer();
    edit.undoName = clvLocalizedString(QStringLiteral("Change Math Variable 1"));
    edit.currentValue = [role = corner.role] { return role->mathVariable1(); };
    edit.accepts = [role = corner.role, smoothness](double value) {
        return std::abs(smoothness(value) - role->mathVariable1()) > kCornerSmoothnessChangeLimit;
    };
    edit.apply = [&drawer, corner, smoothness](double value) {
        changeCorner(drawer, corner, [&](CornerShapeRole &role) { role.setMathVariable1(smoothness(value)); });
    };
    performDetailsFieldEdit(drawer, input, &cornerSmoothTextFieldAction, edit);
}

} // namespace

void cornerXStartAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    cornerStartAction(drawer, input, CornerAxis::X, &cornerXStartAction);
}

void cornerYStartAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    cornerStartAction(drawer, input, CornerAxis::Y, &cornerYStartAction);
}

void cornerFrameAction(CLVGDetailsDrawer &drawer, bool frame)
{
    const FocusCorner corner = focusCorner(drawer);
    CLVDocument *document = drawer.document();
    if (!corner || !document)
        return;
    const bool old = corner.role->frameCorner();
    // Leaving here when the state is the same keeps an undo step that changes nothing from being
    // registered.
    if (old == frame)
        return;
    CLVGDetailsDrawer *target = &drawer;
    UndoManager &undo = documentContextOf(document)->undoManager();
    undo.registerUndo(target, [target, old] { cornerFrameAction(*target, old); });
    undo.setActionName(clvLocalizedString(QStringLiteral("Change Frame Corner")));
    changeCorner(drawer, corner, [frame](CornerShapeRole &role) { role.setFrameCorner(frame); });
}

void cornerSmoothPopupAction(CLVGDetailsDrawer &drawer, int index)
{
    if (index < 0 || index >= int(std::size(kCornerSmoothness)) || !focusCorner(drawer))
        return;
    // The chosen value takes the same path as a typed one, with the same clamping, change test and
    // undo name: item 1 enters 0.75. Choosing the item that matches the present smoothness
    // therefore changes nothing.
    cornerSmoothTextFieldAction(drawer, DetailsFieldInput{kCornerSmoothness[index], std::nullopt});
}

void cursorModeAction(CLVGDetailsDrawer &drawer, const QString &title)
{
    CLVDocument *document = drawer.document();
    if (!document)
        return;
    // The settings must hold the new mode before the canvas is told to load it and before it is
    // read back below for the app's state. No undo is registered here for the mode.
    viewSettingsOf(document)->setCursorMode(cursorModeFromName(title, true));
    if (CanvasContext *canvas = drawer.canvas())
        canvas->cursorTracking().loadCursorMode();
    // New drawings of this session and of the next launch take the mode.
    if (CLVAppDelegate *delegate = appDelegateOf(drawer)) {
        // The field serves the running session and the recorded name the next launch. Without a
        // canvas there is no delegate, and only the document's settings change.
        delegate->fields().cursorMode = viewSettingsOf(document)->cursorMode();
        delegate->recordAppState(PlistValue::string(nameFromCursorMode(viewSettingsOf(document)->cursorMode(), false)),
                                 QString::fromLatin1(kCursorModeKey));
    }
}

void copeeFontTextFontAction(CLVGDetailsDrawer &drawer)
{
    // Holding the shared pointer keeps the graphic alive during the call, since the role found
    // below is only a plain pointer. Without a focus graphic, or with one that offers no text
    // role, nothing happens.
    const std::shared_ptr<CLVGraphic> focus = drawer.focusGraphic();
    if (auto *text = focus ? textTargetRole(*focus) : nullptr)
        text->copeeFontTextFontAction(nullptr);
}

void pasteFontTextFontAction(CLVGDetailsDrawer &drawer)
{
    // Resolves its target just as the copying does, so the font goes to the focus graphic's text
    // alone and not to the rest of the selection.
    const std::shared_ptr<CLVGraphic> focus = drawer.focusGraphic();
    if (auto *text = focus ? textTargetRole(*focus) : nullptr)
        text->pasteFontTextFontAction(nullptr);
}

} // namespace velloran
