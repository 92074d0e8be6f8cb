/*
 * Shows and edits the wall settings of the selected walls, or the default settings for new walls
 * when no wall is selected. Control signals reach the action methods, which turn the entry into a
 * value and pass a small change function to applyWallSpecParameter; that writes it with undo and
 * requests a sync. syncPanel runs the other way, from the settings to the controls, and holds off
 * edits meanwhile. The compact palette derives from this class and replaces the layout step, so
 * code here must cope with tabs_ being null.
 */
#include "ui/palettes/walls/CLVWallSpecPanel.h"

#include "foundation/FormattedNumber.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PlatformUtilities.h"
#include "foundation/NumericEntry.h"
#include "model/document/DrawingEditContext.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "model/roles/WallGraphicRole.h"
#include "model/walls/CLVWallPath.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "ui/palettes/PaletteLocaleUnits.h"
#include "ui/palettes/walls/CLVWallMini.h"
#include "ui/panels/LineEditEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace velloran {

namespace {

// The six corner shapes a menu offers, in code order.
constexpr int kWallMenuCornerShapes = 6;

// Shows the item with this title. A missing title, or one the menu does not hold, gives index -1,
// which leaves the menu blank instead of showing a wrong choice.
void selectWallMenuTitle(QComboBox *popup, const std::optional<QString> &title)
{
    const QSignalBlocker blocker(popup);
    popup->setCurrentIndex(title ? popup->findText(*title) : -1);
}

} // namespace

CLVWallSpecPanel::CLVWallSpecPanel(CLVPanelServices services) : CLVGraphicPanel(std::move(services))
{
    useMeasureLengthUnits(fineScale(), 2, 2);
    fineScale().setPercentUsed(false);
    // A wall's settings change without a notice of the graphic's change when the canvas tells
    // none (several graphics selected): an undo, a handle drag or another palette's edit would
    // leave the palette showing what was.
    NotificationCenter::defaultCenter().addObserver([this](const Notification &note) { graphicChanged(note.object); },
                                                    QString::fromLatin1(kWallSpecDidChangeNotification), nullptr, this);
}

// Takes this panel out of the sync manager, so that a sync still requested does not reach a
// destroyed object.
CLVWallSpecPanel::~CLVWallSpecPanel() { syncManager().forget(this); }

CLVWallSpecPanel &CLVWallSpecPanel::sharedPanelController() { return sharedPanel<CLVWallSpecPanel>(); }

// Asks about the full form only; the compact form is a separate controller with its own window.
bool CLVWallSpecPanel::sharedPanelVisible() { return sharedPanelController().isPanelVisible(); }

CLVPanel &CLVWallSpecPanel::otherController() { return CLVWallMini::sharedPanelController(); }

const PanelIdentity &CLVWallSpecPanel::identity() const
{
    // Built once, at the first call. The compact form does not override this method, so both forms
    // share one identity.
    static const PanelIdentity identity{QStringLiteral("Walls"), 9619000, std::nullopt, std::nullopt, std::nullopt,
                                        QString::fromLatin1(kWallsPanelHelpPage)};
    return identity;
}

double CLVWallSpecPanel::rollupMinHeight() const
{
    // Tab 0 is Wall and tab 1 is Corners. With no tab known, as in the compact form, the value for
    // tab 1 is used: here the title bar plus 36, and 108 and 182 in the two methods below.
    return titleBarHeight() + (panelTabSelection().value_or(1) == 0 ? 66 : 36);
}

double CLVWallSpecPanel::rollupMidHeight() const
{
    return titleBarHeight() + (panelTabSelection().value_or(1) == 0 ? 88 : 108);
}

double CLVWallSpecPanel::rollupMaxHeight() const
{
    return titleBarHeight() + (panelTabSelection().value_or(1) == 0 ? 188 : 182);
}

// Writes out a freshly constructed spec, so the result does not depend on the current default or
// the selection. It is empty when the written form is not a dictionary.
std::optional<PlistDictionary> CLVWallSpecPanel::defaultDefault() const
{
    CLVWallSpec factory;
    const PlistValue written = factory.propertyListRepresentation(ArchiveWriting{});
    return written.isDictionary() ? std::optional<PlistDictionary>(written.toDictionary()) : std::nullopt;
}

