/*
 * Compares the edge rows of a grabbed caption image with the colours worked out from the
 * gradient's two ends. captionGradientIs asks gradientAt for the expected colour and near for the
 * verdict, and adds to a failure which edge was wrong.
 */
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <gmock/gmock.h>

// Checks a vertical caption gradient by its first and last rows: each row
// should carry the colour the gradient gives at the row's middle.
inline QColor gradientAt(const QColor &start, const QColor &stop, double t)
{
    // Adding 0.5 before the cut to int rounds to the nearest value: from 240 to 40 at t = 0.25
    // gives 190.5, so 190.
    auto mix = [t](int a, int b) { return int(a + (b - a) * t + 0.5); };
    return QColor(mix(start.red(), stop.red()), mix(start.green(), stop.green()),
                  mix(start.blue(), stop.blue()));
}

inline testing::AssertionResult near(const QColor &actual, const QColor &expected)
{
    const int tolerance = 2;
    if (qAbs(actual.red() - expected.red()) <= tolerance &&
        qAbs(actual.green() - expected.green()) <= tolerance &&
        qAbs(actual.blue() - expected.blue()) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "pixel " << actual.name().toStdString() << ", expected "
                                       << expected.name().toStdString();
}

inline testing::AssertionResult captionGradientIs(const QImage &image, const QRect &panel,
                                                  const QColor &start, const QColor &stop)
{
    // right() is the last column inside the panel, so a panel 200 wide starting at 0 is read at x
    // = 198.
    const int x = panel.right() - 1;
    // With 30 rows the top row is expected at t = 0.5 / 30, about 0.017, and the bottom one at
    // 29.5 / 30, about 0.983.
    const double h = panel.height();
    testing::AssertionResult top =
        near(image.pixelColor(x, panel.top()), gradientAt(start, stop, 0.5 / h));
    if (!top)
        return top << " at the top edge";
    testing::AssertionResult bottom =
        near(image.pixelColor(x, panel.bottom()), gradientAt(start, stop, (h - 0.5) / h));
    if (!bottom)
        return bottom << " at the bottom edge";
    return testing::AssertionSuccess();
}
