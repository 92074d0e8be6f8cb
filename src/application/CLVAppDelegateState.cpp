// The launch restore of the application state and the palette states, and their recording.
//
// Every stored value is read defensively: a wrong type, text that is no number or a number out
// of its range leaves the setting at its current value, so a damaged or foreign settings file
// never stops the launch. Entries this build does not understand are left alone; every record
// copies the whole stored dictionary, so they survive.
#include "application/CLVAppDelegate.h"

#include "application/AppLaunchHosts.h"
#include "application/AppSettingNames.h"
#include "application/CLVApiSettings.h"
#include "application/ApplicationSettingsObjects.h"
#include "application/CLVCopyPastePref.h"
#include "formats/export/CLVExport.h"
#include "formats/svg/SvgExportOptions.h"
#include "model/properties/BaseTextFont.h"
#include "model/properties/CLVDisplayDetails.h"
#include "model/properties/CLVNumerate.h"
#include "model/properties/CLVProperties.h"
#include "model/properties/CLVTimeFormat.h"
#include "application/ApplicationStateKeys.h"
#include "application/GraphicTagPersistence.h"
#include "application/LibraryMenuHost.h"
#include "application/OneShotScheduler.h"
#include "application/SvgPixelSizeNames.h"
#include "application/usertools/QuickKeys.h"
#include "attributes/GridRefPositions.h"
#include "foundation/DateText.h"
#include "foundation/LocalizedStrings.h"
#include "model/archive/CLVFontMap.h"
#include "application/AppDelegateHosts.h"
#include "model/document/CLVPanelStates.h"
#include "model/document/DrawerEdgePreference.h"
#include "model/graphic/GraphicTag.h"
#include "platform/UserDefaults.h"

#include <QDir>

#include <limits>

