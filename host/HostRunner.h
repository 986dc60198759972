#pragma once

#include <map>
#include <string>
#include <vector>

namespace host {

struct HostOptions {
    std::string dataDir;            // store and writable files; empty: the user's data folder
    std::string resourceDir;        // asset search path; empty: "resources"
    std::string scriptFile;         // scripted input; empty: scriptText
    std::string scriptText;         // the script itself when no file is given; empty: none
    double durationSeconds = 30.0;  // simulated time before the host stops
    int width = 720;
    int height = 1280;
    std::string gameServer;                              // base address of the game server
    std::string supportServer;                           // base address of the customer-service server
    std::map<std::string, std::string> platformAnswers;  // answers of the desktop platform half
    std::string logLevel = "info";
    bool initialFocus = true;  // a real window gains focus right after the launch
    bool quiet = false;        // standard output keeps only the end lines; standard error only errors
    bool frameStats = false;   // the CPU time of the slowest frames and the median at the end

    // pictures of the frames
    std::string snapshotDir;            // empty: no pictures
    std::vector<double> snapshotTimes;  // seconds of simulated time with a picture
    int snapshotWidth = 0;              // 0: the view's size
    int snapshotHeight = 0;
};

// the largest picture side --snapshot-size takes, and the largest view side
constexpr int kMaxSnapshotSide = 16384;
constexpr int kMaxViewSide = 16384;
// the longest run: a simulated day
constexpr double kMaxDurationSeconds = 86400.0;
// the exit code of a run whose stored data did not reach the disk
constexpr int kStoreNotWrittenExitCode = 3;

// Plays the platform: makes the view, calls the start-up hook and the launch
// handler, runs the frame loop at a simulated 60 frames a second with the
// scripted input, and stops when the director ends or the time is up. Tells
// the run on standard output (see StoryLog) and, with a picture folder,
// writes a picture when a scene has taken over (its transition ended), at
// each time asked for and at the end. Pictures never change what the game
// does. The data folder is made when missing and must be writable. At the
// end the store is flushed, as a phone's store keeps every write, and the
// stored keys the run changed are told after the end line, marked when they
// did not reach the disk. Returns the process's exit code: 2 for bad options,
// script or folders, 3 when the stored data did not reach the disk (the last
// flush failed, or the store's file could not be used and the run kept its
// data in memory), 1 when the data folder is in use, the game could not start
// or a scripted tap or a picture failed, else 0.
int runHost(const HostOptions& options);

}  // namespace host
