#include "common/Sessao.h"

#include <QSysInfo>

#include "banking/Padroes.h"
#include "platform/db/Connection.h"
#include "platform/os/Settings.h"
#include "platform/ui/Context.h"

namespace common {

namespace {

std::unique_ptr<db::Database> abreBanco(const os::Folders& folders, const db::Schema& schema) {
    db::Database::Options options;
    options.folder = folders.dataFolder;
    options.schema = &schema;
    options.sessionLabel = qEnvironmentVariable("USER") + "@" + QSysInfo::machineHostName();
    // The protected tables' passwords are registered with the engine before any table opens.
    options.tablePasswords = os::Settings(os::Settings::defaultPath())
                                 .tablePasswords(folders.programFolder + os::Settings::DefaultsFileName);
    // The engine's own texts (with the statement) go to a log beside the settings, for the support.
    options.errorLog = os::Settings::defaultConfigFolder() + "/vesk-erros.log";
    // A site with several workstations points each at one server (README, "Several workstations").
    if (const auto server = os::Settings(os::Settings::defaultPath()).databaseServer(); server.used) {
        options.server.host = server.host;
        options.server.port = server.port;
        options.server.name = server.name;
        options.server.user = server.user;
        options.server.sslMode = server.sslMode;
    }
    return db::Database::open(options);
}

}  // namespace

BaseSessao::BaseSessao(db::Schema schema, const os::Folders& folders, ui::Context& context,
                       std::function<QString()> nomeUsuarioLogado)
    : schema_(std::move(schema)),
      database_(abreBanco(folders, schema_)),
      mensagens_(context.messages, std::move(nomeUsuarioLogado)) {}

Sessao::Sessao(ui::Context& context, os::Clock& clock, const os::Folders& folders, db::Schema schema)
    : BaseSessao(std::move(schema), folders, context, [this] { return NomeUsuarioLogado(); }),
      PrincDataSets(*database_, mensagens_, context.forms),
      context_(context),
      clock_(clock),
      folders_(folders) {
    banking::AplicarPadroesCbTitulo1(cbTitulo1);
    banking::AplicarPadroesCbCobranca1(cbCobranca1);
    DBConecDBVesk.open();
    AbreSegundasVisoes();
}

Sessao::~Sessao() = default;

ui::OpenForms& Sessao::Formularios() const { return context_.forms; }

QString Sessao::NomeUsuarioLogado() const {
    if (!TbUsuarioConect.Active() || TbUsuarioConect.IsEmpty())
        return {};
    return TbUsuarioConect.FieldByName("Usuario").AsString();
}

}  // namespace common
