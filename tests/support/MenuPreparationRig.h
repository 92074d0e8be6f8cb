// A main menu holding the tags the application's menu validation, preparation, watch and
// delegates use, wired to an application responder (the last of a responder chain) whose
// validator is the validation under test, with the doubles of MenuPreparationDoubles.h and a
// fake clock. Every leaf item with a tag sends "act<tag>:", which the application responder
// implements by recording it. For the tests of src/ui/menus/.
#pragma once

#include "support/MenuPreparationDoubles.h"
#include "support/FakeOneShotScheduler.h"

#include "application/AppDelegateFields.h"
#include "application/ApplicationSettingsObjects.h"
#include "ui/context/ActionResponder.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/validation/AppMenuValidation.h"
#include "ui/menus/validation/MenuWatch.h"
#include "ui/responder/ResponderChain.h"

#include <QAction>
#include <QByteArray>
#include <QMenu>

#include <functional>
#include <memory>

namespace velloran::test {

// Tests find items by tag, not by title, because titles repeat while tags do not: "Outline" is
// both the submenu 9524000 and the item 9524001 inside it. An entry that gains an "items" list
// turns from a leaf into a submenu, and giveActions then gives it no action of its own. The raw
// string ends at the first closing parenthesis followed by a quote, so no title may contain that
// pair.
inline constexpr char kPreparationMenuJson[] = R"({"menus": [
  {"title": "Velloran", "tag": 100000, "items": [
    {"title": "About", "tag": 101000}, {"title": "Settings", "tag": 108000}]},
  {"title": "File", "tag": 200000, "items": [
    {"title": "New", "tag": 201000, "key": "n"},
    {"title": "Save", "tag": 8202004, "key": "s"},
    {"title": "Save As…", "tag": 8202005, "key": "S", "mask": 1572864},
    {"title": "Duplicate", "tag": 8202006, "key": "S"},
    {"title": "Carried", "tag": 216000}, {"title": "Drawing only", "tag": 217000},
    {"title": "New from Clipboard", "tag": 218000}]},
  {"title": "Edit", "tag": 300000, "items": [
    {"title": "Undo", "tag": 8301001, "key": "z"},
    {"title": "Never", "tag": 314000},
    {"title": "Repeat", "tag": 321000, "key": "y"},
    {"title": "Opaque Copy", "tag": 9308000}]},
  {"title": "Text", "tag": 400000, "items": [
    {"title": "T1", "tag": 418001}, {"title": "T2", "tag": 418002}, {"title": "T3", "tag": 418003},
    {"title": "T4", "tag": 418004}, {"title": "T5", "tag": 418005}, {"title": "T6", "tag": 418006},
    {"title": "T7", "tag": 418007}, {"title": "T8", "tag": 418008}, {"title": "T9", "tag": 418009},
    {"title": "T10", "tag": 418010}, {"title": "T11", "tag": 418011}, {"title": "T12", "tag": 418012},
    {"title": "T13", "tag": 418013}, {"title": "T14", "tag": 418014}, {"title": "T15", "tag": 418015},
    {"title": "T16", "tag": 418016},
    {"title": "Spelling", "tag": 420000, "items": [
      {"title": "Check Document Now", "tag": 9420001, "key": ";"},
      {"title": "Check As You Type", "tag": 9420005},
      {"title": "Check Grammar", "tag": 9420008},
      {"title": "Show Spelling", "tag": 9420009, "key": ":"}]}]},
  {"title": "Format", "tag": 500000, "items": [
    {"title": "Needs drawing", "tag": 8501000},
    {"title": "Grid", "tag": 505000, "items": [{"title": "Snap", "tag": 9505002}]},
    {"title": "Arrange", "tag": 506000, "items": [
      {"title": "Distribute Along", "tag": 9521000, "items": [
        {"title": "Parallel", "tag": 9521011}, {"title": "AntiParallel", "tag": 9521012},
        {"title": "PerpendicularCCW", "tag": 9521013}, {"title": "PerpendicularCW", "tag": 9521014},
        {"title": "Nearest", "tag": 9521015}, {"title": "UpDown", "tag": 9521016},
        {"title": "DownUp", "tag": 9521017}, {"title": "LeftRight", "tag": 9521018},
        {"title": "RightLeft", "tag": 9521019}]}]},
    {"title": "Group Edit", "tag": 514000, "items": [
      {"title": "Free", "tag": 9514001}, {"title": "Rigid", "tag": 9514002},
      {"title": "Fixed", "tag": 9514003}, {"title": "Solid", "tag": 9514004}]},
    {"title": "Interactive", "tag": 515000, "items": [
      {"title": "None", "tag": 515001, "key": "k", "mask": 1572864},
      {"title": "Edit", "tag": 515002}, {"title": "Scale", "tag": 515003},
      {"title": "Uniform", "tag": 515004, "key": "4"},
      {"title": "Freeze", "tag": 515005, "key": "4", "mask": 1179648},
      {"title": "Free Transform", "tag": 515006, "key": "k"},
      {"title": "Pivot", "tag": 515007, "key": "p", "mask": 1310720},
      {"title": "Reset", "tag": 515008}]},
    {"title": "Lock", "tag": 518000, "items": [{"title": "Lock Move", "tag": 518001}]},
    {"title": "Images", "tag": 523000, "items": [{"title": "Combine Text", "tag": 523008}]},
    {"title": "Cloak", "tag": 9516000, "items": [
      {"title": "Cloak Vertices", "tag": 7516001, "key": "j", "mask": 1310720},
      {"title": "Cloak Guidelines", "tag": 7516002},
      {"title": "Vertices per Layer", "tag": 9516004, "items": [{"title": "Layer 1", "tag": 9516041}]},
      {"title": "Guidelines per Layer", "tag": 9516005, "items": [{"title": "Layer 1", "tag": 9516051}]}]},
    {"title": "Outline", "tag": 9524000, "items": [
      {"title": "Outline", "tag": 9524001, "key": "o", "mask": 1572864},
      {"title": "Outline Layers", "tag": 9524002, "items": [{"title": "Layer 1", "tag": 9524021}]},
      {"title": "Thicker", "tag": 9524003}, {"title": "Thinner", "tag": 9524004}]}]},
  {"title": "Tools", "tag": 600000, "items": [
    {"title": "Tools needs drawing", "tag": 8601000},
    {"title": "Other needs drawing", "tag": 8615000},
    {"title": "Free Transform", "tag": 618000, "items": [{"title": "On", "tag": 618007}]},
    {"title": "Path", "tag": 621000, "items": [
      {"title": "Recent Fillets", "tag": 621006, "items": []}]}]},
  {"title": "View", "tag": 700000, "items": [
    {"title": "Always", "tag": 9709004},
    {"title": "Hide Palettes", "tag": 711000},
    {"title": "Cycle", "tag": 712000}, {"title": "Cycle Back", "tag": 713000},
    {"title": "Window Shade", "tag": 9714000, "items": [
      {"title": "Furl All", "tag": 714001}, {"title": "Roll Up All", "tag": 714002},
      {"title": "Shorten All", "tag": 714003}, {"title": "Unfurl All", "tag": 714004},
      {"title": "Furl Others", "tag": 714006}, {"title": "Unfurl Others", "tag": 714007},
      {"title": "Furl Front", "tag": 714009}, {"title": "Roll Up Front", "tag": 714010},
      {"title": "Shorten Front", "tag": 714011}, {"title": "Unfurl Front", "tag": 714012}]},
    {"title": "Drawers", "tag": 9720000, "items": [{"title": "Layers Automatic", "tag": 9720001}]},
    {"title": "Show Toolbar", "tag": 9721000},
    {"title": "Select", "tag": 9726000, "items": [
      {"title": "Touch", "tag": 9726001}, {"title": "Enclose", "tag": 9726002},
      {"title": "Free Touch", "tag": 9726003}, {"title": "Free Enclose", "tag": 9726004},
      {"title": "Back", "tag": 9726005}, {"title": "Front", "tag": 9726006},
      {"title": "Select", "tag": 9726008}, {"title": "Deselect", "tag": 726009},
      {"title": "Add", "tag": 726010},
      {"title": "Touch Drag", "tag": 9726012}, {"title": "Enclose Drag", "tag": 9726013}]},
    {"title": "Show Attributes", "tag": 9728000}]},
  {"title": "Window", "tag": 800000, "items": [
    {"title": "Palettes to Front", "tag": 801000, "items": [{"title": "Palette", "tag": 801001}]}]},
  {"title": "Help", "tag": 900000, "items": [{"title": "Manual", "tag": 901000}]}
]})";

