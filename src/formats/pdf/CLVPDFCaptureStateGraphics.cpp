// The capture state's line width, caps and joins, dashes, transforms and ExtGState changes.
#include "formats/pdf/CLVPDFCaptureState.h"

#include "formats/pdf/CLVPDFResourceContent.h"
#include "formats/pdf/reader/PdfContentScanner.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

double meanScale(const AffineTransform &t)
{
    return (std::fabs(t.m11) + std::fabs(t.m22)) / 2;
}

// How much a transformation scales lengths along a path, whichever way it runs (exactly, for
// turns and even scalings): the square root of its determinant's size.
double lengthScale(const AffineTransform &t)
{
    const double scale = std::sqrt(std::fabs(t.m11 * t.m22 - t.m12 * t.m21));
    return std::isfinite(scale) ? scale : 1.0;
}

double widthRule(double width)
{
    // A hairline (or a rotation by 90 degrees, whose a and d are 0) draws one point wide.
    return width < CLVPDFCaptureState::kThinLineWidth || !std::isfinite(width) ? 1.0 : width;
}

LineCap capOf(std::int64_t code)
{
    return code == 0 ? LineCap::Butt : code == 1 ? LineCap::Round : LineCap::Square;
}

LineJoin joinOf(std::int64_t code)
{
    return code == 0 ? LineJoin::Miter : code == 1 ? LineJoin::Round : LineJoin::Bevel;
}

// An integer operand as a line cap or join code. Anything else (a real, a name, a string, an
// array, a reference that cannot be read) is no code, and neither is an integer no 64-bit code
// holds: the largest ones read back as 2^63, which must not be converted.
std::optional<std::int64_t> integerOf(const PdfObject &object)
{
    if (object.type() != PdfObject::Type::Integer)
        return std::nullopt;
    const std::optional<double> value = object.number();
    if (!value || !(*value >= -0x1p63 && *value < 0x1p63))
        return std::nullopt;
    return std::int64_t(*value);
}

} // namespace

void CLVPDFCaptureState::setNonZeroWinding()
{
    m_style.setCLVWindingRule(WindingRule::NonZero);
}

void CLVPDFCaptureState::setEvenOddWinding()
{
    m_style.setCLVWindingRule(WindingRule::EvenOdd);
}

void CLVPDFCaptureState::setLineWidthCaptureState(double width)
{
    m_hairline = width < kThinLineOperand;
    m_style.setLineWidth(m_hairline ? 1.0 : widthRule(width * meanScale(m_transform)));
}

void CLVPDFCaptureState::scaleLineWidthWithCatTransform(const AffineTransform &transform)
{
    if (!m_hairline)
        m_style.setLineWidth(widthRule(m_style.lineWidth() * meanScale(transform)));
}

void CLVPDFCaptureState::scaleDashWithCatTransform(const AffineTransform &transform)
{
    const double scale = lengthScale(transform);
    if (!m_dash->dash() || !(scale > 0) || std::fabs(scale - 1) < 1e-12)
        return;
    auto scaled = std::make_shared<CLVMutableDashPattern>(*m_dash);
    std::vector<double> lengths = scaled->patternDash();
    for (double &length : lengths)
        length *= scale;
    scaled->setPatternDash(std::move(lengths));
    m_dash = scaled;
}

void CLVPDFCaptureState::setMiterLimitWithPDFReal(double limit)
{
    m_style.setMiterLimit(limit);
}

void CLVPDFCaptureState::setLineCapStyleWithPDFInt(std::int64_t cap)
{
    m_style.setLineCapStyle(capOf(cap));
}

void CLVPDFCaptureState::setLineJoinStyleWithPDFInt(std::int64_t join)
{
    m_style.setLineJoinStyle(joinOf(join));
}

void CLVPDFCaptureState::setDashPatternWithScannerStack(PdfContentScanner &scanner)
{
    if (scanner.operandCount() == 0) {
        if (m_dash->dash()) {
            auto off = std::make_shared<CLVMutableDashPattern>(*m_dash);
            off->setDash(false);
            m_dash = off;
        }
        return;
    }
    const PdfObject phase = scanner.popObject();
    if (m_dash->dash()) {
        auto off = std::make_shared<CLVMutableDashPattern>(*m_dash);
        off->setDash(false);
        m_dash = off;
    }
    const std::optional<double> distance = phase.number();
    if (!distance)
        return;
    const auto array = scanner.popArray();
    if (!array)
        return;
    setDashPatternWithArray(*array);
    // The phase is a distance into the pattern; the pattern keeps it as a share of its period.
    const double period = m_dash->totalDashLength();
    if (m_dash->dash() && std::isfinite(*distance) && period > 0) {
        auto phased = std::make_shared<CLVMutableDashPattern>(*m_dash);
        double into = std::fmod(*distance, period);
        if (into < 0)
            into += period;
        phased->setPhaseDash(into / period);
        m_dash = phased;
    }
}

