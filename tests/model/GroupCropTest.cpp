// Crop and frame groups: the clip and the ring by pixels, their bounds and handles, and how
// their path references survive copies, pastes, rebuilds and the archive.
#include "GroupTestFixture.h"
#include "ModelTestSupport.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVShadow.h"
#include "model/graphic/CLVColorModification.h"
#include "model/group/CLVCrop.h"
#include "platform/GraphicsContext.h"

#include <QImage>
#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::TestBoxGraphic;

// The constants are straight-alpha 0xAARRGGBB values, the form QImage::pixel returns, so tests
// compare them directly with pixels of the image that drawn() gives back.
constexpr QRgb kRedPixel = 0xffff0000;
constexpr QRgb kBluePixel = 0xff0000ff;
constexpr QRgb kGreenPixel = 0xff00ff00;
constexpr QRgb kClear = 0x00000000;

// Each call builds a new style object, which lets the tests below detect a swapped style by
// comparing pointers. The line is on in every style made here, even when the fill is off, and is 1
// wide unless the caller asks for more.
std::shared_ptr<const CLVGraphicStyle> fillStyle(QRgb rgb, bool drawsFill = true, double lineWidth = 1)
{
    CLVMutableGraphicStyle style;
    // Channels go from 0..255 to 0..1, so 0xff becomes exactly 1.0 and a solid fill can match its
    // constant bit for bit. The alpha byte of rgb is not read.
    style.setFillColor(Color::srgb(qRed(rgb) / 255.0, qGreen(rgb) / 255.0, qBlue(rgb) / 255.0));
    style.setDrawsFill(drawsFill);
    style.setDrawsLine(true);
    style.setLineWidth(lineWidth);
    // The cast picks the base class part, so the result is a separate immutable copy and the local
    // mutable style can go out of scope.
    return std::make_shared<const CLVGraphicStyle>(static_cast<const CLVGraphicStyle &>(style));
}

std::shared_ptr<TestBoxGraphic> filledBox(const Rect &box, QRgb rgb, const char *tag, bool oval = false)
{
    auto graphic = TestBoxGraphic::make(box, tag);
    graphic->oval = oval;
    graphic->setGraphicStyle(fillStyle(rgb));
    return graphic;
}

// The graphic drawn on a transparent 40 by 40 image, one pixel a point.
QImage drawn(CLVGraphic &graphic, const CLVColorModification *colorModification = nullptr)
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    // QImage leaves its pixels uninitialised, so without this fill the checks for kClear would
    // read garbage.
    image.fill(Qt::transparent);
    {
        // The inner block ends the context and its scope before the image is read. The scope is
        // declared last and so is destroyed first, while the context it refers to still exists.
        GraphicsContext context(image, 1);
        GraphicsContextScope scope(context);
        graphic.drawWithRect({0, 0, 40, 40}, colorModification, 1);
        context.finish();
    }
    // Painting used premultiplied alpha; converting gives back the straight alpha that the pixel
    // constants are written in.
    return image.convertToFormat(QImage::Format_ARGB32);
}

// A member that gives no copy.
class UncopiedBox : public TestBoxGraphic {
public:
    // Lets the copy test check a group whose copy has fewer members than its source, so that
    // member positions no longer line up.
    std::shared_ptr<CLVGraphic> copyWithZone() const override { return nullptr; }
};

// A member that cannot rotate and converts into two pieces.
class SplittingBox : public TestBoxGraphic {
public:
    // The two pieces share the original box but carry tags of their own, so a reference to the
    // original's tag matches neither. A rebuild has to move the reference across itself. Scaling
    // and free transform reuse the same split.
    GraphicList convertForRotation() override
    {
        return {TestBoxGraphic::make(box, "A1000000"), TestBoxGraphic::make(box, "A2000000")};
    }
    GraphicList convertForScaling() override { return convertForRotation(); }
    GraphicList convertForFreeTransform() override { return convertForRotation(); }
};

