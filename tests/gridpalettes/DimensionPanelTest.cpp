// The dimension palette's number settings: the default for new dimensions with nothing selected,
// two measuring graphics changed under one undo step, the forms the scale offers and the
// precision titles of a form; the connector settings of a connector that carries a dimension; a
// measurement the graphic rewrites shown at once; the length a knob drag set shown at once.
#include "../panels/GraphicPanelTestDrawing.h"

#include "model/connectors/CLVConnector.h"
#include "model/dimensiongraphics/CLVFullDimension.h"
#include "model/graphic/CLVConnectorSpec.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/MeasurementReport.h"
#include "model/path/CLVBezier.h"
#include "model/hosts/GraphicRoles.h"
#include "model/layer/CLVScale.h"
#include "model/roles/ContentMetricsRole.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "support/RoleAnswers.h"
#include "ui/palettes/dimension/CLVDimensionPanel.h"

#include "ui/panels/CLVColorWell.h"
#include "ui/panels/CLVDoubleSlider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// A measuring path that carries a dimension and reports a length.
class MeasuringGraphic : public CLVBezier, public AutoDimensionRole {
public:
    // The line runs from x 10 to x 82, so its 72 points agree with the first value of length. The
    // annotation is a factory default dimension, which gives the tests known starting values such
    // as a void of 4 and an overhang of 8.
    MeasuringGraphic()
    {
        BezierPath line;
        line.moveTo({10, 10});
        line.lineTo({82, 10});
        setBezPath(line);
        setAnnotation(std::make_unique<CLVDimensionAnnotation>(CLVDimensionAnnotation::makeDefaultDefault()));
    }
    GraphicRole *roleFor(RoleId role) override
    {
        // Answers for the automatic dimension role here and leaves other roles to the path.
        // CLVBezier::roleFor is an argument, so it runs on each call, even when this class gives
        // the answer.
        return test::answerRoles<AutoDimensionRole>(this, role, CLVBezier::roleFor(role));
    }
    // Null when the path has no annotation or one that is not a dimension. The lookup is made on
    // each call, so it finds whatever annotation the path holds at that moment.
    CLVDimensionAnnotation *dimension() override { return annotation() ? annotation()->asDimensionAnnotation() : nullptr; }
    // Length is the one report this graphic supports, which is why the report popup offers Length
    // and greys out Area while such graphics are selected.
    bool supportsDimensionReport(std::int32_t kind) override { return kind == kReportLength; }
    // The kind, index and connector are ignored: callers get one entry made from the length field,
    // not from the path, so a test can change the measurement without moving a point.
    std::optional<std::vector<CLVReportInfo>> dimensionReport(std::int32_t, Index, const CLVConnectorSpec *) override
    {
        return std::vector<CLVReportInfo>{CLVReportInfo::reportWithDimensionReport(kReportLength, length)};
    }
    // Dereferences without a check, so the graphic must still carry its dimension. The constructor
    // attaches one.
    CLVDimensionAnnotation &held() { return *dimension(); }
    // Measured again, as a change of the graphic's geometry lays its dimension out again.
    void remeasure(double newLength)
    {
        // The new length has to be in place before the annotation is built, because the build
        // writes the text from what the graphic reports.
        length = newLength;
        held().buildAnnotationForPath(*this, nullptr);
    }
    // Starts equal to the path's real length; after remeasure the two may differ, as the path
    // stays at 72 points.
    double length = 72;
};

