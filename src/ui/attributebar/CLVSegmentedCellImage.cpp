/*
 * Paints an icon button: a rounded background that depends on the selected flag, then the named
 * icon inside it. The icon is made when first drawn and kept together with the selected state it
 * was made for. The same image name finds the tool tip.
 */
#include "ui/attributebar/CLVSegmentedCellKinds.h"

#include "application/ApplicationStatics.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "ui/attributebar/AttributeBarColors.h"

#include <QPainter>
#include <QPalette>

namespace velloran {

namespace {

constexpr double kImageSegmentCornerRadius = 2;
// A 16 x 16 segment leaves 12 x 12 for the icon.
constexpr double kImageSegmentIconInset = 2;
constexpr double kDisabledSegmentOpacity = 0.35;

} // namespace

CLVSegmentedCell_Image::CLVSegmentedCell_Image(QString imageName, SegmentAction action)
    : CLVSegmentedCell(std::move(action)), imageName_(std::move(imageName))
{
}

void CLVSegmentedCell_Image::layoutWithFrame(const QRectF &frame)
{
    CLVSegmentedCell::layoutWithFrame(frame);
    framePath_ = QPainterPath();
    framePath_.addRoundedRect(frame, kImageSegmentCornerRadius, kImageSegmentCornerRadius);
}

void CLVSegmentedCell_Image::drawCell(QPainter &painter, const QPalette &palette, const UserInterfaceTheme &theme) const
{
    painter.fillPath(framePath_, attributeImageSegmentColor(theme, selected(), windowIsMain()));
    if (imageName_.isEmpty())
        return;
    const QRectF iconFrame = frame().adjusted(kImageSegmentIconInset, kImageSegmentIconInset, -kImageSegmentIconInset,
                                              -kImageSegmentIconInset);
    const int state = selected() ? 1 : 0;
    // iconState_ starts at -1, which matches neither state, so the first draw makes the icon. A
    // null result is not kept as final: the next draw asks again.
    if (state != iconState_ || icon_.isNull()) {
        icon_ = attributeIconImage(theme, imageName_, selected(), iconFrame.size(), palette);
        iconState_ = state;
    }
    if (icon_.isNull())
        return;
    // A segment that cannot act now is drawn faded, as a disabled button is, so that it does not
    // look available.
    painter.save();
    // The background is already filled, so only the icon fades. The restore below keeps the
    // opacity from whatever the painter draws next.
    if (!enabled())
        painter.setOpacity(kDisabledSegmentOpacity);
    painter.drawImage(iconFrame, icon_);
    painter.restore();
}

QString CLVSegmentedCell_Image::description() const
{
    const PlistValue &tip = applicationStatics().imageTooltips.value(imageName_);
    return tip.isString() ? tip.toString() : QString();
}

} // namespace velloran
