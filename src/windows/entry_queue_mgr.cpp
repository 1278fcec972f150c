#include "windows/entry_queue_mgr.h"

#include <algorithm>

#include "app/chat_colour.h"
#include "app/lua_bridge.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "session/session_instance.h"
#include "session/session_scripts.h"
#include "sound/sound_mgr.h"
#include "ui/chat_line.h"
#include "ui/msg_str.h"
#include "ui/tagged_records.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/queue/entry_queue_wnds.h"
#include "windows/windows_host.h"

namespace {

CEntryQueueMgr* s_instance = nullptr;
CEntryQueueMgr::WavePlayer s_wavePlayer = nullptr;

constexpr size_t kNameBytes = CEntryQueueMgr::kNameBytes;
constexpr uint32_t kQueueLineColour = 0x4763FF;
constexpr uint32_t kCancelLineColour = 0x0000FF;

// Snapshot tags.
constexpr uint16_t kTagBegin = 6500, kTagEnd = 6501, kTagEntryId = 6511, kTagInQueue = 6512, kTagLastQueueName = 6513,
                   kTagEnterName = 6514, kTagListLine = 6515, kTagStandByName = 6516, kTagStandByNumber1 = 6517,
                   kTagStandByNumber2 = 6518;

void Box(int msgId) { ShowWindowsMessageBox(GetMsgStr(msgId), kMessageBoxCaption, false, 280, 120); }

void PlayQueueWave(const char* name) {
  if (s_wavePlayer) {
    s_wavePlayer(name);
  } else {
    CSoundMgr::PlayWave(name, 0, 0, 0, 250, 40, 1.0f);
  }
}

std::string NameField(const uint8_t* p) { return std::string(plat::FixedTextView(p, kNameBytes)); }

// A request of the id followed by its fields.
std::vector<uint8_t> Request(uint16_t id) {
  std::vector<uint8_t> packet;
  plat::ByteWriter(packet).U16(id);
  return packet;
}

// The fixed length of each queue packet the game mode hands over.
struct QueueRoute {
  uint16_t id;
  size_t length;
  void (CEntryQueueMgr::*handler)(const uint8_t*, size_t);
};
constexpr QueueRoute kRoutes[] = {
    {kPacketQueueApplyResult, 27, &CEntryQueueMgr::OnApplyResult},
    {kPacketQueueStatus, 30, &CEntryQueueMgr::OnQueueStatus},
    {kPacketQueueCancelResult, 27, &CEntryQueueMgr::OnCancelResult},
    {kPacketQueueIgnored, 26, nullptr},
    {kPacketQueueNotice, 27, &CEntryQueueMgr::OnResultNotice},
    {kPacketQueueEnterReady, 50, &CEntryQueueMgr::OnEnterReady},
    {kPacketQueueEnterResult, 51, &CEntryQueueMgr::OnEnterResult},
    {kPacketQueueReset, 2, nullptr},
};

void PutI32(std::vector<uint8_t>& out, uint16_t tag, int32_t v) {
  uint8_t b[4];
  plat::StoreLe(b, v);
  MakeWindowStateRecord(&out, tag, b, 4);
}

int32_t ValueI32(std::span<const uint8_t> v) {
  uint8_t b[4] = {};
  std::copy_n(v.begin(), std::min<size_t>(v.size(), 4), b);
  return plat::LoadLe<int32_t>(b);
}

}  // namespace

EntryQueueEntry EntryQueueEntry::FromRecord(const EntryQueueRecord& r) {
  EntryQueueEntry e;
  e.id = r.id;
  e.queueName = r.names[0];
  e.displayName = r.names[1];
  e.sizeA = r.numbersA[0];
  e.sizeB = r.numbersA[1];
  std::copy_n(r.bytes.begin(), e.unused.size(), e.unused.begin());
  e.limitKind = r.bytes[4];
  e.limitValue1 = r.numbersB[0];
  e.limitValue2 = r.numbersB[1];
  e.detailText1 = r.texts[0];
  e.detailText2 = r.texts[1];
  e.detailText3 = r.texts[2];
  e.summaryText = r.texts[3];
  e.imageName = r.texts[4];
  return e;
}

CEntryQueueMgr::CEntryQueueMgr() = default;
CEntryQueueMgr::~CEntryQueueMgr() = default;

bool CEntryQueueMgr::CreateInstance() {
  if (s_instance) return false;
  s_instance = new CEntryQueueMgr();
  // The script calls "AddEntryQueue" once per queue, which reaches this
  // instance through GetInstance. A missing script leaves the table empty
  // (the call bridge has shown its box).
  if (SessionLive() && SessionScripts().m_luaBridge)
    CallLuaFunction(SessionScripts().m_luaBridge, "ReadEntryQueueList", "");
  return true;
}

void CEntryQueueMgr::DestroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

CEntryQueueMgr* CEntryQueueMgr::GetInstance() { return s_instance; }

void CEntryQueueMgr::SetWavePlayer(WavePlayer player) { s_wavePlayer = player; }

