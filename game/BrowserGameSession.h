// The reference game as a browser tab plays it: a model, the zoom, clicks at
// window points routed to the game's buttons, the zoom keys, and one log line per
// click and per game event. The game host, the simulated browser and the web
// page (gamepage/) use it.
//
// Log lines (one per event, in order):
//   click x=<x> y=<y> button=<0 spin|1 bet one|2 bet max|4 play again|-1 none>   (a window point; ClickGame: a canvas point)
//   zoom <percent>
//   bet bet=<b> tokens=<t>                      the bet changed
//   spin bet=<b> tokens=<t>                     the reels started (tokens after paying)
//   stop bet=<b> tokens=<t> reels=<a>,<b>,<c> win=<w>
//   refused bet=<b> tokens=<t>                  a spin the tokens could not pay
//   gameover bet=<b> tokens=<t>                 play again is offered
//   playagain bet=<b> tokens=<t>                a new game started
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "game/BrowserFrame.h"
#include "game/GameModel.h"
#include "screen/image/CxImage.h"

namespace orvix::refgame {

class BrowserGameSession {
 public:
  using LogSink = std::function<void(const std::string& line)>;

  BrowserGameSession(GameModel::Config config, int zoomPercent, LogSink log);

  GameModel& Model() { return model_; }
  const GameModel& Model() const { return model_; }
  int Zoom() const { return zoom_; }
  void SetZoom(int zoomPercent);
  // The display scale the window is drawn at (100: none).
  int Scale() const { return scale_; }
  void SetScale(int scalePercent) { scale_ = scalePercent; }
  BrowserLook& Look() { return look_; }

  // A left-button press at a window point: the button hit (-1 none), which the
  // model is told about.
  int Click(Point windowPoint, std::uint32_t nowMs);
  // The same for a point of the game canvas at 100 % (a page that shows the
  // game's canvas by itself); the click line gives the canvas point.
  int ClickGame(Point canvasPoint, std::uint32_t nowMs);
  // The zoom Ctrl+0 returns to: the browser's default zoom (100 % unless set).
  void SetDefaultZoom(int zoomPercent) { defaultZoom_ = zoomPercent; }
  // A key going down; Ctrl+0 restores the default zoom, Ctrl+= and Ctrl+- (also the keypad
  // + and -) step the zoom through BrowserFrame::kZoomLevels, Chromium's presets.
  // True when the zoom changed.
  bool KeyDown(int virtualKey, bool controlDown);
  // Lets the reels stop on time; true when the picture may have changed.
  bool Tick(std::uint32_t nowMs);
  // The whole browser window picture of the given outer size.
  void Render(int width, int height, std::uint32_t nowMs, CxImage& out) const;

 private:
  void FlushEvents();
  // Brings the model up to `nowMs`, asks `hit` for the button under the point
  // in the view of that moment, logs the click and presses the button.
  template <typename ButtonUnder>
  int Press(Point logged, std::uint32_t nowMs, ButtonUnder hit);

  GameModel model_;
  int zoom_;
  int defaultZoom_ = 100;
  int scale_ = 100;
  LogSink log_;
  BrowserLook look_;
};

}  // namespace orvix::refgame
