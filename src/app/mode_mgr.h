#pragma once
// CModeMgr: the program's outer main loop. It creates one mode at a time,
// runs it (OnInit with the world name, Run, OnExit), deletes it and goes on
// with the mode the last one asked for, until a mode quits or the main window
// closes. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "app/mode.h"
#include "platform/assert.h"

class CGameMode;
class CLoginMode;

inline constexpr int kLoginModeType = 0;
inline constexpr int kGameModeType = 1;

// Makes the mode object of a mode type; null for a type it does not know.
// Set at start-up, where the login and game mode classes are known.
using ModeFactory = std::function<std::unique_ptr<CMode>(int modeType)>;

class CModeMgr {
 public:
  void SetModeFactory(ModeFactory factory) { m_factory = std::move(factory); }
  bool HasModeFactory() const { return static_cast<bool>(m_factory); }

  // Runs modes starting with modeType on worldName; returns when the program
  // is to end: a quit, the main window closed (g_quitFlag), or a mode type the
  // factory cannot make.
  void Run(int modeType, const std::string& worldName);
  // Ends the current mode after its current frame; the next mode is modeType
  // on worldName.
  void ChangeMode(int modeType, const std::string& worldName);
  // Ends the current mode and the loop.
  void Quit();

  // The running mode when it is the game mode (type 1), else null. A template
  // so that the cast happens where the caller has the class: the factory makes
  // a CGameMode for type 1 and only that.
  template <class Mode = CGameMode>
  Mode* GetGameMode() const {
    CMode* mode = ModeOfType(kGameModeType);
    TOLV_ASSERT(!mode || dynamic_cast<Mode*>(mode));
    return static_cast<Mode*>(mode);
  }
  // The running mode when it is the login mode (type 0), else null.
  template <class Mode = CLoginMode>
  Mode* GetLoginMode() const {
    CMode* mode = ModeOfType(kLoginModeType);
    TOLV_ASSERT(!mode || dynamic_cast<Mode*>(mode));
    return static_cast<Mode*>(mode);
  }

  CMode* GetCurMode() const { return m_curMode; }
  int GetCurModeType() const { return m_curModeType; }
  const std::string& GetCurWorldName() const { return m_curMapName; }
  // The mode and world the last ChangeMode asked for.
  int GetNextModeType() const { return m_nextModeType; }
  const std::string& GetNextWorldName() const { return m_nextMapName; }
  bool IsRunning() const { return m_loopCond != 0; }

 private:
  CMode* ModeOfType(int modeType) const { return m_curMode && m_curModeType == modeType ? m_curMode : nullptr; }

  int m_loopCond = 1;          // the loop goes on while set
  CMode* m_curMode = nullptr;  // owned by Run; null between modes
  std::string m_curMapName;    // world of the current mode
  std::string m_nextMapName;
  int m_curModeType = 0;
  int m_nextModeType = 0;
  ModeFactory m_factory;
};

// The one mode manager of the process.
extern CModeMgr g_modeMgr;
