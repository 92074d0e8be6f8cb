#include "foundation/SvgPathData.h"

#include "foundation/Angles.h"
#include "foundation/ArcAppending.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/PlaneGeometry.h"
#include "platform/AffineTransform.h"

#include <QStringEncoder>

#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace velloran {

namespace {

// Arc conversion limits: points this close (squared distance) give no arc, a radius this small
// gives a line, and a centre ratio this small puts the centre on the chord's midpoint.
constexpr double kSvgArcCoincidentSquared = 2e-6;
constexpr double kSvgArcMinimumRadius = 5e-4;
constexpr double kSvgArcCentreRatioFloor = 2e-6;
constexpr double kSvgArcFlagThreshold = 0.001;

// Points per unit of the absolute units; px and plain numbers take the caller's scale instead.
constexpr double kSvgPointsPerPica = 12;
constexpr double kSvgPointsPerInch = 72;
constexpr double kSvgPointsPerCentimetre = 28.34646;
constexpr double kSvgPointsPerMillimetre = 2.834646;
constexpr double kSvgPointsPerEm = 12;
constexpr double kSvgPointsPerEx = 9;

constexpr int kSvgMaxNumbers = 7;

enum class SvgPathCommand : std::uint8_t {
    None,
    MoveTo,
    LineTo,
    Horizontal,
    Vertical,
    Cubic,
    SmoothCubic,
    Quadratic,
    SmoothQuadratic,
    Arc,
    Close,
};

struct SvgCommandLetter {
    SvgPathCommand command = SvgPathCommand::None;
    bool relative = false;
    std::uint64_t code = 0;
    int numberCount = 0;
};

std::optional<SvgCommandLetter> svgCommandForLetter(char letter)
{
    const bool relative = letter >= 'a' && letter <= 'z';
    const std::uint64_t relativeBit = relative ? kSvgPathRelativeBit : 0;
    switch (letter) {
    case 'M':
    case 'm':
        return SvgCommandLetter{SvgPathCommand::MoveTo, relative, kSvgPathMoveCode | relativeBit, 2};
    case 'L':
    case 'l':
        return SvgCommandLetter{SvgPathCommand::LineTo, relative, kSvgPathLineCode | relativeBit, 2};
    case 'H':
    case 'h':
        return SvgCommandLetter{SvgPathCommand::Horizontal, relative, kSvgPathHorizontalCode | relativeBit, 1};
    case 'V':
    case 'v':
        return SvgCommandLetter{SvgPathCommand::Vertical, relative, kSvgPathVerticalCode | relativeBit, 1};
    case 'C':
    case 'c':
        return SvgCommandLetter{SvgPathCommand::Cubic, relative, kSvgPathCubicCode | relativeBit, 6};
    case 'S':
    case 's':
        return SvgCommandLetter{SvgPathCommand::SmoothCubic, relative, kSvgPathSmoothCubicCode | relativeBit, 4};
    case 'Q':
    case 'q':
        return SvgCommandLetter{SvgPathCommand::Quadratic, relative, kSvgPathQuadraticCode | relativeBit, 4};
    case 'T':
    case 't':
        return SvgCommandLetter{SvgPathCommand::SmoothQuadratic, relative, kSvgPathSmoothQuadraticCode | relativeBit, 2};
    case 'A':
    case 'a':
        return SvgCommandLetter{SvgPathCommand::Arc, relative, kSvgPathArcCode | relativeBit, 7};
    case 'Z':
    case 'z':
        return SvgCommandLetter{SvgPathCommand::Close, false, kSvgPathCloseCode, 0};
    default:
        return std::nullopt;
    }
}

bool isSvgSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ','; }
bool isSvgDigit(char c) { return c >= '0' && c <= '9'; }
bool isSvgSign(char c) { return c == '+' || c == '-'; }
// The characters that may follow a command letter written directly after a number.
bool startsSvgNumber(char c) { return isSvgDigit(c) || isSvgSign(c) || c == '.'; }

