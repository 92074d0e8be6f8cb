// The SVG reader's structure: view boxes mapped onto viewports, transform origins, the languages a
// switch matches, and the files of svg/structure read through the program's element table:
// nested viewports that cut their content, symbols placed by use, what a use's visibility,
// display and opacity do to its copy, and the child a switch chooses.
#include "formats/svg/in/CLVSVGGraphicStyle.h"
#include "formats/svg/in/SvgClipPaths.h"
#include "formats/svg/in/SvgEmbeddedFonts.h"
#include "formats/svg/in/SvgGradients.h"
#include "formats/svg/in/SvgImport.h"
#include "formats/svg/in/SvgMarkers.h"
#include "formats/svg/in/SvgPatterns.h"
#include "formats/svg/in/SvgTextElements.h"
#include "formats/svg/in/SvgImportContext.h"
#include "formats/svg/in/SvgTransforms.h"
#include "formats/svg/in/SvgValues.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/CLVXMLElement.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/group/CLVCrop.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"

#include "support/TestData.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velloran {
namespace {

SvgImportOutcome importStructure(const char *name, std::vector<std::string> languages = {"en"})
{
    const QString path = test::testDataPath(QStringLiteral("svg/structure/") + QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    SvgImportSettings settings;
    settings.fileURL = path;
    settings.nextGraphicTag = 0x100;
    settings.userLanguages = std::move(languages);
    return importSvgDrawing(file.readAll(), settings);
}

QString structureClassName(const CLVGraphic &graphic) { return graphic.graphicClass().className(); }

// Every graphic of the drawing that is not a group, in order, with the crop groups it lies in.
struct Leaf {
    std::shared_ptr<CLVGraphic> graphic;
    int crops = 0;
};
std::vector<Leaf> leavesOf(const SvgImportOutcome &outcome)
{
    std::vector<Leaf> leaves;
    const std::function<void(const std::shared_ptr<CLVGraphic> &, int)> walk = [&](const std::shared_ptr<CLVGraphic> &graphic, int crops) {
        if (const CLVCrop *crop = dynamic_cast<const CLVCrop *>(graphic.get())) {
            // The crop path itself is not drawn.
            for (const auto &member : crop->groupArray()) {
                if (member != crop->cropPath())
                    walk(member, crops + 1);
            }
        } else if (const CLVGroup *group = CLVGroup::asGroup(graphic.get())) {
            for (const auto &member : group->groupArray())
                walk(member, crops);
        } else {
            leaves.push_back({graphic, crops});
        }
    };
    for (auto it = outcome.layers.rbegin(); it != outcome.layers.rend(); ++it) {
        for (const auto &graphic : (*it)->graphics())
            walk(graphic, 0);
    }
    return leaves;
}

// The fill colour of a leaf as 0xRRGGBB, -1 without one.
int fillOf(const CLVGraphic &graphic)
{
    const auto &style = graphic.graphicStyle();
    if (!style || !style->fillColor() || !style->drawsFill())
        return -1;
    const Color &color = *style->fillColor();
    return (int(std::lround(color.components[0] * 255)) << 16) | (int(std::lround(color.components[1] * 255)) << 8) | int(std::lround(color.components[2] * 255));
}

std::vector<int> fillsOf(const SvgImportOutcome &outcome)
{
    std::vector<int> fills;
    for (const Leaf &leaf : leavesOf(outcome))
        fills.push_back(fillOf(*leaf.graphic));
    return fills;
}

void expectStructureRectNear(const Rect &actual, const Rect &expected, double tolerance = 0.01)
{
    EXPECT_NEAR(actual.minX(), expected.minX(), tolerance);
    EXPECT_NEAR(actual.minY(), expected.minY(), tolerance);
    EXPECT_NEAR(actual.width(), expected.width(), tolerance);
    EXPECT_NEAR(actual.height(), expected.height(), tolerance);
}

constexpr int kGrey = 0xdddddd;
constexpr int kRed = 0xc00000;
constexpr int kBlue = 0x0030c0;
constexpr int kGreen = 0x207020;

TEST(SvgStructure, viewBoxesMapOntoViewportsByTheirAlignment)
{
    const auto mask = [](const char *text) {
        std::uint32_t read = 0;
        const std::string value(text);
        EXPECT_TRUE(parseSVGPreserveAspectRatio(&value, read, nullptr)) << text;
        return read;
    };
    struct Case {
        const char *alignment;
        Rect viewBox;
        Rect mapped; // where the whole view box lands in the viewport (10, 20, 100 × 50)
    } cases[] = {
        {"xMinYMin meet", {0, 0, 10, 10}, {10, 20, 50, 50}},
        {"xMidYMid meet", {0, 0, 10, 10}, {35, 20, 50, 50}},
        {"xMaxYMax meet", {0, 0, 10, 10}, {60, 20, 50, 50}},
        {"xMinYMin slice", {0, 0, 10, 10}, {10, 20, 100, 100}},
        {"xMidYMid slice", {0, 0, 10, 10}, {10, -5, 100, 100}},
        {"xMaxYMax slice", {0, 0, 10, 10}, {10, -30, 100, 100}},
        {"none", {0, 0, 10, 10}, {10, 20, 100, 50}},
        // The view box's origin lands on the aligned corner, not the viewport's origin.
        {"xMinYMin meet", {-5, 5, 20, 5}, {10, 20, 100, 25}},
        {"xMidYMax meet", {-5, 5, 20, 5}, {10, 45, 100, 25}},
        // An empty view box maps nothing.
        {"none", {0, 0, 0, 10}, {0, 0, 0, 10}},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.alignment);
        const AffineTransform mapping = svgViewBoxTransform(row.viewBox, {10, 20, 100, 50}, mask(row.alignment));
        const Point low = mapping.transformPoint(row.viewBox.origin);
        const Point high = mapping.transformPoint({row.viewBox.maxX(), row.viewBox.maxY()});
        expectStructureRectNear({low.x, low.y, high.x - low.x, high.y - low.y}, row.mapped);
    }
    EXPECT_NEAR(svgNormalizedDiagonal({80, 40}), std::sqrt(4000.0), 1e-9);
}

TEST(SvgStructure, transformOriginsReadKeywordsLengthsAndPercentages)
{
    struct Case {
        const char *name;
        const char *value;
        std::optional<Point> origin; // in a reference box of 200 × 100 at one point per pixel
    } cases[] = {
        {"transform-origin", "30 40", Point{30, 40}},
        {"transform-origin", "10px 5pt 7", Point{10, 5}},
        {"transform-origin", "center", Point{100, 50}},
        {"transform-origin", "right bottom", Point{200, 100}},
        {"transform-origin", "bottom left", Point{0, 100}},
        {"transform-origin", "top", Point{100, 0}},
        {"transform-origin", "left 25%", Point{0, 25}},
        {"transform-origin", "50% 10", Point{100, 10}},
        {"style", "fill: red; transform-origin: 25% 75%", Point{50, 75}},
        {"transform-origin", "left right", std::nullopt},
        {"transform-origin", "top bottom", std::nullopt},
        {"transform-origin", "middle", std::nullopt},
        {"transform-origin", "1 2 3 4", std::nullopt},
        {"transform-origin", "1 2 50%", std::nullopt},
        {"transform-origin", "%", std::nullopt},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.value);
        SvgImportContext context;
        context.pixelFactor = 1;
        const SvgAttributes attributes{{row.name, row.value}};
        const std::optional<Point> origin = svgTransformOrigin(attributes, {200, 100}, context);
        ASSERT_EQ(origin.has_value(), row.origin.has_value());
        if (origin) {
            EXPECT_NEAR(origin->x, row.origin->x, 1e-9);
            EXPECT_NEAR(origin->y, row.origin->y, 1e-9);
        }
        // What cannot be read is named among the features left out, and stands for no origin.
        EXPECT_EQ(context.droppedFeatures.empty(), row.origin.has_value());
    }
    // Turning a quarter about (100, 100) takes (20, 90) to (110, 20).
    SvgImportContext context;
    context.pixelFactor = 1;
    CLVAffineTrans turned;
    ASSERT_TRUE(parseSVGTransformAboutOrigin("rotate(90)", {{"transform-origin", "100 100"}}, {200, 200}, turned, context, nullptr));
    const Point moved = turned.transformPoint({20, 90});
    EXPECT_NEAR(moved.x, 110, 1e-9);
    EXPECT_NEAR(moved.y, 20, 1e-9);
}

