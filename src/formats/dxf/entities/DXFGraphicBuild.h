// What one DXF import needs while its entities turn into graphics, kept per read so that reads on
// several loading threads share nothing: the tags the built graphics take (counted on from the tag
// the main thread drew when the read started), the bound on the memory the graphics may take, the
// chain of blocks being inserted, the fonts text falls back to and the user's named arrow shapes.
//
// The reader installs its build for the time it builds (DXFGraphicBuild::Scope); entities ask
// DXFGraphicBuild::current(), which outside any scope is a build of the thread's own with no
// bound, so that single entities can be built on their own.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QHashFunctions>
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace velloran {

class CLVArrow;
class CLVBezier;
class CLVGraphicStyle;
class CLVFontMapSet;
class CLVGraphic;
class CLVGroup;
class NamedArrowShapes;

// What a graphic is counted as against the bound: the graphic object, its style references and a
// short path. Deliberately generous, so that the bound stops a file before the memory runs out.
inline constexpr std::uint64_t kDXFBytesPerBuiltGraphic = 2048;
// How deep blocks may insert blocks: deeper inserts give no graphic.
inline constexpr std::size_t kDXFMaximumInsertDepth = 64;

class DXFGraphicBuild {
public:
    // nextGraphicTag: the tag the read starts after. graphicsMemoryLimitBytes: the most bytes the
    // built graphics may take; 0 for no bound.
    explicit DXFGraphicBuild(std::uint32_t nextGraphicTag = 0, std::uint64_t graphicsMemoryLimitBytes = 0);
    ~DXFGraphicBuild();
    DXFGraphicBuild(const DXFGraphicBuild &) = delete;
    DXFGraphicBuild &operator=(const DXFGraphicBuild &) = delete;

    // The build installed on this thread, else the thread's own unbounded one.
    [[nodiscard]] static DXFGraphicBuild &current();

    // Installs a build on the calling thread for the scope's life.
    class Scope {
    public:
        explicit Scope(DXFGraphicBuild &build);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        DXFGraphicBuild *previous_;
    };

    // A new tag: the one after the last (never 0, never the lookups' "not found").
    [[nodiscard]] std::uint32_t newGraphicTag();
    // Gives the graphic a new tag and its tag string.
    void tagGraphic(CLVGraphic &graphic);
    // The tag the next read may start after: the last tag given.
    [[nodiscard]] std::uint32_t nextGraphicTag() const { return nextTag_; }

    // Counts graphics about to be built. False, and from then on exceeded(), once they would take
    // more than the bound; nothing is counted then.
    bool chargeGraphics(std::uint64_t count);
    // A group of the parts one entity built, each counted and tagged as every graphic of the
    // drawing is.
    [[nodiscard]] std::shared_ptr<CLVGroup> groupOfBuiltParts(const std::vector<std::shared_ptr<CLVGraphic>> &parts);
    // Whether count graphics more would still fit; false, and from then on exceeded(), when not.
    // Counts nothing.
    bool fits(std::uint64_t count);
    [[nodiscard]] bool exceeded() const { return exceeded_; }
    [[nodiscard]] std::uint64_t graphicsCharged() const { return charged_; }
    // How many graphics the bound holds; 0 for no bound.
    [[nodiscard]] std::uint64_t graphicsAllowed() const { return limitBytes_ / kDXFBytesPerBuiltGraphic; }

    // The chain of blocks being inserted, innermost last. enterBlock refuses (false) a block
    // already on the chain and a chain at its deepest; a refused block is not entered.
    bool enterBlock(const void *block);
    void leaveBlock(const void *block);
    [[nodiscard]] std::size_t insertDepth() const { return chain_.size(); }

    // The font text falls back to and the font maps of the program, taken on the main thread.
    [[nodiscard]] const QFont &baseTextFont() const { return baseTextFont_; }
    void setBaseTextFont(const QFont &font) { baseTextFont_ = font; }
    [[nodiscard]] const std::shared_ptr<CLVFontMapSet> &fontMapSet() const { return fontMapSet_; }
    void setFontMapSet(std::shared_ptr<CLVFontMapSet> set) { fontMapSet_ = std::move(set); }
    // The program's named arrow shapes, which arrow blocks of the same name take; none without.
    // Not owned.
    [[nodiscard]] const NamedArrowShapes *namedArrowShapes() const { return namedArrowShapes_; }
    void setNamedArrowShapes(const NamedArrowShapes *shapes) { namedArrowShapes_ = shapes; }
    // The DXF file read, whose folder the pictures its IMAGE entities name are looked for in;
    // empty when the bytes came from no file.
    [[nodiscard]] const QString &sourceFile() const { return sourceFile_; }
    void setSourceFile(QString path) { sourceFile_ = std::move(path); }
    // A picture file's bytes and decoded picture, read once for every IMAGE naming it (a block
    // of a picture inserted many times); an entry without bytes: the file is not there.
    struct PictureFile {
        QByteArray bytes;
        QImage image;
    };
    [[nodiscard]] const PictureFile *pictureFile(const QString &name) const;
    const PictureFile &keepPictureFile(const QString &name, PictureFile file);

    // One shared arrow for the graphics whose arrows are alike (nearly all of a drawing's are
    // off at both ends): the last one kept when it equals the arrow made, else that arrow, kept.
    [[nodiscard]] std::shared_ptr<const CLVArrow> sharedArrow(const CLVArrow &made);
    // One shared style for the graphics whose styles are alike: a drawing's entities take a few
    // colours, weights and layers, so each new style is looked for among the last few kept and
    // made only when none has all its values. What a graphic writes and draws is the same.
    [[nodiscard]] std::shared_ptr<const CLVGraphicStyle> sharedStyle(const CLVGraphicStyle &made);

    // How many distinct styles sharedStyle keeps to compare with.
    static constexpr std::size_t kSharedStylesKept = 16;
    // Gives the path the decorations block (arrow, brush, dash pattern, crossover) of the path
    // styled before it when the two hold the same decorations, so that a drawing's lines, which
    // nearly all have the same, share one block.
    void shareDecorations(CLVBezier &path);

private:
    // The kept styles, the one found or made last first.
    std::vector<std::shared_ptr<const CLVGraphicStyle>> recentStyles_;
    std::shared_ptr<const CLVArrow> lastArrow_;
    // The path styled last, while it lives.
    std::weak_ptr<CLVGraphic> lastStyledOwner_;
    const CLVBezier *lastStyledPath_ = nullptr;
    std::uint32_t nextTag_;
    std::uint64_t limitBytes_;
    std::uint64_t charged_ = 0;
    bool exceeded_ = false;
    std::vector<const void *> chain_;
    QFont baseTextFont_;
    std::shared_ptr<CLVFontMapSet> fontMapSet_;
    const NamedArrowShapes *namedArrowShapes_ = nullptr;
    QString sourceFile_;
    std::unordered_map<QString, PictureFile> pictureFiles_;
};

// Enters a block for the scope's life when the chain allows it (entered() says).
class DXFBlockChainEntry {
public:
    explicit DXFBlockChainEntry(const void *block)
        : block_(block), entered_(DXFGraphicBuild::current().enterBlock(block))
    {
    }
    ~DXFBlockChainEntry()
    {
        if (entered_)
            DXFGraphicBuild::current().leaveBlock(block_);
    }
    DXFBlockChainEntry(const DXFBlockChainEntry &) = delete;
    DXFBlockChainEntry &operator=(const DXFBlockChainEntry &) = delete;
    [[nodiscard]] bool entered() const { return entered_; }

private:
    const void *block_;
    bool entered_;
};

} // namespace velloran
