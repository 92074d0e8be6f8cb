// The arrows palette as the host of the shape transform sheet: opening it on a custom shape's
// transform or on the along shape's sequence transform, and taking each change back as an edit
// of the selected page's shape.
#include "ui/palettes/arrows/CLVArrowPanel.h"

#include "foundation/LocalizedStrings.h"
#include "ui/palettes/arrows/ArrowShapePages.h"
#include "ui/palettes/arrows/CLVArrowMini.h"
#include "ui/palettes/transform/CLVTransformPanel.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

#include <type_traits>

namespace velloran {

namespace {

enum TransformSheetPage : int { kTransformSheetStartPage = 0, kTransformSheetAlongPage = 1, kTransformSheetEndPage = 2 };

// The shape of a start, along or end page; none on the working page or where the arrow has none.
const CLVArrowShape *transformSheetShapeOfPage(const CLVArrow &arrow, int page)
{
    switch (page) {
    case kTransformSheetStartPage:
        return arrow.startArrowShape() ? &*arrow.startArrowShape() : nullptr;
    case kTransformSheetAlongPage:
        return arrow.alongArrowShape() ? &*arrow.alongArrowShape() : nullptr;
    case kTransformSheetEndPage:
        return arrow.endArrowShape() ? &*arrow.endArrowShape() : nullptr;
    default:
        return nullptr;
    }
}

// The transform set, and the reference point brought back inside the outline it now has.
template <typename Shape>
Shape shapeWithSheetTransform(Shape shape, const AffineTransform &transform, bool sequence)
{
    if constexpr (std::is_same_v<Shape, CLVAlongArrowShape>) {
        if (sequence)
            shape.setSequenceAlongTransform(transform);
        else
            shape.setArrowShapeTransform(transform);
    } else {
        (void)sequence;
        shape.setArrowShapeTransform(transform);
    }
    shape.setAndCheckReferenceVector(shape.referenceVector());
    return shape;
}

} // namespace

CLVPanel &CLVArrowPanel::otherController()
{
    return CLVArrowMini::sharedPanelController();
}

void CLVArrowPanel::transformCustomAction()
{
    const int page = shapePages_ ? shapePages_->selectedPage() : -1;
    const CLVArrowShape *shape = transformSheetShapeOfPage(*panelTarget(), page);
    if (!shape) {
        beep();
        return;
    }
    runTransformSheet(shape->arrowShapeTransform(), false);
}

void CLVArrowPanel::sequenceCustomAction()
{
    const std::shared_ptr<const CLVArrow> target = panelTarget();
    if (!shapePages_ || !target->alongArrowShape()) {
        beep();
        return;
    }
    // The sheet's changes go to the page shown; the sequence belongs to the along page.
    selectShapeViewTab(kTransformSheetAlongPage);
    runTransformSheet(target->alongArrowShape()->sequenceAlongTransform(), true);
}

void CLVArrowPanel::runTransformSheet(const std::optional<AffineTransform> &transform, bool sequence)
{
    runningSequenceTransform_ = sequence;
    CLVTransformPanel &sheet = transformSheet_.sheet(*this, [this] { beep(); });
    sheet.setTransformTransform(transform.value_or(AffineTransform::identity()));
    sheet.setFineSliderLimits(sequence);
    sheet.setEnableAlong(true);
    sheet.setTitleTransformPanel(clvLocalizedString(sequence ? QStringLiteral("Arrow Sequence Transform")
                                                             : QStringLiteral("Arrow Shape Transform")));
    sheet.runTransformPanel();
}

void CLVArrowPanel::applyTransform(const AffineTransform &transform)
{
    const int page = shapePages_ ? shapePages_->selectedPage() : -1;
    if (page < kTransformSheetStartPage || page > kTransformSheetEndPage || !transformIsFinite(transform)) {
        beep();
        return;
    }
    CLVMutableArrow edited(*panelTarget());
    switch (page) {
    case kTransformSheetStartPage:
        edited.setStartArrowShape(
            shapeWithSheetTransform(edited.startArrowShape().value_or(CLVArrowShape()), transform, false));
        break;
    case kTransformSheetAlongPage:
        edited.setAlongArrowShape(shapeWithSheetTransform(edited.alongArrowShape().value_or(CLVAlongArrowShape()),
                                                     transform, runningSequenceTransform_));
        break;
    default:
        edited.setEndArrowShape(shapeWithSheetTransform(edited.endArrowShape().value_or(CLVArrowShape()), transform, false));
        break;
    }
    applyArrow(edited.arrow(), false);
}

UndoManager *CLVArrowPanel::transformUndoManager()
{
    // With nothing selected the change went to the arrow for new paths, with no step to name.
    return graphicsForProcessing().empty() ? nullptr : undoManager();
}

void CLVArrowPanel::installTransformSheetButton()
{
    // The shape pages sit under the name pop-up on the custom tab.
    QTabWidget *pages = shapeViewTabView();
    if (!pages || transformSheetButton_)
        return;
    transformSheetButton_ = new QToolButton(pages);
    transformSheetButton_->setText(clvLocalizedString(QStringLiteral("Transform")));
    transformSheetButton_->setPopupMode(QToolButton::InstantPopup);
    transformSheetButton_->setAutoRaise(true);
    auto *menu = new QMenu(transformSheetButton_);
    transformSheetItem_ = menu->addAction(clvLocalizedString(QStringLiteral("Shape Transform…")));
    sequenceSheetItem_ = menu->addAction(clvLocalizedString(QStringLiteral("Sequence Transform…")));
    transformSheetButton_->setMenu(menu);
    pages->setCornerWidget(transformSheetButton_, Qt::TopRightCorner);
    connect(transformSheetItem_, &QAction::triggered, this, [this] { transformCustomAction(); });
    connect(sequenceSheetItem_, &QAction::triggered, this, [this] { sequenceCustomAction(); });
    connect(pages, &QTabWidget::currentChanged, this, [this] { syncTransformSheetButton(*panelTarget()); });
}

void CLVArrowPanel::syncTransformSheetButton(const CLVArrow &target)
{
    if (!transformSheetButton_)
        return;
    const int page = shapePages_->selectedPage();
    transformSheetItem_->setEnabled(transformSheetShapeOfPage(target, page) != nullptr);
    sequenceSheetItem_->setEnabled(page == kTransformSheetAlongPage && target.alongArrowShape().has_value());
    transformSheetButton_->setEnabled(transformSheetItem_->isEnabled() || sequenceSheetItem_->isEnabled());
}

} // namespace velloran
