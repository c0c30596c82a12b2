#include "engine/audio/sdl/SdlAudioBackend.h"

#include "engine/audio/PlaybackClock.h"
#include "engine/io/Assert.h"
#include "engine/io/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace ostrel
{

namespace
{

bool s_open = false;

} // namespace

struct SdlAudioBackend::Impl
{
    // One decoded clip. The chunk is freed only when no channel plays it.
    struct Decoded
    {
        std::weak_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };

    struct Voice
    {
        int channel = 0;
        PlaybackClock clock;
        float gain = 0.0f;
        Mix_Chunk* chunk = nullptr;
        // A view into `chunk` from a start offset: SDL2_mixer can only play a chunk from its start.
        Mix_Chunk tail{0, nullptr, 0, MIX_MAX_VOLUME};
        // Playing `tail` once before looping the whole chunk.
        bool playingTail = false;
    };

    int frequency = 48000;
    int deviceChannels = 2;
    int bytesPerSample = 2;
    std::map<VoiceId, Voice> voices;
    std::map<const AudioClip*, Decoded> decoded;
    std::vector<int> freeChannels;
    int channelCount = 0;
    VoiceId lastId = 0;

    Voice& Find(VoiceId id)
    {
        const auto found = voices.find(id);
        OSTREL_REQUIRE(found != voices.end(), "a voice this backend does not have");
        return found->second;
    }
    const Voice& Find(VoiceId id) const
    {
        const auto found = voices.find(id);
        OSTREL_REQUIRE(found != voices.end(), "a voice this backend does not have");
        return found->second;
    }

    Mix_Chunk* Decode(const std::shared_ptr<const AudioClip>& clip)
    {
        auto found = decoded.find(clip.get());
        // A cached entry for a dead clip whose address was reused names another sound.
        if (found != decoded.end() && found->second.clip.lock() == clip)
            return found->second.chunk;
        if (found != decoded.end())
        {
            FreeChunkWhenIdle(found->second.chunk);
            decoded.erase(found);
        }
        SDL_RWops* stream = SDL_RWFromConstMem(clip->bytes().data(), static_cast<int>(clip->bytes().size()));
        Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
        if (!chunk)
        {
            Log::Error("Cannot decode the sound " + clip->name() + ": " + SDL_GetError());
            return nullptr;
        }
        decoded[clip.get()] = {clip, chunk};
        return chunk;
    }

    void FreeChunkWhenIdle(Mix_Chunk* chunk)
    {
        for (auto& [id, voice] : voices)
            if (voice.chunk == chunk)
            {
                Mix_HaltChannel(voice.channel);
                voice.chunk = nullptr;
                voice.clock.Stop();
            }
        Mix_FreeChunk(chunk);
    }

    void Start(Voice& voice)
    {
        Mix_HaltChannel(voice.channel);
        voice.playingTail = false;
        if (!voice.chunk || !voice.clock.isPlaying())
            return;
        const std::uint32_t frameBytes = static_cast<std::uint32_t>(deviceChannels * bytesPerSample);
        const double time = voice.clock.time();
        const auto offsetFrames = static_cast<std::uint64_t>(time * frequency);
        const std::uint64_t offset = std::min<std::uint64_t>(offsetFrames * frameBytes, voice.chunk->alen);
        const bool loop = voice.clock.loop();
        if (offset == 0)
        {
            Mix_PlayChannel(voice.channel, voice.chunk, loop ? -1 : 0);
        }
        else
        {
            voice.tail.abuf = voice.chunk->abuf + offset;
            voice.tail.alen = static_cast<Uint32>(voice.chunk->alen - offset);
            Mix_PlayChannel(voice.channel, &voice.tail, 0);
            voice.playingTail = loop;
        }
        ApplyGain(voice);
    }

    static void ApplyGain(const Voice& voice)
    {
        const float gain = std::isfinite(voice.gain) ? std::clamp(voice.gain, 0.0f, 1.0f) : 0.0f;
        Mix_Volume(voice.channel, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
    }

    void PruneDeadClips()
    {
        for (auto it = decoded.begin(); it != decoded.end();)
            if (it->second.clip.expired())
            {
                FreeChunkWhenIdle(it->second.chunk);
                it = decoded.erase(it);
            }
            else
                ++it;
    }
};

SdlAudioBackend::OpenResult SdlAudioBackend::Open()
{
    OSTREL_REQUIRE(!s_open, "only one SDL audio backend may be open");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return {nullptr, SDL_GetError()};
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(48000, AUDIO_S16SYS, 2, 1024) != 0)
    {
        std::string error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return {nullptr, error};
    }
    auto impl = std::make_unique<Impl>();
    Uint16 format = 0;
    Mix_QuerySpec(&impl->frequency, &format, &impl->deviceChannels);
    impl->bytesPerSample = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    s_open = true;
    return {std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(impl))), {}};
}

