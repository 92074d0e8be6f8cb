// The colour-space targets of a path: a coloured brush in place of everything else, arrows with
// colours of their own, dash spaces painted in a colour, the annotation as a target of its own,
// and the layer's undoable conversion over them.
#include "model/path/periphery/CLVBezierPeriphery.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVMutableArrow.h"
#include "attributes/CLVGraphicStyle.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/document/LayerInspectorRecord.h"
#include "model/path/CLVBezier.h"
#include "../support/FakeViewHost.h"
#include "PathPeripheryDoubles.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using enum CLVSupportedColorSpace;

// Fill is off, so the line colour is the only colour this style draws, and a test that passes one
// colour knows which space the style stands for.
std::shared_ptr<const CLVGraphicStyle> lineStyleIn(const Color &line)
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(false);
    style.setDrawsLine(true);
    style.setLineColor(line);
    return std::make_shared<const CLVGraphicStyle>(style);
}

// One open segment with a stroke-only style. The style is held as a shared pointer to const, so a
// test can compare pointers to tell whether a conversion replaced it.
std::shared_ptr<CLVBezier> colouredPath(const Color &line)
{
    auto path = std::make_shared<CLVBezier>();
    path->bezPath().moveTo({0, 0});
    path->bezPath().lineTo({50, 20});
    path->setGraphicStyle(lineStyleIn(line));
    return path;
}

// An arrow with a head at its back end, drawn in the style or in the path's colours.
std::shared_ptr<const CLVArrow> styledArrow(std::shared_ptr<const CLVGraphicStyle> style, bool useCurveColours)
{
    CLVMutableArrow arrow;
    arrow.setArrowAtBackEnd(true);
    // This flag decides whether the arrow counts: with true it takes the path's colours and its
    // own style is left out of the conversion, with false that style becomes a further colour
    // target.
    arrow.setUseCurveFillAndStrokeColor(useCurveColours);
    arrow.setArrowGraphicStyle(std::move(style));
    // Copied rather than read back from its dictionary, which would give an uncoded colour a code.
    return std::make_shared<const CLVArrow>(static_cast<const CLVArrow &>(arrow));
}

std::shared_ptr<const CLVDashPattern> dashesWithSpaceColour(const Color &space)
{
    CLVMutableDashPattern pattern;
    pattern.setDash(true);
    pattern.setCountDash(2);
    pattern.setPatternDash({4, 2});
    // The spaces need both this flag and a colour. A test can then give the spaces another colour
    // space than the line and see whether the path takes them into account.
    pattern.setUseColorSpaceDash(true);
    pattern.setColorSpaceDash(space);
    return std::make_shared<const CLVDashPattern>(pattern);
}

// Counts by dynamic type, because one attribute list can mix styles, arrows, dash patterns and
// brushes. An object of a class derived from Kind counts as well, and a null entry adds nothing,
// since casting a null pointer gives null.
template <typename Kind>
int countOfKind(const CLVGraphic::AttributeList &attributes)
{
    int count = 0;
    for (const auto &attribute : attributes)
        count += dynamic_cast<const Kind *>(attribute.get()) != nullptr;
    return count;
}

TEST(PathColorSpaces, AColouredBrushStandsForThePathAndIsAllThatConverts)
{
    auto path = colouredPath(Color::srgb(1, 0, 0));
    // The line is sRGB, the dash spaces are grey and the brush is CMYK. The plain CMYK answer
    // below can therefore come only from the brush; a mixture would answer Various.
    path->setDashPattern(dashesWithSpaceColour(Color::gray(0.5)));
    path->setBrush(test::colouredBrush(BrushStyle::FromBrush, Color::cmyk(0, 1, 0, 0)));
    EXPECT_EQ(path->clvSupportedColorSpace(), CMYK);
    EXPECT_EQ(path->unmappedColorDictionaries(), CLVGraphic::AttributeList{path->brush()});

    const auto mapped = path->mappedColorDictionariesWithSupportedColorSpace(SRGB);
    ASSERT_TRUE(mapped.has_value());
    ASSERT_EQ(mapped->size(), 1u);
    // Both pointers are kept before the mapping. Finding the same ones afterwards shows that style
    // and dashes were left alone, not swapped for equal copies.
    const auto style = path->graphicStyle();
    const auto dashes = path->dashPattern();
    path->mapWithColorDictionaries(*mapped);
    EXPECT_EQ(path->clvSupportedColorSpace(), SRGB);
    EXPECT_EQ(path->graphicStyle(), style);
    EXPECT_EQ(path->dashPattern(), dashes);
    // Already in the target space: nothing to convert.
    EXPECT_FALSE(path->mappedColorDictionariesWithSupportedColorSpace(SRGB).has_value());

    // "From Path" draws in the path's colours: the base answers alone.
    path->setBrush(test::colouredBrush(BrushStyle::FromPath, Color::cmyk(0, 1, 0, 0)));
    EXPECT_EQ(path->clvSupportedColorSpace(), SRGB);
    // The dash pattern with its grey spaces is still set here, yet it is not listed: with a brush
    // on the path, the dash spaces stay out of the answer even when the brush draws in the path's
    // colours.
    EXPECT_EQ(countOfKind<CLVDashPattern>(path->unmappedColorDictionaries()), 0);
}

