// Brushes read from hand-written stored dictionaries and written back: the shared default, the
// readers' corrections and fallbacks, damaged values, the copies of both kinds, the tolerant
// equality and its bins.
#include "attributes/CLVBrush.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVMutableBrush.h"
#include "foundation/WordCodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velloran {
namespace {

// Wraps UTF-8 text as a stored string. Numbers also go through it in these tests, because the
// writer stores them as text: a scale of 1.002 is written as "1.002".
PlistValue text(const char *value)
{
    return PlistValue::string(QString::fromUtf8(value));
}

// One brush path from (x0, 0) to (x1, 0) and back 10 higher, closed, as a set of one.
CLVBrushPathsPtr boxSet(double x0, double x1, const char *name = "Box")
{
    // Only three points are set; closePath() draws the third side, so the shape is a triangle
    // whose bounds are 40 by 10 for boxSet(0, 40). Passing x0 greater than x1 draws the same shape
    // from right to left, which the Cycle direction test relies on.
    BezierPath path;
    path.moveTo({x0, 0});
    path.lineTo({x1, 0});
    path.lineTo({x1, 10});
    path.closePath();
    return std::make_shared<const CLVBrushPaths>(
        std::vector<CLVBrushPathPtr>{std::make_shared<const CLVBrushPath>(path, CLVGraphicStyle::sharedDefaultDefault())},
        QString::fromLatin1(name));
}

// Builds a stored dictionary straight from its keys, so a test can hold values that the brush
// setters would never produce, such as a wrong type or a damaged number.
PlistDictionary brushDictionary(std::initializer_list<std::pair<const char *, PlistValue>> entries)
{
    PlistDictionary dictionary;
    for (const auto &[key, value] : entries)
        dictionary.insert(QString::fromLatin1(key), value);
    return dictionary;
}

// The 40 by 10 box set in its stored form, as it stands under "BrushPaths".
PlistValue setDictionary()
{
    return PlistValue(boxSet(0, 40)->propertyListRepresentation());
}

TEST(Brush, theSharedDefaultIsANoneBrushFromItsOwnDictionary)
{
    const CLVBrush &shared = *CLVBrush::sharedDefaultDefault();
    EXPECT_EQ(shared.brushType(), BrushType::None);
    EXPECT_EQ(shared.brushStyle(), BrushStyle::FromBrush);
    EXPECT_EQ(shared.endCycleFraction(), 1);
    // A brush that was read without any correction holds on to the dictionary it came from. The
    // default has one too, so it was read from its two entries rather than set up field by field.
    ASSERT_TRUE(shared.hasImmutablePropertyList());
    EXPECT_EQ(shared.immutablePropertyList(),
              brushDictionary({{"BrushType", text("None")}, {"BrushStyle", text("From Brush")}}));
    // Writing the default and reading it back must give an equal brush, so the two names in its
    // dictionary are enough to describe it.
    const CLVBrush again(shared.propertyListRepresentation());
    EXPECT_TRUE(again.targetMatches(shared));
    EXPECT_FALSE(shared.brushIsOn());
}

TEST(Brush, namesAndStylesFallBackAsStored)
{
    EXPECT_EQ(brushTypeFromName(QStringLiteral("Reflect Sequence"), false), BrushType::ReflectSequence);
    // Names are matched with their case: "cycle" is not "Cycle" and falls back to None. In the
    // other direction, a number outside the known types gives a null name.
    EXPECT_EQ(brushTypeFromName(QStringLiteral("cycle"), false), BrushType::None);
    EXPECT_TRUE(brushTypeName(BrushType(10), false).isNull());
    EXPECT_EQ(brushStyleFromName(QStringLiteral("From Brush"), false), BrushStyle::FromBrush);
    EXPECT_EQ(brushStyleFromName(QStringLiteral("Brushed"), false), BrushStyle::FromPath);

    // A missing style and an unreadable one end differently. The first two rows store no
    // BrushStyle and read as FromBrush; the last two store one that is unknown or not a text, and
    // read as FromPath. A bad type reads as None in both of its forms.
    const struct {
        const char *name;
        PlistDictionary stored;
        BrushType type;
        BrushStyle style;
    } rows[] = {
        {"unknown type", brushDictionary({{"BrushType", text("Spray")}}), BrushType::None, BrushStyle::FromBrush},
        {"type not a text", brushDictionary({{"BrushType", PlistValue::integer(3)}}), BrushType::None, BrushStyle::FromBrush},
        {"unknown style", brushDictionary({{"BrushType", text("Stretch")}, {"BrushStyle", text("Mine")}}), BrushType::Stretch,
         BrushStyle::FromPath},
        {"style not a text", brushDictionary({{"BrushType", text("Cycle")}, {"BrushStyle", PlistValue::integer(1)}}),
         BrushType::Cycle, BrushStyle::FromPath},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const CLVBrush brush(row.stored);
        EXPECT_EQ(brush.brushType(), row.type);
        EXPECT_EQ(brush.brushStyle(), row.style);
    }
}

TEST(Brush, guidesAreClampedInOrderAndTheDictionaryIsThenRebuilt)
{
    // The start is held to at least 0.05 and the end to at most 0.95, so 0.01 reads as 0.05 and
    // 0.99 as 0.95. A start beyond its end drops to 0.05 and is not pulled to the end: 0.9 with
    // 0.5 reads as 0.05 and 0.5. Text that is no finite number, which includes 1e400 as it
    // overflows a double, gives the default start of 0.2.
    const struct {
        const char *start;
        const char *end;
        double startRead;
        double endRead;
        // True only where both guides were taken as stored. One corrected guide is enough for the
        // brush to let go of the dictionary it read.
        bool kept;
    } rows[] = {
        {"0.3", "0.7", 0.3, 0.7, true},
        {"0.01", "0.9", 0.05, 0.9, false},
        {"0.9", "0.5", 0.05, 0.5, false},
        {"0.2", "0.99", 0.2, 0.95, false},
        {"nan", "0.7", 0.2, 0.7, false},
        {"1e400", "0.7", 0.2, 0.7, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.start) + " " + row.end);
        // The type must be one that writes its guides, or the second read below would find none to
        // compare. A Cycle brush, for example, writes no StartGuide.
        const CLVBrush brush(brushDictionary({{"BrushType", text("Stretch Between")},
                                              {"BrushPaths", setDictionary()},
                                              {"StartGuide", text(row.start)},
                                              {"EndGuide", text(row.end)}}));
        EXPECT_DOUBLE_EQ(brush.startGuideFraction(), row.startRead);
        EXPECT_DOUBLE_EQ(brush.endGuideFraction(), row.endRead);
        // Asked before immutablePropertyList() is called, so the answer describes what reading
        // left behind and not a dictionary built on request.
        EXPECT_EQ(brush.hasImmutablePropertyList(), row.kept);
        // What is stored next is the corrected value.
        const CLVBrush again(brush.immutablePropertyList());
        EXPECT_DOUBLE_EQ(again.startGuideFraction(), row.startRead);
        EXPECT_DOUBLE_EQ(again.endGuideFraction(), row.endRead);
    }
}

