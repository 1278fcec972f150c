#pragma once
// CSession: what the client knows about the logged-in account, the current
// character and the game's static tables. One instance per process, made at
// the top of the start-up routine (CSession::CreateInstance) and destroyed at
// its end; every other part of the program reads it through g_session. Main
// thread only; nothing in it is locked.
//
// The members here are those the start-up road needs (construction, Init,
// the start-up text tables and the Lua scripts), the clears and the replay
// snapshots that reach across groups. Feature groups with headers of their
// own are bases of CSession, each reached alone through its accessor
// (SessionInventory() for session_inventory.h, and so on): the item lists,
// worn equipment and swap sets, trade offers, skills, shortcuts, social
// lists and the party, options and chat commands (session_option_switches.h),
// the map tables, the id rules (session_ids.h, static only), the name and
// sound tables, the talk tables, the character's status, the server clock,
// the current map, the Lua state and service settings (session_scripts.h),
// the companions, the chat prohibitions, the records (achievements, pending
// items, store search), the map's actors (session_world.h), the appearance
// lookups, the window refreshes and the Lua queries. Code that only makes
// and ends the session includes session_instance.h; the start-up hooks are
// in session_hooks.h. A group's operation that needs another group of its own
// session reaches it with SameSession (session_groups.h), so the group's
// sources need not include this header. The accessors are defined in
// session.cpp: a new group adds its accessor and its TOLV_SESSION_GROUP line
// there.
//
// Where new state goes: not into this class, whose every change rebuilds
// what includes this header. Process-wide state of a feature goes into its group (or a new
// group of the same shape); state with a lifetime shorter than the process
// goes into the companion of that lifetime, each in a header that only its
// users include: per login (the connection to the servers) CSessionLoginData
// and per character CSessionCharacterData in session/login_records.h
// (SessionLoginData(), SessionCharacterData()), per map CSessionMapState in
// session/map_state.h (SessionMapState()).
// Each has a reset for the end of its lifetime. A new group of process-wide
// tables gets a manager of its own (as the quest or town tables have) rather
// than more members here.

#include <array>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/text_table.h"
#include "app/xml_node.h"
#include "session/char_status.h"
#include "session/item_data.h"
#include "session/look_records.h"
#include "session/party_records.h"
#include "session/session_clock.h"
#include "session/session_companions.h"
#include "session/session_current_map.h"
#include "session/session_equipment.h"
#include "session/session_hooks.h"
#include "session/session_ids.h"
#include "session/session_inventory.h"
#include "session/session_lookups.h"
#include "session/session_map_tables.h"
#include "session/session_name_tables.h"
#include "session/session_option_switches.h"
#include "session/session_prohibitions.h"
#include "session/session_queries.h"
#include "session/session_records.h"
#include "session/session_refresh.h"
#include "session/session_scripts.h"
#include "session/session_shortcuts.h"
#include "session/session_skills.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "session/session_talk_tables.h"
#include "session/session_trade.h"
#include "session/session_world.h"
#include "session/shortcut_records.h"
#include "session/skill_data.h"

class CActRes;
struct CCharacterNumbers;
class CGameActor;
class CLuaBridge;
class CSprRes;
struct CMotion;
class CSession;

struct CSessionCharacterData;
struct CSessionLoginData;
struct CSessionMapState;
struct CSessionQuestData;

