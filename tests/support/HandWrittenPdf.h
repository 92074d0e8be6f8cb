// Small PDF files written out by hand, object by object, for the tests of the placed PDF pages:
// each page a MediaBox of the given size and one content stream. Kept apart from the program's
// own PDF writer so that readers are tested against files it did not make.
#pragma once

#include <QByteArray>
#include <QList>

namespace velloran::test {

// Pages of width x height points, one per content stream ("1 0 0 rg 0 0 10 10 re f" and the
// like), with a classical cross-reference table and trailer.
// Every page takes the resources (PDF syntax) and the further entries of its dictionary
// ("/Rotate 90"), and the further objects are numbered from 3 + 2 × the page count on, so that
// resources can name them ("7 0 R").
inline QByteArray handWrittenPdf(const QList<QByteArray> &pageContents, int width = 200, int height = 100,
                                 const QByteArray &resources = {}, const QList<QByteArray> &furtherObjects = {},
                                 const QByteArray &pageEntries = {})
{
    QList<QByteArray> objects;
    QByteArray kids;
    const int pages = int(pageContents.size());
    for (int page = 0; page < pages; ++page)
        kids += QByteArray::number(3 + 2 * page) + " 0 R ";
    objects << "<< /Type /Catalog /Pages 2 0 R >>";
    objects << "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>";
    for (int page = 0; page < pages; ++page) {
        objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(width) + ' '
                       + QByteArray::number(height) + "] /Contents " + QByteArray::number(4 + 2 * page) + " 0 R"
                       + (resources.isEmpty() ? QByteArray() : " /Resources " + resources)
                       + (pageEntries.isEmpty() ? QByteArray() : ' ' + pageEntries) + " >>";
        const QByteArray &stream = pageContents[page];
        objects << "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "\nendstream";
    }
    objects << furtherObjects;
    QByteArray pdf("%PDF-1.4\n");
    QList<qsizetype> offsets;
    for (qsizetype index = 0; index < objects.size(); ++index) {
        offsets << pdf.size();
        pdf += QByteArray::number(index + 1) + " 0 obj\n" + objects[index] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// Page 1 a red 100 x 60 rectangle 20 points in from the top-left corner, page 2 blue all over.
inline QByteArray handWrittenTwoPagePdf()
{
    return handWrittenPdf({"1 0 0 rg 20 20 100 60 re f", "0 0 1 rg 0 0 200 100 re f"});
}

} // namespace velloran::test
