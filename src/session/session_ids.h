#pragma once
// Fixed rules about ids and words that the actors, windows, packets and the
// game mode share: job and class groups, body-state bits, the weapons and
// shields a job draws, item view ids, the status-icon list and small text
// checks. Static only: they read their arguments, fixed tables compiled into
// the client and a few process-wide lists, never the session's own state.
// CSession derives from it, so CSession::IsPcJob names the same function;
// code that needs only these includes this header and writes
// CSessionIds::IsPcJob.

#include <cstdint>
#include <string>

class CActRes;
class CGameActor;
struct CMotion;

class CSessionIds {
 public:
  // Job, class and state predicates (session_predicates.cpp). Bit N of a
  // body-state word, and whether bit N differs between two words.
  static bool IsBodyStateBit0(int32_t state);
  static bool IsBodyStateBit1(int32_t state);
  static bool IsBodyStateBit2(int32_t state);
  static bool IsBodyStateBit4(int32_t state);
  static bool IsBodyStateBit5(int32_t state);
  static bool IsBodyStateBit6(int32_t state);
  static bool IsBodyStateBit11(int32_t state);
  static bool IsBodyStateBit12(int32_t state);
  static bool IsBodyStateBit13(int32_t state);
  static bool IsBodyStateBit14(int32_t state);
  static bool IsBodyStateBit15(int32_t state);
  static bool IsBodyStateBit16(int32_t state);
  static bool IsBodyStateBit18(int32_t state);
  static bool IsBodyStateBit19(int32_t state);
  static bool IsBodyStateBit20(int32_t state);
  static bool IsBodyStateBit21(int32_t state);
  static bool IsBodyStateBit22(int32_t state);
  static bool IsBodyStateBit23(int32_t state);
  static bool IsBodyStateBit24(int32_t state);
  static bool IsBodyStateBit25(int32_t state);
  static bool IsBodyStateBit26(int32_t state);
  static bool IsBodyStateBit27(int32_t state);
  static bool IsBodyStateBit28(int32_t state);
  static bool BodyStateBit0Changed(int32_t before, int32_t after);
  static bool BodyStateBit1Changed(int32_t before, int32_t after);
  static bool BodyStateBit2Changed(int32_t before, int32_t after);
  static bool BodyStateBit4Changed(int32_t before, int32_t after);
  static bool BodyStateBit5Changed(int32_t before, int32_t after);
  static bool BodyStateBit6Changed(int32_t before, int32_t after);
  static bool BodyStateBit13Changed(int32_t before, int32_t after);
  static bool BodyStateBit15Changed(int32_t before, int32_t after);
  static bool BodyStateBit19Changed(int32_t before, int32_t after);
  static bool BodyStateBit20Changed(int32_t before, int32_t after);
  static bool BodyStateBit21Changed(int32_t before, int32_t after);
  static bool BodyStateBit22Changed(int32_t before, int32_t after);
  static bool BodyStateBit23Changed(int32_t before, int32_t after);
  static bool BodyStateBit24Changed(int32_t before, int32_t after);
  static bool BodyStateBit25Changed(int32_t before, int32_t after);
  static bool BodyStateBit26Changed(int32_t before, int32_t after);
  static bool IsZero(int value);
  static bool IsPcJob(uint32_t job);     // 0 to 30, 4001 to 5999
  static bool IsMonsterClassId(int id);  // 45 to 999, 10001 to 19998
  static bool IsThirdJob(int job);
  static bool IsNotSpecialMark(int ch);            // false for '-', 'h' and 'o'
  static bool IsSpecialNpcName(const char* name);  // no NPC name is special
  static bool IsWeaponClassShownForJob(int job, int weaponClass);
  static bool IsShieldShownForJob(int job, int shield);
  // Whether a weapon class (already mapped to its real class) belongs to the
  // motion set of the job; jobs without a rule answer false.
  static bool IsWeaponClassInMotionSet(int job, int motionSet, int weaponClass);
  // The sprite class of the weapons in the two hands (item ids): 0 first
  // takes the second's place; see session_sprite_names.cpp for the groups.
  static int GetDualWieldWeaponType(int first, int second);
  static bool IsDoramJob(int job);  // the second race, 4217 to 4221
  // The job without its mount, costume or variant form.
  static int GetBaseJob(int job);
  static bool IsScreenEffectMode2();
  // The head style a job starts with (session_lookups.cpp).
  static int* DefaultHairStyle(int* style, int job);

  // Text checks (session_text_checks.cpp). An empty text, or one that starts
  // or ends with a blank; no byte with the high bit set; '_' that starts a
  // character becomes a blank (src copied to dst first, unless they are the
  // same buffer; dst must hold src). A null text counts as empty.
  static bool HasEdgeBlank(const char* text);
  static bool IsAsciiText(const char* text);
  static char* UnderscoreToBlank(const char* src, char* dst);
  // Number and control-character tests and the character code shown to
  // other players (session_misc.cpp).
  static bool IsNumericText(char* text);  // removes the commas in place
  static bool HasControlChar(std::string text);
  static std::string MakeCharCodeText(int id);
  static void SetBit6(int32_t* word);
  static void ClearBit6(int* flags);

  // Id classification and class mappings (session_ids.cpp): fixed id groups.
  static bool IsId291To303(int id);
  static bool IsType0Or4(int type);
  static bool IsType0_1_2_18(int type);
  static bool IsSmallBodyJob(int job);
  static bool IsHighEquipLocation(int location);
  static bool IsEquipItemType(int type);
  static bool IsItemTypeGroupB(int type);
  static bool IsSpecialMonsterA(int classId);
  static bool IsSpecialMonsterB(int classId);
  static bool IsOldHomunJob(int job);
  static bool IsHomunJob6048To6052(int job);
  static bool IsHomunSJob(int job);
  static bool IsHomunJob(int job);
  static bool IsHomunSkill(int skillId);
  static bool IsMercSkill(int skillId);
  static bool IsPetEggItem(int itemId);
  static bool IsJobIn4190To4193(int job);
  static bool IsSuperNoviceJob(int job);
  static bool IsSuperNoviceLike(int job);
  static bool IsJobIn4211Group(int job);
  static bool IsJobGroupC(int job, bool second);
  static bool IsPcJobThunk(int job);
  static int GetAltBodyJob(int job);
  static int GetAltBodyBaseJob(int classId);
  static float GetBodyScale(int job);
  static int GetItemViewNumber(int itemId);
  static int GetItemViewId(int itemId);  // -1 for the ids drawn without a view
  // The motion of second's action that runs in step with first's, or null
  // when second's motion count is not a larger multiple of first's.
  static const CMotion* GetLoopAnimFrame(const CActRes* first, const CActRes* second, int action, int base,
                                         unsigned startTime, int* frameOut);

  // Asked of the map's actors through the world host (session_world.cpp,
  // session_world_host.h); outside a map: false.
  static bool IsMonsterActor(const CGameActor* actor);
  // A player job of an actor on the map counts as a monster when the actor is
  // shown as kind 1 or 6; any other case answers by the class number.
  static bool IsMonster(int actorId, int job);
  // The player's status-icon list (g_statusIconList) holds the status id.
  static bool HasStatusIcon(int statusId);
  static bool HasStatusIcon2(int statusId) { return HasStatusIcon(statusId); }
  static bool HasStatusIcon29() { return HasStatusIcon(29); }
  static bool HasStatusIcon107() { return HasStatusIcon(107); }

 protected:
  CSessionIds() = default;
  ~CSessionIds() = default;
};
