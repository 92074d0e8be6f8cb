/*
 * Presents libraries and their elements to the automation interface through adapter items that the
 * catalogue makes on demand and keeps in maps keyed by the model object's address. Listing a
 * library drops stale items, finds or makes the current ones and gives each a UUID if it has none.
 * Opening a file first tries to answer without a read, then reads, and both the immediate and the
 * background path end in outcomeOfRead. The item pointers handed out belong to the catalogue and
 * last only until their document, menu library or element goes.
 */
#include "application/LibraryFiles.h"

#include "application/CLVAppDocController.h"
#include "foundation/CLVError.h"
#include "library/CLVLib.h"
#include "library/CLVLibDocument.h"
#include "model/archive/FileTypes.h"
#include "model/graphic/CLVGraphic.h"

#include <QFileInfo>
#include <QUuid>

#include <algorithm>

namespace velloran {

namespace {

// The largest library file read: the automation interface's body cap.
constexpr qint64 kLibraryFileLimit = 64LL * 1024 * 1024;

// QUuid writes lower case, so the text is raised: 36 characters with hyphens and no braces.
QString newLibraryUUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

// Folds an empty string into none, so that callers have one absent case to test: "" gives none,
// "A" gives "A", none stays none.
std::optional<QString> nonEmpty(const std::optional<QString> &text)
{
    if (text && !text->isEmpty())
        return text;
    return std::nullopt;
}

} // namespace

// Answers for one element without keeping it alive: the pointer is weak, so a removed element can
// expire and its adapter be swept by elementItem. What the adapter stores itself is the UUID given
// for the answers; the rest is asked of the element at each call.
class LibraryElementAdapter final : public LibraryElementItem {
public:
    explicit LibraryElementAdapter(const std::shared_ptr<CLVLibElement> &element) : element_(element) {}

    // Asked with null, this is true exactly when the element has expired, which is how elementItem
    // finds the adapters to drop.
    [[nodiscard]] bool holds(const std::shared_ptr<CLVLibElement> &element) const { return element_.lock() == element; }

    // The element's own UUID, else the one the answers gave it, which the element never stores.
    [[nodiscard]] std::optional<QString> libraryUUID() const override
    {
        if (std::optional<QString> own = nonEmpty(held().libraryUUID()))
            return own;
        return wireUUID_;
    }
    void setLibraryUUID(const QString &uuid) override { wireUUID_ = uuid; }
    [[nodiscard]] std::optional<QString> nameElement() const override { return nonEmpty(held().nameElement()); }
    [[nodiscard]] QString elementClassName() const override { return held().className(); }
    [[nodiscard]] LibraryElementKind elementKind() const override
    {
        switch (held().elementClass()) {
        case LibElementClass::Graphic:
            return LibraryElementKind::Graphic;
        case LibElementClass::CreateTool:
            return LibraryElementKind::CreateTool;
        case LibElementClass::ArrangeTool:
            return LibraryElementKind::ArrangeTool;
        default:
            return LibraryElementKind::Other;
        }
    }
    // A copy of the stored graphic, or a creation tool's new one: the caller owns what it places.
    [[nodiscard]] std::shared_ptr<CLVGraphic> graphicElement() const override
    {
        if (held().elementClass() == LibElementClass::CreateTool)
            return held().graphicElement();
        const std::shared_ptr<CLVGraphic> stored = held().graphicElement();
        return stored ? stored->copyWithZone() : nullptr;
    }
    [[nodiscard]] bool graphicCarriesTransfer() const override
    {
        // Only a graphic element is asked for its graphic here, since the same call on a creation
        // tool would make a new one just to be looked at.
        const std::shared_ptr<CLVGraphic> stored = held().elementClass() == LibElementClass::Graphic ? held().graphicElement() : nullptr;
        return stored && stored->clvTransfer();
    }
    [[nodiscard]] bool propertiesOnlyTransfer() const override
    {
        return held().elementClass() == LibElementClass::Graphic && held().propertiesOnlyTransfer();
    }
    [[nodiscard]] std::optional<QString> createToolClassName() const override
    {
        // The cast is on a pointer, so an element of another class gives null and falls through to
        // none instead of throwing.
        if (const auto *tool = dynamic_cast<const CLVLibCreateToolElement *>(&held()))
            return nonEmpty(tool->classStringLibCreateToolElement());
        return std::nullopt;
    }
    [[nodiscard]] int arrangeButtonTag() const override
    {
        if (const auto *tool = dynamic_cast<const CLVLibArrangeToolElement *>(&held()))
            return int(tool->arrangeButtonTag());
        // Zero also answers for an element that is no arrange tool, so elementKind has to be
        // consulted before the tag means anything.
        return 0;
    }
    [[nodiscard]] PlistDictionary elementPropertyList() const override { return held().propertyListRepresentation(); }
    [[nodiscard]] std::shared_ptr<CLVGraphic> iconGraphic() const override
    {
        const std::shared_ptr<CLVGraphic> &icon = held().iconLibElement();
        return icon ? icon->copyWithZone() : nullptr;
    }
    [[nodiscard]] std::optional<PlistDictionary> graphicIconImagePropertyList() const override
    {
        const auto *graphic = dynamic_cast<const CLVLibGraphicElement *>(&held());
        if (!graphic || !graphic->graphicIconImage())
            return std::nullopt;
        return graphic->graphicIconImage()->propertyListRepresentation();
    }

private:
    // The catalogue makes adapters only for living members and drops them with their member.
    [[nodiscard]] CLVLibElement &held() const { return *element_.lock(); }

