/*
 * Computes a repeatable marble texture from hashed lattice points, with no stored state. The hash
 * feeds smoothly blended noise; four octaves of it bend a sine wave into veins, and a separate
 * finer sample adds the mottling.
 */
#include "artwork/qt/marble.h"

#include <cmath>
#include <cstdint>

namespace artwork::detail {
namespace {

// Integer hash of a lattice point mapped to [0, 1].
double LatticeValue(int x, int y)
{
    // The hash relies on unsigned wrap-around; signed overflow would be undefined.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<double>(h & 0xFFFFu) / 65535.0;
}

// The slope is zero at 0 and 1, so neighbouring noise cells join without a crease.
double Smooth(double t) { return t * t * (3.0 - 2.0 * t); }

double ValueNoise(double x, double y)
{
    // Rounding down, not towards zero, keeps the fraction in range for negative input: -0.3 gives
    // cell -1 and fraction 0.7.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const double tx = Smooth(x - fx);
    const double ty = Smooth(y - fy);
    const double top = LatticeValue(ix, iy) + (LatticeValue(ix + 1, iy) - LatticeValue(ix, iy)) * tx;
    const double bottom = LatticeValue(ix, iy + 1) + (LatticeValue(ix + 1, iy + 1) - LatticeValue(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

double Turbulence(double x, double y)
{
    double sum = 0.0;
    double amplitude = 0.5;
    double scale = 1.0;
    for (int octave = 0; octave < 4; ++octave) {
        sum += amplitude * ValueNoise(x * scale, y * scale);
        amplitude *= 0.5;
        scale *= 2.0;
    }
    // The amplitudes 0.5, 0.25, 0.125 and 0.0625 add up to 0.9375; dividing restores the range [0,
    // 1].
    return sum / 0.9375;
}

}  // namespace

double MarbleAt(double x, double y)
{
    // Veins: a sine wave across the plate, bent by turbulence; plus fine mottling.
    const double veins = 0.5 + 0.5 * std::sin(x * 0.30 + y * 0.18 + 6.0 * Turbulence(x / 9.0, y / 9.0));
    const double mottle = ValueNoise(x / 1.7 + 40.0, y / 1.7 + 17.0);
    return 0.7 * std::sqrt(veins) + 0.3 * mottle;
}

}  // namespace artwork::detail
