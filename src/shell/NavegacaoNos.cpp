/*
 * Builds the main window's navigation tree as a list of 43 nodes indexed by their absolute index.
 * Headings and working forms are written out here, and indexes 2 to 23 and 29 to 33 start as empty
 * placeholders. Each session register that declares a node then overwrites the slot at its entry
 * number with a browse node. Slots that no register fills keep the default node: index 0, no
 * parent, type Nenhum.
 */
#include "shell/NavegacaoNos.h"

#include "common/Sessao.h"
#include "common/Utf8.h"

namespace shell {

namespace {

using common::u;

// A heading keeps the default type Nenhum, no rights column and no table; the other builders start
// from it.
NoNavegacao titulo(int indice, int pai, const char* caption) {
    NoNavegacao n;
    n.indice = indice;
    n.pai = pai;
    n.caption = u(caption);
    return n;
}

// The node's own rights column wins when it declares one; otherwise the register's is used. The
// filter function runs here, once, when the list is built.
NoNavegacao browse(common::Sessao& sessao, const common::Registro& r) {
    const common::NoRegistro& no = *r.no;
    NoNavegacao n = titulo(r.entrada, no.pai, no.caption);
    n.direito = u(no.direito ? no.direito : r.direito);
    n.tipo = TipoNo::Browse;
    n.registro = &r;
    // The table's declared name is stored rather than the table itself, so the node holds plain
    // text.
    n.tabela = sessao.DeclaracaoDaTabela(r.tabela(sessao)).nome;
    n.filtro = no.filtro ? no.filtro() : QString();
    n.campoOrdem = u(no.campoOrdem);
    n.memo = u(no.memo);
    n.cor = no.cor;
    return n;
}

// A working form has a rights column but no table, filter or order.
NoNavegacao formulario(int indice, int pai, const char* caption, const char* direito) {
    NoNavegacao n = titulo(indice, pai, caption);
    n.direito = u(direito);
    n.tipo = TipoNo::Formulario;
    return n;
}

}  // namespace

QList<NoNavegacao> NosNavegacao(common::Sessao& sessao) {
    QList<NoNavegacao> nos;
    nos << titulo(0, -1, "Cadastros");
    nos << titulo(1, 0, "Informaçoes Gerais");
    // Placeholders for the first block of browse nodes, so the forms that follow land on index 24
    // onward.
    for (int i = 2; i <= 23; ++i)
        nos << NoNavegacao{};
    nos << formulario(24, -1, "Atendimento Recepção ", "CExVovezedezir");
    nos << titulo(25, -1, "Financeiro");
    nos << formulario(26, 25, "Gerar Cobrança", "CGerarCobr");
    nos << formulario(27, 25, "Remessa CNAB", "CArqCNAB");
    nos << formulario(28, 25, "Retorno CNAB", "CArqCNAB");
    // Placeholders 29 to 33 keep Financeiro's browse nodes between Retorno CNAB and the reports.
    for (int i = 29; i <= 33; ++i)
        nos << NoNavegacao{};
    nos << formulario(34, 25, "Relatórios Financeiro", "CRelat_Financeiro");
    nos << formulario(35, 25, "Reajuste de Contratos", "CRelat_Financeiro");
    nos << formulario(36, -1, "Relatórios e Etiquetas", "CRelatorio");
    nos << titulo(37, -1, "Utilitários");
    nos << titulo(38, 37, "Sistema de NF-e");
    nos << titulo(39, 38, "Envio de RPS");
    nos << titulo(40, 38, "Importação de NF-e Emitidas");
    nos << titulo(41, -1, "Parâmetros Sistema");
    nos << formulario(42, 41, "Personalização ", "CPersona");
    // The places left above are the registers' nodes.
    for (const common::Registro& r : sessao.Registros())
        if (r.no)
            nos[r.entrada] = browse(sessao, r);
    return nos;
}

QString CaptionNotasFiscais(const QString& nfe) {
    // Only the exact text "1" gives "Notas Fiscais". An empty value, " 1" or "2" all give the RPS
    // caption.
    return nfe == QLatin1String("1") ? QStringLiteral("Notas Fiscais") : u("RPS - Recibo Provisório de Serviços");
}

}  // namespace shell
