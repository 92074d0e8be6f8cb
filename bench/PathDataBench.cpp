// SVG path-data parsing, the work behind reading every stored Bezier path and every path of an
// imported SVG file: one long path text of random commands (lines, curves, smooth and quadratic
// curves, arcs, closes, absolute and relative) parsed per iteration, counted in segments.
// A fixed seed keeps runs comparable.
#include "foundation/SvgPathData.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <random>

namespace {

constexpr int kPathSegments = 20000;

QString randomPathData(unsigned seed)
{
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> coordinate(-500.0, 500.0);
    std::uniform_int_distribution<int> kind(0, 8);
    const auto number = [&] { return QString::number(coordinate(engine), 'f', 3); };
    const auto pair = [&] { return number() + QLatin1Char(' ') + number(); };
    QString text = QStringLiteral("M") + pair();
    for (int i = 0; i < kPathSegments; ++i) {
        switch (kind(engine)) {
        case 0:
            text += QStringLiteral(" L") + pair();
            break;
        case 1:
            text += QStringLiteral(" l") + pair();
            break;
        case 2:
            text += QStringLiteral(" C") + pair() + QLatin1Char(' ') + pair() + QLatin1Char(' ') + pair();
            break;
        case 3:
            text += QStringLiteral(" s") + pair() + QLatin1Char(',') + pair();
            break;
        case 4:
            text += QStringLiteral(" Q") + pair() + QLatin1Char(' ') + pair();
            break;
        case 5:
            text += QStringLiteral(" H") + number() + QStringLiteral(" v") + number();
            break;
        case 6:
            text += QStringLiteral(" A") + QString::number(10 + i % 90) + QLatin1Char(' ') + QString::number(5 + i % 40)
                + QLatin1Char(' ') + QString::number(i % 360) + QStringLiteral(" 0 1 ") + pair();
            break;
        case 7:
            text += QStringLiteral(" T") + pair();
            break;
        default:
            text += QStringLiteral(" Z M") + pair();
            break;
        }
    }
    return text;
}

// The lines and curves a parse appends (moves and closes left out).
std::int64_t drawnSegments(const velloran::BezierPath &path)
{
    std::int64_t count = 0;
    for (velloran::Index i = 0; i < path.elementCount(); ++i) {
        const velloran::PathElement kind = path.elementAt(i);
        count += kind != velloran::PathElement::MoveTo && kind != velloran::PathElement::ClosePath;
    }
    return count;
}

void svgPathDataParse(benchmark::State &state)
{
    const QString text = randomPathData(7);
    QByteArray scratch;
    std::int64_t segments = 0;
    for (auto _ : state) {
        velloran::BezierPath path;
        std::uint64_t flags = 0;
        const bool parsed = velloran::parseSVGPathData(text, path, scratch, flags, nullptr, 1.0);
        benchmark::DoNotOptimize(parsed);
        state.PauseTiming();
        segments += drawnSegments(path);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(segments);
    state.counters["segments/s"] = benchmark::Counter(double(segments), benchmark::Counter::kIsRate);
    state.counters["segments/text"] = benchmark::Counter(double(segments) / double(state.iterations()));
    state.counters["bytes/text"] = benchmark::Counter(double(text.size()));
}
BENCHMARK(svgPathDataParse)->Unit(benchmark::kMillisecond);

} // namespace
