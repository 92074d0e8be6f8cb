/*
 * Builds and fills the text page: a row for one speech bubble parameter above a tab view whose
 * size tab is kept apart from the other inner tabs. Edits leave through action functions that take
 * the drawer, and values come back when loadPage reads the focus text area into the controls. A
 * load must not look like an edit or a tab choice, so sliders are written with their signals
 * blocked and the first tab selection runs under a flag. Choosing a tab or a bubble parameter
 * stores the choice first and then has the drawer load again, since the load reads that stored
 * state.
 */
#include "ui/details/text/DetailsTextDetails.h"

#include "foundation/LocalizedStrings.h"
#include "model/document/DrawingEditContext.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/DocumentServices.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/hosts/GraphicRoles.h"
#include "model/layer/CLVLayer.h"
#include "model/properties/CLVDisplayDetails.h"
#include "text/area/CLVTextArea.h"
#include "text/kinds/CLVTextBubble.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/text/DetailsCharacterInspector.h"
#include "ui/details/DetailsFieldColors.h"
#include "ui/details/DetailsFormPage.h"
#include "ui/details/DetailsPageChoice.h"
#include "ui/details/DetailsReports.h"
#include "ui/details/text/DetailsTextActions.h"
#include "ui/details/text/DetailsTextAttributeTabs.h"
#include "ui/details/text/DetailsTextPageTab.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace velloran {

namespace {

constexpr double kSmallestSliderStretch = 0.5;
constexpr double kLargestSliderStretch = 2.5;
// The sliders move in hundredths of the displayed value, so that the ratio form (0.5 to 2.5)
// moves as finely as the percent form.
constexpr double kStretchSliderSteps = 100;

struct BubbleParameterItem {
    std::int32_t code;
    const char *title;
};
constexpr BubbleParameterItem kBubbleParameterItems[] = {
    {kTxtBubbleFieldBend, "Bend"}, {kTxtBubbleFieldAcross, "Across"}, {kTxtBubbleFieldDown, "Down"},
    {kTxtBubbleFieldBase, "Base"}, {kTxtBubbleFieldTip, "Tip"},       {kTxtBubbleFieldAngle, "Angle"},
    {kTxtBubbleFieldCorner, "Corner"},
};
// Marks the drawer's bubble index as having no filled pop-up behind it; showBubbleParameter then
// fills the pop-up and moves on to Tip. It must differ from the code of each item above.
constexpr std::int32_t kBubblePopupNotBuilt = 9931;

// The size tab: the text area's centre, size, rotation and stretches.
class SizeTextTab {
public:
    SizeTextTab(CLVGDetailsDrawer &drawer, QWidget *parent)
        : widget_(new QWidget(parent))
    {
        widget_->setObjectName(QString::fromLatin1(kSizeTextTabIdentifier));
        auto *form = new QFormLayout(widget_);
        form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        x_ = addDetailsNumberField(*form, widget_, drawer, "textXTextField", "Center X:", &textXTextFieldAction);
        y_ = addDetailsNumberField(*form, widget_, drawer, "textYTextField", "Center Y:", &textYTextFieldAction);
        width_ = addDetailsNumberField(*form, widget_, drawer, "textWidthTextField", "Width:", &textWidthTextFieldAction);
        height_ = addDetailsNumberField(*form, widget_, drawer, "textHeightTextField", "Height:", &textHeightTextFieldAction);
        angle_ = addDetailsNumberField(*form, widget_, drawer, "textAngleTextField", "Angle:", &textAngleTextFieldAction);
        stretchWidth_ = addDetailsNumberField(*form, widget_, drawer, "textStretchWidthTextField", "Stretch Width:",
                                              &textStretchWidthAction);
        // The slider shares its action with the field above it, so both edit the same stretch and
        // the action receives a displayed value from either.
        stretchWidthSlider_ = addSlider(*form, drawer, "textStretchWidthSlider", &textStretchWidthAction);
        stretchHeight_ = addDetailsNumberField(*form, widget_, drawer, "textStretchHeightTextField", "Stretch Height:",
                                               &textStretchHeightAction);
        stretchHeightSlider_ = addSlider(*form, drawer, "textStretchHeightSlider", &textStretchHeightAction);
    }

    [[nodiscard]] QWidget *widget() const { return widget_; }

