// The label text page, typed and chosen as the user does: the precision is limited to 0 ... 14;
// choosing printf makes the format in use the format string; formats that are not exactly one
// floating conversion show the fixed form and keep what was typed; the prefix keeps its
// attributes and each keystroke is one step; the line moves, stretches and turns as a whole.
#include "detailswalls/DetailsWallDoubles.h"

#include "model/hosts/DocumentApplicationHost.h"
#include "text/labels/CLVLabelText.h"
#include "ui/details/text/LabelAffixTextEdit.h"

#include <QTest>

namespace velloran::test {
namespace {

// A label text from start to end numbering from 1 with three digits, every 10 points.
std::shared_ptr<CLVLabelText> labelTextFrom(Point start, Point end)
{
    // The values set here are what the expectations below rest on: first value 1 and precision 3
    // give the shown "1.000" and the printf format "%.3f".
    auto labels = std::make_shared<CLVLabelText>();
    labels->setStartLabelPoint(start);
    labels->setEndLabelPoint(end);
    labels->setIntervalTicker(10);
    labels->labelSequence().setFirstValueLabelSequence(1);
    labels->labelSequence().setPrecisionLabelSequence(3);
    return labels;
}

// Kept apart from ::testing::Test so that a test can also build it as a plain local object, with a
// scope and lifetime of its own, as the remembered-tab test at the end does.
struct LabelTextPageFixture : DetailsWallsFixture {
    // Goes through addSelected, which selects the new graphic alone and empties the undo stack, so
    // any step found afterwards comes from what the test itself does.
    std::shared_ptr<CLVLabelText> addLabels(Point start = {0, 0}, Point end = {100, 0})
    {
        return addSelected(labelTextFrom(start, end));
    }
    // Takes the tab's object name, not its title. A tab's fields are filled only once it is shown,
    // so call this before reading or typing in a field outside the first tab. A failed ASSERT here
    // leaves only this helper; the calling test runs on.
    void showTab(const char *identifier)
    {
        auto *tabs = control<QTabWidget>("lblTxtTabView");
        ASSERT_NE(tabs, nullptr);
        tabs->setCurrentWidget(tabs->findChild<QWidget *>(QString::fromLatin1(identifier)));
    }
    // Types into a field whose every change applies, one event (and so one step) a key.
    void typeKeys(QWidget *widget, const QString &text)
    {
        widget->setFocus();
        // Closing the event group after each key keeps neighbouring keystrokes from joining into
        // one undo step. Without it, a test that undoes letter by letter could lose several
        // letters at once.
        for (QChar c : text) {
            QTest::keyClicks(widget, QString(c));
            undoManager().closeEventGroup();
        }
    }
    // The page sees each text on the way, not just the last: for "%s" these are the empty text,
    // "%" and "%s". None of them may change what the user typed. No group is closed between the
    // Delete and the first key.
    void replaceFormat(const QString &text)
    {
        QLineEdit *format = field("lbTxtFormatStringTextField");
        format->setFocus();
        format->selectAll();
        QTest::keyClick(format, Qt::Key_Delete);
        typeKeys(format, text);
    }
};

struct LabelTextPage : ::testing::Test, LabelTextPageFixture {};

// "1e300" fits no integer type, so the limit has to be applied to the number as typed, before it
// is turned into an integer. Limiting afterwards would work on a value the language leaves
// undefined.
TEST_F(LabelTextPage, thePrecisionIsLimitedToZeroToFourteen)
{
    const struct {
        const char *typed;
        std::int64_t precision;
    } rows[] = {{"20", 14}, {"-3", 0}, {"5", 5}, {"1e300", 14}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.typed);
        // Each row starts from a fresh selected label text with precision 3 and an empty undo
        // stack, so the undo at the end of the row has exactly one change to take back.
        const auto labels = addLabels();
        type("lbTxtPrecisionTextField", QString::fromLatin1(row.typed));
        EXPECT_EQ(labels->labelSequence().precisionLabelSequence(), row.precision);
        EXPECT_EQ(undoManager().undoActionName(), "Change Labels Precision");
        // The control string is written again in the new precision.
        const QString one = QString::number(1.0, 'f', int(row.precision));
        // For precision 5 this expects "1.00000; 1.00000", and for precision 0 "1; 1" without a
        // point.
        EXPECT_EQ(labels->clvContents(), one + QStringLiteral("; ") + one);
        undo();
        EXPECT_EQ(labels->labelSequence().precisionLabelSequence(), 3);
    }
    // 20 limited to the 14 there already changes nothing.
    const auto labels = addLabels();
    // Set on the model and not through the page, so it leaves no undo step and the typing below is
    // the only thing that could make one.
    labels->labelSequence().setPrecisionLabelSequence(14);
    type("lbTxtPrecisionTextField", QStringLiteral("20"));
    EXPECT_FALSE(madeAStep());
    // The stepper runs the field's action with its value.
    labels->labelSequence().setPrecisionLabelSequence(3);
    // Loads the page again so that the stepper holds 3. stepBy counts from the value the stepper
    // shows, and the expected 4 is 3 plus 1.
    drawer().loadTabView();
    control<QSpinBox>("lbTxtPrecisionStepper")->stepBy(1);
    EXPECT_EQ(labels->labelSequence().precisionLabelSequence(), 4);
}

// The format taken over is built from the notation and precision in force: fixed with three digits
// becomes "%.3f". The shown first value therefore stays "1.000" across the change.
TEST_F(LabelTextPage, choosingPrintfMakesTheFormatInUseItsFormatAndUndoReturnsToFixed)
{
    const auto labels = addLabels();
    EXPECT_EQ(text("lbTxtFirstTextField"), "1.000");
    EXPECT_FALSE(field("lbTxtFormatStringTextField")->isEnabled());
    choose("lbTxtNotationFormPopupButton", QStringLiteral("printf"));
    EXPECT_EQ(labels->labelSequence().formLabelText(), kLabelFormPrintf);
    EXPECT_EQ(labels->labelSequence().formatStr(), QStringLiteral("%.3f"));
    EXPECT_EQ(text("lbTxtFormatStringTextField"), "%.3f");
    EXPECT_TRUE(field("lbTxtFormatStringTextField")->isEnabled());
    // Under printf the digits come from the format string, so the two fields swap: the format can
    // be edited and the precision cannot.
    EXPECT_FALSE(field("lbTxtPrecisionTextField")->isEnabled());
    EXPECT_EQ(text("lbTxtFirstTextField"), "1.000");
    EXPECT_EQ(undoManager().undoActionName(), "Change Label Format");
    // One undo is enough to leave printf, although choosing it set both the form and the format
    // string.
    undo();
    EXPECT_EQ(labels->labelSequence().formLabelText(), kLabelFormFixed);

    // Chosen from the fixed form again, with the precision still 3, hence three digits before the
    // exponent.
    choose("lbTxtNotationFormPopupButton", QStringLiteral("Scientific"));
    EXPECT_EQ(text("lbTxtFirstTextField"), "1.000e+00");
}

TEST_F(LabelTextPage, aFormatThatIsNotOneFloatingConversionShowsTheFixedFormAndIsKept)
{
    const auto labels = addLabels();
    // Set on the model directly, which leaves the format string unset. Loading the page then has
    // to supply it.
    labels->labelSequence().setFormLabelText(kLabelFormPrintf);
    drawer().loadTabView();
    // A printf sequence without a format of its own takes the one in use, with no step.
    EXPECT_EQ(labels->labelSequence().formatStr(), QStringLiteral("%.3f"));
    EXPECT_FALSE(madeAStep());
    // It holds one proper floating conversion and only literal text besides, so it is the length
    // alone that has it refused.
    const QString longText = QString(300, u'x') + QStringLiteral("%f");
    // Apart from "%lf" and the long text, these do not fit a call that passes a single double:
    // "%s" and "%n" expect pointers, "%d %f" and "%f %f" two values, "%*f" an extra int for the
    // width, and a lone "%" is no complete conversion. "%lf" would print like "%f" but is refused
    // as well.
    for (const QString &typed : {QStringLiteral("%s"), QStringLiteral("%n"), QStringLiteral("%d %f"), QStringLiteral("%"),
                                 QStringLiteral("%f %f"), QStringLiteral("%*f"), QStringLiteral("%lf"), longText}) {
        // Cut to 20 characters so that the long text does not flood the failure message.
        SCOPED_TRACE(typed.left(20).toStdString());
        replaceFormat(typed);
        // The model and the field both keep the refused text. Only the written value falls back,
        // to the fixed form with precision 3.
        EXPECT_EQ(labels->labelSequence().formatStr(), typed);
        EXPECT_EQ(text("lbTxtFormatStringTextField"), typed);
        EXPECT_EQ(text("lbTxtFirstTextField"), "1.000");
    }
    // Traced for the value 1: one decimal and the sign give "+1.0", zeros fill it to width 6 as
    // "+001.0", and "%%" writes one percent sign. The precision of 3 plays no part once the format
    // is accepted.
    replaceFormat(QStringLiteral("No. %+06.1f%%"));
    EXPECT_EQ(text("lbTxtFirstTextField"), "No. +001.0%");
    EXPECT_EQ(undoManager().undoActionName(), "Change Label Printf");
}

TEST_F(LabelTextPage, eachKeystrokeInThePrefixIsOneStepAndTheAttributesStay)
{
    const auto labels = addLabels();
    // The test keeps its own pointer to the attributes so that it can later check that the run
    // still refers to this very object and not to an equal copy.
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = QFont(QStringLiteral("DejaVu Serif"), 24);
    attributes->kern = 1.5;
    const std::shared_ptr<const TextRunAttributes> shared = attributes;
    // The run starts at 0 and covers the two letters of "No". A run shorter than the text would
    // leave letters without these attributes.
    labels->labelSequence().setPrefixAttrStr(AttributedText{QStringLiteral("No"), {TextRun{0, 2, shared}}});
    showTab("positionLabelTextTab");
    auto *prefix = control<LabelAffixTextEdit>("lbTxtPrefixTextField");
    ASSERT_NE(prefix, nullptr);
    EXPECT_EQ(prefix->toPlainText(), "No");
    // With the caret after the last letter, the typed letters continue the existing run.
    prefix->moveCursor(QTextCursor::End);
    typeKeys(prefix, QStringLiteral("ab"));
    const AttributedText typed = labels->labelSequence().prefixAttrStr();
    EXPECT_EQ(typed.text, "Noab");
    // The run grows from length 2 to 4 instead of a second run being added for the new letters.
    ASSERT_EQ(typed.runs.size(), 1u);
    EXPECT_EQ(typed.runs[0].attributes, shared);
    EXPECT_EQ(typed.runs[0].length, 4);
    // Return adds no second line.
    QTest::keyClick(prefix, Qt::Key_Return);
    EXPECT_EQ(labels->labelSequence().prefixAttrStr().text, "Noab");

    // Walks back one letter at a time: "Noab", "Noa", "No".
    EXPECT_EQ(undoManager().undoActionName(), "Change Label Prefix");
    undo();
    EXPECT_EQ(labels->labelSequence().prefixAttrStr().text, "Noa");
    EXPECT_EQ(undoManager().undoActionName(), "Change Label Prefix");
    undo();
    EXPECT_EQ(labels->labelSequence().prefixAttrStr().text, "No");
    EXPECT_EQ(prefix->toPlainText(), "No");
    // Two undos empty the stack, which also shows that the Return key left no step behind.
    EXPECT_FALSE(undoManager().canUndo());
}

TEST_F(LabelTextPage, theLineMovesStretchesAndTurnsAsAWhole)
{
    const auto labels = addLabels({0, 0}, {100, 0});
    showTab("positionLabelTextTab");
    // The start is already at 0, so entering the same value must not leave an empty step in the
    // undo menu.
    type("lbTxtXTextField", typedAcross(0));
    EXPECT_FALSE(madeAStep());
    type("lbTxtXTextField", typedAcross(30));
    // Moving the start from 0 to 30 shifts the end by the same 30, from 100 to 130; the length
    // stays 100.
    EXPECT_NEAR(labels->startLabelPoint().x, 30, 1e-6);
    EXPECT_NEAR(labels->endLabelPoint().x, 130, 1e-6);
    EXPECT_EQ(labels->endLabelPoint().y, 0);
    EXPECT_EQ(undoManager().undoActionName(), "Change X Start Labels");
    undo();
    EXPECT_EQ(labels->startLabelPoint(), (Point{0, 0}));

    // The length is measured from the start, which stays put: the end comes in from 100 to 50.
    type("lbTxtLengthTextField", typedLength(50));
    EXPECT_NEAR(labels->endLabelPoint().x, 50, 1e-9);
    EXPECT_EQ(undoManager().undoActionName(), "Change Axis Label Length");
    // Separates the length change from the turn that follows, so that the undo below takes back
    // the turn alone and the length stays 50.
    undoManager().closeEventGroup();
    const double quarter = std::numbers::pi / 2;
    type("lbTxtAngleTextField", typedAngle(quarter));
    EXPECT_NEAR(labels->lengthLabelText(), 50, 1e-9);
    // Only the distance is checked, so a quarter turn to either side passes. The length check
    // above makes sure that turning did not stretch the line.
    EXPECT_NEAR(std::abs(labels->endLabelPoint().y), 50, 1e-6);
    EXPECT_EQ(undoManager().undoActionName(), "Change Label Line Angle");
    undo();
    EXPECT_NEAR(labels->endLabelPoint().x, 50, 1e-6);
    EXPECT_NEAR(labels->endLabelPoint().y, 0, 1e-6);
}

TEST_F(LabelTextPage, firstStepIntervalAndSlantChangeOnlyBeyondTheirLimits)
{
    const auto labels = addLabels();
    // The step is 1 already, so this is the unchanged case; 2.5 below is the changed one.
    type("lbTxtStepTextField", QStringLiteral("1"));
    EXPECT_FALSE(madeAStep());
    type("lbTxtStepTextField", QStringLiteral("2.5"));
    EXPECT_EQ(labels->labelSequence().deltaValueLabelSequence(), 2.5);
    EXPECT_EQ(undoManager().undoActionName(), "Change Label Step");
    // Clears the step made by the change to 2.5. Otherwise madeAStep would report that one for the
    // next field.
    undoManager().removeAllActions();
    // Differs from the first value 1 by 0.00005, which is too little to count as a change.
    type("lbTxtFirstTextField", QStringLiteral("1.00005"));
    EXPECT_FALSE(madeAStep());
    type("lbTxtFirstTextField", QStringLiteral("7"));
    EXPECT_EQ(labels->labelSequence().firstValueLabelSequence(), 7);
    // The field writes the entry again in the label's own format, so "7" comes back with three
    // digits.
    EXPECT_EQ(text("lbTxtFirstTextField"), "7.000");
    type("lbTxtIntervalTextField", typedLength(25));
    EXPECT_NEAR(labels->intervalTicker(), 25, 1e-9);
    EXPECT_EQ(undoManager().undoActionName(), "Change Label Text Interval");

    showTab("fontLabelTextTab");
    // The angle is typed in the document's angle format but stored in radians, hence 0.5 on both
    // sides.
    type("lbTxtSlantTextField", typedAngle(0.5));
    EXPECT_NEAR(labels->tickOrient(), 0.5, 1e-9);
    EXPECT_EQ(undoManager().undoActionName(), "Change Label Text Angle");
}

TEST_F(LabelTextPage, theTabsCarryTheirIdentifiersAndOnlyTheShownOneIsLoaded)
{
    addLabels();
    EXPECT_EQ(shownPage(), "LabelText");
    auto *tabs = control<QTabWidget>("lblTxtTabView");
    ASSERT_NE(tabs, nullptr);
    // Nothing has been remembered here, so the page opens on its first tab.
    EXPECT_EQ(tabs->currentWidget()->objectName(), "labelLabelTextTab");
    QStringList identifiers;
    for (int index = 0; index < tabs->count(); ++index)
        identifiers << tabs->widget(index)->objectName();
    // The order counts as well as the names: the slant check below looks for the font tab at index
    // 1.
    EXPECT_EQ(identifiers, (QStringList{"labelLabelTextTab", "fontLabelTextTab", "styleLabelTextTab",
                                        "positionLabelTextTab", "shadowLabelTextTab"}));
    // The slant heads the font tab of the label text's attribute set.
    EXPECT_EQ(tabs->widget(1)->findChild<QLineEdit *>(QStringLiteral("lbTxtSlantTextField")), field("lbTxtSlantTextField"));
    // Still empty because the position tab has not been shown yet. Showing it is what fills the
    // field.
    EXPECT_TRUE(text("lbTxtXTextField").isEmpty());
    showTab("positionLabelTextTab");
    EXPECT_EQ(text("lbTxtXTextField"), shownAcross(0));
}

// The application keeps the tab the user chose last; the page opens on it.
struct RememberedLabelTab final : DocumentApplicationHost {
    // Stands in for the stored choice. The page asks for it when it opens, and the setter below
    // overwrites it when the tab changes.
    std::optional<QString> lblTextInitialGDetailsTab() const override { return tab; }
    void setLblTextInitialGDetailsTab(const QString &identifier) override { tab = identifier; }
    std::optional<QString> tab = QStringLiteral("positionLabelTextTab");
};

TEST(LabelTextTabs, thePageOpensOnTheRememberedTabAndKeepsTheChoice)
{
    // Declared outside the inner scope because the fixture's document services hold a bare pointer
    // to it; it has to outlive the fixture.
    RememberedLabelTab remembered;
    {
        LabelTextPageFixture fixture;
        // The window's drawing has an application that remembers the tab.
        fixture.documentServices.application = &remembered;
        // Selecting the label text is what brings up the page, so the application must be in place
        // before this line for the remembered tab to be used.
        fixture.addSelected(labelTextFrom({0, 0}, {100, 0}));
        EXPECT_EQ(fixture.control<QTabWidget>("lblTxtTabView")->currentWidget()->objectName(), "positionLabelTextTab");
        // A tab the page opens on is filled at once, without the user having to switch to it.
        EXPECT_EQ(fixture.text("lbTxtXTextField"), fixture.shownAcross(0));
        fixture.showTab("fontLabelTextTab");
        EXPECT_EQ(remembered.tab, QStringLiteral("fontLabelTextTab"));
    }
}

} // namespace
} // namespace velloran::test
