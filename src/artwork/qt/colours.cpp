/*
 * Reckons contrast from the relative luminance of two colours, and walks in small steps from one
 * colour to another until the contrast is enough; alpha plays no part in it.
 */
#include "artwork/qt/colours.h"

#include <algorithm>
#include <cmath>

namespace artwork {
namespace {

double Luminance(const QColor& colour)
{
    // Undoes the sRGB curve first, since the weights below hold only for linear light.
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

}  // namespace

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The 0.05 keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Mixed(const QColor& from, const QColor& to, double amount)
{
    const auto channel = [amount](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * amount)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

QColor ContrastingOn(const QColor& from, const QColor& towards, const QColor& against, double ratio)
{
    constexpr int kSteps = 20;
    // The amounts run 0, 0.05 and so on to 0.95, so a `from` that already stands out keeps its
    // channels.
    for (int step = 0; step < kSteps; ++step) {
        const QColor colour = Mixed(from, towards, static_cast<double>(step) / kSteps);
        if (Contrast(colour, against) >= ratio) return colour;
    }
    return towards;
}

}  // namespace artwork
