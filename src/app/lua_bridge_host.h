#pragma once
// What the shared Lua state's C functions reach in the subsystems above the
// application core (message texts, the current mode, the session's skill
// lists, effects, chat and item windows, the entry queue). Those subsystems
// fill the hooks once at start-up with SetLuaBridgeHost; every hook may stay
// null, and a C function whose hook is null only checks its arguments and
// does nothing else.

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>

// One tab of the chat window, as "SetSubChatWndList" defines it.
struct SubChatTab {
  std::string name;
  std::array<bool, 22> options{};  // option numbers 1 to 22
  int x = 0, y = 0, width = 0, height = 0;
};

// The chat window's two tab lists, keyed 0, 1, 2, ... in order of definition;
// owned by the chat window, filled by the scripts.
struct SubChatTabLists {
  static constexpr size_t kMaxTabs = 10;  // both lists together
  std::map<int, SubChatTab> attached;     // tab state "On"
  std::map<int, SubChatTab> detached;
};

// An entry-queue record as "AddEntryQueue" builds it: texts cut to 259 bytes.
struct EntryQueueRecord {
  static constexpr size_t kTextMaxLen = 259;
  int id = 0;
  std::array<std::string, 2> names;
  std::array<int32_t, 2> numbersA{};
  std::array<uint8_t, 5> bytes{};
  std::array<int32_t, 2> numbersB{};
  std::array<std::string, 5> texts;
};

// The effect-tool setting functions, each with its own table of properties:
// "SetEmitterInfo", "SetAnimatedEmitterInfo", "SetMagicFloorInfo",
// "SetEvilsPawInfo" and "SetOtherEffectInfo".
enum class EffectInfoTable { kEmitter, kAnimatedEmitter, kMagicFloor, kEvilsPaw, kOther };

struct LuaBridgeHost {
  // Message text of an id >= 0 (never null when set).
  const char* (*getMsgString)(int id) = nullptr;
  // The current mode's message handler.
  intptr_t (*sendModeMsg)(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) = nullptr;
  // The game mode's chat-command settings: the value 0-255, or -1 for an
  // empty or unknown command.
  int (*getCmdOnOffValue)(const char* command) = nullptr;
  void (*setCmdOnOffValue)(const char* command, int value) = nullptr;
  // The session's skill lists; a list number the session does not have is ignored there.
  void (*addSkill)(int list, int skillId, const char* name, int column, int row, int extra) = nullptr;
  void (*addNeedSkill)(int skillId, int needSkillId, int needLevel) = nullptr;
  // Changes parameter group `parameter` of live instance `index` of an effect
  // id (0 re-applies the parameters) by the table of the function that was
  // called; nothing when there is no such instance. values are the numbers
  // after the parameter; text is the texture name of the emitters' parameter
  // 10 (then values is empty), else null.
  void (*setEffectInfo)(EffectInfoTable table, int effectId, int index, int parameter, std::span<const double> values,
                        const char* text) = nullptr;
  void (*addServiceMapText)(const char* mapName, const char* text) = nullptr;
  void (*addMiniMapPosException)(const char* name, int x, int y) = nullptr;
  void (*addEntryQueue)(const EntryQueueRecord& record) = nullptr;
  // Adds an ingredient to the item window of that id when it is open and does
  // not list the item yet (count is 0 for windows that keep no count).
  void (*addIngredient)(int windowId, int itemId, int count) = nullptr;
  SubChatTabLists* subChatTabs = nullptr;
};

void SetLuaBridgeHost(const LuaBridgeHost& host);
const LuaBridgeHost& GetLuaBridgeHost();
