#include "session/town_info_mgr.h"

#include <array>
#include <new>

#include "session/lua_table_mgr.h"

namespace {

CTownInfoMgr* s_instance = nullptr;

// 유저인터페이스\ in the service code page (CP949).
#define UI_FOLDER "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\"

// Indexed by the entry type; the bitmaps are loaded by the windows that draw
// them.
constexpr std::array<const char*, 10> kIconPaths = {
    UI_FOLDER "Information\\Store.bmp",      UI_FOLDER "Information\\Weaponshop.bmp",
    UI_FOLDER "Information\\ArmorShops.bmp", UI_FOLDER "Information\\Smithy.bmp",
    UI_FOLDER "Information\\Guide.bmp",      UI_FOLDER "Information\\Inn.bmp",
    UI_FOLDER "Information\\olmir.bmp",      UI_FOLDER "Information\\style.bmp",
    UI_FOLDER "Information\\warp.bmp",       UI_FOLDER "minimap\\Quest.bmp",
};
#undef UI_FOLDER

}  // namespace

CTownInfoMgr::CTownInfoMgr() { m_bOk = true; }
CTownInfoMgr::~CTownInfoMgr() = default;

bool CTownInfoMgr::CreateInstance() {
  if (s_instance) return false;
  s_instance = new (std::nothrow) CTownInfoMgr();
  if (!s_instance) return false;
  if (!s_instance->m_bOk) {
    DestroyInstance();
    return false;
  }
  return true;
}

void CTownInfoMgr::DestroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

CTownInfoMgr* CTownInfoMgr::GetInstance() { return s_instance; }

bool CTownInfoMgr::Load() {
  return RunLuaTableScript({"System/Towninfo.lub"}, {{"AddTownInfo", &CTownInfoMgr::Lua_AddTownInfo}}, "CTownInfoMgr",
                           LuaTableWording::ErrorFound);
}

void CTownInfoMgr::AddTownInfo(const std::string& mapName, const std::string& name, int32_t x, int32_t y,
                               int32_t type) {
  CTownInfoEntry entry;
  entry.m_type = type;
  entry.m_name = name;
  entry.m_x = x;
  entry.m_y = y;
  // A type without an icon gets the empty path, which the minimap windows
  // take as the end of the map's list.
  if (type >= 0 && static_cast<size_t>(type) < kIconPaths.size()) entry.m_iconPath = kIconPaths[type];
  m_towns[mapName].push_back(std::move(entry));
}

CTownInfoEntry CTownInfoMgr::GetTownInfo(std::string mapName, int index) const {
  const size_t dot = mapName.find('.');
  if (dot != std::string::npos) mapName.resize(dot);
  auto it = m_towns.find(mapName);
  if (it == m_towns.end() || static_cast<unsigned>(index) >= it->second.size()) return CTownInfoEntry{};
  return it->second[static_cast<unsigned>(index)];
}

int CTownInfoMgr::Lua_AddTownInfo(lua_State* L) {
  const LuaTableArgs args(L, 5);
  if (!args.IsNumber(5)) return LuaTableReply(L, false, "5th argment is must number");
  if (!args.IsNumber(4)) return LuaTableReply(L, false, "4th argment is must number");
  if (!args.IsNumber(3)) return LuaTableReply(L, false, "3th argment is must number");
  if (!args.IsString(2)) return LuaTableReply(L, false, "2nd argment is must string");
  if (!args.IsString(1)) return LuaTableReply(L, false, "1st argment is must string");
  if (CTownInfoMgr* mgr = GetInstance()) {
    mgr->AddTownInfo(args.ToString(1), args.ToString(2), args.ToInt(3), args.ToInt(4), args.ToInt(5));
  }
  return LuaTableGood(L);
}
