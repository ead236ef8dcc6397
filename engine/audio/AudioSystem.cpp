// The mixer behind the audio subsystem: per-sound voice limits and gaps, a loudness budget that lets a
// crowd of sounds in quieter instead of clipping, five pitch variants rendered ahead of use, pan, and a
// command queue the audio thread drains per buffer; the disk driver feeds the WAV writer (--audio-out).
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>

#include "engine/audio/MusicLoop.h"
#include "engine/audio/SoundEffect.h"
#include "engine/audio/Synth.h"
#include "engine/audio/WavFile.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/platform/RunOptions.h"
#include "engine/storage/StoredSettings.h"

namespace engine {

namespace {

AudioSystem* g_current = nullptr;

/// Each sound is rendered at a few pitches spread over its variation; a play takes one at random.
constexpr int kVariants = 5;
/// Seconds the old music takes to fade when another starts or the music stops.
constexpr float kMusicFade = 0.4f;
/// The loudest the mix may get, as a share of full scale: every play's peak is counted against it,
/// so however many sounds meet, their sum can't clip.
constexpr float kCeiling = 0.98f;
/// A play that would have to be quieter than this share of full scale to fit is dropped instead.
constexpr float kLeastHeard = 0.03f;

int16_t ToSample(float s) {
    return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
}

struct Sound {
    bool loaded = false;
    bool missing = false;
    SoundEffect effect;
    std::array<std::vector<int16_t>, kVariants> data;  // stereo, all rendered together
    std::array<Mix_Chunk*, kVariants> chunks{};
    std::array<int64_t, kVariants> frames{};  // length in sample frames
    std::deque<int64_t> endings;              // frame clock at which each play ends
    int64_t lastStart = INT64_MIN / 2;
};

struct Music {
    bool loaded = false;
    bool missing = false;
    std::vector<int16_t> data;  // stereo loop
};

enum class CommandKind { Play, Music, StopSounds };

struct Command {
    int64_t stamp = 0;
    CommandKind kind = CommandKind::Play;
    Mix_Chunk* chunk = nullptr;
    int volume = MIX_MAX_VOLUME;
    uint8_t left = 255, right = 255;
    const std::vector<int16_t>* music = nullptr;
};

}  // namespace

struct AudioSystem::Impl {
    AudioSystem::Options options;
    bool open = false;
    bool subsystemStarted = false;
    bool soundOn = true;
    bool musicOn = true;
    std::string musicName;
    std::string driver;
    std::map<std::string, Sound> sounds;
    std::map<std::string, Music> music;
    uint32_t random = 0x2545f491u;  // the sounds' own stream, so sound never shifts the game's draws
    int64_t clock = 0;              // the frame's time in sample frames
    struct Voice {
        int64_t end;  // frame clock at which it has surely left its channel
        float peak;   // its loudest sample, as a share of full scale
    };
    std::vector<Voice> voices;  // every play still sounding
    float musicPeak = 0;        // the loudest loop played this run (a fading one still counts)
    // Effects still to be rendered ahead of their first play, one a frame (see WarmNext).
    std::vector<std::string> toWarm;
    bool warmListed = false;

    // ---- shared with the audio thread (under `queueMutex`) ----
    std::mutex queueMutex;
    std::condition_variable queueReady;
    std::vector<Command> queue;
    int64_t released = 0;     // every play stamped before this is queued
    int64_t mixedShared = 0;  // `mixed`, for the game thread waiting for the mixer to catch up
    std::condition_variable mixedAdvanced;
    bool closing = false;
    bool lockstep = false;

    // ---- the audio thread's own ----
    int64_t mixed = 0;
    bool hooked = false;
    const std::vector<int16_t>* musicNow = nullptr;
    const std::vector<int16_t>* musicNext = nullptr;
    bool musicSwitching = false;
    size_t musicPos = 0;
    float musicGain = 1;
    WavWriter wav;
    std::vector<Command> taken;

    float NextRandom() {
        random = random * 1664525u + 1013904223u;
        return static_cast<float>(random >> 8) / static_cast<float>(1u << 23) - 1.0f;  // [-1, 1)
    }

    void Push(Command c) {
        c.stamp = clock;
        std::lock_guard<std::mutex> lock(queueMutex);
        queue.push_back(c);
    }

