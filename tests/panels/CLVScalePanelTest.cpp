/*
 * Exercises the scale palette as a user would, through its menu, pop-ups and fields, and checks
 * the layers' scales, the undo names, the questions asked and the saved scales on disk. The
 * fixture records each question with its answer callback instead of showing an alert, so a test
 * can look at the state before it answers. Palette updates are deferred to the sync manager, which
 * is why the helpers flush it around a choice. Process-wide state, such as the default scale and
 * the named scales file, is reset before and after a test.
 */
#include "ui/scale/CLVScalePanel.h"

#include "foundation/NumericEntry.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/NamedScales.h"
#include "model/page/PaperCatalogue.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/UndoManager.h"
#include "support/FakeViewHost.h"
#include "support/RecordingNotificationObserver.h"
#include "support/widgets/PanelLayoutChecks.h"
#include "support/widgets/PanelServicesFakes.h"
#include "ui/ControlTouches.h"
#include "ui/context/MenuItemFields.h"
#include "ui/scale/SaveNameSheet.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace velloran;

namespace {

// A question the palette asked, kept with the callback that takes the index of the chosen button.
// Until a test calls answer, the palette's change is still waiting.
struct AskedScaleQuestion {
    AlertQuestion question;
    AlertAnswer answer;
};

class ScalePanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setUsesMetricSystem(false);
        setLocaleSeparators(QStringLiteral("."), QStringLiteral(","));
        setUserDefault<CLVScale>(CLVScale::scaleOfUserDefaults());
        // Saved scales live in a file outside the document, so one left by an earlier run would
        // add menu items and change the counts.
        QFile::remove(namedScalesFilePath());
        document->layers().front()->setLayerName(QStringLiteral("Base"));
        CLVPanelServices services = test::countingBeeps(beeps);
        // The handler returns at once without answering. It captures the fixture, so the palette
        // must not outlive it; TearDown destroys the palette while asked still exists.
        services.questions = [this](QWidget *, const AlertQuestion &question, AlertAnswer answer) {
            asked.push_back({question, std::move(answer)});
        };
        palette = std::make_unique<CLVScalePanel>(std::move(services));
        palette->window()->show();
        // Qt gives keyboard focus to widgets of the active window, so setFocus in type() depends
        // on this.
        QApplication::setActiveWindow(palette->window());
        document->setGraphicController(&controller);
        palette->setMainWindowDocument(document);
        syncManager().flush();
    }
    void TearDown() override
    {
        palette.reset();
        document->setGraphicController(nullptr);
        setUsesMetricSystem(std::nullopt);
        setUserDefault<CLVScale>(CLVScale::scaleOfUserDefaults());
        QFile::remove(namedScalesFilePath());
    }

    CLVLayer &layer() { return *document->layers().front(); }
    void addSquare()
    {
        auto rectangle = std::make_shared<CLVRectangle>();
        // The width of 48 suits the factor the tests apply: scaled down by 48 it becomes exactly
        // 1.
        rectangle->bezCreateWithRect({96, 48, 48, 24});
        rectangle->invalidateBounds();
        layer().insertGraphic(rectangle, kNotFound);
        // A bare pointer, kept valid by the layer's share of the rectangle after the local one
        // goes out of scope.
        square = rectangle.get();
    }
    std::shared_ptr<CLVLayer> addLayer(const QString &name)
    {
        auto added = std::make_shared<CLVLayer>();
        added->setLayerName(name);
        added->setLayerLoaded(true);
        // Inserting at the current count puts the layer at the end, so layer() still means the one
        // the fixture named "Base".
        document->insertLayer(added, Index(document->layers().size()));
        return added;
    }
    QAction *menuItem(const QString &title)
    {
        // The flush brings the menu up to date with the latest scale before it is searched.
        syncManager().flush();
        for (QAction *item : palette->scaleMenu()->actions()) {
            // Titles are compared through menuItemTitle because the item's own text doubles an
            // ampersand. An absent title gives null, which callers have to check.
            if (menuItemTitle(item) == title)
                return item;
        }
        return nullptr;
    }
    void chooseMenuItem(const QString &title)
    {
        QAction *item = menuItem(title);
        ASSERT_NE(item, nullptr) << title.toStdString();
        item->trigger();
        syncManager().flush();
    }
    void choose(QComboBox *popup, const QString &title)
    {
        const int index = popup->findText(title);
        ASSERT_GE(index, 0) << title.toStdString();
        popup->setCurrentIndex(index);
        // Setting the index alone does not emit activated, so the user's choice is signalled here
        // and the palette's reaction is flushed.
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
    // Closes the open undo group, so that the next change becomes a step with its own name and one
    // undo reverts one step.
    void endStep() { document->undoManager().closeEventGroup(); }
    QString undoName() const { return document->undoManager().undoActionName(); }

    std::shared_ptr<CLVDocument> document = std::make_shared<CLVDocument>();
    test::FakeViewHost view;
    test::FakeDocumentController controller{document.get(), &view};
    std::unique_ptr<CLVScalePanel> palette;
    std::vector<AskedScaleQuestion> asked;
    CLVRectangle *square = nullptr;
    int beeps = 0;
};

