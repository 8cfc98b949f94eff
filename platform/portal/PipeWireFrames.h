// The pictures of one shared screen, as a PipeWire stream brings them. The
// stream runs on a thread of its own (a PipeWire thread loop). Of the
// pictures that wait together only the newest is taken, and it is not
// copied: its buffer is kept, under a lock, until a newer one
// comes, and the readers read the areas they need from it where it lies (see
// ReadPictureArea in FrameCopy.h), as X11 reads only the areas searched. A
// buffer the stream takes back (a new format, a reconnection, the end) is
// copied into a frame of our own first, so that the latest picture is never
// lost. The producer keeps its other buffers (mutter offers 16). Only buffers
// in shared memory are taken, never GPU buffers; the cursor comes beside the
// picture as metadata, so it is never in it, and its position is kept.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/portal/FrameCopy.h"

struct pw_buffer;
struct spa_buffer;
struct spa_pod;

namespace orvix::portal {

class PipeWireFrames {
 public:
  // Connects through the PipeWire connection `fd`, which it takes over (it is
  // closed on every path), to the node `nodeId` and starts receiving. Null,
  // with a one-line reason in `error`, when the connection or the stream
  // cannot be made.
  static std::unique_ptr<PipeWireFrames> Start(int fd, std::uint32_t nodeId, std::string& error);
  ~PipeWireFrames();
  PipeWireFrames(const PipeWireFrames&) = delete;
  PipeWireFrames& operator=(const PipeWireFrames&) = delete;

  // Runs `read` on the latest frame, under the frame's lock; false, without
  // calling it, while no picture has arrived.
  bool ReadLatest(const std::function<void(const Frame&)>& read) const;
  // The latest picture's size (its shown part); false while none has arrived.
  bool PictureSize(int& width, int& height) const;
  // `area` of the latest picture as three-byte pixels into `out` (see
  // ReadPictureArea); false, writing nothing, while none has arrived.
  bool ReadArea(const FrameRegion& area, std::uint8_t* out, std::ptrdiff_t outStride) const;
  // The buffers the stream agreed on with the producer, in all.
  int BufferCount() const { return readableBuffers_.load() + gpuBuffers_.load(); }
  // Leaves the screen's node and connects to it again, as a new consumer:
  // the compositor then paints the screen anew and sends it. False when the
  // stream has ended or cannot connect.
  bool Reconnect();
  // Pictures taken so far.
  std::uint64_t FrameCount() const;
  // Waits until more than `count` pictures were taken, the stream ended or
  // the time is up; true in the first case.
  bool WaitForFrameAfter(std::uint64_t count, std::chrono::milliseconds timeout) const;
  // The picture size the stream agreed on, 0 x 0 before it did.
  int StreamWidth() const { return streamWidth_.load(); }
  int StreamHeight() const { return streamHeight_.load(); }
  // Whether the stream has reached the streaming state: linked to the
  // screen's node, its format and buffers agreed.
  bool Streaming() const { return streaming_.load(); }
  // Whether the stream failed, was ended by the other side or lost its connection.
  bool Ended() const { return ended_.load(); }
  std::string EndReason() const;
  // Whether it ended because the screen's node left the graph: the
  // compositor stopped the sharing.
  bool ScreenRemoved() const { return screenRemoved_.load(); }
  // This stream's own node in the PipeWire graph, once the daemon has made
  // it (a node id; 0xffffffff before).
  std::uint32_t OwnNodeId() const;
  // How many times a kept picture was copied whole into a frame of our own
  // (asked for by ReadLatest, or its buffer taken back).
  std::uint64_t FrameCopies() const { return frameCopies_.load(); }
  // Where the pointer was in the latest buffer that told, in the frame's
  // pixels (the stream's, less the crop's corner); false while no buffer
  // told, or the last said the pointer is not over the shared screen.
  bool CursorPosition(int& x, int& y) const;
  // Why no picture came within `seconds`, as far as the stream shows it: never
  // linked to the screen, offered only buffers this process cannot read, or
  // linked and sent nothing.
  std::string NoPictureReason(int seconds) const;
  // Runs `meanwhile` with the stream's thread held: the buffers that arrive
  // wait, as they do behind a slow turn. For the tests.
  void WhileHeld(const std::function<void()>& meanwhile);
  // Buffers that arrived and wait for the stream's thread.
  std::uint32_t WaitingBuffers() const;

 private:
  struct Connection;  // the PipeWire objects, in the order they are released

  PipeWireFrames();
  bool Connect(int fd, std::uint32_t nodeId, std::string& error);
  // Connects the stream to the screen's node; pw_stream_connect's result.
  int ConnectStream();
  void End(const std::string& reason);

  // The stream's and the connection's callbacks, on the loop's thread.
  friend struct FramesCallbacks;
  void TakeFormat(const spa_pod* param);
  void CountBuffer(const pw_buffer* buffer);
  // The stream takes `buffer` back: a kept picture is copied first.
  void ReleaseBuffer(const pw_buffer* buffer);
  // Dequeues every waiting buffer and keeps only the newest picture.
  void TakeWaiting();
  // Whether `buffer` holds a picture this process can read (not only
  // metadata, not marked corrupted); a picture's crop corner into cropX_, cropY_.
  bool HoldsPicture(const spa_buffer* buffer);
  // The pointer's position, if `buffer` tells it; after Read, for the crop.
  void TakeCursor(const spa_buffer* buffer);
  // The picture a buffer holds, as FrameCopy reads it.
  SourcePicture PictureOf(const spa_buffer* buffer) const;
  // The kept picture into the frame, where it is not there yet; under mutex_.
  void CopyKeptIntoFrame() const;

  std::unique_ptr<Connection> connection_;

  // Set on the loop's thread while the format is agreed, read there by CopyPicture.
  SourceFormat format_ = SourceFormat::BGRx;
  std::atomic<int> streamWidth_{0};
  std::atomic<int> streamHeight_{0};
  // The crop's corner of the latest picture: the pointer's position is the
  // frame's, and a buffer with only metadata may carry no crop of its own.
  int cropX_ = 0;
  int cropY_ = 0;
  // What the stream showed so far, for NoPictureReason.
  std::atomic<bool> formatAgreed_{false};
  std::atomic<int> readableBuffers_{0};
  std::atomic<int> gpuBuffers_{0};
  mutable std::atomic<std::uint64_t> frameCopies_{0};

  mutable std::mutex mutex_;  // guards the kept buffer, frame_, frames_, endReason_, the cursor
  mutable std::condition_variable changed_;
  // The buffer of the latest picture, dequeued and kept (null: none, or the
  // frame holds the latest), and its picture.
  pw_buffer* kept_ = nullptr;
  SourcePicture keptPicture_;
  // A copy made when asked for a whole frame or when the kept buffer went
  // back; stale while the kept picture is newer.
  mutable Frame frame_;
  mutable bool frameStale_ = false;
  bool cursorKnown_ = false;
  int cursorX_ = 0;
  int cursorY_ = 0;
  std::uint64_t frames_ = 0;
  std::string endReason_;
  std::atomic<bool> ended_{false};
  std::atomic<bool> screenRemoved_{false};
  std::atomic<bool> streaming_{false};  // reached the streaming state once
  bool reconnecting_ = false;           // within Reconnect, under the loop's lock
};

}  // namespace orvix::portal
