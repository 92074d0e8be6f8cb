// Dragging a compact palette's rows by their labels: moving a row to another slot, removing it by
// dragging it out of the window, and refusing rows of other palettes.
#include "ui/panels/controlsets/ControlSetDragging.h"

#include "ui/panels/controlsets/ControlSetLayouts.h"

#include "StyleMiniPaletteFixture.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace velloran;

namespace {

constexpr std::int64_t kDragFillTag = 100001;
constexpr std::int64_t kDragLineTag = 100002;
constexpr std::int64_t kDragWidthTag = 100003;
constexpr std::int64_t kDragWindingTag = 100004;

std::vector<CLVControlSet> setsWithSlots(std::initializer_list<std::int64_t> tags)
{
    std::vector<CLVControlSet> sets;
    std::int64_t slot = 0;
    for (std::int64_t tag : tags) {
        CLVControlSet set;
        set.controlSetTag = tag;
        set.panelSlotControlSet = slot++;
        sets.push_back(set);
    }
    return sets;
}

std::map<std::int64_t, std::int64_t> slotsByTag(const std::vector<CLVControlSet> &sets)
{
    std::map<std::int64_t, std::int64_t> slots;
    for (const CLVControlSet &set : sets)
        slots[set.controlSetTag] = set.panelSlotControlSet;
    return slots;
}

std::unique_ptr<QMimeData> mimeOfStoredSet(const char *palette, const char *name, const char *slot)
{
    CLVControlSet set;
    set.paletteTag = paletteTagWithName(QString::fromLatin1(palette));
    set.controlSetTag = controlSetTagWithName(QString::fromLatin1(name));
    set.panelSlotControlSet = QByteArray(slot).toLongLong();
    return std::unique_ptr<QMimeData>(controlSetMimeData(set));
}

class ControlSetDraggingTest : public test::StyleMiniPaletteFixture {
protected:
    void SetUp() override
    {
        StyleMiniPaletteFixture::SetUp();
        palette->window()->resize(320, 400);
        layOut();
        dragging = palette->controlSetDragging();
        ASSERT_NE(dragging, nullptr);
    }
    // The middle of a row's label, in window coordinates.
    QPoint labelCentre(std::int64_t tag)
    {
        QWidget *label = setWithTag(tag).label;
        return label->mapTo(palette->window(), label->rect().center());
    }
    bool sendDrop(const QMimeData &data, QPoint point)
    {
        // Qt delivers a drop only to the widget that took the drag's entry.
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(palette->rollupContent(), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(palette->rollupContent(), &drop);
        return drop.isAccepted();
    }

    ControlSetDragging *dragging = nullptr;
};

} // namespace

TEST(ControlSetSlots, MovingARowShiftsTheRowsBetweenAndMovingBackRestores)
{
    std::vector<CLVControlSet> sets = setsWithSlots({10, 11, 12, 13, 14});
    moveControlSetFromSlot(sets, 1, 3);
    EXPECT_EQ(slotsByTag(sets), (std::map<std::int64_t, std::int64_t>{{10, 0}, {11, 3}, {12, 1}, {13, 2}, {14, 4}}));
    moveControlSetFromSlot(sets, 3, 1);
    EXPECT_EQ(slotsByTag(sets), (std::map<std::int64_t, std::int64_t>{{10, 0}, {11, 1}, {12, 2}, {13, 3}, {14, 4}}));
    moveControlSetFromSlot(sets, 4, 0);
    EXPECT_EQ(slotsByTag(sets), (std::map<std::int64_t, std::int64_t>{{10, 1}, {11, 2}, {12, 3}, {13, 4}, {14, 0}}));
    // No row at the slot: nothing moves.
    moveControlSetFromSlot(sets, 9, 0);
    EXPECT_EQ(slotsByTag(sets), (std::map<std::int64_t, std::int64_t>{{10, 1}, {11, 2}, {12, 3}, {13, 4}, {14, 0}}));
}

// A stored set whose palette or set name this build does not know changes nothing, not even a
// set that carries the "not known" tags themselves.
TEST(ControlSetSlots, StoredSetsWithUnknownNamesAreIgnored)
{
    std::vector<CLVControlSet> sets = setsWithSlots({10, 11});
    CLVControlSet unknown;
    unknown.paletteTag = kNoPaletteTag;
    unknown.controlSetTag = 0;
    unknown.panelSlotControlSet = 7;
    sets.push_back(unknown);
    const auto stored = [](const char *palette, const char *set) {
        PlistDictionary dictionary;
        dictionary.insert(QString::fromLatin1(kControlSetPaletteKey), PlistValue::string(QString::fromLatin1(palette)));
        dictionary.insert(QString::fromLatin1(kControlSetNameKey), PlistValue::string(QString::fromLatin1(set)));
        dictionary.insert(QString::fromLatin1(kControlSetIncludeKey), PlistValue::string(QStringLiteral("NO")));
        dictionary.insert(QString::fromLatin1(kControlSetSlotKey), PlistValue::string(QStringLiteral("1")));
        return PlistValue(dictionary);
    };
    PlistArray dictionaries;
    dictionaries.append(stored("NoSuchPalette", "NoSuchSet"));
    dictionaries.append(stored("LineColorAndStylePalette", "NoSuchSet"));
    dictionaries.append(stored("NoSuchPalette", "PivotRadiusPercentTextField22"));
    loadControlSetArrayWithDictionaries(sets, dictionaries);
    EXPECT_EQ(sets.back().panelSlotControlSet, 7);
    EXPECT_TRUE(sets.back().includeControlSet);
    EXPECT_EQ(slotsByTag(sets), (std::map<std::int64_t, std::int64_t>{{0, 7}, {10, 0}, {11, 1}}));
    // The shadow palette's pivot-radius text keeps the tag that stored layouts name it by.
    EXPECT_EQ(controlSetTagWithName(QStringLiteral("PivotRadiusPercentTextField22")), 10000030);
}

TEST(ControlSetSlots, DragDataRoundTripsAndBadDataIsRefused)
{
    CLVControlSet set;
    set.paletteTag = 1000000;
    set.controlSetTag = 10000030;
    set.panelSlotControlSet = 29;
    set.includeControlSet = false;
    const std::unique_ptr<QMimeData> data(controlSetMimeData(set));
    ASSERT_TRUE(data);
    const std::optional<CLVControlSet> read = draggedControlSet(data.get());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->paletteTag, 1000000);
    EXPECT_EQ(read->controlSetTag, 10000030);
    EXPECT_EQ(read->panelSlotControlSet, 29);
    EXPECT_FALSE(read->includeControlSet);

