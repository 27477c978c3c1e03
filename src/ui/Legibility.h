#pragma once

#include <QColor>

namespace tacticon {

// The contrast of two colours as the web's accessibility guidelines measure it: the ratio of
// their relative luminances, each plus 0.05; 1 for equal colours, 21 for black on white.
double ContrastRatio(const QColor& a, const QColor& b);

// `colour` when it stands out from `base` by at least `minimum`; otherwise the first colour on
// the way from `colour` to `text` that does (`text` itself at the end of the way).
QColor ReadableOn(const QColor& colour, const QColor& base, const QColor& text,
                  double minimum = 4.5);

} // namespace tacticon
