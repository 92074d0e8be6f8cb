// The triangles and box arrows: outlines, the apex knob, natural size, flips, snapping lines and
// the stored tip.
#include "model/chart/CLVTriangle.h"

#include "foundation/NumberText.h"
#include "model/chart/ChartShapeClasses.h"
#include "model/fillet/PathFillet.h"
#include "model/graphic/GraphicDictionaryKeys.h"
#include "model/graphic/GraphicKind.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GridPairHost.h"
#include "model/path/filled/FilledShapes.h"
#include "model/roles/SnapPointsRole.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace velloran {

namespace {

// The height of an equilateral triangle on a base of 1.
constexpr double kEquilateralHeight = 0.8660254037844386;

// Chooses the axis for the whole family: true means the apex slides along the width and the base
// is horizontal. Left, right, their box arrows and None all answer false, so callers for which
// None matters test for it first.
bool tipAlongWidth(TriangleForm form)
{
    switch (form) {
    case TriangleForm::Down:
    case TriangleForm::Up:
    case TriangleForm::DownBoxArrow:
    case TriangleForm::UpBoxArrow: return true;
    default: return false;
    }
}

bool isBoxArrow(TriangleForm form)
{
    switch (form) {
    case TriangleForm::DownBoxArrow:
    case TriangleForm::UpBoxArrow:
    case TriangleForm::LeftBoxArrow:
    case TriangleForm::RightBoxArrow: return true;
    default: return false;
    }
}

// The triangle a box arrow is drawn as, and the direction of a box arrow.
TriangleForm triangleOfForm(TriangleForm form)
{
    // Box arrows fold onto their plain triangle here, so the apex, the base ends and the
    // orientation need only four cases. A plain form and None come back unchanged.
    switch (form) {
    case TriangleForm::DownBoxArrow: return TriangleForm::Down;
    case TriangleForm::UpBoxArrow: return TriangleForm::Up;
    case TriangleForm::LeftBoxArrow: return TriangleForm::Left;
    case TriangleForm::RightBoxArrow: return TriangleForm::Right;
    default: return form;
    }
}

// Whether a box arrow's frame is long enough for its box.
bool frameHoldsBox(TriangleForm form, const Rect &r)
{
    // The head takes half the frame's cross size, and the comparison is strict: a down arrow 100
    // wide needs a height above 50. At exactly 50 the box would have no length and its shoulders
    // would fall on the base corners.
    return tipAlongWidth(form) ? r.height() > r.width() / 2 : r.width() > r.height() / 2;
}

// Gives the table of classes a form turns into when flipped or turned; None has no table. The
// entries are addresses of functions, so filling a table builds no graphic class.
const ChartFlipTable *triangleFlips(TriangleForm form)
{
    // Slot order matters and is the same in all eight tables. The first two slots are the
    // mirrorings, null where the direction survives: the first for down and up, the second for
    // left and right. The third turns a quarter clockwise on screen (down to left, left to up),
    // the fourth a quarter the other way, and the fifth gives the opposite direction.
    static const ChartFlipTable down{nullptr, &CLVTriangleUp::staticGraphicClass, &CLVTriangleLeft::staticGraphicClass,
                                     &CLVTriangleRight::staticGraphicClass, &CLVTriangleUp::staticGraphicClass};
    static const ChartFlipTable up{nullptr, &CLVTriangleDown::staticGraphicClass, &CLVTriangleRight::staticGraphicClass,
                                   &CLVTriangleLeft::staticGraphicClass, &CLVTriangleDown::staticGraphicClass};
    static const ChartFlipTable left{&CLVTriangleRight::staticGraphicClass, nullptr, &CLVTriangleUp::staticGraphicClass,
                                     &CLVTriangleDown::staticGraphicClass, &CLVTriangleRight::staticGraphicClass};
    static const ChartFlipTable right{&CLVTriangleLeft::staticGraphicClass, nullptr, &CLVTriangleDown::staticGraphicClass,
                                      &CLVTriangleUp::staticGraphicClass, &CLVTriangleLeft::staticGraphicClass};
    // The box arrows repeat the four triangle tables with box arrow classes, so a flip stays among
    // the box arrows.
    static const ChartFlipTable downBox{nullptr, &CLVUpBoxArrow::staticGraphicClass, &CLVLeftBoxArrow::staticGraphicClass,
                                        &CLVRightBoxArrow::staticGraphicClass, &CLVUpBoxArrow::staticGraphicClass};
    static const ChartFlipTable upBox{nullptr, &CLVDownBoxArrow::staticGraphicClass, &CLVRightBoxArrow::staticGraphicClass,
                                      &CLVLeftBoxArrow::staticGraphicClass, &CLVDownBoxArrow::staticGraphicClass};
    static const ChartFlipTable leftBox{&CLVRightBoxArrow::staticGraphicClass, nullptr, &CLVUpBoxArrow::staticGraphicClass,
                                        &CLVDownBoxArrow::staticGraphicClass, &CLVRightBoxArrow::staticGraphicClass};
    static const ChartFlipTable rightBox{&CLVLeftBoxArrow::staticGraphicClass, nullptr, &CLVDownBoxArrow::staticGraphicClass,
                                         &CLVUpBoxArrow::staticGraphicClass, &CLVLeftBoxArrow::staticGraphicClass};
    switch (form) {
    case TriangleForm::Down: return &down;
    case TriangleForm::Up: return &up;
    case TriangleForm::Left: return &left;
    case TriangleForm::Right: return &right;
    case TriangleForm::DownBoxArrow: return &downBox;
    case TriangleForm::UpBoxArrow: return &upBox;
    case TriangleForm::LeftBoxArrow: return &leftBox;
    case TriangleForm::RightBoxArrow: return &rightBox;
    case TriangleForm::None: break;
    }
    return nullptr;
}

// The two base ends from which the sides run to the apex: the one nearer the frame's origin first.
std::pair<Point, Point> triangleBaseEnds(TriangleForm form, const Rect &r)
{
    const double x = r.minX();
    const double y = r.minY();
    // Down and None share the default, the top edge. For a box arrow these are still the frame's
    // corners, not the shoulders, so they start its sides only when no box is drawn.
    switch (triangleOfForm(form)) {
    case TriangleForm::Up: return {{x, r.maxY()}, {r.maxX(), r.maxY()}};
    case TriangleForm::Left: return {{r.maxX(), y}, {r.maxX(), r.maxY()}};
    case TriangleForm::Right: return {{x, y}, {x, r.maxY()}};
    default: return {{x, y}, {r.maxX(), y}};
    }
}

} // namespace

