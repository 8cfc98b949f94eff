// The program's main window for now: a small window that keeps the game
// located on its search timer and shows what it reads and what it would press.
#pragma once
#include <windows.h>

#include <string>

#include "play/Engine.h"
#include "play/GameScreen.h"
#include "platform/win32/ResourceTemplates.h"
#include "platform/win32/Win32Desktop.h"

namespace orvix {

class MainWindow {
 public:
  MainWindow();
  bool Create(HINSTANCE instance, int showCommand);

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void SearchStep();
  void Paint();

  HWND window_ = nullptr;
  win32::Win32Desktop desktop_;
  win32::ResourceTemplates templates_;
  GameScreen screen_;
  Engine engine_;
  std::string status_ = "Searching for game area";
  std::string reading_;
};

}  // namespace orvix