TEST(SvgStructure, systemLanguageMatchesTagsAndTheirExtensions)
{
    struct Case {
        const char *list;
        std::vector<std::string> user;
        bool matches;
    } cases[] = {
        {"en", {"en-US"}, true},      {"en-US", {"en"}, true},       {"fr, en", {"en"}, true},
        {"EN-gb", {"en_GB"}, true},   {"fr,de", {"en", "de-AT"}, true}, {"fr, de", {"en"}, false},
        {"e", {"en"}, false},         {"eng", {"en"}, false},          {"", {"en"}, false},
        {" , ", {"en"}, false},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.list);
        EXPECT_EQ(svgSystemLanguageMatches(row.list, row.user), row.matches);
    }
}

TEST(SvgStructure, nestedViewportsCutWhatLiesOutsideThem)
{
    {
        const SvgImportOutcome outcome = importStructure("nested-viewport-clip.svg");
        ASSERT_TRUE(outcome.ok) << outcome.error.failureReason().toStdString();
        const auto &graphics = outcome.layers.front()->graphics();
        ASSERT_EQ(graphics.size(), 2u);
        ASSERT_EQ(structureClassName(*graphics[1]), QStringLiteral("CLVCrop"));
        // The crop is the viewport at x 40, y 30; the content keeps its own geometry inside it.
        expectStructureRectNear(graphics[1]->hiddenBounds(), {40, 30, 120, 100});
        const auto leaves = leavesOf(outcome);
        ASSERT_EQ(leaves.size(), 3u);
        expectStructureRectNear(leaves[1].graphic->hiddenBounds(), {10, 0, 100, 200});
        EXPECT_EQ(leaves[1].crops, 1);
    }
    {
        // Visible overflow cuts nothing; a viewport of no width reads nothing of its content.
        const SvgImportOutcome visible = importStructure("nested-overflow-visible.svg");
        ASSERT_TRUE(visible.ok);
        for (const Leaf &leaf : leavesOf(visible))
            EXPECT_EQ(leaf.crops, 0);
        const SvgImportOutcome empty = importStructure("nested-zero-size.svg");
        ASSERT_TRUE(empty.ok);
        EXPECT_EQ(fillsOf(empty), (std::vector<int>{kGrey, kBlue}));
    }
    {
        // Percentages inside a view box of 80 × 40 stretched onto 160 × 160: x of its width, y of its
        // height, a radius of its diagonal over the square root of two.
        const SvgImportOutcome outcome = importStructure("percent-viewbox.svg");
        ASSERT_TRUE(outcome.ok);
        const auto leaves = leavesOf(outcome);
        ASSERT_GE(leaves.size(), 3u);
        expectStructureRectNear(leaves[1].graphic->hiddenBounds(), {20 + 16, 20 + 16, 64, 64});
        const double radius = 0.1 * std::sqrt(4000.0);
        expectStructureRectNear(leaves[2].graphic->hiddenBounds(), {20 + 120 - 2 * radius, 20 + 120 - 4 * radius, 4 * radius, 8 * radius}, 0.05);
    }
}

