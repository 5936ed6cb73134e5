#pragma once

#include <QDate>
#include <QString>

#include "common/PostoAberto.h"

namespace db {
class DataSet;
class DataSource;
class Query;
class Table;
}  // namespace db

// What a form offers the shared handlers while it is open. A form implements the interface and is found in
// the open-forms registry by its name; nothing reads another form's controls directly.
namespace common {

// The planning wizard (FrmPlanejPCMSO).
class AssistentePlanejamento {
public:
    virtual ~AssistentePlanejamento() = default;
    // The page shown: 1 is the workplace page.
    virtual int PaginaAtiva() const = 0;
    // The workplace lock button's caption ("Bloquear" / "Desbloquear").
    virtual void CaptionBloqueioPosto(const QString& caption) = 0;
    // The workplace being planned (0: the company itself).
    virtual int PostoPlanejado() const { return 0; }
    // Whether the planning shown is past its validity, and that validity's end.
    virtual bool ValidadeVencida() const { return false; }
    virtual QDate FimValidade() const { return {}; }
};

// The planning's sector and function dialogs (FrmPlanejSTTra, FrmPlanejFuncaoST): the company's edit
// guards tell them when the row they show goes into edit, and each puts its own caption.
class LinhaPlanejamentoAberta {
public:
    virtual ~LinhaPlanejamentoAberta() = default;
    virtual void MostraAlterandoRegistro() = 0;
};

// The reception desk (FrmEmpAtend).
class RecepcaoAtendimento {
public:
    virtual ~RecepcaoAtendimento() = default;
    // The desk's employee source (DtsFunciona).
    virtual const db::DataSource& FonteFuncionario() const = 0;
    // The employee's name shown beside the grid.
    virtual void NomeFuncionario(const QString& nome) = 0;
};

// The employee form (FrmFunciona): the employee's sector and function as its header shows them, and the tables
// it holds in the employee's transaction, for the prints and dialogs that work on the employee shown.
class CadastroFuncionario {
public:
    virtual ~CadastroFuncionario() = default;
    // The descriptions beside the sector and function codes (EdDscSetor, EdDscFuncao); empty when none.
    virtual QString DescricaoSetor() const = 0;
    virtual QString DescricaoFuncao() const = 0;
    // Looks the sector's description up again from the code shown (a code not in the register ends the
    // operation with its message).
    virtual void DBEdCodSetorExit() = 0;
    // The employee's additional documents row, occupations and the company's workplaces.
    virtual db::Table& FuncAd() = 0;
    virtual db::Table& FuncSTFC() = 0;
    virtual db::Table& PostoTraAux() = 0;
    // The procedures its "Informações Adicionais" page lists for the exam kind and place chosen (CodExame,
    // Procedimento), as shown.
    virtual db::DataSet& ProcedimentosSolicitados() = 0;
};

// The attendance form (FrmAtend): the attendance's own tables and what its header shows, for the dialogs it
// opens and the prints of the attendance while it is open.
class AtendimentoAberto {
public:
    virtual ~AtendimentoAberto() = default;
    // The doctor's notes (OBSEXAMC), the prescription (RECEITUA), the clinical record (FCLINICA) and the
    // provider's attendance configuration (Cfg_aten) limited to the attendance's kind.
    virtual db::Table& TabelaObsExamC() = 0;
    virtual db::Table& TabelaReceitua() = 0;
    virtual db::Table& TabelaFClinica() = 0;
    virtual db::Table& TabelaCfgAten() = 0;
    // The exam type's name, the employee's age ("Anos/m"), the sector and function descriptions shown.
    virtual QString TipoExame() const = 0;
    virtual int IdadeAnos() const = 0;
    virtual int IdadeMeses() const = 0;
    virtual QString DescricaoSetor() const = 0;
    virtual QString DescricaoFuncao() const = 0;
    // The credentialed clinic doing the clinical exam (0: none).
    virtual int Credenciada() const = 0;
};

// The exam result dialog (FrmExameSolic): the specialist its referral letter is addressed to.
class ExameSolicitadoAberto {
public:
    virtual ~ExameSolicitadoAberto() = default;
    // The specialist's description as the dialog shows it (EdDscEspecialista).
    virtual QString DescricaoEspecialista() const = 0;
};

// The company form (FrmClientes): the dialogs of its pages work on the company it shows.
class FormularioEmpresa {
public:
    virtual ~FormularioEmpresa() = default;
    // False while a new company still carries its provisional code.
    virtual bool EmpresaNumerada() const = 0;
    // The required fields and the save, as a detail dialog that needs the company saved asks first.
    virtual void ValidaEGravaEmpresa() = 0;
    // The company's companion row (PPRA/PCMSO dates, planning kind) and its PPRA responsible periods.
    virtual db::Table& TabelaCliAdAdm() = 0;
    virtual db::Table& TabelaCliEngen() = 0;
    // The company's occupational planning as the planning wizard and its level dialogs bind to it: each level
    // a detail of the one above (sectors ranged by their user), every change passing the planning lock and
    // putting the company in edit, so it commits or rolls back with the company's row.
    struct DadosPlanejamento {
        db::Table& TbSetorTra;
        db::Table& TbSTObs;
        db::Table& TbFuncaoST;
        db::Table& TbSTFCObs;
        db::Table& TbLtcatSTFC;
        db::Table& TbTRiscoP;
        db::Table& TbAgRiscoP;
        db::Table& TbPerExamP;
        db::DataSource& DtsSetorTra;
        db::DataSource& DtsFuncaoST;
        db::DataSource& DtsTRiscoP;
        db::DataSource& DtsPostoTra;
        // The current sector's functions with their descriptions (DSCFUNCAO), by description.
        db::Query& QryFuncaoST;
    };
    virtual DadosPlanejamento PlanejamentoEmpresa() = 0;
    // The doctors responsible for the biological monitoring over time.
    virtual db::Table& TabelaCliMedRe() = 0;
    // Shows again what the form displays of the planning (the PPRA and PCMSO dates) after another form changed it.
    virtual void RecarregaPlanejamento() = 0;
    // What the convocation window works on: the period of the reports page (checked) and whether the entry
    // chosen is the annual report, whose employees (CodCli, CodFunc, DtaNasc, Sexo, DtaAdm, DtaCad) the form
    // selected when it checked the entry.
    struct PedidoConvocacao {
        QDate Inicio, Fim;
        bool RelatorioAnual = false;
    };
    virtual PedidoConvocacao Convocacao() const = 0;
    virtual db::DataSet& FuncionariosRelatorioAnual() = 0;
    // Whose signatures the company's PPRA carries (its "Relatórios" page's boxes).
    virtual AssinaturasPPRA Assinaturas() const { return {}; }
};

}  // namespace common
