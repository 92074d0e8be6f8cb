// Hatches on the wire, on a hand-made list of named hatches: a name in any case gives the entry's
// own hatch whatever the graphic had, the angle reads back as written, entries without a hatch
// are passed over, refusals make nothing, and the setter is one swap that undo and redo exchange.
#include "ApiSpecTestSupport.h"
#include "api/ApiHatchSpec.h"
#include "api/ApiRequestFrame.h"
#include "attributes/CLVHatch.h"
#include "model/shapes/CLVRectangle.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Passing nullopt leaves the "Hatch" key out altogether, which is a different case from a key
// whose value has the wrong type. SetUp needs both, one for "Brick" and one for "Grass".
PlistDictionary hatchNamedEntry(const char *name, std::optional<PlistValue> hatch)
{
    PlistDictionary entry;
    entry.insert(QStringLiteral("HatchName"), PlistValue::string(QString::fromLatin1(name)));
    if (hatch)
        entry.insert(QStringLiteral("Hatch"), *hatch);
    return entry;
}

class ApiHatchSpecTest : public ::testing::Test {
protected:
    // Builds a list of five entries in which a single one can be reached by name and gives a
    // hatch, "BRICK". The others are a bare string, a name without a hatch, a name whose hatch is
    // a string, and a good hatch under the empty name.
    void SetUp() override
    {
        CLVMutableHatch brick(*CLVHatch::sharedDefaultDefault());
        // Scale 3 differs from the scale 7 that the base hatch gets in the first test, so a result
        // shows which of the two it started from.
        brick.setScaleHatch(3);
        brick.setDoubleHatch(true);
        PlistArray entries;
        entries.append(PlistValue::string(QStringLiteral("no entry")));
        // "Brick" stands before "BRICK" on purpose: a lookup in any case that stopped at the first
        // matching name would end here, where there is no hatch to give.
        entries.append(PlistValue(hatchNamedEntry("Brick", std::nullopt)));
        entries.append(PlistValue(hatchNamedEntry("Grass", PlistValue::string(QStringLiteral("no hatch")))));
        entries.append(PlistValue(hatchNamedEntry("BRICK", PlistValue(brick.propertyListRepresentation()))));
        entries.append(PlistValue(hatchNamedEntry("", PlistValue(brick.propertyListRepresentation()))));
        const QByteArray data = plistToData(PlistValue(std::move(entries)), PlistFormat::Xml);
        // The reader counts its calls in reads_, so the tests can tell one read from several. It
        // captures this, which holds because the context that keeps it is a member of the same
        // fixture.
        context_.namedHatches = apiNamedHatchesReadOnce([this, data] {
            ++reads_;
            return data;
        });
    }

    ApiContext context_;
    int reads_ = 0;
};

