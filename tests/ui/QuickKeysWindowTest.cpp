// The quick keys window and its keyboard: the keys' sizes, which key an added or dropped tool
// goes to, the delete mark, the active and held marks, the buttons' states against the factory
// set, and imports that change nothing.
#include "ui/palettes/quickkeys/CLVQuickKeyController.h"

#include "application/ApplicationStateKeys.h"
#include "application/CLVAppDelegate.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"
#include "ui/context/MenuItemTags.h"

#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Builds the dictionary a tool is created from. A null name leaves its entry out instead of
// storing an empty string, so createTool(nullptr, "Union") describes a tool that has an action and
// no class.
PlistDictionary createTool(const char *className, const char *action = nullptr)
{
    PlistDictionary tool;
    if (className)
        tool.insert(QStringLiteral("ToolClass"), PlistValue::string(QString::fromLatin1(className)));
    if (action)
        tool.insert(QStringLiteral("ToolAction"), PlistValue::string(QString::fromLatin1(action)));
    return tool;
}

// The create dictionary holds no key, so the letter is put on afterwards by withQuickKey().
CLVUserTool keyTool(char16_t key, const char *className)
{
    return CLVUserTool::fromCreateToolDictionary(createTool(className)).withQuickKey(key);
}

// The letters come in the order of the list, so a comparison with "re" checks the order as well as
// the set; "er" would not match.
QString keysOf(const QuickKeyTools &tools)
{
    QString keys;
    for (const CLVUserTool &tool : tools)
        keys.append(QChar(tool.quickKey()));
    return keys;
}

// The ASSERT needs a function that returns void, and on failure it leaves this helper alone, not
// the calling test. The file is emptied on opening and closed when `file` goes out of scope, so a
// caller can read the bytes back at once.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A window over a delegate of its own, with a factory file of "r" (rectangle) and "e" (oval)
// and file panels that answer the path the test sets.
struct QuickKeysWindowRig {
    // Each test passes a domain name of its own, so the tests share no defaults file.
    explicit QuickKeysWindowRig(const char *domain)
    {
        // The old defaults file goes before the defaults in use are opened; keys stored by an
        // earlier run could otherwise turn up in the delegate.
        QFile::remove(UserDefaults(QString::fromLatin1(domain)).filePath());
        defaults = std::make_unique<UserDefaults>(QString::fromLatin1(domain));
        delegate = std::make_unique<CLVAppDelegate>(*defaults, scheduler);
        factory = folder.filePath(QStringLiteral("factoryQuickKeys.txt"));
        PlistArray tools;
        for (const CLVUserTool &tool : {keyTool(u'r', "CLVRectangle"), keyTool(u'e', "CLVOval")})
            tools.append(PlistValue(tool.propertyListRepresentation()));
        // The factory file has to exist before the window is built and asks for it. Its list keeps
        // the order r, e, which is why loading the factory set later gives "re".
        writeBytes(factory, plistToData(PlistValue(tools), PlistFormat::Xml));
        CLVQuickKeyControllerServices services;
        services.delegate = delegate.get();
        // The services capture the rig itself and read its members at the time of the call. A test
        // can therefore set `chosen` or rewrite the factory file after the window is up, but the
        // rig must stay at the same address.
        services.factoryPath = [this] { return factory; };
        services.chooseFile = [this](QWidget *, bool, const QString &, const QString &) { return chosen; };
        // An alert is recorded and left unanswered: the answer callback is ignored, so no test
        // waits on a dialog.
        services.questions = [this](QWidget *, const AlertQuestion &question, AlertAnswer) {
            alerts.append(question.message);
        };
        window = std::make_unique<CLVQuickKeyController>(std::move(services));
        // The keyboard gets a function, not a value. Assigning `currentClass` has no effect on the
        // marks until the keyboard is told to look again with selectedToolDidChange().
        window->quickKeysView()->setCurrentClassName([this] { return currentClass; });
        window->showWindow();
    }
    // The default point lies near the key's upper left corner, away from the delete mark, so a
    // plain click selects or deselects. Pass `at` to hit the mark.
    void click(char16_t letter, QPoint at = {3, 3}) { QTest::mouseClick(key(letter), Qt::LeftButton, {}, at); }
    [[nodiscard]] CLVQuickKeyView *key(char16_t letter) const { return window->quickKeysView()->keyFor(letter); }
    // Read from the delegate's fields, not from the keys on screen, so it shows what the window
    // has really stored.
    [[nodiscard]] QString storedKeys() const { return keysOf(delegate->fields().quickKeys); }

