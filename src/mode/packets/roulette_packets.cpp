#include "mode/packets/roulette_packets.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/captcha_upload_schedule.h"
#include "app/time_scheduler.h"
#include "mode/game_mode.h"
#include "mode/login_host.h"
#include "mode/packets/packet_util.h"
#include "platform/byte_reader.h"
#include "platform/clock.h"
#include "session/quest_records.h"
#include "session/session_queries.h"
#include "session/session_status.h"
#include "ui/chat_line.h"
#include "ui/modal_box.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/roullette_mgr.h"
#include "windows/server_window_ops.h"
#include "world/mode_names.h"

namespace {

using plat::LoadLeI32;
using plat::LoadLeU16;

constexpr size_t kNameBytes = 24;
constexpr int kPrizeEntries = 42;
constexpr size_t kPrizeEntrySize = 8;
constexpr size_t kPieceHeader = 8;
constexpr uint8_t kNoPosition = 255;
constexpr char kWrongCaptchaId[] = "wrong captcha ID.";

void Line(int msgId, uint32_t colour) { ShowChatLine(GetMsgStr(msgId), colour); }

template <class T>
T* OpenAs(int id) {
  return dynamic_cast<T*>(GetWnd(id));
}

// Every spin starts on the stage's last cell, board column 8.
constexpr int kSpinStartX = 461;

void StoreBalances(CRoulletteMgr& roulette, const uint8_t* p) {
  roulette.SetBalances(LoadLeI32(p), LoadLeI32(p + 4), LoadLeI32(p + 8));
}

// A prize-list entry stands on the board: stage 0..6, cell 0..8 - stage.
bool OnBoard(const RoulettePrizeKey& key) {
  return key.stage >= 0 && key.stage < CRoulletteMgr::kStages && key.cell >= 0 &&
         key.cell < CRoulletteMgr::kColumns - key.stage;
}

CCaptchaPicture::Key KeyAt(const uint8_t* p) { return {p[0], p[1], p[2], p[3]}; }

}  // namespace

std::span<const PacketRoute<CRoulettePackets>> CRoulettePackets::Routes() {
  using C = CRoulettePackets;
  static constexpr PacketRoute<C> kRoutes[] = {
      {0x0A1A, &C::OnRouletteOpen},       {0x0A1C, &C::OnRoulettePrizes}, {0x0A20, &C::OnRouletteSpin},
      {0x0A22, &C::OnRoulettePrizeTaken}, {0x0A1E, &C::OnRouletteClose},  {0x0A53, &C::OnCaptchaRegistered},
      {0x0A55, &C::OnCaptchaUploaded},    {0x0A58, &C::OnChallengeStart}, {0x0A59, &C::OnChallengePiece},
      {0x0A5B, &C::OnChallengeState},     {0x0A6A, &C::OnPreviewStart},   {0x0A6B, &C::OnPreviewPiece},
      {0x0A6D, &C::OnReportCandidates},   {0x0A2F, &C::OnTitleChanged},   {0x0A30, &C::OnCharacterInfo}};
  return kRoutes;
}

void CRoulettePackets::OnRouletteOpen(const uint8_t* packet, size_t length) {
  CRoulletteMgr* roulette = CRoulletteMgr::GetInstance();
  if (length < 23 || !roulette) return;
  const uint8_t result = packet[2];
  if (result == 1) Line(2632, kChatCoral);
  if (result != 0) return;
  roulette->SetCurrentStage(packet[7]);
  roulette->SetResultItem(LoadLeU16(packet + 9));
  StoreBalances(*roulette, packet + 11);
  const uint8_t cell = packet[8];
  roulette->SetStage(cell, cell != kNoPosition, false);
  if (cell != kNoPosition) {
    int x = 0, y = 0;
    CRoulletteMgr::WindowOrigin(&x, &y);
    const int stage = roulette->GetStage();
    roulette->SetHighlight(CRoulletteMgr::CellCentreX(stage, cell), CRoulletteMgr::StageCentreY(stage), x, y);
  }
  if (roulette->GetPrizes().empty()) {
    const uint8_t request[2] = {static_cast<uint8_t>(kPacketRoulettePrizeRequest),
                                static_cast<uint8_t>(kPacketRoulettePrizeRequest >> 8)};
    m_mode.SendPacket(request, sizeof request);
  } else if (!GetWnd(kWndRoulette)) {
    MakeWnd(kWndRoulette);
  }
}

