/*
 * Builds the attribute bar's strip for the drawing itself: rulers, grids, snapping, snap sound,
 * scale and units. The state lives in the document's grid pair, its switch host and the active
 * layer; the sync methods read it back into the controls. A grid or snap handler defined here
 * flips a switch in that model and ends in gridsChanged, which posts a notification this view also
 * observes, then flushes the sync that the observer requested. Labels and pop-ups exist from
 * construction, but the segmented controls are made in buildAttributeGroupViews, so code that can
 * run earlier has to expect them null.
 */
#include "ui/attributebar/CLVDrawingAttributeView.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/drawingsettings/DrawingSettingsWindow.h"
#include "canvas/snapping/CanvasSnapMemory.h"
#include "foundation/CLVUnits.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "model/document/CLVDocument.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/hosts/GridPairHost.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/CLVScale.h"
#include "platform/NotificationCenter.h"
#include "ui/ControlTouches.h"
#include "ui/attributebar/AttributeBarCommands.h"
#include "ui/attributebar/AttributeBarControls.h"
#include "ui/attributebar/CLVPopupButton.h"
#include "ui/attributebar/CLVSegmentedControl.h"
#include "ui/context/WindowCommands.h"
#include "ui/scale/CLVScalePanel.h"

#include <QAction>
#include <QFrame>
#include <QLabel>

namespace velloran {

namespace {

// The window around the controller's canvas as its drawing settings reach it; none without one.
DrawingSettingsWindow *drawingSettingsWindowOf(const CLVDocumentController *controller)
{
    DocumentWindowParts *parts = controller ? controller->windowParts() : nullptr;
    return parts ? parts->drawingSettingsWindow() : nullptr;
}

constexpr int kSnapSoundPopUpWidth = 72;
constexpr int kScalePopUpWidth = 84;
constexpr int kUnitsPopUpWidth = 84;

// The same title is the first item of the sound menu, the entry looked up for a drawing with an
// empty sound name, and the name stored when a sound is no longer listed. These have to agree,
// because syncPopUps finds the item by its title.
QString noSoundTitle()
{
    return clvLocalizedString(QStringLiteral("None"));
}

} // namespace

CLVDrawingAttributeView::CLVDrawingAttributeView(QWidget *parent)
    : CLVAttributeView(parent)
    , rulersTitle_(makeBarLabel(*this, QStringLiteral("Rulers")))
    , gridsSpaceBar_(makeSeparatorBox(*this))
    , gridsTitle_(makeBarLabel(*this, QStringLiteral("Grids")))
    , gridsAboveTitle_(makeBarLabel(*this, QStringLiteral("Above")))
    , gridsLinkTitle_(makeBarLabel(*this, QStringLiteral("Link")))
    , snapSpaceBar_(makeSeparatorBox(*this))
    , snapTitle_(makeBarLabel(*this, QStringLiteral("Snap")))
    , snapSoundPopUp_(makeBarPopUp(*this, kSnapSoundPopUpWidth))
    , scaleSpaceBar_(makeSeparatorBox(*this))
    , scaleTitle_(makeBarLabel(*this, QStringLiteral("Scale")))
    , scalePopUp_(makeBarPopUp(*this, kScalePopUpWidth))
    , unitsPopUp_(makeBarPopUp(*this, kUnitsPopUpWidth))
{
    // The handlers ignore the action they are given and ask the pop-up for its selected title, so
    // the selection has to be up to date by the time they run.
    snapSoundPopUp_->setItemChosen([this](QAction &) { snapSoundAVAction(); });
    scalePopUp_->setItemChosen([this](QAction &) { scaleAVAction(); });
    unitsPopUp_->setItemChosen([this](QAction &) { unitsAVAction(); });
    // A grid change in any drawing: this view re-reads its own.
    NotificationCenter::defaultCenter().addObserver([this](const Notification &) { updateDrawingAttributeView(); },
                                                    QString::fromLatin1(kGridDidChangeNotification), nullptr, this);
}

CLVDrawingAttributeView::~CLVDrawingAttributeView()
{
    // The observer's lambda captures this, so it must not outlive the view. cleanControllerTriad
    // removes it too; this call covers a view that is destroyed without having been cleaned.
    NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(this));
    // The controls leave the view when they are deactivated: the view deletes what it owns.
    forEachControl([](CLVSegmentedControl &control) { delete &control; });
}

