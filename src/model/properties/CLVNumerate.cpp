/*
 * Turns the numbering settings into a property list and back, and translates their codes to names
 * and names to codes. Four tables pair each code with an English name, which goes unlocalized into
 * the property list and localized into the pop-up lists. Saving and loading share the key
 * constants and the same pairs of name functions, so what one writes the other can decode. Loading
 * changes only settings whose keys are present, while a name without a row in its table gives a
 * fixed fallback code. The pop-up lists are built on first use and shared after that.
 */
#include "model/properties/CLVNumerate.h"

#include "foundation/LocalizedStrings.h"
#include "model/properties/SettingsText.h"

#include <span>
#include <utility>

namespace velloran {

namespace {

using NumerateNamePair = std::pair<std::int32_t, const char *>;

// These names are also the values stored in property lists, so rewording one makes lists saved
// with the earlier wording decode to the fallback. The row order is the order of the target
// pop-up.
constexpr NumerateNamePair kNumerateTargetNames[] = {
    {kNumerateTargetAnnotation, "Annotation"},          {kNumerateTargetText, "Text"},
    {kNumerateTargetAnnotationOrText, "Annotation or Text"}, {kNumerateTargetAddAnnotation, "Add Annotation"},
    {kNumerateTargetAddText, "Add Text"},               {kNumerateTargetAddCenteredText, "Add Centered Text"},
};
constexpr NumerateNamePair kNumerateChoiceNames[] = {
    {kNumerateChoiceActiveLayer, "Active Layer"},
    {kNumerateChoiceVisible, "Visible"},
    {kNumerateChoiceAllLayers, "All Layers"},
    {kNumerateChoiceSelected, "Selected"},
};
// The row order matters only for lookup here; the pop-up takes its order from kMenuOrder in
// sequenceNumerateNameStrings.
constexpr NumerateNamePair kNumerateSequenceNames[] = {
    {kNumerateSequenceAcross, "Across"},
    {kNumerateSequenceDown, "Down"},
    {kNumerateSequenceAcrossThenDown, "Across Then Down"},
    {kNumerateSequenceDownThenAcross, "Down Then Across"},
    {kNumerateSequencePaintingOrder, "Painting Order"},
};
constexpr NumerateNamePair kNumerateReferenceNames[] = {
    {kNumerateReferenceLeftEdges, "Left Edges"},     {kNumerateReferenceCenters, "Centers"},
    {kNumerateReferenceBottomEdges, "Bottom Edges"}, {kNumerateReferenceTops, "Tops"},
    {kNumerateReferenceRightEdges, "Right Edges"},
};

// Saving and loading both go through these keys. With a changed spelling, the entry in an earlier
// list counts as absent and the setting silently keeps its current value.
constexpr char kNumerateTargetKey[] = "TargetNumerate";
constexpr char kNumeratePageSequenceKey[] = "PageSequence";
constexpr char kNumerateRenumberKey[] = "Renumber";
constexpr char kNumerateUsePrefixKey[] = "UsePrefixNumerate";
constexpr char kNumerateUseSuffixKey[] = "UseSuffixNumerate";
constexpr char kNumerateUpdateFirstKey[] = "UpdateFirstNumber";
constexpr char kNumerateUsedOnceKey[] = "NumerateUsedOnce";
constexpr char kNumeratePrefixKey[] = "PrefixTextNumerate";
constexpr char kNumerateSuffixKey[] = "SuffixTextNumerate";
constexpr char kNumerateChoiceKey[] = "ChoiceNumerate";
constexpr char kNumerateSequenceKey[] = "SequenceNumerate";
constexpr char kNumerateReferenceKey[] = "ReferenceNumerate";
constexpr char kNumerateFirstNumberKey[] = "FirstNumberNumerate";
constexpr char kNumerateStepKey[] = "StepNumberNumerate";

// Scans the table for the code: 557 in the choice table gives "All Layers", and a code without a
// row, such as 700, gives a null QString. With localize off the result is the stored form, with it
// on the displayed one.
QString numerateNameOf(std::span<const NumerateNamePair> table, std::int32_t code, bool localize)
{
    for (const auto &[tableCode, name] : table) {
        if (tableCode == code)
            return localize ? clvLocalizedString(QString::fromLatin1(name)) : QString::fromLatin1(name);
    }
    return {};
}

// Inverts numerateNameOf by producing the name of each row and comparing, so localize must have
// the value that was used to make the name. The match is exact and case-sensitive: among the
// sequences "Down" gives 667, while "down" matches no row and gives the fallback, 668.
std::int32_t numerateCodeOf(std::span<const NumerateNamePair> table, const QString &name, bool localize,
                            std::int32_t fallback)
{
    for (const auto &[code, tableName] : table) {
        if (name == numerateNameOf(table, code, localize))
            return code;
    }
    return fallback;
}

// Each code in the order needs a row in the table, since one without would add an empty entry to
// the list.
QStringList numerateNameList(std::span<const NumerateNamePair> table, std::span<const std::int32_t> order)
{
    QStringList names;
    for (std::int32_t code : order)
        names.append(numerateNameOf(table, code, true));
    return names;
}

QStringList numerateNameList(std::span<const NumerateNamePair> table)
{
    QStringList names;
    for (const auto &[code, name] : table)
        names.append(numerateNameOf(table, code, true));
    return names;
}

// The key test protects the current value: without it, a list lacking the key would still
// overwrite the flag.
void numerateReadFlag(const PlistDictionary &dictionary, const char *key, bool &flag)
{
    if (dictionary.contains(settingsKey(key)))
        flag = settingsIsYes(dictionary.value(settingsKey(key)));
}

} // namespace

// Writes every setting, defaults included. The names are requested with localize off, so that a
// list saved under one language can be read under another.
PlistDictionary CLVNumerate::propertyListRepresentation() const
{
    PlistDictionary dictionary;
    dictionary.insert(settingsKey(kNumerateTargetKey), PlistValue::string(targetNumerateName(target_, false)));
    dictionary.insert(settingsKey(kNumeratePageSequenceKey), settingsYesNo(pageSequence_));
    dictionary.insert(settingsKey(kNumerateRenumberKey), settingsYesNo(renumber_));
    dictionary.insert(settingsKey(kNumerateUsePrefixKey), settingsYesNo(usePrefix_));
    dictionary.insert(settingsKey(kNumerateUseSuffixKey), settingsYesNo(useSuffix_));
    dictionary.insert(settingsKey(kNumerateUpdateFirstKey), settingsYesNo(updateFirstNumber_));
    dictionary.insert(settingsKey(kNumerateUsedOnceKey), settingsYesNo(usedOnce_));
    dictionary.insert(settingsKey(kNumeratePrefixKey), PlistValue::string(prefix_));
    dictionary.insert(settingsKey(kNumerateSuffixKey), PlistValue::string(suffix_));
    dictionary.insert(settingsKey(kNumerateChoiceKey), PlistValue::string(choiceNumerateName(choice_, false)));
    dictionary.insert(settingsKey(kNumerateSequenceKey), PlistValue::string(sequenceNumerateName(sequence_, false)));
    dictionary.insert(settingsKey(kNumerateReferenceKey), PlistValue::string(referenceNumerateName(reference_, false)));
    dictionary.insert(settingsKey(kNumerateFirstNumberKey), PlistValue::string(QString::number(firstNumber_)));
    dictionary.insert(settingsKey(kNumerateStepKey), PlistValue::string(QString::number(step_)));
    return dictionary;
}

// Merges into the current settings: a list holding only the step "5" sets step_ to 5 and leaves
// the rest alone. A caller who wants absent entries to mean defaults must start from a fresh
// object.
void CLVNumerate::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    // An absent name and an unknown one differ: the first keeps target_, the second sets it to
    // 445. The other three named settings follow the same pattern.
    if (const std::optional<QString> name = settingsText(propertyList, kNumerateTargetKey))
        target_ = targetNumerateFromString(*name, false);
    numerateReadFlag(propertyList, kNumeratePageSequenceKey, pageSequence_);
    numerateReadFlag(propertyList, kNumerateRenumberKey, renumber_);
    numerateReadFlag(propertyList, kNumerateUsePrefixKey, usePrefix_);
    numerateReadFlag(propertyList, kNumerateUseSuffixKey, useSuffix_);
    numerateReadFlag(propertyList, kNumerateUpdateFirstKey, updateFirstNumber_);
    numerateReadFlag(propertyList, kNumerateUsedOnceKey, usedOnce_);
    // The optional is not const here, unlike those for the names, so that its text can be moved
    // into the member.
    if (std::optional<QString> prefix = settingsText(propertyList, kNumeratePrefixKey))
        prefix_ = std::move(*prefix);
    if (std::optional<QString> suffix = settingsText(propertyList, kNumerateSuffixKey))
        suffix_ = std::move(*suffix);
    if (const std::optional<QString> name = settingsText(propertyList, kNumerateChoiceKey))
        choice_ = choiceNumerateFromString(*name, false);
    if (const std::optional<QString> name = settingsText(propertyList, kNumerateSequenceKey))
        sequence_ = sequenceNumerateFromString(*name, false);
    if (const std::optional<QString> name = settingsText(propertyList, kNumerateReferenceKey))
        reference_ = referenceNumerateFromString(*name, false);
    if (const std::optional<std::int32_t> number = settingsInt32(propertyList, kNumerateFirstNumberKey))
        firstNumber_ = *number;
    if (const std::optional<std::int32_t> step = settingsInt32(propertyList, kNumerateStepKey))
        step_ = *step;
}

