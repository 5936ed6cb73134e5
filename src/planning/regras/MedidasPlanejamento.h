#pragma once

#include <QList>
#include <QString>

namespace common {
class Sessao;
}

// The control measures a planned risk or agent receives from the general register: the risk's (RisMEDCO) or
// the agent's (AGRMEDCO) proposed measures, copied into the planning's measures (CLIACMET) with their
// methodology (CliAcObs). Every statement is bound and runs on the company's connection, inside its open
// transaction, so the copies commit or roll back with the company's work.
namespace planning {

class ContextoPlanejamento;
struct ChavePlanejamento;

// One proposed measure of the register.
struct MedidaCatalogo {
    int CodAcoesMet = 0;
    QString Prioridade;
    QString Obs;
};

// The risk's proposed measures, in code order.
QList<MedidaCatalogo> MedidasDoRisco(common::Sessao& sessao, int codRisco);
// The agent's proposed measures that apply to every risk grade; with `grau` "1".."4" (low .. imminent) also
// those of that grade. In code order.
QList<MedidaCatalogo> MedidasDoAgente(common::Sessao& sessao, int codRisco, int codAgRisco, const QString& grau = {});

// Seeds a new risk's (`chave` down to CodRisco, type "1") or agent's (down to CodAgRisco, type "0") measures:
// a measure naming a company action makes sure the company has it (the context's IncluiAcaoEmpresa) and is tied
// to it (Cronograma "2"), any other is scheduled on its own (Cronograma "1"); a methodology text goes with it.
// The number of measures written.
int SemeiaMedidas(ContextoPlanejamento& contexto, const ChavePlanejamento& chave, const QList<MedidaCatalogo>& medidas);

// After an agent's risk grade changed: the given measures the agent lacks are added (type "0", neither tied to
// an action nor scheduled), each with its methodology text. The number added.
int AcrescentaMedidasAgente(common::Sessao& sessao, const ChavePlanejamento& chave, const QList<MedidaCatalogo>& medidas);

}  // namespace planning
