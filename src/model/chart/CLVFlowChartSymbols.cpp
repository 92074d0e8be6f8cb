// The flow-chart symbols: bow tie, cloud, folder, hexagon, paper and card outlines, their knobs,
// snapping lines and stored fractions.
#include "model/chart/CLVFlowChartSymbols.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/NumberText.h"
#include "foundation/PlaneGeometry.h"
#include "model/chart/ChartShapeClasses.h"
#include "model/fillet/PathFillet.h"
#include "model/graphic/GraphicDictionaryKeys.h"
#include "model/graphic/GraphicKind.h"
#include "model/path/filled/FilledShapes.h"
#include "model/roles/SnapPointsRole.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cmath>

namespace velloran {

namespace {

constexpr Index kFlowChartKnobThemeColor = 9;
// A bow tie this narrow (or this low) or less ignores its knobs.
constexpr double kBowTieSmallestFrame = 0.05;
// Returned when the cloud itself is the one asking, and also the limit from which a distance no
// longer reports its point.
constexpr double kCloudNoDistance = 1000000;
// The folder's tab: its height and width as fractions of the frame.
constexpr double kFolderTabHeight = 0.15;
constexpr double kFolderTabWidth = 0.3;

// The cloud's ten cubics as fractions of the frame: end point, then the two controls.
struct CloudSegment {
    Point end;
    Point control1;
    Point control2;
};
// The last segment below ends on this same point, which brings the outline back to its start.
// Change the two together.
constexpr Point kCloudStart{0.185, 0.127};
constexpr std::array<CloudSegment, 10> kCloudSegments{{
    {{0.102, 0.471}, {0.043, 0.141}, {0.193, 0.396}},
    {{0.043, 0.751}, {0.011, 0.547}, {-0.021, 0.713}},
    {{0.325, 0.969}, {0.258, 0.882}, {0.193, 0.929}},
    {{0.568, 0.866}, {0.553, 1.037}, {0.443, 0.893}},
    {{0.855, 0.852}, {0.716, 0.834}, {0.737, 0.888}},
    {{1, 0.487}, {0.986, 0.811}, {1, 0.615}},
    {{0.888, 0.283}, {1, 0.418}, {0.965, 0.363}},
    {{0.843, 0.032}, {0.834, 0.225}, {0.975, 0.131}},
    {{0.485, 0.174}, {0.732, -0.05}, {0.613, 0.174}},
    {{0.185, 0.127}, {0.357, 0.174}, {0.326, 0.118}},
}};

Point framePoint(const Rect &r, Point fraction)
{
    // Fractions are not clamped, so one below 0 or above 1 lands outside the frame, which the
    // cloud's controls rely on. In a frame at (10, 20), 200 wide and 100 high, the cloud's start
    // (0.185, 0.127) becomes (47, 32.7).
    return {r.minX() + fraction.x * r.width(), r.minY() + fraction.y * r.height()};
}

// The outline of straight lines through the points after a move to the first.
void appendPolyline(BezierPath &path, std::initializer_list<Point> points)
{
    // An empty list adds nothing. The path is not closed here, so a caller can go on drawing from
    // the last point.
    bool first = true;
    for (const Point &p : points) {
        if (first)
            path.moveTo(p);
        else
            path.lineTo(p);
        first = false;
    }
}

// A straight run as a cubic with its controls at the thirds.
void folderRun(BezierPath &path, Point &current, Point to)
{
    // The controls are worked out from current, so it must equal the path's end point on entry; it
    // is moved on afterwards for the next call. A run from (0, 0) to (30, 0) gets its controls at
    // (10, 0) and (20, 0), which keeps the cubic straight.
    const Point d = to - current;
    path.curveTo(to, current + d * (1.0 / 3), current + d * (2.0 / 3));
    current = to;
}

// A half-radius corner: from the current point to the end, each control halfway to the corner.
void folderCorner(BezierPath &path, Point &current, Point corner, Point to)
{
    // Each control lies on one of the two edges that meet at the corner, so the curve leaves and
    // arrives along the neighbouring runs without a kink. From (0, 2) round (0, 0) to (2, 0) the
    // controls are (0, 1) and (1, 0).
    path.curveTo(to, (current + corner) * 0.5, (to + corner) * 0.5);
    current = to;
}

PlistDictionary withNaturalHeight(PlistDictionary properties, const Rect &frame, double ratio)
{
    // Origin and width stay and only the height is derived: a folder 220 wide, with its ratio of
    // 17/22, gets a height of 170. The graphic itself is not resized; the new frame goes only into
    // the returned properties.
    const Rect natural{frame.minX(), frame.minY(), frame.width(), frame.width() * ratio};
    properties.insert(QString::fromLatin1(kGraphicBoundsKey),
                      PlistValue::string(compactRectString(kDefaultArchivePrecision, natural)));
    return properties;
}

} // namespace

// The second name matches the C++ base of each class. The card's is the paper, from which it
// inherits the corner fraction, its storage and its knob dragging.
VELLORAN_CHART_MEMBER_CLASS(CLVBowTie, CLVRectGraphic, "Bow-Tie")
VELLORAN_CHART_MEMBER_CLASS(CLVCloud, CLVRectGraphic, "Cloud")
VELLORAN_CHART_MEMBER_CLASS(CLVFolderChart, CLVRectGraphic, "Folder")
VELLORAN_CHART_MEMBER_CLASS(CLVHexagonChart, CLVRectGraphic, "Hexagon")
VELLORAN_CHART_MEMBER_CLASS(CLVPaperChart, CLVRectGraphic, "Paper")
VELLORAN_CHART_MEMBER_CLASS(CLVCardChart, CLVPaperChart, "Card")

// --- bow tie ---------------------------------------------------------------------------------------

std::shared_ptr<CLVGraphic> CLVBowTie::copyWithZone() const
{
    // The two fractions are fields of this class, so they are set after the base has made its
    // copy. A further field of the bow tie would need a line here too.
    std::shared_ptr<CLVGraphic> copy = CLVRectGraphic::copyWithZone();
    if (auto *bowTie = graphicOfKind<CLVBowTie>(copy.get())) {
        bowTie->down_ = down_;
        bowTie->over_ = over_;
    }
    return copy;
}

std::optional<QString> CLVBowTie::aParameterName() const
{
    return QCoreApplication::translate("ChartShapes", "Down");
}

std::optional<QString> CLVBowTie::bParameterName() const
{
    return QCoreApplication::translate("ChartShapes", "Over");
}

void CLVBowTie::bezCreateWithRect(const Rect &r)
{
    // The vertices run round from the top left, with corners and inward points alternating. In a
    // frame of 100 by 60 at the origin, down 0.5 and over 0 give (50, 15) and (50, 45) for the
    // dips, while the side points (100, 30) and (0, 30) stay on straight sides. At a fraction of 1
    // the two opposite inward points meet in the centre.
    const double x = r.minX();
    const double y = r.minY();
    const double w = r.width();
    const double h = r.height();
    const std::array<Point, 8> vertices{{{x, y},
                                         {x + w / 2, y + down_ * h / 2},
                                         {x + w, y},
                                         {x + w - over_ * w / 2, y + h / 2},
                                         {x + w, y + h},
                                         {x + w / 2, y + h - down_ * h / 2},
                                         {x, y + h},
                                         {x + over_ * w / 2, y + h / 2}}};
    buildChartPolygon(r, vertices);
}

CLVGraphic::GraphicList CLVBowTie::filletWithRadius(double radius, int type, bool addCircles)
{
    return closedPathFilletWithRadius(*this, radius, type, addCircles);
}

bool CLVBowTie::acceptsConvertToFilledShape() const
{
    return lineAcceptsConvertToFilledShape(*this);
}

Point CLVBowTie::pointForBowtieKnob(Index knob)
{
    // Each knob sits on a vertex of the outline: over on the left side's inward point, down on the
    // top one. The formulas must stay in step with bezCreateWithRect, or the knobs drift off the
    // shape.
    const Rect r = hiddenBounds();
    switch (knob) {
    case kOverKnob: return {r.minX() + over_ * r.width() / 2, r.midY()};
    case kDownKnob: return {r.midX(), r.minY() + down_ * r.height() / 2};
    default: return kZeroPoint;
    }
}

Point CLVBowTie::pointForKnob(Index knob)
{
    // Numbers up to kBottomRightKnob are the frame's own handles; those above it belong to the bow
    // tie.
    return knob > kBottomRightKnob ? pointForBowtieKnob(knob) : CLVRectangle::pointForKnob(knob);
}

Index CLVBowTie::knobUnderPoint(Point point)
{
    // The bow tie's knobs are tried before the frame's handles, so they win where both are in
    // reach, as can happen with over at 0, when its knob lies on the left side. With both
    // fractions at 1 the two knobs coincide in the centre and over is picked.
    for (const Index knob : {kOverKnob, kDownKnob})
        if (parameterKnobUnderPoint(pointForBowtieKnob(knob), point))
            return knob;
    return CLVRectangle::knobUnderPoint(point);
}

void CLVBowTie::drawHandlesInView(GraphicViewHost *view)
{
    // The frame's handles come first, so the parameter knobs are painted over them.
    graphicDrawHandlesInView(view, hiddenBounds());
    for (const Index knob : {kOverKnob, kDownKnob})
        drawParameterKnob(view, pointForBowtieKnob(knob), kFlowChartKnobThemeColor);
}

void CLVBowTie::setDownBowtieFractionFromPoint(Point p)
{
    // The knob's travel is half the height, from the top edge (0) to the middle (1); points beyond
    // either end are clamped. With the top at 0 and a height of 60, a point at y 15 gives 15 / 30
    // = 0.5. Written as a negated comparison, the test below also turns away a height that is not
    // a number.
    const Rect r = hiddenBounds();
    if (!(r.height() > kBowTieSmallestFrame))
        return;
    down_ = p.y < r.minY() ? 0 : p.y <= r.midY() ? (p.y - r.minY()) / (r.height() / 2) : 1;
}

void CLVBowTie::setOverBowtieFractionFromPoint(Point p)
{
    // The same mapping across: the left edge gives 0, the middle and everything to its right give
    // 1.
    const Rect r = hiddenBounds();
    if (!(r.width() > kBowTieSmallestFrame))
        return;
    over_ = p.x < r.minX() ? 0 : p.x <= r.midX() ? (p.x - r.minX()) / (r.width() / 2) : 1;
}

Index CLVBowTie::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (knob <= kBottomRightKnob)
        return CLVRectGraphic::resizeByMovingKnob(knob, vector, modifierFlags);
    const Rect frame = hiddenBounds();
    // Kept so that the knob's real travel can be measured once the fraction has been clamped.
    const Point before = pointForBowtieKnob(knob);
    // Each knob moves along its own axis only.
    if (knob == kDownKnob)
        setDownBowtieFractionFromPoint({before.x, before.y + vector.y});
    else
        setOverBowtieFractionFromPoint({before.x + vector.x, before.y});
    // The setters change only the fraction; the outline has to be rebuilt from it in the unchanged
    // frame.
    bezCreateWithRect(frame);
    // The caller gets back the distance the knob really moved. In a frame 60 high with down 0.5,
    // the knob starts 15 below the top; a drag of 40 down is clamped at the middle, so the vector
    // becomes (0, 15).
    vector = pointForBowtieKnob(knob) - before;
    return knob;
}

