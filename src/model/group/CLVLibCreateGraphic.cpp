// The library placement groups: the pending slot, the item's first size and the placement drag.
#include "model/group/CLVLibCreateGraphic.h"

#include "foundation/CLVAffineTrans.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/GraphicDictionaryKeys.h"
#include "model/hosts/GraphicViewHost.h"
#include "platform/GraphicsContext.h"

#include <cmath>

namespace velloran {

namespace {

// Sides this short or shorter do not size an item.
constexpr double kPlacementLeastSide = 0.001;
// An item this close to its target size keeps its own.
constexpr double kPlacementSizeSlack = 0.05;
// The creation frame: its outline sits this share of the group border outside the drawn bounds.
constexpr double kCreationFrameBorderShare = 0.75;
constexpr double kCreationFrameLineAlpha = 0.8;
constexpr double kCreationFrameFillAlpha = 0.15;
constexpr Index kPlacementDragKnob = 8;

// Puts the slot back when the factory has run, whatever way it left.
class PendingLibGraphicRestorer {
public:
    // The slot must hold an item: the constructor dereferences it without a test, which
    // loadPendingContent makes first.
    PendingLibGraphicRestorer(LibraryPlacementSlot &slot, bool restores)
        : slot_(slot), held_(std::move(*slot.pending)), restores_(restores)
    {
        // Moving from an optional leaves it engaged with an emptied dictionary, so only this reset
        // makes the slot read as having nothing pending.
        slot_.pending.reset();
    }
    ~PendingLibGraphicRestorer()
    {
        // Overwrites whatever the slot holds by then. Without the flag the dictionary is dropped
        // together with this object and the slot stays as the factory left it.
        if (restores_)
            slot_.pending = std::move(held_);
    }
    PendingLibGraphicRestorer(const PendingLibGraphicRestorer &) = delete;
    PendingLibGraphicRestorer &operator=(const PendingLibGraphicRestorer &) = delete;
    [[nodiscard]] const PlistDictionary &dictionary() const { return held_; }

private:
    // A reference, so the slot has to outlive the restorer.
    LibraryPlacementSlot &slot_;
    PlistDictionary held_;
    bool restores_;
};

Point placementFarCorner(const Rect &bounds)
{
    return {bounds.maxX(), bounds.maxY()};
}

} // namespace

// --- the shared slot and steps -------------------------------------------------------------------

void LibPlacement::loadPendingContent(CLVGroup &group, LibraryPlacementSlot &slot, bool loadsGroupDictionary, bool keepsPending)
{
    if (!slot.pending)
        return;
    // A direct load leaves the slot untouched, so keepsPending has no say on this path. An unknown
    // class name, or one the group is not an instance of, falls through to wrapping the item as a
    // member.
    if (loadsGroupDictionary) {
        const PlistDictionary &pending = *slot.pending;
        const PlistValue &className = pending.value(QString::fromLatin1(kGraphicClassKey));
        const CLVGraphicClass *named = className.isString() ? graphicClassNamed(className.toString()) : nullptr;
        if (named && group.graphicClass().isKindOf(*named)) {
            group.loadPropertyListRepresentation(pending);
            return;
        }
    }
    // The factory runs with the slot empty, so that a placement class met inside the dictionary
    // does not take the item again.
    PendingLibGraphicRestorer restorer(slot, keepsPending);
    // The factory gets its own copy of the dictionary; the held one must stay intact for the
    // restorer to put back.
    std::shared_ptr<CLVGraphic> graphic =
        CLVGraphic::graphicWithPropertyListRepresentation(PlistValue(restorer.dictionary()), nullptr, nullptr);
    // The group then stays without a member, and the slot is still refilled or left empty as
    // keepsPending says.
    if (!graphic)
        return;
    // The transfer rules run before the graphic joins the group, so the group takes it in with the
    // rules already applied.
    if (graphic->clvTransfer() && slot.applyScopeTransfers)
        slot.applyScopeTransfers(*graphic);
    group.groupAddGraphic(graphic);
}

void LibPlacement::setCreatingLibGraphic(LibraryPlacementSlot &slot, std::optional<PlistDictionary> graphic)
{
    slot.pending = std::move(graphic);
}

std::shared_ptr<CLVGraphic> LibPlacement::makePlacementOfClass(const CLVGraphicClass &graphicClass, LibraryPlacementSlot &slot)
{
    // Needed because makeForPlacement answers a group even when nothing is pending. A group
    // returned from here can still be without a member, when the factory makes nothing of the
    // dictionary.
    if (!slot.pending)
        return nullptr;
    // Classes are compared by address, which works because each staticGraphicClass holds one
    // static object. A subclass of a placing class would not match.
    if (&graphicClass == &CLVLibCreateUniformGraphic::staticGraphicClass())
        return CLVLibCreateUniformGraphic::makeForPlacement(slot);
    if (&graphicClass == &CLVLibCreateGraphic::staticGraphicClass())
        return CLVLibCreateGraphic::makeForPlacement(slot);
    return nullptr;
}

bool LibPlacement::isPlacementClass(const CLVGraphicClass &graphicClass)
{
    return &graphicClass == &CLVLibCreateUniformGraphic::staticGraphicClass()
           || &graphicClass == &CLVLibCreateGraphic::staticGraphicClass();
}

void LibPlacement::applySize(Size size, CLVGraphic &graphic)
{
    if (!graphic.acceptsUniformScalingTransform())
        return;
    // One factor serves both directions, chosen by the longer side. In a visible area of 1000 by
    // 800 the size is 50 by 40: an item of 200 by 100 gets 50 / 200 = 0.25 and becomes 50 by 25,
    // one of 100 by 200 gets 40 / 200 = 0.2 and becomes 20 by 40. A square goes by the height, and
    // a flat item by the one side it has.
    const Rect bounds = graphic.hiddenBounds();
    const double w = bounds.width();
    const double h = bounds.height();
    double factor = 0;
    if (w > kPlacementLeastSide && h > kPlacementLeastSide)
        factor = w > h ? size.width / w : size.height / h;
    else if (h > kPlacementLeastSide)
        factor = size.height / h;
    else if (w > kPlacementLeastSide)
        factor = size.width / w;
    else
        return;
    // An empty visible area gives a factor of 0, which would collapse the item; such factors leave
    // it as it is. A factor of 0.97 is within the slack and also changes nothing.
    if (!std::isfinite(factor) || factor <= 0 || std::fabs(factor - 1) <= kPlacementSizeSlack)
        return;
    const Point centre = graphic.nativeCenterGraphic();
    // The order matters: the centre goes to the origin, the scaling happens there, and the centre
    // goes back. Scaling first would shift the item across the canvas.
    CLVAffineTrans transform(AffineTransform::translation(-centre.x, -centre.y));
    transform.append(AffineTransform::scaling(factor, factor));
    transform.append(AffineTransform::translation(centre.x, centre.y));
    transform.setPureScaling(true);
    graphic.transformGraphicAndGradientFill(transform);
    graphic.didChange();
}

Rect LibPlacement::screenReferenceTransferWithView(const GraphicViewHost &view)
{
    return view.documentVisibleRect();
}

CLVGraphic::DragCreation LibPlacement::beginPlacement(CLVGroup &group, CLVDocument *document, GraphicViewHost *view,
                                                      Point press, const Rect &visibleRect,
                                                      const std::function<Point(Point)> &snap, bool placesFarCorner,
                                                      bool &creating)
{
    // The flag lives in the calling class, since LibPlacement has no state of its own;
    // drawHandlesInView reads it there.
    creating = true;
    group.setGraphicDocument(document);
    (void)view;
    applySize({kLibPlacementShare * visibleRect.width(), kLibPlacementShare * visibleRect.height()}, group);

    const Point snappedPress = snap ? snap(press) : press;
    // Measured after applySize, because scaling about the centre moves both corners. With bounds
    // of 50 by 25 at (100, 120) and a press at (300, 200), the origin needs a shift of (200, 80),
    // the far corner at (150, 145) one of (150, 55).
    const Rect start = group.hiddenBounds();
    const Point corner = placesFarCorner ? placementFarCorner(start) : start.origin;
    const Point shift = snappedPress - corner;
    group.moveBy(shift.x, shift.y);
    group.didMoveWithVector(shift.x, shift.y);
    group.didChange();
    // The drag starts from the snapped press, the point where the chosen corner now lies, and not
    // from the raw mouse position.
    return {kPlacementDragKnob, snappedPress};
}

bool LibPlacement::endPlacement(CLVGroup &group, bool &creating)
{
    creating = false;
    const Rect bounds = group.hiddenBounds();
    // One side is enough, so a purely horizontal or vertical line counts as placed. The flag is
    // cleared whatever the answer.
    return bounds.width() > 0 || bounds.height() > 0;
}

void LibPlacement::drawCreationFrame(CLVGroup &group)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    const Rect drawn = group.visibleBounds();
    const double outset = kCreationFrameBorderShare * group.groupBorder();
    const GraphicsColor color = group.graphicHandleColor();
    // A negative inset enlarges: with a border of 4 the outset is 3, so drawn bounds of 50 by 25
    // get an outline of 56 by 31. The tint below covers the drawn bounds alone.
    BezierPath frame = BezierPath::withRect(rectInset(drawn, -outset, -outset));
    frame.setLineWidth(group.groupBorderLineWidth());
    context->saveGraphicsState();
    context->setStrokeColor(color.withAlpha(kCreationFrameLineAlpha));
    context->strokePath(frame);
    context->setFillColor(color.withAlpha(kCreationFrameFillAlpha));
    context->fillPath(BezierPath::withRect(drawn));
    context->restoreGraphicsState();
}

