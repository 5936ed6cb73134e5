/*
 * Fills the employee block of an attendance's documents from the session's current company and
 * employee rows, leaving a text empty where its table is closed or empty. It takes sector and
 * function from SetorFuncaoDocumento, and the provider's second logo from the current provider or
 * else the lowest-coded one.
 */
#include "reports/DadosDocumento.h"

#include "care/regras/BlocoAtendimento.h"
#include "common/Sessao.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "registers/regras/BlocoCadastros.h"
#include "reports/SetorFuncaoDocumento.h"

namespace reports {

namespace {
// DisplayText returns the field as it is displayed, so each text follows whatever display format
// its field carries, the birth date included.
QString textoDocumento(const db::DataSet& ds, const char* campo) {
    return ds.Active() && !ds.IsEmpty() ? ds[QString::fromLatin1(campo)].DisplayText() : QString();
}
}  // namespace

DadosDocumento LeDadosDocumento(common::Sessao& sessao) {
    DadosDocumento d;
    const db::Table& empresa = sessao.Cadastros().TbClientes;
    const db::Table& fun = sessao.Cadastros().TbFunciona;
    d.Empresa = textoDocumento(empresa, "Nome");
    d.Nome = textoDocumento(fun, "Nome");
    d.NroRG = textoDocumento(fun, "NroRG");
    d.DtaNasc = textoDocumento(fun, "DtaNasc");
    // With no employee row the code falls to 0, and it is still passed to SetorFuncaoDocumento.
    const int codFuncao = fun.Active() && !fun.IsEmpty() ? fun[QStringLiteral("CodFuncao")].AsInteger() : 0;
    const SetorFuncao sf = SetorFuncaoDocumento(sessao, codFuncao);
    d.Setor = sf.Setor;
    d.Funcao = sf.Funcao;
    db::Table& prestadora = sessao.TbPrestadoraP;
    if (prestadora.Active() && !prestadora.IsEmpty()) {
        d.Logo2 = prestadora[QStringLiteral("Logo2")].AsBytes();
    } else {
        // Only Logo2 is read; with no provider at all the logo stays empty.
        db::Query primeira(&sessao.DBConecDBVesk);
        primeira.SQL = {QStringLiteral("SELECT Logo2 FROM PRESTADO ORDER BY CodPrestadora")};
        primeira.Open();
        if (!primeira.IsEmpty())
            d.Logo2 = primeira[QStringLiteral("Logo2")].AsBytes();
    }
    return d;
}

db::DataSet& AtendimentoAtual(common::Sessao& sessao) { return sessao.Atendimento().TbExameCli; }

}  // namespace reports
