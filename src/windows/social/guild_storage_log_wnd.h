#pragma once
// The guild storage log (window 253): three tabs (every entry, deposits,
// withdrawals), ten rows a page with an in/out icon, the item, the count,
// the character and the time, and previous/next page buttons. It reads the
// process-wide log lists (guild_storage_log.h) and empties them when it is
// destroyed. Main thread only.

#include <array>
#include <cstdint>
#include <vector>

#include "ui/frame_wnd.h"

class UIStaticText;
class UITabControl;
class UIWindowMgr;
struct SGuildStorageLogEntry;

class UIGuild_Storage_Log : public UIFrameWnd {
 public:
  static constexpr int kWidth = 400;
  static constexpr int kHeight = 250;
  static constexpr int kRowsPerPage = 10;
  static constexpr int kCloseId = 161;
  static constexpr int kNextPageId = 195;
  static constexpr int kPrevPageId = 223;

  UIGuild_Storage_Log();
  ~UIGuild_Storage_Log() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  int Tab() const { return m_tab; }
  int Page() const { return m_page; }
  // The page text drawn at the bottom ("03 / 07").
  std::string PageText() const;
  // The texts of a row (0 .. 9): item, count, character, time.
  std::array<const UIStaticText*, 4> Row(int row) const;
  const std::vector<int>& RowKinds() const { return m_rowKinds; }
  UITabControl* TabControl() const { return m_tabControl; }

 private:
  // The list of the current tab.
  const std::vector<SGuildStorageLogEntry>& CurrentList() const;
  void FillPage();
  void Refill();
  void ClearRows();

  std::array<UIStaticText*, kRowsPerPage> m_itemTexts{};
  std::array<UIStaticText*, kRowsPerPage> m_countTexts{};
  std::array<UIStaticText*, kRowsPerPage> m_charTexts{};
  std::array<UIStaticText*, kRowsPerPage> m_timeTexts{};
  int m_tab = 0;
  UITabControl* m_tabControl = nullptr;
  int m_page = 1;
  std::array<int, 3> m_pageCounts{};
  int m_nextEntry = 0;
  int m_nextRow = 1;  // 1 .. 10; 11 once the page is full
  int m_rowY = 0;
  std::array<int, 3> m_entryCounts{};
  std::vector<int> m_rowKinds;
};

// Window 253.
void RegisterGuildStorageLogWindow(UIWindowMgr& mgr);
