#pragma once
// The sound manager: wave effects (plain or placed around the listener), the
// one music stream with its fades, and the player's volume settings and
// switches. There is one, reached through g_soundMgr; every static operation
// does nothing (or returns 0) while it does not exist, so callers never test
// the pointer themselves. Main thread, except the fade thread it owns.

#include <memory>
#include <string>
#include <string_view>

#include "sound/wave_placement.h"

class IWaveSource;
namespace plat {
struct AudioDeviceSpec;
}  // namespace plat

// The device the set-up values ask for ("SPEAKERTYPE", "DIGITALRATETYPE",
// "DIGITALBITSTYPE", "NUMSAMPLETYPE"); values outside each table take its default.
plat::AudioDeviceSpec AudioSpecFromSetup(int speakerType, int rateType, int bitsType, int numSampleType);

class CSoundMgr {
 public:
  // Opens the sound device from the set-up values left by start-up. False,
  // with nothing created, when a manager exists or the device cannot open.
  static bool CreateInstance();
  // Stops the fade thread, every sound and the device. Safe when none exists.
  static void DestroyInstance();
  // The same at the program's end, except that the silent device is left to
  // the process's exit instead of waiting for it to close (see
  // plat::LeaveAudioToExit).
  static void DestroyInstanceAtExit();

  // The source of wave images (not owned; may be null). Kept across instances.
  static void SetWaveSource(IWaveSource* source);
  static IWaveSource* GetWaveSource();

  // Volumes, 0..127, clamped when set.
  static int GetStreamVolume();
  static void SetStreamVolume(int volume);  // applies to the open stream; ends a fade
  static int GetMaxStreamVolume();
  static void SetMaxStreamVolume(int volume);  // the fade-in target
  static int GetSoundVolume();
  static void SetSoundVolume(int volume);  // plain effects
  static int Get3DSoundVolume();
  static void Set3DSoundVolume(int volume);  // positioned effects

  // Music. SetBGMName stores the map's music and plays it while music is on.
  // PlayBGM with no name plays the map's music again; a file already playing
  // is not restarted; loops 0 means forever. Nothing plays while sound is
  // disabled or music is switched off.
  static void SetBGMName(std::string name);
  static void PlayBGM(std::string_view name = {}, int loops = 0);
  // Stops the music and forgets the current stream's name; the map's stays.
  static void StopStream();
  // Fades on the fade thread: in from 0 to the configured music volume; out
  // to 0, leaving the stream playing.
  static void FadeInStream();
  static void FadeOutStream();

  // Effects. PlayWave plays a wave once; true when it was started. Nothing
  // plays while sound is disabled or switched off, and in button-sound-only
  // mode only the button sound plays. A file played once stays decoded here.
  static bool PlayWave(std::string_view name, const WaveRequest& request);
  static bool PlayWave(std::string_view name, float x, float y, float z, int maxDistance = 250, int minDistance = 40,
                       float volumeFactor = 1.0f) {
    return PlayWave(name, WaveRequest{x, y, z, maxDistance, minDistance, volumeFactor});
  }
  static void StopAllSamples();
  // The camera's longitude, in degrees; positioned sounds turn with it.
  static void SetListenerAngle(float degrees);

  // Name of the stream playing now, and of the map's music (tests, requests).
  static std::string GetStreamName();
  static std::string GetBGMName();
  static bool IsFading();

  // Switches, addressed directly by the chat commands and the settings window.
  int m_isPlayBGM = 1;          // music on
  int m_isPlaySound = 1;        // effects on
  int m_isButtonSoundOnly = 0;  // of the effects, only the button sound
  int m_isServerBGM = 0;        // the server chose the music now playing
  int m_isRestartBGM = 0;       // the game mode plays the map's music again on its next frame
  int m_isSoundEnabled = 0;     // the device is open
  int m_is3DMode = 0;           // effects placed around the listener ("SOUNDMODE" not 0)
  int m_roomType = 0;           // reverb of positioned sounds; reset by a new map's music

  ~CSoundMgr();

 private:
  struct Impl;
  CSoundMgr();
  std::unique_ptr<Impl> m_impl;
  bool m_leaveDeviceToExit = false;  // set by DestroyInstanceAtExit
};

// Null before start-up made the manager and after shutdown; for code where
// its absence is legal (see SoundMgr()).
extern CSoundMgr* g_soundMgr;

// The live sound manager. Start-up stops when the audio device does not open
// (a machine without sound hardware runs on the dummy audio driver), so the
// manager is there from start-up to shutdown: reaching it outside that is a
// programmer's mistake, stopped by an assertion. The static operations above
// stay safe without one: the process-exit hook runs them after shutdown.
CSoundMgr& SoundMgr();
