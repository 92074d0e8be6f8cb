/*
 * Loads a whole settings file into memory within a size limit and picks the parser by extension.
 * Every early return hands back the default result, whose status is Unreadable, so a caller can
 * tell a file that never reached a parser from one whose text was rejected.
 */
#include "ui/toolbar/files/SettingsFileReader.h"

#include "foundation/CLVError.h"
#include "foundation/JsonReader.h"
#include "model/document/FileTypeChecker.h"

#include <QFile>
#include <QFileInfo>

namespace velloran {

SettingsFileContents readSettingsFile(const QString &path)
{
    SettingsFileContents result;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > CLVFileChecker::kMaximumFileSize)
        return result;
    // The size is read again: a file that grows after the check is still cut at the limit.
    const QByteArray data = file.read(CLVFileChecker::kMaximumFileSize + 1);
    // The read asks for one byte past the limit, so a longer file shows up here as limit + 1 bytes
    // and is refused instead of being parsed truncated.
    if (data.size() > CLVFileChecker::kMaximumFileSize)
        return result;
    if (QFileInfo(path).suffix().compare(QLatin1String("json"), Qt::CaseInsensitive) == 0) {
        PlistDictionary dictionary;
        CLVError error;
        if (jsonDictionaryWithData(data, dictionary, &error)) {
            result.status = SettingsFileContents::Status::Parsed;
            result.contents = PlistValue(dictionary);
        } else {
            result.status = SettingsFileContents::Status::ParseFailed;
            result.parseError = error.description().isEmpty() ? QStringLiteral("JSON Parse Error") : error.description();
        }
        return result;
    }
    QString error;
    result.contents = plistFromData(data, nullptr, &error);
    // Failure is judged by the value being none, not by the error text, which may be empty.
    if (result.contents.isNone()) {
        result.status = SettingsFileContents::Status::ParseFailed;
        result.parseError = error.isEmpty() ? QStringLiteral("Property List Parse Error") : error;
    } else {
        result.status = SettingsFileContents::Status::Parsed;
    }
    return result;
}

} // namespace velloran
