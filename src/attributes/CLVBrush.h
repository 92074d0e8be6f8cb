// A brush: how the line of a path graphic becomes a stroke of brush paths laid
// along it. It names the placement (the brush type), the set of brush paths it lays
// (CLVBrushPath.h), how they are painted (the brush style) and each placement's parameters.
// Immutable and shared; CLVMutableBrush (CLVMutableBrush.h) builds the next one. A path graphic
// holds one (the shared default "None" when its file has none).
//
// Copies share the brush path set rather than copying it. The placement code keeps its scratch
// in locals, so the window and an export draw one brush at once; the one working object a brush
// carries (brushWork()), the cut cycle piece, is never stored, copied or compared and sits behind
// its own lock.
#pragma once

#include "attributes/ArchivableAttribute.h"
#include "attributes/BrushCyclePieceCache.h"
#include "attributes/BrushColorRole.h"
#include "attributes/CLVBrushPath.h"
#include "foundation/UserDefaultSetting.h"
#include "platform/AffineTransform.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace velloran {

class CLVArchiveStore;

// Stored keys of the brush dictionary.
inline constexpr char kBrushTypeKey[] = "BrushType";
inline constexpr char kBrushPathsKey[] = "BrushPaths";
inline constexpr char kBrushStartGuideKey[] = "StartGuide";
inline constexpr char kBrushEndGuideKey[] = "EndGuide";
inline constexpr char kBrushCurveLinearKey[] = "CurveLinear";
inline constexpr char kBrushStartCycleFractionKey[] = "StartCycleFraction";
inline constexpr char kBrushEndCycleFractionKey[] = "EndCycleFraction";
inline constexpr char kBrushXScaleCycleKey[] = "XScaleCycle";
inline constexpr char kBrushYScaleCycleKey[] = "YScaleCycle";
inline constexpr char kBrushSyncCycleKey[] = "SyncCycle";
inline constexpr char kBrushTransformKey[] = "BrushTransform";
inline constexpr char kBrushCountKey[] = "Count";
inline constexpr char kBrushIntervalKey[] = "Interval";
inline constexpr char kBrushAlongRefMethodKey[] = "AlongRefMethod";
inline constexpr char kBrushSequenceTransformKey[] = "SequenceTransform";
inline constexpr char kBrushPhaseFractionKey[] = "PhaseFraction";
inline constexpr char kBrushStyleKey[] = "BrushStyle";
// The user-defaults key of the brush for new graphics.
inline constexpr char kBrushDefaultsKey[] = "Brush.Calvorn";

// The placements, by their stored codes.
enum class BrushType : std::int32_t {
    None = 0,
    Artistic = 1,
    Stretch = 2,
    StretchBetween = 3,
    Proportional = 4,
    Interval = 5,
    Sequence = 6,
    RepeatSequence = 7,
    ReflectSequence = 8,
    Cycle = 9,
};

// The guide fractions a read brush is held within, and the reader's defaults.
inline constexpr double kBrushLowestGuide = 0.05;
inline constexpr double kBrushHighestGuide = 0.95;
inline constexpr double kBrushDefaultStartGuide = 0.2;
inline constexpr double kBrushDefaultEndGuide = 0.8;
// The count a sequence copy gets when it has none, and the interval below which an interval
// copy gets three times the brush paths' larger side.
inline constexpr std::uint64_t kBrushDefaultSequenceCount = 5;
inline constexpr double kBrushSmallestInterval = 0.1;
inline constexpr double kBrushDefaultIntervalSides = 3;

// The placement code's working object (see the file comment).
struct CLVBrushWork {
    // The cycle piece the drawing, hit tests and bounds share, across threads.
    BrushCyclePieceCache cyclePiece;
};

class CLVBrush : public ArchivableAttribute, public BrushColorRole {
public:
    // Type "None", style "From Brush", guides 0.2 and 0.8, every other number 0 but the cycle
    // scales (1); no brush paths, no transforms.
    CLVBrush();
    // The copy a graphic receives: the fields of its type only (a "None" source gives no brush
    // paths or transforms, whatever it held); a "Cycle" brush's paths run left to right.
    CLVBrush(const CLVBrush &other);
    // The reader. Every key is read for every type but those of the interval and sequence
    // brushes (types 5 to 8) and "CurveLinear" (1 to 4). Unknown types read as "None", unknown
    // styles as "From Path", an absent style as "From Brush"; guides are held within 0.05 to
    // 0.95 in order, cycle fractions within 0 to 1; numbers that are not finite and negative
    // counts read as their defaults. Index texts for the set, its brush paths and their styles
    // are resolved through the store when one is given. Holds the dictionary unless it
    // corrected a guide or turned a cycle brush path around.
    explicit CLVBrush(const PlistDictionary &propertyList, const CLVArchiveStore *store = nullptr);
    ~CLVBrush() override;

    // The "None" brush read from its own dictionary {"BrushType": "None", "BrushStyle": "From Brush"}.
    [[nodiscard]] static const std::shared_ptr<const CLVBrush> &sharedDefaultDefault();

