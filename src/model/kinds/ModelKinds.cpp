/*
 * Registers the model's graphic classes, after installing the reader that brushes use for archived
 * outlines. The work runs once per process, however many callers ask for it. Each class supplies
 * its own description through staticGraphicClass(), and this code only hands it on to
 * registerGraphicClass. A new kind therefore needs its header included above and a line of its own
 * in the list.
 */
#include "model/kinds/ModelKinds.h"

#include "model/chart/CLVArrowTips.h"
#include "model/chart/CLVBrace.h"
#include "model/chart/CLVCornerRectangles.h"
#include "model/chart/CLVDrum.h"
#include "model/chart/CLVFlowChartSymbols.h"
#include "model/chart/CLVParallelogram.h"
#include "model/chart/CLVTearOff.h"
#include "model/chart/CLVTrapezoid.h"
#include "model/chart/CLVTriangle.h"
#include "model/connectors/CLVOrthConnector.h"
#include "model/connectors/CLVOrthogonalPath.h"
#include "model/dimensiongraphics/CLVAngleDimension.h"
#include "model/dimensiongraphics/CLVAutoConnector.h"
#include "model/dimensiongraphics/CLVAutoLine.h"
#include "model/dimensiongraphics/CLVCenterDimension.h"
#include "model/dimensiongraphics/CLVFullDimension.h"
#include "model/dimensiongraphics/CLVSideDimensions.h"
#include "model/gridshapes/CLVGridRect.h"
#include "model/gridshapes/CLVHexGrid.h"
#include "model/guides/CLVGuideLine.h"
#include "model/guides/CLVPatternTicker.h"
#include "model/guides/CLVTicker.h"
#include "model/image/CLVImage.h"
#include "model/image/CLVJPGImage.h"
#include "model/image/CLVPDFImage.h"
#include "model/line/CLVLine.h"
#include "model/path/CLVBezier.h"
#include "model/path/freehand/FreehandBeziers.h"
#include "model/path/variants/CLVContinuousBezier.h"
#include "model/path/variants/CLVQuadraticBezier.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/CLVRotatedRect.h"
#include "model/math/CLVCubicMath.h"
#include "model/math/CLVFootball.h"
#include "model/math/CLVParabolaMath.h"
#include "model/math/CLVAsymtotic.h"
#include "model/math/CLVCorner.h"
#include "model/math/CLVExponentMath.h"
#include "model/math/CLVGaussianMath.h"
#include "model/math/CLVLogMath.h"
#include "model/math/CLVOneOverXMath.h"
#include "model/math/CLVSinXOverXMath.h"
#include "model/math/waves/CLVSineWave.h"
#include "model/math/waves/CLVStraightWaves.h"
#include "model/shapes/rounded/CLVBiOctagonRect.h"
#include "model/shapes/arcs/CLVArc.h"
#include "model/shapes/arcs/CLVPie.h"
#include "model/shapes/arcs/CLVSpiral.h"
#include "model/shapes/modcircles/CLVCogCircle.h"
#include "model/shapes/modcircles/CLVFlatCircle.h"
#include "model/shapes/stellate/CLVStar.h"
#include "model/shapes/stellate/CLVArcSidedEPoly.h"
#include "model/shapes/stellate/CLVFreeStar.h"
#include "model/shapes/stellate/CLVGear.h"
#include "model/shapes/stellate/CLVSpoke.h"
#include "model/shapes/ovals/CLVCircle.h"
#include "model/shapes/ovals/CLVSquare.h"
#include "model/walls/CLVBezWall.h"
#include "model/walls/CLVPathPath.h"
#include "model/walls/CLVSmoothWall.h"
#include "model/walls/CLVFreeDoor.h"
#include "model/walls/CLVFreeWindow.h"
#include "model/walls/CLVWallFreePath.h"
#include "model/walls/CLVWallLine.h"

#include "model/archive/BrushArchiveReader.h"
#include "model/graphic/CLVGraphicClass.h"

#include <mutex>