const CLVGraphicClass &CLVTriangle::staticGraphicClass()
{
    // Built once, on the first call, and kept for the life of the program, so the reference stays
    // valid and the subclasses' tables can point to it as their superclass.
    static const CLVGraphicClass graphicClass =
        chartFamilyGraphicClass<CLVTriangle>("CLVTriangle", CLVRectGraphic::staticGraphicClass(), "Triangle");
    return graphicClass;
}

const CLVGraphicClass &CLVTriangle::graphicClass() const
{
    return staticGraphicClass();
}

// The second argument becomes the superclass in the table and has to match the C++ base given in
// the header; a box arrow therefore descends from the triangle of its direction. The first is also
// turned into the stored name, so renaming a class changes the name that drawings use.
VELLORAN_CHART_MEMBER_CLASS(CLVTriangleDown, CLVTriangle, "Down Triangle")
VELLORAN_CHART_MEMBER_CLASS(CLVTriangleUp, CLVTriangle, "Up Triangle")
VELLORAN_CHART_MEMBER_CLASS(CLVTriangleLeft, CLVTriangle, "Left Triangle")
VELLORAN_CHART_MEMBER_CLASS(CLVTriangleRight, CLVTriangle, "Right Pointing Triangle")
VELLORAN_CHART_MEMBER_CLASS(CLVDownBoxArrow, CLVTriangleDown, "Down Box Arrow")
VELLORAN_CHART_MEMBER_CLASS(CLVUpBoxArrow, CLVTriangleUp, "Up Box Arrow")
VELLORAN_CHART_MEMBER_CLASS(CLVLeftBoxArrow, CLVTriangleLeft, "Left Box Arrow")
VELLORAN_CHART_MEMBER_CLASS(CLVRightBoxArrow, CLVTriangleRight, "Right Box Arrow")