// Gives each test a visible palette over the drawing and two measuring graphics on its front
// layer, with nothing selected. Controls then edit the default dimension until show selects
// something. The default lives in static state and in the user defaults, so it is reset both
// before and after a test; otherwise one test's choices would be the starting values of the next.
class DimensionPanelTest : public ::testing::Test, protected test::GraphicPanelTestDrawing {
protected:
    void SetUp() override
    {
        // The stored default and the one in memory are separate, so both are cleared, and before
        // the palette is made.
        UserDefaults::standard().removeValue(QString::fromLatin1(kDimensionDefaultsKey));
        CLVDimensionAnnotation::editableUserDefaultDimension() = CLVDimensionAnnotation::makeDefaultDefault();
        palette = std::make_unique<CLVDimensionPanel>();
        palette->window()->show();
        palette->setMainWindowDocument(document);
        // The loop runs over the addresses of the two members, so each assignment fills the member
        // itself. Both graphics go to the front layer, where a test can select them alone or
        // together.
        for (auto *made : {&first, &second}) {
            *made = std::make_shared<MeasuringGraphic>();
            document->layers().front()->insertGraphic(*made, kNotFound);
        }
        // Starts from an empty selection, the state in which the palette shows and edits the
        // default dimension.
        show({});
    }
    void TearDown() override
    {
        // The palette goes first, so that none is left showing the default while it is put back.
        palette.reset();
        UserDefaults::standard().removeValue(QString::fromLatin1(kDimensionDefaultsKey));
        CLVDimensionAnnotation::editableUserDefaultDimension() = CLVDimensionAnnotation::makeDefaultDefault();
    }
    void show(std::vector<std::shared_ptr<CLVGraphic>> graphics)
    {
        // The selection comes before the sync, since the palette reads the selected graphics when
        // it syncs. Calling syncPanel directly brings the controls up to date before the next line
        // of the test.
        select(std::move(graphics));
        palette->syncPanel();
    }
    void choose(QComboBox *popup, const QString &title)
    {
        // findText gives -1 for a title the popup lacks. The assertion then leaves this helper,
        // but not the test that called it.
        const int item = popup->findText(title);
        ASSERT_GE(item, 0) << title.toStdString();
        // setCurrentIndex does not send activated, which Qt keeps for a choice by the user, so the
        // signal is emitted by hand. Both lie inside one userStep, so that whatever the choice
        // changes is gathered into a single undo step.
        userStep([&] {
            popup->setCurrentIndex(item);
            Q_EMIT popup->activated(item);
        });
    }
    [[nodiscard]] static bool enabled(QComboBox *popup, const QString &title)
    {
        // A QComboBox keeps its entries in a QStandardItemModel unless given another model, and
        // the enabled state is on the model's item. The title must be in the popup: for an unknown
        // one findText gives -1, for which there is no item.
        auto *model = qobject_cast<QStandardItemModel *>(popup->model());
        return model->item(popup->findText(title))->isEnabled();
    }

    std::unique_ptr<CLVDimensionPanel> palette;
    // Comes first in the selections of two, which makes it the lead graphic whose values the
    // palette shows.
    std::shared_ptr<MeasuringGraphic> first;
    std::shared_ptr<MeasuringGraphic> second;
};

TEST_F(DimensionPanelTest, WithNothingSelectedTheDefaultChangesAndCommandStoresIt)
{
    // With no selection the choice goes to the default in memory. It still passes through
    // userStep, so the empty undo stack checked below shows that changing the default records
    // nothing.
    choose(palette->dimUnitsPopup(), QStringLiteral("Abbreviate"));
    EXPECT_EQ(CLVDimensionAnnotation::userDefaultDimension().dimensionUnits(), kDimensionUnitsAbbreviate);
    EXPECT_FALSE(undo().canUndo());
    // Graphics that already exist have their own dimension and do not follow the default.
    EXPECT_EQ(first->held().dimensionUnits(), kDimensionUnitsNothing);
    // The argument is the mask of modifier keys. Zero is a plain click, which leaves the user
    // defaults untouched; the command mask used next writes the default there.
    palette->useCurrentForNewItemsButtonAction(std::uint64_t(0));
    EXPECT_TRUE(UserDefaults::standard().value(QString::fromLatin1(kDimensionDefaultsKey)).isNone())
        << "a plain click keeps it for this run";
    palette->useCurrentForNewItemsButtonAction(kPanelCommandKeyMask);
    const PlistValue stored = UserDefaults::standard().value(QString::fromLatin1(kDimensionDefaultsKey));
    ASSERT_TRUE(stored.isDictionary());
    // The units are stored under their name as text, not as the number of the constant.
    EXPECT_EQ(stored.toDictionary().value(QStringLiteral("DimensionUnits")).toString(), QStringLiteral("Abbreviate"));
    // The factory reset forgets it.
    palette->restoreFactoryDefaults();
    EXPECT_EQ(CLVDimensionAnnotation::userDefaultDimension().dimensionUnits(), kDimensionUnitsNothing);
}

