/*
 * Holds the built-in tables of papers and print targets and answers questions about printer names,
 * paper names and paper sizes. Three kinds of printer name meet here: printers reported by
 * PrinterAccess, the fixed targets, and kAnyPrinterName, which counts as electronic but not as
 * virtual. collectPrinterAndPaperNames joins the system's printers with the targets and picks the
 * defaults. The tables are constant, and the lookups made from them are built on first use and
 * then shared. The only state that changes is the metric setting, which decides the fallback
 * paper.
 */
#include "model/page/PaperCatalogue.h"

#include "foundation/LocalizedStrings.h"
#include "model/hosts/PrinterAccess.h"

#include <QHash>
#include <QLocale>
#include <QSet>

#include <atomic>
#include <cmath>
#include <initializer_list>

namespace velloran {

namespace {

// Names are matched exactly, case and spaces included: "iPhone Icon" is 57 wide but "iPhone icon"
// is 29, and "iPad toolbar " ends in a space. A name changed in the size table has to change in
// the name lists too, or its lookup falls through to the US fallback size.
struct PresetPaper {
    const char *name;
    // The sides are doubles because some are not whole: "Notification@2x" is 27.5 on each side.
    double width;
    double height;
};

// Every named paper with a size, in the order names are compared (the first entry of a name
// wins; the lists never give one name two sizes). Names that the lists offer without a size
// ("Prepress A4", "Icon", "IE 10 Metro") have no entry here.
constexpr PresetPaper kPaperSizeTable[] = {
    {"US Letter", 612, 792}, {"US Legal", 612, 1008}, {"Executive", 522, 756}, {"A4", 595, 842},
    {"A5", 420, 595}, {"JB5", 516, 728}, {"Env ISO B5", 499, 709}, {"Env Comm10", 297, 684},
    {"Env C5", 459, 649}, {"Env DL", 312, 624}, {"Env Monarch", 279, 540},
    // Keynote
    {"800x600", 800, 600}, {"1024x768", 1024, 768},
    // Buttons & Icons
    {"Thumbnail 128x128", 128, 128}, {"Hugh 48x48", 48, 48}, {"Large 32x32", 32, 32},
    {"Compact 24x24", 24, 24}, {"Small 16x16", 16, 16}, {"Mini 12x16", 12, 16},
    {"Full Banner 468x60", 468, 60}, {"Vert. Banner 120x240", 120, 240},
    // App Developer
    {"Touch Bar Target", 36, 36}, {"Touch Bar Maximum", 44, 44}, {"iPhone Icon", 57, 57},
    {"iPhone 5 icon", 114, 114}, {"iPhone icon", 29, 29}, {"iPad icon", 72, 72},
    {"iPhone 5 App Store", 1024, 1024}, {"iPhone App Store", 512, 512}, {"iPhone 5 launch", 640, 1136},
    {"iPhone launch", 640, 960}, {"iPhone launch legacy", 320, 480}, {"iPad launch P", 1536, 2008},
    {"iPad launch L", 2048, 1496}, {"iPad launch P legacy", 768, 1004}, {"iPad launch L legacy", 1024, 748},
    {"iPhone 5 small", 58, 58}, {"iPhone small", 29, 29}, {"iPhone 5 web clip", 114, 114},
    {"iPhone web clip", 57, 57}, {"iPad web clip", 114, 114}, {"iPad web clip legacy", 72, 72},
    {"iPhone 5 toolbar", 40, 40}, {"iPhone toolbar", 20, 20}, {"iPad toolbar ", 40, 40},
    {"iPad toolbar legacy", 20, 20}, {"iPhone Launch", 640, 960}, {"iPad Launch Portrait", 768, 1014},
    {"iPad Launch Landscape", 1024, 748}, {"iPhone 5 Screen P", 640, 1096}, {"iPhone 5 Screen P-1", 640, 1136},
    {"iPhone 5 Screen L", 1136, 600}, {"iPhone 5 Screen L-1", 1136, 640}, {"OS X Icons Set", 1072, 848},
    // Web Publish
    {"Large Banner 728x90", 728, 90}, {"Half Banner 234x60", 234, 60}, {"Micro Bar 88x31", 88, 31},
    {"Button 120x60", 120, 60}, {"Large Button 120x90", 120, 90}, {"Square Button 125x125", 125, 125},
    {"Skyscraper 120x600", 120, 600}, {"WideSkyscraper 160x600", 160, 600}, {"Rectangle 180x150", 180, 150},
    {"Medium Rect. 300x250", 300, 250}, {"Square Popup 250x250", 250, 250}, {"Vertical Rect.e 240x400", 240, 400},
    {"Large Rect. 226x280", 226, 280},
    // iPhone Only, iPhone Early, iOS Universal
    {"iTunesArtwork", 512, 512}, {"iTunesArtwork@2x", 1024, 1024}, {"Icon-60@2x", 120, 120},
    {"Icon-60@3x", 180, 180}, {"Icon-76", 76, 76}, {"Icon-76@2x", 152, 152}, {"Icon-Small-40", 40, 40},
    {"Icon-Small-40@2x", 80, 80}, {"Icon-Small-40@3x", 120, 120}, {"Icon-Small", 29, 29},
    {"Icon-Small@2x", 58, 58}, {"Icon-Small-iPhone6", 87, 87}, {"Icon@2x", 114, 114}, {"Icon-72", 72, 72},
    {"Icon-72@2x", 144, 144}, {"Icon-Small-50", 50, 50}, {"Icon-Small-50@2x", 100, 100}, {"Icon-60", 60, 60},
    // Car Play
    {"CarPlay", 60, 60}, {"CarPlay@2x", 120, 120}, {"CarPlay@3x", 180, 180},
    // Apple Watch
    {"Notification", 24, 24}, {"Notification@2x", 27.5, 27.5}, {"Companion@2x", 58, 58},
    {"Companion@3x", 87, 87}, {"Home Screen", 40, 40}, {"Long Look", 44, 44}, {"Short Look", 86, 86},
    {"Short Look+", 98, 98},
    // Favicon
    {"iOS 2 / Android 2.1+", 152, 152}, {"IE Metro", 144, 144}, {"iPad Retina iOS 7+", 152, 152},
    {"iPad Retina iOS 6-", 144, 144}, {"iPhone Retina iOS 7+", 120, 120}, {"iPhone Retina iOS 6-", 114, 114},
    {"iPad 1 and 2", 72, 72}, {"Android, iPod", 57, 57}, {"Generic 32", 32, 32}, {"Generic 16", 16, 16},
    {"iPad Home Screen", 79, 79}, {"Google TV", 96, 96}, {"iPhone Retina Touch", 120, 120},
    {"Chrome Web Store", 128, 128}, {"iPad Retina Touch", 0, 0}, {"Opera Speed Dial", 152, 152},
    {"Opera Coast", 228, 228},
};

using NameList = std::initializer_list<const char *>;

constexpr NameList kKeynotePapers = {"800x600", "1024x768"};
constexpr NameList kButtonsAndIconsPapers = {
    "Thumbnail 128x128", "Hugh 48x48", "Large 32x32", "Compact 24x24",
    "Small 16x16", "Mini 12x16", "Full Banner 468x60", "Vert. Banner 120x240"};
// "iPhone icon" appears twice, as it always has; the common list leaves out the second one.
constexpr NameList kAppDeveloperPapers = {
    "Touch Bar Target", "Touch Bar Maximum", "iPhone Icon", "iPhone 5 icon", "iPhone icon", "iPad icon",
    "iPhone 5 App Store", "iPhone App Store", "iPhone 5 launch", "iPhone launch", "iPhone launch legacy",
    "iPad launch P", "iPad launch L", "iPad launch P legacy", "iPad launch L legacy", "iPhone 5 small",
    "iPhone small", "iPhone 5 web clip", "iPhone web clip", "iPad web clip", "iPad web clip legacy",
    "iPhone 5 toolbar", "iPhone toolbar", "iPad toolbar ", "iPad toolbar legacy", "iPhone icon",
    "iPhone Launch", "iPad Launch Portrait", "iPad Launch Landscape", "iPhone 5 Screen P",
    "iPhone 5 Screen P-1", "iPhone 5 Screen L", "iPhone 5 Screen L-1", "OS X Icons Set"};
// "Full Banner 468x60" and "Vert. Banner 120x240" are also in the Buttons & Icons list; both lists
// share one entry in the size table.
constexpr NameList kWebPublishPapers = {
    "Full Banner 468x60", "Large Banner 728x90", "Half Banner 234x60", "Micro Bar 88x31",
    "Button 120x60", "Large Button 120x90", "Square Button 125x125", "Vert. Banner 120x240",
    "Skyscraper 120x600", "WideSkyscraper 160x600", "Rectangle 180x150", "Medium Rect. 300x250",
    "Square Popup 250x250", "Vertical Rect.e 240x400", "Large Rect. 226x280"};
// None of these names has an entry in the size table, so paperSizeFromDefaultPaperName answers
// with the US fallback for each of them.
constexpr NameList kElectronicPrepressPapers = {"Prepress Letter", "Prepress Legal", "Prepress A4", "Prepress A5"};
constexpr NameList kIPhoneOnlyPapers = {
    "iTunesArtwork", "iTunesArtwork@2x", "Icon-60@2x", "Icon-60@3x", "Icon-76", "Icon-76@2x",
    "Icon-Small-40", "Icon-Small-40@2x", "Icon-Small-40@3x", "Icon-Small", "Icon-Small@2x", "Icon-Small-iPhone6"};
constexpr NameList kIPhoneEarlyPapers = {"Icon", "Icon@2x", "Icon-72", "Icon-72@2x",
                                         "Icon-Small", "Icon-Small@2x", "Icon-Small-50", "Icon-Small-50@2x"};
constexpr NameList kIPadOnlyPapers = {"iTunesArtwork", "iTunesArtwork@2x", "Icon-76", "Icon-76@2x",
                                      "Icon-Small-40", "Icon-Small-40@2x", "Icon-Small", "Icon-Small@2x"};
constexpr NameList kIOSUniversalPapers = {
    "iTunesArtwork", "iTunesArtwork@2x", "Icon-60", "Icon-60@2x", "Icon-60@3x", "Icon-76", "Icon-76@2x",
    "Icon-Small-40", "Icon-Small-40@2x", "Icon-Small-40@3x", "Icon-Small", "Icon-Small@2x", "Icon-Small-iPhone6"};
constexpr NameList kIOSEarlyPapers = {"Icon", "Icon@2x", "Icon-72", "Icon-72@2x",
                                      "Icon-Small@2x", "Icon-Small-50", "Icon-Small-50@2x"};
constexpr NameList kCarPlayPapers = {"CarPlay", "CarPlay@2x", "CarPlay@3x"};
constexpr NameList kAppleWatchPapers = {"Notification", "Notification@2x", "Companion@2x", "Companion@3x",
                                        "Home Screen", "Long Look", "Short Look", "Short Look+"};
constexpr NameList kFaviconPapers = {
    "iOS 2 / Android 2.1+", "IE Metro", "iPad Retina iOS 7+", "iPad Retina iOS 6-", "iPhone Retina iOS 7+",
    "iPhone Retina iOS 6-", "iPad 1 and 2", "Android, iPod", "Generic 32", "Generic 16", "iPad Home Screen",
    "Google TV", "iPhone Retina Touch", "Chrome Web Store", "IE 10 Metro", "iPad Retina Touch",
    "Opera Speed Dial", "Opera Coast"};
// Only the start of the common list; commonPaperNames adds most of the App Developer names after
// it.
constexpr NameList kCommonPapersHead = {
    "US Letter", "US Legal", "Executive", "A4", "A5", "JB5", "Env ISO B5", "Env Comm10", "Env C5",
    "Full Banner 468x60", "Button 120x60", "Skyscraper 120x600", "Thumbnail 128x128", "Large 32x32"};

// Ties a target, which is offered like a printer, to the papers it provides.
struct TargetPapers {
    const char *target;
    // An initializer_list does not own its elements. The named lists above live as long as the
    // program, so the view stays valid; a list built inside a function would not do.
    NameList papers;
    // Decides whether the target's papers count in electronicPageName. It is false for Car Play
    // alone, which still counts as an electronic printer.
    bool electronicPages;
};

// The targets in the order the printer list offers them.
constexpr TargetPapers kTargets[] = {
    {"Keynote", kKeynotePapers, true},
    {"Buttons & Icons", kButtonsAndIconsPapers, true},
    {"App Developer", kAppDeveloperPapers, true},
    {"Web Publish", kWebPublishPapers, true},
    {kElectronicPrepressPrinterName, kElectronicPrepressPapers, true},
    {"iPhone Only", kIPhoneOnlyPapers, true},
    {"iPhone Early", kIPhoneEarlyPapers, true},
    {"iPad Only", kIPadOnlyPapers, true},
    {"iOS Universal", kIOSUniversalPapers, true},
    {"iOS Early", kIOSEarlyPapers, true},
    {"Car Play", kCarPlayPapers, false},
    {"Apple Watch", kAppleWatchPapers, true},
    {"Favicon", kFaviconPapers, true},
};

QStringList catalogueNames(NameList names)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(names.size()));
    for (const char *name : names)
        list.append(QString::fromUtf8(name));
    return list;
}

