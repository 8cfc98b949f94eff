// Writes the game as the game host's content area shows it when it starts: the
// host's whole window picture for the given game options, cut to the game's
// canvas, as a binary PPM (P6, red green blue). The web page's canvas must
// show exactly these pixels.
// Usage: render-host-game OUT.ppm [--seed N] [--reel-ms N] [--spins N] [--tokens N] [--play-again WAY] [--lamp-shift N]
#include <cstdio>
#include <string>
#include <vector>

#include "game/BrowserFrame.h"
#include "game/BrowserGameSession.h"
#include "game/GameLayout.h"
#include "game/HostOptions.h"

namespace {

constexpr const char* kUsage =
    "usage: render-host-game OUT.ppm [--seed N] [--reel-ms N] [--spins N] [--tokens N] [--play-again WAY] [--lamp-shift N]\n";

class OutputFile {
 public:
  explicit OutputFile(const char* path) : file_(std::fopen(path, "wb")) {}
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile() {
    if (file_) std::fclose(file_);
  }
  std::FILE* Get() const { return file_; }
  bool Close() {
    const bool ok = file_ && std::fclose(file_) == 0;
    file_ = nullptr;
    return ok;
  }

 private:
  std::FILE* file_;
};

}  // namespace

int main(int argc, char** argv) {
  using namespace orvix::refgame;
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::vector<std::string> args(argv + 2, argv + argc);
  HostOptions options;
  std::string error;
  if (!ParseHostOptions(args, options, error)) {
    std::fprintf(stderr, "render-host-game: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  BrowserGameSession session(options.game, 100, nullptr);
  orvix::CxImage window;
  session.Render(options.width, options.height, 0, window);
  const orvix::Point game{BrowserFrame::kPageOrigin.x + BrowserFrame::kGameInPage.x,
                          BrowserFrame::kPageOrigin.y + BrowserFrame::kGameInPage.y};
  if (static_cast<int>(window.GetWidth()) < game.x + layout::kCanvasWidth ||
      static_cast<int>(window.GetHeight()) < game.y + layout::kCanvasHeight) {
    std::fputs("render-host-game: the window is too small for the game\n", stderr);
    return 2;
  }
  OutputFile out(argv[1]);
  if (!out.Get()) {
    std::fprintf(stderr, "render-host-game: cannot write %s\n", argv[1]);
    return 1;
  }
  std::fprintf(out.Get(), "P6\n%d %d\n255\n", layout::kCanvasWidth, layout::kCanvasHeight);
  std::vector<unsigned char> rgb(3 * layout::kCanvasWidth);
  for (int y = 0; y < layout::kCanvasHeight; ++y) {
    const std::uint8_t* bgr = window.Row(game.y + y) + 3 * game.x;
    for (int x = 0; x < layout::kCanvasWidth; ++x) {
      rgb[3 * x] = bgr[3 * x + 2];
      rgb[3 * x + 1] = bgr[3 * x + 1];
      rgb[3 * x + 2] = bgr[3 * x];
    }
    std::fwrite(rgb.data(), 1, rgb.size(), out.Get());
  }
  if (!out.Close()) {
    std::fprintf(stderr, "render-host-game: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
