// Life cycle, copies and accessors of the path graphic.
#include "model/path/CLVBezier.h"

#include "attributes/CLVMutableArrow.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVBrush.h"
#include "attributes/CLVCrossOver.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "geometry/CLVBezSegment.h"
#include "model/graphic/GraphicKind.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/layer/CLVLayer.h"
#include "model/path/AnnotationExportRoles.h"
#include "model/path/AnnotationTextCommands.h"
#include "model/path/BezierRoleViews.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBrushTrail.h"


namespace velloran {

namespace {

// A quadratic from the current point s through control q to end e as the cubic of the same
// shape: the degree-raised control points are s + 2/3 (q - s) and e + 2/3 (q - e).
void appendRaisedQuadratic(BezierPath &path, Point start, Point control, Point end)
{
    // Along one axis, a start of 0, control of 3 and end of 6 give c1 = 0 + 2/3 * 3 = 2 and c2 = 6
    // + 2/3 * (3 - 6) = 4.
    const Point c1{start.x + 2.0 / 3.0 * (control.x - start.x), start.y + 2.0 / 3.0 * (control.y - start.y)};
    const Point c2{end.x + 2.0 / 3.0 * (control.x - end.x), end.y + 2.0 / 3.0 * (control.y - end.y)};
    path.curveTo(end, c1, c2);
}

// The path element by element, with every quadratic raised to a cubic. Elements are appended
// as they stand, so a close keeps the move that follows it.
BezierPath pathWithQuadraticsRaised(const BezierPath &source)
{
    BezierPath path;
    // A quadratic element does not carry its start point, so the walk has to track it. Closing
    // moves it back to the start of the subpath: after a move to (0,0), a line to (10,0) and a
    // close, a following quadratic starts at (0,0), not (10,0).
    Point current;
    Point subpathStart;
    for (Index i = 0; i < source.elementCount(); ++i) {
        Point points[3];
        switch (source.elementAt(i, points)) {
        case PathElement::MoveTo:
            path.moveTo(points[0]);
            current = subpathStart = points[0];
            break;
        case PathElement::LineTo:
            path.lineTo(points[0]);
            current = points[0];
            break;
        case PathElement::CurveTo:
            // Elements list their control points first and the end point last, while curveTo()
            // takes the end point first.
            path.curveTo(points[2], points[0], points[1]);
            current = points[2];
            break;
        case PathElement::QuadraticCurveTo:
            appendRaisedQuadratic(path, current, points[0], points[1]);
            current = points[1];
            break;
        case PathElement::ClosePath:
            path.closePath();
            current = subpathStart;
            break;
        }
    }
    return path;
}

} // namespace

const CLVGraphicClass &CLVBezier::staticGraphicClass()
{
    // Built once, on the first call. The makeDefault function calls staticGraphicClass() again, so
    // it must not run until this initialiser has finished; re-entering the initialisation of a
    // static local is undefined.
    static const CLVGraphicClass graphicClass{
        .name = kCLVBezierClassName,
        .superclass = &CLVGraphic::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVBezier>,
        .menuNameKey = "Bezier",
        .makeDefault = [](const Rect &bounds) { return defaultGraphicWithBounds(staticGraphicClass(), bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            // Conversion goes through the constructor that takes a CLVGraphic, so any graphic is
            // accepted, but only a path source hands over its outline.
            return std::make_shared<CLVBezier>(source);
        },
        // Paths and the kinds made from them place points: a cross centred on the point.
        .creationCursor = [](const DocumentServices &, std::uint64_t) { return CursorKind::Tab; },
        .createsByDragging = true,
        .detailsPage = "Bez",
        .plainPath = true,
        .automationEditsPath = true,
        .kindFacts = kindFacts(KindFact::FreePath),
    };
    return graphicClass;
}

const CLVGraphicClass &CLVBezier::graphicClass() const
{
    return staticGraphicClass();
}


// A new path starts with the user's default arrow, brush and dash pattern, whereas the converting
// constructor below starts with the factory ones.
CLVBezier::CLVBezier() : decorations_(newPathDecorationSet())
{
}

CLVBezier::CLVBezier(const CLVGraphic &source)
    : CLVBezierPeriphery(ConvertFrom::Graphic, source), decorations_(factoryDecorationSet())
{
    // A source that is not a path contributes only what the base constructor takes from it; the
    // outline stays empty and the decorations stay at factory values.
    if (const auto *bezier = graphicOfKind<CLVBezier>(&source)) {
        bezPath_ = bezier->bezPath_;
        copyDecorationsFrom(*bezier);
        copyHighlightVerticesFrom(*bezier);
    }
}

SharedBlock<CLVBezier::PathDecorationSet> CLVBezier::newPathDecorationSet()
{
    // The crossover is not named in the initialiser and so starts out null. The default crossover
    // is dereferenced without a test, so userDefaultCrossOver() must not return null.
    PathDecorationSet defaults{.arrow = userDefaultArrow(), .brush = defaultBrush(), .dashPattern = userDefaultDashPattern()};
    // An inactive crossover draws nothing, so a new path keeps none unless the default is active.
    if (std::shared_ptr<const CLVCrossOver> crossOver = userDefaultCrossOver(); crossOver->activeCrossOver())
        defaults.crossOver = std::move(crossOver);
    return latestSharedBlockOf(std::move(defaults));
}

const SharedBlock<CLVBezier::PathDecorationSet> &CLVBezier::factoryDecorationSet()
{
    // A single block serves as the factory set for every path that asks for it. It is returned as
    // const, and a path changes decorations through its own handle.
    static const SharedBlock<PathDecorationSet> defaults = SharedBlock<PathDecorationSet>::make(
        PathDecorationSet{.arrow = CLVArrow::sharedDefaultDefault(),
                          .brush = CLVBrush::sharedDefaultDefault(),
                          .dashPattern = CLVDashPattern::sharedDefaultDefault(),
                          .crossOver = nullptr});
    return defaults;
}

void CLVBezier::setArrow(std::shared_ptr<const CLVArrow> arrow)
{
    // Objects are compared by address, not by content. Setting the same arrow again never reaches
    // toChange(), so the shared block is left alone, while an equal arrow in another object counts
    // as a change. The other decoration setters work the same way.
    if (decorations_->arrow != arrow)
        decorations_.toChange().arrow = std::move(arrow);
}

void CLVBezier::setBrush(std::shared_ptr<const CLVBrush> brush)
{
    if (decorations_->brush != brush)
        decorations_.toChange().brush = std::move(brush);
}

void CLVBezier::setDashPattern(std::shared_ptr<const CLVDashPattern> pattern)
{
    if (decorations_->dashPattern != pattern)
        decorations_.toChange().dashPattern = std::move(pattern);
}

void CLVBezier::setCrossOver(std::shared_ptr<const CLVCrossOver> crossOver)
{
    // Null is a valid value and means that the path has no crossover.
    if (decorations_->crossOver != crossOver)
        decorations_.toChange().crossOver = std::move(crossOver);
}

// Defaulted here and not in a header because destroying a unique_ptr needs the complete type it
// points to, and this file includes those types.
CLVBezier::~CLVBezier() = default;

// Seldom used state is allocated on the first change. Code that only reads should use the const
// accessor, so that a plain path does not gain the extra block.
CLVBezier::BezierRareState &CLVBezier::bezierRareToChange()
{
    if (!bezierRare_)
        bezierRare_ = std::make_unique<BezierRareState>();
    return *bezierRare_;
}

// One empty state that readers can refer to without allocating anything.
const CLVBezier::BezierRareState &CLVBezier::noBezierRareState()
{
    static const BezierRareState none;
    return none;
}

void CLVBezier::copyHighlightVerticesFrom(const CLVBezier &source)
{
    // Nothing is allocated when neither path has anything to hold. If this path already has rare
    // state, the assignment runs even for an empty source, which clears highlights left from
    // before.
    if (bezierRare_ || source.bezierRare().highlightVertices)
        bezierRareToChange().highlightVertices = source.bezierRare().highlightVertices;
}

// Answers in a fixed order: annotation roles, the link, the path's own roles, those of the base
// class and finally the role views. An earlier answer hides a later one for the same id. The path
// owns the objects behind the annotation and view roles, so callers must not delete them.
GraphicRole *CLVBezier::roleFor(RoleId id)
{
    // The annotation's roles are named ids, outside the enumeration the switch below covers.
    if (id == SvgAnnotationRole::kRoleId || id == DxfAnnotationLayoutRole::kRoleId || id == AnnotationShadowRole::kRoleId) {
        // The writers read laid-out text only; the shadow palette any annotation the path holds.
        if (id == AnnotationShadowRole::kRoleId ? !annotation_ : !ownAnnotationInUse())
            return nullptr;
        // One object, made on first use, implements all the annotation roles and the link. It
        // stays after the annotation stops being used, which is why the test above runs on every
        // request and not just when the object is made.
        std::unique_ptr<AnnotationExportRoles> &made = bezierRareToChange().annotationRoles;
        if (!made)
            made = std::make_unique<AnnotationExportRoles>(*this);
        AnnotationExportRoles *roles = made.get();
        // Each cast selects a different base of the same object, and the address may differ
        // between them, so the cast has to match the id asked for.
        if (id == SvgAnnotationRole::kRoleId)
            return static_cast<SvgAnnotationRole *>(roles);
        if (id == DxfAnnotationLayoutRole::kRoleId)
            return static_cast<DxfAnnotationLayoutRole *>(roles);
        return static_cast<AnnotationShadowRole *>(roles);
    }
    // The path's link is the first URL of its annotation's text, shown or not.
    if (id == GraphicUrlRole::kRoleId) {
        if (!annotation_ || AnnotationTextCommands(*annotation_).annotateURL().isEmpty())
            return nullptr;
        std::unique_ptr<AnnotationExportRoles> &made = bezierRareToChange().annotationRoles;
        if (!made)
            made = std::make_unique<AnnotationExportRoles>(*this);
        return static_cast<GraphicUrlRole *>(made.get());
    }
    switch (id) {
    case RoleId::Path:
        return roleAs<PathRole>(this);
    case RoleId::SvgWriting:
        return roleAs<SvgWritingRole>(this);
    case RoleId::Annotation:
        return roleAs<AnnotationRole>(this);
    case RoleId::CrossOver:
        return roleAs<CrossOverRole>(this);
    case RoleId::Highlights:
        return roleAs<HighlightsRole>(this);
    default:
        break;
    }
    // The base class is asked before the role views, so a view is used only for an id that it
    // leaves unanswered.
    if (GraphicRole *own = CLVBezierPeriphery::roleFor(id))
        return own;
    return BezierRoleViews::answers(id) ? roleViews()->viewFor(id) : nullptr;
}

BezierRoleViews *CLVBezier::roleViews()
{
    // Made on first request and bound to this path, so pointers to the views must not outlive it.
    std::unique_ptr<BezierRoleViews> &views = bezierRareToChange().roleViews;
    if (!views)
        views = std::make_unique<BezierRoleViews>(*this);
    return views.get();
}

void CLVBezier::copyDecorationsFrom(const CLVBezier &source)
{
    // The annotation is copied because it can be edited in place, while the decoration block is
    // simply shared until one of the paths changes it.
    annotation_ = source.annotation_ ? source.annotation_->copyAnnotation() : nullptr;
    decorations_ = source.decorations_;
    setReversedPath(source.reversedPath());
    // An inactive crossover is dropped, and an active one stays shared with the source.
    // copyWithZone() differs: there the crossover is duplicated in both cases.
    if (!source.activeCrossOver())
        setCrossOver(nullptr);
    setLastTickledVertex(source.lastTickledVertex());
}

std::shared_ptr<CLVGraphic> CLVBezier::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVGraphic::copyWithZone();
    auto *bezier = graphicOfKind<CLVBezier>(copy.get());
    // The copy made by the base class may not be a path; it is then returned with the base
    // attributes alone.
    if (!bezier)
        return copy;
    bezier->setReversedPath(reversedPath());
    bezier->bezPath_ = bezPath_;
    bezier->decorations_ = decorations_;
    bezier->annotation_ = annotation_ ? annotation_->copyAnnotation() : nullptr;
    bezier->setLastTickledVertex(lastTickledVertex());
    // A copy gets a crossover of its own, active or not.
    if (decorations_->crossOver)
        bezier->setCrossOver(std::make_shared<const CLVCrossOver>(*decorations_->crossOver));
    return copy;
}

void CLVBezier::clvinitWithCLVBez(const CLVBezier &source)
{
    // The raised outline is built in a local and stored only after loadWithCLVGraphic(), so
    // nothing that call does to bezPath_ can replace it. The converting constructor, in contrast,
    // keeps quadratics as they are.
    BezierPath path = pathWithQuadraticsRaised(source.bezPath_);
    loadWithCLVGraphic(source);
    bezPath_ = std::move(path);
    copyDecorationsFrom(source);
    copyHighlightVerticesFrom(source);
}

void CLVBezier::loadNullProperties()
{
    // The base class resets its part first. The decorations are then edited as a copy and put back
    // in one step, so the block other paths may share is not altered on the way.
    CLVGraphic::loadNullProperties();
    PathDecorationSet nulls = *decorations_;
    nulls.arrow = CLVArrow::sharedDefaultDefault();
    nulls.brush = CLVBrush::sharedDefaultDefault();
    nulls.dashPattern = CLVDashPattern::sharedDefaultDefault();
    // Only an active crossover is removed; an inactive one stays with the path.
    if (activeCrossOver())
        nulls.crossOver.reset();
    decorations_.assign(std::move(nulls), factoryDecorationSet());
    if (annotation_)
        annotation_->loadNullProperties();
}

void CLVBezier::transferAttributesFromGraphic(const CLVGraphic &graphic)
{
    // Copies the look, not the outline: bezPath_ is untouched. A source that is not a path passes
    // on only the base attributes, while a path source without an annotation removes the one held
    // here.
    CLVGraphic::transferAttributesFromGraphic(graphic);
    const auto *source = graphicOfKind<CLVBezier>(&graphic);
    if (!source)
        return;
    annotation_ = source->annotation_ ? source->annotation_->copyAnnotation() : nullptr;
    decorations_ = source->decorations_;
    // The new object has a different address, so setCrossOver() always stores it and the two paths
    // do not share a crossover.
    if (source->decorations_->crossOver)
        setCrossOver(std::make_shared<const CLVCrossOver>(*source->decorations_->crossOver));
    setGradientFill(source->gradientFill());
    setGraphicShadow(source->graphicShadow());
}

std::optional<BezierPath> CLVBezier::flowAroundPathFilled(bool *filled)
{
    // The flag is optional and may be null. The path is returned whether it is filled or not, and
    // an empty outline still comes back as a value.
    if (filled)
        *filled = graphicIsOpaque();
    return bezPath_;
}

void CLVBezier::setAnnotation(std::unique_ptr<CLVAnnotation> annotation)
{
    // Takes ownership and points the annotation at this path. Passing null drops the old
    // annotation but leaves bounds as they are, so removeAnnotation() is the call that also
    // invalidates them.
    annotation_ = std::move(annotation);
    if (annotation_)
        annotation_->setHostCLVBezier(this);
}

bool CLVBezier::ownAnnotationInUse() const
{
    return annotation_ && annotation_->annotationInUse();
}

Index CLVBezier::annotationKnobUnderPoint(Point point)
{
    // Returns 0 when no annotation is in use. The bounds call below is made for its effect on the
    // annotation, its result being discarded, and has to stay ahead of the knob test.
    if (!ownAnnotationInUse())
        return 0;
    (void)annotation_->annotationBoundsForPath(*this);
    return annotation_->knobUnderPoint(point);
}

bool CLVBezier::annotationText(AttributedText &text) const
{
    // On false the caller's text is not touched, so it must not be read as a result.
    if (!annotation_ || !annotation_->hasAnnotation())
        return false;
    text = *annotation_->annotateText();
    return true;
}

std::int32_t CLVBezier::annotationShowMode() const
{
    // Without an annotation the answer is Show, the same mode an unknown stored name falls back
    // to.
    return annotation_ ? annotation_->annotationShowMode() : kAnnotationShowShow;
}

void CLVBezier::removeAnnotation()
{
    annotation_.reset();
    // Bounds worked out with the annotation in place no longer apply once it is gone.
    invalidateBounds();
}

void CLVBezier::setAnnotationText(const AttributedText &text, std::int32_t showMode)
{
    // Created through setAnnotation() so that its host is set before layout. Text and mode must
    // both be in place before buildAnnotationForPath() runs. A mode without a name is ignored by
    // the setter, which leaves the earlier mode.
    if (!annotation_)
        setAnnotation(CLVAnnotation::makeAnnotation());
    annotation_->setAnnotateText(text);
    annotation_->setAnnotationShowMode(showMode);
    annotation_->buildAnnotationForPath(*this, nullptr);
    invalidateBounds();
}

void CLVBezier::invalidateBounds()
{
    CLVBezierPeriphery::invalidateBounds();
    // The annotation keeps a validity flag of its own, so a change to the path has to clear both.
    if (annotation_)
        annotation_->setBoundsValid(false);
}

void CLVBezier::clearEffects()
{
    CLVBezierPeriphery::clearEffects();
    // Rebuilding needs an annotation in use and a document. The layer is optional; without one no
    // colour change is applied.
    if (ownAnnotationInUse() && graphicDocument()) {
        const CLVLayer *layer = graphicLayer();
        annotation_->rebuildAnnotationForPath(*this, layer ? layer->layerColorMod().get() : nullptr);
    }
}

void CLVBezier::setRecorededMouseOrBrushTrail(std::unique_ptr<CLVBrushTrail> trail)
{
    // Clearing a trail that was never recorded would otherwise allocate the rare state just to
    // store null.
    if (bezierRare_ || trail)
        bezierRareToChange().recordedTrail = std::move(trail);
}

bool CLVBezier::brushIsOn() const
{
    return decorations_->brush && decorations_->brush->brushIsOn();
}

bool CLVBezier::arrowIsOn() const
{
    const std::shared_ptr<const CLVArrow> &own = arrow();
    return own && own->arrowWillDraw();
}

namespace {

const CLVArrow &arrowOrDefault(const std::shared_ptr<const CLVArrow> &arrow)
{
    // The result is a reference, so the arrow it came from must stay alive while it is used;
    // callers here use it within one statement.
    return arrow ? *arrow : *CLVArrow::sharedDefaultDefault();
}

} // namespace

std::shared_ptr<const CLVGraphicStyle> CLVBezier::arrowGraphicStyle() const
{
    return arrowOrDefault(decorations_->arrow).arrowGraphicStyle();
}

void CLVBezier::setArrowGraphicStyle(std::shared_ptr<const CLVGraphicStyle> style)
{
    // Arrows are shared and const, so an edit works on a mutable copy and installs the result as a
    // new arrow. Other paths holding the old one keep it unchanged. With no arrow set, the edit
    // starts from the factory default. The two shape setters follow the same steps.
    CLVMutableArrow edited(arrowOrDefault(decorations_->arrow));
    edited.setArrowGraphicStyle(std::move(style));
    setArrow(edited.arrow());
}

std::optional<CLVArrowShape> CLVBezier::arrowStartShape() const
{
    // A path without an arrow reports the shape of the factory default, not an empty value.
    return arrowOrDefault(decorations_->arrow).startArrowShape();
}

std::optional<CLVArrowShape> CLVBezier::arrowEndShape() const
{
    return arrowOrDefault(decorations_->arrow).endArrowShape();
}

void CLVBezier::setArrowStartShape(std::optional<CLVArrowShape> shape)
{
    CLVMutableArrow edited(arrowOrDefault(decorations_->arrow));
    edited.setStartArrowShape(std::move(shape));
    setArrow(edited.arrow());
}

void CLVBezier::setArrowEndShape(std::optional<CLVArrowShape> shape)
{
    CLVMutableArrow edited(arrowOrDefault(decorations_->arrow));
    edited.setEndArrowShape(std::move(shape));
    setArrow(edited.arrow());
}

// Gives an arrow for drawing and leaves the stored one alone. Round and square caps reach half the
// line width past the end point, so an offset from 0 up to 0.51 of the width is raised to that
// limit. At width 10 an offset of 2 becomes 5.1, while 6 stays.
std::shared_ptr<const CLVArrow> CLVBezier::adjustArrowForLineEnd(const std::shared_ptr<const CLVArrow> &arrow) const
{
    const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
    if (!arrow || !style || style->lineCapStyle() == LineCap::Butt)
        return arrow;
    const double width = style->lineWidth();
    // Written as negated comparisons so that an offset that is not a number also returns the arrow
    // unchanged. Negative offsets are kept too, and with a width of 0 no offset can pass both
    // tests.
    if (!(arrow->arrowOffset() >= 0) || !(arrow->arrowOffset() < 0.51 * width))
        return arrow;
    CLVMutableArrow adjusted(*arrow);
    adjusted.setArrowOffset(0.51 * width);
    return adjusted.arrow();
}

bool CLVBezier::annotationInUse() const
{
    return annotation_ && annotation_->annotationInUse();
}

bool CLVBezier::activeCrossOver() const
{
    // False both when there is no crossover and when the one held is inactive, so callers that
    // need to tell these apart must look at the pointer.
    return decorations_->crossOver && decorations_->crossOver->activeCrossOver();
}

bool CLVBezier::crossOverHasActiveBounds() const
{
    return decorations_->crossOver && decorations_->crossOver->crossOverHasActiveBounds();
}

CLVBezSegment &CLVBezier::scratchSegment()
{
    // One segment is reused for every request and still holds what the last user left in it. Fill
    // it before reading, and do not keep the reference across a call that may also use it.
    std::unique_ptr<CLVBezSegment> &segment = bezierRareToChange().tmpBezSeg;
    if (!segment)
        segment = std::make_unique<CLVBezSegment>();
    return *segment;
}

double CLVBezier::minLineWidth() const
{
    const DocumentControllerHost *controller = graphicController();
    // A path can exist without a controller, so a fixed fallback applies. The methods below choose
    // their own: a handle width of 0, and a window treated as main.
    return controller ? controller->minLineWidth() : kBezierFallbackMinLineWidth;
}

double CLVBezier::halfHandleWidth() const
{
    const DocumentControllerHost *controller = graphicController();
    return controller ? controller->graphicHalfHandleWidth() : 0;
}

bool CLVBezier::windowIsMain() const
{
    const DocumentControllerHost *controller = graphicController();
    return !controller || controller->windowIsMain();
}

std::shared_ptr<CLVGraphic> CLVBezier::defaultGraphicWithBounds(const CLVGraphicClass &graphicClass, const Rect &bounds)
{
    // Null comes back when the class has no make function or when what it makes is not a path, so
    // callers must test the result.
    std::shared_ptr<CLVGraphic> graphic = graphicClass.make ? graphicClass.make() : nullptr;
    auto *bezier = graphicOfKind<CLVBezier>(graphic.get());
    if (!bezier)
        return nullptr;
    Rect frame = bounds;
    // Bounds without width, such as 0 by 50 at (10,20), become 140 by 75 at the same origin. Only
    // the width is tested: 30 by 0 is used as given.
    if (frame.width() == 0)
        frame = Rect{frame.minX(), frame.minY(), 140, 75};
    bezier->appendDefaultShape(frame);
    return graphic;
}

void CLVBezier::appendDefaultShape(const Rect &frame)
{
    // Adds two mirrored curves that rise from the lower corners of the y range to a point midway.
    // The shape is inset by half the line width so that the stroke stays within the frame. A 140
    // by 75 frame at (0,0) with a line width of 2 gives an inset of 1, so the curve runs from
    // (1,74) through (70,1) to (139,74).
    const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
    const double inset = style && style->drawsLine() ? style->lineWidth() / 2 : 0;
    const double x = frame.minX() + inset;
    const double y = frame.minY() + inset;
    const double w = frame.width() - 2 * inset;
    const double h = frame.height() - 2 * inset;
    // The points are appended to what bezPath_ already holds, so this expects a path that is still
    // empty.
    bezPath_.moveTo({x, y + h});
    bezPath_.curveTo({x + w / 2, y}, {x + w / 6, y + h}, {x + 0.42 * w, y + h / 3});
    bezPath_.curveTo({x + w, y + h}, {x + 0.58 * w, y + h / 3}, {x + 5 * w / 6, y + h});
}

} // namespace velloran
