#include "application/LibraryFiles.h"

#include "foundation/CLVError.h"
#include "model/document/CLVDocDictOperation.h"
#include "model/document/FileTypes.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVTransfer.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace velloran {

namespace {

// The largest library file read: the automation interface's body cap.
constexpr qint64 kLibraryFileLimit = 64LL * 1024 * 1024;

const QString kUUIDKey = QStringLiteral("uuid");

QString newLibraryUUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QString> textOf(const PlistValue &value)
{
    if (value.isString() && !value.toString().isEmpty())
        return value.toString();
    return std::nullopt;
}

// The transfer's boolean key: exactly "YES".
bool transferFlag(const PlistDictionary &transfer, const char *key)
{
    return transfer.value(QString::fromLatin1(key)).toString() == QLatin1String("YES");
}

class LibraryFileElement final : public LibraryElementItem {
public:
    explicit LibraryFileElement(PlistDictionary dictionary) : dictionary_(std::move(dictionary)) {}

    [[nodiscard]] std::optional<QString> libraryUUID() const override { return textOf(dictionary_.value(kUUIDKey)); }
    void setLibraryUUID(const QString &uuid) override { dictionary_.insert(kUUIDKey, PlistValue::string(uuid)); }
    [[nodiscard]] std::optional<QString> nameElement() const override { return textOf(dictionary_.value(QStringLiteral("NameElement"))); }
    [[nodiscard]] QString elementClassName() const override { return dictionary_.value(QStringLiteral("ClassElement")).toString(); }
    [[nodiscard]] LibraryElementKind elementKind() const override
    {
        const QString name = elementClassName();
        if (name == QLatin1String("CLVLibGraphicElement"))
            return LibraryElementKind::Graphic;
        if (name == QLatin1String("CLVLibCreateToolElement"))
            return LibraryElementKind::CreateTool;
        if (name == QLatin1String("CLVLibArrangeToolElement"))
            return LibraryElementKind::ArrangeTool;
        return LibraryElementKind::Other;
    }
    // Built from the stored dictionary each time: the caller owns what it places.
    [[nodiscard]] std::shared_ptr<CLVGraphic> graphicElement() const override
    {
        if (elementKind() == LibraryElementKind::CreateTool) {
            // A new graphic of the tool's class with its default settings, in an empty rectangle.
            const std::optional<QString> className = createToolClassName();
            if (!className)
                return nullptr;
            PlistDictionary fresh;
            fresh.insert(QStringLiteral("Class"), PlistValue::string(*className));
            fresh.insert(QStringLiteral("Bounds"), PlistValue::string(QStringLiteral("{{0, 0}, {0, 0}}")));
            return CLVGraphic::graphicWithPropertyListRepresentation(PlistValue(std::move(fresh)), nullptr, nullptr);
        }
        if (elementKind() != LibraryElementKind::Graphic)
            return nullptr;
        const PlistValue &stored = dictionary_.value(QStringLiteral("GraphicElement"));
        if (!stored.isDictionary())
            return nullptr;
        return CLVGraphic::graphicWithPropertyListRepresentation(stored, nullptr, nullptr);
    }
    [[nodiscard]] bool graphicCarriesTransfer() const override { return transfer().has_value(); }
    [[nodiscard]] bool propertiesOnlyTransfer() const override
    {
        const std::optional<PlistDictionary> rules = transfer();
        return rules && transferFlag(*rules, "UseInstructionsTransfer") && !transferFlag(*rules, "GraphicScopeTransfer");
    }
    [[nodiscard]] std::optional<QString> createToolClassName() const override
    {
        return textOf(dictionary_.value(QStringLiteral("ClassString")));
    }
    [[nodiscard]] int arrangeButtonTag() const override { return dictionary_.value(QStringLiteral("ButtonTag")).toString().toInt(); }
    [[nodiscard]] PlistDictionary elementPropertyList() const override { return dictionary_; }
    [[nodiscard]] std::shared_ptr<CLVGraphic> iconGraphic() const override
    {
        const PlistValue &icon = dictionary_.value(QStringLiteral("IconElement"));
        return icon.isDictionary() ? CLVGraphic::graphicWithPropertyListRepresentation(icon, nullptr, nullptr) : nullptr;
    }
    [[nodiscard]] std::optional<PlistDictionary> graphicIconImagePropertyList() const override
    {
        const PlistValue &image = dictionary_.value(QStringLiteral("GraphicIconImage"));
        if (image.isDictionary() && image.toDictionary().contains(u"PostSnowLeopardChangesImage"))
            return image.toDictionary();
        return std::nullopt;
    }

private:
    std::optional<PlistDictionary> transfer() const
    {
        const PlistValue &graphic = dictionary_.value(QStringLiteral("GraphicElement"));
        const PlistValue &rules = graphic.isDictionary() ? graphic.toDictionary().value(QStringLiteral("CLVTransfer")) : PlistValue();
        if (rules.isDictionary())
            return rules.toDictionary();
        return std::nullopt;
    }

