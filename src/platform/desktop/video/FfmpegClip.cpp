/*
 * Turns a clip held in memory into RGB pictures, one per call. openContainer() wraps the bytes in
 * a custom FFmpeg input and finds the video stream; open() adds a decoder, and next() then moves
 * packets from container to decoder until a picture comes out, which it converts and copies to the
 * caller. open() has to succeed before next() is called. Impl owns the FFmpeg objects between
 * calls, and the container owns its input through FormatCloser.
 */
#include "platform/desktop/video/FfmpegClip.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace lollan {
namespace {

std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// The clip's bytes, read whole from the asset source: FFmpeg reads them through its
// custom-input hook, so a clip in an archive needs no file of its own.
struct ClipBytes {
    std::string bytes;
    // The read position, kept from 0 to bytes.size() by readClip() and seekClip().
    std::int64_t at = 0;
};

// Copies at most what is left, so a read near the end comes back short. With requests of 65536
// bytes, a clip of 100000 gives 65536, then 34464, then AVERROR_EOF; FFmpeg wants that code at the
// end, not a count of 0.
int readClip(void* opaque, std::uint8_t* out, int size) {
    auto& c = *static_cast<ClipBytes*>(opaque);
    const std::int64_t left = std::int64_t(c.bytes.size()) - c.at;
    if (left <= 0) return AVERROR_EOF;
    const int n = int(std::min<std::int64_t>(size, left));
    std::memcpy(out, c.bytes.data() + c.at, std::size_t(n));
    c.at += n;
    return n;
}

std::int64_t seekClip(void* opaque, std::int64_t offset, int whence) {
    auto& c = *static_cast<ClipBytes*>(opaque);
    const auto size = std::int64_t(c.bytes.size());
    // FFmpeg asks for the total length this way, and the position must not move.
    if (whence & AVSEEK_SIZE) return size;
    std::int64_t to = offset;
    // AVSEEK_FORCE is only a hint mixed into whence, so it is masked off before the comparison.
    switch (whence & ~AVSEEK_FORCE) {
        case SEEK_SET: break;
        case SEEK_CUR: to += c.at; break;
        // Offsets from the end are normally negative: -10 in a clip of 100 bytes lands on 90.
        case SEEK_END: to += size; break;
        default: return AVERROR(EINVAL);
    }
    // Landing exactly on the end is allowed, and the next read then reports the end. A refused
    // seek leaves the position as it was.
    if (to < 0 || to > size) return AVERROR(EINVAL);
    c.at = to;
    return to;
}

// A custom input is the caller's to free, after the container that reads it.
void freeInput(AVIOContext* io) {
    if (!io) return;
    delete static_cast<ClipBytes*>(io->opaque);
    // The buffer is freed through io because FFmpeg may have replaced the one it was given.
    av_freep(&io->buffer);
    avio_context_free(&io);
}

struct FormatCloser {
    void operator()(AVFormatContext* f) const {
        // The input pointer is taken first, since closing frees the context it is stored in.
        AVIOContext* io = f->pb;
        avformat_close_input(&f);
        freeInput(io);
    }
};
using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;

// On success the caller owns the container through `out`; on failure `out` is untouched, `error`
// says why, and what was allocated here has been freed.
bool openContainer(const std::filesystem::path& file, const ClipReader& readClipBytes, FormatPtr& out, int& streamIndex,
                   std::string& error) {
    auto read = readClipBytes ? readClipBytes(file) : std::nullopt;
    if (!read) {
        error = "no such file, or it cannot be read";
        return false;
    }
    constexpr int kBufferBytes = 64 * 1024;
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kBufferBytes));
    auto* bytes = new ClipBytes{std::move(*read), 0};
    AVIOContext* io =
        buffer ? avio_alloc_context(buffer, kBufferBytes, 0, bytes, readClip, nullptr, seekClip) : nullptr;
    AVFormatContext* raw = io ? avformat_alloc_context() : nullptr;
    // A failure at any of the three allocations ends up here. Once io exists it holds both the
    // buffer and the bytes, so freeInput() releases them; before that they are freed one by one.
    if (!raw) {
        if (io) freeInput(io);
        else {
            av_free(buffer);
            delete bytes;
        }
        error = "out of memory";
        return false;
    }
    // The bytes come through pb; the file name passed below only helps FFmpeg guess the format.
    raw->pb = io;
    raw->flags |= AVFMT_FLAG_CUSTOM_IO;
    // On failure FFmpeg frees the context but never a custom input.
    if (int rc = avformat_open_input(&raw, file.filename().string().c_str(), nullptr, nullptr); rc < 0) {
        freeInput(io);
        error = avError(rc);
        return false;
    }
    // From here an early return closes the container and its input by itself.
    FormatPtr fmt(raw);
    if (int rc = avformat_find_stream_info(fmt.get(), nullptr); rc < 0) {
        error = avError(rc);
        return false;
    }
    streamIndex = av_find_best_stream(fmt.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (streamIndex < 0) {
        error = streamIndex == AVERROR_DECODER_NOT_FOUND ? "no decoder for its video" : "no video in it";
        return false;
    }
    out = std::move(fmt);
    return true;
}

