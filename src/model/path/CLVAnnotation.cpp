/*
 * Keeps the text that a path carries and sees to its layout, measuring, drawing, dragging and
 * conversion to outlines. The settings live in the annotation, while the placed text lives in an
 * AnnotationLayout that an installed factory supplies on first need; with no factory, nothing is
 * laid out or drawn. boundsValid_ tells whether that layout still fits: changes clear it, and
 * measuring or drawing then places or lays out the text again. host_ remembers the path last
 * passed in, which the knob test relies on. Text cut at the character limit is reported once per
 * annotation, gathered by document.
 */
#include "model/path/CLVAnnotation.h"

#include "attributes/CLVShadow.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/CLVColorModification.h"
#include "model/graphic/DrawsForScreen.h"
#include "attributes/CLVGraphicStyle.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/GraphicKind.h"
#include "model/hosts/DocumentControllerHost.h"
#include "platform/UndoManager.h"
#include "platform/GraphicsContext.h"
#include "platform/UserDefaults.h"
#include "model/hosts/AnnotationLayout.h"
#include "model/path/AnnotationTextCommands.h"
#include "model/path/CLVBezier.h"
#include "model/path/PathTextDrop.h"
#include "foundation/Angles.h"
#include "foundation/CLVError.h"
#include "foundation/LocalizedStrings.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/SegmentLengths.h"

#include <QCoreApplication>
#include <QDebug>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Converted glyphs without a stroke keep this line width for when a line is switched on.
constexpr double kAnnotationOutlineLineWidth = 1.2;

// A static inside a function is made on first use, so a factory can be installed during start-up
// whatever the order in which source files are initialised.
AnnotationLayoutFactory &annotationLayoutFactory()
{
    static AnnotationLayoutFactory factory = nullptr;
    return factory;
}

// Shared by the whole process, and null until the defaults are first asked for or set.
std::unique_ptr<CLVAnnotation> &keptUserDefaultAnnotation()
{
    static std::unique_ptr<CLVAnnotation> kept;
    return kept;
}

// A picture of the path at this moment. It is made anew for every call to the layout, as the shape
// or the selection may have changed since the last one.
AnnotationHostPath annotationHostPathOf(const CLVBezier &path)
{
    return {path.bezPathForAnnotation(), path.bezierIsGraphicClosedBezier(), path.selected()};
}

// The first on-path point of a path: its first move or line point, or the end of its first curve.
Point firstOnPathPoint(const BezierPath &path)
{
    if (path.isEmpty())
        return kZeroPoint;
    const std::span<const Point> points = path.elementPoints(0);
    // A curve lists its two control points before its end, so the last point is the one on the
    // path. A move or a line has a single point, which is both first and last.
    return points.empty() ? kZeroPoint : points.back();
}

} // namespace

void setAnnotationLayoutFactory(AnnotationLayoutFactory factory)
{
    // Affects layouts made from now on; an annotation that already has one keeps it.
    annotationLayoutFactory() = factory;
}

std::unique_ptr<AnnotationLayout> makeAnnotationLayout()
{
    const AnnotationLayoutFactory factory = annotationLayoutFactory();
    // Null when no factory is installed, so callers test the result before using it.
    return factory ? factory() : nullptr;
}

CLVAnnotation::CLVAnnotation() = default;

CLVAnnotation::CLVAnnotation(const CLVAnnotation &other) : CLVArchiveStoreTargetO()
{
    // Settings and held data are taken over, but not the layout or the text commands: those belong
    // to one annotation and are made for the copy when it needs them.
    copyAnnotationSettings(*this, other);
    holdAttrStrData_ = other.holdAttrStrData_;
}

CLVAnnotation::~CLVAnnotation() = default;

AnnotationTextTarget *CLVAnnotation::asAnnotationTextTarget()
{
    // Made on first request and bound to this annotation, which owns it. The pointer returned is
    // good only while the annotation lives.
    if (!textCommands_)
        textCommands_ = std::make_unique<AnnotationTextCommands>(*this);
    return textCommands_.get();
}

