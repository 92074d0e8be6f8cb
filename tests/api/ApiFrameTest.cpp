// The request frame through the real server, driven by curl: test-only routes that follow the
// frame against a real document (authorisation, captures, body, look-ups, locks, one undo step,
// answers), the wire log, the body cap and a fault run of dropped connections.
#include "ApiTestSupport.h"

#include "api/ApiResponses.h"
#include "attributes/CLVLock.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"
#include "platform/MainThreadGate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <netinet/in.h>
#include <random>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace velloran {
namespace {

const QString kToken = QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");
const QString kDrawingUUID = QStringLiteral("D0D0D0D0-0000-4000-8000-000000000001");

class ApiFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        document.setDocumentUUID(kDrawingUUID);
        layer = std::make_shared<CLVLayer>();
        document.addLayer(layer);
        graphic = std::make_shared<CLVGraphic>();
        layer->addGraphic(graphic);
        startServer();
    }
    void TearDown() override
    {
        // A test that stops early leaves its held handlers waiting: let them go, or the server's
        // stop would wait for them for ever.
        releaseHolds();
        server.reset();
    }

    void startServer(const ApiServerOptions &options = {})
    {
        ApiRouter router;
        addTestRoutes(router);
        ApiContext context;
        context.settings = [this] { return tokens.settings(); };
        context.wireLog = &log;
        server = std::make_unique<ApiHttpServer>(std::move(router), std::move(context));
        ApiServerError error;
        ASSERT_TRUE(server->start(options, &error)) << error.description.toStdString();
        ASSERT_NE(server->port(), 0);
    }

    // A route that moves a named graphic: every step of the frame, in its order.
    void addTestRoutes(ApiRouter &router)
    {
        router.add("POST", apiRoutePattern("/v1/test/drawings/{drawing}/graphics/{chain}/move"), ApiRouteKind::Pattern, true,
                   [this](const ApiRequest &request, const ApiContext &context) -> ApiResponse {
                       if (!apiAuthorize(request, context))
                           return apiUnauthorizedResponse();
                       const bool force = apiForceFlag(request);
                       const QString drawing = request.captures.value(0);
                       const QString chain = request.captures.value(1);
                       ApiResponse failure;
                       const std::optional<QJsonObject> body =
                           apiJsonBody(request, QStringLiteral("Request body is empty; expected {\"dx\": number}"), context, &failure);
                       if (!body)
                           return failure;
                       if (!body->value(QStringLiteral("dx")).isDouble())
                           return apiJsonErrorResponse(400, QStringLiteral("\"dx\" must be a number"), QString(), context.wireLog);
                       const double dx = body->value(QStringLiteral("dx")).toDouble();
                       return apiRunOnMainThread(context, [&](ApiOutcome &outcome) {
                           ++mainThreadBlocks;
                           if (drawing.compare(*document.documentUUID(), Qt::CaseInsensitive) != 0)
                               return outcome.fail(404, QStringLiteral("Drawing not found"));
                           if (chain != QStringLiteral("name:box"))
                               return outcome.fail(404, QStringLiteral("Graphic not found at the given UUID chain"));
                           if (apiRefuseLocked(graphic.get(), force, false, true, false, context, outcome))
                               return;
                           {
                               ApiDiscreteUndoGroup group(document, QStringLiteral("Move"));
                               // Two registered changes: still one step.
                               for (int i = 0; i < 2; ++i) {
                                   moved += dx;
                                   document.undoManager().registerUndo(this, [this, dx] { moved -= dx; });
                               }
                           }
                           PlistDictionary result;
                           result.insert(QStringLiteral("moved"), PlistValue::real(moved));
                           outcome.result = PlistValue(result);
                       });
                   });
        // Answers of every size and kind, without authorisation.
        router.add("GET", QStringLiteral("/v1/test/large"), ApiRouteKind::Exact, false,
                   [](const ApiRequest &, const ApiContext &context) {
                       PlistArray items;
                       const QString chunk(1000, QLatin1Char('x'));
                       for (int i = 0; i < 3000; ++i)
                           items.append(PlistValue::string(chunk));
                       PlistDictionary result;
                       result.insert(QStringLiteral("items"), PlistValue(items));
                       return apiJsonResponse(PlistValue(result), context.wireLog);
                   },
                   ApiRouteAccess::Open);
        router.add("GET", QStringLiteral("/v1/test/binary"), ApiRouteKind::Exact, false,
                   [](const ApiRequest &request, const ApiContext &context) {
                       PlistArray array;
                       array.append(PlistValue::data(QByteArray("\x01\x02", 2)));
                       PlistDictionary dictionary;
                       dictionary.insert(QStringLiteral("bytes"), PlistValue::data(QByteArray("\x01\x02", 2)));
                       return request.query.contains(QStringLiteral("array")) ? apiJsonResponse(PlistValue(array), context.wireLog)
                                                                              : apiJsonResponse(PlistValue(dictionary), context.wireLog);
                   },
                   ApiRouteAccess::Open);
        // Held until the test lets it go: its serving thread reads no other connection meanwhile.
        router.add("GET", QStringLiteral("/v1/test/hold"), ApiRouteKind::Exact, false,
                   [this](const ApiRequest &, const ApiContext &context) {
                       std::unique_lock lock(holdMutex);
                       ++holding;
                       holdChanged.notify_all();
                       holdChanged.wait(lock, [this] { return holdReleased; });
                       ++carriedOut;
                       return apiJsonResponse(PlistValue(PlistDictionary()), context.wireLog);
                   },
                   ApiRouteAccess::Open);
        router.add("POST", QStringLiteral("/v1/test/echo"), ApiRouteKind::Exact, true,
                   [this](const ApiRequest &request, const ApiContext &context) {
                       if (!apiAuthorize(request, context))
                           return apiUnauthorizedResponse();
                       ++echoed;
                       PlistDictionary result;
                       result.insert(QStringLiteral("length"), PlistValue::integer(request.body.size()));
                       result.insert(QStringLiteral("force"), PlistValue::boolean(apiForceFlag(request)));
                       return apiJsonResponse(PlistValue(result), context.wireLog);
                   });
    }

    QString url(const QString &path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(server->port()).arg(path); }

    test::CurlAnswer post(const QString &path, const QByteArray &body, const QString &authorization = QStringLiteral("Bearer ") + kToken)
    {
        QStringList arguments{QStringLiteral("-X"), QStringLiteral("POST"), url(path)};
        if (!authorization.isNull())
            arguments += {QStringLiteral("-H"), QStringLiteral("Authorization: ") + authorization};
        arguments += {QStringLiteral("-H"), QStringLiteral("Content-Type: application/json"), QStringLiteral("--data-binary"), QStringLiteral("@-")};
        return test::runCurl(arguments, body);
    }

    QStringList logLines()
    {
        log.flush();
        QFile file(log.path());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines;
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (!line.isEmpty())
                lines.append(QString::fromUtf8(line));
        }
        return lines;
    }

    QJsonObject json(const test::CurlAnswer &answer) { return QJsonDocument::fromJson(answer.body).object(); }

    test::MemoryTokens tokens{kToken};
    QTemporaryDir folder;
    ApiWireLog log{folder.filePath(QStringLiteral("wire.log"))};
    CLVDocument document;
    std::shared_ptr<CLVLayer> layer;
    std::shared_ptr<CLVGraphic> graphic;
    double moved = 0;
    int mainThreadBlocks = 0;
    std::atomic<int> echoed{0};
    std::mutex holdMutex;
    std::condition_variable holdChanged;
    int holding = 0;
    int carriedOut = 0;
    bool holdReleased = false;
    void releaseHolds()
    {
        const std::lock_guard lock(holdMutex);
        holdReleased = true;
        holdChanged.notify_all();
    }
    std::unique_ptr<ApiHttpServer> server;
};

