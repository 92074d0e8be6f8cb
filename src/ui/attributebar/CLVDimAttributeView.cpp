#include "ui/attributebar/CLVDimAttributeView.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasServices.h"

#include "model/archive/ArchivedTextAttributes.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DecorationRoles.h"
#include "model/roles/TextEditingRole.h"
#include "text/attributes/TextFontManager.h"
#include "text/fonts/FavoriteFontFamilies.h"
#include "text/fonts/FontMenuTitles.h"
#include "ui/attributebar/AttributeBarControls.h"
#include "ui/attributebar/CLVBezierAttributeView.h"
#include "ui/attributebar/CLVPopupButton.h"
#include "ui/attributebar/CLVSegmentedControl.h"
#include "ui/text/FontStyleMenus.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QMenu>

namespace velloran {

namespace {

// A fresh menu for one of the pop-ups, owned by it; the old one goes.
QMenu &freshDimensionMenu(QToolButton &popUp)
{
    if (QMenu *old = popUp.menu(); old && old->parent() == &popUp)
        old->deleteLater();
    auto *menu = new QMenu(&popUp);
    menu->setProperty("velloranOwnStates", true);
    popUp.setMenu(menu);
    return *menu;
}

// The gap the kerning group keeps from the justification group: four more points than the tight
// gap.
constexpr double kDimensionKernGap = 4 + AttributeBarRow::kTightGap;

} // namespace

void CLVDimAttributeView::setBezierAttributeView(CLVBezierAttributeView *view)
{
    bezAttrView_ = view;
}

CLVBezierAttributeView *CLVDimAttributeView::bezierAttributeView() const
{
    return bezAttrView_;
}

CLVPopupButton *CLVDimAttributeView::arrowPopup() const
{
    return arrowDimAVButton_;
}

CLVDimAttributeView::CLVDimAttributeView(QWidget *parent) : CLVTextAttributeView(parent)
{
    // What a layout file would hold: the arrow pop-up, filled by the Bezier view.
    arrowDimAVButton_ = new CLVPopupButton(this, false);
    arrowDimAVButton_->resize(kArrowPopupSize);
    // The family pop-up lists the families itself, not the shared menu.
    fontPopUp_->setWillPopUp({});
}

void CLVDimAttributeView::setController(CLVDocumentController *controller, CLVDocument *document, CanvasContext *canvas)
{
    CLVTextAttributeView::setController(controller, document, canvas);
    arrowPicturesInk_ = QColor();
    rebuildArrowMenu();
}

void CLVDimAttributeView::setWindowIsMain(bool flag)
{
    CLVTextAttributeView::setWindowIsMain(flag);
    if (arrowDimAVButton_)
        arrowDimAVButton_->setWindowIsMain(flag);
    if (bezAttrView_)
        bezAttrView_->setWindowIsMain(flag);
}

void CLVDimAttributeView::rebuildArrowMenu()
{
    if (!bezAttrView_ || !arrowDimAVButton_)
        return;
    arrowPicturesInk_ = QApplication::palette().color(QPalette::ButtonText);
    bezAttrView_->buildArrowActionMenuWithPopupButton(*arrowDimAVButton_);
}

bool CLVDimAttributeView::event(QEvent *event)
{
    // The light/dark switch, which may arrive as both events: the arrow pictures are redrawn
    // once per new colour, and the dimension's arrows shown on the new items.
    const QEvent::Type type = event->type();
    if ((type == QEvent::ApplicationPaletteChange || type == QEvent::PaletteChange) && canvas() &&
        QApplication::palette().color(QPalette::ButtonText) != arrowPicturesInk_) {
        rebuildArrowMenu();
        if (const CLVGraphic *graphic = focusedGraphic(); graphic && graphic->isDimension())
            loadArrowAttrBar(*graphic);
    }
    return CLVTextAttributeView::event(event);
}

void CLVDimAttributeView::loadArrowAttrBar(const CLVGraphic &graphic)
{
    if (bezAttrView_ && arrowDimAVButton_)
        bezAttrView_->loadArrowAttrBar(graphic, *arrowDimAVButton_);
}

std::optional<AttributeGroups> CLVDimAttributeView::buildAttributeGroupViews()
{
    // A bar without its arrow pop-up shows no controls at all.
    if (!arrowDimAVButton_) {
        for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            child->hide();
        return std::nullopt;
    }
    AttributeBarRow row(height());
    row.place(*arrowDimAVButton_);
    row.place(*baselineSpaceBar_);
    row.place(*fontPopUp_);
    row.place(*typefacePopUp_);
    row.place(*fontSizePopUp_);
    installSizeStepper(row, AttributeBarRow::kTightGap);
    installSegmentedStyleButtons(row, AttributeBarRow::kGap);
    installSegmentedJustificationButtons(row, kDimensionKernGap);
    installKernButtons(row, AttributeBarRow::kGap);
    // Not built here: the painting order and the baseline belong to text areas.
    sendSpaceBar_->hide();
    setWindowIsMain(windowIsMain());
    return AttributeGroups{{arrowDimAVButton_.data()},
                           {baselineSpaceBar_, fontPopUp_},
                           {typefacePopUp_},
                           {fontSizePopUp_, sizeStepper_},
                           {textStyleSpaceBar_, styleControl_},
                           {textJustificationSpaceBar_, justificationControl_},
                           {kernSpaceBar_, kernControl_}};
}

void CLVDimAttributeView::syncAttributesView()
{
    CLVGraphic *graphic = focusedGraphic();
    if (graphic && graphic->isDimension()) {
        const AnnotationRole *annotation = graphic->role<AnnotationRole>();
        AttributedText text;
        if (annotation && annotation->annotationText(text) && !text.text.isEmpty()) {
            // The annotation palette's selection is the whole text while that palette is not on
            // this annotation: its first run's attributes.
            std::shared_ptr<const TextRunAttributes> attributes;
            for (const TextRun &run : text.runs) {
                if (run.location <= 0 && run.location + run.length > 0) {
                    attributes = run.attributes;
                    break;
                }
            }
            if (attributes) {
                loadDimensionTextDetails(*attributes);
            } else {
                TextRunAttributes base;
                base.font = textFallbackFont();
                loadDimensionTextDetails(base);
            }
            loadArrowAttrBar(*graphic);
            update();
        }
    }
    // The text view's own sync, which changes nothing for a graphic that is not a text area.
    CLVTextAttributeView::syncAttributesView();
}

void CLVDimAttributeView::loadDimensionTextDetails(const TextRunAttributes &attributes)
{
    if (!styleControl_)
        return;
    QMenu &families = freshDimensionMenu(*fontPopUp_);
    QAction *selected = nullptr;
    const QString family = attributes.font ? attributes.font->family() : QString();
    for (const QString &name : alphabeticalFontFamiliesWithFont(canvas() ? canvas()->services().text.applicationTextStyle : nullptr, attributes.font)) {
        QAction *item = families.addAction(name);
        if (!selected && name == family)
            selected = item;
    }
    selectPopUpItem(*fontPopUp_, selected);
    buildDimFontSizeMenuWithAttributes(attributes);
    sizeStepper_->setEnabledForSegment(true, 0);
    styleControl_->setEnabledForSegment(true, 0);
    justificationControl_->setEnabledForSegment(true, 0);
    kernControl_->setEnabledForSegment(true, 0);
    // The action menu keeps its items, pointed at the view again, brought up to the attributes.
    if (QMenu *actions = typefacePopUp_->menu())
        updateKernMenu(*actions, attributes, {});
    targetFontActionItems();
    loadFontStylePopUp(*typefacePopUp_, attributes);
    if (attributes.font)
        loadBoldItalic(*attributes.font);
    setSegmentSelected(*styleControl_, 2, (attributes.underline & 0xF) != 0);
    setSegmentEnabledAlone(*styleControl_, 3, false);
    loadJustification(attributes);
    loadKern(attributes);
}

void CLVDimAttributeView::buildDimFontSizeMenuWithAttributes(const TextRunAttributes &attributes)
{
    const long size = attributes.font ? long(attributes.font->pointSizeF()) : 0;
    QMenu &menu = freshDimensionMenu(*fontSizePopUp_);
    QAction *selected = nullptr;
    bool placed = false;
    for (int standard : standardFontSizes()) {
        if (!placed && standard >= size) {
            placed = true;
            if (standard != size)
                selected = menu.addAction(QString::asprintf("%ld", size));
        }
        QAction *item = menu.addAction(QString::number(standard));
        if (standard == size)
            selected = item;
    }
    selectPopUpItem(*fontSizePopUp_, selected);
}

void CLVDimAttributeView::fontAVTextAction(const QString &family)
{
    CLVGraphic *graphic = focusedGraphic();
    if (TextEditingRole *text = graphic ? textTargetRole(*graphic) : nullptr)
        text->setSelectionFontFamily(family);
}

} // namespace velloran
