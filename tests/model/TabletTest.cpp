// The drawing's tablet: pen pressure to line width under each pen action, the settings read
// key by key, copies without working state, and the drawing's "CLVTablet" entry in each native
// form.
#include "foundation/CLVError.h"
#include "foundation/JsonReader.h"
#include "model/document/CLVDocument.h"
#include "model/document/CLVTablet.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/document/FileTypeWriting.h"
#include "model/document/DocumentLoadPhases.h"
#include "support/PlistTestValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velloran {
namespace {

using test::key;
using test::text;

// Tries CLVTablet first on its own and then through a CLVDocument that is written and read back.
// tabletWith sets up in the order the width tests rely on: factory settings, then the action, then
// the starting width, which also begins a new creation. Under MaxPressure the width answered
// depends on the calls made before it, so those tests read as sequences. For the drawing,
// writtenForm gives bytes, parsedForm turns them into a dictionary, and readForm loads that into a
// second document to compare with the first.
std::unique_ptr<CLVTablet> tabletWith(PenAction action, double startingWidth)
{
    std::unique_ptr<CLVTablet> tablet = CLVTablet::initDefaultDefault();
    tablet->setPenAction(std::int32_t(action));
    tablet->initForDrawingWithLineWidth(startingWidth);
    return tablet;
}

TEST(Tablet, PressureGivesTheFactorTimesTheStartingWidthWithinMinAndMax)
{
    // Factory values: factor 0.5, min 0.5, max 25, so 50 x pressure x starting width.
    const std::unique_ptr<CLVTablet> tablet = tabletWith(PenAction::Pressure, 1);
    // At a starting width of 1 the raw widths are 0.25, 12.5, 45 and 5: the first is raised to the
    // min of 0.5, the third cut to the max of 25, and the other two pass unchanged.
    const struct {
        double pressure;
        double width;
    } cases[] = {{0.005, 0.5}, {0.25, 12.5}, {0.9, 25}, {0.1, 5}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(tablet->lineWidthWithPressure(c.pressure), c.width) << c.pressure;

    // A min above the max: every width below the min answers the min, the rest the max.
    tablet->setPenMin(10);
    // The min is tested before the max: 0.1 gives 5, below 10, and answers 10; 0.3 gives 15, which
    // passes the min and is cut to 4. Limiting by the max first would answer 10 both times.
    tablet->setPenMax(4);
    EXPECT_DOUBLE_EQ(tablet->lineWidthWithPressure(0.1), 10);
    EXPECT_DOUBLE_EQ(tablet->lineWidthWithPressure(0.3), 4);
}

TEST(Tablet, APressureOutsideTheOpenUnitRangeOrPenOffKeepsTheStartingWidth)
{
    for (PenAction action : {PenAction::Off, PenAction::Pressure, PenAction::MaxPressure}) {
        const std::unique_ptr<CLVTablet> tablet = tabletWith(action, 2);
        // Both ends of the range are excluded. NaN fails every ordered comparison, so a check that
        // only rejects values below 0 or above 1 would let it through into the width.
        for (double pressure : {0.0, 1.0, 1.5, -0.2, std::numeric_limits<double>::quiet_NaN()})
            EXPECT_DOUBLE_EQ(tablet->lineWidthWithPressure(pressure), 2) << int(action) << " " << pressure;
    }
    EXPECT_DOUBLE_EQ(tabletWith(PenAction::Off, 2)->lineWidthWithPressure(0.5), 2);
    // An unknown action is off too.
    std::unique_ptr<CLVTablet> unknown = tabletWith(PenAction::Off, 2);
    unknown->setPenAction(7);
    EXPECT_DOUBLE_EQ(unknown->lineWidthWithPressure(0.5), 2);
}

TEST(Tablet, MaxPressureNeverThinsUntilReset)
{
    const std::unique_ptr<CLVTablet> tablet = tabletWith(PenAction::MaxPressure, 1);
    // The running maximum is kept as a float, so the expected widths start from 0.3F and 0.6F; the
    // rounding is far larger than EXPECT_DOUBLE_EQ allows. Computing a width here must not raise
    // the maximum, or the 0.3 asked for next would already answer the width of 0.6.
    const double at03 = tablet->computeLineWidthWithPressure(double(0.3F));
    const double at06 = tablet->computeLineWidthWithPressure(double(0.6F));
    EXPECT_DOUBLE_EQ(tablet->lineWidthWithPressure(0.3), at03);
    EXPECT_DOUBLE_EQ(tablet->lineWidthWithPressure(0.6), at06);
    // A lighter press after 0.6 still answers about 30, not the 20 that 0.4 gives by itself.
    EXPECT_DOUBLE_EQ(tablet->lineWidthWithPressure(0.4), at06);
    tablet->resetMaxPressure();
    EXPECT_DOUBLE_EQ(tablet->lineWidthWithPressure(0.4), tablet->computeLineWidthWithPressure(double(0.4F)));
    // A new creation starts over as well.
    tablet->lineWidthWithPressure(0.8);
    // The press of 0.8 leaves a maximum above zero, so the zero read next has to come from this
    // call.
    tablet->initForDrawingWithLineWidth(1);
    EXPECT_FLOAT_EQ(tablet->maxPressure(), 0);
    EXPECT_EQ(CLVTablet::resetPressureKey(), u'l');
}

TEST(Tablet, CopiesTakeTheSettingsButNoWorkingState)
{
    const std::unique_ptr<CLVTablet> tablet = tabletWith(PenAction::MaxPressure, 3);
    tablet->setPenMin(1.5);
    tablet->setPencilFit(2);
    tablet->setBrushDynamic(true);
    tablet->setPenPressureFactor(0.25F);
    (void)tablet->lineWidthWithPressure(0.7);
    // By now the starting width is 3 and the press of 0.7 has raised the maximum, so the zeros
    // found in the copy show that neither was carried over. A copy therefore needs
    // initForDrawingWithLineWidth before it is drawn with.
    const std::unique_ptr<CLVTablet> copy = tablet->copy();
    EXPECT_TRUE(copy->sameSettings(*tablet));
    EXPECT_DOUBLE_EQ(copy->startingLineWidth(), 0);
    EXPECT_FLOAT_EQ(copy->maxPressure(), 0);
}

TEST(Tablet, ReadingReplacesOnlyThePresentKeysAndYesIsExact)
{
    std::unique_ptr<CLVTablet> tablet = CLVTablet::initDefaultDefault();
    PlistDictionary onlyMax;
    onlyMax.insert(key("PenMax"), text("12.5"));
    tablet->loadPropertyListRepresentation(onlyMax);
    // The expected tablet is built with the setter, so the comparison also shows that the absent
    // keys kept their factory values.
    std::unique_ptr<CLVTablet> expected = CLVTablet::initDefaultDefault();
    expected->setPenMax(12.5);
    EXPECT_TRUE(tablet->sameSettings(*expected));

    PlistDictionary odd;
    odd.insert(key("PencilDynamic"), text("yes"));
    odd.insert(key("BrushDynamic"), text("YES"));
    odd.insert(key("PenAction"), text("pressure"));
    odd.insert(key("PenMin"), text("wide"));
    // Both are set away from off beforehand, so the false and the 0 below come from the reading. A
    // present key with an unusable value does not keep the old setting: "yes" reads as false,
    // "pressure" in lower case as action 0, and "wide" as 0 instead of the factory min of 0.5.
    tablet->setPencilDynamic(true);
    tablet->setPenAction(2);
    tablet->loadPropertyListRepresentation(odd);
    EXPECT_FALSE(tablet->pencilDynamic());
    EXPECT_TRUE(tablet->brushDynamic());
    EXPECT_EQ(tablet->penAction(), 0);
    EXPECT_DOUBLE_EQ(tablet->penMin(), 0);

    // What is written reads back the same, the action by its unlocalised name.
    tablet->setPenAction(2);
    tablet->setPenPressureFactor(0.3F);
    const PlistDictionary stored = tablet->propertyListRepresentation();
    EXPECT_EQ(stored.value(key("PenAction")).toString(), QStringLiteral("Max Pressure"));
    EXPECT_EQ(stored.value(key("BrushDynamic")).toString(), QStringLiteral("YES"));
    EXPECT_EQ(stored.value(key("PencilDynamic")).toString(), QStringLiteral("NO"));
    std::unique_ptr<CLVTablet> back = CLVTablet::initDefaultDefault();
    back->loadPropertyListRepresentation(stored);
    EXPECT_TRUE(back->sameSettings(*tablet));
    EXPECT_EQ(CLVTablet::penActionFromString(QStringLiteral("Max Pressure"), false), 2);
    // Max Pressure is 2, so 3 is the first number past the named actions and gets no name.
    EXPECT_FALSE(CLVTablet::penActionName(3, false));
}

// JSON has its own reader, while plistFromData takes both the XML and the binary form.
PlistDictionary parsedForm(const QByteArray &bytes, FileTypeCode type)
{
    if (type == FileTypeCode::NativeJSON) {
        PlistDictionary dictionary;
        EXPECT_TRUE(jsonDictionaryWithData(bytes, dictionary));
        return dictionary;
    }
    return plistFromData(bytes).toDictionary();
}

// ASSERT macros need a void function, so a failed write is recorded with EXPECT and empty bytes go
// back to the caller.
QByteArray writtenForm(CLVDocument &document, FileTypeCode type)
{
    CLVError error;
    const std::optional<FileWrapper> wrapper = document.fileWrapperOfType(typeNameForFileType(type), &error);
    EXPECT_TRUE(wrapper) << error.description().toStdString();
    return wrapper ? wrapper->contents : QByteArray();
}

// The properties are loaded before the layers, and the phase becomes loaded only once the layers
// are in place.
std::shared_ptr<CLVDocument> readForm(const PlistDictionary &dictionary)
{
    auto document = std::make_shared<CLVDocument>();
    document->loadPrimaryProperties(dictionary);
    document->loadControllerProperties(dictionary);
    CLVError error;
    document->setLayers(document->layersFromDocumentDictionary(dictionary, &error));
    document->setDocLoadPhase(kDocLoadPhaseLoaded);
    return document;
}

TEST(Tablet, TheDrawingKeepsItsTabletInEveryNativeForm)
{
    // A new drawing copies the shared default and writes no entry until its tablet is set.
    CLVDocument fresh;
    EXPECT_TRUE(fresh.clvTablet().sameSettings(sharedDefaultTablet()));
    EXPECT_FALSE(parsedForm(writtenForm(fresh, FileTypeCode::NativeJSON), FileTypeCode::NativeJSON).contains(key(kTabletKey)));

    auto document = std::make_shared<CLVDocument>();
    // Settings are changed on a copy, which is then moved into the document; the local pointer is
    // null from there on.
    std::unique_ptr<CLVTablet> tablet = document->clvTablet().copy();
    tablet->setPenAction(1);
    tablet->setPenMax(18);
    tablet->setPencilDynamic(true);
    document->setCLVTablet(std::move(tablet));
    for (FileTypeCode type : {FileTypeCode::NativeJSON, FileTypeCode::NativeXML, FileTypeCode::NativeBinary}) {
        SCOPED_TRACE(int(type));
        const PlistDictionary stored = parsedForm(writtenForm(*document, type), type);
        // The action set as 1 is stored by name, so the entry does not depend on the numbering.
        EXPECT_EQ(stored.value(key(kTabletKey)).toDictionary().value(key("PenAction")).toString(), QStringLiteral("Pressure"));
        const std::shared_ptr<CLVDocument> back = readForm(stored);
        EXPECT_TRUE(back->clvTablet().sameSettings(document->clvTablet()));
        EXPECT_EQ(back->clvTablet().penAction(), 1);
        EXPECT_DOUBLE_EQ(back->clvTablet().penMax(), 18);
    }
}

} // namespace
} // namespace velloran
