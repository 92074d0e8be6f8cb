// The STYLE table: the text styles of a drawing. Imported TEXT and MTEXT find their style by name
// and take font, height and width factor from it; dimension styles find theirs by handle. On
// export the table is rebuilt: the template's records, with "Standard" and "Annotative" given the
// fonts most used in the drawing, plus one record per distinct font of the exported text, named
// "Velloran_Style_0000" on, counted per export.
#pragma once

#include "formats/dxf/DXFFont.h"
#include "formats/dxf/tables/DXFTable.h"
#include "model/archive/ArchivedTextAttributes.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace velloran {

class CLVGraphic;
class CLVLayer;

// A style record: its pairs after its code-0 pair up to the next code-0 pair, its name and handle.
class DXFStyleRecord {
public:
    // Keeps the record's pairs and leaves *index on the next code-0 pair.
    DXFStyleRecord(const DXFPairList &pairs, std::size_t *index);
    // An empty record (one made for exported text).
    DXFStyleRecord() = default;
    virtual ~DXFStyleRecord();
    DXFStyleRecord(const DXFStyleRecord &) = delete;
    DXFStyleRecord &operator=(const DXFStyleRecord &) = delete;

    [[nodiscard]] const DXFPairList &linePairsStyleRecord() const { return pairs_; }
    [[nodiscard]] const QString &nameStyleRecord() const { return name_; }
    void setNameStyleRecord(QString name) { name_ = std::move(name); }
    // 0 when the record has none.
    [[nodiscard]] std::uint32_t styleRecordHandle() const { return handle_; }
    // Appends "STYLE" and the kept pairs; font records write their own form.
    virtual void loadStyleLinePairs(DXFPairList &out, DXFPairArena &arena, std::int32_t revision) const;

protected:
    void setStyleRecordHandle(std::uint32_t handle) { handle_ = handle; }

private:
    DXFPairList pairs_;
    QString name_;
    std::uint32_t handle_ = 0;
};

class DXFFontStyleRecord : public DXFStyleRecord {
public:
    // Reads the record: each pair once, in order; a later pair of a code replaces an earlier
    // value, while a flag bit once set stays set.
    DXFFontStyleRecord(const DXFPairList &pairs, std::size_t *index);
    // For a run of exported text: the font of the attributes; height, width factor and oblique
    // angle 0.
    DXFFontStyleRecord(const TextRunAttributes &attributes, const DXFFontServices &services);

    [[nodiscard]] const QString &fontDisplayName() const { return fontDisplayName_; }
    [[nodiscard]] const QString &screenFontName() const { return screenFontName_; }
    [[nodiscard]] double heightDXFStyleRecord() const { return height_; }
    [[nodiscard]] double widthFactor() const { return widthFactor_; }
    [[nodiscard]] double obliqueAngle() const { return obliqueAngle_; }
    [[nodiscard]] bool vertical() const { return vertical_; }
    [[nodiscard]] bool backwards() const { return backwards_; }
    [[nodiscard]] bool upsideDown() const { return upsideDown_; }
    [[nodiscard]] bool bold() const { return bold_; }
    [[nodiscard]] bool italic() const { return italic_; }
    [[nodiscard]] const std::optional<DXFFont> &dxfFont() const { return font_; }

    // Whether this record's font matches the other's; false without a font.
    [[nodiscard]] bool matchesStyleRecord(const DXFFontStyleRecord &other) const;
    // The attributes' font, or the base text font without attributes or a font in them, becomes
    // the record's font; bold and italic follow its traits.
    void setFromNSAttributes(const TextRunAttributes *attributes, const CLVLayer *masterLayer,
                             const DXFFontServices &services);
    // Import: the font of the record's family (when it names none, its CAD shape font file's
    // name, see DXFFont::fromShapeFontFile; else the base font's family, else "Avenir") with its
    // bold and italic at the height becomes the attributes' font.
    void loadAttributes(TextRunAttributes &attributes, double height, const DXFFontServices &services);
    void loadStyleLinePairs(DXFPairList &out, DXFPairArena &arena, std::int32_t revision) const override;

private:
    QString fontDisplayName_;
    QString screenFontName_;
    std::optional<DXFFont> font_;
    double height_ = 0;
    double widthFactor_ = 1.0;
    double obliqueAngle_ = 0;
    bool vertical_ = false;
    bool backwards_ = false;
    bool upsideDown_ = false;
    bool bold_ = false;
    bool italic_ = false;
    // The program font loadAttributes found last, and the height it was found for: the texts of
    // a drawing mostly share a few heights, and finding a font asks the font database.
    std::optional<std::pair<double, std::optional<QFont>>> lastFont_;
};

// The record named "Annotative" (in any case): a font record with nothing of its own.
class DXFAnnotativeStyleRecord final : public DXFFontStyleRecord {
public:
    using DXFFontStyleRecord::DXFFontStyleRecord;
};

// The family that most of the texts start in, of at most ten families in the order first seen
// (on equal counts the first); a text without characters counts with the last text before it
// that had some. None for no text with a font.
[[nodiscard]] std::shared_ptr<const TextRunAttributes> mostCommonFontAttributes(const std::vector<AttributedText> &texts);

// The style name the next record added for exported text takes: "Velloran_Style_%04ld" of the
// running export's count (DXFExportContext.h), from 0 at each export, without the padding from
// 9999 on; outside an export, of a count of the thread's own.
[[nodiscard]] QString nextDXFExportStyleName();

class DXFStyleTable : public DXFTable {
public:
    DXFStyleTable(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);
    ~DXFStyleTable() override;

    [[nodiscard]] bool hasStyleRecords() const { return hasRecords_; }
    [[nodiscard]] const std::vector<std::unique_ptr<DXFStyleRecord>> &styleRecords() const { return records_; }
    // The first record named so, ignoring case; none for no name.
    [[nodiscard]] DXFStyleRecord *styleRecordWithName(const std::optional<QString> &name) const;
    // The first record of the handle; none for the "no handle" value.
    [[nodiscard]] DXFStyleRecord *styleRecordWithHandle(std::uint64_t handle) const;
    // Gives "Standard" and "Annotative" (exact names, the last of each) the fonts most used by the
    // graphics' text and by their annotations' text.
    void setStandardForExportWithGraphics(const std::vector<std::shared_ptr<CLVGraphic>> &graphics,
                                          const CLVLayer *masterLayer, const DXFFontServices &services);
    // The same from the texts gathered: the plain ones and the annotations'.
    void setStandardFontsForTexts(const std::vector<AttributedText> &plain, const std::vector<AttributedText> &annotative,
                                  const CLVLayer *masterLayer, const DXFFontServices &services);
    // The record for a run of exported text: the first font record whose font matches the run's,
    // else a new record named by the process-wide counter.
    DXFFontStyleRecord *dxfStyleRecordWithNSAttributes(const TextRunAttributes &attributes,
                                                       const DXFFontServices &services);
    // Rebuilds the table's pairs: its head (no 330 for R12), then every record's export form.
    void exportDXFStylesWithdxfExportRevision(std::int32_t revision);

private:
    std::vector<std::unique_ptr<DXFStyleRecord>> records_;
    bool hasRecords_ = false;
};

} // namespace velloran
