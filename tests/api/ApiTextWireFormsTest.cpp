// Text on the wire without the server: attribute operations over small texts (matches that do
// not overlap, set before clear, alignment over whole paragraphs, kerns too small to keep), the
// checks of operations and written-back runs with their exact messages, run attributes as
// clients read them (background as "highlightColor", black for a pattern colour, the line style
// in the low bits), colour text, style overrides, and a body applied to the first of three
// linked areas.
#include "ApiSpecTestSupport.h"
#include "api/ApiColorText.h"
#include "api/ApiResponses.h"
#include "api/ApiTextForms.h"
#include "api/ApiTextRuns.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "support/TestFonts.h"
#include "text/TextLinkFixtures.h"

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Gives the tests one plain start: a single run over the whole string that sets a font and nothing
// else. Whatever else a test reads afterwards was put there by an operation or is a default of the
// reader, such as "#000000" for a text whose colour was never set.
AttributedText wireFormsText(const QString &plain)
{
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = test::dejaVuSans(12);
    return AttributedText{plain, {TextRun{0, plain.size(), attributes}}};
}

// The runs of the text as clients read them, each "location:length:key=value" for one key.
QStringList wireFormsRunsOf(const AttributedText &text, const QString &key)
{
    QStringList runs;
    // Held in a local on purpose. A temporary in the loop header would be destroyed before the
    // first pass, and a reference into it would dangle.
    const PlistDictionary read = apiRunsDictForText(text);
    for (const PlistValue &run : read.value(QStringLiteral("runs")).toArray()) {
        const PlistDictionary &entry = run.toDictionary();
        const PlistDictionary &range = entry.value(QStringLiteral("range")).toDictionary();
        const PlistValue &value = entry.value(QStringLiteral("attributes")).toDictionary().value(key);
        // A missing key gets its own mark "-", so that "not there" and zero stay apart. Values
        // that are not strings go through toReal(), which prints a kern of 1 as "1" and a stroke
        // width as "-3".
        const QString shown = value.isString() ? value.toString()
                              : value.isNone() ? QStringLiteral("-")
                                               : QString::number(value.toReal());
        // The value is filled in last: a percent sign in it can then not be taken for a place
        // marker by a later arg(). A double underline on the two characters from 3 gives
        // "3:2:double".
        runs << QStringLiteral("%1:%2:%3").arg(range.value(QStringLiteral("location")).toInteger()).arg(range.value(QStringLiteral("length")).toInteger()).arg(shown);
    }
    return runs;
}

// The value as a client receives it.
QJsonValue wireFormsJson(const PlistValue &value)
{
    // QJsonDocument takes only an object or an array at its top, so a bare string or number has to
    // travel inside an object. Going through the bytes of a response body also puts the value
    // through the real serialiser, not just a conversion in memory.
    PlistDictionary wrapped;
    wrapped.insert(QStringLiteral("value"), value);
    return QJsonDocument::fromJson(apiJsonResponse(PlistValue(std::move(wrapped)), nullptr).body).object().value(QStringLiteral("value"));
}

