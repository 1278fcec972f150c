#include "windows/quest/quest_list_wnd.h"

#include <algorithm>

#include "session/quest_mgr.h"
#include "session/quest_records.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"
#include "ui/controls/text_button.h"
#include "ui/ui_msgs.h"
#include "windows/quest/quest_wnd.h"
#include "windows/status/frame_helpers.h"

namespace {

constexpr uint32_t kPageFill = 0xEEEEEE;
constexpr int kHeaderWidth = 180, kHeaderHeight = 20, kHeaderStep = 53;
constexpr int kFont = 0, kFontHeight = 12;

int TextWidth(const std::string& text) {
  return UIWindow::GetTextWidth(text, static_cast<int>(text.size()), kFont, kFontHeight, false);
}

// A black text button in the quest font.
UITextButton* MakeTextButton(const std::string& text, int id) {
  auto* button = new UITextButton();
  button->SetText(text.c_str(), 0, kFont, kFontHeight, false, false);
  button->m_id = id;
  return button;
}

void SetOutline(UITextButton& button, bool outline) {
  button.m_outline = outline ? 1 : 0;
  button.FitToText();
  button.Invalidate();
}

}  // namespace

bool IsListedQuest(int questId) { return SessionQuestData().FindQuest(questId) != nullptr; }

void SetQuestRowTitle(UITextButton& row, const std::string& title) {
  if (TextWidth(title) <= kQuestTitleWidth) {
    row.SetText(title.c_str(), 0, kFont, kFontHeight, row.m_outline != 0, false);
    return;
  }
  const std::string cut = UIWindow::ShortenText(title, kQuestTitleWidth, kFont, kFontHeight, false);
  row.SetText(cut.c_str(), 0, kFont, kFontHeight, row.m_outline != 0, false);
  row.SetToolTip(title.c_str());
}

// --- The page ------------------------------------------------------------------

UIQuestListWnd::UIQuestListWnd(std::string pageName) : m_pageName(std::move(pageName)) {}
UIQuestListWnd::~UIQuestListWnd() = default;

void UIQuestListWnd::Build(int width, int height, int tabId) {
  Create(width, height);
  m_scrollBar = new UIScrollBar();
  m_scrollBar->Create(width - 12, 0, 1, height);
  m_scrollBar->Move(width - 12, 0);
  m_scrollBar->SetPos(0);
  AddChild(m_scrollBar);
  m_tabId = tabId;
  UpdateScrollBar();
}

void UIQuestListWnd::Refresh() {
  if (m_tabId == kQuestPageActive || m_tabId == kQuestPageInactive) {
    // The rows show only which quests are listed and in which state: a
    // refresh for new hunting counts keeps them.
    std::vector<std::pair<int32_t, uint8_t>> listed;
    listed.reserve(SessionQuestData().quests.size());
    for (const CQuestRecord& quest : SessionQuestData().quests) listed.emplace_back(quest.questId, quest.active);
    if (m_flatBuilt && listed == m_listedStates) return;
    m_flatBuilt = true;
    m_listedStates = std::move(listed);
    for (auto& [row, indent] : m_rows) RemoveChild(row, true);
    m_rows.clear();
    m_rowCount = 0;
    const uint8_t wanted = m_tabId == kQuestPageActive ? 1 : 0;
    int rowIndex = 0;
    // A copy: the quest manager's answer may run scripts, never the list's owner.
    const std::vector<CQuestRecord> quests = SessionQuestData().quests;
    for (const CQuestRecord& quest : quests) {
      if (!g_questMgr) break;
      const auto [found, desc] = g_questMgr->GetQuestDesc(quest.questId);
      if (!found) continue;
      if (quest.active == wanted) AddQuestRow(desc.m_title, quest.questId, rowIndex++);
    }
    Invalidate();
    return;
  }
  // A tree is built once, with the window.
  if (m_treeBuilt) return;
  m_treeBuilt = true;
  m_headers.clear();
  for (int a = 1; g_questMgr; ++a) {
    const auto [found, episode] = g_questMgr->GetEpisodeName(m_pageName, a);
    if (!found) break;
    auto* header = new UIQuestFild(m_pageName, *this);
    AddChild(header);
    header->Build(kHeaderWidth, kHeaderHeight, m_tabId, a - 1, episode.m_text, episode.m_text2);
    header->Move(0, kHeaderStep * (a - 1));
    m_headers.push_back(header);
  }
  Relayout();
}

UITextButton* UIQuestListWnd::AddQuestRow(const std::string& title, int questId, int rowIndex) {
  UITextButton* row = MakeTextButton("", questId);
  SetQuestRowTitle(*row, title);
  row->Move(20, (rowIndex + 1) * 16);
  row->SetActive(true);
  row->m_textDataValue = 1;
  AddChild(row);
  m_rows.emplace_back(row, kIndentQuest);
  ++m_rowCount;
  return row;
}

