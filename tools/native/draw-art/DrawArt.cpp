// Writes the main window's pictures, icons and start-up sound into res/.
// Usage: draw-art [directory]   (default: the source tree's res/)
#include <cstdio>
#include <fstream>
#include <string>

#include "Art.h"
#include "screen/image/BmpFile.h"

namespace {

int g_failures = 0;

void Save(const std::string& path, const orvix::CxImage& image) {
  if (!orvix::SaveBmpFile(path, image)) {
    std::fprintf(stderr, "draw-art: could not write %s\n", path.c_str());
    ++g_failures;
  }
}

void SaveBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "draw-art: could not write %s\n", path.c_str());
    ++g_failures;
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace orvix::art;
  const std::string dir = std::string(argc > 1 ? argv[1] : ORVIX_RES_DIR) + "/";
  Save(dir + "156.bmp", DrawSkin());

  struct Button {
    const char* caption;
    int normal, hover, pressed, disabled;
  } const buttons[] = {{"COLLAPSE", 138, 139, 140, 160}, {"EXPAND", 141, 142, 143, 161},
                       {"PLAY HINT", 144, 145, 146, 162}, {"SHOW HINT", 147, 148, 149, 163},
                       {"AUTOPLAY", 150, 151, 152, 164}, {"STOP", 153, 154, 155, 159}};
  for (const Button& b : buttons) {
    Save(dir + std::to_string(b.normal) + ".bmp", DrawButtonFace(b.caption, FaceLook::Normal));
    Save(dir + std::to_string(b.hover) + ".bmp", DrawButtonFace(b.caption, FaceLook::Hover));
    Save(dir + std::to_string(b.pressed) + ".bmp", DrawButtonFace(b.caption, FaceLook::Pressed));
    Save(dir + std::to_string(b.disabled) + ".bmp", DrawButtonFace(b.caption, FaceLook::Disabled));
  }

  Save(dir + "158.bmp", DrawMarker());
  Save(dir + "183.bmp", DrawLever(true));
  Save(dir + "186.bmp", DrawLever(false));
  Save(dir + "184.bmp", DrawBetButton("BET ONE", false, true));
  Save(dir + "188.bmp", DrawBetButton("BET ONE", false, false));
  Save(dir + "185.bmp", DrawBetButton("BET MAX", true, true));
  Save(dir + "187.bmp", DrawBetButton("BET MAX", true, false));
  Save(dir + "195.bmp", DrawPlayButton());

  SaveBytes(dir + "128.ico", EncodeIcon({DrawAppIcon(32), DrawAppIcon(16)}));
  SaveBytes(dir + "133.ico", EncodeIcon({DrawPlayIcon()}));
  SaveBytes(dir + "134.ico", EncodeIcon({DrawFolderIcon()}));
  SaveBytes(dir + "Tessor.wav", StartupSound());
  return g_failures == 0 ? 0 : 1;
}
