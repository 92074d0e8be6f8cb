/*
 * Draws a typewriter keyboard of 26 letter keys and lets tools be dropped, added, selected and
 * deleted on them. Each key is a child widget holding an optional tool and three separate flags:
 * selected by clicks, active for the current tool, and held. An edit on a key goes through
 * postQuickKeys, which gathers the tools of the whole keyboard, hands them to the host to save and
 * has it refresh its buttons. Loading runs the other way and saves nothing. Layout is computed
 * with the y axis pointing up and flipped as it is stored.
 */
#include "ui/palettes/quickkeys/CLVQuickKeysView.h"

#include "canvas/clipboard/PasteboardTypes.h"
#include "foundation/LocalizedStrings.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/GraphicsContextColor.h"
#include "ui/panels/tools/ToolData.h"
#include "ui/panels/tools/ToolIconImages.h"
#include "ui/panels/tools/ToolPaletteRoster.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace velloran {

namespace {

constexpr char16_t kFirstQuickKey = u'a';
constexpr char16_t kLastQuickKey = u'z';
// The typewriter's rows, top first, and how far each starts to the right, in keys.
constexpr const char *kQuickKeyRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
constexpr double kQuickKeyRowOffsets[] = {0, 0.24, 0.92};
// The row gap as a share of the key's side, so it scales with the key; the column gap below is a
// fixed length.
constexpr double kQuickKeyGapShare = 0.18;
constexpr double kQuickKeyColumnGap = 3;
constexpr double kQuickKeyOutlineMargin = 5;
constexpr double kQuickKeyOutlineInset = 2;
constexpr double kQuickKeyLetterPoints = 12;
constexpr double kQuickKeyLetterShear = 0.3;
constexpr double kQuickKeyDeleteMarkPoints = 14;
constexpr char kQuickKeyCornerXColor[] = "CLV_QuickKeys_Corner_X";
constexpr char kQuickKeySelectedColor[] = "CLV_QuickKeys_Background_Selected";
constexpr char kQuickKeyBorderColor[] = "CLV_Palette_Border_Stroke";

QFont quickKeyLetterFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(kQuickKeyLetterPoints);
    return font;
}

QFont quickKeyDeleteMarkFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(kQuickKeyDeleteMarkPoints);
    font.setBold(false);
    return font;
}

// The fallback serves when the theme has no colour of that name.
QColor quickKeyNamedColor(const UserInterfaceTheme &theme, const char *name, const QColor &fallback)
{
    const std::optional<GraphicsColor> color = theme.namedColor(QString::fromLatin1(name));
    return color ? toQColor(*color) : fallback;
}

// A key's frame in the view's (downward) coordinates from one with the y axis pointing up.
QRectF quickKeyFlipped(const QRectF &upward, double height)
{
    return {upward.x(), height - upward.y() - upward.height(), upward.width(), upward.height()};
}

QPainterPath quickKeyRoundedRect(const QRectF &rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// Filled first, then stroked: the inner half of the line lies over the fill and would otherwise be
// covered.
void strokeQuickKeyPath(QPainter &painter, const QPainterPath &path, const QColor &fill, const QColor &stroke,
                        double width)
{
    QPen pen(stroke, width);
    pen.setJoinStyle(Qt::BevelJoin);
    painter.fillPath(path, fill);
    painter.strokePath(path, pen);
}

// The delete mark's text origin and size for a key's bounds (in the view's coordinates).
QRectF quickKeyDeleteMarkBox(const QRectF &bounds)
{
    const QFontMetricsF metrics(quickKeyDeleteMarkFont());
    const QSizeF size(metrics.horizontalAdvance(QStringLiteral("X")), metrics.height());
    // The 6 from this inset and the 6 taken off below cancel out, so the mark ends at the key's
    // right edge. Its bottom lies 4 + 2 = 6 above the key's lower edge.
    const QRectF text = bounds.adjusted(6, 4, -6, -4);
    // Its line box sits 2 points above the text rectangle's lower edge.
    return {text.x() + bounds.width() - size.width() - 6, text.bottom() - 2 - size.height(), size.width(),
            size.height()};
}

} // namespace

QString emptyQuickKeyToolTip()
{
    return clvLocalizedString(QStringLiteral("drag/drop-add any tool"));
}

// --- one key --------------------------------------------------------------------------------

