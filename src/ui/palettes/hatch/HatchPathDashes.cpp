/*
 * Turns the dash patterns of a hatch's families into named pop-up entries, and one pattern into
 * its value text. Both entry builders walk the families in order, pass over those without a dash
 * in force, look the others up among the named patterns and store renamed copies. A family's
 * number is its place among all families, solid ones included, so a solid family followed by an
 * unnamed dashed one gives "Dash:2 (2)". No path pointer may be null, since each is dereferenced.
 */
#include "ui/palettes/hatch/HatchPathDashes.h"

#include "attributes/CLVDashPattern.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NumberText.h"

#include <cmath>

namespace velloran {

namespace {

// A phase at or below this shows no bracket.
constexpr double kHatchDashPhaseShown = 0.001;

QString hatchDashWord()
{
    return clvLocalizedString(QStringLiteral("Dash"));
}

// The rename happens on a mutable copy, so the pattern shared with the hatch or the named list
// keeps its own name.
std::shared_ptr<const CLVDashPattern> hatchDashNamedCopy(const CLVDashPattern &pattern, QString name)
{
    CLVMutableDashPattern copy(pattern);
    copy.setNameDash(std::move(name));
    return std::make_shared<const CLVDashPattern>(copy);
}

Index hatchDashNamedMatch(const CLVDashPattern &pattern, const DashPatternList &named)
{
    // Null slots are stepped over but still counted, so the result indexes the caller's list
    // directly. The first match wins, and the false leaves the phase out of the comparison.
    for (std::size_t i = 0; i < named.size(); ++i) {
        if (named[i] && pattern.matchesPattern(*named[i], false))
            return Index(i);
    }
    return kNotFound;
}

// The pattern's own name, localised; the localised "Dash" when it has none.
QString hatchDashOwnName(const CLVDashPattern &pattern)
{
    return pattern.nameDash().isEmpty() ? hatchDashWord() : clvLocalizedString(pattern.nameDash());
}

} // namespace

HatchDashPopupEntries hatchDashTabEntries(const std::vector<std::shared_ptr<const CLVHatchPath>> &paths, Index inspected,
                                          const DashPatternList &named)
{
    HatchDashPopupEntries result;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::shared_ptr<const CLVDashPattern> &dash = paths[i]->dashPatternHatchPath();
        if (!dash || !dash->dash())
            continue;
        const Index number = Index(i) + 1;
        bool shared = false;
        // The true makes the phase count here, so two families that differ only in phase do not
        // share an entry through this test.
        for (std::size_t e = 0; e < result.entries.size(); ++e) {
            if (!dash->matchesPattern(*result.entries[e], true))
                continue;
            // The entry's closing parenthesis gives way to this family's number.
            const QString name = result.entries[e]->nameDash();
            // For families 1 and 3 with one pattern, "Dash:1 (1)" loses its last character and
            // becomes "Dash:1 (1, 3)". This relies on every entry name ending in the parenthesis,
            // as both forms built below do.
            result.entries[e] = hatchDashNamedCopy(*result.entries[e], QStringLiteral("%1, %2)").arg(name.chopped(1)).arg(number));
            if (Index(i) == inspected && result.selectedEntry == kNotFound)
                result.selectedEntry = Index(e);
            shared = true;
            break;
        }
        if (shared)
            continue;
        const Index match = hatchDashNamedMatch(*dash, named);
        if (match != kNotFound)
            result.entries.push_back(hatchDashNamedCopy(*named[std::size_t(match)], QStringLiteral("%1 (%2)").arg(hatchDashOwnName(*dash)).arg(number)));
        else
            result.entries.push_back(hatchDashNamedCopy(*dash, QStringLiteral("%1:%2 (%3)").arg(hatchDashWord()).arg(number).arg(number)));
        if (Index(i) == inspected) {
            if (result.selectedEntry == kNotFound)
                result.selectedEntry = Index(result.entries.size()) - 1;
            result.matchingNamedIndex = match;
        }
    }
    return result;
}

HatchDashPopupEntries hatchPathsTabEntries(const std::vector<std::shared_ptr<const CLVHatchPath>> &paths, Index inspected,
                                           const DashPatternList &named,
                                           const std::function<QString(const CLVDashPattern &)> &valueText)
{
    HatchDashPopupEntries result;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::shared_ptr<const CLVDashPattern> &dash = paths[i]->dashPatternHatchPath();
        if (!dash || !dash->dash()) {
            ++result.solidFamilies;
            continue;
        }
        const Index number = Index(i) + 1;
        const Index match = hatchDashNamedMatch(*dash, named);
        // The pattern's own name is used only when it also equals a named pattern; an unnamed or
        // unmatched one falls back to the dash word.
        const QString base = match != kNotFound && !dash->nameDash().isEmpty() ? clvLocalizedString(dash->nameDash()) : hatchDashWord();
        if (Index(i) == inspected) {
            result.matchingNamedIndex = match;
            // Taken before the push below, so the current size is the index this family's entry is
            // about to get.
            result.selectedEntry = Index(result.entries.size());
        }
        QString name = QStringLiteral("%1:%2 ").arg(base).arg(number);
        const QString values = valueText ? valueText(*dash) : QString();
        // Tests for null, not empty: without a valueText function the name stays "Dash:2 ".
        // Otherwise the space already ending the name and the one in the format give two before
        // the parenthesis.
        if (!values.isNull())
            name = QStringLiteral("%1 ( %2 ) ").arg(name, values);
        result.entries.push_back(hatchDashNamedCopy(*dash, name));
    }
    return result;
}

QString hatchDashValueText(const CLVDashPattern &pattern, const std::function<QString(double points)> &formatLength)
{
    if (!pattern.dash())
        return {};
    QString text = std::fabs(pattern.phaseDash()) > kHatchDashPhaseShown
                       ? QStringLiteral("[%1] ").arg(compactNumberString(kDefaultArchivePrecision, pattern.phaseDash()))
                       : QStringLiteral(" ");
    const std::vector<double> &values = pattern.patternDash();
    // The stored count limits how many values are shown: four values with a count of 2 list the
    // first two, and a negative count lists none.
    const std::size_t count = std::min(values.size(), std::size_t(std::max<Index>(pattern.countDash(), 0)));
    for (std::size_t i = 0; i < count; ++i) {
        text += formatLength(values[i]);
        if (i + 1 < count)
            text += QStringLiteral(", ");
    }
    return text;
}

} // namespace velloran
