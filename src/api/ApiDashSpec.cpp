/*
 * Converts dash patterns between their stored form and JSON, and matches them against the named
 * list the context supplies. A name is first brought up to date, then looked up, and the entry
 * found is copied. Explicit lengths are checked and put into a mutable pattern before the phase is
 * set, because the phase is stored as a fraction of their total. Reading multiplies that fraction
 * by the total again.
 */
#include "api/ApiDashSpec.h"

#include "api/ApiAttributeSwap.h"
#include "api/ApiBuilderStatus.h"
#include "api/ApiRequestFrame.h"
#include "attributes/CLVDashPattern.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace velloran {

namespace {

// Below this total the pattern has no length to place a phase along.
constexpr double kApiDashMinimumTotalForPhase = 0.001;

// The function answers a reference, so the empty list is static: a local one would be gone on
// return.
const std::vector<std::shared_ptr<const CLVDashPattern>> &apiNamedDashes(const ApiContext &context)
{
    static const std::vector<std::shared_ptr<const CLVDashPattern>> none;
    return context.namedDashes ? context.namedDashes() : none;
}

bool isNoneText(const QJsonValue &value)
{
    return value.isString() && value.toString().compare(QLatin1String("none"), Qt::CaseInsensitive) == 0;
}

// The lengths of a pattern array, or none when it has fewer than two, a value that is no finite
// number of 0 or more, or only zeros.
std::optional<std::vector<double>> dashLengthsOfArray(const QJsonArray &array)
{
    // Only the minimum is checked, not that lengths come in pairs: [6, 2, 1] is kept as three
    // lengths.
    if (array.size() < 2)
        return std::nullopt;
    std::vector<double> lengths;
    lengths.reserve(static_cast<std::size_t>(array.size()));
    bool anyPositive = false;
    for (const QJsonValue &element : array) {
        if (!element.isDouble())
            return std::nullopt;
        const double length = element.toDouble();
        if (!std::isfinite(length) || length < 0)
            return std::nullopt;
        // A single zero is allowed as long as another length is positive: [0, 4] passes and [0, 0]
        // does not.
        anyPositive = anyPositive || length > 0;
        lengths.push_back(length);
    }
    if (!anyPositive)
        return std::nullopt;
    return lengths;
}

std::shared_ptr<const CLVDashPattern> namedDashCopy(const QString &name, const ApiContext &context, int *status, QString *message)
{
    // The renaming comes first, so "Short" looks for "Dotted" even if the list holds an entry
    // called "Short".
    const QString current = apiCurrentDashNameForLegacyName(name);
    for (const std::shared_ptr<const CLVDashPattern> &entry : apiNamedDashes(context)) {
        // The caller gets a copy of its own, not the object the list shares. An entry without a
        // name is passed over, so an empty text finds nothing.
        if (entry && !entry->nameDash().isEmpty() && entry->nameDash().compare(current, Qt::CaseInsensitive) == 0)
            return std::make_shared<const CLVDashPattern>(*entry);
    }
    return apiBuilderRefuses<CLVDashPattern>(422, QStringLiteral("unknown dash name; GET /v1/dash-patterns for the builtin names"), status, message);
}

} // namespace

PlistArray apiPatternArrayFromDash(const CLVDashPattern &dash)
{
    PlistArray lengths;
    const Index count = dash.countDash();
    // The count is tested for 0 and below before the cast, since a negative number would become a
    // huge unsigned one. The comparison with the size keeps the loop inside the vector.
    if (count <= 0 || static_cast<std::size_t>(count) > dash.patternDash().size())
        return lengths;
    for (Index i = 0; i < count; ++i)
        lengths.append(PlistValue::real(dash.patternDash()[static_cast<std::size_t>(i)]));
    return lengths;
}

PlistValue apiDashSpecForGraphic(const CLVGraphic &graphic, const ApiContext &context)
{
    const std::shared_ptr<const CLVDashPattern> dash = graphic.acceptsDashes() ? graphic.dashPattern() : nullptr;
    // The switch decides, not the lengths: a pattern that is off reads "none" even when it still
    // holds lengths.
    if (!dash || !dash->dash())
        return PlistValue::string(QStringLiteral("none"));
    PlistDictionary spec;
    spec.insert(QStringLiteral("pattern"), PlistValue(apiPatternArrayFromDash(*dash)));
    // For the pattern [8, 4] and a stored phase of 0.25 the answer is 0.25 * 12 = 3.
    spec.insert(QStringLiteral("phase"), PlistValue::real(dash->phaseDash() * dash->totalDashLength()));
    if (const std::optional<QString> name = apiBuiltinNameMatchingDash(dash.get(), context))
        spec.insert(QStringLiteral("name"), PlistValue::string(*name));
    return PlistValue(std::move(spec));
}