    std::weak_ptr<CLVLibElement> element_;
    std::optional<QString> wireUUID_;
};

// What a library answers whoever holds it: a document, or the menus without one.
class LibraryItemOverLib : public LibraryItem {
public:
    explicit LibraryItemOverLib(const LibraryFileCatalogue &catalogue) : catalogue_(catalogue) {}

    // Asked again for every answer and not cached, so an item reports the library its holder has
    // at that moment.
    [[nodiscard]] virtual CLVLib &lib() const = 0;

    // The library's own UUID, else the one the answers gave it. That one is never stored in the
    // library: a UUID of its own is the user's choice (the palette's UUID item), written with it.
    [[nodiscard]] std::optional<QString> libraryUUID() const override
    {
        if (std::optional<QString> own = nonEmpty(lib().libraryUUID()))
            return own;
        return wireUUID_;
    }
    void setLibraryUUID(const QString &uuid) override { wireUUID_ = uuid; }
    // The answers follow the order of the root collection. The pointers stay good while further
    // adapters are added, because the map owns each adapter through a unique_ptr and a rehash
    // moves only that pointer.
    [[nodiscard]] std::vector<LibraryElementItem *> libraryElements() const override
    {
        std::vector<LibraryElementItem *> elements;
        for (const std::shared_ptr<CLVLibElement> &member : lib().libCollectionElement().members())
            elements.push_back(catalogue_.elementItem(member));
        return elements;
    }
    [[nodiscard]] PlistDictionary flatPropertyList() const override
    {
        CLVLib &library = lib();
        // The serialization mode belongs to the shared library, so it is put back once the flat
        // list is made. A return added between the two calls would leave the library writing
        // itself flat from then on.
        const std::int32_t kept = library.serialization();
        library.setSerialization(CLVLib::kSerializationFlat);
        PlistDictionary flat = library.propertyListRepresentation();
        library.setSerialization(kept);
        return flat;
    }

private:
    const LibraryFileCatalogue &catalogue_;
    std::optional<QString> wireUUID_;
};

// Shares ownership of its document, unlike the weakly held menu libraries and elements: a closed
// document stays in memory until its entry leaves items_.
class LibraryDocumentItem final : public LibraryItemOverLib {
public:
    LibraryDocumentItem(const LibraryFileCatalogue &catalogue, std::shared_ptr<CLVLibDocument> document)
        : LibraryItemOverLib(catalogue), document_(std::move(document))
    {
    }

    [[nodiscard]] const std::shared_ptr<CLVLibDocument> &document() const { return document_; }
    [[nodiscard]] CLVLib &lib() const override { return document_->clvLib(); }

    [[nodiscard]] QString titleLib() const override { return document_->displayName(); }
    [[nodiscard]] std::optional<QString> fullFilePathLib() const override
    {
        // An untitled document has no file to name, so it answers none instead of an address that
        // leads nowhere.
        if (document_->isUntitled())
            return std::nullopt;
        return document_->fileURL();
    }

private:
    std::shared_ptr<CLVLibDocument> document_;
};

// A library of the menus, kept by the menus without a document.
class MenuLibraryItem final : public LibraryItemOverLib {
public:
    MenuLibraryItem(const LibraryFileCatalogue &catalogue, const std::shared_ptr<CLVLib> &library)
        : LibraryItemOverLib(catalogue), library_(library)
    {
    }

    [[nodiscard]] bool holds(const std::shared_ptr<CLVLib> &library) const { return library_.lock() == library; }
    // The catalogue answers items only for libraries the menus still hold.
    [[nodiscard]] CLVLib &lib() const override { return *library_.lock(); }