// The action name every tagged leaf item of the rig sends.
inline QString preparationRigAction(int tag)
{
    // For tag 201000 this gives "act201000:". The item and the responder's entry must carry the
    // same string, colon included, since the name is what ties them together.
    return QStringLiteral("act%1:").arg(tag);
}

// A rig has to stay at the address it was built at: the provider and the recording lambdas capture
// this, and the chain, the validation and the watch are handed references or pointers to its
// members.
struct MenuPreparationRig {
    MenuPreparationRig()
    {
        QString error;
        mainMenu = MainMenu::fromJson(QByteArray(kPreparationMenuJson), &error);
        // If the JSON cannot be turned into a menu, validation and watch stay null and the window
        // gets no canvas or document. A test therefore has to check mainMenu before it uses the
        // lookups below, which dereference it.
        if (!mainMenu)
            return;
        mainMenu->setResponderChain(&chain);
        // The provider builds its list afresh on each call, with the application responder as the
        // only entry. An action sent through this chain thus has no canvas or window responder
        // that could take it first.
        chain.setProvider([this] { return std::vector<ActionResponder *>{&appResponder}; });
        // The walk starts from the top-level menus and reaches the nested ones by recursion, so
        // afterwards the tagged leaves at every depth have an action.
        for (QMenu *menu : mainMenu->topLevelMenus())
            giveActions(menu);
        // Built here and not in a member initialiser because it needs the loaded menu by
        // reference, which exists only once the null check has passed. The watch below in turn
        // needs the finished validation.
        validation = std::make_unique<AppMenuValidation>(*mainMenu, fields, windowShade, host);
        installAppMenuValidation(appResponder, *validation);
        watch = std::make_unique<MenuWatch>(*validation, scheduler);
        // This links the fakes to each other only. The host is not told of the window until
        // openDrawing, so a test can first look at the menu without the rig having put a drawing
        // in front.
        window.canvasOrNone = &canvas;
        window.documentOrNone = &document;
    }

