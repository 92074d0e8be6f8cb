// One section of a DXF file: opened by 0 "SECTION" and a name pair, closed by 0 "ENDSEC". The
// plain section keeps its pairs and writes them back exactly; the subclasses (header, classes,
// tables, blocks, entities, objects) split them into their parts and write those.
//
// Writing takes the writer's two passes: exportLength sizes the buffer (it counts at least every
// byte the write pass writes), exportTo fills it.
#pragma once

#include "formats/dxf/DXFLinePair.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace velloran {

class DXFOutputBuffer;
class DXFPairArena;

enum class DXFSectionKind : std::uint8_t { Plain, Header, Classes, Tables, Blocks, Entities, Objects };

class DXFSection {
public:
    // Reads one section from its "SECTION" pair at *index: passes that pair and the name pair
    // after it, then takes every pair up to and including the first "ENDSEC", or up to the end
    // of the file (an "EOF" pair ends a section that has no "ENDSEC" and stays the file's). A
    // null index reads from the first pair.
    DXFSection(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);
    virtual ~DXFSection();
    DXFSection(const DXFSection &) = delete;
    DXFSection &operator=(const DXFSection &) = delete;

    [[nodiscard]] virtual DXFSectionKind sectionKind() const { return DXFSectionKind::Plain; }
    [[nodiscard]] const DXFPairList &linePairsSection() const { return pairs_; }
    // The name of a section of an unknown name, else the subclass's internal name, or none.
    [[nodiscard]] const QString &nameSection() const { return name_; }
    void setNameSection(QString name) { name_ = std::move(name); }
    // The pair a plain section's name was read from, whose encoding its name is written in.
    void setNamePair(const DXFLinePair *pair) { namePair_ = pair; }

    // The pairs written before the content: "SECTION" and the name pair (for a plain section,
    // its name's, when it has one).
    [[nodiscard]] virtual std::vector<DXFLinePair> exportPrefixLinePairs() const;
    // The pairs written after it: none, or a new "ENDSEC" for sections that write their parts.
    [[nodiscard]] virtual std::vector<DXFLinePair> exportSuffixLinePairs() const;
    virtual void computeExportContentLength(std::uint64_t *length) const;
    virtual void exportContent(DXFOutputBuffer &buffer) const;

    [[nodiscard]] std::uint64_t exportLength() const;
    void exportTo(DXFOutputBuffer &buffer) const;

protected:
    // A section that holds no pairs of its own (one whose records a streamed read builds).
    explicit DXFSection(DXFPairArena &arena) : arena_(&arena) {}
    [[nodiscard]] DXFPairArena &arena() const { return *arena_; }
    // For a writer that replaces a pair of the section (a header variable's value).
    [[nodiscard]] DXFPairList &mutableLinePairsSection() { return pairs_; }
    // Gives a section that the end of the file cut short its "ENDSEC", as the writer writes it.
    void endSectionCutShort();

private:
    DXFPairList pairs_;
    QString name_;
    const DXFLinePair *namePair_ = nullptr;
    DXFPairArena *arena_;
};

// The shared structural pairs of the writer, made once and then only read.
[[nodiscard]] const DXFLinePair &sharedSeparatorPair(DXFSeparator which);

} // namespace velloran
