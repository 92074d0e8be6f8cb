// What the automation interface's tests share: the keyring double, and curl run while the main
// thread keeps serving the model work of the requests.
#pragma once

#include "api/ApiHttpServer.h"
#include "api/ApiRequestFrame.h"
#include "api/ApiRouter.h"
#include "api/ApiWireLog.h"
#include "application/CLVAPIKeychain.h"
#include "application/CLVApiSettings.h"
#include "support/MemorySecretStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>

namespace velloran::test {

// Waits for a worker's result while the main thread runs the events that serve it.
template<typename T>
T pumpUntilReady(std::future<T> &future, std::chrono::seconds limit = std::chrono::seconds(60))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (future.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "the request took longer than " << limit.count() << " s";
            break;
        }
    }
    return future.get();
}

struct CurlAnswer {
    int status = 0;
    QByteArray body;
    QByteArray headers;
    int exitCode = -1;
};

// curl with the arguments; "-s", the status and the headers are added. The main thread keeps
// serving events until curl is done.
inline CurlAnswer runCurl(const QStringList &arguments, const QByteArray &stdinBody = {})
{
    QTemporaryDir folder;
    const QString headers = folder.filePath(QStringLiteral("headers"));
    const QString body = folder.filePath(QStringLiteral("body"));
    QProcess curl;
    QStringList all{QStringLiteral("-s"), QStringLiteral("-D"), headers, QStringLiteral("-o"), body,
                    QStringLiteral("-w"), QStringLiteral("%{http_code}"), QStringLiteral("--max-time"), QStringLiteral("60")};
    all += arguments;
    curl.start(QStringLiteral("curl"), all);
    if (!stdinBody.isNull()) {
        curl.write(stdinBody);
        curl.closeWriteChannel();
    }
    // The end may be seen by the events run here rather than by the wait: test the state.
    while (curl.state() != QProcess::NotRunning) {
        if (!curl.waitForFinished(5))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    CurlAnswer answer;
    answer.exitCode = curl.exitCode();
    answer.status = curl.readAllStandardOutput().toInt();
    QFile bodyFile(body);
    if (bodyFile.open(QIODevice::ReadOnly))
        answer.body = bodyFile.readAll();
    QFile headerFile(headers);
    if (headerFile.open(QIODevice::ReadOnly))
        answer.headers = headerFile.readAll();
    return answer;
}

// The table's routes served on 127.0.0.1 over the drawings (and libraries) given, asked by curl
// with the token.
class TableRoutesServer {
public:
    TableRoutesServer(const QString &token, ApiWireLog *log, CLVAppDocController *documents, LibraryCatalogue *libraries = nullptr,
                      int libraryOpenLimitMs = 30000)
        : token_(token)
    {
        ApiRouter router;
        router.addTableRoutes();
        ApiContext context;
        context.settings = [tokens = MemoryTokens(token)] { return tokens.settings(); };
        context.wireLog = log;
        context.documents = documents;
        context.libraries = libraries;
        context.libraryOpenLimitMs = libraryOpenLimitMs;
        server_ = std::make_unique<ApiHttpServer>(std::move(router), std::move(context));
        started_ = server_->start(ApiServerOptions{}, &error_);
    }
    [[nodiscard]] bool started() const { return started_; }
    [[nodiscard]] std::string error() const { return error_.description.toStdString(); }

    // A body of null sends none.
    [[nodiscard]] CurlAnswer request(const char *method, const QString &path, const QByteArray &body = {}) const
    {
        QStringList arguments{QStringLiteral("-X"), QLatin1String(method),
                              QStringLiteral("http://127.0.0.1:%1%2").arg(server_->port()).arg(path),
                              QStringLiteral("-H"), QStringLiteral("Authorization: Bearer ") + token_};
        if (!body.isNull())
            arguments += {QStringLiteral("--data-binary"), QStringLiteral("@-")};
        return runCurl(arguments, body);
    }

private:
    QString token_;
    std::unique_ptr<ApiHttpServer> server_;
    ApiServerError error_;
    bool started_ = false;
};

// The threads of this process now.
inline int processThreadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

} // namespace velloran::test
