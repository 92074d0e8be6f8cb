// The text commands of a path go to the annotation laid along it when that holds text, else to
// the text area contained in the path; the touch bar's annotation edits register their undo.
#include "model/path/periphery/CLVBezierPeriphery.h"

#include "model/document/CLVDocument.h"
#include "model/graphic/TextCommandTraits.h"
#include "model/archive/CLVParagraph.h"
#include "model/path/CLVBezier.h"
#include "../support/FakeViewHost.h"
#include "PathPeripheryDoubles.h"

#include <gtest/gtest.h>

#include <functional>

namespace velloran {
namespace {

using test::RecordingAnnotation;
using test::RecordingTextArea;

// The path starts as an open line with neither text target. Each test attaches the targets it
// needs, so the order of preference can be checked with one, both or none present.
struct TextProxyFixture : ::testing::Test {
    CLVDocument document;
    std::shared_ptr<CLVBezier> path = std::make_shared<CLVBezier>();
    // Not owned: the path holds the annotation, and this pointer stays valid only while the path
    // keeps it.
    RecordingAnnotation *annotation = nullptr;
    std::shared_ptr<RecordingTextArea> contained;

    TextProxyFixture()
    {
        // The undo checks read this document's undo manager, so the path has to belong to the
        // document before a command runs.
        path->setGraphicDocument(&document);
        path->bezPath().moveTo({0, 0});
        path->bezPath().lineTo({100, 0});
    }
    void attachAnnotation()
    {
        auto owned = std::make_unique<RecordingAnnotation>();
        // The address is taken before the move, because `owned` is empty afterwards.
        annotation = owned.get();
        path->setAnnotation(std::move(owned));
    }
    void attachContainedText()
    {
        contained = std::make_shared<RecordingTextArea>();
        contained->setGraphicTagString(QStringLiteral("contained-1"));
        // Registering the connection is what makes the text area the path's contained text. The
        // fixture keeps its own share of it, to read what was recorded.
        path->registerConnectionFromGraphic(contained);
    }
};

// Each row runs one command on the path; the name is what either target records for it.
struct RoutedCommand {
    // Must equal the string the doubles record, which is not always the method's name:
    // turnKerningOffWithUndo is recorded as "kernOff".
    const char *name;
    std::function<void(CLVBezier &)> run;
};

// The same rows run against the annotation, the contained text and a path with neither, so a
// command added here is checked in all three situations.
const RoutedCommand kRoutedCommands[] = {
    {"clearAllHighlights", [](CLVBezier &p) { p.clearAllHighlights(); }},
    {"kernOff", [](CLVBezier &p) { p.turnKerningOffWithUndo(); }},
    {"textColor", [](CLVBezier &p) { p.changeTextColorWithUndo(GraphicsColor{1, 0, 0, 1}); }},
    {"bold", [](CLVBezier &p) { p.boldTextFont(); }},
    {"textSize", [](CLVBezier &p) { p.changeTextSize(2); }},
};

TEST_F(TextProxyFixture, CommandsGoToTheAnnotationTextTargetWithThePathWhereItsFormCarriesOne)
{
    attachAnnotation();
    attachContainedText();
    for (const RoutedCommand &command : kRoutedCommands) {
        SCOPED_TRACE(command.name);
        // Clearing before each command lets the comparison below prove that it reached the target
        // exactly once, with nothing left over from the row before.
        annotation->calls.clear();
        annotation->pathsGiven.clear();
        command.run(*path);
        EXPECT_EQ(annotation->calls, QStringList{QString::fromLatin1(command.name)});
        // A command whose form carries no path leaves this list empty, and the loop then checks
        // nothing.
        for (const CLVBezier *given : annotation->pathsGiven)
            EXPECT_EQ(given, path.get());
    }
    // The contained text was attached all along, so its empty record shows that a command goes to
    // one target and not to both.
    EXPECT_TRUE(contained->calls.isEmpty());
    EXPECT_TRUE(path->hasTextTarget());
    EXPECT_EQ(path->textTarget(), QStringLiteral("annotation"));
    // The two doubles answer differently, 2 for the annotation and 1 for the contained text, so
    // the number tells which of them was asked.
    EXPECT_EQ(path->paragraphAlignment(), 2);
}

TEST_F(TextProxyFixture, AnAnnotationSwitchedOffPassesEveryCommandToTheContainedText)
{
    attachAnnotation();
    attachContainedText();
    // The annotation stays attached and still has its characters; switching it off is enough to
    // make the path pass it over.
    path->annotation()->setAnnotationShow(false);
    for (const RoutedCommand &command : kRoutedCommands) {
        SCOPED_TRACE(command.name);
        contained->calls.clear();
        command.run(*path);
        EXPECT_EQ(contained->calls, QStringList{QString::fromLatin1(command.name)});
    }
    EXPECT_TRUE(annotation->calls.isEmpty());
    EXPECT_TRUE(path->hasTextTarget());
    EXPECT_EQ(path->textTarget(), QStringLiteral("contained"));
    EXPECT_EQ(path->paragraphAlignment(), 1);
    // Tab questions belong to the annotation alone.
    EXPECT_FALSE(path->anyTabs());
}

TEST_F(TextProxyFixture, StyledTextIsCollectedFromTheAnnotationAlone)
{
    attachContainedText();
    AttributedStringList strings;
    // The second argument is handed on to the annotation, which records it in `annotativeGiven`.
    path->loadAttributedStrings(strings, true);
    EXPECT_TRUE(strings.empty()) << "the contained text is not asked";
    attachAnnotation();
    path->loadAttributedStrings(strings, false);
    ASSERT_EQ(strings.size(), 1u);
    EXPECT_EQ(strings.front().string, QStringLiteral("along"));
    EXPECT_FALSE(annotation->annotativeGiven);
    // Strings are appended to the list and it is not cleared first, so a second collection brings
    // the count from 1 to 2.
    path->loadAttributedStrings(strings, true);
    EXPECT_EQ(strings.size(), 2u);
    EXPECT_TRUE(annotation->annotativeGiven);
    // Found as the text kinds' role, as the export and the groups look for it.
    auto *asTarget = path->role<CLVTextTarget>();
    ASSERT_NE(asTarget, nullptr);
    path->annotation()->setAnnotationShow(false);
    // This runs through the role, not the path, and the count has to stay at 2: the switch is
    // respected on this way in as well.
    asTarget->loadAttributedStrings(strings, true);
    EXPECT_EQ(strings.size(), 2u) << "an annotation switched off holds no text";
    EXPECT_TRUE(contained->calls.isEmpty());
}

TEST_F(TextProxyFixture, ParagraphSettingsBelongToTheContainedTextAlone)
{
    attachAnnotation();
    CLVParagraph paragraph;
    paragraph.setHeadIndent(12);
    // The order is the reverse of the commands' preference: an annotation with text does not make
    // the path accept paragraph settings, and the setter below passes it by.
    EXPECT_FALSE(path->graphicParagraph().has_value());
    EXPECT_FALSE(path->acceptsParagraph());
    path->setRespectingTabsGraphicParagraph(paragraph);
    EXPECT_TRUE(annotation->calls.isEmpty());

    attachContainedText();
    // An indent of 3, different from the 12 in `paragraph`, separates what the text area held
    // before from what the path writes into it.
    contained->paragraph.setHeadIndent(3);
    ASSERT_TRUE(path->graphicParagraph().has_value());
    EXPECT_EQ(path->graphicParagraph()->headIndent(), 3);
    EXPECT_TRUE(path->acceptsParagraph());
    path->setRespectingTabsGraphicParagraph(paragraph);
    EXPECT_EQ(contained->calls, QStringList{QStringLiteral("setParagraph")});
    EXPECT_EQ(contained->paragraph.headIndent(), 12);
    // The tab target is the contained text area itself, even with the annotation present and
    // shown.
    EXPECT_EQ(path->tabTarget(), contained);
    EXPECT_TRUE(annotation->calls.isEmpty());
}

TEST_F(TextProxyFixture, WithNeitherTargetQueriesAnswerNothingAndTheOverlineFlagsStayAsSet)
{
    EXPECT_FALSE(path->hasTextTarget());
    EXPECT_EQ(path->paragraphAlignment(), kNoParagraphAlignment);
    EXPECT_FALSE(path->selectionFont().has_value());
    EXPECT_TRUE(path->textTarget().isEmpty());
    // Nothing is expected of these calls except that they return: each command has to cope with a
    // path that has no target.
    for (const RoutedCommand &command : kRoutedCommands)
        command.run(*path);

    // All flags start as true, so the ones that come back false were cleared by the call. Without
    // a target the bold, italic and oblique flags are cleared, while the two overline flags keep
    // what the caller put in.
    FontTraits traits{true, true, true, true, true, true, true};
    path->checkTraitsAcceptsBold(traits);
    EXPECT_FALSE(traits.acceptsBold || traits.acceptsItalic || traits.isBold || traits.isItalic || traits.isOblique);
    EXPECT_TRUE(traits.isOverline);
    EXPECT_TRUE(traits.acceptsOverline);

    attachContainedText();
    // With contained text present the answers are its own: bold goes from accepted to refused here
    // and italic is accepted.
    traits = FontTraits{true, false, true, false, false, false, false};
    path->checkTraitsAcceptsBold(traits);
    EXPECT_FALSE(traits.acceptsBold);
    EXPECT_TRUE(traits.acceptsItalic);
    EXPECT_FALSE(traits.acceptsOverline);
}

TEST_F(TextProxyFixture, UndoingAnAnnotationReplacementPutsTheOldCharactersBack)
{
    attachAnnotation();
    // The range is a start and a length: two characters from position 1, the "lo" of "along", make
    // way for four. The old and new lengths differ, so undo has to take out four characters to put
    // two back.
    path->replaceWithString(QStringLiteral("WXYZ"), CLVRange{1, 2});
    EXPECT_EQ(annotation->annotateText().text, QStringLiteral("aWXYZng"));
    ASSERT_EQ(annotation->pathsGiven.size(), 1u);
    EXPECT_EQ(annotation->pathsGiven.front(), path.get());

    // The edit is registered in an open event group. The test closes the group itself, so that
    // undo has a finished step to take back.
    document.undoManager().closeEventGroup();
    ASSERT_TRUE(document.undoManager().undo());
    EXPECT_EQ(annotation->annotateText().text, QStringLiteral("along"));
    ASSERT_TRUE(document.undoManager().redo());
    EXPECT_EQ(annotation->annotateText().text, QStringLiteral("aWXYZng"));
}

TEST_F(TextProxyFixture, AReplacementOutsideTheAnnotationTextChangesNothing)
{
    attachAnnotation();
    // The range starts on the last of five characters and would run to 9. It is refused as a
    // whole, not cut to the one character that exists, and no undo step is left behind.
    path->replaceWithString(QStringLiteral("x"), CLVRange{4, 5});
    EXPECT_EQ(annotation->annotateText().text, QStringLiteral("along"));
    EXPECT_FALSE(document.undoManager().canUndo());
}

TEST_F(TextProxyFixture, TouchBarTextEditRegistersTheOldTextAndRedrawsBothAreas)
{
    attachAnnotation();
    test::FakeViewHost view;
    test::FakeDocumentController controller{&document, &view};
    // The path reaches the view through this controller; the redraws counted below arrive there.
    path->copyControllerTriad(&controller, nullptr);
    EXPECT_EQ(path->preferredTouchBar(), QString::fromLatin1(kAnnotationBezierTouchBarID));

    AttributedText longer;
    longer.text = QStringLiteral("much longer");
    path->touchBarSetAnnotationTextWithUndo(longer);
    EXPECT_EQ(annotation->annotateText().text, QStringLiteral("much longer"));
    // The text is set before the layout is built, since the layout has to be made from the new
    // characters.
    EXPECT_EQ(annotation->calls, (QStringList{QStringLiteral("setAnnotateText"), QStringLiteral("build")}));
    // The first area is the one the old text covered and the second the new one. The widths 5 and
    // 11 match the lengths of "along" and "much longer". Redrawing the new area alone could leave
    // parts of a longer old text on screen.
    ASSERT_EQ(view.dirtyRects.size(), 2u);
    EXPECT_EQ(view.dirtyRects[0].size.width, 5);
    EXPECT_EQ(view.dirtyRects[1].size.width, 11);

    document.undoManager().closeEventGroup();
    ASSERT_TRUE(document.undoManager().undo());
    EXPECT_EQ(annotation->annotateText().text, QStringLiteral("along"));
    // The view and the controller are locals while the path lives as long as the fixture, so the
    // path lets go of them before they are destroyed.
    path->cleanControllerTriad();
}

TEST_F(TextProxyFixture, TouchBarColourEditRecoloursEveryRunWithOrWithoutUndo)
{
    attachAnnotation();
    const Color red = Color::srgb(1, 0, 0, 1);
    // The flag decides whether the edit is registered: the colour changes either way, but this
    // call leaves the undo manager with nothing to take back.
    path->touchBarSetAnnotationTextColor(red, false);
    for (const TextRun &run : annotation->annotateText().runs)
        EXPECT_EQ(run.attributes->foreColor, red);
    EXPECT_FALSE(document.undoManager().canUndo());

    const Color blue = Color::srgb(0, 0, 1, 1);
    path->touchBarSetAnnotationTextColor(blue, true);
    EXPECT_EQ(annotation->annotateText().runs.front().attributes->foreColor, blue);
    document.undoManager().closeEventGroup();
    EXPECT_EQ(document.undoManager().undoActionName(), QStringLiteral("Change Text Color"));
    ASSERT_TRUE(document.undoManager().undo());
    // Undo returns to red, the colour in place just before the registered edit, and not to the one
    // the annotation began with.
    EXPECT_EQ(annotation->annotateText().runs.front().attributes->foreColor, red);
}

TEST_F(TextProxyFixture, OnlyAClosedPathWithoutTextAcceptsInsertedText)
{
    EXPECT_FALSE(path->acceptsTextInsert());
    // The fixture's line is open and therefore refuses text. A third point and the close give it
    // an inside, and it accepts until a text area takes that place.
    path->bezPath().lineTo({100, 100});
    path->bezPath().closePath();
    EXPECT_TRUE(path->acceptsTextInsert());
    attachContainedText();
    EXPECT_FALSE(path->acceptsTextInsert());
}

} // namespace
} // namespace velloran
