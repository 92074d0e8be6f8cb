#include "model/archive/ApplicationSupportFiles.h"
#include "model/archive/CLVCharacterMap.h"
#include "model/archive/CLVFontConversionRecord.h"
#include "support/PlistTestValues.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace velloran {
namespace {

using test::key;

CLVCharacterMap builtIn(void (*build)(CLVCharacterMap &))
{
    CLVCharacterMap map;
    build(map);
    return map;
}

QString utf16(std::initializer_list<char32_t> codes)
{
    QString text;
    for (const char32_t code : codes) {
        if (code > 0xFFFF) {
            text.append(QChar::highSurrogate(code));
            text.append(QChar::lowSurrogate(code));
        } else {
            text.append(QChar(char16_t(code)));
        }
    }
    return text;
}

TEST(CharacterMap, BuiltInTablesHaveTheirEntriesAndConvert)
{
    const CLVCharacterMap symbol = builtIn(&CLVCharacterMap::buildSymbolCharacterMap);
    const CLVCharacterMap mathematica = builtIn(&CLVCharacterMap::buildMathematicaCharacterMap);
    const CLVCharacterMap wingdings = builtIn(&CLVCharacterMap::buildWingdingsCharacterMap);
    EXPECT_EQ(symbol.nMappedChars(), 140U);
    EXPECT_EQ(mathematica.nMappedChars(), 57U);
    EXPECT_EQ(wingdings.nMappedChars(), 221U);
    EXPECT_EQ(symbol.nameCharacterMap(), key("Symbol"));
    EXPECT_EQ(symbol.versionCharacterMap(), 1U);
    EXPECT_EQ(symbol.mapRangeMask(), 0xFF00);
    EXPECT_EQ(mathematica.nameCharacterMap(), key("Wolfram Mathematica"));
    EXPECT_EQ(mathematica.versionCharacterMap(), 2U);
    EXPECT_EQ(mathematica.mapRangeMask(), 0);
    EXPECT_EQ(wingdings.versionCharacterMap(), 1U);
    EXPECT_EQ(wingdings.mapRangeMask(), 0xFF00);

    struct Case {
        const CLVCharacterMap *map;
        QString in;
        QString out;
    };
    const Case cases[] = {
        // Greek on the letter keys; U has no entry.
        {&symbol, key("abgU"), utf16({0x3B1, 0x3B2, 0x3B3, 0x55})},
        // A range maps one to one: 4B-4E to kappa..nu capitals; F0 is the Apple logo slot.
        {&symbol, utf16({0x4B, 0x4E, 0xF0, 0xFE}), utf16({0x39A, 0x39D, 0xF8FF, 0x23AD})},
        // Above 0xFF the mask keeps a unit from being looked up, even one whose low byte has an entry.
        {&symbol, utf16({0x161, 0x3B1}), utf16({0x161, 0x3B1})},
        // A result outside the Basic Multilingual Plane is one whole character.
        {&mathematica, utf16({0xF0C6}), utf16({0x1D6AB})},
        {&mathematica, utf16({0xF7DA, 0xF0EA, 0x41}), utf16({0x1D554, 0xFFFD, 0x41})},
        // Wingdings: no entry for 20, C9, CC; EB and FF are the replacement; 6A and 6B both "&".
        {&wingdings, utf16({0x20, 0xC9, 0xCC}), utf16({0x20, 0xC9, 0xCC})},
        {&wingdings, utf16({0xEB, 0xFF, 0x6A, 0x6B}), utf16({0xFFFD, 0xFFFD, 0x26, 0x26})},
        {&wingdings, utf16({0x24, 0xC2}), utf16({0x1F453, 0x1F55B})},
        // A surrogate pair of the input passes through as its one character.
        {&mathematica, utf16({0x1F600, 0xF0C6}), utf16({0x1F600, 0x1D6AB})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        EXPECT_EQ(c.map->charMapString(c.in), c.out);
    }
    EXPECT_EQ(CLVCharacterMap().charMapString(key("abc")), key("abc"));
}

TEST(CharacterMap, LookupsTakeTheFirstEntryAndTheLow16Bits)
{
    CLVCharacterMap map;
    map.addMapChar(0x41, 0x3B1);
    map.addMapChar(0x41, 0x3B2); // a later entry of the same code loses
    map.addMapChar(0x42, 0xD800); // no scalar value: the replacement
    map.addMapChar(0x43, 0x110000);
    EXPECT_EQ(map.unicodeCharWithMappedChar(0x41), 0x3B1U);
    EXPECT_EQ(map.unicodeCharWithMappedChar(0x10041), 0x3B1U); // low 16 bits; no mask
    EXPECT_EQ(map.unicodeCharWithMappedChar(0x44), 0x44U); // no entry: the code
    EXPECT_EQ(map.charMapString(key("ABCD")), utf16({0x3B1, 0xFFFD, 0xFFFD, 0x44}));
    // A lone surrogate of the input never survives the conversion.
    EXPECT_EQ(map.charMapString(utf16({0xDC00, 0x41})), utf16({0xFFFD, 0x3B1}));
    map.setMapRangeMask(0xFF00);
    EXPECT_EQ(map.charMapString(utf16({0x141})), utf16({0x141}));
    EXPECT_EQ(CLVCharacterMap::previewItemTitle(0x61, 0x3B1), key("0x0061 -> 0x000003b1 "));
}

TEST(CharacterMap, StoredFormIsUpperCaseHexWithoutTheMask)
{
    CLVCharacterMap map;
    map.setNameCharacterMap(key("Dings"));
    map.setVersionCharacterMap(7);
    map.setMapRangeMask(0xFF00);
    map.addMapChar(0xAB, 0x1F6A9);
    map.addMapChar(0, 0);
    const PlistDictionary stored = map.propertyListRepresentation();
    const PlistArray entries = stored.value(key("CharMaps")).toArray();
    ASSERT_EQ(entries.count(), 2);
    EXPECT_EQ(entries.at(0).toArray().at(0).toString(), key("1F6A9"));
    EXPECT_EQ(entries.at(0).toArray().at(1).toString(), key("AB"));
    EXPECT_EQ(entries.at(1).toArray().at(0).toString(), key("0"));
    EXPECT_EQ(stored.value(key("NameCharacterMap")).toString(), key("Dings"));
    EXPECT_EQ(stored.value(key("VersionCharacterMap")).toString(), key("7"));
    EXPECT_EQ(stored.count(), 3);

    CLVCharacterMap read;
    read.setMapRangeMask(0xFF00);
    read.loadPropertyListRepresentation(stored);
    EXPECT_EQ(read.mapRangeMask(), 0);
    EXPECT_EQ(read.nameCharacterMap(), key("Dings"));
    EXPECT_EQ(read.versionCharacterMap(), 7U);
    EXPECT_EQ(read.unicodeChars(), (std::vector<std::uint32_t>{0x1F6A9, 0}));
    EXPECT_EQ(read.mappedChars(), (std::vector<std::uint16_t>{0xAB, 0}));

    // Prefixes are skipped, other characters make a value 0; a value that is no scalar value
    // reads as the replacement; a dictionary without entries is a map without entries.
    PlistDictionary odd;
    PlistArray oddEntries;
    for (const auto &[unicode, code] : {std::pair{"U03B1", "0x61"}, {"D834", "62"}, {"U+03B1", "63"}}) {
        PlistArray entry;
        entry.append(PlistValue::string(key(unicode)));
        entry.append(PlistValue::string(key(code)));
        oddEntries.append(PlistValue(std::move(entry)));
    }
    odd.insert(key("CharMaps"), PlistValue(std::move(oddEntries)));
    read.loadPropertyListRepresentation(odd);
    EXPECT_EQ(read.nameCharacterMap(), std::nullopt);
    EXPECT_EQ(read.charMapString(key("abc")), utf16({0x3B1, 0xFFFD, 0}));
    read.loadPropertyListRepresentation(PlistDictionary());
    EXPECT_EQ(read.nMappedChars(), 0U);
}

TEST(CharacterMap, OneMapOpensAndSavesAsJsonAndPropertyList)
{
    QTemporaryDir folder;
    const CLVCharacterMap wingdings = builtIn(&CLVCharacterMap::buildWingdingsCharacterMap);
    for (const auto format : {CharacterMapFileFormat::Json, CharacterMapFileFormat::PropertyList}) {
        const QString path = folder.filePath(format == CharacterMapFileFormat::Json ? key("w.json") : key("w.plist"));
        ASSERT_TRUE(saveCharacterMapFile(wingdings, path, format));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.peek(1), format == CharacterMapFileFormat::Json ? QByteArray("{") : QByteArray("<"));
        const std::optional<CLVCharacterMap> opened = openCharacterMapFile(path);
        ASSERT_TRUE(opened);
        CLVCharacterMap expected = wingdings;
        expected.setMapRangeMask(0); // not stored
        EXPECT_EQ(*opened, expected);
    }
    CLVError error;
    EXPECT_FALSE(openCharacterMapFile(folder.filePath(key("none.plist")), &error));
    EXPECT_FALSE(error.isNull());
    error = CLVError();
    EXPECT_FALSE(characterMapFromData(QByteArray("{ not json"), &error));
    EXPECT_FALSE(error.isNull());
    error = CLVError();
    EXPECT_FALSE(characterMapFromData(QByteArray(kCharacterMapFileMaxBytes + 1, ' '), &error));
    EXPECT_FALSE(error.isNull());
}

// Every test starts without the character maps file, with a store of its own that holds no set.
class SharedCharacterMaps : public ::testing::Test {
protected:
    void SetUp() override { QFile::remove(path()); }
    void TearDown() override { QFile::remove(path()); }
    static QString path() { return applicationSupportFolderPath() + QStringLiteral("/CharacterMaps.plist"); }
    static QStringList names(const CLVCharacterMapSet &set)
    {
        QStringList list;
        set.loadAllCharacterMapNames(list);
        return list;
    }
    static void writeSet(const CLVCharacterMapSet &set)
    {
        ASSERT_TRUE(QDir().mkpath(applicationSupportFolderPath()));
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(plistToData(PlistValue(set.propertyListRepresentation()), PlistFormat::Xml));
    }

