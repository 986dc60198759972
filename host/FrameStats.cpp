/*
 * Collects one CPU time per frame and sums them up as a median and a list of the slowest. Both
 * work on copies, so frames_ keeps its recording order.
 */
#include "host/FrameStats.h"

#include <algorithm>
#include <ctime>

namespace host {

double FrameStats::threadCpuMs() {
    timespec now{};
    // This clock counts the calling thread alone, so sleeping and other threads' work are left
    // out.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void FrameStats::add(double cpuMs, double time, const std::string& scene) { frames_.push_back({cpuMs, time, scene}); }

double FrameStats::medianMs() const {
    if (frames_.empty()) return 0.0;
    std::vector<double> times;
    times.reserve(frames_.size());
    for (const Frame& frame : frames_) times.push_back(frame.cpuMs);
    const std::size_t middle = times.size() / 2;
    // Puts the middle value in place with no larger one before it. For 4, 1, 3, 2 the upper middle
    // is 3, the largest before it is 2, and the median is 2.5.
    std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(middle), times.end());
    const double upper = times[middle];
    if (times.size() % 2 == 1) return upper;
    const double lower = *std::max_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(middle));
    return (lower + upper) / 2;
}

std::vector<FrameStats::Frame> FrameStats::slowest(std::size_t n) const {
    std::vector<Frame> sorted = frames_;
    const std::size_t shown = std::min(n, sorted.size());
    // Only the first "shown" places are put in order.
    std::partial_sort(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(shown), sorted.end(),
                      [](const Frame& a, const Frame& b) { return a.cpuMs > b.cpuMs; });
    sorted.resize(shown);
    return sorted;
}

}  // namespace host