PlistDictionary CLVBowTie::propertyListWith(const ArchiveWriting &writing)
{
    // The base's entries come first and the fractions are added to them. The keys must match those
    // read in loadPropertyListRepresentation.
    PlistDictionary propertyList = CLVRectGraphic::propertyListWith(writing);
    writeChartFraction(propertyList, kDownBowtieChartFractionKey, down_, writing);
    writeChartFraction(propertyList, kOverBowtieChartFractionKey, over_, writing);
    return propertyList;
}

void CLVBowTie::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVRectGraphic::loadPropertyListRepresentation(propertyList);
    readChartFraction(propertyList, kDownBowtieChartFractionKey, down_);
    readChartFraction(propertyList, kOverBowtieChartFractionKey, over_);
}

// --- cloud -----------------------------------------------------------------------------------------

void CLVCloud::bezCreateWithRect(const Rect &r)
{
    // Each cubic starts where the one before it ended, so the order of the table is the order of
    // drawing.
    BezierPath &p = beginChartOutline();
    p.moveTo(framePoint(r, kCloudStart));
    for (const CloudSegment &segment : kCloudSegments)
        p.curveTo(framePoint(r, segment.end), framePoint(r, segment.control1), framePoint(r, segment.control2));
    finishChartOutline(r);
}

