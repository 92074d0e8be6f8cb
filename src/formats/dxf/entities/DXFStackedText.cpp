/*
 * Splits a stacked value at its first unescaped "/", "#" or "^" and returns up to three runs: the
 * upper part, a slash for fractions, and the lower part. Both parts share one reduced font and
 * differ only in baseline, which is reckoned from the capitals' height of the surrounding text.
 */
#include "formats/dxf/entities/DXFStackedText.h"

#include "formats/dxf/entities/DXFTextCapitals.h"

#include <cmath>

namespace velloran {

namespace {

// A fraction's upper part ends at the capitals' top; a tolerance's halves meet at their middle.
constexpr double kDXFFractionRaise = 1 - kDXFStackedShare;
constexpr double kDXFToleranceRaise = 0.5;
constexpr double kDXFToleranceDrop = 0.2;

// The value's text without its escapes ("\^" is a caret, "\\" a backslash).
QString unescaped(QStringView text)
{
    QString plain;
    for (qsizetype at = 0; at < text.size(); ++at) {
        // A backslash at the very end has nothing to escape and is kept as text.
        if (text[at] == u'\\' && at + 1 < text.size())
            ++at;
        plain.append(text[at]);
    }
    return plain;
}

} // namespace

std::vector<std::pair<QString, DXFCodedAttributes>> dxfStackedRuns(QStringView value, const DXFCodedAttributes &around)
{
    qsizetype split = -1;
    for (qsizetype at = 0; at < value.size(); ++at) {
        if (value[at] == u'\\') {
            // Steps over the escaped character too, so that "1\/2" is not split.
            ++at;
            continue;
        }
        if (value[at] == u'/' || value[at] == u'#' || value[at] == u'^') {
            split = at;
            break;
        }
    }
    if (split < 0)
        return {{unescaped(value), around}};
    const bool tolerance = value[split] == u'^';
    DXFCodedAttributes small = around;
    double capitals = 0;
    if (small.attributes.font && small.attributes.font->pointSizeF() > 0) {
        // Taken before the font is shrunk. With capitals of 14.4 a fraction's upper part rises 0.3
        // * 14.4 = 4.32, and its own capitals of 10.08 then end at 14.4. Without a usable font the
        // height stays 0 and both parts keep the surrounding baseline.
        capitals = small.attributes.font->pointSizeF() * dxfCapitalShare(*small.attributes.font);
        small.attributes.font->setPointSizeF(small.attributes.font->pointSizeF() * kDXFStackedShare);
    }
    const double base = std::isfinite(around.attributes.baseline) ? around.attributes.baseline : 0;
    DXFCodedAttributes upper = small;
    upper.attributes.baseline = base + capitals * (tolerance ? kDXFToleranceRaise : kDXFFractionRaise);
    DXFCodedAttributes lower = small;
    lower.attributes.baseline = base - (tolerance ? capitals * kDXFToleranceDrop : 0);
    std::vector<std::pair<QString, DXFCodedAttributes>> runs;
    const QString top = unescaped(value.left(split));
    const QString bottom = unescaped(value.mid(split + 1));
    if (!top.isEmpty())
        runs.emplace_back(top, upper);
    if (!tolerance)
        runs.emplace_back(QStringLiteral("/"), small);
    if (!bottom.isEmpty())
        runs.emplace_back(bottom, lower);
    return runs;
}

} // namespace velloran