std::shared_ptr<CLVGraphic> CLVTriangle::copyWithZone() const
{
    // The base makes the copy and knows nothing of the tip, which is handed over afterwards; a
    // copy that is no triangle is returned as the base made it.
    std::shared_ptr<CLVGraphic> copy = CLVRectGraphic::copyWithZone();
    if (auto *triangle = graphicOfKind<CLVTriangle>(copy.get()))
        triangle->tip_ = tip_;
    return copy;
}

// --- geometry --------------------------------------------------------------------------------------

std::vector<Point> CLVTriangle::triangleVertices(TriangleForm form, const Rect &r, double tip)
{
    const double x = r.minX();
    const double y = r.minY();
    const double w = r.width();
    const double h = r.height();
    // Only the coordinate that suits the form's direction is used. With x = 10 and w = 80, a tip
    // of 0.25 gives tw = 30; nothing is clamped here, so 1.5 gives 130.
    const double tw = x + tip * w;
    const double th = y + tip * h;
    // Once this is false the box arrows draw three vertices instead of five, so code that indexes
    // the result must make the same test.
    const bool box = isBoxArrow(form) && frameHoldsBox(form, r);
    // Every outline runs clockwise on screen, but the apex sits at a different index in each form.
    // loadOrientWithIndex relies on these positions for the box arrows, so a reordering here must
    // be matched in its table.
    switch (form) {
    case TriangleForm::DownBoxArrow:
        // A frame of 100 by 80 at the origin with tip 0.5 has its shoulders at y = 80 - 50 = 30:
        // (0,0), (100,0), (100,30), (50,80), (0,30).
        if (box)
            return {{x, y}, {x + w, y}, {x + w, y + h - w / 2}, {tw, y + h}, {x, y + h - w / 2}};
        [[fallthrough]];
    case TriangleForm::Down: return {{x, y}, {x + w, y}, {tw, y + h}};
    case TriangleForm::UpBoxArrow:
        if (box)
            return {{tw, y}, {x + w, y + w / 2}, {x + w, y + h}, {x, y + h}, {x, y + w / 2}};
        // Unlike the other three, this form does not fall through: its path starts at the apex
        // with or without the box, while the plain up triangle starts at the lower right corner.
        return {{tw, y}, {x + w, y + h}, {x, y + h}};
    case TriangleForm::Up: return {{x + w, y + h}, {x, y + h}, {tw, y}};
    case TriangleForm::LeftBoxArrow:
        // The head length is now taken from the height: a frame 100 by 40 puts the shoulders at x
        // = 20, and the apex comes last.
        if (box)
            return {{x + h / 2, y}, {x + w, y}, {x + w, y + h}, {x + h / 2, y + h}, {x, th}};
        [[fallthrough]];
    case TriangleForm::Left: return {{x + w, y}, {x + w, y + h}, {x, th}};
    case TriangleForm::RightBoxArrow:
        if (box)
            return {{x, y}, {x + w - h / 2, y}, {x + w, th}, {x + w - h / 2, y + h}, {x, y + h}};
        [[fallthrough]];
    case TriangleForm::Right: return {{x, y}, {x + w, th}, {x, y + h}};
    case TriangleForm::None: break;
    }
    // The abstract form has no apex and yields the frame's four corners.
    return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
}

