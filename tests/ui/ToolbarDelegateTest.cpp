// The toolbar delegate of a drawing window: its identifier lists, the catalogue of builders, the
// command items' targets, tags and validation, images, the removal of an item's undo actions and
// the shape check of stored pop-down choices.
#include "DocumentWindowFixture.h"
#include "ToolbarTestDoubles.h"

#include "platform/PropertyList.h"
#include "ui/WidgetTheme.h"
#include "ui/palettes/tools/CLVToolPanel.h"
#include "ui/panels/toolbar/CLVToolbar.h"
#include "ui/panels/toolbar/SharedToolbarPalettes.h"
#include "ui/panels/toolbar/ToolbarImages.h"
#include "ui/panels/tools/CLVToolMatrix.h"
#include "ui/toolbar/CLVDocToolbarDelegate.h"
#include "ui/toolbar/CLVSpaceToolbarItem.h"
#include "ui/toolbar/CLVToolbarMenuItem.h"
#include "ui/toolbar/CLVToolbarPopdown.h"
#include "ui/toolbar/CLVZoomToolbarMenuItem.h"
#include "ui/toolbar/ToolbarCanvasTarget.h"
#include "ui/toolbar/ToolbarCatalogue.h"
#include "ui/toolbar/ToolbarIdentifiers.h"
#include "ui/toolbar/ToolbarMenuEntry.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QSet>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::DocumentWindowFixture;

// Sets up a window with its document, a recording choice host and the delegate under test. The
// members are built in the order they are declared, and the delegate takes pointers to the two
// before it, so it has to stay last. It is then also destroyed first, while what it points to
// still exists.
struct ToolbarDelegateFixture {
    ToolbarDelegateFixture() : delegate(window.controller.get(), window.document.get(), window.controller->canvasContext(), &choices)
    {
        // The view is set after the delegate has already received the host's address, so the
        // delegate sees it through the pointer the next time it asks.
        choices.view = window.view;
    }
    // Each call builds a new item owned by the caller. A temporary item lives until the end of its
    // statement, which is why many tests below can chain straight onto the result.
    std::unique_ptr<CLVToolbarItem> item(const char *identifier) const
    {
        return delegate.itemForItemIdentifier(QString::fromLatin1(identifier));
    }

    DocumentWindowFixture window;
    test::RecordingChoiceHost choices;
    CLVDocToolbarDelegate delegate;
};

QStringList popdownMemberLabels(const CLVToolbarMenuItem &item)
{
    // The members are the entries after the face, in the menu form's order with their labels.
    QStringList labels;
    for (QAction *entry : item.menuFormRepresentation()->menu()->actions())
        labels << entry->text();
    return labels;
}