TEST_F(DimensionPanelTest, TwoSelectedDimensionsChangeUnderOneUndoStepEachBackToItsOwn)
{
    // Gives the second dimension other units than the first, so that the undo has two different
    // values to bring back. Set on the dimension directly, this makes no undo step of its own.
    second->held().setDimensionUnits(kDimensionUnitsFullUnits);
    show({first, second});
    // The popup enables the reports the selected graphics support, and both support Length alone.
    EXPECT_TRUE(enabled(palette->reportPopup(), dimensionReportName(kReportLength, true)));
    EXPECT_FALSE(enabled(palette->reportPopup(), dimensionReportName(kReportArea, true)));
    choose(palette->dimUnitsPopup(), QStringLiteral("Punctuation"));
    EXPECT_EQ(first->held().dimensionUnits(), kDimensionUnitsPunctuation);
    EXPECT_EQ(second->held().dimensionUnits(), kDimensionUnitsPunctuation);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Dimension Units"));
    ASSERT_TRUE(undo().undo());
    // Each graphic gets its own earlier value: a step that remembered one value for the whole
    // selection would give both the same units.
    EXPECT_EQ(first->held().dimensionUnits(), kDimensionUnitsNothing);
    EXPECT_EQ(second->held().dimensionUnits(), kDimensionUnitsFullUnits);
    EXPECT_FALSE(undo().canUndo()) << "one step";
}

TEST_F(DimensionPanelTest, ArrowsAndTheVoidGoOntoTheSelectedDimension)
{
    show({first});
    // The action is called directly with the box's new state. The assertion after it guards the
    // dereferences that follow, since dimensionArrow can be null.
    userStep([&] { palette->arrowAtStartCheckboxAction(true); });
    ASSERT_TRUE(first->held().dimensionArrow());
    EXPECT_TRUE(first->held().dimensionArrow()->arrowAtFrontEnd());
    EXPECT_TRUE(palette->arrowFormPopUp()->isEnabled()) << "an arrow with an end offers its forms";
    // Picks the fourth listed form by its place, so the test depends on no particular title. The
    // popup action takes the title, and arrowFormName turns the stored form back into one for the
    // comparison.
    const QString form = CLVArrow::arrowFormNameStrings().value(3);
    userStep([&] { palette->arrowFormPopupAction(form); });
    EXPECT_EQ(CLVArrow::arrowFormName(first->held().dimensionArrow()->arrowForm(), true), form);
    EXPECT_TRUE(first->held().dimensionArrow()->arrowAtFrontEnd()) << "a new form keeps the ends";
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Arrow Style"));
    // The void is a distance: a negative entry counts as its size.
    userStep([&] { palette->dimVoidAction(-palette->scaleToTargetUnits(7)); });
    // The action takes a length in the palette's units: 7 points are converted, negated and
    // entered, and 7 points come out. The small tolerance covers the conversion there and back.
    EXPECT_NEAR(first->held().dimensionVoid(), 7, 1e-9);
    ASSERT_TRUE(undo().undo());
    // Compared exactly, because undo brings back the old value of 4 itself and converts nothing.
    EXPECT_EQ(first->held().dimensionVoid(), 4);
}

