// The Page Setup palette's window, defaults, sync and preview redraw.
#include "ui/pagesetup/CLVPInfoPanel.h"

#include "foundation/FormattedNumber.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/DrawingViewSettings.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/LayerDocumentContext.h"
#include "model/page/CLVPagesSpec.h"
#include "model/page/PaperCatalogue.h"
#include "ui/pagesetup/CLVPageView.h"
#include "ui/panels/LineEditEntry.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace velloran {

namespace {

const QString kPInfoPanelName = QStringLiteral("Page Setup");
const QString kPInfoPanelAutosaveName = QStringLiteral("CLVPInfo");
constexpr int kPInfoPanelMenuTag = 9214000;
constexpr double kPInfoPanelRollupHeight = 240;
constexpr int kPInfoRedrawDelayMilliseconds = 1000;
constexpr int kPInfoSliderMinimum = 10;
constexpr int kPInfoSliderMaximum = 500;
// Edit hints of the page-size fields: a custom paper may be typed, a printer's paper should not.
const QColor kPInfoOkEditHint(170, 230, 110);
const QColor kPInfoNotOkEditHint(220, 180, 180);


} // namespace

// Works before any window exists: only the scale, the redraw timer and the registrations are set
// up here, and the control pointers stay null until makeWindow.
CLVPInfoPanel::CLVPInfoPanel(CLVPanelServices services)
    : CLVPanel(std::move(services))
{
    CLVFineScale scale = fineScale();
    const bool metric = usesMetricSystem();
    // The panel starts in millimetres with one decimal or in inches with two. This is a local
    // copy, so it takes effect only through setFineScale below, and the formatters are synced
    // after that.
    scale.setUnitsFineScale(metric ? CLVUnits::mm() : CLVUnits::inches());
    scale.setPrecisionFineScale(metric ? 1 : 2);
    scale.setPrecisionUsed(true);
    scale.setPercentUsed(true);
    scale.setPrecisionPercent(0);
    scale.setAngleUsed(false);
    setFineScale(scale);
    fineScale().syncFormatters();
    redrawTimer_ = new QTimer(this);
    // Single shot, so one wait ends in one draw; updatePageView starts it again for the next
    // change.
    redrawTimer_->setSingleShot(true);
    redrawTimer_->setInterval(kPInfoRedrawDelayMilliseconds);
    QObject::connect(redrawTimer_, &QTimer::timeout, this, [this] { drawPageView(); });
    // Both kinds of change lead to the same delayed redraw. The observers capture this and are
    // registered under it, which is how the destructor takes them away.
    for (const char *name : {kGraphicDidChangeNotification, kGraphicAttributeDidChangeNotification}) {
        NotificationCenter::defaultCenter().addObserver([this](const Notification &) { updatePageView(); },
                                                        QString::fromLatin1(name), nullptr, this);
    }
    syncManager().setPageSetupPreview(this);
}

CLVPInfoPanel::~CLVPInfoPanel()
{
    // Undoes the constructor's registrations. The notification centre and the sync manager live
    // outside the panel, so neither may keep a pointer to it once it is gone.
    redrawTimer_->stop();
    NotificationCenter::defaultCenter().removeObserver(this);
    syncManager().setPageSetupPreview(nullptr);
    syncManager().forget(this);
}

const PanelIdentity &CLVPInfoPanel::identity() const
{
    static const PanelIdentity identity{kPInfoPanelName,         kPInfoPanelMenuTag,      kPInfoPanelRollupHeight,
                                        kPInfoPanelRollupHeight, kPInfoPanelRollupHeight, QStringLiteral("pageSetupWindow.htm")};
    return identity;
}

bool CLVPInfoPanel::warnedPaperSize()
{
    // Asking also marks the caution as shown: the first call answers false and later ones true.
    // Call it only when the caution will really follow, or the single showing is used up.
    return std::exchange(warnedPaperSize_, true);
}

// --- defaults ----------------------------------------------------------------------------------------

std::optional<PlistDictionary> CLVPInfoPanel::defaultDefault() const
{
    return CLVPrintInfo::makeDefaultDefault().propertyListRepresentation();
}

