/*
 * Checks that the plug-in's settings survive incomplete, odd and unusable files, and that what is
 * written reads back the same. Small property lists are put together as text, saved to a temporary
 * file and read into a CLVHexSettings, whose getters then show which value or default won. An
 * unusable file is refused as a whole, whereas a bad entry in a readable file falls back by
 * itself. The last test uses the plug-in's own settings path and removes the file before and
 * after.
 */
#include "plugins/hexcolors/CLVHexSettings.h"
#include "plugins/hexcolors/HexSettingsFile.h"

#include "attributes/SupportedColorSpaceNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velloran;

namespace {

// The entries become the content of the root dictionary. Empty entries leave exactly
// "<dict></dict>", which a later test relies on to swap the root for an array.
QByteArray settingsFile(const QString &entries)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>%1</dict></plist>\n")
        .arg(entries)
        .toUtf8();
}

// The temporary folder and its file are gone on return, so the settings must have taken all they
// need by then. The result is false if the file could not be written as well as if it was refused.
bool loadFile(CLVHexSettings &settings, const QByteArray &bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Settings.plist"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    // Closing flushes QFile's buffer; the reader opens the same path and might otherwise find the
    // bytes missing.
    file.close();
    return readHexSettingsFile(settings, path);
}

} // namespace

TEST(HexSettings, AFileOfOneKeyLoadsWithDefaults)
{
    CLVHexSettings settings;
    ASSERT_TRUE(loadFile(settings, settingsFile(QStringLiteral("<key>EntryForm</key><string>Lowercase</string>"))));
    EXPECT_EQ(settings.entryForm(), HexEntryForm::Lowercase);
    EXPECT_TRUE(settings.usePoundSign());
    EXPECT_EQ(settings.hexColorList(), QStringLiteral("CSS Keyword"));
    EXPECT_EQ(settings.activeColorLists().size(), 3);
    EXPECT_EQ(settings.nColorCubeRings(), 8u);
    EXPECT_EQ(settings.componentDisplay(), HexComponentDisplay::Hex);
    EXPECT_EQ(settings.codeDragType(), HexCodeDragType::HexCode);
    EXPECT_EQ(settings.managedComponentColorSpace(), HexManagedColorSpace::DisplayP3);
    // A file without snippets still ends up with the built-in ones and a chosen name, so the
    // picker has a snippet to offer after loading.
    EXPECT_EQ(settings.codeSnippets(), CLVCodeSnippet::buildDefaultCodeSnippets());
    EXPECT_EQ(settings.codeSnippetName(), QStringLiteral("Swift fraction"));
}

TEST(HexSettings, OddNamesFormatsAndCountsFallBack)
{
    struct Row {
        const char *name;
        const char *entries;
        std::uint64_t rings;
        bool poundSign;
        HexPickViewMode mode;
    };
    // Ring counts are stored as strings. A string that is a number is limited to 4 to 17, so "-3"
    // gives 4, while "many" or an integer element gives the default 8. UsePoundSign is true when
    // its key is missing, but a text such as "yes" counts as false.
    const Row rows[] = {
        {"ring count as stored", "<key>NColorCubeRings</key><string>12</string>", 12, true, HexPickViewMode::Slider},
        {"ring count too small", "<key>NColorCubeRings</key><string>0</string>", 4, true, HexPickViewMode::Slider},
        {"ring count too large", "<key>NColorCubeRings</key><string>100000</string>", 17, true, HexPickViewMode::Slider},
        {"ring count negative", "<key>NColorCubeRings</key><string>-3</string>", 4, true, HexPickViewMode::Slider},
        {"ring count not a number", "<key>NColorCubeRings</key><string>many</string>", 8, true, HexPickViewMode::Slider},
        {"ring count of another kind", "<key>NColorCubeRings</key><integer>2</integer>", 8, true, HexPickViewMode::Slider},
        {"yes in lower case", "<key>UsePoundSign</key><string>yes</string>", 8, false, HexPickViewMode::Slider},
        {"view mode by its name", "<key>PickModeColorLists</key><string>Wheel</string>", 8, true, HexPickViewMode::Wheel},
        {"unknown view mode", "<key>PickModeColorLists</key><string>Cube</string>", 8, true, HexPickViewMode::Slider},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // New settings for each row keep a value loaded by an earlier row from passing for a
        // default.
        CLVHexSettings settings;
        ASSERT_TRUE(loadFile(settings, settingsFile(QString::fromLatin1(row.entries))));
        EXPECT_EQ(settings.nColorCubeRings(), row.rings);
        EXPECT_EQ(settings.usePoundSign(), row.poundSign);
        EXPECT_EQ(settings.pickViewMode(), row.mode);
    }

    CLVHexSettings odd;
    ASSERT_TRUE(loadFile(odd, settingsFile(QStringLiteral(
        "<key>EntryForm</key><string>Mixed</string><key>ComponentDisplay</key><string>Octal</string>"
        "<key>CodeDragType</key><string>Smell</string><key>ManagedColorSpace</key><string>Nowhere RGB</string>"
        "<key>AddedColorLists</key><array><string>Mine</string><integer>3</integer></array>"
        "<key>CodeSnippets</key><array><dict><key>NameSnippet</key><string>A</string></dict><string>x</string></array>"))));
    EXPECT_EQ(odd.entryForm(), HexEntryForm::Uppercase);
    EXPECT_EQ(odd.componentDisplay(), HexComponentDisplay::Hex);
    EXPECT_EQ(odd.codeDragType(), HexCodeDragType::HexCode);
    EXPECT_EQ(odd.managedComponentColorSpace(), HexManagedColorSpace::DisplayP3);
    // In this array the integer is skipped and the string beside it kept, unlike the snippets,
    // where one wrong element discards the whole array.
    EXPECT_EQ(odd.activeColorLists(), QStringList{QStringLiteral("Mine")});
    // One element that is no dictionary: the built-in snippets instead of any of the file's.
    EXPECT_EQ(odd.codeSnippets(), CLVCodeSnippet::buildDefaultCodeSnippets());
}

