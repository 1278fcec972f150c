#include "windows/social/guild_storage_log_wnd.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "ui/controls/static_text.h"
#include "ui/controls/tab_control.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/social/guild_storage_log.h"
#include "windows/status/frame_helpers.h"

namespace {

constexpr int kFirstRowY = 60;
constexpr int kRowPitch = 15;
constexpr int kColumnX[4] = {50, 150, 190, 280};
constexpr int kColumnWidth[4] = {100, 20, 80, 130};
constexpr int kTabTexts[3] = {2544, 2545, 2546};
constexpr int kMsgTitle = 2547;
constexpr int kMsgHint = 2548;
constexpr int kHeaderTexts[5] = {2542, 2538, 2539, 2540, 2541};
constexpr int kHeaderX[5] = {6, 70, 150, 200, 320};
constexpr uint32_t kCurrentTabFill = 0xC89623;  // GDI order
constexpr uint32_t kDefaultTabFill = 0xFFFFFFFF;
constexpr uint32_t kHintColour = 255;

int PageCount(size_t entries) { return static_cast<int>((entries + 9) / 10); }

}  // namespace

UIGuild_Storage_Log::UIGuild_Storage_Log() {
  const GuildStorageLog& log = GetGuildStorageLog();
  const size_t sizes[3] = {log.all.size(), log.deposits.size(), log.others.size()};
  for (size_t i = 0; i < 3; ++i) {
    m_entryCounts[i] = static_cast<int>(sizes[i]);
    m_pageCounts[i] = PageCount(sizes[i]);
  }
}

UIGuild_Storage_Log::~UIGuild_Storage_Log() { GetGuildStorageLog().Clear(); }

void UIGuild_Storage_Log::OnCreate(int width, int height) {
  std::array<UIStaticText*, kRowsPerPage>* columns[4] = {&m_itemTexts, &m_countTexts, &m_charTexts, &m_timeTexts};
  for (int row = 0; row < kRowsPerPage; ++row) {
    for (int c = 0; c < 4; ++c) {
      auto* text = new UIStaticText();
      text->Create(kColumnWidth[c], kRowPitch);
      text->SetText("", 0);
      text->Move(kColumnX[c], kFirstRowY + kRowPitch * row);
      AddChild(text);
      (*columns[c])[static_cast<size_t>(row)] = text;
    }
  }
  const auto button = [this](int id, int x, int y, const std::string& stem) {
    MakeBitmapButton(*this, id, x, y, BasicInterfacePath(stem + ".bmp"), BasicInterfacePath(stem + "_a.bmp"),
                     BasicInterfacePath(stem + "_b.bmp"));
  };
  button(kPrevPageId, 160, 229, "stickon");
  button(kNextPageId, 215, 229, "stickoff");
  button(kCloseId, 350, 225, "btn_close");
  m_tabControl = new UITabControl();
  m_tabControl->Create(1, 20, 50, true, false, false, 0, 0, 0, 0, 0, 0);
  m_tabControl->Move(0, 17);
  AddChild(m_tabControl);
  for (int text : kTabTexts) m_tabControl->AddTab(GetMsgStr(text));
}

const std::vector<SGuildStorageLogEntry>& UIGuild_Storage_Log::CurrentList() const {
  const GuildStorageLog& log = GetGuildStorageLog();
  return m_tab == 1 ? log.deposits : m_tab == 2 ? log.others : log.all;
}

std::string UIGuild_Storage_Log::PageText() const {
  const int pages = m_pageCounts[static_cast<size_t>(m_tab)];
  char text[32];
  if (pages == 0)
    std::snprintf(text, sizeof text, "%02d / 01", m_page);
  else
    std::snprintf(text, sizeof text, "%02d / %02d", m_page, pages);
  return text;
}

std::array<const UIStaticText*, 4> UIGuild_Storage_Log::Row(int row) const {
  const auto r = static_cast<size_t>(row);
  return {m_itemTexts[r], m_countTexts[r], m_charTexts[r], m_timeTexts[r]};
}

