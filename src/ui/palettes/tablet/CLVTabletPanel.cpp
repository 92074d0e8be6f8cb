/*
 * Shows and edits the pen and freehand settings of the inspected document or, with none, of the
 * shared default tablet. A control's action passes through edit, which changes a copy, drops it if
 * nothing differs, and otherwise hands it to applyTablet; changes to a document can be undone,
 * those to the default register no step. A requested sync then writes the kept values back to the
 * controls, while a hold-off flag stops those writes from counting as edits. Lengths are kept in
 * points and converted at the controls. The tab view's pointer tells whether the controls exist
 * yet.
 */
#include "ui/palettes/tablet/CLVTabletPanel.h"

#include "foundation/FormattedNumber.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PlatformUtilities.h"
#include "model/document/CLVDocument.h"
#include "model/page/PaperCatalogue.h"
#include "platform/UndoManager.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/LineEditEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace velloran {

namespace {

const QString kTabletPanelName = QStringLiteral("Tablet");
const QString kTabletPanelLayout = QStringLiteral("CLVTablet");
constexpr std::int64_t kTabletPanelMenuTag = 9503000;
// The roll-up levels above the title bar: the pressure tab's, then the freehand tab's.
constexpr double kTabletPressureTabHeights[] = {130, 186, 212};
// In both tables the order is minimum, middle, maximum; the three roll-up methods index them that
// way.
constexpr double kTabletFreehandTabHeights[] = {146, 164, 192};
// The sliders' ranges, in points before conversion.
constexpr double kTabletPenMinSliderMost = 5;
// The two pen sliders overlap between 1 and 5 points, so either can ask for a width beyond the
// other. penMinAction and penMaxAction keep them apart.
constexpr double kTabletPenMaxSliderLeast = 1;
constexpr double kTabletPenMaxSliderMost = 30;
constexpr double kTabletFitSliderLeast = 0.2;
constexpr double kTabletFitSliderMost = 15;

// Field and slider are set together with their signals blocked, so showing a value does not start
// an edit. The value must already be in the units shown.
void tabletShowNumber(QLineEdit *field, CLVDoubleSlider *slider, const NumberFormatter &formatter, double value)
{
    const QSignalBlocker fieldBlocker(field);
    const QSignalBlocker sliderBlocker(slider);
    field->setText(formattedNumberString(formatter, value));
    slider->setDoubleValue(value);
}

} // namespace

CLVTabletPanel::CLVTabletPanel(CLVPanelServices services) : CLVPanel(std::move(services))
{
    CLVFineScale &scale = fineScale();
    // The starting units follow the system's measure; values stay in points underneath.
    scale.setUnitsFineScale(usesMetricSystem() ? CLVUnits::mm() : CLVUnits::points());
    scale.setPrecisionFineScale(1);
    scale.setPrecisionUsed(true);
    scale.setPercentUsed(false);
    scale.setAngleUsed(false);
    // Comes last so that the formatters take up the settings made above.
    scale.syncFormatters();
}

CLVTabletPanel::~CLVTabletPanel()
{
    // A sync still waiting must not reach a panel that is gone.
    syncManager().forget(this);
}

// Built once and returned by reference. It carries the pressure tab's heights, as that is the
// first tab; the heights for the tab in view come from the roll-up methods.
const PanelIdentity &CLVTabletPanel::identity() const
{
    static const PanelIdentity identity{kTabletPanelName,
                                        kTabletPanelMenuTag,
                                        kTabletPressureTabHeights[0],
                                        kTabletPressureTabHeights[1],
                                        kTabletPressureTabHeights[2],
                                        QString::fromLatin1(kTabletPanelHelpPage)};
    return identity;
}

// Without a window the first tab counts as shown, which agrees with the heights in identity.
bool CLVTabletPanel::firstTabShown() const
{
    return !panelTabView_ || panelTabView_->currentIndex() == 0;
}

// With a title bar of 20, the minimum is 150 on the pressure tab and 166 on the freehand tab. The
// middle and maximum heights are formed in the same way.
double CLVTabletPanel::rollupMinHeight() const
{
    return titleBarHeight() + (firstTabShown() ? kTabletPressureTabHeights[0] : kTabletFreehandTabHeights[0]);
}

