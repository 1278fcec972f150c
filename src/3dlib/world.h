#pragma once
// The world of the map the player is on: its attribute grid, ground mesh,
// placed models in the scene quadtree, and every game object of the map.
// Near models are built during the load; far ones by the model-loader thread,
// published one by one and linked by the main thread in Process. Everything
// but the loader thread's appends belongs to the main thread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "3dlib/quadtree.h"
#include "3dmath/math3d.h"

class C3dActor;
class C3dAttr;
class C3dGround15;
class C3dWorldRes;
class CGameObject;
// Defined by the world-object library above the engine; the typed look-ups
// below cast to them where the caller knows the classes.
class CGameActor;
class CItem;
class CPlayer;
class CSkill;
struct RswModel;
struct RswEffectSource;
struct RswSoundSource;

// What the world needs from the game mode, the session, the effect manager,
// the window manager and the set-up options; filled by the game mode. Every
// member may be left empty: the world then does without it.
struct WorldHost {
  std::function<std::string()> mapName;
  std::function<void(const int32_t bounds[4])> setMapBounds;
  // The player's start position (x, z) in world units.
  std::function<void(float* x, float* z)> playerStart;
  // The loading window's progress, with the redraw and the message pump.
  std::function<void(int percent)> loadProgress;
  std::function<CGameObject*()> createPlayer;
  std::function<CGameObject*(const RswEffectSource&)> createEffectMaker;
  std::function<CGameObject*(const RswSoundSource&)> createSoundMaker;
  std::function<bool(int effectId)> effectRegistered;
  std::function<void(int effectId, const C3dVector& pos)> launchEffect;
  std::function<void()> loadEffectToolData;
  std::function<void()> clearEffects;
  std::function<uint32_t()> playerGid;
  std::function<bool()> markedTargetSwitch;
  std::function<void()> mapLoaded;  // clears the session's map-load flag
  // A new world has no match scores yet: the session's two team scores go
  // back to -1 (no score board) until the first score packet of the map.
  std::function<void()> resetTeamScores;
  bool soundMode = false;  // "SOUNDMODE"
  // Test seams: a delay before each far model, and a refused thread start.
  std::function<void()> loaderDelay;
  bool failThreadStart = false;
};

// The map light, copied from the world file on load.
struct WorldLight {
  C3dVector dir;
  C3dVector diffuse;
  C3dVector ambient;
};
extern WorldLight g_mapLight;

class CWorld {
 public:
  static constexpr float kFarModelDistance = 200.0f;

  explicit CWorld(WorldHost host = {});
  virtual ~CWorld();
  CWorld(const CWorld&) = delete;
  CWorld& operator=(const CWorld&) = delete;

  // What the game mode gave the world (the start-up check lists it).
  const WorldHost& Host() const { return m_host; }
  void LoadMap();
  void Process();
  // Queues every game object's drawing for the frame, in list order.
  void RenderObjects(const C3dMatrix& view);
  void Unload();
  void WaitModelLoader();
  void PlaceMapEffects();
  void CreatePlayer();
  void ClearObjects();
  void BuildSceneTree();

  // Takes ownership. The typed lists are second views the caller fills.
  void AddGameObject(CGameObject* object) { m_gameObjects.push_back(object); }
  // The actor list: the actors the server reports on the map, in the order
  // they came. It changes only through AddActor, RemoveActor, UnlinkActor,
  // ClearObjects and Process (which deletes the finished objects), and the id
  // index that FindActor searches follows every change; an actor whose
  // server id changes tells the world (CGameObject::ServerIdChanged).
  const std::list<CGameObject*>& Actors() const { return m_actors; }
  // Lists an actor (its ownership is AddGameObject's business); nothing for
  // one listed already.
  void AddActor(CGameObject* actor);
  // Files a listed actor again under its current server id.
  void RefileActor(CGameObject* actor);
  // True when the id index and the actor list agree: every listed actor
  // filed once under its current id, and nothing else filed.
  bool IsActorIndexConsistent() const;
  // The object of a typed list with that server id (GetServerId), else null.
  CGameObject* FindActor(uint32_t id) const;
  CGameObject* FindActorOrPlayer(uint32_t id) const;
  CGameObject* FindItem(uint32_t id) const;
  CGameObject* FindSkill(uint32_t id) const;
  // The same, typed. Templates, so that the cast happens where the caller has
  // the classes (every object of the actor list is a CGameActor, and so on).
  template <class Actor = CGameActor>
  Actor* GetGameActor(uint32_t id) const {
    return static_cast<Actor*>(FindActor(id));
  }
  template <class Actor = CGameActor>
  Actor* GetActorOrPlayer(uint32_t id) const {
    return static_cast<Actor*>(FindActorOrPlayer(id));
  }
  template <class Item = CItem>
  Item* GetItem(uint32_t id) const {
    return static_cast<Item*>(FindItem(id));
  }
  template <class Skill = CSkill>
  Skill* GetSkill(uint32_t id) const {
    return static_cast<Skill*>(FindSkill(id));
  }
  template <class Player = CPlayer>
  Player* GetPlayer() const {
    return static_cast<Player*>(m_player);
  }
  void RemoveGameObject(CGameObject* object);
  bool RemoveActor(uint32_t id);
  bool RemoveItem(uint32_t id);
  bool RemoveSkill(uint32_t id);
  bool UnlinkActor(CGameObject* actor);
  void SendMsgToObject(CGameObject* sender, uint64_t objectId, int msg, intptr_t p1, intptr_t p2, intptr_t p3,
                       intptr_t p4);
  void AddMarkedTarget(uint32_t id);
  bool IsMarkedTarget(uint32_t id) const;
  // A copy of the marked targets, in the order they were marked.
  std::list<uint32_t> GetMarkedTargets() const { return m_markedTargets; }
  void ClearMarkedTargets() { m_markedTargets.clear(); }
  void PruneMarkedTargets();

