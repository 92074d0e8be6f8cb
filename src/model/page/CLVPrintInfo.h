// The print settings of one drawing, and through them the size of one page: the printer or
// electronic target the drawing is laid out for, the paper, its orientation, the print scaling
// and the margins, the settings that the print dialog takes and gives back, and the program's
// own print mirroring. The page that the drawing is tiled with (CLVPagesSpec) is pageSize(): the
// paper less the margins, divided by the scaling, turned to the orientation.
//
// The paper size is loaded lazily: paperSize() and pageSize() resolve the printer and may store
// a printer name, an orientation and the fallback size on the way, so they are not const.
// The printers asked are those of the printing system the settings were made with (a
// document's DocumentServices::printers); copies ask the same, and settings made without one
// see a printing system without printers (PrinterAccess::none()).
// Main thread only, like the printing system it asks (PrinterAccess).
#pragma once

#include "foundation/UserDefaultSetting.h"
#include "platform/Geometry.h"
#include "platform/PropertyList.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace velloran {

class PrinterAccess;

inline constexpr std::int64_t kPortraitOrientation = 0;
inline constexpr std::int64_t kLandscapeOrientation = 1;

// The user-defaults key of the shared default for new drawings, and the document key.
inline constexpr char kPrintInfoDefaultsKey[] = "PrintInfo.Calvorn";
inline constexpr char kPrintInfoDocumentKey[] = "CLVPrintInfo";

// The job dispositions of the print dialog's settings.
inline constexpr char kPrintSpoolJob[] = "NSPrintSpoolJob";
inline constexpr char kPrintSaveJob[] = "NSPrintSaveJob";

// A page side is never smaller than this, however large the margins: the document divides by
// the page size.
inline constexpr double kMinimumPageSide = 1;
// Stored paper sides beyond this (about 350 m) are not taken.
inline constexpr double kMaximumPaperSide = 1.0e6;

// What the print dialog works with, as the print settings hand it over and take it back. The
// printing layer maps it onto the platform's printer object and back, keeping what that object
// cannot hold (pagination, centring) as it was handed over.
struct SystemPrintSettings {
    std::optional<QString> printerName; // a printer of the printing system, none for no printer
    std::optional<QString> paperName;
    Size paperSize;
    std::int64_t orientation = kPortraitOrientation;
    std::optional<QString> jobDisposition;
    std::optional<QString> savePath; // the file of a save job
    double scalingFactor = 1;
    double leftMargin = 0;
    double rightMargin = 0;
    double topMargin = 0;
    double bottomMargin = 0;
    bool horizontallyCentered = true;
    bool verticallyCentered = true;
    std::uint64_t horizontalPagination = 2;
    std::uint64_t verticalPagination = 0;
    std::int64_t copies = 1;
    bool printAllPages = true;
    std::int64_t firstPage = 1;
    std::int64_t lastPage = -1;
    bool reversePageOrder = false;
    bool mustCollate = true;

    friend bool operator==(const SystemPrintSettings &, const SystemPrintSettings &) = default;
};

class CLVPrintInfo {
public:
    // A copy of the shared default for new drawings (userDefaultPrintInfo), asking no printers.
    CLVPrintInfo();
    // The same, asking those printers (not owned; they outlive the settings and their copies).
    explicit CLVPrintInfo(const PrinterAccess *printers);
    // The factory settings: the default printer and its default paper of those printers (none
    // when there is none), portrait, 18-point margins, 100 %.
    [[nodiscard]] static CLVPrintInfo makeDefaultDefault(const PrinterAccess *printers = nullptr);

