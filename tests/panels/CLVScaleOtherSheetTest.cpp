/*
 * Drives the sheet behind the scale palette's "Other" item through real key and mouse events and
 * checks what it shows and what it writes back. The fixture owns one document with a fake
 * controller and a palette built on it; openSheet puts a factor on the front layer and then runs
 * the palette's sheet. The ratio, measurement and size fields are read back as they follow one
 * another, and the layer's factor is read after the sheet closes. Refused input is counted in
 * beeps, which the palette's services raise through a reference into the fixture.
 */
#include "ui/scale/CLVScaleOtherSheet.h"

#include "foundation/NumericEntry.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/page/PaperCatalogue.h"
#include "platform/UndoManager.h"
#include "support/FakeViewHost.h"
#include "support/widgets/PanelLayoutChecks.h"
#include "support/widgets/PanelServicesFakes.h"
#include "ui/ControlTouches.h"
#include "ui/panels/LineEditEntry.h"
#include "ui/scale/CLVScalePanel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace velloran;

namespace {

class ScaleOtherSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Units and separators are process-wide settings, so they are fixed before the palette is
        // built; otherwise the host's locale would decide how "1.0" is shown and how typed numbers
        // are read.
        setUsesMetricSystem(false);
        setLocaleSeparators(QStringLiteral("."), QStringLiteral(","));
        setUserDefault<CLVScale>(CLVScale::scaleOfUserDefaults());
        layer().clvScale().setUnits(CLVUnits::inches());
        palette = std::make_unique<CLVScalePanel>(test::countingBeeps(beeps));
        palette->window()->show();
        document->setGraphicController(&controller);
        palette->setMainWindowDocument(document);
        syncManager().flush();
    }
    void TearDown() override
    {
        // The palette goes while the document still has its controller, the reverse of the order
        // in SetUp.
        palette.reset();
        document->setGraphicController(nullptr);
        setUsesMetricSystem(std::nullopt);
        setUserDefault<CLVScale>(CLVScale::scaleOfUserDefaults());
    }

    CLVLayer &layer() { return *document->layers().front(); }
    // Opens the sheet as the palette's "Other" item does, the print side in the given units.
    CLVScaleOtherSheet &openSheet(double factor, int printUnits = kUnitsInches)
    {
        // The factor has to be on the layer before runScaleOther, because the sheet takes its
        // opening ratio from the drawing.
        layer().clvScale().setScaleScale(factor);
        CLVScaleOtherSheet *sheet = palette->scaleOtherSheet(*document);
        sheet->runScaleOther(document, printUnits);
        return *sheet;
    }
    void typeInto(QLineEdit *field, const QString &typed)
    {
        field->setFocus();
        // With everything selected the typed keys replace the old text, and Return ends the
        // editing so that the sheet reacts.
        field->selectAll();
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
    }
    static double shown(QLineEdit *field) { return doubleValueOfLineEdit(field); }
    static void chooseIn(QComboBox *popup, const QString &title)
    {
        // findText gives -1 for an absent title. The ASSERT leaves just this helper, so a calling
        // test runs on after the failure.
        const int index = popup->findText(title);
        ASSERT_GE(index, 0) << title.toStdString();
        popup->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, the signal Qt keeps for a user's choice, so it
        // is raised by hand.
        Q_EMIT popup->activated(index);
    }

    std::shared_ptr<CLVDocument> document = std::make_shared<CLVDocument>();
    test::FakeViewHost view;
    // The controller holds bare pointers to the document and the view, so both are declared above
    // it and outlive it.
    test::FakeDocumentController controller{document.get(), &view};
    std::unique_ptr<CLVScalePanel> palette;
    int beeps = 0;
};

TEST_F(ScaleOtherSheetTest, OpensWithTheRatioOfTheDrawingsFactor)
{
    CLVScaleOtherSheet &sheet = openSheet(48);
    EXPECT_EQ(sheet.fromField()->text(), QStringLiteral("1.0"));
    EXPECT_DOUBLE_EQ(shown(sheet.toField()), 48);
    EXPECT_EQ(sheet.commonScalesPopup()->currentText(), CLVScale::nameFromScale(48));
    EXPECT_EQ(sheet.commonScalesPopup()->findText(CLVScale::nameForWorksheetScale()), -1);
    // One inch on paper is 48 inches of the project; the drawing's paper is 48 times larger there.
    EXPECT_DOUBLE_EQ(shown(sheet.printMeasurementField()), 1);
    EXPECT_DOUBLE_EQ(shown(sheet.projectMeasurementField()), 48);
    const Size drawing = document->documentSize();
    // Document sizes are in points, 72 to the inch: the paper width in inches is width / 72, and
    // the height covered in the project is 48 times the paper's.
    EXPECT_NEAR(shown(sheet.printWidthField()), drawing.width / 72, 0.001);
    EXPECT_NEAR(shown(sheet.availableHeightField()), drawing.height / 72 * 48, 0.001);

    // A factor below one is shown from the other side: 0.25 becomes 4 to 1.0, so the smaller
    // number of the ratio stays 1.
    CLVScaleOtherSheet &quarter = openSheet(0.25);
    EXPECT_EQ(&quarter, &sheet) << "one sheet per window, reused";
    EXPECT_DOUBLE_EQ(shown(quarter.fromField()), 4);
    EXPECT_EQ(quarter.toField()->text(), QStringLiteral("1.0"));
}

TEST_F(ScaleOtherSheetTest, AZeroFromBeepsAndPutsTheDrawingsRatioBack)
{
    CLVScaleOtherSheet &sheet = openSheet(48);
    typeInto(sheet.fromField(), QStringLiteral("0"));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(sheet.fromField()->text(), QStringLiteral("1.0"));
    EXPECT_DOUBLE_EQ(shown(sheet.toField()), 48);
}

