#include "3dlib/world.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "3dlib/actor.h"
#include "3dlib/engine_host.h"
#include "3dlib/ground15.h"
#include "3dlib/model_res.h"
#include "3dlib/renderer.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/world_objects.h"
#include "platform/message_box.h"
#include "resource/gat_res.h"
#include "resource/gnd_res.h"
#include "resource/res.h"
#include "resource/res_mgr.h"
#include "resource/rsw_res.h"

WorldLight g_mapLight;

namespace {

// Error boxes raised on the loader thread (a model or texture that fails to
// load) cannot open a window there: while the thread runs, the resource
// error box goes through this relay, which queues the loader thread's texts
// for the main thread and passes the main thread's on at once. One world
// exists at a time.
struct LoaderBoxRelay {
  std::mutex lock;
  std::thread::id loaderThread;
  ResErrorBoxHandler previous = nullptr;
  bool installed = false;
  std::vector<plat::BoxText> queued;
};
LoaderBoxRelay g_relay;

void PassOn(ResErrorBoxHandler previous, const plat::BoxText& text) {
  if (previous) {
    previous(text);
  } else {
    plat::ShowMessageBox("Error", text, plat::MsgButtons::Ok, plat::MsgIcon::Error);
  }
}

void RelayBox(const plat::BoxText& text) {
  ResErrorBoxHandler previous;
  {
    std::lock_guard guard(g_relay.lock);
    if (std::this_thread::get_id() == g_relay.loaderThread) {
      g_relay.queued.push_back(text);
      return;
    }
    previous = g_relay.previous;
  }
  PassOn(previous, text);
}

// The texts are the program's own literals.
void WorldErrorBox(const char* literal) {
  const plat::BoxText text = plat::BoxText::Program(literal);
  if (g_3dHost.errorMsg) {
    g_3dHost.errorMsg(text);
  } else {
    ResErrorBox(text);
  }
}

}  // namespace

CWorld::CWorld(WorldHost host) : m_host(std::move(host)) {
  if (m_host.resetTeamScores) m_host.resetTeamScores();
}

CWorld::~CWorld() {
  // The game mode unloads first; a world destroyed without it still must not
  // leave a thread running over freed memory.
  if (m_loaderThread.joinable()) WaitModelLoader();
  // Unload has normally emptied everything; whatever is left is still ours.
  ClearObjects();
  for (C3dActor* a : m_placedModels) delete a;
  delete m_ground;
}

void CWorld::WaitModelLoader() {
  if (m_loaderThread.joinable()) m_loaderThread.join();
  {
    std::lock_guard guard(g_relay.lock);
    g_relay.loaderThread = std::thread::id();
  }
  DeliverLoaderBoxes();
  m_farModels.clear();
  m_readyCount.store(0);
}

void CWorld::DeliverLoaderBoxes() {
  std::vector<plat::BoxText> boxes;
  bool uninstall = false;
  ResErrorBoxHandler previous = nullptr;
  {
    std::lock_guard guard(g_relay.lock);
    boxes.swap(g_relay.queued);
    if (g_relay.installed && g_relay.loaderThread == std::thread::id()) {
      uninstall = true;
      previous = g_relay.previous;
      g_relay.installed = false;
    }
  }
  if (uninstall) SetResErrorBoxHandler(previous);
  for (const plat::BoxText& text : boxes) ResErrorBox(text);  // the main thread's handler
}

C3dActor* CWorld::BuildPlacedModel(const RswModel& record) const {
  const C3dModelRes* model = GetResAs<C3dModelRes>(record.modelFile);
  if (!model) return nullptr;
  if (!model->FindNode(record.nodeName.c_str()) && model->m_objectList.empty()) return nullptr;
  auto actor = std::make_unique<C3dActor>();
  actor->m_animSpeed = record.animSpeed / 3.0f;
  actor->CopyVolumes(model->m_volumeList);
  actor->SetPosition(record.position.x, record.position.y, record.position.z);
  actor->SetRotation(record.rotation.x, record.rotation.y, record.rotation.z);
  actor->SetScale(record.scale.x, record.scale.y, record.scale.z);
  actor->SetModel(model);
  actor->m_blockType = record.blockType;
  // Placed with see-through fading off: nothing in the game turns it on, so
  // the sight check of the game mode leaves the map's models as they are.
  actor->m_isHideCheck = 0;
  const size_t n = std::min(record.name.size(), sizeof(actor->m_name) - 1);
  std::memcpy(actor->m_name, record.name.data(), n);
  actor->m_name[n] = 0;
  actor->ComputeBounds(g_mapLight.dir, g_mapLight.diffuse, g_mapLight.ambient);
  return actor.release();
}

