/*
 * Checks metadataForFile, which reads a drawing or library file and fills a JSON object with what
 * an index can use: text, layer names, counts, fonts, page size and document properties. Most
 * tests build a property list and send it through metadataOf, so it is written to disk as XML and
 * read back on the way. The boolean answer tells whether the file could be used; optional keys
 * such as the title are left out when there is nothing to tell. The content type decides whether a
 * file is read and under which key its graphics are counted.
 */
#include "plugins/DrawingMetadata.h"

#include "plugins/PluginFileBytes.h"

#include "PluginFixtures.h"
#include "support/TestData.h"

#include <QFile>
#include <QJsonArray>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::plistArray;
using test::plistDictionary;
using test::plistString;

PlistValue textArea(const char *words)
{
    return plistDictionary({{"Class", plistString("CLVTextArea")}, {"AttributedText", plistDictionary({{"String", plistString(words)}})}});
}

PlistValue rectangle() { return plistDictionary({{"Class", plistString("CLVRectangle")}}); }

PlistValue layer(const char *name, PlistArray graphics)
{
    return plistDictionary({{"LayerName", plistString(name)}, {"GraphicsList", std::move(graphics)}});
}

PlistDictionary drawingOf(PlistArray layers)
{
    // Long enough to be read whatever it holds.
    return plistDictionary({{"CLVLayersList", std::move(layers)}, {"Padding", plistString(std::string(60, 'p').c_str())}});
}

// The object starts empty at each call, so nothing of an earlier drawing is left in it, though the
// file name is the same each time. The content type is the caller's choice and is not taken from
// that name. A caller that checks only the attributes leaves read null.
QJsonObject metadataOf(test::PluginFiles &files, const PlistDictionary &drawing, const char *contentType = kGraphicContentType,
                       bool *read = nullptr)
{
    QJsonObject attributes;
    const bool answered = metadataForFile(files.writeXml(QStringLiteral("drawing.vlodoc"), drawing), QString::fromLatin1(contentType), attributes);
    if (read)
        *read = answered;
    return attributes;
}

TEST(DrawingMetadata, textLayersAndCounts)
{
    test::PluginFiles files;
    const QJsonObject alphaBeta = metadataOf(
        files, drawingOf(plistArray({layer("Paper", {}), layer("Walls", plistArray({textArea("Alpha"), textArea("Beta"), rectangle()}))})));
    // Texts are joined by a line break and a space. The rectangle has no text but still counts,
    // which makes 3.
    EXPECT_EQ(alphaBeta.value(QLatin1String(kMetadataTextContent)).toString(), QStringLiteral("Alpha\n Beta"));
    EXPECT_EQ(alphaBeta.value(QLatin1String(kGraphicCountAttribute)).toInt(), 3);
    // Only Walls is listed; the empty layer Paper is left out.
    EXPECT_EQ(alphaBeta.value(QLatin1String(kMetadataLayerNames)).toArray(), QJsonArray({QStringLiteral("Walls")}));

    // One layer names none; a text of two characters is not indexed.
    const QJsonObject single = metadataOf(files, drawingOf(plistArray({layer("Walls", plistArray({textArea("ab"), textArea("Cde")}))})));
    EXPECT_FALSE(single.contains(QLatin1String(kMetadataLayerNames)));
    // Three characters are enough, and the skipped first text leaves no separator in front.
    EXPECT_EQ(single.value(QLatin1String(kMetadataTextContent)).toString(), QStringLiteral("Cde"));

    // Annotations and group members are read in turn; the archived drawing counts under its own key.
    const PlistValue annotated = plistDictionary(
        {{"Class", plistString("CLVBezier")},
         {"ClBezAnnotate", plistDictionary({{"Text", plistDictionary({{"String", plistString("Note")}})}})},
         {"GroupGraphics", plistArray({textArea("Inner")})}});
    bool read = false;
    QJsonObject attributes;
    read = metadataForFile(files.writeXml(QStringLiteral("a.vlodata"), drawingOf(plistArray({layer("L", plistArray({annotated}))}))),
                           QString::fromLatin1(kBinaryContentType), attributes);
    ASSERT_TRUE(read);
    EXPECT_EQ(attributes.value(QLatin1String(kMetadataTextContent)).toString(), QStringLiteral("Note\n Inner"));
    // The bezier and the text area inside it make 2; the annotation's text is indexed first but is
    // no graphic.
    EXPECT_EQ(attributes.value(QLatin1String(kBinaryCountAttribute)).toInt(), 2);
    EXPECT_FALSE(attributes.contains(QLatin1String(kGraphicCountAttribute)));
}

