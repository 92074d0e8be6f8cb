// A connector under the conversions and the knife: a converted connector keeps its ends and takes
// them on under a tag of its own; the pieces of a cut keep the ends they were cut from (the head
// the start's, the tail the end's); a dropped vertex leaves both ends as they were.
#include "model/connectors/CLVConnector.h"

#include "model/hosts/DocumentServices.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/GraphicTag.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/KnifeRoles.h"
#include "model/knife/KnifeGraphicCuts.h"
#include "model/shapes/ShapeClassNames.h"
#include "model/shapes/CLVPolygon.h"
#include "model/connectors/CLVOrthConnector.h"

#include <utility>

namespace velloran {

namespace {

// Gives null both for an empty pointer and for a graphic that is no connector; the class test is
// what makes the static_cast valid. The pointer is borrowed, so the shared pointer passed in must
// outlive its use.
CLVConnector *connectorPiece(const std::shared_ptr<CLVGraphic> &graphic)
{
    return graphic && graphic->graphicClass().isKindOf(CLVConnector::staticGraphicClass())
               ? static_cast<CLVConnector *>(graphic.get())
               : nullptr;
}

} // namespace

void CLVConnector::clvinitWithConnector(const CLVConnector &source)
{
    clvinitWithCLVBez(source);
    // Only a source that belongs to a document gives the copy a new tag. The number and the string
    // come from one call and are set together, so they match.
    if (CLVDocument *document = source.graphicDocument()) {
        std::uint32_t tag = 0;
        const QString tagString = buildGraphicTagStringSettingTag(documentContextOf(document)->services().tags, &tag);
        documentContextOf(document)->setTagStringForGraphic(*this, tag, tagString);
    }
    // The ends are filled in before registerWithTargetGraphics, so that registration finds the
    // copied targets and not the ones the new connector was made with.
    connectionTarget_ = source.connectionTarget_.copyConnectionTarget();
    allowToDangle_ = source.allowToDangle_;
    registerWithTargetGraphics();
    invalidateBounds();
}

bool CLVConnector::acceptsConvertToClass(const CLVGraphicClass &graphicClass) const
{
    // A closed outline has no ends to attach.
    if (graphicClass.isKindOf(CLVPolygon::staticGraphicClass()))
        return false;
    return CLVPath::acceptsConvertToClass(graphicClass);
}

CLVGraphic::GraphicList CLVConnector::convertToClass(const CLVGraphicClass &graphicClass)
{
    // The path's conversion handles a connector's own class, classes that are no connector and
    // refused classes. What goes on from here is a change to a different connector class, where
    // the ends can be kept.
    if (&graphicClass == &this->graphicClass() || !graphicClass.isKindOf(staticGraphicClass())
        || !acceptsConvertToClass(graphicClass))
        return CLVPath::convertToClass(graphicClass);
    std::shared_ptr<CLVGraphic> made = graphicClass.make ? graphicClass.make() : nullptr;
    CLVConnector *converted = connectorPiece(made);
    if (!converted)
        return {};
    converted->setGraphicDocument(graphicDocument());
    converted->clvinitWithConnector(*this);
    // A two-point connector becomes orthogonal as a three-segment step between the same ends.
    if (path().elementCount() == 2 && graphicClass.isKindOf(CLVOrthConnector::staticGraphicClass())) {
        // When no three-segment path can be had, the converted connector keeps the two-point path
        // it was given.
        if (const std::optional<BezierPath> steps = orthogonalThreeSegmentPath())
            converted->setBezPath(*steps);
        converted->invalidateBounds();
    }
    return {made};
}

// Piece 0 takes spot 0 and piece 1 takes spot 1. A connector from A to B thus gives a head held at
// A and a tail held at B, and nothing is handed to the ends at the cut. Any count but two leaves
// the pieces untouched.
void CLVConnector::handEndsToPieces(GraphicList &pieces) const
{
    if (pieces.size() != 2)
        return;
    for (Index spot = 0; spot < 2; ++spot) {
        CLVConnector *piece = connectorPiece(pieces[std::size_t(spot)]);
        if (!piece)
            continue;
        piece->connectionTarget_.setConnectorSpec(connectionTarget_.connectorSpec());
        ConnectionTargetInfo info = connectionTarget_.loadTargetInfo(spot);
        // The info is a local copy, so clearing the lock frees the piece's end while the cut
        // connector keeps its own lock.
        info.moveConnectionLock = false;
        piece->connectionTarget_.setTargetInfo(info, spot);
        piece->registerWithTargetGraphics();
    }
}

CLVGraphic::GraphicList CLVConnector::cutConnectorToClasses(const CLVGraphicClass &headClass,
                                                            const CLVGraphicClass &tailClass, const KnifeCut &cut)
{
    // A cutVertex of -1 means the cut names no vertex and the path is sliced in two; any other
    // value drops that vertex.
    if (cut.cutVertex != -1)
        return dropVertexToClass(headClass, cut);
    GraphicList pieces = knifeSliceToHeadClass(*this, headClass, tailClass, cut);
    handEndsToPieces(pieces);
    return pieces;
}

CLVGraphic::GraphicList CLVConnector::cutWithKnife(CLVGraphic &knife)
{
    const auto *cutter = std::as_const(knife).role<KnifeRole>();
    if (!cutter)
        return CLVPath::cutWithKnife(knife);
    // The class named here is CLVConnector's own, so both pieces are asked for as plain connectors
    // even when the cut one is of a subclass.
    return cutConnectorToClasses(staticGraphicClass(), staticGraphicClass(), cutter->knifeCut());
}

CLVGraphic::GraphicList CLVConnector::dropVertexToClass(const CLVGraphicClass &headClass, const KnifeCut &cut)
{
    GraphicList result = CLVPath::dropVertexToClass(headClass, cut);
    // A single result still spans both old ends, so it takes the two together; any other count is
    // returned as it came.
    if (result.size() == 1)
        takeEndsInto(result.front());
    return result;
}

void CLVConnector::takeEndsInto(const std::shared_ptr<CLVGraphic> &graphic) const
{
    if (CLVConnector *piece = connectorPiece(graphic)) {
        piece->connectionTarget_ = connectionTarget_.copyConnectionTarget();
        piece->registerWithTargetGraphics();
    }
}

} // namespace velloran
