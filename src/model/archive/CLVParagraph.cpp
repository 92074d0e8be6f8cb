/*
 * Holds the settings of a paragraph and moves them between three forms: the object itself, a
 * ParagraphStyle, and an archived property list. One table of length fields drives comparing,
 * writing and reading, so these three agree on keys and order. The line height multiple stays
 * outside the table and is handled separately in each of them. Reading is lenient: it changes only
 * what the stored dictionary gives, so the values held beforehand matter. A shared default
 * paragraph, filled once from the user defaults, supplies new paragraphs.
 */
#include "model/archive/CLVParagraph.h"

#include "foundation/LocalizedStrings.h"
#include "foundation/NumberText.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "platform/UserDefaults.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace velloran {

namespace {

QString paragraphKey(const char *name)
{
    return QString::fromLatin1(name);
}

// The stored names of codes 0 to 3; Natural (4) borrows Left's.
constexpr std::array<const char *, 4> kParagraphAlignmentNames = {"Left", "Right", "Center", "Justified"};
constexpr char kParagraphAlignSubmenuTitle[] = "Align";

// A row here is enough for a length to be compared, stored and read. Copying and the conversions
// to and from ParagraphStyle name their fields one by one, so a new length needs a line there as
// well.
struct ParagraphRealField {
    const char *key;
    double (CLVParagraph::*get)() const;
    void (CLVParagraph::*set)(double);
    // Chooses kLineFragmentPaddingPrecision in place of the digits that the archive asks for.
    bool paddingPrecision;
    double factory;
};
// The lengths in their stored order; the padding, stored at its own precision, comes last.
constexpr ParagraphRealField kParagraphRealFields[] = {
    {kParagraphFirstLineHeadIndentKey, &CLVParagraph::firstLineHeadIndent, &CLVParagraph::setFirstLineHeadIndent,
     false, 0.0},
    {kParagraphHeadIndentKey, &CLVParagraph::headIndent, &CLVParagraph::setHeadIndent, false, 0.0},
    {kParagraphTailIndentKey, &CLVParagraph::tailIndent, &CLVParagraph::setTailIndent, false, 0.0},
    {kParagraphSpacingKey, &CLVParagraph::paragraphSpacing, &CLVParagraph::setParagraphSpacing, false, 0.0},
    {kParagraphSpacingBeforeKey, &CLVParagraph::paragraphSpacingBefore, &CLVParagraph::setParagraphSpacingBefore,
     false, 0.0},
    {kParagraphLineSpacingKey, &CLVParagraph::lineSpacing, &CLVParagraph::setLineSpacing, false, 0.0},
    {kParagraphLineFragmentPaddingKey, &CLVParagraph::lineFragmentPadding, &CLVParagraph::setLineFragmentPadding, true,
     kDefaultLineFragmentPadding},
};

// The limit itself still counts as a match. A NaN on either side does not match, not even another
// NaN.
bool paragraphLengthsMatch(double a, double b)
{
    return std::fabs(a - b) <= kParagraphMatchTolerance;
}

// A stored length as read: not there in a usable form (the field keeps its value), a number
// that is no usable length (the field takes its factory value), or the length.
struct ParagraphStoredLength {
    enum class Kind : std::uint8_t { Unreadable, Unusable, Length } kind = Kind::Unreadable;
    double length = 0;
};

// The leading number of a stored length text, read as the C locale writes it; a magnitude
// beyond the range of a double reads as infinite. None when the text starts with no number.
std::optional<double> paragraphNumberFromText(QStringView text)
{
    const QByteArray latin = text.trimmed().toLatin1();
    const char *begin = latin.constData();
    const char *end = begin + latin.size();
    // from_chars accepts a leading minus but not a plus, so "+12" would otherwise be read as no
    // number.
    if (begin != end && *begin == '+')
        ++begin;
    double number = 0;
    // Parsing stops at the first character that does not belong to the number: "12.5pt" gives
    // 12.5, while "pt" moves the pointer nowhere and gives none.
    const auto [ptr, ec] = std::from_chars(begin, end, number);
    if (ptr == begin)
        return std::nullopt;
    // from_chars leaves the number unchanged in this case, so the sign has to be taken from the
    // text.
    if (ec == std::errc::result_out_of_range)
        return *begin == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    if (ec != std::errc())
        return std::nullopt;
    return number;
}

// A stored length: number text, or a number where a hand-made list holds one. Other kinds
// are unreadable; values that are not finite, or beyond the limit, are unusable.
ParagraphStoredLength paragraphLengthFromValue(const PlistValue &value)
{
    using Kind = ParagraphStoredLength::Kind;
    double number = 0;
    switch (value.type()) {
    case PlistValue::Type::String: {
        const std::optional<double> read = paragraphNumberFromText(value.toString());
        if (!read)
            return {};
        number = *read;
        break;
    }
    case PlistValue::Type::Integer:
        number = double(value.toInteger());
        break;
    case PlistValue::Type::Real:
        number = value.toReal();
        break;
    default:
        return {};
    }
    // from_chars also reads "inf" and "nan" as numbers, and an overflow arrives here as infinity;
    // this test turns them all into Unusable.
    if (!std::isfinite(number) || std::fabs(number) > kParagraphLengthLimit)
        return {Kind::Unusable, 0};
    return {Kind::Length, number};
}

QString paragraphLengthText(int precision, double value)
{
    // A value that is not finite is written as 0, because reading would reject its text as
    // unusable.
    return compactNumberString(precision, std::isfinite(value) ? value : 0.0);
}

// The count must not exceed the four names in the table. A name's position in the list is its
// alignment code.
QStringList localizedAlignmentNames(std::size_t count)
{
    QStringList names;
    for (std::size_t code = 0; code < count; ++code)
        names.append(clvLocalizedString(paragraphKey(kParagraphAlignmentNames[code])));
    return names;
}

} // namespace

