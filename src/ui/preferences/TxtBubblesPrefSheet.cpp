#include "ui/preferences/TxtBubblesPrefSheet.h"

#include "attributes/CLVGraphicStyle.h"
#include "model/graphic/CLVColorModification.h"
#include "platform/GraphicsContext.h"
#include "text/kinds/CLVOvalTextBubble.h"
#include "ui/toolbar/picks/PickPaletteColors.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace velloran {

namespace {

constexpr int kTxtBubblesPreviewWidth = 220;
constexpr int kTxtBubblesPreviewHeight = 118;
constexpr double kTxtBubblesMaximumLineWidth = 72;
// Drawn as for the screen.
constexpr int kTxtBubblesPreviewRenderTarget = 0;

// The preview: the editor's bubble on white, in the bubble's own (flipped) points.
class TxtBubblesPreviewView : public QWidget {
public:
    TxtBubblesPreviewView(TxtBubblesPrefEditor &editor, QWidget *parent)
        : QWidget(parent)
        , editor_(editor)
    {
        setFixedSize(kTxtBubblesPreviewWidth, kTxtBubblesPreviewHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        CLVOvalTextBubble *bubble = editor_.preview();
        if (!bubble)
            return;
        GraphicsContext context(painter);
        const GraphicsContextScope scope(context);
        bubble->drawWithRect(Rect{0, 0, double(width()), double(height())}, &CLVColorModification::noColorMod(),
                             kTxtBubblesPreviewRenderTarget);
    }

private:
    TxtBubblesPrefEditor &editor_;
};

void showTxtBubblesSwatch(QPushButton *button, const std::optional<Color> &color)
{
    const QColor shown = pickQColor(color);
    button->setStyleSheet(QStringLiteral("background-color: %1;").arg(shown.name(QColor::HexArgb)));
    button->setToolTip(shown.name());
}

Color txtBubblesColorFromQt(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return Color::srgb(rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF());
}

} // namespace

TxtBubblesPrefSheet::TxtBubblesPrefSheet(TxtBubblesDefaultsStore &store, QWidget *parent)
    : QDialog(parent)
    , editor_(store)
{
    setWindowTitle(tr("Text Bubbles"));
    setObjectName(QStringLiteral("TxtBubblesPrefSheet"));
    previewView = new TxtBubblesPreviewView(editor_, this);
    fillCheckBox = new QCheckBox(tr("Fill"), this);
    strokeCheckBox = new QCheckBox(tr("Line"), this);
    fillColorButton = new QPushButton(this);
    strokeColorButton = new QPushButton(this);
    lineWidthField = new QDoubleSpinBox(this);
    lineWidthField->setRange(0, kTxtBubblesMaximumLineWidth);
    lineWidthField->setDecimals(2);
    lineWidthField->setSuffix(tr(" pt"));
    okButton = new QPushButton(tr("OK"), this);
    cancelButton = new QPushButton(tr("Cancel"), this);
    restoreFactoryButton = new QPushButton(tr("Restore Factory"), this);
    okButton->setDefault(true);

    auto *fillRow = new QHBoxLayout;
    fillRow->addWidget(fillCheckBox);
    fillRow->addWidget(fillColorButton);
    auto *strokeRow = new QHBoxLayout;
    strokeRow->addWidget(strokeCheckBox);
    strokeRow->addWidget(strokeColorButton);
    auto *form = new QFormLayout;
    form->addRow(fillRow);
    form->addRow(strokeRow);
    form->addRow(tr("Line width:"), lineWidthField);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(restoreFactoryButton);
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    buttons->addWidget(okButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(previewView, 0, Qt::AlignHCenter);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(fillCheckBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!syncing_) {
            editor_.setDrawsFill(on);
            syncTxtBubblesSheet();
        }
    });
    connect(strokeCheckBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!syncing_) {
            editor_.setDrawsLine(on);
            syncTxtBubblesSheet();
        }
    });
    connect(lineWidthField, &QDoubleSpinBox::valueChanged, this, [this](double points) {
        if (!syncing_) {
            editor_.setLineWidth(points);
            syncTxtBubblesSheet();
        }
    });
    connect(fillColorButton, &QPushButton::clicked, this, [this] { chooseColor(true); });
    connect(strokeColorButton, &QPushButton::clicked, this, [this] { chooseColor(false); });
    connect(okButton, &QPushButton::clicked, this, &TxtBubblesPrefSheet::okTxtBubblesAction);
    connect(cancelButton, &QPushButton::clicked, this, &TxtBubblesPrefSheet::cancelTxtBubblesAction);
    connect(restoreFactoryButton, &QPushButton::clicked, this, &TxtBubblesPrefSheet::restoreFactoryTxtBubblesAction);
}

TxtBubblesPrefSheet::~TxtBubblesPrefSheet() = default;

void TxtBubblesPrefSheet::runTxtBubblesSheet(QWidget *window)
{
    if (isVisible()) {
        raise();
        return;
    }
    editor_.begin();
    syncTxtBubblesSheet();
    if (window && parentWidget() != window)
        setParent(window, windowFlags() | Qt::Sheet | Qt::Dialog);
    setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    open();
}

void TxtBubblesPrefSheet::syncTxtBubblesSheet()
{
    CLVOvalTextBubble *bubble = editor_.preview();
    if (!bubble)
        return;
    const auto style = bubble->graphicStyle();
    syncing_ = true;
    fillCheckBox->setChecked(style && style->drawsFill());
    strokeCheckBox->setChecked(style && style->drawsLine());
    fillCheckBox->setEnabled(editor_.fillSwitchEnabled());
    strokeCheckBox->setEnabled(editor_.lineSwitchEnabled());
    // The colour of a part that is not drawn cannot be chosen while it is the other part alone.
    fillColorButton->setEnabled(!(style && style->drawsLine() && !style->drawsFill()));
    strokeColorButton->setEnabled(!(style && style->drawsFill() && !style->drawsLine()));
    showTxtBubblesSwatch(fillColorButton, style ? style->fillColor() : std::nullopt);
    showTxtBubblesSwatch(strokeColorButton, style ? style->lineColor() : std::nullopt);
    lineWidthField->setValue(style ? style->lineWidth() : 0);
    syncing_ = false;
    previewView->update();
}

void TxtBubblesPrefSheet::chooseColor(bool fill)
{
    CLVOvalTextBubble *bubble = editor_.preview();
    if (!bubble)
        return;
    const auto style = bubble->graphicStyle();
    const QColor initial = pickQColor(style ? (fill ? style->fillColor() : style->lineColor()) : std::nullopt);
    const QColor chosen = QColorDialog::getColor(initial, this, fill ? tr("Fill Colour") : tr("Line Colour"),
                                                 QColorDialog::ShowAlphaChannel);
    if (!chosen.isValid())
        return;
    if (fill)
        editor_.setFillColor(txtBubblesColorFromQt(chosen));
    else
        editor_.setLineColor(txtBubblesColorFromQt(chosen));
    syncTxtBubblesSheet();
}

void TxtBubblesPrefSheet::okTxtBubblesAction()
{
    editor_.ok();
    QDialog::accept();
}

void TxtBubblesPrefSheet::cancelTxtBubblesAction()
{
    editor_.cancel();
    QDialog::reject();
}

void TxtBubblesPrefSheet::reject()
{
    cancelTxtBubblesAction();
}

void TxtBubblesPrefSheet::restoreFactoryTxtBubblesAction()
{
    editor_.restoreFactory();
    syncTxtBubblesSheet();
}

} // namespace velloran
