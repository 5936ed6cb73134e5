#pragma once

#include <exception>

namespace ui {

// The silent abort: thrown after a message has been shown (or when there is nothing to say) to end
// the current operation. The handler guard swallows it without a box; try/catch blocks and RAII on
// the way out still run, so transactions and cursors are restored.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "operation aborted"; }
};

}  // namespace ui
