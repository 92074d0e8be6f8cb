// A blend's settings: the order in which its members are blended, whether one master record
// governs every pair (scope "All") or each pair its own ("Individual"), the master record, and
// one record per member. Record k holds the step settings of the pair (member k, member k + 1)
// in blend order, member k's start index and the steps last drawn for that pair (the cache the
// drawing pass replays). Unlike the immutable attributes, blend settings are changed in place
// by their blend's group edits and by drawing; the palette edits a copy and applies it with undo.
//
// Property lists: the settings write "MasterBlendSpecRec", "BlendScope", "BlendOrder" and
// "BlendSpecRecords"; a record writes "BlendStart" and "BlendSteps" as plain integers,
// "BlendFillFraction" as number text and "BlendMatch" and "BlendSpacing" by their stored names.
// Reading changes only what the dictionary holds, so a blend read from a file keeps the values
// of the default it was made with wherever the file is silent. Step caches are never written.
//
// Counts from files are not trusted: every step count drawn is capped at kBlendMaxSteps and fill
// fractions are kept within kBlendMinFillFraction to kBlendMaxFillFraction, so that a hostile
// file cannot make a drawing pass run for ever.
//
// The scope codes (5055 "Individual", 5056 "All") and spacing codes (4040 "Auto", 4041 "Manual",
// 4042 "Space") are the ones the SVG writer reads (model/hosts/BlendSvgRole.h).
#pragma once

#include "attributes/Color.h"
#include "model/hosts/BlendSvgRole.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"
#include "foundation/NumberText.h"
#include "platform/PropertyList.h"
#include "platform/Types.h"

#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

enum BlendOrder : std::int32_t {
    // Painting order; also the order a blend holds before it has sorted its members.
    kBlendOrderNone = 7076,
    kBlendOrderPainting = 7077,
    kBlendOrderLeftEdges = 7078,
    kBlendOrderCentersAcross = 7079,
    kBlendOrderRightEdges = 7080,
    kBlendOrderTops = 7081,
    kBlendOrderCentersDown = 7082,
    kBlendOrderBottoms = 7083,
    kBlendOrderMinimumRadial = 7084,
    kBlendOrderAverageRadial = 7085,
    kBlendOrderMaximumRadial = 7086,
};

enum BlendMatch : std::int32_t {
    kBlendMatchVertex = 3030,
    kBlendMatchAlong = 3031,
};

inline constexpr std::int64_t kBlendMaxSteps = 2000;
inline constexpr double kBlendMinFillFraction = 0.1;
inline constexpr double kBlendMaxFillFraction = 500;

// The count actually drawn: at most kBlendMaxSteps; a count that is not positive draws nothing.
[[nodiscard]] std::int64_t cappedBlendSteps(std::int64_t steps);
// Within the fill-fraction range; a value that is not a number gives the lower bound.
[[nodiscard]] double clampedBlendFillFraction(double fraction);

inline constexpr char kBlendSpecKey[] = "BlendSpec";
inline constexpr char kMasterBlendSpecRecKey[] = "MasterBlendSpecRec";
inline constexpr char kBlendScopeKey[] = "BlendScope";
inline constexpr char kBlendOrderKey[] = "BlendOrder";
inline constexpr char kBlendSpecRecordsKey[] = "BlendSpecRecords";
inline constexpr char kBlendStartKey[] = "BlendStart";
inline constexpr char kBlendStepsKey[] = "BlendSteps";
inline constexpr char kBlendFillFractionKey[] = "BlendFillFraction";
inline constexpr char kBlendMatchKey[] = "BlendMatch";
inline constexpr char kBlendSpacingKey[] = "BlendSpacing";
// Where the default for new blends lives in the user defaults.
inline constexpr char kBlendUserDefaultsKey[] = "Blend.Calvorn";

// One drawn step kept for replay: the path with the line settings it was drawn with, the colours
// it was stroked and filled with (none when it was not), and its bounds grown by half its width.
class CLVBlendPath {
public:
    [[nodiscard]] const BezierPath &blendPath() const { return blendPath_; }
    // Stores the path; a path with elements also sets the bounds, an empty one leaves them.
    void setBlendPath(BezierPath path);
    [[nodiscard]] const std::optional<Color> &blendLineColor() const { return blendLineColor_; }
    void setBlendLineColor(std::optional<Color> color) { blendLineColor_ = std::move(color); }
    [[nodiscard]] const std::optional<Color> &blendFillColor() const { return blendFillColor_; }
    void setBlendFillColor(std::optional<Color> color) { blendFillColor_ = std::move(color); }
    [[nodiscard]] const Rect &blendBounds() const { return blendBounds_; }

