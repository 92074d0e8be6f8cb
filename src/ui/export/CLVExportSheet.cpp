/*
 * Builds the export sheet: a window-modal dialog with a file-format pop-up, a stack of option
 * pages and Qt's own file dialog embedded beneath them. The controller's CLVExport holds the state
 * and the controls mirror it: an action writes the user's choice to the options, and the sync
 * methods copy the options back into the controls with signals blocked.
 * runExportDocumentWithFileType sets up type, folder and name and opens the sheet without waiting;
 * panelFinished receives the end, closes the sheet and then writes the file. The flag running_
 * ties these two together, so that one run has one ending. The constructor makes the pages before
 * it fills their pop-ups, because filling and syncing work on controls that buildPage has stored
 * in Controls.
 */
#include "ui/export/CLVExportSheet.h"

#include "attributes/SupportedColorSpaceNames.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "formats/export/BmpColorListMenu.h"
#include "formats/export/CLVExport.h"
#include "formats/export/CLVExportController.h"
#include "formats/export/ExportRun.h"
#include "foundation/CLVError.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NumericEntry.h"
#include "model/colorlists/CLVColorList.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "ui/SaveDialogFolder.h"
#include "ui/help/WindowHelpPages.h"
#include "ui/panels/picks/ColorListMenus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

