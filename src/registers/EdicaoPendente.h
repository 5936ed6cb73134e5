#pragma once

#include "platform/db/DataSet.h"

namespace registers {

// A row being inserted or edited, whose changes are not posted yet.
inline bool pendente(const db::DataSet& ds) { return ds.State() == db::dsInsert || ds.State() == db::dsEdit; }

}  // namespace registers