const QString kMovePath = QStringLiteral("/v1/test/drawings/") + kDrawingUUID + QStringLiteral("/graphics/name:box/move");

TEST_F(ApiFrame, acceptsOnlyBearerAndTheExactToken)
{
    struct Row {
        const char *name;
        QString authorization;
        int status;
    };
    const Row rows[] = {
        {"none", QString(), 401},
        {"the word alone", QStringLiteral("Bearer"), 401},
        {"the word and a space", QStringLiteral("Bearer "), 401},
        {"lower-case word", QStringLiteral("bearer ") + kToken, 401},
        {"two spaces", QStringLiteral("Bearer  ") + kToken, 401},
        {"wrong token", QStringLiteral("Bearer x"), 401},
        {"one byte longer", QStringLiteral("Bearer ") + kToken + QLatin1Char('0'), 401},
        {"right", QStringLiteral("Bearer ") + kToken, 200},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const test::CurlAnswer answer = post(kMovePath, "{\"dx\": 1}", row.authorization);
        EXPECT_EQ(answer.status, row.status);
        if (row.status == 401) {
            EXPECT_TRUE(answer.headers.contains("WWW-Authenticate: Bearer realm=\"Velloran\"")) << answer.headers.constData();
            EXPECT_TRUE(answer.body.contains("HTTP Error 401")) << answer.body.constData();
        }
    }
    EXPECT_EQ(moved, 2.0) << "only the authorised request changed the drawing";
    for (const QString &line : logLines())
        EXPECT_FALSE(line.contains(kToken)) << "the token reached the log: " << line.toStdString();
}

