// The capture against a real PipeWire daemon of the test's own: a test video
// source sends known pictures in a chosen format, with padded rows, an offset,
// a crop and a cursor, and what is read of the latest picture must be them
// pixel for pixel, without the cursor.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/portal/PipeWireFrames.h"
#include "tests/portal/PortalTestSupport.h"
#include "tests/portal/TestVideoSource.h"

using namespace orvix::portal;
using namespace orvix::portaltest;

namespace {

constexpr std::uint32_t kNoNode = 0xffffffff;

Rgb First(int x, int y) { return {(10 + 20 * x) & 0xFF, (200 - 30 * y) & 0xFF, (7 * x + 11 * y + 3) & 0xFF}; }
Rgb Second(int x, int y) { return {(250 - 9 * x) & 0xFF, (5 + 13 * y) & 0xFF, (100 + x * y) & 0xFF}; }

// How the pixels read differ from `expected`; empty when they do not.
std::string Compare(const std::vector<std::uint8_t>& bgr, int width, int height,
                    const std::function<Rgb(int, int)>& expected, int left = 0, int top = 0) {
  int wrong = 0;
  std::string first;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = &bgr[(static_cast<std::size_t>(y) * width + x) * 3];
      const Rgb want = expected(left + x, top + y);
      if ((p[0] != want.blue || p[1] != want.green || p[2] != want.red) && wrong++ == 0)
        first = " first at (" + std::to_string(left + x) + ", " + std::to_string(top + y) + ")";
    }
  return wrong == 0 ? "" : std::to_string(wrong) + " pixels differ," + first;
}

// How the latest picture, read where it lies as the desktop reads it,
// differs from `expected` over a width x height picture; empty when it does not.
std::string Differences(const PipeWireFrames& frames, int width, int height,
                        const std::function<Rgb(int, int)>& expected) {
  int shownWidth = 0, shownHeight = 0;
  if (!frames.PictureSize(shownWidth, shownHeight)) return "no picture";
  if (shownWidth != width || shownHeight != height)
    return "the picture is " + std::to_string(shownWidth) + " x " + std::to_string(shownHeight);
  std::vector<std::uint8_t> bgr(static_cast<std::size_t>(width) * height * 3);
  if (!frames.ReadArea(FrameRegion{0, 0, width, height}, bgr.data(), width * 3)) return "not read";
  return Compare(bgr, width, height, expected);
}

// The same of the whole frame that ReadLatest copies.
std::string FrameDifferences(const PipeWireFrames& frames, int width, int height,
                             const std::function<Rgb(int, int)>& expected) {
  std::string result = "no frame";
  frames.ReadLatest([&](const Frame& frame) {
    if (frame.width != width || frame.height != height) {
      result = "the frame is " + std::to_string(frame.width) + " x " + std::to_string(frame.height);
      return;
    }
    std::vector<std::uint8_t> bgr;
    for (std::size_t i = 0; i < frame.bgrx.size(); i += 4) bgr.insert(bgr.end(), &frame.bgrx[i], &frame.bgrx[i] + 3);
    result = Compare(bgr, width, height, expected);
  });
  return result;
}

