/*
 * Draws the burst rectangle of a gradient fill as a small map, lets the mouse move or resize it,
 * and takes graphics dropped from a drawing as new burst shapes. Painting reads the fill from the
 * panel, turns its fractional rectangle into view coordinates and records the rectangle and its
 * handle. Mouse presses are tested against those recorded rectangles, so hits match what was last
 * painted. A drag converts the result back to fractions and hands it to the panel; the view keeps
 * no copy of the fill. Drops take a separate route, through an archived graphic into the panel
 * class's shared list of reference graphics.
 */
#include "ui/palettes/gradient/CLVBurstShapeView.h"

#include "canvas/clipboard/PasteboardTypes.h"
#include "foundation/Angles.h"
#include "foundation/PanelSync.h"
#include "geometry/PolarVertices.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/path/CLVBezier.h"
#include "model/roles/PathRole.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/ovals/CLVOval.h"
#include "model/shapes/rounded/CLVRoundedRectangle.h"
#include "platform/AffineTransform.h"
#include "platform/GraphicsContext.h"
#include "ui/palettes/gradient/CLVGradientFillPanel.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace velloran {

namespace {

constexpr char kBurstDropGraphicType[] = "com.calvorn.velloran.graphic";
constexpr char kBurstGraphicsListKey[] = "GraphicsList";
constexpr char kBurstArchiveStoreKey[] = "ArchiveMatchStore";
constexpr double kBurstPathLineWidth = 1.5;
constexpr double kBurstUnrotatedTolerance = 0.001;

// Maps 0 to 255 channels to the 0 to 1 range at full opacity, so 215 becomes about 0.843.
constexpr GraphicsColor burstViewColor(int red, int green, int blue)
{
    return {red / 255.0, green / 255.0, blue / 255.0, 1};
}

constexpr GraphicsColor kRefRectFill = burstViewColor(215, 240, 215);
constexpr GraphicsColor kRefRectStroke = burstViewColor(100, 139, 100);
constexpr GraphicsColor kOutlineFill = burstViewColor(239, 200, 200);
constexpr GraphicsColor kOutlineStroke = burstViewColor(120, 86, 73);
constexpr GraphicsColor kInnerFill = burstViewColor(180, 180, 225);
constexpr GraphicsColor kInnerStroke = burstViewColor(0, 0, 225);
constexpr GraphicsColor kDisabledOutlineFill = burstViewColor(235, 227, 227);
constexpr GraphicsColor kDisabledOutlineStroke = burstViewColor(175, 160, 160);
constexpr GraphicsColor kDisabledInnerFill = burstViewColor(210, 210, 220);
constexpr GraphicsColor kDisabledInnerStroke = burstViewColor(172, 172, 215);
constexpr GraphicsColor kResizeFill = burstViewColor(235, 100, 80);
constexpr GraphicsColor kResizeStroke = burstViewColor(125, 15, 10);
constexpr GraphicsColor kBurstPathFill = burstViewColor(235, 235, 165);
constexpr GraphicsColor kBurstPathStroke = burstViewColor(0, 0, 60);

// The fill goes first so that the full width of the outline stays visible on top of it.
void fillAndStrokeBurstPath(GraphicsContext &context, const BezierPath &path, const GraphicsColor &fill,
                            const GraphicsColor &stroke)
{
    context.setFillColor(fill);
    context.fillPath(path);
    context.setStrokeColor(stroke);
    context.strokePath(path);
}

// The burst kinds themselves: a graphic of exactly these classes adds nothing new.
bool isBuiltInBurstShapeClass(const CLVGraphic &graphic)
{
    // Class objects are compared by address, so a graphic whose class merely derives from one of
    // these, with a class object of its own, still counts as a new shape.
    const CLVGraphicClass *kind = &graphic.graphicClass();
    return kind == &CLVRectangle::staticGraphicClass() || kind == &CLVOval::staticGraphicClass()
           || kind == &CLVRoundedRectangle::staticGraphicClass();
}

// Gives null for empty data and for data that doesn't hold a dictionary, so callers need only one
// null test for every kind of unusable input.
std::shared_ptr<CLVGraphic> leadGraphicOfCopyData(const QByteArray &data)
{
    if (data.isEmpty())
        return nullptr;
    const PlistValue value = plistFromData(data);
    if (!value.isDictionary())
        return nullptr;
    return CLVBurstShapeView::leadGraphicFromDocumentDictionary(value.toDictionary());
}

} // namespace