// Each row takes the path of a request: parse the JSON, check it, apply it to a new text, read the
// runs back. Applying comes after checking because the two find different errors; the check sees
// the operations alone, without the text.
TEST(ApiTextWireForms, operationsApplyAsTheirTableSays)
{
    struct Case {
        const char *name;
        const char *text;
        const char *operations;
        // The key to read back, which need not be the key that was set: "bodyStyle" is read as
        // "strokeWidth" and "backgroundColor" as "highlightColor".
        const char *key;
        // Runs in text order without gaps, so their lengths add up to the length of the text, as 3
        // + 2 + 1 = 6 for "banana".
        QStringList runs;
    };
    // "banana" has "an" at 1 and 3, so occurrence 2 covers 3 and 4 and cuts the text into three
    // runs. A length of 2.9 counts as 2, and the alpha digits of "ff000080" do not show in the
    // colour read back. "two" lies at 4 to 6, but its alignment covers 0 to 7, line feed included,
    // hence "0:8:center". With "\r\n" the first paragraph is 3 + 2 = 5 long. The sign of the
    // stroke width tells the bodies apart: 3 for an outline, -3 for a stroke, none for normal.
    const Case cases[] = {
        {"the second match does not overlap the first", "banana", R"([{"match": "an", "occurrence": 2, "set": {"underline": "double"}}])",
         "underline", {"0:3:-", "3:2:double", "5:1:-"}},
        {"without an occurrence the first match", "banana", R"([{"match": "an", "set": {"underline": true}}])", "underline",
         {"0:1:-", "1:2:single", "3:3:-"}},
        {"every match", "banana", R"([{"match": "a", "occurrence": "all", "set": {"strikethrough": 1}}])", "strikethrough",
         {"0:1:-", "1:1:single", "2:1:-", "3:1:single", "4:1:-", "5:1:single"}},
        {"set first, then clear", "banana", R"([{"all": 1, "set": {"underline": true}, "clear": ["underline"]}])", "underline", {"0:6:-"}},
        {"an empty range changes nothing", "banana", R"([{"range": {"location": 0, "length": 0}, "set": {"color": "#FF0000"}}])", "color",
         {"0:6:#000000"}},
        {"colour text without its #", "banana", R"([{"range": {"location": 1, "length": 2.9}, "set": {"color": " ff000080 "}}])", "color",
         {"0:1:#000000", "1:2:#FF0000", "3:3:#000000"}},
        {"alignment goes to the whole paragraph", "one two\nthree", R"([{"match": "two", "set": {"alignment": "center"}}])", "alignment",
         {"0:8:center", "8:5:-"}},
        {"a carriage return and line feed end one paragraph", "one\r\ntwo", R"([{"range": {"location": 1, "length": 1}, "set": {"alignment": "right"}}])",
         "alignment", {"0:5:right", "5:3:-"}},
        {"a kern this small is none", "banana", R"([{"all": true, "set": {"kerning": 0.004}}])", "kerning", {"0:6:-"}},
        {"a kern of 1", "banana", R"([{"all": true, "set": {"kerning": 1}}])", "kerning", {"0:6:1"}},
        {"an outline body", "banana", R"([{"match": "nan", "set": {"bodyStyle": "outline"}}])", "strokeWidth",
         {"0:2:-", "2:3:3", "5:1:-"}},
        {"a stroked body", "banana", R"([{"all": true, "set": {"bodyStyle": "Stroke"}}])", "strokeWidth", {"0:6:-3"}},
        {"a normal body after a stroke", "banana",
         R"([{"all": true, "set": {"bodyStyle": "stroke"}}, {"all": true, "set": {"bodyStyle": "normal"}}])", "strokeWidth",
         {"0:6:-"}},
        {"the background reads as the highlight", "banana", R"([{"match": "nan", "set": {"backgroundColor": "#00FF00"}}])", "highlightColor",
         {"0:2:-", "2:3:#00FF00", "5:1:-"}},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const QJsonValue operations = test::apiSpecJson(row.operations);
        // An empty string means accepted. ASSERT leaves the whole test, so a row refused here also
        // ends the rows after it, while a wrong list of runs lets them go on.
        ASSERT_EQ(apiValidateTextAttributeOps(operations), QString());
        // The operations change the text in place, so each row needs its own.
        AttributedText text = wireFormsText(QString::fromUtf8(row.text));
        int status = 0;
        QString message;
        ASSERT_TRUE(apiApplyTextAttributeOps(operations.toArray(), text, &status, &message)) << message.toStdString();
        EXPECT_EQ(wireFormsRunsOf(text, QString::fromLatin1(row.key)), row.runs);
    }

    // These two can fail only against a text: "an" occurs twice in "banana", so there is no third,
    // and 4 + 3 = 7 lies past its six characters.
    const struct {
        const char *operations;
        const char *message;
    } failures[] = {
        {R"([{"match": "an", "occurrence": 3, "set": {"bold": true}}])", "Match not found in the current text"},
        {R"([{"range": {"location": 4, "length": 3}, "set": {"bold": true}}])", "Range is out of bounds for the current text"},
    };
    for (const auto &row : failures) {
        AttributedText text = wireFormsText(QStringLiteral("banana"));
        // Starts at 0 so that the 422 below must have been written by the failing call.
        int status = 0;
        QString message;
        EXPECT_FALSE(apiApplyTextAttributeOps(test::apiSpecJson(row.operations).toArray(), text, &status, &message));
        EXPECT_EQ(status, 422);
        EXPECT_EQ(message, QLatin1String(row.message));
    }
}