std::optional<PlistDictionary> CLVWallSpecPanel::defaultPanelTarget() const
{
    CLVWallSpec current = userDefaultWallSpec();
    const PlistValue written = current.propertyListRepresentation(ArchiveWriting{});
    return written.isDictionary() ? std::optional<PlistDictionary>(written.toDictionary()) : std::nullopt;
}

void CLVWallSpecPanel::loadDefaultPanelTarget(const PlistDictionary &dictionary)
{
    // Loaded into a new spec and then assigned whole, so the previous default is replaced and not
    // merged with the dictionary.
    CLVWallSpec loaded;
    loaded.loadPropertyListRepresentation(PlistValue(dictionary));
    userDefaultWallSpec() = loaded;
}

void CLVWallSpecPanel::useCurrentForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers)
{
    CLVWallSpec current = panelTarget();
    // panelTarget returns a copy, so clearing the mates here leaves the selected wall as it is.
    // They are cleared because they describe that wall's own joins, which a new wall does not
    // have.
    current.clearWallSpecMates();
    const PlistValue written = current.propertyListRepresentation(ArchiveWriting{});
    useCurrent(written.isDictionary() ? std::optional<PlistDictionary>(written.toDictionary()) : std::nullopt,
               buttonModifiers);
    requestSync();
}

void CLVWallSpecPanel::useDefaults(const std::optional<PlistDictionary> &dictionary, std::uint32_t scope)
{
    UserDefaults &defaults = UserDefaults::standard();
    // Bit 2 of the scope decides whether the stored preference is touched: scope 3 writes it (3 &
    // 2 = 2), while scope 1 changes only the default in use (1 & 2 = 0). Without a dictionary the
    // stored key is removed.
    if (scope & 2) {
        if (dictionary)
            defaults.setValue(userDefaultKey(), PlistValue(*dictionary));
        else
            defaults.removeValue(userDefaultKey());
    }
    // Without a dictionary this stays a newly constructed spec, so the default in use goes back to
    // the factory settings whatever the scope.
    CLVWallSpec fresh;
    if (dictionary)
        fresh.loadPropertyListRepresentation(PlistValue(*dictionary));
    userDefaultWallSpec() = fresh;
    requestSync();
}

// Returns a copy of the lead graphic's spec when that graphic is a wall, otherwise a copy of the
// default. Changing the result changes neither; edits have to go through applyWallSpecParameter.
CLVWallSpec CLVWallSpecPanel::panelTarget()
{
    if (const std::shared_ptr<CLVGraphic> lead = leadGraphic())
        if (const CLVWallPath *wall = wallGraphicOf(lead.get()))
            return wall->wallSpec();
    return userDefaultWallSpec();
}

std::optional<int> CLVWallSpecPanel::panelTabSelection() const
{
    // Once the tab widget exists its current tab is the answer; before that, the tab asked for
    // through setPanelTabSelection is reported.
    if (tabs_)
        return tabs_->currentIndex();
    return tabToShow_;
}

void CLVWallSpecPanel::setPanelTabSelection(int tab)
{
    // A tab other than 0 or 1 clears the request and leaves a built tab widget on its present tab.
    // A valid one is kept, so layOutControls can apply it if the window has not been made yet.
    tabToShow_ = tab == 0 || tab == 1 ? std::optional<int>(tab) : std::nullopt;
    if (tabs_ && tabToShow_)
        tabs_->setCurrentIndex(*tabToShow_);
}

// --- window ------------------------------------------------------------------------------------------

QWidget *CLVWallSpecPanel::makeWindow()
{
    // The order matters: the layout places controls that makeControls has created, and
    // connectControls connects tabs_ only if the layout has made it.
    return makeRollupPanelWindow(frameAutosaveName(), [this](QWidget *content) {
        makeControls(content);
        layOutControls(content);
        connectControls();
    });
}