TEST_F(ApiFrame, answersUnknownPathsThenTheTokenThenTheBody)
{
    // 501 before 401: an unknown path with a wrong token, and nothing logged for it.
    EXPECT_EQ(post(QStringLiteral("/v1/test/nothing"), "{}", QStringLiteral("Bearer x")).status, 501);
    EXPECT_EQ(test::runCurl({url(QStringLiteral("/v1/test/echo"))}).status, 501) << "GET of a POST-only path";
    EXPECT_TRUE(logLines().isEmpty());
    // 401 before 400: an empty body with a wrong token.
    EXPECT_EQ(post(kMovePath, QByteArray(""), QStringLiteral("Bearer x")).status, 401);
    // 400 before any look-up: an empty body for an unknown drawing.
    const test::CurlAnswer empty = post(QStringLiteral("/v1/test/drawings/unknown/graphics/name:box/move"), QByteArray(""));
    EXPECT_EQ(empty.status, 400);
    EXPECT_EQ(json(empty).value(QStringLiteral("error")).toString(), QStringLiteral("Request body is empty; expected {\"dx\": number}"));
    EXPECT_EQ(json(post(kMovePath, "[1]")).value(QStringLiteral("error")).toString(), QStringLiteral("Request body is not a JSON object"));
    EXPECT_EQ(json(post(kMovePath, "{\"dx\": \"1\"}")).value(QStringLiteral("error")).toString(), QStringLiteral("\"dx\" must be a number"));
    EXPECT_EQ(mainThreadBlocks, 0) << "no bad request reached the model";
    // The look-ups, on the main thread; the path matches ignoring case.
    const test::CurlAnswer missing = post(QStringLiteral("/v1/test/drawings/unknown/graphics/name:box/move"), "{\"dx\": 1}");
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(json(missing).value(QStringLiteral("error")).toString(), QStringLiteral("Drawing not found"));
    EXPECT_EQ(post(kMovePath.toUpper().replace(QStringLiteral("NAME:BOX"), QStringLiteral("name:box")), "{\"dx\": 1}").status, 200);
    EXPECT_FALSE(document.undoManager().canUndo() && moved != 2.0);
}

