#include "tools/map_data_writer.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/byte_writer.h"
#include "tools/actor_sprite_writer.h"
#include "tools/data_writer.h"
#include "tools/map_generator.h"
#include "tools/meadow_show_writer.h"
#include "tools/meadow_writer.h"
#include "tools/picture_writer.h"
#include "tools/pixel_painter.h"

namespace tools {

namespace {

constexpr int kCells = 48;  // 24 x 24 ground tiles
constexpr int kStartX = 24, kStartY = 24;
constexpr uint32_t kMinute = 60000;
constexpr uint32_t kServerClockBase = 3600000;  // the server's clock when the recording began
constexpr int kControlButtonSize = 24;
constexpr int32_t kVisitorAccountId = 110000;
// Her job level, and her first skill raised with every point it gave.
constexpr int32_t kVisitorJobLevel = 4;
constexpr uint16_t kVisitorSkill = 1;
constexpr int16_t kVisitorSkillLevel = kVisitorJobLevel - 1;

// The meadow's cells: a pond and a fence, everything else open.
std::vector<std::string> MeadowCells() {
  std::vector<std::string> rows(kCells, std::string(kCells, '.'));
  for (int y = 30; y < 36; ++y)
    for (int x = 8; x < 16; ++x) rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = '~';
  for (int x = 30; x < 42; ++x) rows[12][static_cast<size_t>(x)] = '#';
  return rows;
}

// An actor's walk.
std::vector<uint8_t> ActorMove(uint32_t id, int fromX, int fromY, int toX, int toY, uint32_t startTime) {
  plat::ByteWriter w;
  w.U16(0x0086);
  w.U32(id);
  w.Bytes(PackWalkCells(fromX, fromY, toX, toY));
  w.U32(startTime);
  return w.Data();
}

// The server's clock (ms), as its keep-alive answers carry it.
std::vector<uint8_t> ServerClock(uint32_t tick) {
  plat::ByteWriter w;
  w.U16(0x007F);
  w.U32(tick);
  return w.Data();
}

// A line of public chat by an actor: "name : text".
std::vector<uint8_t> ActorChat(uint32_t id, const std::string& line) {
  plat::ByteWriter w;
  w.U16(0x008D);
  w.U16(static_cast<uint16_t>(8 + line.size() + 1));
  w.U32(id);
  w.Text(line);
  w.U8(0);
  return w.Data();
}

// The character's skill list (0x010F), as the map server sends it on entry
// and a recording made in the game keeps it: the novice's first skill,
// learned to the level her job level paid for.
std::vector<uint8_t> VisitorSkillList() {
  plat::ByteWriter w;
  w.U16(0x010F);
  w.U16(4 + 37);
  w.U16(kVisitorSkill);
  w.I32(0);  // passive: no target
  w.I16(kVisitorSkillLevel);
  w.I16(0);  // SP
  w.I16(0);  // range
  w.FixedText("TV_FUNDAMENTALS", 24);
  w.U8(1);  // it can be raised further
  return w.Data();
}

// The tagged record of a 32-bit value, and of a 64-bit one.
void AppendI32(std::vector<uint8_t>& out, uint16_t tag, int32_t value) {
  plat::ByteWriter w;
  w.I32(value);
  AppendReplayRecord(out, tag, w.Data());
}

void AppendI64(std::vector<uint8_t>& out, uint16_t tag, int64_t value) {
  plat::ByteWriter w;
  w.U64(static_cast<uint64_t>(value));
  AppendReplayRecord(out, tag, w.Data());
}

// The snapshot of the visitor when the recording began: who she is (chunk 3:
// account, job, levels, experience and what the next level needs, status
// points, hair style and colour) and how she is (chunk 4: hit and spell
// points), as a recording made in the game keeps them. Playback shows these
// before play, and again after stop: the recording's packets go on from them.
std::vector<std::pair<int, std::vector<uint8_t>>> VisitorSnapshot() {
  std::vector<uint8_t> character;
  AppendReplayRecord(character, 1000, {});
  AppendI32(character, 1010, kVisitorAccountId);
  AppendI32(character, 1011, kVisitorAccountId + 1);
  AppendI32(character, 1012, kShowExpToLevel);  // the base experience of the next level
  AppendI32(character, 1014, 0);                // novice
  AppendI64(character, 1015, kShowStartExp);    // base experience
  AppendI32(character, 1016, kShowStartLevel);  // base level
  AppendI32(character, 1017, kShowStartStatusPoints);
  AppendI32(character, 1019, kVisitorJobLevel);
  AppendI32(character, 1020, kVisitorJobLevel - 1 - kVisitorSkillLevel);  // skill points left
  // Her six stats (STR, AGI, VIT, INT, DEX, LUK) and what raising each costs.
  constexpr int32_t kStats[6] = {6, 5, 6, 4, 5, 4};
  for (int i = 0; i < 6; ++i) {
    AppendI32(character, static_cast<uint16_t>(1024 + i), kStats[i]);
    AppendI32(character, static_cast<uint16_t>(1030 + i), 2);
  }
  // Her combat values, under the tags of their status variables: attack
  // delay, attack, magic defence, defence, magic attack, hit, flee, critical.
  const std::pair<uint16_t, int32_t> kCombat[] = {{1036, 560}, {1037, 12}, {1040, 2}, {1044, 4}, {1045, 4},
                                                  {1046, 12},  {1047, 12}, {1048, 1}, {1049, 1}};
  for (const auto& [tag, value] : kCombat) AppendI32(character, tag, value);
  AppendI32(character, 1059, kVisitorHairStyle);
  AppendI32(character, 1064, kVisitorHairColour);
  AppendReplayRecord(character, 1001, {});
  std::vector<uint8_t> status;
  AppendReplayRecord(status, 2000, {});
  AppendI32(status, 2029, kShowStartHp);
  AppendI32(status, 2030, kShowStartMaxHp);
  AppendI32(status, 2031, kShowStartSp);
  AppendI32(status, 2032, kShowStartMaxSp);
  AppendReplayRecord(status, 2001, {});
  return {{3, character}, {4, status}};
}

struct Walker {
  uint32_t id;
  uint8_t type;
  uint16_t job;
  const char* name;
  int x, y;    // home cell; the walker goes 4 cells east and back
  bool walks;  // false: it stays at home (the guide and the jelly of the skill rounds)
};

// The replay control window's buttons: a white symbol on a blue face in a
// dark frame; lighter under the mouse, darker pressed. The speed buttons
// show the play arrow with a minus or a plus: two arrows pointing back
// would read as rewinding, which no button does.
enum class Symbol { kPlay, kPause, kSlower, kFaster, kStop, kClose };

IndexCanvas ControlButton(Symbol symbol) {
  constexpr int n = kControlButtonSize;
  IndexCanvas c(n, n);
  c.Rect(0, 0, n, n, 1);
  c.Outline(2);
  using Points = std::vector<std::pair<float, float>>;
  switch (symbol) {
    case Symbol::kPlay:
      c.Polygon(Points{{8, 6}, {18, 12}, {8, 18}}, 3);
      break;
    case Symbol::kPause:
      c.Rect(7, 6, 4, 12, 3);
      c.Rect(13, 6, 4, 12, 3);
      break;
    case Symbol::kSlower:
      c.Rect(3, 11, 6, 2, 3);
      c.Polygon(Points{{13, 7}, {20, 12}, {13, 17}}, 3);
      break;
    case Symbol::kFaster:
      c.Rect(3, 11, 6, 2, 3);
      c.Rect(5, 9, 2, 6, 3);
      c.Polygon(Points{{13, 7}, {20, 12}, {13, 17}}, 3);
      break;
    case Symbol::kStop:
      c.Rect(7, 7, 10, 10, 3);
      break;
    case Symbol::kClose:
      c.Polygon(Points{{6, 8}, {8, 6}, {18, 16}, {16, 18}}, 3);
      c.Polygon(Points{{16, 6}, {18, 8}, {8, 18}, {6, 16}}, 3);
      break;
  }
  return c;
}

struct ControlButtonStem {
  const char* stem;
  Symbol symbol;
};
constexpr ControlButtonStem kControlButtons[] = {{"replay_play", Symbol::kPlay},     {"replay_pause", Symbol::kPause},
                                                 {"replay_slower", Symbol::kSlower}, {"replay_faster", Symbol::kFaster},
                                                 {"replay_stop", Symbol::kStop},     {"replay_close", Symbol::kClose}};

bool WriteReplayControlPictures(const std::string& dataFolder) {
  static const uint32_t kFaces[3] = {0x3C6EB4, 0x5A8CD2, 0x285084};  // normal, under the mouse, pressed
  for (const ControlButtonStem& button : kControlButtons) {
    const IndexCanvas canvas = ControlButton(button.symbol);
    for (int state = 0; state < 3; ++state) {
      const std::vector<uint32_t> palette = {0, kFaces[state], 0x1E2840, 0xFFFFFF};
      const std::vector<uint8_t> bmp =
          WriteBmp24(canvas.Width(), canvas.Height(), ToArgb(canvas, palette, 0xFF000000u));
      const std::string name =
          std::string(kUiHostFolder) + "replay_interface/" + button.stem + "_" + std::to_string(state) + ".bmp";
      if (!WriteHostFile(dataFolder, name, bmp.data(), bmp.size())) return false;
    }
  }
  return true;
}

// The stamp the program puts in the lower right corner of every screenshot:
// a dark plate with a light band.
bool WriteScreenshotStamp(const std::string& dataFolder) {
  constexpr int w = 64, h = 16;
  IndexCanvas c(w, h);
  c.Rect(0, 0, w, h, 1);
  c.Rect(4, 6, w - 8, 4, 2);
  const std::vector<uint8_t> bmp = WriteBmp24(w, h, ToArgb(c, {0, 0x283040, 0xC8D2E6}, 0xFF000000u));
  return WriteHostFile(dataFolder, "texture/scr_logo.bmp", bmp.data(), bmp.size());
}

}  // namespace

ReplayFileSpec MakeDefaultReplay() {
  static const Walker kWalkers[] = {
      {110001, 1, kGuideClass, "Guide", 26, 24, false},
      {110002, 5, kBlobClass, "Jelly", 18, 20, true},
      {110003, 5, kBlobClass, "Jelly", 29, 27, false},
      {110004, 5, kDropletClass, "Droplet", 22, 16, true},
  };
  // A talk balloon breaks a line every 35 bytes, inside a word or not
  // (leading blanks of a line are dropped): each break of these lines falls
  // on a blank.
  static const char* kLines[] = {
      "Guide : Welcome to the meadow.",
      "Guide : The monsters here are quite harmless; watch them wander.",
      "Guide : This is a recording, so you need no server to see it.",
      "Guide : Close the window when done.",
  };
  ReplayFileSpec spec;
  spec.characterName = "Visitor";
  spec.sex = 0;  // she
  spec.chunks = VisitorSnapshot();
  spec.mapName = kDefaultMapName;  // as the session keeps it: the replay start adds ".rsw"
  spec.mapNumber = 1;
  spec.cellX = kStartX;
  spec.cellY = kStartY;
  spec.direction = 4;
  auto add = [&spec](uint32_t time, std::vector<uint8_t> packet) {
    spec.records.push_back(ReplayRecordSpec{time / 16, time, std::move(packet)});
  };
  // The server's clock comes first and then every ten seconds, as the
  // server answers the client's keep-alive: the walks are timed on it.
  for (uint32_t t = 0; t < 3 * kMinute; t += 10000) add(t, ServerClock(kServerClockBase + t));
  add(0, VisitorSkillList());
  for (const Walker& w : kWalkers) add(0, MeadowStandEntry(w.type, w.id, w.job, w.x, w.y, w.name));
  // Every 3 seconds each walker crosses to the other end of its stretch.
  for (uint32_t t = 1000, leg = 0; t < 3 * kMinute; t += 3000, ++leg) {
    for (const Walker& w : kWalkers) {
      if (!w.walks) continue;
      const int from = leg % 2 ? w.x + 4 : w.x;
      const int to = leg % 2 ? w.x : w.x + 4;
      add(t, ActorMove(w.id, from, w.y, to, w.y, kServerClockBase + t));
    }
    if (leg % 5 == 0) add(t + 500, ActorChat(kWalkers[0].id, kLines[(leg / 5) % 4]));
  }
  // Every half minute the guide shows skills: a heal, a ground spell, a
  // jelly struck down, its potion picked up and a level's aura.
  MeadowShowCast cast;
  cast.visitor = kVisitorAccountId;
  cast.guide = kWalkers[0].id;
  cast.jelly = kWalkers[2].id;
  cast.visitorX = kStartX;
  cast.visitorY = kStartY;
  cast.jellyX = kWalkers[2].x;
  cast.jellyY = kWalkers[2].y;
  cast.jellyClass = kWalkers[2].job;
  cast.serverClockBase = kServerClockBase;
  for (ReplayRecordSpec& r : MeadowShowRecords(cast, 3 * kMinute)) spec.records.push_back(std::move(r));
  // Played in the order of their times.
  std::stable_sort(spec.records.begin(), spec.records.end(),
                   [](const ReplayRecordSpec& a, const ReplayRecordSpec& b) { return a.time < b.time; });
  return spec;
}

std::optional<IndexCanvas> ReplayControlButtonFace(const std::string& stem) {
  for (const ControlButtonStem& button : kControlButtons)
    if (stem == button.stem) return ControlButton(button.symbol);
  return std::nullopt;
}

bool WriteDefaultMapData(const std::string& dataFolder, const std::string& programFolder, std::string* error) {
  MapSpec map;
  map.name = kDefaultMapName;
  map.tilesX = map.tilesZ = kCells / 2;
  map.cellRows = MeadowCells();
  // Tuned by the meadow's effect-tool script (effect_data_writer.cpp): a
  // sparkling emitter and the paw, a little way from the start cell.
  map.effects = {{1073, 15, 0, 10}, {1039, -15, 0, 10}};
  if (!AddMeadowLook(dataFolder, &map) || !WriteMap(dataFolder, map)) {
    if (error) *error = "cannot write the default map into " + dataFolder;
    return false;
  }
  // The hillside: a plain second map the meadow's path leads to.
  MapSpec hillside;
  hillside.name = kHillsideMapName;
  hillside.tilesX = hillside.tilesZ = 12;
  if (!WriteMap(dataFolder, hillside)) {
    if (error) *error = "cannot write the hillside map into " + dataFolder;
    return false;
  }
  if (!WriteMeadowShowData(dataFolder, error)) return false;
  if (!WriteReplayControlPictures(dataFolder) || !WriteScreenshotStamp(dataFolder)) {
    if (error) *error = "cannot write the replay control pictures or the screenshot stamp into " + dataFolder;
    return false;
  }
  const std::vector<uint8_t> replay = BuildReplayFile(MakeDefaultReplay());
  if (!WriteHostFile(programFolder, kDefaultReplayFile, replay.data(), replay.size())) {
    if (error) *error = "cannot write the default replay into " + programFolder;
    return false;
  }
  return true;
}

}  // namespace tools
