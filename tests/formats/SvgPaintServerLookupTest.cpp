// Which gradient a fill="url(#id)" reaches in a drawing of many definitions: the last element of
// that id in the file, one defined after the shapes that use it, each shape its own among
// thousands, and none through a loop of references.
#include "formats/svg/in/SvgImport.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace velloran {
namespace {

std::string paintServerGradient(const std::string &id, int red)
{
    return "<linearGradient id=\"" + id + "\"><stop offset=\"0\" stop-color=\"rgb(" + std::to_string(red)
           + ",0,0)\"/><stop offset=\"1\" stop-color=\"#0000ff\"/></linearGradient>";
}

std::string paintServerRect(const std::string &id)
{
    return "<rect x=\"10\" y=\"10\" width=\"50\" height=\"50\" fill=\"url(#" + id + ")\"/>";
}

// The red of each graphic's first gradient colour, in drawing order; -1 for a graphic without one
// or drawing no fill.
std::vector<int> paintServerReds(const std::string &body)
{
    const std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\">" + body + "</svg>";
    SvgImportSettings settings;
    settings.pointsPerPixel = 1;
    const SvgImportOutcome outcome = importSvgDrawing(QByteArray::fromStdString(text), settings);
    EXPECT_TRUE(outcome.ok) << outcome.error.failureReason().toStdString();
    std::vector<int> reds;
    for (const auto &layer : outcome.layers) {
        for (const auto &graphic : layer->graphics()) {
            const std::shared_ptr<const CLVGradientFill> fill = graphic->gradientFill();
            const bool fills = graphic->graphicStyle() && graphic->graphicStyle()->drawsFill();
            const bool colored = fills && fill && fill->startGradientColor() && fill->endGradientColor();
            // SVG's first stop is the fill's end colour or its start colour: whichever is not blue.
            int red = -1;
            if (colored) {
                const Color &start = *fill->startGradientColor();
                const Color &end = *fill->endGradientColor();
                red = int(std::lround(255 * (start.components[2] > 0.5 ? end.components[0] : start.components[0])));
            }
            reds.push_back(red);
        }
    }
    return reds;
}

} // namespace

TEST(SvgPaintServerLookup, FillsReachTheGradientTheirIdNames)
{
    struct Case {
        const char *name;
        std::string body;
        std::vector<int> reds;
    };
    const Case cases[] = {
        {"the later of two alike ids",
         "<defs>" + paintServerGradient("g", 10) + paintServerGradient("g", 20) + "</defs>" + paintServerRect("g"), {20}},
        {"defined after its use", paintServerRect("late") + "<defs>" + paintServerGradient("late", 30) + "</defs>", {30}},
        // The file is read again with all its definitions: the later one holds for both uses.
        {"defined between two uses",
         "<defs>" + paintServerGradient("m", 40) + "</defs>" + paintServerRect("m") + "<defs>" + paintServerGradient("m", 50)
             + "</defs>" + paintServerRect("m"),
         {50, 50}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(paintServerReds(c.body), c.reds);
    }
    const std::vector<int> unknown = paintServerReds("<defs>" + paintServerGradient("g", 60) + "</defs>" + paintServerRect("gg"));
    ASSERT_EQ(unknown.size(), 1U);
    EXPECT_NE(unknown.front(), 60);
}

// A chain of gradient references that comes back on itself puts the document in error: every
// gradient on it, or leading into it, paints nothing; a long chain that ends still paints.
TEST(SvgPaintServerLookup, GradientsOnAReferenceLoopPaintNothing)
{
    const auto linked = [](const std::string &id, const std::string &target, bool stops) {
        return "<linearGradient id=\"" + id + "\" href=\"#" + target + "\">"
               + (stops ? "<stop offset=\"0\" stop-color=\"rgb(70,0,0)\"/><stop offset=\"1\" stop-color=\"#0000ff\"/>" : "")
               + "</linearGradient>";
    };
    std::string longChain = paintServerGradient("c0", 90);
    for (int i = 1; i < 40; ++i)
        longChain += linked("c" + std::to_string(i), "c" + std::to_string(i - 1), false);
    struct Case {
        const char *name;
        std::string body;
        std::vector<int> reds;
    };
    const Case cases[] = {
        {"a gradient naming itself", "<defs>" + linked("s", "s", true) + "</defs>" + paintServerRect("s"), {-1}},
        {"two naming each other, both used",
         "<defs>" + linked("a", "b", true) + linked("b", "a", false) + "</defs>" + paintServerRect("b") + paintServerRect("a"),
         {-1, -1}},
        {"a chain leading into a loop",
         "<defs>" + linked("x", "a", false) + linked("a", "b", true) + linked("b", "a", false) + "</defs>" + paintServerRect("x"),
         {-1}},
        {"a chain that ends", "<defs>" + paintServerGradient("end", 80) + linked("mid", "end", false) + linked("top", "mid", false)
                                  + "</defs>" + paintServerRect("top"),
         {80}},
        {"forty links that end", "<defs>" + longChain + "</defs>" + paintServerRect("c39"), {90}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(paintServerReds(c.body), c.reds);
    }
}

TEST(SvgPaintServerLookup, EachOfManyShapesGetsItsOwnGradient)
{
    std::string defs;
    std::string shapes;
    std::vector<int> expected;
    for (int i = 0; i < 2000; ++i) {
        defs += paintServerGradient("g" + std::to_string(i), i % 250);
        // Shapes use them out of order, some twice.
        const int used = (i * 7) % 2000;
        shapes += paintServerRect("g" + std::to_string(used));
        expected.push_back(used % 250);
    }
    EXPECT_EQ(paintServerReds("<defs>" + defs + "</defs>" + shapes), expected);
}

} // namespace velloran
