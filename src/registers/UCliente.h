#pragma once

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>
#include <vector>

#include "common/EntradaRelatorio.h"
#include "common/FormCadastro.h"
#include "common/FormulariosAbertos.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemDataSet.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "registers/DatasPlanejamento.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace common {
class ComboOrdem;
class EditMaiusculo;
}  // namespace common

namespace ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBMemo;
class DBRadioGroup;
class DateEdit;
class LinkLabel;
class PageControl;
}  // namespace ui

namespace registers {

// A contact's number as the contacts grid shows it: as every telephone shows ("(19)3232-1234",
// "(19)98765-4321"), but an old number of nine digits as "(19)323-1234".
QString NumeroTelefone(const QString& digitos);

// The font colour of an employee row: dismissed red, on leave blue, kept out of the billing dark green.
QColor CorFuncionario(const db::DataSet& funciona);

// The client-company form over the main window's TbClientes and its own companion row (TbCliAdAdm), all
// in the one transaction of the company's connection while the user edits. A new company carries a
// provisional (negative) code until its first save takes the real number and moves every detail row to it.
class TFrmClientes : public common::FormCadastro, public common::FormularioEmpresa {
    Q_OBJECT
public:
    TFrmClientes(ui::Context& context, common::Sessao& sessao);
    ~TFrmClientes() override;

    // The form's own tables, each ranged on the company (the reports on the company's own, place 0).
    db::Table TbCliAdAdm, TbCliAd, TbCliObs, TbCliObsC, TbTContCli, TbCliDesco, TbCliPPRAP, TbCliEngen, TbCliLaudo,
        TbCobrAd, TbCliTabM, TbCliMedRe;
    // The label flag (and the row it lives on): on the data folder's own connection, outside the transaction,
    // written at once by its box, one column.
    db::Table TbCliAdReg;
    db::Table TbCNAESubAux, TbEngenhAux;
    db::Query QryMatriz;
    db::DataSource DtsCliAdAdm, DtsCliAd, DtsCliObs, DtsCliObsC, DtsTContCli, DtsTcontato, DtsCliDesco, DtsCliEngen,
        DtsCliLaudo, DtsCobrAd, DtsCliTabM, DtsCliAdReg, DtsCNAESubAux, DtsMatriz, DtsPostoTra, DtsCliMedRe;
    // "Última cobrança" as the clerk types it: part of the company's edit (typing it puts the company in edit), held
    // in the form, never on CliAdReg's row (another workstation's billing acceptance writes that row while the form
    // is open); the company's save writes it when it differs from the date last read (see UClienteUltimaCobranca.cpp).
    db::MemDataSet TbUltCobranca;
    db::DataSource DtsUltCobranca;

    // The company form as other forms reach it.
    bool EmpresaNumerada() const override { return Tag == 1; }
    void ValidaEGravaEmpresa() override;
    db::Table& TabelaCliAdAdm() override { return TbCliAdAdm; }
    db::Table& TabelaCliEngen() override { return TbCliEngen; }
    DadosPlanejamento PlanejamentoEmpresa() override;
    db::Table& TabelaCliMedRe() override { return TbCliMedRe; }
    void RecarregaPlanejamento() override;
    PedidoConvocacao Convocacao() const override;
    db::DataSet& FuncionariosRelatorioAnual() override;
    common::AssinaturasPPRA Assinaturas() const override;

