// A group's text commands: the combined text and its range mapping, the first-answer rules,
// which members each command reaches, and the font-family change with one undo per text area.
#include "ModelTestSupport.h"

#include "model/archive/ArchivedTextAttributes.h"
#include "model/archive/CLVRangeArray.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/TextCommandTraits.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/DecorationRoles.h"
#include "support/TextEditingDouble.h"
#include "support/RoleAnswers.h"
#include "support/PathRoleDouble.h"
#include "support/TextAreaRoleDouble.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::ShownDocument;

// A text area double: its string, its highlights and the commands it received.
class FanOutText : public CLVGraphic, public test::TextEditingDouble, public test::TextAreaRoleDouble {
public:
    // CLVGraphic's own answer is worked out first and passed through the text-editing helper and
    // then the text-area one, so both roles come from this object itself and other ids keep the
    // base class as their fallback.
    GraphicRole *roleFor(RoleId role) override
    {
        return test::answerRoles<TextAreaRole>(this, role, answerTextEditing(this, role, CLVGraphic::roleFor(role)));
    }
    void setNeedsReflow(bool) override {}
    // The function-local static is built on the first call and shared afterwards, so the class
    // object has one address for all instances.
    static const CLVGraphicClass &textAreaClass()
    {
        static const CLVGraphicClass graphicClass{.name = "CLVTextArea",
                                                  .superclass = &CLVGraphic::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<FanOutText>};
        return graphicClass;
    }
    FanOutText() = default;
    explicit FanOutText(QString initial) { contents.text = std::move(initial); }
    const CLVGraphicClass &graphicClass() const override { return textAreaClass(); }

    // True even for an empty string. That makes the fixture's middle member a text member with
    // nothing to show, which is a different case from a shape without text.
    bool hasTextTarget() const override { return true; }
    QString textTarget() const override { return contents.text; }
    std::optional<AttributedText> textContents() const override { return contents; }
    void setTextContents(const AttributedText &text) override { contents = text; }
    void restoreTextContents(const AttributedText &text) override { contents = text; }
    void addHighlightRange(const CLVHighlightRange &range) override { highlights.addCLVRange(range); }
    std::vector<CLVHighlightRange> textHighlightRanges() const override { return highlights.rangeArray(); }
    // The range counts in this member's own string, so the group has to convert a location before
    // it calls here. On "cd", the range {0, 1} with "XY" gives "XYd".
    void replaceWithString(const QString &replacement, CLVRange range) override
    {
        contents.text.replace(range.location, range.length, replacement);
    }
    void changeTextColorWithUndo(const GraphicsColor &color) override { textColor = color; }
    // The family is written in front of the string, so "Serif" on "ab" gives "Serif:ab" and a
    // second application would show as a second prefix. Nothing is registered for undo here; an
    // undo that brings the old string back has to be recorded by the caller.
    void changeFontFamily(const QString &family) override
    {
        contents.text = family + QLatin1Char(':') + contents.text;
    }
    std::int32_t paragraphAlignment() const override { return alignment; }
    bool textBackground() const override { return background; }
    // Writes isBold alone and leaves the other traits as they came in. It writes false as well as
    // true, so a later member that was also asked would overwrite an earlier answer.
    void checkTraitsAcceptsBold(FontTraits &traits) override { traits.isBold = bold; }

    AttributedText contents;
    CLVRangeArray highlights;
    // Stays empty until a colour command arrives, so a member that was not reached can be told
    // from one that was given some colour.
    std::optional<GraphicsColor> textColor;
    std::int32_t alignment = 0;
    bool background = false;
    bool bold = false;
};