// Counts its handle drawing.
class HandleBox : public TestBoxGraphic {
public:
    // The host is not touched, which is why the handle test can pass a null one.
    void drawHandlesInView(GraphicViewHost *) override { ++handleDraws; }
    int handleDraws = 0;
};

class GroupCropTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::registerGroupTestKinds(); }

    // A rectangle under a circle that crops it.
    GroupCropTest()
    {
        // Member order is drawing order: the circle comes last and would cover the rectangle's
        // centre in blue if it were drawn as content. The crop path is then named by tag string,
        // not by pointer. The fields below are already initialised when this body runs, and
        // googletest builds a new fixture for each test, so changes do not leak between tests.
        crop->groupAddGraphics({rectangle, circle});
        crop->setCropPathID(circle->graphicTagString());
    }

    std::shared_ptr<TestBoxGraphic> rectangle = filledBox({0, 0, 40, 40}, kRedPixel, "10000000");
    std::shared_ptr<TestBoxGraphic> circle = filledBox({10, 10, 20, 20}, kBluePixel, "20000000", true);
    std::shared_ptr<CLVCrop> crop = std::make_shared<CLVCrop>();
};

// --- drawing -----------------------------------------------------------------------------------------

TEST_F(GroupCropTest, ContentShowsOnlyInsideTheCropPathWhichIsNotDrawn)
{
    const QImage image = drawn(*crop);
    EXPECT_EQ(image.pixel(20, 20), kRedPixel);
    EXPECT_EQ(image.pixel(2, 2), kClear);
    // The pixel's centre is (11.5, 11.5), 8.5 from the circle's centre on each axis. That is about
    // 12.0 away, beyond the radius of 10, so a clip to the bounding box alone would leave red
    // here.
    EXPECT_EQ(image.pixel(11, 11), kClear); // inside the circle's box, outside the circle
    EXPECT_EQ(circle->draws, 0);
    // Both bounds are the crop path's box, although the rectangle reaches over the full 40 by 40.
    EXPECT_EQ(crop->visibleBounds(), (Rect{10, 10, 20, 20}));
    EXPECT_EQ(crop->hiddenBounds(), (Rect{10, 10, 20, 20}));
}

TEST_F(GroupCropTest, ACropOfItsPathAloneDrawsNothing)
{
    auto lone = std::make_shared<CLVCrop>();
    lone->groupAddGraphic(circle);
    lone->setCropPathID(circle->graphicTagString());
    const QImage image = drawn(*lone);
    EXPECT_EQ(image.pixel(20, 20), kClear);
    EXPECT_EQ(circle->draws, 0);
}

TEST_F(GroupCropTest, AReferenceToNoMemberDrawsEverythingUnclippedAndBoundsNothing)
{
    // Two ways of having no crop path: no reference at all, and a tag that no member carries. Both
    // must give the same result.
    for (const std::optional<QString> &reference : {std::optional<QString>(), std::optional<QString>(u"77777777"_qs)}) {
        SCOPED_TRACE(reference.value_or(u"none"_qs).toStdString());
        crop->setCropPathID(reference);
        crop->invalidateBounds();
        const QImage image = drawn(*crop);
        EXPECT_EQ(image.pixel(2, 2), kRedPixel);
        // Blue at the centre shows that the circle is now an ordinary member, drawn over the
        // rectangle.
        EXPECT_EQ(image.pixel(20, 20), kBluePixel);
        EXPECT_EQ(crop->generateHiddenBounds(), kZeroRect);
        EXPECT_EQ(crop->generateVisibleBounds(), kZeroRect);
        EXPECT_EQ(crop->exactBounds(), kZeroRect);
        EXPECT_EQ(crop->graphicForReference(), nullptr);
    }
}

