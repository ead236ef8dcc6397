#pragma once
// 16-bit PCM WAV files: the mixer's output written as it plays (--audio-out), and read back by tests
// and tools that listen to a run.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace engine {

class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    /// Starts the file (replacing it); false with `error` when it can't be written.
    bool Open(const std::string& path, int rate, int channels, std::string& error);
    /// Appends interleaved samples.
    void Write(const int16_t* samples, size_t count);
    /// Writes the sizes into the header and closes the file; a file never closed still plays,
    /// as far as its header says.
    void Close();
    bool IsOpen() const { return _file != nullptr; }

private:
    void WriteHeader();
    std::FILE* _file = nullptr;
    int _rate = 0;
    int _channels = 0;
    uint64_t _samples = 0;
    std::vector<unsigned char> _bytes;
};

struct WavData {
    int rate = 0;
    int channels = 0;
    std::vector<int16_t> samples;  // interleaved
};

/// Reads a 16-bit PCM WAV file; false with `error` for anything else.
bool ReadWav(const std::string& path, WavData& out, std::string& error);

}  // namespace engine
