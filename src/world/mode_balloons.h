#pragma once
// The windows the game mode places on the screen (a group of CGameModeState,
// reached through Balloons()): the name balloons over actors, the notice
// balloons and the time they were filled, the windows that go after a while
// and the illustration's place and picture. The windows are owned by the
// window manager; these only point at them. Per entry: the map-entry reset
// forgets them. Main thread only.

#include <cstdint>
#include <string>

class UINameBalloonText;
class UITransBalloonText;
class UIWindow;

class CModeBalloons {
 public:
  UINameBalloonText* m_nameBalloon = nullptr;   // owned by the window manager
  UINameBalloonText* m_nameBalloon2 = nullptr;  // owned by the window manager
  // The top-centre notice balloon (owned by the window manager) and the time
  // it was last filled: one balloon for the server's notices, the play-time
  // notice, the item announcements and the cash shop's special offers, so
  // that a later notice replaces an earlier one instead of covering it.
  UITransBalloonText* m_noticeWnd = nullptr;
  uint32_t m_noticeTime = 0;
  UIWindow* m_movingWnd = nullptr;
  UITransBalloonText* m_targetNameBalloon = nullptr;
  UIWindow* m_targetWnd = nullptr;
  int m_bRefreshHoverBalloon = 1;
  int m_bRefreshClickBalloon = 1;
  int m_nameBalloonWidth = 0, m_nameBalloonHeight = 0;
  int m_nameBalloonPos = 0;
  int m_targetNameSkillId = -1;
  uint8_t m_bHoverNameToWnd = 0;
  UIWindow* m_timedWnd = nullptr;
  uint32_t m_timedWndTime = 0;
  UIWindow* m_expiringWnd = nullptr;
  uint32_t m_expiringWndTime = 0;
  // The switch the server last sent with its notice (texts 1325 on, 1326 off).
  uint8_t m_noticeSwitch = 0;
  // The illustration window's place (-1: closed) and picture.
  int m_cutinPos = -1;
  std::string m_cutinName;
};
