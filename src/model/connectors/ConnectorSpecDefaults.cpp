#include "model/connectors/ConnectorSpecDefaults.h"

#include "platform/UserDefaults.h"

#include <cmath>

namespace velloran {

namespace {

std::optional<ConnectorSpecDefault> &connectorSpecDefaultSlot()
{
    static std::optional<ConnectorSpecDefault> shared;
    return shared;
}

bool storedConnectorDistanceIsValid(const QString &text)
{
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
    if (key == QLatin1String("ConnectorResolution"))
        return connectorResolutionName(connectorResolutionFromName(text)) == text;
    if (key == QLatin1String("OrthogonalJoin"))
        return orthogonalJoinName(orthogonalJoinFromName(text)) == text;
    if (key == QLatin1String("SnapDistance") || key == QLatin1String("OrthogonalJoinRadius"))
        return storedConnectorDistanceIsValid(text);
    if (key == QLatin1String("DynamicSnapDistance") || key == QLatin1String("ConnectCenter"))
        return storedConnectorFlagIsValid(text);
    return false;
}

PlistDictionary connectorSpecDefaultPropertyList(const ConnectorSpecDefault &value)
{
    return connectorSpecPropertyList(value.spec, value.corners);
}

} // namespace

ConnectorSpecDefault connectorSpecDefaultFromStoredValue(const PlistValue &stored)
{
    ConnectorSpecDefault value;
    if (!stored.isDictionary())
        return value;
    PlistDictionary valid;
    for (const auto &[key, entry] : stored.toDictionary()) {
        if (storedConnectorEntryIsValid(key, entry))
            valid.insert(key, entry);
    }
    loadConnectorSpecPropertyList(value.spec, value.corners, PlistValue(valid));
    return value;
}

const ConnectorSpecDefault &sharedDefaultConnectorSpec()
{
    std::optional<ConnectorSpecDefault> &shared = connectorSpecDefaultSlot();
    if (!shared)
        shared = connectorSpecDefaultFromStoredValue(
            UserDefaults::standard().value(QString::fromLatin1(kConnectorSpecDefaultsKey)));
    return *shared;
}

void setSharedDefaultConnectorSpec(const CLVConnectorSpec &spec, const ConnectorCornerSettings &corners)
{
    connectorSpecDefaultSlot() = ConnectorSpecDefault{spec, corners};
    const QString key = QString::fromLatin1(kConnectorSpecDefaultsKey);
    const PlistValue written(connectorSpecDefaultPropertyList(*connectorSpecDefaultSlot()));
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
    connectorSpecDefaultSlot() = connectorSpecDefaultFromStoredValue(dictionary ? PlistValue(*dictionary) : PlistValue());
}

void forgetSharedDefaultConnectorSpec()
{
    connectorSpecDefaultSlot().reset();
}

} // namespace velloran
