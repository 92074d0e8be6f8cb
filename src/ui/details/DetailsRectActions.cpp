/*
 * Turns a number typed in the drawer's rectangle fields, or a pin chosen in its pop-up, into a
 * change of the selected graphics. The field actions only pick an axis and a side; resize and
 * moveSelection read the geometry, fill a DetailsFieldEdit with the value now shown, the undo name
 * and the change itself, and hand it to performDetailsFieldEdit. The pin decides which point stays
 * put or is measured: the graphic's own for one graphic, the document's for several. Changes that
 * walk the selection run inside a SelectionChangeBatch. The pin pop-up makes no field edit; it
 * stores the pin and reloads the page.
 */
#include "ui/details/DetailsRectActions.h"

#include "attributes/CLVLock.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/CLVAffineTrans.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"
#include "model/properties/DocumentSettingsDefaults.h"
#include "model/shapes/RectangleFrameRole.h"
#include "platform/NotificationCenter.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsFieldAction.h"

#include <algorithm>

namespace velloran {

namespace {

enum class Axis { X, Y };

// A selection's common box below this is no box to scale.
constexpr double kSmallestScaledSide = 0.01;

// Which of the three columns (or rows) a pin stands in: 0 the near edge, 1 the middle, 2 the far.
int pinBand(GridRefPosition pin, Axis axis)
{
    // Pins count row by row from 0 to 8, so the remainder by 3 is the column and the quotient the
    // row. Pin 5 gives band 2 on X (far column) and band 1 on Y (middle row). A code outside the
    // range counts as the near edge on both axes.
    const int code = int(pin);
    if (code < 0 || code > 8)
        return 0;
    return axis == Axis::X ? code % 3 : code / 3;
}

// Distance from the near edge to the band's point: on a side of 80, bands 0, 1 and 2 give 0, 40
// and 80.
double bandOffset(int band, double side)
{
    return band == 1 ? side / 2 : band == 2 ? side : 0;
}

// Each graphic's change would resynchronise the drawer over the whole selection, which makes an
// edit of many graphics quadratic: their changes are held off and announced once, after the last.
class SelectionChangeBatch {
public:
    explicit SelectionChangeBatch(CLVGDetailsDrawer &drawer)
        : controller_(drawer.controller())
        , document_(drawer.document())
    {
        // The controller is kept from construction, so the push here and the pop in the destructor
        // reach the same one. The class cannot be copied, since a copy would pop a second time.
        if (controller_)
            controller_->pushHoldOffSync(HoldOffLevel::Size);
    }
    ~SelectionChangeBatch()
    {
        // The hold is released before the notice is posted, so listeners hear of the finished
        // change with this batch's hold already gone. Being in the destructor, both steps also
        // happen when the loop is left early.
        if (controller_)
            controller_->popHoldOffSync();
        if (document_)
            NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kGraphicDidChangeNotification),
                                                                     document_);
    }
    SelectionChangeBatch(const SelectionChangeBatch &) = delete;
    SelectionChangeBatch &operator=(const SelectionChangeBatch &) = delete;

private:
    CLVDocumentController *controller_;
    CLVDocument *document_;
};

QString undoName(Axis axis, const char *x, const char *y)
{
    return clvLocalizedString(QString::fromLatin1(axis == Axis::X ? x : y));
}

// Does nothing unless the focus graphic has a RectangleFrameRole, lies on a layer and the drawer
// has a controller. The frame is rebuilt with its origin unchanged, which holds the near edge, and
// is then moved if the pin asks for another edge or the middle to stay.
void resizeOneRectangle(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, Axis axis,
                        DetailsFieldActionFunction self)
{
    CLVGraphic *graphic = drawer.focusGraphicWithRole<RectangleFrameRole>();
    auto *frame = roleOf<RectangleFrameRole>(graphic);
    CLVDocumentController *controller = drawer.controller();
    if (!frame || !graphic->graphicLayer() || !controller)
        return;
    // Smallest side an entry can produce; a smaller entry is raised to it in apply rather than
    // refused.
    const double minimum = controller->graphicHalfHandleWidth() / 2;
    DetailsFieldEdit edit;
    edit.kind = DetailsFieldKind::Length;
    edit.layer = graphic->graphicLayer();
    edit.undoName = undoName(axis, "Change Rectangle Width", "Change Rectangle Height");
    // Reads the bounds each time it is called, so it follows the rectangle after a change.
    edit.currentValue = [graphic, axis] {
        const Rect bounds = graphic->hiddenBounds();
        return axis == Axis::X ? bounds.width() : bounds.height();
    };
    edit.apply = [&drawer, rectangle = graphic, frame, axis, minimum](double entered) {
        const double side = std::max(minimum, entered);
        const Rect old = rectangle->hiddenBounds();
        // Comes before the frame is rebuilt, while the graphic still has its old bounds, so that
        // the area it leaves is redrawn.
        drawer.invalidateGraphic(*rectangle);
        Rect resized = old;
        (axis == Axis::X ? resized.size.width : resized.size.height) = side;
        frame->bezCreateWithRect(resized);
        // The bounds must follow the new frame before the graphic is moved and announced.
        rectangle->makeBoundsValid();
        const int band = pinBand(detailsGraphicPin(*rectangle), axis);
        const double oldSide = axis == Axis::X ? old.width() : old.height();
        // Undoes the growth on the side the pin holds. A rectangle from 10 to 110 narrowed to 60
        // first spans 10 to 70; a far pin shifts it by 100 - 60 = 40 to 50 to 110, a middle pin by
        // 20 to 30 to 90, whose middle is still 60.
        const double shift = band == 1 ? (oldSide - side) / 2 : band == 2 ? oldSide - side : 0;
        if (shift != 0) {
            const double dx = axis == Axis::X ? shift : 0;
            const double dy = axis == Axis::Y ? shift : 0;
            rectangle->moveBy(dx, dy);
            rectangle->didMoveWithVector(dx, dy);
        }
        rectangle->didChange();
    };
    performDetailsFieldEdit(drawer, input, self, edit);
}