TEST(Brush, cycleFractionsAreCorrectedAsEachReaderSays)
{
    // The two classes repair a reversed pair from opposite ends. For 0.7 and 0.4, CLVBrush keeps
    // the end and resets the start, giving 0 and 0.4, while CLVMutableBrush keeps the start and
    // resets the end, giving 0.7 and 1. For 0.2 and -0.5 the bad end also costs CLVBrush its
    // start, giving 0 and 1, while the mutable brush still has 0.2.
    const struct {
        const char *start;
        const char *end;
        double startRead;
        double endRead;
        double mutableStart;
        double mutableEnd;
    } rows[] = {
        {"0.7", "0.4", 0, 0.4, 0.7, 1},
        {"-1", "2", 0, 1, 0, 1},
        {"0.2", "-0.5", 0, 1, 0.2, 1},
        {"1.5", "1.5", 0, 1, 0, 1},
        {"0.25", "0.75", 0.25, 0.75, 0.25, 0.75},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.start) + " " + row.end);
        const PlistDictionary stored = brushDictionary({{"BrushType", text("Cycle")},
                                                        {"StartCycleFraction", text(row.start)},
                                                        {"EndCycleFraction", text(row.end)}});
        const CLVBrush brush(stored);
        EXPECT_DOUBLE_EQ(brush.startCycleFraction(), row.startRead);
        EXPECT_DOUBLE_EQ(brush.endCycleFraction(), row.endRead);
        // Both brushes are read from the same dictionary, so a difference between them comes from
        // their readers alone.
        const CLVMutableBrush edited(stored);
        EXPECT_DOUBLE_EQ(edited.startCycleFraction(), row.mutableStart);
        EXPECT_DOUBLE_EQ(edited.endCycleFraction(), row.mutableEnd);
        // Holds for the last row too, where nothing was corrected: a mutable brush does not keep
        // the dictionary it was read from, since its setters could make it out of date.
        EXPECT_FALSE(edited.hasImmutablePropertyList());
    }
}

