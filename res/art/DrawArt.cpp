// Writes the main window's pictures, icons and start-up sound into res/.
// Usage: draw-art [directory]   (default: the source tree's res/)
#include <cstdio>
#include <fstream>
#include <string>

#include "Art.h"

int main(int argc, char** argv) {
  const std::string dir = std::string(argc > 1 ? argv[1] : ORVIX_RES_DIR) + "/";
  int failures = 0;
  for (const orvix::art::ArtFile& file : orvix::art::DrawAllArt()) {
    const std::string path = dir + file.name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.bytes.data()), static_cast<std::streamsize>(file.bytes.size()));
    if (file.bytes.empty() || !out) {
      std::fprintf(stderr, "draw-art: could not write %s\n", path.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
