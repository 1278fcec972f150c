#include "mode/packets/dialog_window_packets.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "app/client_info.h"
#include "mode/game_mode.h"
#include "mode/packets/packet_util.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "session/quest_records.h"
#include "session/session_companions.h"
#include "session/session_option_switches.h"
#include "session/session_status.h"
#include "ui/game_requests.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/chat/memorial_dun_wnd.h"
#include "windows/server_window_ops.h"
#include "world/mode_social.h"

namespace {

using plat::LoadLeI16;
using plat::LoadLeI32;
using plat::LoadLeU16;

constexpr size_t kNameBytes = 24;
constexpr size_t kDungeonNameBytes = 61;
constexpr size_t kWarpNameBytes = 16;
constexpr int kPetValueEgg = 10000;  // pet values from here describe an egg item
// Monster classes whose information window never opens.
constexpr int kNoInfoClasses[] = {0x505, 0x506, 0x507, 0x725, 0x726};

// Dungeon states of the session.
constexpr int kDungeonWaiting = 0;
constexpr int kDungeonDeadline = 1;
constexpr int kDungeonOpen = 2;

UIWindow* Open(int id) { return GetWnd(id); }
UIWindow* Make(int id) { return MakeWnd(id); }
void Send(UIWindow* window, int msg, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0, intptr_t d = 0) {
  if (window) window->SendMsg(nullptr, msg, a, b, c, d);
}

}  // namespace

std::span<const PacketRoute<CDialogWindowPackets>> CDialogWindowPackets::Routes() {
  using C = CDialogWindowPackets;
  static constexpr PacketRoute<C> kRoutes[] = {{0x00E1, &C::OnChatRoomRole},
                                               {0x00F2, &C::OnStorageCount},
                                               {0x018C, &C::OnMonsterInfo},
                                               {0x01A2, &C::OnPetInfo},
                                               {0x0207, &C::OnFriendAsked},
                                               {0x0253, &C::OnStarPlaceAsked},
                                               {0x01E2, &C::OnFamilyTieAsked},
                                               {0x01F6, &C::OnFamilyTieAsked},
                                               {0x02CB, &C::OnDungeonQueue},
                                               {0x02CD, &C::OnDungeonState},
                                               {0x0837, &C::OnStoreSearchResult},
                                               {0x083A, &C::OnEntryQueue},
                                               {0x0845, &C::OnCashShop},
                                               {0x0A2B, &C::OnCashShop},
                                               {0x096D, &C::OnMergeList},
                                               {0x09AD, &C::OnBargainResult},
                                               {0x09AF, &C::OnBargainValue1},
                                               {0x09B1, &C::OnBargainValue2},
                                               {0x09B5, &C::OnBargainToggle},
                                               {0x09E7, &C::OnMailBox},
                                               {0x0A02, &C::OnCostume},
                                               {0x0A15, &C::OnMileage},
                                               {0x0A38, &C::OnOpenUi},
                                               {0x0AB4, &C::OnUpgradeBox},
                                               {0x0ABF, &C::OnWarpList},
                                               {0x0AE2, &C::OnFeatureWindowValue}};
  return kRoutes;
}

void CDialogWindowPackets::SendIdOnly(uint16_t id) {
  const uint8_t request[2] = {static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8)};
  m_mode.SendPacket(request, sizeof request);
}

void CDialogWindowPackets::OnChatRoomRole(const uint8_t* packet, size_t length) {
  if (length < 30) return;
  const std::string name = MaskedFixedText(packet + 6, kNameBytes);
  Send(Make(kWndChatRoom), kMsgChatRoomRole, reinterpret_cast<intptr_t>(name.c_str()), LoadLeI32(packet + 2));
}

void CDialogWindowPackets::OnStorageCount(const uint8_t* packet, size_t length) {
  if (length < 6) return;
  Send(Make(kWndStorage), kMsgStorageCount, LoadLeI16(packet + 2), LoadLeI16(packet + 4));
}

void CDialogWindowPackets::OnMonsterInfo(const uint8_t* packet, size_t length) {
  if (length < 29) return;
  const int monsterClass = LoadLeU16(packet + 2);
  for (int skipped : kNoInfoClasses)
    if (monsterClass == skipped) return;
  Send(Make(kWndMonsterInfo), kMsgMonsterInfo, reinterpret_cast<intptr_t>(packet));
}

