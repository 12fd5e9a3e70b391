#include "Engine/generator/TransitionShape.h"

#include <algorithm>

TransitionShape transitionShape(double smoothness, double low, double high)
{
    TransitionShape shape;
    shape.fraction = (smoothness - 50.0) * 0.015 + 0.75;
    shape.handle = low;
    if (shape.fraction >= 1.0) {
        const double x = shape.fraction - 1.0;
        const double t = x > 1.0 ? 0.75 : std::max(x, 0.0) - 0.25;
        shape.handle = t * 2.0 * (high - low) + (low + high) / 2.0;
        shape.fraction = 1.0;
    }
    return shape;
}
