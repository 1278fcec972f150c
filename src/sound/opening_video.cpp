#include "sound/opening_video.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "app/globals.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/video.h"
#include "sound/video_frame_sink.h"

namespace {

constexpr const char* kOpeningMovie = "openning.bik";
constexpr const char* kSeenValue = "BINKMODE";
// A picture stamped further ahead than this is shown at once instead of
// leaving the screen frozen on a broken time stamp.
constexpr int64_t kMaxFrameWaitMs = 2000;

// Set at start-up.
IVideoFrameSink* g_frameSink = nullptr;
void (*g_pumpMessages)() = nullptr;

// The movie playing now; reset when it ends.
struct PlayingMovie {
  bool playing = false;
  bool stop = false;
  bool paused = false;
  plat::VideoStream* stream = nullptr;
};
PlayingMovie g_movie;

bool AlreadySeen() {
  const auto key = plat::RegKey::Open(plat::RegRoot::LocalMachine, g_programKey);
  uint32_t value = 0;
  return key && key->GetDword(kSeenValue, value) && value == 1;
}

void RecordSeen() {
  auto key = plat::RegKey::Create(plat::RegRoot::LocalMachine, g_programKey);
  if (!key || !key->SetDword(kSeenValue, 1)) TOLV_LOG(kWarning, "video", "could not record that the movie was seen");
}

// Frees the frame texture however the loop ends.
class FrameTextureGuard {
 public:
  explicit FrameTextureGuard(IVideoFrameSink* sink) : m_sink(sink) {}
  ~FrameTextureGuard() { m_sink->ReleaseFrameTexture(); }
  FrameTextureGuard(const FrameTextureGuard&) = delete;
  FrameTextureGuard& operator=(const FrameTextureGuard&) = delete;

 private:
  IVideoFrameSink* m_sink;
};

void RunMovie(plat::VideoStream& stream, IVideoFrameSink& sink) {
  uint32_t last = plat::GetTickMs();
  int64_t movieMs = 0;  // time the movie has been shown, pauses excluded
  bool pending = false;
  for (;;) {
    if (g_pumpMessages) g_pumpMessages();
    if (g_quitFlag || g_movie.stop) return;
    const uint32_t now = plat::GetTickMs();
    if (!g_movie.paused) movieMs += static_cast<uint32_t>(now - last);
    last = now;
    if (g_movie.paused) {
      plat::SleepMs(10);
      continue;
    }
    if (!pending) {
      if (!stream.DecodeNextFrame()) return;
      pending = true;
      if (stream.FrameTimeMs() - movieMs > kMaxFrameWaitMs) movieMs = stream.FrameTimeMs();
    }
    const int64_t wait = stream.FrameTimeMs() - movieMs;
    if (wait <= 0) {
      sink.ShowFrame(stream.Pixels(), stream.Width(), stream.Height(), stream.Pitch());
      pending = false;
      continue;
    }
    plat::SleepMs(static_cast<uint32_t>(std::min<int64_t>(wait, 10)));
  }
}

}  // namespace

void COpeningVideo::SetHost(IVideoFrameSink* sink, void (*pumpMessages)()) {
  g_frameSink = sink;
  g_pumpMessages = pumpMessages;
}

bool COpeningVideo::HasFrameSink() { return g_frameSink != nullptr; }
bool COpeningVideo::HasMessagePump() { return g_pumpMessages != nullptr; }

void COpeningVideo::Play(int onlyFirstTime) {
  if (g_movie.playing) return;  // the window procedure runs inside the movie's loop
  if (onlyFirstTime == 1 && AlreadySeen()) return;
  // Data without the movie (the default data has none) is no failure: a note.
  if (!plat::IsRegularFile(kOpeningMovie)) {
    TOLV_LOG(kInfo, "video", "note: no opening movie %s; starting without it", kOpeningMovie);
    return;
  }
  std::string error;
  std::unique_ptr<plat::VideoStream> stream = plat::VideoStream::Open(kOpeningMovie, &error);
  if (!stream) {
    TOLV_LOG(kWarning, "video", "%s not played: %s", kOpeningMovie, error.c_str());
    return;
  }
  CVideoFrameBuffer fallback;
  IVideoFrameSink* sink = g_frameSink ? g_frameSink : &fallback;
  if (!sink->CreateFrameTexture(stream->Width(), stream->Height())) {
    TOLV_LOG(kWarning, "video", "no frame texture for %s", kOpeningMovie);
    return;
  }
  {
    FrameTextureGuard texture(sink);
    g_movie = PlayingMovie{true, false, false, stream.get()};
    RunMovie(*stream, *sink);
    g_movie = PlayingMovie{};
  }
  RecordSeen();
}

int COpeningVideo::OnKeyDown(int virtualKey) {
  if (!g_movie.playing) return 1;
  g_movie.stop = true;
  return 0;
}

void COpeningVideo::Pause(bool pause) {
  if (!g_movie.playing) return;
  g_movie.paused = pause;
  g_movie.stream->SetPaused(pause);
}

bool COpeningVideo::IsPlaying() { return g_movie.playing; }
