/*
 * Runs the Advanced Duplicate sheet of a drawing and makes the copies it describes. The settings
 * live in values_: controls write into them, and syncDupArraySheet then shows them again in the
 * current tab, correcting counts on the way. Filling a control can raise the same signals as the
 * user does, so filling_ is set meanwhile and the handlers ignore what arrives. The sheet is built
 * on first showing and then reused. Duplicating reads the edited fields, ends the sheet, performs
 * the tab's command and, if that succeeded, hands the settings over for repeating.
 */
#include "ui/window/CLVDupArray.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasBeep.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/duplicate/DuplicateCommands.h"
#include "foundation/CLVError.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NumericEntry.h"
#include "model/document/CLVDocument.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/CLVScale.h"
#include "model/properties/CLVDisplayDetails.h"
#include "platform/UserDefaults.h"
#include "ui/WindowServices.h"
#include "ui/SettingsFileDialog.h"
#include "ui/context/MainMenuItems.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"
#include "ui/context/WindowContext.h"
#include "ui/details/DetailsReports.h"
#include "ui/frame/SheetFrames.h"
#include "ui/help/WindowHelpPages.h"
#include "ui/window/DupArrayFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <limits>
#include <numbers>

namespace velloran {

namespace {

// A linear scale this close to nothing would shrink every copy away: it reads as 100 %.
constexpr double kDupArrayLinearScaleFloor = 0.001;
// The tab index is shared by the labels, the order of the pages in buildSheet, the help pages and
// DupArrayTab, which have to agree: 0 Array, 1 Polar, 2 Layers, 3 Linear, 4 Manage.
constexpr int kDupArrayTabCount = 5;
constexpr int kDupArrayLengthAcross = 0;
constexpr int kDupArrayLengthDown = 1;
// For a length with no direction of its own, the polar radius; the layer then converts and reports
// it without an axis.
constexpr int kDupArrayLengthAny = 2;

// An index outside 0 to 4 gives an empty label, which offerRepeat takes as a reason to offer
// nothing.
QString dupArrayTabLabel(int tab)
{
    static const char *const labels[] = {"Array", "Polar", "Layers", "Linear", "Manage"};
    return tab >= 0 && tab < kDupArrayTabCount ? clvLocalizedString(QString::fromLatin1(labels[tab])) : QString();
}

QSpinBox *makeDupArrayCount(QWidget *parent)
{
    auto *count = new QSpinBox(parent);
    // The counts a file or a drawing holds are shown as they are; the canvas refuses the ones
    // that would make too many copies.
    count->setRange(0, std::numeric_limits<int>::max());
    count->setSingleStep(1);
    return count;
}

int dupArrayShownCount(std::uint32_t count)
{
    // A spin box holds an int, while the settings keep 32 unsigned bits: a stored 3000000000 is
    // shown as 2147483647. The fields are set with filling_ on, so the shortened number is not
    // written back.
    return int(std::min<std::uint32_t>(count, std::uint32_t(std::numeric_limits<int>::max())));
}

void setDupArrayItemEnabled(QComboBox &menu, int index, bool enabled)
{
    // With another kind of model, or no row at the index, nothing happens.
    if (auto *model = qobject_cast<QStandardItemModel *>(menu.model()))
        if (QStandardItem *item = model->item(index))
            item->setEnabled(enabled);
}

// A missing row counts as disabled, so the search for a layer to show cannot choose an entry that
// the pop-up does not have.
bool dupArrayItemEnabled(const QComboBox &menu, int index)
{
    const auto *model = qobject_cast<const QStandardItemModel *>(menu.model());
    const QStandardItem *item = model ? model->item(index) : nullptr;
    return item && item->isEnabled();
}

} // namespace

CLVDupArray::CLVDupArray(CLVDocumentController *controller, CLVDocument *document, CanvasContext *canvas)
    : graphicController_(controller), graphicDocument_(document), canvas_(canvas)
{
    // A drawing that keeps its settings brings them along.
    if (graphicDocument_) {
        const PlistValue &stored = graphicDocument_->storedDocumentValue(QString::fromLatin1(kDupArrayValuesKey));
        if (stored.isDictionary())
            values_.loadPropertyListRepresentation(stored.toDictionary());
    }
    const std::uint32_t tab = values_.dupArrayTab();
    // Manage holds no settings of its own, so when it is the stored tab the last tab with settings
    // starts as 0, the Array tab.
    lastNonManageTabIndex_ = tab < std::uint32_t(DupArrayTab::Manage) ? tab : 0;
}

CLVDupArray::~CLVDupArray()
{
    // The observer's callback captures this object, so it must not stay registered after the
    // object is gone.
    if (scaleObserver_ != ObserverToken::None)
        NotificationCenter::defaultCenter().removeObserver(scaleObserver_);
    // The child widgets and the connections made with the sheet as context go with it.
    delete sheet_.data();
}

void CLVDupArray::cleanControllerTriad()
{
    // The sheet ends while the pointers still hold. Afterwards they are null, and the methods test
    // for that: runDupArray beeps and performTab returns false.
    if (sheet_ && sheet_->isVisible())
        endSheet();
    graphicController_ = nullptr;
    graphicDocument_ = nullptr;
    canvas_ = nullptr;
}

// Lengths and angles are shown and read in the scale of this layer, and the Layers tab treats it
// as the source of the copies. A single layer is taken as it is; with several, the layer of the
// first selected graphic comes before the active layer, so that the numbers fit what will be
// copied.
CLVLayer *CLVDupArray::focusLayer() const
{
    if (!graphicDocument_)
        return nullptr;
    const auto &layers = graphicDocument_->layers();
    if (layers.size() == 1)
        return layers.front().get();
    if (canvas_) {
        const auto selection = canvas_->selectedGraphics();
        if (!selection.empty() && selection.front() && selection.front()->graphicLayer())
            return selection.front()->graphicLayer();
    }
    return graphicDocument_->activeLayer();
}

int CLVDupArray::selectedTab() const
{
    // Once the sheet is built the tab view decides, before that the stored tab. The result is -1
    // when the tab view has no current page, so callers check the range.
    return tabView_ ? tabView_->currentIndex() : int(values_.dupArrayTab());
}

DupArrayApplication *CLVDupArray::application() const
{
    // Null when the window has no context or its services name no application; callers then do
    // without the remembered folder and the repeat.
    WindowContext *window = WindowContext::of(graphicController_);
    return window ? window->services().dupArrayApplication : nullptr;
}

// --- showing ------------------------------------------------------------------------------------

void CLVDupArray::runDupArray()
{
    if (!graphicController_ || !graphicDocument_ || !graphicController_->window()) {
        canvasBeep();
        return;
    }
    // The sheet is kept between showings, but the layers may have changed since the last one, so
    // the pop-up is reloaded before the synchronisation picks an entry in it.
    buildSheet();
    loadLayerGraphicPopup();
    syncDupArraySheet();
    // Running the command again while an observer is registered must not add a second one: a
    // single token is kept, and the older observer could no longer be removed.
    if (scaleObserver_ != ObserverToken::None)
        NotificationCenter::defaultCenter().removeObserver(scaleObserver_);
    // The observation is tied to the layer that is active now. When its scale changes, the stored
    // lengths stay and their text is made anew.
    scaleObserver_ = NotificationCenter::defaultCenter().addObserver(
        [this](const Notification &) { syncDupArraySheet(); }, QString::fromLatin1(kCLVScaleChangedNotification),
        graphicDocument_->activeLayer(), this);
    // Opening does not wait for the user; what follows arrives through the buttons and the
    // finished signal.
    sheet_->open();
    // Typing starts in the first count of the tab shown.
    QWidget *first = nullptr;
    // The synchronisation above has run already, so at least one direction of the array is on and
    // the field picked here is an enabled one. Layers and Manage have no field to start in.
    switch (selectedTab()) {
    case int(DupArrayTab::Rectangular): first = values_.arrayXDuplicate() ? arrayXCopies_ : arrayYCopies_; break;
    case int(DupArrayTab::Polar): first = polarRadius_; break;
    case int(DupArrayTab::Linear): first = linearXOffset_; break;
    default: break;
    }
    if (first && first->isEnabled())
        first->setFocus(Qt::OtherFocusReason);
}

void CLVDupArray::buildSheet()
{
    if (sheet_)
        return;
    auto *sheet = new QDialog(graphicController_->window());
    sheet->setObjectName(QString::fromLatin1(kDupArrayFrameKey));
    sheet->setWindowTitle(clvLocalizedString(QStringLiteral("Advanced Duplicate")));
    sheet->setWindowModality(Qt::WindowModal);
    sheet_ = sheet;
    tabView_ = new QTabWidget(sheet);

    // The pages are created without a parent and addTab hands them to the tab view. This has to
    // come before connectControls, which uses their controls and needs them in one window for the
    // tab order.
    QWidget *const tabs[] = {buildArrayTab(), buildPolarTab(), buildLayersTab(), buildLinearTab(), buildManageTab()};
    for (int tab = 0; tab < kDupArrayTabCount; ++tab)
        tabView_->addTab(tabs[tab], dupArrayTabLabel(tab));

    saveWithDrawing_ = new QCheckBox(clvLocalizedString(QStringLiteral("Save with drawing")), sheet);
    auto *help = new QPushButton(QStringLiteral("?"), sheet);
    // Push buttons in a dialog are auto-default and would take the Return key while focused;
    // turning that off here and for Cancel leaves Return to Duplicate.
    help->setAutoDefault(false);
    cancelButton_ = new QPushButton(clvLocalizedString(QStringLiteral("Cancel")), sheet);
    cancelButton_->setAutoDefault(false);
    duplicateButton_ = new QPushButton(clvLocalizedString(QStringLiteral("Duplicate")), sheet);
    duplicateButton_->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addWidget(saveWithDrawing_);
    buttons->addStretch();
    buttons->addWidget(cancelButton_);
    buttons->addWidget(duplicateButton_);
    auto *column = new QVBoxLayout(sheet);
    column->addWidget(tabView_);
    column->addLayout(buttons);

    connectControls();
    QObject::connect(help, &QPushButton::clicked, sheet, [this] { helpDupArrayPanelAction(); });
    // Escape and closing the window cancel; whichever way it ends, the tab is kept, the
    // observation stops and the frame is kept.
    QObject::connect(sheet, &QDialog::finished, sheet, [this] { sheetFinished(); });

    restoreSheetFrame(*sheet, QString::fromLatin1(kDupArrayFrameKey));
    // Comes last, as it fills controls that must exist and relies on filling_ to keep the handlers
    // connected above quiet.
    windowDidLoad();
}

QWidget *CLVDupArray::buildArrayTab()
{
    // Both directions have a row of the same shape. The check box governs the count and the offset
    // beside it, which syncArrayDupArraySheet disables while it is off.
    auto *array = new QWidget;
    auto *arrayGrid = new QGridLayout(array);
    arrayXCheckbox_ = new QCheckBox(clvLocalizedString(QStringLiteral("Across")), array);
    arrayYCheckbox_ = new QCheckBox(clvLocalizedString(QStringLiteral("Down")), array);
    arrayXCopies_ = makeDupArrayCount(array);
    arrayYCopies_ = makeDupArrayCount(array);
    arrayXOffset_ = new QLineEdit(array);
    arrayYOffset_ = new QLineEdit(array);
    arrayGrid->addWidget(new QLabel(clvLocalizedString(QStringLiteral("Copies")), array), 0, 1);
    arrayGrid->addWidget(new QLabel(clvLocalizedString(QStringLiteral("Offset")), array), 0, 2);
    arrayGrid->addWidget(arrayXCheckbox_, 1, 0);
    arrayGrid->addWidget(arrayXCopies_, 1, 1);
    arrayGrid->addWidget(arrayXOffset_, 1, 2);
    arrayGrid->addWidget(arrayYCheckbox_, 2, 0);
    arrayGrid->addWidget(arrayYCopies_, 2, 1);
    arrayGrid->addWidget(arrayYOffset_, 2, 2);
    return array;
}

QWidget *CLVDupArray::buildPolarTab()
{
    auto *polar = new QWidget;
    auto *polarForm = new QFormLayout(polar);
    polarXCenter_ = new QLineEdit(polar);
    polarYCenter_ = new QLineEdit(polar);
    polarRadius_ = new QLineEdit(polar);
    polarStartAngle_ = new QLineEdit(polar);
    polarStepAngle_ = new QLineEdit(polar);
    polarCopies_ = makeDupArrayCount(polar);
    polarSpin_ = new QCheckBox(clvLocalizedString(QStringLiteral("Rotate Copies")), polar);
    // This changes what the two centre fields mean: when it is on the centre goes to the polar
    // command as stored, when it is off performTab adds the scale's origin first.
    polarRelative_ = new QCheckBox(clvLocalizedString(QStringLiteral("Center Relative to Selection")), polar);
    polarForm->addRow(clvLocalizedString(QStringLiteral("Center Across")), polarXCenter_);
    polarForm->addRow(clvLocalizedString(QStringLiteral("Center Down")), polarYCenter_);
    polarForm->addRow(clvLocalizedString(QStringLiteral("Radius")), polarRadius_);
    polarForm->addRow(clvLocalizedString(QStringLiteral("Start Angle")), polarStartAngle_);
    polarForm->addRow(clvLocalizedString(QStringLiteral("Step Angle")), polarStepAngle_);
    polarForm->addRow(clvLocalizedString(QStringLiteral("Copies")), polarCopies_);
    polarForm->addRow(polarSpin_);
    polarForm->addRow(polarRelative_);
    return polar;
}

QWidget *CLVDupArray::buildLayersTab()
{
    auto *layers = new QWidget;
    auto *layersBox = new QVBoxLayout(layers);
    // The three radio buttons share one parent widget, so Qt keeps them exclusive although the
    // third sits in a nested layout.
    allLayersButton_ = new QRadioButton(clvLocalizedString(QStringLiteral("All Other Layers")), layers);
    onLayersButton_ = new QRadioButton(clvLocalizedString(QStringLiteral("Layers That Are On")), layers);
    selectedLayerButton_ = new QRadioButton(clvLocalizedString(QStringLiteral("Layer:")), layers);
    layerPopup_ = new QComboBox(layers);
    layersMessage_ = new QLabel(layers);
    layersMessage_->setWordWrap(true);
    layersBox->addWidget(allLayersButton_);
    layersBox->addWidget(onLayersButton_);
    auto *chosen = new QHBoxLayout;
    chosen->addWidget(selectedLayerButton_);
    chosen->addWidget(layerPopup_, 1);
    layersBox->addLayout(chosen);
    layersBox->addWidget(layersMessage_);
    layersBox->addStretch();
    return layers;
}

QWidget *CLVDupArray::buildLinearTab()
{
    auto *linear = new QWidget;
    auto *linearForm = new QFormLayout(linear);
    linearXOffset_ = new QLineEdit(linear);
    linearYOffset_ = new QLineEdit(linear);
    // The settings keep the scale as a fraction, 1 being the original size; the drawing's formats
    // turn it into text and back.
    linearScale_ = new QLineEdit(linear);
    linearRotation_ = new QLineEdit(linear);
    linearCopies_ = makeDupArrayCount(linear);
    linearForm->addRow(clvLocalizedString(QStringLiteral("Step Across")), linearXOffset_);
    linearForm->addRow(clvLocalizedString(QStringLiteral("Step Down")), linearYOffset_);
    linearForm->addRow(clvLocalizedString(QStringLiteral("Scale")), linearScale_);
    linearForm->addRow(clvLocalizedString(QStringLiteral("Rotation")), linearRotation_);
    linearForm->addRow(clvLocalizedString(QStringLiteral("Copies")), linearCopies_);
    return linear;
}

QWidget *CLVDupArray::buildManageTab()
{
    auto *manage = new QWidget;
    auto *manageBox = new QVBoxLayout(manage);
    // The titles are read as UTF-8 because two of them hold an ellipsis character. The action is a
    // pointer to a member function, called on this object at each click.
    const auto manageButton = [this, manage, manageBox](const char *title, void (CLVDupArray::*action)()) {
        auto *button = new QPushButton(clvLocalizedString(QString::fromUtf8(title)), manage);
        button->setAutoDefault(false);
        QObject::connect(button, &QPushButton::clicked, manage, [this, action] { (this->*action)(); });
        manageBox->addWidget(button);
    };
    manageButton("Save to File…", &CLVDupArray::saveToFile);
    manageButton("Read from File…", &CLVDupArray::readFromFile);
    manageButton("Set as Default", &CLVDupArray::setAsDefault);
    manageButton("Restore Factory Defaults", &CLVDupArray::restoreFactoryDefaults);
    manageBox->addStretch();
    return manage;
}

void CLVDupArray::connectControls()
{
    QDialog *sheet = sheet_;
    // The keyboard goes through each tab's rows in reading order.
    QWidget::setTabOrder(arrayXCheckbox_, arrayXCopies_);
    QWidget::setTabOrder(arrayXCopies_, arrayXOffset_);
    QWidget::setTabOrder(arrayXOffset_, arrayYCheckbox_);
    QWidget::setTabOrder(arrayYCheckbox_, arrayYCopies_);
    QWidget::setTabOrder(arrayYCopies_, arrayYOffset_);

    // Each control stores its value in the settings and the sheet synchronises.
    const auto stored = [this](auto store) {
        // The handler accepts whatever arguments a signal carries and drops them, since the value
        // is read from the control itself. The synchronisation afterwards may correct what was
        // stored: with Across on, a count of 1 comes back as 2.
        return [this, store](auto &&...) {
            if (filling_)
                return;
            store();
            syncDupArraySheet();
        };
    };
    // The clicked signal comes from the user and not from setChecked, so filling the sheet does
    // not raise it.
    QObject::connect(arrayXCheckbox_, &QCheckBox::clicked, sheet, stored([this] { values_.setArrayXDuplicate(arrayXCheckbox_->isChecked()); }));
    QObject::connect(arrayYCheckbox_, &QCheckBox::clicked, sheet, stored([this] { values_.setArrayYDuplicate(arrayYCheckbox_->isChecked()); }));
    QObject::connect(polarSpin_, &QCheckBox::clicked, sheet, stored([this] { values_.setPolarSpin(polarSpin_->isChecked()); }));
    QObject::connect(polarRelative_, &QCheckBox::clicked, sheet, stored([this] { values_.setPolarRelative(polarRelative_->isChecked()); }));
    QObject::connect(saveWithDrawing_, &QCheckBox::clicked, sheet, stored([this] { values_.setSaveWithDrawing(saveWithDrawing_->isChecked()); }));
    // Unlike clicked, valueChanged is raised by setValue too, so these handlers depend on filling_
    // while the sheet is being filled.
    const std::pair<QSpinBox *, void (CLVDupArrayValues::*)(std::uint32_t)> counts[] = {
        {arrayXCopies_, &CLVDupArrayValues::setArrayXCopies},
        {arrayYCopies_, &CLVDupArrayValues::setArrayYCopies},
        {polarCopies_, &CLVDupArrayValues::setPolarCopies},
        {linearCopies_, &CLVDupArrayValues::setLinearCopies},
    };
    for (const auto &[field, setter] : counts) {
        // The captures copy the field and the setter, as the loop's bindings are gone by the time
        // a signal arrives.
        QObject::connect(field, &QSpinBox::valueChanged, sheet, stored([this, field = field, setter = setter] {
                             (values_.*setter)(std::uint32_t(std::max(field->value(), 0)));
                         }));
    }
    for (QLineEdit *field : {arrayXOffset_, arrayYOffset_, polarXCenter_, polarYCenter_, polarRadius_, polarStartAngle_,
                             polarStepAngle_, linearXOffset_, linearYOffset_, linearScale_, linearRotation_}) {
        // This signal also comes when a field merely loses the focus. readEditedFields goes by the
        // modified mark, so untouched fields are passed over.
        QObject::connect(field, &QLineEdit::editingFinished, sheet, stored([this] { readEditedFields(); }));
    }
    const std::pair<QRadioButton *, DupToLayersChoice> choices[] = {
        {allLayersButton_, DupToLayersChoice::AllButActive},
        {onLayersButton_, DupToLayersChoice::OnLayers},
        {selectedLayerButton_, DupToLayersChoice::SelectedLayer},
    };
    for (const auto &[button, choice] : choices)
        QObject::connect(button, &QRadioButton::clicked, sheet, stored([this, choice = choice] { values_.setDupToLayers(std::int32_t(choice)); }));
    QObject::connect(layerPopup_, &QComboBox::activated, sheet, [this](int index) { layerDupPopupAction(index); });
    // A newly shown tab needs its values filled in and the Duplicate button set for it. Code that
    // moves the tab with filling_ on synchronises by itself afterwards.
    QObject::connect(tabView_, &QTabWidget::currentChanged, sheet, [this](int) {
        if (!filling_)
            syncDupArraySheet();
    });
    QObject::connect(duplicateButton_, &QPushButton::clicked, sheet, [this] { duplicateDuplicateAction(); });
    QObject::connect(cancelButton_, &QPushButton::clicked, sheet, [this] { cancelDuplicateAction(); });
}

void CLVDupArray::windowDidLoad()
{
    // Moving the tab would otherwise synchronise at once, before the other fields are filled. A
    // stored tab beyond 4 opens the first one.
    filling_ = true;
    const std::uint32_t tab = values_.dupArrayTab();
    tabView_->setCurrentIndex(tab < std::uint32_t(kDupArrayTabCount) ? int(tab) : 0);
    filling_ = false;
    fillFieldsFromSettings();
    loadLayerGraphicPopup();
    syncDupArraySheet();
}

void CLVDupArray::fillFieldsFromSettings()
{
    // Filling shows every tab's values; only the tab shown raises its counts.
    const CLVDupArrayValues kept = values_;
    // Manage, the last tab, shows no values and is left out. The loop leaves the Duplicate button
    // as the Linear tab sets it, so callers synchronise the tab shown afterwards.
    for (int tab = 0; tab < kDupArrayTabCount - 1; ++tab)
        syncDupArraySheetForTabViewWithTabViewIndex(tab);
    // Synchronising can change the settings: low counts are raised, Across is turned on when
    // neither direction is, and with two layers the other layer's name is stored. Putting the copy
    // back undoes this for tabs the user is not looking at.
    values_ = kept;
}

void CLVDupArray::loadLayerGraphicPopup()
{
    if (!layerPopup_ || !graphicDocument_)
        return;
    filling_ = true;
    // The current entry is lost with the rest; syncLayersDupArraySheet finds it again from the
    // stored name.
    layerPopup_->clear();
    // The suffixes are the program's own marks, the same in every language.
    for (const auto &layer : graphicDocument_->layers()) {
        // Rows are added in the order of the layers, so that a row's index is also the layer's
        // index. layerDupPopupAction and performLayersDup rely on this.
        QString title = layer->layerName();
        if (layer->layerState() == LayerState::Off)
            title += QStringLiteral(" (off)");
        else if (layer->layerState() == LayerState::Active)
            title += QStringLiteral(" (active)");
        layerPopup_->addItem(title);
    }
    filling_ = false;
}

// --- synchronising ------------------------------------------------------------------------------

void CLVDupArray::syncDupArraySheet()
{
    if (!sheet_)
        return;
    const int tab = selectedTab();
    // Manage is not recorded here, so that saving from it can still write the tab that was used
    // before.
    if (tab != int(DupArrayTab::Manage) && tab >= 0)
        lastNonManageTabIndex_ = std::uint32_t(tab);
    values_.setDupArrayTab(std::uint32_t(std::max(tab, 0)));
    filling_ = true;
    saveWithDrawing_->setChecked(values_.saveWithDrawing());
    // The flag is not a count: the call below sets and clears it itself, so this stretch is closed
    // first.
    filling_ = false;
    syncDupArraySheetForTabViewWithTabViewIndex(tab);
}

void CLVDupArray::syncDupArraySheetForTabViewWithTabViewIndex(int tab)
{
    if (!sheet_ || !graphicDocument_)
        return;
    // Enabled to begin with, then disabled again by the Layers tab when there is a single layer,
    // or by Manage, which has nothing to duplicate.
    duplicateButton_->setEnabled(true);
    graphicDocument_->displayDetails().checkLoadDisplayDimensions();
    filling_ = true;
    switch (tab) {
    case int(DupArrayTab::Rectangular): syncArrayDupArraySheet(); break;
    case int(DupArrayTab::Polar): syncPolarDupArraySheet(); break;
    case int(DupArrayTab::Layers): syncLayersDupArraySheet(); break;
    case int(DupArrayTab::Linear): syncLinearDupArraySheet(); break;
    default: duplicateButton_->setEnabled(false); break;
    }
    filling_ = false;
}

namespace {

// The field shows the length the way the drawing shows lengths along that axis of the layer; the
// text stays unedited until the user types.
void showDupArrayLength(CLVDisplayDetails &details, QLineEdit &field, double points, const CLVLayer &layer, int axis)
{
    // The stored length is in native points, and the layer's scale with the drawing's formats
    // makes the text. readLengthField goes the opposite way and must be given the same axis.
    DisplayReportField report;
    if (axis == kDupArrayLengthAcross)
        details.reportXLength(&report, points, layer);
    else if (axis == kDupArrayLengthDown)
        details.reportYLength(&report, points, layer);
    else
        details.reportLength(&report, points, layer);
    showDisplayReport(field, report);
    field.setModified(false);
}

void showDupArrayAngle(CLVDisplayDetails &details, QLineEdit &field, double degrees, const CLVLayer &layer)
{
    DisplayReportField report;
    // The settings hold degrees while the report takes radians: 90 becomes about 1.5708.
    // readAngleField turns the result back.
    details.reportAngle(&report, degrees * std::numbers::pi / 180.0, layer);
    showDisplayReport(field, report);
    field.setModified(false);
}

void showDupArrayRatio(CLVDisplayDetails &details, QLineEdit &field, double ratio, const CLVLayer &layer)
{
    DisplayReportField report;
    details.reportRatio(&report, ratio, layer);
    showDisplayReport(field, report);
    field.setModified(false);
}

} // namespace

void CLVDupArray::syncArrayDupArraySheet()
{
    // An array needs a direction. With both turned off Across comes back on, even if it is the one
    // the user has just cleared.
    if (!values_.arrayXDuplicate() && !values_.arrayYDuplicate())
        values_.setArrayXDuplicate(true);
    // A direction in use has at least two copies, and the count of an unused one is left alone: an
    // Across count of 1 becomes 2, while a Down count of 0 stays 0 as long as Down is off.
    if (values_.arrayXDuplicate() && values_.arrayXCopies() < 2)
        values_.setArrayXCopies(2);
    if (values_.arrayYDuplicate() && values_.arrayYCopies() < 2)
        values_.setArrayYCopies(2);
    for (QWidget *control : std::initializer_list<QWidget *>{arrayXCopies_, arrayXOffset_})
        control->setEnabled(values_.arrayXDuplicate());
    for (QWidget *control : std::initializer_list<QWidget *>{arrayYCopies_, arrayYOffset_})
        control->setEnabled(values_.arrayYDuplicate());
    arrayXCheckbox_->setChecked(values_.arrayXDuplicate());
    arrayYCheckbox_->setChecked(values_.arrayYDuplicate());
    arrayXCopies_->setValue(dupArrayShownCount(values_.arrayXCopies()));
    arrayYCopies_->setValue(dupArrayShownCount(values_.arrayYCopies()));
    // Without a layer there is no scale to show lengths in, and the fields keep the text they
    // have.
    if (const CLVLayer *layer = focusLayer()) {
        CLVDisplayDetails &details = graphicDocument_->displayDetails();
        showDupArrayLength(details, *arrayXOffset_, values_.arrayXOffset(), *layer, kDupArrayLengthAcross);
        showDupArrayLength(details, *arrayYOffset_, values_.arrayYOffset(), *layer, kDupArrayLengthDown);
    }
}

void CLVDupArray::syncPolarDupArraySheet()
{
    if (values_.polarCopies() < 2)
        values_.setPolarCopies(2);
    if (const CLVLayer *layer = focusLayer()) {
        CLVDisplayDetails &details = graphicDocument_->displayDetails();
        showDupArrayLength(details, *polarXCenter_, values_.polarXCenter(), *layer, kDupArrayLengthAcross);
        showDupArrayLength(details, *polarYCenter_, values_.polarYCenter(), *layer, kDupArrayLengthDown);
        showDupArrayLength(details, *polarRadius_, values_.polarRadius(), *layer, kDupArrayLengthAny);
        showDupArrayAngle(details, *polarStartAngle_, values_.polarStartDegrees(), *layer);
        showDupArrayAngle(details, *polarStepAngle_, values_.polarStepDegrees(), *layer);
    }
    polarCopies_->setValue(dupArrayShownCount(values_.polarCopies()));
    polarSpin_->setChecked(values_.polarSpin());
    polarRelative_->setChecked(values_.polarRelative());
}

void CLVDupArray::syncLinearDupArraySheet()
{
    // Unlike the array and polar counts, a linear count of 1 is accepted; just 0 is replaced, by
    // 2.
    if (values_.linearCopies() == 0)
        values_.setLinearCopies(2);
    if (const CLVLayer *layer = focusLayer()) {
        CLVDisplayDetails &details = graphicDocument_->displayDetails();
        showDupArrayLength(details, *linearXOffset_, values_.linearXOffset(), *layer, kDupArrayLengthAcross);
        showDupArrayLength(details, *linearYOffset_, values_.linearYOffset(), *layer, kDupArrayLengthDown);
        showDupArrayRatio(details, *linearScale_, values_.linearScaleFraction(), *layer);
        showDupArrayAngle(details, *linearRotation_, values_.linearRotationDegrees(), *layer);
    }
    linearCopies_->setValue(dupArrayShownCount(values_.linearCopies()));
}

void CLVDupArray::syncLayersDupArraySheet()
{
    const auto &layers = graphicDocument_->layers();
    // One layer leaves nowhere to copy to, two leave a single target that needs no choosing, and
    // from three on the user chooses.
    const int n = int(layers.size());
    const CLVLayer *focus = focusLayer();
    QString message;
    if (n <= 1) {
        message = QStringLiteral("Can not copy to other layers, there is only one layer.");
        for (QWidget *control : std::initializer_list<QWidget *>{layerPopup_, allLayersButton_, onLayersButton_,
                                                                 selectedLayerButton_, duplicateButton_})
            control->setEnabled(false);
    } else if (n == 2) {
        // The target is the layer that is not the focus: a focus at index 0 gives 1, a focus at
        // index 1 gives 0. Its name is stored here because the disabled pop-up cannot do it.
        const int other = layers.front().get() == focus ? 1 : 0;
        layerPopup_->setCurrentIndex(other);
        values_.setDupToSelectedLayerName(layers[std::size_t(other)]->layerName());
        message = QStringLiteral("Copy selected graphics to the one other layer.");
        for (QWidget *control : std::initializer_list<QWidget *>{layerPopup_, allLayersButton_, onLayersButton_})
            control->setEnabled(false);
        selectedLayerButton_->setEnabled(true);
        duplicateButton_->setEnabled(true);
    } else {
        // The chosen layer is remembered by name, so it is found again after the layers were
        // reordered or in another drawing. Of two layers with the same name the first is taken.
        int found = -1;
        if (const std::optional<QString> &name = values_.dupToSelectedLayerName()) {
            for (int i = 0; i < n && found < 0; ++i)
                if (layers[std::size_t(i)]->layerName() == *name)
                    found = i;
        }
        if (found >= 0)
            layerPopup_->setCurrentIndex(found);
        bool anyOff = false;
        for (int i = 0; i < n; ++i) {
            // The focus layer is where the graphics come from, so it is not offered as a target.
            setDupArrayItemEnabled(*layerPopup_, i, layers[std::size_t(i)].get() != focus);
            anyOff = anyOff || layers[std::size_t(i)]->layerState() == LayerState::Off;
        }
        if (found < 0) {
            // Shown, not stored: the name the user chose stays for a drawing that has it.
            int choice = -1;
            // The first pass wants a layer that is not off, the second takes whichever enabled row
            // comes first. With A the focus, B off and C on, the first pass picks C; were C off as
            // well, the second would pick B.
            for (int i = 0; i < n && choice < 0; ++i)
                if (layers[std::size_t(i)]->layerState() != LayerState::Off && dupArrayItemEnabled(*layerPopup_, i))
                    choice = i;
            for (int i = 0; i < n && choice < 0; ++i)
                if (dupArrayItemEnabled(*layerPopup_, i))
                    choice = i;
            if (choice >= 0)
                layerPopup_->setCurrentIndex(choice);
        }
        message = QStringLiteral("Copy selected graphics to other layer(s).");
        for (QWidget *control : std::initializer_list<QWidget *>{layerPopup_, allLayersButton_, selectedLayerButton_,
                                                                 duplicateButton_})
            control->setEnabled(true);
        // Leaving out the layers that are off is what sets this choice apart from all other
        // layers, so it is offered when at least one is off.
        onLayersButton_->setEnabled(anyOff);
    }
    const std::int32_t choice = values_.dupToLayers();
    allLayersButton_->setChecked(choice == std::int32_t(DupToLayersChoice::AllButActive));
    onLayersButton_->setChecked(choice == std::int32_t(DupToLayersChoice::OnLayers));
    // A stored number that is neither of the first two choices counts as a single layer. Exactly
    // one of the three conditions therefore holds, and the exclusive buttons end with that one
    // checked whatever was checked before.
    selectedLayerButton_->setChecked(choice != std::int32_t(DupToLayersChoice::AllButActive)
                                     && choice != std::int32_t(DupToLayersChoice::OnLayers));
    layersMessage_->setText(clvLocalizedString(message));
    // The pop-up's final state is decided here, by the radio button, and replaces what the
    // branches above set.
    layerPopup_->setEnabled(selectedLayerButton_->isChecked());
}

// --- reading the fields -------------------------------------------------------------------------

void CLVDupArray::readLengthField(QLineEdit *field, int axis, void (CLVDupArrayValues::*setter)(double))
{
    // Text the user did not edit is skipped: it is a formatted form of the stored number, and
    // reading it back could cost precision.
    if (!field || !field->isModified())
        return;
    // Cleared before the checks, so that a rejected entry is not tried again. The next
    // synchronisation puts the stored value back in its place.
    field->setModified(false);
    const CLVLayer *layer = focusLayer();
    if (!layer)
        return;
    const CLVUnits units = layer->clvScale().units();
    const double entered = evaluateNumericInput(NumericEntry(field->text()), &units);
    // An entry with no finite result leaves the setting as it was, and so does a conversion with
    // none further down.
    if (!std::isfinite(entered))
        return;
    // The user types a length in the drawing's scale, whereas the settings keep native lengths.
    // Each axis has its own conversion, so a wrong axis would store a different length from the
    // one shown.
    const double points = axis == kDupArrayLengthAcross ? layer->xNativeLengthFromDocLength(entered)
                          : axis == kDupArrayLengthDown ? layer->yNativeLengthFromDocLength(entered)
                                                        : layer->nativeLengthFromDocLength(entered);
    if (std::isfinite(points))
        (values_.*setter)(points);
}

void CLVDupArray::readAngleField(QLineEdit *field, void (CLVDupArrayValues::*setter)(double))
{
    if (!field || !field->isModified())
        return;
    field->setModified(false);
    const CLVLayer *layer = focusLayer();
    if (!layer || !graphicDocument_)
        return;
    const double value = evaluateAngleInput(NumericEntry(field->text()));
    // The drawing's angle format and the sense of the layer's vertical axis decide what the typed
    // number means. The result is in radians and is stored in degrees, so pi / 2 is kept as 90.
    const double radians = graphicDocument_->displayDetails().angleFormat().angleWithValue(value, layer->clvScale().plusDown());
    if (std::isfinite(radians))
        (values_.*setter)(radians * 180.0 / std::numbers::pi);
}

void CLVDupArray::readScaleField()
{
    if (!linearScale_ || !linearScale_->isModified() || !graphicDocument_)
        return;
    linearScale_->setModified(false);
    // A scale is a plain ratio, so no units are passed and no layer is needed. Negative results
    // and those near zero are stored as they come; performTab replaces the ones near zero.
    const double value = evaluateNumericInput(NumericEntry(linearScale_->text()), nullptr);
    const double ratio = graphicDocument_->displayDetails().percentFormat().ratioWithNumber(value);
    if (std::isfinite(ratio))
        values_.setLinearScaleFraction(ratio);
}

void CLVDupArray::readEditedFields()
{
    // One handler serves the fields of every tab, so all of them are gone through and the modified
    // mark picks out the edited ones. The axis given here must match the one the field is shown
    // with.
    readLengthField(arrayXOffset_, kDupArrayLengthAcross, &CLVDupArrayValues::setArrayXOffset);
    readLengthField(arrayYOffset_, kDupArrayLengthDown, &CLVDupArrayValues::setArrayYOffset);
    readLengthField(polarXCenter_, kDupArrayLengthAcross, &CLVDupArrayValues::setPolarXCenter);
    readLengthField(polarYCenter_, kDupArrayLengthDown, &CLVDupArrayValues::setPolarYCenter);
    readLengthField(polarRadius_, kDupArrayLengthAny, &CLVDupArrayValues::setPolarRadius);
    readAngleField(polarStartAngle_, &CLVDupArrayValues::setPolarStartDegrees);
    readAngleField(polarStepAngle_, &CLVDupArrayValues::setPolarStepDegrees);
    readLengthField(linearXOffset_, kDupArrayLengthAcross, &CLVDupArrayValues::setLinearXOffset);
    readLengthField(linearYOffset_, kDupArrayLengthDown, &CLVDupArrayValues::setLinearYOffset);
    readScaleField();
    readAngleField(linearRotation_, &CLVDupArrayValues::setLinearRotationDegrees);
}

void CLVDupArray::layerDupPopupAction(int index)
{
    // The row is checked against the present list, as the pop-up may have been filled before the
    // layers changed.
    if (!graphicDocument_ || index < 0 || index >= int(graphicDocument_->layers().size()))
        return;
    values_.setDupToSelectedLayerName(graphicDocument_->layers()[std::size_t(index)]->layerName());
    syncDupArraySheet();
}

// --- duplicating --------------------------------------------------------------------------------

void CLVDupArray::duplicateDuplicateAction()
{
    // Takes in a field that is still being edited, so that the copies follow the text on the
    // sheet.
    readEditedFields();
    const int tab = selectedTab();
    // The settings for repeating are cleared before the attempt and set again after a success.
    // Without an application the copies are still made, but cannot be offered for repeating.
    DupArrayApplication *app = application();
    if (app)
        app->setLastDuplicate(nullptr);
    // The sheet ends first, so that the drawing's window is the active one again while the
    // copies are made and the menus they update.
    endSheet();
    if (tab < 0 || tab >= int(DupArrayTab::Manage)) {
        canvasBeep();
        return;
    }
    // Refused (nothing selected, or more copies than one step may make): nothing to repeat.
    if (!performTab(std::uint32_t(tab)))
        return;
    CLVDupArrayValues last = values_;
    // performWithDupArrayValues picks its command by the tab in the settings, so the copy has to
    // carry the tab just performed.
    last.setDupArrayTab(std::uint32_t(tab));
    if (app)
        app->setLastDuplicate(&last);
    offerRepeat(tab);
}

bool CLVDupArray::performTab(std::uint32_t tab)
{
    if (!canvas_)
        return false;
    switch (tab) {
    case std::uint32_t(DupArrayTab::Rectangular): {
        const bool across = values_.arrayXDuplicate();
        const bool down = values_.arrayYDuplicate();
        if (!across && !down)
            return false;
        // A direction that is off counts as one copy with no offset. Across on with 3 copies at 20
        // and Down off passes 3, 20, 1 and 0, which is a single row.
        return velloran::performArrayDup(*canvas_, across ? values_.arrayXCopies() : 1, across ? values_.arrayXOffset() : 0,
                                         down ? values_.arrayYCopies() : 1, down ? values_.arrayYOffset() : 0);
    }
    case std::uint32_t(DupArrayTab::Polar): {
        Point centre{values_.polarXCenter(), values_.polarYCenter()};
        // An absolute centre is measured from the drawing scale's origin.
        if (!values_.polarRelative()) {
            // With the origin at (100, 50), a stored centre of (10, 20) becomes (110, 70). The
            // settings keep the unshifted centre, as the sum is made in a local copy.
            if (const CLVLayer *layer = focusLayer()) {
                centre.x += layer->clvScale().origin().x;
                centre.y += layer->clvScale().origin().y;
            }
        }
        return velloran::performPolarDup(*canvas_, values_.polarCopies(), values_.polarRadius(), values_.polarStartDegrees(),
                                         values_.polarStepDegrees(), centre, values_.polarRelative(), values_.polarSpin());
    }
    case std::uint32_t(DupArrayTab::Layers): return performLayersDup();
    case std::uint32_t(DupArrayTab::Linear): {
        // The sign does not matter for the floor: 0.0005 and -0.0005 both turn into 1, while -0.5
        // and 0.001 are passed on as they are.
        const double scale = std::abs(values_.linearScaleFraction()) < kDupArrayLinearScaleFloor ? 1.0 : values_.linearScaleFraction();
        return velloran::performLinearDup(*canvas_, values_.linearCopies(), {values_.linearXOffset(), values_.linearYOffset()},
                                          scale, values_.linearRotationDegrees());
    }
    default: canvasBeep(); return false;
    }
}

bool CLVDupArray::performLayersDup()
{
    if (!graphicDocument_ || !canvas_)
        return false;
    const auto &layers = graphicDocument_->layers();
    // The targets follow the choices as the sheet shows them; a sheet never shown follows its
    // settings.
    std::int32_t choice = values_.dupToLayers();
    // Stays -1 when no layer is chosen or the stored name matches none; the list of targets is
    // then empty and the method returns false.
    int chosenIndex = -1;
    if (sheet_) {
        choice = allLayersButton_->isChecked() ? std::int32_t(DupToLayersChoice::AllButActive)
                 : onLayersButton_->isChecked() ? std::int32_t(DupToLayersChoice::OnLayers)
                                                : std::int32_t(DupToLayersChoice::SelectedLayer);
        chosenIndex = layerPopup_->currentIndex();
    } else if (const std::optional<QString> &name = values_.dupToSelectedLayerName()) {
        for (std::size_t i = 0; i < layers.size() && chosenIndex < 0; ++i)
            if (layers[i]->layerName() == *name)
                chosenIndex = int(i);
    }
    std::vector<CLVLayer *> targets;
    // With layer A active, B on and C off, this choice targets B and C, and the next one targets B
    // alone.
    if (choice == std::int32_t(DupToLayersChoice::AllButActive)) {
        for (const auto &layer : layers)
            if (layer->layerState() != LayerState::Active)
                targets.push_back(layer.get());
    } else if (choice == std::int32_t(DupToLayersChoice::OnLayers)) {
        for (const auto &layer : layers)
            if (layer->layerState() == LayerState::On)
                targets.push_back(layer.get());
    } else if (chosenIndex >= 0 && chosenIndex < int(layers.size())) {
        targets.push_back(layers[std::size_t(chosenIndex)].get());
    }
    // False tells duplicateDuplicateAction that nothing was made, so it offers no repeat.
    if (targets.empty() || canvas_->selectedGraphics().empty())
        return false;
    performLayerDupToLayers(*canvas_, targets);
    return true;
}

void CLVDupArray::performWithDupArrayValues(const CLVDupArrayValues &values)
{
    // The sheet's own settings are set aside while the given ones run.
    const CLVDupArrayValues own = values_;
    // performTab takes no settings as a parameter but works on values_, so the given ones are put
    // in its place for the call.
    values_ = values;
    const std::uint32_t tab = values.dupArrayTab();
    if (tab < std::uint32_t(DupArrayTab::Manage))
        (void)performTab(tab);
    else
        canvasBeep();
    // Both branches reach this line, so the sheet's settings come back whether the command was
    // carried out or refused.
    values_ = own;
}

void CLVDupArray::offerRepeat(int tab)
{
    DupArrayApplication *app = application();
    WindowContext *window = WindowContext::of(graphicController_);
    MainMenuItems *menu = window ? window->mainMenu() : nullptr;
    // The offer needs the application, the main menu, the Duplicate item's title and the tab's
    // label. If one is missing the copies stay and the offer is dropped.
    if (!app || !menu)
        return;
    QMenu *edit = menu->topLevelMenuWithTag(kDupArrayEditMenuTag);
    const QAction *duplicate = edit ? menuItemWithTag(edit, kDupArrayDuplicateMenuTag) : nullptr;
    const QString title = duplicate ? menuItemTitle(duplicate) : QString();
    const QString label = dupArrayTabLabel(tab);
    if (title.isEmpty() || label.isEmpty())
        return;
    // The title comes from the menu item, so it is worded as the menu shows it: the title
    // Duplicate and tab 1 give "Duplicate -> Polar". Both parts are filled in by one call, so a
    // percent mark in the title is not taken for a placeholder.
    app->offerAdvancedDuplicateRepeat(QStringLiteral("%1 -> %2").arg(title, label));
}

void CLVDupArray::cancelDuplicateAction()
{
    endSheet();
}

void CLVDupArray::helpDupArrayPanelAction()
{
    const int tab = selectedTab();
    // With no current tab the general page is opened instead of a tab's own.
    const QString page = tab >= 0 && tab < kDupArrayTabCount ? QString::fromLatin1(kDupArrayHelpPages[tab])
                                                            : QString::fromLatin1(kDupArrayGeneralHelpPage);
    openDrawingHelpPage(graphicDocument_, page);
}

void CLVDupArray::endSheet()
{
    // Ending a visible sheet raises finished, which leads to sheetFinished; for a hidden or
    // unbuilt one it is called directly. The result code is not read, so Cancel and Duplicate end
    // the sheet alike.
    if (sheet_ && sheet_->isVisible())
        sheet_->done(QDialog::Accepted);
    else
        sheetFinished();
}

void CLVDupArray::sheetFinished()
{
    if (tabView_)
        values_.setDupArrayTab(std::uint32_t(std::max(tabView_->currentIndex(), 0)));
    // This method can run again when no sheet is showing; resetting the token keeps the observer
    // from being removed twice.
    if (scaleObserver_ != ObserverToken::None) {
        NotificationCenter::defaultCenter().removeObserver(scaleObserver_);
        scaleObserver_ = ObserverToken::None;
    }
    if (sheet_)
        rememberSheetFrame(*sheet_, QString::fromLatin1(kDupArrayFrameKey));
}

// --- settings files and defaults ----------------------------------------------------------------

std::optional<QString> CLVDupArray::settingsFileFolder() const
{
    // The remembered folder is used if it still exists, then the user's documents folder. With
    // neither the result is empty, and the callers show an alert instead of a file dialog.
    if (DupArrayApplication *app = application())
        if (std::optional<QString> folder = app->dupArrayFileDir(); folder && QFileInfo(*folder).isDir())
            return folder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return std::nullopt;
}

void CLVDupArray::rememberFileFolder(const QString &path)
{
    // The file name is dropped and the folder kept: /a/b/c.json is remembered as /a/b.
    if (DupArrayApplication *app = application())
        app->setDupArrayFileDir(QFileInfo(path).absolutePath());
}

namespace {

QFileDialog *makeDupArrayFileDialog(QWidget *parent, const QString &folder)
{
    auto *dialog = new QFileDialog(parent);
    prepareSettingsFileDialog(*dialog,
                              {QStringLiteral("JSON (*.json)"), QStringLiteral("Property List (*.plist)"),
                               QStringLiteral("Plain Text (*.txt)")},
                              folder);
    // The dialog deletes itself on closing, so the callers connect to it, open it and keep no
    // pointer.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    return dialog;
}

void showDupArrayAlert(QWidget *parent, const CLVError &error)
{
    // The error's description serves as both title and text, with the reason below it. The alert
    // is opened without waiting and deletes itself when closed.
    auto *alert = new QMessageBox(QMessageBox::Warning, error.description(), error.description(), QMessageBox::Ok, parent);
    alert->setInformativeText(error.failureReason());
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::WindowModal);
    alert->open();
}

} // namespace