TEST(SvgStructure, symbolsArePlacedInTheViewportOfTheirUse)
{
    const SvgImportOutcome outcome = importStructure("symbol-viewbox.svg");
    ASSERT_TRUE(outcome.ok) << outcome.error.failureReason().toStdString();
    const auto leaves = leavesOf(outcome);
    ASSERT_EQ(leaves.size(), 10u);
    // The 10 × 10 view box onto 80 × 80 at (20, 20), centred in 80 × 40 at (110, 110), and in
    // 40 × 70 at (20, 120).
    expectStructureRectNear(leaves[1].graphic->hiddenBounds(), {20, 20, 80, 80});
    expectStructureRectNear(leaves[4].graphic->hiddenBounds(), {130, 110, 40, 40});
    expectStructureRectNear(leaves[7].graphic->hiddenBounds(), {20, 135, 40, 40});

    // The symbol's own width and height, the use's over them (meet in 100 × 100, and with the
    // height alone 40 × 60, centred).
    const SvgImportOutcome sized = importStructure("symbol-size-override.svg");
    ASSERT_TRUE(sized.ok);
    const auto circles = leavesOf(sized);
    ASSERT_EQ(circles.size(), 7u);
    expectStructureRectNear(circles[1].graphic->hiddenBounds(), {20, 20, 40, 40});
    expectStructureRectNear(circles[3].graphic->hiddenBounds(), {80, 20, 100, 100});
    expectStructureRectNear(circles[5].graphic->hiddenBounds(), {20, 140, 40, 40});
    // A circle stretched by a view box of preserveAspectRatio none becomes an oval.
    const SvgImportOutcome stretched = importStructure("symbol-aspect.svg");
    ASSERT_TRUE(stretched.ok);
    const auto stretchedLeaves = leavesOf(stretched);
    ASSERT_EQ(stretchedLeaves.size(), 9u);
    EXPECT_EQ(fillOf(*stretchedLeaves[5].graphic), 0xf0d000);
    EXPECT_EQ(structureClassName(*stretchedLeaves[5].graphic), QStringLiteral("CLVOval"));
    expectStructureRectNear(stretchedLeaves[5].graphic->hiddenBounds(), {124, 36, 32, 128});

    // A symbol cuts what lies outside its viewport unless its overflow is visible.
    const SvgImportOutcome cut = importStructure("symbol-clip.svg");
    const SvgImportOutcome uncut = importStructure("symbol-overflow-visible.svg");
    ASSERT_TRUE(cut.ok && uncut.ok);
    EXPECT_EQ(leavesOf(cut).back().crops, 1);
    EXPECT_EQ(leavesOf(uncut).back().crops, 0);
}