Point CLVTriangle::apexPoint(TriangleForm form, const Rect &r, double tip)
{
    // Must give the same point as the apex vertex in triangleVertices, or the knob would leave the
    // outline. The box does not move the apex, so the frame's length need not be tested.
    switch (triangleOfForm(form)) {
    case TriangleForm::Down: return {r.minX() + tip * r.width(), r.maxY()};
    case TriangleForm::Up: return {r.minX() + tip * r.width(), r.minY()};
    case TriangleForm::Left: return {r.minX(), r.minY() + tip * r.height()};
    case TriangleForm::Right: return {r.maxX(), r.minY() + tip * r.height()};
    default: return r.origin;
    }
}

double CLVTriangle::tipFromPoint(TriangleForm form, const Rect &r, Point p, double formerTip)
{
    // Without a direction there is no edge to measure along.
    if (form == TriangleForm::None)
        return formerTip;
    const bool alongWidth = tipAlongWidth(form);
    const double start = alongWidth ? r.minX() : r.minY();
    const double extent = alongWidth ? r.width() : r.height();
    // Zero would divide by zero below. NaN passes the first test, since it differs from 0, and is
    // caught by the second together with infinity.
    if (!(extent != 0) || !std::isfinite(extent))
        return formerTip;
    // Only the coordinate along the edge counts. For a down form with x = 10 and width 80, a point
    // at 30 gives 20 / 80 = 0.25, and one at 200 is held at 90 and gives 1.
    return (std::max(start, std::min(start + extent, alongWidth ? p.x : p.y)) - start) / extent;
}

Rect CLVTriangle::naturalTriangleFrame(TriangleForm form, const Rect &r)
{
    // The base edge keeps its size and the other follows from it: 100 wide becomes about 86.6
    // high. As that exceeds half the base, a box arrow of natural size has room for its box.
    if (tipAlongWidth(form))
        return {r.minX(), r.minY(), r.width(), r.width() * kEquilateralHeight};
    return {r.minX(), r.minY(), r.height() * kEquilateralHeight, r.height()};
}

std::optional<QString> CLVTriangle::aParameterName() const
{
    return QCoreApplication::translate("ChartShapes", "Tip");
}

void CLVTriangle::initWithCLVRectGraphic(const CLVRectGraphic &other)
{
    // The tip passes only between members of this family; from any other rectangle graphic the
    // present tip stays.
    CLVRectGraphic::initWithCLVRectGraphic(other);
    if (const auto *triangle = graphicOfKind<CLVTriangle>(&other))
        tip_ = triangle->tip_;
}

// --- natural size ------------------------------------------------------------------------------------

std::optional<PlistDictionary> CLVTriangle::naturalProperties() const
{
    // The abstract form leaves all three natural size methods to CLVRectGraphic; the drawn forms
    // handle them here or through CLVRectangle.
    if (triangleForm() == TriangleForm::None)
        return CLVRectGraphic::naturalProperties();
    // The cast lets this const method call hiddenBounds. The result carries the bounds alone, as
    // text: a down form at (10, 20) sized 100 by 50 keeps origin and width and gets a height of
    // about 86.6.
    const Rect frame = naturalTriangleFrame(triangleForm(), const_cast<CLVTriangle *>(this)->hiddenBounds());
    PlistDictionary properties;
    properties.insert(QString::fromLatin1(kGraphicBoundsKey),
                      PlistValue::string(compactRectString(kDefaultArchivePrecision, frame)));
    return properties;
}

std::optional<PlistDictionary> CLVTriangle::currentNaturalProperties() const
{
    if (triangleForm() == TriangleForm::None)
        return CLVRectGraphic::currentNaturalProperties();
    // Calls CLVRectangle by name, passing over CLVRectGraphic. overlayProperties branches on the
    // same test and goes to the same class; keep the two in step, so that properties are read and
    // applied at one level.
    return CLVRectangle::currentNaturalProperties();
}

