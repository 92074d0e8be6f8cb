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

// In the order a stored name is tried.
constexpr std::array<std::pair<std::uint32_t, const char *>, 6> kCornerNames{{
    {kWallCornerOpen, "Open"},
    {kWallCornerButt, "Closed"},
    {kWallCornerRelief, "Half Back"},
    {kWallCornerExtend, "Half Forward"},
    {kWallCornerMiter, "Folded"},
    {kWallCornerRound, "Round"},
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

PlistDictionary CLVWallSpec::propertyListRepresentation() const
{
    PlistDictionary propertyList;
    const int digits = currentArchivePrecision();
    const auto put = [&propertyList](const char *key, const QString &text) {
        propertyList.insert(QString::fromLatin1(key), PlistValue::string(text));
    };
    const auto putName = [&put](const char *key, const std::optional<QString> &name) {
        if (name)
            put(key, *name);
    };
    put(kWallSpecClassKey, QStringLiteral("CLVWallSpec"));
    put(kWallThicknessKey, compactNumberString(digits, wallThickness_));
    put(kWallMiterLimitKey, compactNumberString(digits, miterLimit_));
    put(kAutoMateKey, autoMate_ ? QStringLiteral("YES") : QStringLiteral("NO"));
    putName(kStartJoinKey, joinStyleArchiveName(startJoin_));
    putName(kEndJoinKey, joinStyleArchiveName(endJoin_));
    putName(kNodesJoinKey, joinStyleArchiveName(nodesJoin_));
    putName(kStartLeftKey, cornerShapeArchiveName(startLeft_));
    putName(kEndLeftKey, cornerShapeArchiveName(endLeft_));
    putName(kStartRightKey, cornerShapeArchiveName(startRight_));
    putName(kEndRightKey, cornerShapeArchiveName(endRight_));
    return propertyList;
}

void CLVWallSpec::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    const auto text = [&propertyList](const char *key) -> std::optional<QString> {
        const PlistValue &value = propertyList.value(QString::fromLatin1(key));
        return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
    };
    if (const std::optional<double> thickness = storedNumber(propertyList, kWallThicknessKey))
        wallThickness_ = *thickness;
    if (const std::optional<double> limit = storedNumber(propertyList, kWallMiterLimitKey))
        miterLimit_ = *limit;
    if (const std::optional<QString> flag = text(kAutoMateKey))
        autoMate_ = *flag == QLatin1String("YES");
    for (const auto &[key, field] : {std::pair{kStartJoinKey, &startJoin_}, std::pair{kEndJoinKey, &endJoin_},
                                     std::pair{kNodesJoinKey, &nodesJoin_}}) {
        if (const std::optional<QString> name = text(key))
            *field = joinStyleFromArchiveName(*name);
    }
    for (const auto &[key, field] : {std::pair{kStartLeftKey, &startLeft_}, std::pair{kEndLeftKey, &endLeft_},
                                     std::pair{kStartRightKey, &startRight_}, std::pair{kEndRightKey, &endRight_}}) {
        if (const std::optional<QString> name = text(key))
            *field = cornerShapeFromArchiveName(*name);
    }
}

} // namespace velloran
