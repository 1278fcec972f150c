#pragma once
// CSession: what the client knows about the logged-in account, the current
// character and the game's static tables. One instance per process, made at
// the top of the start-up routine (CSession::CreateInstance) and destroyed at
// its end; every other part of the program reads it through g_session. Main
// thread only; nothing in it is locked.
//
// The members here are those the start-up road needs (construction, Init,
// the start-up text tables and the Lua scripts); the session's other groups
// of fields join them with the operations that use them. Feature groups with
// headers of their own are bases of CSession, each reached alone through its
// accessor: the item lists (session_inventory.h, SessionInventory()), worn
// equipment and swap sets (session_equipment.h), the trade offers
// (session_trade.h), the skills (session_skills.h), the shortcuts
// (session_shortcuts.h), the social lists (session_social.h) and the options
// and chat commands (session_option_switches.h).
//
// Where new state goes: not into this class, which most of the program
// includes. Process-wide state of a feature goes into its group (or a new
// group of the same shape); state with a lifetime shorter than the process
// goes into the companion of that lifetime, each in a header that only its
// users include: per login (the connection to the servers) CSessionLoginData
// and per character CSessionCharacterData in session/login_records.h
// (Login(), Character()), per map CSessionMapState in session/map_state.h
// (Map()).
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
#include "session/achievement_records.h"
#include "session/char_status.h"
#include "session/item_data.h"
#include "session/look_records.h"
#include "session/party_records.h"
#include "session/prohibition_record.h"
#include "session/session_equipment.h"
#include "session/session_inventory.h"
#include "session/session_option_switches.h"
#include "session/session_shortcuts.h"
#include "session/session_skills.h"
#include "session/session_social.h"
#include "session/session_trade.h"
#include "session/shortcut_records.h"
#include "session/skill_data.h"

class CActRes;
struct CCharacterNumbers;
class CGameActor;
class CLuaBridge;
class CSprRes;
struct CMotion;
class CPartyBookingData;
class CSession;
class UIEotLoader;

// {map name, value texts}: the fog and view-point records. The values stay
// text; the map and camera code convert them.
struct CMapParamEntry {
  std::string m_mapName;
  std::vector<std::string> m_values;
};

struct CMapPosRect {
  int32_t x1 = 0;
  int32_t y1 = 0;
  int32_t x2 = 0;
  int32_t y2 = 0;
  uint8_t valid = 0;
};

using CMapPosGroup = std::map<std::string, CMapPosRect>;

// The companions (managers made and deleted with the session) and the
// start-up steps of parts of the program built on top of the session's
// start-up road. Each entry may stay null: a null companion is neither created
// nor reported, a null step does nothing. InstallSessionHosts fills the
// session's own companions and the program the rest, once before creating the
// session; tests fill what they watch and leave the rest empty.
struct CSessionHooks {
  struct Companion {
    bool (*create)() = nullptr;  // false: creation failed
    void (*destroy)() = nullptr;
  };
  using Step = void (*)(CSession& session);

  // Companion singletons, in the order the session creates them.
  Companion jsonInfoMgr;      // "JsonInfoMgr::CreateInstance()"
  Companion petEvolutionMgr;  // "CPetEvolutionMgr file Init"
  Companion achievementMgr;   // "CAchievementMgr file init"; its definitions answer the session's questions
  Companion signBoardMgr;     // "InstanceCSignBoardMgr file init"
  Companion connectSnsMgr;    // "InstanceCConnectSnsMgr file init"
  Companion tagMgr;           // "InstanceCTagMgr file init"
  // Display-device enumeration: a negative result shows "d3denum init".
  int (*enumerateDisplayDevices)() = nullptr;
  void (*releaseDisplayDevices)() = nullptr;
  // The Lua item information: create, load (false shows "ItemInfo file Init"), destroy.
  Companion itemInfoMgr;
  bool (*loadItemInfo)() = nullptr;
  // Unwraps and registers the embedded fonts of service type 0 (not owned).
  UIEotLoader* eotLoader = nullptr;

  // The replay player's storage flag: while a replay plays back and this is
  // clear (or unset), storage additions are ignored.
  bool (*replayStorageFlag)() = nullptr;

  // The window manager's stored chat line (the "/hi" and invitation commands).
  void (*setChatMsg)(const char* text) = nullptr;
  // The current mode's message handler; unset: the mode manager's current mode.
  intptr_t (*sendModeMsg)(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) = nullptr;

  // The game mode's command switch variables (numbers the session does not
  // keep itself); null for a number without a switch.
  int32_t* (*modeCommandSwitch)(int command) = nullptr;