void CLVCloud::loadPathsForTangentCheck(std::vector<BezierPath> &paths) const
{
    // The cast is needed because bezPathForDrawing is not const. When it gives no path, the list
    // is left as it was.
    if (std::optional<BezierPath> drawn = const_cast<CLVCloud *>(this)->bezPathForDrawing())
        paths.push_back(std::move(*drawn));
}

Point CLVCloud::snappingPointAtIndex(Index) const
{
    // The index is ignored because nSnappingPoints offers just one point.
    return const_cast<CLVCloud *>(this)->hiddenBounds().center();
}

double CLVCloud::bestDistanceFromPoint(Point p, Point *pointFound, const Rect &, const CLVGraphic *callingGraphic)
{
    // A cloud that is itself asking gets the far distance, so that it does not snap to its own
    // centre.
    if (callingGraphic == this)
        return kCloudNoDistance;
    const Point centre = hiddenBounds().center();
    const double distance = distanceBetweenPoints(p, centre);
    // The caller may pass no pointer, and a centre too far away leaves the found point untouched,
    // though its distance is still returned.
    if (pointFound && distance < kCloudNoDistance)
        *pointFound = centre;
    return distance;
}

// --- folder ----------------------------------------------------------------------------------------

void CLVFolderChart::bezCreateWithRect(const Rect &r)
{
    const double x = r.minX();
    const double y = r.minY();
    const double w = r.width();
    const double h = r.height();
    // The corner radius is a quarter of the tab's height, so it follows the frame's height and not
    // its width. A frame of 100 by 100 has a tab 15 high and 30 wide with corners of 3.75.
    const double t = kFolderTabHeight * h;
    const double rr = t / 4;
    const double tab = x + kFolderTabWidth * w;
    BezierPath &p = beginChartOutline();
    // Drawing starts on the left side at the tab's base, not at a corner of the frame. The closing
    // run up the left side therefore ends just where the parting line has to begin.
    Point current{x, y + t};
    p.moveTo(current);
    folderRun(p, current, {x, y + rr});
    folderCorner(p, current, {x, y}, {x + rr, y});
    folderRun(p, current, {tab - rr, y});
    folderCorner(p, current, {tab, y}, {tab, y + rr});
    folderRun(p, current, {tab, y + t - rr});
    // This corner turns inward, from the tab's right side onto the top of the body, so it ends to
    // the right of the tab. The parting line later ends on the same point.
    folderCorner(p, current, {tab, y + t}, {tab + rr, y + t});
    folderRun(p, current, {x + w - rr, y + t});
    folderCorner(p, current, {x + w, y + t}, {x + w, y + t + rr});
    folderRun(p, current, {x + w, y + h});
    folderRun(p, current, {x, y + h});
    folderRun(p, current, {x, y + t});
    // The line that parts the tab from the body.
    folderRun(p, current, {tab + rr, y + t});
    // The outline is left open because it ends at the tab's inner corner and not at its start.
    finishChartOutline(r, false);
}

