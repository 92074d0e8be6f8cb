// A data folder of its own for each test of the named arrows, an alert presenter that records,
// and the file's text written by hand (not by our writer).
#pragma once

#include "../support/RecordingSupportFailures.h"
#include "../support/ScopedEnvironmentVariable.h"

#include "foundation/CLVError.h"
#include "model/archive/ApplicationSupportFiles.h"
#include "text/TextGraphicClasses.h"
#include "ui/palettes/arrows/NamedArrows.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace velloran::test {


// A plist array of hand-written entries.
inline QByteArray namedArrowsPlist(const QString &entries)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<plist version=\"1.0\">\n<array>\n%1</array>\n</plist>\n")
        .arg(entries)
        .toUtf8();
}

// A shape entry as the file stores it: a triangle (or the outline given) under the name.
inline QString shapeEntry(const QString &name, const QString &outline = QStringLiteral("M0 0L-10 4L-10 -4Z"))
{
    QString entry = QStringLiteral("<dict><key>ArrowShapePath</key><string>%1</string>").arg(outline);
    if (!name.isNull())
        entry += QStringLiteral("<key>ArrowShapeName</key><string>%1</string>").arg(name);
    return entry + QStringLiteral("<key>ShapeIsOn</key><string>NO</string></dict>\n");
}

// A whole arrow entry: an open head at both ends of the size, in Offset, under the name.
inline QString arrowEntry(const QString &name, int size = 14)
{
    return QStringLiteral("<dict><key>ArrowMenuName</key><string>%1</string>"
                          "<key>ArrowForm</key><string>Open</string><key>ReferenceArrow</key><string>Offset</string>"
                          "<key>ArrowFrontEnd</key><string>YES</string><key>ArrowBackEnd</key><string>YES</string>"
                          "<key>ArrowSize</key><string>%2</string></dict>\n")
        .arg(name)
        .arg(size);
}

class NamedArrowsFolder {
public:
    NamedArrowsFolder()
        : data_(std::make_unique<ScopedEnvironmentVariable>("XDG_DATA_HOME", root_.path()))
    {
        // The seed drawing names its shapes with text areas, as the program's start registers them.
        registerTextGraphicClasses();
    }

    [[nodiscard]] QString filePath() const { return customArrowsFilePath(); }
    void writeFile(const QByteArray &bytes) const
    {
        QDir().mkpath(applicationSupportFolderPath());
        QFile file(filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    [[nodiscard]] QByteArray fileBytes(const QString &suffix = {}) const
    {
        QFile file(filePath() + suffix);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    RecordingSupportFailures alerts;

private:
    QTemporaryDir root_;
    std::unique_ptr<ScopedEnvironmentVariable> data_;
};

} // namespace velloran::test
