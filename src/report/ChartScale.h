// The arithmetic of a chart's axes and bars, apart from any chart component: where the labels of
// an axis go and how wide a group of bars is.
#pragma once

#include <vector>

// The range an axis shows and the values that carry a label.
struct TAxisTicks {
    double Minimum = 0;
    double Maximum = 1;
    double Step = 1;
    int Decimals = 0; // decimals a label needs so that neighbouring labels differ
    std::vector<double> Values;
};

// Labels at round steps (1, 2, 2.5 or 5 times a power of ten), at most maxLabels of them over
// low..high. An end that is not kept moves out to the next step; a kept end stays as given and
// the labels start at the first step inside. An empty or turned range becomes one step wide.
TAxisTicks RoundAxisTicks(double low, double high, bool keepLow, bool keepHigh, int maxLabels);

// Labels every step from low up to high (a step of 0 or less gives round steps).
TAxisTicks SteppedAxisTicks(double low, double high, double step, int maxLabels);

// The width, in axis units, of the group of bars at one x position: barWidthPercent of the room
// each of the points has on an axis of the given length. At least one point's room is assumed.
double BarGroupWidth(double axisLength, int points, int barWidthPercent);
