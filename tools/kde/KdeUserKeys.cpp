// Presses keys as the user of a KDE Plasma Wayland session does, in whichever
// window has the keyboard focus: through KWin's own fake-input protocol
// (org_kde_kwin_fake_input), as KDE Connect and the desktop portal do.
//
//   kde-user-keys press COMBO [COMBO...]
//       presses each COMBO in turn: its modifiers go down, its key goes down
//       and up, the modifiers come up again. A COMBO is key names joined by
//       +: Ctrl+0, Ctrl+minus, Ctrl+plus, Shift+Tab, Escape.
//
// KWin offers the protocol only to programs whose installed .desktop file
// names it in X-KDE-Wayland-Interfaces, matched on the executable's path;
// tools/with-kde-wayland.sh installs one for this program. The keys are
// evdev key codes of the session's layout (US by default).
//
// Exit status: 0 when KWin took the keys; 1 (the reason on stderr) when the
// compositor is not there or does not offer the protocol; 2 for an unknown
// key name.
#include "fake-input-client.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <cctype>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

struct DisplayDeleter {
  void operator()(wl_display* d) const { wl_display_disconnect(d); }
};
struct RegistryDeleter {
  void operator()(wl_registry* r) const { wl_registry_destroy(r); }
};
struct FakeInputDeleter {
  void operator()(org_kde_kwin_fake_input* f) const { org_kde_kwin_fake_input_destroy(f); }
};

// keyboard_key came with version 4 of the protocol.
constexpr uint32_t kKeyboardVersion = 4;

struct Globals {
  wl_registry* registry = nullptr;
  std::unique_ptr<org_kde_kwin_fake_input, FakeInputDeleter> fakeInput;
  uint32_t version = 0;
};

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
  auto* g = static_cast<Globals*>(data);
  if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) != 0 || g->fakeInput) return;
  g->version = version < kKeyboardVersion ? version : kKeyboardVersion;
  g->fakeInput.reset(static_cast<org_kde_kwin_fake_input*>(
      wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, g->version)));
}
void OnGlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

struct Combo {
  std::vector<uint32_t> modifiers;
  uint32_t key = 0;
};

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::optional<uint32_t> KeyCode(const std::string& name) {
  static const std::map<std::string, uint32_t> keys = {
      {"minus", KEY_MINUS}, {"equal", KEY_EQUAL}, {"tab", KEY_TAB}, {"return", KEY_ENTER},
      {"escape", KEY_ESC},  {"space", KEY_SPACE}, {"pause", KEY_PAUSE}, {"0", KEY_0}, {"1", KEY_1},
      {"2", KEY_2},         {"3", KEY_3},         {"4", KEY_4},     {"5", KEY_5},
      {"6", KEY_6},         {"7", KEY_7},         {"8", KEY_8},     {"9", KEY_9}};
  // The letters by their place on a US keyboard: evdev codes follow the rows.
  static const char* const rows = "qwertyuiop\0asdfghjkl\0zxcvbnm";
  static const uint32_t rowStart[] = {KEY_Q, KEY_A, KEY_Z};
  const std::string n = Lower(name);
  if (auto it = keys.find(n); it != keys.end()) return it->second;
  if (n.size() == 1 && std::isalpha(static_cast<unsigned char>(n[0]))) {
    const char* row = rows;
    for (uint32_t start : rowStart) {
      if (const char* at = std::strchr(row, n[0])) return start + static_cast<uint32_t>(at - row);
      row += std::strlen(row) + 1;
    }
  }
  return std::nullopt;
}

std::optional<uint32_t> ModifierCode(const std::string& name) {
  static const std::map<std::string, uint32_t> modifiers = {
      {"ctrl", KEY_LEFTCTRL}, {"shift", KEY_LEFTSHIFT}, {"alt", KEY_LEFTALT}, {"super", KEY_LEFTMETA}};
  auto it = modifiers.find(Lower(name));
  return it == modifiers.end() ? std::nullopt : std::optional<uint32_t>(it->second);
}

// "plus" is Shift and equal, as on a US keyboard.
std::optional<Combo> ParseCombo(const std::string& text, std::string& error) {
  std::vector<std::string> names;
  size_t start = 0;
  for (size_t at; (at = text.find('+', start)) != std::string::npos; start = at + 1)
    names.push_back(text.substr(start, at - start));
  names.push_back(text.substr(start));
  Combo combo;
  for (size_t i = 0; i + 1 < names.size(); ++i) {
    auto m = ModifierCode(names[i]);
    if (!m) {
      error = text + ": " + names[i] + " is no modifier (Ctrl, Shift, Alt, Super)";
      return std::nullopt;
    }
    combo.modifiers.push_back(*m);
  }
  std::string key = names.back();
  if (Lower(key) == "plus") {
    combo.modifiers.push_back(KEY_LEFTSHIFT);
    key = "equal";
  }
  auto k = KeyCode(key);
  if (!k) {
    error = text + ": no key is named '" + key + "'";
    return std::nullopt;
  }
  combo.key = *k;
  return combo;
}

