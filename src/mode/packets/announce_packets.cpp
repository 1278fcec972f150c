#include "mode/packets/announce_packets.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/chat_colour.h"
#include "app/globals.h"
#include "mode/packets/item_records.h"
#include "mode/packets/map_packet_helpers.h"
#include "mode/packets/notice_lines.h"
#include "mode/packets/packet_body.h"
#include "platform/byte_reader.h"
#include "platform/clock.h"
#include "platform/host_file.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "session/item_data.h"
#include "session/session_inventory.h"
#include "session/session_records.h"
#include "ui/balloon_text.h"
#include "ui/text_helpers.h"
#include "world/game_mode_state.h"
#include "world/mode_balloons.h"

namespace {

using plat::LoadLeI16;
using plat::LoadLeU16;
using plat::LoadLeU32;

constexpr size_t kNameBytes = 24;
constexpr int kBalloonWidth = 72;
constexpr uint32_t kBalloonColour = kChatLightOrange;
constexpr int kMsgObtained = 1628;
constexpr int kMsgObtainedNoSource = 1868;
constexpr int kMsgRefined = 3271;
constexpr int kMsgRefineFailed = 3272;
constexpr int kMsgMailItemAdded = 2594;
// The texts of the mail-item refusals, results 1 to 4.
constexpr int kMailItemRefusals[] = {2630, 2629, 2697, 2699};
constexpr size_t kPackageEntry = 8;
constexpr char kPackageFolder[] = "PackageItemTest";
// What the package test logs may take of the disk. Each log the server sends
// is a new file (of at most about 600 KB: the packet bounds its lines);
// once the folder holds this many files or bytes no more are written.
constexpr size_t kMaxPackageLogs = 256;
constexpr int64_t kMaxPackageLogBytes = int64_t{16} << 20;

// The bytes [at, at + n) of the packet as a text (cut to the packet), up to
// its first zero.
std::string Field(std::span<const uint8_t> body, size_t at, size_t n) {
  if (at >= body.size()) return {};
  return NoticeText(body.data() + at, std::min(n, body.size() - at));
}

// The item's base name as the item windows give it (a single space when the
// table has none).
std::string BaseName(int itemId) {
  CItemData item;
  item.SetItemId(itemId);
  char name[256] = {};
  item.GetBaseName(name, sizeof name);
  return name;
}

std::string BaseFileName(int itemId) {
  std::string text = BaseName(itemId);
  MakeValidFileName(text);  // a table name never leaves the log folder
  return text;
}

// The files in the log folder and their bytes.
struct FolderUse {
  size_t files = 0;
  int64_t bytes = 0;
};

FolderUse UseOf(const std::string& folder) {
  FolderUse use;
  std::vector<plat::DirEntry> entries;
  if (!plat::ListDirectory(folder + "\\*.*", entries)) return use;
  for (const plat::DirEntry& entry : entries) {
    if (entry.isDirectory) continue;
    ++use.files;
    use.bytes += std::max<int64_t>(plat::GetFileSize(folder + "\\" + entry.name), 0);
  }
  return use;
}

}  // namespace

std::span<const PacketRoute<CAnnouncePackets>> CAnnouncePackets::Routes() {
  using C = CAnnouncePackets;
  static constexpr PacketRoute<C> kRoutes[] = {{0x07FD, &C::OnItemObtained},
                                               {0x0ADA, &C::OnItemRefined},
                                               {0x0A05, &C::OnMailItemAdded},
                                               {0x0A31, &C::OnPackageTestLog}};
  return kRoutes;
}

void CAnnouncePackets::Announce(const std::string& text, uint32_t colour) {
  NoticeLine(text, colour);
  UITransBalloonText* balloon = mappk::TouchNoticeBalloon(m_game);
  if (!balloon) return;
  balloon->m_lines.clear();
  balloon->m_lineColours.clear();
  balloon->SetText(text, kBalloonWidth);
  balloon->Move(mappk::TopBalloonX(balloon), mappk::kTopBalloonY);
  balloon->SetTextColor(kBalloonColour);
  balloon->SetBackdropColor(0);
}