    ui::PageControl* PageCCliente = nullptr;
    QLineEdit* EdCodCli = nullptr;
    ui::DBEdit* DBEdNome = nullptr;
    ui::DBEdit* DBEdFantasia = nullptr;
    ui::DBRadioGroup* RadioGTipoDocto = nullptr;
    ui::DBEdit* DBEdNroDocto = nullptr;
    QLabel* LbNroDocto = nullptr;
    QLabel* LbNroIE = nullptr;
    QPushButton* BtDesprotegeRazao = nullptr;
    ui::DBComboBox* ComboBStatus = nullptr;
    ui::DBComboBox* ComboBTipoEmpresa = nullptr;
    ui::DBEdit* DBEdCodPrestadora = nullptr;
    QLineEdit* EdNomePrestadora = nullptr;
    QPushButton* BtnBuscaPrestadora = nullptr;
    ui::DBEdit* DBEdCodCNAE = nullptr;
    QLineEdit* EdDescCNAE = nullptr;
    QLineEdit* EdPctSAT = nullptr;
    QLineEdit* EdGrauRisco = nullptr;
    QPushButton* BtnBuscaCNAE = nullptr;
    QRadioButton* RadioBtnEndereco_F = nullptr;
    QRadioButton* RadioBtnEndereco_C = nullptr;
    ui::DBEdit* DBEdEndereco = nullptr;
    ui::DBEdit* DBEdBairro = nullptr;
    ui::DBEdit* DBEdCidade = nullptr;
    ui::DBEdit* DBEdUF = nullptr;
    ui::DBEdit* DBEdCep = nullptr;
    ui::DBEdit* DBEdFone = nullptr;
    ui::DBEdit* DBEdFax = nullptr;
    ui::DBEdit* DBEdDiaVencimento = nullptr;
    ui::DBEdit* DBEdDiaFechamento = nullptr;
    ui::DBGrid* DBGridCliTFone = nullptr;
    QWidget* DBLkCBTContato = nullptr;
    QPushButton* BtnNovoFone = nullptr;
    QPushButton* BtnExcluiFone = nullptr;
    ui::DBMemo* DBMemoCliObs = nullptr;
    ui::DBLookupComboBox* DBLkCBCNAESub = nullptr;
    QPushButton* BtnExCNAESub = nullptr;

    // "Detalhe".
    QLineEdit* EdCodUsuario = nullptr;    // the user of the last change
    QLineEdit* EdCodAtendente = nullptr;  // the user who created the company
    ui::DBEdit* DBEdCodRespCad = nullptr;
    QLineEdit* EdNomeRespCad = nullptr;
    QPushButton* BtnBuscaRespCad = nullptr;
    ui::DBEdit* DBEdHomePage = nullptr;
    ui::DBEdit* DBEdEmail = nullptr;
    QPushButton* BtnHomePage = nullptr;
    QPushButton* BtnEmail = nullptr;
    ui::DBEdit* DBEdCodVendedor = nullptr;
    QLineEdit* EdNomeVendedor = nullptr;
    QPushButton* BtnBuscaVendedor = nullptr;
    ui::DBCheckBox* DBCheckBEtiqueta = nullptr;

    // "Contrato".
    ui::DBEdit* DBEdDtaIniContrato = nullptr;
    ui::DBEdit* DBEdDtaFinContrato = nullptr;
    QPushButton* BtnDtaIniContrato = nullptr;
    QPushButton* BtnDtaFinContrato = nullptr;
    QLabel* LbAnoContrato = nullptr;
    ui::DBComboBox* ComboBTipoContrato = nullptr;
    QLabel* LbVlrCobrado = nullptr;
    ui::DBEdit* DBEdVlrCobrado = nullptr;
    ui::DBCheckBox* DBCheckBTipoCobrFunc = nullptr;
    ui::DBEdit* DBEdQtdeFContrato = nullptr;
    QGroupBox* GroupBParametro = nullptr;
    QRadioButton* RadioBtnExAd = nullptr;
    QRadioButton* RadioBtnExDe = nullptr;
    QRadioButton* RadioBtnExMF = nullptr;
    QRadioButton* RadioBtnExPe = nullptr;
    QRadioButton* RadioBtnExRT = nullptr;
    QGroupBox* GroupBTipoCobertura = nullptr;
    ui::DBCheckBox* DBCheckBCobrExVovezedezir = nullptr;
    ui::DBCheckBox* DBCheckBCobrExCompl = nullptr;
    QLabel* LbVlrExVovezedezir = nullptr;
    ui::DBEdit* DBEdVlrExVovezedezir = nullptr;
    QPushButton* BtnExComplementares = nullptr;
    ui::DBCheckBox* DBCheckBPPRA = nullptr;
    ui::DBComboBox* ComboBCobrPPRA = nullptr;
    ui::DBEdit* DBEdVlrPPRA = nullptr;
    ui::DBEdit* DBEdParcelaPPRA = nullptr;
    QPushButton* BtnParcelaPPRA = nullptr;
    ui::DBCheckBox* DBCheckBPPP = nullptr;
    ui::DBComboBox* ComboBCobrPPP = nullptr;
    ui::DBEdit* DBEdVlrPPP = nullptr;
    ui::DBComboBox* ComboBTipoVencimento = nullptr;
    ui::DBEdit* DBEdVlrAvaliacao = nullptr;
    ui::DBGrid* DBGridCliDesco = nullptr;
    QPushButton* BtnNovoCliDesco = nullptr;
    QPushButton* BtnExcluiCliDesco = nullptr;
    ui::DBCheckBox* DBCheckBTipoTabDesc = nullptr;
    ui::DBCheckBox* DBCheckBAdExcedDesc = nullptr;
    QLabel* LbMotivCanc = nullptr;
    ui::DBEdit* DBEdCodMotivCanc = nullptr;
    QLineEdit* EdDscMotivCanc = nullptr;
    QPushButton* BtnBuscaMotivCanc = nullptr;
    ui::LinkLabel* LbPctReajuste = nullptr;
    ui::DBEdit* DBEdPctReajuste = nullptr;
    ui::DBCheckBox* DBCheckBReajuste = nullptr;
    ui::DBMemo* DBMemoCliObsC = nullptr;