void CLVDupArray::saveToFile()
{
    const std::optional<QString> folder = settingsFileFolder();
    if (!folder) {
        showDupArrayAlert(sheet_, applicationSupportFolderError());
        return;
    }
    QFileDialog *dialog = makeDupArrayFileDialog(sheet_, *folder);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QStringLiteral("json"));
    // The path arrives after this method has returned. With the sheet as context, the connection
    // ends when the sheet is deleted.
    QObject::connect(dialog, &QFileDialog::fileSelected, sheet_, [this](const QString &path) { saveToFilePath(path); });
    dialog->open();
}

void CLVDupArray::saveToFilePath(const QString &path)
{
    if (path.isEmpty())
        return;
    // Files never keep the manage tab.
    const std::uint32_t tab = values_.dupArrayTab();
    // With Manage open and Polar used before it, the file records 1 and not 4. The tab is put back
    // at the end, after a failure too.
    values_.setDupArrayTab(lastNonManageTabIndex_);
    // Starts as the general save error, so that the alert has a text even if the write gives no
    // details.
    CLVError error = fileSaveError();
    if (writeDupArrayFile(values_, path, &error))
        rememberFileFolder(path);
    else
        showDupArrayAlert(sheet_, error);
    values_.setDupArrayTab(tab);
}

