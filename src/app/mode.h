#pragma once
// CMode: the base of the login and the game mode. Its virtual operations are
// the contract between the mode manager's loop and a mode; its other
// operations (cursor, fades, tooltip balloon, screenshot, screen-space quads)
// are shared by the modes and by many windows. Main thread only.
//
// A derived Run loop follows one pattern the mode manager relies on: while
// m_loopCond is set and g_quitFlag is clear, apply a pending sub-state
// (ApplyPendingSubMode) and run one OnUpdate; a mode ends when the manager's
// ChangeMode or Quit, SendMsg 2, or closing the window clears one of them.

#include <cstdint>
#include <string>

class CActRes;
class CSprRes;
class CTexture;
class UITransBalloonText;

// Request messages every mode understands.
inline constexpr int kModeMsgButtonClick = 0;  // a button with no parent window: p1 = id, p2 = data value
inline constexpr int kModeMsgQuit = 2;
inline constexpr int kModeMsgBackToLogin = 141;  // the game mode: back to the login screen
inline constexpr int kModeMsgScreenShot = 68;

class CMode {
 public:
  CMode();
  virtual ~CMode();
  CMode(const CMode&) = delete;
  CMode& operator=(const CMode&) = delete;

  virtual int Run();
  virtual void OnInit(const std::string& worldName);
  virtual void OnExit();
  virtual void OnUpdate();  // one frame
  // One frame while the mode waits for something (a map load, a reply).
  virtual void OnUpdateWhileWaiting(bool pollNetwork);
  // A request: message 2 ends the program, 68 asks for a screenshot (p1 an
  // optional const char* name prefix); the base answers 0 to every message.
  virtual int SendMsg(int message, intptr_t p1 = 0, intptr_t p2 = 0, intptr_t p3 = 0, intptr_t p4 = 0);
  virtual void OnChangeState(int subMode);

  // Switches the mouse cursor (an action of the cursor sprite) and restarts its
  // animation when the type changes, telling the window manager (message 15).
  // Returns the type, or the window manager's answer when it was told.
  int SetCursor(int cursorType);

  // Drawing helpers, built with the 2D drawing and the window manager.
  void DrawMouseCursor();
  void DrawActSprite(int x, int y, CActRes* act, CSprRes* spr, int action, int motion, float scale, int angle,
                     uint32_t argb);
  // Screen rectangle (left, top, right, bottom); u and v address the used part
  // of a padded texture.
  void DrawTexture(int left, int top, int right, int bottom, int angle, float rhw, uint32_t argb, CTexture* texture,
                   float u0, float v0, float u1, float v1);
  int ShowBalloonText(const std::string& text, int x, int y, uint32_t colour, int tag);
  void HideBalloonText();
  void ExpireBalloonText();
  void FadeOut(bool showLogo);  // blocks about 255 ms
  void DrawFadeIn();
  void ProcessScreenShot();

  int GetSubMode() const { return m_subMode; }
  int GetSubModeCnt() const { return m_subModeCnt; }
  bool IsLooping() const { return m_loopCond != 0; }
  bool IsScreenShotRequested() const { return m_isScreenShot != 0; }
  const std::string& GetScreenShotPrefix() const { return m_screenShotPrefix; }
  int GetCursorType() const { return m_cursorType; }
  int GetCursorFrame() const { return m_cursorFrame; }
  // Where the cursor is drawn relative to the mouse (a snap onto a target).
  float GetCursorOffsetY() const { return m_cursorOffsetY; }

 protected:
  friend class CModeMgr;

  // Makes a pending sub-state current (frame count 0, nothing pending) and
  // calls OnChangeState; false when none was pending.
  bool ApplyPendingSubMode();

  int m_subMode = 0;                            // current sub-state
  int m_subModeCnt = 0;                         // frames since the last sub-state change
  int m_nextSubMode = -1;                       // pending sub-state, -1 none
  int m_fadeInCount = 0;                        // the next DrawFadeIn starts a fade-in
  int m_loopCond = 1;                           // the Run loop goes on while set
  int m_modeFlag = 1;                           // left to the derived modes
  UITransBalloonText* m_helpBalloon = nullptr;  // owned by the window manager
  uint32_t m_helpBalloonTick;                   // last shown or hidden (ms)
  uint32_t m_mouseAnimStartTick;
  int m_isScreenShot = 0;        // a screenshot is due after this frame
  float m_cursorOffsetX = 0.0f;  // added to the mouse position where the cursor is drawn
  float m_cursorOffsetY = 0.0f;
  std::string m_screenShotPrefix;
  int m_cursorType = 0;
  int m_cursorFrame = 0;
};