    // "Financeiro".
    ui::DBLookupComboBox* DBLookupComboBMatriz = nullptr;
    ui::DBEdit* DBEdCodCtaInt = nullptr;
    QLineEdit* EdDscCtaInt = nullptr;
    QPushButton* BtnBuscaConta = nullptr;
    ui::DBCheckBox* DBCheckBRetemContrib = nullptr;
    ui::DBCheckBox* DBCheckBRetemISS = nullptr;
    ui::DBCheckBox* DBCheckBRetemIR = nullptr;
    ui::DBCheckBox* DBCheckBTipoImpresso = nullptr;
    ui::DBCheckBox* DBCheckBox2 = nullptr;
    ui::DBEdit* DBEdDtaUltCobranca = nullptr;
    QPushButton* BtnDtaUltCobranca = nullptr;
    ui::DBComboBox* ComboBBoletoImpressao = nullptr;
    ui::DBComboBox* ComboBDiasUteis = nullptr;
    ui::DBComboBox* ComboBCobrExInclui = nullptr;
    ui::DBCheckBox* DBCheckBCobrExSemResult = nullptr;
    ui::DBCheckBox* DBCheckBNMensalExOcup = nullptr;
    ui::DBCheckBox* DBCheckBNMensalExComp = nullptr;
    ui::DBCheckBox* DBCheckBNMensalAdCobr = nullptr;
    ui::PageControl* PageCFinanceiro = nullptr;
    ui::DBGrid* DBGridCobrAd = nullptr;
    QPushButton* BtnEditarCobrAd = nullptr;
    QPushButton* BtnNovoCobrAd = nullptr;
    QPushButton* BtnExcluirCobrAd = nullptr;
    ui::DBGrid* DBGridCliTabM = nullptr;
    QPushButton* BtnEditarCliTabM = nullptr;
    QPushButton* BtnNovoCliTabM = nullptr;
    QPushButton* BtnExcluirCliTabM = nullptr;

    // "Laudos".
    ui::DBComboBox* ComboBCustoPPRA = nullptr;
    ui::DBEdit* DBEdVlrCustoPPRA = nullptr;
    ui::DBEdit* DBEdQtdeFCPPRA = nullptr;
    ui::DBEdit* DBEdQtdeFLPPRA = nullptr;
    ui::DBEdit* DBEdDtaSolicitPPRA = nullptr;
    QPushButton* BtnDtaSolicitPPRA = nullptr;
    ui::LinkLabel* LbImprSolicitPPRA = nullptr;
    ui::DBEdit* DBEdDtaEntPPRA = nullptr;
    QPushButton* BtnDtaEntPPRA = nullptr;
    ui::LinkLabel* LbImprProtocPPRA = nullptr;
    ui::DBCheckBox* DBCheckBAssEngenh = nullptr;
    ui::DBGrid* DBGridCliEngen = nullptr;
    QPushButton* BtnEditarCliEngen = nullptr;
    QPushButton* BtnNovoCliEngen = nullptr;
    QPushButton* BtnExcluirCliEngen = nullptr;
    ui::DBGrid* DBGridCliLaudo = nullptr;
    QPushButton* BtnEditarCliLaudo = nullptr;
    QPushButton* BtnNovoCliLaudo = nullptr;
    QPushButton* BtnExcluirCliLaudo = nullptr;

