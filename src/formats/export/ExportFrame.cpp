#include "formats/export/ExportFrame.h"

#include "attributes/CLVGraphicStyle.h"
#include "formats/dxf/entities/DXFTextCapitals.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/StrokeBounds.h"
#include "model/graphic/CLVGraphic.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/GraphicRoles.h"
#include "model/roles/CropPathRole.h"
#include "model/roles/FreeTransformGroupRole.h"
#include "platform/BezierPath.h"
#include "text/area/CLVTextArea.h"

#include <cmath>
#include <optional>

namespace velloran {

namespace {

// The frame of a graphic that holds a text framed by its capitals, turned ones and those placed
// through transform groups included; none for any other, which frames by its visible bounds.
std::optional<Rect> capitalsFrame(CLVGraphic &graphic)
{
    if (auto *role = graphic.role<TextAreaRole>()) {
        CLVTextArea *area = role->textAreaGraphic();
        if (!area || !area->framesByCapitals())
            return std::nullopt;
        // A box that is filled or outlined is drawn, and frames the text.
        const std::shared_ptr<const CLVGraphicStyle> style = area->graphicStyle();
        if (style && (style->drawsFill() || style->drawsLine()))
            return std::nullopt;
        const std::optional<Rect> extents = dxfCapitalsExtents(*area);
        // A turned area turns its glyphs about its box's centre, and their extents with them.
        if (extents && area->rotateRadiansText() != 0)
            return area->spinBoundsWithRect(*extents);
        return extents;
    }
    // A group draws its members, a transform group through its transform; a cropped one is
    // framed as it draws.
    CLVGroup *group = CLVGroup::asGroup(&graphic);
    if (!group || graphic.role<CropPathRole>())
        return std::nullopt;
    bool holdsText = false;
    Rect frame;
    for (const std::shared_ptr<CLVGraphic> &member : group->groupArray()) {
        if (!member)
            continue;
        if (const std::optional<Rect> text = capitalsFrame(*member)) {
            frame = unionRectWithLines(frame, *text);
            holdsText = true;
        } else {
            frame = unionRectWithLines(frame, member->visibleBounds());
        }
    }
    if (!holdsText)
        return std::nullopt;
    if (auto *transformed = graphic.role<FreeTransformGroupRole>()) {
        BezierPath outline = BezierPath::withRect(frame);
        outline.transform(transformed->memberDisplayTransform());
        return outline.bounds();
    }
    return frame;
}

// How far a graphic's drawn bounds may lie past its path's stroke and still be that stroke.
constexpr double kFrameSlack = 0.1;

Rect cornersThrough(const Rect &rect, const AffineTransform &through)
{
    BezierPath outline = BezierPath::withRect(rect);
    outline.transform(through);
    return outline.bounds();
}

// What a graphic draws through a transform (that of the transform groups it lies in): a path
// its stroke through it, a group its members, each through it and its own transform, anything
// else its frame's corners. The corners of a transform group's own bounds, its members' box
// turned, reached past what a turned insert draws.
Rect frameThrough(CLVGraphic &graphic, const AffineTransform &through)
{
    CLVGroup *group = CLVGroup::asGroup(&graphic);
    if (group && !graphic.role<CropPathRole>()) {
        AffineTransform inner = through;
        if (auto *transformed = graphic.role<FreeTransformGroupRole>()) {
            inner = transformed->memberDisplayTransform();
            inner.append(through);
        }
        Rect frame;
        for (const std::shared_ptr<CLVGraphic> &member : group->groupArray()) {
            if (member)
                frame = unionRectWithLines(frame, frameThrough(*member, inner));
        }
        return frame;
    }
    if (const std::optional<Rect> text = capitalsFrame(graphic))
        return cornersThrough(*text, through);
    const Rect drawn = graphic.visibleBounds();
    if (through.isIdentity())
        return drawn;
    const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
    const std::optional<BezierPath> path = group ? std::nullopt : graphic.bezPath();
    if (!style || !path || path->isEmpty())
        return cornersThrough(drawn, through);
    const auto stroke = [&style](const BezierPath &outline, double width) {
        return strokeBoundsWithDrawsLine(outline, style->drawsLine(), width, unsigned(style->lineCapStyle()),
                                         unsigned(style->lineJoinStyle()), style->miterLimit());
    };
    // A path that draws more than its stroke (arrow heads, a shadow) keeps its frame's corners.
    const Rect own = stroke(*path, style->lineWidth());
    if (!rectContainsRect(rectInset(own, -kFrameSlack, -kFrameSlack), drawn))
        return cornersThrough(drawn, through);
    // The line widens with the transform's scale, as the transform draws it.
    return stroke(through.transformPath(*path), style->lineWidth() * std::sqrt(std::abs(through.determinant())));
}

// Whether a group's drawn bounds reach past its members' drawn bounds, placed as it shows them.
bool drawsPastItsMembers(CLVGraphic &graphic)
{
    CLVGroup *group = CLVGroup::asGroup(&graphic);
    Rect members;
    for (const std::shared_ptr<CLVGraphic> &member : group->groupArray()) {
        if (member)
            members = unionRectWithLines(members, member->visibleBounds());
    }
    if (auto *transformed = graphic.role<FreeTransformGroupRole>())
        members = cornersThrough(members, transformed->memberDisplayTransform());
    return !rectContainsRect(rectInset(members, -kFrameSlack, -kFrameSlack), graphic.visibleBounds());
}

} // namespace

Rect exportFrameBounds(CLVGraphic &graphic)
{
    // A group frames by what its members draw, through the transforms of those that place theirs,
    // unless it draws more than they do itself (a shadow of its own).
    if (CLVGroup::asGroup(&graphic) && !graphic.role<CropPathRole>() && !drawsPastItsMembers(graphic)) {
        const Rect frame = frameThrough(graphic, AffineTransform::identity());
        if (frame.width() > 0 || frame.height() > 0)
            return frame;
    }
    if (const std::optional<Rect> frame = capitalsFrame(graphic))
        return *frame;
    return graphic.visibleBounds();
}

} // namespace velloran