// A shape without text that still records the colour commands, as members without text are given
// them too; and a path whose annotation takes the font family.
class FanOutShape : public CLVGraphic, public AnnotationRole, public test::TextEditingDouble {
public:
    // The path role is answered by the pathRole member, since this class does not derive from
    // PathRole, and it is given whether or not annotated is set. The other two roles are answered
    // by the object itself.
    GraphicRole *roleFor(RoleId role) override
    {
        if (role == PathRole::kRoleId)
            return roleAs<PathRole>(&pathRole);
        return test::answerRoles<TextEditingRole, AnnotationRole>(this, role, CLVGraphic::roleFor(role));
    }
    test::PathRoleDouble pathRole;
    static const CLVGraphicClass &pathClass()
    {
        static const CLVGraphicClass graphicClass{.name = "CLVBezier",
                                                  .superclass = &CLVGraphic::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<FanOutShape>};
        return graphicClass;
    }
    // The reported class follows the annotated flag at the time of the call, so one double can
    // stand for a plain shape or for a path with an annotation.
    const CLVGraphicClass &graphicClass() const override
    {
        return annotated ? pathClass() : CLVGraphic::staticGraphicClass();
    }
    bool acceptsAnnotation() const override { return annotated; }
    bool annotationInUse() const override { return annotated; }
    void changeTextColorWithUndo(const GraphicsColor &color) override { textColor = color; }
    // The text is dropped and only the call is counted, so a count of zero proves that the group
    // passed this member over.
    void setTextContents(const AttributedText &) override { ++contentsSet; }
    void changeFontFamily(const QString &family) override { annotationFamily = family; }
    bool textBackground() const override { return true; }

    bool annotated = false;
    std::optional<GraphicsColor> textColor;
    QString annotationFamily;
    int contentsSet = 0;
};

// A group's text commands, which it answers as its text-editing role.
TextEditingRole &textOf(CLVGroup &group)
{
    return *group.role<TextEditingRole>();
}
// Lets a test ask a temporary group directly. The temporary dies at the end of the full
// expression, so the returned reference must be used in the same statement and not stored.
TextEditingRole &textOf(CLVGroup &&group)
{
    return *group.role<TextEditingRole>();
}

// The default member initialisers run before the constructor body, so the group and its three
// texts exist when they are joined, although they are declared below it. The empty text stands
// between the other two to show whether it disturbs the offsets.
struct FanOutGroup {
    FanOutGroup() { group->groupAddGraphics({first, empty, third}); }
    std::shared_ptr<FanOutText> first = std::make_shared<FanOutText>(QStringLiteral("ab"));
    std::shared_ptr<FanOutText> empty = std::make_shared<FanOutText>();
    std::shared_ptr<FanOutText> third = std::make_shared<FanOutText>(QStringLiteral("cd"));
    std::shared_ptr<CLVGroup> group = std::make_shared<CLVGroup>();
};

