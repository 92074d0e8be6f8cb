// SVG writing: how a graphic is written as SVG. A kind that has an SVG form answers
// SvgWritingRole and, asked, hands itself to the one function of SvgFormWriter that writes its
// form: a path or shape its geometry (SvgPathForm), a group of each kind itself, a picture its
// bytes (SvgImageRole), a text area its laid-out text (SvgTextAreaRole). The SVG writer
// (formats/svg/GraphicSvg.cpp) implements SvgFormWriter for each thing it builds of a graphic (its
// own element, its place in a layer, its shadow copy), so it never asks what kind a graphic is.
// A graphic that answers no SvgWritingRole writes no element.
//
// Implemented by CLVBezier and every path and shape below it (model/path, model/shapes; the
// straight wall and its kinds write the wall form, model/walls), by
// CLVGroup and the group kinds (model/group), CLVImage (model/image) and CLVTextArea (src/text).
#pragma once

#include "foundation/CLVXMLElement.h"
#include "model/graphic/GraphicRole.h"
#include "platform/BezierPath.h"

#include <memory>
#include <optional>

namespace velloran {

class CLVArrow;
class CLVBrush;
class CLVCrop;
class CLVFrame;
class CLVFreeTransformInteractive;
class CLVGraphic;
class CLVGroup;
class CLVInteractive;
class CLVJoin;
class PathTextExportHost;
class SvgImageRole;
class SvgTextAreaRole;
class TextShadowArea;

// What the writer reads of a path or shape besides its style.
class SvgPathForm {
public:
    // The geometry element ("path", "rect", "ellipse", "polygon", ...) without "style" and "id";
    // none, or an element without a name, for nothing to write.
    [[nodiscard]] virtual std::optional<CLVXMLElement> svgElement() = 0;
    // The arrow the path wears (none without one) and the path its heads are placed along.
    [[nodiscard]] virtual std::shared_ptr<const CLVArrow> svgArrow() const = 0;
    [[nodiscard]] virtual std::optional<BezierPath> svgArrowPath() = 0;
    // Whether a vector shadow's matrix goes before the kind's own turn (true for rotated
    // rectangles, which turn about their centre), instead of after its transform.
    [[nodiscard]] virtual bool svgShadowBeforeOwnTurn() const { return false; }
    // A path whose brush is on draws the brush's copies along its drawn outline instead of its own
    // line: the brush and that outline, which the writer writes as the copies; none otherwise.
    struct BrushedHost {
        std::shared_ptr<const CLVBrush> brush;
        BezierPath host;
    };
    [[nodiscard]] virtual std::optional<BrushedHost> svgBrushedHost() { return std::nullopt; }

protected:
    ~SvgPathForm() = default;
};

// What the writer reads of a wall, which is written as its band rather than its centre line: the
// closed fill outline, the stroke outline (one or two runs) and the centre line a dash pattern is
// shown along.
class SvgWallForm {
public:
    [[nodiscard]] virtual BezierPath svgWallFillOutline() = 0;
    [[nodiscard]] virtual BezierPath svgWallStrokeOutline() = 0;
    [[nodiscard]] virtual BezierPath svgWallCentreLine() const = 0;

protected:
    ~SvgWallForm() = default;
};

// The writer's side: one function per form, each answering the element written for it.
class SvgFormWriter {
public:
    using Element = std::shared_ptr<CLVXMLElement>;
    virtual Element writePath(CLVGraphic &graphic, SvgPathForm &path) = 0;
    // A wall's fill and stroke outlines (grouped when both are drawn) and its dashed centre line.
    virtual Element writeWall(CLVGraphic &graphic, SvgWallForm &wall) = 0;
    // A group's members; a crop's clipped to its crop path; a frame's with its band; a join's
    // welded outline; a transform group's under its transform.
    virtual Element writeGroup(CLVGroup &group) = 0;
    virtual Element writeCrop(CLVCrop &crop) = 0;
    virtual Element writeFrame(CLVFrame &frame) = 0;
    virtual Element writeJoin(CLVJoin &join) = 0;
    virtual Element writeInteractive(CLVInteractive &group) = 0;
    // A free-transform group's under its transform, about its pivot for a pivot group.
    virtual Element writeFreeTransform(CLVFreeTransformInteractive &group, bool aboutPivot) = 0;
    virtual Element writeImage(CLVGraphic &graphic, SvgImageRole &image) = 0;
    virtual Element writeTextArea(CLVGraphic &graphic, SvgTextAreaRole &text, TextShadowArea &shadowText) = 0;

protected:
    ~SvgFormWriter() = default;
};

class SvgWritingRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::SvgWriting;
    // Calls the writer's function for the graphic's form and answers what it wrote.
    [[nodiscard]] virtual std::shared_ptr<CLVXMLElement> writeSvgForm(SvgFormWriter &writer) = 0;
    // Whether the graphic writes the fill under a pattern overlay itself (a text area, in its
    // box), so that the writer adds no backing copy under it.
    [[nodiscard]] virtual bool svgWritesOwnBacking() const { return false; }
    // The graphic's SVG path text for the clipboard's text forms, appended at the precision of
    // the export's host; nothing by default.
    virtual void svgTextForGraphic(QString &, const PathTextExportHost &) const {}

protected:
    ~SvgWritingRole() = default;
};

} // namespace velloran
