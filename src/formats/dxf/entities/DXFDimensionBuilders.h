// Linear (horizontal or vertical) and aligned DXF dimensions as the program's dimension
// graphics, made through the installed DimensionGraphicMaker: the kind chosen from the four
// definition points, the graphic styled from the dimension style, its text placed, and, when
// arrows or text do not fit between the extension lines, the graphic replaced by its external
// kind. Points are document points (y down). No graphic is built for points that fit no kind.
#pragma once

#include "attributes/Color.h"
#include "model/hosts/DimensionGraphicMaker.h"
#include "platform/Geometry.h"

#include <memory>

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
    // Attaches the dimension's ends to the graphic's nearest connection points.
    void snapToGraphic(CLVGraphic &target);

    // The styling steps, in order, from the style (none reads every setting as unset).
    void loadDimStyle(const DXFDimStyleRecord *style, const DXFDimensionContext &context);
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

} // namespace velloran
