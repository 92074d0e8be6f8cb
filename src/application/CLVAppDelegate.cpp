/*
 * Owns the application-wide settings objects and fills them at construction from one dictionary in
 * the user defaults. Both constructors end in setUp, which builds the statics, then the objects
 * with their defaults, and last restores the stored state over them. Afterwards recordAppState
 * writes single entries back to the defaults, without updating the objects here. The drawing
 * pasteboard is separate from this and lives only in memory.
 */
#include "application/CLVAppDelegate.h"

#include "application/AppCurrentUserInterfaceTheme.h"
#include "application/ApplicationSettingsObjects.h"
#include "application/CLVUserInterfaceTheme.h"
#include "application/CLVCopyPastePref.h"
#include "formats/export/CLVExport.h"
#include "formats/export/CLVExportController.h"
#include "model/properties/CLVDisplayDetails.h"
#include "model/properties/CLVNumerate.h"
#include "model/properties/CLVProperties.h"
#include "model/properties/CLVTimeFormat.h"
#include "application/ApplicationStateKeys.h"
#include "application/ApplicationStatics.h"
#include "application/CLVApiSettings.h"
#include "application/GraphicTagPersistence.h"
#include "application/OneShotScheduler.h"
#include "model/archive/CLVFontMap.h"
#include "model/document/windowstate/DocumentWindowState.h"
#include "model/document/windowstate/WindowStateNames.h"
#include "model/graphic/GraphicTag.h"
#include "platform/UserDefaults.h"

#include <QLoggingCategory>

