#pragma once
// The quest windows' classes: the journal (205), the older quest list (134),
// the quest detail (135), the quest tracker (204)
// and the tracked achievements' list (271).

class UIWindowMgr;

void RegisterQuestWindows(UIWindowMgr& mgr);
