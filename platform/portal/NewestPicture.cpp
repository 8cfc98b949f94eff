#include "platform/portal/NewestPicture.h"

#include <algorithm>

namespace orvix::portal {

namespace {

// More rectangles than this become the one around them all: a copy of a
// little more beats a walk through a long list on every turn.
constexpr std::size_t kMostRectangles = 32;

bool Contains(const FrameRegion& outer, const FrameRegion& inner) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         static_cast<long long>(inner.x) + inner.width <= static_cast<long long>(outer.x) + outer.width &&
         static_cast<long long>(inner.y) + inner.height <= static_cast<long long>(outer.y) + outer.height;
}

FrameRegion Around(const FrameRegion& a, const FrameRegion& b) {
  const long long left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  const long long right = std::max(static_cast<long long>(a.x) + a.width, static_cast<long long>(b.x) + b.width);
  const long long bottom = std::max(static_cast<long long>(a.y) + a.height, static_cast<long long>(b.y) + b.height);
  const auto clamped = [](long long v) { return static_cast<int>(std::min<long long>(v, INT32_MAX)); };
  return {static_cast<int>(left), static_cast<int>(top), clamped(right - left), clamped(bottom - top)};
}

}  // namespace

void NewestPicture::Run::Follow(const BufferFacts& buffer) {
  unbroken = unbroken && buffer.usable && buffer.sequenced && !buffer.discontinuous && buffer.sequence == last + 1;
  if (unbroken) last = buffer.sequence;
}

void NewestPicture::Forget() {
  sinceHeld_ = {};
  damage_.clear();
  allChanged_ = false;
}

bool NewestPicture::Add(const BufferFacts& buffer, std::span<const FrameRegion> damage) {
  sinceHeld_.Follow(buffer);
  sinceNewest_.Follow(buffer);
  if (!buffer.usable || !buffer.picture) return false;
  if (sinceHeld_.unbroken) {
    if (damage.empty()) allChanged_ = true;
    Unite(damage);
  }
  newestWhole_ = !sinceHeld_.unbroken || allChanged_;
  sinceNewest_ = Run{buffer.sequenced, buffer.sequence};
  chosen_ = true;
  return true;
}

std::span<const FrameRegion> NewestPicture::Damage() const {
  if (newestWhole_) return {};
  return damage_;
}

void NewestPicture::End(bool copied) {
  if (chosen_) sinceHeld_ = copied ? sinceNewest_ : Run{};
  chosen_ = false;
  newestWhole_ = true;
  allChanged_ = false;
  damage_.clear();
}

void NewestPicture::Unite(std::span<const FrameRegion> damage) {
  for (const FrameRegion& changed : damage) {
    if (changed.width <= 0 || changed.height <= 0) continue;
    // A reel that turns damages the same rectangle in every picture: it is copied once.
    if (std::any_of(damage_.begin(), damage_.end(), [&](const FrameRegion& held) { return Contains(held, changed); }))
      continue;
    std::erase_if(damage_, [&](const FrameRegion& held) { return Contains(changed, held); });
    if (damage_.size() < kMostRectangles) {
      damage_.push_back(changed);
      continue;
    }
    FrameRegion around = changed;
    for (const FrameRegion& held : damage_) around = Around(around, held);
    damage_.assign(1, around);
  }
}

}  // namespace orvix::portal
