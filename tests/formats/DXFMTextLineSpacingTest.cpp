// An MTEXT's line spacing through an export and back: its lines, closer than their face's own (a
// line height multiple) or further apart (a spacing below each), are written as the factor and
// style CAD programs read (44, 73), and a drawing read, written and read again keeps their pitch.
#include "formats/DXFBuildSupport.h"
#include "formats/dxf/DXFWriter.h"
#include "formats/dxf/entities/DXFMTextEntity.h"
#include "model/layer/CLVLayer.h"
#include "support/DXFWriterFixtures.h"
#include "text/area/CLVTextArea.h"
#include "text/layout/TextContainer.h"
#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextStorage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

// From the first line's baseline to the last's, as the area's text lays out in its width, in
// sizes of its first font (a drawing read back in other units keeps the share).
double firstToLastBaseline(CLVTextArea &area)
{
    TextStorage storage(area.clvAttributedContents());
    TextLayoutManager manager;
    auto container = std::make_shared<TextContainer>(Size{area.hiddenBounds().size.width, 1e6});
    manager.addTextContainer(container);
    manager.setTextStorage(&storage);
    const std::optional<Point> first = manager.locationForGlyphAtIndex(0);
    const std::optional<Point> last = manager.locationForGlyphAtIndex(storage.length() - 1);
    manager.setTextStorage(nullptr);
    EXPECT_TRUE(first && last);
    const TextRunAttributes *attributes = storage.length() > 0 ? storage.runs().front().attributes.get() : nullptr;
    EXPECT_TRUE(attributes && attributes->font);
    if (!first || !last || !attributes || !attributes->font)
        return 0;
    return (last->y - first->y) / attributes->font->pointSizeF();
}

std::shared_ptr<CLVTextArea> onlyTextArea(const std::vector<std::shared_ptr<CLVGraphic>> &graphics)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
        if (auto area = std::dynamic_pointer_cast<CLVTextArea>(graphic))
            return area;
    return nullptr;
}

// The values of one code of the file's MTEXT entities.
QStringList mtextValues(const QByteArray &file, int code)
{
    QStringList values;
    const QList<QByteArray> lines = file.split('\n');
    bool inside = false;
    for (qsizetype k = 0; k + 1 < lines.size(); k += 2) {
        const int pairCode = lines[k].trimmed().toInt();
        const QString value = QString::fromUtf8(lines[k + 1].trimmed());
        if (pairCode == 0)
            inside = value == QLatin1String("MTEXT");
        else if (inside && pairCode == code)
            values.append(value);
    }
    return values;
}

TEST(DXFMTextLineSpacing, ADrawingReadWrittenAndReadAgainKeepsItsLinesPitch)
{
    const struct {
        const char *face;
        double factor;
        bool multiple;
        const char *what;
    } cases[] = {
        // Nimbus Sans spaces its own lines at 1.37 of its size, further than 5/3 of its capitals.
        {"Nimbus Sans", 1, true, "closer than the face's lines"},
        {"Nimbus Sans", 0.8, true, "closer still"},
        {"DejaVu Sans", 2, false, "further apart than the face's lines"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray pairs = QByteArray("0 SECTION;2 TABLES;0 TABLE;2 STYLE;70 1;0 STYLE;2 Face;70 0;40 0;1000 ") +
                                 c.face + ";0 ENDTAB;0 ENDSEC;0 SECTION;2 ENTITIES;0 MTEXT;8 0;10 0;20 0;40 6;7 Face;44 " +
                                 QByteArray::number(c.factor) + ";1 One\\Ptwo\\Pthree;0 ENDSEC;0 EOF";
        const QByteArray file = test::dxfText(pairs.constData());
        const test::BuiltDXF read = test::buildDXF(file);
        const std::shared_ptr<CLVTextArea> area = onlyTextArea(read.graphics);
        ASSERT_TRUE(area);
        const auto &attributes = area->clvAttributedContents().runs.front().attributes;
        ASSERT_TRUE(attributes && attributes->paragraphStyle) << "the lines are spaced";
        EXPECT_EQ(usableLineHeightMultiple(*attributes->paragraphStyle).has_value(), c.multiple);
        const double pitch = firstToLastBaseline(*area) / 2;

        DXFWriteRequest request;
        request.revision = kDXFRevision2010;
        request.layers = {test::dxfLayer("Notes", {area})};
        CLVError error;
        const std::optional<QByteArray> written = writeDXFData(request, &error);
        ASSERT_TRUE(written) << error.description().toStdString();
        EXPECT_EQ(mtextValues(*written, 73), QStringList{QStringLiteral("1")}) << "at least so far apart";
        const QStringList factors = mtextValues(*written, 44);
        ASSERT_EQ(factors.size(), 1);
        EXPECT_NEAR(factors.front().toDouble(), c.factor, 0.01);

        std::unique_ptr<DXFDrawing> back = DXFDrawing::read(*written, 0, &error, kDXFRevision2010);
        ASSERT_TRUE(back) << error.description().toStdString();
        back->crosslinkDXFInformation();
        std::vector<std::shared_ptr<CLVGraphic>> graphics;
        for (const std::shared_ptr<CLVLayer> &layer : back->clvLayers())
            graphics.insert(graphics.end(), layer->graphics().begin(), layer->graphics().end());
        const std::shared_ptr<CLVTextArea> again = onlyTextArea(graphics);
        ASSERT_TRUE(again);
        EXPECT_NEAR(firstToLastBaseline(*again) / 2, pitch, 0.01 * pitch) << "as read first: " << pitch;
    }
}

// A text whose lines keep their face's own height writes no factor, as before.
TEST(DXFMTextLineSpacing, LinesAtTheirFacesOwnHeightWriteNoFactor)
{
    AttributedText text;
    text.text = QStringLiteral("One\ntwo");
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = QFont(QStringLiteral("DejaVu Sans"), 12);
    attributes->paragraphStyle = ParagraphStyle{};
    text.runs.push_back({0, text.text.size(), attributes});
    EXPECT_FALSE(dxfMTextLineSpacingFactor(text, 8.7));
    for (const double unusable : {0.0, -1.0, std::nan(""), 1000.0}) {
        attributes->paragraphStyle->lineHeightMultiple = unusable;
        EXPECT_FALSE(dxfMTextLineSpacingFactor(text, 8.7)) << unusable;
    }
    attributes->paragraphStyle->lineHeightMultiple = 0.01;
    EXPECT_DOUBLE_EQ(*dxfMTextLineSpacingFactor(text, 8.7), 0.25) << "within the factors CAD programs keep";
    EXPECT_FALSE(dxfMTextLineSpacingFactor(text, 0)) << "a text of no height";
}

} // namespace
} // namespace velloran
