// The small windows of the server's values and the ground skill's text box,
// each opened, filled as its packets fill it, drawn once on the recording
// device and closed, in turn with a built window of the same size (the NPC's
// say dialog made at its size, window_pair.h): the text box of the talkbox
// trap (84), the bank (275), the item-move tip with every restriction line
// (276, sized by its lines), monster information (77) and the bargain-sale
// tool (252). Each is held to at most 1.2 times its pair.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "session/item_table.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "window_bench.h"
#include "window_pair.h"

namespace {

constexpr int kMovedItem = 501;

void Run(benchmark::State& state, int id, const benchsupport::WindowFill& fill = {}) {
  benchsupport::WindowBench bench;
  benchsupport::RunWindowPair(state, bench, id, fill);
}

void BM_TalkboxTrapInputOpenedAndDrawn(benchmark::State& state) { Run(state, kWndTalkboxTrapInput); }
void BM_BankWindowOpenedAndDrawn(benchmark::State& state) { Run(state, kWndAccountValues); }
void BM_ItemMoveTipOpenedAndDrawn(benchmark::State& state) {
  CItemMoveInfo& info = g_itemMoveInfoTable[kMovedItem];
  info.m_itemId = kMovedItem;
  for (uint8_t& flag : info.m_flags) flag = 1;
  Run(state, kWndItemMoveTooltip, [](UIWindow& tip) { tip.SendMsg(nullptr, kMsgShowItemMoveInfo, kMovedItem); });
  g_itemMoveInfoTable.erase(kMovedItem);
}
void BM_MonsterInfoOpenedAndDrawn(benchmark::State& state) {
  std::array<uint8_t, 29> packet{0x8C, 0x01, 0xEA, 0x03};  // 0x018C, class 1002
  for (size_t i = 4; i < packet.size(); ++i) packet[i] = static_cast<uint8_t>(i * 7);
  Run(state, kWndMonsterInfo,
      [&](UIWindow& wnd) { wnd.SendMsg(nullptr, kMsgMonsterInfo, reinterpret_cast<intptr_t>(packet.data())); });
}
void BM_BargainSaleToolOpenedAndDrawn(benchmark::State& state) {
  Run(state, kWndBargainSaleTool, [](UIWindow& wnd) {
    wnd.SendMsg(nullptr, kMsgBargainSaleValues, 0, 120, 4500000);
    wnd.SendMsg(nullptr, kMsgBargainSaleValues, 1, 30);
    wnd.SendMsg(nullptr, kMsgBargainSaleValues, 2, 90);
  });
}
BENCHMARK(BM_TalkboxTrapInputOpenedAndDrawn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BankWindowOpenedAndDrawn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ItemMoveTipOpenedAndDrawn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MonsterInfoOpenedAndDrawn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BargainSaleToolOpenedAndDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
