#pragma once

#include <QList>
#include <QString>

#include "planning/regras/CopiaNiveis.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace common {
class Sessao;
}
namespace ui {
class DBGrid;
}

namespace planning {

class ContextoPlanejamento;

// The sector and function assistant ("FrmAssist_Planej"): a new sector or function that the company already
// plans elsewhere (or, for a function, that a sector template holds), or a copy or an import of one, written
// into the wizard's current place (or sector) under the options ticked. Its answer goes back to the wizard in
// `ResultadoAssistente` (0 nothing, 1 written, 2 the wizard inserts a plain row, 3 the wizard inserts the sector
// and runs its template assistant). The company row is saved before the copy and after it; the copy between
// is one unit: a failure undoes all of it and the assistant stays open.
class TFrmAssist_Planej : public ui::Form {
    Q_OBJECT
public:
    enum Modo { ModoSetor = 0, ModoFuncao = 1 };
    enum SubModo { SubNovo = 0, SubCopia = 1, SubImporta = 2 };

    // `codigoNovo`: the catalog sector or function chosen in the wizard (new sub-mode); `legendaMatriz`: the
    // wizard's "Matriz" caption.
    TFrmAssist_Planej(ui::Context& context, common::Sessao& sessao, ContextoPlanejamento& contexto, int modo, int subModo,
                      int codigoNovo, const QString& legendaMatriz);

    // Where a copy reads from.
    struct Fonte {
        int CodCli = 0, CodPosto = 0, CodSetor = 0, CodFuncao = 0;
        QString Nome;  // the place's name, for the questions
    };
    // A new sector row's flags: PPRA, ImprPCMSO, ImprObs, Convocacao.
    struct FlagsSetor {
        QString PPRA = QStringLiteral("0"), ImprPCMSO = QStringLiteral("0"), ImprObs = QStringLiteral("0"),
                Convocacao = QStringLiteral("0");
    };
    // A row of the import page's lists.
    struct Item {
        int Codigo = 0;
        QString Nome;
    };

    QStackedWidget* PageControl = nullptr;
    QLabel* LbTitulo = nullptr;
    QLabel* LbRegistro = nullptr;
    QLineEdit* EdRegistro = nullptr;
    QLabel* LbExisteEmpresa = nullptr;
    ui::DBGrid* DBGridExisteEmpresa = nullptr;
    QLineEdit* EdPesqExisteEmpresa = nullptr;
    QGroupBox* PanelCadGeral = nullptr;
    QLabel* LbExisteCadGeral = nullptr;
    ui::DBGrid* DBGridExisteCadGeral = nullptr;
    QLineEdit* EdPesqExisteCadGeral = nullptr;
    QCheckBox* CheckBCadGeral = nullptr;
    QCheckBox* CheckBNenhumaOpcao = nullptr;

    QLineEdit* EdCodCli = nullptr;
    QPushButton* BtnBuscaEmpresa = nullptr;
    QLineEdit* EdNomeEmpresa = nullptr;
    QLineEdit* EdNroDocto = nullptr;
    QComboBox* DBLookupCBPostoTraOrig = nullptr;
    QComboBox* DBLookupCBSetorTraOrig = nullptr;
    QComboBox* DBLookupCBFuncaoSTOrig = nullptr;
    QLabel* LbDestino = nullptr;
    QComboBox* DBLookupCBDestino = nullptr;
    QCheckBox* CheckBIncluirCadGeral = nullptr;

    QGroupBox* PanelOpcoes = nullptr;
    QLabel* LbOpcoesOrigem = nullptr;
    QCheckBox *CheckBSetorTraObsAmbiente = nullptr, *CheckBSetorTraObsMedica = nullptr, *CheckBSetorTraMedControle = nullptr,
              *CheckBFuncaoST = nullptr, *CheckBSTFC_CBO = nullptr, *CheckBSTFC_DscCBO = nullptr, *CheckBSTFC_DscPPRA = nullptr,
              *CheckBQtdeFunc = nullptr, *CheckBSTFCMedControle = nullptr, *CheckBExamesSolicitados = nullptr,
              *CheckBRiscos = nullptr, *CheckBRiscosMedControle = nullptr, *CheckBAgRisco = nullptr, *CheckBCliFontG = nullptr,
              *CheckBCliMeioP = nullptr, *CheckBCliViaPe = nullptr, *CheckBAgRiscoMedControle = nullptr,
              *CheckBAvaliacoes = nullptr, *CheckBEquipamento = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

    db::Query QrySetorTraCopia, QryFuncaoSTCopia;
    db::DataSource DtsCopia, DtsExisteEmpresa, DtsExisteCadGeral;
    QList<Item> PostosOrigem, SetoresOrigem, FuncoesOrigem, Destinos;

    void CheckBNenhumaOpcaoClick();
    void CheckBCadGeralClick();
    void CheckBFuncaoSTClick();
    void DBGridExisteEmpresaEnter();
    void DBGridExisteCadGeralEnter();
    void EdRegistroChange();
    void EdPesqExisteEmpresaChange();
    void EdPesqExisteCadGeralChange();
    void QryFuncaoSTCopiaAfterScroll();
    void EdCodCliExit();
    void BtnBuscaEmpresaClick();
    void DBLookupCBPostoTraOrigCloseUp();
    void DBLookupCBSetorTraOrigCloseUp();
    void CheckBIncluirCadGeralClick();
    void BtnOkClick();

    OpcoesCopia Opcoes() const;

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montaCopia();
    void regraCBO(int postoOrigem);
    void listaDestinos();
    int escolhido(QComboBox* lista) const;
    QString nomeLocalAtual() const;
    bool setorNoLocal(int codSetor) const;
    bool funcaoNoSetor(int codFuncao) const;
    QString descricao(const char* tabela, const char* campo, int codigo) const;
    void confirmaSetor();
    void confirmaFuncao();
    void exigeOrigemImportacao(bool comFuncao);
    void copia(const Fonte& fonte, int setorDestino, int funcaoDestino, bool incluiSetor, bool doCadastroGeral, const FlagsSetor& flags);
    void incluiSetorTra(int codSetor, const FlagsSetor& flags);
    void postaEmpresa();
    void fecha(int resultado);

    common::Sessao& sessao_;
    ContextoPlanejamento& contexto_;
    int modo_, subModo_, codigoNovo_;
    QString legendaMatriz_;
    int codSetorAtual_ = 0, codFuncaoAtual_ = 0;
    int codCliLista_ = -1, postoOrigemAntes_ = -1, setorOrigemAntes_ = -1;
    bool destinoExiste_ = false;
    bool fonteCadGeral_ = false;  // new function: the source is the general-register grid
};

// Runs the assistant for the wizard; its answer (ResultadoAssistente).
int AbreAssistPlanej(common::Sessao& sessao, ContextoPlanejamento& contexto, int modo, int subModo, int codigoNovo,
                     const QString& legendaMatriz);

}  // namespace planning