std::optional<PlistDictionary> CLVPInfoPanel::defaultPanelTarget() const
{
    return CLVPrintInfo::userDefaultPrintInfo().propertyListRepresentation();
}

void CLVPInfoPanel::loadDefaultPanelTarget(const PlistDictionary &dictionary)
{
    CLVPrintInfo loaded = CLVPrintInfo::makeDefaultDefault(&targetPrintInfo().printers());
    loaded.loadPropertyListRepresentation(dictionary);
    setUserDefault<CLVPrintInfo>(loaded);
}

void CLVPInfoPanel::useDefaults(const std::optional<PlistDictionary> &dictionary, std::uint32_t scope)
{
    CLVPanel::useDefaults(dictionary, scope);
    // Starts from the built-in settings and lays the dictionary over them. Without a dictionary
    // the built-in settings themselves become the default for new drawings.
    CLVPrintInfo fresh = CLVPrintInfo::makeDefaultDefault(&targetPrintInfo().printers());
    if (dictionary)
        fresh.loadPropertyListRepresentation(*dictionary);
    setUserDefault<CLVPrintInfo>(fresh);
    requestSync();
}

void CLVPInfoPanel::useCurrentForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers)
{
    useCurrent(targetPrintInfo().propertyListRepresentation(), buttonModifiers);
}

CLVPrintInfo CLVPInfoPanel::targetPrintInfo()
{
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    // The result is returned by value, so changing it alters neither the drawing nor the default
    // until it goes through applyCLVPrintInfo.
    return document ? viewSettingsOf(document.get())->clvPrintInfo() : CLVPrintInfo::userDefaultPrintInfo();
}

std::int64_t CLVPInfoPanel::numPagesPInfoPanel()
{
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    // A tiling of 3 across and 2 down gives 6. The 0 for no drawing is what makes the preview
    // stepper's action do nothing.
    return document ? layerDocumentContextOf(document.get())->pagesSpec().pagesAcross() * layerDocumentContextOf(document.get())->pagesSpec().pagesDown() : 0;
}

// --- window ------------------------------------------------------------------------------------------

