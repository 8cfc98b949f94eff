// Writes every reference template, cut from the reference game, as res/<id>.bmp.
// Usage: cut-templates [directory]   (default: the source tree's res/)
#include <cstdio>
#include <string>

#include "game/TemplateCutter.h"
#include "screen/image/BmpFile.h"

int main(int argc, char** argv) {
  const std::string directory = argc > 1 ? argv[1] : ORVIX_RES_DIR;
  int failures = 0;
  for (const orvix::refgame::TemplateSpec& entry : orvix::refgame::AllTemplateSpecs()) {
    orvix::CxImage image;
    const std::string path = directory + "/" + std::to_string(entry.id) + ".bmp";
    if (!orvix::refgame::CutTemplate(entry.id, image) || !orvix::SaveBmpFile(path, image)) {
      std::fprintf(stderr, "cut-templates: could not write %s\n", path.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