void Key(org_kde_kwin_fake_input* input, uint32_t code, bool down) {
  org_kde_kwin_fake_input_keyboard_key(input, code, down ? WL_KEYBOARD_KEY_STATE_PRESSED
                                                         : WL_KEYBOARD_KEY_STATE_RELEASED);
}

void Press(org_kde_kwin_fake_input* input, const Combo& combo) {
  for (uint32_t m : combo.modifiers) Key(input, m, true);
  Key(input, combo.key, true);
  Key(input, combo.key, false);
  for (auto it = combo.modifiers.rbegin(); it != combo.modifiers.rend(); ++it) Key(input, *it, false);
}

}  // namespace

int main(int argc, char** argv) {
  // hold COMBO SECONDS: the user keeps the keys down that long, then lets go.
  const bool hold = argc == 4 && std::strcmp(argv[1], "hold") == 0;
  if (!hold && (argc < 3 || std::strcmp(argv[1], "press") != 0)) {
    std::fprintf(stderr, "usage: %s press COMBO [COMBO...] | hold COMBO SECONDS\n", argv[0]);
    return 2;
  }
  const int holdSeconds = hold ? std::atoi(argv[3]) : 0;
  std::vector<Combo> combos;
  for (int i = 2; i < (hold ? 3 : argc); ++i) {
    std::string error;
    auto combo = ParseCombo(argv[i], error);
    if (!combo) {
      std::fprintf(stderr, "kde-user-keys: %s\n", error.c_str());
      return 2;
    }
    combos.push_back(*combo);
  }
  std::unique_ptr<wl_display, DisplayDeleter> display(wl_display_connect(nullptr));
  if (!display) {
    std::fprintf(stderr, "kde-user-keys: no Wayland compositor to connect to (WAYLAND_DISPLAY)\n");
    return 1;
  }
  Globals globals;
  std::unique_ptr<wl_registry, RegistryDeleter> registry(wl_display_get_registry(display.get()));
  globals.registry = registry.get();
  wl_registry_add_listener(registry.get(), &kRegistryListener, &globals);
  if (wl_display_roundtrip(display.get()) < 0) {
    std::fprintf(stderr, "kde-user-keys: the compositor did not answer\n");
    return 1;
  }
  if (!globals.fakeInput) {
    std::fprintf(stderr, "kde-user-keys: the compositor offers no org_kde_kwin_fake_input to this program "
                         "(KWin offers it to programs that a .desktop file grants it)\n");
    return 1;
  }
  if (globals.version < kKeyboardVersion) {
    std::fprintf(stderr, "kde-user-keys: org_kde_kwin_fake_input version %u has no keyboard\n", globals.version);
    return 1;
  }
  auto* input = globals.fakeInput.get();
  org_kde_kwin_fake_input_authenticate(input, "Corvana Orvix tests", "to press keys as the user");
  // A new keyboard's first key only tells the focused window of it: a Shift,
  // which changes nothing, goes first.
  Press(input, Combo{{}, KEY_LEFTSHIFT});
  if (hold) {
    const Combo& combo = combos.front();
    for (uint32_t m : combo.modifiers) Key(input, m, true);
    Key(input, combo.key, true);
    if (wl_display_roundtrip(display.get()) < 0) return 1;
    std::fprintf(stderr, "kde-user-keys: holding %s for %d s\n", argv[2], holdSeconds);
    std::this_thread::sleep_for(std::chrono::seconds(holdSeconds));
    Key(input, combo.key, false);
    for (auto it = combo.modifiers.rbegin(); it != combo.modifiers.rend(); ++it) Key(input, *it, false);
    return wl_display_roundtrip(display.get()) < 0 ? 1 : 0;
  }
  for (int i = 0; i < static_cast<int>(combos.size()); ++i) {
    Press(input, combos[i]);
    std::fprintf(stderr, "kde-user-keys: pressed %s\n", argv[i + 2]);
  }
  // The round trip returns once KWin has handled every request sent before it.
  if (wl_display_roundtrip(display.get()) < 0) {
    std::fprintf(stderr, "kde-user-keys: the compositor closed the connection\n");
    return 1;
  }
  return 0;
}
