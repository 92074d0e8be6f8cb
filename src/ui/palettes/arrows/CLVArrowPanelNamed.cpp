// The arrows palette's side of the named custom arrows: the set, the two pop-ups' menus, the
// shape pages they read, and the help buttons.
#include "ui/palettes/arrows/CLVArrowPanel.h"

#include "foundation/LocalizedStrings.h"
#include "foundation/PlatformUtilities.h"
#include "platform/UndoManager.h"
#include "ui/palettes/arrows/ArrowMenuButton.h"
#include "ui/palettes/arrows/ArrowShapePages.h"
#include "ui/palettes/arrows/NamedArrowMenus.h"
#include "ui/palettes/arrows/NamedArrows.h"

#include <QToolButton>

namespace velloran {

NamedArrows &CLVArrowPanel::localNamedCustomArrows() const
{
    return sharedNamedArrows();
}

QStringList CLVArrowPanel::localCustomArrowNames() const
{
    return localNamedCustomArrows().currentArrowNames();
}

// Gives -1 while the menus have not been made, so a caller can ask before makeNamedArrowMenus has
// run.
Index CLVArrowPanel::arrowShapeMatchIndex() const
{
    return namedMenus_ ? namedMenus_->arrowShapeMatchIndex() : -1;
}

ArrowMenuButton *CLVArrowPanel::arrowCustomShapeNamePopUp() const
{
    return arrowCustomShapeNamePopUp_;
}

// Pages 0, 1 and 2 read the start, along and end shapes. An absent shape and any other page number
// both give an empty path, so the caller can't tell the two apart.
BezierPath CLVArrowPanel::customShapePathWithArrow(const CLVArrow &arrow, int page) const
{
    switch (page) {
    case 0:
        return arrow.startArrowShape() ? arrow.startArrowShape()->arrowShapePath() : BezierPath();
    case 1:
        return arrow.alongArrowShape() ? arrow.alongArrowShape()->arrowShapePath() : BezierPath();
    case 2:
        return arrow.endArrowShape() ? arrow.endArrowShape()->arrowShapePath() : BezierPath();
    default:
        return {};
    }
}

int CLVArrowPanel::selectedShapePage() const
{
    return shapePages_ ? shapePages_->selectedPage() : 0;
}

void CLVArrowPanel::nameUndoStepText(const QString &text)
{
    // With no graphics to process there is no change to name, and setting a name anyway could
    // relabel an unrelated undo step.
    if (graphicsForProcessing().empty())
        return;
    if (UndoManager *undo = undoManager())
        undo->setActionName(text);
}

void CLVArrowPanel::recordCustomShape(const BezierPath &outline)
{
    setCustomPath(outline, true);
    // The outline can be recorded before the shape pages exist; the redraw is then skipped.
    if (shapePages_)
        shapePages_->page(kArrowShapePageWorking)->update();
}

void CLVArrowPanel::arrowCallHelpAction()
{
    (void)openHelpPage(panelServices().helpPages, QString::fromLatin1(kArrowPanelHelpPage));
}

void CLVArrowPanel::styleArrowCallHelpAction()
{
    (void)openHelpPage(panelServices().helpPages, QString::fromLatin1(kArrowStyleHelpPage));
}

QWidget *CLVArrowPanel::makeHelpButton(QWidget *parent, void (CLVArrowPanel::*action)())
{
    auto *help = new QToolButton(parent);
    help->setText(QStringLiteral("?"));
    help->setToolTip(clvLocalizedString(QStringLiteral("Help")));
    // The panel is the connection's context object, so Qt drops the connection when the panel is
    // destroyed. The button itself belongs to the parent widget.
    connect(help, &QToolButton::clicked, this, [this, action] { (this->*action)(); });
    return help;
}

void CLVArrowPanel::makeNamedArrowMenus()
{
    // Both pop-ups are dereferenced here, so they must have been created first. A second call
    // replaces the earlier menus object.
    namedMenus_ = std::make_unique<NamedArrowMenus>(*this, localNamedCustomArrows(), *arrowFormPopUp_,
                                                    *arrowCustomShapeNamePopUp_);
}

void CLVArrowPanel::syncNamedArrowPopups(const CLVArrow &target)
{
    if (!namedMenus_)
        return;
    // Held in a local so that the graphic outlives both sync calls, since the menus get only a raw
    // pointer, which is null when there is no lead graphic.
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    namedMenus_->syncArrowFormPopupWithLeadGraphic(lead.get(), target);
    namedMenus_->syncArrowCustomShapeNamePopUpWithArrow(target, selectedShapePage());
}

} // namespace velloran
