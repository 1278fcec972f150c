#pragma once
// The program's wave source: wave resources of the resource manager. The
// sound manager copies the image it is given and decodes it once, so the
// resource may be unloaded afterwards.

#include "sound/wave_source.h"

class CResWaveSource final : public IWaveSource {
 public:
  bool GetWaveImage(const std::string& name, std::vector<uint8_t>* image) override;
};