// What the drawing does not show is not indexed: an annotation hidden (as converting its text to
// outlines leaves it, or as an older file says "NO") is left out; one shown as its shadow is in.
TEST(DrawingMetadata, aHiddenAnnotationIsNotIndexed)
{
    // The second graphic's text is expected in each row: hiding an annotation must not stop the
    // reading of what follows it. Without an AnnotateShow entry an annotation counts as shown, as
    // the one with the text Note does.
    struct Row {
        const char *show;
        const char *indexed;
    } const rows[] = {{"Hide", "Shown"}, {"NO", "Shown"}, {"Show", "Box B\n Shown"}, {"Shadow Only", "Box B\n Shown"}};
    test::PluginFiles files;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.show);
        const PlistValue annotated = plistDictionary(
            {{"Class", plistString("CLVBezier")},
             {"ClBezAnnotate", plistDictionary({{"AnnotateShow", plistString(row.show)},
                                                {"Text", plistDictionary({{"String", plistString("Box B")}})}})}});
        const QJsonObject attributes =
            metadataOf(files, drawingOf(plistArray({layer("L", plistArray({annotated, textArea("Shown")}))})));
        EXPECT_EQ(attributes.value(QLatin1String(kMetadataTextContent)).toString(), QString::fromUtf8(row.indexed));
    }
}

TEST(DrawingMetadata, fontsComeFromDecodedTextOfFourCharactersOrMore)
{
    test::PluginFiles files;
    QFile keyed(test::testDataPath(QStringLiteral("keyed-hello-world.bplist")));
    ASSERT_TRUE(keyed.open(QIODevice::ReadOnly));
    // No plain string is given, so the text has to come out of the archived data, and the fonts
    // with it.
    const PlistValue styled = plistDictionary({{"Class", plistString("CLVTextArea")}, {"KeyedText", PlistValue::data(keyed.readAll())}});
    const QJsonObject attributes = metadataOf(files, drawingOf(plistArray({layer("L", plistArray({styled}))})));
    EXPECT_EQ(attributes.value(QLatin1String(kMetadataTextContent)).toString(), QStringLiteral("Hello world"));
    const QJsonArray fonts = attributes.value(QLatin1String(kMetadataFonts)).toArray();
    ASSERT_FALSE(fonts.isEmpty());
    EXPECT_TRUE(fonts.at(0).toString().contains(QStringLiteral("DejaVu"))) << fonts.at(0).toString().toStdString();
}

