// Text areas: one layout pass of 10,000 characters of 12-point text inside an oval, flowing
// around ten filled circles in front of it (the work of drawing one large shaped text area);
// typing at the end of such a text; and writing and reading the dictionaries of 10,000 text
// areas through one archive store.
#include "geometry/CLVBezSegment.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"
#include "platform/BezierPath.h"
#include "text/area/CLVTextArea.h"
#include "text/area/CLVTextContainer.h"
#include "text/area/TextContainerHost.h"
#include "text/layout/TextContainer.h"
#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextStorage.h"

#include "TextBenchMain.h"


#include <benchmark/benchmark.h>

#include <memory>

namespace velloran {
namespace {

class BenchShape : public CLVGraphic {
public:
    BenchShape(const BezierPath &outline, bool containing) : outline_(outline), containing_(containing)
    {
        // The outline is fixed at construction, so its bounds are stored once here and marked
        // valid. Code that changed outline_ later would have to store them again.
        setHiddenBounds(outline.bounds());
        setHiddenBoundsValid(true);
    }
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override
    {
        // One static class object serves every shape, so its address stays the same between calls.
        // Only the containing oval reports it; the circles report the plain graphic class.
        static const CLVGraphicClass shapeClass{kCLVBezierClassName, &CLVGraphic::staticGraphicClass()};
        return containing_ ? shapeClass : CLVGraphic::graphicClass();
    }
    [[nodiscard]] std::optional<BezierPath> bezPath() const override { return outline_; }
    // The flag is written without a null check, so a caller must pass a real pointer. The outline
    // goes out as a copy, which the caller may change freely.
    [[nodiscard]] std::optional<BezierPath> flowAroundPathFilled(bool *filled) override
    {
        *filled = true;
        return outline_;
    }

private:
    BezierPath outline_;
    bool containing_;
};

// Fixed answers for one unrotated text area that flows around others. Set graphic before the
// container asks for the host graphic, because hostGraphic() dereferences it.
class BenchHost : public TextContainerHost {
public:
    CLVGraphic &hostGraphic() override { return *graphic; }
    [[nodiscard]] double lineFragmentPadding() const override { return 5; }
    [[nodiscard]] double rotateRadiansText() const override { return 0; }
    [[nodiscard]] bool flowAround() const override { return true; }
    [[nodiscard]] bool isCenterText() const override { return false; }
    [[nodiscard]] std::shared_ptr<CLVGraphic> containingGraphicO() const override { return oval; }
    std::shared_ptr<CLVGraphic> graphic;
    std::shared_ptr<CLVGraphic> oval;
};

// DejaVu Sans at 12 points.
std::shared_ptr<const TextRunAttributes> benchTextAttributes()
{
    // Filled in while still mutable, then handed out as a pointer to const, so that many text runs
    // can share one object.
    auto attributes = std::make_shared<TextRunAttributes>();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(12);
    attributes->font = font;
    return attributes;
}

void BM_ShapedLayoutPass(benchmark::State &state)
{
    const Rect bounds{0, 0, 800, 1000};
    CLVDocument document;
    auto layer = std::make_shared<CLVLayer>();
    layer->setLayerLoaded(true);
    document.setLayers({layer});
    BenchHost host;
    host.oval = std::make_shared<BenchShape>(BezierPath::withOval(bounds), true);
    host.oval->setGraphicTag(1);
    // The oval enters the empty layer at index 0. The graphics inserted after it must stand in
    // front, since the order in the layer decides what the text flows around.
    layer->insertGraphic(host.oval, 0);
    // The text area contained in the oval shares its bounds and stands just in front of it.
    host.graphic = std::make_shared<CLVGraphic>();
    host.graphic->setHiddenBounds(bounds);
    host.graphic->setHiddenBoundsValid(true);
    host.graphic->setGraphicTag(2);
    layer->insertGraphic(host.graphic, kNotFound);
    // The circles run diagonally from (100, 80) to (595, 845), so the last one ends at (655, 905),
    // within the 800 by 1000 bounds. Each starts 85 points below the one before and is 60 high,
    // which leaves 25 points between them vertically.
    for (int i = 0; i < 10; ++i) {
        auto circle = std::make_shared<BenchShape>(BezierPath::withOval({100.0 + 55 * i, 80.0 + 85 * i, 60, 60}), false);
        circle->setGraphicTag(static_cast<std::uint32_t>(3 + i));
        layer->insertGraphic(circle, kNotFound);
    }
    const std::shared_ptr<const TextRunAttributes> attributes = benchTextAttributes();
    QString text;
    while (text.size() < 10000)
        text += QStringLiteral("lorem ipsum dolor sit amet ");
    text.truncate(10000);
    // One run covers the whole text. The manager keeps a pointer to the storage, so the storage is
    // declared first and destroyed last.
    TextStorage storage(AttributedText{text, {{0, text.size(), attributes}}});
    TextLayoutManager manager;
    manager.setTextStorage(&storage);
    auto container = std::make_shared<CLVTextContainer>(bounds.size);
    manager.addTextContainer(container);
    for (auto _ : state) {
        // Loading the host and gathering the shapes are part of the measured pass. They come
        // before the layout is asked for, because the line widths depend on them.
        container->loadHostText(&host);
        container->prepareFlowAroundGraphics();
        // Without this, later rounds would find the text already laid out and measure almost
        // nothing.
        manager.invalidateLayout();
        benchmark::DoNotOptimize(manager.firstUnlaidCharacterIndex());
        container->clearHostText();
    }
    state.counters["lines"] = static_cast<double>(manager.lineFragments().size());
}
BENCHMARK(BM_ShapedLayoutPass)->Unit(benchmark::kMillisecond);

// Typing at the end of 10,000 characters in 40 paragraphs: the edit lays out its own paragraph
// again (range(0) = 1), against a whole pass after each keystroke (range(0) = 0).
void BM_TypingLayout(benchmark::State &state)
{
    const std::shared_ptr<const TextRunAttributes> attributes = benchTextAttributes();
    QString text;
    // Words are added until the length modulo 250 reaches 225, then paragraph ends. The first
    // words stop at 243, "end." lines follow at 243 and 248, and at 253 the remainder is 3, so
    // words begin again.
    while (text.size() < 10000)
        text += text.size() % 250 < 225 ? QStringLiteral("lorem ipsum dolor sit amet ") : QStringLiteral("end.\n");
    text.truncate(10000);
    TextStorage storage(AttributedText{text, {{0, text.size(), attributes}}});
    TextLayoutManager manager;
    manager.setTextStorage(&storage);
    // The height is far more than the text needs, so only the width of 400 shapes the lines.
    manager.addTextContainer(std::make_shared<TextContainer>(Size{400, 100000}));
    // The first full layout happens here, so that the loop times only what follows an edit.
    benchmark::DoNotOptimize(manager.firstUnlaidCharacterIndex());
    const bool incremental = state.range(0) == 1;
    // A letter typed and deleted by turns, so that the text keeps its length.
    bool typed = false;
    // The letter goes in before the last character. With 10,000 characters it lands at index 9,999
    // and the length becomes 10,001; the next round removes index 10,001 - 2 = 9,999, the same
    // letter.
    for (auto _ : state) {
        if (typed)
            storage.replaceCharacters({storage.length() - 2, 1}, QString());
        else
            storage.replaceCharacters({storage.length() - 1, 0}, QStringLiteral("x"));
        typed = !typed;
        // Both variants make the same edit and ask the same question afterwards; this call alone
        // separates them.
        if (!incremental)
            manager.invalidateLayout();
        benchmark::DoNotOptimize(manager.firstUnlaidCharacterIndex());
    }
    state.counters["lines"] = static_cast<double>(manager.lineFragments().size());
}
BENCHMARK(BM_TypingLayout)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

constexpr int kBenchAreaCount = 10000;

// Builds areas with no view or document. They overlap, being 120 wide at steps of 30, which does
// not matter as nothing is drawn.
std::vector<std::shared_ptr<CLVTextArea>> benchAreas()
{
    const std::shared_ptr<const TextRunAttributes> attributes = benchTextAttributes();
    std::vector<std::shared_ptr<CLVTextArea>> areas;
    for (int i = 0; i < kBenchAreaCount; ++i) {
        auto area = std::make_shared<CLVTextArea>();
        const QString text = QStringLiteral("Label %1 of the plan").arg(i);
        // The run length follows the number's digits: 19 characters for area 7, 22 for area 9999.
        area->setCLVContents({text, {{0, text.size(), attributes}}});
        area->setHiddenBounds({double(i % 100) * 30, double(i / 100) * 20, 120, 18});
        area->setHiddenBoundsValid(true);
        // Every seventh area is turned by half a radian, so that rotated and unrotated areas both
        // pass through the archive.
        area->setRotateRadiansText(i % 7 == 0 ? 0.5 : 0);
        areas.push_back(std::move(area));
    }
    return areas;
}

void BM_TextAreasWrite(benchmark::State &state)
{
    const auto areas = benchAreas();
    for (auto _ : state) {
        // A fresh store for each round, so that no round profits from what an earlier one stored.
        CLVArchiveStore store;
        PlistArray written;
        written.reserve(kBenchAreaCount);
        for (const auto &area : areas) {
            area->setArchiveStoreRef(&store);
            written.append(PlistValue(area->propertyListRepresentation()));
            // The areas outlive this round's store, so the reference is taken back before the
            // store goes out of scope.
            area->setArchiveStoreRef(nullptr);
        }
        benchmark::DoNotOptimize(written);
    }
}
BENCHMARK(BM_TextAreasWrite)->Unit(benchmark::kMillisecond);

void BM_TextAreasRead(benchmark::State &state)
{
    const auto areas = benchAreas();
    // Filled once before timing starts. The same store then serves the reading, so it must live as
    // long as the written dictionaries are in use.
    CLVArchiveStore store;
    PlistArray written;
    for (const auto &area : areas) {
        area->setArchiveStoreRef(&store);
        written.append(PlistValue(area->propertyListRepresentation()));
        area->setArchiveStoreRef(nullptr);
    }
    for (auto _ : state) {
        for (const PlistValue &stored : written) {
            // A new area for each dictionary, so building and destroying it counts in the time. It
            // dies before the store does, and its reference needs no clearing.
            CLVTextArea area;
            area.setArchiveStoreRef(&store);
            area.loadPropertyListRepresentation(stored.toDictionary());
            benchmark::DoNotOptimize(area.clvContents());
        }
    }
}
BENCHMARK(BM_TextAreasRead)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

// The benchmarks register themselves during static initialisation, so the list is complete when
// the runner starts.
int main(int argc, char **argv)
{
    return velloran::runTextBenchmarks(argc, argv);
}
