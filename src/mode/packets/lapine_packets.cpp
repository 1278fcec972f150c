#include "mode/packets/lapine_packets.h"

#include "mode/packets/packet_util.h"
#include "platform/byte_reader.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/server_window_ops.h"

namespace {

constexpr int kMsgLapineRetry = 2897;
constexpr size_t kMaterialRecord = 7;

}  // namespace

std::span<const PacketRoute<CLapinePackets>> CLapinePackets::Routes() {
  using C = CLapinePackets;
  static constexpr PacketRoute<C> kRoutes[] = {{0x0A4E, &C::OnBoxOpen},
                                               {0x0A50, &C::OnBoxResult},
                                               {0x0AB7, &C::OnUpgradeResult},
                                               {0x0AA2, &C::OnRefiningMaterials}};
  return kRoutes;
}

void CLapinePackets::OnBoxOpen(const uint8_t* packet, size_t length) {
  // A box already open keeps what it shows.
  if (length < 4 || GetWnd(kWndItemSynthesis)) return;
  if (auto* box = dynamic_cast<ILapineBoxWnd*>(MakeWnd(kWndItemSynthesis))) box->Setup(plat::LoadLeU16(packet + 2));
}

void CLapinePackets::OnBoxResult(const uint8_t* packet, size_t length) {
  if (length < 4) return;
  const int result = plat::LoadLeU16(packet + 2);
  UIWindow* window = GetWnd(kWndItemSynthesis);
  if (result != 0) {
    if (auto* box = dynamic_cast<ILapineBoxWnd*>(window)) box->SetMakeButtonState(0);
  }
  if (result == 0) {
    DeleteWnd(kWndItemSynthesis);
  } else if ((result == 5 || result == 7) && window) {
    window->SendMsg(nullptr, kMsgLapineLine, reinterpret_cast<intptr_t>(GetMsgStr(kMsgLapineRetry)));
  }
}

void CLapinePackets::OnUpgradeResult(const uint8_t* packet, size_t length) {
  if (length < 4) return;
  if (plat::LoadLeU16(packet + 2) == 0) {
    DeleteWnd(kWndUpgradeBox);
  } else if (auto* box = dynamic_cast<ILapineUpgradeBoxWnd*>(GetWnd(kWndUpgradeBox))) {
    box->SetUpgradeButtonState(0);
  }
}

void CLapinePackets::OnRefiningMaterials(const uint8_t* packet, size_t length) {
  const int count = ListRecordCount(packet, length, 7, kMaterialRecord);
  auto* refining = dynamic_cast<IRefiningWnd*>(GetWnd(kWndRefining));
  if (count < 0 || !refining) return;
  refining->SetTargetAndMaterials(plat::LoadLeU16(packet + 4),
                                  std::span<const uint8_t>(packet + 7, kMaterialRecord * static_cast<size_t>(count)),
                                  packet[6]);
}
