// The free transform palette's set-up, window, synchronisation and enabling.
#include "ui/palettes/transform/CLVFreeTransformPanel.h"

#include "model/hosts/DocumentControllerHost.h"

#include "canvas/interactive/InteractiveEligibility.h"
#include "foundation/FormattedNumber.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "foundation/PlaneGeometry.h"
#include "model/roles/FreeTransformGroupRole.h"
#include "model/roles/ImageGraphicRole.h"
#include "ui/palettes/transform/CLVMiniFreeTransform.h"
#include "ui/palettes/transform/FreeTransformValues.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/LineEditEntry.h"
#include "ui/panels/PanelControlValues.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Tells by the role the graphic carries, not by its class. enablingForLead asks this before the
// group test, so a graphic with both roles is treated as an image.
bool freeTransformLeadIsImage(const CLVGraphic &graphic)
{
    return graphic.role<ImageGraphicRole>() != nullptr;
}

bool freeTransformLeadIsGroup(const CLVGraphic &graphic)
{
    return graphic.role<FreeTransformGroupRole>() != nullptr;
}

// Sorts the two ends before setting them, because converting an angle to the panel's form could
// reverse their order. Ends of 180 and -180 are set as -180 to 180.
void setFreeTransformSliderRange(CLVDoubleSlider *slider, double from, double to)
{
    slider->setDoubleRange(std::min(from, to), std::max(from, to));
}

} // namespace

CLVFreeTransformPanel::CLVFreeTransformPanel(CLVPanelServices services) : CLVGraphicPanel(std::move(services))
{
    useLocaleLengthUnits(2, 2, true);
}

CLVFreeTransformPanel::~CLVFreeTransformPanel()
{
    // The sheet holds a pointer back to this panel as its host, so it is detached before the panel
    // goes. saveSheet_ is a QPointer and reads null once the sheet has been destroyed, which the
    // test covers.
    if (saveSheet_)
        saveSheet_->setHostArrowPanel(nullptr);
}

CLVFreeTransformPanel &CLVFreeTransformPanel::sharedPanelController()
{
    return sharedPanel<CLVFreeTransformPanel>();
}

bool CLVFreeTransformPanel::sharedPanelVisible()
{
    return sharedPanelController().isPanelVisible();
}

CLVPanel &CLVFreeTransformPanel::otherController()
{
    return CLVMiniFreeTransform::sharedPanelController();
}

const PanelIdentity &CLVFreeTransformPanel::identity() const
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const PanelIdentity panel{QStringLiteral("Free Transform"), 618001, std::nullopt, 60, 120,
                                     QString::fromLatin1(kFreeTransformPanelHelpPage)};
    return panel;
}

void CLVFreeTransformPanel::restoreFactoryDefaults()
{
    // Resetting the target is not enough by itself: syncPanel reads it again from the lead
    // graphic. With the selection cleared there is no lead, and the sync arrives at the identity
    // too.
    panelTarget_ = CLVAffineTrans();
    if (DocumentControllerHost *controller = inspectedController())
        controller->clearSelection();
    syncManagerRequest(this, &SyncTarget::syncPanel);
}

// --- window ---------------------------------------------------------------------------------------

QWidget *CLVFreeTransformPanel::makeWindow()
{
    // The three steps depend on this order: the layout and the connections both dereference the
    // widgets that makeControls creates. Only layOutControls is virtual, so another form can place
    // the same controls differently and keep their creation and wiring.
    return makeRollupPanelWindow(frameAutosaveName(), [this](QWidget *content) {
        makeControls(content);
        layOutControls(content);
        connectControls();
    });
}

// Every control gets the content widget as its parent and is deleted with it; the members are
// plain pointers that own nothing. The menu belongs to its tool button instead.
void CLVFreeTransformPanel::makeControls(QWidget *content)
{
    const auto button = [content](const char *title) {
        return new QPushButton(clvLocalizedString(QString::fromLatin1(title)), content);
    };
    rescaleButton_ = button("Rescale");
    addButton_ = button("Add");
    applyButton_ = button("Apply");
    clearButton_ = button("Clear");
    removeButton_ = button("Remove");
    onOffButton_ = button("On");
    // Iterates over pointers to the members, since a loop over copies would leave the members' own
    // slider and field null.
    for (ValuePair *pair : {&rotate_, &scale_, &m11_, &m12_, &m21_, &m22_}) {
        pair->slider = new CLVDoubleSlider(content);
        pair->field = new QLineEdit(content);
    }
    popUp_ = new QToolButton(content);
    // With InstantPopup a press opens the menu at once; the button has no action of its own to
    // trigger.
    popUp_->setPopupMode(QToolButton::InstantPopup);
    popUp_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    popUpMenu_ = new QMenu(popUp_);
    popUp_->setMenu(popUpMenu_);
    popUp_->setText(clvLocalizedString(QStringLiteral("Choose")));
}

