// The font writers over a range of styled text: size, scale, step, trait, font and family. A
// run without a font is treated as having the fall-back font (textFallbackFont); a run whose
// font does not convert keeps its font. Like the other range edits they register no undo.
#pragma once

#include "model/archive/CLVRange.h"

#include <QFont>
#include <QString>

#include <cstdint>

namespace velloran {

class TextStorage;
struct TextServices;

// Each returns whether it grew some font, which drives the caller's refit of its box.
// The size as given; grew: a new size above the old size truncated to whole points.
bool setFontSizeInRange(Index location, Index length, TextStorage &storage, double size);
// The old size times the factor, rounded to whole points when asked; grew: above the old size.
bool scaleFontSizeInRange(Index location, Index length, TextStorage &storage, bool round, double factor);
// The old size truncated to whole points, plus the step; grew: above the truncated size.
bool stepFontSizeInRange(double step, Index location, Index length, TextStorage &storage);

// The first run decides the direction: when its font lacks the trait, every run gets it, else
// every run loses it.
void toggleFontTraitInRange(std::uint64_t trait, Index location, Index length, TextStorage &storage);
void setFontTraitInRange(std::uint64_t trait, bool add, Index location, Index length, TextStorage &storage);

// The font on every run, on the characters it can show only: a run it does not cover entirely
// keeps its old font elsewhere, and the warning "Caution: Some Characters Unchanged." is shown
// once through the services' alerts. Unless quiet, the alerts are told the font changed.
void setFontInRange(const QFont &font, Index location, Index length, TextStorage &storage, bool quiet,
                    const TextServices &services);
// Each run's font (or the fall-back) converted to the family, on the characters the new font
// can show, with the same warning; runs whose font has no such family are left alone.
void setFontFamilyInRange(const QString &family, Index location, Index length, TextStorage &storage,
                          const TextServices &services);

} // namespace velloran
