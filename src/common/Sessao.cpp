#include "common/Sessao.h"

#include <QSysInfo>

#include <memory>

#include "common/ServidorConfigurado.h"
#include "platform/db/Connection.h"
#include "platform/os/LoginName.h"
#include "platform/os/Settings.h"
#include "platform/ui/Context.h"
#include "platform/ui/Guard.h"

namespace common {

namespace {

std::unique_ptr<db::Database> abreBanco(const os::Folders& folders, const db::Schema& schema,
                                        std::function<void(const QString&)> aoPerderConexao) {
    db::Database::Options options;
    options.onConnectionLost = std::move(aoPerderConexao);
    options.folder = folders.dataFolder;
    options.schema = &schema;
    options.sessionLabel = os::loginName() + "@" + QSysInfo::machineHostName();
    // The protected tables' passwords are registered with the engine before any table opens.
    options.tablePasswords = os::Settings(os::Settings::defaultPath())
                                 .tablePasswords(folders.programFolder + os::Settings::DefaultsFileName);
    // The engine's own texts (with the statement) go to a log beside the settings, for the support.
    options.errorLog = os::Settings::errorLogPath();
    // A site with several workstations points each at one server (README, "Several workstations").
    UsaServidorConfigurado(options);
    return db::Database::open(options);
}

}  // namespace

BaseSessao::BaseSessao(db::Schema schema, const os::Folders& folders, ui::Context& context,
                       std::function<QString()> nomeUsuarioLogado)
    : schema_(std::move(schema)),
      avisoDePerda_(std::make_unique<QObject>()),
      // A lost server connection ends the run even when the statement that met it was in code that goes on
      // after a failure: at the next turn of the event loop, unless the event boundary already ended it.
      database_(abreBanco(folders, schema_,
                          [aviso = avisoDePerda_.get(), &messages = context.messages](const QString& texto) {
                              QMetaObject::invokeMethod(
                                  aviso, [&messages, texto] { ui::endLostSession(messages, texto); },
                                  Qt::QueuedConnection);
                          })),
      mensagens_(context.messages, std::move(nomeUsuarioLogado)) {}

Sessao::Sessao(ui::Context& context, os::Clock& clock, const os::Folders& folders, Programa programa)
    : BaseSessao(std::move(programa.schema), folders, context, [this] { return NomeUsuarioLogado(); }),
      PrincDataSets(*database_, mensagens_, context.forms),
      context_(context),
      clock_(clock),
      folders_(folders) {
    for (const Subsistema& s : programa.subsistemas)
        if (s.instalaBloco)
            s.instalaBloco(*this);
    Declara(programa.Tabelas(), programa.Registros());
    DBConecDBVesk.open();
    Conectado();
}

Sessao::~Sessao() = default;

ui::OpenForms& Sessao::Formularios() const { return context_.forms; }

void Sessao::IdentificaUsuarioNaBase() {
    const QString usuario = NomeUsuarioLogado();
    if (!usuario.isEmpty())
        Banco().setSessionLabel(QStringLiteral("%1, estação %2").arg(usuario, QSysInfo::machineHostName()));
}

QString Sessao::NomeUsuarioLogado() const {
    if (!TbUsuarioConect.Active() || TbUsuarioConect.IsEmpty())
        return {};
    return TbUsuarioConect.FieldByName("Usuario").AsString();
}

}  // namespace common
