// The automation interface's request handling on arbitrary bytes: an HTTP/1.1 request (request
// line, header fields, an empty line, the body) read as the server reads one, routed through the
// table's routes, and answered by the route's handler on a worker thread while the main thread
// serves the handler's model work, with a test token in the keyring. No drawing is open and no
// library known. Whatever the bytes, a request without the token is answered 401 and nothing
// else; with it, never 401; every answer has a status of HTTP's, and a JSON answer parses.
#include "FuzzEntries.h"

#include "api/ApiHttpServer.h"
#include "api/ApiRequestFrame.h"
#include "api/ApiRouter.h"
#include "application/CLVAPIKeychain.h"
#include "application/CLVApiSettings.h"
#include "platform/MainThreadGate.h"
#include "platform/SecretItemStore.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QUrl>

#include <chrono>
#include <future>

namespace velloran::fuzz {

namespace {

constexpr char kFuzzApiToken[] = "fuzz-token-5f1c0d2a";

class FuzzTokenStore final : public SecretItemStore {
public:
    std::optional<QString> read() override { return QString::fromLatin1(kFuzzApiToken); }
    bool write(const QString &) override { return false; }
    bool remove() override { return false; }
};

struct FuzzApiServing {
    ApiRouter router;
    MainThreadGate gate;
    ApiContext context;

    FuzzApiServing()
    {
        router.addTableRoutes();
        context.settings = [keychain = CLVAPIKeychain(std::make_shared<FuzzTokenStore>())] {
            return std::make_shared<const CLV_API_Settings>(keychain);
        };
        context.mainThread = &gate;
        context.readinessRounds = 1;
        context.libraryOpenLimitMs = 50;
    }
};

FuzzApiServing &fuzzApiServing()
{
    static FuzzApiServing serving;
    return serving;
}

QString percentDecoded(QByteArray text, bool plusIsSpace)
{
    if (plusIsSpace)
        text.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text));
}

// The request of the bytes, as the server hands it to a handler; none for bytes that hold no
// complete request head.
std::optional<ApiRequest> parsedRequest(const QByteArray &bytes, qint64 *contentLength)
{
    const qsizetype headEnd = bytes.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return std::nullopt;
    const QList<QByteArray> lines = bytes.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.front().trimmed().split(' ');
    if (requestLine.size() != 3 || requestLine[0].isEmpty() || !requestLine[1].startsWith('/')
        || !requestLine[2].startsWith("HTTP/1."))
        return std::nullopt;
    ApiRequest request;
    request.method = requestLine[0];
    const QByteArray &target = requestLine[1];
    const qsizetype question = target.indexOf('?');
    request.path = percentDecoded(target.left(question < 0 ? target.size() : question), false);
    if (question >= 0) {
        for (const QByteArray &pair : target.mid(question + 1).split('&')) {
            if (pair.isEmpty())
                continue;
            const qsizetype equals = pair.indexOf('=');
            request.query.insert(percentDecoded(equals < 0 ? pair : pair.left(equals), true),
                                 equals < 0 ? QString() : percentDecoded(pair.mid(equals + 1), true));
        }
    }
    *contentLength = -1;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return std::nullopt;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.insert(name, value);
        if (name == "content-length") {
            bool ok = false;
            *contentLength = value.toLongLong(&ok);
            if (!ok || *contentLength < 0)
                *contentLength = -2;
        }
    }
    request.body = bytes.mid(headEnd + 4);
    return request;
}

bool knownStatus(int status)
{
    return status >= 200 && status <= 599;
}

} // namespace

int fuzzApiRequests(const std::uint8_t *data, std::size_t size)
{
    FuzzApiServing &serving = fuzzApiServing();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    qint64 contentLength = -1;
    std::optional<ApiRequest> request = parsedRequest(bytes, &contentLength);
    if (!request)
        return 0;
    const std::optional<ApiRouter::Match> route = serving.router.match(request->method, request->path);
    // The server answers these itself (501, 400, 413) before any handler runs.
    if (!route || contentLength == -2 || contentLength > kApiBodyLimit)
        return 0;
    if (contentLength >= 0)
        request->body.truncate(qsizetype(contentLength));
    request->hasBody = route->hasBody;
    if (!route->hasBody)
        request->body.clear();
    request->captures = route->captures;

    const bool authorised = request->header("authorization") == QByteArray("Bearer ") + kFuzzApiToken;
    // The handler runs on a server thread; the main thread serves what it queues there.
    std::future<ApiResponse> answer = std::async(std::launch::async, [&serving, &request, &route] {
        return (*route->handler)(*request, serving.context);
    });
    while (answer.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        answer.wait_for(std::chrono::microseconds(200));
    }
    const ApiResponse response = answer.get();
    if (!authorised && response.status != 401)
        fuzzFailure("a request without the token answered other than 401", bytes.constData(), size);
    if (authorised && response.status == 401)
        fuzzFailure("a request with the token answered 401", bytes.constData(), size);
    if (!knownStatus(response.status))
        fuzzFailure("an answer with no HTTP status", bytes.constData(), size);
    if (response.contentType.startsWith("application/json") && !response.body.isEmpty()) {
        QJsonParseError error;
        QJsonDocument::fromJson(response.body, &error);
        if (error.error != QJsonParseError::NoError)
            fuzzFailure("a JSON answer that does not parse", bytes.constData(), size);
    }
    return 0;
}

} // namespace velloran::fuzz