CLVBurstShapeView::CLVBurstShapeView(QWidget *parent) : QWidget(parent)
{
    setAcceptDrops(true);
    // A click in the palette acts at once, even while the palette is not the active window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setToolTip(QStringLiteral("Drag and drap a graphic from a drawing\nto here to use as a burst shape."));
}

Rect CLVBurstShapeView::boundingViewRect() const
{
    return rectInset(Rect(0, 0, width(), height()), kBorderWidth, kBorderWidth);
}

// Fractions are relative to the area inside the border. With that area starting at x 4 and 100
// wide, an origin of 0.25 and a width of 0.5 give x 29 and width 50.
Rect CLVBurstShapeView::refRectFromFractRect(const Rect &fractions) const
{
    const Rect b = boundingViewRect();
    return {b.origin.x + fractions.origin.x * b.size.width, b.origin.y + fractions.origin.y * b.size.height,
            fractions.size.width * b.size.width, fractions.size.height * b.size.height};
}

Rect CLVBurstShapeView::fractRectFromRefRect(const Rect &rect) const
{
    const Rect b = boundingViewRect();
    if (b.size.width <= 0 || b.size.height <= 0)
        return {};
    return {(rect.origin.x - b.origin.x) / b.size.width, (rect.origin.y - b.origin.y) / b.size.height,
            rect.size.width / b.size.width, rect.size.height / b.size.height};
}

// Null means there is nothing to edit: no panel, no fill, or a fill that isn't a burst. Painting
// then shows the disabled frame and presses are ignored. The returned pointer shares ownership, so
// the fill outlives its use here even if the panel changes its target.
std::shared_ptr<const CLVGradientFill> CLVBurstShapeView::editedBurstFill() const
{
    if (!panel_)
        return nullptr;
    const std::shared_ptr<const CLVGradientFill> &fill = panel_->panelTarget();
    return fill && isBurstGradientType(fill->gradientFillType()) ? fill : nullptr;
}

void CLVBurstShapeView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    GraphicsContext context(painter);
    const std::shared_ptr<const CLVGradientFill> fill = editedBurstFill();
    if (!fill) {
        borderDrawBurstViewDisabled(context, true);
        return;
    }
    borderDrawBurstViewDisabled(context, false);
    context.saveGraphicsState();
    // Clipping starts only after the frame is drawn, because the frame's outline lies outside the
    // inner area. It keeps a burst shape larger than its rectangle from painting over the border.
    context.clipToRect(boundingViewRect());
    const Rect refRect = drawBurstRefRect(context, fill->burstRect());
    drawBurstPathWithGradientFill(context, *fill, refRect);
    // The handle comes last so that it stays on top of the shape, matching its priority in
    // mousePressEvent.
    drawResizeBurstRect(context, refRect);
    context.restoreGraphicsState();
}

void CLVBurstShapeView::borderDrawBurstViewDisabled(GraphicsContext &context, bool disabled)
{
    // The frame keeps the size the view was first laid out with, as the move limit does.
    if (outlineRect_.size.width <= 0) {
        outlineRect_ = rectInset(Rect(0, 0, width(), height()), kBorderWidth / 2, kBorderWidth / 2);
        innerBoundsClipRect_ = boundingViewRect();
    }
    fillAndStrokeBurstPath(context, BezierPath::withRect(outlineRect_), disabled ? kDisabledOutlineFill : kOutlineFill,
                           disabled ? kDisabledOutlineStroke : kOutlineStroke);
    fillAndStrokeBurstPath(context, BezierPath::withRect(innerBoundsClipRect_), disabled ? kDisabledInnerFill : kInnerFill,
                           disabled ? kDisabledInnerStroke : kInnerStroke);
}

Rect CLVBurstShapeView::drawBurstRefRect(GraphicsContext &context, const Rect &fractions)
{
    const Rect r = refRectFromFractRect(fractions);
    BezierPath path;
    path.moveTo(r.origin);
    path.lineTo({r.maxX(), r.origin.y});
    path.lineTo({r.maxX(), r.maxY()});
    path.lineTo({r.origin.x, r.maxY()});
    path.lineTo(r.origin);
    // Kept for mousePressEvent, which uses it both for the hit test and as the starting rectangle
    // of a drag.
    refRectBurstView_ = r;
    fillAndStrokeBurstPath(context, path, kRefRectFill, kRefRectStroke);
    return r;
}