QString CLVNumerate::targetNumerateName(std::int32_t code, bool localize)
{
    return numerateNameOf(kNumerateTargetNames, code, localize);
}

QString CLVNumerate::choiceNumerateName(std::int32_t code, bool localize)
{
    return numerateNameOf(kNumerateChoiceNames, code, localize);
}

QString CLVNumerate::sequenceNumerateName(std::int32_t code, bool localize)
{
    return numerateNameOf(kNumerateSequenceNames, code, localize);
}

QString CLVNumerate::referenceNumerateName(std::int32_t code, bool localize)
{
    return numerateNameOf(kNumerateReferenceNames, code, localize);
}

std::int32_t CLVNumerate::targetNumerateFromString(const QString &name, bool localize)
{
    return numerateCodeOf(kNumerateTargetNames, name, localize, kNumerateTargetText);
}

// The fallback is not the initial value of choice_: a new object starts with Selected (558), but
// an unknown stored name yields Active Layer (555).
std::int32_t CLVNumerate::choiceNumerateFromString(const QString &name, bool localize)
{
    return numerateCodeOf(kNumerateChoiceNames, name, localize, kNumerateChoiceActiveLayer);
}

std::int32_t CLVNumerate::sequenceNumerateFromString(const QString &name, bool localize)
{
    return numerateCodeOf(kNumerateSequenceNames, name, localize, kNumerateSequenceAcrossThenDown);
}