    // Each draws into the current context only when the bounds meet the rectangle.
    void fillInRect(const Rect &rect) const;
    void strokeInRect(const Rect &rect) const;
    void movePathWithVector(Point vector);

private:
    BezierPath blendPath_;
    std::optional<Color> blendLineColor_;
    Rect blendBounds_;
    std::optional<Color> blendFillColor_;
};

using CLVBlendPathCache = std::vector<CLVBlendPath>;

class CLVBlendSpecRec {
public:
    // Start 0, 10 steps, fill fraction 1.1, match "Along", spacing "Manual", no cache.
    CLVBlendSpecRec() = default;
    // The settings without the cache.
    [[nodiscard]] CLVBlendSpecRec copyWithoutCache() const;

    [[nodiscard]] std::int64_t blendStart() const { return blendStart_; }
    void setBlendStart(std::int64_t start) { blendStart_ = start; }
    [[nodiscard]] std::int64_t blendSteps() const { return blendSteps_; }
    void setBlendSteps(std::int64_t steps) { blendSteps_ = steps; }
    [[nodiscard]] double blendFillFraction() const { return blendFillFraction_; }
    void setBlendFillFraction(double fraction) { blendFillFraction_ = fraction; }
    [[nodiscard]] std::int32_t blendMatch() const { return blendMatch_; }
    void setBlendMatch(std::int32_t match) { blendMatch_ = match; }
    [[nodiscard]] std::int32_t blendSpacing() const { return blendSpacing_; }
    void setBlendSpacing(std::int32_t spacing) { blendSpacing_ = spacing; }
    // None when the pair has not been drawn since the blend last changed.
    [[nodiscard]] const std::optional<CLVBlendPathCache> &blendPathCache() const { return blendPathCache_; }
    [[nodiscard]] std::optional<CLVBlendPathCache> &blendPathCache() { return blendPathCache_; }
    void setBlendPathCache(std::optional<CLVBlendPathCache> cache) { blendPathCache_ = std::move(cache); }

    // Fills, then strokes, each cached step whose bounds meet the rectangle.
    void drawCacheWithRect(const Rect &rect) const;
    void moveBlendPathCacheWithVector(Point vector);

    [[nodiscard]] static std::optional<QString> nameFromBlendMatch(std::int32_t match, bool localize);
    // "Vertex" for a name that matches none.
    [[nodiscard]] static std::int32_t blendMatchFromName(const QString &name, bool localize);
    [[nodiscard]] static const QStringList &blendMatchNameStrings();
    [[nodiscard]] static std::optional<QString> nameFromBlendSpacing(std::int32_t spacing, bool localize);
    // "Auto" for a name that matches none.
    [[nodiscard]] static std::int32_t blendSpacingFromName(const QString &name, bool localize);
    [[nodiscard]] static const QStringList &blendSpacingNameStrings();

    // Numbers at the writing's digits; the second at the default precision.
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) const;
    [[nodiscard]] PlistDictionary propertyListRepresentation() const { return propertyListWith(ArchiveWriting{}); }
    void loadPropertyListRepresentation(const PlistDictionary &propertyList);

private:
    std::int64_t blendStart_ = 0;
    std::int64_t blendSteps_ = 10;
    double blendFillFraction_ = 1.1;
    std::int32_t blendMatch_ = kBlendMatchAlong;
    std::int32_t blendSpacing_ = kBlendSpacingManual;
    std::optional<CLVBlendPathCache> blendPathCache_;
};

class CLVBlendSpec {
public:
    // A copy of the shared default for new blends (userDefaultBlendSpec), records included.
    CLVBlendSpec();
    // The factory settings: order "Centers Across", scope "All", a master record of 8
    // manual steps along the paths, no records.
    [[nodiscard]] static CLVBlendSpec makeDefaultDefault();
    // The factory settings loaded with a stored dictionary (the user defaults' form).
    explicit CLVBlendSpec(const PlistDictionary &propertyList);
    // The factory settings, shared; and the stored form, as the attribute palettes' default
    // life cycle reads both.
    [[nodiscard]] static const std::shared_ptr<const CLVBlendSpec> &sharedDefaultDefault();
    [[nodiscard]] std::optional<PlistDictionary> immutablePropertyList() const { return propertyListRepresentation(); }

