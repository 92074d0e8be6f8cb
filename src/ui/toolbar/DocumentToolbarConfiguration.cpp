/*
 * Reads and writes the toolbar configuration as a property list dictionary in the user defaults.
 * Reading starts from the default toolbar and replaces a field only when its stored value has the
 * right type and range, so one bad entry does not spoil the others. Writing compares with what
 * reading would return, stores and synchronizes on a difference, then posts the notification that
 * makes observers read again.
 */
#include "ui/toolbar/DocumentToolbarConfiguration.h"

#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "ui/toolbar/ToolbarIdentifiers.h"

namespace velloran {

namespace {

constexpr char kToolbarItemIdentifiersKey[] = "ItemIdentifiers";
constexpr char kToolbarDisplayModeKey[] = "DisplayMode";
constexpr char kToolbarSizeModeKey[] = "SizeMode";
constexpr char kToolbarVisibleKey[] = "Visible";

} // namespace

DocumentToolbarConfiguration readDocumentToolbarConfiguration(const UserDefaults &defaults)
{
    DocumentToolbarConfiguration configuration;
    configuration.itemIdentifiers = toolbarDefaultItemIdentifiers();
    const PlistValue &stored = defaults.value(QString::fromLatin1(kDocumentToolbarDefaultsKey));
    if (!stored.isDictionary())
        return configuration;
    const PlistDictionary &dictionary = stored.toDictionary();
    const PlistValue &identifiers = dictionary.value(QString::fromLatin1(kToolbarItemIdentifiersKey));
    if (identifiers.isArray()) {
        const QStringList &allowed = toolbarAllowedItemIdentifiers();
        // The default list is cleared only once an array is found. A stored empty array therefore
        // gives an empty toolbar, while a missing key keeps the default items. Repeated
        // identifiers stay in the list here.
        configuration.itemIdentifiers.clear();
        for (const PlistValue &identifier : identifiers.toArray()) {
            if (identifier.isString() && allowed.contains(identifier.toString()))
                configuration.itemIdentifiers << identifier.toString();
        }
    }
    const PlistValue &display = dictionary.value(QString::fromLatin1(kToolbarDisplayModeKey));
    // The range is checked before the cast, so the enum never receives a number outside 1 to 3: a
    // stored 4 leaves IconAndLabel in place.
    if (display.type() == PlistValue::Type::Integer && display.toInteger() >= 1 && display.toInteger() <= 3)
        configuration.displayMode = ToolbarDisplayMode(display.toInteger());
    const PlistValue &size = dictionary.value(QString::fromLatin1(kToolbarSizeModeKey));
    if (size.type() == PlistValue::Type::Integer && size.toInteger() >= 1 && size.toInteger() <= 2)
        configuration.sizeMode = ToolbarSizeMode(size.toInteger());
    const PlistValue &visible = dictionary.value(QString::fromLatin1(kToolbarVisibleKey));
    if (visible.type() == PlistValue::Type::Boolean)
        configuration.visible = visible.toBoolean();
    return configuration;
}

void writeDocumentToolbarConfiguration(UserDefaults &defaults, const DocumentToolbarConfiguration &configuration)
{
    // Equality alone is not enough: with nothing stored, reading yields the defaults, and a
    // configuration equal to them would look already saved. The dictionary check makes that first
    // save happen.
    if (readDocumentToolbarConfiguration(defaults) == configuration
        && defaults.value(QString::fromLatin1(kDocumentToolbarDefaultsKey)).isDictionary())
        return;
    PlistArray identifiers;
    for (const QString &identifier : configuration.itemIdentifiers)
        identifiers.append(PlistValue::string(identifier));
    PlistDictionary dictionary;
    dictionary.insert(QLatin1String(kToolbarItemIdentifiersKey), PlistValue(identifiers));
    dictionary.insert(QLatin1String(kToolbarDisplayModeKey), PlistValue::integer(int(configuration.displayMode)));
    dictionary.insert(QLatin1String(kToolbarSizeModeKey), PlistValue::integer(int(configuration.sizeMode)));
    dictionary.insert(QLatin1String(kToolbarVisibleKey), PlistValue::boolean(configuration.visible));
    // The value is set before the notification is posted, because the notification carries no
    // configuration and its observers read the defaults again. A failed synchronize only logs a
    // warning; the notification still goes out.
    defaults.setValue(QLatin1String(kDocumentToolbarDefaultsKey), PlistValue(dictionary));
    QString error;
    if (!defaults.synchronize(&error))
        qWarning("velloran: the toolbar configuration was not saved: %s", qPrintable(error));
    NotificationCenter::defaultCenter().postNotificationName(QLatin1String(kDocumentToolbarConfigurationDidChangeNotification));
}

} // namespace velloran
