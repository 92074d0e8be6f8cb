// The cut-corner, notched and inverted rectangles: their outlines, snapping lines and the uniform
// notch's guideline-snapping knob.
#include "model/chart/CLVCornerRectangles.h"

#include "model/chart/ChartShapeClasses.h"
#include "model/fillet/PathFillet.h"
#include "model/graphic/CLVSnap.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/hosts/GridPairHost.h"
#include "model/hosts/SnapCanvasRole.h"
#include "model/shapes/rounded/RoundedRectPath.h"

#include <cmath>

namespace velloran {

namespace {

// Only this knob gets the notch handling below; other indices go on to CLVRoundedRectangle.
constexpr Index kUniformNotchKnob = 9;

// Fixes the style to Concave so that the walk has the form buildFittedCornerOutline takes, and can
// be passed like the cut and notched ones.
void concaveCornerWalk(BezierPath &path, const std::array<double, 4> &radii, const Rect &rect)
{
    appendRoundedRectOutline(path, radii, rect, RoundedCornerStyle::Concave);
}

// A guide marker reports a snap while it holds one of a kind.
bool guideReports(const CLVSnap *guide)
{
    return guide && guide->snapFound() && guide->snapKind() != 0;
}

// Accepts null, since either marker may be absent. Once the found state is 0, guideReports is
// false for the guide, and the end of the knob drag relies on that.
void dropGuideSnap(CLVSnap *guide)
{
    if (!guide)
        return;
    guide->setSnapFound(0);
    guide->snapSnap(false);
}

} // namespace

VELLORAN_CHART_MEMBER_CLASS(CLVCutCornerRect, CLVRadiusRectangle, "Cut Corner Rectangle")
VELLORAN_CHART_MEMBER_CLASS(CLVKnotchRect, CLVRadiusRectangle, "Notch Rectangle")
VELLORAN_CHART_MEMBER_CLASS(CLVInvRadiusRect, CLVRadiusRectangle, "Inverted Radius Rectangle")
VELLORAN_CHART_MEMBER_CLASS(CLVUniformKnotchRect, CLVRoundedRectangle, "Uniform Notch Rectangle")
VELLORAN_CHART_MEMBER_CLASS(CLVInvRoundedRect, CLVRoundedRectangle, "Inverted Rounded Rectangle")

// --- outlines --------------------------------------------------------------------------------------

void CLVCutCornerRect::bezCreateWithRect(const Rect &rect)
{
    // The corner walk passed in is all that sets this outline apart from the others here; the
    // builder does the rest for the given rect.
    buildFittedCornerOutline(rect, &appendCutCornerOutline);
}

void CLVKnotchRect::bezCreateWithRect(const Rect &rect)
{
    buildFittedCornerOutline(rect, &appendNotchedCornerOutline);
}

void CLVUniformKnotchRect::bezCreateWithRect(const Rect &rect)
{
    // The same walk as CLVKnotchRect; the single size for all corners comes from the rounded
    // rectangle base.
    buildFittedCornerOutline(rect, &appendNotchedCornerOutline);
}

void CLVInvRadiusRect::bezCreateWithRect(const Rect &rect)
{
    buildFittedCornerOutline(rect, &concaveCornerWalk);
}

void CLVInvRoundedRect::bezCreateWithRect(const Rect &rect)
{
    buildFittedCornerOutline(rect, &concaveCornerWalk);
}

// --- fillets -----------------------------------------------------------------------------------------

CLVGraphic::GraphicList CLVCutCornerRect::filletWithRadius(double radius, int type, bool addCircles)
{
    return closedPathFilletWithRadius(*this, radius, type, addCircles);
}

CLVGraphic::GraphicList CLVKnotchRect::filletWithRadius(double radius, int type, bool addCircles)
{
    return closedPathFilletWithRadius(*this, radius, type, addCircles);
}

CLVGraphic::GraphicList CLVUniformKnotchRect::filletWithRadius(double radius, int type, bool addCircles)
{
    return closedPathFilletWithRadius(*this, radius, type, addCircles);
}

// --- the cut corners' snapping -----------------------------------------------------------------------

void CLVCutCornerRect::loadOrientWithIndex(Index index, Point *a, Point *b)
{
    cutCornerOutlineLine(hiddenBounds(), radii(), index >= 0 && index < 4 ? index + 4 : 4, a, b);
}

void CLVCutCornerRect::snappingLineAtIndex(Index index, Point *a, Point *b)
{
    cutCornerOutlineLine(hiddenBounds(), radii(), index, a, b);
}

// --- the uniform notch's knob --------------------------------------------------------------------------

Index CLVUniformKnotchRect::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (knob != kUniformNotchKnob)
        return CLVRoundedRectangle::resizeByMovingKnob(knob, vector, modifierFlags);
    const Rect r = hiddenBounds();
    // Taken before the radius changes: the drag starts here, and the movement reported at the end
    // is measured from here.
    const Point before = pointForKnob(kUniformNotchKnob);
    DocumentControllerHost *controller = graphicController();
    GridPairHost *grid = controller ? controller->gridPair() : nullptr;
    // Without a controller, view or snapping canvas both markers stay null, and the notch is then
    // set without guide feedback.
    SnapCanvasRole *canvas = controller && controller->graphicView() ? controller->graphicView()->asSnapCanvasRole() : nullptr;
    CLVSnap *hGuide = canvas ? canvas->snapMarker(SnapObjectKind::HorizontalGuide) : nullptr;
    CLVSnap *vGuide = canvas ? canvas->snapMarker(SnapObjectKind::VerticalGuide) : nullptr;

