// Cuts every reference template from rendered frames of the reference game, so
// that the templates match the game by construction.
#pragma once
#include <vector>

#include "screen/image/CxImage.h"

namespace orvix::refgame {

struct TemplateSpec {
  int id;
  int width;
  int height;
};

// Every template the program searches, with its size.
const std::vector<TemplateSpec>& AllTemplateSpecs();

// The digit each glyph template shows, or -1 for a control template.
int DigitOfTemplate(int id);
// Digit glyph templates of the orange and the dark set, in the order they are tried.
const std::vector<int>& OrangeDigitTemplates();  // digits 0..9
const std::vector<int>& DarkDigitTemplates();    // digits 0, 1, 2, 3, 4, 5, 6, 9

// Renders the frame the template is cut from and cuts it (24-bit); digit glyphs
// come out in their set's two colours. False for an unknown id.
[[nodiscard]] bool CutTemplate(int id, CxImage& out);

}  // namespace orvix::refgame