void CLVTriangle::overlayProperties(const PlistDictionary &properties)
{
    if (triangleForm() == TriangleForm::None)
        CLVRectGraphic::overlayProperties(properties);
    else
        CLVRectangle::overlayProperties(properties);
}

// --- orientation, flips and outline ------------------------------------------------------------------

double CLVTriangle::orientationGraphic() const
{
    // A box arrow answers the angle of its triangle; the default serves right and also None.
    switch (triangleOfForm(triangleForm())) {
    case TriangleForm::Down: return kChartDownOrientAngle;
    case TriangleForm::Up: return kChartUpOrientAngle;
    case TriangleForm::Left: return kChartLeftOrientAngle;
    default: return kChartRightOrientAngle;
    }
}

const CLVGraphicClass *CLVTriangle::classWithFlipSpec(int flipSpec) const
{
    // Null for the abstract form, which has no table; otherwise the lookup picks a class and
    // leaves this graphic unchanged.
    const ChartFlipTable *table = triangleFlips(triangleForm());
    return table ? classFromFlipTable(*table, flipSpec) : nullptr;
}

void CLVTriangle::bezCreateWithRect(const Rect &rect)
{
    // The outline uses the tip held at this moment. The tip's setters only store the value, so the
    // path follows a new tip once this has run again.
    const std::vector<Point> vertices = triangleVertices(triangleForm(), rect, tip_);
    buildChartPolygon(rect, vertices);
}

bool CLVTriangle::acceptsConvertToFilledShape() const
{
    return lineAcceptsConvertToFilledShape(*this);
}

CLVGraphic::GraphicList CLVTriangle::filletWithRadius(double radius, int type, bool addCircles)
{
    return closedPathFilletWithRadius(*this, radius, type, addCircles);
}

// --- knobs -----------------------------------------------------------------------------------------

std::optional<Point> CLVTriangle::parameterKnobPoint()
{
    // Worked out from the frame and the tip, not read from the built path.
    return apexPoint(triangleForm(), hiddenBounds(), tip_);
}

Index CLVTriangle::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    // The frame's knobs belong to the base, which alone receives the modifier flags; the apex drag
    // does not consult them.
    if (knob <= 8)
        return CLVRectGraphic::resizeByMovingKnob(knob, vector, modifierFlags);
    // An unknown knob is handed back with the vector and the shape untouched.
    if (knob != kApexKnob)
        return knob;
    // Frame and old apex are taken before the tip changes; the displacement below is measured from
    // them.
    const Rect frame = hiddenBounds();
    const Point before = pointForKnob(kApexKnob);
    Point moved = before + vector;
    // With no controller or no grid pair the point stays where the drag put it. Snapping comes
    // before the tip is computed, so a snapped point outside the edge is still clamped.
    if (GridPairHost *grid = graphicController() ? graphicController()->gridPair() : nullptr)
        moved = grid->pointSnap(moved, *this);
    // The canvas's knob tracking announces the change.
    tip_ = tipFromPoint(triangleForm(), frame, moved, tip_);
    // Needs the new tip already stored, and the same frame, since this drag moves only the apex.
    bezCreateWithRect(frame);
    // The apex slides along its edge only, so the caller gets what really happened: in a down form
    // 100 wide at tip 0.5, a drag of (80, 30) without snapping stops at tip 1 and returns (50, 0).
    vector = pointForKnob(kApexKnob) - before;
    return kApexKnob;
}

// --- snapping ----------------------------------------------------------------------------------------

Index CLVTriangle::nSnappingLines() const
{
    // A box arrow answers the sides its outline has: three while the frame holds no box.
    return isBoxArrow(triangleForm()) ? outlineSides() : 6;
}