std::unique_ptr<CLVAnnotation> CLVAnnotation::makeAnnotation()
{
    auto annotation = std::make_unique<CLVAnnotation>();
    copyAnnotationSettings(*annotation, userDefaultAnnotation());
    // These lines have to follow the copy, or the stored defaults would win. A new annotation is a
    // text box without highlights or shadow whatever the defaults say, and its bounds are stale
    // because it has not been laid out.
    annotation->annotationFormat_ = kAnnotationFormatTextBox;
    annotation->highlightRanges_.reset();
    annotation->annotationShadow_.reset();
    annotation->inspecting_ = false;
    annotation->boundsValid_ = false;
    return annotation;
}

const CLVAnnotation &CLVAnnotation::userDefaultAnnotation()
{
    std::unique_ptr<CLVAnnotation> &kept = keptUserDefaultAnnotation();
    // The stored settings are read once and then kept, so later changes to the user defaults do
    // not show here. A missing entry, or one that is not a dictionary, leaves a plainly
    // constructed annotation.
    if (!kept) {
        kept = std::make_unique<CLVAnnotation>();
        const PlistValue &stored = UserDefaults::standard().value(QString::fromLatin1(kAnnotationDefaultsKey));
        if (stored.isDictionary())
            kept->loadPropertyListRepresentation(stored);
    }
    return *kept;
}

template <>
void setUserDefault<CLVAnnotation>(std::unique_ptr<CLVAnnotation> annotation)
{
    // Replaces the kept defaults in memory only. Null drops them, and the next
    // userDefaultAnnotation() reads the stored ones again. References that function gave out
    // earlier end here.
    keptUserDefaultAnnotation() = std::move(annotation);
}

std::unique_ptr<CLVAnnotation> CLVAnnotation::copyAnnotation() const
{
    return std::make_unique<CLVAnnotation>(*this);
}

void CLVAnnotation::copyAnnotationSettings(CLVAnnotation &target, const CLVAnnotation &source)
{
    // The text, highlights and shadow go through their setters, the other fields are assigned
    // directly. A new setting has to be added here, or neither copies nor new annotations will
    // carry it.
    target.setHighlightRanges(source.highlightRanges_);
    target.setAnnotateText(source.annotateText_);
    target.setAnnotationShadow(source.annotationShadow_);
    target.annotationFormat_ = source.annotationFormat_;
    target.annotationShowMode_ = source.annotationShowMode_;
    target.annotatePosition_ = source.annotatePosition_;
    target.annotateAngle_ = source.annotateAngle_;
    target.annotateShift_ = source.annotateShift_;
    target.annotateWidth_ = source.annotateWidth_;
    target.annotateSlide_ = source.annotateSlide_;
    target.annotateSpacing_ = source.annotateSpacing_;
    target.inspecting_ = source.inspecting_;
    target.boundsValid_ = source.boundsValid_;
}

bool CLVAnnotation::hasAnnotation() const
{
    // Text that is set but empty counts as no annotation.
    return annotateText_ && !annotateText_->text.isEmpty();
}

bool CLVAnnotation::annotationInUse() const
{
    if (!hasAnnotation())
        return false;
    // In shadow-only mode the text counts as used only while its shadow is on, since otherwise
    // there would be nothing to draw.
    return annotationShowMode_ == kAnnotationShowShow ||
           (annotationShowMode_ == kAnnotationShowShadowOnly && shadowIsOn());
}

bool CLVAnnotation::hasTextTarget() const
{
    // Wider than annotationInUse(): text in shadow-only mode is still offered when the shadow is
    // off. Only the hidden mode withholds it.
    return annotationShowMode_ != kAnnotationShowHide && hasAnnotation();
}

QString CLVAnnotation::textTarget() const
{
    return hasTextTarget() ? annotateText_->text : QString();
}

