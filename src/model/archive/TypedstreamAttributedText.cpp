// The archived classes of styled text, as the old sequential archiver wrote them:
//
//   NSString            "+" its UTF-8 bytes
//   NSAttributedString  "@" its string; then per run "iI" (the run's attribute dictionary,
//                       numbered from 1 in order of first use, and its length in UTF-16 units),
//                       followed by "@" that dictionary when the number is new
//   NSDictionary        "i" the count; then "@" key and "@" value for each entry
//   NSValue, NSNumber   "*" the value's type encoding; then the value of that type
//   NSColor             "c" the kind; then the components in one group ("ffff" RGB, "ff"
//                       white, "fffff" CMYK), or "@@@" catalog, name and fallback colour
//   NSFont              "i" and "[Nc]" an old-style property list of the name; "f" the size;
//                       four "c" flags
//   NSParagraphStyle    "i" alignment, "i" line-break mode, seven "f" (first-line head indent,
//                       head indent, line spacing, maximum and minimum line height, paragraph
//                       spacing, tail indent), "I" the tab count, then "[Nf]" the tab locations
//                       and "[Ni]" their kinds (left, right, centre, decimal)
#include "model/archive/TypedstreamAttributedText.h"

#include "attributes/ArchivedColor.h"
#include "foundation/NSRColor.h"
#include "model/archive/ArchivedTextValues.h"
#include "model/archive/TypedstreamObjects.h"

#include <QStringDecoder>

#include <array>
#include <cmath>

namespace velloran {

namespace {

// The old property-list form holds a font's name: a 4-byte kind, a 4-byte length, the bytes.
constexpr std::uint32_t kOldPlistEightBitString = 5;
constexpr std::uint32_t kOldPlistUtf16String = 6;
constexpr int kTypedstreamColorMaxDepth = 2;
constexpr std::int64_t kTypedstreamDecimalTab = 3;
constexpr std::size_t kTypedstreamParagraphLengths = 7;

// Walks an object's groups in order; each take answers none when the next group is not of
// the kind asked for (the caller then gives up on that object).
class TypedstreamGroupCursor {
public:
    explicit TypedstreamGroupCursor(const TypedstreamObject &object)
        : groups_(object.groups)
    {
    }

    [[nodiscard]] bool atEnd() const { return next_ >= groups_.size(); }

    const TypedstreamGroup *takeGroup(std::size_t valueCount)
    {
        if (atEnd() || groups_[next_].values.size() != valueCount)
            return nullptr;
        return &groups_[next_++];
    }

    const TypedstreamValue *takeValue(TypedstreamValue::Kind kind)
    {
        const TypedstreamGroup *group = atEnd() ? nullptr : &groups_[next_];
        if (!group || group->values.size() != 1 || group->values[0].kind != kind)
            return nullptr;
        ++next_;
        return &group->values[0];
    }

    std::optional<std::int64_t> takeInteger()
    {
        const TypedstreamValue *value = takeValue(TypedstreamValue::Kind::Integer);
        return value ? std::optional<std::int64_t>(value->integer) : std::nullopt;
    }

    std::optional<double> takeReal()
    {
        const TypedstreamValue *value = takeValue(TypedstreamValue::Kind::Real);
        return value && std::isfinite(value->real) ? std::optional<double>(value->real) : std::nullopt;
    }

