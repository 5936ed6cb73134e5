#pragma once

#include <QString>

namespace common {

// The sources are UTF-8; Portuguese captions and messages written as literals go through this.
inline QString u(const char* text) { return QString::fromUtf8(text); }

}  // namespace common