CLVQuickKeyView::CLVQuickKeyView(char16_t quickKey, CLVQuickKeysView &keyboard)
    : QWidget(&keyboard), keyboard_(keyboard), quickKey_(quickKey)
{
    setObjectName(QStringLiteral("QuickKey-") + QChar(quickKey));
    setAcceptDrops(true);
    setToolTip(clvLocalizedString(QStringLiteral("drag-drop-add any tool")));
}

// Neither repaints nor saves; callers add update, and postQuickKeys where the change is an edit.
void CLVQuickKeyView::setUserTool(std::optional<CLVUserTool> tool)
{
    userTool_ = std::move(tool);
    setToolTip(userTool_ ? userTool_->toolTipUserTool() : emptyQuickKeyToolTip());
}

void CLVQuickKeyView::setActiveQuickKey(bool active)
{
    if (active_ == active)
        return;
    active_ = active;
    update();
}

void CLVQuickKeyView::setHoldOnUseQuickKey(bool held)
{
    if (held_ == held)
        return;
    held_ = held;
    update();
}

// Reads the key's height, so it must run after setGeometry. The result places the letter in
// drawKeyChar; the letter itself is drawn at a fixed size.
void CLVQuickKeyView::layoutQuickKey()
{
    // The letter's font at a size that follows the key's height.
    QFont small = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // A font needs a size above zero, hence the floor of 1 for very low keys. A height of 50 gives
    // 4 points.
    small.setPointSizeF(std::max(1.0, 0.08 * height()));
    fontBaseLine_ = small.pointSizeF() - QFontMetricsF(small).descent();
}

void CLVQuickKeyView::loadNewUserTool(const PlistDictionary &createTool)
{
    // The tool takes this key's letter, whatever the dictionary says, because loadQuickKeys finds
    // a key's tool by its letter.
    setUserTool(CLVUserTool::fromCreateToolDictionary(createTool).withQuickKey(quickKey_));
    update();
    keyboard_.postQuickKeys();
}

// Uses the same condition under which drawKeyChar draws the mark. Otherwise the rectangle is empty
// and contains no point, so a click cannot hit an invisible mark. The 4 added on each side let a
// near miss count.
QRectF CLVQuickKeyView::deleteXRect() const
{
    if (!selected_ || !userTool_)
        return {};
    return quickKeyDeleteMarkBox(QRectF(rect())).adjusted(-4, -4, 4, 4);
}

// The order is back to front: the active background covers the selection's fill, the icon lies
// over both, and the letter and delete mark stay on top. A held key that is not active gets no
// held background.
void CLVQuickKeyView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(rect());
    drawBorder(painter, bounds);
    if (active_)
        drawActiveAndHold(painter, bounds);
    if (userTool_)
        drawAssignedIcon(painter, bounds);
    drawKeyChar(painter, bounds);
}

void CLVQuickKeyView::drawBorder(QPainter &painter, const QRectF &bounds) const
{
    const QPainterPath path = quickKeyRoundedRect(bounds.adjusted(4, 4, -4, -4), 8);
    if (selected_)
        strokeQuickKeyPath(painter, path,
                           quickKeyNamedColor(keyboard_.theme(), kQuickKeySelectedColor, QColor(255, 236, 236)),
                           QColor(Qt::red), 1.4);
    else
        strokeQuickKeyPath(painter, path, palette().color(QPalette::Window), QColor(Qt::gray), 1.0);
}

// Held is the full highlight colour with a window-coloured outline; merely active is a paler
// highlight outlined in the full one.
void CLVQuickKeyView::drawActiveAndHold(QPainter &painter, const QRectF &bounds) const
{
    const QPainterPath path = quickKeyRoundedRect(bounds.adjusted(4, 4, -4, -4), 3);
    const QColor selectedContent = palette().color(QPalette::Active, QPalette::Highlight);
    if (held_)
        strokeQuickKeyPath(painter, path, selectedContent, palette().color(QPalette::Window), 2.0);
    else
        strokeQuickKeyPath(painter, path, selectedContent.lighter(160), selectedContent, 2.5);
}

