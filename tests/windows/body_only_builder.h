#pragma once
// A sprite path builder for window tests that draw a character: every body
// is "body.act" / "body.spr" and no other layer has a file, so a test writes
// one small body and sees exactly it drawn.

#include <string>

#include "session/sprite_path_builder.h"

namespace wtest {

class BodyOnlyBuilder : public ISpritePathBuilder {
 public:
  std::string BuildBodyName(int ext, int, int, int) override { return ext == 0 ? "body.act" : "body.spr"; }
  std::string BuildBodyNameByIndex(int, int, int, int, int) override { return {}; }
  std::string BuildHeadName(int, int, int, int*) override { return {}; }
  std::string BuildAccessoryName(int, int, int, int*, int) override { return {}; }
  std::string BuildBodyPaletteName(int, int, int, int) override { return {}; }
  std::string BuildHeadPaletteName(int, int, int, int) override { return {}; }
  std::string BuildImfName(int, int) override { return {}; }
  std::string BuildRobeName(int, int, int, int, bool) override { return {}; }
  std::string BuildShieldName(int, int, int, int) override { return {}; }
  std::string BuildWeaponName(int, int, int, int, int) override { return {}; }
  std::string BuildWeaponGlowName(int, int, int, int, int, int) override { return {}; }
};

}  // namespace wtest
