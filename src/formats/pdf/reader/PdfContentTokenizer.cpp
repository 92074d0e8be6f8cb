/*
 * Each call of next() starts at m_at, picks the token's form from one byte and leaves m_at behind
 * what it took, so repeated calls walk the content once from front to back. The skip helpers only
 * find where a string or compound ends, and return -1 when the content runs out first; next()
 * turns that into a Bad token that takes the rest. Token texts point into the bytes given to the
 * constructor, which must outlive them. inlineImageData() also moves m_at and belongs directly
 * after "ID" was read. The static decoders stand apart from the walk and work on a token's text.
 */
#include "formats/pdf/reader/PdfContentTokenizer.h"

#include "platform/HexDigits.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace velloran {

namespace {

bool isWhite(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// These bytes end a name, number or operator without white space between, so "/F1(ab)" reads as a
// name and then a string.
bool isDelimiter(char c)
{
    switch (c) {
    case '(': case ')': case '<': case '>': case '[': case ']': case '{': case '}': case '/': case '%':
        return true;
    default:
        return false;
    }
}

bool isRegular(char c)
{
    return !isWhite(c) && !isDelimiter(c);
}

// A content stream is bytes: above 0x7F none is a digit.
int hexValue(char c)
{
    return hexDigitValue(static_cast<unsigned char>(c));
}

} // namespace

PdfContentToken PdfContentTokenizer::next()
{
    const qsizetype n = m_content.size();
    const char *d = m_content.data();
    // White space and comments may alternate, so this repeats until neither is next. A comment
    // stops at its CR or LF, which the following round skips as white space.
    for (;;) {
        while (m_at < n && isWhite(d[m_at]))
            ++m_at;
        if (m_at < n && d[m_at] == '%') {
            while (m_at < n && d[m_at] != '\n' && d[m_at] != '\r')
                ++m_at;
            continue;
        }
        break;
    }
    PdfContentToken token;
    // The default kind is End, so further calls at the end of the content keep returning End.
    if (m_at >= n)
        return token;
    const qsizetype start = m_at;
    // `to` lies past start at each use, so damaged content cannot hold the walk at one place. With
    // `ended` set, `to` is n and the next call gives End.
    const auto bad = [&](qsizetype to, bool ended) {
        token.kind = PdfContentToken::Kind::Bad;
        token.text = m_content.sliced(start, to - start);
        token.ended = ended;
        m_at = to;
        return token;
    };
    switch (d[start]) {
    case '/': {
        qsizetype end = start + 1;
        while (end < n && isRegular(d[end]))
            ++end;
        token.kind = PdfContentToken::Kind::Name;
        token.text = m_content.sliced(start + 1, end - start - 1);
        m_at = end;
        return token;
    }
    case '(': {
        const qsizetype end = skipLiteral(start + 1);
        if (end < 0)
            return bad(n, true);
        token.kind = PdfContentToken::Kind::Literal;
        // `end` is past the closing parenthesis, so both brackets come off: "(ab)" at 0 gives end
        // 4 and the 2 bytes from 1.
        token.text = m_content.sliced(start + 1, end - start - 2);
        m_at = end;
        return token;
    }
    // "<<" leaves the switch for skipCompound() below. A hexadecimal string with a wrong digit
    // still has a known end, so only that string is given up and reading goes on behind its ">".
    case '<':
        if (start + 1 < n && d[start + 1] == '<')
            break;  // a dictionary
        {
            bool valid = true;
            const qsizetype end = skipHex(start + 1, &valid);
            if (end < 0)
                return bad(n, true);
            if (!valid)
                return bad(end, false);
            token.kind = PdfContentToken::Kind::Hex;
            token.text = m_content.sliced(start + 1, end - start - 2);
            m_at = end;
            return token;
        }
    case '[':
        break;
    case '>':
        return bad(start + (start + 1 < n && d[start + 1] == '>' ? 2 : 1), false);
    case ')': case ']': case '{': case '}':
        return bad(start + 1, false);
    // White space and delimiters are dealt with above, so d[start] is regular and `end` moves on
    // by at least one byte; regular() may therefore read its first byte unchecked.
    default: {
        qsizetype end = start;
        while (end < n && isRegular(d[end]))
            ++end;
        m_at = end;
        return regular(start, end);
    }
    }
    bool tooDeep = false;
    const qsizetype end = skipCompound(start, &tooDeep);
    if (end < 0 || tooDeep)
        return bad(n, true);
    token.kind = PdfContentToken::Kind::Compound;
    token.text = m_content.sliced(start, end - start);
    m_at = end;
    return token;
}

// `from` is behind the opening parenthesis, hence depth 1. Balanced inner parentheses need no
// escape: in "(a(b)c)" the first ")" brings depth from 2 to 1 and the last one to 0. The byte
// after a backslash is stepped over uncounted.
qsizetype PdfContentTokenizer::skipLiteral(qsizetype from) const
{
    const qsizetype n = m_content.size();
    const char *d = m_content.data();
    int depth = 1;
    for (qsizetype i = from; i < n; ++i) {
        const char c = d[i];
        if (c == '\\')
            ++i;
        else if (c == '(')
            ++depth;
        else if (c == ')' && --depth == 0)
            return i + 1;
    }
    return -1;
}

qsizetype PdfContentTokenizer::skipHex(qsizetype from, bool *valid) const
{
    const qsizetype n = m_content.size();
    const char *d = m_content.data();
    for (qsizetype i = from; i < n; ++i) {
        const char c = d[i];
        if (c == '>')
            return i + 1;
        // The search goes on after a wrong byte because the caller needs the place of ">". *valid
        // is only ever cleared, so the caller must set it to true beforehand.
        if (hexValue(c) < 0 && !isWhite(c))
            *valid = false;
    }
    return -1;
}

// `from` must be at an opening bracket, which keeps depth at 1 or more until the return. Both
// bracket kinds share one count. Strings and comments are stepped over whole, so the "]" in "[(a])
// 1]" does not close the array.
qsizetype PdfContentTokenizer::skipCompound(qsizetype from, bool *tooDeep) const
{
    const qsizetype n = m_content.size();
    const char *d = m_content.data();
    int depth = 0;
    qsizetype i = from;
    while (i < n) {
        const char c = d[i];
        if (c == '[' || (c == '<' && i + 1 < n && d[i + 1] == '<')) {
            if (++depth > kMaxNesting) {
                *tooDeep = true;
                return -1;
            }
            i += c == '[' ? 1 : 2;
        } else if (c == ']' || (c == '>' && i + 1 < n && d[i + 1] == '>')) {
            i += c == ']' ? 1 : 2;
            if (--depth == 0)
                return i;
        } else if (c == '(') {
            i = skipLiteral(i + 1);
            if (i < 0)
                return -1;
        } else if (c == '<') {
            // The result is not looked at: only the string's end matters here, and its text stays
            // in the compound as it stands.
            bool valid = true;
            i = skipHex(i + 1, &valid);
            if (i < 0)
                return -1;
        } else if (c == '%') {
            while (i < n && d[i] != '\n' && d[i] != '\r')
                ++i;
        } else
            ++i;
    }
    return -1;
}

PdfContentToken PdfContentTokenizer::regular(qsizetype from, qsizetype to) const
{
    PdfContentToken token;
    token.text = m_content.sliced(from, to - from);
    const char *d = m_content.data();
    // A number is an optional sign, digits and at most one point, with at least one digit.
    qsizetype i = from;
    if (d[i] == '+' || d[i] == '-')
        ++i;
    int digits = 0;
    int points = 0;
    for (qsizetype j = i; j < to; ++j) {
        if (d[j] >= '0' && d[j] <= '9')
            ++digits;
        else if (d[j] == '.')
            ++points;
        else {
            // Marks the word as no number: "-.5" has one digit and one point and becomes a Real,
            // while "1e5" and "--5" end here and become keywords.
            points = 2;
            break;
        }
    }
    if (digits > 0 && points <= 1) {
        // from_chars accepts a minus sign but no plus sign, so only "+" is stepped over.
        const char *first = d + (d[from] == '+' ? from + 1 : from);
        if (points == 0) {
            std::int64_t value = 0;
            const auto result = std::from_chars(first, d + to, value);
            if (result.ec == std::errc() && result.ptr == d + to) {
                token.kind = PdfContentToken::Kind::Integer;
                token.integer = value;
                token.number = double(value);
                return token;
            }
        }
        // A real, or an integer too long for 64 bits read as one.
        token.kind = PdfContentToken::Kind::Real;
        double value = 0;
        const auto result = std::from_chars(first, d + to, value, std::chars_format::fixed);
        token.number = value;
        // A number out of range leaves value at 0, so validNumber is what tells it from a true
        // zero.
        token.validNumber = result.ec == std::errc() && result.ptr == d + to && std::isfinite(value);
        return token;
    }
    const std::string_view word(d + from, std::size_t(to - from));
    if (word == "true" || word == "false") {
        token.kind = PdfContentToken::Kind::Boolean;
        token.boolean = word == "true";
    } else if (word == "null")
        token.kind = PdfContentToken::Kind::Null;
    else
        token.kind = PdfContentToken::Kind::Keyword;
    return token;
}

std::optional<QByteArrayView> PdfContentTokenizer::inlineImageData(qsizetype expectedLength)
{
    const qsizetype n = m_content.size();
    const char *d = m_content.data();
    // The one white-space byte after "ID" belongs to the operator, not to the data.
    if (m_at < n && isWhite(d[m_at]))
        ++m_at;
    const qsizetype start = m_at;
    // "EI" must be a whole word: "EI/" or "EI" at the very end counts, "EIx" does not.
    const auto delimitedEI = [&](qsizetype at) {
        return at + 1 < n && d[at] == 'E' && d[at + 1] == 'I' && (at + 2 == n || !isRegular(d[at + 2]));
    };
    // Data of a known length is taken whole when "EI" follows it (after white space), whatever
    // the bytes hold; a length that does not end there is not believed.
    if (expectedLength >= 0 && expectedLength <= n - start) {
        qsizetype at = start + expectedLength;
        while (at < n && isWhite(d[at]))
            ++at;
        if (delimitedEI(at)) {
            m_at = at + 2;
            return m_content.sliced(start, expectedLength);
        }
    }
    // Otherwise the data ends at the first "EI" with white space before it and no regular
    // character after it; that white space is no part of the data.
    const std::string_view all(d, std::size_t(n));
    std::size_t at = std::size_t(start);
    while ((at = all.find("EI", at)) != std::string_view::npos) {
        const qsizetype found = qsizetype(at);
        if ((found == start || isWhite(d[found - 1])) && delimitedEI(found)) {
            m_at = found + 2;
            // In "abc EI" with start 0, found is 4 and end 3, which gives "abc". Just one
            // white-space byte comes off; when found equals start the data is empty and there is
            // none to remove.
            const qsizetype end = found > start ? found - 1 : found;
            return m_content.sliced(start, end - start);
        }
        ++at;
    }
    m_at = n;
    return std::nullopt;
}

// "A#20B" gives "A B". A "#" without two hexadecimal digits behind it stays a plain byte, so "A#2"
// comes back unchanged.
QByteArray PdfContentTokenizer::decodeName(QByteArrayView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '#') {
            const int high = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
            const int low = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
            if (high >= 0 && low >= 0) {
                out.append(char(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.append(c);
    }
    return out;
}

QByteArray PdfContentTokenizer::decodeLiteral(QByteArrayView text)
{
    QByteArray out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '\r') {
            // An unescaped line end of any kind reads as one line feed.
            out.append('\n');
            if (i + 1 < n && text[i + 1] == '\n')
                ++i;
            continue;
        }
        // A backslash as the last byte has nothing to escape and is dropped.
        if (c != '\\' || i + 1 >= n) {
            if (c != '\\')
                out.append(c);
            continue;
        }
        const char e = text[++i];
        switch (e) {
        case 'n': out.append('\n'); break;
        case 'r': out.append('\r'); break;
        case 't': out.append('\t'); break;
        case 'b': out.append('\b'); break;
        case 'f': out.append('\f'); break;
        case '\r':
            if (i + 1 < n && text[i + 1] == '\n')
                ++i;
            break;  // an escaped line end continues the string
        case '\n':
            break;
        default:
            if (e >= '0' && e <= '7') {
                // Takes at most three octal digits: "\053" is 5 * 8 + 3 = 43, a "+", and a fourth
                // digit would be text again. Larger values keep their low byte, so "\400" gives 0.
                int value = e - '0';
                for (int k = 0; k < 2 && i + 1 < n && text[i + 1] >= '0' && text[i + 1] <= '7'; ++k)
                    value = value * 8 + (text[++i] - '0');
                out.append(char(value & 0xff));
            } else
                out.append(e);  // "\(", "\)", "\\" and any other escaped byte stand for themselves
        }
    }
    return out;
}

// `high` holds the first digit of a pair and is -1 between pairs, so white space may stand even
// inside a pair: "9 0A" gives 0x90, then 0xA0 for the digit left over.
QByteArray PdfContentTokenizer::decodeHex(QByteArrayView text)
{
    QByteArray out;
    out.reserve(text.size() / 2 + 1);
    int high = -1;
    for (const char c : text) {
        const int v = hexValue(c);
        if (v < 0)
            continue;
        if (high < 0)
            high = v;
        else {
            out.append(char(high * 16 + v));
            high = -1;
        }
    }
    if (high >= 0)
        out.append(char(high * 16));
    return out;
}

} // namespace velloran