// The base is made afresh, so nothing it holds is taken from the other paragraph. The line height
// multiple is copied on its own because copyParagraphSettings leaves it out.
CLVParagraph::CLVParagraph(const CLVParagraph &other)
    : CLVArchiveStoreTargetO()
{
    copyParagraphSettings(*this, other);
    lineHeightMultiple_ = other.lineHeightMultiple_;
}

CLVParagraph &CLVParagraph::operator=(const CLVParagraph &other)
{
    copyParagraphSettings(*this, other);
    lineHeightMultiple_ = other.lineHeightMultiple_;
    return *this;
}

CLVParagraph CLVParagraph::make()
{
    // The return by value makes a copy, so changing the new paragraph leaves the shared default
    // alone.
    return userDefaultParagraph();
}

CLVParagraph CLVParagraph::makeWithParagraphStyle(const ParagraphStyle *style)
{
    if (!style)
        return make();
    CLVParagraph paragraph;
    paragraph.loadFromNSParagraphStyle(*style);
    // The style conversion does not set the padding, so without this line it would keep the value
    // a new paragraph starts with.
    paragraph.lineFragmentPadding_ = 0;
    return paragraph;
}

void CLVParagraph::loadNSParagraphStyle(ParagraphStyle &style) const
{
    style.alignment = alignment_;
    style.firstLineHeadIndent = firstLineHeadIndent_;
    style.headIndent = headIndent_;
    style.tailIndent = tailIndent_;
    style.paragraphSpacing = paragraphSpacing_;
    style.paragraphSpacingBefore = paragraphSpacingBefore_;
    style.lineSpacing = lineSpacing_;
    style.lineHeightMultiple = lineHeightMultiple_;
    // A paragraph keeps no tab stops of its own, so those already in the style are removed and do
    // not stay behind from an earlier use.
    style.tabStops.clear();
}