void CWorld::ModelLoaderThread(CWorld* world) {
  std::sort(world->m_farModels.begin(), world->m_farModels.end());
  for (const auto& [distance, record] : world->m_farModels) {
    if (world->m_host.loaderDelay) world->m_host.loaderDelay();
    C3dActor* actor = world->BuildPlacedModel(*record);
    if (!actor) continue;
    // Never beyond the reserved room: a reallocation would move elements
    // the main thread is reading.
    if (world->m_placedModels.size() >= world->m_placedModels.capacity()) {
      delete actor;
      continue;
    }
    world->m_placedModels.push_back(actor);
    world->m_readyCount.fetch_add(1);  // publishes the element written above
    std::this_thread::yield();
  }
}

void CWorld::LoadMap() {
  const std::string mapName = m_host.mapName ? m_host.mapName() : std::string();
  C3dWorldRes* res = GetResAs<C3dWorldRes>(mapName);
  if (!res) {
    WorldErrorBox("world에 NULL값이 들어왔습니다");
    return;
  }
  m_worldRes = res;
  m_storedTree = res->m_quadTree.get();
  if (m_host.setMapBounds) m_host.setMapBounds(res->m_bounds);
  g_mapLight = WorldLight{res->m_lightDir, res->m_diffuseCol, res->m_ambientCol};
  if (g_renderer) g_renderer->SetLight(g_mapLight.dir, g_mapLight.diffuse, g_mapLight.ambient);

  if (res->m_attrFile.empty()) {
    WorldErrorBox("attr 파일이 rsw 내에 지정되어 있지 않습니다");
    return;
  }
  m_attr = GetResAs<C3dAttr>(res->m_attrFile);
  if (!m_attr) {
    WorldErrorBox("attr 파일 읽기에 실패");
    return;
  }
  m_attr->m_cellSize = 5;
  if (res->m_groundFile.empty()) {
    WorldErrorBox("gnd 파일이 rsw 내에 지정되어 있지 않습니다");
    return;
  }
  CGndRes* gnd = GetResAs<CGndRes>(res->m_groundFile);
  if (!gnd) {
    WorldErrorBox("ground에 NULL이 들어왔습니다.");
    return;
  }
  if (!gnd->m_isLoaded) {
    WorldErrorBox("맵이 옛 버젼입니다");
    return;
  }
  delete m_ground;
  m_ground = new C3dGround15;
  m_ground->Build(*gnd, g_mapLight.dir, g_mapLight.diffuse, g_mapLight.ambient);
  m_ground->m_attr = m_attr;
  CResMgr::GetInstance()->Unload(gnd);

  for (C3dActor* a : m_placedModels) delete a;
  m_placedModels.clear();
  m_placedModels.reserve(res->m_models.size());
  float startX = 0.0f, startZ = 0.0f;
  if (m_host.playerStart) m_host.playerStart(&startX, &startZ);
  const size_t count = res->m_models.size();
  int lastPercent = -1;
  for (size_t k = 1; k <= count; ++k) {
    const RswModel& record = res->m_models[k - 1];
    const int percent = static_cast<int>(100 * k / count);
    if (percent != lastPercent) {
      lastPercent = percent;
      if (m_host.loadProgress) m_host.loadProgress(percent);
    }
    const float dx = record.position.x - startX, dy = record.position.y, dz = record.position.z - startZ;
    const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (distance > kFarModelDistance) {
      m_farModels.emplace_back(distance, &record);
    } else if (C3dActor* actor = BuildPlacedModel(record)) {
      m_placedModels.push_back(actor);
    }
  }
  BuildSceneTree();
  PlaceMapEffects();
  m_ground->BuildCellData();
  m_ground->SetWater(res->m_waterLevel, res->m_waterType, res->m_waterAnimSpeed, res->GetWavePitchDegrees(),
                     res->GetWaveSpeedDegrees(), res->m_waveHeight);
  m_ground->LoadWaterPictures();
  m_linkedCount = static_cast<int32_t>(m_placedModels.size());

  bool started = false;
  if (!m_host.failThreadStart) {
    {
      std::lock_guard guard(g_relay.lock);
      if (!g_relay.installed) {
        g_relay.installed = true;
        g_relay.previous = GetResErrorBoxHandler();
        SetResErrorBoxHandler(&RelayBox);
      }
    }
    try {
      // The thread id must be known before its first box: hold the relay's
      // lock until it is recorded.
      std::unique_lock guard(g_relay.lock);
      m_loaderThread = std::thread(&CWorld::ModelLoaderThread, this);
      g_relay.loaderThread = m_loaderThread.get_id();
      started = true;
    } catch (const std::system_error&) {
      started = false;
    }
  }
  if (!started) {
    ModelLoaderThread(this);
    // Built on this thread: link them now rather than leave them unseen.
    LinkReadyModels();
    WaitModelLoader();
  }
  CreatePlayer();
  if (m_host.mapLoaded) m_host.mapLoaded();
}