// Here too the fallback differs from the initial value: Centers (778) against Left Edges (777) in
// a new object.
std::int32_t CLVNumerate::referenceNumerateFromString(const QString &name, bool localize)
{
    return numerateCodeOf(kNumerateReferenceNames, name, localize, kNumerateReferenceCenters);
}

// The names are localized on the first call and kept, so the returned reference stays valid and a
// later language change does not alter the list.
const QStringList &CLVNumerate::targetNumerateNameStrings()
{
    static const QStringList names = numerateNameList(kNumerateTargetNames);
    return names;
}

const QStringList &CLVNumerate::choiceNumerateNameStrings()
{
    static const QStringList names = numerateNameList(kNumerateChoiceNames);
    return names;
}

const QStringList &CLVNumerate::sequenceNumerateNameStrings()
{
    // Each sequence code must appear here once, or the pop-up would lack it or show it twice. A
    // position in the list is not an offset from the lowest code: position 0 is 668 and position 1
    // is 666.
    static constexpr std::int32_t kMenuOrder[] = {kNumerateSequenceAcrossThenDown, kNumerateSequenceAcross,
                                                  kNumerateSequenceDownThenAcross, kNumerateSequenceDown,
                                                  kNumerateSequencePaintingOrder};
    static const QStringList names = numerateNameList(kNumerateSequenceNames, kMenuOrder);
    return names;
}

const QStringList &CLVNumerate::referenceNumerateNameStrings()
{
    static const QStringList names = numerateNameList(kNumerateReferenceNames);
    return names;
}

} // namespace velloran
