/*
 * Installs Qt's own qtbase translation for Brazilian Portuguese into the application and hands the
 * translator's ownership to the application object.
 */
#include "platform/ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace ui {

QTranslator* installQtTranslations(QCoreApplication& app, const QString& folder) {
    const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    auto translator = std::make_unique<QTranslator>();
    // Brazilian Portuguese whatever the machine's language, as everything else the program shows.
    if (!translator->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                          from) ||
        !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    // Ownership passes to the application only after both load and install succeed; on failure the
    // unique_ptr deletes the translator and nullptr is returned.
    translator->setParent(&app);
    return translator.release();
}

}  // namespace ui
