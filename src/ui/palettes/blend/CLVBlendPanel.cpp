// The blends palette's set-up, window, default for new blends and the blends' questions.
#include "ui/palettes/blend/CLVBlendPanel.h"

#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "model/group/CLVBlend.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/LineEditEntry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWidget>

namespace velloran {

namespace {

// Answers a fresh copy, so what the caller holds does not change when the shared default is edited
// in place later.
std::shared_ptr<const CLVBlendSpec> currentDefaultBlendSpec()
{
    return std::make_shared<const CLVBlendSpec>(userDefaultBlendSpec());
}

// The shared default is edited in place: a new default's settings are loaded into it.
void installDefaultBlendSpec(std::shared_ptr<const CLVBlendSpec> spec)
{
    // A null spec leaves the present default as it is.
    if (spec)
        userDefaultBlendSpec().copyBlendSpecContents(*spec);
}

// Copies the blend's settings, so the result no longer depends on the graphic; null for a graphic
// that is not a blend.
std::shared_ptr<const CLVBlendSpec> blendSpecOfGraphic(const CLVGraphic &graphic)
{
    const CLVBlend *blend = CLVBlend::asBlend(const_cast<CLVGraphic *>(&graphic));
    return blend ? std::make_shared<const CLVBlendSpec>(blend->blendSpec()) : nullptr;
}

// Use-current stores with Command or without a button; the buttons then show the default.
const AttributeDefaultsSlot<CLVBlendSpec> kBlendDefaults{
    kBlendUserDefaultsKey, currentDefaultBlendSpec, installDefaultBlendSpec, blendSpecOfGraphic,
    DefaultsFollowUp::Sync, DefaultsFollowUp::ClearSelectionAndSync, DefaultsFollowUp::Sync,
    DefaultsStoring::CommandOrNoButton};

// Roll-up heights above the title bar.
constexpr double kBlendRollupMinimum = 175;
constexpr double kBlendRollupMiddle = 247;
constexpr double kBlendRollupMaximum = 317;
constexpr int kBlendWellWidth = 36;
constexpr int kBlendWellHeight = 22;

// The latest palette constructed, not owned here. The static questions below read it instead of
// sharedPanelController(), so asking them never makes a palette.
CLVBlendPanel *madeBlendPanel = nullptr;

QString blendWord(const char *word)
{
    return clvLocalizedString(QString::fromLatin1(word));
}

} // namespace

CLVBlendPanel::CLVBlendPanel(CLVPanelServices services) : AttributeDefaultsPanel<CLVBlendSpec>(kBlendDefaults, std::move(services))
{
    useLocaleLengthUnits(3, 2, false);
    madeBlendPanel = this;
}

CLVBlendPanel::~CLVBlendPanel()
{
    // A palette constructed later has already put itself here; destroying an older one must not
    // clear that entry.
    if (madeBlendPanel == this)
        madeBlendPanel = nullptr;
}

CLVBlendPanel &CLVBlendPanel::sharedPanelController()
{
    return sharedPanel<CLVBlendPanel>();
}

bool CLVBlendPanel::sharedPanelVisible()
{
    // The order of the tests matters: the null test guards both calls, and the window is known to
    // be loaded before its visibility is asked.
    return madeBlendPanel && madeBlendPanel->windowHasLoaded() && madeBlendPanel->isPanelVisible();
}

const PanelIdentity &CLVBlendPanel::identity() const
{
    // Built at the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const PanelIdentity panel{QStringLiteral("Blends"), 9512000, kBlendRollupMinimum, kBlendRollupMiddle,
                                     kBlendRollupMaximum, QString::fromLatin1(kBlendPanelHelpPage)};
    return panel;
}

bool CLVBlendPanel::panelAccepts(const CLVGraphic &graphic) const
{
    return CLVBlend::asBlend(&graphic) != nullptr;
}

CLVBlend *CLVBlendPanel::leadBlend()
{
    return CLVBlend::asBlend(leadGraphic().get());
}

// The reference is either to the lead blend's own settings or to shownDefault_, which every call
// without a lead blend overwrites. Copy the result before changing it or keeping it.
const CLVBlendSpec &CLVBlendPanel::panelTarget()
{
    if (CLVBlend *blend = leadBlend())
        return blend->blendSpec();
    shownDefault_ = userDefaultBlendSpec();
    return shownDefault_;
}

