// The list of what the art tool draws: which picture goes into which file of res/.
#include "Art.h"
#include "screen/image/BmpFile.h"

namespace orvix::art {

std::vector<ArtFile> DrawAllArt() {
  std::vector<ArtFile> files;
  auto bmp = [&files](int id, const CxImage& image) { files.push_back({std::to_string(id) + ".bmp", EncodeBmp(image)}); };
  bmp(156, DrawSkin());

  struct Button {
    const char* caption;
    int normal, hover, pressed, disabled;
  } const buttons[] = {{"COLLAPSE", 138, 139, 140, 160}, {"EXPAND", 141, 142, 143, 161},
                       {"PLAY HINT", 144, 145, 146, 162}, {"SHOW HINT", 147, 148, 149, 163},
                       {"AUTOPLAY", 150, 151, 152, 164}, {"STOP", 153, 154, 155, 159}};
  for (const Button& b : buttons) {
    bmp(b.normal, DrawButtonFace(b.caption, FaceLook::Normal));
    bmp(b.hover, DrawButtonFace(b.caption, FaceLook::Hover));
    bmp(b.pressed, DrawButtonFace(b.caption, FaceLook::Pressed));
    bmp(b.disabled, DrawButtonFace(b.caption, FaceLook::Disabled));
  }

  bmp(158, DrawMarker());
  bmp(183, DrawLever(true));
  bmp(186, DrawLever(false));
  bmp(184, DrawBetButton("BET ONE", false, true));
  bmp(188, DrawBetButton("BET ONE", false, false));
  bmp(185, DrawBetButton("BET MAX", true, true));
  bmp(187, DrawBetButton("BET MAX", true, false));
  bmp(195, DrawPlayButton());

  files.push_back({"128.ico", EncodeIcon({DrawAppIcon(32), DrawAppIcon(16)})});
  files.push_back({"133.ico", EncodeIcon({DrawPlayIcon()})});
  files.push_back({"134.ico", EncodeIcon({DrawFolderIcon()})});
  files.push_back({"Tessor.wav", StartupSound()});
  return files;
}

}  // namespace orvix::art