TEST_F(ApiFrame, refusesALockedGraphicUnlessForcedAndMakesOneUndoStep)
{
    auto lock = std::make_shared<CLVMutableLock>();
    lock->setMoveLock(true);
    graphic->setCLVLock(std::make_shared<const CLVLock>(*lock));
    document.undoManager().removeAllActions();
    const test::CurlAnswer locked = post(kMovePath, "{\"dx\": 3}");
    EXPECT_EQ(locked.status, 423);
    const QJsonObject body = json(locked);
    EXPECT_EQ(body.value(QStringLiteral("error")).toString(), QStringLiteral("Graphic has move-lock. Retry with ?force=true to override."));
    EXPECT_EQ(body.value(QStringLiteral("locks")).toObject().value(QStringLiteral("moveLock")).toBool(), true);
    EXPECT_EQ(body.value(QStringLiteral("locks")).toObject().value(QStringLiteral("layerLock")).toBool(), false);
    EXPECT_FALSE(document.undoManager().canUndo()) << "a refused request changes nothing";
    EXPECT_EQ(post(kMovePath + QStringLiteral("?force=1"), "{\"dx\": 3}").status, 423) << "only \"true\" forces";

    const test::CurlAnswer forced = post(kMovePath + QStringLiteral("?force=TRUE"), "{\"dx\": 3}");
    EXPECT_EQ(forced.status, 200);
    EXPECT_EQ(json(forced).value(QStringLiteral("moved")).toDouble(), 6.0);
    ASSERT_TRUE(document.undoManager().canUndo());
    EXPECT_EQ(document.undoManager().undoActionName(), QStringLiteral("Move"));
    ASSERT_TRUE(document.undoManager().undo());
    EXPECT_EQ(moved, 0.0) << "one undo takes back the whole request";
    EXPECT_FALSE(document.undoManager().canUndo());
    EXPECT_TRUE(document.undoManager().groupsByEvent()) << "grouping by event is back on";

    // A locked layer refuses even a change that asks for no lock kind.
    layer->setLayerLock(true);
    EXPECT_EQ(apiLockBlockerForGraphic(graphic.get(), false, false, false), QStringLiteral("Layer is locked"));
    EXPECT_EQ(post(kMovePath, "{\"dx\": 3}").status, 423);
}

TEST(ApiLocks, blockInTheirOrder)
{
    auto layer = std::make_shared<CLVLayer>();
    auto graphic = std::make_shared<CLVGraphic>();
    layer->addGraphic(graphic);
    CLVMutableLock lock;
    lock.setDeleteLock(true);
    lock.setSizeLock(true);
    graphic->setCLVLock(std::make_shared<const CLVLock>(lock));
    EXPECT_EQ(apiLockBlockerForGraphic(graphic.get(), false, true, false), QString()) << "a move is not stopped by a delete lock";
    EXPECT_EQ(apiLockBlockerForGraphic(graphic.get(), true, true, true), QStringLiteral("Graphic has delete-lock"));
    EXPECT_EQ(apiLockBlockerForGraphic(graphic.get(), false, false, true), QStringLiteral("Graphic has size-lock"));
    EXPECT_EQ(apiLockBlockerForGraphic(nullptr, true, true, true), QString());
}

TEST_F(ApiFrame, answersLargeAndBinaryResultsWhole)
{
    const test::CurlAnswer large = test::runCurl({url(QStringLiteral("/v1/test/large"))});
    ASSERT_EQ(large.status, 200);
    EXPECT_GT(large.body.size(), 3'000'000);
    EXPECT_EQ(QJsonDocument::fromJson(large.body).object().value(QStringLiteral("items")).toArray().size(), 3000);
    const test::CurlAnswer binary = test::runCurl({url(QStringLiteral("/v1/test/binary"))});
    EXPECT_EQ(binary.status, 200);
    EXPECT_TRUE(binary.body.contains("bytes")) << binary.body.constData();
    EXPECT_EQ(test::runCurl({url(QStringLiteral("/v1/test/binary?array=1"))}).status, 500);
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" \u2026[truncated]")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("<-- [json + embedded data, %1 bytes]").arg(binary.body.size())));
}

