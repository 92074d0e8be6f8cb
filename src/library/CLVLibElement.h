// The members of a library: a tree of elements under one root collection.
//
// Four kinds of member: a graphic element keeps a stored graphic that is dropped into drawings
// (an attribute-only element is one whose graphic is a small holder carrying one attribute and a
// transfer that applies only it); a creation-tool element names a graphic class and makes a new
// graphic of it at each use; an arrange-tool element keeps the tag of one arrange tool; a
// collection keeps further elements in order. Every element has an optional name, an optional
// icon graphic and an optional UUID.
//
// Each element writes itself as an element dictionary ("ClassElement" names its class, "LibElements"
// nests a collection's members) and is read back by elementLibWithPropertyListRepresentation,
// which picks the class from the dictionary. While a library is written or read, its archive
// store is handed down the tree (setArchiveStoreRef) so that stored graphics share their
// attribute objects through it; icon graphics are always written whole.
//
// Copies of a collection list the same member objects. Main thread only.
#pragma once

#include "foundation/CLVAffineTrans.h"
#include "model/graphic/TransformMorphOptions.h"
#include "platform/Geometry.h"
#include "platform/PropertyList.h"
#include "platform/Types.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVArchiveStore;
class CLVGraphic;

enum class LibElementClass { Base, Graphic, Collection, CreateTool, ArrangeTool };

class CLVLibElement {
public:
    CLVLibElement();
    virtual ~CLVLibElement();
    CLVLibElement(const CLVLibElement &) = delete;
    CLVLibElement &operator=(const CLVLibElement &) = delete;

    // The element the dictionary describes, its class taken from "ClassElement"; none when that
    // names none of the five element classes. The store, when given, resolves the shared
    // attributes of stored graphics while the element loads.
    [[nodiscard]] static std::shared_ptr<CLVLibElement> elementLibWithPropertyListRepresentation(
        const PlistDictionary &propertyList, CLVArchiveStore *archiveStore);
    [[nodiscard]] static QString classNameForElementClass(LibElementClass elementClass);

    [[nodiscard]] virtual LibElementClass elementClass() const { return LibElementClass::Base; }
    [[nodiscard]] QString className() const { return classNameForElementClass(elementClass()); }

    [[nodiscard]] const std::optional<QString> &nameElement() const { return name_; }
    void setNameElement(std::optional<QString> name) { name_ = std::move(name); }
    [[nodiscard]] const std::shared_ptr<CLVGraphic> &iconLibElement() const { return icon_; }
    void setIconLibElement(std::shared_ptr<CLVGraphic> icon) { icon_ = std::move(icon); }
    [[nodiscard]] const std::optional<QString> &libraryUUID() const { return uuid_; }
    void setLibraryUUID(std::optional<QString> uuid) { uuid_ = std::move(uuid); }
    [[nodiscard]] const CLVTransMorphMethod &morphMethod() const { return morph_; }

    // The graphic the element hands to drawings: the stored one, a new one of a creation tool's
    // class, none for the other kinds.
    [[nodiscard]] virtual std::shared_ptr<CLVGraphic> graphicElement() const { return nullptr; }
    // Whether using the element applies attributes to the selection instead of placing a graphic.
    [[nodiscard]] virtual bool propertiesOnlyTransfer() const { return false; }
    [[nodiscard]] virtual QString elementType() const { return {}; }
    [[nodiscard]] virtual Rect visibleBounds() const { return {}; }

    // Adds its own name / UUID when set; a collection adds its members', at every depth, not its own.
    virtual void loadElementNames(QStringList &names) const;
    virtual void loadElementUUIDs(QStringList &uuids) const;
    // Off clears the UUID; on gives a new one only to an element that has none. A collection
    // does its members first, a graphic element its stored graphic too.
    virtual void recurseUUID(bool withUUID);

    // A new element of the same class with the same name and a copy of the icon; the UUID is not
    // copied. Graphic elements copy their graphic, collections list the same members.
    [[nodiscard]] virtual std::shared_ptr<CLVLibElement> copyElement() const;

    [[nodiscard]] CLVArchiveStore *archiveStoreRef() const { return archiveStore_; }
    virtual void setArchiveStoreRef(CLVArchiveStore *store) { archiveStore_ = store; }

    [[nodiscard]] virtual PlistDictionary propertyListRepresentation() const;
    virtual void loadPropertyListRepresentation(const PlistDictionary &propertyList);

    // Fits the icon graphic into the cell: per axis the ratio of the cell's extent to the icon's
    // (1 where the icon's extent is at most 0.1), scaled by the smaller ratio m about the drawing
    // origin when |m - 1| exceeds 0.01 (line widths, dashes, arrows and annotations following
    // through the element's morph options), then moved onto the cell's centre when that lies more
    // than 0.5 points away. The icon keeps the size and place of the last cell it was fitted to.
    // False without an icon.
    bool fitIconIntoRect(const Rect &cell);

protected:
    // The fields every kind copies.
    void copyBaseInto(CLVLibElement &copy) const;

private:
    std::optional<QString> name_;
    std::shared_ptr<CLVGraphic> icon_;
    CLVAffineTrans scaleTransform_;
    CLVAffineTrans translateTransform_;
    CLVTransMorphMethod morph_;
    std::optional<QString> uuid_;
    CLVArchiveStore *archiveStore_ = nullptr;
};

