// The stored form of the print settings, the exchange with the print dialog, and the functions
// that read stored print settings without making a CLVPrintInfo.
#include "model/page/CLVPrintInfo.h"

#include "model/archive/CLVPrintInfoStoredValues_p.h"
#include "model/page/PaperCatalogue.h"

#include <cmath>

namespace velloran {

namespace {

// These strings are the keys of the stored form, shared by the writer, the loader and the
// functions that read a dictionary directly. Settings saved under a different spelling would read
// as absent, and a default or the current value would take their place without any error.
const QString kPIPrinterName = QStringLiteral("PrinterName");
const QString kPIJobDisposition = QStringLiteral("PrintJobDisposition");
const QString kPISavePath = QStringLiteral("PrintSavePath");
const QString kPIPaperName = QStringLiteral("PaperName");
const QString kPIOrientation = QStringLiteral("Orientation");
const QString kPIFallBackWidth = QStringLiteral("FallBackPaperSizeWidth");
const QString kPIFallBackHeight = QStringLiteral("FallBackPaperSizeHeight");
const QString kPIPaperWidth = QStringLiteral("PaperSizeWidth");
const QString kPIPaperHeight = QStringLiteral("PaperSizeHeight");
const QString kPIScalingFactor = QStringLiteral("PrintScalingFactor");
const QString kPILeftMargin = QStringLiteral("LeftMargin");
const QString kPIRightMargin = QStringLiteral("RightMargin");
const QString kPITopMargin = QStringLiteral("TopMargin");
const QString kPIBottomMargin = QStringLiteral("BottomMargin");
const QString kPIXMirror = QStringLiteral("XPrintMirror");
const QString kPIYMirror = QStringLiteral("YPrintMirror");
const QString kPIHorizontallyCentered = QStringLiteral("HorizontallyCentered");
const QString kPIVerticallyCentered = QStringLiteral("VerticallyCentered");
const QString kPIHorizontalPagination = QStringLiteral("HorizontalPagination");
const QString kPIVerticalPagination = QStringLiteral("VerticalPagination");
const QString kPICopies = QStringLiteral("Copies");
const QString kPIPrintAllPages = QStringLiteral("PrintAllPages");
const QString kPIFirstPage = QStringLiteral("FirstPage");
const QString kPILastPage = QStringLiteral("LastPage");
const QString kPIReversePageOrder = QStringLiteral("ReversePageOrder");
const QString kPIMustCollate = QStringLiteral("MustCollate");
const QString kPIPreviewPageNumber = QStringLiteral("PreviewPageNumber");

// Stands in for a margin that is absent or out of range when printablePageSizeFromPrintInfo works
// from a dictionary alone. The loader does not use it: there the object keeps the margin it
// already has.
constexpr double kStoredDefaultMargin = 18;

// A stored paper side: finite, positive and not absurd.
std::optional<double> storedPaperSide(const PlistDictionary &dictionary, QStringView key)
{
    const std::optional<double> side = storedNumberValue(dictionary, key);
    // An unusable side gives the same answer as an absent one, so callers need a single fallback
    // path for both.
    if (side && storedPositiveWithin(*side, kMaximumPaperSide))
        return side;
    return std::nullopt;
}

// A stored pair of paper sides, taken only whole and usable.
std::optional<Size> storedPaperSize(const PlistDictionary &dictionary, QStringView widthKey, QStringView heightKey)
{
    const std::optional<double> width = storedPaperSide(dictionary, widthKey);
    const std::optional<double> height = storedPaperSide(dictionary, heightKey);
    // A good side is dropped together with a bad one: a width of 612 without a height gives
    // nothing, so the loader never joins a stored width to a height from somewhere else.
    if (!width || !height)
        return std::nullopt;
    return Size{*width, *height};
}

// A stored margin: finite and between 0 and the largest paper side.
std::optional<double> storedMargin(const PlistDictionary &dictionary, QStringView key)
{
    const std::optional<double> margin = storedNumberValue(dictionary, key);
    // Zero is a valid margin, unlike a zero paper side. NaN fails both comparisons and so counts
    // as absent.
    if (margin && *margin >= 0 && *margin <= kMaximumPaperSide)
        return margin;
    return std::nullopt;
}

// Like the two load helpers after it, this writes only when the key yields a value, so a partial
// dictionary changes just the settings it carries.
void loadMargin(const PlistDictionary &dictionary, QStringView key, double &margin)
{
    if (const std::optional<double> stored = storedMargin(dictionary, key))
        margin = *stored;
}

void loadFlag(const PlistDictionary &dictionary, QStringView key, bool &flag)
{
    if (const std::optional<bool> stored = storedFlagValue(dictionary, key))
        flag = *stored;
}

// The template takes the member's own type, so the pagination modes, which the writer casts to an
// integer, load through the same path as the copies and page numbers.
template <typename Integer>
void loadInteger(const PlistDictionary &dictionary, QStringView key, Integer &integer)
{
    if (const std::optional<std::int64_t> stored = storedIntegerValue(dictionary, key))
        integer = static_cast<Integer>(*stored);
}

void insertNumber(PlistDictionary &dictionary, const QString &key, double value)
{
    dictionary.insert(key, storedNumber(value));
}

void insertInteger(PlistDictionary &dictionary, const QString &key, std::int64_t value)
{
    dictionary.insert(key, storedInteger(value));
}

void insertFlag(PlistDictionary &dictionary, const QString &key, bool flag)
{
    dictionary.insert(key, storedFlag(flag));
}

// A NaN or infinite margin coming back from the dialog leaves the current margin in place.
double marginOrFinite(double margin, double current)
{
    return std::isfinite(margin) ? margin : current;
}

} // namespace

// Settles paperName_ as a side effect. An unset or empty name is replaced by the default paper of
// the default printer, or by kLetterPaperName when none is found, and the result is kept. Asking
// for the stored form or the dialog settings can therefore change this object.
QString CLVPrintInfo::storedPaperNameOrDefault()
{
    if (!paperName_ || paperName_->isEmpty()) {
        QString defaultPaper;
        // The empty printer name makes the lookup follow the system's default printer; the null
        // arguments skip the lists that are not needed here.
        collectPrinterAndPaperNames(printers(), {}, nullptr, nullptr, nullptr, &defaultPaper);
        paperName_ = defaultPaper.isEmpty() ? QString::fromLatin1(kLetterPaperName) : defaultPaper;
    }
    return *paperName_;
}

// Writes the dictionary that loadPropertyListRepresentation reads back. Printer name, job
// disposition and save path are left out when unset; the other keys are written on every call.
PlistDictionary CLVPrintInfo::propertyListRepresentation()
{
    // The fallback is read before the paper size loads, which may change it.
    const Size fallBack = fallBackPaperSize_;
    const Size paper = paperSize();
    const QString paperName = storedPaperNameOrDefault();

    PlistDictionary dictionary;
    // Without a printer name the key is absent although the paper name is still written. The
    // loader then sees half a pair and looks up the default printer and paper instead of using the
    // stored paper name.
    if (printerName_)
        dictionary.insert(kPIPrinterName, PlistValue::string(*printerName_));
    if (printJobDisposition_)
        dictionary.insert(kPIJobDisposition, PlistValue::string(*printJobDisposition_));
    if (printSavePath_)
        dictionary.insert(kPISavePath, PlistValue::string(*printSavePath_));
    dictionary.insert(kPIPaperName, PlistValue::string(paperName));
    insertInteger(dictionary, kPIOrientation, orientation_);
    insertNumber(dictionary, kPIFallBackWidth, fallBack.width);
    insertNumber(dictionary, kPIFallBackHeight, fallBack.height);
    insertNumber(dictionary, kPIPaperWidth, paper.width);
    insertNumber(dictionary, kPIPaperHeight, paper.height);
    insertNumber(dictionary, kPIScalingFactor, printScalingFactor_);
    insertNumber(dictionary, kPILeftMargin, leftMargin_);
    insertNumber(dictionary, kPIRightMargin, rightMargin_);
    insertNumber(dictionary, kPITopMargin, topMargin_);
    insertNumber(dictionary, kPIBottomMargin, bottomMargin_);
    insertFlag(dictionary, kPIXMirror, xPrintMirror_);
    insertFlag(dictionary, kPIYMirror, yPrintMirror_);
    insertFlag(dictionary, kPIHorizontallyCentered, horizontallyCentered_);
    insertFlag(dictionary, kPIVerticallyCentered, verticallyCentered_);
    // The pagination modes are stored by number, so renumbering them would change what saved
    // settings mean.
    insertInteger(dictionary, kPIHorizontalPagination, static_cast<std::int64_t>(horizontalPagination_));
    insertInteger(dictionary, kPIVerticalPagination, static_cast<std::int64_t>(verticalPagination_));
    insertInteger(dictionary, kPICopies, copies_);
    insertFlag(dictionary, kPIPrintAllPages, printAllPages_);
    insertInteger(dictionary, kPIFirstPage, firstPage_);
    insertInteger(dictionary, kPILastPage, lastPage_);
    insertFlag(dictionary, kPIReversePageOrder, reversePageOrder_);
    insertFlag(dictionary, kPIMustCollate, mustCollate_);
    insertInteger(dictionary, kPIPreviewPageNumber, previewPageNumber_);
    return dictionary;
}

// Lays a stored dictionary over the settings the object already holds. A missing or unusable value
// leaves its member alone; the exception is the printer and paper names, which are taken as a pair
// or looked up afresh.
void CLVPrintInfo::loadPropertyListRepresentation(const PlistDictionary &dictionary)
{
    const std::optional<QString> printer = storedStringValue(dictionary, kPIPrinterName);
    const std::optional<QString> paper = storedStringValue(dictionary, kPIPaperName);
    if (printer && paper) {
        printerName_ = printer;
        paperName_ = paper;
    } else {
        // Half a pair would pair a printer with another printer's paper: take the defaults.
        QString defaultPrinter;
        QString defaultPaper;
        collectPrinterAndPaperNames(printers(), {}, nullptr, nullptr, &defaultPrinter, &defaultPaper);
        // When the system reports no default printer, or no default paper is found, the name
        // already held stays.
        if (!defaultPrinter.isEmpty())
            printerName_ = defaultPrinter;
        if (!defaultPaper.isEmpty())
            paperName_ = defaultPaper;
    }
    if (const std::optional<QString> disposition = storedStringValue(dictionary, kPIJobDisposition))
        printJobDisposition_ = disposition;
    if (const std::optional<QString> path = storedStringValue(dictionary, kPISavePath))
        printSavePath_ = path;
    loadInteger(dictionary, kPIOrientation, orientation_);
    // Setting the paper size also sets the fallback, so the stored fallback comes after it: a
    // drawing whose fallback differs from its paper keeps both through a save.
    if (const std::optional<Size> size = storedPaperSize(dictionary, kPIPaperWidth, kPIPaperHeight))
        setPaperSize(*size);
    // Written straight to the member, because setPaperSize would replace the paper size just
    // loaded. With a stored paper of 842 × 595 and a fallback of 612 × 792, the call above makes
    // both 842 × 595 and this step puts the fallback back to 612 × 792.
    if (const std::optional<Size> fallBack = storedPaperSize(dictionary, kPIFallBackWidth, kPIFallBackHeight))
        fallBackPaperSize_ = *fallBack;
    // Goes through the setter, as the dialog's factor does, so both sources meet the same rules.
    if (const std::optional<double> factor = storedNumberValue(dictionary, kPIScalingFactor))
        setPrintScalingFactor(*factor);
    loadMargin(dictionary, kPILeftMargin, leftMargin_);
    loadMargin(dictionary, kPIRightMargin, rightMargin_);
    loadMargin(dictionary, kPITopMargin, topMargin_);
    loadMargin(dictionary, kPIBottomMargin, bottomMargin_);
    loadFlag(dictionary, kPIXMirror, xPrintMirror_);
    loadFlag(dictionary, kPIYMirror, yPrintMirror_);
    loadFlag(dictionary, kPIHorizontallyCentered, horizontallyCentered_);
    loadFlag(dictionary, kPIVerticallyCentered, verticallyCentered_);
    loadInteger(dictionary, kPIHorizontalPagination, horizontalPagination_);
    loadInteger(dictionary, kPIVerticalPagination, verticalPagination_);
    loadInteger(dictionary, kPICopies, copies_);
    loadFlag(dictionary, kPIPrintAllPages, printAllPages_);
    loadInteger(dictionary, kPIFirstPage, firstPage_);
    loadInteger(dictionary, kPILastPage, lastPage_);
    loadFlag(dictionary, kPIReversePageOrder, reversePageOrder_);
    loadFlag(dictionary, kPIMustCollate, mustCollate_);
    loadInteger(dictionary, kPIPreviewPageNumber, previewPageNumber_);
}

// Gathers the settings for the print dialog. The two mirror flags and the preview page number are
// not handed over, and setSystemPrintSettings does not touch them, so they survive a trip through
// the dialog unchanged.
SystemPrintSettings CLVPrintInfo::systemPrintSettings()
{
    SystemPrintSettings settings;
    settings.printerName = resolveAndReturnPrinter();
    settings.paperSize = paperSize();
    settings.orientation = orientation_;
    settings.jobDisposition = printJobDisposition_;
    // An empty path is passed on as no path, so the receiver only has to test whether savePath is
    // set.
    if (printSavePath_ && !printSavePath_->isEmpty())
        settings.savePath = printSavePath_;
    settings.scalingFactor = printScalingFactor_;
    settings.leftMargin = leftMargin_;
    settings.rightMargin = rightMargin_;
    settings.topMargin = topMargin_;
    settings.bottomMargin = bottomMargin_;
    settings.horizontallyCentered = horizontallyCentered_;
    settings.verticallyCentered = verticallyCentered_;
    settings.horizontalPagination = horizontalPagination_;
    settings.verticalPagination = verticalPagination_;
    settings.copies = copies_;
    settings.printAllPages = printAllPages_;
    settings.firstPage = firstPage_;
    settings.lastPage = lastPage_;
    settings.reversePageOrder = reversePageOrder_;
    settings.mustCollate = mustCollate_;
    settings.paperName = storedPaperNameOrDefault();
    return settings;
}

void CLVPrintInfo::setSystemPrintSettings(const SystemPrintSettings &settings)
{
    // While virtualPrinter() holds, the printer name is kept whatever the dialog returns.
    // Otherwise a missing or empty name becomes kAnyPrinterName, so printerName_ is set after this
    // block.
    if (!virtualPrinter()) {
        const bool hasPrinter = settings.printerName && !settings.printerName->isEmpty();
        printerName_ = hasPrinter ? *settings.printerName : QString::fromLatin1(kAnyPrinterName);
    }
    // For these three optional values, absent means "no change", not "clear".
    if (settings.jobDisposition)
        printJobDisposition_ = settings.jobDisposition;
    if (settings.savePath)
        printSavePath_ = settings.savePath;
    if (settings.paperName)
        paperName_ = settings.paperName;
    orientation_ = settings.orientation;
    const Size size = settings.paperSize;
    // Both sides have to be usable: 612 × 0 changes nothing. The size is recorded as the fallback
    // only, not through setPaperSize.
    if (storedPositiveWithin(size.width, kMaximumPaperSide) && storedPositiveWithin(size.height, kMaximumPaperSide))
        fallBackPaperSize_ = size;
    setPrintScalingFactor(settings.scalingFactor);
    leftMargin_ = marginOrFinite(settings.leftMargin, leftMargin_);
    rightMargin_ = marginOrFinite(settings.rightMargin, rightMargin_);
    topMargin_ = marginOrFinite(settings.topMargin, topMargin_);
    bottomMargin_ = marginOrFinite(settings.bottomMargin, bottomMargin_);
    horizontallyCentered_ = settings.horizontallyCentered;
    verticallyCentered_ = settings.verticallyCentered;
    horizontalPagination_ = settings.horizontalPagination;
    verticalPagination_ = settings.verticalPagination;
    copies_ = settings.copies;
    printAllPages_ = settings.printAllPages;
    firstPage_ = settings.firstPage;
    lastPage_ = settings.lastPage;
    reversePageOrder_ = settings.reversePageOrder;
    mustCollate_ = settings.mustCollate;
}

// Makes a small dictionary describing a page of the given size. Naming a catalogue target as the
// printer matters: printablePageSizeFromPrintInfo then takes off no margins and does not turn the
// page, so width and height reach tileablePageSize as they were given.
PlistDictionary printInfoPropertyListForPaperSize(double width, double height)
{
    PlistDictionary dictionary;
    insertNumber(dictionary, kPIPaperWidth, width);
    insertNumber(dictionary, kPIPaperHeight, height);
    // Only a strictly greater width is landscape: 792 × 612 is landscape, a square 612 × 612 is
    // portrait.
    insertInteger(dictionary, kPIOrientation, width > height ? kLandscapeOrientation : kPortraitOrientation);
    dictionary.insert(kPIPrinterName, PlistValue::string(QString::fromLatin1(kElectronicPrepressPrinterName)));
    dictionary.insert(kPIPaperName, PlistValue::string(localizedCustomPaperName()));
    return dictionary;
}

// Works out the printable page from the dictionary alone: paper size, less margins, divided by the
// scaling, then turned. Margins are measured on the unscaled paper, so they have to come off
// before the division. With 612 × 792 stored, no margins and no printer, 18 comes off each edge
// and leaves 576 × 756.
Size printablePageSizeFromPrintInfo(const PlistDictionary &dictionary)
{
    const double scaling = storedNumberValue(dictionary, kPIScalingFactor).value_or(1);
    const double left = storedMargin(dictionary, kPILeftMargin).value_or(kStoredDefaultMargin);
    const double right = storedMargin(dictionary, kPIRightMargin).value_or(kStoredDefaultMargin);
    const double top = storedMargin(dictionary, kPITopMargin).value_or(kStoredDefaultMargin);
    const double bottom = storedMargin(dictionary, kPIBottomMargin).value_or(kStoredDefaultMargin);

    const Size localeSize = localeFallbackPaperSize();
    Size size;
    // The width is taken from the stored paper, then from the stored fallback, then from the
    // locale's paper.
    size.width = storedPaperSide(dictionary, kPIPaperWidth)
                     .value_or(storedPaperSide(dictionary, kPIFallBackWidth).value_or(localeSize.width));
    std::optional<double> height = storedPaperSide(dictionary, kPIPaperHeight);
    if (!height && dictionary.contains(kPIFallBackWidth))
        height = storedPaperSide(dictionary, kPIFallBackHeight);
    size.height = height.value_or(localeSize.height);

    const QString printer = storedStringValue(dictionary, kPIPrinterName).value_or(QString());
    // A missing or empty name, and kAnyPrinterName too, count as a real printer because
    // virtualPrinterName is false for them. A dictionary that names no printer therefore loses its
    // margins.
    const bool realPrinter = !virtualPrinterName(printer);
    if (realPrinter) {
        size.width -= left + right;
        size.height -= top + bottom;
    }
    // A scaling of 0.0001 or less, zero and negatives included, is ignored, which keeps the
    // division from failing or blowing up. Within 0.001 of 1 the size is left exact. At 0.5, 576 ×
    // 756 grows to 1152 × 1512.
    if (scaling > 0.0001 && std::abs(scaling - 1) > 0.001) {
        size.width /= scaling;
        size.height /= scaling;
    }
    if (realPrinter) {
        // Turning comes last, so left and right margins are taken from the width as stored,
        // whatever the orientation. A missing orientation reads as portrait.
        const std::int64_t orientation = storedIntegerValue(dictionary, kPIOrientation).value_or(kPortraitOrientation);
        size = sizeTurnedToOrientation(orientation, size);
    }
    return tileablePageSize(size);
}

} // namespace velloran