void CLVFreeTransformPanel::layOutControls(QWidget *content)
{
    const auto label = [content](const char *text) { return new QLabel(clvLocalizedString(QString::fromLatin1(text)), content); };
    auto *grid = new QGridLayout;
    int row = 0;
    const std::pair<const char *, ValuePair *> rows[] = {{"Rotation", &rotate_}, {"Size", &scale_},
                                                         {"Across", &m11_},     {"Pitch", &m12_},
                                                         {"Tilt", &m21_},       {"Down", &m22_}};
    // Each pair fills one grid row, and the row number advances only with the field, the last of
    // its three cells. The six pairs take rows 0 to 5, which leaves row 6 for the pop-up, spanning
    // the slider and field columns.
    for (const auto &[title, pair] : rows) {
        grid->addWidget(label(title), row, 0);
        grid->addWidget(pair->slider, row, 1);
        grid->addWidget(pair->field, row++, 2);
    }
    grid->addWidget(label("Transforms"), row, 0);
    grid->addWidget(popUp_, row++, 1, 1, 2);
    auto *buttons = new QGridLayout;
    buttons->addWidget(addButton_, 0, 0);
    buttons->addWidget(removeButton_, 0, 1);
    buttons->addWidget(onOffButton_, 0, 2);
    buttons->addWidget(clearButton_, 1, 0);
    buttons->addWidget(applyButton_, 1, 1);
    buttons->addWidget(rescaleButton_, 1, 2);
    auto *help = new QToolButton(content);
    help->setText(QStringLiteral("?"));
    // Connected here and not in connectControls because no member keeps the help button; a layout
    // that replaces this one has to provide its own.
    connect(help, &QToolButton::clicked, this, [this] { helpFreeTransformAction(); });
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(help);
    // Constructed on the content widget, the column becomes its layout. The grids and the bottom
    // row are made without a parent and pass to the column when they are added.
    auto *column = new QVBoxLayout(content);
    column->addLayout(grid);
    column->addLayout(buttons);
    column->addLayout(bottom);
}

