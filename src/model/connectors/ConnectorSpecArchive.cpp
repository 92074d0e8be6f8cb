/*
 * Turns connector settings into a dictionary of texts and reads such a dictionary back. Two tables
 * pair codes with stored names, and a pair of templates searches them, one by code for writing and
 * one by name for reading. Writing fills in every key, while reading edits the caller's settings
 * in place, so what they hold beforehand serves as the default. Resolution, snapping and centre
 * connection live in the spec; join and radius live in the separate corner settings, so both
 * objects go through each conversion together.
 */
#include "model/connectors/ConnectorSpecArchive.h"

#include "foundation/NumberText.h"

#include <array>
#include <cmath>

namespace velloran {

namespace {

// A table is searched by either field and the first match wins, so a code or name entered twice
// would hide the later row from that search.
struct ConnectorCodeName {
    std::int32_t code;
    const char *name;
};

// In the order the reverse lookup tries them.
constexpr std::array<ConnectorCodeName, 8> kConnectorResolutionNames = {{
    {0, "Center"},
    {1, "Integral"},
    {10, "Tenths"},
    {2, "Halves"},
    {3, "Thirds"},
    {4, "Quarters"},
    {-1, "Cloaked"},
    {-2, "Text Link"},
}};

constexpr std::array<ConnectorCodeName, 4> kOrthogonalJoinNames = {{
    {ConnectorCornerSettings::kOrthogonalJoinSquare, "Square"},
    {ConnectorCornerSettings::kOrthogonalJoinRadius, "Radius"},
    {ConnectorCornerSettings::kOrthogonalJoinSmooth, "Smooth"},
    {ConnectorCornerSettings::kOrthogonalJoinMiter, "Miter"},
}};

// These spellings are what stored dictionaries contain: a changed one makes existing entries look
// missing. The code that checks the stored defaults spells the same keys as its own literals, so
// both must agree.
constexpr char kConnectorResolutionKey[] = "ConnectorResolution";
constexpr char kConnectorSnapDistanceKey[] = "SnapDistance";
constexpr char kConnectorDynamicSnapKey[] = "DynamicSnapDistance";
constexpr char kConnectorOrthogonalJoinKey[] = "OrthogonalJoin";
constexpr char kConnectorJoinRadiusKey[] = "OrthogonalJoinRadius";
constexpr char kConnectorConnectCenterKey[] = "ConnectCenter";
// The archive precision of numbers written as text.
constexpr int kConnectorSpecDigits = 12;

// Scans the table for the code. Resolution 3 gives "Thirds"; 7 is in no row and gives nullopt,
// which leaves the caller to choose a substitute.
template <std::size_t N>
std::optional<QString> connectorCodeName(const std::array<ConnectorCodeName, N> &table, std::int32_t code)
{
    for (const ConnectorCodeName &entry : table) {
        if (entry.code == code)
            return QString::fromLatin1(entry.name);
    }
    return std::nullopt;
}

// The match is exact, with no trimming or case folding: "Quarters" gives 4, but "quarters" gives
// the fallback. The result alone can't tell a fallback from a real match.
template <std::size_t N>
std::int32_t connectorCodeFromName(const std::array<ConnectorCodeName, N> &table, const QString &name,
                                   std::int32_t fallback)
{
    for (const ConnectorCodeName &entry : table) {
        if (name == QLatin1String(entry.name))
            return entry.code;
    }
    return fallback;
}

QString connectorFlagText(bool flag)
{
    return flag ? QStringLiteral("YES") : QStringLiteral("NO");
}

// Null means the key is absent, which lets the loader skip that setting. Otherwise the pointer
// refers to the dictionary's own entry, so it must not outlive the dictionary.
const PlistValue *connectorSpecEntry(const PlistDictionary &dictionary, const char *key)
{
    const QString name = QString::fromLatin1(key);
    return dictionary.contains(name) ? &dictionary.value(name) : nullptr;
}

// A number text as the stored form reads it (0 for a text that is no number); a value that is
// not finite ("nan", "inf", a damaged file) keeps the current one rather than poisoning every
// distance test of the connector.
double connectorStoredNumber(const PlistValue &entry, double current)
{
    // With a current value of 3, "2.5" gives 2.5, "abc" gives 0 and "inf" gives 3.
    const double number = entry.toString().toDouble();
    return std::isfinite(number) ? number : current;
}

} // namespace

std::optional<QString> connectorResolutionName(std::int32_t resolution)
{
    return connectorCodeName(kConnectorResolutionNames, resolution);
}

std::int32_t connectorResolutionFromName(const QString &name)
{
    return connectorCodeFromName(kConnectorResolutionNames, name, 2);
}

std::optional<QString> orthogonalJoinName(std::int32_t join)
{
    return connectorCodeName(kOrthogonalJoinNames, join);
}

std::int32_t orthogonalJoinFromName(const QString &name)
{
    return connectorCodeFromName(kOrthogonalJoinNames, name, ConnectorCornerSettings::kOrthogonalJoinSquare);
}

CLVConnectorSpec factoryConnectorSpec()
{
    // The first 2 is the code for Halves, the second a distance. Join and radius are not set here;
    // ConnectorCornerSettings starts them at Square and 3.
    CLVConnectorSpec spec;
    spec.setConnectorResolution(2);
    spec.setSnapDistance(2);
    spec.setDynamicSnapDistance(true);
    spec.setConnectCenter(true);
    return spec;
}

PlistDictionary connectorSpecPropertyList(const CLVConnectorSpec &spec, const ConnectorCornerSettings &corners)
{
    PlistDictionary dictionary;
    // A code without a name (no palette sets one) is written as its number, which reads back
    // as Halves or Square like any unknown name.
    dictionary.insert(QString::fromLatin1(kConnectorResolutionKey),
                      PlistValue::string(connectorResolutionName(spec.connectorResolution())
                                             .value_or(QString::number(spec.connectorResolution()))));
    dictionary.insert(QString::fromLatin1(kConnectorSnapDistanceKey),
                      PlistValue::string(compactNumberString(kConnectorSpecDigits, spec.snapDistance())));
    dictionary.insert(QString::fromLatin1(kConnectorDynamicSnapKey),
                      PlistValue::string(connectorFlagText(spec.dynamicSnapDistance())));
    // The join and its radius are taken from the corner settings, not from the spec, and the
    // loader puts them back there.
    dictionary.insert(QString::fromLatin1(kConnectorOrthogonalJoinKey),
                      PlistValue::string(orthogonalJoinName(corners.orthogonalJoin)
                                             .value_or(QString::number(corners.orthogonalJoin))));
    dictionary.insert(QString::fromLatin1(kConnectorJoinRadiusKey),
                      PlistValue::string(compactNumberString(kConnectorSpecDigits, corners.orthogonalJoinRadius)));
    dictionary.insert(QString::fromLatin1(kConnectorConnectCenterKey),
                      PlistValue::string(connectorFlagText(spec.connectCenter())));
    return dictionary;
}

void loadConnectorSpecPropertyList(CLVConnectorSpec &spec, ConnectorCornerSettings &corners, const PlistValue &value)
{
    // Returning before the first assignment leaves both objects exactly as they came in.
    if (!value.isDictionary())
        return;
    const PlistDictionary &dictionary = value.toDictionary();
    // A missing key and an unknown name differ: with Thirds set, no entry keeps Thirds, but an
    // entry "Fifths" changes it to Halves. The join below works the same way, falling back to
    // Square.
    if (const PlistValue *entry = connectorSpecEntry(dictionary, kConnectorResolutionKey))
        spec.setConnectorResolution(connectorResolutionFromName(entry->toString()));
    // The current distance is passed along so that a value that is not finite can leave it in
    // place.
    if (const PlistValue *entry = connectorSpecEntry(dictionary, kConnectorSnapDistanceKey))
        spec.setSnapDistance(connectorStoredNumber(*entry, spec.snapDistance()));
    // Just the exact text "YES" turns the flag on; "yes" or "1" turns it off rather than keeping
    // the current state.
    if (const PlistValue *entry = connectorSpecEntry(dictionary, kConnectorDynamicSnapKey))
        spec.setDynamicSnapDistance(entry->toString() == QLatin1String("YES"));
    if (const PlistValue *entry = connectorSpecEntry(dictionary, kConnectorOrthogonalJoinKey))
        corners.orthogonalJoin = orthogonalJoinFromName(entry->toString());
    if (const PlistValue *entry = connectorSpecEntry(dictionary, kConnectorJoinRadiusKey))
        corners.orthogonalJoinRadius = connectorStoredNumber(*entry, corners.orthogonalJoinRadius);
    if (const PlistValue *entry = connectorSpecEntry(dictionary, kConnectorConnectCenterKey))
        spec.setConnectCenter(entry->toString() == QLatin1String("YES"));
}

} // namespace velloran