double CLVTabletPanel::rollupMidHeight() const
{
    return titleBarHeight() + (firstTabShown() ? kTabletPressureTabHeights[1] : kTabletFreehandTabHeights[1]);
}

double CLVTabletPanel::rollupMaxHeight() const
{
    return titleBarHeight() + (firstTabShown() ? kTabletPressureTabHeights[2] : kTabletFreehandTabHeights[2]);
}

// --- defaults -----------------------------------------------------------------------------------------

std::optional<PlistDictionary> CLVTabletPanel::defaultDefault() const
{
    // Taken from a fresh tablet, so it gives the built-in settings whatever the shared default
    // holds by now.
    return CLVTablet::initDefaultDefault()->propertyListRepresentation();
}

std::optional<PlistDictionary> CLVTabletPanel::defaultPanelTarget() const
{
    // Gives the shared default as it stands, even while a document's tablet is being shown.
    return sharedDefaultTablet().propertyListRepresentation();
}

void CLVTabletPanel::loadDefaultPanelTarget(const PlistDictionary &dictionary)
{
    // The dictionary is read into a fresh tablet, so the shared default's present values are not
    // the starting point.
    std::unique_ptr<CLVTablet> tablet = CLVTablet::initDefaultDefault();
    tablet->loadPropertyListRepresentation(dictionary);
    // The shared tablet is filled in place and not replaced, so references to it stay valid.
    copyTabletSettings(sharedDefaultTablet(), *tablet);
}

void CLVTabletPanel::useDefaults(const std::optional<PlistDictionary> &dictionary, std::uint32_t scope)
{
    CLVPanel::useDefaults(dictionary, scope);
    // Without a dictionary the fresh tablet is copied as it is, which puts the shared default back
    // to the built-in settings. A document's own tablet is not changed here.
    std::unique_ptr<CLVTablet> tablet = CLVTablet::initDefaultDefault();
    if (dictionary)
        tablet->loadPropertyListRepresentation(*dictionary);
    copyTabletSettings(sharedDefaultTablet(), *tablet);
    requestSync();
}

void CLVTabletPanel::useCurrentForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers)
{
    // Saves what the palette shows: the document's settings if one is inspected, otherwise the
    // shared default's.
    useCurrent(panelTarget().propertyListRepresentation(), buttonModifiers);
}

// --- the target ---------------------------------------------------------------------------------------

CLVTablet &CLVTabletPanel::panelTarget()
{
    // The returned reference belongs to the document or to the shared default. Use it at once and
    // ask again after a change, as the document's tablet can be replaced.
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    return document ? document->clvTablet() : sharedDefaultTablet();
}

// Changes to a document go through the undo road, while the shared default is overwritten with no
// undo step.
void CLVTabletPanel::applyTablet(const CLVTablet &tablet)
{
    if (const std::shared_ptr<CLVDocument> document = inspectingDocument())
        applyToDocument(*document, tablet);
    else
        copyTabletSettings(sharedDefaultTablet(), tablet);
    requestSync();
}

void CLVTabletPanel::applyToDocument(CLVDocument &document, const CLVTablet &tablet)
{
    // The inverse goes to this drawing, whichever drawing the palette inspects by then.
    std::shared_ptr<const CLVTablet> previous = document.clvTablet().copy();
    // A weak pointer, so that the undo step does not keep a closed document alive; if the document
    // is gone, the step does nothing.
    const std::weak_ptr<CLVDocument> weak = document.weak_from_this();
    // Running the step calls applyToDocument again, which registers the opposite change and so
    // gives redo. It asks for the sync itself because it does not pass through applyTablet.
    document.undoManager().registerUndo(this, [this, weak, previous] {
        if (const std::shared_ptr<CLVDocument> target = weak.lock()) {
            applyToDocument(*target, *previous);
            requestSync();
        }
    });
    // The document gets a copy of its own, so the caller may pass a tablet that soon goes away.
    document.setCLVTablet(tablet.copy());
}