    [[nodiscard]] QString titleLib() const override { return lib().titleLib().value_or(QString()); }
    [[nodiscard]] std::optional<QString> fullFilePathLib() const override { return lib().fullFilePathLib(); }

private:
    std::weak_ptr<CLVLib> library_;
};

LibraryFileCatalogue::LibraryFileCatalogue(CLVAppDocController *documents) : controller_(documents) {}
LibraryFileCatalogue::~LibraryFileCatalogue() = default;

// Returned by value, so a caller can close a document while it walks the list: closeLibrary erases
// from ownDocuments_ inside such a loop.
std::vector<std::shared_ptr<CLVLibDocument>> LibraryFileCatalogue::documents() const
{
    return controller_ ? controller_->libraryDocuments() : ownDocuments_;
}

LibraryDocumentItem *LibraryFileCatalogue::itemFor(const std::shared_ptr<CLVLibDocument> &document) const
{
    // Indexing makes an empty slot for a document not met before, and the test below fills it. The
    // same document therefore gets the same item each time, which closeLibrary relies on when it
    // compares addresses.
    std::unique_ptr<LibraryDocumentItem> &item = items_[document.get()];
    if (!item || item->document() != document)
        item = std::make_unique<LibraryDocumentItem>(*this, document);
    return item.get();
}

LibraryElementItem *LibraryFileCatalogue::elementItem(const std::shared_ptr<CLVLibElement> &element) const
{
    // Members removed since the last call go, so that a new member at a reused address gets
    // an adapter of its own.
    std::erase_if(elements_, [](const auto &entry) { return entry.second->holds(nullptr); });
    // The address is only the key. The adapter is used again only if its weak pointer still leads
    // to this very element.
    std::unique_ptr<LibraryElementAdapter> &adapter = elements_[element.get()];
    if (!adapter || !adapter->holds(element))
        adapter = std::make_unique<LibraryElementAdapter>(element);
    return adapter.get();
}

std::vector<LibraryItem *> LibraryFileCatalogue::menuLibraries() const
{
    std::vector<LibraryItem *> libraries;
    if (!menuLibs_)
        return libraries;
    // Items whose library has left the menus go first. The lookup below could otherwise meet an
    // old item under the address of a new library.
    std::erase_if(menuItems_, [this](const auto &entry) {
        return std::none_of(menuLibs_->begin(), menuLibs_->end(),
                            [&entry](const std::shared_ptr<CLVLib> &library) { return entry.second->holds(library); });
    });
    for (const std::shared_ptr<CLVLib> &library : *menuLibs_) {
        if (!library)
            continue;
        std::unique_ptr<MenuLibraryItem> &item = menuItems_[library.get()];
        if (!item || !item->holds(library))
            item = std::make_unique<MenuLibraryItem>(*this, library);
        // The UUID is made on the first listing and kept in the item, so a library answers the
        // same one on later calls for as long as it stays in the menus.
        if (!item->libraryUUID())
            item->setLibraryUUID(newLibraryUUID());
        libraries.push_back(item.get());
    }
    return libraries;
}

std::vector<LibraryItem *> LibraryFileCatalogue::paletteLibraries() const
{
    // Listed as open first, which gives each its item and its UUID.
    (void)openLibraries();
    std::vector<LibraryItem *> shown;
    for (const std::shared_ptr<CLVLibDocument> &document : documents())
        if (document->libraryPalette())
            shown.push_back(itemFor(document));
    return shown;
}

std::vector<LibraryItem *> LibraryFileCatalogue::openLibraries() const
{
    std::vector<LibraryItem *> libraries;
    const std::vector<std::shared_ptr<CLVLibDocument>> open = documents();
    // Dropping the item of a closed document also releases the item's share of that document.
    // Pointers to such items from an earlier listing end here.
    std::erase_if(items_, [&open](const auto &entry) {
        return std::find(open.begin(), open.end(), entry.second->document()) == open.end();
    });
    for (const std::shared_ptr<CLVLibDocument> &document : open) {
        LibraryDocumentItem *item = itemFor(document);
        // The automation interface finds libraries by UUID: every listed one answers one, kept
        // by its item while the document is open.
        if (!item->libraryUUID())
            item->setLibraryUUID(newLibraryUUID());
        libraries.push_back(item);
    }
    return libraries;
}

// The checks run from the open documents to the name to the file on disk. In the outcomes, the
// first flag is true only for a library that was open already and the second only for a name that
// is no library type; the other refusals carry a text.
std::optional<LibraryCatalogue::OpenOutcome> LibraryFileCatalogue::outcomeWithoutRead(const QString &canonical,
                                                                                   const QString &path) const
{
    for (const std::shared_ptr<CLVLibDocument> &document : documents()) {
        // The canonical path of a file that does not exist is empty. Without the test for that, a
        // missing path would match an open document whose own file has since been deleted.
        if (document->isUntitled() || canonical.isEmpty() || QFileInfo(document->fileURL()).canonicalFilePath() != canonical)
            continue;
        // Open already but unread (from the command line): the file's fault is still the answer.
        if (document->readFailed())
            return OpenOutcome{nullptr, false, false, document->documentReadError().description()};
        return OpenOutcome{itemFor(document), true, false, {}};
    }
    // The type comes from the path as it was asked for, while the file checks below look at the
    // resolved file. For a symbolic link these are two different names.
    const FileTypeCode type = fileTypeForFileName(path);
    if (!CLVLibDocument::isLibraryType(type))
        return OpenOutcome{nullptr, false, true, {}};
    const QFileInfo info(canonical);
    // A FIFO or a device would block the read, and a huge file would exhaust memory.
    if (!info.isFile())
        return OpenOutcome{nullptr, false, false, QStringLiteral("The library is not a regular file")};
    // A file of exactly 67108864 bytes still passes; one byte more is refused.
    if (info.size() > kLibraryFileLimit)
        return OpenOutcome{nullptr, false, false, QStringLiteral("The library file is larger than 64 MiB")};
    return std::nullopt;
}

LibraryCatalogue::OpenOutcome LibraryFileCatalogue::outcomeOfRead(const std::shared_ptr<CLVLibDocument> &document,
                                                                  const CLVError &error)
{
    // A null document means that the open itself failed, and the error then holds the reason, with
    // a general text when it is empty.
    if (!document)
        return {nullptr, false, false, error.description().isEmpty() ? QStringLiteral("Library open failed") : error.description()};
    // Asked to open a library, the interface answers only one that read; the file is untouched.
    if (document->readFailed()) {
        const QString why = document->documentReadError().description();
        // Without a controller there is nothing to close: the document has not yet joined
        // ownDocuments_ and goes with the caller's pointer.
        if (controller_)
            controller_->closeLibraryDocument(document.get());
        return {nullptr, false, false, why.isEmpty() ? QStringLiteral("Library open failed") : why};
    }
    // The controller lists its own documents, so only a document read here has to be kept. Without
    // this the next listing would not find it and would drop its item.
    if (!controller_)
        ownDocuments_.push_back(document);
    LibraryDocumentItem *item = itemFor(document);
    if (!item->libraryUUID())
        item->setLibraryUUID(newLibraryUUID());
    return {item, false, false, {}};
}

LibraryCatalogue::OpenOutcome LibraryFileCatalogue::openLibraryFile(const QString &path)
{
    // Links and ".." are resolved, so two spellings of one file find the same open document.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (std::optional<OpenOutcome> answered = outcomeWithoutRead(canonical, path))
        return *answered;
    std::shared_ptr<CLVLibDocument> document;
    CLVError error;
    if (controller_) {
        document = controller_->openLibraryDocumentWithContentsOfURL(canonical, &error);
    } else {
        document = std::make_shared<CLVLibDocument>();
        // A null document is how outcomeOfRead recognises the failure. A true result does not
        // settle that the file read, which is why readFailed is asked there as well.
        if (!document->readFromURL(canonical, &error))
            document.reset();
    }
    return outcomeOfRead(document, error);
}

void LibraryFileCatalogue::openLibraryFileThen(const QString &path, std::function<void(const OpenOutcome &)> done)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // On this path and the next, done runs before the function returns, so a caller must be ready
    // for the answer during its own call.
    if (std::optional<OpenOutcome> answered = outcomeWithoutRead(canonical, path)) {
        done(*answered);
        return;
    }
    if (!controller_) {
        done(openLibraryFile(path));
        return;
    }
    // A document that did not read comes back as none, its reason given and the document gone.
    controller_->openLibraryInBackground(canonical, [this, done](const std::shared_ptr<CLVLibDocument> &document,
                                                                  const CLVError &error) {
        done(outcomeOfRead(document, error));
    });
}

void LibraryFileCatalogue::closeLibrary(LibraryItem &library)
{
    // The item is matched by address among the open documents. One that belongs to the menus
    // matches none, and the call then does nothing.
    for (const std::shared_ptr<CLVLibDocument> &document : documents()) {
        if (itemFor(document) != &library)
            continue;
        if (controller_) {
            controller_->closeLibraryDocument(document.get());
        } else {
            document->close();
            std::erase(ownDocuments_, document);
        }
        // This destroys the item the caller passed in, so it comes last and the library reference
        // must not be used afterwards.
        items_.erase(document.get());
        return;
    }
}

} // namespace velloran
