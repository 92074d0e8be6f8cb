/*
 * Answers the accent and separator colours from the best source at hand: for the accent a held
 * value, then the application's palette, then a constant. The separator skips the held value.
 */
#include "application/SystemAccentColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace velloran {

namespace {

constexpr Color kPlainBlueAccent = Color::srgb(0.0, 0.4, 0.9);
constexpr Color kMiddleGreySeparator = Color::srgb(0.5, 0.5, 0.5);

std::optional<Color> &heldSystemAccent()
{
    // A static inside the function is made on first use, so start-up order between source files
    // does not matter.
    static std::optional<Color> accent;
    return accent;
}

Color srgbOfPaletteRole(QPalette::ColorRole role)
{
    const QColor color = QGuiApplication::palette().color(role).toRgb();
    return Color::srgb(color.redF(), color.greenF(), color.blueF(), color.alphaF());
}

} // namespace

Color systemAccentColor()
{
    if (heldSystemAccent())
        return *heldSystemAccent();
    // The cast gives null both without an application object and with one that has no GUI, where
    // there is no palette to ask.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return srgbOfPaletteRole(QPalette::Highlight);
    return kPlainBlueAccent;
}

void setSystemAccentColor(std::optional<Color> accent)
{
    heldSystemAccent() = std::move(accent);
}

Color systemSeparatorColor()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return srgbOfPaletteRole(QPalette::Mid);
    return kMiddleGreySeparator;
}

} // namespace velloran