// Record i belongs to the pair of members i and i + 1, so the pair ending at current is record
// current - 1. With two records, current 2 gives records[1]; current 0 has no pair before it and
// gives the master record, as does current 3. The reference points into spec and lasts until its
// records are resized or replaced.
CLVBlendSpecRec &CLVBlendPanel::beforeBlendSpecRecFromBlendSpec(CLVBlendSpec &spec, Index current) const
{
    // The fallback at the end dereferences the master record, so a spec without one gets a default
    // record here. The call can therefore change spec even when a pair's record is returned.
    if (!spec.masterBlendSpecRec())
        spec.setMasterBlendSpecRec(CLVBlendSpecRec());
    std::vector<CLVBlendSpecRec> &records = spec.blendSpecRecs();
    if (spec.blendScope() != kBlendScopeAll && current >= 1 && Index(records.size()) >= current)
        return records[std::size_t(current - 1)];
    return *spec.masterBlendSpecRec();
}

// The pair starting at current has current as its record index. With two records, current 0 gives
// records[0] and current 1 gives records[1], while the before part at 1 gives records[0]. At
// current 2, the last of three members, no pair follows and the master record is returned.
CLVBlendSpecRec &CLVBlendPanel::afterBlendSpecRecFromBlendSpec(CLVBlendSpec &spec, Index current) const
{
    if (!spec.masterBlendSpecRec())
        spec.setMasterBlendSpecRec(CLVBlendSpecRec());
    std::vector<CLVBlendSpecRec> &records = spec.blendSpecRecs();
    // The size is cast to the signed Index before comparing, so a negative current is not turned
    // into a huge unsigned number; the lower bound then rejects it.
    if (spec.blendScope() != kBlendScopeAll && current >= 0 && Index(records.size()) > current)
        return records[std::size_t(current)];
    return *spec.masterBlendSpecRec();
}

// --- window -----------------------------------------------------------------------------------------------

QWidget *CLVBlendPanel::makeWindow()
{
    // The controls must exist before they are laid out and connected, as both later steps
    // dereference the member pointers that makeControls sets.
    return makeRollupPanelWindow(QString::fromLatin1(kBlendPanelFrameName), [this](QWidget *content) {
        makeControls(content);
        layOutControls(content);
        connectControls();
    });
}

// The loops run over the addresses of the member pointers, so each new widget is stored in its
// member. Content is the parent of them all and deletes them with itself; the members do not own
// them.
void CLVBlendPanel::makeControls(QWidget *content)
{
    for (CLVColorWell **well : {&beforeColorWell_, &positionColorWell_, &afterColorWell_}) {
        *well = new CLVColorWell(content);
        (*well)->setFixedSize(kBlendWellWidth, kBlendWellHeight);
    }
    for (QComboBox **popup : {&beforeBlendSpacingPopupButton_, &beforeBlendMatchPopupButton_, &afterBlendSpacingPopupButton_,
                              &afterBlendMatchPopupButton_, &scopePopupButton_, &orderPopupButton_})
        *popup = new QComboBox(content);
    for (QLineEdit **field : {&beforeStepsTextField_, &afterStepsTextField_, &positionTextField_,
                              &positionLineWidthTextField_, &positionStartTextField_})
        *field = new QLineEdit(content);
    // The range is set before connectControls() runs, so no action can come from it. It replaces
    // Qt's default of 0 to 99, and its lower end lets a step down from 0 reach the action as -1.
    for (QSpinBox **stepper : {&beforeStepsStepper_, &positionStepper_, &positionStartStepper_, &afterStepsStepper_}) {
        *stepper = new QSpinBox(content);
        (*stepper)->setRange(-1, int(kBlendMaxSteps) * 10);
    }
    positionLineWidthSlider_ = new CLVDoubleSlider(content);
    // These two labels are kept in members, unlike the others made during layout, because
    // showSteps() takes the label along with the field and stepper.
    beforeStepsLabel_ = new QLabel(blendWord("Steps"), content);
    afterStepsLabel_ = new QLabel(blendWord("Steps"), content);
}

