#pragma once

namespace os {

// A cleanup path (a destructor, a close, the undo after a failure) must not throw over the error it is
// cleaning up after, so it catches everything. Called inside that catch block, this writes what was caught
// and where as a warning, which the program copies to its error log, so a fault in a cleanup is seen.
// Outside a catch block it writes only `where`.
void logSwallowed(const char* where) noexcept;

}  // namespace os
