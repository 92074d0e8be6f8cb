// The developer resource exports written into a temporary folder and read back as JSON: the
// colour tables, the accent file merged across runs (and a hostile one treated as absent), the
// interface theme, the layout files read from a source project (a missing one skipped without
// using up a number, DTDs refused), the empty attribute bar and the seven named dashes.
#include "formats/export/developer/DeveloperExports.h"
#include "formats/export/developer/NibXmlReader.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

QJsonDocument developerTestRead(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll());
}

void developerTestWrite(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList developerTestTableNames(const QJsonDocument &document)
{
    QStringList names;
    for (const QJsonValue &table : document.object().value(QStringLiteral("ColorTables")).toArray())
        names << table.toObject().value(QStringLiteral("TableName")).toString();
    return names;
}

struct DeveloperExportsTest : ::testing::Test {
    QTemporaryDir folder;
    DeveloperExportFolders folders{folder.filePath(QStringLiteral("out")), folder.filePath(QStringLiteral("source"))};
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(folders.output)); }
    QString out(const QString &name) const { return QDir(folders.output).filePath(name); }
};

TEST_F(DeveloperExportsTest, accentNamesFollowTheirCodesAndColours)
{
    EXPECT_EQ(developerAccentName(-1), QStringLiteral("Graphite"));
    EXPECT_EQ(developerAccentName(3), QStringLiteral("Green"));
    EXPECT_EQ(developerAccentName(7), QStringLiteral("Blue"));
    EXPECT_EQ(developerAccentName(-2), QStringLiteral("Blue"));
    EXPECT_EQ(developerAccentCodeForColor(QColor::fromRgbF(0.2f, 0.7f, 0.2f)), 3);
    EXPECT_EQ(developerAccentCodeForColor(QColor::fromRgbF(0.9f, 0.1f, 0.15f)), 0);
    EXPECT_EQ(developerAccentCodeForColor(QColor::fromRgbF(0.5f, 0.5f, 0.52f)), -1);
    DeveloperDesktopLook look;
    look.accent = QColor::fromRgbF(0.6f, 0.2f, 0.8f);
    EXPECT_EQ(developerAccentCode(look), 5);
}

TEST_F(DeveloperExportsTest, colourTablesHoldTheProgramsLists)
{
    ASSERT_TRUE(exportDeveloperColorTables(folders, DeveloperDesktopLook{}));
    const QJsonDocument file = developerTestRead(out(QStringLiteral("json82_ColorTables_COLORS.bin")));
    ASSERT_TRUE(file.isObject());
    EXPECT_EQ(file.object().value(QStringLiteral("SchemaVersion")).toString(), QStringLiteral("1"));
    const QStringList names = developerTestTableNames(file);
    EXPECT_TRUE(names.contains(QStringLiteral("System_Light_Blue"))) << names.join(u',').toStdString();
    EXPECT_FALSE(names.contains(QStringLiteral("System_Dark_Blue")));
    EXPECT_FALSE(names.contains(QStringLiteral("UITheme_Dark")));
    for (const char *name : {"UITheme_Light", "Velloran", "VLO_WebSafe", "VLO_CSSKeyWord", "SVGKeyword", "VLO_Windows16", "DXF_ACI"})
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name;
    for (const QJsonValue &table : file.object().value(QStringLiteral("ColorTables")).toArray()) {
        const QJsonObject object = table.toObject();
        if (object.value(QStringLiteral("TableName")) != QStringLiteral("SVGKeyword"))
            continue;
        const QJsonArray colors = object.value(QStringLiteral("Colors")).toArray();
        ASSERT_EQ(colors.size(), 147);
        EXPECT_TRUE(colors.first().toObject().contains(QStringLiteral("aliceblue")));
        EXPECT_TRUE(colors.last().toObject().contains(QStringLiteral("yellowgreen")));
    }
}

TEST_F(DeveloperExportsTest, theAccentFileKeepsOtherAccentsAndReplacesItsOwn)
{
    DeveloperDesktopLook green;
    green.accent = QColor::fromRgbF(0.2f, 0.7f, 0.2f);
    ASSERT_TRUE(exportDeveloperAccentColorTables(folders, green));
    ASSERT_TRUE(exportDeveloperAccentColorTables(folders, green));
    const QString path = out(QStringLiteral("json83_ColorTablesAccents_COLORS.bin"));
    EXPECT_EQ(developerTestTableNames(developerTestRead(path)), QStringList{QStringLiteral("System_Light_Green")});
    DeveloperDesktopLook darkPink;
    darkPink.dark = true;
    darkPink.accent = QColor::fromRgbF(0.9f, 0.3f, 0.6f);
    ASSERT_TRUE(exportDeveloperAccentColorTables(folders, darkPink));
    const QJsonDocument both = developerTestRead(path);
    EXPECT_EQ(developerTestTableNames(both), (QStringList{QStringLiteral("System_Light_Green"), QStringLiteral("System_Dark_Pink")}));
    EXPECT_EQ(both.object().value(QStringLiteral("ColorTables")).toArray().at(1).toObject().value(QStringLiteral("Accent")).toString(),
              QStringLiteral("Pink"));

    // A file that reads as JSON but not as this export's is treated as absent.
    for (const QByteArray hostile : {QByteArray(R"({"ColorTables": {"TableName": "x"}})"), QByteArray(R"({"ColorTables": [1, "two"]})"),
                                     QByteArray("[]"), QByteArray("not json at all")}) {
        developerTestWrite(path, hostile);
        ASSERT_TRUE(exportDeveloperAccentColorTables(folders, green)) << hostile.constData();
        EXPECT_EQ(developerTestTableNames(developerTestRead(path)), QStringList{QStringLiteral("System_Light_Green")}) << hostile.constData();
    }
}

