#include "world/player.h"

CPlayer::CPlayer() = default;
CPlayer::~CPlayer() = default;

bool CPlayer::OnProcess() {
  CPc::OnProcess();
  return true;  // the world's player stays until the world goes
}
