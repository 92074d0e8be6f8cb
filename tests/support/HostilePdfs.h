// PDF pages whose drawing has no natural bound in time or memory, each small as a file and made
// by the test: the drawers (the page worker's, and the conversion into graphics) must cut each
// short. Every page is 100 x 100 points, written by HandWrittenPdf.h, its heavy content a
// compressed form XObject that the page draws ("/B Do"), so the files stay a few kilobytes.
#pragma once

#include "support/HandWrittenPdf.h"

#include <QByteArray>
#include <QList>

#include <zlib.h>

namespace velloran::test {

// A stream object of the dictionary's entries and the data, compressed when asked.
inline QByteArray pdfStreamObject(const QByteArray &entries, const QByteArray &data, bool compressed)
{
    QByteArray body = data;
    QByteArray filter;
    if (compressed) {
        uLongf size = compressBound(uLong(data.size()));
        body.resize(qsizetype(size));
        compress2(reinterpret_cast<Bytef *>(body.data()), &size, reinterpret_cast<const Bytef *>(data.constData()),
                  uLong(data.size()), 9);
        body.resize(qsizetype(size));
        filter = " /Filter /FlateDecode";
    }
    return "<< " + entries + filter + " /Length " + QByteArray::number(body.size()) + " >>\nstream\n" + body
        + "\nendstream";
}

// A page that draws one compressed form holding the content, with the resources given to the
// form; further objects are numbered from 6 on.
inline QByteArray pdfPageDrawingForm(const QByteArray &content, const QByteArray &formResources = {},
                                     const QList<QByteArray> &furtherObjects = {})
{
    const QByteArray form = pdfStreamObject(
        "/Type /XObject /Subtype /Form /BBox [0 0 100 100]"
            + (formResources.isEmpty() ? QByteArray() : " /Resources " + formResources),
        content, true);
    return handWrittenPdf({"/B Do"}, 100, 100, "<< /XObject << /B 5 0 R >> >>", QList<QByteArray>{form} + furtherObjects);
}

// Three million saves ("q") that are never restored.
inline QByteArray pdfOfUnbalancedSaves()
{
    QByteArray saves;
    saves.reserve(6000000);
    for (int i = 0; i < 3000000; ++i)
        saves += "q ";
    return pdfPageDrawingForm(saves);
}

// Forms nine deep, each drawing the next ten times: 10^9 squares from a few kilobytes, or 10^9
// of another leaf's content.
inline QByteArray pdfOfFormFanOut(const QByteArray &leaf = "0 0 1 1 re f")
{
    constexpr int kLevels = 9;
    QList<QByteArray> objects;
    objects << "<< >>"; // object 5, unused: the page draws object 6
    for (int level = 0; level < kLevels; ++level) {
        QByteArray calls;
        for (int call = 0; call < 10; ++call)
            calls += "/X Do ";
        objects << pdfStreamObject("/Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources << /XObject << /X "
                                       + QByteArray::number(7 + level) + " 0 R >> >>",
                                   calls, false);
    }
    objects << pdfStreamObject("/Type /XObject /Subtype /Form /BBox [0 0 100 100]", leaf, false);
    return handWrittenPdf({"/X Do"}, 100, 100, "<< /XObject << /X 6 0 R >> >>", objects);
}

// One text showing of a million glyphs in a standard font.
inline QByteArray pdfOfOneShowOfManyGlyphs()
{
    QByteArray text = "BT /F1 1 Tf 0 50 Td (";
    text += QByteArray(1000000, 'a');
    text += ") Tj ET";
    return pdfPageDrawingForm(text, "<< /Font << /F1 6 0 R >> >>", {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"});
}

// Compressed path operators: that many small filled squares.
inline QByteArray pdfOfManySquares(int count)
{
    QByteArray squares;
    squares.reserve(qsizetype(count) * 16);
    for (int i = 0; i < count; ++i)
        squares += QByteArray::number(i % 97) + ' ' + QByteArray::number(i / 97 % 97) + " 1 1 re f\n";
    return pdfPageDrawingForm(squares);
}

// One filled path of that many small squares: few operators for the drawer, many elements.
inline QByteArray pdfOfOnePathOfManySquares(int count)
{
    QByteArray squares;
    squares.reserve(qsizetype(count) * 14 + 2);
    for (int i = 0; i < count; ++i)
        squares += QByteArray::number(i % 97) + ' ' + QByteArray::number(i / 97 % 97) + " 1 1 re\n";
    squares += "f\n";
    return pdfPageDrawingForm(squares);
}

// The page filled with a tiling pattern whose cell is a millionth of a point.
inline QByteArray pdfOfFineTiling()
{
    const QByteArray cell = pdfStreamObject("/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 "
                                            "/BBox [0 0 0.000001 0.000001] /XStep 0.000001 /YStep 0.000001 /Resources << >>",
                                            "0 0 0.0000005 0.0000005 re f", false);
    return handWrittenPdf({"/Pattern cs /P1 scn 0 0 100 100 re f"}, 100, 100, "<< /Pattern << /P1 5 0 R >> >>", {cell});
}

} // namespace velloran::test
