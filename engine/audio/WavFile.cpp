// Writes a WAV file as samples arrive (little-endian on any machine, the header's sizes filled in on close)
// and reads 16-bit PCM files back, saying what is wrong with one that is not.
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Streams 16-bit samples into a PCM WAV file through WavWriter, and parses such a file back into
// WavData through ReadWav. Open puts down a 44-byte header with zero sizes, Write appends sample
// bytes behind it and counts them, and Close rewinds to write the header again from the final
// count. Numbers pass through the small put and get helpers a byte at a time, so the machine's own
// byte order never matters.
void Put16(std::FILE* f, uint16_t v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v & 0xff), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}
void Put32(std::FILE* f, uint32_t v) {
    Put16(f, static_cast<uint16_t>(v & 0xffff));
    Put16(f, static_cast<uint16_t>(v >> 16));
}
// The top byte is widened to unsigned before its shift, since a value of 128 or more moved up 24
// bits doesn't fit a signed int.
uint32_t Get32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Get16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

WavWriter::~WavWriter() {
    Close();
}

bool WavWriter::Open(const std::string& path, int rate, int channels, std::string& error) {
    Close();
    _file = std::fopen(path.c_str(), "wb");
    if (!_file) {
        error = "can't write the sound file \"" + path + "\"";
        return false;
    }
    _rate = rate;
    _channels = channels;
    _samples = 0;
    WriteHeader();
    return true;
}

void WavWriter::WriteHeader() {
    // The count covers all channels, at 2 bytes a sample: 48000 stereo frames are 96000 samples,
    // so data is 192000 and the RIFF size 192036.
    const uint32_t data = static_cast<uint32_t>(_samples * 2);
    // Rewriting from the start leaves the file position just behind the header, which is where the
    // first Write after Open has to land.
    std::fseek(_file, 0, SEEK_SET);
    std::fwrite("RIFF", 1, 4, _file);
    Put32(_file, 36 + data);
    std::fwrite("WAVEfmt ", 1, 8, _file);
    Put32(_file, 16);
    Put16(_file, 1);  // PCM
    Put16(_file, static_cast<uint16_t>(_channels));
    Put32(_file, static_cast<uint32_t>(_rate));
    Put32(_file, static_cast<uint32_t>(_rate * _channels * 2));
    Put16(_file, static_cast<uint16_t>(_channels * 2));
    Put16(_file, 16);
    std::fwrite("data", 1, 4, _file);
    Put32(_file, data);
}

void WavWriter::Write(const int16_t* samples, size_t count) {
    if (!_file) return;
    // Little-endian on disk, whatever the machine.
    _bytes.resize(count * 2);
    for (size_t i = 0; i < count; ++i) {
        // Going through unsigned keeps the two's complement bits: -2 becomes 0xFFFE and is stored
        // as FE FF.
        const auto v = static_cast<uint16_t>(samples[i]);
        _bytes[i * 2] = static_cast<unsigned char>(v & 0xff);
        _bytes[i * 2 + 1] = static_cast<unsigned char>(v >> 8);
    }
    std::fwrite(_bytes.data(), 1, _bytes.size(), _file);
    _samples += count;
}

void WavWriter::Close() {
    if (!_file) return;
    WriteHeader();
    std::fclose(_file);
    _file = nullptr;
}

bool ReadWav(const std::string& path, WavData& out, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = "can't read \"" + path + "\"";
        return false;
    }
    std::vector<unsigned char> bytes;
    unsigned char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "\"" + path + "\" is not a WAV file";
        return false;
    }
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = Get32(&bytes[at + 4]);
        const size_t body = at + 8;
        // A chunk may claim more bytes than the file holds, as in a cut-off recording, so reads
        // stay within what is there.
        const size_t avail = std::min<size_t>(size, bytes.size() - body);
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && avail >= 16) {
            if (Get16(&bytes[body]) != 1 || Get16(&bytes[body + 14]) != 16) {
                error = "\"" + path + "\" is not 16-bit PCM";
                return false;
            }
            out.channels = Get16(&bytes[body + 2]);
            out.rate = static_cast<int>(Get32(&bytes[body + 4]));
            haveFormat = true;
        } else if (std::memcmp(&bytes[at], "data", 4) == 0 && haveFormat) {
            // An odd last byte is dropped.
            out.samples.resize(avail / 2);
            for (size_t i = 0; i < out.samples.size(); ++i)
                out.samples[i] = static_cast<int16_t>(Get16(&bytes[body + i * 2]));
            return true;
        }
        // Chunks are padded to an even length: after a body of 5 bytes the next chunk starts 6
        // bytes on.
        at = body + size + (size & 1);
    }
    error = "\"" + path + "\" has no sound data";
    return false;
}

}  // namespace engine
