#pragma once
// CSignBoardMgr: the decorations the client places on maps by itself
// (pictures, animated icons, sign boards), read once at start-up from the
// Lua table "SignBoardList" and placed as world objects every time a map is
// entered. One instance, made and deleted with the session; main thread only.

#include <optional>
#include <string>
#include <vector>

class CLuaBridge;

// One row of the table. A text absent in Lua (nil) stays absent.
struct SSignBoardInfo {
  int cellX = 0;
  int cellY = 0;
  int height = 0;       // the table's height minus 3: 0 stands on the ground
  std::string mapName;  // without ".rsw"; compared without regard to ASCII case
  int kind = 1;         // 1 picture, 2 animated icon, 3 sign board
  std::optional<std::string> imageName;
  std::optional<std::string> text;
  std::optional<std::string> colourText;
};

class CSignBoardMgr {
 public:
  static constexpr int kKindPicture = 1;
  static constexpr int kKindIcon = 2;
  static constexpr int kKindBoard = 3;

  // True only when this call made the manager.
  static bool CreateInstance();
  static void DestroyInstance();
  // Null outside the session's life.
  static CSignBoardMgr* GetInstance();

  void Clear();
  // Reads the table, then places the current map's rows (none without a
  // running game mode).
  void Initialize();
  // Reads the rows from the session's Lua state (or the one given). Row 1
  // gives the defaults of later rows and is never placed; a failed call gives
  // no rows (or skips the row).
  void LoadSignBoardList();
  void LoadSignBoardList(CLuaBridge* lua);
  // Makes the world objects of the current map's rows and appends them to the
  // world's object list (which owns them). Needs the window manager for the
  // pictures and boards.
  void PlaceSignBoards();

  const std::vector<SSignBoardInfo>& Rows() const { return m_rows; }

 private:
  CSignBoardMgr() = default;

  bool m_bReady = true;
  std::vector<SSignBoardInfo> m_rows;
};