void resizeSelection(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, Axis axis,
                     DetailsFieldActionFunction self)
{
    CLVDocument *document = drawer.document();
    CLVLayer *layer = document ? document->activeLayer() : nullptr;
    if (!layer)
        return;
    // The common box is measured once, before the edit; the shown value, the acceptance test and
    // the scale factor all use this same measurement.
    const Rect box = document->hiddenBoundsForGraphics(drawer.orderedSelectedGraphics(), false);
    const double boxSide = axis == Axis::X ? box.width() : box.height();
    DetailsFieldEdit edit;
    edit.kind = DetailsFieldKind::Length;
    edit.layer = layer;
    edit.undoName = undoName(axis, "Change Selections Width", "Change Selections Height");
    edit.currentValue = [boxSide] { return boxSide; };
    // A side of nothing, or a box of nothing, scales nothing; the field then shows the box again.
    edit.accepts = [boxSide](double side) { return side > kSmallestScaledSide && boxSide > kSmallestScaledSide; };
    // The factor is the typed side over the old one: 50 typed for a box 200 wide scales X by 0.25
    // and leaves Y at 1. The division relies on accepts having refused a box side near zero.
    edit.apply = [&drawer, document, box, boxSide, axis](double side) {
        const Point hold = rectPointForPosition(GridRefPosition(document->pinGridRefPosition()), box);
        const double factor = side / boxSide;
        scaleSelectedGraphics(drawer,
                              axis == Axis::X ? AffineTransform::scaling(factor, 1) : AffineTransform::scaling(1, factor),
                              hold, true);
    };
    edit.reloadAfterChange = true;
    performDetailsFieldEdit(drawer, input, self, edit);
}

// With no graphic or one selected the single-rectangle path is taken, which checks for itself that
// there is a rectangle to edit.
void resize(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, Axis axis, DetailsFieldActionFunction self)
{
    if (drawer.returnNumberSelectedGraphics() >= 2)
        resizeSelection(drawer, input, axis, self);
    else
        resizeOneRectangle(drawer, input, axis, self);
}

// Moves the selection so that the pin point (or, `opposite`, the opposite point) of the common
// box lands on the entry.
void moveSelection(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, Axis axis, bool opposite,
                   DetailsFieldActionFunction self)
{
    CLVDocument *document = drawer.document();
    const auto &selection = drawer.orderedSelectedGraphics();
    if (!document || selection.empty() || !selection.front()->graphicLayer())
        return;
    const bool several = selection.size() >= 2;
    const Rect box = document->hiddenBoundsForGraphics(selection, false);
    const GridRefPosition pin =
        several ? GridRefPosition(document->pinGridRefPosition()) : detailsGraphicPin(*selection.front());
    // Only the point that is measured differs between the two pairs of fields; the move itself is
    // the same for both.
    const GridRefPosition reference = opposite ? oppositeRectPosition(pin) : pin;
    // A box starting at 20 and 100 wide, measured at the middle column, has the coordinate 70.
    // Typing 90 then moves the selection by 20.
    const double coordinate = axis == Axis::X ? box.minX() + bandOffset(pinBand(reference, Axis::X), box.width())
                                              : box.minY() + bandOffset(pinBand(reference, Axis::Y), box.height());
    DetailsFieldEdit edit;
    edit.kind = axis == Axis::X ? DetailsFieldKind::XPosition : DetailsFieldKind::YPosition;
    edit.layer = selection.front()->graphicLayer();
    if (several)
        edit.undoName = opposite ? undoName(axis, "Change Selections X", "Change Selections Bottom")
                                 : undoName(axis, "Change Selections X", "Change Selections Y");
    else
        edit.undoName = opposite ? undoName(axis, "Change Rectangle Right", "Change Rectangle Bottom")
                                 : undoName(axis, "Change Rectangle X", "Change Rectangle Y");
    edit.currentValue = [coordinate] { return coordinate; };
    // The distance is taken from the coordinate measured before the edit, and each graphic moves
    // by that same distance, so their spacing is kept.
    edit.apply = [&drawer, &selection, coordinate, axis](double entered) {
        const double dx = axis == Axis::X ? entered - coordinate : 0;
        const double dy = axis == Axis::Y ? entered - coordinate : 0;
        // The graphics' changes may resynchronise the drawer, which must not see a list it walks.
        const std::vector<std::shared_ptr<CLVGraphic>> moving = selection;
        // Declared after the copied list, so it is destroyed first: the closing notice goes out
        // while the copy still keeps the graphics alive.
        const SelectionChangeBatch batch(drawer);
        for (const std::shared_ptr<CLVGraphic> &graphic : moving) {
            drawer.invalidateGraphic(*graphic);
            graphic->makeBoundsValid();
            graphic->moveBy(dx, dy);
            graphic->didMoveWithVector(dx, dy);
            graphic->didChange();
        }
    };
    edit.reloadAfterChange = opposite;
    performDetailsFieldEdit(drawer, input, self, edit);
}

} // namespace

