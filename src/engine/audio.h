#pragma once

#include <memory>

#include "engine/base/files.h"
#include "engine/base/time.h"

namespace vex {

/// A loaded effect or music stream. The channel that plays it keeps it alive.
class Sound {
public:
    virtual ~Sound() = default;
};

using SoundRef = std::shared_ptr<const Sound>;

/// Channels are numbered from 1.
using Channel = int;
inline constexpr Channel noChannel = 0;

/// Reserved for streams: the automatic choice of a channel never takes it.
inline constexpr Channel musicChannel = 1;

inline constexpr int loopForever = -1;

struct PlayOptions {
    Channel channel = noChannel;  ///< any free one if none is given
    int loops = 0;                ///< repeats after the first pass, or `loopForever`
    Millis fadeIn{};
};

/// The sound half of a back-end. Operations on `noChannel` do nothing.
class Audio {
public:
    static constexpr int channelCount = 32;

    virtual ~Audio() = default;

    /// Decodes an effect now; a file that is still loaded is shared. Throws a DataError that names the file.
    virtual SoundRef loadSound(const Path& file) = 0;

    /// Opens music that is decoded as it plays, on `musicChannel`.
    virtual SoundRef loadStream(const Path& file) = 0;

    /// Gives the channel, or `noChannel` if the sound is null or the channel is busy or none is free.
    virtual Channel play(const SoundRef& sound, const PlayOptions& options = {}) = 0;

    virtual void pause(Channel channel) = 0;
    virtual void resume(Channel channel) = 0;
    virtual void stop(Channel channel) = 0;

    /// True from `play` until the sound ends or is stopped, also while it is paused.
    virtual bool isPlaying(Channel channel) const = 0;

    /// From 0 to 1. It stays with the channel.
    virtual void setVolume(Channel channel, float volume) = 0;

    void stopEffects() {
        for (Channel channel = musicChannel + 1; channel <= channelCount; ++channel) stop(channel);
    }

    void stopAll() {
        stop(musicChannel);
        stopEffects();
    }

protected:
    static bool exists(Channel channel) { return channel >= 1 && channel <= channelCount; }

    /// The wanted channel if it is free; the first free one for effects if none is wanted.
    Channel freeChannel(Channel wanted) const {
        if (wanted != noChannel) return exists(wanted) && !isPlaying(wanted) ? wanted : noChannel;
        for (Channel channel = musicChannel + 1; channel <= channelCount; ++channel) {
            if (!isPlaying(channel)) return channel;
        }
        return noChannel;
    }
};

}  // namespace vex
