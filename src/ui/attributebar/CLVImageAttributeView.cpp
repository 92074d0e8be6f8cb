/*
 * Shows the state of the canvas's focus graphic in the bar, and turns the user's choices into
 * canvas commands or a call to the grid reference palette. The snap pop-up exists from
 * construction, but the segmented controls are created only in buildAttributeGroupViews, so code
 * that runs before then has to tolerate null pointers. A sync reads the graphic and sets the
 * controls, while the lock action sends its command first and then requests a sync to show the
 * result. Snap positions are identified by their localized titles, both when the menu is checked
 * and when an item is chosen.
 */
#include "ui/attributebar/CLVImageAttributeView.h"

#include "canvas/context/CanvasContext.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGridRef.h"
#include "model/group/InteractiveModeRole.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GridPairHost.h"
#include "ui/attributebar/AttributeBarCommands.h"
#include "ui/attributebar/AttributeBarControls.h"
#include "ui/attributebar/CLVPopupButton.h"
#include "ui/attributebar/CLVSegmentedControl.h"
#include "ui/attributebar/GridReferencePalette.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMenu>


namespace velloran {

namespace {

constexpr int kSnapPopUpWidth = 64;
constexpr double kSnapItalicPointSize = 10;
// The positions start after "Snap" and its separator.
constexpr int kFirstPositionItem = 2;

// Built on the first call, because QApplication::font needs the application to be set up, and then
// shared by all items. It starts from the menu font, so family and weight match the upright
// entries.
const QFont &italicSnapTitleFont()
{
    static const QFont font = [] {
        QFont menuFont = QApplication::font("QMenu");
        menuFont.setPointSizeF(kSnapItalicPointSize);
        menuFont.setItalic(true);
        return menuFont;
    }();
    return font;
}

} // namespace

CLVImageAttributeView::CLVImageAttributeView(QWidget *parent)
    : CLVAttributeView(parent)
    , lockTitle_(makeBarLabel(*this, QStringLiteral("Lock")))
    , sendSpaceBar_(makeSeparatorBox(*this))
    , flipSpaceBar_(makeSeparatorBox(*this))
    , snapSpaceBar_(makeSeparatorBox(*this))
    , snapPopUp_(new CLVPopupButton(this))
{
    snapPopUp_->resize(kSnapPopUpWidth, 18);
    // The check marks and the italics are worked out each time the menu opens, so they reflect the
    // grid settings of that moment and a sync need not maintain them.
    snapPopUp_->setWillPopUp([this] { snapMenuPoppingUp(); });
    snapPopUp_->setItemChosen([this](QAction &item) { snapAVImgierAction(item); });
}

// The controls leave the view when they are deactivated: the view deletes what it owns.
CLVImageAttributeView::~CLVImageAttributeView()
{
    // Deleting a control that is still a child also removes it from its parent's child list, so Qt
    // does not delete it a second time. Controls that were never built are skipped.
    forEachControl([](CLVSegmentedControl &control) { delete &control; });
}

void CLVImageAttributeView::setController(CLVDocumentController *controller, CLVDocument *document, CanvasContext *canvas)
{
    CLVAttributeView::setController(controller, document, canvas);
    // The menu is rebuilt for each new controller, and its new items start upright, so the flag
    // has to start at false with them.
    snapMenuIsInItalic_ = false;
    buildSnapImgActionMenu();
}

void CLVImageAttributeView::cleanControllerTriad()
{
    CLVAttributeView::cleanControllerTriad();
    forEachControl([](CLVSegmentedControl &control) { control.cleanAndDeactivate(); });
    snapPopUp_->cleanAndDeactivate();
}

void CLVImageAttributeView::setWindowIsMain(bool flag)
{
    CLVAttributeView::setWindowIsMain(flag);
    forEachControl([flag](CLVSegmentedControl &control) { control.setWindowIsMain(flag); });
    snapPopUp_->setWindowIsMain(flag);
}

// Visits the segmented controls that exist so far. Before the groups are built that is none of
// them, which lets the window and clean-up calls arrive early without harm. The snap pop-up has
// another type, so callers handle it separately.
void CLVImageAttributeView::forEachControl(const std::function<void(CLVSegmentedControl &)> &apply) const
{
    for (CLVSegmentedControl *control : {lockControl_, interactionControl_, sendControl_, flipControl_}) {
        if (control)
            apply(*control);
    }
}

std::optional<AttributeGroups> CLVImageAttributeView::buildAttributeGroupViews()
{
    lockControl_ = makeCheckboxControl(*this, [this] { lockAVImageAction(); });
    // The segment order here is the numbering that interactionSegmentOf returns: 0 for edit up to
    // 5 for pivot. Moving an entry means changing that switch too.
    interactionControl_ = makeCanvasSegments(*this, {{"CLVAttributesBezEditEdit", "interactiveEditGraphicAction:"},
                                                     {"CLVAttributesBezEditScale", "interactiveScaleGraphicAction:"},
                                                     {"CLVAttributesBezEditUniform", "interactiveUniformScaleGraphicAction:"},
                                                     {"CLVAttributesBezEditFreeze", "interactiveFreezeGraphicAction:"},
                                                     {"CLVAttributesBezEditTransform", "interactiveFreeTransformAction:"},
                                                     {"CLVAttributesBezEditPivot", "interactivePivotction:"}});
    // loadSendButtons enables these segments by index from its own list of the same four commands,
    // so both lists must keep the same order.
    sendControl_ = makeCanvasSegments(*this, {{"CLVAttributesBezSendFront", "sendToFront:"},
                                              {"CLVAttributesBezSendForward", "sendForward:"},
                                              {"CLVAttributesBezSendBackward", "sendBackward:"},
                                              {"CLVAttributesBezSendBack", "sendToBack:"}});
    flipControl_ = makeCanvasSegments(*this, {{"CLVAttributesBezFlip90CW", "flipPlus90MenuAction:"},
                                              {"CLVAttributesBezFlipVertical", "flipVerticalMenuAction:"},
                                              {"CLVAttributesBezFlipHorizontal", "flipHorizontalMenuAction:"},
                                              {"CLVAttributesBezFlip90CCW", "flipMinus90MenuAction:"},
                                              {"CLVAttributesBezFlipMirror", "flipMirrorMenuAction:"}});
    // Earlier setWindowIsMain calls could not reach controls that did not exist yet, so the
    // current state is applied again now that they do.
    setWindowIsMain(windowIsMain());
    AttributeBarRow row(height());
    row.place(*lockTitle_, AttributeBarRow::kTightGap);
    row.place(*lockControl_);
    row.place(*interactionControl_);
    row.place(*sendSpaceBar_);
    row.place(*sendControl_);
    row.place(*flipSpaceBar_);
    row.place(*flipControl_);
    row.place(*snapSpaceBar_);
    row.place(*snapPopUp_);
    forEachControl([](CLVSegmentedControl &control) { control.show(); });
    // Each separator is listed with the group that follows it, so the two belong together.
    return AttributeGroups{{lockControl_, lockTitle_},
                           {interactionControl_},
                           {sendSpaceBar_, sendControl_},
                           {flipSpaceBar_, flipControl_},
                           {snapSpaceBar_, snapPopUp_}};
}

// Returns null when there is no canvas or the canvas has no focus graphic, so callers test the
// result before using it.
std::shared_ptr<CLVGraphic> CLVImageAttributeView::focus() const
{
    return canvas() ? canvas()->focusGraphic() : nullptr;
}

void CLVImageAttributeView::syncAttributesView()
{
    const std::shared_ptr<CLVGraphic> graphic = focus();
    if (lockControl_)
        setSegmentSelected(*lockControl_, 0, graphic && graphic->moveLock());
    loadInteractionLevel();
    loadSendButtons();
    // Item 0 is the "Snap" title. Selecting it keeps the closed pop-up showing that title and not
    // a position.
    snapPopUp_->selectItemAtIndex(0);
    CLVAttributeView::syncAttributesView();
}

int CLVImageAttributeView::interactionSegmentOf(const CLVGraphic &graphic)
{
    // The segment of each interactive group's mode; a graphic that is no interactive group takes
    // the first, the base class none.
    const auto *interactive = graphic.role<InteractiveModeRole>();
    if (!interactive)
        return 0;
    // ScaleEdit and Scale share segment 1. With no default label, a compiler that checks enum
    // switches can report a newly added mode, which would otherwise end up at -1.
    switch (interactive->interactiveMode()) {
    case InteractiveGroupMode::ScaleEdit:
    case InteractiveGroupMode::Scale: return 1;
    case InteractiveGroupMode::UniformScale: return 2;
    case InteractiveGroupMode::Freeze: return 3;
    case InteractiveGroupMode::FreeTransform: return 4;
    case InteractiveGroupMode::Pivot: return 5;
    case InteractiveGroupMode::Interactive: break;
    }
    return -1;
}

void CLVImageAttributeView::loadInteractionLevel()
{
    // A sync can come before the groups are built, when there is nothing to load.
    if (!interactionControl_ || !lockControl_)
        return;
    lockControl_->setEnabledForSegment(true, 0);
    const std::shared_ptr<CLVGraphic> graphic = focus();
    // Without a focus graphic the first segment is selected, the same as for a graphic that is no
    // interactive group.
    selectOnlySegment(*interactionControl_, graphic ? interactionSegmentOf(*graphic) : 0);
}

void CLVImageAttributeView::loadSendButtons()
{
    // Without a canvas the segments keep the enabled state they had.
    if (!sendControl_ || !canvas())
        return;
    const char *actions[] = {"sendToFront:", "sendForward:", "sendBackward:", "sendToBack:"};
    for (int i = 0; i < 4; ++i)
        sendControl_->setEnabledForSegment(canvasActionEnabled(*this, QString::fromLatin1(actions[i])), i);
}

void CLVImageAttributeView::buildSnapImgActionMenu()
{
    snapPopUp_->removeAllItems();
    (void)snapPopUp_->addItemWithTitle(clvLocalizedString(QStringLiteral("Snap")));
    snapPopUp_->addSeparator();
    // Relies on the enum values running without gaps from TopLeft to LastPoint, both included. The
    // titles are localized (true), and the code that reads them back must pass the same flag to
    // find the position again.
    for (int code = int(GridRefPosition::TopLeft); code <= int(GridRefPosition::LastPoint); ++code)
        (void)snapPopUp_->addItemWithTitle(nameFromGridRefPosition(GridRefPosition(code), true));
    snapMenuIsInItalic_ = false;
}

void CLVImageAttributeView::snapMenuPoppingUp()
{
    const std::shared_ptr<CLVGraphic> graphic = focus();
    // A graphic without a grid reference counts as None, the same as having no focus graphic.
    const GridRefPosition position =
        graphic && graphic->gridRef() ? graphic->gridRef()->gridRefPosition() : GridRefPosition::None;
    const QString current = nameFromGridRefPosition(position, true);
    DocumentGridPair *grids = graphicDocument() ? documentContextOf(graphicDocument())->gridPair() : nullptr;
    GridPairHost *snapping = grids ? grids->gridPairHost() : nullptr;
    const bool gridSnaps = snapping && (snapping->snapsToGrid(GridPairGrid::Major) || snapping->snapsToGrid(GridPairGrid::Minor));
    const QList<QAction *> items = snapPopUp_->popupMenu()->actions();
    // The positions look tentative while nothing snaps to them.
    if (!gridSnaps != snapMenuIsInItalic_) {
        snapMenuIsInItalic_ = !gridSnaps;
        for (int i = kFirstPositionItem; i < items.size(); ++i)
            items.at(i)->setFont(snapMenuIsInItalic_ ? italicSnapTitleFont() : QFont());
    }
    for (QAction *item : items) {
        if (item->isSeparator())
            continue;
        item->setCheckable(true);
        item->setChecked(item->text() == current);
    }
}

void CLVImageAttributeView::lockAVImageAction()
{
    if (const std::shared_ptr<CLVGraphic> graphic = focus()) {
        // The command is chosen from the graphic's present lock, not from the checkbox: a locked
        // graphic gets the unlock command, an unlocked one the lock command.
        sendCanvasAction(*this, graphic->moveLock() ? QStringLiteral("unlockGraphicAction:") : QStringLiteral("lockMoveGraphicAction:"));
        syncManagerRequest(this, &SyncTarget::syncAttributesView);
    }
    syncManagerFlush();
}

void CLVImageAttributeView::snapAVImgierAction(QAction &item)
{
    const int index = int(snapPopUp_->popupMenu()->actions().indexOf(&item));
    // Index 0 is the title and 1 the separator, so the first position is at 2. An item not found
    // in the menu gives -1 and is turned away by the same test.
    if (index >= kFirstPositionItem && canvas()) {
        const std::shared_ptr<CLVGraphic> graphic = focus();
        GridReferencePalette &palette = gridReferencePalette();
        // The palette must have its target before the position is applied. The target is null when
        // no graphic has the focus.
        palette.setPanelTarget(graphic ? graphic->gridRef() : nullptr);
        palette.gridRefPositionAction(*canvas(), gridRefPositionFromName(item.text(), true));
    }
    // Runs for rejected choices too, so the pop-up goes back to its title in every case.
    snapPopUp_->selectItemAtIndex(0);
    syncManagerFlush();
}

} // namespace velloran
