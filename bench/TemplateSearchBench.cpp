// Template search and colour census speed, side by side on the same pictures:
// our search, the plain position-by-position loop, OpenCV's matchTemplate
// (TM_SQDIFF) and a probe that only reads the picture once (the memory floor).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "screen/MatchTolerance.h"
#include "screen/TemplateSearch.h"
#include "tests/support/PixelFixtures.h"
#include "tests/support/PlainTemplateSearch.h"

using namespace orvix;
using namespace orvix::testing;

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;
// Every template is cut with its top-left corner here, near the end of the search.
constexpr int kCornerX = 899;
constexpr int kCornerY = 499;

void FillRect(CxImage& image, int left, int top, int right, int bottom, Colour colour) {
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) Put(image, x, y, colour);
}

// A button in the picture's one style: border, top highlight, face and a dark glyph.
void Button(CxImage& image, int left, int top, int width, int height, std::mt19937& rng) {
  FillRect(image, left, top, left + width, top + height, 0x7A7A7A);
  FillRect(image, left + 1, top + 1, left + width - 1, top + height - 1, 0xE1E1E1);
  FillRect(image, left + 1, top + 1, left + width - 1, top + 2, 0xFFFFFF);
  for (int y = top + 4; y < top + height - 4; ++y)
    for (int x = left + 3; x < left + width - 3; ++x)
      if (rng() % 4 == 0) Put(image, x, y, (rng() % 2) ? 0x000000 : 0x505050);
}

// A user-interface-like picture: large flat areas in a dominant colour, a title
// bar, text panels, a grid of look-alike buttons, and one small figure near the end.
CxImage InterfacePicture() {
  std::mt19937 rng(42);
  CxImage image = Filled(kWidth, kHeight, 0xF0F0F0);
  FillRect(image, 0, 0, kWidth, 32, 0x3A2E28);
  for (int panel = 0; panel < 3; ++panel) {
    const int left = 20 + panel * 310;
    FillRect(image, left, 50, left + 290, 250, 0xC8C8C8);
    FillRect(image, left + 1, 51, left + 289, 249, 0xFFFFFF);
    for (int line = 0; line < 12; ++line)
      for (int y = 60 + line * 15; y < 60 + line * 15 + 8; ++y)
        for (int x = left + 10; x < left + 270; ++x)
          if (rng() % 5 == 0) Put(image, x, y, MakeColour(rng() % 128, rng() % 128, rng() % 128));
  }
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 8; ++col) Button(image, 20 + col * 110, 280 + row * 45, 90, 30, rng);
  // The searched element: a small figure in the picture's own colours, on the
  // background, so every template cut at the corner starts with the dominant colour.
  const Colour inks[] = {0x000000, 0x505050, 0x7A7A7A, 0xE1E1E1};
  for (int y = kCornerY + 1; y < kCornerY + 25; ++y)
    for (int x = kCornerX + 1; x < kCornerX + 13; ++x)
      if (rng() % 2) Put(image, x, y, inks[rng() % 4]);
  return image;
}

CxImage NoisePicture() {
  std::mt19937 rng(7);
  CxImage image = Filled(kWidth, kHeight, 0);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < 3 * kWidth; ++x) image.Row(y)[x] = static_cast<std::uint8_t>(rng());
  return image;
}

// A small area around the searched figure, as the program searches around a
// known anchor: shows the cost of one call apart from the scan.
constexpr int kAreaLeft = kCornerX - 50;
constexpr int kAreaTop = kCornerY - 20;

struct Pictures {
  CxImage ui = InterfacePicture();
  CxImage noise = NoisePicture();
  CxImage area = Cut(ui, kAreaLeft, kAreaTop, 64, 48);
  const CxImage& Get(const std::string& name) const { return name == "ui" ? ui : name == "area" ? area : noise; }
};

const Pictures& GetPictures() {
  static const Pictures pictures;
  return pictures;
}

// One search input: the picture (with the occurrence spoiled when absent) and the template.
struct SearchInput {
  CxImage image;
  CxImage tmpl;
  cv::Mat topDown;  // the same BGR bytes, rows top-down, for OpenCV
  cv::Mat templTopDown;
};

cv::Mat TopDownCopy(const CxImage& image) {
  cv::Mat mat(static_cast<int>(image.GetHeight()), static_cast<int>(image.GetWidth()), CV_8UC3);
  for (int y = 0; y < mat.rows; ++y) std::memcpy(mat.ptr(y), image.Row(y), 3 * mat.cols);
  return mat;
}

std::shared_ptr<SearchInput> MakeInput(const std::string& picture, int w, int h, bool present, int tolerance) {
  auto input = std::make_shared<SearchInput>();
  input->image = GetPictures().Get(picture);
  const int cornerX = picture == "area" ? kCornerX - kAreaLeft : kCornerX;
  const int cornerY = picture == "area" ? kCornerY - kAreaTop : kCornerY;
  input->tmpl = Cut(input->image, cornerX, cornerY, w, h);
  if (!present) input->image.Row(cornerY + h - 1)[3 * (cornerX + w - 1)] ^= 0x80;  // 128 off in blue
  input->topDown = TopDownCopy(input->image);
  input->templTopDown = TopDownCopy(input->tmpl);
  // Our search must give what the plain loop gives on this very input.
  Point ours{-1, -1}, plain{-1, -1};
  bool foundOurs = false;
  {
    MatchToleranceScope scoped(tolerance);
    foundOurs = FindTemplate(input->image, input->tmpl, ours);
  }
  const bool foundPlain = PlainFindTemplate(input->image, input->tmpl, tolerance, plain);
  if (foundOurs != foundPlain || !(ours == plain)) {
    std::fprintf(stderr, "MISMATCH %s %dx%d %s t%d: ours %d (%d,%d) plain %d (%d,%d)\n", picture.c_str(), w, h,
                 present ? "present" : "absent", tolerance, foundOurs, ours.x, ours.y, foundPlain, plain.x, plain.y);
    std::abort();
  }
  if (foundPlain != present) {
    std::fprintf(stderr, "unexpected presence %s %dx%d t%d\n", picture.c_str(), w, h, tolerance);
    std::abort();
  }
  return input;
}

