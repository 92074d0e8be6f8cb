/*
 * Tests the shadow palette against a drawing of real graphics: typed limits, slider ranges, named
 * shadows, the colour well and the choice between a graphic's own shadow and its annotation's.
 * Shadows are shared const objects that an edit replaces, so many checks compare pointers to tell
 * an untouched shadow from a replaced one. A test selects a graphic, syncs the palette, acts
 * through a control and reads the graphic back. The user's named shadows are written to disk
 * before the palette is built, and the undo stack shows whether an action recorded a step.
 */
#include "ui/palettes/shadow/CLVShadowPanel.h"

#include "model/archive/ApplicationSupportFiles.h"
#include "foundation/NumericEntry.h"
#include "model/page/PaperCatalogue.h"
#include "platform/UserDefaults.h"
#include "support/widgets/PanelServicesFakes.h"
#include "text/area/CLVTextArea.h"
#include "model/hosts/AnnotationShadowRole.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/CLVDoubleSlider.h"

#include "GraphicPanelTestDrawing.h"
#include "support/RoleAnswers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace velloran;

namespace {

// Builds a green vector shadow in a mutable object and freezes a copy of it. Each call returns a
// new object, so two shadows with equal values still have different pointers.
std::shared_ptr<const CLVShadow> vectorShadow(double drop, bool affine = true)
{
    CLVMutableShadow shadow;
    shadow.setShadowOn(true);
    shadow.setShadowMethod(ShadowMethod::Vector);
    shadow.setShadowDrop(drop);
    shadow.setShadowAffineMatrixOn(affine);
    shadow.setShadowPivotRadiusFraction(0.5);
    shadow.setShadowColor(Color::srgb(0, 0.5, 0));
    return std::make_shared<const CLVShadow>(shadow);
}

// A path with an annotation, standing in for the annotation kinds.
class AnnotatedShadowPath final : public CLVRectangle, public AnnotationShadowRole {
public:
    // Answers for the annotation role itself and hands on the rectangle's answer for the others,
    // so the palette can find the annotation while the path still acts as a plain rectangle.
    GraphicRole *roleFor(RoleId role) override { return test::answerRoles<AnnotationShadowRole>(this, role, CLVRectangle::roleFor(role)); }
    [[nodiscard]] bool annotationInUse() const override { return inUse; }
    [[nodiscard]] std::shared_ptr<const CLVShadow> annotationShadow() const override { return shadow; }
    void setAnnotationShadow(std::shared_ptr<const CLVShadow> value) override { shadow = std::move(value); }
    [[nodiscard]] bool shadowPaletteInspectingAnnotation() const override { return inspecting; }
    void setShadowPaletteInspectingAnnotation(bool flag) override { inspecting = flag; }

