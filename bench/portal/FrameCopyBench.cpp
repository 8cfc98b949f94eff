// What one whole picture's copy into the portal desktop's frame costs: the
// one pass of CopyIntoFrame, which leaves the unused byte as it came, against
// the copy it replaced, each row copied and then a second pass over it to
// clear the unused byte; and a bare copy of each row, the least any copy can
// cost. And what the portal desktop now does instead of any of them: read
// only the area it searches, the game's (572 x 420 on the page), from the
// picture where it lies. BGRx, the compositors' own format, at three screen
// sizes. CPU time of this thread, interleaved in rounds; each figure also as
// a ratio to the two-pass copy of the same size.
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/CpuRounds.h"
#include "platform/portal/FrameCopy.h"

using namespace orvix;
using orvix::bench::Measure;
using orvix::portal::Frame;
using orvix::portal::SourcePicture;

namespace {

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// A picture as a compositor sends it: rows padded to 64 bytes, the unused byte set.
struct Picture {
  std::vector<std::uint8_t> bytes;
  SourcePicture source;
  Picture(int width, int height) {
    const int stride = (width * 4 + 63) / 64 * 64;
    bytes.resize(static_cast<std::size_t>(stride) * height);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    source.data = bytes.data();
    source.size = bytes.size();
    source.stride = stride;
    source.width = width;
    source.height = height;
  }
};

// The copy as it was: each row copied, then its unused bytes cleared in a second pass.
void TwoPassCopy(const SourcePicture& picture, Frame& frame) {
  frame.width = picture.width;
  frame.height = picture.height;
  frame.bgrx.resize(static_cast<std::size_t>(picture.width) * picture.height * 4);
  for (int y = 0; y < picture.height; ++y) {
    std::uint8_t* target = frame.bgrx.data() + static_cast<std::size_t>(y) * picture.width * 4;
    std::memcpy(target, picture.data + static_cast<std::size_t>(y) * picture.stride,
                static_cast<std::size_t>(picture.width) * 4);
    for (int x = 0; x < picture.width; ++x) target[x * 4 + 3] = 0;
  }
}

void RowCopyOnly(const SourcePicture& picture, Frame& frame) {
  frame.bgrx.resize(static_cast<std::size_t>(picture.width) * picture.height * 4);
  for (int y = 0; y < picture.height; ++y)
    std::memcpy(frame.bgrx.data() + static_cast<std::size_t>(y) * picture.width * 4,
                picture.data + static_cast<std::size_t>(y) * picture.stride,
                static_cast<std::size_t>(picture.width) * 4);
}

}  // namespace

int main() {
  struct Size {
    int width, height;
  };
  const Size sizes[] = {{1280, 1024}, {1920, 1080}, {3840, 2160}};
  constexpr int kRounds = 30;
  std::printf("frame copy, BGRx, CPU time per picture (CLOCK_THREAD_CPUTIME_ID), %d interleaved rounds\n", kRounds);
  std::printf("%-12s %12s %12s %12s %12s %14s %14s %14s\n", "size", "two-pass ms", "one-pass ms", "row copy ms",
              "area read ms", "one/two-pass", "rows/two-pass", "area/two-pass");
  const portal::FrameRegion gameArea{300, 200, 572, 420};
  std::vector<std::uint8_t> areaPixels(static_cast<std::size_t>(gameArea.width) * gameArea.height * 3);
  for (const Size& size : sizes) {
    Picture picture(size.width, size.height);
    Frame twoPass, onePass, rows;
    // A round copies about 100 MB whatever the size, so that each gathers enough time.
    const int perRound = std::max(1, 100'000'000 / (size.width * size.height * 4));
    Measure m[] = {
        {"two-pass", perRound, [&] { TwoPassCopy(picture.source, twoPass); }},
        {"one-pass", perRound, [&] { portal::CopyIntoFrame(picture.source, {}, onePass); }},
        {"row copy", perRound, [&] { RowCopyOnly(picture.source, rows); }},
        {"area read", perRound,
         [&] { portal::ReadPictureArea(picture.source, gameArea, areaPixels.data(), gameArea.width * 3); }},
    };
    bench::Interleave(m, 4, kRounds, ThreadCpuMs);
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    std::printf("%-12s %12.3f %12.3f %12.3f %12.3f %13.2fx %13.2fx %13.2fx\n", name.c_str(), m[0].PerRun(),
                m[1].PerRun(), m[2].PerRun(), m[3].PerRun(), m[1].PerRun() / m[0].PerRun(),
                m[2].PerRun() / m[0].PerRun(), m[3].PerRun() / m[0].PerRun());
    // The copies must agree on every colour, or the figures compare different work.
    bool same = twoPass.bgrx.size() == onePass.bgrx.size();
    for (std::size_t i = 0; same && i < twoPass.bgrx.size(); ++i) same = i % 4 == 3 || twoPass.bgrx[i] == onePass.bgrx[i];
    if (!same) {
      std::printf("the one-pass copy differs from the two-pass one\n");
      return 1;
    }
  }
  return 0;
}
