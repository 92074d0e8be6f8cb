// Cuts the decoded bytes of a content stream into tokens, without copying them or allocating:
// numbers are read at once, names, strings and operators are views of the content (decoded only
// when an operator takes them), and an array or dictionary comes as one token spanning its whole
// text, brackets balanced, for its reader to parse. Used by PdfContentScanner only.
//
// Every byte sequence ends: a stray closing bracket or a malformed hexadecimal string is passed
// over as Bad, and an unterminated string, array or dictionary ends the content. Arrays and
// dictionaries nest at most kMaxNesting deep; deeper ones are Bad and end the content.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <optional>

namespace velloran {

struct PdfContentToken {
    enum class Kind {
        End,       // nothing further
        Integer,   // integer (and number) set
        Real,      // number set; a real out of range has no valid number
        Name,      // text: the name without its solidus, "#xx" escapes undecoded
        Literal,   // text: the string between its parentheses, escapes undecoded
        Hex,       // text: the hexadecimal digits between < and >
        Boolean,   // boolean set
        Null,
        Keyword,   // text: an operator
        Compound,  // text: an array or dictionary, brackets included
        Bad,       // text: what was passed over
    };
    Kind kind = Kind::End;
    QByteArrayView text;
    std::int64_t integer = 0;
    double number = 0;
    bool validNumber = true;
    bool boolean = false;
    bool ended = false;  // Bad: the damage ended the content
};

class PdfContentTokenizer {
public:
    static constexpr int kMaxNesting = 100;

    explicit PdfContentTokenizer(QByteArrayView content) : m_content(content) {}

    PdfContentToken next();
    // After an "ID" operator: the inline image's data, and the tokenizer moved past its "EI".
    // Data of expectedLength bytes (below 0: not known) is taken when "EI" follows it; otherwise
    // the data runs to the first "EI" standing alone as an operator. None when the content ends
    // first (nothing is left then).
    [[nodiscard]] std::optional<QByteArrayView> inlineImageData(qsizetype expectedLength);

    // How a token's text reads: a name's escapes, a literal string's escapes and line ends, a
    // hexadecimal string's digits (an odd last digit followed by 0).
    [[nodiscard]] static QByteArray decodeName(QByteArrayView text);
    [[nodiscard]] static QByteArray decodeLiteral(QByteArrayView text);
    [[nodiscard]] static QByteArray decodeHex(QByteArrayView text);

private:
    qsizetype skipLiteral(qsizetype from) const;  // past the closing parenthesis; -1 if none
    qsizetype skipHex(qsizetype from, bool *valid) const;
    qsizetype skipCompound(qsizetype from, bool *tooDeep) const;
    PdfContentToken regular(qsizetype from, qsizetype to) const;

    QByteArrayView m_content;
    qsizetype m_at = 0;
};

} // namespace velloran
