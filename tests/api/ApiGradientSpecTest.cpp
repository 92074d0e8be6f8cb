// Gradients on the wire, as a table of (spec, expected status and message, expected read-back):
// stops sorted with the outer locations dropped, radial fills stored reversed and read back as
// written, the angle turned the other way and read within [0, 360), the kinds that read
// "vector", refusals making nothing, and the setter as one swap that undo and redo exchange.
#include "ApiSpecTestSupport.h"
#include "api/ApiGradientSpec.h"
#include "attributes/CLVGradientFill.h"
#include "model/shapes/CLVRectangle.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <limits>
#include <numbers>

namespace velloran {
namespace {

// The read-back takes a graphic, not a fill, so the fill goes onto a fresh rectangle first. The
// result is a PlistValue because it has two shapes: a dictionary for a gradient, or the plain text
// "none".
PlistValue gradientReadBack(const std::shared_ptr<const CLVGradientFill> &fill)
{
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->setGradientFill(fill);
    return apiGradientSpecForGraphic(*rectangle);
}

// Flattens the stops to one text such as "#FF0000@0 #0000FF@1", so that a single comparison checks
// their number, order, colours and locations together.
QString gradientStopsText(const PlistDictionary &spec)
{
    QStringList stops;
    for (const PlistValue &stop : spec.value(u"stops").toArray())
        stops << QStringLiteral("%1@%2").arg(stop.toDictionary().value(u"color").toString()).arg(stop.toDictionary().value(u"location").toReal());
    return stops.join(QLatin1Char(' '));
}

TEST(ApiGradientSpec, specsRoundTripInTheirKinds)
{
    // The spec is the JSON that goes in; type, stops and angle are what must be read back, with
    // the angle in degrees.
    struct Row {
        const char *name;
        const char *spec;
        const char *type;
        const char *stops;
        double angle;
    };
    // In the first row 0.2 and 0.9 come back as 0 and 1, while an inner stop such as 0.5 or 0.25
    // keeps its place. In the second, the red stop has no location yet sorts first, and the text
    // "0.5 of the way" counts as 0.5. In the third, an angle of -90 is read as -90 + 360 = 270.
    const Row rows[] = {
        {"outer locations are not kept", R"({"type": "linear", "stops": [{"color": "#FF0000", "location": 0.2}, {"color": "#0000FF", "location": 0.9}]})",
         "linear", "#FF0000@0 #0000FF@1", 0},
        {"stops sorted by location, one as text", R"({"type": "Linear", "angle": 30, "stops": [{"color": "#0000FF", "location": 1},
          {"color": "#FF0000"}, {"color": "#00FF0080", "location": "0.5 of the way"}]})",
         "linear", "#FF0000@0 #00FF0080@0.5 #0000FF@1", 30},
        {"radial reads back as written", R"({"type": "RADIAL", "angle": -90, "radius": 40, "stops": [{"color": "#FF0000", "location": 0},
          {"color": "#00FF00", "location": 0.25}, {"color": "#0000FF", "location": 1}]})",
         "radial", "#FF0000@0 #00FF00@0.25 #0000FF@1", 270},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Both outputs start with values that a success must replace: the status has to become 0
        // and the message empty, so a call that left them untouched would fail here.
        int status = -1;
        QString message = QStringLiteral("stale");
        const std::shared_ptr<const CLVGradientFill> fill = apiGradientFromSpec(test::apiSpecJson(row.spec), nullptr, &status, &message);
        // The fill is read back below, so a null one has to end the test here rather than just be
        // recorded.
        ASSERT_TRUE(fill);
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(message.isEmpty());
        const PlistDictionary spec = gradientReadBack(fill).toDictionary();
        EXPECT_EQ(spec.value(u"type").toString(), QLatin1String(row.type));
        EXPECT_EQ(gradientStopsText(spec), QLatin1String(row.stops));
        EXPECT_NEAR(spec.value(u"angle").toReal(), row.angle, 1e-9);
    }
    // The radial fill keeps blue at its start, red at its end, and the angle turned the other way.
    const std::shared_ptr<const CLVGradientFill> radial = apiGradientFromSpec(
        test::apiSpecJson(R"({"type": "radial", "angle": 30, "radius": 12, "stops": [{"color": "#FF0000", "location": 0}, {"color": "#0000FF", "location": 1}]})"),
        nullptr, nullptr, nullptr);
    ASSERT_TRUE(radial);
    EXPECT_EQ(radial->gradientFillType(), GradientFillType::BitmapRadial);
    // The spec puts red at 0 and blue at 1, but the stored start is blue (component 2) and the
    // stored end is red (component 0). The read-back has to reverse them again.
    EXPECT_DOUBLE_EQ(radial->startGradientColor()->components[2], 1);
    EXPECT_DOUBLE_EQ(radial->endGradientColor()->components[0], 1);
    // The fill holds radians with the opposite sign: 30 degrees in the spec becomes -pi/6, about
    // -0.5236.
    EXPECT_NEAR(radial->gradientAngle(), -30 * std::numbers::pi / 180, 1e-12);
    EXPECT_DOUBLE_EQ(gradientReadBack(radial).toDictionary().value(u"radius").toReal(), 12);

    // "none" keeps the base's colours with no kind; a vector kind reads back without an angle.
    const std::shared_ptr<const CLVGradientFill> off = apiGradientFromSpec(test::apiSpecJson(R"("NONE")"), radial, nullptr, nullptr);
    ASSERT_TRUE(off);
    EXPECT_EQ(off->gradientFillType(), GradientFillType::None);
    // The text "NONE" carries no stops, so the colours can only come from the base passed as the
    // second argument.
    EXPECT_EQ(off->startGradientColor(), radial->startGradientColor());
    EXPECT_EQ(gradientReadBack(off).toString(), QStringLiteral("none"));
    // The kind is changed on a mutable copy, which leaves the radial fill intact for the vertical
    // case below. A const fill is then rebuilt from the copy's property list.
    CLVMutableGradientFill spot(*radial);
    spot.setGradientFillType(GradientFillType::Spot);
    const PlistDictionary vector = gradientReadBack(std::make_shared<const CLVGradientFill>(spot.propertyListRepresentation())).toDictionary();
    EXPECT_EQ(vector.value(u"type").toString(), QStringLiteral("vector"));
    EXPECT_FALSE(vector.contains(u"angle"));
    CLVMutableGradientFill vertical(*radial);
    vertical.setGradientFillType(GradientFillType::BitmapVertical);
    // The copied fill was made at 30 degrees, yet 90 is read: for this kind the direction comes
    // from the kind itself.
    EXPECT_EQ(gradientReadBack(std::make_shared<const CLVGradientFill>(vertical.propertyListRepresentation())).toDictionary().value(u"angle").toReal(), 90);
}

