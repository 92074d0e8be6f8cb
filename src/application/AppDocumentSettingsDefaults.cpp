/*
 * Reads and changes the defaults that new drawings start from, all of them kept in the delegate.
 * Most setters here take two steps: they update the delegate's live value, which
 * AppDocumentApplicationHost reads for the documents, and then record a property list form under a
 * state key. Leaving out the first step would keep the old default for this run; leaving out the
 * second would keep the change out of the recorded state.
 */
#include "application/AppDocumentSettingsDefaults.h"

#include "application/AppSettingNames.h"
#include "application/ApplicationStateKeys.h"
#include "application/CLVAppDelegate.h"
#include "attributes/GridRefPositions.h"
#include "model/properties/CLVDisplayDetails.h"
#include "model/properties/CLVNumerate.h"
#include "model/properties/CLVTimeFormat.h"

namespace velloran {

std::optional<PlistDictionary> AppDocumentSettingsDefaults::propertiesDefault() const
{
    return delegate_.propertiesDefault();
}

// Makes no recordAppState call of its own, unlike the setters below; the delegate's setter
// receives the dictionary and nothing else happens here.
void AppDocumentSettingsDefaults::setPropertiesDefault(const PlistDictionary &properties)
{
    delegate_.setPropertiesDefault(properties);
}

// A reference to the delegate's object, not a copy made here, so it must not be used after the
// delegate is gone.
const CLVNumerate &AppDocumentSettingsDefaults::defaultNumerate() const
{
    return delegate_.clvNumerate();
}

void AppDocumentSettingsDefaults::setDefaultNumerate(const CLVNumerate &numerate)
{
    delegate_.setCLVNumerate(numerate);
    delegate_.recordAppState(PlistValue(numerate.propertyListRepresentation()),
                             QString::fromLatin1(kDefaultNumerateKey));
}

const CLVTimeFormat &AppDocumentSettingsDefaults::defaultTimeFormat() const
{
    return delegate_.clvTimeFormat();
}

void AppDocumentSettingsDefaults::setDefaultTimeFormat(const CLVTimeFormat &format)
{
    delegate_.setCLVTimeFormat(format);
    delegate_.recordAppState(PlistValue(format.propertyListRepresentation()),
                             QString::fromLatin1(kDefaultTimeFormatKey));
}

const CLVDisplayDetails &AppDocumentSettingsDefaults::defaultDisplayDetails() const
{
    return delegate_.clvDisplayDetails();
}

void AppDocumentSettingsDefaults::setDefaultDisplayDetails(const CLVDisplayDetails &details)
{
    delegate_.setCLVDisplayDetails(details);
    delegate_.recordAppState(PlistValue(details.propertyListRepresentation()),
                             QString::fromLatin1(kDefaultDisplayGraphicDetailsKey));
}

// The live field keeps the number while the record keeps a name. TopLeft still goes through
// recordAppState, with an empty value, because skipping the call would leave the name of an
// earlier pin in the record.
void AppDocumentSettingsDefaults::setDefaultPinGridRefPosition(std::int32_t position)
{
    delegate_.fields().pinGridRefPosition = position;
    const GridRefPosition pin{position};
    // The default pin is no entry at all.
    const PlistValue stored = pin == GridRefPosition::TopLeft ? PlistValue()
                                                              : PlistValue::string(nameFromGridRefPosition(pin, false));
    delegate_.recordAppState(stored, QString::fromLatin1(kAppPinPositionKey));
}

std::int32_t AppDocumentSettingsDefaults::arcReport() const
{
    return delegate_.fields().arcReport;
}

void AppDocumentSettingsDefaults::setArcReport(std::int32_t report)
{
    delegate_.fields().arcReport = report;
    // Read back at launch by its unlocalised name.
    delegate_.recordAppState(PlistValue::string(nameFromArcReport(report, false)), QString::fromLatin1(kArcReportKey));
}

// The test is only checked for being set and is not called here; the registrar receives it
// together with the action. Both are moved out only when all four conditions hold.
void AppDocumentSettingsDefaults::logRepeat(std::function<void()> action, std::function<bool()> enable,
                                            const QString &menuName)
{
    // Nothing is offered without the action, its test or a name.
    if (registrar_ && action && enable && !menuName.isEmpty())
        registrar_(std::move(action), std::move(enable), menuName);
}

} // namespace velloran
