// Hatches on the wire, on a hand-made list of named hatches: a name in any case gives the entry's
// own hatch whatever the graphic had, the angle reads back as written, entries without a hatch
// are passed over, refusals make nothing, and the setter is one swap that undo and redo exchange.
#include "api/ApiHatchSpec.h"
#include "attributes/CLVHatch.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/UndoManager.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace velloran {
namespace {

QJsonValue hatchSpecJson(const char *text)
{
    return QJsonDocument::fromJson(QByteArray("[") + text + "]").array().at(0);
}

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
    void SetUp() override
    {
        CLVMutableHatch brick(*CLVHatch::sharedDefaultDefault());
        brick.setScaleHatch(3);
        brick.setDoubleHatch(true);
        PlistArray entries;
        entries.append(PlistValue::string(QStringLiteral("no entry")));
        entries.append(PlistValue(hatchNamedEntry("Brick", std::nullopt)));
        entries.append(PlistValue(hatchNamedEntry("Grass", PlistValue::string(QStringLiteral("no hatch")))));
        entries.append(PlistValue(hatchNamedEntry("BRICK", PlistValue(brick.propertyListRepresentation()))));
        entries.append(PlistValue(hatchNamedEntry("", PlistValue(brick.propertyListRepresentation()))));
        const QByteArray data = plistToData(PlistValue(std::move(entries)), PlistFormat::Xml);
        setApiNamedHatchesData([data] { return data; });
    }
    void TearDown() override { setApiNamedHatchesData({}); }
};

TEST_F(ApiHatchSpecTest, aNamedHatchStartsFromItsOwnSettings)
{
    const PlistArray catalog = apiHatchCatalog();
    ASSERT_EQ(catalog.count(), 3) << "no dictionary and the empty name are left out";
    EXPECT_EQ(catalog.at(2).toString(), QStringLiteral("BRICK"));

    CLVMutableHatch former(*CLVHatch::sharedDefaultDefault());
    former.setScaleHatch(7);
    former.setOnHatch(true);
    former.setNameHatch(QStringLiteral("Mine"));
    const auto base = std::make_shared<const CLVHatch>(former.propertyListRepresentation());
    int status = -1;
    QString message = QStringLiteral("stale");
    const std::shared_ptr<const CLVHatch> hatch = apiHatchFromSpec(hatchSpecJson(R"({"name": "brick", "angle": 45})"), base, &status, &message);
    ASSERT_TRUE(hatch);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(message.isEmpty());
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->setGraphicHatch(hatch);
    const PlistDictionary spec = apiHatchSpecForGraphic(*rectangle).toDictionary();
    EXPECT_EQ(spec.value(u"name").toString(), QStringLiteral("BRICK"));
    EXPECT_NEAR(spec.value(u"angle").toReal(), 45, 1e-9);
    EXPECT_DOUBLE_EQ(spec.value(u"scale").toReal(), 3);
    EXPECT_TRUE(spec.value(u"double").toBoolean());

    const std::shared_ptr<const CLVHatch> single =
        apiHatchFromSpec(hatchSpecJson(R"({"name": "Brick", "angle": -90, "scale": 0.5, "double": false})"), base, nullptr, nullptr);
    ASSERT_TRUE(single);
    rectangle->setGraphicHatch(single);
    const PlistDictionary second = apiHatchSpecForGraphic(*rectangle).toDictionary();
    EXPECT_NEAR(second.value(u"angle").toReal(), 270, 1e-9);
    EXPECT_DOUBLE_EQ(second.value(u"scale").toReal(), 0.5);
    EXPECT_FALSE(second.value(u"double").toBoolean());

    const std::shared_ptr<const CLVHatch> off = apiHatchFromSpec(hatchSpecJson(R"("None")"), base, nullptr, nullptr);
    ASSERT_TRUE(off);
    EXPECT_FALSE(off->onHatch());
    EXPECT_DOUBLE_EQ(off->scaleHatch(), 7) << "\"none\" keeps the base's settings";
    rectangle->setGraphicHatch(off);
    EXPECT_EQ(apiHatchSpecForGraphic(*rectangle).toString(), QStringLiteral("none"));

    setApiNamedHatchesData({});
    EXPECT_EQ(apiHatchCatalog().count(), 0) << "without the factory hatches there is nothing to offer";
    EXPECT_FALSE(apiHatchFromSpec(hatchSpecJson(R"({"name": "Brick"})"), base, &status, &message));
    EXPECT_EQ(status, 422);
}

TEST_F(ApiHatchSpecTest, refusalsMakeNothingAndTheSwapUndoes)
{
    const char *const unknown = "unknown hatch name; GET /v1/hatch-patterns for the names";
    struct Row {
        const char *name;
        const char *spec;
        int status;
        const char *message;
    };
    const Row rows[] = {
        {"a number", "1", 400, "hatch must be \"none\" or { name, angle, scale, double }"},
        {"a name alone", R"("Brick")", 400, "hatch must be \"none\" or { name, angle, scale, double }"},
        {"no name", R"({"angle": 45})", 422, "hatch needs a \"name\"; GET /v1/hatch-patterns for the names"},
        {"an entry whose hatch is no dictionary", R"({"name": "grass"})", 422, unknown},
        {"no such entry", R"({"name": "Tiles"})", 422, unknown},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        int status = -1;
        QString message;
        EXPECT_FALSE(apiHatchFromSpec(hatchSpecJson(row.spec), nullptr, &status, &message));
        EXPECT_EQ(status, row.status);
        EXPECT_EQ(message, QLatin1String(row.message));
    }

    auto document = std::make_shared<CLVDocument>();
    auto layer = std::make_shared<CLVLayer>();
    layer->setLayerLoaded(true);
    document->addLayer(layer);
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->bezCreateWithRect(Rect(0, 0, 10, 10));
    layer->addGraphic(rectangle);
    const std::shared_ptr<const CLVHatch> base = rectangle->graphicHatch();
    document->undoManager().removeAllActions();
    const std::shared_ptr<const CLVHatch> made = apiHatchFromSpec(hatchSpecJson(R"({"name": "brick"})"), base, nullptr, nullptr);
    ASSERT_TRUE(made);
    document->undoManager().beginUndoGrouping();
    apiSetGraphicHatch(made, *rectangle, *document);
    document->undoManager().endUndoGrouping();
    EXPECT_EQ(rectangle->graphicHatch(), made);
    ASSERT_TRUE(document->undoManager().undo());
    EXPECT_EQ(rectangle->graphicHatch(), base);
    ASSERT_TRUE(document->undoManager().redo());
    EXPECT_EQ(rectangle->graphicHatch(), made);
}

} // namespace
} // namespace velloran