void CLVParagraph::loadFromNSParagraphStyle(const ParagraphStyle &style)
{
    alignment_ = style.alignment;
    firstLineHeadIndent_ = style.firstLineHeadIndent;
    headIndent_ = style.headIndent;
    tailIndent_ = style.tailIndent;
    paragraphSpacing_ = style.paragraphSpacing;
    paragraphSpacingBefore_ = style.paragraphSpacingBefore;
    lineSpacing_ = style.lineSpacing;
    lineHeightMultiple_ = style.lineHeightMultiple;
}

ParagraphStyle CLVParagraph::paragraphStyle() const
{
    ParagraphStyle style;
    loadNSParagraphStyle(style);
    return style;
}

// Natural shares Left's name, so code 4 gives "Left"; a code outside the table, such as -1 or 7,
// gives an empty string. The range is tested while the code is still signed, before it becomes an
// index.
QString CLVParagraph::textAlignmentName(std::int64_t alignment, bool localize)
{
    if (alignment == kTextAlignmentNatural)
        alignment = kTextAlignmentLeft;
    if (alignment < 0 || alignment >= std::int64_t(kParagraphAlignmentNames.size()))
        return {};
    const QString name = paragraphKey(kParagraphAlignmentNames[std::size_t(alignment)]);
    return localize ? clvLocalizedString(name) : name;
}

// The comparison is exact, and localize must be the same as when the name was made. An unknown
// name gives Left, and Natural is not among the results, so a paragraph stored as Natural is read
// back as Left.
std::int64_t CLVParagraph::textAlignmentFromString(QStringView name, bool localize)
{
    for (std::int64_t code = 0; code < std::int64_t(kParagraphAlignmentNames.size()); ++code) {
        if (name == textAlignmentName(code, localize))
            return code;
    }
    return kTextAlignmentLeft;
}

const QStringList &CLVParagraph::textAlignmentNameStrings()
{
    // Localized once, on the first call; a later change of language does not reach the list.
    static const QStringList names = localizedAlignmentNames(4);
    return names;
}

const QStringList &CLVParagraph::textAlignmentShortNameStrings()
{
    // A count of three stops before Justified, and the positions still equal the alignment codes.
    static const QStringList names = localizedAlignmentNames(3);
    return names;
}

QString CLVParagraph::textAlignSubmenuTitle()
{
    return clvLocalizedString(paragraphKey(kParagraphAlignSubmenuTitle));
}

// Alignment is compared by code, so Natural and Left do not match although both are stored as
// "Left". The lengths may differ by the tolerance, while the line height multiple has to be equal
// exactly.
bool CLVParagraph::targetMatches(const CLVArchiveStoreTargetO &candidate) const
{
    const auto *other = archiveTargetAs<CLVParagraph>(candidate);
    if (!other || alignment_ != other->alignment_)
        return false;
    for (const ParagraphRealField &field : kParagraphRealFields) {
        if (!paragraphLengthsMatch((this->*field.get)(), (other->*field.get)()))
            return false;
    }
    return lineHeightMultiple_ == other->lineHeightMultiple_;
}

QString CLVParagraph::archiveClassName() const
{
    return paragraphKey(kCLVParagraphClassName);
}

std::shared_ptr<const CLVArchiveStoreTargetO> CLVParagraph::archiveCopy() const
{
    return std::make_shared<CLVParagraph>(*this);
}

PlistDictionary CLVParagraph::propertyListDictionary(const ArchiveWriting &writing) const
{
    PlistDictionary stored;
    QString alignment = textAlignmentName(alignment_, false);
    // A code without a name reads back as Left whatever is written; writing Left keeps the key.
    if (alignment.isEmpty())
        alignment = textAlignmentName(kTextAlignmentLeft, false);
    stored.insert(paragraphKey(kParagraphTextAlignmentKey), PlistValue::string(alignment));
    for (const ParagraphRealField &field : kParagraphRealFields) {
        const int precision = field.paddingPrecision ? kLineFragmentPaddingPrecision : writing.digits;
        const QString length = paragraphLengthText(precision, (this->*field.get)());
        stored.insert(paragraphKey(field.key), PlistValue::string(length));
    }
    // Only where there is one, so that every other paragraph is stored as it always was.
    if (lineHeightMultiple_ != 0)
        stored.insert(paragraphKey(kParagraphLineHeightMultipleKey),
                      PlistValue::string(paragraphLengthText(writing.digits, lineHeightMultiple_)));
    return stored;
}

