/*
 * Converts between a live toolbar and the dictionary kept in a toolbar file. Saving wraps the
 * result of toolbarConfigurationToSave with a version and a date; loading tests for the wrapper's
 * key in fileCheckObj and hands the inner dictionary to applyToolbarConfiguration. That function
 * checks and converts everything before its single call to replaceItems, so a refused
 * configuration leaves the toolbar untouched.
 */
#include "ui/toolbar/files/ToolbarConfigurationFile.h"

#include "ui/toolbar/files/ToolbarFileTarget.h"

#include <cmath>
#include <optional>

namespace velloran {

namespace {

// Far past any mode; keeps the conversion to an integer defined.
constexpr double kToolbarConfigLargestMode = 1e9;

// Accepts a mode stored as an integer, as decimal text or as a whole real, and gives nothing for
// other types. The text " 2 " and the real 2.0 both give 2, while "2x" and 2.5 give nothing.
// Callers check the range.
std::optional<std::int64_t> toolbarConfigInteger(const PlistDictionary &configuration, const char *key)
{
    const PlistValue &value = configuration.value(QString::fromLatin1(key));
    switch (value.type()) {
    case PlistValue::Type::Integer:
        return value.toInteger();
    case PlistValue::Type::String: {
        // Our JSON files write every number as its text.
        bool ok = false;
        const qlonglong number = value.toString().trimmed().toLongLong(&ok);
        return ok ? std::optional<std::int64_t>(number) : std::nullopt;
    }
    case PlistValue::Type::Real: {
        // The JSON reader gives bare numbers as reals: a whole one of sensible size is the mode.
        const double real = value.toReal();
        if (std::isfinite(real) && std::abs(real) < kToolbarConfigLargestMode && real == std::floor(real))
            return std::int64_t(real);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

bool CLVFileChecker_Toolbar::fileCheckObj(const PlistValue &object) const
{
    // Tests only that the key is present; the type of its value is checked later, by
    // applyToolbarConfiguration.
    return object.isDictionary() && object.toDictionary().contains(QString::fromLatin1(kToolbarConfigKey));
}

PlistDictionary toolbarConfigurationToSave(const ToolbarFileTarget &toolbar)
{
    PlistDictionary configuration = toolbar.configurationDictionary();
    const QStringList items = toolbar.itemIdentifiers();
    const PlistValue &listed = configuration.value(QString::fromLatin1(kToolbarItemIdentifiersConfigKey));
    // The count alone decides: 5 stored identifiers against 5 items keep the stored list, 4
    // against 5 have it rebuilt from the items.
    if (listed.isArray() && listed.toArray().count() == Index(items.size()))
        return configuration;
    PlistArray identifiers;
    for (const QString &identifier : items)
        identifiers.append(PlistValue::string(identifier));
    configuration.insert(QLatin1String(kToolbarItemIdentifiersConfigKey), identifiers);
    return configuration;
}

PlistDictionary toolbarFileDictionary(const ToolbarFileTarget &toolbar, const QString &version, const QDateTime &saveDate)
{
    PlistDictionary file;
    file.insert(QLatin1String(kToolbarVersionKey), PlistValue::string(version));
    file.insert(QLatin1String(kToolbarSaveDateKey),
                PlistValue::string(saveDate.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss t"))));
    file.insert(QLatin1String(kToolbarConfigKey), toolbarConfigurationToSave(toolbar));
    return file;
}

bool applyToolbarConfiguration(ToolbarFileTarget &toolbar, const PlistValue &configuration)
{
    if (!configuration.isDictionary())
        return false;
    const PlistDictionary &dictionary = configuration.toDictionary();
    // Without a list of items the configuration would only empty the toolbar.
    const PlistValue &listed = dictionary.value(QString::fromLatin1(kToolbarItemIdentifiersConfigKey));
    if (!listed.isArray())
        return false;
    QStringList identifiers;
    for (const PlistValue &identifier : listed.toArray()) {
        // An entry of another type is skipped without failing the load.
        if (identifier.isString())
            identifiers << identifier.toString();
    }
    // Both modes are tested against their range before the cast to the enum. One that is absent or
    // out of range stays empty, which replaceItems takes as no change: a display mode of "2" is
    // applied, "7" is dropped.
    std::optional<ToolbarDisplayMode> display;
    if (const std::optional<std::int64_t> mode = toolbarConfigInteger(dictionary, kToolbarDisplayModeConfigKey);
        mode && *mode >= 1 && *mode <= 3)
        display = ToolbarDisplayMode(*mode);
    std::optional<ToolbarSizeMode> size;
    if (const std::optional<std::int64_t> mode = toolbarConfigInteger(dictionary, kToolbarIconSizeModeConfigKey);
        mode && *mode >= 1 && *mode <= 2)
        size = ToolbarSizeMode(*mode);
    toolbar.replaceItems(identifiers, display, size);
    return true;
}

} // namespace velloran
