// Automatic numbering: the settings record, the numbered texts, the order of the graphics and
// the numbering of a drawing with its undo.
#include "model/properties/CLVNumerate.h"
#include "support/NumberingTestKinds.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::NumberedCenterText;
using test::NumberedShape;
using test::NumberedText;
using test::NumberingDocument;
using test::plainNumberedText;

// Round trip first, then the fallback for names that cannot be decoded. The changed fields differ
// from the factory values, so a field lost on the way would break the equality.
TEST(Numerate, PropertyListAndNames)
{
    CLVNumerate numerate;
    numerate.setTargetNumerate(kNumerateTargetAddCenteredText);
    numerate.setSuffixTextNumerate(QStringLiteral(")"));
    numerate.setFirstNumberNumerate(-5);
    numerate.setNumerateUsedOnce(true);
    // Codes are written as their display names and the number as text, so -5 becomes "-5". The
    // sequence was never set here: its name shows that the record also writes values still at
    // their default.
    const PlistDictionary written = numerate.propertyListRepresentation();
    EXPECT_EQ(written.value(u"TargetNumerate").toString(), QStringLiteral("Add Centered Text"));
    EXPECT_EQ(written.value(u"FirstNumberNumerate").toString(), QStringLiteral("-5"));
    EXPECT_EQ(written.value(u"SequenceNumerate").toString(), QStringLiteral("Across Then Down"));
    CLVNumerate read;
    read.loadPropertyListRepresentation(written);
    EXPECT_EQ(read, numerate);

    // Only the keys present are read; unknown names give the fixed defaults.
    PlistDictionary odd;
    for (const char *key : {"TargetNumerate", "ChoiceNumerate", "SequenceNumerate", "ReferenceNumerate"})
        odd.insert(QString::fromLatin1(key), PlistValue::string(QStringLiteral("?")));
    CLVNumerate decoded;
    // The prefix is set beforehand and its key is absent from the odd record, so it has to survive
    // the load, while the four codes that are present with the name "?" are overwritten.
    decoded.setPrefixTextNumerate(QStringLiteral("kept"));
    decoded.loadPropertyListRepresentation(odd);
    EXPECT_EQ(decoded.targetNumerate(), 445);
    EXPECT_EQ(decoded.choiceNumerate(), 555);
    EXPECT_EQ(decoded.sequenceNumerate(), 668);
    EXPECT_EQ(decoded.referenceNumerate(), 778);
    EXPECT_EQ(decoded.prefixTextNumerate(), QStringLiteral("kept"));

    EXPECT_EQ(CLVNumerate::sequenceNumerateNameStrings().first(), QStringLiteral("Across Then Down"));
    EXPECT_EQ(CLVNumerate::sequenceNumerateNameStrings().size(), 5);
    EXPECT_EQ(CLVNumerate::targetNumerateNameStrings().size(), 6);
    EXPECT_TRUE(CLVNumerate::choiceNumerateName(559, false).isEmpty());
}

