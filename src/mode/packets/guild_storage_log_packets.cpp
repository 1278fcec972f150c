// The guild storage log (0x09DA): one or more packets of result 0 carry the
// entries, a final one of result 1 completes the log and opens the window;
// any other result tells why there is no log and empties it.

#include <algorithm>
#include <string>

#include "mode/packets/guild_packets.h"
#include "platform/byte_reader.h"
#include "session/item_data.h"
#include "ui/chat_line.h"
#include "ui/msg_str.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/social/guild_storage_log.h"

namespace {

using plat::FixedTextView;
using plat::LoadLeI16;
using plat::LoadLeI32;
using plat::LoadLeU16;
using plat::LoadLeU32;

constexpr size_t kHeader = 8;
constexpr size_t kEntrySize = 83;
constexpr int kMsgNoRight = 2543;
constexpr int kMsgFailed = 1816;
constexpr size_t kLineBuffer = 250;

SGuildStorageLogEntry ReadEntry(const uint8_t* e) {
  SGuildStorageLogEntry entry;
  entry.m_logId = LoadLeI32(e);
  entry.m_amount = LoadLeU32(e + 6);
  entry.m_action = e[10];
  entry.m_refine = LoadLeI32(e + 11);
  entry.m_identified = e[23];
  entry.m_itemType = LoadLeI16(e + 24);
  for (int i = 0; i < 4; ++i) entry.m_cards[i] = LoadLeU16(e + 26 + 2 * i);
  entry.m_charName = std::string(FixedTextView(e + 34, 24));
  entry.m_timeText = std::string(FixedTextView(e + 58, 24));
  entry.m_attribute = e[82];
  CItemData item;
  item.Clear();
  item.SetItemId(LoadLeU16(e + 4));
  item.m_identified = entry.m_identified;
  item.m_type = entry.m_itemType;
  item.m_refine = entry.m_refine;
  for (int i = 0; i < 4; ++i) item.m_cards[i] = entry.m_cards[i];
  entry.m_itemName = item.GetItemName();
  return entry;
}

}  // namespace

void CGuildPackets::OnGuildStorageLog(const uint8_t* bytes, size_t size) {
  const std::span<const uint8_t> packet(bytes, size);
  if (packet.size() < kHeader) return;
  const size_t length = LoadLeU16(packet.data() + 2);
  if (length < kHeader || length > packet.size()) return;
  const int result = LoadLeI16(packet.data() + 4);
  GuildStorageLog& log = GetGuildStorageLog();
  if (result != 0 && result != 1) {
    std::string line = GetMsgStr(result == 2 ? kMsgNoRight : kMsgFailed);
    if (line.size() >= kLineBuffer) line.resize(kLineBuffer - 1);
    ShowChatLine(line, kChatRed);
    log.Clear();
    return;
  }
  // The count field is the server's word; only the entries the packet
  // really holds are read.
  const int announced = LoadLeI16(packet.data() + 6);
  const size_t held = (length - kHeader) / kEntrySize;
  const size_t count = announced < 0 ? 0 : std::min(static_cast<size_t>(announced), held);
  for (size_t i = 0; i < count; ++i) log.all.push_back(ReadEntry(packet.data() + kHeader + i * kEntrySize));
  if (result == 1) {
    log.SortAndSplit();
    MakeWnd(kWndGuildStorageLog);
  }
}
