/*
 * Turns styled text into property-list form and back. CLVAttrStrArchive holds a text with its runs
 * and hands each run's attributes to a CLVTextAttributes, which splits them into paragraph,
 * shadow, font and plain values and answers with a value for the list; loading goes the same way
 * back and rebuilds the runs. CLVTextAttributes keeps the attributes as a shared constant object
 * next to the font, paragraph and shadow records made from them, so the two must describe the same
 * run. The store reference has to be set before a value is written or read, because it is passed
 * on to the nested records.
 */
#include "model/archive/ArchivedTextAttributes.h"

#include "attributes/ColorPropertyList.h"
#include "foundation/NumberText.h"
#include "model/archive/ArchivedText.h"
#include "model/archive/CLVArchiveStore.h"

#include <QFontDatabase>

#include <charconv>
#include <cmath>

namespace velloran {

namespace {

QString textKey(const char *name)
{
    return QString::fromLatin1(name);
}

// The stored keys of the attributes of a run.
constexpr char kRunParagraphKey[] = "Paragraph";
constexpr char kRunShadowKey[] = "Shadow";
constexpr char kRunFontKey[] = "Font";

// These tables of keys and member pointers drive both writing and loading, so a new row is stored
// and read back without further code. targetMatches and addArchiveMatchKey do not use them: a new
// attribute has to be compared there by hand, or runs that differ only in it count as equal.
struct ColorField {
    const char *key;
    std::optional<Color> TextRunAttributes::*field;
};
constexpr ColorField kColorFields[] = {
    {"ForeColor", &TextRunAttributes::foreColor},
    {"BackColor", &TextRunAttributes::backColor},
    {"StrokeColor", &TextRunAttributes::strokeColor},
    {"UnderlineColor", &TextRunAttributes::underlineColor},
    {"StrikeColor", &TextRunAttributes::strikeColor},
};

struct IntegerField {
    const char *key;
    std::int64_t TextRunAttributes::*field;
};
constexpr IntegerField kIntegerFields[] = {
    {"Underline", &TextRunAttributes::underline},
    {"Superscript", &TextRunAttributes::superscript},
    {"Strike", &TextRunAttributes::strike},
};
// Kept out of the integer table because it is written in decimal, not hexadecimal, and only for
// the values 0 and 2.
constexpr char kRunLigatureKey[] = "Ligature";

struct RealField {
    const char *key;
    double TextRunAttributes::*field;
};
// Named on its own because the kern key is also written for a kern of 0 and its mere presence sets
// hasKern on loading.
constexpr char kRunKernKey[] = "Kern";
constexpr RealField kRealFields[] = {
    {"Baseline", &TextRunAttributes::baseline},
    {kRunKernKey, &TextRunAttributes::kern},
    {"Stroke", &TextRunAttributes::strokeWidth},
    {"Oblique", &TextRunAttributes::obliqueness},
    {"Expand", &TextRunAttributes::expansion},
};

// The base font at the default size: the attributes of text stored without runs.
std::shared_ptr<const TextRunAttributes> baseFontAttributes()
{
    auto attributes = std::make_shared<TextRunAttributes>();
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(kArchivedFontDefaultSize);
    attributes->font = font;
    return attributes;
}

// The paragraph style of a stored run: the paragraph's values with the fixed tab stops that
// every stored run shares.
ParagraphStyle archivedParagraphStyle(const CLVParagraph &paragraph)
{
    // Built once, on first use; the language makes other loading threads that arrive meanwhile
    // wait for it.
    static const std::vector<TextTabStop> tabStops = [] {
        std::vector<TextTabStop> stops;
        for (const double location : kArchivedTextTabStops)
            stops.push_back({location, kTextAlignmentLeft});
        return stops;
    }();
    // Whatever tab stops and default interval the paragraph gives are replaced by the fixed ones.
    ParagraphStyle style = paragraph.paragraphStyle();
    style.defaultTabInterval = kArchivedTextDefaultTabInterval;
    style.tabStops = tabStops;
    return style;
}

// The tolerance itself still counts as equal, and NaN matches nothing, not even another NaN.
bool realsMatch(double a, double b)
{
    return std::fabs(a - b) <= kTextAttributeTolerance;
}

// Kerning: none (the font's own), off (a kern of 0) or a kern.
bool hasAnyKern(const TextRunAttributes &attributes)
{
    return attributes.hasKern || std::fabs(attributes.kern) > kTextAttributeMinReal;
}

// The comparison is negated rather than turned round so that a NaN kern with the flag set counts
// as off too and is written as 0.
bool hasKernOff(const TextRunAttributes &attributes)
{
    return attributes.hasKern && !(std::fabs(attributes.kern) > kTextAttributeMinReal);
}

// The whole trimmed text has to be a number from 0 up: "12a" fails because parsing stops before
// the end, "-3" fails the sign test, and a number too large for Index comes back as an error.
bool parseIndex(QStringView text, Index &value)
{
    const QByteArray latin = text.trimmed().toLatin1();
    if (latin.isEmpty())
        return false;
    const char *end = latin.constData() + latin.size();
    const auto [ptr, ec] = std::from_chars(latin.constData(), end, value);
    return ec == std::errc() && ptr == end && value >= 0;
}

} // namespace

// A run of 12 characters from position 5 gives "{5, 12}", which rangeFromText reads back as the
// pair 5 and 12.
QString rangeText(Index location, Index length)
{
    // Written for every run of every text: built in one piece rather than through two
    // placeholder passes.
    QString text;
    text.reserve(24);
    text.append(u'{').append(QString::number(location)).append(u", ").append(QString::number(length)).append(u'}');
    return text;
}

std::optional<std::pair<Index, Index>> rangeFromText(QStringView text)
{
    text = text.trimmed();
    if (text.size() < 2 || text.front() != u'{' || text.back() != u'}')
        return std::nullopt;
    text = text.mid(1, text.size() - 2);
    // Only the first comma splits the text, so "{1, 2, 3}" is refused: "2, 3" is not a number.
    const qsizetype comma = text.indexOf(u',');
    if (comma < 0)
        return std::nullopt;
    Index location = 0;
    Index length = 0;
    if (!parseIndex(text.left(comma), location) || !parseIndex(text.mid(comma + 1), length))
        return std::nullopt;
    return std::make_pair(location, length);
}

// Positions are moved back by the NULs in front of them. For the text a, NUL, b, c and a run at 1
// of length 2, start 1 has no NUL before it and end 3 has one, so the run becomes position 1,
// length 1, and still covers b. A run that held nothing but NULs is dropped. Text without NULs is
// returned with its runs unchecked.
AttributedText attributedStringRemovingNulls(const AttributedText &text)
{
    if (!text.text.contains(QChar(u'\0')))
        return text;
    // nulsBefore[i]: NUL characters in front of position i, so that each run keeps the
    // characters it had.
    const Index size = text.text.size();
    // One entry more than there are characters, because the end of a run may equal the size.
    std::vector<Index> nulsBefore(static_cast<std::size_t>(size) + 1, 0);
    AttributedText cleaned;
    cleaned.text.reserve(size);
    for (Index i = 0; i < size; ++i) {
        const bool nul = text.text[i] == QChar(u'\0');
        nulsBefore[std::size_t(i) + 1] = nulsBefore[std::size_t(i)] + (nul ? 1 : 0);
        if (!nul)
            cleaned.text.append(text.text[i]);
    }
    for (const TextRun &run : text.runs) {
        const Index start = std::clamp<Index>(run.location, 0, size);
        // The length is compared with what is left after start, so start + run.length is only
        // added up when it cannot run past the text or overflow. A negative length gives an empty
        // run, which is dropped below.
        const Index end = run.length > size - start ? size : std::max(start, start + run.length);
        const Index newStart = start - nulsBefore[std::size_t(start)];
        const Index newEnd = end - nulsBefore[std::size_t(end)];
        if (newEnd > newStart)
            cleaned.runs.push_back({newStart, newEnd - newStart, run.attributes});
    }
    return cleaned;
}

// --- text attributes ------------------------------------------------------------------------

CLVTextAttributes::CLVTextAttributes()
    : attributes_(std::make_shared<const TextRunAttributes>())
{
}

// attributes_ is never left null: a run without attributes gets default ones, so the other methods
// dereference it without a test.
CLVTextAttributes::CLVTextAttributes(std::shared_ptr<const TextRunAttributes> attributes)
    : attributes_(attributes ? std::move(attributes) : std::make_shared<const TextRunAttributes>())
{
    shadow_ = attributes_->shadow;
    if (attributes_->paragraphStyle) {
        CLVParagraph paragraph;
        paragraph.loadFromNSParagraphStyle(*attributes_->paragraphStyle);
        paragraph_ = std::move(paragraph);
    }
    if (attributes_->font) {
        const StoredTextFont *stored = attributes_->storedFont.get();
        // The record read from a file is reused only while the run still has the font that record
        // was resolved to. This keeps the stored names of a font the system lacks; once the run's
        // font has been changed, the record is made anew from the font it has now.
        if (stored && stored->resolved == *attributes_->font) {
            font_ = stored->record;
            font_->setArchiveStoreRef(nullptr);
        } else {
            font_ = CLVFont(*attributes_->font);
        }
    }
}

bool CLVTextAttributes::targetMatches(const CLVArchiveStoreTargetO &candidate) const
{
    const auto *other = archiveTargetAs<CLVTextAttributes>(candidate);
    if (!other)
        return false;
    if (attributes_ == other->attributes_)
        return true;
    const TextRunAttributes &a = *attributes_;
    const TextRunAttributes &b = *other->attributes_;
    // The second condition lets two missing colours pass, whatever colorsAreEqual answers for
    // them.
    if (!colorsAreEqual(a.foreColor, b.foreColor) && (a.foreColor || b.foreColor))
        return false;
    if (!colorsAreEqual(a.backColor, b.backColor) && (a.backColor || b.backColor))
        return false;
    if (!colorsAreEqual(a.strokeColor, b.strokeColor) && (a.strokeColor || b.strokeColor))
        return false;
    const auto sameColor = [](const std::optional<Color> &x, const std::optional<Color> &y) {
        return (!x && !y) || colorsAreEqual(x, y);
    };
    // The line colour counts only when there is a line: two runs with underline 0 match whatever
    // their underline colours are. The strike below follows the same rule.
    if (a.underline != b.underline || (a.underline != 0 && !sameColor(a.underlineColor, b.underlineColor)))
        return false;
    if (a.strike != b.strike || (a.strike != 0 && !sameColor(a.strikeColor, b.strikeColor)))
        return false;
    if (a.superscript != b.superscript || a.ligature != b.ligature)
        return false;
    // Kerning turned off and no kerning at all both have a kern of 0, which the comparison of
    // amounts below cannot tell apart.
    if (hasAnyKern(a) != hasAnyKern(b))
        return false;
    if (!realsMatch(a.baseline, b.baseline) || !realsMatch(a.kern, b.kern) ||
        !realsMatch(a.strokeWidth, b.strokeWidth))
        return false;
    if (std::fabs(a.strokeWidth) > kTextAttributeTolerance && !sameColor(a.strokeColor, b.strokeColor))
        return false;
    if (!realsMatch(a.obliqueness, b.obliqueness) || !realsMatch(a.expansion, b.expansion))
        return false;
    // First both must have a paragraph or both lack one, and only then are the two compared;
    // shadow and font go the same way.
    if (paragraph_.has_value() != other->paragraph_.has_value() ||
        (paragraph_ && !paragraph_->targetMatches(*other->paragraph_)))
        return false;
    if (bool(shadow_) != bool(other->shadow_) || (shadow_ && !shadow_->targetMatches(*other->shadow_)))
        return false;
    if (font_.has_value() != other->font_.has_value() || (font_ && !font_->targetMatches(*other->font_)))
        return false;
    return true;
}

bool CLVTextAttributes::addArchiveMatchKey(ArchiveMatchKey &key) const
{
    // What targetMatches compares of the run's attributes, which it also calls equal when they
    // are one object (two missing colours count as equal there, and a missing colour is filed
    // apart from every present one here). The font, paragraph and shadow kept beside them are
    // left out: values sharing the attributes match whatever those say.
    const TextRunAttributes &a = *attributes_;
    // Values that match must give the same key, so nothing may be added here that targetMatches
    // ignores. The underline and strike colours are therefore left out, as they do not count
    // without a line. The amount of kern, the obliqueness and the expansion are left out as well
    // although targetMatches compares them, so an equal key alone does not make a match.
    key.addWhole(std::uint64_t(a.underline));
    key.addWhole(std::uint64_t(a.strike));
    key.addWhole(std::uint64_t(a.superscript));
    key.addWhole(std::uint64_t(a.ligature));
    key.addWhole(std::uint64_t(hasAnyKern(a) ? 1 : 0));
    addColorToArchiveMatchKey(key, a.foreColor);
    key.addNear(a.baseline, kTextAttributeTolerance);
    key.addNear(a.strokeWidth, kTextAttributeTolerance);
    addColorToArchiveMatchKey(key, a.backColor);
    addColorToArchiveMatchKey(key, a.strokeColor);
    return true;
}

QString CLVTextAttributes::archiveClassName() const
{
    return textKey(kCLVTextAttributesClassName);
}

std::shared_ptr<const CLVArchiveStoreTargetO> CLVTextAttributes::archiveCopy() const
{
    auto copy = std::make_shared<CLVTextAttributes>(*this);
    // The copy shares the constant run attributes with this object but is tied to no store.
    copy->setArchiveStoreRef(nullptr);
    return copy;
}

PlistValue CLVTextAttributes::propertyListRepresentation(const ArchiveWriting &writing)
{
    // A value that is already there answers at once, before any nested record is written.
    PlistValue reply = archiveMatchIndex(writing);
    if (!reply.isNone())
        return reply;
    const TextRunAttributes &a = *attributes_;
    PlistDictionary stored;
    if (paragraph_) {
        // The store reference is set on a copy, so the paragraph kept here stays free of it; the
        // font below is handled alike.
        CLVParagraph paragraph = *paragraph_;
        paragraph.setArchiveStoreRef(archiveStoreRef());
        PlistValue written = paragraph.propertyListRepresentation(writing);
        if (!written.isNone())
            stored.insert(textKey(kRunParagraphKey), std::move(written));
    }
    if (shadow_) {
        PlistValue shadow = propertyListRepresentationWithArichiveStore(*shadow_, archiveStoreRef(), writing);
        if (!shadow.isNone())
            stored.insert(textKey(kRunShadowKey), std::move(shadow));
    }
    if (font_) {
        CLVFont font = *font_;
        font.setArchiveStoreRef(archiveStoreRef());
        stored.insert(textKey(kRunFontKey), font.propertyListRepresentation(writing));
    }
    for (const ColorField &c : kColorFields) {
        if (const auto dictionary = propertyListFromColor(a.*c.field))
            stored.insert(textKey(c.key), PlistValue(*dictionary));
    }
    // Zero is left out. A negative value such as -1 is written as its unsigned 64-bit pattern, and
    // the cast on loading turns it into -1 again.
    for (const IntegerField &f : kIntegerFields) {
        if (a.*f.field != 0)
            stored.insert(textKey(f.key),
                          PlistValue::string(hexStringFromInteger(static_cast<std::uint64_t>(a.*f.field))));
    }
    if (a.ligature == 0 || a.ligature == 2)
        stored.insert(textKey(kRunLigatureKey), PlistValue::string(QString::number(a.ligature)));
    for (const RealField &f : kRealFields) {
        // Values next to zero are left out, and so are infinities and NaN, which could not be read
        // back as usable numbers.
        if (std::fabs(a.*f.field) > kTextAttributeMinReal && std::isfinite(a.*f.field))
            stored.insert(textKey(f.key),
                          PlistValue::string(compactNumberString(writing.digits, a.*f.field)));
    }
    // Kerning turned off is a kern of 0, which the rule above leaves out: without it the text
    // would come back with the font's own kerning.
    if (hasKernOff(a))
        stored.insert(textKey(kRunKernKey), PlistValue::string(QStringLiteral("0")));
    // The paragraph, shadow and font have gone through the same store by now, so the dictionary
    // already holds their answers.
    return storePropertyList(std::move(stored), writing);
}

void CLVTextAttributes::loadPropertyListRepresentation(const PlistValue &written)
{
    // Everything is read into a new object that replaces attributes_ at the end, so others sharing
    // the old attributes see no change. When no dictionary can be had from the value, the run ends
    // up with default attributes and no font, paragraph or shadow.
    auto a = std::make_shared<TextRunAttributes>();
    shadow_.reset();
    font_.reset();
    paragraph_.reset();
    const std::optional<PlistDictionary> stored = resolveDictionary(written);
    if (stored) {
        const PlistValue &paragraphValue = stored->value(textKey(kRunParagraphKey));
        if (!paragraphValue.isNone()) {
            // Read onto the factory values, not the user's default paragraph: what a file says
            // must not depend on the reader's settings, and runs are read on loading threads.
            CLVParagraph paragraph;
            paragraph.setArchiveStoreRef(archiveStoreRef());
            const bool read = paragraph.loadPropertyListRepresentation(paragraphValue);
            // The reference is needed only while reading, where nested values may be looked up in
            // the store; the kept paragraph must not carry it further.
            paragraph.setArchiveStoreRef(nullptr);
            if (read) {
                a->paragraphStyle = archivedParagraphStyle(paragraph);
                paragraph_ = std::move(paragraph);
            }
        }
        const PlistValue &shadow = stored->value(textKey(kRunShadowKey));
        if (!shadow.isNone()) {
            shadow_ = attributeFromArchiveValue<CLVShadow>(shadow, textKey(kCLVShadowClassName),
                                                           archiveStoreRef(), nullptr);
            a->shadow = shadow_;
        }
        const PlistValue &font = stored->value(textKey(kRunFontKey));
        if (!font.isNone()) {
            CLVFont read;
            read.setArchiveStoreRef(archiveStoreRef());
            read.loadPropertyListRepresentation(font);
            read.setArchiveStoreRef(nullptr);
            // The resolved font and the record it came from are kept as a pair, which the
            // constructor compares later to decide whether the stored names still hold. The store
            // reference is cleared first so that neither copy of the record carries it.
            a->font = read.nsFont();
            a->storedFont = std::make_shared<const StoredTextFont>(StoredTextFont{read, *a->font});
            font_ = std::move(read);
        }
        for (const ColorField &c : kColorFields)
            (*a).*c.field = colorFromPropertyList(stored->value(textKey(c.key)));
        for (const IntegerField &f : kIntegerFields) {
            const PlistValue &value = stored->value(textKey(f.key));
            // A value that is not a string is ignored and the attribute keeps its default.
            if (value.isString())
                (*a).*f.field = static_cast<std::int64_t>(integerFromHexString(value.toString()));
        }
        const PlistValue &ligature = stored->value(textKey(kRunLigatureKey));
        if (ligature.isString()) {
            const QString text = ligature.toString();
            if (text == u"0" || text == u"2")
                a->ligature = text.toInt();
        }
        for (const RealField &f : kRealFields) {
            const PlistValue &value = stored->value(textKey(f.key));
            if (value.isString()) {
                const double number = doubleValueOfText(value.toString());
                (*a).*f.field = std::isfinite(number) ? number : 0.0;
            }
        }
        // A stored kern, 0 included, is an explicit kern.
        a->hasKern = stored->value(textKey(kRunKernKey)).isString();
    }
    attributes_ = std::move(a);
}

// --- attributed strings ---------------------------------------------------------------------

void CLVAttrStrArchive::setAttrStr(const AttributedText &text)
{
    // Cleaning here moves the runs along with the text, so the ranges written later fit the stored
    // string.
    text_ = attributedStringRemovingNulls(text);
}

PlistDictionary CLVAttrStrArchive::propertyListRepresentation(const ArchiveWriting &writing) const
{
    PlistDictionary stored;
    // Away from a store a run's value depends on its attributes alone, and a run whose
    // attributes equal the last run's (an imported page's text is often a run a character, each
    // in attributes of its own that are all alike) takes the value that run wrote. A store
    // answers each write in turn (an index once the first is kept).
    const TextRunAttributes *lastAttributes = nullptr;
    PlistValue lastWritten;
    const auto write = [this, &writing, &lastAttributes, &lastWritten](const TextRun &run) {
        // Attributes are compared by value, not by address. The plain pointer stays good because
        // text_, which owns the runs, does not change during this const method.
        if (!store_ && lastAttributes && run.attributes && *run.attributes == *lastAttributes)
            return lastWritten;
        CLVTextAttributes attributes(run.attributes);
        attributes.setArchiveStoreRef(store_);
        PlistValue written = attributes.propertyListRepresentation(writing);
        if (!store_ && run.attributes) {
            lastAttributes = run.attributes.get();
            lastWritten = written;
        }
        return written;
    };
    // Only the runs that lie within the text are written.
    const Index size = text_.text.size();
    std::vector<const TextRun *> runs;
    for (const TextRun &run : text_.runs) {
        // Written as a subtraction because location + length could overflow. In a text of 10
        // characters a run at 8 of length 5 is left out, since 8 > 5.
        if (run.location >= 0 && run.length > 0 && run.location <= size - run.length)
            runs.push_back(&run);
    }
    // A single run is stored without its range, and loading gives its attributes to the whole
    // text.
    if (runs.size() == 1) {
        PlistValue value = write(*runs.front());
        if (!value.isNone())
            stored.insert(textKey(kAttrStrTextAttributeKey), std::move(value));
    } else if (runs.size() > 1) {
        // One flat list in which range and value alternate: "{0, 3}", value, "{3, 4}", value. A
        // run without a value adds neither, or every later pair would be shifted.
        PlistArray pairs;
        for (const TextRun *run : runs) {
            PlistValue value = write(*run);
            if (value.isNone())
                continue;
            pairs.append(PlistValue::string(rangeText(run->location, run->length)));
            pairs.append(std::move(value));
        }
        if (!pairs.isEmpty())
            stored.insert(textKey(kAttrStrTextAttributesKey), PlistValue(std::move(pairs)));
    }
    stored.insert(textKey(kAttrStrStringKey), PlistValue::string(text_.text));
    return stored;
}

void CLVAttrStrArchive::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    text_ = {};
    // An empty text gets no runs, even when attributes are stored with it.
    const QString text = propertyList.value(textKey(kAttrStrStringKey)).toString();
    if (text.isEmpty())
        return;
    const auto read = [this](const PlistValue &value) {
        CLVTextAttributes attributes;
        attributes.setArchiveStoreRef(store_);
        attributes.loadPropertyListRepresentation(value);
        return attributes.nsAttributes();
    };
    const PlistValue &single = propertyList.value(textKey(kAttrStrTextAttributeKey));
    const PlistValue &pairs = propertyList.value(textKey(kAttrStrTextAttributesKey));
    if (!single.isNone()) {
        text_.text = text;
        text_.runs.push_back({0, text.size(), read(single)});
    } else if (pairs.isArray() && pairs.toArray().count() >= 2) {
        const PlistArray &array = pairs.toArray();
        const Index size = text.size();
        // Steps over whole pairs; a range at the end without a value is ignored.
        for (Index i = 0; i + 1 < array.count(); i += 2) {
            const PlistValue &range = array.at(i);
            const auto found = range.isString() ? rangeFromText(range.toString()) : std::nullopt;
            if (!found)
                continue;
            const auto [location, length] = *found;
            // Neither number is negative here, and location is tested first, so the subtraction
            // cannot go below 0.
            if (length == 0 || location > size || length > size - location)
                continue;
            // Runs that overlap would repeat the text; joined text longer than the stored string
            // can only come from a damaged file, and could grow with the square of its size.
            if (length > size - text_.text.size())
                continue;
            // The run starts where its piece lands in the joined text, not at its stored location:
            // if the first usable range is "{5, 3}", its run starts at 0.
            const Index at = text_.text.size();
            text_.text.append(QStringView(text).mid(location, length));
            text_.runs.push_back({at, length, read(array.at(i + 1))});
        }
        // Pairs of which none gives a usable run: the text is kept whole in the base font rather
        // than lost.
        if (text_.runs.empty()) {
            text_.text = text;
            text_.runs.push_back({0, text.size(), baseFontAttributes()});
        }
    } else {
        text_.text = text;
        text_.runs.push_back({0, text.size(), baseFontAttributes()});
    }
    // Cleaning comes last because the stored ranges count the characters of the string as it was
    // read, NULs included.
    text_ = attributedStringRemovingNulls(text_);
}

} // namespace velloran