void UIQuestListWnd::Relayout() {
  m_rows.clear();
  for (UIQuestFild* header : m_headers) {
    m_rows.emplace_back(header, kIndentHeader);
    if (!header->IsExpanded()) continue;
    for (UIQuestItem* chapter : header->Chapters()) {
      m_rows.emplace_back(chapter, kIndentChapter);
      if (!chapter->IsExpanded()) continue;
      for (UITextButton* row : chapter->QuestRows()) m_rows.emplace_back(row, kIndentQuest);
    }
  }
  Invalidate();
}

void UIQuestListWnd::UpdateScrollBar() {
  if (!m_scrollBar) return;
  const int visible = VisibleRows();
  const int total = static_cast<int>(m_rows.size());
  const int extra = total - visible;
  m_canScroll = !(extra < 0 || total == visible);
  m_scrollBar->SetRange(m_canScroll ? extra : 0, visible, total);
  m_scrollBar->Invalidate();
}

intptr_t UIQuestListWnd::ScrollTo(int first) {
  const int last = std::max(0, static_cast<int>(m_rows.size()) - VisibleRows());
  const int old = m_firstRow;
  m_firstRow = std::clamp(first, 0, last);
  if (m_scrollBar) {
    m_scrollBar->SetPos(m_firstRow);
    m_scrollBar->Invalidate();
  }
  Invalidate();
  return m_firstRow - old;
}

void UIQuestListWnd::ToggleQuest(int questId) {
  const CQuestRecord* quest = SessionQuestData().FindQuest(questId);
  if (!quest) return;
  SendQuestActiveToggle(quest->questId, quest->active);
}

intptr_t UIQuestListWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgScrollV:
      return ScrollTo(m_firstRow + static_cast<int>(a));
    case kMsgPageUp:
      return ScrollTo(m_firstRow - (VisibleRows() - 1));
    case kMsgPageDown:
      return ScrollTo(m_firstRow + (VisibleRows() - 1));
    case kMsgUp:
      if (m_canScroll) SendMsg(this, kMsgScrollV, -1);
      return 0;
    case kMsgDown:
      if (m_canScroll) SendMsg(this, kMsgScrollV, 1);
      return 0;
    case kMsgTextButtonClick:
      if (b == 1) {
        if (auto* journal = dynamic_cast<UINewQuestWnd*>(m_parent)) journal->ShowQuest(static_cast<int>(a));
        Invalidate();
      }
      return 0;
    case kMsgTextButtonRightClick:
      ToggleQuest(static_cast<int>(a));
      return 0;
    default:
      return UIWindow::SendMsg(sender, message, a, b, c, d);
  }
}

void UIQuestListWnd::OnWheel(int delta) {
  if (m_canScroll) SendMsg(this, kMsgScrollV, delta < 0 ? 3 : -3);
}

void UIQuestListWnd::OnDraw() {
  FillRect(0, 0, m_w, m_h, kPageFill);
  m_firstRow = std::clamp(m_firstRow, 0, static_cast<int>(m_rows.size()));
  for (auto& [row, indent] : m_rows) row->m_show = false;
  int y = 0;
  for (size_t r = static_cast<size_t>(m_firstRow); r < m_rows.size(); ++r) {
    UIWindow* row = m_rows[r].first;
    row->Move(m_rows[r].second * 10, y);
    row->m_show = true;
    y += kRowHeight;
  }
  UpdateScrollBar();
}

// --- Episode headers -----------------------------------------------------------

UIQuestFild::UIQuestFild(std::string pageName, UIQuestListWnd& page) : m_page(page), m_pageName(std::move(pageName)) {}
UIQuestFild::~UIQuestFild() = default;

void UIQuestFild::Build(int width, int height, int tabId, int episodeIndex, const std::string& name,
                        const std::string& bitmap) {
  Create(width, height);
  m_tabId = tabId;
  m_episodeIndex = episodeIndex;
  const std::string picture = UiPath("questitem\\" + bitmap);
  m_picture = MakeBitmapButton(*this, kPictureId, 0, 0, picture, picture, picture);
  m_label = new UIStaticText();
  m_label->Create(320, 20);
  m_label->SetFont(kFont, kFontHeight, false);
  m_picture->AddChild(m_label);
  m_pictureHeight = m_picture->m_h;

  int total = 0;
  for (int o = 1; g_questMgr; ++o) {
    const auto [found, chapter] = g_questMgr->GetChapterName(m_pageName, episodeIndex + 1, o);
    if (!found) break;
    auto* item = new UIQuestItem(m_pageName, m_page);
    m_page.AddChild(item);
    item->Build(kChapterWidth, kChapterHeight, tabId, episodeIndex, o - 1, chapter.m_text);
    item->Move(0, m_pictureHeight + kChapterHeight * (o - 1));
    item->m_show = false;
    m_chapters.push_back(item);
    total += item->KnownCount();
  }

  std::string title = name;
  if (total > 0) title += "(" + std::to_string(total) + ")";
  const int textWidth = TextWidth(title);
  if (textWidth > m_w) {
    m_label->SetText(UIWindow::ShortenText(title, m_w, kFont, kFontHeight, false).c_str(), 0);
    m_picture->SetToolTip(title.c_str());
  } else {
    m_label->SetText(title.c_str(), 0);
  }
  m_label->Move(textWidth < m_w ? (m_w - textWidth) / 2 : 0, 5);
}

