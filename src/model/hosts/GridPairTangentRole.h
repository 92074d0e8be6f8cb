// The tangent search of the document's grid pair: while a knob is dragged, T makes the snapping
// look for tangents to the curves near the pointer and N or P for normals (perpendiculars); the
// key's release ends the search. The snapping subsystem's grid pair takes this role beside
// DocumentGridPair and answers it from DocumentGridPair::gridPairTangent(). Without it the keys
// do nothing.
#pragma once

namespace velloran {

// What the snapping looks for.
enum class TangentSearch : int { None = 0, Tangent = 1, Normal = 2 };

class GridPairTangentRole {
public:
    virtual void setLookForTangent(TangentSearch search) = 0;
    // Forgets a tangent found during the drag.
    virtual void setTangentFound(bool found) = 0;

protected:
    ~GridPairTangentRole() = default;
};

} // namespace velloran
