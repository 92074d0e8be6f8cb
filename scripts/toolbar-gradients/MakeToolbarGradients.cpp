// Writes resources/ToolbarGradients.vlodata: a drawing in the native binary form whose first layer
// holds one rectangle per gradient that the toolbar's gradient pick offers, in the pick's order.
// The colours are black to white: the pick replaces them with the toolbar colour list's colours.
// Run through scripts/make-toolbar-gradients after changing the table below.
#include "attributes/CLVGradientFill.h"
#include "foundation/CLVError.h"
#include "model/document/CLVDocument.h"
#include "model/archive/FileTypes.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/CLVRectangle.h"
#include "ui/toolbar/picks/ToolbarGradients.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <numbers>

namespace velloran {
namespace {

struct ToolbarGradientRow {
    GradientFillType type;
    double angleDegrees;
    double radius;
    double symmetryDegrees;
};

// Six to a row of the palette: the linear kinds turned, then the round, contour and burst kinds.
constexpr ToolbarGradientRow kToolbarGradientRows[] = {
    {GradientFillType::Horizontal, 0, 0, 0},
    {GradientFillType::Horizontal, 180, 0, 0},
    {GradientFillType::Vertical, 0, 0, 0},
    {GradientFillType::Vertical, 180, 0, 0},
    {GradientFillType::Shade, 45, 0, 0},
    {GradientFillType::Shade, 135, 0, 0},
    {GradientFillType::Shade, 225, 0, 0},
    {GradientFillType::Shade, 315, 0, 0},
    {GradientFillType::Spot, 0, 0.5, 0},
    {GradientFillType::Spot, 45, 1, 0},
    {GradientFillType::Conical, 0, 0.5, 0},
    {GradientFillType::Conical, 90, 0.5, 0},
    {GradientFillType::ConicBlend, 0, 0.5, 45},
    {GradientFillType::RadialBlend, 0, 0.5, 30},
    {GradientFillType::Rectangle, 0, 0.5, 0},
    {GradientFillType::Egg, 90, 0.6, 0},
    {GradientFillType::ContourPlus, 0, 0.5, 0},
    {GradientFillType::ContourMinus, 0, 0.5, 0},
    {GradientFillType::RectBurst, 0, 0.5, 0},
    {GradientFillType::OvalBurst, 0, 0.5, 45},
    {GradientFillType::RoundedRectBurst, 0, 0.5, 0},
    {GradientFillType::BitmapLinear, 30, 0, 0},
    {GradientFillType::BitmapRadial, 0, 0.5, 0},
    {GradientFillType::Shade, 90, 0, 0},
};

std::shared_ptr<CLVGraphic> toolbarGradientRectangle(const ToolbarGradientRow &row, int index)
{
    CLVMutableGradientFill gradient;
    gradient.setGradientFillType(row.type);
    gradient.setGradientAngle(row.angleDegrees * std::numbers::pi / 180);
    gradient.setGradientRadius(row.radius);
    gradient.setSymmetryAngle(row.symmetryDegrees * std::numbers::pi / 180);
    gradient.setStartGradientColor(Color::srgb(0, 0, 0));
    gradient.setEndGradientColor(Color::srgb(1, 1, 1));
    if (isBurstGradientType(row.type))
        gradient.setBurstRect(Rect(0.25, 0.25, 0.5, 0.5));
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->setHiddenBounds(Rect(double(index % 6) * 50, double(index / 6) * 34, 44, 28));
    rectangle->setHiddenBoundsValid(true);
    rectangle->setGradientFill(std::make_shared<const CLVGradientFill>(gradient));
    return rectangle;
}

int writeToolbarGradients(const QString &path)
{
    auto document = std::make_shared<CLVDocument>();
    const std::shared_ptr<CLVLayer> &layer = document->layers().front();
    int index = 0;
    for (const ToolbarGradientRow &row : kToolbarGradientRows)
        layer->insertGraphic(toolbarGradientRectangle(row, index++), kNotFound);
    CLVError error;
    if (!document->writeSafelyToURL(path, typeNameForFileType(FileTypeCode::NativeBinary), &error)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    // Read back the way the pick reads it.
    QFile written(path);
    if (!written.open(QIODevice::ReadOnly))
        return 1;
    const ToolbarGradientsRead read = toolbarGradientsFromDrawing(written.readAll());
    std::printf("%s: %zu gradients\n", qPrintable(path), read.gradients.size());
    return read.gradients.size() == std::size(kToolbarGradientRows) ? 0 : 1;
}

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.vlodata\n", argv[0]);
        return 2;
    }
    return velloran::writeToolbarGradients(QString::fromLocal8Bit(argv[1]));
}