TEST_F(GroupCropTest, TheClipFollowsTheOutlineNotTheLine)
{
    circle->setGraphicStyle(fillStyle(kBluePixel, true, 20));
    const QImage image = drawn(*crop);
    EXPECT_EQ(image.pixel(5, 20), kClear);
    EXPECT_EQ(image.pixel(12, 20), kRedPixel);
    // Exact bounds leave the line out, and the crop path keeps its own style object.
    const std::shared_ptr<const CLVGraphicStyle> style = circle->graphicStyle();
    EXPECT_EQ(crop->exactBounds(), (Rect{10, 10, 20, 20}));
    // This compares pointers, so even an equal style put in place of the first would fail.
    EXPECT_EQ(circle->graphicStyle(), style);
}

// A frame: an outer green path, the circle's box as the crop path, red content everywhere.
struct FrameFixture {
    FrameFixture()
    {
        // The content lies above the outer path and covers all of it, so green can show in the
        // ring only if the content is clipped to the inner box.
        frame->groupAddGraphics({outer, content, inner});
        frame->setCropPathID(inner->graphicTagString());
        frame->setFramePathTagString(outer->graphicTagString());
    }

    std::shared_ptr<TestBoxGraphic> outer = filledBox({0, 0, 40, 40}, kGreenPixel, "30000000");
    std::shared_ptr<TestBoxGraphic> content = filledBox({0, 0, 40, 40}, kRedPixel, "10000000");
    std::shared_ptr<TestBoxGraphic> inner = filledBox({10, 10, 20, 20}, kBluePixel, "20000000");
    std::shared_ptr<CLVFrame> frame = std::make_shared<CLVFrame>();
};

TEST_F(GroupCropTest, FrameFillsTheRingAndClipsTheContentWithoutChangingTheFramePath)
{
    struct Row {
        const char *name;
        bool framePathFills;
    };
    // The ring must be green in both rows, so it takes the frame path's fill colour even when that
    // path's own style has its fill turned off.
    for (const Row &row : {Row{"frame path filled", true}, Row{"frame path unfilled", false}}) {
        SCOPED_TRACE(row.name);
        FrameFixture f;
        f.outer->setGraphicStyle(fillStyle(kGreenPixel, row.framePathFills));
        // Taken after the style is set, so the later checks show that drawing left this very
        // object on the frame path.
        const std::shared_ptr<const CLVGraphicStyle> ownStyle = f.outer->graphicStyle();

        const QImage image = drawn(*f.frame);
        // x = 5 is inside the outer box and left of the inner one, which spans 10 to 30, so the
        // pixel belongs to the ring.
        EXPECT_EQ(image.pixel(5, 20), kGreenPixel);
        EXPECT_EQ(image.pixel(20, 20), kRedPixel);
        EXPECT_EQ(f.inner->draws, 0);
        EXPECT_EQ(f.outer->draws, 1);
        EXPECT_EQ(f.outer->graphicStyle(), ownStyle);
        // The frame reports its frame path's style as its own.
        EXPECT_EQ(f.frame->graphicStyle(), ownStyle);
    }
}

TEST_F(GroupCropTest, ATintingModificationTintsTheRing)
{
    FrameFixture f;
    const std::shared_ptr<const CLVGraphicStyle> ownStyle = f.outer->graphicStyle();
    CLVColorModification tint;
    tint.setOnColorMod(true);
    tint.setTintFractionColorMod(1);
    tint.setOpacityColorMod(1);
    tint.setTintColorColorMod(Color::srgb(0, 0, 1));
    const QImage image = drawn(*f.frame, &tint);
    // The inner path is blue too, but its box starts at x = 10 and cannot reach this pixel, so the
    // blue here comes from the tint replacing green in full.
    EXPECT_EQ(image.pixel(5, 20), kBluePixel);
    // The frame path keeps its own style.
    EXPECT_EQ(f.outer->graphicStyle(), ownStyle);
}