TEST_F(DeveloperExportsTest, themeColoursAreAssetCatalogueEntries)
{
    ASSERT_TRUE(exportDeveloperUITheme(folders));
    const QJsonObject theme = developerTestRead(out(QStringLiteral("VLO_UITheme.json"))).object();
    ASSERT_FALSE(theme.isEmpty());
    const QJsonObject entry = theme.begin().value().toArray().first().toObject();
    EXPECT_EQ(entry.value(QStringLiteral("idiom")).toString(), QStringLiteral("universal"));
    EXPECT_EQ(entry.value(QStringLiteral("color")).toObject().value(QStringLiteral("color-space")).toString(), QStringLiteral("srgb"));
}

TEST_F(DeveloperExportsTest, layoutFilesAreReadWhereTheyExistAndNumberedWithoutGaps)
{
    const QByteArray nib = R"(<?xml version="1.0" encoding="UTF-8"?>
<document type="com.apple.InterfaceBuilder3.Cocoa.XIB"><objects><customView id="1" hidden="YES"/>text<window id="2"><!-- c --><view id="3"/></window></objects></document>)";
    developerTestWrite(QDir(folders.source).filePath(QStringLiteral("Base.lproj/CLVDocument.nib/designable.nib")), nib);
    developerTestWrite(QDir(folders.source).filePath(QStringLiteral("de.lproj/CLVDocument.nib/designable.nib")), nib);
    ASSERT_TRUE(exportDeveloperDrawingNib(folders));
    EXPECT_TRUE(QFile::exists(out(QStringLiteral("json64_CLVDocument_NIB_en.bin"))));
    EXPECT_TRUE(QFile::exists(out(QStringLiteral("json65_CLVDocument_NIB_de.bin")))) << "cs is missing and uses no number";
    EXPECT_FALSE(QFile::exists(out(QStringLiteral("json66_CLVDocument_NIB_es.bin"))));

    const QJsonObject root = developerTestRead(out(QStringLiteral("json64_CLVDocument_NIB_en.bin"))).object().value(QStringLiteral("VLO_localization_en")).toObject();
    EXPECT_EQ(root.value(QStringLiteral("VLO_element_name")).toString(), QStringLiteral("document"));
    const QJsonObject objects = root.value(QStringLiteral("VLO_element_children")).toArray().first().toObject();
    const QJsonArray children = objects.value(QStringLiteral("VLO_element_children")).toArray();
    ASSERT_EQ(children.size(), 2);
    EXPECT_EQ(children.at(0).toObject().value(QStringLiteral("hidden")).toString(), QStringLiteral("YES"));
    EXPECT_FALSE(children.at(0).toObject().contains(QStringLiteral("VLO_element_children")));
    EXPECT_EQ(children.at(1).toObject().value(QStringLiteral("VLO_element_children")).toArray().size(), 1);

    // Another window's layout needs every localisation: with most missing, no file is written.
    ASSERT_TRUE(exportDeveloperNibs(folders));
    EXPECT_TRUE(QDir(out(QStringLiteral("zh-Hans.lproj"))).exists());
    EXPECT_FALSE(QFile::exists(out(QStringLiteral("json51_CLVPattern_NIB.bin"))));
}

TEST_F(DeveloperExportsTest, hostileLayoutXmlIsRefused)
{
    QString error;
    EXPECT_FALSE(nibDictionaryFromXml(R"(<!DOCTYPE d [<!ENTITY a "aaaa">]><d x="&a;"/>)", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(nibDictionaryFromXml("<d><e></d>"));
    EXPECT_FALSE(nibDictionaryFromXml(QByteArray()));
    EXPECT_TRUE(nibDictionaryFromXml("<d/>"));
}

TEST_F(DeveloperExportsTest, theAttributeBarAndTheNamedDashes)
{
    ASSERT_TRUE(exportDeveloperAttributesBar(folders));
    const QJsonObject bar = developerTestRead(out(QStringLiteral("json85_AttributesBar_en.bin"))).object().value(QStringLiteral("VLO_localization_en")).toObject();
    EXPECT_EQ(bar.value(QStringLiteral("barHeight")).toString(), QStringLiteral("26.00"));
    EXPECT_TRUE(bar.value(QStringLiteral("attributeViews")).toArray().isEmpty());
    // The program hands in its bar's views; they are written as given.
    PlistDictionary view;
    view.insert(QStringLiteral("className"), PlistValue::string(QStringLiteral("CLVDrawingAttributeView")));
    PlistArray views;
    views.append(PlistValue(view));
    ASSERT_TRUE(exportDeveloperAttributesBar(folders, views));
    const QJsonArray written = developerTestRead(out(QStringLiteral("json85_AttributesBar_en.bin")))
                                   .object().value(QStringLiteral("VLO_localization_en")).toObject()
                                   .value(QStringLiteral("attributeViews")).toArray();
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written.at(0).toObject().value(QStringLiteral("className")).toString(), QStringLiteral("CLVDrawingAttributeView"));

    ASSERT_TRUE(exportDeveloperDashes(folders));
    const QJsonArray dashes = developerTestRead(out(QStringLiteral("json44_NamedDashes.bin"))).array();
    ASSERT_EQ(dashes.size(), 7);
    EXPECT_EQ(dashes.at(0).toObject().value(QStringLiteral("DashName")).toString(), QStringLiteral("Long Dash"));
    EXPECT_EQ(dashes.at(6).toObject().value(QStringLiteral("DashName")).toString(), QStringLiteral("Dotted"));
    EXPECT_FALSE(runDeveloperExport(QStringLiteral("everything"), folders, DeveloperDesktopLook{}));
}

} // namespace
} // namespace velloran