// The papers offered for printers without a list of their own. The 14 names of the head are
// followed by 32 of the 34 App Developer names, leaving out "OS X Icons Set" and the second
// "iPhone icon", which makes 46.
const QStringList &commonPaperNames()
{
    static const QStringList names = [] {
        QStringList list = catalogueNames(kCommonPapersHead);
        bool secondIPhoneIcon = false;
        for (const char *name : kAppDeveloperPapers) {
            const QString paper = QString::fromUtf8(name);
            if (paper == QLatin1String("OS X Icons Set"))
                continue;
            if (paper == QLatin1String("iPhone icon")) {
                if (secondIPhoneIcon)
                    continue;
                secondIPhoneIcon = true;
            }
            list.append(paper);
        }
        return list;
    }();
    return names;
}

// Turns the size table into a hash once, so a lookup does not walk the table. The initialisation
// of a function-local static is thread-safe in C++, and the hash is only read afterwards.
const QHash<QString, Size> &paperSizeIndex()
{
    static const QHash<QString, Size> index = [] {
        QHash<QString, Size> sizes;
        for (const PresetPaper &paper : kPaperSizeTable) {
            const QString name = QString::fromUtf8(paper.name);
            if (!sizes.contains(name)) // the first entry of a name wins
                sizes.insert(name, Size{paper.width, paper.height});
        }
        return sizes;
    }();
    return index;
}

