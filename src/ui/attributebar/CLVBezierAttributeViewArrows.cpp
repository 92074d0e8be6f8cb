// The arrow menu: which ends carry heads, the head's form from the short form list, its size and
// fatness, and the arrows palette's own item. The items hand each request to the arrows palette,
// pointed first at G's arrow; the dimension view's arrow pop-up is built here too, its items
// acting through this view.
#include "ui/attributebar/CLVBezierAttributeView.h"

#include "application/AppDelegateFields.h"
#include "application/CLVAppDelegate.h"
#include "attributes/CLVArrow.h"
#include "attributes/CLVArrowShape.h"
#include "attributes/CLVMutableArrow.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasSessionHost.h"
#include "foundation/LocalizedStrings.h"
#include "model/graphic/CLVGraphic.h"
#include "model/path/ArrowHeads.h"
#include "model/roles/PathRole.h"
#include "ui/attributebar/AttributeMenuItems.h"
#include "ui/attributebar/CLVPopupButton.h"
#include "ui/context/MenuItemTags.h"
#include "ui/palettes/arrows/CLVArrowMini.h"
#include "ui/palettes/arrows/CLVArrowPanel.h"

#include <QAction>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace velloran {

namespace {

constexpr double kArrowPictureWidth = 23;
constexpr double kArrowPictureHeight = 11;
constexpr double kArrowPictureMidY = 5.5;

// The arrows palette of the form in use, which "Show More..." opens and closes: the
// application's choice, the full one without an application.
CLVArrowPanel &arrowsFormInUse(CanvasContext *canvas)
{
    const CLVAppDelegate *delegate = canvas ? canvas->sessions().appDelegate() : nullptr;
    if (delegate && delegate->fields().arrowsPanelForm == kPaletteFormCompact)
        return CLVArrowMini::sharedPanelController();
    return CLVArrowPanel::sharedPanelController();
}

QPen arrowPicturePen(const QColor &ink)
{
    return QPen(ink, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The line (0, 5.5) to (14, 5.5) with closed filled heads given by their three corners.
QIcon endsPicture(std::initializer_list<std::array<QPointF, 3>> heads)
{
    std::vector<std::array<QPointF, 3>> list(heads);
    return drawnMenuPicture(kArrowPictureWidth, kArrowPictureHeight, [list](QPainter &painter, const QColor &ink) {
        painter.setPen(arrowPicturePen(ink));
        painter.drawLine(QPointF(0, kArrowPictureMidY), QPointF(14, kArrowPictureMidY));
        painter.setBrush(ink);
        for (const std::array<QPointF, 3> &head : list)
            painter.drawPolygon(head.data(), 3);
    });
}

constexpr std::array<QPointF, 3> kStartHead{{{0, 5.5}, {4, 1.5}, {4, 9.5}}};
constexpr std::array<QPointF, 3> kEndHead{{{14, 5.5}, {10, 1.5}, {10, 9.5}}};
constexpr std::array<QPointF, 3> kGenericHead{{{14, 5.5}, {8, 0.5}, {8, 10.5}}};

std::shared_ptr<const CLVArrow> arrowOf(const CLVGraphic *graphic)
{
    const auto *path = graphic ? graphic->role<PathRole>() : nullptr;
    return path ? path->arrow() : nullptr;
}

// The head's outline scaled into the picture, its right edge's middle on (15, 5.5), with a stem;
// null for a missing or empty outline.
QIcon arrowHeadMenuPicture(const BezierPath &head)
{
    if (head.isEmpty())
        return {};
    QPainterPath path = head.toQPainterPath();
    const QRectF bounds = path.boundingRect();
    const double fx = bounds.width() <= 0.001 ? 1 : 15 / bounds.width();
    const double fy = bounds.height() <= 0.001 ? 1 : 11 / bounds.height();
    const double factor = std::min(fx, fy) * 0.85;
    path = QTransform::fromScale(factor, factor).map(path);
    const QRectF placed = path.boundingRect();
    path.translate(15 - placed.right(), kArrowPictureMidY - placed.center().y());
    return drawnMenuPicture(kArrowPictureWidth, kArrowPictureHeight, [path](QPainter &painter, const QColor &ink) {
        painter.fillPath(path, ink);
        painter.strokePath(path, arrowPicturePen(ink));
        painter.setPen(arrowPicturePen(ink));
        painter.drawLine(QPointF(0, kArrowPictureMidY), QPointF(12, kArrowPictureMidY));
    });
}

} // namespace

void CLVBezierAttributeView::buildArrowActionMenu()
{
    buildArrowActionMenuWithPopupButton(*arrowButton_);
}

void CLVBezierAttributeView::buildArrowActionMenuWithPopupButton(CLVPopupButton &popup)
{
    popup.removeAllItems();
    const auto primed = [this](void (*act)(CLVArrowPanel &)) {
        return [this, act](QAction &) {
            CLVArrowPanel &palette = CLVArrowPanel::sharedPanelController();
            // The palette reads its target from the drawing it inspects.
            (void)primePanel(palette);
            act(palette);
            syncManagerFlush();
        };
    };
    addTaggedItem(popup, clvLocalizedString(QStringLiteral("None")), kArrowNoneTag, endsPicture({}),
                  primed([](CLVArrowPanel &p) { p.arrowOffBothAction(); }));
    addTaggedItem(popup, clvLocalizedString(QStringLiteral("Start")), kArrowStartTag, endsPicture({kStartHead}),
                  primed([](CLVArrowPanel &p) { p.arrowOnStartAction(); }));
    addTaggedItem(popup, clvLocalizedString(QStringLiteral("End")), kArrowEndTag, endsPicture({kEndHead}),
                  primed([](CLVArrowPanel &p) { p.arrowOnEndAction(); }));
    addTaggedItem(popup, clvLocalizedString(QStringLiteral("Both")), kArrowBothTag, endsPicture({kStartHead, kEndHead}),
                  primed([](CLVArrowPanel &p) { p.arrowOnBothAction(); }));
    popup.addSeparator();
    CLVMutableArrow working;
    for (const QString &name : CLVArrow::arrowFormNameStringsShort()) {
        const std::int32_t form = CLVArrow::arrowFormFromString(name, true);
        working.setArrowForm(form);
        working.setArrowAtFrontEnd(true);
        const QIcon picture = arrowHeadMenuPicture(arrowHeadAt(working, {0, 0}, 0, ArrowPosition::Standard, 1));
        addTaggedItem(popup, name, 0, picture, [this, form](QAction &) {
            CLVArrowPanel &palette = CLVArrowPanel::sharedPanelController();
            // The palette reads its target from the drawing it inspects.
            (void)primePanel(palette);
            palette.setArrowToForm(form);
            syncManagerFlush();
        });
    }
    // Shows a form or a custom head that the list does not offer; choosing it does nothing.
    addTaggedItem(popup, clvLocalizedString(QStringLiteral("Other")), kArrowOtherTag, endsPicture({kGenericHead}));
    popup.addSeparator();
    addTaggedItem(popup, clvLocalizedString(QStringLiteral("Bigger")), 0, {},
                  primed([](CLVArrowPanel &p) { p.setArrowBigger(); }));
    addTaggedItem(popup, clvLocalizedString(QStringLiteral("Smaller")), 0, {},
                  primed([](CLVArrowPanel &p) { p.setArrowSmaller(); }));
    addTaggedItem(popup, clvLocalizedString(QStringLiteral("Fatter")), 0, {},
                  primed([](CLVArrowPanel &p) { p.setArrowFatter(); }));
    addTaggedItem(popup, clvLocalizedString(QStringLiteral("Thinner")), 0, {},
                  primed([](CLVArrowPanel &p) { p.setArrowThinner(); }));
    popup.addSeparator();
    const bool showing = arrowsFormInUse(canvas()).isPanelVisible();
    addTaggedItem(popup, clvLocalizedString(showing ? QStringLiteral("Close Arrows") : QStringLiteral("Show More...")), 0,
                  {}, [this](QAction &item) {
                      // The form whose state the title shows is the one opened and closed.
                      toggleMorePanel(arrowsFormInUse(canvas()), item, QStringLiteral("Close Arrows"));
                  });
}

void CLVBezierAttributeView::loadArrowAttrBar(const CLVGraphic &graphic)
{
    loadArrowAttrBar(graphic, *arrowButton_);
}

void CLVBezierAttributeView::loadArrowAttrBar(const CLVGraphic &graphic, CLVPopupButton &popup)
{
    const std::shared_ptr<const CLVArrow> arrow = arrowOf(&graphic);
    const bool front = arrow && arrow->arrowAtFrontEnd();
    const bool back = arrow && arrow->arrowAtBackEnd();
    bool custom = false;
    int tag = kArrowNoneTag;
    if (front || back) {
        const auto on = [](const std::optional<CLVArrowShape> &shape) { return shape && shape->onArrowShape(); };
        custom = (front && on(arrow->startArrowShape())) || (back && on(arrow->endArrowShape()));
        tag = front && back ? kArrowBothTag : front ? kArrowStartTag : kArrowEndTag;
    }
    popup.selectItemAtIndex(indexOfItemWithTag(popup, tag));

    // The form marks, set after the selection, which clears every other mark.
    const QStringList &forms = CLVArrow::arrowFormNameStringsShort();
    bool anyForm = false;
    for (const QString &name : forms) {
        QAction *item = popup.itemAtIndex(popup.indexOfItemWithTitle(name));
        if (!item)
            continue;
        const bool mark = !custom && arrow && CLVArrow::arrowFormFromString(name, true) == arrow->arrowForm();
        anyForm = anyForm || mark;
        item->setCheckable(true);
        item->setChecked(mark);
    }
    if (QAction *other = itemWithTag(popup, kArrowOtherTag)) {
        other->setCheckable(true);
        other->setChecked(custom || !anyForm);
    }
}

} // namespace velloran