// The daemon, a capture of a test source and the link between them.
class Capture {
 public:
  explicit Capture(const SourceLayout& layout) {
    if (!daemon_.Ready()) return;
    source_ = std::make_unique<TestVideoSource>(daemon_.Connect(), layout);
    if (source_->Failed()) return;
    if (!WaitUntil([&] { return source_->NodeId() != kNoNode; }, "the source's node")) return;
    std::string error;
    frames_ = PipeWireFrames::Start(daemon_.Connect(), source_->NodeId(), error);
    EXPECT_EQ(error, "");
    if (!frames_) return;
    if (!WaitUntil([&] { return frames_->OwnNodeId() != kNoNode; }, "the capture's node")) return;
    if (!source_->LinkTo(frames_->OwnNodeId())) return;
    if (!WaitUntil([&] { return source_->Streaming() && frames_->Streaming(); }, "both streams to stream")) return;
    // The graph's first cycles may come before both sides are ready for
    // them: black pictures go out until one arrives, as a compositor's do.
    const TestPicture black{[](int, int) { return Rgb{}; }, {}, false};
    ready_ = WaitUntil([&] { return source_->Send(black) && frames_->WaitForFrameAfter(0, std::chrono::milliseconds(50)); },
                       "the first picture to arrive");
  }
  bool Ready() const { return ready_; }
  TestVideoSource& Source() { return *source_; }
  PipeWireFrames& Frames() { return *frames_; }
  PipeWireDaemon& Daemon() { return daemon_; }
  void DropFrames() { frames_.reset(); }
  // Sends the pictures while the capture's thread is held, so that they wait
  // together, then lets it go and waits until it has taken them.
  bool SendTogether(const std::vector<TestPicture>& pictures) {
    const std::uint64_t before = frames_->FrameCount();
    bool sent = true;
    frames_->WhileHeld([&] {
      // Each waits before the next goes: the source drops what has not gone out.
      for (std::size_t i = 0; sent && i < pictures.size(); ++i)
        sent = source_->Send(pictures[i]) &&
               WaitUntil([&] { return frames_->WaitingBuffers() == i + 1; }, "the picture to wait");
    });
    if (!sent) return false;
    return WaitUntil([&] { return frames_->FrameCount() > before && frames_->WaitingBuffers() == 0; },
                     "the capture to take the pictures");
  }
  // Sends a picture and waits until the capture has taken it.
  bool SendAndWait(const TestPicture& picture) {
    const std::uint64_t before = frames_->FrameCount();
    if (!source_->Send(picture)) {
      ADD_FAILURE() << "the source found no free buffer";
      return false;
    }
    return WaitUntil([&] { return frames_->FrameCount() > before; }, "the capture to take the picture");
  }

 private:
  PipeWireDaemon daemon_;
  std::unique_ptr<TestVideoSource> source_;
  std::unique_ptr<PipeWireFrames> frames_;
  bool ready_ = false;
};

}  // namespace

TEST(PipeWireFrames, CapturesEachFormatPixelForPixel) {
  struct Case {
    SourceLayout layout;
  };
  const Case cases[] = {
      {{SourceFormat::BGRx, "BGRx", 64, 48, 64 * 4, 0, std::nullopt}},
      {{SourceFormat::RGBA, "RGBA", 37, 21, 37 * 4 + 12, 0, std::nullopt}},
      {{SourceFormat::xRGB, "xRGB", 33, 17, 33 * 4 + 7, 16, std::nullopt}},
      {{SourceFormat::ABGR, "ABGR", 40, 30, 40 * 4 + 4, 0, orvix::portal::FrameRegion{5, 3, 20, 11}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layout.letters) + " " + std::to_string(c.layout.width) + "x" +
                 std::to_string(c.layout.height) + " stride " + std::to_string(c.layout.stride));
    Capture capture(c.layout);
    ASSERT_TRUE(capture.Ready());
    ASSERT_TRUE(capture.SendAndWait({First, {}, false}));
    const FrameRegion shown = c.layout.crop.value_or(FrameRegion{0, 0, c.layout.width, c.layout.height});
    // The cursor (white, at (1, 1)) came as metadata: the picture is only the source's colours.
    EXPECT_EQ(Differences(capture.Frames(), shown.width, shown.height,
                          [&](int x, int y) { return First(x + shown.x, y + shown.y); }),
              "");
    EXPECT_EQ(capture.Frames().StreamWidth(), c.layout.width);
    EXPECT_EQ(capture.Frames().StreamHeight(), c.layout.height);
  }
}

