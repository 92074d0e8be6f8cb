// The turned-rectangle pages: "Math" (shapes drawn from a function in a turned rectangle, read
// through MathShapeDetailsRole: the rectangle, the cubic segments and up to two variables, each
// under its own title or "NA") and "RotRect" (rotated rectangles and ovals, read through
// RotatedRectAngleRole). Their fields edit the shape (DetailsShapeRoleActions.h): the rectangle's
// fields on both pages, the cubic segments and the variables on the math page.
#include "ui/details/DetailsDrawerPages.h"

#include "foundation/FormattedNumber.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/DrawingEditContext.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/GestureParameterRoles.h"
#include "ui/details/DetailsFieldColors.h"
#include "ui/details/DetailsFormPage.h"
#include "ui/details/DetailsFramePage.h"
#include "ui/details/DetailsPageRoles.h"
#include "ui/details/DetailsReports.h"
#include "ui/details/paths/DetailsShapeRoleActions.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include <array>

namespace velloran {

namespace {

// The rows both pages share: the rectangle's size, centre and angle.
struct TurnedRectFields {
    // All five pointers are null until the page's constructor fills them. report() dereferences
    // them without a test, so it may run only after that.
    QLineEdit *width = nullptr;
    QLineEdit *height = nullptr;
    QLineEdit *x = nullptr;
    QLineEdit *y = nullptr;
    QLineEdit *angle = nullptr;

    // Sizes go through the reporter's length(), but the centre goes through across() and down(),
    // since a position is reported per axis and not as a plain length. The angle is handed over in
    // radians.
    void report(const DetailsReporter &report, Point center, double width_, double height_, double radians) const
    {
        report.length(*width, width_);
        report.length(*height, height_);
        report.across(*x, center.x);
        report.down(*y, center.y);
        report.angle(*angle, radians);
    }
    // Lets both pages colour the shared rows in one loop. A row added to the struct must be added
    // here too, or it misses the lock colour.
    [[nodiscard]] std::array<QLineEdit *, 5> all() const { return {width, height, x, y, angle}; }
};

// Builds the shared rows in its constructor, which runs before that of the derived page, so rows a
// derived page adds come after them. The protected constructor keeps it from being used as a page
// by itself.
class TurnedRectPage : public DetailsFormPage {
protected:
    TurnedRectPage(CLVGDetailsDrawer &drawer, const char *identifier, const char *prefix)
        : DetailsFormPage(drawer, QString::fromLatin1(identifier))
    {
        // The prefix keeps the object names of the two pages apart: "rotRect" gives
        // "rotRectTitleTextField", and "mathRotRect" gives "mathRotRectTitleTextField".
        title()->setObjectName(QString::fromLatin1(QByteArray(prefix) + "TitleTextField"));
        const auto typed = [this, prefix](const char *name, const char *label, DetailsFieldActionFunction action) {
            // The joined name is a temporary that lives until the end of this full expression, so
            // the pointer from constData() is good during the call but must not be kept after it.
            return addNumberField((QByteArray(prefix) + name).constData(), label, action);
        };
        // The same rotRect actions are wired on both pages, so a change to one of them affects
        // math shapes as well as rotated rectangles and ovals.
        rect_.width = typed("WidthTextField", "Width", rotRectWidthTextFieldAction);
        rect_.height = typed("HeightTextField", "Height", rotRectHeightTextFieldAction);
        rect_.x = typed("XTextField", "Center X", rotRectXTextFieldAction);
        rect_.y = typed("YTextField", "Center Y", rotRectYTextFieldAction);
        rect_.angle = typed("AngleTextField", "Angle", rotRectAngleTextFieldAction);
    }
    TurnedRectFields rect_;
};

class MathPage final : public TurnedRectPage {
public:
    explicit MathPage(CLVGDetailsDrawer &drawer)
        : TurnedRectPage(drawer, "Math", "mathRotRect")
    {
        segments_ = addNumberField("mathCubicSegmentsTextField", "Segments", mathCubicSegmentsTextFieldAction);
        // These rows are put together by hand because their titles change with the shape: the
        // labels are kept in titles_ for loadVariable to rewrite.
        for (int i = 0; i < 2; ++i) {
            // The page widget is the Qt parent and deletes the label, so the pointer kept here
            // owns nothing.
            titles_[i] = new QLabel(pageWidget());
            titles_[i]->setObjectName(i == 0 ? QStringLiteral("mathVariable1Title") : QStringLiteral("mathVariable2Title"));
            variables_[i] = new QLineEdit(pageWidget());
            variables_[i]->setObjectName(i == 0 ? QStringLiteral("mathVariable1TextField")
                                                : QStringLiteral("mathVariable2TextField"));
            connectDetailsNumberField(drawer, *variables_[i],
                                      i == 0 ? mathRotRectVariable1TextFieldAction : mathRotRectVariable2TextFieldAction);
            form()->addRow(titles_[i], variables_[i]);
        }
    }
    // Returns false before a field is touched when the graphic, its role or its layer is not
    // there, so a refused load leaves the earlier texts in place.
    bool loadPage(const DetailsPageLoad &load) override
    {
        auto *math = load.graphic ? load.graphic->role<MathShapeDetailsRole>() : nullptr;
        CLVLayer *layer = detailsReportLayer(load);
        if (!math || !layer)
            return false;
        const DetailsReporter report(editContextOf(load.document).displayDetails(), *layer);
        rect_.report(report, math->centerRotatedRect(), math->widthRotatedRect(), math->heightRotatedRect(),
                     math->angleRotatedRect());
        setStringValueFittingField(*title(), load.graphic->graphicClass().typeNameForMenu());
        segments_->setText(QString::number(math->cubicSegments()));
        // A shape that takes no segment input still shows its count, but in a disabled field.
        segments_->setEnabled(math->acceptsCubicSegmentsInput());
        loadVariable(0, math->titleVariable1(), math->mathVariable1(), math->variable1Formatter());
        loadVariable(1, math->titleVariable2(), math->mathVariable2(), math->variable2Formatter());
        for (QLineEdit *shown : rect_.all())
            setDetailsFieldTextColor(*shown, load.lockTextColor);
        // These three fields are not part of rect_.all(), so they get their colour separately.
        for (QLineEdit *shown : {segments_, variables_[0], variables_[1]})
            setDetailsFieldTextColor(*shown, load.lockTextColor);
        return true;
    }

private:
    // A function without the variable shows "NA" over a disabled 0.
    void loadVariable(int index, const std::optional<QString> &title, double value, const NumberFormatter &formatter)
    {
        titles_[index]->setText(title ? *title : clvLocalizedString(QStringLiteral("NA")));
        variables_[index]->setText(formattedNumberString(formatter, title ? value : 0));
        // Set on each load and in both directions, so a field disabled for one shape is enabled
        // again for the next shape that has the variable.
        variables_[index]->setEnabled(title.has_value());
    }