void CRoulettePackets::OnRoulettePrizes(const uint8_t* packet, size_t length) {
  CRoulletteMgr* roulette = CRoulletteMgr::GetInstance();
  const std::span<const uint8_t> body = VariableBody({packet, length}, 8);
  if (body.empty() || !roulette) return;
  // The list has 42 entries, one per cell of the board; only those that came
  // whole and stand on the board are taken.
  const size_t count = std::min<size_t>(kPrizeEntries, (body.size() - 8) / kPrizeEntrySize);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* e = packet + 8 + kPrizeEntrySize * i;
    const RoulettePrizeKey key{plat::LoadLeI16(e), plat::LoadLeI16(e + 2), plat::LoadLeI16(e + 4),
                               plat::LoadLeI16(e + 6)};
    if (OnBoard(key)) roulette->AddPrize(key);
  }
  roulette->SetResultItem(static_cast<uint16_t>(roulette->GetResultId()));
  if (roulette->IsLanded()) roulette->SetStage(static_cast<uint16_t>(roulette->GetLandedCell()), true, false);
  if (!GetWnd(kWndRoulette)) MakeWnd(kWndRoulette);
}

void CRoulettePackets::OnRouletteSpin(const uint8_t* packet, size_t length) {
  CRoulletteMgr* roulette = CRoulletteMgr::GetInstance();
  if (length < 21 || !roulette) return;
  const uint8_t result = packet[2];
  if (result == 0 || result == 3) {
    roulette->SetCurrentStage(plat::LoadLeI16(packet + 3));
    roulette->SetResultItem(LoadLeU16(packet + 7));
    StoreBalances(*roulette, packet + 9);
    roulette->SetStage(LoadLeU16(packet + 5), false, result == 3);
    int x = 0, y = 0;
    CRoulletteMgr::WindowOrigin(&x, &y);
    roulette->StartSpin(kSpinStartX, CRoulletteMgr::StageCentreY(roulette->GetStage()), x, y);
    return;
  }
  static constexpr struct {
    uint8_t result;
    int msgId;
  } kRefusals[] = {{1, 2634}, {2, 2635}, {4, 2693}, {5, 2700}};
  for (const auto& refusal : kRefusals) {
    if (refusal.result != result) continue;
    Line(refusal.msgId, kChatLightYellow);
    if (auto* window = OpenAs<IRouletteWnd>(kWndRoulette)) window->SetStartAllowed(true);
  }
}

void CRoulettePackets::OnRoulettePrizeTaken(const uint8_t* packet, size_t length) {
  CRoulletteMgr* roulette = CRoulletteMgr::GetInstance();
  if (length < 5 || !roulette) return;
  const uint8_t result = packet[2];
  if (result == 0) {
    roulette->SetResultItem(LoadLeU16(packet + 3));
    roulette->SetStage(0, false, false);
    roulette->Clear();
    if (UIWindow* window = GetWnd(kWndRoulette)) window->SendMsg(nullptr, kMsgRefresh);
  } else if (result <= 3) {
    Line(2635 + result, kChatCoral);
  }
}

void CRoulettePackets::OnRouletteClose(const uint8_t* packet, size_t length) {
  CRoulletteMgr* roulette = CRoulletteMgr::GetInstance();
  if (length < 3 || !roulette) return;
  if (packet[2] == 0) {
    roulette->Clear();
    DeleteWnd(kWndRoulette);
  } else if (packet[2] == 1) {
    Line(2633, kChatCoral);
  }
}

void CRoulettePackets::OnCaptchaRegistered(const uint8_t* packet, size_t length) {
  if (length < 10) return;
  const int32_t result = LoadLeI32(packet + 6);
  if (result == 1) Line(2882, kChatRed);
  if (result != 0) return;
  auto* registration = OpenAs<ICaptchaRegisterWnd>(kWndCaptchaRegister);
  if (!registration) {
    Line(2881, kChatRed);
    return;
  }
  CTimeScheduler* scheduler = CTimeScheduler::GetInstance();
  if (!scheduler) return;
  const std::span<const uint8_t> image = registration->CompressedImage();
  scheduler->InsertSchedule(std::make_unique<CCaptchaUploadSchedule>(
      static_cast<int32_t>(plat::GetTimeSeconds()), packet + 2, static_cast<int>(image.size()), image.data()));
}

void CRoulettePackets::OnCaptchaUploaded(const uint8_t*, size_t) {
  auto* registration = OpenAs<ICaptchaRegisterWnd>(kWndCaptchaRegister);
  if (!registration) return;
  registration->SetSendButtonState(0);
  UIMessageBox(GetMsgStr(2880), kBoxKindOk, 1, kModeBoxCaption, 280, 120);
}

