#include "model/document/FileTypeChecker.h"

#include "platform/PropertyList.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace velloran;

namespace {

constexpr char kSettingsKey[] = "PaletteLayoutInformation";

// Recognises dictionaries that hold kSettingsKey, and remembers what it was asked about.
class LayoutChecker : public CLVFileChecker {
public:
    bool fileCheckObj(const PlistValue &object) const override
    {
        ++calls;
        lastObject = object;
        return object.toDictionary().contains(QString::fromLatin1(kSettingsKey));
    }
    mutable int calls = 0;
    mutable PlistValue lastObject;
};

class FileChecker : public ::testing::Test {
protected:
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }
    // JSON settings padded with trailing blanks (which JSON allows) to exactly size bytes.
    static QByteArray jsonOfSize(qsizetype size, const char *key = kSettingsKey)
    {
        QByteArray text = QByteArray("{\"") + key + "\":1}";
        if (text.size() < size)
            text.append(size - text.size(), ' ');
        return text;
    }
    static QByteArray settingsPlist(PlistFormat format)
    {
        PlistDictionary dictionary;
        dictionary.insert(QString::fromLatin1(kSettingsKey), PlistValue::string(QStringLiteral("x")));
        return plistToData(dictionary, format);
    }

    QTemporaryDir dir_;
    LayoutChecker checker_;
};

} // namespace

TEST_F(FileChecker, FoldersAreEnabledAndMissingFilesAreNot)
{
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("Layouts.json")));
    EXPECT_TRUE(checker_.panelShouldEnableURL(dir_.path()));
    EXPECT_TRUE(checker_.panelShouldEnableURL(dir_.filePath(QStringLiteral("Layouts.json"))));
    EXPECT_FALSE(checker_.panelShouldEnableURL(dir_.filePath(QStringLiteral("missing.json"))));
    EXPECT_FALSE(checker_.panelShouldEnableURL(QString()));
    EXPECT_EQ(checker_.calls, 0);
}

TEST_F(FileChecker, ReadsEachExtensionInItsOwnWay)
{
    const QByteArray xml = settingsPlist(PlistFormat::Xml);
    const QByteArray binary = settingsPlist(PlistFormat::Binary);
    const QByteArray json = jsonOfSize(40);
    const struct {
        const char *name;
        QByteArray bytes;
        bool enabled;
    } cases[] = {
        {"layout.json", json, true},
        {"LAYOUT.JSON", json, true},
        {"layout.plist", xml, true},
        {"layout.PList", binary, true},
        {"layout.txt", xml, true},
        {"layout.TXT", binary, true},
        // The extension decides how the content is read.
        {"layout-xml.json", xml, false},
        {"layout-json.plist", json, false},
        {"layout.xml", xml, false},
        {"layout.vlojson", json, false},
        {"layout", json, false},
        {"other.json", jsonOfSize(40, "ToolbarConfig"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(checker_.panelShouldEnableURL(write(QString::fromLatin1(c.name), c.bytes)), c.enabled);
    }
}

TEST_F(FileChecker, SizeLimitsAreInclusive)
{
    const struct {
        qsizetype size;
        bool enabled;
    } cases[] = {{20, false}, {21, true}, {199'999, true}, {200'000, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        const QByteArray bytes = jsonOfSize(c.size, "Key");
        ASSERT_EQ(bytes.size(), c.size);
        checker_.calls = 0;
        checker_.lastObject = {};
        // The subclass is asked only about files of a size that may hold settings (this one
        // recognises a different key, so it answers no either way).
        EXPECT_FALSE(checker_.panelShouldEnableURL(write(QStringLiteral("size.json"), bytes)));
        EXPECT_EQ(checker_.calls, c.enabled ? 1 : 0);
        EXPECT_EQ(checker_.lastObject.toDictionary().contains(u"Key"), c.enabled);
    }
}

// Taken as a 32-bit number this size would be 100 bytes; the file must not be read.
TEST_F(FileChecker, HugeFilesAreRefusedBeforeReading)
{
    const QString path = write(QStringLiteral("huge.json"), jsonOfSize(100));
    QFile file(path);
    ASSERT_TRUE(file.resize((qint64(1) << 32) + 100)); // sparse: costs no disk space
    EXPECT_FALSE(checker_.panelShouldEnableURL(path));
    EXPECT_EQ(checker_.calls, 0);
    ASSERT_TRUE(file.remove());
}

TEST_F(FileChecker, UnparsableContent)
{
    const QByteArray garbage(64, 'x');
    // JSON that does not parse is still offered to the subclass, as nothing.
    checker_.lastObject = PlistValue::string(QStringLiteral("untouched"));
    EXPECT_FALSE(checker_.panelShouldEnableURL(write(QStringLiteral("broken.json"), garbage)));
    EXPECT_EQ(checker_.calls, 1);
    EXPECT_TRUE(checker_.lastObject.isNone());
    // A JSON array is no settings dictionary either.
    EXPECT_FALSE(checker_.panelShouldEnableURL(write(QStringLiteral("array.json"), "[1, 2, 3, 4, 5, 6, 7, 8, 9, 10]")));
    EXPECT_TRUE(checker_.lastObject.isNone());
    // A property list that does not parse is refused without asking.
    checker_.calls = 0;
    EXPECT_FALSE(checker_.panelShouldEnableURL(write(QStringLiteral("broken.plist"), garbage)));
    const QByteArray truncated = settingsPlist(PlistFormat::Binary).left(30);
    EXPECT_FALSE(checker_.panelShouldEnableURL(write(QStringLiteral("truncated.plist"), truncated)));
    EXPECT_EQ(checker_.calls, 0);
}

TEST_F(FileChecker, TheBaseRecognisesNothing)
{
    const CLVFileChecker base;
    EXPECT_FALSE(base.panelShouldEnableURL(write(QStringLiteral("layout.json"), jsonOfSize(40))));
    EXPECT_FALSE(base.panelShouldEnableURL(write(QStringLiteral("layout.plist"), settingsPlist(PlistFormat::Xml))));
    EXPECT_TRUE(base.panelShouldEnableURL(dir_.path()));
}