TEST_F(GroupCropTest, AnOutlinePassDrawsNoRing)
{
    FrameFixture f;
    CLVColorModification outline;
    outline.setOutlineColorMod(true);
    const QImage image = drawn(*f.frame, &outline);
    // Only the absence of the green fill is checked; whatever else an outline pass leaves at this
    // pixel is not fixed by the test.
    EXPECT_NE(image.pixel(5, 20), kGreenPixel);
}

TEST_F(GroupCropTest, FrameWithoutItsPathsDrawsNoRing)
{
    FrameFixture f;
    f.frame->setFramePathTagString(u"77777777"_qs);
    const QImage image = drawn(*f.frame);
    // The outer path is content now, clipped to the crop path like the rest.
    EXPECT_EQ(image.pixel(5, 20), kClear);
    EXPECT_EQ(image.pixel(20, 20), kRedPixel);
    f.frame->setCropPathID(std::nullopt);
    f.frame->invalidateBounds();
    EXPECT_EQ(f.frame->hiddenBounds(), kZeroRect);
    EXPECT_EQ(f.frame->exactBounds(), kZeroRect);
    // With no member to act as frame path, the frame has no style to hand out and takes none.
    EXPECT_FALSE(f.frame->acceptsStyle());
    EXPECT_EQ(f.frame->graphicStyle(), nullptr);
}

TEST_F(GroupCropTest, FrameBoundsUniteItsTwoPaths)
{
    FrameFixture f;
    f.inner->box = {30, 30, 20, 20};
    // The box is written straight to the field, so the member has to be told by hand that its
    // bounds changed.
    f.inner->invalidateBounds();
    // The inner box now runs from 30 to 50 on both axes and sticks out of the outer one, so the
    // union grows from 40 to 50.
    EXPECT_EQ(f.frame->generateHiddenBounds(), (Rect{0, 0, 50, 50}));
    EXPECT_EQ(f.frame->graphicForReference(), f.outer);
    EXPECT_EQ(f.frame->graphicToSize(), f.outer.get());
    f.frame->setFramePathTagString(std::nullopt);
    // Without a frame path the bounds fall back to the crop path's box alone.
    EXPECT_EQ(f.frame->generateHiddenBounds(), (Rect{30, 30, 20, 20}));
}

// --- handles -----------------------------------------------------------------------------------------

TEST_F(GroupCropTest, OnlyFreeModeShowsThePathMembersHandles)
{
    struct Row {
        std::int32_t mode;
        int pathHandles;
    };
    // Free mode draws the handles of the crop path only; the content member gets none in any of
    // the three modes.
    for (const Row &row : {Row{kGroupEditFree, 1}, Row{kGroupEditRigid, 0}, Row{kGroupEditFixed, 0}}) {
        SCOPED_TRACE(row.mode);
        auto path = std::make_shared<HandleBox>();
        path->box = {10, 10, 20, 20};
        path->setGraphicTagString(u"20000000"_qs);
        auto content = std::make_shared<HandleBox>();
        content->box = {0, 0, 40, 40};
        auto group = std::make_shared<CLVCrop>();
        group->groupAddGraphics({content, path});
        group->setCropPathID(path->graphicTagString());
        group->setGroupEdit(row.mode);
        // The image is only a target for the context. Its pixels are never read, so it is not
        // filled first.
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        GraphicsContext context(image, 1);
        GraphicsContextScope scope(context);
        group->drawHandlesInView(nullptr);
        EXPECT_EQ(path->handleDraws, row.pathHandles);
        EXPECT_EQ(content->handleDraws, 0);
    }
}

// --- references, copies and rebuilds ---------------------------------------------------------------