void CLVBlendPanel::layOutControls(QWidget *content)
{
    const auto label = [content](const char *text) { return new QLabel(blendWord(text), content); };
    auto *grid = new QGridLayout;
    // Row advances in the call that adds the last widget of a line, so a new control in a line
    // must go before that call. The grid has four columns: a label in 0 and controls across 1 to
    // 3.
    int row = 0;
    grid->addWidget(label("Scope"), row, 0);
    grid->addWidget(scopePopupButton_, row++, 1, 1, 3);
    grid->addWidget(label("Order"), row, 0);
    grid->addWidget(orderPopupButton_, row++, 1, 1, 3);

    grid->addWidget(label("Before"), row, 0);
    grid->addWidget(beforeColorWell_, row, 1);
    grid->addWidget(beforeBlendSpacingPopupButton_, row, 2);
    grid->addWidget(beforeBlendMatchPopupButton_, row++, 3);
    grid->addWidget(beforeStepsLabel_, row, 0);
    grid->addWidget(beforeStepsTextField_, row, 1, 1, 2);
    grid->addWidget(beforeStepsStepper_, row++, 3);

    grid->addWidget(label("Position"), row, 0);
    grid->addWidget(positionColorWell_, row, 1);
    grid->addWidget(positionTextField_, row, 2);
    grid->addWidget(positionStepper_, row++, 3);
    grid->addWidget(label("Line Width"), row, 0);
    grid->addWidget(positionLineWidthSlider_, row, 1, 1, 2);
    grid->addWidget(positionLineWidthTextField_, row++, 3);
    grid->addWidget(label("Start"), row, 0);
    grid->addWidget(positionStartTextField_, row, 1, 1, 2);
    grid->addWidget(positionStartStepper_, row++, 3);

    grid->addWidget(label("After"), row, 0);
    grid->addWidget(afterColorWell_, row, 1);
    grid->addWidget(afterBlendSpacingPopupButton_, row, 2);
    grid->addWidget(afterBlendMatchPopupButton_, row++, 3);
    grid->addWidget(afterStepsLabel_, row, 0);
    grid->addWidget(afterStepsTextField_, row, 1, 1, 2);
    grid->addWidget(afterStepsStepper_, row++, 3);

    // Constructed with content, this becomes its layout; addLayout() then takes over the grid,
    // which was made without a parent.
    auto *column = new QVBoxLayout(content);
    column->addLayout(grid);
    column->addWidget(makeOptionButtons(content));
}

void CLVBlendPanel::connectControls()
{
    const auto popup = [this](QComboBox *box, void (CLVBlendPanel::*action)(const QString &)) {
        // Qt sends activated for a choice by the user, even of the item already shown, and not
        // when code changes the current item. The action gets the item's text, not its index. Box
        // and action are captured by value because the connection outlives this function.
        connect(box, &QComboBox::activated, this, [this, box, action](int item) { (this->*action)(box->itemText(item)); });
    };
    popup(scopePopupButton_, &CLVBlendPanel::scopePopupAction);
    popup(orderPopupButton_, &CLVBlendPanel::orderPopupAction);
    popup(beforeBlendSpacingPopupButton_, &CLVBlendPanel::beforeBlendSpacingButtonAction);
    popup(beforeBlendMatchPopupButton_, &CLVBlendPanel::beforeBlendMatchPopupAction);
    popup(afterBlendSpacingPopupButton_, &CLVBlendPanel::afterBlendSpacingPopupAction);
    popup(afterBlendMatchPopupButton_, &CLVBlendPanel::afterBlendMatchPopupAction);
    // A field and its stepper share the action; fields take the integer their text starts with.
    const auto integerPair = [this](QLineEdit *field, QSpinBox *stepper, void (CLVBlendPanel::*action)(std::int64_t)) {
        // Qt sends editingFinished on losing focus as well as on Return, so takeLineEditEdit()
        // decides whether the action runs. The cast drops the fraction toward zero: 12.7 becomes
        // 12.
        connect(field, &QLineEdit::editingFinished, this, [this, field, action] {
            if (takeLineEditEdit(field))
                (this->*action)(std::int64_t(doubleValueOfLineEdit(field)));
        });
        // Unlike the pop-ups' signal, valueChanged also fires when code sets a different value, so
        // filling a stepper runs its action unless its signals are blocked. By default it fires
        // while typing too: entering 12 sends 1, then 12.
        connect(stepper, &QSpinBox::valueChanged, this, [this, action](int value) { (this->*action)(value); });
    };
    integerPair(beforeStepsTextField_, beforeStepsStepper_, &CLVBlendPanel::beforeStepsAction);
    integerPair(afterStepsTextField_, afterStepsStepper_, &CLVBlendPanel::afterStepsAction);
    integerPair(positionTextField_, positionStepper_, &CLVBlendPanel::positionAction);
    integerPair(positionStartTextField_, positionStartStepper_, &CLVBlendPanel::positionStartAction);
    positionLineWidthSlider_->setMoveHandler([this](double value) { positionLineWidthAction(value); });
    // Not an integerPair: the width is passed on as a double, keeping its fraction, and shares its
    // action with the slider.
    connect(positionLineWidthTextField_, &QLineEdit::editingFinished, this, [this] {
        if (takeLineEditEdit(positionLineWidthTextField_))
            positionLineWidthAction(doubleValueOfLineEdit(positionLineWidthTextField_));
    });
    // The wells hand over a plain Color, which becomes an engaged optional in the action's
    // parameter; an empty one cannot come from here.
    beforeColorWell_->setPickHandler([this](const Color &color) { beforeColorAction(color); });
    positionColorWell_->setPickHandler([this](const Color &color) { positionColorAction(color); });
    afterColorWell_->setPickHandler([this](const Color &color) { afterColorAction(color); });
}

