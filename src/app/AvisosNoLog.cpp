/*
 * Every Qt message is printed to standard error in Qt's own format; warnings and anything more
 * severe are also appended to the error log.
 */
#include "AvisosNoLog.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>

#include "platform/db/ErrorLog.h"
#include "platform/os/Settings.h"

namespace {

void registra(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(tipo, contexto, texto)));
    // Debug and info messages reach standard error only.
    if (tipo != QtDebugMsg && tipo != QtInfoMsg)
        db::appendErrorLog(os::Settings::errorLogPath(), texto);
}

}  // namespace

void EnviaAvisosAoLog() { qInstallMessageHandler(registra); }
