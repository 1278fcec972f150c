#include "tools/companion_ai_writer.h"

#include "tools/data_writer.h"

namespace tools {

std::string CompanionAIScript() {
  // Values of GetV: 0 the owner, 1 the cell, 3 the state (1: walking).
  return R"lua(-- The companion's steps: obey a command of the player, else keep near the owner.
local V_OWNER, V_POSITION, V_MOTION = 0, 1, 3
local MOTION_MOVE = 1
local CMD_NONE, CMD_MOVE, CMD_ATTACK = 0, 1, 3
local FOLLOW_DISTANCE = 3

local owner = nil
local target = 0

function AI(myid)
  owner = owner or GetV(V_OWNER, myid)
  local msg = GetMsg(myid)
  local command = msg and msg[1] or CMD_NONE
  if command == CMD_MOVE then
    Move(myid, msg[2], msg[3])
    target = 0
    return
  elseif command == CMD_ATTACK and msg[2] ~= 0 then
    target = msg[2]
  end
  if target ~= 0 then
    if GetV(V_POSITION, target) ~= -1 then
      Attack(myid, target)
      return
    end
    target = 0
  end
  local ox, oy = GetV(V_POSITION, owner)
  local mx, my = GetV(V_POSITION, myid)
  if ox == -1 or mx == -1 then return end
  local dx, dy = ox - mx, oy - my
  if (dx > FOLLOW_DISTANCE or -dx > FOLLOW_DISTANCE or dy > FOLLOW_DISTANCE or -dy > FOLLOW_DISTANCE)
      and GetV(V_MOTION, myid) ~= MOTION_MOVE then
    MoveToOwner(myid)
  end
end
)lua";
}

bool WriteCompanionAIDefaultData(const std::string& programFolder, std::string* error) {
  const std::string script = CompanionAIScript();
  for (const char* name : {"AI/AI.lua", "AI/AI_M.lua"}) {
    if (!WriteHostFile(programFolder, name, script)) {
      if (error) *error = std::string("cannot write ") + name;
      return false;
    }
  }
  return true;
}

}  // namespace tools
