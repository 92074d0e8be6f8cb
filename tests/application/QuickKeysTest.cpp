// Quick keys kept in the application state and in files: the launch restore (the factory set at
// the first launch only), the stored entry, both file forms, the import check, and the export's
// name and form.
#include "application/usertools/QuickKeys.h"

#include "application/ApplicationStateKeys.h"
#include "application/CLVAppDelegate.h"
#include "attributes/images/ToolIconData.h"
#include "foundation/CLVError.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"

#include <QImage>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Exercises quick keys as they are restored at launch, saved to the application state, read from
// files and exported. The helpers build property lists of tools, write bytes to temporary files
// and reduce a tool set to a string of its key letters, so that a whole set can be compared at
// once. QuickKeysRig supplies a delegate on emptied user defaults, and its storedEntry reads back
// what was saved. The file tests need no delegate, since reading, checking and writing work on
// paths.
PlistDictionary toolDictionary(const char *key, const char *className)
{
    PlistDictionary tool;
    tool.insert(QStringLiteral("Class"), PlistValue::string(QString::fromLatin1(className)));
    tool.insert(QStringLiteral("QuickKey"), PlistValue::string(QString::fromLatin1(key)));
    return tool;
}

PlistArray toolArray(std::initializer_list<PlistDictionary> tools)
{
    PlistArray array;
    for (const PlistDictionary &tool : tools)
        array.append(PlistValue(tool));
    return array;
}

// The function returns void because ASSERT_TRUE leaves by a plain return. That ends only this
// helper, so after a failed open the calling test is marked failed yet runs on. The QFile closes,
// and flushes its bytes, on leaving the scope, so callers can read the file straight afterwards.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The old defaults file is removed before UserDefaults opens the domain, or keys left by an
// earlier run would be read as stored state. Members are destroyed in reverse order, so the
// delegate goes before the defaults and the scheduler it was built on. Rigs that must not see each
// other's state need different domain names.
struct QuickKeysRig {
    explicit QuickKeysRig(const char *domain) : domainName(QString::fromLatin1(domain))
    {
        QFile::remove(UserDefaults(domainName).filePath());
        defaults = std::make_unique<UserDefaults>(domainName);
        delegate = std::make_unique<CLVAppDelegate>(*defaults, scheduler);
    }
    [[nodiscard]] PlistValue storedEntry() const
    {
        // A second UserDefaults on the same domain shows what was saved, not merely what the
        // delegate holds in memory. If nothing was stored, the lookups end in a none value.
        UserDefaults reread(domainName);
        return reread.value(QString::fromLatin1(kApplicationStatesKey))
            .toDictionary()
            .value(QString::fromLatin1(kQuickKeysKey));
    }
    QString domainName;
    test::FakeOneShotScheduler scheduler;
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<CLVAppDelegate> delegate;
};

// The letters come out in the tools' order, so a comparison checks order and number as well. A
// tool without a key has the value 0 and adds a null character; it does not vanish from the
// string.
QString keysOf(const QuickKeyTools &tools)
{
    QString keys;
    for (const CLVUserTool &tool : tools)
        keys.append(QChar(tool.quickKey()));
    return keys;
}

TEST(QuickKeys, theFirstLaunchStoresTheFactorySetAndLaterLaunchesNeverReadIt)
{
    QTemporaryDir folder;
    const QString factory = folder.filePath(QStringLiteral("factoryQuickKeys.txt"));
    writeBytes(factory, plistToData(PlistValue(toolArray({toolDictionary("r", "CLVRectangle"),
                                                          toolDictionary("e", "CLVOval")})),
                                    PlistFormat::Xml));
    QuickKeysRig rig("QuickKeysFirstLaunch");
    restoreQuickKeys(*rig.delegate, PlistValue(), factory);
    EXPECT_EQ(keysOf(rig.delegate->fields().quickKeys), QStringLiteral("re"));
    const PlistDictionary stored = rig.storedEntry().toDictionary();
    EXPECT_EQ(stored.value(u"QuickKeysVersion"), PlistValue::string(QStringLiteral("Version 1")));
    EXPECT_EQ(stored.value(u"UserTools").toArray().count(), 2);

    // The next launch takes the stored set; the factory file is gone and not missed.
    ASSERT_TRUE(QFile::remove(factory));
    // Another domain starts empty, so the keys can only come from the entry passed in.
    QuickKeysRig next("QuickKeysFirstLaunch2");
    restoreQuickKeys(*next.delegate, PlistValue(stored), factory);
    EXPECT_EQ(keysOf(next.delegate->fields().quickKeys), QStringLiteral("re"));

    // Clearing stores only the version, which restores no keys and reads no factory file.
    ASSERT_TRUE(saveQuickKeys(*next.delegate, {}));
    PlistDictionary versionOnly;
    versionOnly.insert(QStringLiteral("QuickKeysVersion"), PlistValue::string(QStringLiteral("Version 1")));
    EXPECT_EQ(next.storedEntry(), PlistValue(versionOnly));
    // The factory file exists again, now with z. Had the version-only entry been taken for a first
    // launch, z would appear in the third delegate.
    writeBytes(factory, plistToData(PlistValue(toolArray({toolDictionary("z", "CLVLine")})), PlistFormat::Xml));
    QuickKeysRig third("QuickKeysFirstLaunch3");
    restoreQuickKeys(*third.delegate, next.storedEntry(), factory);
    EXPECT_TRUE(third.delegate->fields().quickKeys.empty());

    // Without the factory file the first launch stores the version alone.
    QuickKeysRig bare("QuickKeysFirstLaunch4");
    restoreQuickKeys(*bare.delegate, PlistValue(), folder.filePath(QStringLiteral("missing.txt")));
    EXPECT_TRUE(bare.delegate->fields().quickKeys.empty());
    EXPECT_EQ(bare.storedEntry(), PlistValue(versionOnly));
}

