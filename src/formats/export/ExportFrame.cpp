#include "formats/export/ExportFrame.h"

#include "attributes/CLVGraphicStyle.h"
#include "formats/dxf/entities/DXFTextCapitals.h"
#include "foundation/PlaneGeometry.h"
#include "model/graphic/CLVGraphic.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/GraphicRoles.h"
#include "model/roles/CropPathRole.h"
#include "model/roles/FreeTransformGroupRole.h"
#include "platform/BezierPath.h"
#include "text/area/CLVTextArea.h"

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

} // namespace

Rect exportFrameBounds(CLVGraphic &graphic)
{
    if (const std::optional<Rect> frame = capitalsFrame(graphic))
        return *frame;
    return graphic.visibleBounds();
}

} // namespace velloran
