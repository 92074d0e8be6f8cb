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
        .kindFacts = kindFacts(KindFact::TextLink),
    };
    return graphicClass;
}

const CLVGraphicClass &CLVTextLinkPath::graphicClass() const
{
    return staticGraphicClass();
}

bool CLVTextLinkPath::verifyGraphic() const
{
    // An area answers the out-link at index 1 and the in-link at 0. A group numbers its members'
    // points one after another, two for each area at any depth, so an end on a group holds an
    // odd out-link or an even in-link index; which graphic an end names is not known yet when a
    // layer is read.
    const CLVConnectionTarget &target = connectionTarget();
    const Index out = target.targetIndexForSpot(ConnectionTargetEnds::kSourceSpot);
    const Index in = target.targetIndexForSpot(ConnectionTargetEnds::kDestinationSpot);
    return target.connectorSpec().connectorResolution() == CLVConnectorSpec::kTextLinkResolution && out >= 0
        && out % 2 == 1 && in >= 0 && in % 2 == 0;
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