    // The PPRA dates ("Laudos") and the PCMSO dates ("Planejamento Vovezedezir"): read-only displays changed
    // only through their active label, the exclude button and "Novo PPRA" / "Novo PCMSO".
    ui::LinkLabel* LbDtaVisPPRA = nullptr;
    ui::LinkLabel* LbDtaPPRA = nullptr;
    ui::LinkLabel* LbDtaValPPRA = nullptr;
    ui::DBEdit* DBEdDtaVisPPRA = nullptr;
    ui::DBEdit* DBEdDtaPPRA = nullptr;
    ui::DBEdit* DBEdDtaValPPRA = nullptr;
    QPushButton* BtnExDtaPPRA = nullptr;
    QPushButton* BtnNoDtaPPRA = nullptr;
    QGroupBox* GroupBPCMSO = nullptr;
    ui::LinkLabel* LbDtaVisPCMSO = nullptr;
    ui::LinkLabel* LbDtaPCMSO = nullptr;
    ui::LinkLabel* LbDtaValPCMSO = nullptr;
    ui::DBEdit* DBEdDtaVisPCMSO = nullptr;
    ui::DBEdit* DBEdDtaPCMSO = nullptr;
    ui::DBEdit* DBEdDtaValPCMSO = nullptr;
    ui::DBEdit* DBEdDtaEntPCMSO = nullptr;
    QPushButton* BtnDtaEntPCMSO = nullptr;
    ui::LinkLabel* LbImprProtocPCMSO = nullptr;
    QPushButton* BtnExDtaPCMSO = nullptr;
    QPushButton* BtnNoDtaPCMSO = nullptr;
    void AtualizaDatasPPRA();
    void AtualizaDatasPCMSO();
    // Any of the six date labels; only the active one acts.
    void LbDtaVisPPRAClick(ui::LinkLabel* rotulo);
    // The two exclude buttons, "Novo PPRA" and "Novo PCMSO".
    void BtnExDtaPPRAClick(QPushButton* botao);
    void LbImprProtocPCMSOClick();
    // The security confirmation's steps on the company's periods: the last engineer period (or responsible-doctor
    // period) loses its start and end when it starts on the date being removed.
    void LiberaEngenheiroPPRA(const QDate& data);
    void LiberaMedicoPCMSO(const QDate& data);
    // While a date operation runs: 1 a new cycle was confirmed, 2 its dates were removed; and the user the
    // new dates are recorded as.
    int AcaoDatasPlanej() const { return acaoDatas_; }
    int UsuarioConfirmado() const { return usuarioConfirmado_; }

    // "Complemento".
    ui::DBGrid* DBGridPostoTra = nullptr;
    QPushButton* BtnEditarPostoTra = nullptr;
    QPushButton* BtnNovoPostoTra = nullptr;
    QPushButton* BtnExcluirPostoTra = nullptr;
    QLineEdit* EdBuscaPostoTra = nullptr;
    ui::DBComboBox* ComboBDtaInicioPPP = nullptr;
    ui::DBComboBox* ComboBDscFuncaoPPP = nullptr;

    // Every table of the form that holds rows of the company (the numbering moves them all).
    QList<db::Table*> TabelasDaEmpresa();
    int CodigoProvisorio() const { return provisorio_; }
    bool Numerada() const { return Tag == 1; }

