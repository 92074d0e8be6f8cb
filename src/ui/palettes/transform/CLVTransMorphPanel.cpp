// The morph palette's set-up, window, synchronisation and actions.
#include "ui/palettes/transform/CLVTransMorphPanel.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/arrange/CanvasMorph.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/duplicate/DeleteCommands.h"
#include "canvas/tracking/CanvasMovePrimitives.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NumericEntry.h"
#include "foundation/PanelSync.h"
#include "model/layer/CLVLayer.h"
#include "model/properties/CLVDisplayDetails.h"
#include "model/document/DisplayDetailsUpdate.h"
#include "platform/NotificationCenter.h"
#include "ui/panels/LineEditEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// Nearer to 1 than this (both factors), or to 0 (either), and the scaling step does not run.
constexpr double kMorphFactorTolerance = 0.0005;
// A typed factor or angle (in radians) this near to the current one changes nothing.
constexpr double kMorphEntryTolerance = 0.001;

// The checkbox's title in the disabled text colour, as the attribute boxes show theirs: they
// qualify the step above them rather than being steps of their own.
void morphDimCheckboxTitle(QCheckBox *box)
{
    QPalette palette = box->palette();
    // The dimmed colour is read from the box's own palette and written only to the enabled groups,
    // so the box looks dimmed but still takes clicks.
    const QColor dimmed = palette.color(QPalette::Disabled, QPalette::WindowText);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, dimmed);
    box->setPalette(palette);
}

// Shows an option without reporting it as a change: the blocker holds back the toggled signal that
// setChecked would otherwise emit.
void morphSetChecked(QCheckBox *box, bool on)
{
    const QSignalBlocker blocker(box);
    box->setChecked(on);
}

void morphSelectTitle(QComboBox *popup, const std::optional<QString> &title)
{
    const QSignalBlocker blocker(popup);
    // Index -1 leaves the pop-up with no choice shown. findText also returns -1 for a title that
    // is not in the list, so an unknown title ends the same way as none.
    popup->setCurrentIndex(title ? popup->findText(*title) : -1);
}

// A report of the drawing's display details on a field: its text, the second form as the tool
// tip, the display's alignment (0 left, 1 right, 2 centre).
void morphShowReport(QLineEdit *field, const DisplayReportField &report)
{
    field->setText(report.stringValue);
    field->setToolTip(report.toolTip);
    Qt::Alignment alignment = Qt::AlignLeft;
    if (report.alignment == 1)
        alignment = Qt::AlignRight;
    else if (report.alignment == 2)
        alignment = Qt::AlignHCenter;
    field->setAlignment(alignment | Qt::AlignVCenter);
    // With the cursor at the start, a text too long for the field shows its beginning rather than
    // its end.
    field->setCursorPosition(0);
}

// Puts a field out of use when there is no document or layer to express its value in. The tool tip
// is emptied too, as it would still give the last reported value.
void morphShowUnavailable(QLineEdit *field)
{
    field->setEnabled(false);
    field->setText(clvLocalizedString(QStringLiteral("NA")));
    field->setToolTip({});
    field->setModified(false);
}

} // namespace

CLVTransMorphPanel::CLVTransMorphPanel(CLVPanelServices services)
    : CLVGraphicPanel(std::move(services))
{
    // The drawing's display forms changed: the fields show their values anew.
    NotificationCenter::defaultCenter().addObserver(
        [this](const Notification &) {
            // The notification can arrive before the window has been made; nothing is lost then,
            // as windowDidLoad syncs at its end.
            if (windowHasLoaded())
                syncPanel();
        },
        QString::fromLatin1(kDisplayDetailsChangeNotification), nullptr, this);
}

CLVTransMorphPanel::~CLVTransMorphPanel()
{
    // The observer's closure captures this, so it must be gone before the panel is. The same
    // pointer that was given as owner on registering finds it again.
    NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(this));
    // The padlock view keeps a pointer to this panel and calls it on a click. With the host
    // cleared, its mouse handler ignores the click instead of calling a destroyed panel.
    if (transMorphLockView_)
        transMorphLockView_->setHostTransMorphPanelRef(nullptr);
}

CLVTransMorphPanel &CLVTransMorphPanel::sharedPanelController()
{
    return sharedPanel<CLVTransMorphPanel>();
}

const PanelIdentity &CLVTransMorphPanel::identity() const
{
    static const PanelIdentity panel{QStringLiteral("Morph"), kTransMorphMenuTag, std::nullopt, std::nullopt,
                                     std::nullopt, QString::fromLatin1(kTransMorphPanelHelpPage)};
    return panel;
}