void CLVDrawingAttributeView::setController(CLVDocumentController *controller, CLVDocument *document, CanvasContext *canvas)
{
    CLVAttributeView::setController(controller, document, canvas);
    // None of the three lists is taken from the document. Which item shows as chosen is settled
    // later, when syncPopUps reads the drawing.
    fillSnapSoundPopUp();
    fillScalePopUp();
    fillUnitsPopUp();
}

void CLVDrawingAttributeView::cleanControllerTriad()
{
    // The observer goes first, so that no grid change asks for a sync while the controls are being
    // taken down. It is added in the constructor and not in setController, so a cleaned view no
    // longer follows grid changes even if it is given a controller again.
    NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(this));
    CLVAttributeView::cleanControllerTriad();
    forEachControl([](CLVSegmentedControl &control) { control.cleanAndDeactivate(); });
    for (CLVPopupButton *popUp : {snapSoundPopUp_, scalePopUp_, unitsPopUp_})
        popUp->cleanAndDeactivate();
}

void CLVDrawingAttributeView::setWindowIsMain(bool flag)
{
    CLVAttributeView::setWindowIsMain(flag);
    forEachControl([flag](CLVSegmentedControl &control) { control.setWindowIsMain(flag); });
    for (CLVPopupButton *popUp : {snapSoundPopUp_, scalePopUp_, unitsPopUp_})
        popUp->setWindowIsMain(flag);
}

void CLVDrawingAttributeView::forEachControl(const std::function<void(CLVSegmentedControl &)> &apply) const
{
    // Main-window state, deactivation, showing and deletion all run through this list, so a new
    // segmented control has to be added here to take part in them. The entries are null until
    // buildAttributeGroupViews has run, hence the check.
    for (CLVSegmentedControl *control : {showRulersButton_, gridsShowControl_, gridAboveButton_, linkRulersButton_, snapControl_}) {
        if (control)
            apply(*control);
    }
}

void CLVDrawingAttributeView::updateDrawingAttributeView()
{
    // Requests the sync rather than doing it on the spot. For a change made in this view,
    // gridsChanged flushes straight after posting, and that is when the controls catch up.
    syncManagerRequest(this, &SyncTarget::syncAttributesView);
}

