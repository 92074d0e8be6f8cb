// Dashes on the wire, as a table of (spec, expected status and message, expected read-back) on a
// hand-made named list: names old and new, the phase kept as a fraction and read as a length,
// refusals making nothing, and the setter as one swap that undo and redo exchange.
#include "ApiSpecTestSupport.h"
#include "api/ApiDashSpec.h"
#include "api/ApiRequestFrame.h"
#include "attributes/CLVDashPattern.h"
#include "model/shapes/CLVRectangle.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <limits>

namespace velloran {
namespace {

// Builds a dash through the mutable class and then makes the immutable one from its property list.
// The phase is a fraction of the pattern's total length, not a length.
std::shared_ptr<const CLVDashPattern> dashNamedEntry(const QString &name, std::vector<double> lengths, double phase = 0)
{
    CLVMutableDashPattern dash;
    dash.setDash(true);
    // The count is taken before the next line moves the lengths away; after the move their size
    // could no longer be relied on.
    dash.setCountDash(static_cast<Index>(lengths.size()));
    dash.setPatternDash(std::move(lengths));
    dash.setPhaseDash(phase);
    dash.setNameDash(name);
    return std::make_shared<const CLVDashPattern>(dash.propertyListRepresentation());
}

// A list as the palettes keep it: named entries (one with a phase) and an unnamed one between,
// handed to the handlers' context.
class ApiDashSpecTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Dotted has a phase of 0.25 on a total of 4 + 4 = 8, which is a length of 2 on the wire.
        // The unnamed entry must be skipped by name matching and by the catalogue.
        list_ = {dashNamedEntry(QStringLiteral("Long Dash"), {16, 16}), dashNamedEntry(QString(), {1, 2}),
                 dashNamedEntry(QStringLiteral("Dotted"), {4, 4}, 0.25), dashNamedEntry(QStringLiteral("Dash Dot"), {16, 4, 4, 16})};
        // The return type is written out because a lambda without it would return a copy of the
        // list. It captures the fixture and reads list_ at the time of the call.
        context_.namedDashes = [this]() -> const std::vector<std::shared_ptr<const CLVDashPattern>> & { return list_; };
    }

    // The reader takes a graphic, so the dash is put on a new rectangle first. The context is
    // needed too, as the name is found by comparing the pattern with the named list.
    PlistValue dashReadBack(const std::shared_ptr<const CLVDashPattern> &dash) const
    {
        auto rectangle = std::make_shared<CLVRectangle>();
        rectangle->setDashPattern(dash);
        return apiDashSpecForGraphic(*rectangle, context_);
    }

    std::vector<std::shared_ptr<const CLVDashPattern>> list_;
    ApiContext context_;
};

