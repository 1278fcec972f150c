#include "platform/video.h"

#include "platform/ffmpeg_ptr.h"
#include "platform/paths.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace plat {
namespace {

// Pictures larger than this are refused rather than allocated.
constexpr int kMaxVideoSide = 8192;
// Sound decoded ahead of the device beyond this is dropped (a movie that
// decodes faster than it plays must not grow the queue without end).
constexpr size_t kMaxQueuedAudioBytes = 4u << 20;

ffmpeg::CodecPtr OpenDecoder(AVStream* stream) {
  const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
  if (!codec) return nullptr;
  ffmpeg::CodecPtr ctx(avcodec_alloc_context3(codec));
  if (!ctx || avcodec_parameters_to_context(ctx.get(), stream->codecpar) < 0) return nullptr;
  ctx->thread_count = 1;
  if (avcodec_open2(ctx.get(), codec, nullptr) < 0) return nullptr;
  return ctx;
}

}  // namespace

struct VideoStream::Impl {
  ffmpeg::InputPtr format;
  ffmpeg::CodecPtr video;
  ffmpeg::CodecPtr audio;
  ffmpeg::FramePtr frame;
  ffmpeg::PacketPtr packet;
  ffmpeg::SwsPtr scaler;
  ffmpeg::SwrPtr resampler;
  int videoIndex = -1;
  int audioIndex = -1;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  int64_t frameTimeMs = 0;
  int64_t frameStepMs = 40;
  bool demuxEnded = false;

  // The sound track: filled here, drained by the mixer's callback.
  mutable std::mutex audioMutex;
  std::vector<uint8_t> audioQueue;
  size_t audioRead = 0;
  bool paused = false;
  bool hooked = false;
  int deviceRate = 0;
  int deviceChannels = 0;
  AVSampleFormat deviceFormat = AV_SAMPLE_FMT_NONE;
  int deviceSilence = 0;

  ~Impl() {
    // Unhooking takes the mixer's lock, so the callback has finished with
    // this object once it returns.
    if (hooked) Mix_HookMusic(nullptr, nullptr);
  }

  static void MixCallback(void* user, Uint8* stream, int len) {
    auto* self = static_cast<Impl*>(user);
    std::lock_guard<std::mutex> lock(self->audioMutex);
    size_t filled = 0;
    if (!self->paused) {
      const size_t available = self->audioQueue.size() - self->audioRead;
      filled = std::min(available, static_cast<size_t>(len));
      std::copy_n(self->audioQueue.begin() + static_cast<ptrdiff_t>(self->audioRead), filled, stream);
      self->audioRead += filled;
      if (self->audioRead == self->audioQueue.size()) {
        self->audioQueue.clear();
        self->audioRead = 0;
      }
    }
    std::fill(stream + filled, stream + len, static_cast<Uint8>(self->deviceSilence));
  }

  void SetUpAudio() {
    if (audioIndex < 0) return;
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0) return;  // no device: the movie plays silent
    if (format == AUDIO_U8) {
      deviceFormat = AV_SAMPLE_FMT_U8;
      deviceSilence = 0x80;
    } else if (format == AUDIO_S16SYS) {
      deviceFormat = AV_SAMPLE_FMT_S16;
    } else {
      return;
    }
    audio = OpenDecoder(FormatStream(audioIndex));
    if (!audio) return;
    AVChannelLayout outLayout;
    av_channel_layout_default(&outLayout, channels);
    SwrContext* swr = nullptr;
    const int ok = swr_alloc_set_opts2(&swr, &outLayout, deviceFormat, rate, &audio->ch_layout, audio->sample_fmt,
                                       audio->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&outLayout);
    if (ok < 0 || !swr || swr_init(swr) < 0) {
      swr_free(&swr);
      audio.reset();
      return;
    }
    resampler.reset(swr);
    deviceRate = rate;
    deviceChannels = channels;
    Mix_HookMusic(&Impl::MixCallback, this);
    hooked = true;
  }

  AVStream* FormatStream(int index) const { return format->streams[index]; }

  void QueueAudio(const AVFrame* decoded) {
    const int bytesPerSample = av_get_bytes_per_sample(deviceFormat);
    const int maxOut = swr_get_out_samples(resampler.get(), decoded->nb_samples);
    if (maxOut <= 0 || bytesPerSample <= 0) return;
    std::vector<uint8_t> out(static_cast<size_t>(maxOut) * deviceChannels * bytesPerSample);
    uint8_t* outPlanes[1] = {out.data()};
    const int got = swr_convert(resampler.get(), outPlanes, maxOut, const_cast<const uint8_t**>(decoded->extended_data),
                                decoded->nb_samples);
    if (got <= 0) return;
    out.resize(static_cast<size_t>(got) * deviceChannels * bytesPerSample);
    std::lock_guard<std::mutex> lock(audioMutex);
    if (audioQueue.size() - audioRead + out.size() > kMaxQueuedAudioBytes) return;
    audioQueue.insert(audioQueue.end(), out.begin(), out.end());
  }

  void DecodeAudioPacket(const AVPacket* pkt) {
    if (!audio || avcodec_send_packet(audio.get(), pkt) < 0) return;
    while (avcodec_receive_frame(audio.get(), frame.get()) == 0) {
      QueueAudio(frame.get());
      av_frame_unref(frame.get());
    }
  }

  void ConvertPicture() {
    SwsContext* ctx =
        sws_getCachedContext(scaler.release(), frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                             width, height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    scaler.reset(ctx);
    if (!ctx) return;
    uint8_t* dst[4] = {pixels.data(), nullptr, nullptr, nullptr};
    int dstStride[4] = {width * 4, 0, 0, 0};
    sws_scale(ctx, frame->data, frame->linesize, 0, frame->height, dst, dstStride);
    const AVRational base = FormatStream(videoIndex)->time_base;
    const int64_t pts = frame->best_effort_timestamp;
    if (pts != AV_NOPTS_VALUE && base.den > 0)
      frameTimeMs = av_rescale_q(pts, base, AVRational{1, 1000});
    else
      frameTimeMs += frameStepMs;
  }
};

