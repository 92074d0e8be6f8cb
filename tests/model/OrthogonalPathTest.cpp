// The orthogonal paths: free paths of the orthogonal connector's segments and corners, which
// never attach, one with a radius for each corner.
#include "model/connectors/CLVOrthogonalPath.h"

#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/CLVRectangle.h"

#include <gtest/gtest.h>

#include <limits>

namespace velloran {
namespace {

std::shared_ptr<CLVOrthRadiusPath> fourPointRadiusPath()
{
    return std::dynamic_pointer_cast<CLVOrthRadiusPath>(
        CLVOrthRadiusPath::staticGraphicClass().defaultGraphicWithZone({{0, 0}, {100, 50}}));
}

TEST(OrthRadiusPath, eachCornerHasItsRadiusStoredAsNumbers)
{
    const auto path = fourPointRadiusPath();
    ASSERT_TRUE(path);
    ASSERT_EQ(path->path().elementCount(), 4);
    EXPECT_EQ(path->orthogonalPathRadii(), (std::vector<double>{3, 3})) << "the factory join radius";
    EXPECT_EQ(path->orthogonalJoin(), CLVConnectorSpec::kOrthogonalJoinRadius);
    EXPECT_EQ(path->radiusForPoint(0), 0);
    EXPECT_EQ(path->radiusForPoint(3), 0);

    path->setRadiusForPoint(2, 1);
    path->setRadiusForPoint(5, 2);
    path->setRadiusForPoint(9, 3);
    const PlistDictionary written = path->propertyListRepresentation();
    const PlistValue &radii = written.value(QStringLiteral("PathRadii"));
    ASSERT_TRUE(radii.isArray());
    ASSERT_EQ(radii.toArray().count(), 2);
    EXPECT_EQ(radii.toArray().at(0).type(), PlistValue::Type::Real) << "numbers, not number text";

    CLVOrthRadiusPath read;
    read.loadPropertyListRepresentation(written);
    EXPECT_EQ(read.orthogonalPathRadii(), (std::vector<double>{2, 5}));
    EXPECT_EQ(read.radiusForPoint(1), 2);
    // A dictionary without the key keeps the list the path has.
    PlistDictionary without = written;
    without.remove(QStringLiteral("PathRadii"));
    read.loadPropertyListRepresentation(without);
    EXPECT_EQ(read.orthogonalPathRadii(), (std::vector<double>{2, 5}));
    // The drawn corners take each corner's own radius.
    const std::optional<BezierPath> drawn = read.bezPathForDrawing();
    ASSERT_TRUE(drawn);
    EXPECT_TRUE(drawn->hasCurves());
}

TEST(OrthRadiusPath, damagedRadiiReadAsSharpCorners)
{
    PlistArray radii;
    radii.append(PlistValue::real(4));
    radii.append(PlistValue::real(-1));
    radii.append(PlistValue::real(std::numeric_limits<double>::infinity()));
    radii.append(PlistValue::real(std::numeric_limits<double>::quiet_NaN()));
    radii.append(PlistValue::string(QStringLiteral("6")));
    radii.append(PlistValue::string(QStringLiteral("six")));
    radii.append(PlistValue(PlistDictionary()));
    radii.append(PlistValue::integer(7));
    PlistDictionary stored = fourPointRadiusPath()->propertyListRepresentation();
    stored.insert(QStringLiteral("PathRadii"), PlistValue(radii));
    CLVOrthRadiusPath read;
    read.loadPropertyListRepresentation(stored);
    // The JSON form's number text reads as its number.
    EXPECT_EQ(read.orthogonalPathRadii(), (std::vector<double>{4, 0, 0, 0, 6, 0, 0, 7}));
    // A sharp corner is drawn as a plain corner.
    EXPECT_EQ(read.radiusForPoint(2), 0);
}

TEST(OrthogonalPath, neverAttachesAndIsNoConnector)
{
    CLVDocument document;
    auto layer = std::make_shared<CLVLayer>();
    layer->setLayerLoaded(true);
    document.setLayers({layer});
    document.setActiveLayer(layer.get());
    const auto box = CLVRectangle::staticGraphicClass().defaultGraphicWithZone({{200, 0}, {100, 100}});
    document.insertGraphic(box, 0);
    const auto path = std::dynamic_pointer_cast<CLVOrthogonalPath>(
        CLVOrthogonalPath::staticGraphicClass().defaultGraphicWithZone({{0, 0}, {100, 50}}));
    ASSERT_TRUE(path);
    document.insertGraphic(path, 1);
    path->connectionTarget().connectorSpec().setDynamicSnapDistance(false);
    const Index last = path->lastPointIndex();
    const Point onBox = box->pointForConnectionIndex(7, path->connectionTarget().connectorSpec());
    Point vector = onBox - path->pointForPathIndex(last);
    path->movePointAtIndex(last, &vector, 0);
    EXPECT_FALSE(path->connectionTarget().isAttachedAtSpot(1));
    EXPECT_TRUE(box->connectedGraphics().empty());
    EXPECT_FALSE(path->isConnector());
    EXPECT_FALSE(path->hasConnector());
    EXPECT_NE(path->role<OrthogonalPathDetailsRole>(), nullptr);
    EXPECT_NE(path->role<OrthogonalPathEditRole>(), nullptr);
    EXPECT_TRUE(CLVOrthogonalPath::staticGraphicClass().createsByDragging);
    EXPECT_TRUE(CLVOrthRadiusPath::staticGraphicClass().createsByDragging);

    // One radius for every corner: the settings' own.
    path->setRadiusForPoint(12, 2);
    EXPECT_EQ(path->radiusForPoint(1), 12);
    EXPECT_EQ(path->connectionTarget().connectorSpec().orthogonalJoinRadius(), 12);
}

} // namespace
} // namespace velloran
