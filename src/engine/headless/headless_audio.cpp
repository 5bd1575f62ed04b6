/*
 * Imitates a sound device by keeping time alone. Playing a sound puts its clip and the time it has
 * left on a channel, and advancing counts that time down until the channel is free again. Pausing
 * stops the countdown, while the volume belongs to the channel and outlives the clip.
 */
#include "engine/headless/headless_audio.h"

#include "engine/base/media_headers.h"

namespace vex {

HeadlessAudio::Clip::Clip(const Path& file, bool isStream)
    : name(file.filename()), length(readSoundLength(file)), isStream(isStream) {}

int HeadlessAudio::playCount(std::string_view file) const {
    return static_cast<int>(std::ranges::count(plays, file, &Play::file));
}

std::string HeadlessAudio::playing(Channel channel) const {
    return isPlaying(channel) ? voices[channel].clip->name : "";
}

void HeadlessAudio::advance(Millis elapsed) {
    now += elapsed;
    for (Voice& voice : voices) {
        if (!voice.clip || voice.paused) continue;
        voice.left -= elapsed;
        if (voice.left <= 0ms) voice.clip.reset();
    }
}

SoundRef HeadlessAudio::loadSound(const Path& file) {
    // The map holds effects weakly: while someone keeps a sound it is shared, and after that it is
    // loaded and reported anew. Streams are made afresh each time.
    if (SoundRef shared = effects[file].lock()) return shared;
    const SoundRef sound = std::make_shared<Clip>(file, false);
    effects[file] = sound;
    onLoad(file);
    return sound;
}

SoundRef HeadlessAudio::loadStream(const Path& file) {
    const SoundRef sound = std::make_shared<Clip>(file, true);
    onLoad(file);
    return sound;
}

Channel HeadlessAudio::play(const SoundRef& sound, const PlayOptions& options) {
    if (!sound) return noChannel;
    const auto clip = std::static_pointer_cast<const Clip>(sound);
    // A stream goes to the music channel, whatever channel the options name.
    const Channel channel = freeChannel(clip->isStream ? musicChannel : options.channel);
    if (channel == noChannel) return noChannel;

    // `loops` counts the repeats after the first pass, so a 500 ms clip with 2 loops lasts 1500
    // ms. A negative count is endless: taking a frame's time from the largest floating-point value
    // leaves it unchanged.
    const Millis length = options.loops < 0 ? Millis::max() : clip->length * (options.loops + 1.0);
    // Clears an old pause but keeps the channel's volume.
    voices[channel] = {clip, length, false, voices[channel].volume};
    if (recording) plays.push_back({clip->name, channel, options.loops, options.fadeIn, now});
    return channel;
}

void HeadlessAudio::pause(Channel channel) {
    if (exists(channel)) voices[channel].paused = true;
}

void HeadlessAudio::resume(Channel channel) {
    if (exists(channel)) voices[channel].paused = false;
}

void HeadlessAudio::stop(Channel channel) {
    if (exists(channel)) voices[channel].clip.reset();
}

void HeadlessAudio::setVolume(Channel channel, float volume) {
    if (exists(channel)) voices[channel].volume = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace vex