void CLVFolderChart::snappingLineAtIndex(Index index, Point *a, Point *b)
{
    if (!a || !b)
        return;
    const Rect r = hiddenBounds();
    const double tabBase = r.minY() + kFolderTabHeight * r.height();
    const double tabSide = r.minX() + kFolderTabWidth * r.width();
    if (index == 4) {
        *a = {r.maxX(), tabBase};
        *b = {r.minX(), tabBase};
    } else if (index == 5) {
        *a = {tabSide, r.minY()};
        *b = {tabSide, tabBase};
    } else {
        boundsSnappingLineAtIndex(r, index >= 0 && index < 4 ? index : 0, a, b);
    }
}

std::optional<PlistDictionary> CLVFolderChart::naturalProperties() const
{
    return withNaturalHeight(*CLVRectGraphic::naturalProperties(), const_cast<CLVFolderChart *>(this)->hiddenBounds(),
                             kNaturalHeightRatio);
}

// --- hexagon ---------------------------------------------------------------------------------------

void CLVHexagonChart::bezCreateWithRect(const Rect &r)
{
    const double x = r.minX();
    const double y = r.minY();
    const double w = r.width();
    const double h = r.height();
    // The slanted edges take a quarter of the width on each side, whatever the height. A frame of
    // 80 by 40 at the origin gives (20, 0), (60, 0), (80, 20), (60, 40), (20, 40) and (0, 20).
    const std::array<Point, 6> vertices{
        {{x + w / 4, y}, {x + 3 * w / 4, y}, {x + w, y + h / 2}, {x + 3 * w / 4, y + h}, {x + w / 4, y + h}, {x, y + h / 2}}};
    buildChartPolygon(r, vertices);
}

