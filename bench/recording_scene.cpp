#include "recording_scene.h"

#include <memory>

#include "3dlib/device.h"
#include "3dlib/renderer.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/world_objects.h"
#include "3dmath/math3d.h"
#include "platform/gfx_record.h"
#include "resource/file_mgr.h"
#include "resource/res_mgr.h"
#include "resource/res_types.h"
#include "session/session_instance.h"

namespace benchsupport {

RecordingScene::RecordingScene(int cells, float cameraDistance, bool withFiles) : m_withFiles(withFiles) {
  InitTrigTables();
  if (m_withFiles) {
    CFileMgr::CreateInstance();
    CResMgr::CreateInstance();
    RegisterResourceTypes(*CResMgr::GetInstance());
  }
  CreateSession();
  auto device = std::make_unique<plat::GfxRecordDevice>(1024, 768);
  m_device = device.get();
  m_device->SetLogging(false);
  g_3dDevice.InitializeWithDevice(std::move(device), 0);
  CTexMgr::CreateInstance();
  m_renderer = g_3dDevice.InitRenderer();
  m_renderer->SetViewport(1024, 768);

  if (cells > 0) {
    m_attr.m_width = m_attr.m_height = cells;
    m_attr.m_cellSize = 5;
    m_attr.m_cells.assign(static_cast<size_t>(cells) * static_cast<size_t>(cells), AttrCell{});
    m_world.m_attr = &m_attr;
  }
  m_view.m_world = &m_world;
  m_view.m_dest = m_view.m_cur = C3dVector(0, 0, 0);
  if (cameraDistance > 0) m_view.m_curDistance = m_view.m_destDistance = cameraDistance;
  m_view.BuildViewMatrix();
  m_mode.m_world = &m_world;
  m_mode.m_view = &m_view;
  SetGameModeState(&m_mode);
}

RecordingScene::~RecordingScene() {
  m_world.ClearObjects();
  m_world.m_attr = nullptr;
  SetGameModeState(nullptr);
  // Resources let go of their textures before the texture manager and the
  // device go.
  if (m_withFiles) CResMgr::DestroyInstance();
  DeleteRenderer(m_renderer);
  CTexMgr::DestroyInstance();
  g_3dDevice.DestroyObjects();
  DestroySession();
  if (m_withFiles) CFileMgr::DestroyInstance();
}

void StepAndQueueFrame(RecordingScene& scene) {
  scene.m_world.Process();
  const C3dMatrix view = scene.m_view.GetViewMatrix();
  scene.m_world.RenderObjects(view);
  scene.m_renderer->ClearRenderLists();
}

}  // namespace benchsupport