// Needs a tool on the key. The sources are tried in order until one gives an image: the user's
// image if the tool asks for it, the theme's icon, then the images the tool carries. The result
// may still be null.
QImage CLVQuickKeyView::iconImage() const
{
    const CLVUserTool &tool = *userTool_;
    if (tool.useUserImage()) {
        // A tool that asks for its own image but has none falls through to the icons.
        if (QImage own = tool.userImageUserTool(); !own.isNull())
            return own;
    }
    const UserInterfaceTheme &theme = keyboard_.theme();
    const int state = (active_ || held_) ? 1 : 0;
    QImage image;
    const QString named = userToolIconName(tool.classStringUserTool(), tool.actionUserTool());
    if (!named.isEmpty()) {
        image = themeToolIcon(theme, named, state, 1);
    } else {
        // The icon found here is not tied to the key's state. When its name has a base name, the
        // icon is fetched again by that name in the state wanted.
        const ToolIconImage icon = userToolIconImage(theme, tool.classStringUserTool(), tool.actionUserTool());
        const std::optional<QString> base = icon.image.isNull() ? std::nullopt : iconBaseName(icon.name);
        image = base ? themeToolIcon(theme, *base, state, 1) : icon.image;
    }
    if (image.isNull())
        image = tool.imageUserTool();
    // The last resort is the user's image even though the tool did not ask for it.
    if (image.isNull())
        image = tool.userImageUserTool();
    return image;
}

void CLVQuickKeyView::drawAssignedIcon(QPainter &painter, const QRectF &bounds) const
{
    const QImage image = iconImage();
    if (image.isNull())
        return;
    // The square stands on the key's lower edge.
    const double side = bounds.width() - 4;
    // For a key 60 wide and 68 high the side is 56 and the square starts at (2, 10).
    const QRectF square(bounds.x() + 2, bounds.bottom() - 2 - side, side, side);
    QSizeF size = image.deviceIndependentSize();
    // Larger images shrink and smaller ones keep their size: 112 by 56 becomes 56 by 28 in a
    // square of 56. The size is in device-independent units, so a high-resolution image is not
    // taken for a large one.
    if (size.width() > side || size.height() > side)
        size.scale(side, side, Qt::KeepAspectRatio);
    const QRectF target(square.center().x() - size.width() / 2, square.center().y() - size.height() / 2, size.width(),
                        size.height());
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(target, image);
}

void CLVQuickKeyView::drawKeyChar(QPainter &painter, const QRectF &bounds) const
{
    const QRectF text = bounds.adjusted(6, 4, -6, -4);
    const QFont font = quickKeyLetterFont();
    const QFontMetricsF metrics(font);
    // The letter's line box ends this far above the key's lower edge (the key is taller than
    // wide, and the letter stands over the icon's top left).
    const double lineBottomUp = bounds.width() - 7.5 - fontBaseLine_;
    // lineBottomUp is measured upward from the lower edge, hence the subtraction from the height;
    // the descent then leads from the bottom of the line to its baseline. With width 60, height 68
    // and fontBaseLine_ 4, the line ends 48.5 up, at y = 19.5.
    const QPointF baseline(text.x() + 4.5, bounds.height() - lineBottomUp - metrics.descent());
    painter.save();
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.translate(baseline);
    // Slants the letter to the right: y grows downward, so a point 10 above the baseline moves by
    // 3. Combined with the translation before it, the shear leaves the baseline's start in place.
    painter.setTransform(QTransform(1, 0, -kQuickKeyLetterShear, 1, 0, 0), true);
    painter.drawText(QPointF(0, 0), QString(QChar(quickKey_)));
    // Drops the shear and the shift, so the delete mark is drawn upright in the key's own
    // coordinates.
    painter.restore();
    if (selected_ && userTool_) {
        const QRectF box = quickKeyDeleteMarkBox(bounds);
        painter.setFont(quickKeyDeleteMarkFont());
        painter.setPen(quickKeyNamedColor(keyboard_.theme(), kQuickKeyCornerXColor, QColor(Qt::red)));
        // drawText wants the baseline, which lies one descent above the bottom of the box.
        painter.drawText(QPointF(box.x(), box.bottom() - QFontMetricsF(quickKeyDeleteMarkFont()).descent()),
                         QStringLiteral("X"));
    }
}

