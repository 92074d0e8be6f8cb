// The export route under its heaviest use: the whole of a drawing of 10,000 graphics as PNG at
// 144 dpi, requested over 127.0.0.1 and made on the main thread as the real program makes it.
#include "AutomationBenchServer.h"

#include "formats/export/CLVExport.h"
#include "formats/export/CLVExportController.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/CLVRectangle.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <arpa/inet.h>
#include <future>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace velloran;

// Fills a document with a grid of rectangles, lends it an export writer and times whole downloads
// of its PNG. A worker thread sends the request over a plain socket while the main thread pumps Qt
// events, since the export itself is made there. The writer is attached before the server starts
// and detached after the server has stopped.
const QString kExportBenchToken = QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");
const QString kExportBenchDrawing = QStringLiteral("E0E0E0E0-0000-4000-8000-000000000001");

// 100 x 100 small rectangles over one letter page.
std::shared_ptr<CLVDocument> tenThousandRectangles()
{
    auto document = std::make_shared<CLVDocument>();
    document->setDocumentUUID(kExportBenchDrawing);
    auto layer = std::make_shared<CLVLayer>();
    layer->setLayerLoaded(true);
    document->addLayer(layer);
    document->setActiveLayer(layer.get());
    for (int row = 0; row < 100; ++row) {
        for (int column = 0; column < 100; ++column) {
            auto rectangle = std::make_shared<CLVRectangle>();
            // The last rectangle ends at 99 * 5.5 + 24 = 568.5 across and 99 * 7.5 + 26 = 768.5
            // down, inside a letter page of 612 by 792 points.
            rectangle->bezCreateWithRect(Rect(20 + column * 5.5, 20 + row * 7.5, 4, 6));
            layer->addGraphic(std::move(rectangle));
        }
    }
    document->undoManager().removeAllActions();
    return document;
}

// One GET on a connection the server closes; the bytes of the body, or none on failure.
qint64 exportBenchDownload(std::uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    const QByteArray request = "GET /v1/drawings/" + kExportBenchDrawing.toLatin1() + "/export/png?dpi=144 HTTP/1.1\r\nHost: bench\r\n"
                               + "Authorization: Bearer " + kExportBenchToken.toLatin1() + "\r\nConnection: close\r\n\r\n";
    ::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL);
    QByteArray answer;
    char chunk[65536];
    ssize_t n = 0;
    // The request asks for the connection to be closed, so the end of the stream is the end of the
    // answer and no length is parsed. recv gives 0 there, or a negative number on an error, and
    // both end the loop.
    while ((n = ::recv(fd, chunk, sizeof chunk, 0)) > 0)
        answer.append(chunk, n);
    ::close(fd);
    // The size takes in the status line and headers, so an answer of 200 gives a positive number.
    return answer.startsWith("HTTP/1.1 200") ? answer.size() : -1;
}

void BM_PngExportOfTenThousandGraphicsThroughTheRoute(benchmark::State &state)
{
    const std::shared_ptr<CLVDocument> document = tenThousandRectangles();
    CLVExportController exporter(FormatServices::none(), CLVExport(), nullptr);
    document->setDocumentExportWriter(&exporter);
    {
        // The inner scope destroys the server, which stops it, while the writer is still attached.
        bench::AutomationBenchServer server(kExportBenchToken, document);
        // Does not return here, because the writer still has to be detached below.
        if (!server.started())
            state.SkipWithError(server.error().description.toUtf8().constData());
        for (auto _ : state) {
            if (!server.started())
                break;
            std::future<qint64> download = std::async(std::launch::async, exportBenchDownload, server.port());
            // Blocking on the future would leave the request unserved, as its work waits for this
            // thread.
            while (download.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            const qint64 bytes = download.get();
            if (bytes <= 0)
                state.SkipWithError("the export failed");
            state.counters["bytes"] = double(bytes);
        }
    }
    // The exporter is a local destroyed before the document, so the document must not keep its
    // address.
    document->setDocumentExportWriter(nullptr);
}

BENCHMARK(BM_PngExportOfTenThousandGraphicsThroughTheRoute)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must come before the application object, which picks its platform when constructed; a
    // platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
