/*
 * Holds the process-wide default connector settings in one slot, filled on first read or by
 * whichever setter runs first. Stored data passes an entry-by-entry check before it is loaded over
 * a fresh spec, and setters replace the slot before any later read.
 */
#include "model/connectors/ConnectorSpecDefaults.h"

#include "platform/UserDefaults.h"

#include <cmath>

namespace velloran {

namespace {

// An empty optional means the user defaults have not been read yet, which no settings value could
// express.
std::optional<CLVConnectorSpec> &connectorSpecDefaultSlot()
{
    static std::optional<CLVConnectorSpec> shared;
    return shared;
}

bool storedConnectorDistanceIsValid(const QString &text)
{
    // The upper bound is included: "10000" passes, while "10000.5", "-1", "nan" and an empty text
    // fail.
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(number) && number >= 0 && number <= kMaximumStoredConnectorDistance;
}

bool storedConnectorFlagIsValid(const QString &text)
{
    return text == QLatin1String("YES") || text == QLatin1String("NO");
}

bool storedConnectorEntryIsValid(const QString &key, const PlistValue &value)
{
    if (!value.isString())
        return false;
    const QString text = value.toString();
    // Converting the name to a code and back must return the same text, so a name that merely
    // falls back to some code is refused.
    if (key == QLatin1String("ConnectorResolution"))
        return CLVConnectorSpec::nameFromConnectorResolution(CLVConnectorSpec::connectorResolutionFromName(text, false), false) == text;
    if (key == QLatin1String("OrthogonalJoin"))
        return CLVConnectorSpec::nameFromOrthogonalJoin(CLVConnectorSpec::orthogonalJoinFromName(text, false), false) == text;
    if (key == QLatin1String("SnapDistance") || key == QLatin1String("OrthogonalJoinRadius"))
        return storedConnectorDistanceIsValid(text);
    if (key == QLatin1String("DynamicSnapDistance") || key == QLatin1String("ConnectCenter"))
        return storedConnectorFlagIsValid(text);
    return false;
}

} // namespace

CLVConnectorSpec connectorSpecDefaultFromStoredValue(const PlistValue &stored)
{
    CLVConnectorSpec value;
    if (!stored.isDictionary())
        return value;
    // Refused entries are left out, not corrected: from SnapDistance "-1" and ConnectCenter "NO",
    // just the second is loaded.
    PlistDictionary valid;
    for (const auto &[key, entry] : stored.toDictionary()) {
        if (storedConnectorEntryIsValid(key, entry))
            valid.insert(key, entry);
    }
    value.loadPropertyListRepresentation(PlistValue(valid));
    return value;
}

const CLVConnectorSpec &sharedDefaultConnectorSpec()
{
    // Callers get a reference to the slot itself, so a later setter changes what they see.
    std::optional<CLVConnectorSpec> &shared = connectorSpecDefaultSlot();
    if (!shared)
        shared = connectorSpecDefaultFromStoredValue(
            UserDefaults::standard().value(QString::fromLatin1(kConnectorSpecDefaultsKey)));
    return *shared;
}

void setSharedDefaultConnectorSpec(const CLVConnectorSpec &spec, ConnectorSpecStoring storing)
{
    // The slot is set before the storing test, so a default for this run takes effect too.
    connectorSpecDefaultSlot() = spec;
    if (storing == ConnectorSpecStoring::ForThisRun)
        return;
    const QString key = QString::fromLatin1(kConnectorSpecDefaultsKey);
    const PlistValue written(connectorSpecDefaultSlot()->sharedPropertyList());
    // An equal stored value is not written again.
    if (!(UserDefaults::standard().value(key) == written))
        UserDefaults::standard().setValue(key, written);
}

void useConnectorSpecDefaults(const std::optional<PlistDictionary> &dictionary)
{
    const QString key = QString::fromLatin1(kConnectorSpecDefaultsKey);
    if (dictionary)
        UserDefaults::standard().setValue(key, PlistValue(*dictionary));
    else
        UserDefaults::standard().removeValue(key);
    // The dictionary was stored as given; the shared value gets its checked form and replaces any
    // default set for this run.
    connectorSpecDefaultSlot() = connectorSpecDefaultFromStoredValue(dictionary ? PlistValue(*dictionary) : PlistValue());
}

} // namespace velloran