// The validator answers with the message itself, and the whole string is compared, so rewording a
// message breaks its row. The rows go from the outer array to the target of an operation, then to
// "set" and "clear" and the values in them.
TEST(ApiTextWireForms, operationsAndRunsAreCheckedWithTheirOwnMessages)
{
    // Several rows sit on a limit. An occurrence of 0.5 is below the first, a font size of 0 is
    // just not above zero, and "#f00" has three digits where six or eight are asked for. "Center"
    // with a capital is refused, although the body style "Stroke" with a capital is accepted in
    // the test above. "fontSize" is refused in "clear" but known in "set", where it has a message
    // of its own.
    const struct {
        const char *operations;
        const char *message;
    } rows[] = {
        {R"({})", R"("operations" must be an array)"},
        {R"([])", R"("operations" must not be empty)"},
        {R"([5])", "Each operation must be a JSON object"},
        {R"([{"all": true, "match": "a", "set": {"bold": true}}])", R"(Each operation must have exactly one of "all", "range", or "match")"},
        {R"([{"all": false, "set": {"bold": true}}])", R"("all" must be true)"},
        {R"([{"range": {"location": -1, "length": 1}, "set": {"bold": true}}])", R"("range" must be { "location": n >= 0, "length": n >= 0 })"},
        {R"([{"match": "", "set": {"bold": true}}])", R"("match" must be a non-empty string)"},
        {R"([{"match": "a", "occurrence": 0.5, "set": {"bold": true}}])", R"("occurrence" must be a 1-based integer or "all")"},
        {R"([{"all": true, "occurrence": 1, "set": {"bold": true}}])", R"("occurrence" is only valid with "match")"},
        {R"([{"all": true}])", R"(Each operation must have "set" and/or "clear")"},
        {R"([{"all": true, "set": {}}])", R"("set" must be a non-empty JSON object)"},
        {R"([{"all": true, "clear": "color"}])", R"("clear" must be an array of attribute keys)"},
        {R"([{"all": true, "set": {"color": "#f00"}}])", R"(Color values must be "#RRGGBB" or "#RRGGBBAA" hex strings)"},
        {R"([{"all": true, "set": {"underline": "wavy"}}])", R"(Style values must be "none", "single", "double", "thick", or a boolean)"},
        {R"([{"all": true, "set": {"expansion": "1"}}])", "strokeWidth, kerning, baselineOffset, obliqueness, and expansion must be numbers"},
        {R"([{"all": true, "set": {"fontFamily": ""}}])", R"("fontFamily" must be a non-empty string)"},
        {R"([{"all": true, "set": {"fontSize": 0}}])", R"("fontSize" must be a number > 0)"},
        {R"([{"all": true, "set": {"bold": "yes"}}])", R"("bold" and "italic" must be booleans)"},
        {R"([{"all": true, "set": {"alignment": "Center"}}])", R"("alignment" must be left, center, right, justified, or natural)"},
        {R"([{"all": true, "set": {"bodyStyle": "bold"}}])", R"("bodyStyle" must be "normal", "outline", or "stroke")"},
        {R"([{"all": true, "set": {"sparkle": 1}}])", R"(Unknown attribute key in "set")"},
        {R"([{"all": true, "clear": ["fontSize"]}])", R"(Unknown attribute key in "clear")"},
    };
    // No trace is set in this loop, so the operations are printed to tell which row failed.
    for (const auto &row : rows)
        EXPECT_EQ(apiValidateTextAttributeOps(test::apiSpecJson(row.operations)), QString::fromUtf8(row.message)) << row.operations;
    // Numbers stand for booleans where a switch is asked for.
    EXPECT_EQ(apiValidateTextAttributeOps(test::apiSpecJson(R"([{"all": 1, "set": {"bold": 0, "underline": 2}}])")), QString());

    // The conversion checks only what it needs to build operations, here that each run has its
    // "attributes". The rest is left to the validator, so written-back runs have to pass through
    // both.
    QString message;
    EXPECT_FALSE(apiOperationsFromRuns(test::apiSpecJson(R"([{"range": {}}])"), &message));
    EXPECT_EQ(message, QStringLiteral("Each run must have an \"attributes\" object"));
    // A run with no attributes is an operation like any other, and is refused like one.
    const std::optional<QJsonArray> operations =
        apiOperationsFromRuns(test::apiSpecJson(R"([{"range": {"location": 0, "length": 1}, "attributes": {}}])"), &message);
    // Reading an empty optional or the first element of an empty list is undefined, so the test
    // stops here instead.
    ASSERT_TRUE(operations);
    ASSERT_EQ(operations->size(), 1);
    // The message speaks of "set", since the "attributes" of a run have become the "set" of its
    // operation.
    EXPECT_EQ(apiValidateTextAttributeOps(*operations), QStringLiteral("\"set\" must be a non-empty JSON object"));
}

// Builds the attributes by hand, because a pattern colour and raw line numbers have no form in the
// JSON operations. They are read once directly and once in a round trip through JSON into a second
// text.
TEST(ApiTextWireForms, runAttributesReadAsClientsWriteThem)
{
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = test::dejaVuSans(12);
    QImage tile(4, 4, QImage::Format_ARGB32);
    // A new QImage has undefined pixels until it is filled. Red is far from the expected black,
    // which shows that the colour on the wire is not taken from the tile.
    tile.fill(Qt::red);
    attributes->foreColor = Color::pattern(tile);
    attributes->backColor = apiColorFromHexString(QStringLiteral("#336699"));
    // 0x202 has a style in its low bits and reads as "thick". The 0x100 of the strike has none
    // there, so no strikethrough is reported although the number is not zero.
    attributes->underline = 0x202;
    attributes->strike = 0x100;
    // Too small to count: the offset is left out of the wire form, not sent as 0.0004.
    attributes->baseline = 0.0004;
    // The length is written by hand and must stay that of "pattern", seven characters.
    const AttributedText text{QStringLiteral("pattern"), {TextRun{0, 7, attributes}}};
    const PlistDictionary wire = apiWireTextAttributes(*attributes);
    EXPECT_EQ(wire.value(QStringLiteral("color")).toString(), QStringLiteral("#000000"));
    EXPECT_EQ(wire.value(QStringLiteral("highlightColor")).toString(), QStringLiteral("#336699"));
    // The background appears under one key only; a client looking for "backgroundColor" in a run
    // finds nothing.
    EXPECT_TRUE(wire.value(QStringLiteral("backgroundColor")).isNone());
    EXPECT_EQ(wire.value(QStringLiteral("underline")).toString(), QStringLiteral("thick"));
    EXPECT_TRUE(wire.value(QStringLiteral("strikethrough")).isNone());
    EXPECT_TRUE(wire.value(QStringLiteral("baselineOffset")).isNone());

    // Written back, the runs give the same background.
    QString message;
    // The runs are turned into JSON first, since the conversion takes what a client would send
    // back and not the dictionary of the server.
    const std::optional<QJsonArray> operations =
        apiOperationsFromRuns(wireFormsJson(apiRunsDictForText(text).value(QStringLiteral("runs"))), &message);
    ASSERT_TRUE(operations) << message.toStdString();
    ASSERT_EQ(apiValidateTextAttributeOps(*operations), QString());
    // This text starts without a background, so the one found at the end can come only from the
    // operations.
    AttributedText rewritten = wireFormsText(QStringLiteral("pattern"));
    int status = 0;
    ASSERT_TRUE(apiApplyTextAttributeOps(*operations, rewritten, &status, &message));
    EXPECT_EQ(wireFormsRunsOf(rewritten, QStringLiteral("highlightColor")), QStringList{QStringLiteral("0:7:#336699")});
}

TEST(ApiTextWireForms, colourTextAndStyleOverrides)
{
    // White space around the text is dropped, the line feed too. The last two digits are the
    // alpha: 0x80 is 128, so 128 / 255, about 0.502.
    const std::optional<Color> translucent = apiColorFromHexString(QStringLiteral(" #ff000080\n"));
    ASSERT_TRUE(translucent);
    EXPECT_DOUBLE_EQ(translucent->alpha, 128 / 255.0);
    EXPECT_TRUE(apiColorFromHexString(QStringLiteral("ff0000")));
    // White space is forgiven around the digits but not between them. A sign is no digit, and ten
    // digits are too many.
    for (const char *unreadable : {"#f00", "#ff 0ff00", "#+f0000", "#ff0000ff00", ""})
        EXPECT_FALSE(apiColorFromHexString(QString::fromLatin1(unreadable))) << unreadable;

    const AttributedText base = wireFormsText(QStringLiteral("Some text"));
    // Gives nothing only if the kern is zero and not marked as set. That keeps "off", a kern of 0
    // that was asked for, apart from a word that is not known, such as "medium", which leaves the
    // kern alone.
    const auto kernOf = [&base](const char *overrides) {
        const auto attributes = apiTextAttributesForBase(&base, nullptr, test::apiSpecJson(overrides).toObject());
        return attributes->hasKern || attributes->kern != 0 ? std::optional<double>(attributes->kern) : std::nullopt;
    };
    // Checked first because the next lines read through the optional.
    ASSERT_TRUE(kernOf(R"({"fontSize": 20, "kerning": "TIGHT"})"));
    // At size 20 the expected kerns are 20 × -0.02 = -0.4 and, for "loose", 20 × 0.08 = 1.6.
    // Capitals make no difference to the word. The small tolerance is for products that have no
    // exact binary form.
    EXPECT_NEAR(*kernOf(R"({"fontSize": 20, "kerning": "TIGHT"})"), -0.4, 1e-9);
    EXPECT_NEAR(*kernOf(R"({"fontSize": 20, "kerning": "loose"})"), 1.6, 1e-9);
    EXPECT_EQ(kernOf(R"({"kerning": "off"})"), std::optional<double>(0));
    EXPECT_FALSE(kernOf(R"({"kerning": "medium"})"));

    // A size alone restyles the whole text and keeps it.
    const AttributedText resized = apiAttributedTextForBase(&base, nullptr, std::nullopt, test::apiSpecJson(R"({"fontSize": 24})").toObject());
    EXPECT_EQ(resized.text, base.text);
    // front() on an empty list is undefined, so the count is asserted first.
    ASSERT_EQ(resized.runs.size(), 1u);
    EXPECT_EQ(resized.runs.front().attributes->font->pointSizeF(), 24);

    // The empty text measures as no line, with the height of one.
    const PlistDictionary measured = apiMeasureText(QString(), base.runs.front().attributes, 0, 0);
    EXPECT_EQ(measured.value(QStringLiteral("lineCount")).toInteger(), 0);
    EXPECT_GT(measured.value(QStringLiteral("lineHeight")).toReal(), 0);
}

// The first two areas are 16 high and take little text, while the third is 200 high and takes what
// is left. All start with text of their own, so leftovers of it would show.
TEST(ApiTextWireForms, aBodyOnTheFirstOfThreeLinkedAreasReflowsOverAll)
{
    test::LinkedTextDrawing drawing;
    const auto first = drawing.addArea(QStringLiteral("old first"), Rect{{0, 0}, {120, 16}});
    const auto second = drawing.addArea(QStringLiteral("old second"), Rect{{0, 100}, {120, 16}});
    const auto third = drawing.addArea(QStringLiteral("old third"), Rect{{0, 200}, {120, 200}});
    // The order of the links is the order of the flow: first, second, third.
    drawing.link(*first, *second);
    drawing.link(*second, *third);

    // Everything the call changes in the three areas becomes one undo step, which the two undo
    // calls at the end count on.
    drawing.asOneStep([&] { apiApplyTextBody(test::apiSpecJson(R"({"text": "alpha beta gamma delta epsilon zeta eta theta"})").toObject(), *first, drawing.document); });
    // Only the joined text is compared. Where the lines break depends on the font, but no
    // character may be lost or doubled at a border, spaces included.
    const QString flowed = first->clvContents() + second->clvContents() + third->clvContents();
    EXPECT_EQ(flowed, QStringLiteral("alpha beta gamma delta epsilon zeta eta theta"));
    EXPECT_FALSE(second->clvContents().contains(QStringLiteral("old")));
    EXPECT_FALSE(third->clvContents().contains(QStringLiteral("old")));
    // Asked of the middle area, the length is still 3: it counts the whole chain, not the areas
    // from here on.
    const PlistDictionary flow = apiTextDictForTextArea(*second).value(QStringLiteral("flow")).toDictionary();
    EXPECT_EQ(flow.value(QStringLiteral("chainLength")).toInteger(), 3);

    // The empty text keeps the requested style for text typed later; one undo puts all back.
    drawing.asOneStep([&] { apiApplyTextBody(test::apiSpecJson(R"({"text": "", "fontSize": 30})").toObject(), *third, drawing.document); });
    ASSERT_TRUE(third->emptyTextAttributes() && third->emptyTextAttributes()->font);
    EXPECT_EQ(third->emptyTextAttributes()->font->pointSizeF(), 30);
    // Two steps were made, so two undos are needed: the first takes back the empty text, the
    // second the new body.
    ASSERT_TRUE(drawing.document.undoManager().undo());
    ASSERT_TRUE(drawing.document.undoManager().undo());
    // The contents are joined without a separator, hence "firstold" and "secondold".
    EXPECT_EQ(first->clvContents() + second->clvContents() + third->clvContents(), QStringLiteral("old firstold secondold third"));
}

} // namespace
} // namespace velloran
