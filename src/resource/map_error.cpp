#include "resource/map_error.h"

#include <cstdio>

namespace {

MapErrorHandler g_handler;
std::vector<std::string> g_log;

}  // namespace

void SetMapErrorHandler(const MapErrorHandler& handler) { g_handler = handler; }

void MapErrorMsg(std::string_view text) {
  if (g_handler.errorMsg) {
    g_handler.errorMsg(text);
    return;
  }
  g_log.emplace_back(text);
  std::fprintf(stderr, "error box: %.*s\n", static_cast<int>(text.size()), text.data());
}

void MapErrorMsgNumber(int number) {
  if (g_handler.errorMsgNumber) {
    g_handler.errorMsgNumber(number);
    return;
  }
  MapErrorMsg(std::to_string(number));
}

const std::vector<std::string>& GetMapErrorLog() { return g_log; }
void ClearMapErrorLog() { g_log.clear(); }
