#pragma once
// A wave source for tests: it has no images to give and notes every wave the
// sound manager asks for, in order.

#include <string>
#include <vector>

#include "sound/wave_source.h"

namespace testsupport {

class CountingWaveSource : public IWaveSource {
 public:
  bool GetWaveImage(const std::string& name, std::vector<uint8_t>*) override {
    asked.push_back(name);
    return false;
  }
  std::vector<std::string> asked;
};

}  // namespace testsupport