void CLVQuickKeyView::mousePressEvent(QMouseEvent *event)
{
    // A release counts only after a left press on this same key.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

// A click on an unselected key selects it and leaves other keys' selection alone, so several can
// be selected. A click on a selected key deselects it, and on the delete mark also removes the
// tool and saves.
void CLVQuickKeyView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!pressed_ || event->button() != Qt::LeftButton)
        return;
    pressed_ = false;
    if (selected_) {
        // Asked before the flag is cleared, since deleteXRect is empty for an unselected key.
        const bool onMark = deleteXRect().contains(event->position());
        selected_ = false;
        if (onMark) {
            setUserTool(std::nullopt);
            keyboard_.postQuickKeys();
        }
    } else {
        selected_ = true;
    }
    // Selecting alone does not go through postQuickKeys, yet the host's Add, Delete and Clear
    // buttons depend on it.
    keyboard_.syncPanel();
    update();
}

namespace {

// One test for entering, moving and dropping, so the three agree. It refuses a drag that began on
// this key, one without tool data, and a source that allows neither copy nor link.
bool quickKeyDropOffered(const QDropEvent &event, const QWidget *key)
{
    const QMimeData *data = event.mimeData();
    return event.source() != key && data && !pasteboardData(*data, kToolPasteboardType).isEmpty()
        && (event.possibleActions() & (Qt::CopyAction | Qt::LinkAction));
}

} // namespace

void CLVQuickKeyView::dragEnterEvent(QDragEnterEvent *event)
{
    if (!quickKeyDropOffered(*event, this))
        return event->ignore();
    // Reports a copy whatever action was proposed, so a source that offers a move is not told that
    // its tool was moved away.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void CLVQuickKeyView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!quickKeyDropOffered(*event, this))
        return event->ignore();
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void CLVQuickKeyView::dropEvent(QDropEvent *event)
{
    if (!quickKeyDropOffered(*event, this))
        return event->ignore();
    event->setDropAction(Qt::CopyAction);
    event->accept();
    (void)concludeToolDrop(*event->mimeData());
}

// Data that is no dictionary leaves the key as it was and answers false. A tool replaces the one
// on the key and is saved at once by loadNewUserTool.
bool CLVQuickKeyView::concludeToolDrop(const QMimeData &data)
{
    const PlistValue tool = plistFromData(pasteboardData(data, kToolPasteboardType));
    if (!tool.isDictionary())
        return false;
    loadNewUserTool(tool.toDictionary());
    return true;
}

// --- the keyboard -------------------------------------------------------------------------

CLVQuickKeysView::CLVQuickKeysView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CLVQuickKeysView"));
    // Made in alphabetical order, which keyFor relies on when it turns a letter into an index. The
    // keys are children of this widget, which deletes them.
    for (char16_t letter = kFirstQuickKey; letter <= kLastQuickKey; ++letter)
        keys_.push_back(new CLVQuickKeyView(letter, *this));
    layoutQuickKeysView();
}

void CLVQuickKeysView::setCurrentClassName(std::function<QString()> currentClassName)
{
    currentClassName_ = std::move(currentClassName);
}

// A function that was set goes first, even if it answers an empty name. Otherwise the main tool
// palette is asked; no palette, class or name gives an empty string, which the callers treat as no
// current tool.
QString CLVQuickKeysView::currentClassName() const
{
    if (currentClassName_)
        return currentClassName_();
    const MainToolPaletteRole *main = mainToolPaletteRole();
    const CLVGraphicClass *graphicClass = main ? main->currentGraphicClass() : nullptr;
    return graphicClass && graphicClass->name ? QString::fromLatin1(graphicClass->name) : QString();
}

const UserInterfaceTheme &CLVQuickKeysView::theme() const
{
    // Static because a reference is returned: without a host there must be an object that outlives
    // the call.
    static const UserInterfaceTheme factory;
    return host_ ? host_->quickKeysTheme() : factory;
}

CLVQuickKeyView *CLVQuickKeysView::keyFor(char16_t letter) const
{
    if (letter < kFirstQuickKey || letter > kLastQuickKey)
        return nullptr;
    // The index counts from the first letter, so c is at 2. Letters outside a to z have answered
    // null above.
    return keys_[std::size_t(letter - kFirstQuickKey)];
}

