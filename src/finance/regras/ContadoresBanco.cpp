#include "finance/regras/ContadoresBanco.h"

#include <QDate>

#include <algorithm>

#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "platform/db/DataSet.h"
#include "platform/os/Clock.h"

namespace finance {

namespace {

const QString DataAnterior = QStringLiteral(
    "operação abortada. A data do seu computador está menor que a data da Última Remessa Bancária. Favor "
    "verificar.");

// The remittance number and the day's sequence; the row is in edit. Returns the number handed out.
QString avancaRemessa(db::DataSet& conta, const QDate& hoje) {
    // An account that never sent a file holds 0: its first file is 1 and the next 2, never 1 twice (the bank
    // refuses a repeated file number).
    const int numero = std::max(conta["RemessaNumero"].AsInteger(), 1);
    conta["RemessaNumero"].SetAsInteger(numero + 1);
    const QDate ultima = conta["RemessaData"].AsDate();
    if (ultima.isValid() && ultima == hoje) {
        conta["RemessaDia"].SetAsInteger(conta["RemessaDia"].AsInteger() + 1);
    } else {
        conta["RemessaData"].SetAsDate(hoje);
        conta["RemessaDia"].SetAsInteger(1);
    }
    return QString::number(numero);
}

}  // namespace

QString ProximoNroBanco(db::DataSet& conta, const QString& contador, const os::Clock& relogio, const common::Mensagens& msg) {
    // Edit takes the record lock and reads the row as stored: the counters below are the latest, and no
    // other workstation can move them until the post.
    const bool jaEmEdicao = conta.State() == db::dsEdit || conta.State() == db::dsInsert;
    conta.Edit();
    QString resultado;
    try {
        if (contador == QLatin1String("NossoNumero")) {
            conta["NossoNumero"].SetAsFloat(conta["NossoNumero"].AsFloat() + 1);
        } else if (contador == QLatin1String("RemessaNumero")) {
            const QDate hoje = relogio.today();
            const QDate ultima = conta["RemessaData"].AsDate();
            if (ultima.isValid() && hoje < ultima) {
                // Refused before any counter moves; the lock goes with the edit.
                if (!jaEmEdicao)
                    conta.Cancel();
                msg.MsgAbortaUsuario(DataAnterior);
            }
            resultado = avancaRemessa(conta, hoje);
        }
        conta.Post();
    } catch (...) {
        if (!jaEmEdicao && conta.State() == db::dsEdit)
            conta.Cancel();
        throw;
    }
    return resultado;
}

QString TomaNossoNumero(db::DataSet& conta) {
    const bool jaEmEdicao = conta.State() == db::dsEdit || conta.State() == db::dsInsert;
    conta.Edit();
    try {
        const double atual = conta["NossoNumero"].AsFloat();
        if (!(atual > 0)) {
            if (!jaEmEdicao)
                conta.Cancel();
            return {};
        }
        conta["NossoNumero"].SetAsFloat(atual + 1);
        conta.Post();
        return QString::number(static_cast<qint64>(atual));
    } catch (...) {
        if (!jaEmEdicao && conta.State() == db::dsEdit)
            conta.Cancel();
        throw;
    }
}

QString ProximoNroBanco(common::Sessao& sessao, db::DataSet& conta, const QString& contador) {
    return ProximoNroBanco(conta, contador, sessao.Relogio(), sessao.Msg());
}

}  // namespace finance
