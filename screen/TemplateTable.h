// Every reference template that the program searches, with its size: what a
// replacement template file must match.
#pragma once
#include <vector>

namespace orvix {

struct TemplateSize {
  int id;
  int width;
  int height;
};

const std::vector<TemplateSize>& SearchedTemplates();
// The entry of `id`, or nullptr when the program never searches that id.
const TemplateSize* FindSearchedTemplate(int id);

}  // namespace orvix