TEST(ToolbarIdentifierLists, AllowedDefaultAndSelectableListsKeepTheirOrderAndCounts)
{
    const QStringList &allowed = toolbarAllowedItemIdentifiers();
    // The size is asserted before front() and back() are used, as both need a list with entries.
    ASSERT_EQ(allowed.size(), 209);
    // A set drops repeats, so an equal count proves that no identifier is listed twice.
    EXPECT_EQ(QSet<QString>(allowed.begin(), allowed.end()).size(), 209);
    EXPECT_EQ(allowed.front(), QStringLiteral("LayersToolbarIdentifier"));
    EXPECT_EQ(allowed.indexOf(QStringLiteral("NSToolbarPrintItemIdentifier")), 20);
    EXPECT_EQ(allowed.indexOf(QStringLiteral("NSToolbarShowColorsItemIdentifier")), 44);
    EXPECT_EQ(allowed.back(), QStringLiteral("StarToolbarItemIdentifier"));
    // These spellings are the keys themselves. The allowed list, the catalogue and the lookups in
    // the tests below must agree letter for letter, so tidying one of them breaks the match.
    for (const char *misspelt : {"CitToolbarItemIdentifier", "CLVInstantAlplayToolbarItemIdentifier",
                                 "ContinousBezierToolbarItemIdentifier", "CLvNumerateToolbarItemIdentifier",
                                 "EquilateralPolygonToolItemIdentifier"})
        EXPECT_TRUE(allowed.contains(QLatin1String(misspelt))) << misspelt;

    const QStringList &defaults = toolbarDefaultItemIdentifiers();
    ASSERT_EQ(defaults.size(), 28);
    QList<int> spaces;
    // The space is the same identifier repeated, so its positions are collected one by one;
    // indexOf() would report only the first. The default list therefore holds duplicates, unlike
    // the allowed list.
    for (int i = 0; i < defaults.size(); ++i) {
        if (defaults[i] == QLatin1String(kSpaceToolbarItemIdentifier))
            spaces << i;
    }
    EXPECT_EQ(spaces, (QList<int>{2, 8, 16, 21, 26}));
    EXPECT_EQ(defaults.back(), QLatin1String(kCustomizeToolbarItemIdentifier));

    const QStringList &selectable = toolbarSelectableItemIdentifiers();
    ASSERT_EQ(selectable.size(), 50);
    EXPECT_EQ(selectable.front(), QStringLiteral("RndRectToolbarItemIdentifier"));
    EXPECT_EQ(selectable.back(), QLatin1String(kSpaceToolbarItemIdentifier));
    for (const char *notSelectable : {"CLVArrowToolToolbarItemIdentifier", "CLVTextToolbarItemIdentifier",
                                      "CornerToolbarItemIdentifier", "CLVZoomMenuToolbarItemIdentifier"})
        EXPECT_FALSE(selectable.contains(QLatin1String(notSelectable))) << notSelectable;
    EXPECT_TRUE(selectable.contains(QStringLiteral("FlipMenuToolbarIdentifier")));
}

