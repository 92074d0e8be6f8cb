// The .strings table reader: a flat list of "key" = "value"; entries with C-like comments and
// escapes. The reader is a single forward scan with no recursion, so any input, however long or
// malformed, costs time and memory in proportion to its size.
#include "platform/Bundle.h"
#include "platform/HexDigits.h"

#include <QStringDecoder>

namespace velloran {

namespace {

// A low surrogate seen at the top of the loop has no high one before it, because the second half
// of each good pair is stepped over. So D83D DE00 passes, while DE00 D83D fails at its first unit.
bool hasPairedSurrogates(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isLowSurrogate())
            return false;
        if (text.at(i).isHighSurrogate()) {
            if (i + 1 == text.size() || !text.at(i + 1).isLowSurrogate())
                return false;
            ++i;
        }
    }
    return true;
}

// Decodes by byte-order mark: UTF-16 in either byte order, else UTF-8 (with or without its mark).
std::optional<QString> decodeStringsBytes(const QByteArray &bytes, QString *error)
{
    const auto starts = [&bytes](const char *mark) { return bytes.startsWith(QByteArrayView(mark)); };
    QStringDecoder::Encoding encoding = QStringDecoder::Utf8;
    qsizetype skip = 0;
    if (starts("\xFF\xFE")) {
        encoding = QStringDecoder::Utf16LE;
        skip = 2;
    } else if (starts("\xFE\xFF")) {
        encoding = QStringDecoder::Utf16BE;
        skip = 2;
    } else if (starts("\xEF\xBB\xBF")) {
        skip = 3;
    }
    const QByteArrayView body = QByteArrayView(bytes).sliced(skip);
    // Tested before decoding, so that the message can name the odd count instead of calling the
    // text invalid.
    if (encoding != QStringDecoder::Utf8 && body.size() % 2 != 0) {
        if (error)
            *error = QStringLiteral("the UTF-16 text has an odd number of bytes");
        return std::nullopt;
    }
    // The whole text goes through in one call. Stateless makes a sequence cut short at the end an
    // error, where a decoder with state would wait for the rest of it.
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(body);
    // Qt's UTF-16 decoder passes unpaired surrogates through; they are malformed text too.
    if (decoder.hasError() || !hasPairedSurrogates(text)) {
        if (error)
            *error = encoding == QStringDecoder::Utf8 ? QStringLiteral("the text is not valid UTF-8")
                                                      : QStringLiteral("the text is not valid UTF-16");
        return std::nullopt;
    }
    return text;
}

bool isBareWordChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '.'
        || u == ':' || u == '/' || u == '-';
}

// A scanner for one pass over one text: pos_ moves forward and parse is called once. A method that
// answers nullopt or false has already put its message in error_ through fail; readHex4 is the
// exception and leaves the message to readUnicodeEscape.
class StringsScanner {
public:
    explicit StringsScanner(const QString &text) : text_(text) {}

    std::optional<QHash<QString, QString>> parse()
    {
        QHash<QString, QString> table;
        while (skipSpaceAndComments()) {
            // The text may end here, between entries, and nowhere else. An empty text, or one of
            // comments alone, therefore gives an empty table and not an error.
            if (atEnd())
                return table;
            const std::optional<QString> key = readToken();
            if (!key)
                return std::nullopt;
            if (!skipSpaceAndComments())
                return std::nullopt;
            QString value;
            if (peek() == u';') {
                value = *key; // "key"; alone: the text is its own translation
            } else if (peek() == u'=') {
                ++pos_;
                if (!skipSpaceAndComments())
                    return std::nullopt;
                // Without this test readToken would report the null character that peek gives at
                // the end as an unexpected one.
                if (atEnd())
                    return fail(QStringLiteral("missing value after '='"));
                const std::optional<QString> read = readToken();
                if (!read)
                    return std::nullopt;
                value = *read;
                if (!skipSpaceAndComments())
                    return std::nullopt;
                // At the end of the text peek matches no ';', so the last entry needs its own as
                // well.
                if (peek() != u';')
                    return fail(QStringLiteral("missing ';' after the value"));
            } else {
                return fail(QStringLiteral("missing '=' or ';' after the key"));
            }
            ++pos_; // the ';'
            table.insert(*key, value); // a repeated key keeps its last value
        }
        return std::nullopt;
    }

    [[nodiscard]] QString error() const { return error_; }

private:
    [[nodiscard]] bool atEnd() const { return pos_ >= text_.size(); }
    [[nodiscard]] QChar peek(qsizetype ahead = 0) const
    {
        // Past the end this gives a null character, so callers can compare with punctuation one or
        // two places ahead without testing the length first.
        return pos_ + ahead < text_.size() ? text_.at(pos_ + ahead) : QChar();
    }

    // Advances over one character, counting lines (LF, CR LF and a lone CR each end one).
    void advance()
    {
        // pos_ has moved before peek looks, so peek sees the character after c. In CR LF the CR is
        // passed over and the LF counts, which makes one line of the two. The caller must not be
        // at the end.
        const QChar c = text_.at(pos_++);
        if (c == u'\n' || (c == u'\r' && peek() != u'\n'))
            ++line_;
    }

    std::nullopt_t fail(const QString &reason, qsizetype line = 0)
    {
        error_ = QStringLiteral("line %1: %2").arg(line > 0 ? line : line_).arg(reason);
        return std::nullopt;
    }

