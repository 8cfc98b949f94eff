#include "play/PlayFlags.h"

namespace orvix {

PlayFlags& CurrentPlayFlags() {
  static PlayFlags flags;
  return flags;
}

}  // namespace orvix