void CLVTransMorphPanel::setPanelTarget(const CLVTransMorphMethod &options)
{
    // Replaces the whole set of options, the open or closed state of the sections included, since
    // that is kept in the same object. Without a window the options are just stored, to be shown
    // when it loads.
    options_ = options;
    if (windowHasLoaded())
        syncPanel();
}

// --- the window ------------------------------------------------------------------------------------

QWidget *CLVTransMorphPanel::makeWindow()
{
    auto *window = new QWidget;
    preparePanelWindow(window, QString::fromLatin1(kTransMorphFrameName));
    window->setWindowTitle(panelNameForMenu());
    content_ = window;
    // The controls have to be made before connectControls, which connects to each of them through
    // its member pointer.
    makeControls(window);
    connectControls();
    return window;
}

// Creates the controls as direct children of the window, without a Qt layout: their places come
// later from positionForDisclosureSettings, which syncPanel calls with the open sections. The
// object names are plain identifiers, while the titles go through the localized strings.
void CLVTransMorphPanel::makeControls(QWidget *window)
{
    const auto disclosure = [window](const char *name) {
        auto *button = new QToolButton(window);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoRaise(true);
        button->setArrowType(Qt::RightArrow);
        // Without a focus policy, a click on the arrow does not take the keyboard focus from the
        // field being edited.
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    };
    const auto checkbox = [window](const char *name, const char *title) {
        auto *box = new QCheckBox(clvLocalizedString(QString::fromLatin1(title)), window);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    const auto label = [window](const char *title) {
        return new QLabel(clvLocalizedString(QString::fromLatin1(title)), window);
    };
    const auto field = [window](const char *name) {
        auto *edit = new QLineEdit(window);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setFixedWidth(80);
        return edit;
    };
    scaleDisclosureButton_ = disclosure("scaleDisclosure");
    scaleTransformCheckbox_ = checkbox("scaleStep", "Scale");
    xScalingLabel_ = label("Uniform");
    xScalingText_ = field("xScaling");
    yScalingLabel_ = label("Height");
    yScalingText_ = field("yScaling");
    augmentationsDisclosureButton_ = disclosure("augmentationsDisclosure");
    augmentationsLabel_ = label("Scale Attributes");
    scaleLineWidthsTransformCheckbox_ = checkbox("scaleLineWidths", "Line Widths");
    scaleDashesTransformCheckbox_ = checkbox("scaleDashes", "Dashes");
    scaleArrowsTransformCheckbox_ = checkbox("scaleArrows", "Arrows");
    rotateDisclosureButton_ = disclosure("rotateDisclosure");
    rotateTransformCheckbox_ = checkbox("rotateStep", "Rotate");
    rotateDegreesLabel_ = label("Angle");
    rotateDegreesText_ = field("rotateDegrees");
    translateDisclosureButton_ = disclosure("translateDisclosure");
    translateTransformCheckbox_ = checkbox("translateStep", "Translate");
    xTranslateLabel_ = label("Horizontal");
    xTranslate_ = field("xTranslate");
    yTranslateLabel_ = label("Vertical");
    yTranslate_ = field("yTranslate");
    textScalingDisclosureButton_ = disclosure("textScalingDisclosure");
    textScalingDisclosureLabel_ = label("Text Scaling");
    scaleTextTransformCheckbox_ = checkbox("scaleText", "Scale Text");
    scaleTextMethodPopup_ = new QComboBox(window);
    scaleTextMethodPopup_->setObjectName(QStringLiteral("scaleTextMethod"));
    scaleAnnotateCheckbox_ = checkbox("scaleAnnotations", "Scale Annotations");
    scaleAnnotatePopup_ = new QComboBox(window);
    scaleAnnotatePopup_->setObjectName(QStringLiteral("scaleAnnotateMethod"));
    applyTransMorphButton_ = new QPushButton(clvLocalizedString(QStringLiteral("Apply")), window);
    applyTransMorphButton_->setObjectName(QStringLiteral("apply"));
    transMorphLockView_ = new CLVTransMorphLockView(window);
    transMorphLockView_->setObjectName(QStringLiteral("lock"));
    // No layout sizes these widgets, so each gets its preferred size here. Only direct children
    // are taken, which leaves the inner widgets of the pop-ups to the pop-ups themselves.
    for (QWidget *control : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        control->adjustSize();
}

void CLVTransMorphPanel::connectControls()
{
    // Drops the checked state that clicked carries. The checkbox actions flip the stored option
    // instead of reading the box, and the sync that follows sets the box to match the option.
    const auto onClick = [this](QAbstractButton *button, void (CLVTransMorphPanel::*action)()) {
        connect(button, &QAbstractButton::clicked, this, [this, action] { (this->*action)(); });
    };
    onClick(scaleDisclosureButton_, &CLVTransMorphPanel::scaleDisclosureAction);
    onClick(augmentationsDisclosureButton_, &CLVTransMorphPanel::augmentationDisclosureAction);
    onClick(rotateDisclosureButton_, &CLVTransMorphPanel::rotateDisclosureAction);
    onClick(translateDisclosureButton_, &CLVTransMorphPanel::translateDisclosureAction);
    onClick(textScalingDisclosureButton_, &CLVTransMorphPanel::textScalingDisclosureAction);
    onClick(scaleTransformCheckbox_, &CLVTransMorphPanel::scaleMorphCheckBoxAction);
    onClick(rotateTransformCheckbox_, &CLVTransMorphPanel::rotateMorphCheckboxAction);
    onClick(translateTransformCheckbox_, &CLVTransMorphPanel::translateMorphCheckboxAction);
    onClick(scaleLineWidthsTransformCheckbox_, &CLVTransMorphPanel::scaleLineWidthsCheckBoxAction);
    onClick(scaleDashesTransformCheckbox_, &CLVTransMorphPanel::scaleDashesCheckBoxAction);
    onClick(scaleArrowsTransformCheckbox_, &CLVTransMorphPanel::scaleArrowsCheckBoxAction);
    onClick(scaleTextTransformCheckbox_, &CLVTransMorphPanel::scaleTextCheckBoxAction);
    onClick(scaleAnnotateCheckbox_, &CLVTransMorphPanel::scaleAnnotateCheckboxAction);
    onClick(applyTransMorphButton_, &CLVTransMorphPanel::doMorphAction);
    // textActivated comes from a choice by the user and not from setCurrentIndex, so syncing the
    // pop-ups does not run these actions.
    connect(scaleTextMethodPopup_, &QComboBox::textActivated, this,
            [this](const QString &title) { scaleTextMethodPopupAction(title); });
    connect(scaleAnnotatePopup_, &QComboBox::textActivated, this,
            [this](const QString &title) { scaleAnnotatePopupAction(title); });
    // A field acts once per edit: Return and the focus leaving both end its editing.
    const auto onEntry = [this](QLineEdit *field, void (CLVTransMorphPanel::*action)()) {
        connect(field, &QLineEdit::editingFinished, this, [this, field, action] {
            if (takeLineEditEdit(field))
                (this->*action)();
        });
    };
    onEntry(xScalingText_, &CLVTransMorphPanel::xScalingMorphAction);
    onEntry(yScalingText_, &CLVTransMorphPanel::yScalingMorphAction);
    onEntry(rotateDegreesText_, &CLVTransMorphPanel::rotateAngleTextAction);
    onEntry(xTranslate_, &CLVTransMorphPanel::xTranslateMorphAction);
    onEntry(yTranslate_, &CLVTransMorphPanel::yTranslateMorphAction);
}

void CLVTransMorphPanel::windowDidLoad()
{
    // The host is set before the base class does its part, so the padlock can already answer
    // clicks once the window is in use.
    transMorphLockView_->setHostTransMorphPanelRef(this);
    CLVGraphicPanel::windowDidLoad();
    // The pop-ups must hold their titles before the sync below, which selects by title. Clearing
    // first keeps the lists free of duplicates if this runs again.
    scaleAnnotatePopup_->clear();
    scaleAnnotatePopup_->addItems(CLVTransMorphMethod::namesAnnotationMorphMethod());
    scaleTextMethodPopup_->clear();
    scaleTextMethodPopup_->addItems(CLVTransMorphMethod::namesTextMorphMethod());
    for (QCheckBox *box : {scaleTextTransformCheckbox_, scaleAnnotateCheckbox_, scaleLineWidthsTransformCheckbox_,
                           scaleDashesTransformCheckbox_, scaleArrowsTransformCheckbox_})
        morphDimCheckboxTitle(box);
    syncPanel();
}

// --- synchronisation -------------------------------------------------------------------------------

CanvasContext *CLVTransMorphPanel::inspectedCanvas()
{
    // Null when the inspected controller is not a document controller or has no canvas; callers
    // have to check.
    CLVDocumentController *controller = CLVDocumentController::of(inspectedController());
    return controller ? controller->canvasContext() : nullptr;
}

CLVLayer *CLVTransMorphPanel::reportLayer()
{
    // The layer whose scale and units the fields use. The lead graphic's layer comes first, so
    // that values read in the units of what is selected; without one the document's active layer
    // serves. Null means neither exists, and the fields then show as unavailable.
    if (const std::shared_ptr<CLVGraphic> lead = leadGraphic(); lead && lead->graphicLayer())
        return lead->graphicLayer();
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    return document ? document->activeLayer() : nullptr;
}

// Writes the five values of options_ into their fields, formatted by the document's display
// details for the given layer. The options themselves are not touched, so a field put out of use
// here shows its value again at the next sync that finds a layer.
void CLVTransMorphPanel::syncValueFields(CLVLayer *layer)
{
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    QLineEdit *const fields[] = {xScalingText_, yScalingText_, xTranslate_, yTranslate_, rotateDegreesText_};
    if (!document || !layer) {
        for (QLineEdit *field : fields)
            morphShowUnavailable(field);
        return;
    }
    // Undoes an earlier morphShowUnavailable. This enables the height field too, even with the
    // lock closed; syncPanel disables it again afterwards.
    for (QLineEdit *field : fields)
        field->setEnabled(true);
    CLVDisplayDetails &details = document->displayDetails();
    const Size factors = options_.scaleFactorMorphMethod();
    const Point vector = options_.translateVectorMorphMethod();
    // Each report into a fresh record, so that nothing of one field's reaches the next.
    const auto show = [](QLineEdit *field, const auto &report) {
        DisplayReportField shown;
        report(&shown);
        morphShowReport(field, shown);
    };
    show(xScalingText_, [&](DisplayReportField *f) { details.reportRatio(f, factors.width, *layer); });
    show(yScalingText_, [&](DisplayReportField *f) { details.reportRatio(f, factors.height, *layer); });
    show(xTranslate_, [&](DisplayReportField *f) { details.reportXLength(f, vector.x, *layer); });
    show(yTranslate_, [&](DisplayReportField *f) { details.reportYLength(f, vector.y, *layer); });
    // The options hold degrees and the report takes radians, so 90 goes in as about 1.5708.
    // rotateAngleTextAction converts the other way.
    const double radians = options_.rotateDegreesMorphMethod() * std::numbers::pi / 180.0;
    show(rotateDegreesText_, [&](DisplayReportField *f) { details.reportAngle(f, radians, *layer); });
    // What the fields now hold is the stored value and not something typed, so they must not count
    // as edited.
    for (QLineEdit *field : fields)
        field->setModified(false);
}

// Brings the whole palette in line with options_ and the current selection. Each action changes
// options_ and then calls this, so no action has to update controls by itself, and a control added
// to the palette needs its line here.
void CLVTransMorphPanel::syncPanel()
{
    // The controls do not exist until makeControls has run, and the Apply button stands for all of
    // them here.
    if (!applyTransMorphButton_)
        return;
    syncValueFields(reportLayer());
    // The labels first: the layout sizes them by their text.
    if (options_.uniformMorphMethod()) {
        // With the lock closed one factor serves both directions: the first field is named Uniform
        // and the second loses its label.
        yScalingLabel_->clear();
        xScalingLabel_->setText(clvLocalizedString(QStringLiteral("Uniform")));
    } else {
        yScalingLabel_->setText(clvLocalizedString(QStringLiteral("Height")));
        xScalingLabel_->setText(clvLocalizedString(QStringLiteral("Width")));
    }
    positionForDisclosureSettings(options_.scaleDisclosed(), options_.augmentationDisclosed(),
                                  options_.rotateDisclosed(), options_.translateDisclosed(),
                                  options_.textScalingDisclosed());
    const auto arrow = [](QToolButton *button, bool open) { button->setArrowType(open ? Qt::DownArrow : Qt::RightArrow); };
    arrow(scaleDisclosureButton_, options_.scaleDisclosed());
    arrow(augmentationsDisclosureButton_, options_.augmentationDisclosed());
    arrow(rotateDisclosureButton_, options_.rotateDisclosed());
    arrow(translateDisclosureButton_, options_.translateDisclosed());
    arrow(textScalingDisclosureButton_, options_.textScalingDisclosed());
    transMorphLockView_->setIndicateLocked(options_.uniformMorphMethod());
    transMorphLockView_->setScaleDisclosed(options_.scaleDisclosed());
    // An inactive padlock ignores clicks, so the lock can be changed from the view only while the
    // scaling step is on.
    transMorphLockView_->setScaleActive(options_.scaleMorphMethod());
    morphSetChecked(scaleTransformCheckbox_, options_.scaleMorphMethod());
    morphSetChecked(rotateTransformCheckbox_, options_.rotateMorphMethod());
    morphSetChecked(translateTransformCheckbox_, options_.translateMorphMethod());
    morphSetChecked(scaleAnnotateCheckbox_, options_.scaleAnnotationMorphMethod());
    // The attribute boxes and the pop-ups show the options too, so what the palette shows is what
    // Apply does.
    morphSetChecked(scaleLineWidthsTransformCheckbox_, options_.scaleLineWidthMorphMethod());
    morphSetChecked(scaleDashesTransformCheckbox_, options_.scaleDashesMorphMethod());
    morphSetChecked(scaleArrowsTransformCheckbox_, options_.scaleArrowsMorphMethod());
    morphSetChecked(scaleTextTransformCheckbox_, options_.scaleTextMorphMethod());
    morphSelectTitle(scaleTextMethodPopup_,
                     CLVTransMorphMethod::nameWithTextMorphMethod(options_.textMorphMethod(), true));
    morphSelectTitle(scaleAnnotatePopup_,
                     CLVTransMorphMethod::nameWithAnnotationMorphMethod(options_.annotationMorphMethod(), true));
    // Apply needs a lead graphic and at least one of the three steps. The attribute boxes alone do
    // not enable it, because doMorphAction uses them only after a scaling that really ran.
    applyTransMorphButton_->setEnabled(leadGraphic() != nullptr
                                       && (options_.scaleMorphMethod() || options_.translateMorphMethod()
                                           || options_.rotateMorphMethod()));
    // Has to follow syncValueFields, which enables every field. With the lock closed the height
    // follows the width and is not typed separately.
    if (options_.uniformMorphMethod())
        yScalingText_->setEnabled(false);
    transMorphLockView_->update();
}

// --- disclosure ------------------------------------------------------------------------------------

std::int64_t CLVTransMorphPanel::disclosureState() const
{
    // One bit for each open section, so that the whole disclosure state fits in one number: with
    // just Scale and Rotate open it is kTransMorphScaleOpen | kTransMorphRotateOpen, and with
    // everything closed it is 0.
    std::int64_t state = 0;
    if (options_.scaleDisclosed())
        state |= kTransMorphScaleOpen;
    if (options_.augmentationDisclosed())
        state |= kTransMorphAugmentationOpen;
    if (options_.rotateDisclosed())
        state |= kTransMorphRotateOpen;
    if (options_.translateDisclosed())
        state |= kTransMorphTranslateOpen;
    if (options_.textScalingDisclosed())
        state |= kTransMorphTextScalingOpen;
    return state;
}

void CLVTransMorphPanel::setDisclosureState(std::int64_t state)
{
    options_.setScaleDisclosed(state != 0);
    options_.setAugmentationDisclosed(state != 0 && (state & kTransMorphAugmentationOpen));
    options_.setRotateDisclosed(state & kTransMorphRotateOpen);
    options_.setTranslateDisclosed(state & kTransMorphTranslateOpen);
    options_.setTextScalingDisclosed(state & kTransMorphTextScalingOpen);
    if (windowHasLoaded())
        syncPanel();
}

// --- actions ---------------------------------------------------------------------------------------

void CLVTransMorphPanel::scaleDisclosureAction()
{
    options_.setScaleDisclosed(!options_.scaleDisclosed());
    syncPanel();
}

void CLVTransMorphPanel::augmentationDisclosureAction()
{
    options_.setAugmentationDisclosed(!options_.augmentationDisclosed());
    syncPanel();
}

void CLVTransMorphPanel::rotateDisclosureAction()
{
    options_.setRotateDisclosed(!options_.rotateDisclosed());
    syncPanel();
}

void CLVTransMorphPanel::translateDisclosureAction()
{
    options_.setTranslateDisclosed(!options_.translateDisclosed());
    syncPanel();
}

void CLVTransMorphPanel::textScalingDisclosureAction()
{
    options_.setTextScalingDisclosed(!options_.textScalingDisclosed());
    syncPanel();
}

void CLVTransMorphPanel::scaleMorphCheckBoxAction()
{
    options_.setScaleMorphMethod(!options_.scaleMorphMethod());
    // Tested after the flip, so this is the case of the step being switched on: its section opens
    // to show the values that will apply. Switching the step off leaves the section as it is.
    // Rotate and Translate work alike.
    if (options_.scaleMorphMethod())
        options_.setScaleDisclosed(true);
    syncPanel();
}

void CLVTransMorphPanel::rotateMorphCheckboxAction()
{
    options_.setRotateMorphMethod(!options_.rotateMorphMethod());
    if (options_.rotateMorphMethod())
        options_.setRotateDisclosed(true);
    syncPanel();
}

void CLVTransMorphPanel::translateMorphCheckboxAction()
{
    options_.setTranslateMorphMethod(!options_.translateMorphMethod());
    if (options_.translateMorphMethod())
        options_.setTranslateDisclosed(true);
    syncPanel();
}

void CLVTransMorphPanel::scaleLineWidthsCheckBoxAction()
{
    options_.setScaleLineWidthMorphMethod(!options_.scaleLineWidthMorphMethod());
    syncPanel();
}

void CLVTransMorphPanel::scaleDashesCheckBoxAction()
{
    options_.setScaleDashesMorphMethod(!options_.scaleDashesMorphMethod());
    syncPanel();
}

void CLVTransMorphPanel::scaleArrowsCheckBoxAction()
{
    options_.setScaleArrowsMorphMethod(!options_.scaleArrowsMorphMethod());
    syncPanel();
}

void CLVTransMorphPanel::scaleTextCheckBoxAction()
{
    options_.setScaleTextMorphMethod(!options_.scaleTextMorphMethod());
    syncPanel();
}

void CLVTransMorphPanel::scaleAnnotateCheckboxAction()
{
    options_.setScaleAnnotationMorphMethod(!options_.scaleAnnotationMorphMethod());
    syncPanel();
}

void CLVTransMorphPanel::scaleTextMethodPopupAction(const QString &title)
{
    // Passes the same second argument, true, as syncPanel does when it turns the stored method
    // back into a title; the two calls have to agree for the chosen title to stay selected.
    options_.setTextMorphMethod(CLVTransMorphMethod::textMorphMethodWithName(title, true));
    syncPanel();
}

void CLVTransMorphPanel::scaleAnnotatePopupAction(const QString &title)
{
    options_.setAnnotationMorphMethod(CLVTransMorphMethod::annotationMorphMethodWithName(title, true));
    syncPanel();
}

// Takes a typed factor for the width or the height into the options. Without a document there is
// no percent format to read it with, and the entry is left alone.
void CLVTransMorphPanel::scaleFactorAction(QLineEdit *field, bool horizontal)
{
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    if (!document)
        return;
    const LineEditEntry entry(field);
    // The result is a ratio, not a percentage: 1 means unchanged size, the same measure that the
    // options hold and reportRatio shows.
    const double ratio = document->displayDetails().percentFormat().ratioWithValue(&entry);
    Size factors = options_.scaleFactorMorphMethod();
    const double current = horizontal ? factors.width : factors.height;
    // Formatting may round what the field shows, and this keeps a rounded value from replacing the
    // exact one. With a current factor of 1, an entry of 1.0005 is dropped and 1.002 is taken.
    if (std::fabs(ratio - current) <= kMorphEntryTolerance)
        return;
    // The factors stay positive: a factor of nothing or below would flatten or mirror what the
    // step scales, and the undo could not bring it back.
    if (ratio <= CLVTransMorphMethod::minimumScaleValue()) {
        beep();
        // The options are still unchanged here, so syncing puts the former factor back in the
        // field in place of the refused one.
        syncPanel();
        return;
    }
    // With the lock closed the width carries the height along: typing 2 over {1, 1} gives {2, 2},
    // and {2, 1} with the lock open.
    if (horizontal) {
        factors.width = ratio;
        if (options_.uniformMorphMethod())
            factors.height = ratio;
    } else {
        factors.height = ratio;
    }
    options_.setScaleFactorMorphMethod(factors);
    syncPanel();
}

void CLVTransMorphPanel::xScalingMorphAction()
{
    scaleFactorAction(xScalingText_, true);
}

void CLVTransMorphPanel::yScalingMorphAction()
{
    scaleFactorAction(yScalingText_, false);
}

void CLVTransMorphPanel::rotateAngleTextAction()
{
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    CLVLayer *layer = reportLayer();
    if (!document || !layer)
        return;
    const LineEditEntry entry(rotateDegreesText_);
    // The drawing's angle format turns the typed value into the native angle in radians, taking
    // account of whether the layer's scale counts down as positive. The same layer is used to show
    // the angle, so entry and display agree.
    const double radians = document->displayDetails().angleFormat().angleWithValue(evaluateAngleInput(&entry),
                                                                                 layer->clvScale().plusDown());
    const double current = options_.rotateDegreesMorphMethod() * std::numbers::pi / 180.0;
    // Compared in radians, so the limit is about 0.057 degrees: going from 30 to 30.05 is 0.00087
    // and is ignored, while 30.1 is 0.00175 away and is stored.
    if (std::fabs(radians - current) <= kMorphEntryTolerance)
        return;
    options_.setRotateDegreesMorphMethod(radians * 180.0 / std::numbers::pi);
    syncPanel();
}

void CLVTransMorphPanel::translateAction(QLineEdit *field, bool horizontal)
{
    CLVLayer *layer = reportLayer();
    if (!inspectingDocument() || !layer)
        return;
    const LineEditEntry entry(field);
    const CLVScale &scale = layer->clvScale();
    // The entry is evaluated in the units of the layer's scale and then converted to the native
    // length. The options hold native lengths, so a later change of units alters the display but
    // not the distance moved.
    const double length = layer->nativeLengthFromDocLength(evaluateNumericInput(&entry, &scale.units()));
    Point vector = options_.translateVectorMorphMethod();
    // A reference into the local copy: it reads as the old value in the test below, and writing to
    // it changes just that copy. The options change when the whole vector is set, with the other
    // component kept.
    double &component = horizontal ? vector.x : vector.y;
    // The limit comes from the scale rather than from a fixed tolerance, since how small a length
    // matters depends on the drawing's scale.
    if (std::fabs(length - component) <= scale.inputChangeLimit())
        return;
    component = length;
    options_.setTranslateVectorMorphMethod(vector);
    syncPanel();
}

void CLVTransMorphPanel::xTranslateMorphAction()
{
    translateAction(xTranslate_, true);
}

void CLVTransMorphPanel::yTranslateMorphAction()
{
    translateAction(yTranslate_, false);
}

void CLVTransMorphPanel::uniformLockClicked()
{
    options_.setUniformMorphMethod(!options_.uniformMorphMethod());
    // Closing the lock makes the width count for both: {2, 0.5} becomes {2, 2}. Opening it changes
    // no factor, so the former height does not come back.
    if (options_.uniformMorphMethod()) {
        const double horizontal = options_.scaleFactorMorphMethod().width;
        options_.setScaleFactorMorphMethod({horizontal, horizontal});
    }
    syncPanel();
}

// --- applying --------------------------------------------------------------------------------------

void CLVTransMorphPanel::doMorphAction()
{
    // Carries out the chosen steps on the selection in a fixed order: move, scale, turn, then the
    // scaling of attributes. The order matters, as turning a graphic before an uneven scaling
    // would give another shape than turning it after.
    CanvasContext *canvas = inspectedCanvas();
    if (!inspectingDocument() || !canvas || canvas->selectedGraphics().empty()) {
        beep();
        return;
    }
    // A copy, so that all steps work with the values as they stood at the click, even if a sync or
    // another call changes the panel's options meanwhile.
    const CLVTransMorphMethod options = options_;
    const Size factors = options.scaleFactorMorphMethod();
    const double sx = factors.width;
    const double sy = factors.height;
    if (options.translateMorphMethod()) {
        const Point vector = options.translateVectorMorphMethod();
        // The loop runs over a copy of the selection, so it stays valid if moving a graphic
        // changes the canvas's own list.
        const CanvasContext::GraphicList selection(canvas->selectedGraphics().begin(), canvas->selectedGraphics().end());
        for (const std::shared_ptr<CLVGraphic> &graphic : selection)
            moveGraphic(*canvas, graphic, kZeroPoint, vector);
    }
    // Both factors must be near 1 for the step to be pointless, but one near 0 is enough to rule
    // it out. So {1.0003, 1} is skipped as no change, {1.0003, 2} runs, and {0.0002, 2} is skipped
    // because it would flatten the graphics.
    const bool nearOne = std::fabs(sx - 1) < kMorphFactorTolerance && std::fabs(sy - 1) < kMorphFactorTolerance;
    const bool nearZero = std::fabs(sx) < kMorphFactorTolerance || std::fabs(sy) < kMorphFactorTolerance;
    const bool scaled = options.scaleMorphMethod() && !nearOne && !nearZero;
    if (scaled) {
        // Nearly equal factors count as one: 1.5 and 1.5003 scale by 1.5 both ways and need no
        // conversion. With 1.5 and 2 the graphics that cannot take an uneven scaling are converted
        // first, since the morph below then finds the conversions in the selection.
        double vertical = sx;
        if (std::fabs(sx - sy) >= kMorphFactorTolerance && !options.uniformMorphMethod()) {
            vertical = sy;
            performRequiredScalingConversions();
        }
        tmpTrans_.loadFromTransform(AffineTransform::scaling(sx, vertical));
        tmpTrans_.setPureScaling(true);
        if (options.scaleTextMorphMethod())
            tmpTrans_.setTextMorphMethod(TextMorphMethod(options.textMorphMethod()));
        morphSelectedGraphicsWithMorph(*canvas, tmpTrans_, std::nullopt, options.scaleTextMorphMethod());
        // tmpTrans_ is a member that the rotation step loads again, so the flag is taken back and
        // does not mark a rotation as a pure scaling.
        tmpTrans_.setPureScaling(false);
    }
    if (options.rotateMorphMethod()) {
        // The angle is native (clockwise on the page, as the canvas draws y downwards) and is
        // shown through the drawing's angle format, so it turns the graphics by itself: a typed
        // 30 that the format shows counter-clockwise turns them counter-clockwise on screen, and
        // the graphic's own angle then reads 30 as well.
        tmpTrans_.loadFromTransform(AffineTransform::rotationDegrees(options.rotateDegreesMorphMethod()));
        tmpTrans_.setPureRotation(true);
        // Conversions replace graphics in the selection and select the results, so they have to
        // come before the morph that turns the selected graphics.
        performRequiredRotationConversionsWithGraphicView(*canvas);
        morphSelectedGraphicsWithMorph(*canvas, tmpTrans_, std::nullopt, true);
        tmpTrans_.setPureRotation(false);
    }
    // The attributes follow the factors, so they are left alone when the scaling step was off or
    // skipped, whatever the boxes say. One ticked box is enough to call applyMorphMethod, which
    // gets all options.
    if (scaled
        && (options.scaleLineWidthMorphMethod() || options.scaleDashesMorphMethod() || options.scaleArrowsMorphMethod()
            || options.scaleTextMorphMethod() || options.scaleAnnotationMorphMethod()))
        (void)applyMorphMethod(*canvas, options);
    // Runs the waiting panel updates now, once, after all steps are done.
    syncManager().flush();
}

// --- conversions -----------------------------------------------------------------------------------

namespace {

// Each graphic of a copy of the selection taken before any change that the test picks is put
// out of the drawing and its conversion in its place, selected.
template <typename Picks, typename Convert>
void morphConvertSelection(CanvasContext &canvas, Picks picks, Convert convert)
{
    CLVDocument *document = canvas.document();
    if (!document)
        return;
    const CanvasContext::GraphicList selection(canvas.selectedGraphics().begin(), canvas.selectedGraphics().end());
    for (const std::shared_ptr<CLVGraphic> &graphic : selection) {
        if (!graphic || !picks(*graphic))
            continue;
        CLVLayer *layer = graphic->graphicLayer();
        // Layer and index are read before the graphic is removed, as they are its place in the
        // drawing. They are read anew for each graphic, because an earlier one that became several
        // shifts those after it. A graphic without a place in a layer is passed over.
        const Index index = graphic->graphicLayerIndex();
        if (!layer || index == kNotFound)
            continue;
        // Converted while the graphic is still in the drawing, so that a refusal costs nothing and
        // needs no putting back.
        const CanvasContext::GraphicList converted = convert(*graphic);
        // A refused conversion leaves the graphic as it stands.
        if (converted.empty())
            continue;
        // The graphic leaves the selection before it leaves the document, so the selection does
        // not hold a removed graphic. The conversion then goes in at the freed index, which keeps
        // its place in the stacking: a graphic at index 3 is replaced from index 3.
        canvas.deselectGraphics({graphic});
        document->removeGraphic(graphic);
        insertGraphicsAtKeyIndex(canvas, converted, index, layer);
        canvas.selectGraphics(converted);
    }
}

} // namespace

void CLVTransMorphPanel::performRequiredRotationConversionsWithGraphicView(CanvasContext &canvas)
{
    // Picks the graphics that cannot be turned as they are but name a class that can. One that
    // accepts rotation stays as it is, and so does one without such a class; both remain selected
    // for the morph.
    morphConvertSelection(
        canvas,
        [](const CLVGraphic &graphic) { return !graphic.acceptsRotationTransform() && graphic.conversionClassForRotation(); },
        [](CLVGraphic &graphic) { return graphic.convertForRotation(); });
}

void CLVTransMorphPanel::performRequiredScalingConversions()
{
    // Finds the canvas itself instead of being given it, through the same inspectedCanvas call as
    // doMorphAction, so both work on the same selection.
    CanvasContext *canvas = inspectedCanvas();
    if (!canvas)
        return;
    morphConvertSelection(
        *canvas,
        [](const CLVGraphic &graphic) { return !graphic.acceptsScalingTransform() && graphic.conversionClassForScaling(); },
        [](CLVGraphic &graphic) { return graphic.convertForScaling(); });
}

void CLVTransMorphPanel::inspectCanvasDrawing(CanvasContext &canvas)
{
    CLVDocument *document = canvas.document();
    // The panel takes a shared pointer obtained from the document itself, not a new owner made
    // from the raw pointer. A canvas without a document leaves the panel inspecting none, and its
    // fields become unavailable at the next sync.
    setInspectingDocument(document ? document->shared_from_this() : nullptr);
}

} // namespace velloran
