#include "navigation/world_map_service_lists.h"

WorldMapServiceLists& ServiceLists() {
  static WorldMapServiceLists lists;
  return lists;
}

void AddServiceMapDestination(const char* mapName, const char* destination) {
  ServiceLists().AddDestination(mapName, destination);
}

void SetServiceMiniMapOffset(const char* mapName, int x, int y) { ServiceLists().SetMiniMapOffset(mapName, x, y); }
