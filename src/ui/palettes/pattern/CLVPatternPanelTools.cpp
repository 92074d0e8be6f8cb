// The pattern palette's pixel editor and its tool grid: arrow and hand in the top row, pencil
// and rectangle below (with Control, Alt or Meta held the lower two fill instead). A tool serves
// one press in the editor and the arrow comes back, unless a double click made it stick.
#include "ui/palettes/pattern/CLVPatternPanel.h"

#include "foundation/LocalizedStrings.h"
#include "platform/Bundle.h"
#include "ui/palettes/pattern/CLVPatternView.h"
#include "ui/panels/CLVColorWell.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QIcon>
#include <QMouseEvent>
#include <QToolButton>

namespace velloran {

namespace {

constexpr int kPatternToolColumns = 2;

struct PatternToolCell {
    const char *icon;
    const char *tip;
};
// By row, then column.
constexpr PatternToolCell kPatternToolCells[] = {
    {"Tool-0000-Arrow", "Choose the focus pixel; with Control, Alt or Meta pick up its colour; drag to drag the pattern out"},
    {"Tool-0101-Hand", "Roll the pattern around its edges"},
    {"Tool-0900-Pencil", "Paint pixels; with Control, Alt or Meta fill the touching area of one colour"},
    {"Tool-0401-Rectangle", "Paint a rectangle of pixels; with Control, Alt or Meta change every pixel of one colour"},
};

// A double click on a tool makes it stick.
class PatternToolButton final : public QToolButton {
public:
    PatternToolButton(QWidget *parent, std::function<void()> doubleClicked)
        : QToolButton(parent), doubleClicked_(std::move(doubleClicked))
    {
    }

protected:
    // The first click of the two chose the tool; the second only makes it stick.
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        event->accept();
        doubleClicked_();
    }

private:
    std::function<void()> doubleClicked_;
};

} // namespace

void CLVPatternPanel::makePatternEditor(QWidget *content)
{
    patternView_ = new CLVPatternView(*this, content);
    // The painting tools start with black paint, so that the first stroke shows.
    if (!paintWell_->color())
        paintWell_->setColor(Color::gray(0));
    patternView_->setFixedSize(128, 128);
    toolButtons_ = new QWidget(content);
    auto *grid = new QGridLayout(toolButtons_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    toolGroup_ = new QButtonGroup(toolButtons_);
    toolGroup_->setExclusive(true);
    int id = 0;
    for (const PatternToolCell &cell : kPatternToolCells) {
        auto *button = new PatternToolButton(toolButtons_, [this] { setStickPatternTool(true); });
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setFixedSize(28, 28);
        button->setIconSize(QSize(22, 22));
        button->setToolTip(clvLocalizedString(QString::fromLatin1(cell.tip)));
        const QString path = Bundle::main().pathForResource(QStringLiteral("icons/") + QLatin1String(cell.icon),
                                                            QStringLiteral("png"));
        if (!path.isEmpty())
            button->setIcon(QIcon(path));
        toolGroup_->addButton(button, id);
        grid->addWidget(button, id / kPatternToolColumns, id % kPatternToolColumns);
        ++id;
    }
    toolGroup_->button(0)->setChecked(true);
    // The grid keeps its cells together rather than spreading them over the palette's width.
    toolButtons_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(toolGroup_, &QButtonGroup::idClicked, this,
            [this](int clicked) { selectPatternToolCell(clicked / kPatternToolColumns, clicked % kPatternToolColumns); });
}

int CLVPatternPanel::patternToolRow() const
{
    return toolGroup_ && toolGroup_->checkedId() >= 0 ? toolGroup_->checkedId() / kPatternToolColumns : 0;
}

int CLVPatternPanel::patternToolColumn() const
{
    return toolGroup_ && toolGroup_->checkedId() >= 0 ? toolGroup_->checkedId() % kPatternToolColumns : 0;
}

void CLVPatternPanel::selectPatternToolCell(int row, int column)
{
    if (!toolGroup_)
        return;
    if (QAbstractButton *button = toolGroup_->button(row * kPatternToolColumns + column))
        button->setChecked(true);
    if (row == 0 && column == 0)
        patternView_->stopTrackingPatternView();
    else
        patternView_->beginTrackingPatternView();
    stickPatternTool_ = false;
}

void CLVPatternPanel::resetPatternTools()
{
    if (!toolGroup_)
        return;
    toolGroup_->button(0)->setChecked(true);
    stickPatternTool_ = false;
    patternView_->stopTrackingPatternView();
}

std::optional<Color> CLVPatternPanel::focusPixelPatternColor() const
{
    return focusWell_ ? focusWell_->color() : std::nullopt;
}

} // namespace velloran