// Creates the controls without placing them, so that the full and the compact form can each lay
// out the same set. The menus stay empty until windowDidLoad fills them.
void CLVWallSpecPanel::makeControls(QWidget *content)
{
    thickness_ = new QLineEdit(content);
    miterSlider_ = new QSlider(Qt::Horizontal, content);
    miterSlider_->setRange(kWallMiterSliderMin, kWallMiterSliderMax);
    miterField_ = new QLineEdit(content);
    for (QComboBox **popup : {&startMatch_, &endMatch_, &nodesMatch_, &startLeftMate_, &endLeftMate_, &endRightMate_,
                              &startRightMate_, &dimension_})
        *popup = new QComboBox(content);
    autoMate_ = new QCheckBox(clvLocalizedString(QStringLiteral("Auto Join")), content);
    matedStart_ = new QLabel(content);
    matedEnd_ = new QLabel(content);
}

void CLVWallSpecPanel::connectControls()
{
    QObject::connect(thickness_, &QLineEdit::editingFinished, this, [this] {
        if (takeLineEditEdit(thickness_))
            wallThicknessAction(thickness_->text());
    });
    // The field and the slider lead to the same action, so a typed limit and a dragged one are
    // bounded and named for undo alike.
    QObject::connect(miterField_, &QLineEdit::editingFinished, this, [this] {
        if (takeLineEditEdit(miterField_))
            miterLimitAction(doubleValueOfLineEdit(miterField_));
    });
    // valueChanged is also emitted when code moves the slider. syncPanel therefore blocks the
    // slider's signals while setting it; otherwise showing a wall could edit it.
    QObject::connect(miterSlider_, &QSlider::valueChanged, this, [this](int value) { miterLimitAction(value); });
    // Passes the chosen item's text, not its index, so the actions do not depend on the order of
    // the menu items. The activated signal comes only from a user's choice, not from
    // setCurrentIndex.
    const auto menu = [this](QComboBox *popup, void (CLVWallSpecPanel::*action)(const QString &)) {
        QObject::connect(popup, &QComboBox::activated, this,
                         [this, popup, action](int index) { (this->*action)(popup->itemText(index)); });
    };
    menu(startMatch_, &CLVWallSpecPanel::startWallMatchAction);
    menu(endMatch_, &CLVWallSpecPanel::endWallMatchAction);
    menu(nodesMatch_, &CLVWallSpecPanel::nodesWallMatchAction);
    menu(dimension_, &CLVWallSpecPanel::dimensionWallAction);
    menu(startLeftMate_, &CLVWallSpecPanel::startLeftWallMateAction);
    menu(endLeftMate_, &CLVWallSpecPanel::endLeftWallMateAction);
    menu(endRightMate_, &CLVWallSpecPanel::endRightWallMateAction);
    menu(startRightMate_, &CLVWallSpecPanel::startRightWallMateAction);
    QObject::connect(autoMate_, &QCheckBox::clicked, this, [this](bool on) { autoMateAction(on); });
    // The compact form has no tab widget. In the full form the rollup heights depend on the tab,
    // and a change of tab requests a sync.
    if (tabs_)
        QObject::connect(tabs_, &QTabWidget::currentChanged, this, [this](int) { requestSync(); });
}

