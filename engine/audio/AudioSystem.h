#pragma once
// Sound effects and music (a subsystem on SDL2 audio with SDL2_mixer). Sounds are content
// (sounds/effects/NAME.json, sounds/music/NAME.json), rendered ahead of use and played by name.
//
// Game code never touches the mixer: a play is stamped with the frame's clock and queued, and the
// mixer's thread takes the queue at the start of each buffer it mixes. So the game never waits on
// the audio thread, and with --audio-out the audio thread mixes a buffer only once the game has run
// past it: the file holds exactly what a listener would have heard, frame for frame, however fast a
// headless run goes. Which plays start (voice limits, pitch) is decided on the game side from the
// frame clock, so the event log ("Sound") is the same from run to run.
//
// With no audio device (headless, CI) the mixer runs on SDL's dummy driver; --audio-out runs it on
// SDL's disk driver at full speed instead and writes the mix to a WAV file. "Sound" and "Music" are
// stored settings (1 on, 0 off) kept across runs; --mute silences a run without touching them.
#include <memory>
#include <string>

#include "engine/core/Runtime.h"

namespace engine {

struct RunOptions;

/// How one play sounds: volume as a share of the sound's own, pan from -1 (left) to 1 (right).
struct SoundPlay {
    float volume = 1;
    float pan = 0;
};

class AudioSystem : public Subsystem {
public:
    static constexpr int Rate = 44100;
    /// Mixer channels for effects: the most sounds heard at once.
    static constexpr int Channels = 32;
    /// Samples per mixed buffer (per channel): about 12 ms at 44.1 kHz.
    static constexpr int BufferFrames = 512;
    /// Stored-settings keys of the player's choices.
    static constexpr const char* SoundKey = "Sound";
    static constexpr const char* MusicKey = "Music";

    struct Options {
        /// Silent for this run, whatever the stored settings say.
        bool mute = false;
        /// No window: the dummy driver, never a real device.
        bool headless = false;
        /// Write the mix to this WAV file (the disk driver, paced by the game).
        std::string audioOut;
    };

    /// Adds the subsystem for a run of the executable.
    static AudioSystem& Install(Runtime& runtime, const RunOptions& options);
    explicit AudioSystem(Options options);
    ~AudioSystem() override;

    /// The live audio system, or nullptr (none installed: tests, tools). One at a time.
    static AudioSystem* Current();

    /// Starts a sound by name. False when nothing starts: sound off or muted, an unknown sound, or the
    /// sound at its voice limit. Each start is written to the event log as "Sound".
    bool Play(const std::string& sound, const SoundPlay& play = {});
    /// Loops `loop` as the music, fading out the one before; "" stops the music. Remembered while the
    /// music is off, and started when it is turned back on.
    void PlayMusic(const std::string& loop);
    const std::string& MusicName() const;

    bool SoundOn() const;
    bool MusicOn() const;
    /// Turns effects (music) on or off and stores the choice.
    void SetSoundOn(bool on);
    void SetMusicOn(bool on);
    bool Muted() const;

    /// Whether the mixer is running (false: it could not start; the game plays on in silence).
    bool IsOpen() const;
    /// The SDL audio driver in use ("dummy", "disk", "pulseaudio", ...), or "".
    std::string Driver() const;
    /// Whether a sound of this name can be played (it is loaded and rendered if need be).
    bool Has(const std::string& sound);
    /// Plays of the sound still sounding by the frame clock.
    int Voices(const std::string& sound);
    /// Length of the sound in seconds (0: unknown).
    float Length(const std::string& sound);

    /// With --audio-out: waits until the mixer has mixed every whole buffer of the frames played so
    /// far (bounded; a live device is never waited for).
    void WaitForMixer();

    void BeginFrame() override;
    void Render() override;

    /// Lets the mixer finish the frames played so far, writes the --audio-out file and closes the
    /// device. Called by the destructor; safe to call twice.
    void Close();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