    // Public so that a test can set the annotation's state directly, without going through the
    // palette or the undo stack.
    bool inUse = true;
    bool inspecting = false;
    std::shared_ptr<const CLVShadow> shadow;
};

class ShadowPanelTest : public ::testing::Test, protected test::GraphicPanelTestDrawing {
protected:
    void SetUp() override
    {
        setUsesMetricSystem(false);
        setLocaleSeparators(QStringLiteral("."), QStringLiteral(","));
        // The stored list and the stored default go first, then the default in memory and the
        // three user shadows are set. The palette is built last, so it starts from exactly this
        // state.
        QFile::remove(namedShadowsFileName());
        UserDefaults::standard().removeValue(QString::fromLatin1(kShadowDefaultsKey));
        setUserDefault<CLVShadow>(CLVShadow::sharedDefaultDefault());
        writeUserShadows();
        palette = std::make_unique<CLVShadowPanel>(test::countingBeeps(beeps));
        palette->window()->show();
        palette->setMainWindowDocument(document);
        syncManager().flush();
    }
    void TearDown() override
    {
        palette.reset();
        setUsesMetricSystem(std::nullopt);
        setUserDefault<CLVShadow>(nullptr);
        QFile::remove(namedShadowsFileName());
    }
    // A user list of three, shorter than the factory set: it must survive every re-read.
    static void writeUserShadows()
    {
        QDir().mkpath(applicationSupportFolderPath());
        QFile file(namedShadowsFileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // An empty array is written first, so the list is read as a user's list with no entries,
        // not as the factory set, and the three shadows below are its whole contents.
        file.write(plistToData(PlistValue(PlistArray()), PlistFormat::Xml));
        // The file object stays in scope, so without this the bytes could still be buffered when
        // the list reads the file.
        file.close();
        NamedShadowList list;
        list.readNamedShadows();
        // The drops are 21, 22 and 23, with the matrix off. No test shadow has these values, so
        // the pop-up starts without a match.
        for (int i = 1; i <= 3; ++i)
            ASSERT_TRUE(list.addShadowWithName(*vectorShadow(20 + i, false), QStringLiteral("Mine %1").arg(i)));
    }
    std::shared_ptr<CLVRectangle> selectShadowed(std::shared_ptr<const CLVShadow> shadow)
    {
        // Every call adds another rectangle and makes it the whole selection; earlier ones stay in
        // the drawing.
        auto rectangle = addRectangle();
        rectangle->setGraphicShadow(std::move(shadow));
        select({rectangle});
        palette->syncPanel();
        return rectangle;
    }
    void type(QLineEdit *field, const QString &text)
    {
        // Keys sent to a disabled field would be lost and the test would fail later for an unclear
        // reason, so the state is checked here.
        ASSERT_TRUE(field->isEnabled());
        // Focus, typing and Return run inside one userStep, so the edit counts as a single action
        // of the user.
        userStep([&] {
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, text);
            QTest::keyClick(field, Qt::Key_Return);
        });
        palette->syncPanel();
    }

    std::unique_ptr<CLVShadowPanel> palette;
    int beeps = 0;
};

TEST_F(ShadowPanelTest, TypedValuesAreLimitedAndAValueWithinItsToleranceRecordsNothing)
{
    auto rectangle = selectShadowed(vectorShadow(4));
    // Pairs a control with the shadow getter it feeds, both as member pointers, so one loop covers
    // four fields. The expected value is in the shadow's own unit, not the field's.
    struct LimitRow {
        const char *name;
        const CLVShadowPanel::ValuePair &(CLVShadowPanel::*pair)() const;
        const char *typed;
        double (CLVShadow::*stored)() const;
        double expected;
        const char *undoName;
    };
    // Percent fields store fractions: 3 is raised to 5 % and stored as 0.05, 150 is cut to 1.0 and
    // 700 to 5.0. The overlap is a plain length, so -20 becomes 0.
    const LimitRow rows[] = {
        {"bloom at least 5 %", &CLVShadowPanel::bloomPercent, "3", &CLVShadow::bloomFraction, 0.05, "Change Bloom Percent"},
        {"edge at most 100 %", &CLVShadowPanel::edgePercent, "150", &CLVShadow::edgeFraction, 1.0, "Change Edge Percent"},
        {"pivot radius at most 500 %", &CLVShadowPanel::pivotRadiusPercent, "700", &CLVShadow::shadowPivotRadiusFraction,
         5.0, "Change Shadow Pivot Radius"},
        {"overlap not negative", &CLVShadowPanel::linewidthOverlap, "-20", &CLVShadow::shadowLinewidthOverlap, 0,
         "Change Shadow Overlap"},
    };
    for (const LimitRow &row : rows) {
        SCOPED_TRACE(row.name);
        type((palette.get()->*row.pair)().field, QString::fromLatin1(row.typed));
        EXPECT_DOUBLE_EQ((rectangle->graphicShadow().get()->*row.stored)(), row.expected);
        EXPECT_EQ(undo().undoActionName(), QString::fromLatin1(row.undoName));
    }

    // The bloom shown again, and a matrix coefficient within 0.001 of its value: no new step.
    while (undo().canUndo())
        undo().undo();
    palette->syncPanel();
    const auto before = rectangle->graphicShadow();
    // The typed bloom lies 0.005 of a percent away from the stored one, and the matrix value
    // 0.0005 away from 1. Both fall within tolerance, so the shadow must stay the very same
    // object, not merely an equal one.
    type(palette->bloomPercent().field, QString::number(before->bloomFraction() * 100 + 0.005));
    type(palette->matrixCoefficient(0).field, QStringLiteral("1.0005"));
    EXPECT_EQ(rectangle->graphicShadow(), before);
    EXPECT_FALSE(undo().canUndo());
}

// The minus sign that some keyboards and locales give, typed into a field, keeps the value
// negative rather than turning -1.5 into 1.5.
TEST_F(ShadowPanelTest, EveryKindOfTypedMinusMakesTheValueNegative)
{
    auto rectangle = selectShadowed(vectorShadow(0.2));
    // U+2212 is the mathematical minus and U+FF0D the full-width hyphen-minus. The plain hyphen
    // and an unsigned number are there for comparison.
    const struct {
        const char *typed;
        double expected;
    } rows[] = {{"\u22121.5", -1.5}, {"\uFF0D0.5", -0.5}, {"-0.25", -0.25}, {"0.75", 0.75}};
    QLineEdit *field = palette->matrixCoefficient(1).field;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.typed);
        // Key by key with each key's text, as an input method delivers characters that have no
        // key of their own.
        userStep([&] {
            field->setFocus();
            field->selectAll();
            // The text is decoded from UTF-8 first, so a multi-byte minus arrives as one character
            // in one key event.
            for (const QChar c : QString::fromUtf8(row.typed))
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::keyClick(field, Qt::Key_Return);
        });
        palette->syncPanel();
        // Coefficient 1 of the palette is m12 of the transform.
        EXPECT_DOUBLE_EQ(rectangle->graphicShadow()->shadowTransformStruct().m12, row.expected);
    }
}