void CWorld::LinkReadyModels() {
  const int32_t ready = m_readyCount.load();
  for (int32_t i = 0; i < ready; ++i) {
    C3dActor* actor = m_placedModels[static_cast<size_t>(m_linkedCount)];
    for (C3dQuadTreeNode* c : m_rootNode.m_child)
      if (c && ObbIntersectsAabb(actor->m_oBoundingBox, c->m_min, c->m_max)) c->InsertModel(actor, 1);
    m_readyCount.fetch_sub(1);
    ++m_linkedCount;
  }
}

void CWorld::Process() {
  LinkReadyModels();
  DeliverLoaderBoxes();
  for (auto it = m_gameObjects.begin(); it != m_gameObjects.end();) {
    CGameObject* object = *it;
    if (auto next = std::next(it); next != m_gameObjects.end()) (*next)->PrefetchHot();
    if (object->OnProcess()) {
      ++it;
      continue;
    }
    UnlinkActor(object);
    if (object == m_player) m_player = nullptr;
    delete object;
    it = m_gameObjects.erase(it);
  }
  for (uint32_t id : std::vector<uint32_t>(m_pendingSkillRemovals.begin(), m_pendingSkillRemovals.end()))
    RemoveSkill(id);
}

void CWorld::RenderObjects(const C3dMatrix& view) {
  for (auto it = m_gameObjects.begin(); it != m_gameObjects.end(); ++it) {
    if (auto next = std::next(it); next != m_gameObjects.end()) (*next)->PrefetchHot();
    (*it)->Render(view);
  }
}

void CWorld::Unload() {
  WaitModelLoader();
  m_rootNode.Clear();
  ClearObjects();
  for (C3dActor* a : m_placedModels) delete a;
  m_placedModels.clear();
  m_linkedCount = 0;
  delete m_ground;
  m_ground = nullptr;
  m_storedTree = nullptr;
  if (CResMgr* mgr = CResMgr::GetInstance()) mgr->UnloadUnused();
  if (CTexMgr* tex = CTexMgr::Instance()) tex->PurgeUnused();
}

void CWorld::BuildSceneTree() {
  for (C3dQuadTreeNode*& c : m_rootNode.m_child) {
    delete c;
    c = nullptr;
  }
  m_rootNode.m_models.clear();
  const float w = m_ground ? static_cast<float>(m_ground->m_width) : 0.0f;
  const float h = m_ground ? static_cast<float>(m_ground->m_height) : 0.0f;
  const float t = m_ground ? m_ground->m_tileSize : 10.0f;
  m_rootNode.m_min = {-w * t / 2, 0, -h * t / 2};
  m_rootNode.m_max = {w * t / 2 - 1, 0, h * t / 2 - 1};
  m_rootNode.Build(0);
  for (C3dActor* actor : m_placedModels)
    for (C3dQuadTreeNode* c : m_rootNode.m_child)
      if (ObbIntersectsAabb(actor->m_oBoundingBox, c->m_min, c->m_max)) c->InsertModel(actor, 1);
  m_rootNode.m_dirty = 1;
  m_rootNode.m_ground = m_ground;
  if (m_ground) {
    m_ground->WorldToTile(m_rootNode.m_min.x, m_rootNode.m_min.z, &m_rootNode.m_tileRect[0], &m_rootNode.m_tileRect[1]);
    m_ground->WorldToTile(m_rootNode.m_max.x, m_rootNode.m_max.z, &m_rootNode.m_tileRect[2], &m_rootNode.m_tileRect[3]);
  }
  for (C3dQuadTreeNode* c : m_rootNode.m_child) c->SetGroundRect(m_ground, 1);
  m_rootNode.SetAttrRect(m_attr, 0);
  if (m_storedTree) {
    m_rootNode.CopyBounds(*m_storedTree, 0);
  } else {
    m_rootNode.m_dirty = 0;
    for (C3dQuadTreeNode* c : m_rootNode.m_child)
      if (c->m_dirty) c->UpdateBounds(1);
  }
}

