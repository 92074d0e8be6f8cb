// The seed writer of the ordinary build: fuzz_seed_writer SEEDS LIBRARY_DATA writes the seed
// corpora of the file readers' targets (library, tool_sets, ui_themes, settings, use_brushes,
// brush_path_sets) into SEEDS/<target>/, each with the program's own writer: the library files of
// LIBRARY_DATA saved again in every form and serialization, a tool set, the stored themes, the
// settings of every kind of value, the factory brushes and their brush path sets. Each folder also
// gets the first written seed cut short, the one damage every reader meets. Run it again after
// changing a writer; the seeds are kept in the repository so that the replay test runs without it.
#include "FuzzEntries.h"
#include "FuzzFiles.h"

#include "application/CLVUserInterfaceTheme.h"
#include "application/usertools/UserToolSetFiles.h"
#include "foundation/CLVError.h"
#include "library/CLVLib.h"
#include "library/CLVLibDocument.h"
#include "model/archive/FileTypes.h"
#include "platform/UserDefaults.h"
#include "ui/palettes/brushes/SavedBrushPathSets.h"
#include "ui/palettes/brushes/UseBrushList.h"
#include "ui/preferences/UIThemesFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

using namespace velloran;
using namespace velloran::fuzz;

namespace {

// Builds seed files by running the program's own writers and copying the bytes they leave on disk.
// main() sets this folder, empties the target folders below it and then calls one function per
// kind of file. Each of those fills an object, has it saved at the writer's own path, reads that
// file back and hands the bytes to seed(), which stores them under the target's name. The folders
// must be emptied before the first seed() call, because seed() takes a missing folder as the sign
// of a target's first seed. Any error ends the run through fail().
QString seedsFolder;

// Callers rely on this not returning: they go on to use the saved file with no further check.
// Seeds written before the failure stay on disk, so a run that exits with 1 can leave a partial
// set.
[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "fuzz_seed_writer: %s\n", qPrintable(what));
    std::exit(1);
}

// Copies what the writer wrote into the target's seeds; the first seed of a target also gives the
// cut-short one.
void seed(const char *target, const QString &name, const QByteArray &bytes)
{
    // Stops an empty result from being stored as if it were a valid seed.
    if (bytes.isEmpty())
        fail(QStringLiteral("the writer wrote nothing for %1/%2").arg(QLatin1String(target), name));
    const QString folder = seedsFolder + u'/' + QLatin1String(target);
    // Has to be asked before the write below, after which the folder exists and every seed would
    // look like a later one.
    const bool first = !QFileInfo::exists(folder);
    writeFuzzFile(folder + u'/' + name, bytes);
    // Integer division rounds down, so 101 bytes are cut to 50. The order of a target's seed()
    // calls thus decides which file is also stored damaged.
    if (first)
        writeFuzzFile(folder + QStringLiteral("/cut-short-") + name, bytes.left(bytes.size() / 2));
}

// Two sources, three file types and two serializations give twelve seeds, and the empty library
// makes thirteen.
void librarySeeds(const QString &data)
{
    for (const QString &source : {QStringLiteral("parts.vlojsonlib"), QStringLiteral("parts.vlodoclib")}) {
        for (const FileTypeCode type : {FileTypeCode::LibraryJSON, FileTypeCode::LibraryText, FileTypeCode::LibraryBinary}) {
            for (const std::int32_t serialization : {CLVLib::kSerializationFlat, CLVLib::kSerializationOptimized}) {
                // Read afresh for each combination, so that no serialization setting or effect of
                // an earlier save carries over into the next file.
                CLVLibDocument document;
                if (!document.readFromURL(data + u'/' + source) || document.readFailed())
                    fail(QStringLiteral("the library %1 did not read").arg(source));
                document.clvLib().setSerialization(serialization);
                // The source's suffix is part of the name because both sources are saved in the
                // same forms; without it the second source's files would replace the first's.
                const QString name = QFileInfo(source).suffix() + (serialization == CLVLib::kSerializationFlat ? QStringLiteral("-flat.") : QStringLiteral("-optimized.")) + extensionForFileType(type);
                const QString path = fuzzFilesFolder() + QStringLiteral("/") + name;
                if (!document.saveToURL(path, type))
                    fail(QStringLiteral("the library %1 could not be saved").arg(name));
                seed("library", name, fuzzFileBytes(path));
            }
        }
    }
    // Comes last so that the cut-short library seed is made from one with content.
    CLVLibDocument empty(FileTypeCode::LibraryJSON);
    const QString path = fuzzFilesFolder() + QStringLiteral("/empty.vlojsonlib");
    if (!empty.saveToURL(path, FileTypeCode::LibraryJSON))
        fail(QStringLiteral("the empty library could not be saved"));
    seed("library", QStringLiteral("empty.vlojsonlib"), fuzzFileBytes(path));
}

