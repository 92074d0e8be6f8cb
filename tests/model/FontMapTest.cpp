/*
 * Checks font maps from single records up to sets stored as files: how a font name met in a
 * foreign file leads to a system font, how unknown names are recorded, and how rows are copied and
 * pasted. Records sit in a CLVFontMap for one file type and direction, and a CLVFontMapSet holds
 * several of these and can be asked from several threads. Further tests write sets to the font map
 * folder, read them back and feed in damaged files. One near the end follows a document that saves
 * the set after a read and then tells its font map window.
 */
#include "model/archive/CLVFontMap.h"
#include "model/document/CLVDocument.h"
#include "model/hosts/FontMapSyncHost.h"
#include "support/FakeDocumentServices.h"
#include "support/PlistTestValues.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDateTime>
#include <QFontDatabase>
#include <QFontInfo>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace velloran {
namespace {

using test::key;

// Builds a record from system name, mapped name, character map and embedded-glyphs flag. The flag
// is false here unless given, whereas a record read from a dictionary with neither the flag nor a
// character map gets true.
CLVFontMapRecord makeRecord(std::optional<QString> osx, std::optional<QString> mapped,
                            std::optional<QString> characterMap = std::nullopt, bool embedded = false)
{
    return CLVFontMapRecord{std::move(osx), std::move(mapped), std::move(characterMap), embedded};
}

CLVFontMap makeMap(FileTypeCode type, FontMapDirection direction, std::vector<CLVFontMapRecord> records)
{
    CLVFontMap map;
    map.setFileTypeFontMap(type);
    map.setDirectionFontMap(direction);
    map.setFontMapRecords(std::move(records));
    return map;
}

PlistDictionary stringsDictionary(std::initializer_list<std::pair<const char *, const char *>> entries)
{
    PlistDictionary dictionary;
    for (const auto &[k, v] : entries)
        dictionary.insert(key(k), PlistValue::string(key(v)));
    return dictionary;
}

// A family that this system has, or a null name where none is installed; tests that need a found
// font have to allow for that.
QString installedFamily()
{
    const QStringList families = QFontDatabase::families();
    return families.isEmpty() ? QString() : families.front();
}

class RecordingAlerts : public FontMapAlertPresenter {
public:
    void presentFontMapError(const CLVError &error) override { errors.push_back(error); }
    std::vector<CLVError> errors;
};

// Every test starts without a FontMaps folder.
class FontMapFiles : public ::testing::Test {
protected:
    void SetUp() override { QDir(fontMapsFolderPath()).removeRecursively(); }
    void TearDown() override { QDir(fontMapsFolderPath()).removeRecursively(); }
    // Puts arbitrary bytes where a set's file would be, making the folder first. An ASSERT that
    // fails here ends this helper but not the calling test.
    static void writeRaw(const QString &name, const QByteArray &bytes)
    {
        ASSERT_TRUE(QDir().mkpath(fontMapsFolderPath()));
        QFile file(fontMapsFolderPath() + u'/' + name + QStringLiteral(".plist"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

TEST(FontMapRecord, ReadsOlderAndNewerKeys)
{
    struct Case {
        PlistDictionary stored;
        std::optional<QString> characterMap;
        bool embedded;
    };
    // Older and newer keys meet here. MapSymbolCharactersFontMap with YES stands for the character
    // map "Symbol", but CharacterMapName wins when both are there. Without UseEmbeddedGlyphs the
    // flag follows from the character map: false if there is one, true if not. A stored flag wins,
    // so the fourth row keeps YES beside a character map.
    const Case cases[] = {
        {stringsDictionary({{"MappedNameFontMap", "A"}}), std::nullopt, true},
        {stringsDictionary({{"MapSymbolCharactersFontMap", "YES"}}), QStringLiteral("Symbol"), false},
        {stringsDictionary({{"MapSymbolCharactersFontMap", "NO"}}), std::nullopt, true},
        {stringsDictionary({{"CharacterMapName", "Wingdings"}, {"UseEmbeddedGlyphs", "YES"}}), QStringLiteral("Wingdings"), true},
        {stringsDictionary({{"MapSymbolCharactersFontMap", "YES"}, {"CharacterMapName", "Dingbats"}}), QStringLiteral("Dingbats"), false},
        {stringsDictionary({{"UseEmbeddedGlyphs", "NO"}}), std::nullopt, false},
    };
    for (const Case &c : cases) {
        // The record starts with names that must go, which shows that loading replaces them
        // instead of filling gaps.
        CLVFontMapRecord record = makeRecord(QStringLiteral("stale"), QStringLiteral("stale"), QStringLiteral("stale"));
        record.loadPropertyListRepresentation(c.stored);
        EXPECT_EQ(record.characterMapName, c.characterMap);
        EXPECT_EQ(record.useEmbeddedGlyphs, c.embedded);
        EXPECT_EQ(record.osxNameFontMap, std::nullopt); // absent keys clear the names
        EXPECT_EQ(record.mappedNameFontMap.has_value(), c.stored.contains(u"MappedNameFontMap"));
    }

    // The embedded-glyphs flag is written only without a character map.
    EXPECT_FALSE(makeRecord(std::nullopt, key("A"), key("Symbol"), true).propertyListRepresentation().contains(u"UseEmbeddedGlyphs"));
    // NO has to be written out, because a missing flag without a character map reads back as true.
    EXPECT_EQ(makeRecord(std::nullopt, key("A")).propertyListRepresentation().value(u"UseEmbeddedGlyphs").toString(), key("NO"));
}

TEST(FontMap, DirectionNamesAndUnknownValues)
{
    // Directions are also handled as numbers: 8734 is Export and 8735 is Import. An unknown number
    // has no name, while an unknown name falls back to Export.
    EXPECT_EQ(CLVFontMap::directionFontMapName(8734, false), key("Export"));
    EXPECT_EQ(CLVFontMap::directionFontMapName(8735, false), key("Import"));
    EXPECT_TRUE(CLVFontMap::directionFontMapName(5, false).isNull());
    EXPECT_EQ(CLVFontMap::directionFontMapFromString(key("Import"), false), FontMapDirection::Import);
    EXPECT_EQ(CLVFontMap::directionFontMapFromString(key("Sideways"), false), FontMapDirection::Export);
    EXPECT_EQ(CLVFontMap::directionFontMapNameStrings(), (QStringList{key("Export"), key("Import")}));

    CLVFontMap map = makeMap(FileTypeCode::PDF, FontMapDirection::Import, {makeRecord(key("X"), key("Y"))});
    // Loading into a filled map replaces it: the unknown direction becomes 8734, the unknown
    // extension Unrecognized, and the row is gone because the dictionary has no records.
    map.loadPropertyListRepresentation(stringsDictionary({{"DirectionFontMap", "Sideways"}, {"FileTypeFontMap", "nosuchext"}}));
    EXPECT_EQ(map.directionFontMap(), 8734);
    EXPECT_EQ(map.fileTypeFontMap(), FileTypeCode::Unrecognized);
    EXPECT_TRUE(map.fontMapRecords().empty());
}

TEST(FontMap, LookupByNameAndRecording)
{
    const QString family = installedFamily();
    // Four rows for the ways a lookup can end: embedded glyphs preferred, no system name, a system
    // font that is not installed, and one that is.
    CLVFontMap map = makeMap(FileTypeCode::PDF, FontMapDirection::Import,
                             {
                                 makeRecord(key("Serif"), key("Embedded"), std::nullopt, true),
                                 makeRecord(std::nullopt, key("NoSystem")),
                                 makeRecord(key("NoSuchInstalledFont"), key("Uninstalled")),
                                 makeRecord(family, key("Present")),
                             });
    struct Case {
        const char *name;
        bool record;
        bool wantsFont;
        int embedded; // -1: not written
        std::size_t rowsAfter;
    };
    // The cases run in order against one map. "Unknown" is first looked up without recording and
    // leaves 4 rows; the next lookup records it as the fifth; the last one finds that row, so the
    // count stays 5 and the flag is now answered.
    const Case cases[] = {
        {"Embedded", true, false, 1, 4},
        {"NoSystem", true, false, 0, 4},
        {"Uninstalled", true, false, 0, 4},
        {"Present", true, !family.isEmpty(), 0, 4},
        {"Unknown", false, false, -1, 4},
        {"Unknown", true, false, -1, 5},
        {"Unknown", true, false, 0, 5}, // found now, without a system font
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int embedded = -1;
        bool flag = false;
        const std::optional<QFont> font = map.fontWithMappedName(key(c.name), c.record, 13, &flag);
        if (c.embedded >= 0 || flag)
            embedded = flag ? 1 : 0;
        // A lookup that must not write the flag leaves it false; one that writes YES shows it.
        if (c.embedded == -1)
            EXPECT_FALSE(flag);
        else
            EXPECT_EQ(embedded, c.embedded);
        EXPECT_EQ(font.has_value(), c.wantsFont);
        if (font) {
            EXPECT_EQ(font->family(), family);
            EXPECT_DOUBLE_EQ(font->pointSizeF(), 13);
        }
        EXPECT_EQ(map.fontMapRecords().size(), c.rowsAfter);
    }
    const CLVFontMapRecord *added = map.fontMapRecordWithMappedName(key("Unknown"));
    ASSERT_NE(added, nullptr);
    // A recorded name gets no system font and prefers no embedded glyphs, so looking it up again
    // still finds no font.
    EXPECT_EQ(*added, makeRecord(std::nullopt, key("Unknown"), std::nullopt, false));

    // A record preferring embedded glyphs writes YES even when it has a system name.
    bool flag = false;
    EXPECT_FALSE(map.fontWithMappedName(key("Embedded"), false, 12, &flag));
    EXPECT_TRUE(flag);

    // Export lookups and lookups by a missing name.
    EXPECT_EQ(map.mappedFontNameWithOSXName(key("Serif")), key("Embedded"));
    EXPECT_EQ(map.osxFontNameWithMappedName(key("Embedded")), key("Serif"));
    EXPECT_EQ(map.mappedFontNameWithOSXName(std::nullopt), std::nullopt);
    EXPECT_EQ(map.fontMapRecordWithOSXName(key("serif")), nullptr); // case matters
}

TEST(FontMap, EmptinessNeedsBothNames)
{
    // A row counts when both names are there and not empty. These three lack the system name, have
    // it empty, or have the mapped name empty, so the map counts as empty despite its rows.
    CLVFontMap map = makeMap(FileTypeCode::SVG, FontMapDirection::Import,
                             {makeRecord(std::nullopt, key("A")), makeRecord(key(""), key("B")), makeRecord(key("C"), key(""))});
    EXPECT_TRUE(map.isEmptyFontMap());
    CLVFontMapSet set;
    EXPECT_TRUE(set.isEmptyFontMapSet());
    set.setFontMapSet({map});
    EXPECT_TRUE(set.isEmptyFontMapSet());
    map.fontMapRecords().push_back(makeRecord(key("D"), key("E")));
    EXPECT_FALSE(map.isEmptyFontMap());
    // The set was given a copy of the map, so the row added above reaches it just by setting the
    // maps again.
    set.setFontMapSet({map});
    EXPECT_FALSE(set.isEmptyFontMapSet());
}

std::vector<QString> mappedNames(const CLVFontMap &map)
{
    std::vector<QString> names;
    for (const CLVFontMapRecord &record : map.fontMapRecords())
        names.push_back(record.mappedNameFontMap.value_or(QString()));
    return names;
}

TEST(FontMap, PastingRows)
{
    // A fresh map with rows P, Q, R, S, T. The system name is the same in all five, so the mapped
    // name alone tells them apart.
    const auto lettered = [] {
        std::vector<CLVFontMapRecord> rows;
        for (const char *name : {"P", "Q", "R", "S", "T"})
            rows.push_back(makeRecord(key("sys"), key(name)));
        return makeMap(FileTypeCode::SVG, FontMapDirection::Import, rows);
    };
    using Names = std::vector<QString>;

    // A drag within the map moves the rows.
    CLVFontMap map = lettered();
    // Index 9 lies past the last row and is dropped, and the remaining rows are stored in map
    // order whatever the order asked for: index "0" comes first.
    const PlistDictionary rows = map.pboardDictionaryWithRows({2, 0, 9});
    ASSERT_EQ(rows.value(u"FontMapRecords").toArray().count(), 2);
    EXPECT_EQ(rows.value(u"FontMapRecords").toArray().at(0).toDictionary().value(u"IndexFontMapRecord").toString(), key("0"));
    // P and R were rows 0 and 2 and still match their copied indexes, so they are removed there
    // and land together behind S.
    EXPECT_TRUE(map.pasteRow(3, rows));
    EXPECT_EQ(mappedNames(map), (Names{key("Q"), key("S"), key("P"), key("R"), key("T")}));

    // Into another map the rows are added, and nothing that was not copied is removed.
    CLVFontMap other = makeMap(FileTypeCode::PDF, FontMapDirection::Export, {makeRecord(key("sys"), key("Z"))});
    // Row 99 is past the end, so the rows are added after the last one.
    EXPECT_TRUE(other.pasteRow(99, lettered().pboardDictionaryWithRows({0, 4})));
    EXPECT_EQ(mappedNames(other), (Names{key("Z"), key("P"), key("T")})); // Z stands at "row 0" but was not copied
    EXPECT_EQ(other.fileTypeFontMap(), FileTypeCode::SVG);      // the dictionary's type and direction
    EXPECT_EQ(other.directionFontMap(), 8735);

    // After a cut the copied indexes name rows that were not copied: those stay.
    CLVFontMap cut = lettered();
    const PlistDictionary cutRows = cut.pboardDictionaryWithRows({0, 1});
    // With P and Q gone, indexes 0 and 1 now point at R and S.
    cut.fontMapRecords().erase(cut.fontMapRecords().begin(), cut.fontMapRecords().begin() + 2);
    EXPECT_TRUE(cut.pasteRow(1, cutRows));
    EXPECT_EQ(mappedNames(cut), (Names{key("R"), key("P"), key("Q"), key("S"), key("T")}));

    // A broken dictionary changes nothing.
    PlistDictionary broken = lettered().pboardDictionaryWithRows({0, 1});
    PlistArray elements = broken.value(u"FontMapRecords").toArray();
    PlistDictionary second = elements.at(1).toDictionary();
    // Just the second record loses its index; the first is sound, which shows that a paste is not
    // done in part.
    second.remove(u"IndexFontMapRecord");
    elements.replace(1, PlistValue(second));
    broken.insert(key("FontMapRecords"), PlistValue(elements));
    CLVFontMap untouched = lettered();
    EXPECT_FALSE(untouched.pasteRow(0, broken));
    EXPECT_EQ(untouched, lettered());
    // Records of the wrong kind are refused, while an empty list counts as a paste that succeeded
    // and changed nothing.
    EXPECT_FALSE(untouched.pasteRow(0, stringsDictionary({{"FontMapRecords", "P"}})));
    PlistDictionary none;
    none.insert(key("FontMapRecords"), PlistValue(PlistArray()));
    EXPECT_TRUE(untouched.pasteRow(0, none));
    EXPECT_EQ(untouched, lettered());

    // The set pastes into the map its focus keys name, making it.
    CLVFontMapSet set;
    // A dictionary copied from a single map is refused by this set; one copied from a set is
    // accepted further down.
    EXPECT_FALSE(set.pasteRow(0, lettered().pboardDictionaryWithRows({1})));
    set.setFileTypeFontMapSet(FileTypeCode::SVG);
    set.addFontMap(lettered());
    const std::optional<PlistDictionary> setRows = set.pboardDictionaryWithRows({1});
    ASSERT_TRUE(setRows);
    CLVFontMapSet target;
    target.setFileTypeFontMapSet(FileTypeCode::PDF);
    EXPECT_FALSE(target.pboardDictionaryWithRows({0}));
    // The rows go to the SVG import map they were copied from, which is made here, although the
    // target's own focus is PDF.
    EXPECT_TRUE(target.pasteRow(0, *setRows));
    const std::optional<CLVFontMap> made = target.fontMapWithFileType(FileTypeCode::SVG, FontMapDirection::Import);
    ASSERT_TRUE(made);
    EXPECT_EQ(mappedNames(*made), (Names{key("Q")}));
}

TEST(FontMapSet, MissingMapIsRecordedOnTheMainThread)
{
    auto set = std::make_shared<CLVFontMapSet>();
    // There is no map yet. This call does not ask for recording; the next two ask for the same
    // name twice and must leave one row between them.
    EXPECT_FALSE(set->fontWithMappedName(key("Symbol"), FileTypeCode::PDF, FontMapDirection::Import, false, 12));
    EXPECT_FALSE(set->fontWithMappedName(key("Symbol"), FileTypeCode::PDF, FontMapDirection::Import, true, 12));
    EXPECT_FALSE(set->fontWithMappedName(key("Symbol"), FileTypeCode::PDF, FontMapDirection::Import, true, 12));
    EXPECT_TRUE(set->fontMapSet().empty()); // queued, not done
    // Runs the queued work, which is what makes the map. Until then the set looks unchanged to its
    // readers.
    QCoreApplication::processEvents();
    const std::vector<CLVFontMap> maps = set->fontMapSet();
    ASSERT_EQ(maps.size(), 1U);
    // A row made together with its map prefers embedded glyphs, unlike the row that CLVFontMap
    // adds to itself in the lookup test above, which gets false.
    EXPECT_EQ(maps[0], makeMap(FileTypeCode::PDF, FontMapDirection::Import,
                               {makeRecord(std::nullopt, key("Symbol"), std::nullopt, true)}));

    // A set released before the main thread runs gets nothing, and nothing crashes.
    auto released = std::make_shared<CLVFontMapSet>();
    (void)released->fontWithMappedName(key("Gone"), FileTypeCode::PDF, FontMapDirection::Import, true, 12);
    // Drops the test's last reference while the request is still waiting in the event queue.
    released.reset();
    QCoreApplication::processEvents();
}

TEST(FontMapSet, LookupsFromLoadingThreadsRecordEveryName)
{
    auto set = std::make_shared<CLVFontMapSet>();
    // The map is there from the start, so the workers' rows do not wait for the event queue: the
    // count below is taken without processing events.
    set->addFontMap(makeMap(FileTypeCode::DXF, FontMapDirection::Import, {}));
    constexpr int kThreads = 4;
    constexpr int kNames = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // Set and number are captured by value, so that a thread keeps the set alive and does not
        // read a changing t.
        threads.emplace_back([set, t] {
            for (int n = 0; n < kNames; ++n) {
                // Every thread asks for the shared names and for its own.
                (void)set->fontWithMappedName(QStringLiteral("shared%1").arg(n), FileTypeCode::DXF,
                                              FontMapDirection::Import, true, 10);
                (void)set->fontWithMappedName(QStringLiteral("own%1-%2").arg(t).arg(n), FileTypeCode::DXF,
                                              FontMapDirection::Import, true, 10);
            }
        });
    }
    for (int n = 0; n < kNames; ++n)
        (void)set->isEmptyFontMapSet(); // main-thread reads meanwhile
    for (std::thread &thread : threads)
        thread.join();
    const std::optional<CLVFontMap> map = set->fontMapWithFileType(FileTypeCode::DXF, FontMapDirection::Import);
    ASSERT_TRUE(map);
    // 200 shared names asked for by 4 threads must give 200 rows, not 800, and the threads' own
    // names add 4 * 200, so 1000 in all.
    EXPECT_EQ(map->fontMapRecords().size(), static_cast<std::size_t>(kNames + kThreads * kNames));
}

// Readers look fonts up on their threads while the main thread edits the same map (the font
// map window) and records names: every lookup sees a whole map, and nothing is lost.
TEST(FontMapSet, WorkerLookupsRaceMainThreadEdits)
{
    auto set = std::make_shared<CLVFontMapSet>();
    set->addFontMap(makeMap(FileTypeCode::SVG, FontMapDirection::Import, {makeRecord(installedFamily(), key("Kept"))}));
    constexpr int kLookups = 300;
    std::atomic<int> found{0};
    std::thread reader([&] {
        for (int n = 0; n < kLookups; ++n) {
            // Starts as true so that the check below proves the lookup wrote NO.
            bool embedded = true;
            if (set->fontWithMappedName(key("Kept"), FileTypeCode::SVG, FontMapDirection::Import, true, 11, &embedded))
                ++found;
            EXPECT_FALSE(embedded);
            (void)set->fontWithMappedName(QStringLiteral("read%1").arg(n), FileTypeCode::SVG, FontMapDirection::Import,
                                          true, 11);
        }
    });
    for (int n = 0; n < kLookups; ++n) {
        // Edits go through a callback that gets the maps themselves, not a copy. The SVG map was
        // added first, so it is at the front while PDF names are recorded behind it.
        set->editFontMaps([n](std::vector<CLVFontMap> &maps) {
            maps.front().fontMapRecords().push_back(makeRecord(std::nullopt, QStringLiteral("edit%1").arg(n)));
        });
        set->recordUnmappedFont(QStringLiteral("pdf%1").arg(n), FileTypeCode::PDF, FontMapDirection::Import);
        (void)set->propertyListRepresentation();
    }
    reader.join();
    if (!installedFamily().isEmpty()) {
        EXPECT_EQ(found.load(), kLookups);
    }
    const std::optional<CLVFontMap> svg = set->fontMapWithFileType(FileTypeCode::SVG, FontMapDirection::Import);
    ASSERT_TRUE(svg);
    // The row "Kept", 300 names read by the worker and 300 rows added by the editing loop: 601.
    EXPECT_EQ(svg->fontMapRecords().size(), std::size_t(1 + 2 * kLookups));
    EXPECT_EQ(set->fontMapWithFileType(FileTypeCode::PDF, FontMapDirection::Import)->fontMapRecords().size(),
              std::size_t(kLookups));
}

// The built-in sets' family is missing on this system: it alone stands for the sans-serif
// family here, and the sets keep its name.
TEST(FontMapSet, BuiltInSystemFamilyResolvesToSansSerif)
{
    // The substitution is for a family that is missing, so the test means nothing on a system that
    // has it.
    ASSERT_FALSE(QFontDatabase::hasFamily(key("Lucida Grande")));
    QFont sans(key("sans-serif"));
    sans.setStyleHint(QFont::SansSerif);
    const QString expected = QFontInfo(sans).family();
    CLVFontMap map = makeMap(FileTypeCode::PDF, FontMapDirection::Import,
                             {makeRecord(key("Lucida Grande"), key("Symbol"), key("Symbol")),
                              makeRecord(key("Lucida Sans Typewriter"), key("Other"))});
    const std::optional<QFont> font = map.fontWithMappedName(key("Symbol"), false, 14);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->family(), expected);
    EXPECT_DOUBLE_EQ(font->pointSizeF(), 14);
    EXPECT_FALSE(map.fontWithMappedName(key("Other"), false, 14));
    EXPECT_EQ(map.fontMapRecords()[0].osxNameFontMap, key("Lucida Grande"));
    // The name must survive in the written form too, or saving a set would replace its mapping
    // with this system's font.
    EXPECT_EQ(map.propertyListRepresentation().value(key("FontMapRecords")).toArray().at(0).toDictionary().value(
                  key("OSXNameFontMap")).toString(),
              key("Lucida Grande"));
}

TEST(FontMapSet, CharacterMapOfImportRow)
{
    CLVFontMapSet set;
    set.addFontMap(makeMap(FileTypeCode::SVG, FontMapDirection::Import, {makeRecord(key("X"), key("Sym"), key("Symbol"))}));
    // A second map for the same file type and direction is refused, and the row of the first one
    // stays, as the next check shows.
    EXPECT_FALSE(set.addFontMap(makeMap(FileTypeCode::SVG, FontMapDirection::Import, {})));
    EXPECT_EQ(set.characterMapNameWithMappedName(key("Sym"), FileTypeCode::SVG), key("Symbol"));
    EXPECT_EQ(set.characterMapNameWithMappedName(key("Sym"), FileTypeCode::PDF), std::nullopt);
    EXPECT_EQ(set.characterMapNameWithMappedName(key("Other"), FileTypeCode::SVG), std::nullopt);
}

TEST_F(FontMapFiles, SetFileRoundTrip)
{
    CLVFontMapSet set;
    set.setNameFontMapSet(key("Plans"));
    set.setFileTypeFontMapSet(FileTypeCode::PDF);
    set.setDirectionFontMapSet(8735);
    // The maps cover what a file has to carry: a character map, a missing system name, an
    // embedded-glyphs flag, both directions and a map without rows.
    set.setFontMapSet({
        makeMap(FileTypeCode::PDF, FontMapDirection::Import,
                {makeRecord(key("Serif"), key("Symbol"), key("Symbol")), makeRecord(std::nullopt, key("Odd"), std::nullopt, true)}),
        makeMap(FileTypeCode::DXF, FontMapDirection::Export, {makeRecord(key("Sans"), key("txt"))}),
        makeMap(FileTypeCode::SVG, FontMapDirection::Import, {}),
    });
    ASSERT_TRUE(writeFontMapSetFile(set)); // makes the folder
    ASSERT_TRUE(QFile::exists(fontMapsFolderPath() + QStringLiteral("/Plans.plist")));

    const std::shared_ptr<CLVFontMapSet> read = loadFontMapSetNamed(key("Plans"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->nameFontMapSet(), key("Plans"));
    EXPECT_EQ(read->fileTypeFontMapSet(), FileTypeCode::PDF);
    EXPECT_EQ(read->directionFontMapSet(), 8735);
    EXPECT_EQ(read->fontMapSet(), set.fontMapSet());

    // The name it is loaded under wins over the one in the file; an unnamed set is "Default".
    ASSERT_TRUE(QFile::copy(fontMapsFolderPath() + QStringLiteral("/Plans.plist"), fontMapsFolderPath() + QStringLiteral("/Renamed.plist")));
    EXPECT_EQ(loadFontMapSetNamed(key("Renamed"))->nameFontMapSet(), key("Renamed"));
    ASSERT_TRUE(writeFontMapSetFile(CLVFontMapSet()));
    EXPECT_TRUE(QFile::exists(fontMapsFolderPath() + QStringLiteral("/Default.plist")));
}

// A set written again as it stands leaves its file untouched (each foreign read writes its set
// back); a changed set, or a file that holds something else, is written.
TEST_F(FontMapFiles, UnchangedSetIsNotRewritten)
{
    CLVFontMapSet set;
    set.setNameFontMapSet(key("Kept"));
    set.setFontMapSet({makeMap(FileTypeCode::PDF, FontMapDirection::Import, {makeRecord(key("Serif"), key("Times"))})});
    ASSERT_TRUE(writeFontMapSetFile(set));
    const QString path = fontMapsFolderPath() + QStringLiteral("/Kept.plist");
    // A time far in the past makes a rewrite visible even when it happens within the clock's
    // resolution of the first write.
    const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
    // A new QFileInfo for each call, because one that is kept may answer from its cache.
    const auto age = [&] { return QFileInfo(path).fileTime(QFileDevice::FileModificationTime).toUTC(); };
    const auto stamp = [&] {
        QFile file(path);
        // ReadWrite opens the file without emptying it; WriteOnly alone would truncate the
        // contents that the next write is compared with.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    };
    stamp();
    ASSERT_EQ(age(), old);
    EXPECT_TRUE(writeFontMapSetFile(set));
    EXPECT_EQ(age(), old) << "the same set was written over its own file";

    set.setFontMapSet({makeMap(FileTypeCode::PDF, FontMapDirection::Import, {makeRecord(key("Serif"), key("Palatino"))})});
    EXPECT_TRUE(writeFontMapSetFile(set));
    EXPECT_NE(age(), old);
    EXPECT_EQ(loadFontMapSetNamed(key("Kept"))->fontMapSet(), set.fontMapSet());

    // A file that holds another set's bytes is written over even when it is no larger.
    writeRaw(key("Kept"), "x");
    stamp();
    EXPECT_TRUE(writeFontMapSetFile(set));
    EXPECT_EQ(loadFontMapSetNamed(key("Kept"))->fontMapSet(), set.fontMapSet());
}

TEST_F(FontMapFiles, MissingOrCorruptFileGivesEmptySet)
{
    // No name at all gives no set, whereas a name without a usable file gives an empty set under
    // that name.
    EXPECT_EQ(loadFontMapSetNamed(std::nullopt), nullptr);
    // Four kinds of damage: no property list at all, one that breaks off, a root that is no
    // dictionary, and a dictionary whose values have the wrong kinds.
    const std::pair<const char *, QByteArray> files[] = {
        {"Garbage", QByteArrayLiteral("\x00\xff not a property list")},
        {"Truncated", QByteArray("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>FontMapSets</key><array><dict>")},
        {"ArrayRoot", QByteArray("<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>")},
        {"WrongKinds", QByteArray("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>FontMapSets</key><array><string>x</string>"
                                  "<dict><key>FontMapRecords</key><string>y</string></dict></array></dict></plist>")},
    };
    for (const auto &[name, bytes] : files)
        writeRaw(key(name), bytes);
    for (const char *name : {"NoSuchSet", "Garbage", "Truncated", "ArrayRoot", "WrongKinds", "../escape"}) {
        SCOPED_TRACE(name);
        const std::shared_ptr<CLVFontMapSet> set = loadFontMapSetNamed(key(name));
        ASSERT_TRUE(set);
        EXPECT_EQ(set->nameFontMapSet(), key(name));
        EXPECT_TRUE(set->isEmptyFontMapSet());
        // WrongKinds has a readable dictionary, so its missing file type is loaded as
        // Unrecognized. The others yield no dictionary to load and keep SVG.
        EXPECT_EQ(set->fileTypeFontMapSet(), std::string_view(name) == "WrongKinds" ? FileTypeCode::Unrecognized : FileTypeCode::SVG);
    }
}

TEST_F(FontMapFiles, WriteFailuresAreReported)
{
    RecordingAlerts alerts;
    // A plain file where the folder should be: neither the write nor the folder can be made.
    const QString blocked = fontMapsFolderPath() + QStringLiteral("/blocked");
    // Needed first because it makes the folder that the blocking file is put into.
    writeRaw(key("placeholder"), "x");
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    CLVFontMapSet set;
    set.setNameFontMapSet(key("Mine"));
    EXPECT_FALSE(writeFontMapSetFile(set, blocked));
    EXPECT_TRUE(alerts.errors.empty()) << "no presenter given: only answered";
    EXPECT_FALSE(writeFontMapSetFile(set, blocked, &alerts));
    ASSERT_EQ(alerts.errors.size(), 1U);
    EXPECT_EQ(alerts.errors[0].code(), CLVErrorCode::FileSave);

    // A name that would leave the folder is refused.
    set.setNameFontMapSet(key("../outside"));
    EXPECT_FALSE(writeFontMapSetFile(set, {}, &alerts));
    EXPECT_EQ(alerts.errors.size(), 2U);
    EXPECT_FALSE(QFile::exists(fontMapsFolderPath() + QStringLiteral("/../outside.plist")));
}

TEST_F(FontMapFiles, DuplicateNames)
{
    EXPECT_EQ(uniqueFontMapSetCopyName(key("Fonts")), key("Fonts Copy")); // no folder
    writeRaw(key("Fonts Copy"), "x");
    EXPECT_EQ(uniqueFontMapSetCopyName(key("Fonts")), key("Fonts Copy 002"));
    writeRaw(key("Fonts Copy 002"), "x");
    EXPECT_EQ(uniqueFontMapSetCopyName(key("Fonts")), key("Fonts Copy 003"));
    // The suffix is recognised whatever its case and taken off before a new one is added: "Fonts
    // copy 002" goes back to "Fonts", where "Copy" and "Copy 002" are taken, so 003 comes next.
    EXPECT_EQ(uniqueFontMapSetCopyName(key("Fonts copy 002")), key("Fonts Copy 003"));
    EXPECT_EQ(uniqueFontMapSetCopyName(key("A Copy")), key("A Copy Copy")); // suffix at 1 stays
    // The number is dropped as well: "Other Copy" is free, so the name does not count on to 003.
    EXPECT_EQ(uniqueFontMapSetCopyName(key("Other Copy 002")), key("Other Copy"));
    // 98 fillers and the two copies from above make exactly 100 entries. At that size the first
    // candidate is returned without looking, although "Fonts Copy" exists.
    for (int i = 0; i < 98; ++i)
        writeRaw(QStringLiteral("filler%1").arg(i), "x");
    EXPECT_EQ(uniqueFontMapSetCopyName(key("Fonts")), key("Fonts Copy")); // 100 entries: no check
}

TEST_F(FontMapFiles, BuiltInSets)
{
    writeMissingDefaultFontMapSets();
    const QString folder = fontMapsFolderPath();
    for (const char *name : {"Symbol Font Map", "Wolfram Mathematica", "Wingdings"})
        EXPECT_TRUE(QFile::exists(folder + u'/' + key(name) + QStringLiteral(".plist"))) << name;

    const std::shared_ptr<CLVFontMapSet> math = loadFontMapSetNamed(key("Wolfram Mathematica"));
    EXPECT_EQ(math->fileTypeFontMapSet(), FileTypeCode::PDF);
    EXPECT_EQ(math->fontMapSet().size(), 3U);
    const std::optional<CLVFontMap> svg = math->fontMapWithFileType(FileTypeCode::SVG, FontMapDirection::Import);
    ASSERT_TRUE(svg);
    EXPECT_EQ(svg->fontMapRecords(),
              (std::vector<CLVFontMapRecord>{makeRecord(key("Lucida Grande"), key("SVGMathematica2Mono"), key("Wolfram Mathematica")),
                                             makeRecord(key("Lucida Grande"), key("SVGMathematica5Mono"), key("Wolfram Mathematica"))}));
    EXPECT_EQ(loadFontMapSetNamed(key("Symbol Font Map"))->characterMapNameWithMappedName(key("Symbol"), FileTypeCode::NativeXML),
              key("Symbol"));

    // Installed once: the user's removal of a set is kept, and the Symbol set comes only with
    // a new folder.
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/Wingdings.plist")));
    // With the folder there and the other two sets in place, the removed one stays away.
    writeMissingDefaultFontMapSets();
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/Wingdings.plist")));
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/Wolfram Mathematica.plist")));
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/Symbol Font Map.plist")));
    // Now all three files are gone: the set removed first comes back, while the Symbol set does
    // not, since the folder itself is still there.
    writeMissingDefaultFontMapSets();
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/Wingdings.plist")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/Symbol Font Map.plist")));
}

// Notes each call and, at that moment, whether the set's file is already on disk; the order of
// writing and telling could not be seen afterwards.
class RecordingFontMapSync : public FontMapSyncHost {
public:
    RecordingFontMapSync() = default;
    RecordingFontMapSync(const RecordingFontMapSync &) = delete;
    RecordingFontMapSync &operator=(const RecordingFontMapSync &) = delete;
    [[nodiscard]] bool fontMapWindowVisible() const override { return true; }
    void syncFontMapsAfterRead(FileTypeCode type, FontMapDirection direction, CLVDocument &document) override
    {
        calls.push_back({type, direction, &document});
        fileExistedThen = QFile::exists(fontMapsFolderPath() + QStringLiteral("/Default.plist"));
    }
    struct Call {
        FileTypeCode type;
        FontMapDirection direction;
        CLVDocument *document;
    };
    std::vector<Call> calls;
    bool fileExistedThen = false;
};

// After a foreign read the document writes the set the reader used, then tells the window of its
// own services; a document of no program tells nobody.
TEST_F(FontMapFiles, DocumentWritesTheSetAfterAForeignRead)
{
    // Declared before the document that reaches them, so the recorder and the services are
    // destroyed after it.
    RecordingFontMapSync sync;
    test::FakeDocumentServices services;
    services.fontMapSync = &sync;
    CLVDocument document{services};
    EXPECT_TRUE(services.fontMapWindowVisible());
    EXPECT_FALSE(DocumentServices::none().fontMapWindowVisible());
    document.saveFontMapsAfterRead(nullptr, FileTypeCode::SVG);
    EXPECT_TRUE(sync.calls.empty()); // no set asked: nothing to write or show

    auto set = std::make_shared<CLVFontMapSet>();
    // The set has no name, so it is written as Default.plist, the file that the recorder looks
    // for.
    set->recordUnmappedFont(key("Foo Sans"), FileTypeCode::SVG, FontMapDirection::Import);
    document.saveFontMapsAfterRead(set, FileTypeCode::SVG);
    ASSERT_EQ(sync.calls.size(), 1U);
    EXPECT_EQ(sync.calls[0].type, FileTypeCode::SVG);
    EXPECT_EQ(sync.calls[0].direction, FontMapDirection::Import);
    EXPECT_EQ(sync.calls[0].document, &document);
    EXPECT_TRUE(sync.fileExistedThen);
    const std::shared_ptr<CLVFontMapSet> read = loadFontMapSetNamed(key("Default"));
    ASSERT_TRUE(read->fontMapWithFileType(FileTypeCode::SVG, FontMapDirection::Import));
    EXPECT_TRUE(read->fontMapWithFileType(FileTypeCode::SVG, FontMapDirection::Import)->fontMapRecordWithMappedName(key("Foo Sans")));

    // A document without services still accepts the set, but no window hears of it and the count
    // stays 1.
    CLVDocument alone;
    alone.saveFontMapsAfterRead(set, FileTypeCode::SVG);
    EXPECT_EQ(sync.calls.size(), 1U);
}

TEST(FontMapSet, FileTypeTitles)
{
    EXPECT_EQ(CLVFontMapSet::fontMapFileTypeNames(), (QStringList{key("dxf"), key("pdf"), key("svg")}));
}

} // namespace
} // namespace velloran
