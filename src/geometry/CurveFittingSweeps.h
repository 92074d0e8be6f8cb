// The one-dimensional searches that shape a candidate cubic of the trail fit
// (CurveFittingTrail.h). Each varies one parameter of the candidate over a window of width
// `range` centred on its current value, in `steps` equal steps (steps + 1 candidates, from the
// low end to the high end), scores every candidate on samples of one stretch of the trail, and
// keeps the first candidate of the smallest score. The samples are taken once per sweep: they
// lie on the trail, whatever the candidate.
//
// When the first candidate's score is not positive (an exact fit, or no samples to score) the
// parameter is put back as it was and nothing else changes; otherwise the best value is set,
// the segment's cached data are dropped and it is marked curved and valid.
#pragma once

namespace velloran {

class CLVFitError;

// The length from the start to control 1, its direction kept: candidates length × (1 − w/2 +
// i·w/m), scored on the fractions 0.2 to 0.6.
void sweepLengthControl1(double range, int steps, CLVFitError &fitError);
// The length from the end to control 2, its direction kept; fractions 0.3 to 0.7.
void sweepLengthControl2(double range, int steps, CLVFitError &fitError);
// The direction from the start to control 1, its length kept: candidates direction − w/2 +
// i·w/m; fractions 0.1 to 0.4.
void sweepAngleControl1(double range, int steps, CLVFitError &fitError);
// The direction from the end to control 2, its length kept; fractions 0.6 to 0.9.
void sweepAngleControl2(double range, int steps, CLVFitError &fitError);
// The direction phi from the joint to the back segment's control 2, the up segment's control 1
// set at phi + pi, both lengths kept, so that the joint stays smooth. The sum of the back
// segment's score on 0.65 to 0.925 and the up segment's on 0.08 to 0.45 is minimised; both
// controls are put back when either first score is not positive.
void sweepSharedAngle(double range, int steps, CLVFitError &back, CLVFitError &up);

} // namespace velloran