bool CLVAnnotation::boxStyleFormat() const
{
    return annotationFormat_ == kAnnotationFormatTextBox || annotationFormat_ == kAnnotationFormatDimension;
}

bool CLVAnnotation::shadowIsOn() const
{
    return annotationShadow_ && annotationShadow_->shadowOn();
}

void CLVAnnotation::loadNullProperties()
{
    // Hidden and without text, so annotationInUse() is false afterwards. The width starts at 100,
    // while the position, angle, shift, slide and spacing start at 0.
    annotationFormat_ = kAnnotationFormatTextBox;
    annotateText_.reset();
    annotationShowMode_ = kAnnotationShowHide;
    annotatePosition_ = annotateAngle_ = annotateShift_ = annotateSlide_ = annotateSpacing_ = 0;
    annotateWidth_ = 100;
}

// --- layout along the host ------------------------------------------------------------------------

AnnotationLayout *CLVAnnotation::annotationLayout()
{
    // While no factory is installed this tries again on every call, so a factory that arrives
    // later is still picked up.
    if (!layout_)
        layout_ = makeAnnotationLayout();
    return layout_.get();
}

void CLVAnnotation::buildAnnotationForPath(CLVBezier &path, const CLVColorModification *colorModification)
{
    // Emptying the layout first is what sets this apart from rebuildAnnotationForPath(), which
    // lays out over what is already there.
    if (layout_)
        layout_->clear();
    boundsValid_ = false;
    rebuildAnnotationForPath(path, colorModification);
}

void CLVAnnotation::rebuildAnnotationForPath(CLVBezier &path, const CLVColorModification *colorModification)
{
    // Kept even when the text is not in use. The path is not owned, so the pointer is good only
    // while that path lives.
    host_ = &path;
    if (!annotationInUse()) {
        // With nothing to lay out, the bounds count as settled.
        boundsValid_ = true;
        return;
    }
    // Cleared before the layout is asked for, so that leaving without one keeps the bounds marked
    // stale.
    boundsValid_ = false;
    AnnotationLayout *layout = annotationLayout();
    if (!layout)
        return;
    // The modified colours stay in the laid-out text until the next pass; the text keeps its own.
    std::optional<AttributedText> kept;
    if (colorModification && colorModification->onColorMod()) {
        // modifyAttributedString() works in place, so the text is copied before it and moved back
        // after the layout. Without a colour change kept stays empty and nothing is copied.
        kept = annotateText_;
        colorModification->modifyAttributedString(*annotateText_);
    }
    layout->layOut(*this, annotationHostPathOf(path));
    if (kept)
        annotateText_ = std::move(kept);
    noticeCharactersLeftOut(path);
}

