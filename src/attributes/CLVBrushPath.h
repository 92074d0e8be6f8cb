// The outlines a brush lays along a path. A brush path (CLVBrushPath) is one outline drawn in
// brush space (x along the host path, y across it), with the graphic style it is painted with
// and, for a generated outline, the settings it was generated from (a width profile, or the
// automation interface's nodes). A brush path set (CLVBrushPaths) is the named, ordered list of
// brush paths one brush lays (CLVBrush.h). Both are immutable values shared as
// std::shared_ptr<const T>, with the archive store's identity (a bin, a tolerant equality, the
// dictionary they hold).
//
// Stored dictionaries name each outline by SVG path data ("SBrushPath") or, as other writers
// put it, by a path archive form ("ABrushPath", read through BrushArchiveReading.h); outlines
// written by earlier builds under "BrushPathOutline" are still read.
#pragma once

#include "attributes/ArchivableAttribute.h"
#include "attributes/Color.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"
#include "platform/PropertyList.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVArchiveStore;
class CLVGraphicStyle;

// Stored keys of a brush path.
inline constexpr char kSBrushPathKey[] = "SBrushPath";
inline constexpr char kABrushPathKey[] = "ABrushPath";
inline constexpr char kGStyleBrushPathKey[] = "GStyleBrushPath";
inline constexpr char kSourceSpecBrushPathKey[] = "SourceSpec";
// The outline as earlier builds wrote it (a node list of GeometryDictionaries.h); read only.
inline constexpr char kOlderBrushPathOutlineKey[] = "BrushPathOutline";
// Stored keys of a brush path set.
inline constexpr char kBrushPathsListKey[] = "BrushPaths";
inline constexpr char kNameBrushPathKey[] = "NameBrushPath";

// The keys of the settings a profile outline was made from.
inline constexpr char kBrushSourceTypeKey[] = "type";
inline constexpr char kBrushSourceProfileType[] = "profile";
inline constexpr char kBrushSourceWidthBaseKey[] = "strokeWidthBase";
inline constexpr char kBrushSourceWidthProfileKey[] = "widthProfile";
inline constexpr char kBrushSourceDensityKey[] = "density";
inline constexpr char kBrushProfileTKey[] = "t";
inline constexpr char kBrushProfileWidthScaleKey[] = "widthScale";

// The length of the frame a profile outline is drawn in, from t = 0 to t = 1.
inline constexpr double kBrushPathFrameLength = 100;
// A width profile is sampled at least and at most this many times along each edge.
inline constexpr int kBrushPathFewestSamples = 8;
inline constexpr int kBrushPathMostSamples = 512;

// How a brush paints its brush paths: in the host path's style (keeping the alpha of the brush
// path's own colours) or each in its own style.
enum class BrushStyle : std::int32_t { FromPath = 0, FromBrush = 1 };

// Whether every key of the dictionary is one of the keys (the brush readers hold a dictionary
// only when it holds no key they do not write).
[[nodiscard]] bool brushDictionaryHasOnlyKeys(const PlistDictionary &dictionary, std::initializer_list<const char *> keys);

// The width scale of a profile ([{"t", "widthScale"}...], t ascending) at t: 1 for no profile;
// the first point's scale up to its t, the last one's past the last t, linear in between (the
// later point's scale alone where two points share a t).
[[nodiscard]] double profileWidthScaleAt(const PlistArray &profile, double t);

class CLVBrushPath : public ArchivableAttribute {
public:
    // Every brush path has a style: where none is given (or a stored one is missing or damaged)
    // it is black fill without a line, the style a stored brush path without one reads as.
    // No path.
    CLVBrushPath();
    // Both stored as given; no source settings, no dictionary held.
    CLVBrushPath(BezierPath path, std::shared_ptr<const CLVGraphicStyle> style);
    // As above with the settings the outline was made from; holds its dictionary at once.
    CLVBrushPath(BezierPath path, std::shared_ptr<const CLVGraphicStyle> style, PlistDictionary sourceSpec);
    // The closed outline of a width profile (an empty profile is width scale 1 throughout):
    // density limited to 8 to 512 samples per edge, the upper edge from (0, w(0) W/2) to
    // (100, w(1) W/2), the lower edge back at -w W/2. Its source settings are {"type":
    // "profile", "strokeWidthBase", "widthProfile", "density" (the samples taken)}.
    CLVBrushPath(const PlistArray &widthProfile, double strokeWidthBase, std::int64_t density,
                 std::shared_ptr<const CLVGraphicStyle> style);
    // The reader: "ABrushPath" first, else "SBrushPath", else the older outline; a style
    // dictionary (or, with a store, its index text) gives the style. Holds the dictionary it
    // read when it is in the form written here.
    explicit CLVBrushPath(const PlistDictionary &propertyList, const CLVArchiveStore *store = nullptr);
    CLVBrushPath(const CLVBrushPath &other);
    ~CLVBrushPath() override;

