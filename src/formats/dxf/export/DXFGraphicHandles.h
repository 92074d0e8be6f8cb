// Which handle each exported graphic's entities and objects answer to. A graphic's first entity
// takes the graphic's tag string read as a hexadecimal handle; a tag that does not read as a
// handle, or reads as one the template or an earlier entity already holds, takes a new handle
// instead (two records of one handle make CAD programs refuse the file). The first handle given
// to a graphic is kept here, so that its GROUP lists, its fill's 330 and the reactors that name
// it all name the handle its entity was written under.
//
// One book per export, made by the writer before the first graphic is asked and read when it
// builds the GROUP objects: a GROUP's own handle is handleForGraphic of the group (the handle its
// members' reactors name), and it lists knownHandleForGraphic of each member that has one. Handles are checked against and recorded in the used-handle set of
// DXFHandles.h, so tracking must be on while the book chooses.
#pragma once

#include <QString>

#include <cstdint>
#include <unordered_map>

namespace velloran {

class CLVGraphic;

class DXFGraphicHandles {
public:
    // The handle for the next entity written under the graphic's current tag string: that text
    // when it reads as a handle not yet used, else a new handle's text; recorded as used. The
    // first handle a graphic is given becomes its handle (handleForGraphic).
    [[nodiscard]] QString entityHandleForGraphic(const CLVGraphic &graphic);
    // The graphic's handle: the one its first entity took, or, for a graphic that wrote none yet
    // (a group), one chosen now as above.
    [[nodiscard]] QString handleForGraphic(const CLVGraphic &graphic);
    // The handle chosen for the graphic so far; empty when none was (a graphic that wrote no
    // entity, which a GROUP therefore does not list).
    [[nodiscard]] QString knownHandleForGraphic(const CLVGraphic &graphic) const;
    // The graphic's handle becomes `to` where it was `from` (the fill stands for an outline
    // that was not written); with an empty `to` the graphic has none again.
    void replaceHandleForGraphic(const CLVGraphic &graphic, const QString &from, const QString &to);
    // The graphic stands for another whose entities it wrote (a transformed copy of a group's
    // member): the other answers the handle the copy was given.
    void shareHandle(const CLVGraphic &writer, const CLVGraphic &standsFor);
    // Room for the handles of about this many graphics, so that the book does not grow by steps.
    void reserve(std::size_t graphics) { handles_.reserve(graphics); }
    // Forgets a graphic that lives for one call only, so that a later one at its address starts anew.
    void forgetGraphic(const CLVGraphic &graphic) { handles_.erase(&graphic); }

private:
    std::unordered_map<const CLVGraphic *, QString> handles_;
};

// The handle text a tag string gives when it reads as a handle not yet used; empty otherwise.
// Records nothing.
[[nodiscard]] QString unusedDXFHandleText(const QString &tagString);

} // namespace velloran