// Writes a filled set first, which also supplies the cut-short file, and then one with nothing but
// a name.
void toolSetSeeds()
{
    const QString folder = fuzzFilesFolder() + QStringLiteral("/UserTools");
    CLVUserTools set;
    set.setNameUserTools(QStringLiteral("Drafting"));
    set.setNAcrossUserTools(3);
    set.setNDownUserTools(2);
    set.setTopLeftCornerUserTools(Point(120.5, 64));
    // The two tools take different shapes: this one names a class and has a tool tip and a quick
    // key, the other names an action and carries its flag as the string YES, not as a boolean.
    PlistDictionary rectangle;
    rectangle.insert(QStringLiteral("Class"), PlistValue::string(QStringLiteral("CLVRectangle")));
    rectangle.insert(QStringLiteral("NameUserTool"), PlistValue::string(QStringLiteral("Box")));
    rectangle.insert(QStringLiteral("ToolTip"), PlistValue::string(QStringLiteral("Draws a box")));
    rectangle.insert(QStringLiteral("QuickKey"), PlistValue::string(QStringLiteral("b")));
    PlistDictionary align;
    align.insert(QStringLiteral("Action"), PlistValue::string(QStringLiteral("AlignLeft")));
    align.insert(QStringLiteral("UseUserImage"), PlistValue::string(QStringLiteral("YES")));
    set.loadUserTool(std::make_shared<const CLVUserTool>(CLVUserTool::fromPropertyList(rectangle)), 0);
    // Three across and two down give places 0 to 5, so index 4 is in range and leaves places 1 to
    // 3 without a tool between the two loaded ones.
    set.loadUserTool(std::make_shared<const CLVUserTool>(CLVUserTool::fromPropertyList(align)), 4);
    CLVError error;
    if (!saveUserToolsSet(folder, set, &error))
        fail(QStringLiteral("the tool set could not be saved"));
    seed("tool_sets", QStringLiteral("drafting.plist"), fuzzFileBytes(userToolsFilePath(folder, set.nameUserTools())));
    // Keeps the grid, corner and tools as the constructor leaves them, so the reader also meets a
    // set without any loaded tool.
    CLVUserTools bare;
    bare.setNameUserTools(QStringLiteral("Bare"));
    if (!saveUserToolsSet(folder, bare, &error))
        fail(QStringLiteral("the bare tool set could not be saved"));
    seed("tool_sets", QStringLiteral("bare.plist"), fuzzFileBytes(userToolsFilePath(folder, bare.nameUserTools())));
}

void themeSeeds()
{
    // Starts from a built-in theme and alters its name, one colour, the handle shape and the
    // outline flag, so that the second file holds values that differ from the built-in ones.
    CLVUserInterfaceTheme changed = CLVUserInterfaceTheme::tahoeUserInterfaceTheme();
    changed.setThemeName(QStringLiteral("Night shift"));
    changed.setColor(Color::srgb(1, 0, 0), 10);
    changed.setHandleShape(1);
    changed.setOutlineHandles(false);
    const std::vector<std::vector<CLVUserInterfaceTheme>> files{
        {CLVUserInterfaceTheme::bigSurUserInterfaceTheme(), CLVUserInterfaceTheme::tahoeUserInterfaceTheme(),
         CLVUserInterfaceTheme::sierraUserInterfaceTheme()},
        {changed}};
    int index = 0;
    for (const std::vector<CLVUserInterfaceTheme> &themes : files) {
        QString error;
        // Both passes write to the one file that uiThemesFileName() names, so its bytes must be
        // taken before the next pass replaces them.
        if (!writeUIThemes(themes, &error))
            fail(QStringLiteral("the themes could not be written: ") + error);
        seed("ui_themes", index++ == 0 ? QStringLiteral("built-in.plist") : QStringLiteral("changed.plist"),
             fuzzFileBytes(uiThemesFileName()));
    }
}

