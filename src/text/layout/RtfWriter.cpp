#include "text/layout/RtfWriter.h"

#include "attributes/Color.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "platform/GraphicsContextColor.h"
#include "text/layout/RtfReader.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace velloran {

namespace {

// Every kind of paragraph break is written as RTF's one paragraph mark.
bool endsParagraph(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator;
}

void appendRtfEscaped(QByteArray &out, QStringView text)
{
    for (qsizetype k = 0; k < text.size(); ++k) {
        const char16_t c = text[k].unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += char(c);
        } else if (endsParagraph(QChar(c))) {
            out += "\\par\n";
        } else if (c == u'\t') {
            out += "\\tab ";
        } else if (c < 0x80) {
            out += char(c);
        } else {
            // RTF numbers are signed 16-bit; surrogates go as their two halves.
            out += "\\u" + QByteArray::number(qint16(c)) + '?';
        }
    }
}

int rtfIndexOf(QStringList &table, const QString &entry)
{
    qsizetype index = table.indexOf(entry);
    if (index < 0) {
        table.append(entry);
        index = table.size() - 1;
    }
    return int(index);
}

QString rtfColorEntry(const Color &color)
{
    const GraphicsColor rgb = graphicsColorFromColor(color);
    const auto channel = [](double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return QStringLiteral("\\red%1\\green%2\\blue%3;").arg(channel(rgb.red)).arg(channel(rgb.green)).arg(channel(rgb.blue));
}

// The line height multiple of a paragraph whose first character (an empty paragraph's line
// break) has the attributes; none where its lines keep their fonts' height.
std::optional<double> paragraphMultipleOf(const TextRunAttributes *attributes)
{
    return attributes && attributes->paragraphStyle ? usableLineHeightMultiple(*attributes->paragraphStyle)
                                                    : std::nullopt;
}

// "\pard", with "\slN\slmult1" where the paragraph's lines take a multiple of their single
// line, so that word processors and our reader space them so.
QByteArray rtfParagraphSettings(std::optional<double> multiple)
{
    QByteArray settings = "\\pard";
    if (multiple) {
        const long shares = std::lround(*multiple * kRtfSingleLineShares);
        if (shares > 0)
            settings += "\\sl" + QByteArray::number(qlonglong(shares)) + "\\slmult1";
    }
    return settings + ' ';
}

} // namespace

QByteArray rtfDataFromAttributedText(const AttributedText &text)
{
    QStringList fonts{QStringLiteral("Helvetica")};
    QStringList colors;
    QByteArray body;
    const auto writeRun = [&](qsizetype location, qsizetype length, const TextRunAttributes *attributes) {
        body += '{';
        if (attributes && attributes->font) {
            const QFont &font = *attributes->font;
            body += "\\f" + QByteArray::number(rtfIndexOf(fonts, font.family()));
            if (font.pointSizeF() > 0)
                body += "\\fs" + QByteArray::number(qRound(font.pointSizeF() * 2));
            // A face chosen by its style name ("Bold Oblique") keeps the regular weight and no
            // slant in the font: the face itself says what it is.
            const QFont face = font.styleName().isEmpty() ? font : QFontDatabase::font(font.family(), font.styleName(), 12);
            if (font.bold() || face.bold())
                body += "\\b";
            if (font.italic() || face.italic())
                body += "\\i";
        }
        if (attributes && attributes->foreColor)
            body += "\\cf" + QByteArray::number(rtfIndexOf(colors, rtfColorEntry(*attributes->foreColor)) + 1);
        // The space ends the last control word; after the brace alone it would be text.
        if (!body.endsWith('{'))
            body += ' ';
        appendRtfEscaped(body, QStringView(text.text).mid(location, length));
        body += '}';
    };
    // The runs as pieces covering the whole text in order, a gap's without attributes.
    struct Piece {
        qsizetype location, end;
        const TextRunAttributes *attributes;
    };
    std::vector<Piece> pieces;
    qsizetype written = 0;
    for (const TextRun &run : text.runs) {
        const qsizetype location = std::clamp<qsizetype>(run.location, written, text.text.size());
        const qsizetype end = std::clamp<qsizetype>(run.location + run.length, location, text.text.size());
        if (location > written)
            pieces.push_back({written, location, nullptr});
        if (end > location)
            pieces.push_back({location, end, run.attributes.get()});
        written = std::max(written, end);
    }
    if (written < text.text.size())
        pieces.push_back({written, text.text.size(), nullptr});
    // Paragraph by paragraph, each after its settings, the runs cut after its line break (which
    // keeps its run's look, as the line's own height does).
    const qsizetype size = text.text.size();
    std::size_t first = 0;
    for (qsizetype start = 0; start < size;) {
        qsizetype stop = start;
        while (stop < size && !endsParagraph(text.text[stop]))
            ++stop;
        const qsizetype end = std::min(stop + 1, size);
        while (first < pieces.size() && pieces[first].end <= start)
            ++first;
        body += rtfParagraphSettings(paragraphMultipleOf(first < pieces.size() ? pieces[first].attributes : nullptr));
        for (std::size_t k = first; k < pieces.size() && pieces[k].location < end; ++k) {
            const qsizetype from = std::max(pieces[k].location, start);
            const qsizetype to = std::min(pieces[k].end, end);
            if (to > from)
                writeRun(from, to - from, pieces[k].attributes);
        }
        start = end;
    }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\uc1\n{\\fonttbl";
    for (qsizetype k = 0; k < fonts.size(); ++k) {
        out += "\\f" + QByteArray::number(k) + "\\fnil ";
        appendRtfEscaped(out, fonts[k]);
        out += ';';
    }
    out += "}\n{\\colortbl;";
    for (const QString &entry : colors)
        out += entry.toLatin1();
    out += "}\n";
    out += body;
    out += "}\n";
    return out;
}

} // namespace velloran
