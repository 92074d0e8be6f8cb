// The picture of a selection being moved: the graphics rendered once (full or faint), outlined
// with alternating black and white dashes, optionally shaded, and marked with arrowheads on each
// side where the picture was cut off because the graphics reach far past the visible canvas. The
// move shows it in place of redrawing the graphics at every step, and a drag out of the window
// carries it. The "MoveImage" setting chooses the look.
//
// Rectangles are in document points, y downwards as the canvas has them. The picture's
// bottom-left corner is its anchor: the clipped offset says where it lies from the bottom-left
// corner (minX, maxY) of the visible bounds it was built for, and the canvas draws it from there.
#pragma once

#include "canvas/commands/ContainedTextExpansion.h"
#include "canvas/tracking/CanvasGestureServices.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <QImage>

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CanvasContext;
class CLVGraphic;
class GraphicsContext;

// The "MoveImage" looks.
enum MoveImageMode : int {
    kMoveImageFullImage = 0,
    kMoveImageFaintImage = 1,
    kMoveImageDashedRectangle = 2,
    kMoveImageImageAndRectangle = 3,
    kMoveImageShadedAndDashed = 4,
    kMoveImageAllEffects = 5,
};

// Every look but the full image is drawn at this opacity.
inline constexpr double kDragImageFaintOpacity = 0.55;
// Added to the picture's width and height, so that its last pixels are not cut.
inline constexpr double kDragImagePixelAdjust = 1.5;
inline constexpr char kDragImageShadeColorName[] = "CLV_DocViewMove_Dashedrect";
inline constexpr char kDragImageChoppedColorName[] = "CLV_DocViewMove_Chopped";

enum class ChoppedEdge { Left, Right, Top, Bottom };

// The sides of the drawn rectangle r that are cut off from the full rectangle, and the
// rectangle the effects are drawn on.
struct MoveImageEffectsGeometry {
    Rect effectsRect;
    bool left = false;
    bool right = false;
    bool top = false;
    bool bottom = false;
    [[nodiscard]] bool anyCut() const { return left || right || top || bottom; }
};
[[nodiscard]] MoveImageEffectsGeometry moveImageEffectsGeometry(const Rect &r, const Rect &full, double lineWidth,
                                                                double clipInset);
// Five closed arrowheads along the edge of e, pointing outwards across it.
[[nodiscard]] BezierPath choppedArrowsPath(ChoppedEdge edge, const Rect &e);
// The dashed outline of e, open on its cut sides.
[[nodiscard]] BezierPath moveImageOutlinePath(const MoveImageEffectsGeometry &geometry);
// The dashes of that outline stroked lineWidth wide with the dash pattern (on, off) started at
// the phase, as rectangles: the outline's sides are level or upright, so its dashes are filled
// as rectangles far faster than a dashed stroke is drawn. Each subpath starts the pattern
// afresh; a dash that turns a corner fills the corner as a miter join would. None for a pattern
// without a positive period or a width that is not positive.
[[nodiscard]] std::vector<Rect> moveImageDashRects(const MoveImageEffectsGeometry &geometry, double lineWidth,
                                                   double on, double off, double phase);

// Draws the outline, the shade and the arrowheads of the mode into the context, in document
// coordinates; lineWidth is the half handle width / 2.5.
void drawMoveImageEffects(GraphicsContext &context, const Rect &r, const Rect &full, int mode, double clipInset,
                          double lineWidth);

struct DragImageSettings {
    // The canvas's visible rectangle, in document points.
    Rect visibleRect;
    double halfHandleWidth = 3;
    double devicePixelRatio = 1;
};

// Builds the picture of the graphics for the visible bounds; none when no picture can be made.
[[nodiscard]] std::optional<CanvasDragImage>
buildDragImageWithGraphics(const std::vector<std::shared_ptr<CLVGraphic>> &graphics, const Rect &visibleBounds,
                           int mode, const DragImageSettings &settings);
// A copy of the picture, pixel for pixel at its pixel ratio, drawn at the opacity. A picture
// handed over (moved in) is changed in place rather than copied.
[[nodiscard]] QImage dragImageCopy(QImage image, double opacity);
// The settings of the canvas: its visible rectangle, its handles and its screen.
[[nodiscard]] DragImageSettings dragImageSettingsOf(const CanvasContext &canvas);

} // namespace velloran