TEST_F(DimensionPanelTest, TheScaleOffersItsFormsAndTheFormItsPrecisions)
{
    // One case each: the units of the layer's scale, a form they offer and one they do not. Metres
    // offer cm but not Feet-Inches, while inches offer Feet-Inches and fraction Inches but not
    // Yards-Feet.
    struct Row {
        CLVUnits units;
        const char *enabled;
        const char *disabled;
    };
    for (const Row &row : {Row{CLVUnits::meters(), "cm", "Feet-Inches"}, Row{CLVUnits::inches(), "Feet-Inches", "Inches"},
                           Row{CLVUnits::inches(), "fraction Inches", "Yards-Feet"}}) {
        SCOPED_TRACE(row.enabled);
        // Nothing is selected here, so the scale of the active layer decides. It is changed behind
        // the palette's back, hence the sync before the popup is read.
        document->activeLayer()->clvScale().setUnits(row.units);
        palette->syncPanel();
        EXPECT_TRUE(enabled(palette->dimFormPopup(), QString::fromLatin1(row.enabled)));
        EXPECT_FALSE(enabled(palette->dimFormPopup(), QString::fromLatin1(row.disabled)));
    }
    // Fractions list None and 1/2 to 1/64; a stored 4 is 1/16.
    show({first});
    // The form is chosen first because it decides which titles the precision popup lists. The
    // scale is still in inches from the last row.
    choose(palette->dimFormPopup(), QStringLiteral("Fractions"));
    first->held().setDimensionPrecision(4);
    palette->syncPanel();
    // None and the six fractions 1/2, 1/4, 1/8, 1/16, 1/32 and 1/64 make seven. The stored
    // precision is the power of two in the denominator: 4 gives 1/16, as 2 to the 4th is 16, and
    // 1/64 is stored as 6.
    EXPECT_EQ(palette->dimPrecisionPopup()->count(), 7);
    EXPECT_EQ(palette->dimPrecisionPopup()->currentText(), QStringLiteral("1/16"));
    choose(palette->dimPrecisionPopup(), QStringLiteral("1/64"));
    EXPECT_EQ(first->held().dimensionPrecision(), 6);
}

TEST_F(DimensionPanelTest, TheBoxOfTheDefaultShowsAtOnceAndTwoSelectedChangeUnderOneStep)
{
    const Color red = Color::rgb(CLVSupportedColorSpace::SRGB, 1, 0, 0, 1);
    // Nothing is selected, so both fill actions edit the default's box. They run outside userStep
    // and with no sync after them, so the checks on the controls below show that the actions
    // refresh the palette themselves.
    palette->dimFillCheckboxAction(true);
    palette->dimFillColorAction(red);
    const std::shared_ptr<const CLVGraphicStyle> &style = CLVDimensionAnnotation::userDefaultDimension().dimensionBoxStyle();
    // The box style can be null, so it is checked before its fill is read.
    ASSERT_TRUE(style);
    EXPECT_TRUE(style->drawsFill());
    EXPECT_EQ(style->fillColor(), red);
    EXPECT_TRUE(palette->dimFillCheckbox()->isChecked());
    EXPECT_EQ(palette->dimFillColorWell()->color(), red) << "the palette shows the default's box at once";
    // The text page's settings reach the default too.
    palette->annotatePositionAction(25);
    EXPECT_EQ(CLVDimensionAnnotation::userDefaultDimension().annotatePosition(), 25);
    EXPECT_FALSE(undo().canUndo());

    show({first, second});
    // The width of 2.6 becomes 3 on both graphics. The factory box has a width of 1, which the
    // undo below has to bring back for each.
    userStep([&] { palette->dimLineWidthAction(2.6); });
    for (MeasuringGraphic *graphic : {first.get(), second.get()})
        EXPECT_EQ(graphic->held().dimensionBoxStyle()->lineWidth(), 3) << "graphics take whole points";
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Dimension Border"));
    ASSERT_TRUE(undo().undo());
    for (MeasuringGraphic *graphic : {first.get(), second.get()})
        EXPECT_EQ(graphic->held().dimensionBoxStyle()->lineWidth(), 1);
    EXPECT_FALSE(undo().canUndo()) << "one step";
}

