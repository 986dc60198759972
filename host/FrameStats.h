#pragma once

#include <string>
#include <vector>

namespace host {

// The CPU time the game thread spends in each frame, for --frame-stats.
class FrameStats {
public:
    struct Frame {
        double cpuMs = 0.0;
        double time = 0.0;  // simulated seconds at the frame's start
        std::string scene;  // what ran in it
    };

    // CPU time of the calling thread, in milliseconds
    static double threadCpuMs();

    void add(double cpuMs, double time, const std::string& scene);
    std::size_t count() const { return frames_.size(); }
    double medianMs() const;
    // the slowest frames, slowest first, at most n
    std::vector<Frame> slowest(std::size_t n) const;

private:
    std::vector<Frame> frames_;
};

}  // namespace host
