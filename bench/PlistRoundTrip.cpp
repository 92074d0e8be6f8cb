// Writing and reading a document-sized property list in both forms: 100,000 graphics, each a
// dictionary of about twenty strings with a style, a shadow, a transform and a short path.
#include "platform/PropertyList.h"

#include <benchmark/benchmark.h>

namespace {

using namespace velloran;

constexpr int kGraphicCount = 100000;

// Numbers and flags also go through here as text, so the scalar values in the document are all
// strings and both forms carry the same content.
PlistValue text(const QString &value)
{
    return PlistValue::string(value);
}

PlistDictionary pointDictionary(double x, double y)
{
    PlistDictionary point;
    point.insert(QStringLiteral("X"), text(QString::number(x)));
    point.insert(QStringLiteral("Y"), text(QString::number(y)));
    return point;
}

// Everything is derived from the index alone, so each run builds the same document and its sizes
// can be compared between runs.
PlistDictionary makeGraphic(int index)
{
    const double x = index % 1000;
    // The integer division comes first, so y steps by 1.5 after each 1,000 graphics: index 2501
    // gives x 501 and y 3.
    const double y = index / 1000 * 1.5;
    PlistDictionary graphic;
    // Twenty strings plus the style, shadow, transform and path make 24 entries; raise this when
    // adding a key, so that the dictionary need not grow while it is filled.
    graphic.reserve(24);
    graphic.insert(QStringLiteral("Class"), text(index % 3 ? QStringLiteral("CLVRect") : QStringLiteral("CLVBezierGraphic")));
    graphic.insert(QStringLiteral("Bounds"), text(QStringLiteral("{{%1, %2}, {24.5, 12.25}}").arg(x).arg(y)));
    // Eight upper-case hexadecimal digits padded with zeros: index 255 becomes 000000FF, so each
    // graphic has a tag of its own.
    graphic.insert(QStringLiteral("Tag"), text(QString::number(index, 16).toUpper().rightJustified(8, QLatin1Char('0'))));
    graphic.insert(QStringLiteral("Name"), text(QStringLiteral("Graphic %1").arg(index)));
    graphic.insert(QStringLiteral("Rotation"), text(QString::number(index % 360)));
    graphic.insert(QStringLiteral("Opacity"), text(QStringLiteral("1")));
    graphic.insert(QStringLiteral("Flags"), text(QString::number(index & 0xFF)));
    graphic.insert(QStringLiteral("LockMove"), text(QStringLiteral("0")));
    graphic.insert(QStringLiteral("LockSize"), text(QStringLiteral("0")));
    graphic.insert(QStringLiteral("Hidden"), text(QStringLiteral("0")));
    graphic.insert(QStringLiteral("Layer"), text(QStringLiteral("Layer 1")));
    // One graphic in ten, starting with index 0, has a note. The rest hold an empty string, which
    // puts empty values through the writer and reader too.
    graphic.insert(QStringLiteral("Note"), text(index % 10 ? QString() : QStringLiteral("Checked by the site engineer")));
    graphic.insert(QStringLiteral("Link"), text(QString()));
    graphic.insert(QStringLiteral("Corner"), text(QStringLiteral("4")));
    graphic.insert(QStringLiteral("Pivot"), text(QStringLiteral("{%1, %2}").arg(x + 12.25).arg(y + 6.125)));
    graphic.insert(QStringLiteral("EditMode"), text(QStringLiteral("819")));
    graphic.insert(QStringLiteral("Version"), text(QStringLiteral("7")));
    graphic.insert(QStringLiteral("Group"), text(QString::number(index / 50)));
    graphic.insert(QStringLiteral("Area"), text(QString::number(24.5 * 12.25)));
    graphic.insert(QStringLiteral("Length"), text(QString::number(73.5)));

    PlistDictionary style;
    style.insert(QStringLiteral("StrokeColor"), text(QStringLiteral("3 0 0 0 1")));
    style.insert(QStringLiteral("FillColor"), text(QStringLiteral("3 1 0.5 0.25 1")));
    style.insert(QStringLiteral("LineWidth"), text(QStringLiteral("0.75")));
    style.insert(QStringLiteral("LineCap"), text(QStringLiteral("1")));
    style.insert(QStringLiteral("LineJoin"), text(QStringLiteral("0")));
    graphic.insert(QStringLiteral("Style"), style);

    PlistDictionary shadow;
    shadow.insert(QStringLiteral("Offset"), text(QStringLiteral("{2, -2}")));
    shadow.insert(QStringLiteral("Blur"), text(QStringLiteral("3")));
    shadow.insert(QStringLiteral("Color"), text(QStringLiteral("2 0 0.33")));
    graphic.insert(QStringLiteral("Shadow"), shadow);

    PlistDictionary transform;
    for (const char *key : {"coefficientM11", "coefficientM12", "coefficientM21", "coefficientM22", "coefficientTX", "coefficientTY"})
        transform.insert(QString::fromLatin1(key), text(QStringLiteral("0")));
    graphic.insert(QStringLiteral("Transform"), transform);

    PlistArray path;
    path.reserve(4);
    for (int corner = 0; corner < 4; ++corner) {
        PlistDictionary element;
        element.insert(QStringLiteral("BezierPathElement"), text(corner ? QStringLiteral("LineToElement") : QStringLiteral("MoveToElement")));
        // Bit 0 of the corner selects the right side and bit 1 the far side in y: corners 0 to 3
        // add (0, 0), (24.5, 0), (0, 12.25) and (24.5, 12.25). The offsets are the width and
        // height given in Bounds.
        element.insert(QStringLiteral("PositionPoint"), pointDictionary(x + (corner & 1) * 24.5, y + (corner >> 1) * 12.25));
        path.append(std::move(element));
    }
    graphic.insert(QStringLiteral("Path"), std::move(path));
    return graphic;
}

const PlistValue &document()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and the write benchmarks share one document.
    static const PlistValue built = [] {
        PlistArray graphics;
        graphics.reserve(kGraphicCount);
        for (int i = 0; i < kGraphicCount; ++i)
            graphics.append(makeGraphic(i));
        PlistDictionary layer;
        // readDocument looks the graphics up under this same key to check what it read; change
        // both together.
        layer.insert(QStringLiteral("Graphics"), std::move(graphics));
        layer.insert(QStringLiteral("Name"), text(QStringLiteral("Layer 1")));
        return PlistValue(std::move(layer));
    }();
    return built;
}

