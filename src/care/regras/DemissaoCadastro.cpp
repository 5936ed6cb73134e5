/*
 * Two one-shot objects serve the employee form's dismissal and its undo. Each privately inherits a
 * shared helper that supplies the key, the refusals, the questions and the writes. The dismissal
 * checks its date against today, the open occupation's start and the admission, then asks, calls
 * AntesDeGravar and records the leaving before any change to the occupation or the fields. The
 * undo reads DtaDem, refuses when an attendance carries it, then undoes a recorded leaving or one
 * recognised by the occupation's end date. It returns false when neither applies.
 */
#include "care/regras/DemissaoCadastro.h"

#include <optional>

#include "care/regras/DesfazDesligamento.h"
#include "common/PassoDesfazivel.h"
#include "common/Utf8.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace care {

namespace {

using common::u;

class DemissaoNoCadastro : private OcupacaoFuncionario {
public:
    // The key is read from the row at construction, so `funcionario` must already be on the
    // employee.
    DemissaoNoCadastro(common::Sessao& sessao, db::Table& funcionario, common::PassoDesfazivel& passo)
        : OcupacaoFuncionario(sessao, funcionario, passo, funcionario[QStringLiteral("CodCli")].AsInteger(),
                              funcionario[QStringLiteral("CodFunc")].AsInteger()) {}

    void demite(const QDate& d) {
        if (d > hoje())
            recusa(u("a Data da Demissão não pode ser maior que a Data do Sistema (data de hoje)."));
        std::optional<PeriodoFuncionario> ocupacao = ocupacaoAtual();
        // An already ended occupation counts as none: the start check and demiteFuncionario are
        // skipped, and the three fields are written directly.
        if (ocupacao && ocupacao->fim.isValid())
            ocupacao.reset();  // ended already: its end and its stays stay as they are
        if (ocupacao && ocupacao->inicio > d)
            recusa(u("a Data da Demissão não pode ser menor que a Data do Inicio da Ocupação (") +
                   DiaMesAno(ocupacao->inicio) + u(")."));
        // The admission check runs whether or not there is an occupation.
        const QDate admissao = DataCampoOcupacao(funcionario_, "DtaAdm");
        if (admissao.isValid() && admissao > d)
            recusa(u("a Data da Demissão não pode ser menor que a Data de Admissão."));
        pergunta("deseja realmente Demitir esse Funcionário?");
        passo_.AntesDeGravar();
        registraDesligamento(ViaDesligamento::Cadastro, d);
        // With an open occupation, demiteFuncionario receives `d` as both dates, and the field
        // writes below are not reached.
        if (ocupacao) {
            demiteFuncionario(d, d);
            return;
        }
        atribui(funcionario_, "Status", QStringLiteral("1"));
        atribui(funcionario_, "DtaDem", d);
        atribui(funcionario_, "DtaDeslig", d);
    }
};

class DemissaoDesfeita : private DesfazDesligamento {
public:
    DemissaoDesfeita(common::Sessao& sessao, db::Table& funcionario, common::PassoDesfazivel& passo)
        : DesfazDesligamento(sessao, funcionario, passo, funcionario[QStringLiteral("CodCli")].AsInteger(),
                             funcionario[QStringLiteral("CodFunc")].AsInteger()) {}

    bool desfaz() {
        // Without a saved dismissal date nothing is read or written and the caller gets false.
        const QDate demissao = DataCampoOcupacao(funcionario_, "DtaDem");
        if (!demissao.isValid())
            return false;
        recusaAtendimento(demissao);
        // Looks for a leaving recorded by the register or the occupation window on that date; 0
        // means no attendance. Each row it wrote that changed since is refused before
        // AntesDeGravar.
        if (leDesligamento({ViaDesligamento::Cadastro, ViaDesligamento::Ocupacao}, demissao, 0)) {
            recusaSePlanejamentoEmOutraEstacao({});
            passo_.AntesDeGravar();
            desfazDesligamento(std::nullopt, {}, {});
            return true;
        }
        // An earlier version's dismissal, undone by its date where it ended the current occupation.
        const std::optional<PeriodoFuncionario> ocupacao = ocupacaoAtual();
        // Without a record, the dismissal is undone only when the current occupation ended exactly
        // on DtaDem.
        if (!ocupacao || ocupacao->fim != demissao)
            return false;
        // The date lets the check find the planned exposure rows ended that day, because no record
        // lists them.
        recusaSePlanejamentoEmOutraEstacao({demissao});
        passo_.AntesDeGravar();
        desfazDesligamento(ocupacao, demissao, demissao);
        return true;
    }

private:
    // A released, fit attendance whose release is the dismissal's date and which dismissed the employee: a
    // dismissal exam, or any exam with a leaving date.
    void recusaAtendimento(const QDate& demissao) {
        for (const QVariantList& l :
             linhas(QStringLiteral("SELECT CodAtend, TipoExVovezedezir, Apto, DtaAtestado2 FROM ExameCli WHERE CodCli = ? "
                                   "AND CodFunc = ? AND DtaAtestado = ? ORDER BY CodAtend"),
                    {codCli_, codFunc_, DiaOcupacao(demissao)})) {
            // Apto values "2" and above, compared as text, are skipped.
            if (l.value(2).toString() >= QLatin1String("2"))
                continue;
            const QDate desligamento = DataLidaOcupacao(l.value(3));
            const QString atendimento = l.value(0).toString();
            // The leaving date is tested before the dismissal-exam type, so an attendance that has
            // both is refused naming its leaving date.
            if (desligamento.isValid())
                recusa(u("operação abortada. Esta demissão vem da Data do Desligamento da Empresa (") +
                       DiaMesAno(desligamento) + u(") do Atendimento ") + atendimento +
                       u(": deve ser excluída no Atendimento."));
            if (l.value(1).toString() == QLatin1String("2"))
                recusa(u("operação abortada. Esta demissão vem da Liberação do ASO Demissional (") +
                       DiaMesAno(demissao) + u(") do Atendimento ") + atendimento +
                       u(": deve ser excluída no Atendimento."));
        }
    }
};

}  // namespace

void DemiteNoCadastro(common::Sessao& sessao, db::Table& funcionario, common::PassoDesfazivel& passo, const QDate& d) {
    // The object is a temporary that lives only for this call.
    DemissaoNoCadastro(sessao, funcionario, passo).demite(d);
}

bool DesfazDemissaoNoCadastro(common::Sessao& sessao, db::Table& funcionario, common::PassoDesfazivel& passo) {
    return DemissaoDesfeita(sessao, funcionario, passo).desfaz();
}

}  // namespace care
