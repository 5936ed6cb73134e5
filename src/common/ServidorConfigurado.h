#pragma once

#include "platform/db/Database.h"

namespace common {

// The server the settings file names (`Database/Engine` postgresql), when it names one, into `opcoes`: the session
// and the start's upgrade open the same database. Left as they are (the data folder's file) otherwise.
void UsaServidorConfigurado(db::Database::Options& opcoes);

}  // namespace common