void UIGuild_Storage_Log::FillPage() {
  TextOut(175, 228, PageText(), 0, 0, 12, 0, false);
  const std::vector<SGuildStorageLogEntry>& list = CurrentList();
  // The counts were taken when the window opened; a log that changed since
  // (emptied by a failed request) is never read past its end.
  const int count = std::min(m_entryCounts[static_cast<size_t>(m_tab)], static_cast<int>(list.size()));
  while (m_nextRow <= kRowsPerPage && m_nextEntry < count) {
    const SGuildStorageLogEntry& entry = list[static_cast<size_t>(m_nextEntry)];
    m_rowKinds.push_back(entry.m_action);
    const auto r = static_cast<size_t>(m_nextRow - 1);
    const std::string amount = std::to_string(entry.m_amount);
    UIStaticText* texts[4] = {m_itemTexts[r], m_countTexts[r], m_charTexts[r], m_timeTexts[r]};
    const std::string* values[4] = {&entry.m_itemName, &amount, &entry.m_charName, &entry.m_timeText};
    for (int c = 0; c < 4; ++c) {
      texts[c]->SetTextEllipsis(values[c]->c_str());
      if (entry.m_identified == 1)
        texts[c]->SetTextColor(255, 0, 0);
      else
        texts[c]->SetTextColor(0, 0, 0);
    }
    m_rowY += kRowPitch;
    ++m_nextRow;
    ++m_nextEntry;
  }
}

void UIGuild_Storage_Log::OnDraw() {
  DrawTitleBar(*this, true, GetMsgStr(kMsgTitle), m_w);
  DrawBodyBackground(*this, 17, m_w, "");
  DrawButtonBar(*this, 0, m_w, 2);
  if (m_tabControl) {
    m_tabControl->m_tabFills.assign(m_tabControl->m_captions.size(), kDefaultTabFill);
    if (m_tab < static_cast<int>(m_tabControl->m_tabFills.size()))
      m_tabControl->m_tabFills[static_cast<size_t>(m_tab)] = kCurrentTabFill;
    m_tabControl->Invalidate();
  }
  TextOut(234, 23, GetMsgStr(kMsgHint), 0, 0, 11, kHintColour, false);
  for (int i = 0; i < 5; ++i) TextOut(kHeaderX[i], 47, GetMsgStr(kHeaderTexts[i]), 0, 0, 12, 0, false);
  FillPage();
  for (size_t i = 0; i < m_rowKinds.size(); ++i) {
    const char* icon = m_rowKinds[i] == 1 ? "in.bmp" : "out.bmp";
    DrawUiBitmap(*this, 6, kFirstRowY + kRowPitch * static_cast<int>(i), BasicInterfacePath(icon), true);
  }
}

void UIGuild_Storage_Log::ClearRows() {
  for (const auto* column : {&m_itemTexts, &m_countTexts, &m_charTexts, &m_timeTexts})
    for (UIStaticText* text : *column) text->SetText("", 0);
}

void UIGuild_Storage_Log::Refill() {
  m_rowKinds.clear();
  SendMsg(this, kMsgRefresh);
}

intptr_t UIGuild_Storage_Log::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgTabChanged:
      if (a < 0 || a > 2) return 0;
      m_tab = static_cast<int>(a);
      m_page = 1;
      m_nextRow = 1;
      m_rowY = 0;
      m_nextEntry = 0;
      Refill();
      return 0;
    case kMsgButtonClick:
      if (a == kCloseId) {
        WindowMgr().DeleteWindow(kWndGuildStorageLog);
      } else if (a == kNextPageId) {
        if (m_page < m_pageCounts[static_cast<size_t>(m_tab)]) {
          ++m_page;
          m_nextRow = 1;
          m_rowY = 0;
          Refill();
        }
      } else if (a == kPrevPageId) {
        if (m_page > 1) {
          m_nextEntry = m_nextRow == kRowsPerPage + 1 ? m_nextEntry - 20 : m_nextEntry - m_nextEntry % 10 - 10;
          m_nextEntry = std::max(m_nextEntry, 0);
          --m_page;
          m_nextRow = 1;
          m_rowY = 0;
          Refill();
        }
      }
      return 0;
    case kMsgRefresh:
      ClearRows();
      Invalidate();
      return 0;
    default:
      // The plain window's messages: the log has no default buttons and no
      // item links for the frame window's handling.
      return UIWindow::SendMsg(sender, message, a, b, c, d);
  }
}

void RegisterGuildStorageLogWindow(UIWindowMgr& mgr) {
  UIWindowClass cls;
  cls.construct = [] { return std::make_unique<UIGuild_Storage_Log>(); };
  cls.width = UIGuild_Storage_Log::kWidth;
  cls.height = UIGuild_Storage_Log::kHeight;
  cls.place = [](int sw, int sh, int* x, int* y) {
    *x = static_cast<int>(sw * 0.5 - 300);
    *y = static_cast<int>(sh * 0.5 - 225);
  };
  mgr.RegisterWindowClass(kWndGuildStorageLog, std::move(cls));
}