TEST_F(DimensionPanelTest, TheWitnessLinesShowTheFieldsOfTheGraphicsGroups)
{
    // The group in use decides which witness line variables the popup enables. The linear group
    // has Standoff, Extension and Length.
    first->held().setDimensionVariablesInUse(kDimensionVariablesLinear);
    // The witness line controls are on this tab, so it is opened before the palette is synced to
    // the selection.
    palette->setPanelTabSelection(kDimensionWitnessTab);
    show({first});
    // The limits keep the parts from outgrowing the line. Standoff may reach 100 - 8 = 92 and
    // Extension 100 - 4 = 96, what the other leaves of the size; Length may shrink to 8 + 4 = 12,
    // the sum of both.
    struct Row {
        const char *variable;
        double low, high, value;
    };
    // Size 100, overhang 8 and standoff 4.
    for (const Row &row : {Row{"Standoff", 0, 92, 4}, Row{"Extension", 0, 96, 8}, Row{"Length", 12, 250, 100}}) {
        SCOPED_TRACE(row.variable);
        choose(palette->witnessLineLabelPopUp(), QString::fromLatin1(row.variable));
        const CLVDoubleSlider *slider = palette->witnessLineVariable().slider;
        // The rows are in points while the slider works in the palette's units, so each expected
        // number goes through the same conversion.
        EXPECT_NEAR(slider->minDoubleValue(), palette->scaleToTargetUnits(row.low), 1e-9);
        EXPECT_NEAR(slider->maxDoubleValue(), palette->scaleToTargetUnits(row.high), 1e-9);
        EXPECT_NEAR(slider->doubleValue(), palette->scaleToTargetUnits(row.value), 1e-6);
        EXPECT_TRUE(slider->isEnabled());
    }
    // A linear dimension has no Gap.
    EXPECT_FALSE(enabled(palette->witnessLineLabelPopUp(), QStringLiteral("Gap")));

    // Two report dimensions: the standoff of both, undone together.
    for (MeasuringGraphic *graphic : {first.get(), second.get()})
        graphic->held().setDimensionVariablesInUse(kDimensionVariablesReport);
    // Now both dimensions use the report group, which has a standoff of its own and no Length.
    show({first, second});
    choose(palette->witnessLineLabelPopUp(), QStringLiteral("Standoff"));
    EXPECT_FALSE(enabled(palette->witnessLineLabelPopUp(), QStringLiteral("Length")));
    // The same Standoff entry as before now writes reportStandoff, because the group in use picks
    // the field behind the label. The linear standoff must therefore still be 4 afterwards.
    userStep([&] { palette->valueWitnessLineAction(palette->scaleToTargetUnits(20)); });
    EXPECT_NEAR(first->held().reportStandoff(), 20, 1e-9);
    EXPECT_NEAR(second->held().reportStandoff(), 20, 1e-9);
    EXPECT_EQ(first->held().dimensionStandoff(), 4) << "the linear standoff stays";
    ASSERT_TRUE(undo().undo());
    // 8 is the factory value of the report standoff, unlike the 4 of the linear one, so a mix-up
    // of the two fields would show here as well.
    EXPECT_EQ(first->held().reportStandoff(), 8);
    EXPECT_EQ(second->held().reportStandoff(), 8);
}

