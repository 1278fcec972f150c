#pragma once
// What the item and skill pictures and slots need from the session, which
// lies above the controls: inventory look-ups, item names and pictures, skill
// records, and the item information window (which takes the session's own
// item record). Filled once at start-up by the client; every member may stay
// empty, and the control then behaves as if the session had nothing.

#include <functional>
#include <string>

// An item as the controls see it: the fields they read from the session's
// item record, held by value.
struct UISlotItem {
  int itemId = 0;  // 0: no item
  bool identified = false;
  int type = 0;
  int location = 0;        // equipment location bits
  int inventoryIndex = 0;  // 0: not in the inventory
  int count = 0;
  int optionCount = 0;
};

// A skill as the session knows it.
struct UISlotSkill {
  bool known = false;    // the session has a record of the skill
  bool learned = false;  // ... and the character has it (record, level and use filled in)
  int level = 0;
  std::string iconName;  // resource name of its icon
  std::string name;
  int levelUseSp = 0;  // SP used at that level
};

struct UISlotHost {
  // The inventory item at that index / the first with that id; false (out
  // untouched) when there is none.
  std::function<bool(int index, UISlotItem* out)> getInventoryItemByIndex;
  std::function<bool(int itemId, UISlotItem* out)> getInventoryItemById;
  // "유저인터페이스\item\<resource name>.bmp" of the id, identified or not.
  std::function<std::string(int itemId, bool identified)> getItemImageName;
  // The item's resource name (identified or not), its table name, its full name.
  std::function<std::string(int itemId, bool identified)> getResourceName;
  std::function<std::string(int itemId)> getBaseName;
  std::function<std::string(const UISlotItem& item)> getItemName;
  // Makes the item information window (12) when it is not open and sends it
  // message 24 with the session's record of the item.
  std::function<void(const UISlotItem& item)> showItemInfo;
  // The session's record of the skill; false when it has none.
  std::function<bool(int skillId, UISlotSkill* out)> getSkillInfo;
};
// UISlotHost{} empties it (tests).
void SetUISlotHost(UISlotHost host);
const UISlotHost& GetUISlotHost();