  void CellToWorld(int cx, int cy, float* x, float* z) const;
  void CellToWorldF(float cx, float cy, float* x, float* z) const;
  void WorldToCell(float x, float z, int* cx, int* cy) const;
  void WorldToCellFloor(float x, float z, int* cx, int* cy) const;
  float GetHeightWithModels(const C3dVector& p);
  int ClassifyPoint(const C3dVector& p);
  int ClassifyPointNoAttr(const C3dVector& p);
  void PushOutOfModel(C3dVector& p);
  int SnapOutOfBlockedCell(C3dVector& pos);

  // Placed models linked into the scene so far (main thread).
  int32_t GetLinkedCount() const { return m_linkedCount; }
  int32_t GetReadyCount() const { return m_readyCount.load(); }
  C3dActor* GetPlacedModel(int32_t index) const { return m_placedModels[static_cast<size_t>(index)]; }
  bool HasLoaderThread() const { return m_loaderThread.joinable(); }

  std::list<CGameObject*> m_gameObjects;  // owned
  std::list<CGameObject*> m_items;        // CItem objects
  std::list<CGameObject*> m_skills;       // CSkill objects
  C3dGround15* m_ground = nullptr;        // owned
  CGameObject* m_player = nullptr;        // a CPlayer
  C3dAttr* m_attr = nullptr;              // owned by the resource manager
  C3dQuadTreeNode m_rootNode;
  const struct RswQuadTreeNode* m_storedTree = nullptr;
  std::list<uint32_t> m_pendingSkillRemovals;
  std::list<uint32_t> m_markedTargets;
  // The map's rules, set by the map-type packet: player-versus-player (map
  // types 5, 6, 19), guild war (the emblem maps: types 8 and 18),
  // battleground (type 19), and a second player-versus-player flag.
  int32_t m_pvpFlag = 0;
  int32_t m_guildWarFlag = 0;
  int32_t m_battlegroundFlag = 0;
  int32_t m_pvpFlag2 = 0;

 private:
  // Where a listed actor stands: the id it is filed under, its place in the
  // list and the order it was listed in (the first listed of several with
  // one id answers a search, as a walk of the list would).
  struct ActorEntry {
    uint32_t id = 0;
    uint64_t order = 0;
    std::list<CGameObject*>::iterator at;
  };
  std::list<CGameObject*> m_actors;  // CGameActor objects
  std::unordered_map<const CGameObject*, ActorEntry> m_actorEntries;
  // The listed actors by id, each id's actors by listing order: many actors
  // share an id while they vanish, and filing one in or out must not walk
  // all of them.
  std::unordered_map<uint32_t, std::map<uint64_t, CGameObject*>> m_actorIds;
  uint64_t m_actorOrder = 0;
  void UnfileActorId(const ActorEntry& entry);
  void ClearActors();

  static void ModelLoaderThread(CWorld* world);
  C3dActor* BuildPlacedModel(const RswModel& record) const;
  void LinkReadyModels();
  std::vector<C3dActor*>* SolidLeaf(const C3dVector& p, std::vector<C3dActor*>& solid);
  void DeliverLoaderBoxes();

  WorldHost m_host;
  // Room for every model is reserved before the loader thread starts, so its
  // appends never move elements the main thread reads by index.
  std::vector<C3dActor*> m_placedModels;  // owned
  int32_t m_linkedCount = 0;
  std::atomic<int32_t> m_readyCount{0};
  std::vector<std::pair<float, const RswModel*>> m_farModels;
  std::thread m_loaderThread;
  C3dWorldRes* m_worldRes = nullptr;
};