void CWorld::PlaceMapEffects() {
  const std::string mapName = m_host.mapName ? m_host.mapName() : std::string();
  C3dWorldRes* res = GetResAs<C3dWorldRes>(mapName);
  if (!res) return;
  for (const RswEffectSource& e : res->m_effectSources) {
    if (m_host.effectRegistered && m_host.effectRegistered(e.effectId)) {
      if (m_host.launchEffect) m_host.launchEffect(e.effectId, e.position);
    } else if (m_host.createEffectMaker) {
      if (CGameObject* maker = m_host.createEffectMaker(e)) m_gameObjects.push_back(maker);
    }
  }
  if (m_host.loadEffectToolData) m_host.loadEffectToolData();
  if (!m_host.soundMode || !m_host.createSoundMaker) return;
  for (const RswSoundSource& s : res->m_soundSources)
    if (CGameObject* maker = m_host.createSoundMaker(s)) m_gameObjects.push_back(maker);
}

void CWorld::CreatePlayer() {
  if (!m_host.createPlayer) return;
  m_player = m_host.createPlayer();
  if (m_player) m_gameObjects.push_back(m_player);
}

void CWorld::ClearObjects() {
  ClearActors();
  for (CGameObject* o : m_gameObjects) delete o;
  m_gameObjects.clear();
  m_player = nullptr;
  m_items.clear();
  m_skills.clear();
  if (m_host.clearEffects) m_host.clearEffects();
  m_pendingSkillRemovals.clear();
}

namespace {
CGameObject* FindById(const std::list<CGameObject*>& list, uint32_t id) {
  for (CGameObject* o : list)
    if (o->GetServerId() == id) return o;
  return nullptr;
}
}  // namespace

CGameObject* CWorld::FindActor(uint32_t id) const {
  // Several actors may hold the id (vanishing ones share one): the first listed.
  const auto group = m_actorIds.find(id);
  return group == m_actorIds.end() || group->second.empty() ? nullptr : group->second.begin()->second;
}

void CWorld::AddActor(CGameObject* actor) {
  if (!actor || m_actorEntries.count(actor)) return;
  m_actors.push_back(actor);
  const uint32_t id = actor->GetServerId();
  const ActorEntry& entry = m_actorEntries[actor] = ActorEntry{id, ++m_actorOrder, std::prev(m_actors.end())};
  m_actorIds[id].emplace(entry.order, actor);
  actor->m_actorListOwner = this;
}

void CWorld::UnfileActorId(const ActorEntry& entry) {
  const auto group = m_actorIds.find(entry.id);
  if (group == m_actorIds.end()) return;
  group->second.erase(entry.order);
  if (group->second.empty()) m_actorIds.erase(group);
}

void CWorld::RefileActor(CGameObject* actor) {
  auto entry = m_actorEntries.find(actor);
  if (entry == m_actorEntries.end()) return;
  const uint32_t id = actor->GetServerId();
  if (entry->second.id == id) return;
  UnfileActorId(entry->second);
  entry->second.id = id;
  m_actorIds[id].emplace(entry->second.order, actor);
}

void CWorld::ClearActors() {
  for (CGameObject* a : m_actors) a->m_actorListOwner = nullptr;
  m_actors.clear();
  m_actorEntries.clear();
  m_actorIds.clear();
}

bool CWorld::IsActorIndexConsistent() const {
  size_t filed = 0;
  for (const auto& group : m_actorIds) filed += group.second.size();
  if (m_actorEntries.size() != m_actors.size() || filed != m_actors.size()) return false;
  for (auto it = m_actors.begin(); it != m_actors.end(); ++it) {
    CGameObject* actor = *it;
    const auto entry = m_actorEntries.find(actor);
    if (entry == m_actorEntries.end() || entry->second.at != it || actor->m_actorListOwner != this) return false;
    const uint32_t id = actor->GetServerId();
    if (entry->second.id != id) return false;
    const auto group = m_actorIds.find(id);
    if (group == m_actorIds.end()) return false;
    const auto place = group->second.find(entry->second.order);
    if (place == group->second.end() || place->second != actor) return false;
    if (FindActor(id) != FindById(m_actors, id)) return false;
  }
  return true;
}

