// The VPORT table: viewport records, read and kept; the table is written back unchanged.
#pragma once

#include "formats/dxf/DXFLinePairBase.h"
#include "formats/dxf/tables/DXFTable.h"

#include <memory>
#include <vector>

namespace velloran {

// One viewport record, with its two corners, centre and name loaded once in the constructor.
class DXFVPort : public DXFLinePairBase {
public:
    // Presence bits of the values read.
    static constexpr unsigned kLowerLeftX = 1, kLowerLeftY = 2, kUpperRightX = 4, kUpperRightY = 8, kCenterX = 16,
                              kCenterY = 32, kName = 64;

    DXFVPort(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);

    [[nodiscard]] Point lowerLeftVPort() const { return lowerLeft_; }
    [[nodiscard]] Point upperRightVPort() const { return upperRight_; }
    [[nodiscard]] Point centerVPort() const { return center_; }
    [[nodiscard]] const QString &nameVPort() const { return name_; }
    // The bits of the values found, added up: a record with only groups 10, 20 and 2 gives 1 + 2 +
    // 64 = 67. Test a value's bit before relying on the value.
    [[nodiscard]] unsigned presentVPort() const { return present_; }

private:
    Point lowerLeft_;
    Point upperRight_;
    Point center_;
    QString name_;
    unsigned present_ = 0;
};

class DXFVPortTable : public DXFTable {
public:
    DXFVPortTable(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);
    ~DXFVPortTable() override;

    [[nodiscard]] const std::vector<std::unique_ptr<DXFVPort>> &dxfVPorts() const { return vports_; }

private:
    // Owned here in file order. Export goes through the base class's pairs and does not consult
    // these records.
    std::vector<std::unique_ptr<DXFVPort>> vports_;
};

} // namespace velloran
