// The shadow palette's set-up, window, synchronisation and defaults.
#include "ui/palettes/shadow/CLVShadowPanel.h"

#include "model/hosts/AnnotationShadowRole.h"

#include "foundation/FormattedNumber.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NumberText.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicRoles.h"
#include "model/page/PaperCatalogue.h"
#include "model/roles/ImageGraphicRole.h"
#include "model/roles/PathRole.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/LineEditEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>

namespace velloran {

namespace {

// Slider ranges: drop up to 50 points, blur up to 20, angles a full turn.
constexpr double kShadowDropSliderMaxPoints = 50;
constexpr double kShadowBlurSliderMaxPoints = 20;
// In degrees; syncValues converts it to the angle unit in use before it becomes a slider's range.
constexpr double kShadowAngleSliderMaxDegrees = 360;
// In percent, so the slider reaches a pivot radius fraction of 1.3.
constexpr double kShadowPivotRadiusSliderMax = 130;
// The angle controls are shown for a drop above this, the pivot angle for a fraction above this.
constexpr double kShadowAngleDropMinimum = 0.2;
// A fraction, not a percentage: the pivot angle stays disabled up to and including a radius of 2
// percent.
constexpr double kShadowPivotAngleFractionMinimum = 0.02;
constexpr int kShadowMatrixDigits = 3;

// Stands in the bloom, edge and overlap fields when syncValues is told that the shadow belongs to
// text or to an annotation.
QString notApplicableText()
{
    return QStringLiteral("--%1--").arg(clvLocalizedString(QString::fromLatin1(kShadowNotApplicableWord)));
}

// The shadow for new graphics: where it lives and what the palette does after
// use current, use default and the factory reset (nothing unless named).
const AttributeDefaultsSlot<CLVShadow> kShadowDefaults{
    kShadowDefaultsKey, userDefaultShadow, setUserDefault<CLVShadow>,
    [](const CLVGraphic &graphic) { return graphic.graphicShadow(); },
    DefaultsFollowUp::Nothing, DefaultsFollowUp::ClearSelectionAndSync};

} // namespace

// Picks a range that holds the value and leaves room to move. 0.3 gives -1 to 1, 0.5 already gives
// -2 to 2, 3 gives 1 to 5 and -3 gives -5 to -1. From a magnitude of 4 the range is centred on the
// value, so 4 gives -1 to 9.
ShadowMatrixSliderRange shadowMatrixSliderRange(double value)
{
    const double magnitude = std::fabs(value);
    if (magnitude < 0.5)
        return {-1, 1};
    if (magnitude < 2)
        return {-2, 2};
    if (magnitude < 4)
        return value < 0 ? ShadowMatrixSliderRange{-5, -1} : ShadowMatrixSliderRange{1, 5};
    return {value - 5, value + 5};
}

// Sets only the number formats: lengths in millimetres with precision 2 or in points with
// precision 1, percentages with 1 and angles with 0. No control exists yet. The formatters are
// synced last, once every setting is in place, and syncPanel syncs them again before it shows
// values.
CLVShadowPanel::CLVShadowPanel(CLVPanelServices services)
    : AttributeDefaultsPanel<CLVShadow>(kShadowDefaults, std::move(services))
{
    CLVFineScale &scale = fineScale();
    const bool metric = usesMetricSystem();
    scale.setUnitsFineScale(metric ? CLVUnits::mm() : CLVUnits::points());
    scale.setPrecisionFineScale(metric ? 2 : 1);
    scale.setPrecisionUsed(true);
    scale.setPercentUsed(true);
    scale.setPrecisionPercent(1);
    scale.setAngleUsed(true);
    scale.angleFormat().setPrecisionAngle(0);
    scale.syncFormatters();
}

CLVShadowPanel::~CLVShadowPanel()
{
    // The save sheet may outlive the panel, so its pointer back to the panel is cleared here.
    if (saveSheet_)
        saveSheet_->setHostArrowPanel(nullptr);
}

CLVShadowPanel &CLVShadowPanel::sharedPanelController()
{
    return sharedPanel<CLVShadowPanel>();
}

// The unlocalized name doubles as the key for the localized one.
QString CLVShadowPanel::shadowTargetName(Target target, bool localize)
{
    const QString name = target == Target::Annotation ? QStringLiteral("Annotation") : QStringLiteral("Graphic");
    return localize ? clvLocalizedString(name) : name;
}

const PanelIdentity &CLVShadowPanel::identity() const
{
    static const PanelIdentity panel{QStringLiteral("Shadow"), 9608000, std::nullopt, std::nullopt, std::nullopt,
                                     QString::fromLatin1(kShadowPanelHelpPage)};
    return panel;
}

// The height depends on the tab in front: 72 for the first, 116 for the second. Without tabs the
// index is -1 and 46 is used, which is also what the mini form gets, because its layOutControls
// makes no tab widget and it does not override this method.
double CLVShadowPanel::rollupMinHeight() const
{
    const int tab = tabs_ ? tabs_->currentIndex() : -1;
    return titleBarHeight() + (tab == 0 ? 72 : tab == 1 ? 116 : 46);
}

double CLVShadowPanel::rollupMidHeight() const
{
    const int tab = tabs_ ? tabs_->currentIndex() : -1;
    return titleBarHeight() + (tab == 0 ? 134 : tab == 1 ? 150 : 164);
}

// The second tab has the same height here as in rollupMidHeight, 150, so only the first tab grows
// between the two, from 134 to 164.
double CLVShadowPanel::rollupMaxHeight() const
{
    const int tab = tabs_ ? tabs_->currentIndex() : -1;
    return titleBarHeight() + (tab == 0 ? 164 : tab == 1 ? 150 : 232);
}

// Drags the shadow last shown by syncPanel. Before the first sync, or when that shadow is off, the
// data is empty.
QByteArray CLVShadowPanel::propertyDragData() const
{
    if (!panelTarget_ || !panelTarget_->shadowOn())
        return {};
    return CLVGraphic::dataFromPesistentAttribute(*panelTarget_);
}

QWidget *CLVShadowPanel::saveNamedAttributeWindow() const
{
    // The const_cast is needed because window() is not const. Asking only after the window has
    // loaded keeps this query from handing out a window too early.
    return windowHasLoaded() ? const_cast<CLVShadowPanel *>(this)->window() : nullptr;
}

// --- window ------------------------------------------------------------------------------------------

CLVShadowPanel::ValuePair CLVShadowPanel::makePair(QWidget *parent)
{
    return {new CLVDoubleSlider(parent), new QLineEdit(parent)};
}

// The three steps depend on each other: layOutControls places the widgets that makeControls
// creates, and connectControls attaches to both. A subclass can replace the layout step alone, as
// the mini form does, and keep the same controls and actions.
QWidget *CLVShadowPanel::makeWindow()
{
    return makeRollupPanelWindow(frameAutosaveName(), [this](QWidget *content) {
        makeControls(content);
        layOutControls(content);
        connectControls();
    });
}

void CLVShadowPanel::makeControls(QWidget *window)
{
    targetPopup_ = new QComboBox(window);
    methodPopup_ = new QComboBox(window);
    namedPopup_ = new QComboBox(window);
    // Built after namedPopup_, which it is given, and bound to the panel's own namedShadows_, so
    // both must stay valid while the menu is in use.
    namedMenu_ = std::make_unique<NamedShadowsPopup>(namedPopup_, &namedShadows_, [this] { beep(); });
    onCheckbox_ = new QCheckBox(clvLocalizedString(QStringLiteral("Shadow")), window);
    affineCheckbox_ = new QCheckBox(clvLocalizedString(QStringLiteral("Transform")), window);
    colorWell_ = new CLVColorWell(window);
    colorWell_->setFixedSize(36, 22);
    // Loops over pointers so that the new widgets are stored in the members themselves. A pair
    // missing from this list would leave null pointers for layout, connection and sync.
    for (ValuePair *pair : {&height_, &angle_, &blur_, &bloom_, &edge_, &overlap_, &matrix_[0], &matrix_[1], &matrix_[2],
                            &matrix_[3], &pivotAngle_, &pivotRadius_})
        *pair = makePair(window);
}

void CLVShadowPanel::layOutControls(QWidget *window)
{
    tabs_ = new QTabWidget(window);
    const auto row = [](QGridLayout *grid, QWidget *tab, const char *title, const ValuePair &pair) {
        // An empty QGridLayout already reports one row. The first pair of the drop tab therefore
        // lands in row 1, and on the transform tab m11 follows the checkbox placed in row 0.
        const int at = grid->rowCount();
        grid->addWidget(new QLabel(clvLocalizedString(QString::fromLatin1(title)), tab), at, 0);
        grid->addWidget(pair.slider, at, 1);
        grid->addWidget(pair.field, at, 2);
    };
    auto *dropTab = new QWidget;
    auto *dropGrid = new QGridLayout(dropTab);
    row(dropGrid, dropTab, "Drop", height_);
    row(dropGrid, dropTab, "Angle", angle_);
    row(dropGrid, dropTab, "Blur", blur_);
    row(dropGrid, dropTab, "Bloom", bloom_);
    row(dropGrid, dropTab, "Edge", edge_);
    row(dropGrid, dropTab, "Overlap", overlap_);

    auto *matrixTab = new QWidget;
    auto *matrixGrid = new QGridLayout(matrixTab);
    matrixGrid->addWidget(affineCheckbox_, 0, 0, 1, 3);
    const char *const coefficientTitles[] = {"m11", "m12", "m21", "m22"};
    for (int i = 0; i < 4; ++i)
        row(matrixGrid, matrixTab, coefficientTitles[i], matrix_[i]);
    row(matrixGrid, matrixTab, "Pivot Angle", pivotAngle_);
    row(matrixGrid, matrixTab, "Pivot Radius", pivotRadius_);
    tabs_->addTab(dropTab, clvLocalizedString(QStringLiteral("Drop")));
    tabs_->addTab(matrixTab, clvLocalizedString(QStringLiteral("Transform")));
    // Connected after both tabs are added, because adding the first one changes the current tab
    // and would otherwise run setSliders during layout.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] { setSliders(); });

    auto *top = new QGridLayout;
    top->addWidget(onCheckbox_, 0, 0);
    top->addWidget(colorWell_, 0, 1);
    top->addWidget(methodPopup_, 0, 2);
    top->addWidget(targetPopup_, 1, 0, 1, 2);
    top->addWidget(namedPopup_, 1, 2);
    auto *column = new QVBoxLayout(window);
    column->addLayout(top);
    column->addWidget(tabs_);
}

// Gives the slider and the field the same action. Each handler holds its own copy of the action,
// so the caller's function object may be a temporary.
void CLVShadowPanel::connectPair(const ValuePair &pair, std::function<void(double)> action)
{
    pair.slider->setMoveHandler([this, action](double value) {
        // syncPanel moves the sliders itself while the hold-off is set. Without this test, showing
        // a shadow could be taken for an edit and written back to the graphics.
        if (!holdoffSync())
            action(value);
    });
    QLineEdit *field = pair.field;
    // Qt emits editingFinished on Return and also when the field loses focus, even with unchanged
    // text. The action therefore runs only when takeLineEditEdit reports an edit.
    connect(field, &QLineEdit::editingFinished, this, [field, action] {
        if (takeLineEditEdit(field))
            action(doubleValueOfLineEdit(field));
    });
}

// The check boxes use clicked and the popups activated, which Qt emits for user input but not for
// setChecked or setCurrentIndex. syncPanel can thus set them without starting an action. Sliders
// lack that distinction here and rely on the hold-off test in connectPair.
void CLVShadowPanel::connectControls()
{
    connect(onCheckbox_, &QCheckBox::clicked, this, [this] { shadowOnAction(); });
    connect(affineCheckbox_, &QCheckBox::clicked, this, [this] { shadowAffineMatrixAction(); });
    colorWell_->setPickHandler([this](const Color &) { shadowColorAction(); });
    connect(methodPopup_, &QComboBox::activated, this, [this] { shadowMethodAction(); });
    connect(namedPopup_, &QComboBox::activated, this, [this](int item) { namedShadowPopupAction(item); });
    connect(targetPopup_, &QComboBox::activated, this, [this] { shadowTargetAction(); });
    connectPair(height_, [this](double value) { shadowHeightAction(value); });
    connectPair(angle_, [this](double value) { shadowAngleAction(value); });
    connectPair(blur_, [this](double value) { shadowBlurRadiusAction(value); });
    connectPair(bloom_, [this](double value) { bloomPercentAction(value); });
    connectPair(edge_, [this](double value) { edgePercentAction(value); });
    connectPair(overlap_, [this](double value) { linewidthOverlapAction(value); });
    for (int i = 0; i < 4; ++i)
        connectPair(matrix_[i], [this, i](double value) { matrixAction(i, value); });
    connectPair(pivotAngle_, [this](double value) { pivotAngleAction(value); });
    connectPair(pivotRadius_, [this](double value) { pivotRadiusPercentAction(value); });
}

void CLVShadowPanel::windowDidLoad()
{
    methodPopup_->clear();
    methodPopup_->addItems(shadowMethodNameStrings());
    targetPopup_->clear();
    // The item order must match the numeric values of Target, since the sync selects an item by
    // casting the enum to an index.
    targetPopup_->addItems({shadowTargetName(Target::Graphic, true), shadowTargetName(Target::Annotation, true)});
    blur_.slider->setDoubleRange(0, scaleToTargetUnits(kShadowBlurSliderMaxPoints));
    namedMenu_->buildNamedShadowsPopUp();
}

// --- synchronisation -----------------------------------------------------------------------------------

std::shared_ptr<const CLVShadow> CLVShadowPanel::shownShadow(const CLVGraphic *lead, bool *textFlag) const
{
    *textFlag = false;
    // A lead graphic without a shadow falls through to the user's default shadow, as does having
    // no lead at all.
    if (lead && lead->graphicShadow()) {
        // Tested before the group, image and path roles, so a graphic with a text area always sets
        // the flag, whatever other roles it has.
        if (lead->role<TextAreaRole>()) {
            *textFlag = true;
            return lead->graphicShadow();
        }
        // A path whose annotation the palette does not inspect shows its own shadow.
        if (CLVGroup::asGroup(lead) || lead->role<ImageGraphicRole>() || lead->role<PathRole>())
            return lead->graphicShadow();
    }
    // Also reached by a lead that has a shadow but is neither text, group, image nor path.
    return userDefaultShadow();
}

// Returns true when the palette shows the lead's annotation, and then panelTarget_, the popup and
// the text flag are set. On false the caller must choose the shadow through shownShadow, though
// the target popup may have been enabled for the user to switch.
bool CLVShadowPanel::syncAnnotationTarget(CLVGraphic *lead, bool *textFlag)
{
    AnnotationShadowRole *annotation = annotationShadowRoleOf(lead);
    if (!annotation)
        return false;
    // An annotation no longer in use also loses its inspection mark, so the palette falls back to
    // the graphic instead of staying on something that is not there.
    if (annotation->annotationInUse())
        targetPopup_->setEnabled(true);
    else
        annotation->setShadowPaletteInspectingAnnotation(false);
    if (!annotation->shadowPaletteInspectingAnnotation())
        return false;
    const std::shared_ptr<const CLVShadow> shadow = annotation->annotationShadow();
    // An annotation without a shadow of its own shows the user's default.
    panelTarget_ = shadow ? shadow : userDefaultShadow();
    targetPopup_->setCurrentIndex(int(Target::Annotation));
    *textFlag = true;
    return true;
}

void CLVShadowPanel::enablePair(const ValuePair &pair, bool enabled)
{
    pair.slider->setEnabled(enabled);
    pair.field->setEnabled(enabled);
}

// Brings every control in line with the lead graphic's shadow, or the default one. It first finds
// the shadow, then disables the dependent controls and enables those that apply, and last writes
// the values. Until the window has loaded there are no controls, so it returns at once.
void CLVShadowPanel::syncPanel()
{
    if (!windowHasLoaded())
        return;
    fineScale().syncFormatters();
    // Must stay set until the last value is written; an early return added below would leave the
    // sliders dead.
    setHoldoffSync(true);
    // The popup starts disabled on Graphic, and only syncAnnotationTarget changes that, so this
    // reset has to come before it.
    targetPopup_->setEnabled(false);
    targetPopup_->setCurrentIndex(int(Target::Graphic));
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    bool textFlag = false;
    if (!syncAnnotationTarget(lead.get(), &textFlag))
        panelTarget_ = shownShadow(lead.get(), &textFlag);
    // Refers into the object that panelTarget_ holds, so panelTarget_ must not be reassigned
    // before the sync ends.
    const CLVShadow &shadow = *panelTarget_;
    namedMenu_->syncNamedShadowsPopupWithShadow(shadow);

    // Starting from everything disabled means the branches below only ever enable, and no control
    // keeps its state from the previous selection.
    for (QWidget *control : std::initializer_list<QWidget *>{methodPopup_, affineCheckbox_, colorWell_})
        control->setEnabled(false);
    for (const ValuePair *pair : {&height_, &angle_, &blur_, &bloom_, &edge_, &overlap_, &matrix_[0], &matrix_[1],
                                  &matrix_[2], &matrix_[3], &pivotAngle_, &pivotRadius_})
        enablePair(*pair, false);
    onCheckbox_->setEnabled(true);
    onCheckbox_->setChecked(shadow.shadowOn());
    if (shadow.shadowOn()) {
        methodPopup_->setEnabled(true);
        // Blur belongs to the bitmap method alone; bloom, overlap, edge and the transform belong
        // to the vector method.
        enablePair(blur_, shadow.shadowMethod() == ShadowMethod::Bitmap);
        colorWell_->setEnabled(true);
        enablePair(height_, true);
        // With next to no drop the angle makes no visible difference: at a drop of 0.2 the pair
        // stays disabled, at 0.3 it is enabled.
        enablePair(angle_, shadow.shadowDrop() > kShadowAngleDropMinimum);
        if (shadow.shadowMethod() == ShadowMethod::Vector) {
            if (!textFlag) {
                enablePair(bloom_, true);
                enablePair(overlap_, true);
                // A group gets bloom and overlap but not edge.
                enablePair(edge_, !CLVGroup::asGroup(lead.get()));
            }
            affineCheckbox_->setEnabled(true);
            if (shadow.shadowAffineMatrixOn()) {
                for (const ValuePair &pair : matrix_)
                    enablePair(pair, true);
                enablePair(pivotRadius_, true);
                enablePair(pivotAngle_, shadow.shadowPivotRadiusFraction() > kShadowPivotAngleFractionMinimum);
            }
        }
    }
    affineCheckbox_->setChecked(shadow.shadowAffineMatrixOn());
    // Looks the item up by its localized name, so the popup must be filled with the same strings;
    // a name that is not found gives -1, which leaves no item selected.
    methodPopup_->setCurrentIndex(methodPopup_->findText(shadowMethodName(shadow.shadowMethod(), true)));
    // Without a colour the well keeps the one it showed before.
    if (shadow.shadowColor()) {
        colorWell_->setColor(shadow.shadowColor());
        colorWell_->setToolTip(colorWellDescription(*shadow.shadowColor()));
    }
    syncValues(shadow, textFlag);
    setHoldoffSync(false);
}

// Writes the values whatever is enabled, so disabled controls show current numbers too. Expects
// the hold-off to be set by the caller, because it moves sliders.
void CLVShadowPanel::syncValues(const CLVShadow &shadow, bool textFlag)
{
    const auto show = [](const ValuePair &pair, double minimum, double maximum, double value, const QString &text) {
        // The range goes first so that the value is placed within the new range, not the one left
        // from the last shadow.
        pair.slider->setDoubleRange(minimum, maximum);
        pair.slider->setDoubleValue(value);
        pair.field->setText(text);
        takeLineEditEdit(pair.field);
    };
    const CLVAngleFormat &angles = fineScale().angleFormat();
    const NumberFormatter &percent = panelTargetPercentFormatter();
    // A vector shadow shows 0 even if it stores a blur radius; the stored radius is not changed.
    const double blur = shadow.shadowMethod() == ShadowMethod::Bitmap ? scaleToTargetUnits(shadow.shadowBlurRadius()) : 0;
    show(blur_, 0, scaleToTargetUnits(kShadowBlurSliderMaxPoints), blur, formattedNumberString(panelTargetFormatter(), blur));
    show(height_, 0, scaleToTargetUnits(kShadowDropSliderMaxPoints), scaleToTargetUnits(shadow.shadowDrop()),
         formattedNumberString(panelTargetFormatter(), scaleToTargetUnits(shadow.shadowDrop())));
    const double turn = angles.scaledAngleWithDegrees(kShadowAngleSliderMaxDegrees);
    const double angle = angles.scaledAngleWithDegrees(shadow.shadowAngleDegrees());
    show(angle_, 0, turn, angle, formattedNumberString(panelTargetAngleFormatter(), angle));
    const double pivot = angles.scaledAngleWithDegrees(shadow.shadowPivotAngleDegrees());
    show(pivotAngle_, 0, turn, pivot, formattedNumberString(panelTargetAngleFormatter(), pivot));
    // The slider works in percent, while the percent formatter is given the bare fraction: 0.5
    // puts the slider at 50.
    show(pivotRadius_, 0, kShadowPivotRadiusSliderMax, shadow.shadowPivotRadiusFraction() * 100,
         formattedNumberString(percent, shadow.shadowPivotRadiusFraction()));
    show(bloom_, 50, 200, shadow.bloomFraction() * 100, formattedNumberString(percent, shadow.bloomFraction()));
    show(overlap_, 50, 150, shadow.shadowLinewidthOverlap() * 100, formattedNumberString(percent, shadow.shadowLinewidthOverlap()));
    show(edge_, 0, 100, shadow.edgeFraction() * 100, formattedNumberString(percent, shadow.edgeFraction()));
    {
        // Three significant digits are enough to read a coefficient back within its tolerance.
        const AffineTransform &m = shadow.shadowTransformStruct();
        // Only the texts are written here; setSliders then derives the matrix sliders from them,
        // so it has to run after this loop.
        const double coefficients[] = {m.m11, m.m12, m.m21, m.m22};
        for (int i = 0; i < 4; ++i) {
            matrix_[i].field->setText(compactNumberString(kShadowMatrixDigits, coefficients[i]));
            takeLineEditEdit(matrix_[i].field);
        }
    }
    setSliders();
    if (textFlag) {
        // Replaces only the texts, after the numbers were shown, so these three sliders still
        // stand at the shadow's values.
        for (const ValuePair *pair : {&bloom_, &edge_, &overlap_})
            pair->field->setText(notApplicableText());
    }
}

// Takes the coefficients from the fields, not from the shadow, so the sliders agree with the
// rounded text. It runs at the end of each sync and on a tab change, and refits each range: a
// field reading 6 gives a slider from 1 to 11.
void CLVShadowPanel::setSliders()
{
    for (const ValuePair &pair : matrix_) {
        const double value = doubleValueOfLineEdit(pair.field);
        const ShadowMatrixSliderRange range = shadowMatrixSliderRange(value);
        pair.slider->setDoubleRange(range.minimum, range.maximum);
        pair.slider->setDoubleValue(value);
    }
}

void CLVShadowPanel::deactivateAllColorWells()
{
    // May be called before the window has been made, when there is no well yet.
    if (colorWell_)
        colorWell_->deactivate();
}

CLVColorWell *CLVShadowPanel::activeColorWell() const
{
    // Visibility is tested first, so the well is not touched while the panel is hidden; an active
    // well in a hidden panel counts as none.
    return isPanelVisible() && colorWell_->isActive() ? colorWell_ : nullptr;
}

} // namespace velloran