void CLVBurstShapeView::drawResizeBurstRect(GraphicsContext &context, const Rect &refRect)
{
    // The handle shares the rectangle's lower right corner and extends up and left from it.
    resizeRectBurstView_ = Rect(refRect.maxX() - kResizeRectWidth, refRect.maxY() - kResizeRectWidth, kResizeRectWidth,
                                kResizeRectWidth);
    fillAndStrokeBurstPath(context, BezierPath::withRect(resizeRectBurstView_), kResizeFill, kResizeStroke);
}

void CLVBurstShapeView::drawBurstPathWithGradientFill(GraphicsContext &context, const CLVGradientFill &fill,
                                                      const Rect &refRect)
{
    if (fill.burstPath().isEmpty())
        return;
    const Point middle{refRect.origin.x + refRect.size.width / 2, refRect.origin.y + refRect.size.height / 2};
    // The oval's shape fills the rectangle at half size; the others would reach its corners.
    const double k = fill.gradientFillType() == GradientFillType::OvalBurst ? 0.5 : 0.7;
    // The path is scaled about its own origin. For a 100 by 60 rectangle an oval gets factors 50
    // and 30, so a path point at (1, 0) lands exactly on the right edge; the other kinds get 70
    // and 42.
    const double sx = refRect.size.width * k;
    const double sy = refRect.size.height * k;
    const double a = fill.symmetryAngle();
    // Angles within the tolerance of zero or of a full turn count as unrotated. Others are negated
    // because y grows downward in the view: a quarter turn sends the path's (1, 0) straight up
    // from the middle.
    const double turn = std::abs(a) > kBurstUnrotatedTolerance && std::abs(a - kTwoPi) > kBurstUnrotatedTolerance ? -a : 0;
    // Scaled, then turned, then moved to the rectangle's centre.
    const double c = std::cos(turn);
    const double s = std::sin(turn);
    const AffineTransform placing{sx * c, sx * s, -sy * s, sy * c, middle.x, middle.y};
    BezierPath placed = placing.transformPath(fill.burstPath());
    placed.setLineWidth(kBurstPathLineWidth);
    context.setStrokeColor(kBurstPathStroke);
    // Stroked before filling, unlike the rectangles, so the opaque fill covers the inner half of
    // the line and about 0.75 of its 1.5 width remains visible.
    context.strokePath(placed);
    context.setFillColor(kBurstPathFill);
    context.fillPath(placed);
}

void CLVBurstShapeView::mousePressEvent(QMouseEvent *event)
{
    // Cleared before any early return, so a press that hits nothing or finds no burst fill can't
    // continue an earlier drag.
    tracking_ = Tracking::None;
    if (event->button() != Qt::LeftButton || !editedBurstFill())
        return;
    const Point point{event->position().x(), event->position().y()};
    // The handle wins where it lies inside the rectangle.
    if (rectContainsPoint(resizeRectBurstView_, point))
        tracking_ = Tracking::Resize;
    else if (rectContainsPoint(refRectBurstView_, point))
        tracking_ = Tracking::Move;
    trackStartRect_ = refRectBurstView_;
    // The last point starts equal to the press point, so trackTo does nothing for a click without
    // movement and the fill stays unchanged.
    trackStartPoint_ = trackLastPoint_ = point;
}

void CLVBurstShapeView::mouseMoveEvent(QMouseEvent *event)
{
    if (tracking_ != Tracking::None)
        trackTo({event->position().x(), event->position().y()});
}

void CLVBurstShapeView::mouseReleaseEvent(QMouseEvent *event)
{
    // Applies the release position in case it differs from the last move; an unchanged point
    // returns at once.
    if (tracking_ != Tracking::None)
        trackTo({event->position().x(), event->position().y()});
    tracking_ = Tracking::None;
}

