#include "formats/dxf/entities/DXFMultiLeaderEntity.h"

#include "attributes/CLVGraphicStyle.h"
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

// What the context data says of the content's text; the entity's own code 172 says whether the
// content is a text at all.
struct DXFMultiLeaderText {
    bool defined = true;
    double height = 0;
    double width = 0;
    double rotation = 0;
    std::int64_t attachment = 1;
    std::int64_t contentType = kMultiLeaderTextContent;
    QString text;
    Point at;
    bool hasAt = false;
    Point direction{1, 0};

    [[nodiscard]] bool drawn() const
    {
        return contentType == kMultiLeaderTextContent && defined && hasAt && !text.isEmpty() && std::isfinite(height) && height > 0;
    }

    // A pair of the context block itself; its arrow size goes to the entity's field.
    void read(const DXFLinePair &pair, double &arrowSize)
    {
        const bool real = pair.isFloatPair();
        const double value = real ? pair.floatLinePair() : 0;
        switch (pair.codeLinePair()) {
        case 41:
            if (real)
                height = value;
            break;
        case 140:
            if (const std::optional<double> size = realOf(pair))
                arrowSize = std::abs(*size);
            break;
        case 290:
            if (const std::optional<std::int64_t> flag = integerOf(pair))
                defined = *flag != 0;
            break;
        case 304:
            if (pair.isStringPair())
                text = pair.stringLinePair();
            break;
        case 12:
            if (real)
                at.x = value;
            break;
        case 22:
            if (real) {
                at.y = value;
                hasAt = true;
            }
            break;
        case 13:
            if (real)
                direction.x = value;
            break;
        case 23:
            if (real)
                direction.y = value;
            break;
        case 42:
            if (real)
                rotation = value;
            break;
        case 43:
            if (real)
                width = std::abs(value);
            break;
        case 171:
            if (const std::optional<std::int64_t> number = integerOf(pair))
                attachment = *number;
            break;
        default:
            break;
        }
    }
};

namespace {

// What the context data says of the leaders as its pairs come: the blocks it is in, the leader
// line being read, and the connection and dogleg of the leader whose lines end there.
class MultiLeaderReading {
public:
    DXFMultiLeaderText text;
    // The lines of the leaders finished, each from its marked point.
    std::vector<std::vector<Point>> leaders;

    // One pair of the record after its entity type; the arrow size and whether leaders are drawn
    // go to the entity's own fields.
    void read(const DXFLinePair &pair, double &arrowSize, bool &drawsLeaders)
    {
        const std::int32_t code = pair.codeLinePair();
        if (opens(pair) && (code == kContextOpen || code == kLeaderOpen || code == kLeaderLineOpen)) {
            ++depth_;
            if (code == kLeaderLineOpen && depth_ == 3) {
                inLeaderLine_ = true;
                vertices_.clear();
            }
            return;
        }
        if (closes(pair) && depth_ > 0) {
            if (inLeaderLine_) {
                inLeaderLine_ = false;
                leaderLines_.push_back(std::move(vertices_));
                vertices_.clear();
            } else if (depth_ == 2) {
                finishLeader();
            }
            --depth_;
            return;
        }
        if (inLeaderLine_)
            readVertex(pair);
        else if (depth_ == 2)
            readLeader(pair);
        else if (depth_ == 1)
            text.read(pair, arrowSize);
        else
            readEntityCode(pair, arrowSize, drawsLeaders);
    }

private:
    void readVertex(const DXFLinePair &pair)
    {
        if (!pair.isFloatPair())
            return;
        if (pair.codeLinePair() == 10) {
            pendingX_ = pair.floatLinePair();
            pendingHasX_ = true;
        } else if (pair.codeLinePair() == 20 && pendingHasX_ && vertices_.size() < kMaximumLeaderPoints) {
            vertices_.push_back(Point{pendingX_, pair.floatLinePair()});
            pendingHasX_ = false;
        }
    }

    void readLeader(const DXFLinePair &pair)
    {
        if (!pair.isFloatPair())
            return;
        const double value = pair.floatLinePair();
        switch (pair.codeLinePair()) {
        case 10:
            connection_.x = value;
            break;
        case 20:
            connection_.y = value;
            hasConnection_ = true;
            break;
        case 11:
            doglegVector_.x = value;
            break;
        case 21:
            doglegVector_.y = value;
            break;
        case 40:
            dogleg_ = std::abs(value);
            break;
        default:
            break;
        }
    }

