// CLVWallPath: the base of wall graphics, an open path along the wall's centre line that owns the
// wall's settings (CLVWallSpec). Never created itself; CLVPathPath is the wall along a free
// polyline centre line.
//
// A wall is a band of its thickness around the centre line. Its left face lies on the side
// reached by turning the wall's direction by -90 degrees (on the canvas, whose y grows downward,
// the left of the direction of travel), at h (sin a, -cos a) from the line of direction a, with h
// half the thickness; the right face on the other side. The outline pieces below build the band
// of one straight segment: the start and end pieces shape the four corners by the settings'
// corner shapes, the faces run between them; each appends to a path it is given, so the polyline
// wall assembles its outlines from them (CLVPathPathOutlines.cpp). The pieces are in
// CLVWallPathOutlines.cpp.
//
// So far a wall is drawn, hit and exported as its centre line; drawing the band, handles and
// joining with other walls come with the wall tools. The outlines serve the automation
// interface's offset paths (api/ApiOffsetPath.h).
#pragma once

#include "model/roles/WallGraphicRole.h"
#include "model/shapes/CLVPath.h"
#include "model/walls/CLVWallSpec.h"

#include <vector>

namespace velloran {

class CLVWallPath : public CLVPath, public WallGraphicRole {
public:
    CLVWallPath() = default;

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    // The wall role; everything else as a path answers.
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override;
    [[nodiscard]] CLVWallPath &wallGraphic() override { return *this; }
    [[nodiscard]] const CLVWallPath &wallGraphic() const override { return *this; }
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;

    [[nodiscard]] bool acceptsWallSpec() const override { return true; }
    [[nodiscard]] const CLVWallSpec &wallSpec() const { return wallSpec_; }
    // Keeps a copy of the settings.
    void setWallSpec(const CLVWallSpec &spec) { wallSpec_ = spec; }

    // The centre line's vertices: the end point of each element (a close reaches back to its
    // subpath's start), a vertex closer to the one before than a direction can be taken from
    // left out. The first is the wall's start, the last its end.
    [[nodiscard]] std::vector<Point> wallVertices() const;

    // The corner shapes the outlines draw: the settings' own (walls carry no arrows yet, whose
    // heads would replace them).
    [[nodiscard]] std::uint32_t drawFormStartLeftWallCornerShape() const { return wallSpec_.startLeftWallCornerShape(); }
    [[nodiscard]] std::uint32_t drawFormEndLeftWallCornerShape() const { return wallSpec_.endLeftWallCornerShape(); }
    [[nodiscard]] std::uint32_t drawFormEndRightWallCornerShape() const { return wallSpec_.endRightWallCornerShape(); }
    [[nodiscard]] std::uint32_t drawFormStartRightWallCornerShape() const { return wallSpec_.startRightWallCornerShape(); }

    // The pieces of the band along start -> end with half thickness h, in the order of its
    // outline: start-left, left face, end-left, end-right, right face, start-right. The left run
    // starts with the start-left piece's move, the right run with the end-right piece's. A corner
    // shape outside the codes, or an arrow shape, appends nothing. (The fill outline's forms of
    // the right-hand end pieces, which close the band, come with drawing walls.)
    void startLeftWallPath(BezierPath &path, Point start, Point end, double halfWallThickness) const;
    // A line to the end-left corner.
    virtual void leftWallPath(BezierPath &path, Point start, Point end, double halfWallThickness) const;
    void endLeftWallPath(BezierPath &path, Point start, Point end, double halfWallThickness) const;
    void endRightWallPath(BezierPath &path, Point start, Point end, double halfWallThickness) const;
    // A line to the start-right corner: the right face runs backwards.
    virtual void rightWallPath(BezierPath &path, Point start, Point end, double halfWallThickness) const;
    void startRightWallPath(BezierPath &path, Point start, Point end, double halfWallThickness) const;

    // The inherited dictionary with the settings under "WallSpecification" (through the archive
    // store in use, which shares equal settings).
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    // Stored settings are loaded over the current ones, so keys a file leaves out keep theirs.
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

private:
    CLVWallSpec wallSpec_;
};

} // namespace velloran