TEST(QuickKeys, anEntryWithoutAToolListChangesNothing)
{
    PlistDictionary notAList;
    notAList.insert(QStringLiteral("UserTools"), PlistValue::string(QStringLiteral("r")));
    // One entry is text where a dictionary belongs, the other a dictionary whose UserTools is
    // text. Both must leave the key q, set beforehand, in place, and nothing may be written to the
    // defaults.
    for (const PlistValue &entry : {PlistValue::string(QStringLiteral("r")), PlistValue(notAList)}) {
        QuickKeysRig rig("QuickKeysBadEntry");
        rig.delegate->fields().quickKeys = quickKeysFromPropertyLists(PlistValue(toolArray({toolDictionary("q", "CLVLine")})));
        restoreQuickKeys(*rig.delegate, entry, QString());
        EXPECT_EQ(keysOf(rig.delegate->fields().quickKeys), QStringLiteral("q"));
        EXPECT_TRUE(rig.storedEntry().isNone());
    }
}

TEST(QuickKeys, theShippedFactorySetBindsLettersToToolsThatExist)
{
    const QuickKeyTools tools = factoryQuickKeys();
    ASSERT_GE(tools.size(), 7u);
    QString keys;
    for (const CLVUserTool &tool : tools) {
        SCOPED_TRACE(tool.nameUserTool().toStdString());
        EXPECT_TRUE(tool.quickKey() >= u'a' && tool.quickKey() <= u'z');
        // The key is looked for among those already collected, so it must be appended only after
        // this check; two tools on one letter fail at the second.
        EXPECT_FALSE(keys.contains(QChar(tool.quickKey())));
        // The two isEmpty results must differ: a tool names either a class or an action, never
        // both and never neither.
        EXPECT_NE(tool.classStringUserTool().isEmpty(), tool.actionUserTool().isEmpty());
        keys.append(QChar(tool.quickKey()));
    }
}

TEST(QuickKeys, aToolWritesOnlyTheKeysItHasAndReadsBackTheSame)
{
    PlistDictionary full = toolDictionary("k", "CLVRectangle");
    full.insert(QStringLiteral("ToolTip"), PlistValue::string(QStringLiteral("Box")));
    full.insert(QStringLiteral("NameUserTool"), PlistValue::string(QStringLiteral("Rectangle")));
    full.insert(QStringLiteral("UseUserImage"), PlistValue::string(QStringLiteral("YES")));
    // A picture that decodes, archived as the files hold it: one that does not decode is none,
    // and is not written back.
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    full.insert(QStringLiteral("UserImage"), PlistValue::data(toolIconArchiveData(picture)));
    const CLVUserTool tool = CLVUserTool::fromPropertyList(full);
    EXPECT_EQ(tool.propertyListRepresentation(), full);
    EXPECT_TRUE(tool.targetMatches(CLVUserTool::fromPropertyList(tool.propertyListRepresentation())));
    EXPECT_FALSE(tool.targetMatches(tool.withQuickKey(u'j')));

    // Two characters, or none, are no key; a key of 0 and a flag that is off are not written.
    for (const char *key : {"kk", ""}) {
        SCOPED_TRACE(key);
        const CLVUserTool keyless = CLVUserTool::fromPropertyList(toolDictionary(key, "CLVOval"));
        EXPECT_EQ(keyless.quickKey(), 0);
        const PlistDictionary written = keyless.propertyListRepresentation();
        EXPECT_FALSE(written.contains(u"QuickKey"));
        EXPECT_FALSE(written.contains(u"UseUserImage"));
    }
}

