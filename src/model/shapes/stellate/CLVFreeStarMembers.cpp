// The members of the free star family: each switches a focus, smooth handle pairs or a stagger
// handle on over the free star's machinery.
#include "model/shapes/stellate/CLVFreeStar.h"

#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "model/graphic/GraphicKind.h"
#include "model/shapes/stellate/StellateParameterNames.h"

namespace velloran {

namespace {

// A member's class entry: made, defaulted, converted into and dragged out like the free star.
template <typename Member>
CLVGraphicClass freeStarMemberClass(const char *name, const char *menuName)
{
    // The superclass set here is only a starting value: the two members derived from the smooth
    // star replace it in their own entries. The makeDefault lambda asks for the member's class
    // when it is called, not while the entry is built, so the static holding the entry is not
    // re-entered.
    return CLVGraphicClass{
        .name = name,
        .superclass = &CLVFreeStar::staticGraphicClass(),
        .make = makeGraphicOfKind<Member>,
        .menuNameKey = menuName,
        .makeDefault = [](const Rect &bounds) { return CLVStellate::defaultPolygonInRect(Member::staticGraphicClass(), bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            // The converting constructor just forwards to its base, so the presets set by a
            // member's default constructor are not applied to a converted graphic.
            return std::make_shared<Member>(source);
        },
        .createsByDragging = true,
        .storedPathElements = freeStarStoredElements,
    };
}

// Half a period is also the default stagger, so the focus starts on the line towards a regular
// notch: with 5 points, 36 degrees after the start angle and a quarter of the outer radius out.
constexpr double kFocusStarAngleFraction = 0.5;
constexpr double kFocusStarRadiusFraction = 0.25;

// Stores the handles without rebuilding. Angles are fractions of a period: handle 4 at 0.850 lies
// just before the next point, and handle 1 at 0.137 just after its own, while 2 and 3 lie on
// either side of the notch at 0.5.
void setSmoothStarControls(CLVFreeStar &star)
{
    star.setC1AngleFraction(0.137145072);
    star.setC1RadiusFraction(1.03243327);
    star.setC2AngleFraction(0.117254242);
    star.setC2RadiusFraction(0.49543193);
    star.setC3AngleFraction(0.851722896);
    star.setC3RadiusFraction(0.53151387);
    star.setC4AngleFraction(0.849576294);
    star.setC4RadiusFraction(0.974738896);
}

void setFocusStarFocus(CLVFreeStar &star)
{
    star.setFocusAngleFraction(kFocusStarAngleFraction);
    star.setFocusRadiusFraction(kFocusStarRadiusFraction);
}

} // namespace

// --- the focus star ---

CLVFocusStar::CLVFocusStar()
{
    setFocusStarFocus(*this);
}

const CLVGraphicClass &CLVFocusStar::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass = freeStarMemberClass<CLVFocusStar>("CLVFocusStar", "Focus Star");
    return graphicClass;
}

const CLVGraphicClass &CLVFocusStar::graphicClass() const
{
    return staticGraphicClass();
}

// Ignores the four handles. A 5-pointed star gets a move and nine lines, and the close supplies
// the tenth side; below 2 points the path stays empty.
void CLVFocusStar::bezCreate()
{
    BezierPath &p = bezPath();
    p.removeAllPoints();
    const Index n = sidesStellate();
    if (n < 2)
        return;
    p.moveTo(apexEPoly(0));
    for (Index j = 1; j < 2 * n; ++j)
        p.lineTo(apexEPoly(j));
    closeStellateOutline();
}

std::optional<Point> CLVFocusStar::controlKnobPoint(Index knob) const
{
    return knob == focusKnob() ? std::optional<Point>(focusPointStellate()) : std::nullopt;
}

bool CLVFocusStar::resizeControlKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    // The focus knob here is 2n + 11, the number the free star gives handle 1. Passing an
    // unmatched knob on to the base, or leaving this override out, would confuse the two.
    if (knob != focusKnob())
        return false;
    resizeFocusStellateKnob(vector, modifierFlags);
    return true;
}

// --- the focus free star ---

CLVFocusFreeStar::CLVFocusFreeStar()
{
    setFocusStarFocus(*this);
}

const CLVGraphicClass &CLVFocusFreeStar::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass =
        freeStarMemberClass<CLVFocusFreeStar>("CLVFocusFreeStar", "Focus Free Star");
    return graphicClass;
}

