#pragma once
// The scene most frame benchmarks stand on: the recording device (logging off)
// at 1024 x 768 with its texture manager and renderer, and a flat map of
// square cells with its world, a camera over the origin and the game mode's
// state pointing at them. A benchmark keeps one as a member and adds its own
// objects to m_world; the destructor clears the world before it takes the
// renderer and the device down.

#include "3dlib/view.h"
#include "3dlib/world.h"
#include "resource/gat_res.h"
#include "world/game_mode_state.h"

class CRenderer;
namespace plat {
class GfxRecordDevice;
}

namespace benchsupport {

class RecordingScene {
 public:
  // cells == 0 makes no attribute grid (the world has no ground); a camera
  // distance of 0 keeps the view's default. The session always exists; the
  // file and resource managers (every resource type registered) only with
  // withFiles, for scenes that read sprites from the working folder.
  RecordingScene(int cells, float cameraDistance, bool withFiles);
  ~RecordingScene();
  RecordingScene(const RecordingScene&) = delete;
  RecordingScene& operator=(const RecordingScene&) = delete;

  plat::GfxRecordDevice* m_device = nullptr;
  CRenderer* m_renderer = nullptr;
  C3dAttr m_attr;
  CWorld m_world;
  CView m_view;
  CGameModeState m_mode;

 private:
  bool m_withFiles = false;
};

// One frame of the objects: one world pass with a logic step, then every
// object queued through the current view; the lists are cleared, not flushed.
void StepAndQueueFrame(RecordingScene& scene);

}  // namespace benchsupport