void CDialogWindowPackets::OnPetInfo(const uint8_t* packet, size_t length) {
  if (length < 37) return;
  SessionCompanions().PetClass() = LoadLeI16(packet + 35);
  const std::string name = MaskedFixedText(packet + 2, kNameBytes);
  const int value = LoadLeU16(packet + 27);
  if (value >= kPetValueEgg) {
    UIWindow* info = Make(kWndItemInfo);
    if (auto* egg = dynamic_cast<IPetEggInfoWnd*>(info))
      egg->SetPetEggInfo(PetEggInfo{value - kPetValueEgg, LoadLeI16(packet + 29), LoadLeI16(packet + 31),
                                    LoadLeU16(packet + 33), packet[26], name});
    Send(info, kMsgPetItemShow);
    return;
  }
  auto& petName = SessionCompanions().OwnPetName();
  const size_t n = std::min(name.size(), sizeof petName - 1);
  std::fill(std::begin(petName), std::end(petName), '\0');
  std::copy_n(name.data(), n, petName);
  CSessionQuestData& data = SessionQuestData();
  data.petPrevA = data.petA;
  data.petA = LoadLeI16(packet + 29);
  data.petB = LoadLeI16(packet + 31);
  data.petC = LoadLeU16(packet + 33);
  if (UIWindow* window = Open(kWndPetInfo)) {
    if (auto* pet = dynamic_cast<IPetInfoWnd*>(window)) pet->SetPetName(name);
    window->Invalidate();
  }
  data.petFlag = packet[26];
  data.petValue = static_cast<uint16_t>(value);
}

void CDialogWindowPackets::OnFriendAsked(const uint8_t* packet, size_t length) {
  if (length < 34) return;
  const int32_t accountId = LoadLeI32(packet + 2);
  const int32_t charId = LoadLeI32(packet + 6);
  if (IsYellowAID(static_cast<uint32_t>(SessionStatus().m_accountId)) || SessionOptions().m_refuseRequests) {
    m_mode.SendRequest(kReqFriendAnswer, accountId, charId, 0, 0);
    return;
  }
  const std::string name = MaskedFixedText(packet + 10, kNameBytes);
  Send(Make(kWndFriendAsk), kMsgFriendAsk, accountId, charId, reinterpret_cast<intptr_t>(name.c_str()));
}

// A marriage (0x01E2) or adoption (0x01F6) proposal: the two ids and the
// name wait in the game mode for the answer (requests 168 and 174 send the
// ids back); the box shows the partner's id and name.
void CDialogWindowPackets::OnFamilyTieAsked(const uint8_t* packet, size_t length) {
  if (length < 34) return;
  SocialRequest& request = m_mode.Social().m_socialRequest;
  request.id1 = LoadLeI32(packet + 2);
  request.id2 = LoadLeI32(packet + 6);
  const std::string_view name = plat::FixedTextView(packet + 10, kNameBytes);
  std::fill(std::begin(request.name), std::end(request.name), '\0');
  std::copy(name.begin(), name.end(), request.name);
  const std::string shown(name);
  const bool marriage = LoadLeU16(packet) == 0x01E2;
  Send(Make(marriage ? kWndCoupleAsk : kWndBabyAsk), marriage ? kMsgCoupleAsk : kMsgConfirmAsk, request.id2,
       reinterpret_cast<intptr_t>(shown.c_str()));
}

void CDialogWindowPackets::OnStarPlaceAsked(const uint8_t* packet, size_t length) {
  if (length < 3) return;
  Send(Make(kWndStarPlaceAsk), kMsgConfirmAsk, static_cast<int8_t>(packet[2]));
}

void CDialogWindowPackets::OnDungeonQueue(const uint8_t* packet, size_t length) {
  if (length < 65) return;
  CSessionQuestData& data = SessionQuestData();
  data.dungeonName = std::string(plat::FixedTextView(packet + 2, kDungeonNameBytes));
  data.dungeonQueuePlace = LoadLeI16(packet + 63);
  data.dungeonState = kDungeonWaiting;
  Send(Make(kWndMemorialDun), kMsgRefresh);
}

void CDialogWindowPackets::OnDungeonState(const uint8_t* packet, size_t length) {
  if (length < 71) return;
  CSessionQuestData& data = SessionQuestData();
  data.dungeonName = std::string(plat::FixedTextView(packet + 2, kDungeonNameBytes));
  data.dungeonTimeA = LoadLeI32(packet + 63);
  data.dungeonTimeB = LoadLeI32(packet + 67);
  const int old = data.dungeonState;
  data.dungeonState = data.dungeonTimeB != 0 ? kDungeonDeadline : kDungeonOpen;
  // The open dungeon's window, once hidden by the player, stays hidden.
  if (old == kDungeonOpen && data.dungeonState == kDungeonOpen && !IsMemorialDungeonMarked()) return;
  Send(Make(kWndMemorialDun), kMsgRefresh);
}

void CDialogWindowPackets::OnStoreSearchResult(const uint8_t* packet, size_t length) {
  if (length < 3) return;
  Send(Open(kWndStoreSearch), kMsgRefresh, 1, packet[2]);
}

void CDialogWindowPackets::OnEntryQueue(const uint8_t* packet, size_t length) {
  if (length < 5) return;
  CSessionQuestData& data = SessionQuestData();
  data.entryQueueKind = packet[4];
  data.entryQueueValue = LoadLeU16(packet + 2);
  Make(kWndStoreSearch);
}

void CDialogWindowPackets::OnCashShop(const uint8_t* packet, size_t length) {
  if (length < 10) return;
  if (DeleteWnd(kWndCashShop)) return;
  if (UIWindow* shop = Make(kWndCashShop)) {
    Send(shop, kMsgCashShopOpen, LoadLeI32(packet + 2), LoadLeI32(packet + 6));
  } else {
    SendIdOnly(kPacketCashShopClosed);
  }
}