class CLVLibGraphicElement final : public CLVLibElement {
public:
    CLVLibGraphicElement() = default;
    CLVLibGraphicElement(std::shared_ptr<CLVGraphic> graphic, std::optional<QString> name,
                         std::shared_ptr<CLVGraphic> iconImage = nullptr);

    [[nodiscard]] LibElementClass elementClass() const override { return LibElementClass::Graphic; }
    [[nodiscard]] std::shared_ptr<CLVGraphic> graphicElement() const override { return graphic_; }
    void setGraphicElement(std::shared_ptr<CLVGraphic> graphic) { graphic_ = std::move(graphic); }
    // An image graphic standing for the element, read from older files only.
    [[nodiscard]] const std::shared_ptr<CLVGraphic> &graphicIconImage() const { return iconImage_; }
    void setGraphicIconImage(std::shared_ptr<CLVGraphic> image) { iconImage_ = std::move(image); }

    [[nodiscard]] bool propertiesOnlyTransfer() const override;
    [[nodiscard]] QString elementType() const override { return QStringLiteral("Graphic"); }
    [[nodiscard]] Rect visibleBounds() const override;
    void recurseUUID(bool withUUID) override;
    [[nodiscard]] std::shared_ptr<CLVLibElement> copyElement() const override;
    void setArchiveStoreRef(CLVArchiveStore *store) override;
    [[nodiscard]] PlistDictionary propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

private:
    std::shared_ptr<CLVGraphic> graphic_;
    std::shared_ptr<CLVGraphic> iconImage_;
};

class CLVLibCollectionElement final : public CLVLibElement {
public:
    using Members = std::vector<std::shared_ptr<CLVLibElement>>;

    [[nodiscard]] LibElementClass elementClass() const override { return LibElementClass::Collection; }
    [[nodiscard]] const Members &members() const { return members_; }
    [[nodiscard]] Index count() const { return Index(members_.size()); }
    // None when the index is not below the count.
    [[nodiscard]] std::shared_ptr<CLVLibElement> libElementAtIndex(Index index) const;
    // A missing element is ignored.
    void addLibElement(std::shared_ptr<CLVLibElement> element);
    // An index above the count is taken as the count, one below 0 as 0; a missing element is ignored.
    void insertLibElement(std::shared_ptr<CLVLibElement> element, Index index);
    // Ignored when out of range.
    void removeLibElementAtIndex(Index index);
    void removeAll() { members_.clear(); }
    // Indexes not below the count (a selection may point past the last element) are ignored.
    void removeElements(const std::vector<Index> &indexes);
    // The members at the indexes in index order; indexes out of range are ignored.
    [[nodiscard]] Members libraryElementsWithElementSet(const std::vector<Index> &indexes) const;
    // The first member of that name, else kNotFound.
    [[nodiscard]] Index indexOfElementWithName(const QString &name) const;
    // None for no names; for one name its index, none when it is not found; for several the
    // indexes found (possibly none), ascending.
    [[nodiscard]] std::optional<std::vector<Index>> indexSetForNames(const QStringList &names) const;
    // Gathers the named members, in the order of the names, at the target index (counted in the
    // collection before the move); names not found are skipped, a target past the count is
    // taken as the count.
    void moveElementsWithNames(const QStringList &names, Index target);
    // By name, case-sensitive; members without a name come first, in their order.
    void sortLibElements();

    void loadElementNames(QStringList &names) const override;
    void loadElementUUIDs(QStringList &uuids) const override;
    void recurseUUID(bool withUUID) override;
    [[nodiscard]] std::shared_ptr<CLVLibElement> copyElement() const override;
    void setArchiveStoreRef(CLVArchiveStore *store) override;
    [[nodiscard]] PlistDictionary propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

private:
    Members members_;
};

class CLVLibCreateToolElement final : public CLVLibElement {
public:
    CLVLibCreateToolElement() = default;
    // From a tool palette's drag dictionary: "ToolClass" names the class; the element is named
    // after the class's menu name.
    explicit CLVLibCreateToolElement(const PlistDictionary &createToolDictionary);

    [[nodiscard]] LibElementClass elementClass() const override { return LibElementClass::CreateTool; }
    [[nodiscard]] const std::optional<QString> &classStringLibCreateToolElement() const { return classString_; }
    void setClassStringLibCreateToolElement(std::optional<QString> name) { classString_ = std::move(name); }
    // A new graphic of the class, in the zero rectangle, with the default transfer; none for a
    // name that is no graphic class.
    [[nodiscard]] std::shared_ptr<CLVGraphic> graphicElement() const override;
    [[nodiscard]] std::shared_ptr<CLVLibElement> copyElement() const override;
    [[nodiscard]] PlistDictionary propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

private:
    std::optional<QString> classString_;
};

class CLVLibArrangeToolElement final : public CLVLibElement {
public:
    CLVLibArrangeToolElement() = default;
    // From a tool palette's drag dictionary: "ToolTag" is the tag.
    explicit CLVLibArrangeToolElement(const PlistDictionary &arrangeToolDictionary);

    [[nodiscard]] LibElementClass elementClass() const override { return LibElementClass::ArrangeTool; }
    [[nodiscard]] std::int64_t arrangeButtonTag() const { return tag_; }
    void setArrangeButtonTag(std::int64_t tag) { tag_ = tag; }
    [[nodiscard]] bool propertiesOnlyTransfer() const override { return true; }
    [[nodiscard]] std::shared_ptr<CLVLibElement> copyElement() const override;
    [[nodiscard]] PlistDictionary propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

private:
    std::int64_t tag_ = -1;
};

} // namespace velloran
