#pragma once

#include <QString>

class QAbstractButton;

namespace db {
class DataSet;
}

namespace common {
class Sessao;
}

// The client company's status and its provider's attendance configuration, as the care forms, the reception
// desk and the clinical-record prints respect them.
namespace care {

// Returns when the main window's current company may be attended; else the reason and the silent abort:
// a blocked company ("3"), or a company whose provider (other than the main one, 1) has no commercial
// contract (its Status 1). The provider is read by its key: no shared table moves.
void VerificaEmpresaBloqueada(common::Sessao& sessao);

// "0": TbPrestadoraP follows the system parameters' provider; anything else: the current company's.
void SelecionaPrestadora(common::Sessao& sessao, const QString& tipoConfig);

// SelecionaPrestadora with the configuration type of the current company's own provider (kept in the session's
// TipoConfigPrestadora), so a layout never depends on which provider row another form left current.
void SelecionaPrestadoraDaEmpresa(common::Sessao& sessao);

// Opens the configuration table (Cfg_aten) when closed and limits it to the current company's provider and
// the exam sequence letter ("R" referential, "S" sequential).
void FiltraCfgAtendimento(common::Sessao& sessao, db::DataSet& cfg, const QString& exame);

// The wording configured for a clinical-record field; empty when the configuration has no row for it.
QString DescricaoCampoCfg(const QString& campo, db::DataSet& cfg);

// A check box bound to `campo`: with a configuration row it takes the row's wording and is enabled only when
// the row is in use (Status "0") and worded; without one it keeps its design caption and state.
void ConfiguraCheckBoxCfg(QAbstractButton& box, const QString& campo, db::DataSet& cfg);

}  // namespace care
