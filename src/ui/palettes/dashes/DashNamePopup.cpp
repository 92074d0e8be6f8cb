/*
 * Fills the combo box of dash patterns and keeps its current row in step with the pattern being
 * edited. construct adds None, Custom, the named patterns with drawn samples, Save and Remove, and
 * records where they landed. It stores a role and an index in the items it adds, which roleAt and
 * namedIndexAt read back. syncWithDashPattern relies on those recorded rows, so construct has to
 * run first, and again whenever the list changes; it also clears the match, which the next sync
 * finds anew.
 */
#include "ui/palettes/dashes/DashNamePopup.h"

#include "attributes/CLVDashPattern.h"
#include "foundation/LocalizedStrings.h"

#include <QComboBox>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>

#include <algorithm>

namespace velloran {

namespace {

// Item data: the role, and for named items the pattern's index.
constexpr int kDashPopupRoleData = Qt::UserRole;
constexpr int kDashPopupIndexData = Qt::UserRole + 1;
constexpr double kDashSampleLeastTotal = 0.01;
// Cycling the lengths stops here even for lengths that round to nothing.
constexpr int kDashSampleMaximumSteps = 4096;

} // namespace

QImage dashPatternSampleImage(const CLVDashPattern &pattern, double longestTotal, const QColor &color,
                              qreal devicePixelRatio)
{
    // Written as a negated test so that NaN is refused too. The null image returned here tells
    // construct to set no icon, unlike the blank image for a pattern without lengths.
    if (!(longestTotal > kDashSampleLeastTotal))
        return {};
    QImage image(QSize(kDashSampleWidth, kDashSampleHeight) * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    const std::vector<double> &stored = pattern.patternDash();
    const auto count = std::size_t(std::clamp<Index>(pattern.countDash(), 0, Index(stored.size())));
    if (count == 0)
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1, Qt::SolidLine, Qt::RoundCap));
    // The samples share one scale: if the longest pattern totals 40, it spans the width once and a
    // pattern totalling 20 repeats twice.
    const double scale = kDashSampleWidth / longestTotal;
    const double y = kDashSampleHeight / 2.0;
    double x = 0;
    // The list index wraps at count while the dash or space choice follows the step number. An odd
    // pattern therefore swaps roles on each pass: 5 alone draws 5 on, 5 off, and 3 1 2 draws 3 on,
    // 1 off, 2 on, 3 off.
    for (int step = 0; x < kDashSampleWidth && step < kDashSampleMaximumSteps; ++step) {
        const double length = stored[std::size_t(step) % count] * scale;
        // A negative length counts as zero, so x does not run backwards, and the last piece is cut
        // at the edge.
        const double end = std::min<double>(x + std::max(length, 0.0), kDashSampleWidth);
        if (step % 2 == 0 && end > x)
            painter.drawLine(QPointF(x, y), QPointF(end, y));
        x = end;
    }
    return image;
}

DashNamePopup::DashNamePopup(QComboBox *popup)
    : popup_(popup)
{
}

void DashNamePopup::construct(const std::vector<std::shared_ptr<const CLVDashPattern>> &patterns)
{
    patterns_ = patterns;
    popup_->clear();
    const auto add = [this](const QString &title, Role role, Index index = kNotFound) {
        popup_->addItem(title);
        const int item = popup_->count() - 1;
        popup_->setItemData(item, int(role), kDashPopupRoleData);
        popup_->setItemData(item, qlonglong(index), kDashPopupIndexData);
        return item;
    };
    noneItem_ = add(clvLocalizedString(QStringLiteral("None")), Role::None);
    customItem_ = add(clvLocalizedString(QStringLiteral("Custom")), Role::Custom);
    popup_->insertSeparator(popup_->count());
    double longest = 0;
    for (const auto &pattern : patterns_)
        longest = std::max(longest, pattern->totalDashLength());
    const QColor ink = popup_->palette().color(QPalette::ButtonText);
    // Separators take up rows as well: None is 0, Custom 1 and the separator 2, so the named
    // patterns start at 3.
    firstNamedItem_ = popup_->count();
    for (std::size_t i = 0; i < patterns_.size(); ++i) {
        const QString &name = patterns_[i]->nameDash();
        const QString localised = clvLocalizedString(name);
        const int item = add(localised.isEmpty() ? name : localised, Role::Named, Index(i));
        const QImage sample = dashPatternSampleImage(*patterns_[i], longest, ink, popup_->devicePixelRatioF());
        if (!sample.isNull())
            popup_->setItemIcon(item, QIcon(QPixmap::fromImage(sample)));
    }
    if (longest > kDashSampleLeastTotal)
        popup_->setIconSize(QSize(kDashSampleWidth, kDashSampleHeight));
    popup_->insertSeparator(popup_->count());
    saveItem_ = add(clvLocalizedString(QStringLiteral("Save")), Role::Save);
    removeItem_ = add(clvLocalizedString(QStringLiteral("Remove")), Role::Remove);
    matchIndex_ = kNotFound;
}

DashNamePopup::Role DashNamePopup::roleAt(int item) const
{
    const QVariant role = popup_->itemData(item, kDashPopupRoleData);
    // Separator rows carry no role data and are reported as None.
    return role.isValid() ? Role(role.toInt()) : Role::None;
}

Index DashNamePopup::namedIndexAt(int item) const
{
    if (roleAt(item) != Role::Named)
        return kNotFound;
    return Index(popup_->itemData(item, kDashPopupIndexData).toLongLong());
}

void DashNamePopup::enableItem(int item, bool enabled)
{
    // Single rows can be disabled through a QStandardItemModel, the combo box's default; with
    // another model the call does nothing.
    auto *model = qobject_cast<QStandardItemModel *>(popup_->model());
    if (!model || item < 0)
        return;
    if (QStandardItem *entry = model->item(item))
        entry->setEnabled(enabled);
}

void DashNamePopup::syncWithDashPattern(const CLVDashPattern *pattern)
{
    matchIndex_ = kNotFound;
    int shown = noneItem_;
    if (pattern && pattern->dash()) {
        shown = customItem_;
        // The first matching pattern wins, so of two equal ones the later is not shown. With named
        // rows starting at 3, a match at index 2 shows row 5. A null pattern or one with dashing
        // off skips the search and shows None.
        for (std::size_t i = 0; i < patterns_.size(); ++i) {
            if (patterns_[i]->matchesPattern(*pattern, false)) {
                matchIndex_ = Index(i);
                shown = firstNamedItem_ + int(i);
                break;
            }
        }
    }
    popup_->setCurrentIndex(shown);
    // Save is offered just for a pattern that matches no named one, and Remove just for one that
    // does, which is the match callRemoveNamedPattern uses.
    enableItem(saveItem_, shown == customItem_);
    enableItem(removeItem_, shown != noneItem_ && shown != customItem_);
}

} // namespace velloran