TEST_F(GroupCropTest, CopiesNameTheCopyOfTheSourcePath)
{
    test::ShownDocument shown;
    auto uncopied = std::make_shared<UncopiedBox>();
    auto source = std::make_shared<CLVCrop>();
    // The member without a copy goes first, so the circle sits at index 2 in the source but at
    // index 1 in the copy. Carrying the reference over by position would pick the wrong member or
    // none.
    source->groupAddGraphics({uncopied, rectangle, circle});
    source->setCropPathID(circle->graphicTagString());
    shown.add(source);

    for (const bool keepTags : {false, true}) {
        SCOPED_TRACE(keepTags);
        std::shared_ptr<CLVGraphic> made =
            keepTags ? source->copyIncludingConnectionsWithZone() : source->copyWithZone();
        auto *copy = dynamic_cast<CLVCrop *>(made.get());
        ASSERT_NE(copy, nullptr);
        ASSERT_EQ(copy->memberCount(), 2);
        const std::shared_ptr<CLVGraphic> copiedCircle = copy->groupArray()[1];
        EXPECT_EQ(copy->cropPath(), copiedCircle);
        // A plain copy gives the circle a new tag, so the reference must be rewritten to match;
        // the copy that includes connections keeps the tag.
        EXPECT_EQ(copiedCircle->graphicTagString() == circle->graphicTagString(), keepTags);
    }
    // A source whose path gave no copy leaves the copy without a reference.
    source->setCropPathID(uncopied->graphicTagString());
    EXPECT_FALSE(dynamic_cast<CLVCrop &>(*source->copyWithZone()).cropPathID().has_value());
}

TEST_F(GroupCropTest, FrameCopiesCarryBothReferences)
{
    FrameFixture f;
    std::shared_ptr<CLVGraphic> made = f.frame->copyWithZone();
    // The reference points into the object that made owns, so made must stay alive. The cast
    // throws if the copy is not a frame.
    auto &copy = dynamic_cast<CLVFrame &>(*made);
    ASSERT_NE(copy.framePath(), nullptr);
    EXPECT_NE(copy.framePath(), f.outer);
    EXPECT_EQ(copy.framePath()->hiddenBounds(), (Rect{0, 0, 40, 40}));
    EXPECT_EQ(copy.cropPath()->hiddenBounds(), (Rect{10, 10, 20, 20}));
}

TEST_F(GroupCropTest, PastingRemapsAndThenCleansTheReferences)
{
    FrameFixture f;
    EXPECT_TRUE(f.frame->requiresConnectionCheck());
    // Each call names one old tag and its replacement: the first matches the crop path, the second
    // the frame path. No member carries the new tags, so references are rewritten without looking
    // for a member.
    f.frame->changeReferencesWithTagString(u"20000000"_qs, 0x9, u"90000000"_qs, nullptr);
    f.frame->changeReferencesWithTagString(u"30000000"_qs, 0xA, u"A0000000"_qs, nullptr);
    EXPECT_EQ(f.frame->cropPathID(), u"90000000"_qs);
    EXPECT_EQ(f.frame->framePathTagString(), u"A0000000"_qs);

    // Only tags in the given list survive. The frame path's tag is not in it and is cleared, and
    // the empty list further down clears the crop path as well.
    f.frame->cleanDanglineConnectionsWithValidTagStrings({u"90000000"_qs});
    EXPECT_EQ(f.frame->cropPathID(), u"90000000"_qs);
    EXPECT_FALSE(f.frame->framePathTagString().has_value());
    f.frame->cleanDanglineConnectionsWithValidTagStrings({});
    EXPECT_FALSE(f.frame->cropPathID().has_value());
}