    PlistDictionary dictionary_;
};

} // namespace

class LibraryFile final : public LibraryItem {
public:
    LibraryFile(QString path, PlistDictionary dictionary) : path_(std::move(path)), dictionary_(std::move(dictionary))
    {
        const PlistValue &root = dictionary_.value(QStringLiteral("LibCollection"));
        root_ = root.isDictionary() ? root.toDictionary() : PlistDictionary();
        const PlistValue &members = root_.value(QStringLiteral("LibElements"));
        if (members.isArray()) {
            for (const PlistValue &member : members.toArray()) {
                if (member.isDictionary())
                    elements_.push_back(std::make_unique<LibraryFileElement>(member.toDictionary()));
            }
        }
    }

    [[nodiscard]] std::optional<QString> libraryUUID() const override { return textOf(root_.value(kUUIDKey)); }
    void setLibraryUUID(const QString &uuid) override { root_.insert(kUUIDKey, PlistValue::string(uuid)); }
    [[nodiscard]] QString titleLib() const override { return QFileInfo(path_).completeBaseName(); }
    [[nodiscard]] std::optional<QString> fullFilePathLib() const override { return path_; }
    [[nodiscard]] std::vector<LibraryElementItem *> libraryElements() const override
    {
        std::vector<LibraryElementItem *> elements;
        elements.reserve(elements_.size());
        for (const auto &element : elements_)
            elements.push_back(element.get());
        return elements;
    }
    // The file's dictionary with the collection as it stands now (UUIDs given since included).
    [[nodiscard]] PlistDictionary flatPropertyList() const override
    {
        PlistDictionary root = root_;
        PlistArray members;
        for (const auto &element : elements_)
            members.append(PlistValue(element->elementPropertyList()));
        root.insert(QStringLiteral("LibElements"), PlistValue(std::move(members)));
        PlistDictionary whole = dictionary_;
        whole.insert(QStringLiteral("LibCollection"), PlistValue(std::move(root)));
        whole.insert(QStringLiteral("Serialization"), PlistValue::string(QStringLiteral("Flat")));
        return whole;
    }

private:
    QString path_;
    PlistDictionary dictionary_;
    PlistDictionary root_;
    std::vector<std::unique_ptr<LibraryFileElement>> elements_;
};

LibraryFileCatalogue::LibraryFileCatalogue() = default;
LibraryFileCatalogue::~LibraryFileCatalogue() = default;

std::vector<LibraryItem *> LibraryFileCatalogue::openLibraries() const
{
    std::vector<LibraryItem *> libraries;
    libraries.reserve(libraries_.size());
    for (const auto &library : libraries_)
        libraries.push_back(library.get());
    return libraries;
}

LibraryCatalogue::OpenOutcome LibraryFileCatalogue::openLibraryFile(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    for (const auto &library : libraries_) {
        if (library->fullFilePathLib() == canonical)
            return {library.get(), true, false, {}};
    }
    const FileTypeCode type = fileTypeForFileName(path);
    if (type != FileTypeCode::LibraryBinary && type != FileTypeCode::LibraryText && type != FileTypeCode::LibraryJSON)
        return {nullptr, false, true, {}};
    const QFileInfo info(canonical);
    // A FIFO or a device would block the main thread, and a huge file would exhaust memory.
    if (!info.isFile())
        return {nullptr, false, false, QStringLiteral("The library is not a regular file")};
    if (info.size() > kLibraryFileLimit)
        return {nullptr, false, false, QStringLiteral("The library file is larger than 64 MiB")};
    QFile file(canonical);
    if (!file.open(QIODevice::ReadOnly))
        return {nullptr, false, false, file.errorString()};
    CLVError error;
    const std::optional<PlistDictionary> dictionary = parseNativeDictionary(type, file.readAll(), &error);
    if (!dictionary)
        return {nullptr, false, false, error.description().isEmpty() ? QStringLiteral("Library open failed") : error.description()};
    auto library = std::make_unique<LibraryFile>(canonical, *dictionary);
    if (!library->libraryUUID())
        library->setLibraryUUID(newLibraryUUID());
    libraries_.push_back(std::move(library));
    return {libraries_.back().get(), false, false, {}};
}

void LibraryFileCatalogue::closeLibrary(LibraryItem &library)
{
    std::erase_if(libraries_, [&library](const auto &held) { return held.get() == &library; });
}

} // namespace velloran