TEST_F(DimensionPanelTest, TheLengthAKnobDragSetIsTheOneShown)
{
    // A dimension that is a graphic of its own, with knobs to drag, in place of a path that
    // carries one.
    auto free = std::make_shared<CLVFullDimension>();
    BezierPath path;
    path.moveTo({0, 0});
    path.lineTo({100, 0});
    free->setBezPath(std::move(path));
    document->layers().front()->insertGraphic(free, kNotFound);
    palette->setPanelTabSelection(kDimensionWitnessTab);
    show({free});
    // Starts on a variable that neither drag touches, so each title checked below must come from
    // the palette's own switch.
    choose(palette->witnessLineLabelPopUp(), QStringLiteral("Extension"));
    // Knob 16 (the standoff), then 18 (the length): the palette follows each drag.
    const struct {
        Index knob;
        const char *shown;
        double (CLVFullDimension::*value)() const;
    } drags[] = {{kFullDimensionStandoffKnob, "Standoff", &CLVFullDimension::dimensionStandoff},
                 {kFullDimensionSizeKnob, "Length", &CLVFullDimension::dimensionSize}};
    for (const auto &drag : drags) {
        SCOPED_TRACE(drag.shown);
        // Made anew in each round, so both drags move by the same 10 points upwards whatever the
        // call does with the variable.
        Point vector{0, -10};
        userStep([&] { (void)free->resizeByMovingKnob(drag.knob, vector, 0); });
        // There is no syncPanel after the drag: the palette has to follow by itself. The expected
        // value is read from the dimension, so the test does not fix how far a drag changes it.
        EXPECT_EQ(palette->witnessLineLabelPopUp()->currentText(), QString::fromLatin1(drag.shown));
        EXPECT_NEAR(palette->witnessLineVariable().slider->doubleValue(), palette->scaleToTargetUnits(((*free).*drag.value)()), 1e-6);
    }
}

TEST_F(DimensionPanelTest, TypingMovesTheRangeToTheMeasuredCharacters)
{
    // A path whose dimension is not measured again, so the typed text stays as typed.
    auto path = std::make_shared<CLVBezier>();
    BezierPath line;
    line.moveTo({0, 0});
    line.lineTo({100, 0});
    path->setBezPath(line);
    auto dimension = std::make_unique<CLVDimensionAnnotation>(CLVDimensionAnnotation::makeDefaultDefault());
    dimension->setAnnotateText(AttributedText{QStringLiteral("Span 12.5 m"), {}});
    // The range marks the measured characters as start and length: "Span " is 5 characters long
    // and "12.5" has 4.
    dimension->setDimensionRange({5, 4});
    path->setAnnotation(std::move(dimension));
    document->layers().front()->insertGraphic(path, kNotFound);
    show({path});
    // Looks the dimension up through the path each time, so no pointer is kept over an edit that
    // may put another annotation in its place.
    const auto held = [&path] { return path->annotation()->asDimensionAnnotation(); };
    userStep([&] { palette->textDidChange(QStringLiteral("Total span 12.5 m")); });
    ASSERT_TRUE(held());
    // "12.5" is found again behind "Total span ", which has 11 characters, so the range moves from
    // 5 to 11 and keeps its length of 4.
    EXPECT_EQ(held()->dimensionRange(), (CLVRange{11, 4}));
    EXPECT_EQ(held()->dimensionDimension(), QStringLiteral("12.5"));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Dimension Text"));
    EXPECT_EQ(held()->annotationShowMode(), kAnnotationShowShow);
    // With the measured characters gone the range stays where it was.
    userStep([&] { palette->textDidChange(QStringLiteral("Total span m")); });
    // The typed text has 12 characters, so a range from 11 with a length of 4 reaches beyond its
    // end. It cannot be taken as a valid span of the text after such an edit.
    EXPECT_EQ(held()->dimensionRange(), (CLVRange{11, 4}));
    EXPECT_EQ(held()->annotationShowMode(), kAnnotationShowShow) << "the show mode is the dimension's own";
}

