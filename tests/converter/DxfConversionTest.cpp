// The command line's DXF conversion: the scale each layer is written with (origin, y axis and
// unit by the flags), the revision stored in the export parameters, the size line, and a
// dictionary converted with every layer's own scale put back.
#include "converter/DxfDataFromDocDict.h"

#include "converter/ConverterLog.h"
#include "foundation/CLVUnits.h"
#include "model/archive/CLVFontMap.h"
#include "platform/UserDefaults.h"
#include "support/DXFWriterFixtures.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// A one-page letter drawing's page area.
DXFConversionExtent pageArea()
{
    // The corners are in points: 612 by 792 is 8.5 by 11 inches at 72 to the inch. The second flag
    // is false here and true for the bounds extent used below.
    return {true, false, {0, 0}, {612, 792}};
}

TEST(DxfConversion, TheFlagsChooseEachLayersOriginAxisAndUnit)
{
    // The layer's own origin shares no coordinate with either extent, so each expected value shows
    // its source: 30 or 40 comes from the layer, 0 or 792 from the page area, 5 or 6 from the
    // bounds.
    CLVScale own;
    own.setOrigin({30, 40});
    own.setUnits(CLVUnits::inches());
    struct Case {
        const char *name;
        ConversionFlags flags;
        DXFConversionExtent extent;
        Point origin;
        bool plusDown;
        int units;
    };
    const DXFConversionExtent bounds{true, true, {5, 6}, {105, 206}};
    // With the page area, a native layer keeps its x of 30 and takes y from the area, 0 or 792
    // with the axis turned. An SVG layer gives up its x as well and lands on {0, 792} or {0, 0}.
    // Where the flags choose feet or points, that unit wins over both the layer's inches and SVG's
    // millimetres.
    const Case cases[] = {
        {"page area, native: origin x kept, y at the top of the area", kConversionOriginD | 16, pageArea(), {30, 0}, false,
         kUnitsInches},
        {"page area with Y: plus down from the bottom", kConversionOriginD | kConversionYAxisY | 16, pageArea(), {30, 792},
         true, kUnitsInches},
        {"bounds origin, native", kConversionOriginC | 16, bounds, {5, 6}, false, kUnitsInches},
        {"no origin change keeps the layer's origin", kConversionOriginN | 16, {}, {30, 40}, false, kUnitsInches},
        {"a chosen unit replaces the layer's", kConversionOriginN | kUnitsFeet, {}, {30, 40}, false, kUnitsFeet},
        {"SVG: millimetres, origin at the area's top", kConversionFromSVG | kConversionOriginD | 16, pageArea(), {0, 792},
         false, kUnitsMillimeters},
        {"SVG with N: plus down from the area's start", kConversionFromSVG | kConversionOriginD | kConversionYAxisN | 16,
         pageArea(), {0, 0}, true, kUnitsMillimeters},
        {"SVG with a chosen unit", kConversionFromSVG | kConversionOriginD | kUnitsPoints, pageArea(), {0, 792}, false,
         kUnitsPoints},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The unit is passed by address and may be rewritten by the call, so it is taken from the
        // flags afresh for each case. A conversion that kept one variable across layers would
        // carry the rewritten unit on.
        int units = int(c.flags & kConversionUnitsMask);
        const CLVScale scale = dxfConversionScale(own, c.flags, c.extent, &units);
        EXPECT_EQ(scale.origin(), c.origin);
        EXPECT_EQ(scale.plusDown(), c.plusDown);
        EXPECT_EQ(scale.units().units(), c.units);
        // SVG's millimetres hold for the layers after.
        if (c.flags & kConversionFromSVG)
            EXPECT_EQ(units, c.units);
    }
}

// As with the SVG line, a limit belongs to the smaller unit: 1000 is still in bytes and 1000000
// still in kBytes. Values are rounded to two places, so 2345678 gives 2.35.
TEST(DxfConversion, TheSizeLineChoosesItsUnitByTheSize)
{
    EXPECT_EQ(dxfDataSizeLine(1000), QStringLiteral("DXF data generated 1000 Bytes."));
    EXPECT_EQ(dxfDataSizeLine(2500), QStringLiteral("DXF data generated 2.50 kBytes."));
    EXPECT_EQ(dxfDataSizeLine(1000000), QStringLiteral("DXF data generated 1000.00 kBytes."));
    EXPECT_EQ(dxfDataSizeLine(2345678), QStringLiteral("DXF data generated 2.35 mBytes."));
}

