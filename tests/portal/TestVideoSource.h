// A video source of the tests' own on the tests' PipeWire daemon: a stream
// that offers one 32-bit format at one size, with rows padded to a chosen
// stride and the picture at a chosen offset, and sends the pictures the test
// draws, each with a crop, damaged rectangles and a cursor as metadata, as a
// screen cast of a compositor would. It drives the graph: a picture goes out
// when the test sends one.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/portal/FrameCopy.h"

namespace orvix::portaltest {

struct Rgb {
  int red = 0, green = 0, blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct SourceLayout {
  portal::SourceFormat format = portal::SourceFormat::BGRx;
  const char* letters = "BGRx";  // the format's bytes, first byte first
  int width = 0;
  int height = 0;
  int stride = 0;  // bytes from one row to the next
  int offset = 0;  // bytes before the first row
  std::optional<portal::FrameRegion> crop;
  // The most pictures a second it lets the consumer ask for, as mutter does:
  // any from 1 to this, this unless asked otherwise. 0: it names no maximum.
  int mostPerSecond = 0;
  bool mostFixed = false;  // only exactly mostPerSecond
};

// One picture to send: its colours, the rectangles said to be damaged
// (empty: the whole picture), and whether a sequence number is skipped before
// it (as when the compositor sent a picture the receiver missed). Without
// colours the buffer carries only metadata, as when only the pointer moved.
// The pointer is where `cursor` says (in the picture), or said to be off the
// screen (cursor id 0).
struct TestPicture {
  std::function<Rgb(int, int)> colour;
  std::vector<portal::FrameRegion> damage;
  bool skipSequence = false;
  std::optional<std::pair<int, int>> cursor = std::pair<int, int>{1, 1};
};

class TestVideoSource {
 public:
  // Connects through `fd` (taken over); Failed() tells whether it could.
  TestVideoSource(int fd, const SourceLayout& layout);
  ~TestVideoSource();
  TestVideoSource(const TestVideoSource&) = delete;
  TestVideoSource& operator=(const TestVideoSource&) = delete;

  bool Failed() const { return failed_; }
  // Its node in the graph (0xffffffff until the daemon made it).
  std::uint32_t NodeId();
  // Links its output to the input node `consumer`, as a session manager would.
  bool LinkTo(std::uint32_t consumer);
  bool Streaming() const { return streaming_.load(); }
  // Sends one picture; false when no buffer was free for it.
  bool Send(const TestPicture& picture);
  // Pictures sent so far.
  int Sent() const { return sent_.load(); }
  // The most pictures a second of the format agreed with the consumer
  // (numerator, denominator); false before one was agreed or without it.
  bool AgreedMostPerSecond(int& num, int& denom);
  // Ends the stream, as a compositor does when the sharing stops.
  void End();

 private:
  struct Objects;
  friend struct SourceCallbacks;
  void Fill(void* buffer);

  SourceLayout layout_;
  std::unique_ptr<Objects> objects_;
  bool failed_ = true;
  std::atomic<bool> streaming_{false};
  std::atomic<int> sent_{0};
  std::uint64_t sequence_ = 0;
  std::mutex mutex_;  // guards pending_ and filled_, shared with the data thread
  std::condition_variable filledChanged_;
  const TestPicture* pending_ = nullptr;  // while Send waits for its buffer
  bool filled_ = false;
  bool mostAgreed_ = false;
  int mostNum_ = 0, mostDenom_ = 0;
};

}  // namespace orvix::portaltest