// The letters of px, pt, pc, in, cm, mm, em and ex.
bool isSvgUnitLetter(char c)
{
    switch (c) {
    case 'c':
    case 'e':
    case 'i':
    case 'm':
    case 'n':
    case 'p':
    case 't':
    case 'x':
        return true;
    default:
        return false;
    }
}

// Whether the letter at i, written directly after a number, is a command rather than the start
// of a unit. Only c, m and t are both; they are commands when their first number (or the end of
// the text) follows at once, so that 10mm stays a length. Every other command letter is a command
// wherever it stands.
bool svgLetterIsCommandAt(const char *s, Index n, Index i)
{
    if (!svgCommandForLetter(s[i]))
        return false;
    if (!isSvgUnitLetter(s[i]))
        return true;
    return i + 1 == n || startsSvgNumber(s[i + 1]);
}

// The end of the number that starts at i: an optional sign, digits with at most one point, and an
// exponent with its own sign. A sign elsewhere or a second point starts the next number; an e that
// begins em or ex is left for the unit.
Index scanSvgNumber(const char *s, Index n, Index i, bool &hasDigits)
{
    Index j = i;
    if (isSvgSign(s[j]))
        ++j;
    bool point = false;
    bool exponent = false;
    hasDigits = false;
    while (j < n) {
        const char c = s[j];
        if (isSvgDigit(c)) {
            if (!exponent)
                hasDigits = true;
            ++j;
        } else if (c == '.' && !point && !exponent) {
            point = true;
            ++j;
        } else if ((c == 'e' || c == 'E') && hasDigits && !exponent
                   && !(c == 'e' && j + 1 < n && (s[j + 1] == 'm' || s[j + 1] == 'x'))) {
            exponent = true;
            ++j;
            if (j < n && isSvgSign(s[j]))
                ++j;
        } else {
            break;
        }
    }
    return j;
}

// The decimal value of the number text; nothing when it is beyond a double's range. A value too
// small to represent reads as 0.
std::optional<double> readSvgNumber(const char *begin, const char *end)
{
    if (begin < end && *begin == '+')
        ++begin;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec == std::errc::result_out_of_range) {
        for (const char *p = begin; p + 1 < end; ++p) {
            if ((*p == 'e' || *p == 'E') && p[1] == '-')
                return 0.0;
        }
        return std::nullopt;
    }
    return ec == std::errc() ? value : 0.0;
}

// The factor of a two-letter unit; nothing for an unknown one.
std::optional<double> svgUnitFactor(char first, char second, double scale)
{
    const auto is = [&](const char *unit) { return first == unit[0] && second == unit[1]; };
    if (is("px"))
        return scale;
    if (is("pt"))
        return 1.0;
    if (is("pc"))
        return kSvgPointsPerPica;
    if (is("in"))
        return kSvgPointsPerInch;
    if (is("cm"))
        return kSvgPointsPerCentimetre;
    if (is("mm"))
        return kSvgPointsPerMillimetre;
    if (is("em"))
        return kSvgPointsPerEm;
    if (is("ex"))
        return kSvgPointsPerEx;
    return std::nullopt;
}

Point reflectedSvgControl(Point control, Point about) { return about * 2 - control; }

// The command interpreter: collects numbers for the active command and carries it out.
class SvgPathInterpreter {
public:
    SvgPathInterpreter(BezierPath &path, std::uint64_t &flags, std::vector<SvgArcElements> *arcs)
        : path_(path), flags_(flags), arcs_(arcs)
    {
    }

    bool commandLetter(const SvgCommandLetter &letter, CLVError *error)
    {
        if (lacksNumbers())
            return setSVGIllegalCharacterError(error);
        active_ = letter;
        count_ = 0;
        activeHasRun_ = false;
        if (letter.command == SvgPathCommand::Close)
            close(); // adds the close's code with the close bits
        else
            flags_ |= letter.code;
        return true;
    }