  // Start-up steps of subsystems above the session, in the order they run
  // (the session's own steps are its own member functions).
  Step loadSignBoardList = nullptr;  // the last table group
  Step loadWorldViewData = nullptr;  // inside the Lua script sequence
};

void SetSessionHooks(const CSessionHooks& hooks);
const CSessionHooks& GetSessionHooks();

struct CSessionCharacterData;
struct CSessionLoginData;
struct CSessionMapState;

class CSession : public CSessionInventory,
                 public CSessionEquipment,
                 public CSessionTrade,
                 public CSessionSkills,
                 public CSessionShortcuts,
                 public CSessionSocial,
                 public CSessionOptions {
 public:
  // Makes g_session (refused while one exists) and DestroyInstance deletes it.
  static bool CreateInstance();
  static void DestroyInstance();

  // The companions by lifetime (see the top of this file); never null.
  CSessionLoginData& Login() { return *m_login; }
  CSessionMapState& Map() { return *m_map; }
  CSessionCharacterData& Character() { return *m_character; }
  const CSessionCharacterData& Character() const { return *m_character; }
  void ResetLoginData();      // each login
  void ResetMapState();       // each map the game mode loads, and Init
  void ResetCharacterData();  // each character selection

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

  bool LoadBuyingStoreItemList();
  bool LoadIndoorRswTable();
  bool LoadMp3NameTable();
  bool LoadMapNameTable();
  bool LoadExceptionMinimapTable();
  bool LoadFogParameterTable();
  bool LoadViewPointTable();
  bool LoadMapPosTable();

  void ClearTradeLists();
  void ClearInventoryAndEquip();
  void ResetStoreSearchResults();
  void ResetHomunCounters();
  void ResetMercCounters();
  void ClearAchievementState();
  void OnServerSelected() {}
  void SetAllSkillMarks();

  void ResetCharacterState();
  // The character's numbers (experience, weight, status points, shop slots).
  CCharacterNumbers& Numbers() { return *m_numbers; }
  const CCharacterNumbers& Numbers() const { return *m_numbers; }

  // A session-owned copy of a text (from Lua or elsewhere) that stays valid,
  // at the same address, for the life of the session.
  const char* KeepText(std::string_view text);

  // --- Name tables, settings, inventory operations and predicates ---
  // Name and sound tables (session_names.cpp), filled once at start-up. The
  // const char* tables point at program constants or at texts of the Lua
  // state, which lives as long as the session.
  static constexpr int kClassSlotCount = 28051;  // class ids up to 3950, larger ones less 3950
  static constexpr int kJobNameCount = 32001;
  static constexpr int kWeaponClassCount = 104;
  static constexpr int kAccessoryCount = 2000;
  void LoadArmorSoundTable();
  // The tables that need the Lua scripts: weapon sounds, sprite names, class
  // names and shadow factors, in that order.
  void LoadNameAndSoundTables();
  void LoadWeaponSwingSoundTable();
  void LoadWeaponHitSoundTable();
  void LoadSpriteNameTables();
  void LoadJobNameTable();
  void LoadShadowFactorTable();

  // Settings read from the scripts (session_settings.cpp), inside the script
  // sequence: the transparent items right after their scripts, then the
  // service's settings script and its level limits, auras, makeable races and
  // sharing address; the navigation scripts of the server type and the
  // navigation manager's tables.
  void LoadTransparentItemInfo();
  void LoadExternalSettings();
  void LoadNaviFiles();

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
  static bool IsPcJob(uint32_t job);  // 0 to 30, 4001 to 5999
  static bool IsMonsterClassId(int id);  // 45 to 999, 10001 to 19998
  static bool IsThirdJob(int job);
  static bool IsNotSpecialMark(int ch);  // false for '-', 'h' and 'o'
  static bool IsSpecialNpcName(const char* name);  // no NPC name is special
  bool IsAdminOnType7(int kind) const;
  static bool IsWeaponClassShownForJob(int job, int weaponClass);
  static bool IsShieldShownForJob(int job, int shield);
  // Whether a weapon class (already mapped to its real class) belongs to the
  // motion set of the job; jobs without a rule answer false.
  static bool IsWeaponClassInMotionSet(int job, int motionSet, int weaponClass);
  // Whether the weapon belongs to the motion set of the job. weapon: a weapon
  // class below 104, else packed item ids (right hand low 16 bits, left hand
  // high 16 bits); the two-weapon jobs with a weapon in the left hand use the
  // class of the pair.
  bool IsWeaponForJob(int job, int motionSet, int weapon);
  // The sprite class of the weapons in the two hands (item ids): 0 first
  // takes the second's place; see session_sprite_names.cpp for the groups.
  static int GetDualWieldWeaponType(int first, int second);
  static bool IsDoramJob(int job);  // the second race, 4217 to 4221
  // The job without its mount, costume or variant form.
  static int GetBaseJob(int job);
  // A step of the start-up scripts after the saved options; nothing to do.
  void AfterOptionLoad() {}
  // The map file name (an instance number folded) is one of the indoor maps.
  bool IsIndoorMap(const char* rswName) const;
  // The current map (instance folded, first 15 characters) shows a minimap.
  bool IsMinimapAllowed() const;
  static bool IsScreenEffectMode2();

  // Text checks (session_text_checks.cpp). An empty text, or one that starts
  // or ends with a blank; no byte with the high bit set; '_' that starts a
  // character becomes a blank (src copied to dst first, unless they are the
  // same buffer; dst must hold src). A null text counts as empty.
  static bool HasEdgeBlank(const char* text);
  static bool IsAsciiText(const char* text);
  static char* UnderscoreToBlank(const char* src, char* dst);

  // Replay start snapshot (session_snapshot.cpp): each writer gives one
  // chunk of tagged records; each reader takes one back and returns the
  // offset after its end record (or the offset reached), -1 for an empty
  // chunk or one without its begin record. Readers of lists append.
  std::vector<uint8_t> GetCharacterSnapshot();
  int ApplyCharacterSnapshot(const std::vector<uint8_t>& bytes);
  std::vector<uint8_t> GetStatusSnapshot();
  int ApplyStatusSnapshot(const std::vector<uint8_t>& bytes);
  std::vector<uint8_t> GetPartySnapshot();
  int ApplyPartySnapshot(const std::vector<uint8_t>& bytes);
  std::vector<uint8_t> GetItemSnapshot();
  int ApplyItemSnapshot(const std::vector<uint8_t>& bytes);
  std::vector<uint8_t> GetCompanionSnapshot();
  int ApplyCompanionSnapshot(const std::vector<uint8_t>& bytes);
  std::vector<uint8_t> GetEmptySnapshot();
  int ApplyEmptySnapshot(const std::vector<uint8_t>& bytes);
  std::vector<uint8_t> GetShortcutSnapshot();
  int ApplyShortcutSnapshot(const std::vector<uint8_t>& bytes);
  // A skill-list packet (0x10F, 0x235, 0x29D) from the matching list; empty
  // for other ids.
  std::vector<uint8_t> BuildSkillListPacket(uint16_t packetId) const;
  // The packets a recording starts with, in order.
  std::vector<std::vector<uint8_t>> GetRebuiltReplayPackets() const;
  // Before a recorded map is loaded for playback.
  bool ResetForPlayback();

  // Window refreshes, server clock and setters (session_refresh.cpp). Windows
  // that are not open are skipped; the refreshes that need the game mode do
  // nothing in the login mode.
  void InvalidateWindows();
  void RefreshBasicInfoWindow();  // nothing while HP or SP is above its maximum
  void RefreshHomunInfoWindow();
  void RefreshMercInfoWindow();
  void RefreshPartyWindow();
  void RefreshPartyWindows();  // the party window, then the mini-party windows
  void RefreshStorageWindow();
  void RefreshCartWindow();
  void SetEquipStateWord(int value);
  void SetStartPosition(int x, int y, int dir);
  static void SetBit6(int32_t* word);
  // The server clock: offset = timer now - server tick. Adjusting never lets
  // the estimate run behind the server, and pulls it back by 144 ms only
  // after four reports in a row found it more than 144 ms ahead.
  void SetServerTick(uint32_t tick);
  void AdjustServerTick(uint32_t tick);
  void OnLoginText(std::string text) {}
  void OnGameModeExit() {}
  // Keeps the last three samples; the average divides unsigned.
  void AddPingSample(int32_t ms);
  // Loads and locks the shadow, cursor and damage-digit sprites, the last
  // two at full size whatever the sprite option says.
  void PreloadCommonSprites();

  // Job setters (session_refresh.cpp). The inherited job's skill tree, the
  // skill list window and the basic window's layout.
  void RefreshJobInfo();

  // --- Equipment, social lists, lookups and Lua queries ---

  // Small session services (session_services.cpp).
  // The display name of the map the player is on.
  const char* GetCurrentMapDisplayName() const;
  // The automatic feeding switches: a feeding schedule every 60 s (made
  // once, then resumed and suspended), the chat line of the switch.
  void SetHomunAutoFeeding(bool on);
  void SetPetAutoFeeding(bool on);
  // Tells the server the switch (packet 0x02d8).
  void SendHomunAutoFeedingConfig(bool on);
  void SendPetAutoFeedingConfig(bool on);
  // False when the last true answer is less than 5000 ms old.
  bool ThrottleFiveSeconds();

  // Appearance and resource-name lookups (session_lookups.cpp). Lua questions
  // fall back to fixed answers when the call fails. Texts returned as const
  // char* are kept by the session until the next call of the same function.
  int GetDisplayJob() const;
  bool IsDrawOnTop(int a, int b, bool altBody);
  static int* DefaultHairStyle(int* style, int job);
  float GetLayerOffsetValue(int job, int sex, int weapon, int weaponFits) const;
  float GetNpcLocationRadius(int classId);
  int GetTransparentItemAlpha(int viewId) const;  // 255 for a view id without an entry
  int GetRealWeaponId(int id);
  const char* GetWeaponNameByClass(int itemId);
  const char* GetEnemyHitSoundName(int element) const;
  const char* GetWeaponHitSoundName(int weapon);
  const char* GetJobHitSoundName(int classId);
  const char* GetJobClassName(int classId) const;  // "" outside the table
  std::string GetJobSpriteName(int index) const;
  void GetItemImageNameById(const char* idText, std::string& out, int identified) const;
  void GetItemImageName(const char* resName, std::string& out) const;
  const char* GetItemSpriteName(const char* idText, int identified);
  // The ARGB colour of an item's name in tooltips: grey while unidentified,
  // else the card colour (0xRRGGBB) when it has one, yellow once bound, white.
  static uint32_t GetItemNameColor(const CItemData& item);
  const char* GetSkillDragSpriteName(const char* name);

  // A player character's file names (session_sprite_names.cpp), built by the
  // sprite path builder the world library installs (sprite_path_builder.h);
  // empty while none is installed. The Act forms give ".act" names, the Spr
  // forms ".spr". Head styles passed by pointer are clamped in place.
  std::string GetBodyActName(int job, int sex, int costume);
  std::string GetBodySprName(int job, int sex, int costume);
  std::string GetBodyNameByIndex(int ext, int raceJob, int index, int sex, int costume);
  std::string GetHeadActName(int job, int sex, int* head);
  std::string GetHeadSprName(int job, int sex, int* head);
  std::string GetOwnHeadActName();  // the displayed job, the sex and the hair style of the character
  std::string GetOwnHeadSprName();
  std::string GetAccessoryActName(int job, int sex, int* head, int viewId);
  std::string GetAccessorySprName(int job, int sex, int* head, int viewId);
  std::string GetShieldActName(int job, int sex, int shield);
  std::string GetShieldSprName(int job, int sex, int shield);
  std::string GetBodyPaletteName(int job, int sex, int palette, int costume);
  std::string GetOwnBodyPaletteName(int palette);  // the character's job and sex, no costume
  std::string GetHeadPaletteName(int head, int job, int sex, int colour);
  std::string GetOwnHeadPaletteName();
  std::string GetImfName(int job, int sex, int head);  // the head style is not used
  std::string GetRobeActName(int job, int sex, int robe, bool bodyStyle);
  std::string GetRobeSprName(int job, int sex, int robe, bool bodyStyle);
  std::string GetWeaponLayerActName(int job, int sex, int weaponClass, int itemId);
  std::string GetWeaponLayerSprName(int job, int sex, int weaponClass, int itemId);
  std::string GetWeaponGlowActName(int job, int sex, int weaponClass, int itemId, int kind);
  std::string GetWeaponGlowSprName(int job, int sex, int weaponClass, int itemId, int kind);
  // The mohawk pair of headgear 331 for the character's sex, loaded through
  // the resource manager (either may stay null when its file is missing);
  // false for every other headgear.
  bool GetMohawkAccessorySprite(int viewId, CSprRes** spr, CActRes** act);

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
  bool IsHomunActor(int id) const;
  bool IsMercActor(int id) const;
  bool IsPetActor(int id) const;
  bool IsOwnCompanionActor(int id) const;
  bool IsPartyMember(int accountId, bool onlineOnly) const;
  static int GetAltBodyJob(int job);
  static int GetAltBodyBaseJob(int classId);
  static float GetBodyScale(int job);
  static int GetItemViewNumber(int itemId);
  static int GetItemViewId(int itemId);  // -1 for the ids drawn without a view
  // Questions about the map's actors, answered through the world host
  // (session_world_host.h); outside a map: false or null.
  static bool IsMonsterActor(const CGameActor* actor);
  bool IsPlayerActorId(int id) const;
  CGameActor* FindActor(int id) const;
  // The player's status-icon list (g_statusIconList) holds the status id.
  static bool HasStatusIcon(int statusId);
  static bool HasStatusIcon2(int statusId) { return HasStatusIcon(statusId); }
  static bool HasStatusIcon29() { return HasStatusIcon(29); }
  static bool HasStatusIcon107() { return HasStatusIcon(107); }

  // Map lookups and text utilities (session_misc.cpp).
  // The world-file name; the text is overwritten by the next call.
  const char* MakeRswName(const char* mapName);
  const char* GetMapDisplayName(const char* mapName) const;
  const char* GetMapBgmName(const char* mapName) const;
  // The map's value texts, or (with *found 0) empty texts kept until the next call.
  const std::vector<std::string>& GetFogParameters(const char* mapName, int* found);
  const std::vector<std::string>& GetViewPointParameters(const char* mapName, int* found);
  uint32_t GetServerTick() const;
  uint32_t GetServiceClockMs() const;
  static bool IsNumericText(char* text);  // removes the commas in place
  static bool HasControlChar(std::string text);
  static std::string MakeCharCodeText(int id);
  void ClearStatBonuses();
  static void ClearBit6(int* flags);

  // Session Lua queries (session_queries.cpp): one script function each, with
  // the stated fall-back when the call fails. Text answers belong to the Lua
  // state; callers copy them before the next call.
  int GetDefaultOptionValue(const char* key, int defaultValue);
  float GetDefaultOptionValueFloat(const char* key, float defaultValue);
  std::string* GetDefaultOptionValueText(std::string* out, const char* key, const char* defaultValue);
  CHotKeyInfo GetHotKey(int tab, int index);
  int GetOriginalHotKeyListSize(int tab);
  void ResetHotKeys();
  bool IsEmotionWord(const char* text);
  const char* GetTitleString(int titleId);  // null when the call fails
  int GetSkillBeginEffect(int skillId, int* motion);
  // The effect and the state of an actor that starts casting the skill (the
  // cast's element colours the plain casting circle; the job picks one
  // skill's effect) and of one that uses it. Effect -1: none; motion -1: the
  // state stays. The Lua skill-effect entry answers first.
  void GetSkillCastMotion(int skillId, int* effect, int* motion, int element, int job);
  void GetSkillUseMotion(int skillId, int* effect, int* motion);
  const char* GetPetAccActName(int accessoryId);
  int GetPetFood(int petClass);
  // Copies the illustration's file name into out (cut to outSize - 1 bytes).
  void GetPetIllustName(int petClass, char* out, size_t outSize);
  int GetPetJobByEggItem(int eggItemId);
  const char* GetPetString(int id);  // null when the call fails
  bool IsPetAccessory(int itemId);
  int GetJobInheritValue(int n);
  // Sets up the skill tree view of the current job.
  void GetInheritJob();

  // Session records (session_records.cpp): achievements, tracked
  // achievements, pending item slots, key-value pairs, companion targets,
  // sex and character name.
  void UpdateAchievementData(const CAchievementPacketRecord& record);
  void GetAchievementData(CAchievementData* out, int achievementId) const;  // zeros when absent
  CAchievementData* GetOrCreateAchievementData(int achievementId);
  int AddCompletedAchievement(int achievementId);  // the title added, or -1
  bool BuildAchievementList(int achievementId);    // starts or stops showing its progress
  void BuildAchievementText(int achievementId);
  bool HasAchievementEntry(int achievementId) const;
  bool HasAchievementEntries() const;
  void AddUniqueAchievementId(int achievementId);
  void GetLatestAchievement(int* second, int* latest) const;
  void RemovePendingItem(CItemData item);
  void AddPendingItem(CItemData item);
  void ReturnPendingItems();
  void SplitPendingItem(int index, int amount);
  void ClearPendingItems();
  int CountPendingItems() const;
  CItemData GetPendingItem(int k) const;
  int GetKeyValue(int key) const;  // -1 when absent
  void SetKeyValue(int key, int value);
  void SetTripleWord(int value, int which);
  int GetTripleWord() const;
  void ResetCompanionTargets(bool a, bool b, bool c);
  void RefreshCompanionWindowsA();
  void RefreshCompanionWindowsB();
  int GetSex();
  void SetSex(int value);
  void SetCharacterName(const char name[64]);
  // The name in a session buffer valid until the next call.
  const char* GetCharacterName();

  // Pet information (session_pet.cpp). The word functions write at most
  // kPetWordSize bytes, the terminator included.
  static constexpr int kPetWordSize = 21;
  static int GetPetFullnessBand(uint32_t value);
  static int GetPetIntimacyBand(int value);
  static void GetPetHungerName(int fullness, char* out);
  static void GetPetIntimacyName(int intimacy, char* out);
  int GetPetTalkEntry(int fullnessBand, int intimacyBand, int situation) const;  // an emotion code, or -1
  int GetPetTalkRecord(int a, int b, int c);  // pet class, talk event, fullness band
  void ResetPetTalkTable();

  // The image file of a status-effect icon (session_efst.cpp): the scripts'
  // answer, else the built-in file of (icon type 0..4, status id), else null.
  const char* GetEFSTImgFileName(int statusId, int iconType);

  // Map information table (session_map_info.cpp): fills the map-property
  // manager from "MapInfoTable.scp"; the accessors read the current map's
  // (m_mapId), 0 without a table; IsMapPropertyA reads property 19.
  void LoadMapInfoTable();
  int GetMapProperty7() const;
  int GetMapProperty8() const;
  int GetMapProperty9() const;
  int GetMapProperty15() const;
  int GetMapProperty16() const;
  int GetMapProperty17() const;
  int GetMapProperty18() const;
  // The current world's guild-rules and team-rules flags (the map-type
  // packet's); 0 outside a map.
  int GetMapFlagA() const;
  int GetMapFlagB() const;
  int IsMapPropertyA() const;

  // XML talk and monster tables (session_xml.cpp). Missing files or elements
  // give empty lines and action -1.
  static const char* GetPetTalkName(int petClass);
  static const char* GetPetFullnessWord(int band);
  static const char* GetPetTalkEventWord(int event);
  static const char* GetMonsterTalkEventWord(int event);  // null for an event without a word
  void LoadXmlTables();
  void GetPetTalkText(int petClass, int fullnessBand, int event, std::string& out);
  void GetMonsterTalkText(int monsterClass, int event, int skillId, std::string& out, int actorId);
  void GetMonsterActionInfo(const char* monsterName, int skillId, int* action, int* loopType);
  // "speaker : line"; empty when the speaker has no name and is not the own pet.
  void FormatTalkText(const char* line, std::string& out, int actorId, bool swapAddress);
  std::string GetMonsterActName(int monsterClass) const;
  std::string GetMonsterSprName(int monsterClass) const;
  std::string MonsterSpriteFile(int monsterClass, const char* extension) const;

  // Chat prohibitions this client gave (session_prohibition_log.cpp). The
  // file only grows: a lifted prohibition leaves the list, not the file.
  static std::string ProhibitionLogPath();
  void LoadProhibitionLog();
  void UpdateProhibitionLog(int targetId, int minutes);
  void DeleteProhibitionEntry(int targetId, unsigned minutes);
  int ScanProhibitionEntries(int targetId);  // -1 when the target is not in view

  // More id tests, sprite-name accessors and the looping overlay frame
  // (session_ids.cpp). An index outside its table gives an empty name.
  static bool IsPcJobThunk(int job);
  std::string GetBodySpriteName(int slot) const;
  std::string GetSexSpriteName(int sex) const;
  std::string GetWeaponSpriteName(int weaponClass);  // through GetRealWeaponId
  std::string GetAccessorySpriteName(int viewId) const;
  std::string GetShieldSuffix(int kind) const;
  // The motion of second's action that runs in step with first's, or null
  // when second's motion count is not a larger multiple of first's.
  static const CMotion* GetLoopAnimFrame(const CActRes* first, const CActRes* second, int action, int base,
                                         unsigned startTime, int* frameOut);


  static constexpr int kMaxMapPosGroups = 1024;  // world-map groups a table may declare

  int32_t m_mapId = 0;
  uint8_t m_canDragWnd = 0;
  std::vector<CProhibitionRecord> m_prohibitionLog;  // in the order given
  std::string m_loginServerName;
  uint8_t m_useNewDrawOnTop = 0;

  int32_t m_petId = -1;
  char m_petName[32] = {};
  int32_t m_petClass = -1;
  std::array<int32_t, 6> m_petStateWords{};
  int32_t m_petAccessory = 0;  // item id of the own pet's accessory; 0 none
  int32_t m_accountId = 0;
  int32_t m_kstClockOffset = 0;

  // The cash shop's balances (its list packet writes them) and whether the
  // account came through the publisher's portal.
  int32_t m_cashPoints = 0, m_bonusPoints = 0;
  int32_t m_portalAccount = 0;
  // Status value 4 of the status-update packet: negative while the character
  // is penalised; the inventory uses items of type 18 only while it is 0 or more.
  int32_t m_penaltyValue = 0;
  // The game mode's item requests: storage of the second kind is open (its
  // packets replace the older storage ids), the inventory index held by a
  // pending operation, the time of the last equipment-set swap, and the title
  // of the shop the player opened last.
  uint8_t m_secondStorageMode = 0;
  int32_t m_lockedItemIndex = 0;
  std::string m_shopTitle;
  // The skill requests' values: the actor the slot-machine skills (10000,
  // 40000) open no window for, the counter the cart skills (41, 154) need
  // above 0, the pair of words skill 2036 copies (the second into the first)
  // and the target skill 93 was last used on.
  int32_t m_slotSkillSkipId = 0;
  int32_t m_cartSkillCounter = 0;
  std::array<int32_t, 2> m_skill2036Words{};
  int32_t m_skill93Target = 0;
  std::list<int32_t> m_runningAverage;  // the last values of a running average

  // Start-up text tables. The const char* tables point into m_tableBuffers.
  std::vector<std::pair<const char*, const char*>> m_mapNameTable;
  std::vector<std::pair<const char*, const char*>> m_mp3NameTable;
  std::vector<CMapParamEntry> m_fogParameterTable;
  std::vector<CMapParamEntry> m_viewPointTable;
  std::vector<const char*> m_indoorRswTable;
  std::vector<int> m_mapObjLightTable;  // never filled: every map object counts as lit
  std::vector<std::string> m_exceptionMinimapNames;
  std::map<std::string, CMapPosRect> m_mapPosAll;
  std::vector<CMapPosGroup> m_mapPosGroups;
  std::map<int, CMapPosRect> m_mapPosGroupBounds;
  int32_t m_mapPosGroupCount = -1;
  int32_t m_mapPosWord = 0;
  TableBufferList m_tableBuffers;

  // The party (its packets write these; the party windows read them).
  int32_t m_isPartyLeader = 0;  // 1 while the player's own account leads the party
  int32_t m_partyOption2 = 0, m_partyOption3 = 0;  // the party's second and third options, 0 or 1
  uint32_t m_startTick = 0;
  std::string m_partyName;
  std::string m_pendingPartyName;  // chosen for a party to create, until the request goes
  std::string m_serverName;

  int32_t m_homunId = -1;
  char m_homunName[32] = {};
  std::array<int32_t, 21> m_homunStatus{};
  std::array<int32_t, 6> m_homunCounters{};
  int32_t m_homunActive = 0;  // the homunculus is out; cleared when it dies
  int32_t m_mercId = -1;
  char m_mercName[32] = {};
  std::array<int32_t, 19> m_mercStatus{};
  std::array<int32_t, 7> m_mercCounters{};  // the fifth is m_onMerUserAI
  int32_t m_mercActive = 0;
  // A move the player asked of the homunculus or the mercenary with an
  // Alt-click on the ground: x, y, and a flag set while it is pending.
  std::array<int32_t, 3> m_homunPendingMove{};
  std::array<int32_t, 3> m_mercPendingMove{};

  CLuaBridge* m_luaBridge = nullptr;

  std::vector<std::array<uint8_t, 131>> m_storeSearchResults;
  int32_t m_storeSearchPage = 0;
  int32_t m_storeSearchPageCount = 0;
  std::array<int32_t, 3> m_storeSearchSelection{};
  std::array<int32_t, 3> m_companionTargets{};
  std::map<int, int> m_skillMarks;
  std::array<CItemData, 5> m_pendingItems;
  uint16_t m_pendingItemWord = 0;
  std::vector<int> m_completedAchievements, m_achievementIds2;
  std::array<int32_t, 5> m_achievementWords{};
  uint32_t m_achievementTimer = 0;
  // Toggled by a chat command: trade and friend requests are refused at once.
  uint8_t m_refuseRequests = 0;
  std::array<int32_t, 14> m_levelLimits{};
  std::array<int32_t, 15> m_auraLevels{};
  uint8_t m_canMakeDoram = 0;
  int32_t m_doramWords[2] = {};
  const char* m_twitterUrl = nullptr;
  uint8_t m_lastFlag = 0;
  int32_t m_lastWordA = 0;
  int32_t m_lastWordB = 0;

  // Name tables, settings, inventory operations and predicates.
  std::vector<std::string> m_armorSoundTable;       // by class slot
  std::vector<std::string> m_weaponSwingSoundTable;  // by weapon class
  std::vector<std::string> m_weaponHitSoundTable;    // by weapon class
  std::vector<const char*> m_jobNameTable;           // by class id, 0 to 32000
  std::vector<const char*> m_sexNameTable;
  std::vector<const char*> m_bodySpriteNames, m_jobSpriteNames, m_weaponFolderNames, m_bodyPaletteNames;  // by class slot
  std::vector<const char*> m_sexSpriteNames, m_sexSuffixes;
  std::vector<const char*> m_hairNumberTableA, m_hairNumberTableB, m_hairNumberTableC, m_hairNumberTableD;
  std::vector<const char*> m_accessoryNames;  // by accessory id
  std::vector<const char*> m_weaponNames;     // by weapon class
  std::vector<const char*> m_shieldSuffixes;  // by shield class
  std::map<int, float> m_shadowFactorTable;   // class id -> factor; absent: no entry
  char m_charName[64] = {};                     // the current character's name
  std::map<int, CTransparentItemInfo> m_transparentItems;  // by item view id
  char m_mapName[64] = {};  // the current map's file name
  int32_t m_hp = 0, m_maxHp = 0, m_sp = 0, m_maxSp = 0;
  CCharStatus m_charStatus;  // levels, experience, zizu, weight
  int32_t m_startX = 0, m_startY = 0, m_startDir = 0;  // the cell and direction given on entering a map
  int32_t m_serverTickOffset = 0;  // timer milliseconds minus the server's tick
  int32_t m_serverTickDrift = 0;   // reports in a row that found the estimate ahead
  int32_t m_equipStateWord = 0;    // positive: the equipment window labels its state with message 223
  std::list<int32_t> m_pingSamples;  // at most three
  int32_t m_averagePing = 0;

  // Equipment, lookups and Lua queries.
  // The character's look (changed by the look and state packets).
  int32_t m_job = 0;
  int32_t m_bodyState = 0;
  // The player's condition words of the actor-state packets: the state (stone,
  // freeze, stun...) and the health-state bits; the body-state bits above.
  int32_t m_playerState = 0;
  int32_t m_healthState = 0;
  int32_t m_sex = 0;
  int32_t m_sex2 = 0;
  int32_t m_hairStyle = 0;
  int32_t m_hairColor = 0;
  int32_t m_robeView = 0;
  std::string m_itemSpriteName;       // GetItemSpriteName's text
  std::string m_skillDragSpriteName;  // GetSkillDragSpriteName's text
  int32_t m_extraCompanionId = -1;  // a fourth own companion's actor id
  std::array<int32_t, 6> m_statBonus{};
  std::string m_rswName;                       // MakeRswName's text
  std::vector<std::string> m_emptyParameters;  // the value list of a map without an entry
  std::map<int, CAchievementData> m_achievements;
  std::vector<CTrackedAchievement> m_trackedAchievements;  // at most 3
  IAchievementSource* m_achievementSource = nullptr;  // the achievement definitions; not owned
  std::vector<std::pair<int32_t, int32_t>> m_keyValuePairs;
  char m_charNameCopy[64] = {};
  int32_t m_petTalkTable[5][5][7] = {};  // emotion by fullness band, intimacy band, situation
  CXmlNode m_xmlDoc1, m_xmlDoc2, m_xmlDoc3;  // pet talk, monster skill actions, monster talk
  // The name of an actor in the current game mode; set by the game mode (unset: no names).
  std::string (*m_actorNameQuery)(int actorId) = nullptr;
  // The game mode's world: true with the actor's id when an actor answers to
  // the id (unset: nobody is in view).
  bool (*m_actorLookup)(int id, int32_t* foundId) = nullptr;
  int32_t m_prohibitionTarget = 0;  // the actor of the last prohibition count

  // The session side of the data managers.
  std::unique_ptr<CPartyBookingData> m_partyBooking;  // the party-finder board, for the session's life
  std::unique_ptr<CCharacterNumbers> m_numbers;       // never null

 private:
  void RunStep(CSessionHooks::Step step);
  bool ReadPairTable(const char* fileName, std::vector<std::pair<const char*, const char*>>& table);
  bool ReadMapParamTable(const char* fileName, size_t valueCount, std::vector<CMapParamEntry>& table);

  std::deque<std::string> m_keptTexts;  // KeepText storage; a deque never moves its elements
  std::unique_ptr<CSessionLoginData> m_login;
  std::unique_ptr<CSessionMapState> m_map;
  std::unique_ptr<CSessionCharacterData> m_character;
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

// The service clock: milliseconds of a calendar nine hours ahead of UTC in
// which every month has 31 days, wrapping at 32 bits.
uint32_t ServiceClockMs(int64_t utcSeconds, int milliseconds);
