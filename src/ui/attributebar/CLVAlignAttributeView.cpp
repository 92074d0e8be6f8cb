/*
 * Turns choices in the align bar into canvas actions and main menu commands. The pop-ups and
 * separators exist from construction and the menus are filled in setController, but the six
 * segmented controls are null until the base class asks for the groups, so code that can run
 * earlier tests for null. In the group and distribute pop-ups item 0 is known by its position and
 * the others by tag, which ties the order in the build methods to the action methods. Each sync
 * puts the pop-ups back on item 0.
 */
#include "ui/attributebar/CLVAlignAttributeView.h"

#include "foundation/PanelSync.h"
#include "ui/attributebar/AttributeBarCommands.h"
#include "ui/attributebar/AttributeBarControls.h"
#include "ui/attributebar/CLVPopupButton.h"
#include "ui/attributebar/CLVSegmentedControl.h"
#include "canvas/commands/CanvasCommandSettings.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"
#include "ui/context/WindowCommands.h"

#include <QAction>
#include <QFrame>
#include <QMenu>

#include <array>
#include <utility>

namespace velloran {

namespace {

// The main menu's items the pop-ups copy, by tag.
enum AlignMenuTag : int {
    kFormatMenuTag = 500000,
    kDistributeSubmenuTag = 506011,
    kDistributeAlongMenuTag = 9521000,
    kOrientMenuTag = 507000,
    kRelativeOrientMenuTag = 507009,
    kGroupMenuGroupTag = 509001,
    kGroupMenuJoinTag = 509003,
    kGroupMenuWeldTag = 509005,
    kBlendTag = 510000,
    kCropTag = 523001,
    kFrameTag = 523002,
    kWeldedBezierTag = 612008,
    kJoinedBezierTag = 612078,
};

constexpr int kAlignPopUpWidth = 64;

// The distribute-along marks the settings' codes set: orient 2379-2382 and order 2478-2482.
constexpr std::array<std::pair<int, int>, 4> kOrientMarks{{{2379, 9521011}, {2380, 9521012}, {2381, 9521013}, {2382, 9521014}}};
// Code 2378 is accepted by markByCode but matches no pair, so it clears all four orient marks.
constexpr int kNoOrientCode = 2378;
// The tags do not run in step with the codes: 2479 goes to 9521018 but 2481 to 9521016. The pairs
// have to be looked up and cannot be computed from an offset.
constexpr std::array<std::pair<int, int>, 5> kOrderMarks{
    {{2478, 9521015}, {2479, 9521018}, {2480, 9521019}, {2481, 9521016}, {2482, 9521017}}};

const char kSpaceEdgesAction[] = "spaceEdges:";

// Checks the item of the code among the items, clears the others; a code of none of them leaves
// the marks (a clearing code clears them all).
template <std::size_t N>
void markByCode(QMenu &menu, const std::array<std::pair<int, int>, N> &marks, int code, int clearingCode)
{
    // The code is checked against the whole list before any mark is touched. Orient code 2380
    // checks 9521012 and unchecks the other three, 2378 unchecks all four, and 2400 is unknown and
    // returns with the marks as they were.
    bool known = code == clearingCode;
    for (const auto &[markCode, tag] : marks)
        known = known || markCode == code;
    if (!known)
        return;
    for (const auto &[markCode, tag] : marks) {
        if (QAction *item = menuItemWithTag(&menu, tag)) {
            item->setCheckable(true);
            item->setChecked(markCode == code);
        }
    }
}

} // namespace

CLVAlignAttributeView::CLVAlignAttributeView(QWidget *parent)
    : CLVAttributeView(parent)
    , groupPopUp_(makeBarPopUp(*this, kAlignPopUpWidth))
    , distributePopUp_(makeBarPopUp(*this, kAlignPopUpWidth))
    , orientPopUp_(makeBarPopUp(*this, kAlignPopUpWidth))
    , alignSpaceBar_(makeSeparatorBox(*this))
    , spaceEdgesSpaceBar_(makeSeparatorBox(*this))
    , distributeSpaceBar_(makeSeparatorBox(*this))
{
    groupPopUp_->setWillPopUp([this] { groupingMenuPoppingUp(); });
    groupPopUp_->setItemChosen([this](QAction &item) { groupPopupAVAlignAction(item); });
    distributePopUp_->setWillPopUp([this] { distributeAlongMenuPoppingUp(); });
    distributePopUp_->setTitleShowsItemState(true);
    distributePopUp_->setItemChosen([this](QAction &item) { nullDistributeAVAction(item); });
    orientPopUp_->setWillPopUp([this] { orientMenuPoppingUp(); });
    orientPopUp_->setItemChosen([this](QAction &item) { orientPopupAVAlignAction(item); });
}

// The controls leave the view when they are deactivated: the view deletes what it owns.
CLVAlignAttributeView::~CLVAlignAttributeView()
{
    // The base destructor runs next, and its call of cleanControllerTriad no longer dispatches to
    // this class, so it does not reach the deleted controls.
    forEachControl([](CLVSegmentedControl &control) { delete &control; });
}

void CLVAlignAttributeView::setController(CLVDocumentController *controller, CLVDocument *document, CanvasContext *canvas)
{
    CLVAttributeView::setController(controller, document, canvas);
    // Each builder empties its pop-up first, so connecting again replaces the items and does not
    // double them.
    buildDistributeMenu();
    buildGroupMenu();
    buildOrientMenu();
}

void CLVAlignAttributeView::cleanControllerTriad()
{
    CLVAttributeView::cleanControllerTriad();
    for (CLVPopupButton *popUp : {groupPopUp_, distributePopUp_, orientPopUp_})
        popUp->cleanAndDeactivate();
    forEachControl([](CLVSegmentedControl &control) { control.cleanAndDeactivate(); });
}

void CLVAlignAttributeView::setWindowIsMain(bool flag)
{
    CLVAttributeView::setWindowIsMain(flag);
    for (CLVPopupButton *popUp : {groupPopUp_, distributePopUp_, orientPopUp_})
        popUp->setWindowIsMain(flag);
    forEachControl([flag](CLVSegmentedControl &control) { control.setWindowIsMain(flag); });
}

// Deleting, cleaning and the window flag all run through this one list, so a control left out of
// it would miss all three. Null entries are skipped, which lets those calls come before the groups
// are built.
void CLVAlignAttributeView::forEachControl(const std::function<void(CLVSegmentedControl &)> &apply) const
{
    for (CLVSegmentedControl *control :
         {groupButton_, alignButton_, distributeButton_, sameSizeButton_, spaceEdgesButton_, orientButton_}) {
        if (control)
            apply(*control);
    }
}

std::optional<AttributeGroups> CLVAlignAttributeView::buildAttributeGroupViews()
{
    groupButton_ = makeCheckboxControl(*this, [this] { groupCheckBoxAction(); });
    alignButton_ = makeCanvasSegments(*this, {{"CLVAttributesAlignLeftButton", "alignLeftEdges:"},
                                              {"CLVAttributesAlignCenterButton", "alignHorizontalCenters:"},
                                              {"CLVAttributesAlignRightButton", "alignRightEdges:"},
                                              {"CLVAttributesAlignTopButton", "alignTopEdges:"},
                                              {"CLVAttributesAlignVertCenter", "alignVerticalCenters:"},
                                              {"CLVAttributesAlignBottomButton", "alignBottomEdges:"},
                                              {"CLVAttributesAlignCentersButton", "alignCenters:"}});
    // Positions matter here: enableSpaceEdges addresses the edges segment as index 2, so putting a
    // segment before it means changing that index too.
    spaceEdgesButton_ = makeCanvasSegments(*this, {{"CLVAttributesDistRightToLeft", "makeRightToLeft:"},
                                                   {"CLVAttributesDistTopToBottom", "makeBottomToTop:"},
                                                   {"CLVAttributesDistEdges", kSpaceEdgesAction}});
    sameSizeButton_ = makeCanvasSegments(*this, {{"CLVAttributesAlignSameWidthButton", "makeSameWidth:"},
                                                 {"CLVAttributesAlignSameHeightButton", "makeSameHeight:"}});
    orientButton_ = makeCanvasSegments(*this, {{"CLVAttributesDistParallel", "makeParallel:"},
                                               {"CLVAttributesDistPerpendicular", "makePerpendicularCW:"}});
    distributeButton_ = makeCanvasSegments(*this, {{"CLVAttributesDistLeftAcross", "distributeLeftEdges:"},
                                                   {"CLVAttributesDistCentAcross", "distributeCentersAcross:"},
                                                   {"CLVAttributesDistRightAcross", "distributeRightEdges:"},
                                                   {"CLVAttributesDistTopsDown", "distributeTops:"},
                                                   {"CLVAttributesDistCentDown", "distributeCentersDown:"},
                                                   {"CLVAttributesDistBottomDown", "distributeBottoms:"}});
    // The new controls missed any setWindowIsMain call made before they existed, so the flag is
    // passed on now.
    setWindowIsMain(windowIsMain());
    enableSpaceEdges();

    // The row advances by each item's width plus its gap, so the calls must run from left to
    // right. The first pop-up starts at 14; if it is 64 wide it ends at 78, and the tight gap of 2
    // puts the group check box at 80.
    AttributeBarRow row(height());
    row.place(*groupPopUp_, AttributeBarRow::kTightGap);
    row.place(*groupButton_, AttributeBarRow::kTightGap);
    row.place(*alignSpaceBar_);
    row.place(*alignButton_);
    row.place(*spaceEdgesSpaceBar_);
    row.place(*spaceEdgesButton_);
    row.place(*sameSizeButton_);
    row.place(*orientButton_);
    row.place(*distributeSpaceBar_);
    row.place(*distributePopUp_);
    row.place(*distributeButton_);
    row.place(*orientPopUp_);
    // The controller shows the view before its first resize builds the controls, and Qt keeps a
    // child added to a visible parent hidden until it is shown. The pop-ups and separators were
    // made with the view, so they appear along with it.
    for (QWidget *item : std::initializer_list<QWidget *>{groupButton_, alignButton_, spaceEdgesButton_, sameSizeButton_,
                                                          orientButton_, distributeButton_})
        item->show();
    // Clipping measures only the last item of a group, so that item has to be the rightmost. The
    // distribute pop-up and its segments are separate groups: a narrowing bar drops the segments
    // first and keeps the pop-up while it fits.
    return AttributeGroups{{groupPopUp_, groupButton_},
                           {alignSpaceBar_, alignButton_},
                           {spaceEdgesSpaceBar_, spaceEdgesButton_},
                           {sameSizeButton_, orientButton_},
                           {distributeSpaceBar_, distributePopUp_},
                           {distributeButton_},
                           {orientPopUp_}};
}

void CLVAlignAttributeView::enableSpaceEdges()
{
    // Spacing the edges (the distribute sheet) needs two selected graphics: the spacing segment
    // and the distribute pop-up's first item, which sends it too, show whether it can run.
    const bool enabled = canvasActionEnabled(*this, QString::fromLatin1(kSpaceEdgesAction));
    if (spaceEdgesButton_)
        spaceEdgesButton_->setEnabledForSegment(enabled, 2);
    if (QAction *title = distributePopUp_->itemAtIndex(0)) {
        title->setEnabled(enabled);
        distributePopUp_->update();
    }
}

void CLVAlignAttributeView::syncAttributesView()
{
    for (CLVPopupButton *popUp : {groupPopUp_, distributePopUp_, orientPopUp_})
        popUp->selectItemAtIndex(0);
    // The check box is cleared on every sync whatever the selection, so it works as a push button.
    if (groupButton_)
        setSegmentSelected(*groupButton_, 0, false);
    enableSpaceEdges();
    CLVAttributeView::syncAttributesView();
}

// --- the menus --------------------------------------------------------------------------------------

void CLVAlignAttributeView::buildGroupMenu()
{
    groupPopUp_->removeAllItems();
    // By default Qt hides separators at the ends of a menu and merges neighbouring ones; this
    // keeps each separator below on show.
    groupPopUp_->popupMenu()->setSeparatorsCollapsible(false);
    // Group has to come first: groupPopupAVAlignAction sends the group action for whatever stands
    // at index 0, and its switch has no case for the group tag.
    for (int tag : {kGroupMenuGroupTag, kGroupMenuJoinTag, kGroupMenuWeldTag, kCropTag, kFrameTag})
        (void)addMainMenuItemCopy(*this, *groupPopUp_, tag);
    groupPopUp_->addSeparator();
    for (int tag : {kWeldedBezierTag, kJoinedBezierTag})
        (void)addMainMenuItemCopy(*this, *groupPopUp_, tag);
    groupPopUp_->addSeparator();
    (void)addMainMenuItemCopy(*this, *groupPopUp_, kBlendTag);
    groupPopUp_->selectItemAtIndex(0);
}

void CLVAlignAttributeView::buildDistributeMenu()
{
    distributePopUp_->removeAllItems();
    // Both sources are looked up before anything is added, so a missing one leaves the menu empty
    // and itemAtIndex(0) has to be tested elsewhere. The title item gets text only, which is why
    // nullDistributeAVAction knows it by its index.
    const QAction *title = mainMenuItem(*this, kDistributeSubmenuTag);
    const QMenu *along = mainMenuSubmenu(*this, kDistributeAlongMenuTag);
    if (!title || !along)
        return;
    (void)distributePopUp_->addItemWithTitle(menuItemTitle(title));
    for (const QAction *item : along->actions())
        (void)addItemCopy(*distributePopUp_->popupMenu(), *item);
    distributePopUp_->selectItemAtIndex(0);
}

void CLVAlignAttributeView::buildOrientMenu()
{
    orientPopUp_->removeAllItems();
    const QMenu *orient = mainMenuSubmenu(*this, kOrientMenuTag);
    // A missing relative menu costs only the nested submenu, while a missing orient menu leaves
    // the whole pop-up empty.
    const QMenu *relative = mainMenuSubmenu(*this, kRelativeOrientMenuTag);
    if (!orient)
        return;
    (void)addMainMenuItemCopy(*this, *orientPopUp_, kOrientMenuTag);
    orientPopUp_->addSeparator();
    for (int tag = 507001; tag <= 507004; ++tag)
        (void)addMainMenuItemCopy(*this, *orientPopUp_, tag);
    orientPopUp_->addSeparator();
    if (const QAction *source = mainMenuItem(*this, kRelativeOrientMenuTag); source && relative) {
        QMenu *submenu = orientPopUp_->addSubmenu(menuItemTitle(source));
        setMenuItemTag(submenu->menuAction(), kRelativeOrientMenuTag);
        for (const QAction *item : relative->actions())
            (void)addItemCopy(*submenu, *item);
    }
    orientPopUp_->selectItemAtIndex(0);
}

void CLVAlignAttributeView::groupingMenuPoppingUp()
{
    enableCopiesByCanvas(*this, *groupPopUp_->popupMenu());
}

void CLVAlignAttributeView::orientMenuPoppingUp()
{
    // The general pass goes first because it may disable the title with the rest; enabling the
    // title afterwards has the last word.
    enableCopiesByCanvas(*this, *orientPopUp_->popupMenu());
    // The title item only names the menu.
    if (QAction *title = orientPopUp_->itemAtIndex(0))
        title->setEnabled(true);
}

void CLVAlignAttributeView::distributeAlongMenuPoppingUp()
{
    QMenu &menu = *distributePopUp_->popupMenu();
    // The title stands for the space edges action, so its own test follows the general pass and
    // overrides whatever that pass gave it.
    enableCopiesByCanvas(*this, menu);
    if (QAction *title = distributePopUp_->itemAtIndex(0))
        title->setEnabled(canvasActionEnabled(*this, QString::fromLatin1(kSpaceEdgesAction)));
    const WindowCommands *commands = canvasCommandsOf(*this);
    if (!commands)
        return;
    markByCode(menu, kOrientMarks, commands->settings().distributeAlongOrient(), kNoOrientCode);
    // No order code in the table means an empty choice, so -1 takes the clearing part: it unchecks
    // all five items, while 2479 checks only 9521018.
    markByCode(menu, kOrderMarks, commands->settings().distributeAlongOrder(), -1);
}

// --- the choices ------------------------------------------------------------------------------------

void CLVAlignAttributeView::groupCheckBoxAction()
{
    sendCanvasAction(*this, QStringLiteral("groupGraphicsAction:"));
    syncManagerFlush();
}

void CLVAlignAttributeView::groupPopupAVAlignAction(QAction &item)
{
    if (groupPopUp_->popupMenu()->actions().indexOf(&item) == 0) {
        groupCheckBoxAction();
        return;
    }
    // Only the listed tags reach the main menu; another tag performs nothing but still gets the
    // sync below.
    switch (menuItemTag(&item)) {
    case kGroupMenuJoinTag:
    case kGroupMenuWeldTag:
    case kCropTag:
    case kFrameTag:
    case kBlendTag:
    case kWeldedBezierTag:
    case kJoinedBezierTag: (void)performMainMenuItem(*this, menuItemTag(&item)); break;
    default: break;
    }
    // The request has to precede the flush to be part of it. It leads back to syncAttributesView,
    // which returns the pop-ups to item 0.
    syncManagerRequest(this, &SyncTarget::syncAttributesView);
    syncManagerFlush();
}

void CLVAlignAttributeView::nullDistributeAVAction(QAction &item)
{
    if (distributePopUp_->popupMenu()->actions().indexOf(&item) == 0)
        sendCanvasAction(*this, QString::fromLatin1(kSpaceEdgesAction));
    else
        (void)performMainMenuItem(*this, menuItemTag(&item));
    syncManagerFlush();
}

void CLVAlignAttributeView::orientPopupAVAlignAction(QAction &item)
{
    const int tag = menuItemTag(&item);
    // The two ranges leave out the title, 507000, and the relative submenu's own item, 507009.
    // Neither performs a command, though the flush still runs.
    if ((tag >= 507001 && tag <= 507004) || (tag >= 507010 && tag <= 507021))
        (void)performMainMenuItem(*this, tag);
    syncManagerFlush();
}

} // namespace velloran
