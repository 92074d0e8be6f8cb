#include "formats/svg/ImageSvg.h"

#include "formats/svg/GraphicSvg.h"
#include "formats/svg/SvgExportContext.h"
#include "foundation/ImageDataURI.h"
#include "foundation/CLVError.h"
#include "foundation/NumberText.h"
#include "model/document/FileTypeWriting.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/ImageSvgRole.h"

#include <QDir>
#include <QFileInfo>

namespace velloran {

namespace {

// A file, or a link of any kind, is there: a link is never followed, so it counts as present.
bool svgImagePathTaken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool svgWriteImageFile(const QByteArray &data, const QString &path)
{
    CLVError error;
    // The temporary file is renamed over the name: a link there is replaced, never written through.
    return writeFileWrapperAtomically(FileWrapper::regularFile(data), path, &error);
}

// The link the picture was read with, when it names a file inside the folder; none otherwise.
std::optional<QString> svgImageKeptReference(const QString &reference, const QDir &folder)
{
    if (reference.isEmpty() || QDir::isAbsolutePath(reference) || reference.contains(QLatin1Char(':')))
        return std::nullopt;
    const QString clean = QDir::cleanPath(reference);
    if (clean == QLatin1String(".") || clean.startsWith(QLatin1String("../")) || clean == QLatin1String(".."))
        return std::nullopt;
    // A folder on the way that is a link could lead outside.
    const QStringList parts = clean.split(QLatin1Char('/'));
    QString walked = folder.path();
    for (qsizetype index = 0; index + 1 < parts.size(); ++index) {
        walked += QLatin1Char('/') + parts[index];
        if (QFileInfo(walked).isSymLink())
            return std::nullopt;
    }
    return folder.filePath(clean);
}

// Other renderers know JPEG data only by its registered type, never by the file extension.
QString svgImageMediaSubtype(const QString &extension)
{
    return extension == QLatin1String("jpg") ? QStringLiteral("jpeg") : extension;
}

// A picture that is only moved and scaled is written over its bounds, as it always was; one that is
// flipped, turned or slanted keeps its own rectangle and takes its transform, so that every renderer
// draws it the way round it is drawn here.
std::shared_ptr<CLVXMLElement> svgPlacedImageElement(SvgImageRole &image, CLVGraphic &graphic, SvgExportContext &context)
{
    const QString tag = graphic.graphicTagString_Required();
    const AffineTransform transform = image.svgImageTransform();
    const bool upright = transform.m12 == 0 && transform.m21 == 0 && transform.m11 > 0 && transform.m22 > 0;
    std::shared_ptr<CLVXMLElement> element =
        svgRepresentationRect(graphic, upright ? graphic.hiddenBounds() : image.svgImageRect(), tag, context);
    element->setName(QStringLiteral("image"));
    if (!upright)
        element->appendAttribute(QStringLiteral("transform"), svgMatrixString(transform, kExportNumberDigits));
    return element;
}

} // namespace

QString svgSafeImageFileName(const QString &name)
{
    QString safe = name;
    for (QChar &c : safe) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() == 0 || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    }
    qsizetype dots = 0;
    while (dots < safe.size() && safe.at(dots) == QLatin1Char('.'))
        ++dots;
    return safe.mid(dots);
}

std::optional<QString> urlForSavedImage(SvgImageRole &image, CLVGraphic &graphic, SvgExportContext &context,
                                        const QString &outputPath)
{
    const QByteArray data = image.svgImageLinkedData(context.options.pngInterlace);
    if (data.isEmpty() || outputPath.isEmpty())
        return std::nullopt;
    const QFileInfo output(outputPath);
    const QDir folder = output.dir();
    const bool overwrite = context.options.overwriteImages;
    const QString extension = image.svgImageLinkedFileExtension();

    // The link the picture came with is kept, whether or not its file could be written.
    const QString reference = image.xlinkReference();
    if (const std::optional<QString> target = svgImageKeptReference(reference, folder)) {
        if (overwrite || !svgImagePathTaken(*target))
            (void)svgWriteImageFile(data, *target);
        return reference;
    }
    if (const auto written = context.linkedImageFiles.constFind(data); written != context.linkedImageFiles.cend())
        return *written;

    const QString name = svgSafeImageFileName(graphic.nameGraphic().value_or(QString()));
    if (!name.isEmpty()) {
        const QString fileName = name + QLatin1Char('.') + extension;
        const QString path = folder.filePath(fileName);
        if ((overwrite || !svgImagePathTaken(path)) && svgWriteImageFile(data, path)) {
            context.linkedImageFiles.insert(data, fileName);
            return fileName;
        }
    }
    // The SVG file's name, "_svg_", the tag and the extension, replacing any file there.
    const QString fileName = svgSafeImageFileName(output.completeBaseName() + QStringLiteral("_svg_") + graphic.graphicTagString_Required()
                                                  + QLatin1Char('.') + extension);
    if (fileName.isEmpty() || !svgWriteImageFile(data, folder.filePath(fileName)))
        return std::nullopt;
    context.linkedImageFiles.insert(data, fileName);
    return fileName;
}

std::shared_ptr<CLVXMLElement> svgImageRepresentation(SvgImageRole &image, CLVGraphic &graphic, SvgExportContext &context)
{
    if (context.options.embedImages) {
        const QByteArray data = image.svgImageLinkedData(context.options.pngInterlace);
        if (data.isEmpty())
            return nullptr;
        const QString extension = image.svgImageLinkedFileExtension();
        if (extension.size() < 2)
            return nullptr;
        const QByteArray link = base64EncodeWithImageData(data, svgImageMediaSubtype(extension));
        if (link.size() < 3)
            return nullptr;
        std::shared_ptr<CLVXMLElement> element = svgPlacedImageElement(image, graphic, context);
        element->appendAttribute(QStringLiteral("xlink:href"), QString::fromLatin1(link));
        return element;
    }
    std::shared_ptr<CLVXMLElement> element = svgPlacedImageElement(image, graphic, context);
    if (const std::optional<QString> link = urlForSavedImage(image, graphic, context, context.destinationPath))
        element->appendAttribute(QStringLiteral("xlink:href"), *link);
    return element;
}

} // namespace velloran