std::optional<AttributeGroups> CLVDrawingAttributeView::buildAttributeGroupViews()
{
    showRulersButton_ = makeCheckboxControl(*this, [this] { showRulersAVBezierAction(); });
    // These two segments send named canvas actions instead of calling a handler of this view.
    // Their order matters: syncControls sets segment 0 from the major grid and segment 1 from the
    // minor one.
    gridsShowControl_ = makeCanvasSegments(*this, {{"CLVAttributesDwgGridShowMajor", "showsMajorGridMenuAction:"},
                                                   {"CLVAttributesDwgGridShowMinor", "showsMinorGridMenuAction:"}});
    gridAboveButton_ = makeCheckboxControl(*this, [this] { gridAboveDrawingAction(); });
    linkRulersButton_ = makeCheckboxControl(*this, [this] { linkRulersAVBezierAction(); });
    // syncControls addresses these segments through the kSnap constants, so the order of the
    // entries has to agree with those values. This is also the last of the five controls to be
    // made, which lets syncControls test it alone.
    snapControl_ = makeImageSegments(*this, {{"CLVAttributesDwgGridShowMajor", [this] { snapDrwing_grid_major(); }},
                                             {"CLVAttributesDwgGridShowMinor", [this] { snapDrwing_grid_minor(); }},
                                             {"CLVAttributesDwgSnapVertices", [this] { snapDrwing_grid_vertices(); }},
                                             {"CLVAttributesDwgSnapGuides", [this] { snapDrwing_grid_guides(); }},
                                             {"CLVAttributesDwgSnapSoft", [this] { snapDrwing_grid_soft(); }},
                                             {"CLVAttributesDwgDwgSnap", [this] { snapDrwing_grid_drawing(); }}});
    // The window's main state may have been set before these controls existed; passing the current
    // flag through once more brings the new ones into line.
    setWindowIsMain(windowIsMain());

    // The row is filled from left to right in the order of the calls. The tight gap keeps a title
    // such as Above or Link close to the checkbox it names.
    AttributeBarRow row(height());
    row.place(*rulersTitle_, AttributeBarRow::kTightGap);
    row.place(*showRulersButton_, AttributeBarRow::kTightGap);
    row.place(*gridsSpaceBar_);
    row.place(*gridsTitle_, AttributeBarRow::kTightGap);
    row.place(*gridsShowControl_);
    row.place(*gridsAboveTitle_, AttributeBarRow::kTightGap);
    row.place(*gridAboveButton_);
    row.place(*gridsLinkTitle_, AttributeBarRow::kTightGap);
    row.place(*linkRulersButton_);
    row.place(*snapSpaceBar_);
    row.place(*snapTitle_);
    row.place(*snapControl_);
    row.place(*snapSoundPopUp_);
    row.place(*scaleSpaceBar_);
    row.place(*scaleTitle_);
    row.place(*scalePopUp_);
    row.place(*unitsPopUp_);
    // Qt leaves a child widget hidden if it is created after its parent was shown, so the new
    // controls are shown explicitly.
    forEachControl([](CLVSegmentedControl &control) { control.show(); });
    syncControls();
    // Each separator box is listed with the group to its right, so it belongs to that group and
    // not to the one before it.
    return AttributeGroups{{rulersTitle_, showRulersButton_},
                           {gridsSpaceBar_, gridsTitle_, gridsShowControl_, gridsAboveTitle_, gridAboveButton_,
                            gridsLinkTitle_, linkRulersButton_},
                           {snapSpaceBar_, snapTitle_, snapControl_, snapSoundPopUp_},
                           {scaleSpaceBar_, scaleTitle_, scalePopUp_, unitsPopUp_}};
}

// --- the pop-ups' items -------------------------------------------------------------------------------

void CLVDrawingAttributeView::fillSnapSoundPopUp()
{
    // Clearing first keeps a second setController from doubling the items. The no-sound item has
    // to stay at index 0, because syncPopUps selects that index when a drawing's sound is not
    // listed.
    snapSoundPopUp_->removeAllItems();
    (void)snapSoundPopUp_->addItemWithTitle(noSoundTitle());
    snapSoundPopUp_->addSeparator();
    // A folder that cannot be read lists nothing; the bar does not interrupt opening a window.
    for (const QString &name : listSounds(defaultSoundFolders()).names)
        (void)snapSoundPopUp_->addItemWithTitle(name);
}

void CLVDrawingAttributeView::fillScalePopUp()
{
    scalePopUp_->removeAllItems();
    const QStringList names = CLVScale::namesOfAllScales();
    const QString unnamed = CLVScale::nameForUnnamedScale();
    for (const QString &name : names) {
        (void)scalePopUp_->addItemWithTitle(name);
        // The separator sets the unnamed scale and whatever precedes it apart from the rest, and
        // is left out when nothing follows. With the names A, unnamed, B the menu reads A,
        // unnamed, separator, B; with A, unnamed it ends without a separator. Calling back() is
        // valid here because the loop body runs only for a list that is not empty.
        if (name == unnamed && name != names.back())
            scalePopUp_->addSeparator();
    }
}

void CLVDrawingAttributeView::fillUnitsPopUp()
{
    unitsPopUp_->removeAllItems();
    for (const QString &name : CLVUnits::namesOfAllUnits())
        (void)unitsPopUp_->addItemWithTitle(name);
}

// --- resynchronising ------------------------------------------------------------------------------------

DocumentGridPair *CLVDrawingAttributeView::documentGrids() const
{
    return graphicDocument() ? graphicDocument()->gridPair() : nullptr;
}

// The snap switches are read from this host, while grid visibility, linking and stacking are read
// from the pair. Null without a document, a pair or a host, so callers test the result before
// using it.
GridPairHost *CLVDrawingAttributeView::gridSwitches() const
{
    DocumentGridPair *grids = documentGrids();
    return grids ? grids->gridPairHost() : nullptr;
}