    [[nodiscard]] BrushType brushType() const { return brushType_; }
    [[nodiscard]] const CLVBrushPathsPtr &brushPaths() const { return brushPaths_; }
    [[nodiscard]] double startGuideFraction() const { return startGuideFraction_; }
    [[nodiscard]] double endGuideFraction() const { return endGuideFraction_; }
    [[nodiscard]] BrushStyle brushStyle() const override { return brushStyle_; }
    [[nodiscard]] const std::optional<AffineTransform> &brushTransform() const { return brushTransform_; }
    [[nodiscard]] const std::optional<AffineTransform> &sequenceBrushTransform() const { return sequenceBrushTransform_; }
    // 0 (not set), or kWordStart, kWordCenter, kWordEnd (foundation/WordCodes.h).
    [[nodiscard]] std::int32_t alongReferenceMethod() const { return alongReferenceMethod_; }
    [[nodiscard]] double intervalSequenceBrush() const { return intervalSequenceBrush_; }
    [[nodiscard]] std::uint64_t countSequenceBrush() const;
    [[nodiscard]] double phaseFractionBrush() const { return phaseFractionBrush_; }
    [[nodiscard]] double startCycleFraction() const { return startCycleFraction_; }
    [[nodiscard]] double endCycleFraction() const { return endCycleFraction_; }
    [[nodiscard]] double xScaleCycle() const { return xScaleCycle_; }
    [[nodiscard]] double yScaleCycle() const { return yScaleCycle_; }
    [[nodiscard]] bool syncCycle() const { return syncCycle_; }
    [[nodiscard]] bool curveLinear() const { return curveLinear_; }

    // The type is not "None".
    [[nodiscard]] bool brushIsOn() const { return brushType_ != BrushType::None; }
    // Forwarded to the brush path set: 0, none or a null name without one.
    [[nodiscard]] std::int64_t nBrushPaths() const;
    [[nodiscard]] CLVBrushPathPtr brushPathWithIndex(std::int64_t index) const;
    [[nodiscard]] QString nameBrush() const;
    [[nodiscard]] std::shared_ptr<const CLVGraphicStyle> brushGraphicStyle() const;

    // None for "None" or a brush painted in the host's style; else the set's code.
    [[nodiscard]] CLVSupportedColorSpace clvSupportedColorSpace() const override;
    // The brush with its set's colours converted; itself when it has nothing to convert.
    [[nodiscard]] std::shared_ptr<const CLVBrush> brushConvertedToSupportedColorSpace(CLVSupportedColorSpace space) const override;

    // The placement code's working object, made with the brush.
    [[nodiscard]] CLVBrushWork &brushWork() const { return *work_; }

    // 1 for types 1 and 2, 2 for 3, 4 for 4, 8 for 5 to 9, else 0.
    [[nodiscard]] int hashIndex() const override;
    [[nodiscard]] bool targetMatches(const ArchivableAttribute &other) const override { return targetMatches(other, true, true); }
    // The tolerant equality of the archive store and the palettes: the fields each type uses;
    // the phase never counts, synchronised cycles ignore their x scales, an identity transform
    // equals none.
    [[nodiscard]] bool targetMatches(const ArchivableAttribute &other, bool matchGraphicStyles, bool matchName) const;
    // The fields of the type, the brush path set written in place.
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) const override;

protected:
    struct FieldCopy {};
    // Every field (the mutable kind's copy).
    CLVBrush(const CLVBrush &other, FieldCopy);
    CLVBrush &operator=(const CLVBrush &other);
    // The reader of both kinds; the mutable one reads each key only for the types that write it.
    // Answers whether a guide was corrected.
    bool readPropertyList(const PlistDictionary &propertyList, const CLVArchiveStore *store, bool mutableReader);
    // Turns a "Cycle" brush's paths left to right; answers whether one was reversed.
    bool runCheckPathDirection();

    BrushType brushType_ = BrushType::None;
    CLVBrushPathsPtr brushPaths_;
    double startGuideFraction_ = kBrushDefaultStartGuide;
    double endGuideFraction_ = kBrushDefaultEndGuide;
    BrushStyle brushStyle_ = BrushStyle::FromBrush;
    std::optional<AffineTransform> brushTransform_;
    std::optional<AffineTransform> sequenceBrushTransform_;
    std::int32_t alongReferenceMethod_ = 0;
    double intervalSequenceBrush_ = 0;
    double countSequenceBrush_ = 0;
    double phaseFractionBrush_ = 0;
    double startCycleFraction_ = 0;
    double endCycleFraction_ = 0;
    double xScaleCycle_ = 1;
    double yScaleCycle_ = 1;
    bool syncCycle_ = false;
    bool curveLinear_ = false;

private:
    std::unique_ptr<CLVBrushWork> work_;
};

// The type of a stored name (localised names when asked), compared exactly; "None" for any
// other text.
[[nodiscard]] BrushType brushTypeFromName(const QString &name, bool localized);
// The stored name of the type, localised when asked; a null string beyond "Cycle".
[[nodiscard]] QString brushTypeName(BrushType type, bool localized);
// "From Brush" gives FromBrush, any other text FromPath.
[[nodiscard]] BrushStyle brushStyleFromName(const QString &name, bool localized);
// "From Path" or "From Brush"; a null string for another code.
[[nodiscard]] QString brushStyleName(BrushStyle style, bool localized);
// The localised style names in code order, for the style pop-up; built once.
[[nodiscard]] const QStringList &brushStyleNames();

// The brush for new graphics: the dictionary stored under "Brush.Calvorn", else the shared
// default; read once and kept. Safe from the loading threads.
[[nodiscard]] std::shared_ptr<const CLVBrush> defaultBrush();
template <>
void setUserDefault<CLVBrush>(std::shared_ptr<const CLVBrush> brush);

} // namespace velloran
