// The model of one library: its root collection of elements, how its palette presents it, where
// its file lives, its serialization and three time stamps. It writes itself as the library
// dictionary, the whole content of a library file in each of its three forms, and reads itself
// back from one.
//
// The library dictionary's keys are fixed (other programs read "LibCollection", "LibElements",
// "GraphicElement" and "NameElement"). Numbers are written as number text at 12 significant
// digits, except the palette frame's origin ("%f", six decimals, a dot in every locale) and the
// button count ("%ld"). Optimized libraries write their stored graphics' attributes once, into
// one archive store kept under "ArchiveMatchStore" around the root collection; Flat ones write
// every attribute in place.
//
// Element names are unique at every level of the tree, and so are UUIDs: a proposed name is
// repaired (acceptableLibraryElementName) and numbered "_01", "_02"... when it is taken.
// Main thread only.
#pragma once

#include "library/CLVLibElement.h"
#include "model/archive/FileTypes.h"
#include "platform/Geometry.h"
#include "platform/PropertyList.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace velloran {

class CLVError;
class CLVLibNameDataSource;
class DrawingReadBudget;

class CLVLib {
public:
    enum Presentation : std::int32_t { kPresentationElement = 0, kPresentationName = 1, kPresentationButton = 2 };
    enum Serialization : std::int32_t { kSerializationOptimized = 0, kSerializationFlat = 1 };

    CLVLib();
    ~CLVLib();
    CLVLib(const CLVLib &) = delete;
    CLVLib &operator=(const CLVLib &) = delete;

    // --- the library dictionary ---------------------------------------------------------------
    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    // Keys that are missing leave what the library has (the serialization excepted: Optimized).
    // False when "LibCollection" is there and gives no collection: the library is then left with
    // an empty one.
    bool loadPropertyListRepresentation(const PlistDictionary &propertyList);
    // Whether a dictionary read from a file is a library's: it holds at least one of the keys the
    // library dictionary always has, and no "LibCollection" that is not a dictionary. A drawing,
    // the settings of a palette or any other dictionary is none.
    [[nodiscard]] static bool isLibraryDictionary(const PlistDictionary &propertyList);
    // Charges to the budget what the graphics a library dictionary stores build (its archive
    // store, every element's graphic and icon, nested collections' too) before any is built, as
    // a drawing's are (DrawingReadBudget.h). False when the budget cannot cover them, with
    // *error naming the first element refused.
    [[nodiscard]] static bool storedElementsFitReadBudget(const PlistDictionary &propertyList, DrawingReadBudget &budget,
                                                          CLVError *error = nullptr);
    // "xFrame", "yFrame" and, with a folder and a title, "FilePath": how the program reopens it.
    [[nodiscard]] PlistDictionary returnConfigDict() const;
    [[nodiscard]] static std::optional<QString> returnLibPathWithConfigDict(const PlistDictionary &config);

    // --- presentation and palette -------------------------------------------------------------
    // 0 Element, 1 Name, 2 Button; anything else clears the presentation, which then reads 0.
    [[nodiscard]] std::int32_t presentationLib() const;
    void setPresentationLib(std::int32_t presentation);
    [[nodiscard]] std::int32_t nonButtonPresentationLib() const { return nonButtonPresentation_; }
    void setNonButtonPresentationLib(std::int32_t presentation) { nonButtonPresentation_ = presentation; }
    // 1 Flat when the Flat bit is set, else 0 Optimized; setting anything but 0 or 1 clears both.
    [[nodiscard]] std::int32_t serialization() const;
    void setSerialization(std::int32_t serialization);
    [[nodiscard]] bool verticalLibButtons() const;
    void setVerticalLibButtons(bool vertical);
    [[nodiscard]] std::uint32_t options() const { return options_; }

    // The palette window's frame, bottom-up, as the file keeps it.
    [[nodiscard]] Rect paletteFrameLib() const { return paletteFrame_; }
    void setPaletteFrameLib(const Rect &frame) { paletteFrame_ = frame; }
    [[nodiscard]] Size nonButtonPaletteSize() const { return nonButtonPaletteSize_; }
    void setNonButtonPaletteSize(Size size) { nonButtonPaletteSize_ = size; }
    [[nodiscard]] Size buttonPaletteSize() const { return buttonPaletteSize_; }
    void setButtonPaletteSize(Size size) { buttonPaletteSize_ = size; }
    [[nodiscard]] std::uint64_t nByLibButtons() const { return nByLibButtons_; }
    void setNByLibButtons(std::uint64_t count) { nByLibButtons_ = count; }
    [[nodiscard]] double nameGraphicViewHeightLib() const { return nameGraphicViewHeight_; }
    void setNameGraphicViewHeightLib(double height) { nameGraphicViewHeight_ = height; }
    [[nodiscard]] std::int64_t menuTagLibrary() const { return menuTag_; }
    void setMenuTagLibrary(std::int64_t tag) { menuTag_ = tag; }