    bool snapped = false;
    Point p = before + vector;
    if (grid && grid->snappingGuidelines()) {
        for (CLVSnap *guide : {hGuide, vGuide})
            if (guide)
                guide->snapSnap(false);
        // Snapping works on a copy, so the caller's vector keeps the requested movement until the
        // one really made is known.
        Point guided = vector;
        p = grid->snapGuidelinesWithVector(&guided, before, *this, &snapped);
    }

    // Stays 0 when the pointer ends outside the frame, which squares the corners.
    double notch = 0;
    if (rectContainsPoint(r, p)) {
        const double dx = std::abs(p.x - r.minX());
        const double dy = std::abs(p.y - r.minY());
        const bool h = guideReports(hGuide);
        const bool v = guideReports(vGuide);
        if (!snapped) {
            // Without a snap both distances count equally: at 20 across and 10 down from the
            // minimum corner the notch is 15.
            notch = (dx + dy) / 2;
        } else if (h && !v) {
            // A guide fixed one axis: the notch follows that axis alone.
            notch = p.x - r.minX();
        } else if (v && !h) {
            notch = p.y - r.minY();
        } else if (dx <= dy) {
            // Both guides or neither reported, so the nearer edge decides. The other guide's snap
            // is dropped because the notch no longer follows that axis.
            notch = dx;
            dropGuideSnap(vGuide);
        } else {
            notch = dy;
            dropGuideSnap(hGuide);
        }
    }
    // Half of each side is the upper bound, so opposite notches can meet but not overlap: in a 100
    // by 60 frame a notch of 65 becomes 30.
    setCornerRadius(std::min({notch, r.width() / 2, r.height() / 2}));
    bezCreateWithRect(r);
    // Must follow the new radius, so that the vector handed back is the knob's real movement after
    // averaging and capping, not the pointer's.
    const Point after = pointForKnob(kUniformNotchKnob);
    vector = after - before;
    // Exactly one guide must still report; that also ensures the chosen pointer is not null. Its
    // reference is the knob's final place rather than the pointer's.
    if (snapped && guideReports(hGuide) != guideReports(vGuide))
        (guideReports(hGuide) ? hGuide : vGuide)->setSnapReference(after);
    // The canvas's knob tracking announces the change.
    return knob;
}

} // namespace velloran
