// The label text page ("LabelText"): its inner tabs (`lblTxtTabView`) "labelLabelTextTab" (the
// interval, the first value and step in the format in use, the precision with its stepper, the
// notation and the printf format), "fontLabelTextTab" (the labels' slant above the font
// controls), "styleLabelTextTab", "positionLabelTextTab" (start, length and angle of the line,
// the styled prefix and suffix) and "shadowLabelTextTab"; the font, style and shadow tabs are the
// label text's attribute set (DetailsTextAttributeTabs.h), loaded from its text. Only
// the inner tab shown is loaded; the one last chosen is remembered by the application
// ("LblTextInitialGDetailsTab", through DocumentApplicationHost) and shown again when the drawer first shows a label text. It reads
// the focus graphic's LabelTextDetailsRole (ui/details/DetailsPageRoles.h); the edits are the
// actions of DetailsLabelTextActions.h.
#include "ui/details/DetailsDrawerPages.h"

#include "foundation/LocalizedStrings.h"
#include "foundation/NumericEntry.h"
#include "model/document/DrawingEditContext.h"
#include "model/hosts/DocumentServices.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicRoles.h"
#include "model/properties/CLVLabelSequence.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsDrawerPage.h"
#include "ui/details/DetailsFieldColors.h"
#include "ui/details/DetailsFormPage.h"
#include "ui/details/DetailsFramePage.h"
#include "ui/details/text/DetailsLabelTextActions.h"
#include "ui/details/DetailsPageChoice.h"
#include "ui/details/DetailsReports.h"
#include "ui/details/text/DetailsTextAttributeTabs.h"
#include "ui/details/text/LabelAffixTextEdit.h"
#include "text/area/CLVTextArea.h"
#include "ui/details/DetailsPageRoles.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace velloran {

namespace {

// Writes the text unless the field shows it already, so that a reload while the user types
// keeps the cursor where it is.
void showText(QLineEdit &field, const QString &text)
{
    if (field.text() != text)
        field.setText(text);
}

// Builds its controls once in the constructor and afterwards fills just the visible inner tab in
// loadPage. User input leaves through the action functions, which get the drawer and change the
// model; the page itself keeps no label values apart from what its controls show.
class LabelTextPage final : public DetailsDrawerPage {
public:
    // The widget is made in the initialiser list because everything in the body is hung under it.
    explicit LabelTextPage(CLVGDetailsDrawer &drawer)
        : drawer_(drawer)
        , attributes_(drawer.labelTextAttributeTabs())
        , widget_(new QWidget)
    {
        widget_->setObjectName(QString::fromLatin1(DetailsPageId::kLabelText));
        auto *layout = new QVBoxLayout(widget_);
        layout->setContentsMargins(0, 0, 0, 0);
        title_ = new QLabel(clvLocalizedString(QStringLiteral("Labels")), widget_);
        title_->setObjectName(QStringLiteral("title"));
        QFont bold = title_->font();
        bold.setBold(true);
        title_->setFont(bold);
        layout->addWidget(title_);
        tabs_ = new QTabWidget(widget_);
        tabs_->setObjectName(QStringLiteral("lblTxtTabView"));
        layout->addWidget(tabs_);
        layout->addStretch();
        // The order of these calls is the order of the tabs: Labels, Font, Style, Position,
        // Shadow. The signal is connected after them, since adding the first tab to an empty
        // QTabWidget already changes the current index.
        buildLabelsTab();
        buildAttributeTabs();
        buildPositionTab();
        if (attributes_.shadowTab())
            tabs_->addTab(attributes_.shadowTab(), clvLocalizedString(QStringLiteral("Shadow")));
        // A tab the user chooses is loaded at once and remembered.
        QObject::connect(tabs_, &QTabWidget::currentChanged, tabs_, [this] {
            // loadPage may switch the tab itself when it restores the remembered one. Without this
            // test that switch would start another load inside the running one.
            if (!loading_)
                drawer_.syncGDetailsDrawer();
        });
    }

    QString pageIdentifier() const override { return QString::fromLatin1(DetailsPageId::kLabelText); }
    QWidget *pageWidget() override { return widget_; }