    // The shared default for new drawings, asking those printers: made on first use from the
    // factory settings of those printers and the dictionary under kPrintInfoDefaultsKey in the
    // user defaults, kept until the process ends. What is kept asks no printers of its own.
    [[nodiscard]] static CLVPrintInfo userDefaultPrintInfo(const PrinterAccess *printers = nullptr);
    // Makes the shared default now, unless it is made already: a program calls it as it launches,
    // so that new drawings start from its printers' default printer and paper.
    static void makeUserDefaultPrintInfo(const PrinterAccess *printers);
    // The factory settings of those printers with the dictionary under kPrintInfoDefaultsKey laid
    // over them, read now; the result asks no printers of its own.
    [[nodiscard]] static CLVPrintInfo printInfoOfUserDefaults(const PrinterAccess *printers = nullptr);

    // The printing system these settings ask (none() when made without one).
    [[nodiscard]] const PrinterAccess &printers() const;
    // Asks those printers from now on (nullptr: none); a document hands its own to the settings
    // it is given.
    void setPrinters(const PrinterAccess *printers) { printers_ = printers; }

    // --- fields -----------------------------------------------------------------------------
    [[nodiscard]] const std::optional<QString> &printerName() const { return printerName_; }
    void setPrinterName(std::optional<QString> name) { printerName_ = std::move(name); }
    [[nodiscard]] const std::optional<QString> &paperName() const { return paperName_; }
    void setPaperName(std::optional<QString> name) { paperName_ = std::move(name); }
    [[nodiscard]] std::int64_t orientation() const { return orientation_; }
    void setOrientation(std::int64_t orientation) { orientation_ = orientation; }

    // The cached paper size when both sides are set, else loadPaperSize() first.
    [[nodiscard]] Size paperSize();
    // The cached size as it is (0 x 0 until loaded).
    [[nodiscard]] Size cachedPaperSize() const { return paperSize_; }
    // Sets the cached size and the fallback size.
    void setPaperSize(Size size);
    [[nodiscard]] Size fallBackPaperSize() const { return fallBackPaperSize_; }
    void setFallBackPaperSize(Size size) { fallBackPaperSize_ = size; }

    [[nodiscard]] double printScalingFactor() const { return printScalingFactor_; }
    // Stores 1 instead of a factor above 100000, below 0.00001 or not finite.
    void setPrintScalingFactor(double factor);
    [[nodiscard]] double leftMargin() const { return leftMargin_; }
    void setLeftMargin(double margin) { leftMargin_ = margin; }
    [[nodiscard]] double rightMargin() const { return rightMargin_; }
    void setRightMargin(double margin) { rightMargin_ = margin; }
    [[nodiscard]] double topMargin() const { return topMargin_; }
    void setTopMargin(double margin) { topMargin_ = margin; }
    [[nodiscard]] double bottomMargin() const { return bottomMargin_; }
    void setBottomMargin(double margin) { bottomMargin_ = margin; }