    Sound* Load(const std::string& name) {
        Sound& s = sounds[name];
        if (s.loaded) return &s;
        if (s.missing) return nullptr;
        ContentLibrary* library = ContentLibrary::Current();
        Asset<SoundEffect> asset;
        if (library) asset = library->LoadAsset<SoundEffect>("sounds/effects/" + name + ".json");
        if (!asset) {
            s.missing = true;
            Log::Error("Sound \"{}\" can't be played: sounds/effects/{}.json can't be read", name, name);
            return nullptr;
        }
        if (auto faults = asset->Faults(); !faults.empty()) {
            s.missing = true;
            Log::Error("Sound \"{}\" can't be played: {}", name, faults.front());
            return nullptr;
        }
        s.effect = *asset;
        s.loaded = true;
        return &s;
    }

    Mix_Chunk* Variant(Sound& s, int index) {
        if (!s.chunks[index]) RenderVariants(s);
        return s.chunks[index];
    }

    // All of a sound's variants are rendered together, not each on its own first pick: the picks
    // are random, so filling them one at a time kept memory creeping up for hundreds of levels.
    void RenderVariants(Sound& s) {
        for (int i = 0; i < kVariants; ++i) {
            if (s.chunks[i]) continue;
            const float spread = (static_cast<float>(i) / (kVariants - 1)) * 2.0f - 1.0f;
            const std::vector<float> mono =
                Synth::RenderEffect(s.effect, spread * s.effect.pitchVariation, Rate);
            std::vector<int16_t>& data = s.data[i];
            data.resize(mono.size() * 2);
            for (size_t k = 0; k < mono.size(); ++k)
                data[k * 2] = data[k * 2 + 1] = ToSample(mono[k]);
            s.frames[i] = static_cast<int64_t>(mono.size());
            s.chunks[i] = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(data.data()),
                                            static_cast<Uint32>(data.size() * sizeof(int16_t)));
        }
    }

    // Renders one more of the content's effects ahead of its first play, a frame at a time from the
    // first frames on. A rare sound (the loss sting) would otherwise be rendered in the middle of a
    // level hundreds of levels in, a hitch of a few milliseconds and a step in memory long after
    // the game had settled; warmed early, the sounds' memory is all taken in the first seconds.
    void WarmNext() {
        if (!open || !soundOn || options.mute) return;
        if (!warmListed) {
            ContentLibrary* library = ContentLibrary::Current();
            if (!library) return;  // listed once there is content to list
            warmListed = true;
            std::error_code ec;
            for (std::filesystem::directory_iterator it(library->Root() / "sounds" / "effects", ec), end;
                 !ec && it != end; it.increment(ec))
                if (it->path().extension() == ".json") toWarm.push_back(it->path().stem().string());
            std::sort(toWarm.begin(), toWarm.end(), std::greater<>());  // taken from the back
        }
        if (toWarm.empty()) return;
        const std::string name = std::move(toWarm.back());
        toWarm.pop_back();
        if (Sound* s = Load(name)) RenderVariants(*s);
    }

    const std::vector<int16_t>* LoadMusic(const std::string& name) {
        Music& m = music[name];
        if (m.loaded) return &m.data;
        if (m.missing) return nullptr;
        ContentLibrary* library = ContentLibrary::Current();
        Asset<MusicLoop> asset;
        if (library) asset = library->LoadAsset<MusicLoop>("sounds/music/" + name + ".json");
        std::vector<std::string> faults;
        if (asset) faults = asset->Faults();
        if (!asset || !faults.empty()) {
            m.missing = true;
            Log::Error("Music \"{}\" can't be played: {}", name,
                       asset ? faults.front() : "sounds/music/" + name + ".json can't be read");
            return nullptr;
        }
        musicPeak = std::max(musicPeak, asset->volume);
        const std::vector<float> samples = RenderMusic(*asset, Rate);
        m.data.resize(samples.size());
        for (size_t i = 0; i < samples.size(); ++i)
            m.data[i] = ToSample(samples[i]);
        m.loaded = true;
        return &m.data;
    }

    void StartMusic() {
        const std::vector<int16_t>* loop = nullptr;
        if (musicOn && !options.mute && !musicName.empty()) loop = LoadMusic(musicName);
        Command c;
        c.kind = CommandKind::Music;
        c.music = loop;
        Push(c);
    }

    // ---- on the audio thread, inside the mixer's lock ----

