// The dashes palette's set-up, window and synchronisation.
#include "ui/palettes/dashes/CLVDashesPanel.h"

#include "foundation/FormattedNumber.h"
#include "foundation/LocalizedStrings.h"
#include "platform/UndoManager.h"
#include "ui/palettes/dashes/InspectedDashIndexes.h"
#include "ui/palettes/dashes/NamedDashPatterns.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/LineEditEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// The largest pair count the steppers offer.
constexpr int kDashesStepperMaximum = 64;

// setValue emits valueChanged, which connectControls ties to the edit actions. Blocking it lets a
// sync show a value without applying it back to the graphics; the blocker ends with the function.
void setDashesSpinValue(QSpinBox *box, int value)
{
    const QSignalBlocker blocker(box);
    box->setValue(value);
}

std::shared_ptr<const CLVDashPattern> dashPatternOfGraphic(const CLVGraphic &graphic)
{
    return graphic.dashPattern();
}

// The default for new graphics lives for the run; use-current stores it with Command held or
// without a button, use-default clears the selection so that the palette shows the pattern new
// graphics now get.
const AttributeDefaultsSlot<CLVDashPattern> kDashDefaults{
    "DashPattern.Calvorn", userDefaultDashPattern, setUserDefault<CLVDashPattern>, dashPatternOfGraphic,
    DefaultsFollowUp::Nothing, DefaultsFollowUp::ClearSelectionAndSync, DefaultsFollowUp::Nothing,
    DefaultsStoring::CommandOrNoButton};

} // namespace

CLVDashesPanel::CLVDashesPanel(CLVPanelServices services)
    : AttributeDefaultsPanel<CLVDashPattern>(kDashDefaults, std::move(services))
{
    CLVFineScale &scale = fineScale();
    scale.setUnitsFineScale(CLVUnits::points());
    scale.setPrecisionFineScale(1);
    scale.setPrecisionUsed(true);
    scale.setPercentUsed(true);
    scale.setPrecisionPercent(0);
    scale.setAngleUsed(false);
    scale.syncFormatters();
}

CLVDashesPanel::~CLVDashesPanel()
{
    // The view and the save panel hold plain pointers to this panel, so they are cleared before it
    // goes. Either can be null here, the view when no window was made.
    if (dashView_)
        dashView_->setDashesPanel(nullptr);
    if (saveNamedDashPanel_)
        saveNamedDashPanel_->setHostDashesPanel(nullptr);
}

CLVDashesPanel &CLVDashesPanel::sharedPanelController()
{
    return sharedPanel<CLVDashesPanel>();
}

const PanelIdentity &CLVDashesPanel::identity() const
{
    static const PanelIdentity panel{QStringLiteral("Dashes"), 9604000, 80, 167, 312,
                                     QString::fromLatin1(kDashesPanelHelpPage)};
    return panel;
}

UndoManager *CLVDashesPanel::undoManager() const
{
    // The qualified name is what reaches the base version. A plain call would find this method
    // again and recurse without end. The cast is needed because the base method is not const.
    return const_cast<CLVDashesPanel *>(this)->CLVPanel::undoManager();
}

QString CLVDashesPanel::formattedTargetLength(double points) const
{
    // Patterns hold points, so the length is converted to the target units before it is formatted.
    return formattedNumberString(panelTargetFormatter(), scaleToTargetUnits(points));
}

QWidget *CLVDashesPanel::saveNameAttachWindow() const
{
    return windowHasLoaded() ? const_cast<CLVDashesPanel *>(this)->window() : nullptr;
}

QByteArray CLVDashesPanel::propertyDragData() const
{
    // With no target or with dashes off there is nothing to drag, and the result is an empty
    // array.
    if (!panelTarget_ || !panelTarget_->dash())
        return {};
    return CLVGraphic::dataFromPesistentAttribute(*panelTarget_);
}

// --- window -------------------------------------------------------------------------------------------

QWidget *CLVDashesPanel::makeWindow()
{
    // Controls are made, then laid out, then connected. layOutControls is virtual, so the compact
    // form replaces just that step. Connecting comes last because setting up emits signals:
    // setRange(1, 64) lifts a new spin box from 0 to 1, which would otherwise be applied as an
    // edit.
    return makeRollupPanelWindow(frameAutosaveName(), [this](QWidget *content) {
        makeControls(content);
        layOutControls(content);
        connectControls();
    });
}

