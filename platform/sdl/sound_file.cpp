#include "platform/sdl/sound_file.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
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

constexpr const char* kDamagedData = "its sound data is damaged";
constexpr const char* kNoSound = "no sound in it";
std::string tooLong() { return "it lasts more than " + std::to_string(SoundBounds::kMaxSeconds) + " seconds"; }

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

// Opens the decoder over `source` once the pages are looked over, and holds the stream to the
// bounds; false with the reason otherwise.
bool openChecked(std::string_view bytes, Source& source, OggVorbis_File& file, int& channels, long& rate,
                 std::string& why) {
    // The decoder skips a damaged page without a word where it cannot tell one is missing (the first
    // of the sound), and stops early at a cut: the pages are looked over first.
    if (std::string fault = oggStreamFault(bytes); !fault.empty()) {
        why = beginsAsVorbis(bytes) ? fault : "not an Ogg Vorbis file";
        return false;
    }
    if (ov_open_callbacks(&source, &file, nullptr, 0, kCallbacks) != 0) {
        why = beginsAsVorbis(bytes) ? "its Ogg Vorbis headers are damaged" : "not an Ogg Vorbis file";
        return false;
    }
    const vorbis_info* info = ov_info(&file, 0);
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
    if (ov_pcm_total(&file, 0) > static_cast<ogg_int64_t>(SoundBounds::kMaxSeconds) * rate) {
        why = tooLong();
        return false;
    }
    return true;
}

// Interleaved 16-bit samples of the whole stream, at its own rate and channels.
bool decodeAll(std::string_view bytes, std::vector<std::int16_t>& pcm, int& channels, long& rate, std::string& why) {
    Source source{bytes};
    Decoder d;
    if (!openChecked(bytes, source, d.file, channels, rate, why)) return false;
    const ogg_int64_t longest = static_cast<ogg_int64_t>(SoundBounds::kMaxSeconds) * rate;
    const auto perFrame = static_cast<std::size_t>(channels);
    // Room for the length the pages tell (held to the bound above) and one chunk, so that the
    // buffer does not grow by doubling past what the sound needs. That length may be wrong in a
    // damaged file: the buffer then grows with what is decoded, and the bound holds for that too.
    pcm.reserve((static_cast<std::size_t>(std::max<ogg_int64_t>(ov_pcm_total(&d.file, 0), 0)) + kChunkFrames) * perFrame);
    const std::size_t frameBytes = perFrame * sizeof(std::int16_t);
    std::size_t frames = 0;
    while (true) {
        pcm.resize((frames + kChunkFrames) * perFrame);
        int section = 0;
        long got = ov_read(&d.file, reinterpret_cast<char*>(pcm.data() + frames * perFrame),
                           static_cast<int>(kChunkFrames * frameBytes), kBigEndian, 2, 1, &section);
        if (got < 0) {
            why = kDamagedData;
            return false;
        }
        if (got == 0) break;
        frames += static_cast<std::size_t>(got) / frameBytes;
        if (static_cast<ogg_int64_t>(frames) > longest) {
            why = tooLong();
            return false;
        }
    }
    pcm.resize(frames * perFrame);
    if (frames == 0) {
        why = kNoSound;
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
    // Effects stay decoded while their scene lasts: they keep their file's channels, and no spare
    // room is kept past their last sample.
    clip->channels = channels;
    if (from == rate) {
        clip->samples = std::move(pcm);
        clip->samples.shrink_to_fit();
        return clip;
    }
    // Another rate is turned into the mixer's by SDL's converter, in the clip itself.
    const auto ch = static_cast<Uint8>(channels);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, ch, static_cast<int>(from), AUDIO_S16SYS, ch, rate) < 0) {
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
    clip->samples.shrink_to_fit();
    return clip;
}

std::shared_ptr<const Clip> readSoundFile(const std::filesystem::path& file, int rate, std::string& why) {
    std::string bytes;
    if (!readAssetFile(file, bytes, why)) return nullptr;
    std::shared_ptr<const Clip> clip = decodeSound(bytes, rate, why);
    if (!clip) why = file.filename().string() + ": " + why;
    return clip;
}

namespace {

// Decodes into the caller's buffer on each read. Sounds of the mixer's shape go straight to it;
// any other goes through SDL's stream converter, a chunk at a time, which keeps its state across
// the loop point so that a looped sound has no seam there either.
class SoundStream final : public Stream {
public:
    SoundStream(std::string bytes, std::string fileName, bool loop)
        : bytes_(std::move(bytes)), name_(std::move(fileName)), source_{bytes_}, loop_(loop) {}
    ~SoundStream() override {
        if (convert_) SDL_FreeAudioStream(convert_);
    }
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;

