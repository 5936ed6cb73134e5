#pragma once

#include <QList>
#include <QString>

namespace common {

// One module of the access control: the users table holds one rights column per module with the user's
// level "0" (none) to "4" (complete). The order is the order of the module list of the users form.
struct RightsModule {
    QString column;
    QString caption;
};
const QList<RightsModule>& rightsModules();

}  // namespace common
