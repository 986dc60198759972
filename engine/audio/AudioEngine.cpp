/*
 * Keeps a model of music and effect playback. A command builds a Request with make, fills in the
 * fields that matter and passes it to record, which logs it and appends it to requests_. Music
 * commands also move musicState_ and musicFile_, and the volume setters store the clamped value.
 * Effects have no state beyond the next id, so stopping or pausing one changes nothing but the
 * list. The members have no lock, so calls must come from one thread at a time.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "Audio";

// The test is negated because every comparison with NaN is false; volume < 0 would let NaN through
// to std::min. So -0.5 and NaN give 0, and 1.5 gives 1.
float clampVolume(float volume) {
    if (!(volume >= 0.0f)) return 0.0f;  // NaN too
    return std::min(volume, 1.0f);
}

AudioEngine::Request make(AudioEngine::Kind kind, const std::string& file = std::string()) {
    AudioEngine::Request request;
    request.kind = kind;
    request.file = file;
    return request;
}

}  // namespace

// Created on first use and never deleted, so the pointer stays valid during static destruction.
AudioEngine* AudioEngine::getInstance() {
    static AudioEngine* instance = new AudioEngine();
    return instance;
}

const char* AudioEngine::kindName(Kind kind) {
    switch (kind) {
        case Kind::PreloadBackgroundMusic: return "preloadBackgroundMusic";
        case Kind::PlayBackgroundMusic: return "playBackgroundMusic";
        case Kind::StopBackgroundMusic: return "stopBackgroundMusic";
        case Kind::PauseBackgroundMusic: return "pauseBackgroundMusic";
        case Kind::ResumeBackgroundMusic: return "resumeBackgroundMusic";
        case Kind::SetBackgroundMusicVolume: return "setBackgroundMusicVolume";
        case Kind::PreloadEffect: return "preloadEffect";
        case Kind::UnloadEffect: return "unloadEffect";
        case Kind::PlayEffect: return "playEffect";
        case Kind::StopEffect: return "stopEffect";
        case Kind::PauseEffect: return "pauseEffect";
        case Kind::ResumeEffect: return "resumeEffect";
        case Kind::PauseAllEffects: return "pauseAllEffects";
        case Kind::ResumeAllEffects: return "resumeAllEffects";
        case Kind::StopAllEffects: return "stopAllEffects";
        case Kind::SetEffectsVolume: return "setEffectsVolume";
    }
    // Reached only by a value outside the enumerators. The switch has no default label, so
    // compilers can warn when a new Kind has no name here.
    return "?";
}

// The list grows with every call until clearRequests or reset empties it.
void AudioEngine::record(const Request& request) {
    ENGINE_LOGD(kTag, "%s file='%s' loop=%d pitch=%.2f pan=%.2f gain=%.2f id=%u", kindName(request.kind),
                request.file.c_str(), request.loop ? 1 : 0, static_cast<double>(request.pitch),
                static_cast<double>(request.pan), static_cast<double>(request.gain), request.effectId);
    requests_.push_back(request);
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) { record(make(Kind::PreloadBackgroundMusic, file)); }

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    Request request = make(Kind::PlayBackgroundMusic, file);
    request.loop = loop;
    record(request);
    // The request is already recorded here, but music that was playing keeps its file and state.
    if (file.empty()) {
        ENGINE_LOGW(kTag, "no music file given");
        return;
    }
    musicFile_ = file;
    musicState_ = MusicState::Playing;
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    // Must come before the clear, as the request copies the file name. It names the file only when
    // the data is to be released; otherwise its file is empty.
    record(make(Kind::StopBackgroundMusic, releaseData ? musicFile_ : std::string()));
    musicFile_.clear();
    musicState_ = MusicState::Stopped;
}

void AudioEngine::pauseBackgroundMusic() {
    record(make(Kind::PauseBackgroundMusic, musicFile_));
    // A call while stopped is recorded but leaves the state at Stopped, so a later resume does not
    // turn it into Playing.
    if (musicState_ == MusicState::Playing) musicState_ = MusicState::Paused;
}

void AudioEngine::resumeBackgroundMusic() {
    record(make(Kind::ResumeBackgroundMusic, musicFile_));
    if (musicState_ == MusicState::Paused) musicState_ = MusicState::Playing;
}

bool AudioEngine::isBackgroundMusicPlaying() const { return musicState_ == MusicState::Playing; }

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    Request request = make(Kind::SetBackgroundMusicVolume);
    // The request carries the clamped volume, not the argument: 1.5 is both stored and recorded as
    // 1.
    request.gain = musicVolume_;
    record(request);
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    Request request = make(Kind::SetEffectsVolume);
    request.gain = effectsVolume_;
    record(request);
}

void AudioEngine::preloadEffect(const std::string& file) { record(make(Kind::PreloadEffect, file)); }
void AudioEngine::unloadEffect(const std::string& file) { record(make(Kind::UnloadEffect, file)); }

// Ids count up from 1, and only a call with a file name uses one up; an empty name is still
// recorded, with id 0. Pitch, pan and gain are recorded as given, neither clamped nor scaled by
// effectsVolume_.
unsigned int AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    Request request = make(Kind::PlayEffect, file);
    request.loop = loop;
    request.pitch = pitch;
    request.pan = pan;
    request.gain = gain;
    if (!file.empty()) request.effectId = nextEffectId_++;
    record(request);
    if (file.empty()) ENGINE_LOGW(kTag, "no effect file given");
    return request.effectId;
}

// The id is not checked: one that playEffect never returned is recorded just the same.
void AudioEngine::stopEffect(unsigned int effectId) {
    Request request = make(Kind::StopEffect);
    request.effectId = effectId;
    record(request);
}

void AudioEngine::pauseEffect(unsigned int effectId) {
    Request request = make(Kind::PauseEffect);
    request.effectId = effectId;
    record(request);
}

void AudioEngine::resumeEffect(unsigned int effectId) {
    Request request = make(Kind::ResumeEffect);
    request.effectId = effectId;
    record(request);
}

void AudioEngine::pauseAllEffects() { record(make(Kind::PauseAllEffects)); }
void AudioEngine::resumeAllEffects() { record(make(Kind::ResumeAllEffects)); }
void AudioEngine::stopAllEffects() { record(make(Kind::StopAllEffects)); }

// Returns copies, so the result stays usable after clearRequests or reset.
std::vector<AudioEngine::Request> AudioEngine::requestsOf(Kind kind) const {
    std::vector<Request> found;
    for (const auto& request : requests_) {
        if (request.kind == kind) found.push_back(request);
    }
    return found;
}

// Numbering restarts too, so an id kept from before a reset can equal one given out after it.
void AudioEngine::reset() {
    requests_.clear();
    musicFile_.clear();
    musicState_ = MusicState::Stopped;
    musicVolume_ = 1.0f;
    effectsVolume_ = 1.0f;
    nextEffectId_ = 1;
}

}  // namespace engine