    void loadSize(CLVTextArea &text, const DetailsPageLoad &load)
    {
        // Without a layer there is nothing to convert the measures with, so the controls keep what
        // they showed before.
        const CLVLayer *layer = text.graphicLayer();
        if (!layer)
            return;
        CLVDisplayDetails &details = editContextOf(load.document).displayDetails();
        const DetailsReporter report(details, *layer);
        const Rect bounds = text.hiddenBounds();
        // The fields show the centre, not the origin: bounds starting at x 10 with width 40 give
        // 30.
        report.across(*x_, bounds.origin.x + bounds.size.width / 2);
        report.down(*y_, bounds.origin.y + bounds.size.height / 2);
        report.length(*width_, bounds.size.width);
        report.length(*height_, bounds.size.height);
        report.angle(*angle_, text.rotateRadiansText());
        // A text inside a shape follows the shape: its geometry is the shape's to change.
        const bool contained = !text.containingGraphicTagString().isEmpty();
        report.ratio(*stretchWidth_, contained ? 1.0 : text.xStretch());
        report.ratio(*stretchHeight_, contained ? 1.0 : text.yStretch());
        const CLVPercentFormat &percent = details.percentFormat();
        loadSlider(*stretchWidthSlider_, percent, contained ? 1.0 : text.xStretch());
        loadSlider(*stretchHeightSlider_, percent, contained ? 1.0 : text.yStretch());
        // A contained text takes the locked colour only while the window is main; otherwise the
        // colour chosen by the load applies.
        const QColor color = contained && load.windowIsMain ? detailsLockTextColor(true, true) : load.lockTextColor;
        for (QLineEdit *field : {x_, y_, width_, height_, stretchWidth_, stretchHeight_}) {
            field->setEnabled(!contained);
            setDetailsFieldTextColor(*field, color);
        }
        stretchWidthSlider_->setEnabled(!contained);
        stretchHeightSlider_->setEnabled(!contained);
        // The angle is left out of the loop above, so it stays editable even for a text inside a
        // shape.
        angle_->setEnabled(true);
    }

private:
    QSlider *addSlider(QFormLayout &form, CLVGDetailsDrawer &drawer, const char *name, DetailsFieldActionFunction action)
    {
        auto *slider = new QSlider(Qt::Horizontal, widget_);
        slider->setObjectName(QString::fromLatin1(name));
        form.addRow(QString(), slider);
        // The drawer is captured by reference and must outlive the slider. Dividing undoes the
        // scaling in loadSlider: position 125 is sent as the displayed value 1.25, not as a ratio.
        const auto send = [&drawer, slider, action] {
            action(drawer, DetailsFieldInput{double(slider->value()) / kStretchSliderSteps, std::nullopt});
        };
        // A drag is one change, sent when the slider is let go; a click or key sends at once.
        QObject::connect(slider, &QSlider::sliderReleased, slider, send);
        QObject::connect(slider, &QSlider::valueChanged, slider, [slider, send] {
            // valueChanged also fires throughout a drag, so it is ignored while the handle is
            // down; sliderReleased then sends the final value.
            if (!slider->isSliderDown() && !slider->signalsBlocked())
                send();
        });
        return slider;
    }

    static void loadSlider(QSlider &slider, const CLVPercentFormat &percent, double ratio)
    {
        // Both setRange and setValue can emit valueChanged; unblocked, merely loading a text would
        // send a stretch action to it.
        const QSignalBlocker blocker(&slider);
        // The range depends on the current percent format, so it is set again at each load, and
        // before the value, which Qt clamps to the range in force. In the ratio form the range is
        // 50 to 250, and a stretch of 3.0 rests at 250 while the field still gets 3.0.
        slider.setRange(int(std::lround(percent.valueWithRatio(kSmallestSliderStretch) * kStretchSliderSteps)),
                        int(std::lround(percent.valueWithRatio(kLargestSliderStretch) * kStretchSliderSteps)));
        slider.setValue(int(std::lround(percent.valueWithRatio(ratio) * kStretchSliderSteps)));
    }

    QWidget *widget_;
    // The controls are children of widget_, so Qt deletes them with it; these pointers own
    // nothing.
    QLineEdit *x_ = nullptr;
    QLineEdit *y_ = nullptr;
    QLineEdit *width_ = nullptr;
    QLineEdit *height_ = nullptr;
    QLineEdit *angle_ = nullptr;
    QLineEdit *stretchWidth_ = nullptr;
    QLineEdit *stretchHeight_ = nullptr;
    QSlider *stretchWidthSlider_ = nullptr;
    QSlider *stretchHeightSlider_ = nullptr;
};

} // namespace