void CAnnouncePackets::OnItemObtained(const uint8_t* packet, size_t length) {
  const std::span<const uint8_t> body = VariableBody({packet, length}, 8);
  if (body.empty()) return;
  const uint8_t kind = packet[4];
  const std::string item = NoticeItemName(LoadLeU16(packet + 5));
  // A name length below 0 is no name; one past the packet is cut to it.
  const size_t n = static_cast<size_t>(std::max<int>(static_cast<int8_t>(packet[7]), 0));
  const std::string name = Field(body, 8, n);
  const size_t after = std::min(body.size(), 8 + n);
  std::string source;
  if (kind == 0 && after + 3 <= body.size()) source = NoticeItemName(LoadLeU16(body.data() + after + 1));
  if (kind == 1 && after < body.size()) source = Field(body, after + 1, body[after]);
  const std::string line =
      kind == 2 ? NoticeFormat(kMsgObtainedNoSource, {name, item}) : NoticeFormat(kMsgObtained, {name, source, item});
  Announce(line, kChatYellow);
}

void CAnnouncePackets::OnItemRefined(const uint8_t* packet, size_t length) {
  if (length < 30) return;
  const std::string name = NoticeText(packet + 2, kNameBytes);
  const std::string item = NoticeItemName(LoadLeU16(packet + 26));
  const int msg = packet[29] == 1 ? kMsgRefined : kMsgRefineFailed;
  Announce(NoticeFormat(msg, {name, std::to_string(packet[28]), item}), kChatLightOrange);
}

void CAnnouncePackets::OnMailItemAdded(const uint8_t* packet, size_t length) {
  if (length < 53) return;
  const uint8_t result = packet[2];
  if (result != 0) {
    if (result <= std::size(kMailItemRefusals)) NoticeMsg(kMailItemRefusals[result - 1], kChatLightYellow);
    return;
  }
  CItemData item;
  item.m_index = LoadLeI16(packet + 3);
  item.m_count = LoadLeI16(packet + 5);
  item.SetItemId(LoadLeU16(packet + 7));
  item.m_type = packet[9];
  item.m_identified = packet[10];
  item.m_damaged = packet[11];
  item.m_refine = packet[12];
  for (int i = 0; i < kItemCardSlots; ++i) item.m_cards[i] = LoadLeU16(packet + 13 + 2 * i);
  ReadItemOptions(packet + 21, &item);
  item.m_inExtraTab = packet[48];
  item.m_location = static_cast<int32_t>(LoadLeU32(packet + 49));
  // The slot that holds the same inventory item grows; else a free one takes it.
  SessionRecords().RemovePendingItem(item);
  SessionInventory().RemoveInventoryItemAmount(item.m_index, item.m_count);
  SessionRecords().PendingItemWord() = LoadLeU16(packet + 46);
  NoticeMsg(kMsgMailItemAdded, kChatLightYellow);
}

void CAnnouncePackets::OnPackageTestLog(const uint8_t* packet, size_t length) {
  const std::span<const uint8_t> body = VariableBody({packet, length}, 6);
  if (body.empty()) return;
  const std::string folder = g_programFolder + "\\" + kPackageFolder;
  if (!plat::IsDirectory(folder) && !plat::CreateDirectory(folder)) return;
  const FolderUse use = UseOf(folder);
  if (use.files >= kMaxPackageLogs || use.bytes >= kMaxPackageLogBytes) {
    if (!m_packageLogsFull)
      TOLV_LOG(kWarning, "packet", "package test logs: %s holds %zu files of %lld bytes; no more logs are written",
               folder.c_str(), use.files, static_cast<long long>(use.bytes));
    m_packageLogsFull = true;
    return;
  }
  m_packageLogsFull = false;
  const plat::LocalTime today = plat::GetLocalTime();
  const std::string stem = folder + "\\" + BaseFileName(LoadLeU16(packet + 4)) + "(" + std::to_string(today.year) +
                           "_" + std::to_string(today.month) + "_" + std::to_string(today.day) + ")";
  std::string text = "============================START============================\n";
  int64_t total = 0;
  for (size_t at = 6; at + kPackageEntry <= body.size(); at += kPackageEntry) {
    const uint8_t* entry = body.data() + at;
    const int32_t count = static_cast<int32_t>(LoadLeU32(entry + 4));
    text += BaseName(LoadLeU16(entry)) + "\t\t\t" + std::to_string(count) + "\t(" +
            std::to_string(LoadLeU16(entry + 2)) + ")\n";
    total += count;
  }
  text += "============================END============================\n";
  text += "Unpacked " + std::to_string(static_cast<int32_t>(total)) + " Packages\n";
  // Each log is a new file, the first name nothing has (a link neither): a
  // log never replaces a file or writes through a link. Every name taken is
  // an entry of the folder: fewer than the limit are tried.
  std::string path = stem + ".txt";
  for (int n = 1; plat::WriteNewFile(path, text) == plat::NewFile::kTaken; ++n)
    path = stem + "_" + std::to_string(n) + ".txt";
}
