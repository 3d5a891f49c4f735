// Deterministic marbled pattern that textures the button pictures.
#pragma once

namespace artwork::detail {

// Pattern value in [0, 1] at a point in logical pixels; the same point always gives the same
// value, so the pictures look identical on every run and at every ratio.
double MarbleAt(double x, double y);

}  // namespace artwork::detail
