// The layout exports: the drawing window's layout file per localisation, the attribute bar's
// views, the layout files of further windows, and the named dashes. The program builds its
// windows in code, so the layout files are read from the developer's source project; a missing
// one is logged ("Nope:") and skipped without using up a file number.
#include "formats/export/developer/DeveloperExportFiles.h"
#include "formats/export/developer/DeveloperExports.h"
#include "formats/export/developer/NibXmlReader.h"

#include "attributes/CLVDashPattern.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <vector>

namespace velloran {

namespace {

// The starting numbers keep the exports apart: with twelve localisations the drawing window's
// files take at most 64 to 75, below the attribute bar's 85, while the one further layout takes 51
// and the dashes 44.
constexpr int kDeveloperDrawingNibFirstNumber = 64;
constexpr int kDeveloperAttributesBarFirstNumber = 85;
constexpr int kDeveloperNibsFirstNumber = 51;
constexpr int kDeveloperDashesFileNumber = 44;
// A size hint of 1048576 bytes for the two exports that read no XML and so have no input length to
// scale from.
constexpr qsizetype kDeveloperLayoutFileHint = 1 << 20;
// The attribute bar's height in points.
constexpr double kDeveloperAttributesBarHeight = 26;
// A layout file larger than this is not one.
constexpr qint64 kDeveloperNibMaximumBytes = 64 << 20;
constexpr char kDeveloperDrawingNibName[] = "CLVDocument";
constexpr char kDeveloperDesignableFileName[] = "designable.nib";

QString developerLocalizationKey(const QString &language)
{
    return QStringLiteral("VLO_localization_%1").arg(language);
}

// "de" and "CLVPattern" give "de.lproj/CLVPattern.nib/designable.nib" under the source folder. The
// three texts are filled in by one call, so a percent sign inside one of them is not taken for a
// later place.
QString developerDesignablePath(const DeveloperExportFolders &folders, const QString &localizationFolder, const QString &nib)
{
    return QDir(folders.source).filePath(QStringLiteral("%1.lproj/%2.nib/%3").arg(localizationFolder, nib,
                                                                                    QLatin1String(kDeveloperDesignableFileName)));
}

// The layout file read and parsed; none, logged, when it is missing or does not read.
std::optional<PlistDictionary> developerReadDesignable(const QString &path, qint64 *bytesRead)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        developerExportLog(QStringLiteral("Nope:  %1").arg(path));
        return std::nullopt;
    }
    QFile file(path);
    // The size is tested before the file is opened, so an oversized file is not loaded at all;
    // exactly 67108864 bytes still passes.
    if (info.size() > kDeveloperNibMaximumBytes || !file.open(QIODevice::ReadOnly)) {
        developerExportLog(QStringLiteral("Bad 2"));
        return std::nullopt;
    }
    const QByteArray xml = file.readAll();
    // The length is added to the caller's total, not stored over it, so one counter can span
    // several files. It is added before parsing, so XML that then fails to parse is counted too.
    if (bytesRead)
        *bytesRead += xml.size();
    QString error;
    std::optional<PlistDictionary> dictionary = nibDictionaryFromXml(xml, &error);
    if (!dictionary)
        developerExportLog(QStringLiteral("Bad 2"));
    return dictionary;
}

// The lengths are taken by value, so the caller's table keeps its entry when they are moved into
// the pattern.
PlistDictionary developerDashPatternPropertyList(const QString &name, std::vector<double> lengths)
{
    CLVMutableDashPattern pattern;
    pattern.setDash(true);
    // The count has to be set before the lengths are moved away, since a moved-from vector no
    // longer tells its length; {16, 4, 4, 8} gives 4.
    pattern.setCountDash(Index(lengths.size()));
    pattern.setPatternDash(std::move(lengths));
    pattern.setNameDash(name);
    return pattern.immutablePropertyList();
}

} // namespace

// Position i means the same localisation here and in developerLocalizationLanguages, and
// exportDeveloperDrawingNib walks both lists with one index, so an entry must be added, removed or
// moved in both together. Only position 0 differs: "Base" here, "en" there.
const QStringList &developerLocalizationFolders()
{
    static const QStringList folders{QStringLiteral("Base"), QStringLiteral("cs"), QStringLiteral("de"), QStringLiteral("es"),
                                     QStringLiteral("fr"),   QStringLiteral("it"), QStringLiteral("ja"), QStringLiteral("nb"),
                                     QStringLiteral("nl"),   QStringLiteral("pt-BR"), QStringLiteral("sv"),
                                     QStringLiteral("zh-Hans")};
    return folders;
}