// A captcha window of the id takes a new picture of the key and size, hidden
// until the picture is whole.
void CRoulettePackets::PictureStart(int windowId, const uint8_t* key, size_t size) {
  UIWindow* window = MakeWnd(windowId);
  auto* captcha = dynamic_cast<ICaptchaImageWnd*>(window);
  if (!captcha) return;
  window->SetShow(false);
  captcha->Picture().Start(KeyAt(key), size);
}

void CRoulettePackets::PicturePiece(int windowId, const uint8_t* packet, size_t length) {
  const std::span<const uint8_t> body = VariableBody({packet, length}, kPieceHeader);
  auto* captcha = OpenAs<ICaptchaImageWnd>(windowId);
  if (body.empty() || !captcha) return;
  if (captcha->Picture().Append(KeyAt(packet + 4), body.subspan(kPieceHeader)) && captcha->Picture().Complete())
    captcha->OnPictureComplete();
}

void CRoulettePackets::OnChallengeStart(const uint8_t* packet, size_t length) {
  if (length < 8 || GetWnd(kWndMacroDetector)) return;
  PictureStart(kWndMacroDetector, packet + 4, LoadLeU16(packet + 2));
}

void CRoulettePackets::OnChallengePiece(const uint8_t* packet, size_t length) {
  PicturePiece(kWndMacroDetector, packet, length);
}

void CRoulettePackets::OnChallengeState(const uint8_t* packet, size_t length) {
  UIWindow* window = GetWnd(kWndMacroDetector);
  if (length < 7 || !window) return;
  window->SetShow(true);
  if (auto* challenge = dynamic_cast<ICaptchaImageWnd*>(window))
    challenge->SetChallengeState(packet[2], LoadLeI32(packet + 3));
}

void CRoulettePackets::OnPreviewStart(const uint8_t* packet, size_t length) {
  if (length < 12) return;
  const int32_t result = LoadLeI32(packet + 2);
  if (result == 1) ShowChatLine(kWrongCaptchaId, kChatRed);
  if (result != 0) return;
  PictureStart(kWndCaptchaPreview, packet + 8, LoadLeU16(packet + 6));
}

void CRoulettePackets::OnPreviewPiece(const uint8_t* packet, size_t length) {
  PicturePiece(kWndCaptchaPreview, packet, length);
}

void CRoulettePackets::OnReportCandidates(const uint8_t* packet, size_t length) {
  const int count = ListRecordCount(packet, length, 4, 4);
  auto* reporter = OpenAs<IMacroReporterWnd>(kWndMacroReporter);
  if (count <= 0 || !reporter) return;
  for (int i = 0; i < count; ++i) reporter->AddCandidate(LoadLeI32(packet + 4 + 4 * i));
}

void CRoulettePackets::OnTitleChanged(const uint8_t* packet, size_t length) {
  if (length < 7 || packet[2] != 0) return;
  const int32_t titleId = LoadLeI32(packet + 3);
  SessionQuestData().titleId = titleId;
  if (const char* title = SessionQueries().GetTitleString(titleId))
    m_mode.NameCache().m_charInfos[static_cast<int>(SessionStatus().m_accountId)].fifthText =
        std::string(title).substr(0, kNameBytes);
  if (UIWindow* equip = GetWnd(kWndEquip)) equip->SendMsg(nullptr, kMsgRefresh);
}

void CRoulettePackets::OnCharacterInfo(const uint8_t* packet, size_t length) {
  if (length < 106) return;
  const int accountId = LoadLeI32(packet + 2);
  CharNameInfo& info = m_mode.NameCache().m_charInfos[accountId];
  info.name = MaskedFixedText(packet + 6, kNameBytes);
  info.partyName = MaskedFixedText(packet + 30, kNameBytes);
  info.guildName = MaskedFixedText(packet + 54, kNameBytes);
  info.positionTitle = MaskedFixedText(packet + 78, kNameBytes);
  m_mode.NameCache().m_accountNames[accountId] = info.name;
  const int32_t titleId = LoadLeI32(packet + 102);
  // The session's title id is the player's own: another player's packet
  // only fills that player's entry.
  if (accountId == SessionStatus().m_accountId) SessionQuestData().titleId = titleId;
  if (const char* title = SessionQueries().GetTitleString(titleId))
    info.fifthText = std::string(title).substr(0, kNameBytes);
  m_mode.ForgetCharInfoRequest(accountId);
}
