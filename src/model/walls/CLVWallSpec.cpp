/*
 * Turns a wall's settings into property list entries and back, and maps their numeric codes to
 * stored names and menu texts. Writing first looks for an equal entry in the archive store and
 * builds the full dictionary only when none is found. What differs from wall to wall (joined
 * flags, match points, corner shapes) is added by a separate step. Reading resolves the entry,
 * takes the per-wall parts from what the wall itself wrote and the rest from the resolved
 * dictionary, and keeps unknown entries for the next write. New walls start as copies of one
 * process-wide default, which has its joins cleared after loading.
 */
#include "model/walls/CLVWallSpec.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/GeometryDictionaries.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NumberText.h"
#include "platform/UserDefaults.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace velloran {

namespace {

// The key texts are part of the stored format. A changed text would no longer find the value in
// existing drawings, and the old entry would be carried along as an unknown one.
constexpr char kWallSpecClassKey[] = "WallSpecClass";
// The stored key keeps its historical spelling.
constexpr char kWallThicknessKey[] = "WallThickesss";
constexpr char kWallMiterLimitKey[] = "WallMiterLimit";
constexpr char kAutoMateKey[] = "AutoMateWalls";
constexpr char kStartJoinKey[] = "StartWallJoinStyle";
constexpr char kEndJoinKey[] = "EndWallJoinStyle";
constexpr char kNodesJoinKey[] = "NodesWallJoinStyle";
// These four hold corner shape names from kCornerNames, although the key texts speak of end
// styles; the three join keys above hold names from kJoinNames.
constexpr char kStartLeftKey[] = "StartLeftWallEndStyle";
constexpr char kEndLeftKey[] = "EndLeftWallEndStyle";
constexpr char kStartRightKey[] = "StartRightWallEndStyle";
constexpr char kEndRightKey[] = "EndRightWallEndStyle";
constexpr char kStartMatedKey[] = "StartMatedWalls";
constexpr char kEndMatedKey[] = "EndMatedWalls";
constexpr char kCornerPreferenceKey[] = "WallCornerPreference";
constexpr char kWallDimensionKey[] = "WallDimension";
constexpr char kWindowThicknessFractionKey[] = "WindowThicknessFraction";
constexpr char kWindowApproachFractionKey[] = "WindowApproachFraction";
constexpr char kBayWindowOutFractionKey[] = "BayWindowOutFraction";
constexpr char kBayWindowAlongFractionKey[] = "BayWindowAlongFraction";
constexpr char kDoorAngleDegreesKey[] = "DoorAngleDegrees";
constexpr char kDoorArcDegreesKey[] = "DoorArcDegrees";
constexpr char kDoorHingeRightKey[] = "DoorHingeRight";

// Sharing tolerances: settings closer than these are stored once.
constexpr double kWallSpecThicknessMatch = 0.0005;
// The thickest wall a file may hold: far thicker than any page, and within what the band's faces
// and the searches that trim them can work with in the time of a drawing (a wall far thicker than
// it is long crosses its own faces at every piece). A thickness beyond it, or below 0, is no
// thickness, and the wall keeps the one it has.
constexpr double kLargestStoredWallThickness = 1e6;
// The tolerances in this group are compared with a strict less-than, so a difference equal to the
// tolerance already makes two settings distinct.
constexpr double kWallSpecMiterLimitMatch = 0.01;
constexpr double kWallSpecFractionMatch = 0.005;
constexpr double kWallSpecDoorDegreesMatch = 1.0;
// A match point this close to the origin is not written (it reads back as the origin).
constexpr double kWallMatchPointUnset = 0.0001;

// The two keys under which one match point may be found. The writer uses only the first; the
// reader accepts both.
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
// The menu texts of the corner shapes, in code order: the joined and arrow shapes, never offered
// in menus, all show as the miter.
constexpr std::array<const char *, 14> kCornerMenuTexts{"Relief", "Open",  "Extend", "Miter", "Round",
                                                        "Butt",   "Miter", "Miter",  "Miter", "Miter",
                                                        "Miter",  "Miter", "Miter",  "Miter"};
// The names are distinct, so the order of this table does not affect which code a name gives,
// unlike the corner table, whose order decides between equal menu texts.
constexpr std::array<std::pair<std::uint32_t, const char *>, 3> kJoinNames{{
    {kWallJoinRound, "Round"},
    {kWallJoinMiter, "Miter"},
    {kWallJoinBevel, "Bevel"},
}};
constexpr std::array<std::pair<std::uint32_t, const char *>, 3> kDimensionNames{{
    {kWallDimensionCenter, "Center"},
    {kWallDimensionOutside, "Outside"},
    {kWallDimensionInside, "Inside"},
}};

// Every key the reader takes; the rest of a stored dictionary is kept as it was.
bool isKnownWallSpecKey(QStringView key)
{
    // A new key must be added here and the count raised with it. A key the loader reads but this
    // list lacks would also land in the unknown entries, which targetMatches compares exactly, so
    // walls within the tolerances would stop sharing. With the count too high, the spare elements
    // would be null names. The reply index key is listed so that it is not kept as if it were a
    // setting.
    static const std::array<const char *, 31> known{
        kArchiveReplyIndexKey, kWallSpecClassKey, kWallThicknessKey, kWallMiterLimitKey, kAutoMateKey,
        kStartJoinKey, kEndJoinKey, kNodesJoinKey, kStartLeftKey, kEndLeftKey, kStartRightKey, kEndRightKey,
        kStartMatedKey, kEndMatedKey, kCornerPreferenceKey, kWallDimensionKey, kWindowThicknessFractionKey,
        kWindowApproachFractionKey, kBayWindowOutFractionKey, kBayWindowAlongFractionKey, kDoorAngleDegreesKey,
        kDoorArcDegreesKey, kDoorHingeRightKey, kStartLeftMatchKeys.point, kStartLeftMatchKeys.olderPoint,
        kEndLeftMatchKeys.point, kEndLeftMatchKeys.olderPoint, kStartRightMatchKeys.point,
        kStartRightMatchKeys.olderPoint, kEndRightMatchKeys.point, kEndRightMatchKeys.olderPoint};
    return std::any_of(known.begin(), known.end(), [key](const char *name) { return key == QLatin1String(name); });
}

// Returns no name for a code outside the table, which the writers use to leave the key out
// altogether.
template <std::size_t N>
std::optional<QString> nameOf(const std::array<std::pair<std::uint32_t, const char *>, N> &names, std::uint32_t code)
{
    for (const auto &[known, name] : names) {
        if (known == code)
            return QString::fromLatin1(name);
    }
    return std::nullopt;
}

// The comparison is exact, including case. An unmatched name gives no code, so that each caller
// can choose its own fallback.
template <std::size_t N>
std::optional<std::uint32_t> codeOf(const std::array<std::pair<std::uint32_t, const char *>, N> &names, QStringView text)
{
    for (const auto &[code, name] : names) {
        if (text == QLatin1String(name))
            return code;
    }
    return std::nullopt;
}

// No result means the entry is missing or unusable, and the callers then leave the field as it is.
// That keeps a damaged number from replacing a setting with 0.
std::optional<double> storedNumber(const PlistDictionary &propertyList, const char *key)
{
    const PlistValue &value = propertyList.value(QString::fromLatin1(key));
    if (value.isNone())
        return std::nullopt;
    // A text that does not start as a number ("inf", "nan", a word) is no number: reading it as
    // 0 would give a wall no thickness.
    if (value.isString()) {
        const QString text = value.toString().trimmed();
        // Steps over one sign, so that "-.5" is judged by its "." and accepted. A lone "-" has
        // nothing after the sign and an empty text has nothing at all; the length test rejects
        // both before at() could read past the end.
        const qsizetype first = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
        if (first >= text.size() || !(text.at(first).isDigit() || text.at(first) == u'.'))
            return std::nullopt;
    }
    const double number = plistDoubleValue(value);
    // Still needed after the text test, because a value that is not stored as text skips that
    // test.
    return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

// The loader compares with exactly "YES", so any other text reads as false.
QString yesNo(bool flag)
{
    return flag ? QStringLiteral("YES") : QStringLiteral("NO");
}

// Numbers and flags are stored as text too. The loader depends on this for flags and names, as it
// ignores values of another type there.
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

// The old name is tested before the table because the table does not hold it; without this line it
// would read as Open.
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

std::optional<QString> CLVWallSpec::wallDimensionArchiveName(std::uint32_t dimension)
{
    return nameOf(kDimensionNames, dimension);
}

std::uint32_t CLVWallSpec::wallDimensionFromArchiveName(QStringView name)
{
    return codeOf(kDimensionNames, name).value_or(kWallDimensionCenter);
}

// The localised form is the translation of the archive name. A code without a name gives no result
// in either form.
std::optional<QString> CLVWallSpec::wallDimensionName(std::uint32_t dimension, bool localize)
{
    const std::optional<QString> name = wallDimensionArchiveName(dimension);
    return name && localize ? std::optional<QString>(clvLocalizedString(*name)) : name;
}

// Must be called with the same localize setting that produced the name: a translated text compared
// with archive names finds nothing and reads as the centre line.
std::uint32_t CLVWallSpec::wallDimensionFromString(const QString &name, bool localize)
{
    for (std::uint32_t dimension : {kWallDimensionCenter, kWallDimensionOutside, kWallDimensionInside}) {
        if (wallDimensionName(dimension, localize) == name)
            return dimension;
    }
    return kWallDimensionCenter;
}

// The texts are translated on the first call and then kept, so a language change later in the
// process does not reach them. The three codes are all in kDimensionNames, so each dereference has
// a value.
const QStringList &CLVWallSpec::wallDimensionNameStrings()
{
    static const QStringList names{*wallDimensionName(kWallDimensionCenter, true),
                                   *wallDimensionName(kWallDimensionOutside, true),
                                   *wallDimensionName(kWallDimensionInside, true)};
    return names;
}

std::optional<QString> CLVWallSpec::wallCornerShapeName(std::uint32_t shape, bool localize)
{
    // This test also guards the subtraction below: the codes are unsigned, so one below Relief
    // would wrap round to a huge array index.
    if (shape < kWallCornerRelief || shape > kWallCornerDotArrow)
        return std::nullopt;
    if (!localize)
        return cornerShapeArchiveName(shape);
    // The codes run without a gap, so the distance from Relief is the position in the table: Round
    // is 66229 - 66225 = 4, the fifth text. Inserting a code in the middle would shift every text
    // after it.
    return clvLocalizedString(QString::fromLatin1(kCornerMenuTexts[shape - kWallCornerRelief]));
}

// Without localize the archive names are expected, so "Half Back" gives Relief while the menu word
// "Relief" falls back to Open.
std::uint32_t CLVWallSpec::wallCornerShapeFromString(QStringView name, bool localize)
{
    if (!localize)
        return cornerShapeFromArchiveName(name);
    // Several codes show the same menu text, so the order of kCornerNames decides. The plain miter
    // stands before the joined and arrow shapes there, so the text for "Miter" gives 66228 and not
    // 66235.
    for (const auto &[code, archiveName] : kCornerNames) {
        if (wallCornerShapeName(code, true) == name)
            return code;
    }
    return kWallCornerOpen;
}

// Entry i belongs to code kWallCornerRelief + i. The list has one entry for each code, so the
// miter text occurs repeatedly and a search by text finds the plain miter at index 3.
const QStringList &CLVWallSpec::wallCornerShapeNameStrings()
{
    static const QStringList names = [] {
        QStringList list;
        for (std::uint32_t shape = kWallCornerRelief; shape <= kWallCornerDotArrow; ++shape)
            list.append(*wallCornerShapeName(shape, true));
        return list;
    }();
    return names;
}

std::optional<QString> CLVWallSpec::wallMatchStyleName(std::uint32_t style, bool localize)
{
    const std::optional<QString> name = joinStyleArchiveName(style);
    return name && localize ? std::optional<QString>(clvLocalizedString(*name)) : name;
}

// Bevel is not tried in the loop because it is also the result when nothing matches.
std::uint32_t CLVWallSpec::wallMatchStyleFromString(QStringView name, bool localize)
{
    for (std::uint32_t style : {kWallJoinRound, kWallJoinMiter}) {
        if (wallMatchStyleName(style, localize) == name)
            return style;
    }
    return kWallJoinBevel;
}

// The order follows the codes, so an index here is the code minus kWallJoinBevel. It differs from
// the order in kJoinNames.
const QStringList &CLVWallSpec::wallMatchStyleNameStrings()
{
    static const QStringList names{*wallMatchStyleName(kWallJoinBevel, true), *wallMatchStyleName(kWallJoinRound, true),
                                   *wallMatchStyleName(kWallJoinMiter, true)};
    return names;
}

CLVWallSpec CLVWallSpec::newWallSpec()
{
    // Taken by value, so clearing the joins below changes the copy and not the shared default.
    CLVWallSpec spec = userDefaultWallSpec();
    // The shared default was cleared when it was loaded, but it is handed out as a mutable
    // reference and may have been given joins since.
    spec.clearWallSpecMates();
    return spec;
}

void CLVWallSpec::clearWallSpecMates()
{
    deleteConnections();
    // The four corners are visited through pointers so that one switch changes each in place. The
    // match points are not touched here.
    for (std::uint32_t *shape : {&values_.startLeft, &values_.endLeft, &values_.startRight, &values_.endRight}) {
        switch (*shape) {
        case kWallCornerJoinedRelief:
            *shape = kWallCornerRelief;
            break;
        case kWallCornerJoinedBevel:
            *shape = kWallCornerMiter;
            break;
        case kWallCornerJoinedRound:
            *shape = kWallCornerRound;
            break;
        case kWallCornerJoinedMiter:
            *shape = kWallCornerExtend;
            break;
        // Free shapes, Joint Relief and the arrow shapes stay as they are, so calling this twice
        // gives the same result as calling it once.
        default:
            break;
        }
    }
}

// Only the thickness, the three joins and the four corners are replaced; the miter limit, corner
// preference, joined flags and opening settings keep their values.
void CLVWallSpec::loadWallAttributesWithGraphicStyle(const CLVGraphicStyle &style)
{
    values_.wallThickness = style.lineWidth();
    // Stays empty for a value outside the cases below, and the three joins are then left alone.
    // The corner value further down works the same way.
    std::optional<std::uint32_t> join;
    switch (style.lineJoinStyle()) {
    case LineJoin::Miter:
        join = kWallJoinMiter;
        break;
    case LineJoin::Round:
        join = kWallJoinRound;
        break;
    case LineJoin::Bevel:
        join = kWallJoinBevel;
        break;
    }
    if (join)
        values_.startJoin = values_.endJoin = values_.nodesJoin = *join;
    std::optional<std::uint32_t> corner;
    switch (style.lineCapStyle()) {
    case LineCap::Butt:
        corner = kWallCornerButt;
        break;
    case LineCap::Round:
        corner = kWallCornerRound;
        break;
    case LineCap::Square:
        corner = kWallCornerExtend;
        break;
    }
    if (corner)
        values_.startLeft = values_.endLeft = values_.startRight = values_.endRight = *corner;
}

// Returns the one object itself: a change made through the reference shows in every wall created
// afterwards, but not in walls that already hold a copy.
CLVWallSpec &userDefaultWallSpec()
{
    static CLVWallSpec *shared = [] {
        // Never deleted, so the reference stays valid even while static objects are being
        // destroyed at exit.
        auto *spec = new CLVWallSpec();
        const PlistValue &stored = UserDefaults::standard().value(QString::fromLatin1(kWallSpecDefaultsKey));
        // With no stored dictionary, the factory settings from the default constructor remain.
        if (stored.isDictionary())
            spec->loadPropertyListRepresentation(stored);
        // The stored default may come from a wall that was joined, so its flags and joined shapes
        // are cleared after loading, not before.
        spec->clearWallSpecMates();
        return spec;
    }();
    return *shared;
}

// Builds the complete set apart from the match points, which only addDynamicProperties writes. The
// flags and corner shapes put in here are this wall's own; other walls that share the entry
// override them with theirs.
PlistDictionary CLVWallSpec::sharedPropertyList(const ArchiveWriting &writing) const
{
    // Unknown entries first, so that a known key always carries this version's value.
    PlistDictionary propertyList = values_.unknown;
    const int digits = writing.digits;
    const auto put = [&propertyList](const char *key, const QString &text) { putWallText(propertyList, key, text); };
    // A code without a name writes no entry, so a later load keeps whatever value the receiving
    // object has.
    const auto putName = [&put](const char *key, const std::optional<QString> &name) {
        if (name)
            put(key, *name);
    };
    const auto putNumber = [&put, digits](const char *key, double value) { put(key, compactNumberString(digits, value)); };
    put(kWallSpecClassKey, QString::fromLatin1(kCLVWallSpecClassName));
    putNumber(kWallThicknessKey, values_.wallThickness);
    putNumber(kWallMiterLimitKey, values_.miterLimit);
    putName(kCornerPreferenceKey, cornerShapeArchiveName(values_.cornerPreference));
    put(kAutoMateKey, yesNo(values_.autoMate));
    putName(kStartJoinKey, joinStyleArchiveName(values_.startJoin));
    putName(kEndJoinKey, joinStyleArchiveName(values_.endJoin));
    putName(kNodesJoinKey, joinStyleArchiveName(values_.nodesJoin));
    putName(kWallDimensionKey, wallDimensionArchiveName(values_.dimension));
    putNumber(kWindowThicknessFractionKey, values_.windowThicknessFraction);
    putNumber(kWindowApproachFractionKey, values_.windowApproachFraction);
    putNumber(kBayWindowOutFractionKey, values_.bayWindowOutFraction);
    putNumber(kBayWindowAlongFractionKey, values_.bayWindowAlongFraction);
    putNumber(kDoorAngleDegreesKey, values_.doorAngleDegrees);
    putNumber(kDoorArcDegreesKey, values_.doorArcDegrees);
    put(kDoorHingeRightKey, yesNo(values_.doorHingeRight));
    put(kStartMatedKey, yesNo(values_.startMated));
    put(kEndMatedKey, yesNo(values_.endMated));
    putName(kStartLeftKey, cornerShapeArchiveName(values_.startLeft));
    putName(kEndLeftKey, cornerShapeArchiveName(values_.endLeft));
    putName(kStartRightKey, cornerShapeArchiveName(values_.startRight));
    putName(kEndRightKey, cornerShapeArchiveName(values_.endRight));
    return propertyList;
}

PlistValue CLVWallSpec::propertyListRepresentation(const ArchiveWriting &writing)
{
    // The search has to come first: storing straight away would add a second entry for settings
    // that are already in the store.
    PlistValue shared = archiveMatchIndex(writing);
    if (!shared.isNone())
        return shared;
    return storePropertyList(sharedPropertyList(writing), writing);
}

void CLVWallSpec::addDynamicProperties(PlistDictionary &propertyList, const ArchiveWriting &writing)
{
    const int digits = writing.digits;
    const auto put = [&propertyList](const char *key, const QString &text) { putWallText(propertyList, key, text); };
    // The flags are written even when they are NO. The loader falls back to the stored dictionary
    // for a missing flag, so a free wall sharing the entry of a joined one would otherwise read
    // back as joined.
    put(kStartMatedKey, yesNo(values_.startMated));
    put(kEndMatedKey, yesNo(values_.endMated));
    for (const auto &[keys, point] : {std::pair{kStartLeftMatchKeys, values_.startLeftMatch}, std::pair{kEndLeftMatchKeys, values_.endLeftMatch},
                                      std::pair{kStartRightMatchKeys, values_.startRightMatch},
                                      std::pair{kEndRightMatchKeys, values_.endRightMatch}}) {
        // The distance counts, not the single coordinates: (0.00005, 0.00005) lies about 0.00007
        // from the origin and is left out, while (0.0001, 0.0001) lies about 0.00014 away and is
        // written.
        if (std::hypot(point.x, point.y) > kWallMatchPointUnset)
            put(keys.point, compactPointString(digits, point));
    }
    // The loader never looks in the shared dictionary for these, so each wall has to carry all
    // four itself.
    for (const auto &[key, shape] : {std::pair{kStartLeftKey, values_.startLeft}, std::pair{kEndLeftKey, values_.endLeft},
                                     std::pair{kStartRightKey, values_.startRight}, std::pair{kEndRightKey, values_.endRight}}) {
        if (const std::optional<QString> name = cornerShapeArchiveName(shape))
            put(key, *name);
    }
}

void CLVWallSpec::loadPropertyListRepresentation(const PlistValue &written)
{
    // When nothing can be resolved the function returns before the first assignment, so the object
    // keeps all its values, the match points and unknown entries included.
    const std::optional<PlistDictionary> resolved = resolveDictionary(written);
    if (!resolved)
        return;
    // What this wall wrote itself (a reply or a plain dictionary); an index alone holds none.
    const PlistDictionary own = written.isDictionary() ? written.toDictionary() : PlistDictionary();
    // An entry that is not text counts as missing, which keeps the field's present value.
    const auto text = [](const PlistDictionary &propertyList, const char *key) -> std::optional<QString> {
        const PlistValue &value = propertyList.value(QString::fromLatin1(key));
        return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
    };
    // The corner shapes belong to each wall: only the wall's own entries are read for them (the
    // shared dictionary holds those of the first wall that was stored).

    for (const auto &[keys, field] : {std::pair{kStartLeftMatchKeys, &values_.startLeftMatch}, std::pair{kEndLeftMatchKeys, &values_.endLeftMatch},
                                      std::pair{kStartRightMatchKeys, &values_.startRightMatch},
                                      std::pair{kEndRightMatchKeys, &values_.endRightMatch}}) {
        *field = Point{};
        // The point has just been reset to the origin, because the writer leaves out points near
        // it: a missing entry means the origin here, not "keep the old value" as it does for the
        // other fields.
        const PlistValue &older = own.value(QString::fromLatin1(keys.olderPoint));
        if (older.isDictionary())
            *field = pointFromPlist(older.toDictionary());
        else if (const std::optional<QString> point = text(own, keys.point))
            *field = pointFromString(*point);
    }
    // For a bare index the wall's own dictionary is empty, so all four shapes keep the values they
    // had before the load.
    for (const auto &[key, field] : {std::pair{kStartLeftKey, &values_.startLeft}, std::pair{kEndLeftKey, &values_.endLeft},
                                     std::pair{kStartRightKey, &values_.startRight}, std::pair{kEndRightKey, &values_.endRight}}) {
        if (const std::optional<QString> name = text(own, key))
            *field = cornerShapeFromArchiveName(*name);
    }
    // The joined flags belong to each wall too: the stored dictionary holds the first wall's,
    // and walls joined at different ends share one, so the reply's own flags win.
    for (const auto &[key, field] : {std::pair{kStartMatedKey, &values_.startMated}, std::pair{kEndMatedKey, &values_.endMated}}) {
        if (const std::optional<QString> flag = text(own, key) ? text(own, key) : text(*resolved, key))
            *field = *flag == QLatin1String("YES");
    }
    // Both bounds belong to the range: 0 and 1000000 are taken, while -1 or 1000001 leaves the
    // present thickness in place.
    if (const std::optional<double> thickness = storedNumber(*resolved, kWallThicknessKey);
        thickness && *thickness >= 0 && *thickness <= kLargestStoredWallThickness)
        values_.wallThickness = *thickness;
    if (const std::optional<double> limit = storedNumber(*resolved, kWallMiterLimitKey))
        values_.miterLimit = *limit;
    if (const std::optional<QString> flag = text(*resolved, kAutoMateKey))
        values_.autoMate = *flag == QLatin1String("YES");
    if (const std::optional<QString> flag = text(*resolved, kDoorHingeRightKey))
        values_.doorHingeRight = *flag == QLatin1String("YES");
    // A missing name and an unknown one differ: without an entry the join keeps its value, but a
    // text outside the table sets it to Bevel.
    for (const auto &[key, field] : {std::pair{kStartJoinKey, &values_.startJoin}, std::pair{kEndJoinKey, &values_.endJoin},
                                     std::pair{kNodesJoinKey, &values_.nodesJoin}}) {
        if (const std::optional<QString> name = text(*resolved, key))
            *field = joinStyleFromArchiveName(*name);
    }
    if (const std::optional<QString> name = text(*resolved, kCornerPreferenceKey))
        values_.cornerPreference = cornerShapeFromArchiveName(*name);
    if (const std::optional<QString> name = text(*resolved, kWallDimensionKey))
        values_.dimension = wallDimensionFromArchiveName(*name);
    for (const auto &[key, field] : {std::pair{kWindowThicknessFractionKey, &values_.windowThicknessFraction},
                                     std::pair{kWindowApproachFractionKey, &values_.windowApproachFraction},
                                     std::pair{kBayWindowOutFractionKey, &values_.bayWindowOutFraction},
                                     std::pair{kBayWindowAlongFractionKey, &values_.bayWindowAlongFraction},
                                     std::pair{kDoorAngleDegreesKey, &values_.doorAngleDegrees},
                                     std::pair{kDoorArcDegreesKey, &values_.doorArcDegrees}}) {
        if (const std::optional<double> number = storedNumber(*resolved, key))
            *field = *number;
    }
    // Emptied first, so that entries from an earlier load are not written back with the new
    // settings.
    values_.unknown = PlistDictionary();
    for (const auto &[key, value] : *resolved) {
        // Anything not on the list is copied whole, whatever its type, and sharedPropertyList puts
        // it back on the next write.
        if (!isKnownWallSpecKey(key))
            values_.unknown.insert(key, value);
    }
}

// A wall that matches reads back the stored numbers, not its own, so each tolerance is also the
// largest change that sharing can cause: a door angle of 45.9 matched to a stored 45 returns as
// 45.
bool CLVWallSpec::targetMatches(const CLVArchiveStoreTargetO &candidate) const
{
    // A candidate that is not a wall specification gives null here and can never match.
    const auto *other = archiveTargetAs<CLVWallSpec>(candidate);
    if (!other)
        return false;
    const Values &a = values_;
    const Values &b = other->values_;
    // Closeness does not carry over from one pair to the next: 45 matches 45.9 and 45.9 matches
    // 46.8, but 45 does not match 46.8. Which walls share can therefore depend on which was stored
    // first. A value that is not a number matches nothing, not even itself.
    const auto near = [](double x, double y, double tolerance) { return std::fabs(x - y) < tolerance; };
    return a.cornerPreference == b.cornerPreference && near(a.wallThickness, b.wallThickness, kWallSpecThicknessMatch)
           && a.autoMate == b.autoMate && a.startJoin == b.startJoin && a.endJoin == b.endJoin
           && a.nodesJoin == b.nodesJoin && near(a.miterLimit, b.miterLimit, kWallSpecMiterLimitMatch)
           && a.dimension == b.dimension
           && near(a.windowThicknessFraction, b.windowThicknessFraction, kWallSpecFractionMatch)
           && near(a.windowApproachFraction, b.windowApproachFraction, kWallSpecFractionMatch)
           && near(a.bayWindowAlongFraction, b.bayWindowAlongFraction, kWallSpecFractionMatch)
           && near(a.bayWindowOutFraction, b.bayWindowOutFraction, kWallSpecFractionMatch)
           && near(a.doorAngleDegrees, b.doorAngleDegrees, kWallSpecDoorDegreesMatch)
           && near(a.doorArcDegrees, b.doorArcDegrees, kWallSpecDoorDegreesMatch) && a.doorHingeRight == b.doorHingeRight
           // What this version cannot read could differ in anything: shared only when equal.
           && a.unknown == b.unknown;
}

// The copy constructor takes the settings and leaves the archive store behind, so the copy is
// independent: later edits to this wall do not alter it.
std::shared_ptr<const CLVArchiveStoreTargetO> CLVWallSpec::archiveCopy() const
{
    return std::make_shared<const CLVWallSpec>(*this);
}

} // namespace velloran
