#pragma once
// CRoulletteMgr: the roulette board the server runs and the client shows.
// Seven stages (0 at the bottom to 6 at the top); stage s has 9 - s cells,
// cell c standing in board column s + c, so every stage ends in column 8. It
// holds the prize list the server sent, the player's stage, the three
// balances, the prize under the landed cell, the result item, and the
// highlight square with its spin: passes that run the square from column 8
// leftwards along the stage, each slower than the one before, and a final
// pass that stops on the cell the server chose. The packet handlers feed it,
// the roulette window (269) draws from it, and the window manager calls
// RenderSpin once per frame the window is drawn. Times are the multimedia
// timer's milliseconds. One instance per process, made by the start-up chain
// of managers and deleted by its teardown. Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <tuple>

#include "3dlib/renderer.h"
#include "session/item_data.h"

// A prize-list entry as the server sends it.
struct RoulettePrizeKey {
  int16_t stage = 0;
  int16_t cell = 0;
  int16_t itemId = 0;
  int16_t amount = 0;
  // Ordered by stage, then cell only: equal places keep their arrival order.
  bool operator<(const RoulettePrizeKey& other) const {
    return std::tie(stage, cell) < std::tie(other.stage, other.cell);
  }
};

class CRoulletteMgr {
 public:
  static constexpr int kStages = 7;
  static constexpr int kColumns = 9;
  static constexpr int kColumnPitch = 36;
  static constexpr int kBodyTop = 17;
  static constexpr uint32_t kFirstStepMs = 35;
  static constexpr int kPasses = 7;
  using Square = std::array<D3DTLVERTEX, 6>;
  using PrizeList = std::multimap<RoulettePrizeKey, CItemData>;

  // False when an instance already exists (that one stays).
  static bool CreateInstance();
  // Deletes the instance, if any; safe to call again.
  static void DestroyInstance();
  static CRoulletteMgr* GetInstance();

  // The highlight centre of (stage, cell) before the window's origin.
  static int CellCentreX(int stage, int cell) { return (stage + cell) * kColumnPitch + 173; }
  static int StageCentreY(int stage) { return 341 - stage * 40; }

  // Adds a prize (never replaces one); the item record is identified and
  // carries the key's item id and amount.
  void AddPrize(const RoulettePrizeKey& key);
  // Zeroes the squares, the counts, the stage, the times and the spinning
  // flag; the prize list, balances, landed cell, result id, the landed and
  // closing flags and both item records stay.
  void Clear();
  // 0xFFFF clears the result item; another id becomes the result id and the
  // result item a copy of the first prize of that item id (none: unchanged).
  void SetResultItem(uint16_t id);
  // Stores the landed cell and the two flags; the stage prize becomes the
  // last prize of the current stage at that cell (none: unchanged).
  void SetStage(uint16_t cell, bool landed, bool closing);
  // The 36 x 36 square centred at the cell point plus the origin, 17 pixels
  // below (3 more at an 800 x 600 screen).
  void SetHighlight(int cellX, int cellY, int originX, int originY);
  // Starts a spin from the cell point (the stage's column 8).
  void StartSpin(int cellX, int cellY, int originX, int originY);
  // Queues the square, then makes at most one step of the spin.
  void RenderSpin();
  // The stage, clamped to the board (a server value outside 0..6 must not
  // turn the pass length negative or past the board).
  void SetCurrentStage(int stage);
  void SetBalances(int32_t b1, int32_t b2, int32_t b3) { m_balances = {b1, b2, b3}; }
  void SetBalance(int which, int32_t value) { m_balances.at(static_cast<size_t>(which)) = value; }
  // The window's origin as the window manager places window 269.
  static void WindowOrigin(int* x, int* y);

  int GetStage() const { return m_stage; }
  const std::array<int32_t, 3>& GetBalances() const { return m_balances; }
  bool IsSpinning() const { return m_spinning; }
  bool IsLanded() const { return m_landed; }
  bool IsClosing() const { return m_closing; }
  int GetLandedCell() const { return m_landedCell; }
  int GetResultId() const { return m_resultId; }
  int GetStepCount() const { return m_stepCount; }
  int GetPassCount() const { return m_passCount; }
  uint32_t GetStepInterval() const { return m_stepInterval; }
  const CItemData& GetStagePrize() const { return m_stagePrize; }
  const CItemData& GetResultItem() const { return m_resultItem; }
  const PrizeList& GetPrizes() const { return m_prizes; }
  const Square& GetHighlight() const { return m_highlight; }

  ~CRoulletteMgr();
  CRoulletteMgr(const CRoulletteMgr&) = delete;
  CRoulletteMgr& operator=(const CRoulletteMgr&) = delete;

 private:
  CRoulletteMgr();
  // One step left: every vertex right of the end square moves 36 pixels.
  void Step(uint32_t now);
  void FinalPass(uint32_t now);

  bool m_constructed = false;
  int m_stepCount = 0;
  int m_passCount = 0;
  bool m_spinning = false;
  int m_stage = 0;
  Square m_highlight{};
  Square m_startSquare{};
  Square m_endSquare{};
  uint32_t m_lastStepTime = 0;
  uint32_t m_stepInterval = 0;
  int m_landedCell = 0;
  int m_resultId = 0;
  std::array<int32_t, 3> m_balances{};
  bool m_landed = false;
  bool m_closing = false;
  PrizeList m_prizes;
  CItemData m_stagePrize;
  CItemData m_resultItem;
};