void CLVDrawingAttributeView::syncAttributesView()
{
    syncControls();
    syncPopUps();
    CLVAttributeView::syncAttributesView();
}

void CLVDrawingAttributeView::syncControls()
{
    DocumentGridPair *grids = documentGrids();
    GridPairHost *switches = gridSwitches();
    // A sync can arrive before the controls are built or without a document; the controls are then
    // left as they are.
    if (!snapControl_ || !grids || !switches)
        return;
    // Without a window the ruler checkbox simply shows off; the grid and snap states do not depend
    // on it.
    const DocumentWindowParts *window = graphicController() ? graphicController()->windowParts() : nullptr;
    setSegmentSelected(*showRulersButton_, 0, window && window->isRulerOn());
    setSegmentSelected(*gridsShowControl_, 0, grids->showsMajorGrid());
    setSegmentSelected(*gridsShowControl_, 1, grids->showsMinorGrid());
    setSegmentSelected(*linkRulersButton_, 0, grids->linkGridToRulers());
    setSegmentSelected(*gridAboveButton_, 0, grids->gridAboveGraphics());
    setSegmentSelected(*snapControl_, kSnapMajor, switches->snapsToGrid(GridPairGrid::Major));
    setSegmentSelected(*snapControl_, kSnapMinor, switches->snapsToGrid(GridPairGrid::Minor));
    setSegmentSelected(*snapControl_, kSnapVertices, switches->snapEnds());
    setSegmentSelected(*snapControl_, kSnapGuides, switches->snapGuidelines());
    setSegmentSelected(*snapControl_, kSnapDrawing, switches->snapDrawing());
    // Soft snap means something only while a grid snaps.
    const bool gridSnaps = switches->snapsToGrid(GridPairGrid::Major) || switches->snapsToGrid(GridPairGrid::Minor);
    // Enabling is touched, and the control repainted, only when the state really changes, so a
    // routine sync does no extra work.
    if (snapControl_->isEnabledForSegment(kSnapSoft) != gridSnaps) {
        setSegmentEnabledAlone(*snapControl_, kSnapSoft, gridSnaps);
        snapControl_->update();
    }
    // The stored soft switch is kept while no grid snaps and is merely shown as off. With soft on
    // and both grids off, the segment is disabled and unselected; once the major grid snaps, it is
    // enabled and selected again without soft having been set anew.
    setSegmentSelected(*snapControl_, kSnapSoft, gridSnaps && switches->softSnap());
}

void CLVDrawingAttributeView::syncPopUps()
{
    if (GridPairHost *switches = gridSwitches()) {
        // A drawing that names no sound has none; one whose sound is not listed has lost it.
        const QString sound = switches->snapSound().isEmpty() ? noSoundTitle() : clvLocalizedString(switches->snapSound());
        const int index = snapSoundPopUp_->indexOfItemWithTitle(sound);
        // A negative index means the title is not in the menu. The selection is changed only if it
        // differs from the one already showing.
        if (index >= 0) {
            if (index != snapSoundPopUp_->indexOfSelectedItem())
                snapSoundPopUp_->selectItemAtIndex(index);
        } else {
            // The sound file has gone: no sound, and the drawing says so.
            snapSoundPopUp_->selectItemAtIndex(0);
            // Here a refresh also writes to the drawing: the lost sound's name is replaced, so the
            // drawing no longer refers to it.
            switches->setSnapSound(noSoundTitle());
        }
    }
    // Scale and units belong to the active layer, not to the document as a whole, so a change of
    // layer can change both titles. Without a layer the pop-ups keep what they show.
    const CLVLayer *layer = graphicDocument() ? graphicDocument()->activeLayer() : nullptr;
    if (!layer)
        return;
    const QString scaleName = CLVScale::nameFromScale(layer->clvScale().scaleScale(), nullptr, nullptr);
    if (scalePopUp_->titleOfSelectedItem() != scaleName)
        scalePopUp_->setTitle(scaleName);
    const QString unitsName = CLVUnits::unitNameFromIndex(layer->clvScale().units().units(), true);
    if (unitsPopUp_->titleOfSelectedItem() != unitsName)
        unitsPopUp_->setTitle(unitsName);
}

