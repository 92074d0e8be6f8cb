// The graphics' side of DXF export over a drawing of 100,000 graphics made here with a fixed
// seed: 35 % lines, 20 % paths of 4 to 12 straight or curved segments, 15 % circles, 10 % ovals,
// 10 % arcs and 10 % text areas, 2 % of the paths and shapes filled solid and 1 % hatched, and one
// group of five members per 1,000 graphics. Reports the time for every graphic to append its
// entities (the rows), then for the entities to make their pairs and the writer's length pass
// over them, with the entity and pair counts. The writer adds its tables and sections around
// this; the whole 2010 export aims under 1.5 s.
#include "TextBenchMain.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "formats/dxf/DXFHandles.h"
#include "formats/dxf/DXFLinePair.h"
#include "formats/dxf/DXFPairArena.h"
#include "formats/dxf/entities/DXFEntity.h"
#include "formats/dxf/export/DXFEntityExport.h"
#include "formats/dxf/export/DXFGraphicHandles.h"
#include "formats/dxf/tables/DXFStyleTable.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/GraphicTag.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "model/line/CLVLine.h"
#include "model/path/CLVBezier.h"
#include "model/shapes/arcs/CLVArc.h"
#include "model/shapes/ovals/CLVCircle.h"
#include "model/shapes/ovals/CLVOval.h"
#include "platform/HeapGrowth.h"
#include "text/area/CLVTextArea.h"

#include <QFont>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <numbers>
#include <random>

