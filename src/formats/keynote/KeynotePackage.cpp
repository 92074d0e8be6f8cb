/*
 * Assembles the package in memory as a tree of file wrappers. The packed prototype is inflated,
 * the run of slides is cut out of the generated XML by byte searches, without parsing, and
 * inserted at the end of the prototype's slide list; theme and collected pictures are then added
 * beside it. Any missing resource ends the work with no package, so a partial one is not returned.
 */
#include "formats/keynote/KeynotePackage.h"

#include "formats/keynote/KeynoteImages.h"
#include "foundation/Gzip.h"
#include "platform/Bundle.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace velloran {

namespace {

// The trailing blank is part of the match and keeps the slide list's own opening tag from being
// taken for a slide.
constexpr char kKeynoteSlideStart[] = "<slide ";
constexpr char kKeynoteSlideListEnd[] = "</slide-list>";
constexpr Index kKeynoteSlideStartLength = 7;
// Both lengths leave out the terminating zero and must be changed together with their texts.
constexpr Index kKeynoteSlideListEndLength = 13;

const char *const kKeynoteThemePictures[] = {
    "tile_paper_blue.jpg", "tile_paper_gray.jpg",     "tile_paper_green.jpg", "tile_paper_purple.jpg", "tile_paper_red.jpg",
    "tile_paper_yellow.jpg", "White_photo-bullets.pdf", "White_photo-h.pdf",    "White_photo-v.pdf",
};

std::optional<QByteArray> keynoteReadFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace

QString keynoteResourcesPath()
{
    return Bundle::main().resourcesPath() + QStringLiteral("/keynote");
}

std::optional<QByteArray> keynotePrototypeData(const QString &resourcesPath)
{
    const std::optional<QByteArray> packed = keynoteReadFile(resourcesPath + QStringLiteral("/presentation.apxl.gz"));
    // A missing or empty file returns silently; only data that fails to inflate, or inflates to
    // nothing, is logged.
    if (!packed || packed->isEmpty())
        return std::nullopt;
    QString error;
    std::optional<QByteArray> data = gunzipData(*packed, kKeynotePrototypeMaxBytes, &error);
    if (!data || data->isEmpty()) {
        qWarning().noquote() << "velloran: the Keynote prototype presentation cannot be read:" << error;
        return std::nullopt;
    }
    return data;
}

Index keynoteSlidesStartIndex(const QByteArray &data)
{
    const Index length = data.size();
    if (length < 17)
        return kNotFound;
    // The upper bound keeps the seven compared bytes inside the data.
    for (Index p = 8; p <= length - 9; ++p) {
        if (std::memcmp(data.constData() + p, kKeynoteSlideStart, std::size_t(kKeynoteSlideStartLength)) != 0)
            continue;
        // With a line feed at 40 and blanks from 41 to 48, the tag starts at 49 and the answer is
        // 40, so the indent travels with the slide. Of those blanks only the one next to the tag
        // is tested.
        if (data.constData()[p - 1] == ' ' && data.constData()[p - 9] == '\n')
            return p - 9;
        return p;
    }
    return kNotFound;
}

Index keynoteSlidesInsertIndex(const QByteArray &data, Index end)
{
    if (end < 31 || end > data.size())
        return kNotFound;
    // q is the position of the tag's last byte, and the search runs backwards to find the last
    // list end. Starting at end - 3 means that at least two bytes must follow the tag.
    for (Index q = end - 3; q >= 28; --q) {
        const Index start = q - (kKeynoteSlideListEndLength - 1);
        if (std::memcmp(data.constData() + start, kKeynoteSlideListEnd, std::size_t(kKeynoteSlideListEndLength)) != 0)
            continue;
        // For a tag starting at 488 after a line feed at 486 and a tab at 487, the answer is 487.
        // Slides inserted there begin on a fresh line, and the tab goes on indenting the closing
        // tag.
        if (data.constData()[start - 2] == '\n' && data.constData()[start - 1] == '\t')
            return start - 1;
        return start;
    }
    return kNotFound;
}

std::optional<QByteArray> insertKeynoteData(const QByteArray &generated, const QByteArray &prototype)
{
    // The prototype is checked first, so one without a slide list fails even when there are no
    // slides to insert.
    const Index insert = keynoteSlidesInsertIndex(prototype, prototype.size());
    if (insert == kNotFound) {
        qWarning("velloran: the Keynote prototype presentation has no slide list to take the slides");
        return std::nullopt;
    }
    // The same search marks where the generated slides stop: the piece runs from the first slide's
    // indent up to, but without, the tab before the closing tag.
    const Index end = keynoteSlidesInsertIndex(generated, generated.size());
    const Index start = keynoteSlidesStartIndex(generated);
    // A slide tag found only after the list's end gives start >= end and counts as no slide, which
    // also keeps the length below positive.
    if (end == kNotFound || start == kNotFound || start >= end) {
        qInfo("velloran: the Keynote export has no slide; the prototype's slides are written unchanged");
        return prototype;
    }
    QByteArray spliced = prototype;
    spliced.insert(insert, generated.constData() + start, end - start);
    return spliced;
}

std::optional<FileWrapper> keynotePackage(const QByteArray &generated, const KeynoteImageCollection &images,
                                          const QString &resourcesPath)
{
    const std::optional<QByteArray> prototype = keynotePrototypeData(resourcesPath);
    if (!prototype)
        return std::nullopt;
    std::optional<QByteArray> presentation = insertKeynoteData(generated, *prototype);
    if (!presentation)
        return std::nullopt;
    std::map<QString, FileWrapper> entries;
    entries.emplace(QStringLiteral("Contents"),
                    FileWrapper::directory({{QStringLiteral("Pkginfo"), FileWrapper::regularFile(QByteArrayLiteral("????????"))}}));
    entries.emplace(QStringLiteral("presentation.apxl"), FileWrapper::regularFile(std::move(*presentation)));
    // All nine pictures are required, whether or not the slides use them.
    for (const char *name : kKeynoteThemePictures) {
        std::optional<QByteArray> picture = keynoteReadFile(resourcesPath + u'/' + QLatin1String(name));
        if (!picture) {
            qWarning("velloran: the Keynote theme picture %s is missing", name);
            return std::nullopt;
        }
        entries.emplace(QString::fromLatin1(name), FileWrapper::regularFile(std::move(*picture)));
    }
    const std::vector<QByteArray> &pictures = images.keynoteImages();
    const std::vector<QString> &names = images.keynoteImageNames();
    // The two lists are matched by index; addImage appends to both, which keeps them equally long.
    if (pictures.size() == names.size()) {
        // The collection is only borrowed, so its bytes are copied here, whereas the presentation
        // and theme pictures are moved in.
        for (std::size_t i = 0; i < pictures.size(); ++i)
            entries.insert_or_assign(names[i], FileWrapper::regularFile(pictures[i]));
    }
    return FileWrapper::directory(std::move(entries));
}

} // namespace velloran
