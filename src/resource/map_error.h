#pragma once
// Error boxes raised by the map, effect and sound loaders. The resource
// library sits below the application, so the application installs its shared
// error box (ErrorMsg, ErrorMsgNumber) here at start-up; until then, and in
// tests, the texts go to a log that tests can read.

#include <string>
#include <string_view>
#include <vector>

struct MapErrorHandler {
  void (*errorMsg)(std::string_view text) = nullptr;
  void (*errorMsgNumber)(int number) = nullptr;
};

void SetMapErrorHandler(const MapErrorHandler& handler);
void MapErrorMsg(std::string_view text);
void MapErrorMsgNumber(int number);

// Texts shown since the last clear while no handler was installed (numbers as
// decimal text). Main thread only, as the loaders are.
const std::vector<std::string>& GetMapErrorLog();
void ClearMapErrorLog();