PlistValue CLVParagraph::propertyListRepresentation(const ArchiveWriting &writing)
{
    // A reply other than none already stands for this paragraph in the archive, so it is returned
    // and no dictionary is built.
    PlistValue reply = archiveMatchIndex(writing);
    if (!reply.isNone())
        return reply;
    return storePropertyList(propertyListDictionary(writing), writing);
}

// False means that no dictionary could be found, and the paragraph is then unchanged. True does
// not promise that each key was there: a missing or unreadable entry keeps its present value.
bool CLVParagraph::loadPropertyListRepresentation(const PlistValue &written)
{
    const std::optional<PlistDictionary> stored = resolveDictionary(written);
    if (!stored)
        return false;
    const PlistValue &alignment = stored->value(paragraphKey(kParagraphTextAlignmentKey));
    if (alignment.isString())
        alignment_ = textAlignmentFromString(alignment.toString(), false);
    for (const ParagraphRealField &field : kParagraphRealFields) {
        const ParagraphStoredLength read = paragraphLengthFromValue(stored->value(paragraphKey(field.key)));
        if (read.kind == ParagraphStoredLength::Kind::Length)
            (this->*field.set)(read.length);
        else if (read.kind == ParagraphStoredLength::Kind::Unusable)
            (this->*field.set)(field.factory);
    }
    // A multiple is a positive share; anything else leaves the lines at their fonts' height.
    const ParagraphStoredLength multiple = paragraphLengthFromValue(stored->value(paragraphKey(kParagraphLineHeightMultipleKey)));
    // A stored 1.5 is taken as it is, and -1.5 becomes 0. A missing entry or text without a number
    // leaves the present multiple in place.
    if (multiple.kind == ParagraphStoredLength::Kind::Length)
        lineHeightMultiple_ = multiple.length > 0 ? multiple.length : 0;
    else if (multiple.kind == ParagraphStoredLength::Kind::Unusable)
        lineHeightMultiple_ = 0;
    return true;
}

// There is one such paragraph for the whole process, and the reference allows changes to it. What
// is changed here shows in each paragraph that make() returns afterwards.
CLVParagraph &userDefaultParagraph()
{
    static CLVParagraph paragraph = [] {
        CLVParagraph made;
        const PlistValue &stored = UserDefaults::standard().value(paragraphKey(kUserDefaultParagraphKey));
        if (stored.isDictionary())
            made.loadPropertyListRepresentation(stored);
        // Set after the loading, so a multiple found in the user defaults does not reach new
        // paragraphs.
        made.setLineHeightMultiple(0);
        return made;
    }();
    return paragraph;
}

// The line height multiple is not copied here. Code that needs a full copy, such as the copy
// constructor and the assignment, adds it itself.
void copyParagraphSettings(CLVParagraph &target, const CLVParagraph &source)
{
    target.setCLVTextAlignment(source.clvTextAlignment());
    target.setFirstLineHeadIndent(source.firstLineHeadIndent());
    target.setHeadIndent(source.headIndent());
    target.setTailIndent(source.tailIndent());
    target.setParagraphSpacing(source.paragraphSpacing());
    target.setParagraphSpacingBefore(source.paragraphSpacingBefore());
    target.setLineSpacing(source.lineSpacing());
    target.setLineFragmentPadding(source.lineFragmentPadding());
}

} // namespace velloran
