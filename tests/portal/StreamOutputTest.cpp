// Which output a stream shows and the scale a browser there draws with: from
// xdg-output's logical size where it tells a fractional scale (KWin's
// wl_output says 2 at 150 %), from wl_output's scale where the logical size
// is the pixels (GNOME's default layout); a quarter-turned monitor's stream
// has its mode's sides swapped; two monitors are told apart by size, then
// by place.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/portal/StreamOutput.h"

using namespace orvix::portal;

namespace {

OutputInfo Output(int modeWidth, int modeHeight, int scale, int transform, std::optional<int> x,
                  std::optional<int> y, std::optional<int> logicalWidth, std::optional<int> logicalHeight) {
  OutputInfo o;
  o.modeWidth = modeWidth;
  o.modeHeight = modeHeight;
  o.scale = scale;
  o.transform = transform;
  o.logicalX = x;
  o.logicalY = y;
  o.logicalWidth = logicalWidth;
  o.logicalHeight = logicalHeight;
  return o;
}

struct OutputCase {
  const char* what;
  std::vector<OutputInfo> outputs;
  int streamWidth, streamHeight;
  std::optional<int> x, y;  // the stream's place, as the portal tells it
  int dpi;                  // 96 where no output fits
};

TEST(StreamOutput, TheScaleOfTheOutputTheStreamShows) {
  const OutputInfo plain = Output(1920, 1080, 1, 0, 0, 0, 1920, 1080);
  const OutputInfo at150 = Output(2560, 1440, 2, 0, 1920, 0, 1707, 960);
  const OutputCase cases[] = {
      {"KWin 100 %", {Output(1280, 1024, 1, 0, 0, 0, 1280, 1024)}, 1280, 1024, 0, 0, 96},
      {"KWin 125 %", {Output(1600, 1280, 2, 0, 0, 0, 1280, 1024)}, 1600, 1280, 0, 0, 120},
      {"KWin 150 %", {Output(1920, 1536, 2, 0, 0, 0, 1280, 1024)}, 1920, 1536, 0, 0, 144},
      {"KWin 175 %", {Output(2240, 1792, 2, 0, 0, 0, 1280, 1024)}, 2240, 1792, 0, 0, 168},
      {"KWin 200 %", {Output(2560, 2048, 2, 0, 0, 0, 1280, 1024)}, 2560, 2048, 0, 0, 192},
      {"GNOME 200 %, monitors in their pixels", {Output(2560, 2048, 2, 0, 0, 0, 2560, 2048)}, 2560, 2048,
       std::nullopt, std::nullopt, 192},
      {"no xdg-output: wl_output's scale", {Output(2560, 2048, 2, 0, std::nullopt, std::nullopt, std::nullopt,
                                                   std::nullopt)},
       2560, 2048, std::nullopt, std::nullopt, 192},
      {"turned a quarter, 150 %", {Output(1920, 1080, 2, 1, 0, 0, 720, 1280)}, 1080, 1920, 0, 0, 144},
      {"turned three quarters and flipped", {Output(1920, 1080, 1, 7, 0, 0, 1080, 1920)}, 1080, 1920, 0, 0, 96},
      {"two monitors: the 150 % one", {plain, at150}, 2560, 1440, 1920, 0, 144},
      {"two monitors: the 100 % one", {plain, at150}, 1920, 1080, 0, 0, 96},
      {"two of one mode, told apart by place",
       {Output(1920, 1080, 1, 0, 0, 0, 1920, 1080), Output(1920, 1080, 2, 0, 1920, 0, 1280, 720)}, 1920, 1080,
       1920, 0, 144},
      {"two of one mode at other scales, no place",
       {Output(1920, 1080, 1, 0, 0, 0, 1920, 1080), Output(1920, 1080, 2, 0, 1920, 0, 1280, 720)}, 1920, 1080,
       std::nullopt, std::nullopt, 96},
      {"the whole desktop as one stream (KDE, two monitors)", {plain, at150}, 4480, 1440, 0, 0, 96},
      {"the only output, whatever the stream's size", {Output(2560, 2048, 2, 0, 0, 0, 1280, 1024)}, 1000, 800,
       std::nullopt, std::nullopt, 192},
      {"no outputs", {}, 1280, 1024, 0, 0, 96},
  };
  for (const OutputCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<OutputInfo> output = OutputOfStream(c.outputs, c.streamWidth, c.streamHeight, c.x, c.y);
    EXPECT_EQ(output ? OutputDpi(*output) : 96, c.dpi);
  }
}

}  // namespace
