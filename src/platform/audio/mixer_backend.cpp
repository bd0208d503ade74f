/*
 * Plays clips through SDL_mixer. Open starts the audio subsystem and the device, and the
 * destructor undoes both. Play converts a clip to the device's format once, keeps the result by
 * clip id, and starts it on a free channel. Callers hold voice numbers, not channels:
 * channelVoice_ records which voice last started on each channel, so a number whose channel has
 * since been reused matches nothing.
 */
#include "platform/audio/mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/audio_clip.h"

namespace {
constexpr int kFirstChannels = 32;

int MixerVolume(float volume) {
    // With SDL_mixer's maximum of 128, a volume of 0.5 becomes 64.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<MixerBackend> MixerBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    if (Mix_OpenAudio(AudioClip::kFrequency, AUDIO_S16SYS, 2, 1024) != 0) {
        // Balances the successful init above, as the destructor won't run when no backend is made.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerBackend> backend(new MixerBackend());
    // The device may differ from what was asked for, so ChunkFor converts to the format reported
    // here.
    Mix_QuerySpec(&backend->frequency_, &backend->format_, &backend->channels_);
    Mix_AllocateChannels(kFirstChannels);
    backend->channelVoice_.assign(kFirstChannels, kNoVoice);
    return backend;
}

MixerBackend::~MixerBackend() {
    // Channels are halted before the buffers they read are freed, and the device closes last.
    Mix_HaltChannel(-1);
    for (auto& [id, entry] : chunks_) Mix_FreeChunk(entry.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerBackend::ChunkFor(const AudioClip& clip) {
    if (auto found = chunks_.find(clip.id()); found != chunks_.end()) return found->second.chunk;
    std::vector<int16_t> mono = clip.ToInt16();
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, AudioClip::kFrequency, format_,
                          static_cast<Uint8>(channels_), frequency_) < 0) {
        return nullptr;
    }
    const int bytes = static_cast<int>(mono.size() * sizeof(int16_t));
    Chunk entry;
    // SDL converts in place, so the buffer needs room for the largest intermediate size, len_mult
    // times the input. It is cut to the converted size afterwards.
    entry.pcm.resize(static_cast<size_t>(bytes) * static_cast<size_t>(std::max(1, cvt.len_mult)));
    if (bytes > 0) std::memcpy(entry.pcm.data(), mono.data(), static_cast<size_t>(bytes));
    cvt.buf = entry.pcm.data();
    cvt.len = bytes;
    // A failure isn't cached, so the next play of the clip tries the conversion again.
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    const int converted = cvt.needed ? cvt.len_cvt : bytes;
    entry.pcm.resize(static_cast<size_t>(converted));
    // The chunk points into the owned buffer; the vector is never resized again.
    entry.chunk = Mix_QuickLoad_RAW(entry.pcm.data(), static_cast<Uint32>(entry.pcm.size()));
    if (entry.chunk == nullptr) return nullptr;
    // Moving the entry hands over the vector's heap buffer without relocating it, so the chunk's
    // pointer stays valid inside the map.
    return chunks_.emplace(clip.id(), std::move(entry)).first->second.chunk;
}

AudioBackend::Voice MixerBackend::Play(const AudioClip& clip, float volume, bool loop,
                                       std::string_view /*sourceName*/) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (chunk == nullptr || clip.samples().empty()) return kNoVoice;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        // No channel was free. Doubling, from 32 to 64 the first time, leaves playing channels
        // undisturbed, and channelVoice_ must grow along with them to stay indexed by channel.
        const int count = static_cast<int>(channelVoice_.size()) * 2;
        Mix_AllocateChannels(count);
        channelVoice_.resize(static_cast<size_t>(count), kNoVoice);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) return kNoVoice;
    }
    // The channel is known only once playing has started, and a reused one still has its previous
    // sound's volume.
    Mix_Volume(channel, MixerVolume(volume));
    const Voice voice = nextVoice_++;
    // Overwriting the old number retires the voice that used this channel before, so a late Stop
    // for it can't cut off the new sound.
    channelVoice_[static_cast<size_t>(channel)] = voice;
    return voice;
}

int MixerBackend::ChannelOf(Voice voice) const {
    // kNoVoice also fills unused channels, so searching for it would match one of those.
    if (voice == kNoVoice) return -1;
    auto found = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
    if (found == channelVoice_.end()) return -1;
    return static_cast<int>(found - channelVoice_.begin());
}

void MixerBackend::Stop(Voice voice) {
    if (int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
}

void MixerBackend::SetVolume(Voice voice, float volume) {
    if (int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}
