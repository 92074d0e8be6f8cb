// MTEXT formatting codes on arbitrary text: the coded string becomes attributed text whose runs
// cover it in order, whose overlined ranges lie inside it, and which never takes longer than a
// pass over the input; a text that cannot be read is an empty text, never a failure. The coded
// text written back from it reads again the same way.
#include "AttributedTextChecks.h"
#include "FuzzEntries.h"

#include "formats/dxf/DXFPairArena.h"
#include "formats/dxf/entities/DXFAttributedString.h"
#include "formats/dxf/tables/DXFStyleTable.h"

namespace velloran::fuzz {

namespace {

// Points per DXF unit that absolute heights are multiplied by, as a drawing in millimetres has.
constexpr double kDxfMTextFuzzUnits = 72.0 / 25.4;
constexpr double kDxfMTextFuzzHeight = 10;

void checkCodedText(DXFAttributedString &coded, const QByteArray &bytes)
{
    const AttributedText &text = coded.attributedString();
    checkArchivedTextAnswer(text, QString(), bytes);
    if (const std::optional<CLVRangeArray> &overlines = coded.overlinesRangeArray()) {
        for (const CLVHighlightRange &range : overlines->rangeArray()) {
            if (range.range.location < 0 || range.range.length <= 0 || range.range.end() > text.text.size())
                fuzzFailure("an overline outside the text", bytes.constData(), std::size_t(bytes.size()));
        }
    }
}

} // namespace

int fuzzDxfMText(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const DXFFontServices services{nullptr, QFont(QStringLiteral("DejaVu Sans"), 12)};
    DXFAttributedString coded(QString::fromUtf8(bytes), nullptr, kDxfMTextFuzzHeight, kDxfMTextFuzzUnits, services);
    checkCodedText(coded, bytes);

    DXFPairArena arena;
    const DXFPairList pairs{arena.add(DXFLinePair::separator(DXFSeparator::Table)),
                            arena.add(DXFLinePair::string(2, QStringLiteral("STYLE"))),
                            arena.add(DXFLinePair::separator(DXFSeparator::EndOfTable))};
    std::size_t at = 0;
    DXFStyleTable styles(pairs, &at, arena);
    const DXFAttributedString written(coded.attributedString(), coded.overlinesRangeArray(), styles, services);
    DXFAttributedString again(written.string(), nullptr, kDxfMTextFuzzHeight, kDxfMTextFuzzUnits, services);
    checkCodedText(again, written.string().toUtf8());
    return 0;
}

} // namespace velloran::fuzz
