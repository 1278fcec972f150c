#include "ui/text_engine.h"

namespace {
UITextEngine* g_textEngine = nullptr;  // per process, set at start-up
}

void SetUITextEngine(UITextEngine* engine) { g_textEngine = engine; }
UITextEngine* GetUITextEngine() { return g_textEngine; }