std::optional<QString> apiBuiltinNameMatchingDash(const CLVDashPattern *dash, const ApiContext &context)
{
    if (!dash)
        return std::nullopt;
    for (const std::shared_ptr<const CLVDashPattern> &entry : apiNamedDashes(context)) {
        // The phase takes no part in the match, so a named pattern that was only shifted still
        // reports its name. Of two entries with the same lengths, the earlier gives the name.
        if (entry && !entry->nameDash().isEmpty() && entry->matchesPattern(*dash, false))
            return entry->nameDash();
    }
    return std::nullopt;
}

QString apiCurrentDashNameForLegacyName(const QString &name)
{
    // Whole names are compared and the result is not looked up again, so each old name has to lead
    // straight to its current one. "Long Dash" itself matches no row and comes back unchanged.
    static const std::pair<const char *, const char *> renamed[] = {
        {"Long", "Long Dash"},         {"Dash Space", "Dash Dot Tight"}, {"Short Space", "Long Dash Tight"},
        {"Long Space", "Sparse Dot"}, {"Space Space", "Dot Dash"},      {"Short", "Dotted"},
    };
    for (const auto &[legacy, current] : renamed) {
        if (name.compare(QLatin1String(legacy), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(current);
    }
    return name;
}

PlistArray apiBuiltinDashCatalog(const ApiContext &context)
{
    PlistArray catalog;
    for (const std::shared_ptr<const CLVDashPattern> &entry : apiNamedDashes(context)) {
        // Skips the same entries as the lookups do: without a name, a client could not ask for
        // them.
        if (!entry || entry->nameDash().isEmpty())
            continue;
        PlistDictionary item;
        item.insert(QStringLiteral("name"), PlistValue::string(entry->nameDash()));
        item.insert(QStringLiteral("pattern"), PlistValue(apiPatternArrayFromDash(*entry)));
        catalog.append(PlistValue(std::move(item)));
    }
    return catalog;
}

std::shared_ptr<const CLVDashPattern> apiDashPatternFromSpec(const QJsonValue &spec, const ApiContext &context, int *status,
                                                             QString *message)
{
    apiBuilderStarts(status, message);
    // This has to come before the name lookup, which would otherwise search the list for "none".
    if (isNoneText(spec))
        return std::make_shared<const CLVDashPattern>();
    if (spec.isString())
        return namedDashCopy(spec.toString(), context, status, message);
    if (!spec.isObject())
        return apiBuilderRefuses<CLVDashPattern>(400, QStringLiteral("dash must be \"none\", a builtin name, or { \"pattern\": [...], \"phase\": n }"), status,
                           message);
    const QJsonObject object = spec.toObject();
    const QJsonValue pattern = object.value(QStringLiteral("pattern"));
    // An array decides alone: if it is bad the spec is refused, even with a valid "name" beside
    // it. A "pattern" of another type is passed over and the name is tried.
    if (pattern.isArray()) {
        const std::optional<std::vector<double>> lengths = dashLengthsOfArray(pattern.toArray());
        if (!lengths)
            return apiBuilderRefuses<CLVDashPattern>(422, QStringLiteral("dash pattern must be an array of at least 2 non-negative numbers, with at least one positive"),
                               status, message);
        const QJsonValue phase = object.value(QStringLiteral("phase"));
        // An infinite phase would leave no fraction to keep: refused rather than stored as NaN.
        if (phase.isDouble() && !std::isfinite(phase.toDouble()))
            return apiBuilderRefuses<CLVDashPattern>(422, QStringLiteral("dash phase must be a finite number"), status, message);
        CLVMutableDashPattern dash;
        dash.setDash(true);
        dash.setCountDash(static_cast<Index>(lengths->size()));
        dash.setPatternDash(*lengths);
        // Asked only after count and lengths are set, since the total depends on them.
        const double total = dash.totalDashLength();
        if (phase.isDouble() && phase.toDouble() > 0 && total > kApiDashMinimumTotalForPhase) {
            double whole = 0;
            // Whole repeats are dropped: for [6, 4] and a phase of 23, 23 / 10 = 2.3 keeps 0.3,
            // which reads back as 3. A phase of 0 or less never gets here, so the pattern keeps
            // the phase it was made with.
            dash.setPhaseDash(std::modf(phase.toDouble() / total, &whole));
        }
        // The immutable pattern is built from the property list of the mutable one, so a setting
        // reaches the result only if that list carries it.
        return std::make_shared<const CLVDashPattern>(dash.propertyListRepresentation());
    }
    if (const QJsonValue name = object.value(QStringLiteral("name")); name.isString())
        return namedDashCopy(name.toString(), context, status, message);
    return apiBuilderRefuses<CLVDashPattern>(400, QStringLiteral("dash requires \"none\", a builtin name, or a \"pattern\" array"), status, message);
}

void apiSetDashPattern(std::shared_ptr<const CLVDashPattern> dash, CLVGraphic &graphic, CLVDocument &document)
{
    apiSwapAttribute<CLVDashPattern>(
        std::move(dash), graphic, document, [](CLVGraphic &g) { return g.dashPattern(); },
        [](CLVGraphic &g, std::shared_ptr<const CLVDashPattern> d) { g.setDashPattern(std::move(d)); });
}

} // namespace velloran