    // Copies carry every setting but no step cache.
    CLVBlendSpec(const CLVBlendSpec &other);
    CLVBlendSpec &operator=(const CLVBlendSpec &other);
    CLVBlendSpec(CLVBlendSpec &&) noexcept = default;
    CLVBlendSpec &operator=(CLVBlendSpec &&) noexcept = default;
    // The records copied without caches, the master copied, scope and order taken.
    void copyBlendSpecContents(const CLVBlendSpec &source);

    [[nodiscard]] const std::optional<CLVBlendSpecRec> &masterBlendSpecRec() const { return masterBlendSpecRec_; }
    [[nodiscard]] std::optional<CLVBlendSpecRec> &masterBlendSpecRec() { return masterBlendSpecRec_; }
    void setMasterBlendSpecRec(std::optional<CLVBlendSpecRec> record) { masterBlendSpecRec_ = std::move(record); }
    [[nodiscard]] const std::vector<CLVBlendSpecRec> &blendSpecRecs() const { return blendSpecRecs_; }
    [[nodiscard]] std::vector<CLVBlendSpecRec> &blendSpecRecs() { return blendSpecRecs_; }
    void setBlendSpecRecs(std::vector<CLVBlendSpecRec> records) { blendSpecRecs_ = std::move(records); }
    [[nodiscard]] std::int32_t blendScope() const { return blendScope_; }
    void setBlendScope(std::int32_t scope) { blendScope_ = scope; }
    [[nodiscard]] std::int32_t blendOrder() const { return blendOrder_; }
    void setBlendOrder(std::int32_t order) { blendOrder_ = order; }

    // Drops every record's step cache.
    void clearBlendPathCache();

    [[nodiscard]] static std::optional<QString> nameFromBlendScope(std::int32_t scope, bool localize);
    // "Individual" for a name that matches none.
    [[nodiscard]] static std::int32_t blendScopeFromName(const QString &name, bool localize);
    [[nodiscard]] static const QStringList &blendScopeNameStrings();
    // 7076 and 7077 are both "Painting"; a name that matches none reads as 7077.
    [[nodiscard]] static std::optional<QString> nameFromBlendOrder(std::int32_t order, bool localize);
    [[nodiscard]] static std::int32_t blendOrderFromName(const QString &name, bool localize);
    // The ten orders from 7077 on, localised.
    [[nodiscard]] static const QStringList &blendOrderNameStrings();

    // None when there are no records.
    [[nodiscard]] std::optional<PlistArray> blendSpecRecsDicts(const ArchiveWriting &writing) const;
    // None when there is no master record.
    // Numbers at the writing's digits (a blend hands down its layer's); the second at the default.
    [[nodiscard]] std::optional<PlistDictionary> propertyListWith(const ArchiveWriting &writing) const;
    [[nodiscard]] std::optional<PlistDictionary> propertyListRepresentation() const { return propertyListWith(ArchiveWriting{}); }
    // Replaces the records by one read record per dictionary (entries that are not dictionaries
    // are left out).
    void setBlendSpecRecsFromArray(const PlistArray &array);
    void loadPropertyListRepresentation(const PlistDictionary &propertyList);
    // The settings to the debug log.
    void dumpBlendSpec() const;

private:
    struct FactoryTag {};
    explicit CLVBlendSpec(FactoryTag);

    std::optional<CLVBlendSpecRec> masterBlendSpecRec_;
    std::vector<CLVBlendSpecRec> blendSpecRecs_;
    std::int32_t blendScope_ = kBlendScopeAll;
    std::int32_t blendOrder_ = kBlendOrderCentersAcross;
};

// The one default for new blends: the factory settings loaded once with the user
// defaults' "Blend.Calvorn" when the defaults hold it. The blends palette changes it in place.
// Main thread only.
[[nodiscard]] CLVBlendSpec &userDefaultBlendSpec();

} // namespace velloran
