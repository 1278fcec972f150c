#pragma once
// The quest window's information panel (UIQuestInfoWnd): one quest's title,
// its description with the hunting targets and the player's counts, an extra
// text, a bottom text, the portraits of its two NPCs (UIQuestInfoNpcWnd; a
// click asks for a route to the NPC) and a red line with the time limit and
// the time stamp of the player's record. The texts come from the quest
// manager, the counts from the session's quest list. Sends nothing to the
// server. Main thread only.

#include <cstdint>
#include <string>

#include "ui/ui_window.h"

class UIStaticText;
class UITextViewer;
struct CQuestRecord;

class UIQuestInfoNpcWnd : public UIWindow {
 public:
  static constexpr int kNaviKind = 2, kNaviFlags = 5, kNaviObjectId = 1002;

  UIQuestInfoNpcWnd();
  ~UIQuestInfoNpcWnd() override;
  void OnDraw() override;
  void OnMouseShape(int x, int y) override;
  void OnLBtnUp(int x, int y) override;

  void Build(int width, int height);
  // A new sprite name takes the name too and shows the panel; the same
  // sprite name again changes nothing.
  void SetNpc(const std::string& name, const std::string& sprite);
  void SetTarget(const std::string& map, int x, int y);

  const std::string& Sprite() const { return m_sprite; }

 private:
  std::string m_sprite;
  std::string m_map;
  int m_targetX = 0, m_targetY = 0;
  UIStaticText* m_name = nullptr;
};

class UIQuestInfoWnd : public UIWindow {
 public:
  static constexpr int kMsgTargets = 2191, kMsgExtra = 2192, kMsgBottom = 2193;
  static constexpr int kMsgTimeLimit = 2194, kMsgTimeStamp = 2195;

  UIQuestInfoWnd();
  ~UIQuestInfoWnd() override;
  void OnDraw() override;
  // 23: the current quest again, counts re-read.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  void Build(int width, int height);
  // Nothing for the quest shown already (unless forced) or one the quest
  // manager cannot describe.
  void ShowQuest(int questId, bool force);

  // "<2194>[hh:mm:ss] " for a positive limit in milliseconds, else empty.
  static std::string TimeLimitText(int32_t milliseconds);
  // "<2195>[yyyy/mm/dd hh:mm]" for a record dated after 1970, else empty.
  static std::string TimeStampText(const CQuestRecord& record);

  int CurrentQuest() const { return m_questId; }
  const std::string& Description() const { return m_description; }
  UIStaticText* TitleLabel() const { return m_title; }
  UIStaticText* TimeLabel() const { return m_time; }
  UIQuestInfoNpcWnd* Npc(int i) const { return i == 0 ? m_npc1 : m_npc2; }
  UITextViewer* DescriptionViewer() const { return m_descViewer; }

 private:
  std::string m_description;
  UIStaticText* m_title = nullptr;
  UIStaticText* m_time = nullptr;
  UIQuestInfoNpcWnd* m_npc1 = nullptr;
  UIQuestInfoNpcWnd* m_npc2 = nullptr;
  UITextViewer* m_descViewer = nullptr;
  UITextViewer* m_bottomViewer = nullptr;
  bool m_hasQuest = false;
  int m_questId = 0;
};
