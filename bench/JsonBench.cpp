// Writing and reading the JSON form of a large drawing (about 50 MB of text: layers of graphics,
// each a dictionary of string values with a nested style dictionary, some with image data), and
// reading hostile nesting. Throughput is reported as bytes of JSON text per second.
#include "foundation/JsonFormat.h"
#include "foundation/JsonReader.h"
#include "foundation/JsonWriter.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <random>

namespace {

using velloran::PlistArray;
using velloran::PlistDictionary;
using velloran::PlistValue;

// 8 x 8,400 gives 67,200 graphics, and the text size grows in step with either number.
constexpr int kLayerCount = 8;
constexpr int kGraphicsPerLayer = 8400;

PlistValue jsonBenchText(const QString &value)
{
    return PlistValue::string(value);
}

// Draws its values from the caller's engine, so a graphic's content depends on all the draws
// before it: adding or removing one here changes every later graphic. C++ leaves the evaluation
// order of the number() arguments open, so compilers may swap coordinates.
PlistDictionary benchGraphic(std::mt19937 &engine, int index)
{
    std::uniform_real_distribution<double> coordinate(0.0, 2000.0);
    // Fixed notation with four decimals keeps each number between 6 characters ("0.0000") and 9
    // ("1999.9999"), which holds the text size steady.
    const auto number = [&] { return QString::number(coordinate(engine), 'f', 4); };

    PlistDictionary shadow;
    shadow.insert(QStringLiteral("ShadowColor"), jsonBenchText(QStringLiteral("0 0 0 0.5")));
    shadow.insert(QStringLiteral("ShadowOffset"), jsonBenchText(QStringLiteral("{%1, %2}").arg(number(), number())));
    shadow.insert(QStringLiteral("ShadowBlur"), jsonBenchText(number()));

    PlistArray dashes;
    dashes.append(jsonBenchText(QStringLiteral("4")));
    dashes.append(jsonBenchText(QStringLiteral("2.5")));

    PlistDictionary style;
    style.insert(QStringLiteral("FillColor"), jsonBenchText(QStringLiteral("0.2 0.4 0.6 1")));
    style.insert(QStringLiteral("StrokeColor"), jsonBenchText(QStringLiteral("0 0 0 1")));
    // The one value stored as a real instead of a string, from 0 up to about 20, so number
    // formatting and parsing are measured too.
    style.insert(QStringLiteral("LineWidth"), PlistValue::real(coordinate(engine) / 100));
    style.insert(QStringLiteral("DashPattern"), PlistValue(dashes));
    style.insert(QStringLiteral("GraphicShadow"), PlistValue(shadow));
    style.insert(QStringLiteral("LineCap"), jsonBenchText(QStringLiteral("Round")));

    PlistDictionary graphic;
    graphic.insert(QStringLiteral("Class"), jsonBenchText(index % 3 ? QStringLiteral("Rectangle") : QStringLiteral("Bezier")));
    graphic.insert(QStringLiteral("Bounds"), jsonBenchText(QStringLiteral("{{%1, %2}, {%3, %4}}").arg(number(), number(), number(), number())));
    // Pads to eight hexadecimal digits, so 31 becomes "0000001F"; the upper-casing is needed
    // because arg() writes lower-case digits.
    graphic.insert(QStringLiteral("GraphicID"), jsonBenchText(QStringLiteral("%1").arg(unsigned(engine()), 8, 16, QChar('0')).toUpper()));
    // The index padded to twelve decimal digits (42 gives "000000000042") keeps the value distinct
    // for each graphic in the document.
    graphic.insert(QStringLiteral("uuid"), jsonBenchText(QStringLiteral("6F9619FF-8B86-D011-B42D-%1").arg(index, 12, 10, QChar('0'))));
    // The quotes must be escaped in JSON and the last characters lie outside ASCII, so strings do
    // not take only the plain path.
    graphic.insert(QStringLiteral("NameGraphic"), jsonBenchText(QStringLiteral("Graphic \"%1\" \u00E9/\u4E2D").arg(index)));
    graphic.insert(QStringLiteral("GraphicTransform"), jsonBenchText(QStringLiteral("matrix 1 0 0 1 %1 %2").arg(number(), number())));
    graphic.insert(QStringLiteral("GraphicStyle"), PlistValue(style));
    // One graphic in 50 carries 2,048 random bytes: 168 in a layer, 1,344 in all. JSON has no
    // binary type, so these have to be turned into text.
    if (index % 50 == 0) {
        QByteArray image(2048, Qt::Uninitialized);
        for (char &byte : image)
            byte = char(engine());
        graphic.insert(QStringLiteral("ImageData"), PlistValue::data(image));
    }
    return graphic;
}

// Built on the first call and then shared. Callers fetch it before their timed loop, which keeps
// the building out of the results.
const PlistDictionary &benchDocument()
{
    static const PlistDictionary document = [] {
        // The fixed seed repeats the same engine sequence in every run, so results stay
        // comparable.
        std::mt19937 engine(7);
        PlistArray layers;
        for (int layer = 0; layer < kLayerCount; ++layer) {
            PlistArray graphics;
            graphics.reserve(kGraphicsPerLayer);
            // The index runs on across layers (layer 2, graphic 5 is 16,805), so names and
            // identifiers do not repeat.
            for (int i = 0; i < kGraphicsPerLayer; ++i)
                graphics.append(PlistValue(benchGraphic(engine, layer * kGraphicsPerLayer + i)));
            PlistDictionary layerDictionary;
            layerDictionary.insert(QStringLiteral("LayerName"), jsonBenchText(QStringLiteral("Layer %1").arg(layer)));
            layerDictionary.insert(QStringLiteral("Graphics"), PlistValue(graphics));
            layers.append(PlistValue(layerDictionary));
        }
        PlistDictionary result;
        result.insert(QStringLiteral("Layers"), PlistValue(layers));
        result.insert(QStringLiteral("DocumentVersion"), jsonBenchText(QStringLiteral("10.0")));
        return result;
    }();
    return document;
}

const QByteArray &benchDocumentText()
{
    static const QByteArray written = [] {
        QByteArray out;
        // A failed write leaves an empty text, not a partial one.
        if (!velloran::jsonDataWithDictionary(benchDocument(), out))
            out.clear();
        return out;
    }();
    return written;
}

// range(0): 1 to start each write with a fresh buffer, as a document save does (the cost then
// includes the system's first touch of every page), 0 to write into the previous text's buffer.
void jsonWrite(benchmark::State &state)
{
    const PlistDictionary &document = benchDocument();
    const bool fresh = state.range(0) != 0;
    QByteArray out;
    for (auto _ : state) {
        // Dropping the old buffer makes the write allocate again. With 0 the buffer stays, though
        // the first iteration still starts empty.
        if (fresh)
            out = QByteArray();
        if (!velloran::jsonDataWithDictionary(document, out))
            state.SkipWithError("write failed");
        benchmark::DoNotOptimize(out.data());
    }
    // The last text's size stands for every iteration, because each one writes the same document.
    state.SetBytesProcessed(state.iterations() * out.size());
    state.counters["text_MB"] = double(out.size()) / 1e6;
}
BENCHMARK(jsonWrite)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(3);

void jsonRead(benchmark::State &state)
{
    const QByteArray &written = benchDocumentText();
    for (auto _ : state) {
        // Declared inside the loop so that each read starts from an empty dictionary; freeing the
        // previous tree is therefore part of the measured time.
        PlistDictionary document;
        if (!velloran::jsonDictionaryWithData(written, document))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(state.iterations() * written.size());
    state.counters["text_MB"] = double(written.size()) / 1e6;
}
BENCHMARK(jsonRead)->Unit(benchmark::kMillisecond)->MinTime(3);

// Hostile nesting: range(0) arrays inside one member, closed or left open.
void jsonReadNestedArrays(benchmark::State &state)
{
    const auto levels = int(state.range(0));
    const bool closed = state.range(1) != 0;
    // For two levels the closed text is {"a" : [["x"]]} and the open one stops right after "x". A
    // closed text of n levels takes 2n + 11 bytes.
    const QByteArray text = QByteArray("{\"a\" : ") + QByteArray(levels, '[') + "\"x\"" + (closed ? QByteArray(levels, ']') + "}" : QByteArray());
    for (auto _ : state) {
        PlistDictionary document;
        // The result is kept from being optimised away but not checked, so a refusal is timed just
        // as a success is.
        benchmark::DoNotOptimize(velloran::jsonDictionaryWithData(text, document));
    }
    // Counts the whole text, so the rate means little for a read that ends early; compare the
    // times instead.
    state.SetBytesProcessed(state.iterations() * text.size());
}
// The outer dictionary adds a level, so the first case nests exactly kJSONMaxNesting deep. The two
// 100,000-level cases differ only in their closing brackets, and the last is a text of about 20
// MB.
BENCHMARK(jsonReadNestedArrays)
    ->Args({velloran::kJSONMaxNesting - 1, 1})
    ->Args({100000, 1})
    ->Args({100000, 0})
    ->Args({10000000, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace
