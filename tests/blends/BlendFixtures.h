// Blends of small path members for the blend tests: members made from SVG path texts with plain
// styles, a blend built as the Blend command builds one, and its drawing into an image.
#pragma once

#include "attributes/CLVGraphicStyle.h"
#include "foundation/SvgPathData.h"
#include "model/group/CLVBlend.h"
#include "model/path/CLVBezier.h"
#include "platform/GraphicsContext.h"

#include <QByteArray>
#include <QImage>

#include <initializer_list>
#include <memory>

namespace velloran::test {

inline BezierPath blendTestPath(const char *svg)
{
    BezierPath path;
    QByteArray scratch;
    std::uint64_t flags = 0;
    (void)parseSVGPathData(QString::fromLatin1(svg), path, scratch, flags, nullptr, 1.0);
    return path;
}

inline std::shared_ptr<const CLVGraphicStyle> blendTestStyle(std::optional<Color> fill, std::optional<Color> line,
                                                             double width = 1,
                                                             StrokePosition position = StrokePosition::Front)
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(fill.has_value());
    style.setFillColor(fill);
    style.setDrawsLine(line.has_value());
    style.setLineColor(line);
    style.setLineWidth(width);
    style.setStrokePosition(position);
    return std::make_shared<const CLVGraphicStyle>(style);
}

inline std::shared_ptr<CLVBezier> blendMember(const char *svg, std::shared_ptr<const CLVGraphicStyle> style = nullptr)
{
    auto member = std::make_shared<CLVBezier>();
    member->setBezPath(blendTestPath(svg));
    member->setGraphicStyle(style ? std::move(style) : blendTestStyle(Color::srgb(0, 0, 1), std::nullopt));
    member->invalidateBounds();
    return member;
}

// The members added one by one as the user's Blend adds them, the current member 1.
inline std::shared_ptr<CLVBlend> blendOf(std::initializer_list<std::shared_ptr<CLVBezier>> members,
                                         std::optional<CLVBlendSpec> spec = std::nullopt)
{
    auto blend = std::make_shared<CLVBlend>();
    if (spec)
        blend->setBlendSpec(*spec);
    for (const std::shared_ptr<CLVBezier> &member : members)
        blend->groupAddGraphic(member, nullptr);
    blend->setLastTickledMember(1);
    blend->invalidateBounds();
    return blend;
}

// Blend settings whose master governs every pair with a fixed count.
inline CLVBlendSpec manualBlendSpec(std::int64_t steps, std::int32_t order = kBlendOrderPainting)
{
    CLVBlendSpec spec = CLVBlendSpec::makeDefaultDefault();
    spec.setBlendOrder(order);
    spec.masterBlendSpecRec()->setBlendSpacing(kBlendSpacingManual);
    spec.masterBlendSpecRec()->setBlendSteps(steps);
    return spec;
}

// Draws the blend's area (or the given part of it) into a transparent image one point a pixel.
inline QImage drawBlend(CLVBlend &blend, QSize size, std::optional<Rect> dirty = std::nullopt, QImage *into = nullptr)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QImage &target = into ? *into : image;
    {
        GraphicsContext context(target, 1);
        GraphicsContextScope scope(context);
        blend.drawWithRect(dirty.value_or(Rect{0, 0, double(size.width()), double(size.height())}), nullptr, 0);
    }
    return target;
}

} // namespace velloran::test
