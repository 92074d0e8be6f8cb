/*
 * Builds the responses that the request frame and the handlers send, as compact JSON or as a small
 * HTML page. A value goes through apiJsonResponse, which tries Qt's JSON first, then the program's
 * writer for dictionaries, and ends at the HTML 500 page when neither works. Error and locked
 * bodies are dictionaries sent down the same path, with the status changed afterwards. JSON
 * answers write their log line here when a log is given; the HTML pages write none.
 */
#include "api/ApiResponses.h"

#include "api/ApiRequestFrame.h"
#include "api/ApiWireLog.h"
#include "foundation/JsonWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

#include <optional>

namespace velloran {

// The extern declaration in the header gives this array external linkage, which a const at
// namespace scope would not have by itself.
const char16_t kApiWireLogCut[] = u" \u2026[truncated]";

namespace {

const QByteArray kJsonContentType = QByteArrayLiteral("application/json");

// The value as JSON, or none when it holds what JSON cannot carry.
std::optional<QJsonValue> jsonValueOf(const PlistValue &value)
{
    switch (value.type()) {
    case PlistValue::Type::String:
        return QJsonValue(value.toString());
    case PlistValue::Type::Integer:
        return QJsonValue(qint64(value.toInteger()));
    case PlistValue::Type::Real:
        return QJsonValue(value.toReal());
    case PlistValue::Type::Boolean:
        return QJsonValue(value.toBoolean());
    case PlistValue::Type::Dictionary: {
        QJsonObject object;
        for (const auto &[key, entry] : value.toDictionary()) {
            std::optional<QJsonValue> member = jsonValueOf(entry);
            // One entry that cannot be carried, however deep, gives up the whole value, so no
            // answer goes out with a member silently missing.
            if (!member)
                return std::nullopt;
            object.insert(key, *member);
        }
        return QJsonValue(object);
    }
    case PlistValue::Type::Array: {
        QJsonArray array;
        const PlistArray &items = value.toArray();
        for (Index i = 0; i < items.count(); ++i) {
            std::optional<QJsonValue> item = jsonValueOf(items.at(i));
            if (!item)
                return std::nullopt;
            array.append(*item);
        }
        return QJsonValue(array);
    }
    case PlistValue::Type::None:
    case PlistValue::Type::Date:
    case PlistValue::Type::Data:
        break;
    }
    return std::nullopt;
}

// This text serves the log alone: for bytes that are not valid UTF-8 it is empty, while the
// response body stays unchanged.
QString utf8OrEmpty(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    return decoder.hasError() ? QString() : text;
}

} // namespace

QString apiWireLogText(const QString &text)
{
    if (text.size() <= kApiWireLogTextLimit)
        return text;
    // The marker comes on top of the limit: 4001 units become 4000 plus the marker's 13, while
    // exactly 4000 pass unchanged.
    return text.left(kApiWireLogTextLimit) + QString::fromUtf16(kApiWireLogCut);
}

ApiResponse apiPlainErrorResponse(int status, const QString &message)
{
    QString escaped = message.toHtmlEscaped();
    const QString title = QStringLiteral("HTTP Error %1").arg(status);
    ApiResponse response;
    response.status = status;
    response.contentType = QByteArrayLiteral("text/html; charset=utf-8");
    // Both texts go in by one arg call, so a "%1" inside the message is not replaced by the title.
    response.body = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                                   "<body><h1>%1: %2</h1><h2></h2></body></html>")
                        .arg(title, escaped)
                        .toUtf8();
    return response;
}

ApiResponse apiJsonResponse(const PlistValue &object, ApiWireLog *log)
{
    if (object.isDictionary() || object.isArray()) {
        if (const std::optional<QJsonValue> json = jsonValueOf(object)) {
            const QJsonDocument document = json->isObject() ? QJsonDocument(json->toObject()) : QJsonDocument(json->toArray());
            ApiResponse response;
            response.contentType = kJsonContentType;
            response.body = document.toJson(QJsonDocument::Compact);
            if (log)
                log->write(QStringLiteral("<-- ") + apiWireLogText(utf8OrEmpty(response.body)));
            return response;
        }
    }
    // A dictionary gets here when the conversion above gave none. An array holding a date or data
    // has no second writer and ends at the 500 page.
    if (object.isDictionary()) {
        // The program's writer grows its buffer as the text needs, so a large answer is never cut.
        ApiResponse response;
        if (jsonDataWithDictionary(object.toDictionary(), response.body)) {
            response.contentType = kJsonContentType;
            if (log)
                log->write(QStringLiteral("<-- [json + embedded data, %1 bytes]").arg(response.body.size()));
            return response;
        }
    }
    return apiPlainErrorResponse(500, QStringLiteral("Failed to serialize JSON response"));
}

ApiResponse apiJsonErrorResponse(int status, const QString &message, const QString &path, ApiWireLog *log)
{
    PlistDictionary body;
    // Null and empty differ: a null text leaves its member out, while an empty one still writes
    // "error" with an empty value.
    if (!message.isNull())
        body.insert(QStringLiteral("error"), PlistValue::string(message));
    if (!path.isNull())
        body.insert(QStringLiteral("path"), PlistValue::string(path));
    ApiResponse response = apiJsonResponse(PlistValue(body), log);
    response.status = status;
    return response;
}

ApiResponse apiUnauthorizedResponse()
{
    ApiResponse response = apiPlainErrorResponse(401, QStringLiteral("Missing or invalid bearer token"));
    response.headers.emplace_back(QByteArrayLiteral("WWW-Authenticate"), QByteArrayLiteral("Bearer realm=\"Velloran\""));
    return response;
}

ApiResponse apiLockedResponse(const CLVGraphic *graphic, const QString &reason, ApiWireLog *log)
{
    PlistDictionary body;
    body.insert(QStringLiteral("error"), PlistValue::string(reason + QStringLiteral(". Retry with ?force=true to override.")));
    if (graphic)
        body.insert(QStringLiteral("locks"), PlistValue(apiLocksDictForGraphic(*graphic)));
    ApiResponse response = apiJsonResponse(PlistValue(body), log);
    // A 200 shows that the body was built; a failed serialisation must not go out as a 423 without
    // its reason.
    if (response.status == 200)
        response.status = 423;
    else
        response = apiPlainErrorResponse(500, QStringLiteral("Failed to serialize lock response"));
    return response;
}

} // namespace velloran
