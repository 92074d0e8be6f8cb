// Arrow heads and the shapes repeated along a path, written as the host would write its own
// outline: each subpath once, straight ones as LWPOLYLINE and curved ones as SPLINE, each under
// a new tag of the host, filled solid in the heads' style. The host wears the heads' style, and
// no hatch, pattern or gradient, for the time of the call only.
#include "formats/dxf/export/DXFEntityExport.h"

#include "attributes/CLVMutableArrow.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVPattern.h"
#include "formats/dxf/export/DXFDimensionExport.h"
#include "formats/dxf/export/DXFExportTags.h"
#include "formats/dxf/export/DXFPathExport.h"
#include "model/hosts/DxfExportRoles.h"
#include "model/path/ArrowHeads.h"
#include "model/path/CLVBezier.h"
#include "model/roles/PathRole.h"

namespace velloran {

namespace {

// What the host wears while its heads are written, and puts back afterwards.
class HostAttributesSwap {
public:
    HostAttributesSwap(CLVGraphic &host, std::shared_ptr<const CLVGraphicStyle> headStyle)
        : host_(host), style_(host.graphicStyle()), hatch_(host.graphicHatch()), pattern_(host.graphicPattern()),
          gradient_(host.gradientFill())
    {
        host.setGraphicStyle(std::move(headStyle));
        host.setGraphicHatch(nullptr);
        host.setGraphicPattern(nullptr);
        host.setGradientFill(nullptr);
    }
    ~HostAttributesSwap()
    {
        host_.setGraphicStyle(std::move(style_));
        host_.setGraphicHatch(std::move(hatch_));
        host_.setGraphicPattern(std::move(pattern_));
        host_.setGradientFill(std::move(gradient_));
    }
    HostAttributesSwap(const HostAttributesSwap &) = delete;
    HostAttributesSwap &operator=(const HostAttributesSwap &) = delete;

private:
    CLVGraphic &host_;
    std::shared_ptr<const CLVGraphicStyle> style_;
    std::shared_ptr<const CLVHatch> hatch_;
    std::shared_ptr<const CLVPattern> pattern_;
    std::shared_ptr<const CLVGradientFill> gradient_;
};

} // namespace

void dxfArrowEntitiesWithStyleTable(const CLVArrow &givenArrow, DXFEntityTarget &target, CLVGraphic &host)
{
    PathRole *pathRole = host.role<PathRole>();
    const std::shared_ptr<const CLVGraphicStyle> hostStyle = host.graphicStyle();
    if (!pathRole || !hostStyle)
        return;
    // A copy: the host's own arrow may be swapped while its heads are written.
    const CLVMutableArrow arrow(givenArrow);
    // A centre dimension's heads sit on its pointer, bent to the measured outline.
    auto *centerDimension = host.role<DxfCenterDimensionExportRole>();
    const std::optional<BezierPath> path = centerDimension ? dxfCenterDimensionLeader(host, *centerDimension)
                                                           : pathRole->pathGraphic().bezPathForArrows();
    if (!path || path->elementCount() < 2)
        return;
    const BezierPath outline = arrowOutlineForPath(arrow, *path);
    if (outline.elementCount() < 2 || outline.elementAt(0) != PathElement::MoveTo)
        return;
    auto headStyle = std::make_shared<const CLVGraphicStyle>(arrowHeadStyle(arrow, *hostStyle));
    if (!headStyle->drawsFill() && !headStyle->drawsLine())
        return;
    DXFGraphicTagScope tags(host);
    HostAttributesSwap swap(host, std::move(headStyle));
    tags.takeNewTag();
    dxfWritePathSubpaths(host, outline, tags, target);
}

} // namespace velloran