VideoClipInfo infoOf(AVFormatContext* fmt, int streamIndex) {
    const AVStream* st = fmt->streams[streamIndex];
    VideoClipInfo info;
    info.width = st->codecpar->width;
    info.height = st->codecpar->height;
    // The container's length comes first, in microseconds: 12500000 gives 12.5 s. Otherwise the
    // stream's own is used, in its time base: 1125000 ticks of 1/90000 s are also 12.5 s. With
    // neither, the default stays.
    if (fmt->duration != AV_NOPTS_VALUE && fmt->duration > 0) {
        info.duration = double(fmt->duration) / AV_TIME_BASE;
    } else if (st->duration != AV_NOPTS_VALUE && st->duration > 0) {
        info.duration = double(st->duration) * av_q2d(st->time_base);
    }
    const AVRational rate = av_guess_frame_rate(fmt, const_cast<AVStream*>(st), nullptr);
    if (rate.num > 0 && rate.den > 0) info.frameRate = av_q2d(rate);
    return info;
}

}  // namespace

// What one open clip holds. The destructor body frees the decoder side first, and fmt closes the
// container after it as a member. After a failed open() some pointers may still be null, which
// these free functions accept.
struct FfmpegClip::Impl {
    FormatPtr fmt;
    int stream = -1;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    AVFrame* rgb = nullptr;  // the converted picture
    SwsContext* sws = nullptr;
    VideoClipInfo info;
    double startSeconds = 0.0;
    bool flushing = false;  // the container ran out; the decoder gives what it holds
    std::string error;

    ~Impl() {
        sws_freeContext(sws);
        av_frame_free(&rgb);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
    }
};

FfmpegClip::FfmpegClip() : impl_(std::make_unique<Impl>()) {}
FfmpegClip::~FfmpegClip() = default;

const VideoClipInfo& FfmpegClip::info() const { return impl_->info; }
const std::string& FfmpegClip::error() const { return impl_->error; }

bool FfmpegClip::probe(const std::filesystem::path& file, VideoClipInfo& info, std::string& error,
                       const ClipReader& read) {
    FormatPtr fmt;
    int stream = -1;
    if (!openContainer(file, read, fmt, stream, error)) return false;
    info = infoOf(fmt.get(), stream);
    return true;
}

bool FfmpegClip::open(const std::filesystem::path& file, std::string& error, const ClipReader& read) {
    Impl& m = *impl_;
    if (!openContainer(file, read, m.fmt, m.stream, error)) return false;
    AVStream* st = m.fmt->streams[m.stream];
    const AVCodec* decoder = avcodec_find_decoder(st->codecpar->codec_id);
    if (!decoder) {
        error = "no decoder for its video";
        return false;
    }
    m.codec = avcodec_alloc_context3(decoder);
    m.packet = av_packet_alloc();
    m.frame = av_frame_alloc();
    m.rgb = av_frame_alloc();
    if (!m.codec || !m.packet || !m.frame || !m.rgb) {
        error = "out of memory";
        return false;
    }
    // The decoder needs the stream's size and setup data before it is opened.
    if (int rc = avcodec_parameters_to_context(m.codec, st->codecpar); rc < 0) {
        error = avError(rc);
        return false;
    }
    // One thread: the decoder already runs beside the game, not instead of it.
    m.codec->thread_count = 1;
    if (int rc = avcodec_open2(m.codec, decoder, nullptr); rc < 0) {
        error = avError(rc);
        return false;
    }
    // Only the video is read; other streams' packets are dropped by the demuxer.
    for (unsigned i = 0; i < m.fmt->nb_streams; ++i) {
        if (int(i) != m.stream) m.fmt->streams[i]->discard = AVDISCARD_ALL;
    }
    m.info = infoOf(m.fmt.get(), m.stream);
    if (m.info.width <= 0 || m.info.height <= 0) {
        error = "its video has no picture size";
        return false;
    }
    // Some streams do not start at zero: a start_time of 126000 in units of 1/90000 s is 1.4 s,
    // which next() takes off so that times count from the first picture.
    m.startSeconds = st->start_time != AV_NOPTS_VALUE ? double(st->start_time) * av_q2d(st->time_base) : 0.0;
    return true;
}