// The common road of the control actions. The change is given a copy that still holds the present
// settings, so it can read the other values when it limits its own.
template <class Change>
void CLVTabletPanel::edit(Change &&change, const char *undoName)
{
    // Nothing is edited before the controls exist, or while syncPanel is writing to them.
    if (!panelTabView_ || holdoffSync())
        return;
    const CLVTablet &target = panelTarget();
    std::unique_ptr<CLVTablet> copy = target.copy();
    change(*copy);
    if (copy->sameSettings(target)) {
        // The shown value may still be out of range: show the kept one.
        requestSync();
        return;
    }
    // The target reference is not used after this call, which may replace the tablet it refers to.
    applyTablet(*copy);
    // A change to the shared default registers no undo step, so naming one here would relabel some
    // earlier action.
    if (inspectingDocument()) {
        if (UndoManager *undo = undoManager())
            undo->setActionName(clvLocalizedString(QString::fromLatin1(undoName)));
    }
}

// --- control actions ----------------------------------------------------------------------------------

void CLVTabletPanel::penActionPopUpAction(const QString &title)
{
    edit([&](CLVTablet &tablet) { tablet.setPenAction(CLVTablet::penActionFromString(title, true)); }, "Change Pen Action");
}

void CLVTabletPanel::penMinAction(double shown)
{
    double points = scaleFromTargetUnits(shown);
    edit([&](CLVTablet &tablet) {
        // A minimum of 8 asked for against a maximum of 3 becomes 3 less kPenMinMaxGap; the
        // maximum itself is not moved.
        if (points > tablet.penMax() - kPenMinMaxGap)
            points = tablet.penMax() - kPenMinMaxGap;
        // Applied after the gap, so the lower bound has the last word if the two disagree.
        if (points < kLeastPenMin)
            points = kLeastPenMin;
        tablet.setPenMin(points);
    }, "Change Pen Min");
}

// Mirrors penMinAction: the maximum is raised to stay the gap above the minimum, and then the
// upper bound has the last word.
void CLVTabletPanel::penMaxAction(double shown)
{
    double points = scaleFromTargetUnits(shown);
    edit([&](CLVTablet &tablet) {
        if (points < tablet.penMin() + kPenMinMaxGap)
            points = tablet.penMin() + kPenMinMaxGap;
        if (points > kMostPenMax)
            points = kMostPenMax;
        tablet.setPenMax(points);
    }, "Change Pen Max");
}

// The factor has no unit, so it is not converted. It is limited as a double and then narrowed to
// the float the tablet keeps.
void CLVTabletPanel::penPressureAction(double factor)
{
    edit([&](CLVTablet &tablet) {
        tablet.setPenPressureFactor(float(std::clamp(factor, kLeastPressureFactor, kMostPressureFactor)));
    }, "Change Pen Pressure");
}

void CLVTabletPanel::pencilFitAction(double shown)
{
    const double points = scaleFromTargetUnits(shown);
    // A fit below the least is replaced by kFallbackFit and not raised to kLeastFit. No upper
    // bound is applied here. The brush fit follows the same rule.
    edit([&](CLVTablet &tablet) { tablet.setPencilFit(points < kLeastFit ? kFallbackFit : points); }, "Change Pencil Fit");
}

void CLVTabletPanel::brushFitAction(double shown)
{
    const double points = scaleFromTargetUnits(shown);
    edit([&](CLVTablet &tablet) { tablet.setBrushFit(points < kLeastFit ? kFallbackFit : points); }, "Change Brush Fit");
}

void CLVTabletPanel::pencilDynamicAction(bool on)
{
    edit([&](CLVTablet &tablet) { tablet.setPencilDynamic(on); }, "Change Pencil Dynamic");
}

void CLVTabletPanel::brushDynamicAction(bool on)
{
    edit([&](CLVTablet &tablet) { tablet.setBrushDynamic(on); }, "Change Brush Dynamic");
}

void CLVTabletPanel::helpTabletPanelAction()
{
    (void)openHelpPage(panelServices().helpPages, QString::fromLatin1(kTabletPanelHelpPage));
}

// --- window ---------------------------------------------------------------------------------------------

