// Crossovers on the wire, as a table of (base, spec, expected status and message, expected
// read-back): style names and aliases in any case, the position that a first crossover takes,
// names accepted only as the stored crossover reads them back, sizes taken whole, refusals in
// their order making nothing, and the setter as one swap that undo and redo exchange.
#include "ApiSpecTestSupport.h"
#include "api/ApiCrossOverSpec.h"
#include "attributes/CLVCrossOver.h"
#include "model/path/CLVBezier.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Active "Gap (Barred)" at 30 % with a path-left rise, 10 x 4.
std::shared_ptr<const CLVCrossOver> crossOverActiveBase()
{
    // The values differ from what a crossover made without a base gets in the rows below (Path
    // Right, 0.5 along, 8 x 8), so a setting kept from this base can be told from a default. No
    // position is set here; it reads back as "Percent".
    CLVMutableCrossOver base;
    base.setActiveCrossOver(true);
    base.setStyleCrossOver(3);
    base.setDirectionCrossOver(kCrossOverDirectionLeft);
    base.setAlongCrossOver(0.3);
    base.setSizeCrossOver({10, 4});
    return base.crossOver();
}

TEST(ApiCrossOverSpec, specsRoundTripOverTheirBase)
{
    // With activeBase false the spec is applied over a null base, with true over
    // crossOverActiveBase(). The code is the number stored in the crossover, while style is the
    // name read back, which can differ from the spelling sent: "EYE" stores 4 and reads "Loop
    // (Open)".
    struct Row {
        const char *name;
        bool activeBase;
        const char *spec;
        const char *style;
        std::uint32_t code;
        const char *position;
        const char *direction;
        double along;
        double across;
        Size size;
    };
    // A key left out of the spec keeps the base's value. In the last row "along" is text, so 0.3
    // stays, and a size without a height leaves both sides at 10 x 4 instead of becoming 30 x 4;
    // the call still succeeds.
    const Row rows[] = {
        {"the jumper alias in lower case writes the round hop", false, R"({"style": "jumper"})", "Hop (Round)", 9, "Automatic", "Path Right", 0.5, 0,
         {8, 8}},
        {"a first crossover without a position goes automatic", false, R"j({"style": "Gap (Plain)", "along": 0.25})j", "Gap (Plain)", 0,
         "Automatic", "Path Right", 0.25, 0, {8, 8}},
        {"an active crossover keeps its position and the rest", true, R"({"style": "EYE"})", "Loop (Open)", 4, "Percent", "Path Left", 0.3, 0,
         {10, 4}},
        {"every value", true, R"j({"style": "Jog (S)", "position": "Across", "direction": "Alternate", "across": 42, "size": {"width": 6, "height": 9}})j",
         "Jog (S)", 12, "Across", "Alternate", 0.3, 42, {6, 9}},
        {"the fallback names pass in any case", true, R"({"style": "Header", "position": "AUTOMATIC", "direction": "path right"})", "Header", 8,
         "Automatic", "Path Right", 0.3, 0, {10, 4}},
        {"a size with one side and numbers of the wrong type change nothing", true,
         R"({"style": "Terminal", "along": "0.9", "size": {"width": 30}})", "Terminal", 5, "Percent", "Path Left", 0.3, 0, {10, 4}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Both start with values that a success must replace, so the checks for 0 and an empty
        // message show that the call writes them and does not merely leave them alone.
        int status = -1;
        QString message = QStringLiteral("stale");
        const std::shared_ptr<const CLVCrossOver> made =
            apiCrossOverFromSpec(test::apiSpecJson(row.spec), row.activeBase ? crossOverActiveBase() : nullptr, &status, &message);
        ASSERT_TRUE(made);
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(message.isEmpty());
        EXPECT_EQ(made->styleCrossOver(), row.code);
        // The reader takes a graphic, not a crossover, so the result is put on a fresh path for
        // each row and nothing carries over from the row before.
        auto path = std::make_shared<CLVBezier>();
        path->setCrossOver(made);
        const PlistDictionary spec = apiCrossOverSpecForGraphic(*path).toDictionary();
        EXPECT_EQ(spec.value(u"style").toString(), QLatin1String(row.style));
        EXPECT_EQ(spec.value(u"position").toString(), QLatin1String(row.position));
        EXPECT_EQ(spec.value(u"direction").toString(), QLatin1String(row.direction));
        EXPECT_DOUBLE_EQ(spec.value(u"along").toReal(), row.along);
        EXPECT_DOUBLE_EQ(spec.value(u"across").toReal(), row.across);
        const PlistDictionary size = spec.value(u"size").toDictionary();
        EXPECT_EQ((Size{size.value(u"width").toReal(), size.value(u"height").toReal()}), row.size);
    }

    // A path whose stored style is the plain jumper reads back as the round hop.
    auto stored = std::make_shared<CLVBezier>();
    // No style is set, so the style the object starts with is the one read back. The name given is
    // the same one that code 9 gives, so the name alone does not tell which code is stored.
    CLVMutableCrossOver jumper;
    jumper.setActiveCrossOver(true);
    stored->setCrossOver(jumper.crossOver());
    EXPECT_EQ(apiCrossOverSpecForGraphic(*stored).toDictionary().value(u"style").toString(), QStringLiteral("Hop (Round)"));

    // "none" keeps the base's settings, inactive, and reads "none".
    const std::shared_ptr<const CLVCrossOver> off = apiCrossOverFromSpec(test::apiSpecJson(R"("None")"), crossOverActiveBase(), nullptr, nullptr);
    // Turning crossovers off gives an object with its active flag cleared. Null is kept for
    // refusals, so callers can tell the two apart. The status and message pointers may be null, as
    // here.
    ASSERT_TRUE(off);
    EXPECT_FALSE(off->activeCrossOver());
    EXPECT_EQ(off->styleCrossOver(), 3u);
    EXPECT_DOUBLE_EQ(off->alongCrossOver(), 0.3);
    stored->setCrossOver(off);
    EXPECT_EQ(apiCrossOverSpecForGraphic(*stored).toString(), QStringLiteral("none"));
}

TEST(ApiCrossOverSpec, refusalsMakeNothingAndTheSwapUndoes)
{
    // The wrong kind of JSON value is a 400, and an object with bad contents is a 422. Rows with
    // two bad values fix the order: style, then position, then direction. "across" is refused here
    // although "AUTOMATIC" passes above, because the fallback names are the ones that ignore case.
    const test::ApiSpecRefusal rows[] = {
        {"a number", "3", 400, "crossover must be \"none\" or { style, position, direction, along, across, down, size }"},
        {"a style name alone", R"("Jumper")", 400, "crossover must be \"none\" or { style, position, direction, along, across, down, size }"},
        {"no style", R"({"position": "Down"})", 422, "crossover needs a \"style\"; GET /v1/crossover-styles for the names"},
        {"an unknown style before a bad position", R"({"style": "Wave", "position": "Sideways"})", 422,
         "crossover needs a \"style\"; GET /v1/crossover-styles for the names"},
        {"a style that is no text", R"({"style": 9})", 422, "crossover needs a \"style\"; GET /v1/crossover-styles for the names"},
        {"Across in lower case", R"({"style": "Hop", "position": "across"})", 422,
         "unknown \"position\" — use Percent, Across, Down, or Automatic"},
        {"a bad position before a bad direction", R"({"style": "Hop", "position": 1, "direction": "Up"})", 422,
         "unknown \"position\" — use Percent, Across, Down, or Automatic"},
        {"Path Left in lower case", R"({"style": "Hop", "direction": "path left"})", 422,
         "unknown \"direction\" — use Path Right, Path Left, or Path Alternate"},
        {"a direction that is no text", R"({"style": "Hop", "direction": null})", 422,
         "unknown \"direction\" — use Path Right, Path Left, or Path Alternate"},
    };
    // An active base is passed, so a refusal has to give null and not hand the base back
    // unchanged.
    test::expectApiSpecRefusals(rows, [&](const QJsonValue &spec, int *status, QString *message) {
        return apiCrossOverFromSpec(spec, crossOverActiveBase(), status, message) != nullptr;
    });

    test::ApiSpecDrawing drawing;
    // The rectangle gets a crossover before the swap, so undo has a real earlier value to bring
    // back and not just an absent one.
    drawing.rectangle->setCrossOver(crossOverActiveBase());
    ASSERT_TRUE(drawing.rectangle->acceptsCrossOver());
    drawing.expectSwapUndoes(
        [&] {
            const std::shared_ptr<const CLVCrossOver> made = apiCrossOverFromSpec(
                test::apiSpecJson(R"({"style": "Junction", "position": "Down", "down": 12})"), drawing.rectangle->crossOver(), nullptr, nullptr);
            // A gtest ASSERT returns without a value and does not compile in a lambda that returns
            // one, so this check has to be an EXPECT.
            EXPECT_TRUE(made);
            apiSetGraphicCrossOver(made, *drawing.rectangle, *drawing.document);
            return made;
        },
        [&] { return drawing.rectangle->crossOver(); });
}

} // namespace
} // namespace velloran