    // The entity's own codes, after its context data.
    void readEntityCode(const DXFLinePair &pair, double &arrowSize, bool &drawsLeaders)
    {
        const std::int32_t code = pair.codeLinePair();
        if (code == 170 && integerOf(pair))
            drawsLeaders = *integerOf(pair) != kMultiLeaderNoLeader;
        else if (code == 172 && integerOf(pair))
            text.contentType = *integerOf(pair);
        else if (code == 42 && pair.isFloatPair() && arrowSize == 0)
            arrowSize = std::abs(pair.floatLinePair());
    }

    // A leader's lines each run from their marked point to the leader's connection, then along
    // its dogleg.
    void finishLeader()
    {
        const double doglegLength = std::hypot(doglegVector_.x, doglegVector_.y);
        for (std::vector<Point> &line : leaderLines_) {
            if (hasConnection_)
                line.push_back(connection_);
            if (hasConnection_ && dogleg_ > 0 && doglegLength > 0)
                line.push_back(Point{connection_.x + doglegVector_.x / doglegLength * dogleg_,
                                     connection_.y + doglegVector_.y / doglegLength * dogleg_});
            if (line.size() >= 2)
                leaders.push_back(std::move(line));
        }
        leaderLines_.clear();
        hasConnection_ = false;
        dogleg_ = 0;
        doglegVector_ = Point{};
    }

    int depth_ = 0;
    bool inLeaderLine_ = false;
    std::vector<Point> vertices_;
    double pendingX_ = 0;
    bool pendingHasX_ = false;
    std::vector<std::vector<Point>> leaderLines_;
    Point connection_;
    bool hasConnection_ = false;
    Point doglegVector_;
    double dogleg_ = 0;
};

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
    MultiLeaderReading reading;
    for (std::size_t i = 1; i < pairs.size(); ++i)
        reading.read(*pairs[i], arrowSize_, drawsLeaders_);
    if (drawsLeaders_)
        for (std::vector<Point> &line : reading.leaders)
            leaders_.push_back(Leader{std::move(line), {}});
    if (reading.text.drawn())
        makeContextText(reading.text, pairs);
}

void DXFMultiLeaderEntity::makeContextText(const DXFMultiLeaderText &context, const DXFPairList &pairs)
{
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
    const double angle = std::hypot(context.direction.x, context.direction.y) > 0 ? std::atan2(context.direction.y, context.direction.x)
                                                                                   : context.rotation;
    for (const auto &[code, value] : {std::pair{10, context.at.x}, std::pair{20, context.at.y}, std::pair{40, context.height}})
        textPairs_.push_back(store.add(DXFLinePair::real(code, value)));
    if (std::isfinite(angle) && std::abs(angle) > 1e-9)
        textPairs_.push_back(store.add(DXFLinePair::real(50, degreesFromRadians(angle))));
    // A width of 0 leaves the text unwrapped, as its lines were written.
    if (context.width > 0)
        textPairs_.push_back(store.add(DXFLinePair::real(41, context.width)));
    const std::int64_t attachment = std::clamp<std::int64_t>(context.attachment, 1, 9);
    textPairs_.push_back(store.add(DXFLinePair::integer(71, attachment)));
    textPairs_.push_back(store.add(DXFLinePair::string(1, context.text)));
    std::size_t at = 0;
    text_ = std::make_unique<DXFMTextEntity>(textPairs_, &at, store);
    // The box the text may take: as wide as given, else as wide as its characters at its height.
    const double width = context.width > 0 ? context.width : context.height * double(context.text.size()) * 0.7;
    const std::int64_t column = (attachment - 1) % 3;
    const std::int64_t row = (attachment - 1) / 3;
    const double left = context.at.x - (column == 1 ? width / 2 : column == 2 ? width : 0);
    const double top = context.at.y + (row == 1 ? context.height / 2 : row == 2 ? context.height : 0);
    dxfTextBox_ = Rect(left, top - context.height, width, context.height);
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
        styleBuiltFill(*shape);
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
    return keepBuiltGraphic(build.groupOfBuiltParts(parts));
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
