// What the DXF export (formats/dxf/export/) reads of graphic kinds built above the core:
// corners, the dimension kinds (full, external and automatic lines; centre and diameter
// dimensions) and the laid-out annotation text. Each role holds exactly what the export's rows
// read, with an id of its own (roleIdNamed), answered by the kind from roleFor. A role no graphic
// answers yet says so above its declaration ("Still to come:", which the whole-program test
// reads); a graphic of such a kind that answers none writes nothing. Spirals, footballs and the function curves need no role:
// the export reads only their path.
//
// The pie's role lives with the pie (model/shapes/arcs/DxfPieExportRole.h).
//
// Implemented by: the auto line and the free, side and external dimensions
// (model/dimensiongraphics) for the line dimensions, the centre and diameter dimensions there for
// theirs; the corner (predefined chart shapes) and the annotation layout, each when it comes.
#pragma once

#include "model/archive/ArchivedTextAttributes.h"
#include "model/graphic/GraphicRole.h"
#include "model/hosts/DxfAnnotationLayoutRole.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVGraphic;
class CLVGraphicStyle;

// A corner: a function curve in a turned box (the graphic is a path graphic) whose exponent
// shift of 1 makes it an exact quarter ellipse. Still to come: no graphic is a corner yet, so no
// corner is written to DXF.
class DxfCornerExportRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("DxfCornerExport");
    [[nodiscard]] virtual double widthRotatedRect() const = 0;
    [[nodiscard]] virtual double heightRotatedRect() const = 0;
    [[nodiscard]] virtual double angleRotatedRect() const = 0;
    // The knob's point; knob 3 is the corner of the box the quarter ellipse is centred on.
    [[nodiscard]] virtual Point pointForKnob(int knob) const = 0;
    [[nodiscard]] virtual double yShiftExpMath() const = 0;
    // Drawn framed, as a closed outline.
    [[nodiscard]] virtual bool frameCorner() const = 0;

protected:
    ~DxfCornerExportRole() = default;
};

enum class DxfLineDimensionKind { Full, External, AutoLine };

// The text box of a dimension: its format (AnnotationFormat), the void kept round it, the style
// of its frame and the rectangle the text takes.
struct DxfDimensionTextBox {
    std::int32_t annotationFormat = 0;
    double dimensionVoid = 0;
    std::shared_ptr<const CLVGraphicStyle> dimensionBoxStyle;
    Rect exactEnclosingRect;
};

// A full dimension (and its left, right, top and bottom variants), an external one, or an
// automatic dimension line: the dimension line, the two extension lines and their ends.
class DxfLineDimensionExportRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("DxfLineDimensionExport");
    [[nodiscard]] virtual DxfLineDimensionKind dxfLineDimensionKind() const = 0;
    // The dimension line (an automatic line's is its own path).
    [[nodiscard]] virtual BezierPath dimensionPathForDrawing() = 0;
    [[nodiscard]] virtual BezierPath aRefPath() = 0;
    [[nodiscard]] virtual BezierPath bRefPath() = 0;
    [[nodiscard]] virtual Point aRefPoint() const = 0;
    [[nodiscard]] virtual Point bRefPoint() const = 0;
    [[nodiscard]] virtual Point aArrowTail() const = 0;
    [[nodiscard]] virtual Point bArrowTail() const = 0;
    // The dimension's text; none without an annotation.
    [[nodiscard]] virtual std::optional<DxfDimensionTextBox> dimension() = 0;

protected:
    ~DxfLineDimensionExportRole() = default;
};

// A centre dimension, or a diameter dimension (which is one): its pointer to the measured
// graphic and where it bends, the centre mark's length, and the points the pointer and the
// diameter line meet the measured outline at.
class DxfCenterDimensionExportRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("DxfCenterDimensionExport");
    [[nodiscard]] virtual bool isDiameterDimension() const = 0;
    // The measured graphic (the connection target's graphic at spot 0); none without one.
    [[nodiscard]] virtual CLVGraphic *measuredGraphic() = 0;
    // The hinge (the point at index 1) and the arm's tip.
    [[nodiscard]] virtual Point hingePoint() const = 0;
    [[nodiscard]] virtual Point armTipPoint() const = 0;
    [[nodiscard]] virtual double centerMarkLength() const = 0;
    // Where the line from the centre towards the hinge leaves the outline (the tip), and where
    // that line crosses the outline starting from the centre (*intersectPoint).
    [[nodiscard]] virtual Point tipPointForGraphicCenter(Point center, Point hinge, const BezierPath &graphicPath,
                                                         Point *intersectPoint) = 0;
    // Where the line from the hinge through the centre leaves the outline on the far side.
    [[nodiscard]] virtual Point oppositePointForGraphicCenter(Point center, Point hinge, const BezierPath &graphicPath) = 0;

protected:
    ~DxfCenterDimensionExportRole() = default;
};

} // namespace velloran