const QStringList &developerLocalizationLanguages()
{
    static const QStringList languages{QStringLiteral("en"), QStringLiteral("cs"), QStringLiteral("de"), QStringLiteral("es"),
                                       QStringLiteral("fr"), QStringLiteral("it"), QStringLiteral("ja"), QStringLiteral("nb"),
                                       QStringLiteral("nl"), QStringLiteral("pt-BR"), QStringLiteral("sv"),
                                       QStringLiteral("zh-Hans")};
    return languages;
}

// Writes a separate file for each localisation whose layout can be read. The result is true even
// when none could; only a failed write gives false, and the files written before it stay.
bool exportDeveloperDrawingNib(const DeveloperExportFolders &folders)
{
    int number = kDeveloperDrawingNibFirstNumber;
    const QStringList &languages = developerLocalizationLanguages();
    for (qsizetype i = 0; i < languages.size(); ++i) {
        // Counted afresh for each localisation, because each has its own file and the size hint
        // should cover that file's XML alone.
        qint64 bytes = 0;
        std::optional<PlistDictionary> dictionary =
            developerReadDesignable(developerDesignablePath(folders, developerLocalizationFolders().at(i), QLatin1String(kDeveloperDrawingNibName)), &bytes);
        if (!dictionary)
            continue;
        PlistDictionary object;
        object.insert(developerLocalizationKey(languages.at(i)), PlistValue(std::move(*dictionary)));
        const QString name = QStringLiteral("json%1_%2_NIB_%3.bin").arg(number).arg(QLatin1String(kDeveloperDrawingNibName), languages.at(i));
        // The size hint is four times the XML read: 50000 bytes give 200000.
        if (!writeDeveloperJson(object, QDir(folders.output).filePath(name), qsizetype(4 * bytes)))
            return false;
        // Reached only after a successful write, so the numbers have no gaps: without a "Base"
        // layout, "cs" takes 64 and becomes "json64_CLVDocument_NIB_cs.bin".
        ++number;
    }
    return true;
}

bool exportDeveloperAttributesBar(const DeveloperExportFolders &folders, const PlistArray &attributeViews)
{
    // The program ships its interface in English only.
    const QString language = QStringLiteral("en");
    PlistDictionary bar;
    // The height is stored as text with two decimals, "26.00", not as a number.
    bar.insert(QStringLiteral("barHeight"), PlistValue::string(QString::number(kDeveloperAttributesBarHeight, 'f', 2)));
    bar.insert(QStringLiteral("localization"), PlistValue::string(language));
    bar.insert(QStringLiteral("attributeViews"), PlistValue(attributeViews));
    PlistDictionary object;
    // The bar gets the same outer shape as a layout file: one dictionary under its localisation's
    // key, here "VLO_localization_en".
    object.insert(developerLocalizationKey(language), PlistValue(std::move(bar)));
    const QString name = QStringLiteral("json%1_AttributesBar_%2.bin").arg(kDeveloperAttributesBarFirstNumber).arg(language);
    if (!writeDeveloperJson(object, QDir(folders.output).filePath(name), kDeveloperLayoutFileHint))
        return false;
    developerExportLog(QStringLiteral("AttributesBar export: %1 - %2 views").arg(name).arg(attributeViews.count()));
    return true;
}