TEST(Brush, damagedValuesReadAsTheirDefaults)
{
    // Each entry is damaged in its own way: text where a dictionary belongs, a negative count, an
    // infinite or NaN number, an array for a number, an unknown word and two broken transforms.
    // The type is good, so the checks show that one bad entry does not cost the brush the rest.
    const CLVBrush brush(brushDictionary({{"BrushType", text("Repeat Sequence")},
                                          {"BrushPaths", text("not a set")},
                                          {"Count", text("-4")},
                                          {"Interval", text("inf")},
                                          {"PhaseFraction", PlistValue(PlistArray())},
                                          {"XScaleCycle", PlistValue::real(std::numeric_limits<double>::quiet_NaN())},
                                          {"AlongRefMethod", text("Middle")},
                                          {"BrushTransform", text("matrix 1 0 0 nan 0 0")},
                                          {"SequenceTransform", PlistValue::integer(7)}}));
    EXPECT_EQ(brush.brushType(), BrushType::RepeatSequence);
    EXPECT_FALSE(brush.brushPaths());
    EXPECT_EQ(brush.countSequenceBrush(), 0u);
    EXPECT_EQ(brush.intervalSequenceBrush(), 0);
    EXPECT_EQ(brush.phaseFractionBrush(), 0);
    // The scale falls back to 1, which leaves sizes as they are; the count, interval and phase
    // above fall back to 0.
    EXPECT_EQ(brush.xScaleCycle(), 1);
    EXPECT_EQ(brush.alongReferenceMethod(), kWordStart);
    // A present transform key always gives a transform; damage makes it the identity.
    ASSERT_TRUE(brush.brushTransform());
    EXPECT_EQ(*brush.brushTransform(), AffineTransform::identity());
    ASSERT_TRUE(brush.sequenceBrushTransform());
    EXPECT_EQ(*brush.sequenceBrushTransform(), AffineTransform::identity());
    // The corrected values no longer agree with what was stored, so the damaged dictionary is not
    // kept for writing.
    EXPECT_FALSE(brush.hasImmutablePropertyList());
    // A huge count is damage too.
    const CLVBrush huge(brushDictionary({{"BrushType", text("Sequence")}, {"Count", text("1e15")}}));
    EXPECT_EQ(huge.countSequenceBrush(), 0u);
    // A fractional count is cut and not rounded: 12.7 gives 12, where rounding would give 13.
    const CLVBrush counted(brushDictionary({{"BrushType", text("Sequence")}, {"Count", text("12.7")}}));
    EXPECT_EQ(counted.countSequenceBrush(), 12u);
}