QWidget *CLVTabletPanel::makeWindow()
{
    return makeRollupPanelWindow(kTabletPanelLayout, [this](QWidget *content) {
        panelTabView_ = new QTabWidget(content);
        // Made without a parent, as addTab hands both pages to the tab widget.
        auto *pressure = new QWidget;
        auto *freehand = new QWidget;
        panelTabView_->addTab(pressure, clvLocalizedString(QStringLiteral("Pressure")));
        panelTabView_->addTab(freehand, clvLocalizedString(QStringLiteral("Freehand")));

        penActionPopup_ = new QComboBox(pressure);
        penMinSlider_ = new CLVDoubleSlider(pressure);
        penMaxSlider_ = new CLVDoubleSlider(pressure);
        penPressureSlider_ = new CLVDoubleSlider(pressure);
        penMinTextField_ = new QLineEdit(pressure);
        penMaxTextField_ = new QLineEdit(pressure);
        penPressureTextField_ = new QLineEdit(pressure);
        auto *pressureLayout = new QFormLayout(pressure);
        // Lays out one titled line. The slider takes the spare width, the field stays narrow, and
        // the title is localized here, so callers pass the plain key.
        const auto row = [](QFormLayout *layout, const char *title, QWidget *slider, QWidget *field) {
            auto *line = new QHBoxLayout;
            line->addWidget(slider, 1);
            line->addWidget(field);
            field->setMaximumWidth(64);
            layout->addRow(clvLocalizedString(QString::fromLatin1(title)), line);
        };
        pressureLayout->addRow(clvLocalizedString(QStringLiteral("Pen Action")), penActionPopup_);
        row(pressureLayout, "Min Width", penMinSlider_, penMinTextField_);
        row(pressureLayout, "Max Width", penMaxSlider_, penMaxTextField_);
        row(pressureLayout, "Pressure", penPressureSlider_, penPressureTextField_);

        pencilFitSlider_ = new CLVDoubleSlider(freehand);
        brushFitSlider_ = new CLVDoubleSlider(freehand);
        pencilFitTextField_ = new QLineEdit(freehand);
        brushFitTextField_ = new QLineEdit(freehand);
        pencilDynamicCheckbox_ = new QCheckBox(clvLocalizedString(QStringLiteral("Dynamic")), freehand);
        brushDynamicCheckbox_ = new QCheckBox(clvLocalizedString(QStringLiteral("Dynamic")), freehand);
        auto *freehandLayout = new QFormLayout(freehand);
        row(freehandLayout, "Pencil Fit", pencilFitSlider_, pencilFitTextField_);
        freehandLayout->addRow(QString(), pencilDynamicCheckbox_);
        row(freehandLayout, "Brush Fit", brushFitSlider_, brushFitTextField_);
        freehandLayout->addRow(QString(), brushDynamicCheckbox_);

        auto *help = new QPushButton(QStringLiteral("?"), content);
        help->setFixedWidth(28);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(makeOptionButtons(content));
        buttons->addStretch();
        buttons->addWidget(help);
        auto *outer = new QVBoxLayout(content);
        outer->addWidget(panelTabView_);
        outer->addLayout(buttons);

        QObject::connect(help, &QPushButton::clicked, this, [this] { helpTabletPanelAction(); });
        // The tab decides the roll-up heights, so a switch records the panel's states anew. It is
        // connected after the tabs are added, because the first tab added becomes current and
        // would set off the signal.
        QObject::connect(panelTabView_, &QTabWidget::currentChanged, this, [this](int) { recordPanelStates(); });
        // The activated signal comes from a user's choice and not from setCurrentText, so a sync
        // does not set it off.
        QObject::connect(penActionPopup_, &QComboBox::activated, this,
                         [this](int index) { penActionPopUpAction(penActionPopup_->itemText(index)); });
        // Sliders and fields feed the same actions, both with values in the units shown.
        penMinSlider_->setMoveHandler([this](double value) { penMinAction(value); });
        penMaxSlider_->setMoveHandler([this](double value) { penMaxAction(value); });
        penPressureSlider_->setMoveHandler([this](double value) { penPressureAction(value); });
        pencilFitSlider_->setMoveHandler([this](double value) { pencilFitAction(value); });
        brushFitSlider_->setMoveHandler([this](double value) { brushFitAction(value); });
        // The editingFinished signal also comes when a field merely loses focus, so
        // takeLineEditEdit is asked first whether there is an edit to apply.
        const auto onEntered = [this](QLineEdit *field, void (CLVTabletPanel::*action)(double)) {
            QObject::connect(field, &QLineEdit::editingFinished, this, [this, field, action] {
                if (takeLineEditEdit(field))
                    (this->*action)(doubleValueOfLineEdit(field));
            });
        };
        onEntered(penMinTextField_, &CLVTabletPanel::penMinAction);
        onEntered(penMaxTextField_, &CLVTabletPanel::penMaxAction);
        onEntered(penPressureTextField_, &CLVTabletPanel::penPressureAction);
        onEntered(pencilFitTextField_, &CLVTabletPanel::pencilFitAction);
        onEntered(brushFitTextField_, &CLVTabletPanel::brushFitAction);
        // The clicked signal is not sent by setChecked, so a sync does not come back as an edit.
        QObject::connect(pencilDynamicCheckbox_, &QCheckBox::clicked, this, [this](bool on) { pencilDynamicAction(on); });
        QObject::connect(brushDynamicCheckbox_, &QCheckBox::clicked, this, [this](bool on) { brushDynamicAction(on); });
    });
}

