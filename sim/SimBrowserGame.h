// The reference game in a browser window on the simulated desktop: the window is
// painted from the model at the desktop's virtual clock, button-down events on
// the game's buttons go to the model, and Ctrl+0, Ctrl+= and Ctrl+- change the zoom.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/BrowserFrame.h"
#include "game/BrowserGameSession.h"
#include "game/GameModel.h"
#include "sim/SimDesktop.h"

namespace orvix {

class SimBrowserGame {
 public:
  static constexpr const char* kClassName = "Chrome_WidgetWin_1";

  SimBrowserGame(SimDesktop& desktop, WindowRect outer, refgame::GameModel::Config config, int zoomPercent = 100,
                 std::string title = "Corvana - Slots - Games - Google Chrome");
  SimBrowserGame(const SimBrowserGame&) = delete;
  SimBrowserGame& operator=(const SimBrowserGame&) = delete;

  WindowId Window() const { return window_; }
  refgame::GameModel& Model() { return state_->session.Model(); }
  // The anchor in window coordinates at 100 %.
  static Point AnchorInWindow() { return refgame::BrowserFrame::AnchorInWindow(); }
  int Zoom() const { return state_->session.Zoom(); }
  // The profile's default zoom, which Ctrl+0 returns to and the desktop tells.
  void SetDefaultZoom(int zoomPercent);
  void SetZoom(int zoomPercent) { state_->session.SetZoom(zoomPercent); }
  // Puts the window on a monitor scaled to `scalePercent` (its DPI follows) and
  // draws it as a browser there does.
  void SetScale(int scalePercent);
  int Scale() const { return state_->session.Scale(); }
  // The game's log lines (see BrowserGameSession).
  const std::vector<std::string>& Log() const { return state_->log; }
  // Every click that reached the window: its window point and the button it hit (-1 none).
  struct Click {
    Point windowPoint;
    int button;
  };
  const std::vector<Click>& Clicks() const { return state_->clicks; }
  // Spinning reels drawn standing (long runs: an unchanged picture is not drawn again).
  void SetStillReels(bool still) { state_->stillReels = still; }
  // The game takes clicks late, as a stalled page does: at its first drawing
  // this long after the oldest click it has not taken, it takes every click
  // queued so far; until then the old picture stands.
  void SetInputLagMs(std::uint32_t lagMs) { state_->inputLagMs = lagMs; }
  // The game takes clicks at once but the screen shows each of its pictures
  // this long after the game drew it, every picture in between included, as a
  // busy compositor or screen stream does.
  void SetPictureLagMs(std::uint32_t lagMs) { state_->pictureLagMs = lagMs; }
  // The next `count` clicks are lost on their way to the game.
  void LoseClicks(int count) { state_->clicksToLose = count; }
  // Forgets the log lines and clicks seen so far (long runs).
  void ClearRecord() {
    state_->log.clear();
    state_->clicks.clear();
  }

 private:
  struct State {
    explicit State(refgame::GameModel::Config config, int zoom);
    std::vector<std::string> log;
    refgame::BrowserGameSession session;
    std::vector<Click> clicks;
    bool controlDown = false;
    bool stillReels = false;
    std::uint32_t inputLagMs = 0;
    std::uint32_t pictureLagMs = 0;
    // What the game showed, and from when, while pictures are shown late.
    struct PastView {
      std::uint32_t sinceMs;
      refgame::GameView view;
    };
    std::vector<PastView> pastViews;
    void RecordView(std::uint32_t now);
    // The view the screen shows at `now`.
    refgame::GameView ShownView(std::uint32_t now);
    int clicksToLose = 0;
    struct PendingClick {
      Point windowPoint;
      std::uint32_t dueMs;
    };
    std::vector<PendingClick> pending;
    void TakeClick(Point p, std::uint32_t now);
    // The last picture and what it showed: an unchanged game is not drawn again.
    CxImage picture;
    refgame::GameView view;
    int width = 0, height = 0, zoom = 0, scale = 0;
    refgame::BrowserLook look;
  };
  SimDesktop& desktop_;
  WindowId window_ = 0;
  // Shared with the window's callbacks, which may outlive this object.
  std::shared_ptr<State> state_;
};

}  // namespace orvix