struct TextDetailsPage::Parts {
    explicit Parts(CLVGDetailsDrawer &drawer)
        : drawer(drawer)
        , widget(new QWidget)
    {
        widget->setObjectName(QString::fromLatin1(DetailsPageId::kText));
        auto *layout = new QVBoxLayout(widget);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *bubbleRow = new QFormLayout;
        bubblePopup = new QComboBox(widget);
        bubblePopup->setObjectName(QStringLiteral("txtSupplimentPopupButton"));
        bubbleField = makeDetailsNumberField(widget, drawer, "txtSupplimentTextField", &txtSupplimentValueAction);
        bubbleRow->addRow(bubblePopup, bubbleField);
        layout->addLayout(bubbleRow);
        // activated fires only for a user's choice, not for setCurrentIndex, so showing a
        // parameter during a load does not start another load from here.
        QObject::connect(bubblePopup, &QComboBox::activated, bubblePopup, [this](int index) {
            this->drawer.setInspectingTxtBubbleIndex(bubblePopup->itemData(index).toInt());
            this->drawer.loadTabView();
        });
        tabView = new QTabWidget(widget);
        tabView->setObjectName(QStringLiteral("textFontTabView"));
        size = std::make_unique<SizeTextTab>(drawer, tabView);
        tabView->addTab(size->widget(), clvLocalizedString(QStringLiteral("Size")));
        // Appended after the size tab; tabs later inserted at 1 and up push the character
        // inspector to the right.
        addTab(tabView->count(), makeCharacterInspectorTab(drawer));
        layout->addWidget(tabView);
        layout->addStretch();
        // Connected only after the first tabs are in, because adding a tab to an empty QTabWidget
        // makes it current and would count as a choice.
        QObject::connect(tabView, &QTabWidget::currentChanged, tabView, [this](int) { tabChosen(); });
    }

    void addTab(int index, std::unique_ptr<DetailsTextPageTab> tab)
    {
        QWidget *page = tab->tabWidget();
        page->setObjectName(tab->tabIdentifier());
        // A currentChanged caused by inserting must not reach tabChosen, which would store a tab
        // the user never picked.
        const QSignalBlocker blocker(tabView);
        tabView->insertTab(index, page, tab->tabTitle());
        tabs.push_back(std::move(tab));
    }

    // Matches by widget because tabs is in order of insertion, not of position. The size tab is
    // not in the list, so it gives null here and loadPage fills it separately.
    DetailsTextPageTab *tabShown() const
    {
        QWidget *page = tabView->currentWidget();
        for (const std::unique_ptr<DetailsTextPageTab> &tab : tabs)
            if (tab->tabWidget() == page)
                return tab.get();
        return nullptr;
    }

    // The user chose another tab: remembered for the next launch; the range details of the
    // text are read again for it.
    void tabChosen()
    {
        if (choosingInitialTab)
            return;
        if (QWidget *page = tabView->currentWidget())
            if (DocumentApplicationHost *host = documentServicesOf(drawer.document()).application)
                host->setTextInitialGDetailsTab(page->objectName());
        // Clearing the flag lets the load that follows get past the early return in loadPage and
        // fill the new tab, so it has to come before the sync.
        if (auto *text = textAreaGraphicOf(drawer.focusGraphic().get()))
            text->setRangeInspected(false);
        drawer.syncGDetailsDrawer();
    }

    // The tab the user chose last time, else the size tab; chosen at the first load, once every
    // tab is there.
    void chooseInitialTab()
    {
        initialTabChosen = true;
        const DocumentApplicationHost *host = documentServicesOf(drawer.document()).application;
        const std::optional<QString> remembered = host ? host->textInitialGDetailsTab() : std::nullopt;
        QWidget *page = size->widget();
        // Without a host, a remembered name or a tab of that name, the page stays the size tab.
        for (int index = 0; remembered && index < tabView->count(); ++index)
            if (tabView->widget(index)->objectName() == *remembered)
                page = tabView->widget(index);
        // setCurrentWidget emits currentChanged; the flag keeps tabChosen from storing this
        // selection and from starting a sync in the middle of a load.
        choosingInitialTab = true;
        tabView->setCurrentWidget(page);
        choosingInitialTab = false;
    }

    void buildBubblePopup()
    {
        // Clearing first keeps a rebuild from doubling the items. Each item carries its code as
        // data, so lookups depend neither on the order nor on the translated title.
        bubblePopup->clear();
        for (const BubbleParameterItem &item : kBubbleParameterItems)
            bubblePopup->addItem(clvLocalizedString(QString::fromLatin1(item.title)), item.code);
    }