// --- CLVLibCreateGraphic -----------------------------------------------------------------------------

const CLVGraphicClass &CLVLibCreateGraphic::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVLibCreateGraphicClassName,
        .superclass = &CLVScaleInteractive::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVLibCreateGraphic>,
        .menuNameKey = "Scale Graphic",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVLibCreateGraphic::graphicClass() const
{
    return staticGraphicClass();
}

std::shared_ptr<CLVLibCreateGraphic> CLVLibCreateGraphic::makeForPlacement(LibraryPlacementSlot &slot)
{
    auto group = std::make_shared<CLVLibCreateGraphic>();
    // The load follows construction, when graphicClass already answers this class, so a stored
    // scale group can be recognised and loaded in place.
    loadPendingContent(*group, slot, true, true);
    return group;
}

CLVGraphic::DragCreation CLVLibCreateGraphic::beginDragCreation(CLVDocument *document, GraphicViewHost *view,
                                                                 Point press, const Rect &visibleRect,
                                                                 const std::function<Point(Point)> &snap)
{
    // The plain item is sized afresh for this drawing: a scale it brought along does not count.
    setTravelingScaleDictionary(std::nullopt);
    return beginPlacement(*this, document, view, press, visibleRect, snap, false, creating_);
}

bool CLVLibCreateGraphic::endDragCreation()
{
    return endPlacement(*this, creating_);
}

