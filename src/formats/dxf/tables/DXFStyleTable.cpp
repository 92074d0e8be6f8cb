/*
 * Keeps the text styles of a DXF file and ties them to the program's fonts. On import the
 * constructor splits the table into records, and loadAttributes makes a font from a record's
 * names, traits and a height. On export the standard styles get their fonts first, then
 * dxfStyleRecordWithNSAttributes finds or adds a style for given text attributes, and
 * exportDXFStylesWithdxfExportRevision comes last, since it rebuilds the table's pairs from
 * records_ as they stand. A style added after that call is missing from the pairs.
 */
#include "formats/dxf/tables/DXFStyleTable.h"

#include "formats/dxf/DXFExportContext.h"
#include "formats/dxf/DXFHandles.h"
#include "formats/dxf/DXFLinePairBase.h"
#include "formats/dxf/DXFPairArena.h"
#include "formats/dxf/tables/DXFHeaderSection.h"
#include "model/group/CLVGroup.h"
#include "text/area/CLVTextArea.h"
#include "text/attributes/TextFontManager.h"


namespace velloran {

namespace {

constexpr std::size_t kDXFStyleTableHeadPairs = 3;
// Vertical is a bit of group 70, while backwards and upside down are bits of group 71, so the two
// values of 4 do not clash.
constexpr std::int64_t kDXFStyleVerticalBit = 4;
constexpr std::int64_t kDXFStyleBackwardsBit = 2;
constexpr std::int64_t kDXFStyleUpsideDownBit = 4;
// Bits of group 1071; a style both bold and italic holds 0x3000000.
constexpr std::int64_t kDXFStyleBoldBit = 0x2000000;
constexpr std::int64_t kDXFStyleItalicBit = 0x1000000;
constexpr std::size_t kDXFMostCommonFamilies = 10;
// The export scan looks at how much text it has gathered after every 101st graphic.
constexpr std::size_t kDXFStandardScanStep = 101;
// These limits are tested only at multiples of 101, so 1001 first takes effect at graphic index
// 1010, and 7001 at 7070.
constexpr std::size_t kDXFStandardScanPlainEnough = 10;
constexpr std::size_t kDXFStandardScanAnnotativeEnough = 5;
constexpr std::size_t kDXFStandardScanLongEnough = 1001;
constexpr std::size_t kDXFStandardScanLimit = 7001;
constexpr long kDXFStyleCounterPadLimit = 9999;

bool isTextOf(const DXFLinePair *pair, QLatin1StringView text)
{
    return pair->isStringPair() && pair->stringLinePair().compare(text, Qt::CaseInsensitive) == 0;
}

double realOf(const DXFLinePair *pair)
{
    // A value held as text is converted here; text that is not a number gives 0.
    return pair->isFloatPair() ? pair->floatLinePair() : pair->stringLinePair().trimmed().toDouble();
}

std::int64_t integerOf(const DXFLinePair *pair)
{
    // Text must be a whole number to count: "4" gives 4, but "4.0" does not convert and gives 0.
    return pair->isIntegerPair() ? pair->integerLinePair() : pair->stringLinePair().trimmed().toLongLong();
}

// The texts of a graphic: a text area's contents, a group's members' texts in order.
void gatherGraphicTexts(const std::shared_ptr<CLVGraphic> &graphic, std::vector<AttributedText> &plain)
{
    if (!graphic)
        return;
    if (const auto *area = textAreaGraphicOf(graphic.get())) {
        plain.push_back(area->clvAttributedContents());
        return;
    }
    // Groups within groups are followed to any depth; a graphic that is neither a text area nor a
    // group adds nothing.
    if (const CLVGroup *group = CLVGroup::asGroup(graphic.get())) {
        for (const std::shared_ptr<CLVGraphic> &member : group->groupArray())
            gatherGraphicTexts(member, plain);
    }
}

} // namespace

// --- records ------------------------------------------------------------------------------------

DXFStyleRecord::DXFStyleRecord(const DXFPairList &pairs, std::size_t *index)
{
    // Starts past the record's opening pair and stops at the next code 0, so *index moves on by at
    // least one even for an empty record.
    std::size_t i = *index + 1;
    while (i < pairs.size() && pairs[i]->codeLinePair() != 0) {
        const DXFLinePair *pair = pairs[i];
        // Every pair is kept, including the name and handle read below, so that the base class can
        // write the record back in its own order.
        pairs_.push_back(pair);
        if (pair->codeLinePair() == 2)
            name_ = pair->stringLinePair();
        else if (pair->codeLinePair() == 5) {
            std::uint32_t handle = 0;
            // A handle that cannot be read leaves handle_ as it was.
            if (dxfHandleFromString(&handle, pair->stringLinePair()))
                handle_ = handle;
        }
        ++i;
    }
    *index = i;
}

DXFStyleRecord::~DXFStyleRecord() = default;

void DXFStyleRecord::loadStyleLinePairs(DXFPairList &out, DXFPairArena &arena, std::int32_t) const
{
    // Only the opening pair is made anew; the others are the very pairs that were read, whatever
    // the revision.
    out.push_back(arena.add(DXFLinePair::codeZero(QStringLiteral("STYLE"))));
    out.insert(out.end(), pairs_.begin(), pairs_.end());
}

DXFFontStyleRecord::DXFFontStyleRecord(const DXFPairList &pairs, std::size_t *index)
    : DXFStyleRecord(pairs, index)
{
    // The base constructor has already gathered the pairs, so this goes over them a second time. A
    // flag once set stays set if its group is repeated, while for sizes, angles and names the last
    // pair wins.
    for (const DXFLinePair *pair : linePairsStyleRecord()) {
        switch (pair->codeLinePair()) {
        case 70:
            vertical_ = vertical_ || (integerOf(pair) & kDXFStyleVerticalBit) != 0;
            break;
        case 40:
            height_ = realOf(pair);
            break;
        case 41:
            widthFactor_ = realOf(pair);
            break;
        case 50:
            obliqueAngle_ = realOf(pair);
            break;
        case 71: {
            // A value of 6 is 2 + 4, so it sets both backwards and upside down.
            const std::int64_t flags = integerOf(pair);
            backwards_ = backwards_ || (flags & kDXFStyleBackwardsBit) != 0;
            upsideDown_ = upsideDown_ || (flags & kDXFStyleUpsideDownBit) != 0;
            break;
        }
        case 1000:
            fontDisplayName_ = pair->stringLinePair();
            break;
        case 3:
            screenFontName_ = pair->stringLinePair();
            break;
        case 1071: {
            const std::int64_t flags = integerOf(pair);
            bold_ = bold_ || (flags & kDXFStyleBoldBit) != 0;
            italic_ = italic_ || (flags & kDXFStyleItalicBit) != 0;
            break;
        }
        default:
            break;
        }
    }
}

// Makes a nameless record to compare with others; it must be given a name before export, as
// loadStyleLinePairs writes nothing without one.
DXFFontStyleRecord::DXFFontStyleRecord(const TextRunAttributes &attributes, const DXFFontServices &services)
    : font_(DXFFont::fromNSAttributes(attributes, services)), widthFactor_(0)
{
}

bool DXFFontStyleRecord::matchesStyleRecord(const DXFFontStyleRecord &other) const
{
    // A record read from a file has names but no font_ until setFromNSAttributes gives it one, and
    // until then it matches nothing. The test is one-sided: if only the other record lacks a font,
    // this one is compared with a default DXFFont.
    if (!font_)
        return false;
    return other.font_ ? font_->matchesDXFFont(*other.font_) : font_->matchesDXFFont(DXFFont());
}

void DXFFontStyleRecord::setFromNSAttributes(const TextRunAttributes *attributes, const CLVLayer *masterLayer,
                                             const DXFFontServices &services)
{
    // The attributes may be null, as they are when no text was found; the base text font then
    // takes their place. With neither, the record keeps what it had.
    std::optional<QFont> program;
    if (attributes && attributes->font)
        program = attributes->font;
    else
        program = services.baseTextFont;
    if (!program)
        return;
    font_ = DXFFont::fromNSFont(*program, masterLayer, services);
    // The traits follow the font, replacing those read from the file.
    bold_ = font_->boldTrait();
    italic_ = font_->italicTrait();
}

void DXFFontStyleRecord::loadAttributes(TextRunAttributes &attributes, double height, const DXFFontServices &services)
{
    // A style naming no family but a CAD shape font ("txt", "simplex.shx") is drawn as that
    // font's name is: the Import font map's font for it, else the shape fonts' stand-in.
    // One naming a TrueType or OpenType file is drawn in that file's face, found as DXFFont finds it.
    const bool shapeFont = fontDisplayName_.isEmpty() && dxfNamesShapeFontFile(screenFontName_);
    const bool fontFile = fontDisplayName_.isEmpty() && dxfNamesFontFile(screenFontName_);
    // The fallback family is stored in the record, so later calls find a display name and go
    // straight to it.
    if (fontDisplayName_.isEmpty() && !shapeFont && !fontFile) {
        fontDisplayName_ = services.baseTextFont ? services.baseTextFont->family()
                                                 : QString::fromLatin1(kTextFallbackFontFamily);
    }
    // Only the font for the last height is kept: texts of heights 2, 2, 5, 2 build it three times.
    // An empty result is kept as well, so a failed lookup is not repeated for the same height.
    if (!lastFont_ || lastFont_->first != height) {
        const DXFFont font = shapeFont  ? DXFFont::fromShapeFontFile(screenFontName_.trimmed(), bold_, italic_, height)
                             : fontFile ? DXFFont::fromFontFile(screenFontName_, bold_, italic_, height)
                                        : DXFFont::fromDisplayName(fontDisplayName_, bold_, italic_, height);
        lastFont_.emplace(height, font.font(services));
    }
    // When no font was found, the caller's attributes keep the font they came with.
    if (lastFont_->second)
        attributes.font = lastFont_->second;
}

void DXFFontStyleRecord::loadStyleLinePairs(DXFPairList &out, DXFPairArena &arena, std::int32_t revision) const
{
    if (nameStyleRecord().isEmpty())
        return;
    bool bold = bold_;
    bool italic = italic_;
    QString family = fontDisplayName_;
    QString fontName = screenFontName_;
    // A font set for export outranks the names and traits read from the file. If it has no DXF
    // name, both names become empty: group 1000 is then left out, while group 3 is written empty.
    if (font_) {
        bold = font_->boldTrait();
        italic = font_->italicTrait();
        family = fontName = font_->dxfFontName().value_or(QString());
    }
    out.push_back(arena.add(DXFLinePair::codeZero(QStringLiteral("STYLE"))));
    // A handle of 0 stands for none and is not written.
    if (styleRecordHandle() != 0)
        out.push_back(arena.add(DXFLinePair::hex(5, styleRecordHandle())));
    out.push_back(arena.add(DXFLinePair::string(100, QStringLiteral("AcDbSymbolTableRecord"))));
    out.push_back(arena.add(DXFLinePair::string(100, QStringLiteral("AcDbTextStyleTableRecord"))));
    out.push_back(arena.add(DXFLinePair::string(2, nameStyleRecord())));
    out.push_back(arena.add(DXFLinePair::integer(70, vertical_ ? kDXFStyleVerticalBit : 0)));
    out.push_back(arena.add(DXFLinePair::real(40, height_)));
    out.push_back(arena.add(DXFLinePair::real(41, widthFactor_)));
    out.push_back(arena.add(DXFLinePair::real(42, font_ ? font_->dxfSize() : 0)));
    out.push_back(arena.add(DXFLinePair::real(50, obliqueAngle_)));
    out.push_back(arena.add(DXFLinePair::integer(
        71, (backwards_ ? kDXFStyleBackwardsBit : 0) + (upsideDown_ ? kDXFStyleUpsideDownBit : 0))));
    out.push_back(arena.add(DXFLinePair::string(4, QString())));
    if (!family.isEmpty())
        out.push_back(arena.add(DXFLinePair::string(1000, family)));
    out.push_back(arena.add(DXFLinePair::string(3, fontName)));
    // The bold and italic flags are left out for R12, so there the style says nothing of them in
    // this group.
    if (revision != kDXFRevisionR12)
        out.push_back(arena.add(
            DXFLinePair::integer(1071, (bold ? kDXFStyleBoldBit : 0) + (italic ? kDXFStyleItalicBit : 0))));
}

// --- helpers ------------------------------------------------------------------------------------

std::shared_ptr<const TextRunAttributes> mostCommonFontAttributes(const std::vector<AttributedText> &texts)
{
    // One entry per font family, with the attributes of the first text that used it; these are
    // what the function returns, so later texts of the family add to the count only.
    struct Family {
        QString name;
        std::size_t count = 0;
        std::shared_ptr<const TextRunAttributes> attributes;
    };
    std::vector<Family> families;
    std::shared_ptr<const TextRunAttributes> lastAttributes;
    for (const AttributedText &text : texts) {
        std::shared_ptr<const TextRunAttributes> attributes;
        // A text counts once, by its first run, however long it is. An empty text counts for the
        // attributes of the last text that had any, and one before all such texts is passed over.
        if (!text.text.isEmpty() && !text.runs.empty()) {
            attributes = text.runs.front().attributes;
            lastAttributes = attributes;
        } else {
            attributes = lastAttributes;
        }
        if (!attributes || !attributes->font)
            continue;
        const QString family = attributes->font->family();
        auto known = std::find_if(families.begin(), families.end(), [&family](const Family &f) { return f.name == family; });
        // Once ten families are listed, a new one is ignored, but those already listed go on
        // counting.
        if (known != families.end())
            ++known->count;
        else if (families.size() < kDXFMostCommonFamilies)
            families.push_back({family, 1, attributes});
    }
    const Family *best = nullptr;
    for (const Family &family : families) {
        // The comparison is strict, so a tie goes to the family met first: texts in A, B, B, A
        // give A.
        if (!best || family.count > best->count)
            best = &family;
    }
    return best ? best->attributes : nullptr;
}

QString nextDXFExportStyleName()
{
    // Outside an export (a table built on its own) the thread counts on by itself.
    thread_local long unexportedCounter = 0;
    DXFExportContext *context = DXFExportContext::current();
    const long counter = context ? context->takeStyleNumber() : unexportedCounter++;
    // Number 7 gives Velloran_Style_0007; from 9999 on the number fills four digits by itself and
    // needs no padding.
    if (counter < kDXFStyleCounterPadLimit)
        return QString::asprintf("Velloran_Style_%04ld", counter);
    return QString::asprintf("Velloran_Style_%ld", counter);
}

// --- the table ----------------------------------------------------------------------------------

DXFStyleTable::DXFStyleTable(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFTable(pairs, index, arena, DXFTableKind::Styles)
{
    const DXFPairList &own = linePairsTable();
    if (own.size() <= kDXFStyleTableHeadPairs)
        return;
    hasRecords_ = true;
    // Pair 0 opens the table itself, so the search for the first record starts after it and skips
    // the header pairs up to the next code 0.
    std::size_t at = 1;
    if (own[at]->codeLinePair() != 0) {
        while (at < own.size() && own[at]->codeLinePair() != 0)
            ++at;
    }
    const QLatin1StringView styleType("STYLE");
    while (at + 2 < own.size() && isTextOf(own[at], styleType)) {
        const std::size_t start = at;
        auto record = std::make_unique<DXFFontStyleRecord>(own, &at);
        // The name is known only once the record has been read, so an annotative style is read a
        // second time from its start, as the other type. The position for the next record comes
        // from the first reading.
        if (record->nameStyleRecord().compare(QLatin1String("Annotative"), Qt::CaseInsensitive) == 0) {
            std::size_t again = start;
            records_.push_back(std::make_unique<DXFAnnotativeStyleRecord>(own, &again));
        } else {
            records_.push_back(std::move(record));
        }
        if (at <= start)
            break;
    }
}

DXFStyleTable::~DXFStyleTable() = default;

DXFStyleRecord *DXFStyleTable::styleRecordWithName(const std::optional<QString> &name) const
{
    // No name finds nothing, whereas an empty name is compared like any other. The first match in
    // table order wins.
    if (!name)
        return nullptr;
    for (const std::unique_ptr<DXFStyleRecord> &record : records_) {
        if (record->nameStyleRecord().compare(*name, Qt::CaseInsensitive) == 0)
            return record.get();
    }
    return nullptr;
}

DXFStyleRecord *DXFStyleTable::styleRecordWithHandle(std::uint64_t handle) const
{
    // The not-found value is turned away before the search, so it cannot match a record by chance.
    if (handle == std::uint64_t(kDXFNotFound))
        return nullptr;
    for (const std::unique_ptr<DXFStyleRecord> &record : records_) {
        if (record->styleRecordHandle() == handle)
            return record.get();
    }
    return nullptr;
}

void DXFStyleTable::setStandardForExportWithGraphics(const std::vector<std::shared_ptr<CLVGraphic>> &graphics,
                                                     const CLVLayer *masterLayer, const DXFFontServices &services)
{
    std::vector<AttributedText> plain;
    std::vector<AttributedText> annotative;
    for (std::size_t index = 0; index < graphics.size(); ++index) {
        gatherGraphicTexts(graphics[index], plain);
        // Index 0 is also a multiple of 101 and is left out by name, so the first test comes at
        // index 101, after 102 graphics.
        if (index == 0 || index % kDXFStandardScanStep != 0)
            continue;
        if (plain.size() > kDXFStandardScanPlainEnough &&
            (annotative.size() > kDXFStandardScanAnnotativeEnough || index >= kDXFStandardScanLongEnough))
            break;
        if (index >= kDXFStandardScanLimit)
            break;
    }
    setStandardFontsForTexts(plain, annotative, masterLayer, services);
}

void DXFStyleTable::setStandardFontsForTexts(const std::vector<AttributedText> &plain,
                                             const std::vector<AttributedText> &annotative, const CLVLayer *masterLayer,
                                             const DXFFontServices &services)
{
    DXFFontStyleRecord *standard = nullptr;
    DXFFontStyleRecord *annotativeRecord = nullptr;
    for (const std::unique_ptr<DXFStyleRecord> &record : records_) {
        // Only records that carry a font can be given one. The names are compared exactly here,
        // and if one occurs twice the last record is used.
        auto *font = dynamic_cast<DXFFontStyleRecord *>(record.get());
        if (!font)
            continue;
        if (record->nameStyleRecord() == QLatin1String("Standard"))
            standard = font;
        else if (record->nameStyleRecord() == QLatin1String("Annotative"))
            annotativeRecord = font;
    }
    // This has to come before styles are sought for single texts: without a font the standard
    // record matches none of them, and text in the commonest font would get a style of its own.
    // With no texts the attributes are null and the base text font is used.
    if (standard) {
        const std::shared_ptr<const TextRunAttributes> attributes = mostCommonFontAttributes(plain);
        standard->setFromNSAttributes(attributes.get(), masterLayer, services);
    }
    if (annotativeRecord) {
        const std::shared_ptr<const TextRunAttributes> attributes = mostCommonFontAttributes(annotative);
        annotativeRecord->setFromNSAttributes(attributes.get(), masterLayer, services);
    }
}

DXFFontStyleRecord *DXFStyleTable::dxfStyleRecordWithNSAttributes(const TextRunAttributes &attributes,
                                                                  const DXFFontServices &services)
{
    // The candidate is built first because records are compared font against font; if one matches,
    // the candidate is dropped.
    auto candidate = std::make_unique<DXFFontStyleRecord>(attributes, services);
    for (const std::unique_ptr<DXFStyleRecord> &record : records_) {
        auto *font = dynamic_cast<DXFFontStyleRecord *>(record.get());
        if (font && font->matchesStyleRecord(*candidate))
            return font;
    }
    // Named only once it is sure to be added, so a match uses up no style number.
    candidate->setNameStyleRecord(nextDXFExportStyleName());
    // The pointer is taken before the move; the record itself stays where it is, so the pointer
    // holds while the table keeps it.
    DXFFontStyleRecord *added = candidate.get();
    records_.push_back(std::move(candidate));
    return added;
}

void DXFStyleTable::exportDXFStylesWithdxfExportRevision(std::int32_t revision)
{
    DXFPairList &pairs = mutableLinePairsTable();
    DXFPairArena &store = arena();
    // The list holds pointers, so clearing it leaves intact the pairs that the records still refer
    // to and write again below. It also means that a second call starts afresh and does not repeat
    // the styles.
    pairs.clear();
    pairs.push_back(store.add(DXFLinePair::separator(DXFSeparator::Table)));
    pairs.push_back(store.add(DXFLinePair::string(2, QStringLiteral("STYLE"))));
    pairs.push_back(store.add(DXFLinePair::hex(5, tableRecordHandle())));
    if (revision != kDXFRevisionR12)
        pairs.push_back(store.add(DXFLinePair::hex(330, 0)));
    pairs.push_back(store.add(DXFLinePair::string(100, QStringLiteral("AcDbSymbolTable"))));
    pairs.push_back(store.add(DXFLinePair::integer(70, 2)));
    // Records are written in table order, the template's before those added for export; a font
    // style without a name adds no pairs.
    for (const std::unique_ptr<DXFStyleRecord> &record : records_)
        record->loadStyleLinePairs(pairs, store, revision);
}

} // namespace velloran
