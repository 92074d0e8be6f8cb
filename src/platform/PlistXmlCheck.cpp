// A structural check of XML property lists, run before PlistXmlReader.cpp reads the text. The
// reader trusts the number, date and base64 texts it is given and would quietly turn malformed
// ones into values (an integer "abc" into 0, "010" into 8, an out-of-range integer wrapped, a bad
// date into 1970, stray base64 characters dropped, a trailing key without a value lost). This
// scan rejects all of that with a line number, in one pass without recursion, so that what the
// reader is given reads as exactly what it says.
#include "platform/PlistCodec_p.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace velloran {

namespace {

// What may come next at the current place in the document. A dictionary switches between DictKey
// and DictValue, and it may close only in DictKey, where no key is waiting for its value. Top lies
// outside every element, where either a plist element or a bare value is accepted.
enum class PlistXmlSlot : std::uint8_t { Top, Plist, Array, DictKey, DictValue };

// The value elements plus key. The plist element is absent because openTag deals with it before it
// looks a name up here.
enum class PlistXmlElement : std::uint8_t { Unknown, Dict, Array, Key, String, Integer, Real, Date, Data, True, False };

// Matches the whole name with case, so "Dict" or "integers" comes back as Unknown, which openTag
// turns into a failure.
PlistXmlElement plistXmlElement(std::string_view name)
{
    using E = PlistXmlElement;
    static constexpr std::pair<std::string_view, E> names[] = {
        {"dict", E::Dict}, {"array", E::Array}, {"key", E::Key}, {"string", E::String},
        {"integer", E::Integer}, {"real", E::Real}, {"date", E::Date}, {"data", E::Data},
        {"true", E::True}, {"false", E::False},
    };
    for (const auto &[text, element] : names) {
        if (text == name)
            return element;
    }
    return E::Unknown;
}

bool plistXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Returns a narrower view of the same bytes, empty when the text is all blanks, so callers must
// still handle an empty result.
std::string_view plistXmlTrimmed(std::string_view text)
{
    while (!text.empty() && plistXmlSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && plistXmlSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// '/' is not a name character, so "<true/>" yields the name "true" and leaves the slash for the
// self-closing test in run. Bytes from 0x80 up count as name characters, which keeps a UTF-8 name
// whole for the error message; the cast is needed because char may be signed.
bool plistXmlNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':' || c == '-' || c == '.'
        || static_cast<unsigned char>(c) >= 0x80;
}

// Accepts an optional sign, then decimal digits or 0x and hexadecimal digits, provided the value
// fits a signed 64-bit integer. Empty text fails, and so does a self-closed integer element, which
// arrives here as empty text.
bool plistCheckIntegerText(std::string_view text)
{
    text = plistXmlTrimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // from_chars does not take a 0x prefix even in base 16, so it is removed here. "0x" alone then
    // leaves nothing and fails below, while a single "0" is too short for either branch and stays
    // decimal.
    if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    } else if (text.size() > 1 && text[0] == '0') {
        return false; // other readers take a leading zero as octal
    }
    if (text.empty())
        return false;
    // Parsing as unsigned gives room for the magnitude of the lowest negative number, and also
    // refuses a second minus sign, as in "--5". The end pointer must reach the end of the text, or
    // "12abc" would pass as 12.
    std::uint64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (ec != std::errc() || end != text.data() + text.size())
        return false;
    // The negative side reaches one further: -9223372036854775808 passes, while
    // 9223372036854775808 without the minus does not.
    const std::uint64_t limit = negative ? std::uint64_t(1) << 63 : (std::uint64_t(1) << 63) - 1;
    return magnitude <= limit;
}

bool plistCheckRealText(std::string_view text)
{
    text = plistXmlTrimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::string_view word = text;
    if (!word.empty() && word.front() == '-')
        word.remove_prefix(1);
    // Setting bit 0x20 lowers an ASCII capital, so "NaN" and "-INF" match. The sizes are compared
    // first because std::equal reads as many characters of special as word has.
    for (std::string_view special : {"nan", "inf", "infinity"}) {
        if (word.size() == special.size() && std::equal(word.begin(), word.end(), special.begin(), [](char a, char b) {
                return (a | 0x20) == b;
            }))
            return true;
    }
    // Hexadecimal and other forms that strtod alone would take are not property-list reals.
    if (text.empty() || text.front() == '+')
        return false;
    // from_chars ignores the locale, so the decimal separator is a point everywhere. "0x10" stops
    // after the 0 and fails the end test; a number too large for a double, such as 1e999, fails
    // through ec.
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    return ec == std::errc() && end == text.data() + text.size();
}

// The one form property lists write, 2001-01-01T00:00:00Z; our writer has always written years
// below 1000 without leading zeros.
bool plistCheckDateText(std::string_view text)
{
    text = plistXmlTrimmed(text);
    // Everything after the year has a fixed length of 16 characters ("-01-01T00:00:00Z"), so what
    // is left over is the year: 20 characters give four digits, 17 give one. Shorter text gives 0
    // and is refused before rest is indexed.
    const std::size_t yearDigits = text.size() >= 16 ? text.size() - 16 : 0;
    if (yearDigits < 1 || yearDigits > 4)
        return false;
    const std::string_view rest = text.substr(yearDigits);
    if (rest[0] != '-' || rest[3] != '-' || rest[6] != 'T' || rest[9] != ':' || rest[12] != ':' || rest[15] != 'Z')
        return false;
    // Both ends matter: from_chars must use up all the digits it is given, so "1x" fails instead
    // of reading as 1.
    auto field = [](std::string_view digits, int low, int high) {
        int value = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return ec == std::errc() && end == digits.data() + digits.size() && value >= low && value <= high;
    };
    // The day is not compared with the month's length: 2001-02-30 passes, and the reader rolls it
    // over to 2 March. Second 60 leaves room for a leap second.
    return field(text.substr(0, yearDigits), 0, 9999) && field(rest.substr(1, 2), 1, 12) && field(rest.substr(4, 2), 1, 31)
        && field(rest.substr(7, 2), 0, 23) && field(rest.substr(10, 2), 0, 59) && field(rest.substr(13, 2), 0, 60);
}

// Only the alphabet is checked, not the grouping or where the padding stands. Empty text passes,
// so an empty data element is valid.
bool plistCheckBase64Text(std::string_view text)
{
    for (char c : text) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' || c == '='
            || plistXmlSpace(c);
        if (!ok)
            return false;
    }
    return true;
}