// The memory floor: every byte of the picture read once (summed, so it is not optimised away).
std::uint64_t ReadOnce(const CxImage& image) {
  const int bytes = 3 * static_cast<int>(image.GetWidth());
  std::uint64_t total = 0;
  for (std::uint32_t y = 0; y < image.GetHeight(); ++y) {
    const std::uint8_t* row = image.Row(y);
    int x = 0;
#if defined(__SSE2__)
    __m128i sum = _mm_setzero_si128();
    for (; x + 16 <= bytes; x += 16)
      sum = _mm_add_epi64(sum, _mm_sad_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)),
                                            _mm_setzero_si128()));
    total += static_cast<std::uint64_t>(_mm_cvtsi128_si64(sum)) +
             static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sum, sum)));
#endif
    for (; x < bytes; ++x) total += row[x];
  }
  return total;
}

long PlainCountColour(const CxImage& image, Colour colour, int t) {
  long count = 0;
  for (std::uint32_t y = 0; y < image.GetHeight(); ++y) {
    const std::uint8_t* p = image.Row(y);
    for (std::uint32_t x = 0; x < image.GetWidth(); ++x, p += 3) {
      if (p[0] >= BlueOf(colour) - t && p[0] <= BlueOf(colour) + t && p[1] >= GreenOf(colour) - t &&
          p[1] <= GreenOf(colour) + t && p[2] >= RedOf(colour) - t && p[2] <= RedOf(colour) + t)
        ++count;
    }
  }
  return count;
}

void RegisterAll() {
  const std::pair<int, int> sizes[] = {{6, 6}, {7, 23}, {13, 13}, {13, 25}};
  for (const std::string picture : {"ui", "noise", "area"}) {
    for (auto [w, h] : sizes) {
      if (picture == "area" && w * h != 13 * 25) continue;
      for (bool present : {true, false}) {
        for (int tolerance : {0, 35}) {
          const std::string name = picture + "/" + std::to_string(w) + "x" + std::to_string(h) + "/" +
                                   (present ? "present" : "absent") + "/t" + std::to_string(tolerance);
          auto input = std::make_shared<std::shared_ptr<SearchInput>>();
          auto get = [=]() -> SearchInput& {
            if (!*input) *input = MakeInput(picture, w, h, present, tolerance);
            return **input;
          };
          benchmark::RegisterBenchmark(("Search/ours/" + name).c_str(), [=](benchmark::State& state) {
            SearchInput& in = get();
            MatchToleranceScope scoped(tolerance);
            for (auto _ : state) {
              Point p;
              benchmark::DoNotOptimize(FindTemplate(in.image, in.tmpl, p));
              benchmark::DoNotOptimize(p);
            }
          });
          benchmark::RegisterBenchmark(("Search/plain/" + name).c_str(), [=](benchmark::State& state) {
            SearchInput& in = get();
            for (auto _ : state) {
              Point p;
              benchmark::DoNotOptimize(PlainFindTemplate(in.image, in.tmpl, tolerance, p));
              benchmark::DoNotOptimize(p);
            }
          });
          if (tolerance == 0) {
            // The squared differences do not depend on a tolerance: one run per input.
            benchmark::RegisterBenchmark(("Search/opencv/" + name).c_str(), [=](benchmark::State& state) {
              SearchInput& in = get();
              cv::Mat result;
              for (auto _ : state) {
                cv::matchTemplate(in.topDown, in.templTopDown, result, cv::TM_SQDIFF);
                double minValue = 0;
                cv::Point minAt;
                cv::minMaxLoc(result, &minValue, nullptr, &minAt, nullptr);
                benchmark::DoNotOptimize(minAt);
              }
            });
          }
        }
      }
    }
    benchmark::RegisterBenchmark(("Read/probe/" + picture).c_str(), [=](benchmark::State& state) {
      const CxImage& image = GetPictures().Get(picture);
      for (auto _ : state) benchmark::DoNotOptimize(ReadOnce(image));
    });
    for (int tolerance : {0, 35}) {
      const std::string name = picture + "/t" + std::to_string(tolerance);
      benchmark::RegisterBenchmark(("Count/ours/" + name).c_str(), [=](benchmark::State& state) {
        const CxImage& image = GetPictures().Get(picture);
        if (CountColour(image, 0x7A7A7A, tolerance) != PlainCountColour(image, 0x7A7A7A, tolerance)) {
          state.SkipWithError("CountColour differs from the plain count");
          return;
        }
        for (auto _ : state) benchmark::DoNotOptimize(CountColour(image, 0x7A7A7A, tolerance));
      });
      benchmark::RegisterBenchmark(("Count/plain/" + name).c_str(), [=](benchmark::State& state) {
        const CxImage& image = GetPictures().Get(picture);
        for (auto _ : state) benchmark::DoNotOptimize(PlainCountColour(image, 0x7A7A7A, tolerance));
      });
    }
  }
}

const bool registered = [] {
  cv::setNumThreads(1);  // one thread, like the program's timer thread
  RegisterAll();
  return true;
}();

}  // namespace
