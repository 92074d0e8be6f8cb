/*
 * Looks settings up in two dictionaries, the user's values and the registered defaults, and writes
 * the user's values back as an XML property list. Lookups and changes go through load(), which
 * reads the file once, and a change sets changed_, which tells synchronize() that there is
 * something to write. A file that gave no dictionary sets corrupt_ in load(), and synchronize()
 * then renames that file before it writes. The path is also worked out once and kept, so the
 * environment is not consulted again.
 */
#include "platform/UserDefaults.h"

#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include <cstdio>

namespace velloran {

namespace {

const QString kStandardDefaultsDomain = QStringLiteral("Velloran");
const QString kDefaultsFolderName = QStringLiteral("velloran");
const QString kCorruptCopySuffix = QStringLiteral(".corrupt");
// Far more than any program's settings: a larger file is none of ours.
constexpr std::uint64_t kLargestSettingsFileBytes = std::uint64_t{16} << 20;

// The name becomes part of a path, so the separator is refused and a domain cannot point outside
// its folder: "a/b" fails at the slash. "." and ".." would pass the character test below, which is
// why they are refused by name. Letters outside ASCII are refused too.
bool defaultsDomainIsFileName(const QString &domain)
{
    if (domain.isEmpty() || domain == QLatin1String(".") || domain == QLatin1String(".."))
        return false;
    for (QChar c : domain) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '.' || u == '-' || u == '_';
        if (!ok)
            return false;
    }
    return true;
}

QString defaultsConfigFolder()
{
    // The XDG base directory rules: a relative XDG_CONFIG_HOME is to be ignored.
    const QString configured = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString base = QDir::isAbsolutePath(configured) ? configured : QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(base + QLatin1Char('/') + kDefaultsFolderName);
}

} // namespace

UserDefaults &UserDefaults::standard()
{
    static UserDefaults defaults(kStandardDefaultsDomain);
    return defaults;
}

UserDefaults::UserDefaults(QString domain)
    : domain_(std::move(domain))
{
}

QString UserDefaults::filePath() const
{
    // Fixed at first use, so that reading and writing agree on the file.
    if (!pathResolved_) {
        // Set before the name is checked, so a refused domain is settled as well: path_ stays
        // empty, which load() takes as nothing to read and synchronize() as a failure once there
        // is a change to write.
        pathResolved_ = true;
        if (defaultsDomainIsFileName(domain_))
            path_ = defaultsConfigFolder() + QLatin1Char('/') + domain_ + QStringLiteral(".plist");
    }
    return path_;
}

void UserDefaults::registerDefaults(const PlistDictionary &defaults)
{
    for (const auto &[key, value] : defaults)
        registered_.insert(key, value);
}

void UserDefaults::load() const
{
    if (loaded_)
        return;
    // Set before the read, so a missing or unreadable file is not tried again, nor its warning
    // repeated, at the next lookup.
    loaded_ = true;
    const QString path = filePath();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    // Only a regular file of a bounded size: a FIFO would wait for ever, a link to a device
    // grow without end.
    RegularFileError problem;
    const std::optional<QByteArray> bytes = readRegularFile(path, kLargestSettingsFileBytes, &problem);
    QString reason;
    PlistValue stored;
    if (!bytes)
        reason = problem.reason;
    else
        stored = plistFromData(*bytes, nullptr, &reason);
    if (stored.isDictionary()) {
        values_ = stored.toDictionary();
        return;
    }
    if (reason.isEmpty())
        reason = QStringLiteral("the file does not hold a dictionary");
    corrupt_ = true;
    qWarning().noquote() << QStringLiteral("Ignoring the settings in %1, which cannot be read (%2); they are kept until a setting changes.")
                                .arg(path, reason);
}

const PlistValue &UserDefaults::value(QStringView key) const
{
    load();
    const PlistValue &user = values_.value(key);
    return user.isNone() ? registered_.value(key) : user;
}

void UserDefaults::setValue(const QString &key, PlistValue value)
{
    if (value.isNone()) {
        removeValue(key);
        return;
    }
    load();
    // Compared with the user's own value, not with the registered default: setting a key to its
    // default still stores it, while setting the same value twice leaves changed_ alone.
    if (values_.value(key) == value)
        return;
    values_.insert(key, std::move(value));
    changed_ = true;
}

void UserDefaults::removeValue(const QString &key)
{
    load();
    if (!values_.contains(key))
        return;
    values_.remove(key);
    changed_ = true;
}

void UserDefaults::removeAllValues()
{
    load();
    if (values_.isEmpty())
        return;
    values_ = PlistDictionary();
    changed_ = true;
}

bool UserDefaults::synchronize(QString *error)
{
    auto failure = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    load();
    if (!changed_ || readOnly_)
        return true;
    const QString path = filePath();
    if (path.isEmpty())
        return failure(QStringLiteral("\"%1\" is not a valid settings domain.").arg(domain_));

    QString reason;
    const QByteArray bytes = plistToData(PlistValue(values_), PlistFormat::Xml, &reason);
    if (bytes.isEmpty())
        return failure(reason);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return failure(QStringLiteral("The folder of %1 cannot be made.").arg(path));
    if (corrupt_) {
        // Set aside by name, never copied: what stands there may be no regular file at all (a
        // FIFO, a link to a device), and the link itself is what moves.
        const QString copy = path + kCorruptCopySuffix;
        QFile::remove(copy);
        // exists() follows a link, so one whose target is gone needs the second test. A file that
        // has vanished since load() leaves nothing to rename.
        const bool present = QFileInfo::exists(path) || QFileInfo(path).isSymLink();
        if (present && std::rename(QFile::encodeName(path).constData(), QFile::encodeName(copy).constData()) != 0)
            return failure(QStringLiteral("The unreadable settings in %1 cannot be set aside.").arg(path));
    }
    QString writeReason;
    if (!writeFileAtomically(path, bytes, &writeReason))
        return failure(QStringLiteral("The settings cannot be written to %1: %2").arg(path, writeReason));
    corrupt_ = false;
    // Reached only once the write has succeeded: a failure above leaves changed_ set, so the next
    // call tries the write again.
    changed_ = false;
    return true;
}

} // namespace velloran
