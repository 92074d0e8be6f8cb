#include "model/archive/ArchivedBezierPath.h"

#include "foundation/Angles.h"
#include "foundation/NumberText.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/SvgPathData.h"
#include "model/archive/ArchiveStoreMatch.h"
#include "model/archive/StoredKey.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace velloran {

namespace {

// Elements whose end points the normalised form searches for its farthest pair.
constexpr Index kNormalizeSearchElements = 10;
// Fewer elements than this are not worth scaling.
constexpr Index kMinScaledElements = 3;
constexpr int kNormalizeTransformParts = 6;

bool isFiniteTransform(const AffineTransform &t)
{
    return std::isfinite(t.m11) && std::isfinite(t.m12) && std::isfinite(t.m21) && std::isfinite(t.m22) &&
           std::isfinite(t.tX) && std::isfinite(t.tY);
}

// The same elements with every point (end and control points) mapped.
template <class Map>
BezierPath pathWithMappedPoints(const BezierPath &path, Map map)
{
    BezierPath mapped = path;
    Point points[3];
    for (Index i = 0; i < path.elementCount(); ++i) {
        const int count = pathElementPointCount(path.elementAt(i, points));
        for (int k = 0; k < count; ++k)
            points[k] = map(points[k]);
        mapped.setElementPoints(i, std::span<const Point>(points, static_cast<std::size_t>(count)));
    }
    return mapped;
}

// A close element has no point of its own; the search counts it as the origin, the same way for
// every path (reading needs only the stored transform).
Point elementEndPoint(const BezierPath &path, Index index)
{
    const std::span<const Point> points = path.elementPoints(index);
    return points.empty() ? Point{0, 0} : points.back();
}

struct ScaledForm {
    Rect box;
    BezierPath path;
};

// Far beyond any drawing, far below where the unit square's written digits lose a point's details.
constexpr double kArchivedPathLargestScaledSide = 1e9;

// The scaled form of a path that can be scaled: more than two elements, a leading move, and a
// box of all its points wider and higher than the minimum.
std::optional<ScaledForm> scaledFormOf(const BezierPath &path)
{
    if (path.elementCount() < kMinScaledElements || path.elementAt(0) != PathElement::MoveTo)
        return std::nullopt;
    const Rect box = path.controlPointBounds();
    const double width = box.size.width;
    const double height = box.size.height;
    if (!(width > kArchivedPathMinScaleSide) || !(height > kArchivedPathMinScaleSide) ||
        !std::isfinite(width) || !std::isfinite(height) || !isFinitePoint(box.origin))
        return std::nullopt;
    // Scaled into the unit square, a point comes back within the box's size times the last written
    // digit (kArchivedPathMaxDigits): past kArchivedPathLargestScaledSide that is more than a
    // point's own details, and the point would come back as another. Such a path is kept as given,
    // each number with digits of its own.
    if (std::max(width, height) > kArchivedPathLargestScaledSide)
        return std::nullopt;
    BezierPath scaled = pathWithMappedPoints(path, [&box, width, height](Point p) {
        return Point{(p.x - box.origin.x) / width, (p.y - box.origin.y) / height};
    });
    return ScaledForm{box, std::move(scaled)};
}

// A number of stored text read whole: no trailing characters, nothing that is not finite.
std::optional<double> finiteNumberFromText(QStringView text)
{
    // Narrowed on the stack: these run for every archived path an open reads.
    QVarLengthArray<char, 64> bytes(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        bytes[i] = c < 0x80 ? char(c) : '?'; // nothing outside ASCII belongs to a number
    }
    double value = 0;
    const char *end = bytes.constData() + bytes.size();
    const auto [stop, error] = std::from_chars(bytes.constData(), end, value);
    if (bytes.isEmpty() || error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Up to `count` numbers of the text between the separators, read whole; none when the text holds
// another count of parts. An empty part (two separators in a row) counts, and fails, unless
// empty parts are skipped.
template <class IsSeparator>
bool finiteNumbersFromText(QStringView text, IsSeparator isSeparator, bool skipEmpty, double *numbers, int count)
{
    int found = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isSeparator(text[i]))
            continue;
        const QStringView part = text.sliced(start, i - start);
        start = i + 1;
        if (part.isEmpty() && skipEmpty)
            continue;
        if (found == count)
            return false;
        const std::optional<double> number = finiteNumberFromText(part);
        if (!number)
            return false;
        numbers[found++] = *number;
    }
    return found == count;
}

// Six numbers separated by single spaces forming an invertible transform; none otherwise.
std::optional<AffineTransform> normalizeTransformFromText(QStringView text)
{
    double numbers[kNormalizeTransformParts];
    if (!finiteNumbersFromText(text, [](QChar c) { return c == QLatin1Char(' '); }, false, numbers,
                               kNormalizeTransformParts))
        return std::nullopt;
    const AffineTransform transform{numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]};
    const std::optional<AffineTransform> inverse = transform.inverted();
    if (!inverse || !isFiniteTransform(*inverse))
        return std::nullopt;
    return transform;
}