    // raw is the number as written, scaled the number after its unit or the scale.
    bool number(double raw, double scaled, CLVError *error)
    {
        // Nothing can take a number before the first command or after a close.
        if (active_.numberCount == 0 || count_ >= kSvgMaxNumbers)
            return setSVGParseError(error);
        raw_[size_t(count_)] = raw;
        scaled_[size_t(count_)] = scaled;
        if (++count_ == active_.numberCount) {
            carryOut();
            count_ = 0;
            activeHasRun_ = true;
        }
        return true;
    }

private:
    [[nodiscard]] bool lacksNumbers() const
    {
        return active_.numberCount > 0 && (count_ > 0 || !activeHasRun_);
    }

    [[nodiscard]] Point pointAt(int index, Point base) const
    {
        return {base.x + scaled_[size_t(index)], base.y + scaled_[size_t(index + 1)]};
    }

    void close()
    {
        flags_ |= (flags_ & kSvgPathFirstClose) ? kSvgPathLaterClose : kSvgPathFirstClose;
        path_.closePath();
        current_ = subpathStart_;
        lastCommand_ = SvgPathCommand::Close;
    }

    void appendCubic(Point control1, Point control2, Point end)
    {
        path_.curveTo(end, control1, control2);
        flags_ |= kSvgPathAppendedCurve;
        current_ = end;
    }

    void appendLine(Point end)
    {
        path_.lineTo(end);
        flags_ |= kSvgPathAppendedLine;
        current_ = end;
    }

    void carryOut()
    {
        // Absolute numbers are added to negative zero, the one base that gives every number
        // back as written: a written -0 stays -0 (0 + -0 would be 0), so a path's text reads
        // back to the same text.
        const Point base = active_.relative ? current_ : Point{-0.0, -0.0};
        const SvgPathCommand previous = lastCommand_;
        switch (active_.command) {
        case SvgPathCommand::MoveTo:
            current_ = subpathStart_ = pointAt(0, base);
            path_.moveTo(current_);
            // Further pairs draw lines, of the same relativity.
            active_.command = SvgPathCommand::LineTo;
            active_.code = kSvgPathLineCode | (active_.relative ? kSvgPathRelativeBit : 0);
            lastCommand_ = SvgPathCommand::MoveTo;
            return;
        case SvgPathCommand::LineTo:
            appendLine(pointAt(0, base));
            break;
        case SvgPathCommand::Horizontal:
            appendLine({base.x + scaled_[0], current_.y});
            break;
        case SvgPathCommand::Vertical:
            appendLine({current_.x, base.y + scaled_[0]});
            break;
        case SvgPathCommand::Cubic:
            lastControl_ = pointAt(2, base);
            appendCubic(pointAt(0, base), lastControl_, pointAt(4, base));
            break;
        case SvgPathCommand::SmoothCubic: {
            const bool follows = previous == SvgPathCommand::Cubic || previous == SvgPathCommand::SmoothCubic;
            const Point control1 = follows ? reflectedSvgControl(lastControl_, current_) : current_;
            lastControl_ = pointAt(0, base);
            appendCubic(control1, lastControl_, pointAt(2, base));
            break;
        }
        case SvgPathCommand::Quadratic:
        case SvgPathCommand::SmoothQuadratic: {
            const bool smooth = active_.command == SvgPathCommand::SmoothQuadratic;
            const bool follows = previous == SvgPathCommand::Quadratic || previous == SvgPathCommand::SmoothQuadratic;
            const Point control = !smooth ? pointAt(0, base) : follows ? reflectedSvgControl(lastControl_, current_) : current_;
            const Point end = pointAt(smooth ? 0 : 2, base);
            // The cubic that traces the quadratic exactly: controls two thirds of the way from
            // each end towards the quadratic's control.
            const Point start = current_;
            lastControl_ = control;
            appendCubic(start + (control - start) * (2.0 / 3.0), end + (control - end) * (2.0 / 3.0), end);
            break;
        }
        case SvgPathCommand::Arc: {
            // The scale and units reach the radii and the end; rotation and flags are as written.
            const Point end = pointAt(5, base);
            const Index before = path_.elementCount();
            appendSVGArc(path_, current_, end, {scaled_[0], scaled_[1]}, raw_[2], raw_[3], raw_[4]);
            if (arcs_ && path_.elementCount() - before > 1)
                arcs_->push_back({before, path_.elementCount() - before});
            flags_ |= kSvgPathAppendedArc;
            current_ = end;
            break;
        }
        case SvgPathCommand::Close:
        case SvgPathCommand::None:
            return;
        }
        lastCommand_ = active_.command;
    }

