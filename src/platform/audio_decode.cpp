#include "platform/audio_decode.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/ffmpeg_ptr.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace plat {
namespace {

// The bytes being demuxed, read through a custom I/O context.
struct MemorySource {
  std::span<const uint8_t> data;
  size_t pos = 0;
};

int ReadPacket(void* opaque, uint8_t* buf, int size) {
  auto* src = static_cast<MemorySource*>(opaque);
  const size_t left = src->data.size() - src->pos;
  if (left == 0) return AVERROR_EOF;
  const size_t n = std::min(left, static_cast<size_t>(size));
  std::memcpy(buf, src->data.data() + src->pos, n);
  src->pos += n;
  return static_cast<int>(n);
}

int64_t Seek(void* opaque, int64_t offset, int whence) {
  auto* src = static_cast<MemorySource*>(opaque);
  const int64_t size = static_cast<int64_t>(src->data.size());
  if (whence & AVSEEK_SIZE) return size;
  int64_t target = offset;
  switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET:
      break;
    case SEEK_CUR:
      target += static_cast<int64_t>(src->pos);
      break;
    case SEEK_END:
      target += size;
      break;
    default:
      return -1;
  }
  if (target < 0 || target > size) return -1;
  src->pos = static_cast<size_t>(target);
  return target;
}

struct IoDeleter {
  void operator()(AVIOContext* io) const {
    if (!io) return;
    av_freep(&io->buffer);
    avio_context_free(&io);
  }
};
class Decoder {
 public:
  bool Run(std::span<const uint8_t> bytes, DecodedAudio* out, std::string* error);

 private:
  bool Fail(std::string* error, const char* what) {
    *error = what;
    return false;
  }
  bool Drain(DecodedAudio* out, std::string* error);
  bool Convert(AVFrame* frame, DecodedAudio* out, std::string* error);

  MemorySource m_source;
  std::unique_ptr<AVIOContext, IoDeleter> m_io;
  ffmpeg::InputPtr m_format;
  ffmpeg::CodecPtr m_codec;
  ffmpeg::SwrPtr m_swr;
  ffmpeg::FramePtr m_frame{av_frame_alloc()};
  ffmpeg::PacketPtr m_packet{av_packet_alloc()};
  int m_stream = -1;
};

bool Decoder::Run(std::span<const uint8_t> bytes, DecodedAudio* out, std::string* error) {
  if (!m_frame || !m_packet) return Fail(error, "out of memory");
  m_source.data = bytes;
  constexpr int kIoBufferSize = 4096;
  auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferSize));
  if (!buffer) return Fail(error, "out of memory");
  m_io.reset(avio_alloc_context(buffer, kIoBufferSize, 0, &m_source, &ReadPacket, nullptr, &Seek));
  if (!m_io) {
    av_free(buffer);
    return Fail(error, "out of memory");
  }
  AVFormatContext* format = avformat_alloc_context();
  if (!format) return Fail(error, "out of memory");
  format->pb = m_io.get();
  format->flags |= AVFMT_FLAG_CUSTOM_IO;
  // On failure avformat_open_input frees the context itself.
  if (avformat_open_input(&format, nullptr, nullptr, nullptr) < 0) return Fail(error, "unknown sound format");
  m_format.reset(format);
  if (avformat_find_stream_info(format, nullptr) < 0) return Fail(error, "unreadable sound stream");
  const AVCodec* codec = nullptr;
  m_stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
  if (m_stream < 0 || !codec) return Fail(error, "no decodable audio stream");
  m_codec.reset(avcodec_alloc_context3(codec));
  if (!m_codec) return Fail(error, "out of memory");
  if (avcodec_parameters_to_context(m_codec.get(), format->streams[m_stream]->codecpar) < 0 ||
      avcodec_open2(m_codec.get(), codec, nullptr) < 0) {
    return Fail(error, "cannot open the audio decoder");
  }
  const int channels = m_codec->ch_layout.nb_channels;
  if (channels < 1 || channels > 8 || m_codec->sample_rate <= 0) return Fail(error, "bad channel count or rate");
  out->channels = channels;
  out->sampleRate = m_codec->sample_rate;

  while (av_read_frame(format, m_packet.get()) >= 0) {
    const bool ours = m_packet->stream_index == m_stream;
    const int sent = ours ? avcodec_send_packet(m_codec.get(), m_packet.get()) : 0;
    av_packet_unref(m_packet.get());
    if (sent < 0 && sent != AVERROR(EAGAIN)) return Fail(error, "audio data does not decode");
    if (ours && !Drain(out, error)) return false;
  }
  avcodec_send_packet(m_codec.get(), nullptr);
  if (!Drain(out, error)) return false;
  if (out->samples.empty()) return Fail(error, "no audio decoded");
  return true;
}

bool Decoder::Drain(DecodedAudio* out, std::string* error) {
  for (;;) {
    const int r = avcodec_receive_frame(m_codec.get(), m_frame.get());
    if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
    if (r < 0) return Fail(error, "audio data does not decode");
    const bool ok = Convert(m_frame.get(), out, error);
    av_frame_unref(m_frame.get());
    if (!ok) return false;
  }
}

bool Decoder::Convert(AVFrame* frame, DecodedAudio* out, std::string* error) {
  if (frame->ch_layout.nb_channels != out->channels || frame->sample_rate != out->sampleRate) {
    return Fail(error, "the sound changes its format midway");
  }
  if (!m_swr) {
    SwrContext* swr = nullptr;
    AVChannelLayout layout;
    av_channel_layout_default(&layout, out->channels);
    if (swr_alloc_set_opts2(&swr, &layout, AV_SAMPLE_FMT_S16, out->sampleRate, &frame->ch_layout,
                            static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr) < 0 ||
        swr_init(swr) < 0) {
      swr_free(&swr);
      return Fail(error, "cannot convert the decoded samples");
    }
    m_swr.reset(swr);
  }
  const size_t have = out->samples.size();
  const size_t add = static_cast<size_t>(frame->nb_samples) * static_cast<size_t>(out->channels);
  if (frame->nb_samples < 0 || add > kMaxDecodedSamples - std::min(have, kMaxDecodedSamples)) {
    return Fail(error, "decoded sound is too long");
  }
  out->samples.resize(have + add);
  uint8_t* dst = reinterpret_cast<uint8_t*>(out->samples.data() + have);
  const int done = swr_convert(m_swr.get(), &dst, frame->nb_samples, const_cast<const uint8_t**>(frame->extended_data),
                               frame->nb_samples);
  if (done < 0) return Fail(error, "cannot convert the decoded samples");
  out->samples.resize(have + static_cast<size_t>(done) * static_cast<size_t>(out->channels));
  return true;
}

}  // namespace

bool DecodeAudio(std::span<const uint8_t> bytes, DecodedAudio* out, std::string* error) {
  *out = DecodedAudio{};
  if (bytes.empty()) {
    *error = "empty sound";
    return false;
  }
  Decoder decoder;
  if (!decoder.Run(bytes, out, error)) {
    *out = DecodedAudio{};
    return false;
  }
  return true;
}

}  // namespace plat
