#pragma once
// Whether the scripts let the player choose the casting level of a skill;
// false when the question cannot be asked (no state, no function).

class CLuaBridge;

bool AskLevelUseSkill(CLuaBridge* lua, int skillId);