// --- grid and ruler actions -----------------------------------------------------------------------------

void CLVDrawingAttributeView::gridsChanged(bool redisplayCanvas)
{
    // The post comes before the flush, because the observer answers it by requesting a sync and
    // the flush then has that request to carry out. The observer is registered without a
    // particular sender, so views on other drawings hear it as well.
    if (CLVDocument *document = graphicDocument())
        NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kGridDidChangeNotification), document);
    syncManagerFlush();
    // Stacking and linking pass true, since they can alter how the grid is drawn; the snap
    // switches pass false.
    if (redisplayCanvas && canvas())
        canvas()->setNeedsDisplay();
}

void CLVDrawingAttributeView::showRulersAVBezierAction()
{
    sendCanvasAction(*this, QStringLiteral("toggleRuler:"));
    // The ruler belongs to the window and its toggle posts no grid notification from here, so the
    // view requests its own sync to read the new state back into the checkbox.
    syncManagerRequest(this, &SyncTarget::syncAttributesView);
    syncManagerFlush();
}

void CLVDrawingAttributeView::gridAboveDrawingAction()
{
    DocumentGridPair *grids = documentGrids();
    if (!grids)
        return;
    // One value is read and inverted, then written to both grids, so the major and minor grids end
    // up alike even if they differed before.
    const bool above = !grids->gridAboveGraphics();
    grids->setGridAboveGraphics(GridPairGrid::Major, above);
    grids->setGridAboveGraphics(GridPairGrid::Minor, above);
    DrawingSettingsWindow *window = drawingSettingsWindowOf(graphicController());
    if (above && window)
        window->linkGrid();
    gridsChanged(true);
}

void CLVDrawingAttributeView::linkRulersAVBezierAction()
{
    DocumentGridPair *grids = documentGrids();
    if (!grids)
        return;
    const bool linked = !grids->linkGridToRulers();
    grids->setLinkGridToRulers(GridPairGrid::Major, linked);
    grids->setLinkGridToRulers(GridPairGrid::Minor, linked);
    // The flags are set before the window is told to link, and it is told only when linking is
    // switched on; switching off just clears the flags.
    DrawingSettingsWindow *window = drawingSettingsWindowOf(graphicController());
    if (linked && window)
        window->linkGrid();
    gridsChanged(true);
}

// --- snapping ------------------------------------------------------------------------------------------

void CLVDrawingAttributeView::snapDrwing_grid_major()
{
    DocumentGridPair *grids = documentGrids();
    GridPairHost *switches = gridSwitches();
    if (!grids || !switches)
        return;
    // Major and minor snap independently of each other, but not together with vertices or
    // guidelines: those two are cleared whichever way this switch goes.
    switches->setSnapsToGrid(GridPairGrid::Major, !switches->snapsToGrid(GridPairGrid::Major));
    grids->setSnapGuidelines(false);
    switches->setSnapEnds(false);
    gridsChanged(false);
}

void CLVDrawingAttributeView::snapDrwing_grid_minor()
{
    DocumentGridPair *grids = documentGrids();
    GridPairHost *switches = gridSwitches();
    if (!grids || !switches)
        return;
    switches->setSnapsToGrid(GridPairGrid::Minor, !switches->snapsToGrid(GridPairGrid::Minor));
    grids->setSnapGuidelines(false);
    switches->setSnapEnds(false);
    gridsChanged(false);
}

void CLVDrawingAttributeView::snapDrwing_grid_vertices()
{
    GridPairHost *switches = gridSwitches();
    if (!switches)
        return;
    const bool ends = !switches->snapEnds();
    switches->setSnapEnds(ends);
    // Only switching on displaces the grids. Switching vertices off does not bring back a grid
    // snap that was cleared earlier, and guideline snapping is left alone either way, so vertices
    // and guidelines may be on together.
    if (ends) {
        switches->setSnapsToGrid(GridPairGrid::Major, false);
        switches->setSnapsToGrid(GridPairGrid::Minor, false);
    }
    if (WindowCommands *commands = canvasCommandsOf(*this))
        commands->snapMemory().rememberSnapSwitch(SnapSwitch::Vertices, ends);
    gridsChanged(false);
}