// -1 until settled; then 0 or 1. Atomic because layers made on loading threads read it.
std::atomic<int> metricSetting{-1};

// Allows 0.1 on each side for rounding in the sizes printers report: against 612 × 792, a paper of
// 612.05 × 791.95 matches and one of 612.2 × 792 does not.
bool nearSize(Size size, Size target)
{
    return std::abs(size.width - target.width) <= 0.1 && std::abs(size.height - target.height) <= 0.1;
}

// The default paper among a printer's papers: the locale's paper by name, else by size.
QString defaultPaperAmong(const std::vector<PrinterPaper> &papers)
{
    const bool metric = usesMetricSystem();
    const QString wantedName = metric ? QStringLiteral("A4") : QStringLiteral("letter");
    // All names are tried before any size, so a paper with the wanted name wins even when an
    // earlier one has the right size. The whole name has to match, ignoring case: "Letter" fits
    // "letter", while "US Letter" can only be found by its size.
    for (const PrinterPaper &paper : papers) {
        if (paper.name.compare(wantedName, Qt::CaseInsensitive) == 0)
            return paper.name;
    }
    const Size wantedSize = localeFallbackPaperSize();
    for (const PrinterPaper &paper : papers) {
        if (nearSize(paper.size, wantedSize))
            return paper.name;
    }
    // An empty answer means no match; callers then keep what they have or use a default of their
    // own.
    return {};
}

} // namespace