    // A drawing window in front with its canvas and document.
    void openDrawing()
    {
        // The open flag and the front window are separate fields of the host, so both are set
        // together. The canvas and document need no step here, since the constructor already hung
        // them on the window.
        host.drawingOpen = true;
        host.mainWindow = &window;
    }
    // The hold-off ended, as the launch clean-up ends it.
    void endHoldOff() { fields.launchHoldOff = false; }

    // The result can be null for a tag no item has, which submenu allows for.
    [[nodiscard]] QAction *item(int tag) const { return mainMenu->itemWithTag(tag); }
    // Any state other than Off counts as checked, so a test that must tell the other states apart
    // has to read menuItemState itself.
    [[nodiscard]] bool checked(int tag) const { return menuItemState(item(tag)) != MenuItemState::Off; }
    // Null has two meanings here: no item has the tag, or the item is a leaf. Tag 505000 ("Grid")
    // gives its menu, while 101000 ("About") gives null.
    [[nodiscard]] QMenu *submenu(int tag) const
    {
        QAction *found = item(tag);
        return found ? found->menu() : nullptr;
    }

    void giveActions(QMenu *menu)
    {
        for (QAction *entry : menu->actions()) {
            // An entry with a submenu is only descended into. Under "Arrange", "Distribute Along"
            // (9521000) gets no action, but "Parallel" (9521011) inside it gets "act9521011:". A
            // leaf whose tag is 0 counts as untagged and is skipped.
            if (entry->menu()) {
                giveActions(entry->menu());
            } else if (const int tag = menuItemTag(entry)) {
                setMenuItemAction(entry, preparationRigAction(tag));
                // The tag is captured by value, because the loop variable is gone by the time the
                // action runs. The sender is ignored, so the record shows which item was asked for
                // and not who sent it.
                appResponder.addAction(preparationRigAction(tag), [this, tag](QObject *) { performed.push_back(tag); });
            }
        }
    }

    AppDelegateFields fields;
    CLVPendingWindowShade windowShade;
    FakeMenuApplicationHost host;
    RecordingMenuCanvas canvas;
    FakeMenuDocument document;
    FakeMenuWindowController window;
    FakeOneShotScheduler scheduler;
    ActionTable appResponder;
    ResponderChain chain;
    // Tags in the order their actions ran, with repeats kept. Nothing in the rig empties it, so a
    // test that checks in several stages clears it itself or compares the whole sequence.
    std::vector<int> performed;
    // Members are destroyed in reverse order, so the watch goes first, then the validation, then
    // the menu. Keep these three last and in this order, as each is built on the ones before it.
    std::unique_ptr<MainMenu> mainMenu;
    std::unique_ptr<AppMenuValidation> validation;
    std::unique_ptr<MenuWatch> watch;
};

} // namespace velloran::test
