#include "tools/session_queries_data_writer.h"

#include "tools/data_writer.h"

namespace tools {

namespace {

// The key bindings of the hot-key window: none of its own by default; a reset
// only touches bindings that exist.
const char kHotKeyScript[] = R"(-- Hot-key lists by tab (1-based): {number, key, modifier, label, key text}.
HotKeyList = HotKeyList or {}

function ResetTheHotKey(tab, number, key, modifier)
  local list = HotKeyList[tab]
  if list == nil or list[number] == nil then return end
  list[number].key = key
  list[number].modifier = modifier
end

function GetOriginalHotKeyListSize(tab)
  local list = HotKeyList[tab]
  if list == nil then return 0 end
  return #list
end

function GetHotKey(tab, index)
  local list = HotKeyList[tab]
  local entry = list and list[index]
  if entry == nil then return 0, 0, "", "" end
  return entry.key or 0, entry.modifier or 0, entry.label or "", entry.text or ""
end
)";

}  // namespace

bool WriteSessionQueriesDefaultData(const std::string& dataFolder, std::string* error) {
  if (!WriteHostFile(dataFolder, "LuaFiles514/Lua Files/HotKey.lua", kHotKeyScript)) {
    if (error) *error = "cannot write Lua Files/HotKey.lua";
    return false;
  }
  return true;
}

}  // namespace tools
