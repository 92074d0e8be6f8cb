// The polyline under the knife and the insert picker: slices and vertex removal into paths, the
// polygon's own vertex removal, and the vertices that may be dropped.
#include "model/hosts/KnifeRoles.h"
#include "model/knife/KnifeGraphicCuts.h"
#include "model/shapes/CLVPath.h"
#include "model/shapes/CLVPolygon.h"

#include <utility>

namespace velloran {

CLVGraphic::GraphicList CLVPath::cutWithKnife(CLVGraphic &knife)
{
    const auto *cutter = std::as_const(knife).role<KnifeRole>();
    if (!cutter)
        return CLVBezier::cutWithKnife(knife);
    const KnifeCut cut = cutter->knifeCut();
    if (cut.cutVertex != -1)
        return dropVertexToClass(CLVPath::staticGraphicClass(), cut);
    return knifeSliceToHeadClass(*this, CLVPath::staticGraphicClass(), CLVPath::staticGraphicClass(), cut);
}

CLVGraphic::GraphicList CLVPath::dropVertexToClass(const CLVGraphicClass &headClass, const KnifeCut &cut)
{
    return knifeDropVertexToClass(*this, headClass, cut);
}

CLVGraphic::GraphicList CLVPolygon::dropVertexToClass(const CLVGraphicClass &headClass, const KnifeCut &cut)
{
    if (path().elementCount() > 5)
        return dropVertex(cut.cutVertex);
    (void)headClass;
    return CLVPath::dropVertexToClass(CLVPath::staticGraphicClass(), cut);
}

} // namespace velloran
