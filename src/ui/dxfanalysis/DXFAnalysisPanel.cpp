/*
 * Runs the sheet that shows an imported DXF drawing against its pages and lets the user try
 * another printer, paper, page count, scale, units or text encoding. A run copies the document's
 * pages, print information and active layer scale into the sheet, and the view works from pointers
 * to those copies. A control's action changes a copy and then redisplays, which reloads the
 * controls and repaints the view. Adjust writes the copies back to the document; Accept, Escape
 * and closing drop them, while a new text encoding ends the sheet and has the host reopen the
 * drawing. Ending the sheet clears its document pointer first, so code that still needs the
 * document takes it beforehand.
 */
#include "ui/dxfanalysis/DXFAnalysisPanel.h"

#include "foundation/FormattedNumber.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NumericEntry.h"
#include "formats/export/CLVExport.h"
#include "model/document/CLVBoundsAnalysis.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/page/PaperCatalogue.h"
#include "platform/UserDefaults.h"
#include "ui/dxfanalysis/DXFAnalysisHost.h"
#include "ui/dxfanalysis/DXFAnalysisView.h"
#include "ui/help/WindowHelpPages.h"
#include "ui/panels/LineEditEntry.h"
#include "ui/pagesetup/CLVPInfoPanel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace velloran {

namespace {

// Scale fields outside these count as 1.
constexpr double kSmallestScaleEntry = 1e-12;
constexpr double kLargestScaleEntry = 1e12;
// A drawing scale at or below this shows as 1 : 1.
constexpr double kSmallestShownScale = 1e-10;
// The print scaling the slider offers, and what the field takes, in percent.
constexpr int kPrintScaleSliderMinimum = 5;
constexpr int kPrintScaleSliderMaximum = 200;
// The field goes further than the slider: 350 typed is kept as 350 percent while the slider stops
// at 200. The slider's minimum is also the field's lower limit.
constexpr double kPrintScaleFieldMaximum = 1000;
// A negative prepress side becomes the US letter side.
constexpr double kPrepressFallbackWidth = 612;
constexpr double kPrepressFallbackHeight = 792;

QString frameKey()
{
    return QString::fromLatin1(kDXFAnalysisPanelFrameName);
}

// Selects the item of that title, when there is one; answers whether it did.
bool selectTitle(QComboBox *popup, const QString &title)
{
    // findText matches the whole title and its case, and answers -1 when there is none; the popup
    // then keeps the selection it had, so callers that care must look at the result.
    const int index = popup->findText(title);
    if (index >= 0)
        popup->setCurrentIndex(index);
    return index >= 0;
}

// Refills a popup without its index signals going out. Filling an empty popup makes its first item
// current, so the caller has to select the wanted title afterwards.
void setItems(QComboBox *popup, const QStringList &items)
{
    const QSignalBlocker blocker(popup);
    popup->clear();
    popup->addItems(items);
}

// The after field's pattern by the size of its value: small scales show more decimals.
QString scaleAfterFormat(double after)
{
    // The limits themselves fall to the last pattern: 0.01 and 10000 both get eight decimals.
    // 0.00005 gets eleven, 0.005 nine, and 20000 six.
    if (after < 0.0001)
        return QStringLiteral("#0.00000000001");
    if (after < 0.01)
        return QStringLiteral("#0.000000001");
    if (after > 10000)
        return QStringLiteral("#0.000001");
    return QStringLiteral("#0.00000001");
}

// What the number fields take: a signed decimal with either separator, a percent sign for the
// print scale, unit marks and sums for page sides.
const QRegularExpression &scaleEntryPattern()
{
    // The digits are optional, so an empty field or a lone sign also passes and editing can end on
    // it. "1,5" and "-2." match, "1.5.2" does not. The \x{2212} is the typographic minus sign,
    // accepted beside the hyphen.
    static const QRegularExpression pattern(QStringLiteral(R"(\s*[-+\x{2212}]?\d*([.,]\d*)?\s*)"));
    return pattern;
}

const QRegularExpression &percentEntryPattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"(\s*[-+\x{2212}]?\d*([.,]\d*)?\s*%?\s*)"));
    return pattern;
}

