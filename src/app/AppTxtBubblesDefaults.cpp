/*
 * Keeps the text bubble defaults in two places, the delegate's held set and the application state,
 * with the factory set as the fallback.
 */
#include "AppTxtBubblesDefaults.h"

#include "application/CLVAppDelegate.h"
#include "text/kinds/TextBubbleDefaults.h"

namespace velloran {

std::optional<PlistDictionary> AppTxtBubblesDefaults::storedTxtBubblesProperties() const
{
    // An entry that is not a dictionary counts as no entry.
    const PlistValue stored = delegate_.appStateObjectForKey(QString::fromLatin1(kTxtBubblesDefaultsKey));
    if (!stored.isDictionary())
        return std::nullopt;
    return stored.toDictionary();
}

PlistDictionary AppTxtBubblesDefaults::heldTxtBubblesProperties()
{
    // A reference into the delegate's fields, so the set chosen on first use stays held for later
    // calls.
    std::optional<PlistDictionary> &held = delegate_.fields().txtBubblesDefaultProperties;
    if (!held)
        held = storedTxtBubblesProperties().value_or(factoryTxtBubblesProperties());
    return *held;
}

void AppTxtBubblesDefaults::holdTxtBubblesProperties(const std::optional<PlistDictionary> &stored)
{
    // Without a stored set, the factory set is held while an empty value is recorded, so the
    // factory values themselves are not written to the state.
    delegate_.fields().txtBubblesDefaultProperties = stored.value_or(factoryTxtBubblesProperties());
    delegate_.recordAppState(stored ? PlistValue(*stored) : PlistValue(), QString::fromLatin1(kTxtBubblesDefaultsKey));
}

} // namespace velloran