    BezierPath &path_;
    std::uint64_t &flags_;
    std::vector<SvgArcElements> *arcs_;
    Point current_;
    Point subpathStart_;
    Point lastControl_;
    SvgCommandLetter active_;
    SvgPathCommand lastCommand_ = SvgPathCommand::None;
    bool activeHasRun_ = false;
    int count_ = 0;
    std::array<double, kSvgMaxNumbers> raw_{};
    std::array<double, kSvgMaxNumbers> scaled_{};
};

// The scan over the UTF-8 bytes: separators, numbers with their units, command letters.
bool scanSvgPathBytes(const char *s, Index n, BezierPath &path, std::uint64_t &flags, CLVError *error, double scale,
                      std::vector<SvgArcElements> *arcs)
{
    SvgPathInterpreter interpreter(path, flags, arcs);
    Index i = 0;
    while (i < n) {
        const char c = s[i];
        if (isSvgSeparator(c)) {
            ++i;
            continue;
        }
        if (startsSvgNumber(c)) {
            bool hasDigits = false;
            const Index end = scanSvgNumber(s, n, i, hasDigits);
            if (!hasDigits)
                return setSVGIllegalCharacterError(error); // a lone sign or point
            const std::optional<double> raw = readSvgNumber(s + i, s + end);
            if (!raw)
                return setSVGParseError(error);
            i = end;
            double factor = scale;
            if (i < n && isSvgUnitLetter(s[i]) && !svgLetterIsCommandAt(s, n, i)) {
                // A unit has exactly two letters; a third that is not a command is one too many.
                const bool twoLetters = i + 1 < n && isSvgUnitLetter(s[i + 1]);
                if (!twoLetters || (i + 2 < n && isSvgUnitLetter(s[i + 2]) && !svgLetterIsCommandAt(s, n, i + 2)))
                    return setSVGUnitsError(error);
                const std::optional<double> unitFactor = svgUnitFactor(s[i], s[i + 1], scale);
                if (!unitFactor)
                    return setSVGUnitsError(error);
                factor = *unitFactor;
                i += 2;
            }
            const double scaled = *raw * factor;
            if (!std::isfinite(scaled))
                return setSVGParseError(error);
            if (!interpreter.number(*raw, scaled, error))
                return false;
            continue;
        }
        const std::optional<SvgCommandLetter> letter = svgCommandForLetter(c);
        if (!letter)
            return setSVGIllegalCharacterError(error);
        if (!interpreter.commandLetter(*letter, error))
            return false;
        ++i;
    }
    return true;
}

} // namespace

bool parseSVGPathData(QStringView text, BezierPath &path, QByteArray &scratch, std::uint64_t &flags, CLVError *error,
                      double scale, std::vector<SvgArcElements> *arcs)
{
    QStringEncoder encoder(QStringEncoder::Utf8);
    const qsizetype room = encoder.requiredSpace(text.size()) + 1;
    if (scratch.size() < room) {
        const qsizetype kept = scratch.size();
        scratch.resize(room);
        clearBytes(scratch.data() + kept, size_t(room - kept));
    }
    char *bytes = scratch.data();
    const char *end = encoder.appendToBuffer(bytes, text);
    bool parsed = true;
    if (!encoder.hasError())
        parsed = scanSvgPathBytes(bytes, Index(end - bytes), path, flags, error, scale, arcs);
    // Only what this call wrote: the rest was cleared when it was last used, and a buffer kept
    // per thread may have grown far beyond this path once.
    clearBytes(bytes, size_t(end - bytes));
    return parsed;
}

