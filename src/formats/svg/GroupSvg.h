// The SVG of the group family: a group is a "g" of its members, each written as a graphic placed
// in a layer (backing, hatch, shadow and centre mark kept); a crop adds a clip path to the
// definitions; a frame adds the band between its two outlines and its outline around the cropped
// group; a join writes its welded outline as one path; the free-transform and pivot groups add a
// "transform". Reached through each group kind's SVG form (GraphicSvg.cpp).
#pragma once

#include "attributes/Color.h"
#include "foundation/CLVXMLElement.h"
#include "platform/AffineTransform.h"
#include "platform/Geometry.h"

#include <memory>
#include <optional>

namespace velloran {

class CLVGraphic;
class CLVCrop;
class CLVFrame;
class CLVFreeTransformInteractive;
class CLVGroup;
class CLVInteractive;
class CLVJoin;
struct SvgExportContext;

// The members a group kind leaves out of what it writes: a crop its crop path, a frame its crop
// and frame paths.
struct SvgGroupOmitted {
    const CLVCrop *crop = nullptr;
    const CLVFrame *frame = nullptr;
};

// The element of each group kind, as the kind's SVG form asks (model/roles/SvgWritingRole.h):
// the plain group, the crop, the frame, the join (none when its outline is empty) and the
// transform group.
[[nodiscard]] std::shared_ptr<CLVXMLElement> svgGroupElement(CLVGroup &group, SvgExportContext &context);
[[nodiscard]] std::shared_ptr<CLVXMLElement> svgCropElement(CLVCrop &crop, SvgExportContext &context);
[[nodiscard]] std::shared_ptr<CLVXMLElement> svgFrameElement(CLVFrame &frame, SvgExportContext &context);
[[nodiscard]] std::shared_ptr<CLVXMLElement> svgJoinElement(CLVJoin &join, SvgExportContext &context);
[[nodiscard]] std::shared_ptr<CLVXMLElement> svgInteractiveElement(CLVInteractive &group, SvgExportContext &context);
[[nodiscard]] std::shared_ptr<CLVXMLElement> svgFreeTransformElement(CLVFreeTransformInteractive &group, bool aboutPivot,
                                                                     SvgExportContext &context);
// The group's vector-shadow copy: a "g" with the id tag + "_shadow" holding each member's
// shadow copy in the colour.
[[nodiscard]] std::shared_ptr<CLVXMLElement> svgGroupShadowCopy(CLVGroup &group, const SvgGroupOmitted &omitted,
                                                                SvgExportContext &context, const std::optional<Color> &color);
// The transform a free-transform or pivot group's element takes: its linear part about the
// centre of the group's bounds (about the pivot for a pivot group), then the group's extra
// transform (the free-transform group only); none when both are missing or the identity.
[[nodiscard]] std::optional<AffineTransform> buildSVGFreeTransformTransform(CLVFreeTransformInteractive &group,
                                                                            bool aboutPivot);

} // namespace velloran
