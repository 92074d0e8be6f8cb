/*
 * Finds resource files on disk and looks up translated text in tables read from them. Both lookups
 * walk the preferred languages in order; paths then fall back to the plain resources folder, texts
 * to the caller's value or the key. Language codes and resource names are checked before they
 * become part of a path. One mutex guards the language list and the table cache, while the folder
 * path is set in the constructor and read without it. Tables are loaded under that mutex, so two
 * threads do not read the same file twice.
 */
#include "platform/Bundle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QtGlobal>

#include <mutex>

namespace velloran {

namespace {

const QString kEnglish = QStringLiteral("en");
const QString kDefaultStringsTable = QStringLiteral("Localizable");
// A table larger than this is not a strings table; refusing it keeps a stray file from
// filling memory.
constexpr qint64 kMaxStringsTableBytes = 16 * 1024 * 1024;

using StringsTable = QHash<QString, QString>;

// "de-CH" and "de_CH" become "de"; anything that is not a plain language code is dropped, so a
// language never names a folder outside the resources.
QString languageCode(const QString &language)
{
    // Cuts at the first '-' and then at the first '_', so "zh-Hant" gives "zh". An empty result
    // tells languageCodes to skip the entry.
    const QString code = language.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
    if (code.isEmpty() || code.size() > 8)
        return {};
    for (const QChar c : code) {
        if (c < u'a' || c > u'z')
            return {};
    }
    return code;
}

QStringList languageCodes(const QStringList &languages)
{
    // "de-CH", "de", "fr_FR" become "de", "fr", "en". English named earlier keeps its place:
    // "en-GB", "de" become "en", "de".
    QStringList codes;
    for (const QString &language : languages) {
        const QString code = languageCode(language);
        if (!code.isEmpty() && !codes.contains(code))
            codes.append(code);
    }
    if (!codes.contains(kEnglish))
        codes.append(kEnglish);
    return codes;
}

// A resource name may name a file in a subfolder, but never leave the resources folder.
bool isSafeResourceName(const QString &name)
{
    if (name.isEmpty() || QDir::isAbsolutePath(name))
        return false;
    // Empty parts are refused as well, so "a//b" and "a/" fail while "images/a" passes.
    const QStringList parts = name.split(QLatin1Char('/'));
    return !parts.contains(QStringLiteral("..")) && !parts.contains(QString());
}

QString defaultResourcesPath()
{
    const QString fromEnvironment = qEnvironmentVariable("VELLORAN_RESOURCES");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    QStringList candidates;
    // applicationDirPath needs the application object; without one only the /usr/share folder
    // remains as a candidate.
    if (QCoreApplication::instance()) {
        const QDir executableDir(QCoreApplication::applicationDirPath());
        candidates.append(executableDir.filePath(QStringLiteral("resources")));
        candidates.append(QDir::cleanPath(executableDir.filePath(QStringLiteral("../share/velloran/resources"))));
    }
    candidates.append(QStringLiteral("/usr/share/velloran/resources"));
    for (const QString &candidate : candidates) {
        if (QFileInfo(candidate).isDir())
            return candidate;
    }
    qWarning("velloran: no resources folder found; set VELLORAN_RESOURCES");
    // The list holds at least the /usr/share entry, so first() is valid here; lookups in a folder
    // that does not exist simply find nothing.
    return candidates.first();
}

} // namespace

struct Bundle::Private {
    QString resourcesPath;
    mutable std::mutex mutex;
    QStringList languages; // reduced codes, English last; guarded by mutex
    // Read tables by "<language>/<table>"; a missing or malformed table is kept as empty so
    // that it is read only once. Guarded by mutex.
    mutable QHash<QString, std::shared_ptr<const StringsTable>> tables;

    std::shared_ptr<const StringsTable> table(const QString &language, const QString &name) const;
};

// Called with the mutex held.
std::shared_ptr<const StringsTable> Bundle::Private::table(const QString &language, const QString &name) const
{
    const QString cacheKey = language + QLatin1Char('/') + name;
    if (const auto found = tables.constFind(cacheKey); found != tables.constEnd())
        return found.value();
    // Stays empty unless parsing succeeds. An absent file is normal for a language without that
    // table and gives no warning; an oversized, unreadable or malformed one warns once, because
    // the cached empty table answers later calls.
    auto loaded = std::make_shared<StringsTable>();
    const QString path = QDir(resourcesPath).filePath(language + QStringLiteral(".lproj/") + name + QStringLiteral(".strings"));
    QFile file(path);
    if (file.exists()) {
        QString error;
        std::optional<StringsTable> parsed;
        if (file.size() > kMaxStringsTableBytes)
            error = QStringLiteral("the file is too large");
        else if (!file.open(QIODevice::ReadOnly))
            error = file.errorString();
        else
            parsed = parseStringsTable(file.readAll(), &error);
        if (parsed)
            *loaded = std::move(*parsed);
        else
            qWarning("velloran: strings table %s not read: %s", qPrintable(path), qPrintable(error));
    }
    tables.insert(cacheKey, loaded);
    return loaded;
}

Bundle &Bundle::main()
{
    // Built at the first call and kept for the process. A first call made before the application
    // object exists leaves out the folders near the executable.
    static Bundle bundle(defaultResourcesPath());
    return bundle;
}

Bundle::Bundle(QString resourcesPath) : d_(std::make_unique<Private>())
{
    d_->resourcesPath = std::move(resourcesPath);
    d_->languages = languageCodes(QLocale::system().uiLanguages());
}

Bundle::~Bundle() = default;

QString Bundle::resourcesPath() const { return d_->resourcesPath; }

QString Bundle::pathForResource(const QString &name, const QString &type) const
{
    if (!isSafeResourceName(name) || type.contains(QLatin1Char('/')))
        return {};
    const QString fileName = type.isEmpty() ? name : name + QLatin1Char('.') + type;
    const QDir root(d_->resourcesPath);
    // preferredLanguages() hands back a copy, so the file checks run without the mutex.
    for (const QString &language : preferredLanguages()) {
        const QString path = root.filePath(language + QStringLiteral(".lproj/") + fileName);
        if (QFileInfo::exists(path))
            return path;
    }
    const QString path = root.filePath(fileName);
    return QFileInfo::exists(path) ? path : QString();
}

QString Bundle::localizedString(const QString &key, const QString &value, const QString &table) const
{
    const QString tableName = table.isEmpty() ? kDefaultStringsTable : table;
    if (!key.isEmpty() && isSafeResourceName(tableName)) {
        std::lock_guard lock(d_->mutex);
        for (const QString &language : std::as_const(d_->languages)) {
            const std::shared_ptr<const StringsTable> strings = d_->table(language, tableName);
            // A key found with empty text counts as found: the empty text is returned, not the
            // fallback.
            if (const auto found = strings->constFind(key); found != strings->constEnd())
                return found.value();
        }
    }
    return value.isEmpty() ? key : value;
}

void Bundle::setPreferredLanguages(QStringList languages)
{
    // Reduced before locking, to hold the mutex briefly. Cached tables stay valid, since their
    // keys name the language.
    QStringList codes = languageCodes(languages);
    std::lock_guard lock(d_->mutex);
    d_->languages = std::move(codes);
}

QStringList Bundle::preferredLanguages() const
{
    std::lock_guard lock(d_->mutex);
    return d_->languages;
}

} // namespace velloran
