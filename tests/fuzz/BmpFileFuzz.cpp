// libFuzzer target: a .bmp file as it may lie in the user's templates folder,
// through the reader and, when it is read, back through the writer and the
// reader again. Built and run by tools/fuzz.sh under AddressSanitizer and
// UndefinedBehaviorSanitizer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "screen/image/BmpFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  orvix::CxImage image;
  orvix::BmpFacts facts;
  if (!orvix::DecodeBmp(bytes, image, &facts)) {
    if (image.IsValid() || facts.refusal.empty()) std::abort();  // a refusal leaves nothing and says why
    return 0;
  }
  // Every pixel is in the file: the reader cannot have made more rows than it had bytes for.
  if (image.ImageSize() > size) std::abort();
  const std::uint32_t w = image.GetWidth(), h = image.GetHeight();
  image.GetPixelColor(w - 1, h - 1);
  image.GetPixelColor(0, 0);

  orvix::CxImage again;
  if (!orvix::DecodeBmp(orvix::EncodeBmp(image), again)) std::abort();
  if (again.BlockSize() != image.BlockSize() || std::memcmp(again.Block(), image.Block(), image.BlockSize()) != 0)
    std::abort();
  return 0;
}