void CLVDupArray::readFromFile()
{
    const std::optional<QString> folder = settingsFileFolder();
    if (!folder) {
        showDupArrayAlert(sheet_, applicationSupportFolderError());
        return;
    }
    QFileDialog *dialog = makeDupArrayFileDialog(sheet_, *folder);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    // Files that do not parse as these settings are not offered.
    dialog->setProxyModel(new CheckedSettingsFileFilter<CLVFileChecker_DupArray>(dialog));
    QObject::connect(dialog, &QFileDialog::filesSelected, sheet_, [this](const QStringList &paths) {
        // The dialog lets several files be chosen, and the first of them is read.
        if (!paths.isEmpty())
            readFromFilePath(paths.constFirst());
    });
    dialog->open();
}

void CLVDupArray::readFromFilePath(const QString &path)
{
    // The folder is remembered before the file is read, so it is kept even if the file turns out
    // not to hold these settings.
    if (!path.isEmpty())
        rememberFileFolder(path);
    // A file that is not these settings is ignored without a message.
    if (const std::optional<PlistDictionary> dictionary = readDupArrayFile(path))
        values_.loadPropertyListRepresentation(*dictionary);
    // A file that was read moves the sheet to the tab it names. An ignored one leaves the stored
    // tab at Manage, from where the command was given, and the sheet stays there.
    if (tabView_ && values_.dupArrayTab() < std::uint32_t(DupArrayTab::Manage)) {
        filling_ = true;
        tabView_->setCurrentIndex(int(values_.dupArrayTab()));
        filling_ = false;
    }
    // The new values can concern tabs that are not shown, so the fields of all tabs with settings
    // are filled before the current one is synchronised.
    fillFieldsFromSettings();
    syncDupArraySheet();
}