// The first call encodes both forms, whichever one is asked for, and later calls return the kept
// bytes. A caller must fetch them before its timed loop, or the encoding would count as reading
// time.
const QByteArray &encoded(PlistFormat format)
{
    static const QByteArray xml = plistToData(document(), PlistFormat::Xml);
    static const QByteArray binary = plistToData(document(), PlistFormat::Binary);
    return format == PlistFormat::Xml ? xml : binary;
}

void writeDocument(benchmark::State &state, PlistFormat format)
{
    // Fetched ahead of the loop so that building the document on first use stays out of the
    // writing time.
    const PlistValue &value = document();
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray bytes = plistToData(value, format);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.constData());
    }
    // The value is the same in each iteration, so the last size stands for all of them in the
    // throughput.
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["bytes"] = double(size);
}

void readDocument(benchmark::State &state, PlistFormat format)
{
    const QByteArray &bytes = encoded(format);
    for (auto _ : state) {
        const PlistValue value = plistFromData(bytes);
        // Comparing the count with the number written makes a read that loses graphics report an
        // error instead of a misleadingly short time. The lookup is part of the timed work.
        if (value.toDictionary().value(u"Graphics").toArray().count() != kGraphicCount)
            state.SkipWithError("the document did not read back");
        benchmark::DoNotOptimize(&value);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["bytes"] = double(bytes.size());
}

// Makes the graphics anew in each iteration instead of calling document(), which would build once
// and then just return the kept value. Freeing the array at the end of an iteration is timed as
// well.
void BM_BuildDocument(benchmark::State &state)
{
    for (auto _ : state) {
        PlistArray graphics;
        graphics.reserve(kGraphicCount);
        for (int i = 0; i < kGraphicCount; ++i)
            graphics.append(makeGraphic(i));
        benchmark::DoNotOptimize(&graphics);
    }
}

void BM_WriteXml(benchmark::State &state) { writeDocument(state, PlistFormat::Xml); }
void BM_ReadXml(benchmark::State &state) { readDocument(state, PlistFormat::Xml); }
void BM_WriteBinary(benchmark::State &state) { writeDocument(state, PlistFormat::Binary); }
void BM_ReadBinary(benchmark::State &state) { readDocument(state, PlistFormat::Binary); }

} // namespace

BENCHMARK(BM_BuildDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteBinary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBinary)->Unit(benchmark::kMillisecond);
