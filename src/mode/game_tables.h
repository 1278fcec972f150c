#pragma once
// The two dispatch tables of the game mode: request messages by code (1 to
// 305) and server packets by id. Each family of handlers registers its
// entries in one registration function (game_mode.h says how); the tables are
// built once per process, in family order, and only read afterwards. A later
// registration of the same code replaces the earlier one, so a family can
// take over a code another family registered first.

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "mode/packets/packet_table.h"

class CGameMode;

using GameRequestHandler = int (CGameMode::*)(int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4);

class GameRequestTable {
 public:
  static constexpr int kFirstCode = 1;
  static constexpr int kLastCode = 305;

  // Codes outside 1..305 are not registered (they always reach the base).
  void Add(int code, GameRequestHandler handler) {
    if (code >= kFirstCode && code <= kLastCode) m_handlers[static_cast<size_t>(code)] = handler;
  }
  GameRequestHandler Find(int code) const {
    return code >= kFirstCode && code <= kLastCode ? m_handlers[static_cast<size_t>(code)] : nullptr;
  }

 private:
  std::array<GameRequestHandler, kLastCode + 1> m_handlers{};
};