    static void MixHook(void* self, Uint8* stream, int len) { static_cast<Impl*>(self)->Mix(stream, len); }
    static void PostMixHook(void* self, Uint8* stream, int len) {
        static_cast<Impl*>(self)->PostMix(stream, len);
    }

    void Mix(Uint8* stream, int len) {
        const int64_t frames = len / 4;
        const int64_t end = mixed + frames;
        {
            std::unique_lock<std::mutex> lock(queueMutex);
            // Lock-step: this buffer is mixed once the game has played every frame before its end.
            // While the device closes it no longer waits, but a play still starts in its own buffer.
            if (lockstep) queueReady.wait(lock, [&] { return released >= end || closing; });
            size_t n = 0;
            while (n < queue.size() && (!lockstep || queue[n].stamp < end))
                ++n;
            taken.assign(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(n));
            queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(n));
        }
        for (const Command& c : taken)
            Execute(c);
        MixMusic(reinterpret_cast<int16_t*>(stream), frames);
        mixed = end;
        hooked = true;
        {
            std::lock_guard<std::mutex> lock(queueMutex);
            mixedShared = end;
        }
        mixedAdvanced.notify_all();
    }

    void Execute(const Command& c) {
        switch (c.kind) {
            case CommandKind::Play: {
                // The mixer's lock is the device's, which SDL makes recursive: starting a channel
                // from inside the mix is safe, and the channel is mixed from this buffer on.
                const int channel = Mix_PlayChannel(-1, c.chunk, 0);
                if (channel < 0) return;
                Mix_Volume(channel, c.volume);
                Mix_SetPanning(channel, c.left, c.right);
                return;
            }
            case CommandKind::Music:
                if (c.music == musicNow && !musicSwitching) return;
                musicNext = c.music;
                musicSwitching = true;
                if (!musicNow) musicGain = 0;  // nothing to fade
                return;
            case CommandKind::StopSounds:
                Mix_HaltChannel(-1);
                return;
        }
    }

    void MixMusic(int16_t* out, int64_t frames) {
        const float fadeStep = 1.0f / (kMusicFade * Rate);
        for (int64_t i = 0; i < frames; ++i) {
            if (musicSwitching) {
                musicGain -= fadeStep;
                if (musicGain <= 0) {
                    musicNow = musicNext;
                    musicNext = nullptr;
                    musicSwitching = false;
                    musicPos = 0;
                    musicGain = 1;
                }
            }
            if (!musicNow || musicNow->empty()) continue;
            const float g = std::max(0.0f, musicGain);
            for (int ch = 0; ch < 2; ++ch)
                out[i * 2 + ch] = static_cast<int16_t>(std::clamp<int>(
                    out[i * 2 + ch] + static_cast<int>((*musicNow)[musicPos + ch] * g), -32768, 32767));
            musicPos += 2;
            if (musicPos >= musicNow->size()) musicPos = 0;
        }
    }

    void PostMix(Uint8* stream, int len) {
        if (!wav.IsOpen() || !hooked) return;
        const int64_t frames = len / 4;
        const int64_t start = mixed - frames;
        bool write;
        {
            std::lock_guard<std::mutex> lock(queueMutex);
            // Buffers mixed after the run ended (while the device shuts down) stay out of the file.
            write = !closing || start < released;
        }
        if (write) wav.Write(reinterpret_cast<const int16_t*>(stream), static_cast<size_t>(frames) * 2);
    }
};

AudioSystem& AudioSystem::Install(Runtime& runtime, const RunOptions& run) {
    Options options;
    options.mute = run.mute;
    options.headless = run.headless;
    options.audioOut = run.audioOut;
    return runtime.AddSubsystem<AudioSystem>(std::move(options));
}

