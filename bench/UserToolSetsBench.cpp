// Loading the user's tool sets as launch does: 49 set files of 50 tools each (10 across, 5 down),
// every tool with an archived 32 × 32 icon, read from the UserTools folder into sets. Launch
// decodes no icon: a tool looks its icon up when a palette or window first shows it. The second
// benchmark decodes every icon too, as opening all 49 palettes would. Goal: the launch load within
// 50 ms, a small share of the launch.
#include "application/usertools/CLVUserTools.h"
#include "application/usertools/UserToolSetFiles.h"
#include "attributes/images/ToolIconData.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace velloran;

constexpr int kSetCount = 49;
constexpr int kToolsPerSet = 50;
constexpr int kIconSide = 32;

QImage icon(int index)
{
    QImage image(kIconSide, kIconSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromHsv(index * 37 % 360, 200, 180), 2));
    painter.drawEllipse(QRectF(4 + index % 5, 4, 22 - index % 5, 24));
    painter.drawLine(QPointF(2, 30), QPointF(30, 2 + index % 20));
    return image;
}

struct SetFolder {
    SetFolder()
    {
        path = root.filePath(QStringLiteral("UserTools"));
        QDir().mkpath(path);
        for (int set = 0; set < kSetCount; ++set) {
            CLVUserTools tools;
            tools.setNameUserTools(QStringLiteral("Set %1").arg(set + 1));
            tools.setNAcrossUserTools(10);
            tools.setNDownUserTools(5);
            for (int index = 0; index < kToolsPerSet; ++index) {
                PlistDictionary drag;
                drag.insert(QStringLiteral("ToolClass"), PlistValue::string(index % 2 ? QStringLiteral("CLVRectangle")
                                                                                     : QStringLiteral("CLVOval")));
                drag.insert(QStringLiteral("ToolTip"), PlistValue::string(QStringLiteral("Tool %1").arg(index)));
                drag.insert(QStringLiteral("ToolIcon"), PlistValue::data(toolIconArchiveData(icon(set + index))));
                tools.loadUserTool(std::make_shared<const CLVUserTool>(CLVUserTool::fromCreateToolDictionary(drag)), index);
            }
            if (!saveUserToolsSet(path, tools))
                std::abort();
        }
    }
    QTemporaryDir root;
    QString path;
};

const SetFolder &folder()
{
    static const SetFolder made;
    return made;
}

void BM_LoadUserToolSetsAsAtLaunch(benchmark::State &state)
{
    const QString path = folder().path;
    for (auto _ : state) {
        UserToolSetsLoad load = loadUserToolSets(path);
        if (load.sets.size() != std::size_t(kSetCount))
            state.SkipWithError("sets missing");
        benchmark::DoNotOptimize(load);
    }
    state.SetItemsProcessed(state.iterations() * kSetCount * kToolsPerSet);
}
BENCHMARK(BM_LoadUserToolSetsAsAtLaunch)->Unit(benchmark::kMillisecond);

void BM_LoadUserToolSetsAndDecodeEveryIcon(benchmark::State &state)
{
    const QString path = folder().path;
    for (auto _ : state) {
        const UserToolSetsLoad load = loadUserToolSets(path);
        int pictures = 0;
        for (const CLVUserTools &set : load.sets) {
            for (const CLVUserTools::Cell &tool : set.userTools())
                pictures += tool && !tool->imageUserTool().isNull();
        }
        if (pictures != kSetCount * kToolsPerSet)
            state.SkipWithError("icons missing");
    }
    state.SetItemsProcessed(state.iterations() * kSetCount * kToolsPerSet);
}
BENCHMARK(BM_LoadUserToolSetsAndDecodeEveryIcon)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