// A quarter inch to the foot: 12 / 0.25 = 48.
const QString kQuarterInchName = CLVScale::nameFromScale(48);

TEST_F(ScalePanelTest, ANamedScaleOnADrawingWithoutGraphicsAppliesAtOnce)
{
    // The observer is made right before the choice, so what it records comes from the choice and
    // not from SetUp.
    test::RecordingNotificationObserver observer({QString::fromLatin1(kCLVScaleChangedNotification)});
    chooseMenuItem(kQuarterInchName);
    EXPECT_TRUE(asked.empty());
    EXPECT_DOUBLE_EQ(layer().clvScale().scaleScale(), 48);
    ASSERT_FALSE(observer.records().empty());
    for (const auto &record : observer.records())
        EXPECT_EQ(record.object, &layer());
    EXPECT_EQ(undoName(), QStringLiteral("Change Scale"));
    EXPECT_EQ(palette->scalePopup()->text(), kQuarterInchName);

    // The group must be closed before undo, which then takes the factor back to the 1 it had
    // before the choice.
    endStep();
    document->undoManager().undo();
    EXPECT_DOUBLE_EQ(layer().clvScale().scaleScale(), 1);
}

TEST_F(ScalePanelTest, AFactorChangeOnADrawingWithGraphicsAsksAndEachAnswerActs)
{
    // One possible answer: the index of the button, then the factor and the square's width
    // expected after it.
    struct AnswerRow {
        const char *name;
        int answer;
        double factor;
        double squareWidth;
    };
    // Changing the scale alone leaves the square at 48. Applying it to the graphics divides by the
    // factor, 48 / 48 = 1. Cancelling keeps both the factor 1 and the width 48.
    const AnswerRow rows[] = {
        {"change scale only", 0, 48, 48},
        {"apply to graphics", 1, 48, 1},
        {"cancel", 2, 1, 48},
    };
    addSquare();
    for (const AnswerRow &row : rows) {
        SCOPED_TRACE(row.name);
        asked.clear();
        // Each row starts from a default scale and a fresh rectangle, set without undo, so the
        // result of the row before does not carry over.
        layer().setWithoutUndoCLVScale(CLVScale());
        square->bezCreateWithRect({96, 48, 48, 24});
        square->invalidateBounds();
        test::RecordingNotificationObserver observer({QString::fromLatin1(kCLVScaleChangedNotification)});
        chooseMenuItem(kQuarterInchName);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].question.message, QStringLiteral("Scaling Instructions"));
        ASSERT_EQ(asked[0].question.buttons.size(), 3);
        // Told before the answer, so a cancelled change has been announced too.
        EXPECT_EQ(observer.count(QString::fromLatin1(kCLVScaleChangedNotification)), 1);
        // The factor is still 1 while the question is open; the change waits for the callback
        // called next.
        EXPECT_DOUBLE_EQ(layer().clvScale().scaleScale(), 1);
        asked[0].answer(row.answer);
        EXPECT_DOUBLE_EQ(layer().clvScale().scaleScale(), row.factor);
        EXPECT_NEAR(square->hiddenBounds().width(), row.squareWidth, 1e-9);
        // After a cancel the name on the undo stack could still be that of an earlier row's step,
        // so it proves nothing there.
        if (row.answer != 2) {
            EXPECT_EQ(undoName(), QStringLiteral("Change Scale"));
        }
        endStep();
    }
}