void CLVDashesPanel::makeControls(QWidget *window)
{
    dashCheckbox_ = new QCheckBox(clvLocalizedString(QStringLiteral("Dash")), window);
    dashNamePopup_ = new QComboBox(window);
    // Wraps the combo box without owning it; the box is a child of the window.
    namedPopup_ = std::make_unique<DashNamePopup>(dashNamePopup_);
    dashesText_ = new QLineEdit(window);
    dashesStepper_ = new QSpinBox(window);
    dashesStepper_->setRange(1, kDashesStepperMaximum);
    sequenceText_ = new QLineEdit(window);
    sequenceStepper_ = new QSpinBox(window);
    sequenceStepper_->setRange(1, kDashesStepperMaximum);
    // Stepping past the last pair comes back to the first, and the other way round.
    sequenceStepper_->setWrapping(true);
    dashLengthSlider_ = new CLVDoubleSlider(window);
    dashSpaceSlider_ = new CLVDoubleSlider(window);
    dashStartSlider_ = new CLVDoubleSlider(window);
    dashLengthText_ = new QLineEdit(window);
    dashSpaceText_ = new QLineEdit(window);
    dashStartText_ = new QLineEdit(window);
    useSpaceColorCheckbox_ = new QCheckBox(clvLocalizedString(QStringLiteral("Space Color")), window);
    spaceColorWell_ = new CLVColorWell(window);
    spaceColorWell_->setFixedSize(36, 22);
    dashView_ = new CLVDashView(window);
    dashView_->setMinimumSize(220, 60);
}

void CLVDashesPanel::layOutControls(QWidget *window)
{
    auto *grid = new QGridLayout;
    const auto label = [window](const char *text) { return new QLabel(clvLocalizedString(QString::fromLatin1(text)), window); };
    int row = 0;
    // The row counter moves on in the call that places a row's last widget, so a widget added to a
    // row has to go before that call.
    grid->addWidget(dashCheckbox_, row, 0);
    grid->addWidget(dashNamePopup_, row++, 1, 1, 2);
    grid->addWidget(label("Dashes"), row, 0);
    grid->addWidget(dashesText_, row, 1);
    grid->addWidget(dashesStepper_, row++, 2);
    grid->addWidget(label("Sequence"), row, 0);
    grid->addWidget(sequenceText_, row, 1);
    grid->addWidget(sequenceStepper_, row++, 2);
    grid->addWidget(label("Length"), row, 0);
    grid->addWidget(dashLengthSlider_, row, 1);
    grid->addWidget(dashLengthText_, row++, 2);
    grid->addWidget(label("Space"), row, 0);
    grid->addWidget(dashSpaceSlider_, row, 1);
    grid->addWidget(dashSpaceText_, row++, 2);
    grid->addWidget(label("Start"), row, 0);
    grid->addWidget(dashStartSlider_, row, 1);
    grid->addWidget(dashStartText_, row++, 2);
    grid->addWidget(spaceColorWell_, row, 0);
    grid->addWidget(useSpaceColorCheckbox_, row++, 1, 1, 2);
    auto *column = new QVBoxLayout(window);
    column->addLayout(grid);
    column->addWidget(dashView_);
}

