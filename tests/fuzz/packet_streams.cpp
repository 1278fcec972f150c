#include "packet_streams.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "3dlib/device.h"
#include "3dlib/renderer.h"
#include "3dlib/tex_mgr.h"
#include "app/globals.h"
#include "app/mode_mgr.h"
#include "client/hooks.h"
#include "client/managers.h"
#include "fuzz_support.h"
#include "mode/game_mode.h"
#include "mode/mode_hosts.h"
#include "mode/requests/npc_talk_requests.h"
#include "net/frame_timer.h"
#include "net/packet_length_table.h"
#include "net/packet_writer.h"
#include "net/replay_mgr.h"
#include "net/tolv_connection.h"
#include "platform/gfx_record.h"
#include "platform/message_box.h"
#include "platform/registry.h"
#include "resource/file_mgr.h"
#include "resource/res_mgr.h"
#include "session/character_info.h"
#include "session/session_instance.h"
#include "session/session_name_tables.h"
#include "session/session_skills.h"
#include "support/temp_dir.h"
#include "tools/actor_sprite_writer.h"
#include "tools/default_data_writer.h"
#include "tools/login_data_writer.h"
#include "tools/map_generator.h"
#include "ui/msg_str.h"
#include "ui/window_mgr.h"
#include "windows/feature_windows_install.h"
#include "windows/windows_install.h"