    // Members are destroyed from the last to the first. The delegate uses the scheduler and the
    // defaults, and the window holds a bare pointer to the delegate, so the window has to stay
    // last and the delegate after the two it is built on.
    test::FakeOneShotScheduler scheduler;
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<CLVAppDelegate> delegate;
    QTemporaryDir folder;
    QString factory;
    std::optional<QString> chosen;
    QStringList alerts;
    QString currentClass;
    std::unique_ptr<CLVQuickKeyController> window;
};

TEST(QuickKeysKeyboard, keysAreSizedByTheWidthUnlessTheHeightIsShort)
{
    CLVQuickKeysView keyboard;
    keyboard.show();
    keyboard.resize(330, 400);
    // At this width the keys come to 27 and the gap to 0.18 of a key: 0.18 × 27 = 4.86.
    EXPECT_DOUBLE_EQ(keyboard.keySize(), 27);
    EXPECT_NEAR(keyboard.keyGap(), 4.86, 1e-9);
    // The rows from the top, each key 30 wide with its gap; the middle and lower rows start
    // 0.24 and 0.92 keys further in.
    const QRect q = keyboard.keyFor(u'q')->geometry();
    const QRect a = keyboard.keyFor(u'a')->geometry();
    const QRect z = keyboard.keyFor(u'z')->geometry();
    EXPECT_LT(q.y(), a.y());
    EXPECT_LT(a.y(), z.y());
    EXPECT_EQ(keyboard.keyFor(u'w')->geometry().x() - q.x(), 30);
    // The offsets are 0.24 × 27 = 6.48 and 0.92 × 27 = 24.84, while a widget's geometry is in
    // whole pixels; hence the tolerance of 1.
    EXPECT_NEAR(a.x() - q.x(), 0.24 * 27, 1);
    EXPECT_NEAR(z.x() - q.x(), 0.92 * 27, 1);
    EXPECT_EQ(q.width(), 27);
    // A key's widget is taller than the key by 0.7 of a gap: 27 + 3.4 = 30.4.
    EXPECT_NEAR(q.height(), 27 + 0.7 * 4.86, 1);

    // Wide and low: the height decides, and the keys stay centred across.
    keyboard.resize(1000, 90);
    // Three rows share the 90 pixels, 30 for each, and 0.18 of that is taken off as the gap: 24.6.
    EXPECT_NEAR(keyboard.keySize(), 30 - 0.18 * 30, 1e-9);
    // Ten keys of 24.6 and 27 for the space between them make 273, so q should start near 500 -
    // 136.5 = 363.5.
    const double totalWidth = 10 * keyboard.keySize() + 27;
    EXPECT_NEAR(keyboard.keyFor(u'q')->geometry().x(), 500 - totalWidth / 2, 1);
    const QRectF outline = keyboard.keyboardBorderRect();
    EXPECT_GE(outline.top(), 2);
    EXPECT_LE(outline.bottom(), 88);
    EXPECT_NEAR(outline.center().x(), 500, 1);
}

TEST(QuickKeysKeyboard, anAddedToolGoesToTheFirstSelectedKeyAndADropReplacesAKeysTool)
{
    QuickKeysWindowRig rig("QuickKeysAddTarget");
    // Starts from an empty, unselected keyboard, so the Add menu has no key to aim at and is off.
    rig.window->clearQuickKeysAction();
    EXPECT_FALSE(rig.window->addQuickKeysPopup()->isEnabled());
    rig.click(u'q');
    rig.click(u'a');
    EXPECT_TRUE(rig.window->addQuickKeysPopup()->isEnabled());
    // "Union" from the Add menu's other tools.
    rig.window->addUserToolAction(3587, true);
    ASSERT_TRUE(rig.key(u'a')->userTool());
    EXPECT_EQ(rig.key(u'a')->userTool()->actionUserTool(), QStringLiteral("Union"));
    EXPECT_FALSE(rig.key(u'q')->userTool());
    EXPECT_EQ(rig.storedKeys(), QStringLiteral("a"));
    // The tags past the command tools do nothing.
    rig.window->addUserToolAction(3600, true);
    EXPECT_EQ(rig.storedKeys(), QStringLiteral("a"));

    // A dropped oval replaces the union, stored at once; data that is no property list is ignored.
    for (const QByteArray &bytes : {QByteArray("not a property list"),
                                    plistToData(PlistValue(createTool("CLVOval")), PlistFormat::Binary)}) {
        QMimeData data;
        data.setData(mimeTypeForPasteboardType(QString::fromLatin1(kToolPasteboardType)), bytes);
        (void)rig.key(u'a')->concludeToolDrop(data);
    }
    ASSERT_TRUE(rig.key(u'a')->userTool());
    EXPECT_EQ(rig.key(u'a')->userTool()->classStringUserTool(), QStringLiteral("CLVOval"));
    ASSERT_EQ(rig.delegate->fields().quickKeys.size(), 1u);
    EXPECT_EQ(rig.delegate->fields().quickKeys[0].classStringUserTool(), QStringLiteral("CLVOval"));
    // The dropped dictionary names no key, so the letter in the stored tool must come from the key
    // it was dropped on.
    EXPECT_EQ(rig.delegate->fields().quickKeys[0].quickKey(), u'a');
}

