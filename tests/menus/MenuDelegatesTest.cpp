// The five submenu delegates: their refreshes and their answers to the key query.
#include "support/MenuPreparationRig.h"

#include "model/group/CLVFreeTransformInteractive.h"
#include "model/group/CLVGroup.h"
#include "model/group/CLVInteractive.h"
#include "model/group/CLVPivotInteractive.h"
#include "text/area/CLVTextArea.h"
#include "ui/menus/delegates/CLVCloakMenuDelegate.h"
#include "ui/menus/delegates/CLVInteractiveMenuDelegate.h"
#include "ui/menus/delegates/CLVOutlineMenuDelegate.h"
#include "ui/menus/delegates/CLVSpellCheckMenuDelegate.h"

#include <QKeyEvent>
#include <QMenu>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::MenuPreparationRig;

// The defaults mean that the key does not fire and no item was named; tag 0 stands for no item.
struct DelegateKeyAnswer {
    bool fires = false;
    int tag = 0;
};

// The delegate must decide: an empty answer fails the test here, but is then read as false so that
// the remaining checks still run. The event carries no text, so the delegate has only the key code
// and the modifiers to go by.
DelegateKeyAnswer askDelegateKey(MenuDelegate &delegate, QMenu *menu, int key, Qt::KeyboardModifiers modifiers)
{
    const QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QAction *item = nullptr;
    const std::optional<bool> answer = delegate.menuHasKeyEquivalent(menu, event, &item);
    EXPECT_TRUE(answer.has_value());
    return {answer.value_or(false), item ? menuItemTag(item) : 0};
}

// Modifiers follow Qt's naming on macOS, where ControlModifier is the Command key, MetaModifier is
// the Control key and AltModifier is Option.
TEST(MenuDelegates, InteractiveKeysAreDecidedByTheFirstItemWithTheKey)
{
    MenuPreparationRig rig;
    // Stops the test when the menu did not load, before any submenu is looked up in it.
    ASSERT_TRUE(rig.mainMenu);
    CLVInteractiveMenuDelegate delegate(*rig.validation);
    QMenu *interactive = rig.submenu(515000);
    rig.openDrawing();
    // One plain group that can go interactive is enough for 515001 to be allowed, so the refusals
    // that follow come from the key combination and not from the selection.
    rig.canvas.selection = {std::make_shared<CLVGroup>()};
    rig.canvas.canGoInteractive = true;

    // 515001 (Command-Option-K) comes before 515006 (Command-K): only it decides.
    DelegateKeyAnswer answer = askDelegateKey(delegate, interactive, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(answer.fires);
    EXPECT_EQ(answer.tag, 515001);
    // 515001 is the first item with K and lacks the right modifiers, so the answer is no even
    // though 515006 further down matches Command-K exactly.
    answer = askDelegateKey(delegate, interactive, Qt::Key_K, Qt::ControlModifier);
    EXPECT_FALSE(answer.fires) << "the second item's combination is never looked at";
    // Shift spells a capital K, which is another key.
    EXPECT_FALSE(askDelegateKey(delegate, interactive, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier).fires);
    // One modifier too many is refused as well: the combination has to match exactly, unlike in
    // the spelling submenu, where an extra Shift is accepted.
    EXPECT_FALSE(askDelegateKey(delegate, interactive, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier).fires);
    // A key tried without success still gets a definite no, not an empty answer; the helper checks
    // this.
    EXPECT_FALSE(askDelegateKey(delegate, interactive, Qt::Key_Q, Qt::ControlModifier).fires);

    // Command-Control-P is the pivot item: it needs a graphic that can take a pivot.
    EXPECT_FALSE(askDelegateKey(delegate, interactive, Qt::Key_P, Qt::ControlModifier | Qt::MetaModifier).fires);
    rig.canvas.canGoPivot = true;
    EXPECT_EQ(askDelegateKey(delegate, interactive, Qt::Key_P, Qt::ControlModifier | Qt::MetaModifier).tag, 515007);

    // No selection, or no drawing: NO.
    rig.canvas.selection.clear();
    EXPECT_FALSE(askDelegateKey(delegate, interactive, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier).fires);
    // The selection is put back so that the missing main window is the only reason left for the
    // refusal.
    rig.canvas.selection = {std::make_shared<CLVGroup>()};
    rig.host.mainWindow = nullptr;
    EXPECT_FALSE(askDelegateKey(delegate, interactive, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier).fires);
}

// Calls the rule directly, with no menu or key involved. Its answer depends on the item's tag, the
// kind of graphic and what the canvas says the graphic can do.
TEST(MenuDelegates, TheInteractiveRuleByTagAndSubject)
{
    test::RecordingMenuCanvas canvas;
    const auto group = std::make_shared<CLVGroup>();
    const auto interactive = std::make_shared<CLVInteractive>();
    const auto freeTransform = std::make_shared<CLVFreeTransformInteractive>();
    const auto pivot = std::make_shared<CLVPivotInteractive>();
    const auto textArea = std::make_shared<CLVTextArea>();
    const auto rotated = std::make_shared<CLVFreeTransformInteractive>();
    // A quarter turn with no shift, which is enough to make the transform differ from the identity
    // and give the reset item something to undo.
    rotated->setGraphicTransform(CLVAffineTrans(AffineTransform{0, 1, -1, 0, 0, 0}));
    const struct {
        const char *name;
        int tag;
        // Borrowed from the shared pointers above, which live until the test ends.
        const CLVGraphic *subject;
        // For 515002 and 515003 a plain group is judged by canGo and an interactive by canGoScale.
        // The row "scale: group that cannot go" shows it: canGoScale is true, yet the group is
        // refused. For 515008 neither flag counts: the identity transform is refused with both
        // true, and the rotated one allowed with both false.
        bool canGo;
        bool canGoScale;
        bool allowed;
    } cases[] = {
        {"plain group, can go", 515001, group.get(), true, false, true},
        {"plain group, cannot go", 515004, group.get(), false, false, false},
        {"interactive, cannot go", 515005, interactive.get(), false, false, true},
        {"edit: text area refused", 515002, textArea.get(), true, false, false},
        {"scale: text area allowed", 515003, textArea.get(), true, false, true},
        {"edit: group that can go", 515002, group.get(), true, false, true},
        {"edit: interactive that can scale", 515002, interactive.get(), false, true, true},
        {"scale: interactive that cannot scale", 515003, interactive.get(), false, false, false},
        {"scale: group that cannot go", 515003, group.get(), false, true, false},
        {"free transform: already one", 515006, freeTransform.get(), false, false, true},
        {"free transform: plain interactive", 515006, interactive.get(), false, false, false},
        {"pivot: already one", 515007, pivot.get(), false, false, true},
        {"pivot: free transform is not a pivot", 515007, freeTransform.get(), false, false, false},
        {"reset: identity transform", 515008, freeTransform.get(), true, true, false},
        {"reset: rotated", 515008, rotated.get(), false, false, true},
        {"reset: not a free transform", 515008, group.get(), true, true, false},
        {"tag outside the list", 515009, group.get(), true, true, false},
    };
    // All rows share one canvas, so both flags are set anew each time; otherwise a row would
    // inherit the values of the one before.
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        canvas.canGoInteractive = row.canGo;
        canvas.canGoScale = row.canGoScale;
        EXPECT_EQ(CLVInteractiveMenuDelegate::interactiveRuleAllows(row.tag, canvas, *row.subject), row.allowed);
    }
}