TEST(DrawingMetadata, printableSizeFromMarginsScaleAndOrientation)
{
    struct Row {
        const char *name;
        const char *printer;
        const char *orientation;
        const char *scale;
        double width, height;
    };
    // In points, A4 is 595 by 842. Margins of 36 on each side leave 595 - 72 = 523 by 842 - 72 =
    // 770, and landscape swaps the two. The scale divides: 523 / 0.5 = 1046 and 770 / 0.5 = 1540;
    // a scale of 0 counts as 1. For a pseudo-printer or none the whole paper is given, without
    // margins and, as the Web Publish row shows, without the swap.
    const Row rows[] = {
        {"A4 portrait", "Office Laser", "0", "1", 523, 770},
        {"A4 landscape", "Office Laser", "1", "1", 770, 523},
        {"half scale", "Office Laser", "0", "0.5", 1046, 1540},
        {"no scale taken below the floor", "Office Laser", "0", "0", 523, 770},
        {"a pseudo-printer prints the paper", "Web Publish", "1", "1", 595, 842},
        {"no printer", nullptr, "0", "1", 595, 842},
    };
    test::PluginFiles files;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PlistDictionary print = plistDictionary({{"PaperSizeWidth", plistString("595")}, {"PaperSizeHeight", plistString("842")},
                                                 {"LeftMargin", plistString("36")}, {"RightMargin", plistString("36")},
                                                 {"TopMargin", plistString("36")}, {"BottomMargin", plistString("36")},
                                                 {"Orientation", plistString(row.orientation)},
                                                 {"PrintScalingFactor", plistString(row.scale)}});
        if (row.printer)
            print.insert(QStringLiteral("PrinterName"), plistString(row.printer));
        PlistDictionary drawing = drawingOf(plistArray({layer("L", {})}));
        drawing.insert(QStringLiteral("CLVPrintInfo"), print);
        drawing.insert(QStringLiteral("CLVPagesSpec"), plistDictionary({{"PagesAcross", plistString("3")}, {"PagesDown", plistString("2")}}));
        const QJsonObject attributes = metadataOf(files, drawing);
        EXPECT_DOUBLE_EQ(attributes.value(QLatin1String(kMetadataPageWidth)).toDouble(), row.width);
        EXPECT_DOUBLE_EQ(attributes.value(QLatin1String(kMetadataPageHeight)).toDouble(), row.height);
        // 3 across by 2 down, whatever the printer.
        EXPECT_EQ(attributes.value(QLatin1String(kMetadataPageCount)).toInt(), 6);
    }
}

TEST(DrawingMetadata, propertiesOnlyWhenPresentAndListsOnlyWhenNotEmpty)
{
    test::PluginFiles files;
    PlistDictionary drawing = drawingOf(plistArray({layer("L", {})}));
    drawing.insert(QStringLiteral("CLVProperties"),
                   plistDictionary({{"TitleProperty", plistString("Ground Floor")},
                                    {"AuthorsProperty", plistArray({plistString("Ann Mason")})},
                                    {"KeywordsProperty", PlistArray()}}));
    const QJsonObject attributes = metadataOf(files, drawing);
    EXPECT_EQ(attributes.value(QLatin1String(kMetadataTitle)).toString(), QStringLiteral("Ground Floor"));
    EXPECT_EQ(attributes.value(QLatin1String(kMetadataAuthors)).toArray(), QJsonArray({QStringLiteral("Ann Mason")}));
    // The keywords are there but empty and the description is not there at all; both end the same
    // way, with no key.
    EXPECT_FALSE(attributes.contains(QLatin1String(kMetadataKeywords)));
    EXPECT_FALSE(attributes.contains(QLatin1String(kMetadataDescription)));
    const QByteArray html = metadataHtmlPage(attributes);
    EXPECT_TRUE(html.contains("<title>Ground Floor</title>"));
    EXPECT_TRUE(html.contains("<meta name=\"author\" content=\"Ann Mason\">"));
}

TEST(DrawingMetadata, librariesIndexTheirElementNames)
{
    const QString path = test::testDataPath(QStringLiteral("doors.vlodoclib"));
    QJsonObject attributes;
    ASSERT_TRUE(metadataForFile(path, contentTypeForFileName(path), attributes));
    EXPECT_EQ(attributes.value(QLatin1String(kMetadataTextContent)).toString(), QStringLiteral("Door\n Window"));
    // The fallback of -1 tells a stored 0 from a missing key: a library does report its count,
    // which is 0.
    EXPECT_EQ(attributes.value(QLatin1String(kGraphicCountAttribute)).toInt(-1), 0);

    test::PluginFiles files;
    // Starts as true so that the refusal has to come from the call. The padding takes the file
    // past the length floor, which leaves the empty element list as the reason for it.
    bool read = true;
    metadataOf(files, plistDictionary({{"LibCollection", plistDictionary({{"LibElements", PlistArray()}})},
                                       {"Padding", plistString(std::string(60, 'p').c_str())}}),
               kLibTextContentType, &read);
    EXPECT_FALSE(read);
}

