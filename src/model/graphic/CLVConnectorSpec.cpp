/*
 * Converts a connector's settings to texts and back, and compares them so that matching settings
 * can share one archive entry. Two tables of codes and names serve both directions: writing looks
 * up the name of a code, reading looks up the code of a name. Writing first asks for a matching
 * stored entry and builds a dictionary only when there is none; reading resolves its input to a
 * dictionary and overwrites just the fields whose keys are present. Archive texts use the
 * unlocalised names, so they read back whatever the interface language, while the palette lists
 * are localised.
 */
#include "model/graphic/CLVConnectorSpec.h"

#include "foundation/LocalizedStrings.h"
#include "foundation/NumberText.h"

#include <array>
#include <cmath>

namespace velloran {

namespace {

// The name does double duty: it is the text written to the archive and the key handed to the
// localisation lookup. Changing one changes both, and archives holding the old text would then
// read as the fallback.
struct ConnectorCodeName {
    std::int32_t code;
    const char *name;
};

// In the order the reverse lookup tries them.
constexpr std::array<ConnectorCodeName, 8> kConnectorResolutionNames = {{
    {CLVConnectorSpec::kCenterResolution, "Center"},
    {CLVConnectorSpec::kIntegralResolution, "Integral"},
    {CLVConnectorSpec::kTenthsResolution, "Tenths"},
    {CLVConnectorSpec::kHalvesResolution, "Halves"},
    {CLVConnectorSpec::kThirdsResolution, "Thirds"},
    {CLVConnectorSpec::kQuartersResolution, "Quarters"},
    {CLVConnectorSpec::kCloakedResolution, "Cloaked"},
    {CLVConnectorSpec::kTextLinkResolution, "Text Link"},
}};

constexpr std::array<ConnectorCodeName, 4> kOrthogonalJoinNames = {{
    {CLVConnectorSpec::kOrthogonalJoinSquare, "Square"},
    {CLVConnectorSpec::kOrthogonalJoinRadius, "Radius"},
    {CLVConnectorSpec::kOrthogonalJoinSmooth, "Smooth"},
    {CLVConnectorSpec::kOrthogonalJoinMiter, "Miter"},
}};

// These keys are the stored format. Loading skips a key it does not find, so after a renaming,
// older dictionaries would silently leave the field at its current value.
constexpr char kConnectorResolutionKey[] = "ConnectorResolution";
constexpr char kConnectorSnapDistanceKey[] = "SnapDistance";
constexpr char kConnectorDynamicSnapKey[] = "DynamicSnapDistance";
constexpr char kConnectorOrthogonalJoinKey[] = "OrthogonalJoin";
constexpr char kConnectorJoinRadiusKey[] = "OrthogonalJoinRadius";
constexpr char kConnectorConnectCenterKey[] = "ConnectCenter";
// The archive precision of numbers written as text.
constexpr int kConnectorSpecDigits = 12;

QString connectorName(const char *name, bool localize)
{
    const QString stored = QString::fromLatin1(name);
    return localize ? clvLocalizedString(stored) : stored;
}

template <std::size_t N>
std::optional<QString> connectorCodeName(const std::array<ConnectorCodeName, N> &table, std::int32_t code, bool localize)
{
    for (const ConnectorCodeName &entry : table) {
        if (entry.code == code)
            return connectorName(entry.name, localize);
    }
    return std::nullopt;
}

// The flag must match the one the name was made with, since the text is compared with either the
// localised or the stored spelling, never both. The comparison is exact: "quarters" does not find
// "Quarters" and gives the fallback, which the caller cannot tell from a real match.
template <std::size_t N>
std::int32_t connectorCodeFromName(const std::array<ConnectorCodeName, N> &table, const QString &name, bool localize,
                                   std::int32_t fallback)
{
    for (const ConnectorCodeName &entry : table) {
        if (name == connectorName(entry.name, localize))
            return entry.code;
    }
    return fallback;
}

QString connectorFlagText(bool flag)
{
    return flag ? QStringLiteral("YES") : QStringLiteral("NO");
}

// The pointer leads into the dictionary, so it may be used only while that dictionary lives
// unchanged. Null means the key is absent, which lets the loader keep the field.
const PlistValue *connectorSpecEntry(const PlistDictionary &dictionary, const char *key)
{
    const QString name = QString::fromLatin1(key);
    return dictionary.contains(name) ? &dictionary.value(name) : nullptr;
}

// A number text as the stored form reads it (0 for a text that does not start with a number);
// a value that is not finite ("nan", "inf", a damaged file) keeps the current one rather than
// poisoning every distance test of the connector.
double connectorStoredNumber(const PlistValue &entry, double current)
{
    const QString text = entry.toString();
    bool whole = false;
    // The flag is true only when the whole trimmed text is a number, " 2.5 " for instance. "nan"
    // and "inf" also pass here, which is why the finite test comes after both ways of reading.
    const double spelled = text.trimmed().toDouble(&whole);
    const double number = whole ? spelled : doubleValueOfText(text);
    return std::isfinite(number) ? number : current;
}

QStringList connectorNameList(std::initializer_list<const char *> names)
{
    QStringList list;
    for (const char *name : names)
        list.append(connectorName(name, true));
    return list;
}

} // namespace

std::int32_t CLVConnectorSpec::segmentDivisor() const
{
    // The four fractional codes are equal to their point counts, so the code itself is returned:
    // Tenths is 10 and gives 10. A new code of that kind needs its own case, or it falls to the
    // default and gives 1, as Center, Integral and an unnamed 7 do. A caller that divides by the
    // result must handle 0 first.
    switch (values_.resolution) {
    case kTextLinkResolution:
    case kCloakedResolution:
        return 0;
    case kHalvesResolution:
    case kThirdsResolution:
    case kQuartersResolution:
    case kTenthsResolution:
        return values_.resolution;
    default:
        return 1;
    }
}

std::optional<QString> CLVConnectorSpec::nameFromConnectorResolution(std::int32_t resolution, bool localize)
{
    return connectorCodeName(kConnectorResolutionNames, resolution, localize);
}

std::int32_t CLVConnectorSpec::connectorResolutionFromName(const QString &name, bool localize)
{
    return connectorCodeFromName(kConnectorResolutionNames, name, localize, kHalvesResolution);
}

const QStringList &CLVConnectorSpec::allNamesForConnectionResolution()
{
    // Built on the first call and kept, so the texts stay in the language in use then. A position
    // in this list is not a code: Center stands at 1 but its code is 0.
    static const QStringList names =
        connectorNameList({"Cloaked", "Center", "Integral", "Halves", "Thirds", "Quarters", "Tenths"});
    return names;
}

std::optional<QString> CLVConnectorSpec::nameFromOrthogonalJoin(std::int32_t join, bool localize)
{
    return connectorCodeName(kOrthogonalJoinNames, join, localize);
}

std::int32_t CLVConnectorSpec::orthogonalJoinFromName(const QString &name, bool localize)
{
    return connectorCodeFromName(kOrthogonalJoinNames, name, localize, kOrthogonalJoinSquare);
}

const QStringList &CLVConnectorSpec::allNamesForOrthogonalJoin()
{
    // The order differs from the codes here too: Miter is second in the list but has the highest
    // code. Convert a chosen entry by its name, with localize set.
    static const QStringList names = connectorNameList({"Square", "Miter", "Smooth", "Radius"});
    return names;
}

PlistDictionary CLVConnectorSpec::sharedPropertyList() const
{
    PlistDictionary dictionary;
    // A code without a name (no palette sets one) is written as its number, which reads back
    // as Halves or Square like any unknown name.
    dictionary.insert(QString::fromLatin1(kConnectorResolutionKey),
                      PlistValue::string(nameFromConnectorResolution(values_.resolution, false)
                                             .value_or(QString::number(values_.resolution))));
    dictionary.insert(QString::fromLatin1(kConnectorSnapDistanceKey),
                      PlistValue::string(compactNumberString(kConnectorSpecDigits, values_.snapDistance)));
    dictionary.insert(QString::fromLatin1(kConnectorDynamicSnapKey),
                      PlistValue::string(connectorFlagText(values_.dynamicSnapDistance)));
    dictionary.insert(QString::fromLatin1(kConnectorOrthogonalJoinKey),
                      PlistValue::string(nameFromOrthogonalJoin(values_.orthogonalJoin, false)
                                             .value_or(QString::number(values_.orthogonalJoin))));
    dictionary.insert(QString::fromLatin1(kConnectorJoinRadiusKey),
                      PlistValue::string(compactNumberString(kConnectorSpecDigits, values_.orthogonalJoinRadius)));
    dictionary.insert(QString::fromLatin1(kConnectorConnectCenterKey),
                      PlistValue::string(connectorFlagText(values_.connectCenter)));
    return dictionary;
}

PlistValue CLVConnectorSpec::propertyListRepresentation()
{
    // The search has to come before storing, otherwise every connector would add an entry of its
    // own even when an equal one exists.
    PlistValue shared = archiveMatchIndex(ArchiveWriting{});
    if (!shared.isNone())
        return shared;
    return storePropertyList(sharedPropertyList(), ArchiveWriting{});
}

void CLVConnectorSpec::loadPropertyListRepresentation(const PlistValue &written)
{
    const std::optional<PlistDictionary> resolved = resolveDictionary(written);
    if (!resolved)
        return;
    // The entry pointers below lead into this resolved dictionary, which lives until the function
    // returns.
    const PlistDictionary &dictionary = *resolved;
    // A present but unknown name does not keep the current resolution, it sets Halves. So a spec
    // written with code 7 stores "7" and loads as 2.
    if (const PlistValue *entry = connectorSpecEntry(dictionary, kConnectorResolutionKey))
        values_.resolution = connectorResolutionFromName(entry->toString(), false);
    if (const PlistValue *entry = connectorSpecEntry(dictionary, kConnectorSnapDistanceKey))
        values_.snapDistance = connectorStoredNumber(*entry, values_.snapDistance);
    // Only the exact text "YES" switches the flag on; "yes" or "1" switches it off.
    if (const PlistValue *entry = connectorSpecEntry(dictionary, kConnectorDynamicSnapKey))
        values_.dynamicSnapDistance = entry->toString() == QLatin1String("YES");
    if (const PlistValue *entry = connectorSpecEntry(dictionary, kConnectorOrthogonalJoinKey))
        values_.orthogonalJoin = orthogonalJoinFromName(entry->toString(), false);
    if (const PlistValue *entry = connectorSpecEntry(dictionary, kConnectorJoinRadiusKey))
        values_.orthogonalJoinRadius = connectorStoredNumber(*entry, values_.orthogonalJoinRadius);
    if (const PlistValue *entry = connectorSpecEntry(dictionary, kConnectorConnectCenterKey))
        values_.connectCenter = entry->toString() == QLatin1String("YES");
}

bool CLVConnectorSpec::targetMatches(const CLVArchiveStoreTargetO &candidate) const
{
    const auto *other = archiveTargetAs<CLVConnectorSpec>(candidate);
    if (!other)
        return false;
    // Codes and flags must be equal, while the two distances may differ by less than the
    // tolerance. Matching therefore does not chain: radii 3 and 3.015 match, 3.015 and 3.03 match,
    // but 3 and 3.03 do not. A spec that shares an entry may read back with slightly different
    // distances; hasSameSettings is the exact test.
    const Values &a = values_;
    const Values &b = other->values_;
    return a.resolution == b.resolution && a.orthogonalJoin == b.orthogonalJoin
           && a.dynamicSnapDistance == b.dynamicSnapDistance && a.connectCenter == b.connectCenter
           && std::fabs(a.orthogonalJoinRadius - b.orthogonalJoinRadius) < kMatchTolerance
           && std::fabs(a.snapDistance - b.snapDistance) < kMatchTolerance;
}

std::shared_ptr<const CLVArchiveStoreTargetO> CLVConnectorSpec::archiveCopy() const
{
    // The copy is independent, so later setter calls on this spec cannot alter what the copy
    // holds.
    return std::make_shared<const CLVConnectorSpec>(*this);
}

} // namespace velloran