AudioSystem::AudioSystem(Options options) : _impl(std::make_unique<Impl>()) {
    Impl& m = *_impl;
    m.options = std::move(options);
    if (g_current) Log::Warning("A second audio system was made; the newest one plays");
    g_current = this;
    StoredSettings& settings = StoredSettings::Shared();
    m.soundOn = settings.GetInt(SoundKey, 1) != 0;
    m.musicOn = settings.GetInt(MusicKey, 1) != 0;

    const bool toFile = !m.options.audioOut.empty();
    if (toFile) {
        // The disk driver mixes as fast as it is fed; what it writes itself goes nowhere, the mix
        // is taken after each buffer into the WAV file instead.
        SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
        SDL_setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        SDL_setenv("SDL_DISKAUDIODELAY", "0", 1);
        std::string error;
        if (!m.wav.Open(m.options.audioOut, Rate, 2, error)) {
            Log::Error("{}; the run goes on without it", error);
            return;
        }
        m.lockstep = true;
    } else if (m.options.headless) {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // The disk driver says on the error log that it is in use; that is what was asked for.
    SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, SDL_LOG_PRIORITY_CRITICAL);
    if (toFile)
        SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, static_cast<SDL_LogPriority>(SDL_NUM_LOG_PRIORITIES));
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        // No device to play on: fall back on the dummy driver so plays are still counted alike.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning("No sound: {}", SDL_GetError());
            return;
        }
    }
    m.subsystemStarted = true;
    if (Mix_OpenAudioDevice(Rate, AUDIO_S16SYS, 2, BufferFrames, nullptr, 0) != 0) {
        const std::string error = Mix_GetError();
        if (toFile) {
            Log::Error("No sound file: the mixer can't start ({})", error);
            return;
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
            Mix_OpenAudioDevice(Rate, AUDIO_S16SYS, 2, BufferFrames, nullptr, 0) != 0) {
            m.subsystemStarted = SDL_WasInit(SDL_INIT_AUDIO) != 0;
            Log::Warning("No sound: {}", error);
            return;
        }
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    m.driver = driver ? driver : "";
    Mix_AllocateChannels(Channels);
    // The writer skips buffers mixed before the hook took over, so the file starts at clock 0.
    Mix_SetPostMix(&Impl::PostMixHook, &m);
    Mix_HookMusic(&Impl::MixHook, &m);
    m.open = true;
}

AudioSystem::~AudioSystem() {
    Close();
    if (g_current == this) g_current = nullptr;
}

AudioSystem* AudioSystem::Current() {
    return g_current;
}

void AudioSystem::Close() {
    Impl& m = *_impl;
    if (m.open) {
        {
            std::unique_lock<std::mutex> lock(m.queueMutex);
            m.closing = true;  // the mixer no longer waits for frames; the last one is in
            m.queueReady.notify_all();
            // A headless run outpaces the disk driver's thread; it is let finish the frames played
            // before the device closes, which would drop them. Bounded, in case the thread is stuck.
            if (m.lockstep)
                m.mixedAdvanced.wait_for(lock, std::chrono::seconds(30),
                                         [&] { return m.mixedShared >= m.released; });
        }
        Mix_HookMusic(nullptr, nullptr);
        Mix_SetPostMix(nullptr, nullptr);
        Mix_CloseAudio();
        for (auto& [name, s] : m.sounds)
            for (Mix_Chunk*& chunk : s.chunks)
                if (chunk) {
                    Mix_FreeChunk(chunk);
                    chunk = nullptr;
                }
        m.open = false;
    }
    m.wav.Close();
    if (m.subsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m.subsystemStarted = false;
    }
}

bool AudioSystem::IsOpen() const {
    return _impl->open;
}

std::string AudioSystem::Driver() const {
    return _impl->driver;
}

