#include "platform/sdl/decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/base/log.h"

namespace engine {
namespace {

constexpr const char* kTag = "audio";
constexpr std::size_t kMaxFrames =
    static_cast<std::size_t>(kMaxDecodedSeconds * DecodedAudio::kSampleRate);

struct FormatCloser {
    void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct CodecFreer {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct PacketFreer {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FrameFreer {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct ResamplerFreer {
    void operator()(SwrContext* s) const { swr_free(&s); }
};

std::string errorText(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return buf;
}

// FFmpeg writes its own diagnostics to stderr, several lines per damaged file; our callers log
// the one line that matters instead.
void silenceLibraryLog() {
    static const bool once = [] {
        av_log_set_level(AV_LOG_QUIET);
        return true;
    }();
    (void)once;
}

// Converts decoded frames of any layout, sample format and rate into 44.1 kHz interleaved 16-bit
// samples of `channels` channels, appending to one growing buffer. A change of input format
// mid-stream flushes the old converter and starts a new one.
class Converter {
public:
    Converter(std::vector<std::int16_t>& out, int channels) : out_(out), channels_(channels) {}
    ~Converter() { av_channel_layout_uninit(&inLayout_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    /// False when the frame cannot be converted (reason in error()).
    bool add(const AVFrame& frame) {
        if (!matches(frame) && !restart(frame)) return false;
        const auto** in = const_cast<const std::uint8_t**>(frame.extended_data);
        return convert(in, frame.nb_samples);
    }

    /// Drains what the resampler still holds.
    bool finish() {
        if (!swr_) return true;
        return convert(nullptr, 0);
    }

    [[nodiscard]] bool full() const {
        return out_.size() / static_cast<std::size_t>(channels_) >= kMaxFrames;
    }
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    bool matches(const AVFrame& frame) const {
        return swr_ && frame.format == inFormat_ && frame.sample_rate == inRate_ &&
               av_channel_layout_compare(&frame.ch_layout, &inLayout_) == 0;
    }

    bool restart(const AVFrame& frame) {
        if (!finish()) return false;
        swr_.reset();
        av_channel_layout_uninit(&inLayout_);
        if (frame.sample_rate <= 0 || frame.ch_layout.nb_channels <= 0) {
            error_ = "no sample rate or channel count";
            return false;
        }
        if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
            av_channel_layout_default(&inLayout_, frame.ch_layout.nb_channels);
        } else if (av_channel_layout_copy(&inLayout_, &frame.ch_layout) < 0) {
            error_ = "unusable channel layout";
            return false;
        }
        inFormat_ = frame.format;
        inRate_ = frame.sample_rate;

        AVChannelLayout outLayout{};
        av_channel_layout_default(&outLayout, channels_);
        SwrContext* raw = nullptr;
        int err = swr_alloc_set_opts2(&raw, &outLayout, AV_SAMPLE_FMT_S16,
                                      DecodedAudio::kSampleRate, &inLayout_,
                                      static_cast<AVSampleFormat>(inFormat_), inRate_, 0, nullptr);
        av_channel_layout_uninit(&outLayout);
        swr_.reset(raw);
        if (err < 0) {
            error_ = "resampler: " + errorText(err);
            return false;
        }
        // A mono sound kept in stereo (it changed layout mid-file) goes to both speakers at its
        // own level; the resampler's own choice would put it 3 dB down, as a centre channel.
        if (inLayout_.nb_channels == 1 && channels_ == 2) {
            const double bothSides[DecodedAudio::kChannels] = {1.0, 1.0};
            err = swr_set_matrix(swr_.get(), bothSides, 1);
            if (err < 0) {
                error_ = "resampler: " + errorText(err);
                return false;
            }
        }
        err = swr_init(swr_.get());
        if (err < 0) {
            error_ = "resampler: " + errorText(err);
            return false;
        }
        return true;
    }

    bool convert(const std::uint8_t** in, int inFrames) {
        for (;;) {
            const int room = swr_get_out_samples(swr_.get(), inFrames);
            if (room < 0) {
                error_ = "resampler: " + errorText(room);
                return false;
            }
            if (room == 0) return true;
            const std::size_t used = out_.size();
            const auto perFrame = static_cast<std::size_t>(channels_);
            out_.resize(used + static_cast<std::size_t>(room) * perFrame);
            auto* dst = reinterpret_cast<std::uint8_t*>(out_.data() + used);
            const int got = swr_convert(swr_.get(), &dst, room, in, inFrames);
            if (got < 0) {
                out_.resize(used);
                error_ = "resampler: " + errorText(got);
                return false;
            }
            out_.resize(used + static_cast<std::size_t>(got) * perFrame);
            // Input is consumed by the first call; only a flush needs to loop until empty.
            if (in != nullptr || got == 0) return true;
        }
    }

    std::vector<std::int16_t>& out_;
    int channels_;
    std::unique_ptr<SwrContext, ResamplerFreer> swr_;
    AVChannelLayout inLayout_{};
    int inFormat_ = -1;
    int inRate_ = 0;
    std::string error_;
};

std::nullopt_t fail(const std::string& path, const std::string& why) {
    log(LogPriority::Warn, kTag, "cannot decode " + path + ": " + why);
    return std::nullopt;
}

// An open sound file and its decoder, read one packet at a time: the whole-file decoder and the
// music stream share it.
struct AudioFileReader {
    std::unique_ptr<AVFormatContext, FormatCloser> format;
    std::unique_ptr<AVCodecContext, CodecFreer> decoder;
    std::unique_ptr<AVPacket, PacketFreer> packet;
    std::unique_ptr<AVFrame, FrameFreer> frame;
    int streamIndex = -1;
    int damagedPackets = 0;
    bool flushed = false;

    /// Opens the file; false with the reason in `why`.
    bool open(const std::string& fullPath, std::string& why) {
        silenceLibraryLog();
        // The "file:" prefix keeps a name with a colon from being taken as another protocol.
        AVFormatContext* rawFormat = nullptr;
        int err = avformat_open_input(&rawFormat, ("file:" + fullPath).c_str(), nullptr, nullptr);
        if (err < 0) return (why = errorText(err), false);
        format.reset(rawFormat);
        err = avformat_find_stream_info(format.get(), nullptr);
        if (err < 0) return (why = errorText(err), false);
        const AVCodec* codec = nullptr;
        streamIndex = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
        if (streamIndex < 0 || codec == nullptr) return (why = "no audio stream", false);
        const AVStream* stream = format->streams[streamIndex];
        decoder.reset(avcodec_alloc_context3(codec));
        if (!decoder) return (why = "out of memory", false);
        err = avcodec_parameters_to_context(decoder.get(), stream->codecpar);
        if (err < 0) return (why = errorText(err), false);
        decoder->pkt_timebase = stream->time_base;
        err = avcodec_open2(decoder.get(), codec, nullptr);
        if (err < 0) return (why = errorText(err), false);
        packet.reset(av_packet_alloc());
        frame.reset(av_frame_alloc());
        if (!packet || !frame) return (why = "out of memory", false);
        return true;
    }

    /// Decodes the next packet into `converter`: 1 while there is more, 0 at the end of the
    /// file (decoder drained), -1 when the converter failed.
    int step(Converter& converter) {
        if (flushed) return 0;
        if (av_read_frame(format.get(), packet.get()) >= 0) {
            if (packet->stream_index == streamIndex) {
                // A damaged packet is skipped; the rest of the file may still be good.
                if (avcodec_send_packet(decoder.get(), packet.get()) < 0) ++damagedPackets;
            }
            av_packet_unref(packet.get());
            return drain(converter) ? 1 : -1;
        }
        flushed = true;
        avcodec_send_packet(decoder.get(), nullptr);
        return drain(converter) ? 0 : -1;
    }

    /// Back to the first sample, for a track that loops.
    bool rewind() {
        if (av_seek_frame(format.get(), streamIndex, 0, AVSEEK_FLAG_BACKWARD) < 0) return false;
        avcodec_flush_buffers(decoder.get());
        flushed = false;
        return true;
    }

private:
    bool drain(Converter& converter) {
        while (avcodec_receive_frame(decoder.get(), frame.get()) == 0) {
            const bool ok = converter.add(*frame);
            av_frame_unref(frame.get());
            if (!ok) return false;
        }
        return true;
    }
};

}  // namespace

void DecodedAudio::appendFrame(float left, float right) {
    const auto toSample = [](float v) {
        return static_cast<std::int16_t>(
            std::lround(std::clamp(v, -1.f, 32767.f / 32768.f) * 32768.f));
    };
    samples.push_back(toSample(left));
    if (channels == 2) samples.push_back(toSample(right));
}

std::optional<DecodedAudio> decodeAudioFile(const std::string& fullPath) {
    if (fullPath.empty()) return fail("(empty path)", "no file");
    AudioFileReader reader;
    std::string why;
    if (!reader.open(fullPath, why)) return fail(fullPath, why);

    DecodedAudio result;
    result.sourceChannels = reader.decoder->ch_layout.nb_channels;
    result.sourceSampleRate = reader.decoder->sample_rate;
    // Voice lines are mono: kept as one channel they take half the memory, heard alike.
    result.channels = result.sourceChannels == 1 ? 1 : DecodedAudio::kChannels;
    // The container's claimed length only sizes a first allocation; a damaged file may claim
    // hours, so the guess is bounded and the buffer grows past it when the sound is real.
    if (reader.format->duration > 0) {
        const double seconds = static_cast<double>(reader.format->duration) / AV_TIME_BASE;
        const auto frames =
            static_cast<std::size_t>(std::min(seconds + 0.1, 60.0) * DecodedAudio::kSampleRate);
        result.samples.reserve(frames * static_cast<std::size_t>(result.channels));
    }

    Converter converter(result.samples, result.channels);
    int more = 1;
    while (more == 1 && !converter.full()) more = reader.step(converter);
    if (more < 0 || !converter.finish()) return fail(fullPath, converter.error());

    if (result.frameCount() == 0) {
        return fail(fullPath,
                    reader.damagedPackets > 0 ? "every packet is damaged" : "no sound in it");
    }
    if (result.frameCount() > kMaxFrames) {
        result.samples.resize(kMaxFrames * static_cast<std::size_t>(result.channels));
        log(LogPriority::Warn, kTag,
            "sound " + fullPath + " is longer than " +
                std::to_string(static_cast<int>(kMaxDecodedSeconds)) + " s; the rest is dropped");
    }
    result.samples.shrink_to_fit();
    return result;
}

// --- AudioStream --------------------------------------------------------------------------

struct AudioStream::Impl {
    AudioFileReader reader;
    std::vector<std::int16_t> decoded;  // stereo frames decoded and not yet read
    std::size_t readAt = 0;             // in samples
    Converter converter{decoded, DecodedAudio::kChannels};
    bool ended = false;
};

AudioStream::AudioStream() : impl_(std::make_unique<Impl>()) {}
AudioStream::~AudioStream() = default;

std::unique_ptr<AudioStream> AudioStream::open(const std::string& fullPath) {
    if (fullPath.empty()) return (fail("(empty path)", "no file"), nullptr);
    std::unique_ptr<AudioStream> stream(new AudioStream());
    std::string why;
    if (!stream->impl_->reader.open(fullPath, why)) return (fail(fullPath, why), nullptr);
    // The first piece is decoded here, so that a file without any sound is refused now rather
    // than found silent on the audio thread.
    Impl& s = *stream->impl_;
    int more = 1;
    while (more == 1 && s.decoded.empty()) more = s.reader.step(s.converter);
    if (more == 0 && !s.converter.finish()) more = -1;
    if (more < 0) return (fail(fullPath, s.converter.error()), nullptr);
    if (s.decoded.empty()) return (fail(fullPath, "no sound in it"), nullptr);
    return stream;
}

std::size_t AudioStream::read(std::int16_t* out, std::size_t frames, bool loop) {
    Impl& s = *impl_;
    constexpr std::size_t kPerFrame = DecodedAudio::kChannels;
    std::size_t written = 0;
    bool rewoundEmpty = false;  // a whole pass that gave nothing: the file has no sound left
    while (written < frames && !s.ended) {
        const std::size_t available = (s.decoded.size() - s.readAt) / kPerFrame;
        if (available > 0) {
            const std::size_t take = std::min(available, frames - written);
            std::copy_n(s.decoded.data() + s.readAt, take * kPerFrame, out + written * kPerFrame);
            s.readAt += take * kPerFrame;
            written += take;
            rewoundEmpty = false;
            continue;
        }
        s.decoded.clear();
        s.readAt = 0;
        const int more = s.reader.step(s.converter);
        if (more < 0) {
            s.ended = true;
        } else if (more == 0) {
            if (!s.converter.finish() || !s.decoded.empty()) continue;
            if (!loop || rewoundEmpty || !s.reader.rewind()) {
                s.ended = true;
            } else {
                rewoundEmpty = true;
            }
        }
    }
    return written;
}

bool AudioStream::hasEnded() const { return impl_->ended; }

}  // namespace engine