void CLVDupArray::setAsDefault()
{
    const std::uint32_t tab = values_.dupArrayTab();
    // As in a file, the last tab with settings is written in place of Manage, and the sheet's own
    // tab is put back afterwards.
    values_.setDupArrayTab(lastNonManageTabIndex_);
    const PlistDictionary list = values_.propertyListRepresentation();
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setValue(QString::fromLatin1(kDupArrayValuesDefaultsKey), list);
    (void)defaults.synchronize();
    // The defaults held in memory are loaded from the same list, so that they match the stored
    // ones without a restart.
    userDefaultDupArrayValues().loadPropertyListRepresentation(list);
    values_.setDupArrayTab(tab);
}

void CLVDupArray::restoreFactoryDefaults()
{
    const CLVDupArrayValues factory = CLVDupArrayValues::factoryValues();
    // The stored defaults are removed rather than overwritten, while the defaults in memory and
    // the sheet's settings both receive the factory values.
    UserDefaults::standard().removeValue(QString::fromLatin1(kDupArrayValuesDefaultsKey));
    copyDupArrayValues(userDefaultDupArrayValues(), factory);
    copyDupArrayValues(values_, factory);
    lastNonManageTabIndex_ = 0;
    if (tabView_) {
        // The sheet leaves Manage for the factory tab. The move is made with filling_ on, because
        // the handler would otherwise synchronise before the fields hold the factory values.
        filling_ = true;
        tabView_->setCurrentIndex(int(values_.dupArrayTab()));
        filling_ = false;
    }
    fillFieldsFromSettings();
    syncDupArraySheet();
}

} // namespace velloran
