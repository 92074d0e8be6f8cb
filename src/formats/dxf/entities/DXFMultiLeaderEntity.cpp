#include "formats/dxf/entities/DXFMultiLeaderEntity.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/ColorPropertyList.h"
#include "formats/dxf/DXFPairArena.h"
#include "formats/dxf/entities/DXFGraphicBuild.h"
#include "formats/dxf/entities/DXFMTextEntity.h"
#include "foundation/Angles.h"
#include "model/group/CLVGroup.h"
#include "model/path/CLVBezier.h"
#include "model/shapes/CLVPolygon.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace velloran {

namespace {

// The blocks of the context data open with a text ending in "{" and close with "}".
constexpr std::int32_t kContextOpen = 300;
constexpr std::int32_t kLeaderOpen = 302;
constexpr std::int32_t kLeaderLineOpen = 304;
// The content types of code 172: a text, as opposed to a block or none.
constexpr std::int64_t kMultiLeaderTextContent = 2;
// A leader type (170) of 0 draws no leader lines.
constexpr std::int64_t kMultiLeaderNoLeader = 0;
// An arrow head as long as its size and a third of it wide, as CAD programs draw the default
// closed filled one.
constexpr double kArrowHalfWidthRatio = 1.0 / 6;
// Counts above this come from a damaged file.
constexpr std::size_t kMaximumLeaderPoints = 32767;

bool opens(const DXFLinePair &pair)
{
    return pair.isStringPair() && pair.stringLinePair().endsWith(QLatin1Char('{'));
}

bool closes(const DXFLinePair &pair)
{
    return pair.isStringPair() && pair.stringLinePair() == QLatin1String("}");
}

// Several of the record's codes (90, 140 to 149, 170 to 179, 290 to 299) are kept as their text
// only: their numbers are read from it.
std::optional<double> realOf(const DXFLinePair &pair)
{
    if (pair.isFloatPair())
        return pair.floatLinePair();
    if (pair.isIntegerPair())
        return double(pair.integerLinePair());
    if (pair.kind() != DXFPairKind::Plain)
        return std::nullopt;
    bool ok = false;
    const double value = pair.stringLinePair().trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

std::optional<std::int64_t> integerOf(const DXFLinePair &pair)
{
    if (pair.isIntegerPair())
        return pair.integerLinePair();
    if (pair.kind() != DXFPairKind::Plain)
        return std::nullopt;
    bool ok = false;
    const qlonglong value = pair.stringLinePair().trimmed().toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(value) : std::nullopt;
}

} // namespace

DXFMultiLeaderEntity::DXFMultiLeaderEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFEntity(pairs, index, arena)
{
    readContext(linePairsBase());
    setInformationFound(true);
}

DXFMultiLeaderEntity::~DXFMultiLeaderEntity() = default;

void DXFMultiLeaderEntity::readContext(const DXFPairList &pairs)
{
    // What the context data says of the text, then what the entity's own codes after it say.
    int depth = 0;
    bool inLeaderLine = false;
    bool textDefined = true;
    double textHeight = 0;
    double textWidth = 0;
    double textRotation = 0;
    double dogleg = 0;
    std::int64_t attachment = 1;
    std::int64_t contentType = kMultiLeaderTextContent;
    QString text;
    Point textAt;
    Point direction{1, 0};
    bool hasTextAt = false;
    Point connection;
    bool hasConnection = false;
    Point doglegVector;
    std::vector<Point> vertices;
    std::vector<std::vector<Point>> leaderLines;
    const auto finishLeader = [&] {
        // A leader's lines each run from their marked point to the leader's connection, then
        // along its dogleg.
        for (std::vector<Point> &line : leaderLines) {
            if (hasConnection)
                line.push_back(connection);
            if (hasConnection && dogleg > 0 && std::hypot(doglegVector.x, doglegVector.y) > 0) {
                const double length = std::hypot(doglegVector.x, doglegVector.y);
                line.push_back(Point{connection.x + doglegVector.x / length * dogleg, connection.y + doglegVector.y / length * dogleg});
            }
            if (line.size() >= 2)
                leaders_.push_back(Leader{std::move(line), {}});
        }
        leaderLines.clear();
        hasConnection = false;
        dogleg = 0;
        doglegVector = Point{};
    };
    double pendingX = 0;
    bool pendingHasX = false;
    for (std::size_t i = 1; i < pairs.size(); ++i) {
        const DXFLinePair &pair = *pairs[i];
        const std::int32_t code = pair.codeLinePair();
        if (opens(pair) && (code == kContextOpen || code == kLeaderOpen || code == kLeaderLineOpen)) {
            ++depth;
            if (code == kLeaderLineOpen && depth == 3) {
                inLeaderLine = true;
                vertices.clear();
            }
            continue;
        }
        if (closes(pair) && depth > 0) {
            if (inLeaderLine) {
                inLeaderLine = false;
                leaderLines.push_back(std::move(vertices));
                vertices.clear();
            } else if (depth == 2) {
                finishLeader();
            }
            --depth;
            continue;
        }
        const bool real = pair.isFloatPair();
        if (inLeaderLine) {
            if (code == 10 && real) {
                pendingX = pair.floatLinePair();
                pendingHasX = true;
            } else if (code == 20 && real && pendingHasX && vertices.size() < kMaximumLeaderPoints) {
                vertices.push_back(Point{pendingX, pair.floatLinePair()});
                pendingHasX = false;
            }
            continue;
        }
        if (depth == 2) {
            if (code == 10 && real) {
                connection.x = pair.floatLinePair();
            } else if (code == 20 && real) {
                connection.y = pair.floatLinePair();
                hasConnection = true;
            } else if (code == 11 && real) {
                doglegVector.x = pair.floatLinePair();
            } else if (code == 21 && real) {
                doglegVector.y = pair.floatLinePair();
            } else if (code == 40 && real) {
                dogleg = std::abs(pair.floatLinePair());
            }
            continue;
        }
        if (depth == 1) {
            switch (code) {
            case 41:
                if (real)
                    textHeight = pair.floatLinePair();
                break;
            case 140:
                if (const std::optional<double> size = realOf(pair))
                    arrowSize_ = std::abs(*size);
                break;
            case 290:
                if (const std::optional<std::int64_t> flag = integerOf(pair))
                    textDefined = *flag != 0;
                break;
            case 304:
                if (pair.isStringPair())
                    text = pair.stringLinePair();
                break;
            case 12:
                if (real)
                    textAt.x = pair.floatLinePair();
                break;
            case 22:
                if (real) {
                    textAt.y = pair.floatLinePair();
                    hasTextAt = true;
                }
                break;
            case 13:
                if (real)
                    direction.x = pair.floatLinePair();
                break;
            case 23:
                if (real)
                    direction.y = pair.floatLinePair();
                break;
            case 42:
                if (real)
                    textRotation = pair.floatLinePair();
                break;
            case 43:
                if (real)
                    textWidth = std::abs(pair.floatLinePair());
                break;
            case 171:
                if (const std::optional<std::int64_t> value = integerOf(pair))
                    attachment = *value;
                break;
            default:
                break;
            }
            continue;
        }
        // The entity's own codes, after its context data.
        if (code == 170 && integerOf(pair))
            drawsLeaders_ = *integerOf(pair) != kMultiLeaderNoLeader;
        else if (code == 172 && integerOf(pair))
            contentType = *integerOf(pair);
        else if (code == 42 && real && arrowSize_ == 0)
            arrowSize_ = std::abs(pair.floatLinePair());
    }
    if (!drawsLeaders_)
        leaders_.clear();
    if (contentType != kMultiLeaderTextContent || !textDefined || !hasTextAt || text.isEmpty() || !std::isfinite(textHeight)
        || textHeight <= 0)
        return;
    // The text's own record, made of what the context says, on the leader's layer.
    DXFPairArena &store = arena();
    textPairs_.push_back(store.add(DXFLinePair::codeZero(QStringLiteral("MTEXT"))));
    QString layer;
    for (const DXFLinePair *pair : pairs) {
        if (pair->codeLinePair() == 8 && pair->isStringPair()) {
            layer = pair->stringLinePair();
            break;
        }
    }
    if (!layer.isEmpty())
        textPairs_.push_back(store.add(DXFLinePair::string(8, layer)));
    const double angle = std::hypot(direction.x, direction.y) > 0 ? std::atan2(direction.y, direction.x) : textRotation;
    for (const auto &[code, value] : {std::pair{10, textAt.x}, std::pair{20, textAt.y}, std::pair{40, textHeight}})
        textPairs_.push_back(store.add(DXFLinePair::real(code, value)));
    if (std::isfinite(angle) && std::abs(angle) > 1e-9)
        textPairs_.push_back(store.add(DXFLinePair::real(50, degreesFromRadians(angle))));
    // A width of 0 leaves the text unwrapped, as its lines were written.
    if (textWidth > 0)
        textPairs_.push_back(store.add(DXFLinePair::real(41, textWidth)));
    textPairs_.push_back(store.add(DXFLinePair::integer(71, std::clamp<std::int64_t>(attachment, 1, 9))));
    textPairs_.push_back(store.add(DXFLinePair::string(1, text)));
    std::size_t at = 0;
    text_ = std::make_unique<DXFMTextEntity>(textPairs_, &at, store);
    // The box the text may take: as wide as given, else as wide as its characters at its height.
    const double width = textWidth > 0 ? textWidth : textHeight * double(text.size()) * 0.7;
    const std::int64_t column = (std::clamp<std::int64_t>(attachment, 1, 9) - 1) % 3;
    const std::int64_t row = (std::clamp<std::int64_t>(attachment, 1, 9) - 1) / 3;
    const double left = textAt.x - (column == 1 ? width / 2 : column == 2 ? width : 0);
    const double top = textAt.y + (row == 1 ? textHeight / 2 : row == 2 ? textHeight : 0);
    dxfTextBox_ = Rect(left, top - textHeight, width, textHeight);
    hasTextBox_ = true;
}

void DXFMultiLeaderEntity::crosslink(const DXFCrosslinkContext &context)
{
    DXFEntity::crosslink(context);
    heads_.clear();
    for (Leader &leader : leaders_) {
        leader.points.clear();
        for (const Point p : leader.dxfPoints)
            leader.points.push_back(context.clvPoint(p.x, p.y));
        if (arrowSize_ <= 0)
            continue;
        // The head points at the first point, along the line from the second.
        const Point tip = leader.dxfPoints[0];
        const Point from = leader.dxfPoints[1];
        const double length = std::hypot(from.x - tip.x, from.y - tip.y);
        if (!(length > 0))
            continue;
        const Point along{(from.x - tip.x) / length, (from.y - tip.y) / length};
        const Point base{tip.x + along.x * arrowSize_, tip.y + along.y * arrowSize_};
        const double half = arrowSize_ * kArrowHalfWidthRatio;
        heads_.push_back({context.clvPoint(tip.x, tip.y), context.clvPoint(base.x - along.y * half, base.y + along.x * half),
                          context.clvPoint(base.x + along.y * half, base.y - along.x * half)});
    }
    if (text_)
        text_->crosslink(context);
}

std::shared_ptr<CLVGraphic> DXFMultiLeaderEntity::clvGraphicWithZone()
{
    DXFGraphicBuild &build = DXFGraphicBuild::current();
    std::vector<std::shared_ptr<CLVGraphic>> parts;
    for (const Leader &leader : leaders_) {
        auto line = std::make_shared<CLVBezier>();
        BezierPath path;
        path.moveTo(leader.points[0]);
        for (std::size_t i = 1; i < leader.points.size(); ++i)
            path.lineTo(leader.points[i]);
        line->setBezPath(std::move(path));
        styleBuiltGraphic(*line);
        line->invalidateBounds();
        parts.push_back(std::move(line));
    }
    for (const std::vector<Point> &head : heads_) {
        auto shape = std::make_shared<CLVPolygon>();
        styleBuiltGraphic(*shape);
        CLVMutableGraphicStyle style(*shape->graphicStyle());
        // The colour passes once through its stored form, as every fill colour a file keeps does.
        const std::optional<PlistDictionary> stored = propertyListFromColor(dxfColor().color(true, trueColorSpace()));
        style.setDrawsFill(true);
        style.setFillColor(stored ? colorFromPropertyList(PlistValue(*stored)) : std::nullopt);
        style.setDrawsLine(false);
        shape->setGraphicStyle(build.sharedStyle(style));
        BezierPath path;
        path.moveTo(head[0]);
        path.lineTo(head[1]);
        path.lineTo(head[2]);
        path.closePath();
        shape->setBezPath(std::move(path));
        shape->invalidateBounds();
        parts.push_back(std::move(shape));
    }
    if (text_) {
        text_->setDXFColor(dxfColor());
        if (std::shared_ptr<CLVGraphic> text = text_->clvGraphicWithZone())
            parts.push_back(std::move(text));
    }
    if (parts.empty())
        return keepBuiltGraphic(nullptr);
    if (parts.size() == 1)
        return keepBuiltGraphic(std::move(parts.front()));
    auto group = std::make_shared<CLVGroup>();
    for (std::shared_ptr<CLVGraphic> &part : parts) {
        build.chargeGraphics(1);
        build.tagGraphic(*part);
        group->groupAddGraphic(part);
    }
    group->invalidateBounds();
    return keepBuiltGraphic(std::move(group));
}

Rect DXFMultiLeaderEntity::dxfBounds() const
{
    bool any = hasTextBox_;
    double minX = hasTextBox_ ? dxfTextBox_.minX() : 0;
    double minY = hasTextBox_ ? dxfTextBox_.minY() : 0;
    double maxX = hasTextBox_ ? dxfTextBox_.maxX() : 0;
    double maxY = hasTextBox_ ? dxfTextBox_.maxY() : 0;
    for (const Leader &leader : leaders_) {
        for (const Point p : leader.dxfPoints) {
            minX = any ? std::min(minX, p.x) : p.x;
            minY = any ? std::min(minY, p.y) : p.y;
            maxX = any ? std::max(maxX, p.x) : p.x;
            maxY = any ? std::max(maxY, p.y) : p.y;
            any = true;
        }
    }
    if (!any)
        return DXFEntity::dxfBounds();
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

} // namespace velloran