TEST_F(ScalePanelTest, UnitsAloneNeverAsk)
{
    addSquare();
    // Feet replace the units while the square is present, and still no question comes: the factor
    // is what makes the palette ask.
    choose(palette->unitsPopup(), CLVUnits::unitNameFromIndex(kUnitsFeet, true));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(layer().clvScale().units().units(), kUnitsFeet);
    EXPECT_EQ(undoName(), QStringLiteral("Change Units"));
    endStep();
    // The real side in metres: a unit of its own, which the name then ignores.
    choose(palette->toUnitsPopup(), CLVUnits::unitAbreviationFromIndex(kUnitsMeters, true));
    EXPECT_TRUE(asked.empty());
    ASSERT_TRUE(layer().clvScale().unitsTo());
    EXPECT_EQ(layer().clvScale().unitsTo()->units(), kUnitsMeters);
    EXPECT_EQ(palette->scalePanelFlags() & 1u, 1u);
}

TEST_F(ScalePanelTest, FortyEightInInchesReadsOneInchToFourFeet)
{
    CLVScale scale = layer().clvScale();
    // One inch stands for 48 inches, which is 48 / 12 = 4 feet, so the palette shows the real side
    // in feet although the scale's units are inches.
    scale.setUnits(CLVUnits::inches());
    scale.setScaleScale(48);
    layer().setWithoutUndoCLVScale(scale);
    // The scale was set on the layer directly, without the palette, so the fields are brought up
    // to date by hand.
    palette->syncPanel();
    EXPECT_EQ(palette->fromField()->text(), QStringLiteral("1.0"));
    EXPECT_EQ(palette->fromUnitsPopup()->currentText(), CLVUnits::unitAbreviationFromIndex(kUnitsInches, true));
    EXPECT_EQ(palette->toField()->text(), QStringLiteral("4.0"));
    EXPECT_EQ(palette->toUnitsPopup()->currentText(), CLVUnits::unitAbreviationFromIndex(kUnitsFeet, true));
    EXPECT_EQ(palette->scalePopup()->text(), kQuarterInchName);

    // Typing 8 feet to the inch is 96.
    type(palette->toField(), QStringLiteral("8"));
    EXPECT_DOUBLE_EQ(layer().clvScale().scaleScale(), 96);
    EXPECT_EQ(undoName(), QStringLiteral("Change Scale-After"));
}

TEST_F(ScalePanelTest, TheTitleGivesTheRatioOfItsFirstTwoNumbers)
{
    // An empty text stands for the title the field already shows; it is read from the field when
    // the row runs.
    struct TitleRow {
        const char *name;
        const char *text;
        double factor;
        int beeps;
    };
    // The factor is the second number divided by the first: "2,1" gives 1 / 2 = 0.5 and "4 : 1"
    // gives 0.25. The comma parts the two numbers here, although SetUp names it as a locale
    // separator. With fewer than two numbers the title is ignored silently, while a zero or an
    // oversized second number is refused with a beep.
    const TitleRow rows[] = {
        {"the shown title again", "", 48, 0},
        {"comma separated", "2,1", 0.5, 0},
        {"reduction", "4 : 1", 0.25, 0},
        {"no digits", "scale", 48, 0},
        {"one number", "12", 48, 0},
        {"zero second number is refused", "1 : 0", 48, 1},
        {"beyond the stored limit is refused", "1 : 99999999999", 48, 1},
    };
    for (const TitleRow &row : rows) {
        SCOPED_TRACE(row.name);
        beeps = 0;
        CLVScale scale = layer().clvScale();
        scale.setScaleScale(48);
        layer().setWithoutUndoCLVScale(scale);
        palette->syncPanel();
        const QString text = *row.text ? QString::fromLatin1(row.text) : palette->titleField()->text();
        // The shown title has to survive being typed back: its trailing zeros must read as 48
        // again, without a beep.
        if (!*row.text) {
            EXPECT_EQ(text, QStringLiteral("1.0 : 48.000000000"));
        }
        type(palette->titleField(), text);
        EXPECT_DOUBLE_EQ(layer().clvScale().scaleScale(), row.factor);
        EXPECT_EQ(beeps, row.beeps);
    }
}

TEST_F(ScalePanelTest, PrecisionsSevenWarnAndAboveTwelveChangeNothing)
{
    // The index in the pop-up is the precision that gets stored. The warning is never answered,
    // yet 7 is stored, so it informs and does not hold the change back.
    choose(palette->precisionPopup(), palette->precisionPopup()->itemText(7));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].question.message, QStringLiteral("Low Accuracy Warning"));
    EXPECT_EQ(layer().clvScale().archivePrecision(), 7u);
    endStep();

    asked.clear();
    // choose() has already moved the pop-up to 13, so the final check shows that the palette puts
    // it back to the stored 7.
    choose(palette->precisionPopup(), palette->precisionPopup()->itemText(13));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(layer().clvScale().archivePrecision(), 7u);
    EXPECT_EQ(palette->precisionPopup()->currentIndex(), 7);
}

