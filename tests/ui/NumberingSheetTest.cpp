// The numbering sheet, driven as the user drives it.
#include "application/AppDocumentSettingsDefaults.h"
#include "application/CLVAppDelegate.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/properties/CLVNumerate.h"
#include "platform/UserDefaults.h"
#include "support/FakeDocumentServices.h"
#include "support/FakeOneShotScheduler.h"
#include "support/FakeSettingsDefaults.h"
#include "support/NumberingTestKinds.h"
#include "support/widgets/SheetLayoutProbe.h"
#include "ui/properties/CLVNumeratePanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::FakeOneShotScheduler;
using test::FakeSettingsDefaults;
using test::NumberedText;
using test::NumberingDocument;

// Answers false for a title the popup does not have as well as for a disabled item, so false means
// "cannot be picked", not "present but greyed".
bool numberingItemEnabled(QComboBox *popup, const char *title)
{
    auto *model = qobject_cast<QStandardItemModel *>(popup->model());
    const int index = popup->findText(QString::fromLatin1(title));
    return model && index >= 0 && model->item(index)->isEnabled();
}

// Picks an item as a user would. Qt does not emit activated for a change made by setCurrentIndex,
// so the signal is sent by hand, after the index is set because it carries that index. A title not
// found gives index -1.
void numberingChoose(QComboBox *popup, const char *title)
{
    popup->setCurrentIndex(popup->findText(QString::fromLatin1(title)));
    Q_EMIT popup->activated(popup->currentIndex());
}

// Members are destroyed in reverse order, so the sheet goes before the window, document and
// defaults whose addresses it was given. Keep it last.
struct NumberingSheetFixture {
    NumberingDocument drawing;
    FakeSettingsDefaults defaults;
    QWidget window;
    CLVNumeratePanel sheet{&window, &drawing.document, &defaults};
};

TEST(NumberingSheet, OnePageTurnsPageSequenceOff)
{
    NumberingSheetFixture fixture;
    fixture.drawing.shape(Rect(10, 10, 20, 20), QStringLiteral("N_1"));
    // The setting has to start on; otherwise the checks after runNumerate would pass without the
    // sheet having changed anything.
    ASSERT_TRUE(fixture.drawing.document.clvNumerate().pageSequenceNumerate());
    fixture.sheet.runNumerate();
    EXPECT_FALSE(fixture.sheet.pageSequenceBox()->isEnabled());
    EXPECT_FALSE(fixture.sheet.pageSequenceBox()->isChecked());
    EXPECT_FALSE(fixture.drawing.document.clvNumerate().pageSequenceNumerate());
}

TEST(NumberingSheet, ChoicesFollowTheDrawing)
{
    NumberingSheetFixture fixture;
    const auto shape = fixture.drawing.shape(Rect(10, 10, 20, 20));
    // Nothing selected: Selected falls back to Active Layer; a lone Active layer offers neither
    // Visible nor All Layers.
    fixture.sheet.runNumerate();
    // The fallback is checked in the document's settings as well as in the popup: opening the
    // sheet writes the replacement back, it does not just display it.
    EXPECT_EQ(fixture.drawing.document.clvNumerate().choiceNumerate(), kNumerateChoiceActiveLayer);
    EXPECT_EQ(fixture.sheet.choicePopup()->currentText(), QStringLiteral("Active Layer"));
    EXPECT_FALSE(numberingItemEnabled(fixture.sheet.choicePopup(), "Selected"));
    EXPECT_FALSE(numberingItemEnabled(fixture.sheet.choicePopup(), "Visible"));
    EXPECT_FALSE(numberingItemEnabled(fixture.sheet.choicePopup(), "All Layers"));
    // Only room for new texts: the factory target Text gives way to Add Annotation once the
    // choice gathers the shape.
    fixture.sheet.syncNumeratePanel();
    EXPECT_FALSE(numberingItemEnabled(fixture.sheet.targetPopup(), "Text"));
    EXPECT_TRUE(numberingItemEnabled(fixture.sheet.targetPopup(), "Add Centered Text"));
    EXPECT_EQ(fixture.drawing.document.clvNumerate().targetNumerate(), kNumerateTargetAddAnnotation);

    // Add Text: Renumber goes, Number is the default.
    numberingChoose(fixture.sheet.targetPopup(), "Add Text");
    EXPECT_FALSE(fixture.sheet.renumberButton()->isEnabled());
    EXPECT_TRUE(fixture.sheet.numberButton()->isDefault());

    // Down: Left Edges gives way to Centers.
    numberingChoose(fixture.sheet.sequencePopup(), "Down");
    EXPECT_EQ(fixture.drawing.document.clvNumerate().referenceNumerate(), kNumerateReferenceCenters);
    EXPECT_EQ(fixture.sheet.referencePopup()->currentText(), QStringLiteral("Centers"));
    EXPECT_FALSE(numberingItemEnabled(fixture.sheet.referencePopup(), "Left Edges"));
    // Down disables one item of the reference popup, while Painting Order disables the popup as a
    // whole.
    numberingChoose(fixture.sheet.sequencePopup(), "Painting Order");
    EXPECT_FALSE(fixture.sheet.referencePopup()->isEnabled());
    (void)shape;
}