    void ValidaCliente();
    // The save: checks, numbering, document and head-office rules, the billing address taken from the invoicing one
    // when empty, the details' posts and, unless the caller ("&Confirma", through Grava) posts it itself, the
    // company's with its "Última cobrança". Every route that saves the company runs it.
    void GravaCliente(bool postaEmpresa = true);
    // "Última cobrança" typed (changed from the date last read) and the company's post, one step of its unit.
    void PostaEmpresa();
    void RadioGTipoDoctoClick(int indice);
    void RadioGTipoDoctoEnter();
    void BtDesprotegeRazaoClick();
    void DBEdCodPrestadoraExit();
    void BtnBuscaPrestadoraClick();
    void DBEdCodCNAEExit();
    void BtnBuscaCNAEClick();
    void MostraCNAE();
    void RadioBtnEndereco_FClick();
    void DBEdDiaVencimentoExit();
    void BtnNovoFoneClick();
    void BtnExcluiFoneClick();
    void PostaContato();
    void PageCClienteChange(int pagina);
    void BtnExCNAESubClick();
    void DBEdCodRespCadExit();
    void BtnBuscaRespCadClick();
    // The "Calend" buttons: the date prompt on the field, with its caption suffix.
    void BtnDtaClick(db::DataSet& tabela, const QString& campo, QWidget* edit, const QString& sufixo);

    // "Detalhe".
    void EntraDetalhe();
    void DBEdHomePageChange();
    void BtnHomePageClick();
    void BtnEmailClick();
    void DBEdCodVendedorExit();
    void BtnBuscaVendedorClick();
    void DBCheckBEtiquetaExit();
    // "Última cobrança": entering shows the date as it is now unless the clerk changed it; leaving keeps the typing
    // in the form.
    void DBEdDtaUltCobrancaEnter();
    void DBEdDtaUltCobrancaExit();

    // "Contrato".
    void EntraContrato();
    void ComboBTipoContratoChange();
    void RadioBtnExAdClick();
    void DBCheckBCobrExVovezedezirClick();
    void DBCheckBPPRAClick();
    void ComboBCobrPPRAChange();
    void BtnParcelaPPRAClick();
    void DBCheckBPPPClick();
    void ComboBStatusChange();
    void DBEdCodMotivCancExit();
    void BtnBuscaMotivCancClick();
    void CalculaAnoContrato();
    void BtnNovoCliDescoClick();
    void BtnExcluiCliDescoClick();
    void DBCheckBTipoTabDescClick();
    void BtnExComplementaresClick();
    void DBEdPctReajusteEnter();
    void DBEdPctReajusteExit();
    void LbPctReajusteClick();
    bool ReajusteAtivo() const { return reajusteAtivo_; }

    // "Financeiro".
    void EntraFinanceiro();
    void ComboBTipoEmpresaChange();
    void DBEdCodCtaIntExit();
    void BtnBuscaContaClick();
    void ComboBCobrExIncluiChange();
    void PageCFinanceiroChange(int pagina);
    void BtnNoCobrAdClick(int modo);
    void BtnNoCliTabMClick(int modo);

    // "Laudos".
    void EntraLaudos();
    void ComboBCustoPPRAChange();
    void BtnNoCliEngenClick(int modo);
    void BtnNoCliLaudoClick(int modo);
    void DBEdDtaSolicitPPRAExit();
    void LbImprSolicitPPRAClick();
    void LbImprProtocPPRAClick();

    // "Complemento".
    void EntraComplemento();
    void BtnNoPostoTraClick(int modo);
    void EdBuscaPostoTraChange(const QString& texto);

