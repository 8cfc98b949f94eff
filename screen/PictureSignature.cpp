// A signature of the picture the last reading read: the game window, the anchor
// and every byte of the snapshot. Two readings with the same signature saw the
// same game picture.
#include <cstring>

#include "screen/GameScreen.h"

namespace orvix {

namespace {

constexpr std::uint64_t kPrime = 0x100000001b3ull;

std::uint64_t Mix(std::uint64_t hash, std::uint64_t word) {
  hash ^= word;
  hash *= kPrime;
  return hash ^ (hash >> 29);
}

}  // namespace

std::uint64_t GameScreen::PictureSignature() const {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  hash = Mix(hash, static_cast<std::uint64_t>(gameWindow));
  hash = Mix(hash, (static_cast<std::uint64_t>(static_cast<std::uint32_t>(anchorX)) << 32) |
                       static_cast<std::uint32_t>(anchorY));
  const PixelArea& area = screen_.SnapshotArea();
  for (int edge : {area.left, area.top, area.right, area.bottom})
    hash = Mix(hash, static_cast<std::uint32_t>(edge));
  const CxImage& picture = screen_.Snapshot();
  const std::uint8_t* bytes = picture.Block();
  const std::size_t size = picture.BlockSize();
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    hash = Mix(hash, word);
  }
  for (; i < size; ++i) hash = Mix(hash, bytes[i]);
  return Mix(hash, size);
}

}  // namespace orvix