TEST(PathColorSpaces, ArrowsJoinOnlyWithColoursOfTheirOwn)
{
    auto path = colouredPath(Color::srgb(0, 0, 1));
    // Both halves of this test use an equal CMYK arrow style on an sRGB path; just the flag
    // differs, so it alone accounts for the change from SRGB to Various.
    path->setArrow(styledArrow(lineStyleIn(Color::cmyk(0, 1, 0, 0)), true));
    EXPECT_EQ(path->clvSupportedColorSpace(), SRGB);
    EXPECT_EQ(countOfKind<CLVArrow>(path->unmappedColorDictionaries()), 0);
    // No value means that nothing needs converting. Callers have to test for it before they
    // dereference the result, as the ASSERT_TRUE further down does.
    EXPECT_FALSE(path->mappedColorDictionariesWithSupportedColorSpace(SRGB).has_value());

    path->setArrow(styledArrow(lineStyleIn(Color::cmyk(0, 1, 0, 0)), false));
    EXPECT_EQ(path->clvSupportedColorSpace(), Various);
    EXPECT_EQ(countOfKind<CLVArrow>(path->unmappedColorDictionaries()), 1);
    const auto mapped = path->mappedColorDictionariesWithSupportedColorSpace(SRGB);
    ASSERT_TRUE(mapped.has_value());
    ASSERT_EQ(countOfKind<CLVArrow>(*mapped), 1);
    path->mapWithColorDictionaries(*mapped);
    EXPECT_EQ(path->clvSupportedColorSpace(), SRGB);
}

TEST(PathColorSpaces, AnArrowColourWithoutACodeBesideAnSRGBStyleIsVarious)
{
    // Built from its raw members because the space has to be None while the components still hold
    // values.
    const Color uncoded{None, {0.2, 0.2, 0.2, 0}, 1};
    auto path = colouredPath(Color::srgb(0, 1, 0));
    path->setArrow(styledArrow(lineStyleIn(uncoded), false));
    // A colour without a space is not ignored: beside the sRGB line it counts as a different one,
    // so the path answers Various and not SRGB.
    EXPECT_EQ(path->clvSupportedColorSpace(), Various);
    // The style converts; an arrow without a code has nothing to convert.
    const auto mapped = path->mappedColorDictionariesWithSupportedColorSpace(CMYK);
    ASSERT_TRUE(mapped.has_value());
    EXPECT_EQ(countOfKind<CLVGraphicStyle>(*mapped), 1);
    EXPECT_EQ(countOfKind<CLVArrow>(*mapped), 0);
}

TEST(PathColorSpaces, ALayerConversionConvertsTheArrowsOwnStyleAndIsUndone)
{
    for (const CLVSupportedColorSpace target : {Gray, CMYK}) {
        SCOPED_TRACE(int(target));
        // Each target gets its own document, so the undo below can meet no step left by the other
        // pass. The path is handed a raw pointer to it, hence the document is declared first.
        CLVDocument document;
        auto path = colouredPath(Color::srgb(0, 0, 1));
        // Fill and line are both drawn and both coloured, so a conversion that missed one would
        // fail below. The width of 1.5 is there to show that values other than colours are carried
        // over.
        CLVMutableGraphicStyle heads;
        heads.setDrawsFill(true);
        heads.setFillColor(Color::srgb(0, 1, 0));
        heads.setDrawsLine(true);
        heads.setLineColor(Color::srgb(1, 0, 0));
        heads.setLineWidth(1.5);
        path->setArrow(styledArrow(std::make_shared<const CLVGraphicStyle>(heads), false));
        path->setGraphicDocument(&document);
        document.activeLayer()->addGraphic(path);
        const auto arrow = path->arrow();

        mapLayerToColorSpace(*document.activeLayer(), target);
        // This reference points into the style the path's arrow holds at this moment. It is used
        // only up to the undo, which swaps the arrow; after that the style is fetched again.
        const CLVGraphicStyle &converted = *path->arrowGraphicStyle();
        EXPECT_EQ(converted.clvSupportedColorSpace(), target);
        EXPECT_EQ(converted.fillColor()->space, target);
        EXPECT_EQ(converted.lineColor()->space, target);
        EXPECT_DOUBLE_EQ(converted.lineWidth(), 1.5);
        EXPECT_EQ(path->clvSupportedColorSpace(), target);
        // Nothing but the style changed: the heads stay as they were.
        EXPECT_TRUE(path->arrow()->arrowAtBackEnd());
        EXPECT_FALSE(path->arrow()->useCurveFillAndStrokeColor());

        // Closing the group first makes the whole conversion one step, which the single undo()
        // then takes back.
        document.undoManager().closeEventGroup();
        ASSERT_TRUE(document.undoManager().undo());
        EXPECT_EQ(path->arrow(), arrow);
        EXPECT_EQ(path->arrowGraphicStyle()->fillColor(), heads.fillColor());
    }
}