SdlAudioBackend::SdlAudioBackend(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

SdlAudioBackend::~SdlAudioBackend()
{
    Mix_HaltChannel(-1);
    for (auto& [clip, decoded] : m_impl->decoded)
        Mix_FreeChunk(decoded.chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s_open = false;
}

VoiceId SdlAudioBackend::CreateVoice()
{
    Impl& impl = *m_impl;
    OSTREL_REQUIRE(impl.lastId != ~VoiceId{0}, "voice ids exhausted");
    int channel = 0;
    if (impl.freeChannels.empty())
    {
        channel = impl.channelCount++;
        Mix_AllocateChannels(impl.channelCount);
    }
    else
    {
        channel = impl.freeChannels.back();
        impl.freeChannels.pop_back();
    }
    const VoiceId id = ++impl.lastId;
    Impl::Voice& voice = impl.voices[id];
    voice.channel = channel;
    // SDL2_mixer has no pitch; the clock must run at the speed the channel plays.
    voice.clock.SetPitch(1.0f);
    Impl::ApplyGain(voice);
    return id;
}

void SdlAudioBackend::DestroyVoice(VoiceId id)
{
    const Impl::Voice& voice = m_impl->Find(id);
    Mix_HaltChannel(voice.channel);
    m_impl->freeChannels.push_back(voice.channel);
    m_impl->voices.erase(id);
}

void SdlAudioBackend::Play(VoiceId id, std::shared_ptr<const AudioClip> clip, double startSeconds, bool loop)
{
    Impl::Voice& voice = m_impl->Find(id);
    voice.chunk = clip ? m_impl->Decode(clip) : nullptr;
    voice.clock.Start(voice.chunk ? std::move(clip) : nullptr, startSeconds, loop);
    m_impl->Start(voice);
}

void SdlAudioBackend::Stop(VoiceId id)
{
    Impl::Voice& voice = m_impl->Find(id);
    voice.clock.Stop();
    Mix_HaltChannel(voice.channel);
}

void SdlAudioBackend::Pause(VoiceId id)
{
    Impl::Voice& voice = m_impl->Find(id);
    voice.clock.Pause();
    Mix_Pause(voice.channel);
}

void SdlAudioBackend::Resume(VoiceId id)
{
    Impl::Voice& voice = m_impl->Find(id);
    voice.clock.Resume();
    Mix_Resume(voice.channel);
}

void SdlAudioBackend::SetLoop(VoiceId id, bool loop)
{
    Impl::Voice& voice = m_impl->Find(id);
    if (voice.clock.loop() == loop)
        return;
    voice.clock.SetLoop(loop);
    // A channel's loop count is fixed when it starts: restart it from where the clock is.
    if (voice.clock.isPlaying())
        m_impl->Start(voice);
}

void SdlAudioBackend::SetGain(VoiceId id, float gain)
{
    Impl::Voice& voice = m_impl->Find(id);
    voice.gain = gain;
    Impl::ApplyGain(voice);
}

void SdlAudioBackend::SetPitch(VoiceId id, float pitch)
{
    (void)m_impl->Find(id);
    (void)pitch;
}

void SdlAudioBackend::Seek(VoiceId id, double seconds)
{
    Impl::Voice& voice = m_impl->Find(id);
    voice.clock.Seek(seconds);
    if (voice.clock.isPlaying())
        m_impl->Start(voice);
}

bool SdlAudioBackend::IsPlaying(VoiceId id) const
{
    return m_impl->Find(id).clock.isPlaying();
}

bool SdlAudioBackend::IsPaused(VoiceId id) const
{
    return m_impl->Find(id).clock.isPaused();
}

double SdlAudioBackend::GetTime(VoiceId id) const
{
    return m_impl->Find(id).clock.time();
}

void SdlAudioBackend::Update(double realSeconds)
{
    for (auto& [id, voice] : m_impl->voices)
    {
        voice.clock.Advance(realSeconds);
        const bool heard = Mix_Playing(voice.channel) != 0;
        if (voice.playingTail && !heard && voice.clock.isPlaying())
        {
            // The tail of a looping sound ended: loop the whole clip from here on.
            voice.playingTail = false;
            Mix_PlayChannel(voice.channel, voice.chunk, -1);
        }
        else if (!voice.clock.isPlaying() && !voice.clock.isPaused() && heard)
        {
            Mix_HaltChannel(voice.channel);
        }
    }
    m_impl->PruneDeadClips();
}

int SdlAudioBackend::channelCount() const
{
    return m_impl->channelCount;
}

} // namespace ostrel
