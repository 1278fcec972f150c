#pragma once
// The quest window's list pages and their episode tree. UIQuestListWnd is one
// page: a scrolling list of 20-pixel rows. Pages 0 and 1 list the session's
// active and inactive quests flat; pages 2..5 show a tree built once from the
// quest manager's tables: episode headers (UIQuestFild), chapter entries
// (UIQuestItem) and quest titles. A left click on a title shows the quest in
// the information panel, a right click asks the server to switch it between
// active and inactive. A chapter shows the names of the quests the player
// has and of its first quest; the others read "????????????". Main thread
// only.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/ui_window.h"

class UIBitmapButton;
class UICheckBox;
class UIQuestFild;
class UIScrollBar;
class UIStaticText;
class UITextButton;

// Titles wider than this are cut with "..." and keep the whole title as tooltip.
inline constexpr int kQuestTitleWidth = 150;

class UIQuestListWnd : public UIWindow {
 public:
  static constexpr int kRowHeight = 20;
  static constexpr int kIndentHeader = 0, kIndentChapter = 1, kIndentQuest = 3;

  explicit UIQuestListWnd(std::string pageName);
  ~UIQuestListWnd() override;
  void OnDestroy() override {}
  void OnDraw() override;
  void OnWheel(int delta) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  void Build(int width, int height, int tabId);
  // Pages 0 and 1: the rows again from the session's list. Tree pages: the
  // tree is built the first time only.
  void Refresh();
  // Tree pages: the rows in display order from the expansion states.
  void Relayout();
  UITextButton* AddQuestRow(const std::string& title, int questId, int rowIndex);

  const std::string& PageName() const { return m_pageName; }
  const std::vector<std::pair<UIWindow*, int>>& Rows() const { return m_rows; }
  const std::vector<UIQuestFild*>& Headers() const { return m_headers; }
  int FirstRow() const { return m_firstRow; }
  bool CanScroll() const { return m_canScroll; }
  UIScrollBar* ScrollBar() const { return m_scrollBar; }
  int VisibleRows() const { return m_h / kRowHeight; }

 private:
  intptr_t ScrollTo(int first);
  void UpdateScrollBar();
  void ToggleQuest(int questId);

  std::vector<UIQuestFild*> m_headers;
  std::vector<std::pair<UIWindow*, int>> m_rows;
  UIScrollBar* m_scrollBar = nullptr;
  int m_firstRow = 0;
  int m_rowCount = 0;
  bool m_canScroll = false;
  int m_tabId = 0;
  std::string m_pageName;
  bool m_treeBuilt = false;
  bool m_flatBuilt = false;
  std::vector<std::pair<int32_t, uint8_t>> m_listedStates;  // what the flat rows were built from
};

// A chapter entry: an expand box and the chapter title (with the count of the
// quests the player has), and the chapter's quest titles, which are rows of
// the page.
class UIQuestItem : public UIWindow {
 public:
  static constexpr int kBoxId = 190;
  static constexpr int kTitleId = 161;
  static constexpr const char* kMaskedTitle = "????????????";

  UIQuestItem(std::string pageName, UIQuestListWnd& page);
  ~UIQuestItem() override;
  void OnDraw() override {}
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  void Build(int width, int height, int tabId, int episodeIndex, int chapterIndex, const std::string& title);
  void BuildQuestRows();
  void SetExpanded(bool expanded);
  void EnableTitle();

  bool IsExpanded() const { return m_expanded; }
  int KnownCount() const { return m_knownCount; }
  UITextButton* Title() const { return m_title; }
  UICheckBox* Box() const { return m_box; }
  const std::vector<UITextButton*>& QuestRows() const { return m_questRows; }

 private:
  void SetCaption();

  UIQuestListWnd& m_page;
  UITextButton* m_title = nullptr;
  UICheckBox* m_box = nullptr;
  int m_chapterIndex = 0, m_episodeIndex = 0, m_tabId = 0;
  std::string m_pageName;
  bool m_expanded = false;
  std::vector<UITextButton*> m_questRows;
  std::string m_chapterTitle;
  int m_knownCount = 0;
};

// An episode header: a picture button with the episode's title (and the
// count of the quests the player has); a click opens or closes its chapters.
class UIQuestFild : public UIWindow {
 public:
  static constexpr int kPictureId = 161;
  static constexpr int kChapterWidth = 178, kChapterHeight = 15;

  UIQuestFild(std::string pageName, UIQuestListWnd& page);
  ~UIQuestFild() override;
  void OnDraw() override {}
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  void Build(int width, int height, int tabId, int episodeIndex, const std::string& name, const std::string& bitmap);
  bool SetExpanded(bool expanded);

  bool IsExpanded() const { return m_expanded; }
  const std::vector<UIQuestItem*>& Chapters() const { return m_chapters; }
  UIBitmapButton* Picture() const { return m_picture; }
  UIStaticText* Label() const { return m_label; }

 private:
  UIQuestListWnd& m_page;
  UIBitmapButton* m_picture = nullptr;
  UIStaticText* m_label = nullptr;
  int m_tabId = 0;
  std::string m_pageName;
  int m_episodeIndex = 0;
  int m_pictureHeight = 0;
  std::vector<UIQuestItem*> m_chapters;
  bool m_expanded = false;
};

// The quest title of a row: whole when it fits kQuestTitleWidth, else cut
// with "..." and the whole title as the button's tooltip.
void SetQuestRowTitle(UITextButton& row, const std::string& title);
// The quest is in the session's quest list.
bool IsListedQuest(int questId);