// Asks the system locale on the first call and remembers the answer, so a later locale change goes
// unnoticed until the setting is cleared. Either of Qt's imperial systems counts as not metric.
bool usesMetricSystem()
{
    // Relaxed order is enough because the number stands alone: no other data is published through
    // it.
    int setting = metricSetting.load(std::memory_order_relaxed);
    if (setting < 0) {
        setting = QLocale::system().measurementSystem() == QLocale::MetricSystem ? 1 : 0;
        metricSetting.store(setting, std::memory_order_relaxed);
    }
    return setting == 1;
}

// A value overrides the locale. An empty optional stores -1, and the next usesMetricSystem call
// asks the locale again.
void setUsesMetricSystem(std::optional<bool> metric)
{
    metricSetting.store(metric ? int(*metric) : -1, std::memory_order_relaxed);
}

Size localeFallbackPaperSize()
{
    return usesMetricSystem() ? kMetricFallbackPaperSize : kUSFallbackPaperSize;
}

// The text depends on the language in use, and printInfoPropertyListForPaperSize stores it as the
// paper name, so stored dictionaries can differ between languages.
QString localizedCustomPaperName()
{
    return clvLocalizedString(QString::fromLatin1(kCustomPaperKey));
}

// True for the fixed targets only. kAnyPrinterName is electronic too but is excluded here, which
// is why printablePageSizeFromPrintInfo treats it as a real printer and takes off margins.
bool virtualPrinterName(const QString &name)
{
    return name != QLatin1String(kAnyPrinterName) && electronicPrinterName(name);
}

