/*
 * Encodes pictures into a video held in memory and writes it out at the end. The constructor picks
 * the container from the name; the first Add fixes the frame size, opens the encoder and writes
 * the header. Each Add converts RGB to YUV, sends one frame and drains the finished packets to the
 * muxer, whose output comes back through Write and Seek into `bytes`. Save flushes the encoder,
 * writes the trailer and passes `bytes` to SaveFile, so it comes once, after the last Add.
 */
#include "videofile.h"

#include "savefile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

// Only the name's characters are lowered, so `end` must be given in lower case.
bool EndsWith(const std::string& name, const char* end) {
    const std::size_t n = std::strlen(end);
    if (name.size() < n) return false;
    return std::equal(name.end() - static_cast<std::ptrdiff_t>(n), name.end(), end,
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// FFmpeg reports errors as negative codes; the default 0 means there is no library reason to
// append.
[[noreturn]] void Fail(const std::string& what, int code = 0) {
    std::string text = "video: " + what;
    if (code < 0) {
        char reason[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(code, reason, sizeof reason);
        text += " (" + std::string(reason) + ")";
    }
    throw std::runtime_error(text);
}

}  // namespace

// The muxer writes into `bytes` through a seekable in-memory stream (MP4 goes back to its header).
struct VideoFile::Encoder {
    // The file as muxed so far; `position` is where the next Write lands, which is before the end
    // after a seek back.
    std::string bytes;
    std::int64_t position = 0;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVIOContext* io = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scale = nullptr;
    int width = 0, height = 0;  // of the pictures added
    // Also the next frame's timestamp, in ticks of 1/fps.
    int frames = 0;
    bool headerWritten = false;
    std::vector<std::uint8_t> even;  // a picture with an odd side, padded

    // Works on a half-built encoder too, as these calls accept null. The buffer is freed through
    // `io` because FFmpeg may have replaced the one first given, and avio_context_free leaves it
    // alone.
    ~Encoder() {
        sws_freeContext(scale);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (io) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
        avformat_free_context(format);
    }

    static int Write(void* opaque, std::uint8_t* data, int size) {
        auto* self = static_cast<Encoder*>(opaque);
        const auto at = static_cast<std::size_t>(self->position);
        // Grows only past the present end: 8 bytes at position 40 of a 1000-byte file overwrite in
        // place. After a seek beyond the end, resize fills the gap with zeros.
        if (self->bytes.size() < at + static_cast<std::size_t>(size)) self->bytes.resize(at + static_cast<std::size_t>(size));
        std::memcpy(self->bytes.data() + at, data, static_cast<std::size_t>(size));
        self->position += size;
        return size;
    }
    static std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
        auto* self = static_cast<Encoder*>(opaque);
        const auto size = static_cast<std::int64_t>(self->bytes.size());
        // AVSEEK_FORCE is a flag added to `whence` and is masked off. AVSEEK_SIZE asks for the
        // length and must not move the position.
        switch (whence & ~AVSEEK_FORCE) {
        case AVSEEK_SIZE: return size;
        case SEEK_SET: break;
        case SEEK_CUR: offset += self->position; break;
        case SEEK_END: offset += size; break;
        default: return AVERROR(EINVAL);
        }
        if (offset < 0) return AVERROR(EINVAL);
        self->position = offset;
        return offset;
    }

    void Drain(bool flushing) {
        for (;;) {
            const int got = avcodec_receive_packet(codec, packet);
            // EAGAIN means the encoder wants another frame, the normal end of a drain. EOF is the
            // normal end only after the null frame sent by Save.
            if (got == AVERROR(EAGAIN) || (flushing && got == AVERROR_EOF)) return;
            if (got < 0) Fail("la codifica non è riuscita", got);
            // Each frame shows for one tick: the muxer would give the last one no time at all.
            if (packet->duration == 0) packet->duration = 1;
            // The muxer may have replaced the stream's time base when the header was written. With
            // 25 frames a second and a stream base of 1/1000, tick 3 becomes 120.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // This call takes over the packet's data and leaves `packet` blank, ready for the next
            // receive.
            if (const int wrote = av_interleaved_write_frame(format, packet); wrote < 0)
                Fail("la scrittura non è riuscita", wrote);
        }
    }
};

VideoFile::VideoFile(std::string path, int fps) : path_(std::move(path)), fps_(fps), encoder_(std::make_unique<Encoder>()) {
    // Checked before the work of encoding, not just when Save writes.
    CheckSaveTarget(path_, SaveTarget::AnyFile);
    av_log_set_level(AV_LOG_QUIET);  // faults come back as our own messages
    const bool webm = EndsWith(path_, ".webm");
    // The format is named outright, so any name not ending in ".webm" gets MP4.
    if (avformat_alloc_output_context2(&encoder_->format, nullptr, webm ? "webm" : "mp4", nullptr) < 0 || !encoder_->format)
        Fail(std::string("manca il formato ") + (webm ? "WebM" : "MP4"));
}

// Defined here because unique_ptr can delete an Encoder only where the type is complete.
VideoFile::~VideoFile() = default;

int VideoFile::Frames() const { return encoder_->frames; }

void VideoFile::Add(const ChaosImage& image) {
    Encoder& e = *encoder_;
    if (!e.codec) {
        const bool webm = EndsWith(path_, ".webm");
        const AVCodec* codec = avcodec_find_encoder_by_name(webm ? "libvpx-vp9" : "libx264");
        // When FFmpeg was built without the preferred encoder, an older codec that fits the same
        // container is tried.
        if (!codec) codec = avcodec_find_encoder(webm ? AV_CODEC_ID_VP8 : AV_CODEC_ID_MPEG4);
        if (!codec) Fail(std::string("manca il codificatore ") + (webm ? "VP9" : "H.264"));
        e.width = image.width;
        e.height = image.height;
        e.codec = avcodec_alloc_context3(codec);
        // Rounds up to even, 501 to 502 and 500 to 500, since YUV420P keeps one colour sample for
        // each 2 x 2 pixels.
        e.codec->width = (image.width + 1) & ~1;
        e.codec->height = (image.height + 1) & ~1;
        // One tick is one frame, so a frame's index serves as its timestamp.
        e.codec->time_base = {1, fps_};
        e.codec->framerate = {fps_, 1};
        e.codec->pix_fmt = AV_PIX_FMT_YUV420P;
        // At most two seconds between key frames, which bounds how far a player must decode after
        // a seek.
        e.codec->gop_size = 2 * fps_;
        // No frames ahead of their turn: every player then shows the first frame at time 0.
        e.codec->max_b_frames = 0;
        // The program's threads are its pool's: the encoder gets none of its own.
        e.codec->thread_count = 1;
        // Such a container keeps the codec's headers once, in its own header. The flag must be set
        // before avcodec_open2, which then produces them for avcodec_parameters_from_context to
        // copy.
        if (e.format->oformat->flags & AVFMT_GLOBALHEADER) e.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (!webm) {
            // Fractal frames are fine noise that the slower presets spend most on: "veryfast" takes
            // under half of "fast"'s time a 720p frame, at the same quality asked.
            av_opt_set(e.codec->priv_data, "preset", "veryfast", 0);
            // Results of these option calls are ignored: an encoder that lacks an option keeps its
            // defaults.
            av_opt_set(e.codec->priv_data, "crf", "18", 0);
        } else {
            av_opt_set(e.codec->priv_data, "crf", "30", 0);
            av_opt_set(e.codec->priv_data, "deadline", "good", 0);
            av_opt_set_int(e.codec->priv_data, "cpu-used", 4, 0);
            // With VP9, a zero bit rate makes crf a pure quality target instead of one capped by a
            // rate.
            e.codec->bit_rate = 0;
        }
        if (const int opened = avcodec_open2(e.codec, codec, nullptr); opened < 0) Fail("il codificatore non si apre", opened);
        e.stream = avformat_new_stream(e.format, nullptr);
        if (!e.stream) Fail("memoria insufficiente");
        avcodec_parameters_from_context(e.stream->codecpar, e.codec);
        e.stream->time_base = e.codec->time_base;
        constexpr int BufferSize = 1 << 16;
        auto* buffer = static_cast<std::uint8_t*>(av_malloc(BufferSize));
        // `&e` comes back to Write and Seek as `opaque`, so the Encoder must not move; it stays
        // put on the heap behind `encoder_`.
        e.io = avio_alloc_context(buffer, BufferSize, 1, &e, nullptr, &Encoder::Write, &Encoder::Seek);
        if (!buffer || !e.io) Fail("memoria insufficiente");
        e.format->pb = e.io;
        // Tells FFmpeg that `pb` belongs to the caller, which is why ~Encoder frees it.
        e.format->flags |= AVFMT_FLAG_CUSTOM_IO;
        if (const int wrote = avformat_write_header(e.format, nullptr); wrote < 0) Fail("l'intestazione non si scrive", wrote);
        e.headerWritten = true;
        e.frame = av_frame_alloc();
        e.packet = av_packet_alloc();
        if (!e.frame || !e.packet) Fail("memoria insufficiente");
        e.frame->format = e.codec->pix_fmt;
        e.frame->width = e.codec->width;
        e.frame->height = e.codec->height;
        if (av_frame_get_buffer(e.frame, 0) < 0) Fail("memoria insufficiente");
        // Both sizes are the same: only the colour format changes.
        e.scale = sws_getContext(e.codec->width, e.codec->height, AV_PIX_FMT_RGB24, e.codec->width, e.codec->height,
                                 AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
        if (!e.scale) Fail("la conversione dei colori non si prepara");
    }
    // Compared with the unpadded size: widths 501 and 502 are both encoded as 502, yet may not be
    // mixed.
    if (image.width != e.width || image.height != e.height) Fail("i fotogrammi hanno dimensioni diverse");
    const std::uint8_t* rows = image.rgb.data();
    int stride = static_cast<int>(image.stride);
    if (e.codec->width != image.width || e.codec->height != image.height) {
        const auto wide = static_cast<std::size_t>(e.codec->width) * 3;
        e.even.resize(wide * static_cast<std::size_t>(e.codec->height));
        for (int y = 0; y < e.codec->height; ++y) {
            // For height 501, the extra row y = 501 reads row 500 again.
            const std::uint8_t* from = image.rgb.data() + static_cast<std::size_t>(std::min(y, image.height - 1)) * image.stride;
            std::uint8_t* to = e.even.data() + static_cast<std::size_t>(y) * wide;
            std::memcpy(to, from, static_cast<std::size_t>(image.width) * 3);
            // Copies the last pixel's three bytes into the added column.
            if (e.codec->width != image.width) std::memcpy(to + static_cast<std::size_t>(image.width) * 3, from + static_cast<std::size_t>(image.width - 1) * 3, 3);
        }
        rows = e.even.data();
        stride = static_cast<int>(wide);
    }
    // The encoder may still hold the previous frame's buffer; this gives the frame its own before
    // it is overwritten.
    if (av_frame_make_writable(e.frame) < 0) Fail("memoria insufficiente");
    const std::uint8_t* const source[1] = {rows};
    const int strides[1] = {stride};
    sws_scale(e.scale, source, strides, 0, e.codec->height, e.frame->data, e.frame->linesize);
    e.frame->pts = e.frames++;
    if (const int sent = avcodec_send_frame(e.codec, e.frame); sent < 0) Fail("la codifica non è riuscita", sent);
    e.Drain(false);
}

void VideoFile::Add(const QImage& picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    ChaosImage frame;
    frame.width = rgb.width();
    frame.height = rgb.height();
    // QImage pads rows to four bytes, so a width of 501 has a stride of 1504, not 1503; the
    // padding is copied along.
    frame.stride = static_cast<std::size_t>(rgb.bytesPerLine());
    frame.rgb.assign(rgb.constBits(), rgb.constBits() + rgb.sizeInBytes());
    Add(frame);
}

void VideoFile::Save() {
    Encoder& e = *encoder_;
    if (!e.codec) Fail("nessun fotogramma");
    // A null frame tells the encoder that no more will come, and it gives up the packets it still
    // holds. It takes no frames afterwards.
    if (const int sent = avcodec_send_frame(e.codec, nullptr); sent < 0) Fail("la codifica non è riuscita", sent);
    e.Drain(true);
    if (const int wrote = av_write_trailer(e.format); wrote < 0) Fail("la chiusura non è riuscita", wrote);
    // Pushes what is left in the I/O buffer into `bytes` before they are saved.
    avio_flush(e.io);
    SaveFile(path_, e.bytes);
}
