// A library of 10,000 graphic elements (about the size of a large user library): read from its
// JSON file and built, and written Flat and Optimized in each of the three forms. The goals are
// the drawing's: 100,000 graphics open in 1.5 s and save in 1.0 s, so a library of a tenth of
// that should take well under those times.
#include "application/CLVAppDocController.h"
#include "application/LibraryReadHost.h"
#include "attributes/CLVGraphicStyle.h"
#include "library/CLVLibDocument.h"
#include "model/shapes/CLVRectangle.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace velloran {
namespace {

constexpr int kBenchElements = 10000;

void fillLibrary(CLVLib &lib)
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(true);
    style.setLineWidth(1.5);
    const auto shared = std::make_shared<const CLVGraphicStyle>(style);
    for (int i = 0; i < kBenchElements; ++i) {
        auto box = std::make_shared<CLVRectangle>();
        box->bezCreateWithRect(Rect((i % 100) * 10.0, (i / 100) * 10.0, 8, 6));
        box->setGraphicStyle(shared);
        auto element = std::make_shared<CLVLibGraphicElement>(box, QStringLiteral("Box %1").arg(i));
        lib.libCollectionElement().addLibElement(std::move(element));
    }
    lib.recurseUUID(true);
}

struct BenchFolder {
    QTemporaryDir folder;
    QString json = folder.filePath(QStringLiteral("bench.vlojsonlib"));
    BenchFolder()
    {
        CLVLibDocument document;
        fillLibrary(document.clvLib());
        document.clvLib().setSerialization(CLVLib::kSerializationFlat);
        document.saveToURL(json, FileTypeCode::LibraryJSON);
    }
};

BenchFolder &benchFolder()
{
    static BenchFolder folder;
    return folder;
}

void BM_LibraryReadAndBuild(benchmark::State &state)
{
    const QString path = benchFolder().json;
    for (auto _ : state) {
        CLVLibDocument document;
        document.readFromURL(path);
        benchmark::DoNotOptimize(document.clvLib().libCollectionElement().count());
        if (document.clvLib().libCollectionElement().count() != kBenchElements)
            state.SkipWithError("the library did not read whole");
    }
    state.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_LibraryReadAndBuild)->Unit(benchmark::kMillisecond)->UseRealTime();

// Nothing shown of a read: the bench measures the read, not a panel.
struct SilentLibraryReads final : LibraryReadHost {
    void libraryReadRunsLong(const CLVLibDocument &) override {}
    void libraryReadEnded(const CLVLibDocument &) override {}
    void libraryReadFailed(const CLVLibDocument &, const CLVError &) override {}
};

// The same library opened as a window opens it: read and built on the document's queue while the
// main thread turns its event loop until the library is in. Its CPU time is the main thread's,
// the time every window waits (it was the whole read and build, as above, while the window read
// the library itself). Measured (10,000 elements): the window's own read 244 ms, all of it
// waited; opened in the background 260 ms, of which the main thread spends 8 ms.
void BM_LibraryOpenInTheBackground(benchmark::State &state)
{
    const QString path = benchFolder().json;
    SilentLibraryReads reads;
    for (auto _ : state) {
        CLVAppDocController documents;
        documents.setLibraryReadHost(&reads);
        documents.beginOpeningLibrary(path, nullptr);
        while (documents.libraryDocuments().empty())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (documents.libraryDocuments().front()->clvLib().libCollectionElement().count() != kBenchElements)
            state.SkipWithError("the library did not read whole");
        state.PauseTiming();
        documents.closeLibraryDocument(documents.libraryDocuments().front().get());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LibraryOpenInTheBackground)->Unit(benchmark::kMillisecond)->UseRealTime();

// File > Revert to Saved of that library, opened and edited (emptied): argument 0 reverts it whole
// on the calling thread, as the window did, 1 as the window now does, the file read and built on
// a queue while the main thread turns its event loop, then the library swapped in. The CPU time
// is the main thread's. Measured (10,000 elements, load about 9): whole 192 ms of CPU (218 ms
// real), all of it waited; in the background 226 ms of real time, of which the main thread
// spends 22 ms.
void BM_LibraryRevert(benchmark::State &state)
{
    const QString path = benchFolder().json;
    SilentLibraryReads reads;
    CLVAppDocController documents;
    if (state.range(0))
        documents.setLibraryReadHost(&reads);
    CLVError error;
    const std::shared_ptr<CLVLibDocument> library = documents.openLibraryDocumentWithContentsOfURL(path, &error);
    for (auto _ : state) {
        state.PauseTiming();
        library->clvLib().libCollectionElement().removeAll();
        library->updateChangeCount();
        state.ResumeTiming();
        bool ended = false;
        documents.revertLibraryDocument(*library, [&ended](const std::shared_ptr<CLVLibDocument> &, const CLVError &) { ended = true; });
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (library->clvLib().libCollectionElement().count() != kBenchElements)
            state.SkipWithError("the library did not revert whole");
    }
    documents.closeLibraryDocument(library.get());
}
BENCHMARK(BM_LibraryRevert)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Arguments: the form's code, then 1 for Flat, 0 for Optimized.
void BM_LibraryWrite(benchmark::State &state)
{
    const auto type = FileTypeCode(state.range(0));
    CLVLibDocument document(type);
    fillLibrary(document.clvLib());
    document.clvLib().setSerialization(state.range(1) ? CLVLib::kSerializationFlat : CLVLib::kSerializationOptimized);
    const QString path = benchFolder().folder.filePath(QStringLiteral("written.") + extensionForFileType(type));
    for (auto _ : state) {
        if (!document.saveToURL(path, type))
            state.SkipWithError("the library was not written");
    }
    state.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_LibraryWrite)
    ->ArgsProduct({{int(FileTypeCode::LibraryJSON), int(FileTypeCode::LibraryText), int(FileTypeCode::LibraryBinary)}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
