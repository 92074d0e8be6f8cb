/*
 * Builds the factory settings dictionary and registers it as a single entry in the user defaults.
 * Most values come from freshly constructed settings objects, so changing the defaults of one of
 * those classes also changes what is registered here. The remaining values are fixed words.
 */
#include "application/ApplicationFactoryDefaults.h"

#include "application/ApplicationSettingsObjects.h"
#include "application/CLVCopyPastePref.h"
#include "formats/export/CLVExport.h"
#include "application/ApplicationStateKeys.h"
#include "model/properties/CLVDisplayDetails.h"
#include "model/properties/CLVNumerate.h"
#include "model/properties/CLVTimeFormat.h"
#include "model/document/DrawerEdgePreference.h"
#include "platform/UserDefaults.h"

namespace velloran {

namespace {

QString factoryKey(const char *key)
{
    return QString::fromLatin1(key);
}

// Flags are kept as the words "YES" and "NO", not as booleans, so a reader has to expect text.
PlistValue factoryYesNo(bool flag)
{
    return PlistValue::string(flag ? QStringLiteral("YES") : QStringLiteral("NO"));
}

} // namespace

PlistDictionary applicationFactoryStates()
{
    PlistDictionary states;
    states.insert(factoryKey(kExportParametersKey), CLVExport().propertyListRepresentation());
    states.insert(factoryKey(kCheckSpellingWhileTypingKey), factoryYesNo(false));
    states.insert(factoryKey(kAutoCombineTextKey), factoryYesNo(true));
    states.insert(factoryKey(kCheckGrammarKey), factoryYesNo(false));
    const QString edge = nameWithDrawerEdgePreference(kDrawerEdgeAuto, false);
    states.insert(factoryKey(kLayersDrawerEdgePreferenceKey), PlistValue::string(edge));
    states.insert(factoryKey(kGraphicDetailsDrawerEdgePreferenceKey), PlistValue::string(edge));
    states.insert(factoryKey(kDefaultNumerateKey), CLVNumerate().propertyListRepresentation());
    states.insert(factoryKey(kDefaultDisplayGraphicDetailsKey), CLVDisplayDetails().propertyListRepresentation());
    states.insert(factoryKey(kDefaultTimeFormatKey), CLVTimeFormat().propertyListRepresentation());
    states.insert(factoryKey(kDefaultCopyPastePrefKey), CLVCopyPastePref().propertyListRepresentation());
    return states;
}

// The whole dictionary sits under one key. Once the user's own dictionary is written it takes the
// place of this one entirely, so a setting added to the factory states later is not seen through
// it, and readers need their own answer for a missing entry.
void registerApplicationFactoryDefaults(UserDefaults &defaults)
{
    PlistDictionary registration;
    registration.insert(factoryKey(kApplicationStatesKey), applicationFactoryStates());
    defaults.registerDefaults(registration);
}

} // namespace velloran