// An svg kept in defs is placed as a symbol is: in the viewport of its x, y, width and height,
// the use's width and height over its own, and cut to it (nothing was drawn of it before).
TEST(SvgStructure, anSvgOfTheDefinitionsIsPlacedInTheViewportOfItsUse)
{
    const SvgImportOutcome outcome = importStructure("../use-symbol/use-nested-svg.svg");
    ASSERT_TRUE(outcome.ok) << outcome.error.failureReason().toStdString();
    const auto leaves = leavesOf(outcome);
    ASSERT_EQ(leaves.size(), 4u);
    // The circle of radius 6 about (5, 5) in a 10 × 10 view box: onto 50 × 50 at (20, 20), met
    // in 80 × 40 at (100, 20), and onto 100 × 100 at (60, 100).
    const Rect expected[] = {{15, 15, 60, 60}, {116, 16, 48, 48}, {50, 90, 120, 120}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        expectStructureRectNear(leaves[i + 1].graphic->hiddenBounds(), expected[i]);
        EXPECT_EQ(leaves[i + 1].crops, 1);
    }
}

// A use's turn keeps a circle's radius, scaled, and a group of one member is found by its id
// however short.
TEST(SvgStructure, turnedCopiesOfCirclesKeepTheirRadius)
{
    const SvgImportOutcome outcome = importStructure("../features/use-turned-circle.svg");
    ASSERT_TRUE(outcome.ok) << outcome.error.failureReason().toStdString();
    const auto leaves = leavesOf(outcome);
    ASSERT_EQ(leaves.size(), 4u);
    const double diameters[] = {24 * 1.3333, 48, 24 * 1.3333};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Rect bounds = leaves[i + 1].graphic->hiddenBounds();
        EXPECT_NEAR(bounds.width(), diameters[i], 1e-6);
        EXPECT_NEAR(bounds.height(), diameters[i], 1e-6);
    }
}

