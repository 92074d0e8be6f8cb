// The text commands on a path's annotation: the analysed range with and without the palette's
// selection, kerning steps and their removal, alignment that changes nothing, the family of a
// pasted font only, the URL in the text, and every change one undoable replacement.
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/path/AnnotationTextCommands.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezier.h"
#include "model/roles/GraphicUrlRole.h"
#include "platform/UndoManager.h"

#include <QFont>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Each fixture holds a document with one path, whose annotation is a single 12 point run over the
// whole string. Starting from uniform attributes, a test can tell by index exactly which
// characters a command changed.
struct AnnoCommandsFixture {
    AnnoCommandsFixture(const QString &text)
    {
        // With grouping by event off, no undo group opens by itself, so step() opens and closes
        // one around each command.
        document->undoManager().setGroupsByEvent(false);
        path->bezPath().moveTo({0, 0});
        path->bezPath().lineTo({300, 0});
        auto annotation = std::make_unique<CLVAnnotation>();
        auto attributes = std::make_shared<TextRunAttributes>();
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(12);
        attributes->font = font;
        annotation->setAnnotateText(AttributedText{text, {{0, text.size(), attributes}}});
        annotation->setAnnotationShowMode(kAnnotationShowShow);
        // Ownership of the annotation passes to the path here, so later code reaches it through
        // path->annotation().
        path->setAnnotation(std::move(annotation));
        document->layers().front()->insertGraphic(path, kNotFound);
    }
    // The selection source is set through a free function and belongs to no fixture. Without this
    // reset, a source installed by one test would still be consulted in the next, holding the
    // address of a destroyed annotation.
    ~AnnoCommandsFixture() { setAnnotationSelectionSource(nullptr); }
    // The commands are a view of the annotation and keep nothing of their own.
    AnnotationTextCommands commands() { return AnnotationTextCommands(*path->annotation()); }
    // Dereferences both the annotation and its text unchecked, which holds because the constructor
    // sets both. Tests call it anew after each step rather than keep the reference across a
    // change.
    const AttributedText &text() { return *path->annotation()->annotateText(); }
    template <typename Step>
    void step(Step run)
    {
        document->undoManager().beginUndoGrouping();
        run();
        document->undoManager().endUndoGrouping();
    }
    std::shared_ptr<CLVDocument> document = std::make_shared<CLVDocument>();
    std::shared_ptr<CLVBezier> path = std::make_shared<CLVBezier>();
};

// A run includes its location and excludes its end, so a run {3, 3} answers for 3, 4 and 5, while
// 6 belongs to the next one.
const TextRunAttributes &runAt(const AttributedText &text, Index index)
{
    for (const TextRun &run : text.runs) {
        if (index >= run.location && index < run.location + run.length)
            return *run.attributes;
    }
    // An index outside the runs gets these default attributes; they are static because the
    // function returns a reference.
    static const TextRunAttributes none;
    return none;
}

TEST(AnnotationTextCommands, theAnalysedRangeIsThePalettesSelectionOfThisAnnotationElseTheWholeText)
{
    AnnoCommandsFixture fixture(QStringLiteral("abcdefgh"));
    EXPECT_EQ(fixture.commands().analyzeRange(), (CLVRange{0, 8}));
    const CLVAnnotation *shown = fixture.path->annotation();
    // The source compares addresses, so it answers a selection for this annotation and none for
    // another. {3, 3} is a location and a length, covering "def".
    setAnnotationSelectionSource([shown](const CLVAnnotation &annotation) -> std::optional<CLVRange> {
        return &annotation == shown ? std::optional(CLVRange{3, 3}) : std::nullopt;
    });
    EXPECT_EQ(fixture.commands().analyzeRange(), (CLVRange{3, 3}));
    fixture.step([&] { fixture.commands().changeTextToSize(20, *fixture.path); });
    // Indexes 2 and 6 lie just outside the selection, 3 and 5 are its first and last characters,
    // so a range wrong by one at either end shows.
    EXPECT_EQ(runAt(fixture.text(), 2).font->pointSizeF(), 12);
    EXPECT_EQ(runAt(fixture.text(), 3).font->pointSizeF(), 20);
    EXPECT_EQ(runAt(fixture.text(), 5).font->pointSizeF(), 20);
    EXPECT_EQ(runAt(fixture.text(), 6).font->pointSizeF(), 12);
    fixture.document->undoManager().undo();
    EXPECT_EQ(runAt(fixture.text(), 4).font->pointSizeF(), 12);
    fixture.document->undoManager().redo();
    EXPECT_EQ(runAt(fixture.text(), 4).font->pointSizeF(), 20);
}