TEST(ToolbarCatalogue, EveryOwnIdentifierHasOneBuilderNamedByTheRuleOrItsException)
{
    const QStringList &allowed = toolbarAllowedItemIdentifiers();
    QSet<QString> builders;
    int exceptions = 0;
    for (const QString &identifier : allowed) {
        const ToolbarCatalogueRow *row = toolbarCatalogueRow(identifier);
        // Identifiers with this prefix have no row in the catalogue. There are two of them, which
        // is how 209 allowed identifiers lead to 207 rows.
        if (identifier.startsWith(QLatin1String("NSToolbar"))) {
            EXPECT_EQ(row, nullptr) << qPrintable(identifier);
            continue;
        }
        ASSERT_NE(row, nullptr) << qPrintable(identifier);
        const QString builder = QString::fromLatin1(row->builder);
        builders.insert(builder);
        // The rule strips a known prefix and a known ending, then wraps the rest.
        // CLHandToolbarItemIdentifier loses "CL" and "ToolbarItemIdentifier", leaving Hand, which
        // gives rtnHandToolbarItem.
        QString stem = identifier;
        // "CL" has to come last. Tried first, it would match the longer prefixes too and leave a
        // stray V or v at the front of the stem.
        for (const char *prefix : {"CLV", "CLv", "CL"}) {
            if (stem.startsWith(QLatin1String(prefix))) {
                stem.remove(0, int(qstrlen(prefix)));
                break;
            }
        }
        // No ending here is the tail of another, so their order doesn't matter. The last one
        // serves identifiers such as EquilateralPolygonToolItemIdentifier, which lack "bar".
        for (const char *ending : {"ToolbarItemIdentifier", "ToolbarIdentifier", "ToolItemIdentifier"}) {
            if (stem.endsWith(QLatin1String(ending))) {
                stem.chop(int(qstrlen(ending)));
                break;
            }
        }
        // TabDocToolbarIdentifier is one exception: the rule gives rtnTabDocToolbarItem while the
        // catalogue says rtnTabstopDocToolbarItem.
        if (builder != QStringLiteral("rtn") + stem + QStringLiteral("ToolbarItem"))
            ++exceptions;
    }
    EXPECT_EQ(toolbarCatalogueRows().size(), 207u);
    // As many different builder names as rows, so no two identifiers share a builder.
    EXPECT_EQ(builders.size(), 207);
    EXPECT_EQ(exceptions, 29);
    // The first two rows follow the rule and the other four are exceptions, so the public lookup
    // is checked for both cases.
    const struct {
        const char *identifier;
        const char *builder;
    } rows[] = {
        {"CLHandToolbarItemIdentifier", "rtnHandToolbarItem"},
        {"SendMenuToolbarIdentifier", "rtnSendMenuToolbarItem"},
        {"CitToolbarItemIdentifier", "rtnCutToolbarItem"},
        {"CLVConvertWeldedBezierToolbarItemIdentifier", "rtnConvertWeldedBezieroolbarItem"},
        {"TabDocToolbarIdentifier", "rtnTabstopDocToolbarItem"},
        {"CLVSpaceToolbarItemIdentifier", "rtnCLVSpaceToolbarItem"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(CLVDocToolbarDelegate::builderNameForIdentifier(QLatin1String(row.identifier)), QLatin1String(row.builder));
}

TEST(ToolbarDelegate, BuildsANewItemForEachOwnIdentifierAndNothingForOthers)
{
    ToolbarDelegateFixture fixture;
    for (const QString &identifier : fixture.delegate.toolbarAllowedItemIdentifiers()) {
        std::unique_ptr<CLVToolbarItem> item = fixture.delegate.itemForItemIdentifier(identifier);
        if (identifier.startsWith(QLatin1String("NSToolbar"))) {
            EXPECT_EQ(item, nullptr);
            continue;
        }
        ASSERT_NE(item, nullptr) << qPrintable(identifier);
        EXPECT_EQ(item->itemIdentifier(), identifier);
        // Being checkable is tied to the selectable list in both directions: an item in the list
        // must be checkable, and one outside it must not be.
        EXPECT_EQ(item->isCheckable(), toolbarSelectableItemIdentifiers().contains(identifier)) << qPrintable(identifier);
    }
    // Unknown and empty identifiers are answered with null, so a caller has to test the result
    // before using it.
    EXPECT_EQ(fixture.item("NoSuchToolbarItemIdentifier"), nullptr);
    EXPECT_EQ(fixture.item(""), nullptr);

    const std::unique_ptr<CLVToolbarItem> first = fixture.item("CLVAlignMenuToolbarItemIdentifier");
    const std::unique_ptr<CLVToolbarItem> second = fixture.item("CLVAlignMenuToolbarItemIdentifier");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    // A widget can have only one parent, so two copies of a pop-down can't share a view. The
    // comparison also proves that a view exists, because two null pointers would be equal.
    EXPECT_NE(first->view(), second->view());
}

TEST(ToolbarDelegate, SpaceItemsAreBlankDisabledAndDuplicable)
{
    ToolbarDelegateFixture fixture;
    const std::unique_ptr<CLVToolbarItem> space = fixture.item(kSpaceToolbarItemIdentifier);
    ASSERT_TRUE(dynamic_cast<CLVSpaceToolbarItem *>(space.get()));
    EXPECT_EQ(space->label(), QStringLiteral(" "));
    EXPECT_EQ(space->paletteLabel(), QStringLiteral(" "));
    EXPECT_TRUE(space->allowsDuplicatesInToolbar());
    // Validation is what decides the enabled state, so it runs before the check; the space must
    // stay disabled even then.
    space->validate();
    EXPECT_FALSE(space->isEnabled());
    EXPECT_EQ(space->actionName(), QStringLiteral("doNothingSpaceToolAction:"));
}

TEST(ToolbarDelegate, DrawingToolsMayRepeatButPlainToolsMayNot)
{
    ToolbarDelegateFixture fixture;
    // The four lines compare two tools that may repeat with two that may not. Both sorts draw or
    // act through the palettes, so the difference has to come from the catalogue and can't be told
    // from the item's label.
    EXPECT_TRUE(fixture.item("RectangleToolbarItemIdentifier")->allowsDuplicatesInToolbar());
    EXPECT_TRUE(fixture.item("StarToolbarItemIdentifier")->allowsDuplicatesInToolbar());
    EXPECT_FALSE(fixture.item("CLHandToolbarItemIdentifier")->allowsDuplicatesInToolbar());
    EXPECT_FALSE(fixture.item("CogToolbarItemIdentifier")->allowsDuplicatesInToolbar());
    // A duplicable tool is a plain item underneath: no pop-down, no choice.
    const std::unique_ptr<CLVToolbarItem> rectangle = fixture.item("RectangleToolbarItemIdentifier");
    EXPECT_EQ(rectangle->view(), nullptr);
    EXPECT_TRUE(rectangle->clvSelectedItemTags().isEmpty());
}

TEST(ToolbarDelegate, PopdownsGatherTheirMembersInMenuOrder)
{
    ToolbarDelegateFixture fixture;
    const std::unique_ptr<CLVToolbarItem> textStyle = fixture.item("CLVTextStyleMenuToolbarItemIdentifier");
    // The cast gives a borrowed pointer into the item held above. A null result would mean that
    // the identifier was built as some other kind of item.
    auto *textStyleMenu = dynamic_cast<CLVToolbarMenuItem *>(textStyle.get());
    ASSERT_TRUE(textStyleMenu);
    const QStringList textStyles = popdownMemberLabels(*textStyleMenu);
    // Nine members without Overline: a style can be left out of the pop-down, so the contents are
    // checked by name as well as by count.
    EXPECT_EQ(textStyles.size(), 9);
    EXPECT_FALSE(textStyles.contains(QStringLiteral("Overline")));
    EXPECT_EQ(textStyles.front(), QStringLiteral("Bold"));

    const std::unique_ptr<CLVToolbarItem> flip = fixture.item("FlipMenuToolbarIdentifier");
    // The menu form lists the 6 members alone. The button's own menu, checked next, has 7 entries
    // because its face comes first.
    EXPECT_EQ(popdownMemberLabels(*dynamic_cast<CLVToolbarMenuItem *>(flip.get())).size(), 6);
    // The button's menu: the face, then one entry per member.
    EXPECT_EQ(dynamic_cast<CLVToolbarMenuItem *>(flip.get())->popupButton()->popdownMenu()->actions().size(), 7);

    const std::unique_ptr<CLVToolbarItem> dashes = fixture.item("DashMenuToolbarIdentifier");
    EXPECT_EQ(popdownMemberLabels(*dynamic_cast<CLVToolbarMenuItem *>(dashes.get())).back(), QStringLiteral("Dash"));

    int popdowns = 0;
    for (const ToolbarCatalogueRow &row : toolbarCatalogueRows()) {
        // Both kinds are counted, so the total of 17 below includes the zoom pop-down.
        if (row.kind != ToolbarItemKind::Popdown && row.kind != ToolbarItemKind::ZoomPopdown)
            continue;
        ++popdowns;
        const std::unique_ptr<CLVToolbarItem> item = fixture.item(row.identifier);
        const bool zoom = dynamic_cast<CLVZoomToolbarMenuItem *>(item.get()) != nullptr;
        // The comparison works both ways: the zoom identifier must give the zoom class, and no
        // other pop-down may.
        EXPECT_EQ(zoom, QLatin1String(row.identifier) == QLatin1String(kZoomMenuToolbarItemIdentifier)) << row.identifier;
        ASSERT_TRUE(dynamic_cast<CLVToolbarMenuItem *>(item.get())) << row.identifier;
        EXPECT_EQ(item->tag(), kToolbarMenuItemTag);
        EXPECT_TRUE(item->allowsDuplicatesInToolbar());
    }
    EXPECT_EQ(popdowns, 17);
}

TEST(ToolbarDelegate, ParagraphItemsAndTheTextAlignPopdownArePilcrowLabelled)
{
    ToolbarDelegateFixture fixture;
    // Built from the code point U+00B6 and a space, so the expected text doesn't depend on how the
    // source is encoded.
    const QString pilcrow = QString(QChar(0x00B6)) + QLatin1Char(' ');
    const std::unique_ptr<CLVToolbarItem> centre = fixture.item("CLVTextCenterToolbarItemIdentifier");
    EXPECT_EQ(centre->label(), pilcrow + QStringLiteral("Center"));
    EXPECT_EQ(centre->paletteLabel(), centre->label());
    EXPECT_EQ(fixture.item("CLVTextAlignMenuToolbarItemIdentifier")->label(), pilcrow + QStringLiteral("Text"));
    // The counterexample: an item about text whose label has no pilcrow, so the mark can't simply
    // be added to whatever mentions text.
    EXPECT_EQ(fixture.item("CLVFitTextToolbarItemIdentifier")->label(), QStringLiteral("Fit Text"));
}

TEST(ToolbarDelegate, CanvasItemsCarryTheirMenuTagsAndSelectionDrivenEnabling)
{
    ToolbarDelegateFixture fixture;
    // The last column says whether the item needs a selection. Each row is validated first with
    // nothing selected and then with one rectangle, so an item that needs no selection must be
    // enabled both times.
    const struct {
        const char *identifier;
        const char *action;
        int tag;
        bool needsSelection;
    } rows[] = {
        {"CitToolbarItemIdentifier", "cut:", 7304000, true},
        {"CopyToolbarItemIdentifier", "copy:", 7305000, true},
        {"DeleteToolbarItemIdentifier", "delete:", 7307000, true},
        {"PasteToolbarItemIdentifier", "paste:", 306000, false},
        {"OutlineToolbarIdentifier", "outlineDrawingAction:", 0, false},
    };
    // Paste follows the clipboard, not the selection: give it something to paste.
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted words"));
    for (const auto &row : rows) {
        SCOPED_TRACE(row.identifier);
        const std::unique_ptr<CLVToolbarItem> item = fixture.item(row.identifier);
        EXPECT_EQ(item->actionName(), QLatin1String(row.action));
        EXPECT_EQ(item->tag(), row.tag);
        // The expected target is looked up from the view's own canvas context, so the item must
        // aim at this window's drawing and not just at some canvas.
        EXPECT_EQ(item->target(), toolbarCanvasTarget(&canvasContextOf(*fixture.window.view)));
        fixture.window.view->selection().clearSelection();
        // Changing the selection isn't relied on to refresh the item; validate() is called after
        // each change and before the state is read.
        item->validate();
        EXPECT_EQ(item->isEnabled(), !row.needsSelection);
        fixture.window.view->selection().selectGraphic(fixture.window.rects.front());
        item->validate();
        EXPECT_TRUE(item->isEnabled());
    }
    // Advanced Duplicate opens the duplicate-array sheet on the selection: on with one.
    const std::unique_ptr<CLVToolbarItem> duplicate = fixture.item("DuplicateToolbarIdentifier");
    EXPECT_EQ(duplicate->actionName(), QLatin1String("duplicateArray:"));
    EXPECT_EQ(duplicate->tag(), 7313003);
    // The last row of the loop left a rectangle selected, so this first validation needs no set-up
    // of its own. Clearing the selection below then has to switch the item off.
    duplicate->validate();
    EXPECT_TRUE(duplicate->isEnabled());
    fixture.window.view->selection().clearSelection();
    duplicate->validate();
    EXPECT_FALSE(duplicate->isEnabled());
}

TEST(ToolbarDelegate, JoinAndWeldLabelsNameTwoItemsEach)
{
    ToolbarDelegateFixture fixture;
    const auto convertJoin = fixture.item("CLVConvertJoinedBezierToolbarItemIdentifier");
    const auto groupJoin = fixture.item("GroupJoinToolbarIdentifier");
    const auto convertWeld = fixture.item("CLVConvertWeldedBezierToolbarItemIdentifier");
    const auto groupWeld = fixture.item("GroupWeldToolbarIdentifier");
    EXPECT_EQ(convertJoin->label(), QStringLiteral("Join"));
    EXPECT_EQ(groupJoin->label(), QStringLiteral("Join"));
    // The labels are the same, so the action name and the tag are what tells the two commands
    // apart. For the weld pair the tag alone is compared.
    EXPECT_NE(convertJoin->actionName(), groupJoin->actionName());
    EXPECT_NE(convertJoin->tag(), groupJoin->tag());
    EXPECT_EQ(convertWeld->label(), QStringLiteral("Weld"));
    EXPECT_EQ(groupWeld->label(), QStringLiteral("Weld"));
    EXPECT_NE(convertWeld->tag(), groupWeld->tag());
}

TEST(ToolbarDelegate, UndoAndRedoItemsStepTheDrawingsUndoManager)
{
    ToolbarDelegateFixture fixture;
    const auto undo = fixture.item("UndoToolbarIdentifier");
    const auto redo = fixture.item("RedoToolbarIdentifier");
    EXPECT_EQ(undo->actionName(), QStringLiteral("callUndo:"));
    EXPECT_EQ(redo->actionName(), QStringLiteral("callRedo:"));
    UndoManager &undoManager = fixture.window.document->undoManager();
    // With grouping by event switched off, the begin and end calls below decide what one undo step
    // holds, and no running event loop is needed to close it. The stack is then emptied, so that
    // the first validation finds nothing to undo.
    undoManager.setGroupsByEvent(false);
    undoManager.removeAllActions();
    undo->validate();
    EXPECT_FALSE(undo->isEnabled());

    // A plain number stands in for the drawing, and its address serves as the target of the undo
    // action.
    int value = 1;
    undoManager.beginUndoGrouping();
    // The handler registers its own reverse while the undo is running, and that becomes the redo.
    // The value goes from 1 to 2 by the edit, back to 1 by the undo item and to 2 again by the
    // redo item.
    undoManager.registerUndo(&value, [&] {
        value = 1;
        undoManager.registerUndo(&value, [&] { value = 2; });
    });
    value = 2;
    undoManager.endUndoGrouping();

    undo->validate();
    EXPECT_TRUE(undo->isEnabled());
    undo->performItemAction();
    EXPECT_EQ(value, 1);
    // The redo exists only after the undo has been performed, so this item is validated here and
    // not at the start.
    redo->validate();
    EXPECT_TRUE(redo->isEnabled());
    redo->performItemAction();
    EXPECT_EQ(value, 2);
}

TEST(ToolbarDelegate, PaletteAndToolItemsGoToTheirSharedPalettes)
{
    ToolbarDelegateFixture fixture;
    CLVToolPanel &tools = CLVToolPanel::sharedCLVToolPanel();
    // Checks that the main palette's name leads to the very panel inspected below. If it led
    // elsewhere, the hand item could work and the test would look at the wrong tool.
    ASSERT_EQ(sharedToolbarPalette(QLatin1String(kMainToolPaletteName))->toolController(), &tools);
    auto *application = dynamic_cast<RecordingToolbarPalette *>(sharedToolbarPalette(QLatin1String(kAppDelegateTargetName)));
    ASSERT_TRUE(application);
    // The recorder is a shared palette and may still hold actions sent earlier, so it is emptied
    // to make the count below exact.
    application->clearRecord();

    fixture.item("CLHandToolbarItemIdentifier")->performItemAction();
    fixture.item("StyleDocToolbarIdentifier")->performItemAction();
    // The hand item chose the main palette's hand tool.
    EXPECT_EQ(tools.toolMatrix()->selectedCell(), std::make_pair(CLVToolPanel::rowOfTool(1), CLVToolPanel::columnOfTool(1)));
    // The hand creates no graphic, so there is no class to report although a tool is chosen.
    EXPECT_EQ(tools.currentGraphicClass(), nullptr);
    EXPECT_EQ(tools.toolPalletTool(), 1);
    // Two items were performed but one action arrived: the hand went to the tool panel and only
    // the style item went to the application's palette.
    ASSERT_EQ(application->sent().size(), 1u);
    EXPECT_EQ(application->sent().front().action, QStringLiteral("showCLVStyleAction:"));
    // The panel is shared beyond this test, so another tool is pressed at the end and the hand
    // isn't left chosen for whatever runs next.
    tools.trapToolPanelButton(0);
}

TEST(ToolbarDelegate, AfterCleaningTheTriadCanvasItemsHaveNoTarget)
{
    ToolbarDelegateFixture fixture;
    EXPECT_NE(fixture.item("SendFrontToolbarIdentifier")->target(), nullptr);
    fixture.delegate.cleanControllerTriad();
    // A new item is built for each check, so these lines are about items made after the clean-up.
    // An item without a target is still a valid item and has to be handled as such.
    EXPECT_EQ(fixture.item("SendFrontToolbarIdentifier")->target(), nullptr);
    EXPECT_EQ(fixture.item("CLVSpellCheckToolbarItemIdentifier")->target(), nullptr);
    // The shared palettes outlive any window.
    EXPECT_NE(fixture.item("CLHandToolbarItemIdentifier")->target(), nullptr);
}

TEST(ToolbarDelegate, RemovingAnItemDropsTheUndoActionsAimedAtItsView)
{
    ToolbarDelegateFixture fixture;
    UndoManager &undoManager = fixture.window.document->undoManager();
    const auto popdown = fixture.item("CLVAlignMenuToolbarItemIdentifier");
    const auto plain = fixture.item("CLHandToolbarItemIdentifier");
    undoManager.beginUndoGrouping();
    // The pop-down's view is registered as the target, and the handler does nothing because the
    // test is only about whether the action stays on the stack.
    undoManager.registerUndo(popdown->view(), [] {});
    undoManager.endUndoGrouping();

    // Removing an unrelated item, or passing null, must leave the stack alone. Only then does the
    // removal further down prove that the view was what matched. The pop-down still exists at that
    // point, so its view can be compared.
    fixture.delegate.toolbarDidRemoveItem(plain.get());
    fixture.delegate.toolbarDidRemoveItem(nullptr);
    EXPECT_TRUE(undoManager.canUndo());
    fixture.delegate.toolbarDidRemoveItem(popdown.get());
    EXPECT_FALSE(undoManager.canUndo());
}

TEST(ToolbarDelegate, SelectedButtonPairsAreCheckedByShapeAlone)
{
    PlistArray numbers;
    numbers.append(PlistValue::integer(3));
    // An accepted value is a list of string and list in turn, possibly empty: "A_0", [3], "B_0",
    // [] passes. It is refused when the second half of a pair is missing or of another type, when
    // a list comes first, or when the value isn't a list at all.
    const struct {
        const char *name;
        PlistValue object;
        bool accepted;
    } rows[] = {
        {"empty list", PlistValue(PlistArray()), true},
        {"one string", PlistValue([] { PlistArray a; a.append(PlistValue::string(QStringLiteral("A_0"))); return a; }()), false},
        {"two strings", PlistValue([] { PlistArray a; a.append(PlistValue::string(QStringLiteral("A_0"))); a.append(PlistValue::string(QStringLiteral("B"))); return a; }()), false},
        {"list first", PlistValue([] { PlistArray a; a.append(PlistValue(PlistArray())); a.append(PlistValue(PlistArray())); return a; }()), false},
        {"two good pairs", PlistValue([&] {
             // The second list is empty on purpose: a pair may carry no numbers and still have the
             // right shape.
             PlistArray a;
             a.append(PlistValue::string(QStringLiteral("A_0")));
             a.append(PlistValue(numbers));
             a.append(PlistValue::string(QStringLiteral("B_0")));
             a.append(PlistValue(PlistArray()));
             return a;
         }()), true},
        {"a string", PlistValue::string(QStringLiteral("A_0")), false},
        {"a dictionary", PlistValue(PlistDictionary()), false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const PlistValue *answer = CLVDocToolbarDelegate::validatedSelectedButtonPairs(row.object);
        // Compares addresses, not contents: an accepted value is handed back as the same object
        // and a refused one as null. The result therefore lives only as long as the value passed
        // in.
        EXPECT_EQ(answer, row.accepted ? &row.object : nullptr);
    }
}

TEST(ToolbarImages, IconNamesFollowTheTableAndTheDefaultToolbarShipsItsIcons)
{
    EXPECT_EQ(toolbarIconCount(), 177);
    // An empty icon name means the table has none for that identifier. It is an ordinary answer,
    // as for the align pop-down, and not a failed lookup.
    const struct {
        const char *identifier;
        const char *icon;
    } rows[] = {
        {"ChmRectToolbarItemIdentifier", "Tool-1101-RadiusRectangle"},
        {"RndRectToolbarItemIdentifier", "Chart-0700-RoundedRect"},
        {"CitToolbarItemIdentifier", "Toolbar-Cut"},
        {"CLVSpaceToolbarItemIdentifier", "Toolbar-SpaceTool"},
        {"ColorTextBackgroundToolbarItemIdentifier", "Toolbar-TextHighlight"},
        {"CLVAlignMenuToolbarItemIdentifier", ""},
        {"GradientFillDocToolbarIdentifier", "Toolbar-Gradient"},
        {"GradientYesToolbarIdentifier", ""},
    };
    for (const auto &row : rows)
        EXPECT_EQ(toolbarIconName(QLatin1String(row.identifier)), QLatin1String(row.icon)) << row.identifier;
    // Entries without an icon name are skipped, so this loop checks just those default items that
    // name an image.
    for (const QString &identifier : toolbarDefaultItemIdentifiers()) {
        const QString name = toolbarIconName(identifier);
        if (!name.isEmpty())
            EXPECT_TRUE(toolbarResourceImage(name).has_value()) << qPrintable(name);
    }
    // These two images are loaded by their own names. The gradient item has no icon name in the
    // table above, so the loop over the default toolbar wouldn't vouch for its picture.
    EXPECT_TRUE(toolbarResourceImage(QStringLiteral("CLVGradientYesButton")).has_value());
    EXPECT_TRUE(toolbarResourceImage(QStringLiteral("CLVPatternYesButton")).has_value());
}

TEST(ToolbarImages, AThemeChangeReachesTheToolbarsItemsButNotPopdownMembers)
{
    ToolbarDelegateFixture fixture;
    test::PaintedIconTheme theme(Qt::red);
    // The theme goes into the host before any item is built, because the items and the pop-down's
    // members get their first images from it.
    fixture.choices.services.theme = theme.handle();
    CLVToolbar toolbar;
    setWidgetTheme(toolbar, theme.handle());
    // The test keeps ownership and the toolbar receives plain pointers. Declared after the
    // toolbar, the items are destroyed before it.
    auto plain = fixture.item("CLHandToolbarItemIdentifier");
    auto popdown = fixture.item("CLVAlignMenuToolbarItemIdentifier");
    auto gradient = fixture.item("GradientYesToolbarIdentifier");
    for (CLVToolbarItem *item : {plain.get(), popdown.get(), gradient.get()})
        toolbar.insertItemWithIdentifier(item, item->itemIdentifier());
    EXPECT_EQ(test::toolbarImageColour(plain->image()), QColor(Qt::red));
    // Remembered for the comparison at the end. It has to be a valid colour first, as two invalid
    // ones would compare equal and prove nothing.
    const QColor gradientColour = test::toolbarImageColour(gradient->image());
    ASSERT_TRUE(gradientColour.isValid());
    // The toolbar asks for the plain button state.
    ASSERT_FALSE(theme.asked.empty());
    EXPECT_EQ(theme.asked.front().second, 0);

    // Changing the colour alone updates nothing that is already shown; the reload on the next line
    // makes the toolbar's items ask for their icons again.
    theme.setColour(Qt::blue);
    loadToolImages(toolbar);
    EXPECT_EQ(test::toolbarImageColour(plain->image()), QColor(Qt::blue));
    // Entry 0 is the face, so entry 1 is the first member. value() gives null when the list is too
    // short, which the assertion below catches.
    QAction *member = dynamic_cast<CLVToolbarMenuItem *>(popdown.get())->popupButton()->popdownMenu()->actions().value(1);
    ASSERT_TRUE(member);
    // Still red: the member keeps the image it was given when the pop-down was built. The gradient
    // below keeps its colour as well, since its picture doesn't follow the theme.
    EXPECT_EQ(test::toolbarImageColour(member->icon()), QColor(Qt::red));
    EXPECT_EQ(test::toolbarImageColour(gradient->image()), gradientColour);
}

TEST(ToolbarImages, AMissingIconLeavesTheItemWithItsLabel)
{
    ToolbarDelegateFixture fixture;
    test::PaintedIconTheme theme(Qt::red);
    fixture.choices.services.theme = theme.handle();
    // The name is marked as missing before the item is built, so the first load already fails. The
    // item must still be created, with a null image and its label.
    theme.missing << QStringLiteral("Toolbar-Layer");
    const auto layers = fixture.item("LayersToolbarIdentifier");
    EXPECT_TRUE(layers->image().isNull());
    EXPECT_EQ(layers->label(), QStringLiteral("Layers"));
    // A reload without the icon keeps whatever the item shows.
    layers->setImage(QIcon(QPixmap(8, 8)));
    loadToolbarImage(*layers, theme.handle());
    EXPECT_FALSE(layers->image().isNull());
}

} // namespace
} // namespace velloran
