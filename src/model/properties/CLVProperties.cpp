/*
 * Saves, loads and compares a document's descriptive properties together with its Quick Look,
 * serialization and uuid settings. Saving leaves out unset texts and lists and some settings at
 * their defaults; loading assigns all the compared fields, so values held before a load do not
 * survive it. Comparison treats an unset list like an empty one but keeps an unset text apart from
 * an empty one, and the test for present properties is a comparison with a default object. Name
 * functions serve both the stored form and the localized display form.
 */
#include "model/properties/CLVProperties.h"

#include "foundation/LocalizedStrings.h"
#include "model/archive/FileTypes.h"
#include "model/properties/SettingsText.h"

#include <array>

namespace velloran {

namespace {

// Saving and loading share these keys, so a changed spelling makes the entry in an earlier
// property list count as absent, and loading then replaces the property with its unset or default
// value.
constexpr char kTitlePropertyKey[] = "TitleProperty";
constexpr char kAuthorsPropertyKey[] = "AuthorsProperty";
constexpr char kKeywordsPropertyKey[] = "KeywordsProperty";
constexpr char kDescriptionPropertyKey[] = "DescriptionProperty";
constexpr char kCommentPropertyKey[] = "CommentProperty";
constexpr char kOrganizationsPropertyKey[] = "OrganizationsProperty";
constexpr char kCopyrightPropertyKey[] = "CopyrightProperty";
constexpr char kProjectsPropertyKey[] = "ProjectsProperty";
constexpr char kVersionPropertyKey[] = "VersionProperty";
constexpr char kQuickLookContentPropertyKey[] = "QuickLookContent";
constexpr char kQuickLookPagePropertyKey[] = "QuickLookPage";
constexpr char kQuickLookFormatPropertyKey[] = "QuickLookFormat";
constexpr char kQuickLookSmallerPropertyKey[] = "QuickLookUseSmallerOf_JPG_PDF";
constexpr char kSerializationPropertyKey[] = "Serialization";
constexpr char kUUIDPropertyKey[] = "uuid";
// These two are stored values as well as display names. "Optimized" does not reach the property
// list, because saving omits the key for that mode.
constexpr char kSerializationFlatName[] = "Flat";
constexpr char kSerializationOptimizedName[] = "Optimized";

// The position in this array is the content code: quickLookContentName indexes it directly.
// Reordering the entries would change the meaning of codes already held in memory, and a new entry
// must sit at the index equal to its enumerator.
constexpr std::array<const char *, 5> kQuickLookContentNameKeys{"None", "First Page", "Full Drawing", "First Image",
                                                                "Specific Page"};

// With localize off the key itself is the result, which is the form that property lists hold.
QString propertiesMaybeLocalized(const char *key, bool localize)
{
    const QString name = QString::fromLatin1(key);
    return localize ? clvLocalizedString(name) : name;
}

bool propertiesTextsMatch(const std::optional<QString> &a, const std::optional<QString> &b)
{
    // None and the empty text are different: a title set to "" is a title.
    if (a.has_value() != b.has_value())
        return false;
    return !a || *a == *b;
}

bool propertiesListsMatch(const std::optional<QStringList> &a, const std::optional<QStringList> &b)
{
    // A missing list and an empty one are the same.
    const QStringList empty;
    return (a ? *a : empty) == (b ? *b : empty);
}

void propertiesInsertText(PlistDictionary &dictionary, const char *key, const std::optional<QString> &text)
{
    if (text)
        dictionary.insert(settingsKey(key), PlistValue::string(*text));
}

// An unset list writes no key, while an empty one writes an empty array, so the two stay distinct
// in the property list even though propertiesListsMatch treats them as equal.
void propertiesInsertList(PlistDictionary &dictionary, const char *key, const std::optional<QStringList> &list)
{
    if (!list)
        return;
    PlistArray array;
    for (const QString &item : *list)
        array.append(PlistValue::string(item));
    dictionary.insert(settingsKey(key), array);
}

// Gives no list when the value is not an array, and skips items that are not strings: an array of
// "a", 3 and "b" loads as "a" and "b". An array without strings gives an empty list, not an unset
// one.
std::optional<QStringList> propertiesList(const PlistDictionary &dictionary, const char *key)
{
    const PlistValue &value = dictionary.value(settingsKey(key));
    if (!value.isArray())
        return std::nullopt;
    QStringList list;
    for (const PlistValue &item : value.toArray()) {
        if (item.isString())
            list.append(item.toString());
    }
    return list;
}

} // namespace

// Resets the descriptive texts and lists and the serialization mode. The Quick Look settings and
// the uuid flag keep their values, so anyPropertiesPresent can still be true afterwards.
void CLVProperties::clearProperties()
{
    title_.reset();
    authors_.reset();
    keywords_.reset();
    description_.reset();
    comment_.reset();
    organizations_.reset();
    copyright_.reset();
    projects_.reset();
    version_.reset();
    serialization_ = kPropertiesSerializationOptimized;
}

// Content, page and format are written each time. The other entries appear only when a text or
// list is set, a flag is on, or the serialization mode is not the optimized one.
PlistDictionary CLVProperties::propertyListRepresentation() const
{
    PlistDictionary dictionary;
    propertiesInsertText(dictionary, kTitlePropertyKey, title_);
    propertiesInsertList(dictionary, kAuthorsPropertyKey, authors_);
    propertiesInsertList(dictionary, kKeywordsPropertyKey, keywords_);
    propertiesInsertText(dictionary, kDescriptionPropertyKey, description_);
    propertiesInsertText(dictionary, kCommentPropertyKey, comment_);
    propertiesInsertList(dictionary, kOrganizationsPropertyKey, organizations_);
    propertiesInsertText(dictionary, kCopyrightPropertyKey, copyright_);
    propertiesInsertList(dictionary, kProjectsPropertyKey, projects_);
    propertiesInsertText(dictionary, kVersionPropertyKey, version_);
    // A code outside the table has no name; it is written as the default content.
    QString content = quickLookContentName(quickLookContent_, false);
    if (content.isEmpty())
        content = quickLookContentName(kQuickLookContentFirstPage, false);
    dictionary.insert(settingsKey(kQuickLookContentPropertyKey), PlistValue::string(content));
    dictionary.insert(settingsKey(kQuickLookPagePropertyKey),
                      PlistValue::string(QString::number(qulonglong(quickLookPageNumber_))));
    dictionary.insert(settingsKey(kQuickLookFormatPropertyKey),
                      PlistValue::string(extensionForFileType(FileTypeCode(quickLookFormat_))));
    if (useSmallerOfJpgPdf_)
        dictionary.insert(settingsKey(kQuickLookSmallerPropertyKey), settingsYesNo(true));
    // The name is asked for unlocalized, to match what serializationFromString expects on loading.
    if (serialization_ != kPropertiesSerializationOptimized)
        dictionary.insert(settingsKey(kSerializationPropertyKey),
                          PlistValue::string(serializationName(serialization_, false)));
    if (uuidProperties_)
        dictionary.insert(settingsKey(kUUIDPropertyKey), settingsYesNo(true));
    return dictionary;
}

// Unlike the numbering settings, this does not merge: an absent title, for example, unsets title_
// instead of leaving the current one.
void CLVProperties::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    useSmallerOfJpgPdf_ = settingsIsYes(propertyList.value(settingsKey(kQuickLookSmallerPropertyKey)));
    title_ = settingsText(propertyList, kTitlePropertyKey);
    authors_ = propertiesList(propertyList, kAuthorsPropertyKey);
    keywords_ = propertiesList(propertyList, kKeywordsPropertyKey);
    description_ = settingsText(propertyList, kDescriptionPropertyKey);
    comment_ = settingsText(propertyList, kCommentPropertyKey);
    organizations_ = propertiesList(propertyList, kOrganizationsPropertyKey);
    copyright_ = settingsText(propertyList, kCopyrightPropertyKey);
    projects_ = propertiesList(propertyList, kProjectsPropertyKey);
    version_ = settingsText(propertyList, kVersionPropertyKey);
    // An absent entry and an unknown name both end as First Page, the second through the fallback
    // in quickLookContentFromString.
    const std::optional<QString> content = settingsText(propertyList, kQuickLookContentPropertyKey);
    quickLookContent_ = content ? quickLookContentFromString(*content, false) : kQuickLookContentFirstPage;
    // A negative stored page is no page: the first one.
    quickLookPageNumber_ = std::uint64_t(std::max(0, settingsInt32(propertyList, kQuickLookPagePropertyKey).value_or(0)));
    // PDF stands in only when the entry is absent; for a stored extension the result is whatever
    // fileTypeForExtension returns.
    const std::optional<QString> format = settingsText(propertyList, kQuickLookFormatPropertyKey);
    quickLookFormat_ = format ? std::int32_t(fileTypeForExtension(*format)) : std::int32_t(FileTypeCode::PDF);
    const std::optional<QString> serialization = settingsText(propertyList, kSerializationPropertyKey);
    serialization_ = serialization ? serializationFromString(*serialization, false)
                                   : std::uint16_t(kPropertiesSerializationOptimized);
    uuidProperties_ = settingsIsYes(propertyList.value(settingsKey(kUUIDPropertyKey)));
}