// These two delegates answer with a definite no, which the helper tells apart from giving no
// answer. A drawing is open, so its absence cannot be the reason.
TEST(MenuDelegates, CloakAndOutlineKeysNeverFireThroughTheirSubmenus)
{
    MenuPreparationRig rig;
    ASSERT_TRUE(rig.mainMenu);
    rig.openDrawing();
    CLVCloakMenuDelegate cloak(*rig.validation);
    CLVOutlineMenuDelegate outline(*rig.validation);
    EXPECT_FALSE(askDelegateKey(cloak, rig.submenu(9516000), Qt::Key_J, Qt::ControlModifier | Qt::MetaModifier).fires);
    EXPECT_FALSE(askDelegateKey(outline, rig.submenu(9524000), Qt::Key_O, Qt::ControlModifier | Qt::AltModifier).fires);
}

// Two conditions must hold together: the item's modifiers are held, with an extra Shift tolerated,
// and the canvas validates the item.
TEST(MenuDelegates, SpellingKeysNeedTheItemsModifiersAndTheCanvasValidation)
{
    MenuPreparationRig rig;
    ASSERT_TRUE(rig.mainMenu);
    rig.openDrawing();
    CLVSpellCheckMenuDelegate delegate(*rig.validation);
    QMenu *spelling = rig.submenu(420000);
    rig.canvas.textValidator = [](QAction *item) { return menuItemTag(item) == 9420001; };

    // "Check Document Now" is Command-;: it fires with Command and Shift held.
    const DelegateKeyAnswer withShift =
        askDelegateKey(delegate, spelling, Qt::Key_Semicolon, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(withShift.fires);
    EXPECT_EQ(withShift.tag, 9420001);
    // Shows that the canvas was told to prepare before it was relied on to validate text items.
    EXPECT_TRUE(rig.canvas.calls.contains(QStringLiteral("prepareValidateText")));
    // Option alone does not stand in for the missing Command, even though the validator would
    // still accept the item.
    EXPECT_FALSE(askDelegateKey(delegate, spelling, Qt::Key_Semicolon, Qt::AltModifier).fires);
    EXPECT_FALSE(askDelegateKey(delegate, spelling, Qt::Key_Semicolon, Qt::NoModifier).fires);
    // The canvas refuses the item: NO.
    rig.canvas.textValidator = [](QAction *) { return false; };
    // Command-; is the item's own combination, so only the canvas's refusal can turn the answer to
    // no.
    EXPECT_FALSE(askDelegateKey(delegate, spelling, Qt::Key_Semicolon, Qt::ControlModifier).fires);

    // Opening the submenu refreshes the application's spelling marks.
    rig.fields.checkGrammar = true;
    delegate.menuNeedsUpdate(spelling);
    EXPECT_TRUE(rig.checked(9420008));
}

TEST(MenuDelegates, OutlineSubmenuFollowsTheFrontDocument)
{
    MenuPreparationRig rig;
    ASSERT_TRUE(rig.mainMenu);
    CLVOutlineMenuDelegate delegate(*rig.validation);
    QMenu *outlineMenu = rig.submenu(9524000);
    rig.openDrawing();
    // The limits themselves belong to the neutral range: 1.1 and 0.9 set no line mark, while 1.2
    // sets the thicker one and 0.5 the thinner one. The layers item is enabled with two layers and
    // disabled with one. The last row leaves the thinner and outline marks on, and the check
    // without a drawing relies on that, so keep it last.
    const struct {
        const char *name;
        double fraction;
        bool outlining;
        std::size_t layers;
        bool thicker, thinner, outlineChecked, layersEnabled;
    } cases[] = {
        {"exactly 1.1 checks neither", 1.1, false, 1, false, false, false, false},
        {"exactly 0.9 checks neither", 0.9, false, 2, false, false, false, true},
        {"thicker", 1.2, false, 1, true, false, false, false},
        {"thinner", 0.5, true, 1, false, true, true, true},
    };
    // The same submenu is refreshed for each row, so marks must be cleared as well as set: after
    // "thicker", the "thinner" row expects 9524003 to be off again.
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        rig.document.linewidthFraction = row.fraction;
        rig.document.outlining = row.outlining;
        rig.document.layers = row.layers;
        delegate.menuNeedsUpdate(outlineMenu);
        // These three are enabled whenever a drawing is in front, whatever its values; 9524002
        // also depends on the layers and is checked separately below.
        for (int tag : {9524001, 9524003, 9524004})
            EXPECT_TRUE(rig.item(tag)->isEnabled()) << tag;
        EXPECT_EQ(rig.checked(9524003), row.thicker);
        EXPECT_EQ(rig.checked(9524004), row.thinner);
        EXPECT_EQ(rig.checked(9524001), row.outlineChecked);
        EXPECT_EQ(rig.item(9524002)->isEnabled(), row.layersEnabled);
    }

    // No drawing in front: all four disabled, the two line marks off, the outline mark kept.
    rig.host.mainWindow = nullptr;
    // Both marks checked below were on after the last row, so this refresh has to clear 9524004
    // and leave 9524001 untouched.
    delegate.menuNeedsUpdate(outlineMenu);
    for (int tag : {9524001, 9524002, 9524003, 9524004})
        EXPECT_FALSE(rig.item(tag)->isEnabled()) << tag;
    EXPECT_FALSE(rig.checked(9524004));
    EXPECT_TRUE(rig.checked(9524001));

    // The layers submenu is the canvas's to prepare.
    rig.openDrawing();
    delegate.menuNeedsUpdate(rig.submenu(9524002));
    // The whole list is compared, so any further recorded call to the canvas would fail here.
    EXPECT_EQ(rig.canvas.calls, QStringList{QStringLiteral("prepareOutlineLayersSubmenu")});
}

