#include "platform/sdl/sound_file.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/sdl/file_bytes.h"
#include "platform/sdl/ogg_pages.h"

namespace engine {
namespace {

constexpr int kChannels = 2;
constexpr int kBigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
constexpr std::size_t kChunkFrames = 4096;

// The bytes as the decoder's file: it reads, seeks (to find the stream's length) and tells.
struct Source {
    std::string_view bytes;
    std::size_t at = 0;
};

std::size_t readSource(void* to, std::size_t size, std::size_t count, void* source) {
    auto* s = static_cast<Source*>(source);
    if (size == 0) return 0;
    std::size_t items = std::min(count, (s->bytes.size() - s->at) / size);
    std::memcpy(to, s->bytes.data() + s->at, items * size);
    s->at += items * size;
    return items;
}

int seekSource(void* source, ogg_int64_t offset, int whence) {
    auto* s = static_cast<Source*>(source);
    const auto size = static_cast<ogg_int64_t>(s->bytes.size());
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(s->at) : size;
    if (offset < -base || offset > size - base) return -1;
    s->at = static_cast<std::size_t>(base + offset);
    return 0;
}

long tellSource(void* source) { return static_cast<long>(static_cast<Source*>(source)->at); }

const ov_callbacks kCallbacks{readSource, seekSource, nullptr, tellSource};

// Whether the bytes begin as a Vorbis stream does: an Ogg page whose first packet is the
// identification header. Tells damaged headers from another kind of file.
bool beginsAsVorbis(std::string_view bytes) {
    constexpr std::size_t kPageHeader = 27;
    if (bytes.size() < kPageHeader || bytes.substr(0, 4) != "OggS") return false;
    const std::size_t packet = kPageHeader + static_cast<unsigned char>(bytes[26]);
    return bytes.size() >= packet + 7 && bytes.substr(packet, 7) == std::string_view("\x01vorbis", 7);
}

// Frees what the decoder holds on every way out; after a failed open the decoder has already let
// go and cleared its state, so clearing again does nothing.
struct Decoder {
    OggVorbis_File file{};
    ~Decoder() { ov_clear(&file); }
};

// Interleaved 16-bit samples of the whole stream, at its own rate and channels.
bool decodeAll(std::string_view bytes, std::vector<std::int16_t>& pcm, int& channels, long& rate, std::string& why) {
    // The decoder skips a damaged page without a word where it cannot tell one is missing (the first
    // of the sound), and stops early at a cut: the pages are looked over first.
    if (std::string fault = oggStreamFault(bytes); !fault.empty()) {
        why = beginsAsVorbis(bytes) ? fault : "not an Ogg Vorbis file";
        return false;
    }
    Source source{bytes};
    Decoder d;
    int opened = ov_open_callbacks(&source, &d.file, nullptr, 0, kCallbacks);
    if (opened != 0) {
        why = beginsAsVorbis(bytes) ? "its Ogg Vorbis headers are damaged" : "not an Ogg Vorbis file";
        return false;
    }
    const vorbis_info* info = ov_info(&d.file, 0);
    channels = info->channels;
    rate = info->rate;
    if (channels < 1 || channels > SoundBounds::kMaxChannels) {
        why = "it has " + std::to_string(channels) + " channels, not 1 or 2";
        return false;
    }
    if (rate < SoundBounds::kMinRate || rate > SoundBounds::kMaxRate) {
        why = "its rate of " + std::to_string(rate) + " Hz is outside " + std::to_string(SoundBounds::kMinRate) + " to " +
              std::to_string(SoundBounds::kMaxRate) + " Hz";
        return false;
    }
    const ogg_int64_t longest = static_cast<ogg_int64_t>(SoundBounds::kMaxSeconds) * rate;
    const ogg_int64_t told = ov_pcm_total(&d.file, 0);
    if (told > longest) {
        why = "it lasts more than " + std::to_string(SoundBounds::kMaxSeconds) + " seconds";
        return false;
    }
    // The length the pages tell may be wrong in a damaged file: the buffer grows with what is
    // decoded, and the bound holds for that too.
    const auto frameBytes = static_cast<std::size_t>(channels) * sizeof(std::int16_t);
    std::size_t frames = 0;
    while (true) {
        pcm.resize((frames + kChunkFrames) * static_cast<std::size_t>(channels));
        int section = 0;
        long got = ov_read(&d.file, reinterpret_cast<char*>(pcm.data() + frames * static_cast<std::size_t>(channels)),
                           static_cast<int>(kChunkFrames * frameBytes), kBigEndian, 2, 1, &section);
        if (got < 0) {
            why = "its sound data is damaged";
            return false;
        }
        if (got == 0) break;
        frames += static_cast<std::size_t>(got) / frameBytes;
        if (static_cast<ogg_int64_t>(frames) > longest) {
            why = "it lasts more than " + std::to_string(SoundBounds::kMaxSeconds) + " seconds";
            return false;
        }
    }
    pcm.resize(frames * static_cast<std::size_t>(channels));
    if (frames == 0) {
        why = "no sound in it";
        return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<const Clip> decodeSound(std::string_view bytes, int rate, std::string& why) {
    std::vector<std::int16_t> pcm;
    int channels = 0;
    long from = 0;
    if (!decodeAll(bytes, pcm, channels, from, why)) return nullptr;
    auto clip = std::make_shared<Clip>();
    if (channels == kChannels && from == rate) {
        clip->samples = std::move(pcm);
        return clip;
    }
    // Any other shape of sound is turned into the mixer's own by SDL's converter, in the clip itself.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(channels), static_cast<int>(from), AUDIO_S16SYS,
                          kChannels, rate) < 0) {
        why = SDL_GetError();
        return nullptr;
    }
    // The bounds keep this far below what the converter's int lengths hold; the check says so.
    const std::size_t room = pcm.size() * static_cast<std::size_t>(std::max(cvt.len_mult, 1));
    if (room * sizeof(std::int16_t) > INT_MAX) {
        why = "it is too long to convert";
        return nullptr;
    }
    clip->samples.resize(room);
    std::copy(pcm.begin(), pcm.end(), clip->samples.begin());
    cvt.buf = reinterpret_cast<Uint8*>(clip->samples.data());
    cvt.len = static_cast<int>(pcm.size() * sizeof(std::int16_t));
    if (SDL_ConvertAudio(&cvt) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    clip->samples.resize(static_cast<std::size_t>(cvt.len_cvt) / sizeof(std::int16_t));
    return clip;
}

std::shared_ptr<const Clip> readSoundFile(const std::filesystem::path& file, int rate, std::string& why) {
    std::string bytes;
    if (!readAssetFile(file, bytes, why)) return nullptr;
    std::shared_ptr<const Clip> clip = decodeSound(bytes, rate, why);
    if (!clip) why = file.filename().string() + ": " + why;
    return clip;
}

}  // namespace engine