// Compares by meaning, not member by member: an unset author list matches an empty one, but an
// unset title does not match "". A new property must be added here, or changes to it go unnoticed
// by anyPropertiesPresent as well.
bool CLVProperties::targetMatches(const CLVProperties &other) const
{
    if (&other == this)
        return true;
    return propertiesTextsMatch(title_, other.title_) && propertiesTextsMatch(copyright_, other.copyright_)
           && propertiesTextsMatch(version_, other.version_) && propertiesTextsMatch(comment_, other.comment_)
           && propertiesTextsMatch(description_, other.description_)
           && propertiesListsMatch(authors_, other.authors_) && propertiesListsMatch(keywords_, other.keywords_)
           && propertiesListsMatch(organizations_, other.organizations_)
           && propertiesListsMatch(projects_, other.projects_) && quickLookFormat_ == other.quickLookFormat_
           && quickLookContent_ == other.quickLookContent_ && useSmallerOfJpgPdf_ == other.useSmallerOfJpgPdf_
           && serialization_ == other.serialization_ && quickLookPageNumber_ == other.quickLookPageNumber_
           && uuidProperties_ == other.uuidProperties_;
}

// The reference is a default-constructed object, so changing a member's initial value changes this
// answer too. A title set to "" counts as present, while an empty keyword list does not.
bool CLVProperties::anyPropertiesPresent() const
{
    return !targetMatches(CLVProperties());
}

