// What the automation interface's tests share: a keyring double, curl run while the main thread
// keeps serving the model work of the requests, and a server on loopback with a known token.
#pragma once

#include "api/ApiHttpServer.h"
#include "api/ApiWireLog.h"
#include "application/CLVAPIKeychain.h"
#include "application/CLVApiSettings.h"
#include "platform/SecretItemStore.h"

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

// The keyring as an in-memory item; refuses writes when told to.
class MemorySecretStore final : public SecretItemStore {
public:
    std::optional<QString> read() override
    {
        std::lock_guard guard(mutex);
        return secret;
    }
    bool write(const QString &text) override
    {
        std::lock_guard guard(mutex);
        if (refuseWrites)
            return false;
        secret = text;
        return true;
    }
    bool remove() override
    {
        std::lock_guard guard(mutex);
        secret.reset();
        return true;
    }

    std::mutex mutex;
    std::optional<QString> secret;
    bool refuseWrites = false;
};

// The keyring double in force for one test, holding token (none: no token).
class ScopedTokenStore {
public:
    explicit ScopedTokenStore(std::optional<QString> token = std::nullopt) : store_(std::make_shared<MemorySecretStore>())
    {
        store_->secret = std::move(token);
        CLVAPIKeychain::setTokenStore(store_);
    }
    ~ScopedTokenStore() { CLVAPIKeychain::setTokenStore(nullptr); }
    MemorySecretStore &store() { return *store_; }

private:
    std::shared_ptr<MemorySecretStore> store_;
};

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
    while (!curl.waitForFinished(5))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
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

// The threads of this process now.
inline int processThreadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

} // namespace velloran::test