TEST_F(ScaleOtherSheetTest, TheRatioDrivesTheMeasurementsAndSizes)
{
    CLVScaleOtherSheet &sheet = openSheet(48);
    // Measurements follow the ratio: 2 inches times 48 is 96. A new ratio of 96 then starts the
    // pair again at 1 and 96, dropping the typed 2.
    typeInto(sheet.printMeasurementField(), QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(shown(sheet.projectMeasurementField()), 96);
    typeInto(sheet.toField(), QStringLiteral("96"));
    EXPECT_DOUBLE_EQ(shown(sheet.printMeasurementField()), 1);
    EXPECT_DOUBLE_EQ(shown(sheet.projectMeasurementField()), 96);
    EXPECT_EQ(sheet.commonScalesPopup()->currentText(), CLVScale::nameFromScale(96));
    // Required paper is the project size divided by the factor, 960 / 96 = 10.
    typeInto(sheet.projectWidthField(), QStringLiteral("960"));
    EXPECT_DOUBLE_EQ(shown(sheet.requiredWidthField()), 10);
    // A zero height is refused with a beep and replaced by 1.0, so the available height becomes 1
    // * 96.
    typeInto(sheet.printHeightField(), QStringLiteral("0"));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(sheet.printHeightField()->text(), QStringLiteral("1.0"));
    EXPECT_DOUBLE_EQ(shown(sheet.availableHeightField()), 96);
}

TEST_F(ScaleOtherSheetTest, PrintUnitsConvertTheShownSizesAndPrecisionStaysWithinNineDigits)
{
    CLVScaleOtherSheet &sheet = openSheet(48);
    // 10 inches times 2.54 is 25.4, so the change of units converts the shown width and keeps the
    // size itself.
    typeInto(sheet.printWidthField(), QStringLiteral("10"));
    chooseIn(sheet.printUnitsPopup(), CLVUnits::unitNameFromIndex(kUnitsCentimeters, true));
    EXPECT_DOUBLE_EQ(shown(sheet.printWidthField()), 25.4);
    // The project side is unchanged: one centimetre on paper is 48 centimetres, in inches.
    EXPECT_NEAR(shown(sheet.projectMeasurementField()), 48 / 2.54, 0.001);

    QSpinBox *digits = sheet.printPrecisionStepper();
    // With no digits 25.4 reads "25". The arrow keys then press against both ends, 0 and 9, and
    // the value must stay there.
    digits->setValue(0);
    EXPECT_EQ(sheet.printWidthField()->text(), QStringLiteral("25"));
    QTest::keyClick(digits, Qt::Key_Down);
    EXPECT_EQ(digits->value(), 0);
    digits->setValue(9);
    QTest::keyClick(digits, Qt::Key_Up);
    EXPECT_EQ(digits->value(), 9);
    EXPECT_EQ(sheet.projectPrecisionStepper()->maximum(), 9);
}

TEST_F(ScaleOtherSheetTest, ApplyPutsTheRatioOnTheDrawingAndNamesTheStep)
{
    CLVScaleOtherSheet &sheet = openSheet(48);
    typeInto(sheet.toField(), QStringLiteral("96"));
    EXPECT_TRUE(sheet.applyButton()->isDefault());
    QTest::mouseClick(sheet.applyButton(), Qt::LeftButton);
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_DOUBLE_EQ(layer().clvScale().scaleScale(), 96);
    EXPECT_EQ(document->undoManager().undoActionName(), QStringLiteral("Change Scale"));
}

TEST_F(ScaleOtherSheetTest, ApplyOfTheSameOrAnUnstorableFactorOnlyCloses)
{
    struct Case {
        const char *from;
        const char *to;
        int beeps;
    };
    // The first case differs from 48 by a ten-millionth and counts as the same factor, so it
    // closes silently. The second asks for 100000000000 / 0.1, which is 1e12; it beeps and leaves
    // 48 on the layer.
    for (const Case &typed : {Case{"1", "48.0000001", 0}, Case{"0.1", "100000000000", 1}}) {
        // The counter belongs to the fixture and runs on, so it starts from zero for each case.
        beeps = 0;
        CLVScaleOtherSheet &sheet = openSheet(48);
        typeInto(sheet.fromField(), QString::fromLatin1(typed.from));
        typeInto(sheet.toField(), QString::fromLatin1(typed.to));
        EXPECT_TRUE(sheet.isVisible()) << "Return only ends the field's editing";
        QTest::mouseClick(sheet.applyButton(), Qt::LeftButton);
        EXPECT_FALSE(sheet.isVisible()) << typed.to;
        EXPECT_DOUBLE_EQ(layer().clvScale().scaleScale(), 48) << typed.to;
        EXPECT_EQ(beeps, typed.beeps) << typed.to;
    }
}

TEST_F(ScaleOtherSheetTest, ThePalettesOtherItemOpensTheSheet)
{
    layer().clvScale().setScaleScale(48);
    syncManager().flush();
    for (QAction *item : palette->scaleMenu()->actions()) {
        if (item->text() == CLVScale::nameForUnnamedScale()) {
            item->trigger();
            break;
        }
    }
    // The palette hands out the sheet it already has, so its visibility shows that triggering the
    // item opened it.
    CLVScaleOtherSheet *sheet = palette->scaleOtherSheet(*document);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_DOUBLE_EQ(shown(sheet->toField()), 48);
    EXPECT_DOUBLE_EQ(layer().clvScale().scaleScale(), 48);
    sheet->adjustSize();
    test::expectPanelLayoutSound(*sheet);
    EXPECT_FALSE(test::grabPanelWindow(*sheet, QStringLiteral("ScaleDesignSheet")).isNull());
    QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(sheet->isVisible());
}

} // namespace
