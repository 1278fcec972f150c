#include "navi_test_world.h"

namespace navitest {

namespace {

World* g_world = nullptr;

NaviMapNode* WorldCurrentMap() { return g_world ? g_world->manager.GetCurrentMapNode() : nullptr; }

}  // namespace

std::unique_ptr<C3dAttr> OpenGrid(int width, int height) {
  auto attr = std::make_unique<C3dAttr>();
  attr->m_width = width;
  attr->m_height = height;
  attr->m_cells.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  return attr;
}

World::World() : owned(std::make_unique<NaviManager>()), manager(*owned) { Install(); }

World::World(NaviManager& shared) : manager(shared) { Install(); }

void World::Install() {
  g_world = this;
  SetNaviScrollMapSource(WorldCurrentMap);
  NaviHost host;
  host.currentMapName = [this] { return currentMap; };
  host.aliasMapName = [this](const std::string& name) {
    const auto it = aliases.find(name);
    return it == aliases.end() ? name : it->second;
  };
  host.playerCell = [this](int* x, int* y) {
    if (!hasGameMode) return false;
    *x = playerX;
    *y = playerY;
    return true;
  };
  host.worldCells = [this]() -> const C3dAttr* {
    const auto it = cells.find(currentMap);
    return hasGameMode && it != cells.end() ? it->second.get() : nullptr;
  };
  host.mapCells = [this](const std::string& file) -> const C3dAttr* {
    const std::string name = file.size() > 4 ? file.substr(0, file.size() - 4) : file;
    const auto it = cells.find(name);
    return it == cells.end() ? nullptr : it->second.get();
  };
  host.msgText = [](int id) { return "[" + std::to_string(id) + ":%s]"; };
  host.chatLine = [this](const std::string& text, uint32_t colour) {
    log.chat.push_back(text);
    log.chatColours.push_back(colour);
  };
  host.messageBox = [this](const std::string& text) { log.boxes.push_back(text); };
  host.errorBox = [this](const std::string& text) { log.errorBoxes.push_back(text); };
  host.isWindowOpen = [this](int id) { return log.openWindows[id]; };
  host.makeWindow = [this](int id) {
    log.madeWindows.push_back(id);
    log.openWindows[id] = true;
  };
  host.closeWindow = [this](int id) {
    log.closedWindows.push_back(id);
    log.openWindows[id] = false;
  };
  host.pictureWidth = [this](const std::string& path) {
    for (const std::string& p : log.existingPictures)
      if (p == path) return 64;
    return 1;
  };
  host.fileExists = [this](const std::string& path) {
    for (const std::string& p : log.existingFiles)
      if (p == path) return true;
    return false;
  };
  host.jobClassName = [](int job) { return "job" + std::to_string(job); };
  host.recordReplay = [this](const std::vector<uint8_t>& packet) { log.replay.push_back(packet); };
  manager.SetHost(host);
}

World::~World() {
  manager.Reset(true);
  SetNaviScrollMapSource(nullptr);
  g_world = nullptr;
}

NaviMapNode* World::AddMap(const std::string& name, int width, int height, int id, const std::string& display) {
  auto* node = new NaviMapNode(manager.Graph().GetMapCount(), name.c_str(), (display.empty() ? name : display).c_str(),
                               width, height, id);
  manager.Graph().AddMap(node);
  cells[name] = OpenGrid(width, height);
  return node;
}

CNavi_Link* World::AddLink(NaviMapNode* from, int x, int y, NaviMapNode* to, int destX, int destY, int type, int id,
                           const std::string& name) {
  auto* link = new CNavi_Link(type, 0, name.c_str(), "", x, y, from, to, destX, destY);
  link->SetId(id < 0 ? m_nextId++ : id);
  from->AddLink(link);
  return link;
}

CNavi_Link* World::AddScroll(NaviMapNode* to, int destX, int destY, const std::string& name, int id) {
  auto* scroll = new CNavi_Link(kNaviScrollType, 0, name.c_str(), nullptr, 0, 0, nullptr, to, destX, destY);
  scroll->SetId(id);
  manager.Graph().AddScroll(scroll);
  return scroll;
}

CNavi_Object* World::AddNpc(NaviMapNode* map, const std::string& name, int x, int y, int value) {
  auto* npc = new CNavi_Object(101, value, name.c_str(), "", x, y, map);
  npc->SetId(m_nextId++);
  map->AddNpc(npc);
  return npc;
}

CNavi_Object* World::AddMonster(NaviMapNode* map, const std::string& name, int x, int y, int value, int type,
                                const std::string& dbName) {
  auto* monster = new CNavi_Object(type, value, name.c_str(), dbName.c_str(), x, y, map);
  monster->SetId(m_nextId++);
  map->AddMonster(monster);
  return monster;
}

}  // namespace navitest