CLVGraphic::GraphicList CLVHexagonChart::filletWithRadius(double radius, int type, bool addCircles)
{
    return closedPathFilletWithRadius(*this, radius, type, addCircles);
}

void CLVHexagonChart::loadOrientWithIndex(Index index, Point *a, Point *b)
{
    if (!a || !b)
        return;
    const Rect r = hiddenBounds();
    const double x = r.minX();
    const double y = r.minY();
    const double w = r.width();
    const double h = r.height();
    // The slanted edges go round clockwise from the upper right one, which is index 0 and also
    // serves for any index out of range. The two level edges are left out, so these indices do not
    // match those of the snapping lines.
    switch (index) {
    case 1: *a = {x + w, y + h / 2}; *b = {x + 3 * w / 4, y + h}; break;
    case 2: *a = {x + w / 4, y + h}; *b = {x, y + h / 2}; break;
    case 3: *a = {x, y + h / 2}; *b = {x + w / 4, y}; break;
    default: *a = {x + 3 * w / 4, y}; *b = {x + w, y + h / 2}; break;
    }
}

// --- paper -----------------------------------------------------------------------------------------

std::shared_ptr<CLVGraphic> CLVPaperChart::copyWithZone() const
{
    // The card inherits this method, so its corner is carried over here as well.
    std::shared_ptr<CLVGraphic> copy = CLVRectGraphic::copyWithZone();
    if (auto *paper = graphicOfKind<CLVPaperChart>(copy.get()))
        paper->corner_ = corner_;
    return copy;
}

void CLVPaperChart::initWithCLVRectGraphic(const CLVRectGraphic &other)
{
    CLVRectGraphic::initWithCLVRectGraphic(other);
    // The corner is taken over only from another paper kind; from any other source this graphic
    // keeps the one it has.
    if (const auto *paper = graphicOfKind<CLVPaperChart>(&other))
        corner_ = paper->corner_;
}

