// DXF dimensions as the program's dimension graphics, made through the installed
// DimensionGraphicMaker. Linear (horizontal or vertical) and aligned ones: the kind chosen from
// the four definition points, the graphic styled from the dimension style, its text placed, and,
// when arrows or text do not fit between the extension lines, the graphic replaced by its external
// kind. Angular ones: an angle dimension round the vertex. Diameter and radius ones: a leader from
// the circle to the text. Points are document points (y down). No graphic is built for points
// that fit no kind.
#pragma once

#include "attributes/Color.h"
#include "model/hosts/DimensionGraphicMaker.h"
#include "platform/Geometry.h"

#include <QString>

#include <memory>
#include <optional>

namespace velloran {

class CLVGraphic;
class DXFDimStyleRecord;

// What the builders take from the drawing: the header's points per DXF unit (the in-line text
// codes need it) and the RGB space of true colours.
struct DXFDimensionContext {
    double unitScale = 1;
    CLVSupportedColorSpace trueColorSpace = CLVSupportedColorSpace::SRGB;
};

// The text with the prefix before it and the suffix after it, the added characters in the look
// of the text's first and last characters.
void surroundAttributedText(AttributedText &text, const QString &prefix, const QString &suffix);

class DXFDimension {
public:
    virtual ~DXFDimension();
    DXFDimension(const DXFDimension &) = delete;
    DXFDimension &operator=(const DXFDimension &) = delete;

    // The graphic, or none when none could be built.
    [[nodiscard]] const std::shared_ptr<CLVGraphic> &clvDimension() const { return dimension_; }
    [[nodiscard]] DimensionGraphicMaker &maker() const { return maker_; }
    // Attaches the dimension to the graphic it measures (the maker's snap); true when
    // attached.
    virtual bool snapToGraphic(CLVGraphic &target);

    // The styling steps, in order, from the style (none reads every setting as unset). A
    // dimension that measures no length (an angle) leaves out the style's length settings (its
    // alternate units, unit format, prefix and suffix) and takes the angle decimals.
    void loadDimStyle(const DXFDimStyleRecord *style, const DXFDimensionContext &context, bool measuresLength = true);
    // The text's drawing size; with the text along the line, its position moved by half its
    // width along the line from L to R.
    Size loadDimPosition(Point left, Point right, const DXFDimStyleRecord *style);

protected:
    explicit DXFDimension(DimensionGraphicMaker &maker) : maker_(maker) {}
    // The fit check of one kind: the space D between the extension lines, the text's extent E
    // across it, the text size.
    void checkFit(DimensionGraphicKind kind, double space, double extent, Size textSize, const DXFDimStyleRecord *style);
    void replaceByExternal(DimensionGraphicKind kind, bool textFits, double textWidth, const DXFDimStyleRecord *style);

    DimensionGraphicMaker &maker_;
    std::shared_ptr<CLVGraphic> dimension_;
};

class DXFLinearDimension final : public DXFDimension {
public:
    // L and R the origins of the extension lines, P on the dimension line at R, T the text's
    // midpoint.
    DXFLinearDimension(DimensionGraphicMaker &maker, Point left, Point right, Point dim, Point text,
                       const DXFDimStyleRecord *style, const DXFDimensionContext &context);

    // The fit check of the graphic's kind; a graphic of no linear kind is left as it is.
    void checkFit(Point left, Point right, const DXFDimStyleRecord *style, Size textSize);

private:
    void build(DimensionGraphicKind kind, Point left, Point right, Point dim, Point text, const DXFDimStyleRecord *style);
};

class DXFAlignedDimension final : public DXFDimension {
public:
    DXFAlignedDimension(DimensionGraphicMaker &maker, Point left, Point right, Point dim, Point text,
                        const DXFDimStyleRecord *style, const DXFDimensionContext &context);
};

// An angle's vertex, a point along each of its two directions and a point on its arc.
struct DXFAngle {
    Point vertex;
    Point first;
    Point second;
    Point arc;
};

// The angle two lines make on the side of the arc point: the vertex where the lines (a0 to a1,
// b0 to b1) cross, and along each line the direction towards the arc point, reaching as far as
// the line's farther end on that side. None for lines that are parallel or have no length.
[[nodiscard]] std::optional<DXFAngle> angleOfTwoLines(Point a0, Point a1, Point b0, Point b1, Point arc);

class DXFAngularDimension final : public DXFDimension {
public:
    // The arc round the vertex through the arc point, from the first direction to the second on
    // the side the arc point lies (the larger angle when it lies there), its text placed along
    // the arc towards T. No graphic when a direction or the arc has no length or the two
    // directions coincide.
    DXFAngularDimension(DimensionGraphicMaker &maker, const DXFAngle &angle, std::optional<Point> text,
                        const DXFDimStyleRecord *style, const DXFDimensionContext &context);
};

class DXFRadialDimension final : public DXFDimension {
public:
    // A diameter or centre (radius) dimension whose leader runs from the point on the circle to
    // the text T, where its arm ends. Nothing lies under its first end that it could measure, so
    // its text holds the value the file measured (none: the text the user typed stays). No
    // graphic when T lies on the circle's point.
    DXFRadialDimension(DimensionGraphicMaker &maker, DimensionGraphicKind kind, Point onCircle, Point text,
                       const QString &measured, const DXFDimStyleRecord *style, const DXFDimensionContext &context);

    // A diameter dimension attaches its first end to the circle's centre and from then on
    // measures the circle itself: the value the file measured gives way to the measurement. A
    // centre dimension stays as it is, since it would show the centre's position, not the radius.
    bool snapToGraphic(CLVGraphic &target) override;

private:
    // The annotation as the style left it, before the file's value took the measurement's place.
    AttributedText measuredText_;
    std::int32_t measuredForm_ = 0;
    std::pair<Index, Index> measuredRange_{0, 0};
    bool showsFileValue_ = false;
};

// The value a diameter or radius dimension shows, in drawing units: the diameter sign or R
// before it, as many decimals as the style asks (2 without), within the style's prefix and suffix.
[[nodiscard]] QString radialMeasuredText(bool diameter, double value, const DXFDimStyleRecord *style);

} // namespace velloran
