/*
 * Checks the palette that edits the fine scale (units, decimals, angle form and lock) of whichever
 * palette its target pop-up names, itself included. Two small test palettes serve as targets, and
 * their fine scales are read back after each choice or typed entry. Edits reach a target through
 * the shared sync manager, so the helpers flush it before a test looks at the result. Refused
 * entries are counted as beeps, and changes to the palette states as records posted to the
 * notification centre.
 */
#include "ui/scale/CLVFineScalePalette.h"

#include "foundation/NumericEntry.h"
#include "model/page/PaperCatalogue.h"
#include "platform/NotificationCenter.h"
#include "support/FinePrecisionsSetAside.h"
#include "support/widgets/PanelLayoutChecks.h"
#include "support/widgets/PanelServicesFakes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace velloran;

namespace {

// A palette with a fine scale and a window of its own, under the stored name of a parameter
// palette (only those are targets).
class FineScaleTestPalette final : public CLVPanel {
public:
    FineScaleTestPalette(QString name, CLVPanelServices services)
        : CLVPanel(std::move(services)), identity_{std::move(name), 0, {}, {}, {}, {}}
    {
    }
    [[nodiscard]] const PanelIdentity &identity() const override { return identity_; }

protected:
    // A bare widget is enough, since the tests look only at the palette's fine scale and never
    // show this window.
    QWidget *makeWindow() override { return new QWidget; }

private:
    PanelIdentity identity_;
};

class FineScalePaletteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Units and separators are fixed, so that the expected texts and starting units do not
        // depend on the machine's locale.
        setUsesMetricSystem(false);
        setLocaleSeparators(QStringLiteral("."), QStringLiteral(","));
        // The callback holds this fixture, so TearDown must remove it by the same pointer before
        // the counters go.
        NotificationCenter::defaultCenter().addObserver([this](const Notification &) { ++records; },
                                                        QString::fromLatin1(kPaletteStatesChangedNotification), nullptr, this);
        styles = std::make_unique<FineScaleTestPalette>(QStringLiteral("Color & Style"), test::countingBeeps(beeps));
        shadows = std::make_unique<FineScaleTestPalette>(QStringLiteral("Shadow"), test::countingBeeps(beeps));
        palette = std::make_unique<CLVFineScalePalette>(test::countingBeeps(beeps));
        window = palette->window();
        window->show();
        // Keyboard focus follows the active window, and the typed entries and the lost-focus test
        // depend on it.
        QApplication::setActiveWindow(window);
        // Showing the palette recorded the palette states; count what the test does.
        records = 0;
    }
    void TearDown() override
    {
        // Only the Fine Scale palette goes here. The two target palettes live until the fixture's
        // members are destroyed, so they are still there while it closes.
        palette.reset();
        NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(this));
        setUsesMetricSystem(std::nullopt);
    }
    void choose(QComboBox *popup, const QString &title)
    {
        const int index = popup->findText(title);
        ASSERT_GE(index, 0) << title.toStdString();
        popup->setCurrentIndex(index);
        Q_EMIT popup->activated(index);
        syncManager().flush();
    }
    void type(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        syncManager().flush();
    }

    // Declared before the palettes, so that the decimals come back after the palettes have gone.
    test::FinePrecisionsSetAside precisionsAsFound;
    int beeps = 0;
    int records = 0;
    std::unique_ptr<FineScaleTestPalette> styles;
    std::unique_ptr<FineScaleTestPalette> shadows;
    std::unique_ptr<CLVFineScalePalette> palette;
    QWidget *window = nullptr;
};

TEST_F(FineScalePaletteTest, TargetsAPaletteByTitleAndFallsBackToItself)
{
    QComboBox *target = palette->targetPopup();
    EXPECT_EQ(target->itemText(0), QStringLiteral("Fine Scale"));
    choose(target, QStringLiteral("Shadow"));
    EXPECT_EQ(palette->focusPanel(), shadows.get());

    choose(palette->unitsPopup(), QStringLiteral("Inches"));
    EXPECT_EQ(shadows->fineScale().unitsFineScale().units(), kUnitsInches);
    // The palette that was not targeted keeps its points.
    EXPECT_EQ(styles->fineScale().unitsFineScale().units(), kUnitsPoints);
    // Choosing the target and then the units makes one record in all, not one for each choice.
    EXPECT_EQ(records, 1);

    // The palette chosen goes away: the Fine Scale palette edits itself again.
    shadows.reset();
    EXPECT_EQ(palette->focusPanel(), palette.get());
    // Gives an item a title that no palette bears. The target is looked up by title, so the search
    // finds nothing and the palette falls back to itself.
    target->setItemText(2, QStringLiteral("Gone"));
    choose(target, QStringLiteral("Gone"));
    EXPECT_EQ(palette->focusPanel(), palette.get());
}

