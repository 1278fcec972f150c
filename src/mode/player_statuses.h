#pragma once
// The player's lasting statuses and the icons that show them, and the name
// the quest lines give an objective.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "session/status_icons.h"

struct CQuestRecord;

// An objective's name as the quest lines show it: the stored name, or for a
// condition objective (monster id 0) the text of its condition and levels.
std::string QuestObjectiveName(const CQuestRecord& record, int i);
// Status ids 990..993 and 994..997 (the handler of 0x07E3).
bool IsStatusIn990To993(unsigned id);
bool IsStatusIn994To997(unsigned id);

// The player's status icons at the right edge: the icon index under a point
// for a screen and an icon count (-1 outside the icons, -2 between them or
// past the last), the time a status has left as text (empty without an
// end; *outId the status found, -1 none), and two tests of the icons.
int StatusIconIndexAt(int x, int y, int screenWidth, int screenHeight, int count);
std::string* FormatStatusTimeLeft(std::string* out, int id, int* outId);
bool IsTimerIconWithExtraLine(int id);
bool IsStatusIconShown(int id);