TEST_F(ShadowPanelTest, MatrixSlidersWidenWithTheirValuesAndASmallDropDisablesTheAngle)
{
    auto rectangle = selectShadowed(vectorShadow(0.2));
    // A drop of 0.2 is too small for an angle to be edited, while the height field stays open so
    // that the user can raise the drop. Typing 6 further down enables the angle.
    EXPECT_TRUE(palette->shadowHeight().field->isEnabled());
    EXPECT_FALSE(palette->shadowAngle().field->isEnabled());
    struct RangeRow {
        const char *typed;
        double minimum;
        double maximum;
    };
    // The range is chosen around the value: -1.5 fits in -2 to 2, 3 gets 1 to 5 and 7 gets 2 to
    // 12. The last row goes back to 0.25, which shows that the slider narrows again to -1 to 1.
    for (const RangeRow &row : {RangeRow{"-1.5", -2, 2}, RangeRow{"3", 1, 5}, RangeRow{"7", 2, 12}, RangeRow{"0.25", -1, 1}}) {
        SCOPED_TRACE(row.typed);
        type(palette->matrixCoefficient(1).field, QString::fromLatin1(row.typed));
        EXPECT_DOUBLE_EQ(rectangle->graphicShadow()->shadowTransformStruct().m12, QString::fromLatin1(row.typed).toDouble());
        EXPECT_DOUBLE_EQ(palette->matrixCoefficient(1).slider->minDoubleValue(), row.minimum);
        EXPECT_DOUBLE_EQ(palette->matrixCoefficient(1).slider->maxDoubleValue(), row.maximum);
    }
    // Three significant digits in the fields.
    type(palette->matrixCoefficient(2).field, QStringLiteral("0.123456"));
    EXPECT_EQ(palette->matrixCoefficient(2).field->text(), QStringLiteral("0.123"));
    type(palette->shadowHeight().field, QStringLiteral("6"));
    EXPECT_TRUE(palette->shadowAngle().field->isEnabled());
    EXPECT_DOUBLE_EQ(palette->shadowHeight().slider->maxDoubleValue(), 50);
    // The slider offers 50 to 200 %, a narrower span than the field, which accepts values down to
    // 5 %.
    EXPECT_DOUBLE_EQ(palette->bloomPercent().slider->minDoubleValue(), 50);
    EXPECT_DOUBLE_EQ(palette->bloomPercent().slider->maxDoubleValue(), 200);
}