namespace {

// The paths whose contour text was cut, gathered per drawing until the event loop runs again, so
// that a drawing opened with several of them says so in one notice.
struct LongTextNotice {
    // Weak, so that a notice still waiting does not keep a closed document alive.
    std::weak_ptr<CLVDocument> document;
    std::vector<std::pair<QString, Index>> paths;
};

std::vector<LongTextNotice> &pendingLongTextNotices()
{
    static std::vector<LongTextNotice> pending;
    return pending;
}

QString longTextPathName(const QString &tag)
{
    return tag.isEmpty() ? clvLocalizedString(QStringLiteral("A path without a tag"))
                         : clvLocalizedString(QStringLiteral("The path \u201C%1\u201D")).arg(tag);
}

CLVError longTextNotice(const std::vector<std::pair<QString, Index>> &paths)
{
    // One line for each path, under a single explanation: two paths with 5 and 12 characters left
    // out give two lines in one error.
    QStringList lines;
    for (const auto &[tag, leftOut] : paths)
        lines << clvLocalizedString(QStringLiteral("%1 carries text along it of more than %2 characters: the last %3 are "
                                                   "kept in the drawing and in the Annotation palette, but not drawn."))
                     .arg(longTextPathName(tag))
                     .arg(kAnnotationContourCharacterLimit)
                     .arg(leftOut);
    return CLVError(CLVErrorCode::Exception, clvLocalizedString(QStringLiteral("Some text along a path is not drawn whole.")),
                    lines.join(QStringLiteral("\n")),
                    clvLocalizedString(QStringLiteral("Text that follows the path glyph by glyph is drawn for its first %1 "
                                                      "characters. Shorten the text, or give it the format \u201CText "
                                                      "Box\u201D or \u201CAlong\u201D, which draw it whole."))
                        .arg(kAnnotationContourCharacterLimit));
}

void presentLongTextNotices(const std::weak_ptr<CLVDocument> &weak)
{
    std::vector<LongTextNotice> &pending = pendingLongTextNotices();
    // Two weak pointers belong to the same document when neither sorts before the other. This
    // holds even after the document is gone, when lock() would give null for every one of them.
    const auto found = std::find_if(pending.begin(), pending.end(), [&](const LongTextNotice &notice) {
        return !notice.document.owner_before(weak) && !weak.owner_before(notice.document);
    });
    if (found == pending.end())
        return;
    // The paths are taken out and the entry erased before the error is presented. If showing it
    // lets further events run, new notices start an entry of their own and the list can change
    // without harm to this call.
    const std::vector<std::pair<QString, Index>> paths = std::move(found->paths);
    pending.erase(found);
    const std::shared_ptr<CLVDocument> document = weak.lock();
    // When the document has been closed in the meantime, or has no controller, the notice is
    // dropped.
    if (DocumentControllerHost *controller = document ? document->graphicController() : nullptr)
        controller->presentError(longTextNotice(paths));
}

} // namespace

void CLVAnnotation::noticeCharactersLeftOut(CLVBezier &path)
{
    const Index leftOut = layout_ ? layout_->charactersLeftOut() : 0;
    if (leftOut == 0 || limitNoticed_)
        return;
    CLVDocument *document = path.graphicDocument();
    // The document's controller goes first; the path's own is asked only when the path has no
    // document.
    DocumentControllerHost *controller = document ? document->graphicController() : path.graphicController();
    if (!controller) {
        // No window (a conversion, a drawing still being read): the diagnostic output, once; the
        // window says it when it first draws the path.
        if (!limitWarned_)
            qWarning().noquote() << QStringLiteral("The text along path %1 is laid out for its first %2 characters; the other %3 are kept.")
                                        .arg(path.graphicTagString())
                                        .arg(kAnnotationContourCharacterLimit)
                                        .arg(leftOut);
        // Kept apart from limitNoticed_, so that a warning in the diagnostic output does not use
        // up the notice for the user.
        limitWarned_ = true;
        return;
    }
    // Set before anything is presented, so that a redraw caused by the notice does not report the
    // same text again.
    limitNoticed_ = true;
    const std::weak_ptr<CLVDocument> weak = document ? document->weak_from_this() : std::weak_ptr<CLVDocument>();
    QCoreApplication *application = QCoreApplication::instance();
    // A document that no shared pointer holds gives an empty weak pointer and cannot be found
    // again later. Then, or without a running application object, the user is told at once.
    if (weak.expired() || !application) {
        controller->presentError(longTextNotice({{path.graphicTagString(), leftOut}}));
        return;
    }
    // Told once the event loop runs again, not in the middle of a drawing or a layout pass.
    std::vector<LongTextNotice> &pending = pendingLongTextNotices();
    for (LongTextNotice &notice : pending) {
        if (!notice.document.owner_before(weak) && !weak.owner_before(notice.document)) {
            // An entry for this document means that its call is already queued, so the path joins
            // it and no second call is posted.
            notice.paths.emplace_back(path.graphicTagString(), leftOut);
            return;
        }
    }
    pending.push_back({weak, {{path.graphicTagString(), leftOut}}});
    // Posted once per entry. The queued connection runs it from the event loop, and the lambda
    // holds only the weak pointer.
    QMetaObject::invokeMethod(application, [weak] { presentLongTextNotices(weak); }, Qt::QueuedConnection);
}