TEST_F(ApiFrame, capsTheBodyAt64MiB)
{
    const QByteArray big(kApiBodyLimit + 1, 'a');
    const test::CurlAnswer tooLarge = post(QStringLiteral("/v1/test/echo"), big);
    EXPECT_EQ(tooLarge.status, 413);
    EXPECT_EQ(json(tooLarge).value(QStringLiteral("error")).toString(), QStringLiteral("Request body too large"));
    // A chunked body that grows past the cap never reaches the handler.
    const test::CurlAnswer chunked = test::runCurl({QStringLiteral("-X"), QStringLiteral("POST"), url(QStringLiteral("/v1/test/echo")),
                                                    QStringLiteral("-H"), QStringLiteral("Transfer-Encoding: chunked"),
                                                    QStringLiteral("-H"), QStringLiteral("Authorization: Bearer ") + kToken,
                                                    QStringLiteral("--data-binary"), QStringLiteral("@-")},
                                                   big);
    EXPECT_NE(chunked.status, 200);
    // A request head beyond 64 KiB is refused by the server before any handler.
    const test::CurlAnswer hugeHead = test::runCurl({QStringLiteral("-X"), QStringLiteral("POST"), url(QStringLiteral("/v1/test/echo")),
                                                     QStringLiteral("-H"), QStringLiteral("X-Padding: ") + QString(100 * 1024, QLatin1Char('h')),
                                                     QStringLiteral("-H"), QStringLiteral("Authorization: Bearer ") + kToken,
                                                     QStringLiteral("--data-binary"), QStringLiteral("{}")});
    EXPECT_NE(hugeHead.status, 200);
    const QByteArray fits(1 << 20, 'b');
    const test::CurlAnswer accepted = post(QStringLiteral("/v1/test/echo"), fits);
    EXPECT_EQ(accepted.status, 200);
    EXPECT_EQ(json(accepted).value(QStringLiteral("length")).toInt(), fits.size());
}

TEST_F(ApiFrame, theWireLogCutsBodiesAndIsOnlyTheUsers)
{
    const QByteArray exact(4000, 'e');
    const QByteArray longer(4001, 'l');
    post(QStringLiteral("/v1/test/echo"), exact);
    post(QStringLiteral("/v1/test/echo"), longer);
    post(QStringLiteral("/v1/test/echo"), QByteArray("\xff\xfe not UTF-8"));
    post(QStringLiteral("/v1/test/echo"), "{}", QStringLiteral("Bearer wrong"));
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 7) << lines.join(QLatin1Char('\n')).toStdString();
    const QRegularExpression datePrefix(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d \\+0000  "));
    for (const QString &line : lines)
        EXPECT_TRUE(datePrefix.match(line).hasMatch()) << line.left(60).toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("--> POST /v1/test/echo  ") + QString::fromLatin1(exact)));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("  ") + QString::fromLatin1(longer.left(4000)) + QStringLiteral(" \u2026[truncated]")));
    EXPECT_TRUE(lines[4].endsWith(QStringLiteral("--> POST /v1/test/echo"))) << "a body that is no UTF-8 is left out";
    EXPECT_TRUE(lines[6].endsWith(QStringLiteral("--> POST /v1/test/echo"))) << "refused requests are logged too, without the body never read";
    for (const QString &line : lines)
        EXPECT_FALSE(line.contains(QStringLiteral("Bearer")));
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(log.path()).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(ApiWireLogFile, isNeverOpenedThroughALink)
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("elsewhere"));
    const QString link = folder.filePath(QStringLiteral("wire.log"));
    ASSERT_TRUE(QFile::link(target, link));
    {
        ApiWireLog log(link);
        log.write(QStringLiteral("--> GET /status"));
        log.flush();
    }
    EXPECT_FALSE(QFile::exists(target));
}

TEST(ApiResponsesText, errorPagesEscapeTheMessageAndErrorBodiesLeaveOutWhatIsNotGiven)
{
    const ApiResponse page = apiPlainErrorResponse(500, QStringLiteral("a \"quoted\" <b>"));
    EXPECT_TRUE(page.body.contains("<title>HTTP Error 500</title>"));
    EXPECT_TRUE(page.body.contains("HTTP Error 500: a &quot;quoted&quot; &lt;b&gt;"));
    const ApiResponse empty = apiJsonErrorResponse(422, QString(), QString(), nullptr);
    EXPECT_EQ(empty.status, 422);
    EXPECT_EQ(empty.body, QByteArray("{}"));
}

