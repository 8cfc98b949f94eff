// Writes a picture of the reference game in a browser window as a .bmp file.
// Usage: render-game out.bmp [state] [zoom] [width] [height]
// state: ready | spinning | win | bet5 | over-button | over-panel
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/BrowserFrame.h"
#include "screen/image/BmpFile.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: render-game out.bmp [state] [zoom] [width] [height]\n");
    return 2;
  }
  const std::string state = argc > 2 ? argv[2] : "ready";
  const int zoom = argc > 3 ? std::atoi(argv[3]) : 100;
  const int width = argc > 4 ? std::atoi(argv[4]) : 1024;
  const int height = argc > 5 ? std::atoi(argv[5]) : 640;
  orvix::refgame::GameView view;
  view.tokens = 1234;
  view.bet = 3;
  view.stops = {4, 4, 2};
  if (state == "spinning") {
    view.spinning = true;
    view.reelShift = {100, 170, 240};
  } else if (state == "win") {
    view.stops = {4, 4, 4};
    view.lastWin = 450;
  } else if (state == "bet5") {
    view.bet = 5;
  } else if (state == "over-button" || state == "over-panel") {
    view.tokens = 0;
    view.playAgainShown = true;
    view.playAgainWay = state == "over-button" ? orvix::refgame::PlayAgainWay::InGameButton : orvix::refgame::PlayAgainWay::LampPanel;
  }
  orvix::CxImage picture;
  orvix::refgame::BrowserFrame::Render(view, orvix::refgame::BrowserLook{}, width, height, zoom, picture);
  return orvix::SaveBmpFile(argv[1], picture) ? 0 : 1;
}
