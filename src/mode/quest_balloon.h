#pragma once
// The centred notice balloon at the top of the screen that the broadcasts,
// the quest progress lines and the hourly play-time notice share, and the
// quest progress it reports. The balloon is owned by the window manager; the
// mode's state points at it (m_noticeWnd) with the time it was filled. The
// game mode owns one of these for the map and steps it from its frame: the
// notice balloon and the cash shop's offer balloon go 20 s after their last
// fill. Main thread only.

#include <string>
#include <vector>

class CGameModeState;
class UITransBalloonText;
class UIWindow;
struct CQuestRecord;

class CQuestBalloon {
 public:
  explicit CQuestBalloon(CGameModeState& mode) : m_mode(mode) {}

  // The frame's step: the balloons whose time ran out go.
  void OnFrame();
  // The notice balloon, made when missing (emptied when asked); its time is
  // set back so that a quest line stays 5 s.
  UITransBalloonText* NoticeBalloon(bool empty);
  // An objective's progress: "name [ count / required ]", or the name with
  // message text 2030 once the count reaches the required count; empty for
  // an index outside 0..2.
  static std::string MakeQuestProgressText(const CQuestRecord& record, int i);
  // The balloon with one objective's progress, or with the texts as lines
  // (emptied first); the list form returns the balloon.
  void ShowQuestProgress(const CQuestRecord& record, int i);
  UIWindow* ShowQuestProgressList(const std::vector<std::string>& lines);

 private:
  void Place(UITransBalloonText* balloon);

  CGameModeState& m_mode;
};