// The main palette's row 14 has the tags of the command tools (14 × 256 = 3584): the item's menu
// tells which is meant.
TEST(QuickKeysKeyboard, theAddMenusPaletteItemsAndCommandItemsOfOneTagAreTold)
{
    QuickKeysWindowRig rig("QuickKeysAddTags");
    rig.window->clearQuickKeysAction();
    // The item of the tag in the menu or, for a palette, in its rows' submenus.
    const std::function<QAction *(QMenu *, int)> itemOf = [&itemOf](QMenu *menu, int tag) -> QAction * {
        for (QAction *item : menu->actions()) {
            if (item->menu()) {
                if (QAction *inRow = itemOf(item->menu(), tag))
                    return inRow;
            } else if (menuItemTag(item) == tag) {
                return item;
            }
        }
        return nullptr;
    };
    const QList<QAction *> submenus = rig.window->addMenu()->actions();
    // Checked before front() and back() are used: the first submenu is searched for the palette's
    // item, the last for the command.
    ASSERT_EQ(submenus.size(), 8);
    // 14 × 256 + 1 = 3585, the very tag looked up in the last submenu on the next line. Nothing
    // but the menu they sit in separates the two.
    QAction *polygon = itemOf(submenus.front()->menu(), 14 * 256 + 1);
    QAction *clearColor = itemOf(submenus.back()->menu(), 3585);
    ASSERT_TRUE(polygon);
    ASSERT_TRUE(clearColor);
    rig.click(u'k');
    // Triggering the items runs their own connections, which a direct call of addUserToolAction()
    // would bypass.
    polygon->trigger();
    rig.click(u'j');
    clearColor->trigger();
    ASSERT_TRUE(rig.key(u'k')->userTool());
    EXPECT_EQ(rig.key(u'k')->userTool()->classStringUserTool(), QStringLiteral("CLVPolygon"));
    ASSERT_TRUE(rig.key(u'j')->userTool());
    EXPECT_EQ(rig.key(u'j')->userTool()->actionUserTool(), QStringLiteral("ClearColor"));
    // "Unjoin" is listed before "Join".
    const QList<QAction *> others = submenus.back()->menu()->actions();
    // Positions in the menu are compared, as the tags run the other way: 3594 is shown ahead of
    // 3593.
    EXPECT_LT(others.indexOf(itemOf(submenus.back()->menu(), 3594)), others.indexOf(itemOf(submenus.back()->menu(), 3593)));
}

