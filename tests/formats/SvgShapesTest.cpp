// The SVG reader's graphics on hand-written files: placement in groups, definitions and use
// copies; the root's view box mapping and layers; the shape classes each element becomes; and
// gradients. Each file is read through the program's own element table.
#include "formats/svg/in/SvgImport.h"
#include "formats/svg/in/SvgPatterns.h"
#include "formats/svg/in/SvgValues.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVPattern.h"
#include "foundation/ErrorCatalogue.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/group/CLVCrop.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/CLVRotatedRect.h"

#include "SvgTestSupport.h"
#include "support/TestData.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace velloran {
namespace {

QByteArray svgFixture(const char *name)
{
    QFile file(test::testDataPath(QStringLiteral("svg/") + QString::fromLatin1(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

SvgImportOutcome importFixture(const char *name, double pointsPerPixel = 1, std::uint64_t maximumGraphics = 2000000)
{
    SvgImportSettings settings;
    settings.maximumGraphics = maximumGraphics;
    settings.pointsPerPixel = pointsPerPixel;
    settings.nextGraphicTag = 0x100;
    settings.fileURL = test::testDataPath(QStringLiteral("svg/") + QString::fromLatin1(name));
    return importSvgDrawing(svgFixture(name), settings);
}

QString className(const CLVGraphic &graphic) { return graphic.graphicClass().className(); }

// The graphics of every layer by name (or tag string for those without one).
std::map<QString, std::shared_ptr<CLVGraphic>> byName(const SvgImportOutcome &outcome)
{
    std::map<QString, std::shared_ptr<CLVGraphic>> graphics;
    for (const auto &layer : outcome.layers) {
        for (const auto &graphic : layer->graphics())
            graphics[graphic->nameGraphic().value_or(graphic->graphicTagString())] = graphic;
    }
    return graphics;
}

void expectRectNear(const Rect &actual, const Rect &expected, double tolerance = 0.01)
{
    EXPECT_NEAR(actual.minX(), expected.minX(), tolerance);
    EXPECT_NEAR(actual.minY(), expected.minY(), tolerance);
    EXPECT_NEAR(actual.width(), expected.width(), tolerance);
    EXPECT_NEAR(actual.height(), expected.height(), tolerance);
}

TEST(SvgShapes, groupsDefinitionsAndUseCopiesFindTheirPlaces)
{
    const SvgImportOutcome outcome = importFixture("placement.svg");
    ASSERT_TRUE(outcome.ok) << outcome.error.failureReason().toStdString();
    ASSERT_EQ(outcome.layers.size(), 1u);
    const auto &graphics = outcome.layers.front()->graphics();
    // box, the moved copy, the turned copy, the symbol's group copy, the nested svg's rect; the
    // empty group, the definition and the unresolvable use leave nothing.
    ASSERT_EQ(graphics.size(), 5u);

    EXPECT_EQ(className(*graphics[0]), QStringLiteral("CLVRectangle"));
    EXPECT_EQ(graphics[0]->nameGraphic(), QStringLiteral("box"));
    expectRectNear(graphics[0]->hiddenBounds(), {10, 10, 20, 30});

    // Built without the enclosing group's move, then moved by x alone: no class change.
    EXPECT_EQ(className(*graphics[1]), QStringLiteral("CLVRectangle"));
    expectRectNear(graphics[1]->hiddenBounds(), {10, 0, 10, 10});

    // A turned copy is rebuilt as the class the rectangle names for a free rotation.
    EXPECT_EQ(className(*graphics[2]), QStringLiteral("CLVRotatedRect"));

    // The symbol's one group is copied whole, moved by x and y and then by the transform.
    ASSERT_TRUE(CLVGroup::isPlainGroup(*graphics[3]));
    EXPECT_EQ(CLVGroup::asGroup(graphics[3].get())->memberCount(), 2);
    expectRectNear(graphics[3]->hiddenBounds(), {200, 50, 15, 5});

    // The nested viewport moves its content and halves the percentage reference.
    expectRectNear(graphics[4]->hiddenBounds(), {10, 20, 20, 20});
}

TEST(SvgShapes, eachElementIdIsCarriedByOneGraphic)
{
    const SvgImportOutcome outcome = importFixture("repeated-ids.svg");
    ASSERT_TRUE(outcome.ok) << outcome.error.failureReason().toStdString();
    std::vector<std::shared_ptr<CLVGraphic>> graphics;
    for (const auto &layer : outcome.layers)
        for (const auto &graphic : layer->graphics())
            graphic->addIndividualGraphicsToMutableArray(graphics);
    // Two copies of the template, two rects, the group and its copy with two members each.
    ASSERT_EQ(graphics.size(), 10u);
    std::map<QString, int> tags;
    std::map<QString, int> names;
    for (const auto &graphic : graphics) {
        EXPECT_FALSE(graphic->graphicTagString().isEmpty());
        ++tags[graphic->graphicTagString()];
        if (graphic->nameGraphic())
            ++names[*graphic->nameGraphic()];
    }
    for (const auto &[tag, count] : tags)
        EXPECT_EQ(count, 1) << tag.toStdString() << " is carried by " << count << " graphics";
    EXPECT_EQ(names[QStringLiteral("template")], 1);
    EXPECT_EQ(names[QStringLiteral("pairs")], 1);
    // The first to carry an id keeps it: the first copy its name, the first rect its tag string.
    const auto &top = outcome.layers.front()->graphics();
    EXPECT_EQ(top[0]->nameGraphic(), QStringLiteral("template"));
    EXPECT_FALSE(top[1]->nameGraphic());
    EXPECT_EQ(top[2]->graphicTagString(), QStringLiteral("0aB1c2D3"));
    EXPECT_NE(top[3]->graphicTagString(), QStringLiteral("0aB1c2D3"));
    EXPECT_EQ(tags.count(QStringLiteral("A1000000")), 1u);
    // The tags drawn for the repeats come from the counter, which the outcome hands on.
    EXPECT_GT(outcome.nextGraphicTag, 0x100u + 6);
}

TEST(SvgShapes, useCopiesBeyondTheLimitsStopWithTheirError)
{
    // Ten uses of a group of ten uses, six deep: a million copies. Read with a limit of 20,000
    // graphics here (the program's is 2,000,000, which the converter's test meets), the import
    // stops as soon as the copies pass it.
    const SvgImportOutcome exponential = importFixture("exponential-use.svg", 1, 20000);
    EXPECT_FALSE(exponential.ok);
    EXPECT_EQ(test::svgErrorCode(exponential.error), int(CLVErrorCode::SVGGeometry));
    EXPECT_TRUE(exponential.error.failureReason().contains(QStringLiteral("too many graphics")))
        << exponential.error.failureReason().toStdString();
    EXPECT_EQ(exponential.error.description(), QStringLiteral("SVG Error: too many graphics.")) << "not the geometry";

    // Copies of copies seventy deep pass the nesting limit long before the count.
    const SvgImportOutcome deep = importFixture("deep-use.svg");
    EXPECT_FALSE(deep.ok);
    EXPECT_TRUE(deep.error.failureReason().contains(QStringLiteral("too many graphics")));
}

// A value that does not read is not given: the drawing opens and the attribute is noted once.
TEST(SvgShapes, unreadableValuesAreNotGivenAndNoted)
{
    struct Row {
        const char *svg;
        const char *noted;
        std::size_t graphics;
    };
    static const Row rows[] = {
        {R"svg(<svg viewBox="NaN 0 10 10"><rect width="5" height="5"/></svg>)svg", "viewBox", 1},
        {R"svg(<svg viewBox="0 0 nan 10"><rect width="5" height="5"/></svg>)svg", "viewBox", 1},
        {R"svg(<svg viewBox="0 0 10"><rect width="5" height="5"/></svg>)svg", "viewBox", 1},
        {R"svg(<svg width="inf" height="10"><rect width="5" height="5"/></svg>)svg", "width", 1},
        {R"svg(<svg width="10" height="1e999"><rect width="5" height="5"/></svg>)svg", "height", 1},
        {R"svg(<svg width="10" height="-10"><rect width="5" height="5"/></svg>)svg", "height", 1},
        // A rectangle without its width is not drawn; the next one is.
        {R"svg(<svg width="10" height="10"><rect width="5nx" height="5"/><rect width="5" height="5"/></svg>)svg", "width", 1},
        {R"svg(<svg width="10" height="10"><rect width="5" height="5" stroke-width="nan"/></svg>)svg", "stroke-width", 1},
        {R"svg(<svg width="10" height="10"><path d="M0 0 L5 5" stroke="black" stroke-dasharray="1 NaN"/></svg>)svg", "stroke-dasharray", 1},
        {R"svg(<svg width="10" height="10"><rect width="5" height="5" transform="rotate(4"/></svg>)svg", "transform", 1},
        {R"svg(<svg width="10" height="10"><g transform="scale(x)"><rect width="5" height="5"/></g></svg>)svg", "transform", 1},
        // Path data and point lists draw up to their fault.
        {R"svg(<svg width="10" height="10"><path d="M0 0 L5 5 L5 0 X 3"/></svg>)svg", "d", 1},
        {R"svg(<svg width="10" height="10"><polygon points="0,0 5,0 5,5 4"/></svg>)svg", "points", 1},
        // SVG's own rules for invalid geometry: a negative radius leaves the circle out, a negative
        // corner radius is read as not given.
        {R"svg(<svg width="10" height="10"><circle r="-2"/><rect width="5" height="5"/></svg>)svg", nullptr, 1},
        {R"svg(<svg width="10" height="10"><rect width="5" height="5" rx="-1"/></svg>)svg", "rx", 1},
        {R"svg(<svg width="10" height="10"><ellipse rx="2" ry="3qq" /><rect width="5" height="5"/></svg>)svg", "ry", 1},
        // An element whose start cannot read a value is left out with what it holds.
        {R"svg(<svg width="10" height="10"><marker id="m" viewBox="a b c d"><path d="M0 0 L1 1"/></marker><path d="M0 0 L5 5" stroke="red" marker-end="url(#m)"/></svg>)svg", "<marker>", 1},
        {R"svg(<svg width="10" height="10"><stop offset="0"/><rect width="5" height="5"/></svg>)svg", "<stop>", 1},
        // A use placed at an unreadable x stays where its reference is.
        {R"svg(<svg width="10" height="10"><rect id="r" width="5" height="5"/><use href="#r" x="1zz"/></svg>)svg", "x", 2},
        // An unknown white-space handling on a text is not given; the text still reads.
        {R"svg(<svg width="10" height="10"><text x="1" y="5" xml:space="keep">T</text><text x="1" y="8">U</text></svg>)svg", "xml:space", 2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.svg);
        SvgImportSettings settings;
        settings.maximumGraphics = 1000;
        settings.pointsPerPixel = 1;
        const SvgImportOutcome outcome = importSvgDrawing(QByteArray(row.svg), settings);
        ASSERT_TRUE(outcome.ok) << outcome.error.failureReason().toStdString();
        EXPECT_EQ(outcome.droppedFeatures,
                  row.noted ? std::vector<std::string>{row.noted} : std::vector<std::string>{});
        std::size_t graphics = 0;
        for (const auto &layer : outcome.layers)
            graphics += layer->graphics().size();
        EXPECT_EQ(graphics, row.graphics);
    }
    // The path keeps its elements before the fault.
    SvgImportSettings settings;
    settings.pointsPerPixel = 1;
    const SvgImportOutcome partial = importSvgDrawing(
        QByteArray(R"svg(<svg width="10" height="10"><path d="M0 0 L8 0 L8 6 X 3"/></svg>)svg"), settings);
    ASSERT_TRUE(partial.ok);
    const CLVGraphic &path = *partial.layers.front()->graphics().front();
    EXPECT_NEAR(path.bezPath()->bounds().width(), 8, 1e-9);
    EXPECT_NEAR(path.bezPath()->bounds().height(), 6, 1e-9);
}

// display none leaves its subtree out (definitions under it are still read), the contents of
// effects the drawing has no counterpart for are never drawn, and paint-order stroke puts a
// stroke-only copy under the fill-only graphic.
TEST(SvgShapes, hiddenSubtreesEffectsAndPaintOrder)
{
    SvgImportSettings settings;
    settings.pointsPerPixel = 1;
    const auto import = [&](const char *body) {
        return importSvgDrawing(QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>") + body
                                    + "</svg>",
                                settings);
    };
    const auto names = [](const SvgImportOutcome &outcome) {
        std::vector<std::string> found;
        for (const auto &layer : outcome.layers)
            for (const auto &graphic : layer->graphics())
                found.push_back(graphic->nameGraphic().value_or(QStringLiteral("?")).toStdString());
        return found;
    };
    struct Case {
        const char *body;
        std::vector<std::string> drawn;
        std::vector<std::string> noted;
    } cases[] = {
        {"<g display='none'><rect id='a' width='5' height='5' display='inline'/></g><rect id='b' width='5' height='5'/>",
         {"b"}, {}},
        {"<g style='fill:red;display : none'><rect id='a' width='5' height='5'/></g><rect id='b' width='5' height='5'/>",
         {"b"}, {}},
        {"<rect id='a' width='5' height='5' style='display:none'/><rect id='b' width='5' height='5'/>", {"b"}, {}},
        // A mask of a stroked shape has no form in the drawing; its content is never drawn.
        {"<mask id='m'><rect id='inMask' width='5' height='5' fill='white' stroke='black'/></mask>"
         "<rect id='b' width='5' height='5' mask='url(#m)'/>",
         {"b"}, {"mask"}},
        {"<filter id='f'><feGaussianBlur stdDeviation='2'/></filter><rect id='b' width='5' height='5' filter='url(#f)'/>",
         {"b"}, {"<filter>", "filter"}},
        {"<rect id='b' width='5' height='5' style='mix-blend-mode:multiply'/>", {"b"}, {"mix-blend-mode"}},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.body);
        const SvgImportOutcome outcome = import(row.body);
        ASSERT_TRUE(outcome.ok) << outcome.error.failureReason().toStdString();
        EXPECT_EQ(names(outcome), row.drawn);
        EXPECT_EQ(outcome.droppedFeatures, row.noted);
    }

    // display none from a style sheet is display none: what is under it is left out, whatever it
    // sets itself.
    const SvgImportOutcome sheet = import("<style>.off { display: none }</style><rect id='plain' width='5' height='5'/>"
                                          "<g class='off'><rect id='a' width='5' height='5' fill='red' stroke='blue' "
                                          "display='inline'/></g>");
    ASSERT_TRUE(sheet.ok);
    EXPECT_EQ(names(sheet), std::vector<std::string>{"plain"});

    // A gradient under a hidden group still fills a graphic outside it.
    const SvgImportOutcome hiddenDefs = import(
        "<g display='none'><linearGradient id='g'><stop offset='0' stop-color='red'/><stop offset='1' stop-color='blue'/>"
        "</linearGradient></g><rect id='b' width='50' height='50' fill='url(#g)'/>");
    ASSERT_TRUE(hiddenDefs.ok);
    const CLVGraphic &filled = *hiddenDefs.layers.front()->graphics().front();
    ASSERT_TRUE(filled.gradientFill());
    EXPECT_TRUE(filled.gradientFill()->gradientFillIsOn());

    const SvgImportOutcome ordered =
        import("<rect id='plain' width='5' height='5'/>"
               "<rect id='r' x='10' y='10' width='50' height='50' fill='red' stroke='blue' stroke-width='8' paint-order='stroke'/>");
    ASSERT_TRUE(ordered.ok);
    const CLVGroup *pair = CLVGroup::asGroup(ordered.layers.front()->graphics().back().get());
    ASSERT_TRUE(pair);
    ASSERT_EQ(pair->memberCount(), 2);
    const CLVGraphicStyle &below = *pair->groupArray()[0]->graphicStyle();
    const CLVGraphicStyle &above = *pair->groupArray()[1]->graphicStyle();
    EXPECT_TRUE(below.drawsLine());
    EXPECT_FALSE(below.drawsFill());
    EXPECT_TRUE(above.drawsFill());
    EXPECT_FALSE(above.drawsLine());
    // The pair stands for the element and carries its id.
    EXPECT_EQ(pair->nameGraphic(), std::optional<QString>(QStringLiteral("r")));
}

TEST(SvgShapes, theRootMapsItsViewBoxOntoTheDrawing)
{
    struct Case {
        const char *attributes;
        Size size;
        std::uint32_t across;
        std::uint32_t down;
        Rect square; // where the unit square at (10, 10) of the view box lands
    } cases[] = {
        {"", {1024, 1024}, 1, 1, {10, 10, 1, 1}},
        {R"(viewBox="0 0 200 100" width="400" height="200")", {400, 200}, 1, 1, {20, 20, 2, 2}},
        {R"(viewBox="0 0 100 100" width="200" height="100")", {200, 100}, 1, 1, {60, 10, 1, 1}},
        {R"(viewBox="0 0 100 100" width="200" height="100" preserveAspectRatio="xMidYMid slice")", {200, 300}, 1, 3,
         {20, 70, 2, 2}},
        {R"(viewBox="0.5 0.5 100 100" width="101" height="101")", {101, 101}, 1, 1, {10, 10, 1, 1}},
        // One side given: the other keeps the view box's proportions.
        {R"(viewBox="0 0 100 50" width="300")", {300, 150}, 1, 1, {30, 30, 3, 3}},
        {R"(viewBox="0 0 100 50" height="100")", {200, 100}, 1, 1, {20, 20, 2, 2}},
        // Without a width or height the view box's origin still moves the drawing.
        {R"(viewBox="-50 -20 100 100")", {100, 100}, 1, 1, {60, 30, 1, 1}},
        {R"(viewBox="20 10 100 100" width="200" height="200" preserveAspectRatio="none")", {200, 200}, 1, 1,
         {-20, 0, 2, 2}},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.attributes);
        const QByteArray data = QByteArray(R"(<svg xmlns="http://www.w3.org/2000/svg" )") + row.attributes
                                + R"(><rect x="10" y="10" width="1" height="1"/></svg>)";
        SvgImportSettings settings;
        const SvgImportOutcome outcome = importSvgDrawing(data, settings);
        ASSERT_TRUE(outcome.ok) << outcome.error.failureReason().toStdString();
        EXPECT_NEAR(outcome.drawingSize.width, row.size.width, 1e-9);
        EXPECT_NEAR(outcome.drawingSize.height, row.size.height, 1e-9);
        EXPECT_EQ(outcome.pagesAcross, row.across);
        EXPECT_EQ(outcome.pagesDown, row.down);
        ASSERT_EQ(outcome.layers.front()->graphics().size(), 1u);
        expectRectNear(outcome.layers.front()->graphics().front()->hiddenBounds(), row.square);
    }
}

TEST(SvgShapes, topLevelGroupsBecomeLayersInReverseOrderWithAPaperLayer)
{
    const SvgImportOutcome layered = importFixture("layers.svg");
    ASSERT_TRUE(layered.ok);
    ASSERT_EQ(layered.layers.size(), 4u);
    EXPECT_EQ(layered.layers[0]->layerName(), QStringLiteral("Notes"));
    EXPECT_EQ(layered.layers[1]->layerName(), QStringLiteral("Shapes"));
    EXPECT_EQ(layered.layers[2]->layerName(), QStringLiteral("Background"));
    EXPECT_EQ(layered.layers[3]->layerName(), QStringLiteral("Paper"));
    EXPECT_TRUE(layered.layers[3]->graphics().empty());
    EXPECT_EQ(className(*layered.layers[1]->graphics().front()), QStringLiteral("CLVCircle"));

    const SvgImportOutcome stray = importFixture("stray.svg");
    ASSERT_TRUE(stray.ok);
    ASSERT_EQ(stray.layers.size(), 1u);
    EXPECT_EQ(stray.layers[0]->layerName(), QStringLiteral("Paper"));
    EXPECT_EQ(stray.layers[0]->layerState(), LayerState::Active);
    EXPECT_EQ(stray.layers[0]->graphics().size(), 2u);

    // Eighty top-level groups are too many to be layers.
    QByteArray many = R"(<svg xmlns="http://www.w3.org/2000/svg">)";
    for (int i = 0; i < 80; ++i)
        many += QStringLiteral(R"(<g id="group%1"><rect width="1" height="1"/><rect x="2" width="1" height="1"/></g>)").arg(i).toUtf8();
    many += "</svg>";
    const SvgImportOutcome eighty = importSvgDrawing(many, {});
    ASSERT_TRUE(eighty.ok);
    ASSERT_EQ(eighty.layers.size(), 1u);
    EXPECT_EQ(eighty.layers[0]->graphics().size(), 80u);

    // A drawing of no graphics is the reader's error.
    const SvgImportOutcome empty = importSvgDrawing(R"(<svg xmlns="http://www.w3.org/2000/svg"><g/></svg>)", {});
    EXPECT_EQ(test::svgErrorCode(empty.error), int(CLVErrorCode::SVGNoGraphics));
}

TEST(SvgShapes, eachElementBecomesTheClassItsGeometryAllows)
{
    const SvgImportOutcome outcome = importFixture("basic-shapes.svg");
    ASSERT_TRUE(outcome.ok) << outcome.error.failureReason().toStdString();
    const auto graphics = byName(outcome);
    struct Case {
        const char *name;
        const char *className;
    } cases[] = {
        {"rxAlone", "CLVRoundedRectangle"}, {"elliptical", "CLVBezier"},      {"turned", "CLVBezier"},
        {"square", "CLVRectangle"},         {"turnedSquare", "CLVRotatedRect"}, {"wide", "CLVOval"},
        {"wideTurned", "CLVRotatedOval"},   {"round", "CLVCircle"},           {"ellipse", "CLVOval"},
        {"pathSquare", "CLVSquare"},        {"pathRectangle", "CLVRectangle"}, {"pathLine", "CLVLine"},
        {"twoLoops", "CLVPath"},            {"curve", "CLVBezier"},           {"line", "CLVLine"},
        {"zigzag", "CLVPath"},              {"triangle", "CLVPolygon"},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const auto found = graphics.find(QString::fromLatin1(row.name));
        ASSERT_NE(found, graphics.end());
        EXPECT_EQ(className(*found->second), QString::fromLatin1(row.className));
    }
    EXPECT_EQ(graphics.count(QStringLiteral("dot")), 0u);
    // rx alone on a 100 × 4 rectangle: half the smaller side.
    expectRectNear(graphics.at(QStringLiteral("rxAlone"))->hiddenBounds(), {0, 0, 100, 4});
    // A circle scaled by 2 across is twice as wide as high.
    expectRectNear(graphics.at(QStringLiteral("wide"))->hiddenBounds(), {10, 5, 20, 10});
    const Rect round = graphics.at(QStringLiteral("round"))->hiddenBounds();
    EXPECT_NEAR(round.width(), 20, 0.01);
    EXPECT_NEAR(round.height(), 20, 0.01);
    // A 50 × 20 rectangle turned by 30°: its own sides, its angle, and its centre where the turn
    // takes (25, 10).
    const auto *turned = dynamic_cast<const CLVRotatedRect *>(graphics.at(QStringLiteral("turnedSquare")).get());
    ASSERT_NE(turned, nullptr);
    const double angle = std::numbers::pi / 6;
    EXPECT_NEAR(turned->widthRotatedRect(), 50, 1e-6);
    EXPECT_NEAR(turned->heightRotatedRect(), 20, 1e-6);
    EXPECT_NEAR(turned->angleRotatedRect(), angle, 1e-9);
    EXPECT_NEAR(turned->centerRotatedRect().x, 25 * std::cos(angle) - 10 * std::sin(angle), 1e-6);
    EXPECT_NEAR(turned->centerRotatedRect().y, 25 * std::sin(angle) + 10 * std::cos(angle), 1e-6);
}

TEST(SvgShapes, aNegativeCornerRadiusIsNotGiven)
{
    const SvgImportOutcome outcome = importFixture("negative-rx.svg");
    ASSERT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.droppedFeatures, std::vector<std::string>{"rx"});
    ASSERT_EQ(outcome.layers.front()->graphics().size(), 2u);
    // Square corners, as without the radius.
    EXPECT_EQ(outcome.layers.front()->graphics().back()->graphicClass().className(), QStringLiteral("CLVRectangle"));
}

TEST(SvgShapes, gradientsMapOntoTheNearestFillKind)
{
    const SvgImportOutcome outcome = importFixture("gradients.svg");
    ASSERT_TRUE(outcome.ok) << outcome.error.failureReason().toStdString();
    const auto graphics = byName(outcome);
    const auto fillOf = [&](const char *name) {
        const auto &fill = graphics.at(QString::fromLatin1(name))->gradientFill();
        EXPECT_TRUE(fill) << name;
        return fill;
    };
    const auto across = fillOf("r1");
    EXPECT_EQ(across->gradientFillType(), GradientFillType::Horizontal);
    ASSERT_EQ(across->intermediateTransitions().size(), 1u);
    EXPECT_NEAR(across->intermediateTransitions()[0], 0.3, 1e-9);
    EXPECT_NEAR(across->startGradientColor()->components[0], 1, 1e-9);

    // Reversed, and its stops taken from the gradient it names.
    const auto back = fillOf("r2");
    EXPECT_EQ(back->gradientFillType(), GradientFillType::Horizontal);
    EXPECT_NEAR(back->intermediateTransitions()[0], 0.7, 1e-9);
    EXPECT_NEAR(back->startGradientColor()->components[2], 1, 1e-9);

    // Downwards is Vertical reversed: the end colour is the first stop's, its opacity times the
    // fill opacity; translucent, so in the bitmap form, which paints each pixel once.
    const auto down = fillOf("r3");
    EXPECT_EQ(down->gradientFillType(), GradientFillType::BitmapVertical);
    EXPECT_NEAR(down->endGradientColor()->alpha, 0.25, 1e-9);

    // Across a bounding box twice as wide as tall, the diagonal's colours stand across the
    // box's diagonal in bounding-box space: the run goes along (1 / w, 1 / h).
    const auto slant = fillOf("r4");
    EXPECT_EQ(slant->gradientFillType(), GradientFillType::BitmapLinear);
    EXPECT_NEAR(slant->gradientAngle(), std::atan2(2.0, 1.0), 1e-9);

    // A radial gradient is centred where its centre lies in the drawing, in halves of the bounds
    // from their middle.
    const auto egg = fillOf("r5");
    EXPECT_EQ(egg->gradientFillType(), GradientFillType::BitmapRadial);
    EXPECT_NEAR(egg->gradientRadius(), 50, 1e-9);
    EXPECT_NEAR(egg->gradientAngle(), 0, 1e-9);

    // fr as large as r leaves no run: the last stop's colour throughout.
    const auto spot = fillOf("r6");
    EXPECT_EQ(*spot->startGradientColor(), *spot->endGradientColor());
    EXPECT_NEAR(spot->endGradientColor()->components[2], 1, 1e-9);

    // Its centre and fr taken from the gradient it names; the run reaches the far corner of the
    // bounds, beyond r only where the box reaches past it: the rim colour is the one at
    // t = (|corner − centre| − fr) / (r − fr), the centre's the first stop's.
    const auto huge = fillOf("r7");
    EXPECT_EQ(huge->gradientFillType(), GradientFillType::BitmapRadial);
    EXPECT_NEAR(huge->gradientRadius(), 0, 1e-9);
    const double rim = (std::hypot(50.0, 25.0) - 20) / (120 - 20);
    EXPECT_NEAR(huge->startGradientColor()->components[2], rim, 1e-6);
    EXPECT_NEAR(huge->endGradientColor()->components[0], 1, 1e-9);

    // A loop of references puts its gradients in error: the shape paints no fill.
    ASSERT_TRUE(graphics.at(QStringLiteral("r8"))->graphicStyle());
    EXPECT_FALSE(graphics.at(QStringLiteral("r8"))->graphicStyle()->drawsFill());
    // Defined after its user: found in the second pass.
    EXPECT_TRUE(outcome.secondPass);
    EXPECT_EQ(fillOf("r9")->gradientFillType(), GradientFillType::Horizontal);

    // On a turned rectangle the box is the rectangle's own: the run turns with it, and the first
    // and last stops sit at the rectangle's ends inside the run across the turned outline's
    // bounds (151.2 by 122 points, 192 across at 30 degrees, for a rectangle 140 long).
    const SvgImportOutcome turned = importFixture("paint/linear-on-turned-shape.svg");
    ASSERT_TRUE(turned.ok);
    const auto &along = byName(turned).at(QStringLiteral("turned"))->gradientFill();
    ASSERT_TRUE(along);
    EXPECT_EQ(along->gradientFillType(), GradientFillType::Shade);
    EXPECT_NEAR(along->gradientAngle(), M_PI / 6, 1e-9);
    const double span = 140 + 2 * 60 * std::sin(M_PI / 6) * std::cos(M_PI / 6);
    EXPECT_NEAR(along->intermediateTransitions().front(), (span - 140) / 2 / span, 1e-6);
    EXPECT_NEAR(along->intermediateTransitions().back(), 1 - (span - 140) / 2 / span, 1e-6);

    // A negative radius is the gradient's error: the gradient is left out, the drawing opens.
    const SvgImportOutcome negative = importFixture("negative-radius.svg");
    ASSERT_TRUE(negative.ok) << negative.error.failureReason().toStdString() << test::svgErrorCode(negative.error);
    EXPECT_EQ(negative.droppedFeatures, std::vector<std::string>{"<radialGradient>"});
}

TEST(SvgShapes, clipPathsKeepDropOrCropTheirGraphics)
{
    // At 90 pixels per inch, so that bounding-box units meet the pixel factor.
    const SvgImportOutcome outcome = importFixture("clips.svg", 0.8);
    ASSERT_TRUE(outcome.ok) << outcome.error.failureReason().toStdString();
    const auto graphics = byName(outcome);
    EXPECT_EQ(className(*graphics.at(QStringLiteral("unclipped"))), QStringLiteral("CLVRectangle"));
    EXPECT_EQ(className(*graphics.at(QStringLiteral("inside"))), QStringLiteral("CLVRectangle"));
    EXPECT_EQ(graphics.count(QStringLiteral("dropped")), 0u);

    // The crop group's bounds are the clip's, even where the content is smaller.
    std::vector<std::shared_ptr<CLVGraphic>> crops;
    for (const auto &graphic : outcome.layers.front()->graphics()) {
        if (className(*graphic) == QStringLiteral("CLVCrop"))
            crops.push_back(graphic);
    }
    ASSERT_EQ(crops.size(), 3u);
    expectRectNear(crops[0]->hiddenBounds(), {40, 40, 80, 80});
    const auto *first = static_cast<CLVCrop *>(crops[0].get());
    ASSERT_TRUE(first->cropPath());
    EXPECT_EQ(first->cropPath()->graphicTagString(), *first->cropPathID());
    EXPECT_EQ(className(*first->groupArray().front()), QStringLiteral("CLVRectangle"));
    // Bounding-box units: the left half of the clipped rectangle's bounds.
    expectRectNear(crops[1]->hiddenBounds(), {8, 16, 40, 40});
    // Two circles make one outline of two loops.
    const auto *pair = static_cast<CLVCrop *>(crops[2].get());
    const BezierPath outline = *pair->cropPath()->bezPath();
    expectRectNear(outline.bounds(), {8, 8, 48, 16});
}

TEST(SvgShapes, dashedShapesStartTheirOutlineWhereSvgStartsThem)
{
    const SvgImportOutcome outcome = importFixture("dash-starts.svg");
    ASSERT_TRUE(outcome.ok) << outcome.error.failureReason().toStdString();
    const auto graphics = byName(outcome);
    // Circles and ellipses start at (cx + rx, cy) heading for larger y, rectangles at (x + rx, y)
    // heading right, lines and polygons at their first point: all in their user space.
    struct Case {
        const char *name;
        Point start;
        Point heading;
        const char *className;
    } cases[] = {
        {"circle", {70, 50}, {0, 1}, "CLVCircle"},
        {"turnedCircle", {50, 70}, {-1, 0}, "CLVRotatedOval"},
        {"wide", {80, 50}, {0, 1}, "CLVOval"},
        // A turned oval starts on its major axis: a tall one takes the path, a mirrored one turned
        // half round starts where SVG starts it.
        {"tall", {60, 50}, {0, 1}, "CLVBezier"},
        {"flipped", {20, 50}, {0, 1}, "CLVRotatedOval"},
        {"rect", {10, 20}, {1, 0}, "CLVRectangle"},
        {"rounded", {15, 20}, {1, 0}, "CLVRoundedRectangle"},
        {"elliptical", {18, 20}, {1, 0}, "CLVBezier"},
        {"quarterTurned", {45, 15}, {0, 1}, "CLVBezier"},
        {"mirrored", {-15, 20}, {-1, 0}, "CLVBezier"},
        {"line", {90, 10}, {-1, 0}, "CLVLine"},
        {"polygon", {60, 60}, {-1, 0}, "CLVPolygon"},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const auto found = graphics.find(QString::fromLatin1(row.name));
        ASSERT_NE(found, graphics.end());
        EXPECT_EQ(className(*found->second), QString::fromLatin1(row.className));
        const std::optional<BezierPath> path = found->second->bezPath();
        ASSERT_TRUE(path && path->elementCount() >= 2);
        const Point start = path->elementPoints(0).front();
        EXPECT_NEAR(start.x, row.start.x, 0.01);
        EXPECT_NEAR(start.y, row.start.y, 0.01);
        // The first point past the start that differs from it lies along the heading.
        Point next = start;
        for (const Point &point : path->elementPoints(1)) {
            if (std::hypot(point.x - start.x, point.y - start.y) > 1e-6) {
                next = point;
                break;
            }
        }
        const double length = std::hypot(next.x - start.x, next.y - start.y);
        ASSERT_GT(length, 0);
        EXPECT_GT(((next.x - start.x) * row.heading.x + (next.y - start.y) * row.heading.y) / length, 0.9);
    }
    // Without dashes a circle is made as before: where it starts shows nowhere.
    const auto &plain = dynamic_cast<const CLVBezier &>(*graphics.at(QStringLiteral("plainCircle")));
    EXPECT_FALSE(plain.reversedPath());
}

TEST(SvgShapes, patternsBecomeTilesOfTheirContentPlacedWhereSvgPutsThem)
{
    const SvgImportOutcome outcome = importFixture("patterns.svg");
    ASSERT_TRUE(outcome.ok) << outcome.error.failureReason().toStdString();
    const auto graphics = byName(outcome);
    const auto patternOf = [&](const char *name) { return graphics.at(QString::fromLatin1(name))->graphicPattern(); };
    const auto tileOf = [&](const char *name) {
        const auto &pattern = patternOf(name);
        QImage tile;
        if (pattern && pattern->patternFill()) {
            const PlistDictionary stored = pattern->propertyListRepresentation();
            tile.loadFromData(stored.value(QString::fromLatin1(kPNGImagePatternKey)).toData());
        }
        return tile;
    };
    // No content, or a zero-width bounding-box pattern: the shape keeps its ordinary fill.
    EXPECT_TRUE(tileOf("plain").isNull());
    EXPECT_TRUE(tileOf("flatFilled").isNull());

    // The pattern's own 50 x 50 tile, the content half-transparent red over a clear tile.
    const QImage dots = tileOf("dotted");
    ASSERT_FALSE(dots.isNull());
    EXPECT_EQ(dots.size(), QSize(50, 50));
    const QColor inside = dots.pixelColor(10, 10);
    EXPECT_NEAR(inside.alpha(), 128, 2);
    EXPECT_NEAR(inside.red(), 255, 2);
    EXPECT_EQ(inside.green(), 0);
    EXPECT_EQ(dots.pixelColor(30, 30).alpha(), 0);
    EXPECT_EQ(patternOf("dotted")->xPhaseStart(), 0u);
    // A shape 30 points along shares the tile, 30 pixels into it.
    EXPECT_EQ(patternOf("dottedToo")->imagePattern().data, patternOf("dotted")->imagePattern().data);
    EXPECT_EQ(patternOf("dottedToo")->xPhaseStart(), 30u);
    EXPECT_EQ(patternOf("dottedToo")->yPhaseStart(), 0u);

    // A unit square in bounding-box units fills the shape's size in pixels.
    const QImage unit = tileOf("unitFilled");
    EXPECT_EQ(unit.size(), QSize(200, 100));
    EXPECT_EQ(unit.pixelColor(100, 50), QColor(0, 0, 255));
    // A tile past the largest bitmap is drawn at its scale as far as the largest bitmap reaches.
    const QImage huge = tileOf("huge");
    EXPECT_EQ(huge.size(), QSize(4096, 4096));
    EXPECT_EQ(huge.pixelColor(2048, 1024), QColor(0, 128, 0));
}

TEST(SvgPatterns, turnedTilesCoverTheShapeInOneBitmapOneByOneOrByTexture)
{
    // A 2 x 2 tile with a red unit square at its corner, turned a quarter: in the drawing the
    // squares cover x in [2k - 1, 2k] and y in [2m, 2m + 1]. Over 20 x 20 the 100 tiles are
    // drawn one by one; over 200 x 200 the 10,000 tiles as one tile repeated by a texture.
    for (const int side : {20, 200}) {
        SCOPED_TRACE(side);
        const QByteArray text = QStringLiteral(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="%1" height="%1">
  <defs>
    <pattern id="p" patternUnits="userSpaceOnUse" width="2" height="2" patternTransform="rotate(90)">
      <rect width="1" height="1" fill="#ff0000"/>
    </pattern>
  </defs>
  <rect id="filled" width="%1" height="%1" fill="url(#p)"/>
</svg>)svg").arg(side).toUtf8();
        SvgImportSettings settings;
        const SvgImportOutcome outcome = importSvgDrawing(text, settings);
        ASSERT_TRUE(outcome.ok) << outcome.error.failureReason().toStdString();
        const auto &pattern = byName(outcome).at(QStringLiteral("filled"))->graphicPattern();
        ASSERT_TRUE(pattern && pattern->patternFill());
        const QImage bitmap = pattern->imagePattern().image;
        ASSERT_EQ(bitmap.size(), QSize(side, side));
        EXPECT_EQ(pattern->xPhaseStart(), 0u);
        for (const QPoint red : {QPoint(1, 0), QPoint(3, 2), QPoint(side - 1, side - 2)})
            EXPECT_GT(bitmap.pixelColor(red).alpha(), 200) << red.x() << "," << red.y();
        for (const QPoint bare : {QPoint(0, 0), QPoint(1, 1), QPoint(side - 2, side - 2)})
            EXPECT_LT(bitmap.pixelColor(bare).alpha(), 50) << bare.x() << "," << bare.y();
    }
}

TEST(SvgPatterns, viewBoxesFitTheTileAsPreserveAspectRatioSays)
{
    // A 10 x 10 view box at (5, 5) into a 40 x 20 tile at (100, 200).
    struct Case {
        const char *aspect;
        AffineTransform fit;
    } cases[] = {
        {"xMidYMid meet", {2, 0, 0, 2, 100 - 10 + 10, 200 - 10}},
        {"xMinYMin meet", {2, 0, 0, 2, 100 - 10, 200 - 10}},
        {"xMaxYMax meet", {2, 0, 0, 2, 100 - 10 + 20, 200 - 10}},
        {"xMidYMin slice", {4, 0, 0, 4, 100 - 20, 200 - 20}},
        {"xMidYMax slice", {4, 0, 0, 4, 100 - 20, 200 - 20 - 20}},
        {"none", {4, 0, 0, 2, 100 - 20, 200 - 10}},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.aspect);
        std::uint32_t mask = 0;
        const std::string aspect = row.aspect;
        ASSERT_TRUE(parseSVGPreserveAspectRatio(&aspect, mask, nullptr));
        const AffineTransform fit = svgViewBoxFit({5, 5, 10, 10}, {100, 200, 40, 20}, mask);
        EXPECT_TRUE(transformsNear(fit, row.fit, 1e-9))
            << fit.m11 << " " << fit.m22 << " " << fit.tX << " " << fit.tY;
    }
}

TEST(SvgPatterns, hrefChainsLendWhatAPatternLacksAndLoopsEnd)
{
    // Size and content come down the chain, a loop back ends it, and a chain with no content
    // anywhere fills nothing.
    const QByteArray text = R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="100" height="100">
  <defs>
    <pattern id="base" patternUnits="userSpaceOnUse" width="8" height="6" xlink:href="#top">
      <rect width="4" height="3" fill="#ff0000"/>
    </pattern>
    <pattern id="top" href="#base" width="16"/>
    <pattern id="bare" href="#nowhere" width="5" height="5"/>
  </defs>
  <rect id="chained" width="40" height="40" fill="url(#top)"/>
  <rect id="empty" width="40" height="40" fill="url(#bare)"/>
</svg>)svg";
    SvgImportSettings settings;
    const SvgImportOutcome outcome = importSvgDrawing(text, settings);
    ASSERT_TRUE(outcome.ok) << outcome.error.failureReason().toStdString();
    const auto graphics = byName(outcome);
    const auto &chained = graphics.at(QStringLiteral("chained"))->graphicPattern();
    ASSERT_TRUE(chained && chained->patternFill());
    const QImage tile = chained->imagePattern().image;
    EXPECT_EQ(tile.size(), QSize(16, 6));
    EXPECT_EQ(tile.pixelColor(1, 1), QColor(255, 0, 0));
    EXPECT_EQ(tile.pixelColor(10, 4).alpha(), 0);
    const auto &empty = graphics.at(QStringLiteral("empty"))->graphicPattern();
    EXPECT_FALSE(empty && empty->patternFill());
}

std::size_t graphicCount(const std::vector<std::shared_ptr<CLVGraphic>> &graphics)
{
    std::size_t count = 0;
    for (const auto &graphic : graphics) {
        ++count;
        if (const CLVGroup *group = CLVGroup::asGroup(graphic.get()))
            count += graphicCount(group->groupArray());
    }
    return count;
}

TEST(SvgShapes, flowRegionsShapeTextAndAreNeverDrawn)
{
    // Regions inside a flowRoot, inside a group and at the top level: read, and none drawn. The
    // flowRoot's text fills its region's frame, 5 wider to the left.
    const SvgImportOutcome outcome = importFixture("flow-region.svg");
    ASSERT_TRUE(outcome.ok) << outcome.error.failureReason().toStdString();
    const auto graphics = byName(outcome);
    ASSERT_EQ(graphics.size(), 2u);
    const auto text = std::find_if(graphics.begin(), graphics.end(),
                                   [](const auto &entry) { return className(*entry.second) == QStringLiteral("CLVTextArea"); });
    ASSERT_NE(text, graphics.end());
    expectRectNear(text->second->hiddenBounds(), {-5, 0, 105, 50});
    EXPECT_EQ(graphics.count(QStringLiteral("holder")), 1u);
    expectRectNear(graphics.at(QStringLiteral("holder"))->hiddenBounds(), {5, 5, 20, 20});
}

TEST(SvgShapes, realWorldDrawingsOpen)
{
    // The diagrams' labels are text areas.
    const struct {
        const char *name;
        std::size_t graphics;
        std::size_t layers;
    } cases[] = {{"real/adwaita-folder-symbolic.svg", 2, 1},
                 {"real/libwacom-intuos5-s.svg", 38, 1},
                 {"real/postgresql-common-dependencies.svg", 103, 1}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        const SvgImportOutcome outcome = importFixture(row.name, 0.75);
        ASSERT_TRUE(outcome.ok) << outcome.error.failureReason().toStdString();
        ASSERT_EQ(outcome.layers.size(), row.layers);
        std::size_t count = 0;
        for (const auto &layer : outcome.layers)
            count += graphicCount(layer->graphics());
        EXPECT_EQ(count, row.graphics);
    }
}

} // namespace
} // namespace velloran
