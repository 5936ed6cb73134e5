#pragma once

#include <QList>
#include <QString>

#include "common/CoresBrowse.h"
#include "common/Registros.h"

// The fixed navigation tree of the main window. A node is known by its absolute index (pre-order position,
// root first); browse nodes hand that same number to the generic register procedure as its entry.
namespace common {
class Sessao;
}

namespace shell {

enum class TipoNo {
    Nenhum,      // a heading: selecting it shows the background
    Browse,      // shows one of the main window's tables in the browse grid
    Formulario,  // opens a working form
};

struct NoNavegacao {
    int indice = 0;
    int pai = -1;  // absolute index of the parent; -1 for a root
    QString caption;
    QString direito;  // rights column tested at level 1 first; empty: none
    TipoNo tipo = TipoNo::Nenhum;
    // Browse nodes: the register they show (its table, filter, first order, memo line and row colours).
    const common::Registro* registro = nullptr;
    QString tabela;
    QString filtro;
    QString campoOrdem;
    QString memo;
    common::RegraCor cor = common::RegraCor::Nenhuma;
};

// The 43 nodes in absolute-index order: headings and working forms from here, the browse nodes from the
// session's register declarations (a register's node index is its entry number).
QList<NoNavegacao> NosNavegacao(common::Sessao& sessao);

// Absolute indexes the dispatcher and the forms name.
enum IndiceNo : int {
    NoCadastros = 0,
    NoExames = 13,
    NoServicos = 21,
    NoEmpresas = 22,
    NoUsuarios = 23,
    NoAtendimento = 24,
    NoGerarCobranca = 26,
    NoRemessaCNAB = 27,
    NoRetornoCNAB = 28,
    NoContasPagar = 29,
    NoContasReceber = 30,
    NoMovimento = 31,
    NoNotasFiscais = 32,
    NoRelatFinanceiro = 34,
    NoReajuste = 35,
    NoRelatorios = 36,
    NoPersonalizacao = 42,
};

// Caption of the invoice node by the system parameter NFe: "1" electronic invoices, anything else the RPS.
QString CaptionNotasFiscais(const QString& nfe);

}  // namespace shell