void CLVQuickKeysView::layoutQuickKeysView()
{
    const double width = this->width();
    const double height = this->height();
    // Dividing by 11 for ten columns leaves one column step as side margin: a width of 330 gives
    // steps of 30 and keys of 27.
    key_ = width / 11 - kQuickKeyColumnGap;
    gap_ = kQuickKeyGapShare * key_;
    // Ten keys with nine column gaps of 3 between them.
    double totalWidth = 10 * key_ + 27;
    double totalHeight = 3 * key_ + 3 * gap_;
    // A low window sizes the keys by its height.
    if (height < totalHeight) {
        // Key and gap together take a third of the height, so the rows fill it exactly: a height
        // of 60 gives a gap of 3.6, a key of 16.4 and a total of 60.
        gap_ = kQuickKeyGapShare * (height / 3);
        key_ = height / 3 - gap_;
        totalWidth = 10 * key_ + 27;
        totalHeight = 3 * key_ + 3 * gap_;
    }
    const double left = width / 2 - totalWidth / 2;
    const double bottom = height / 2 - totalHeight / 2;
    const double rowStep = key_ + gap_;
    const double columnStep = key_ + kQuickKeyColumnGap;
    QRectF united;
    for (int row = 0; row < 3; ++row) {
        // The y axis points up here, so the first row gets the largest y.
        const double y = bottom + (2 - row) * rowStep;
        const double x = left + kQuickKeyRowOffsets[row] * key_;
        int column = 0;
        for (const char *letter = kQuickKeyRows[row]; *letter; ++letter, ++column) {
            // Keys are taller than wide by 0.7 of the gap, which leaves 0.3 of it between rows.
            const QRectF upward(x + column * columnStep, y, key_, key_ + 0.7 * gap_);
            united = united.isNull() ? upward : united.united(upward);
            CLVQuickKeyView *key = keyFor(char16_t(*letter));
            key->setGeometry(quickKeyFlipped(upward, height).toRect());
            // After setGeometry, because it reads the key's new height.
            key->layoutQuickKey();
        }
    }
    QRectF outline = united.adjusted(-kQuickKeyOutlineMargin, -kQuickKeyOutlineMargin, kQuickKeyOutlineMargin,
                                     kQuickKeyOutlineMargin);
    // These setters move one edge and leave the opposite one in place, so the four limits do not
    // disturb each other. They keep the outline 2 inside the view where the margin of 5 would pass
    // its edge, as when a low window is filled by the rows.
    outline.setX(std::max(outline.x(), kQuickKeyOutlineInset));
    outline.setY(std::max(outline.y(), kQuickKeyOutlineInset));
    outline.setRight(std::min(outline.right(), width - kQuickKeyOutlineInset));
    outline.setBottom(std::min(outline.bottom(), height - kQuickKeyOutlineInset));
    border_ = quickKeyFlipped(outline, height);
    update();
}

void CLVQuickKeysView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutQuickKeysView();
}

void CLVQuickKeysView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The keys are child widgets and paint themselves over this background and outline.
    painter.fillRect(rect(), palette().color(QPalette::Window));
    QPen pen(quickKeyNamedColor(theme(), kQuickKeyBorderColor, QColor(140, 145, 153)), 0.8);
    painter.setPen(pen);
    painter.setBrush(palette().color(QPalette::Inactive, QPalette::Midlight));
    painter.drawPath(quickKeyRoundedRect(border_, 10));
}

void CLVQuickKeysView::syncPanel()
{
    if (host_)
        host_->syncPanel();
}

// Fills all keys from the list: a letter missing from it empties its key, the first of two tools
// with the same letter wins, and a tool whose letter has no key is not shown. The selection is
// cleared. Nothing is saved and the host is not told, so the caller refreshes the buttons.
void CLVQuickKeysView::loadQuickKeys(const QuickKeyTools &tools)
{
    for (CLVQuickKeyView *key : keys_) {
        std::optional<CLVUserTool> found;
        for (const CLVUserTool &tool : tools) {
            if (tool.quickKey() == key->quickKey()) {
                found = tool;
                break;
            }
        }
        key->setUserTool(std::move(found));
        key->setSelectedQuickKey(false);
        key->update();
    }
}

void CLVQuickKeysView::loadNewUserTool(const PlistDictionary &createTool)
{
    for (CLVQuickKeyView *key : keys_) {
        // The first selected key in alphabetical order gets the tool: with k and c selected it is
        // c. That key stays selected, so adding again replaces its tool. Without a selection
        // nothing happens.
        if (key->selectedQuickKey()) {
            key->loadNewUserTool(createTool);
            return;
        }
    }
}