TEST(QuickKeys, filesOfEitherFormReadAndOnlyQuickKeysPassTheCheck)
{
    QTemporaryDir folder;
    const PlistArray tools = toolArray({toolDictionary("a", "CLVLine"), toolDictionary("b", "CLVOval")});
    PlistDictionary jsonFile;
    jsonFile.insert(QStringLiteral("QuickKeysDict"), PlistValue(tools));
    PlistDictionary notAnArray;
    notAnArray.insert(QStringLiteral("QuickKeysDict"), PlistValue::string(QStringLiteral("a")));
    PlistDictionary noClass;
    noClass.insert(QStringLiteral("Action"), PlistValue::string(QStringLiteral("Union")));
    noClass.insert(QStringLiteral("QuickKey"), PlistValue::string(QStringLiteral("c")));
    // parses says whether a set is returned at all, keys which letters it holds, and checked
    // whether the import check accepts the content. The last two can disagree: a tool with an
    // action but no class reads as c and is still refused.
    struct Row {
        const char *name;
        const char *fileName;
        QByteArray bytes;
        bool parses;
        const char *keys;
        bool checked;
    };
    // Entries that are no dictionary, such as "None", are skipped. A dictionary under
    // QuickKeysDict gives its keys from a .json file but none as a property list, though both
    // count as read. The random bytes carry an explicit length because they hold zeros, where a
    // plain C string would end.
    const Row rows[] = {
        {"JSON", "keys.json", R"({"QuickKeysDict": [{"Class": "CLVLine", "QuickKey": "a"}, "None",
                               {"Class": "CLVOval", "QuickKey": "b"}]})", true, "ab", true},
        {"JSON in capitals", "KEYS.JSON", R"({"QuickKeysDict": [{"Class": "CLVLine", "QuickKey": "a"}]})", true, "a",
         true},
        {"XML list", "keys.txt", plistToData(PlistValue(tools), PlistFormat::Xml), true, "ab", true},
        {"binary list", "keys.plist", plistToData(PlistValue(tools), PlistFormat::Binary), true, "ab", true},
        {"JSON whose list is text", "odd.json", R"({"QuickKeysDict": "a"})", true, "", true},
        {"list holding a dictionary", "dict.plist", plistToData(PlistValue(jsonFile), PlistFormat::Xml), true, "",
         true},
        {"list without a class first", "action.plist", plistToData(PlistValue(toolArray({noClass})), PlistFormat::Xml),
         true, "c", false},
        {"random bytes", "random.txt", QByteArray("\x00\x01\x00\x01", 4) + " not a property list at all", false, "",
         false},
        {"broken JSON", "broken.json", "{\"QuickKeysDict\": [", false, "", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = folder.filePath(QString::fromLatin1(row.fileName));
        writeBytes(path, row.bytes);
        QString error;
        const std::optional<QuickKeyTools> read = readQuickKeysFile(path, &error);
        ASSERT_EQ(read.has_value(), row.parses);
        if (read)
            EXPECT_EQ(keysOf(*read), QString::fromLatin1(row.keys));
        else
            EXPECT_FALSE(error.isEmpty());
        // Content under 21 bytes is refused whatever it holds. The shortest accepted row,
        // {"QuickKeysDict": "a"}, has 22 bytes and passes although it yields no key.
        EXPECT_EQ(CLVFileChecker_QuickKeys().panelShouldEnableURL(path), row.checked && row.bytes.size() >= 21);
    }
    EXPECT_FALSE(readQuickKeysFile(folder.filePath(QStringLiteral("none.json"))));
    EXPECT_FALSE(readQuickKeysFile(QString()));
}

TEST(QuickKeys, anExportIsJsonWhateverTheChosenExtension)
{
    QTemporaryDir folder;
    const PlistArray tools = toolArray({toolDictionary("a", "CLVLine")});
    ASSERT_TRUE(writeQuickKeysFile(tools, folder.filePath(QStringLiteral("mine.txt"))));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("mine.txt"))));
    const std::optional<QuickKeyTools> back = readQuickKeysFile(folder.filePath(QStringLiteral("mine.json")));
    ASSERT_TRUE(back);
    EXPECT_EQ(keysOf(*back), QStringLiteral("a"));
    EXPECT_EQ(quickKeysPathForChosenPath(QStringLiteral("/x/keys")), QStringLiteral("/x/keys.json"));
    EXPECT_EQ(offeredQuickKeysFileName(QStringLiteral("keys.JSON")), QStringLiteral("keys.JSON"));
    // An offered name loses .txt, since the export would put .json in its place, while .JSON in
    // capitals is kept.
    EXPECT_EQ(offeredQuickKeysFileName(QStringLiteral("keys.txt")), QStringLiteral("keys"));
    EXPECT_EQ(offeredQuickKeysFileName(QStringLiteral("keys")), QStringLiteral("keys"));

    CLVError error;
    // Missing folders are not created; the write returns false and fills in the error.
    EXPECT_FALSE(writeQuickKeysFile(tools, folder.filePath(QStringLiteral("no/such/folder/keys.json")), &error));
    EXPECT_FALSE(error.isNull());
}

} // namespace
} // namespace velloran