    [[nodiscard]] const std::optional<QString> &printJobDisposition() const { return printJobDisposition_; }
    void setPrintJobDisposition(std::optional<QString> disposition) { printJobDisposition_ = std::move(disposition); }
    [[nodiscard]] const std::optional<QString> &printSavePath() const { return printSavePath_; }
    void setPrintSavePath(std::optional<QString> path) { printSavePath_ = std::move(path); }
    [[nodiscard]] bool horizontallyCentered() const { return horizontallyCentered_; }
    void setHorizontallyCentered(bool flag) { horizontallyCentered_ = flag; }
    [[nodiscard]] bool verticallyCentered() const { return verticallyCentered_; }
    void setVerticallyCentered(bool flag) { verticallyCentered_ = flag; }
    [[nodiscard]] std::uint64_t horizontalPagination() const { return horizontalPagination_; }
    void setHorizontalPagination(std::uint64_t mode) { horizontalPagination_ = mode; }
    [[nodiscard]] std::uint64_t verticalPagination() const { return verticalPagination_; }
    void setVerticalPagination(std::uint64_t mode) { verticalPagination_ = mode; }
    [[nodiscard]] std::int64_t copies() const { return copies_; }
    void setCopies(std::int64_t copies) { copies_ = copies; }
    [[nodiscard]] bool printAllPages() const { return printAllPages_; }
    void setPrintAllPages(bool flag) { printAllPages_ = flag; }
    [[nodiscard]] std::int64_t firstPage() const { return firstPage_; }
    void setFirstPage(std::int64_t page) { firstPage_ = page; }
    // -1 means up to the last page.
    [[nodiscard]] std::int64_t lastPage() const { return lastPage_; }
    void setLastPage(std::int64_t page) { lastPage_ = page; }
    [[nodiscard]] bool reversePageOrder() const { return reversePageOrder_; }
    void setReversePageOrder(bool flag) { reversePageOrder_ = flag; }
    [[nodiscard]] bool mustCollate() const { return mustCollate_; }
    void setMustCollate(bool flag) { mustCollate_ = flag; }
    // The page the page setup preview shows, from 1.
    [[nodiscard]] std::int64_t previewPageNumber() const { return previewPageNumber_; }
    void setPreviewPageNumber(std::int64_t page) { previewPageNumber_ = page; }
    [[nodiscard]] bool xPrintMirror() const { return xPrintMirror_; }
    void setXPrintMirror(bool flag) { xPrintMirror_ = flag; }
    [[nodiscard]] bool yPrintMirror() const { return yPrintMirror_; }
    void setYPrintMirror(bool flag) { yPrintMirror_ = flag; }

    // --- derived answers --------------------------------------------------------------------
    // The printer name is an electronic target other than "Any Printer" (virtualPrinterName):
    // the page then takes no margins and no orientation.
    [[nodiscard]] bool virtualPrinter() const;
    // The paper is a preset of an electronic target.
    [[nodiscard]] bool electronicPageSize() const;
    // 0 for an electronic page, else 18 (40 at the bottom).
    [[nodiscard]] double defaultLeftMargin() const;
    [[nodiscard]] double defaultRightMargin() const;
    [[nodiscard]] double defaultTopMargin() const;
    [[nodiscard]] double defaultBottomMargin() const;
    // Landscape for a wide electronic page, else portrait.
    [[nodiscard]] std::int64_t defaultOrientation();

    // --- resolving --------------------------------------------------------------------------
    // The printing-system printer the settings print on: none for a target (the name is kept);
    // the named printer when it exists; else the first printer, whose name is stored, or none
    // with the name set to "Any Printer" when there is no printer.
    std::optional<QString> resolveAndReturnPrinter();
    QString resolveAndReturnPrinterName();
    // Loads the cached paper size from the printer, the preset table, the fallback size or the
    // locale, in that order; a "Custom" paper keeps a stored size.
    void loadPaperSize();
    // The page the drawing is tiled with; each side at least kMinimumPageSide.
    [[nodiscard]] Size pageSize();
    // The size turned to the orientation (portrait: tall; any other code: wide); unchanged for a
    // virtual printer.
    [[nodiscard]] Size applyOrientation(std::int64_t orientation, Size size) const;
    // Chooses the paper from a list of names (the page setup passes "Custom" first): a letter
    // paper the list's letter name; else the current name when the list holds it; else the
    // list's first entry. Answers the paper name (empty when none).
    QString resolveAndReturnPaperNameWithPaperNames(const QStringList &names);
    // "Letter", "na-letter", "US letter" or "na letter", ignoring case.
    [[nodiscard]] static bool matchesLetter(const QString &name);

    // "portrait" and "landscape" (localised: "Portrait", "Landscape"); empty for other codes.
    [[nodiscard]] static QString orientationName(std::int64_t orientation, bool localize);
    // Portrait for a name it does not know.
    [[nodiscard]] static std::int64_t orientationFromString(const QString &name, bool localize);
    // The two localised names, built once.
    [[nodiscard]] static const QStringList &orientationNameStrings();

    // Same paper size (within 0.05), scaling (0.00005) and margins (0.05); printer, paper name,
    // orientation and the dialog settings take no part. Loads both paper sizes.
    [[nodiscard]] bool targetMatches(CLVPrintInfo &other);