    CharacterMapStore store;
};

TEST_F(SharedCharacterMaps, MissingFileIsMadeFromTheBuiltIns)
{
    EXPECT_EQ(store.snapshot(), nullptr);
    const std::shared_ptr<const CLVCharacterMapSet> set = store.snapshotLoadingIfNeeded();
    ASSERT_TRUE(set);
    EXPECT_EQ(names(*set), (QStringList{key("Symbol"), key("Wolfram Mathematica"), key("Wingdings")}));
    ASSERT_TRUE(QFile::exists(path()));
    // The file is an XML property list of the maps in order.
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const PlistValue stored = plistFromData(file.readAll());
    ASSERT_TRUE(stored.isArray());
    EXPECT_EQ(stored.toArray().count(), 3);
    // The same snapshot until the next load replaces it.
    EXPECT_EQ(store.snapshotLoadingIfNeeded(), set);
    EXPECT_NE(store.load(), set);
}

TEST_F(SharedCharacterMaps, BuiltInsAreRenewedByVersionAndComeBack)
{
    CLVCharacterMapSet stored;
    CLVCharacterMapSet::addBuiltInCharacterMaps(stored);
    CLVCharacterMap own;
    own.setNameCharacterMap(key("Mine"));
    own.addMapChar(0x41, 0x42);
    stored.addCharMap(own);
    // An older Wingdings map.
    stored.characterMaps()[2].setVersionCharacterMap(0);
    stored.characterMaps()[2].addMapChar(0x20, 0x2603);
    writeSet(stored);

    std::shared_ptr<const CLVCharacterMapSet> set = store.load();
    EXPECT_EQ(names(*set), (QStringList{key("Symbol"), key("Wolfram Mathematica"), key("Mine"), key("Wingdings")}));
    EXPECT_EQ(set->characterMapWithName(key("Wingdings"))->versionCharacterMap(), 1U);
    EXPECT_EQ(set->characterMapWithName(key("Wingdings"))->unicodeCharWithMappedChar(0x20), 0x20U);
    EXPECT_EQ(set->characterMapWithName(key("Mine"))->unicodeCharWithMappedChar(0x41), 0x42U);
    // Saved: the next load finds everything at its version and leaves the file alone (stored
    // here in the binary form, which a save would turn into XML).
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray binary = plistToData(plistFromData(file.readAll()), PlistFormat::Binary);
        file.close();
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(binary);
    }
    set = store.load();
    EXPECT_EQ(names(*set), (QStringList{key("Symbol"), key("Wolfram Mathematica"), key("Mine"), key("Wingdings")}));
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.peek(6) == QByteArray("bplist"));
    }

    // A built-in the user removed comes back at the end at the next load.
    store.edit([](CLVCharacterMapSet &maps) { maps.removeCharacterMapWithName(key("Symbol")); });
    EXPECT_EQ(names(*store.snapshot()), (QStringList{key("Wolfram Mathematica"), key("Mine"), key("Wingdings")}));
    set = store.load();
    EXPECT_EQ(names(*set), (QStringList{key("Wolfram Mathematica"), key("Mine"), key("Wingdings"), key("Symbol")}));
}