void CDialogWindowPackets::OnMergeList(const uint8_t* packet, size_t length) {
  const int count = ListRecordCount(packet, length, 4, 2);
  if (count < 0) return;
  if (count == 0) {
    SendIdOnly(kPacketMergeListEmpty);
    return;
  }
  std::vector<uint16_t> entries;
  for (int i = 0; i < count; ++i) entries.push_back(LoadLeU16(packet + 4 + 2 * i));
  Send(Make(kWndItemMoveBox), kMsgFeatureValues, reinterpret_cast<intptr_t>(entries.data()), count);
}

void CDialogWindowPackets::OnBargainResult(const uint8_t* packet, size_t length) {
  if (length < 10) return;
  // A result of 1 means nothing is on sale, whatever count came with it.
  const int count = LoadLeU16(packet + 2) == 1 ? 0 : LoadLeU16(packet + 4);
  Send(Open(kWndBargainSaleTool), kMsgBargainSaleValues, 0, count, LoadLeI32(packet + 6));
}

void CDialogWindowPackets::BargainValue(const uint8_t* packet, size_t length, int which) {
  if (length < 4) return;
  Send(Open(kWndBargainSaleTool), kMsgBargainSaleValues, which, LoadLeI16(packet + 2));
}

void CDialogWindowPackets::OnBargainValue1(const uint8_t* packet, size_t length) { BargainValue(packet, length, 1); }
void CDialogWindowPackets::OnBargainValue2(const uint8_t* packet, size_t length) { BargainValue(packet, length, 2); }

void CDialogWindowPackets::OnBargainToggle(const uint8_t*, size_t) {
  if (!DeleteWnd(kWndBargainSaleTool)) Make(kWndBargainSaleTool);
}

void CDialogWindowPackets::OnMailBox(const uint8_t* packet, size_t length) {
  if (length < 3) return;
  if (packet[2] != 1) {
    DeleteWnd(kWndOpenMailBox);
    return;
  }
  if (!Open(kWndOpenMailBox)) Make(kWndOpenMailBox);
  Send(Open(kWndMenuIcon), kMsgButtonClick, kCtrlMenuIconMark, kCtrlMenuIconMail, 1);
}

void CDialogWindowPackets::OnCostume(const uint8_t*, size_t) { Make(kWndSecondCostume); }

void CDialogWindowPackets::OnMileage(const uint8_t* packet, size_t length) {
  if (length < 12) return;
  Send(Make(kWndMileage), kMsgFeatureValues, packet[2] != 0, LoadLeI32(packet + 4), LoadLeI32(packet + 8),
       static_cast<int8_t>(packet[3]));
}

void CDialogWindowPackets::OpenFeatureWindow(int kind) {
  switch (kind) {
    case 0:
      if (!Open(kWndShopEntryPending)) {
        plat::ByteWriter request;
        request.U16(kPacketShopEntryRequest);
        request.U32(static_cast<uint32_t>(SessionStatus().m_accountId));
        m_mode.SendPacket(request.Data().data(), request.Size());
      }
      break;
    case 1:
      if (!Open(kWndStylingShop)) Make(kWndStylingShop);
      break;
    case 2:
      Make(kWndCaptchaRegister);
      break;
    case 3:
      Make(kWndMacroReporter);
      break;
    default:
      break;
  }
}

void CDialogWindowPackets::OnOpenUi(const uint8_t* packet, size_t length) {
  if (length < 3) return;
  OpenFeatureWindow(packet[2]);
}

void CDialogWindowPackets::OnFeatureWindowValue(const uint8_t* packet, size_t length) {
  if (length < 7) return;
  const int kind = packet[2];
  if (kind != 5) {
    OpenFeatureWindow(kind);
    return;
  }
  if (auto* tips = dynamic_cast<ITipBoxWnd*>(Make(kWndTipBox))) tips->ShowPage(LoadLeI32(packet + 3));
}

void CDialogWindowPackets::OnUpgradeBox(const uint8_t* packet, size_t length) {
  if (length < 4 || Open(kWndUpgradeBox)) return;
  Send(Make(kWndUpgradeBox), kMsgUpgradeValue, LoadLeU16(packet + 2));
}

void CDialogWindowPackets::OnWarpList(const uint8_t* packet, size_t length) {
  const int count = ListRecordCount(packet, length, 4, kWarpNameBytes);
  if (count < 0) return;
  DeleteWnd(kWndShowWarp);
  UIWindow* list = Make(kWndShowWarp);
  for (int i = 0; i < count; ++i) {
    // The sixteenth byte is taken as the terminator: a full field shows 15 characters.
    const std::string name(
        plat::FixedTextView(packet + 4 + kWarpNameBytes * static_cast<size_t>(i), kWarpNameBytes - 1));
    if (!name.empty()) Send(list, kMsgWarpLine, reinterpret_cast<intptr_t>(name.c_str()));
  }
}