// The actions receive item texts as titles, so these lists define the titles they have to
// recognise. Before and after pop-ups are filled from the same lists and offer the same choices.
void CLVBlendPanel::windowDidLoad()
{
    beforeBlendSpacingPopupButton_->addItems(CLVBlendSpecRec::blendSpacingNameStrings());
    afterBlendSpacingPopupButton_->addItems(CLVBlendSpecRec::blendSpacingNameStrings());
    beforeBlendMatchPopupButton_->addItems(CLVBlendSpecRec::blendMatchNameStrings());
    afterBlendMatchPopupButton_->addItems(CLVBlendSpecRec::blendMatchNameStrings());
    scopePopupButton_->addItems(CLVBlendSpec::blendScopeNameStrings());
    orderPopupButton_->addItems(CLVBlendSpec::blendOrderNameStrings());
}

void CLVBlendPanel::syncWhenLeadIsBlend(const CLVGraphic *lead)
{
    // sharedPanelVisible() also proves that madeBlendPanel is not null, which the request below
    // relies on. A null lead or one that is not a blend asks for nothing.
    if (lead && CLVBlend::asBlend(const_cast<CLVGraphic *>(lead)) && sharedPanelVisible())
        syncManagerRequest(madeBlendPanel, &SyncTarget::syncPanel);
}

// --- colour wells --------------------------------------------------------------------------------------

void CLVBlendPanel::deactivateAllColorWells()
{
    for (CLVColorWell *well : {beforeColorWell_, positionColorWell_, afterColorWell_}) {
        // The wells are null until the window is made, so this may be called before then.
        if (well)
            well->deactivate();
    }
}

CLVColorWell *CLVBlendPanel::activeColorWell() const
{
    // Returning early here also protects the loop, which does not test the wells for null. A
    // hidden palette reports no active well, even if one is still active.
    if (!windowHasLoaded() || !isPanelVisible())
        return nullptr;
    for (CLVColorWell *well : {beforeColorWell_, positionColorWell_, afterColorWell_}) {
        if (well->isActive())
            return well;
    }
    return nullptr;
}

// --- the blends' questions ----------------------------------------------------------------------------

bool BlendPanelFromPalette::blendPanelVisible() const
{
    return CLVBlendPanel::sharedPanelVisible();
}

void BlendPanelFromPalette::syncIfNecessaryFromBlend(CLVBlend &blend, const CLVBlendSpecRec &record)
{
    // A loaded window is enough here; visibility is not tested. Without a palette or its window
    // the blend's request is dropped.
    if (madeBlendPanel && madeBlendPanel->windowHasLoaded())
        madeBlendPanel->syncIfNecessaryFromBlend(blend, record);
}

} // namespace velloran
