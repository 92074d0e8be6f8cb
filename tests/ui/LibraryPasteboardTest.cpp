// A library palette's clipboard and drags: what Copy puts on the clipboard and how another
// library pastes it back, which kind a paste takes when several are offered, Paste Special's
// items, and which drags a presentation accepts.
#include "ui/library/LibraryPasteboard.h"

#include "ui/library/LibraryCopyPasteMenu.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVPattern.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "foundation/JsonWriter.h"
#include "library/CLVLib.h"
#include "library/LibraryPaste.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVTransfer.h"
#include "model/shapes/CLVRectangle.h"
#include "support/FakeLibraryPasteHost.h"

#include <QClipboard>
#include <QColor>
#include <QMenu>
#include <QGuiApplication>
#include <QMimeData>
#include <QObject>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using PastingLibrary = test::FakeLibraryPasteHost;

// Each call builds its own rectangle, so a test can rename it or give it transfer rules without
// touching another one. The style is set up in a mutable object and then frozen into a shared
// const copy; its blue fill is the value that a paste must bring back.
std::shared_ptr<CLVRectangle> rectangleWithStyle()
{
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->setHiddenBounds({{0, 0}, {30, 20}});
    CLVMutableGraphicStyle style;
    style.setFillColor(Color::srgb(0, 0, 1));
    style.setDrawsFill(true);
    rectangle->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    return rectangle;
}

// The elements dictionary a selection of graphic elements hands out.
PlistDictionary graphicsCopyOf(const QStringList &names)
{
    // Each name gets its own rectangle, listed in the order given. Pasting reads this list under
    // GraphicsList, so a dictionary without that key offers no graphics.
    PlistArray list;
    for (const QString &name : names) {
        const std::shared_ptr<CLVRectangle> rectangle = rectangleWithStyle();
        rectangle->setNameGraphic(name);
        list.append(PlistValue(rectangle->propertyListRepresentation()));
    }
    PlistDictionary copy;
    copy.insert(QStringLiteral("GraphicsList"), PlistValue(std::move(list)));
    return copy;
}

// Clipboard data is keyed by MIME names while the pasteboard kinds are plain character constants.
// Both stored data and expected formats go through this one mapping, so they are compared in the
// same form.
QString mimeOf(const char *type)
{
    return mimeTypeForPasteboardType(QString::fromLatin1(type));
}

QByteArray binaryOf(const PlistDictionary &dictionary)
{
    return plistToData(PlistValue(dictionary), PlistFormat::Binary);
}

TEST(LibraryPasteboard, aCopyPastesBackIntoAnotherLibraryAndGoesThroughTheClipboard)
{
    // The focus element is passed apart from the copied list: the list supplies the graphics to
    // paste, and this element supplies the attributes offered beside them.
    const auto door = std::make_shared<CLVLibGraphicElement>(rectangleWithStyle(), QStringLiteral("Door"));
    copyLibraryElementsToClipboard(graphicsCopyOf({"Door", "Window"}), door.get());
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(firstLibraryDropType(*copied), LibraryDropType::Copy);
    // The focus graphic's style goes with it, as an XML property list without scoped transfer rules.
    PlistFormat format = PlistFormat::Binary;
    // The format variable starts as the opposite of what is expected, so the check after this
    // passes only if reading the data really set it to XML.
    ASSERT_TRUE(plistFromData(copied->data(mimeOf(kGraphicStylePasteboardType)), &format).isDictionary());
    EXPECT_EQ(format, PlistFormat::Xml);

    PastingLibrary target;
    // The target already holds a Door, which forces a name collision with the copied one.
    target.elements().addLibElement(std::make_shared<CLVLibGraphicElement>(rectangleWithStyle(), QStringLiteral("Door")));
    ASSERT_TRUE(pasteGraphicsWithPasteboard(target, *copied, kNotFound));
    // The index kNotFound puts the pasted elements behind the existing one, with the later copied
    // graphic first: the old Door stays at 0, Window is at 1, and the copied Door, whose name is
    // taken, becomes Door_01 at 2.
    EXPECT_EQ(target.names(), QStringList({"Door", "Window", "Door_01"}));
    const std::shared_ptr<CLVGraphic> pasted = target.elements().libElementAtIndex(2)->graphicElement();
    ASSERT_TRUE(pasted && pasted->graphicStyle());
    EXPECT_EQ(pasted->graphicStyle()->fillColor(), Color::srgb(0, 0, 1));

    // Nothing selected: the copy kind alone, without data, pasting nothing.
    const std::unique_ptr<QMimeData> empty = libraryCopyMimeData(std::nullopt, nullptr);
    // Comparing the whole format list, not just asking for one kind, also shows that no style or
    // pattern was added when there is no focus element.
    EXPECT_EQ(empty->formats(), QStringList{mimeOf(kCopyPasteboardType)});
    EXPECT_FALSE(pasteGraphicsWithPasteboard(target, *empty, kNotFound));
    // The one original and the two pasted elements are still all there is; a failed paste must
    // leave the library as it was.
    EXPECT_EQ(target.elements().count(), 3);
}

