// The polyline wall made into paths and lines, its corners rounded or cut off, and the face lines of its
// end segments that a curved wall cuts its own faces against. Every edit answers new graphics and
// leaves the wall as it was.
#include "model/walls/CLVPathPath.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/Angles.h"
#include "geometry/PathEditing.h"
#include "geometry/PathWeld.h"
#include "model/fillet/PathFillet.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/GraphicKind.h"
#include "model/line/CLVLine.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/conversions/PathConversionClassNames.h"
#include "model/shapes/CLVPath.h"

#include <cmath>

namespace velloran {

namespace {

std::shared_ptr<const CLVGraphicStyle> polylineWallStyleWith(const CLVGraphic &graphic, bool fill, bool line)
{
    CLVMutableGraphicStyle style = graphic.graphicStyle() ? CLVMutableGraphicStyle(*graphic.graphicStyle())
                                                          : CLVMutableGraphicStyle();
    if (!fill)
        style.setDrawsFill(false);
    if (!line)
        style.setDrawsLine(false);
    return std::make_shared<const CLVGraphicStyle>(style);
}

std::shared_ptr<CLVPath> polylineWallPiece(const CLVPathPath &wall, BezierPath path)
{
    std::shared_ptr<CLVPath> made =
        std::dynamic_pointer_cast<CLVPath>(CLVPath::staticGraphicClass().initWithGraphic(wall));
    if (!made)
        return nullptr;
    made->setBezPath(std::move(path));
    made->invalidateBounds();
    return made;
}

// The wall of that class, taken from the receiver with its settings, along the path.
std::shared_ptr<CLVGraphic> polylineWallResult(const CLVPathPath &wall, const CLVGraphicClass &graphicClass,
                                               BezierPath path)
{
    std::shared_ptr<CLVGraphic> made = graphicClass.initWithGraphic(wall);
    auto *bezier = pathGraphicOf(made.get());
    if (!bezier)
        return nullptr;
    bezier->setBezPath(std::move(path));
    bezier->setGraphicDocument(wall.graphicDocument());
    bezier->invalidateBounds();
    return made;
}

// The face offset of half thickness h for the direction a: the left face at h (sin a, -cos a),
// the right one opposite.
Point polylineFaceOffset(double a, double h, bool left)
{
    const Point l{h * std::sin(a), -h * std::cos(a)};
    return left ? l : Point{-l.x, -l.y};
}

} // namespace

CLVGraphic::GraphicList CLVPathPath::convertToPath()
{
    // One closed end: the straight wall's single path round the band.
    if (openSingleWallPath())
        return CLVWallFreePath::convertToPath();
    GraphicList paths;
    for (BezierPath &piece : breakAppartMoveTos(wallStrokePath())) {
        std::shared_ptr<CLVPath> path = polylineWallPiece(*this, std::move(piece));
        if (!path)
            continue;
        if (CLVAnnotation *annotation = path->annotation())
            annotation->setAnnotationShow(false);
        path->setGraphicStyle(polylineWallStyleWith(*this, false, true));
        paths.push_back(path);
    }
    const CLVGraphicStyle *style = graphicStyle().get();
    if ((style && style->drawsFill()) || annotationInUse()) {
        if (std::shared_ptr<CLVPath> fill = polylineWallPiece(*this, wallFillPath())) {
            fill->setGraphicStyle(polylineWallStyleWith(*this, true, false));
            // Painted in the order the wall drew them: a stroke in front comes after the fill.
            if (style && style->strokePosition() == StrokePosition::Front)
                paths.insert(paths.begin(), fill);
            else
                paths.push_back(fill);
        }
    }
    return paths;
}

CLVGraphic::GraphicList CLVPathPath::convertToLinesAllClosed()
{
    GraphicList lines;
    for (BezierPath &piece : breakAppartMoveTos(wallStrokePath())) {
        std::shared_ptr<CLVPath> path = polylineWallPiece(*this, std::move(piece));
        if (!path)
            continue;
        path->setGraphicStyle(polylineWallStyleWith(*this, false, true));
        const GraphicList made = path->convertToClass(CLVLine::staticGraphicClass());
        lines.insert(lines.end(), made.begin(), made.end());
    }
    return lines;
}

CLVGraphic::GraphicList CLVPathPath::filletWithRadius(double radius, int type, bool)
{
    if (type != 0)
        return chamferWithRadius(radius, type);
    // Rounded corners make a curved centre line, which only the Bezier wall draws as a band.
    const CLVGraphicClass *bezierWall = graphicClassNamed(QString::fromLatin1(kCLVBezWallClassName));
    if (!bezierWall)
        return {};
    BezierPath rounded = openPathFillet(path(), radius, 0);
    if (rounded.isEmpty())
        return {};
    std::shared_ptr<CLVGraphic> made = polylineWallResult(*this, *bezierWall, promoteToCurved(rounded));
    return made ? GraphicList{made} : GraphicList{};
}

CLVGraphic::GraphicList CLVPathPath::chamferWithRadius(double radius, int type)
{
    BezierPath cut = openPathFillet(path(), radius, type);
    if (cut.isEmpty())
        return {};
    std::shared_ptr<CLVGraphic> made = polylineWallResult(*this, graphicClass(), std::move(cut));
    return made ? GraphicList{made} : GraphicList{};
}

void CLVPathPath::loadLeftMateIntersectPath(BezierPath &path, MateFocusCorner corner)
{
    if (this->path().elementCount() < 3) {
        CLVWallFreePath::loadLeftMateIntersectPath(path, corner);
        return;
    }
    const double h = wallSpec().wallThickness() * 0.5;
    if (corner == MateFocusCorner::StartLeft) {
        const Point s = startWallPoint();
        const Point sr = startWallAngleReferencePoint();
        const Point l = polylineFaceOffset(angleBetweenPoints(s, sr), h, true);
        path.moveTo(s + l);
        path.lineTo(sr + l);
    } else if (corner == MateFocusCorner::EndLeft) {
        const Point e = endWallPoint();
        const Point er = endWallAngleReferencePoint();
        const Point l = polylineFaceOffset(angleBetweenPoints(er, e), h, true);
        path.moveTo(e + l);
        path.lineTo(er + l);
    }
}

void CLVPathPath::loadRightMateIntersectPath(BezierPath &path, MateFocusCorner corner)
{
    if (this->path().elementCount() < 3) {
        CLVWallFreePath::loadRightMateIntersectPath(path, corner);
        return;
    }
    const double h = wallSpec().wallThickness() * 0.5;
    if (corner == MateFocusCorner::StartRight) {
        const Point s = startWallPoint();
        const Point sr = startWallAngleReferencePoint();
        const Point r = polylineFaceOffset(angleBetweenPoints(s, sr), h, false);
        path.moveTo(s + r);
        path.lineTo(sr + r);
    } else if (corner == MateFocusCorner::EndRight) {
        const Point e = endWallPoint();
        const Point er = endWallAngleReferencePoint();
        const Point r = polylineFaceOffset(angleBetweenPoints(er, e), h, false);
        path.moveTo(e + r);
        path.lineTo(er + r);
    }
}

} // namespace velloran
