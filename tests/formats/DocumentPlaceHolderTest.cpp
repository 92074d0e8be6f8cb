// The document placeholder of windowless SVG conversion: which layers it builds, the size of
// the drawing, the definitions element, the two writing functions' failures, and a connector's
// end on its graphic through the conversion.
#include "formats/svg/CLVDocumentPlaceHolder.h"
#include "formats/export/SvgExportRoutes.h"
#include "foundation/CLVXMLElement.h"
#include "formats/svg/SvgExportOptions.h"
#include "foundation/DocumentDictionaryKeys.h"
#include "foundation/ErrorCatalogue.h"
#include "model/dimensiongraphics/CLVCenterDimension.h"
#include "model/path/CLVDimensionAnnotation.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/layer/CLVLayer.h"
#include "model/document/CLVLayersConfiguration.h"
#include "model/page/CLVPrintInfo.h"
#include "model/shapes/ovals/CLVCircle.h"
#include "text/TextGraphicClasses.h"

#include "support/PlistTestValues.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using namespace test;

PlistDictionary placeHolderLayer(const char *name, const char *state)
{
    PlistDictionary layer;
    layer.insert(key(kLayerNameKey), text(name));
    if (state)
        layer.insert(key(kLayerStateKey), text(state));
    return layer;
}

PlistDictionary drawingWithLayers(std::initializer_list<std::pair<const char *, const char *>> layers,
                                  const char *layerSelect = nullptr)
{
    PlistArray list;
    for (const auto &[name, state] : layers)
        list.append(placeHolderLayer(name, state));
    PlistDictionary drawing;
    drawing.insert(key(kLayersListKey), list);
    if (layerSelect) {
        PlistDictionary windowState;
        windowState.insert(key(kLayerSelectKey), text(layerSelect));
        drawing.insert(key(kWindowStateKey), windowState);
    }
    return drawing;
}

QStringList pickedNames(const PlistDictionary &drawing, const std::optional<QString> &configuration = std::nullopt)
{
    QStringList names;
    for (const PlistValue &layer : CLVDocumentPlaceHolder::pickedLayerDictionaries(drawing, configuration))
        names.append(layer.toDictionary().value(key(kLayerNameKey)).toString());
    return names;
}