// True for kAnyPrinterName and the fixed targets; an empty name is false, which lets
// collectPrinterAndPaperNames use it to mean the default printer.
bool electronicPrinterName(const QString &name)
{
    if (name.isEmpty())
        return false;
    if (name == QLatin1String(kAnyPrinterName))
        return true;
    for (const TargetPapers &target : kTargets) {
        // Target names are compared as Latin-1 but listed as UTF-8. The two agree for the plain
        // ASCII names in the table; a name with other characters would be offered and then not
        // recognised.
        if (name == QLatin1String(target.target))
            return true;
    }
    return false;
}

const QStringList &offeredTargetNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const TargetPapers &target : kTargets)
            list.append(QString::fromUtf8(target.target));
        return list;
    }();
    return names;
}

// A name counts when at least one target with electronicPages set lists it: "Prepress A4" does,
// while "A4" and "CarPlay" do not.
bool electronicPageName(const QString &paperName)
{
    static const QSet<QString> names = [] {
        QSet<QString> set;
        for (const TargetPapers &target : kTargets) {
            if (!target.electronicPages)
                continue;
            for (const char *name : target.papers)
                set.insert(QString::fromUtf8(name));
        }
        return set;
    }();
    return names.contains(paperName);
}

// A name that is not a target, such as a real printer's, gets the common list, so the answer is
// never empty.
QStringList presetPaperNames(const QString &printerName)
{
    for (const TargetPapers &target : kTargets) {
        if (printerName == QLatin1String(target.target))
            return catalogueNames(target.papers);
    }
    return commonPaperNames();
}