namespace fuzz {
namespace {

// The receive queue is the connection's own; a class derived from it may
// name the member, and the pointer to it reaches the one connection.
struct ReceiveQueue : CConnection {
  static constexpr CByteQueue CConnection::*kMember = &ReceiveQueue::m_recvQueue;
};

void PutCell(Bytes& p, size_t at, int x, int y, int dir) {
  p[at] = static_cast<uint8_t>(x >> 2);
  p[at + 1] = static_cast<uint8_t>((x & 3) << 6 | y >> 4);
  p[at + 2] = static_cast<uint8_t>((y & 15) << 4 | dir);
}

void Put16(Bytes& p, size_t at, uint32_t v) {
  p[at] = static_cast<uint8_t>(v);
  p[at + 1] = static_cast<uint8_t>(v >> 8);
}

void Put32(Bytes& p, size_t at, uint32_t v) {
  for (size_t i = 0; i < 4; ++i) p[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

Bytes Concat(const std::vector<Bytes>& parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes Walk(int32_t id, int x, int y, int tx, int ty, uint32_t start) {
  return PacketWriter(0x0086)
      .I32(id)
      .U8(static_cast<uint32_t>(x >> 2))
      .U8(static_cast<uint32_t>((x & 3) << 6 | y >> 4))
      .U8(static_cast<uint32_t>((y & 15) << 4 | tx >> 6))
      .U8(static_cast<uint32_t>((tx & 63) << 2 | ty >> 8))
      .U8(static_cast<uint32_t>(ty))
      .U8(0x88)
      .U32(start)
      .Finish();
}

// A record of 32 bytes: a small number, an actor, a name.
Bytes Record(int i) {
  return PacketWriter(0)
      .U16(static_cast<uint32_t>(i + 1))
      .I32(kActorIds[static_cast<size_t>(i) % std::size(kActorIds)])
      .Fixed("Wanderer", 24)
      .U16(1)
      .Finish();
}

// 155-byte character slot record.
Bytes CharRecord(int32_t charId, uint8_t slot, std::string_view name, int job) {
  Bytes record(CharacterInfo::kSize, 0);
  Put32(record, 0, static_cast<uint32_t>(charId));
  Put32(record, 50, 100);  // hit points
  Put32(record, 54, 120);
  Put16(record, 64, static_cast<uint32_t>(job));
  std::copy(name.begin(), name.end(), record.begin() + 88);
  record[118] = slot;
  const std::string_view map = "prontera.gat";
  std::copy(map.begin(), map.end(), record.begin() + 122);
  return record;
}

// 160-byte server record: an address no harness can reach, a name, a load.
Bytes ServerRecord(std::string_view name, uint16_t port) {
  Bytes out =
      PacketWriter(0).U8(127).U8(0).U8(0).U8(1).U16(port).Fixed(name, 20).U16(3).U16(0).U16(1).Fixed("", 128).Finish();
  return Bytes(out.begin() + 2, out.end());
}

// A move to another map server at a documentation address, by address alone
// (0x0092) or with host text to look up (0x0ac7): the mode disconnects, and
// its connect (and lookup) meet the harness's outbound block.
Bytes MapServerMove(uint16_t id) {
  PacketWriter w(id);
  w.Fixed("fuzzmap.gat", 16).U16(kStartX).U16(kStartY).U8(192).U8(0).U8(2).U8(1).U16(5121);
  if (id == 0x0ac7) w.Fixed("map.example.invalid:5121", 128);
  return w.Finish();
}

// The replies of the account and character servers the login mode handles.
constexpr uint16_t kLoginReplyIds[] = {0x006b, 0x082d, 0x09a0, 0x099d, 0x0448, 0x028b, 0x020d, 0x006d, 0x006e, 0x006f,
                                       0x0070, 0x0828, 0x082a, 0x082c, 0x006c, 0x02ca, 0x0071, 0x0ac5, 0x0073, 0x02eb,
                                       0x01dc, 0x0ac9, 0x0ac4, 0x006a, 0x083e, 0x09a5, 0x0081, 0x0074, 0x0aca, 0x01be,
                                       0x023d, 0x01f1, 0x01c7, 0x01b5, 0x0986, 0x0ade, 0x08b9, 0x0ae9, 0x08bb, 0x08bd,
                                       0x08bf, 0x08c4, 0x08c6, 0x028e, 0x0290, 0x08fd, 0x08e3, 0x08d5, 0x0840, 0x0069};

// Every object the world makes (an actor, the cursor, a map effect) wears
// the sprite of one NPC class until its own look is set, and every class
// the job-name table does not know (the scripts that fill it do not run
// here) has the table's default name, in the NPCs' or the monsters' folder.
// The default data holds none of them, so those objects would have no
// figure to draw or animate. The working folder gets the guide's figure
// under those names.
void WritePlaceholderSprites(const std::string& dataFolder) {
  constexpr int kPlaceholderClass = 46;
  const std::string name = SessionNameTables().GetJobClassName(kPlaceholderClass);
  if (name.empty()) return;
  const std::filesystem::path sprites = std::filesystem::path(dataFolder) / "sprite";
  const std::filesystem::path figures = sprites / "몬스터";
  for (const std::filesystem::path& folder : {sprites / "npc", figures}) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    for (const char* type : {".spr", ".act"})
      std::filesystem::copy_file(figures / (std::string("meadow_guide") + type), folder / (name + type),
                                 std::filesystem::copy_options::skip_existing, ignored);
  }
}

}  // namespace

struct ProgramObjects::Folder {
  testsupport::TempDir dir;
  testsupport::ScopedWorkingFolder cwd{dir.Path()};
  std::string registry;
  std::set<std::string> made;  // what the folder holds before any input
  // The folder's modification time once it holds only what it was made with:
  // a time long past, which making or removing an entry in it replaces with
  // the present one (see ResetProcessState).
  std::filesystem::file_time_type unwritten =
      std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365);
};

ProgramObjects& ProgramObjects::Get() {
  static ProgramObjects objects;
  return objects;
}

ProgramObjects::ProgramObjects() : m_folder(std::make_unique<Folder>()) {
  Init();  // before anything runs: no outbound access
  const testsupport::TempDir& dir = m_folder->dir;
  // The game saves settings in its registry (name balloons, the shop's
  // page): into the process's folder, where each input starts it empty.
  setenv("XDG_CONFIG_HOME", dir.File("config").c_str(), 1);
  m_folder->registry = plat::RegistryFolder();
  plat::ReloadRegistry();
  std::filesystem::create_directories(dir.File("data"));
  std::string error;
  if (!tools::WriteDefaultData(dir.File("data"), dir.Path(), &error)) {
    std::fprintf(stderr, "packet harness: no default data: %s\n", error.c_str());
    std::abort();
  }
  tools::MapSpec spec;
  spec.name = "fuzzmap";
  spec.tilesX = spec.tilesZ = 20;
  spec.models = tools::RingOfModels(2, 30);
  tools::WriteMap(dir.File("data"), spec);
  const std::string texts = tools::MakeMsgStringTable();
  LoadMsgStringTableFromBuffer(texts.data(), texts.size());

  // The one connection is made here so that it outlives whatever a harness
  // keeps for the whole process (statics end in the reverse order).
  (void)CTolvConnection::GetInstance();
  InstallClientHooks();
  CFileMgr::CreateInstance();
  InitFrameTimer(60);
  CResMgr::CreateInstance();
  InstallResourceHooks();
  CTexMgr::CreateInstance();
  auto device = std::make_unique<plat::GfxRecordDevice>(kWidth, kHeight);
  device->SetLogging(false);
  g_3dDevice.InitializeWithDevice(std::move(device), 0);
  g_renderer = g_3dDevice.InitRenderer();
  g_renderer->SetViewport(kWidth, kHeight);
  // The program's folder, which the start-up takes from the working folder:
  // handlers write their logs below it.
  g_programFolder = dir.Path();
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    m_folder->made.insert(entry.path().filename().string());
}

ProgramObjects::~ProgramObjects() {
  if (g_renderer) DeleteRenderer(g_renderer);
  g_renderer = nullptr;
  g_3dDevice.DestroyObjects();
  CTexMgr::DestroyInstance();
  CResMgr::DestroyInstance();
  CFileMgr::DestroyInstance();
  ClearClientHooks();
  ClearMsgStringTable();
}

ProgramObjects::Session::Session() {
  CReplayMgr::CreateInstance();
  // As in the program: the session first, since some managers read its
  // tables when they are made.
  CreateSession();
  // The sprite names of classes and sexes, as the start-up's table loading
  // fills them: without them the player's look names files that no data
  // holds, searched for on disk at every arrival.
  SessionNameTables().LoadNameAndSoundTables();
  WritePlaceholderSprites(Get().m_folder->dir.File("data"));
  (void)CreateManagers();
  UIWindowMgr::CreateInstance();
  UIWindowMgr& windows = *UIWindowMgr::GetInstance();
  windows.SetScreenSize(kWidth, kHeight);
  windows.SetHeadlessBoxes(true);
  InstallModeHosts(windows, ModeClientHooks{});
  RegisterGameWindows(windows);
  RegisterFeatureWindows(windows);
  InstallRenderHooks(&windows);
  InstallSessionUiHooks();
  CTolvConnection::GetInstance()->ResetQueues();
}

namespace {

bool& TracesWanted() {
  static bool wanted = false;
  return wanted;
}

// What an input left where the next one would see it: the connection's
// queues and flags, the mode manager's pending change, the boxes shown.
std::string InputTrace() {
  const CConnection& conn = *CTolvConnection::GetInstance();
  std::string trace;
  for (const CByteQueue* queue : {&conn.GetSendQueue(), &conn.GetHoldQueue(), &conn.GetRecvQueue()}) {
    std::string bytes(static_cast<size_t>(queue->GetSize()), '\0');
    queue->Peek(queue->GetSize(), bytes.data());
    trace += "queue " + std::to_string(bytes.size()) + ":" + bytes + "\n";
  }
  trace += "connection " + std::to_string(conn.GetErrorFlag()) + " " + std::to_string(conn.IsHolding()) + " " +
           std::to_string(conn.GetEarliestSendTime()) + " " +
           std::to_string(CTolvConnection::GetInstance()->IsSendingDisabled()) + "\n";
  trace += "mode " + std::to_string(g_modeMgr.IsRunning()) + " " + std::to_string(g_modeMgr.GetNextModeType()) + " " +
           g_modeMgr.GetNextWorldName() + " quit " + std::to_string(g_quitFlag) + "\n";
  // A file that cannot be found is reported once per process, as in the
  // program (the resource manager remembers the name): not by the next
  // input that asks for it.
  for (const plat::MessageBoxRecord& box : plat::GetMessageBoxLog())
    if (box.text.find("Cannot find File") == std::string::npos) trace += "box " + box.text + "\n";
  return trace;
}

}  // namespace

void ProgramObjects::RecordInputTrace() {
  // Reports of failed loads waiting for the next frame go to this input's
  // chat, not the next one's.
  CResMgr::GetInstance()->DeliverQueuedReports();
  if (TracesWanted()) ProgramObjects::LastInputTrace() = InputTrace();
}

void ProgramObjects::ResetProcessState() {
  std::error_code ignored;
  const Folder& folder = *Get().m_folder;
  // The registry keeps in memory what its file holds (a change that cannot
  // be saved is undone), and its folder is made by the first save. Without
  // the folder, nothing was saved since the last emptying: the registry in
  // memory is still the empty one, and loading it again from the missing
  // file (at the next map entry's first look) would only cost the look.
  const bool registrySaved = std::filesystem::exists(folder.registry, ignored);
  if (registrySaved) std::filesystem::remove_all(folder.registry, ignored);
  // What the input wrote to the program's folder (logs a server asks for),
  // so that no input meets another's files. Only a folder whose time says an
  // entry was made or removed in it is listed: most inputs write nothing
  // there, and listing it (the sanitizer's fresh memory for each listing)
  // was a tenth of putting an input back. Its time is set back to one long
  // past, which no new entry can leave in place.
  if (std::filesystem::last_write_time(folder.dir.Path(), ignored) != folder.unwritten) {
    std::vector<std::filesystem::path> written;
    for (const auto& entry : std::filesystem::directory_iterator(folder.dir.Path(), ignored))
      if (!folder.made.count(entry.path().filename().string())) written.push_back(entry.path());
    for (const auto& path : written) std::filesystem::remove_all(path, ignored);
    std::filesystem::last_write_time(folder.dir.Path(), folder.unwritten, ignored);
  }
  if (registrySaved) plat::ReloadRegistry();
  // The one connection and the mode manager are the process's: built again
  // in place, they drop a break, a send wait, a hold, the switched-off
  // sending of the replay list, a pending mode change or a quit.
  //
  // The connection holds only values (flags, times, the socket, the peer)
  // and its three queues, whose storage an emptying keeps when its size is
  // the one they are built with. Emptied, a connection that is byte for byte
  // what the last build left is that build: only one that differs is built
  // again. That spares most inputs three queue storages freed and made again
  // (with the sanitizer's fill and quarantine, a tenth of putting an input
  // back).
  CTolvConnection* conn = CTolvConnection::GetInstance();
  conn->Disconnect();
  conn->ResetQueues();
  static std::array<unsigned char, sizeof(CTolvConnection)> built{};
  static bool everBuilt = false;
  const auto* bytes = reinterpret_cast<const unsigned char*>(conn);
  if (!everBuilt || !std::equal(built.begin(), built.end(), bytes)) {
    conn->~CTolvConnection();
    new (conn) CTolvConnection();
    std::copy(bytes, bytes + sizeof(CTolvConnection), built.begin());
    everBuilt = true;
  }
  g_modeMgr = CModeMgr{};
  g_quitFlag = 0;
}

ProgramObjects::Session::~Session() {
  // What the renderer still lists may belong to the effects going below.
  g_renderer->ClearRenderLists();
  g_renderer->FreeSpriteTextures();
  ClearSessionUiHooks();
  ClearRenderHooks();
  ClearModeHosts();
  UIWindowMgr::DestroyInstance();
  DestroySession();
  DestroyManagers();
  CReplayMgr::DestroyInstance();
  ResetProcessState();
}

void ProgramObjects::ComposeWindows() { InstallRenderHooks(UIWindowMgr::GetInstance()); }

std::string& ProgramObjects::LastInputTrace() {
  static std::string trace;
  return trace;
}

void ProgramObjects::WantInputTraces() { TracesWanted() = true; }

void FeedConnection(std::span<const uint8_t> bytes) {
  CConnection& conn = *CTolvConnection::GetInstance();
  (conn.*ReceiveQueue::kMember).Append(static_cast<int>(bytes.size()), bytes.data());
}

Bytes StandEntry(int32_t id, int type, int job, int x, int y, std::string_view name) {
  const size_t fixed = static_cast<size_t>(CPacketLengthTable::GetInstance().Lookup(0x09ff).value);
  const size_t length = std::max<size_t>(fixed, 80 + name.size());
  Bytes p(length, 0);
  Put16(p, 0, 0x09ff);
  Put16(p, 2, static_cast<uint32_t>(length));
  p[4] = static_cast<uint8_t>(type);
  Put32(p, 5, static_cast<uint32_t>(id));
  Put16(p, 13, 150);  // speed
  Put16(p, 23, static_cast<uint32_t>(job));
  Put16(p, 25, tools::kVisitorHairStyle);  // a head the default data holds
  PutCell(p, 59, x, y, 2);
  Put16(p, 65, 10);   // level
  Put32(p, 69, 500);  // most hit points
  Put32(p, 73, 400);  // hit points
  std::copy(name.begin(), name.end(), p.begin() + 80);
  return p;
}

Bytes ActorsArriveAndWalk() {
  const uint32_t start = 100000;
  // Of the classes the default data draws. The job-name scripts do not run
  // here, so the NPC and the monster go by the table's default name, whose
  // files the working folder holds (WritePlaceholderSprites): they arrive
  // with a figure, as they would in the program.
  return Concat({StandEntry(kActorIds[0], 0, 0, kStartX + 2, kStartY, "Wanderer"),
                 StandEntry(kActorIds[1], 1, tools::kGuideClass, kStartX - 2, kStartY + 1, "Guide"),
                 StandEntry(kActorIds[2], 5, tools::kBlobClass, kStartX, kStartY + 3, "Jelly"),
                 Walk(kActorIds[0], kStartX + 2, kStartY, kStartX + 5, kStartY, start),
                 Walk(kActorIds[2], kStartX, kStartY + 3, kStartX, kStartY + 6, start)});
}

Bytes ActorsArrive() {
  return Concat({ActorsArriveAndWalk(),
                 PacketWriter::Variable(0x008d).I32(kActorIds[0]).Text("Wanderer : hello").U8(0).Finish()});
}

Bytes WellFormedPacket(uint16_t id, int variant) {
  const PacketLengthInfo info = CPacketLengthTable::GetInstance().Lookup(id);
  const size_t fixed = static_cast<size_t>(std::max(info.value, 2));
  const bool variable = info.kind != 1;
  Bytes p(variable ? std::max<size_t>(fixed, 4) : fixed, 0);
  Put16(p, 0, id);
  const size_t body = variable ? 4 : 2;
  // The first field: the player's own actor, a placed actor, or a small number.
  const int32_t first = variant == 0 ? kPlayerAccount : kActorIds[static_cast<size_t>(variant) % std::size(kActorIds)];
  for (size_t i = 0; i < 4 && body + i < p.size(); ++i) p[body + i] = static_cast<uint8_t>(first >> (8 * i));
  for (size_t at = body + 4; at < p.size(); ++at)
    p[at] = static_cast<uint8_t>((at * 7 + static_cast<size_t>(variant)) % 11);
  if (variable) {
    const int records = variant == 0 ? 0 : variant == 1 ? 1 : 3;
    for (int i = 0; i < records; ++i) {
      const Bytes r = Record(i);
      p.insert(p.end(), r.begin() + 2, r.end());
    }
    Put16(p, 2, static_cast<uint32_t>(p.size()));
  }
  return p;
}

// Packets whose handlers look their values up, with the values that the
// tables know and those at the tables' and fields' limits: message texts by
// id, effects by id, actors by class (player jobs, an NPC, the monster the
// tables describe), maps by name (the harness's own, one filling its field
// without an end, an empty one) with cells at the map's edges.
Bytes LookupPackets(int variant) {
  std::vector<Bytes> parts;
  const uint32_t messages[] = {0, 1, 2000, kMsgStringCount - 1, kMsgStringCount, 0xFFFF};
  for (uint32_t id : messages) parts.push_back(PacketWriter(0x0291).U16(id).Finish());
  const int32_t effects[] = {0, 1, 371, 999, -1, 0x7FFFFFFF};
  for (int32_t effect : effects)
    parts.push_back(PacketWriter(0x01f3).I32(variant == 0 ? kPlayerAccount : kActorIds[0]).I32(effect).Finish());
  const int jobs[] = {0, 1, 7, 46, 1002, 4000, 0x7FFF, 0xFFFF};
  for (size_t i = 0; i < std::size(jobs); ++i) {
    const std::string name = i % 2 ? std::string(24, 'W') : "Jelly";  // a name filling its field, or short
    parts.push_back(StandEntry(kActorIds[i % std::size(kActorIds)],
                               i % 3 == 0   ? 0
                               : i % 3 == 1 ? 1
                                            : 5,
                               jobs[i], kStartX + static_cast<int>(i % 3), kStartY + 1, name));
  }
  // Skills by id with the amounts at their limits, from the player to an
  // actor and back; status icons by index on the player and an actor; items
  // on the ground by id, at the map's corners and beyond, in counts at their
  // limits.
  const int32_t self = kPlayerAccount, other = kActorIds[static_cast<size_t>(variant) % std::size(kActorIds)];
  const uint32_t skills[] = {0, 1, 5, 28, 2000, 0x7FFF, 0xFFFF};
  const int16_t amounts[] = {0, 1, -1, 0x7FFF, -0x8000};
  for (size_t i = 0; i < std::size(skills); ++i)
    parts.push_back(PacketWriter(0x011a)
                        .U16(skills[i])
                        .U16(static_cast<uint16_t>(amounts[i % std::size(amounts)]))
                        .I32(i % 2 ? self : other)
                        .I32(i % 2 ? other : self)
                        .U8(static_cast<uint32_t>(i % 2))
                        .Finish());
  const int16_t statuses[] = {0, 1, 46, 0x7FFF, -1};
  for (int16_t status : statuses)
    for (int32_t actor : {self, other})
      parts.push_back(PacketWriter(0x0196).U16(static_cast<uint16_t>(status)).I32(actor).U8(1).Finish());
  const uint32_t items[] = {0, 501, 502, 0x7FFF, 0xFFFF};  // 501: the one the item table knows
  const uint32_t cells[][2] = {{0, 0}, {19, 19}, {kStartX, kStartY}, {0xFFFF, 0}, {0x7FFF, 0x7FFF}};
  const uint32_t counts[] = {1, 0, 30000, 0xFFFF, 2};
  for (size_t i = 0; i < std::size(items); ++i)
    parts.push_back(PacketWriter(0x009e)
                        .I32(static_cast<int32_t>(120001 + i))
                        .U16(items[i])
                        .U8(static_cast<uint32_t>(i % 2))
                        .U16(cells[i][0])
                        .U16(cells[i][1])
                        .U8(static_cast<uint32_t>(i * 5 % 12))
                        .U8(static_cast<uint32_t>(i * 7 % 12))
                        .U16(counts[i])
                        .Finish());
  // Looks by kind, every kind the handlers know and the ones past them, on
  // the player and an actor, with values that name classes, items and
  // colours and values at their limits; emotions by number up to the last
  // one and past it.
  const int32_t looks[] = {0, 1, 501, 2000, 0x7FFF, 0xFFFF, -1};
  for (uint32_t kind = 0; kind <= 15; ++kind)
    parts.push_back(PacketWriter(0x01d7)
                        .I32(kind % 2 ? self : other)
                        .U8(kind == 15 ? 0xFF : kind)
                        .I32(looks[kind % std::size(looks)])
                        .Finish());
  const uint32_t emotions[] = {0, 1, kEmotionCount - 1, kEmotionCount, 0xFF};
  for (uint32_t emotion : emotions) parts.push_back(PacketWriter(0x00c0).I32(other).U8(emotion).Finish());
  // The inventory by item id, index and amount at their limits, with cards
  // (the item the table knows, none, the highest id).
  PacketWriter inventory = PacketWriter::Variable(0x02e8);
  const int16_t indexes[] = {2, 3, 0, -1, 0x7FFF};
  const int16_t itemAmounts[] = {1, 30000, 0, -1, 0x7FFF};
  for (size_t i = 0; i < std::size(items); ++i)
    inventory.U16(static_cast<uint16_t>(indexes[i]))
        .U16(items[i])
        .U8(static_cast<uint32_t>(i % 3))
        .U8(1)
        .U16(static_cast<uint16_t>(itemAmounts[i]))
        .U16(i % 2 ? 0u : 2u)
        .U16(items[(i + 1) % std::size(items)])
        .U16(0)
        .U16(0xFFFF)
        .U16(static_cast<uint32_t>(variant))
        .U32(i == 4 ? 0xFFFFFFFFu : 0);
  parts.push_back(inventory.Finish());
  // The skill list by skill id up to the last one the tables hold and past
  // it, with levels and costs at their limits.
  PacketWriter skillList = PacketWriter::Variable(0x010f);
  const uint32_t listed[] = {1, 28, CSessionSkills::kSkillIdCount - 1, CSessionSkills::kSkillIdCount, 0xFFFF};
  const int16_t levels[] = {1, 10, 0, -1, 0x7FFF};
  for (size_t i = 0; i < std::size(listed); ++i)
    skillList.U16(listed[i])
        .I32(static_cast<int32_t>(i % 3))
        .U16(static_cast<uint16_t>(levels[i]))
        .U16(static_cast<uint16_t>(levels[(i + 1) % std::size(levels)]))
        .U16(i == 4 ? 0xFFFFu : 1u)
        .Fixed(i % 2 ? std::string(24, 'S') : "Bash", 24)
        .U8(static_cast<uint32_t>(i % 2));
  parts.push_back(skillList.Finish());
  const std::pair<std::string_view, int> maps[] = {
      {"fuzzmap.gat", 0}, {"fuzzmap.gat", 19}, {"fuzzmapfuzzmapfu", 5}, {"", 0}};
  // A chat line as long as a packet can be.
  if (variant == 1)
    parts.push_back(PacketWriter::Variable(0x008d)
                        .I32(kActorIds[0])
                        .Text(std::string(CConnection::kMaxPacketLength - 9, 'a'))
                        .U8(0)
                        .Finish());
  const auto& [map, cell] = maps[static_cast<size_t>(variant) % std::size(maps)];
  parts.push_back(
      PacketWriter(0x0091).Fixed(map, 16).U16(static_cast<uint32_t>(cell)).U16(variant == 3 ? 0xFFFF : 19).Finish());
  return Concat(parts);
}

NamedInputs GamePacketSeeds() {
  NamedInputs out;
  for (int variant = 0; variant < 4; ++variant)
    out.emplace_back("lookups-" + std::to_string(variant), LookupPackets(variant));
  out.emplace_back("actors", ActorsArrive());
  out.emplace_back("actors-leave", Concat({ActorsArrive(), PacketWriter(0x0080).I32(kActorIds[0]).U8(1).Finish(),
                                           PacketWriter(0x0080).I32(kActorIds[2]).U8(0).Finish()}));
  out.emplace_back("server-move", MapServerMove(0x0092));
  out.emplace_back("server-move-host", MapServerMove(0x0ac7));
  std::vector<uint16_t> ids;
  CGameMode::GetPacketTable().ForEachId([&](uint16_t id) { ids.push_back(id); });
  std::sort(ids.begin(), ids.end());
  // A dozen ids a seed, each in three variants: mutations of one seed mix
  // packets of neighbouring families.
  constexpr size_t kGroup = 12;
  for (size_t first = 0; first < ids.size(); first += kGroup) {
    Bytes stream;
    char name[32];
    std::snprintf(name, sizeof name, "ids-%04x", ids[first]);
    for (size_t i = first; i < std::min(ids.size(), first + kGroup); ++i)
      for (int variant = 0; variant < 3; ++variant) {
        const Bytes p = WellFormedPacket(ids[i], variant);
        stream.insert(stream.end(), p.begin(), p.end());
      }
    out.emplace_back(name, stream);
  }
  return out;
}

NamedInputs GameFrameSeeds() {
  NamedInputs out = GamePacketSeeds();
  for (size_t i = 0; i < out.size(); ++i) out[i].second = WithSelector(static_cast<uint8_t>(i % 2), out[i].second);
  return out;
}

NamedInputs LoginPacketSeeds() {
  NamedInputs out;
  const Bytes accept = Concat({PacketWriter::Variable(0x0ac9)
                                   .U32(11)
                                   .U32(static_cast<uint32_t>(kPlayerAccount))
                                   .U32(22)
                                   .U32(0x0100007F)
                                   .Fixed("2026-12-13 10:00:00", 26)
                                   .U8(1)
                                   .Bytes(ServerRecord("Alpha", 0))
                                   .Bytes(ServerRecord("Beta", 0))
                                   .Finish()});
  const Bytes characters = Concat({PacketWriter::Variable(0x006b)
                                       .U8(3)
                                       .U8(3)
                                       .U8(3)
                                       .Zeros(20)
                                       .Bytes(CharRecord(150001, 0, "Wanderer", 4))
                                       .Bytes(CharRecord(150002, 1, "Guide", 7))
                                       .Finish()});
  const Bytes mapInfo =
      PacketWriter(0x0071).I32(150001).Fixed("prontera.gat", 16).U8(127).U8(0).U8(0).U8(1).U16(0).Finish();
  const Bytes mapAccept = PacketWriter(0x0073).U32(5000).U8(5).U8(1).U8(0x62).U8(5).U8(5).Finish();
  const Bytes refused = PacketWriter(0x006a).U8(3).Fixed("2026-12-13", 20).Finish();
  Bytes generic;
  for (uint16_t id : kLoginReplyIds) {
    const Bytes p = WellFormedPacket(id, 1);
    generic.insert(generic.end(), p.begin(), p.end());
  }
  // Names filling their fields without an end, slots and classes at their
  // limits.
  const Bytes fullNames = Concat({PacketWriter::Variable(0x006b)
                                      .U8(15)
                                      .U8(15)
                                      .U8(15)
                                      .Zeros(20)
                                      .Bytes(CharRecord(150001, 0, std::string(24, 'W'), 0xFFFF))
                                      .Bytes(CharRecord(150002, 14, std::string(23, 'G'), 4000))
                                      .Bytes(CharRecord(150003, 255, "", 0))
                                      .Finish()});
  for (size_t i = 0; i < std::size(kFuzzLoginStates); ++i) {
    const std::string prefix = "state" + std::to_string(static_cast<int>(kFuzzLoginStates[i])) + "-";
    const auto selector = static_cast<uint8_t>(i);
    out.emplace_back(prefix + "accept", WithSelector(selector, Concat({accept, characters})));
    out.emplace_back(prefix + "map", WithSelector(selector, Concat({characters, mapInfo, mapAccept})));
    out.emplace_back(prefix + "refused", WithSelector(selector, refused));
    out.emplace_back(prefix + "replies", WithSelector(selector, generic));
    out.emplace_back(prefix + "limits", WithSelector(selector, Concat({accept, fullNames, mapInfo})));
  }
  return out;
}

}  // namespace fuzz

// The packet harnesses work in a folder of their own, the program's folder
// (ProgramObjects), and libFuzzer reads its corpus folders and writes what it
// finds after the first input ran there: a folder or file named relative to
// where the fuzzer was started would be read there as missing (the seeds
// silently empty) and written there to be removed with the input's files. So
// the arguments that name files are made absolute before libFuzzer reads them.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static std::vector<std::string> texts;
  static std::vector<char*> args;
  constexpr std::string_view kPathFlags[] = {"-artifact_prefix=", "-exact_artifact_path=", "-dict=",
                                             "-features_dir=",    "-merge_control_file=",  "-seed_inputs="};
  for (int i = 0; i < *argc; ++i) {
    std::string arg = (*argv)[i];
    std::error_code ignored;
    if (i > 0 && !arg.empty() && arg[0] != '-') {
      arg = std::filesystem::absolute(arg, ignored).string();
    } else {
      for (std::string_view flag : kPathFlags) {
        if (arg.size() > flag.size() && arg.compare(0, flag.size(), flag) == 0 && arg[flag.size()] != '/') {
          arg = std::string(flag) + std::filesystem::absolute(arg.substr(flag.size()), ignored).string();
          break;
        }
      }
    }
    texts.push_back(std::move(arg));
  }
  for (std::string& text : texts) args.push_back(text.data());
  args.push_back(nullptr);
  *argv = args.data();
  return 0;
}
