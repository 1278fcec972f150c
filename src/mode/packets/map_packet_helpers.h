#pragma once
// Small pieces the map packet families share: chat-line kinds, message texts with
// a number or a text put in (never used as a format: the values come from
// the server), the player's or another actor's lookup by id, effects on an
// actor and window refreshes.

#include <cstddef>
#include <cstdint>
#include <string>

class CAbleToMakeEffect;
class CSkillData;
class CGameActor;
class CGameModeState;
class CTolvEffect;
class UITransBalloonText;
class UIWindow;
struct C3dVector;

namespace mappk {

// Chat-line kinds.
inline constexpr int kKindNotice = 0;
inline constexpr int kKindStatus = 7;
inline constexpr int kEmotionAngry = 34;

// Message text id with its first "%d" replaced by the number.
std::string WithNumber(int msg, int64_t value);

// The player's own actor (the world's player object) when the id is the
// account's, else the world's actor of the id; null when neither.
CGameActor* PlayerOrActor(const CGameModeState& mode, int32_t id);
// The world's actor of the id only (never the player).
CGameActor* ActorOnly(const CGameModeState& mode, int32_t id);
CGameActor* PlayerActor(const CGameModeState& mode);
bool IsPlayerId(int32_t id);

// An object effect on the actor or ground unit (nothing without one); the
// new effect, or null when none was made.
CTolvEffect* Launch(CAbleToMakeEffect* owner, int effectId);
// The object effect flies to (or faces) the world point (nothing without one).
void Aim(CTolvEffect* effect, const C3dVector& at);
// A wave played once, offset (dx, dy, dz) from the listener, audible to 250
// units and at full volume within 40.
void Sound(const std::string& wave, float dx = 0.0f, float dy = 0.0f, float dz = 0.0f);
// A new job for the actor's look (mounted and costume jobs drawn as their
// base job), and the palettes and layer order loaded again after it.
void ChangeJob(CGameActor& actor, int job);
void ReloadLookLayers(CGameActor& actor);
// The player's own look values that the byte-wide and the word-wide look
// packets store alike (hair style and colour, the three headgears, the body
// palette); false for a kind either packet stores its own way (the job, the
// weapon and the kinds only one of them has).
bool StoreSharedPlayerLook(int kind, int32_t value);

// The acting object of a skill packet: the player's actor, an actor of the
// world, else a ground skill unit of the id (*isUnit set then); null when
// none has the id.
CGameActor* SkillSource(const CGameModeState& mode, int32_t id, bool* isUnit);
// A monster's own action for the skill from the monster action table; the
// action found (-1 none), applied to the actor when apply is set.
int MonsterSkillAction(CGameActor& actor, int skillId, bool apply);

// The pet's words in the session: intimacy (0 to 1000), fullness (0 to
// 100) and the fullness before its last change (the egg's inventory index is
// CSessionCompanions::PetItemIndex).
inline constexpr size_t kPetIntimacyWord = 1;
inline constexpr size_t kPetFullnessWord = 2;
inline constexpr size_t kPetPrevFullnessWord = 3;
// The pet's two remarks for the situation: its talk code, then its emotion
// code, each asked of the game mode (the server shows them to everyone).
void PetRemark(CGameModeState& mode, int situation);
bool PetOnMap(const CGameModeState& mode);

// A skill record of the skill packets (37 bytes: id, target type, level,
// spell-point cost, range, the name the client does not read, the
// upgradable flag), marked valid and named from the skill table.
CSkillData ReadSkillRecord(const uint8_t* record);

// The lasting visuals of an actor's effect-state word (the entry packets and
// 0x028A; actor_state_packets.cpp).
void ApplyEffectStateVisuals(CGameActor& actor, int32_t option, int32_t level, int32_t effectState);

// The balloons at the top centre of the screen (owned by the window manager):
// broadcasts, and the state's notice balloon (m_noticeWnd) stacked under
// them. Each goes 20 s after its last fill.
inline constexpr uint32_t kTopBalloonLifeMs = 20000;
// The balloon while the window manager still holds it; else the field is
// emptied.
UITransBalloonText* LiveBalloon(UITransBalloonText*& balloon);
// The balloon, made at 8 x 8 under every other window when it is not open.
UITransBalloonText* MakeTopBalloon(UITransBalloonText*& balloon);
// The notice balloon, made when it is not open, stamped now.
UITransBalloonText* TouchNoticeBalloon(CGameModeState& game);
// The notice balloon centred at the top of the screen, 17 pixels under the
// balloon *above (when given) while that one is shown.
void PlaceNoticeBalloon(CGameModeState& game, UITransBalloonText** above = nullptr);
// The balloon is let go (and deleted) once its life has passed since `filled`.
void ExpireTopBalloon(UITransBalloonText*& balloon, uint32_t filled);
// The x that centres the balloon on the screen.
int TopBalloonX(const UIWindow* balloon);
inline constexpr int kTopBalloonY = 51;
inline constexpr int kTopBalloonGap = 17;

// Every status window redraws; the status window (11) gets its refresh too.
void InvalidateStatus(bool statusWindow);

}  // namespace mappk