// The latest picture is read where it lies, area by area, with no copy; a
// whole frame is copied only when asked for, once per picture; a picture
// whose buffer the stream takes back is copied first and still read.
TEST(PipeWireFrames, ReadsAreasWhereThePictureLiesAndCopiesOnlyWhenItMust) {
  const SourceLayout layout{SourceFormat::BGRA, "BGRA", 30, 20, 30 * 4 + 8, 0, std::nullopt};
  Capture capture(layout);
  ASSERT_TRUE(capture.Ready());
  ASSERT_TRUE(capture.SendAndWait({First, {}, false}));
  const std::uint64_t copies = capture.Frames().FrameCopies();
  struct AreaCase {
    FrameRegion area;
    int onLeft, onTop, onWidth, onHeight;  // the part on the picture, from the area's corner
  };
  const AreaCase areas[] = {
      {{4, 5, 6, 3}, 0, 0, 6, 3},     // inside
      {{-3, -2, 8, 6}, 3, 2, 5, 4},   // over the top left corner
      {{26, 17, 9, 6}, 0, 0, 4, 3},   // over the bottom right corner
      {{31, 0, 4, 4}, 0, 0, 0, 0},    // beside it: nothing written
  };
  for (const AreaCase& c : areas) {
    SCOPED_TRACE(std::to_string(c.area.x) + "," + std::to_string(c.area.y));
    std::vector<std::uint8_t> bgr(static_cast<std::size_t>(c.area.width) * c.area.height * 3, 0x55);
    ASSERT_TRUE(capture.Frames().ReadArea(c.area, bgr.data(), c.area.width * 3));
    int wrong = 0;
    for (int y = 0; y < c.area.height; ++y)
      for (int x = 0; x < c.area.width; ++x) {
        const bool on = x >= c.onLeft && y >= c.onTop && x < c.onLeft + c.onWidth && y < c.onTop + c.onHeight;
        const Rgb want = on ? First(c.area.x + x, c.area.y + y) : Rgb{0x55, 0x55, 0x55};
        const std::uint8_t* p = &bgr[(static_cast<std::size_t>(y) * c.area.width + x) * 3];
        if (p[0] != want.blue || p[1] != want.green || p[2] != want.red) ++wrong;
      }
    EXPECT_EQ(wrong, 0);
  }
  EXPECT_EQ(capture.Frames().FrameCopies(), copies);

  EXPECT_EQ(FrameDifferences(capture.Frames(), 30, 20, First), "");
  EXPECT_EQ(FrameDifferences(capture.Frames(), 30, 20, First), "");
  EXPECT_EQ(capture.Frames().FrameCopies(), copies + 1);

  ASSERT_TRUE(capture.SendAndWait({Second, {}, false}));
  EXPECT_EQ(Differences(capture.Frames(), 30, 20, Second), "");
  // Connecting again takes every buffer back, the kept one too: its picture stays.
  ASSERT_TRUE(capture.Frames().Reconnect());
  EXPECT_EQ(capture.Frames().FrameCopies(), copies + 2);
  EXPECT_EQ(Differences(capture.Frames(), 30, 20, Second), "");
}

TEST(PipeWireFrames, TakesPicturesAgainAfterConnectingAgain) {
  Capture capture({SourceFormat::BGRx, "BGRx", 20, 10, 20 * 4, 0, std::nullopt});
  ASSERT_TRUE(capture.Ready());
  PipeWireFrames& frames = capture.Frames();
  ASSERT_TRUE(frames.Reconnect());
  // A new consumer node (PipeWire may give it the old one's id), which the
  // session manager (here the test) links.
  ASSERT_TRUE(WaitUntil([&] { return frames.OwnNodeId() != kNoNode; }, "the capture's new node"));
  ASSERT_TRUE(capture.Source().LinkTo(frames.OwnNodeId()));
  ASSERT_TRUE(WaitUntil([&] { return capture.Source().Streaming() && frames.Streaming(); }, "both streams to stream"));
  ASSERT_TRUE(WaitUntil([&] { return capture.Source().Send({Second, {}, false}) && Differences(frames, 20, 10, Second) == ""; },
                        "the picture sent after connecting again"));
  // Leaving the node on purpose is not the end of the sharing.
  EXPECT_FALSE(frames.Ended());
}