void CLVAnnotation::positionTextStoresOnPath(CLVBezier &path)
{
    // Moves text that is already laid out to where the path is now, without breaking it into lines
    // or glyphs anew as a build does.
    host_ = &path;
    if (AnnotationLayout *layout = annotationLayout())
        layout->position(*this, annotationHostPathOf(path));
}

Rect CLVAnnotation::annotationBoundsForPath(CLVBezier &path)
{
    host_ = &path;
    if (annotationInUse() && !boundsValid_) {
        // With an earlier layout of some height, placing the text again is enough. If nothing has
        // been laid out yet, it is built from the start.
        if (enclosingRect().height() != 0 && layout_ && layout_->hasStores())
            positionTextStoresOnPath(path);
        else
            buildAnnotationForPath(path, nullptr);
    }
    return enclosingRect();
}

void CLVAnnotation::drawAnnotationForPath(CLVBezier &path, const CLVColorModification *colorModification,
                                          int renderTarget)
{
    (void)renderTarget;
    host_ = &path;
    if (!annotationInUse())
        return;
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    // Changed colours need a layout of their own each time. A plain drawing does the work only
    // when the bounds are stale or there is no text in place.
    if (colorModification && colorModification->onColorMod())
        rebuildAnnotationForPath(path, colorModification);
    else if (!boundsValid_ || !layout_ || !layout_->hasStores())
        (void)annotationBoundsForPath(path);
    AnnotationLayout *layout = annotationLayout();
    if (!layout)
        return;
    AnnotationDrawingFacts facts;
    facts.screen = drawsForScreen();
    // Adornments are for the screen alone, and only when the path is in a view; print and export
    // leave them out.
    facts.adornments = facts.screen && path.graphicView() != nullptr;
    facts.theme = path.documentServices().theme;
    if (const DocumentControllerHost *controller = path.graphicController()) {
        // Never below 1: a half width of 0.25 becomes 1, while 3 stays 3.
        facts.handleHalfWidth = std::max(1.0, controller->graphicHalfHandleBoundsWidth());
        facts.windowIsMain = controller->windowIsMain();
    }
    if (shadowIsOn() && !(colorModification && colorModification->outlineColorMod())) {
        // The colour change may hand back a shadow that is switched off, so it is tested again
        // before the layout gets it. An outline colour change leaves the shadow out altogether.
        facts.shadow = colorModification ? colorModification->modifyShadow(annotationShadow()) : annotationShadow();
        if (facts.shadow && !facts.shadow->shadowOn())
            facts.shadow.reset();
    }
    layout->draw(*this, annotationHostPathOf(path), *context, facts);
    // Laid out before the drawing had its window, the cut text is told when the window draws it.
    noticeCharactersLeftOut(path);
    // A colour-modified pass leaves its colours behind; the next plain drawing lays out again.
    if (colorModification && colorModification->onColorMod())
        boundsValid_ = false;
}

void CLVAnnotation::moveAnnotationWithVector(Point vector)
{
    // Shifts the placed text as a whole, so boundsValid_ can stay as it is.
    if (layout_)
        layout_->move(vector);
}

bool CLVAnnotation::dropForPathFromDraggingInfo(const DroppedText &drop, PathTextDropHost &host, CLVBezier &path)
{
    if (!annotationInUse())
        return false;
    // Only the place of the drop is tested, not its text. The window point is converted first, as
    // the bounds are in the coordinates of the view; asking for them may lay out the text.
    return rectContainsPoint(annotationBoundsForPath(path), host.convertPointFromWindow(drop.locationInWindow));
}

Index CLVAnnotation::knobUnderPoint(Point point)
{
    // Before the text has been laid out or given a path there is nothing to grab, and 0 stands for
    // no knob.
    if (!layout_ || !host_)
        return 0;
    const std::optional<Point> tag = layout_->firstPathPoint();
    if (!tag)
        return 0;
    return rectContainsPoint(host_->handleRectAtPoint(*tag), point) ? kAnnotationKnob : 0;
}

