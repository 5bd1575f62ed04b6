#pragma once

#include <array>
#include <map>

#include "engine/audio.h"

namespace vex {

/// Sound through SDL_mixer. SDL must stay up for as long as it lives.
class MixerAudio : public Audio {
public:
    /// Null if there is no sound device.
    static std::unique_ptr<MixerAudio> open();

    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;
    ~MixerAudio() override;

    SoundRef loadSound(const Path& file) override;
    SoundRef loadStream(const Path& file) override;
    Channel play(const SoundRef& sound, const PlayOptions& options = {}) override;
    void pause(Channel channel) override;
    void resume(Channel channel) override;
    void stop(Channel channel) override;
    bool isPlaying(Channel channel) const override;
    void setVolume(Channel channel, float volume) override;

private:
    struct Clip;

    MixerAudio() = default;

    bool isStreaming(Channel channel) const;

    std::map<Path, std::weak_ptr<const Sound>> effects;
    std::array<std::shared_ptr<const Clip>, channelCount + 1> clips;  // the last one played on each channel
};

}  // namespace vex