CGameObject* CWorld::FindActorOrPlayer(uint32_t id) const {
  if (m_player && m_host.playerGid && m_host.playerGid() == id) return m_player;
  return FindActor(id);
}

CGameObject* CWorld::FindItem(uint32_t id) const { return FindById(m_items, id); }

CGameObject* CWorld::FindSkill(uint32_t id) const { return FindById(m_skills, id); }

void CWorld::RemoveGameObject(CGameObject* object) {
  auto it = std::find(m_gameObjects.begin(), m_gameObjects.end(), object);
  if (it == m_gameObjects.end()) return;
  if (object == m_player) m_player = nullptr;
  UnlinkActor(object);
  delete object;
  m_gameObjects.erase(it);
}

bool CWorld::RemoveActor(uint32_t id) {
  CGameObject* actor = FindActor(id);
  if (!actor) return false;
  UnlinkActor(actor);
  RemoveGameObject(actor);
  return true;
}

bool CWorld::RemoveItem(uint32_t id) {
  auto it = std::find_if(m_items.begin(), m_items.end(), [id](CGameObject* i) { return i->GetServerId() == id; });
  if (it == m_items.end()) return false;
  CGameObject* item = *it;
  m_items.erase(it);
  RemoveGameObject(item);
  return true;
}

bool CWorld::RemoveSkill(uint32_t id) {
  auto it = std::find_if(m_skills.begin(), m_skills.end(), [id](CGameObject* s) { return s->GetServerId() == id; });
  if (it == m_skills.end()) return false;
  CGameObject* skill = *it;
  if (skill->IsBusy()) {
    if (std::find(m_pendingSkillRemovals.begin(), m_pendingSkillRemovals.end(), id) == m_pendingSkillRemovals.end())
      m_pendingSkillRemovals.push_back(id);
    return false;
  }
  m_skills.erase(it);
  RemoveGameObject(skill);
  return true;
}

bool CWorld::UnlinkActor(CGameObject* actor) {
  auto entry = m_actorEntries.find(actor);
  if (entry == m_actorEntries.end()) return false;
  UnfileActorId(entry->second);
  m_actors.erase(entry->second.at);
  m_actorEntries.erase(entry);
  actor->m_actorListOwner = nullptr;
  return true;
}

void CWorld::SendMsgToObject(CGameObject* sender, uint64_t objectId, int msg, intptr_t p1, intptr_t p2, intptr_t p3,
                             intptr_t p4) {
  if (objectId == 0) return;
  for (CGameObject* o : m_gameObjects) {
    if (o->GetObjectId() == objectId) {
      o->SendMsg(sender, msg, p1, p2, p3, p4);
      return;
    }
  }
}

void CWorld::AddMarkedTarget(uint32_t id) {
  if (!m_host.markedTargetSwitch || !m_host.markedTargetSwitch()) return;
  if (!IsMarkedTarget(id)) m_markedTargets.push_back(id);
}

bool CWorld::IsMarkedTarget(uint32_t id) const {
  return std::find(m_markedTargets.begin(), m_markedTargets.end(), id) != m_markedTargets.end();
}

void CWorld::PruneMarkedTargets() {
  if (!m_host.markedTargetSwitch || !m_host.markedTargetSwitch()) {
    m_markedTargets.clear();
    return;
  }
  m_markedTargets.remove_if([this](uint32_t id) { return FindActor(id) == nullptr; });
}

// --- cells and points --------------------------------------------------------

void CWorld::CellToWorld(int cx, int cy, float* x, float* z) const {
  const int w = m_attr ? m_attr->m_width : 0, h = m_attr ? m_attr->m_height : 0;
  const float s = m_attr ? static_cast<float>(m_attr->m_cellSize) : 5.0f;
  *x = static_cast<float>(cx - w / 2) * s;
  *z = static_cast<float>(cy - h / 2) * s;
}

