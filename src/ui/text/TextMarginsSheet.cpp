/*
 * Builds a modal form around one number field and two buttons that accept or reject the dialog. A
 * caller's margin goes in through setMargin and comes back out through margin, with the spin box
 * as the one place it is held.
 */
#include "ui/text/TextMarginsSheet.h"

#include "foundation/LocalizedStrings.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include <cmath>

namespace velloran {

TextMarginsSheet::TextMarginsSheet(double margin, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(clvLocalizedString(QStringLiteral("Text Margins")));
    setObjectName(QStringLiteral("TextMarginsSheet"));
    field_ = new QDoubleSpinBox(this);
    field_->setObjectName(QStringLiteral("TextMarginsField"));
    // The range and decimals come before setMargin: the spin box's default top of 99.99 would cut
    // a margin of 120, while this range lets it through and turns 200 into 144.
    field_->setRange(0, kTextMarginsLimit);
    field_->setDecimals(2);
    field_->setSingleStep(1);
    field_->setSuffix(QStringLiteral(" pt"));
    field_->setAccessibleName(clvLocalizedString(QStringLiteral("Left and right margins")));
    setMargin(margin);

    auto *form = new QFormLayout;
    form->addRow(clvLocalizedString(QStringLiteral("Left and right margins:")), field_);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

double TextMarginsSheet::margin() const
{
    return field_->value();
}

void TextMarginsSheet::setMargin(double margin)
{
    // NaN and infinities become 0.
    field_->setValue(std::isfinite(margin) ? margin : 0);
}

} // namespace velloran