void CLVQuickKeysView::deleteSelected()
{
    for (CLVQuickKeyView *key : keys_) {
        // Selected keys without a tool stay selected. Saving is left to the caller.
        if (key->selectedQuickKey() && key->userTool()) {
            key->setUserTool(std::nullopt);
            key->setSelectedQuickKey(false);
            key->update();
        }
    }
}

void CLVQuickKeysView::postQuickKeys()
{
    if (!host_)
        return;
    // Hands over the complete set, not the change, so the host can replace what it stored. Without
    // a host the edit stays on the keys.
    host_->saveQuickKeysFromView(quickKeyTools());
    host_->syncPanel();
}

// The tools come in the keys' alphabetical order, not the order they were loaded in.
QuickKeyTools CLVQuickKeysView::quickKeyTools() const
{
    QuickKeyTools tools;
    for (const CLVQuickKeyView *key : keys_) {
        if (key->userTool())
            tools.push_back(*key->userTool());
    }
    return tools;
}

PlistArray CLVQuickKeysView::quickKeysDicts() const
{
    PlistArray dictionaries;
    for (const CLVUserTool &tool : quickKeyTools())
        dictionaries.append(PlistValue(tool.propertyListRepresentation()));
    return dictionaries;
}

// Compares two sets regardless of order. Each held tool can answer for one given tool: if a tool
// is given twice but held once, the second search finds its partner taken and the answer is false.
// With equal counts, matching all the given tools also uses up all the held ones. An empty list
// never matches, even on an empty keyboard.
bool CLVQuickKeysView::quickKeysMatch(const QuickKeyTools &tools) const
{
    if (tools.empty())
        return false;
    const QuickKeyTools held = quickKeyTools();
    if (held.size() != tools.size())
        return false;
    std::vector<bool> taken(held.size(), false);
    for (const CLVUserTool &tool : tools) {
        bool matched = false;
        for (std::size_t i = 0; i < held.size() && !matched; ++i) {
            if (!taken[i] && tool.targetMatches(held[i])) {
                taken[i] = true;
                matched = true;
            }
        }
        if (!matched)
            return false;
    }
    return true;
}

bool CLVQuickKeysView::anyQuickKeysPresent() const
{
    return std::any_of(keys_.begin(), keys_.end(), [](const CLVQuickKeyView *key) { return key->userTool().has_value(); });
}

bool CLVQuickKeysView::anyQuickKeysSelected() const
{
    return std::any_of(keys_.begin(), keys_.end(), [](const CLVQuickKeyView *key) { return key->selectedQuickKey(); });
}

// Both must hold for the same key: a filled key beside a selected empty one does not count.
bool CLVQuickKeysView::anyQuickKeysPresentAndSelected() const
{
    return std::any_of(keys_.begin(), keys_.end(), [](const CLVQuickKeyView *key) {
        return key->selectedQuickKey() && key->userTool().has_value();
    });
}

// Holding marks the keys whose tool is of the current class, possibly several, and leaves the
// others as they are. Releasing, or having no current class, clears the mark on all keys with a
// tool.
void CLVQuickKeysView::setHoldButtonOnUse(bool hold)
{
    const QString current = currentClassName();
    for (CLVQuickKeyView *key : keys_) {
        if (!key->userTool())
            continue;
        if (!hold || current.isEmpty())
            key->setHoldOnUseQuickKey(false);
        else if (key->userTool()->classStringUserTool() == current)
            key->setHoldOnUseQuickKey(true);
    }
}

// Moves the active mark to the keys whose tool is of the current class. A key that stops being
// active also loses its hold, so choosing another tool ends it. Without a current tool both marks
// are cleared; a tool with no class name keeps its marks while some tool is current.
void CLVQuickKeysView::selectedToolDidChange()
{
    const QString current = currentClassName();
    for (CLVQuickKeyView *key : keys_) {
        if (!key->userTool())
            continue;
        const QString &className = key->userTool()->classStringUserTool();
        if (current.isEmpty()) {
            key->setActiveQuickKey(false);
            key->setHoldOnUseQuickKey(false);
        } else if (!className.isEmpty()) {
            const bool active = className == current;
            key->setActiveQuickKey(active);
            if (!active)
                key->setHoldOnUseQuickKey(false);
        }
    }
}

} // namespace velloran
