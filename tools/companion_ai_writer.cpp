#include "tools/companion_ai_writer.h"

#include "tools/data_writer.h"

namespace tools {

std::string CompanionAIScript() {
  // The step runs several times a second for as long as the companion is
  // out, so it is written for the interpreter: the host's functions are kept
  // in locals (no table look-up per call), the numbers are written out
  // (no up-value read per use), the owner is asked once, and the usual
  // step, standing beside the owner with no command, runs only the three
  // calls it needs.
  return R"lua(-- The companion's steps: obey a command of the player, else keep near the owner.
-- GetV(0, id) is the owner, GetV(1, id) a cell, GetV(3, id) the motion (1: walking).
-- Commands: {1, x, y} moves to the cell, {3, id} attacks the actor.
local GetV, GetMsg, Move, Attack, MoveToOwner = GetV, GetMsg, Move, Attack, MoveToOwner

local owner = nil
local target = 0

-- A step once the owner is known.
local function Step(myid)
  local msg = GetMsg(myid)
  if msg and msg[1] ~= 0 then
    local command = msg[1]
    if command == 1 then
      Move(myid, msg[2], msg[3])
      target = 0
      return
    elseif command == 3 and msg[2] ~= 0 then
      target = msg[2]
    end
  end
  if target ~= 0 then
    if GetV(1, target) ~= -1 then
      Attack(myid, target)
      return
    end
    target = 0
  end
  -- More than three cells away on either axis: back to the owner, unless
  -- already walking or either cell is unknown (-1: nothing is sent then,
  -- near or far, so it is looked at only when the cells seem far apart).
  local ox, oy = GetV(1, owner)
  local mx, my = GetV(1, myid)
  local dx, dy = ox - mx, oy - my
  if dx > 3 or dx < -3 or dy > 3 or dy < -3 then
    if ox ~= -1 and mx ~= -1 and GetV(3, myid) ~= 1 then MoveToOwner(myid) end
  end
end

-- The first step learns the owner; from then on the steps are Step's.
function AI(myid)
  owner = GetV(0, myid)
  if owner then
    AI = Step
    Step(myid)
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