// "Thumbnail 128x128" gives 128 × 128. An unknown name gives the US size even where the metric
// system is in use, unlike localeFallbackPaperSize.
Size paperSizeFromDefaultPaperName(const QString &name)
{
    const auto found = paperSizeIndex().constFind(name);
    if (found != paperSizeIndex().cend())
        return *found;
    // The localised "Custom" and every name without an entry.
    return kUSFallbackPaperSize;
}

// Fills only the outputs whose pointers are not null. The two defaults are cleared first, while
// the lists are added to, so callers should pass empty lists. An empty printerName asks for the
// default printer: its default paper is looked up, but its papers are not listed.
void collectPrinterAndPaperNames(const PrinterAccess &access, const QString &printerName, QStringList *printerNames, QStringList *paperNames,
                                 QString *defaultPrinter, QString *defaultPaper)
{
    if (defaultPrinter)
        defaultPrinter->clear();
    if (defaultPaper)
        defaultPaper->clear();
    const bool papersFromPrinter = !printerName.isEmpty() && printerName != QLatin1String(kAnyPrinterName);
    const std::vector<PrinterDescription> printers = access.printers();

    if (electronicPrinterName(printerName)) {
        // A target looks up no defaults; the printers are listed newest-first, as they always were.
        if (printerNames) {
            // Prepending turns printers A, B, C into C, B, A; the targets are added after them
            // further down.
            for (const PrinterDescription &printer : printers)
                printerNames->prepend(printer.name);
        }
    } else {
        // Starts as the requested printer and moves to the default one only when no name was
        // given. So defaultPaper belongs to the named printer if there is one, while
        // defaultPrinter is still the system's.
        QString lookedAt = printerName;
        const bool wantPapers = paperNames != nullptr || defaultPaper != nullptr;
        for (const PrinterDescription &printer : printers) {
            if (printer.isDefault) {
                if (defaultPrinter)
                    *defaultPrinter = printer.name;
                if (printerName.isEmpty())
                    lookedAt = printer.name;
            }
            // Papers are requested only for the one matching printer and only when an output needs
            // them. This test has to follow the default check, which may just have set lookedAt to
            // this very printer.
            if (wantPapers && !lookedAt.isEmpty() && printer.name == lookedAt) {
                const std::vector<PrinterPaper> papers = access.papers(printer.name);
                if (paperNames && papersFromPrinter) {
                    for (const PrinterPaper &paper : papers)
                        paperNames->append(paper.name);
                }
                // The first paper found stays if two printers report the same name.
                if (defaultPaper && defaultPaper->isEmpty())
                    *defaultPaper = defaultPaperAmong(papers);
            }
            if (printerNames)
                printerNames->append(printer.name);
        }
    }

    if (printerNames)
        printerNames->append(offeredTargetNames());
    if (paperNames) {
        // Covers targets, kAnyPrinterName, printers that were not found and printers that report
        // no papers. It relies on the list having been empty at the start, and has to run before
        // the custom name is put in front.
        if (paperNames->isEmpty() && !printerName.isEmpty())
            paperNames->append(presetPaperNames(printerName));
        // The custom name leads the list in every case; for an empty printerName it is the only
        // name added.
        paperNames->prepend(localizedCustomPaperName());
    }
}

// Lists the prepress target first, then the system's printers in their reported order. With no
// printers, the default name or else kAnyPrinterName is added, so the list has at least two names.
QStringList dxfPrinterNames(const PrinterAccess &access)
{
    QStringList names{QString::fromLatin1(kElectronicPrepressPrinterName)};
    const std::vector<PrinterDescription> printers = access.printers();
    for (const PrinterDescription &printer : printers)
        names.append(printer.name);
    if (printers.empty()) {
        const QString defaultName = access.defaultPrinterName();
        names.append(defaultName.isEmpty() ? QString::fromLatin1(kAnyPrinterName) : defaultName);
    }
    return names;
}

} // namespace velloran
