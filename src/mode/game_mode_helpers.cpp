// Small operations of the game mode that the life cycle, the requests, the
// chat commands and the packet handlers call: the name lookups and their
// paced requests, the administrators' automatic chat log, the drag record,
// the ground cursor, the reset of the world's objects on a move within the
// same map, and the location and weight texts.

#include <cstdio>
#include <cstring>

#include "3dlib/view.h"
#include "3dlib/world.h"
#include "app/globals.h"
#include "mode/game_mode.h"
#include "platform/byte_writer.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "resource/file.h"
#include "session/character_numbers.h"
#include "session/session_status.h"
#include "ui/chat_line.h"
#include "ui/msg_str.h"
#include "world/mode_drag.h"
#include "world/mode_names.h"
#include "world/mode_picking.h"
#include "world/mode_social.h"
#include "world/mouse_pointer.h"
#include "world/player.h"
#include "world/weather.h"

namespace {

constexpr uint16_t kCharInfoRequest = 0x096A;
constexpr uint16_t kCharNameRequest = 0x0368;
constexpr int kRequestNameArrived = 140;
constexpr int kMsgOverweight = 307;

void SendIdRequest(CGameMode& mode, uint16_t packetId, int id) {
  plat::ByteWriter packet;
  packet.U16(packetId);
  packet.I32(id);
  mode.SendPacket(packet.Data().data(), packet.Size());
}

// True when the last request for the id is at least 2500 ms old (or none was
// made); then stamps the time.
bool PaceRequest(std::map<int, uint32_t>& times, int id) {
  const uint32_t now = plat::GetTickMs();
  auto it = times.find(id);
  if (it != times.end() && now - it->second < CGameMode::kNameRequestMs) return false;
  times[id] = now;
  return true;
}

bool IsAdmin() { return SessionStatus().IsAdminOnType7(7); }

}  // namespace

// --- Names -------------------------------------------------------------------

void CGameMode::RequestCharInfo(int actorId) {
  if (actorId == 0 || !PaceRequest(NameCache().m_charInfoRequestTimes, actorId)) return;
  SendIdRequest(*this, kCharInfoRequest, actorId);
  NameCache().m_charInfos[actorId] = CharNameInfo{};
}

void CGameMode::RequestCharName(int charId) {
  if (charId == 0 || !PaceRequest(NameCache().m_charNameRequestTimes, charId)) return;
  SendIdRequest(*this, kCharNameRequest, charId);
}

void CGameMode::ForgetCharNameRequest(int charId) { NameCache().m_charNameRequestTimes.erase(charId); }
void CGameMode::ForgetCharInfoRequest(int actorId) { NameCache().m_charInfoRequestTimes.erase(actorId); }

std::string CGameMode::GetCharName(int charId) {
  auto it = NameCache().m_charNames.find(charId);
  if (it != NameCache().m_charNames.end()) return it->second;
  RequestCharName(charId);
  return std::string();
}

CharNameInfo& CGameMode::GetCharInfo(int id) {
  static CharNameInfo empty;
  auto it = NameCache().m_charInfos.find(id);
  if (it != NameCache().m_charInfos.end()) return it->second;
  RequestCharInfo(id);
  empty = CharNameInfo{};  // a caller may have written into it
  return empty;
}

void CGameMode::NotifyNameWaiter(int charId, const std::string& name) {
  auto it = NameCache().m_nameWaiters.find(charId);
  if (it == NameCache().m_nameWaiters.end()) return;
  const int value = it->second;
  NameCache().m_nameWaiters.erase(it);
  SendMsg(kRequestNameArrived, reinterpret_cast<intptr_t>(name.c_str()), value, 0, 0);
}

void CGameMode::RemovePickupRequest(int itemId) {
  for (auto it = Picking().m_pickupQueue.begin(); it != Picking().m_pickupQueue.end(); ++it) {
    if (*it != itemId) continue;
    Picking().m_pickupQueue.erase(it);
    return;
  }
}

// --- Drag and cursor ---------------------------------------------------------

void CGameMode::ClearDrag() { Drag().m_drag = DragState{}; }

void CGameMode::ShowGroundCursor(float x, float z, int red) {
  if (!m_mousePointer) return;
  const float xz[2] = {x, z};
  m_mousePointer->SendMsg(nullptr, CMousePointer::kMsgShowAt, reinterpret_cast<intptr_t>(xz), red, 0, 0);
}

void CGameMode::ResetWorldObjects() {
  if (!m_world) return;
  m_world->ClearObjects();
  m_mousePointer = nullptr;  // it went with the objects
  m_world->CreatePlayer();
  m_world->PlaceMapEffects();
  g_weather.ForgetEffect();
  CreateCursorObject();
  if (m_view)
    if (const CGameActor* player = Player()) m_view->m_dest = player->GetPos();
}

// --- Automatic chat log --------------------------------------------------------

void CGameMode::StartChatLog() {
  if (!IsAdmin()) return;
  Social().m_chatLogLines = 0;
  const std::string folder = (g_programFolder.empty() ? std::string(".") : g_programFolder) + "\\Chat";
  if (!plat::FileExists(folder) && !plat::CreateDirectory(folder)) return;
  std::string name = folder + "\\Chat.txt";
  for (int counter = 1; plat::FileExists(name) && counter < 1000; ++counter) {
    char numbered[32];
    std::snprintf(numbered, sizeof numbered, "\\Chat%03d.txt", counter);
    name = folder + numbered;
  }
  g_gameModeGlobals.chatLogName = name;
}

void CGameMode::CloseAutoChatLog() {
  // Every line is written and closed at once: nothing stays open.
}

int CGameMode::WriteChatLog(const char* line) {
  const std::string& name = g_gameModeGlobals.chatLogName;
  if (!IsAdmin() || !line || name.empty()) return 0;
  ++Social().m_chatLogLines;
  std::string contents;
  {
    CFile old;
    if (old.Open(name, 0, false, true) && old.GetLength() > 0) {
      contents.resize(old.GetLength());
      if (!old.Read(contents.data(), old.GetLength())) contents.clear();
    }
  }
  contents.append(line, std::strlen(line) + 1);  // with its terminating zero
  contents += "\r\n";
  CFile file;
  if (!file.Open(name, 1, false, true)) return 0;
  file.Write(contents.data(), static_cast<uint32_t>(contents.size()));
  file.Close();
  return 1;
}

// --- Texts -------------------------------------------------------------------

std::string CGameMode::GetLocationText() const {
  std::string map = m_mapName;
  if (map.size() > 4) map.resize(map.size() - 4);
  int x = 0, y = 0;
  GetPlayerCell(&x, &y);
  return "Location: " + map + " ( " + std::to_string(x) + " , " + std::to_string(y) + " )";
}

bool CGameMode::IsOverweight90() {
  const CCharacterNumbers& n = SessionStatus().Numbers();
  const int64_t limit = n.maxWeight < 2 ? 1 : n.maxWeight;
  if (int64_t{n.weight} * 100 / limit < 90) return false;
  RaiseChatWindow();
  ShowChatLine(GetMsgStr(kMsgOverweight), kChatRed);
  return true;
}
