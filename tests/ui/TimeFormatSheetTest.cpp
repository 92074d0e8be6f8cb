// The time format sheet, driven as the user drives it.
#include "model/properties/CLVTimeFormat.h"
#include "support/FakeSettingsDefaults.h"
#include "support/NumberingTestKinds.h"
#include "support/widgets/SheetLayoutProbe.h"
#include "text/stamps/CLVLoadedText.h"
#include "ui/panels/CLVPanel.h"
#include "ui/properties/CLVTimeFormatPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::FakeSettingsDefaults;
using test::NumberedTimeStamp;
using test::NumberingDocument;

// The fixture puts the sheet over a test document with fake defaults, a settable clock in UTC and
// US English, so the example text can be compared letter by letter on any machine. Each test opens
// the sheet with runTimeFormat and then works its controls, which edit the sheet's working format
// and the example shown. The buttons carry that format on: All In Document to the time stamps in
// the drawing, New to the document and the defaults.
struct TimeFormatSheetFixture {
    TimeFormatSheetFixture()
    {
        // The clock reads the member at each call, so a test can move the time while the sheet is
        // open. It is set in the body because now is declared after the sheet and is not yet
        // initialised when the sheet is built.
        sheet.setClock([this] { return now; });
        sheet.setExampleZoneAndLocale(QTimeZone::utc(), QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // The drawing, defaults and window stand before the sheet because it is built with their
    // addresses; they also outlive it.
    NumberingDocument drawing;
    FakeSettingsDefaults defaults;
    QWidget window;
    CLVTimeFormatPanel sheet{&window, &drawing.document, &defaults, [this] { ++beeps; }};
    // A Tuesday, and past noon, so that the two clocks give different texts: 01:05:09 PM and
    // 13:05:09.
    QDateTime now{QDate(2026, 12, 15), QTime(13, 5, 9), QTimeZone::utc()};
    int beeps = 0;
};

TEST(TimeFormatSheet, IncludeDateCannotGoWhenTheTimeIsOff)
{
    TimeFormatSheetFixture fixture;
    fixture.sheet.runTimeFormat();
    QTest::mouseClick(fixture.sheet.includeTimeBox(), Qt::LeftButton);
    EXPECT_FALSE(fixture.sheet.workingFormat()->includeTime());
    EXPECT_FALSE(fixture.sheet.includeDateBox()->isEnabled());
    // The box is disabled; its action, reached anyway, beeps and keeps the date.
    fixture.sheet.includeDateBox()->setEnabled(true);
    // A click on a disabled button does nothing, hence the enabling above. The click unchecks the
    // box first, so the action has to check it again as well as keep the date in the format.
    fixture.sheet.includeDateBox()->click();
    EXPECT_EQ(fixture.beeps, 1);
    EXPECT_TRUE(fixture.sheet.workingFormat()->includeDate());
    EXPECT_TRUE(fixture.sheet.includeDateBox()->isChecked());
    // The two blanks at the end are those that stand between date and time when both are shown.
    EXPECT_EQ(fixture.sheet.exampleField()->text(), QStringLiteral("Tuesday - Dec. 15, 2026  "));
}

TEST(TimeFormatSheet, UncommittedSeparatorReachesTheFormat)
{
    TimeFormatSheetFixture fixture;
    fixture.sheet.runTimeFormat();
    // Typed without Return, then another pop-up item chosen.
    fixture.sheet.separatorField(0)->setText(QStringLiteral(" / "));
    QComboBox *type = fixture.sheet.typePopup(0);
    type->setCurrentIndex(type->findText(QStringLiteral("Short")));
    // Setting the index from code does not emit activated, which Qt keeps for a choice by the
    // user, so the test emits it. The handler has to pick up the separator too, since setText
    // emits no editingFinished.
    Q_EMIT type->activated(type->currentIndex());
    EXPECT_EQ(fixture.sheet.workingFormat()->seperatorTimeFormatForField(0), QStringLiteral(" / "));
    EXPECT_EQ(fixture.sheet.workingFormat()->typeTimeFormatForField(0), kTimeFormatTypeShort);
    // Field 0 is the weekday: its short type turns "Tuesday" into "Tue", and its separator " - "
    // into " / ".
    EXPECT_EQ(fixture.sheet.exampleField()->text(), QStringLiteral("Tue / Dec. 15, 2026  01:05:09 PM"));
}

TEST(TimeFormatSheet, ButtonsNeedTimeStamps)
{
    TimeFormatSheetFixture fixture;
    const auto rectangle = fixture.drawing.shape(Rect(0, 0, 10, 10));
    // The selected rectangle carries no time format, so it enables neither button. It stays
    // selected in the second run, where only the button for the whole document comes on.
    fixture.drawing.controller.selection = {rectangle.get()};
    fixture.sheet.runTimeFormat();
    EXPECT_FALSE(fixture.sheet.selectedButton()->isEnabled());
    EXPECT_FALSE(fixture.sheet.allInDocumentButton()->isEnabled());
    // Closed and run again, so that the sheet opens on a drawing that now holds a stamp.
    fixture.sheet.done(QDialog::Rejected);

    auto stamp = test::numberedGraphicWithBounds<NumberedTimeStamp>(Rect(0, 20, 10, 10));
    fixture.drawing.document.insertGraphic(stamp, 1);
    fixture.sheet.runTimeFormat();
    EXPECT_FALSE(fixture.sheet.selectedButton()->isEnabled());
    EXPECT_TRUE(fixture.sheet.allInDocumentButton()->isEnabled());

    // All In Document: one undoable step.
    fixture.drawing.document.undoManager().beginUndoGrouping();
    QTest::mouseClick(fixture.sheet.twentyFourHourButton(), Qt::LeftButton);
    QTest::mouseClick(fixture.sheet.allInDocumentButton(), Qt::LeftButton);
    fixture.drawing.document.undoManager().endUndoGrouping();
    ASSERT_TRUE(stamp->format);
    EXPECT_FALSE(stamp->format->twelveHourClock());
    EXPECT_EQ(stamp->text, QStringLiteral("Tuesday - Dec. 15, 2026  13:05:09"));
    EXPECT_EQ(fixture.drawing.document.undoManager().undoActionName(), QStringLiteral("Change Time Format"));
    fixture.drawing.document.undoManager().undo();
    EXPECT_TRUE(stamp->format->twelveHourClock());
}

TEST(TimeFormatSheet, AllInDocumentReachesTheDrawingsOwnTimeStamps)
{
    TimeFormatSheetFixture fixture;
    // The program's own stamp class instead of the test kind above, so its text is read through
    // clvContents once loadText has run.
    auto stamp = std::make_shared<CLVUserTimeStamp>();
    stamp->setTimeStampDate(fixture.now);
    stamp->setHiddenBounds(Rect(0, 20, 100, 20));
    stamp->setHiddenBoundsValid(true);
    fixture.drawing.document.insertGraphic(stamp, 0);
    stamp->loadText();
    // Kept to compare against instead of a literal: the change must alter this text and the undo
    // must bring exactly it back.
    const QString twelveHour = stamp->clvContents();
    fixture.sheet.runTimeFormat();
    ASSERT_TRUE(fixture.sheet.allInDocumentButton()->isEnabled());

    fixture.drawing.document.undoManager().beginUndoGrouping();
    QTest::mouseClick(fixture.sheet.twentyFourHourButton(), Qt::LeftButton);
    QTest::mouseClick(fixture.sheet.allInDocumentButton(), Qt::LeftButton);
    // The group has to be closed before undo, which then takes back the whole change in one call.
    fixture.drawing.document.undoManager().endUndoGrouping();
    ASSERT_TRUE(stamp->timeFormat());
    EXPECT_FALSE(stamp->timeFormat()->twelveHourClock());
    EXPECT_NE(stamp->clvContents(), twelveHour);
    fixture.drawing.document.undoManager().undo();
    EXPECT_EQ(stamp->clvContents(), twelveHour);
}

TEST(TimeFormatSheet, FactoryDefaultThenNew)
{
    TimeFormatSheetFixture fixture;
    CLVTimeFormat edited;
    edited.setPrefixTimeFormat(QStringLiteral("at "));
    // Gives the document a prefix the factory format lacks, which shows that the sheet opens on
    // the document's format and that Factory Default clears it.
    fixture.drawing.document.setCLVTimeFormat(edited);
    fixture.sheet.runTimeFormat();
    EXPECT_EQ(fixture.sheet.prefixField()->text(), QStringLiteral("at "));
    QTest::mouseClick(fixture.sheet.factoryDefaultButton(), Qt::LeftButton);
    QTest::mouseClick(fixture.sheet.newButton(), Qt::LeftButton);
    CLVTimeFormat used;
    used.setTimeFormatUsedOnce(true);
    // Read back from the fields: an empty prefix field is an empty prefix.
    used.setPrefixTimeFormat(QString());
    used.setSuffixTimeFormat(QString());
    // New marks the document's format as used once, while the copy in the defaults is stored
    // without that mark; otherwise the two are equal.
    EXPECT_EQ(fixture.drawing.document.clvTimeFormat(), used);
    used.setTimeFormatUsedOnce(false);
    EXPECT_EQ(fixture.defaults.timeFormat, used);
    EXPECT_FALSE(fixture.sheet.isVisible());
}

TEST(TimeFormatSheet, ExampleKeepsTheTimeOfOpening)
{
    TimeFormatSheetFixture fixture;
    fixture.sheet.runTimeFormat();
    const QString opened = fixture.sheet.exampleField()->text();
    // Thirty hours on is Wednesday 19:05:09, so an example that read the clock again would differ
    // in both day and hour. Only the offset may be added, and it is +0000 because the zone is UTC.
    fixture.now = fixture.now.addSecs(3600 * 30);
    fixture.sheet.gmtDeltaBox()->click();
    EXPECT_EQ(fixture.sheet.exampleField()->text(), opened + QStringLiteral(" +0000"));
}

TEST(TimeFormatSheet, LayoutAndWholeExample)
{
    TimeFormatSheetFixture fixture;
    fixture.sheet.runTimeFormat();
    // The sheet takes its preferred size and is rendered once before anything is measured, so the
    // checks see the finished layout.
    fixture.sheet.adjustSize();
    const QPixmap grabbed = fixture.sheet.grab();
    EXPECT_FALSE(grabbed.isNull());
    EXPECT_EQ(test::sheetLayoutFaults(fixture.sheet), QStringList());
    QLineEdit *example = fixture.sheet.exampleField();
    const int textWidth = example->fontMetrics().horizontalAdvance(example->text());
    // The whole example has to fit with 8 pixels to spare, or the field would cut off part of it.
    EXPECT_LE(textWidth, example->contentsRect().width() - 8) << example->text().toStdString();
}

} // namespace
} // namespace velloran