TEST_F(FineScalePaletteTest, PrecisionFieldsTakeZeroToFiveAndKeepTheValueOnLostFocus)
{
    choose(palette->targetPopup(), QStringLiteral("Color & Style"));
    // Typed, then the focus moves on without Return.
    QLineEdit *length = palette->lengthPrecisionField();
    length->setFocus();
    length->selectAll();
    QTest::keyClicks(length, QStringLiteral("4"));
    // Moving the focus away ends the edit, and the 4 must be stored as if Return had been pressed,
    // without a beep.
    palette->percentPrecisionField()->setFocus();
    QApplication::processEvents();
    syncManager().flush();
    EXPECT_EQ(styles->fineScale().precisionFineScale(), 4);
    EXPECT_EQ(beeps, 0);

    struct BoundRow {
        QLineEdit *field;
        const char *text;
        bool refused;
    };
    // Takes 0 and 5 as the accepted ends, 6 and -1 as the first values outside them, and 9e99 as a
    // number far out of range. The rows build on one another: the accepted 5 and 0 must still
    // stand after the loop.
    const BoundRow rows[] = {
        {palette->lengthPrecisionField(), "6", true},  {palette->lengthPrecisionField(), "-1", true},
        {palette->lengthPrecisionField(), "5", false}, {palette->percentPrecisionField(), "6", true},
        {palette->percentPrecisionField(), "0", false}, {palette->anglePrecisionField(), "9e99", true},
    };
    for (const BoundRow &row : rows) {
        SCOPED_TRACE(row.text);
        // A copy, not a reference, so that it still holds the old settings when the refused entry
        // is compared with it.
        const CLVFineScale before = styles->fineScale();
        const int beepsBefore = beeps;
        type(row.field, QString::fromLatin1(row.text));
        // Counted as a difference because the beeps add up over the rows: one for a refusal, none
        // for an accepted value.
        EXPECT_EQ(beeps - beepsBefore, row.refused ? 1 : 0);
        if (row.refused) {
            EXPECT_EQ(styles->fineScale(), before);
            EXPECT_NE(row.field->text(), QString::fromLatin1(row.text)); // the stored value is back
        }
    }
    EXPECT_EQ(styles->fineScale().precisionFineScale(), 5);
    EXPECT_EQ(styles->fineScale().precisionPercent(), 0);
}

TEST_F(FineScalePaletteTest, RadiansAndBackRestoreEachFormsDecimals)
{
    choose(palette->targetPopup(), QStringLiteral("Color & Style"));
    choose(palette->angleFormatPopup(), QStringLiteral("radians"));
    EXPECT_EQ(styles->fineScale().angleFormat().angleForm(), kAngleFormRadians);
    EXPECT_EQ(palette->anglePrecisionField()->text(), QStringLiteral("3"));
    type(palette->anglePrecisionField(), QStringLiteral("4"));
    choose(palette->angleFormatPopup(), QStringLiteral("degrees"));
    // The 4 typed for radians has not touched the decimals for degrees, which are still 1.
    EXPECT_EQ(styles->fineScale().angleFormat().precisionAngle(), 1);
    choose(palette->angleFormatPopup(), QStringLiteral("radians"));
    // Returns to 4, not to the 3 that radians began with, so each form remembers its own decimals.
    EXPECT_EQ(styles->fineScale().angleFormat().precisionAngle(), 4);
}

TEST_F(FineScalePaletteTest, AllReachesLockedPalettesAndUnlockedSkipsThem)
{
    choose(palette->targetPopup(), QStringLiteral("Shadow"));
    // Locks Shadow while it is the target. The focus then moves to the other palette, whose
    // settings the buttons copy out.
    QTest::mouseClick(palette->lockBox(), Qt::LeftButton);
    syncManager().flush();
    EXPECT_TRUE(shadows->fineScale().lockedFineScale());
    EXPECT_TRUE(palette->lockBox()->isChecked());

    choose(palette->targetPopup(), QStringLiteral("Color & Style"));
    choose(palette->unitsPopup(), QStringLiteral("Millimeters"));
    QTest::mouseClick(palette->unlockedButton(), Qt::LeftButton);
    // The lock kept Shadow at points, while the unlocked Fine Scale palette took the millimetres.
    EXPECT_EQ(shadows->fineScale().unitsFineScale().units(), kUnitsPoints);
    EXPECT_EQ(palette->fineScale().unitsFineScale().units(), kUnitsMillimeters);

    // Visible: neither test palette has shown its window.
    palette->fineScale().setUnitsFineScale(CLVUnits::points());
    // The Fine Scale palette was just set back to points and is the one with its window shown, so
    // the millimetres must reach it again.
    QTest::mouseClick(palette->visibleButton(), Qt::LeftButton);
    EXPECT_EQ(palette->fineScale().unitsFineScale().units(), kUnitsMillimeters);

    QTest::mouseClick(palette->allButton(), Qt::LeftButton);
    EXPECT_EQ(shadows->fineScale().unitsFineScale().units(), kUnitsMillimeters);
    // Locked palettes take the focus's lock flag too: the copy is whole.
    EXPECT_FALSE(shadows->fineScale().lockedFineScale());
    // The source of the copy comes through with its own units unchanged.
    EXPECT_EQ(styles->fineScale().unitsFineScale().units(), kUnitsMillimeters);
}

TEST_F(FineScalePaletteTest, ShowsItsControlsInsideTheWindow)
{
    // Shown as loaded, before any deferred sync: the focus's own settings.
    EXPECT_EQ(palette->unitsPopup()->currentText(), QStringLiteral("Points"));
    // With no target chosen the palette shows its own fine scale, here one decimal and points.
    EXPECT_EQ(palette->lengthPrecisionField()->text(), QStringLiteral("1"));
    window->adjustSize();
    const QImage image = test::grabPanelWindow(*window, QStringLiteral("fine-scale-palette"));
    EXPECT_FALSE(image.isNull());
    test::expectPanelLayoutSound(*window);
    // A tool window, so that the palette floats with the application's windows instead of acting
    // as a main window.
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::Tool));
}

} // namespace
