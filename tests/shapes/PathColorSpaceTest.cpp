// The colour-space targets of a path: a coloured brush in place of everything else, arrows with
// colours of their own, dash spaces painted in a colour, the annotation as a target of its own,
// and the layer's undoable conversion over them.
#include "model/path/periphery/CLVBezierPeriphery.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/inspector/LayerInspectorRecord.h"
#include "model/path/CLVBezier.h"
#include "../support/FakeViewHost.h"
#include "PathPeripheryDoubles.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using enum CLVSupportedColorSpace;

std::shared_ptr<const CLVGraphicStyle> lineStyleIn(const Color &line)
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(false);
    style.setDrawsLine(true);
    style.setLineColor(line);
    return std::make_shared<const CLVGraphicStyle>(style);
}

std::shared_ptr<CLVBezier> colouredPath(const Color &line)
{
    auto path = std::make_shared<CLVBezier>();
    path->bezPath().moveTo({0, 0});
    path->bezPath().lineTo({50, 20});
    path->setGraphicStyle(lineStyleIn(line));
    return path;
}

std::shared_ptr<const CLVDashPattern> dashesWithSpaceColour(const Color &space)
{
    CLVMutableDashPattern pattern;
    pattern.setDash(true);
    pattern.setCountDash(2);
    pattern.setPatternDash({4, 2});
    pattern.setUseColorSpaceDash(true);
    pattern.setColorSpaceDash(space);
    return std::make_shared<const CLVDashPattern>(pattern);
}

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
    path->setDashPattern(dashesWithSpaceColour(Color::gray(0.5)));
    path->setBrush(std::make_shared<const test::ColoredBrushDouble>(3, CMYK));
    EXPECT_EQ(path->clvSupportedColorSpace(), CMYK);
    EXPECT_EQ(path->unmappedColorDictionaries(), CLVGraphic::AttributeList{path->brush()});

    const auto mapped = path->mappedColorDictionariesWithSupportedColorSpace(SRGB);
    ASSERT_TRUE(mapped.has_value());
    ASSERT_EQ(mapped->size(), 1u);
    const auto style = path->graphicStyle();
    const auto dashes = path->dashPattern();
    path->mapWithColorDictionaries(*mapped);
    EXPECT_EQ(path->clvSupportedColorSpace(), SRGB);
    EXPECT_EQ(path->graphicStyle(), style);
    EXPECT_EQ(path->dashPattern(), dashes);
    // Already in the target space: nothing to convert.
    EXPECT_FALSE(path->mappedColorDictionariesWithSupportedColorSpace(SRGB).has_value());

    // Style 0 draws in the path's colours: the base answers alone.
    path->setBrush(std::make_shared<const test::ColoredBrushDouble>(0, CMYK));
    EXPECT_EQ(path->clvSupportedColorSpace(), SRGB);
    EXPECT_EQ(countOfKind<CLVDashPattern>(path->unmappedColorDictionaries()), 0);
}

TEST(PathColorSpaces, ArrowsJoinOnlyWithColoursOfTheirOwn)
{
    auto path = colouredPath(Color::srgb(0, 0, 1));
    path->setArrow(std::make_shared<const test::StyledArrowDouble>(lineStyleIn(Color::cmyk(0, 1, 0, 0)), true));
    EXPECT_EQ(path->clvSupportedColorSpace(), SRGB);
    EXPECT_EQ(countOfKind<CLVArrow>(path->unmappedColorDictionaries()), 0);
    EXPECT_FALSE(path->mappedColorDictionariesWithSupportedColorSpace(SRGB).has_value());

    path->setArrow(std::make_shared<const test::StyledArrowDouble>(lineStyleIn(Color::cmyk(0, 1, 0, 0)), false));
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
    const Color uncoded{None, {0.2, 0.2, 0.2, 0}, 1};
    auto path = colouredPath(Color::srgb(0, 1, 0));
    path->setArrow(std::make_shared<const test::StyledArrowDouble>(lineStyleIn(uncoded), false));
    EXPECT_EQ(path->clvSupportedColorSpace(), Various);
    // The style converts; an arrow without a code has nothing to convert.
    const auto mapped = path->mappedColorDictionariesWithSupportedColorSpace(CMYK);
    ASSERT_TRUE(mapped.has_value());
    EXPECT_EQ(countOfKind<CLVGraphicStyle>(*mapped), 1);
    EXPECT_EQ(countOfKind<CLVArrow>(*mapped), 0);
}

TEST(PathColorSpaces, ColouredDashSpacesAreConvertedEvenWhenAlreadyInTheTarget)
{
    auto path = colouredPath(Color::gray(0));
    path->setDashPattern(dashesWithSpaceColour(Color::gray(0.5)));
    EXPECT_EQ(path->clvSupportedColorSpace(), Gray);
    const auto mapped = path->mappedColorDictionariesWithSupportedColorSpace(SRGB);
    ASSERT_TRUE(mapped.has_value());
    ASSERT_EQ(countOfKind<CLVDashPattern>(*mapped), 1);
    path->mapWithColorDictionaries(*mapped);
    EXPECT_EQ(path->dashPattern()->colorSpaceDash()->space, SRGB);
    EXPECT_EQ(path->clvSupportedColorSpace(), SRGB);

    const auto before = path->dashPattern();
    const auto again = path->mappedColorDictionariesWithSupportedColorSpace(SRGB);
    ASSERT_TRUE(again.has_value());
    ASSERT_EQ(countOfKind<CLVDashPattern>(*again), 1);
    path->mapWithColorDictionaries(*again);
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
    test::RecordingAnnotation *annotation = owned.get();
    annotation->colorTarget = colouredPath(Color::gray(0.3));
    path->setAnnotation(std::move(owned));

    for (const bool active : {false, true}) {
        SCOPED_TRACE(active);
        CLVGraphic::GraphicList targets;
        active ? path->loadActiveColorSpaceTargets(targets) : path->loadAllColorSpaceTargets(targets);
        ASSERT_EQ(targets.size(), 2u);
        EXPECT_EQ(targets[0], path);
        EXPECT_EQ(targets[1], annotation->colorTarget);
        EXPECT_EQ(annotation->viewGiven, &view);
    }
    path->annotation()->setAnnotationShow(false);
    CLVGraphic::GraphicList targets;
    path->loadAllColorSpaceTargets(targets);
    EXPECT_EQ(targets.size(), 1u);
    path->cleanControllerTriad();
}

TEST(PathColorSpaces, ALayerConversionIsUndoneExactly)
{
    CLVDocument document;
    auto path = colouredPath(Color::cmyk(0.1, 0.2, 0.3, 0.4));
    path->setDashPattern(dashesWithSpaceColour(Color::gray(0.5)));
    path->setArrow(std::make_shared<const test::StyledArrowDouble>(lineStyleIn(Color::cmyk(0, 1, 0, 0)), false));
    path->setGraphicDocument(&document);
    document.activeLayer()->addGraphic(path);
    const auto style = path->graphicStyle();
    const auto dashes = path->dashPattern();
    const auto arrow = path->arrow();

    mapLayerToColorSpace(*document.activeLayer(), SRGB);
    EXPECT_EQ(path->clvSupportedColorSpace(), SRGB);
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
