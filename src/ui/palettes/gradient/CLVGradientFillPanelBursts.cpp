// The gradient palette's burst-shape pop-up: the three burst kinds, the user's burst shapes, and
// renaming or removing one of them.
#include "ui/palettes/gradient/CLVGradientFillPanel.h"

#include "foundation/LocalizedStrings.h"
#include "geometry/PathWeld.h"
#include "geometry/PolarVertices.h"
#include "model/path/CLVBezier.h"
#include "ui/palettes/named/CLVBurstNameInput.h"

#include <QComboBox>
#include <QStandardItemModel>

namespace velloran {

namespace {

// Item data of the pop-up's entries that are no shape.
constexpr int kBurstRenameItem = -1;
// The commands are negative so that they cannot collide with the burst indexes, which start at 0.
constexpr int kBurstRemoveItem = -2;
// This entry exists only while there are no user shapes, and it is always disabled.
constexpr int kBurstHintItem = -3;
// The first selected index that is a reference graphic.
constexpr Index kFirstReferenceBurstIndex = 4;

// Returns null for a null graphic or one without a path role. The pointer refers to an object
// reached through the graphic, so it must not be kept beyond the graphic's life.
CLVBezier *referenceBezier(const std::shared_ptr<CLVGraphic> &graphic)
{
    auto *path = graphic ? graphic->role<PathRole>() : nullptr;
    return path ? &path->pathGraphic() : nullptr;
}

} // namespace

// Maps a fill to the number stored as item data in the pop-up: 0 for no burst, 1 to 3 for the
// built-in kinds, and 4 + j for the user's shape j. The third user shape, j = 2, is therefore 6.
Index CLVGradientFillPanel::burstSelectedIndexWithGradient(const CLVGradientFill &fill) const
{
    switch (fill.gradientFillType()) {
    case GradientFillType::RectBurst:
        return 1;
    case GradientFillType::OvalBurst:
        return 2;
    case GradientFillType::RoundedRectBurst:
        return 3;
    case GradientFillType::Burst: {
        const std::vector<std::shared_ptr<CLVGraphic>> &shapes = referenceGraphics();
        for (std::size_t j = 0; j < shapes.size(); ++j) {
            CLVBezier *bezier = referenceBezier(shapes[j]);
            // A shape without a path is skipped but keeps its place in the numbering. If two
            // shapes have equal paths, the first one is found.
            if (bezier && isEqualToPath(bezier->bezPath(), fill.burstPath()))
                return kFirstReferenceBurstIndex + Index(j);
        }
        // An unknown shape shows the last of the user's shapes.
        return 3 + Index(shapes.size());
    }
    default:
        return 0;
    }
}

// Rebuilds the entries only when they were invalidated or the reference graphics' generation has
// moved on; selection and enabled states are set on every call, because they depend on the fill.
void CLVGradientFillPanel::loadBurstNamePopupWithGradientFill(const CLVGradientFill &fill)
{
    const Index selected = burstSelectedIndexWithGradient(fill);
    const std::vector<std::shared_ptr<CLVGraphic>> &shapes = referenceGraphics();
    if (!burstNamePopupValid_ || burstNamePopupGeneration_ != referenceGraphicsGeneration()) {
        burstNamePopup_->clear();
        burstNamePopup_->addItem(clvLocalizedString(QStringLiteral("No Burst")), 0);
        // The current count serves as item data. "No Burst" is already in, so the three kinds get
        // 1, 2 and 3, and their order here must match burstSelectedIndexWithGradient.
        for (GradientFillType type : {GradientFillType::RectBurst, GradientFillType::OvalBurst, GradientFillType::RoundedRectBurst})
            burstNamePopup_->addItem(gradientTypeName(type, true), burstNamePopup_->count());
        for (std::size_t j = 0; j < shapes.size(); ++j) {
            const std::optional<QString> &name = shapes[j]->nameGraphic();
            // An unnamed shape is titled with its type name and its position padded to four
            // digits, so j = 7 ends in 0007.
            const QString title = name ? *name
                                       : QStringLiteral("%1 %2").arg(shapes[j]->graphicClass().typeNameForMenu())
                                             .arg(qlonglong(j), 4, 10, QLatin1Char('0'));
            burstNamePopup_->addItem(title, int(kFirstReferenceBurstIndex + Index(j)));
        }
        burstNamePopup_->addItem(clvLocalizedString(QStringLiteral("Rename")), kBurstRenameItem);
        burstNamePopup_->addItem(clvLocalizedString(QStringLiteral("Remove")), kBurstRemoveItem);
        if (shapes.empty())
            burstNamePopup_->addItem(clvLocalizedString(QStringLiteral("drag-drop-add any path")), kBurstHintItem);
        burstNamePopupValid_ = true;
        burstNamePopupGeneration_ = referenceGraphicsGeneration();
    }
    // The entry is looked up by its data, not its row. If no entry matches, the index becomes -1,
    // which burstNameAction ignores.
    burstNamePopup_->setCurrentIndex(burstNamePopup_->findData(int(selected)));
    if (auto *items = qobject_cast<QStandardItemModel *>(burstNamePopup_->model())) {
        for (int item = 0; item < burstNamePopup_->count(); ++item) {
            const int data = burstNamePopup_->itemData(item).toInt();
            // Renaming and removing make sense only for the user's own shapes, so both need a
            // selection of 4 or more.
            if (data == kBurstRenameItem || data == kBurstRemoveItem)
                items->item(item)->setEnabled(selected >= kFirstReferenceBurstIndex);
            else if (data == kBurstHintItem)
                items->item(item)->setEnabled(false);
        }
    }
}

void CLVGradientFillPanel::burstNameAction()
{
    if (burstNamePopup_->currentIndex() < 0)
        return;
    const int chosen = burstNamePopup_->currentData().toInt();
    // The fill is fetched once, before any branch edits the list or the fill, and each branch
    // builds its result from it.
    const std::shared_ptr<const CLVGradientFill> fill = shownFill();
    std::vector<std::shared_ptr<CLVGraphic>> &shapes = referenceGraphics();
    if (chosen == 0) {
        applyGradientFill(std::make_shared<const CLVGradientFill>(CLVMutableGradientFill(*fill, GradientFillType::Spot)));
    } else if (chosen >= 1 && chosen <= 3) {
        // The kind is recovered from the displayed title, so gradientTypeFromString must reverse
        // the gradientTypeName call that filled the pop-up.
        const GradientFillType type = gradientTypeFromString(burstNamePopup_->currentText(), true);
        applyGradientFill(std::make_shared<const CLVGradientFill>(CLVMutableGradientFill(*fill, type)));
    } else if (chosen >= kFirstReferenceBurstIndex) {
        const std::size_t j = std::size_t(chosen - kFirstReferenceBurstIndex);
        // The index comes from the pop-up's data, so it is checked against the list as it is now.
        // A shape without a path applies nothing.
        if (CLVBezier *bezier = j < shapes.size() ? referenceBezier(shapes[j]) : nullptr) {
            CLVMutableGradientFill burst(*fill, GradientFillType::Burst);
            // The path is normalized and centred before it is stored; a bezier that has no path
            // for drawing gives an empty one.
            burst.setBurstPath(normalizeAndCenter(bezier->bezPathForDrawing().value_or(BezierPath())));
            applyGradientFill(std::make_shared<const CLVGradientFill>(burst));
        }
    } else if (chosen == kBurstRenameItem) {
        // The new name arrives later through a callback. Both callbacks capture this, so the panel
        // must still exist when they run.
        burstNameInput().runBurstNameInputForController(
            window(), [this](const QString &name) { renameBurstAction(name); }, [this] { cancelRenameBurst(); },
            clvLocalizedString(QStringLiteral("Enter new burst name.")), QString());
    } else if (chosen == kBurstRemoveItem) {
        // The pop-up now stands on the Remove entry, so the shape to remove has to be found from
        // the fill instead.
        const Index selected = burstSelectedIndexWithGradient(*fill);
        const Index j = selected - kFirstReferenceBurstIndex;
        if (j >= 0 && j < Index(shapes.size())) {
            // The list is a reference to the panel's own, so this edits it in place. The shortened
            // list is recorded next, and the fill then falls back to a rectangular burst because
            // its shape is no longer offered.
            shapes.erase(shapes.begin() + j);
            recordReferenceGraphics();
            applyGradientFill(std::make_shared<const CLVGradientFill>(CLVMutableGradientFill(*fill, GradientFillType::RectBurst)));
            invalidateBurstNamePopup();
        }
    }
    nameAction("Change Burst Shape");
}

void CLVGradientFillPanel::renameBurstAction(const QString &name)
{
    if (name.isEmpty()) {
        beep();
        return;
    }
    // The index is worked out when the name arrives, not when the input was opened, so it follows
    // the fill shown at that moment. Built-in kinds give a negative j and are not renamed.
    const Index j = burstSelectedIndexWithGradient(*shownFill()) - kFirstReferenceBurstIndex;
    std::vector<std::shared_ptr<CLVGraphic>> &shapes = referenceGraphics();
    if (j >= 0 && j < Index(shapes.size())) {
        shapes[std::size_t(j)]->setNameGraphic(name);
        recordReferenceGraphics();
        // The titles are cached in the pop-up, so it has to be marked for rebuilding before the
        // sync below.
        invalidateBurstNamePopup();
    }
    syncPanel();
}

void CLVGradientFillPanel::cancelRenameBurst()
{
    // Nothing was changed, but choosing Rename left the pop-up on that entry, so a sync is still
    // requested.
    requestSync();
}

} // namespace velloran
