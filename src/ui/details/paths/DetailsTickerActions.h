// The field actions of a pattern ticker's "GridTicker" page: the tick interval, height, offset
// and phase, each a step when it moves by more than 0.001, and the tick pattern pop-up. The offset
// field shows the stored offset negated: an entry b stores -b, a negative entry 0, so that the
// stored offset is never positive. After each change the ticker's drawing path is rebuilt when
// next drawn. The pattern is set through the ticker's PatternTickerRole.
#pragma once

#include <QString>

namespace velloran {

class CLVGDetailsDrawer;
struct DetailsFieldInput;

void gridTickerIntervalTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void gridTickerHeightTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void gridTickerOffsetTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void gridTickerPhaseTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
// The localised pattern name; the pattern in use changes nothing and sends no change.
void setTickerPatternFromString(CLVGDetailsDrawer &drawer, const QString &patternName);

} // namespace velloran