// Each row is one call of processNumerateString, which edits the text in place and takes the
// number by reference. The number moves on by the step only when the call returns true.
TEST(Numerate, ChangingATextTable)
{
    // The advanced field serves twice: it is the expected return value and it decides whether the
    // number must have grown.
    struct Row {
        const char *name;
        bool usePrefix, useSuffix, renumber;
        const char *prefix, *suffix, *before;
        std::int64_t number;
        const char *after;
        bool advanced;
    };
    // With only a prefix, digits directly after it are replaced, or kept behind the new number
    // when renumbering is off: "N_7" with 1 gives "N_1" or "N_17". With both affixes the whole
    // span between them goes, even with renumbering off. An empty suffix matches right after the
    // prefix, so that span is empty and "#12" with 5 becomes "#512". With neither affix the number
    // goes in front whatever the renumber setting, so repeated runs pile up: "5", "15", "115".
    const Row rows[] = {
        {"factory settings replace the number after the prefix", true, false, true, "N_", "", "N_7 pump", 1,
         "N_1 pump", true},
        {"renumbering off inserts", true, false, false, "N_", "", "N_7 pump", 1, "N_17 pump", true},
        {"no prefix: unchanged, no number used", true, false, true, "N_", "", "Pump", 1, "Pump", false},
        {"suffix: digits before it replaced", false, true, true, "", ")", "A12)", 1, "A1)", true},
        {"suffix: a number in brackets", false, true, true, "", ")", "(5)", 3, "(3)", true},
        {"suffix: no digits, inserted", false, true, true, "", ")", "x)", 1, "x1)", true},
        {"suffix missing: unchanged", false, true, true, "", ")", "x", 1, "x", false},
        {"empty suffix: at the end", false, true, true, "", "", "Pump 9", 2, "Pump 2", true},
        {"both: everything between replaced", true, true, false, "#", ")", "#abc)", 4, "#4)", true},
        {"both: suffix only looked for after the prefix", true, true, true, "#", ")", ")#ab)", 7, ")#7)", true},
        {"both: empty suffix inserts after the prefix", true, true, true, "#", "", "#12", 5, "#512", true},
        {"neither: inserted in front", false, false, true, "", "", "5", 1, "15", true},
        {"neither, a second run", false, false, true, "", "", "15", 1, "115", true},
        {"empty prefix found at 0", true, false, true, "", "", "42 pumps", 3, "3 pumps", true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh record for each row keeps settings of the row before from leaking in; the five
        // settings that vary are all assigned from the row.
        CLVNumerate numerate;
        numerate.setUsePrefixNumerate(row.usePrefix);
        numerate.setUseSuffixNumerate(row.useSuffix);
        numerate.setRenumberNumerate(row.renumber);
        numerate.setPrefixTextNumerate(QString::fromUtf8(row.prefix));
        numerate.setSuffixTextNumerate(QString::fromUtf8(row.suffix));
        // A step other than the factory one shows that the step is really used: 1 must become 11,
        // or stay 1 when the text was left unchanged.
        numerate.setStepNumberNumerate(10);
        AttributedText text = plainNumberedText(QString::fromUtf8(row.before));
        std::int64_t number = row.number;
        EXPECT_EQ(numerate.processNumerateString(text, number), row.advanced);
        EXPECT_EQ(text.text, QString::fromUtf8(row.after));
        EXPECT_EQ(number, row.advanced ? row.number + 10 : row.number);
        // The runs still cover the text.
        Index covered = 0;
        // Replacing or inserting changes the text's length, so a run has to grow or shrink with
        // it. "N_7 pump" has 8 characters and "N_17 pump" has 9; runs still adding up to 8 would
        // leave one character without attributes.
        for (const TextRun &run : text.runs)
            covered += run.length;
        EXPECT_EQ(covered, text.text.size());
    }
}

// Covers which run a number joins, using the factory prefix "N_" with renumbering on for the first
// call and off for the second.
TEST(Numerate, NumberTakesTheNeighbouringAttributes)
{
    const auto bold = std::make_shared<TextRunAttributes>();
    bold->strokeWidth = 3;
    const auto plain = std::make_shared<TextRunAttributes>();
    // "N_" plain, "7" bold, " pump" plain.
    AttributedText text{QStringLiteral("N_7 pump"), {{0, 2, plain}, {2, 1, bold}, {3, 5, plain}}};
    // Each run is given as location, length and attributes, and the three runs cover the 8
    // characters without a gap.
    CLVNumerate numerate;
    std::int64_t number = 12;
    ASSERT_TRUE(numerate.processNumerateString(text, number));
    ASSERT_EQ(text.text, QStringLiteral("N_12 pump"));
    ASSERT_EQ(text.runs.size(), 3u);
    // The number replaces the bold "7", so it stays bold: that run keeps location 2 and grows from
    // 1 to 2 characters for "12", while the plain runs on both sides remain separate.
    EXPECT_EQ(text.runs[1].location, 2);
    EXPECT_EQ(text.runs[1].length, 2);
    EXPECT_EQ(text.runs[1].attributes, bold);

    // An insertion takes the character before it.
    numerate.setRenumberNumerate(false);
    // Here the insertion point, index 2, lies between a bold and a plain run. The number is 13
    // because the call above advanced it by the factory step of 1.
    AttributedText inserted{QStringLiteral("N_x"), {{0, 2, bold}, {2, 1, plain}}};
    ASSERT_TRUE(numerate.processNumerateString(inserted, number));
    EXPECT_EQ(inserted.text, QStringLiteral("N_13x"));
    // No third run appears: the bold run takes in the two digits and grows from 2 to 4, leaving
    // "x" in its plain run.
    ASSERT_EQ(inserted.runs.size(), 2u);
    EXPECT_EQ(inserted.runs[0].length, 4);
    EXPECT_EQ(inserted.runs[0].attributes, bold);
}

// A new text is prefix, number and suffix in a single run based on the given attributes, and the
// target decides whether its paragraph is centred.
TEST(Numerate, BuildingANewText)
{
    CLVNumerate numerate;
    numerate.setUseSuffixNumerate(true);
    numerate.setSuffixTextNumerate(QStringLiteral("."));
    numerate.setStepNumberNumerate(2);
    TextRunAttributes base;
    base.font = QFont(QStringLiteral("Helvetica"));
    std::int64_t number = 3;
    // The number is passed by reference here too: 3 goes into the text and 5 comes back with the
    // step of 2, which is why the second text below starts with 5.
    const AttributedText plain = numerate.buildNumerateStringWithNumber(number, base);
    EXPECT_EQ(plain.text, QStringLiteral("N_3."));
    EXPECT_EQ(number, 5);
    ASSERT_EQ(plain.runs.size(), 1u);
    EXPECT_EQ(plain.runs[0].length, 4);
    EXPECT_EQ(plain.runs[0].attributes->font, base.font);
    EXPECT_NE(plain.runs[0].attributes->paragraphStyle->alignment, kTextAlignmentCenter);
    numerate.setTargetNumerate(kNumerateTargetAddCenteredText);
    numerate.setUsePrefixNumerate(false);
    const AttributedText centred = numerate.buildNumerateStringWithNumber(number, base);
    EXPECT_EQ(centred.text, QStringLiteral("5."));
    EXPECT_EQ(centred.runs[0].attributes->paragraphStyle->alignment, kTextAlignmentCenter);
}

// --- order ------------------------------------------------------------------------------------

std::vector<Point> numerateOrigins(const CLVGraphic::GraphicList &graphics)
{
    std::vector<Point> origins;
    for (const auto &graphic : graphics)
        origins.push_back(graphic->hiddenBounds().origin);
    return origins;
}

// Adds the shapes to the fixture's document in the order given, which is also the order they are
// gathered in, then sorts that list in place. The shapes stay in the document, so a second sort of
// other shapes calls for a new fixture.
CLVGraphic::GraphicList numerateSorted(NumberingDocument &fixture, const CLVNumerate &numerate,
                                       std::initializer_list<Rect> bounds)
{
    CLVGraphic::GraphicList graphics;
    for (const Rect &rect : bounds)
        graphics.push_back(fixture.shape(rect));
    numerate.sortForNumerateWithArray(graphics, fixture.document);
    return graphics;
}

// Each row sorts a few rectangles by one pair of sequence and reference and compares the resulting
// origins.
TEST(Numerate, Order)
{
    struct Row {
        const char *name;
        std::int32_t sequence, reference;
        std::initializer_list<Rect> bounds;
        std::vector<Point> expected;
    };
    // Graphics share a row when their vertical extents overlap or touch: 0 to 20 and 10 to 30 do,
    // so the left edges 0 and 100 decide, while 40 to 60 starts a new row. Columns work the same
    // way with horizontal extents. For right edges, the shape starting at 10 ends at 20 and comes
    // before the one starting at 0 and ending at 50. Bottom edges 20 and 50 decide likewise. The
    // painting order row has a single layer, so the index alone settles it.
    const Row rows[] = {
        {"rows: the first two share a row", kNumerateSequenceAcrossThenDown, kNumerateReferenceLeftEdges,
         {Rect(100, 0, 20, 20), Rect(0, 10, 20, 20), Rect(0, 40, 20, 20)},
         {Point(0, 10), Point(100, 0), Point(0, 40)}},
        {"rows: touching edges share a row", kNumerateSequenceAcrossThenDown, kNumerateReferenceLeftEdges,
         {Rect(50, 0, 20, 20), Rect(0, 20, 20, 20)},
         {Point(0, 20), Point(50, 0)}},
        {"columns by tops", kNumerateSequenceDownThenAcross, kNumerateReferenceTops,
         {Rect(0, 100, 20, 20), Rect(10, 0, 20, 20), Rect(40, 0, 20, 20)},
         {Point(10, 0), Point(0, 100), Point(40, 0)}},
        {"across by right edges", kNumerateSequenceAcross, kNumerateReferenceRightEdges,
         {Rect(0, 0, 50, 10), Rect(10, 0, 10, 10)},
         {Point(10, 0), Point(0, 0)}},
        {"down by bottoms", kNumerateSequenceDown, kNumerateReferenceBottomEdges,
         {Rect(0, 0, 10, 50), Rect(0, 10, 10, 10)},
         {Point(0, 10), Point(0, 0)}},
        {"painting order puts later layers first, then lower indexes", kNumerateSequencePaintingOrder,
         kNumerateReferenceTops, {Rect(0, 50, 10, 10), Rect(0, 0, 10, 10)},
         {Point(0, 50), Point(0, 0)}},
        {"a pair the table lacks keeps the gathered order", kNumerateSequenceAcross, kNumerateReferenceTops,
         {Rect(50, 50, 10, 10), Rect(0, 0, 10, 10)},
         {Point(50, 50), Point(0, 0)}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new document per row, since shapes left from earlier rows would shift the indexes
        // within the layer.
        NumberingDocument fixture;
        CLVNumerate numerate;
        // Page sequence is on in a fresh record and would group the graphics by page before the
        // row's own order applies.
        numerate.setPageSequenceNumerate(false);
        numerate.setSequenceNumerate(row.sequence);
        numerate.setReferenceNumerate(row.reference);
        EXPECT_EQ(numerateOrigins(numerateSorted(fixture, numerate, row.bounds)), row.expected);
    }
}

// The same two rectangles come out in opposite orders with page sequence on and off.
TEST(Numerate, PageSequenceNumbersPageByPage)
{
    NumberingDocument fixture;
    CLVPagesSpec pages = fixture.document.pagesSpec();
    pages.setPagesAcross(2);
    fixture.document.setPagesSpec(pages);
    const Rect first = fixture.document.boundsOfPage(0);
    const Rect second = fixture.document.boundsOfPage(1);
    // The case depends on the pages lying side by side, with page 0 on the left.
    ASSERT_LT(first.maxX(), second.maxX());
    // This one sits 1 below the top of the second page and the other 20 above the bottom of the
    // first. Page by page the low one comes first, because its page does; across then down over
    // the whole drawing, the high one does.
    const Rect nearTopOfSecond(second.minX() + 10, second.minY() + 1, 10, 10);
    const Rect lowOnFirst(first.minX() + 10, first.maxY() - 20, 10, 10);
    CLVNumerate numerate;
    // The input is in the reverse of the expected order, here and in the second sort, so a sort
    // that did nothing would fail both.
    EXPECT_EQ(numerateOrigins(numerateSorted(fixture, numerate, {nearTopOfSecond, lowOnFirst})),
              (std::vector<Point>{lowOnFirst.origin, nearTopOfSecond.origin}));
    numerate.setPageSequenceNumerate(false);
    NumberingDocument plain;
    plain.document.setPagesSpec(pages);
    EXPECT_EQ(numerateOrigins(numerateSorted(plain, numerate, {lowOnFirst, nearTopOfSecond})),
              (std::vector<Point>{nearTopOfSecond.origin, lowOnFirst.origin}));
}

// --- numbering a drawing ---------------------------------------------------------------------------

TEST(Numerate, SelectedTextsWithAStepAndUndo)
{
    NumberingDocument fixture;
    const auto a = fixture.shape(Rect(0, 0, 20, 20), QStringLiteral("N_7 pump"));
    const auto b = fixture.shape(Rect(100, 0, 20, 20), QStringLiteral("N_ valve"));
    const auto c = fixture.shape(Rect(200, 0, 20, 20), QStringLiteral("N_x"));
    const auto skipped = fixture.shape(Rect(50, 0, 20, 20), QStringLiteral("Pump"));
    const auto bare = fixture.shape(Rect(60, 0, 20, 20));
    // The selection order is deliberately not the numbering order: the numbers must follow the
    // positions, with x at 0, 50, 100 and 200 for the shapes that have text.
    fixture.controller.selection = {c.get(), skipped.get(), bare.get(), b.get(), a.get()};
    CLVNumerate numerate;
    numerate.setFirstNumberNumerate(0);
    numerate.setStepNumberNumerate(10);
    numerate.setUpdateFirstNumber(true);
    // Five are selected but four remain: the shape without text is dropped, while "Pump" is kept,
    // as the missing prefix only shows when its text is processed.
    EXPECT_EQ(numerate.selectForNumerateWithArray(numerate.graphicsForNumerateWithDoc(fixture.document)).size(), 4u);

    // The explicit group gathers the changes to all the texts, so the single undo below takes them
    // back together.
    fixture.document.undoManager().beginUndoGrouping();
    numerate.numerateDocument(fixture.document);
    fixture.document.undoManager().endUndoGrouping();
    EXPECT_EQ(NumberingDocument::textOf(*a), QStringLiteral("N_0 pump"));
    EXPECT_EQ(NumberingDocument::textOf(*skipped), QStringLiteral("Pump"));
    // "Pump" comes second by position but uses up no number, so this text gets 10 and not 20.
    EXPECT_EQ(NumberingDocument::textOf(*b), QStringLiteral("N_10 valve"));
    EXPECT_EQ(NumberingDocument::textOf(*c), QStringLiteral("N_20x"));
    // With updating on, the record keeps the next free number: 0, 10 and 20 were used, so a later
    // run would go on from 30.
    EXPECT_EQ(numerate.firstNumberNumerate(), 30);

    fixture.document.undoManager().undo();
    EXPECT_EQ(NumberingDocument::textOf(*a), QStringLiteral("N_7 pump"));
    EXPECT_EQ(NumberingDocument::textOf(*c), QStringLiteral("N_x"));
}

// The annotation target only renumbers annotations that exist, while the add target creates the
// missing ones.
TEST(Numerate, AnnotationsAreChangedAndAdded)
{
    NumberingDocument fixture;
    const auto annotated = fixture.shape(Rect(0, 0, 20, 20));
    annotated->annotation = plainNumberedText(QStringLiteral("N_3"));
    // A mode other than the 1 that a new annotation gets, to show that renumbering leaves the mode
    // alone.
    annotated->showMode = 2;
    const auto empty = fixture.shape(Rect(100, 0, 20, 20));
    fixture.controller.selection = {annotated.get(), empty.get()};

    CLVNumerate numerate;
    numerate.setTargetNumerate(kNumerateTargetAnnotation);
    numerate.numerateDocument(fixture.document);
    EXPECT_EQ(annotated->annotation->text, QStringLiteral("N_1"));
    EXPECT_EQ(annotated->showMode, 2);
    EXPECT_FALSE(empty->annotation);

    numerate.setTargetNumerate(kNumerateTargetAddAnnotation);
    fixture.document.undoManager().beginUndoGrouping();
    // The first number is still 1, as updating it was not asked for. The annotated shape stands
    // further left and would be numbered first, so "N_1" on the other shape shows that one with an
    // annotation takes no number here.
    numerate.numerateDocument(fixture.document);
    fixture.document.undoManager().endUndoGrouping();
    ASSERT_TRUE(empty->annotation);
    EXPECT_EQ(empty->annotation->text, QStringLiteral("N_1"));
    EXPECT_EQ(empty->showMode, 1);
    fixture.document.undoManager().undo();
    EXPECT_FALSE(empty->annotation);
    // Redo has to bring back the text too, not just the presence of an annotation.
    fixture.document.undoManager().redo();
    ASSERT_TRUE(empty->annotation);
    EXPECT_EQ(empty->annotation->text, QStringLiteral("N_1"));
}

// Follows the added text from its place and frame to its link with the shape, then numbers it
// again through that link.
TEST(Numerate, AddCenteredTextCoversTheLowerHalf)
{
    NumberingDocument fixture;
    const auto shape = fixture.shape(Rect(10, 40, 60, 100));
    fixture.controller.selection = {shape.get()};
    CLVNumerate numerate;
    numerate.setTargetNumerate(kNumerateTargetAddCenteredText);
    numerate.numerateDocument(fixture.document);
    const auto &graphics = fixture.layer->graphics();
    ASSERT_EQ(graphics.size(), 2u);
    auto *text = dynamic_cast<NumberedCenterText *>(graphics[1].get());
    ASSERT_NE(text, nullptr);
    // The shape runs from y 40 to 140, so its lower half starts at 40 + 50 = 90 and is 50 high; x
    // and width are the shape's own.
    EXPECT_EQ(text->hiddenBounds(), Rect(10, 90, 60, 50));
    EXPECT_EQ(text->contents.text, QStringLiteral("N_1"));
    EXPECT_EQ(text->contents.runs[0].attributes->paragraphStyle->alignment, kTextAlignmentCenter);
    EXPECT_EQ(text->container, shape.get());
    // The text refers to its shape both by pointer and by tag. The tag must also not be empty,
    // since two empty strings would compare equal and prove nothing.
    EXPECT_EQ(text->containerTag, shape->graphicTagString());
    EXPECT_FALSE(shape->graphicTagString().isEmpty());
    // The shape was made without a text of its own; what is read here comes from the added one.
    EXPECT_EQ(NumberingDocument::textOf(*shape), QStringLiteral("N_1"));
    // Now the shape has a text target: Text numbering finds it.
    numerate.setTargetNumerate(kNumerateTargetText);
    // Numbering starts from 1 again and replaces the digit, so the text stays "N_1"; an insertion
    // would make it "N_11".
    numerate.numerateDocument(fixture.document);
    EXPECT_EQ(NumberingDocument::textOf(*shape), QStringLiteral("N_1"));
}

// New texts must go to the layer of the graphic they number, not to the active layer, and the
// layers must end up in the state they had before.
TEST(Numerate, AddTextLandsBesideAGraphicOfAnotherLayer)
{
    NumberingDocument fixture;
    const auto lower = fixture.shape(Rect(0, 0, 20, 20));
    const auto other = fixture.shape(Rect(40, 0, 20, 20));
    // A second layer becomes active; the shapes stay on the first, which is now merely On.
    auto upper = std::make_shared<CLVLayer>();
    upper->setLayerName(QStringLiteral("Upper"));
    fixture.document.addLayers({upper});
    fixture.document.setActiveLayer(upper.get());
    // Set after the switch of the active layer, so that this is the state in force when the states
    // are recorded.
    fixture.layer->setLayerState(LayerState::On);
    const PlistArray statesBefore = CLVDocument::recordLayerStates(fixture.document.layers());

    CLVNumerate numerate;
    numerate.setTargetNumerate(kNumerateTargetAddText);
    // Nothing is selected, so the graphics are chosen by visibility, which also reaches the layer
    // that is not active.
    numerate.setChoiceNumerate(kNumerateChoiceVisible);
    fixture.document.undoManager().beginUndoGrouping();
    numerate.numerateDocument(fixture.document);
    fixture.document.undoManager().endUndoGrouping();

    const auto &graphics = fixture.layer->graphics();
    // Each text sits directly above its own shape: the order is shape, text, shape, text, not two
    // shapes with both texts at the end.
    ASSERT_EQ(graphics.size(), 4u);
    EXPECT_EQ(graphics[0], lower);
    EXPECT_NE(dynamic_cast<NumberedText *>(graphics[1].get()), nullptr);
    EXPECT_EQ(graphics[2], other);
    EXPECT_NE(dynamic_cast<NumberedText *>(graphics[3].get()), nullptr);
    EXPECT_TRUE(upper->graphics().empty());
    EXPECT_EQ(fixture.document.activeLayer(), upper.get());
    EXPECT_EQ(CLVDocument::recordLayerStates(fixture.document.layers()), statesBefore);

    // One undo removes both texts, and it must not disturb the active layer or the layer states
    // either.
    fixture.document.undoManager().undo();
    EXPECT_EQ(fixture.layer->graphics().size(), 2u);
    EXPECT_EQ(fixture.document.activeLayer(), upper.get());
    EXPECT_EQ(CLVDocument::recordLayerStates(fixture.document.layers()), statesBefore);
}

} // namespace
} // namespace velloran