void CLVTriangle::snappingLineAtIndex(Index index, Point *a, Point *b)
{
    const TriangleForm form = triangleForm();
    // Box arrows have their own indexing, by outline side, so the limit of six lines below applies
    // to triangles alone.
    if (isBoxArrow(form)) {
        outlineSideAtIndex(index, a, b);
        return;
    }
    // On a missing pointer or an index out of range the outputs are left as they were.
    if (!a || !b || index < 0 || index > 5)
        return;
    // Indices 0 to 3 are the frame's edges, one of which is the base itself, so only the two
    // slanted sides remain for 4 and 5.
    if (index < 4) {
        boundsSnappingLineAtIndex(hiddenBounds(), index, a, b);
        return;
    }
    const Rect frame = hiddenBounds();
    // Index 4 starts at the base end nearer the frame's origin, index 5 at the other, and both end
    // at the apex: for a left form, 4 runs from the top right corner.
    const auto [nearEnd, farEnd] = triangleBaseEnds(form, frame);
    *a = index == 4 ? nearEnd : farEnd;
    *b = apexPoint(form, frame, tip_);
}

void CLVTriangle::loadOrientWithIndex(Index index, Point *a, Point *b)
{
    // Two sides only; anything else leaves the outputs untouched.
    if (!a || !b || (index != 0 && index != 1))
        return;
    const TriangleForm form = triangleForm();
    const Rect frame = hiddenBounds();
    // The same test as in triangleVertices, which guarantees five vertices for the table's indices
    // up to 4. A frame too short has three and goes on to the base ends below.
    if (isBoxArrow(form) && frameHoldsBox(form, frame)) {
        const std::vector<Point> v = triangleVertices(form, frame, tip_);
        // Rows are directions, then the side index, then start and end vertex. The pairs mostly
        // follow path order, so the apex may be the start or the end: up side 0 runs from the apex
        // (0) to the right shoulder (1).
        static constexpr std::array<std::array<std::array<int, 2>, 2>, 4> kHeadSides{{
            {{{2, 3}, {3, 4}}}, // down: vertex 2 to the apex, the apex to vertex 4
            {{{0, 1}, {4, 0}}}, // up
            {{{0, 4}, {3, 4}}}, // left
            {{{1, 2}, {2, 3}}}, // right
        }};
        // Must match the row order above; reaching the last choice means the right box arrow, as
        // the enclosing test admits box arrows only.
        const int row = form == TriangleForm::DownBoxArrow ? 0 : form == TriangleForm::UpBoxArrow ? 1
                                                            : form == TriangleForm::LeftBoxArrow ? 2 : 3;
        *a = v[std::size_t(kHeadSides[std::size_t(row)][std::size_t(index)][0])];
        *b = v[std::size_t(kHeadSides[std::size_t(row)][std::size_t(index)][1])];
        return;
    }
    // The sides from the base ends to the apex: for the up form index 0 starts at the lower
    // right corner.
    auto [first, second] = triangleBaseEnds(form, frame);
    // The base ends come lower left first, so the swap puts the lower right corner at index 0, the
    // side that the up box arrow's row also lists first.
    if (triangleOfForm(form) == TriangleForm::Up)
        std::swap(first, second);
    *a = index == 0 ? first : second;
    *b = apexPoint(form, frame, tip_);
}

// --- stored form -----------------------------------------------------------------------------------

PlistDictionary CLVTriangle::propertyListWith(const ArchiveWriting &writing)
{
    // The base writes its keys first and the tip joins the same dictionary, so subclasses need no
    // storing code of their own.
    PlistDictionary propertyList = CLVRectGraphic::propertyListWith(writing);
    writeChartFraction(propertyList, kTriangleTipFractionKey, tip_, writing);
    return propertyList;
}

void CLVTriangle::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    // The base reads its own keys, then the tip is read straight into the field. It does not pass
    // through tipFromPoint, so the clamp of a drag does not apply.
    CLVRectGraphic::loadPropertyListRepresentation(propertyList);
    readChartFraction(propertyList, kTriangleTipFractionKey, tip_);
}

} // namespace velloran