    const TypedstreamObject *takeObject()
    {
        const TypedstreamValue *value = takeValue(TypedstreamValue::Kind::Object);
        return value ? value->object.get() : nullptr;
    }

private:
    const std::vector<TypedstreamGroup> &groups_;
    std::size_t next_ = 0;
};

std::optional<QString> typedstreamString(const TypedstreamObject *object)
{
    if (!object || !object->isKindOf("NSString"))
        return std::nullopt;
    TypedstreamGroupCursor cursor(*object);
    const TypedstreamValue *bytes = cursor.takeValue(TypedstreamValue::Kind::Bytes);
    if (!bytes)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes->bytes);
    return utf8.hasError() ? std::nullopt : std::optional<QString>(std::move(text));
}

std::optional<double> typedstreamNumber(const TypedstreamObject *object)
{
    if (!object || !object->isKindOf("NSValue"))
        return std::nullopt;
    TypedstreamGroupCursor cursor(*object);
    if (!cursor.takeValue(TypedstreamValue::Kind::Bytes))
        return std::nullopt;
    if (const std::optional<std::int64_t> integer = cursor.takeInteger())
        return double(*integer);
    return cursor.takeReal();
}

std::uint32_t oldPlistWord(const QByteArray &bytes, qsizetype at)
{
    std::uint32_t word = 0;
    for (int i = 3; i >= 0; --i)
        word = (word << 8) | std::uint8_t(bytes[at + i]);
    return word;
}

// A font's name in the old property-list form: 8-bit text or UTF-16 with its byte-order mark.
std::optional<QString> oldPlistString(const QByteArray &bytes)
{
    if (bytes.size() < 8)
        return std::nullopt;
    const std::uint32_t kind = oldPlistWord(bytes, 0);
    const std::uint32_t length = oldPlistWord(bytes, 4);
    if (length > std::uint32_t(bytes.size() - 8))
        return std::nullopt;
    const QByteArray text = bytes.mid(8, qsizetype(length));
    if (kind == kOldPlistEightBitString)
        return QString::fromLatin1(text);
    if (kind != kOldPlistUtf16String || length % 2 != 0)
        return std::nullopt;
    QStringDecoder utf16(QStringDecoder::Utf16);
    QString name = utf16(text);
    return utf16.hasError() ? std::nullopt : std::optional<QString>(std::move(name));
}

std::optional<QFont> typedstreamFont(const TypedstreamObject *object)
{
    if (!object || !object->isKindOf("NSFont"))
        return std::nullopt;
    TypedstreamGroupCursor cursor(*object);
    const std::optional<std::int64_t> length = cursor.takeInteger();
    const TypedstreamValue *bytes = cursor.takeValue(TypedstreamValue::Kind::Bytes);
    if (!length || !bytes || *length != bytes->bytes.size())
        return std::nullopt;
    const std::optional<QString> name = oldPlistString(bytes->bytes);
    if (!name || name->isEmpty())
        return std::nullopt;
    return archivedFontFromName(*name, cursor.takeReal());
}

std::optional<Color> typedstreamColor(const TypedstreamObject *object, int depth = 0)
{
    if (!object || !object->isKindOf("NSColor") || depth > kTypedstreamColorMaxDepth)
        return std::nullopt;
    TypedstreamGroupCursor cursor(*object);
    const std::optional<std::int64_t> kind = cursor.takeInteger();
    if (!kind)
        return std::nullopt;
    if (*kind == std::int64_t(NSRColorSpace::Catalog)) {
        const TypedstreamGroup *names = cursor.takeGroup(3);
        if (!names)
            return std::nullopt;
        // A named colour carries the colour it stood for when archived.
        if (std::optional<Color> fallback = typedstreamColor(names->values[2].object.get(), depth + 1))
            return fallback;
        return colorFromArchivedColor(NSRColor(std::uint8_t(NSRColorSpace::Catalog),
                                               typedstreamString(names->values[0].object.get()).value_or(QString()),
                                               typedstreamString(names->values[1].object.get()).value_or(QString())));
    }
    // Calibrated and device forms of a space share its components.
    const NSRColorSpace space = *kind <= 2 ? NSRColorSpace::RGB : *kind <= 4 ? NSRColorSpace::Gray : NSRColorSpace::CMYK;
    if (*kind < 1 || *kind > 5 || cursor.atEnd())
        return std::nullopt;
    const TypedstreamGroup *components = cursor.takeGroup(space == NSRColorSpace::RGB ? 4 : space == NSRColorSpace::Gray ? 2 : 5);
    if (!components)
        return std::nullopt;
    std::vector<double> values;
    for (const TypedstreamValue &component : components->values) {
        if (component.kind != TypedstreamValue::Kind::Real)
            return std::nullopt;
        values.push_back(component.real);
    }
    return archivedColorFromComponents(std::uint8_t(space), values);
}

// A paragraph length: finite and within a page of any size, else 0.
double typedstreamLength(std::optional<double> value)
{
    return value && std::fabs(*value) <= kArchivedMaxParagraphLength ? *value : 0.0;
}

std::optional<ParagraphStyle> typedstreamParagraphStyle(const TypedstreamObject *object)
{
    if (!object || !object->isKindOf("NSParagraphStyle"))
        return std::nullopt;
    TypedstreamGroupCursor cursor(*object);
    const std::optional<std::int64_t> alignment = cursor.takeInteger();
    if (!alignment || !cursor.takeInteger())
        return std::nullopt;
    ParagraphStyle style;
    style.alignment = archivedAlignment(*alignment).value_or(kTextAlignmentNatural);
    std::array<double, kTypedstreamParagraphLengths> lengths{};
    for (double &length : lengths)
        length = typedstreamLength(cursor.takeReal());
    style.firstLineHeadIndent = lengths[0];
    style.headIndent = lengths[1];
    style.lineSpacing = lengths[2];
    style.paragraphSpacing = lengths[5];
    style.tailIndent = lengths[6];
    const std::optional<std::int64_t> tabCount = cursor.takeInteger();
    if (!tabCount || *tabCount <= 0)
        return style;
    const TypedstreamValue *locations = cursor.takeValue(TypedstreamValue::Kind::Array);
    const TypedstreamValue *kinds = cursor.takeValue(TypedstreamValue::Kind::Array);
    if (!locations || !kinds || std::int64_t(locations->members.size()) != *tabCount
        || kinds->members.size() != locations->members.size())
        return style;
    for (std::size_t i = 0; i < locations->members.size(); ++i) {
        const TypedstreamValue &location = locations->members[i];
        const TypedstreamValue &kind = kinds->members[i];
        if (location.kind != TypedstreamValue::Kind::Real || kind.kind != TypedstreamValue::Kind::Integer
            || !std::isfinite(location.real) || location.real < 0 || location.real > kArchivedMaxParagraphLength)
            continue;
        TextTabStop tab;
        tab.location = location.real;
        tab.decimal = kind.integer == kTypedstreamDecimalTab;
        tab.alignment = tab.decimal ? kTextAlignmentRight : archivedAlignment(kind.integer).value_or(kTextAlignmentLeft);
        style.tabStops.push_back(tab);
    }
    return style;
}

std::shared_ptr<const TextRunAttributes> typedstreamAttributes(const TypedstreamObject &dictionary)
{
    auto run = std::make_shared<TextRunAttributes>();
    TypedstreamGroupCursor cursor(dictionary);
    const std::optional<std::int64_t> count = cursor.takeInteger();
    for (std::int64_t i = 0; count && i < *count && !cursor.atEnd(); ++i) {
        const std::optional<QString> name = typedstreamString(cursor.takeObject());
        const TypedstreamObject *value = cursor.takeObject();
        if (!name || !value)
            break;
        if (*name == QStringView(kArchivedFontAttribute))
            run->font = typedstreamFont(value);
        else if (*name == QStringView(kArchivedParagraphAttribute))
            run->paragraphStyle = typedstreamParagraphStyle(value);
        else if (const auto member = archivedColorAttribute(*name))
            (*run).*member = typedstreamColor(value);
        else if (const std::optional<double> number = typedstreamNumber(value))
            setArchivedNumberAttribute(*run, *name, *number);
    }
    return run;
}

std::optional<AttributedText> typedstreamAttributedString(const TypedstreamObject &root, QString *reason)
{
    TypedstreamGroupCursor cursor(root);
    const std::optional<QString> string = typedstreamString(cursor.takeObject());
    if (!string) {
        *reason = QStringLiteral("The attributed string has no readable string.");
        return std::nullopt;
    }
    AttributedText text;
    text.text = *string;
    std::vector<std::shared_ptr<const TextRunAttributes>> dictionaries;
    Index covered = 0;
    while (covered < text.text.size()) {
        const TypedstreamGroup *run = cursor.takeGroup(2);
        if (!run || run->values[0].kind != TypedstreamValue::Kind::Integer
            || run->values[1].kind != TypedstreamValue::Kind::Integer) {
            *reason = QStringLiteral("The attributed string's runs cover %1 of %2 characters.")
                          .arg(covered)
                          .arg(text.text.size());
            return std::nullopt;
        }
        const std::int64_t number = run->values[0].integer;
        const std::int64_t length = run->values[1].integer;
        if (number < 1 || number > std::int64_t(dictionaries.size()) + 1 || length <= 0
            || length > text.text.size() - covered) {
            *reason = QStringLiteral("The attributed string's run table does not fit its text.");
            return std::nullopt;
        }
        if (number == std::int64_t(dictionaries.size()) + 1) {
            const TypedstreamObject *dictionary = cursor.takeObject();
            if (!dictionary || !dictionary->isKindOf("NSDictionary")) {
                *reason = QStringLiteral("A run of the attributed string has no attribute dictionary.");
                return std::nullopt;
            }
            dictionaries.push_back(typedstreamAttributes(*dictionary));
        }
        text.runs.push_back({covered, Index(length), dictionaries[std::size_t(number - 1)]});
        covered += Index(length);
    }
    return text;
}

} // namespace

std::optional<AttributedText> attributedTextFromTypedstream(const QByteArray &data, QString *error)
{
    QString reason;
    std::optional<AttributedText> text;
    const std::optional<std::vector<TypedstreamGroup>> groups = readTypedstreamGroups(data, &reason);
    if (groups) {
        const TypedstreamObject *root = groups->empty() || groups->front().values.size() != 1
            ? nullptr
            : groups->front().values[0].object.get();
        if (root && root->isKindOf("NSAttributedString"))
            text = typedstreamAttributedString(*root, &reason);
        else
            reason = QStringLiteral("The typedstream holds no attributed string.");
    }
    if (!text && error)
        *error = reason;
    return text;
}

} // namespace velloran
