#include "session/tip_box_store.h"

#include "session/lua_table_mgr.h"

CTipBoxStore g_tipBoxStore;

CTipPage& CTipBoxStore::GetPage(int32_t id) { return m_pages[id]; }

void CTipBoxStore::SetTip(int32_t id, const std::string& title, int32_t listed, const std::string& text2) {
  CTipPage& page = GetPage(id);
  page.m_title = title;
  page.m_listed = listed;
  page.m_text2 = text2;
}

void CTipBoxStore::AddPageText(int32_t id, std::string text) {
  for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n")) text.replace(at, 2, "\n");
  GetPage(id).m_texts.push_back(std::move(text));
}

void CTipBoxStore::AddPageImage(int32_t id, const CTipPageImage& image) { GetPage(id).m_images.push_back(image); }

void CTipBoxStore::SetImageCoord(int32_t id, int32_t a, int32_t b) {
  CTipPage& page = GetPage(id);
  page.m_imageX = a;
  page.m_imageY = b;
}

int CTipBoxStore::Lua_AddTip(lua_State* L) {
  const LuaTableArgs args(L, 4);
  if (!args.IsString(4)) return LuaTableReply(L, false, "4th argment is must string");
  if (!args.IsNumber(3)) return LuaTableReply(L, false, "3nd argment is must number");
  if (!args.IsString(2)) return LuaTableReply(L, false, "2st argment is must string");
  const int32_t id = args.ToInt(1);  // a non-number reads as 0
  if (id == 0) return LuaTableReply(L, false, "1st argment is must number");
  g_tipBoxStore.SetTip(id, args.ToString(2), args.ToInt(3), args.ToString(4));
  return LuaTableGood(L);
}

int CTipBoxStore::Lua_AddImgcoord(lua_State* L) {
  const LuaTableArgs args(L, 3);
  if (!args.IsNumber(3)) return LuaTableReply(L, false, "3nd argment is must number");
  if (!args.IsNumber(2)) return LuaTableReply(L, false, "2nd argment is must number");
  if (!args.IsNumber(1)) return LuaTableReply(L, false, "1st argment is must number");
  g_tipBoxStore.SetImageCoord(args.ToInt(1), args.ToInt(2), args.ToInt(3));
  return LuaTableGood(L);
}

int CTipBoxStore::Lua_AddPage(lua_State* L) {
  const LuaTableArgs args(L, 2);
  if (!args.IsNumber(1)) return LuaTableReply(L, false, "2st argment is must number");
  if (!args.IsString(2)) return LuaTableReply(L, false, "1th argment is must string");
  g_tipBoxStore.AddPageText(args.ToInt(1), args.ToString(2));
  return LuaTableGood(L);
}

int CTipBoxStore::Lua_AddPageEx(lua_State* L) {
  const LuaTableArgs args(L, 8);
  static const char* const kMessages[8] = {"1st argment is must number", "2st argment is must number",
                                           "3st argment is must number", "4st argment is must number",
                                           "5st argment is must number", "6st argment is must number",
                                           "7nd argment is must number", "8nd argment is must number"};
  for (int k = 8; k >= 1; --k) {
    if (!args.IsNumber(k)) return LuaTableReply(L, false, kMessages[k - 1]);
  }
  const int32_t id = args.ToInt(1);
  CTipPageImage image;
  image.m_value1 = args.ToInt(2);
  image.m_value2 = args.ToInt(3);
  image.m_startX = args.ToInt(4);
  image.m_startY = args.ToInt(5);
  image.m_moveX = args.ToInt(6);
  image.m_moveY = args.ToInt(7);
  image.m_periodSeconds = args.ToFloat(8);
  if (id > 0 && image.m_value1 != -1) g_tipBoxStore.AddPageImage(id, image);
  return LuaTableGood(L);
}

bool LoadTipBox() {
  return RunLuaTableScript({"System/tipbox.lua", "System/tipbox.lub"},
                           {{"AddTip", &CTipBoxStore::Lua_AddTip},
                            {"AddImgcoord", &CTipBoxStore::Lua_AddImgcoord},
                            {"AddPageEx", &CTipBoxStore::Lua_AddPageEx},
                            {"AddPage", &CTipBoxStore::Lua_AddPage}},
                           "TipBox", LuaTableWording::ErrorFound);
}
