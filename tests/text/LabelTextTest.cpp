// Numbered labels: the control string's parts, the number text and its attribute runs, the
// layout along a line, the stored keys, and the label text's knobs, transforms and storing.
#include "support/FakeViewHost.h"

#include "ArchivedTextFixtures.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVPattern.h"
#include "model/document/CLVDocument.h"
#include "foundation/Angles.h"
#include "model/graphic/TapeFoundCodes.h"
#include "model/roles/TapeRole.h"
#include "text/labels/CLVLabelText.h"
#include "text/labels/LabelElementText.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>

namespace velloran::test {
namespace {

// One run with default attributes covers the whole string. An empty string gets no run at all, so
// there is never a run of length 0.
AttributedText plainText(const QString &text)
{
    AttributedText attributed;
    attributed.text = text;
    if (!text.isEmpty())
        attributed.runs.push_back({0, text.size(), std::make_shared<TextRunAttributes>()});
    return attributed;
}

// Ten points a character, so that widths are known exactly.
Size tenPerCharacter(const AttributedText &text) { return {10.0 * double(text.text.size()), 12}; }

QStringList labelTexts(const CLVLabelSequence &sequence)
{
    QStringList texts;
    for (const CLVLabelElement &label : sequence.labelElements())
        texts << label.stringLabelElement.text;
    return texts;
}

// Parses one control string per row and checks everything taken from it: the text before, in and
// after the number, the first value, the step, the decimals and the quoted format.
TEST(LabelSequence, theControlStringsParts)
{
    // The first three strings are the text parts as typed, while first, delta and precision are
    // the values read from them. An empty format means that the string named none.
    struct Row {
        const char *control;
        const char *prefix, *number, *suffix;
        double first, delta;
        std::int64_t precision;
        std::optional<QString> format;
    };
    // In "1.00:+1" the two decimals give precision 2 and the step is 1. Both ":" and ";" introduce
    // a step, and "A1", which has neither, gets step 0. "12,5" is kept whole as number text, yet
    // its value is 12 with no decimals. Without a number, as in ":5", the step is not taken
    // either: both values are 0 and the precision is 2. A quoted format may stand before the
    // number or after the step, and is left out of the prefix and suffix.
    const Row rows[] = {
        {"1.00:+1", "", "1.00", "", 1, 1, 2, std::nullopt},
        {"Room 12a; 2", "Room ", "12", "a", 12, 2, 0, std::nullopt},
        {"A1", "A", "1", "", 1, 0, 0, std::nullopt},
        // The point is a number character.
        {"No. 5", "No", ".", " 5", 0, 0, 0, std::nullopt},
        {"\"%03.0f\"5:5", "", "5", "", 5, 5, 0, QStringLiteral("%03.0f")},
        {"5:5\"%03.0f\"", "", "5", "", 5, 5, 0, QStringLiteral("%03.0f")},
        {"12,5:1", "", "12,5", "", 12, 1, 0, std::nullopt},
        {":5", "", "", "", 0, 0, 2, std::nullopt},
        {"Row", "Row", "", "", 0, 0, 2, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.control);
        CLVLabelSequence sequence;
        // Set beforehand so that the rows without a format show that parsing clears an earlier
        // one.
        sequence.setFormatStr(QStringLiteral("%g"));
        sequence.parseControlString(plainText(QString::fromUtf8(row.control)));
        EXPECT_EQ(sequence.prefixAttrStr().text, QString::fromUtf8(row.prefix));
        EXPECT_EQ(sequence.numberAttrStr().text, QString::fromUtf8(row.number));
        EXPECT_EQ(sequence.suffixAttrStr().text, QString::fromUtf8(row.suffix));
        EXPECT_DOUBLE_EQ(sequence.firstValueLabelSequence(), row.first);
        EXPECT_DOUBLE_EQ(sequence.deltaValueLabelSequence(), row.delta);
        EXPECT_EQ(sequence.precisionLabelSequence(), row.precision);
        EXPECT_EQ(sequence.formatStr(), row.format);
    }
}

TEST(LabelSequence, labelsAlongALineStopBeforeTheEnd)
{
    CLVLabelSequence sequence;
    sequence.parseControlString(plainText(QStringLiteral("1.00:+1")));
    // A line of 100 at an interval of 10 gives ten labels, at 0 to 90. The last reads 1 + 9 × 1 =
    // 10, written with the two decimals of "1.00".
    sequence.buildLabelSequence({0, 0}, {100, 0}, 10, 0, 0, tenPerCharacter);
    ASSERT_EQ(sequence.labelElements().size(), 10u);
    EXPECT_EQ(labelTexts(sequence).front(), "1.00");
    EXPECT_EQ(labelTexts(sequence).back(), "10.00");
    EXPECT_EQ(sequence.labelElements().back().pointLabelElement, (Point{90, 0}));

    // A too small interval keeps what was built; a count beyond 2000 gives five labels.
    sequence.buildLabelSequence({0, 0}, {100, 0}, 0.01f, 0, 0, tenPerCharacter);
    // 100 / 0.01 would be 10000 labels, well beyond 2000, yet the ten stay. The interval is
    // therefore refused before the limit on the count can reduce them to five.
    EXPECT_EQ(sequence.labelElements().size(), 10u);
    sequence.buildLabelSequence({0, 0}, {100000, 0}, 1, 0, 0, tenPerCharacter);
    EXPECT_EQ(sequence.labelElements().size(), 5u);
}

TEST(LabelSequence, numberForms)
{
    struct Row {
        const char *control;
        std::int32_t form;
        QStringList labels;
    };
    // The first three rows show the same kind of count in each form: "%03.0f" pads 5 to "005", and
    // scientific takes its one decimal from "1.0". Of the refused formats, "%f %f" wants two
    // values where a label has one, "%s" wants a pointer and "%n" a place to write to.
    const Row rows[] = {
        {"A1:1", kLabelFormFixed, {"A1", "A2", "A3"}},
        {"\"%03.0f\"5:5", kLabelFormPrintf, {"005", "010", "015"}},
        {"1.0:1", kLabelFormScientific, {"1.0e+00", "2.0e+00", "3.0e+00"}},
        // A format the check refuses writes the fixed form; nothing reaches the C formatter.
        {"\"%n\"1:1", kLabelFormPrintf, {"1", "2", "3"}},
        {"\"%999999999f\"1:1", kLabelFormPrintf, {"1", "2", "3"}},
        {"\"%s\"1:1", kLabelFormPrintf, {"1", "2", "3"}},
        {"\"%f %f\"1:1", kLabelFormPrintf, {"1", "2", "3"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.control);
        CLVLabelSequence sequence;
        sequence.parseControlString(plainText(QString::fromUtf8(row.control)));
        // The form is chosen apart from the control string: nothing in "1.0:1" asks for scientific
        // notation.
        sequence.setFormLabelText(row.form);
        // A line of 25 at an interval of 10 gives three labels, at 0, 10 and 20.
        sequence.buildLabelSequence({0, 0}, {25, 0}, 10, 0, 0, tenPerCharacter);
        EXPECT_EQ(labelTexts(sequence), row.labels);
    }
}

TEST(LabelSequence, theNumberKeepsTheAttributesOfTheTypedRuns)
{
    const auto bold = std::make_shared<TextRunAttributes>();
    bold->kern = 1;
    const auto plain = std::make_shared<TextRunAttributes>();
    AttributedText control;
    control.text = QStringLiteral("1.00:9");
    // The second run reaches past the number into ":9". Of "1.00" itself, the first run covers the
    // "1" and the second the ".00".
    control.runs = {{0, 1, bold}, {1, 5, plain}};
    CLVLabelSequence sequence;
    sequence.parseControlString(control);

    // As long: each run keeps its place.
    AttributedText same = sequence.buildAttributedLabelWithValue(2);
    ASSERT_EQ(same.runs.size(), 2u);
    // Compares pointers, so the label must carry the very attributes object that was typed, not an
    // equal one.
    EXPECT_EQ(same.runs[0].attributes, bold);
    EXPECT_EQ(same.runs[1].location, 1);
    // Longer, with a decimal point: the last run grows, the first keeps its place.
    AttributedText longer = sequence.buildAttributedLabelWithValue(10);
    EXPECT_EQ(longer.text, "10.00");
    ASSERT_EQ(longer.runs.size(), 2u);
    // "10.00" has one character more than "1.00": the first run still covers "1", and the second
    // grows from 3 to 4 to cover "0.00".
    EXPECT_EQ(longer.runs[0].length, 1);
    EXPECT_EQ(longer.runs[1].length, 4);
    // Longer by a typed number of one run: the new characters come first in its attributes.
    sequence.parseControlString(plainText(QStringLiteral("9:1")));
    AttributedText grown = sequence.buildAttributedLabelWithValue(10);
    ASSERT_FALSE(grown.runs.empty());
    // Only the start of the first run is checked; how many runs "10" is split into is left open.
    EXPECT_EQ(grown.runs.front().location, 0);
    EXPECT_EQ(grown.text, "10");
}

TEST(LabelSequence, rightAndCentreAlignmentJustifyToTheWidest)
{
    CLVLabelSequence sequence;
    sequence.parseControlString(plainText(QStringLiteral("9:1")));
    // The angle of a quarter turn sends the alignment shift along y, while the labels themselves
    // are still spaced along x.
    sequence.buildLabelSequence({0, 0}, {30, 0}, 20, kPi / 2, kTextAlignmentRight, tenPerCharacter);
    ASSERT_EQ(labelTexts(sequence), (QStringList{"9", "10"}));
    // "9" is 10 narrower than "10": moved 10 along its own angle (down the page).
    EXPECT_NEAR(sequence.labelElements()[0].pointLabelElement.y, 10, 1e-9);
    // The widest label sets the measure and is not moved.
    EXPECT_NEAR(sequence.labelElements()[1].pointLabelElement.y, 0, 1e-9);
    sequence.buildLabelSequence({0, 0}, {30, 0}, 20, 0, kTextAlignmentCenter, tenPerCharacter);
    // Centring moves by half the difference in width: "9" is 10 wide and "10" is 20, so (20 - 10)
    // / 2 = 5, along x because the angle is now 0.
    EXPECT_NEAR(sequence.labelElements()[0].pointLabelElement.x, 5, 1e-9);
    sequence.buildLabelSequence({0, 0}, {30, 0}, 20, 0, kTextAlignmentLeft, tenPerCharacter);
    EXPECT_NEAR(sequence.labelElements()[0].pointLabelElement.x, 0, 1e-9);
}

TEST(LabelSequence, storedWithoutAStoreKeepsNumbersFormAndFormatOnly)
{
    CLVLabelSequence written;
    written.parseControlString(plainText(QStringLiteral("No \"%05.1f\"3.5:0.5")));
    written.setFormLabelText(kLabelFormPrintf);
    // A default ArchiveWriting has no store for attributed text, so the text parts are left out
    // and only plain values are written.
    const PlistDictionary stored = written.propertyListRepresentation(ArchiveWriting{});
    EXPECT_FALSE(stored.contains(u"Prefix"));
    EXPECT_FALSE(stored.contains(u"Number"));
    // The stored key is spelled Precison. Writer and reader have to keep to that spelling, or the
    // precision of stored drawings is no longer found.
    EXPECT_TRUE(stored.contains(u"Precison"));
    EXPECT_FALSE(stored.contains(u"Precision"));
    EXPECT_EQ(stored.value(u"FormLabelText").toString(), "printf");

    CLVLabelSequence read;
    read.loadPropertyListRepresentation(stored);
    EXPECT_DOUBLE_EQ(read.firstValueLabelSequence(), 3.5);
    EXPECT_DOUBLE_EQ(read.deltaValueLabelSequence(), 0.5);
    EXPECT_EQ(read.precisionLabelSequence(), 1);
    EXPECT_EQ(read.formLabelText(), kLabelFormPrintf);
    EXPECT_EQ(read.formatStr(), QStringLiteral("%05.1f"));
    // The prefix "No " was not written, so a reader that starts out empty still has none.
    EXPECT_TRUE(read.prefixAttrStr().text.isEmpty());

    // Damaged entries keep what the sequence held; an unknown form reads as Fixed.
    PlistDictionary damaged;
    damaged.insert(QStringLiteral("FirstValue"), PlistValue::string(QStringLiteral("junk")));
    damaged.insert(QStringLiteral("FormLabelText"), PlistValue::string(QStringLiteral("Roman")));
    // Loaded into the sequence that already holds 3.5, which is what makes it visible that a bad
    // entry is passed over and not read as 0.
    read.loadPropertyListRepresentation(damaged);
    EXPECT_DOUBLE_EQ(read.firstValueLabelSequence(), 3.5);
    EXPECT_EQ(read.formLabelText(), kLabelFormFixed);
}

TEST(LabelSequence, olderDrawingsKeyedArchivePartsAreTakenOnlyWhenTheyDecodeWhole)
{
    CLVLabelSequence read;
    // Gives the sequence known parts to start from: prefix "A", number "1" and an empty suffix.
    // Each can then be seen to be replaced or kept.
    read.parseControlString(plainText(QStringLiteral("A1:1")));
    PlistDictionary stored;
    stored.insert(QStringLiteral("Prefix"), PlistValue::data(archivedTextFixture(QStringLiteral("keyed-text/two-runs.bplist"))));
    stored.insert(QStringLiteral("Number"),
                  PlistValue::data(archivedTextFixture(QStringLiteral("keyed-text/truncated-runs.bplist"))));
    stored.insert(QStringLiteral("Suffix"), PlistValue::data(archivedTextFixture(QStringLiteral("keyed-text/not-text.bplist"))));
    read.loadPropertyListRepresentation(stored);
    // The parts are decoded one by one: the good prefix replaces "A" although the number and
    // suffix stored beside it fail.
    EXPECT_EQ(read.prefixAttrStr().text, QStringLiteral("Hello world"));
    ASSERT_EQ(read.prefixAttrStr().runs.size(), 2u);
    ASSERT_TRUE(read.prefixAttrStr().runs[1].attributes && read.prefixAttrStr().runs[1].attributes->font);
    EXPECT_DOUBLE_EQ(read.prefixAttrStr().runs[1].attributes->font->pointSizeF(), 20);
    // The damaged archives leave the parts the sequence held.
    EXPECT_EQ(read.numberAttrStr().text, QStringLiteral("1"));
    EXPECT_TRUE(read.suffixAttrStr().text.isEmpty());
}

// Gives every test a label text on a level line from (0, 0) to (300, 0), attached to a fake
// controller. The view is declared before the controller because the controller takes its address
// and so must be destroyed first.
struct LabelTextFixture : ::testing::Test {
    FakeViewHost view;
    FakeDocumentController controller{nullptr, &view};
    std::shared_ptr<CLVLabelText> labels = std::make_shared<CLVLabelText>();

    LabelTextFixture()
    {
        // The interval knob test relies on this value: it is the smallest interval that a drag can
        // leave.
        controller.halfHandleWidth = 4;
        labels->copyControllerTriad(&controller, nullptr);
        labels->setStartLabelPoint({0, 0});
        labels->setEndLabelPoint({300, 0});
        // Comes after both ends are set, so that the labels the tests read are laid out for the
        // line of 300.
        labels->invalidateLabelSequence();
    }
};

TEST_F(LabelTextFixture, aNewLabelTextNumbersEveryInch)
{
    QStringList texts;
    for (const CLVLabelElement &label : labels->labelElements())
        texts << label.stringLabelElement.text;
    // At the default interval of 72 the labels stand at 0, 72, 144 and 216. A fifth at 288 would
    // still lie before the end at 300, but it is not made.
    EXPECT_EQ(texts, (QStringList{"1.00", "2.00", "3.00", "4.00"}));
    EXPECT_EQ(labels->labelElements().back().pointLabelElement, (Point{216, 0}));
    // The bounds hold the labels and both ends.
    const Rect bounds = labels->hiddenBounds();
    EXPECT_LE(bounds.minX(), 0);
    EXPECT_GE(bounds.maxX(), 300);
    EXPECT_GT(bounds.height(), 5);
}

TEST_F(LabelTextFixture, theAngleAndIntervalKnobs)
{
    // One interval of 72 stands for a full turn, so 18 is a quarter of it, or 90°. The knob starts
    // at 36, which means level.
    Point along{18, 0};
    // From level (the middle of the first interval) a quarter of the interval on: +90°.
    labels->resizeByMovingKnob(kLabelTextOrientKnob, along, 0);
    EXPECT_NEAR(signedDegreesFromRadians(normalizeAngle(labels->tickOrient())), 90, 1e-9);
    Point back{-1000, 0};
    labels->resizeByMovingKnob(kLabelTextOrientKnob, back, 0);
    EXPECT_NEAR(degreesFromRadians(labels->tickOrient()), -180, 1e-9);
    // The vector is passed by reference and comes back as the distance really moved. The knob
    // stood at 36 + 18 = 54, so only -54 of the -1000 was possible, and it stops at fraction 0,
    // which is -180°.
    EXPECT_NEAR(back.x, -54, 1e-9);
    EXPECT_DOUBLE_EQ(labels->orientFraction(), 0);
    Point someWay{40, 0};
    // With 0x20000 the angle goes to a multiple of 45°. The 40 moved would otherwise give 40 / 72
    // × 360 - 180 = 20°.
    labels->resizeByMovingKnob(kLabelTextOrientKnob, someWay, 0x20000);
    // 360 is added first because fmod keeps the sign of a negative angle.
    EXPECT_NEAR(std::fmod(degreesFromRadians(labels->tickOrient()) + 360, 45), 0, 1e-9);

    // Dragged back past the start, the interval stays at least the half handle width; the
    // vector says how far the flag went, and replaying it backwards (as undo does) restores it.
    Point past{-500, 0};
    labels->resizeByMovingKnob(kLabelTextIntervalKnob, past, 0);
    EXPECT_DOUBLE_EQ(labels->intervalTicker(), 4);
    // From 72 down to the minimum of 4 is -68, which is what comes back in place of -500.
    // Replaying +68 gives 72 again, whereas the requested 500 would overshoot.
    EXPECT_DOUBLE_EQ(past.x, -68);
    Point replay = Point{} - past;
    labels->resizeByMovingKnob(kLabelTextIntervalKnob, replay, 0);
    EXPECT_DOUBLE_EQ(labels->intervalTicker(), 72);
    labels->resizeByMovingKnob(kLabelTextIntervalKnob, past, 0);
    // A drag straight across the line has no part along it, so the interval must stay where it
    // was.
    Point up{0, 30};
    labels->resizeByMovingKnob(kLabelTextIntervalKnob, up, 0);
    EXPECT_DOUBLE_EQ(labels->intervalTicker(), 4);
}

TEST_F(LabelTextFixture, turningTurnsTheLabelsAndScalingStretchesTheInterval)
{
    CLVAffineTrans turn(AffineTransform::rotationRadians(kPi / 2));
    // A quarter turn takes the end from (300, 0) to (0, 300) and adds 90° to the labels' own
    // angle. Lengths do not change in a rotation, so the interval stays 72.
    labels->transformGraphic(turn);
    EXPECT_NEAR(degreesFromRadians(labels->tickOrient()), 90, 1e-9);
    EXPECT_DOUBLE_EQ(labels->intervalTicker(), 72);
    EXPECT_NEAR(labels->endLabelPoint().y, 300, 1e-9);

    CLVAffineTrans twice(AffineTransform::scaling(2, 2));
    // Applied to the line already turned, so the interval has to follow the scale along the line's
    // present direction: 72 × 2 = 144.
    labels->transformGraphic(twice);
    EXPECT_NEAR(labels->intervalTicker(), 144, 1e-9);
}

TEST_F(LabelTextFixture, theControlStringIsWrittenBackAndStoredValuesStay)
{
    labels->labelSequence().setFirstValueLabelSequence(5);
    labels->labelSequence().setDeltaValueLabelSequence(2.5);
    labels->labelSequence().setPrecisionLabelSequence(1);
    // Changing the sequence's values does not rewrite the typed text; this call does. With one
    // decimal, 5 and 2.5 become "5.0; 2.5".
    labels->buildControlString();
    EXPECT_EQ(labels->clvContents(), "5.0; 2.5");

    // A printf format the text cannot say survives storing and reading back.
    labels->labelSequence().setFormLabelText(kLabelFormPrintf);
    labels->labelSequence().setFormatStr(QStringLiteral("%04.1f"));
    labels->setIntervalTicker(50);
    labels->setTickOrient(0.5);
    const PlistDictionary stored = labels->propertyListWith(ArchiveWriting{});
    auto read = std::make_shared<CLVLabelText>();
    read->copyControllerTriad(&controller, nullptr);
    read->loadPropertyListRepresentation(stored);
    // The text shows neither form nor format, so these must come from the stored label sequence.
    // Parsing the text again on loading must not wipe them out, or the first label would read
    // "5.0" in place of "05.0".
    EXPECT_EQ(read->clvContents(), "5.0; 2.5");
    EXPECT_EQ(read->startLabelPoint(), (Point{0, 0}));
    EXPECT_EQ(read->endLabelPoint(), (Point{300, 0}));
    EXPECT_DOUBLE_EQ(read->intervalTicker(), 50);
    EXPECT_DOUBLE_EQ(read->tickOrient(), 0.5);
    ASSERT_FALSE(read->labelElements().empty());
    EXPECT_EQ(read->labelElements()[0].stringLabelElement.text, "05.0");
    // A copy numbers as the original does.
    const auto copy = std::dynamic_pointer_cast<CLVLabelText>(read->copyWithZone());
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->labelElements().size(), read->labelElements().size());
    // The second label is 5 + 2.5 = 7.5, padded to four characters by "%04.1f", and it stands one
    // interval of 50 along the line.
    EXPECT_EQ(copy->labelElements()[1].stringLabelElement.text, "07.5");
    EXPECT_EQ(copy->labelElements()[1].pointLabelElement, (Point{50, 0}));

    // A damaged dictionary opens with the defaults of a new label text.
    PlistDictionary damaged;
    // Each entry has the wrong type: a word for the interval, a string for the sequence's
    // dictionary and a number for the point. Each is ignored on its own, without failing the load.
    damaged.insert(QStringLiteral("IntervalLabel"), PlistValue::string(QStringLiteral("wide")));
    damaged.insert(QStringLiteral("LabelSequence"), PlistValue::string(QStringLiteral("broken")));
    damaged.insert(QStringLiteral("StartPoint"), PlistValue::integer(3));
    auto fresh = std::make_shared<CLVLabelText>();
    fresh->loadPropertyListRepresentation(damaged);
    EXPECT_DOUBLE_EQ(fresh->intervalTicker(), 72);
    EXPECT_EQ(fresh->startLabelPoint(), (Point{0, 0}));
}

TEST_F(LabelTextFixture, theBoxColourContrastsWithTheText)
{
    // The run's length of 3 matches "1:1", so the colour applies to the whole control string.
    const auto coloured = [](const Color &color) {
        AttributedText text;
        text.text = QStringLiteral("1:1");
        auto attributes = std::make_shared<TextRunAttributes>();
        attributes->foreColor = color;
        text.runs.push_back({0, 3, attributes});
        return text;
    };
    labels->setCLVContents(coloured(Color::srgb(0, 0, 0)));
    const GraphicsColor forDark = labels->controlStringBoxColor();
    labels->setCLVContents(coloured(Color::srgb(1, 1, 1)));
    const GraphicsColor forWhite = labels->controlStringBoxColor();
    // The three components add up to between 0 and 3: above 2 is a bright box behind black text,
    // below 1 a dark one behind white. Both colours serve as references for the rest of the test.
    EXPECT_GT(forDark.red + forDark.green + forDark.blue, 2);
    EXPECT_LT(forWhite.red + forWhite.green + forWhite.blue, 1);

    // A drawn fill gives the box its colour, unless a pattern covers it; one laid over it does not.
    auto style = std::make_shared<CLVMutableGraphicStyle>();
    style->setDrawsFill(true);
    style->setFillColor(Color::srgb(0, 0.5, 0));
    labels->setGraphicStyle(style);
    const auto sameColor = [](const GraphicsColor &a, const GraphicsColor &b) {
        return std::abs(a.red - b.red) < 1e-6 && std::abs(a.green - b.green) < 1e-6 && std::abs(a.blue - b.blue) < 1e-6;
    };
    const GraphicsColor green = graphicsColorFromColor(Color::srgb(0, 0.5, 0));
    EXPECT_TRUE(sameColor(labels->controlStringBoxColor(), green));
    // A pattern used as the fill hides the green, so the box falls back to the contrast with the
    // white text. A pattern laid over the fill leaves the green in use.
    for (const bool overlay : {false, true}) {
        auto pattern = std::make_shared<CLVMutablePattern>();
        pattern->setPatternFill(!overlay);
        pattern->setPatternOverlay(overlay);
        labels->setGraphicPattern(pattern);
        // Without this, a pattern that was never switched on would let the overlay case pass for
        // the wrong reason.
        ASSERT_TRUE(labels->patternIsOn());
        EXPECT_EQ(sameColor(labels->controlStringBoxColor(), green), overlay) << "overlay " << overlay;
        if (!overlay)
            EXPECT_TRUE(sameColor(labels->controlStringBoxColor(), forWhite));
    }
    // Pattern and fill are taken away again, so that only the text and the page can decide the
    // colour from here on.
    labels->setGraphicPattern(nullptr);
    labels->setGraphicStyle(std::make_shared<CLVGraphicStyle>());

    // Colours with no place in the wide gamut, in the text or on the page, give the bright box
    // even behind white text.
    QImage tile(2, 2, QImage::Format_ARGB32);
    // A new QImage has undefined pixels until it is filled.
    tile.fill(Qt::red);
    CLVDocument document;
    labels->setGraphicDocument(&document);
    // An ordinary document makes no difference: white text still gets the dark box. This is the
    // baseline for the page colour set next.
    EXPECT_TRUE(sameColor(labels->controlStringBoxColor(), forWhite));
    CLVPagesSpec pages = document.pagesSpec();
    pages.setBackgroundColor(Color::pattern(tile));
    // The spec was changed as a local value, so it reaches the document only when it is set back.
    document.setPagesSpec(pages);
    EXPECT_TRUE(sameColor(labels->controlStringBoxColor(), forDark));
    // The document is a local variable, so the label text lets go of it here. It also leaves the
    // text's own pattern colour as the only cause of the bright box below.
    labels->setGraphicDocument(nullptr);
    labels->setCLVContents(coloured(Color::pattern(tile)));
    EXPECT_TRUE(sameColor(labels->controlStringBoxColor(), forDark));
}

TEST_F(LabelTextFixture, theTapeFindsTheEndsAndSnappingTakesTheLine)
{
    TapeMarkInfo mark;
    std::int64_t found = kTapeFoundNothing;
    // The point is 3 along and 2 across from the end, about 3.6 away and so within the reach of 4.
    // The mark takes the end itself, not the point asked about.
    labels->tapePoint({297, 2}, &mark, 4, &found, 0);
    EXPECT_EQ(found, kTapeFoundPoint);
    EXPECT_EQ((Point{mark.xPoint, mark.yPoint}), (Point{300, 0}));
    // The call reports through this variable, so it is reset; otherwise the end found before could
    // be taken for a new find.
    found = kTapeFoundNothing;
    // Only 2 from the line but 150 from either end: nearness to the line alone must not count.
    labels->tapePoint({150, 2}, &mark, 4, &found, 0);
    EXPECT_EQ(found, kTapeFoundNothing) << "the middle of the line is no tape point";

    Point a, b;
    ASSERT_EQ(labels->nSnappingLines(), 1);
    labels->snappingLineAtIndex(0, &a, &b);
    EXPECT_EQ(a, (Point{0, 0}));
    EXPECT_EQ(b, (Point{300, 0}));
    // The guideline points are the two ends, with index 1 being the end of the line.
    EXPECT_EQ(guidelinePointCount(*labels), 2);
    EXPECT_EQ(guidelinePointOf(*labels, 1, nullptr), (Point{300, 0}));
    EXPECT_EQ(guidelineSnapKindOf(*labels, 1), 8);
    EXPECT_EQ(prepareEditingCursorTapePointOf(*labels, {}, &mark), kTapeFoundStraightSegment);
    // Preparing the tape reports the whole line as a straight segment, and the mark's width
    // receives its length of 300.
    EXPECT_DOUBLE_EQ(mark.width, 300);
}

} // namespace
} // namespace velloran::test
