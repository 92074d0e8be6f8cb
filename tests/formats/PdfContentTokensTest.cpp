// How the content scanner reads the bytes of a stream: numbers (integers kept apart from reals),
// names and strings with every escape, arrays and dictionaries whole, comments, inline image data
// passed over, and damaged or hostile bytes passed over or ending the stream, never more.
#include "formats/pdf/reader/PdfContentScanner.h"

#include <gtest/gtest.h>

#include <string>

namespace velloran {
namespace {

// What an operator "x" finds on the stack, bottom first: numbers as "i" or "r" and the value,
// names as "/", strings in parentheses, arrays and dictionaries by their size.
QList<QByteArray> operandsOf(const QByteArray &content)
{
    PdfContentScanner scanner;
    QList<QByteArray> calls;
    scanner.setOperator("x", [&](PdfContentScanner &s) {
        QList<QByteArray> operands;
        while (s.operandCount() > 0) {
            if (const auto i = s.popInteger())
                operands.prepend("i" + QByteArray::number(*i));
            else if (const auto r = s.popNumber())
                operands.prepend("r" + QByteArray::number(*r, 'g', 12));
            else if (const auto n = s.popName())
                operands.prepend("/" + *n);
            else if (const auto t = s.popString())
                operands.prepend("(" + *t + ")");
            else if (const auto a = s.popArray())
                operands.prepend("[" + QByteArray::number(a->count()) + "]");
            else if (const auto d = s.popDictionary())
                operands.prepend("<<" + QByteArray::number(d->keys().size()) + ">>");
            else {
                const PdfObject o = s.popObject();
                operands.prepend(o.boolean() ? (*o.boolean() ? "true" : "false") : "?");
            }
        }
        calls.append(operands.join(' '));
    });
    EXPECT_EQ(scanner.scanBytes(content), PdfContentScanner::ScanResult::Scanned);
    EXPECT_EQ(scanner.depth(), 0);
    return calls;
}

TEST(PdfContentTokens, operandsReadAsTheirTypes)
{
    struct Case {
        QByteArray content;
        QList<QByteArray> calls;
    };
    const Case cases[] = {
        {"1 -2 +3 .5 -.5 4. 0.25 x", {"i1 i-2 i3 r0.5 r-0.5 r4 r0.25"}},
        // too long for 64 bits: a real; past any double: no number at all
        {"123456789012345678901234 x", {"r1.23456789012e+23"}},
        {QByteArray(400, '9') + ".5 x", {"?"}},
        // forms that look numeric but are no numbers are operators, and drop what came before
        {"1 1.2.3 2 - 3 1e5 x 4 x", {"", "i4"}},
        {"/F1 /A#20b /# /a#4 / x", {"/F1 /A b /# /a#4 /"}},
        {"(a\\(b\\)c) (\\101\\7\\0123) (nest (ed)) (\\q\\\\) x", {"(a(b)c) (A\a\n3) (nest (ed)) (q\\)"}},
        {"(a\r\nb\rc\\\nd\\\r\ne\\n) x", {"(a\nb\ncde\n)"}},
        {"<41 42\n4> <> x", {"(AB@) ()"}},
        {"[1 (a]) [2 [3]]] << /K /V /D << /E [] >> >> true false null x", {"[3] <<2>> true false ?"}},
        {"1 % a comment x\n2 x%end", {"i1 i2"}},
        // an inline image's dictionary and data are nobody's operands, whatever the data holds
        {"BI /W 1 /H 1 ID \x01\x02 x EIx (EI\x03 EI 5 x", {"i5"}},
        {"BI /W 1 ID no end of the data", {}},
        // a scan nested in another keeps its own stack: here there is none, so nothing leaks
        {"1 2 unknown 3 x", {"i3"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(operandsOf(c.content), c.calls) << c.content.toStdString();
}

TEST(PdfContentTokens, damageIsPassedOverOrEndsTheStreamWithoutACrash)
{
    struct Case {
        QByteArray content;
        QList<QByteArray> calls;
    };
    const Case cases[] = {
        // stray closers and braces are passed over; a bad hexadecimal string is passed over whole
        {"1 ) ] >> > } { 2 x <4G> 3 x", {"i1 i2", "i3"}},
        // an unterminated string, array, dictionary or hexadecimal string ends the stream
        {"1 x (never closed x", {"i1"}},
        {"1 x [1 2 x", {"i1"}},
        {"1 x << /A 1 x", {"i1"}},
        {"1 x <414243 x", {"i1"}},
        // nesting past the limit ends the stream instead of recursing
        {"1 x " + QByteArray(5000, '[') + " x", {"i1"}},
        {"1 x " + QByteArray(5000, '(') + " x", {"i1"}},
        {"", {}},
        {QByteArray("\0\0\0 x", 5), {""}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(operandsOf(c.content), c.calls) << c.content.left(40).toStdString();

    // Operands without an operator keep a bounded stack; the latest ones are kept.
    QByteArray many;
    for (int i = 0; i < 100000; ++i)
        many += QByteArray::number(i) + ' ';
    const QList<QByteArray> calls = operandsOf(many + "x");
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls.first().endsWith("i99998 i99999"));
    EXPECT_LE(calls.first().count(' '), 4096);
}

TEST(PdfContentTokens, anIntegerPopTakesOnlyAnIntegerAndLeavesTheRest)
{
    PdfContentScanner scanner;
    QList<QByteArray> seen;
    scanner.setOperator("x", [&](PdfContentScanner &s) {
        const auto real = s.popInteger();
        const auto number = s.popNumber();
        const auto integer = s.popInteger();
        seen.append(QByteArray(real ? "int" : "none") + ' ' + QByteArray::number(number.value_or(-1)) + ' '
                    + QByteArray::number(integer.value_or(-1)));
    });
    EXPECT_EQ(scanner.scanBytes("7 2.0 x"), PdfContentScanner::ScanResult::Scanned);
    EXPECT_EQ(seen, QList<QByteArray>{"none 2 7"});
}

} // namespace
} // namespace velloran