// A loopback connection that gives up on a silent server after a few seconds.
int connectToLoopback(std::uint16_t port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const timeval patience{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Sends all of data, or fails.
bool sendAll(int fd, const QByteArray &data)
{
    return ::send(fd, data.constData(), size_t(data.size()), MSG_NOSIGNAL) == ssize_t(data.size());
}

// What the server sends until it closes the connection, or until the socket's patience runs out.
QByteArray receiveAll(int fd)
{
    QByteArray reply;
    char buffer[4096];
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
        reply.append(buffer, n);
    return reply;
}

// True when the server has closed the connection: the end, or a reset, before the socket's patience runs out.
bool closedByServer(int fd)
{
    char buffer[256];
    for (;;) {
        errno = 0;
        const ssize_t received = ::recv(fd, buffer, sizeof buffer, 0);
        if (received > 0)
            continue;
        return received == 0 || errno == ECONNRESET;
    }
}

// A request without the right token is answered as soon as its head is in: the 64 MiB it
// announces are never waited for nor read, and the handler never runs.
TEST_F(ApiFrame, refusesAMissingTokenBeforeTheBody)
{
    const QByteArray head = "POST /v1/test/drawings/" + kDrawingUUID.toLatin1() + "/graphics/name:box/move HTTP/1.1\r\nHost: x\r\n"
                            "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(kApiBodyLimit) + "\r\n";
    const struct {
        const char *name;
        QByteArray fields;
    } rows[] = {
        {"no token", ""},
        {"a wrong token", "Authorization: Bearer x\r\n"},
        {"asking to continue", "Expect: 100-continue\r\n"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const int fd = connectToLoopback(server->port());
        ASSERT_GE(fd, 0);
        // The head and the start of the body: the rest never comes.
        ASSERT_TRUE(sendAll(fd, head + row.fields + "\r\n{\"dx\": 1"));
        const QByteArray reply = receiveAll(fd);
        ::close(fd);
        EXPECT_TRUE(reply.startsWith("HTTP/1.1 401")) << reply.left(200).constData();
        EXPECT_TRUE(reply.contains("WWW-Authenticate: Bearer realm=\"Velloran\""));
    }
    EXPECT_EQ(moved, 0.0);
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("--> POST ") + kMovePath)) << lines[0].toStdString();
    // With the token, the same route still reads its body.
    EXPECT_EQ(post(kMovePath, "{\"dx\": 1}").status, 200);
    EXPECT_EQ(moved, 2.0);
}

// Idle clients up to the limit, unevenly spread over the serving threads: one more that asks is
// served all the same, in the place of the one that has waited longest, and the server answers
// again once they leave.
TEST_F(ApiFrame, aClientThatAsksTakesThePlaceOfTheLongestIdleOne)
{
    std::vector<int> idle;
    for (unsigned i = 0; i < kApiConnectionLimit; ++i) {
        idle.push_back(connectToLoopback(server->port()));
        ASSERT_GE(idle.back(), 0);
        // The daemon knows each connection before the next comes, so that their order is clear.
        QThread::msleep(2);
    }
    // Every slot taken by a connection still waiting for a head (or trickling one).
    for (const int fd : idle)
        ASSERT_TRUE(sendAll(fd, "GET /v1/test/binary HTTP/1.1\r\nX-Slow: 1\r\n"));
    const QByteArray request = "GET /v1/test/binary HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    for (int asker = 0; asker < 3; ++asker) {
        SCOPED_TRACE(asker);
        const int fd = connectToLoopback(server->port());
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(sendAll(fd, request));
        const QByteArray reply = receiveAll(fd);
        ::close(fd);
        EXPECT_TRUE(reply.startsWith("HTTP/1.1 200")) << reply.left(200).constData();
    }
    EXPECT_TRUE(closedByServer(idle.front())) << "the longest waiting connection made room";
    for (const int fd : idle)
        ::close(fd);
    // The daemon notices the closes in its own time.
    int status = 0;
    for (int attempt = 0; attempt < 50 && status != 200; ++attempt) {
        const test::CurlAnswer answer = post(QStringLiteral("/v1/test/echo"), "{}");
        status = answer.status;
        if (status != 200)
            QThread::msleep(100);
    }
    EXPECT_EQ(status, 200) << "the server serves again";
}

