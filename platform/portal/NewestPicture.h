// Of the buffers that wait together when the stream's thread comes to them,
// only the newest picture is copied: a turn that comes late must not cost a
// copy for every picture it missed. The others go back to the producer at
// once. The damage still holds when every buffer since the frame's picture
// followed it in sequence: the union of their rectangles is what changed.
// Otherwise the newest is copied whole. Free of PipeWire: the capture hands
// in what each buffer says of itself.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/portal/FrameCopy.h"

namespace orvix::portal {

// What one buffer says of itself.
struct BufferFacts {
  bool usable = false;      // memory this process can read, not marked corrupted
  bool picture = false;     // false: only metadata (the cursor moved)
  bool sequenced = false;   // it has a header with a sequence number
  std::uint64_t sequence = 0;
  bool discontinuous = false;  // its header says it does not follow the one before
};

class NewestPicture {
 public:
  // The next picture is copied whole: none is held, or the format changed.
  void Forget();
  // The next waiting buffer, in the order they came, with the rectangles it
  // names as damaged (empty: all of it). True when it is the newest picture
  // so far: it is the one to copy, and the one before it can go back.
  bool Add(const BufferFacts& buffer, std::span<const FrameRegion> damage);
  // The rectangles to copy the newest picture with; empty: all of it.
  std::span<const FrameRegion> Damage() const;
  // The turn is over: whether its newest picture went into the frame (false
  // when there was none or the copy refused it).
  void End(bool copied);

 private:
  // A run of buffers, each the one after the last in sequence.
  struct Run {
    bool unbroken = false;
    std::uint64_t last = 0;
    void Follow(const BufferFacts& buffer);
  };
  void Unite(std::span<const FrameRegion> damage);

  Run sinceHeld_;    // from the frame's picture
  Run sinceNewest_;  // from this turn's newest picture
  bool chosen_ = false;        // this turn has a picture
  bool newestWhole_ = true;    // the newest is to be copied whole
  bool allChanged_ = false;    // a picture since the held one changed all of it
  std::vector<FrameRegion> damage_;  // what changed since the held picture
};

}  // namespace orvix::portal