void CLVLibCreateGraphic::drawHandlesInView(GraphicViewHost *view)
{
    if (creating_)
        drawCreationFrame(*this);
    else
        CLVScaleInteractive::drawHandlesInView(view);
}

// --- CLVLibCreateUniformGraphic ----------------------------------------------------------------------

const CLVGraphicClass &CLVLibCreateUniformGraphic::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVLibCreateUniformGraphicClassName,
        .superclass = &CLVUniformScaleInteractive::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVLibCreateUniformGraphic>,
        .menuNameKey = "Uniform Scale Graphic",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVLibCreateUniformGraphic::graphicClass() const
{
    return staticGraphicClass();
}

std::shared_ptr<CLVLibCreateUniformGraphic> CLVLibCreateUniformGraphic::makeForPlacement(LibraryPlacementSlot &slot)
{
    auto group = std::make_shared<CLVLibCreateUniformGraphic>();
    // The item is wrapped as a member even if it is a uniform-scale group itself. The slot is
    // empty afterwards, even when the factory produced nothing.
    loadPendingContent(*group, slot, false, false);
    return group;
}

CLVGraphic::DragCreation CLVLibCreateUniformGraphic::beginDragCreation(CLVDocument *document, GraphicViewHost *view,
                                                                        Point press, const Rect &visibleRect,
                                                                        const std::function<Point(Point)> &snap)
{
    return beginPlacement(*this, document, view, press, visibleRect, snap, true, creating_);
}

bool CLVLibCreateUniformGraphic::endDragCreation()
{
    return endPlacement(*this, creating_);
}

void CLVLibCreateUniformGraphic::drawHandlesInView(GraphicViewHost *view)
{
    if (creating_)
        drawCreationFrame(*this);
    else
        CLVUniformScaleInteractive::drawHandlesInView(view);
}

} // namespace velloran