TEST(Brush, aNoneBrushReadKeepsItsSetButItsCopyDropsIt)
{
    // Reading and copying treat a None brush differently. The reader keeps the set, its name and
    // the guides that the dictionary holds; both copy constructors leave the set out.
    const CLVBrush read(brushDictionary({{"BrushType", text("None")},
                                         {"BrushPaths", setDictionary()},
                                         {"Interval", text("30")},
                                         {"StartGuide", text("0.3")},
                                         {"BrushTransform", text("matrix 2 0 0 2 0 0")}}));
    EXPECT_EQ(read.nBrushPaths(), 1);
    EXPECT_EQ(read.nameBrush(), QStringLiteral("Box"));
    EXPECT_DOUBLE_EQ(read.startGuideFraction(), 0.3);
    // The interval is read for the interval and sequence brushes only.
    EXPECT_EQ(read.intervalSequenceBrush(), 0);
    // The copy loses the set and the transform but keeps the guide at 0.3, so code that needs the
    // set of a None brush must take it from the brush that was read, before copying.
    const CLVBrush copy(read);
    EXPECT_EQ(copy.nBrushPaths(), 0);
    EXPECT_FALSE(copy.brushTransform());
    EXPECT_DOUBLE_EQ(copy.startGuideFraction(), 0.3);
    EXPECT_EQ(CLVMutableBrush(read).nBrushPaths(), 0);
}

TEST(Brush, theWriterPutsOnlyTheKeysOfItsType)
{
    CLVMutableBrush cycle;
    cycle.setBrushType(BrushType::Cycle);
    cycle.setPathBrushs(boxSet(0, 40));
    // A scale this close to 1 counts as 1 and gets no key, while the 1.002 set next is far enough
    // away to be written.
    cycle.setXScaleCycle(1.0005);
    cycle.setYScaleCycle(1.002);
    cycle.setSyncCycle(true);
    cycle.setEndCycleFraction(0.5);
    // An interval means nothing to a Cycle brush. It is set here only to show that the writer goes
    // by the type and not by which fields hold a value.
    cycle.setIntervalSequenceBrush(9);
    // An identity transform changes nothing, so it is left out of the dictionary just as if none
    // had been set.
    cycle.setBrushTransform(AffineTransform::identity());
    const PlistDictionary written = cycle.propertyListRepresentation();
    EXPECT_FALSE(written.contains(QStringLiteral("XScaleCycle")));
    EXPECT_EQ(written.value(QStringLiteral("YScaleCycle")), text("1.002"));
    EXPECT_EQ(written.value(QStringLiteral("SyncCycle")), text("YES"));
    EXPECT_EQ(written.value(QStringLiteral("EndCycleFraction")), text("0.5"));
    EXPECT_FALSE(written.contains(QStringLiteral("Interval")));
    EXPECT_FALSE(written.contains(QStringLiteral("BrushTransform")));
    EXPECT_FALSE(written.contains(QStringLiteral("StartGuide")));
    // The set is written in place, never as an index.
    ASSERT_TRUE(written.value(QStringLiteral("BrushPaths")).isDictionary());

    CLVMutableBrush interval(CLVBrush(), BrushType::Interval, boxSet(0, 40));
    interval.setIntervalSequenceBrush(25);
    // The count is held by the brush but must not reach the dictionary, because an Interval brush
    // writes its spacing and not a number of copies.
    interval.setCountSequenceBrush(4);
    interval.setAlongReferenceMethod(kWordEnd);
    interval.setPhaseFractionBrush(0.25);
    interval.setSequenceBrushTransform(AffineTransform{1, 0, 0, 1, 5, 0});
    const PlistDictionary spaced = interval.propertyListRepresentation();
    EXPECT_EQ(spaced.value(QStringLiteral("Interval")), text("25"));
    EXPECT_FALSE(spaced.contains(QStringLiteral("Count")));
    EXPECT_EQ(spaced.value(QStringLiteral("AlongRefMethod")), text("End"));
    EXPECT_EQ(spaced.value(QStringLiteral("SequenceTransform")), text("matrix 1 0 0 1 5 0"));
    EXPECT_EQ(spaced.value(QStringLiteral("PhaseFraction")), text("0.25"));
    // No style was set on this brush; the value comes from the default CLVBrush it was built on.
    EXPECT_EQ(spaced.value(QStringLiteral("BrushStyle")), text("From Brush"));

    // A dictionary with keys of another writer is read but not written back.
    PlistDictionary foreign = spaced;
    // A key this writer does not know makes the stored dictionary unfit to be kept. The brush
    // builds its own instead, which equals the one before the key was added, so SprayDensity is
    // lost on the next write.
    foreign.insert(QStringLiteral("SprayDensity"), text("3"));
    const CLVBrush fromForeign(foreign);
    EXPECT_FALSE(fromForeign.hasImmutablePropertyList());
    EXPECT_EQ(fromForeign.immutablePropertyList(), spaced);

    // Read back, each is the brush it was written from.
    EXPECT_TRUE(CLVBrush(written).targetMatches(*cycle.brush()));
    const CLVBrush spacedBack(spaced);
    // This match does not cover the phase, which is written but ignored by the comparison, as the
    // "phase never counts" row shows. A change to how the phase is read must be checked by its own
    // accessor.
    EXPECT_TRUE(spacedBack.targetMatches(*interval.brush()));
    EXPECT_EQ(spacedBack.alongReferenceMethod(), kWordEnd);
}

