#pragma once
// The game mode's requests of the NPC conversation and the emotion:
// contacting an NPC, the dialogue's next page and end, the menu's choice, the
// number and text answers, the warp destination, closing the NPC windows, an
// emotion, the spell list's answers and the collection machine's draw. Each
// checks its guards against the game mode's published state, builds its
// packet and sends it through the windows' packet road (SendWindowPacket),
// and answers 1 when a packet went out, else 0. Main thread only.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/requests/request_table.h"
#include "ui/window_ids.h"

class CGameModeState;

// The argument of request 10: the NPC the player clicked.
struct NpcContactRecord {
  uint32_t id = 0;
  uint32_t job = 0;
  uint8_t kind = 0;
};

// What request 40 closes: the conversation's windows and the shops an NPC
// or another player's shop opened.
inline constexpr int kNpcDealWindows[] = {
    kWndSayDialog, kWndNpcMenu,      kWndShopChoice, kWndItemShop,        kWndItemPurchase,    kWndItemSell,
    kWndVendShop,  kWndVendPurchase, kWndItemInfo,   kWndItemParam,       kWndBuyingStoreShop, kWndVendBasket2,
    kWndMirror3,   kWndParaItemShop, kWndParaResult, kWndParaItemPurchase};

// The answers' bounds.
inline constexpr size_t kNpcTextAnswerMax = 361;  // bytes of a text answer
inline constexpr int kEmotionCount = 93;          // emotions are 0..92
inline constexpr uint32_t kEmotionGuardMs = 2500;
inline constexpr int kWarpNpcJob = 45;  // contacting it starts leaving the map

class CNpcTalkRequests {
 public:
  explicit CNpcTalkRequests(CGameModeState& state) : m_state(state) {}
  static std::span<const RequestRoute<CNpcTalkRequests>> Routes();

  int OnContact(const RequestArgs& r);  // a1 the NPC (const NpcContactRecord*)
  int OnNext(const RequestArgs& r);     // a1 the NPC id
  int OnChoice(const RequestArgs& r);   // a1 the 1-based entry (-1 cancel), a2 the NPC id
  int OnEmotion(const RequestArgs& r);  // a1 the emotion
  int OnCloseWindows(const RequestArgs& r);
  int OnWarpChoice(const RequestArgs& r);        // a1 the destination text, a2 the skill id
  int OnEnd(const RequestArgs& r);               // a1 the NPC id
  int OnNumber(const RequestArgs& r);            // a1 the NPC id, a2 the number
  int OnText(const RequestArgs& r);              // a1 the NPC id, a2 the typed text, a3 the text to send or null
  int OnSpellChoice(const RequestArgs& r);       // a1 the skill id
  int OnSpellLevelChoice(const RequestArgs& r);  // a1 the skill id, a2 the list's kind
  int OnCollectionDraw(const RequestArgs& r);    // a1 the window's parameter

 private:
  CGameModeState& m_state;
};