// The cloak delegate serves three submenus and picks a different canvas call for each, so the tag
// of the submenu decides what is prepared.
TEST(MenuDelegates, CloakAndInteractiveRefreshesGoToTheCanvas)
{
    MenuPreparationRig rig;
    ASSERT_TRUE(rig.mainMenu);
    rig.openDrawing();
    CLVCloakMenuDelegate cloak(*rig.validation);
    CLVInteractiveMenuDelegate interactive(*rig.validation);
    cloak.menuNeedsUpdate(rig.submenu(9516000));
    cloak.menuNeedsUpdate(rig.submenu(9516004));
    cloak.menuNeedsUpdate(rig.submenu(9516005));
    // A submenu that belongs to another delegate must be ignored. The same goes for the cloak
    // submenu handed to the interactive delegate below.
    cloak.menuNeedsUpdate(rig.submenu(9524000));
    interactive.menuNeedsUpdate(rig.submenu(515000));
    interactive.menuNeedsUpdate(rig.submenu(9516000));
    // Six refreshes leave four calls, in the order they were made; the two foreign submenus add
    // nothing.
    EXPECT_EQ(rig.canvas.calls,
              (QStringList{QStringLiteral("prepareCloakCheckmarks"), QStringLiteral("prepareCloakLayerVerticesSubmenu"),
                           QStringLiteral("prepareCloakLayerGuidelinesSubmenu"),
                           QStringLiteral("prepareInteractiveCheckMarks")}));
}

} // namespace
} // namespace velloran