    // None when the brush path has no outline.
    [[nodiscard]] const std::optional<BezierPath> &pathBrushPath() const { return path_; }
    [[nodiscard]] const std::shared_ptr<const CLVGraphicStyle> &gStyleBrushPath() const { return style_; }
    [[nodiscard]] const std::optional<PlistDictionary> &sourceSpec() const { return sourceSpec_; }

    // The outline's bounds; the zero rectangle for at most one element.
    [[nodiscard]] Rect boundsBrushPath() const;
    // The same brush path running from left to right: none when it already does (or is not a
    // path that starts with a move-to and ends in a line or curve), else a copy with the
    // reversed outline and no dictionary.
    [[nodiscard]] std::shared_ptr<const CLVBrushPath> checkPathDirection() const;
    // The code of the style's drawn colours (fill and line, fill, line); none for neither.
    [[nodiscard]] CLVSupportedColorSpace clvSupportedColorSpace() const;

    // The outline's element count modulo 16.
    [[nodiscard]] int hashIndex() const override;
    [[nodiscard]] bool targetMatches(const ArchivableAttribute &other) const override { return targetMatches(other, true); }
    // Matching styles (when asked and either has one) and outlines equal within 1e-4, or both
    // without an outline.
    [[nodiscard]] bool targetMatches(const ArchivableAttribute &other, bool matchGraphicStyles) const;
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) const override;

private:
    std::optional<BezierPath> path_;
    std::shared_ptr<const CLVGraphicStyle> style_;
    std::optional<PlistDictionary> sourceSpec_;
};

using CLVBrushPathPtr = std::shared_ptr<const CLVBrushPath>;

class CLVBrushPaths : public ArchivableAttribute {
public:
    // An empty, unnamed set.
    CLVBrushPaths();
    // Stored as given (a null name is no name).
    CLVBrushPaths(std::vector<CLVBrushPathPtr> paths, QString name);
    // A deep copy under another name: the source written and read back into new brush paths;
    // no dictionary held.
    CLVBrushPaths(const CLVBrushPaths &source, QString name);
    // The reader: every element of "BrushPaths" that is a dictionary (or, with a store, the
    // index text of one) gives a brush path, others are skipped. Holds the dictionary it read.
    explicit CLVBrushPaths(const PlistDictionary &propertyList, const CLVArchiveStore *store = nullptr);
    CLVBrushPaths(const CLVBrushPaths &other);
    ~CLVBrushPaths() override;

    [[nodiscard]] const std::vector<CLVBrushPathPtr> &brushPaths() const { return paths_; }
    [[nodiscard]] std::int64_t nBrushPaths() const { return std::int64_t(paths_.size()); }
    // None outside the set.
    [[nodiscard]] CLVBrushPathPtr brushPathWithIndex(std::int64_t index) const;
    [[nodiscard]] const BezierPath *bezierPathWithIndex(std::int64_t index) const;
    // A null string for an unnamed set.
    [[nodiscard]] const QString &nameBrushPath() const { return name_; }

    // The style of the first brush path that has one.
    [[nodiscard]] std::shared_ptr<const CLVGraphicStyle> brushGraphicStyle() const;
    // The union of the brush paths' bounds (lines count); the zero rectangle for none.
    [[nodiscard]] Rect boundsBrushPaths() const;
    // The set with every brush path running left to right; none when all already do.
    [[nodiscard]] std::shared_ptr<const CLVBrushPaths> checkPathDirection() const;
    // None when no brush path has a code; the common code; Various when two differ.
    [[nodiscard]] CLVSupportedColorSpace clvSupportedColorSpace() const;
    // A set of the same name whose brush paths of another code have their drawn colours
    // converted (the same outline, no source settings); matching ones are reused.
    [[nodiscard]] std::shared_ptr<const CLVBrushPaths> mapToSupportedColorSpace(CLVSupportedColorSpace space) const;

    // The first brush path's bin; 0 for an empty set.
    [[nodiscard]] int hashIndex() const override;
    [[nodiscard]] bool targetMatches(const ArchivableAttribute &other) const override { return targetMatches(other, true, true); }
    // Equal counts, names equal when asked and either is named, each brush path matching the
    // one at its index.
    [[nodiscard]] bool targetMatches(const ArchivableAttribute &other, bool matchGraphicStyles, bool matchName) const;
    // The brush paths' dictionaries written in place: every reader of a set takes them.
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) const override;

private:
    std::vector<CLVBrushPathPtr> paths_;
    QString name_;
};

using CLVBrushPathsPtr = std::shared_ptr<const CLVBrushPaths>;

} // namespace velloran