// Gathers all localisations of a layout into one file, where exportDeveloperDrawingNib writes one
// file for each, and so needs every one of them to be readable.
bool exportDeveloperNibs(const DeveloperExportFolders &folders)
{
    const QDir output(folders.output);
    for (const QString &folder : developerLocalizationFolders()) {
        // mkpath also succeeds for a folder that is already there, so the export can be repeated.
        // The folders are made before any layout is read and remain even when no file follows.
        if (!output.mkpath(folder + QStringLiteral(".lproj"))) {
            developerExportLog(QStringLiteral("Could not make %1").arg(output.filePath(folder + QStringLiteral(".lproj"))));
            return false;
        }
    }
    int number = kDeveloperNibsFirstNumber;
    // One unreadable localisation returns from the whole function, so a name placed after a
    // failing one in this list would not be tried.
    static const QStringList kNibs{QStringLiteral("CLVPattern")};
    for (const QString &nib : kNibs) {
        PlistDictionary object;
        // Declared outside the inner loop so that it sums the XML of all localisations, which
        // share this one file.
        qint64 bytes = 0;
        const QStringList &folderNames = developerLocalizationFolders();
        for (qsizetype i = 0; i < folderNames.size(); ++i) {
            std::optional<PlistDictionary> dictionary = developerReadDesignable(developerDesignablePath(folders, folderNames.at(i), nib), &bytes);
            // A read error ends the export without this layout's file.
            if (!dictionary)
                return true;
            // "Base" is filed under "en"; the other folder names equal their languages and serve
            // as they are.
            object.insert(developerLocalizationKey(i == 0 ? QStringLiteral("en") : folderNames.at(i)), PlistValue(std::move(*dictionary)));
        }
        const QString name = QStringLiteral("json%1_%2_NIB.bin").arg(number).arg(nib);
        if (!writeDeveloperJson(object, output.filePath(name), qsizetype(4 * bytes)))
            return false;
        ++number;
    }
    return true;
}

bool exportDeveloperDashes(const DeveloperExportFolders &folders)
{
    // Lengths and names are paired by position, so this table must keep the order of
    // standardDashNames.
    static const std::array<std::vector<double>, 7> kLengths{{
        {16, 16}, {16, 4, 4, 16}, {16, 4, 4, 8}, {16, 4}, {4, 16}, {4, 16, 8, 4}, {4, 4},
    }};
    const std::vector<QString> &names = standardDashNames();
    PlistArray patterns;
    // Stops at the shorter list: with only five names, the last two sets of lengths would be left
    // out.
    for (std::size_t i = 0; i < kLengths.size() && i < names.size(); ++i)
        patterns.append(PlistValue(developerDashPatternPropertyList(names[i], kLengths[i])));
    const QString name = QStringLiteral("json%1_%2.bin").arg(kDeveloperDashesFileNumber).arg(QStringLiteral("NamedDashes"));
    return writeDeveloperJsonArray(patterns, QDir(folders.output).filePath(name), kDeveloperLayoutFileHint);
}

const QStringList &developerExportWords()
{
    // A word's position is the number runOne switches on, so a word inserted or moved here needs
    // its case changed as well. "dashes", at position 6, is reached through the default case.
    static const QStringList words{QStringLiteral("color-tables"), QStringLiteral("accent"),  QStringLiteral("theme"),
                                   QStringLiteral("drawing-nib"),  QStringLiteral("attributes-bar"),
                                   QStringLiteral("nibs"),         QStringLiteral("dashes")};
    return words;
}

std::optional<bool> runDeveloperExport(const QString &which, const DeveloperExportFolders &folders,
                                       const DeveloperDesktopLook &look, const PlistArray &attributeViews)
{
    const auto runOne = [&folders, &look, &attributeViews](qsizetype word) {
        switch (word) {
        case 0:
            return exportDeveloperColorTables(folders, look);
        case 1:
            return exportDeveloperAccentColorTables(folders, look);
        case 2:
            return exportDeveloperUITheme(folders);
        case 3:
            return exportDeveloperDrawingNib(folders);
        case 4:
            return exportDeveloperAttributesBar(folders, attributeViews);
        case 5:
            return exportDeveloperNibs(folders);
        default:
            return exportDeveloperDashes(folders);
        }
    };
    // "all" is not among the words, so it must be handled before the lookup, which would reject
    // it.
    if (which == QLatin1String("all")) {
        bool ok = true;
        // runOne stands first so that it is called even after a failure; with ok in front, one
        // false would skip all the exports that follow.
        for (qsizetype i = 0; i < developerExportWords().size(); ++i)
            ok = runOne(i) && ok;
        return ok;
    }
    // The match is exact and case-sensitive: "Theme" is not found and gives no value, which a
    // caller can tell from false, a known export that failed.
    const qsizetype word = developerExportWords().indexOf(which);
    if (word < 0)
        return std::nullopt;
    return runOne(word);
}

} // namespace velloran