TEST(PathColorSpaces, ColouredDashSpacesAreConvertedEvenWhenAlreadyInTheTarget)
{
    auto path = colouredPath(Color::gray(0));
    path->setDashPattern(dashesWithSpaceColour(Color::gray(0.5)));
    // Line and dash spaces are both grey, so they agree on Gray; a difference between them would
    // give Various.
    EXPECT_EQ(path->clvSupportedColorSpace(), Gray);
    const auto mapped = path->mappedColorDictionariesWithSupportedColorSpace(SRGB);
    ASSERT_TRUE(mapped.has_value());
    ASSERT_EQ(countOfKind<CLVDashPattern>(*mapped), 1);
    path->mapWithColorDictionaries(*mapped);
    EXPECT_EQ(path->dashPattern()->colorSpaceDash()->space, SRGB);
    EXPECT_EQ(path->clvSupportedColorSpace(), SRGB);

    const auto before = path->dashPattern();
    // The path is already sRGB throughout, yet a value comes back, unlike for the brush and the
    // arrow above. A result therefore does not prove that a colour will change.
    const auto again = path->mappedColorDictionariesWithSupportedColorSpace(SRGB);
    ASSERT_TRUE(again.has_value());
    ASSERT_EQ(countOfKind<CLVDashPattern>(*again), 1);
    path->mapWithColorDictionaries(*again);
    // The pattern is a new object with an equal space colour, so code that compares pointers sees
    // a change where the colours show none.
    EXPECT_NE(path->dashPattern(), before);
    EXPECT_EQ(path->dashPattern()->colorSpaceDash(), before->colorSpaceDash());
}

TEST(PathColorSpaces, AnAnnotationInUseIsASecondTargetGivenThePathsView)
{
    auto path = colouredPath(Color::srgb(0, 0, 0));
    test::FakeViewHost view;
    test::FakeDocumentController controller{nullptr, &view};
    path->copyControllerTriad(&controller, nullptr);
    auto owned = std::make_unique<test::RecordingAnnotation>();
    // Ownership moves into the path a few lines on. This raw pointer stays usable as long as the
    // path keeps the annotation.
    test::RecordingAnnotation *annotation = owned.get();
    annotation->colorTarget = colouredPath(Color::gray(0.3));
    path->setAnnotation(std::move(owned));

    for (const bool active : {false, true}) {
        SCOPED_TRACE(active);
        // A fresh list in each pass, so the size of two comes from one call alone.
        CLVGraphic::GraphicList targets;
        active ? path->loadActiveColorSpaceTargets(targets) : path->loadAllColorSpaceTargets(targets);
        ASSERT_EQ(targets.size(), 2u);
        EXPECT_EQ(targets[0], path);
        EXPECT_EQ(targets[1], annotation->colorTarget);
        EXPECT_EQ(annotation->viewGiven, &view);
    }
    // A hidden annotation drops out of the targets and leaves the path as the only one.
    path->annotation()->setAnnotationShow(false);
    CLVGraphic::GraphicList targets;
    path->loadAllColorSpaceTargets(targets);
    EXPECT_EQ(targets.size(), 1u);
    // Locals are destroyed in reverse order, so the controller and the view go before the path.
    // Detaching here keeps the path from holding pointers to them during its own destruction.
    path->cleanControllerTriad();
}

TEST(PathColorSpaces, ALayerConversionIsUndoneExactly)
{
    CLVDocument document;
    auto path = colouredPath(Color::cmyk(0.1, 0.2, 0.3, 0.4));
    // CMYK line, grey dash spaces and CMYK arrow together answer Various, which is also the state
    // the undo has to bring back at the end.
    path->setDashPattern(dashesWithSpaceColour(Color::gray(0.5)));
    path->setArrow(styledArrow(lineStyleIn(Color::cmyk(0, 1, 0, 0)), false));
    path->setGraphicDocument(&document);
    document.activeLayer()->addGraphic(path);
    const auto style = path->graphicStyle();
    const auto dashes = path->dashPattern();
    const auto arrow = path->arrow();

    mapLayerToColorSpace(*document.activeLayer(), SRGB);
    EXPECT_EQ(path->clvSupportedColorSpace(), SRGB);
    // The arrow is replaced, not altered in place. The old object keeps its colours, and undo can
    // put that same pointer back.
    EXPECT_NE(path->arrow(), arrow);

    document.undoManager().closeEventGroup();
    ASSERT_TRUE(document.undoManager().undo());
    EXPECT_EQ(path->graphicStyle(), style);
    EXPECT_EQ(path->dashPattern(), dashes);
    EXPECT_EQ(path->arrow(), arrow);
    EXPECT_EQ(path->clvSupportedColorSpace(), Various);
}

} // namespace
} // namespace velloran
