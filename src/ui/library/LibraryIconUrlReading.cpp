/*
 * Fetches the bytes behind a URL in the background and hands them to a callback. A URL that passes
 * the scheme check becomes one request, counted as pending until its finished signal, and the one
 * handler on that signal ends a reading that succeeded, failed or was aborted.
 */
#include "ui/library/LibraryIconUrlReading.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace velloran {

namespace {

constexpr int kLibraryIconUrlRedirectLimit = 5;

} // namespace

bool libraryIconUrlIsReadable(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("data");
}

LibraryIconUrlReading::LibraryIconUrlReading(QObject *parent) : QObject(parent), manager_(new QNetworkAccessManager(this)) {}

bool LibraryIconUrlReading::read(const QUrl &url, std::function<void(QByteArray)> done)
{
    if (!libraryIconUrlIsReadable(url))
        return false;
    QNetworkRequest request(url);
    request.setTransferTimeout(kLibraryIconUrlTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kLibraryIconUrlRedirectLimit);
    QNetworkReply *reply = manager_->get(request);
    ++pending_;
    // A reply that says or shows more than the limit is dropped at once, not read to its end.
    const auto tooLarge = [reply](qint64 received, qint64 total) {
        // The total is -1 while the length is unknown, so the received count is tested too.
        // Aborting also emits finished, which ends the reading as a failed one.
        if (received > kLibraryIconUrlByteLimit || total > kLibraryIconUrlByteLimit)
            reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, tooLarge);
    // With this object as context, the connection goes with it, and the callback with the
    // connection.
    QObject::connect(reply, &QNetworkReply::finished, this, [this, reply, done = std::move(done)] {
        --pending_;
        // The reply is still emitting its signal here, so it may only be deleted later.
        reply->deleteLater();
        QByteArray bytes;
        // Reading one byte past the limit tells a full reply from one too long: 16777216 bytes are
        // kept, 16777217 give an empty array.
        if (reply->error() == QNetworkReply::NoError)
            bytes = reply->read(kLibraryIconUrlByteLimit + 1);
        if (bytes.size() > kLibraryIconUrlByteLimit)
            bytes.clear();
        done(std::move(bytes));
    });
    return true;
}

} // namespace velloran
