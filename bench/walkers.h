#pragma once
// Walking sprite actors for the benchmarks: a sprite of a body and a head
// frame with 16 actions of 8 motions, and walks of a few cells east or west
// along the actor's row.

#include <string>
#include <vector>

#include "3dlib/world.h"
#include "session/session_clock.h"
#include "support/temp_dir.h"
#include "tools/act_writer.h"
#include "tools/spr_writer.h"
#include "world/game_actor.h"
#include "world/game_mode_state.h"

namespace benchsupport {

class Walker : public CGameActor {
 public:
  bool OnProcess() override { return ProcessState(); }
};

// Writes data/sprite/<name>.spr and .act under dir.
inline void WriteWalkerSprite(const testsupport::TempDir& dir, const std::string& name) {
  tools::SprFile spr;
  spr.paletteFrames.push_back({40, 80, std::vector<uint8_t>(40 * 80, 3)});
  spr.paletteFrames.push_back({24, 24, std::vector<uint8_t>(24 * 24, 5)});
  spr.palette[12] = 200;
  tools::ActFile act;
  for (int a = 0; a < 16; ++a) {
    std::vector<tools::ActMotion> motions(8);
    for (tools::ActMotion& m : motions) {
      tools::ActLayer body, head;
      body.x = -20;
      body.y = -80;
      body.sprIndex = 0;
      head.x = -12;
      head.y = -100;
      head.sprIndex = 1;
      m.layers = {body, head};
    }
    act.actions.push_back(motions);
    act.delays.push_back(3.0f);
  }
  const std::vector<uint8_t> s = tools::WriteSpr(spr);
  const std::vector<uint8_t> a = tools::WriteAct(act);
  testsupport::WriteHostFile(dir.File("data/sprite/" + name + ".spr"), std::string(s.begin(), s.end()));
  testsupport::WriteHostFile(dir.File("data/sprite/" + name + ".act"), std::string(a.begin(), a.end()));
}

// A walker of the sprite "walker" (150 ms per cell) added to the world's
// objects and actors; the world owns it.
inline Walker* AddWalker(CWorld& world, int i) {
  auto* w = new Walker;
  w->SetSpr("walker.spr");
  w->SetAct("walker.act");
  w->m_gid = 10000 + i;
  w->m_baseJob = 1002;
  w->SetMoveSpeed(150);
  world.AddGameObject(w);
  world.AddActor(w);
  return w;
}

// Starts a walk of `cells` cells east or west (by i and the second of the
// clock) from where the walker stands, at 150 ms per cell.
inline void Walk(const CGameModeState& mode, Walker* w, int i, int cells) {
  int cx = 0, cy = 0;
  mode.WorldToCell(w->m_pos.x, w->m_pos.z, &cx, &cy);
  const int to = (i + static_cast<int>(plat::GetTickMs() / 1000)) % 2 ? cx + cells : cx - cells;
  w->m_pathStartTime = SessionClock().GetServerTick();
  if (w->FindPath(cx, cy, 8, 8, to, cy, 150)) w->SetState(CGameActor::kStateWalk, true);
}

}  // namespace benchsupport
