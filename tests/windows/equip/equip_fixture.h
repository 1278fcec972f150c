#pragma once
// The bench of the equipment windows: the controls' bench (real window
// manager, fake text engine, manual clock, code page 949, interface bitmaps
// in a temporary data folder) with a session, the sprite path builder, the
// equipment windows registered, a map of the game mode (published, with a
// world whose player character can be set) that records the requests the
// windows make, and writers of character sprites under their game names.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "3dlib/world.h"
#include "controls_harness.h"
#include "resource/gat_res.h"
#include "world/game_mode_state.h"

class CPc;

namespace eqtest {

struct Request {
  int code = 0;
  intptr_t a = 0, b = 0;
  int itemIndex = 0;  // request 304: the index of the item it carried
};

class RecordingGameMode : public CGameModeState {
 public:
  int SendRequest(int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override;
  std::vector<int> Codes() const;
  std::vector<Request> requests;
};

class EquipTest : public ctest::ControlsTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A player character in the world (owned by it), in the given look.
  CPc* AddPlayer(int job, int sex, int head);
  // Lua source run on the session's state (made on first use).
  void Lua(const std::string& source);
  // A sprite pair under the session's act and sprite names (with
  // extensions): one palette frame of w x h in the colour index 1 of the
  // palette colour (red, green, blue) at (x, y) in every motion of 104
  // actions; the frame is the second clip when asHead.
  void WriteLayer(const std::string& actName, const std::string& sprName, int w, int h, int x, int y, uint32_t rgb,
                  bool asHead = false);

  RecordingGameMode game;
  CWorld world;
  C3dAttr attr;
};

}  // namespace eqtest
