// User defaults: the settings of one domain, kept as an XML property list in
// $XDG_CONFIG_HOME/velloran/<domain>.plist (~/.config/velloran/ when XDG_CONFIG_HOME is unset
// or not absolute).
//
// A value is looked up in what the user set, then in the registered defaults, which the
// program registers at start-up and which are never written. The file is read on first use
// and written only by synchronize(), through a temporary file renamed over the old one.
//
// A file that cannot be read as a dictionary (or is no regular file, or is larger than any
// settings are) gives a warning and the domain starts empty. The file is left as it is until a
// value is set or removed; the next synchronize() then sets it aside as
// "<domain>.plist.corrupt" before writing the new settings, so that a hand-edited file with a
// typo is not lost.
//
// A run that changes no setting (the converter, the thumbnailer, the preview and metadata
// programs) makes the domain read-only: it reads the file as the window does and keeps any
// change its start-up makes in memory, so that it never writes over what a window saved while
// it ran.
//
// Main thread only: nothing here locks.
#pragma once

#include "platform/PropertyList.h"

#include <QString>

namespace velloran {

class UserDefaults {
public:
    // The application's own domain, "Velloran".
    static UserDefaults &standard();

    // A domain is a plain file name (letters, digits, '.', '-', '_'); any other name reads
    // nothing and cannot be synchronised.
    explicit UserDefaults(QString domain);
    UserDefaults(const UserDefaults &) = delete;
    UserDefaults &operator=(const UserDefaults &) = delete;

    [[nodiscard]] QString domain() const { return domain_; }
    // Where the settings are stored; empty for a domain that is not a plain file name.
    [[nodiscard]] QString filePath() const;

    // Adds to the registered defaults, replacing values of the same keys.
    void registerDefaults(const PlistDictionary &defaults);
    [[nodiscard]] const PlistDictionary &registeredDefaults() const { return registered_; }

    // The user's value, else the registered default, else a none value.
    [[nodiscard]] const PlistValue &value(QStringView key) const;
    // Setting a none value removes the key.
    void setValue(const QString &key, PlistValue value);
    void removeValue(const QString &key);
    // Every value the user set goes; the registered defaults stay.
    void removeAllValues();

    // A value of another kind, or none, answers the empty value of the kind asked for.
    [[nodiscard]] QString stringValue(QStringView key) const { return value(key).toString(); }
    [[nodiscard]] std::int64_t integerValue(QStringView key) const { return value(key).toInteger(); }
    [[nodiscard]] double realValue(QStringView key) const { return value(key).toReal(); }
    [[nodiscard]] bool boolValue(QStringView key) const { return value(key).toBoolean(); }
    [[nodiscard]] PlistDictionary dictionaryValue(QStringView key) const { return value(key).toDictionary(); }
    [[nodiscard]] PlistArray arrayValue(QStringView key) const { return value(key).toArray(); }
    void setString(const QString &key, QString text) { setValue(key, PlistValue::string(std::move(text))); }
    void setInteger(const QString &key, std::int64_t number) { setValue(key, PlistValue::integer(number)); }
    void setReal(const QString &key, double number) { setValue(key, PlistValue::real(number)); }
    void setBool(const QString &key, bool flag) { setValue(key, PlistValue::boolean(flag)); }

    // Writes the user's values when they changed since the last read or write. Answers false
    // with a message in *error when the file cannot be written; the values stay as set.
    // On a read-only domain it writes nothing and answers true; the values stay as set.
    bool synchronize(QString *error = nullptr);
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

private:
    void load() const;

    QString domain_;
    mutable QString path_;
    mutable bool pathResolved_ = false;
    PlistDictionary registered_;
    mutable PlistDictionary values_;
    mutable bool loaded_ = false;
    mutable bool corrupt_ = false;
    bool changed_ = false;
    bool readOnly_ = false;
};

} // namespace velloran