TEST(DocumentPlaceHolderLayers, storedModesPickTheirLayers)
{
    struct Row {
        const char *name;
        PlistDictionary drawing;
        QStringList picked;
    };
    const auto fourLayers = [](const char *mode) {
        return drawingWithLayers({{"a", "On"}, {"b", "Active"}, {"c", "On"}, {"d", "Off"}}, mode);
    };
    const Row rows[] = {
        {"a single Off layer whatever the mode", drawingWithLayers({{"only", "Off"}}, "Show All Above"), {"only"}},
        {"no mode: the Active layer", drawingWithLayers({{"a", "On"}, {"b", "Active"}, {"c", "Off"}}), {"b"}},
        {"no mode, none Active: the last", drawingWithLayers({{"a", "On"}, {"b", "On"}, {"c", "Off"}}), {"c"}},
        {"an unknown mode: none", drawingWithLayers({{"a", "On"}, {"b", "Active"}}, "Show Sideways"), {}},
        {"Show Below", fourLayers("Show Below"), {"b", "c"}},
        {"Show All Above", fourLayers("Show All Above"), {"a", "b"}},
        {"Show Others", fourLayers("Show Others"), {"a", "b", "c"}},
        {"Select All", fourLayers("Select All"), {"a", "b", "c", "d"}},
        {"Show All Below", fourLayers("Show All Below"), {"b", "c", "d"}},
        {"Active Only", fourLayers("Active Only"), {"b"}},
        {"no layers", drawingWithLayers({}, "Show All"), {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(pickedNames(row.drawing), row.picked);
    }
}

PlistDictionary configurationEntry(const char *name, const char *mode,
                                   std::initializer_list<std::pair<const char *, const char *>> layers)
{
    PlistDictionary entry;
    entry.insert(key(kNameLayersConfigKey), text(name));
    entry.insert(key(kLayerSelectKey), text(mode));
    PlistArray records;
    for (const auto &[layer, state] : layers) {
        PlistDictionary record;
        record.insert(key(kLayerNameKey), text(layer));
        record.insert(key(kLayerStateKey), text(state));
        records.append(record);
    }
    entry.insert(key(kLayerConfigurationsKey), records);
    return entry;
}

TEST(DocumentPlaceHolderLayers, namedConfigurations)
{
    PlistDictionary drawing = drawingWithLayers({{"a", "Active"}, {"b", "On"}, {"c", "Off"}}, "Active Only");
    PlistArray configurations;
    configurations.append(configurationEntry("Print", "Show Others", {{"c", "Active"}, {"a", "Off"}, {"b", "On"}}));
    drawing.insert(key(kLayerConfigurationsKey), configurations);
    // An unmatched name is no name: the stored mode picks the Active layer.
    EXPECT_EQ(pickedNames(drawing, QStringLiteral("Screen")), QStringList{"a"});
    const PlistArray picked = CLVDocumentPlaceHolder::pickedLayerDictionaries(drawing, QStringLiteral("Print"));
    ASSERT_EQ(picked.count(), 2);
    EXPECT_EQ(picked.at(0).toDictionary().value(key(kLayerNameKey)).toString(), "c");
    EXPECT_EQ(picked.at(0).toDictionary().value(key(kLayerStateKey)).toString(), "Active");
    EXPECT_EQ(picked.at(1).toDictionary().value(key(kLayerNameKey)).toString(), "b");
}

TEST(DocumentPlaceHolderLayers, onePageByDefaultAndTheBuiltLayers)
{
    PlistDictionary drawing = drawingWithLayers({{"a", "Active"}, {"b", "On"}}, "Show All");
    CLVPrintInfo printInfo;
    const Size page = printInfo.pageSize();
    CLVDocumentPlaceHolder single(drawing, std::nullopt);
    EXPECT_EQ(single.documentSize(), page);
    ASSERT_EQ(single.layers().size(), 2u);
    EXPECT_EQ(single.layers()[1]->layerName(), "b");
    EXPECT_TRUE(single.layers()[1]->layerLoaded());
    std::vector<CLVLayer *> visible;
    single.loadVisibleLayers(&visible);
    EXPECT_EQ(visible.size(), 2u);

    PlistDictionary pages;
    pages.insert(key("PagesAcross"), text("3"));
    pages.insert(key("PagesDown"), text("2"));
    drawing.insert(key(kPagesSpecKey), pages);
    EXPECT_EQ(CLVDocumentPlaceHolder(drawing, std::nullopt).documentSize(), Size(page.width * 3, page.height * 2));
}

TEST(DocumentPlaceHolderDefs, identifierDigitsLeastSignificantFirst)
{
    EXPECT_EQ(svgDefsIdentifier(0x12345678u), "defs_87654321");
    EXPECT_EQ(svgDefsIdentifier(0xABu), "defs_BA000000");
    CLVDocumentPlaceHolder placeHolder(drawingWithLayers({}), std::nullopt, [] { return 0x0000000Fu; });
    const CLVXMLElement &defs = placeHolder.getSVGDefs();
    EXPECT_EQ(defs.name(), "defs");
    EXPECT_TRUE(defs.useNewlines());
    ASSERT_EQ(defs.attributes().size(), 1u);
    EXPECT_EQ(defs.attributes().front().value, "defs_F0000000");
    EXPECT_EQ(&placeHolder.getSVGDefs(), &defs);
}

TEST(DocumentPlaceHolderWriting, failuresReportCode13AndWriteNothing)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("out.svgz"));
    CLVError compression;
    EXPECT_FALSE(writeSVGFileForDocumentDictionary(path, kCompressedSvgFileType, drawingWithLayers({}), std::nullopt,
                                                   SvgExportOptions(), nullptr, &compression, [](const QByteArray &) { return QByteArray(); }));
    EXPECT_EQ(compression.code(), drawingDataPreparationError().code());
    EXPECT_FALSE(QFile::exists(path));

    EXPECT_TRUE(writeSVGFileForDocumentDictionary(path, kCompressedSvgFileType, drawingWithLayers({}), std::nullopt,
                                                  SvgExportOptions(), nullptr, nullptr));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("\x1f\x8b"));
}