void CLVWallSpecPanel::layOutControls(QWidget *content)
{
    tabs_ = new QTabWidget(content);
    auto *wallTab = new QWidget(tabs_);
    auto *wallForm = new QFormLayout(wallTab);
    wallForm->addRow(clvLocalizedString(QStringLiteral("Thickness")), thickness_);
    auto *miterRow = new QHBoxLayout;
    miterRow->addWidget(miterSlider_);
    miterRow->addWidget(miterField_);
    miterField_->setMaximumWidth(60);
    wallForm->addRow(clvLocalizedString(QStringLiteral("Miter Limit")), miterRow);
    wallForm->addRow(clvLocalizedString(QStringLiteral("Start Join")), startMatch_);
    wallForm->addRow(clvLocalizedString(QStringLiteral("Nodes Join")), nodesMatch_);
    wallForm->addRow(clvLocalizedString(QStringLiteral("End Join")), endMatch_);
    wallForm->addRow(clvLocalizedString(QStringLiteral("Dimension")), dimension_);
    wallForm->addRow(QString(), autoMate_);
    auto *mated = new QHBoxLayout;
    mated->addWidget(matedStart_);
    mated->addWidget(matedEnd_);
    wallForm->addRow(QString(), mated);
    auto *cornerTab = new QWidget(tabs_);
    auto *cornerForm = new QFormLayout(cornerTab);
    cornerForm->addRow(clvLocalizedString(QStringLiteral("Start Outside")), startLeftMate_);
    cornerForm->addRow(clvLocalizedString(QStringLiteral("End Outside")), endLeftMate_);
    cornerForm->addRow(clvLocalizedString(QStringLiteral("Start Inside")), startRightMate_);
    cornerForm->addRow(clvLocalizedString(QStringLiteral("End Inside")), endRightMate_);
    tabs_->addTab(wallTab, clvLocalizedString(QStringLiteral("Wall")));
    tabs_->addTab(cornerTab, clvLocalizedString(QStringLiteral("Corners")));
    // Applies a tab chosen before the window was built. connectControls has not run yet, so this
    // requests no sync.
    if (tabToShow_)
        tabs_->setCurrentIndex(*tabToShow_);
    auto *help = new QPushButton(QStringLiteral("?"), content);
    help->setFixedWidth(28);
    QObject::connect(help, &QPushButton::clicked, this, [this] { wallSpecHelpAction(); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(makeOptionButtons(content));
    buttons->addStretch();
    buttons->addWidget(help);
    auto *column = new QVBoxLayout(content);
    column->addWidget(tabs_);
    column->addLayout(buttons);
}

void CLVWallSpecPanel::windowDidLoad()
{
    // The menus must be filled before syncPanel is called below, because syncPanel returns at once
    // while the start menu is empty.
    for (QComboBox *popup : {startMatch_, endMatch_, nodesMatch_}) {
        const QSignalBlocker blocker(popup);
        popup->addItems(CLVWallSpec::wallMatchStyleNameStrings());
    }
    // Only the first six names are offered. A wall with a shape outside them shows a blank corner
    // menu, since its title is not found.
    const QStringList corners = CLVWallSpec::wallCornerShapeNameStrings().mid(0, kWallMenuCornerShapes);
    for (QComboBox *popup : {startLeftMate_, endLeftMate_, endRightMate_, startRightMate_}) {
        const QSignalBlocker blocker(popup);
        popup->addItems(corners);
    }
    {
        const QSignalBlocker blocker(dimension_);
        dimension_->addItems(CLVWallSpec::wallDimensionNameStrings());
    }
    registerForm();
    syncPanel();
    // The thickness is what a user comes to the palette for most.
    thickness_->setFocus();
}

void CLVWallSpecPanel::wallSpecHelpAction()
{
    (void)openHelpPage(panelServices().helpPages, QString::fromLatin1(kWallsPanelHelpPage));
}

// --- synchronising -----------------------------------------------------------------------------------

void CLVWallSpecPanel::syncPanel()
{
    // Nothing can be shown before the controls exist and the menus are filled.
    if (!thickness_ || !startMatch_->count())
        return;
    // While this is set, applyWallSpecParameter ignores edits. It is cleared on the last line, so
    // a return added in between would leave the palette ignoring the user's changes.
    setHoldoffSync(true);
    fineScale().syncFormatters();
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    // Null when nothing is selected or the lead graphic is not a wall; the default settings are
    // then shown, and the enabling below treats every end as editable.
    const CLVWallPath *wall = lead ? wallGraphicOf(lead.get()) : nullptr;
    const CLVWallSpec target = panelTarget();
    for (QComboBox *popup : {startMatch_, endMatch_, nodesMatch_})
        popup->setEnabled(false);
    // An open path of two elements, a start and one segment, has no node between its ends, so the
    // menu is off; from three elements on it is available. With the default settings it is always
    // available.
    nodesMatch_->setEnabled(!wall || wall->path().elementCount() > 2);
    {
        const QSignalBlocker blocker(autoMate_);
        autoMate_->setChecked(target.autoMate());
    }
    matedStart_->setText(clvLocalizedString(target.startMated() ? QStringLiteral("Joined Start") : QStringLiteral("Free Start")));
    matedEnd_->setText(clvLocalizedString(target.endMated() ? QStringLiteral("Joined End") : QStringLiteral("Free End")));
    {
        const QSignalBlocker blocker(thickness_);
        CLVLayer *layer = thicknessLayer();
        // Uses the same layer as wallThicknessAction does for reading the entry, so that a
        // displayed value typed back means the same length. Without a layer, both use the panel's
        // own units.
        const double shown = layer ? layer->docLengthFromNativeLength(target.wallThickness())
                                   : scaleToTargetUnits(target.wallThickness());
        thickness_->setText(formattedNumberString(panelTargetFormatter(), shown));
    }
    {
        const QSignalBlocker sliderBlocker(miterSlider_);
        const QSignalBlocker fieldBlocker(miterField_);
        miterSlider_->setRange(kWallMiterSliderMin, kWallMiterSliderMax);
        // The slider holds whole numbers, the field does not: a limit of 4.5 puts the slider at 5
        // and shows 4.5 in the field. Because signals are blocked, the rounded value is not
        // written back to the wall.
        miterSlider_->setValue(int(std::lround(target.miterLimit())));
        miterField_->setText(QString::number(target.miterLimit()));
    }
    selectWallMenuTitle(startMatch_, CLVWallSpec::wallMatchStyleName(target.startWallJoinStyle(), true));
    selectWallMenuTitle(endMatch_, CLVWallSpec::wallMatchStyleName(target.endWallJoinStyle(), true));
    selectWallMenuTitle(nodesMatch_, CLVWallSpec::wallMatchStyleName(target.nodesWallJoinStyle(), true));
    selectWallMenuTitle(startLeftMate_, CLVWallSpec::wallCornerShapeName(target.startLeftWallCornerShape(), true));
    selectWallMenuTitle(endLeftMate_, CLVWallSpec::wallCornerShapeName(target.endLeftWallCornerShape(), true));
    selectWallMenuTitle(endRightMate_, CLVWallSpec::wallCornerShapeName(target.endRightWallCornerShape(), true));
    selectWallMenuTitle(startRightMate_, CLVWallSpec::wallCornerShapeName(target.startRightWallCornerShape(), true));
    // The default settings belong to no placed wall, so both the join menus and the corner menus
    // can be set.
    if (!wall) {
        for (QWidget *control : std::initializer_list<QWidget *>{startMatch_, endMatch_, startLeftMate_, endLeftMate_,
                                                                 endRightMate_, startRightMate_})
            control->setEnabled(true);
    } else {
        // At each end either the join menu or the two corner menus are available. With the start
        // joined and the end free, Start Join, End Outside and End Inside are enabled, and the
        // other three are disabled.
        startMatch_->setEnabled(target.startMated());
        endMatch_->setEnabled(target.endMated());
        startLeftMate_->setEnabled(!target.startMated());
        startRightMate_->setEnabled(!target.startMated());
        endLeftMate_->setEnabled(!target.endMated());
        endRightMate_->setEnabled(!target.endMated());
    }
    selectWallMenuTitle(dimension_, CLVWallSpec::wallDimensionName(target.wallDimension(), true));
    setHoldoffSync(false);
}

// --- editing -----------------------------------------------------------------------------------------

bool CLVWallSpecPanel::panelAccepts(const CLVGraphic &graphic) const
{
    // Plain groups are accepted for the walls they may contain; wallGraphicsForProcessing picks
    // those out.
    return graphic.acceptsWallSpec() || CLVGroup::isPlainGroup(graphic);
}

// Replaces each plain group by the wall-accepting graphics inside it. A selected wall plus a group
// of two walls and a text gives three entries; the group itself is not among them. The result is
// empty when nothing selected takes wall settings.
CLVGraphicPanel::GraphicList CLVWallSpecPanel::wallGraphicsForProcessing()
{
    GraphicList walls;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphicsForProcessing()) {
        if (CLVGroup::isPlainGroup(*graphic)) {
            GraphicList members;
            graphic->expandedAllGraphics(members);
            for (const std::shared_ptr<CLVGraphic> &member : members)
                if (member && member->acceptsWallSpec())
                    walls.push_back(member);
        } else if (graphic->acceptsWallSpec()) {
            walls.push_back(graphic);
        }
    }
    return walls;
}

// The common path of the edits made with the controls. The change function runs once for each wall
// on that wall's own spec, so walls that differ in other settings keep those differences.
void CLVWallSpecPanel::applyWallSpecParameter(const std::function<void(CLVWallSpec &)> &change, const char *undoName)
{
    if (holdoffSync())
        return;
    // Without a lead graphic, or with a selection that holds no walls, the list is empty and the
    // edit goes to the default settings instead.
    const GraphicList walls = leadGraphic() ? wallGraphicsForProcessing() : GraphicList{};
    if (walls.empty()) {
        CLVWallSpec changed = userDefaultWallSpec();
        change(changed);
        swapDefaultWallSpec(changed);
    } else {
        for (const std::shared_ptr<CLVGraphic> &graphic : walls) {
            CLVWallPath *wall = wallGraphicOf(graphic.get());
            if (!wall)
                continue;
            // Works on a copy, which setWithUndoWallSpec then puts in place. The two join styles
            // are noted before the change, since afterwards the old ones can no longer be read
            // from the copy.
            CLVWallSpec spec = wall->wallSpec();
            const std::uint32_t startJoin = spec.startWallJoinStyle();
            const std::uint32_t endJoin = spec.endWallJoinStyle();
            change(spec);
            wall->setWithUndoWallSpec(spec);
            wall->invalidateBounds();
            // The mates at an end are checked again only when that end's join style really
            // changed, and only after the new spec is set. A thickness edit leaves both styles
            // equal and skips both checks.
            if (spec.startWallJoinStyle() != startJoin)
                wall->checkMateWallEndsWithKeyPoint(std::optional<Point>(wall->startWallPoint()));
            if (spec.endWallJoinStyle() != endJoin)
                wall->checkMateWallEndsWithKeyPoint(std::optional<Point>(wall->endWallPoint()));
        }
    }
    // Names the undo step once, after the loop, so an edit of several walls gets one title. Edits
    // of the default settings are named here too.
    if (undoName)
        if (UndoManager *undo = undoManager())
            undo->setActionName(clvLocalizedString(QString::fromLatin1(undoName)));
    requestSync();
}

// Registers its own opposite before assigning: undoing calls this method with the earlier spec,
// which in turn registers the way back, and so redo works as well.
void CLVWallSpecPanel::swapDefaultWallSpec(const CLVWallSpec &spec)
{
    const CLVWallSpec before = userDefaultWallSpec();
    if (UndoManager *undo = undoManager())
        undo->registerUndo(this, [this, before] { swapDefaultWallSpec(before); });
    userDefaultWallSpec() = spec;
    requestSync();
}

// Chooses the layer whose units and scale apply to the thickness: the lead graphic's, else the
// active layer of the main window's document. Null when there is neither, which callers must
// handle.
CLVLayer *CLVWallSpecPanel::thicknessLayer()
{
    if (const std::shared_ptr<CLVGraphic> lead = leadGraphic(); lead && lead->graphicLayer())
        return lead->graphicLayer();
    const std::shared_ptr<CLVDocument> document = mainWindowDocument();
    return document ? editContextOf(document.get())->activeLayer() : nullptr;
}

void CLVWallSpecPanel::wallThicknessAction(const QString &entry)
{
    CLVLayer *layer = thicknessLayer();
    const double typed = evaluateNumericInput(entry, layer ? &layer->clvScale().units() : nullptr);
    // The sign is dropped, so an entry of -6 counts as 6. Zero and values that are not finite are
    // refused below and change nothing.
    const double points = std::fabs(layer ? layer->nativeLengthFromDocLength(typed) : scaleFromTargetUnits(typed));
    if (!std::isfinite(points) || points <= 0) {
        // No wall of no thickness: the field shows the thickness there is.
        syncPanel();
        return;
    }
    applyWallSpecParameter([points](CLVWallSpec &spec) { spec.setWallThickness(points); }, "Change Wall Thickness");
    // applyWallSpecParameter has only requested the sync; flushing brings the field up to date
    // now.
    syncManager().flush();
}

void CLVWallSpecPanel::miterLimitAction(double entry)
{
    // Must come before the clamp, which would let a NaN through unchanged.
    if (!std::isfinite(entry)) {
        syncPanel();
        return;
    }
    // Only whole limits are stored, from 1 upwards: 4.7 becomes 4, and 0.3 is first floored to 0
    // and then raised to 1.
    const double limit = std::clamp(std::floor(entry), 1.0, kWallMiterEntryMax);
    applyWallSpecParameter([limit](CLVWallSpec &spec) { spec.setMiterLimit(limit); }, "Change Wall Miter Limit");
    syncManager().flush();
}

void CLVWallSpecPanel::startWallMatchAction(const QString &title)
{
    // Turns the menu title back into its code. The second argument matches the one syncPanel
    // passes when it asks for the title, and the two must stay alike for the menu to show what was
    // chosen.
    const std::uint32_t style = CLVWallSpec::wallMatchStyleFromString(title, true);
    applyWallSpecParameter([style](CLVWallSpec &spec) { spec.setStartWallJoinStyle(style); }, "Change Start Wall Geometry");
}

void CLVWallSpecPanel::endWallMatchAction(const QString &title)
{
    const std::uint32_t style = CLVWallSpec::wallMatchStyleFromString(title, true);
    applyWallSpecParameter([style](CLVWallSpec &spec) { spec.setEndWallJoinStyle(style); }, "Change End Wall Geometry");
}

// applyWallSpecParameter compares only the start and end styles, so a change to the nodes' style
// alone causes no check of the mates.
void CLVWallSpecPanel::nodesWallMatchAction(const QString &title)
{
    const std::uint32_t style = CLVWallSpec::wallMatchStyleFromString(title, true);
    applyWallSpecParameter([style](CLVWallSpec &spec) { spec.setNodesWallJoinStyle(style); }, "Change Wall Geometry of Nodes");
}

void CLVWallSpecPanel::dimensionWallAction(const QString &title)
{
    const std::uint32_t dimension = CLVWallSpec::wallDimensionFromString(title, true);
    applyWallSpecParameter([dimension](CLVWallSpec &spec) { spec.setWallDimension(dimension); }, "Change Wall Dimension");
}

void CLVWallSpecPanel::autoMateAction(bool on)
{
    applyWallSpecParameter([on](CLVWallSpec &spec) { spec.setAutoMate(on); }, "Change Wall Auto-Mate");
}

// In the four corner actions left stands for the menus titled Outside and right for those titled
// Inside. For a selected wall, syncPanel enables them only at an end that is not joined.
void CLVWallSpecPanel::startLeftWallMateAction(const QString &title)
{
    const std::uint32_t shape = CLVWallSpec::wallCornerShapeFromString(title, true);
    applyWallSpecParameter([shape](CLVWallSpec &spec) { spec.setStartLeftWallCornerShape(shape); },
                           "Change Start Outside Wall-Mate");
}

void CLVWallSpecPanel::endLeftWallMateAction(const QString &title)
{
    const std::uint32_t shape = CLVWallSpec::wallCornerShapeFromString(title, true);
    applyWallSpecParameter([shape](CLVWallSpec &spec) { spec.setEndLeftWallCornerShape(shape); },
                           "Change End Outside Wall-Mate");
}

void CLVWallSpecPanel::endRightWallMateAction(const QString &title)
{
    const std::uint32_t shape = CLVWallSpec::wallCornerShapeFromString(title, true);
    applyWallSpecParameter([shape](CLVWallSpec &spec) { spec.setEndRightWallCornerShape(shape); },
                           "Change End Inside Wall-Mate");
}

void CLVWallSpecPanel::startRightWallMateAction(const QString &title)
{
    const std::uint32_t shape = CLVWallSpec::wallCornerShapeFromString(title, true);
    applyWallSpecParameter([shape](CLVWallSpec &spec) { spec.setStartRightWallCornerShape(shape); },
                           "Change Start Inside Wall-Mate");
}

} // namespace velloran