VideoStream::VideoStream(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
VideoStream::~VideoStream() = default;

std::unique_ptr<VideoStream> VideoStream::Open(std::string_view gamePath, std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<VideoStream> {
    if (error) *error = why;
    return nullptr;
  };
  if (!IsRegularFile(gamePath)) return fail("missing file");
  const std::string host = MapPath(gamePath);
  auto impl = std::make_unique<Impl>();
  AVFormatContext* fmt = nullptr;
  if (avformat_open_input(&fmt, host.c_str(), nullptr, nullptr) < 0) return fail("not a movie file");
  impl->format.reset(fmt);
  if (avformat_find_stream_info(fmt, nullptr) < 0) return fail("no stream information");
  impl->videoIndex = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (impl->videoIndex < 0) return fail("no video stream");
  impl->audioIndex = av_find_best_stream(fmt, AVMEDIA_TYPE_AUDIO, -1, impl->videoIndex, nullptr, 0);
  impl->video = OpenDecoder(fmt->streams[impl->videoIndex]);
  if (!impl->video) return fail("no decoder for the video stream");
  impl->width = impl->video->width;
  impl->height = impl->video->height;
  if (impl->width <= 0 || impl->height <= 0 || impl->width > kMaxVideoSide || impl->height > kMaxVideoSide)
    return fail("bad picture size");
  const AVRational rate = av_guess_frame_rate(fmt, fmt->streams[impl->videoIndex], nullptr);
  if (rate.num > 0 && rate.den > 0) impl->frameStepMs = std::clamp<int64_t>(1000LL * rate.den / rate.num, 1, 1000);
  impl->pixels.assign(static_cast<size_t>(impl->width) * impl->height * 4, 0);
  impl->frame.reset(av_frame_alloc());
  impl->packet.reset(av_packet_alloc());
  if (!impl->frame || !impl->packet) return fail("out of memory");
  impl->frameTimeMs = -impl->frameStepMs;
  impl->SetUpAudio();
  return std::unique_ptr<VideoStream>(new VideoStream(std::move(impl)));
}

int VideoStream::Width() const { return m_impl->width; }
int VideoStream::Height() const { return m_impl->height; }
const uint8_t* VideoStream::Pixels() const { return m_impl->pixels.data(); }
int VideoStream::Pitch() const { return m_impl->width * 4; }
int64_t VideoStream::FrameTimeMs() const { return m_impl->frameTimeMs; }

bool VideoStream::DecodeNextFrame() {
  Impl& s = *m_impl;
  AVFrame* frame = s.frame.get();
  AVPacket* pkt = s.packet.get();
  for (;;) {
    const int received = avcodec_receive_frame(s.video.get(), frame);
    if (received == 0) {
      s.ConvertPicture();
      av_frame_unref(frame);
      return true;
    }
    if (received != AVERROR(EAGAIN)) return false;  // the end, or a fault we cannot step over
    if (av_read_frame(s.format.get(), pkt) < 0) {
      // End of the file: drain the pictures the decoder still holds.
      if (s.demuxEnded) return false;
      s.demuxEnded = true;
      avcodec_send_packet(s.video.get(), nullptr);
      continue;
    }
    if (pkt->stream_index == s.videoIndex) {
      // A damaged packet loses its picture; the movie goes on.
      avcodec_send_packet(s.video.get(), pkt);
    } else if (pkt->stream_index == s.audioIndex) {
      s.DecodeAudioPacket(pkt);
    }
    av_packet_unref(pkt);
  }
}

void VideoStream::SetPaused(bool paused) {
  std::lock_guard<std::mutex> lock(m_impl->audioMutex);
  m_impl->paused = paused;
}

size_t VideoStream::QueuedAudioBytes() const {
  std::lock_guard<std::mutex> lock(m_impl->audioMutex);
  return m_impl->audioQueue.size() - m_impl->audioRead;
}

}  // namespace plat
