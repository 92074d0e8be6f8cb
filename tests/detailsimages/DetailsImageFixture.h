// The details drawer in a drawing window with pictures placed as a drawing holds them: a flat
// PNG bitmap, a placed PDF of hand-written pages and an animated GIF of flat frames, and a
// recording of what the drawer offers to Edit > Repeat.
#pragma once

#include "detailsdrawer/DetailsDrawerFixture.h"
#include "support/EncodedPictures.h"
#include "support/HandWrittenPdf.h"
#include "support/widgets/RecordingCanvasServices.h"

#include "model/image/CLVImage.h"
#include "model/image/CLVPDFImage.h"
#include "model/layer/CLVLayer.h"
#include "model/properties/CLVDisplayDetails.h"
#include "ui/window/CanvasCommands.h"

#include <QImage>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace velloran::test {

struct DetailsImageFixture : DetailsDrawerFixture {
    DetailsImageFixture()
    {
        setLocaleSeparators(QStringLiteral("."), QStringLiteral(","));
        window->setCanvasApplicationServices(&services);
        openDrawer();
    }
    ~DetailsImageFixture() { window->setCanvasApplicationServices(nullptr); }

    [[nodiscard]] CLVLayer &layer() const { return *document->activeLayer(); }
    [[nodiscard]] UndoManager &undoManager() const { return document->undoManager(); }

    // A flat bitmap, a pixel a point, stored as PNG, its top-left corner at the origin.
    std::shared_ptr<CLVImage> addBitmap(int wide, int high, Point origin = {200, 200})
    {
        QImage picture(wide, high, QImage::Format_RGB32);
        picture.fill(qRgb(40, 120, 200));
        auto image = CLVImage::imageGraphicWithImage(picture, origin, encodedPicture(picture, "PNG"));
        addQuietly(image);
        return image;
    }
    std::shared_ptr<CLVPDFImage> addPdf(int pages, Point origin = {200, 200})
    {
        QList<QByteArray> contents;
        for (int page = 0; page < pages; ++page)
            contents << "0 0 1 rg 0 0 " + QByteArray::number(10 + page * 10) + " 10 re f";
        auto pdf = CLVPDFImage::pdfImageWithData(handWrittenPdf(contents), origin);
        addQuietly(pdf);
        return pdf;
    }
    // Frames of a tenth of a second in turning colours.
    std::shared_ptr<CLVImage> addGif(int frames)
    {
        std::vector<GifFrameSpec> specs;
        const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};
        for (int frame = 0; frame < frames; ++frame)
            specs.push_back({colours[frame % 4], 10});
        auto image = std::make_shared<CLVImage>();
        EXPECT_TRUE(image->setImageData(flatFramesGif(8, 8, specs)));
        image->setImagePoint({200, 200});
        addQuietly(image);
        return image;
    }
    [[nodiscard]] QString shownPage() const
    {
        QWidget *page = drawer().detailsTabView()->currentWidget();
        return page ? page->objectName() : QString();
    }
    [[nodiscard]] QTabWidget *imageTabView() const
    {
        return drawer().detailsTabView()->findChild<QTabWidget *>(QStringLiteral("imageTabView"));
    }
    [[nodiscard]] QStringList imageTabs() const
    {
        QStringList tabs;
        for (int i = 0; imageTabView() && i < imageTabView()->count(); ++i)
            tabs << imageTabView()->widget(i)->objectName();
        return tabs;
    }
    [[nodiscard]] QString text(const char *name) const
    {
        QLineEdit *edit = field(name);
        return edit ? edit->text() : QStringLiteral("<no field %1>").arg(QString::fromLatin1(name));
    }
    [[nodiscard]] QString typedLength(double points) const
    {
        return QString::number(layer().docLengthFromNativeLength(points), 'f', 12);
    }
    [[nodiscard]] QString shownLength(double points) const { return document->displayDetails().length(points, layer()); }
    // Types and ends the event's undo group, as the event loop does after a key press.
    void typeStep(const char *name, const QString &text)
    {
        type(name, text);
        undoManager().closeEventGroup();
    }

    // The commands offered for Repeat, each as its action and menu title joined by a bar.
    [[nodiscard]] QStringList offeredRepeats() const
    {
        QStringList offered;
        for (const auto &[action, enabler, menuName] : services.commandRepeats)
            offered << action + QLatin1Char('|') + menuName;
        return offered;
    }

    RecordingCanvasServices services;
};

// A sum the evaluator overflows: no field may take it.
inline QString overflowingEntry()
{
    return QString(300, QLatin1Char('9')) + QStringLiteral("*") + QString(300, QLatin1Char('9'));
}

} // namespace velloran::test