class CSession : public CSessionInventory,
                 public CSessionEquipment,
                 public CSessionTrade,
                 public CSessionSkills,
                 public CSessionShortcuts,
                 public CSessionSocial,
                 public CSessionOptions,
                 public CSessionMapTables,
                 public CSessionIds,
                 public CSessionNameTables,
                 public CSessionTalkTables,
                 public CSessionStatus,
                 public CSessionClock,
                 public CSessionCurrentMap,
                 public CSessionScripts,
                 public CSessionCompanions,
                 public CSessionProhibitions,
                 public CSessionRecords,
                 public CSessionWorld,
                 public CSessionLookups,
                 public CSessionRefresh,
                 public CSessionQueries {
 public:
  // Makes g_session (refused while one exists) and DestroyInstance deletes it.
  static bool CreateInstance();
  static void DestroyInstance();

  // The companions by lifetime (see the top of this file); never null.
  CSessionLoginData& Login() { return *m_login; }
  const CSessionLoginData& Login() const { return *m_login; }
  CSessionMapState& Map() { return *m_map; }
  CSessionCharacterData& Character() { return *m_character; }
  const CSessionCharacterData& Character() const { return *m_character; }
  CSessionQuestData& Quests() { return *m_quests; }  // per character, in session/quest_records.h
  void ResetLoginData();                             // each login the account server accepts
  void ResetMapState();                              // each map the game mode loads, and Init
  // At the character list (the login mode's character select): the
  // character's records, quests and achievement summary, its party and
  // friends, and its companions, so that nothing of the last character shows
  // for the next one.
  void ResetCharacterData();

  CSession();
  ~CSession();
  CSession(const CSession&) = delete;
  CSession& operator=(const CSession&) = delete;

  // Records the program folder in the registry and gives the state words
  // their start values. Called once, after the client information is read.
  void Init();
  // Tables, item tables, scripts, options and, for service type 0, the nine
  // embedded fonts. False when a font is missing: the program must end with
  // a failure code.
  bool LoadStartupData();
  void LoadTextTables();
  void LoadLuaFiles();
  // Reloads the language-dependent tables after a display-language switch.
  void LoadMannerTable();

  void ClearTradeLists();
  void ClearInventoryAndEquip();
  void OnServerSelected() {}

  void ResetCharacterState();

  // A step of the start-up scripts after the saved options; nothing to do.
  void AfterOptionLoad() {}

  // Replay start snapshot (session_snapshot.cpp): each writer gives one
  // chunk of tagged records; each reader takes one back and returns the
  // offset after its end record (or the offset reached), -1 for an empty
  // chunk or one without its begin record. Readers of lists append.
  std::vector<uint8_t> GetCharacterSnapshot();
  int ApplyCharacterSnapshot(const std::vector<uint8_t>& bytes);
  std::vector<uint8_t> GetStatusSnapshot();
  int ApplyStatusSnapshot(const std::vector<uint8_t>& bytes);
  // The quest list: the reader empties it at the begin record and appends
  // each whole record.
  std::vector<uint8_t> GetQuestSnapshot();
  int ApplyQuestSnapshot(const std::vector<uint8_t>& bytes);
  std::vector<uint8_t> GetPartySnapshot();
  int ApplyPartySnapshot(const std::vector<uint8_t>& bytes);
  std::vector<uint8_t> GetItemSnapshot();
  int ApplyItemSnapshot(const std::vector<uint8_t>& bytes);
  std::vector<uint8_t> GetCompanionSnapshot();
  int ApplyCompanionSnapshot(const std::vector<uint8_t>& bytes);
  // The memorial dungeon; reading state 1 opens its window (137).
  std::vector<uint8_t> GetDungeonSnapshot();
  int ApplyDungeonSnapshot(const std::vector<uint8_t>& bytes);
  std::vector<uint8_t> GetEmptySnapshot();
  int ApplyEmptySnapshot(const std::vector<uint8_t>& bytes);
  std::vector<uint8_t> GetShortcutSnapshot();
  int ApplyShortcutSnapshot(const std::vector<uint8_t>& bytes);
  // A skill-list packet (0x10F, 0x235, 0x29D) from the matching list; empty
  // for other ids.
  std::vector<uint8_t> BuildSkillListPacket(uint16_t packetId) const;
  // The status packet (0x983, status 673) that gives the player the cart the
  // session knows of, with no end; empty when the player has no cart.
  std::vector<uint8_t> BuildStateChangePacket() const;
  // The packets a recording starts with, in order.
  std::vector<std::vector<uint8_t>> GetRebuiltReplayPackets() const;
  // Before a recorded map is loaded for playback.
  bool ResetForPlayback();

  void OnLoginText(std::string text) {}
  void OnGameModeExit() {}

 private:
  void RunStep(CSessionHooks::Step step);

  std::unique_ptr<CSessionLoginData> m_login;
  std::unique_ptr<CSessionMapState> m_map;
  std::unique_ptr<CSessionCharacterData> m_character;
  std::unique_ptr<CSessionQuestData> m_quests;
};

extern CSession* g_session;

// The whole session a feature group belongs to. The groups exist only as
// bases of the one session object (their constructors are protected), so a
// group's operation that needs another group or the session's own fields
// may see the whole of it.
template <class Group>
CSession& WholeSession(Group& group) {
  static_assert(std::is_base_of_v<Group, CSession>);
  return static_cast<CSession&>(group);
}
template <class Group>
const CSession& WholeSession(const Group& group) {
  static_assert(std::is_base_of_v<Group, CSession>);
  return static_cast<const CSession&>(group);
}