TEST(SvgStructure, aUsePassesItsVisibilityDisplayAndOpacityToItsCopy)
{
    // Hidden by the use, given or inherited: only the rectangle that makes itself visible shows.
    const SvgImportOutcome hidden = importStructure("use-visibility.svg");
    ASSERT_TRUE(hidden.ok);
    EXPECT_EQ(fillsOf(hidden), (std::vector<int>{kGrey, kBlue, kBlue}));

    // display none on the use draws nothing; on the symbol it names, it changes nothing; a use
    // of an element that is not displayed draws nothing of it.
    const SvgImportOutcome display = importStructure("use-display.svg");
    ASSERT_TRUE(display.ok);
    EXPECT_EQ(fillsOf(display), (std::vector<int>{kGrey, kBlue, kGreen}));

    // Every use copies the element itself, wherever earlier copies went.
    const SvgImportOutcome moved = importStructure("use-xy-transform.svg");
    ASSERT_TRUE(moved.ok);
    const auto copies = leavesOf(moved);
    ASSERT_EQ(copies.size(), 4u);
    expectStructureRectNear(copies[1].graphic->hiddenBounds(), {20, 20, 40, 30});
    expectStructureRectNear(copies[3].graphic->hiddenBounds(), {20, 100, 80, 60});

    // What the copy does not set comes from the use or the use's group, fill-opacity too.
    const SvgImportOutcome inherited = importStructure("use-inherits.svg");
    ASSERT_TRUE(inherited.ok);
    EXPECT_EQ(fillsOf(inherited), (std::vector<int>{kGrey, kBlue, 0xf0d000, kGreen, 0xf0d000}));
    const auto inheritedLeaves = leavesOf(inherited);
    EXPECT_NEAR(inheritedLeaves[1].graphic->graphicStyle()->lineWidth(), 6, 1e-9);
    EXPECT_NEAR(inheritedLeaves[3].graphic->graphicStyle()->fillColor()->alpha, 0.5, 1e-9);
    EXPECT_NEAR(inheritedLeaves[4].graphic->graphicStyle()->fillColor()->alpha, 0.5, 1e-9);

    // Under the drawing's view box (scale 2) a copy is placed by it once, its line width too.
    const SvgImportOutcome scaled = importStructure("use-root-viewbox.svg");
    ASSERT_TRUE(scaled.ok);
    const auto scaledLeaves = leavesOf(scaled);
    ASSERT_EQ(scaledLeaves.size(), 5u);
    expectStructureRectNear(scaledLeaves[1].graphic->hiddenBounds(), {20, 20, 40, 40});
    EXPECT_NEAR(scaledLeaves[1].graphic->graphicStyle()->lineWidth(), 8, 1e-9);
    expectStructureRectNear(scaledLeaves[2].graphic->hiddenBounds(), {120, 20, 40, 40});
    expectStructureRectNear(scaledLeaves[3].graphic->hiddenBounds(), {20, 120, 40, 40});
    expectStructureRectNear(scaledLeaves[4].graphic->hiddenBounds(), {20, 60, 40, 20});

    // A graphic inside a symbol is built in the symbol's coordinates, one inside a group of defs
    // in the drawing's: each copy is placed once by the view box all the same.
    const SvgImportOutcome inside = importStructure("use-inside-symbol.svg");
    ASSERT_TRUE(inside.ok);
    const auto insideLeaves = leavesOf(inside);
    ASSERT_EQ(insideLeaves.size(), 4u);
    expectStructureRectNear(insideLeaves[1].graphic->hiddenBounds(), {20, 20, 80, 40});
    expectStructureRectNear(insideLeaves[2].graphic->hiddenBounds(), {120, 20, 20, 10});
    expectStructureRectNear(insideLeaves[3].graphic->hiddenBounds(), {120, 120, 40, 20});

    const SvgImportOutcome faded = importStructure("use-opacity.svg");
    ASSERT_TRUE(faded.ok);
    const auto leaves = leavesOf(faded);
    ASSERT_EQ(leaves.size(), 4u);
    EXPECT_NEAR(leaves[1].graphic->graphicStyle()->fillColor()->alpha, 0.5, 1e-9);
    // A copy of a group is laid down at the use's opacity as a whole: the group takes it and its
    // members keep their own colours.
    EXPECT_NEAR(leaves[2].graphic->graphicStyle()->fillColor()->alpha, 1, 1e-9);
    EXPECT_NEAR(leaves[3].graphic->graphicStyle()->fillColor()->alpha, 1, 1e-9);
    const CLVGroup *pair = nullptr;
    for (const auto &layer : faded.layers) {
        for (const auto &graphic : layer->graphics()) {
            if (const CLVGroup *group = CLVGroup::asGroup(graphic.get()))
                pair = group;
        }
    }
    ASSERT_NE(pair, nullptr);
    EXPECT_NEAR(pair->groupOpacity(), 0.4, 1e-9);
}

TEST(SvgStructure, aSwitchDrawsItsFirstChildWhoseConditionsHold)
{
    struct Case {
        const char *file;
        std::vector<std::string> languages;
        std::vector<int> fills;
    } cases[] = {
        {"switch-language.svg", {"en-GB"}, {kGrey, kBlue}},
        {"switch-language.svg", {"fr"}, {kGrey, kBlue}},
        {"switch-language.svg", {"xx"}, {kGrey, kRed}},
        {"switch-language.svg", {"de"}, {kGrey, kGreen}},
        // requiredExtensions never holds, requiredFeatures always does.
        {"switch-extensions.svg", {"en"}, {kGrey, kBlue, kGreen}},
        // A foreignObject for an extension is passed over, and a switch inside a switch chooses
        // among its own children.
        {"switch-fallback.svg", {"en"}, {kGrey, kGreen}},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(std::string(row.file) + " " + row.languages.front());
        const SvgImportOutcome outcome = importStructure(row.file, row.languages);
        ASSERT_TRUE(outcome.ok) << outcome.error.failureReason().toStdString();
        EXPECT_EQ(fillsOf(outcome), row.fills);
    }
}

