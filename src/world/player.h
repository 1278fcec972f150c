#pragma once
// CPlayer: the local player's actor, made by the world when a map loads and
// kept as the world's player (CWorld::GetPlayer). It draws as any player
// character and turns what the map input asks of it (actor messages) into
// requests to the game mode: walking to a cell (at most one walk request
// every 350 ms, with a local start while the walk input is held), attacking
// a target until it is in reach, casting a skill on an actor, a cell or a
// ground-skill object, picking up an item, turning body and head. The player
// is never entered in the game mode's table of actor cells. Main thread only.

#include <cstdint>

#include "world/pc.h"
#include "world/player_ground_skill.h"

// The aiming record the map input hands with message 103.
struct PlayerSkillAim {
  int32_t mode = 0;
  int32_t skillId = 0;
  int32_t value = 0;
  int32_t level = 0;
};

// The status-refresh counter: at 2 or more a new player actor re-creates the
// visuals of the character's active statuses (set when a replay snapshot is
// read, reset when a character session starts).
extern int g_statusRefreshCounter;

// The ground-skill object classes a plain attack can hit.
bool IsAttackableObjectClass(int classId);

class CPlayer : public CPc {
 public:
  // Pending actions (m_actionMode).
  enum ActionMode {
    kActionNone = 0,
    kActionAttack = 1,
    kActionPickUp = 2,
    kActionSkillOnActor = 3,
    kActionSkillOnCell = 4,
    kActionChase = 5,
    kActionSkillOnObject = 6,
  };
  static constexpr uint32_t kWalkRequestMs = 350;
  static constexpr uint32_t kAttackRepeatMs = 1200;
  static constexpr uint32_t kApproachMs = 450;
  static constexpr uint32_t kChaseApproachMs = 1200;
  // Actions of request 137.
  static constexpr int kActionRequestAttack = 0;
  static constexpr int kActionRequestSit = 2;
  static constexpr int kActionRequestStand = 3;
  static constexpr int kActionRequestContinuous = 7;

  CPlayer();
  ~CPlayer() override;

  // Places the actor on the session's start cell of the map (the world and
  // its grid exist by then) and builds its start state and its look from
  // the session's character (job, sex, head, hair and clothes colours,
  // equipment, garment).
  void PlaceAtStart();

  bool OnProcess() override;
  bool WantsLookOverlay() const override { return m_costume > 0; }
  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override;
  void SetState(int state, bool flag) override;
  void RegisterPos() override {}
  void UnregisterPos() override {}

  // Re-creates the visuals of the character's active statuses (the session's
  // status-icon list) on the actor.
  void RefreshStatusEffects();

  // Starts effect 164 on the player while the windows are hidden and keeps
  // it in m_uiHiddenEffect; the window manager's hide-all key calls it, and
  // removes the effect (message 109 with 164) when the windows come back.
  void LaunchUiHiddenEffect();
  static constexpr int kUiHiddenEffectId = 164;
  // The effect LaunchUiHiddenEffect started last; not owned, and forgotten
  // when that effect ends.
  CTolvEffect* m_uiHiddenEffect = nullptr;
  // One step of the pending action (modes 1 to 6).
  void ProcessAction();
  // The 3D distance from a target to the player, less its size; never below 0.
  float GetEffectiveDistance(const CGameActor& target) const;
  // Moves a cell toward the player's side of a large target.
  void AdjustTargetCell(const CGameActor& target, int* x, int* y) const;
  // The direction index 0..7 from the player toward a world point, and that
  // direction's angle.
  int DirectionTo(float x, float z, float* directionAngle) const;

  // --- Fields, in order.
  int m_destCellX = -1, m_destCellY = -1;
  uint32_t m_lastAttackTime = 0;
  uint32_t m_heldMoveTime = 0;
  int m_actionMode = kActionNone;
  int m_heldMove = 0;
  int m_holdState = 0;
  int m_actionSent = 0;
  int m_pendingMove = 0;
  int m_actionTargetId = 0;  // actor, ground item or ground-skill object of the action
  int m_attackCount = 0;
  uint32_t m_lastApproachTime = 0;
  uint32_t m_lastMoveRequestTime = 0;
  int m_skillId = 0, m_skillLevel = 0;
  int m_groundCellX = 0, m_groundCellY = 0;
  int m_pendingMoveX = -1, m_pendingMoveY = -1;
  int m_startEffectDue = 0;  // effect 164 (and the status visuals) wait for the first step

 private:
  // Sitting or the body-state bit 1: new actions are ignored.
  bool IsBlocked() const;
  void WalkAlong(const struct ActorPathRecord& record);
  void TurnToCell(int x, int y);
  void ProcessAttack();
  void ProcessSkillOnActor();
  void ProcessSkillOnCell();
  void ProcessPickUp();
  void ProcessSkillOnObject();
  void ApproachCell(int x, int y);
  bool OnDestCell() const;
  void PlayerCell(int* x, int* y) const;
  int Request(int code, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0, intptr_t a4 = 0) const;
};
