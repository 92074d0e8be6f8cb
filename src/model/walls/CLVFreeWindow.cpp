/*
 * Draws walls with a plain or a bay window by replacing the stretch of both faces at the opening
 * and leaving the rest to CLVWallFreePath. The left face is traced from start to end and the right
 * face back again, so offsets along the wall are added in one and subtracted in the other. The
 * plain window steps both faces in towards the centre line, while the bay shifts both to the same
 * side.
 */
#include "model/walls/CLVFreeWindow.h"

#include "model/graphic/GraphicKind.h"
#include "model/walls/WallOpeningFrame.h"

namespace velloran {

const CLVGraphicClass &CLVFreeWindow::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = "CLVFreeWindow",
        .superclass = &CLVWallFreePath::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVFreeWindow>,
        .menuNameKey = "Free Window",
        .makeDefault = [](const Rect &bounds) { return defaultGraphicWithZone(bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVFreeWindow>(source);
        },
        .createsByDragging = true,
        .detailsPage = "Window",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVFreeWindow::graphicClass() const
{
    return staticGraphicClass();
}

std::shared_ptr<CLVGraphic> CLVFreeWindow::defaultGraphicWithZone(const Rect &bounds)
{
    auto window = std::make_shared<CLVFreeWindow>();
    layCentreLineAcross(*window, bounds);
    return window;
}

// Needs a current point on entry, as it begins with lineTo. The pen is never lifted at the
// opening, so the face stays one unbroken line into the base call, which must come last.
void CLVFreeWindow::leftWallPath(BezierPath &path, Point start, Point end, double h) const
{
    const WallOpeningFrame f = WallOpeningFrame::make(wallSpec(), start, end, h);
    // The step in from the face. With h = 5 and a fraction of 0.4 it is 3, which leaves the pane's
    // face 2 from the centre line and the pane 4 thick in a wall of 10.
    const Point in = f.n * ((1 - wallSpec().windowThicknessFraction()) * h);
    path.lineTo(f.AL);
    path.lineTo(f.AL - in);
    path.lineTo(f.AL - in + f.u * f.across);
    path.lineTo(f.BL);
    CLVWallFreePath::leftWallPath(path, start, end, h);
}

void CLVFreeWindow::rightWallPath(BezierPath &path, Point start, Point end, double h) const
{
    const WallOpeningFrame f = WallOpeningFrame::make(wallSpec(), start, end, h);
    const Point in = f.n * ((1 - wallSpec().windowThicknessFraction()) * h);
    path.lineTo(f.BR);
    // The sign is opposite to the left face's, as the centre line lies the other way from here.
    path.lineTo(f.BR + in);
    path.lineTo(f.BR + in - f.u * f.across);
    path.lineTo(f.AR);
    CLVWallFreePath::rightWallPath(path, start, end, h);
}

const CLVGraphicClass &CLVFreeBayWindow::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = "CLVFreeBayWindow",
        .superclass = &CLVWallFreePath::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVFreeBayWindow>,
        .menuNameKey = "Bay Window",
        .makeDefault = [](const Rect &bounds) { return defaultGraphicWithZone(bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVFreeBayWindow>(source);
        },
        .createsByDragging = true,
        .detailsPage = "BayWindow",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVFreeBayWindow::graphicClass() const
{
    return staticGraphicClass();
}

std::shared_ptr<CLVGraphic> CLVFreeBayWindow::defaultGraphicWithZone(const Rect &bounds)
{
    auto window = std::make_shared<CLVFreeBayWindow>();
    layCentreLineAcross(*window, bounds);
    return window;
}

// What the two slanted sides leave for the front. A fraction of 0.25 across 80 gives sides of 20
// and a front of 40; at 0.5 the front shrinks to nothing and the bay becomes a point.
double CLVFreeBayWindow::bayLengthWithAcrossLength(double acrossLength) const
{
    return (1 - 2 * wallSpec().bayWindowAlongFraction()) * acrossLength;
}

void CLVFreeBayWindow::leftWallPath(BezierPath &path, Point start, Point end, double h) const
{
    const WallOpeningFrame f = WallOpeningFrame::make(wallSpec(), start, end, h);
    // Measured from the face in units of half the wall thickness: h = 5 and a fraction of 3 put
    // the front 15 out.
    const Point out = f.n * (wallSpec().bayWindowOutFraction() * h);
    const Point side = f.u * (wallSpec().bayWindowAlongFraction() * f.across);
    const Point front = f.u * bayLengthWithAcrossLength(f.across);
    path.lineTo(f.AL);
    path.lineTo(f.AL + out + side);
    // One side's length is still to go along the wall, and the next line covers it while returning
    // to the face.
    path.lineTo(f.AL + out + side + front);
    path.lineTo(f.BL);
    CLVWallFreePath::leftWallPath(path, start, end, h);
}

void CLVFreeBayWindow::rightWallPath(BezierPath &path, Point start, Point end, double h) const
{
    const WallOpeningFrame f = WallOpeningFrame::make(wallSpec(), start, end, h);
    const Point out = f.n * (wallSpec().bayWindowOutFraction() * h);
    const Point side = f.u * (wallSpec().bayWindowAlongFraction() * f.across);
    const Point front = f.u * bayLengthWithAcrossLength(f.across);
    path.lineTo(f.BR);
    // The offset keeps the left face's sign, so both faces move by the same vector and the front
    // stays as thick as the wall. Reversing it would make the faces bulge apart or cross.
    path.lineTo(f.BR + out - side);
    path.lineTo(f.BR + out - side - front);
    path.lineTo(f.AR);
    CLVWallFreePath::rightWallPath(path, start, end, h);
}

} // namespace velloran
