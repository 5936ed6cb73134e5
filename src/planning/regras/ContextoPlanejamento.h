#pragma once

#include <QDate>
#include <QString>

#include <functional>

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

namespace common {
class FormularioEmpresa;
class Sessao;
}  // namespace common

namespace planning {

// What the planning wizard shares with every dialog it opens while it is open: the place being planned and
// its validity, the answers of the assistants, the tables of the measures and of the sector templates, and
// the operations the dialogs call on the planning. The wizard owns it and hands it to each dialog; nothing
// finds it by name. The company's planning rows themselves are the company form's
// (`common::FormularioEmpresa::PlanejamentoEmpresa`), so every change joins the company's transaction.
class ContextoPlanejamento {
public:
    ContextoPlanejamento(common::Sessao& sessao, common::FormularioEmpresa& empresa);
    ~ContextoPlanejamento();
    ContextoPlanejamento(const ContextoPlanejamento&) = delete;
    ContextoPlanejamento& operator=(const ContextoPlanejamento&) = delete;

    common::Sessao& Sessao() const { return sessao_; }
    common::FormularioEmpresa& Empresa() const { return empresa_; }
    // The company being planned (the main window's current company).
    int CodCli() const;

    // The wizard's state, as the dialogs read it.
    int PaginaAtual = 0;
    int CodPostoPlanej = 0;       // 0: the company itself ("Matriz"), else the workplace's CodPosto
    QDate DtaInicioVigencia;      // null until the validity is shown; the default start of a new exposure
    QDate DtaFimVigencia;
    int VigenciaVencida = 0;      // 1 once the validity has ended
    int TipoVigencia = 0;         // 2 while the validity shown is a PCMSO planning's
    int ResultadoAssistente = 0;  // 0 cancelled, 1 rows written, 2 a plain row, 3 from the general register
    int RetornoAssistSetor = 0;   // 0 not shown, 1 shown and cancelled, 2 confirmed
    int AgenteComExpostos = 0;    // 1 while an agent's delete is handed to the agent dialog
    int ConfirmaBloqueio = 0;     // 1 once a lock or unlock was confirmed
    // The place the actions-and-goals dialog works on while it is open (its measures are checked against that
    // place's lock instead of CodPostoPlanej's); empty otherwise.
    std::function<int()> PostoDasAcoes;

    // Measures of the level a dialog edits and their texts (each dialog ranges and filters them itself).
    db::Table TbCliAcMet;
    db::DataSource DtsCliAcMet;
    db::Table TbCliAcObs;
    // The company's own actions and goals (type "4") of every place, and the measure catalog they come from.
    db::Table TbCliAcMetAux;
    db::Table TbAcoesMetBusca;
    // The general register of the company form's current sector (templates of its functions and agents).
    db::Table TbSetorSetAux, TbSetorRiAux, TbFuncoSetAux, TbSetorObsAux;
    // Scratch table over the planned exams, re-pointed by its users.
    db::Table TbAuxPlanejar;
    // Where a sector or function already exists in the company (MontaSqlExisteEmpresa).
    db::Query QrySetorTraAux, QryFuncaoSTAux, QrySetorSetAux;

    // The company action a catalog measure names (its CodAcoesCad), added to the company (place
    // CodPostoPlanej) when no place of the company has it yet; 0 when the measure names none.
    int IncluiAcaoEmpresa(int codAcoesMet);
    // Opens `tabela` when closed, limits it to the current company followed by as many of the codes as
    // `campos` names ("CodCli" .. "CodCli;CodPosto;CodSetor;CodFuncao;CodRisco;CodAgRisco"; any other list
    // leaves the range alone) and filters it with `filtro`.
    void FiltraPlanejamento(db::Table& tabela, const QString& campos, const QString& filtro, int codPosto,
                            int codSetor, int codFuncao, int codRisco, int codAgRisco);
    // Resets the measures table when a dialog closes or before it links it its own way.
    void FechaCliAcMet();
    // The risk and agent catalogs, open on their primary keys.
    void AbreRiscosAux();
    // The general register of the current sector, open.
    void AbreCadGeralSetor();
    // Makes sure the current function has the clinical exam (code 0): inserted with `meses` as its
    // inter-age period when missing; with `modo` "1" an existing one takes `meses`.
    void AjustaExameClinico(const QString& modo, int meses);
    // Where a sector (`nivel` "0") or function (any other level) of code `codigo` already exists in the
    // company; `legendaMatriz` names the company's own place in the lists ("Matriz (" + trade name + ")").
    int MontaSqlExisteEmpresa(const QString& nivel, int codigo, const QString& legendaMatriz);

    // Closes every dataset of the context.
    void Fecha();

private:
    void ligaTabelas();

    common::Sessao& sessao_;
    common::FormularioEmpresa& empresa_;
};

}  // namespace planning