QWidget *CLVPInfoPanel::makeWindow()
{
    auto *panel = new QWidget;
    preparePanelWindow(panel, kPInfoPanelAutosaveName);
    panel->setWindowTitle(clvLocalizedString(kPInfoPanelName));
    const auto field = [panel] {
        auto *edit = new QLineEdit(panel);
        edit->setMaximumWidth(80);
        return edit;
    };
    printerNamePopup_ = new QComboBox(panel);
    paperNamePopup_ = new QComboBox(panel);
    orientationPopup_ = new QComboBox(panel);
    leftMargin_ = field();
    rightMargin_ = field();
    topMargin_ = field();
    bottomMargin_ = field();
    scaleFactor_ = field();
    scaleFactorSlider_ = new QSlider(Qt::Horizontal, panel);
    widthPageSize_ = field();
    heightPageSize_ = field();
    widthPageSize_->setAutoFillBackground(true);
    heightPageSize_->setAutoFillBackground(true);
    previewPageStepper_ = new QSpinBox(panel);
    pageNumber_ = field();
    pageOf_ = field();
    // The two page fields only display what syncPanel writes; the page is chosen with the stepper.
    pageNumber_->setReadOnly(true);
    pageOf_->setReadOnly(true);
    // Created with the other controls, this pointer also tells syncPanel and drawPageView that the
    // window has been built.
    pageView_ = new CLVPageView(panel);

    auto *form = new QFormLayout;
    form->addRow(clvLocalizedString(QStringLiteral("Printer")), printerNamePopup_);
    form->addRow(clvLocalizedString(QStringLiteral("Paper")), paperNamePopup_);
    form->addRow(clvLocalizedString(QStringLiteral("Orientation")), orientationPopup_);
    auto *scale = new QHBoxLayout;
    scale->addWidget(scaleFactorSlider_);
    scale->addWidget(scaleFactor_);
    form->addRow(clvLocalizedString(QStringLiteral("Scale")), scale);
    auto *size = new QHBoxLayout;
    size->addWidget(widthPageSize_);
    size->addWidget(heightPageSize_);
    form->addRow(clvLocalizedString(QStringLiteral("Page Size")), size);
    auto *margins = new QGridLayout;
    margins->addWidget(topMargin_, 0, 1);
    margins->addWidget(leftMargin_, 1, 0);
    margins->addWidget(rightMargin_, 1, 2);
    margins->addWidget(bottomMargin_, 2, 1);
    form->addRow(clvLocalizedString(QStringLiteral("Margins")), margins);
    auto *pages = new QHBoxLayout;
    pages->addWidget(pageNumber_);
    pages->addWidget(new QLabel(clvLocalizedString(QStringLiteral("of")), panel));
    pages->addWidget(pageOf_);
    pages->addWidget(previewPageStepper_);
    pages->addStretch();
    auto *layout = new QVBoxLayout(panel);
    layout->addLayout(form);
    layout->addWidget(pageView_, 1);
    layout->addLayout(pages);

    // The activated signal comes from the user's choice and not from setCurrentIndex, so a sync
    // that selects an item does not return as an edit.
    QObject::connect(printerNamePopup_, &QComboBox::activated, this, [this] { printerNamePopupAction(); });
    QObject::connect(paperNamePopup_, &QComboBox::activated, this, [this] { paperNamePopupAction(); });
    QObject::connect(orientationPopup_, &QComboBox::activated, this, [this] {
        // The orientation is read now and captured by value. The same true is passed to
        // orientationName in syncPanel, so the text is looked up in the form in which it is read
        // here.
        const std::int64_t orientation = CLVPrintInfo::orientationFromString(orientationPopup_->currentText(), true);
        editPrintInfo(true, QStringLiteral("Change Orientation"),
                      [orientation](CLVPrintInfo &info) { info.setOrientation(orientation); });
    });
    QObject::connect(scaleFactor_, &QLineEdit::editingFinished, this, [this] {
        // Leaving the field also emits editingFinished, so the action runs only when
        // takeLineEditEdit reports an edit to take. The margin and page-size fields follow the
        // same pattern.
        if (takeLineEditEdit(scaleFactor_))
            scaleFactorAction(doubleValueOfLineEdit(scaleFactor_));
    });
    // The slider counts in whole per cent, the unit scaleFactorAction takes. sliderMoved is
    // emitted while the user drags, not by the setValue in syncPanel.
    QObject::connect(scaleFactorSlider_, &QSlider::sliderMoved, this, [this](int value) { scaleFactorAction(value); });
    QObject::connect(leftMargin_, &QLineEdit::editingFinished, this, [this] {
        if (takeLineEditEdit(leftMargin_))
            marginAction(Side::Left);
    });
    QObject::connect(rightMargin_, &QLineEdit::editingFinished, this, [this] {
        if (takeLineEditEdit(rightMargin_))
            marginAction(Side::Right);
    });
    QObject::connect(topMargin_, &QLineEdit::editingFinished, this, [this] {
        if (takeLineEditEdit(topMargin_))
            marginAction(Side::Top);
    });
    QObject::connect(bottomMargin_, &QLineEdit::editingFinished, this, [this] {
        if (takeLineEditEdit(bottomMargin_))
            marginAction(Side::Bottom);
    });
    QObject::connect(widthPageSize_, &QLineEdit::editingFinished, this, [this] {
        if (takeLineEditEdit(widthPageSize_))
            pageSizeAction(true);
    });
    QObject::connect(heightPageSize_, &QLineEdit::editingFinished, this, [this] {
        if (takeLineEditEdit(heightPageSize_))
            pageSizeAction(false);
    });
    // Unlike the signals above, valueChanged is also emitted when code sets the value or when a
    // new range shifts it. That is why syncPanel blocks the stepper's signals while it updates it.
    QObject::connect(previewPageStepper_, &QSpinBox::valueChanged, this,
                     [this](int value) { previewPageNumberStepperAction(value); });
    return panel;
}

void CLVPInfoPanel::windowDidLoad()
{
    // The orientation names have to be in the popup before the first syncPanel, which selects one
    // of them by its text.
    orientationPopup_->addItems(CLVPrintInfo::orientationNameStrings());
    pageView_->setCLVPInfoPanelController(this);
    syncPanel();
}

