#include "ui/text_engine.h"

namespace {
UITextEngine* g_textEngine = nullptr;  // per process, set at start-up
uint64_t g_textEngineSerial = 0;
}  // namespace

void SetUITextEngine(UITextEngine* engine) {
  g_textEngine = engine;
  ++g_textEngineSerial;
}
uint64_t GetUITextEngineSerial() { return g_textEngineSerial; }
UITextEngine* GetUITextEngine() { return g_textEngine; }
