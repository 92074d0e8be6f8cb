#include "attributes/CLVBrushPath.h"

#include "foundation/GeometryDictionaries.h"

#include <algorithm>

namespace velloran {

namespace {

const QString kBrushPathOutlineKey = QStringLiteral("BrushPathOutline");
const QString kBrushPathSourceSpecKey = QStringLiteral("SourceSpec");
const QString kBrushPathsListKey = QStringLiteral("BrushPaths");
const QString kBrushPathsNameKey = QStringLiteral("NameBrushPath");

double profileNumber(const PlistValue &sample, const char *key, double missing)
{
    if (!sample.isDictionary())
        return missing;
    const PlistValue &value = sample.toDictionary().value(QString::fromLatin1(key));
    if (value.type() == PlistValue::Type::Integer)
        return double(value.toInteger());
    return value.type() == PlistValue::Type::Real ? value.toReal() : missing;
}

// The width scale at t: the first sample's before it, the last one's after it, linear between
// the two samples around it. One pass over the samples serves every t in increasing order.
class ProfileWalk {
public:
    explicit ProfileWalk(const PlistArray &profile) : profile_(profile) {}

    double scaleAt(double t)
    {
        const Index count = profile_.count();
        if (t <= tOf(0))
            return scaleOf(0);
        while (next_ < count && tOf(next_) < t)
            ++next_;
        if (next_ >= count)
            return scaleOf(count - 1);
        const double t0 = tOf(next_ - 1);
        const double t1 = tOf(next_);
        if (t0 >= t1)
            return scaleOf(next_);
        return scaleOf(next_ - 1) + (scaleOf(next_) - scaleOf(next_ - 1)) * (t - t0) / (t1 - t0);
    }

private:
    double tOf(Index i) const { return profileNumber(profile_.at(i), "t", 0); }
    double scaleOf(Index i) const { return profileNumber(profile_.at(i), "widthScale", 1); }

    const PlistArray &profile_;
    Index next_ = 1;
};

BezierPath profileOutline(const PlistArray &profile, double baseWidth, int samples)
{
    BezierPath outline;
    if (profile.isEmpty())
        return outline;
    const int last = samples - 1;
    std::vector<double> halfWidths(std::size_t(samples), 0);
    ProfileWalk walk(profile);
    for (int i = 0; i < samples; ++i)
        halfWidths[std::size_t(i)] = walk.scaleAt(double(i) / last) * baseWidth / 2;
    for (int i = 0; i < samples; ++i) {
        const Point point{kBrushPathFrameLength * i / last, halfWidths[std::size_t(i)]};
        if (i == 0)
            outline.moveTo(point);
        else
            outline.lineTo(point);
    }
    for (int j = last; j >= 0; --j)
        outline.lineTo(Point{kBrushPathFrameLength * j / last, -halfWidths[std::size_t(j)]});
    outline.closePath();
    return outline;
}

} // namespace

CLVBrushPath::CLVBrushPath(const PlistArray &widthProfile, double strokeWidthBase, std::int64_t density)
{
    const int samples = int(std::clamp<std::int64_t>(density, kBrushPathFewestSamples, kBrushPathMostSamples));
    path_ = profileOutline(widthProfile, strokeWidthBase, samples);
    PlistDictionary source;
    source.insert(QStringLiteral("type"), PlistValue::string(QStringLiteral("profile")));
    source.insert(QStringLiteral("strokeWidthBase"), PlistValue::real(strokeWidthBase));
    source.insert(QStringLiteral("widthProfile"), PlistValue(widthProfile));
    source.insert(QStringLiteral("density"), PlistValue::integer(samples));
    sourceSpec_ = std::move(source);
}

CLVBrushPath::CLVBrushPath(BezierPath path, std::optional<PlistDictionary> sourceSpec)
    : path_(std::move(path)), sourceSpec_(std::move(sourceSpec))
{
}

CLVBrushPath::CLVBrushPath(const PlistDictionary &propertyList)
{
    const PlistValue &outline = propertyList.value(kBrushPathOutlineKey);
    if (outline.isArray())
        path_ = bezierPathFromPlist(outline.toArray());
    const PlistValue &source = propertyList.value(kBrushPathSourceSpecKey);
    if (source.isDictionary())
        sourceSpec_ = source.toDictionary();
}

PlistDictionary CLVBrushPath::propertyListRepresentation() const
{
    // A brush keeps its paths' dictionary from the edit that made it: at the default precision.
    PlistDictionary stored;
    stored.insert(kBrushPathOutlineKey, PlistValue(plistFromBezierPath(path_, ArchiveWriting{})));
    if (sourceSpec_)
        stored.insert(kBrushPathSourceSpecKey, PlistValue(*sourceSpec_));
    return stored;
}

CLVBrushPaths::CLVBrushPaths(std::vector<CLVBrushPath> paths, QString name) : paths_(std::move(paths)), name_(std::move(name)) {}

CLVBrushPaths::CLVBrushPaths(const PlistDictionary &propertyList)
{
    const PlistValue &list = propertyList.value(kBrushPathsListKey);
    if (list.isArray()) {
        for (const PlistValue &entry : list.toArray()) {
            if (entry.isDictionary())
                paths_.emplace_back(entry.toDictionary());
        }
    }
    const PlistValue &name = propertyList.value(kBrushPathsNameKey);
    if (name.isString())
        name_ = name.toString();
}

PlistDictionary CLVBrushPaths::propertyListRepresentation() const
{
    PlistArray list;
    list.reserve(Index(paths_.size()));
    for (const CLVBrushPath &path : paths_)
        list.append(PlistValue(path.propertyListRepresentation()));
    PlistDictionary stored;
    stored.insert(kBrushPathsListKey, PlistValue(std::move(list)));
    stored.insert(kBrushPathsNameKey, PlistValue::string(name_));
    return stored;
}

} // namespace velloran