void CLVPaperChart::bezCreateWithRect(const Rect &r)
{
    const double x = r.minX();
    const double y = r.minY();
    const double w = r.width();
    const double h = r.height();
    const double c = cornerWithRect(r);
    const auto &style = graphicStyle();
    // Without a style the line width counts as 0, and the fold's edges then lie on the fold lines
    // themselves.
    const double lw = style ? style->lineWidth() : 0;
    BezierPath &p = beginChartOutline();
    // The sheet runs from the fold's top end down the left side and round to the diagonal, which
    // returns to the start. The fold's edges continue from there without a new move.
    appendPolyline(p, {{x + w - c, y}, {x, y}, {x, y + h}, {x + w, y + h}, {x + w, y + c}, {x + w - c, y}});
    // The test asks whether the top edge left beside the fold is longer than the line width. For a
    // page of 170 by 220 at the origin with corner 0.15 and line width 2, c is 25.5 and the fold
    // goes through (142.5, 0), (143.5, 0), (143.5, 25.5) and (169, 25.5).
    if (x + w - c - lw > x) {
        // The fold's edges half a line inside, so that their stroke stays on the page.
        for (const Point &q : {Point{x + w - c - lw, y}, Point{x + w - c - lw / 2, y}, Point{x + w - c - lw / 2, y + c},
                               Point{x + w - lw / 2, y + c}})
            p.lineTo(q);
    } else {
        // With too little top edge for the inset, the path goes back to the left corner and
        // returns to the fold line. It is four lines here as well, so the outline has the same
        // number of segments in both cases.
        for (const Point &q : {Point{x, y}, Point{x + w - c, y}, Point{x + w - c, y + c}, Point{x + w, y + c}})
            p.lineTo(q);
    }
    finishChartOutline(r, false);
}

Point CLVPaperChart::pointForPaperChartKnob(Index knob)
{
    const Rect r = hiddenBounds();
    if (knob != kCornerKnob)
        return r.origin;
    // The knob uses the length as drawn, not the raw fraction. In a frame 200 wide and 20 high a
    // fraction of 0.15 asks for 30, but fold and knob stop at 20.
    const double c = cornerWithRect(r);
    return {r.maxX() - c, r.minY() + c};
}

void CLVPaperChart::setCornerPaperChartFromPoint(Point p)
{
    const Rect r = hiddenBounds();
    // The width divides below, so a zero, negative or non-finite one leaves the fraction as it is.
    if (!(r.width() > 0) || !std::isfinite(r.width()))
        return;
    // Only the distance from the right edge counts; the point's y is not used. The height caps it
    // as in cornerWithRect: 80 from the right edge in a frame 200 wide and 50 high gives 50 / 200
    // = 0.25.
    corner_ = std::clamp(std::min(r.height(), r.maxX() - p.x) / r.width(), 0.0, 1.0);
}

Index CLVPaperChart::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (knob <= kBottomRightKnob)
        return CLVRectGraphic::resizeByMovingKnob(knob, vector, modifierFlags);
    if (knob != kCornerKnob)
        return knob;
    const Rect frame = hiddenBounds();
    // This call and the setter below are virtual, so the card's drags run through this method with
    // its own knob position.
    const Point before = pointForPaperChartKnob(kCornerKnob);
    setCornerPaperChartFromPoint(before + vector);
    bezCreateWithRect(frame);
    // The knob moves on a diagonal, so the vector can gain a part the drag did not have. In a
    // frame of 100 by 100 with corner 0.15, a drag of (-10, 0) takes the knob from (85, 15) to
    // (75, 25) and returns (-10, 10).
    vector = pointForPaperChartKnob(kCornerKnob) - before;
    return knob;
}

