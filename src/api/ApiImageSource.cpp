/*
 * Fetches the picture bytes for an image request, either from Base64 text in the body or from a
 * file on this machine, and picks the resolution to keep. Base64 goes first, and a text that does
 * not decode ends the request rather than falling back to the path. The outcome of a file read is
 * an enum that the caller turns into an HTTP status. Nothing here touches a drawing, so it can run
 * before the main thread is involved.
 */
#include "api/ApiImageSource.h"

#include "api/ApiHttpServer.h"
#include "api/ApiRequestFrame.h"
#include "api/ApiResponses.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velloran {

namespace {

// Both alphabets pass, standard and URL-safe. "=" does not: padding is dropped here and worked out
// anew from the length.
bool isBase64Character(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'+' || c == u'/'
           || c == u'-' || c == u'_';
}

// A "~name/" prefix is left as it stands; in "~/a.png" the slash is kept as the separator after
// the home folder.
QString expandedImagePath(const QString &path)
{
    if (path == QLatin1String("~"))
        return QDir::homePath();
    if (path.startsWith(QLatin1String("~/")))
        return QDir::homePath() + path.mid(1);
    return path;
}

enum class ImageFileRead { Read, Unreadable, NotRegular, TooLarge };

// Opened without following into a FIFO's wait (non-blocking), then checked on the open file
// itself, so nothing can swap the file between the check and the read.
ImageFileRead readImageFile(const QString &path, QByteArray &bytes)
{
    const QByteArray native = QFile::encodeName(path);
    // Links are followed, so the checks below apply to their target. O_CLOEXEC keeps the
    // descriptor out of programs started meanwhile, O_NOCTTY keeps a terminal device from becoming
    // the controlling one.
    const int descriptor = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return ImageFileRead::Unreadable;
    struct stat status {};
    ImageFileRead outcome = ImageFileRead::Read;
    if (::fstat(descriptor, &status) != 0)
        outcome = ImageFileRead::Unreadable;
    else if (!S_ISREG(status.st_mode))
        outcome = ImageFileRead::NotRegular;
    else if (status.st_size > kApiBodyLimit)
        outcome = ImageFileRead::TooLarge;
    if (outcome == ImageFileRead::Read) {
        // The size is fixed here, so a file that grows during the read cannot pass the cap. read
        // may give less than asked, hence the loop.
        bytes.resize(qsizetype(status.st_size));
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t got = ::read(descriptor, bytes.data() + done, std::size_t(bytes.size() - done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += got;
        }
        // A file that shrank meanwhile gives what it held.
        bytes.truncate(done);
    }
    ::close(descriptor);
    return outcome;
}

} // namespace

// Example: "TW E=" is filtered to "TWE", padded back to "TWE=" and decodes to "Ma".
std::optional<QByteArray> apiDecodeLenientBase64(const QString &text)
{
    QByteArray kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (isBase64Character(c.unicode()))
            kept.append(char(c.unicode()));
    }
    // One character alone cannot carry a byte.
    if (kept.size() % 4 == 1)
        return std::nullopt;
    while (kept.size() % 4 != 0)
        kept.append('=');
    const auto decoded = QByteArray::fromBase64Encoding(kept, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    QByteArray bytes = decoded.decoded;
    // A '-' or '_' stops the first, strict pass and leads here; a text that mixes them with '+' or
    // '/' fails both passes and gives none.
    if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok) {
        // The URL-safe alphabet decodes the same bytes.
        const auto url = QByteArray::fromBase64Encoding(kept, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
        if (url.decodingStatus != QByteArray::Base64DecodingStatus::Ok)
            return std::nullopt;
        bytes = url.decoded;
    }
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

std::optional<QByteArray> apiImageSourceData(const QJsonObject &body, const ApiContext &context, ApiResponse *failure)
{
    const auto refuse = [&](int status, const QString &message, const QString &path = QString()) -> std::optional<QByteArray> {
        if (failure)
            *failure = apiJsonErrorResponse(status, message, path, context.wireLog);
        return std::nullopt;
    };
    const QJsonValue encoded = body.value(QStringLiteral("imageBase64"));
    if (encoded.isString() && !encoded.toString().isEmpty()) {
        std::optional<QByteArray> bytes = apiDecodeLenientBase64(encoded.toString());
        if (!bytes)
            return refuse(400, QStringLiteral("\"imageBase64\" is not valid Base64"));
        return bytes;
    }
    const QJsonValue path = body.value(QStringLiteral("path"));
    if (path.isString() && !path.toString().isEmpty()) {
        const QString expanded = expandedImagePath(path.toString());
        QByteArray bytes;
        switch (readImageFile(expanded, bytes)) {
        case ImageFileRead::Read:
            return bytes;
        case ImageFileRead::Unreadable:
            return refuse(404, QStringLiteral("No readable file at \"path\""), expanded);
        case ImageFileRead::NotRegular:
            return refuse(422, QStringLiteral("\"path\" is not a regular file"), expanded);
        // The limit is written out in this text, which must follow kApiBodyLimit.
        case ImageFileRead::TooLarge:
            return refuse(422, QStringLiteral("The file at \"path\" is larger than 64 MiB"), expanded);
        }
    }
    return refuse(400, QStringLiteral("Provide \"imageBase64\" or \"path\""));
}

double apiImageTargetDPI(const QJsonObject &body)
{
    // Case is ignored but spaces are not: "Print" gives 300, " print" gives 144.
    const QJsonValue quality = body.value(QStringLiteral("quality"));
    if (quality.isString()) {
        if (quality.toString().compare(QLatin1String("screen"), Qt::CaseInsensitive) == 0)
            return 72;
        if (quality.toString().compare(QLatin1String("print"), Qt::CaseInsensitive) == 0)
            return 300;
    }
    return 144;
}

} // namespace velloran
