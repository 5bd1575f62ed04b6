#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio.h"

namespace vex {

/// Channels that make no noise but keep time: a sound ends after the length of its file.
class HeadlessAudio : public Audio {
public:
    /// `onLoad` hears of every file that a real device would have read.
    HeadlessAudio(bool recording, std::function<void(const Path&)> onLoad)
        : recording(recording), onLoad(std::move(onLoad)) {}

    struct Play {
        std::string file;  ///< without its folder, such as "bite.wav"
        Channel channel;
        int loops;
        Millis fadeIn;
        Millis time;
    };
    /// Every sound that has started, oldest first. A test may clear it.
    std::vector<Play> plays;

    int playCount(std::string_view file) const;

    /// The file on a channel, without its folder; empty if the channel is free.
    std::string playing(Channel channel) const;
    bool isPaused(Channel channel) const { return isPlaying(channel) && voices[channel].paused; }
    float volume(Channel channel) const { return voices.at(channel).volume; }

    void advance(Millis elapsed);

    SoundRef loadSound(const Path& file) override;
    SoundRef loadStream(const Path& file) override;
    Channel play(const SoundRef& sound, const PlayOptions& options = {}) override;
    void pause(Channel channel) override;
    void resume(Channel channel) override;
    void stop(Channel channel) override;
    bool isPlaying(Channel channel) const override { return exists(channel) && voices[channel].clip; }
    void setVolume(Channel channel, float volume) override;

private:
    struct Clip : Sound {
        Clip(const Path& file, bool isStream);

        std::string name;
        Millis length;
        bool isStream;
    };

    struct Voice {
        std::shared_ptr<const Clip> clip;
        Millis left{};
        bool paused = false;
        float volume = 1;
    };

    bool recording;
    std::function<void(const Path&)> onLoad;
    std::map<Path, std::weak_ptr<const Sound>> effects;
    std::array<Voice, channelCount + 1> voices;
    Millis now{};
};

}  // namespace vex
