#pragma once
// Writer of action files ("act"), every version below 0x0206 and each of its
// layer layouts.

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct ActLayer {
  int32_t x = 0;
  int32_t y = 0;
  int32_t sprIndex = -1;
  uint32_t flags = 0;
  uint8_t rgba[4] = {255, 255, 255, 255};  // red, green, blue, alpha
  float scaleX = 1.0f;                     // the only scale before 0x0204
  float scaleY = 1.0f;
  int32_t angle = 0;
  int32_t kind = 0;
  int32_t width = 0;  // 0x0205: the frame's size
  int32_t height = 0;
};

struct ActAttach {
  int32_t x = 0;
  int32_t y = 0;
  int32_t attr = 0;
};

struct ActMotion {
  int32_t range[8] = {};
  std::vector<ActLayer> layers;
  int32_t event = -1;               // from 0x0200
  std::vector<ActAttach> attaches;  // from 0x0203
};

struct ActFile {
  uint16_t version = 0x0205;
  std::vector<std::vector<ActMotion>> actions;
  std::vector<std::string> events;  // from 0x0201, 40-byte fields
  std::vector<float> delays;        // from 0x0202, one per action (4.0 when missing)
};

std::vector<uint8_t> WriteAct(const ActFile& file);

}  // namespace tools
