/*
 * Drives the dashes palette through its own controls and checks the dash pattern that lands on the
 * selected rectangle, the undo name and what the controls then show. Patterns are flat lists in
 * which dash and space lengths alternate, so pair n sits at indexes 2n - 2 and 2n - 1. Three
 * things outlive a palette: the named dashes file, the stored default and the default in memory.
 * The fixture resets them around each of its tests, before the palette is made and after it has
 * gone. The last test needs no drawing and checks which palettes share the memory of the inspected
 * pair.
 */
#include "ui/palettes/dashes/CLVDashesPanel.h"

#include "platform/UserDefaults.h"
#include "support/widgets/PanelServicesFakes.h"
#include "ui/palettes/dashes/InspectedDashIndexes.h"
#include "ui/palettes/dashes/NamedDashPatterns.h"
#include "ui/palettes/hatch/CLVHatchPanel.h"
#include "ui/panels/CLVDoubleSlider.h"

#include "GraphicPanelTestDrawing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

using namespace velloran;

namespace {

class DashesPanelTest : public ::testing::Test, protected test::GraphicPanelTestDrawing {
protected:
    void SetUp() override
    {
        // Removed before the palette exists, so that each test starts as a first use and the
        // factory list has to be written again.
        QFile::remove(namedDashesFilePath());
        UserDefaults::standard().removeValue(QStringLiteral("DashPattern.Calvorn"));
        // The default in memory is separate from the stored one removed above, so both need
        // resetting.
        setUserDefault<CLVDashPattern>(CLVDashPattern::sharedDefaultDefault());
        palette = std::make_unique<CLVDashesPanel>(test::countingBeeps(beeps));
        palette->window()->show();
        palette->setMainWindowDocument(document);
        syncManager().flush();
    }
    void TearDown() override
    {
        // The palette goes first, so that nothing it does while closing can bring back the file or
        // the default removed below.
        palette.reset();
        UserDefaults::standard().removeValue(QStringLiteral("DashPattern.Calvorn"));
        setUserDefault<CLVDashPattern>(nullptr);
        QFile::remove(namedDashesFilePath());
    }

    // Adds a rectangle with the given lengths, makes it the whole selection and syncs the palette
    // at once. Earlier rectangles stay in the drawing, so a test can select them again.
    std::shared_ptr<CLVRectangle> selectDashed(std::vector<double> lengths, double phase = 0)
    {
        auto rectangle = addRectangle();
        rectangle->setDashPattern(test::dashPatternOfLengths(std::move(lengths), true, phase));
        select({rectangle});
        palette->syncPanel();
        return rectangle;
    }
    void type(QLineEdit *field, const QString &text)
    {
        userStep([&] {
            field->setFocus();
            // Selecting the old text makes the typed keys replace it, and Return then commits the
            // entry.
            field->selectAll();
            QTest::keyClicks(field, text);
            QTest::keyClick(field, Qt::Key_Return);
        });
    }
    void choose(const QString &title)
    {
        QComboBox *popup = palette->dashNamePopup();
        const int item = popup->findText(title);
        // A fatal failure leaves only this helper. The calling test goes on, so its later checks
        // may fail as well.
        ASSERT_GE(item, 0) << title.toStdString();
        userStep([&] {
            popup->setCurrentIndex(item);
            // Qt sends activated only when a user picks an item, not when the index is set by
            // code, so it is sent by hand.
            Q_EMIT popup->activated(item);
        });
    }
    bool itemEnabled(int item)
    {
        // A combo box has no enabled flag for an item, so the flag is read from the standard item
        // model behind it.
        return qobject_cast<QStandardItemModel *>(palette->dashNamePopup()->model())->item(item)->isEnabled();
    }

