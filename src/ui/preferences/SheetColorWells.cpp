/*
 * Links a colour well to the colour dialog through a property on the button: showing a colour
 * records it there, and choosing starts from that record. The chooser does not update the well, so
 * the caller shows the new colour itself.
 */
#include "ui/preferences/SheetColorWells.h"

#include "attributes/ColorText.h"
#include "ui/panels/picks/PickPaletteColors.h"

#include <QColorDialog>
#include <QDialog>
#include <QPushButton>
#include <QVariant>

namespace velloran {

namespace {

constexpr char kSheetWellColorProperty[] = "sheetWellColor";

} // namespace

void showSheetSwatch(QPushButton *well, const std::optional<Color> &color)
{
    const QColor shown = color ? pickQColor(*color) : QColor(Qt::transparent);
    well->setStyleSheet(QStringLiteral("background-color: %1; min-width: 36px;").arg(shown.name(QColor::HexArgb)));
    well->setToolTip(colorDescription(color));
    well->setProperty(kSheetWellColorProperty, shown);
}

std::optional<Color> chooseSheetColor(QWidget *parent, QPushButton *well)
{
    const QColor initial = well->property(kSheetWellColorProperty).value<QColor>();
    const QColor chosen = QColorDialog::getColor(initial, parent, QString(), QColorDialog::ShowAlphaChannel);
    // An invalid colour is how the dialog reports a cancel.
    if (!chosen.isValid())
        return std::nullopt;
    const QColor rgb = chosen.toRgb();
    return Color::srgb(rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF());
}

void openSheetOn(QDialog &sheet, QWidget *window)
{
    // Changing the parent replaces the window flags, so they are passed along; without them the
    // sheet would become a plain child widget inside the window.
    if (window && sheet.parentWidget() != window)
        sheet.setParent(window, sheet.windowFlags() | Qt::Sheet | Qt::Dialog);
    sheet.setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    sheet.open();
}

} // namespace velloran
