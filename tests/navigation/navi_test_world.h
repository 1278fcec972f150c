#pragma once
// A small navigation world for the tests: maps, links and objects built
// straight into a manager's graph, open cell grids for the path finder, and a
// host that records chat lines, boxes and windows.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "navigation/navi_manager.h"
#include "resource/gat_res.h"

namespace navitest {

std::unique_ptr<C3dAttr> OpenGrid(int width, int height);

struct HostLog {
  std::vector<std::string> chat;
  std::vector<uint32_t> chatColours;
  std::vector<std::string> boxes;
  std::vector<std::string> errorBoxes;
  std::vector<int> madeWindows;
  std::vector<int> closedWindows;
  std::vector<std::vector<uint8_t>> replay;
  std::map<int, bool> openWindows;
  std::vector<std::string> existingFiles;
  std::vector<std::string> existingPictures;
};

// A world of maps whose cells are all open, the player standing on one of
// them. Message texts read "[<id>:%s]" so a test can tell them apart.
class World {
 public:
  // On a manager of its own, or on the given one (the process-wide instance
  // the windows reach).
  World();
  explicit World(NaviManager& shared);
  ~World();

  NaviMapNode* AddMap(const std::string& name, int width = 60, int height = 60, int id = 5001,
                      const std::string& display = "");
  CNavi_Link* AddLink(NaviMapNode* from, int x, int y, NaviMapNode* to, int destX, int destY, int type = 200,
                      int id = -1, const std::string& name = "link");
  // An arrival edge from link a to link b (b stands on a's destination map).
  static void Join(CNavi_Link* a, CNavi_Link* b, int distance) { a->AddArrivalEdge({b, distance}); }
  CNavi_Link* AddScroll(NaviMapNode* to, int destX, int destY, const std::string& name = "scroll", int id = 1);
  CNavi_Object* AddNpc(NaviMapNode* map, const std::string& name, int x, int y, int value = 0);
  CNavi_Object* AddMonster(NaviMapNode* map, const std::string& name, int x, int y, int value = 0, int type = 300,
                           const std::string& dbName = "");

  void PlaceAt(const std::string& map, int x, int y) {
    currentMap = map;
    playerX = x;
    playerY = y;
  }

  std::unique_ptr<NaviManager> owned;
  void Install();

 public:
  NaviManager& manager;
  HostLog log;
  std::string currentMap;
  int playerX = 0, playerY = 0;
  bool hasGameMode = true;
  std::map<std::string, std::string> aliases;
  std::map<std::string, std::unique_ptr<C3dAttr>> cells;  // by map name

 private:
  int m_nextId = 1;
};

}  // namespace navitest
