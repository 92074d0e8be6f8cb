// A request of the automation interface as the router and the handlers see it, and the response
// a handler answers. Plain values: the HTTP server fills a request on its own thread and sends the
// response a handler gives back.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace velloran {

struct ApiRequest {
    // "GET", "POST", … as sent (compared exactly; a HEAD request is routed as its GET).
    QByteArray method;
    // The path without the query, as sent.
    QString path;
    // The decoded query parameters.
    QHash<QString, QString> query;
    // Header fields by lower-case name. Never written to any log.
    QHash<QByteArray, QByteArray> headers;
    // The body of a route that reads one, whole.
    QByteArray body;
    bool hasBody = false;
    // The route pattern's capture groups, the first capture first.
    QStringList captures;

    [[nodiscard]] QByteArray header(const char *lowerCaseName) const { return headers.value(QByteArray(lowerCaseName)); }
};

struct ApiResponse {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    std::vector<std::pair<QByteArray, QByteArray>> headers;
};

} // namespace velloran