// Walks the text once with p_, keeping open elements on its own stack instead of the call stack,
// so deep nesting cannot exhaust the latter. It holds pointers into the caller's text, which must
// outlive it, and run consumes the position, so one scanner serves one check.
class PlistXmlScanner {
public:
    PlistXmlScanner(std::string_view text, int maxDepth)
        : begin_(text.data())
        , p_(text.data())
        , end_(text.data() + text.size())
        , maxDepth_(maxDepth)
    {
        // This bottom entry is never popped, since closeTag fails on Top; stack_.back() is
        // therefore valid throughout the scan.
        stack_.push_back(PlistXmlSlot::Top);
    }

    bool run(QString *error);

private:
    // Returns false in every case, so callers can write "return fail(...)" or "check ||
    // fail(...)".
    bool fail(const char *at, const QString &reason);
    bool startsWith(std::string_view prefix) const
    {
        return std::size_t(end_ - p_) >= prefix.size() && std::memcmp(p_, prefix.data(), prefix.size()) == 0;
    }
    bool skipPast(std::string_view terminator);
    bool skipDoctype();
    bool readName(std::string_view *name);
    bool closeTag(std::string_view name);
    bool openTag(std::string_view name, bool selfClosing);
    bool elementText(std::string_view name, std::string_view *text);
    bool skipStringContent(std::string_view name);
    bool scalar(PlistXmlElement element, std::string_view name, bool selfClosing);

    const char *begin_;
    const char *p_;
    const char *end_;
    int maxDepth_;
    // Open dictionaries and arrays only; the plist element is on the stack but not counted.
    int depth_ = 0;
    // Set once a value has begun at the top level or directly inside plist. A second one is then
    // refused, and a text that ends without one fails.
    bool sawValue_ = false;
    bool sawPlist_ = false;
    std::vector<PlistXmlSlot> stack_;
    QString error_;
};

bool PlistXmlScanner::fail(const char *at, const QString &reason)
{
    if (error_.isEmpty()) {
        const auto line = 1 + std::count(begin_, std::min(at, end_), '\n');
        error_ = QStringLiteral("Malformed XML property list at line %1: %2").arg(line).arg(reason);
    }
    return false;
}