    void showBubbleParameter(CLVTextBubble &bubble, const DetailsPageLoad &load)
    {
        const CLVLayer *layer = bubble.graphicLayer();
        if (!layer)
            return;
        const DetailsReporter report(editContextOf(load.document).displayDetails(), *layer);
        // "Corner" belongs to rounded bubbles alone: any other turns it into "Tip" for good.
        for (;;) {
            // The index is read afresh on each pass because the branches below rewrite it. A
            // pop-up not yet built is filled, set to Tip and shown on the next pass; Corner on a
            // bubble without a corner radius likewise comes round as Tip.
            const std::int32_t code = drawer.inspectingTxtBubbleIndex();
            if (code == kBubblePopupNotBuilt) {
                buildBubblePopup();
                drawer.setInspectingTxtBubbleIndex(kTxtBubbleFieldTip);
                continue;
            }
            if (code == kTxtBubbleFieldCorner && !bubble.takesCornerRadius()) {
                drawer.setInspectingTxtBubbleIndex(kTxtBubbleFieldTip);
                continue;
            }
            const int item = bubblePopup->findData(code);
            // A code the pop-up does not hold leaves both the selection and the field unchanged.
            if (item < 0)
                return;
            bubblePopup->setCurrentIndex(item);
            switch (code) {
            case kTxtBubbleFieldBend:
                // The bubble gives degrees while the reporter takes radians, as with the text's
                // rotation: 90 becomes about 1.571.
                report.angle(*bubbleField, bubble.angleBendDegreesTip() * std::numbers::pi / 180);
                break;
            case kTxtBubbleFieldAcross: report.ratio(*bubbleField, bubble.positionAcrossFractTip()); break;
            case kTxtBubbleFieldDown: report.ratio(*bubbleField, bubble.positionDownFractTip()); break;
            case kTxtBubbleFieldBase: report.ratio(*bubbleField, bubble.baseWidthFractTip()); break;
            case kTxtBubbleFieldTip: report.ratio(*bubbleField, bubble.lengthFractTip()); break;
            case kTxtBubbleFieldAngle:
                report.angle(*bubbleField, bubble.angleFromNormalDegreesTip() * std::numbers::pi / 180);
                break;
            // Only Corner gets here: the lookup above admits just the table's codes, and the other
            // six have their own cases.
            default: report.length(*bubbleField, bubble.radiusTextBubble()); break;
            }
            return;
        }
    }

    void loadBubble(CLVTextArea &text, const DetailsPageLoad &load)
    {
        // A plain text area fails the cast, which hides both the pop-up and the field.
        auto *bubble = dynamic_cast<CLVTextBubble *>(&text);
        bubblePopup->setVisible(bubble != nullptr);
        bubbleField->setVisible(bubble != nullptr);
        if (bubble)
            showBubbleParameter(*bubble, load);
    }

    CLVGDetailsDrawer &drawer;
    QWidget *widget;
    QComboBox *bubblePopup = nullptr;
    QLineEdit *bubbleField = nullptr;
    QTabWidget *tabView = nullptr;
    std::unique_ptr<SizeTextTab> size;
    std::vector<std::unique_ptr<DetailsTextPageTab>> tabs;
    bool initialTabChosen = false;
    bool choosingInitialTab = false;
};

TextDetailsPage::TextDetailsPage(CLVGDetailsDrawer &drawer)
    : parts_(std::make_unique<Parts>(drawer))
{
}

TextDetailsPage::~TextDetailsPage() = default;

QString TextDetailsPage::pageIdentifier() const { return QString::fromLatin1(DetailsPageId::kText); }

QWidget *TextDetailsPage::pageWidget() { return parts_->widget; }

QTabWidget *TextDetailsPage::textFontTabView() const { return parts_->tabView; }

void TextDetailsPage::insertTextPageTab(int index, std::unique_ptr<DetailsTextPageTab> tab)
{
    if (tab)
        parts_->addTab(index, std::move(tab));
}

// Returns false, with nothing touched, when the graphic is not a text area. The initial tab is
// chosen before anything asks which tab is shown, so the first load already fills the right one.
bool TextDetailsPage::loadPage(const DetailsPageLoad &load)
{
    auto *text = textAreaGraphicOf(load.graphic);
    if (!text)
        return false;
    Parts &parts = *parts_;
    if (!parts.initialTabChosen)
        parts.chooseInitialTab();
    parts.loadBubble(*text, load);
    // Every load but the style tab's lets the colour panel go of the page's wells.
    const QWidget *shown = parts.tabView->currentWidget();
    if (!shown || shown->objectName() != QLatin1String(kStyleTextTabId))
        parts.drawer.deactivateTextColorWells();
    // The size tab is filled even while a range is inspected; its expansion and obliqueness
    // controls belong to the attribute set, which loads them itself.
    if (shown == parts.size->widget()) {
        parts.size->loadSize(*text, load);
        parts.drawer.textAttributeTabs().loadExpandOblique(*text);
    }
    // While the inspected range is current, its highlight and the tab's range details are left as
    // they stand.
    if (text->rangeInspected())
        return true;
    text->clearInspectingRangeHighlight();
    if (DetailsTextPageTab *tab = parts.tabShown())
        tab->loadTextTab(*text, load);
    return true;
}

} // namespace velloran