TEST_F(ApiHatchSpecTest, aNamedHatchStartsFromItsOwnSettings)
{
    const PlistArray catalog = apiHatchCatalog(context_);
    ASSERT_EQ(catalog.count(), 3) << "no dictionary and the empty name are left out";
    EXPECT_EQ(reads_, 1);
    // The names left are Brick, Grass and BRICK, in the order of the data, so index 2 is BRICK.
    // The catalogue thus lists names whose entries hold no usable hatch.
    EXPECT_EQ(catalog.at(2).toString(), QStringLiteral("BRICK"));

    // The base differs from the brick in scale and name, so a setting that leaked from the
    // graphic's former hatch into a named one would show.
    CLVMutableHatch former(*CLVHatch::sharedDefaultDefault());
    former.setScaleHatch(7);
    former.setOnHatch(true);
    former.setNameHatch(QStringLiteral("Mine"));
    const auto base = std::make_shared<const CLVHatch>(former.propertyListRepresentation());
    // Both outputs start with values that success must replace: the status goes from -1 to 0 and
    // the message from "stale" to empty.
    int status = -1;
    QString message = QStringLiteral("stale");
    const std::shared_ptr<const CLVHatch> hatch = apiHatchFromSpec(test::apiSpecJson(R"({"name": "brick", "angle": 45})"), base, context_, &status, &message);
    ASSERT_TRUE(hatch);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(message.isEmpty());
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->setGraphicHatch(hatch);
    const PlistDictionary spec = apiHatchSpecForGraphic(*rectangle).toDictionary();
    // The spec asked for "brick", and the name read back is the entry's own spelling. The angle
    // comes from the spec, while scale 3 and double come from the entry because the spec leaves
    // them out.
    EXPECT_EQ(spec.value(u"name").toString(), QStringLiteral("BRICK"));
    EXPECT_NEAR(spec.value(u"angle").toReal(), 45, 1e-9);
    EXPECT_DOUBLE_EQ(spec.value(u"scale").toReal(), 3);
    EXPECT_TRUE(spec.value(u"double").toBoolean());

    // Here the spec overrides what the entry brings: scale 3 becomes 0.5 and double goes from true
    // to false. Null pointers for status and message are accepted.
    const std::shared_ptr<const CLVHatch> single =
        apiHatchFromSpec(test::apiSpecJson(R"({"name": "Brick", "angle": -90, "scale": 0.5, "double": false})"), base, context_, nullptr, nullptr);
    ASSERT_TRUE(single);
    rectangle->setGraphicHatch(single);
    const PlistDictionary second = apiHatchSpecForGraphic(*rectangle).toDictionary();
    // Angles are read back within one full turn: -90 + 360 = 270.
    EXPECT_NEAR(second.value(u"angle").toReal(), 270, 1e-9);
    EXPECT_DOUBLE_EQ(second.value(u"scale").toReal(), 0.5);
    EXPECT_FALSE(second.value(u"double").toBoolean());

    // The raw string holds a JSON string with its quotes, not an object. Turning the hatch off
    // yields a hatch object that is switched off, not a null pointer, since null stands for a
    // refusal.
    const std::shared_ptr<const CLVHatch> off = apiHatchFromSpec(test::apiSpecJson(R"("None")"), base, context_, nullptr, nullptr);
    ASSERT_TRUE(off);
    EXPECT_FALSE(off->onHatch());
    EXPECT_DOUBLE_EQ(off->scaleHatch(), 7) << "\"none\" keeps the base's settings";
    rectangle->setGraphicHatch(off);
    EXPECT_EQ(apiHatchSpecForGraphic(*rectangle).toString(), QStringLiteral("none"));

    EXPECT_EQ(reads_, 1) << "the data is read once and kept";

    // A context whose namedHatches was not set must give an empty catalogue and a refusal. The
    // status still holds 0 from the first call, so the 422 below is written by this one.
    const ApiContext withoutHatches;
    EXPECT_EQ(apiHatchCatalog(withoutHatches).count(), 0) << "without the factory hatches there is nothing to offer";
    EXPECT_FALSE(apiHatchFromSpec(test::apiSpecJson(R"({"name": "Brick"})"), base, withoutHatches, &status, &message));
    EXPECT_EQ(status, 422);
    const ApiContext noArray{.namedHatches = apiNamedHatchesReadOnce([] { return QByteArray("not a property list"); })};
    EXPECT_EQ(apiHatchCatalog(noArray).count(), 0) << "data that is no array holds no hatch";
}

TEST_F(ApiHatchSpecTest, refusalsMakeNothingAndTheSwapUndoes)
{
    // Two rows share this text: "grass" is in the catalogue but its hatch is a string, and "Tiles"
    // is not there at all. The caller gets the same answer for both.
    const char *const unknown = "unknown hatch name; GET /v1/hatch-patterns for the names";
    // A spec of the wrong shape gives 400, while an object of the right shape whose name is absent
    // or of no use gives 422.
    const test::ApiSpecRefusal rows[] = {
        {"a number", "1", 400, "hatch must be \"none\" or { name, angle, scale, double }"},
        {"a name alone", R"("Brick")", 400, "hatch must be \"none\" or { name, angle, scale, double }"},
        {"no name", R"({"angle": 45})", 422, "hatch needs a \"name\"; GET /v1/hatch-patterns for the names"},
        {"an entry whose hatch is no dictionary", R"({"name": "grass"})", 422, unknown},
        {"no such entry", R"({"name": "Tiles"})", 422, unknown},
    };
    // The base is null here, so a refusal has no former hatch to fall back on, and a non-null
    // result would mean that a hatch was made in spite of the refusal.
    test::expectApiSpecRefusals(rows, [&](const QJsonValue &spec, int *status, QString *message) {
        return apiHatchFromSpec(spec, nullptr, context_, status, message) != nullptr;
    });

    test::ApiSpecDrawing drawing;
    // The first callable makes the change and returns the hatch it set; the second reads the hatch
    // the rectangle has now, so the two can be compared by the helper.
    drawing.expectSwapUndoes(
        [&] {
            const std::shared_ptr<const CLVHatch> made =
                apiHatchFromSpec(test::apiSpecJson(R"({"name": "brick"})"), drawing.rectangle->graphicHatch(), context_, nullptr, nullptr);
            EXPECT_TRUE(made);
            apiSetGraphicHatch(made, *drawing.rectangle, *drawing.document);
            return made;
        },
        [&] { return drawing.rectangle->graphicHatch(); });
}

} // namespace
} // namespace velloran