const CLVGraphicClass &CLVFocusFreeStar::graphicClass() const
{
    return staticGraphicClass();
}

// --- the smooth free star ---

CLVSmoothFreeStar::CLVSmoothFreeStar()
{
    setSmoothStarControls(*this);
}

const CLVGraphicClass &CLVSmoothFreeStar::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass =
        freeStarMemberClass<CLVSmoothFreeStar>("CLVSmoothFreeStar", "Smooth Free Star");
    return graphicClass;
}

const CLVGraphicClass &CLVSmoothFreeStar::graphicClass() const
{
    return staticGraphicClass();
}

// Handle 1 is shown one period on, where it flanks vertex 2 opposite handle 4. With 5 points a
// stored 0.137 is shown at 1.137 periods, about 82 degrees after the start, while the stored
// fraction stays 0.137.
Point CLVSmoothFreeStar::control1HandlePoint() const
{
    return controlPointWithAngleFraction(c1AngleFraction() + 1, c1RadiusFraction());
}

double CLVSmoothFreeStar::control1RefAngle() const
{
    // The direction of vertex 2, in step with the extra period in control1HandlePoint.
    return normalizeAngle(startAngleStellate() + periodStellate());
}

// Moves handle 1, then swings handle 4 to the far side of vertex 2. The length of the other arm is
// taken before anything moves. With the vertex at (10, 0), handle 1 dragged to (10, 5) and an
// other arm of 3, handle 4 goes to (10, -3).
void CLVSmoothFreeStar::resizeControl1KnobByVector(Point &vector, std::uint64_t modifierFlags)
{
    const Point vertex = apexEPoly(2);
    const double otherArm = pointDistance(vertex, control4HandlePoint());
    const Point before = control1HandlePoint();
    if (!positionControl1KnobByVector(vector)) {
        vector = {0, 0};
        return;
    }
    Point other = pointOppositeThrough(vertex, control1HandlePoint(), otherArm) - control4HandlePoint();
    // The qualified call skips this class's override, which would move handle 1 again and recurse
    // without end.
    CLVFreeStar::resizeControl4KnobByVector(other, modifierFlags);
    // The caller gets the movement handle 1 really made, which need not be the one asked for.
    vector = control1HandlePoint() - before;
}

void CLVSmoothFreeStar::resizeControl4KnobByVector(Point &vector, std::uint64_t modifierFlags)
{
    const Point vertex = apexEPoly(2);
    const double otherArm = pointDistance(vertex, control1HandlePoint());
    const Point before = control4HandlePoint();
    if (!positionControl4KnobByVector(vector)) {
        vector = {0, 0};
        return;
    }
    Point other = pointOppositeThrough(vertex, control4HandlePoint(), otherArm) - control1HandlePoint();
    CLVFreeEPoly::resizeControl1KnobByVector(other, modifierFlags);
    vector = control4HandlePoint() - before;
}

// The same pairing about notch 1, whose place follows the focus and the stagger. Here both handles
// are positioned directly, so one rebuild and one change notice follow once the pair is in line.
void CLVSmoothFreeStar::resizeControl2KnobByVector(Point &vector, std::uint64_t)
{
    const Point vertex = apexEPoly(1);
    const double otherArm = pointDistance(vertex, control3HandlePoint());
    const Point before = control2HandlePoint();
    if (!positionControl2KnobByVector(vector)) {
        vector = {0, 0};
        return;
    }
    positionControl3KnobByVector(pointOppositeThrough(vertex, control2HandlePoint(), otherArm) - control3HandlePoint());
    bezCreate();
    didChange();
    vector = control2HandlePoint() - before;
}

void CLVSmoothFreeStar::resizeControl3KnobByVector(Point &vector, std::uint64_t)
{
    const Point vertex = apexEPoly(1);
    const double otherArm = pointDistance(vertex, control2HandlePoint());
    const Point before = control3HandlePoint();
    if (!positionControl3KnobByVector(vector)) {
        vector = {0, 0};
        return;
    }
    positionControl2KnobByVector(pointOppositeThrough(vertex, control3HandlePoint(), otherArm) - control2HandlePoint());
    bezCreate();
    didChange();
    vector = control3HandlePoint() - before;
}

// --- the focus smooth star ---

CLVFocusSmoothFreeStar::CLVFocusSmoothFreeStar()
{
    setFocusStarFocus(*this);
}