GridRefPosition detailsGraphicPin(const CLVGraphic &graphic)
{
    // A graphic without a lock of its own is treated as having the shared default one. The centre
    // lock wins over the stored pin.
    const CLVLock &lock = graphic.clvLock() ? *graphic.clvLock() : *CLVLock::sharedDefaultDefault();
    return lock.centerLock() ? GridRefPosition::Center : lock.numericPin();
}

void rectWidthTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    resize(drawer, input, Axis::X, &rectWidthTextFieldAction);
}

void rectHeightTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    resize(drawer, input, Axis::Y, &rectHeightTextFieldAction);
}

void rectXTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    moveSelection(drawer, input, Axis::X, false, &rectXTextFieldAction);
}

void rectYTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    moveSelection(drawer, input, Axis::Y, false, &rectYTextFieldAction);
}

void rectXLowerRightTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    moveSelection(drawer, input, Axis::X, true, &rectXLowerRightTextFieldAction);
}

void rectYLowerRightTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    moveSelection(drawer, input, Axis::Y, true, &rectYLowerRightTextFieldAction);
}

void rectPinPopupAction(CLVGDetailsDrawer &drawer, const QString &title)
{
    CLVDocument *document = drawer.document();
    const auto &selection = drawer.orderedSelectedGraphics();
    if (!document)
        return;
    // With nothing selected there is no pin to set; the reload puts the page back in step with the
    // drawer.
    if (selection.empty()) {
        drawer.loadTabView();
        return;
    }
    if (title.size() < 2)
        return;
    const GridRefPosition pin = gridRefPositionFromName(title, true);
    if (selection.size() == 1) {
        CLVGraphic &graphic = *selection.front();
        // Locks are replaced, not edited in place: the change is made on a copy, so the shared
        // default lock stays as it was for other graphics.
        CLVMutableLock lock(graphic.clvLock() ? *graphic.clvLock() : *CLVLock::sharedDefaultDefault());
        lock.setNumericPin(pin);
        // A centre lock left on would make detailsGraphicPin go on answering Center whatever pin
        // was chosen. Choosing Center leaves the centre lock as it is.
        if (pin != GridRefPosition::Center)
            lock.setCenterLock(false);
        graphic.setCLVLock(std::make_shared<const CLVLock>(lock));
        if (CLVDocumentController *controller = drawer.controller(); controller && controller->attributesBarVisible())
            controller->syncAttributesBar();
    } else {
        document->setPinGridRefPosition(std::int32_t(pin));
        if (DocumentSettingsDefaults *defaults = document->services().settingsDefaults)
            defaults->setDefaultPinGridRefPosition(std::int32_t(pin));
    }
    // The position fields show the pin's point, so their values change with the pin although no
    // graphic has moved.
    drawer.loadTabView();
}

void scaleSelectedGraphics(CLVGDetailsDrawer &drawer, const AffineTransform &scaling, Point holdPoint,
                           bool includeShadow)
{
    CanvasContext *canvas = drawer.canvas();
    if (!canvas)
        return;
    // Moves the hold point to the origin, scales there and moves back. With the hold at 100 and a
    // factor of 0.5, a point at 300 goes to 200, then 100, then 200, while the hold point itself
    // stays at 100.
    AffineTransform about = AffineTransform::translation(-holdPoint.x, -holdPoint.y);
    about.append(scaling);
    about.append(AffineTransform::translation(holdPoint.x, holdPoint.y));
    const CLVAffineTrans transform(about);
    // A copy that shares ownership, so a selection changed by a graphic's notice cannot disturb
    // the loop.
    const std::vector<std::shared_ptr<CLVGraphic>> scaled = canvas->selection().selectedGraphics();
    const SelectionChangeBatch batch(drawer);
    for (const std::shared_ptr<CLVGraphic> &graphic : scaled) {
        canvas->invalidateGraphic(*graphic);
        graphic->transformGraphicAndGradientFill(transform, includeShadow);
        graphic->didChange();
    }
}

} // namespace velloran