TEST_F(ShadowPanelTest, WithNothingSelectedTheDropSliderChangesTheDefaultWithoutAnUndoStep)
{
    // The default gets a drop of 3, so reaching 10 must come from the slider.
    setUserDefault<CLVShadow>(vectorShadow(3, false));
    select({});
    palette->syncPanel();
    ASSERT_TRUE(palette->shadowHeight().slider->isEnabled());
    // A fifth of the way along a slider that runs from 0 to 50 is 50 / 5 = 10.
    palette->shadowHeight().slider->setValue(CLVDoubleSlider::kDoubleSliderSteps / 5);
    EXPECT_DOUBLE_EQ(userDefaultShadow()->shadowDrop(), 10);
    EXPECT_FALSE(undo().canUndo());
    // SetUp removed this key, so finding nothing here shows that the new default lives in memory
    // and was not written to the stored settings.
    EXPECT_TRUE(UserDefaults::standard().value(QString::fromLatin1(kShadowDefaultsKey)).isNone());
}

TEST_F(ShadowPanelTest, NamedShadowsAreSavedMatchedChosenAndRemoved)
{
    auto rectangle = selectShadowed(vectorShadow(7));
    const NamedShadowsPopup *menu = palette->namedShadowsMenu();
    QComboBox *popup = palette->namedShadowsPopupButton();
    ASSERT_GE(menu->saveItem(), 0);
    EXPECT_EQ(palette->currentArrowNames(), (QStringList{"Mine 1", "Mine 2", "Mine 3"}));
    // A drop of 7 matches none of the three saved shadows, so the pop-up rests on its "select"
    // entry.
    EXPECT_EQ(popup->currentIndex(), menu->selectItem());
    // With no match there is nothing to remove, so the action beeps and the list keeps its three
    // names.
    userStep([&] { palette->removeNamedShadowAction(); });
    EXPECT_EQ(beeps, 1);

    palette->saveNamedShadowAction();
    CLVSaveNamedAttribute *sheet = palette->saveNamedAttributePanel();
    ASSERT_NE(sheet, nullptr);
    QTest::keyClicks(sheet->nameField(), QStringLiteral("Long Drop"));
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    syncManager().flush();
    ASSERT_TRUE(palette->currentArrowNames().contains(QStringLiteral("Long Drop")));
    // Saving gives the current shadow a matching entry, so the pop-up moves to the new name by
    // itself.
    EXPECT_EQ(popup->currentText(), QStringLiteral("Long Drop"));

    // Another shadow, then the name chosen: the saved shadow comes back.
    rectangle->setGraphicShadow(vectorShadow(2));
    // The shadow was replaced on the graphic directly; after the sync the drop of 2 matches no
    // entry and the name is no longer shown.
    palette->syncPanel();
    EXPECT_EQ(popup->currentIndex(), menu->selectItem());
    const int item = popup->findText(QStringLiteral("Long Drop"));
    // Only the signal is raised, as the palette acts on activated and then sets the pop-up's text
    // from the shadow it applied.
    userStep([&] { Q_EMIT popup->activated(item); });
    EXPECT_DOUBLE_EQ(rectangle->graphicShadow()->shadowDrop(), 7);
    EXPECT_EQ(popup->currentText(), QStringLiteral("Long Drop"));

    // Removal takes the entry that matches the current shadow, here "Long Drop", which is why it
    // works now and beeped at the start.
    userStep([&] { Q_EMIT popup->activated(menu->removeItem()); });
    EXPECT_EQ(palette->currentArrowNames(), (QStringList{"Mine 1", "Mine 2", "Mine 3"}));
    EXPECT_EQ(popup->currentIndex(), menu->selectItem());
}

TEST_F(ShadowPanelTest, TheColourWellShowsTheShadowColour)
{
    selectShadowed(vectorShadow(4));
    // Pending events are handled before the grab, so the well has taken in the new colour.
    QApplication::processEvents();
    const QImage image = palette->shadowColorColorWell()->grab().toImage();
    // The centre is sampled to keep clear of the well's frame. A green of 0.5 is about 128 of 255,
    // and the margins leave room for small colour conversion differences.
    const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
    EXPECT_LT(centre.red(), 20);
    EXPECT_NEAR(centre.green(), 128, 10);
    EXPECT_LT(centre.blue(), 20);
    EXPECT_EQ(palette->shadowColorColorWell()->toolTip(), colorWellDescription(Color::srgb(0, 0.5, 0)));
}

} // namespace

