#pragma once
// Writes small movie files with FFmpeg's own encoders, for tests and sample
// data: MPEG-4 pictures and 16-bit PCM sound in an AVI container. Every picture
// is one flat colour that changes from frame to frame, so a reader can tell
// which frame it shows.

#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

struct TestVideoSpec {
  int width = 64;
  int height = 48;
  int frames = 10;
  int fps = 25;
  bool withSound = true;  // a 440 Hz tone at 22050 Hz, mono
};

// The colour (R, G, B) of frame i.
void TestVideoFrameColour(int frame, uint8_t rgb[3]);

// Writes the movie to a game path; false with a reason on failure.
bool WriteTestVideo(std::string_view gamePath, const TestVideoSpec& spec, std::string* error);

}  // namespace plat
