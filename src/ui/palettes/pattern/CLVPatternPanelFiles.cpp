// The pattern palette's open and save buttons: a tile read from an image file or written to one.
// The sheets are window-modal on the palette and never block: each hands its answer back when
// the user closes it.
#include "ui/palettes/pattern/CLVPatternPanel.h"

#include "attributes/CmykBitmap.h"
#include "attributes/images/ImageDecoding.h"
#include "foundation/LocalizedStrings.h"
#include "platform/NotificationCenter.h"
#include "ui/palettes/pattern/PatternTileImages.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <QStandardPaths>

namespace velloran {

namespace {

// The colour-list folder as the palette states keep it; none until they are restored or a sheet
// recorded one.
std::optional<QString> &patternColorListFolder()
{
    // One value shared by all panels in the process. It is returned by reference so that restoring
    // and recording can assign to it.
    static std::optional<QString> folder;
    return folder;
}

// Takes the path of a file and keeps the folder that holds it. The new folder also travels in the
// notification, whereas restoreColorListFolder sets it without posting anything.
void recordPatternColorListFolder(const QString &file)
{
    const QString folder = QFileInfo(file).absolutePath();
    patternColorListFolder() = folder;
    PlistDictionary news;
    news.insert(QString::fromLatin1(kColorListFolderKey), PlistValue::string(folder));
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kColorListFolderChangedNotification), nullptr, news);
}

// Tries the recorded folder first, then the folder of the document's file, then the user's
// documents folder. A document at /a/b/c.x gives /a/b if nothing was recorded.
QString patternSheetStartFolder(const std::shared_ptr<CLVDocument> &document)
{
    // Tests whether a folder was recorded, not whether it is non-empty, so an empty recorded
    // string is returned as it is.
    if (const std::optional<QString> &folder = patternColorListFolder())
        return *folder;
    if (document && !document->fileURL().isEmpty())
        return QFileInfo(document->fileURL()).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// The order matters: writePatternToImageFile takes entry 0 as PNG and entry 1 as TIFF.
const QStringList &patternWriteFilters()
{
    static const QStringList filters{QStringLiteral("PNG image (*.png)"), QStringLiteral("TIFF image (*.tiff *.tif)")};
    return filters;
}

// Window-modal on the palette, so that nothing waits on it.
void showPatternFileError(QWidget *parent, const QString &message)
{
    auto *alert = new QMessageBox(QMessageBox::Warning, clvLocalizedString(QStringLiteral("Pattern")), message,
                                  QMessageBox::Ok, parent);
    alert->setObjectName(QStringLiteral("patternFileAlert"));
    alert->setAttribute(Qt::WA_DeleteOnClose);
    // Window modality needs a parent window to block; without one the alert is modal to the whole
    // application.
    alert->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    alert->open();
}

} // namespace

void CLVPatternPanel::restoreColorListFolder(std::optional<QString> folder)
{
    patternColorListFolder() = std::move(folder);
}

// Falls back to the home folder when the start folder comes out empty, so callers get a usable
// path.
QString CLVPatternPanel::colorListSheetFolder(const std::shared_ptr<CLVDocument> &document)
{
    const QString folder = patternSheetStartFolder(document);
    return folder.isEmpty() ? QDir::homePath() : folder;
}

void CLVPatternPanel::recordColorListFolder(const QString &file)
{
    recordPatternColorListFolder(file);
}

void CLVPatternPanel::openPatternAction()
{
    if (accessTarget() == PatternAccessTarget::ImageFiles)
        readPatternImage();
    else
        runOpenPatternList();
    // The image sheet opens without blocking, so the tools are reset while it is still up, before
    // the user has chosen a file.
    resetPatternTools();
}

void CLVPatternPanel::savePatternAction()
{
    if (accessTarget() == PatternAccessTarget::ImageFiles)
        writePatternToImageFile();
    else
        runSavePatternList();
    resetPatternTools();
}

void CLVPatternPanel::readPatternImage()
{
    // The open and save sheets share this field, so neither can be opened while the other is
    // showing.
    if (fileSheet_)
        return;
    auto *sheet = new QFileDialog(window(), clvLocalizedString(QStringLiteral("Open Pattern Image")),
                                  patternSheetStartFolder(inspectingDocument()));
    sheet->setObjectName(QStringLiteral("patternImageOpenSheet"));
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setFileMode(QFileDialog::ExistingFile);
    sheet->setAcceptMode(QFileDialog::AcceptOpen);
    sheet->setOption(QFileDialog::DontUseNativeDialog);
    sheet->setNameFilter(QStringLiteral("Images (*.jpg *.jpeg *.png *.heic *.gif *.bmp)"));
    sheet->setWindowModality(Qt::WindowModal);
    // Emitted only when a file is accepted, while finished also arrives on cancel, so the panel is
    // synced either way.
    connect(sheet, &QFileDialog::fileSelected, this, [this](const QString &path) { readPatternImageFromFile(path); });
    connect(sheet, &QDialog::finished, this, [this] { requestSync(); });
    fileSheet_ = sheet;
    sheet->open();
}