TEST(QuickKeysKeyboard, aClickOnTheDeleteMarkRemovesTheToolAndAnyOtherClickOnlyDeselects)
{
    QuickKeysWindowRig rig("QuickKeysDeleteMark");
    rig.window->factoryQuickKeysAction();
    CLVQuickKeyView *r = rig.key(u'r');
    rig.click(u'r');
    ASSERT_TRUE(r->selectedQuickKey());
    // Kept by value: the key's own rectangle is empty once it is deselected, and the point is
    // needed again for the last click.
    const QRectF mark = r->deleteXRect();
    ASSERT_FALSE(mark.isEmpty());
    EXPECT_TRUE(r->rect().contains(mark.center().toPoint()));
    // Makes sure that the rig's default click misses the mark; the deselecting click further down
    // depends on it.
    EXPECT_FALSE(mark.contains(QPointF(3, 3)));
    EXPECT_TRUE(rig.window->deleteQuickKeysButton()->isEnabled());
    EXPECT_FALSE(rig.window->clearQuickKeysButton()->isEnabled());
    // The mark is drawn in the named colour "CLV_QuickKeys_Corner_X", and only while selected.
    const auto markPixels = [&] {
        const QImage grabbed = r->grab().toImage();
        const double scale = grabbed.devicePixelRatio();
        int count = 0;
        for (int y = int(mark.top() * scale); y < int(mark.bottom() * scale); ++y) {
            for (int x = int(mark.left() * scale); x < int(mark.right() * scale); ++x) {
                const QColor pixel = grabbed.pixelColor(x, y);
                // Red may be 178 to 255 (217 ± 39, cut at 255), with green and blue below 90;
                // pixels mixed too far with the key's own colour don't count.
                count += std::abs(pixel.red() - 217) < 40 && pixel.green() < 90 && pixel.blue() < 90;
            }
        }
        return count;
    };
    EXPECT_GT(markPixels(), 5);

    // A second click at the default point, off the mark: the selection goes and the tool stays.
    rig.click(u'r');
    EXPECT_FALSE(r->selectedQuickKey());
    EXPECT_TRUE(r->userTool());
    EXPECT_TRUE(r->deleteXRect().isEmpty());
    EXPECT_EQ(markPixels(), 0);

    // The key must be selected again first, because a deselected key has no mark to hit.
    rig.click(u'r');
    rig.click(u'r', mark.center().toPoint());
    EXPECT_FALSE(r->userTool());
    EXPECT_FALSE(r->selectedQuickKey());
    EXPECT_EQ(rig.storedKeys(), QStringLiteral("e"));

    // The Delete button takes the selected keys' tools; the last one gone stores an empty set.
    rig.click(u'e');
    rig.window->deleteQuickKeysAction();
    EXPECT_TRUE(rig.delegate->fields().quickKeys.empty());
    EXPECT_FALSE(rig.window->exportQuickKeysButton()->isEnabled());
}

TEST(QuickKeysKeyboard, keysOfTheChosenCreationToolAreMarkedActiveAndHeld)
{
    QuickKeysWindowRig rig("QuickKeysMarks");
    PlistArray tools;
    for (const CLVUserTool &tool : {keyTool(u'r', "CLVRectangle"), keyTool(u'e', "CLVOval"),
                                    CLVUserTool::fromCreateToolDictionary(createTool(nullptr, "Union")).withQuickKey(u'u')})
        tools.append(PlistValue(tool.propertyListRepresentation()));
    CLVQuickKeysView &keyboard = *rig.window->quickKeysView();
    keyboard.loadQuickKeys(quickKeysFromPropertyLists(PlistValue(tools)));
    // Set by hand, so that the next change of tool has something it could wrongly clear.
    rig.key(u'u')->setActiveQuickKey(true);

    rig.currentClass = QStringLiteral("CLVRectangle");
    keyboard.selectedToolDidChange();
    // Asked for after the active key is known: the hold mark lands on r, the key of the chosen
    // class, and not on e.
    keyboard.setHoldButtonOnUse(true);
    EXPECT_TRUE(rig.key(u'r')->activeQuickKey());
    EXPECT_TRUE(rig.key(u'r')->holdOnUseQuickKey());
    EXPECT_FALSE(rig.key(u'e')->activeQuickKey());
    EXPECT_FALSE(rig.key(u'e')->holdOnUseQuickKey());
    // An action tool's key keeps its marks while a creation tool is chosen.
    EXPECT_TRUE(rig.key(u'u')->activeQuickKey());

    rig.currentClass = QStringLiteral("CLVOval");
    // Both marks leave r together, though holding was never switched off.
    keyboard.selectedToolDidChange();
    EXPECT_FALSE(rig.key(u'r')->activeQuickKey());
    EXPECT_FALSE(rig.key(u'r')->holdOnUseQuickKey());
    EXPECT_TRUE(rig.key(u'e')->activeQuickKey());

    // No chosen class: every key with a tool loses both marks.
    rig.currentClass.clear();
    // Holding is asked for once more before the change, so the cleared hold marks come from the
    // missing class and not from the switch.
    keyboard.setHoldButtonOnUse(true);
    keyboard.selectedToolDidChange();
    for (char16_t letter : {u'r', u'e', u'u'}) {
        EXPECT_FALSE(rig.key(letter)->activeQuickKey());
        EXPECT_FALSE(rig.key(letter)->holdOnUseQuickKey());
    }
}

