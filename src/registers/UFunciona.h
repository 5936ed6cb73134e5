#pragma once

#include <QDate>
#include <QString>

#include <memory>

#include "common/FormCadastro.h"
#include "common/FormulariosAbertos.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/MemDataSet.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "registers/regras/FuncionaPlanejamento.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class DBComboBox;
class DBEdit;
class DBGrid;
class DBRadioGroup;
class LinkLabel;
class MaskEdit;
class PageControl;
}  // namespace ui

namespace common {
class CampoEndereco;
class FaixaDetalhe;
class PassoDesfazivel;
class Premissa;
}  // namespace common

namespace registers {

// The employee form over the main window's TbFunciona and the employee's own rows: additional documents
// (FuncAd, made with the employee), complementary data (FuncComp, made on first use), notes (FuncObs, kept only
// while not empty) and occupations (FuncSTFC). All live on the main connection: any change in them first puts
// the employee in edit, so its rights, lock and one transaction govern them, committed by the employee's post.
class TFrmFunciona : public common::FormCadastro, public common::CadastroFuncionario {
    Q_OBJECT
public:
    TFrmFunciona(ui::Context& context, common::Sessao& sessao);
    ~TFrmFunciona() override;

    db::Table TbFuncAd, TbFuncComp, TbFuncObs, TbFuncSTFC, TbPostoTraAux;
    db::Query QryFuncAux;
    db::DataSource DtsFuncAd, DtsFuncComp, DtsFuncObs, DtsFuncSTFC, DtsPostoTraAux;

    // Header.
    ui::DBEdit* DBEdCodFunc = nullptr;
    ui::DBEdit* DBEdNome = nullptr;
    ui::DBEdit* DBEdNroRG = nullptr;
    ui::DBEdit* DBEdRGOrgaoExp = nullptr;
    ui::DBComboBox* ComboBRGUF = nullptr;
    ui::DBEdit* DBEdCodSetor = nullptr;
    ui::DBEdit* DBEdCodFuncao = nullptr;
    QLineEdit* EdDscSetor = nullptr;
    QLineEdit* EdDscFuncao = nullptr;
    QLineEdit* EdEmpresa = nullptr;
    QLineEdit* EdNroDocto = nullptr;
    QLineEdit* EdFoneEmpresa = nullptr;
    ui::PageControl* PageCFunc = nullptr;

    // "Informações Pessoais".
    ui::PageControl* PageCPessoal = nullptr;
    ui::DBEdit* DBEdDtaNasc = nullptr;
    ui::DBEdit* DBEdDtaAdm = nullptr;
    ui::DBEdit* DBEdDtaDem = nullptr;
    ui::DBEdit* DBEdDtaDeslig = nullptr;
    QPushButton* BtnCalendNasc = nullptr;
    QPushButton* BtnCalendAdm = nullptr;
    QPushButton* BtnCalendRG = nullptr;
    QPushButton* BtnCalendCtps = nullptr;
    QLineEdit* EdIdade = nullptr;
    QLineEdit* EdMeses = nullptr;
    ui::DBComboBox* ComboBSexo = nullptr;
    ui::DBComboBox* ComboBEstCivil = nullptr;
    ui::DBComboBox* ComboBDeficiencia = nullptr;
    ui::DBComboBox* ComboBCtpsUF = nullptr;
    ui::DBRadioGroup* RadioGDemitido = nullptr;
    QWidget* DBCheckBCobrar = nullptr;
    QLabel* LbAfastado = nullptr;
    // Shown for an employee marked dismissed without a dismissal date.
    QLabel* LbDemissaoSemData = nullptr;
    QLineEdit* EdUsuario = nullptr;
    QLineEdit* EdQuemIncluiu = nullptr;
    // "Complemento".
    ui::DBComboBox* ComboBGrauInstrucao = nullptr;
    ui::DBComboBox* ComboBUF = nullptr;
    ui::DBEdit* DBEdFone = nullptr;

    // "Ocupações e PPP".
    std::unique_ptr<common::FaixaDetalhe> Ocupacoes;
    ui::DBEdit* DBEdDtaInicio = nullptr;
    ui::LinkLabel* LbOcupRetroativa = nullptr;
    QPushButton* BtnHistTransf = nullptr;

    // "Atendimento", "Controle Absenteísmo" and "CATs" over the main window's tables of the employee.
    db::DataSource DtsExameCli, DtsAbsentei, DtsCat;
    ui::DBGrid* DBGridExameCli = nullptr;
    ui::DBGrid* DBGridAbsentei = nullptr;
    ui::DBGrid* DBGridCat = nullptr;
    QPushButton* BtnNovoExameCli = nullptr;
    QPushButton* BtnEditaExameCli = nullptr;
    QPushButton* BtnExcluiExameCli = nullptr;
    QPushButton* BtnNovoAbsentei = nullptr;
    QPushButton* BtnEditaAbsentei = nullptr;
    QPushButton* BtnExcluiAbsentei = nullptr;
    QPushButton* BtnNovoCat = nullptr;
    QPushButton* BtnEditaCat = nullptr;
    QPushButton* BtnExcluiCat = nullptr;
    // "Informações Adicionais": what the planning prescribes for the employee.
    db::MemDataSet CdsPerExamP, CdsAgRiscoP;
    db::DataSource DtsPerExamP, DtsAgRiscoP;
    QComboBox* ComboBTipoExame = nullptr;
    QComboBox* DBLookupCBPostoTra = nullptr;
    QRadioButton* RadioBtnProcedimentos = nullptr;
    QRadioButton* RadioBtnRiscos = nullptr;
    QLabel* LbTituloLista = nullptr;
    ui::DBGrid* DBGridPerExamP = nullptr;
    ui::DBGrid* DBGridAgRiscoP = nullptr;
    QPushButton* BtnAsoBranco = nullptr;
    QCheckBox* CheckBAsoCabecalho = nullptr;
    QPushButton* BtnSolicEx = nullptr;
    QPushButton* BtnFClinica = nullptr;
    // The PPP buttons of "Ocupações e PPP".
    QPushButton* BtnPPPVisualizar = nullptr;
    QPushButton* BtnPPPImprimir = nullptr;
    QPushButton* BtnPPPSalvar = nullptr;
    QCheckBox* CheckBDataFinalPPP = nullptr;
    QLabel* LbDtaFinalPPP = nullptr;
    ui::MaskEdit* EdDtaFinalPPP = nullptr;
    QPushButton* BtnCalendPPP = nullptr;