    QMimeData garbage;
    garbage.setData(QString::fromLatin1(kControlSetPasteboardType), QByteArray("<plist><dict><key>"));
    EXPECT_FALSE(draggedControlSet(&garbage));
    QMimeData empty;
    empty.setData(QString::fromLatin1(kControlSetPasteboardType), QByteArray());
    EXPECT_FALSE(draggedControlSet(&empty));
    EXPECT_FALSE(draggedControlSet(nullptr));
    EXPECT_FALSE(draggedControlSet(mimeOfStoredSet("NoSuchPalette", "LineColorAndStylePalette", "1").get()));
}

// Dropping the Line row on the Winding row moves it there; Width and Winding move up one.
TEST_F(ControlSetDraggingTest, ADropMovesTheRowToTheSlotUnderThePointer)
{
    const QPoint winding = labelCentre(kDragWindingTag);
    const auto line = mimeOfStoredSet("ColorAndStylePalette", "LineColorAndStylePalette", "1");
    EXPECT_EQ(dragging->acceptDrag(line.get(), winding), Qt::CopyAction);
    ASSERT_TRUE(sendDrop(*line, winding));
    EXPECT_EQ(setWithTag(kDragLineTag).panelSlotControlSet, 3);
    EXPECT_EQ(setWithTag(kDragWidthTag).panelSlotControlSet, 1);
    EXPECT_EQ(setWithTag(kDragWindingTag).panelSlotControlSet, 2);
    layOut();
    EXPECT_GT(labelCentre(kDragLineTag).y(), labelCentre(kDragWindingTag).y());
    EXPECT_LT(labelCentre(kDragWidthTag).y(), labelCentre(kDragWindingTag).y());
}

TEST_F(ControlSetDraggingTest, TheTopMarginIsSlotZeroAndBelowTheRowsIsNone)
{
    const QPoint fill = labelCentre(kDragFillTag);
    EXPECT_EQ(dragging->dragSlotAtY(0), 0);
    EXPECT_EQ(dragging->dragSlotAtY(fill.y()), 0);
    EXPECT_EQ(dragging->dragSlotAtY(labelCentre(kDragLineTag).y()), 1);
    EXPECT_EQ(dragging->dragSlotAtY(palette->window()->height() - 1), kDividerSlotNotFound);

    const auto width = mimeOfStoredSet("ColorAndStylePalette", "WidthSliderColorAndStylePalette", "2");
    ASSERT_TRUE(sendDrop(*width, QPoint(fill.x(), 0)));
    EXPECT_EQ(setWithTag(kDragWidthTag).panelSlotControlSet, 0);
    EXPECT_EQ(setWithTag(kDragFillTag).panelSlotControlSet, 1);
}

