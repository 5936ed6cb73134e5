#include "care/regras/DemissaoCadastro.h"

#include <optional>

#include "care/regras/OcupacaoFuncionario.h"
#include "common/PassoDesfazivel.h"
#include "common/Utf8.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace care {

namespace {

using common::u;

class DemissaoNoCadastro : private OcupacaoFuncionario {
public:
    DemissaoNoCadastro(common::Sessao& sessao, db::Table& funcionario, common::PassoDesfazivel& passo)
        : OcupacaoFuncionario(sessao, funcionario, passo, funcionario[QStringLiteral("CodCli")].AsInteger(),
                              funcionario[QStringLiteral("CodFunc")].AsInteger()) {}

    void demite(const QDate& d) {
        if (d > hoje())
            recusa(u("a Data da Demissão não pode ser maior que a Data do Sistema (data de hoje)."));
        std::optional<PeriodoFuncionario> ocupacao = ocupacaoAtual();
        if (ocupacao && ocupacao->fim.isValid())
            ocupacao.reset();  // ended already: its end and its stays stay as they are
        if (ocupacao && ocupacao->inicio > d)
            recusa(u("a Data da Demissão não pode ser menor que a Data do Inicio da Ocupação (") +
                   DiaMesAno(ocupacao->inicio) + u(")."));
        const QDate admissao = DataCampoOcupacao(funcionario_, "DtaAdm");
        if (admissao.isValid() && admissao > d)
            recusa(u("a Data da Demissão não pode ser menor que a Data de Admissão."));
        pergunta("deseja realmente Demitir esse Funcionário?");
        passo_.AntesDeGravar();
        if (ocupacao) {
            demiteFuncionario(d, d);
            return;
        }
        atribui(funcionario_, "Status", QStringLiteral("1"));
        atribui(funcionario_, "DtaDem", d);
        atribui(funcionario_, "DtaDeslig", d);
    }
};

}  // namespace

void DemiteNoCadastro(common::Sessao& sessao, db::Table& funcionario, common::PassoDesfazivel& passo, const QDate& d) {
    DemissaoNoCadastro(sessao, funcionario, passo).demite(d);
}

}  // namespace care
