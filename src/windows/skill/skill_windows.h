#pragma once
// The skill windows' part of start-up: the classes of the skill window (37)
// with its saved rectangle and the skill description box (46).

class UIWindowMgr;

void RegisterSkillWindows(UIWindowMgr& mgr);