    // "Planejamento Vovezedezir": the PCMSO delivery dates, the doctors responsible for the biological
    // monitoring, the digital signatures and the planning wizard.
    ui::DBEdit* DBEdDtaRelAnual = nullptr;
    QPushButton* BtnDtaRelAnual = nullptr;
    ui::DBEdit* DBEdDtaCronogr = nullptr;
    QPushButton* BtnDtaCronogr = nullptr;
    ui::DBEdit* DBEdDtaPeriodico = nullptr;
    QPushButton* BtnDtaPeriodico = nullptr;
    QPushButton* BtnAssistPlanej = nullptr;
    ui::DBGrid* DBGridCliMedRe = nullptr;
    QPushButton* BtnEditarCliMedRe = nullptr;
    QPushButton* BtnNovoCliMedRe = nullptr;
    QPushButton* BtnExcluirCliMedRe = nullptr;
    ui::DBCheckBox* DBCheckBAssMedCoord = nullptr;
    ui::DBCheckBox* DBCheckBAssMedExam = nullptr;
    // The company's occupational planning as the wizard and the planning dialogs bind to it: every change
    // passes the planning lock and puts the company in edit, so it commits with the company's post.
    db::Table TbSetorTra, TbSTObs, TbFuncaoST, TbSTFCObs, TbLtcatSTFC, TbTRiscoP, TbAgRiscoP, TbPerExamP;
    db::DataSource DtsSetorTra, DtsFuncaoST, DtsTRiscoP;
    // The functions of the current sector with their descriptions, by description.
    db::Query QryFuncaoST;
    QList<db::Table*> TabelasPlanejamento();
    void EntraPlanejamento();
    void BtnAssistPlanejClick();
    void BtnNoCliMedReClick(int modo);

    // "Funcionários": the company's employees and the transfer and ID-card selections.
    ui::DBGrid* DBGridFunc = nullptr;
    common::ComboOrdem* OrdemComboBoxFunc = nullptr;
    common::EditMaiusculo* SearchEditFunc = nullptr;
    QPushButton* BtnEditarFunciona = nullptr;
    QPushButton* BtnNovoFunciona = nullptr;
    QPushButton* BtnExcluirFunciona = nullptr;
    QPushButton* BtnAdTransfFunc = nullptr;
    QPushButton* BtnTransfFunc = nullptr;
    QPushButton* BtnAdCarteira = nullptr;
    // The transfer selection while it exists (its name kept in `NomeTransfFunc()`).
    db::Table TbTransfFunc;
    const QString& NomeTransfFunc() const { return nomeTransfFunc_; }
    void EntraFuncionarios();
    void OrdemComboBoxFuncChange();
    void SearchEditFuncChange(const QString& texto);
    void BtnNoFuncionaClick(int modo);
    void BtnAdTransfFuncClick();
    void AdicionaTransfFunc();
    void BtnTransfFuncClick();
    void ApagaTransfFunc();
    void BtnAdCarteiraClick();

    // "&Relatórios": the controls the report forms read, and each entry's checks.
    QComboBox* ComboBRelatorio = nullptr;
    QGroupBox* GroupBDtaIni_Fin = nullptr;
    ui::DateEdit* MaskEdDtaIni = nullptr;
    ui::DateEdit* MaskEdDtaFin = nullptr;
    QPushButton* BtnDtaIni = nullptr;
    QPushButton* BtnDtaFin = nullptr;
    QLabel* LbOrdem = nullptr;
    QComboBox* ComboBOrdem = nullptr;
    QLabel* LbNroCopias = nullptr;
    QLineEdit* MaskEdNroCopias = nullptr;
    QLabel* LbExVovezedezir = nullptr;
    QComboBox* ComboBExVovezedezir = nullptr;
    QGroupBox* PanelAssinatura = nullptr;
    QCheckBox* CheckBEngenhPPRA = nullptr;
    QCheckBox* CheckBTec1PPRA = nullptr;
    QCheckBox* CheckBTec2PPRA = nullptr;
    QCheckBox* CheckBCliMedRe = nullptr;
    QPushButton* BtnVisRel = nullptr;
    QPushButton* BtnImprRel = nullptr;
    QPushButton* BtnConvoca = nullptr;
    // 0 when the last period check found a complete valid period, 1 when not.
    int TagPeriodo = 1;
    // The chosen exam kind's condition on the planned exams.
    QString CondicaoExame;
    // The provider's attendance configuration, ranged on the exam kind.
    db::Table TbCfg_Aten;
    void EntraRelatorios();
    void AjustaRelatorio();
    void ComboBExVovezedezirChange();
    void BtnDtaPeriodoClick(ui::DateEdit* edit, const QString& sufixo);
    void VerificaPeriodo(bool obrigatorio);
    void BtnVisRelClick(bool imprimir);
    void BtnConvocaClick();
    void VerificaRelatorioAnual();
    // The employees of the period the annual report counts (filled by VerificaRelatorioAnual).
    std::unique_ptr<db::Query> QryCliAux;
    void VerificaPrograma(bool pcmso);
    // The page's reports, in the combo's order, and the panel that shows their filters and runs their checks.
    using EntradaRelatorio = common::EntradaRelatorio<TFrmClientes>;
    static const std::vector<EntradaRelatorio>& EntradasRelatorio();
    std::optional<common::PainelRelatorio> PainelRel;

