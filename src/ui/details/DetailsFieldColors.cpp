/*
 * Looks up the drawer's text colours by name, with a built-in colour for each name that is not
 * found, and sets or resets the text colour of a field through its palette.
 */
#include "ui/details/DetailsFieldColors.h"

#include "model/hosts/GroupDrawingHosts.h"
#include "platform/GraphicsContextColor.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace velloran {

namespace {

QColor namedColor(const char *name, const QColor &fallback)
{
    const std::optional<GraphicsColor> color = appNamedColor(QString::fromLatin1(name));
    return color ? toQColor(*color) : fallback;
}

} // namespace

QColor detailsLockTextColor(bool windowIsMain, bool moveLock)
{
    if (moveLock)
        return windowIsMain ? namedColor("CLV_GDetails_Lock_Text", Qt::darkRed)
                            : namedColor("CLV_GDetails_Lock_Text_Not_Main", Qt::gray);
    return windowIsMain ? namedColor("CLV_GDetails_Not_Lock_Text", Qt::black)
                        : namedColor("CLV_GDetails_Not_Lock_Text_Not_Main", Qt::darkGray);
}

QColor detailsWarningColor(bool windowIsMain)
{
    return windowIsMain ? namedColor("CLV_Popup_Warning_Color", Qt::red)
                        : namedColor("CLV_Popup_Warning_Color_Not_Main", Qt::darkRed);
}

void setDetailsFieldTextColor(QWidget &field, const QColor &color)
{
    // Works on a copy of the field's palette, so that only the text role changes and the other
    // colours stay.
    QPalette palette = field.palette();
    palette.setColor(QPalette::Text, color);
    field.setPalette(palette);
}

void resetDetailsFieldTextColor(QWidget &field)
{
    // Replaces the whole palette with the application's for this kind of widget, dropping other
    // colours set on the field too.
    field.setPalette(QApplication::palette(&field));
}

} // namespace velloran