QString CLVProperties::quickLookContentName(std::int32_t content, bool localize)
{
    // The bounds are tested on the signed value before the cast, since a negative code would
    // otherwise turn into a huge index. The empty result is what propertyListRepresentation tests
    // for before writing First Page.
    if (content < 0 || content >= std::int32_t(kQuickLookContentNameKeys.size()))
        return {};
    return propertiesMaybeLocalized(kQuickLookContentNameKeys[std::size_t(content)], localize);
}

std::int32_t CLVProperties::quickLookContentFromString(const QString &name, bool localize)
{
    // The order decides only when two localized names are the same: the first match wins, so First
    // Page has precedence and None comes last.
    for (std::int32_t code : {kQuickLookContentFirstPage, kQuickLookContentFullDrawing, kQuickLookContentFirstImage,
                              kQuickLookContentSpecificPage, kQuickLookContentNone}) {
        if (name == quickLookContentName(code, localize))
            return code;
    }
    return kQuickLookContentFirstPage;
}

const QStringList &CLVProperties::allQuickLookContentNames()
{
    // Built and localized once, on the first call. Specific Page is not in this list, although
    // quickLookContentFromString still accepts its name.
    static const QStringList names = [] {
        QStringList list;
        for (std::int32_t code : {kQuickLookContentNone, kQuickLookContentFirstPage, kQuickLookContentFullDrawing,
                                  kQuickLookContentFirstImage})
            list.append(quickLookContentName(code, true));
        return list;
    }();
    return names;
}

// Any code other than the flat one is named "Optimized", so the result is not empty for an unknown
// code, unlike that of quickLookContentName.
QString serializationName(std::uint16_t serialization, bool localize)
{
    return propertiesMaybeLocalized(
        serialization == kPropertiesSerializationFlat ? kSerializationFlatName : kSerializationOptimizedName, localize);
}

// Only an exact match with the flat name selects flat; "flat" in lower case or an unknown name
// gives optimized. The localize value must be the one used to make the name.
std::uint16_t serializationFromString(const QString &name, bool localize)
{
    return name == propertiesMaybeLocalized(kSerializationFlatName, localize) ? kPropertiesSerializationFlat
                                                                                : kPropertiesSerializationOptimized;
}

} // namespace velloran
