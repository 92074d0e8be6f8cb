#include "canvas/clipboard/CopySpecialText.h"

#include "application/AppSettingNames.h"
#include "model/graphic/CLVGraphic.h"
#include "model/path/periphery/PathTextExportHost.h"

#include <QClipboard>

namespace velloran {

namespace {

// The installed host's coordinate texts with the user's separator, for the length of one copy.
class CopySpecialExportHost final : public PathTextExportHost {
public:
    CopySpecialExportHost(PathTextExportHost &installed, QString separator)
        : installed_(installed), separator_(std::move(separator))
    {
        setSvgNumberPrecision(installed.svgNumberPrecision());
    }
    [[nodiscard]] std::optional<QString> across(double x, const CLVGraphic &graphic) const override
    {
        return installed_.across(x, graphic);
    }
    [[nodiscard]] std::optional<QString> down(double y, const CLVGraphic &graphic) const override
    {
        return installed_.down(y, graphic);
    }
    [[nodiscard]] QString textTableSeparatorString() const override { return separator_; }

private:
    PathTextExportHost &installed_;
    QString separator_;
};

// Installs the copy's host and puts the one it replaced back.
class ScopedCopySpecialHost {
public:
    explicit ScopedCopySpecialHost(const CopySpecialSettings &settings)
        : previous_(&pathTextExportHost()),
          host_(*previous_, textTableSeparatorString(settings.textTableSeparator)),
          inForce_(withPrecision(host_, settings))
    {
    }
    ScopedCopySpecialHost(const ScopedCopySpecialHost &) = delete;
    ScopedCopySpecialHost &operator=(const ScopedCopySpecialHost &) = delete;

private:
    static CopySpecialExportHost &withPrecision(CopySpecialExportHost &host, const CopySpecialSettings &settings)
    {
        if (settings.svgDigits)
            host.setSvgNumberPrecision(*settings.svgDigits);
        return host;
    }

    PathTextExportHost *previous_;
    CopySpecialExportHost host_;
    ScopedPathTextExportHost inForce_;
};

} // namespace

QString copySpecialText(const std::vector<std::shared_ptr<CLVGraphic>> &graphics, CopySpecialForm form,
                        const CopySpecialSettings &settings)
{
    const ScopedCopySpecialHost host(settings);
    QString text;
    bool first = true;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!graphic || !graphic->canExportText())
            continue;
        if (!first)
            text += u'\n';
        first = false;
        switch (form) {
        case CopySpecialForm::CoordinateList:
            graphic->textTextForGraphic(text);
            break;
        case CopySpecialForm::Table:
            graphic->tableTextForGraphic(text);
            break;
        case CopySpecialForm::SvgPathData:
            graphic->svgTextForGraphic(text);
            break;
        case CopySpecialForm::InterpolatedPoints:
            graphic->interpolateTextForGraphic(text);
            break;
        }
    }
    return text;
}

bool copySpecialToClipboard(const std::vector<std::shared_ptr<CLVGraphic>> &graphics, CopySpecialForm form,
                            const CopySpecialSettings &settings, QClipboard &clipboard)
{
    const QString text = copySpecialText(graphics, form, settings);
    if (text.isEmpty())
        return false;
    clipboard.setText(text);
    return true;
}

} // namespace velloran