TEST(DrawingMetadata, contentTypesComeFromTheFileName)
{
    EXPECT_EQ(contentTypeForFileName(QStringLiteral("/a/b.vlodoc")), QLatin1String(kGraphicContentType));
    // Case does not matter, a leading folder is ignored, and only the last extension counts, so
    // e.vlodoc.txt gives an empty type.
    EXPECT_EQ(contentTypeForFileName(QStringLiteral("B.VLODATA")), QLatin1String(kBinaryContentType));
    EXPECT_EQ(contentTypeForFileName(QStringLiteral("c.vlojsonlib")), QLatin1String(kLibJSONContentType));
    EXPECT_EQ(contentTypeForFileName(QStringLiteral("d.clr")), QString());
    EXPECT_EQ(contentTypeForFileName(QStringLiteral("e.vlodoc.txt")), QString());
}

TEST(DrawingMetadata, shortForeignAndDeepFilesAnswerNoOrWhatWasRead)
{
    test::PluginFiles files;
    QJsonObject attributes;
    // 50 bytes are too few for any drawing; 51 are read (and here are no property list).
    EXPECT_FALSE(metadataForFile(files.write(QStringLiteral("short.vlodoc"), QByteArray(50, ' ')), QLatin1String(kGraphicContentType), attributes));
    EXPECT_FALSE(metadataForFile(files.write(QStringLiteral("text.vlodoc"), QByteArray(51, 'x')), QLatin1String(kGraphicContentType), attributes));
    // Here the content type is the reason: public.data is none of those that drawings and
    // libraries have.
    EXPECT_FALSE(metadataForFile(files.writeXml(QStringLiteral("good.vlodoc"), drawingOf(plistArray({}))), QStringLiteral("public.data"), attributes));
    // The three calls share one object, so this shows that a refused file adds nothing to it.
    EXPECT_TRUE(attributes.isEmpty());

    // Groups nested past the cap (JSON holds them, within its own nesting limit): what lies above
    // the cap is indexed and counted.
    PlistArray members = plistArray({textArea("Deepest")});
    // The wrappers carry no Class: GroupGraphics alone makes a group. There are 300, so the cap
    // has to stay below that for Deepest to be out of reach.
    for (int level = 0; level < 300; ++level)
        members = plistArray({plistDictionary({{"GroupGraphics", std::move(members)}})});
    const QString deepPath = files.writeJson(QStringLiteral("deep.vlojson"),
                                             drawingOf(plistArray({layer("L", plistArray({textArea("Top"), members.at(0)}))})));
    QJsonObject deep;
    ASSERT_TRUE(metadataForFile(deepPath, QLatin1String(kJSONContentType), deep));
    EXPECT_EQ(deep.value(QLatin1String(kMetadataTextContent)).toString(), QStringLiteral("Top"));
    // Top is 1; the chain adds one group for each level from 0 to the cap.
    EXPECT_EQ(deep.value(QLatin1String(kGraphicCountAttribute)).toInt(), 1 + kPluginMaximumNestingDepth + 1);
}

TEST(DrawingMetadata, noGraphicIsReadOnceTheTextIsFull)
{
    test::PluginFiles files;
    const std::string thousand(1000, 'w');
    PlistArray graphics;
    // After sixteen texts the length is 16,000 + 15 * 2 = 16,030, still short of 16,384. The
    // seventeenth is added whole and not cut, giving 17,032.
    for (int i = 0; i < 40; ++i)
        graphics.append(textArea(thousand.c_str()));
    const QJsonObject attributes = metadataOf(files, drawingOf(plistArray({layer("L", graphics)})));
    const QString text = attributes.value(QLatin1String(kMetadataTextContent)).toString();
    // Seventeen texts bring it to 16,384 characters or more (with their 16 separators); the rest
    // are neither read nor counted.
    EXPECT_EQ(text.size(), 17 * 1000 + 16 * 2);
    // The count stops with the text, so for a drawing this full it is lower than the 40 graphics
    // really there.
    EXPECT_EQ(attributes.value(QLatin1String(kGraphicCountAttribute)).toInt(), 17);
}

} // namespace
} // namespace velloran