// --- sync --------------------------------------------------------------------------------------------

void CLVPInfoPanel::syncLists(CLVPrintInfo &printInfo)
{
    const QString printerName = printInfo.printerName().value_or(QString());
    // The lists are rebuilt only when the stored printer name changes. The remembered name is
    // optional so that the first sync fills them even when the printer name is empty.
    if (listsPrinterName_ && *listsPrinterName_ == printerName)
        return;
    listsPrinterName_ = printerName;
    printerNames_.clear();
    paperNames_.clear();
    QString defaultPrinter;
    QString defaultPaper;
    collectPrinterAndPaperNames(printInfo.printers(), printerName, &printerNames_, &paperNames_, &defaultPrinter, &defaultPaper);
    // Clearing and refilling a combo box moves its current index, so its signals are blocked until
    // the function returns.
    const QSignalBlocker paperBlocker(paperNamePopup_);
    paperNamePopup_->clear();
    paperNamePopup_->addItems(paperNames_);
    // findText answers -1 for a name that is not listed, and setCurrentIndex(-1) then leaves the
    // popup with no selection.
    paperNamePopup_->setCurrentIndex(paperNamePopup_->findText(printInfo.resolveAndReturnPaperNameWithPaperNames(paperNames_)));
    const QSignalBlocker printerBlocker(printerNamePopup_);
    printerNamePopup_->clear();
    printerNamePopup_->addItems(printerNames_);
}

void CLVPInfoPanel::syncPanel()
{
    // A sync may be asked for before makeWindow has run, when there are no controls to fill.
    if (!pageView_)
        return;
    fineScale().syncFormatters();
    // Holds off further syncs while the controls are being filled. The earlier state is put back
    // at the end instead of plain false, so a caller that was already holding off stays so.
    const bool wasHoldingOff = holdoffSync();
    setHoldoffSync(true);
    CLVPrintInfo printInfo = targetPrintInfo();
    // As the edits see it: the stored printer, before it is resolved against the printers here.
    const bool virtualPrinter = printInfo.virtualPrinter();
    // Runs before the selections below, because it may empty and refill both popups.
    syncLists(printInfo);
    {
        const QSignalBlocker blocker(printerNamePopup_);
        const QString resolved = printInfo.resolveAndReturnPrinterName();
        // Tries the resolved printer name first, then the resolved printer. If neither is listed,
        // the popup keeps its selection.
        int index = printerNamePopup_->findText(resolved);
        if (index < 0)
            index = printerNamePopup_->findText(printInfo.resolveAndReturnPrinter().value_or(QString()));
        if (index >= 0)
            printerNamePopup_->setCurrentIndex(index);
        const QSignalBlocker paperBlocker(paperNamePopup_);
        const int paper = paperNamePopup_->findText(printInfo.paperName().value_or(QString()));
        if (paper >= 0)
            paperNamePopup_->setCurrentIndex(paper);
    }
    orientationPopup_->setEnabled(true);
    const NumberFormatter &formatter = panelTargetFormatter();
    // The array pairs each field with its own margin, so that all four pass through the same
    // enabling and formatting.
    const std::pair<QLineEdit *, double> margins[] = {{leftMargin_, printInfo.leftMargin()},
                                                      {rightMargin_, printInfo.rightMargin()},
                                                      {topMargin_, printInfo.topMargin()},
                                                      {bottomMargin_, printInfo.bottomMargin()}};
    for (const auto &[field, margin] : margins) {
        field->setEnabled(!virtualPrinter);
        // A virtual printer shows 0 in disabled fields. Only the display changes: the margins held
        // in the print settings are not touched.
        field->setText(formattedNumberString(formatter, virtualPrinter ? 0 : scaleToTargetUnits(margin)));
    }
    {
        const QSignalBlocker blocker(orientationPopup_);
        orientationPopup_->setCurrentIndex(
            orientationPopup_->findText(CLVPrintInfo::orientationName(printInfo.orientation(), true)));
    }
    {
        const QSignalBlocker blocker(scaleFactorSlider_);
        // The range comes first, because a new slider ends at 99 and would cut a larger value
        // down.
        scaleFactorSlider_->setRange(kPInfoSliderMinimum, kPInfoSliderMaximum);
        // A factor of 0.75 puts the slider at 75. Typed scales may reach 1000 %, so a factor of 8
        // stops the slider at 500 while the text field still shows the real scale.
        scaleFactorSlider_->setValue(int(std::lround(printInfo.printScalingFactor() * 100)));
    }
    scaleFactor_->setText(formattedNumberString(panelTargetPercentFormatter(), printInfo.printScalingFactor()));
    const Size page = printInfo.pageSize();
    widthPageSize_->setText(formattedNumberString(formatter, scaleToTargetUnits(page.width)));
    heightPageSize_->setText(formattedNumberString(formatter, scaleToTargetUnits(page.height)));
    // The tint tells the user whether a typed size is expected: the paper counts as custom only
    // when its name equals the localized custom name, which pageSizeAction sets.
    const bool custom = printInfo.paperName().value_or(QString()) == localizedCustomPaperName();
    for (QLineEdit *field : {widthPageSize_, heightPageSize_}) {
        QPalette hint = field->palette();
        hint.setColor(QPalette::Base, custom ? kPInfoOkEditHint : kPInfoNotOkEditHint);
        field->setPalette(hint);
    }
    const std::int64_t pages = numPagesPInfoPanel();
    {
        const QSignalBlocker blocker(previewPageStepper_);
        // With fewer than two pages there is nothing to step through, so the stepper is disabled
        // and keeps its old range and value.
        previewPageStepper_->setEnabled(pages >= 2);
        if (pages >= 2) {
            // The range goes one past each end so that the stepper can wrap. With 6 pages it runs
            // from 0 to 7, and previewPageNumberStepperAction turns 7 into 1 and 0 into 6. The cap
            // keeps the count within an int.
            previewPageStepper_->setRange(0, int(std::min<std::int64_t>(pages + 1, INT32_MAX)));
            previewPageStepper_->setValue(int(printInfo.previewPageNumber()));
        }
    }
    pageNumber_->setText(QString::number(printInfo.previewPageNumber()));
    pageOf_->setText(QString::number(pages));
    setHoldoffSync(wasHoldingOff);
    // The draw below shows the current state, so a waiting or held-off redraw has nothing left to
    // add and is dropped.
    redrawPending_ = false;
    redrawTimer_->stop();
    drawPageView();
}