void CEntryQueueMgr::HandlePacket(const uint8_t* packet, size_t length) {
  if (!s_instance || length < 2) return;
  const uint16_t id = plat::LoadLeU16(packet);
  for (const QueueRoute& route : kRoutes) {
    if (route.id != id || length < route.length) continue;
    if (id == kPacketQueueReset) {
      s_instance->Reset();
    } else if (route.handler) {
      (s_instance->*route.handler)(packet, length);
    }
    return;
  }
}

bool CEntryQueueMgr::AddEntryQueue(const EntryQueueRecord& record) {
  return m_table.try_emplace(record.id, EntryQueueEntry::FromRecord(record)).second;
}

const EntryQueueEntry* CEntryQueueMgr::Find(int32_t id) const {
  const auto it = m_table.find(id);
  return it == m_table.end() ? nullptr : &it->second;
}

const EntryQueueEntry* CEntryQueueMgr::FindByQueueName(std::string_view name) const {
  for (const auto& [id, entry] : m_table)
    if (entry.queueName == name) return &entry;
  return nullptr;
}

// --- Requests ------------------------------------------------------------------

void CEntryQueueMgr::SendApplyRequest(int kind, std::string_view name) {
  std::vector<uint8_t> packet = Request(kPacketQueueApply);
  plat::ByteWriter w(packet);
  w.U16(static_cast<uint16_t>(kind));
  w.FixedText(name, kNameBytes);
  SendWindowPacket(packet);
}

void CEntryQueueMgr::SendCancelRequest() {
  if (!m_pCurEntry) return;
  std::vector<uint8_t> packet = Request(kPacketQueueCancel);
  plat::ByteWriter(packet).FixedText(m_pCurEntry->queueName, kNameBytes);
  SendWindowPacket(packet);
}

void CEntryQueueMgr::SendEnterReply(int answer) {
  if (answer == kQueueEnterNo) m_bInQueue = 0;
  if (!m_pCurEntry) return;
  std::vector<uint8_t> packet = Request(kPacketQueueEnterReply);
  plat::ByteWriter w(packet);
  w.U8(static_cast<uint8_t>(answer));
  w.FixedText(m_pCurEntry->queueName, kNameBytes);
  w.FixedText(m_szEnterName, kNameBytes);
  SendWindowPacket(packet);
}

void CEntryQueueMgr::SendQueueRequest() {
  if (!m_pCurEntry) return;
  std::vector<uint8_t> packet = Request(kPacketQueueRequest);
  plat::ByteWriter(packet).FixedText(m_pCurEntry->queueName, kNameBytes);
  SendWindowPacket(packet);
}

void CEntryQueueMgr::OnBattleButton() {
  if (m_bInQueue) {
    SendQueueRequest();
  } else {
    ToggleWindow(kWndEntryQueue);
  }
}

// --- Packets -------------------------------------------------------------------

void CEntryQueueMgr::QueueChatLine(int msgId, uint32_t colour) const {
  const std::string name = m_pCurEntry ? m_pCurEntry->displayName : std::string();
  ShowChatLine("[" + name + "]" + GetMsgStr(msgId), colour);
}

void CEntryQueueMgr::OnApplyResult(const uint8_t* packet, size_t) {
  const uint8_t result = packet[2];
  if (result == 1) {
    if (GetWnd(kWndEntryQueueStandBy)) {
      DeleteWnd(kWndEntryQueueStandBy);
    } else {
      MakeWnd(kWndEntryQueueStandBy);
    }
    SetLastQueueName(NameField(packet + 3));
    PlayQueueWave("se_btg_request.wav");
    QueueChatLine(2099, kQueueLineColour);
    m_bInQueue = 1;
    return;
  }
  static constexpr struct {
    uint8_t result;
    int msgId;
  } kBoxes[] = {{2, 2100}, {3, 2101}, {4, 2102}, {5, 2103},  {6, 2104},
                {7, 2105}, {8, 2106}, {9, 2108}, {10, 2107}, {15, 2109}};
  for (const auto& box : kBoxes)
    if (box.result == result) Box(box.msgId);
}

void CEntryQueueMgr::OnQueueStatus(const uint8_t* packet, size_t) {
  const std::string name = NameField(packet + 2);
  const int32_t count = plat::LoadLeI32(packet + 26);
  m_bInQueue = 1;
  UIWindow* standBy = GetWnd(kWndEntryQueueStandBy);
  if (!standBy) standBy = MakeWnd(kWndEntryQueueStandBy);
  if (!m_pCurEntry) m_pCurEntry = FindByQueueName(name);
  if (auto* wnd = dynamic_cast<UIEntryQueueStandByWnd*>(standBy); wnd && m_pCurEntry)
    wnd->SetQueueStatus(name, m_pCurEntry->sizeA + m_pCurEntry->sizeB, count);
  DeleteWnd(kWndEntryQueue);
}