namespace velloran {

namespace {

// Beyond these a stored length or delay is damage, not a choice.
constexpr std::int64_t kStoredRecentLengthMax = 500;
// Used twice: as the upper bound when the delay is read back, and as the cap in postToolTipDelay,
// so the largest value written there is 3600 * 1000 = 3600000 ms.
constexpr std::int64_t kStoredToolTipDelayMaxSeconds = 3600;
// Inclusive, with 1 as the lower bound: a stored "500" is taken, while "0" or "501" leaves the
// current limit.
constexpr std::int64_t kStoredFilletLimitMax = 500;

QString stateKey(const char *key)
{
    return QString::fromLatin1(key);
}

// Flags are stored as text because readStateFlag accepts nothing else; a boolean value would be
// skipped when read back.
PlistValue stateYesNo(bool flag)
{
    return PlistValue::string(flag ? QStringLiteral("YES") : QStringLiteral("NO"));
}

// Numbers are stored as plain base-10 text, the form stateNumber parses. The parameter keeps the
// argument's own type, so an unsigned tag such as 0x43578F01 is written as 1129811713.
PlistValue stateDecimal(auto number)
{
    return PlistValue::string(QString::number(number));
}

// Hands back a reference into the dictionary, so the result must not be kept beyond the
// dictionary's life or a change to it.
const PlistValue &stateEntry(const PlistDictionary &states, const char *key)
{
    return states.value(stateKey(key));
}

// Keeps "no usable entry" apart from "stored empty text": a missing or non-text value gives none,
// an empty string comes back as an empty string and does replace the caller's setting.
std::optional<QString> stateText(const PlistDictionary &states, const char *key)
{
    const PlistValue &value = stateEntry(states, key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

// Any value other than "YES" reads as NO; a value that is not text leaves the flag.
void readStateFlag(const PlistDictionary &states, const char *key, bool &flag)
{
    // The comparison is exact, so "yes" or "1" clears the flag.
    if (const std::optional<QString> text = stateText(states, key))
        flag = *text == u"YES";
}

// Both bounds are inclusive. Surrounding blanks are dropped, then the whole text must be a 64-bit
// integer: with the range 1 to 7, " 7 " gives 7, while "8", "7.5" and empty text give none.
std::optional<std::int64_t> stateNumber(const PlistDictionary &states, const char *key, std::int64_t low,
                                        std::int64_t high)
{
    const std::optional<QString> text = stateText(states, key);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qlonglong number = text->trimmed().toLongLong(&ok);
    if (!ok || number < low || number > high)
        return std::nullopt;
    return number;
}

// The conversion to the field's type comes after the range check and is not checked itself, so the
// caller must pass bounds that fit the field.
template <typename Field>
void readStateNumber(const PlistDictionary &states, const char *key, Field &field, std::int64_t low, std::int64_t high)
{
    if (const std::optional<std::int64_t> number = stateNumber(states, key, low, high))
        field = Field(*number);
}

// Whatever fromName answers is stored, also for a name it does not know; the fallback for unknown
// names is therefore fromName's own. Only a missing or non-text entry keeps the current value.
void readStateName(const PlistDictionary &states, const char *key, std::int32_t &field,
                   std::int32_t (*fromName)(const QString &, bool), bool localize)
{
    if (const std::optional<QString> name = stateText(states, key))
        field = fromName(*name, localize);
}

// A missing entry keeps the path already held; it does not clear it. The writing counterpart is
// insertStatePath.
void readStatePath(const PlistDictionary &info, const char *key, std::optional<QString> &field)
{
    if (const std::optional<QString> path = stateText(info, key))
        field = *path;
}

// Elements that are not text are dropped and the rest keep their order: an array of "a", a number
// and "b" gives "a", "b".
QStringList stateTextList(const PlistDictionary &info, const char *key)
{
    QStringList list;
    for (const PlistValue &value : stateEntry(info, key).toArray()) {
        if (value.isString())
            list.append(value.toString());
    }
    return list;
}

// An unset path leaves no entry at all, so it is still unset after the next launch's read rather
// than coming back as empty text. A path that is set but empty is written.
void insertStatePath(PlistDictionary &info, const char *key, const std::optional<QString> &path)
{
    if (path)
        info.insert(stateKey(key), PlistValue::string(*path));
}

// The counterpart of stateTextList; the order is kept, which the recent lists depend on when they
// are cut from the end.
PlistArray stateArrayOfTexts(const QStringList &texts)
{
    PlistArray array;
    for (const QString &text : texts)
        array.append(PlistValue::string(text));
    return array;
}

// "%@_1" with the localised word.
QString firstFileName(const char *word)
{
    // Only the word is looked up, the suffix is added afterwards: "Toolbars" gives "Toolbars_1"
    // where the lookup returns the word unchanged.
    return clvLocalizedString(QString::fromLatin1(word)) + QStringLiteral("_1");
}

} // namespace

// --- restore ----------------------------------------------------------------------------------

void CLVAppDelegate::restorePanelStates()
{
    const PlistDictionary &states = defaults_.value(stateKey(kApplicationStatesKey)).toDictionary();
    // The bounds are the whole 32-bit range, so any number the field can hold is accepted and only
    // larger ones or non-numbers are refused.
    readStateNumber(states, kDragSelectKey, fields_.dragSelect, std::numeric_limits<std::int32_t>::min(),
                    std::numeric_limits<std::int32_t>::max());

    // Starts with a fresh object's values and loads the stored ones over them. The fields below
    // are assigned in either case, so without a stored record they take the fresh values instead
    // of keeping their current ones.
    CLVPanelStates panelStates;
    if (const PlistValue &stored = defaults_.value(stateKey(kPanelStatesKey)); stored.isDictionary())
        panelStates.loadPropertyListRepresentation(stored.toDictionary());
    fields_.performAtDoubleClick = panelStates.performAtDoubleClick();
    fields_.newDrawings = panelStates.newDrawings();
    fields_.positionNewDrawings = panelStates.positionNewDrawings();
    fields_.moveImage = panelStates.moveImage();
    fields_.groupEdit = panelStates.groupEdit();
    // The flag is held in two places, and callRecordPanelStates reads the shared one. Without this
    // line the first recording would replace the user's stored choice with whatever the shared
    // object held at start.
    CLVPanelStates::shared().setGroupEdit(panelStates.groupEdit());
    fields_.snapVertices = panelStates.snapVertices();
    fields_.snapGuidelines = panelStates.snapGuidelines();
    fields_.softSnap = panelStates.softSnap();
    fields_.snapDrawing = panelStates.snapDrawing();
    fields_.opaqueCopy = panelStates.opaqueCopy();
    fields_.colorListPath = panelStates.colorListPath();
    fields_.preferCenteredText = panelStates.preferCenteredText();
    // The member starts empty and every recording hands it over as it stands, so it has to be
    // filled before the first recording or the stored graphics would be replaced by none.
    referenceGraphics_ = panelStates.referenceGraphics();

    // Tags of a fresh installation start well away from 0, so they never look like "no tag".
    setGraphicTagCounts({panelStates.nextGraphicTag() == 0 ? kFirstGraphicTag : panelStates.nextGraphicTag(),
                         std::int64_t(std::min<std::uint64_t>(panelStates.nGraphicsCreated(),
                                                              std::numeric_limits<std::int64_t>::max()))});
    // The count is raised here, once per restore. callRecordPanelStates writes the field as it is,
    // so several recordings in one run do not count as several launches.
    fields_.nLaunches = CLVPanelStates::launchCountAfter(panelStates.nLaunches());
    // Comes after the counters are set, and asks for a save only when none is waiting.
    if (!tagPersistence_->savePending())
        tagPersistence_->scheduleSave(kLaunchTagSaveDelaySeconds);
    // Without a stored record the palettes take the factory places of a fresh one.
    if (paletteStatesHost_)
        paletteStatesHost_->setPanelStates(panelStates);
}

// Repeats two reads of restoreAppStates on purpose, with the same keys and the same fallback for
// the set's name. A change to how either setting is read there has to be made here too, or
// imported text would be read differently.
void CLVAppDelegate::restoreTextImportStates()
{
    // The value is held in a local because the dictionary below is a reference into it.
    const PlistValue storedValue = defaults_.value(stateKey(kApplicationStatesKey));
    const PlistDictionary &states = storedValue.toDictionary();
    fontMapSetName_ = startingFontMapSetName(stateText(states, kAppFontMapSetNameKey), services_.fontMapAlerts);
    // Dropping the held set makes fontMapSet() load the newly named one at its next call;
    // otherwise it would go on answering the old set. Callers that still share the old set keep it
    // alive.
    fontMapSet_.reset();
    if (storedValue.isDictionary())
        readStateFlag(states, kAutoCombineTextKey, fields_.autoCombineText);
}

void CLVAppDelegate::restoreAppStates()
{
    // A copy: the first launch's quick keys record into the stored dictionary while it is read.
    const PlistValue storedValue = defaults_.value(stateKey(kApplicationStatesKey));
    // Decides how far the method goes: the settings down to the library menus are handled with or
    // without a dictionary, the ones after the early return only with one.
    const bool haveStates = storedValue.isDictionary();
    const PlistDictionary &states = storedValue.toDictionary();
    // Handed to the readers of the tabbing mode, the pin position, the circle-and-square mode and
    // the drawer edges. The reports and the distribute settings pass false instead.
    const bool localize = localizationEnabled();

    // The reports are recorded by their unlocalised names, so they are read back by them too:
    // matching the localised words would lose the choice in every translated program.
    readStateName(states, kArcReportKey, fields_.arcReport, arcReportFromName, false);
    readStateName(states, kLineReportKey, fields_.lineReport, lineReportFromName, false);
    if (const std::optional<QString> name = stateText(states, kSVGPixelSizeKey)) {
        // Both values change inside the same test, so the reader and the writer stay in step. At
        // 96 pixels per inch the scale is 72 / 96 = 0.75 points for each pixel; without a stored
        // name both keep what they had.
        fields_.svgPixelSize = svgPixelsPerInchFromString(*name);
        // The SVG writer sizes its files by the same choice as the reader: points per SVG pixel.
        svgExportOptions().pixelScale = 72.0 / svgPixelsPerInchOfSize(fields_.svgPixelSize);
    }
    if (const std::optional<QString> name = stateText(states, kWindowTabbingModeKey))
        fields_.windowTabbingMode = windowTabbingModeFromString(*name, localize);
    if (const std::optional<QString> name = stateText(states, kAppPinPositionKey))
        fields_.pinGridRefPosition = std::int32_t(gridRefPositionFromName(*name, localize));
    // The font map set applies with its fallback even without a stored dictionary.
    // It is read when first asked for.
    // A recorded name that could name a file outside the set folder is refused.
    fontMapSetName_ = startingFontMapSetName(stateText(states, kAppFontMapSetNameKey), services_.fontMapAlerts);
    fontMapSet_.reset();
    readStateFlag(states, kPreferEmbeddedGlyphsKey, fields_.preferEmbeddedGlyphs);
    // A name of no mode keeps the current one: mode 0 would create nothing.
    if (const std::optional<QString> name = stateText(states, kCircleAndSquareCreateKey)) {
        if (const std::int32_t mode = circleAndSquareCreateFromName(*name, localize))
            fields_.circleAndSquareCreate = mode;
    }
    // Inclusive bounds; a value outside 1 to 7 keeps the current separator.
    readStateNumber(states, kTextTableSeparatorKey, fields_.textTableSeparator, 1, 7);
    // Without a stored configuration too: the first launch installs the tool libraries.
    if (libraryMenuHost_)
        libraryMenuHost_->loadMyMenuConfig(states);
    // Everything below is skipped without a dictionary, including the home folder and first file
    // name fallbacks at the end, so those fields then stay as they were.
    if (!haveStates)
        return;

    // Recorded by their unlocalised names too (the orientation's "None" is matched either way).
    readStateName(states, kDistributeAlongOrderKey, fields_.distributeAlongOrder, distributeAlongOrderFromName, false);
    readStateName(states, kDistributeAlongOrientKey, fields_.distributeAlongOrient, distributeAlongOrientFromName, false);
    if (const std::optional<QString> list = stateText(states, kToolbarColorListKey))
        fields_.toolbarColorList = *list;
    if (const std::optional<QString> edge = stateText(states, kLayersDrawerEdgePreferenceKey))
        fields_.layersDrawerEdgePreference = drawerEdgePreferenceWithName(*edge, localize);
    if (const std::optional<QString> edge = stateText(states, kGraphicDetailsDrawerEdgePreferenceKey))
        fields_.gDetailsDrawerEdgePreference = drawerEdgePreferenceWithName(*edge, localize);
    // An empty stored array does replace the history; a missing entry or one of another type does
    // not.
    if (const PlistValue &radii = stateEntry(states, kFilletRadiiKey); radii.isArray())
        fields_.filletHistory = radii.toArray();
    readStateFlag(states, kFreezeRecentFilletsMenuKey, fields_.freezeRecentFilletsMenu);
    readStateNumber(states, kRecentFilletMenuLimitCountKey, fields_.recentFilletMenuLimitCount, 1,
                    kStoredFilletLimitMax);
    readStateFlag(states, kAutoCombineTextKey, fields_.autoCombineText);
    readStateFlag(states, kCheckSpellingWhileTypingKey, fields_.checkSpellingAsYouType);
    readStateFlag(states, kCheckGrammarKey, fields_.checkGrammar);
    readStateFlag(states, kCorrectSpellingAutomaticallyKey, fields_.correctSpellingAutomatically);
    readStateFlag(states, kSmartQuotesKey, fields_.smartQuotes);
    readStateFlag(states, kSmartDashesKey, fields_.smartDashes);
    readStateFlag(states, kTextReplacementKey, fields_.textReplacement);
    // This object, like the numbering, time format and copy-and-paste ones below, is loaded in
    // place rather than replaced, so references handed out by the accessors stay valid and show
    // the loaded values.
    if (const PlistValue &options = stateEntry(states, kExportParametersKey); options.isDictionary())
        export_->loadPropertyListRepresentation(options.toDictionary());
    if (const PlistValue &numbering = stateEntry(states, kDefaultNumerateKey); numbering.isDictionary())
        numerate_->loadPropertyListRepresentation(numbering.toDictionary());
    // The entry's type is not tested first; the validity of the parsed date decides, and an
    // unreadable one keeps the date already held.
    if (const QDateTime date = dateFromString(stateEntry(states, kNextWarnLibNoUndoDeleteDateKey), kDateStyleStored);
        date.isValid())
        fields_.nextWarnLibNoUndoDeleteDate = date;
    readStateFlag(states, kAppTabsOnScreenKey, fields_.tabsOnScreen);
    readStateFlag(states, kAppAllowTextLinkKey, fields_.allowTextLink);
    readStateFlag(states, kAppFlowAroundKey, fields_.flowAround);
    // Whole seconds; 0 is a valid choice, and postToolTipDelay treats 0 and 1 alike.
    readStateNumber(states, kToolTipDelayKey, fields_.toolTipDelay, 0, kStoredToolTipDelayMaxSeconds);
    if (const PlistValue &format = stateEntry(states, kDefaultTimeFormatKey); format.isDictionary())
        timeFormat_->loadPropertyListRepresentation(format.toDictionary());
    if (const PlistValue &pref = stateEntry(states, kDefaultCopyPastePrefKey); pref.isDictionary())
        copyPastePref_->loadPropertyListRepresentation(pref.toDictionary());
    if (const PlistValue &trackpad = stateEntry(states, kTrackpadSettingsKey); trackpad.isDictionary()) {
        // Loads over the settings already held, or over the factory ones when there are none yet.
        // Once the result is stored, getTrackpadSettings returns it without reading the
        // application state again.
        CLVTrackpadSettings settings = trackpadSettings_.value_or(CLVTrackpadSettings());
        settings.loadPropertyListRepresentation(trackpad.toDictionary());
        trackpadSettings_ = settings;
    }
    // The live cursor settings from the stored ones, before any canvas draws its cursor.
    loadCursorSettings();
    // The quick keys the user set; the first launch stores the factory set.
    restoreQuickKeys(*this, stateEntry(states, kQuickKeysKey));

    const PlistValue &infoValue = stateEntry(states, kOpenPalettesInfoKey);
    if (infoValue.isDictionary()) {
        const PlistDictionary &info = infoValue.toDictionary();
        if (const PlistValue &config = stateEntry(info, kDefaultLibraryConfigKey); config.isDictionary())
            fields_.defaultLibraryConfigDict = config.toDictionary();
        // The keys read from here on are the ones palettesLayoutDict writes. Paths missing from
        // the dictionary stay as they were; some get a fallback after this block.
        readStatePath(info, kOpenLibraryDirectoryKey, fields_.openLibraryDirectory);
        readStatePath(info, kOpenMenuKeysDirectoryKey, fields_.openMenuKeysDirectory);
        readStatePath(info, kOpenMenuKeysFileKey, fields_.openMenuKeysFile);
        readStatePath(info, kOpenBrushesFileKey, fields_.openBrushesFile);
        readStatePath(info, kOpenQuickKeysFileKey, fields_.openQuickKeysFile);
        readStatePath(info, kOpenPalettesDirectoryKey, fields_.openPalettesDirectory);
        readStatePath(info, kOpenPalettesFileKey, fields_.openPalettesFile);
        readStatePath(info, kExportUserToolsDirectoryKey, fields_.exportUserToolsDirectory);
        readStatePath(info, kExportUserToolsFileKey, fields_.exportUserToolsFile);
        readStatePath(info, kOpenToolbarsDirectoryKey, fields_.openToolbarsDirectory);
        readStatePath(info, kOpenToolbarsFileKey, fields_.openToolbarsFile);
        readStatePath(info, kDupArrayDirKey, fields_.dupArrayFileDir);
        // The two counts must be read before the lists, which are cut by them: a stored 10 keeps
        // up to 15 entries. A stored count below 5 is ignored and the current one does the
        // cutting.
        readStateNumber(info, kNRecentPaletteLayoutsKey, fields_.nRecentPaletteLayouts, 5, kStoredRecentLengthMax);
        readStateNumber(info, kNRecentToolbarsKey, fields_.nRecentToolbars, 5, kStoredRecentLengthMax);
        // Up to N + 5 entries are kept; a longer stored list is cut, not trusted.
        fields_.recentPaletteLayouts = stateTextList(info, kRecentPaletteLayoutsKey)
                                           .mid(0, qsizetype(fields_.nRecentPaletteLayouts + 5));
        fields_.recentToolbars = stateTextList(info, kRecentToolbarsKey).mid(0, qsizetype(fields_.nRecentToolbars + 5));
        readStateFlag(info, kFreezePaletteLayoutsMenuKey, fields_.freezePaletteLayoutsMenu);
        readStateFlag(info, kFreezeToolbarsMenuKey, fields_.freezeToolbarsMenu);
    } else {
        // Reached when the entry is missing or is no dictionary. The toolbars folder is not set
        // here because the test after the block covers it in both cases.
        const QString home = QDir::homePath();
        fields_.openLibraryDirectory = home;
        fields_.openMenuKeysDirectory = home;
        fields_.openPalettesDirectory = home;
        fields_.exportUserToolsDirectory = home;
    }
    // This and the tests below run after either branch and look for an unset value, not an empty
    // one, so a stored empty text is kept.
    if (!fields_.openToolbarsDirectory)
        fields_.openToolbarsDirectory = QDir::homePath();
    if (!fields_.openToolbarsFile)
        fields_.openToolbarsFile = firstFileName("Toolbars");
    if (!fields_.openPalettesFile)
        fields_.openPalettesFile = firstFileName("Palettes");
    if (!fields_.openMenuKeysFile)
        fields_.openMenuKeysFile = firstFileName("MenuKeys");
    if (!fields_.openQuickKeysFile)
        fields_.openQuickKeysFile = firstFileName("QuickKeys");
    if (!fields_.openBrushesFile)
        fields_.openBrushesFile = firstFileName("Brushes");
}

// --- settings objects ---------------------------------------------------------------------------

std::optional<PlistDictionary> CLVAppDelegate::propertiesDefault() const
{
    // None means there are no master properties, which differs from properties whose list happens
    // to be empty.
    if (!masterProperties_)
        return std::nullopt;
    // Built at each call from the live object, not read back from the application state.
    return masterProperties_->propertyListRepresentation();
}

// Copies into the existing object, so a reference obtained from clvNumerate() stays valid and
// shows the new values. Nothing is recorded here.
void CLVAppDelegate::setCLVNumerate(const CLVNumerate &numerate)
{
    *numerate_ = numerate;
}

// Assigns the contents and keeps the delegate's own object; the argument may be freed as soon as
// the call returns.
void CLVAppDelegate::setCLVDisplayDetails(const CLVDisplayDetails &details)
{
    *displayDetails_ = details;
}

// The same copy in place as for the numbering; it changes the running program only and writes
// nothing to the user defaults.
void CLVAppDelegate::setCLVTimeFormat(const CLVTimeFormat &format)
{
    *timeFormat_ = format;
}

QFont CLVAppDelegate::appBaseFont() const
{
    // Asked afresh at each call and not cached in the delegate, so a change of the base font shows
    // at the next call.
    return baseTextFont();
}

bool CLVAppDelegate::setPropertiesDefault(const PlistDictionary &properties)
{
    // The old object goes first in every case, so no old value survives where the new dictionary
    // has no entry for it. A pointer taken earlier from masterProperties() is invalid from here
    // on.
    masterProperties_.reset();
    if (!properties.isEmpty()) {
        masterProperties_ = std::make_unique<CLVProperties>();
        masterProperties_->loadPropertyListRepresentation(properties);
    }
    // An empty dictionary is passed as none, which makes recordAppState remove the key. The answer
    // concerns the recording alone: the master properties have changed even when it is false.
    return recordAppState(properties.isEmpty() ? PlistValue() : PlistValue(properties),
                          stateKey(kMasterDocumentPropertiesKey));
}

bool CLVAppDelegate::loadAPISettings(std::shared_ptr<const CLV_API_Settings> settings, AutomationServerHost *server)
{
    bool recorded = true;
    // Compares the objects, not their contents: another object with equal values is recorded and
    // taken again. Null settings go straight on to the server step.
    if (settings && settings != apiSettings_.load()) {
        PlistDictionary dictionary;
        settings->loadPropertyListDictionary(dictionary);
        // The dictionary is built and recorded while this method still holds the settings; the
        // store below moves them away. A failed recording does not stop them from becoming
        // current, it only shows in the result.
        recorded = recordAppState(dictionary.isEmpty() ? PlistValue() : PlistValue(dictionary),
                                  stateKey(kApiSettingsKey));
        apiSettings_.store(std::move(settings));
    }
    // Has to follow the store, because the server acts on the current settings. It runs for
    // unchanged settings too; without a server only the recording is done.
    if (server)
        server->applyHTTPServerSettings();
    return recorded;
}

// --- recording ----------------------------------------------------------------------------------

bool CLVAppDelegate::setAndUpdateTextTableSeparator(std::int32_t separator)
{
    // No range check here: callers must pass 1 to 7, because restoreAppStates ignores any other
    // recorded number at the next launch. The field changes even when the recording fails.
    fields_.textTableSeparator = separator;
    return recordAppState(stateDecimal(separator), stateKey(kTextTableSeparatorKey));
}

bool CLVAppDelegate::postToolTipDelay()
{
    const QString key = stateKey(kInitialToolTipDelayKey);
    // Seconds become milliseconds: 2 writes 2000, and 5000 is capped at 3600 and writes 3600000.
    // For 0 and 1 the key is removed, which leaves the delay to the platform.
    if (fields_.toolTipDelay > 1)
        defaults_.setInteger(key, std::int64_t(std::min<std::uint64_t>(fields_.toolTipDelay,
                                                                        kStoredToolTipDelayMaxSeconds)) * 1000);
    else
        defaults_.removeValue(key);
    // Runs for the removal as well as for the new value. No error text is asked for, so callers
    // learn of a failure from the result alone.
    return synchronizeDefaults(QStringLiteral("The tool-tip delay"), nullptr);
}

PlistDictionary CLVAppDelegate::palettesLayoutDict() const
{
    // Built from nothing and recorded as a whole, so an entry not inserted here disappears from
    // the stored dictionary at the next recording. A new setting needs both a line here and a
    // matching read in restoreAppStates.
    PlistDictionary info;
    if (fields_.defaultLibraryConfigDict)
        info.insert(stateKey(kDefaultLibraryConfigKey), *fields_.defaultLibraryConfigDict);
    insertStatePath(info, kOpenLibraryDirectoryKey, fields_.openLibraryDirectory);
    insertStatePath(info, kOpenMenuKeysDirectoryKey, fields_.openMenuKeysDirectory);
    insertStatePath(info, kOpenMenuKeysFileKey, fields_.openMenuKeysFile);
    insertStatePath(info, kOpenBrushesFileKey, fields_.openBrushesFile);
    insertStatePath(info, kOpenQuickKeysFileKey, fields_.openQuickKeysFile);
    insertStatePath(info, kOpenPalettesDirectoryKey, fields_.openPalettesDirectory);
    insertStatePath(info, kOpenPalettesFileKey, fields_.openPalettesFile);
    insertStatePath(info, kExportUserToolsDirectoryKey, fields_.exportUserToolsDirectory);
    insertStatePath(info, kExportUserToolsFileKey, fields_.exportUserToolsFile);
    info.insert(stateKey(kNRecentPaletteLayoutsKey), stateDecimal(fields_.nRecentPaletteLayouts));
    // Empty lists leave no entry, whereas the counts and the freeze flags are written every time.
    if (!fields_.recentPaletteLayouts.isEmpty())
        info.insert(stateKey(kRecentPaletteLayoutsKey), stateArrayOfTexts(fields_.recentPaletteLayouts));
    info.insert(stateKey(kFreezePaletteLayoutsMenuKey), stateYesNo(fields_.freezePaletteLayoutsMenu));
    insertStatePath(info, kOpenToolbarsDirectoryKey, fields_.openToolbarsDirectory);
    insertStatePath(info, kOpenToolbarsFileKey, fields_.openToolbarsFile);
    insertStatePath(info, kDupArrayDirKey, fields_.dupArrayFileDir);
    info.insert(stateKey(kNRecentToolbarsKey), stateDecimal(fields_.nRecentToolbars));
    if (!fields_.recentToolbars.isEmpty())
        info.insert(stateKey(kRecentToolbarsKey), stateArrayOfTexts(fields_.recentToolbars));
    info.insert(stateKey(kFreezeToolbarsMenuKey), stateYesNo(fields_.freezeToolbarsMenu));
    return info;
}

bool CLVAppDelegate::recordPersistentOpenDirectories()
{
    // Replaces the whole entry, which restoreAppStates reads at the next launch.
    return recordAppState(palettesLayoutDict(), stateKey(kOpenPalettesInfoKey));
}

bool CLVAppDelegate::recordPanelState(const PlistValue &value, const QString &key, QString *error)
{
    const QString panelStatesKey = stateKey(kPanelStatesKey);
    const PlistValue &stored = defaults_.value(panelStatesKey);
    // Works on a copy. Without a stored record it begins with the full list of a new state, so the
    // one changed key is not recorded alone.
    PlistDictionary states = stored.isDictionary() ? stored.toDictionary() : CLVPanelStates().propertyListRepresentation();
    // For a setting the delegate also holds in a field, the change lasts only until the next
    // callRecordPanelStates, which puts the current field over the stored value; such a field must
    // be changed as well.
    if (value.isNone())
        states.remove(key);
    else
        states.insert(key, value);
    // Set before the write, so the new value is what later reads see even when writing fails.
    defaults_.setValue(panelStatesKey, states);
    return synchronizeDefaults(QStringLiteral("The palette state \"%1\"").arg(key), error);
}

void CLVAppDelegate::recordPanelStates()
{
    // The delay runs from the first change, not the last: changes at 0, 0.1 and 0.2 s give one
    // recording at 0.3 s, which reads the values as they are then. A change made while recording
    // is held off is dropped, not postponed.
    if (fields_.holdOffRecordPanelStates || recordPanelStatesPending_)
        return;
    // Set before the call is queued. Set afterwards, it would stay true if a scheduler ran the
    // call at once, and every later request would be turned away.
    recordPanelStatesPending_ = true;
    scheduler_->callAfter(kRecordPanelStatesDelaySeconds, [weak = std::weak_ptr<CLVAppDelegate *>(self_)] {
        if (const auto self = weak.lock())
            (*self)->callRecordPanelStates();
    });
}

bool CLVAppDelegate::callRecordPanelStates(QString *error)
{
    // Cleared before anything is read, so a change reported during the recording can queue another
    // one. A direct call does not cancel a queued one, which then simply records again.
    recordPanelStatesPending_ = false;
    const QString panelStatesKey = stateKey(kPanelStatesKey);
    // The stored record is loaded first so that what has no current value here is carried over,
    // such as the window states when there is no palette host.
    CLVPanelStates panelStates;
    if (const PlistValue &stored = defaults_.value(panelStatesKey); stored.isDictionary())
        panelStates.loadPropertyListRepresentation(stored.toDictionary());
    CLVPanelStates::GrabbedValues values;
    values.referenceGraphics = referenceGraphics_;
    values.performAtDoubleClick = fields_.performAtDoubleClick;
    values.newDrawings = fields_.newDrawings;
    values.positionNewDrawings = fields_.positionNewDrawings;
    values.moveImage = fields_.moveImage;
    // Taken from the shared object, not from fields_.groupEdit, which restorePanelStates sets only
    // at launch; the shared flag is the one that counts for recording.
    values.groupEdit = CLVPanelStates::shared().groupEdit();
    values.snapVertices = fields_.snapVertices;
    values.snapGuidelines = fields_.snapGuidelines;
    values.softSnap = fields_.softSnap;
    values.snapDrawing = fields_.snapDrawing;
    values.opaqueCopy = fields_.opaqueCopy;
    values.colorListPath = fields_.colorListPath;
    values.preferCenteredText = fields_.preferCenteredText;
    panelStates.takeValues(values);
    // Comes after takeValues, so what the host captures is laid over the delegate's values and not
    // the other way round.
    if (paletteStatesHost_)
        paletteStatesHost_->grabPanelStates(panelStates);
    // The live counters too: a tag save still pending at quit must not hand out the same tags
    // again next run.
    PlistDictionary recorded = panelStates.propertyListRepresentation();
    // Put into the finished dictionary because panelStates still holds the three counters as they
    // were last stored; its own list would write those old numbers back.
    recorded.insert(stateKey(kNLaunchesKey), stateDecimal(fields_.nLaunches));
    recorded.insert(stateKey(kNGraphicsCreatedKey), stateDecimal(nGraphicsCreated()));
    recorded.insert(stateKey(kNextGraphicIDKey), stateDecimal(graphicTagCounter()));
    // The record is replaced whole, built from the stored one above, and stays set in the user
    // defaults even if the write that follows fails.
    defaults_.setValue(panelStatesKey, recorded);
    return synchronizeDefaults(QStringLiteral("The palette states"), error);
}

std::shared_ptr<CLVFontMapSet> CLVAppDelegate::fontMapSet() const
{
    // The set is a mutable cache filled from this const method without a lock. Passing null to
    // setFontMapSet empties it too, and the next call then loads by name again.
    if (!fontMapSet_) {
        std::shared_ptr<CLVFontMapSet> set = loadFontMapSetNamed(fontMapSetName_);
        // The empty set is kept like a loaded one, so a missing file is not looked for at each
        // call; only a restore or setFontMapSet changes the answer.
        fontMapSet_ = set ? std::move(set) : std::make_shared<CLVFontMapSet>();
    }
    return fontMapSet_;
}

} // namespace velloran