namespace velloran {

namespace {

// An expand factor of 1 stands for 72 pixels per inch, so the resolution fields show 72 times the
// factor and store the typed number divided by 72.
constexpr double kExportSheetPointsPerInch = 72;
constexpr std::int32_t kExportSheetFullDrawingArea = 2;
constexpr std::int32_t kExportSheetIndividualLayers = 3;
constexpr std::int32_t kExportSheetSinglePage = 9982;
constexpr std::int32_t kExportSheetMultiplePages = 9983;
// The swatches of the palettes' colours in the pop-ups.
constexpr QSize kExportSheetSwatchSize(16, 8);
constexpr std::int32_t kExportSheetLayersAsPages = 9984;
// The glyph-set pop-up of the SVG page is enabled when the stored text mode equals this code.
constexpr std::int32_t kExportSheetSvgTextMode = 7389;
// Two separate limits, both compared with "greater than": above the first the size turns red,
// above the second the warning text replaces "(bytes)".
constexpr std::int64_t kExportSheetTiffRedSize = 8000000;
constexpr std::int64_t kExportSheetTiffWarnSize = 20000000;

QString exportSheetText(const char *key)
{
    return clvLocalizedString(QString::fromUtf8(key));
}

// A line edit as the number-entry routines see it.
class ExportSheetEntry final : public NumericEntryControl {
public:
    explicit ExportSheetEntry(QLineEdit *field) : field_(field) {}
    [[nodiscard]] std::optional<QString> entryText() const override { return field_->text(); }
    [[nodiscard]] bool isTextField() const override { return true; }
    void setStringValue(const QString &text) override { field_->setText(text); }

private:
    // Borrowed, not owned: the adapter is made on the stack around a field for the length of one
    // call.
    QLineEdit *field_;
};

// Digits and the local decimal separator only, read as a number.
double exportSheetTypedNumber(const QLineEdit *field)
{
    // Characters other than digits and the separator are dropped before the number is read, so
    // with "." as separator "-1.5 in" becomes "1.5", and no sign gets through.
    QString kept;
    for (const QChar c : field->text()) {
        if (c.isDigit() || localeDecimalSeparator().contains(c))
            kept.append(c);
    }
    // The filtered text is written back into the field, so the user sees what was read; the const
    // of the parameter covers the pointer's use here, not the field's text. setText does not emit
    // editingFinished, so the field's action is not started again.
    ExportSheetEntry entry(const_cast<QLineEdit *>(field));
    entry.setStringValue(kept);
    return doubleValueOfControl(&entry);
}

// Replaces the whole list. After clear() the first title added becomes the current one, so callers
// that need another choice must select it after filling.
void exportSheetFill(QComboBox *popup, const QStringList &titles)
{
    // The pop-ups of a page the sheet does not offer are never made.
    if (!popup)
        return;
    const QSignalBlocker blocker(popup);
    popup->clear();
    popup->addItems(titles);
}

// Shows the item with this exact title without reporting a change. A title that is not in the list
// gives index -1, which leaves the pop-up with nothing chosen; a disabled item can still be shown
// this way.
void exportSheetSelect(QComboBox *popup, const QString &title)
{
    if (!popup)
        return;
    const QSignalBlocker blocker(popup);
    popup->setCurrentIndex(popup->findText(title));
}

// Greys out or restores one item, found by its title; a title that is not there is ignored. The
// pop-up itself must exist, as it is used without a test.
void exportSheetEnableItem(QComboBox *popup, const QString &title, bool enabled)
{
    // A QComboBox uses a QStandardItemModel unless it is given another model, and that is what
    // makes single items switchable. With a different model the cast gives null and nothing
    // happens.
    auto *model = qobject_cast<QStandardItemModel *>(popup->model());
    const int index = popup->findText(title);
    if (model && index >= 0)
        model->item(index)->setEnabled(enabled);
}

void exportSheetCheck(QCheckBox *box, bool on)
{
    const QSignalBlocker blocker(box);
    box->setChecked(on);
}

QString exportSheetSupportedSpaceName(std::int32_t code)
{
    return supportedColorSpaceDisplayName(static_cast<CLVSupportedColorSpace>(code));
}

// The supported colour-space code of a display name among those PNG and JPEG take; none else.
std::optional<std::int32_t> exportSheetSupportedSpaceCode(const QString &title)
{
    // The title is matched against the display names of these four codes, so the lookup follows
    // the current language. With no match the caller leaves its option as it was.
    for (const std::int32_t code : {2, 5, 6, 7}) {
        if (exportSheetSupportedSpaceName(code) == title)
            return code;
    }
    return std::nullopt;
}

// Builds a filter in the form Qt parses, a name followed by patterns in brackets. JPEG and TIFF
// get a second pattern, so that files with the three-letter extension are listed too.
QString exportSheetNameFilter(FileTypeCode type)
{
    QString patterns = QStringLiteral("*.") + extensionForFileType(type);
    if (type == FileTypeCode::JPEG)
        patterns += QStringLiteral(" *.jpg");
    else if (type == FileTypeCode::TIFF)
        patterns += QStringLiteral(" *.tif");
    return displayNameForFileType(type) + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

} // namespace

// The controls of the accessory pages, named as the options they show.
struct CLVExportSheet::Controls {
    // The maps hold an entry just for the types whose page has such a control. Looking up a
    // missing type with [] would add a null entry, so test with count or find first. The widgets
    // belong to their Qt parents; these pointers do not own them.
    std::map<FileTypeCode, QComboBox *> contents;
    std::map<FileTypeCode, QComboBox *> background;
    std::map<FileTypeCode, QComboBox *> interpolation;
    std::map<FileTypeCode, QCheckBox *> antialias;
    // One field on each of the TIFF, JPEG, PNG and GIF pages. They show the same expand factor,
    // which is why showResolution rewrites them together.
    std::map<FileTypeCode, QLineEdit *> expand;
    // The pointers from here on stay null until buildPage has made the page they belong to.
    QSlider *jpgCompressionSlider = nullptr;
    QLineEdit *jpgCompressionTextField = nullptr;
    QLabel *tiffFileSizeTextField = nullptr;
    QLabel *tiffSizeWarningTextField = nullptr;
    QComboBox *tiffColorSpacePopUp = nullptr;
    QComboBox *jpgColorSpacePopUp = nullptr;
    QComboBox *pngColorSpacePopUp = nullptr;
    QComboBox *pngAlphaPopUp = nullptr;
    QComboBox *pngBitsPerColorPopUp = nullptr;
    QCheckBox *pngInterlaceButton = nullptr;
    QComboBox *gifExportColorTablePopUp = nullptr;
    QCheckBox *gifDitherButton = nullptr;
    QComboBox *gifTransparentColorPopUp = nullptr;
    QComboBox *bmpColorDepthPopUp = nullptr;
    QComboBox *bmpExportColorTablePopUp = nullptr;
    QComboBox *bmpShowColorsPopUp = nullptr;
    QComboBox *pdfPaginationPopUp = nullptr;
    QComboBox *pdfMasterLayerPopup = nullptr;
    QCheckBox *pdfXMirrorCheckbox = nullptr;
    QCheckBox *pdfYMirrorCheckbox = nullptr;
    QCheckBox *svgCompressCheckbox = nullptr;
    QCheckBox *svgTidyFormattingCheckbox = nullptr;
    QCheckBox *svgEmbedImagesCheckbox = nullptr;
    QCheckBox *svgOverwriteImagesCheckbox = nullptr;
    QCheckBox *svgDOMIdsCheckbox = nullptr;
    QComboBox *svgProfilePopup = nullptr;
    QComboBox *svgFontPopup = nullptr;
    QComboBox *svgGlyphsPopup = nullptr;
    QComboBox *csvStringEncodingPopUp = nullptr;
    QComboBox *dxfExportLayersPopUp = nullptr;
    QComboBox *dxfExportRevisionPopUp = nullptr;
    QComboBox *keynoteMappingPopUp = nullptr;
};

// The order matters: the type pop-up and pages are filled before currentIndexChanged is connected.
// Adding the first item changes the index from -1 to 0, and with the connection in place that
// would run fileTypeAction before the save panel exists.
CLVExportSheet::CLVExportSheet(CLVExportController &controller, CLVDocument *document, CanvasContext *canvas,
                               ExportCanvas *exportCanvas, QWidget *window)
    : QDialog(window), controller_(controller), document_(document), canvas_(canvas), exportCanvas_(exportCanvas),
      c_(std::make_unique<Controls>())
{
    setObjectName(QStringLiteral("ExportSheet"));
    setWindowTitle(exportSheetText("Export"));
    setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(this);
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(exportSheetText("File Format:"), this));
    fileTypePopUp_ = new QComboBox(this);
    fileTypePopUp_->setObjectName(QStringLiteral("fileTypePopUp"));
    typeRow->addWidget(fileTypePopUp_, 1);
    auto *help = new QPushButton(exportSheetText("Help"), this);
    help->setObjectName(QStringLiteral("helpButton"));
    help->setAutoDefault(false);
    typeRow->addWidget(help);
    layout->addLayout(typeRow);
    pages_ = new QStackedWidget(this);
    layout->addWidget(pages_);
    // The type's code travels as item data, so later lookups by findData do not depend on the
    // translated name or on the position in the list.
    for (const FileTypeCode type : exportSheetFileTypes()) {
        fileTypePopUp_->addItem(displayNameForFileType(type), int(type));
        pageIndex_[type] = pages_->addWidget(buildPage(type));
    }
    // Both SVG types share one page, so pageIndex_.at() also works when the stored type is the
    // compressed one.
    pageIndex_[FileTypeCode::CompressedSVG] = pageIndex_[FileTypeCode::SVG];
    // The save panel: Qt's own dialog as a part of the sheet.
    savePanel_ = new QFileDialog(this);
    savePanel_->setObjectName(QStringLiteral("exportSavePanel"));
    // A native dialog could not be laid out inside the sheet and would have no "fileNameEdit"
    // child, which the tab order, the proposed name and setSavePanelTypes look up.
    savePanel_->setOption(QFileDialog::DontUseNativeDialog, true);
    // QFileDialog is a window by default; with the plain widget flag it takes its place in the
    // layout as a child.
    savePanel_->setWindowFlags(Qt::Widget);
    savePanel_->setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile lets the user enter a name that does not exist yet.
    savePanel_->setFileMode(QFileDialog::AnyFile);
    savePanel_->setLabelText(QFileDialog::Accept, exportSheetText("Export"));
    layout->addWidget(savePanel_, 1);
    // Three signals lead to panelFinished: the panel's two endings and the rejection of the sheet
    // itself, for instance by Escape. Closing the sheet can raise the third one after the second;
    // running_ makes the repeat return at once.
    connect(savePanel_, &QFileDialog::accepted, this, [this] { panelFinished(true); });
    connect(savePanel_, &QFileDialog::rejected, this, [this] { panelFinished(false); });
    connect(this, &QDialog::rejected, this, [this] { panelFinished(false); });
    connect(help, &QPushButton::clicked, this, [this] { helpExportAction(); });
    // The sheet's own changes block the signal: what comes through is the user's choice, by the
    // mouse or by typing on the closed pop-up.
    connect(fileTypePopUp_, &QComboBox::currentIndexChanged, this,
            [this](int index) { fileTypeAction(FileTypeCode(fileTypePopUp_->itemData(index).toInt())); });
    // From the type straight on to the name.
    if (auto *nameField = savePanel_->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        QWidget::setTabOrder(fileTypePopUp_, nameField);
    // Comes last because it fills controls which the buildPage calls above have created.
    buildFileTypesPopup();
}

// Defined here because the unique_ptr to Controls needs the complete struct to delete it, and the
// struct is defined in this file.
CLVExportSheet::~CLVExportSheet() = default;

// Lets go of the document, canvas and export canvas. From then on runExportDocumentWithFileType
// returns at its first test, and code that needs the document checks for null.
void CLVExportSheet::cleanControllerTriad()
{
    document_ = nullptr;
    canvas_ = nullptr;
    exportCanvas_ = nullptr;
    if (isVisible()) {
        // Cleared before hiding, so that an ending signalled afterwards does not make
        // panelFinished treat this as a finished run.
        running_ = false;
        hide();
    }
}

// The access point to the options being edited. Actions write to them straight away, so a choice
// made in the sheet stays even when the sheet is cancelled.
CLVExport &CLVExportSheet::options() const
{
    return controller_.clvExport();
}

// Can be CompressedSVG, which has no item of its own shown in the type pop-up, so callers that
// compare with SVG must consider both codes.
FileTypeCode CLVExportSheet::currentFileType() const
{
    return FileTypeCode(options().exportFileType());
}

// Returns the bare number that updateTiffFileSize wrote, without a unit; the TIFF page must have
// been built.
QString CLVExportSheet::tiffFileSizeText() const
{
    return c_->tiffFileSizeTextField->text();
}

// Makes the option page of one type. Helpers create a control, add it to the form and connect it
// to a member function, and the pointers are kept in Controls for the sync methods. The lists stay
// empty here; buildFileTypesPopup and the sync methods fill them.
QWidget *CLVExportSheet::buildPage(FileTypeCode type)
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    // textActivated comes from the user's choice and not from setCurrentIndex, so syncing does not
    // start an action. It also comes when the current item is chosen again, so the actions must
    // cope with an unchanged value.
    const auto popup = [&](const char *name, const char *label, auto action) {
        auto *box = new QComboBox(page);
        box->setObjectName(QString::fromLatin1(name));
        form->addRow(exportSheetText(label), box);
        connect(box, &QComboBox::textActivated, this, [this, action](const QString &title) { (this->*action)(title); });
        return box;
    };
    // clicked delivers the box's new state, which the action stores as it is.
    const auto check = [&](const char *name, const char *label, auto action) {
        auto *box = new QCheckBox(exportSheetText(label), page);
        box->setObjectName(QString::fromLatin1(name));
        form->addRow(box);
        connect(box, &QCheckBox::clicked, this, [this, action](bool on) { (this->*action)(on); });
        return box;
    };
    // Here the state of the box is not passed on: the action flips the stored option, and the sync
    // that follows sets the box from it. That works as long as box and option agreed before the
    // click.
    const auto toggle = [&](const char *name, const char *label, void (CLVExportSheet::*action)()) {
        auto *box = new QCheckBox(exportSheetText(label), page);
        box->setObjectName(QString::fromLatin1(name));
        form->addRow(box);
        connect(box, &QCheckBox::clicked, this, [this, action] { (this->*action)(); });
        return box;
    };
    // Object names start with the first three letters of the extension in lower case; an extension
    // "tiff" would give "tifExportContentPopUp". Changing an extension therefore renames controls.
    const QString prefix = extensionForFileType(type).left(3).toLower();
    // Returns a temporary byte array. Taking constData() of it is valid inside the call that uses
    // it, where popup and check copy the name into a QString; the pointer must not be kept longer.
    const auto named = [&prefix](const char *suffix) { return (prefix + QString::fromLatin1(suffix)).toLatin1(); };
    const bool bitmap = type == FileTypeCode::TIFF || type == FileTypeCode::JPEG || type == FileTypeCode::PNG
        || type == FileTypeCode::GIF || type == FileTypeCode::BMP;
    page->setObjectName(prefix + QStringLiteral("AccyView"));
    // DXF has no choice of contents, so its sync case does not touch that map.
    if (type != FileTypeCode::DXF)
        c_->contents[type] = popup(named("ExportContentPopUp").constData(), "Export:", &CLVExportSheet::exportContentAction);
    if (bitmap || type == FileTypeCode::PDF)
        c_->background[type] =
            popup(named("ExportBackgroundPopUp").constData(), "Background:", &CLVExportSheet::exportBackgroundAction);
    // JPEG and GIF pages have no interpolation pop-up, which is the reason for the count test in
    // the sync code.
    if (type == FileTypeCode::TIFF || type == FileTypeCode::PNG || type == FileTypeCode::BMP)
        c_->interpolation[type] = popup(named("ExportInterpolationPopUp").constData(), "Interpolation:",
                                        &CLVExportSheet::exportInterpolationAction);
    if (bitmap)
        c_->antialias[type] = check(named("AntialiasButton").constData(), "Antialias", &CLVExportSheet::antialiasAction);
    if (type == FileTypeCode::TIFF || type == FileTypeCode::JPEG || type == FileTypeCode::PNG || type == FileTypeCode::GIF) {
        auto *field = new QLineEdit(page);
        field->setObjectName(QString::fromLatin1(named("ExpandTextField")));
        form->addRow(exportSheetText("Resolution (pixels per inch):"), field);
        // Fires on Return and also when the field loses focus, even with nothing changed;
        // expandAction compares values so that this does not mark the document as changed.
        connect(field, &QLineEdit::editingFinished, this, [this, field] { expandAction(field); });
        c_->expand[type] = field;
    }
    switch (type) {
    case FileTypeCode::TIFF:
        c_->tiffColorSpacePopUp = popup("tiffColorSpacePopUp", "Colour Space:", &CLVExportSheet::tiffColorSpaceAction);
        c_->tiffFileSizeTextField = new QLabel(page);
        c_->tiffFileSizeTextField->setObjectName(QStringLiteral("tiffFileSizeTextField"));
        c_->tiffSizeWarningTextField = new QLabel(page);
        c_->tiffSizeWarningTextField->setObjectName(QStringLiteral("tiffSizeWarnginTextField"));
        form->addRow(c_->tiffFileSizeTextField, c_->tiffSizeWarningTextField);
        break;
    case FileTypeCode::JPEG: {
        c_->jpgColorSpacePopUp = popup("jpgColorSpacePopUp", "Colour Space:", &CLVExportSheet::jpgColorSpaceAction);
        c_->jpgCompressionSlider = new QSlider(Qt::Horizontal, page);
        c_->jpgCompressionSlider->setObjectName(QStringLiteral("jpgCompressionSlider"));
        // The slider works in thousandths of the compression: position 750 means 0.75.
        c_->jpgCompressionSlider->setRange(0, 1000);
        c_->jpgCompressionTextField = new QLineEdit(page);
        c_->jpgCompressionTextField->setObjectName(QStringLiteral("jpgCompressionTextField"));
        form->addRow(exportSheetText("Compression:"), c_->jpgCompressionSlider);
        form->addRow(QString(), c_->jpgCompressionTextField);
        // Reacting to the release and not to each movement means that one drag records the options
        // at most once.
        connect(c_->jpgCompressionSlider, &QSlider::sliderReleased, this,
                [this] { compressionAction(c_->jpgCompressionSlider->value() / 1000.0); });
        // The field takes the compression as a fraction from 0 to 1, not as a percentage;
        // compressionAction clamps what lies outside.
        connect(c_->jpgCompressionTextField, &QLineEdit::editingFinished, this,
                [this] { compressionAction(exportSheetTypedNumber(c_->jpgCompressionTextField)); });
        break;
    }
    case FileTypeCode::PNG:
        c_->pngAlphaPopUp = popup("pngAlphaPopUp", "Alpha:", &CLVExportSheet::pngAlphaAction);
        c_->pngBitsPerColorPopUp = popup("pngBitsPerColorPopUp", "Bits per Colour:", &CLVExportSheet::pngBitsPerColorAction);
        c_->pngColorSpacePopUp = popup("pngColorSpacePopUp", "Colour Space:", &CLVExportSheet::pngColorSpaceAction);
        c_->pngInterlaceButton = check("pngInterlaceButton", "Interlaced", &CLVExportSheet::pngInterlaceAction);
        break;
    case FileTypeCode::GIF:
        c_->gifExportColorTablePopUp = popup("gifExportColorTablePopUp", "Colours:", &CLVExportSheet::exportColorTableAction);
        c_->gifDitherButton = check("gifDitherButton", "Dither", &CLVExportSheet::gifDitherAction);
        c_->gifTransparentColorPopUp =
            popup("gifTransparentColorPopUp", "Transparent Colour:", &CLVExportSheet::exportTransparentIndexAction);
        break;
    case FileTypeCode::BMP:
        c_->bmpColorDepthPopUp = popup("bmpColorDepthPopUp", "Colour Depth:", &CLVExportSheet::bmpExportColorDepthPopUpAction);
        c_->bmpExportColorTablePopUp =
            popup("bmpExportColorTablePopUp", "Colour List:", &CLVExportSheet::bmpExportColorTablePopUpAction);
        // Shows the chosen list's colours; choosing one does nothing.
        c_->bmpShowColorsPopUp = new QComboBox(page);
        c_->bmpShowColorsPopUp->setObjectName(QStringLiteral("bmpShowColorsPopUp"));
        form->addRow(QString(), c_->bmpShowColorsPopUp);
        break;
    case FileTypeCode::PDF:
        c_->pdfPaginationPopUp = popup("pdfPaginationPopUp", "Pages:", &CLVExportSheet::pdfPaginationAction);
        c_->pdfMasterLayerPopup = popup("pdfMasterLayerPopup", "Master Layer:", &CLVExportSheet::pdfMasterLayerAction);
        c_->pdfXMirrorCheckbox = toggle("pdfXMirrorCheckbox", "Mirror Horizontally", &CLVExportSheet::pdfXMirrorAction);
        c_->pdfYMirrorCheckbox = toggle("pdfYMirrorCheckbox", "Mirror Vertically", &CLVExportSheet::pdfYMirrorAction);
        break;
    case FileTypeCode::SVG:
        c_->svgProfilePopup = popup("svgProfilePopup", "Profile:", &CLVExportSheet::svgProfileAction);
        c_->svgFontPopup = popup("svgFontPopup", "Text:", &CLVExportSheet::svgFontAction);
        c_->svgGlyphsPopup = popup("svgGlyphsPopup", "Embedded Fonts:", &CLVExportSheet::svgGlyphsAction);
        c_->svgCompressCheckbox = toggle("svgCompressCheckbox", "Compress", &CLVExportSheet::svgCompressAction);
        c_->svgTidyFormattingCheckbox =
            toggle("svgTidyFormattingCheckbox", "Tidy Formatting", &CLVExportSheet::svgTidyFormattingAction);
        c_->svgEmbedImagesCheckbox = toggle("svgEmbedImagesCheckbox", "Embed Images", &CLVExportSheet::svgEmbedImagesAction);
        c_->svgOverwriteImagesCheckbox =
            toggle("svgOverwriteImagesCheckbox", "Overwrite Images", &CLVExportSheet::svgOverwriteImagesAction);
        c_->svgDOMIdsCheckbox = toggle("svgDOMIdsCheckbox", "DOM Identifiers", &CLVExportSheet::svgDomIdsAction);
        break;
    case FileTypeCode::CSV:
        c_->csvStringEncodingPopUp = popup("csvStringEncodingPopUp", "Encoding:", &CLVExportSheet::csvStringEncodingAction);
        break;
    case FileTypeCode::DXF:
        c_->dxfExportLayersPopUp = popup("dxfExportLayersPopUp", "Layers:", &CLVExportSheet::dxfExportLayersAction);
        c_->dxfExportRevisionPopUp = popup("dxfExportRevisionPopUp", "Revision:", &CLVExportSheet::dxfExportRevisionAction);
        break;
    case FileTypeCode::Keynote:
        c_->keynoteMappingPopUp = popup("keynoteMappingPopUp", "Slides:", &CLVExportSheet::keynoteExportMappingAction);
        break;
    default:
        break;
    }
    return page;
}

// Fills the lists that depend neither on the document nor on the current options. The PNG pop-ups,
// Keynote mappings, PDF master layers, GIF transparent colours and BMP colour lists are filled by
// their sync code instead.
void CLVExportSheet::buildFileTypesPopup()
{
    for (auto &[type, popup] : c_->contents)
        exportSheetFill(popup, CLVExport::exportContentNames());
    for (auto &[type, popup] : c_->background) {
        if (type == FileTypeCode::JPEG) {
            QStringList titles;
            // JPEG is offered just the background codes 2 to 5; the other types get the full list.
            for (const std::int32_t code : {2, 3, 4, 5})
                titles.append(CLVExport::exportBackgroundNameFromType(code, true));
            exportSheetFill(popup, titles);
        } else {
            exportSheetFill(popup, CLVExport::exportBackgroundNames());
        }
    }
    for (auto &[type, popup] : c_->interpolation)
        exportSheetFill(popup, CLVExport::imageInterpolationNames());
    exportSheetFill(c_->gifExportColorTablePopUp, CLVExport::exportColorTableNames());
    exportSheetFill(c_->bmpColorDepthPopUp, CLVWinImageSpec::colorDepthWISNames());
    QStringList tiffSpaces = CLVExport::tiffColorSpaceNames();
    // TIFF offers three more colour spaces than the shared list, appended at its end so that the
    // order of the others does not change.
    for (const std::int32_t code : {10, 11, 12})
        tiffSpaces.append(CLVExport::nameFromExportColorSpace(code, true));
    exportSheetFill(c_->tiffColorSpacePopUp, tiffSpaces);
    // JPEG uses the list of PNG names, and both actions turn the title back into a code with
    // exportSheetSupportedSpaceCode.
    exportSheetFill(c_->jpgColorSpacePopUp, CLVExport::pngColorSpaceNames());
    exportSheetFill(c_->pdfPaginationPopUp, CLVExport::pdfPaginationNames());
    exportSheetFill(c_->svgProfilePopup, svgProfileStrings());
    exportSheetFill(c_->svgFontPopup, svgFontModeStrings());
    exportSheetFill(c_->svgGlyphsPopup, svgGlyphSetStrings());
    exportSheetFill(c_->csvStringEncodingPopUp, CLVExport::csvStringEncodingNames());
    exportSheetFill(c_->dxfExportLayersPopUp, CLVExport::dxfExportLayersNames());
    exportSheetFill(c_->dxfExportRevisionPopUp, dxfExportRevisionStrings());
}

// --- synchronising ---------------------------------------------------------------------------

int CLVExportSheet::visibleLayerCount() const
{
    // Without a document the count is 0, which disables the choices that need two visible layers.
    if (!document_)
        return 0;
    std::vector<CLVLayer *> visible;
    document_->loadVisibleLayers(&visible);
    return int(visible.size());
}

bool CLVExportSheet::multiplePagesWithGraphics() const
{
    return document_ && document_->numberOfPagesWithGraphics() > 1;
}

// Shows the stored contents and decides which items can be chosen. "Individual layers" ends up
// disabled here for every type; the SVG sync switches it on again afterwards, so that step has to
// follow this call.
void CLVExportSheet::selectWithExportContentPopup(QComboBox *popup)
{
    const QString selected = CLVExport::exportContentNameFromType(std::int32_t(ExportContents::SelectedGraphics), true);
    // Selected graphics can be chosen when a canvas exists and has a selection. If the option is
    // already stored and the selection is gone, the item is still shown, but disabled.
    const bool anySelected = canvas_ && !canvas_->selection().orderedSelectedGraphics().empty();
    for (int i = 0; i < popup->count(); ++i)
        exportSheetEnableItem(popup, popup->itemText(i), popup->itemText(i) != selected || anySelected);
    exportSheetSelect(popup, CLVExport::exportContentNameFromType(options().exportContents(), true));
    exportSheetEnableItem(popup, CLVExport::exportContentNameFromType(kExportSheetIndividualLayers, true), false);
}

// A factor of 2 puts 144 in the fields. Those on hidden pages are written too, so a change of type
// does not bring up an old value.
void CLVExportSheet::showResolution()
{
    for (auto &[type, field] : c_->expand) {
        ExportSheetEntry entry(field);
        setControlDoubleValue(entry, kExportSheetPointsPerInch * options().expandFactor());
    }
}

// The options store the complement of what is shown: a factor of 0.25 gives a compression of 0.75,
// slider position 750 and the text "0.75".
void CLVExportSheet::showCompression()
{
    const double compression = 1 - options().compressionFactor();
    const QSignalBlocker blocker(c_->jpgCompressionSlider);
    // Rounded, not truncated: with a factor of 0.9 the product is slightly below 100 in floating
    // point, and a plain cast would set the slider to 99.
    c_->jpgCompressionSlider->setValue(int(std::lround(compression * 1000)));
    // asprintf writes a point whatever the locale, so the local separator is put in afterwards;
    // exportSheetTypedNumber expects that separator when it reads the field back.
    QString text = QString::asprintf("%.2f", compression);
    text.replace(QLatin1Char('.'), localeDecimalSeparator());
    c_->jpgCompressionTextField->setText(text);
}

// Copies the options into the controls of one page; controls of other types are mostly left alone
// and catch up when their type is chosen. PDF and Keynote also correct a stored choice which the
// document no longer allows.
void CLVExportSheet::syncViewForExportFileType(FileTypeCode type)
{
    CLVExport &o = options();
    const std::int32_t code = std::int32_t(type);
    // Backgrounds are stored per file type: the slot picks the pop-up, the code picks the stored
    // value.
    const auto background = [&](FileTypeCode slot, std::int32_t from) {
        exportSheetSelect(c_->background[slot], CLVExport::exportBackgroundNameFromType(o.exportBackgroundWithType(from), true));
    };
    // The part common to the bitmap pages. The count tests keep BMP, without a resolution field,
    // and JPEG and GIF, without interpolation, from adding null entries to the maps.
    const auto bitmapCommon = [&](FileTypeCode slot) {
        if (c_->interpolation.count(slot))
            exportSheetSelect(c_->interpolation[slot], CLVExport::nameFromImageInterpolation(o.imageInterpolation(), true));
        exportSheetCheck(c_->antialias[slot], o.antialias());
        selectWithExportContentPopup(c_->contents[slot]);
        if (c_->expand.count(slot)) {
            ExportSheetEntry entry(c_->expand[slot]);
            setControlDoubleValue(entry, kExportSheetPointsPerInch * o.expandFactor());
        }
    };
    switch (type) {
    case FileTypeCode::PDF:
        background(type, code);
        selectWithExportContentPopup(c_->contents[type]);
        syncPDFView();
        break;
    case FileTypeCode::TIFF:
        background(type, code);
        exportSheetSelect(c_->tiffColorSpacePopUp, CLVExport::nameFromExportColorSpace(o.tiffColorSpace(), true));
        bitmapCommon(type);
        updateTiffFileSize();
        break;
    case FileTypeCode::JPEG:
        exportSheetSelect(c_->jpgColorSpacePopUp, exportSheetSupportedSpaceName(o.jpgColorSpace()));
        background(type, code);
        bitmapCommon(type);
        showCompression();
        break;
    case FileTypeCode::PNG:
        // Refilling moves the choice to the first item, so the stored value is selected right
        // after it.
        exportSheetFill(c_->pngAlphaPopUp, imageAlphaStrings());
        exportSheetSelect(c_->pngAlphaPopUp, imageAlphaString(o.imageAlpha(), true));
        exportSheetFill(c_->pngBitsPerColorPopUp, bitsPerColorStrings());
        exportSheetSelect(c_->pngBitsPerColorPopUp, bitsPerColorString(o.bitsPerColor()));
        background(type, code);
        bitmapCommon(type);
        c_->expand[type]->setEnabled(true);
        exportSheetCheck(c_->pngInterlaceButton, o.pngInterlace());
        exportSheetFill(c_->pngColorSpacePopUp, CLVExport::pngColorSpaceNames());
        exportSheetSelect(c_->pngColorSpacePopUp, exportSheetSupportedSpaceName(o.pngColorSpace()));
        break;
    case FileTypeCode::GIF:
        // A colour list is shown by its own name, while the fixed tables are shown by the name of
        // their code.
        exportSheetSelect(c_->gifExportColorTablePopUp,
                          o.exportColorTable() == std::int32_t(ExportColorTable::List)
                              ? o.exportColorList()
                              : CLVExport::nameFromExportColorTable(o.exportColorTable(), true));
        background(type, code);
        exportSheetCheck(c_->gifDitherButton, o.gifDither());
        bitmapCommon(type);
        // Needs the stored colour table, since the transparent colours offered are taken from it.
        buildAndSyncTransparentColorPopup();
        break;
    case FileTypeCode::BMP:
        background(type, code);
        bitmapCommon(type);
        exportSheetSelect(c_->bmpColorDepthPopUp, CLVWinImageSpec::nameFromColorDepthWIS(o.bmpSpec().colorDepthWIS(), true));
        loadBmpColorListPopups();
        break;
    case FileTypeCode::SVG:
    case FileTypeCode::CompressedSVG: {
        exportSheetCheck(c_->svgCompressCheckbox, o.svgCompress());
        exportSheetCheck(c_->svgTidyFormattingCheckbox, o.tidyFormatting());
        exportSheetCheck(c_->svgEmbedImagesCheckbox, o.svgEmbedImages());
        // Overwriting is offered while images are not embedded. The stored value is still shown in
        // the disabled box and is not reset.
        c_->svgOverwriteImagesCheckbox->setEnabled(!o.svgEmbedImages());
        exportSheetCheck(c_->svgOverwriteImagesCheckbox, o.svgOverwriteImages());
        exportSheetCheck(c_->svgDOMIdsCheckbox, o.svgDOMIds());
        exportSheetSelect(c_->svgProfilePopup, svgProfileString(o.svgProfile()));
        exportSheetSelect(c_->svgFontPopup, svgFontModeString(o.svgFont(), true));
        const bool glyphs = o.svgFont() == kExportSheetSvgTextMode;
        c_->svgGlyphsPopup->setEnabled(glyphs);
        // When the text mode has no use for glyph sets, the disabled pop-up shows the name for
        // this fixed code; the stored set is untouched and returns with the mode.
        exportSheetSelect(c_->svgGlyphsPopup, glyphs ? svgGlyphSetString(o.svgGlyphs(), true) : svgGlyphSetString(77321, true));
        QComboBox *contents = c_->contents[FileTypeCode::SVG];
        selectWithExportContentPopup(contents);
        // Exporting layers separately needs a document with more than one layer, of which more
        // than one is visible. Two layers with one hidden leave the item disabled.
        const bool layers = document_ && document_->layers().size() > 1 && visibleLayerCount() > 1;
        // Must come after selectWithExportContentPopup, which has just disabled this item.
        exportSheetEnableItem(contents, CLVExport::exportContentNameFromType(kExportSheetIndividualLayers, true), layers);
        break;
    }
    case FileTypeCode::DXF:
        exportSheetSelect(c_->dxfExportLayersPopUp, CLVExport::nameFromDXFExportLayers(o.dxfExportLayers(), true));
        exportSheetSelect(c_->dxfExportRevisionPopUp, dxfExportRevisionString(o.dxfExportRevision()));
        break;
    case FileTypeCode::CSV:
        selectWithExportContentPopup(c_->contents[type]);
        exportSheetSelect(c_->csvStringEncodingPopUp, CLVExport::nameFromCSVStringEncoding(o.csvStringEncoding(), true));
        break;
    case FileTypeCode::Keynote:
        selectWithExportContentPopup(c_->contents[type]);
        buildKeynoteExportMappingPopup();
        break;
    default:
        break;
    }
}

// Brings the PDF controls in line with options and document, and first corrects the pagination.
// Contents, pagination, mirroring and master layer affect one another's controls, so the PDF
// actions call it again after their change.
void CLVExportSheet::syncPDFView()
{
    CLVExport &o = options();
    const int visible = visibleLayerCount();
    const bool pages = multiplePagesWithGraphics();
    // More than one PDF page needs the full drawing area, plus either several pages with graphics
    // or at least two visible layers.
    const bool possible = o.exportContents() == kExportSheetFullDrawingArea && (pages || visible >= 2);
    // Multiple pages needs a test of its own. With three visible layers and one page with
    // graphics, pagination is possible, yet a stored "multiple pages" still goes back to a single
    // page.
    if (!possible || (o.pdfPagination() == kExportSheetMultiplePages && !pages))
        o.setPDFPagination(kExportSheetSinglePage);
    QComboBox *pagination = c_->pdfPaginationPopUp;
    exportSheetSelect(pagination, CLVExport::nameFromPDFPagination(o.pdfPagination(), true));
    pagination->setEnabled(possible);
    exportSheetEnableItem(pagination, CLVExport::nameFromPDFPagination(kExportSheetLayersAsPages, true), possible && visible >= 2);
    exportSheetEnableItem(pagination, CLVExport::nameFromPDFPagination(kExportSheetMultiplePages, true), possible && pages);
    exportSheetCheck(c_->pdfXMirrorCheckbox, o.pdfXMirror());
    exportSheetCheck(c_->pdfYMirrorCheckbox, o.pdfYMirror());
    QStringList titles{exportSheetText("None")};
    std::vector<CLVLayer *> layers;
    if (document_)
        document_->loadVisibleLayers(&layers);
    // Layer names are listed when a choice makes sense. Otherwise a single entry stands in: the
    // first visible layer's name, or "Paper" when there is none or it has no name.
    if (possible && layers.size() >= 2) {
        for (const CLVLayer *layer : layers)
            titles.append(layer->layerName());
    } else {
        const QString first = layers.empty() ? QString() : layers.front()->layerName();
        titles.append(first.isEmpty() ? QStringLiteral("Paper") : first);
    }
    exportSheetFill(c_->pdfMasterLayerPopup, titles);
    // Puts the separator between "None" at index 0 and the names, which therefore start at index
    // 2.
    c_->pdfMasterLayerPopup->insertSeparator(1);
    const QString master = document_ ? document_->masterLayerName() : QString();
    // No master layer, or one whose name is not in the list, gives -1 and is shown as "None"; the
    // document keeps its stored name.
    const int index = master.isEmpty() ? -1 : c_->pdfMasterLayerPopup->findText(master);
    const QSignalBlocker blocker(c_->pdfMasterLayerPopup);
    c_->pdfMasterLayerPopup->setCurrentIndex(index < 0 ? 0 : index);
    // A master layer can be picked when layers become pages; with the other paginations the pop-up
    // is just for display.
    c_->pdfMasterLayerPopup->setEnabled(o.pdfPagination() == kExportSheetLayersAsPages);
}

// Makes the stored mapping fit the document, writes it back to the options and rebuilds the list
// to match.
void CLVExportSheet::buildKeynoteExportMappingPopup()
{
    CLVExport &o = options();
    const bool full = o.exportContents() == kExportSheetFullDrawingArea;
    // Counts the document's layers, hidden ones included, unlike the PDF and SVG rules, which look
    // at visible layers.
    const bool layers = full && document_ && document_->layers().size() >= 2;
    const bool pages = full && multiplePagesWithGraphics();
    std::int32_t mapping = o.keynoteExportMapping();
    // Mapping 1 needs layers and mapping 2 needs pages; each falls back to the other if that is
    // possible, else to 0. With one layer and several pages, a stored 1 becomes 2. The "else if"
    // keeps a value just replaced from being tested again.
    if (mapping == 1 && !layers)
        mapping = pages ? 2 : 0;
    else if (mapping == 2 && !pages)
        mapping = layers ? 1 : 0;
    o.setKeynoteExportMapping(mapping);
    QComboBox *popup = c_->keynoteMappingPopUp;
    exportSheetFill(popup, CLVExport::keynoteExportMappingNames());
    popup->setEnabled(true);
    exportSheetEnableItem(popup, CLVExport::nameFromKeynoteExportMapping(1, true), layers);
    exportSheetEnableItem(popup, CLVExport::nameFromKeynoteExportMapping(2, true), pages);
    exportSheetSelect(popup, CLVExport::nameFromKeynoteExportMapping(mapping, true));
}

// Shows the estimated size, 0 without a document. 8000000 is still black, 9000000 is red with
// "(bytes)", and 25000000 is red with the warning. Actions on other pages call this too, so it
// relies on the TIFF labels having been made in the constructor.
void CLVExportSheet::updateTiffFileSize()
{
    const std::int64_t size = document_ ? tiffExportSizeEstimate(options(), *document_, exportCanvas_) : 0;
    c_->tiffFileSizeTextField->setText(QString::number(size));
    QPalette palette = c_->tiffFileSizeTextField->palette();
    palette.setColor(QPalette::WindowText, size > kExportSheetTiffRedSize ? Qt::red : Qt::black);
    c_->tiffFileSizeTextField->setPalette(palette);
    c_->tiffSizeWarningTextField->setText(size > kExportSheetTiffWarnSize ? exportSheetText("Warning: large size.")
                                                                           : exportSheetText("(bytes)"));
}

// --- actions ---------------------------------------------------------------------------------

void CLVExportSheet::record()
{
    // Hands the options and the controller's format services to the recording routine, then marks
    // the document as changed. Call it after the option is set, since it passes on the values of
    // that moment.
    recordExportOptions(options(), controller_.formatServices());
    if (document_)
        document_->updateChangeCount();
}

// Takes over a resolution still being typed when the sheet ends, because editingFinished may not
// have come yet. Types without such a field skip that step. For JPEG the compression is shown
// again from the options, not read from its field.
void CLVExportSheet::exitEditing()
{
    const FileTypeCode type = currentFileType();
    if (const auto field = c_->expand.find(type); field != c_->expand.end()) {
        const double resolution = clampedExportResolution(exportSheetTypedNumber(field->second));
        options().setExpandFactor(resolution / kExportSheetPointsPerInch);
        showResolution();
    }
    if (type == FileTypeCode::JPEG)
        showCompression();
}

// The central switch of type: stores it, shows its page, syncs the controls and adapts the save
// panel. Both the pop-up and runExportDocumentWithFileType come through here.
void CLVExportSheet::fileTypeAction(FileTypeCode type)
{
    if (!isExportSheetFileType(type))
        return;
    // The pop-up stands for both SVG forms, and the compress option decides which one is stored.
    // Choosing SVG with compression on stores CompressedSVG, while the pop-up goes on showing SVG.
    if (type == FileTypeCode::SVG && options().svgCompress())
        type = FileTypeCode::CompressedSVG;
    options().setExportFileType(std::int32_t(type));
    // Without the blocker the setCurrentIndex below would signal a change and enter this method a
    // second time.
    const QSignalBlocker blocker(fileTypePopUp_);
    const FileTypeCode shown = type == FileTypeCode::CompressedSVG ? FileTypeCode::SVG : type;
    fileTypePopUp_->setCurrentIndex(fileTypePopUp_->findData(int(shown)));
    // at() throws for a type without a page, so the types accepted by the test at the top and the
    // types given pages in the constructor must agree.
    pages_->setCurrentIndex(pageIndex_.at(type));
    syncViewForExportFileType(type);
    setSavePanelTypes(true);
}

// Stores a new resolution. Typing 300 gives a factor of 300 / 72, about 4.167, provided
// clampedExportResolution lets 300 pass.
void CLVExportSheet::expandAction(QLineEdit *field)
{
    const double typed = exportSheetTypedNumber(field);
    // The field shows a converted and formatted number, so reading it back can differ slightly.
    // Differences up to 0.05 count as no change, and leaving the field untouched records nothing.
    if (std::abs(typed - kExportSheetPointsPerInch * options().expandFactor()) > 0.05) {
        options().setExpandFactor(clampedExportResolution(typed) / kExportSheetPointsPerInch);
        showResolution();
        record();
    }
    updateTiffFileSize();
}

// Serves the slider and the typed field alike and takes the compression as shown, not the stored
// complement.
void CLVExportSheet::compressionAction(double compression)
{
    // The tolerance is half a slider step, so a move by one step of 0.001 counts while
    // floating-point noise does not. A typed 1.5 is clamped to 1 and stored as a factor of 0.
    if (std::abs(compression - (1 - options().compressionFactor())) > 0.0005) {
        options().setCompressionFactor(1 - std::clamp(compression, 0.0, 1.0));
        record();
    }
    // Runs even without a change, so that slider and field agree again and an out-of-range entry
    // is replaced by the value in force.
    showCompression();
}

void CLVExportSheet::exportContentAction(const QString &title)
{
    options().setExportContents(CLVExport::exportContentTypeFromName(title, true));
    record();
    // The whole page is synced because other controls hang on the contents: PDF pagination and
    // Keynote mapping are possible just for the full drawing area.
    syncViewForExportFileType(currentFileType());
    updateTiffFileSize();
}

void CLVExportSheet::exportBackgroundAction(const QString &title)
{
    // The current file type goes along, so a background chosen for one type does not replace that
    // of another.
    options().setExportBackground(CLVExport::exportBackgroundTypeFromName(title, true), options().exportFileType());
    record();
}

void CLVExportSheet::antialiasAction(bool on)
{
    options().setAntialias(on);
    record();
    updateTiffFileSize();
}

void CLVExportSheet::gifDitherAction(bool on)
{
    options().setGifDither(on);
    record();
}

void CLVExportSheet::pngInterlaceAction(bool on)
{
    options().setPngInterlace(on);
    record();
}

void CLVExportSheet::exportInterpolationAction(const QString &title)
{
    options().setImageInterpolation(CLVExport::imageInterpolationFromName(title, true));
    record();
}

void CLVExportSheet::exportColorTableAction(const QString &title)
{
    const std::int32_t code = CLVExport::exportColorTableFromName(title, true);
    options().setExportColorTable(code);
    // The title is kept as the list's name when the code says a colour list was chosen; for a
    // fixed table the name is cleared, so no old list name lingers.
    options().setExportColorList(code == std::int32_t(ExportColorTable::List) ? title : QString());
    // The transparent colours come from the table, so their pop-up is rebuilt at once.
    buildAndSyncTransparentColorPopup();
    record();
}

void CLVExportSheet::exportTransparentIndexAction(const QString &title)
{
    const std::int32_t code = CLVExport::exportTransparentColorFromName(title, true);
    options().setExportTransparentColor(code);
    // The position is read before the pop-up is rebuilt below, and it tells apart colours that
    // share a name, which the title cannot do.
    const int position = c_->gifTransparentColorPopUp ? c_->gifTransparentColorPopUp->currentIndex() : -1;
    // Stores the place within the colour list, without the fixed entries at the top: with two of
    // those, position 5 becomes 3. A fixed entry stores -1, which
    // buildAndSyncTransparentColorPopup takes as "no colour from the list".
    options().setIndexTansparentColor(code == std::int32_t(ExportTransparentColor::List)
                                          ? std::max(0, position - CLVExport::numberFixedTransparentColorNames())
                                          : -1);
    buildAndSyncTransparentColorPopup();
    record();
}

// The transparent colour: "Don't Use", "Automatic", then the colours of the chosen table with
// their swatches; the stored index selects its colour, or the first when the table is shorter.
void CLVExportSheet::buildAndSyncTransparentColorPopup()
{
    QComboBox *popup = c_->gifTransparentColorPopUp;
    if (!popup)
        return;
    const CLVExport &o = options();
    const std::shared_ptr<const CLVColorList> list = o.gifColorListWithBitmapImageRep(QImage(), o.exportColorTable());
    exportSheetFill(popup, CLVExport::exportTransparentColorNamesWithColorList(list.get()));
    const int fixed = CLVExport::numberFixedTransparentColorNames();
    // Swatches start after the fixed entries, which have no colour. Without a list there is
    // nothing to paint.
    if (list)
        addColorsToPopup(*list, *popup, fixed, kExportSheetSwatchSize);
    const QSignalBlocker blocker(popup);
    if (o.indexTransparentColor() < 0) {
        popup->setCurrentIndex(popup->findText(CLVExport::nameFromExportTransparentColor(o.exportTransparentColor(), true)));
        return;
    }
    // With two fixed entries, index 3 means position 5. If the new table gives just four items,
    // the first colour at position 2 is shown, and with no colours at all the last fixed entry.
    // The stored index itself is not changed here.
    const qint64 position = o.indexTransparentColor() + fixed;
    popup->setCurrentIndex(position < popup->count() ? int(position) : std::min(fixed, popup->count() - 1));
}

void CLVExportSheet::tiffColorSpaceAction(const QString &title)
{
    options().setTIFFColorSpace(CLVExport::exportColorSpaceFromName(title, true));
    updateTiffFileSize();
}

void CLVExportSheet::pngColorSpaceAction(const QString &title)
{
    // A title outside the supported four changes nothing and records nothing.
    if (const std::optional<std::int32_t> code = exportSheetSupportedSpaceCode(title)) {
        options().setPNGColorSpace(*code);
        record();
    }
}

void CLVExportSheet::jpgColorSpaceAction(const QString &title)
{
    if (const std::optional<std::int32_t> code = exportSheetSupportedSpaceCode(title)) {
        options().setJPGColorSpace(*code);
        record();
    }
}

void CLVExportSheet::pngBitsPerColorAction(const QString &title)
{
    options().setBitsPerColor(bitsPerColorFromString(title));
    record();
    // Syncing refills the alpha and bits lists and selects what the options now hold, so the page
    // shows the stored result and not just the item clicked.
    syncViewForExportFileType(FileTypeCode::PNG);
}

void CLVExportSheet::pngAlphaAction(const QString &title)
{
    options().setImageAlpha(imageAlphaFromString(title, true));
    record();
    syncViewForExportFileType(FileTypeCode::PNG);
}

void CLVExportSheet::pdfPaginationAction(const QString &title)
{
    const std::int32_t code = CLVExport::pdfPaginationFromName(title, true);
    // Choosing the current pagination again does nothing; a real change is synced because the
    // master-layer pop-up depends on it.
    if (code != options().pdfPagination()) {
        options().setPDFPagination(code);
        syncPDFView();
    }
}

void CLVExportSheet::pdfXMirrorAction()
{
    // Flips the stored value whatever the box shows; syncPDFView then sets the box from the
    // option.
    options().setPDFXMirror(!options().pdfXMirror());
    syncPDFView();
}

void CLVExportSheet::pdfYMirrorAction()
{
    options().setPDFYMirror(!options().pdfYMirror());
    syncPDFView();
}

// The master layer is kept in the document, not in the export options. "None" is recognised by its
// position, as its text is translated and a layer could have the same name.
void CLVExportSheet::pdfMasterLayerAction(const QString &title)
{
    if (!document_)
        return;
    // The first item is "None".
    document_->setMasterLayerName(c_->pdfMasterLayerPopup->currentIndex() == 0 ? QString() : title);
    syncPDFView();
}

// Sets the panel's filters and default suffix to the current type. Qt adds the suffix to a name
// accepted without an extension, so the old extension has to be taken off when the type changes.
void CLVExportSheet::setSavePanelTypes(bool keepName)
{
    const FileTypeCode type = currentFileType();
    QStringList filters;
    QString suffix;
    if (type == FileTypeCode::SVG || type == FileTypeCode::CompressedSVG) {
        const bool compress = options().svgCompress();
        // Both SVG forms are offered, the one matching the compress option first, since Qt selects
        // the first filter of a new list.
        filters = {exportSheetNameFilter(compress ? FileTypeCode::CompressedSVG : FileTypeCode::SVG),
                   exportSheetNameFilter(compress ? FileTypeCode::SVG : FileTypeCode::CompressedSVG)};
        suffix = compress ? QStringLiteral("svgz") : QStringLiteral("svg");
    } else {
        filters = {exportSheetNameFilter(type)};
        suffix = extensionForFileType(type);
    }
    // The name typed so far stays, without its extension.
    auto *nameField = savePanel_->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    // Read before the filters change, because Qt's dialog may alter the name's extension when it
    // switches filter.
    const QString typed = nameField ? nameField->text() : QString();
    savePanel_->setNameFilters(filters);
    savePanel_->setDefaultSuffix(suffix);
    if (keepName && nameField && !typed.isEmpty()) {
        // Just the last extension goes: "plan.v2.pdf" becomes "plan.v2", and "plan" stays as it
        // is.
        const QFileInfo info(typed);
        nameField->setText(info.suffix().isEmpty() ? typed : info.completeBaseName());
    }
}

// Flips compression and keeps the file type in step with it, so that the type, the filters and the
// suffix describe the same form of SVG. The panel is updated after the type, as it reads both.
void CLVExportSheet::svgCompressAction()
{
    options().setSVGCompress(!options().svgCompress());
    if (currentFileType() == FileTypeCode::SVG || currentFileType() == FileTypeCode::CompressedSVG)
        options().setExportFileType(std::int32_t(options().svgCompress() ? FileTypeCode::CompressedSVG : FileTypeCode::SVG));
    setSavePanelTypes(true);
    syncViewForExportFileType(FileTypeCode::SVG);
}

void CLVExportSheet::svgDomIdsAction()
{
    options().setSVGDOMIds(!options().svgDOMIds());
    syncViewForExportFileType(FileTypeCode::SVG);
}

void CLVExportSheet::svgEmbedImagesAction()
{
    options().setSVGEmbedImages(!options().svgEmbedImages());
    // Also updates the overwrite box, which is disabled while images are embedded.
    syncViewForExportFileType(FileTypeCode::SVG);
}

void CLVExportSheet::svgOverwriteImagesAction()
{
    options().setSVGOverwriteImages(!options().svgOverwriteImages());
    syncViewForExportFileType(FileTypeCode::SVG);
}

void CLVExportSheet::svgTidyFormattingAction()
{
    options().setTidyFormatting(!options().tidyFormatting());
    syncViewForExportFileType(FileTypeCode::SVG);
}

void CLVExportSheet::svgProfileAction(const QString &title)
{
    options().setSVGProfile(svgProfileFromTitle(title));
    syncViewForExportFileType(FileTypeCode::SVG);
}

void CLVExportSheet::svgFontAction(const QString &title)
{
    options().setSVGFont(svgFontModeFromTitle(title, true));
    // The text mode decides whether the glyph-set pop-up is enabled, so the page is synced.
    syncViewForExportFileType(FileTypeCode::SVG);
}

void CLVExportSheet::svgGlyphsAction(const QString &title)
{
    options().setSVGGlyphs(svgGlyphSetFromTitle(title, true));
    syncViewForExportFileType(FileTypeCode::SVG);
}

void CLVExportSheet::csvStringEncodingAction(const QString &title)
{
    options().setCSVStringEncoding(CLVExport::csvStringEncodingFromName(title, true));
    syncViewForExportFileType(FileTypeCode::CSV);
}

void CLVExportSheet::dxfExportLayersAction(const QString &title)
{
    options().setDXFExportLayers(CLVExport::dxfExportLayersFromName(title, true));
    syncViewForExportFileType(FileTypeCode::DXF);
}

void CLVExportSheet::dxfExportRevisionAction(const QString &title)
{
    options().setDXFExportRevision(dxfExportRevisionFromString(title));
    syncViewForExportFileType(FileTypeCode::DXF);
}

// Passes the whole set of options on to the application's copy, when there is one. The comparison
// of addresses skips the assignment when the sheet is already editing that very object.
void CLVExportSheet::keynoteExportMappingAction(const QString &title)
{
    options().setKeynoteExportMapping(CLVExport::keynoteExportMappingFromName(title, true));
    // The application takes the options, but the mapping is not recorded in its states.
    if (CLVExport *application = controller_.formatServices().applicationExportOptions;
        application && application != &options())
        *application = options();
    if (document_)
        document_->updateChangeCount();
}

void CLVExportSheet::bmpExportColorDepthPopUpAction(const QString &title)
{
    // Must be a reference: the depth is set inside the options, and a copy would lose it.
    CLVBMPSpec &spec = options().bmpSpec();
    spec.setColorDepthWIS(CLVWinImageSpec::colorDepthWISFromName(title, true));
    // The colour list is synced after the new depth is set and before the page is reloaded,
    // because loadBmpColorListPopups builds its menu from the spec.
    spec.syncColorList();
    syncViewForExportFileType(FileTypeCode::BMP);
}

void CLVExportSheet::bmpExportColorTablePopUpAction(const QString &title)
{
    options().bmpSpec().setColorListNameWIS(title);
    syncViewForExportFileType(FileTypeCode::BMP);
}

// Rebuilds both BMP pop-ups from one menu description, so that the list chosen and the colours
// displayed belong together.
void CLVExportSheet::loadBmpColorListPopups()
{
    QComboBox *lists = c_->bmpExportColorTablePopUp;
    QComboBox *colors = c_->bmpShowColorsPopUp;
    if (!lists || !colors)
        return;
    // bmpColorListMenu works out titles, enabled items, selection and the list to view; the rest
    // of this method just transfers that to the widgets.
    const BmpColorListMenu menu = bmpColorListMenu(options().bmpSpec(), bmpKnownColorLists());
    const QSignalBlocker listsBlocker(lists);
    const QSignalBlocker colorsBlocker(colors);
    lists->clear();
    for (const BmpColorListMenuItem &item : menu.lists) {
        lists->addItem(item.title);
        exportSheetEnableItem(lists, item.title, item.enabled);
    }
    lists->setCurrentIndex(menu.selected);
    lists->setEnabled(menu.listsEnabled);
    colors->clear();
    if (menu.viewedList) {
        colors->addItem(exportSheetText("View Colors"));
        for (const QString &key : menu.viewedList->allKeys())
            colors->addItem(clvLocalizedString(key));
        // Swatches start at position 1, after the "View Colors" heading, in step with the colour
        // names added above.
        addColorsToPopup(*menu.viewedList, *colors, 1, kExportSheetSwatchSize);
    } else {
        colors->addItem(exportSheetText("NA"));
        exportSheetEnableItem(colors, colors->itemText(0), false);
    }
    colors->setEnabled(menu.viewEnabled);
    // Goes back to the first entry, which acts as the pop-up's heading, whichever colour was shown
    // before.
    colors->setCurrentIndex(0);
}

void CLVExportSheet::helpExportAction()
{
    // Built once, on first use. Both SVG forms lead to the same page, and a type that is not
    // listed, such as Keynote, opens the general export page.
    static const std::map<FileTypeCode, const char *> pages{
        {FileTypeCode::PDF, "exportPDF.htm"}, {FileTypeCode::CSV, "exportCSV.htm"},  {FileTypeCode::DXF, "exportDXF.htm"},
        {FileTypeCode::JPEG, "exportJPG.htm"}, {FileTypeCode::TIFF, "exportTiff.htm"}, {FileTypeCode::PNG, "exportPNG.htm"},
        {FileTypeCode::GIF, "exportGIF.htm"}, {FileTypeCode::BMP, "exportBMP.htm"},  {FileTypeCode::SVG, "exportSVG.htm"},
        {FileTypeCode::CompressedSVG, "exportSVG.htm"}};
    const auto page = pages.find(currentFileType());
    openDrawingHelpPage(document_, QString::fromLatin1(page == pages.end() ? "exportPanel.htm" : page->second));
}

// --- running an export -------------------------------------------------------------------------

void CLVExportSheet::runExportDocumentWithFileType(FileTypeCode type)
{
    // A second request while the sheet is open is ignored, so the run in progress keeps its type
    // and name.
    if (!document_ || running_)
        return;
    running_ = true;
    // A type the sheet offers replaces the stored one. CompressedSVG is left out, as the compress
    // option decides on it; asking for it keeps the stored type.
    if (isExportSheetFileType(type) && type != FileTypeCode::CompressedSVG)
        options().setExportFileType(std::int32_t(type));
    // The stored type may be one which the sheet does not offer; PDF then takes its place, so that
    // fileTypeAction accepts it.
    if (!isExportSheetFileType(currentFileType()))
        options().setExportFileType(std::int32_t(FileTypeCode::PDF));
    const std::vector<CLVLayer *> layers = individualExportLayers(*document_, options(), currentFileType());
    fileTypeAction(currentFileType());
    const QString folder = startingFolder();
    QString name = proposedExportName(*document_);
    // With layers to be exported one by one, the proposal is made for those layers and the folder.
    // It needs a known folder, otherwise the document's name stays.
    if (!layers.empty() && !folder.isEmpty())
        name = proposedLayerExportName(folder, layers);
    if (!folder.isEmpty())
        savePanel_->setDirectory(folder);
    // fileTypeAction above keeps a name typed earlier, so the field is emptied before the new
    // proposal goes in.
    if (auto *nameField = savePanel_->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        nameField->clear();
    savePanel_->selectFile(name);
    // The embedded dialog hides itself when it ends; it shows again with the sheet.
    savePanel_->show();
    fileTypePopUp_->setFocus();
    // Returns at once; the outcome arrives later in panelFinished.
    open();
}

// Tries four places in turn: the folder of this sheet's last successful export, the drawing's
// folder, the folder stored in the options, and the save dialogs' general start folder. The first
// two are taken if they still exist on disk.
QString CLVExportSheet::startingFolder() const
{
    if (!exportedFolder_.isEmpty() && QFileInfo(exportedFolder_).isDir())
        return exportedFolder_;
    if (document_ && !document_->fileURL().isEmpty()) {
        const QFileInfo drawing(document_->fileURL());
        if (drawing.dir().exists())
            return drawing.absolutePath();
    }
    const QString stored = options().resolvedExportURL();
    return stored.isEmpty() ? saveDialogStartFolder() : stored;
}

// The single end of a run, for Export and Cancel alike. It ends editing, closes the sheet and, if
// confirmed, writes the file.
void CLVExportSheet::panelFinished(bool confirmed)
{
    if (!running_)
        return;
    // Cleared before the sheet is closed, because done() with Rejected emits the signal that calls
    // this method again; the second call must find no run.
    running_ = false;
    // Comes before writing, so that a resolution still being typed counts for this export. It also
    // runs on Cancel, where the typed value is stored as well.
    exitEditing();
    if (canvas_)
        canvas_->selection().endEditing();
    // value(0) gives an empty string if the panel has no selection, where indexing the list
    // directly would fail.
    const QString chosen = confirmed ? savePanel_->selectedFiles().value(0) : QString();
    // The dialog is done with before the export runs, so its alert stands alone on the window.
    if (isVisible())
        QDialog::done(confirmed ? QDialog::Accepted : QDialog::Rejected);
    if (!confirmed || !document_)
        return;
    // Filled by a failing export. If it is still null after a failure, the general save error is
    // shown, so the alert has a text.
    CLVError error;
    if (!writeChosenExport(*document_, options(), chosen, controller_.formatServices(), &error))
        presentExportError(error.isNull() ? fileSaveError() : error);
    else {
        // Remembered after a successful export, and then the first choice of startingFolder for
        // the next run.
        exportedFolder_ = QFileInfo(chosen).absolutePath();
        noteSaveDialogChoice(chosen);
    }
}

void CLVExportSheet::presentExportError(const CLVError &error)
{
    // Created on the heap because open() returns while the alert is still showing;
    // WA_DeleteOnClose frees it later. Its parent is the sheet's parent window, as the sheet
    // itself has been closed by then.
    auto *alert = new QMessageBox(QMessageBox::Warning, error.description(), error.description(), QMessageBox::Ok,
                                  parentWidget());
    alert->setObjectName(QStringLiteral("ExportErrorAlert"));
    if (!error.failureReason().isEmpty())
        alert->setInformativeText(error.failureReason());
    alert->setWindowModality(Qt::WindowModal);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->open();
}

} // namespace velloran