void CEntryQueueMgr::OnCancelResult(const uint8_t* packet, size_t) {
  switch (packet[2]) {
    case 1:
      Box(2110);
      DeleteWnd(kWndEntryQueueStandBy);
      m_bInQueue = 0;
      break;
    case 3:
      Box(2111);
      break;
    case 11:
      Box(2112);
      break;
    case 14:
      Box(2113);
      DeleteWnd(kWndEntryQueueStandBy);
      m_bInQueue = 0;
      break;
    default:
      break;
  }
  QueueChatLine(2114, kCancelLineColour);
  m_pCurEntry = nullptr;
}

void CEntryQueueMgr::OnResultNotice(const uint8_t* packet, size_t) {
  if (packet[2] == 3) Box(2111);
  if (packet[2] == 11) Box(2112);
}

void CEntryQueueMgr::OnEnterReady(const uint8_t* packet, size_t) {
  SetLastQueueName(NameField(packet + 2));
  SetEnterName(NameField(packet + 2 + kNameBytes));
  if (GetWnd(kWndEntryQueueRequest)) {
    DeleteWnd(kWndEntryQueueRequest);
    return;
  }
  MakeWnd(kWndEntryQueueRequest);
  PlayQueueWave("se_btg_ready.wav");
  QueueChatLine(2115, kQueueLineColour);
}

void CEntryQueueMgr::OnEnterResult(const uint8_t* packet, size_t) {
  if (packet[2] == 1) PlayQueueWave("se_btg_forward.wav");
}

void CEntryQueueMgr::Reset() {
  m_pCurEntry = nullptr;
  m_bInQueue = 0;
}

void CEntryQueueMgr::SetLastQueueName(std::string_view name) {
  m_szLastQueueName = std::string(name.substr(0, std::min(name.size(), kNameBytes)));
  m_szLastQueueName.resize(std::min(m_szLastQueueName.find('\0'), m_szLastQueueName.size()));
}

void CEntryQueueMgr::SetEnterName(std::string_view name) {
  m_szEnterName = std::string(name.substr(0, std::min(name.size(), kNameBytes)));
  m_szEnterName.resize(std::min(m_szEnterName.find('\0'), m_szEnterName.size()));
}

// --- Replay snapshot -------------------------------------------------------------

std::vector<uint8_t> CEntryQueueMgr::GetEntryQueueSnapshot() const {
  std::vector<uint8_t> out;
  MakeWindowStateRecord(&out, kTagBegin, nullptr, 0);
  if (m_pCurEntry) PutI32(out, kTagEntryId, m_pCurEntry->id);
  MakeWindowStateRecord(&out, kTagInQueue, &m_bInQueue, 1);
  if (!m_szLastQueueName.empty())
    MakeWindowStateRecord(&out, kTagLastQueueName, m_szLastQueueName.data(), m_szLastQueueName.size());
  if (!m_szEnterName.empty()) MakeWindowStateRecord(&out, kTagEnterName, m_szEnterName.data(), m_szEnterName.size());
  if (auto* queue = dynamic_cast<UIEntryQueueWnd*>(GetWnd(kWndEntryQueue)))
    PutI32(out, kTagListLine, queue->GetSelectedLine());
  if (auto* standBy = dynamic_cast<UIEntryQueueStandByWnd*>(GetWnd(kWndEntryQueueStandBy))) {
    PutI32(out, kTagStandByNumber1, standBy->m_number1);
    PutI32(out, kTagStandByNumber2, standBy->m_number2);
    MakeWindowStateRecord(&out, kTagStandByName, standBy->m_queueName.data(), standBy->m_queueName.size());
  }
  MakeWindowStateRecord(&out, kTagEnd, nullptr, 0);
  return out;
}

int CEntryQueueMgr::ApplyEntryQueueSnapshot(std::span<const uint8_t> bytes) {
  int32_t number1 = 0, number2 = 0;
  return WalkTaggedChunk(bytes, kTagBegin, {kTagEnd}, [&](uint16_t tag, std::span<const uint8_t> v) {
    const std::string_view text(reinterpret_cast<const char*>(v.data()), v.size());
    switch (tag) {
      case kTagEntryId:
        if (const EntryQueueEntry* entry = Find(ValueI32(v))) m_pCurEntry = entry;
        break;
      case kTagInQueue:
        if (!v.empty()) m_bInQueue = v[0];
        break;
      case kTagLastQueueName:
        SetLastQueueName(text);
        break;
      case kTagEnterName:
        SetEnterName(text);
        break;
      case kTagListLine:
        if (UIWindow* queue = GetWnd(kWndEntryQueue)) queue->SendMsg(nullptr, kMsgEntryQueueLine, 0, ValueI32(v));
        break;
      case kTagStandByNumber1:
        number1 = ValueI32(v);
        break;
      case kTagStandByNumber2:
        number2 = ValueI32(v);
        break;
      case kTagStandByName:
        if (auto* standBy = dynamic_cast<UIEntryQueueStandByWnd*>(GetWnd(kWndEntryQueueStandBy)))
          standBy->SetQueueStatus(std::string(text), number1, number2);
        break;
      default:
        break;
    }
  });
}
