// The display details: the reports and their tool tips, the stored form with damaged entries,
// consistency with the drawing's units, independent copies, the drawing's own details through a
// save and an open, the application's default, and the path texts written in the drawing's form.
#include "model/document/CLVDocument.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/archive/FileTypes.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"
#include "model/path/periphery/PathTextExportHost.h"
#include "model/properties/CLVDisplayDetails.h"
#include "model/document/DisplayDetailsUpdate.h"
#include "model/properties/DocumentSettingsDefaults.h"
#include "model/roles/CsvExportRole.h"
#include "platform/NotificationCenter.h"
#include "support/FakeDocumentServices.h"
#include "support/FakeSettingsDefaults.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>

namespace velloran {
namespace {

// Checks the settings that decide how lengths, angles and ratios are shown, from their factory
// values to a saved and reopened drawing. Each kind of value has a spec, and the help-tip spec
// shapes the tool tips. Loading builds formatters from the specs, and the field reports need them.
// Copying or assigning the settings drops those formatters. Later tests follow the settings
// through property lists, the application's default, and a document whose paths are written in its
// own form.
PlistValue text(const char *value) { return PlistValue::string(QString::fromLatin1(value)); }

// Decimals of the first number in a text.
int decimalsOf(const QString &value)
{
    // Takes the digits after the first point, so a text such as 0.25 Ratio gives 2. A text without
    // a point counts as having no decimals.
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("\\.(\\d+)")).match(value);
    return match.hasMatch() ? int(match.captured(1).size()) : 0;
}

// A drawing whose layer measures in points at scale 1 from a zero origin, so a value passed in
// comes out as the same number and the tests see formatting alone.
struct PointsLayer {
    PointsLayer()
    {
        layer.clvScale().setScaleScale(1);
        layer.clvScale().setUnits(CLVUnits::points());
        layer.clvScale().setOrigin({0, 0});
    }
    // Must stay declared above the layer reference. Members are initialised in declaration order,
    // and the reference is obtained from this document.
    CLVDocument document;
    CLVLayer &layer = *document.activeLayer();
};

TEST(DisplayDetails, FactoryValues)
{
    const CLVDisplayDetails details;
    // Packs a spec into units, form, precision and alignment, so that one comparison covers all
    // four and a failure shows them together.
    const auto spec = [](const CLVDisplaySpec &s) {
        return std::tuple(s.unitsDisplaySpec(), s.formDisplaySpec(), s.precisionDisplaySpec(), s.textAlignDisplaySpec());
    };
    // The codes are compared as plain numbers, so this also fails if a constant behind a default
    // is renumbered.
    EXPECT_EQ(spec(details.lengthsDisplaySpec()), std::tuple(432, 1, 2, 0));
    EXPECT_EQ(spec(details.anglesDisplaySpec()), std::tuple(435, 1, 2, 0));
    EXPECT_EQ(spec(details.helpTipDisplaySpec()), std::tuple(434, 1, 3, 0));
    EXPECT_EQ(spec(details.percentDisplaySpec()), std::tuple(435, 1, 1, 0));
    EXPECT_EQ(details.angleFormat().angleForm(), kAngleFormDegrees);
    EXPECT_EQ(details.angleFormat().angleRotation(), kAngleRotationCounterClockwise);
    EXPECT_EQ(details.angleFormat().angleDirection(), kAngleDirectionRight);
    EXPECT_EQ(details.angleFormat().precisionAngle(), 1);
    EXPECT_EQ(details.percentFormat().percentForm(), kPercentFormPercent);
    EXPECT_EQ(details.percentFormat().precisionPercent(), 1);
    EXPECT_EQ(details.dimensionAreaFormDisplayDetails(), 0);
    EXPECT_EQ(details.inspectingSpecIndex(), 0);
    // Construction alone builds no formatters; they appear after loadDisplayDimensions.
    EXPECT_FALSE(details.hasDisplayDimensions());
}

TEST(DisplayDetails, LengthReportsWithTheHelpTip)
{
    PointsLayer drawing;
    CLVDisplayDetails details;
    DisplayReportField field;
    // Before the formatters exist the field reports stay as they are; a null field does nothing.
    details.reportLength(&field, 12.5, drawing.layer);
    EXPECT_TRUE(field.stringValue.isEmpty());
    details.loadDisplayDimensions();
    details.reportLength(nullptr, 12.5, drawing.layer);
    // Set after the formatters were loaded, yet it reaches the field below, so a change of
    // alignment needs no reload.
    details.lengthsDisplaySpec().setTextAlignDisplaySpec(1);
    details.reportLength(&field, 12.5, drawing.layer);
    // The text follows the lengths spec, two decimals and no unit, while the tool tip follows the
    // help-tip spec, three decimals and an abbreviated unit.
    EXPECT_EQ(field.stringValue, QStringLiteral("12.50"));
    EXPECT_EQ(field.toolTip, QStringLiteral("12.500 pts"));
    EXPECT_EQ(field.alignment, 1);
    EXPECT_EQ(details.length(12.5, drawing.layer), QStringLiteral("12.50"));
    EXPECT_EQ(details.returnLength(12.5, drawing.layer.clvScale()), QStringLiteral("12.50"));

    // Positions from the scale's origin, along reversed axes.
    drawing.layer.clvScale().setOrigin({100, 200});
    drawing.layer.clvScale().setPlusDown(false);
    EXPECT_EQ(details.across(150, drawing.layer), QStringLiteral("50.00"));
    EXPECT_EQ(details.down(150, drawing.layer), QStringLiteral("50.00"));
    details.reportDown(&field, 250, drawing.layer);
    EXPECT_EQ(field.stringValue, QStringLiteral("-50.00"));
    details.reportYLength(&field, 10, drawing.layer);
    EXPECT_EQ(field.stringValue, QStringLiteral("-10.00"));
}

TEST(DisplayDetails, AngleToolTipPrecision)
{
    PointsLayer drawing;
    CLVDisplayDetails details;
    details.loadDisplayDimensions();
    DisplayReportField field;
    // An angle form and precision, with the decimals expected in the text and in the tool tip,
    // which shows the other form.
    struct Row {
        int form;
        std::int64_t precision;
        int textDecimals;
        int tipDecimals;
    };
    // A tip in radians gets two more decimals than the text in degrees, 1 to 3 and 4 to 6, but a
    // precision of 5 stays at 5. A tip in degrees gets two fewer, 4 to 2, while 1 stays at 1.
    for (const Row &row : {Row{kAngleFormDegrees, 5, 5, 5}, Row{kAngleFormDegrees, 4, 4, 6},
                           Row{kAngleFormDegrees, 1, 1, 3}, Row{kAngleFormRadians, 1, 1, 1},
                           Row{kAngleFormRadians, 4, 4, 2}}) {
        details.angleFormat().setAngleForm(row.form);
        details.anglesDisplaySpec().setPrecisionDisplaySpec(row.precision);
        details.reportAngle(&field, 0.3, drawing.layer);
        EXPECT_EQ(decimalsOf(field.stringValue), row.textDecimals) << field.stringValue.toStdString();
        EXPECT_EQ(decimalsOf(field.toolTip), row.tipDecimals) << field.toolTip.toStdString();
        // The tool tip is in the other form, and the format is back in its own afterwards.
        const bool degrees = row.form == kAngleFormDegrees;
        // The naming differs as well as the form: the text uses the degree mark and the tip the
        // abbreviation deg. Radians read rdn under both.
        EXPECT_TRUE(field.stringValue.endsWith(degrees ? QStringLiteral("\u00B0") : QStringLiteral("rdn")))
            << field.stringValue.toStdString();
        EXPECT_TRUE(field.toolTip.endsWith(degrees ? QStringLiteral("rdn") : QStringLiteral("deg")))
            << field.toolTip.toStdString();
        EXPECT_EQ(details.angleFormat().angleForm(), row.form);
        // The test sets the precision on the spec, not on the angle format, so equality here shows
        // that the spec's value reaches the format and that making the tip did not leave another
        // one there.
        EXPECT_EQ(details.angleFormat().precisionAngle(), row.precision);
    }
    details.angleFormat().setAngleForm(kAngleFormDegrees);
    details.anglesDisplaySpec().setPrecisionDisplaySpec(1);
    // Native angles turn clockwise on screen; the factory format counts counter-clockwise.
    EXPECT_EQ(details.angle(-std::atan(1.0), drawing.layer), QStringLiteral("45.0 \u00B0"));
    // No angle form has this code, so no text is returned. The field is filled beforehand to show
    // that its text survives such a report, while the alignment is still applied.
    details.angleFormat().setAngleForm(12);
    EXPECT_FALSE(details.angle(1, drawing.layer));
    field = {QStringLiteral("kept"), QStringLiteral("tip"), 0};
    details.anglesDisplaySpec().setTextAlignDisplaySpec(2);
    details.reportAngle(&field, 1, drawing.layer);
    EXPECT_EQ(field.stringValue, QStringLiteral("kept"));
    EXPECT_EQ(field.alignment, 2);
}

TEST(DisplayDetails, RatioReports)
{
    PointsLayer drawing;
    CLVDisplayDetails details;
    DisplayReportField field;
    struct Row {
        int form;
        std::int32_t naming;
        std::int64_t precision;
        const char *text;
        const char *tip;
    };
    // Tips are percentages under both forms. From a percent text they carry one decimal more, 1 to
    // 2 and 0 to 1, but 4 stays 4; from a ratio both rows give one decimal. In the last row 0.25
    // to one decimal is a tie, exact in binary, and goes to the even digit, 0.2.
    for (const Row &row : {Row{kPercentFormPercent, kDimensionUnitsFullUnits, 1, "25.0 Percent", "25.00%"},
                           Row{kPercentFormPercent, kDimensionUnitsAbbreviate, 1, "25.0 Pct", "25.00%"},
                           Row{kPercentFormPercent, kDimensionUnitsPunctuation, 4, "25.0000%", "25.0000%"},
                           Row{kPercentFormPercent, kDimensionUnitsNothing, 0, "25", "25.0%"},
                           Row{kPercentFormRatio, kDimensionUnitsPunctuation, 2, "0.25", "25.0%"},
                           Row{kPercentFormRatio, kDimensionUnitsFullUnits, 2, "0.25 Ratio", "25.0%"},
                           Row{kPercentFormRatio, kDimensionUnitsAbbreviate, 1, "0.2 R", "25.0%"}}) {
        details.percentFormat().setPercentForm(row.form);
        details.percentDisplaySpec().setUnitsDisplaySpec(row.naming);
        details.percentDisplaySpec().setPrecisionDisplaySpec(row.precision);
        // The formatters are loaded again in each round, after the settings, so that they are
        // built from the current row.
        details.loadDisplayDimensions();
        details.reportRatio(&field, 0.25, drawing.layer);
        EXPECT_EQ(field.stringValue.toStdString(), row.text);
        EXPECT_EQ(field.toolTip.toStdString(), row.tip);
    }
}

TEST(DisplayDetails, ConsistentWithTheDrawingUnits)
{
    struct Row {
        std::int32_t form;
        CLVUnits units;
        std::int32_t after;
    };
    // Three forms fall back to decimal under units that do not suit them, fraction inches even
    // under yards. Feet-Inches is kept under metres, where the formatter itself writes decimals.
    for (const Row &row : {Row{kDimensionFormFractionFeetInches, CLVUnits::meters(), kDimensionFormDecimal},
                           Row{kDimensionFormYardsFeet, CLVUnits::meters(), kDimensionFormDecimal},
                           Row{kDimensionFormFractionInches, CLVUnits::yards(), kDimensionFormDecimal},
                           Row{kDimensionFormFeetInches, CLVUnits::meters(), kDimensionFormFeetInches},
                           Row{kDimensionFormFractions, CLVUnits::meters(), kDimensionFormFractions},
                           Row{kDimensionFormFractionFeetInches, CLVUnits::feet(), kDimensionFormFractionFeetInches},
                           Row{kDimensionFormYardsFeet, CLVUnits::inches(), kDimensionFormYardsFeet}}) {
        CLVDisplayDetails details;
        details.lengthsDisplaySpec().setFormDisplaySpec(row.form);
        // The angles get the same form as the lengths, so a check that touched both specs would
        // show up in the second comparison.
        details.anglesDisplaySpec().setFormDisplaySpec(row.form);
        details.makeConsistentWithUnits(row.units);
        EXPECT_EQ(details.lengthsDisplaySpec().formDisplaySpec(), row.after) << row.form;
        EXPECT_EQ(details.anglesDisplaySpec().formDisplaySpec(), row.form) << "only the lengths follow the units";
    }
    // The document checks against its active layer's units.
    CLVDocument document;
    document.activeLayer()->clvScale().setUnits(CLVUnits::cm());
    document.displayDetails().lengthsDisplaySpec().setFormDisplaySpec(kDimensionFormYardsFeet);
    document.checkDisplayDetailsSettings();
    EXPECT_EQ(document.displayDetails().lengthsDisplaySpec().formDisplaySpec(), kDimensionFormDecimal);
    // And when another layer, measured in metres, becomes the active one.
    document.displayDetails().lengthsDisplaySpec().setFormDisplaySpec(kDimensionFormFractionFeetInches);
    // No explicit check follows this time: adding the layer and making it active must be enough to
    // bring the form back to decimal.
    auto metric = std::make_shared<CLVLayer>();
    metric->clvScale().setUnits(CLVUnits::meters());
    document.addLayer(metric);
    document.setActiveLayer(metric.get());
    EXPECT_EQ(document.displayDetails().lengthsDisplaySpec().formDisplaySpec(), kDimensionFormDecimal);
}

TEST(DisplayDetails, StoredFormRoundTripsAndDamagedEntriesFallBack)
{
    CLVDisplayDetails details;
    // Values away from the factory ones are chosen, so that an entry lost on the way would show as
    // a difference after reading.
    details.lengthsDisplaySpec() = CLVDisplaySpec(kDimensionUnitsPunctuation, kDimensionFormFeetInches, 4);
    details.lengthsDisplaySpec().setTextAlignDisplaySpec(2);
    details.helpTipDisplaySpec().setFormDisplaySpec(kDimensionFormAlternate);
    details.angleFormat().setAngleForm(kAngleFormRadians);
    details.percentFormat().setPercentForm(kPercentFormRatio);
    details.setDimensionAreaFormDisplayDetails(10);
    details.setInspectingSpecIndex(3);
    const PlistDictionary stored = details.propertyListRepresentation();
    const PlistDictionary lengths = stored.value(u"LengthsDisplaySpec").toDictionary();
    // Units, form, alignment and area form are stored by name and not by code, and numbers are
    // stored as text. Area form 10 becomes Acres.
    EXPECT_EQ(lengths.value(u"UnitsDisplaySpec"), text("Punctuation"));
    EXPECT_EQ(lengths.value(u"FormDisplaySpec"), text("Feet-Inches"));
    EXPECT_EQ(lengths.value(u"PrecisionDisplaySpec"), text("4"));
    EXPECT_EQ(lengths.value(u"TextAlignDisplaySpec"), text("Center"));
    EXPECT_EQ(stored.value(u"AreaForm"), text("Acres"));
    EXPECT_EQ(stored.value(u"InspectingSpecIndex"), text("3"));
    EXPECT_TRUE(stored.value(u"AngleFormatDisplayDetails").isDictionary());
    EXPECT_TRUE(stored.value(u"PercentFormatDisplayDetails").isDictionary());
    CLVDisplayDetails read;
    read.loadPropertyListRepresentation(stored);
    EXPECT_TRUE(read == details);

    // Unknown names give the defaults, a precision is kept to the formatter's codes, a page
    // outside the four reads as the first, and values of the wrong kind are not taken.
    PlistDictionary spec;
    spec.insert(QStringLiteral("UnitsDisplaySpec"), text("Shouting"));
    spec.insert(QStringLiteral("FormDisplaySpec"), text("Cubits"));
    spec.insert(QStringLiteral("PrecisionDisplaySpec"), text("99999999999"));
    spec.insert(QStringLiteral("TextAlignDisplaySpec"), text("Diagonal"));
    PlistDictionary angles;
    angles.insert(QStringLiteral("UnitsDisplaySpec"), PlistValue::integer(434));
    angles.insert(QStringLiteral("PrecisionDisplaySpec"), PlistValue::integer(-7));
    PlistDictionary damaged;
    damaged.insert(QStringLiteral("LengthsDisplaySpec"), spec);
    damaged.insert(QStringLiteral("AnglesDisplaySpec"), angles);
    damaged.insert(QStringLiteral("HelpTipDisplaySpec"), text("not a dictionary"));
    damaged.insert(QStringLiteral("AreaForm"), PlistValue::integer(4));
    damaged.insert(QStringLiteral("InspectingSpecIndex"), text("9"));
    // The object still holds the values read above, which tells resetting from keeping. An unknown
    // name replaces Feet-Inches with decimal, while the help-tip entry, being text and not a
    // dictionary, leaves the alternate form that was there.
    read.loadPropertyListRepresentation(damaged);
    EXPECT_EQ(read.lengthsDisplaySpec(), CLVDisplaySpec(kDimensionUnitsNothing, kDimensionFormDecimal, 20));
    EXPECT_EQ(read.anglesDisplaySpec().unitsDisplaySpec(), kDimensionUnitsNothing);
    // An integer is accepted for a precision, and -7 is raised to 0, just as the huge one above is
    // lowered to 20. An integer for the units is not accepted, since those are read by name.
    EXPECT_EQ(read.anglesDisplaySpec().precisionDisplaySpec(), 0);
    EXPECT_EQ(read.helpTipDisplaySpec(), details.helpTipDisplaySpec());
    EXPECT_EQ(read.dimensionAreaFormDisplayDetails(), 0);
    EXPECT_EQ(read.inspectingSpecIndex(), 0);
    // A huge precision still writes: sixty-fourths for fractions, two decimals past twelve.
    PointsLayer drawing;
    read.loadDisplayDimensions();
    EXPECT_EQ(read.length(1.5, drawing.layer), QStringLiteral("1.50"));
    read.lengthsDisplaySpec().setFormDisplaySpec(kDimensionFormFractions);
    // The formatters are loaded again so that they take the new form. Half is 32/64, reduced to
    // 1/2.
    read.loadDisplayDimensions();
    EXPECT_EQ(read.length(1.5, drawing.layer), QStringLiteral("1 1/2"));

    // Missing keys leave the current values; the example table's key keeps the alignment.
    CLVDisplaySpec aligned;
    aligned.setTextAlignDisplaySpec(1);
    PlistDictionary example;
    example.insert(QStringLiteral("ExampleValueDisplaySpec"), text("12.5"));
    example.insert(QStringLiteral("TextAlignDisplaySpec"), text("Center"));
    example.insert(QStringLiteral("FormDisplaySpec"), text("Fractions"));
    // Center would read as 2, so the 1 that stays shows that the alignment entry was passed over
    // because of the example key. The form in the same dictionary is still read, and the absent
    // precision keeps its 3.
    aligned.loadPropertyListRepresentation(example);
    EXPECT_EQ(aligned.textAlignDisplaySpec(), 1);
    EXPECT_EQ(aligned.formDisplaySpec(), kDimensionFormFractions);
    EXPECT_EQ(aligned.precisionDisplaySpec(), 3);
}

TEST(DisplayDetails, CopiesAreIndependentAndCarryNoFormatters)
{
    CLVDisplayDetails original;
    original.loadDisplayDimensions();
    CLVDisplayDetails copy = original;
    EXPECT_FALSE(copy.hasDisplayDimensions());
    // One side has formatters and the other has none, so equality compares the settings alone.
    EXPECT_TRUE(copy == original);
    copy.lengthsDisplaySpec().setPrecisionDisplaySpec(6);
    copy.angleFormat().setPrecisionAngle(4);
    EXPECT_EQ(original.lengthsDisplaySpec().precisionDisplaySpec(), 2);
    EXPECT_EQ(original.angleFormat().precisionAngle(), 1);
    // Assigning drops the formatters loaded for the old settings.
    original = copy;
    EXPECT_FALSE(original.hasDisplayDimensions());
    PointsLayer drawing;
    // The text still comes out without loaded formatters, unlike a report into a field, and its
    // six decimals are those copied from the other object.
    EXPECT_EQ(original.length(1, drawing.layer), QStringLiteral("1.000000"));
}

TEST(DisplayDetails, NewDrawingsCopyTheDefaultAndChangesBecomeIt)
{
    test::FakeSettingsDefaults defaults;
    test::DefaultDisplayDetailsHost host(defaults);
    test::FakeDocumentServices services;
    // Both the host and the settings store refer to the same defaults object, so whatever a
    // drawing hands over can be read back from it and is found by the next drawing.
    services.application = &host;
    services.settingsDefaults = &defaults;
    defaults.displayDetails.lengthsDisplaySpec().setFormDisplaySpec(kDimensionFormFractions);

    auto drawing = std::make_shared<CLVDocument>(services);
    // A new drawing starts from the application's default, here with fractions set just before it
    // is made.
    EXPECT_EQ(drawing->displayDetails().lengthsDisplaySpec().formDisplaySpec(), kDimensionFormFractions);
    // The drawing's edits are its own until the display settings take them.
    drawing->displayDetails().lengthsDisplaySpec().setPrecisionDisplaySpec(5);
    EXPECT_EQ(defaults.displayDetails.lengthsDisplaySpec().precisionDisplaySpec(), 2);

    int posted = 0;
    // Just its address matters: it stands for the sender, and the observer counts notifications
    // that carry this very object.
    const int drawer = 0;
    const ObserverToken token = NotificationCenter::defaultCenter().addObserver(
        [&](const Notification &notification) { posted += notification.object == &drawer; },
        QString::fromLatin1(kDisplayDetailsChangeNotification));
    updateDisplayDetails(*drawing, &drawer);
    // The notification centre is shared by the whole process and the observer refers to locals of
    // this test, so it has to be removed before they go out of scope.
    NotificationCenter::defaultCenter().removeObserver(token);
    EXPECT_EQ(posted, 1);
    // Taking over the settings also loads the drawing's formatters, so field reports work at once.
    EXPECT_TRUE(drawing->displayDetails().hasDisplayDimensions());
    EXPECT_EQ(defaults.displayDetails.lengthsDisplaySpec().precisionDisplaySpec(), 5);
    // The default is a copy: it outlives the drawing, and the drawing's later edits stay its own.
    drawing->displayDetails().lengthsDisplaySpec().setPrecisionDisplaySpec(1);
    // The drawing is destroyed before the default is read again, which shows that the default
    // holds no reference into it. Its last edit, precision 1, must not have reached the default
    // either.
    drawing.reset();
    EXPECT_EQ(defaults.displayDetails.lengthsDisplaySpec().precisionDisplaySpec(), 5);
    CLVDocument next(services);
    EXPECT_EQ(next.displayDetails().lengthsDisplaySpec().precisionDisplaySpec(), 5);
}

TEST(DisplayDetails, SavedDrawingKeepsItsDetailsAndWritesPathsInThem)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("feet.vlojson"));
    {
        // The document lives in its own block and is gone before the file is opened, so what is
        // checked below can only have come from the file.
        CLVDocument document;
        CLVScale &scale = document.activeLayer()->clvScale();
        scale.setUnits(CLVUnits::feet());
        // A quarter inch to the foot is 1 to 48. 81 points are 1.125 inches on paper, and 1.125 *
        // 48 = 54 inches, or 4 feet 6 inches.
        scale.setScaleScale(48); // a quarter inch to the foot
        scale.setOrigin({0, 0});
        CLVDisplayDetails &details = document.displayDetails();
        details.lengthsDisplaySpec() = CLVDisplaySpec(kDimensionUnitsPunctuation, kDimensionFormFeetInches, 2);
        details.anglesDisplaySpec().setPrecisionDisplaySpec(4);
        details.setInspectingSpecIndex(2);
        CLVError error;
        ASSERT_TRUE(document.writeSafelyToURL(path, typeNameForFileType(FileTypeCode::NativeJSON), &error))
            << error.description().toStdString();
    }
    CLVError error;
    const std::shared_ptr<CLVDocument> opened = CLVDocument::facelessDocumentWithContentsOfURL(
        path, typeNameForFileType(FileTypeCode::NativeJSON), &CLVDocument::readLayersWithDocumentReaders, &error);
    ASSERT_TRUE(opened) << error.description().toStdString();
    const CLVDisplayDetails &details = opened->displayDetails();
    EXPECT_EQ(details.lengthsDisplaySpec(), CLVDisplaySpec(kDimensionUnitsPunctuation, kDimensionFormFeetInches, 2));
    EXPECT_EQ(details.anglesDisplaySpec().precisionDisplaySpec(), 4);
    EXPECT_EQ(details.inspectingSpecIndex(), 2);
    // An opened drawing comes with its formatters loaded, unlike newly constructed details.
    EXPECT_TRUE(details.hasDisplayDimensions());

    // 81 points at a quarter inch to the foot are 4 feet 6 inches; 144 points down are 8 feet.
    auto line = std::make_shared<CLVBezier>();
    line->bezPath().moveTo({81, 144});
    line->bezPath().lineTo({216, 144});
    // The line has to be in the drawing before the host is asked: the host is given just a number
    // and the line, so the scale and the form have to be reached through the line.
    opened->addGraphic(line);
    const PathTextExportHost host;
    EXPECT_EQ(host.across(81, *line), QStringLiteral("4' 6.00\""));
    EXPECT_EQ(host.down(144, *line), QStringLiteral("8' 0\""));
    const auto *csv = line->role<CsvExportRole>();
    // Stops the test here if the line has no such role, since the pointer is used right after.
    ASSERT_NE(csv, nullptr);
    const QString csvLine = csv->exportCSVString(host);
    // The inch mark is also the quote character of the CSV field, so it is doubled inside the
    // quotes. The second text is the x of the far end: 216 points are 3 inches, and 3 * 48 = 144
    // inches, or 12 feet.
    EXPECT_TRUE(csvLine.contains(QStringLiteral("\"4' 6.00\"\"\""))) << csvLine.toStdString();
    EXPECT_TRUE(csvLine.contains(QStringLiteral("\"12' 0\"\"\""))) << csvLine.toStdString();
}

} // namespace
} // namespace velloran
