/*
 * Measures wall-clock time with the Windows performance counter. Stopwatch reads the counter's
 * frequency once when it is built and measures from its latest Start. MedianMilliseconds times
 * each call of the work on its own and returns the median. Median does the same for times taken
 * elsewhere.
 */
#pragma once
// Median wall time of repeated runs, for the benchmark programs.
#include <windows.h>

#include <algorithm>
#include <vector>

namespace vx::bench {

// Wall time since Start, in milliseconds.
class Stopwatch {
public:
    Stopwatch() { QueryPerformanceFrequency(&frequency_); }
    void Start() { QueryPerformanceCounter(&start_); }
    double Milliseconds() const {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        // Ticks are divided by ticks per second: 25,000 ticks at 10,000,000 per second give 2.5
        // ms.
        return 1000.0 * static_cast<double>(now.QuadPart - start_.QuadPart) / static_cast<double>(frequency_.QuadPart);
    }

private:
    LARGE_INTEGER frequency_{}, start_{};
};

inline double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    // For an even count this takes the upper of the two middle values: four times give index 2.
    return times[times.size() / 2];
}

template <typename Work>
double MedianMilliseconds(int runs, Work&& work) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        work();
        QueryPerformanceCounter(&end);
        times.push_back(1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace vx::bench
