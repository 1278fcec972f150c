#pragma once
// The world-object library's hooks into the libraries below it, installed by
// the client's start-up: champion monsters launch their effects on actors,
// the signs over actors find their actor's screen place and the emblem file,
// the session's sprite names come from CUIResourceMgr.
// ClearWorldHosts takes them away again.

#include <string>
#include <utility>
#include <vector>

#include "platform/host_list.h"

void InstallWorldHosts();
void ClearWorldHosts();
// Appends the world library's own hosts with whether each is set (start-up
// check).
void ListWorldHosts(HostList& out);
// Replaces the weather list with the "weather" rows of the configuration
// (map name, weather name).
void LoadWeatherTable(const std::vector<std::pair<std::string, std::string>>& rows);
