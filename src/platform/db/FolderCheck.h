#pragma once

#include <QString>

namespace db {

// What can be told about a data folder and its database file before the engine touches them, from the file
// system and the file's first 100 bytes only (never a read of the whole file). Throws EngineError (Damaged or
// Unwritable) with a message naming the folder; writes nothing, except the folder itself when it is missing.
void checkDataFolder(const QString& folder, const QString& databaseFile);

}  // namespace db