// Moves p_ just behind the terminator. When there is none, the error names the last line, where
// the text ran out, not the line where the markup began.
bool PlistXmlScanner::skipPast(std::string_view terminator)
{
    const std::string_view rest(p_, std::size_t(end_ - p_));
    const auto found = rest.find(terminator);
    if (found == std::string_view::npos)
        return fail(end_, QStringLiteral("the text ends inside markup"));
    p_ += found + terminator.size();
    return true;
}

bool PlistXmlScanner::skipDoctype()
{
    // <!DOCTYPE ...> with an optional [internal subset]; quoted text may hold either bracket.
    int brackets = 0;
    // For <!DOCTYPE plist [<!ENTITY a "]>">]> the count goes to 1 at '[', the quoted "]>" is
    // jumped over, the '>' of the entity is passed because the count is still 1, and only the last
    // '>' ends the declaration.
    for (const char *q = p_ + 2; q < end_; ++q) {
        const char c = *q;
        if (c == '"' || c == '\'') {
            const void *close = std::memchr(q + 1, c, std::size_t(end_ - q - 1));
            if (!close)
                break;
            q = static_cast<const char *>(close);
        } else if (c == '[') {
            ++brackets;
        } else if (c == ']') {
            --brackets;
        } else if (c == '>' && brackets <= 0) {
            p_ = q + 1;
            return true;
        }
    }
    return fail(end_, QStringLiteral("the text ends inside the document type"));
}

bool PlistXmlScanner::readName(std::string_view *name)
{
    const char *start = p_;
    while (p_ < end_ && plistXmlNameChar(*p_))
        ++p_;
    if (p_ == start)
        return fail(start, QStringLiteral("a tag without a name"));
    *name = std::string_view(start, std::size_t(p_ - start));
    return true;
}

// Each round first requires blanks up to the next '<', then handles one piece of markup. openTag
// consumes the content of scalars itself, so any text met here lies between elements and is an
// error unless blank.
bool PlistXmlScanner::run(QString *error)
{
    // Not allowed anywhere in XML, and no string of the tree may hold one.
    const void *nul = std::memchr(p_, 0, std::size_t(end_ - p_));
    bool ok = !nul || fail(static_cast<const char *>(nul), QStringLiteral("a NUL character"));
    while (ok && p_ < end_) {
        const char *lt = static_cast<const char *>(std::memchr(p_, '<', std::size_t(end_ - p_)));
        const char *textEnd = lt ? lt : end_;
        for (const char *q = p_; q < textEnd; ++q) {
            if (!plistXmlSpace(*q)) {
                ok = fail(q, QStringLiteral("text where an element belongs"));
                break;
            }
        }
        // Without a further '<' only trailing blanks were left, and the checks after the loop
        // decide whether the document is complete.
        if (!ok || !lt)
            break;
        p_ = lt;
        // The order of these tests matters: comments and character data sections also begin with
        // "<!", so they must be recognised before the general declaration case.
        if (startsWith("<?")) {
            ok = skipPast("?>");
        } else if (startsWith("<!--")) {
            ok = skipPast("-->");
        } else if (startsWith("<![CDATA[")) {
            ok = fail(p_, QStringLiteral("character data outside a string"));
        } else if (startsWith("<!")) {
            // A declaration is accepted only ahead of the plist element and any value; comments
            // and processing instructions may stand between elements anywhere.
            ok = (stack_.back() == PlistXmlSlot::Top && !sawValue_ && !sawPlist_) ? skipDoctype()
                                                                                     : fail(p_, QStringLiteral("a misplaced declaration"));
        } else if (startsWith("</")) {
            p_ += 2;
            std::string_view name;
            ok = readName(&name);
            while (ok && p_ < end_ && plistXmlSpace(*p_))
                ++p_;
            if (ok && (p_ == end_ || *p_ != '>'))
                ok = fail(p_, QStringLiteral("a malformed closing tag"));
            if (ok) {
                ++p_;
                ok = closeTag(name);
            }
        } else {
            const char *tagStart = p_;
            ++p_;
            std::string_view name;
            ok = readName(&name);
            // Attributes are not looked at, but quoted values may hold '>'.
            bool selfClosing = false;
            while (ok) {
                if (p_ == end_) {
                    ok = fail(tagStart, QStringLiteral("the text ends inside a tag"));
                } else if (*p_ == '"' || *p_ == '\'') {
                    // Jumping to the matching quote keeps a '>' or '/' inside an attribute value
                    // from ending the tag or making it look self-closing. Both quote characters
                    // count.
                    const void *close = std::memchr(p_ + 1, *p_, std::size_t(end_ - p_ - 1));
                    if (!close)
                        ok = fail(tagStart, QStringLiteral("the text ends inside a tag"));
                    else
                        p_ = static_cast<const char *>(close) + 1;
                } else if (*p_ == '>') {
                    // The slash must stand directly before '>'. With "/ >" the tag counts as an
                    // opening one and needs its own closing tag.
                    selfClosing = p_[-1] == '/';
                    ++p_;
                    break;
                } else {
                    ++p_;
                }
            }
            if (ok)
                ok = openTag(name, selfClosing);
        }
    }
    // Anything above the Top entry is an element still open, including a plist element.
    if (ok && stack_.size() > 1)
        ok = fail(end_, QStringLiteral("the text ends before the property list is closed"));
    if (ok && !sawValue_)
        ok = fail(end_, QStringLiteral("there is no value"));
    if (!ok && error)
        *error = error_;
    return ok;
}