bool UIQuestFild::SetExpanded(bool expanded) {
  m_expanded = expanded;
  for (UIQuestItem* chapter : m_chapters) {
    chapter->m_show = expanded;
    if (expanded)
      chapter->EnableTitle();
    else
      chapter->SetExpanded(false);
  }
  m_page.Relayout();
  return expanded;
}

intptr_t UIQuestFild::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgButtonClick && a == kPictureId) {
    SetExpanded(!m_expanded);
    m_page.Invalidate();
  }
  return UIWindow::SendMsg(sender, message, a, b, c, d);
}

// --- Chapter entries -----------------------------------------------------------

UIQuestItem::UIQuestItem(std::string pageName, UIQuestListWnd& page) : m_page(page), m_pageName(std::move(pageName)) {}
UIQuestItem::~UIQuestItem() = default;

void UIQuestItem::Build(int width, int height, int tabId, int episodeIndex, int chapterIndex,
                        const std::string& title) {
  Create(width, height);
  m_tabId = tabId;
  m_episodeIndex = episodeIndex;
  m_chapterIndex = chapterIndex;
  m_box = new UICheckBox();
  m_box->SetBitmaps(BasicInterfacePath("txtdown_btn_a.bmp").c_str(), BasicInterfacePath("txtup_btn_a.bmp").c_str(),
                    nullptr);
  m_box->Resize(18, 9);
  m_box->Move(0, 2);
  m_box->SetCheckNoNotify(0);
  m_box->m_id = kBoxId;
  AddChild(m_box);
  m_title = MakeTextButton(title, kTitleId);
  m_title->Move(15, 0);
  AddChild(m_title);
  EnableTitle();
  m_chapterTitle = title;
  BuildQuestRows();
}

void UIQuestItem::BuildQuestRows() {
  m_knownCount = 0;
  for (int a = 1; g_questMgr; ++a) {
    const auto [found, summary] = g_questMgr->GetSummary(m_pageName, m_episodeIndex + 1, m_chapterIndex + 1, a);
    if (!found) break;
    UITextButton* row = MakeTextButton("", summary.m_number);
    SetQuestRowTitle(*row, summary.m_text);
    row->Move(20, 16 * a);
    row->SetActive(false);
    if (IsListedQuest(summary.m_number)) ++m_knownCount;
    m_page.AddChild(row);
    m_questRows.push_back(row);
  }
  SetCaption();
}

void UIQuestItem::SetCaption() {
  if (m_knownCount < 1) {
    m_title->SetText(m_chapterTitle.c_str(), 0, kFont, kFontHeight, m_title->m_outline != 0, false);
    return;
  }
  const std::string caption = m_chapterTitle + "(" + std::to_string(m_knownCount) + ")";
  m_title->SetText(caption.c_str(), 0, kFont, kFontHeight, true, false);
  SetOutline(*m_title, true);
}

void UIQuestItem::SetExpanded(bool expanded) {
  m_knownCount = 0;
  m_expanded = expanded;
  int index = 0;
  for (UITextButton* row : m_questRows) {
    row->SetActive(expanded);
    row->m_disabled = 0;
    row->Invalidate();
    row->m_textDataValue = 1;
    if (IsListedQuest(row->m_id)) {
      SetOutline(*row, true);
      ++m_knownCount;
    } else {
      if (index > 0) {
        row->SetText(kMaskedTitle, 0, kFont, kFontHeight, false, false);
        row->m_textDataValue = 0;
      }
      SetOutline(*row, false);
    }
    ++index;
  }
  SetCaption();
  m_page.Relayout();
  Invalidate();
}

void UIQuestItem::EnableTitle() {
  if (!m_title) return;
  m_title->m_disabled = 0;
  m_title->Invalidate();
}

intptr_t UIQuestItem::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgButtonClick && a == kBoxId) return SendMsg(this, kMsgTextButtonClick, kTitleId);
  if (message == kMsgTextButtonClick) {
    if (a != kTitleId) return 0;
    SetExpanded(!m_expanded);
    m_box->SetCheckNoNotify(m_expanded ? 1 : 0);
    m_box->Invalidate();
    return 0;
  }
  return UIWindow::SendMsg(sender, message, a, b, c, d);
}