void CWorld::CellToWorldF(float cx, float cy, float* x, float* z) const {
  const float w = m_attr ? static_cast<float>(m_attr->m_width) : 0.0f;
  const float h = m_attr ? static_cast<float>(m_attr->m_height) : 0.0f;
  const float s = m_attr ? static_cast<float>(m_attr->m_cellSize) : 5.0f;
  *x = (cx - w * 0.5f) * s;
  *z = (cy - h * 0.5f) * s;
}

namespace {
int TruncClamped(float v) {
  if (!(std::fabs(v) < 2.0e9f)) return 0;
  return static_cast<int>(v);
}
}  // namespace

void CWorld::WorldToCell(float x, float z, int* cx, int* cy) const {
  const int w = m_attr ? m_attr->m_width : 0, h = m_attr ? m_attr->m_height : 0;
  const int s = m_attr && m_attr->m_cellSize > 0 ? m_attr->m_cellSize : 5;
  *cx = TruncClamped(x) / s + w / 2;
  *cy = TruncClamped(z) / s + h / 2;
}

void CWorld::WorldToCellFloor(float x, float z, int* cx, int* cy) const {
  const int w = m_attr ? m_attr->m_width : 0, h = m_attr ? m_attr->m_height : 0;
  const float s = m_attr && m_attr->m_cellSize > 0 ? static_cast<float>(m_attr->m_cellSize) : 5.0f;
  *cx = TruncClamped(std::floor(x / s)) + w / 2;
  *cy = TruncClamped(std::floor(z / s)) + h / 2;
}

std::vector<C3dActor*>* CWorld::SolidLeaf(const C3dVector& p, std::vector<C3dActor*>& solid) {
  solid.clear();
  std::vector<C3dActor*>* leaf = m_rootNode.FindLeaf(p.x, p.z, 0);
  if (!leaf) return nullptr;
  for (C3dActor* a : *leaf)
    if (!a->m_volumeBoxList.empty() && a->m_blockType == 0) solid.push_back(a);
  return &solid;
}

float CWorld::GetHeightWithModels(const C3dVector& p) {
  if (!m_attr) return 0.0f;
  float height = m_attr->GetHeight(p.x, p.z);
  if (p.y == height) return height;
  std::vector<C3dActor*> solid;
  if (SolidLeaf(p, solid))
    for (C3dActor* a : solid) a->GetHeightAt(p, height);
  return height;
}

int CWorld::ClassifyPoint(const C3dVector& p) {
  if (!m_attr) return 0;
  switch (m_attr->GetAttr(p.x, p.z)) {
    case 1:
      return 3;
    case 2:
      return 4;
    case 3:
      return 5;
    case 4:
      return 6;
    case 5:
      return 7;
    default:
      break;
  }
  return ClassifyPointNoAttr(p);
}

int CWorld::ClassifyPointNoAttr(const C3dVector& p) {
  if (!m_attr) return 0;
  if (p.y > m_attr->GetHeight(p.x, p.z)) return 1;
  std::vector<C3dActor*> solid;
  if (SolidLeaf(p, solid))
    for (C3dActor* a : solid)
      if (a->ContainsPoint(p)) return 2;
  return 0;
}

void CWorld::PushOutOfModel(C3dVector& p) {
  std::vector<C3dActor*> solid;
  if (!SolidLeaf(p, solid)) return;
  for (C3dActor* a : solid) {
    if (a->ContainsPoint(p)) {
      a->PushOut(p);
      return;
    }
  }
}

int CWorld::SnapOutOfBlockedCell(C3dVector& pos) {
  if (!m_attr) return 1;
  const float s = static_cast<float>(m_attr->m_cellSize);
  auto offsetOf = [&](float v) {
    const float r = std::fmod(v + 10000.0f, s);
    return r < s / 2 ? -r : s - r;
  };
  auto extend = [](float o) { return o < 0 ? o - 0.5f : o + 0.5f; };
  const float ox = offsetOf(pos.x), oz = offsetOf(pos.z);
  const C3dVector saved = pos;
  const bool xFirst = std::fabs(ox) <= std::fabs(oz);
  if (xFirst) {
    pos.x += extend(ox);
  } else {
    pos.z += extend(oz);
  }
  const int type = m_attr->GetAttr(pos.x, pos.z);
  if (type != 1) return type;
  pos = saved;
  // The larger offset, x on a tie again: a point as far from both edges
  // retries along x.
  if (std::fabs(ox) >= std::fabs(oz)) {
    pos.x += extend(ox);
  } else {
    pos.z += extend(oz);
  }
  return 1;
}
