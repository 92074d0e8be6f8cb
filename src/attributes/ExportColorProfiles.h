// The colour spaces export files are written in: their ICC profiles, made through Little CMS, and
// the conversion of the rendered drawing (sRGB) into the RGB spaces. The RGB profiles are those
// the program's colours convert with; the grey profile (gamma 2.2) and the CMYK profile are made
// here. The CMYK profile describes the program's own device CMYK: CMYK samples are made by the
// formula its colours convert with (ExportBitmaps.h, exact, so a CMYK colour of the drawing keeps
// its numbers), and the profile's tables tell colour-managed readers what those numbers look like.
#pragma once

#include <QByteArray>
#include <QImage>


namespace velloran {

enum class ExportProfile { SRGB, GenericRGB, DisplayP3, AdobeRGB, GenericGray, GenericCMYK };

// The profile's ICC bytes, made once per run; empty when Little CMS cannot make it.
[[nodiscard]] const QByteArray &exportIccProfile(ExportProfile profile);

// Converts an un-premultiplied sRGB picture (Format_RGBA8888, RGBX8888, RGBA64 or RGBX64) into
// the RGB space in place, alpha untouched. SRGB leaves it; GenericCMYK takes every pixel through
// the CMYK space and back (what a drawing made in device CMYK looks like in an RGB file). False
// for another format, a grey target, or when no transform could be made.
bool exportConvertRGBImage(QImage &image, ExportProfile target);

} // namespace velloran
