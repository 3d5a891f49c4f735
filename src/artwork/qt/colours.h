// Colour arithmetic for the program's own looks: contrast as the accessibility guidelines
// reckon it, and mixtures of two colours.
#pragma once

#include <QColor>

namespace artwork {

// From 1 (the same) to 21 (black on white).
double Contrast(const QColor& a, const QColor& b);

// `from` moved towards `to` by `amount` (0: from, 1: to).
QColor Mixed(const QColor& from, const QColor& to, double amount);

// The first colour on the way from `from` to `towards` that stands out from `against` by
// at least `ratio`; `towards` itself if none does.
QColor ContrastingOn(const QColor& from, const QColor& towards, const QColor& against, double ratio);

}  // namespace artwork