void CLVTabletPanel::windowDidLoad()
{
    {
        // Filling an empty combo box changes its current item, which is not to be reported as a
        // choice.
        const QSignalBlocker blocker(penActionPopup_);
        penActionPopup_->clear();
        penActionPopup_->addItems(CLVTablet::penActionNameStrings());
    }
    for (CLVDoubleSlider *slider : {pencilFitSlider_, brushFitSlider_})
        slider->setDoubleRange(scaleToTargetUnits(kTabletFitSliderLeast), scaleToTargetUnits(kTabletFitSliderMost));
    // Follows the filling of the pop-up, since the sync selects the pen action among its items.
    syncPanel();
}

// --- synchronising --------------------------------------------------------------------------------------

void CLVTabletPanel::syncPanel()
{
    if (!panelTabView_)
        return;
    // Done first, as the numbers below are written with the formatter fetched after it.
    fineScale().syncFormatters();
    // The range calls below lie outside the signal blockers. If a slider reports a move because of
    // one, edit sees this flag and ignores it.
    setHoldoffSync(true);
    const CLVTablet &target = panelTarget();
    const NumberFormatter &formatter = panelTargetFormatter();
    {
        const QSignalBlocker blocker(penActionPopup_);
        penActionPopup_->setCurrentText(CLVTablet::penActionName(target.penAction(), true).value_or(QString()));
    }
    // The range is set before the value, so the value is not held to the old range. With a scale
    // in millimetres, the 5 points at the top become about 1.76.
    penMinSlider_->setDoubleRange(scaleToTargetUnits(0), scaleToTargetUnits(kTabletPenMinSliderMost));
    tabletShowNumber(penMinTextField_, penMinSlider_, formatter, scaleToTargetUnits(target.penMin()));
    penMaxSlider_->setDoubleRange(scaleToTargetUnits(kTabletPenMaxSliderLeast), scaleToTargetUnits(kTabletPenMaxSliderMost));
    tabletShowNumber(penMaxTextField_, penMaxSlider_, formatter, scaleToTargetUnits(target.penMax()));
    // The pressure factor has no unit, so its range and value skip the conversion and the shared
    // number helper.
    penPressureSlider_->setDoubleRange(0, 1);
    {
        const QSignalBlocker fieldBlocker(penPressureTextField_);
        const QSignalBlocker sliderBlocker(penPressureSlider_);
        // Six significant digits are written by default, so a float 0.3, slightly off once widened
        // to double, still shows as 0.3.
        penPressureTextField_->setText(QString::number(double(target.penPressureFactor())));
        penPressureSlider_->setDoubleValue(double(target.penPressureFactor()));
    }
    tabletShowNumber(pencilFitTextField_, pencilFitSlider_, formatter, scaleToTargetUnits(target.pencilFit()));
    tabletShowNumber(brushFitTextField_, brushFitSlider_, formatter, scaleToTargetUnits(target.brushFit()));
    for (auto [box, on] : {std::pair{pencilDynamicCheckbox_, target.pencilDynamic()}, std::pair{brushDynamicCheckbox_, target.brushDynamic()}}) {
        const QSignalBlocker blocker(box);
        box->setChecked(on);
    }
    // Cleared once the last control is set; while it stays on, edit drops the user's own changes
    // as well.
    setHoldoffSync(false);
}

} // namespace velloran