// Cancel is no rollback: the prefix and sequence entered in the sheet are still in the document's
// settings after it has closed.
TEST(NumberingSheet, CancelKeepsTheChanges)
{
    NumberingSheetFixture fixture;
    fixture.sheet.runNumerate();
    fixture.sheet.prefixField()->setText(QStringLiteral("P-"));
    numberingChoose(fixture.sheet.sequencePopup(), "Down Then Across");
    QTest::mouseClick(fixture.sheet.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(fixture.drawing.document.clvNumerate().prefixTextNumerate(), QStringLiteral("P-"));
    EXPECT_EQ(fixture.drawing.document.clvNumerate().sequenceNumerate(), kNumerateSequenceDownThenAcross);
    EXPECT_FALSE(fixture.sheet.isVisible());
}

TEST(NumberingSheet, NumberAddsTextsAsOneStepAndOffersRepeat)
{
    // The fixture holds the document by value, so the shared_ptr made over it has a deleter that
    // does nothing. It has to live until the end of the test, or a weak reference taken from it
    // would have expired when Repeat runs.
    NumberingSheetFixture fixture;
    // Repeat holds the drawing weakly, as the program's windows share it.
    const std::shared_ptr<CLVDocument> shared(&fixture.drawing.document, [](CLVDocument *) {});
    const auto shape = fixture.drawing.shape(Rect(10, 10, 20, 20));
    fixture.drawing.controller.selection = {shape.get()};
    fixture.sheet.runNumerate();
    numberingChoose(fixture.sheet.targetPopup(), "Add Text");
    fixture.sheet.firstNumberField()->setText(QStringLiteral("7"));
    // setText does not emit editingFinished, so the test sends it, as leaving the field or
    // pressing Return would.
    Q_EMIT fixture.sheet.firstNumberField()->editingFinished();
    // With this box clicked the run moves the first number on: the one selected shape takes 7, and
    // 8 is left in the drawing's settings.
    fixture.sheet.updateFirstNumberBox()->click();
    QTest::mouseClick(fixture.sheet.numberButton(), Qt::LeftButton);

    // The shape itself and the one text added for it.
    ASSERT_EQ(fixture.drawing.layer->graphics().size(), 2u);
    EXPECT_EQ(NumberingDocument::textOf(*shape), QStringLiteral("N_7"));
    EXPECT_EQ(fixture.drawing.document.undoManager().undoActionName(), QStringLiteral("Auto Numerate"));
    EXPECT_TRUE(fixture.drawing.document.clvNumerate().numerateUsedOnce());
    EXPECT_EQ(fixture.drawing.document.clvNumerate().firstNumberNumerate(), 8);
    // The default was taken before the run.
    EXPECT_EQ(fixture.defaults.numerate.firstNumberNumerate(), 7);
    // The run marks the drawing's settings as used, but the default copied earlier stays unmarked,
    // so a document that starts from it counts as not yet numbered.
    EXPECT_FALSE(fixture.defaults.numerate.numerateUsedOnce());
    EXPECT_EQ(fixture.defaults.numerate.targetNumerate(), kNumerateTargetAddText);
    EXPECT_EQ(fixture.defaults.repeatName, QStringLiteral("Auto Numerate"));
    ASSERT_TRUE(fixture.defaults.lastRun);
    // The last run is copied after the run, its first number advanced.
    EXPECT_EQ(fixture.defaults.lastRun->firstNumberNumerate(), 8);

    // A single undo takes the added text away, which shows that the run was one step.
    fixture.drawing.document.undoManager().undo();
    EXPECT_EQ(fixture.drawing.layer->graphics().size(), 1u);

    // Repeat numbers with the run the application kept, whatever the drawing's settings became.
    fixture.drawing.document.clvNumerate().setPrefixTextNumerate(QStringLiteral("Q"));
    ASSERT_TRUE(fixture.defaults.repeatAction && fixture.defaults.repeatEnabled);
    EXPECT_TRUE(fixture.defaults.repeatEnabled());
    fixture.defaults.repeatAction();
    // The prefix Q set above is gone: Repeat puts the kept run's settings into the drawing,
    // replacing what was there.
    EXPECT_EQ(fixture.drawing.document.clvNumerate().prefixTextNumerate(), fixture.defaults.lastRun->prefixTextNumerate());
    // repeatEnabled looks at the selection at each call, so clearing it turns the answer from true
    // to false with no further notice.
    fixture.drawing.controller.selection.clear();
    EXPECT_FALSE(fixture.defaults.repeatEnabled()) << "nothing selected";
}

// Follows one setting, the step of 5, through three stages: entered in the sheet and kept by the
// application delegate, read back by a second delegate, and handed to a new document.
TEST(NumberingSheet, DefaultOfNewDocumentsSurvivesARestart)
{
    // Both UserDefaults objects are opened under this name; it is what links the two "starts". The
    // inner block destroys the first sheet, delegate and defaults before the second set is built,
    // so the values checked later cannot come from those objects.
    const QString name = QStringLiteral("NumberingSheetDefaults");
    FakeOneShotScheduler scheduler;
    NumberingDocument drawing;
    const auto shape = drawing.shape(Rect(10, 10, 20, 20), QStringLiteral("N_3 pump"));
    drawing.controller.selection = {shape.get()};
    {
        UserDefaults userDefaults(name);
        CLVAppDelegate delegate(userDefaults, scheduler);
        AppDocumentSettingsDefaults defaults(delegate);
        QWidget window;
        CLVNumeratePanel sheet(&window, &drawing.document, &defaults);
        sheet.runNumerate();
        sheet.prefixField()->setText(QStringLiteral("N_"));
        sheet.stepField()->setText(QStringLiteral("5"));
        QTest::mouseClick(sheet.renumberButton(), Qt::LeftButton);
        // Renumbering replaces the number and keeps the rest: "N_3 pump" becomes "N_1 pump". The
        // step of 5 does not show, since a single shape just takes the first number, so it is
        // checked through the delegate instead.
        EXPECT_EQ(NumberingDocument::textOf(*shape), QStringLiteral("N_1 pump"));
        EXPECT_EQ(delegate.clvNumerate().stepNumberNumerate(), 5);
        ASSERT_TRUE(defaults.lastRunNumerate()) << "the application keeps the run for Repeat";
        EXPECT_EQ(defaults.lastRunNumerate()->stepNumberNumerate(), 5);
    }
    // The user defaults read again from their file, as at the next start.
    UserDefaults reread(name);
    CLVAppDelegate restarted(reread, scheduler);
    restarted.restoreAppStates();
    EXPECT_EQ(restarted.clvNumerate().stepNumberNumerate(), 5);
    // Clicking Renumber rather than Number is part of what is stored, so the choice of button
    // comes back with the step.
    EXPECT_TRUE(restarted.clvNumerate().renumberNumerate());
    EXPECT_FALSE(restarted.clvNumerate().numerateUsedOnce());

    // Stands in for the application when a document asks for its default numbering. It hands out a
    // pointer to the delegate's own settings, not a copy, so the delegate must outlive the host
    // and any use of that pointer.
    class RestartedHost : public DocumentApplicationHost {
    public:
        explicit RestartedHost(const CLVAppDelegate &delegate) : delegate_(delegate) {}
        const CLVNumerate *defaultNumerate() const override { return &delegate_.clvNumerate(); }

    private:
        const CLVAppDelegate &delegate_;
    } host(restarted);
    test::FakeDocumentServices services;
    // Set before the document is built, so that the host is already there when the document looks
    // for its defaults.
    services.application = &host;
    CLVDocument fresh(services);
    EXPECT_EQ(fresh.clvNumerate().stepNumberNumerate(), 5);
    EXPECT_FALSE(fresh.clvNumerate().numerateUsedOnce());
}

TEST(NumberingSheet, Layout)
{
    NumberingSheetFixture fixture;
    fixture.sheet.runNumerate();
    fixture.sheet.adjustSize();
    EXPECT_FALSE(fixture.sheet.grab().isNull());
    // The probe returns a list of faults, and an empty list means the layout passed. The sheet is
    // run and fitted to its contents first, so the probe sees it at that size.
    EXPECT_EQ(test::sheetLayoutFaults(fixture.sheet), QStringList());
}

} // namespace
} // namespace velloran
