// Groups, crops, frames, joins and transform groups as SVG, read back by xmllint and rendered by
// rsvg-convert against our own PNG export of the same drawing.
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVShadow.h"
#include "formats/export/CLVExport.h"
#include "formats/export/CLVExportData.h"
#include "formats/svg/SvgDocumentWriter.h"
#include "formats/svg/SvgExportOptions.h"
#include "model/document/CLVDocument.h"
#include "model/archive/FileTypes.h"
#include "model/graphic/CLVGraphic.h"
#include "model/group/CLVJoin.h"
#include "support/ImageProbes.h"
#include "support/TestData.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

// Each call loads the stored drawing afresh, so a test may change its document without touching
// the others. A failed load is recorded here without ending the test and the null pointer is
// returned, which is why callers assert on the result before dereferencing it.
std::shared_ptr<CLVDocument> groupSvgOpenFixture()
{
    CLVError error;
    std::shared_ptr<CLVDocument> document = CLVDocument::facelessDocumentWithContentsOfURL(
        test::testDataPath(QStringLiteral("svg-groups.vlojson")), typeNameForFileType(FileTypeCode::NativeJSON),
        &CLVDocument::readLayersWithDocumentReaders, &error);
    EXPECT_TRUE(document) << error.description().toStdString();
    return document;
}

// The text is a snapshot of the document at the time of the call. A test that changes a style or
// shadow has to call this again before it looks for the effect. A failed export is recorded and
// gives an empty string, in which the later searches find nothing.
QString groupSvgText(CLVDocument &document)
{
    const std::optional<QByteArray> data = svgDataForDocument(document, SvgExportOptions(), 2, std::nullopt);
    EXPECT_TRUE(data);
    return data ? QString::fromUtf8(*data) : QString();
}

// The element with that id, from its opening tag to its end ("/>" or its closing tag).
QString groupSvgElement(const QString &svg, const QString &id)
{
    // The closing quote is part of the pattern, so asking for 00000030 does not stop at
    // 00000030_frame. The first match wins.
    const qsizetype at = svg.indexOf(QStringLiteral("id=\"%1\"").arg(id));
    if (at < 0)
        return {};
    const qsizetype start = svg.lastIndexOf(QLatin1Char('<'), at);
    // The name runs from after the bracket to the first white space: in <g id="a"> the bracket is
    // at 0 and the space at 2, so one character, "g", is taken.
    const QString name = svg.mid(start + 1, svg.indexOf(QRegularExpression(QStringLiteral("\\s")), start) - start - 1);
    // The first ">" after the id is taken as the end of the tag, which relies on no later
    // attribute value holding a bare ">".
    const qsizetype tagEnd = svg.indexOf(QLatin1Char('>'), at);
    if (svg.at(tagEnd - 1) == QLatin1Char('/'))
        return svg.mid(start, tagEnd - start + 1);
    // Nested elements of the same name are counted so the matching closing tag is found.
    int depth = 1;
    qsizetype cursor = tagEnd;
    // A name must be followed by white space or ">", so counting "g" elements is not disturbed by
    // longer names that begin with g. An empty element with attributes matches twice, once at its
    // opening and once at its "/>", and the two cancel out.
    const QRegularExpression tags(QStringLiteral("<(/?)%1[\\s>]|/>").arg(name));
    while (depth > 0) {
        // Searching from one past the last match makes each round move forward. In <g id="a"><g
        // id="b"/></g> the depth goes from 1 to 2 at the inner opening, back to 1 at its "/>", and
        // to 0 at the closing tag.
        const QRegularExpressionMatch match = tags.match(svg, cursor + 1);
        if (!match.hasMatch())
            return svg.mid(start);
        cursor = match.capturedStart();
        if (match.captured(0) == QLatin1String("/>")) {
            // An empty element of any name: only counts when it closes one of ours.
            const qsizetype open = svg.lastIndexOf(QLatin1Char('<'), cursor);
            // White space is required after the name here as well. An element written as <g/> is
            // not counted by the pattern when it opens, so it must not be counted when it ends.
            if (svg.mid(open + 1, name.size()) == name && svg.at(open + 1 + name.size()).isSpace())
                --depth;
        } else if (match.captured(1).isEmpty()) {
            ++depth;
        } else {
            --depth;
        }
    }
    // The cursor stands on the "<" of the matching closing tag, so the next ">" ends the element
    // and is included.
    return svg.mid(start, svg.indexOf(QLatin1Char('>'), cursor) - start + 1);
}