// Called with p_ just behind the tag's '>'. It checks that the element may stand here, moves the
// enclosing slot on, and then either pushes a container or has scalar consume the whole element.
bool PlistXmlScanner::openTag(std::string_view name, bool selfClosing)
{
    const char *at = p_ - 1;
    const PlistXmlSlot slot = stack_.back();
    if (name == "plist") {
        if (slot != PlistXmlSlot::Top || sawPlist_ || sawValue_)
            return fail(at, QStringLiteral("a misplaced <plist> element"));
        sawPlist_ = true;
        if (!selfClosing)
            stack_.push_back(PlistXmlSlot::Plist);
        return true;
    }
    const PlistXmlElement element = plistXmlElement(name);
    if (element == PlistXmlElement::Unknown)
        return fail(at, QStringLiteral("an unknown element <%1>").arg(QString::fromUtf8(name.data(), qsizetype(name.size()))));

    // Dictionaries alternate keys and values; keys appear nowhere else.
    if (slot == PlistXmlSlot::DictKey) {
        if (element != PlistXmlElement::Key)
            return fail(at, QStringLiteral("a dictionary value without a key"));
        // The slot is switched before the content is read. For a dictionary holding one key and
        // one integer it goes DictKey, DictValue, DictKey, so the closing tag finds DictKey. A
        // nested container is pushed above a parent that already expects its next key.
        stack_.back() = PlistXmlSlot::DictValue;
    } else if (element == PlistXmlElement::Key) {
        return fail(at, slot == PlistXmlSlot::DictValue ? QStringLiteral("a key without a value") : QStringLiteral("a key outside a dictionary"));
    } else if (slot == PlistXmlSlot::DictValue) {
        stack_.back() = PlistXmlSlot::DictKey;
    } else if (slot != PlistXmlSlot::Array) {
        // Only Top and Plist remain here, and both share the one-value rule.
        if (sawValue_)
            return fail(at, QStringLiteral("more than one top-level value"));
        sawValue_ = true;
    }

    if (element == PlistXmlElement::Dict || element == PlistXmlElement::Array) {
        // An empty container has no closing tag to pop it, so it must neither be pushed nor
        // counted; it is therefore accepted even at the deepest level.
        if (selfClosing)
            return true;
        // With a limit of 2, an array within an array passes and a third level fails. The reader
        // keeps no nesting limit of its own, so this is where depth is bounded.
        if (++depth_ > maxDepth_)
            return fail(at, QStringLiteral("containers nested deeper than %1 levels").arg(maxDepth_));
        stack_.push_back(element == PlistXmlElement::Dict ? PlistXmlSlot::DictKey : PlistXmlSlot::Array);
        return true;
    }
    return scalar(element, name, selfClosing);
}

bool PlistXmlScanner::closeTag(std::string_view name)
{
    const char *at = p_ - 1;
    const PlistXmlSlot slot = stack_.back();
    std::string_view expected;
    // The slot alone tells which name must close, so no element names are stored on the stack.
    switch (slot) {
    case PlistXmlSlot::Top:
        return fail(at, QStringLiteral("a closing tag without an opening one"));
    case PlistXmlSlot::DictValue:
        return fail(at, QStringLiteral("a key without a value"));
    case PlistXmlSlot::Plist:
        expected = "plist";
        break;
    case PlistXmlSlot::Array:
        expected = "array";
        break;
    case PlistXmlSlot::DictKey:
        expected = "dict";
        break;
    }
    if (name != expected)
        return fail(at, QStringLiteral("</%1> where </%2> belongs").arg(QString::fromUtf8(name.data(), qsizetype(name.size())), QLatin1StringView(expected.data(), qsizetype(expected.size()))));
    // Mirrors openTag, which raises depth_ for dictionaries and arrays but not for plist.
    if (slot != PlistXmlSlot::Plist)
        --depth_;
    stack_.pop_back();
    return true;
}