TEST_F(SharedCharacterMaps, ShortOrBrokenContentsLeaveTheBuiltIns)
{
    for (const QByteArray &contents : {QByteArray("<plist></plist>"), QByteArray(200, 'x')}) {
        SCOPED_TRACE(contents.left(20).toStdString());
        ASSERT_TRUE(QDir().mkpath(applicationSupportFolderPath()));
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
        file.close();
        const std::shared_ptr<const CLVCharacterMapSet> set = store.load();
        EXPECT_EQ(names(*set), (QStringList{key("Symbol"), key("Wolfram Mathematica"), key("Wingdings")}));
        // And they were saved over it.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(plistFromData(file.readAll()).isArray());
        file.close();
    }
}

// Readers convert text on their threads from the snapshot they took while the main thread loads
// and edits the set: each sees a whole set, and the first load happens once.
TEST_F(SharedCharacterMaps, ReadersConvertWhileTheMainThreadEdits)
{
    constexpr int kReaders = 4;
    constexpr int kRounds = 200;
    std::atomic<int> converted{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < kReaders; ++r) {
        readers.emplace_back([this, &converted] {
            for (int n = 0; n < kRounds; ++n) {
                const std::shared_ptr<const CLVCharacterMapSet> maps = store.snapshotLoadingIfNeeded();
                const CLVCharacterMap *symbol = maps ? maps->characterMapWithName(key("Symbol")) : nullptr;
                if (symbol && symbol->charMapString(key("abg")) == utf16({0x3B1, 0x3B2, 0x3B3}))
                    ++converted;
            }
        });
    }
    for (int n = 0; n < 20; ++n) {
        store.edit([n](CLVCharacterMapSet &maps) {
            CLVCharacterMap own;
            own.setNameCharacterMap(QStringLiteral("Own %1").arg(n));
            maps.addCharMap(own);
        });
        QCoreApplication::processEvents();
    }
    for (std::thread &reader : readers)
        reader.join();
    QCoreApplication::processEvents();
    EXPECT_EQ(converted.load(), kReaders * kRounds);
    EXPECT_EQ(store.snapshot()->characterMaps().size(), 23U);
}

