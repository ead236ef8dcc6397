#pragma once
// Starts a private Xvfb display for the visual tests and stops it again, so they run on machines
// without a screen. Available() is false when Xvfb is not installed.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

extern char** environ;

class VirtualDisplay {
public:
    VirtualDisplay() {
        const char* candidates[] = {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"};
        for (const char* c : candidates)
            if (std::filesystem::exists(c)) _binary = c;
        if (_binary.empty()) return;
        // A display number nobody holds: no lock file and no socket.
        for (int n = 80 + static_cast<int>(::getpid() % 100); n < 400; ++n) {
            const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            if (std::filesystem::exists(lock) || std::filesystem::exists(socket)) continue;
            const std::string name = ":" + std::to_string(n);
            const char* argv[] = {_binary.c_str(), name.c_str(), "-screen", "0",
                                  "1280x1280x24",  "-nolisten",  "tcp",     nullptr};
            if (posix_spawn(&_pid, _binary.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ) !=
                0) {
                _pid = 0;
                return;
            }
            for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (std::filesystem::exists(socket)) {
                _display = name;
                const char* old = std::getenv("DISPLAY");
                _previous = old ? old : "";
                _hadPrevious = old != nullptr;
                ::setenv("DISPLAY", _display.c_str(), 1);
                return;
            }
            Stop();  // lost a race for this number; try the next
        }
    }
    ~VirtualDisplay() {
        Stop();
        if (_hadPrevious)
            ::setenv("DISPLAY", _previous.c_str(), 1);
        else
            ::unsetenv("DISPLAY");
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool Installed() const { return !_binary.empty(); }
    bool Running() const { return !_display.empty(); }
    const std::string& Name() const { return _display; }

private:
    void Stop() {
        if (_pid > 0) {
            ::kill(_pid, SIGTERM);
            int status = 0;
            ::waitpid(_pid, &status, 0);
        }
        _pid = 0;
    }
    std::string _binary, _display, _previous;
    bool _hadPrevious = false;
    pid_t _pid = 0;
};