TEST_F(ControlSetDraggingTest, RowsOfOtherPalettesTheSameSlotAndBelowTheRowsAreRefused)
{
    const QPoint winding = labelCentre(kDragWindingTag);
    struct Refused {
        const char *name;
        std::unique_ptr<QMimeData> data;
        QPoint point;
    };
    Refused cases[] = {
        {"shadow row", mimeOfStoredSet("ShadowPalette", "ShadowOnCheckboxSPalette", "1"), winding},
        {"same slot", mimeOfStoredSet("ColorAndStylePalette", "WindingColorAndStylePalette", "3"), winding},
        {"below the rows", mimeOfStoredSet("ColorAndStylePalette", "LineColorAndStylePalette", "1"),
         QPoint(winding.x(), palette->window()->height() - 1)},
    };
    const std::map<std::int64_t, std::int64_t> before = slotsByTag(palette->controlSets());
    for (const Refused &refused : cases) {
        SCOPED_TRACE(refused.name);
        EXPECT_EQ(dragging->acceptDrag(refused.data.get(), refused.point), Qt::IgnoreAction);
        EXPECT_FALSE(sendDrop(*refused.data, refused.point));
        EXPECT_EQ(slotsByTag(palette->controlSets()), before);
    }
}

// A press and a small move stay a click; a longer move starts the drag with the row's data; the
// drag ending outside the window with no drop removes the row.
TEST_F(ControlSetDraggingTest, DraggingALabelOutOfTheWindowRemovesItsRow)
{
    QWidget *label = setWithTag(kDragLineTag).label;
    std::optional<CLVControlSet> dragged;
    QPixmap image;
    drags = [&](QDrag &drag) {
        dragged = draggedControlSet(drag.mimeData());
        image = drag.pixmap();
        return PaletteDragOutcome{Qt::IgnoreAction, palette->window()->frameGeometry().bottomRight() + QPoint(50, 50)};
    };
    const auto mouse = [&](QEvent::Type type, QPoint point, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(point), label->mapToGlobal(QPointF(point)), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(label, &event);
    };
    const QPoint start = label->rect().center();
    const int widthRowY = labelCentre(kDragWidthTag).y();
    mouse(QEvent::MouseButtonPress, start, Qt::LeftButton);
    mouse(QEvent::MouseMove, start + QPoint(2, 1), Qt::LeftButton);
    EXPECT_FALSE(dragged);
    mouse(QEvent::MouseMove, start + QPoint(6, 0), Qt::LeftButton);
    ASSERT_TRUE(dragged);
    EXPECT_EQ(dragged->controlSetTag, kDragLineTag);
    EXPECT_EQ(dragged->panelSlotControlSet, 1);
    EXPECT_FALSE(image.isNull());
    EXPECT_FALSE(setWithTag(kDragLineTag).includeControlSet);
    EXPECT_TRUE(label->isHidden());
    // The rows below move up into its place.
    layOut();
    EXPECT_LT(labelCentre(kDragWidthTag).y(), widthRowY);
}

TEST_F(ControlSetDraggingTest, ADragEndingInsideTheWindowOrOnADropKeepsTheRow)
{
    const QPoint inside = palette->window()->frameGeometry().center();
    const QPoint outside = palette->window()->frameGeometry().topLeft() - QPoint(40, 40);
    dragging->dragEnded(kDragLineTag, {Qt::IgnoreAction, inside});
    dragging->dragEnded(kDragLineTag, {Qt::CopyAction, outside});
    EXPECT_TRUE(setWithTag(kDragLineTag).includeControlSet);
    dragging->dragEnded(kDragLineTag, {Qt::IgnoreAction, outside});
    EXPECT_FALSE(setWithTag(kDragLineTag).includeControlSet);
}

// The picture is the row's strip at 55 % opacity, one pixel in on a transparent image.
TEST_F(ControlSetDraggingTest, TheDragImageIsTheFadedRow)
{
    const QImage image = dragging->controlSetDragImage(setWithTag(kDragWidthTag)).toImage();
    ASSERT_FALSE(image.isNull());
    QWidget *label = setWithTag(kDragWidthTag).label;
    const int stripWidth = palette->window()->width() - 10 - label->mapTo(palette->window(), QPoint(0, 0)).x();
    const qreal ratio = image.devicePixelRatio();
    EXPECT_EQ(qRound(image.width() / ratio), stripWidth + 4);
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    const int inner = image.pixelColor(qRound(2 * ratio), image.height() / 2).alpha();
    EXPECT_NEAR(inner, 0.55 * 255, 3);
}