void CLVDashesPanel::connectControls()
{
    // clicked comes from the user and not from setChecked, so a sync can set the box freely. The
    // spin boxes below use valueChanged, which does fire on setValue, and depend on
    // setDashesSpinValue instead.
    connect(dashCheckbox_, &QCheckBox::clicked, this, [this](bool on) { applyDashOnFromCheckbox(*this, on); });
    connect(dashesStepper_, &QSpinBox::valueChanged, this, [this](int pairs) { applyDashCountFromControl(*this, pairs); });
    connect(sequenceStepper_, &QSpinBox::valueChanged, this, [this](int pair) { selectInspectedDashFromControl(*this, pair); });
    // editingFinished also fires when a field merely loses focus. The action runs only if
    // takeLineEditEdit reports an edit, so tabbing through the fields applies nothing.
    const auto onTyped = [this](QLineEdit *field, auto action) {
        connect(field, &QLineEdit::editingFinished, this, [field, action] {
            if (takeLineEditEdit(field))
                action(doubleValueOfLineEdit(field));
        });
    };
    // Counts and pair numbers are whole, so a typed 2.7 is taken as 2.
    onTyped(dashesText_, [this](double pairs) { applyDashCountFromControl(*this, int(std::floor(pairs))); });
    onTyped(sequenceText_, [this](double pair) { selectInspectedDashFromControl(*this, int(std::floor(pair))); });
    onTyped(dashLengthText_, [this](double length) { applyDashLengthFromControl(*this, length); });
    onTyped(dashSpaceText_, [this](double length) { applyDashSpaceFromControl(*this, length); });
    onTyped(dashStartText_, [this](double percent) { applyDashStartFromControl(*this, percent); });
    // Sliders and fields end in the same functions, so both must deliver the same units: target
    // units for the lengths, percent for the start.
    dashLengthSlider_->setMoveHandler([this](double length) { applyDashLengthFromControl(*this, length); });
    dashSpaceSlider_->setMoveHandler([this](double length) { applyDashSpaceFromControl(*this, length); });
    dashStartSlider_->setMoveHandler([this](double percent) { applyDashStartFromControl(*this, percent); });
    connect(useSpaceColorCheckbox_, &QCheckBox::clicked, this, [this] { useSpaceColorAction(); });
    spaceColorWell_->setPickHandler([this](const Color &) { spaceColorAction(); });
    connect(dashNamePopup_, &QComboBox::activated, this, [this](int item) { dashNamePopupAction(item); });
}

void CLVDashesPanel::setupSlidersAndText()
{
    // Gives the controls a neutral state until the first sync fills in the real pattern.
    for (CLVDoubleSlider *slider : {dashLengthSlider_, dashSpaceSlider_, dashStartSlider_}) {
        slider->setDoubleRange(0, sliderMax());
        slider->setDoubleValue(0);
    }
    for (QLineEdit *field : {dashLengthText_, dashSpaceText_, dashStartText_})
        field->setText(formattedNumberString(panelTargetFormatter(), 0));
}

void CLVDashesPanel::windowDidLoad()
{
    setupSlidersAndText();
    // From here on the view can ask for a pattern. Before this it has no host and paints only its
    // disabled border.
    dashView_->setDashesPanel(this);
    dashNamePopup_->clear();
    // A placeholder entry: the named patterns are added by the first syncPanel.
    dashNamePopup_->addItem(clvLocalizedString(QStringLiteral("None")));
    dashNamePopup_->setCurrentIndex(0);
}

// --- synchronisation -----------------------------------------------------------------------------------

void CLVDashesPanel::syncLengths(const CLVDashPattern &target)
{
    const std::vector<double> &stored = target.patternDash();
    // Counts values and not pairs, so fewer than 3 means at most one pair. There is then nothing
    // to choose between, and the sequence controls show 1 and are disabled.
    const Index count = target.countDash();
    Index pair = 0;
    if (count < 3) {
        sequenceText_->setText(QStringLiteral("1"));
        setDashesSpinValue(sequenceStepper_, 1);
    } else {
        // Pairs are counted from 0 here and shown from 1. A negative index, as for a pattern
        // without a remembered pair, becomes the first pair.
        pair = std::clamp<Index>(inspectedDashes().indexOf(&target), 0, count - 1);
        sequenceText_->setText(QString::number(pair + 1));
        // The stepper stops at its maximum while the field shows the true number: for pair 70 the
        // field reads 70 and the stepper 64.
        setDashesSpinValue(sequenceStepper_, int(std::min<Index>(pair + 1, kDashesStepperMaximum)));
    }
    sequenceText_->setEnabled(count >= 3);
    sequenceStepper_->setEnabled(count >= 3);
    // The result is dropped on purpose. The text was just set by code, and a later editingFinished
    // should not treat it as typed.
    takeLineEditEdit(sequenceText_);

    double dash = 0;
    double space = 0;
    // A pair the pattern does not have (inspected in a longer pattern) shows 0.
    if (count > 1 && stored.size() >= 2 && std::size_t(2 * pair + 1) < stored.size()) {
        // Pair p keeps its dash at 2p and its space at 2p + 1, so pair 1 reads values 2 and 3 and
        // needs at least four stored.
        dash = stored[std::size_t(2 * pair)];
        space = stored[std::size_t(2 * pair + 1)];
    }
    // The sliders get converted lengths, while formattedTargetLength converts by itself and is
    // given points.
    dashLengthSlider_->setDoubleValue(scaleToTargetUnits(dash));
    dashSpaceSlider_->setDoubleValue(scaleToTargetUnits(space));
    dashLengthText_->setText(formattedTargetLength(dash));
    dashSpaceText_->setText(formattedTargetLength(space));
    takeLineEditEdit(dashLengthText_);
    takeLineEditEdit(dashSpaceText_);
}

