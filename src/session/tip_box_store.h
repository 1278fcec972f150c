#pragma once
// The help pages of the tip box window, from "System/tipbox.lua" (or its
// compiled form "System/tipbox.lub"), which describes them through four C
// functions. One process-wide store, g_tipBoxStore, filled once by
// LoadTipBox when the game mode first starts. Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct lua_State;

struct CTipPageImage {
  int32_t m_value1 = 0;
  int32_t m_value2 = 0;
  int32_t m_startX = 0;
  int32_t m_startY = 0;
  int32_t m_moveX = 0;
  int32_t m_moveY = 0;
  float m_periodSeconds = 0.0f;
};

struct CTipPage {
  std::string m_title;
  int32_t m_listed = 0;  // only listed pages are found by the window's search
  std::string m_text2;
  std::vector<std::string> m_texts;
  int32_t m_imageX = 0;
  int32_t m_imageY = 0;
  std::vector<CTipPageImage> m_images;
};

class CTipBoxStore {
 public:
  // The page of id, made empty when missing.
  CTipPage& GetPage(int32_t id);
  void SetTip(int32_t id, const std::string& title, int32_t listed, const std::string& text2);
  // "\n" written as backslash and n becomes a line break.
  void AddPageText(int32_t id, std::string text);
  void AddPageImage(int32_t id, const CTipPageImage& image);
  void SetImageCoord(int32_t id, int32_t a, int32_t b);

  static int Lua_AddTip(lua_State* L);
  static int Lua_AddImgcoord(lua_State* L);
  static int Lua_AddPageEx(lua_State* L);
  static int Lua_AddPage(lua_State* L);

  std::map<int32_t, CTipPage> m_pages;
};

extern CTipBoxStore g_tipBoxStore;

// Runs the tip box script; false (after a box captioned "TipBox") when it
// cannot be run or its "main" refuses. Pages added before stay.
bool LoadTipBox();