TEST(PipeWireFrames, EndsWhenTheDaemonGoes) {
  Capture capture({SourceFormat::BGRx, "BGRx", 16, 16, 64, 0, std::nullopt});
  ASSERT_TRUE(capture.Ready());
  ASSERT_TRUE(capture.SendAndWait({First, {}, false}));
  EXPECT_FALSE(capture.Frames().Ended());
  capture.Daemon().Stop();
  EXPECT_TRUE(WaitUntil([&] { return capture.Frames().Ended(); }, "the capture to see the daemon gone"));
  EXPECT_NE(capture.Frames().EndReason(), "");
  // The last picture stays readable.
  EXPECT_EQ(Differences(capture.Frames(), 16, 16, First), "");
}

TEST(PipeWireFrames, EndsWhenTheSourceEndsItsStream) {
  Capture capture({SourceFormat::RGBx, "RGBx", 16, 8, 64, 0, std::nullopt});
  ASSERT_TRUE(capture.Ready());
  ASSERT_TRUE(capture.SendAndWait({First, {}, false}));
  capture.Source().End();
  EXPECT_TRUE(WaitUntil([&] { return capture.Frames().Ended(); }, "the capture to see the stream ended"));
}

// The sharing stopped while the program ends: the node's removal arrives on
// PipeWire's thread while the capture is being torn down on the main one.
TEST(PipeWireFrames, GoesSafelyWhileItsStreamIsRemoved) {
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE(round);
    Capture capture({SourceFormat::BGRx, "BGRx", 16, 8, 64, 0, std::nullopt});
    ASSERT_TRUE(capture.Ready());
    capture.Source().End();
    capture.DropFrames();
  }
}

TEST(PipeWireFrames, RefusesAClosedConnection) {
  std::string error;
  EXPECT_EQ(PipeWireFrames::Start(-1, 42, error), nullptr);
  EXPECT_EQ(error, "no PipeWire connection was handed over");
}

TEST(PipeWireFrames, AsksForAtMostTenPicturesASecond) {
  struct Case {
    const char* name;
    int offered;  // the source's most a second; 0: it names none
    bool fixed;
    int agreed;
  };
  const Case cases[] = {
      {"a source that names no maximum", 0, false, 10},
      {"a compositor that could send 60", 60, false, 10},
      {"one that sends 5 at the most", 5, false, 5},
      {"one fixed at 60: unthrottled, but it comes", 60, true, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SourceLayout layout{SourceFormat::BGRx, "BGRx", 16, 8, 64, 0, std::nullopt};
    layout.mostPerSecond = c.offered;
    layout.mostFixed = c.fixed;
    Capture capture(layout);
    ASSERT_TRUE(capture.Ready());
    int num = 0, denom = 0;
    ASSERT_TRUE(capture.Source().AgreedMostPerSecond(num, denom));
    EXPECT_EQ(num, c.agreed);
    EXPECT_EQ(denom, 1);
  }
}

TEST(PipeWireFrames, TakesOnlyTheNewestOfThePicturesThatWait) {
  // The first picture is taken; each buffer that follows paints one more
  // rectangle in the second picture's colours. Only the newest picture of
  // those that wait together is taken, whatever their sequence.
  const FrameRegion a{2, 1, 5, 4}, b{20, 12, 6, 5}, c{10, 3, 4, 4};
  struct Step {
    std::optional<FrameRegion> painted;  // none: a buffer of metadata only
    bool skipSequence = false;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"in sequence", {{a}, {b}, {c}}},
      {"a picture missed in between", {{a}, {b, true}, {c}}},
      {"metadata between pictures", {{a}, {std::nullopt}, {b}}},
      {"metadata last: the picture before it", {{a}, {b}, {std::nullopt}}},
  };
  const auto inside = [](const FrameRegion& r, int x, int y) {
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Capture capture({SourceFormat::BGRx, "BGRx", 30, 20, 30 * 4 + 8, 0, std::nullopt});
    ASSERT_TRUE(capture.Ready());
    ASSERT_TRUE(capture.SendAndWait({First, {}, false}));
    std::vector<FrameRegion> painted;
    std::vector<TestPicture> pictures;
    for (const Step& step : k.steps) {
      if (!step.painted) {
        pictures.push_back({nullptr, {}, step.skipSequence});
        continue;
      }
      painted.push_back(*step.painted);
      pictures.push_back({[painted, inside](int x, int y) {
                            for (const FrameRegion& r : painted)
                              if (inside(r, x, y)) return Second(x, y);
                            return First(x, y);
                          },
                          {*step.painted},
                          step.skipSequence});
    }
    const std::uint64_t taken = capture.Frames().FrameCount();
    ASSERT_TRUE(capture.SendTogether(pictures));
    EXPECT_EQ(Differences(capture.Frames(), 30, 20,
                          [&](int x, int y) {
                            for (const FrameRegion& r : painted)
                              if (inside(r, x, y)) return Second(x, y);
                            return First(x, y);
                          }),
              "");
    EXPECT_EQ(capture.Frames().FrameCount() - taken, 1u);
  }
}

