// The image pages of the details drawer: "Image" (a still picture or a placed PDF page, with its
// interchangeable quality and PDF sub-pages) and "GIF" (a picture that animates, with its frame
// controls). Both show through ImageDetailsPage.h's widgets and edit through the actions of
// DetailsImageActions.h. The sub-page shown is remembered by the application
// ("ImageInitialGDetailsTab2") and shown again when the drawer first shows a picture.
#include "ui/details/DetailsDrawerPages.h"

#include "application/ApplicationStateKeys.h"
#include "application/CLVAppDelegate.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasSessionHost.h"
#include "foundation/CLVUnits.h"
#include "foundation/FormattedNumber.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NumericEntry.h"
#include "model/document/DrawingEditContext.h"
#include "model/image/CLVImage.h"
#include "model/roles/ImageGraphicRole.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsDrawerPage.h"
#include "ui/details/DetailsFieldColors.h"
#include "ui/details/DetailsFormPage.h"
#include "ui/details/DetailsPageChoice.h"
#include "ui/details/images/DetailsImageActions.h"
#include "ui/details/images/ImageDetailsPage.h"
#include "ui/details/images/ImageDetailsView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace velloran {

namespace {

// Null when the drawer has no canvas, so callers test the result before using it.
CLVAppDelegate *imageAppDelegateOf(const CLVGDetailsDrawer &drawer)
{
    CanvasContext *canvas = drawer.canvas();
    return canvas ? canvas->sessions().appDelegate() : nullptr;
}

// The place, size and composition controls, on either page.
void connectFrameFields(CLVGDetailsDrawer &drawer, const ImageFrameFields &fields)
{
    connectDetailsNumberField(drawer, *fields.x, &imageXPositionAction);
    connectDetailsNumberField(drawer, *fields.y, &imageYPositionAction);
    connectDetailsNumberField(drawer, *fields.width, &imageWidthAction);
    connectDetailsNumberField(drawer, *fields.height, &imageHeightAction);
    connectDetailsNumberField(drawer, *fields.compositionPercent, &imageCompositionPercentAction);
    // The slider works in hundredths of the percent format's value; a drag ends in one step.
    QSlider *slider = fields.compositionSlider;
    // The slider is also the context object, so the connection ends with it; the drawer is
    // captured by reference and has to outlive it. A released position of 75 is sent as 0.75.
    QObject::connect(slider, &QSlider::sliderReleased, slider, [&drawer, slider] {
        imageCompositionPercentAction(drawer, DetailsFieldInput{double(slider->value()) / 100, std::nullopt});
    });
    // Covers the steps made without a drag, such as arrow keys and page steps; SliderMove is left
    // out because the release handles it. Qt emits this signal when sliderPosition() is already
    // adjusted but value() is not yet, so value() would send the number from before the step.
    QObject::connect(slider, &QSlider::actionTriggered, slider, [&drawer, slider](int action) {
        if (action != QAbstractSlider::SliderMove)
            imageCompositionPercentAction(drawer, DetailsFieldInput{double(slider->sliderPosition()) / 100, std::nullopt});
    });
    // textActivated is emitted for a choice by the user and not when code sets the current item,
    // so filling the pop-up while loading starts no edit.
    QObject::connect(fields.compositionOperation, &QComboBox::textActivated, fields.compositionOperation,
                     [&drawer](const QString &name) { setCompOpFromString(drawer, name); });
}

void colorFrameFields(const ImageFrameFields &fields, const QColor &color)
{
    // Just the text fields take the colour; the slider and the operation pop-up keep their own.
    for (QLineEdit *field : {fields.x, fields.y, fields.width, fields.height, fields.compositionPercent})
        setDetailsFieldTextColor(*field, color);
}

// Connects the widgets to the actions once, in the constructor, and afterwards only refills them
// in loadPage. The widget is created without a parent and not deleted here, so ownership is left
// to whoever takes pageWidget().
class ImageDrawerPage final : public DetailsDrawerPage {
public:
    explicit ImageDrawerPage(CLVGDetailsDrawer &drawer) : drawer_(drawer)
    {
        // The member initialisers have already run at this point, so page_ exists although it is
        // declared after drawer_.
        connectFrameFields(drawer, page_->frameFields());
        ImageDetailsView &quality = *page_->imageDetails();
        connectDetailsNumberField(drawer, *quality.imageDotsPerInchXTextField(), &imageDPIXAction);
        connectDetailsNumberField(drawer, *quality.imageDotsPerInchYTextField(), &imageDPIYAction);
        connectDetailsNumberField(drawer, *quality.imageWidthPercentTextField(), &imageWidthPercentAction);
        connectDetailsNumberField(drawer, *quality.imageHeightPercentTextField(), &imageHeightPercentAction);
        connectDetailsNumberField(drawer, *quality.imageRotationTextField(), &imageRotationAction);
        QObject::connect(quality.imageColorSpacePopup(), &QComboBox::textActivated, quality.imageColorSpacePopup(),
                         [&drawer](const QString &title) { imageColorSpacePopupAction(drawer, title); });
        connectDetailsNumberField(drawer, *page_->imagePDFPageNumberTextField(), &imagePDFPageNumberAction);
        // The stepper sends its number down the same path as typed text, so wrapping past either
        // end is decided in the action alone.
        page_->imagePDFPageNumberStepper()->setAction(
            [&drawer](int page) { imagePDFPageNumberAction(drawer, DetailsFieldInput{double(page), std::nullopt}); });
    }
    QString pageIdentifier() const override { return QString::fromLatin1(DetailsPageId::kImage); }
    QWidget *pageWidget() override { return page_; }
    bool loadPage(const DetailsPageLoad &load) override
    {
        // A graphic that is no image is declined before any state changes; in particular
        // shownBefore_ stays false, and the remembered tab is still selected at the first real
        // picture.
        auto *image = imageGraphicOf(load.graphic);
        if (!image)
            return false;
        CLVAppDelegate *delegate = imageAppDelegateOf(drawer_);
        // Applied at the first picture only. On later loads the tab now selected stands, and the
        // remembered one would otherwise override the user's choice each time the page is
        // refreshed.
        if (!shownBefore_ && delegate && delegate->fields().imageInitialGDetailsTab)
            page_->selectImageTab(*delegate->fields().imageInitialGDetailsTab);
        shownBefore_ = true;
        page_->loadImage(*image, editContextOf(load.document).displayDetails());
        colorFrameFields(page_->frameFields(), load.lockTextColor);
        const QString tab = page_->selectedImageTab();
        // Compared after loading, so what is stored is the tab really selected then. A field that
        // holds no tab yet differs from any name and is filled here. The comparison saves writing
        // the application state on loads that change nothing.
        if (delegate && !tab.isEmpty() && delegate->fields().imageInitialGDetailsTab != tab) {
            delegate->fields().imageInitialGDetailsTab = tab;
            delegate->recordAppState(PlistValue::string(tab), QString::fromLatin1(kImageInitialGDetailsTabKey));
        }
        return true;
    }

private:
    CLVGDetailsDrawer &drawer_;
    ImageDetailsPage *page_ = new ImageDetailsPage;
    bool shownBefore_ = false;
};

// The page of a picture that animates: its place, size and composition, then its frames.
class GifDrawerPage final : public DetailsDrawerPage {
public:
    // widget_ is declared first and therefore set before the body uses it as the parent of the
    // controls. Those belong to it through Qt's parent links, and the other pointers in this class
    // merely refer to them; widget_ itself has no parent here.
    explicit GifDrawerPage(CLVGDetailsDrawer &drawer) : widget_(new QWidget)
    {
        widget_->setObjectName(QString::fromLatin1(DetailsPageId::kGIF));
        auto *layout = new QVBoxLayout(widget_);
        layout->setContentsMargins(4, 4, 4, 4);
        title_ = new QLabel(widget_);
        title_->setObjectName(QStringLiteral("imageTitleTextField"));
        layout->addWidget(title_);
        auto *frame = new QWidget(widget_);
        frame_ = ImageFrameFields::addTo(*frame, QStringLiteral("gifImage"));
        layout->addWidget(frame);
        connectFrameFields(drawer, frame_);

        auto *form = new QFormLayout;
        layout->addLayout(form);
        frameNumber_ = new QLineEdit(widget_);
        frameNumber_->setObjectName(QStringLiteral("gifFrameNumberTextField"));
        form->addRow(clvLocalizedString(QStringLiteral("Frame")), frameNumber_);
        connectDetailsNumberField(drawer, *frameNumber_, &gifImageFrameAction);
        stepper_ = new DetailsActionStepper(widget_);
        stepper_->setObjectName(QStringLiteral("gifFrameNumberStepper"));
        // Typed and stepped frames share one action; the stepper's number goes in as a plain entry
        // without a modelValue.
        stepper_->setAction([&drawer](int frame) { gifImageFrameAction(drawer, DetailsFieldInput{double(frame), std::nullopt}); });
        frameCount_ = new QLabel(widget_);
        frameCount_->setObjectName(QStringLiteral("gifNumberOfFramesTextField"));
        form->addRow(frameCount_, stepper_);
        duration_ = new QLineEdit(widget_);
        duration_->setObjectName(QStringLiteral("gifFrameDurationTextField"));
        form->addRow(clvLocalizedString(QStringLiteral("Duration")), duration_);
        connectDetailsNumberField(drawer, *duration_, &gifFrameDurationAction);
        animate_ = new QCheckBox(clvLocalizedString(QStringLiteral("Animate")), widget_);
        animate_->setObjectName(QStringLiteral("gifAnnimateCheckBox"));
        form->addRow(animate_);
        // The click passes the new flag; undo passes the old one back.
        QObject::connect(animate_, &QCheckBox::clicked, animate_,
                         [&drawer](bool checked) { gifImageAnimateWithBool(drawer, checked); });
        layout->addStretch(1);
    }
    QString pageIdentifier() const override { return QString::fromLatin1(DetailsPageId::kGIF); }
    QWidget *pageWidget() override { return widget_; }
    bool loadPage(const DetailsPageLoad &load) override
    {
        auto *image = imageGraphicOf(load.graphic);
        // Asks for a layer too, as the actions do through ImageFocus. Whether the picture has more
        // than one frame is not tested here.
        if (!image || !image->graphicLayer())
            return false;
        setStringValueFittingField(*title_, image->graphicClass().typeNameForMenu());
        frame_.load(*image, editContextOf(load.document).displayDetails(), false);
        colorFrameFields(frame_, load.lockTextColor);
        const std::int64_t frame = image->currentFrame();
        const std::int64_t frames = image->numberOfFrames();
        frameNumber_->setText(QString::number(frame));
        // Three decimals with the locale's separator: 0.0333 appears as 0.033, and
        // gifFrameDurationAction tolerates the rounding when the text is confirmed unchanged.
        const NumberFormatter seconds{QStringLiteral("###0.000"), false, localeDecimalSeparator()};
        duration_->setText(formattedNumberString(seconds, image->frameDuration()));
        // setChecked does not emit clicked, so showing the flag does not run the action and
        // registers no undo step.
        animate_->setChecked(image->animateImage());
        // The stepper must not wrap by itself, since its range is wider than the frames;
        // gifImageFrameAction does the wrapping.
        stepper_->setWrapping(false);
        // Reaches past both ends to leave room for the step that wraps. With 10 frames, stepping
        // down from 0 gives -1 and stepping up from 9 gives 10, and both are passed to the action.
        // The clamp is done in 64 bits, before the value is narrowed to int.
        stepper_->setRange(-1, int(std::clamp<std::int64_t>(frames + 1, 0, std::numeric_limits<int>::max())));
        // Set after the range, because a value outside the range in force at that moment might not
        // be taken as it is.
        stepper_->setValue(int(std::clamp<std::int64_t>(frame, -1, std::numeric_limits<int>::max())));
        frameCount_->setText(QStringLiteral("(%1)").arg(frames));
        // A running animation moves the frame on its own.
        frameNumber_->setEnabled(!image->animateImage());
        stepper_->setEnabled(!image->animateImage());
        return true;
    }

private:
    QWidget *widget_;
    QLabel *title_ = nullptr;
    ImageFrameFields frame_;
    QLineEdit *frameNumber_ = nullptr;
    DetailsActionStepper *stepper_ = nullptr;
    QLabel *frameCount_ = nullptr;
    QLineEdit *duration_ = nullptr;
    QCheckBox *animate_ = nullptr;
};

} // namespace

// Both pages refer to the drawer, one through a member and both through their connections, so it
// has to outlive their widgets. Each loadPage accepts a picture without asking whether it
// animates, so the choice between the two is not made in them.
void addImageDetailsPages(CLVGDetailsDrawer &drawer, std::vector<std::unique_ptr<DetailsDrawerPage>> &pages)
{
    pages.push_back(std::make_unique<ImageDrawerPage>(drawer));
    pages.push_back(std::make_unique<GifDrawerPage>(drawer));
}

} // namespace velloran
