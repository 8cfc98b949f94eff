// The fuzz targets' input taken apart: readers that take two texts or more
// get them from one input, cut at a separator byte.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orvix::fuzz {

// The separator: a control byte that none of the texts needs.
inline constexpr char kTextSeparator = '\x01';

// The input cut into exactly `count` texts at the first count - 1 separators;
// the last keeps the rest, and those without a separator left are empty.
inline std::vector<std::string> Texts(const std::uint8_t* data, std::size_t size, std::size_t count) {
  const std::string whole(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> texts;
  std::size_t begin = 0;
  while (texts.size() + 1 < count) {
    const std::size_t end = whole.find(kTextSeparator, begin);
    if (end == std::string::npos) break;
    texts.push_back(whole.substr(begin, end - begin));
    begin = end + 1;
  }
  texts.push_back(begin <= whole.size() ? whole.substr(begin) : std::string());
  texts.resize(count);
  return texts;
}

}  // namespace orvix::fuzz