    [[nodiscard]] static std::optional<QString> presentationLibName(std::int32_t presentation);
    // 0, 1 or 2 by name; any other text gives 1 (Name).
    [[nodiscard]] static std::int32_t presentationLibFromString(const QString &name);

    // --- the file -----------------------------------------------------------------------------
    [[nodiscard]] const std::optional<QString> &pathLib() const { return path_; }
    void setPathLib(std::optional<QString> folder) { path_ = std::move(folder); }
    [[nodiscard]] const std::optional<QString> &titleLib() const { return title_; }
    void setTitleLib(std::optional<QString> title) { title_ = std::move(title); }
    [[nodiscard]] FileTypeCode fileTypeLib() const { return fileType_; }
    void setFileTypeLib(FileTypeCode type) { fileType_ = type; }
    // Folder, title and the preferred extension of the file type; none without a folder.
    [[nodiscard]] std::optional<QString> fullFilePathLib() const;
    // The full path, else the title.
    [[nodiscard]] QString libIDString() const;

    [[nodiscard]] const QDateTime &createTimeStamp() const { return createStamp_; }
    void setCreateTimeStamp(QDateTime stamp) { createStamp_ = std::move(stamp); }
    [[nodiscard]] const QDateTime &changeTimeStamp() const { return changeStamp_; }
    void setChangeTimeStamp(QDateTime stamp) { changeStamp_ = std::move(stamp); }
    [[nodiscard]] const QDateTime &saveTimeStamp() const { return saveStamp_; }
    void setSaveTimeStamp(QDateTime stamp) { saveStamp_ = std::move(stamp); }

    // --- the elements -------------------------------------------------------------------------
    [[nodiscard]] CLVLibCollectionElement &libCollectionElement() { return *collection_; }
    [[nodiscard]] const CLVLibCollectionElement &libCollectionElement() const { return *collection_; }
    [[nodiscard]] const std::shared_ptr<CLVLibCollectionElement> &libCollectionPointer() const { return collection_; }
    // The library's UUID is its root collection's.
    [[nodiscard]] const std::optional<QString> &libraryUUID() const { return collection_->libraryUUID(); }
    void setLibraryUUID(std::optional<QString> uuid) { collection_->setLibraryUUID(std::move(uuid)); }
    void recurseUUID(bool withUUID) { collection_->recurseUUID(withUUID); }

    // Never begins with white space, holds no illegal or control character, never empty ("Graphic").
    [[nodiscard]] static QString acceptableLibraryElementName(const QString &name);
    // The name checked (the reason, when it fails, in *invalidReason: the palette tells the user),
    // repaired, then made unique among every element name of the library.
    [[nodiscard]] QString acceptableElementNameWithinNameStr(const QString &proposed, QString *invalidReason = nullptr) const;
    [[nodiscard]] QString acceptableElementUUIDWithUUID(const QString &uuid) const;
    // Gives the element, and every member of a collection, a name and a UUID unique in this
    // library (as when it is pasted or dropped in), repairing what it has.
    void makeElementUnique(CLVLibElement &element) const;

    // The table model of the Name presentation, made with the library; it outlives the palette.
    [[nodiscard]] CLVLibNameDataSource &dataSourceNameLib() { return *nameDataSource_; }

private:
    std::uint32_t options_;
    std::optional<QString> path_;
    std::optional<QString> title_;
    FileTypeCode fileType_ = FileTypeCode::LibraryBinary;
    Rect paletteFrame_{{300, 500}, {150, 600}};
    std::shared_ptr<CLVLibCollectionElement> collection_;
    Size nonButtonPaletteSize_{150, 600};
    Size buttonPaletteSize_{150, 600};
    std::uint64_t nByLibButtons_ = 0;
    std::int32_t nonButtonPresentation_ = kPresentationName;
    double nameGraphicViewHeight_ = 120;
    std::int64_t menuTag_ = 0;
    QDateTime createStamp_;
    QDateTime changeStamp_;
    QDateTime saveStamp_;
    std::unique_ptr<CLVLibNameDataSource> nameDataSource_;
};

} // namespace velloran