TEST(GroupText, theCombinedTextMapsLocationsToTheMemberThatHoldsThem)
{
    FanOutGroup fixture;
    EXPECT_EQ(textOf(*fixture.group).textTarget(), QStringLiteral("ab cd ")) << "the empty text adds no separator";

    struct Case {
        Index location;
        const CLVGraphic *member;
        Index rewritten;
    };
    // In "ab cd " the first text holds 0 and 1, the separators stand at 2 and 5, and the third
    // text holds 3 and 4. Its start is subtracted, so 4 becomes 4 - 3 = 1. On a separator or past
    // the end there is no member and the location stays as it was.
    const Case cases[] = {
        {0, fixture.first.get(), 0}, {1, fixture.first.get(), 1}, {2, nullptr, 2},
        {3, fixture.third.get(), 0}, {4, fixture.third.get(), 1}, {5, nullptr, 5},
        {6, nullptr, 6},             {100, nullptr, 100},
    };
    for (const Case &c : cases) {
        // graphicWithRange rewrites the location in place, so each case needs a fresh range.
        CLVRange range{c.location, 1};
        EXPECT_EQ(fixture.group->textEditing().graphicWithRange(range), c.member) << c.location;
        EXPECT_EQ(range.location, c.rewritten) << c.location;
    }

    // Location 4 is the "d", which the third text receives as {1, 1}. Location 6 equals the length
    // of the combined text, so that highlight reaches no member and is dropped.
    textOf(*fixture.group).addHighlightRange(CLVHighlightRange::withRange({4, 1}));
    textOf(*fixture.group).addHighlightRange(CLVHighlightRange::withRange({6, 1}));
    EXPECT_EQ(fixture.first->highlights.count(), 0);
    ASSERT_EQ(fixture.third->highlights.count(), 1) << "past the end finds no member";
    EXPECT_EQ(fixture.third->highlights.rangeAtIndex(0), (CLVRange{1, 1}));
    EXPECT_EQ(textOf(*fixture.group).textHighlightRanges().size(), 1U);

    textOf(*fixture.group).replaceWithString(QStringLiteral("XY"), {3, 1});
    EXPECT_EQ(fixture.third->contents.text, QStringLiteral("XYd"));

    // The shape adds neither text nor separator. The inner group gives "ab XYd " with its own
    // closing separator, and the outer group adds one more after it, hence the two spaces at the
    // end.
    const auto nested = std::make_shared<CLVGroup>();
    nested->groupAddGraphics({std::make_shared<FanOutShape>(), fixture.group});
    EXPECT_TRUE(textOf(*nested).hasTextTarget()) << "a group holding text is text-bearing";
    EXPECT_EQ(textOf(*nested).textTarget(), QStringLiteral("ab XYd  "));
    EXPECT_EQ(textOf(CLVGroup()).textTarget(), QString());
}

TEST(GroupText, highlightsAreGatheredUnmergedInMemberOrder)
{
    // Each member's ranges are in its own text, so ranges at the same or overlapping places in two
    // members are different highlights: none may be joined to another, and each keeps its kind.
    FanOutGroup fixture;
    const CLVHighlightRange firstSpelling{{0, 2}, kHighlightTypeSpelling, Color::srgb(1, 0, 0), {}};
    const CLVHighlightRange thirdGrammar{{0, 2}, kHighlightTypeGrammar, {}, Color::srgb(0, 0, 1)};
    const CLVHighlightRange lastPlain = CLVHighlightRange::withRange({1, 1});
    fixture.first->addHighlightRange(firstSpelling);
    fixture.third->addHighlightRange(thirdGrammar);
    const auto lastText = std::make_shared<FanOutText>(QStringLiteral("ef"));
    lastText->addHighlightRange(lastPlain);
    const auto nested = std::make_shared<CLVGroup>();
    // The first two highlights come through the inner group and the last from a direct member, so
    // the expected order also covers gathering through a nested group.
    nested->groupAddGraphics({std::make_shared<FanOutShape>(), fixture.group, lastText});

    const std::vector<CLVHighlightRange> gathered = textOf(*nested).textHighlightRanges();
    EXPECT_EQ(gathered, (std::vector<CLVHighlightRange>{firstSpelling, thirdGrammar, lastPlain}));
    EXPECT_TRUE(textOf(CLVGroup()).textHighlightRanges().empty());
}

