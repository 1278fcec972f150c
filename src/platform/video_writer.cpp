#include "platform/video_writer.h"

#include "platform/ffmpeg_ptr.h"
#include "platform/paths.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <memory>
#include <vector>

namespace plat {
namespace {

constexpr int kToneRate = 22050;

struct OutputCloser {
  void operator()(AVFormatContext* p) const {
    if (!p) return;
    if (p->pb) avio_closep(&p->pb);
    avformat_free_context(p);
  }
};

// Sends one frame (or null to flush) and writes every packet that comes out.
bool Encode(AVFormatContext* out, AVCodecContext* codec, AVStream* stream, const AVFrame* frame, AVPacket* pkt) {
  if (avcodec_send_frame(codec, frame) < 0) return false;
  for (;;) {
    const int r = avcodec_receive_packet(codec, pkt);
    if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
    if (r < 0) return false;
    av_packet_rescale_ts(pkt, codec->time_base, stream->time_base);
    pkt->stream_index = stream->index;
    if (av_interleaved_write_frame(out, pkt) < 0) return false;
  }
}

}  // namespace

void TestVideoFrameColour(int frame, uint8_t rgb[3]) {
  rgb[0] = static_cast<uint8_t>((frame * 23) % 256);
  rgb[1] = static_cast<uint8_t>(255 - (frame * 23) % 256);
  rgb[2] = 128;
}

bool WriteTestVideo(std::string_view gamePath, const TestVideoSpec& spec, std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return false;
  };
  if (spec.width <= 0 || spec.height <= 0 || spec.width % 2 || spec.height % 2 || spec.fps <= 0 || spec.frames <= 0)
    return fail("bad spec");
  const std::string host = MapPath(gamePath);
  AVFormatContext* raw = nullptr;
  if (avformat_alloc_output_context2(&raw, nullptr, "avi", host.c_str()) < 0) return fail("no avi muxer");
  std::unique_ptr<AVFormatContext, OutputCloser> out(raw);

  const AVCodec* videoCodec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  if (!videoCodec) return fail("no mpeg4 encoder");
  AVStream* videoStream = avformat_new_stream(out.get(), nullptr);
  ffmpeg::CodecPtr video(avcodec_alloc_context3(videoCodec));
  if (!videoStream || !video) return fail("out of memory");
  video->width = spec.width;
  video->height = spec.height;
  video->pix_fmt = AV_PIX_FMT_YUV420P;
  video->time_base = AVRational{1, spec.fps};
  video->framerate = AVRational{spec.fps, 1};
  video->gop_size = 5;
  video->bit_rate = 400000;
  if (out->oformat->flags & AVFMT_GLOBALHEADER) video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(video.get(), videoCodec, nullptr) < 0) return fail("mpeg4 encoder does not open");
  if (avcodec_parameters_from_context(videoStream->codecpar, video.get()) < 0) return fail("video parameters");
  videoStream->time_base = video->time_base;

  ffmpeg::CodecPtr audio;
  AVStream* audioStream = nullptr;
  if (spec.withSound) {
    const AVCodec* audioCodec = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
    if (!audioCodec) return fail("no pcm encoder");
    audioStream = avformat_new_stream(out.get(), nullptr);
    audio.reset(avcodec_alloc_context3(audioCodec));
    if (!audioStream || !audio) return fail("out of memory");
    audio->sample_fmt = AV_SAMPLE_FMT_S16;
    audio->sample_rate = kToneRate;
    av_channel_layout_default(&audio->ch_layout, 1);
    audio->time_base = AVRational{1, kToneRate};
    if (avcodec_open2(audio.get(), audioCodec, nullptr) < 0) return fail("pcm encoder does not open");
    if (avcodec_parameters_from_context(audioStream->codecpar, audio.get()) < 0) return fail("audio parameters");
    audioStream->time_base = audio->time_base;
  }

  if (avio_open(&out->pb, host.c_str(), AVIO_FLAG_WRITE) < 0) return fail("cannot create the file");
  if (avformat_write_header(out.get(), nullptr) < 0) return fail("header");

  ffmpeg::FramePtr picture(av_frame_alloc());
  ffmpeg::PacketPtr pkt(av_packet_alloc());
  if (!picture || !pkt) return fail("out of memory");
  picture->format = AV_PIX_FMT_YUV420P;
  picture->width = spec.width;
  picture->height = spec.height;
  if (av_frame_get_buffer(picture.get(), 0) < 0) return fail("out of memory");
  ffmpeg::SwsPtr scaler(sws_getContext(spec.width, spec.height, AV_PIX_FMT_RGBA, spec.width, spec.height,
                                       AV_PIX_FMT_YUV420P, SWS_POINT, nullptr, nullptr, nullptr));
  if (!scaler) return fail("no colour converter");
  std::vector<uint8_t> rgba(static_cast<size_t>(spec.width) * spec.height * 4);

  const int samplesPerFrame = kToneRate / spec.fps;
  int64_t sampleIndex = 0;
  for (int i = 0; i < spec.frames; ++i) {
    uint8_t rgb[3];
    TestVideoFrameColour(i, rgb);
    for (size_t p = 0; p < rgba.size(); p += 4) {
      rgba[p] = rgb[0];
      rgba[p + 1] = rgb[1];
      rgba[p + 2] = rgb[2];
      rgba[p + 3] = 255;
    }
    if (av_frame_make_writable(picture.get()) < 0) return fail("frame");
    const uint8_t* src[1] = {rgba.data()};
    const int srcStride[1] = {spec.width * 4};
    sws_scale(scaler.get(), src, srcStride, 0, spec.height, picture->data, picture->linesize);
    picture->pts = i;
    if (!Encode(out.get(), video.get(), videoStream, picture.get(), pkt.get())) return fail("video encoding");

    if (audio) {
      ffmpeg::FramePtr sound(av_frame_alloc());
      if (!sound) return fail("out of memory");
      sound->format = AV_SAMPLE_FMT_S16;
      sound->sample_rate = kToneRate;
      sound->nb_samples = samplesPerFrame;
      av_channel_layout_default(&sound->ch_layout, 1);
      if (av_frame_get_buffer(sound.get(), 0) < 0) return fail("out of memory");
      auto* samples = reinterpret_cast<int16_t*>(sound->data[0]);
      for (int s = 0; s < samplesPerFrame; ++s, ++sampleIndex)
        samples[s] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440.0 * sampleIndex / kToneRate));
      sound->pts = sampleIndex - samplesPerFrame;
      if (!Encode(out.get(), audio.get(), audioStream, sound.get(), pkt.get())) return fail("audio encoding");
    }
  }
  if (!Encode(out.get(), video.get(), videoStream, nullptr, pkt.get())) return fail("video flush");
  if (audio && !Encode(out.get(), audio.get(), audioStream, nullptr, pkt.get())) return fail("audio flush");
  if (av_write_trailer(out.get()) < 0) return fail("trailer");
  return true;
}

}  // namespace plat