// Covers string, integer, real, boolean, dictionary, array, data and date values in one file, then
// saves the same settings again with everything removed.
void settingsSeeds()
{
    UserDefaults settings(QStringLiteral("FuzzSeedSettings"));
    settings.setString(QStringLiteral("LastFolder"), QStringLiteral("/home/user/Drawings"));
    settings.setInteger(QStringLiteral("RecentCount"), 12);
    settings.setReal(QStringLiteral("GridSpacing"), 7.25);
    settings.setBool(QStringLiteral("ShowRulers"), true);
    PlistDictionary frame;
    frame.insert(QStringLiteral("x"), PlistValue::real(-40.5));
    frame.insert(QStringLiteral("y"), PlistValue::integer(300));
    settings.setValue(QStringLiteral("PaletteFrame"), PlistValue(frame));
    PlistArray recent;
    recent.append(PlistValue::string(QStringLiteral("a.vlojson")));
    // The length is given because the first byte is zero; taken as a C string, the literal would
    // end there and give no data.
    recent.append(PlistValue::data(QByteArray("\x00\x01\xff", 3)));
    // A fixed moment, unlike the current time, gives the same value on every run, so writing the
    // seeds again does not change this one.
    recent.append(PlistValue::date(QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC)));
    settings.setValue(QStringLiteral("Recent"), PlistValue(recent));
    QString error;
    // The values have to be synchronized to disk first, since the seed is read from the settings
    // file and not from the object.
    if (!settings.synchronize(&error))
        fail(QStringLiteral("the settings could not be written: ") + error);
    seed("settings", QStringLiteral("values.plist"), fuzzFileBytes(settings.filePath()));
    settings.removeAllValues();
    if (!settings.synchronize(&error))
        fail(QStringLiteral("the empty settings could not be written: ") + error);
    seed("settings", QStringLiteral("empty.plist"), fuzzFileBytes(settings.filePath()));
}

void brushSeeds()
{
    BrushList factory = factoryBrushes();
    if (factory.empty())
        fail(QStringLiteral("no factory brushes"));
    CLVError error;
    // The bound keeps the end iterator within the list when there are fewer than three factory
    // brushes; the seed is still called three.plist then.
    BrushList few(factory.begin(), factory.begin() + std::min<std::size_t>(3, factory.size()));
    // Walks pointers so that the address tells which list is being written and so which name the
    // seed gets. Both lists go to the same file, which is read back before the second replaces it.
    for (BrushList *list : {&factory, &few}) {
        if (!writeUseBrushesFile(*list, &error))
            fail(QStringLiteral("the brushes could not be written"));
        seed("use_brushes", list == &factory ? QStringLiteral("factory.plist") : QStringLiteral("three.plist"),
             fuzzFileBytes(useBrushesFilePath()));
    }
    BrushPathSetList sets;
    for (const auto &brush : factory) {
        // The pointer is tested before the count, as a brush may have no path set. Sets with no
        // paths are left out, and equal sets of different brushes are all kept.
        if (brush->brushPaths() && brush->brushPaths()->nBrushPaths() > 0)
            sets.push_back(brush->brushPaths());
    }
    BrushPathSetList one(sets.begin(), sets.begin() + 1);
    for (BrushPathSetList *list : {&sets, &one}) {
        if (!saveSavedBrushPathsFile(*list, &error))
            fail(QStringLiteral("the brush path sets could not be written"));
        seed("brush_path_sets", list == &sets ? QStringLiteral("factory-sets.plist") : QStringLiteral("one-set.plist"),
             fuzzFileBytes(savedBrushPathsFilePath()));
    }
}

} // namespace

// Returns 2 for a wrong argument count, before anything is deleted; a failed read or write exits
// with 1 through fail().
int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seed_writer SEEDS LIBRARY_DATA\n");
        return 2;
    }
    startFuzzTargets();
    fuzzFilesFolder();
    seedsFolder = QFile::decodeName(argv[1]);
    // Deletes everything in these folders, files added by hand included. The list has to name
    // every target passed to seed(): one left out would keep outdated seeds and, from the second
    // run on, get no new cut-short file.
    for (const char *target : {"library", "tool_sets", "ui_themes", "settings", "use_brushes", "brush_path_sets"})
        QDir(seedsFolder + u'/' + QLatin1String(target)).removeRecursively();
    librarySeeds(QFile::decodeName(argv[2]));
    toolSetSeeds();
    themeSeeds();
    settingsSeeds();
    brushSeeds();
    return 0;
}