// A connector is a path, so it can carry a dimension: the lines page then sets its connector, one
// step per change, as the connectors palette does.
TEST_F(DimensionPanelTest, TheLinesPageSetsTheConnectorOfAConnectorCarryingADimension)
{
    // The class table makes a plain graphic pointer, and the cast gives null if the class were not
    // a connector.
    auto connector = std::dynamic_pointer_cast<CLVConnector>(graphicClassNamed(u"CLVConnector")->make());
    ASSERT_TRUE(connector);
    connector->bezPath().moveTo({100, 100});
    connector->bezPath().lineTo({200, 100});
    connector->setAnnotation(std::make_unique<CLVDimensionAnnotation>(CLVDimensionAnnotation::makeDefaultDefault()));
    // The points were added to the path in place, so the bounds are marked as out of date before
    // the connector goes into the layer.
    connector->invalidateBounds();
    document->layers().front()->insertGraphic(connector, kNotFound);
    // The palette counts in points from here on, so the 30 typed below is 30 points whatever the
    // locale's units are.
    palette->fineScale().setUnitsFineScale(CLVUnits::points());
    palette->fineScale().syncFormatters();
    // Returns a copy, since a lambda with a deduced return type drops the reference. Each call
    // therefore gives the state of that moment, and the first one can be kept for comparison after
    // the undos.
    const auto spec = [&connector] { return connector->connectionTarget().connectorSpec(); };
    const auto range = [this] {
        return std::pair{palette->connectorRange().slider->minDoubleValue(), palette->connectorRange().slider->maxDoubleValue()};
    };

    // This dimension sits on an ordinary path, so the three connector controls must be off,
    // although the selection does have a dimension.
    show({first});
    EXPECT_FALSE(palette->dynamicTargetCheckbox()->isEnabled()) << "a dimension that is no connector";
    EXPECT_FALSE(palette->connectorResolutionPopUp()->isEnabled());
    EXPECT_FALSE(palette->connectorRange().field->isEnabled());

    show({connector});
    const CLVConnectorSpec before = spec();
    ASSERT_TRUE(palette->dynamicTargetCheckbox()->isEnabled());
    EXPECT_TRUE(palette->connectorResolutionPopUp()->isEnabled());
    ASSERT_TRUE(spec().dynamicSnapDistance());
    EXPECT_TRUE(palette->dynamicTargetCheckbox()->isChecked());
    // A dynamic target measures its range in handle widths, from 0.5 to 15. The fixed one below is
    // in points, from 5 to 50, so the slider's limits depend on the checkbox.
    EXPECT_EQ(range(), (std::pair{0.5, 15.0})) << "handle widths";
    EXPECT_EQ(palette->connectorRange().field->text(), QString::asprintf("%.1f", spec().snapDistance()));
    EXPECT_EQ(palette->connectorResolutionPopUp()->currentText(),
              CLVConnectorSpec::nameFromConnectorResolution(spec().connectorResolution(), true).value_or(QString()));

    // Off: the fixed range in points and its own distance.
    userStep([&] { palette->dynamicTargetCheckbox()->click(); });
    // Switching the kind also replaces the distance with the fixed kind's default, because a
    // number of handle widths means nothing as points.
    EXPECT_FALSE(spec().dynamicSnapDistance());
    EXPECT_EQ(spec().snapDistance(), CLVConnectorSpec::kDefaultNativeTargetRange);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Dynamic Target"));
    palette->syncPanel();
    EXPECT_EQ(range(), (std::pair{5.0, 50.0}));
    typeIntoField(palette->connectorRange().field, QStringLiteral("30"));
    EXPECT_EQ(spec().snapDistance(), 30);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Connector Range"));
    const QString quarters = CLVConnectorSpec::nameFromConnectorResolution(CLVConnectorSpec::kQuartersResolution, true).value_or(QString());
    choose(palette->connectorResolutionPopUp(), quarters);
    EXPECT_EQ(spec().connectorResolution(), CLVConnectorSpec::kQuartersResolution);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Connector Resolution"));

    // Three steps, undone in turn: the resolution, the typed range and the checkbox. The last
    // brings back both the dynamic switch and the old distance, as one click had changed them
    // together.
    for (int step = 0; step < 3; ++step)
        ASSERT_TRUE(undo().undo()) << step;
    EXPECT_TRUE(spec().dynamicSnapDistance());
    EXPECT_EQ(spec().snapDistance(), before.snapDistance());
    EXPECT_EQ(spec().connectorResolution(), before.connectorResolution());
    // Connector edits and their undos must leave the annotation on the path alone.
    ASSERT_TRUE(connector->annotation() && connector->annotation()->asDimensionAnnotation()) << "the dimension stays";
}

