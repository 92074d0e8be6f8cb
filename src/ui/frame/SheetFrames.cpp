/*
 * Writes a sheet's geometry to the user defaults as four integers and reads it back, refusing text
 * that does not parse.
 */
#include "ui/frame/SheetFrames.h"

#include "platform/UserDefaults.h"

#include <QRect>
#include <QStringList>
#include <QWidget>

#include <optional>

namespace velloran {

namespace {

std::optional<QRect> sheetFrameFromText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 4)
        return std::nullopt;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts[i].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    // Negative x and y pass, as a screen can lie left of or above the main one; an empty size does
    // not.
    if (values[2] <= 0 || values[3] <= 0)
        return std::nullopt;
    return QRect(values[0], values[1], values[2], values[3]);
}

} // namespace

void restoreSheetFrame(QWidget &sheet, const QString &key)
{
    if (const std::optional<QRect> frame = sheetFrameFromText(UserDefaults::standard().stringValue(key)))
        sheet.setGeometry(*frame);
}

void rememberSheetFrame(const QWidget &sheet, const QString &key)
{
    // geometry() leaves out the title bar, as setGeometry does, so the two match on restoring.
    const QRect frame = sheet.geometry();
    UserDefaults::standard().setString(
        key, QStringLiteral("%1 %2 %3 %4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height()));
}

} // namespace velloran