void CLVAnnotation::resizeByMovingKnob(Point &vector, CLVBezier &path)
{
    // Slides the text along the path. The position is a percentage of the length: on a straight
    // path 200 long, at 50, a drag of 10 along the line adds 10 / 200 * 100 = 5 and gives 55. On
    // return vector holds how far the point on the path really moved, here 10.
    const std::optional<CLVBezSegmentList> segments = bezSegmentsOfPath(path.path());
    if (!segments)
        return;
    const double length = totalSegmentLength(*segments);
    // The length is a divisor below, so very short paths are left alone. Written with a negation,
    // the test also turns away a length that is not a number.
    if (!(length > 0.5) || !layout_ || !layout_->hasStores())
        return;
    const double p0 = annotatePosition_;
    double tangent = 0;
    const Point q0 = pointAtLengthAlongSegments(*segments, &tangent, p0 * length / 100);
    const double direction = angleBetweenPoints(kZeroPoint, vector);
    const double magnitude = std::hypot(vector.x, vector.y);
    // The cosine keeps only the part of the drag that runs along the path at the old position: a
    // drag at right angles moves nothing, and one against the direction lowers the percentage.
    double o = std::cos(angleDifference(tangent, direction)) * magnitude / length * 100 + p0;
    if (path.bezierIsGraphicClosedBezier()) {
        // On a closed path the text passes over the start: 102 becomes 2 and -3 becomes 97. Only
        // one round is taken off, so the clamp below still has to catch longer drags: 230 becomes
        // 130 and then 100.
        if (o < 0)
            o += 100;
        else if (o > 100)
            o -= 100;
    }
    o = std::clamp(o, 0.0, 100.0);
    annotatePosition_ = o;
    rebuildAnnotationForPath(path, nullptr);
    const Point q1 = pointAtLengthAlongSegments(*segments, nullptr, o * length / 100);
    vector = q1 - q0;
}

Point CLVAnnotation::cursorPointForAnnotate() const
{
    if (layout_) {
        if (const std::optional<Point> point = layout_->firstPathPoint())
            return *point;
    }
    // Also the answer when a layout exists but has no first point, so a caller cannot tell it from
    // a real point at the origin.
    return kZeroPoint;
}

Point CLVAnnotation::annotationEndPoint(const CLVBezier &path) const
{
    // In the other modes, shadow-only among them, the start of the path serves instead.
    if (annotationShowMode_ == kAnnotationShowShow && layout_) {
        if (const std::optional<Point> end = layout_->lastBlockEnd())
            return *end;
    }
    return firstOnPathPoint(path.path());
}

Rect CLVAnnotation::enclosingRect() const
{
    // Reads what the layout holds now and does not lay out; annotationBoundsForPath() is the call
    // that brings it up to date first.
    return layout_ ? layout_->enclosingRect() : kZeroRect;
}

Rect CLVAnnotation::exactEnclosingRect() const
{
    return layout_ ? layout_->exactEnclosingRect() : kZeroRect;
}