    // Returns false, with the controls untouched, when the graphic has no label role or there is
    // no layer to report in. Otherwise it settles which tab is shown, remembers it and loads it.
    bool loadPage(const DetailsPageLoad &load) override
    {
        auto *role = load.graphic ? load.graphic->role<LabelTextDetailsRole>() : nullptr;
        CLVLayer *layer = detailsReportLayer(load);
        if (!role || !layer)
            return false;
        // Set after the early return, so a refused load cannot leave the flag on and silence the
        // tab and stepper handlers.
        loading_ = true;
        DocumentApplicationHost *host = documentContextOf(load.document).services().application;
        // Restoring is tried on the first successful load alone; later loads keep the tab the user
        // is on.
        if (!shownBefore_ && host) {
            const std::optional<QString> remembered = host->lblTextInitialGDetailsTab();
            for (int index = 0; remembered && index < tabs_->count(); ++index) {
                // Tabs are matched by object name, not position, so the remembered choice survives
                // a missing Font or Shadow tab. A name that matches no tab leaves the current one.
                if (tabs_->widget(index)->objectName() == *remembered)
                    tabs_->setCurrentIndex(index);
            }
        }
        shownBefore_ = true;
        const QString shown = tabs_->currentWidget() ? tabs_->currentWidget()->objectName() : QString();
        // Comes after the restoring step; the other way round, the default tab would overwrite the
        // remembered one on the first load. A tab chosen by the user is stored here too, through
        // the load its signal starts, and an unchanged name is not written again.
        if (host && !shown.isEmpty() && host->lblTextInitialGDetailsTab() != shown)
            host->setLblTextInitialGDetailsTab(shown);
        const DetailsReporter report(editContextOf(load.document).displayDetails(), *layer);
        QWidget *tab = tabs_->currentWidget();
        // The page's own two tabs are filled here. Other tabs belong to the attribute set and
        // leave the colour wells as they are.
        if (tab == labelsTab_) {
            loadLabels(*role, report);
            drawer_.deactivateLabelTextColorWells();
        } else if (tab == positionTab_) {
            loadPosition(load, *role, report);
            drawer_.deactivateLabelTextColorWells();
        } else if (tab) {
            // The slant sits in the font tab but belongs to the label role, so the attribute set
            // does not load it. slant_ is not null here: the font tab is added to tabs_ only after
            // the field was made.
            if (tab == attributes_.fontTab())
                report.angle(*slant_, role->tickOrient());
            // The character attributes are the label text's own text's; the font tab marks the
            // run it shows, without an underline.
            if (auto *text = textAreaGraphicOf(load.graphic)) {
                const bool font = tab == attributes_.fontTab();
                // The old mark is removed before loading and the new one set after it, so that a
                // mark from an earlier load does not stay beside the current run.
                if (font)
                    text->clearInspectingRangeHighlight();
                attributes_.loadTab(tab->objectName(), *text);
                if (font) {
                    // Starts as "no range" and is filled in through the pointer.
                    CLVRange range{kNotFound, 0};
                    text->inspectingRange(&range);
                    text->highlightInspectingRange(range, false);
                }
            }
        }
        loading_ = false;
        return true;
    }

private:
    // Makes a tab with a form layout and hands the layout back through `form`. The identifier
    // becomes the object name, which is also what the application remembers, so changing it loses
    // the stored choice.
    QWidget *addTab(const char *identifier, const char *label, QFormLayout *&form)
    {
        auto *tab = new QWidget;
        tab->setObjectName(QString::fromLatin1(identifier));
        form = new QFormLayout(tab);
        form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        tabs_->addTab(tab, clvLocalizedString(QString::fromLatin1(label)));
        return tab;
    }
    // The field is made without a parent; adding the row to the form puts it under the tab widget,
    // which then owns it.
    QLineEdit *addField(QFormLayout &form, const char *name, const char *label, DetailsFieldActionFunction action)
    {
        auto *field = new QLineEdit;
        field->setObjectName(QString::fromLatin1(name));
        form.addRow(clvLocalizedString(QString::fromLatin1(label)), field);
        connectDetailsNumberField(drawer_, *field, action);
        return field;
    }
    // Like addField, but for styled text: the action takes the text itself instead of a
    // DetailsFieldInput. The closure holds `this`, so the page must live as long as the field can
    // report changes.
    LabelAffixTextEdit *addAffixField(QFormLayout &form, const char *name, const char *label,
                                      void (*action)(CLVGDetailsDrawer &, const AttributedText &))
    {
        auto *field = new LabelAffixTextEdit;
        field->setObjectName(QString::fromLatin1(name));
        form.addRow(clvLocalizedString(QString::fromLatin1(label)), field);
        field->setChangeAction([this, action](const AttributedText &text) { action(drawer_, text); });
        return field;
    }