std::optional<QString> groupSvgAttribute(const QString &element, const QString &name)
{
    // Only the opening tag is searched, so an attribute of a nested element is never returned. The
    // white space before the name keeps a request for "d" from matching inside "id". An attribute
    // that is present but empty gives an empty string, a missing one gives no value.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("\\s%1=\"([^\"]*)\"").arg(name)).match(element.left(element.indexOf(QLatin1Char('>'))));
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

TEST(GroupSvg, transformGroupsTurnTheirMemberAboutTheCentreOrWriteItBare)
{
    const std::shared_ptr<CLVDocument> document = groupSvgOpenFixture();
    ASSERT_TRUE(document);
    const QString svg = groupSvgText(*document);
    // The rectangle is no "g": it is wrapped, and the wrapper turns it 30 degrees about (90, 70).
    const QString wrapper = groupSvgElement(svg, QStringLiteral("00000010_transform"));
    ASSERT_TRUE(wrapper.startsWith(QStringLiteral("<g"))) << svg.toStdString();
    EXPECT_TRUE(wrapper.contains(QStringLiteral("id=\"00000011\"")));
    const std::optional<QString> transform = groupSvgAttribute(wrapper, QStringLiteral("transform"));
    ASSERT_TRUE(transform);
    const QRegularExpressionMatch terms =
        QRegularExpression(QStringLiteral("^matrix\\(([^,]+),([^,]+),([^,]+),([^,]+),([^,]+),([^,]+)\\)$")).match(*transform);
    ASSERT_TRUE(terms.hasMatch()) << transform->toStdString();
    const double c = std::cos(M_PI / 6);
    const double s = std::sin(M_PI / 6);
    // SVG lists the terms as a, b, c, d, e, f with x' = ax + cy + e and y' = bx + dy + f. The last
    // two are chosen so that (90, 70) maps to itself: with c = 0.866 and s = 0.5 they come to
    // about 47.06 and -35.62.
    const double expected[6] = {c, s, -s, c, 90 - (c * 90 - s * 70), 70 - (s * 90 + c * 70)};
    for (int term = 0; term < 6; ++term)
        EXPECT_NEAR(terms.captured(term + 1).toDouble(), expected[term], 0.01) << transform->toStdString();
    // Without a transform of its own the group is its member alone.
    EXPECT_EQ(svg.indexOf(QStringLiteral("00000060")), -1);
    EXPECT_FALSE(groupSvgAttribute(groupSvgElement(svg, QStringLiteral("00000061")), QStringLiteral("transform")));
    // A plain group holds its members in painting order.
    const QString plain = groupSvgElement(svg, QStringLiteral("00000050"));
    EXPECT_LT(plain.indexOf(QStringLiteral("00000051")), plain.indexOf(QStringLiteral("00000052")));
    // A missing first member would have index -1 and still pass the order check above, so its
    // presence is checked separately.
    EXPECT_GE(plain.indexOf(QStringLiteral("00000051")), 0) << plain.toStdString();
}

TEST(GroupSvg, cropsClipTheirMembersAndFramesAddTheirBandAndOutline)
{
    const std::shared_ptr<CLVDocument> document = groupSvgOpenFixture();
    ASSERT_TRUE(document);
    QString svg = groupSvgText(*document);
    // The crop path is no member of its own: it is the clip path.
    const QString crop = groupSvgElement(svg, QStringLiteral("00000020"));
    EXPECT_EQ(groupSvgAttribute(crop, QStringLiteral("clip-path")), QStringLiteral("url(#00000020_clip)")) << crop.toStdString();
    EXPECT_TRUE(groupSvgElement(svg, QStringLiteral("00000020_clip")).startsWith(QStringLiteral("<clipPath")));
    // The bare tag is searched without quotes, so an id derived from the crop path's tag inside
    // the group would fail too.
    EXPECT_FALSE(crop.contains(QStringLiteral("00000021")));
    EXPECT_TRUE(crop.contains(QStringLiteral("id=\"00000022\"")));

    // The frame: the clipped members, the band between both outlines, then the outline.
    QString frame = groupSvgElement(svg, QStringLiteral("00000030_frameGroup"));
    ASSERT_FALSE(frame.isEmpty()) << svg.toStdString();
    const qsizetype members = frame.indexOf(QStringLiteral("id=\"00000030\""));
    const qsizetype band = frame.indexOf(QStringLiteral("id=\"00000030_frame\""));
    const qsizetype outline = frame.indexOf(QStringLiteral("id=\"00000030_frameOutline\""));
    // The chain is strictly increasing from zero or more, so it also proves that all three
    // elements were found.
    EXPECT_TRUE(members >= 0 && members < band && band < outline) << frame.toStdString();
    const QString bandElement = groupSvgElement(svg, QStringLiteral("00000030_frame"));
    EXPECT_TRUE(groupSvgAttribute(bandElement, QStringLiteral("style"))->contains(QStringLiteral("fill-rule:evenodd")));
    // Two move commands mean both outlines are subpaths of one path. With the even-odd rule the
    // area inside the inner one stays unfilled whichever way the outlines run.
    EXPECT_EQ(groupSvgAttribute(bandElement, QStringLiteral("d"))->count(QLatin1Char('M')), 2);
    EXPECT_FALSE(frame.contains(QStringLiteral("00000031\"")));
    EXPECT_FALSE(frame.contains(QStringLiteral("00000032\"")));

    // A frame path without a line: no outline.
    CLVGraphic *framePath = document->graphicWithTagString(u"00000032");
    ASSERT_TRUE(framePath);
    // Starting from a copy of the path's present style leaves the line as the only setting that
    // changes between the two exports.
    auto noLine = std::make_shared<CLVMutableGraphicStyle>(*framePath->graphicStyle());
    noLine->setDrawsLine(false);
    framePath->setGraphicStyle(noLine);
    svg = groupSvgText(*document);
    frame = groupSvgElement(svg, QStringLiteral("00000030_frameGroup"));
    EXPECT_EQ(frame.indexOf(QStringLiteral("_frameOutline")), -1);
    EXPECT_GE(frame.indexOf(QStringLiteral("id=\"00000030_frame\"")), 0);
    // Exporting put the frame path's own style back.
    EXPECT_EQ(framePath->graphicStyle(), noLine);

    // The join: one path in its lead path's line.
    const QString join = groupSvgElement(svg, QStringLiteral("00000040_join"));
    ASSERT_TRUE(join.startsWith(QStringLiteral("<path"))) << svg.toStdString();
    EXPECT_TRUE(groupSvgAttribute(join, QStringLiteral("style"))->contains(QStringLiteral("stroke-width:3")));
    EXPECT_EQ(svg.indexOf(QStringLiteral("id=\"00000041\"")), -1);
}

TEST(GroupSvg, aGroupsShadowIsItsMembersShadowsAndABitmapShadowIsItsFilter)
{
    const std::shared_ptr<CLVDocument> document = groupSvgOpenFixture();
    ASSERT_TRUE(document);
    CLVGraphic *group = document->graphicWithTagString(u"00000050");
    ASSERT_TRUE(group);
    auto shadow = std::make_shared<CLVMutableShadow>();
    shadow->setShadowOn(true);
    shadow->setShadowMethod(ShadowMethod::Vector);
    // The shadow is set on the group alone; the test gives its members none of their own.
    group->setGraphicShadow(shadow);
    QString svg = groupSvgText(*document);
    // The shadow group holds one copy per member, under the group itself.
    const QString shadowGroup = groupSvgElement(svg, QStringLiteral("00000050_shadowGroup"));
    ASSERT_FALSE(shadowGroup.isEmpty()) << svg.toStdString();
    const QString copies = groupSvgElement(svg, QStringLiteral("00000050_shadow"));
    EXPECT_TRUE(copies.contains(QStringLiteral("00000051_shadow")));
    EXPECT_TRUE(copies.contains(QStringLiteral("00000052_shadow")));
    // The closing quote tells the copies' group from the enclosing 00000050_shadowGroup. SVG
    // paints in document order, so the copies must come first to lie beneath the group.
    EXPECT_LT(shadowGroup.indexOf(QStringLiteral("00000050_shadow\"")), shadowGroup.indexOf(QStringLiteral("id=\"00000050\"")));
    // Writing the copies put the members' own tags back.
    EXPECT_EQ(document->graphicWithTagString(u"00000051")->graphicTagString(), QStringLiteral("00000051"));

    shadow = std::make_shared<CLVMutableShadow>(*shadow);
    shadow->setShadowMethod(ShadowMethod::Bitmap);
    group->setGraphicShadow(shadow);
    svg = groupSvgText(*document);
    // The whole style is compared, so any further property written beside the filter fails here.
    EXPECT_EQ(groupSvgAttribute(groupSvgElement(svg, QStringLiteral("00000050")), QStringLiteral("style")),
              QStringLiteral("filter:url(#filter_00000050)"));
    EXPECT_TRUE(groupSvgElement(svg, QStringLiteral("filter_00000050")).startsWith(QStringLiteral("<filter")));
}

TEST(GroupSvg, theFileIsWellFormedAndRendersLikeOurPngExport)
{
    // Both tools are looked up before anything is written, so a machine without them skips the
    // test instead of failing it.
    if (QStandardPaths::findExecutable(QStringLiteral("rsvg-convert")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
        GTEST_SKIP() << "no rsvg-convert or xmllint";
    const std::shared_ptr<CLVDocument> document = groupSvgOpenFixture();
    ASSERT_TRUE(document);
    QTemporaryDir folder;
    const QString svgPath = folder.filePath(QStringLiteral("groups.svg"));
    QFile file(svgPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(groupSvgText(*document).toUtf8());
    // Closing flushes the buffered text, so the two programs started below read the complete file.
    file.close();
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), svgPath});
    xmllint.waitForFinished();
    EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
    const QString rendered = folder.filePath(QStringLiteral("rendered.png"));
    QProcess rsvg;
    rsvg.start(QStringLiteral("rsvg-convert"), {QStringLiteral("-o"), rendered, svgPath});
    rsvg.waitForFinished();
    // Without a rendered picture there is nothing to compare, so this failure ends the test, while
    // a complaint from xmllint lets it go on.
    ASSERT_EQ(rsvg.exitCode(), 0) << rsvg.readAllStandardError().toStdString();

    CLVExport options;
    options.setExportContents(int(ExportContents::FullDrawingArea));
    options.setExpandFactor(1);
    const std::optional<QByteArray> png = CLVExportData(options, *document, nullptr).exportDataWithType(FileTypeCode::PNG);
    ASSERT_TRUE(png);
    const QImage ours = test::overWhite(QImage::fromData(*png));
    const QImage theirs = test::overWhite(QImage(rendered));
    // The comparison goes pixel by pixel, so it only has meaning for pictures of equal size.
    ASSERT_EQ(ours.size(), theirs.size());
    // Edges may differ by their antialiasing; a misplaced or missing shape differs in the body.
    const auto [inked, differing] = test::inkedAndDifferingPixels(ours, theirs);
    // The lower bound keeps two nearly blank pictures from passing as alike. The limit below is
    // two per cent of the inked pixels: with 20000 inked, fewer than 400 may differ.
    EXPECT_GT(inked, 10000);
    EXPECT_LT(differing, inked / 50) << differing << " of " << inked;
}

} // namespace
} // namespace velloran