TEST(Brush, typeChangesGiveTheCopyFamiliesTheirDefaults)
{
    // The box set measures 40 by 10.
    CLVMutableBrush source(CLVBrush(), BrushType::Artistic, boxSet(0, 40));
    // The interval starts at zero, so the value found after the change of type can only come from
    // the defaults.
    source.setIntervalSequenceBrush(0);
    const CLVMutableBrush interval(source, BrushType::Interval);
    // The default interval is worked out from the set: 120 is three times the box's width of 40.
    // The count stays 0, as this type is spaced by distance.
    EXPECT_DOUBLE_EQ(interval.intervalSequenceBrush(), 120);
    EXPECT_EQ(interval.countSequenceBrush(), 0u);
    const CLVMutableBrush sequence(source, BrushType::Sequence);
    // A Sequence brush is the reverse case: it gets a count of 5 and leaves the interval at 0.
    EXPECT_EQ(sequence.countSequenceBrush(), 5u);
    EXPECT_EQ(sequence.intervalSequenceBrush(), 0);
    // Another set given with the type: no defaults.
    const CLVMutableBrush given(source, BrushType::RepeatSequence, boxSet(0, 80));
    // Giving a set along with the type turns the defaults off, so the caller has to set the
    // interval or count itself. The width of 80 below shows that the given set replaced the
    // source's.
    EXPECT_EQ(given.intervalSequenceBrush(), 0);
    EXPECT_EQ(given.countSequenceBrush(), 0u);
    EXPECT_EQ(given.brushPaths()->boundsBrushPaths().size.width, 80);
    // "None" takes nothing.
    EXPECT_FALSE(CLVMutableBrush(source, BrushType::None).brushPaths());
}

TEST(Brush, aCycleBrushRunsItsPathsLeftToRight)
{
    // Drawn from x 100 back to x 0: the copy turns it and builds a new dictionary.
    CLVMutableBrush edited;
    edited.setBrushType(BrushType::Cycle);
    edited.setPathBrushs(boxSet(100, 0));
    const auto brush = edited.brush();
    const BezierPath &path = *brush->brushPathWithIndex(0)->pathBrushPath();
    // The path has ends at x 100 and x 0, so comparing its first point with 50 tells which end it
    // starts from without depending on how the turned path is laid out.
    EXPECT_LT(path.elementPoints(0).front().x, 50);
    const CLVBrush read(brush->immutablePropertyList());
    // The dictionary was built from the turned path. Reading it needs no second turn and no
    // correction, so it is kept as it is.
    EXPECT_TRUE(read.hasImmutablePropertyList());
    EXPECT_TRUE(read.targetMatches(*brush));
    // Another type keeps the direction it was drawn in.
    edited.setBrushType(BrushType::Artistic);
    // Making the Cycle copy turned only the copy's path. The edited brush still holds the one
    // drawn from x 100, so a later change of type gets its direction back.
    EXPECT_GT(edited.brush()->brushPathWithIndex(0)->pathBrushPath()->elementPoints(0).front().x, 50);
}

