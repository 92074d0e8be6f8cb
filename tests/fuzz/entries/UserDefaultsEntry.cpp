// The settings store on arbitrary bytes, as the settings file of a domain: a file that holds a
// dictionary gives its values, keeps them through a change and a write, and the written file
// reads back to them; a file that does not is set aside byte for byte as the ".corrupt" copy on
// the first write. A second change and write give the same bytes.
#include "FuzzEntries.h"
#include "FuzzFiles.h"

#include "platform/UserDefaults.h"

#include <QFile>
#include <QLoggingCategory>

namespace velloran::fuzz {

namespace {

const QString kDomain = QStringLiteral("FuzzedSettings");
const QString kChangedKey = QStringLiteral("FuzzedChange");

// Equal, or both holding a number that equals nothing (a stored NaN).
bool sameSetting(const PlistValue &read, const PlistValue &stored)
{
    return read == stored || (read != read && stored != stored);
}

} // namespace

int fuzzUserDefaults(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    fuzzFilesFolder();
    // Each unreadable input warns once: a million warnings would only slow the fuzzer.
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("default.warning=false"));
        return true;
    }();
    (void)quiet;
    UserDefaults settings(kDomain);
    const QString path = settings.filePath();
    const QString corrupt = path + QStringLiteral(".corrupt");
    QFile::remove(corrupt);
    writeFuzzFile(path, bytes);

    // What the store should find: the file's dictionary, or nothing.
    QString reason;
    const PlistValue stored = plistFromData(bytes, nullptr, &reason);
    const bool readable = stored.isDictionary();
    const PlistDictionary values = readable ? stored.toDictionary() : PlistDictionary();
    for (const auto &[key, value] : values) {
        if (!sameSetting(settings.value(key), value))
            fuzzFailure("a stored setting reads as another value", bytes);
    }
    if (!settings.value(kChangedKey).isNone() && !values.contains(kChangedKey))
        fuzzFailure("a setting the file does not hold has a value", bytes);

    settings.setString(kChangedKey, QStringLiteral("first"));
    QString error;
    if (!settings.synchronize(&error) || error.size() > 0)
        fuzzFailure("changed settings could not be written", bytes);
    if (!readable && fuzzFileBytes(corrupt) != bytes)
        fuzzFailure("an unreadable settings file was not set aside as it was", bytes);
    if (readable && QFile::exists(corrupt))
        fuzzFailure("a readable settings file was set aside", bytes);
    const QByteArray written = fuzzFileBytes(path);

    UserDefaults reread(kDomain);
    if (reread.stringValue(kChangedKey) != QStringLiteral("first"))
        fuzzFailure("a written setting did not read back", written);
    for (const auto &[key, value] : values) {
        if (key != kChangedKey && !sameSetting(reread.value(key), value))
            fuzzFailure("a kept setting read back as another value", written);
    }
    reread.setString(kChangedKey, QStringLiteral("second"));
    reread.setString(kChangedKey, QStringLiteral("first"));
    if (!reread.synchronize(&error) || fuzzFileBytes(path) != written)
        fuzzFailure("settings read back did not write the same bytes", written);
    return 0;
}

} // namespace velloran::fuzz