// The rectangle has both a style and a pattern, so the two halves of the test differ only in the
// transfer rules: first they narrow what is offered, then they no longer do.
TEST(LibraryPasteboard, scopedTransferRulesOfferOnlyTheirAttributesAsBinaryLists)
{
    const std::shared_ptr<CLVRectangle> rectangle = rectangleWithStyle();
    CLVMutablePattern pattern;
    pattern.setPatternFill(true);
    rectangle->setGraphicPattern(std::make_shared<const CLVPattern>(pattern));
    // Starting from no scopes and switching on Graphic and ColorAndStyle leaves the pattern
    // outside the rules, so it must be missing from the formats although the rectangle has one.
    CLVTransfer transfer = CLVTransfer::noneTransfer();
    transfer.setScope(TransferScope::Graphic, true);
    transfer.setScope(TransferScope::ColorAndStyle, true);
    rectangle->setCLVTransfer(std::make_shared<CLVTransfer>(transfer));
    // The element is built once and shares the rectangle, so transfer rules set on the rectangle
    // later also count for the second copy.
    const CLVLibGraphicElement element(rectangle, QStringLiteral("Scoped"));
    const std::unique_ptr<QMimeData> scoped = libraryCopyMimeData(graphicsCopyOf({"Scoped"}), &element);
    EXPECT_EQ(scoped->formats(), QStringList({mimeOf(kCopyPasteboardType), mimeOf(kGraphicStylePasteboardType)}));
    PlistFormat format = PlistFormat::Xml;
    ASSERT_TRUE(plistFromData(scoped->data(mimeOf(kGraphicStylePasteboardType)), &format).isDictionary());
    EXPECT_EQ(format, PlistFormat::Binary);

    // With the graphic out of scope every attribute it has is offered.
    transfer.setScope(TransferScope::Graphic, false);
    // The rectangle holds its own copy of the rules, so changing the local transfer has no effect
    // until a new copy is set here.
    rectangle->setCLVTransfer(std::make_shared<CLVTransfer>(transfer));
    const std::unique_ptr<QMimeData> whole = libraryCopyMimeData(graphicsCopyOf({"Scoped"}), &element);
    EXPECT_TRUE(whole->hasFormat(mimeOf(kPatternPasteboardType)));
    EXPECT_TRUE(whole->hasFormat(mimeOf(kGraphicStylePasteboardType)));
}