namespace velloran {

// May be called repeatedly and from several threads: a caller that arrives during the first run
// waits for it, so the whole list is registered when any call returns. Should the body throw, the
// flag stays unset and the next call starts again from the top, repeating the registrations
// already made. Nothing called from the body may call this function again, as a nested call on the
// same flag would never finish.
void registerModelKinds()
{
    // Must be static: a flag made anew for each call would let the body run every time.
    static std::once_flag registered;
    // The lambda captures nothing, so the outcome does not depend on which caller gets to run it.
    std::call_once(registered, [] {
        // Brushes read their outlines' path archive forms and index texts through the model.
        installBrushArchiveReading(&modelBrushArchiveReading());
        // Paths, their variants and the freehand paths.
        registerGraphicClass(CLVBezier::staticGraphicClass());
        // Naming a class here also makes the linker take in its object file when the model is a
        // static library; a class that registered itself from a global object could be left out
        // unnoticed. No graphic is created, since staticGraphicClass() is called on the class
        // itself.
        registerGraphicClass(CLVQuadraticBezier::staticGraphicClass());
        registerGraphicClass(CLVQuadContinuousBezier::staticGraphicClass());
        registerGraphicClass(CLVContinuousBezier::staticGraphicClass());
        registerGraphicClass(CLVPencilBez::staticGraphicClass());
        registerGraphicClass(CLVBrushBez::staticGraphicClass());
        registerGraphicClass(CLVSilhouette::staticGraphicClass());
        // The basic shapes.
        registerGraphicClass(CLVPath::staticGraphicClass());
        // No include above bears this class's name, and the same goes for CLVPath and
        // CLVConnector: their declarations come in through other headers. An include that looks
        // unneeded may be the one that supplies such a class.
        registerGraphicClass(CLVPolygon::staticGraphicClass());
        registerGraphicClass(CLVRectangle::staticGraphicClass());
        registerGraphicClass(CLVDiamond::staticGraphicClass());
        registerGraphicClass(CLVRotatedRect::staticGraphicClass());
        registerGraphicClass(CLVRotatedOval::staticGraphicClass());
        // The function curves drawn in a turned rectangle.
        registerGraphicClass(CLVParabolaMath::staticGraphicClass());
        // Variants are classes of their own with their own lines; there is no loop or table that
        // derives them from the class they vary.
        registerGraphicClass(CLVPlusParabolaMath::staticGraphicClass());
        registerGraphicClass(CLVMirrorPlusParabolaMath::staticGraphicClass());
        registerGraphicClass(CLVQuarticMath::staticGraphicClass());
        registerGraphicClass(CLVPlusQuarticMath::staticGraphicClass());
        registerGraphicClass(CLVMirrorQuarticMath::staticGraphicClass());
        registerGraphicClass(CLVAdjustParabolic::staticGraphicClass());
        registerGraphicClass(CLVAdjustQuartic::staticGraphicClass());
        registerGraphicClass(CLVCosHyperbolic::staticGraphicClass());
        registerGraphicClass(CLVCubicMath::staticGraphicClass());
        registerGraphicClass(CLVMirrorCubicMath::staticGraphicClass());
        registerGraphicClass(CLVPlusCubicMath::staticGraphicClass());
        registerGraphicClass(CLVMirrorPlusCubicMath::staticGraphicClass());
        registerGraphicClass(CLVFootball::staticGraphicClass());
        registerGraphicClass(CLVXToFifthAsymtotic::staticGraphicClass());
        registerGraphicClass(CLVMirrorXToFifthAsymtotic::staticGraphicClass());
        registerGraphicClass(CLVXCubedsymtotic::staticGraphicClass());
        registerGraphicClass(CLVMirrorXCubedsymtotic::staticGraphicClass());
        registerGraphicClass(CLVTangentAsymtotic::staticGraphicClass());
        registerGraphicClass(CLVMirrorTangentAsymtotic::staticGraphicClass());
        registerGraphicClass(CLVSinHyperbolicAsymtotic::staticGraphicClass());
        registerGraphicClass(CLVMirrorSinHyperbolicAsymtotic::staticGraphicClass());
        registerGraphicClass(CLVTanHyperbolicAsymtotic::staticGraphicClass());
        registerGraphicClass(CLVMirrorTanHyperbolicAsymtotic::staticGraphicClass());
        registerGraphicClass(CLVOneOverOneMinusXSquaredAsymtotic::staticGraphicClass());
        registerGraphicClass(CLVOneOverXMath::staticGraphicClass());
        registerGraphicClass(CLVMirrorOneOverXMath::staticGraphicClass());
        registerGraphicClass(CLVExponentMath::staticGraphicClass());
        registerGraphicClass(CLVMirrorExponentMath::staticGraphicClass());
        registerGraphicClass(CLVCorner::staticGraphicClass());
        registerGraphicClass(CLVGaussianMath::staticGraphicClass());
        registerGraphicClass(CLVLorentzianMath::staticGraphicClass());
        registerGraphicClass(CLVSinXOverXMath::staticGraphicClass());
        registerGraphicClass(CLVLogMath::staticGraphicClass());
        registerGraphicClass(CLVMirrorLogMath::staticGraphicClass());
        // The periodic curves start here and run to CLVPulseWave, still under the heading of the
        // function curves.
        registerGraphicClass(CLVSineWave::staticGraphicClass());
        registerGraphicClass(CLVAbsSineWave::staticGraphicClass());
        registerGraphicClass(CLVSineCubedWave::staticGraphicClass());
        registerGraphicClass(CLVAbsSineCubedWave::staticGraphicClass());
        registerGraphicClass(CLVSquareWave::staticGraphicClass());
        registerGraphicClass(CLVSawToothWave::staticGraphicClass());
        registerGraphicClass(CLVTriangleWave::staticGraphicClass());
        registerGraphicClass(CLVPulseWave::staticGraphicClass());
        // The function curves end above. This and the next two are rectangle kinds, listed ahead
        // of the group with cut and notched corners.
        registerGraphicClass(CLVRadiusRectangle::staticGraphicClass());
        registerGraphicClass(CLVRoundedRectangle::staticGraphicClass());
        registerGraphicClass(CLVBiOctagonRect::staticGraphicClass());
        // The rectangles with cut, notched and inverted corners.
        registerGraphicClass(CLVCutCornerRect::staticGraphicClass());
        registerGraphicClass(CLVKnotchRect::staticGraphicClass());
        registerGraphicClass(CLVInvRadiusRect::staticGraphicClass());
        registerGraphicClass(CLVUniformKnotchRect::staticGraphicClass());
        registerGraphicClass(CLVInvRoundedRect::staticGraphicClass());
        // Braces.
        registerGraphicClass(CLVDownBrace::staticGraphicClass());
        // A shape that exists in four directions takes four lines, one class for each. Leaving one
        // out still compiles, and that direction alone would go unregistered, so check a family
        // for all four.
        registerGraphicClass(CLVLeftBrace::staticGraphicClass());
        registerGraphicClass(CLVRightBrace::staticGraphicClass());
        registerGraphicClass(CLVUpBrace::staticGraphicClass());
        // Flow-chart symbols.
        registerGraphicClass(CLVBowTie::staticGraphicClass());
        registerGraphicClass(CLVCloud::staticGraphicClass());
        registerGraphicClass(CLVFolderChart::staticGraphicClass());
        registerGraphicClass(CLVHexagonChart::staticGraphicClass());
        registerGraphicClass(CLVPaperChart::staticGraphicClass());
        registerGraphicClass(CLVCardChart::staticGraphicClass());
        // The chart shapes drawn in a frame: trapezoids and fixed parallelograms.
        registerGraphicClass(CLVDownTrapezoid::staticGraphicClass());
        // The directions run down, up, left, right here, but down, left, right, up among the
        // braces and fat arrows; compare by name, not by position, when checking that a family is
        // complete.
        registerGraphicClass(CLVUpTrapezoid::staticGraphicClass());
        registerGraphicClass(CLVLeftTrapezoid::staticGraphicClass());
        registerGraphicClass(CLVRightTrapezoid::staticGraphicClass());
        registerGraphicClass(CLVBParallelogram::staticGraphicClass());
        registerGraphicClass(CLVHParallelogram::staticGraphicClass());
        registerGraphicClass(CLVUpParallelogram::staticGraphicClass());
        registerGraphicClass(CLVVParallelogram::staticGraphicClass());
        // Triangles, box arrows and tear-offs; the free parallelogram, drawn in a turned frame.
        registerGraphicClass(CLVTriangleDown::staticGraphicClass());
        registerGraphicClass(CLVTriangleUp::staticGraphicClass());
        registerGraphicClass(CLVTriangleLeft::staticGraphicClass());
        registerGraphicClass(CLVTriangleRight::staticGraphicClass());
        // The box arrows are registered apart from the fat arrows further down; the two are
        // separate families with four classes each.
        registerGraphicClass(CLVDownBoxArrow::staticGraphicClass());
        registerGraphicClass(CLVUpBoxArrow::staticGraphicClass());
        registerGraphicClass(CLVLeftBoxArrow::staticGraphicClass());
        registerGraphicClass(CLVRightBoxArrow::staticGraphicClass());
        registerGraphicClass(CLVDownTearOff::staticGraphicClass());
        registerGraphicClass(CLVUpTearOff::staticGraphicClass());
        registerGraphicClass(CLVLeftTearOff::staticGraphicClass());
        registerGraphicClass(CLVRightTearOff::staticGraphicClass());
        // Fat arrows, their flame tips, mushrooms and nose rectangles; drums.
        registerGraphicClass(CLVDownFatArrow::staticGraphicClass());
        registerGraphicClass(CLVLeftFatArrow::staticGraphicClass());
        registerGraphicClass(CLVRightFatArrow::staticGraphicClass());
        registerGraphicClass(CLVUpFatArrow::staticGraphicClass());
        // Flame arrows, mushrooms, nose rectangles and drums repeat the four directions of the fat
        // arrows, in the same order.
        registerGraphicClass(CLVDownFlameArrow::staticGraphicClass());
        registerGraphicClass(CLVLeftFlameArrow::staticGraphicClass());
        registerGraphicClass(CLVRightFlameArrow::staticGraphicClass());
        registerGraphicClass(CLVUpFlameArrow::staticGraphicClass());
        registerGraphicClass(CLVDownMushroom::staticGraphicClass());
        registerGraphicClass(CLVLeftMushroom::staticGraphicClass());
        registerGraphicClass(CLVRightMushroom::staticGraphicClass());
        registerGraphicClass(CLVUpMushroom::staticGraphicClass());
        registerGraphicClass(CLVDownNoseRect::staticGraphicClass());
        registerGraphicClass(CLVLeftNoseRect::staticGraphicClass());
        registerGraphicClass(CLVRightNoseRect::staticGraphicClass());
        registerGraphicClass(CLVUpNoseRect::staticGraphicClass());
        registerGraphicClass(CLVDownDrum::staticGraphicClass());
        registerGraphicClass(CLVLeftDrum::staticGraphicClass());
        registerGraphicClass(CLVRightDrum::staticGraphicClass());
        registerGraphicClass(CLVUpDrum::staticGraphicClass());
        // The free parallelogram that the triangles' heading speaks of stands here, behind the
        // drums. The four fixed ones are registered with the trapezoids.
        registerGraphicClass(CLVParallelogram::staticGraphicClass());
        // From here to the technical grids come the ovals and squares, the polygons and stars, the
        // gears and spokes, and the arcs and modified circles, which have no heading of their own.
        registerGraphicClass(CLVOval::staticGraphicClass());
        registerGraphicClass(CLVCircle::staticGraphicClass());
        registerGraphicClass(CLVSquare::staticGraphicClass());
        registerGraphicClass(CLVEquilateralPolygon::staticGraphicClass());
        registerGraphicClass(CLVStar::staticGraphicClass());
        registerGraphicClass(CLVCrossStar::staticGraphicClass());
        registerGraphicClass(CLVConvexEPoly::staticGraphicClass());
        registerGraphicClass(CLVConcaveEPoly::staticGraphicClass());
        registerGraphicClass(CLVDualRadiusEPoly::staticGraphicClass());
        registerGraphicClass(CLVAltConcaveEPoly::staticGraphicClass());
        registerGraphicClass(CLVAltConvexEPoly::staticGraphicClass());
        registerGraphicClass(CLVFreeEPoly::staticGraphicClass());
        registerGraphicClass(CLVSmoothFreeEPoly::staticGraphicClass());
        // The star kinds combine several traits (smooth, focus, stagger), and each combination in
        // use is a separate class. A new combination needs its own line even when the classes it
        // builds on are already listed.
        registerGraphicClass(CLVFreeStar::staticGraphicClass());
        registerGraphicClass(CLVFocusStar::staticGraphicClass());
        registerGraphicClass(CLVFocusFreeStar::staticGraphicClass());
        registerGraphicClass(CLVSmoothFreeStar::staticGraphicClass());
        registerGraphicClass(CLVFocusSmoothFreeStar::staticGraphicClass());
        registerGraphicClass(CLVStaggerFreeStar::staticGraphicClass());
        registerGraphicClass(CLVSmoothStaggerFreeStar::staticGraphicClass());
        // The gears follow the same pattern: the plain and the straight one, then the focus form
        // of each.
        registerGraphicClass(CLVGearStellate::staticGraphicClass());
        registerGraphicClass(CLVStraightGearStellate::staticGraphicClass());
        registerGraphicClass(CLVFocusGearStellate::staticGraphicClass());
        registerGraphicClass(CLVFocusStraightGearStellate::staticGraphicClass());
        registerGraphicClass(CLVSpoke::staticGraphicClass());
        registerGraphicClass(CLVFreeSpoke::staticGraphicClass());
        registerGraphicClass(CLVRectSpoke::staticGraphicClass());
        // Arcs, pies and spirals, followed by the modified circles, close this stretch of the
        // list.
        registerGraphicClass(CLVArc::staticGraphicClass());
        registerGraphicClass(CLVPie::staticGraphicClass());
        registerGraphicClass(CLVSpiral::staticGraphicClass());
        registerGraphicClass(CLVCogCircle::staticGraphicClass());
        registerGraphicClass(CLVKeyCircle::staticGraphicClass());
        registerGraphicClass(CLVFlatCircle::staticGraphicClass());
        registerGraphicClass(CLVDoubleFlatCircle::staticGraphicClass());
        // The technical grids.
        registerGraphicClass(CLVGridRect::staticGraphicClass());
        registerGraphicClass(CLVHexGrid::staticGraphicClass());
        // Lines and guides.
        registerGraphicClass(CLVLine::staticGraphicClass());
        // Guides and tickers go through the same registration as drawn shapes; this list makes no
        // distinction between them.
        registerGraphicClass(CLVGuideLine::staticGraphicClass());
        registerGraphicClass(CLVVerticalGuide::staticGraphicClass());
        registerGraphicClass(CLVHorizontalGuide::staticGraphicClass());
        registerGraphicClass(CLVTicker::staticGraphicClass());
        registerGraphicClass(CLVPatternTicker::staticGraphicClass());
        // Walls.
        registerGraphicClass(CLVPathPath::staticGraphicClass());
        registerGraphicClass(CLVWallLine::staticGraphicClass());
        registerGraphicClass(CLVWallFreePath::staticGraphicClass());
        registerGraphicClass(CLVFreeDoor::staticGraphicClass());
        registerGraphicClass(CLVFreeWindow::staticGraphicClass());
        registerGraphicClass(CLVFreeBayWindow::staticGraphicClass());
        registerGraphicClass(CLVSmoothWall::staticGraphicClass());
        registerGraphicClass(CLVBezWall::staticGraphicClass());
        // Connectors (the base that text links build on) and the orthogonal paths.
        registerGraphicClass(CLVConnector::staticGraphicClass());
        // The orthogonal kinds come in two sorts, this connector and the two paths after it, each
        // with its own line.
        registerGraphicClass(CLVOrthConnector::staticGraphicClass());
        registerGraphicClass(CLVOrthogonalPath::staticGraphicClass());
        registerGraphicClass(CLVOrthRadiusPath::staticGraphicClass());
        // The dimension graphics: measuring connectors and lines.
        registerGraphicClass(CLVAutoConnector::staticGraphicClass());
        registerGraphicClass(CLVAngleDimension::staticGraphicClass());
        registerGraphicClass(CLVAutoLine::staticGraphicClass());
        registerGraphicClass(CLVFullDimension::staticGraphicClass());
        // The four sides come twice: first the plain dimensions, then, after CLVExternalDimension,
        // the external ones, whose class names end in "Dim". A change to one set of sides usually
        // calls for a look at the other.
        registerGraphicClass(CLVBottomDimension::staticGraphicClass());
        registerGraphicClass(CLVTopDimension::staticGraphicClass());
        registerGraphicClass(CLVLeftDimension::staticGraphicClass());
        registerGraphicClass(CLVRightDimension::staticGraphicClass());
        registerGraphicClass(CLVExternalDimension::staticGraphicClass());
        registerGraphicClass(CLVBottomExternalDim::staticGraphicClass());
        registerGraphicClass(CLVTopExternalDim::staticGraphicClass());
        registerGraphicClass(CLVLeftExternalDim::staticGraphicClass());
        registerGraphicClass(CLVRightExternalDim::staticGraphicClass());
        // The leaders that report another graphic's measurement, its centre or its diameter.
        registerGraphicClass(CLVReportDimension::staticGraphicClass());
        registerGraphicClass(CLVCenterDimension::staticGraphicClass());
        registerGraphicClass(CLVDiameterDimension::staticGraphicClass());
        // Pictures: bitmaps, JPEG files kept as they came, and placed PDF pages.
        registerGraphicClass(CLVImage::staticGraphicClass());
        // Registered beside CLVImage as a class of its own, so JPEG pictures are not merely a
        // setting of the bitmap kind.
        registerGraphicClass(CLVJPGImage::staticGraphicClass());
        // The kind that carries typeset equations: its stored form holds the LatexitEquation
        // record.
        registerGraphicClass(CLVPDFImage::staticGraphicClass());
    });
}

} // namespace velloran