void CLVDrawingAttributeView::snapDrwing_grid_guides()
{
    DocumentGridPair *grids = documentGrids();
    GridPairHost *switches = gridSwitches();
    if (!grids || !switches)
        return;
    // The current state is read from the host but set through the pair, which is why both are
    // required above.
    const bool guides = !switches->snapGuidelines();
    grids->setSnapGuidelines(guides);
    if (guides) {
        switches->setSnapsToGrid(GridPairGrid::Major, false);
        switches->setSnapsToGrid(GridPairGrid::Minor, false);
    } else {
        // Runs only when guideline snapping is switched off; switching it on leaves the guides
        // layer setting as it was.
        grids->setGuidesLayer(false);
    }
    if (WindowCommands *commands = canvasCommandsOf(*this))
        commands->snapMemory().rememberSnapSwitch(SnapSwitch::Guidelines, guides);
    if (canvas())
        canvas()->commandServices().queueUpdateOnScreenGraphics();
    gridsChanged(false);
}

void CLVDrawingAttributeView::snapDrwing_grid_soft()
{
    GridPairHost *switches = gridSwitches();
    if (!switches)
        return;
    // No other switch is touched, because soft snap qualifies the grid snaps instead of competing
    // with them.
    const bool soft = !switches->softSnap();
    switches->setSoftSnap(soft);
    if (WindowCommands *commands = canvasCommandsOf(*this))
        commands->snapMemory().rememberSnapSwitch(SnapSwitch::Soft, soft);
    gridsChanged(false);
}

void CLVDrawingAttributeView::snapDrwing_grid_drawing()
{
    GridPairHost *switches = gridSwitches();
    if (!switches)
        return;
    // Independent of the other switches: it may be combined with grids, vertices or guidelines.
    const bool drawing = !switches->snapDrawing();
    switches->setSnapDrawing(drawing);
    if (WindowCommands *commands = canvasCommandsOf(*this))
        commands->snapMemory().rememberSnapSwitch(SnapSwitch::Drawing, drawing);
    gridsChanged(false);
}

// --- the pop-ups ---------------------------------------------------------------------------------------

void CLVDrawingAttributeView::snapSoundAVAction()
{
    if (GridPairHost *switches = gridSwitches()) {
        const QString title = snapSoundPopUp_->titleOfSelectedItem();
        // The sound already chosen plays as it is loaded.
        if (title != switches->snapSound()) {
            // The name is stored first because loadSnapSound takes no argument. Choosing the
            // no-sound item stores its title, not an empty name, so a drawing with an empty name
            // goes through this branch once and matches the next time.
            switches->setSnapSound(title);
            switches->loadSnapSound();
        }
        switches->playSnapSound();
    }
    syncManagerFlush();
}

void CLVDrawingAttributeView::scaleAVAction()
{
    CLVDocument *document = graphicDocument();
    if (document) {
        CLVScalePanel &palette = CLVScalePanel::sharedPanelController();
        // The shared palette may be inspecting another drawing, so it is pointed at this one
        // before it gets the title, which is all it is told. shared_from_this requires the
        // document to be owned by a shared_ptr already.
        palette.setInspectingDocument(document->shared_from_this());
        palette.chooseScaleTitle(scalePopUp_->titleOfSelectedItem());
    }
    // The sync makes the pop-up show the layer's actual scale after the palette has dealt with the
    // title, rather than trusting the item that was picked.
    syncManagerRequest(this, &SyncTarget::syncAttributesView);
    syncManagerFlush();
}

void CLVDrawingAttributeView::unitsAVAction()
{
    CLVDocument *document = graphicDocument();
    if (document) {
        CLVScalePanel &palette = CLVScalePanel::sharedPanelController();
        // As with the scale, the palette needs the document before the title, since the title
        // alone does not say which drawing is meant.
        palette.setInspectingDocument(document->shared_from_this());
        palette.chooseUnitsTitle(unitsPopUp_->titleOfSelectedItem());
    }
    syncManagerRequest(this, &SyncTarget::syncAttributesView);
    syncManagerFlush();
}

} // namespace velloran