// The text of an element that holds no markup, up to and including its closing tag.
bool PlistXmlScanner::elementText(std::string_view name, std::string_view *text)
{
    // The view handed back covers one unbroken run. Were comments allowed inside, "1<!-- -->2"
    // would reach the reader joined as 12, a text that no check here had seen.
    const char *start = p_;
    const char *lt = static_cast<const char *>(std::memchr(p_, '<', std::size_t(end_ - p_)));
    if (!lt)
        return fail(end_, QStringLiteral("the text ends inside <%1>").arg(QLatin1StringView(name.data(), qsizetype(name.size()))));
    *text = std::string_view(start, std::size_t(lt - start));
    p_ = lt;
    if (std::size_t(end_ - p_) < name.size() + 3)
        return fail(end_, QStringLiteral("the text ends inside <%1>").arg(QLatin1StringView(name.data(), qsizetype(name.size()))));
    if (!startsWith("</") || std::size_t(end_ - p_) < name.size() + 2 || std::memcmp(p_ + 2, name.data(), name.size()) != 0)
        return fail(p_, QStringLiteral("markup inside <%1>").arg(QLatin1StringView(name.data(), qsizetype(name.size()))));
    p_ += 2 + name.size();
    // Blanks may follow the name, but nothing else: "</integers>" matches the first seven letters
    // and then fails here on the 's'.
    while (p_ < end_ && plistXmlSpace(*p_))
        ++p_;
    if (p_ == end_ || *p_ != '>')
        return fail(p_, QStringLiteral("a malformed closing tag"));
    ++p_;
    return true;
}

// Strings and keys may hold character data sections and comments besides text.
bool PlistXmlScanner::skipStringContent(std::string_view name)
{
    // A '<' inside a section or comment is not markup, so each is skipped whole before the next
    // '<' is sought. Entities in the text are not examined; the reader fails on those it does not
    // know.
    for (;;) {
        const char *lt = static_cast<const char *>(std::memchr(p_, '<', std::size_t(end_ - p_)));
        if (!lt)
            return fail(end_, QStringLiteral("the text ends inside <%1>").arg(QLatin1StringView(name.data(), qsizetype(name.size()))));
        p_ = lt;
        if (startsWith("<![CDATA[")) {
            if (!skipPast("]]>"))
                return false;
        } else if (startsWith("<!--")) {
            if (!skipPast("-->"))
                return false;
        } else {
            std::string_view ignored;
            // p_ already stands on a '<', so the text found is empty and this call only checks and
            // consumes the closing tag.
            return elementText(name, &ignored);
        }
    }
}

bool PlistXmlScanner::scalar(PlistXmlElement element, std::string_view name, bool selfClosing)
{
    // Taken before the content is consumed, so the error names the line where the content starts,
    // even if it spans several.
    const char *at = p_;
    if (element == PlistXmlElement::String || element == PlistXmlElement::Key)
        return selfClosing || skipStringContent(name);
    std::string_view text;
    // A self-closed element leaves text empty and goes through the same checks: data, true and
    // false pass, while integer, real and date fail.
    if (!selfClosing && !elementText(name, &text))
        return false;
    switch (element) {
    case PlistXmlElement::Integer:
        return plistCheckIntegerText(text) || fail(at, QStringLiteral("an integer that is malformed or out of range"));
    case PlistXmlElement::Real:
        return plistCheckRealText(text) || fail(at, QStringLiteral("a malformed real number"));
    case PlistXmlElement::Date:
        return plistCheckDateText(text) || fail(at, QStringLiteral("a malformed date"));
    case PlistXmlElement::Data:
        return plistCheckBase64Text(text) || fail(at, QStringLiteral("data that is not base64"));
    default:
        return plistXmlTrimmed(text).empty() || fail(at, QStringLiteral("text inside <%1/>").arg(QLatin1StringView(name.data(), qsizetype(name.size()))));
    }
}

} // namespace

// Nothing is kept from the scan but the verdict. *error is written only on failure, and a null
// error is allowed.
bool plistCheckXml(std::string_view text, int maxDepth, QString *error)
{
    return PlistXmlScanner(text, maxDepth).run(error);
}

} // namespace velloran
