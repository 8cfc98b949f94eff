// Stands in for MFC's CStatic: a static control bound to its object, which
// may take over its painting.
#pragma once
#include "ui/framework/CWnd.h"

namespace orvix {

class CStatic : public CWnd {};

}  // namespace orvix
