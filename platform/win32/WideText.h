// UTF-16 text of the system's wide calls to and from the UTF-8 text the
// platform-free code works in.
#pragma once
#include <windows.h>

#include <string>

namespace orvix::win32 {

inline std::string Utf8FromWide(const wchar_t* text, std::size_t length) {
  if (length == 0 || length > 0x7fffffff) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
  if (size <= 0) return {};
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), out.data(), size, nullptr, nullptr);
  return out;
}

inline std::string Utf8FromWide(const std::wstring& text) { return Utf8FromWide(text.data(), text.size()); }

inline std::wstring WideFromUtf8(const std::string& text) {
  if (text.empty() || text.size() > 0x7fffffff) return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (size <= 0) return {};
  std::wstring out(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
  return out;
}

}  // namespace orvix::win32
