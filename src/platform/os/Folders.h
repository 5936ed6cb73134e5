#pragma once

#include <QString>

namespace os {

class Settings;

// The three folders of a run, each an absolute path ending with '/', so that callers append names
// the way the program always has (folder + "img/img_entr.jpg", folder + "*.LCK").
struct Folders {
    QString programFolder;   // the executable's folder: pictures and document templates, read-only
    QString dataFolder;      // the database of the alias DBVesk2008 and the per-user work tables
    QString documentsFolder; // where the program writes files (PPRA, PCMSO, PPP, CNAB)

    // Reads the folders from the settings (recording defaults) and creates the data and documents
    // folders when missing; throws std::runtime_error when one cannot be created.
    static Folders fromSettings(Settings& settings, const QString& programFolder);
    // Same, with the running executable's folder.
    static Folders fromSettings(Settings& settings);
};

} // namespace os