namespace velloran {

namespace {

Q_LOGGING_CATEGORY(lcAppDelegateState, "velloran.application.state")

QString appStateKey(const char *key)
{
    return QString::fromLatin1(key);
}

} // namespace

// Runs for each delegate made, but the work behind it happens only once per process.
void CLVAppDelegate::initialize()
{
    initApplicationStatics();
}

CLVAppDelegate::CLVAppDelegate(AppDelegateServices services)
    : defaults_(UserDefaults::standard()), ownedScheduler_(std::make_unique<QtOneShotScheduler>()),
      services_(std::move(services))
{
    setUp(*ownedScheduler_);
}

// The scheduler is kept by address and not owned, so it must outlive the delegate; ownedScheduler_
// stays empty here.
CLVAppDelegate::CLVAppDelegate(UserDefaults &defaults, OneShotScheduler &scheduler, AppDelegateServices services)
    : defaults_(defaults), services_(std::move(services))
{
    setUp(scheduler);
}

CLVAppDelegate::~CLVAppDelegate()
{
    // The theme object was made with this delegate as its argument, and it is given away here
    // instead of being destroyed along with the other members.
    AppCurrentUserInterfaceTheme::retire(std::move(currentUserInterfaceTheme_));
}

// The text in what serves only as the start of the log message. error may be null and is written
// only on failure, so a caller must go by the return value.
bool CLVAppDelegate::synchronizeDefaults(const QString &what, QString *error)
{
    QString message;
    if (defaults_.synchronize(&message))
        return true;
    qCWarning(lcAppDelegateState, "%s was not saved: %s", qUtf8Printable(what), qUtf8Printable(message));
    if (error)
        *error = message;
    return false;
}

void CLVAppDelegate::setUp(OneShotScheduler &scheduler)
{
    // The class set-up comes first, as it does before any instance is made.
    initialize();
    scheduler_ = &scheduler;
    self_ = std::make_shared<CLVAppDelegate *>(this);
    // The window program hands these options to its exports (FormatServices).
    export_ = std::make_unique<CLVExport>();
    // The objects from here on have to exist before restoreAppStatesAtInit, which loads into some
    // of them without testing the pointers.
    masterProperties_ = std::make_unique<CLVProperties>();
    numerate_ = std::make_unique<CLVNumerate>();
    displayDetails_ = std::make_unique<CLVDisplayDetails>();
    timeFormat_ = std::make_unique<CLVTimeFormat>();
    copyPastePref_ = std::make_unique<CLVCopyPastePref>();
    currentUserInterfaceTheme_ = std::make_unique<AppCurrentUserInterfaceTheme>(*this);
    pendingWindowShade_ = std::make_unique<CLVPendingWindowShade>();
    // These defaults remain in force when no state dictionary is found, since the restore then
    // returns early; they must therefore already carry the keychain from the services.
    apiSettings_ = std::make_shared<const CLV_API_Settings>(services_.apiKeychain);
    // The launch restores both from the palette states.
    setGraphicTagCounts({});
    // The launch count is read when the function is called, not now, so it can still change after
    // this point.
    tagPersistence_ = std::make_unique<GraphicTagPersistence>(defaults_, scheduler,
                                                              [this] { return fields_.nLaunches; });
    restoreAppStatesAtInit();
}

// --- the application state --------------------------------------------------------------------

PlistValue CLVAppDelegate::appStateObjectForKey(QStringView key) const
{
    return defaults_.value(appStateKey(kApplicationStatesKey)).toDictionary().value(key);
}

// Replaces or removes one entry by copying the whole dictionary, changing the copy and putting it
// back, which keeps the other entries as they were.
bool CLVAppDelegate::recordAppState(const PlistValue &value, const QString &key, QString *error)
{
    const QString statesKey = appStateKey(kApplicationStatesKey);
    PlistDictionary states = defaults_.value(statesKey).toDictionary();
    // A none value means removal, so the key disappears instead of holding an empty value.
    if (value.isNone())
        states.remove(key);
    else
        states.insert(key, value);
    defaults_.setValue(statesKey, states);
    // Saving comes after the value is set, and a failure does not undo it: false means that the
    // entry was changed in the defaults but the save did not succeed.
    return synchronizeDefaults(QStringLiteral("The application state \"%1\"").arg(key), error);
}

void CLVAppDelegate::restoreAppStatesAtInit()
{
    const PlistValue &stored = defaults_.value(appStateKey(kApplicationStatesKey));
    // Without a dictionary, every object keeps the defaults that setUp gave it.
    if (!stored.isDictionary())
        return;
    const PlistDictionary &states = stored.toDictionary();
    // An entry is loaded only when it has the expected type; a string found here, for instance, is
    // passed over and the defaults stay.
    if (const PlistValue &details = states.value(appStateKey(kDefaultDisplayGraphicDetailsKey)); details.isDictionary())
        displayDetails_->loadPropertyListRepresentation(details.toDictionary());
    // The settings are const, so they are replaced as a whole, and anyone still holding the
    // earlier pointer keeps the earlier values. The keychain is passed again because the
    // constructor would otherwise take the user's own.
    apiSettings_ = std::make_shared<const CLV_API_Settings>(states.value(appStateKey(kApiSettingsKey)).toDictionary(),
                                                            services_.apiKeychain);
    if (const PlistValue &master = states.value(appStateKey(kMasterDocumentPropertiesKey)); master.isDictionary())
        masterProperties_->loadPropertyListRepresentation(master.toDictionary());
    // A missing or non-string entry leaves the field untouched, so the optional still tells
    // "nothing restored" from a stored empty string.
    const auto restoreTab = [&states](const char *key, std::optional<QString> &tab) {
        if (const PlistValue &value = states.value(appStateKey(key)); value.isString())
            tab = value.toString();
    };
    restoreTab(kLblTextInitialGDetailsTabKey, fields_.lblTextInitialGDetailsTab);
    restoreTab(kTextInitialGDetailsTabKey, fields_.textInitialGDetailsTab);
    restoreTab(kImageInitialGDetailsTabKey, fields_.imageInitialGDetailsTab);
    // New drawings take the cursor mode chosen last, stored by its unlocalised name.
    if (const PlistValue &mode = states.value(appStateKey(kCursorModeKey)); mode.isString())
        fields_.cursorMode = cursorModeFromName(mode.toString(), false);
    // DXF reads start from the encoding the analysis sheet last chose; a name no encoding has
    // leaves ASCII.
    if (const PlistValue &encoding = states.value(appStateKey(kDXFImportTextEncodingKey)); encoding.isString()) {
        const QString name = encoding.toString();
        const std::uint64_t code = CLVExport::csvStringEncodingFromName(name, false);
        // The lookup yields a code with no separate sign of failure, so the code is turned back
        // into a name and accepted only if that equals the stored one. Both calls must pass the
        // same flag, or the two names would not be comparable.
        if (CLVExport::nameFromCSVStringEncoding(code, false) == name)
            fields_.dxfImportStringEncoding = code;
    }
}

// --- the drawing pasteboard ---------------------------------------------------------------------

void CLVAppDelegate::drawingPasteboardSetData(std::optional<QByteArray> data, const QString &key)
{
    if (key.isEmpty())
        return;
    // No data means removing the key, while an empty byte array is a value and is stored as such.
    if (!data) {
        if (drawingPasteboard_)
            drawingPasteboard_->remove(key);
        return;
    }
    // Made at the first write, so removing a key from a pasteboard never used does not create it.
    if (!drawingPasteboard_)
        drawingPasteboard_.emplace();
    drawingPasteboard_->insert(key, PlistValue::data(std::move(*data)));
}

std::optional<QByteArray> CLVAppDelegate::drawingPasteboardDataForKey(QStringView key) const
{
    if (!drawingPasteboard_)
        return std::nullopt;
    const PlistValue &value = drawingPasteboard_->value(key);
    // A missing key and an entry of another type both give none; stored empty data comes back as
    // an empty array.
    if (value.type() != PlistValue::Type::Data)
        return std::nullopt;
    return value.toData();
}

} // namespace velloran
