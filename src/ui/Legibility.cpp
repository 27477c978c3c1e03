/*
 * Measures colour contrast the way the accessibility guidelines do, and shifts a colour until it
 * reaches a wanted contrast. Channel and Luminance turn an sRGB colour into relative luminance.
 * ContrastRatio compares two luminances, and ReadableOn uses it to test each candidate on a
 * straight path toward the text colour.
 */
#include "ui/Legibility.h"

#include <algorithm>
#include <cmath>

namespace tacticon {

namespace {

// Turns a gamma-encoded channel in 0..1 into linear light. The lowest values are on a linear
// segment, the rest on a power curve.
double Channel(double value) {
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * Channel(rgb.redF()) + 0.7152 * Channel(rgb.greenF()) +
           0.0722 * Channel(rgb.blueF());
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double x = Luminance(a);
    const double y = Luminance(b);
    // Example: black and white have luminances 0 and 1, giving (1 + 0.05) / (0 + 0.05) = 21. The
    // order of a and b does not matter.
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

QColor ReadableOn(const QColor& colour, const QColor& base, const QColor& text, double minimum) {
    // A colour drawn with alpha is seen over the base: judge it, and move it, as seen.
    const QColor from = colour.toRgb();
    const QColor under = base.toRgb();
    const double alpha = from.alphaF();
    const QColor seen =
        QColor::fromRgbF(static_cast<float>(from.redF() * alpha + under.redF() * (1 - alpha)),
                         static_cast<float>(from.greenF() * alpha + under.greenF() * (1 - alpha)),
                         static_cast<float>(from.blueF() * alpha + under.blueF() * (1 - alpha)));
    const QColor to = text.toRgb();
    constexpr int kSteps = 32;
    // Thirty-three candidates, t = 0, 1/32, … 1. The first is the blended colour itself, so a
    // colour that already passes comes back unchanged, though opaque. Every candidate is tested
    // against the base.
    for (int step = 0; step <= kSteps; ++step) {
        const double t = static_cast<double>(step) / kSteps;
        const auto mix = [t](double a, double b) { return static_cast<float>(a + (b - a) * t); };
        const QColor candidate =
            QColor::fromRgbF(mix(seen.redF(), to.redF()), mix(seen.greenF(), to.greenF()),
                             mix(seen.blueF(), to.blueF()));
        if (ContrastRatio(candidate, under) >= minimum)
            return candidate;
    }
    return to;
}

} // namespace tacticon
