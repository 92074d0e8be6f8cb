/*
 * Resolves the printer, paper and page size of print settings, and holds the default that new
 * settings are copied from. A request for the page runs from pageSize() through paperSize() to
 * loadPaperSize(), which settles the printer first and then tries one source of a size after
 * another. What is found is cached in the settings, along with any printer name or orientation
 * settled on the way. The shared default is held without printers, and a copy handed out gets
 * those of its caller.
 */
#include "model/page/CLVPrintInfo.h"

#include "foundation/LocalizedStrings.h"
#include "model/hosts/PrinterAccess.h"
#include "model/archive/CLVPrintInfoStoredValues_p.h"
#include "model/page/PaperCatalogue.h"

#include <cmath>
#include <optional>

namespace velloran {

namespace {

constexpr double kMinimumPrintScalingFactor = 0.00001;
constexpr double kMaximumPrintScalingFactor = 100000;
constexpr double kPrinterMargin = 18;
constexpr double kPrinterBottomMargin = 40;

SharedSettingsDefault<CLVPrintInfo> &sharedDefaultPrintInfo()
{
    static SharedSettingsDefault<CLVPrintInfo> shared;
    return shared;
}

bool hasZeroSide(Size size)
{
    return size.width == 0 || size.height == 0;
}

// A size from the printing system or a file that can stand as a paper size.
Size usablePaperSize(Size size)
{
    // One bad side rejects the whole size: 612 x -1 becomes 0 x 0, which hasZeroSide() reports, so
    // that loadPaperSize() moves on to its next source.
    const auto usable = [](double side) { return std::isfinite(side) && side > 0 && side <= kMaximumPaperSide; };
    return usable(size.width) && usable(size.height) ? size : Size{};
}

} // namespace

Size sizeTurnedToOrientation(std::int64_t orientation, Size size)
{
    // Both comparisons are strict, so a square size is left alone. 842 x 595 becomes 595 x 842 for
    // portrait and stays as it is for landscape.
    if (orientation == kPortraitOrientation ? size.width > size.height : size.height > size.width)
        return {size.height, size.width};
    return size;
}

Size tileablePageSize(Size size)
{
    // The test is written so that NaN, which fails every comparison, ends in the minimum.
    const auto side = [](double value) { return value >= kMinimumPageSide ? value : kMinimumPageSide; };
    return {side(size.width), side(size.height)};
}

CLVPrintInfo::CLVPrintInfo() : CLVPrintInfo(userDefaultPrintInfo()) {}

CLVPrintInfo::CLVPrintInfo(const PrinterAccess *printers) : CLVPrintInfo(userDefaultPrintInfo(printers)) {}

// The tag keeps this constructor apart from the public ones, which copy the shared default. Making
// that default starts here, so going through a public constructor instead would recurse without
// end.
CLVPrintInfo::CLVPrintInfo(FactoryTag, const PrinterAccess *printers)
    : fallBackPaperSize_(localeFallbackPaperSize()), printers_(printers)
{
}

const PrinterAccess &CLVPrintInfo::printers() const
{
    return printerAccessOr(printers_);
}

CLVPrintInfo CLVPrintInfo::makeDefaultDefault(const PrinterAccess *printers)
{
    CLVPrintInfo info{FactoryTag{}, printers};
    QString defaultPrinter;
    QString defaultPaper;
    collectPrinterAndPaperNames(info.printers(), {}, nullptr, nullptr, &defaultPrinter, &defaultPaper);
    // An empty answer leaves the optional without a value instead of holding an empty name.
    if (!defaultPrinter.isEmpty())
        info.printerName_ = defaultPrinter;
    if (!defaultPaper.isEmpty())
        info.paperName_ = defaultPaper;
    info.printJobDisposition_ = QString::fromLatin1(kPrintSpoolJob);
    info.printSavePath_ = QStringLiteral("?");
    return info;
}

// The shared default as it is first made: the factory settings of those printers and what the
// user stored. The default outlives the program whose printers it was made with: it keeps none.
CLVPrintInfo CLVPrintInfo::printInfoOfUserDefaults(const PrinterAccess *printers)
{
    CLVPrintInfo made = makeDefaultDefault(printers);
    loadStoredUserDefault(made, kPrintInfoDefaultsKey);
    // Cleared only after loading, because a stored form that lacks its printer or paper is
    // completed from the default printer.
    made.printers_ = nullptr;
    return made;
}

// The printers matter for the names only when the default is made here. A later caller with other
// printers gets the same stored names, and its own printers are asked when the paper is loaded.
CLVPrintInfo CLVPrintInfo::userDefaultPrintInfo(const PrinterAccess *printers)
{
    std::optional<CLVPrintInfo> current = sharedDefaultPrintInfo().current();
    if (!current)
        current = sharedDefaultPrintInfo().keep(printInfoOfUserDefaults(printers));
    // This changes the local copy; the kept default stays without printers.
    current->printers_ = printers;
    return *current;
}

void CLVPrintInfo::makeUserDefaultPrintInfo(const PrinterAccess *printers)
{
    // A default that is already there, perhaps set through setUserDefault(), must not be replaced
    // by the stored one.
    if (!sharedDefaultPrintInfo().current())
        sharedDefaultPrintInfo().set(printInfoOfUserDefaults(printers));
}

template <>
void setUserDefault<CLVPrintInfo>(const CLVPrintInfo &printInfo)
{
    CLVPrintInfo kept = printInfo;
    kept.setPrinters(nullptr);
    sharedDefaultPrintInfo().set(kept);
}

// The cache is not tied to the names: after setPrinterName() or setPaperName() the old size is
// still returned until loadPaperSize() is called.
Size CLVPrintInfo::paperSize()
{
    if (hasZeroSide(paperSize_))
        loadPaperSize();
    return paperSize_;
}

// The size is stored unchecked. Setting 0 x 0 makes the next paperSize() load again, with no
// earlier fallback to use.
void CLVPrintInfo::setPaperSize(Size size)
{
    paperSize_ = size;
    fallBackPaperSize_ = size;
}

void CLVPrintInfo::setPrintScalingFactor(double factor)
{
    // A factor out of range is not clamped: 200000 gives 1, not 100000. Zero and negative factors
    // become 1 too.
    const bool usable =
        std::isfinite(factor) && factor >= kMinimumPrintScalingFactor && factor <= kMaximumPrintScalingFactor;
    printScalingFactor_ = usable ? factor : 1;
}

bool CLVPrintInfo::virtualPrinter() const
{
    return printerName_ && virtualPrinterName(*printerName_);
}

bool CLVPrintInfo::electronicPageSize() const
{
    return paperName_ && electronicPageName(*paperName_);
}

// The default margins follow the paper name, not the printer. A virtual printer with an ordinary
// paper still gets 18 and 40 here, though pageSize() takes no margins off for it.
double CLVPrintInfo::defaultLeftMargin() const
{
    return electronicPageSize() ? 0 : kPrinterMargin;
}

double CLVPrintInfo::defaultRightMargin() const
{
    return electronicPageSize() ? 0 : kPrinterMargin;
}

double CLVPrintInfo::defaultTopMargin() const
{
    return electronicPageSize() ? 0 : kPrinterMargin;
}

double CLVPrintInfo::defaultBottomMargin() const
{
    return electronicPageSize() ? 0 : kPrinterBottomMargin;
}

std::int64_t CLVPrintInfo::defaultOrientation()
{
    // Returns before paperSize(), so asking about an ordinary paper neither loads a size nor
    // changes the printer name.
    if (!electronicPageSize())
        return kPortraitOrientation;
    const Size size = paperSize();
    return size.width > size.height ? kLandscapeOrientation : kPortraitOrientation;
}

std::optional<QString> CLVPrintInfo::resolveAndReturnPrinter()
{
    if (virtualPrinter())
        return std::nullopt;
    const PrinterAccess &access = printers();
    if (printerName_ && access.hasPrinter(*printerName_))
        return printerName_;
    const std::vector<PrinterDescription> printers = access.printers();
    if (printers.empty()) {
        printerName_ = QString::fromLatin1(kAnyPrinterName);
        return std::nullopt;
    }
    printerName_ = printers.front().name;
    return printerName_;
}

QString CLVPrintInfo::resolveAndReturnPrinterName()
{
    // The result is ignored because it is empty for a target or when there are no printers, while
    // printerName_ still holds a name in both cases.
    resolveAndReturnPrinter();
    return printerName_.value_or(QString());
}

void CLVPrintInfo::loadPaperSize()
{
    // Must come first: it can replace printerName_, which is compared below.
    const std::optional<QString> printer = resolveAndReturnPrinter();
    const QString paper = paperName_.value_or(QString());
    Size size = paperSize_;
    // For any other paper the old size is dropped, so that it cannot pass for the size of a newly
    // named paper.
    if (paper != localizedCustomPaperName()) {
        size = {};
        if (printer && !paper.isEmpty())
            size = usablePaperSize(printers().paperSize(*printer, paper));
    }
    if (hasZeroSide(size)) {
        size = paperSizeFromDefaultPaperName(paper);
        // A preset also decides the orientation: 1024 x 768 sets landscape, and so does a square.
        // The test above 1 keeps a 0 x 0 answer from changing it.
        if (size.width > 1 && size.height > 1 && printerName_ != QString::fromLatin1(kAnyPrinterName))
            orientation_ = size.height > size.width ? kPortraitOrientation : kLandscapeOrientation;
    }
    if (hasZeroSide(size)) {
        // Checked here because the setters accept any fallback size.
        size = usablePaperSize(fallBackPaperSize_);
        if (hasZeroSide(size))
            size = localeFallbackPaperSize();
    }
    // With a real printer the size stays as found and pageSize() turns it. A virtual printer's
    // size is not turned there, so it has to be turned before it is cached.
    if (!printer)
        size = sizeTurnedToOrientation(orientation_, size);
    paperSize_ = size;
    fallBackPaperSize_ = size;
}

Size CLVPrintInfo::pageSize()
{
    // Loading may change orientation_, so it has to happen before the orientation is used below.
    Size size = paperSize();
    const bool isVirtual = virtualPrinter();
    if (!isVirtual) {
        // Margins come off before scaling and turning. Paper of 612 x 792 with 18-point margins
        // leaves 576 x 756; a factor of 0.5 makes that 1152 x 1512, and landscape turns it to 1512
        // x 1152.
        size.width -= leftMargin_ + rightMargin_;
        size.height -= topMargin_ + bottomMargin_;
    }
    if (printScalingFactor_ > kMinimumPrintScalingFactor) {
        size.width /= printScalingFactor_;
        size.height /= printScalingFactor_;
    }
    if (!isVirtual)
        size = applyOrientation(orientation_, size);
    // Margins wider than the paper would leave no page to tile with.
    return tileablePageSize(size);
}

Size CLVPrintInfo::applyOrientation(std::int64_t orientation, Size size) const
{
    return virtualPrinter() ? size : sizeTurnedToOrientation(orientation, size);
}

QString CLVPrintInfo::resolveAndReturnPaperNameWithPaperNames(const QStringList &names)
{
    bool chosen = false;
    if (paperName_ && matchesLetter(*paperName_)) {
        for (const QString &name : names) {
            // The first letter name in the list wins and its spelling is stored: "US letter"
            // becomes "na-letter" if the list has that one first.
            if (name == *paperName_ || matchesLetter(name)) {
                paperName_ = name;
                chosen = true;
                break;
            }
        }
    } else if (paperName_ && names.contains(*paperName_)) {
        chosen = true;
    }
    // An empty list leaves the current name alone. The cached paper size is not reloaded in any
    // case.
    if (!chosen && !names.isEmpty())
        paperName_ = names.front();
    return paperName_.value_or(QString());
}

bool CLVPrintInfo::matchesLetter(const QString &name)
{
    for (const char *letter : {"Letter", "na-letter", "US letter", "na letter"}) {
        if (name.compare(QLatin1String(letter), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString CLVPrintInfo::orientationName(std::int64_t orientation, bool localize)
{
    if (orientation == kPortraitOrientation)
        return localize ? clvLocalizedString(QStringLiteral("Portrait")) : QStringLiteral("portrait");
    if (orientation == kLandscapeOrientation)
        return localize ? clvLocalizedString(QStringLiteral("Landscape")) : QStringLiteral("landscape");
    return {};
}

std::int64_t CLVPrintInfo::orientationFromString(const QString &name, bool localize)
{
    // The comparison is case-sensitive, so localize must match the way the name was made:
    // "Landscape" with localize false gives portrait.
    return name == orientationName(kLandscapeOrientation, localize) ? kLandscapeOrientation : kPortraitOrientation;
}

const QStringList &CLVPrintInfo::orientationNameStrings()
{
    // The order matches the orientation codes, so a code of 0 or 1 is also the index of its name.
    static const QStringList names{orientationName(kPortraitOrientation, true),
                                   orientationName(kLandscapeOrientation, true)};
    return names;
}

bool CLVPrintInfo::targetMatches(CLVPrintInfo &other)
{
    if (&other == this)
        return true;
    // With a tolerance of 0.05, widths of 612 and 612.04 match, but 612 and 612.1 do not.
    const auto near = [](double a, double b, double tolerance) { return std::abs(a - b) <= tolerance; };
    const Size mine = paperSize();
    const Size theirs = other.paperSize();
    return near(mine.width, theirs.width, 0.05) && near(mine.height, theirs.height, 0.05)
        && near(printScalingFactor_, other.printScalingFactor_, 0.00005)
        && near(leftMargin_, other.leftMargin_, 0.05) && near(rightMargin_, other.rightMargin_, 0.05)
        && near(topMargin_, other.topMargin_, 0.05) && near(bottomMargin_, other.bottomMargin_, 0.05);
}

// Copies field by field, since plain assignment would also replace the target's printers. A new
// field of the class must be added here, or it stays behind.
void copyPrintInfoSettings(CLVPrintInfo &target, CLVPrintInfo &source)
{
    // Loading the source's paper may settle its printer and orientation: load it first, so that
    // the target gets the settled values together with the size.
    const Size sourcePaperSize = source.paperSize();
    target.printerName_ = source.printerName_;
    target.paperName_ = source.paperName_;
    target.printJobDisposition_ = source.printJobDisposition_;
    target.printSavePath_ = source.printSavePath_;
    target.orientation_ = source.orientation_;
    target.fallBackPaperSize_ = source.fallBackPaperSize_;
    target.printScalingFactor_ = source.printScalingFactor_;
    target.leftMargin_ = source.leftMargin_;
    target.rightMargin_ = source.rightMargin_;
    target.topMargin_ = source.topMargin_;
    target.bottomMargin_ = source.bottomMargin_;
    target.horizontallyCentered_ = source.horizontallyCentered_;
    target.verticallyCentered_ = source.verticallyCentered_;
    target.horizontalPagination_ = source.horizontalPagination_;
    target.verticalPagination_ = source.verticalPagination_;
    target.copies_ = source.copies_;
    target.printAllPages_ = source.printAllPages_;
    target.firstPage_ = source.firstPage_;
    target.lastPage_ = source.lastPage_;
    target.reversePageOrder_ = source.reversePageOrder_;
    target.mustCollate_ = source.mustCollate_;
    target.previewPageNumber_ = source.previewPageNumber_;
    target.setPaperSize(sourcePaperSize);
    target.xPrintMirror_ = source.xPrintMirror_;
    target.yPrintMirror_ = source.yPrintMirror_;
    // The target keeps asking its own printers.
}

} // namespace velloran