TEST(AnnotationTextCommands, kerningStepsByAnEighthAndAKernBackAtZeroIsRemoved)
{
    AnnoCommandsFixture fixture(QStringLiteral("kern"));
    for (int i = 0; i < 3; ++i)
        fixture.step([&] { fixture.commands().tightenKerningWithUndo(); });
    // Three steps of -0.125 make -0.375. Eighths are exact in binary, so the three steps back
    // reach exactly 0 and leave no remainder that would keep the attribute alive.
    EXPECT_DOUBLE_EQ(runAt(fixture.text(), 0).kern, -0.375);
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Tighten Kerning"));
    for (int i = 0; i < 3; ++i)
        fixture.step([&] { fixture.commands().loosenKerningWithUndo(); });
    EXPECT_FALSE(runAt(fixture.text(), 0).hasKern);
    EXPECT_EQ(runAt(fixture.text(), 0).kern, 0);

    fixture.step([&] { fixture.commands().kernOffTextFontAction(nullptr); });
    // hasKern tells a kern that was set from one that was not: turning kerning off leaves the
    // attribute present without counting as kerning on, and the default action takes it away.
    EXPECT_TRUE(runAt(fixture.text(), 0).hasKern);
    EXPECT_FALSE(fixture.commands().anyTextWithKerningOn());
    fixture.step([&] { fixture.commands().kernDefaultTextFontAction(nullptr); });
    EXPECT_FALSE(runAt(fixture.text(), 0).hasKern);
    EXPECT_FALSE(fixture.commands().anyTextWithKerningNotDefault());
}

TEST(AnnotationTextCommands, leftAlignmentOnARunWithoutAStyleChangesNothingAndRecordsNothing)
{
    AnnoCommandsFixture fixture(QStringLiteral("aligned"));
    fixture.step([&] { fixture.commands().setParagraphAlignment(0, *fixture.path); });
    // The step opened and closed an undo group around a command that changed nothing, and an empty
    // group must not become something to undo.
    EXPECT_FALSE(fixture.document->undoManager().canUndo());
    fixture.step([&] { fixture.commands().setParagraphAlignment(2, *fixture.path); });
    ASSERT_TRUE(runAt(fixture.text(), 0).paragraphStyle);
    EXPECT_EQ(runAt(fixture.text(), 0).paragraphStyle->alignment, 2);
    EXPECT_TRUE(fixture.document->undoManager().canUndo());
}

TEST(AnnotationTextCommands, aPastedFontChangesTheFamilyOnly)
{
    AnnoCommandsFixture fixture(QStringLiteral("family"));
    fixture.step([&] { fixture.commands().setSelectionFontFamily(QStringLiteral("DejaVu Serif")); });
    const QFont &font = *runAt(fixture.text(), 0).font;
    EXPECT_EQ(font.family(), QStringLiteral("DejaVu Serif"));
    // Size and weight are checked because building a new font from the family name alone would
    // lose them.
    EXPECT_EQ(font.pointSizeF(), 12);
    EXPECT_FALSE(font.bold());
}

TEST(AnnotationTextCommands, theUrlRunsFromItsSchemeToTheNextDelimiter)
{
    struct Row {
        const char *text;
        const char *url;
    };
    // The first URL ends at a space, the last at the end of the text. "10:30" shows that a colon
    // alone makes no URL, and "mailto:" that no slashes are needed.
    for (const Row &row : {Row{"see http://example.org/a/b then more", "http://example.org/a/b"},
                           Row{"time 10:30 is late", ""}, Row{"mailto:me@example.org", "mailto:me@example.org"}}) {
        AnnoCommandsFixture fixture(QString::fromLatin1(row.text));
        EXPECT_EQ(fixture.commands().annotateURL(), QString::fromLatin1(row.url)) << row.text;
        // The path's link is that URL; a path whose text holds none carries no link.
        const auto *link = fixture.path->role<GraphicUrlRole>();
        // An expected URL that starts with the terminating zero is empty, and then the path must
        // answer no link role at all.
        EXPECT_EQ(link != nullptr, *row.url != 0) << row.text;
        if (link)
            EXPECT_EQ(link->graphicURL(), QString::fromLatin1(row.url));
    }
}

TEST(AnnotationTextCommands, findAndReplaceKeepsTheAttributesAroundTheReplacement)
{
    AnnoCommandsFixture fixture(QStringLiteral("one two"));
    // {4, 3} is "two", the end of the text, so the new length is 4 + 5 = 9.
    fixture.commands().replaceWithString(QStringLiteral("three"), {4, 3}, *fixture.path);
    EXPECT_EQ(fixture.text().text, QStringLiteral("one three"));
    Index covered = 0;
    for (const TextRun &run : fixture.text().runs) {
        // Each run must start where the one before ended, which rules out gaps and overlaps; the
        // total of 9 then proves that the runs cover the whole text.
        EXPECT_EQ(run.location, covered);
        covered += run.length;
        EXPECT_TRUE(run.attributes && run.attributes->font);
    }
    EXPECT_EQ(covered, 9);
}

} // namespace
} // namespace velloran