// The palette follows a measurement the graphic rewrites (no selection change, no edit of its own)
// while it shows that one graphic; with two selected it waits for the selection's own news, and
// another graphic's new measurement is not told.
TEST_F(DimensionPanelTest, AMeasurementRewrittenWhileOneIsSelectedShowsAtOnce)
{
    // Builds the annotation once, so the dimension has a measured text before the palette first
    // shows it.
    first->remeasure(72);
    show({first});
    const auto shown = [this] { return palette->annotateTextView()->toPlainText(); };
    const QString before = shown();
    ASSERT_EQ(before, first->held().annotateText()->text);
    // Nothing is selected or synced between this call and the check, so the text view can change
    // only through the news of the measurement.
    first->remeasure(144);
    // Makes sure the text really changed; with equal texts the comparison that follows would prove
    // nothing.
    ASSERT_NE(first->held().annotateText()->text, before);
    EXPECT_EQ(shown(), first->held().annotateText()->text);

    show({first, second});
    ASSERT_EQ(shown(), first->held().annotateText()->text) << "the lead graphic is the first";
    const QString ofTwo = shown();
    first->remeasure(216);
    // The old text stays although the lead graphic was the one measured again. The palette catches
    // up at the next sync.
    EXPECT_EQ(shown(), ofTwo);

    // Only the selected graphic's new measurement is told: every other one (a change of scale
    // rewrites them all) would resync the palette once each.
    int told = 0;
    // The callback holds a reference to the local counter, so the observer has to be removed
    // before the test ends.
    const ObserverToken counting = NotificationCenter::defaultCenter().addObserver(
        [&told](const Notification &) { ++told; }, QString::fromLatin1(kDimensionDidRemeasureNotification));
    show({first});
    // The second graphic is not selected now, so its new measurement sends no notification, while
    // the first one's sends exactly one.
    second->remeasure(288);
    EXPECT_EQ(told, 0);
    first->remeasure(300);
    EXPECT_EQ(told, 1);
    NotificationCenter::defaultCenter().removeObserver(counting);
}

TEST_F(DimensionPanelTest, UseCurrentTakesOnlyTheDimensionsOwnGroups)
{
    // The overhang belongs to the linear group in use and the report standoff to the other group.
    // The units belong to neither and are taken over in any case.
    first->held().setDimensionVariablesInUse(kDimensionVariablesLinear);
    first->held().setDimensionOverhang(20);
    first->held().setReportStandoff(30);
    first->held().setDimensionUnits(kDimensionUnitsAbbreviate);
    show({first});
    palette->useCurrentForNewItemsButtonAction(kPanelCommandKeyMask);
    const CLVDimensionAnnotation &made = CLVDimensionAnnotation::userDefaultDimension();
    EXPECT_EQ(made.dimensionOverhang(), 20);
    // The default keeps its factory 8 and does not take the 30, since this dimension does not use
    // the report group.
    EXPECT_EQ(made.reportStandoff(), 8) << "not the dimension's group";
    EXPECT_EQ(made.dimensionUnits(), kDimensionUnitsAbbreviate);
    const PlistValue stored = UserDefaults::standard().value(QString::fromLatin1(kDimensionDefaultsKey));
    ASSERT_TRUE(stored.isDictionary());
    // A damaged stored default opens the factory one.
    UserDefaults::standard().setValue(QString::fromLatin1(kDimensionDefaultsKey), PlistValue::string(QStringLiteral("junk")));
    // Reads the stored default back. A string is no dictionary, so the factory default is used and
    // the units fall from Abbreviate back to Nothing.
    palette->useDefaultForNewItemsButtonAction(std::uint64_t(0));
    EXPECT_EQ(CLVDimensionAnnotation::userDefaultDimension().dimensionUnits(), kDimensionUnitsNothing);
}

} // namespace
} // namespace velloran