const CLVGraphicClass &CLVFocusSmoothFreeStar::staticGraphicClass()
{
    // The entry is adjusted before it becomes const, so its superclass matches the C++ base, the
    // smooth star, instead of the free star set by the template.
    static const CLVGraphicClass graphicClass = [] {
        CLVGraphicClass entry = freeStarMemberClass<CLVFocusSmoothFreeStar>("CLVFocusSmoothFreeStar", "Focus Smooth Star");
        entry.superclass = &CLVSmoothFreeStar::staticGraphicClass();
        return entry;
    }();
    return graphicClass;
}

const CLVGraphicClass &CLVFocusSmoothFreeStar::graphicClass() const
{
    return staticGraphicClass();
}

// --- the stagger stars ---

CLVStaggerFreeStar::CLVStaggerFreeStar()
{
    setC1AngleFraction(1.0 / 12.0);
    setC1RadiusFraction(0.8);
    setC2AngleFraction(1.0 / 6.0);
    setC2RadiusFraction(0.6);
    setC3AngleFraction(2.0 / 3.0);
    setC3RadiusFraction(0.6);
    setC4AngleFraction(5.0 / 6.0);
    setC4RadiusFraction(0.8);
    // The notch sits 5/6 of a period after the point before it: with 5 points, 60 of the 72
    // degrees, where 0.5 would give a symmetric star.
    setStaggerAngleFraction(5.0 / 6.0);
}

const CLVGraphicClass &CLVStaggerFreeStar::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass =
        freeStarMemberClass<CLVStaggerFreeStar>("CLVStaggerFreeStar", "Stagger Star");
    return graphicClass;
}

const CLVGraphicClass &CLVStaggerFreeStar::graphicClass() const
{
    return staticGraphicClass();
}

// With 5 points the list is 11, 10, 12, 14, 16, 18. The notch comes first, so the hit test tries
// it before the points.
std::vector<Index> CLVStaggerFreeStar::vertexKnobs() const
{
    return staggerStarVertexKnobs(sidesStellate());
}

// The smooth star's constructor has already set all eight handle values, and each is replaced
// here.
CLVSmoothStaggerFreeStar::CLVSmoothStaggerFreeStar()
{
    setC1AngleFraction(0.14432691);
    setC1RadiusFraction(0.886325359);
    setC2AngleFraction(-0.41267091);
    // A fraction may be negative: with 5 points this handle lies about 30 degrees before the start
    // angle, although its curve runs forward to the notch.
    setC2RadiusFraction(0.429784358);
    setC3AngleFraction(0.531206608);
    setC3RadiusFraction(0.563144147);
    setC4AngleFraction(0.813263178);
    setC4RadiusFraction(1.2265836);
    setStaggerAngleFraction(0.286771178);
}

const CLVGraphicClass &CLVSmoothStaggerFreeStar::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass = [] {
        CLVGraphicClass entry =
            freeStarMemberClass<CLVSmoothStaggerFreeStar>("CLVSmoothStaggerFreeStar", "Smooth Stagger Star");
        entry.superclass = &CLVSmoothFreeStar::staticGraphicClass();
        return entry;
    }();
    return graphicClass;
}

const CLVGraphicClass &CLVSmoothStaggerFreeStar::graphicClass() const
{
    return staticGraphicClass();
}

std::vector<Index> CLVSmoothStaggerFreeStar::vertexKnobs() const
{
    return staggerStarVertexKnobs(sidesStellate());
}

// --- the members' parameter tables ---

std::span<const StellateParameter> CLVFocusStar::stellateParameters() const
{
    // The rows that are not shown stay in the table, so their values are still stored.
    return freeStarParameters(FreeStarRows::FocusOnlyShown);
}

std::span<const StellateParameter> CLVFocusFreeStar::stellateParameters() const
{
    return freeStarParameters(FreeStarRows::Focus);
}

std::span<const StellateParameter> CLVFocusSmoothFreeStar::stellateParameters() const
{
    return freeStarParameters(FreeStarRows::Focus);
}

std::span<const StellateParameter> CLVStaggerFreeStar::stellateParameters() const
{
    return freeStarParameters(FreeStarRows::Stagger);
}

std::span<const StellateParameter> CLVSmoothStaggerFreeStar::stellateParameters() const
{
    return freeStarParameters(FreeStarRows::Stagger);
}

} // namespace velloran
