#pragma once
// What the map server's packets ask of feature windows beyond window
// messages: the lapine boxes, the refining window, the roulette, the captcha
// windows, the bot report, the tip box and the pet information. A window
// class of those ids implements the interface; the packet handlers find it
// through the window manager (dynamic_cast of the window of that id) and
// skip the step when the window is not open or does not offer it. Also the
// picture a captcha window assembles from the server's pieces. Main thread
// only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Lapine box (window 290): filled from a box item's ingredient table.
class ILapineBoxWnd {
 public:
  virtual ~ILapineBoxWnd() = default;
  virtual void Setup(int boxItemId) = 0;
  virtual void SetMakeButtonState(int state) = 0;  // 0 enabled
};

// Lapine upgrade box (window 302).
class ILapineUpgradeBoxWnd {
 public:
  virtual ~ILapineUpgradeBoxWnd() = default;
  virtual void SetUpgradeButtonState(int state) = 0;  // 0 enabled
};

// Refining window (window 295): the target's inventory index and the
// material records (7 bytes each, read by the window) with a 1-byte value.
class IRefiningWnd {
 public:
  virtual ~IRefiningWnd() = default;
  virtual void SetTargetAndMaterials(int targetIndex, std::span<const uint8_t> records, int value) = 0;
};

// Roulette (window 269): whether its start button may send a spin.
class IRouletteWnd {
 public:
  virtual ~IRouletteWnd() = default;
  virtual void SetStartAllowed(bool allowed) = 0;
};

// A captcha picture sent in pieces: started with its key and size, then
// filled piece after piece at the received position. A picture larger than
// kMaxBytes is refused, and a piece that would pass the announced size is
// dropped, so nothing is written outside the buffer.
class CCaptchaPicture {
 public:
  static constexpr size_t kMaxBytes = 1024 * 1024;
  static constexpr size_t kMaxPiece = 1024;
  using Key = std::array<uint8_t, 4>;

  // A new key frees the old picture; the buffer is zeroed to the size and
  // nothing is received yet. False (and no buffer) for a size above kMaxBytes.
  bool Start(const Key& key, size_t size);
  // Appends the piece when the key matches and the piece stays within the
  // size; at most kMaxPiece bytes of a piece are taken. True when taken.
  bool Append(const Key& key, std::span<const uint8_t> piece);
  bool Complete() const { return m_started && m_received == m_bytes.size(); }
  const Key& GetKey() const { return m_key; }
  const std::vector<uint8_t>& Bytes() const { return m_bytes; }
  size_t Received() const { return m_received; }

 private:
  Key m_key{};
  bool m_started = false;
  std::vector<uint8_t> m_bytes;
  size_t m_received = 0;
};

// The captcha challenge (window 285) and the captcha preview (window 288).
class ICaptchaImageWnd {
 public:
  virtual ~ICaptchaImageWnd() = default;
  virtual CCaptchaPicture& Picture() = 0;
  // The whole picture came: the window decodes and shows it (the challenge
  // also acknowledges it to the server).
  virtual void OnPictureComplete() = 0;
  // The challenge's count and time (window 285 only).
  virtual void SetChallengeState(int count, int32_t time) {}
};

// Captcha registration (window 284): the compressed picture it sends.
class ICaptchaRegisterWnd {
 public:
  virtual ~ICaptchaRegisterWnd() = default;
  virtual std::span<const uint8_t> CompressedImage() const = 0;
  virtual void SetSendButtonState(int state) = 0;  // 0 released
};

// Bot report (window 286): a character that may be reported, and what the
// game mode's mouse handling asks of the open window: whether it picks, how
// (0 characters by a left press, 1 an area around a cell by a right press)
// and the area's range.
class IMacroReporterWnd {
 public:
  virtual ~IMacroReporterWnd() = default;
  virtual void AddCandidate(int32_t actorId) = 0;
  virtual bool IsPicking() const { return false; }
  virtual int PickMode() const { return 0; }
  virtual int AreaRange() const { return 1; }
  virtual void SendAreaQuery(int cellX, int cellY, int range) {}
};

// Tip box (window 315).
class ITipBoxWnd {
 public:
  virtual ~ITipBoxWnd() = default;
  virtual void ShowPage(int page) = 0;
};

// Pet information (window 88): its name control.
class IPetInfoWnd {
 public:
  virtual ~IPetInfoWnd() = default;
  virtual void SetPetName(const std::string& name) = 0;
};

// The pet egg an item information window (12) shows: the values of the pet
// information packet kept by the window.
struct PetEggInfo {
  int value = 0;
  int a = 0, b = 0, c = 0;
  int flag = 0;
  std::string name;
};
class IPetEggInfoWnd {
 public:
  virtual ~IPetEggInfoWnd() = default;
  virtual void SetPetEggInfo(const PetEggInfo& info) = 0;
};