void CLVPatternPanel::readPatternImageFromFile(const QString &path)
{
    // Refused from its header: a picture larger than a tile may be would allocate without bound.
    ImageDecodeLimits limits;
    limits.maxSide = kPatternMaximumTileSide;
    QFile file(path);
    // The size is tested first, so an oversized file is never opened or read into memory. A
    // missing file has size 0 and fails at open instead.
    const bool fits = file.size() <= kImageMaximumEncodedBytes && file.open(QIODevice::ReadOnly);
    const ImageDataDecoding decoded = fits ? decodeImageData(file.readAll(), false, limits) : ImageDataDecoding{};
    const std::optional<BitmapImageRep> bitmap = decoded.image ? bestBitmapImageRep(*decoded.image) : std::nullopt;
    // A null image stands for every failure so far: too large, unreadable, undecodable or without
    // a bitmap. Past the check below, bitmap is therefore known to hold a value.
    const QImage image = bitmap ? bitmap->toQImage() : QImage();
    if (image.isNull()) {
        // The tile the user has is kept: a file that is no usable picture changes nothing.
        showPatternFileError(windowHasLoaded() ? window() : nullptr,
                             clvLocalizedString(QStringLiteral("The file “%1” cannot be used as a pattern: it is not a picture of at most %2 × %2 pixels."))
                                 .arg(QFileInfo(path).fileName())
                                 .arg(kPatternMaximumTileSide));
        return;
    }
    // A CMYK picture keeps its inks.
    const std::optional<CmykBitmap> inks = CmykBitmap::fromBitmap(*bitmap);
    // Only the last suffix is dropped: dots.fine.png gives dots.fine.
    const QString name = QFileInfo(path).completeBaseName();
    applyChangedPattern([&image, &inks, &name](CLVMutablePattern &pattern) {
        if (inks)
            pattern.setImagePattern(*inks);
        else
            pattern.setImagePattern(image);
        // A picture without an alpha channel cannot overlay, the same rule as in
        // transparencyPatternCheckboxAction, so an overlay turns into a fill.
        if (!image.hasAlphaChannel() && pattern.patternOverlay()) {
            pattern.setPatternOverlay(false);
            pattern.setPatternFill(true);
        }
        pattern.setPatternColorName(name);
    }, "Read Pattern From File ");
    // Reached only after a usable picture was read; a refused file leaves the recorded folder
    // alone.
    recordPatternColorListFolder(path);
    postColorSpaceChange();
}

void CLVPatternPanel::writePatternToImageFile()
{
    if (fileSheet_)
        return;
    // Used only to suggest a file name. The tile that gets written is the one shown when the user
    // accepts the sheet, because writePatternImageToFile asks for it again.
    const std::shared_ptr<const CLVPattern> target = shownPattern();
    auto *sheet = new QFileDialog(window(), clvLocalizedString(QStringLiteral("Save Pattern Image")),
                                  patternSheetStartFolder(inspectingDocument()));
    sheet->setObjectName(QStringLiteral("patternImageSaveSheet"));
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setAcceptMode(QFileDialog::AcceptSave);
    sheet->setOption(QFileDialog::DontUseNativeDialog);
    sheet->setNameFilters(patternWriteFilters());
    sheet->setDefaultSuffix(QStringLiteral("png"));
    // List Dots and colour Fine suggest Dots_Fine. If either name is empty, nothing is suggested.
    if (!target->patternColorList().isEmpty() && !target->patternColorName().isEmpty())
        sheet->selectFile(target->patternColorList() + QLatin1Char('_') + target->patternColorName());
    sheet->setWindowModality(Qt::WindowModal);
    // Keeps the suffix added to a name typed without one in step with the chosen format.
    connect(sheet, &QFileDialog::filterSelected, sheet, [sheet](const QString &filter) {
        sheet->setDefaultSuffix(filter == patternWriteFilters().at(0) ? QStringLiteral("png") : QStringLiteral("tiff"));
    });
    connect(sheet, &QFileDialog::fileSelected, this, [this, sheet](const QString &path) {
        // The selected filter decides the format, not the suffix in the path; anything other than
        // the TIFF entry is written as PNG.
        const PatternImageFileType type = sheet->selectedNameFilter() == patternWriteFilters().at(1)
            ? PatternImageFileType::TIFF
            : PatternImageFileType::PNG;
        QString error;
        if (!writePatternImageToFile(path, type, &error))
            showPatternFileError(window(), error);
    });
    connect(sheet, &QDialog::finished, this, [this] { requestSync(); });
    fileSheet_ = sheet;
    sheet->open();
}

// Returns whether the file was written completely, and fills in error only on failure and only if
// the caller passed one.
bool CLVPatternPanel::writePatternImageToFile(const QString &path, PatternImageFileType type, QString *error)
{
    const std::optional<QByteArray> data = tileImageFileData(shownPattern()->imagePattern().image, type);
    QSaveFile file(path);
    // Each step runs only if the one before it succeeded, so without tile data the file is never
    // opened. QSaveFile replaces an existing file only at commit, so a failed write leaves the old
    // one in place.
    const bool written = data && file.open(QIODevice::WriteOnly) && file.write(*data) == data->size() && file.commit();
    // Recorded even when writing failed, so the next sheet starts in the folder the user picked.
    recordPatternColorListFolder(path);
    if (!written && error) {
        *error = clvLocalizedString(QStringLiteral("The pattern could not be saved to “%1”: %2"))
                     .arg(QFileInfo(path).fileName(),
                          data ? file.errorString() : clvLocalizedString(QStringLiteral("the tile has no picture")));
    }
    return written;
}

} // namespace velloran