TEST(QuickKeysWindow, theFactoryButtonIsOffWhileTheKeysAreTheFactorySet)
{
    QuickKeysWindowRig rig("QuickKeysFactoryButton");
    // An empty set differs from the factory's two keys, so the button has something to bring back.
    rig.window->clearQuickKeysAction();
    EXPECT_TRUE(rig.window->factoryQuickKeysButton()->isEnabled());
    rig.window->factoryQuickKeysAction();
    EXPECT_EQ(rig.storedKeys(), QStringLiteral("re"));
    EXPECT_FALSE(rig.window->factoryQuickKeysButton()->isEnabled());

    // Any change to a key turns it on again; so does a changed factory file, read anew.
    rig.click(u'l');
    rig.window->addUserToolAction(3592, true);
    EXPECT_TRUE(rig.window->factoryQuickKeysButton()->isEnabled());
    rig.window->factoryQuickKeysAction();
    EXPECT_FALSE(rig.window->factoryQuickKeysButton()->isEnabled());
    // The stored keys stay r and e while the file now lists none. The button can turn on only if
    // syncPanel() reads the file again instead of using the set loaded before.
    writeBytes(rig.factory, plistToData(PlistValue(PlistArray()), PlistFormat::Xml));
    rig.window->syncPanel();
    EXPECT_TRUE(rig.window->factoryQuickKeysButton()->isEnabled());
}

TEST(QuickKeysWindow, anImportThatGivesNoToolsChangesNothing)
{
    QuickKeysWindowRig rig("QuickKeysBadImport");
    rig.window->factoryQuickKeysAction();
    // The whole stored property list is kept for comparison, so a change to any detail of a tool
    // would show, not just a changed letter.
    const PlistValue stored = rig.delegate->appStateObjectForKey(QString::fromLatin1(kQuickKeysKey));
    struct Row {
        const char *name;
        const char *fileName;
        QByteArray bytes;
        bool alerted;
    };
    // The first row can't be parsed and raises an alert; the other two parse but hold no list of
    // tools and are passed over without one. The length 4 is given because the literal starts with
    // a null byte, which would otherwise end it.
    const Row rows[] = {
        {"random bytes", "bad.txt", QByteArray("\x00\x01\x00\x01", 4) + QByteArray(40, '\x7f'), true},
        {"JSON list that is text", "text.json", R"({"QuickKeysDict": "r"})", false},
        {"property list of a dictionary", "dict.plist",
         plistToData(PlistValue(PlistDictionary()), PlistFormat::Xml), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Emptied for every row, so the count below belongs to this import alone.
        rig.alerts.clear();
        rig.chosen = rig.folder.filePath(QString::fromLatin1(row.fileName));
        writeBytes(*rig.chosen, row.bytes);
        rig.window->importQuickKeysAction();
        EXPECT_EQ(rig.alerts.size(), row.alerted ? 1 : 0);
        EXPECT_EQ(rig.storedKeys(), QStringLiteral("re"));
        EXPECT_TRUE(rig.key(u'r')->userTool());
        EXPECT_EQ(rig.delegate->appStateObjectForKey(QString::fromLatin1(kQuickKeysKey)), stored);
    }

    // A good file replaces them, and its folder and name are remembered.
    rig.click(u't');
    rig.window->addUserToolAction(3596, true);
    rig.chosen = rig.folder.filePath(QStringLiteral("mine.txt"));
    rig.window->exportQuickKeysAction();
    // The panel answered "mine.txt", but the export is written with the extension json, and this
    // is the name the import must be given.
    const QString written = rig.folder.filePath(QStringLiteral("mine.json"));
    ASSERT_TRUE(QFile::exists(written));
    // Cleared before the import, so the three keys that come back can only be from the file.
    rig.window->clearQuickKeysAction();
    rig.chosen = written;
    rig.window->importQuickKeysAction();
    // The order is now e, r, t, not the factory file's r, e with t added at the end.
    EXPECT_EQ(rig.storedKeys(), QStringLiteral("ert"));
    EXPECT_EQ(rig.delegate->fields().openQuickKeysFile, QStringLiteral("mine.json"));
}

} // namespace
} // namespace velloran