    // --- stored form ------------------------------------------------------------------------
    // Stores a paper name when there is none (the default paper of the default printer, else
    // "na-letter"), and loads the paper size.
    [[nodiscard]] PlistDictionary propertyListRepresentation();
    // In place: a missing key keeps the current value. Printer and paper are taken as a pair;
    // when either is missing both become the default printer and its paper (each when found).
    // Sizes are taken in pairs; unusable sizes, margins and numbers are left out.
    void loadPropertyListRepresentation(const PlistDictionary &dictionary);

    // --- the print dialog -------------------------------------------------------------------
    // The settings handed to the print dialog. Resolves the printer and loads the paper size;
    // stores a paper name when there is none.
    [[nodiscard]] SystemPrintSettings systemPrintSettings();
    // Takes back what a finished print used. A target keeps its name; otherwise the printer
    // becomes the dialog's printer or "Any Printer". The dialog's paper size becomes the
    // fallback size only: the cached paper size keeps its value until it is loaded again.
    void setSystemPrintSettings(const SystemPrintSettings &settings);

    friend void copyPrintInfoSettings(CLVPrintInfo &target, CLVPrintInfo &source);

private:
    struct FactoryTag {};
    CLVPrintInfo(FactoryTag, const PrinterAccess *printers);
    QString storedPaperNameOrDefault();

    std::optional<QString> printerName_;
    std::optional<QString> paperName_;
    std::int64_t orientation_ = kPortraitOrientation;
    Size paperSize_;
    Size fallBackPaperSize_;
    double printScalingFactor_ = 1;
    double leftMargin_ = 18;
    double rightMargin_ = 18;
    double topMargin_ = 18;
    double bottomMargin_ = 18;
    std::optional<QString> printJobDisposition_;
    std::optional<QString> printSavePath_;
    bool horizontallyCentered_ = true;
    bool verticallyCentered_ = true;
    std::uint64_t horizontalPagination_ = 2;
    std::uint64_t verticalPagination_ = 0;
    std::int64_t copies_ = 1;
    bool printAllPages_ = true;
    std::int64_t firstPage_ = 1;
    std::int64_t lastPage_ = -1;
    bool reversePageOrder_ = false;
    bool mustCollate_ = true;
    std::int64_t previewPageNumber_ = 1;
    bool xPrintMirror_ = false;
    bool yPrintMirror_ = false;
    const PrinterAccess *printers_ = nullptr;
};

// Keeps the settings, without their printers, as the shared default (CLVPrintInfo::userDefaultPrintInfo).
template <>
struct UserDefaultHandover<CLVPrintInfo> {
    using Type = const CLVPrintInfo &;
};
template <>
void setUserDefault<CLVPrintInfo>(const CLVPrintInfo &printInfo);

// The size turned to an orientation: portrait keeps it tall, any other code keeps it wide.
[[nodiscard]] Size sizeTurnedToOrientation(std::int64_t orientation, Size size);
// A page size that a drawing can be tiled with: a side below kMinimumPageSide (or not a number)
// becomes kMinimumPageSide.
[[nodiscard]] Size tileablePageSize(Size size);

// Copies every setting of source into target; the paper size (loaded from source) goes through
// setPaperSize, so the target's fallback size becomes it too.
void copyPrintInfoSettings(CLVPrintInfo &target, CLVPrintInfo &source);

// The stored print settings of an imported picture of that size: a custom paper of the
// "Electronic Prepress" target, landscape when wider than high.
[[nodiscard]] PlistDictionary printInfoPropertyListForPaperSize(double width, double height);
// The page size that stored print settings give, without making a CLVPrintInfo; each side at
// least kMinimumPageSide.
[[nodiscard]] Size printablePageSizeFromPrintInfo(const PlistDictionary &dictionary);

} // namespace velloran
