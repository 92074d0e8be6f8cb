/*
 * Saves small drawings that each carry one stored picture, reads them back through the thumbnail
 * reader and asks for a 128-pixel thumbnail. The pictures are made in memory: a minimal PDF put
 * together by hand, or a red bitmap encoded by Qt. A table pairs each picture with a point that
 * must be opaque, or with no point where no thumbnail may come back. The picture's bytes pass
 * through a real XML file on the way, so writing and reading the drawing are exercised too.
 */
#include "plugins/StoredPictureThumbnail.h"

#include "plugins/CLVQLDrawingRep.h"

#include "PluginFixtures.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// A one-page PDF of that size in points, filled with one colour.
QByteArray filledPdf(double width, double height)
{
    const QByteArray content = QStringLiteral("0 1 0 rg 0 0 %1 %2 re f\n").arg(width).arg(height).toLatin1();
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        QStringLiteral("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %1 %2] /Contents 4 0 R /Resources << >> >>")
            .arg(width).arg(height).toLatin1(),
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // The offset must be noted before the object is appended, because the cross-reference
        // table lists where each object begins. The first one starts at byte 9, right after the
        // header line.
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The count is one more than the objects because entry 0 heads the list of free ones.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Entries have a fixed length of 20 bytes, hence the padding to ten digits and the space
    // before the newline. Offset 9 becomes "0000000009 00000 n ".
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

QByteArray filledPicture(int width, int height, const char *format)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

TEST(StoredPictureThumbnail, picturesTooThinOrOfOtherKindsGiveNone)
{
    struct Row {
        const char *name;
        const char *key;
        QByteArray picture;
        std::optional<QPoint> filledAt;
    };
    const Row rows[] = {
        {"a PDF page", "AAA_CLVQuicklookData", filledPdf(300, 150), QPoint(64, 64)},
        {"a PDF page 1 point wide", "AAA_CLVQuicklookData", filledPdf(1, 100), std::nullopt},
        {"a bitmap of 2 x 2", "BBB_CLVQuicklookData", filledPicture(2, 2, "PNG"), QPoint(64, 64)},
        {"a JPEG", "BBB_CLVQuicklookData", filledPicture(40, 20, "JPEG"), QPoint(64, 64)},
        {"a bitmap of 1 x 500", "BBB_CLVQuicklookData", filledPicture(1, 500, "PNG"), std::nullopt},
        {"a GIF is not shown", "BBB_CLVQuicklookData", QByteArray("GIF89a") + QByteArray(40, '\0'), std::nullopt},
        {"a damaged PNG", "BBB_CLVQuicklookData", filledPicture(40, 20, "PNG").left(60), std::nullopt},
    };
    test::PluginFiles files;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PlistDictionary drawing = test::plistDictionary({{"CLVLayersList", PlistArray()},
                                                         {"Padding", test::plistString(std::string(120, 'p').c_str())}});
        drawing.insert(QString::fromLatin1(row.key), PlistValue::data(row.picture));
        const CLVQLDrawingRep rep = CLVQLDrawingRep::readForThumbnail(files.writeXml(QStringLiteral("d.vlodoc"), drawing));
        const std::optional<QImage> thumbnail = storedPictureThumbnail(rep, 128);
        // Presence is compared first, so past the check below both the thumbnail and the point can
        // be dereferenced.
        ASSERT_EQ(thumbnail.has_value(), row.filledAt.has_value());
        if (!thumbnail)
            continue;
        EXPECT_EQ(thumbnail->size(), QSize(128, 128));
        // Even the square 2 x 2 bitmap must leave the corner clear.
        EXPECT_EQ(thumbnail->pixelColor(0, 0).alpha(), 0);
        EXPECT_GT(thumbnail->pixelColor(*row.filledAt).alpha(), 250);
    }
}

} // namespace
} // namespace velloran