    bool open(int rate, std::string& why) {
        if (!openChecked(bytes_, source_, d_.file, channels_, rate_, why)) return false;
        longest_ = static_cast<ogg_int64_t>(SoundBounds::kMaxSeconds) * rate_;
        if (channels_ == kChannels && rate_ == rate) return true;
        convert_ = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels_), static_cast<int>(rate_), AUDIO_S16SYS,
                                      kChannels, rate);
        if (!convert_) why = SDL_GetError();
        chunk_.resize(kChunkFrames * static_cast<std::size_t>(channels_));
        return convert_ != nullptr;
    }

    std::size_t read(std::int16_t* out, std::size_t frames) override {
        std::size_t done = 0;
        while (done < frames && !ended_)
            done += convert_ ? converted(out + done * 2, frames - done) : direct(out + done * 2, frames - done);
        return done;
    }
    const std::string& fault() const override { return fault_; }

private:
    // Frames of the file's own shape into `to`, at most `frames`; 0 at the end of a pass, after
    // which a loop has gone back to the start (or the stream has ended).
    std::size_t decode(std::int16_t* to, std::size_t frames) {
        const auto frameBytes = static_cast<std::size_t>(channels_) * sizeof(std::int16_t);
        const std::size_t want = std::min(frames, kChunkFrames) * frameBytes;
        int section = 0;
        long got = ov_read(&d_.file, reinterpret_cast<char*>(to), static_cast<int>(want), kBigEndian, 2, 1, &section);
        if (got < 0) return fail(kDamagedData);
        if (got > 0) {
            const std::size_t n = static_cast<std::size_t>(got) / frameBytes;
            pass_ += static_cast<ogg_int64_t>(n);
            return pass_ > longest_ ? fail(tooLong()) : n;
        }
        // A pass without a frame would loop for ever.
        if (pass_ == 0) return fail(kNoSound);
        if (!loop_) {
            atEnd_ = true;
            return 0;
        }
        pass_ = 0;
        if (ov_pcm_seek(&d_.file, 0) != 0) return fail(kDamagedData);
        return 0;
    }
    std::size_t direct(std::int16_t* to, std::size_t frames) {
        std::size_t n = decode(to, frames);
        if (atEnd_) ended_ = true;
        return n;
    }
    std::size_t converted(std::int16_t* to, std::size_t frames) {
        constexpr int kFrameBytes = kChannels * sizeof(std::int16_t);
        if (SDL_AudioStreamAvailable(convert_) >= kFrameBytes) {
            int got = SDL_AudioStreamGet(convert_, to, static_cast<int>(frames) * kFrameBytes);
            if (got < 0) return fail(SDL_GetError());
            return static_cast<std::size_t>(got / kFrameBytes);
        }
        if (atEnd_) {
            ended_ = true;
            return 0;
        }
        std::size_t n = decode(chunk_.data(), kChunkFrames);
        if (ended_) return 0;
        const auto bytes = static_cast<int>(n * static_cast<std::size_t>(channels_) * sizeof(std::int16_t));
        int put = n > 0 ? SDL_AudioStreamPut(convert_, chunk_.data(), bytes) : atEnd_ ? SDL_AudioStreamFlush(convert_) : 0;
        if (put != 0) return fail(SDL_GetError());
        return 0;
    }
    std::size_t fail(const std::string& why) {
        fault_ = name_ + ": " + why;
        ended_ = true;
        return 0;
    }

    std::string bytes_;
    std::string name_;
    Source source_;
    Decoder d_;
    SDL_AudioStream* convert_ = nullptr;
    std::vector<std::int16_t> chunk_;
    bool loop_;
    int channels_ = 0;
    long rate_ = 0;
    ogg_int64_t longest_ = 0;
    ogg_int64_t pass_ = 0;  // frames decoded since the start or the last loop
    bool atEnd_ = false;    // the decoder has given its last frame
    bool ended_ = false;
    std::string fault_;
};

}  // namespace

std::unique_ptr<Stream> openSoundStream(std::string bytes, const std::string& fileName, int rate, bool loop,
                                        std::string& why) {
    auto stream = std::make_unique<SoundStream>(std::move(bytes), fileName, loop);
    if (!stream->open(rate, why)) return nullptr;
    return stream;
}

std::unique_ptr<Stream> openSoundFileStream(const std::filesystem::path& file, int rate, bool loop, std::string& why) {
    std::string bytes;
    if (!readAssetFile(file, bytes, why)) return nullptr;
    const std::string name = file.filename().string();
    std::unique_ptr<Stream> stream = openSoundStream(std::move(bytes), name, rate, loop, why);
    if (!stream) why = name + ": " + why;
    return stream;
}

}  // namespace engine