TEST(FontConversionRecord, StoredFormLoadsAndReport)
{
    const CLVFontConversionRecord record(key("Symbol"), key("DejaVu Sans"), 0x112, key("Symbol"));
    const PlistDictionary stored = record.propertyListRepresentation();
    EXPECT_EQ(stored.value(key("ExternalFontFamilyName")).toString(), key("Symbol"));
    EXPECT_EQ(stored.value(key("OSXFontFamilyNameKey")).toString(), key("DejaVu Sans"));
    EXPECT_EQ(stored.value(key("CharacterMapName")).toString(), key("Symbol"));
    EXPECT_EQ(stored.value(key("FontConversionBits")).toString(), key("274"));
    EXPECT_EQ(stored.value(key("NLoads")).toString(), key("0"));
    // Absent names and zero bits are left out.
    const PlistDictionary bare = CLVFontConversionRecord(std::nullopt, std::nullopt, 0, std::nullopt).propertyListRepresentation();
    EXPECT_EQ(bare.count(), 1);

    // Each read counts; past four reads the record is written empty, as is one read from an
    // empty dictionary.
    struct Case {
        const char *loads; // nullptr: no "NLoads"
        std::uint64_t after;
        bool writtenEmpty;
    };
    for (const Case &c : {Case{"0", 1, false}, Case{"3", 4, false}, Case{"4", 5, true}, Case{nullptr, 5, true}}) {
        SCOPED_TRACE(c.loads ? c.loads : "none");
        PlistDictionary dictionary = stored;
        dictionary.remove(key("NLoads"));
        if (c.loads)
            dictionary.insert(key("NLoads"), PlistValue::string(key(c.loads)));
        const CLVFontConversionRecord read(dictionary);
        EXPECT_EQ(read.nLoads(), c.after);
        EXPECT_EQ(read.fontConversionBits(), 0x112U);
        EXPECT_EQ(read.propertyListRepresentation().isEmpty(), c.writtenEmpty);
        // The load count is not compared.
        EXPECT_TRUE(read.targetMatches(record));
    }
    EXPECT_EQ(CLVFontConversionRecord(PlistDictionary()).nLoads(), 5U);
    EXPECT_TRUE(CLVFontConversionRecord(PlistDictionary()).propertyListRepresentation().isEmpty());

    EXPECT_FALSE(record.targetMatches(CLVFontConversionRecord(key("Symbol"), key("DejaVu Sans"), 0x110, key("Symbol"))));
    EXPECT_FALSE(record.targetMatches(CLVFontConversionRecord(key("Symbol"), std::nullopt, 0x112, key("Symbol"))));

    // Phrases in bit order, each with its space; unknown bits are not reported.
    EXPECT_EQ(CLVFontConversionRecord(std::nullopt, std::nullopt, 0x12, std::nullopt).reportDerivation(),
              key("OS X Font Match Mapped Font Used "));
    EXPECT_EQ(CLVFontConversionRecord(std::nullopt, std::nullopt, 0x1C1, std::nullopt).reportDerivation(),
              key("Default Font Used Embedded Font Glyphs Used Font Guess Used "));
    EXPECT_EQ(bare.count(), 1);
    const CLVFontConversionRecord none(std::nullopt, std::nullopt, 0x40, std::nullopt);
    EXPECT_EQ(none.reportExternalFontFamilyName(), key("None"));
    EXPECT_EQ(none.reportCharacterMapName(), key("None"));
    EXPECT_TRUE(none.embeddedGlyphsUsed());
    EXPECT_FALSE(record.embeddedGlyphsUsed());
}

} // namespace
} // namespace velloran
