#pragma once

#include <string>
#include <vector>

namespace engine {

// Background music and sound effects. Headless: nothing is heard; every
// request is logged at debug level and kept in a list that tests read. The
// music state (playing, paused, stopped) and the volumes behave as on a device.
class AudioEngine {
public:
    enum class Kind {
        PreloadBackgroundMusic,
        PlayBackgroundMusic,
        StopBackgroundMusic,
        PauseBackgroundMusic,
        ResumeBackgroundMusic,
        SetBackgroundMusicVolume,
        PreloadEffect,
        UnloadEffect,
        PlayEffect,
        StopEffect,
        PauseEffect,
        ResumeEffect,
        PauseAllEffects,
        ResumeAllEffects,
        StopAllEffects,
        SetEffectsVolume,
    };

    // One request. Fields that do not apply keep their neutral values; the
    // volume setters put the new volume in gain; effect requests carry the
    // effect id (0 for the "all effects" requests).
    struct Request {
        Kind kind = Kind::PlayEffect;
        std::string file;
        bool loop = false;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
        unsigned int effectId = 0;
    };

    static AudioEngine* getInstance();

    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // true while music plays (not paused, not stopped)
    bool isBackgroundMusicPlaying() const;
    // the file of the current music; empty when stopped
    const std::string& currentBackgroundMusic() const { return musicFile_; }

    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume);  // clamped to [0, 1]
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);  // clamped to [0, 1]

    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    // the id of the new effect (never 0), or 0 for an empty file name
    unsigned int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                            float gain = 1.0f);
    void stopEffect(unsigned int effectId);
    void pauseEffect(unsigned int effectId);
    void resumeEffect(unsigned int effectId);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();

    const std::vector<Request>& requests() const { return requests_; }
    // the requests of one kind, in order
    std::vector<Request> requestsOf(Kind kind) const;
    void clearRequests() { requests_.clear(); }

    // back to the start state: no music, volumes 1, ids from 1, no requests
    void reset();

    static const char* kindName(Kind kind);

private:
    enum class MusicState { Stopped, Playing, Paused };

    AudioEngine() = default;
    void record(const Request& request);

    std::vector<Request> requests_;
    std::string musicFile_;
    MusicState musicState_ = MusicState::Stopped;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned int nextEffectId_ = 1;
};

}  // namespace engine