FfmpegClip::Result FfmpegClip::next(std::vector<std::uint32_t>& pixels, double& seconds,
                                    const std::function<bool(double)>& wanted) {
    Impl& m = *impl_;
    if (!m.codec) {
        m.error = "not open";
        return Result::Error;
    }
    for (;;) {
        // The decoder is asked before it is fed, because one packet may yield no picture or
        // several. EAGAIN means it needs another packet.
        const int got = avcodec_receive_frame(m.codec, m.frame);
        if (got == 0) break;
        if (got == AVERROR_EOF) return Result::End;
        if (got != AVERROR(EAGAIN)) {
            m.error = avError(got);
            return Result::Error;
        }
        if (m.flushing) return Result::End;
        const int read = av_read_frame(m.fmt.get(), m.packet);
        if (read == AVERROR_EOF) {
            m.flushing = true;
            // A null packet tells the decoder that no more are coming, so it gives out the
            // pictures it still holds and then reports AVERROR_EOF.
            avcodec_send_packet(m.codec, nullptr);
            continue;
        }
        if (read < 0) {
            m.error = avError(read);
            return Result::Error;
        }
        if (m.packet->stream_index == m.stream) {
            const int sent = avcodec_send_packet(m.codec, m.packet);
            // A damaged packet is skipped; the decoder conceals what it can.
            if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA) {
                av_packet_unref(m.packet);
                m.error = avError(sent);
                return Result::Error;
            }
        }
        // Each packet read holds a reference, which is dropped whether or not the packet was for
        // this stream.
        av_packet_unref(m.packet);
    }

    const AVStream* st = m.fmt->streams[m.stream];
    const std::int64_t pts = m.frame->best_effort_timestamp;
    // With a start of 1.4 s, a timestamp of 216000 in 1/90000 s is 2.4 s and comes out as 1.0.
    // Times before the start are raised to 0, and a picture without a timestamp gets 0 too.
    seconds = pts == AV_NOPTS_VALUE ? 0.0 : std::max(0.0, double(pts) * av_q2d(st->time_base) - m.startSeconds);
    // An unwanted picture is still reported as Picture, so the caller has to remember what its own
    // `wanted` answered.
    if (wanted && !wanted(seconds)) {
        av_frame_unref(m.frame);
        return Result::Picture;
    }
    const int w = m.info.width, h = m.info.height;
    // The converter is reused until the decoded size or format changes, then rebuilt. Its output
    // keeps the size in info, so the caller's pictures do not change size mid-clip.
    m.sws = sws_getCachedContext(m.sws, m.frame->width, m.frame->height, AVPixelFormat(m.frame->format), w, h,
                                 AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m.sws) {
        av_frame_unref(m.frame);
        m.error = "no conversion from its picture format";
        return Result::Error;
    }
    // The converter's vector code writes past the end of rows, so it fills a padded
    // picture of FFmpeg's own that is then copied out row by row.
    if (!m.rgb->data[0]) {
        m.rgb->format = AV_PIX_FMT_RGB32;
        m.rgb->width = w;
        m.rgb->height = h;
        if (int rc = av_frame_get_buffer(m.rgb, 0); rc < 0) {
            av_frame_unref(m.frame);
            m.error = avError(rc);
            return Result::Error;
        }
    }
    sws_scale(m.sws, m.frame->data, m.frame->linesize, 0, m.frame->height, m.rgb->data, m.rgb->linesize);
    av_frame_unref(m.frame);
    pixels.resize(std::size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        // Rows in the padded picture can be longer than w * 4 bytes: at a width of 854 a row has
        // 3416 bytes of pixels, while linesize may be 3456. Stepping by linesize skips the
        // padding.
        std::memcpy(pixels.data() + std::size_t(y) * w, m.rgb->data[0] + std::ptrdiff_t(y) * m.rgb->linesize[0],
                    std::size_t(w) * 4);
    }
    return Result::Picture;
}

// The level is global to FFmpeg in this process, not set per clip.
void FfmpegClip::quietLibraries() { av_log_set_level(AV_LOG_FATAL); }

}  // namespace lollan
