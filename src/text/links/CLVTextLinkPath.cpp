#include "text/links/CLVTextLinkPath.h"

#include "model/graphic/CLVGraphicClass.h"

namespace velloran {

CLVTextLinkPath::CLVTextLinkPath()
{
    loadNullProperties();
    connectionTarget().connectorSpec().setConnectorResolution(CLVConnectorSpec::kTextLinkResolution);
    setAllowToDangle(false);
}

const CLVGraphicClass &CLVTextLinkPath::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVTextLinkPathClassName,
        .superclass = &CLVOrthConnector::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVTextLinkPath>,
        .menuNameKey = "Text Link",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVTextLinkPath::graphicClass() const
{
    return staticGraphicClass();
}

bool CLVTextLinkPath::verifyGraphic() const
{
    const CLVConnectionTarget &target = connectionTarget();
    return target.connectorSpec().connectorResolution() == CLVConnectorSpec::kTextLinkResolution
        && target.targetIndexForSpot(ConnectionTargetEnds::kSourceSpot) == 1
        && target.targetIndexForSpot(ConnectionTargetEnds::kDestinationSpot) == 0;
}

void CLVTextLinkPath::invalidateBounds()
{
    CLVOrthConnector::invalidateBounds();
    for (Index spot = 0; spot < 2; ++spot) {
        if (const std::shared_ptr<CLVGraphic> end = connectionTarget().targetGraphicOForSpot(spot))
            end->setSelectedBoundsValid(false);
    }
}

} // namespace velloran