TEST_F(ApiDashSpecTest, specsRoundTripThroughTheNamedList)
{
    // The phase is the length expected on the wire, and a null readName means that no name should
    // be read back.
    struct Row {
        const char *name;
        const char *spec;
        std::vector<double> pattern;
        double phase;
        const char *readName;
    };
    // Worked phases: 12.5 on a total of 5 leaves 2.5, and -4 on a total of 4 comes to 0. In the
    // last row the lengths are off by 0.005 and 0.004, close enough for the name, yet they are
    // read back as sent and not rounded to 16.
    const Row rows[] = {
        {"a legacy name in any case", R"("lONG")", {16, 16}, 0, "Long Dash"},
        {"a current name", R"({"name": "dotted"})", {4, 4}, 2, "Dotted"},
        {"lengths of a named entry, phase a length", R"({"pattern": [16, 4, 4, 16], "phase": 10})", {16, 4, 4, 16}, 10, "Dash Dot"},
        {"the phase past the total wraps", R"({"pattern": [5, 0], "phase": 12.5})", {5, 0}, 2.5, nullptr},
        {"a pattern wins over its name", R"({"pattern": [3, 1], "name": "Dotted", "phase": -4})", {3, 1}, 0, nullptr},
        {"the unnamed entry gives no name", R"({"pattern": [1, 2]})", {1, 2}, 0, nullptr},
        {"lengths within 0.01 match a name", R"({"pattern": [16.005, 15.996]})", {16.005, 15.996}, 0, "Long Dash"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        int status = -1;
        QString message = QStringLiteral("stale");
        const std::shared_ptr<const CLVDashPattern> dash = apiDashPatternFromSpec(test::apiSpecJson(row.spec), context_, &status, &message);
        ASSERT_TRUE(dash);
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(message.isEmpty());
        const PlistDictionary spec = dashReadBack(dash).toDictionary();
        const PlistArray pattern = spec.value(u"pattern").toArray();
        // The counts must agree before the loop below indexes the array that was read back.
        ASSERT_EQ(pattern.count(), static_cast<Index>(row.pattern.size()));
        for (std::size_t i = 0; i < row.pattern.size(); ++i)
            EXPECT_DOUBLE_EQ(pattern.at(static_cast<Index>(i)).toReal(), row.pattern[i]);
        // The phase is turned into a fraction and back into a length, so it is compared with a
        // small tolerance, while the lengths must come back exact.
        EXPECT_NEAR(spec.value(u"phase").toReal(), row.phase, 1e-9);
        EXPECT_EQ(spec.value(u"name").toString(), row.readName ? QString::fromLatin1(row.readName) : QString());
    }
    // The model keeps the phase as a fraction of the total.
    const std::shared_ptr<const CLVDashPattern> wrapped = apiDashPatternFromSpec(test::apiSpecJson(R"({"pattern": [5, 0], "phase": 12.5})"), context_, nullptr, nullptr);
    ASSERT_TRUE(wrapped);
    // The length 12.5 wraps to 2.5, and 2.5 / 5 = 0.5 is what the model stores.
    EXPECT_DOUBLE_EQ(wrapped->phaseDash(), 0.5);

    const std::shared_ptr<const CLVDashPattern> off = apiDashPatternFromSpec(test::apiSpecJson(R"("None")"), context_, nullptr, nullptr);
    ASSERT_TRUE(off);
    EXPECT_FALSE(off->dash());
    EXPECT_EQ(dashReadBack(off).toString(), QStringLiteral("none"));
    // Old names are matched whatever their case, and a name that is not an old one comes back
    // unchanged, so current names and unknown ones can both be passed through.
    EXPECT_EQ(apiCurrentDashNameForLegacyName(QStringLiteral("space SPACE")), QStringLiteral("Dot Dash"));
    EXPECT_EQ(apiCurrentDashNameForLegacyName(QStringLiteral("Mine")), QStringLiteral("Mine"));
}

TEST_F(ApiDashSpecTest, theCatalogueListsNamedEntriesInOrder)
{
    const PlistArray catalog = apiBuiltinDashCatalog(context_);
    // The list has four entries; the unnamed one is left out, which gives three.
    ASSERT_EQ(catalog.count(), 3);
    const char *names[] = {"Long Dash", "Dotted", "Dash Dot"};
    for (Index i = 0; i < 3; ++i)
        EXPECT_EQ(catalog.at(i).toDictionary().value(u"name").toString(), QLatin1String(names[i]));
    EXPECT_EQ(catalog.at(2).toDictionary().value(u"pattern").toArray().count(), 4);
    const ApiContext withoutList;
    EXPECT_EQ(apiBuiltinDashCatalog(withoutList).count(), 0) << "without a list there is nothing to offer";
    int status = 0;
    // With no list the name cannot be found, so the answer is the ordinary 422 refusal. Status and
    // message are independent: either pointer may be null by itself.
    EXPECT_FALSE(apiDashPatternFromSpec(test::apiSpecJson(R"("Long Dash")"), withoutList, &status, nullptr));
    EXPECT_EQ(status, 422);
}

TEST_F(ApiDashSpecTest, refusalsMakeNothingAndTheSwapUndoes)
{
    const char *const shape = "dash must be \"none\", a builtin name, or { \"pattern\": [...], \"phase\": n }";
    const char *const lengths = "dash pattern must be an array of at least 2 non-negative numbers, with at least one positive";
    // The form decides between 400 and 422. A pattern that is an array is judged by itself, and
    // its name is not tried even when the name would do. A pattern that is not an array, such as
    // "4 4", is passed over and the name is looked up instead.
    const test::ApiSpecRefusal rows[] = {
        {"a number", "5", 400, shape},
        {"null", "null", 400, shape},
        {"an array", "[4, 4]", 400, shape},
        {"an object without pattern or name", R"({"phase": 2, "name": 7})", 400, "dash requires \"none\", a builtin name, or a \"pattern\" array"},
        {"one length", R"({"pattern": [4]})", 422, lengths},
        {"a negative length", R"({"pattern": [4, -1]})", 422, lengths},
        {"a text length, the name not tried", R"({"pattern": [4, "4"], "name": "Dotted"})", 422, lengths},
        {"only zeros", R"({"pattern": [0, 0, 0]})", 422, lengths},
        {"an unknown name", R"("Wavy")", 422, "unknown dash name; GET /v1/dash-patterns for the builtin names"},
        {"an unknown name in an object", R"({"name": "", "pattern": "4 4"})", 422, "unknown dash name; GET /v1/dash-patterns for the builtin names"},
    };
    test::expectApiSpecRefusals(rows, [&](const QJsonValue &spec, int *status, QString *message) {
        return apiDashPatternFromSpec(spec, context_, status, message) != nullptr;
    });

    // JSON text cannot carry an infinity, but a value handed over in code can.
    const double infinity = std::numeric_limits<double>::infinity();
    int status = -1;
    QString message;
    // The object is built directly, without parsing text, which is how the infinity gets in. It
    // meets the same refusal as a negative length.
    EXPECT_FALSE(apiDashPatternFromSpec(QJsonObject{{"pattern", QJsonArray{4, infinity}}}, context_, &status, &message));
    EXPECT_EQ(message, QLatin1String(lengths));
    // The pattern is valid here so that the check reaches the phase, which has its own message.
    EXPECT_FALSE(apiDashPatternFromSpec(QJsonObject{{"pattern", QJsonArray{4, 4}}, {"phase", -infinity}}, context_, &status, &message));
    EXPECT_EQ(status, 422);
    EXPECT_EQ(message, QStringLiteral("dash phase must be a finite number"));

    test::ApiSpecDrawing drawing;
    drawing.rectangle->setDashPattern(list_[0]);
    drawing.expectSwapUndoes(
        [&] {
            // "Short" is an old name that leads to the Dotted entry, as the read-back at the end
            // shows.
            const std::shared_ptr<const CLVDashPattern> dotted = apiDashPatternFromSpec(test::apiSpecJson(R"("Short")"), context_, nullptr, nullptr);
            apiSetDashPattern(dotted, *drawing.rectangle, *drawing.document);
            return dotted;
        },
        [&] { return drawing.rectangle->dashPattern(); });
    // The rectangle started with Long Dash, so reading Dotted here shows that the swap ends with
    // the change in force.
    EXPECT_EQ(apiDashSpecForGraphic(*drawing.rectangle, context_).toDictionary().value(u"name").toString(), QStringLiteral("Dotted"));
}

} // namespace
} // namespace velloran
