#pragma once
// The window class of a window type made by its default constructor at a
// fixed size; callers add the place, layout and hooks.

#include <memory>

#include "ui/window_class.h"

template <class Window>
UIWindowClass ClassOf(int width, int height) {
  UIWindowClass cls;
  cls.construct = [] { return std::make_unique<Window>(); };
  cls.width = width;
  cls.height = height;
  return cls;
}