// Rectangle text "{{x, y}, {w, h}}" read strictly: four finite numbers and nothing else, where
// the platform's lenient reader would take "nan" or stray text for 0.
std::optional<Rect> scaleRectFromText(QStringView text)
{
    const auto isSeparator = [](QChar c) {
        return c == QLatin1Char('{') || c == QLatin1Char('}') || c == QLatin1Char(',') || c == QLatin1Char(' ');
    };
    double numbers[4];
    if (!finiteNumbersFromText(text, isSeparator, true, numbers, 4))
        return std::nullopt;
    return Rect(numbers[0], numbers[1], numbers[2], numbers[3]);
}

void appendPathNumber(QString &text, int digits, double value)
{
    text += QLatin1Char(' ');
    text += compactNumberString(digits, value);
}

// Path data numbers carry `digits` significant digits, so that a unit-square outline keeps the
// precision its placement needs (the compact number text stops at 12 decimals). Written with
// to_chars: independent of the locale, shortest form, no negative zero.
void appendPathDataNumber(std::string &text, int digits, double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value == 0 ? 0.0 : value,
                                      std::chars_format::general, std::clamp(digits, 1, kArchivedPathMaxDigits + 3));
    text += ' ';
    text.append(buffer, std::size_t(result.ptr - buffer));
}

} // namespace