std::vector<std::shared_ptr<CLVBezier>> CLVAnnotation::convertToBezierGraphics(CLVBezier &path)
{
    std::vector<std::shared_ptr<CLVBezier>> answer;
    if (!annotationInUse())
        return answer;
    (void)annotationBoundsForPath(path);
    // The call above has seen to stale text, which matters because the outlines are read from the
    // layout.
    AnnotationLayout *layout = annotationLayout();
    if (!layout)
        return answer;
    for (const AnnotationLayout::GlyphOutline &glyph : layout->glyphOutlines(*this)) {
        auto graphic = std::make_shared<CLVBezier>();
        graphic->setBezPath(glyph.path);
        const std::shared_ptr<const CLVGraphicStyle> base = graphic->graphicStyle();
        // The graphic gives out its style as const, so a mutable copy is changed and then set as a
        // new style.
        auto style = base ? std::make_shared<CLVMutableGraphicStyle>(*base) : std::make_shared<CLVMutableGraphicStyle>();
        if (glyph.stroked) {
            style->setLineWidth(glyph.lineWidth);
            // A stroked glyph without a fill colour stays hollow. Without a stroke colour its line
            // is still drawn, in Color::gray(0).
            style->setDrawsFill(glyph.fillColor.has_value());
            if (glyph.fillColor)
                style->setFillColor(*glyph.fillColor);
            style->setLineColor(glyph.strokeColor.value_or(Color::gray(0)));
            style->setDrawsLine(true);
        } else {
            style->setLineWidth(kAnnotationOutlineLineWidth);
            style->setDrawsLine(false);
            style->setFillColor(glyph.fillColor.value_or(Color::gray(0)));
            style->setDrawsFill(true);
        }
        graphic->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(*style));
        if (annotationShadow_)
            graphic->setGraphicShadow(annotationShadow_);
        if (CLVDocument *document = path.graphicDocument()) {
            // The document is set before the tag is made with it. Without a document the outline
            // stays untagged.
            graphic->setGraphicDocument(document);
            graphic->createTagWithDocument(*document);
        }
        graphic->invalidateBounds();
        answer.push_back(std::move(graphic));
    }
    return answer;
}

void CLVAnnotation::swapAnnotateShow(std::int32_t show, std::int32_t oldShow, UndoManager &undo, CLVBezier &path)
{
    // The undo action holds the path weakly and does nothing if the path, or its annotation, is
    // gone by then.
    const std::weak_ptr<CLVGraphic> weak = path.weak_from_this();
    undo.registerUndo(&path, [weak, show, oldShow, &undo] {
        auto *again = graphicOfKind<CLVBezier>(weak.lock().get());
        // Calls this function with the two modes exchanged, which registers the opposite change in
        // turn. That is how redo works: after a change from A to B, undo sets A and registers the
        // way back to B.
        if (again && again->annotation())
            again->annotation()->swapAnnotateShow(oldShow, show, undo, *again);
    });
    path.willChange();
    setAnnotationShowMode(show);
    // The mode decides whether the text takes up room, so the bounds are dropped before
    // didChange() tells others to look.
    path.invalidateBounds();
    path.didChange();
}

void CLVAnnotation::transformAnnotation(double scale)
{
    // The negated test turns away zero, negative values and a scale that is not a number; infinity
    // is caught by the last condition.
    if (!annotateText_ || !(scale > 0) || !std::isfinite(scale))
        return;
    // Work goes on in a copy, so the annotation's text is replaced in one step at the end and not
    // run by run.
    AttributedText text = *annotateText_;
    for (TextRun &run : text.runs) {
        // Runs without a font of their own keep whatever size they are shown in.
        if (!run.attributes || !run.attributes->font)
            continue;
        // The size is kept exact: a size rounded to whole points would not come back when the
        // inverse scale (an undo) is applied to it.
        const double size = run.attributes->font->pointSizeF() * scale;
        // QFont reports a point size of -1 when its size was given in pixels, so such a run gives
        // a negative result and is left as it was. A font of 12 points at scale 1.5 becomes 18.
        if (!(size > 0) || !std::isfinite(size))
            continue;
        // Attributes are held by shared pointer and may be in use by other runs or copies of the
        // text, so a new set is made and the old one is left unchanged.
        auto attributes = std::make_shared<TextRunAttributes>(*run.attributes);
        QFont font = *attributes->font;
        font.setPointSizeF(size);
        attributes->font = font;
        // Dropped so that a stored font does not stand beside the newly scaled one.
        attributes->storedFont.reset();
        run.attributes = std::move(attributes);
    }
    setAnnotateText(std::move(text));
    // Placing the old text again would keep its former sizes. With the layout emptied and the
    // bounds stale, the next measuring or drawing builds it anew.
    if (layout_)
        layout_->clear();
    boundsValid_ = false;
}

} // namespace velloran
