/*
 * Keeps the state that one read shares among the graphics it builds, and finds that state for the
 * calling thread. Graphics are counted against the memory bound and given consecutive tags, and
 * once the bound is passed every later count is refused. Equal arrows, styles and decorations are
 * shared by comparing each new one with those kept last. The chain of entered blocks stops inserts
 * that would repeat or go too deep.
 */
#include "formats/dxf/entities/DXFGraphicBuild.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVGraphicStyle.h"
#include "model/archive/CLVFontMap.h"
#include "model/graphic/GraphicTag.h"
#include "model/group/CLVGroup.h"
#include "model/path/CLVBezier.h"

#include <algorithm>
#include <limits>

namespace velloran {

namespace {

// One pointer per thread, not owned: the build must outlive the Scope that installs it.
thread_local DXFGraphicBuild *installedBuild = nullptr;

} // namespace

DXFGraphicBuild::DXFGraphicBuild(std::uint32_t nextGraphicTag, std::uint64_t graphicsMemoryLimitBytes)
    : nextTag_(nextGraphicTag), limitBytes_(graphicsMemoryLimitBytes)
{
}

DXFGraphicBuild::~DXFGraphicBuild() = default;

DXFGraphicBuild &DXFGraphicBuild::current()
{
    if (installedBuild)
        return *installedBuild;
    // Lives as long as the thread, so its tags go on counting from one call to the next.
    thread_local DXFGraphicBuild own;
    return own;
}

DXFGraphicBuild::Scope::Scope(DXFGraphicBuild &build)
    : previous_(installedBuild)
{
    installedBuild = &build;
}

DXFGraphicBuild::Scope::~Scope()
{
    // Puts back the build installed before, so scopes may nest; they must end in reverse order on
    // the thread that made them.
    installedBuild = previous_;
}

std::uint32_t DXFGraphicBuild::newGraphicTag()
{
    // As the other importers count: near the top of the range a high bit is dropped, so that the
    // counter wraps well before "not found".
    std::uint32_t counter = nextTag_;
    // For example, after 0xFF000000 the bit is dropped to give 0xFB000000, and the next tag is
    // 0xFB000001.
    if (counter >= 0xFF000000u)
        counter &= ~0x04000000u;
    nextTag_ = counter + 1;
    if (!isValidGraphicTag(nextTag_))
        nextTag_ = 1;
    return nextTag_;
}

void DXFGraphicBuild::tagGraphic(CLVGraphic &graphic)
{
    const std::uint32_t tag = newGraphicTag();
    graphic.setGraphicTagWithItsText(tag);
}

bool DXFGraphicBuild::chargeGraphics(std::uint64_t count)
{
    if (exceeded_)
        return false;
    // Without a bound nothing is added to charged_, so graphicsCharged() stays 0.
    if (limitBytes_ == 0)
        return true;
    // A bound of 1 MiB holds 512 graphics: with 510 charged, 2 more fit and 3 are refused. Testing
    // count against most first keeps the subtraction from wrapping, and no sum is formed that
    // could overflow.
    const std::uint64_t most = limitBytes_ / kDXFBytesPerBuiltGraphic;
    if (count > most || charged_ > most - count) {
        exceeded_ = true;
        return false;
    }
    charged_ += count;
    return true;
}

std::shared_ptr<CLVGroup> DXFGraphicBuild::groupOfBuiltParts(const std::vector<std::shared_ptr<CLVGraphic>> &parts)
{
    auto group = std::make_shared<CLVGroup>();
    // The parts already exist, so a refused charge does not leave them out; it shows in
    // exceeded(). No part may be null. The group itself is neither counted nor tagged here.
    for (const std::shared_ptr<CLVGraphic> &part : parts) {
        (void)chargeGraphics(1);
        tagGraphic(*part);
        group->groupAddGraphic(part);
    }
    group->invalidateBounds();
    return group;
}

std::shared_ptr<const CLVArrow> DXFGraphicBuild::sharedArrow(const CLVArrow &made)
{
    if (!lastArrow_ || !lastArrow_->isEqualToArrow(made))
        lastArrow_ = std::make_shared<const CLVArrow>(made);
    return lastArrow_;
}

namespace {

// Every value a style keeps (its dictionary is made of them), so that two alike write and draw
// the same.
bool sameStyleValues(const CLVGraphicStyle &a, const CLVGraphicStyle &b)
{
    // A value missing from this list would let sharedStyle give a graphic a style that differs
    // from its own.
    return a.isSvgImportStyle() == b.isSvgImportStyle() && a.lineColor() == b.lineColor() && a.fillColor() == b.fillColor()
        && a.drawsFill() == b.drawsFill() && a.drawsLine() == b.drawsLine() && a.lineWidth() == b.lineWidth()
        && a.miterLimit() == b.miterLimit() && a.lineCapStyle() == b.lineCapStyle()
        && a.lineJoinStyle() == b.lineJoinStyle() && a.clvWindingRule() == b.clvWindingRule()
        && a.strokePosition() == b.strokePosition() && a.alwaysAcceptLineStyle() == b.alwaysAcceptLineStyle();
}

} // namespace

std::shared_ptr<const CLVGraphicStyle> DXFGraphicBuild::sharedStyle(const CLVGraphicStyle &made)
{
    for (std::size_t i = 0; i < recentStyles_.size(); ++i) {
        if (sameStyleValues(*recentStyles_[i], made)) {
            // Moves the style found to the front and keeps the order of the rest: with i = 2, A B
            // C D becomes C A B D. The style dropped from a full list is thus the one unused
            // longest, and graphics that hold it keep it alive.
            std::rotate(recentStyles_.begin(), recentStyles_.begin() + std::ptrdiff_t(i), recentStyles_.begin() + std::ptrdiff_t(i) + 1);
            return recentStyles_.front();
        }
    }
    if (recentStyles_.size() == kSharedStylesKept)
        recentStyles_.pop_back();
    recentStyles_.insert(recentStyles_.begin(), std::make_shared<const CLVGraphicStyle>(made));
    return recentStyles_.front();
}

void DXFGraphicBuild::shareDecorations(CLVBezier &path)
{
    // The lock keeps the earlier path alive while the raw pointer to it is used. A path styled
    // twice in a row is not compared with itself.
    if (const std::shared_ptr<CLVGraphic> last = lastStyledOwner_.lock(); last && lastStyledPath_ != &path)
        path.shareDecorationsWhenSame(*lastStyledPath_);
    // A path that no shared_ptr owns leaves this empty, so the next path finds nothing to share
    // with.
    lastStyledOwner_ = path.weak_from_this();
    lastStyledPath_ = &path;
}

bool DXFGraphicBuild::fits(std::uint64_t count)
{
    if (exceeded_)
        return false;
    if (limitBytes_ == 0)
        return true;
    const std::uint64_t most = limitBytes_ / kDXFBytesPerBuiltGraphic;
    // A failed question is remembered like a failed charge: after asking for 600 where 512 fit,
    // chargeGraphics(1) is refused too.
    if (count > most || charged_ > most - count)
        exceeded_ = true;
    return !exceeded_;
}

bool DXFGraphicBuild::enterBlock(const void *block)
{
    // Blocks are told apart by address. The search stops a block that inserts itself, directly or
    // through others, from recursing.
    if (chain_.size() >= kDXFMaximumInsertDepth || std::find(chain_.begin(), chain_.end(), block) != chain_.end())
        return false;
    chain_.push_back(block);
    return true;
}

void DXFGraphicBuild::leaveBlock(const void *block)
{
    // Only the innermost block can be left; a call for another block changes nothing.
    if (!chain_.empty() && chain_.back() == block)
        chain_.pop_back();
}

const DXFGraphicBuild::PictureFile *DXFGraphicBuild::pictureFile(const QString &name) const
{
    // Null means that no entry was kept under this name, unlike an entry without bytes.
    const auto found = pictureFiles_.find(name);
    return found == pictureFiles_.end() ? nullptr : &found->second;
}

const DXFGraphicBuild::PictureFile &DXFGraphicBuild::keepPictureFile(const QString &name, PictureFile file)
{
    // Replaces an entry of the same name. The reference stays valid when other names are added,
    // since the map does not move its elements.
    return pictureFiles_.insert_or_assign(name, std::move(file)).first->second;
}

} // namespace velloran