TEST_F(ScalePanelTest, IndependentLayersEditTheChosenLayerAndRejoinUnderTheActiveScale)
{
    const std::shared_ptr<CLVLayer> upper = addLayer(QStringLiteral("Upper"));
    // The second layer was added behind the palette's back, so a sync comes before the state of
    // the box is read.
    palette->syncPanel();
    EXPECT_TRUE(palette->independentLayersBox()->isEnabled());
    palette->independentLayersBox()->click();
    syncManager().flush();
    EXPECT_TRUE(document->independentLayerScales());
    EXPECT_EQ(undoName(), QStringLiteral("Change independent layers"));
    endStep();

    // The inspected layer is kept by name in the document, and choosing it is an undo step of its
    // own. From here menu choices go to "Upper" and leave "Base" at 1.
    choose(palette->targetLayerPopup(), QStringLiteral("Upper"));
    EXPECT_EQ(document->scalePanelInspectingLayerName(), QStringLiteral("Upper"));
    EXPECT_EQ(undoName(), QStringLiteral("Change scale layer"));
    endStep();
    chooseMenuItem(kQuarterInchName);
    EXPECT_DOUBLE_EQ(upper->clvScale().scaleScale(), 48);
    EXPECT_DOUBLE_EQ(layer().clvScale().scaleScale(), 1);
    endStep();

    // The named layer goes: applying beeps and clears the name.
    document->setScalePanelInspectingLayerName(QStringLiteral("Gone"));
    // A copy of the target scale is changed and handed to applyScaleToLayers, with the document
    // naming a layer that does not exist.
    CLVScale scale = palette->targetScale();
    scale.setScaleScale(10);
    palette->applyScaleToLayers(scale, false);
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(document->scalePanelInspectingLayerName().isEmpty());
    endStep();

    // Off again: every layer takes the active layer's scale.
    palette->independentLayersBox()->click();
    syncManager().flush();
    EXPECT_FALSE(document->independentLayerScales());
    // The expected factor is read from the active layer and not written as a number, so the check
    // holds whichever layer is active.
    EXPECT_DOUBLE_EQ(upper->clvScale().scaleScale(), document->activeLayer()->clvScale().scaleScale());
    EXPECT_EQ(palette->targetLayerPopup()->count(), 1);
}

TEST_F(ScalePanelTest, NamedScalesAreSavedCheckedChosenAndRemoved)
{
    CLVScale scale = layer().clvScale();
    // 30 is set without the menu, so there is a current scale that no saved entry matches yet.
    scale.setScaleScale(30);
    layer().setWithoutUndoCLVScale(scale);
    palette->saveNamedScaleAction();
    SaveNameSheet *sheet = palette->saveNameSheet();
    ASSERT_NE(sheet, nullptr);
    // An empty name cannot be saved; the button wakes with the typed text.
    EXPECT_FALSE(sheet->saveButton()->isEnabled());
    QTest::keyClicks(sheet->nameField(), QStringLiteral("Site"));
    EXPECT_TRUE(sheet->saveButton()->isEnabled());
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    syncManager().flush();
    ASSERT_EQ(namedScaleNames(), QStringList{QStringLiteral("Site")});

    // The current scale is the saved one: checked, Save disabled, Remove names it.
    QAction *site = menuItem(QStringLiteral("Site"));
    ASSERT_NE(site, nullptr);
    EXPECT_TRUE(site->isChecked());
    // The item that matches the current scale carries a tag of its own in its data, besides the
    // check mark.
    EXPECT_EQ(site->data().toInt(), kScaleMenuCurrentSavedScaleTag);
    EXPECT_FALSE(menuItem(QStringLiteral("Save"))->isEnabled());
    ASSERT_NE(menuItem(QStringLiteral("Remove Site")), nullptr);
    EXPECT_TRUE(menuItem(QStringLiteral("Remove Site"))->isEnabled());
    // The sheet refuses a taken name; the host itself saves a second entry.
    palette->saveNamedScaleAction();
    // The pointer from the first round is used again, so this relies on the palette reusing one
    // sheet and opening it with an empty name field.
    QTest::keyClicks(sheet->nameField(), QStringLiteral("Site"));
    EXPECT_FALSE(sheet->saveButton()->isEnabled());
    sheet->reject();
    scale.setScaleScale(60);
    layer().setWithoutUndoCLVScale(scale);
    // This goes past the sheet's check for taken names, so the file now holds "Site" twice, with
    // 30 and then 60.
    palette->addCurrentDashWithName(QStringLiteral("Site"));
    ASSERT_EQ(readNamedScales().entries.count(), 2);

    // Choosing the name takes the first entry; removing it leaves the second.
    chooseMenuItem(QStringLiteral("Site"));
    EXPECT_DOUBLE_EQ(layer().clvScale().scaleScale(), 30);
    chooseMenuItem(QStringLiteral("Remove Site"));
    NamedScalesReading left = readNamedScales();
    ASSERT_EQ(left.entries.count(), 1);
    // The last entry goes with its file.
    palette->removeNamedScale(QStringLiteral("Remove Site"));
    EXPECT_FALSE(QFileInfo::exists(namedScalesFilePath()));
    EXPECT_EQ(menuItem(QStringLiteral("Remove"))->isEnabled(), false);
}