void CLVDashesPanel::syncPanel()
{
    // The controls do not exist before the window is loaded.
    if (!windowHasLoaded())
        return;
    // Done before any text is written, since the fields below are formatted with these formatters.
    fineScale().syncFormatters();
    // Stays on until the last line, so a return added in between would leave it on.
    setHoldoffSync(true);
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    // The lead graphic's pattern is shown if it has one, otherwise the default for new graphics.
    panelTarget_ = lead && lead->dashPattern() ? lead->dashPattern() : userDefaultDashPattern();
    // Refers to the object that panelTarget_ keeps alive, so panelTarget_ must not be replaced
    // while this function still uses it.
    const CLVDashPattern &target = *panelTarget_;

    dashLengthSlider_->setMaxDoubleValue(sliderMax());
    dashSpaceSlider_->setMaxDoubleValue(sliderMax());
    dashCheckbox_->setChecked(target.dash());
    spaceColorWell_->setEnabled(target.useColorSpaceDash());
    useSpaceColorCheckbox_->setChecked(target.useColorSpaceDash());
    // Without a space colour the well keeps the colour and tooltip it had.
    if (target.colorSpaceDash()) {
        spaceColorWell_->setColor(target.colorSpaceDash());
        spaceColorWell_->setToolTip(colorWellDescription(*target.colorSpaceDash()));
    }

    const int pairs = int(target.countDash() / 2);
    dashesText_->setText(QString::number(pairs));
    takeLineEditEdit(dashesText_);
    // The stepper cannot show 0, so a pattern without pairs reads 0 in the field and 1 in the
    // stepper.
    setDashesSpinValue(dashesStepper_, std::clamp(pairs, 1, kDashesStepperMaximum));
    syncLengths(target);

    dashStartSlider_->setDoubleRange(0, 100);
    // The phase is a fraction of 1: 0.25 puts the slider at 25. The percent formatter is given the
    // fraction itself.
    dashStartSlider_->setDoubleValue(100 * target.phaseDash());
    dashStartText_->setText(formattedNumberString(panelTargetPercentFormatter(), target.phaseDash()));
    takeLineEditEdit(dashStartText_);

    // The list is built on the first sync and has to be there before an entry can be matched to
    // the pattern.
    if (!namedDashesBuilt_)
        buildNamedDashes();
    namedPopup_->syncWithDashPattern(&target);
    // The view holds no copy of the pattern and asks for it when it paints, so a repaint is
    // enough.
    dashView_->update();
    setHoldoffSync(false);
}

// --- applying -------------------------------------------------------------------------------------------

void CLVDashesPanel::applyDashPattern(const std::shared_ptr<const CLVDashPattern> &pattern)
{
    if (!pattern)
        return;
    const GraphicList graphics = graphicsForProcessing();
    // With nothing to process, the edit becomes the default for new graphics, and the sync below
    // picks it up from there.
    if (graphics.empty()) {
        setUserDefault<CLVDashPattern>(pattern);
    } else {
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
            // All the graphics are given the same pattern object. That works because it is const:
            // an edit makes a new one and leaves the others as they are.
            swapImmutableObject<CLVDashPattern>(pattern, graphic, &CLVGraphic::dashPattern, &CLVGraphic::setDashPattern);
        }
        panelTarget_ = pattern;
    }
    // Syncing here at once makes the fields and sliders follow each step of a drag in the dash
    // view.
    if (windowHasLoaded())
        syncPanel();
}

void CLVDashesPanel::pasteDashesDict(const PlistDictionary &dictionary)
{
    // Pasted and dropped dashes take the same path as other edits, so they go to the selection or,
    // without one, to the default.
    applyDashPattern(std::make_shared<const CLVDashPattern>(dictionary));
    if (windowHasLoaded())
        requestSync();
}

} // namespace velloran
