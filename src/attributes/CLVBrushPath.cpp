/*
 * Builds, reads, compares and writes the outlines a brush lays along a line, each paired with the
 * style it is painted in, and the named sets that hold them. Reading accepts several forms of
 * outline, and styles in place or by index text; writing produces one form, SVG text with the
 * style in place. A dictionary already in that form is kept, and a set writes a brush path's kept
 * dictionary instead of building it again. Code that changes an outline after construction must
 * therefore drop the kept dictionary. Turning a path and converting colours build new objects, and
 * the paths that need no change are shared.
 */
#include "attributes/CLVBrushPath.h"

#include "attributes/AttributeValues_p.h"
#include "attributes/BrushArchiveReading.h"
#include "attributes/CLVGraphicStyle.h"
#include "foundation/GeometryDictionaries.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/SvgPathData.h"
#include "geometry/PathText.h"
#include "geometry/PathWeld.h"

#include <algorithm>
#include <cmath>

namespace velloran {

using namespace attributevalues;

namespace {

constexpr char kCLVBrushPathStoredClass[] = "CLVBrushPath";
constexpr char kCLVGraphicStyleStoredClass[] = "CLVGraphicStyle";

double brushProfileNumber(const PlistValue &point, const char *key, double missing)
{
    if (!point.isDictionary())
        return missing;
    return finiteDouble(point.toDictionary().value(keyString(key))).value_or(missing);
}

double brushProfileT(const PlistArray &profile, Index i)
{
    return brushProfileNumber(profile.at(i), kBrushProfileTKey, 0);
}

// Without a stored scale a point counts as 1, which leaves the base width as it is.
double brushProfileScale(const PlistArray &profile, Index i)
{
    return brushProfileNumber(profile.at(i), kBrushProfileWidthScaleKey, 1);
}

// A brush path read without a style is painted black, filled, without a line.
std::shared_ptr<const CLVGraphicStyle> brushPathMissingStyle()
{
    // Built on first use and then shared by the brush paths that lack a style, so they hold the
    // same object rather than equal ones.
    static const std::shared_ptr<const CLVGraphicStyle> style = [] {
        CLVMutableGraphicStyle made(*CLVGraphicStyle::sharedDefaultDefault());
        made.setFillColor(Color::gray(0, 1));
        made.setDrawsFill(true);
        made.setDrawsLine(false);
        return std::make_shared<const CLVGraphicStyle>(made);
    }();
    return style;
}

// A stored value that is a dictionary, or the dictionary an index text stands for in the store.
std::optional<PlistDictionary> storedOrInPlace(const PlistValue &value, const char *className, const CLVArchiveStore *store)
{
    if (value.isDictionary())
        return value.toDictionary();
    // An index text needs both a store and a registered reading. Without either the value counts
    // as absent: a brush path then takes the missing style, and a set leaves the entry out.
    if (value.isString() && store) {
        if (const BrushArchiveReading *reading = brushArchiveReading())
            return reading->storedDictionary(keyString(className), value, store);
    }
    return std::nullopt;
}

std::optional<BezierPath> brushPathFromSvg(const PlistValue &value)
{
    const std::optional<QString> data = text(value);
    if (!data)
        return std::nullopt;
    BezierPath path;
    QByteArray scratch;
    std::uint64_t flags = 0;
    // Data that stops parsing keeps the path as far as it was read.
    (void)parseSVGPathData(*data, path, scratch, flags, nullptr, 1.0);
    return path;
}

// An outline with a point that is no finite number can be neither drawn nor written: it reads
// as no outline.
std::optional<BezierPath> finiteBrushOutline(std::optional<BezierPath> path)
{
    if (!path)
        return path;
    // The points of every element are tested, control points included, as a curve with finite ends
    // can still have a control point that is not.
    for (Index i = 0; i < path->elementCount(); ++i) {
        for (const Point &point : path->elementPoints(i)) {
            if (!std::isfinite(point.x) || !std::isfinite(point.y))
                return std::nullopt;
        }
    }
    return path;
}

} // namespace

// A subset test: absent keys are fine and an empty dictionary passes, but one unknown key fails
// it. The readers use it to decide whether a dictionary may be kept, since a kept one is written
// back with everything in it.
bool brushDictionaryHasOnlyKeys(const PlistDictionary &dictionary, std::initializer_list<const char *> keys)
{
    for (const auto &entry : dictionary) {
        bool known = false;
        for (const char *key : keys)
            known = known || entry.first == QLatin1String(key);
        if (!known)
            return false;
    }
    return true;
}

// Interpolates linearly between the two profile points around t and holds the end scales outside
// them; an empty profile gives 1. With points (0, 1) and (0.5, 0.2), t = 0.25 gives 1 + (0.2 - 1)
// * 0.25 / 0.5 = 0.6, and t = 0.9 gives 0.2.
double profileWidthScaleAt(const PlistArray &profile, double t)
{
    const Index count = profile.count();
    if (count == 0)
        return 1;
    if (t <= brushProfileT(profile, 0))
        return brushProfileScale(profile, 0);
    for (Index i = 1; i < count; ++i) {
        const double ti = brushProfileT(profile, i);
        // Points before t are passed over, so the first that remains lies at or beyond t and its
        // predecessor below t.
        if (ti < t)
            continue;
        const double tPrevious = brushProfileT(profile, i - 1);
        if (tPrevious >= ti)
            return brushProfileScale(profile, i);
        const double sPrevious = brushProfileScale(profile, i - 1);
        return sPrevious + (brushProfileScale(profile, i) - sPrevious) * (t - tPrevious) / (ti - tPrevious);
    }
    return brushProfileScale(profile, count - 1);
}

// --- CLVBrushPath -------------------------------------------------------------------------------

CLVBrushPath::CLVBrushPath() : style_(brushPathMissingStyle()) {}

// A null style is replaced here as in the other constructors, so a brush path made without a style
// is still painted.
CLVBrushPath::CLVBrushPath(BezierPath path, std::shared_ptr<const CLVGraphicStyle> style)
    : path_(std::move(path)), style_(style ? std::move(style) : brushPathMissingStyle())
{
}

CLVBrushPath::CLVBrushPath(BezierPath path, std::shared_ptr<const CLVGraphicStyle> style, PlistDictionary sourceSpec)
    : path_(std::move(path)), style_(style ? std::move(style) : brushPathMissingStyle()), sourceSpec_(std::move(sourceSpec))
{
    keptPropertyList_ = propertyListRepresentation();
}

// Samples the profile at even steps and draws a closed band: the positive edge from left to right,
// then the negative edge back. Five samples put t at 0, 0.25, 0.5, 0.75 and 1; with a base width
// of 10 and an empty profile the edges run at y = 5 and y = -5.
CLVBrushPath::CLVBrushPath(const PlistArray &widthProfile, double strokeWidthBase, std::int64_t density,
                           std::shared_ptr<const CLVGraphicStyle> style)
    : style_(style ? std::move(style) : brushPathMissingStyle())
{
    const int samples = int(std::clamp<std::int64_t>(density, kBrushPathFewestSamples, kBrushPathMostSamples));
    // This is the divisor of both loops, so the fewest samples allowed must stay at 2 or more.
    const int last = samples - 1;
    const double halfBase = strokeWidthBase / 2;
    BezierPath outline;
    // One move, samples - 1 lines out, samples lines back and the close make 2 * samples + 1
    // elements; all but the close carry one point, which makes 2 * samples points.
    outline.reserveElements(2 * samples + 1, 2 * samples);
    outline.moveTo(Point{0, profileWidthScaleAt(widthProfile, 0) * halfBase});
    for (int i = 1; i < samples; ++i) {
        const double t = double(i) / last;
        outline.lineTo(Point{kBrushPathFrameLength * t, profileWidthScaleAt(widthProfile, t) * halfBase});
    }
    // Starts at the last sample again, not one before it, so that the right end is closed by an
    // edge across the full width there.
    for (int j = last; j >= 0; --j) {
        const double t = double(j) / last;
        outline.lineTo(Point{kBrushPathFrameLength * t, -profileWidthScaleAt(widthProfile, t) * halfBase});
    }
    outline.closePath();
    path_ = std::move(outline);

    PlistDictionary source;
    source.insert(keyString(kBrushSourceTypeKey), PlistValue::string(QString::fromLatin1(kBrushSourceProfileType)));
    source.insert(keyString(kBrushSourceWidthBaseKey), PlistValue::real(strokeWidthBase));
    source.insert(keyString(kBrushSourceWidthProfileKey), PlistValue(widthProfile));
    // The clamped count is stored, not the density asked for, so the source describes the outline
    // that was really built.
    source.insert(keyString(kBrushSourceDensityKey), PlistValue::integer(samples));
    sourceSpec_ = std::move(source);
    // Must come last: the dictionary is written from the members, and taken earlier it would lack
    // the outline or the source.
    keptPropertyList_ = propertyListRepresentation();
}

// Takes the outline from the first of three keys that is present, the archived form before the SVG
// text before the older array. A present key that yields no outline does not fall through to the
// next. Along the way currentForm gathers whether the dictionary could be written back unchanged.
CLVBrushPath::CLVBrushPath(const PlistDictionary &propertyList, const CLVArchiveStore *store)
{
    // The dictionary is held only when it is in the form this build writes: an outline of
    // another form, or a style by index, would be written into a file that lacks its store.
    bool currentForm = true;
    const PlistValue &archived = propertyList.value(keyString(kABrushPathKey));
    if (!archived.isNone()) {
        currentForm = false;
        if (const BrushArchiveReading *reading = brushArchiveReading())
            path_ = reading->bezierPathFromArchive(archived, store);
    } else if (const PlistValue &svg = propertyList.value(keyString(kSBrushPathKey)); !svg.isNone()) {
        // The one outline form that leaves currentForm set, as propertyListWith() writes the same
        // key.
        path_ = brushPathFromSvg(svg);
    } else if (const PlistValue &older = propertyList.value(keyString(kOlderBrushPathOutlineKey)); !older.isNone()) {
        currentForm = false;
        if (older.isArray())
            path_ = bezierPathFromPlist(older.toArray());
    }

    // A style that is missing, or of a kind no style is written as, reads as the style a brush
    // path without one is written from, so that what is written reads back the same.
    const PlistValue &style = propertyList.value(keyString(kGStyleBrushPathKey));
    if (const std::optional<PlistDictionary> dictionary = storedOrInPlace(style, kCLVGraphicStyleStoredClass, store)) {
        style_ = std::make_shared<const CLVGraphicStyle>(*dictionary);
        // A style found through the store is used like one in place, but it rules out keeping the
        // dictionary, which holds only its index text.
        currentForm = currentForm && style.isDictionary();
    } else {
        style_ = brushPathMissingStyle();
        currentForm = currentForm && style.isNone();
    }

    // Dropping the outline must also clear currentForm, or the kept dictionary would write the
    // unusable numbers out again.
    if (path_ && !finiteBrushOutline(path_)) {
        path_.reset();
        currentForm = false;
    }
    currentForm = currentForm && brushDictionaryHasOnlyKeys(propertyList, {kSBrushPathKey, kGStyleBrushPathKey, kSourceSpecBrushPathKey});

    const PlistValue &source = propertyList.value(keyString(kSourceSpecBrushPathKey));
    if (source.isDictionary())
        sourceSpec_ = source.toDictionary();
    // Decided only after the outline, the style and the keys have each had their say; otherwise
    // the path is written afresh from its members.
    if (currentForm)
        keptPropertyList_ = propertyList;
}

// The style is shared, and the kept dictionary stays right because the contents are equal. Whoever
// then changes the copy has to reset it, as checkPathDirection() does.
CLVBrushPath::CLVBrushPath(const CLVBrushPath &other)
    : ArchivableAttribute(other), path_(other.path_), style_(other.style_), sourceSpec_(other.sourceSpec_)
{
    keptPropertyList_ = other.keptPropertyList_;
}

CLVBrushPath::~CLVBrushPath() = default;

Rect CLVBrushPath::boundsBrushPath() const
{
    // A lone element is at most a start point and encloses nothing, so it counts like a missing
    // outline.
    if (!path_ || path_->elementCount() <= 1)
        return kZeroRect;
    return path_->bounds();
}

// Answers a reversed copy when the outline starts to the right of where it ends, else null, which
// means it can be used as it is. A path from x = 100 to x = 0 is turned. A profile outline starts
// and ends at x = 0 and so stays.
std::shared_ptr<const CLVBrushPath> CLVBrushPath::checkPathDirection() const
{
    if (!path_ || path_->elementCount() < 2 || path_->elementAt(0) != PathElement::MoveTo)
        return nullptr;
    // Trailing moves and closes are skipped because they draw no segment of their own to take an
    // end from.
    Index last = path_->elementCount() - 1;
    while (last > 0 && (path_->elementAt(last) == PathElement::MoveTo || path_->elementAt(last) == PathElement::ClosePath))
        --last;
    const PathElement kind = path_->elementAt(last);
    if (kind != PathElement::LineTo && kind != PathElement::CurveTo && kind != PathElement::QuadraticCurveTo)
        return nullptr;
    const std::span<const Point> endPoints = path_->elementPoints(last);
    const Point end = endPoints.back();
    // Written as a negated comparison so that equal ends, and ends that cannot be compared, leave
    // the path alone.
    if (!(path_->elementPoints(0).front().x > end.x))
        return nullptr;
    auto reversed = std::make_shared<CLVBrushPath>(*this);
    reversed->path_ = reversePathBySubpaths(*path_);
    // The copy brought along the dictionary of the unturned outline; kept, it would be written in
    // place of the new one.
    reversed->keptPropertyList_.reset();
    return reversed;
}

// Only colours that are painted count: a fill colour set while the fill is off has no say, and a
// style that draws neither fill nor line gives None.
CLVSupportedColorSpace CLVBrushPath::clvSupportedColorSpace() const
{
    if (!style_)
        return CLVSupportedColorSpace::None;
    const bool fill = style_->drawsFill();
    const bool line = style_->drawsLine();
    if (fill && line)
        return supportedColorSpaceOfColors(style_->fillColor(), style_->lineColor());
    if (fill)
        return supportedColorSpaceOfColor(style_->fillColor());
    if (line)
        return supportedColorSpaceOfColor(style_->lineColor());
    return CLVSupportedColorSpace::None;
}

int CLVBrushPath::hashIndex() const
{
    // Only the number of elements goes in, not the coordinates, so outlines that differ by tiny
    // amounts land in the same bin. No outline gives bin 0.
    return path_ ? int(path_->elementCount() % kAttributeHashBinCount) : 0;
}

// Compares style and outline but not the source dictionary, so a profile outline can match the
// same shape drawn by hand. Two missing outlines match each other, a missing and a present one do
// not.
bool CLVBrushPath::targetMatches(const ArchivableAttribute &other, bool matchGraphicStyles) const
{
    if (&other == this)
        return true;
    const auto *candidate = dynamic_cast<const CLVBrushPath *>(&other);
    if (!candidate)
        return false;
    if (matchGraphicStyles && (style_ || candidate->style_)) {
        if (!style_ || !candidate->style_ || !style_->targetMatches(*candidate->style_))
            return false;
    }
    if (!path_ || !candidate->path_)
        return !path_ && !candidate->path_;
    return isEqualToPath(*path_, *candidate->path_);
}

// Always builds from the members and does not look at the kept dictionary; that choice is made by
// the set.
PlistDictionary CLVBrushPath::propertyListWith(const ArchiveWriting &writing) const
{
    PlistDictionary dictionary;
    if (path_)
        dictionary.insert(keyString(kSBrushPathKey), PlistValue::string(svgPathWithPrecision(*path_, writing.digits)));
    if (style_)
        dictionary.insert(keyString(kGStyleBrushPathKey), PlistValue(style_->propertyListWith(writing)));
    if (sourceSpec_)
        dictionary.insert(keyString(kSourceSpecBrushPathKey), PlistValue(*sourceSpec_));
    return dictionary;
}

// --- CLVBrushPaths ------------------------------------------------------------------------------

CLVBrushPaths::CLVBrushPaths() = default;

CLVBrushPaths::CLVBrushPaths(std::vector<CLVBrushPathPtr> paths, QString name) : paths_(std::move(paths)), name_(std::move(name))
{
    // A set never holds a missing brush path: the readers and views index it freely.
    std::erase(paths_, nullptr);
}

// Makes brush path objects of its own from the source's written form instead of sharing them, and
// gives the set the new name.
CLVBrushPaths::CLVBrushPaths(const CLVBrushPaths &source, QString name)
{
    // Held by value, as the dictionary it comes from is a temporary that is gone after this line.
    const PlistValue list = source.propertyListRepresentation().value(keyString(kBrushPathsListKey));
    if (list.isArray()) {
        for (const PlistValue &entry : list.toArray()) {
            if (entry.isDictionary())
                paths_.push_back(std::make_shared<const CLVBrushPath>(entry.toDictionary()));
        }
    }
    name_ = std::move(name);
}

CLVBrushPaths::CLVBrushPaths(const PlistDictionary &propertyList, const CLVArchiveStore *store)
{
    bool currentForm = true;
    const PlistValue &list = propertyList.value(keyString(kBrushPathsListKey));
    if (list.isArray()) {
        for (const PlistValue &entry : list.toArray()) {
            const std::optional<PlistDictionary> dictionary = storedOrInPlace(entry, kCLVBrushPathStoredClass, store);
            if (!dictionary)
                continue;
            auto path = std::make_shared<const CLVBrushPath>(*dictionary, store);
            // One brush path that did not keep its own dictionary is enough to have the whole set
            // written anew.
            currentForm = currentForm && entry.isDictionary() && path->hasImmutablePropertyList();
            paths_.push_back(std::move(path));
        }
    }
    // Without a stored name name_ stays null, which is not the same as empty: the writer and
    // targetMatches() tell the two apart.
    if (const std::optional<QString> name = text(propertyList.value(keyString(kNameBrushPathKey))))
        name_ = *name;
    if (currentForm && list.isArray() && brushDictionaryHasOnlyKeys(propertyList, {kBrushPathsListKey, kNameBrushPathKey}))
        keptPropertyList_ = propertyList;
}

CLVBrushPaths::CLVBrushPaths(const CLVBrushPaths &other) : ArchivableAttribute(other), paths_(other.paths_), name_(other.name_)
{
    keptPropertyList_ = other.keptPropertyList_;
}

CLVBrushPaths::~CLVBrushPaths() = default;

CLVBrushPathPtr CLVBrushPaths::brushPathWithIndex(std::int64_t index) const
{
    if (index < 0 || index >= nBrushPaths())
        return nullptr;
    return paths_[std::size_t(index)];
}

// The pointer leads into a brush path this set owns, so it is good only while the set lives. Null
// stands both for an index out of range and for a brush path without an outline.
const BezierPath *CLVBrushPaths::bezierPathWithIndex(std::int64_t index) const
{
    const CLVBrushPathPtr path = brushPathWithIndex(index);
    return path && path->pathBrushPath() ? &*path->pathBrushPath() : nullptr;
}

// The first brush path that has a style speaks for the set; an empty set gives null.
std::shared_ptr<const CLVGraphicStyle> CLVBrushPaths::brushGraphicStyle() const
{
    for (const CLVBrushPathPtr &path : paths_) {
        if (path->gStyleBrushPath())
            return path->gStyleBrushPath();
    }
    return nullptr;
}

Rect CLVBrushPaths::boundsBrushPaths() const
{
    Rect bounds = kZeroRect;
    for (const CLVBrushPathPtr &path : paths_)
        bounds = unionRectWithLines(bounds, path->boundsBrushPath());
    return bounds;
}

// Answers null when no path had to be turned, so the caller can keep the set it has. Otherwise the
// new set mixes turned copies with the untouched originals, in the same order and under the same
// name.
std::shared_ptr<const CLVBrushPaths> CLVBrushPaths::checkPathDirection() const
{
    bool reversedAny = false;
    std::vector<CLVBrushPathPtr> turned;
    turned.reserve(paths_.size());
    for (const CLVBrushPathPtr &path : paths_) {
        CLVBrushPathPtr reversed = path->checkPathDirection();
        // Has to be noted before the next statement moves the pointer away.
        reversedAny = reversedAny || reversed;
        turned.push_back(reversed ? std::move(reversed) : path);
    }
    if (!reversedAny)
        return nullptr;
    return std::make_shared<const CLVBrushPaths>(std::move(turned), name_);
}

// Paths that paint nothing are passed over, so they neither set the code nor make it Various. The
// first two painted paths that differ settle the answer.
CLVSupportedColorSpace CLVBrushPaths::clvSupportedColorSpace() const
{
    CLVSupportedColorSpace common = CLVSupportedColorSpace::None;
    for (const CLVBrushPathPtr &path : paths_) {
        const CLVSupportedColorSpace code = path->clvSupportedColorSpace();
        if (code == CLVSupportedColorSpace::None)
            continue;
        if (common == CLVSupportedColorSpace::None)
            common = code;
        else if (common != code)
            return CLVSupportedColorSpace::Various;
    }
    return common;
}

// Gives a new set even when there is nothing to convert; paths already in the space, or without a
// style, are shared with this one.
std::shared_ptr<const CLVBrushPaths> CLVBrushPaths::mapToSupportedColorSpace(CLVSupportedColorSpace space) const
{
    std::vector<CLVBrushPathPtr> mapped;
    mapped.reserve(paths_.size());
    for (const CLVBrushPathPtr &path : paths_) {
        if (path->clvSupportedColorSpace() == space || !path->gStyleBrushPath()) {
            mapped.push_back(path);
            continue;
        }
        const CLVGraphicStyle &style = *path->gStyleBrushPath();
        CLVMutableGraphicStyle converted(style);
        // Only colours in use are converted; the colour of a line or fill that is switched off
        // stays as it was.
        if (style.drawsLine() && style.lineColor())
            converted.setLineColor(colorConvertedToSupportedColorSpace(*style.lineColor(), space));
        if (style.drawsFill() && style.fillColor())
            converted.setFillColor(colorConvertedToSupportedColorSpace(*style.fillColor(), space));
        mapped.push_back(std::make_shared<const CLVBrushPath>(path->pathBrushPath().value_or(BezierPath()),
                                                              std::make_shared<const CLVGraphicStyle>(converted)));
    }
    return std::make_shared<const CLVBrushPaths>(std::move(mapped), name_);
}

// The first brush path stands for the set. That fits targetMatches(), which compares the paths in
// order and so pairs the first with the first.
int CLVBrushPaths::hashIndex() const
{
    return paths_.empty() ? 0 : paths_.front()->hashIndex();
}

bool CLVBrushPaths::targetMatches(const ArchivableAttribute &other, bool matchGraphicStyles, bool matchName) const
{
    if (&other == this)
        return true;
    const auto *candidate = dynamic_cast<const CLVBrushPaths *>(&other);
    if (!candidate || candidate->paths_.size() != paths_.size())
        return false;
    // The null tests are needed because QString's comparison treats a null and an empty string as
    // equal, while here a set without a name differs from one whose name is empty.
    if (matchName && (!name_.isNull() || !candidate->name_.isNull())) {
        if (name_.isNull() || candidate->name_.isNull() || name_ != candidate->name_)
            return false;
    }
    // Matching goes by position, so the same paths in another order do not match. The sizes were
    // found equal above, which keeps the index in range for both sets.
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        if (!paths_[i]->targetMatches(*candidate->paths_[i], matchGraphicStyles))
            return false;
    }
    return true;
}

PlistDictionary CLVBrushPaths::propertyListWith(const ArchiveWriting &writing) const
{
    PlistArray list;
    list.reserve(Index(paths_.size()));
    // A kept dictionary goes out as it is, so the digits asked for apply only to paths that are
    // written from their members.
    for (const CLVBrushPathPtr &path : paths_)
        list.append(PlistValue(path->hasImmutablePropertyList() ? path->immutablePropertyList() : path->propertyListWith(writing)));
    PlistDictionary dictionary;
    dictionary.insert(keyString(kBrushPathsListKey), PlistValue(std::move(list)));
    // A null name leaves the key out and reads back as null; an empty one is written.
    if (!name_.isNull())
        dictionary.insert(keyString(kNameBrushPathKey), PlistValue::string(name_));
    return dictionary;
}

} // namespace velloran
