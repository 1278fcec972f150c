#include "tools/map_data_writer.h"

#include <cstring>

#include "platform/byte_writer.h"
#include "tools/data_writer.h"
#include "tools/map_generator.h"

namespace tools {

namespace {

constexpr int kCells = 48;  // 24 x 24 ground tiles
constexpr int kStartX = 24, kStartY = 24;
constexpr uint32_t kMinute = 60000;

// The meadow's cells: a pond and a fence, everything else open.
std::vector<std::string> MeadowCells() {
  std::vector<std::string> rows(kCells, std::string(kCells, '.'));
  for (int y = 30; y < 36; ++y)
    for (int x = 8; x < 16; ++x) rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = '~';
  for (int x = 30; x < 42; ++x) rows[12][static_cast<size_t>(x)] = '#';
  return rows;
}

void PutPosition(plat::ByteWriter& w, int x, int y, int dir) {
  w.U8(static_cast<uint8_t>(x >> 2));
  w.U8(static_cast<uint8_t>((x << 6) | ((y >> 4) & 0x3F)));
  w.U8(static_cast<uint8_t>((y << 4) | (dir & 0x0F)));
}

// The newest stand entry of an object that is already there.
std::vector<uint8_t> StandEntry(uint8_t type, uint32_t id, uint16_t job, int x, int y, const std::string& name) {
  plat::ByteWriter w;
  w.U16(0x09FF);
  w.U16(static_cast<uint16_t>(80 + name.size()));
  w.U8(type);
  w.U32(id);
  w.U32(0);      // character id
  w.U16(200);    // speed
  w.U16(0);      // body state
  w.U16(0);      // health state
  w.U32(0);      // option
  w.U16(job);
  w.U16(0);      // head
  w.U32(0);      // weapon
  w.U16(0);      // accessory bottom
  w.U16(0);      // accessory top
  w.U16(0);      // accessory middle
  w.U16(0);      // head palette
  w.U16(0);      // body palette
  w.U16(0);      // head direction
  w.U16(0);      // robe
  w.U32(0);      // guild id
  w.U16(0);      // emblem version
  w.U16(0);      // state value
  w.U32(0);      // effect state
  w.U8(0);       // pick value
  w.U8(0);       // sex
  PutPosition(w, x, y, 4);
  w.U8(5);       // size x
  w.U8(5);       // size y
  w.U8(0);       // state: standing
  w.U16(1);      // level
  w.U16(0);      // font code
  w.U32(100);    // maximum hit points
  w.U32(100);    // hit points
  w.U8(0);       // boss flag
  w.U16(0);      // body
  w.Text(name);
  return w.Data();
}

// An actor's walk.
std::vector<uint8_t> ActorMove(uint32_t id, int fromX, int fromY, int toX, int toY, uint32_t startTime) {
  plat::ByteWriter w;
  w.U16(0x0086);
  w.U32(id);
  w.U8(static_cast<uint8_t>(fromX >> 2));
  w.U8(static_cast<uint8_t>((fromX << 6) | ((fromY >> 4) & 0x3F)));
  w.U8(static_cast<uint8_t>((fromY << 4) | ((toX >> 6) & 0x0F)));
  w.U8(static_cast<uint8_t>((toX << 2) | ((toY >> 8) & 0x03)));
  w.U8(static_cast<uint8_t>(toY));
  w.U8(0x88);  // the centres of the cells
  w.U32(startTime);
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

struct Walker {
  uint32_t id;
  uint8_t type;
  uint16_t job;
  const char* name;
  int x, y;  // home cell; the walker goes 4 cells east and back
};

}  // namespace

ReplayFileSpec MakeDefaultReplay() {
  static const Walker kWalkers[] = {
      {110001, 1, 86, "Guide", 26, 24},
      {110002, 5, 1002, "Poring", 18, 20},
      {110003, 5, 1002, "Poring", 30, 28},
      {110004, 5, 1113, "Drops", 22, 16},
  };
  static const char* kLines[] = {
      "Guide : Welcome to the meadow.",
      "Guide : The monsters here are harmless; watch them wander.",
      "Guide : This is a recording: no server is needed to see it.",
      "Guide : Close the window when you have seen enough.",
  };
  ReplayFileSpec spec;
  spec.characterName = "Visitor";
  spec.mapName = std::string(kDefaultMapName) + ".rsw";
  spec.mapNumber = 1;
  spec.cellX = kStartX;
  spec.cellY = kStartY;
  spec.direction = 4;
  auto add = [&spec](uint32_t time, std::vector<uint8_t> packet) {
    spec.records.push_back(ReplayRecordSpec{time / 16, time, std::move(packet)});
  };
  for (const Walker& w : kWalkers) add(0, StandEntry(w.type, w.id, w.job, w.x, w.y, w.name));
  // Every 3 seconds each walker crosses to the other end of its stretch.
  for (uint32_t t = 1000, leg = 0; t < 3 * kMinute; t += 3000, ++leg) {
    for (const Walker& w : kWalkers) {
      const int from = leg % 2 ? w.x + 4 : w.x;
      const int to = leg % 2 ? w.x : w.x + 4;
      add(t, ActorMove(w.id, from, w.y, to, w.y, t));
    }
    if (leg % 5 == 0) add(t + 500, ActorChat(kWalkers[0].id, kLines[(leg / 5) % 4]));
  }
  return spec;
}

bool WriteDefaultMapData(const std::string& dataFolder, const std::string& programFolder, std::string* error) {
  MapSpec map;
  map.name = kDefaultMapName;
  map.tilesX = map.tilesZ = kCells / 2;
  map.cellRows = MeadowCells();
  map.models = RingOfModels(6, 70);
  if (!WriteMap(dataFolder, map)) {
    if (error) *error = "cannot write the default map into " + dataFolder;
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
