#pragma once
// UIQuestDetailWnd (window 135): one quest's icon, title, description and
// summary from the quest display table, the monsters to hunt in a drop-down
// with the count of the one chosen, and the end date of a time-limited
// quest, from the player's record in the session's quest list. The quest
// lists open it with message 61 (the quest id). Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/frame_wnd.h"

class UIStaticText;
class UITextViewer;

class UIQuestDetailWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 350, kHeight = 375;
  static constexpr int kCloseId = 178, kHuntListId = 206;
  static constexpr int kDropWidth = 140, kDropLine = 16, kDropMaxHeight = 48;

  UIQuestDetailWnd();
  ~UIQuestDetailWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  // 61 show a quest, 23 re-read its counts, 39 a hunt line chosen, 6 the
  // close and the hunt-list buttons.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  int HuntCount() const { return m_huntCount; }
  UIStaticText* HuntLabel() const { return m_huntLabel; }
  // The end date line ("%d/%d %2d:%2d"), empty without a time limit.
  std::string EndText() const;

 private:
  void ShowQuest(int questId);
  void CopyCounts(bool withNames);
  void OpenHuntList();

  UITextViewer* m_description = nullptr;
  UITextViewer* m_summary = nullptr;
  int m_questId = 0;
  int m_huntCount = 0;
  int m_chosen = 0;
  std::array<int32_t, 3> m_monsterIds{};
  std::array<int16_t, 3> m_counts{};
  int16_t m_year = 0, m_month = 0, m_day = 0, m_hour = 0, m_minute = 0;
  UIStaticText* m_huntLabel = nullptr;
  std::vector<std::string> m_names{" "};
};
