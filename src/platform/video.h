#pragma once
// Movie files through FFmpeg: pictures decoded into a CPU RGBA buffer (the
// caller puts them on screen) and the sound track played through the open
// audio device. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace plat {

class VideoStream {
 public:
  // Opens a movie by game path. Null, with a reason, when the file is missing
  // or holds no video stream we can decode.
  static std::unique_ptr<VideoStream> Open(std::string_view gamePath, std::string* error);
  ~VideoStream();
  VideoStream(const VideoStream&) = delete;
  VideoStream& operator=(const VideoStream&) = delete;

  int Width() const;
  int Height() const;
  // Decodes the next picture. False at the end of the movie or on a fault
  // the decoder cannot step over. Sound met on the way is queued to play.
  bool DecodeNextFrame();
  // The last decoded picture: top-down rows of RGBA8, Pitch() bytes apart.
  const uint8_t* Pixels() const;
  int Pitch() const;
  // When the last picture is due, in ms from the start of the movie.
  int64_t FrameTimeMs() const;
  // Holds or resumes the sound track (the caller holds the pictures).
  void SetPaused(bool paused);
  // Bytes of sound queued but not yet played (tests).
  size_t QueuedAudioBytes() const;

 private:
  struct Impl;
  explicit VideoStream(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> m_impl;
};

}  // namespace plat