void appendSVGArc(BezierPath &path, Point currentPoint, Point endPoint, Size radii, double rotationDegrees,
                  double largeArcFlag, double sweepFlag)
{
    const double dx = currentPoint.x - endPoint.x;
    const double dy = currentPoint.y - endPoint.y;
    if (!(dx * dx + dy * dy > kSvgArcCoincidentSquared))
        return;
    double rx = std::fabs(radii.width);
    double ry = std::fabs(radii.height);
    if (!(rx > kSvgArcMinimumRadius) || !(ry > kSvgArcMinimumRadius) || !std::isfinite(rotationDegrees)) {
        path.lineTo(endPoint);
        return;
    }

    // Endpoint to centre conversion (SVG 1.1, F.6.5), with the radii grown until the ellipse
    // reaches both points (F.6.6).
    const double phi = normalizeAngle(radiansFromDegrees(rotationDegrees));
    const double cosPhi = std::cos(phi);
    const double sinPhi = std::sin(phi);
    const double x1 = cosPhi * dx / 2 + sinPhi * dy / 2;
    const double y1 = -sinPhi * dx / 2 + cosPhi * dy / 2;
    const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    if (lambda > 1) {
        const double grow = std::sqrt(lambda);
        rx *= grow;
        ry *= grow;
    }
    const double rx2 = rx * rx;
    const double ry2 = ry * ry;
    const double denominator = rx2 * y1 * y1 + ry2 * x1 * x1;
    const double ratio = (rx2 * ry2 - rx2 * y1 * y1 - ry2 * x1 * x1) / denominator;
    double coefficient = ratio > kSvgArcCentreRatioFloor ? std::sqrt(ratio) : 0;
    if ((largeArcFlag > kSvgArcFlagThreshold) == (sweepFlag > kSvgArcFlagThreshold))
        coefficient = -coefficient;
    const double cx1 = coefficient * rx * y1 / ry;
    const double cy1 = -coefficient * ry * x1 / rx;
    const Point centre{cosPhi * cx1 - sinPhi * cy1 + (currentPoint.x + endPoint.x) / 2,
                       sinPhi * cx1 + cosPhi * cy1 + (currentPoint.y + endPoint.y) / 2};
    if (!isFinitePoint(centre) || !std::isfinite(rx) || !std::isfinite(ry)) {
        path.lineTo(endPoint);
        return;
    }

    const Point startVector{(x1 - cx1) / rx, (y1 - cy1) / ry};
    const Point endVector{(-x1 - cx1) / rx, (-y1 - cy1) / ry};
    const double theta1 = normalizeAngle(angleBetweenVectors({1, 0}, startVector));
    const double delta = normalizeAngle(angleBetweenVectors(startVector, endVector));

    // The arc on the unit circle, then stretched, turned and moved onto the ellipse.
    BezierPath unitArc;
    unitArc.moveTo({std::cos(theta1), std::sin(theta1)});
    const bool clockwise = !(sweepFlag > kSvgArcFlagThreshold);
    clvAppendBezierPathWithArcWithCenter(unitArc, kZeroPoint, 1, degreesFromRadians(theta1),
                                         degreesFromRadians(normalizeAngle(theta1 + delta)), clockwise);
    AffineTransform placement = AffineTransform::translation(centre.x, centre.y);
    placement.rotateByRadians(phi);
    placement.scale(rx, ry);
    unitArc.transform(placement);
    spliceAnArcPath(path, unitArc);
}

} // namespace velloran
