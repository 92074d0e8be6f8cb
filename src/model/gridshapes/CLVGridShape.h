// What the technical grids share, the grid rectangle and the hex grid: a rectangle whose lines
// are built by the kind and stroked in the style's line colour, width and dash whether or not the
// style draws its line (which governs the outline alone); the line style always accepted so that
// it stays editable with the outline off; conversion to one line per piece; the SVG path "grid"
// and its tag; and the pointer-shaped knobs they edit their lines with.
#pragma once

#include "model/hosts/UserInterfaceThemeHost.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/GraphicsContextColor.h"

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class GraphicsContext;

class CLVGridShape : public CLVRectangle {
public:
    CLVGridShape() = default;
    explicit CLVGridShape(const CLVGraphic &source);

    // A new grid of the kind filling `bounds`, as its class makes one by default.
    template <class Grid>
    [[nodiscard]] static std::shared_ptr<CLVGraphic> makeDefaultGrid(const Rect &bounds)
    {
        auto grid = std::make_shared<Grid>();
        grid->bezCreateWithRect(soundDefiningRect(bounds));
        grid->invalidateBounds();
        return grid;
    }

    // The kind's lines, one move and one line element per piece, in the order they are drawn.
    [[nodiscard]] virtual std::vector<const BezierPath *> gridLinePaths() const = 0;
    // Every line as one path for the SVG writer; none when there is no line.
    [[nodiscard]] virtual std::optional<BezierPath> svgGridDrawPath() const = 0;

    // Fill, effects and the annotation through the rectangle first; the lines; then the outline
    // when the style draws it, unless it lies behind ("Back").
    void drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget) override;

    [[nodiscard]] bool acceptsConvertToFilledShape() const override { return false; }
    [[nodiscard]] bool acceptsMarkCenter() const override { return false; }
    [[nodiscard]] bool acceptsFillet() const override { return false; }
    [[nodiscard]] bool acceptsCombine() const override { return false; }
    [[nodiscard]] bool acceptsBrush() const override { return false; }
    [[nodiscard]] bool acceptsArrow() const override { return false; }
    [[nodiscard]] bool acceptsArrowForm(int) const override { return false; }
    [[nodiscard]] bool acceptsRotationTransform() const override { return false; }
    // Only into lines: one per piece, and the four sides when the style draws its line; several
    // come as one group.
    [[nodiscard]] bool acceptsConvertToClass(const CLVGraphicClass &graphicClass) const override;
    [[nodiscard]] GraphicList convertToClass(const CLVGraphicClass &graphicClass) override;
    [[nodiscard]] const CLVGraphicClass *conversionClassForRotation() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> requireReplaceAndPrepareForTrackingKnob(Index *, std::uint64_t) override
    {
        return nullptr;
    }

    // The lines as a path "grid" and its tag; with a fill or outline of its own, a group "g" and
    // its tag holding the rectangle ("fill" and the tag) under the lines.
    [[nodiscard]] std::shared_ptr<CLVXMLElement> writeSvgForm(SvgFormWriter &writer) override;
    [[nodiscard]] std::optional<CLVXMLElement> svgElement() override;

    // The graphic's half handle width, 4 without a window.
    [[nodiscard]] double gridHalfHandleWidth() const;
    // The handle settings of the graphic's document (square handles without outline when none).
    [[nodiscard]] const UserInterfaceStatics &gridHandleStatics() const;

protected:
    // The style as the grids keep it: line style always accepted; a new grid rectangle's has
    // line and fill off.
    void makeGridStyle(bool lineAndFillOff);

private:
    // Which element svgElement answers while the SVG form is written.
    bool svgWritingOutline_ = false;
};

// The pointer-shaped knob of the grids: a square of side 2h with a corner at the anchor, lying
// along the direction.
[[nodiscard]] BezierPath gridKnobPath(Point anchor, double angle, double h);

// How the grids draw one knob path: solid (filled in its colour, and with the theme's outlined
// handles also stroked in the outline colour, round capped, at `outlineWidth`) or hollow (filled
// with the outline colour when handles are outlined, then stroked in its colour at 0.25 h; with
// `strokeFirst` the stroke comes before the fill).
struct GridKnobLook {
    GraphicsColor color;
    bool solid = true;
    bool strokeFirst = false;
};
void drawGridKnobPath(GraphicsContext &context, BezierPath path, const GridKnobLook &look, double h, double outlineWidth,
                      const UserInterfaceStatics &statics);
// A guide line of the knobs, in the colour at the width.
void strokeGridGuide(GraphicsContext &context, Point from, Point to, const GraphicsColor &color, double width);
// A stored switch, on exactly for "YES" (stored numbers: finiteStoredNumber).
[[nodiscard]] std::optional<bool> gridStoredSwitch(const PlistDictionary &propertyList, const char *key);
// The theme's colour of control knobs (the grids' phase knobs).
inline constexpr Index kThemeSecondControlHandleColor = 11;

} // namespace velloran
