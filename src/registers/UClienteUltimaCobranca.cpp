// "Última cobrança" on the company form's "Financeiro" page. The billing run reads it as the last day a periodic
// contract was billed, and each acceptance of a bill moves it (on any workstation, while this form may be open).
// So the date typed here is part of the company's edit, not a row held on screen: typing it puts the company into
// edit, "C&ancelar" drops it with the rest, and the company's save (every route: "&Confirma", a question answered
// "Sim", a button that saves at once) writes it, only when it differs from the date the form last read, in the
// company's unit, right before the company's own post. CliAdReg's row is never held while the clerk types: an
// acceptance meanwhile is not blocked. A date the acceptance wrote since the form read it is not overwritten
// silently: the save is refused naming it, and confirming again writes the typed date knowingly.
#include <QDate>
#include <QScopeGuard>
#include <QVariant>

#include "common/DateFields.h"
#include "common/Mensagens.h"
#include "common/PassoDesfazivel.h"
#include "common/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/PageControl.h"
#include "registers/UCliente.h"
#include "registers/UClienteComum.h"

namespace registers {

using namespace cliente;

namespace {

QDate dataDoRegistro(const QVariant& v) { return v.isNull() ? QDate() : v.toDate(); }

}  // namespace

void TFrmClientes::ligaUltimaCobranca() {
    TbUltCobranca.AddField(QStringLiteral("DtaUltCobranca"), db::FieldType::Date);
    TbUltCobranca.CreateDataSet();
    db::Field& data = TbUltCobranca[QStringLiteral("DtaUltCobranca")];
    data.SetEditMask(QStringLiteral("!99/99/9999;1;_"));
    data.OnSetText = [this](db::Field& campo, const QString& texto) { common::DataCampo(sessao().Msg(), campo, texto); };
    TbUltCobranca.Append();
    TbUltCobranca.Post();
    // Typing the date is a change of the company: its right, its lock and its transaction.
    TbUltCobranca.BeforeEdit = [this](db::DataSet&) {
        if (!lendoUltima_ && tabela().State() == db::dsBrowse)
            tabela().Edit();
    };
    DtsUltCobranca.SetDataSet(&TbUltCobranca);
    // The company saved, or its edit given back: the date shows as the row holds it now, the typing saved or gone.
    connect(&DtsTabela, &db::DataSource::stateChanged, this, [this] {
        if (tabela().State() == db::dsBrowse)
            run([this] { leUltimaCobranca(); });
    });
}

void TFrmClientes::leUltimaCobranca() {
    QDate lida;
    if (Numerada()) {
        const auto linhas = sessao()
                                .Banco()
                                .select(QStringLiteral("SELECT DtaUltCobranca FROM CliAdReg WHERE CodCli = ?"),
                                        {tabela()[QStringLiteral("CodCli")].AsInteger()})
                                .rows;
        if (!linhas.isEmpty())
            lida = dataDoRegistro(linhas.first().value(0));
    }
    ultimaLida_ = lida;
    lendoUltima_ = true;
    const auto fim = qScopeGuard([this] { lendoUltima_ = false; });
    if (pendente(TbUltCobranca))
        TbUltCobranca.Cancel();
    TbUltCobranca.Edit();
    db::Field& data = TbUltCobranca[QStringLiteral("DtaUltCobranca")];
    if (lida.isValid())
        data.SetAsDate(lida);
    else
        data.Clear();
    TbUltCobranca.Post();
}

QDate TFrmClientes::ultimaDigitada() {
    emit DtsUltCobranca.updateData();
    if (pendente(TbUltCobranca))
        TbUltCobranca.Post();
    const db::Field& data = TbUltCobranca[QStringLiteral("DtaUltCobranca")];
    return data.IsNull() ? QDate() : data.AsDate();
}

bool TFrmClientes::ultimaAlterada() { return ultimaDigitada() != ultimaLida_; }

// The date the clerk began typing over is the one the form read: an acceptance on another workstation that moved it
// since is named, and the date read becomes that one, so that confirming again writes the typed date knowingly.
void TFrmClientes::confereUltimaCobranca() {
    if (!Numerada() || !ultimaAlterada())
        return;
    const auto linhas = sessao()
                            .Banco()
                            .select(QStringLiteral("SELECT DtaUltCobranca FROM CliAdReg WHERE CodCli = ?"),
                                    {tabela()[QStringLiteral("CodCli")].AsInteger()})
                            .rows;
    const QDate agora = linhas.isEmpty() ? QDate() : dataDoRegistro(linhas.first().value(0));
    if (agora == ultimaLida_)
        return;
    ultimaLida_ = agora;
    const QDate digitada = ultimaDigitada();
    if (agora == digitada)
        return;
    PageCCliente->SetActivePageIndex(3);
    DBEdDtaUltCobranca->setFocus();
    const QString mudou = agora.isValid() ? u("foi alterada para ") + agora.toString(QStringLiteral("dd/MM/yyyy"))
                                          : u("foi apagada");
    const QString grava = digitada.isValid() ? u("gravar ") + digitada.toString(QStringLiteral("dd/MM/yyyy"))
                                             : u("deixá-la em branco");
    sessao().Msg().MsgAbortaUsuario(u("a Última cobrança desta empresa %1 em outra estação depois que esta tela a "
                                      "mostrou (a aceitação de uma cobrança a altera). Nada foi gravado: confira a "
                                      "data e confirme de novo para %2.")
                                        .arg(mudou, grava));
}

// Written only where the row still holds the date the form read; a row another workstation changed in between
// refuses as above.
void TFrmClientes::gravaUltimaCobranca() {
    const QDate nova = ultimaDigitada();
    if (nova == ultimaLida_)
        return;
    db::Connection& conexao = sessao().DBConecDBVesk2;
    db::Database& banco = conexao.database();
    const int codigo = tabela()[QStringLiteral("CodCli")].AsInteger();
    const QVariant valor = nova.isValid() ? QVariant(nova) : QVariant();
    const int gravadas =
        ultimaLida_.isValid()
            ? banco.exec(QStringLiteral("UPDATE CliAdReg SET DtaUltCobranca = ? WHERE CodCli = ? AND DtaUltCobranca = ?"),
                         {valor, codigo, ultimaLida_}, conexao.transaction())
            : banco.exec(QStringLiteral("UPDATE CliAdReg SET DtaUltCobranca = ? WHERE CodCli = ? AND DtaUltCobranca IS NULL"),
                         {valor, codigo}, conexao.transaction());
    if (gravadas > 0)
        return;
    // No row yet (a company never billed and never labelled): the date makes it.
    if (nova.isValid() &&
        banco.select(QStringLiteral("SELECT 1 FROM CliAdReg WHERE CodCli = ?"), {codigo}).rows.isEmpty()) {
        try {
            banco.exec(QStringLiteral("INSERT INTO CliAdReg (CodCli, DtaUltCobranca) VALUES (?, ?)"), {codigo, valor},
                       conexao.transaction());
            return;
        } catch (const db::EngineError& e) {
            // Another workstation made the row between the look and the insert: read below.
            if (e.kind() != db::EngineError::Kind::KeyViolation)
                throw;
        }
    }
    confereUltimaCobranca();
}

void TFrmClientes::PostaEmpresa() {
    db::Table& cli = tabela();
    if (!ultimaAlterada()) {
        cli.Post();
        return;
    }
    common::PassoDesfazivel passo(cli);
    passo.AntesDeGravar();
    try {
        gravaUltimaCobranca();
        cli.Post();
        passo.Conclui();
    } catch (...) {
        // Nothing of the date stays written when the company's post does not go through: the row is not held while
        // the form stays open, and the next save writes it again. The date read stays as the refusal above left it
        // (the one another workstation wrote, already named): confirming again writes the typed date.
        passo.Desfaz();
        throw;
    }
}

void TFrmClientes::Grava() { PostaEmpresa(); }

void TFrmClientes::DBEdDtaUltCobrancaEnter() {
    if (pendente(TbUltCobranca))
        return;
    const db::Field& data = TbUltCobranca[QStringLiteral("DtaUltCobranca")];
    const QDate mostrada = data.IsNull() ? QDate() : data.AsDate();
    // What the clerk typed and left stays; a date untouched shows as it is now (an acceptance may have moved it).
    if (mostrada == ultimaLida_)
        leUltimaCobranca();
}

void TFrmClientes::DBEdDtaUltCobrancaExit() { ultimaDigitada(); }

}  // namespace registers
