/*
 * Builds the print chooser's items once, in the combo's order. Each item pairs a title with the
 * filter bits its window shows, whether a period is required and a maker that builds its report
 * form from the session and the window's values. An item without a maker gets a run of its own,
 * and one item gets a check through confere. Several titles share one report class.
 */
#include "reports/EntradasImpressao.h"

#include "common/FormRelatorio.h"
#include "common/Utf8.h"
#include "reports/EtiquetasEmpresas.h"
#include "reports/QRListFormCtaRecebidas.h"
#include "reports/QRListFormEmpresas.h"
#include "reports/QRListFormGeral.h"
#include "reports/QRListFormVencContr.h"
#include "reports/QRListFrmExame_Custo.h"
#include "reports/QRListGerencia.h"
#include "reports/QRListFrmLaudo_Contr.h"
#include "reports/QRListFrmRel_Notas.h"
#include "reports/UImpressao.h"

namespace reports {

namespace {

// The lambda captures nothing, so each call builds a new form and hands ownership to the caller
// through unique_ptr.
template <class F>
EntradaImpressao::Faz faz() {
    return [](common::Sessao& s, const ValoresImpressao& v) -> std::unique_ptr<common::FormRelatorio> {
        return std::make_unique<F>(s, v);
    };
}

EntradaImpressao entrada(const char* titulo, unsigned filtros, common::PeriodoExigido periodo,
                         EntradaImpressao::Faz f) {
    EntradaImpressao e;
    e.titulo = common::u(titulo);
    e.filtros = filtros;
    e.periodo = periodo;
    e.faz = std::move(f);
    return e;
}

std::vector<EntradaImpressao> monta() {
    using P = common::PeriodoExigido;
    // Positions here are the combo's indexes, so names such as TFrmImpressao::Carteirinhas must
    // match them; inserting an item shifts every later one.
    std::vector<EntradaImpressao> e{
        entrada("Listagem de Empresas", FiltroNroDocto, P::Nao, faz<TQRListFormEmpresas>()),
        entrada("Listagem de Empresas para curso CIPA", 0, P::Nao, faz<TQRListFormEmpresas>()),
        entrada("Listagem de Empresas com Endereço", 0, P::Nao, faz<TQRListFormEmp2>()),
        entrada("Emissão Etiquetas das Empresas", FiltroOpcao, P::Nao, faz<TQRLabelFormEtiqEmp>()),
        entrada("Emissão Carteirinhas dos Funcionários (Etiquetas)", 0, P::Nao, {}),
        entrada("Relatório de Custos dos PPRAs", 0, P::Nao, faz<TQRListConfPPRA>()),
        entrada("Relatório de Vencimento de PPRA, PCMSO, Periódico e Cronograma", FiltroPeriodo | FiltroVencimentoDo,
                P::Obrigatorio, faz<TQRListFormGeral>()),
        entrada("Relatório Gerencial de Número de Vidas", FiltroPeriodo, P::Obrigatorio,
                faz<TQRListGerencVidas>()),
        entrada("Relatório de Vencimento de Contrato", FiltroPeriodo | FiltroOpcao, P::Obrigatorio,
                faz<TQRListFormVencContr>()),
        entrada("Relatório de Contas a Receber ", FiltroPeriodo | FiltroOpcao | FiltroCodigo | FiltroSituacao,
                P::Opcional, faz<TQRListFormCtaRecebidas>()),
        entrada("Relatório de Movimento Financeiro", FiltroPeriodo | FiltroOpcao | FiltroCodigo, P::Opcional,
                faz<TQRListFormCtaRecebidas>()),
        entrada("Relatório de Notas Emitidas", FiltroPeriodo | FiltroSituacao, P::Opcional,
                faz<TQRListFrmRel_Notas>()),
        entrada("Relatório Geral de Analise de Custos dos Exames por Laboratórios / Credenciadas",
                FiltroPeriodo | FiltroCodigo | FiltroExameCusto, P::Obrigatorio, faz<TQRListFrmExame_Custo>()),
        entrada("Relatório de Vencimento de Laudos", FiltroPeriodo | FiltroOpcao | FiltroCodigo, P::Obrigatorio,
                faz<TQRListFrmLaudo_Contr>()),
        entrada("Relatório de Laudos Não Realizados", FiltroCodigo, P::Nao, faz<TQRListFrmLaudo_Contr>()),
    };
    // These hooks are set after construction by the window's named indexes. The ID-card item was
    // given an empty maker above, so this executa is how it prints.
    e[TFrmImpressao::Carteirinhas].executa = [](TFrmImpressao& f, common::Destino d) { f.ImprimeCarteirinhas(d); };
    e[TFrmImpressao::CustosPPRA].confere = [](TFrmImpressao& f) { f.ConfereEngenharia(); };
    return e;
}

}  // namespace

// As a function-local static the list is built on the first call only, and C++ runs that
// initialization once even across threads; every caller then shares the same vector.
const std::vector<EntradaImpressao>& EntradasImpressao() {
    static const std::vector<EntradaImpressao> entradas = monta();
    return entradas;
}

}  // namespace reports