// Every serving thread held by a handler: the other connections' requests wait unread in their
// sockets, so they look idle, and new clients make room by ending the oldest of them. A request
// already sent on such a connection is still carried out, and then answered.
TEST_F(ApiFrame, aConnectionEndedToMakeRoomAnswersTheRequestItCarriesOut)
{
    const QByteArray hold = "GET /v1/test/hold HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    std::vector<int> clients;
    for (unsigned i = 0; i < kApiConnectionLimit + 8; ++i) {
        clients.push_back(connectToLoopback(server->port()));
        ASSERT_GE(clients.back(), 0);
        ASSERT_TRUE(sendAll(clients.back(), hold));
        if (i + 1 == kApiConnectionLimit) {
            // Every serving thread runs one handler before more clients come.
            std::unique_lock lock(holdMutex);
            ASSERT_TRUE(holdChanged.wait_for(lock, std::chrono::seconds(20), [this] { return holding >= int(kApiServerThreads); }));
        }
    }
    releaseHolds();
    int answered = 0;
    for (const int fd : clients) {
        const QByteArray reply = receiveAll(fd);
        ::close(fd);
        answered += reply.startsWith("HTTP/1.1 200") ? 1 : 0;
    }
    const std::lock_guard lock(holdMutex);
    EXPECT_EQ(answered, carriedOut) << "every request carried out is answered";
    EXPECT_GE(carriedOut, int(kApiConnectionLimit));
}

// With every place past its head, one more client is told to come back, and nothing it asked
// is done.
TEST_F(ApiFrame, aClientPastTheLimitIsAnswered503BeforeAnythingIsDone)
{
    const QByteArray head = "POST /v1/test/echo HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + kToken.toLatin1()
                            + "\r\nContent-Length: 2\r\n\r\n";
    std::vector<int> waiting;
    for (unsigned i = 0; i < kApiConnectionLimit; ++i) {
        waiting.push_back(connectToLoopback(server->port()));
        ASSERT_GE(waiting.back(), 0);
        ASSERT_TRUE(sendAll(waiting.back(), head));
    }
    // The daemon reads the heads in its own time: until then a newcomer takes an unread one's place.
    const QByteArray whole = "POST /v1/test/echo HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + kToken.toLatin1()
                             + "\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}";
    QByteArray refusal;
    int echoedBefore = 0;
    for (int attempt = 0; attempt < 200 && !refusal.startsWith("HTTP/1.1 503"); ++attempt) {
        echoedBefore = echoed.load();
        const int fd = connectToLoopback(server->port());
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(sendAll(fd, whole));
        refusal = receiveAll(fd);
        ::close(fd);
        if (!refusal.startsWith("HTTP/1.1 503"))
            QThread::msleep(10);
    }
    EXPECT_TRUE(refusal.startsWith("HTTP/1.1 503")) << refusal.left(200).constData();
    EXPECT_TRUE(refusal.contains("Retry-After: 1")) << refusal.left(300).constData();
    EXPECT_EQ(echoed.load(), echoedBefore) << "a refused request is not carried out";
    for (const int fd : waiting)
        ::close(fd);
}

// A head that trickles in is ended at its time limit, however often a line comes, while one that
// is sent in time is served.
TEST_F(ApiFrame, endsARequestHeadThatTakesTooLong)
{
    server.reset();
    ApiServerOptions options;
    options.headTimeLimit = std::chrono::milliseconds(600);
    startServer(options);
    const int slow = connectToLoopback(server->port());
    ASSERT_GE(slow, 0);
    ASSERT_TRUE(sendAll(slow, "GET /v1/test/binary HTTP/1.1\r\n"));
    const auto start = std::chrono::steady_clock::now();
    bool ended = false;
    // A line every 100 ms for at most 4 s: far more often than the idle limit allows.
    for (int line = 0; line < 40 && !ended; ++line) {
        QThread::msleep(100);
        ended = !sendAll(slow, "X-Slow: 1\r\n");
        char byte;
        const ssize_t peeked = ::recv(slow, &byte, 1, MSG_DONTWAIT | MSG_PEEK);
        ended = ended || peeked == 0 || (peeked < 0 && errno == ECONNRESET);
    }
    ::close(slow);
    EXPECT_TRUE(ended) << "the trickling head was never ended";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    // A kept-alive connection also waits for its next head at most that long.
    const int kept = connectToLoopback(server->port());
    ASSERT_GE(kept, 0);
    ASSERT_TRUE(sendAll(kept, "GET /v1/test/binary HTTP/1.1\r\nHost: x\r\n\r\n"));
    char buffer[4096];
    const ssize_t answered = ::recv(kept, buffer, sizeof buffer, 0);
    ASSERT_GT(answered, 0);
    EXPECT_TRUE(QByteArray(buffer, int(answered)).startsWith("HTTP/1.1 200"));
    EXPECT_TRUE(closedByServer(kept));
    ::close(kept);
}