TEST(DxfConversion, TheRevisionComesFromTheStoredExportParameters)
{
    // The revision is read from the standard defaults, not from a domain of the test's own. The
    // old value is therefore kept and put back at the end, and the checks are EXPECTs so that a
    // failure still reaches that step.
    UserDefaults &defaults = UserDefaults::standard();
    const QString key = QString::fromLatin1(kApplicationStatesDefaultsKey);
    const PlistValue saved = defaults.value(key);
    defaults.removeValue(key);
    EXPECT_EQ(dxfConversionRevision(), 98371);
    PlistDictionary parameters;
    parameters.insert(QStringLiteral("DXFExportRevision"), PlistValue::string(QStringLiteral("AutoCAD R12/LT2")));
    PlistDictionary states;
    states.insert(QStringLiteral("ExportParameters.Calvorn"), PlistValue(parameters));
    defaults.setValue(key, PlistValue(states));
    EXPECT_EQ(dxfConversionRevision(), 98367);
    // An unknown name has to give the same revision as no entry at all. Since R12 was answered
    // just before, getting 98371 again also shows that the stored value is read on every call.
    parameters.insert(QStringLiteral("DXFExportRevision"), PlistValue::string(QStringLiteral("no such revision")));
    states.insert(QStringLiteral("ExportParameters.Calvorn"), PlistValue(parameters));
    defaults.setValue(key, PlistValue(states));
    EXPECT_EQ(dxfConversionRevision(), 98371);
    // A key that was absent is removed again rather than stored with an empty value, which leaves
    // the defaults as they were found.
    if (saved.isNone())
        defaults.removeValue(key);
    else
        defaults.setValue(key, saved);
}

TEST(DxfConversion, ADictionaryConvertsWithTheLayersScalesAndLogsEachStep)
{
    QStringList logged;
    const ConverterLog log([&logged](const QString &line) { logged.append(line); });
    PlistDictionary document;
    PlistArray layers;
    // The conversion takes a dictionary, so the sample layers are first turned into their property
    // list form, under the key that holds a drawing's layers.
    for (const std::shared_ptr<CLVLayer> &layer : test::dxfSampleLayers())
        layers.append(PlistValue(layer->propertyListRepresentation()));
    document.insert(QStringLiteral("CLVLayersList"), PlistValue(layers));
    const std::optional<QByteArray> data =
        dxfDataFromDocDict(document, kConversionVerbose | kConversionOriginD | 16, DXFFontServices{}, log);
    ASSERT_TRUE(data);
    EXPECT_EQ(logged.value(0), QStringLiteral("DXF output prepare to create data."));
    EXPECT_TRUE(logged.last().startsWith(QStringLiteral("DXF data generated "))) << logged.join('\n').toStdString();
    EXPECT_EQ(logged.filter(QStringLiteral("Layer, ")).size(), 2) << logged.join('\n').toStdString();
    // The audit may give no result, and then the entity checks are skipped; the log lines and the
    // presence of data have been checked by that point.
    if (const std::optional<QJsonObject> audit = test::auditDXF(*data)) {
        EXPECT_TRUE(audit->value("errors").toArray().isEmpty());
        // The shapes are all there. The text area of this dictionary, made without the archive
        // store a saved drawing has, writes no MTEXT; texts of stored drawings are checked by the
        // command-line tests.
        QStringList types;
        for (const QJsonValue &entity : audit->value("entities").toArray())
            types.append(entity.toObject().value("type").toString());
        // Presence is all that is asked for, so the number and order of the entities may change
        // without failing the test.
        for (const char *type : {"LINE", "LWPOLYLINE", "SPLINE", "CIRCLE", "HATCH"})
            EXPECT_TRUE(types.contains(QLatin1String(type))) << type << " in " << types.join(' ').toStdString();
    }
}

} // namespace
} // namespace velloran