TEST(PipeWireFrames, KnowsWhereThePointerIsInTheFrame) {
  struct Case {
    std::optional<FrameRegion> crop;
  };
  const Case cases[] = {{std::nullopt}, {FrameRegion{5, 3, 20, 11}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.crop ? "cropped" : "whole");
    Capture capture({SourceFormat::BGRx, "BGRx", 40, 30, 40 * 4, 0, c.crop});
    ASSERT_TRUE(capture.Ready());
    const FrameRegion shown = c.crop.value_or(FrameRegion{0, 0, 40, 30});
    const auto at = [&](int x, int y) {
      return WaitUntil(
          [&] {
            int px = -1000, py = -1000;
            return capture.Frames().CursorPosition(px, py) && px == x - shown.x && py == y - shown.y;
          },
          "the pointer at " + std::to_string(x) + ", " + std::to_string(y));
    };
    // With a picture, then in a buffer of metadata only (the pointer moved alone).
    ASSERT_TRUE(capture.SendAndWait({First, {}, false, std::pair{12, 7}}));
    EXPECT_TRUE(at(12, 7));
    ASSERT_TRUE(capture.Source().Send({nullptr, {}, false, std::pair{21, 9}}));
    EXPECT_TRUE(at(21, 9));
    // Off the screen: no position.
    ASSERT_TRUE(capture.Source().Send({nullptr, {}, false, std::nullopt}));
    int x = 0, y = 0;
    EXPECT_TRUE(WaitUntil([&] { return !capture.Frames().CursorPosition(x, y); }, "the pointer to be gone"));
  }
}

TEST(PipeWireFrames, SaysWhyNoPictureCame) {
  struct Case {
    const char* name;
    bool link;
    std::string reason;
  };
  const Case cases[] = {
      {"never linked to the screen", false,
       "no picture of the shared screen came within 7 s (is PipeWire's session manager, WirePlumber, running?)"},
      {"linked, and nothing sent", true, "the desktop sent no picture of the shared screen within 7 s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PipeWireDaemon daemon;
    ASSERT_TRUE(daemon.Ready());
    TestVideoSource source(daemon.Connect(), {SourceFormat::BGRx, "BGRx", 16, 8, 64, 0, std::nullopt});
    ASSERT_FALSE(source.Failed());
    ASSERT_TRUE(WaitUntil([&] { return source.NodeId() != kNoNode; }, "the source's node"));
    std::string error;
    std::unique_ptr<PipeWireFrames> frames = PipeWireFrames::Start(daemon.Connect(), source.NodeId(), error);
    ASSERT_NE(frames, nullptr) << error;
    ASSERT_TRUE(WaitUntil([&] { return frames->OwnNodeId() != kNoNode; }, "the capture's node"));
    if (c.link) {
      ASSERT_TRUE(source.LinkTo(frames->OwnNodeId()));
      ASSERT_TRUE(WaitUntil([&] { return source.Streaming() && frames->Streaming(); }, "both streams to stream"));
    }
    EXPECT_EQ(frames->FrameCount(), 0u);
    EXPECT_EQ(frames->NoPictureReason(7), c.reason);
  }
}
