#pragma once

#include <QString>

namespace os {

// The name the user logged into the system with: $USER, else $LOGNAME, else the account of the process's
// user (a session started by a service or `env -i` has neither variable).
QString loginName();

}  // namespace os