// A saved scale's name is the user's text: an "&" shows as typed, not as a mnemonic, and the
// name chosen or removed is the one saved.
TEST_F(ScalePanelTest, ANamedScaleWithAnAmpersandIsShownChosenAndRemovedByItsName)
{
    CLVScale scale = layer().clvScale();
    scale.setScaleScale(40);
    layer().setWithoutUndoCLVScale(scale);
    palette->addCurrentDashWithName(QStringLiteral("Site & Yard"));
    QAction *item = menuItem(QStringLiteral("Site & Yard"));
    ASSERT_NE(item, nullptr);
    // Qt reads a single ampersand in an action's text as a mnemonic marker and a doubled one as a
    // literal.
    EXPECT_EQ(item->text(), QStringLiteral("Site && Yard"));
    // Moving to 10 first makes the choice visible: the factor can return to 40 only through the
    // saved entry.
    scale.setScaleScale(10);
    layer().setWithoutUndoCLVScale(scale);
    chooseMenuItem(QStringLiteral("Site & Yard"));
    EXPECT_DOUBLE_EQ(layer().clvScale().scaleScale(), 40);
    chooseMenuItem(QStringLiteral("Remove Site & Yard"));
    EXPECT_TRUE(readNamedScales().entries.isEmpty());
}

TEST_F(ScalePanelTest, AnUnreadableNamedScalesFileIsShownAndLeftAsItIs)
{
    const QString path = namedScalesFilePath();
    // SetUp removed the file, and its folder may not exist either; opening a file for writing does
    // not create folders.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    // The text breaks off inside a key element, so it cannot be parsed as a property list.
    const QByteArray damaged("<?xml version=\"1.0\"?><plist><array><dict><key>ScaleName");
    {
        // The inner block closes the file, which puts the bytes on disk before the palette tries
        // to read them.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    palette->addCurrentDashWithName(QStringLiteral("Any"));
    // The failure is reported as one question. The file must then match byte for byte, since
    // writing a new list over it would destroy what the user could still recover.
    ASSERT_EQ(asked.size(), 1u);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), damaged);
}

TEST_F(ScalePanelTest, WithoutADrawingThePaletteEditsTheDefaultScale)
{
    palette->setMainWindowDocument(nullptr);
    syncManager().flush();
    EXPECT_FALSE(palette->independentLayersBox()->isEnabled());
    // With no document the choice goes to the default scale at once, and the front layer of the
    // document just left stays at 1. TearDown resets the default for the tests that follow.
    chooseMenuItem(kQuarterInchName);
    EXPECT_TRUE(asked.empty());
    EXPECT_DOUBLE_EQ(CLVScale::userDefaultScale().scaleScale(), 48);
    EXPECT_DOUBLE_EQ(layer().clvScale().scaleScale(), 1);
}

TEST_F(ScalePanelTest, TheWindowShowsEveryControlInsideWithoutOverlap)
{
    QWidget *window = palette->window();
    // The window takes its preferred size first, so the layout is judged as its contents ask for
    // it.
    window->adjustSize();
    test::expectPanelLayoutSound(*window);
    const QImage image = test::grabPanelWindow(*window, QStringLiteral("ScalePalette"));
    EXPECT_FALSE(image.isNull());
}

} // namespace
