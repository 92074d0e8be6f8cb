/*
 * Keeps one cached bar in step with the drawing: touchBar() builds it through CLVTouchBar and
 * stores it in windowBar_, and the observer set up in the constructor clears it when a graphic
 * changes. The palette actions and the text colour action raise holdOffTouchbarColorChange_ while
 * they work, so changes notified during that time leave the bar standing. The CLVTouchBar object
 * outlives such drops and supplies the next bar.
 */
#include "ui/touchbar/TouchBarController.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/group/CLVGroup.h"
#include "model/path/CLVBezier.h"
#include "model/roles/TouchBarRole.h"
#include "model/hosts/GraphicRoles.h"
#include "ui/touchbar/TouchBarHosts.h"

namespace velloran {

TouchBarController::TouchBarController(CLVDocumentController &controller, const TouchBarServices &services)
    : controller_(controller), services_(services)
{
    // Kept on every platform: there is no touch bar to ask, but the model follows the drawing.
    graphicChangeObserver_ = NotificationCenter::defaultCenter().addObserver(
        [this](const Notification &) { graphicChanged(); }, QString::fromLatin1(kGraphicDidChangeNotification), nullptr, this);
}

TouchBarController::~TouchBarController()
{
    // The observer's lambda holds this object's pointer, so it has to be gone before the members
    // are; the pointer is the same owner that was given at registration.
    NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(this));
}

std::optional<CLVTouchBarBar> TouchBarController::makeTouchBar()
{
    // Built with the document and canvas context that the controller has at this moment, then
    // kept: later calls reuse it after windowBar_ was dropped.
    if (!touchBar_)
        touchBar_ = std::make_unique<CLVTouchBar>(*this, &controller_, controller_.document(), controller_.canvasContext());
    return touchBar_->clvMakeTouchBar();
}

const std::optional<CLVTouchBarBar> &TouchBarController::touchBar()
{
    // makeTouchBar may give nothing; windowBar_ then stays empty and the next request tries again.
    if (!windowBar_)
        windowBar_ = makeTouchBar();
    return windowBar_;
}

void TouchBarController::graphicChanged()
{
    if (holdOffTouchbarColorChange_ || controller_.anyHoldOffSync())
        return;
    dropTouchBar();
}

void TouchBarController::fillColorWellAction(const Color &color)
{
    holdOffTouchbarColorChange_ = true;
    if (TouchBarStylePalette *palette = services_.stylePalette)
        palette->fillColorWellAction(color);
    holdOffTouchbarColorChange_ = false;
}

void TouchBarController::lineColorWellAction(const Color &color)
{
    holdOffTouchbarColorChange_ = true;
    if (TouchBarStylePalette *palette = services_.stylePalette)
        palette->lineColorWellAction(color);
    holdOffTouchbarColorChange_ = false;
}

void TouchBarController::setLineWidthWithNumber(double points)
{
    holdOffTouchbarColorChange_ = true;
    if (TouchBarStylePalette *palette = services_.stylePalette)
        palette->setLineWidthWithNumber(points);
    holdOffTouchbarColorChange_ = false;
}

void TouchBarController::textColorTouchBarAction(const std::optional<Color> &color, bool withUndo)
{
    CanvasContext *view = controller_.canvasContext();
    if (!color || !view)
        return;
    holdOffTouchbarColorChange_ = true;
    const GraphicsColor graphicsColor = graphicsColorFromColor(*color);
    // A copy: recolouring may change the selection.
    const std::vector<std::shared_ptr<CLVGraphic>> graphics(view->selection().selectedGraphics().begin(), view->selection().selectedGraphics().end());
    // The first branch that fits wins, so a graphic is coloured through one role: a text area,
    // else a group, else a path whose annotation is in use. Other graphics are passed over.
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        // A text area keeps the picker's colour space; a group passes the colour on as sRGB.
        if (auto *area = graphic->role<TextAreaRole>()) {
            area->touchBarSetTextColorObject(*color, withUndo);
        } else if (auto *touchBar = graphic->role<TouchBarRole>(); touchBar && CLVGroup::asGroup(graphic.get())) {
            touchBar->touchBarSetTextColor(graphicsColor, withUndo);
        } else if (auto *bezier = graphic->role<PathRole>(); bezier && bezier->annotationInUse()) {
            bezier->pathGraphic().touchBarSetAnnotationTextColor(*color, withUndo);
        }
    }
    holdOffTouchbarColorChange_ = false;
}

void TouchBarController::cleanControllerTriad()
{
    if (touchBar_)
        touchBar_->cleanControllerTriad();
}

} // namespace velloran