TEST(HexSettings, FilesThatAreNoSettingsLeaveTheDefaults)
{
    CLVHexSettings settings;
    // 9 is neither the default 8 nor the 12 in the oversized file, so finding it at the end proves
    // that no refused file changed the settings.
    settings.setNColorCubeRings(9);
    EXPECT_FALSE(loadFile(settings, QByteArray("not a property list")));
    // This is a valid property list, but its root is an array where a dictionary is required.
    EXPECT_FALSE(loadFile(settings, settingsFile(QString()).replace("<dict></dict>", "<array/>")));
    QByteArray huge = settingsFile(QStringLiteral("<key>NColorCubeRings</key><string>12</string>"));
    // Spaces after the root element are legal XML, so the file would parse; the padding alone puts
    // it above the size limit.
    huge.append(QByteArray(kHexSettingsFileLargestSize, ' '));
    EXPECT_FALSE(loadFile(settings, huge));
    EXPECT_EQ(settings.nColorCubeRings(), 9u);
}

TEST(HexSettings, WritingKeepsDisplayP3AsNoKeyAndRoundTrips)
{
    CLVHexSettings settings;
    // Display P3 is expressed by leaving the key out, which matches the reader's default when the
    // key is missing.
    EXPECT_FALSE(settings.propertyListRepresentation().contains(QString::fromLatin1(kHexSettingsManagedColorSpaceKey)));
    settings.setManagedComponentColorSpace(HexManagedColorSpace::SRGB);
    settings.setPickViewMode(HexPickViewMode::Palette);
    settings.setUsePoundSign(false);
    // New settings may have no snippets yet. They are filled in before one is chosen by name, so
    // that "VBasic" can be found among them after reading.
    settings.takeBuiltInSnippetsWhenNone();
    settings.setCodeSnippetName(QStringLiteral("VBasic"));
    const PlistDictionary written = settings.propertyListRepresentation();
    EXPECT_EQ(written.value(QString::fromLatin1(kHexSettingsManagedColorSpaceKey)).toString(),
              supportedColorSpaceDisplayName(CLVSupportedColorSpace::SRGB));
    EXPECT_EQ(written.value(u"PickModeColorLists").toString(), QStringLiteral("Palette"));
    EXPECT_EQ(written.value(u"HexColorLlst").toString(), QStringLiteral("CSS Keyword"));
    EXPECT_EQ(written.value(u"UsePoundSign").toString(), QStringLiteral("NO"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Settings.plist"));
    ASSERT_TRUE(writeHexSettingsFile(settings, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file must be the XML form of a property list, not the binary one.
    EXPECT_TRUE(file.readAll().startsWith("<?xml"));
    CLVHexSettings read;
    ASSERT_TRUE(readHexSettingsFile(read, path));
    // Comparing whole dictionaries covers each key that is written, including those without a
    // check of their own here.
    EXPECT_EQ(read.propertyListRepresentation(), written);
    EXPECT_EQ(read.codeSnippet()->nameSnippet(), QStringLiteral("VBasic"));
}

TEST(HexSettings, NamesOfTheCodes)
{
    EXPECT_EQ(displayNameFromManagedComponentColorSpace(HexManagedColorSpace(1)), QStringLiteral("???"));
    EXPECT_TRUE(displayNameFromManagedComponentColorSpace(HexManagedColorSpace(6)).isNull());
    EXPECT_EQ(supportedColorSpaceFromDisplayName(displayNameFromManagedComponentColorSpace(HexManagedColorSpace::AdobeRGB1998)),
              HexManagedColorSpace::AdobeRGB1998);
    EXPECT_EQ(CLVHexSettings::codeDragTypeNames(),
              (QStringList{QStringLiteral("Color"), QStringLiteral("Hex Code"), QStringLiteral("RGB (CSS)"),
                           QStringLiteral("Code Snippet")}));
    // An unknown list name falls back to the CSS keywords, whereas an unknown token further down
    // has no name and gives a null string.
    EXPECT_EQ(hexColorListFromString(QStringLiteral("Other")), HexColorListToken::CSSKeyword);
    EXPECT_EQ(nameFromHexColorList(HexColorListToken::CSSKeywordAgain), QStringLiteral("CSS Keyword"));
    EXPECT_TRUE(nameFromHexColorList(HexColorListToken(16)).isNull());
}

TEST(HexSettings, FirstStartWritesTheFileInItsOwnFolder)
{
    const QString path = hexColorPickerDefaultsFileName();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.endsWith(QStringLiteral("/tintwell/Settings.plist")));
    // A file left from before would be read instead of written, and the first start would not be
    // tested.
    QFile::remove(path);
    CLVHexSettings settings;
    settings.setCreateColorLists(false);
    initializeHexSettings(settings);
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(settings.codeSnippetName(), QStringLiteral("Swift fraction"));

    CLVHexSettings again;
    // Set to the opposite of what the first start saved, so that Uppercase below can only come
    // from the file.
    again.setEntryForm(HexEntryForm::Lowercase);
    initializeHexSettings(again);
    // The file written at the first start holds the settings of then, and a later start reads it.
    EXPECT_EQ(again.entryForm(), HexEntryForm::Uppercase);
    EXPECT_FALSE(again.createColorLists());
    QFile::remove(path);
}
