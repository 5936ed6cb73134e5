#include "SwallowedError.h"

#include <QtGlobal>

#include <exception>
#include <string>

namespace os {

void logSwallowed(const char* where) noexcept {
    try {
        std::string what = "unknown error";
        if (std::current_exception()) {
            try {
                throw;
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
        }
        qWarning("%s: error ignored while cleaning up: %s", where, what.c_str());
    } catch (...) {
        // Nothing more can be done from a cleanup path: the warning itself failed.
    }
}

}  // namespace os
