#pragma once
// The engine behind the window framework's interfaces: the renderer as the
// screen compositor (window surfaces become canvases drawn as texture tiles,
// render-mode-1 windows become screen quads), FreeType text through the 2D
// text code, and the platform's embedded-font unwrapper as the EOT loader.
//
// Start-up makes one UIRenderAdapters after the renderer and the texture
// manager exist and calls Install (window manager given): it sets the text
// engine, the compositor and the texture lookup; CEmbedFont::CreateInstance
// takes GetEotLoader(). Uninstall (or the destructor) clears them again.
// Main thread only.

#include <memory>

class UIScreenCompositor;
class UITextEngine;
class UIEotLoader;
class UIWindowMgr;

class UIRenderAdapters {
 public:
  UIRenderAdapters();
  ~UIRenderAdapters();
  UIRenderAdapters(const UIRenderAdapters&) = delete;
  UIRenderAdapters& operator=(const UIRenderAdapters&) = delete;

  void Install(UIWindowMgr* windowMgr);
  void Uninstall();

  UIScreenCompositor* GetCompositor() { return m_compositor.get(); }
  UITextEngine* GetTextEngine() { return m_textEngine.get(); }
  UIEotLoader* GetEotLoader() { return m_eotLoader.get(); }

 private:
  std::unique_ptr<UIScreenCompositor> m_compositor;
  std::unique_ptr<UITextEngine> m_textEngine;
  std::unique_ptr<UIEotLoader> m_eotLoader;
  UIWindowMgr* m_windowMgr = nullptr;
};
