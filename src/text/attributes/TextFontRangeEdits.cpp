/*
 * Font edits over a range split it into attribute runs, work out a new font for each run from its
 * own font (or the fall-back font), and store a changed copy of the run's attributes. Size and
 * trait edits set the new font over the whole run, whereas setting a font or a family first checks
 * which characters the font covers. Those two collect what happened over all runs and report
 * through the services after the loop, so a command gives at most one warning however many runs it
 * meets.
 */
#include "text/attributes/TextFontRangeEdits.h"

#include "foundation/LocalizedStrings.h"
#include "text/TextServices.h"
#include "text/attributes/TextAttributeAlerts.h"
#include "text/attributes/TextAttributeRuns.h"
#include "text/attributes/TextFontManager.h"
#include "text/fonts/SymbolFontMapping.h"
#include "text/fonts/TextFontCoverage.h"
#include "text/layout/TextStorage.h"

#include <QHash>

#include <cmath>
#include <functional>
#include <vector>

namespace velloran {

namespace {

// No size computed by a step or a scale goes below one point: text at 0 points can no longer
// be seen, nor scaled back.
constexpr double kSmallestComputedFontSize = 1.0;

// The conversions of one command, each font converted once: a long text has many runs but few
// fonts, and each conversion asks fontconfig about the family's styles.
class FontConversions {
public:
    // Answers are keyed by the source font alone, so one instance must serve a single conversion
    // with fixed parameters; reusing it for another trait or family would return stale fonts.
    template <typename Convert>
    std::optional<QFont> operator()(const QFont &source, Convert convert)
    {
        const auto found = answers_.constFind(source);
        if (found != answers_.cend())
            return *found;
        std::optional<QFont> answer = convert(source);
        // A none is stored too, so a font that cannot be converted is not looked up again for
        // later runs.
        answers_.insert(source, answer);
        return answer;
    }

private:
    QHash<QFont, std::optional<QFont>> answers_;
};

QFont runSourceFont(const TextRunAttributes &attributes)
{
    return attributes.font ? *attributes.font : textFallbackFont();
}

void setRunFont(TextStorage &storage, const TextAttributeRun &run, const QFont &font, CLVRange range)
{
    // The attributes are copied before the change, so whoever else holds the old object is
    // unaffected and the run's other attributes survive. The run must have attributes, and the
    // range may be just a part of it.
    auto changed = std::make_shared<TextRunAttributes>(*run.attributes);
    changed->font = font;
    storage.setAttributes(range, std::move(changed));
}

// Each run's new size from its source size; the answer: whether some font grew past `grewOver`
// of its source size.
bool editFontSizesInRange(Index location, Index length, TextStorage &storage,
                          const std::function<double(double)> &newSize, const std::function<double(double)> &grewOver)
{
    bool grew = false;
    const TextStorageEditing editing(storage);
    for (const TextAttributeRun &run : attributeRunsInRange(storage.attributedText(), location, length)) {
        const QFont source = runSourceFont(*run.attributes);
        const double size = newSize(source.pointSizeF());
        const std::optional<QFont> converted = convertFontToSize(source, size);
        if (!converted)
            continue;
        // The threshold comes from the caller: scaling compares with the old size itself, the
        // other two with its whole part. From 12.5, a step to 13 is measured against 12.
        if (converted->pointSizeF() > grewOver(source.pointSizeF()))
            grew = true;
        setRunFont(storage, run, *converted, run.range);
    }
    return grew;
}

// Sets the font over the run when it covers every character, else over what it covers; answers
// whether the run changed entirely.
bool setCompliantRunFont(TextStorage &storage, const TextAttributeRun &run, const QFont &font)
{
    const QString text = storage.string();
    if (fontCoversAllCharacters(font, text, run.range)) {
        setRunFont(storage, run, font, run.range);
        return true;
    }
    // Characters the font lacks keep the font they had.
    for (const CLVRange &part : compliantRanges(font, text, run.range))
        setRunFont(storage, run, font, part);
    return false;
}

void warnSomeCharactersUnchanged(const QString &family, const TextServices &services)
{
    services.warn(clvLocalizedString(QString::fromLatin1(kSomeCharactersUnchangedTitle)),
                         fontNotChangedMessage(family));
}

} // namespace

bool setFontSizeInRange(Index location, Index length, TextStorage &storage, double size)
{
    return editFontSizesInRange(
        location, length, storage, [size](double) { return size; }, [](double old) { return std::trunc(old); });
}

bool scaleFontSizeInRange(Index location, Index length, TextStorage &storage, bool round, double factor)
{
    // Turned away here because the lower limit of one point would otherwise turn a zero or
    // negative factor into a valid size.
    if (!std::isfinite(factor) || factor <= 0)
        return false;
    return editFontSizesInRange(
        location, length, storage,
        [round, factor](double old) {
            // With a factor of 1.1, 11 points becomes about 12.1, or 12 when rounded. A result
            // such as 0.4 is raised to 1.
            const double target = round ? std::floor(old * factor + 0.5) : old * factor;
            return std::max(target, kSmallestComputedFontSize);
        },
        [](double old) { return old; });
}

bool stepFontSizeInRange(double step, Index location, Index length, TextStorage &storage)
{
    return editFontSizesInRange(
        location, length, storage,
        [step](double old) { return std::max(std::trunc(old) + step, kSmallestComputedFontSize); },
        [](double old) { return std::trunc(old); });
}

void setFontTraitInRange(std::uint64_t trait, bool add, Index location, Index length, TextStorage &storage)
{
    const TextStorageEditing editing(storage);
    FontConversions conversions;
    for (const TextAttributeRun &run : attributeRunsInRange(storage.attributedText(), location, length)) {
        const std::optional<QFont> converted = conversions(runSourceFont(*run.attributes), [&](const QFont &source) {
            return add ? convertFontToHaveTrait(source, trait) : convertFontToNotHaveTrait(source, trait);
        });
        if (converted)
            setRunFont(storage, run, *converted, run.range);
    }
}

void toggleFontTraitInRange(std::uint64_t trait, Index location, Index length, TextStorage &storage)
{
    const std::vector<TextAttributeRun> runs = attributeRunsInRange(storage.attributedText(), location, length);
    if (runs.empty())
        return;
    // The first run decides for the whole range: a range that starts bold and continues regular
    // loses bold throughout, and one that starts regular becomes bold where the families allow it.
    const bool add = (textFontTraits(runSourceFont(*runs.front().attributes)) & trait) == 0;
    setFontTraitInRange(trait, add, location, length, storage);
}

void setFontInRange(const QFont &font, Index location, Index length, TextStorage &storage, bool quiet,
                    const TextServices &services)
{
    const std::vector<TextAttributeRun> runs = attributeRunsInRange(storage.attributedText(), location, length);
    // An empty list of runs ends the command without a warning or a font notification.
    if (runs.empty())
        return;
    bool entirely = true;
    const TextStorageEditing editing(storage);
    // The call stands to the left of && so that it runs for every run; the other way round, the
    // first partly covered run would stop the rest from being set.
    for (const TextAttributeRun &run : runs)
        entirely = setCompliantRunFont(storage, run, font) && entirely;
    if (!entirely)
        warnSomeCharactersUnchanged(font.family(), services);
    // Being quiet holds back the notification only; the warning above is still given.
    if (!quiet)
        services.notifyChangeFont(font);
}

void setFontFamilyInRange(const QString &family, Index location, Index length, TextStorage &storage,
                          const TextServices &services)
{
    bool entirely = true;
    bool recoded = false;
    std::optional<QFont> announced;
    const bool symbolFamily = isSymbolFontFamily(family);
    const TextStorageEditing editing(storage);
    FontConversions conversions;
    for (const TextAttributeRun &run : attributeRunsInRange(storage.attributedText(), location, length)) {
        const std::optional<QFont> converted = conversions(
            runSourceFont(*run.attributes), [&](const QFont &source) { return convertFontToFamily(source, family); });
        // A run whose font cannot be converted is left as it is and does not count towards the
        // warning. With a family the database lacks this holds for all runs, and the command has
        // no effect.
        if (!converted)
            continue;
        // The string is read from the storage afresh for each run, since recoding an earlier run
        // may have changed it. A symbol family that already covers the run takes the ordinary path
        // below.
        if (symbolFamily && !fontCoversAllCharacters(*converted, storage.string(), run.range)) {
            // The keys keep their glyphs: the run is recoded into the family's coding. Recoding
            // keeps the run's length, so the runs still to do keep their ranges.
            complyTextWithFont(*converted, storage, run.range);
            recoded = true;
        } else {
            entirely = setCompliantRunFont(storage, run, *converted) && entirely;
        }
        // Runs may end up in different fonts; the first converted one stands for them all in the
        // notification.
        if (!announced)
            announced = converted;
    }
    // The recoding message takes precedence: if one run was recoded and another only partly
    // covered, just the recoding is reported.
    if (recoded)
        services.warn(clvLocalizedString(QString::fromLatin1(kAutomaticCharacterMapTitle)), fontRecodedMessage(family));
    else if (!entirely)
        warnSomeCharactersUnchanged(family, services);
    if (announced)
        services.notifyChangeFont(*announced);
}

} // namespace velloran
