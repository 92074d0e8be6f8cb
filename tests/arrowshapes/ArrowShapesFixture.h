// What the custom-shape tests share: a data folder of each test's own (so that the history and
// named-arrow files of one test never reach another), the alerts shown meanwhile, and outlines
// that differ in proportion, so that no two kinds match each other at any scale.
#pragma once

#include "model/archive/ApplicationSupportFiles.h"
#include "platform/BezierPath.h"
#include "support/RecordingSupportFailures.h"
#include "support/ScopedEnvironmentVariable.h"
#include "ui/palettes/arrows/ArrowShapeHistory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <vector>

namespace velloran::test {

// A head of kind k: a triangle from (0, 0) back to x = -(k + 1), 4 high, scaled and moved.
inline BezierPath triangle(int kind, double scale = 1, Point offset = {})
{
    const auto at = [&](double x, double y) { return Point{offset.x + scale * x, offset.y + scale * y}; };
    BezierPath outline;
    outline.moveTo(at(0, 0));
    outline.lineTo(at(-(kind + 1), 2));
    outline.lineTo(at(-(kind + 1), -2));
    outline.closePath();
    return outline;
}

class OwnDataFolder {
public:

    [[nodiscard]] QString historyFilePath() const { return arrowShapeHistoryFileName(); }
    [[nodiscard]] QByteArray historyFileBytes() const
    {
        QFile file(historyFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeHistoryFile(const QByteArray &bytes) const
    {
        QDir().mkpath(QFileInfo(historyFilePath()).path());
        QFile file(historyFilePath());
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
    }

    QTemporaryDir dataHome;
    ScopedEnvironmentVariable dataHomeVariable{"XDG_DATA_HOME", dataHome.path()};
    // The failures the user would hear of.
    test::RecordingSupportFailures alerts;
};

} // namespace velloran::test
