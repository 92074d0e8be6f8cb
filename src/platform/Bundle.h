// Bundle resources: the files under resources/, found beside the executable (the build tree) or
// under the install prefix, and the localisation tables they hold.
//
// Tables are "<language>.lproj/<table>.strings" files in the platform's "key" = "value"; syntax.
// Each is read once, on first use, and kept; lookups are safe from worker threads.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace velloran {

class Bundle {
public:
    // The application's bundle. Its folder is $VELLORAN_RESOURCES when set, else "resources"
    // beside the executable, else <prefix>/share/velloran/resources.
    static Bundle &main();

    explicit Bundle(QString resourcesPath);
    ~Bundle();
    Bundle(const Bundle &) = delete;
    Bundle &operator=(const Bundle &) = delete;

    [[nodiscard]] QString resourcesPath() const;
    // Path of "name.type" (or of name alone when type is empty) in the resources folder, looking
    // first in the preferred languages' .lproj folders; empty when there is none.
    [[nodiscard]] QString pathForResource(const QString &name, const QString &type = {}) const;

    // The text for key in the named table ("Localizable" when empty), in the first preferred
    // language that has it, then English; else value when it is not empty, else the key.
    [[nodiscard]] QString localizedString(const QString &key, const QString &value = {}, const QString &table = {}) const;

    // Language codes in order of preference ("de", "en"); English is always tried last.
    void setPreferredLanguages(QStringList languages);
    [[nodiscard]] QStringList preferredLanguages() const;

private:
    struct Private;
    std::unique_ptr<Private> d_;
};

// Parses a .strings table (UTF-8 or UTF-16 with a byte-order mark): "key" = "value"; pairs,
// /* */ and // comments, the escapes \" \\ \n \t \r \uXXXX, and bare words for keys and values.
// Malformed text answers nothing, with the line and reason in *error.
[[nodiscard]] std::optional<QHash<QString, QString>> parseStringsTable(const QByteArray &bytes, QString *error = nullptr);

} // namespace velloran