namespace velloran {

// The helpers above sit in an unnamed namespace inside velloran, so this test can still call them
// from the same source file.
TEST(GroupSvg, aJoinsGradientWithoutAnSvgFormIsWrittenAsBandsClippedToTheWeldedOutline)
{
    const std::shared_ptr<CLVDocument> document = groupSvgOpenFixture();
    ASSERT_TRUE(document);
    // The lookup returns a general graphic, and the cast gives null both for a missing tag and for
    // a graphic of another kind. The assertion below covers both.
    auto *join = dynamic_cast<CLVJoin *>(document->graphicWithTagString(u"00000040"));
    ASSERT_TRUE(join);
    CLVMutableGradientFill plain;
    plain.setGradientFillType(GradientFillType::Vertical);
    auto conical = std::make_shared<CLVMutableGradientFill>(plain, GradientFillType::Conical);
    conical->setStartGradientColor(Color::srgb(1, 0, 0));
    conical->setEndGradientColor(Color::srgb(0, 0, 1));
    conical->setLevelsOfGradient(3);
    conical->setStartGradient(0);
    conical->setFinishGradient(100);
    join->setGradientFill(conical);
    // This makes sure the join really has its gradient on before the export, so that missing bands
    // point to the writer and not to the setup.
    ASSERT_TRUE(join->gradientFillIsOn());

    const QString svg = groupSvgText(*document);
    // The bands come first, clipped to the outline, then the welded path itself.
    const QString outer = groupSvgElement(svg, QStringLiteral("vectorGradient_00000040"));
    ASSERT_FALSE(outer.isEmpty()) << svg.toStdString();
    const qsizetype bands = outer.indexOf(QStringLiteral("gradientWithClip_00000040"));
    const qsizetype path = outer.indexOf(QStringLiteral("id=\"00000040_join\""));
    // Bands at zero or later and before the path prove that both are there, and that the path is
    // painted over the bands.
    EXPECT_TRUE(bands >= 0 && bands < path) << outer.toStdString();
}

} // namespace velloran