TEST(Brush, equalityComparesWhatEachTypeUses)
{
    // The change runs after the constructor, so it has the last word over what the type and set
    // bring. Both sides of a row start from the same default brush and an equal box set, and
    // therefore differ only in what their change does.
    const auto make = [](BrushType type, auto &&change) {
        CLVMutableBrush brush(CLVBrush(), type, boxSet(0, 40));
        change(brush);
        return brush.brush();
    };
    const auto same = [](CLVMutableBrush &) {};
    // Differences count only where the type uses the field. Guides start at 0.2, so 0.204 is 0.004
    // away and within the 0.005 tolerance, while 0.21 is 0.01 away and differs; the same field on
    // a Stretch brush is not looked at, even at 0.4. Two None brushes are equal whatever sets they
    // were given.
    const struct {
        const char *name;
        std::shared_ptr<const CLVBrush> a;
        std::shared_ptr<const CLVBrush> b;
        bool equal;
    } rows[] = {
        {"synchronised cycles ignore the x scale",
         make(BrushType::Cycle, [](CLVMutableBrush &b) { b.setSyncCycle(true); b.setXScaleCycle(2); }),
         make(BrushType::Cycle, [](CLVMutableBrush &b) { b.setSyncCycle(true); }), true},
        {"free cycles compare it", make(BrushType::Cycle, [](CLVMutableBrush &b) { b.setXScaleCycle(2); }),
         make(BrushType::Cycle, same), false},
        {"one synchronised cycle", make(BrushType::Cycle, [](CLVMutableBrush &b) { b.setSyncCycle(true); }),
         make(BrushType::Cycle, same), false},
        {"phase never counts", make(BrushType::Interval, [](CLVMutableBrush &b) { b.setPhaseFractionBrush(0.5); }),
         make(BrushType::Interval, same), true},
        {"identity transform equals none",
         make(BrushType::Stretch, [](CLVMutableBrush &b) { b.setBrushTransform(AffineTransform::identity()); }),
         make(BrushType::Stretch, same), true},
        {"2e-4 off the identity does not",
         make(BrushType::Stretch, [](CLVMutableBrush &b) { b.setBrushTransform(AffineTransform{1, 0, 0, 1, 2e-4, 0}); }),
         make(BrushType::Stretch, same), false},
        {"guides within 0.005", make(BrushType::StretchBetween, [](CLVMutableBrush &b) { b.setStartGuideFraction(0.204); }),
         make(BrushType::StretchBetween, same), true},
        {"guides beyond", make(BrushType::StretchBetween, [](CLVMutableBrush &b) { b.setStartGuideFraction(0.21); }),
         make(BrushType::StretchBetween, same), false},
        {"guides of another type", make(BrushType::Stretch, [](CLVMutableBrush &b) { b.setStartGuideFraction(0.4); }),
         make(BrushType::Stretch, same), true},
        {"curve linear", make(BrushType::Artistic, [](CLVMutableBrush &b) { b.setCurveLinear(true); }),
         make(BrushType::Artistic, same), false},
        {"the interval's count is not compared", make(BrushType::Interval, [](CLVMutableBrush &b) { b.setCountSequenceBrush(3); }),
         make(BrushType::Interval, same), true},
        {"a sequence's count is", make(BrushType::Sequence, [](CLVMutableBrush &b) { b.setCountSequenceBrush(3); }),
         make(BrushType::Sequence, same), false},
        {"styles", make(BrushType::Artistic, [](CLVMutableBrush &b) { b.setBrushStyle(BrushStyle::FromPath); }),
         make(BrushType::Artistic, same), false},
        {"set names", make(BrushType::Artistic, [](CLVMutableBrush &b) { b.setNameBrush(QStringLiteral("Other")); }),
         make(BrushType::Artistic, same), false},
        {"types", make(BrushType::Artistic, same), make(BrushType::Stretch, same), false},
        {"two None brushes", make(BrushType::None, same),
         make(BrushType::None, [](CLVMutableBrush &b) { b.setPathBrushs(boxSet(0, 90)); }), true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Compared from both sides, because a comparison that asks only one brush for its settings
        // could give different answers. The row with one synchronised cycle is such a case.
        EXPECT_EQ(row.a->targetMatches(*row.b), row.equal);
        EXPECT_EQ(row.b->targetMatches(*row.a), row.equal);
    }
    // Names and styles may be left out of the comparison.
    const auto named = make(BrushType::Artistic, [](CLVMutableBrush &b) { b.setNameBrush(QStringLiteral("Other")); });
    // The second argument leaves out the set's name and the third the style. Each is tried with
    // the other still compared.
    EXPECT_TRUE(named->targetMatches(*make(BrushType::Artistic, same), true, false));
    const auto pathStyled = make(BrushType::Artistic, [](CLVMutableBrush &b) { b.setBrushStyle(BrushStyle::FromPath); });
    EXPECT_TRUE(pathStyled->targetMatches(*make(BrushType::Artistic, same), false, true));
}

TEST(Brush, binsFollowTheType)
{
    // Equal brushes must land in the same bin, but a shared bin does not make brushes equal:
    // Artistic and Stretch both give 1 and still differ. A number that is no known type, such as
    // 12, goes to bin 0 with None.
    const std::pair<BrushType, int> rows[] = {
        {BrushType::None, 0},           {BrushType::Artistic, 1}, {BrushType::Stretch, 1},
        {BrushType::StretchBetween, 2}, {BrushType::Proportional, 4}, {BrushType::Interval, 8},
        {BrushType::ReflectSequence, 8}, {BrushType::Cycle, 8},   {BrushType(12), 0},
    };
    for (const auto &[type, bin] : rows) {
        CLVMutableBrush brush;
        brush.setBrushType(type);
        EXPECT_EQ(brush.hashIndex(), bin) << int(type);
    }
}

TEST(Brush, onlyAColouredBrushAnswersItsPathsColours)
{
    // The line is switched off so that the CMYK fill is the only colour the path draws with; a
    // line in another space could change the answer.
    CLVMutableGraphicStyle cmyk(*CLVGraphicStyle::sharedDefaultDefault());
    cmyk.setDrawsFill(true);
    cmyk.setDrawsLine(false);
    cmyk.setFillColor(Color::cmyk(0, 1, 0, 0));
    auto path = std::make_shared<const CLVBrushPath>(BezierPath::withRect(Rect(0, 0, 100, 10)),
                                                     std::make_shared<const CLVGraphicStyle>(cmyk));
    CLVMutableBrush brush(CLVBrush(), BrushType::Stretch,
                          std::make_shared<const CLVBrushPaths>(std::vector<CLVBrushPathPtr>{path}, QStringLiteral("Ink")));
    EXPECT_EQ(brush.clvSupportedColorSpace(), CLVSupportedColorSpace::CMYK);
    const auto converted = brush.brushConvertedToSupportedColorSpace(CLVSupportedColorSpace::SRGB);
    ASSERT_TRUE(converted);
    // The conversion returns a new brush and keeps the set's name. The brush it was asked of stays
    // as it was.
    EXPECT_EQ(converted->clvSupportedColorSpace(), CLVSupportedColorSpace::SRGB);
    EXPECT_EQ(converted->nameBrush(), QStringLiteral("Ink"));
    brush.setBrushStyle(BrushStyle::FromPath);
    // The set still holds its CMYK fill, but a FromPath brush does not report it. The style alone
    // changes the answer from CMYK to None.
    EXPECT_EQ(brush.clvSupportedColorSpace(), CLVSupportedColorSpace::None);
}

} // namespace
} // namespace velloran