void CLVPaperChart::snappingLineAtIndex(Index index, Point *a, Point *b)
{
    if (!a || !b)
        return;
    const Rect r = hiddenBounds();
    // These are the fold lines without the half line width by which the drawn edges are set in, so
    // snapping does not depend on the style.
    const double c = cornerWithRect(r);
    const Point foldTop{r.maxX() - c, r.minY()};
    const Point foldInner{r.maxX() - c, r.minY() + c};
    const Point foldSide{r.maxX(), r.minY() + c};
    switch (index) {
    case 4: *a = foldTop; *b = foldInner; break;
    case 5: *a = foldInner; *b = foldSide; break;
    case 6: *a = foldTop; *b = foldSide; break;
    default: boundsSnappingLineAtIndex(r, index >= 0 && index < 4 ? index : 0, a, b); break;
    }
}

void CLVPaperChart::loadOrientWithIndex(Index, Point *a, Point *b)
{
    if (!a || !b)
        return;
    const Rect r = hiddenBounds();
    const double c = cornerWithRect(r);
    *a = {r.maxX() - c, r.minY()};
    *b = {r.maxX(), r.minY() + c};
}

std::optional<PlistDictionary> CLVPaperChart::naturalProperties() const
{
    // A page 170 wide gets a natural height of 220. The card inherits this ratio.
    return withNaturalHeight(*CLVRectGraphic::naturalProperties(), paperFrame(), kNaturalHeightRatio);
}

PlistDictionary CLVPaperChart::propertyListWith(const ArchiveWriting &writing)
{
    // The card stores its cut through this method too, under the same key as the paper's fold.
    PlistDictionary propertyList = CLVRectGraphic::propertyListWith(writing);
    writeChartFraction(propertyList, kCornerPaperChartFractionKey, corner_, writing);
    return propertyList;
}

void CLVPaperChart::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVRectGraphic::loadPropertyListRepresentation(propertyList);
    readChartFraction(propertyList, kCornerPaperChartFractionKey, corner_);
}

// --- card ------------------------------------------------------------------------------------------

void CLVCardChart::bezCreateWithRect(const Rect &r)
{
    const double x = r.minX();
    const double y = r.minY();
    const double c = cornerWithRect(r);
    // The cut is at the top left, whereas the paper folds at the top right. It is the edge that
    // closes the polygon, from the last vertex back to the first: with c 15 in a frame of 100 by
    // 100 at the origin, from (0, 15) to (15, 0).
    const std::array<Point, 5> vertices{{{x + c, y}, {r.maxX(), y}, {r.maxX(), r.maxY()}, {x, r.maxY()}, {x, y + c}}};
    buildChartPolygon(r, vertices);
}

CLVGraphic::GraphicList CLVCardChart::filletWithRadius(double radius, int type, bool addCircles)
{
    return closedPathFilletWithRadius(*this, radius, type, addCircles);
}

Point CLVCardChart::pointForPaperChartKnob(Index knob)
{
    const Rect r = hiddenBounds();
    if (knob != kCornerKnob)
        return r.origin;
    const double c = cornerWithRect(r);
    // Half of c along each axis is the midpoint between the cut's two ends.
    return {r.minX() + c / 2, r.minY() + c / 2};
}

void CLVCardChart::setCornerPaperChartFromPoint(Point p)
{
    const Rect r = hiddenBounds();
    if (!(r.width() > 0) || !std::isfinite(r.width()))
        return;
    // The knob sits at half the corner's length, hence the doubling: 15 from the left edge in a
    // frame 200 wide and 100 high gives 30 / 200 = 0.15, which puts the knob back at 15. The
    // setter is used because the field is private to the paper.
    setCornerPaperChartFraction(std::clamp(2 * std::min(r.height(), p.x - r.minX()) / r.width(), 0.0, 1.0));
}

void CLVCardChart::loadOrientWithIndex(Index, Point *a, Point *b)
{
    if (!a || !b)
        return;
    const Rect r = hiddenBounds();
    const double c = cornerWithRect(r);
    *a = {r.minX() + c, r.minY()};
    *b = {r.minX(), r.minY() + c};
}

} // namespace velloran