TEST(GroupText, queriesTakeTheFirstAnswerByTheirOwnRules)
{
    FanOutGroup fixture;
    fixture.first->alignment = 2;
    fixture.third->alignment = 1;
    EXPECT_EQ(textOf(*fixture.group).paragraphAlignment(), 2);

    // The first member answers textBackground even without text.
    const auto shape = std::make_shared<FanOutShape>();
    const auto withShape = std::make_shared<CLVGroup>();
    withShape->groupAddGraphics({shape, std::make_shared<FanOutText>(QStringLiteral("x"))});
    EXPECT_TRUE(textOf(*withShape).textBackground());
    EXPECT_FALSE(textOf(*fixture.group).textBackground());
    EXPECT_FALSE(textOf(CLVGroup()).textBackground());
    EXPECT_EQ(textOf(CLVGroup()).paragraphAlignment(), 0);

    // The overline pair keeps the caller's values when no member carries text.
    FontTraits traits{true, true, true, true, true, true, true};
    // The flags all start as true, so a false afterwards can only have been written by the call.
    textOf(CLVGroup()).checkTraitsAcceptsBold(traits);
    EXPECT_FALSE(traits.acceptsBold || traits.acceptsItalic || traits.isBold || traits.isItalic || traits.isOblique);
    EXPECT_TRUE(traits.isOverline && traits.acceptsOverline);
    // isBold was cleared by the call above, so true must now come from the first member. The other
    // two would write false, so the result also shows that asking stops at the first text.
    fixture.first->bold = true;
    textOf(*fixture.group).checkTraitsAcceptsBold(traits);
    EXPECT_TRUE(traits.isBold);

    // The bits start above zero to show that the group resets them when it has no text, unlike the
    // overline pair above, which it leaves alone.
    UnderlineTraits underline{true, 5, 6};
    textOf(CLVGroup()).checkTraitsAcceptsUnderline(underline);
    EXPECT_FALSE(underline.acceptsUnderline);
    EXPECT_EQ(underline.underlineBits + underline.strikeBits, 0);
}

TEST(GroupText, coloursReachEveryMemberAndContentsOnlyTextMembers)
{
    const auto shape = std::make_shared<FanOutShape>();
    const auto text = std::make_shared<FanOutText>(QStringLiteral("x"));
    CLVGroup group;
    group.groupAddGraphics({shape, text});
    const GraphicsColor red{1, 0, 0, 1};
    textOf(group).changeTextColorWithUndo(red);
    EXPECT_EQ(shape->textColor, red);
    EXPECT_EQ(text->textColor, red);

    AttributedText replacement;
    replacement.text = QStringLiteral("new");
    textOf(group).setTextContents(replacement);
    EXPECT_EQ(shape->contentsSet, 0);
    EXPECT_EQ(text->contents.text, QStringLiteral("new"));
}

TEST(GroupText, aFontFamilyChangeReachesTextAndAnnotationsAndUndoesInOneStep)
{
    ShownDocument shown;
    FanOutGroup fixture;
    const auto path = std::make_shared<FanOutShape>();
    path->annotated = true;
    const auto plain = std::make_shared<FanOutShape>();
    // The group now holds three texts, an annotated path and a plain shape, so a single command
    // meets a member of each sort.
    fixture.group->groupAddGraphics({path, plain});
    shown.add(fixture.group);

    UndoManager &undo = shown.document.undoManager();
    // The explicit grouping gathers whatever the members' changes register into one step, so the
    // single undo below has to bring all the texts back.
    undo.beginUndoGrouping();
    textOf(*fixture.group).changeFontFamily(QStringLiteral("Serif"));
    undo.endUndoGrouping();
    EXPECT_EQ(fixture.first->contents.text, QStringLiteral("Serif:ab"));
    // An empty text area is changed too: it is chosen for being text, not for having characters.
    EXPECT_EQ(fixture.empty->contents.text, QStringLiteral("Serif:"));
    EXPECT_EQ(path->annotationFamily, QStringLiteral("Serif"));
    EXPECT_TRUE(plain->annotationFamily.isEmpty());

    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(fixture.first->contents.text, QStringLiteral("ab"));
    EXPECT_EQ(fixture.third->contents.text, QStringLiteral("cd"));
    // Nothing is left to undo, so the change took one step and no other step lies beneath it.
    EXPECT_FALSE(undo.canUndo());
    ASSERT_TRUE(undo.redo());
    EXPECT_EQ(fixture.third->contents.text, QStringLiteral("Serif:cd"));

    FanOutGroup alone;
    textOf(*alone.group).changeFontFamily(QStringLiteral("Sans"));
    EXPECT_EQ(alone.first->contents.text, QStringLiteral("Sans:ab")) << "changed without a document to undo on";
}

} // namespace
} // namespace velloran
