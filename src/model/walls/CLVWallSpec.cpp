#include "model/walls/CLVWallSpec.h"

#include "foundation/GeometryDictionaries.h"
#include "foundation/NumberText.h"

#include <array>
#include <cmath>
#include <utility>

namespace velloran {

namespace {

constexpr char kWallSpecClassKey[] = "WallSpecClass";
// The stored key keeps its historical spelling.
constexpr char kWallThicknessKey[] = "WallThickesss";
constexpr char kWallMiterLimitKey[] = "WallMiterLimit";
constexpr char kAutoMateKey[] = "AutoMateWalls";
constexpr char kStartJoinKey[] = "StartWallJoinStyle";
constexpr char kEndJoinKey[] = "EndWallJoinStyle";
constexpr char kNodesJoinKey[] = "NodesWallJoinStyle";
constexpr char kStartLeftKey[] = "StartLeftWallEndStyle";
constexpr char kEndLeftKey[] = "EndLeftWallEndStyle";
constexpr char kStartRightKey[] = "StartRightWallEndStyle";
constexpr char kEndRightKey[] = "EndRightWallEndStyle";
constexpr char kStartMatedKey[] = "StartMatedWalls";
constexpr char kEndMatedKey[] = "EndMatedWalls";

// Sharing tolerances: settings closer than these are stored once.
constexpr double kWallSpecThicknessMatch = 0.0005;
constexpr double kWallSpecMiterLimitMatch = 0.01;
// A match point this close to the origin is not written (it reads back as the origin).
constexpr double kWallMatchPointUnset = 0.0001;

struct WallMatchPointKeys {
    const char *point;
    // The older form: a dictionary with "X" and "Y".
    const char *olderPoint;
};
constexpr WallMatchPointKeys kStartLeftMatchKeys{"StartLeftIntersectSVGPoint", "StartLeftIntersectPoint"};
constexpr WallMatchPointKeys kEndLeftMatchKeys{"EndLeftIntersectSVGPoint", "EndLeftIntersectPoint"};
constexpr WallMatchPointKeys kStartRightMatchKeys{"StartRightIntersectSVGPoint", "StartRightIntersectPoint"};
constexpr WallMatchPointKeys kEndRightMatchKeys{"EndRightIntersectSVGPoint", "EndRightIntersectPoint"};

// In the order a stored name is tried.
constexpr std::array<std::pair<std::uint32_t, const char *>, 14> kCornerNames{{
    {kWallCornerOpen, "Open"},
    {kWallCornerButt, "Closed"},
    {kWallCornerRelief, "Half Back"},
    {kWallCornerExtend, "Half Forward"},
    {kWallCornerMiter, "Folded"},
    {kWallCornerJoinedRelief, "Joined Relief"},
    {kWallCornerJointRelief, "Joint Relief"},
    {kWallCornerJoinedBevel, "Joined Bevel"},
    {kWallCornerJoinedMiter, "Joined Miter"},
    {kWallCornerJoinedRound, "Joined Round"},
    {kWallCornerRound, "Round"},
    {kWallCornerOpenArrow, "Open Arrow"},
    {kWallCornerSweptArrow, "Swept Arrow"},
    {kWallCornerDotArrow, "Dot Arrow"},
}};
constexpr std::array<std::pair<std::uint32_t, const char *>, 3> kJoinNames{{
    {kWallJoinRound, "Round"},
    {kWallJoinMiter, "Miter"},
    {kWallJoinBevel, "Bevel"},
}};

template <std::size_t N>
std::optional<QString> nameOf(const std::array<std::pair<std::uint32_t, const char *>, N> &names, std::uint32_t code)
{
    for (const auto &[known, name] : names) {
        if (known == code)
            return QString::fromLatin1(name);
    }
    return std::nullopt;
}

template <std::size_t N>
std::optional<std::uint32_t> codeOf(const std::array<std::pair<std::uint32_t, const char *>, N> &names, QStringView text)
{
    for (const auto &[code, name] : names) {
        if (text == QLatin1String(name))
            return code;
    }
    return std::nullopt;
}

std::optional<double> storedNumber(const PlistDictionary &propertyList, const char *key)
{
    const PlistValue &value = propertyList.value(QString::fromLatin1(key));
    if (value.isNone())
        return std::nullopt;
    const double number = plistDoubleValue(value);
    return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

QString yesNo(bool flag)
{
    return flag ? QStringLiteral("YES") : QStringLiteral("NO");
}

void putWallText(PlistDictionary &propertyList, const char *key, const QString &text)
{
    propertyList.insert(QString::fromLatin1(key), PlistValue::string(text));
}

} // namespace

std::optional<QString> CLVWallSpec::cornerShapeArchiveName(std::uint32_t shape)
{
    return nameOf(kCornerNames, shape);
}

std::optional<QString> CLVWallSpec::joinStyleArchiveName(std::uint32_t style)
{
    return nameOf(kJoinNames, style);
}

std::uint32_t CLVWallSpec::cornerShapeFromArchiveName(QStringView name)
{
    if (name == QLatin1String("Bevel"))
        return kWallCornerMiter;
    return codeOf(kCornerNames, name).value_or(kWallCornerOpen);
}

std::uint32_t CLVWallSpec::joinStyleFromArchiveName(QStringView name)
{
    return codeOf(kJoinNames, name).value_or(kWallJoinBevel);
}

PlistDictionary CLVWallSpec::sharedPropertyList() const
{
    PlistDictionary propertyList;
    const int digits = currentArchivePrecision();
    const auto put = [&propertyList](const char *key, const QString &text) { putWallText(propertyList, key, text); };
    const auto putName = [&put](const char *key, const std::optional<QString> &name) {
        if (name)
            put(key, *name);
    };
    put(kWallSpecClassKey, QString::fromLatin1(kCLVWallSpecClassName));
    put(kWallThicknessKey, compactNumberString(digits, values_.wallThickness));
    put(kWallMiterLimitKey, compactNumberString(digits, values_.miterLimit));
    put(kAutoMateKey, yesNo(values_.autoMate));
    putName(kStartJoinKey, joinStyleArchiveName(values_.startJoin));
    putName(kEndJoinKey, joinStyleArchiveName(values_.endJoin));
    putName(kNodesJoinKey, joinStyleArchiveName(values_.nodesJoin));
    put(kStartMatedKey, yesNo(values_.startMated));
    put(kEndMatedKey, yesNo(values_.endMated));
    putName(kStartLeftKey, cornerShapeArchiveName(values_.startLeft));
    putName(kEndLeftKey, cornerShapeArchiveName(values_.endLeft));
    putName(kStartRightKey, cornerShapeArchiveName(values_.startRight));
    putName(kEndRightKey, cornerShapeArchiveName(values_.endRight));
    return propertyList;
}

PlistValue CLVWallSpec::propertyListRepresentation()
{
    PlistValue shared = archiveMatchIndex();
    if (!shared.isNone())
        return shared;
    return storePropertyList(sharedPropertyList());
}

void CLVWallSpec::addDynamicProperties(PlistDictionary &propertyList)
{
    const int digits = currentArchivePrecision();
    const auto put = [&propertyList](const char *key, const QString &text) { putWallText(propertyList, key, text); };
    put(kStartMatedKey, yesNo(values_.startMated));
    put(kEndMatedKey, yesNo(values_.endMated));
    for (const auto &[keys, point] : {std::pair{kStartLeftMatchKeys, values_.startLeftMatch}, std::pair{kEndLeftMatchKeys, values_.endLeftMatch},
                                      std::pair{kStartRightMatchKeys, values_.startRightMatch},
                                      std::pair{kEndRightMatchKeys, values_.endRightMatch}}) {
        if (std::hypot(point.x, point.y) > kWallMatchPointUnset)
            put(keys.point, compactPointString(digits, point));
    }
    for (const auto &[key, shape] : {std::pair{kStartLeftKey, values_.startLeft}, std::pair{kEndLeftKey, values_.endLeft},
                                     std::pair{kStartRightKey, values_.startRight}, std::pair{kEndRightKey, values_.endRight}}) {
        if (const std::optional<QString> name = cornerShapeArchiveName(shape))
            put(key, *name);
    }
}

void CLVWallSpec::loadPropertyListRepresentation(const PlistValue &written)
{
    const std::optional<PlistDictionary> resolved = resolveDictionary(written);
    if (!resolved)
        return;
    // What this wall wrote itself (a reply or a plain dictionary); an index alone holds none.
    const PlistDictionary own = written.isDictionary() ? written.toDictionary() : PlistDictionary();
    const auto text = [](const PlistDictionary &propertyList, const char *key) -> std::optional<QString> {
        const PlistValue &value = propertyList.value(QString::fromLatin1(key));
        return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
    };
    // The corner shapes and joined flags belong to each wall, so the wall's own entries win over
    // the shared dictionary's (which holds those of the first wall that was stored).
    const auto perWallText = [&](const char *key) { return text(own, key) ? text(own, key) : text(*resolved, key); };

    for (const auto &[keys, field] : {std::pair{kStartLeftMatchKeys, &values_.startLeftMatch}, std::pair{kEndLeftMatchKeys, &values_.endLeftMatch},
                                      std::pair{kStartRightMatchKeys, &values_.startRightMatch},
                                      std::pair{kEndRightMatchKeys, &values_.endRightMatch}}) {
        *field = Point{};
        const PlistValue &older = own.value(QString::fromLatin1(keys.olderPoint));
        if (older.isDictionary())
            *field = pointFromPlist(older.toDictionary());
        else if (const std::optional<QString> point = text(own, keys.point))
            *field = pointFromString(*point);
    }
    for (const auto &[key, field] : {std::pair{kStartLeftKey, &values_.startLeft}, std::pair{kEndLeftKey, &values_.endLeft},
                                     std::pair{kStartRightKey, &values_.startRight}, std::pair{kEndRightKey, &values_.endRight}}) {
        if (const std::optional<QString> name = perWallText(key))
            *field = cornerShapeFromArchiveName(*name);
    }
    for (const auto &[key, field] : {std::pair{kStartMatedKey, &values_.startMated}, std::pair{kEndMatedKey, &values_.endMated}}) {
        if (const std::optional<QString> flag = perWallText(key))
            *field = *flag == QLatin1String("YES");
    }
    if (const std::optional<double> thickness = storedNumber(*resolved, kWallThicknessKey))
        values_.wallThickness = *thickness;
    if (const std::optional<double> limit = storedNumber(*resolved, kWallMiterLimitKey))
        values_.miterLimit = *limit;
    if (const std::optional<QString> flag = text(*resolved, kAutoMateKey))
        values_.autoMate = *flag == QLatin1String("YES");
    for (const auto &[key, field] : {std::pair{kStartJoinKey, &values_.startJoin}, std::pair{kEndJoinKey, &values_.endJoin},
                                     std::pair{kNodesJoinKey, &values_.nodesJoin}}) {
        if (const std::optional<QString> name = text(*resolved, key))
            *field = joinStyleFromArchiveName(*name);
    }
}

bool CLVWallSpec::targetMatches(const CLVArchiveStoreTargetO &candidate) const
{
    const auto *other = dynamic_cast<const CLVWallSpec *>(&candidate);
    if (!other)
        return false;
    const Values &a = values_;
    const Values &b = other->values_;
    return std::fabs(a.wallThickness - b.wallThickness) < kWallSpecThicknessMatch && a.autoMate == b.autoMate
           && a.startJoin == b.startJoin && a.endJoin == b.endJoin && a.nodesJoin == b.nodesJoin
           && std::fabs(a.miterLimit - b.miterLimit) < kWallSpecMiterLimitMatch;
}

std::shared_ptr<const CLVArchiveStoreTargetO> CLVWallSpec::archiveCopy() const
{
    return std::make_shared<const CLVWallSpec>(*this);
}

} // namespace velloran