    std::unique_ptr<CLVDashesPanel> palette;
    int beeps = 0;
};

TEST_F(DashesPanelTest, FirstUseWritesTheFactoryListAndRemoveIsDisabledOnCustom)
{
    auto rectangle = selectDashed({3, 1});
    EXPECT_TRUE(QFile::exists(namedDashesFilePath()));
    QComboBox *popup = palette->dashNamePopup();
    EXPECT_EQ(popup->currentText(), QStringLiteral("Custom"));
    // Custom is not a stored name, so there is nothing to remove, while saving is possible.
    EXPECT_FALSE(itemEnabled(palette->dashNames()->removeItem()));
    EXPECT_TRUE(itemEnabled(palette->dashNames()->saveItem()));

    // Saving the shown pattern lists it under the new name, which is then shown.
    palette->callSaveNamedPattern();
    CLVDashSaveNamed *sheet = palette->saveNamedDashPanel();
    ASSERT_NE(sheet, nullptr);
    QTest::keyClicks(sheet->nameField(), QStringLiteral("Fine"));
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    syncManager().flush();
    EXPECT_TRUE(namedDashNames().contains(QStringLiteral("Fine")));
    EXPECT_EQ(popup->currentText(), QStringLiteral("Fine"));
    EXPECT_TRUE(itemEnabled(palette->dashNames()->removeItem()));

    choose(QStringLiteral("Dash Dot"));
    EXPECT_EQ(rectangle->dashPattern()->patternDash(), (std::vector<double>{16, 4, 4, 16}));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Set Named Dash"));
    // Remove acts on the name shown, so Fine has to be chosen again first. The rectangle keeps its
    // lengths afterwards, and with their name gone the pop-up falls back to Custom.
    choose(QStringLiteral("Fine"));
    choose(QStringLiteral("Remove"));
    EXPECT_FALSE(namedDashNames().contains(QStringLiteral("Fine")));
    EXPECT_EQ(popup->currentText(), QStringLiteral("Custom"));
}

TEST_F(DashesPanelTest, PairsGoUpAndDownTypedLengthsAreKeptPositiveAndZeroInspectsTheLastPair)
{
    auto rectangle = selectDashed({6, 2});
    userStep([&] { palette->dashesStepper()->setValue(2); });
    // The stepper counts pairs and the pattern counts lengths, so 2 in the stepper is 4 here.
    EXPECT_EQ(rectangle->dashPattern()->countDash(), 4);
    EXPECT_EQ(palette->sequenceStepper()->isEnabled(), true);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Number Dashes"));

    type(palette->sequenceText(), QStringLiteral("0"));
    // Zero stands for the last pair, and with two pairs the field turns it into 2.
    EXPECT_EQ(palette->sequenceText()->text(), QStringLiteral("2"));
    type(palette->dashLengthText(), QStringLiteral("0"));
    // Pair 2 keeps its dash at index 2 and its space at index 3. A typed dash length of 0 is
    // stored as 1.
    EXPECT_EQ(rectangle->dashPattern()->patternDash()[2], 1);
    type(palette->dashSpaceText(), QStringLiteral("5"));
    EXPECT_EQ(rectangle->dashPattern()->patternDash()[3], 5);
    EXPECT_EQ(palette->dashSpaceText()->text(), QStringLiteral("5.0"));

    userStep([&] { palette->dashesStepper()->setValue(1); });
    EXPECT_EQ(rectangle->dashPattern()->countDash(), 2);
    // With a single pair left there is no other to inspect, so the field goes back to 1 and is
    // disabled.
    EXPECT_FALSE(palette->sequenceText()->isEnabled());
    EXPECT_EQ(palette->sequenceText()->text(), QStringLiteral("1"));
}

TEST_F(DashesPanelTest, APairThePatternLacksShowsZeroLengths)
{
    auto four = selectDashed({1, 2, 3, 4, 5, 6, 7, 8});
    type(palette->sequenceText(), QStringLiteral("4"));
    // Pair 4 of these eight lengths is 7 and 8.
    ASSERT_EQ(palette->dashLengthText()->text(), QStringLiteral("7.0"));
    selectDashed({6, 2, 4, 2});
    // The inspected pair number survives a change of selection. Two pairs have no fourth, so the
    // number stays at 4 and both lengths read zero rather than being taken from beyond the end of
    // the list.
    EXPECT_EQ(palette->sequenceText()->text(), QStringLiteral("4"));
    EXPECT_EQ(palette->dashLengthText()->text(), QStringLiteral("0.0"));
    EXPECT_EQ(palette->dashSpaceText()->text(), QStringLiteral("0.0"));
}

TEST_F(DashesPanelTest, CustomDashesToSpacesAndAZeroTotalPattern)
{
    auto rectangle = selectDashed({6, 2});
    userStep([&] { palette->dashesToSpaces(); });
    EXPECT_EQ(rectangle->dashPattern()->patternDash(), (std::vector<double>{2, 6}));
    // The phase is a fraction of the total: 2 / 8 = 0.25. The swapped pattern therefore starts 2
    // in, past its new dash, and the new dashes fall where the spaces were.
    EXPECT_DOUBLE_EQ(rectangle->dashPattern()->phaseDash(), 0.25);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Dashes to Spaces"));

    // Nothing to swap in a pattern of zero length: no step, no NaN.
    auto zero = selectDashed({0, 0});
    const auto before = zero->dashPattern();
    userStep([&] { palette->dashesToSpaces(); });
    // The zero total would be the divisor of the new phase. The rectangle must still hold the very
    // pattern object it had, not an equal copy.
    EXPECT_EQ(zero->dashPattern(), before);

    // "Custom" on one stored length gives 10, 10.
    CLVMutableDashPattern single;
    single.setCountDash(1);
    single.setPatternDash({4});
    rectangle->setDashPattern(std::make_shared<const CLVDashPattern>(single));
    select({rectangle});
    palette->syncPanel();
    // One length makes no dash and space pair, so the pop-up shows None although a length is
    // stored.
    EXPECT_EQ(palette->dashNamePopup()->currentText(), QStringLiteral("None"));
    choose(QStringLiteral("Custom"));
    EXPECT_TRUE(rectangle->dashPattern()->dash());
    EXPECT_EQ(rectangle->dashPattern()->patternDash(), (std::vector<double>{10, 10}));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Dash"));
}

TEST_F(DashesPanelTest, WithNothingSelectedDashingEditsTheDefaultStoredOnlyByACommandClick)
{
    select({});
    palette->syncPanel();
    // Checks the starting state, since the click below toggles the box and must turn dashing on.
    ASSERT_FALSE(userDefaultDashPattern()->dash());
    userStep([&] { palette->dashCheckbox()->click(); });
    EXPECT_TRUE(userDefaultDashPattern()->dash());
    // The click changes the default in memory only. The button without Command leaves it that way,
    // and with Command it writes a dictionary to the user defaults.
    EXPECT_TRUE(UserDefaults::standard().value(QStringLiteral("DashPattern.Calvorn")).isNone());
    palette->useCurrentForNewItemsButtonAction(0);
    EXPECT_TRUE(UserDefaults::standard().value(QStringLiteral("DashPattern.Calvorn")).isNone());
    palette->useCurrentForNewItemsButtonAction(kPanelCommandKeyMask);
    EXPECT_TRUE(UserDefaults::standard().value(QStringLiteral("DashPattern.Calvorn")).isDictionary());
}

// The stored default's life cycle: the factory form is the fresh pattern's, use-default reads the
// stored pattern back (after removing it with Command held) or the factory one, and the factory
// reset removes what is stored.
TEST_F(DashesPanelTest, TheDefaultButtonsReadTheStoredPatternOrTheFactoryOne)
{
    const QString key = QStringLiteral("DashPattern.Calvorn");
    EXPECT_EQ(palette->defaultDefault(), std::optional<PlistDictionary>(CLVMutableDashPattern().propertyListRepresentation()));
    select({});
    userStep([&] { palette->dashCheckbox()->click(); });
    palette->useCurrentForNewItemsButtonAction(kPanelCommandKeyMask);
    ASSERT_TRUE(UserDefaults::standard().value(key).isDictionary());
    // Puts the default in memory back to undashed while the stored one stays dashed, so a dashed
    // default after the next call can only have come from storage.
    setUserDefault<CLVDashPattern>(CLVDashPattern::sharedDefaultDefault());
    palette->useDefaultForNewItemsButtonAction(0);
    EXPECT_TRUE(userDefaultDashPattern()->dash());
    palette->useDefaultForNewItemsButtonAction(kPanelCommandKeyMask);
    EXPECT_TRUE(UserDefaults::standard().value(key).isNone());
    EXPECT_FALSE(userDefaultDashPattern()->dash());
    // No modifier value at all stores the pattern, unlike the 0 of a plain click.
    palette->useCurrentForNewItemsButtonAction(std::nullopt);
    EXPECT_TRUE(UserDefaults::standard().value(key).isDictionary());
    palette->restoreFactoryDefaults();
    EXPECT_TRUE(UserDefaults::standard().value(key).isNone());
    EXPECT_EQ(userDefaultDashPattern(), CLVDashPattern::sharedDefaultDefault());
}

TEST_F(DashesPanelTest, TheEditorViewDrawsTheSelectedPattern)
{
    selectDashed({6, 2});
    QApplication::processEvents();
    CLVDashView *view = palette->dashView();
    const std::vector<double> ends = view->valueEndPositions();
    // One end position for each length: the dash runs from the left of the line to the first, and
    // the space from there to the second. The pixels halfway along each must be dark and light.
    ASSERT_EQ(ends.size(), 2u);
    const QImage image = view->grab().toImage();
    const int y = int(view->dashLineRect().center().y());
    const double left = view->dashLineRect().left();
    EXPECT_LT(image.pixelColor(int((left + ends[0]) / 2), y).lightness(), 60);
    EXPECT_GT(image.pixelColor(int((ends[0] + ends[1]) / 2), y).lightness(), 180);
}

// The dashes and hatch palettes made with the same services inspect through one memory; a
// palette made without one keeps its own.
TEST(DashEditingPalettes, shareTheInspectedPairsTheirServicesHold)
{
    CLVPanelServices services;
    services.inspectedDashes = std::make_shared<InspectedDashIndexes>();
    const CLVDashesPanel dashes(services);
    const CLVHatchPanel hatch(services);
    // Addresses are compared, so a palette that held an equal copy of the memory would fail.
    EXPECT_EQ(&dashes.inspectedDashes(), services.inspectedDashes.get());
    EXPECT_EQ(&hatch.inspectedDashes(), services.inspectedDashes.get());
    const CLVDashesPanel alone;
    EXPECT_NE(&alone.inspectedDashes(), services.inspectedDashes.get());
}

} // namespace
