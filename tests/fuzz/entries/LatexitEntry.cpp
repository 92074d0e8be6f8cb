// Equation annotations from arbitrary bytes: what reads as an equation is written into a small
// PDF of its own and read again, and gives one block and the same fields (numbers and colours
// to the six decimals the block writes them with). Texts that hold a field's marker or a word
// of the marker escape are passed over: the block cannot say where such a text ends, nor hold
// its markers only once, nor tell such a word from the character it stands for.
// Preamble and source are compared where Mac OS Roman holds them (the marked form, which is
// read first, loses what it cannot hold).
#include "FuzzEntries.h"

#include "foundation/StringEncodings.h"
#include "model/image/LatexitEquation.h"

#include <QByteArray>
#include <QString>

#include <cstdio>

namespace velloran::fuzz {

namespace {

QByteArray sixDecimals(double value)
{
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%.6f", value);
    // Beyond the buffer the number is large enough that its digits are compared as a double.
    if (length < 0 || length >= int(sizeof buffer))
        return QByteArray::number(value, 'g', 17);
    return QByteArray(buffer, length);
}

QByteArray colorText(const std::optional<Color> &color)
{
    if (!color)
        return "none";
    // Read colours are sRGB; the defaults are grey.
    const Color srgb = colorConvertedToSupportedColorSpace(*color, CLVSupportedColorSpace::SRGB).value_or(*color);
    return sixDecimals(srgb.components[0]) + ' ' + sixDecimals(srgb.components[1]) + ' ' +
           sixDecimals(srgb.components[2]) + ' ' + sixDecimals(srgb.alpha);
}

// Whether the text holds what the block gives a meaning: a field's opening or closing marker
// (the percent-encoded forms read first carry them whole), or a word of the marker escape, which
// the marked form reads back as its character. Between its field's markers a text that begins
// with "end" closes the field at once, and one that ends with "(" turns the closing marker into
// an opening one.
bool holdsAMarker(const std::optional<QString> &text)
{
    if (!text)
        return false;
    if (text->startsWith(QLatin1String("end")) || text->endsWith(QLatin1Char('(')))
        return true;
    for (const char *marker :
         {"(ESanno", "(EEtype", "(EEcol", "(EEbkc", "(EEtitle", "(EEmag", "(EEbas", "ESannopend", "ESannoepend",
          "ESannotend", "ESannoesend", "EEtypeend", "EEcolend", "EEbkcend", "EEtitleend", "EEmagend", "EEbasend",
          "ESslash", "ESleftbrack", "ESrightbrack", "ESdollar"}) {
        if (text->contains(QLatin1String(marker)))
            return true;
    }
    return false;
}

bool macRomanHolds(const std::optional<QString> &text)
{
    static const QString upper = [] {
        QByteArray bytes;
        for (int byte = 0x80; byte <= 0xFF; ++byte)
            bytes.append(char(byte));
        return decodeWithStringEncoding(bytes, kStringEncodingMacRoman).value_or(QString());
    }();
    if (!text)
        return true;
    for (const QChar c : *text) {
        if (c.unicode() >= 0x80 && !upper.contains(c))
            return false;
    }
    return true;
}

// A small PDF of one page with a classic cross-reference table.
QByteArray smallPdf()
{
    const QByteArray objects[] = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>"};
    QByteArray pdf("%PDF-1.4\n");
    QByteArray table;
    for (int i = 0; i < 3; ++i) {
        table += QByteArray::number(pdf.size()).rightJustified(10, '0') + " 00000 n \n";
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 4\n0000000000 65535 f \n" + table + "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

} // namespace

int fuzzLatexit(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    std::optional<LatexitEquation> first = LatexitEquation::withAnnotatedPDFData(bytes);
    if (!first)
        return 0;
    static const QByteArray pdf = smallPdf();
    first->setPDFData(pdf);
    const QByteArray annotated = first->annotatedPDFData();
    if (annotated.size() <= pdf.size() || !annotated.startsWith(pdf.left(pdf.lastIndexOf("\nxref"))))
        fuzzFailure("an equation written into a PDF does not keep the PDF's bytes in front of its block", bytes);
    const std::optional<LatexitEquation> second = LatexitEquation::withAnnotatedPDFData(annotated);
    if (!second)
        fuzzFailure("an equation written into a PDF does not read back", bytes);
    // A text is written as it is, so one that holds a marker (the title is not escaped at all)
    // puts that marker into the block a second time.
    if (holdsAMarker(first->preamble()) || holdsAMarker(first->sourceText()) || holdsAMarker(first->title()))
        return 0;
    if (annotated.count(kLatexPreambleMarker) != 1)
        fuzzFailure("an equation written into a PDF does not give one block", bytes);
    if (second->mode() != first->mode())
        fuzzFailure("the mode read back differs", bytes);
    if (sixDecimals(second->pointSize()) != sixDecimals(first->pointSize()) ||
        sixDecimals(second->baseline()) != sixDecimals(first->baseline()))
        fuzzFailure("the magnification or baseline read back differs", bytes);
    // A colour that does not parse is written as black or white.
    if (first->color() && colorText(second->color()) != colorText(first->color()))
        fuzzFailure("the colour read back differs", bytes);
    if (first->backgroundColor() && colorText(second->backgroundColor()) != colorText(first->backgroundColor()))
        fuzzFailure("the background colour read back differs", bytes);
    if (second->title() != first->title())
        fuzzFailure("the title read back differs", bytes);
    if (macRomanHolds(first->preamble()) && second->preamble().value_or(QString()) != first->preamble().value_or(QString()))
        fuzzFailure("the preamble read back differs", bytes);
    // Mode 1 frames the source in an equation array each time it is read.
    std::optional<QString> source = first->sourceText();
    if (source && first->mode() == 1)
        source = QStringLiteral("\\begin{eqnarray*}\n") + *source + QStringLiteral("\n\\end{eqnarray*}");
    if (macRomanHolds(first->sourceText()) && second->sourceText() != source)
        fuzzFailure("the source read back differs", bytes);
    return 0;
}

} // namespace velloran::fuzz