TEST(SvgExportOptions, factoryValuesThenStoredParameters)
{
    PlistDictionary parameters;
    parameters.insert(key("SVGTidyFormatting"), text("NO"));
    parameters.insert(key("SVGEmbedImages"), text("YES"));
    parameters.insert(key("SVGProfile"), text("SVG Tiny 1.2"));
    parameters.insert(key("SVGGlyphs"), text("Common Roman"));
    PlistDictionary states;
    states.insert(key("ExportParameters.Calvorn"), parameters);
    states.insert(key("SVGPixelSize"), text("90 Pixels Per Inch"));
    loadSVGExportDefaults(states);
    EXPECT_FALSE(svgExportOptions().tidyFormatting);
    EXPECT_TRUE(svgExportOptions().embedImages);
    // A key the parameters do not hold keeps its factory value.
    EXPECT_TRUE(svgExportOptions().domIds);
    EXPECT_EQ(svgExportOptions().profile, SvgProfile::Tiny12);
    EXPECT_EQ(svgExportOptions().fontMode, SvgFontMode::Svg);
    EXPECT_TRUE(svgExportOptions().gathersGlyphs());
    EXPECT_EQ(svgExportOptions().pixelScale, 0.8);
    loadSVGExportDefaults({});
    EXPECT_TRUE(svgExportOptions().tidyFormatting);
    EXPECT_EQ(svgExportOptions().pixelScale, 1.0);
}

TEST(DocumentPlaceHolderWriting, aCentreDimensionWritesWhatItMeasuresWhereItsCircleIs)
{
    // A circle 100 across round (200, 200) and a centre dimension attached to its centre, as a
    // drawing stores them; the conversion moves both to the page's corner.
    registerTextGraphicClasses();
    std::shared_ptr<CLVGraphic> circle = CLVCircle::staticGraphicClass().makeDefault({{149.5, 149.5}, {101, 101}});
    circle->setGraphicTagString(QStringLiteral("00000031"));
    CLVCenterDimension center;
    BezierPath leader;
    leader.moveTo({200, 200});
    leader.lineTo({90, 330});
    center.setBezPath(leader);
    center.setGraphicTagString(QStringLiteral("0000D191"));
    CLVConnectionTarget ends = center.connectionTarget();
    ends.setTargetGraphicTagString(QStringLiteral("00000031"), 0);
    ends.setTargetIndex(0, 0);
    center.setConnectionTarget(ends);
    center.dimension()->spliceMeasurement(QStringLiteral("cX: 200 cY: 200"));
    PlistArray graphics;
    graphics.append(circle->propertyListRepresentation());
    graphics.append(center.propertyListRepresentation());
    PlistDictionary layer = placeHolderLayer("Paper", "Active");
    layer.insert(key(kGraphicsListKey), graphics);
    PlistArray layers;
    layers.append(layer);
    PlistDictionary drawing;
    drawing.insert(key(kLayersListKey), layers);

    const std::optional<QByteArray> svg = dataWriteSVG(drawing, std::nullopt, SvgExportOptions(), nullptr, QString(), nullptr);
    ASSERT_TRUE(svg);
    const QString written = QString::fromUtf8(*svg);
    // The end follows the moved circle: the pointer starts 8 beyond its outline, not at (200, 200).
    const auto at = written.indexOf(QStringLiteral("0000D191_CenterDimGroup_Pointer"));
    ASSERT_GE(at, 0) << written.toStdString();
    const QString data = written.mid(written.indexOf(QStringLiteral("d=\""), at) + 3, 40);
    EXPECT_TRUE(data.startsWith(QStringLiteral("M7"))) << data.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("00000031_CenterMark")));
    EXPECT_TRUE(written.contains(QStringLiteral("0000D191_CenterDimGroup_InsideLine")));
    // Its text, measured again while moved, still reads the centre where the drawing has it:
    // 200 points (7.056 cm in the layer's default units) both ways.
    EXPECT_EQ(written.count(QStringLiteral(": 7.056")), 2) << written.toStdString();
}

} // namespace
} // namespace velloran
