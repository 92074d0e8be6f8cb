#include "ui/tape/CLVTapeSpec.h"

#include "model/hosts/GroupDrawingHosts.h"
#include "platform/GraphicsContextColor.h"

#include <QApplication>

namespace velloran {

namespace {

// The cursor texts' size, and the mini control size of the numbers along the tape.
constexpr int kTapeCursorFontPointSize = 10;
constexpr int kTapeNumbersFontPointSize = 9;

QFont tapeSystemFont(int pointSize, bool bold)
{
    QFont font = QApplication::font();
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace

QColor tapeNamedColor(const QString &name)
{
    const std::optional<GraphicsColor> color = appNamedColor(name);
    return color ? toQColor(*color) : QColor(Qt::black);
}

CLVTapeSpec::CLVTapeSpec()
    : snapped_{tapeSystemFont(kTapeCursorFontPointSize, true), tapeNamedColor(QStringLiteral("CLV_Tape_Foreground_Snapped"))},
      cursor_{tapeSystemFont(kTapeCursorFontPointSize, true), tapeNamedColor(QStringLiteral("CLV_Tape_Cursor_Foreground"))},
      tape_{tapeSystemFont(kTapeNumbersFontPointSize, false), tapeNamedColor(QStringLiteral("CLV_Tape_Foreground"))}
{
}

void CLVTapeSpec::loadFromTapeSpec(const CLVTapeSpec &other)
{
    cursor_ = other.cursor_;
    tape_ = other.tape_;
}

} // namespace velloran