const QRegularExpression &lengthEntryPattern()
{
    // Checks which characters are typed, not their order, because an entry may be a sum with
    // units, such as 8 1/2" or 21 cm. Working out the value is left to doubleValueOfLineEdit.
    static const QRegularExpression pattern(QStringLiteral(R"([-+\x{2212}0-9.,'"/*xX %a-zA-Z]*)"));
    return pattern;
}

double fieldValue(QLineEdit *field)
{
    return doubleValueOfLineEdit(field);
}

// Makes a named field and hands it the validator. Callers create the validator without a parent;
// the field becomes its owner here and deletes it with itself.
QLineEdit *numberField(QWidget *parent, const char *name, QValidator *validator)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    if (validator) {
        validator->setParent(field);
        field->setValidator(validator);
    }
    return field;
}

QComboBox *popup(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

// Builds the controls once and leaves them without drawing data; that comes with each run. The
// host is kept by reference, so it has to outlive the sheet.
DXFAnalysisPanel::DXFAnalysisPanel(CLVDocument &document, QWidget *window, DXFAnalysisHost &host)
    : QDialog(window), graphicDocument_(&document), host_(host)
{
    setObjectName(QString::fromLatin1(kDXFAnalysisPanelFrameName));
    setWindowTitle(clvLocalizedString(QStringLiteral("DXF Import Analysis")));
    setWindowModality(Qt::WindowModal);
    // The number display of the sheet is the page setup palette's.
    locFineScale_ = CLVPInfoPanel::sharedPanelController().fineScale();
    // The formatters are brought into line with the copied settings before a control is loaded,
    // since the page sides and the print scale are written through them.
    locFineScale_.syncFormatters();
    buildControls();
    // The window geometry is binary and the defaults hold a string, hence the Base64 in both
    // directions. With nothing stored, or with data that restoreGeometry refuses, the sheet opens
    // at 720 by 620.
    const QString stored = UserDefaults::standard().stringValue(frameKey());
    if (stored.isEmpty() || !restoreGeometry(QByteArray::fromBase64(stored.toLatin1())))
        resize(720, 620);
    // done() emits finished whichever button or key ended the sheet, so the frame is saved and the
    // view is emptied in this one place. The view holds plain pointers to members of the sheet,
    // which is why they are taken back here.
    connect(this, &QDialog::finished, this, [this] {
        saveFrame();
        // Between runs the view shows nothing of the sheet's copies.
        dxfAnalysisView_->setBoundsAnalysis(nullptr);
        dxfAnalysisView_->setDrawingGraphics({});
        dxfAnalysisView_->setDrawingScale(nullptr);
        dxfAnalysisView_->setPagesSpec(nullptr);
        dxfAnalysisView_->setPrintInfo(nullptr);
        dxfAnalysisView_->setDXFUnits(std::nullopt);
    });
}

DXFAnalysisPanel::~DXFAnalysisPanel()
{
    // A field that has the focus ends its editing as the dialog takes its children down, when this
    // sheet is no longer one: its actions are let go first.
    for (QLineEdit *field : findChildren<QLineEdit *>())
        field->disconnect(this);
}

void DXFAnalysisPanel::saveFrame()
{
    UserDefaults::standard().setString(frameKey(), QString::fromLatin1(saveGeometry().toBase64()));
}

// Lists that stay the same (scales, units, orientations, encodings) are filled once here; printers
// and papers are filled by loadPrinterView at each load, as they depend on the chosen printer.
// Signals are connected last, when every control they use exists.
void DXFAnalysisPanel::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    dxfAnalysisView_ = new DXFAnalysisView(this);
    // The stretch of 1 gives the view the height left over when the sheet is enlarged; the
    // settings and the buttons keep theirs.
    layout->addWidget(dxfAnalysisView_, 1);

    auto *settings = new QHBoxLayout;
    layout->addLayout(settings);

    // The printer with its paper and orientation, or an electronic target with its page size.
    hostPrinterView_ = new QStackedWidget(this);
    hostPrinterView_->setObjectName(QStringLiteral("hostPrinterView"));
    normalPrinterView_ = new QWidget(hostPrinterView_);
    normalPrinterView_->setObjectName(QStringLiteral("normalPrinterView"));
    auto *normal = new QFormLayout(normalPrinterView_);
    printerDXFAnalysis_ = popup(normalPrinterView_, "printerDXFAnalysis");
    paperDXFAnalysis_ = popup(normalPrinterView_, "paperDXFAnalysis");
    orientationDXFAnalysis_ = popup(normalPrinterView_, "orientationDXFAnalysis");
    normal->addRow(clvLocalizedString(QStringLiteral("Printer:")), printerDXFAnalysis_);
    normal->addRow(clvLocalizedString(QStringLiteral("Paper:")), paperDXFAnalysis_);
    normal->addRow(clvLocalizedString(QStringLiteral("Orientation:")), orientationDXFAnalysis_);
    electronicPrinterView_ = new QWidget(hostPrinterView_);
    electronicPrinterView_->setObjectName(QStringLiteral("electronicPrinterView"));
    auto *electronic = new QFormLayout(electronicPrinterView_);
    electronicPrinterDXFAnalysis_ = popup(electronicPrinterView_, "electronicPrinterDXFAnalysis");
    widthPrepressPageDXFAnalysis_ = numberField(electronicPrinterView_, "widthPrepressPageDXFAnalysis",
                                                new QRegularExpressionValidator(lengthEntryPattern(), nullptr));
    heightPrepressPageDXFAnalysis_ = numberField(electronicPrinterView_, "heightPrepressPageDXFAnalysis",
                                                 new QRegularExpressionValidator(lengthEntryPattern(), nullptr));
    electronic->addRow(clvLocalizedString(QStringLiteral("Printer:")), electronicPrinterDXFAnalysis_);
    electronic->addRow(clvLocalizedString(QStringLiteral("Width:")), widthPrepressPageDXFAnalysis_);
    electronic->addRow(clvLocalizedString(QStringLiteral("Height:")), heightPrepressPageDXFAnalysis_);
    // The two pages of the stack share one place in the sheet. The page on top also serves as
    // state: electronicViewShown reads it to tell which kind of printer was loaded last.
    hostPrinterView_->addWidget(normalPrinterView_);
    hostPrinterView_->addWidget(electronicPrinterView_);
    settings->addWidget(hostPrinterView_);

    auto *pages = new QFormLayout;
    nAcrossPagesDXFAnalysis_ = numberField(this, "nAcrossPagesDXFAnalysis", new QIntValidator(1, 999, nullptr));
    nDownPagesDXFAnalysis_ = numberField(this, "nDownPagesDXFAnalysis", new QIntValidator(1, 999, nullptr));
    pages->addRow(clvLocalizedString(QStringLiteral("Pages across:")), nAcrossPagesDXFAnalysis_);
    pages->addRow(clvLocalizedString(QStringLiteral("Pages down:")), nDownPagesDXFAnalysis_);
    auto *printScale = new QHBoxLayout;
    printScaleSliderDXFAnalysis_ = new QSlider(Qt::Horizontal, this);
    printScaleSliderDXFAnalysis_->setObjectName(QStringLiteral("printScaleSliderDXFAnalysis"));
    printScaleSliderDXFAnalysis_->setRange(kPrintScaleSliderMinimum, kPrintScaleSliderMaximum);
    printScaleDXFAnalysis_ =
        numberField(this, "printScaleDXFAnalysis", new QRegularExpressionValidator(percentEntryPattern(), nullptr));
    printScaleDXFAnalysis_->setMaximumWidth(70);
    printScale->addWidget(printScaleSliderDXFAnalysis_);
    printScale->addWidget(printScaleDXFAnalysis_);
    pages->addRow(clvLocalizedString(QStringLiteral("Print scale:")), printScale);
    settings->addLayout(pages);

    auto *scale = new QFormLayout;
    scaleDXFAnalysis_ = popup(this, "scaleDXFAnalysis");
    scaleDXFAnalysis_->addItems(CLVScale::namesOfAllScales());
    auto *ratio = new QHBoxLayout;
    scaleBeforeDXFAnalysis_ =
        numberField(this, "scaleBeforeDXFAnalysis", new QRegularExpressionValidator(scaleEntryPattern(), nullptr));
    scaleAfterDXFAnalysis_ =
        numberField(this, "scaleAfterDXFAnalysis", new QRegularExpressionValidator(scaleEntryPattern(), nullptr));
    ratio->addWidget(scaleBeforeDXFAnalysis_);
    ratio->addWidget(new QLabel(QStringLiteral(":"), this));
    ratio->addWidget(scaleAfterDXFAnalysis_);
    unitsDXFAnalysis_ = popup(this, "unitsDXFAnalysis");
    unitsDXFAnalysis_->addItems(CLVUnits::namesOfAllUnits());
    orientationDXFAnalysis_->addItems(CLVPrintInfo::orientationNameStrings());
    textEncodingDXFAnalysis_ = popup(this, "textEncodingDXFAnalysis");
    textEncodingDXFAnalysis_->addItems(CLVExport::dxfStringEncodingNames());
    scale->addRow(clvLocalizedString(QStringLiteral("Scale:")), scaleDXFAnalysis_);
    scale->addRow(QString(), ratio);
    scale->addRow(clvLocalizedString(QStringLiteral("Units:")), unitsDXFAnalysis_);
    scale->addRow(clvLocalizedString(QStringLiteral("Text encoding:")), textEncodingDXFAnalysis_);
    settings->addLayout(scale);

    // A row of plain buttons: Return ends a field's entry and nothing more, so no button of the
    // sheet is its default (a button box would make Accept one).
    auto *buttons = new QHBoxLayout;
    const auto button = [this](const QString &title, const char *name) {
        auto *pushButton = new QPushButton(title, this);
        pushButton->setObjectName(QString::fromLatin1(name));
        pushButton->setAutoDefault(false);
        return pushButton;
    };
    QPushButton *help = button(clvLocalizedString(QStringLiteral("&Help")), "dxfHelpButton");
    QPushButton *adjust = button(clvLocalizedString(QStringLiteral("&Adjust")), "dxfAdjustButton");
    QPushButton *accept = button(clvLocalizedString(QStringLiteral("A&ccept")), "dxfAcceptButton");
    buttons->addWidget(help);
    buttons->addStretch(1);
    buttons->addWidget(adjust);
    buttons->addWidget(accept);
    layout->addLayout(buttons);

    connect(help, &QPushButton::clicked, this, [this] { dxfHelpAction(); });
    connect(accept, &QPushButton::clicked, this, [this] { dxfAcceptAction(); });
    connect(adjust, &QPushButton::clicked, this, [this] { dxfAdustAction(); });
    // textActivated comes only from the user's choice, not from setCurrentIndex, so loading the
    // popups does not run their actions again. It also comes when the user picks the item already
    // shown.
    for (QComboBox *printer : {printerDXFAnalysis_, electronicPrinterDXFAnalysis_})
        connect(printer, &QComboBox::textActivated, this, [this](const QString &t) { printerDXFAnalysisAction(t); });
    connect(paperDXFAnalysis_, &QComboBox::textActivated, this, [this](const QString &t) { paperDXFAnalysisAction(t); });
    connect(orientationDXFAnalysis_, &QComboBox::textActivated, this,
            [this](const QString &t) { orientationDXFAnalysisAction(t); });
    connect(scaleDXFAnalysis_, &QComboBox::textActivated, this, [this](const QString &t) { scaleDXFAnalysisAction(t); });
    connect(unitsDXFAnalysis_, &QComboBox::textActivated, this, [this](const QString &t) { unitsDXFAnalysisAction(t); });
    connect(textEncodingDXFAnalysis_, &QComboBox::textActivated, this,
            [this](const QString &t) { textEncodingDXFAnalysisAction(t); });
    // A field ends its editing twice (Return, then the focus leaving): only a typed change acts.
    const auto onEdit = [this](QLineEdit *field, void (DXFAnalysisPanel::*action)()) {
        connect(field, &QLineEdit::editingFinished, this, [this, field, action] {
            if (takeLineEditEdit(field))
                (this->*action)();
        });
    };
    onEdit(scaleBeforeDXFAnalysis_, &DXFAnalysisPanel::scaleBeforeDXFAnalysisAction);
    onEdit(scaleAfterDXFAnalysis_, &DXFAnalysisPanel::scaleAfterDXFAnalysisAction);
    onEdit(nAcrossPagesDXFAnalysis_, &DXFAnalysisPanel::nAcrossPagesDXFAnalysisAction);
    onEdit(nDownPagesDXFAnalysis_, &DXFAnalysisPanel::nDownPagesDXFAnalysisAction);
    onEdit(widthPrepressPageDXFAnalysis_, &DXFAnalysisPanel::widthPrepressPageDXFAnalysisAction);
    onEdit(heightPrepressPageDXFAnalysis_, &DXFAnalysisPanel::heightPrepressPageDXFAnalysisAction);
    connect(printScaleDXFAnalysis_, &QLineEdit::editingFinished, this, [this] {
        if (takeLineEditEdit(printScaleDXFAnalysis_))
            printScaleDXFAnalysis(fieldValue(printScaleDXFAnalysis_));
    });
    // Unlike the popups' signal, valueChanged also comes from setValue in code, so code that moves
    // the slider to match the copies has to block it.
    connect(printScaleSliderDXFAnalysis_, &QSlider::valueChanged, this,
            [this](int value) { printScaleDXFAnalysis(double(value)); });
}

// --- running --------------------------------------------------------------------------------

void DXFAnalysisPanel::runDXFAnalysisPanelWithBoundsAnalysis(std::shared_ptr<const CLVBoundsAnalysis> analysis)
{
    // A sheet that has ended has no document and cannot be run again. While it has one, a further
    // run takes fresh copies, dropping what was tried before.
    if (!graphicDocument_)
        return;
    CLVDocument &document = *graphicDocument_;
    boundsAnalysis_ = std::move(analysis);
    pSpec_ = document.pagesSpec();
    pInfo_ = document.clvPrintInfo();
    const CLVLayer *active = document.activeLayer();
    // Without an active layer the sheet works from a default scale, and the view is told below
    // that there are no DXF units.
    drawingScale_ = active ? active->clvScale() : CLVScale();
    // The view gets a bare pointer; the shared pointer kept in boundsAnalysis_ is what keeps the
    // analysis alive while the sheet shows it.
    dxfAnalysisView_->setBoundsAnalysis(boundsAnalysis_.get());
    dxfAnalysisView_->setDrawingGraphics(document.graphicsForAllLayersIncludeGuides(false));
    dxfAnalysisView_->setDrawingScale(&drawingScale_);
    dxfAnalysisView_->setPagesSpec(&pSpec_);
    dxfAnalysisView_->setPrintInfo(&pInfo_);
    // These are the layer's units as the run starts, passed by value. A later choice in the units
    // popup changes drawingScale_ only, so the view can still tell the units the drawing came with
    // from those being tried.
    dxfAnalysisView_->setDXFUnits(active ? std::optional<CLVUnits>(active->clvScale().units()) : std::nullopt);
    // The controls are loaded before the sheet appears. open() returns at once, so the caller goes
    // on while the sheet is up and results arrive through the actions.
    loadupDXFAnalysisPanel();
    open();
}

// Each page of the stack has its own printer popup. Ask for it after loadPrinterView has switched
// pages, or the answer is the popup of the hidden one.
QComboBox *DXFAnalysisPanel::printerPopup() const
{
    return electronicViewShown() ? electronicPrinterDXFAnalysis_ : printerDXFAnalysis_;
}

bool DXFAnalysisPanel::electronicViewShown() const
{
    return hostPrinterView_->currentWidget() == electronicPrinterView_;
}

// Brings the page for the current kind of printer to the top and fills it. This is more than
// display: when the kind changes, it writes the held paper settings back into pInfo_, so it has to
// run before pInfo_ is read for the other controls.
void DXFAnalysisPanel::loadPrinterView()
{
    const QString name = pInfo_.resolveAndReturnPrinterName();
    // The "any printer" name is kept out of the electronic test, so it is shown on the normal page
    // with paper and orientation.
    const bool electronic = name != QLatin1StringView(kAnyPrinterName) && electronicPrinterName(name);
    if (electronic) {
        if (!electronicViewShown()) {
            hostPrinterView_->setCurrentWidget(electronicPrinterView_);
            // The page size the target had when the user last left it comes back.
            if (holdElectronicPageSize_.width > 0) {
                // A width above 0 marks a size as held. It is cleared once used, so a later reload
                // cannot put it over a size the user has typed since.
                pInfo_.setPaperSize(holdElectronicPageSize_);
                holdElectronicPageSize_ = {};
            }
        }
        // The page size is read after the held size is back in pInfo_, and converted to the units
        // of the page setup palette; prepressPageAction converts the other way.
        const Size page = pInfo_.pageSize();
        const CLVPInfoPanel &pageSetup = CLVPInfoPanel::sharedPanelController();
        widthPrepressPageDXFAnalysis_->setText(
            formattedNumberString(locFineScale_.precisionFormatter(), pageSetup.scaleToTargetUnits(page.width)));
        heightPrepressPageDXFAnalysis_->setText(
            formattedNumberString(locFineScale_.precisionFormatter(), pageSetup.scaleToTargetUnits(page.height)));
    } else {
        if (electronicViewShown() || hostPrinterView_->currentWidget() != normalPrinterView_) {
            hostPrinterView_->setCurrentWidget(normalPrinterView_);
            // The printer's paper the user had before choosing a target comes back.
            if (holdPaperNameStr_) {
                // A held paper name stands for the whole set of name, orientation and size.
                // Resetting it at the end makes the set come back once, not at every reload.
                pInfo_.setPaperName(holdPaperNameStr_);
                pInfo_.setOrientation(holdOrientation_);
                pInfo_.setPaperSize(holdPrinterPageSize_);
                pInfo_.loadPaperSize();
                holdPaperNameStr_.reset();
            }
        }
        // The list holds the papers of the current printer. The paper in pInfo_ may not be among
        // them, so the name to select is resolved against this list.
        QStringList papers;
        collectPrinterAndPaperNames(pInfo_.printers(), pInfo_.printerName().value_or(QString()), nullptr, &papers, nullptr, nullptr);
        setItems(paperDXFAnalysis_, papers);
        selectTitle(paperDXFAnalysis_, pInfo_.resolveAndReturnPaperNameWithPaperNames(papers));
        orientationDXFAnalysis_->setEnabled(true);
        selectTitle(orientationDXFAnalysis_, CLVPrintInfo::orientationName(pInfo_.orientation(), true));
    }
    QComboBox *printer = printerPopup();
    setItems(printer, dxfPrinterNames(pInfo_.printers()));
    // The selection falls back in steps: the resolved name, then the printer pInfo_ resolves to,
    // then the default one. If the popup has none of them it shows no selection, rather than the
    // first item left current by the refill.
    if (!selectTitle(printer, name)) {
        std::optional<QString> fallback = pInfo_.resolveAndReturnPrinter();
        if (!fallback) {
            QString defaultPrinter;
            collectPrinterAndPaperNames(pInfo_.printers(), QString(), nullptr, nullptr, &defaultPrinter, nullptr);
            fallback = defaultPrinter;
        }
        if (!selectTitle(printer, *fallback))
            printer->setCurrentIndex(-1);
    }
}

// Writes the scale as before : after, with after / before equal to the scale, the same quotient
// scaleFieldAction takes. For a scale of 0.02 the fields read 1 : 0.02 if the before field stood
// at 1, and 50 : 1 otherwise. The before field is therefore read here before its text is replaced.
void DXFAnalysisPanel::loadScaleFields()
{
    const double s = drawingScale_.scaleScale();
    double before = 1;
    double after = 1;
    if (s > kSmallestShownScale) {
        // The field the user left at 1 stays the one; else the drawing reads 1 : 1/s.
        if (std::fabs(std::fabs(fieldValue(scaleBeforeDXFAnalysis_)) - 1) <= 1e-10)
            after = s;
        else
            before = 1 / s;
    }
    const NumberFormatter plain{QStringLiteral("#0.########"), false, localeDecimalSeparator()};
    // The trip through float cuts the value to about seven significant digits, so the tail of a
    // division such as 1 / s is not shown as if it were exact.
    scaleBeforeDXFAnalysis_->setText(formattedNumberString(plain, double(float(before))));
    const NumberFormatter afterFormat{scaleAfterFormat(after), false, localeDecimalSeparator()};
    scaleAfterDXFAnalysis_->setText(formattedNumberString(afterFormat, double(float(after))));
}

// Sets the controls from the sheet's copies, and the encoding from the host. It does nothing once
// the sheet has ended, so an action that still arrives while the sheet closes changes no control.
void DXFAnalysisPanel::loadupDXFAnalysisPanel()
{
    if (!graphicDocument_)
        return;
    loadPrinterView();
    loadScaleFields();
    {
        const QSignalBlocker blocker(scaleDXFAnalysis_);
        const double s = drawingScale_.scaleScale();
        selectTitle(scaleDXFAnalysis_, CLVScale::nameFromScale(s > kSmallestShownScale ? s : 1));
    }
    selectTitle(unitsDXFAnalysis_, CLVUnits::unitNameFromIndex(drawingScale_.units().units(), true));
    nAcrossPagesDXFAnalysis_->setText(QString::number(pSpec_.pagesAcross()));
    nDownPagesDXFAnalysis_->setText(QString::number(pSpec_.pagesDown()));
    {
        // The slider holds 5 to 200 and clamps what it is given. Unblocked, a factor of 3.5 would
        // put it at 200, and its signal would then set the factor to 2.
        const QSignalBlocker blocker(printScaleSliderDXFAnalysis_);
        printScaleSliderDXFAnalysis_->setValue(int(std::lround(pInfo_.printScalingFactor() * 100)));
    }
    printScaleDXFAnalysis_->setText(formattedNumberString(locFineScale_.percentFormatter(), pInfo_.printScalingFactor()));
    selectTitle(textEncodingDXFAnalysis_, CLVExport::nameFromCSVStringEncoding(host_.dxfImportStringEncoding(), true));
}

// The last step of an action that changes a copy. As the fields are rewritten from the copies, an
// entry that was replaced or limited shows the value really in use.
void DXFAnalysisPanel::redisplay()
{
    loadupDXFAnalysisPanel();
    dxfAnalysisView_->update();
}

// --- the actions ------------------------------------------------------------------------------

void DXFAnalysisPanel::printerDXFAnalysisAction(const QString &title)
{
    // What the user leaves is put aside while pInfo_ still has the old printer: paper name,
    // orientation and size when an electronic target is chosen, the page size alone when a printer
    // is. loadPrinterView gives them back, so setPrinterName has to come after this block.
    if (title != pInfo_.printerName().value_or(QString())) {
        if (electronicPrinterName(title)) {
            QStringList papers;
            collectPrinterAndPaperNames(pInfo_.printers(), pInfo_.printerName().value_or(QString()), nullptr, &papers, nullptr, nullptr);
            holdPaperNameStr_ = pInfo_.resolveAndReturnPaperNameWithPaperNames(papers);
            holdOrientation_ = pInfo_.orientation();
            holdPrinterPageSize_ = pInfo_.pageSize();
        } else {
            holdElectronicPageSize_ = pInfo_.pageSize();
        }
    }
    pInfo_.setPrinterName(title);
    redisplay();
}

void DXFAnalysisPanel::paperDXFAnalysisAction(const QString &title)
{
    // Asked before the name changes, to notice a move between a printed paper and an electronic
    // page size. Only such a move resets the margins and orientation; between two papers of one
    // kind the user's margins stay.
    const bool wasElectronic = pInfo_.electronicPageSize();
    pInfo_.setPaperName(title);
    if (pInfo_.electronicPageSize() != wasElectronic) {
        pInfo_.setLeftMargin(pInfo_.defaultLeftMargin());
        pInfo_.setRightMargin(pInfo_.defaultRightMargin());
        pInfo_.setBottomMargin(pInfo_.defaultBottomMargin());
        pInfo_.setTopMargin(pInfo_.defaultTopMargin());
        pInfo_.loadPaperSize();
        pInfo_.setOrientation(pInfo_.defaultOrientation());
    }
    // An electronic page size takes the default orientation even when the size before it was
    // electronic too. The paper size is loaded after this, with name and orientation settled.
    if (pInfo_.electronicPageSize())
        pInfo_.setOrientation(pInfo_.defaultOrientation());
    pInfo_.loadPaperSize();
    redisplay();
}

void DXFAnalysisPanel::orientationDXFAnalysisAction(const QString &title)
{
    // The paper size is loaded again after the orientation changes, so that the page shown follows
    // it.
    pInfo_.setOrientation(CLVPrintInfo::orientationFromString(title, true));
    pInfo_.loadPaperSize();
    redisplay();
}

void DXFAnalysisPanel::scaleDXFAnalysisAction(const QString &title)
{
    drawingScale_.setScaleScale(CLVScale::scaleFromName(title));
    redisplay();
}

void DXFAnalysisPanel::unitsDXFAnalysisAction(const QString &title)
{
    // Changes the units alone; the ratio in drawingScale_ stays as it is, and nothing is
    // converted.
    drawingScale_.units().setUnits(CLVUnits::unitsIndexFromString(title, true));
    redisplay();
}

void DXFAnalysisPanel::scaleFieldAction(bool before)
{
    // Replaces an entry that cannot serve as a scale by 1, zero and negative values included, so
    // the division below never has a zero divisor.
    const auto usable = [](double v) { return v < kSmallestScaleEntry || v > kLargestScaleEntry ? 1.0 : v; };
    double beforeValue = fieldValue(scaleBeforeDXFAnalysis_);
    double afterValue = fieldValue(scaleAfterDXFAnalysis_);
    // The field edited is taken without its sign, the other as it stands.
    if (before)
        beforeValue = std::fabs(beforeValue);
    else
        afterValue = std::fabs(afterValue);
    // With 50 : 1 the scale is 1 / 50 = 0.02. If -4 is typed before and the after field holds -2,
    // the first counts as 4 and the second, keeping its sign, becomes 1, which gives 0.25.
    drawingScale_.setScaleScale(std::fabs(usable(afterValue) / usable(beforeValue)));
    redisplay();
}

void DXFAnalysisPanel::scaleBeforeDXFAnalysisAction()
{
    scaleFieldAction(true);
}

void DXFAnalysisPanel::scaleAfterDXFAnalysisAction()
{
    scaleFieldAction(false);
}

void DXFAnalysisPanel::nAcrossPagesDXFAnalysisAction()
{
    // toLongLong answers 0 for text it cannot read, and the maximum turns that into 1, so there is
    // at least one page across.
    pSpec_.setPagesAcross(std::max<std::int64_t>(1, nAcrossPagesDXFAnalysis_->text().toLongLong()));
    redisplay();
}

void DXFAnalysisPanel::nDownPagesDXFAnalysisAction()
{
    pSpec_.setPagesDown(std::max<std::int64_t>(1, nDownPagesDXFAnalysis_->text().toLongLong()));
    redisplay();
}

// Takes one typed side and keeps the other from the current paper, then turns the result into a
// custom paper whose orientation follows from its sides.
void DXFAnalysisPanel::prepressPageAction(bool width)
{
    QLineEdit *field = width ? widthPrepressPageDXFAnalysis_ : heightPrepressPageDXFAnalysis_;
    double side = CLVPInfoPanel::sharedPanelController().scaleFromTargetUnits(fieldValue(field));
    if (side < 0)
        side = width ? kPrepressFallbackWidth : kPrepressFallbackHeight;
    // The fields show the page, while pInfo_ is given the paper, so the side is multiplied by the
    // print scaling: a page side of 612 at 50 percent is stored as 306. A fallback side is scaled
    // in the same way.
    side *= pInfo_.printScalingFactor();
    Size paper = pInfo_.paperSize();
    (width ? paper.width : paper.height) = side;
    pInfo_.setPaperSize(paper);
    pInfo_.setPaperName(localizedCustomPaperName());
    // Wider than tall is landscape; a square page counts as portrait.
    pInfo_.setOrientation(paper.width > paper.height ? kLandscapeOrientation : kPortraitOrientation);
    redisplay();
}

void DXFAnalysisPanel::widthPrepressPageDXFAnalysisAction()
{
    prepressPageAction(true);
}

void DXFAnalysisPanel::heightPrepressPageDXFAnalysisAction()
{
    prepressPageAction(false);
}

// Shared by the slider and the field, both in percent. The sign is dropped and anything outside 5
// to 1000 becomes 100 percent: 250 gives 2.5, -50 gives 0.5, while 3 and 1500 give 1.
void DXFAnalysisPanel::printScaleDXFAnalysis(double percent)
{
    const double v = std::fabs(percent);
    pInfo_.setPrintScalingFactor(v < kPrintScaleSliderMinimum || v > kPrintScaleFieldMaximum ? 1.0 : v / 100);
    redisplay();
}

void DXFAnalysisPanel::textEncodingDXFAnalysisAction(const QString &title)
{
    const std::uint64_t encoding = CLVExport::csvStringEncodingFromName(title, true);
    // Choosing the encoding already in use ends here; otherwise picking the same item again would
    // close and reopen the drawing for nothing.
    if (encoding == host_.dxfImportStringEncoding() || !graphicDocument_)
        return;
    // The host takes the encoding before the redisplay, because loading the popup asks the host
    // which one to select.
    host_.setDXFImportStringEncoding(encoding);
    redisplay();
    // Copied because ending the sheet sets the member to null, and the document is needed after
    // that.
    CLVDocument *document = graphicDocument_;
    endDXFAnalysisSheet();
    // The document lets go of this sheet; the window closes and the Open panel runs once the
    // sheet's own event is over.
    std::shared_ptr<CLVDocument> kept = document->weak_from_this().lock();
    DXFAnalysisHost *host = &host_;
    document->clearDXFAnalysis();
    // The timer belongs to the application, not to this sheet, which may be deleted before it
    // fires and would take the call with it. The lambda holds the document by shared pointer for
    // the same wait, and does nothing if no shared pointer could be had. The host is held by plain
    // pointer and must still exist when the timer fires.
    QTimer::singleShot(0, QCoreApplication::instance(), [kept, host] {
        if (kept)
            host->reOpenDoc(*kept);
    });
}

void DXFAnalysisPanel::dxfHelpAction()
{
    openDrawingHelpPage(graphicDocument_, QString::fromLatin1(kDXFAnalysisHelpPage));
}

void DXFAnalysisPanel::dxfAcceptAction()
{
    CLVDocument *document = graphicDocument_;
    endDXFAnalysisSheet();
    if (document)
        document->clearDXFAnalysis();
}

// Does not pass on to QDialog::reject, so the result of the dialog is Accepted for every way out
// and cannot be used to tell them apart.
void DXFAnalysisPanel::reject()
{
    // Escape or closing the sheet keeps the drawing as it was opened.
    dxfAcceptAction();
}

// Applies the sheet to the document in a fixed order: print information, layer scales, page
// counts, and last the shift and scaling of the graphics, once the sheet is over.
void DXFAnalysisPanel::dxfAdustAction()
{
    CLVDocument *document = graphicDocument_;
    if (!document) {
        endDXFAnalysisSheet();
        return;
    }
    // Read first, because ending the sheet empties the view of the data it works with.
    const Point shift = dxfAnalysisView_->dxfShift();
    // Starts from the document's own print information and replaces only what the sheet offers, so
    // its other settings survive the write back.
    CLVPrintInfo printInfo = document->clvPrintInfo();
    printInfo.setPrinterName(pInfo_.printerName());
    printInfo.setPaperSize(pInfo_.paperSize());
    printInfo.setLeftMargin(pInfo_.leftMargin());
    printInfo.setRightMargin(pInfo_.rightMargin());
    printInfo.setBottomMargin(pInfo_.bottomMargin());
    printInfo.setTopMargin(pInfo_.topMargin());
    printInfo.setOrientation(pInfo_.orientation());
    printInfo.setPaperName(pInfo_.paperName());
    printInfo.setPrintScalingFactor(pInfo_.printScalingFactor());
    document->setCLVPrintInfo(printInfo);
    // Every layer measures at the sheet's scale and units, each in a copy of its own. The
    // graphics change by the ratio to the scale they stand at now (the open may have fitted
    // the drawing onto its pages at a scale of its own).
    double scaleBefore = 1;
    if (const CLVLayer *active = document->activeLayer()) {
        // A scale too small to be shown leaves scaleBefore at 1, which keeps the ratio below from
        // dividing by zero or by next to nothing.
        if (active->clvScale().scaleScale() > kSmallestShownScale)
            scaleBefore = active->clvScale().scaleScale();
        // The active layer's scale is the pattern for all layers: whatever else it holds besides
        // ratio and units goes to the others too.
        CLVScale scale = active->clvScale();
        scale.setScaleScale(drawingScale_.scaleScale());
        scale.units().setUnits(drawingScale_.units().units());
        for (const std::shared_ptr<CLVLayer> &layer : document->layers())
            layer->setCLVScale(scale);
    }
    const CLVPagesSpec &spec = document->pagesSpec();
    // The print range is reset only when a page count really changes, so adjusting the scale alone
    // leaves the user's range in place.
    if (spec.pagesDown() != pSpec_.pagesDown() || spec.pagesAcross() != pSpec_.pagesAcross()) {
        CLVPagesSpec changed = spec;
        changed.setPagesDown(pSpec_.pagesDown());
        changed.setPagesAcross(pSpec_.pagesAcross());
        document->setPagesSpec(changed);
        document->resetPrintPageRange();
    }
    // The factor for the graphics: a drawing standing at 0.02 and adjusted to 0.01 gives 0.5.
    // scaleBefore was taken before the layers received the new scale; read now, it would always
    // give a ratio of 1 where there is an active layer.
    const double scale = drawingScale_.scaleScale() / scaleBefore;
    endDXFAnalysisSheet();
    document->dxfAdjust(shift, scale);
}

void DXFAnalysisPanel::endDXFAnalysisSheet()
{
    // Cleared before done(), which hides the dialog and emits finished: whatever runs during that
    // already finds a sheet without a document.
    graphicDocument_ = nullptr;
    done(QDialog::Accepted);
}

// --- the document's handle ------------------------------------------------------------------

DXFAnalysisSheetHandle::~DXFAnalysisSheetHandle()
{
    // The sheet may be the one letting go (its own button): it goes once its event is over.
    if (panel_)
        panel_->deleteLater();
}

// Shows the sheet for a document, using again the one that is open on the window instead of
// stacking a second. Without a window there is nowhere to look, so a new sheet is made.
DXFAnalysisPanel *runDXFAnalysisSheet(CLVDocument &document, QWidget *window, DXFAnalysisHost &host,
                                      std::shared_ptr<const CLVBoundsAnalysis> analysis)
{
    // The document's handle is opaque to it: the sheet it keeps is found on the window.
    DXFAnalysisPanel *panel = nullptr;
    if (document.dxfAnalysisSheet() && window) {
        // Only direct children are searched, as the sheet is created with the window as its
        // parent. The window may carry sheets for several documents, so the document is compared
        // as well.
        for (DXFAnalysisPanel *sheet : window->findChildren<DXFAnalysisPanel *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (sheet->document() == &document)
                panel = sheet;
        }
    }
    if (!panel) {
        panel = new DXFAnalysisPanel(document, window, host);
        // The document keeps the handle, and the handle's destructor deletes the sheet; that is
        // how clearing the analysis in the document also disposes of the dialog.
        document.setDXFAnalysisSheet(std::make_shared<DXFAnalysisSheetHandle>(panel));
    }
    panel->runDXFAnalysisPanelWithBoundsAnalysis(std::move(analysis));
    return panel;
}

} // namespace velloran