namespace velloran {
namespace {

// One drawing is built on first use and shared by both benchmarks, so neither pays for it inside
// its timing. The first times the graphics appending entities to a target, which ties together a
// pair arena, an entity list and a handle table; the second repeats that step untimed and times
// the entities making their pairs and adding up their length. Both hand the target the same small
// style table, read once from text. Entities are cleared while the timer is paused and their arena
// still exists.
constexpr int kGraphics = 100000;

// The graphics hold a raw pointer to the layer, so the layer must live as long as they do. Moving
// a Drawing moves the shared pointer and not the layer, which keeps those pointers valid. The
// graphics are not inserted into the layer.
struct Drawing {
    std::shared_ptr<CLVLayer> layer = std::make_shared<CLVLayer>();
    std::vector<std::shared_ptr<CLVGraphic>> graphics;
};

// The plain and filled styles differ in the fill flag alone; both carry a fill colour.
std::shared_ptr<const CLVGraphicStyle> benchStyle(bool fill)
{
    CLVMutableGraphicStyle style;
    style.setDrawsLine(true);
    style.setDrawsFill(fill);
    style.setLineColor(Color::srgb(0.2, 0.3, 0.4));
    style.setFillColor(Color::srgb(0.8, 0.7, 0.1));
    return std::make_shared<const CLVGraphicStyle>(style);
}

// The index decides the kind and its variations, the generator the positions and sizes. Adding or
// removing one random draw therefore changes every graphic made after it, and with it the figures
// being compared.
std::shared_ptr<CLVGraphic> makeGraphic(std::mt19937 &random, int index, const std::shared_ptr<const CLVGraphicStyle> &plain,
                                        const std::shared_ptr<const CLVGraphicStyle> &filled,
                                        const std::shared_ptr<const CLVHatch> &hatch)
{
    std::uniform_real_distribution<double> at(0, 5000);
    std::uniform_real_distribution<double> size(2, 80);
    // Twenty consecutive indexes hold the whole mix: 0 to 6 lines, 7 to 10 paths, 11 to 13
    // circles, 14 and 15 ovals, 16 and 17 arcs, 18 and 19 text areas.
    const int kind = index % 20;
    const Point origin{at(random), at(random)};
    std::shared_ptr<CLVGraphic> graphic;
    if (kind < 7) {
        auto line = std::make_shared<CLVLine>();
        BezierPath path;
        path.moveTo(origin);
        path.lineTo({origin.x + size(random), origin.y + size(random)});
        line->setBezPath(path);
        graphic = line;
    } else if (kind < 11) {
        auto bezier = std::make_shared<CLVBezier>();
        BezierPath path;
        path.moveTo(origin);
        // Index 27 gives 4 + 0 = 4 segments, straight because 27 is odd, and closed because 27
        // divides by 3.
        const int segments = 4 + index % 9;
        const bool curved = index % 2 == 0;
        for (int s = 1; s <= segments; ++s) {
            // The end moves 10 to the right per segment while its height varies, so the path runs
            // on and does not fold back.
            const Point end{origin.x + 10 * s, origin.y + size(random)};
            if (curved)
                path.curveTo(end, {end.x - 7, end.y + 9}, {end.x - 3, end.y - 9});
            else
                path.lineTo(end);
        }
        if (index % 3 == 0)
            path.closePath();
        bezier->setBezPath(path);
        graphic = bezier;
    } else if (kind < 14) {
        // One draw serves as both width and height, since a circle needs a square zone.
        const double d = size(random);
        graphic = CLVCircle::staticGraphicClass().defaultGraphicWithZone(Rect(origin.x, origin.y, d, d));
    } else if (kind < 16) {
        graphic = CLVOval::staticGraphicClass().defaultGraphicWithZone(Rect(origin.x, origin.y, size(random), size(random)));
    } else if (kind < 18) {
        auto arc = std::make_shared<CLVArc>();
        arc->setCenterArc(origin);
        arc->setRadiusArc(size(random));
        // Among arcs, index % 4 is 0 just for kind 16, so half of them are elliptical with axes 1
        // to 0.5 and half are round.
        arc->setAxesArc({1, index % 4 == 0 ? 0.5 : 1});
        // From 0.2 pi to 1.4 pi in seven steps.
        arc->setEndAngleArc(std::numbers::pi * (0.2 + (index % 7) * 0.2));
        // Called after the setters so that it works from the final centre, radius, axes and angle.
        arc->bezCreate();
        graphic = arc;
    } else {
        auto area = std::make_shared<CLVTextArea>();
        AttributedText text;
        text.text = QStringLiteral("Room %1").arg(index);
        auto attributes = std::make_shared<TextRunAttributes>();
        attributes->font = QFont(QStringLiteral("DejaVu Sans"), 10);
        // A single run spans the whole text.
        text.runs.push_back({0, Index(text.text.size()), attributes});
        area->setClvAttributedContents(text);
        area->setHiddenBounds(Rect(origin.x, origin.y, 60, 14));
        area->setHiddenBoundsValid(true);
        graphic = area;
    }
    // Paths, circles and ovals can be filled or hatched; lines, arcs and text areas cannot.
    const bool fillable = kind >= 7 && kind < 16;
    // Index 7 is a path and gets the fill, but 57 is an arc and stays plain, so one graphic in 100
    // ends up filled.
    graphic->setGraphicStyle(fillable && index % 50 == 7 ? filled : plain);
    if (fillable && index % 100 == 9)
        graphic->setGraphicHatch(hatch);
    std::uint32_t tag = 0;
    // The call returns the tag's text and stores its number in tag; both must come from the same
    // call to match.
    graphic->setGraphicTagString(buildGraphicTagStringSettingTag(&tag));
    graphic->setGraphicTag(tag);
    return graphic;
}

Drawing &drawing()
{
    static Drawing made = [] {
        Drawing d;
        d.layer->setLayerName(QStringLiteral("Plan"));
        std::mt19937 random(20261220);
        const auto plain = benchStyle(false);
        const auto filled = benchStyle(true);
        CLVMutableHatch mutableHatch;
        mutableHatch.setOnHatch(true);
        const auto hatch = std::make_shared<const CLVHatch>(mutableHatch);
        // The step is left to the body, because a group uses up five indexes and a single graphic
        // one.
        for (int i = 0; i < kGraphics;) {
            // The first group takes indexes 500 to 504, which are kinds 0 to 4, so its members are
            // lines.
            if (i % 1000 == 500) {
                auto group = std::make_shared<CLVGroup>();
                std::vector<std::shared_ptr<CLVGraphic>> members;
                for (int m = 0; m < 5; ++m, ++i) {
                    members.push_back(makeGraphic(random, i, plain, filled, hatch));
                    members.back()->setGraphicLayer(d.layer.get());
                }
                group->setGroupArray(std::move(members));
                // The index after the members, in eight hexadecimal digits: 505 becomes
                // "000001F9".
                group->setGraphicTagString(QStringLiteral("%1").arg(i, 8, 16, QLatin1Char('0')).toUpper());
                group->setGraphicLayer(d.layer.get());
                d.graphics.push_back(group);
                continue;
            }
            d.graphics.push_back(makeGraphic(random, i, plain, filled, hatch));
            d.graphics.back()->setGraphicLayer(d.layer.get());
            ++i;
        }
        return d;
    }();
    return made;
}

// The pairs and the table are made on the first call from that call's arena, which must outlive
// them. The callers pass function statics, which are constructed earlier and so destroyed later.
// Further calls return the same table whatever arena they bring.
DXFStyleTable &styleTable(DXFPairArena &arena)
{
    static const QByteArray text("0\nTABLE\n2\nSTYLE\n5\n3\n70\n1\n0\nSTYLE\n5\n11\n2\nStandard\n70\n0\n0\nENDTAB\n");
    static DXFPairList pairs = [&] {
        DXFPairList made;
        const QList<QByteArray> lines = text.split('\n');
        // Lines go in twos, code then value. The last newline leaves an empty element that the i +
        // 1 bound skips. The added 2 counts both newlines: "0" and "TABLE" make 1 + 5 + 2 = 8
        // bytes.
        for (qsizetype i = 0; i + 1 < lines.size(); i += 2)
            made.push_back(arena.add(DXFLinePair::readPair(lines[i].toInt(), QString::fromLatin1(lines[i + 1]),
                                                           std::uint32_t(lines[i].size() + lines[i + 1].size() + 2),
                                                           lines[i + 1])));
        return made;
    }();
    static std::size_t at = 0;
    static DXFStyleTable table(pairs, &at, arena);
    return table;
}

void BM_GraphicsAppendTheirEntities(benchmark::State &state)
{
    Drawing &d = drawing();
    static DXFPairArena styleArena;
    DXFStyleTable &styles = styleTable(styleArena);
    std::size_t entityCount = 0;
    for (auto _ : state) {
        DXFHandleTrackingScope tracking;
        DXFPairArena arena;
        DXFEntityList entities;
        // Room for two entities per graphic keeps most regrowth of the list out of the time.
        entities.reserve(std::size_t(kGraphics) * 2);
        DXFGraphicHandles handles;
        handles.reserve(std::size_t(kGraphics));
        DXFEntityTarget target{arena, entities, handles};
        target.styleTable = &styles;
        for (const std::shared_ptr<CLVGraphic> &graphic : d.graphics)
            dxfWriteGraphicEntities(*graphic, target);
        entityCount = entities.size();
        benchmark::DoNotOptimize(entities.data());
        // Freeing the entities is not part of an export's cost, so it happens with the timer
        // stopped.
        state.PauseTiming();
        entities.clear();
        state.ResumeTiming();
    }
    state.counters["entities"] = double(entityCount);
    state.counters["graphics/s"] = benchmark::Counter(double(kGraphics), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_GraphicsAppendTheirEntities)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EntitiesMakeTheirPairsAndLength(benchmark::State &state)
{
    Drawing &d = drawing();
    static DXFPairArena styleArena;
    DXFStyleTable &styles = styleTable(styleArena);
    std::uint64_t bytes = 0;
    std::size_t pairs = 0;
    for (auto _ : state) {
        // Fresh entities are appended untimed for each pass, so that each pass makes its pairs
        // anew.
        state.PauseTiming();
        DXFHandleTrackingScope tracking;
        DXFPairArena arena;
        DXFEntityList entities;
        DXFGraphicHandles handles;
        DXFEntityTarget target{arena, entities, handles};
        target.styleTable = &styles;
        for (const std::shared_ptr<CLVGraphic> &graphic : d.graphics)
            dxfWriteGraphicEntities(*graphic, target);
        state.ResumeTiming();
        // Reset per pass, so the counters describe one export and not the sum of three.
        bytes = 0;
        pairs = 0;
        for (const auto &entity : entities) {
            // The pairs are loaded before the length pass and the count, which both run over them.
            entity->loadEntityLinePairs();
            entity->addExportLength(&bytes);
            pairs += entity->linePairsBase().size();
        }
        state.PauseTiming();
        entities.clear();
        state.ResumeTiming();
    }
    state.counters["pairs"] = double(pairs);
    state.counters["MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_EntitiesMakeTheirPairsAndLength)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    // Comes before the benchmarks run, and so before the large drawing is allocated.
    velloran::tuneHeapForLargeDrawings();
    // Text areas lay their text out, which needs the font database of a GUI application.
    return velloran::runTextBenchmarks(argc, argv);
}
