#include "platform/x11/KeyboardLayout.h"

#include <X11/XKBlib.h>

#include <memory>

#include "platform/x11/X11ErrorTrap.h"
#include "platform/x11/X11Handles.h"

namespace orvix::x11 {

namespace {

struct KeyboardFreer {
  void operator()(XkbDescPtr xkb) const {
    if (xkb) XkbFreeKeyboard(xkb, 0, True);
  }
};
struct ModifierMapFreer {
  void operator()(XModifierKeymap* map) const {
    if (map) XFreeModifiermap(map);
  }
};

// The modifier mask that selects `level` in the key type; nothing when no
// map entry leads there. Level 0 needs no modifier.
std::optional<unsigned> ModifiersOfLevel(XkbKeyTypePtr type, int level) {
  if (level == 0) return 0u;
  std::optional<unsigned> best;
  for (int i = 0; i < type->map_count; ++i) {
    const XkbKTMapEntryRec& entry = type->map[i];
    if (!entry.active || entry.level != level) continue;
    const unsigned mask = entry.mods.mask;
    if (!best || __builtin_popcount(mask) < __builtin_popcount(*best)) best = mask;
  }
  return best;
}

// For each modifier bit of the mask, a key that sets it.
std::optional<std::vector<unsigned>> KeysOfModifiers(Display* display, unsigned mask) {
  std::vector<unsigned> keys;
  if (mask == 0) return keys;
  std::unique_ptr<XModifierKeymap, ModifierMapFreer> map(XGetModifierMapping(display));
  if (!map) return std::nullopt;
  for (int modifier = 0; modifier < 8; ++modifier) {
    if (!(mask & (1u << modifier))) continue;
    unsigned found = 0;
    for (int i = 0; i < map->max_keypermod && found == 0; ++i)
      found = map->modifiermap[modifier * map->max_keypermod + i];
    if (found == 0) return std::nullopt;
    keys.push_back(found);
  }
  return keys;
}

}  // namespace

std::optional<KeyPlace> PlaceOfKeysym(Display* display, KeySym keysym) {
  X11ErrorTrap trap(display);
  XkbStateRec state{};
  const bool haveState = XkbGetState(display, XkbUseCoreKbd, &state) == Success;
  std::unique_ptr<XkbDescRec, KeyboardFreer> xkb(XkbGetMap(display, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd));
  if (!xkb || !haveState) {
    // No XKB: the core mapping, its first column only (no level to choose).
    const KeyCode code = XKeysymToKeycode(display, keysym);
    if (code == 0) return std::nullopt;
    return KeyPlace{code, {}};
  }
  std::optional<KeyPlace> best;
  int bestLevel = 0;
  for (int code = xkb->min_key_code; code <= xkb->max_key_code; ++code) {
    const int groups = XkbKeyNumGroups(xkb.get(), code);
    if (groups == 0) continue;
    // A group beyond the key's own wraps round, as XKB's default does.
    const int group = state.group % groups;
    XkbKeyTypePtr type = XkbKeyKeyType(xkb.get(), code, group);
    for (int level = 0; level < type->num_levels; ++level) {
      if (XkbKeySymEntry(xkb.get(), code, level, group) != keysym) continue;
      if (best && level >= bestLevel) break;
      const std::optional<unsigned> mask = ModifiersOfLevel(type, level);
      if (!mask || (*mask & LockMask)) continue;
      const std::optional<std::vector<unsigned>> keys = KeysOfModifiers(display, *mask);
      if (!keys) continue;
      best = KeyPlace{static_cast<unsigned>(code), *keys};
      bestLevel = level;
      break;
    }
    if (best && bestLevel == 0) break;
  }
  return best;
}

unsigned BindSpareKeycode(Display* display, KeySym keysym) {
  X11ErrorTrap trap(display);
  int first = 0, last = 0;
  XDisplayKeycodes(display, &first, &last);
  int perCode = 0;
  XFreed<KeySym> map(XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &perCode));
  if (!map || perCode <= 0) return 0;
  // From the top down: the low codes are the real keys of a keyboard.
  for (int code = last; code >= first; --code) {
    const KeySym* syms = map.get() + (code - first) * perCode;
    bool empty = true;
    for (int i = 0; i < perCode && empty; ++i) empty = syms[i] == NoSymbol;
    if (!empty) continue;
    KeySym bound = keysym;
    XChangeKeyboardMapping(display, code, 1, &bound, 1);
    if (trap.Failed()) return 0;
    return static_cast<unsigned>(code);
  }
  return 0;
}

void UnbindKeycode(Display* display, unsigned keycode) {
  X11ErrorTrap trap(display);
  KeySym none = NoSymbol;
  XChangeKeyboardMapping(display, static_cast<int>(keycode), 1, &none, 1);
}

}  // namespace orvix::x11
