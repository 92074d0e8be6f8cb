/*
 * Writes a transform's four linear terms and then its translation as one SVG matrix text, each
 * shortened to the digits asked for; an absent transform gives six zeros, which is not the
 * identity.
 */
#include "model/svg/SvgMatrix.h"

#include "foundation/NumberText.h"

namespace velloran {

QString svgMatrixString(const std::optional<AffineTransform> &transform, int digits)
{
    const AffineTransform t = transform.value_or(AffineTransform{0, 0, 0, 0, 0, 0});
    return QStringLiteral("matrix(%1,%2,%3,%4,%5,%6)")
        .arg(compactNumberString(digits, t.m11), compactNumberString(digits, t.m12), compactNumberString(digits, t.m21),
             compactNumberString(digits, t.m22), compactNumberString(digits, t.tX), compactNumberString(digits, t.tY));
}

} // namespace velloran