TEST_F(GroupCropTest, RebuildsCarryTheReferencesIntoTheLastPieceOfThePath)
{
    struct Row {
        const char *name;
        // The lambdas below capture nothing, so they convert to this plain function pointer.
        CLVGraphic::GraphicList (*rebuild)(CLVCrop &);
    };
    const Row rows[] = {
        {"rotation", [](CLVCrop &c) { return c.convertForRotation(); }},
        {"scaling", [](CLVCrop &c) { return c.convertForScaling(); }},
        {"free transform", [](CLVCrop &c) { return c.convertForFreeTransform(); }},
        {"own class", [](CLVCrop &c) { return c.convertToClass(CLVCrop::staticGraphicClass()); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto path = std::make_shared<SplittingBox>();
        path->box = {10, 10, 20, 20};
        path->setGraphicTagString(u"20000000"_qs);
        // With both flags off the path cannot be turned or scaled as it is, so the rebuild takes
        // the two pieces from SplittingBox instead.
        path->rotates = false;
        path->scales = false;
        auto source = std::make_shared<CLVCrop>();
        source->groupAddGraphics({TestBoxGraphic::make({0, 0, 40, 40}, "10000000"), path});
        source->setCropPathID(path->graphicTagString());

        const CLVGraphic::GraphicList answer = row.rebuild(*source);
        ASSERT_EQ(answer.size(), 1u);
        auto *rebuilt = dynamic_cast<CLVCrop *>(answer.front().get());
        ASSERT_NE(rebuilt, nullptr);
        // Wrapping the name in a string_view compares its text; comparing the two char pointers
        // would compare addresses.
        if (std::string_view(row.name) == "own class") {
            // Converting to the crop's own class asks each member for its rotation class; a
            // member without one leaves nothing, and so neither a path nor a reference.
            EXPECT_EQ(rebuilt->memberCount(), 1);
            EXPECT_FALSE(rebuilt->cropPathID().has_value());
            continue;
        }
        ASSERT_NE(rebuilt->cropPath(), nullptr);
        // The path splits into A1000000 and then A2000000 and is the last member, so its last
        // piece is also the last member of the rebuilt group.
        EXPECT_EQ(rebuilt->cropPath(), rebuilt->groupArray().back());
        EXPECT_EQ(rebuilt->cropPath()->graphicTagString(), u"A2000000"_qs);
    }
}

TEST_F(GroupCropTest, ConvertingToAPlainGroupKeepsTheClassButNoReference)
{
    // Gives the crop something besides its reference, to show that the conversion drops the
    // reference but keeps the shadow.
    crop->setGraphicShadow(std::make_shared<const CLVShadow>());
    const CLVGraphic::GraphicList answer = crop->convertToClass(CLVGroup::staticGraphicClass());
    ASSERT_EQ(answer.size(), 1u);
    auto *rebuilt = dynamic_cast<CLVCrop *>(answer.front().get());
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_FALSE(rebuilt->cropPathID().has_value());
    EXPECT_EQ(rebuilt->graphicShadow(), crop->graphicShadow());
}

// --- archive -----------------------------------------------------------------------------------------

TEST_F(GroupCropTest, ReferencesArchiveOnlyWhenSet)
{
    FrameFixture f;
    const PlistDictionary stored = f.frame->propertyListRepresentation();
    // References are stored as the members' tag strings, each under its own key.
    EXPECT_EQ(stored.value(QString::fromLatin1(kCropPathIDKey)).toString(), u"20000000"_qs);
    EXPECT_EQ(stored.value(QString::fromLatin1(kFramePathIDKey)).toString(), u"30000000"_qs);
    std::shared_ptr<CLVGraphic> read = CLVGraphic::graphicWithPropertyListRepresentation(stored, nullptr, nullptr);
    auto *frame = dynamic_cast<CLVFrame *>(read.get());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->cropPathID(), u"20000000"_qs);
    // Finding the path by tag after reading shows that the members came back with the tags they
    // were stored with.
    EXPECT_NE(frame->framePath(), nullptr);
    EXPECT_EQ(frame->framePath()->graphicTagString(), u"30000000"_qs);

    f.frame->setCropPathID(std::nullopt);
    f.frame->setFramePathTagString(std::nullopt);
    const PlistDictionary bare = f.frame->propertyListRepresentation();
    // An unset reference leaves its key out altogether instead of storing an empty value.
    EXPECT_FALSE(bare.contains(QString::fromLatin1(kCropPathIDKey)));
    EXPECT_FALSE(bare.contains(QString::fromLatin1(kFramePathIDKey)));
}

} // namespace
} // namespace velloran