    void buildLabelsTab()
    {
        QFormLayout *form = nullptr;
        labelsTab_ = addTab("labelLabelTextTab", "Labels", form);
        interval_ = addField(*form, "lbTxtIntervalTextField", "Interval", &lblTxtIntervalTextFieldAction);
        first_ = addField(*form, "lbTxtFirstTextField", "First", &lblTxtFirstTextFieldAction);
        step_ = addField(*form, "lbTxtStepTextField", "Step", &lblTxtStepTextFieldAction);
        precision_ = addField(*form, "lbTxtPrecisionTextField", "Precision", &lblTxtPrecisionTextFieldAction);
        precisionStepper_ = new QSpinBox;
        precisionStepper_->setObjectName(QStringLiteral("lbTxtPrecisionStepper"));
        precisionStepper_->setWrapping(false);
        precisionStepper_->setAccelerated(true);
        form->addRow(QString(), precisionStepper_);
        // The stepper writes its value into the field and runs the field's action.
        QObject::connect(precisionStepper_, &QSpinBox::valueChanged, precisionStepper_, [this](int value) {
            // A value set by a load must not come back as an edit.
            if (loading_)
                return;
            // setText does not emit textEdited, so this just shows the number; the model is
            // changed by the action called next.
            precision_->setText(QString::number(value));
            lblTxtPrecisionTextFieldAction(drawer_, DetailsFieldInput{double(value), std::nullopt});
        });
        notation_ = new QComboBox;
        notation_->setObjectName(QStringLiteral("lbTxtNotationFormPopupButton"));
        notation_->addItems(CLVLabelSequence::formLabelTextNameStrings());
        form->addRow(clvLocalizedString(QStringLiteral("Notation")), notation_);
        // textActivated is sent for a choice by the user, not for setCurrentText, so loadLabels
        // can set the notation without starting an edit.
        QObject::connect(notation_, &QComboBox::textActivated, notation_,
                         [this](const QString &name) { notationActionWithString(drawer_, name); });
        format_ = new QLineEdit;
        format_->setObjectName(QStringLiteral("lbTxtFormatStringTextField"));
        form->addRow(clvLocalizedString(QStringLiteral("Format")), format_);
        // Every change of the typed format is applied at once.
        QObject::connect(format_, &QLineEdit::textEdited, format_,
                         [this](const QString &text) { printfActionWithString(drawer_, text); });
    }

    // The font and style tabs of the label text's attribute set (DetailsTextAttributeTabs.h), the
    // labels' slant at the top of the font tab.
    void buildAttributeTabs()
    {
        QWidget *font = attributes_.fontTab();
        // The slant row needs a form layout. Without a font tab, or with another layout in it,
        // neither Font nor Style is added and slant_ stays null.
        auto *form = font ? qobject_cast<QFormLayout *>(font->layout()) : nullptr;
        if (!form)
            return;
        slant_ = new QLineEdit;
        slant_->setObjectName(QStringLiteral("lbTxtSlantTextField"));
        // Row 0 places the slant above the rows the attribute set has already put in the form.
        form->insertRow(0, clvLocalizedString(QStringLiteral("Slant")), slant_);
        connectDetailsNumberField(drawer_, *slant_, &lblTxtSlantTextFieldAction);
        tabs_->addTab(font, clvLocalizedString(QStringLiteral("Font")));
        if (attributes_.styleTab())
            tabs_->addTab(attributes_.styleTab(), clvLocalizedString(QStringLiteral("Style")));
    }

    // The four number fields describe the line on which the labels stand; the prefix and suffix
    // belong to the label sequence and use the affix editor.
    void buildPositionTab()
    {
        QFormLayout *form = nullptr;
        positionTab_ = addTab("positionLabelTextTab", "Position", form);
        x_ = addField(*form, "lbTxtXTextField", "Start X", &lblTxtXTextFieldAction);
        y_ = addField(*form, "lbTxtYTextField", "Start Y", &lblTxtYTextFieldAction);
        length_ = addField(*form, "lbTxtLengthTextField", "Length", &lblTxtLengthTextFieldAction);
        angle_ = addField(*form, "lbTxtAngleTextField", "Angle", &lblTxtAngleTextFieldAction);
        prefix_ = addAffixField(*form, "lbTxtPrefixTextField", "Prefix", &setLblTxtPrefixWithAttributedString);
        suffix_ = addAffixField(*form, "lbTxtSuffixTextField", "Suffix", &setLblTxtSuffixWithAttributedString);
    }

