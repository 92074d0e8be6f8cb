// Arrow heads on the wire, as a table of (base, spec, expected status and message, expected
// read-back): forms in any case, the ends, what the base keeps, refusals in their order making
// nothing, and the setter as one swap that undo and redo exchange.
#include "ApiSpecTestSupport.h"
#include "api/ApiArrowSpec.h"
#include "attributes/CLVMutableArrow.h"
#include "model/shapes/CLVRectangle.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Turns JSON specs into arrows over a base, hangs them on a rectangle and reads the spec back from
// that graphic, so building and reading are checked against each other. The base made here has
// size 12, pitch 140, offset 3 and the offset reference. The specs use other values, so one of
// these in a read-back must have come from the base. The second test first runs refusals over a
// null base, then passes a built arrow through the setter on a drawing and checks its undo.
std::shared_ptr<const CLVArrow> arrowBase()
{
    CLVMutableArrow base;
    base.setArrowSize(12);
    base.setArrowPitchInDegrees(140);
    base.setArrowOffset(3);
    base.setReferenceArrow(kReferenceArrowOffset);
    return base.arrow();
}

TEST(ApiArrowSpec, specsRoundTripOverTheirBase)
{
    struct Row {
        const char *name;
        const char *spec;
        const char *form;
        const char *ends;
        double size;
        double angle;
        const char *reference;
        double shift;
    };
    // In the last row "size" is the text "9" and "reference" is the number 1, so neither is taken:
    // the read-back shows 12 and "offset" from the base, and the status is still 0.
    const Row rows[] = {
        {"a form alone keeps the base, a head at the end", R"({"form": "open diamond"})", "Open Diamond", "end", 12, 140, "offset", 3},
        {"every value", R"({"form": "DOT", "ends": "Both", "size": 5, "angle": 90, "reference": "Relief", "shift": -1})", "Dot", "both", 5, 90,
         "relief", -1},
        {"values of the wrong type are skipped", R"({"form": "Bar", "ends": "start", "size": "9", "reference": 1})", "Bar", "start", 12, 140,
         "offset", 3},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Starting from -1 and "stale" shows that success writes both outputs; left alone, they
        // would fail the two checks after the call.
        int status = -1;
        QString message = QStringLiteral("stale");
        const std::shared_ptr<const CLVArrow> arrow = apiArrowFromSpec(test::apiSpecJson(row.spec), arrowBase(), &status, &message);
        ASSERT_TRUE(arrow);
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(message.isEmpty());
        auto rectangle = std::make_shared<CLVRectangle>();
        rectangle->setArrow(arrow);
        const PlistDictionary spec = apiArrowSpecForGraphic(*rectangle).toDictionary();
        EXPECT_EQ(spec.value(u"form").toString(), QLatin1String(row.form));
        EXPECT_EQ(spec.value(u"ends").toString(), QLatin1String(row.ends));
        EXPECT_DOUBLE_EQ(spec.value(u"size").toReal(), row.size);
        EXPECT_DOUBLE_EQ(spec.value(u"angle").toReal(), row.angle);
        EXPECT_EQ(spec.value(u"reference").toString(), QLatin1String(row.reference));
        EXPECT_DOUBLE_EQ(spec.value(u"shift").toReal(), row.shift);
    }
    // Null status and message pointers are accepted when the caller wants just the arrow.
    const std::shared_ptr<const CLVArrow> off = apiArrowFromSpec(test::apiSpecJson(R"("NONE")"), arrowBase(), nullptr, nullptr);
    ASSERT_TRUE(off);
    EXPECT_FALSE(off->arrowIsOn());
    EXPECT_DOUBLE_EQ(off->arrowSize(), 12) << "\"none\" keeps the base's settings";
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->setArrow(off);
    EXPECT_EQ(apiArrowSpecForGraphic(*rectangle).toString(), QStringLiteral("none"));

    // The count is asserted first, so index 34, the last of 35, stays in range. The fixed places
    // pin the order as well as the names.
    const PlistArray forms = apiArrowFormsCatalog();
    ASSERT_EQ(forms.count(), 35);
    EXPECT_EQ(forms.at(0).toString(), QStringLiteral("Solid"));
    EXPECT_EQ(forms.at(23).toString(), QStringLiteral("Open Swept Diode"));
    EXPECT_EQ(forms.at(34).toString(), QStringLiteral("Open Diamond"));
}

TEST(ApiArrowSpec, refusalsMakeNothingAndTheSwapUndoes)
{
    // A spec of the wrong kind answers 400; an object with a missing or unusable value answers
    // 422. The fourth row has both a bad form and bad ends and gets the form's message, so the
    // form is judged first.
    const test::ApiSpecRefusal rows[] = {
        {"a number", "8", 400, "arrow must be \"none\" or { form, ends, size, angle, reference, shift }"},
        {"a form name alone", R"("Solid")", 400, "arrow must be \"none\" or { form, ends, size, angle, reference, shift }"},
        {"no form", R"({"ends": "both"})", 422, "arrow needs a \"form\"; GET /v1/arrow-forms for the names"},
        {"an unknown form before bad ends", R"({"form": "Star", "ends": "middle"})", 422, "unknown arrow form; GET /v1/arrow-forms for the names"},
        {"bad ends", R"({"form": "Solid", "ends": "middle"})", 422, "\"ends\" must be \"start\", \"end\", or \"both\""},
        {"ends that are no text", R"({"form": "Solid", "ends": 2})", 422, "\"ends\" must be \"start\", \"end\", or \"both\""},
    };
    test::expectApiSpecRefusals(rows, [&](const QJsonValue &spec, int *status, QString *message) {
        return apiArrowFromSpec(spec, nullptr, status, message) != nullptr;
    });

    test::ApiSpecDrawing drawing;
    drawing.rectangle->setArrow(arrowBase());
    drawing.expectSwapUndoes(
        [&] {
            // The new arrow is built over the one the rectangle holds at that moment, so this must
            // run before the setter replaces it.
            const std::shared_ptr<const CLVArrow> made =
                apiArrowFromSpec(test::apiSpecJson(R"({"form": "Pie", "ends": "start"})"), drawing.rectangle->arrow(), nullptr, nullptr);
            EXPECT_TRUE(made);
            apiSetGraphicArrow(made, *drawing.rectangle, *drawing.document);
            return made;
        },
        [&] { return drawing.rectangle->arrow(); });
}

} // namespace
} // namespace velloran