void CLVPDFCaptureState::setDashPatternWithArray(const PdfObject &array)
{
    const int n = array.count();
    if (n == 0)
        return;
    // The lengths are in user space: on the page, scaled as the line width is (a hairline's
    // dashes too).
    const double scale = lengthScale(m_transform);
    std::vector<double> lengths(std::size_t(n), 0.0);
    for (int i = 0; i < n; ++i) {
        const auto v = array.at(i).number();
        if (!v)
            break;
        lengths[std::size_t(i)] = *v * (scale > 0 ? scale : 1.0);
    }
    // An odd count repeats with dashes and spaces swapped: spelled out twice it means the same,
    // and every graphic's dashing (a line's own walk of dash and space pairs too) reads it so.
    if (n % 2 != 0 && 2 * n <= kDashMaximumCount)
        lengths.insert(lengths.end(), lengths.begin(), lengths.end());
    auto dashed = std::make_shared<CLVMutableDashPattern>(*m_dash);
    dashed->setDash(true);
    dashed->setCountDash(Index(lengths.size()));
    dashed->setPatternDash(std::move(lengths));
    m_dash = dashed;
}

std::unique_ptr<CLVPDFCaptureState> CLVPDFCaptureState::graphicStateFromScanner(PdfContentScanner &scanner,
                                                                              const CLVPDFResourceContent &resources) const
{
    const auto name = scanner.popName();
    if (!name)
        return nullptr;
    const PdfObject dict = resources.extGStatesDict().value(name->constData());
    if (!dict.isDictionary())
        return nullptr;
    // Constant opacity is read; blend modes, soft masks and fonts of the ExtGState are not.
    static const char *const kRead[] = {"LW", "LC", "LJ", "ML", "D", "RI", "CA", "ca"};
    bool any = false;
    for (const char *key : kRead)
        any = any || dict.hasKey(key);
    if (!any)
        return nullptr;
    std::unique_ptr<CLVPDFCaptureState> made = copy();
    made->m_intent = m_intent;
    if (const auto width = dict.value("LW").number())
        made->setLineWidthCaptureState(*width);
    if (const auto cap = integerOf(dict.value("LC")))
        made->setLineCapStyleWithPDFInt(*cap);
    if (const auto join = integerOf(dict.value("LJ")))
        made->setLineJoinStyleWithPDFInt(*join);
    if (const auto limit = dict.value("ML").number())
        made->setMiterLimitWithPDFReal(*limit);
    const PdfObject dash = dict.value("D");
    if (dash.isArray() && dash.at(0).isArray())
        made->setDashPatternWithArray(dash.at(0));
    if (const auto intent = dict.value("RI").name())
        made->m_intent = renderingIntentWithString(*intent);
    const auto opacity = [](const PdfObject &value, double current) {
        const std::optional<double> given = value.number();
        return given && std::isfinite(*given) ? std::clamp(*given, 0.0, 1.0) : current;
    };
    made->m_strokeOpacity = opacity(dict.value("CA"), m_strokeOpacity);
    made->m_fillOpacity = opacity(dict.value("ca"), m_fillOpacity);
    return made;
}

std::optional<AffineTransform> CLVPDFCaptureState::affineTransformFromScanner(PdfContentScanner &scanner)
{
    double v[6];
    for (int i = 5; i >= 0; --i) {
        const auto n = scanner.popNumber();
        if (!n)
            return std::nullopt;
        v[i] = *n;
    }
    return AffineTransform{v[0], v[1], v[2], v[3], v[4], v[5]};
}

PDFRenderingIntentCode CLVPDFCaptureState::renderingIntentWithString(const QByteArray &name)
{
    if (name == "RelativeColorimetric")
        return PDFRenderingIntentCode::RelativeColorimetric;
    if (name == "Saturation")
        return PDFRenderingIntentCode::Saturation;
    if (name == "Perceptual")
        return PDFRenderingIntentCode::Perceptual;
    return PDFRenderingIntentCode::AbsoluteColorimetric;
}

} // namespace velloran
