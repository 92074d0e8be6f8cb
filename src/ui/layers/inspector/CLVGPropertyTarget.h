// What one row of the graphic inspector stands for: a drawing, a layer, a graphic (a group
// included) or nothing. It plays the inspector's property protocol over the model's own answers
// (the document's, layerGPropertyForKey, CLVGraphic::gPropertyForKey and the groups' tree role),
// so the records need not know the model's classes.
//
// A row's identity is its item's tag string (the drawing's, the layer's, graphicTagString()),
// which is always present and unique and is what the model's drops and tag trees match; the
// "CLV_GTag" property is the UUID the "UUID" column shows, which may be "NA".
//
// Layers and graphics are held strongly, as the records that hold them may outlive a removal
// until the next clear; the drawing is held weakly, so a closed drawing is never kept alive by
// the inspector, and a target whose drawing has gone answers as nothing.
#pragma once

#include "platform/Geometry.h"
#include "platform/Types.h"

#include <QString>

#include <memory>
#include <optional>

namespace velloran {

class CLVDocument;
class CLVGraphic;
class CLVLayer;

// The inspector's property keys, also its columns' identifiers.
inline constexpr char kGInspectorNameKey[] = "CLV_GName";
inline constexpr char kGInspectorTypeKey[] = "CLV_GType";
inline constexpr char kGInspectorTagKey[] = "CLV_GTag";
inline constexpr char kGInspectorProperty1Key[] = "GProperty_1";
inline constexpr char kGInspectorProperty2Key[] = "GProperty_2";
inline constexpr char kGInspectorProperty3Key[] = "GProperty_3";
inline constexpr char kGInspectorDrawGraphicKey[] = "gDrawGraphic";

class CLVGPropertyTarget {
public:
    enum class Kind { None, Drawing, Layer, Graphic };

    CLVGPropertyTarget() = default;
    [[nodiscard]] static CLVGPropertyTarget drawing(CLVDocument &document);
    [[nodiscard]] static CLVGPropertyTarget layer(std::shared_ptr<CLVLayer> layer);
    [[nodiscard]] static CLVGPropertyTarget graphic(std::shared_ptr<CLVGraphic> graphic);

    [[nodiscard]] Kind kind() const;
    [[nodiscard]] bool isNone() const { return kind() == Kind::None; }
    // A drawing that has since gone: nothing now, but not a null record.
    [[nodiscard]] bool isGoneDrawing() const { return kind_ == Kind::Drawing && kind() == Kind::None; }
    // The object itself, to compare with what the model reports; none for nothing.
    [[nodiscard]] const void *object() const;
    [[nodiscard]] CLVDocument *document() const;
    [[nodiscard]] CLVLayer *layerObject() const { return kind() == Kind::Layer ? layer_.get() : nullptr; }
    [[nodiscard]] CLVGraphic *graphicObject() const { return kind() == Kind::Graphic ? graphic_.get() : nullptr; }
    [[nodiscard]] const std::shared_ptr<CLVLayer> &layerHandle() const { return layer_; }
    [[nodiscard]] const std::shared_ptr<CLVGraphic> &graphicHandle() const { return graphic_; }
    // Whether the graphic is a group (its members are its rows).
    [[nodiscard]] bool isGroup() const;

    // The protocol.
    [[nodiscard]] std::optional<QString> gPropertyForKey(const QString &key) const;
    [[nodiscard]] Index gPropertyChildrenCount() const;
    [[nodiscard]] bool gPropertyIsExpandable() const { return gPropertyChildrenCount() > 0; }
    // Nothing out of range.
    [[nodiscard]] CLVGPropertyTarget gPropertyChildAtIndex(Index index) const;
    void drawGRecordInRect(const Rect &rect) const;
    [[nodiscard]] bool nameChangeAllowed() const;
    [[nodiscard]] bool property2ChangeAllowed() const;
    // Each answers whether the item took the value; a refusal says why in *error, unless the
    // item told the user itself (a layer name the drawing refuses).
    bool changeName(const std::optional<QString> &name, QString *error) const;
    bool changeUUID(const std::optional<QString> &uuid, QString *error) const;
    bool changeProperty2(const std::optional<QString> &value, QString *error) const;

    // The tag string; empty for nothing.
    [[nodiscard]] QString identity() const;

private:
    std::weak_ptr<CLVDocument> document_;
    std::shared_ptr<CLVLayer> layer_;
    std::shared_ptr<CLVGraphic> graphic_;
    Kind kind_ = Kind::None;
};

} // namespace velloran
