/*
 * Turns the DIMSTYLE pairs of a drawing into style records in two stages. While the table is read,
 * each record's pairs go one by one through a single switch that stores them as raw variables, and
 * a dimension's overrides later pass through that same switch on a copy. The crosslink then
 * derives the lengths, colours, fonts, texts and arrow from the raw variables, using the context's
 * unit scale and tables. Derived settings are therefore current only after a crosslink that
 * follows the last change of variables.
 */
#include "formats/dxf/entities/DXFDimStyleTable.h"

#include "formats/dxf/DXFHandles.h"
#include "formats/dxf/entities/DXFArrow.h"
#include "formats/dxf/entities/DXFEntity.h"
#include "formats/dxf/tables/DXFSymbolTable.h"
#include "model/dimensions/CLVDimension.h"
#include "model/hosts/DimensionGraphicMaker.h"
#include "model/path/ArrowHeads.h"

#include <QByteArray>

#include <cmath>

namespace velloran {

namespace {

// DIMDEC when the style gives none, which an angle's DIMADEC of -1 falls back to.
constexpr std::int64_t kDefaultLengthDecimals = 4;

// Hundredths of a millimetre to points.
constexpr double kHundredthMMToPoints = 0.01 * 0.03937007874015748 * 72;
// Upper bound for the decimals of both lengths and angles. It is applied in the crosslink, so the
// raw variables keep the number as it was read.
constexpr std::int64_t kMostDecimals = 6;

double realOf(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    return dxfRealFromText(bytes);
}

std::int64_t integerOf(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    return dxfIntegerFromText(bytes);
}

bool isTextOf(const DXFLinePair *pair, QLatin1StringView text)
{
    return pair->stringLinePair().compare(text, Qt::CaseInsensitive) == 0;
}

} // namespace

// The base class collects the record's own pairs and moves the index; only those collected pairs
// are then overlaid on the defaults.
DXFDimStyleRecord::DXFDimStyleRecord(const DXFPairList &pairs, std::size_t *index) : DXFStyleRecord(pairs, index)
{
    overlayWithLinePairs(linePairsStyleRecord());
}

DXFDimStyleRecord::~DXFDimStyleRecord() = default;

// Only the name, the handle and the raw variables are carried over. The font, colours, arrow and
// other derived settings start out empty, so the copy needs its own crosslink even when nothing is
// overridden.
std::unique_ptr<DXFDimStyleRecord> DXFDimStyleRecord::copyForDimension() const
{
    std::unique_ptr<DXFDimStyleRecord> copy(new DXFDimStyleRecord());
    copy->setNameStyleRecord(nameStyleRecord());
    copy->setStyleRecordHandle(styleRecordHandle());
    copy->v_ = v_;
    return copy;
}

void DXFDimStyleRecord::overlayWithLinePairs(const DXFPairList &pairs)
{
    for (const DXFLinePair *pair : pairs)
        overlay(pair->codeLinePair(), pair->stringLinePair());
}

void DXFDimStyleRecord::overlayWithCodeTexts(const std::vector<std::pair<std::int32_t, QString>> &codeTexts)
{
    for (const auto &[code, text] : codeTexts)
        overlay(code, text);
}

void DXFDimStyleRecord::overrideDimStyleWithLinePairs(const DXFPairList &pairs)
{
    // A pair's own group code plays no part here: texts "41" and "2.5" in two successive pairs
    // become code 41 with value 2.5, which sets the arrow size.
    std::vector<std::pair<std::int32_t, QString>> codeTexts;
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
        codeTexts.emplace_back(std::int32_t(integerOf(pairs[i]->stringLinePair())), pairs[i + 1]->stringLinePair());
    overlayWithCodeTexts(codeTexts);
}

// Codes not listed are ignored, so whole records can be passed in. The has... flags note that a
// value was given, which lets the crosslink tell a stated 0 from a default 0.
void DXFDimStyleRecord::overlay(std::int32_t code, const QString &text)
{
    switch (code) {
    case 2:
        setNameStyleRecord(text);
        break;
    case 3:
        v_.typedText = text;
        break;
    case 41:
        v_.arrowSize = realOf(text);
        break;
    case 42:
        v_.offsetFromOrigin = realOf(text);
        break;
    case 44:
        v_.extendBeyondDimLine = realOf(text);
        break;
    case 73:
    case 74:
        // DIMTIH and DIMTOH lay the text along the line whatever their value.
        v_.wantsAlongDimension = true;
        break;
    case 140:
        v_.textHeight = realOf(text);
        v_.hasTextHeight = true;
        break;
    case 147:
        v_.textBoxBorder = realOf(text);
        v_.hasTextBoxSpec = true;
        break;
    case 170:
        v_.alternateUnits = integerOf(text);
        break;
    case 174:
        if (integerOf(text) != 0)
            v_.fitOption = kDXFDimFitTextInside;
        break;
    case 175:
        if (integerOf(text) != 0)
            v_.suppressArrows = true;
        break;
    case 177:
        v_.lineColor = integerOf(text);
        v_.hasLineColor = true;
        break;
    case 178:
        v_.textColor = integerOf(text);
        v_.hasTextColor = true;
        break;
    // Both codes write the same number, so whichever comes later in the pairs decides.
    case 271:
    case 272:
        v_.decimals = integerOf(text);
        v_.hasPrecision = true;
        break;
    case 179:
        v_.angularDecimals = integerOf(text);
        break;
    case 277:
        v_.unitFormat = integerOf(text);
        v_.hasUnitFormat = true;
        break;
    case 288:
        v_.placeTextManually = (integerOf(text) & 0xff) != 0;
        break;
    case 289:
        switch (integerOf(text)) {
        case 3:
            v_.fitOption = 3;
            break;
        case 2:
            // DIMTIX keeps the text inside whatever DIMATFIT says.
            if (v_.fitOption != kDXFDimFitTextInside)
                v_.fitOption = kDXFDimFitTextOutFirst;
            break;
        case 1:
            v_.fitOption = 1;
            break;
        default:
            break;
        }
        break;
    case 340:
        v_.hasDimTextStyle = dxfHandleFromString(&v_.textStyleHandle, text);
        break;
    // One block for both ends. A 343 or 344 that follows replaces just its own end, while a 342
    // coming after them overwrites both, so the order of the pairs matters.
    case 342:
        v_.hasFirstArrow = dxfHandleFromString(&v_.firstArrowHandle, text);
        if (v_.hasFirstArrow) {
            v_.hasSecondArrow = true;
            v_.secondArrowHandle = v_.firstArrowHandle;
        }
        break;
    case 343:
        // DIMBLK1 is the second head and DIMBLK2 the first, as the files have them.
        v_.hasSecondArrow = dxfHandleFromString(&v_.secondArrowHandle, text);
        break;
    case 344:
        v_.hasFirstArrow = dxfHandleFromString(&v_.firstArrowHandle, text);
        break;
    case 372:
        v_.lineWeight = realOf(text);
        v_.lineThicknessSet = true;
        break;
    default:
        break;
    }
}

// Reads the raw variables without changing them, so it can run again after an overlay.
void DXFDimStyleRecord::crosslink(const DXFCrosslinkContext &context)
{
    fontStyle_ = nullptr;
    // The cast leaves the font null when the handle belongs to another kind of style record. The
    // pointer is not owned here.
    if (v_.hasDimTextStyle && context.styleTable)
        fontStyle_ = dynamic_cast<DXFFontStyleRecord *>(context.styleTable->styleRecordWithHandle(v_.textStyleHandle));
    overhangCLV_ = context.clvLength(v_.extendBeyondDimLine);
    standOffCLV_ = context.clvLength(v_.offsetFromOrigin);
    arrowSizeCLV_ = context.clvLength(v_.arrowSize);
    // Line weight is a paper measure and bypasses the context's length conversion: 25 becomes 0.25
    // mm, about 0.71 points, whatever the drawing's units.
    lineThicknessCLV_ = v_.lineWeight * kHundredthMMToPoints;
    // Without a unit format, form and units keep the values they already have.
    if (v_.hasUnitFormat) {
        units_ = kDimensionUnitsPunctuation;
        switch (v_.unitFormat) {
        case 3:
            form_ = kDimensionFormDecimal;
            break;
        case 4:
            form_ = kDimensionFormFractionFeetInches;
            break;
        case 5:
            form_ = kDimensionFormFractions;
            break;
        default:
            form_ = kDimensionFormDecimal;
            units_ = kDimensionUnitsNothing;
            break;
        }
    }
    // Precision and decimals must be settled before the angular decimals, which fall back on them.
    // With an angular value of -1, length decimals of 3 give 3, 8 is capped to 6, and a negative
    // or absent value gives 4.
    hasPrecision_ = v_.hasPrecision && v_.decimals >= 0;
    decimals_ = std::min(v_.decimals, kMostDecimals);
    // Decimals of angles: -1 stands for the length decimals (DIMDEC's own default of 4 without).
    angularDecimals_ = v_.angularDecimals >= 0 ? std::min(v_.angularDecimals, kMostDecimals)
                                               : (hasPrecision_ ? decimals_ : kDefaultLengthDecimals);
    // The absolute value makes a negative text height yield a positive point size.
    pointSize_ = v_.hasTextHeight ? context.clvLength(std::abs(v_.textHeight)) : 0;
    lineColor_.reset();
    textColor_.reset();
    if (v_.hasLineColor)
        lineColor_ = DXFColor::withColorIndex(std::uint64_t(v_.lineColor));
    if (v_.hasTextColor)
        textColor_ = DXFColor::withColorIndex(std::uint64_t(v_.textColor));

    firstArrowName_.reset();
    secondArrowName_.reset();
    // Gives no name when there is no symbol table or the handle matches no record in it.
    const auto blockName = [&context](std::uint32_t handle) -> std::optional<QString> {
        if (!context.symbolTable)
            return std::nullopt;
        const DXFSymbolRecord *record = context.symbolTable->symbolRecordWithHandle(handle);
        return record ? std::optional<QString>(record->symbolBlockName()) : std::nullopt;
    };
    if (v_.hasFirstArrow)
        firstArrowName_ = blockName(v_.firstArrowHandle);
    // Equal handles, as a 342 pair leaves them, reuse the name already found instead of looking it
    // up twice.
    if (v_.hasSecondArrow)
        secondArrowName_ = v_.hasFirstArrow && v_.secondArrowHandle == v_.firstArrowHandle ? firstArrowName_
                                                                                           : blockName(v_.secondArrowHandle);

    prefix_.clear();
    suffix_.clear();
    const QString &post = v_.typedText;
    // The angle brackets mark where the measured value goes. "R<> mm" gives prefix "R" and suffix
    // " mm"; a text without "<", such as " mm", is all suffix. Anything between the brackets is
    // dropped, and without a closing ">" the suffix stays empty.
    const qsizetype open = post.indexOf(QLatin1Char('<'));
    if (!post.isEmpty() && open < 0) {
        suffix_ = post;
    } else if (open >= 0) {
        prefix_ = post.left(open);
        const qsizetype close = post.indexOf(QLatin1Char('>'), open + 1);
        if (close >= 0 && close + 1 < post.size())
            suffix_ = post.mid(close + 1);
    }
    // A DXF file is read for no document yet: the path graphics' own line ends, as every program's
    // documents draw them, outline a second head.
    arrow_ = std::make_shared<const DXFArrow>(firstArrowName_, secondArrowName_, arrowSizeCLV_, lineEndArrowDecorations());
}

DXFDimStyleTable::DXFDimStyleTable(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFTable(pairs, index, arena, DXFTableKind::DimStyles)
{
    const DXFPairList &own = linePairsTable();
    if (own.size() < 4)
        return;
    // Finds the first code-0 pair after the table's opening pair, passing over header pairs such
    // as a count.
    std::size_t at = 1;
    if (own[at]->codeLinePair() != 0) {
        at = 2;
        while (at + 1 < own.size() && own[at]->codeLinePair() != 0)
            ++at;
    }
    const QLatin1StringView dimStyleType("DIMSTYLE");
    // Stops at the first record of another type. The cursor is local, since the base class has
    // already moved the caller's index.
    while (at + 2 < own.size() && own[at]->codeLinePair() == 0 && isTextOf(own[at], dimStyleType)) {
        const std::size_t start = at;
        records_.push_back(std::make_unique<DXFDimStyleRecord>(own, &at));
        // A record that did not advance the cursor would otherwise be read again without end.
        if (at <= start)
            break;
    }
}

DXFDimStyleTable::~DXFDimStyleTable() = default;

DXFDimStyleRecord *DXFDimStyleTable::dimStyleRecordWithName(const std::optional<QString> &name) const
{
    if (!name)
        return nullptr;
    for (const std::unique_ptr<DXFDimStyleRecord> &record : records_) {
        // The comparison is case-sensitive, so "Standard" does not find "STANDARD". The table
        // keeps ownership of the record returned.
        if (record->nameStyleRecord() == *name)
            return record.get();
    }
    return nullptr;
}

} // namespace velloran
