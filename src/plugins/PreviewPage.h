// The preview page of a drawing file: its stored picture (or the no-preview picture) beside a
// 200-point column of facts about the file (an icon, the form, name, size, dates, layers,
// graphics, pages and title). One unit is one point; the page is drawn through any QPainter, so
// the same layout makes the window's picture, a PNG and a PDF.
#pragma once

#include "plugins/DrawingFacts.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QPainter;

namespace velloran {

class CLVQLDrawingRep;
class PdfImageRep;

// The width of the facts column and its colours.
inline constexpr double kPreviewFactsColumnWidth = 200;
inline constexpr int kPreviewFactsFill[3] = {229, 237, 242};
inline constexpr int kPreviewTextGrey = 25;
// A picture larger than this each way is shown scaled down to it, so that a huge page or bitmap
// cannot make a page of gigabytes.
inline constexpr double kPreviewLargestPicture = 4096;

class PreviewPage {
public:
    // The page of the drawing the representation read (readForPreview).
    explicit PreviewPage(const CLVQLDrawingRep &rep);
    ~PreviewPage();

    // The whole page: the picture's size widened by the column, at least as high as the column.
    [[nodiscard]] QSizeF pageSize() const;
    // The picture's area at the page's top left corner.
    [[nodiscard]] QSizeF pictureSize() const { return pictureSize_; }
    [[nodiscard]] const DrawingFacts &facts() const { return facts_; }
    // The texts of the column in order, as drawn.
    [[nodiscard]] QStringList columnTexts() const;

    void draw(QPainter &painter) const;
    // The page at scale pixels a point, on white.
    [[nodiscard]] QImage image(double scale = 1) const;
    // Writes the page as PNG (at one pixel a point) or as a one-page PDF (vectors), chosen by the
    // extension of path; false with *reason otherwise.
    bool writeToFile(const QString &path, QString *reason) const;

private:
    struct ColumnText {
        QString text;
        double gap;
        bool headline;
    };
    [[nodiscard]] std::vector<ColumnText> columnLayout() const;
    [[nodiscard]] double columnHeight() const;

    std::shared_ptr<const PdfImageRep> pdf_;
    QImage bitmap_;
    QImage noPreview_;
    QImage icon_;
    QSizeF pictureSize_;
    QString fileTypeText_;
    QString fileName_;
    DrawingFacts facts_;
};

} // namespace velloran