    // The question a detail button asks before it needs the company saved; Yes saves it, No ends the button.
    void SalvaAntesDeContinuar(bool somenteNova);

protected:
    void MontaControles() override;
    void VerificaGravacao() override;
    // The company's row or any detail table saved with it.
    const db::DataSet* Pendente() override;
    void FormShow() override;
    void FormClose() override;
    void Grava() override;

private:
    void montaGeral(QWidget* pagina);
    void montaDetalhe(QWidget* pagina);
    void montaContrato(QWidget* pagina);
    void montaFinanceiro(QWidget* pagina);
    void montaLaudos(QWidget* pagina);
    void montaComplemento(QWidget* pagina);
    void montaPlanejamento(QWidget* pagina);
    void ligaPlanejamento();
    void montaFuncionarios(QWidget* pagina);
    void montaRelatorios(QWidget* pagina);
    // A cycle's three date labels with their displays, from `linha` on in `grade`.
    void montaRotulosDatas(QGridLayout* grade, int linha, bool pcmso, QWidget* pai);
    QWidget* montaBotoesDatas(bool pcmso, QWidget* pai);
    ControlesCiclo ciclo(bool pcmso) const;
    void SalvaAntesFuncionarios();
    void ligaCalendario(QPushButton* botao, db::DataSet& tabela, const char* campo, ui::DBEdit* edit,
                        const char* sufixo);
    void habilitaPorLinhas(const db::DataSet& tabela, QPushButton* editar, QPushButton* excluir);
    // A detail dialog left without confirming: the button's own work is undone to `marca` (or the company's
    // edit cancelled when the button itself started it).
    void DesfazBotao(db::Table& doBotao, bool empresaJaEmEdicao, qint64 marca);
    void ValidaAntesDeGravar();
    void focaPrimeiroControle();
    void abreCliAdReg(int codigo);
    // Posts the label flag typed on the form (see UCliente.cpp).
    void postaCliAdReg();
    // "Última cobrança": read from the company's row (form and date last read), changed by the clerk, checked against
    // the row before a save (refused naming a date another workstation wrote since it was read), written.
    void ligaUltimaCobranca();
    void leUltimaCobranca();
    QDate ultimaDigitada();
    bool ultimaAlterada();
    void confereUltimaCobranca();
    void gravaUltimaCobranca();
    void ligaDetalhes();
    void abreDetalhes(int codigo);
    void aplicaTipoDocto(int tipo);
    void protegeRazao(bool protege);
    void ligaEndereco(const QString& sufixo);
    void mostraCNAE(const QString& codigo);
    void verificaDias(const QString& vencimento, const QString& fechamento);
    void verificaDocumento();

    QString sufixoEndereco_ = QStringLiteral("_F");
    QString doctoAbertura_;
    QString cnaeAbertura_;
    int tipoLembrado_ = -1;
    QString doctoLembrado_;
    int provisorio_ = 0;
    bool inserindoContato_ = false;
    bool reajusteAtivo_ = false;
    bool verificandoDias_ = false;
    QString nomeTransfFunc_;
    int acaoDatas_ = 0;
    int usuarioConfirmado_ = 0;
    // "Última cobrança" as the form last read it from CliAdReg (invalid: empty or no row).
    QDate ultimaLida_;
    bool lendoUltima_ = false;
public:
    // How the web site and e-mail reach the desktop (tests pass their own).
    std::function<bool(const QUrl&)> AbreUrl;

private:
    db::Currency parcelaAnterior_;
};

}  // namespace registers
