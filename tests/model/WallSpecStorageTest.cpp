// A conduit wall as documents store it: a hand-written dictionary read into a polyline wall
// whose settings come back by their archive names, keys left out keeping the factory values,
// unknown names reading as the defaults, and what is written read back equal.
#include "model/graphic/CLVGraphic.h"
#include "model/walls/CLVPathPath.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

PlistDictionary wallFixtureDictionary(std::initializer_list<std::pair<const char *, const char *>> entries)
{
    PlistDictionary dictionary;
    for (const auto &[key, value] : entries)
        dictionary.insert(QString::fromLatin1(key), PlistValue::string(QString::fromLatin1(value)));
    return dictionary;
}

TEST(WallSpecStorage, storedWallReadsBackAndRoundTrips)
{
    PlistDictionary stored = wallFixtureDictionary({{"Class", "CLVPathPath"}, {"SVGPath", "M0 0L100 0L100 50"}});
    stored.insert(QStringLiteral("WallSpecification"),
                  PlistValue(wallFixtureDictionary({{"WallSpecClass", "CLVWallSpec"},
                                                    {"WallThickesss", "7.5"},
                                                    {"AutoMateWalls", "NO"},
                                                    {"NodesWallJoinStyle", "Round"},
                                                    {"StartWallJoinStyle", "Sharp"},
                                                    {"StartLeftWallEndStyle", "Closed"},
                                                    {"StartRightWallEndStyle", "Bevel"},
                                                    {"EndLeftWallEndStyle", "Half Back"},
                                                    {"EndRightWallEndStyle", "Zigzag"}})));
    const std::shared_ptr<CLVGraphic> read = CLVGraphic::graphicWithPropertyListRepresentation(stored, nullptr, nullptr);
    auto *wall = dynamic_cast<CLVPathPath *>(read.get());
    ASSERT_TRUE(wall);
    EXPECT_TRUE(read->isKindOfClassNamed("CLVWallPath"));
    EXPECT_EQ(wall->path().elementCount(), 3);
    const CLVWallSpec &spec = wall->wallSpec();
    EXPECT_DOUBLE_EQ(spec.wallThickness(), 7.5);
    EXPECT_DOUBLE_EQ(spec.miterLimit(), 4);
    EXPECT_FALSE(spec.autoMate());
    EXPECT_EQ(spec.nodesWallJoinStyle(), kWallJoinRound);
    EXPECT_EQ(spec.startWallJoinStyle(), kWallJoinBevel);
    EXPECT_EQ(spec.endWallJoinStyle(), kWallJoinBevel);
    EXPECT_EQ(spec.startLeftWallCornerShape(), kWallCornerButt);
    EXPECT_EQ(spec.startRightWallCornerShape(), kWallCornerMiter);
    EXPECT_EQ(spec.endLeftWallCornerShape(), kWallCornerRelief);
    EXPECT_EQ(spec.endRightWallCornerShape(), kWallCornerOpen);

    const PlistDictionary written = wall->propertyListRepresentation();
    const PlistDictionary writtenSpec = written.value(u"WallSpecification").toDictionary();
    EXPECT_EQ(writtenSpec.value(u"WallThickesss").toString(), QStringLiteral("7.5"));
    EXPECT_EQ(writtenSpec.value(u"StartRightWallEndStyle").toString(), QStringLiteral("Folded"));
    const std::shared_ptr<CLVGraphic> again = CLVGraphic::graphicWithPropertyListRepresentation(written, nullptr, nullptr);
    auto *copy = dynamic_cast<CLVPathPath *>(again.get());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->wallSpec(), spec);
    EXPECT_EQ(copy->path(), wall->path());
    const std::shared_ptr<CLVGraphic> duplicated = wall->copyWithZone();
    auto *duplicate = dynamic_cast<CLVPathPath *>(duplicated.get());
    ASSERT_TRUE(duplicate);
    EXPECT_EQ(duplicate->wallSpec(), spec);
}

} // namespace
} // namespace velloran