// A serving thread busy with a handler reads none of its other connections meanwhile: their
// heads, sent in time, are not ended for the wait.
TEST_F(ApiFrame, aHeadWaitingForABusyServingThreadIsNotEnded)
{
    server.reset();
    ApiServerOptions options;
    options.headTimeLimit = std::chrono::milliseconds(800);
    startServer(options);
    const std::uint16_t port = server->port();
    // Connections on every serving thread, known to the daemon before any handler runs.
    std::vector<int> waiting;
    for (unsigned i = 0; i < 2 * kApiServerThreads; ++i) {
        waiting.push_back(connectToLoopback(port));
        ASSERT_GE(waiting.back(), 0);
    }
    QThread::msleep(50);
    const QByteArray move = "POST " + kMovePath.toLatin1() + " HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + kToken.toLatin1()
                            + "\r\nContent-Length: 9\r\nConnection: close\r\n\r\n{\"dx\": 1}";
    // Its handler waits for this thread, which serves no events until later.
    std::future<QByteArray> held = std::async(std::launch::async, [port, &move] {
        const int fd = connectToLoopback(port);
        const timeval patience{20, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        sendAll(fd, move);
        QByteArray reply = receiveAll(fd);
        ::close(fd);
        return reply;
    });
    QThread::msleep(100);
    // Heads sent in time; those on the busy thread are read only once its handler is done.
    for (const int fd : waiting)
        ASSERT_TRUE(sendAll(fd, "GET /v1/test/binary HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"));
    QThread::msleep(1200);
    EXPECT_TRUE(test::pumpUntilReady(held).startsWith("HTTP/1.1 200"));
    for (const int fd : waiting) {
        const QByteArray reply = receiveAll(fd);
        ::close(fd);
        EXPECT_TRUE(reply.startsWith("HTTP/1.1 200")) << reply.left(100).constData();
    }
}

// Raw HTTP clients that drop their connections at every stage, 8 at once.
TEST_F(ApiFrame, survivesDroppedConnectionsAndLeavesNoThreadBehind)
{
    server.reset();
    const int threadsBefore = test::processThreadCount();
    startServer();
    const std::uint16_t port = server->port();
    const QByteArray request = "POST /v1/test/echo HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + kToken.toLatin1()
                               + "\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}";
    auto client = [port, &request](int seed) {
        std::mt19937 random(seed);
        int answered = 0;
        for (int i = 0; i < 200; ++i) {
            // A connection the server never answers fails the count below instead of hanging.
            const int fd = connectToLoopback(port);
            if (fd < 0)
                continue;
            const int kind = int(random() % 4);
            // 0: drop at once; 1: half the head; 2: the whole request, not waiting; 3: a full exchange.
            const qsizetype sent = kind == 0 ? 0 : kind == 1 ? request.size() / 2 : request.size();
            if (sent > 0)
                [[maybe_unused]] const ssize_t n = ::send(fd, request.constData(), size_t(sent), MSG_NOSIGNAL);
            if (kind == 3) {
                char buffer[4096];
                QByteArray reply;
                for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
                    reply.append(buffer, n);
                answered += reply.startsWith("HTTP/1.1 200") ? 1 : 0;
            }
            ::close(fd);
        }
        return answered;
    };
    std::vector<std::future<int>> clients;
    for (int c = 0; c < 8; ++c)
        clients.push_back(std::async(std::launch::async, client, c + 1));
    int answered = 0;
    for (std::future<int> &result : clients)
        answered += test::pumpUntilReady(result);
    EXPECT_GT(answered, 0);
    EXPECT_EQ(post(QStringLiteral("/v1/test/echo"), "{}").status, 200) << "the server still answers";
    server->stop();
    // At most as many: an idle thread of Qt's own may end meanwhile, but none of the server's stays.
    EXPECT_LE(test::processThreadCount(), threadsBefore) << "the listeners and the connection threads are gone";
}

} // namespace
} // namespace velloran
