#include "world/sign_board_mgr.h"

#include <cstdint>
#include <cstring>

#include "3dlib/world.h"
#include "app/lua_bridge.h"
#include "app/text_util.h"
#include "resource/gat_res.h"
#include "session/session_scripts.h"
#include "world/game_mode_state.h"
#include "world/sign_board_objects.h"

namespace {

CSignBoardMgr* g_signBoardMgr = nullptr;

constexpr const char* kTableName = "SignBoardList";
constexpr int kGroundHeight = 3;  // the table's height of a point on the ground

std::optional<std::string> CopyText(const char* text) {
  if (!text) return std::nullopt;
  return std::string(text);
}

// The map name as rows are compared: cut before the first ".rsw", ASCII
// capitals lowered.
std::string ComparableMapName(const char* worldName, size_t size) {
  std::string name(worldName, strnlen(worldName, size));
  if (const size_t rsw = name.find(".rsw"); rsw != std::string::npos) name.resize(rsw);
  StrLowerMB(name);
  return name;
}

struct LuaRow {
  const char* mapName = nullptr;
  int cellX = 0, cellY = 0, height = 0, kind = 0;
  const char* imageName = nullptr;
  const char* text = nullptr;
  const char* colourText = nullptr;
};

bool ReadLuaRow(CLuaBridge* lua, int index, LuaRow* row) {
  return CallLuaFunction(lua, "GetSignBoardListTable", "d>sddddsss", index, &row->mapName, &row->cellX, &row->cellY,
                         &row->height, &row->kind, &row->imageName, &row->text, &row->colourText);
}

}  // namespace

bool CSignBoardMgr::CreateInstance() {
  if (g_signBoardMgr) return false;
  g_signBoardMgr = new CSignBoardMgr();
  return true;
}

void CSignBoardMgr::DestroyInstance() {
  if (!g_signBoardMgr) return;
  g_signBoardMgr->Clear();
  delete g_signBoardMgr;
  g_signBoardMgr = nullptr;
}

CSignBoardMgr* CSignBoardMgr::GetInstance() { return g_signBoardMgr; }

void CSignBoardMgr::Clear() { std::vector<SSignBoardInfo>().swap(m_rows); }

void CSignBoardMgr::Initialize() {
  LoadSignBoardList();
  PlaceSignBoards();
}

void CSignBoardMgr::LoadSignBoardList() { LoadSignBoardList(SessionScripts().m_luaBridge); }

void CSignBoardMgr::LoadSignBoardList(CLuaBridge* lua) {
  int count = 0;
  if (!CallLuaFunction(lua, "GetTableSizeForC", "s>d", kTableName, &count)) count = 0;
  if (count < 2) return;
  LuaRow defaults;
  if (!ReadLuaRow(lua, 1, &defaults)) defaults = LuaRow{};
  // Copied now: the texts of a later call may replace what the state keeps.
  const std::optional<std::string> defaultImage = CopyText(defaults.imageName);
  const std::optional<std::string> defaultText = CopyText(defaults.text);
  const std::optional<std::string> defaultColour = CopyText(defaults.colourText);
  for (int i = 2; i <= count; ++i) {
    LuaRow in;
    if (!ReadLuaRow(lua, i, &in)) continue;
    SSignBoardInfo row;
    row.mapName = in.mapName ? std::string(in.mapName) : std::string();
    row.cellX = in.cellX;
    row.cellY = in.cellY;
    // Wide of the int range only for nonsense heights; held at its end.
    row.height = in.height < INT32_MIN + kGroundHeight ? INT32_MIN : in.height - kGroundHeight;
    row.kind = in.kind == kKindPicture || in.kind == kKindIcon || in.kind == kKindBoard ? in.kind : kKindPicture;
    row.imageName = in.imageName ? CopyText(in.imageName) : defaultImage;
    row.text = CopyText(in.text);
    row.colourText = CopyText(in.colourText);
    if (row.kind == kKindBoard) {
      if (!row.text) row.text = defaultText;
      if (!row.colourText) row.colourText = defaultColour;
    }
    m_rows.push_back(std::move(row));
  }
}

void CSignBoardMgr::PlaceSignBoards() {
  CGameModeState* mode = GetGameModeState();
  if (!mode || !mode->m_world || !mode->m_world->m_attr) return;
  CWorld& world = *mode->m_world;
  const C3dAttr& attr = *world.m_attr;
  const std::string mapName = ComparableMapName(mode->m_mapName, sizeof mode->m_mapName);
  for (const SSignBoardInfo& row : m_rows) {
    std::string rowMap = row.mapName;
    StrLowerMB(rowMap);
    if (rowMap != mapName) continue;
    CRenderObject* object = nullptr;
    const std::string image = row.imageName.value_or("");
    if (row.kind == kKindIcon) {
      auto* icon = new CIcon();
      icon->SetSpriteName(image);
      object = icon;
    } else {
      auto* picture = new C3DCooRendering(row.kind);
      picture->CreateBoardWindow();
      picture->SetImageName(image);
      if (row.kind == kKindBoard) picture->SetBoardText(row.text.value_or(""), row.colourText.value_or(""));
      object = picture;
    }
    float x = 0, z = 0;
    mode->CellToWorld(row.cellX, row.cellY, &x, &z);
    // A cell off the grid stands on height 0.
    object->m_pos = C3dVector(x, attr.GetHeight(x, z) - static_cast<float>(row.height), z);
    world.AddGameObject(object);
  }
}
