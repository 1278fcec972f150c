#pragma once
// The request messages that send nothing: connection loss, the ground
// cursor, the map name, reserved cells, minimap marks, the resend queue, the
// screen shake, the player's gauge window, the illustration, back to the
// login screen, the codes accepted without effect, and the replay controls of
// the recorder and player. They change the game mode's state and windows.
// Main thread only.

#include <span>

#include "mode/requests/request_table.h"

class CGameMode;

class CLocalRequests {
 public:
  explicit CLocalRequests(CGameMode& mode) : m_mode(mode) {}
  static std::span<const RequestRoute<CLocalRequests>> Routes();

  int OnConnectionLost(const RequestArgs& r);
  int OnShowGroundCursor(const RequestArgs& r);  // a1, a2 the point, a3 red
  int OnHideGroundCursor(const RequestArgs& r);
  // Request 9 answers 1 and writes the map's world file name to
  // *(const char**)a1: an address does not fit the int answer.
  int OnGetMapName(const RequestArgs& r);
  int OnReserveCell(const RequestArgs& r);  // a1 the key, a2, a3 the cell
  int OnFreeCell(const RequestArgs& r);     // a1 the key
  int OnActorHold(const RequestArgs& r);    // a1 the hold (0 releases the pressed actor)
  int OnEmotionDone(const RequestArgs& r);
  int OnToggleGauge(const RequestArgs& r);
  int OnPartyMark(const RequestArgs& r);  // a1 the member, a2, a3 the cell
  int OnRemovePartyMark(const RequestArgs& r);
  int OnClearPartyMarks(const RequestArgs& r);
  int OnMemberMark(const RequestArgs& r);
  int OnRemoveMemberMark(const RequestArgs& r);
  int OnClearMemberMarks(const RequestArgs& r);
  int OnSaveUserConfig(const RequestArgs& r);
  int OnMusicOption(const RequestArgs& r);
  int OnIllustration(const RequestArgs& r);     // a1 the picture's name, a2 its place
  int OnShake(const RequestArgs& r);            // a1 the duration (1: short)
  int OnShakeAmplitudes(const RequestArgs& r);  // a1, a2, a3 the amplitudes (const float*)
  int OnResend(const RequestArgs& r);           // a1 the id asked again
  int OnBackToLogin(const RequestArgs& r);
  int OnHomunStay(const RequestArgs& r);
  int OnOpenSeekPartyMb(const RequestArgs& r);
  int OnOpenSeekPartyList(const RequestArgs& r);
  int OnAccepted(const RequestArgs& r);  // accepted without effect

  int OnReplayStartRecording(const RequestArgs& r);
  int OnReplayStopRecording(const RequestArgs& r);
  int OnReplayPlay(const RequestArgs& r);
  int OnReplayPause(const RequestArgs& r);
  int OnReplayToStart(const RequestArgs& r);
  int OnReplaySlower(const RequestArgs& r);
  int OnReplayFaster(const RequestArgs& r);
  int OnReplayToList(const RequestArgs& r);

 private:
  CGameMode& m_mode;
};
