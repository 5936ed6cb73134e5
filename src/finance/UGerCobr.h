#pragma once

#include <QString>

#include <memory>

#include "finance/regras/GeracaoCobranca.h"
#include "finance/regras/TabelasCobranca.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace common {
class Sessao;
}
namespace report {
class Printing;
}
namespace ui {
class DBGrid;
class Image;
class LinkLabel;
class PageControl;
}  // namespace ui

namespace finance {

// What the billing form hands the prints and the document editor: the run's work tables, its account, its
// period line and whether it was accepted, instead of their finding the form by name.
struct ContextoCobranca {
    TabelasCobranca& tabelas;
    ContaCobranca conta;
    QString linhaPeriodo;  // the bank account's description, the year, the month and the due days
    bool detalhe = false;  // accepted: read-only
    bool selecao = false;  // the bottom bar's check box
};

// "Gerar Cobrança": the options of a billing run, the run into this copy's work tables, the review of its
// documents and items, the acceptance into the receivables and the emissions and statements of the run.
class TFrmGerCobr : public ui::Form {
    Q_OBJECT
public:
    enum class Estado { Opcoes, Gerada, Aceita };

    TFrmGerCobr(ui::Context& context, common::Sessao& sessao, report::Printing* impressao);
    ~TFrmGerCobr() override;

    TabelasCobranca Tabelas;
    db::Table& TbCobr;
    db::Table& TbItCobr;
    db::Table& TbCobrObs;
    db::DataSource DtsCobr;
    db::DataSource DtsItCobr;
    db::DataSource DtsCobrObs;
    db::Table TbClientesCobr;  // the documents' and items' company lookups
    db::Table TbExamesCobr;

    ui::PageControl* PageControl1 = nullptr;
    QLabel* LbBanner = nullptr;
    QLabel* LbBancoBanner = nullptr;  // the run's bank account, while a run is on the review page
    ui::Image* Image1 = nullptr;   // the program folder's billing picture, when there is one
    ui::Image* ImgBanco = nullptr;  // the logo of the account's bank, when its slip parameters exist
    // Options page.
    QLineEdit* EdCodPrestadora = nullptr;
    QLineEdit* EdNomePrestadora = nullptr;
    QPushButton* BtnBuscaPrestadora = nullptr;
    QLineEdit* EdCodEmpresa = nullptr;
    QLineEdit* EdNomeEmpresa = nullptr;
    QPushButton* BtnBuscaEmpresa = nullptr;
    QLineEdit* EdCodCtaInt = nullptr;
    QLineEdit* EdDscCtaInt = nullptr;
    QPushButton* BtnBuscaCtaBanco = nullptr;
    QRadioButton* RadioGStatus_Empresa[3] = {};
    QLineEdit* EdAno = nullptr;
    QLineEdit* EdMes = nullptr;
    QLineEdit* EdDiaIni = nullptr;
    QLineEdit* EdDiaFin = nullptr;
    QProgressBar* PrgBar01 = nullptr;
    // Review page.
    ui::DBGrid* DBGridCobr = nullptr;
    ui::DBGrid* DBGridItCobr = nullptr;
    QPushButton* BtnEditaCobr = nullptr;
    QPushButton* BtnNovoCobr = nullptr;
    QPushButton* BtnExcluiCobr = nullptr;
    QPushButton* BtnEditaItCobr = nullptr;
    QPushButton* BtnNovoItCobr = nullptr;
    QPushButton* BtnExcluiItCobr = nullptr;
    QLabel* LbVlrCobr = nullptr;
    QLabel* LbQtdeCobr = nullptr;
    // Bottom bar.
    QPushButton* BtnGerCobranca = nullptr;
    QPushButton* BtnAceita = nullptr;
    QComboBox* ComboBTipoImpressao = nullptr;
    QPushButton* BtnImpressao = nullptr;
    QCheckBox* CheckBSelecao = nullptr;
    ui::LinkLabel* LbDem_Financeiro = nullptr;
    ui::LinkLabel* LbDem_Faturamento = nullptr;
    QPushButton* BtnOK = nullptr;

    Estado EstadoCobranca() const { return estado_; }
    db::Currency VlrCobranca() const { return total_; }
    int UltimoDocumento() const { return ultimoDocto_; }
    bool NotasEmitidas() const { return notasEmitidas_; }
    // The run's context for the editor and the prints.
    ContextoCobranca Contexto();

    void EdCodPrestadoraExit();
    void EdCodEmpresaExit();
    void EdCodCtaIntExit();
    void BtnBuscaPrestadoraClick();
    void BtnBuscaEmpresaClick();
    void BtnBuscaCtaBancoClick();
    void EdAnoExit();
    void BtnGerCobrancaClick();
    void BtnAceitaClick();
    void BtnExcluiCobrClick();
    void BtnNovoCobrClick();
    void BtnEditaCobrClick();
    void BtnExcluiItCobrClick();
    void BtnNovoItCobrClick();
    void BtnEditaItCobrClick();
    void DBGridCobrDblClick();
    void ComboBTipoImpressaoChange();
    void BtnImpressaoClick();
    void LbDem_FinanceiroClick(bool faturamento);
    void HabilitaBotoesDetalhe();
    // The grand total moved by an editor.
    void SomaVlrCobranca(db::Currency diferenca);
    void MostraTotais();

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;

private:
    void montaOpcoes(QWidget* pagina);
    void montaRevisao(QWidget* pagina);
    void montaRodape();
    void AjustaPeriodoVencimento();
    OpcoesCobranca ValidaVencimento();
    void geraCobranca();
    void voltaOpcoes();
    void entraGerada();
    void abreRevisao();
    void avisaNadaCobrado(int empresas, int jaCobradas) const;
    void TbCobrBeforeEdit();
    void editorDocumento();
    void dialogoItem();
    void emiteNotas();
    void emiteBoletos();
    void emiteRecibos();
    QString linhaPeriodo() const;

    common::Sessao& sessao_;
    report::Printing* impressao_;
    Estado estado_ = Estado::Opcoes;
    ContaCobranca conta_;
    QString dscConta_;
    bool diasDaEmpresa_ = false;  // the due days are those a company's code put in them
    db::Currency total_;
    int ultimoDocto_ = 0;
    int mes_ = 0;
    int ano_ = 0;
    bool notasEmitidas_ = false;
    bool liberado_ = false;  // the read-only refusal lifted for the form's own steps
};

}  // namespace finance