TEST(LibraryPasteboard, theEarliestKindOfTheDropListWins)
{
    const QByteArray copy = plistToData(PlistValue(graphicsCopyOf({"Door"})), PlistFormat::Xml);
    QByteArray json;
    ASSERT_TRUE(jsonDataWithDictionary(graphicsCopyOf({"Door"}), json));
    const QByteArray pattern = binaryOf(CLVPattern().immutablePropertyList());
    const QByteArray hatch = binaryOf(CLVHatch().immutablePropertyList());
    PlistDictionary arrange;
    arrange.insert(QStringLiteral("ToolTag"), PlistValue::string(QStringLiteral("4")));
    PlistDictionary tool;
    tool.insert(QStringLiteral("ToolClass"), PlistValue::string(QStringLiteral("CLVRectangle")));

    // One clipboard content and the paste expected from it. Every row runs against a new, empty
    // library.
    struct Row {
        const char *name;
        // The kinds in the order they are put on the clipboard. The first row adds the hatch
        // before the graphics and still expects the graphics, so the order of adding must not
        // decide.
        std::vector<std::pair<const char *, QByteArray>> offered;
        // Kept apart from the byte lists because Qt stores a colour through setColorData as a
        // value of its own.
        bool colour;
        // The class of the one element pasted; empty: nothing pasted.
        QString element;
        // The class of the graphic inside the element. It tells a copied graphic, CLVRectangle,
        // from one made to carry an attribute, CLVRadiusRectangle; empty for tools, where it is
        // not checked.
        QString holder;
    };
    const Row rows[] = {
        {"graphics before attributes", {{kHatchPasteboardType, hatch}, {kCopyPasteboardType, copy}}, false,
         QStringLiteral("CLVLibGraphicElement"), QStringLiteral("CLVRectangle")},
        {"the JSON form alone", {{kCopyJSONPasteboardType, json}}, false, QStringLiteral("CLVLibGraphicElement"),
         QStringLiteral("CLVRectangle")},
        {"pattern before hatch and colour", {{kHatchPasteboardType, hatch}, {kPatternPasteboardType, pattern}}, true,
         QStringLiteral("CLVLibGraphicElement"), QStringLiteral("CLVRadiusRectangle")},
        {"a colour alone", {}, true, QStringLiteral("CLVLibGraphicElement"), QStringLiteral("CLVRadiusRectangle")},
        {"a tool with arrange data is an arrange tool",
         {{kToolPasteboardType, binaryOf(tool)}, {kArrangeToolPasteboardType, binaryOf(arrange)}}, false,
         QStringLiteral("CLVLibArrangeToolElement"), {}},
        {"a tool alone", {{kToolPasteboardType, binaryOf(tool)}}, false, QStringLiteral("CLVLibCreateToolElement"), {}},
        {"arrange data alone pastes nothing", {{kArrangeToolPasteboardType, binaryOf(arrange)}}, false, {}, {}},
        {"no kind of the list", {{"text/plain", QByteArrayLiteral("words")}}, false, {}, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QMimeData data;
        for (const auto &[type, bytes] : row.offered)
            data.setData(mimeOf(type), bytes);
        if (row.colour)
            data.setColorData(QColor(Qt::red));
        PastingLibrary library;
        // The return value must agree with the effect: true exactly when the row names an element
        // class.
        EXPECT_EQ(pasteGraphicsWithPasteboard(library, data, kNotFound), !row.element.isEmpty());
        if (row.element.isEmpty()) {
            EXPECT_EQ(library.elements().count(), 0);
            // Leaving here keeps the checks below from asking an empty library for its first
            // element.
            continue;
        }
        // One element even when several kinds are offered: the winning kind is pasted alone, not
        // together with the others.
        ASSERT_EQ(library.elements().count(), 1);
        const std::shared_ptr<CLVLibElement> element = library.elements().libElementAtIndex(0);
        EXPECT_EQ(element->className(), row.element);
        if (!row.holder.isEmpty())
            EXPECT_EQ(element->graphicElement()->graphicClass().className(), row.holder);
    }
}

// A single style on the clipboard serves two items, FillColor and LineStyle, and is refused for
// Hatch both when asked and when pasted.
TEST(LibraryPasteboard, pasteSpecialTakesOnlyItsOwnKind)
{
    CLVMutableGraphicStyle style;
    style.setFillColor(Color::srgb(0, 1, 0));
    style.setDrawsFill(true);
    QMimeData data;
    data.setData(mimeOf(kGraphicStylePasteboardType), binaryOf(style.immutablePropertyList()));
    EXPECT_TRUE(canPasteSpecial(LibraryPasteSpecial::FillColor, data));
    EXPECT_TRUE(canPasteSpecial(LibraryPasteSpecial::LineStyle, data));
    EXPECT_FALSE(canPasteSpecial(LibraryPasteSpecial::Hatch, data));

    PastingLibrary library;
    EXPECT_FALSE(pasteSpecialWithPasteboard(library, LibraryPasteSpecial::Hatch, data, kNotFound));
    ASSERT_TRUE(pasteSpecialWithPasteboard(library, LibraryPasteSpecial::LineStyle, data, kNotFound));
    ASSERT_TRUE(pasteSpecialWithPasteboard(library, LibraryPasteSpecial::FillColor, data, kNotFound));
    // The refused Hatch paste added nothing, so the line style is at 0 and the fill colour at 1,
    // in the order pasted.
    ASSERT_EQ(library.elements().count(), 2);
    EXPECT_EQ(library.elements().libElementAtIndex(0)->graphicElement()->graphicClass().className(), QStringLiteral("CLVLine"));
    const std::shared_ptr<CLVGraphic> fill = library.elements().libElementAtIndex(1)->graphicElement();
    EXPECT_EQ(fill->graphicStyle()->fillColor(), Color::srgb(0, 1, 0));
    // The pasted graphic is only a carrier for the colour; its transfer rules must have the fill
    // colour in scope.
    EXPECT_TRUE(fill->clvTransfer()->scope(TransferScope::FillColor));

    // A plain colour is taken before the style's fill.
    data.setColorData(QColor(Qt::red));
    // The green style is still in the same data, so a red result shows which source was used.
    // Index 0 puts the new element in front of the two others, which is why it is read back from
    // 0.
    ASSERT_TRUE(pasteSpecialWithPasteboard(library, LibraryPasteSpecial::FillColor, data, 0));
    EXPECT_EQ(library.elements().libElementAtIndex(0)->graphicElement()->graphicStyle()->fillColor(), Color::srgb(1, 0, 0));
}

TEST(LibraryPasteboard, aPresentationTakesCopiesOfWhatItCanMakeElementsOf)
{
    // Plain objects are enough here, since the rule takes source and view as QObject pointers and
    // the rows only need to tell one from the other.
    QObject view;
    QObject other;
    const std::unique_ptr<QMimeData> drag = libraryDragMimeData(graphicsCopyOf({"Door"}));
    ASSERT_NE(drag, nullptr);
    EXPECT_TRUE(drag->hasFormat(mimeOf(kCopyPasteboardType)));
    EXPECT_TRUE(drag->hasFormat(mimeOf(kCopyJSONPasteboardType)));

    QMimeData noGraphics;
    // The copy kind is present but its dictionary is empty, so the answer has to come from reading
    // the contents, not from the format name alone.
    noGraphics.setData(mimeOf(kCopyPasteboardType), plistToData(PlistValue(PlistDictionary()), PlistFormat::Xml));
    QMimeData library;
    library.setData(mimeOf(kLibraryPasteboardType),
                    libraryPasteboardData(CLVLib(), {std::make_shared<CLVLibGraphicElement>(rectangleWithStyle(), QStringLiteral("Door"))}));
    QMimeData hatch;
    hatch.setData(mimeOf(kHatchPasteboardType), binaryOf(CLVHatch().immutablePropertyList()));

    struct Row {
        const char *name;
        // A reference, because QMimeData cannot be copied; the data objects above must outlive the
        // rows.
        const QMimeData &data;
        // Null stands for a drag from another program, as Qt reports no source object for one.
        const QObject *source;
        Qt::DropActions possible;
        Qt::DropAction answer;
    };
    // The first row allows copy and move and expects copy; the third allows only move and is
    // refused, so a move is not used as a substitute.
    const Row rows[] = {
        {"graphics from another view", *drag, &other, Qt::CopyAction | Qt::MoveAction, Qt::CopyAction},
        {"from the view itself", *drag, &view, Qt::CopyAction, Qt::IgnoreAction},
        {"a source that cannot copy", *drag, &other, Qt::MoveAction, Qt::IgnoreAction},
        {"a copy listing no graphic", noGraphics, nullptr, Qt::CopyAction, Qt::IgnoreAction},
        {"another library's elements", library, &other, Qt::CopyAction, Qt::IgnoreAction},
        {"an attribute from another program", hatch, nullptr, Qt::CopyAction, Qt::CopyAction},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(clvDragOperationForDraggingInfo(row.data, row.source, &view, row.possible), row.answer);
    }
}

// The palette's items follow the clipboard as the menu opens, and reach the view with its data.
TEST(LibraryPasteboard, theCopyAndPasteItemsFollowTheClipboard)
{
    QMenu menu;
    int copies = 0;
    std::vector<LibraryPasteSpecial> specials;
    addLibPaletteCopyPasteMenuItemsToMenu(menu, nullptr,
                                          {.copy = [&copies] { ++copies; },
                                           .paste = [](const QMimeData &) {},
                                           .pasteSpecial = [&specials](LibraryPasteSpecial item, const QMimeData &) {
                                               specials.push_back(item);
                                           }});
    // No delete is needed: the clipboard takes ownership of the data in setMimeData.
    auto *data = new QMimeData;
    data->setData(mimeOf(kHatchPasteboardType), binaryOf(CLVHatch().immutablePropertyList()));
    QGuiApplication::clipboard()->setMimeData(data);
    // Called directly, so the items are brought up to date without opening the menu.
    validateLibPaletteCopyPasteMenuItems(menu, QGuiApplication::clipboard()->mimeData());

    const QList<QAction *> items = menu.actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_TRUE(items.at(0)->isEnabled()) << "copy is always enabled";
    EXPECT_TRUE(items.at(1)->isEnabled()) << "a hatch can be pasted";
    QMenu *special = items.at(2)->menu();
    ASSERT_NE(special, nullptr);
    QList<QAction *> specialItems;
    for (QAction *item : special->actions()) {
        // Separators are left out so that position i here matches entry i of
        // kLibraryPasteSpecialItems.
        if (!item->isSeparator())
            specialItems.append(item);
    }
    // This has to stop the test on a mismatch, because the loop and the trigger below index the
    // list by position.
    ASSERT_EQ(specialItems.size(), 13);
    for (std::size_t i = 0; i < kLibraryPasteSpecialItems.size(); ++i)
        EXPECT_EQ(specialItems.at(qsizetype(i))->isEnabled(), kLibraryPasteSpecialItems[i] == LibraryPasteSpecial::Hatch) << i;
    // Position 5 is the Hatch item, the one enabled for this clipboard. Its callback must receive
    // Hatch, which ties the menu position to the right kind.
    specialItems.at(5)->trigger();
    items.at(0)->trigger();
    EXPECT_EQ(specials, std::vector<LibraryPasteSpecial>{LibraryPasteSpecial::Hatch});
    EXPECT_EQ(copies, 1);
}

} // namespace
} // namespace velloran
