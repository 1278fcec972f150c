#pragma once
// The setting of the benchmarks that draw the game's windows: the HUD's
// default data written into a temporary folder that is the working folder,
// the recording scene with its file managers, code page 949, the window
// manager on a 1024 x 768 screen drawing through the render adapters, and the
// game's window classes registered. A benchmark keeps one as its first
// member; one that places objects on the map asks for its square of cells.

#include <string>

#include "3dlib/gdi_text.h"
#include "3dlib/renderer.h"
#include "platform/codepage.h"
#include "recording_scene.h"
#include "support/temp_dir.h"
#include "tools/hud_data_writer.h"
#include "ui/render_adapters.h"
#include "ui/window_mgr.h"
#include "windows/windows_install.h"

namespace benchsupport {

class WindowBench {
 public:
  explicit WindowBench(int cells = 0) : scene{cells, 0, true} {
    plat::SetServiceCodePage(949);
    UIWindowMgr::CreateInstance();
    mgr = UIWindowMgr::GetInstance();
    mgr->SetScreenSize(1024, 768);
    adapters.Install(mgr);
    RegisterGameWindows(*mgr);
  }
  // The adapters let go of the manager before it goes (they reset its
  // compositor), and its windows before either.
  ~WindowBench() {
    mgr->DeleteAllWindows();
    adapters.Uninstall();
    UIWindowMgr::DestroyInstance();
    CFontCache::Clear();
  }
  WindowBench(const WindowBench&) = delete;
  WindowBench& operator=(const WindowBench&) = delete;

  // One frame of the windows with the mouse resting at (x, y): the manager's
  // process and render, then the render lists emptied as the flush would.
  void Frame(int mouseX, int mouseY) {
    UIMouseInput mouse;
    mouse.x = mouseX;
    mouse.y = mouseY;
    mgr->OnProcess(mouse);
    mgr->Render();
    scene.m_renderer->ClearRenderLists();
  }

  testsupport::TempDir dir;
  testsupport::ScopedWorkingFolder cwd{dir.Path()};
  std::string dataError = WrittenData(dir);
  RecordingScene scene{0, 0, true};
  UIRenderAdapters adapters;
  UIWindowMgr* mgr = nullptr;

 private:
  static std::string WrittenData(const testsupport::TempDir& folder) {
    std::string error;
    tools::WriteHudDefaultData(folder.File("data"), &error);
    return error;
  }
};

}  // namespace benchsupport