    // Fills the number controls from the sequence and enables either the precision controls or the
    // format field, depending on whether the notation is printf.
    void loadLabels(LabelTextDetailsRole &role, const DetailsReporter &report)
    {
        CLVLabelSequence &sequence = role.labelSequence();
        // A printf sequence without its own format takes the one in use (no step of its own).
        const bool printf = sequence.formLabelText() == kLabelFormPrintf;
        if (printf && !sequence.formatStr())
            sequence.setFormatStr(sequence.labelFormatStr());
        report.length(*interval_, role.intervalTicker());
        // First and step are written in the sequence's own format, so the fields look like the
        // labels, with the decimal point localised for display.
        first_->setText(localizeDecimalPoint(sequence.formattedLabelValue(sequence.firstValueLabelSequence())));
        step_->setText(localizeDecimalPoint(sequence.formattedLabelValue(sequence.deltaValueLabelSequence())));
        // Limited for the stepper only; the text field below shows the stored precision as it is.
        const int precision = int(std::clamp<std::int64_t>(sequence.precisionLabelSequence(), 0, kLabelMaxPrecision));
        precision_->setText(QString::number(sequence.precisionLabelSequence()));
        {
            // Changing the range can already move the value and emit valueChanged, so the stepper
            // is silenced for both calls.
            const QSignalBlocker blocker(precisionStepper_);
            // The range ends one above the present precision: 3 gives 0 to 4. It is set before the
            // value, because with an old range of 0 to 4 a new precision of 6 would be cut to 4.
            precisionStepper_->setRange(0, precision + 1);
            precisionStepper_->setValue(precision);
        }
        notation_->setCurrentText(CLVLabelSequence::formLabelTextName(sequence.formLabelText(), true).value_or(QString()));
        // In printf notation the format string decides the digits, so precision is locked and the
        // format field opened; in the other notations it is the reverse.
        precision_->setEnabled(!printf);
        precisionStepper_->setEnabled(!printf);
        format_->setEnabled(printf);
        // Goes through showText because this field is applied while the user types, and a reload
        // may arrive between two keystrokes.
        showText(*format_, printf ? sequence.formatStr().value_or(QString()) : clvLocalizedString(QStringLiteral("not in use")));
    }

    void loadPosition(const DetailsPageLoad &load, LabelTextDetailsRole &role, const DetailsReporter &report)
    {
        report.across(*x_, role.startLabelPoint().x);
        report.down(*y_, role.startLabelPoint().y);
        report.length(*length_, role.lengthLabelText());
        // Must come before tmpAlongAngle(), which returns what this call has prepared.
        role.primeTmpAlongAngle();
        report.angle(*angle_, role.tmpAlongAngle());
        // The lock colour is given to the fields for the line's place, length and angle; the
        // prefix and suffix keep theirs, as they do not move the line.
        for (QLineEdit *field : {x_, y_, length_, angle_})
            setDetailsFieldTextColor(*field, load.lockTextColor);
        prefix_->setAttributedText(role.labelSequence().prefixAttrStr());
        suffix_->setAttributedText(role.labelSequence().suffixAttrStr());
    }

    CLVGDetailsDrawer &drawer_;
    // Borrowed from the drawer. Its tab widgets are not made here, but adding them to tabs_ makes
    // them children of this page's tab widget.
    DetailsTextAttributeTabs &attributes_;
    // The root of the page, made without a parent. The controls below are reached by raw pointers
    // and belong to Qt's parent tree, so the page deletes none of them.
    QWidget *widget_;
    QLabel *title_ = nullptr;
    QTabWidget *tabs_ = nullptr;
    QWidget *labelsTab_ = nullptr;
    QWidget *positionTab_ = nullptr;
    QLineEdit *interval_ = nullptr;
    QLineEdit *first_ = nullptr;
    QLineEdit *step_ = nullptr;
    QLineEdit *precision_ = nullptr;
    QSpinBox *precisionStepper_ = nullptr;
    QComboBox *notation_ = nullptr;
    QLineEdit *format_ = nullptr;
    // Null when the attribute set offers no font tab with a form layout.
    QLineEdit *slant_ = nullptr;
    QLineEdit *x_ = nullptr;
    QLineEdit *y_ = nullptr;
    QLineEdit *length_ = nullptr;
    QLineEdit *angle_ = nullptr;
    LabelAffixTextEdit *prefix_ = nullptr;
    LabelAffixTextEdit *suffix_ = nullptr;
    // True while loadPage fills the controls. The tab and stepper handlers test it to tell the
    // page's own changes from the user's.
    bool loading_ = false;
    // Set by the first successful load, even if there was no application host to ask then, and not
    // reset.
    bool shownBefore_ = false;
};

} // namespace

// Appends the page to the list, which owns it. The page keeps a reference to the drawer, so the
// drawer must outlive it.
void addLabelTextDetailsPages(CLVGDetailsDrawer &drawer, std::vector<std::unique_ptr<DetailsDrawerPage>> &pages)
{
    pages.push_back(std::make_unique<LabelTextPage>(drawer));
}

} // namespace velloran