    QLineEdit *segments_ = nullptr;
    std::array<QLabel *, 2> titles_{};
    std::array<QLineEdit *, 2> variables_{};
};

// Adds no rows of its own: it fills the five shared ones from RotatedRectAngleRole, where the math
// page reads them from its own role.
class RotRectPage final : public TurnedRectPage {
public:
    explicit RotRectPage(CLVGDetailsDrawer &drawer) : TurnedRectPage(drawer, "RotRect", "rotRect") {}
    bool loadPage(const DetailsPageLoad &load) override
    {
        auto *rotated = load.graphic ? load.graphic->role<RotatedRectAngleRole>() : nullptr;
        CLVLayer *layer = detailsReportLayer(load);
        if (!rotated || !layer)
            return false;
        const DetailsReporter report(editContextOf(load.document).displayDetails(), *layer);
        rect_.report(report, rotated->centerRotatedRect(), rotated->widthRotatedRect(), rotated->heightRotatedRect(),
                     rotated->angleRotatedRect());
        setStringValueFittingField(*title(), load.graphic->graphicClass().typeNameForMenu());
        for (QLineEdit *shown : rect_.all())
            setDetailsFieldTextColor(*shown, load.lockTextColor);
        return true;
    }
};

} // namespace

// The caller's vector takes ownership of both pages, the math page ahead of the rotated
// rectangle's.
void addMathDetailsPages(CLVGDetailsDrawer &drawer, std::vector<std::unique_ptr<DetailsDrawerPage>> &pages)
{
    pages.push_back(std::make_unique<MathPage>(drawer));
    pages.push_back(std::make_unique<RotRectPage>(drawer));
}

} // namespace velloran