TEST(ApiGradientSpec, refusalsMakeNothingAndTheSwapUndoes)
{
    const char *const stopsShort = "gradient needs a \"stops\" array of at least 2 { color, location }";
    const char *const badStop = "each gradient stop needs a hex \"color\" and a numeric \"location\"";
    // A valid pair of stops, the first without a location, so the rows that use it can be refused
    // only for their type.
    const char *const two = R"([{"color": "#000000"}, {"color": "#FFFFFF", "location": 1}])";
    // A value of the wrong shape gives 400, while an object with unusable contents gives 422.
    // "vector" can be read back but is not accepted as input.
    const test::ApiSpecRefusal rows[] = {
        {"a number", "3", 400, "gradient must be \"none\" or { type, stops, angle, radius }"},
        {"another text", "\"linear\"", 400, "gradient must be \"none\" or { type, stops, angle, radius }"},
        {"no type", QByteArray(R"({"stops": )") + two + "}", 422, "gradient type must be \"linear\" or \"radial\""},
        {"vector is only read", QByteArray(R"({"type": "vector", "stops": )") + two + "}", 422, "gradient type must be \"linear\" or \"radial\""},
        {"one stop", R"({"type": "linear", "stops": [{"color": "#000000"}]})", 422, stopsShort},
        {"stops not an array", R"({"type": "linear", "stops": {"color": "#000000"}})", 422, stopsShort},
        {"a stop that is no object", R"({"type": "linear", "stops": [{"color": "#000000"}, "#FFFFFF"]})", 422, badStop},
        {"a colour that does not read", R"({"type": "linear", "stops": [{"color": "#000000"}, {"color": "white"}]})", 422, badStop},
    };
    test::expectApiSpecRefusals(rows, [&](const QJsonValue &spec, int *status, QString *message) {
        return apiGradientFromSpec(spec, nullptr, status, message) != nullptr;
    });

    // JSON text cannot carry an infinity, but a value handed over in code can.
    const double infinity = std::numeric_limits<double>::infinity();
    // These stops are acceptable, which leaves the infinite angle as the only reason for the
    // second refusal.
    const QJsonArray finiteStops{QJsonObject{{"color", "#000000"}}, QJsonObject{{"color", "#FFFFFF"}, {"location", 1}}};
    int status = -1;
    QString message;
    EXPECT_FALSE(apiGradientFromSpec(
        QJsonObject{{"type", "linear"}, {"stops", QJsonArray{QJsonObject{{"color", "#000000"}}, QJsonObject{{"color", "#FFFFFF"}, {"location", infinity}}}}},
        nullptr, &status, &message));
    EXPECT_EQ(message, QLatin1String(badStop));
    EXPECT_FALSE(apiGradientFromSpec(QJsonObject{{"type", "linear"}, {"angle", -infinity}, {"stops", finiteStops}}, nullptr, &status, &message));
    EXPECT_EQ(status, 422);
    EXPECT_EQ(message, QStringLiteral("gradient angle must be a finite number"));

    test::ApiSpecDrawing drawing;
    // The first function makes the change and returns the fill it set; the second reads the
    // rectangle's current fill, so the two can be compared.
    drawing.expectSwapUndoes(
        [&] {
            // The joined QByteArray is a temporary that lives until this statement ends, which
            // keeps the constData() pointer valid during the call.
            const std::shared_ptr<const CLVGradientFill> made = apiGradientFromSpec(
                test::apiSpecJson((QByteArray(R"({"type": "linear", "stops": )") + two + "}").constData()), drawing.rectangle->gradientFill(),
                nullptr, nullptr);
            // This lambda returns a value, and the ASSERT macros work only in functions returning
            // void, so EXPECT is used.
            EXPECT_TRUE(made);
            apiSetGradientFill(made, *drawing.rectangle, *drawing.document);
            return made;
        },
        [&] { return drawing.rectangle->gradientFill(); });
}

} // namespace
} // namespace velloran