// --- preview redraw ----------------------------------------------------------------------------------

void CLVPInfoPanel::drawPageView()
{
    // Any draw replaces the one being waited for; otherwise the timer would repeat it shortly
    // after.
    redrawTimer_->stop();
    // Counted before the window check, so the count also rises for draws asked for while there is
    // no page view.
    ++previewDraws_;
    if (!pageView_)
        return;
    // The layout is worked out first, because update only schedules the painting that uses it.
    pageView_->layoutPreview();
    pageView_->update();
}

void CLVPInfoPanel::updatePageView()
{
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    DocumentControllerHost *controller = document ? documentContextOf(document.get())->graphicController() : nullptr;
    if (!controller) {
        // Without a window controller there is no hold-off to respect, so the preview is drawn at
        // once.
        drawPageView();
        return;
    }
    if (controller->sizeHoldOffSync()) {
        // Only remembers the change. checkDrawPageView turns the flag into a timer start when the
        // hold-off ends.
        redrawPending_ = true;
        return;
    }
    // Starting a running timer begins its interval again, so a burst of changes ends in a single
    // draw 1000 ms after the last one.
    redrawTimer_->start();
}

void CLVPInfoPanel::checkDrawPageView()
{
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    // Starts the wait instead of drawing directly, so changes that follow closely on the hold-off
    // still share one redraw.
    if (document && documentContextOf(document.get())->graphicController() && redrawPending_)
        redrawTimer_->start();
    // Cleared in every case: if the drawing or its controller is gone, the held-off redraw is
    // dropped.
    redrawPending_ = false;
}

} // namespace velloran