void CLVBurstShapeView::trackTo(Point point)
{
    if (point == trackLastPoint_ || !panel_)
        return;
    trackLastPoint_ = point;
    // The offset is measured from the press and applied to the starting rectangle, not to the
    // previous step. Limiting at an edge therefore doesn't accumulate, and the rectangle follows
    // again when the pointer comes back.
    const Point moved = point - trackStartPoint_;
    Rect r = trackStartRect_;
    // Limiting a move keeps the size. With the inner area ending at 104, a rectangle from 29 to 79
    // moved by 40 would end at 119, so its origin is set back to 54.
    if (tracking_ == Tracking::Move) {
        r.origin = r.origin + moved;
        // Only the right and bottom edges are held at the inner area's edges.
        if (r.maxX() > innerBoundsClipRect_.maxX())
            r.origin.x = innerBoundsClipRect_.maxX() - r.size.width;
        if (r.maxY() > innerBoundsClipRect_.maxY())
            r.origin.y = innerBoundsClipRect_.maxY() - r.size.height;
    } else {
        r.size.width += moved.x;
        r.size.height += moved.y;
    }
    panel_->setBurstRect(fractRectFromRefRect(r));
    syncManagerFlush();
    update();
}

// Only the first graphic of the list is used, whatever else was copied with it.
std::shared_ptr<CLVGraphic> CLVBurstShapeView::leadGraphicFromDocumentDictionary(const PlistDictionary &dictionary)
{
    const PlistValue &graphics = dictionary.value(QString::fromLatin1(kBurstGraphicsListKey));
    if (!graphics.isArray() || graphics.toArray().isEmpty())
        return nullptr;
    // The archive store is optional, and the graphic is read with a null store when the dictionary
    // has none. It is local, so it lasts only for this call.
    std::optional<CLVArchiveStore> store;
    if (const PlistValue &stored = dictionary.value(QString::fromLatin1(kBurstArchiveStoreKey)); stored.isDictionary()) {
        store.emplace();
        store->loadPropertyListRepresentation(stored.toDictionary());
    }
    return CLVGraphic::graphicWithPropertyListRepresentation(graphics.toArray().at(0), store ? &*store : nullptr, nullptr);
}

bool CLVBurstShapeView::canDropBurstGraphicsWithData(const QByteArray &data)
{
    const std::shared_ptr<CLVGraphic> lead = leadGraphicOfCopyData(data);
    // The path test must stay on the left, since the class test dereferences the graphic.
    return pathGraphicOf(lead.get()) && !isBuiltInBurstShapeClass(*lead);
}

// Returns false and changes nothing unless the lead graphic has a path and isn't a built-in kind.
// Without a panel the shape is still added to the shared list; only the refresh is skipped.
bool CLVBurstShapeView::addBurstShapeWithData(const QByteArray &data)
{
    const std::shared_ptr<CLVGraphic> lead = leadGraphicOfCopyData(data);
    auto *bezier = lead ? lead->role<PathRole>() : nullptr;
    if (!bezier || isBuiltInBurstShapeClass(*lead))
        return false;
    // Drawing scales a burst path about its origin and moves that origin to the rectangle's
    // middle, so the path is normalised and centred before the graphic joins the list.
    bezier->setBezPath(normalizeAndCenter(bezier->bezPath()));
    CLVGradientFillPanel::referenceGraphics().push_back(lead);
    // Must follow the insertion, so that the recorded list includes the new graphic.
    CLVGradientFillPanel::recordReferenceGraphics();
    if (panel_) {
        // The name pop-up is marked stale before the sync is requested.
        panel_->invalidateBurstNamePopup();
        panel_->requestSync();
    }
    return true;
}

bool CLVBurstShapeView::acceptsDrag(const QMimeData *data, const QObject *source, Qt::DropActions actions) const
{
    // Refuses drags that began in this view and sources that don't offer a copy.
    if (!data || source == this || !(actions & Qt::CopyAction))
        return false;
    if (!hasPasteboardData(*data, kCopyPasteboardType) && !hasPasteboardData(*data, kBurstDropGraphicType))
        return false;
    // Whichever type was announced, the decision rests on the copied drawing's data, the same data
    // that dropEvent reads.
    return canDropBurstGraphicsWithData(pasteboardData(*data, kCopyPasteboardType));
}

void CLVBurstShapeView::dragEnterEvent(QDragEnterEvent *event)
{
    // Qt sends moves and the drop only after the enter event is accepted, so entering applies the
    // same test as moving.
    dragMoveEvent(event);
}

// Tested anew at every step of the drag.
void CLVBurstShapeView::dragMoveEvent(QDragMoveEvent *event)
{
    if (acceptsDrag(event->mimeData(), event->source(), event->possibleActions())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CLVBurstShapeView::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    // The copied drawing is the one kind a shape comes from.
    if (!data || !hasPasteboardData(*data, kCopyPasteboardType) || !addBurstShapeWithData(pasteboardData(*data, kCopyPasteboardType))) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

} // namespace velloran
