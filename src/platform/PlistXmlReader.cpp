// Reads an XML property list straight into the value tree, in one pass and without recursion,
// after PlistXmlCheck.cpp has checked its structure and its number, date and base64 texts.
//
// It reads what files have always been read as here, quirks included, so that no drawing opens
// differently: strings keep their spaces; only the five named entities and character references
// of at most eight characters are known (named ones by their first letters, "&ltx;" reads as
// "<"), anything else between '&' and ';' fails the read, as does a '&' without a ';' after it
// (a '&' that ends a run of text is kept); character data sections are taken as they stand and
// comments dropped; a tag's name runs to the first space, '<' or '>', and only double quotes
// protect a '>' inside a tag; an empty <key/> or <plist/> fails the read; reading stops after a
// top-level value that is not a container. Failures the check does not already describe answer
// "The XML property list could not be read."
#include "platform/PlistCodec_p.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace velloran {

namespace {

enum class PlistXmlTag : std::uint8_t { Other, Plist, Dict, Array, Key, String, Integer, Real, True, False, Data, Date };

PlistXmlTag plistXmlTagOf(std::string_view name)
{
    using T = PlistXmlTag;
    // By length first: every element of a file asks.
    const auto is = [name](std::string_view text) { return std::memcmp(name.data(), text.data(), text.size()) == 0; };
    switch (name.size()) {
    case 3:
        return is("key") ? T::Key : T::Other;
    case 4:
        return is("dict") ? T::Dict : is("real") ? T::Real : is("true") ? T::True : is("data") ? T::Data : is("date") ? T::Date : T::Other;
    case 5:
        return is("plist") ? T::Plist : is("array") ? T::Array : is("false") ? T::False : T::Other;
    case 6:
        return is("string") ? T::String : T::Other;
    case 7:
        return is("integer") ? T::Integer : T::Other;
    default:
        return T::Other;
    }
}

bool plistXmlBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The values of base64 digits, -2 for the padding '=' and -1 for everything else.
struct PlistBase64Table {
    signed char digit[256];
    constexpr PlistBase64Table()
        : digit()
    {
        for (int i = 0; i < 256; ++i)
            digit[i] = -1;
        const char *alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i)
            digit[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
        digit[static_cast<unsigned char>('=')] = -2;
    }
};
constexpr PlistBase64Table kPlistBase64;

// Decodes base64 as data has always been read here: other characters are skipped, digits and
// padding are taken in groups of four wherever they fall (a last, shorter group is dropped), and
// a group gives a byte for each pair of adjacent digits in it.
QByteArray plistDecodeBase64(std::string_view text)
{
    QByteArray out(qsizetype(text.size() / 4 * 3 + 3), Qt::Uninitialized);
    char *to = out.data();
    int group[4];
    int filled = 0;
    for (char c : text) {
        const int value = kPlistBase64.digit[static_cast<unsigned char>(c)];
        if (value == -1)
            continue;
        group[filled++] = value;
        if (filled < 4)
            continue;
        filled = 0;
        if (group[0] >= 0 && group[1] >= 0)
            *to++ = char(((group[0] << 2) + (group[1] >> 4)) & 0xFF);
        if (group[1] >= 0 && group[2] >= 0)
            *to++ = char(((group[1] << 4) + (group[2] >> 2)) & 0xFF);
        if (group[2] >= 0 && group[3] >= 0)
            *to++ = char(((group[2] << 6) + group[3]) & 0xFF);
    }
    out.truncate(qsizetype(to - out.data()));
    return out;
}

// Days from 1970-01-01 to the first of a month (proleptic Gregorian); days past the month's end
// roll over, as the C library's timegm does.
std::int64_t plistDaysFromCivil(std::int64_t year, unsigned month)
{
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = unsigned(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + std::int64_t(dayOfEra) - 719468;
}

class PlistXmlReader {
public:
    explicit PlistXmlReader(std::string_view text)
        : p_(text.data())
        , end_(text.data() + text.size())
        , builder_(text.size())
    {
    }

    PlistValue read(QString *error);

private:
    struct Open {
        PlistXmlTag tag;
        bool hasKey = false;
        QString key;
    };

    bool fail()
    {
        builder_.fail(QStringLiteral("The XML property list could not be read."));
        return false;
    }
    void skipBlanks()
    {
        while (p_ < end_ && plistXmlBlank(*p_))
            ++p_;
    }
    bool startsWith(std::string_view prefix) const
    {
        return std::size_t(end_ - p_) >= prefix.size() && std::memcmp(p_, prefix.data(), prefix.size()) == 0;
    }
    bool skipPast(std::string_view terminator, bool skipQuotes);
    bool skipDoctype();
    // The content of the element up to its closing tag, read in place or gathered in content_.
    bool textParts(std::string_view tag, bool skipLeadingBlanks, bool unescape, std::string_view *content);
    bool closingTag(std::string_view tag);
    bool unescapeInto(std::string_view part, std::string *out);
    bool scalar(PlistXmlTag tag, std::string_view name, bool empty, PlistValue *value);
    bool tag(std::string_view *name, bool *empty);
    bool element();
    bool add(PlistValue value);
    bool openContainer(PlistXmlTag tag);
    bool close(std::string_view name);

    const char *p_;
    const char *end_;
    PlistTreeBuilder builder_;
    std::vector<Open> open_; // the plist element and the containers being read
    // The entries of each open container, by its place in open_; a deque keeps them in place.
    std::deque<std::vector<PlistDictionary::Entry>> entries_;
    std::deque<std::vector<PlistValue>> values_;
    int containers_ = 0;
    bool sawRoot_ = false;
    bool done_ = false;
    PlistValue root_;
    std::string content_;
    // Whether content_ holds an unpaired surrogate taken back from its reference.
    bool loneSurrogates_ = false;
    std::string part_;
};

bool PlistXmlReader::skipPast(std::string_view terminator, bool skipQuotes)
{
    while (p_ < end_) {
        if (startsWith(terminator)) {
            p_ += terminator.size();
            return true;
        }
        if (skipQuotes && *p_ == '"') {
            const void *close = std::memchr(p_ + 1, '"', std::size_t(end_ - p_ - 1));
            if (!close)
                return fail();
            p_ = static_cast<const char *>(close);
        }
        ++p_;
    }
    return fail();
}

// <!DOCTYPE ...>, with or without an internal subset in brackets.
bool PlistXmlReader::skipDoctype()
{
    p_ += 9; // "<!DOCTYPE"
    while (p_ < end_) {
        if (*p_ == '"') {
            const void *close = std::memchr(p_ + 1, '"', std::size_t(end_ - p_ - 1));
            if (!close)
                return fail();
            p_ = static_cast<const char *>(close) + 1;
        } else if (*p_ == '[') {
            return skipPast("]>", true);
        } else if (*p_ == '>') {
            ++p_;
            return true;
        } else {
            ++p_;
        }
    }
    return fail();
}

// Appends one run of text with its entities replaced.
bool PlistXmlReader::unescapeInto(std::string_view part, std::string *out)
{
    std::size_t i = 0;
    while (i < part.size()) {
        const std::size_t amp = part.find('&', i);
        // A '&' in the last place of a run is kept as it stands.
        if (amp == std::string_view::npos || amp + 1 >= part.size()) {
            out->append(part.substr(i));
            return true;
        }
        out->append(part.substr(i, amp - i));
        const std::size_t semicolon = part.find(';', amp + 1);
        if (semicolon == std::string_view::npos)
            return fail();
        const std::string_view entity = part.substr(amp + 1, semicolon - amp - 1);
        if (entity.empty())
            return fail();
        if (entity.starts_with("amp")) {
            *out += '&';
        } else if (entity.starts_with("apos")) {
            *out += '\'';
        } else if (entity.starts_with("quot")) {
            *out += '"';
        } else if (entity.starts_with("lt")) {
            *out += '<';
        } else if (entity.starts_with("gt")) {
            *out += '>';
        } else if (entity.front() == '#') {
            const bool hex = entity.size() > 1 && (entity[1] == 'x' || entity[1] == 'X');
            if (entity.size() > 8 || entity.size() < (hex ? 3u : 2u))
                return fail();
            // strtoull, as always: it allows leading blanks and a sign.
            char digits[16] = {};
            std::memcpy(digits, entity.data() + (hex ? 2 : 1), entity.size() - (hex ? 2 : 1));
            char *stop = nullptr;
            const unsigned long long code = std::strtoull(digits, &stop, hex ? 16 : 10);
            if (code == 0 || code > 0x10FFFF || std::size_t(stop - digits) != entity.size() - (hex ? 2 : 1))
                return fail();
            // A reference to U+10D800 to U+10DFFF is how our writer keeps an unpaired surrogate
            // (see PlistXmlWriter::text): it becomes that surrogate again. A bare reference to a
            // surrogate, which other writers leave, is kept the same way rather than becoming
            // U+FFFD, so that keys differing only there stay apart.
            const unsigned long long unheld = code - kPlistUnheldCharacterEscapeFirst;
            if (code >= kPlistUnheldCharacterEscapeFirst && code <= kPlistUnheldCharacterEscapeLast
                && ((unheld >= 1 && unheld < 0x20) || unheld >= 0xFE)) {
                // A character XML cannot hold, as our writer keeps it: the control itself, or
                // U+FFFE and U+FFFF.
                if (unheld < 0x20)
                    *out += char(unheld);
                else
                    *out += unheld == 0xFE ? "\xEF\xBF\xBE" : "\xEF\xBF\xBF";
            } else if (code >= kPlistLoneSurrogateEscapeFirst && code <= kPlistLoneSurrogateEscapeLast) {
                const unsigned long long unit = code - kPlistLoneSurrogateEscapeFirst + 0xD800;
                loneSurrogates_ = true;
                *out += char(0xE0 + ((unit >> 12) & 0xF));
                *out += char(0x80 + ((unit >> 6) & 0x3F));
                *out += char(0x80 + (unit & 0x3F));
            } else if (code >= 0x10000) {
                *out += char(0xF0 + ((code >> 18) & 0x7));
                *out += char(0x80 + ((code >> 12) & 0x3F));
                *out += char(0x80 + ((code >> 6) & 0x3F));
                *out += char(0x80 + (code & 0x3F));
            } else if (code >= 0x800) {
                loneSurrogates_ = loneSurrogates_ || (code >= 0xD800 && code <= 0xDFFF);
                *out += char(0xE0 + ((code >> 12) & 0xF));
                *out += char(0x80 + ((code >> 6) & 0x3F));
                *out += char(0x80 + (code & 0x3F));
            } else if (code >= 0x80) {
                *out += char(0xC0 + ((code >> 6) & 0x1F));
                *out += char(0x80 + (code & 0x3F));
            } else {
                *out += char(code);
            }
        } else {
            return fail();
        }
        i = semicolon + 1;
    }
    return true;
}

// The content of an element up to its closing tag: text (entities replaced where asked),
// character data sections as they stand, comments left out.
bool PlistXmlReader::textParts(std::string_view tag, bool skipLeadingBlanks, bool unescape, std::string_view *content)
{
    if (skipLeadingBlanks)
        skipBlanks();
    // Most elements hold one run of text with nothing to replace: it is read where it stands.
    if (const char *lt = static_cast<const char *>(std::memchr(p_, '<', std::size_t(end_ - p_))); lt && lt + 1 < end_ && lt[1] == '/') {
        const std::string_view text(p_, std::size_t(lt - p_));
        if (!unescape || text.find('&') == std::string_view::npos) {
            p_ = lt;
            *content = text;
            return closingTag(tag);
        }
    }
    std::string *const out = &content_;
    out->clear();
    loneSurrogates_ = false;
    const auto appendText = [&](std::string_view text) {
        if (unescape)
            return unescapeInto(text, out);
        out->append(text);
        return true;
    };
    for (;;) {
        const char *start = p_;
        const char *lt = static_cast<const char *>(std::memchr(p_, '<', std::size_t(end_ - p_)));
        if (!lt || lt + 1 >= end_)
            return fail();
        const std::string_view text(start, std::size_t(lt - start));
        p_ = lt;
        if (lt[1] == '/') {
            if (!appendText(text))
                return false;
            break;
        }
        if (startsWith("<!--")) {
            if (!appendText(text))
                return false;
            p_ += 4;
            if (!skipPast("-->", false))
                return false;
        } else if (startsWith("<![CDATA[")) {
            if (!appendText(text))
                return false;
            p_ += 9;
            const char *sectionStart = p_;
            if (!skipPast("]]>", false))
                return false;
            out->append(sectionStart, std::size_t(p_ - 3 - sectionStart));
        } else {
            return fail();
        }
    }
    *content = *out;
    return closingTag(tag);
}

// The closing tag of the element at p_ ("</" then its name).
bool PlistXmlReader::closingTag(std::string_view tag)
{
    p_ += 2;
    if (std::size_t(end_ - p_) <= tag.size() || std::memcmp(p_, tag.data(), tag.size()) != 0)
        return fail();
    p_ += tag.size();
    skipBlanks();
    if (p_ >= end_ || *p_ != '>')
        return fail();
    ++p_;
    return true;
}

bool PlistXmlReader::scalar(PlistXmlTag tag, std::string_view name, bool empty, PlistValue *value)
{
    const bool text = tag == PlistXmlTag::String || tag == PlistXmlTag::Key;
    std::string_view content;
    if (!empty && !textParts(name, !text, text, &content))
        return false;
    const std::string_view whole = content;
    switch (tag) {
    case PlistXmlTag::True:
    case PlistXmlTag::False:
        *value = PlistValue::boolean(tag == PlistXmlTag::True);
        return true;
    case PlistXmlTag::String:
    case PlistXmlTag::Key:
        *value = PlistValue::string(loneSurrogates_ && content.data() == content_.data() ? builder_.textWithLoneSurrogates(content)
                                                                                          : builder_.text(content));
        return true;
    case PlistXmlTag::Integer: {
        // The check has seen a decimal or 0x-hexadecimal number within 64 signed bits.
        bool negative = false;
        if (!content.empty() && (content.front() == '-' || content.front() == '+')) {
            negative = content.front() == '-';
            content.remove_prefix(1);
        }
        int base = 10;
        if (content.size() > 1 && content[0] == '0' && (content[1] == 'x' || content[1] == 'X')) {
            base = 16;
            content.remove_prefix(2);
        }
        std::uint64_t magnitude = 0;
        std::from_chars(content.data(), content.data() + content.size(), magnitude, base);
        *value = PlistValue::integer(std::int64_t(negative ? 0 - magnitude : magnitude));
        return true;
    }
    case PlistXmlTag::Real: {
        while (!content.empty() && plistXmlBlank(content.back()))
            content.remove_suffix(1);
        double number = 0;
        const auto [stop, ec] = std::from_chars(content.data(), content.data() + content.size(), number);
        if (ec != std::errc() || stop != content.data() + content.size() || std::isnan(number) || std::isinf(number)) {
            // Signs and the words nan and infinity, read by the C library as they always were.
            static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
            const std::string terminated(whole);
            number = cLocale ? strtod_l(terminated.c_str(), nullptr, cLocale) : std::strtod(terminated.c_str(), nullptr);
        }
        *value = PlistValue::real(number);
        return true;
    }
    case PlistXmlTag::Date: {
        // The check has seen Y-MM-DDTHH:MM:SSZ with a year of one to four digits. The fields are
        // read in order, as strptime always read them here: a field with a sign ends the reading
        // and leaves it and the fields after it at zero (the year at 1900, the month at January,
        // the day at the one before the first).
        while (!content.empty() && plistXmlBlank(content.back()))
            content.remove_suffix(1);
        if (content.size() < 17 || content.size() > 20)
            return fail();
        const std::size_t yearDigits = content.size() - 16;
        const std::size_t starts[6] = {0, yearDigits + 1, yearDigits + 4, yearDigits + 7, yearDigits + 10, yearDigits + 13};
        const std::size_t lengths[6] = {yearDigits, 2, 2, 2, 2, 2};
        std::int64_t fields[6] = {1900, 1, 0, 0, 0, 0};
        for (int i = 0; i < 6; ++i) {
            const char first = content[starts[i]];
            if (first == '-' || first == '+')
                break;
            int number = 0;
            std::from_chars(content.data() + starts[i], content.data() + starts[i] + lengths[i], number);
            fields[i] = number;
        }
        const std::int64_t days = plistDaysFromCivil(fields[0], unsigned(fields[1])) + fields[2] - 1;
        const std::int64_t seconds = days * 86400 + fields[3] * 3600 + fields[4] * 60 + fields[5];
        *value = builder_.date(double(seconds - 978307200));
        return !builder_.failed();
    }
    case PlistXmlTag::Data:
        if (!builder_.charge(24 + content.size()))
            return false;
        *value = PlistValue::data(plistDecodeBase64(content));
        return true;
    default:
        return fail();
    }
}

// Puts a finished value into the open container, or makes it the root.
bool PlistXmlReader::add(PlistValue value)
{
    if (!sawRoot_) {
        sawRoot_ = true;
        root_ = std::move(value);
        return true;
    }
    if (containers_ == 0)
        return fail();
    Open &container = open_.back();
    const std::size_t at = open_.size() - 1;
    if (container.tag == PlistXmlTag::Dict) {
        if (!container.hasKey)
            return fail();
        container.hasKey = false;
        entries_[at].emplace_back(std::move(container.key), std::move(value));
        return true;
    }
    values_[at].push_back(std::move(value));
    return true;
}

bool PlistXmlReader::openContainer(PlistXmlTag tag)
{
    if (sawRoot_ && containers_ == 0)
        return fail();
    sawRoot_ = true;
    open_.push_back({tag, false, {}});
    ++containers_;
    const std::size_t at = open_.size() - 1;
    if (entries_.size() <= at) {
        entries_.resize(at + 1);
        values_.resize(at + 1);
    }
    entries_[at].clear();
    values_[at].clear();
    return true;
}

bool PlistXmlReader::close(std::string_view name)
{
    if (open_.empty())
        return fail();
    const Open &top = open_.back();
    const std::string_view expected = top.tag == PlistXmlTag::Plist ? "plist" : top.tag == PlistXmlTag::Dict ? "dict" : "array";
    if (name != expected)
        return fail();
    if (top.tag == PlistXmlTag::Plist) {
        if (!sawRoot_)
            return fail();
        open_.pop_back();
        return true;
    }
    const std::size_t at = open_.size() - 1;
    PlistValue value = top.tag == PlistXmlTag::Dict ? builder_.dictionary(entries_[at]) : builder_.array(values_[at]);
    open_.pop_back();
    if (--containers_ == 0) {
        // Reading ends with the top-level container.
        root_ = std::move(value);
        done_ = true;
        return true;
    }
    return add(std::move(value));
}

// Reads the opening tag at p_: its name, and whether it closes itself.
bool PlistXmlReader::tag(std::string_view *name, bool *empty)
{
    // The name runs to the first blank, '<' or '>'; the tag to the next '<' or '>' outside
    // double quotes.
    const char *nameStart = ++p_;
    while (p_ < end_ && !plistXmlBlank(*p_) && *p_ != '<' && *p_ != '>')
        ++p_;
    *name = std::string_view(nameStart, std::size_t(p_ - nameStart));
    while (p_ < end_ && *p_ != '<' && *p_ != '>') {
        if (*p_ == '"') {
            const void *close = std::memchr(p_ + 1, '"', std::size_t(end_ - p_ - 1));
            p_ = close ? static_cast<const char *>(close) : end_;
        }
        if (p_ < end_)
            ++p_;
    }
    if (p_ >= end_ || *p_ != '>')
        return fail();
    *empty = p_[-1] == '/';
    if (*empty && name->size() == std::size_t(p_ - nameStart))
        name->remove_suffix(1);
    ++p_;
    return true;
}

bool PlistXmlReader::element()
{
    std::string_view name;
    bool empty = false;
    if (!tag(&name, &empty))
        return false;
    if (name.starts_with('/'))
        return close(name.substr(1));
    const PlistXmlTag kind = plistXmlTagOf(name);
    switch (kind) {
    case PlistXmlTag::Other:
        return fail();
    case PlistXmlTag::Plist:
        if (open_.empty() && sawRoot_) {
            done_ = true; // a second property list after the first is not read
            return true;
        }
        if (empty || containers_ > 0)
            return fail();
        open_.push_back({kind, false, {}});
        return true;
    case PlistXmlTag::Dict:
    case PlistXmlTag::Array:
        if (empty)
            return add(kind == PlistXmlTag::Dict ? PlistValue(PlistDictionary()) : PlistValue(PlistArray()));
        return openContainer(kind);
    default:
        break;
    }
    PlistValue value;
    if (!scalar(kind, name, empty, &value))
        return false;
    if (kind == PlistXmlTag::Key && containers_ > 0 && open_.back().tag == PlistXmlTag::Dict && !open_.back().hasKey) {
        // An empty key element is a string value, which has no key to go under.
        if (empty)
            return fail();
        open_.back().key = value.toString();
        open_.back().hasKey = true;
        return true;
    }
    // Reading ends with a top-level value that is not a container.
    done_ = !sawRoot_;
    return add(std::move(value));
}

PlistValue PlistXmlReader::read(QString *error)
{
    while (p_ < end_ && !done_ && !builder_.failed()) {
        skipBlanks();
        if (p_ >= end_)
            break;
        if (*p_ != '<' || p_ + 1 >= end_) {
            fail();
        } else if (p_[1] == '?') {
            skipPast("?>", true);
        } else if (p_[1] == '!') {
            if (startsWith("<!--")) {
                p_ += 4;
                skipPast("-->", false);
            } else if (startsWith("<!DOCTYPE")) {
                skipDoctype();
            } else {
                fail();
            }
        } else {
            element();
        }
    }
    if (!done_ && (containers_ > 0 || !sawRoot_))
        fail();
    if (builder_.failed()) {
        *error = builder_.error();
        return {};
    }
    return root_;
}

} // namespace

PlistValue plistReadXml(std::string_view text, QString *error)
{
    return PlistXmlReader(text).read(error);
}

} // namespace velloran
