#pragma once
// The skill windows' part of start-up: the classes of the skill window (37)
// with its saved rectangle, the skill description box (46) and the
// homunculus's and mercenary's skill lists (114, 126).

class UIWindowMgr;

void RegisterSkillWindows(UIWindowMgr& mgr);