void CLVFreeTransformPanel::connectControls()
{
    // The inner lambda drops the checked flag that clicked carries, so the actions can be plain
    // methods without arguments.
    const auto onClick = [this](QPushButton *button, void (CLVFreeTransformPanel::*action)()) {
        connect(button, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
    };
    onClick(rescaleButton_, &CLVFreeTransformPanel::rescaleSlidersTransformAction);
    onClick(addButton_, &CLVFreeTransformPanel::addButtonAction);
    onClick(applyButton_, &CLVFreeTransformPanel::applyButtonAction);
    onClick(clearButton_, &CLVFreeTransformPanel::clearButtonAction);
    onClick(removeButton_, &CLVFreeTransformPanel::removeButtonAction);
    onClick(onOffButton_, &CLVFreeTransformPanel::onOffFreeTransformButtonAction);
    // Wires a slider and its field to their actions. The handlers capture the panel and the field
    // pointer by value, never the reference to the pair, which is only good during this call.
    const auto pair = [this](const ValuePair &values, void (CLVFreeTransformPanel::*sliderAction)(double),
                             void (CLVFreeTransformPanel::*fieldAction)(double)) {
        values.slider->setMoveHandler([this, sliderAction](double value) { (this->*sliderAction)(value); });
        QLineEdit *field = values.field;
        // Qt emits editingFinished when the field loses the focus as well as on Return, so
        // takeLineEditEdit decides first whether there is an edit to act on. Without that test,
        // merely leaving a field could apply a transform.
        connect(field, &QLineEdit::editingFinished, this, [this, field, fieldAction] {
            if (takeLineEditEdit(field))
                (this->*fieldAction)(doubleValueOfLineEdit(field));
        });
    };
    // Rotation alone has separate actions for the slider and the field; the other five pairs send
    // both to one action.
    pair(rotate_, &CLVFreeTransformPanel::rotateSliderTransformAction, &CLVFreeTransformPanel::rotateTransformAction);
    pair(scale_, &CLVFreeTransformPanel::scaleTransformAction, &CLVFreeTransformPanel::scaleTransformAction);
    pair(m11_, &CLVFreeTransformPanel::m11TransformAction, &CLVFreeTransformPanel::m11TransformAction);
    pair(m12_, &CLVFreeTransformPanel::m12TransformAction, &CLVFreeTransformPanel::m12TransformAction);
    pair(m21_, &CLVFreeTransformPanel::m21TransformAction, &CLVFreeTransformPanel::m21TransformAction);
    pair(m22_, &CLVFreeTransformPanel::m22TransformAction, &CLVFreeTransformPanel::m22TransformAction);
}

void CLVFreeTransformPanel::windowDidLoad()
{
    // The named transforms are read before the pop-up is built from them. A target that is already
    // set is kept, and the slider limits come last because they are computed from it.
    namedTransforms_.readNamedTransforms();
    buildStandardTransformsPopUp();
    if (!panelTarget_)
        panelTarget_ = CLVAffineTrans();
    setSliderLimits();
}

QWidget *CLVFreeTransformPanel::saveNamedAttributeWindow() const
{
    return const_cast<CLVFreeTransformPanel *>(this)->window();
}

// --- synchronisation ------------------------------------------------------------------------------

void CLVFreeTransformPanel::setSliderLimits()
{
    // Gives up only when the window is not loaded and the sliders do not exist either. Sliders
    // that are already made are enough, so the call from windowDidLoad does not depend on the
    // loaded state.
    if (!windowHasLoaded() && !rotate_.slider)
        return;
    const AffineTransform target = panelTarget_ ? AffineTransform(*panelTarget_) : AffineTransform();
    const FreeTransformSliderRanges ranges = freeTransformSliderRanges(target);
    const CLVAngleFormat &angles = fineScale().angleFormat();
    // Rotation, pitch and tilt limits come in degrees and are converted to the panel's angle form,
    // as showValues does with the values. The limits for size, across and down are passed on
    // unconverted, while showValues sets those sliders to the factor times 100, so they have to be
    // percentages.
    const auto angle = [&angles](const FreeTransformRange &range, CLVDoubleSlider *slider) {
        setFreeTransformSliderRange(slider, angles.scaledAngleWithDegrees(range.minimum),
                                    angles.scaledAngleWithDegrees(range.maximum));
    };
    setFreeTransformSliderRange(scale_.slider, ranges.size.minimum, ranges.size.maximum);
    angle(ranges.rotation, rotate_.slider);
    setFreeTransformSliderRange(m11_.slider, ranges.across.minimum, ranges.across.maximum);
    setFreeTransformSliderRange(m22_.slider, ranges.down.minimum, ranges.down.maximum);
    angle(ranges.pitch, m12_.slider);
    angle(ranges.tilt, m21_.slider);
}

// True when the graphic takes a scaling transform itself or names a class it can be converted to
// for that. This only tests; nothing is converted here.
bool CLVFreeTransformPanel::canApplyFreeTransformWithLeadGraphic(const CLVGraphic &graphic)
{
    return graphic.acceptsScalingTransform() || graphic.conversionClassForScaling() != nullptr;
}

// Without a lead everything is disabled and the on/off caption is "On". Images and groups allow
// editing the values; any other graphic can at most be given a transform or have a held one
// switched on.
CLVFreeTransformPanel::Enabling CLVFreeTransformPanel::enablingForLead(const CLVGraphic *lead)
{
    Enabling enabling;
    if (!lead)
        return enabling;
    const bool image = freeTransformLeadIsImage(*lead);
    if (image || freeTransformLeadIsGroup(*lead)) {
        const CLVAffineTrans *transform = lead->graphicTransform();
        // A transform that is the identity counts as none. A group holding the identity can be
        // edited and removed but not cleared, applied or switched off; with a 30 degree rotation
        // Clear is enabled as well, and Apply and Off if the graphic can take the transform.
        const bool held = transform && transformIsNotIdentity(*transform);
        enabling.add = image;
        enabling.remove = !image;
        enabling.clear = held;
        enabling.apply = held && canApplyFreeTransformWithLeadGraphic(*lead);
        enabling.onOff = enabling.apply;
        enabling.onOffShowsOn = false;
        enabling.values = true;
        return enabling;
    }
    enabling.add = graphicCanGoInteractiveFreeTransform(*lead);
    // For other graphics the transform asked for is the one held aside, not the one in force. If
    // it is more than the identity the button is enabled, and its caption keeps the default "On".
    const CLVAffineTrans *held = lead->holdGraphicTransform();
    enabling.onOff = held && transformIsNotIdentity(*held);
    return enabling;
}

void CLVFreeTransformPanel::syncPanel()
{
    if (!windowHasLoaded())
        return;
    fineScale().syncFormatters();
    // The hold-off spans every write to the controls and is lifted on the last line, so a return
    // added in between would leave it set.
    setHoldoffSync(true);
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    const CLVAffineTrans *transform = lead ? lead->graphicTransform() : nullptr;
    panelTarget_ = transform ? *transform : CLVAffineTrans();
    const std::int32_t angleForm = fineScale().angleFormat().angleForm();
    // The target must be set by now, since the limits are computed from it, and the limits must
    // precede showValues so that the values meet their new range. With no lead the last tag is
    // kept: deselecting a graphic and selecting it again leaves the ranges alone.
    if ((lead && lead->graphicTag() != lastGraphicTag_) || angleForm != lastAngleForm_) {
        setSliderLimits();
        if (lead)
            lastGraphicTag_ = lead->graphicTag();
        lastAngleForm_ = angleForm;
    }
    syncNamedTransformsMenu();
    showValues();
    enableControls(enablingForLead(lead.get()));
    setHoldoffSync(false);
}

void CLVFreeTransformPanel::showValues()
{
    const FreeTransformParameters values = currentValues();
    const double size = freeTransformParametersSize(values);
    const CLVAngleFormat &angles = fineScale().angleFormat();
    const auto show = [](const ValuePair &pair, double sliderValue, const QString &text) {
        // The slider gets the value rounded to single precision; the field's text is made from the
        // full double.
        pair.slider->setDoubleValue(double(float(sliderValue)));
        showFieldText(pair.field, text);
    };
    const double rotation = angles.scaledAngleWithDegrees(values.rotationDegrees);
    const double pitch = angles.scaledAngleWithDegrees(values.pitchDegrees);
    const double tilt = angles.scaledAngleWithDegrees(values.tiltDegrees);
    // Sliders for factors work in percent, while the percent formatter is given the plain factor:
    // a size of 1.5 sets the slider to 150 and formats 1.5. Angles are converted once, and slider
    // and field share the result.
    show(scale_, size * 100, formattedNumberString(panelTargetPercentFormatter(), size));
    show(rotate_, rotation, formattedNumberString(panelTargetAngleFormatter(), rotation));
    show(m11_, values.across * 100, formattedNumberString(panelTargetPercentFormatter(), values.across));
    show(m12_, pitch, formattedNumberString(panelTargetAngleFormatter(), pitch));
    show(m21_, tilt, formattedNumberString(panelTargetAngleFormatter(), tilt));
    show(m22_, values.down * 100, formattedNumberString(panelTargetPercentFormatter(), values.down));
}

void CLVFreeTransformPanel::enableControls(const Enabling &enabling)
{
    addButton_->setEnabled(enabling.add);
    removeButton_->setEnabled(enabling.remove);
    onOffButton_->setEnabled(enabling.onOff);
    // The caption names the state a click leads to, and is set even while the button is disabled.
    onOffButton_->setText(clvLocalizedString(enabling.onOffShowsOn ? QStringLiteral("On") : QStringLiteral("Off")));
    clearButton_->setEnabled(enabling.clear);
    applyButton_->setEnabled(enabling.apply);
    popUp_->setEnabled(enabling.values);
    for (const ValuePair *pair : {&rotate_, &scale_, &m11_, &m12_, &m21_, &m22_}) {
        pair->slider->setEnabled(enabling.values);
        pair->field->setEnabled(enabling.values);
    }
}

} // namespace velloran