// A text area's vector shadow has no bloom, edge or overlap: those fields say so and stay
// disabled, while the drop and the matrix stay editable; a rectangle's shadow enables them all.
TEST_F(ShadowPanelTest, ALeadTextAreaShowsNotApplicableInTheBloomEdgeAndOverlapFields)
{
    auto area = std::make_shared<CLVTextArea>();
    area->setCLVContents({QStringLiteral("Shadowed"), {}});
    // The drop is 6, the same as the rectangle gets below, so the difference in the fields comes
    // from the kind of graphic and not from the shadow.
    area->setGraphicShadow(vectorShadow(6));
    document->layers().front()->insertGraphic(area, kNotFound);
    select({area});
    palette->syncPanel();
    const QString notApplicable = QStringLiteral("--NA--");
    for (const CLVShadowPanel::ValuePair *pair :
         {&palette->bloomPercent(), &palette->edgePercent(), &palette->linewidthOverlap()}) {
        EXPECT_EQ(pair->field->text(), notApplicable);
        EXPECT_FALSE(pair->field->isEnabled());
        EXPECT_FALSE(pair->slider->isEnabled());
    }
    EXPECT_TRUE(palette->shadowHeight().field->isEnabled());
    EXPECT_TRUE(palette->matrixCoefficient(0).field->isEnabled());

    // Selecting a rectangle must undo the disabled state: the palette reuses the same fields, and
    // the placeholder text must not linger in them.
    selectShadowed(vectorShadow(6));
    for (const CLVShadowPanel::ValuePair *pair :
         {&palette->bloomPercent(), &palette->edgePercent(), &palette->linewidthOverlap()}) {
        EXPECT_NE(pair->field->text(), notApplicable);
        EXPECT_TRUE(pair->field->isEnabled());
    }
}

// The target pop-up is enabled for a path whose annotation is in use; choosing "Annotation" shows
// and edits the annotation's shadow (undoably) and leaves the path's own alone.
TEST_F(ShadowPanelTest, TheAnnotationTargetEditsTheAnnotationShadow)
{
    auto path = std::make_shared<AnnotatedShadowPath>();
    path->bezCreateWithRect({10, 10, 40, 20});
    // Kept in a variable so that the test can later check that the path still holds this very
    // object.
    const auto own = vectorShadow(4);
    path->setGraphicShadow(own);
    path->shadow = vectorShadow(9);
    document->layers().front()->insertGraphic(path, kNotFound);
    select({path});
    palette->syncPanel();
    QComboBox *target = palette->shadowTargetPopupButton();
    EXPECT_TRUE(target->isEnabled());
    EXPECT_EQ(target->currentIndex(), int(CLVShadowPanel::Target::Graphic));
    EXPECT_EQ(palette->panelTarget(), own);

    target->setCurrentIndex(int(CLVShadowPanel::Target::Annotation));
    // The index alone would just change the display; activated is what makes the palette switch
    // its target.
    Q_EMIT target->activated(int(CLVShadowPanel::Target::Annotation));
    syncManager().flush();
    EXPECT_TRUE(path->inspecting);
    EXPECT_EQ(palette->panelTarget(), path->shadow);
    // The annotation's shadow has no bloom to edit, so its field shows the same placeholder as for
    // a text area, although the path itself is a rectangle.
    EXPECT_EQ(palette->bloomPercent().field->text(), QStringLiteral("--NA--"));

    // The old shadow is held here because the edit puts a new object in its place. Undo must bring
    // back this same object, not a copy with equal values.
    const auto annotationBefore = path->shadow;
    type(palette->shadowHeight().field, QStringLiteral("12"));
    EXPECT_DOUBLE_EQ(path->shadow->shadowDrop(), 12);
    EXPECT_EQ(path->graphicShadow(), own);
    undo().undo();
    EXPECT_EQ(path->shadow, annotationBefore);

    // An annotation out of use is no longer inspected and the pop-up goes back to "Graphic".
    path->inUse = false;
    palette->syncPanel();
    // The sync also clears the flag on the path, so its annotation is not taken as the target if
    // it comes into use again.
    EXPECT_FALSE(path->inspecting);
    EXPECT_FALSE(target->isEnabled());
    EXPECT_EQ(palette->panelTarget(), own);
}
