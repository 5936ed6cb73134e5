#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

#include "common/Premissa.h"

namespace common {
class Sessao;
}
namespace db {
class DataSet;
}

// The planning rows as a press of the wizard decides on them (the sector, function, risk, agent or exam its page
// shows, and the rows above it), each named as the clerk knows it.
namespace planning {

// One planning row as the wizard shows it, checked against the row as stored now once the press holds the company
// (every writer of a planning holds it first, so what is read then stays so until the press ends): a row deleted
// on another workstation refuses the press saying so and `aoSumir` runs (the wizard reads its planning again); a
// value the press decided on changed refuses it naming the row. Nothing the wizard shows is moved by the check.
class LinhaPlanejamento {
public:
    // `tabela` the row's table, `chave` its key fields ("CodCli;CodPosto;CodSetor"), `campos` the values the press
    // decided on, as `mostrada` shows them.
    LinhaPlanejamento(const db::DataSet& mostrada, const QString& tabela, const QString& chave, const QStringList& campos,
                      common::Premissa::Textos textos, std::function<void()> aoSumir);
    void Confere(common::Sessao& sessao) const;

private:
    QString tabela_;
    QStringList chave_;
    QVariantList valoresChave_;
    common::Premissa premissa_;
};

// A sector of the place (SETORTRA), by its description ("O Setor PRODUCAO").
LinhaPlanejamento LinhaSetor(const db::DataSet& setor, const QString& descricao, std::function<void()> aoSumir);
// A function of the sector (FUNCAOST), by its description ("A Função OPERADOR").
LinhaPlanejamento LinhaFuncao(const db::DataSet& funcao, const QString& descricao, std::function<void()> aoSumir);
// A risk of the function (TRISCOP), by its description ("O Risco FISICO").
LinhaPlanejamento LinhaRisco(const db::DataSet& risco, const QString& descricao, std::function<void()> aoSumir);
// An agent of the risk (AGRISCOP), by its description ("O Agente RUIDO").
LinhaPlanejamento LinhaAgente(const db::DataSet& agente, const QString& descricao, std::function<void()> aoSumir);
// An exam planned for the function (PEREXAMP), by its description ("O Procedimento ESPIROMETRIA").
LinhaPlanejamento LinhaExame(const db::DataSet& exame, const QString& descricao, std::function<void()> aoSumir);

// The lock flag of a planning (the company's administrative row or a workplace's), named `planejamento` ("O
// Planejamento da Empresa", "O Planejamento do Posto de Trabalho FILIAL"): refused, it says whether the planning
// was locked or unlocked on another workstation.
common::Premissa::Textos TextosBloqueio(const QString& planejamento, const QString& registro);

}  // namespace planning