bool AudioSystem::Play(const std::string& name, const SoundPlay& play) {
    Impl& m = *_impl;
    if (!m.soundOn || m.options.mute || !m.open) return false;
    Sound* s = m.Load(name);
    if (!s) return false;
    while (!s->endings.empty() && s->endings.front() <= m.clock)
        s->endings.pop_front();
    if (static_cast<int>(s->endings.size()) >= s->effect.voiceLimit) return false;
    if (m.clock - s->lastStart < static_cast<int64_t>(s->effect.minimumGap * Rate)) return false;
    // Sounds that ended by the clock may still hold a channel for the rest of their last buffer,
    // hence the buffer added to each end.
    std::erase_if(m.voices, [&](const Impl::Voice& v) { return v.end <= m.clock; });
    if (static_cast<int>(m.voices.size()) >= Channels) return false;
    float heard = 0;
    for (const Impl::Voice& v : m.voices)
        heard += v.peak;
    if (m.musicOn && !m.musicName.empty()) heard += m.musicPeak;
    // A crowd of different sounds is let in quieter rather than clipping.
    float volume = std::clamp(play.volume, 0.0f, 1.0f);
    const float room = kCeiling - heard;
    if (room < kLeastHeard) return false;
    volume = std::min(volume, room / s->effect.volume);
    const int variant = std::clamp(
        static_cast<int>(std::lround((m.NextRandom() + 1.0f) * 0.5f * (kVariants - 1))), 0, kVariants - 1);
    Mix_Chunk* chunk = m.Variant(*s, variant);
    if (!chunk) return false;
    const int mixerVolume = static_cast<int>(volume * MIX_MAX_VOLUME);  // rounded down: never louder
    if (mixerVolume <= 0) return false;
    s->lastStart = m.clock;
    const int64_t end = m.clock + s->frames[variant] + BufferFrames;
    s->endings.push_back(end);
    m.voices.push_back({end, s->effect.volume * static_cast<float>(mixerVolume) / MIX_MAX_VOLUME});

    Command c;
    c.kind = CommandKind::Play;
    c.chunk = chunk;
    c.volume = mixerVolume;
    const float pan = std::clamp(play.pan, -1.0f, 1.0f);
    // The louder side stays at full level; the other falls with the pan.
    c.left = static_cast<uint8_t>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
    c.right = static_cast<uint8_t>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
    m.Push(c);
    EventLog::Record("Sound", {{"name", name},
                               {"clock", static_cast<double>(m.clock) / Rate},
                               {"length", static_cast<double>(s->frames[variant]) / Rate}});
    return true;
}

void AudioSystem::PlayMusic(const std::string& loop) {
    Impl& m = *_impl;
    if (loop == m.musicName) return;
    m.musicName = loop;
    if (m.open) m.StartMusic();
}

const std::string& AudioSystem::MusicName() const {
    return _impl->musicName;
}

bool AudioSystem::SoundOn() const {
    return _impl->soundOn;
}
bool AudioSystem::MusicOn() const {
    return _impl->musicOn;
}
bool AudioSystem::Muted() const {
    return _impl->options.mute;
}

void AudioSystem::SetSoundOn(bool on) {
    Impl& m = *_impl;
    StoredSettings::Shared().SetInt(SoundKey, on ? 1 : 0);
    if (m.soundOn == on) return;
    m.soundOn = on;
    if (!on && m.open) {
        Command c;
        c.kind = CommandKind::StopSounds;
        m.Push(c);
        for (auto& [name, s] : m.sounds)
            s.endings.clear();
        m.voices.clear();
    }
}

void AudioSystem::SetMusicOn(bool on) {
    Impl& m = *_impl;
    StoredSettings::Shared().SetInt(MusicKey, on ? 1 : 0);
    if (m.musicOn == on) return;
    m.musicOn = on;
    if (m.open) m.StartMusic();
}

bool AudioSystem::Has(const std::string& sound) {
    return _impl->Load(sound) != nullptr;
}

int AudioSystem::Voices(const std::string& sound) {
    Impl& m = *_impl;
    auto it = m.sounds.find(sound);
    if (it == m.sounds.end()) return 0;
    return static_cast<int>(std::count_if(it->second.endings.begin(), it->second.endings.end(),
                                          [&](int64_t end) { return end > m.clock; }));
}

float AudioSystem::Length(const std::string& sound) {
    Sound* s = _impl->Load(sound);
    return s ? s->effect.Length() : 0.0f;
}

void AudioSystem::WaitForMixer() {
    Impl& m = *_impl;
    if (!m.lockstep || !m.open) return;
    std::unique_lock<std::mutex> lock(m.queueMutex);
    m.released = m.clock;
    m.queueReady.notify_all();
    const int64_t whole = m.released / BufferFrames * BufferFrames;
    m.mixedAdvanced.wait_for(lock, std::chrono::seconds(30), [&] { return m.mixedShared >= whole; });
}

void AudioSystem::BeginFrame() {
    if (Runtime* rt = Runtime::Current())
        _impl->clock = static_cast<int64_t>(std::llround(rt->GetTime().unscaledTime * Rate));
    _impl->WarmNext();
}

void AudioSystem::Render() {
    Impl& m = *_impl;
    if (!m.lockstep) return;
    {
        std::lock_guard<std::mutex> lock(m.queueMutex);
        m.released = m.clock;
    }
    m.queueReady.notify_all();
}

}  // namespace engine
