#pragma once
// What one run of the frame loop is asked to do; filled from the command line by the app and
// shared by the headless loop and the windowed loop.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct RunOptions {
    bool headless = false;
    int64_t frames = -1;       // stop after this many frames (-1: no limit)
    double seconds = -1;       // stop after this many game seconds (-1: no limit)
    std::string inputScript;   // JSON-lines scripted input ("" : none)
    std::string recordInput;   // write the live input to this JSON-lines file ("" : don't)
    std::string screenshotPath;  // with screenshotFrame: write a PNG of that frame, then exit
    int64_t screenshotFrame = -1;
    bool mute = false;         // no sound or music this run (the stored settings stay as they are)
    std::string audioOut;      // write what the mixer plays to this WAV file ("" : don't)
    // Earlier frames to capture on the way (a tour of screens in one run); each goes to
    // screenshotPath with "-FRAME" before the extension, and so does screenshotFrame then.
    std::vector<int64_t> moreScreenshotFrames;
    int windowWidth = 540;     // portrait phone proportions on the desktop
    int windowHeight = 960;
};

}  // namespace engine
