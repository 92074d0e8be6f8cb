// Rendering SVG text with rsvg-convert and counting what it paints.
#pragma once

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace velloran::test {

// The pixels (more than half opaque) rsvg-convert paints for the SVG text, written as name.svg
// in the folder; none when rsvg-convert is missing.
inline std::optional<int> rsvgPaintedPixels(const QString &svg, QTemporaryDir &folder, const QString &name)
{
    const QString path = folder.filePath(name + QStringLiteral(".svg"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return std::nullopt;
    file.write(svg.toUtf8());
    file.close();
    const QString png = folder.filePath(name + QStringLiteral(".png"));
    QProcess rsvg;
    rsvg.start(QStringLiteral("rsvg-convert"), {QStringLiteral("-o"), png, path});
    if (!rsvg.waitForStarted())
        return std::nullopt;
    rsvg.waitForFinished();
    EXPECT_EQ(rsvg.exitCode(), 0) << rsvg.readAllStandardError().toStdString();
    const QImage image(png);
    int painted = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
    }
    return painted;
}

} // namespace velloran::test
