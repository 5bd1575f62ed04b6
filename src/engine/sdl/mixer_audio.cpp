/*
 * Plays effects and one stream at a time through SDL_mixer. Effects are decoded whole and shared
 * by path, while a stream is bound to the music channel. The clip last started on a channel is
 * kept in a list, which holds its data while the mixer reads it and decides whether calls for that
 * channel go to SDL_mixer's music or channel functions.
 */
#include "engine/sdl/mixer_audio.h"

#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/sdl/handles.h"

namespace vex {
namespace {

constexpr int sampleRate = 44100;
// At 44100 samples a second, a buffer lasts about 23 milliseconds, which a new sound may have to
// wait.
constexpr int samplesPerBuffer = 1024;

/// The sound libraries print a screenful of complaints about each device that they try in vain.
bool openMixerQuietly() {
    // Keeps the real error output aside while the device opens. The redirection concerns the whole
    // process, so other threads' messages vanish meanwhile too. If no copy can be made, the output
    // is left alone, as it could not be restored.
    const int errors = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (errors >= 0) dup2(nowhere, STDERR_FILENO);
    const bool opened = Mix_OpenAudio(sampleRate, MIX_DEFAULT_FORMAT, 2, samplesPerBuffer) == 0;
    dup2(errors, STDERR_FILENO);
    close(errors);
    close(nowhere);
    return opened;
}

}  // namespace

/// One of the two.
struct MixerAudio::Clip : Sound {
    Owned<Mix_Chunk, Mix_FreeChunk> effect;
    Owned<Mix_Music, Mix_FreeMusic> stream;
};

std::unique_ptr<MixerAudio> MixerAudio::open() {
    if (!openMixerQuietly()) return nullptr;
    Mix_AllocateChannels(channelCount + 1);  // the mixer counts from 0, which stays unused
    return std::unique_ptr<MixerAudio>(new MixerAudio);
}

MixerAudio::~MixerAudio() {
    stopAll();
    Mix_CloseAudio();
    Mix_Quit();
}

SoundRef MixerAudio::loadSound(const Path& file) {
    // The cache does not keep an effect alive. Once its last user lets go, lock gives nothing and
    // the file is read again.
    if (SoundRef shared = effects[file].lock()) return shared;
    const auto clip = std::make_shared<Clip>();
    clip->effect.reset(Mix_LoadWAV(file.c_str()));
    if (!clip->effect) throw DataError("cannot read " + file.string() + ": " + SDL_GetError());
    effects[file] = clip;
    return clip;
}

SoundRef MixerAudio::loadStream(const Path& file) {
    const auto clip = std::make_shared<Clip>();
    clip->stream.reset(Mix_LoadMUS(file.c_str()));
    if (!clip->stream) throw DataError("cannot read " + file.string() + ": " + SDL_GetError());
    return clip;
}

Channel MixerAudio::play(const SoundRef& sound, const PlayOptions& options) {
    if (!sound) return noChannel;
    const auto clip = std::static_pointer_cast<const Clip>(sound);
    const Channel channel = freeChannel(clip->stream ? musicChannel : options.channel);
    if (channel == noChannel) return noChannel;

    // Stored before the start, so that the data outlives a caller who drops the sound at once.
    clips[channel] = clip;
    const int fadeIn = static_cast<int>(options.fadeIn.count());
    // With loops at 2, both kinds are heard three times: music gets 3, an effect gets 2.
    int result = 0;
    if (clip->stream) {
        // Music counts its passes, an effect its repeats.
        result = Mix_FadeInMusic(clip->stream.get(), options.loops < 0 ? -1 : options.loops + 1, fadeIn);
    } else if (fadeIn > 0) {
        result = Mix_FadeInChannel(channel, clip->effect.get(), options.loops, fadeIn);
    } else {
        result = Mix_PlayChannel(channel, clip->effect.get(), options.loops);
    }
    // The channel is returned rather than the result, which is 0 for music that has started.
    return result < 0 ? noChannel : channel;
}

void MixerAudio::pause(Channel channel) {
    if (isPlaying(channel)) isStreaming(channel) ? Mix_PauseMusic() : Mix_Pause(channel);
}

void MixerAudio::resume(Channel channel) {
    // SDL_mixer counts a paused sound as playing, so it passes this test.
    if (isPlaying(channel)) isStreaming(channel) ? Mix_ResumeMusic() : Mix_Resume(channel);
}

void MixerAudio::stop(Channel channel) {
    if (!exists(channel)) return;
    // Halted before the clip is let go, as that may free the data being mixed. It also has to come
    // first because isStreaming looks at the clip.
    isStreaming(channel) ? Mix_HaltMusic() : Mix_HaltChannel(channel);
    clips[channel].reset();
}

bool MixerAudio::isPlaying(Channel channel) const {
    return exists(channel) && (isStreaming(channel) ? Mix_PlayingMusic() : Mix_Playing(channel));
}

void MixerAudio::setVolume(Channel channel, float volume) {
    if (!exists(channel)) return;
    // SDL_mixer takes a negative level for a question, so the range is limited first. A volume of
    // 0.5 gives 64 of 128.
    const int level = static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    Mix_Volume(channel, level);
    // This channel can carry an effect or a stream, and SDL_mixer keeps separate volumes for them,
    // so both are set.
    if (channel == musicChannel) Mix_VolumeMusic(level);
}

// Does not check the number, so callers must ask exists first. A channel that has played nothing
// counts as not streaming.
bool MixerAudio::isStreaming(Channel channel) const {
    return clips[channel] && clips[channel]->stream;
}

}  // namespace vex