// The reader keeps definitions, markers, clip paths, patterns, fonts and texts in one element
// stack and asks which one is on top: each element answers as its own class (a gradient as
// either gradient), and as nothing else.
TEST(SvgStructure, elementsOfTheReadersStackAnswerAsTheirOwnClassOnly)
{
    struct Row {
        const char *what;
        std::shared_ptr<CLVXMLElement> element;
        bool gradient, linear, radial, pattern, clip, marker, font, text, definitions;
    };
    const Row rows[] = {
        {"plain", std::make_shared<CLVXMLElement>(QStringLiteral("g")), false, false, false, false, false, false, false, false, false},
        {"defs", makeSvgDefElement(QStringLiteral("d")), false, false, false, false, false, false, false, false, true},
        {"linear", std::make_shared<CLVSVGLinearGradient>(), true, true, false, false, false, false, false, false, false},
        {"radial", std::make_shared<CLVSVGRadialGradient>(), true, false, true, false, false, false, false, false, false},
        {"stop", std::make_shared<CLVSVGGradientStop>(), false, false, false, false, false, false, false, false, false},
        {"pattern", std::make_shared<CLVSVGPattern>(), false, false, false, true, false, false, false, false, false},
        {"clip", std::make_shared<CLVSVGClipPath>(), false, false, false, false, true, false, false, false, false},
        {"marker", std::make_shared<CLVSVGMarker>(), false, false, false, false, false, true, false, false, false},
        {"font", std::make_shared<CLVSVGEmbeddedFont>(), false, false, false, false, false, false, true, false, false},
        {"span", std::make_shared<CLVSVGImportText>(CLVSVGImportText::Kind::Span, false), false, false, false, false, false, false, false, true, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        CLVXMLElement *element = row.element.get();
        const CLVXMLElement *asConst = element;
        EXPECT_EQ(xmlElementAs<CLVSVGGradient>(element) != nullptr, row.gradient);
        EXPECT_EQ(xmlElementAs<CLVSVGLinearGradient>(asConst) != nullptr, row.linear);
        EXPECT_EQ(xmlElementAs<CLVSVGRadialGradient>(element) != nullptr, row.radial);
        EXPECT_EQ(xmlElementAs<CLVSVGPattern>(element) != nullptr, row.pattern);
        EXPECT_EQ(xmlElementAs<CLVSVGClipPath>(element) != nullptr, row.clip);
        EXPECT_EQ(xmlElementAs<CLVSVGMarker>(element) != nullptr, row.marker);
        EXPECT_EQ(xmlElementAs<CLVSVGEmbeddedFont>(element) != nullptr, row.font);
        EXPECT_EQ(xmlElementAs<CLVSVGImportText>(asConst) != nullptr, row.text);
        EXPECT_EQ(asConst->as<CLVXMLDefElement>() != nullptr, row.definitions);
        if (auto *gradient = xmlElementAs<CLVSVGGradient>(element)) {
            EXPECT_EQ(static_cast<CLVXMLElement *>(gradient), element);
        }
    }
    EXPECT_EQ(xmlElementAs<CLVSVGPattern>(static_cast<CLVXMLElement *>(nullptr)), nullptr);
}

// Only the reader's own styles say so, and so keep their references through the reader's copies.
TEST(SvgStructure, onlyTheReadersOwnStylesAnswerAsThem)
{
    const CLVGraphicStyle plain;
    const CLVMutableGraphicStyle mutableStyle;
    const CLVSVGGraphicStyle own(1.0);
    EXPECT_EQ(CLVSVGGraphicStyle::of(&plain), nullptr);
    EXPECT_EQ(CLVSVGGraphicStyle::of(&mutableStyle), nullptr);
    EXPECT_EQ(CLVSVGGraphicStyle::of(nullptr), nullptr);
    EXPECT_EQ(CLVSVGGraphicStyle::of(&own), &own);
    CLVSVGGraphicStyle referring(1.0);
    referring.setSVGStyleURI(std::string("#fill"));
    const CLVGraphicStyle &asBase = referring;
    EXPECT_EQ(CLVSVGGraphicStyle::fromGraphicStyle(asBase).svgStyleURI(), std::optional<std::string>("#fill"));
    EXPECT_EQ(CLVSVGGraphicStyle::fromGraphicStyle(plain).svgStyleURI(), std::nullopt);
}

} // namespace
} // namespace velloran
