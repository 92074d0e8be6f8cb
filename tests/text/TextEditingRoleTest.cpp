// Which graphics take the text commands, and a group's hand-over of them to its text area: the
// same change, registered as one undo step, as the text area makes on its own.
#include "model/group/CLVGroup.h"
#include "model/graphic/GestureParameterRoles.h"
#include "model/hosts/DocumentDictionaryHost.h"
#include "model/hosts/FlowAroundRole.h"
#include "model/hosts/GraphicRoles.h"
#include "model/hosts/TextShadowHosts.h"
#include "model/path/periphery/ContainedParagraphRole.h"
#include "model/roles/TextEditingRole.h"
#include "model/shapes/CLVRectangle.h"
#include "text/area/CLVTextArea.h"
#include "text/TextGraphicClasses.h"
#include "text/kinds/CLVTextBubble.h"
#include "text/kinds/CLVVersionString.h"
#include "text/stamps/CLVLoadedText.h"
#include "text/attributes/TextFontManager.h"

#include "TextAttributeFixtures.h"
#include "TextEditingFixtures.h"
#include "support/PathFixtures.h"
#include "support/TestFonts.h"

#include <gtest/gtest.h>

#include <functional>

namespace velloran {
namespace {

using test::textAttributesAt;

// The index is a character position, not a run number. A run without a font gives a default QFont,
// so callers can compare without testing an optional first.
QFont fontAt(const CLVTextArea &area, Index index)
{
    const std::optional<QFont> &font = textAttributesAt(area.clvAttributedContents(), index).font;
    return font.value_or(QFont());
}

// A closed outline of 80 by 40. Each call makes a separate graphic, so one rectangle can be put in
// a group while another stays plain.
std::shared_ptr<CLVRectangle> plainRectangle()
{
    return test::pathGraphicWith<CLVRectangle>(test::polylinePath({{0, 0}, {80, 0}, {80, 40}, {0, 40}}, true));
}

TEST(TextEditingRole, onlyGraphicsThatCarryTextTakeTheTextCommands)
{
    test::EditingSessionFixture fixture(QStringLiteral("Hello"), {{100, 100}, {300, 60}});
    EXPECT_NE(fixture.area->role<TextEditingRole>(), nullptr);
    EXPECT_NE(CLVTextArea().role<TextEditingRole>(), nullptr) << "an empty text area still takes typing's commands";
    EXPECT_EQ(CLVGraphic().role<TextEditingRole>(), nullptr);

    const std::shared_ptr<CLVRectangle> rectangle = plainRectangle();
    EXPECT_EQ(rectangle->role<TextEditingRole>(), nullptr) << "a plain rectangle";
    fixture.area->setGraphicTagString(QStringLiteral("TEXT0001"));
    // The same rectangle that answered null just above is asked again once it holds the area, so
    // the role has to follow what the graphic holds now, not its class.
    rectangle->registerConnectionFromGraphic(fixture.area);
    // Stops here if the area was not taken up, since a missing role below would then say nothing
    // about the role lookup.
    ASSERT_EQ(rectangle->textContained(), fixture.area);
    TextEditingRole *contained = rectangle->role<TextEditingRole>();
    ASSERT_NE(contained, nullptr) << "a rectangle holding a text area";
    EXPECT_EQ(contained->textTarget(), QStringLiteral("Hello"));

    const auto group = std::make_shared<CLVGroup>();
    group->groupAddGraphics({plainRectangle(), fixture.area});
    const TextEditingRole *text = group->role<TextEditingRole>();
    ASSERT_NE(text, nullptr);
    // Compared as plain addresses, because the two pointers may have different static types. The
    // role has to be the very object that textEditing() returns.
    EXPECT_EQ(static_cast<const void *>(text), static_cast<const void *>(&group->textEditing()));
    EXPECT_TRUE(text->hasTextTarget());
    // For a group with a text target this agrees with role(), and for a graphic without the role
    // it gives null.
    EXPECT_EQ(textTargetRole(*group), text);
    EXPECT_EQ(textTargetRole(*plainRectangle()), nullptr);
}

TEST(TextEditingRole, aGroupHandsEachCommandToItsTextAreaAsOneUndoStep)
{
    // The predicate runs on the font three times: it must fail before the command, hold after it,
    // and fail again once the command is undone.
    struct Case {
        const char *name;
        std::function<void(TextEditingRole &)> command;
        std::function<bool(const QFont &)> changed;
    };
    // The fixture's text is DejaVu Sans at 12 points, and each row must change that. "size" sets
    // 30 outright, while "bigger" adds 2 to 12 and so expects 14.
    const Case cases[] = {
        {"bold", [](TextEditingRole &text) { text.boldTextFont(); },
         [](const QFont &font) { return (textFontTraits(font) & kTextFontTraitBold) != 0; }},
        {"size", [](TextEditingRole &text) { text.changeTextToSize(30); },
         [](const QFont &font) { return font.pointSizeF() == 30; }},
        {"bigger", [](TextEditingRole &text) { text.changeTextSize(2); },
         [](const QFont &font) { return font.pointSizeF() == 14; }},
        {"font family", [](TextEditingRole &text) { text.changeFontFamily(QStringLiteral("DejaVu Serif")); },
         [](const QFont &font) { return font.family() == QStringLiteral("DejaVu Serif"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case gives an empty undo stack, so the check for one step at the
        // end counts nothing left by an earlier case.
        test::EditingSessionFixture fixture(QStringLiteral("Hello"), {{100, 100}, {300, 60}});
        const std::shared_ptr<CLVRectangle> rectangle = plainRectangle();
        const auto group = std::make_shared<CLVGroup>();
        // The rectangle comes first and takes no text, so the group has to look past it to reach
        // the area.
        group->groupAddGraphics({rectangle, fixture.area});
        // The fixture wired only the area to its controller. The group is made afterwards and
        // needs the same wiring.
        group->copyControllerTriad(&fixture.controller, nullptr);
        UndoManager &undo = fixture.document.undoManager();
        const AttributedText before = fixture.area->clvAttributedContents();
        // Guards against a case that passes without doing anything: if the font already met the
        // predicate, the check after the command would prove nothing.
        ASSERT_FALSE(c.changed(fontAt(*fixture.area, 0)));
        ASSERT_FALSE(undo.canUndo());

        TextEditingRole *text = group->role<TextEditingRole>();
        ASSERT_NE(text, nullptr);
        c.command(*text);
        undo.closeEventGroup();
        EXPECT_TRUE(c.changed(fontAt(*fixture.area, 0)));
        // Index 4 is the last letter of "Hello". With index 0 it shows that the change reached
        // both ends of the text.
        EXPECT_TRUE(c.changed(fontAt(*fixture.area, 4))) << "the whole text";
        EXPECT_EQ(rectangle->role<TextEditingRole>(), nullptr) << "the rectangle took nothing";

        ASSERT_TRUE(undo.undo());
        EXPECT_FALSE(c.changed(fontAt(*fixture.area, 0)));
        EXPECT_EQ(fixture.area->clvAttributedContents().text, before.text);
        // After a single undo nothing may be left. A step registered by both the group and the
        // area would show up here.
        EXPECT_FALSE(undo.canUndo()) << "one step";
    }
}

// The text-area-only commands the menus, palettes and canvas give are asked of the text area
// kinds through their role; a graphic that only holds or passes on text answers none of them.
TEST(TextAreaRole, textAreaKindsAnswerItAndTheCommandsReachTheArea)
{
    // Held as CLVGraphic pointers, so the role is asked for through the base class, without the
    // caller knowing the kind.
    const std::shared_ptr<CLVGraphic> kinds[] = {std::make_shared<CLVTextArea>(), std::make_shared<CLVCenterText>(),
                                                 std::make_shared<CLVTextBubble>(), std::make_shared<CLVPageStamp>()};
    for (const std::shared_ptr<CLVGraphic> &kind : kinds)
        EXPECT_NE(kind->role<TextAreaRole>(), nullptr) << kind->graphicClass().name;

    test::EditingSessionFixture fixture(QStringLiteral("Hello"), {{100, 100}, {300, 60}});
    const std::shared_ptr<CLVRectangle> rectangle = plainRectangle();
    fixture.area->setGraphicTagString(QStringLiteral("TEXT0001"));
    rectangle->registerConnectionFromGraphic(fixture.area);
    // Holding an area is enough for TextEditingRole but not for this role, so code that needs a
    // real text area cannot be handed a shape by mistake.
    EXPECT_EQ(rectangle->role<TextAreaRole>(), nullptr) << "a shape holding text";
    const auto group = std::make_shared<CLVGroup>();
    group->groupAddGraphics({plainRectangle(), std::make_shared<CLVTextArea>()});
    EXPECT_EQ(group->role<TextAreaRole>(), nullptr) << "a group holding a text area";
    EXPECT_EQ(CLVGraphic().role<TextAreaRole>(), nullptr);

    TextAreaRole *area = fixture.area->role<TextAreaRole>();
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(area->isLinkedText());
    EXPECT_EQ(area->firstFontPointSize(), std::optional<double>(12));

    UndoManager &undo = fixture.document.undoManager();
    const Color red = Color::srgb(1, 0, 0);
    area->changeTextColorWithUndo(std::optional<Color>(red));
    undo.closeEventGroup();
    // Index 3 lies inside the only run, so one character stands for the whole text. After the undo
    // the colour must be the fixture's gray 0 again, not an absent colour.
    EXPECT_EQ(textAttributesAt(fixture.area->clvAttributedContents(), 3).foreColor, std::optional<Color>(red));
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(textAttributesAt(fixture.area->clvAttributedContents(), 3).foreColor, std::optional<Color>(Color::gray(0)));

    // Kept as a copy from before the command. The check below asks only for a greater weight, not
    // for a particular one.
    const QFont before = fontAt(*fixture.area, 0);
    area->changeTextWeightHeavier(true);
    undo.closeEventGroup();
    EXPECT_GT(fontAt(*fixture.area, 0).weight(), before.weight()) << "one weight heavier";
}

// The palettes, the shadows, the time format sheet and the document dictionary ask text kinds
// for their families through roles: every text area answers flow-around, rotation, shadow text
// and paragraph; only date stamps the time stamp, only the version text the version string.
TEST(TextEditingRole, textKindsAnswerTheirOwnFamiliesOfParameters)
{
    // The flag "text" stands for four roles at once: flow-around, rotation, shadow text and
    // paragraph. The other two flags stand for one role each.
    struct Row {
        const char *className;
        bool text;
        bool timeStamp;
        bool version;
    };
    // CLVPathStamp is a stamp without a date, so it must not answer the time stamp role.
    // CLVRectangle is the counterexample that answers none of the six.
    const Row rows[] = {
        {"CLVTextArea", true, false, false},       {"CLVCreateTimeStamp", true, true, false},
        {"CLVPathStamp", true, false, false},      {"CLVVersionString", true, false, true},
        {"CLVRectangle", false, false, false},
    };
    // The text kinds are found by their stored names once the text library has registered them,
    // as the program's start does; no other test has to have run first.
    registerTextGraphicClasses();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.className);
        const CLVGraphicClass *graphicClass = graphicClassNamed(QString::fromLatin1(row.className));
        // The lookup gives a null pointer for an unknown name, and the class is dereferenced next,
        // so the test has to stop here.
        ASSERT_NE(graphicClass, nullptr);
        const std::shared_ptr<CLVGraphic> graphic = graphicClass->make();
        // Rotation and paragraph are asked through a const reference, the other roles through the
        // mutable graphic, so both forms of role() are exercised.
        const CLVGraphic &asConst = *graphic;
        // Comparing against the row's flag checks absence as strictly as presence: a role answered
        // by the wrong kind fails too.
        EXPECT_EQ(graphic->role<FlowAroundRole>() != nullptr, row.text);
        EXPECT_EQ(asConst.role<TextRotationRole>() != nullptr, row.text);
        EXPECT_EQ(graphic->role<TextShadowArea>() != nullptr, row.text);
        EXPECT_EQ(asConst.role<ContainedParagraphRole>() != nullptr, row.text);
        EXPECT_EQ(graphic->role<TimeStampRole>() != nullptr, row.timeStamp);
        EXPECT_EQ(graphic->role<DocumentVersionStringGraphic>() != nullptr, row.version);
    }

    // The answer is the area itself: a turn set through the role is the area's.
    CLVTextArea area;
    area.role<TextRotationRole>()->setRotateRadiansText(0.5);
    EXPECT_DOUBLE_EQ(area.rotateRadiansText(), 0.5);
    CLVVersionString version;
    // The cast gives the address of the role's base within the object, so equality shows that the
    // role is the version text itself and not a helper beside it.
    EXPECT_EQ(version.role<DocumentVersionStringGraphic>(), static_cast<DocumentVersionStringGraphic *>(&version));
}

} // namespace
} // namespace velloran