    // False only for an unterminated block comment.
    bool skipSpaceAndComments()
    {
        while (!atEnd()) {
            const QChar c = peek();
            if (c.isSpace()) {
                advance();
            } else if (c == u'/' && peek(1) == u'/') {
                // Stops before the line end, which the next round takes as space through advance,
                // so that it is counted.
                while (!atEnd() && peek() != u'\n' && peek() != u'\r')
                    advance();
            } else if (c == u'/' && peek(1) == u'*') {
                const qsizetype startLine = line_;
                pos_ += 2;
                while (!atEnd() && !(peek() == u'*' && peek(1) == u'/'))
                    advance();
                if (atEnd()) {
                    fail(QStringLiteral("unterminated comment"), startLine);
                    return false;
                }
                pos_ += 2;
            } else {
                return true;
            }
        }
        return true;
    }

    std::optional<QString> readToken()
    {
        if (peek() == u'"')
            return readQuoted();
        const qsizetype start = pos_;
        while (!atEnd() && isBareWordChar(peek()))
            ++pos_;
        // An empty word is an error, so a token that succeeds has moved pos_ on and the loop in
        // parse comes to an end.
        if (pos_ == start)
            return fail(QStringLiteral("unexpected character '%1'").arg(peek()));
        return text_.sliced(start, pos_ - start);
    }

    // Line breaks inside the quotes are kept as text; advance is used for them so that later
    // messages have the right line.
    std::optional<QString> readQuoted()
    {
        const qsizetype startLine = line_;
        ++pos_; // the opening quote
        QString out;
        while (!atEnd()) {
            const QChar c = peek();
            if (c == u'"') {
                ++pos_;
                return out;
            }
            if (c != u'\\') {
                out.append(c);
                advance();
                continue;
            }
            ++pos_;
            // A backslash as the very last character leaves the loop and is reported as an
            // unterminated string.
            if (atEnd())
                break;
            const QChar e = peek();
            ++pos_;
            switch (e.unicode()) {
            case '"': out.append(u'"'); break;
            case '\\': out.append(u'\\'); break;
            case 'n': out.append(u'\n'); break;
            case 't': out.append(u'\t'); break;
            case 'r': out.append(u'\r'); break;
            case 'u':
                if (!readUnicodeEscape(out))
                    return std::nullopt;
                break;
            default:
                if (e == u'\n' || e == u'\r')
                    --pos_; // keep the line count right in the message
                // A character that cannot be printed is shown by its code: a tab after the
                // backslash gives U+0009.
                return fail(e.isPrint() ? QStringLiteral("unknown escape '\\%1'").arg(e)
                                        : QStringLiteral("unknown escape '\\' before U+%1").arg(int(e.unicode()), 4, 16, QLatin1Char('0')));
            }
        }
        return fail(QStringLiteral("unterminated string"), startLine);
    }

    // Four hex digits after "\u" (already consumed); a high surrogate needs a low one right after.
    std::optional<char16_t> readHex4()
    {
        // Each digit shifts the earlier ones up by four bits: 00e9 goes 0, 0, 14, 233. pos_ moves
        // only once all four are good, and a fifth digit is ordinary text.
        char16_t unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hexDigitValue(peek(i).unicode());
            if (digit < 0)
                return std::nullopt;
            unit = char16_t(unit * 16 + digit);
        }
        pos_ += 4;
        return unit;
    }

    bool readUnicodeEscape(QString &out)
    {
        const std::optional<char16_t> unit = readHex4();
        if (!unit) {
            fail(QStringLiteral("\\u needs four hexadecimal digits"));
            return false;
        }
        if (QChar::isLowSurrogate(*unit)) {
            fail(QStringLiteral("lone low surrogate \\u%1").arg(int(*unit), 4, 16, QLatin1Char('0')));
            return false;
        }
        if (!QChar::isHighSurrogate(*unit)) {
            out.append(QChar(*unit));
            return true;
        }
        std::optional<char16_t> low;
        if (peek() == u'\\' && peek(1) == u'u') {
            pos_ += 2;
            low = readHex4();
        }
        if (!low || !QChar::isLowSurrogate(*low)) {
            fail(QStringLiteral("high surrogate \\u%1 without a low surrogate").arg(int(*unit), 4, 16, QLatin1Char('0')));
            return false;
        }
        out.append(QChar(*unit));
        out.append(QChar(*low));
        return true;
    }

    // Held by reference: the string must outlive the scanner, as the local text in
    // parseStringsTable does.
    const QString &text_;
    qsizetype pos_ = 0;
    qsizetype line_ = 1;
    QString error_;
};

} // namespace

// All or nothing: one bad entry gives nullopt and no partial table. error may be null and is
// written only on failure, by decodeStringsBytes for bad encoding or from the scanner for bad
// syntax.
std::optional<QHash<QString, QString>> parseStringsTable(const QByteArray &bytes, QString *error)
{
    const std::optional<QString> text = decodeStringsBytes(bytes, error);
    if (!text)
        return std::nullopt;
    StringsScanner scanner(*text);
    std::optional<QHash<QString, QString>> table = scanner.parse();
    if (!table && error)
        *error = scanner.error();
    return table;
}

} // namespace velloran