    // The care pages' buttons: 0 "&Novo", 1 "&Editar", 2 "E&xcluir".
    void BtnNoExameCliClick(int acao);
    void BtnNoAbsenteiClick(int acao);
    void BtnNoCatClick(int acao);
    // 0 "&Visualizar", 1 "Imprimir", 2 "Salvar".
    void BtnPPPImprimirClick(int acao);
    void BtnAsoBrancoClick();
    void AtualizaBotoesPPP();
    void MontaProcedimentos();
    void FiltraProcedimentos();
    void MontaRiscosExistentes();
    void FiltraRiscosExistentes();

    // The e-mail and its open button (its opener: the desktop; tests pass their own).
    std::unique_ptr<common::CampoEndereco> Email;
    // The date of the form's "Demitido" switch, put aside while it shows "Não".
    QDate DataDemissaoGuardada;
    // The start of the open occupation during a retroactive inclusion (or an invalid date).
    QDate InclusaoRetroativa;
    // A retroactive inclusion is being entered.
    bool RetroativaEmCurso = false;

    // Validates and saves the employee with its rows; the detail buttons call it before their work.
    void GravaFuncionario();
    void MostraIdade();
    void DBEdCodSetorExit() override;
    void DBEdCodFuncaoExit();
    void RadioGDemitidoClick(int indice);
    void MostraDemissao();
    void BtnCalendClick(QPushButton* botao);
    void PageCFuncChange(int pagina);
    void PageCPessoalChange(int pagina);
    void LbOcupRetroativaClick();
    void AtualizaBotoesOcupacao();

    // CadastroFuncionario.
    QString DescricaoSetor() const override;
    QString DescricaoFuncao() const override;
    db::Table& FuncAd() override { return TbFuncAd; }
    db::Table& FuncSTFC() override { return TbFuncSTFC; }
    db::Table& PostoTraAux() override { return TbPostoTraAux; }
    db::DataSet& ProcedimentosSolicitados() override { return CdsPerExamP; }

protected:
    void MontaControles() override;
    void VerificaGravacao() override;
    void FormShow() override;
    void FormClose() override;

private:
    QList<db::Table*> tabelasDoFuncionario();
    void ligaTabelas();
    void abreTabelas();
    void montaCabecalho(QWidget* painel);
    void montaPessoal(QWidget* pagina);
    void montaComplemento(QWidget* pagina);
    void montaOcupacoes(QWidget* pagina);
    void seguraFuncionario();
    void perguntaGravar();
    void montaAtendimento(QWidget* pagina);
    void montaAbsenteismo(QWidget* pagina);
    void montaCats(QWidget* pagina);
    void montaInformacoes(QWidget* pagina);
    void montaPPP(QWidget* pagina, QGridLayout* grade, int linha);
    void atualizaBotoesCuidados();
    int postoEscolhido() const;
    void mostraLista();
    void mostraOcupacao();
    void editaOcupacao();
    common::Premissa premissaOcupacao();
    void novaOcupacao();
    void verificaNovaOcupacao();
    void excluiOcupacao();
    void focaRG();
    void verificaRG();
    // A step of the form's unit the "Demitido" switch may give back while that unit is open.
    struct PassoDoCadastro {
        std::unique_ptr<common::PassoDesfazivel> passo;
        db::TxId transacao = 0;
    };
    void demiteSemData();
    void devolveEdicaoDoDemitido() noexcept;
    bool desfazDemissaoDoCadastro();
    bool desfazDemissaoGravada();
    bool refazDemissaoGravada();
    void guardaPasso(PassoDoCadastro& guardado, std::unique_ptr<common::PassoDesfazivel> passo);
    std::unique_ptr<common::PassoDesfazivel> retomaPasso(PassoDoCadastro& guardado);

    QString rgInicial_;
    // The sector and function the procedure list was built for; the risk list waits to be rebuilt.
    int setorProcedimentos_ = -1, funcaoProcedimentos_ = -1;
    bool riscosPendentes_ = true;
    QList<ProcedimentoPlanejado> procedimentos_;
    // The dismissal the switch made in this unit (its date asked), until the unit ends: "Não" gives it back.
    PassoDoCadastro demissaoDoCadastro_;
    // A saved dismissal "Não" undid in this unit: "Sim" gives it back.
    PassoDoCadastro demissaoDesfeita_;
    // The switch was pressed on a row at rest: the edit its click begins is its own.
    bool demitidoAbreEdicao_ = false;
};

}  // namespace registers