// The text is gathered in a buffer of the writing thread, kept from path to path, so that a path
// costs one allocation: its string.
std::optional<QString> archivedPathData(const BezierPath &path, int digits)
{
    thread_local std::string text;
    text.clear();
    Point points[3];
    for (Index i = 0; i < path.elementCount(); ++i) {
        const PathElement kind = path.elementAt(i, points);
        const int count = pathElementPointCount(kind);
        switch (kind) {
        case PathElement::MoveTo: text += text.empty() ? "M" : " M"; break;
        case PathElement::LineTo: text += " L"; break;
        case PathElement::CurveTo: text += " C"; break;
        case PathElement::QuadraticCurveTo: text += " Q"; break;
        case PathElement::ClosePath: text += text.empty() ? "Z" : " Z"; break;
        }
        for (int k = 0; k < count; ++k) {
            if (!isFinitePoint(points[k]))
                return std::nullopt;
            appendPathDataNumber(text, digits, points[k].x);
            appendPathDataNumber(text, digits, points[k].y);
        }
    }
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

CLVBezPathArchive::CLVBezPathArchive(const BezierPath &path) : path_(path) {}

CLVBezPathArchive CLVBezPathArchive::makeNormalized(const BezierPath &path)
{
    CLVBezPathArchive archive;
    double best = 0;
    Point anchor;
    double direction = 0;
    const Index searched = std::min(path.elementCount(), kNormalizeSearchElements);
    for (Index i = 0; i + 1 < searched; ++i) {
        const Point from = elementEndPoint(path, i);
        for (Index j = i + 1; j < searched; ++j) {
            const Point to = elementEndPoint(path, j);
            const double distance = distanceBetweenPoints(from, to);
            if (distance > best) {
                best = distance;
                anchor = from;
                direction = angleBetweenPoints(from, to);
            }
        }
    }
    if (!(best > kArchivedPathNormalizeMinDistance) || !std::isfinite(best))
        return archive;

    AffineTransform normalize = AffineTransform::translation(-anchor.x, -anchor.y);
    normalize.append(AffineTransform::scaling(kArchivedPathNormalizedLength / best, kArchivedPathNormalizedLength / best));
    normalize.append(AffineTransform::rotationRadians(-direction));
    archive.path_ = pathWithMappedPoints(path, [&normalize](Point p) { return normalize.transformPoint(p); });
    archive.normalizeTransform_ = normalize;
    archive.method_ = BezPathArchiveMethod::Normalized;
    return archive;
}

BezPathArchiveMethod CLVBezPathArchive::bezPathArchiveMethod_Apply()
{
    if (method_ != BezPathArchiveMethod::AsGiven || !path_)
        return method_;
    if (std::optional<ScaledForm> scaled = scaledFormOf(*path_)) {
        scaleRect_ = scaled->box;
        path_ = std::move(scaled->path);
        method_ = BezPathArchiveMethod::Scaled;
    }
    return method_;
}

void CLVBezPathArchive::unNormalizeBezierPath()
{
    if (!path_)
        return;
    if (method_ == BezPathArchiveMethod::Normalized && normalizeTransform_) {
        const std::optional<AffineTransform> place = normalizeTransform_->inverted();
        if (place)
            path_ = pathWithMappedPoints(*path_, [&place](Point p) { return place->transformPoint(p); });
    } else if (method_ == BezPathArchiveMethod::Scaled) {
        const Rect box = scaleRect_;
        path_ = pathWithMappedPoints(*path_, [&box](Point p) {
            return Point{p.x * box.size.width + box.origin.x, p.y * box.size.height + box.origin.y};
        });
    }
}

int CLVBezPathArchive::hashIndex() const
{
    return path_ ? static_cast<int>(path_->elementCount() % kArchiveStoreBinCount) : 0;
}

bool CLVBezPathArchive::targetMatches(const CLVArchiveStoreTargetO &candidate) const
{
    if (&candidate == this)
        return true;
    const auto *other = archiveTargetAs<CLVBezPathArchive>(candidate);
    if (!other || !path_ || !other->path_)
        return false;
    const Index count = path_->elementCount();
    if (count != other->path_->elementCount())
        return false;
    for (Index i = 0; i < count; ++i) {
        if (path_->elementAt(i) != other->path_->elementAt(i))
            return false;
    }

    // Both compared in the scaled form where they can take it, without changing either.
    const auto comparedForm = [](const CLVBezPathArchive &archive) -> std::pair<BezPathArchiveMethod, BezierPath> {
        if (archive.method_ == BezPathArchiveMethod::AsGiven) {
            if (std::optional<ScaledForm> scaled = scaledFormOf(*archive.path_))
                return {BezPathArchiveMethod::Scaled, std::move(scaled->path)};
        }
        return {archive.method_, *archive.path_};
    };
    const auto [mine, minePath] = comparedForm(*this);
    const auto [theirs, theirPath] = comparedForm(*other);
    if (mine == BezPathArchiveMethod::AsGiven || mine != theirs)
        return false;
    for (Index i = 0; i < count; ++i) {
        const std::span<const Point> a = minePath.elementPoints(i);
        const std::span<const Point> b = theirPath.elementPoints(i);
        for (std::size_t k = 0; k < a.size() && k < b.size(); ++k) {
            if (!(std::fabs(a[k].x - b[k].x) <= kArchivedPathPointTolerance) ||
                !(std::fabs(a[k].y - b[k].y) <= kArchivedPathPointTolerance))
                return false;
        }
    }
    return true;
}

bool CLVBezPathArchive::addArchiveMatchKey(ArchiveMatchKey &key) const
{
    // What targetMatches compares: the element kinds exactly, then the points of the form both
    // are compared in within the tolerance (the first few of them, which tell paths apart).
    constexpr int kKeyedPoints = 6;
    if (!path_) {
        key.addWhole(std::uint64_t{0});
        return true;
    }
    const Index count = path_->elementCount();
    key.addWhole(std::uint64_t(count) + 1);
    std::uint64_t kinds = 0;
    for (Index i = 0; i < count; ++i)
        kinds = kinds * 31 + std::uint64_t(path_->elementAt(i));
    key.addWhole(kinds);
    BezPathArchiveMethod method = method_;
    std::optional<BezierPath> scaledPath;
    if (method_ == BezPathArchiveMethod::AsGiven) {
        if (std::optional<ScaledForm> scaled = scaledFormOf(*path_)) {
            method = BezPathArchiveMethod::Scaled;
            scaledPath = std::move(scaled->path);
        }
    }
    key.addWhole(std::uint64_t(method));
    // A path that can only be compared as given matches no other.
    if (method == BezPathArchiveMethod::AsGiven)
        return true;
    const BezierPath &compared = scaledPath ? *scaledPath : *path_;
    int keyed = 0;
    for (Index i = 0; i < count && keyed < kKeyedPoints; ++i) {
        for (const Point &point : compared.elementPoints(i)) {
            if (keyed == kKeyedPoints)
                break;
            key.addNear(point.x, kArchivedPathPointTolerance);
            key.addNear(point.y, kArchivedPathPointTolerance);
            ++keyed;
        }
    }
    return true;
}

void CLVBezPathArchive::addDynamicProperties(PlistDictionary &propertyList, const ArchiveWriting &writing)
{
    bezPathArchiveMethod_Apply();
    const int digits = writing.digits;
    if (method_ == BezPathArchiveMethod::Scaled) {
        propertyList.insert(storedKey<kArchivedPathScaleRectKey>(), PlistValue::string(compactRectString(digits, scaleRect_)));
    } else if (normalizeTransform_) {
        const AffineTransform &t = *normalizeTransform_;
        QString text = compactNumberString(digits, t.m11);
        for (double value : {t.m12, t.m21, t.m22, t.tX, t.tY})
            appendPathNumber(text, digits, value);
        propertyList.insert(storedKey<kArchivedPathNormalizeTransformKey>(), PlistValue::string(text));
    }
}

QString CLVBezPathArchive::archiveClassName() const
{
    return QString::fromLatin1(kCLVBezPathArchiveClassName);
}

std::shared_ptr<const CLVArchiveStoreTargetO> CLVBezPathArchive::archiveCopy() const
{
    auto copy = std::make_shared<CLVBezPathArchive>(*this);
    copy->setArchiveStoreRef(nullptr);
    return copy;
}

PlistValue CLVBezPathArchive::propertyListRepresentation(const ArchiveWriting &writing)
{
    PlistValue reply = archiveMatchIndex(writing);
    if (!reply.isNone())
        return reply;

    bezPathArchiveMethod_Apply();
    // A unit-square outline placed in a large box needs more digits to land as precisely.
    int digits = writing.digits;
    const double largerSide = std::max(scaleRect_.size.width, scaleRect_.size.height);
    if (largerSide > 1 && std::isfinite(largerSide))
        digits += static_cast<int>(std::floor(std::log10(largerSide))) + 1;
    digits = std::min(digits, kArchivedPathMaxDigits);

    PlistDictionary stored;
    if (path_) {
        if (std::optional<QString> data = archivedPathData(*path_, digits))
            stored.insert(storedKey<kArchivedPathDataKey>(), PlistValue::string(*data));
    }
    return storePropertyList(std::move(stored), writing);
}

void CLVBezPathArchive::loadPropertyListRepresentation(const PlistValue &written)
{
    normalizeTransform_.reset();
    scaleRect_ = Rect();
    method_ = BezPathArchiveMethod::AsGiven;
    const std::optional<PlistDictionary> resolved = resolveDictionary(written);
    if (!resolved)
        return;

    const PlistValue &scaleRect = resolved->value(storedKey<kArchivedPathScaleRectKey>());
    const PlistValue &normalize = resolved->value(storedKey<kArchivedPathNormalizeTransformKey>());
    if (!scaleRect.isNone()) {
        if (std::optional<Rect> rect = scaleRect.isString() ? scaleRectFromText(scaleRect.toString()) : std::nullopt) {
            scaleRect_ = *rect;
            method_ = BezPathArchiveMethod::Scaled;
        }
    } else if (normalize.isString()) {
        if (std::optional<AffineTransform> transform = normalizeTransformFromText(normalize.toString())) {
            normalizeTransform_ = transform;
            method_ = BezPathArchiveMethod::Normalized;
        }
    }

    const PlistValue &data = resolved->value(storedKey<kArchivedPathDataKey>());
    if (!data.isString())
        return;
    BezierPath path;
    // The path text reader's buffer, one per loading thread, reused from path to path.
    thread_local QByteArray scratch;
    std::uint64_t flags = 0;
    parseSVGPathData(data.toString(), path, scratch, flags, nullptr, 1.0);
    path_ = std::move(path);
    unNormalizeBezierPath();
}

} // namespace velloran
