#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include "common/FormulariosAbertos.h"
#include "common/NovDtaPlanej.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace common {
class Premissa;
class Sessao;
}
namespace ui {
class DBCheckBox;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBMemo;
class DBRadioGroup;
class Image;
class LinkLabel;
class PageControl;
}  // namespace ui

namespace care {

// The attendance: the physical exam, the doctor's notes and prescription, the risks, procedures and diseases,
// the ASO result and the complement, on the main window's current attendance (new from the wizard, in
// insert, or existing, browsing until the first change). Everything changed here belongs to the employee
// row's transaction: "&Confirma" saves it (SalvaAtendimento), any other close rolls it back.
class TFrmAtend : public ui::Form, public common::AtendimentoAberto, public common::DatasAtendimento {
    Q_OBJECT
public:
    TFrmAtend(ui::Context& context, common::Sessao& sessao);
    ~TFrmAtend() override;

    // Header.
    QLineEdit* EdRazaoSocial = nullptr;
    QLineEdit* EdDscFunciona = nullptr;
    QLineEdit* EdNroRG = nullptr;
    QLineEdit* EdIdade = nullptr;
    QLineEdit* EdMeses = nullptr;
    QLineEdit* EdExVovezedezir = nullptr;
    ui::DBLookupComboBox* DBLookupCBMedico = nullptr;
    ui::DBLookupComboBox* DBLookupCBCredenciada = nullptr;
    ui::LinkLabel* LbExCredenciada = nullptr;
    ui::LinkLabel* LbSetor = nullptr;
    ui::LinkLabel* LbFuncao = nullptr;
    ui::DBEdit* DBEdCodSetor = nullptr;
    QLineEdit* EdDscSetor = nullptr;
    ui::DBEdit* DBEdCodFuncao = nullptr;
    QLineEdit* EdDscFuncao = nullptr;
    ui::DBEdit* DBEdUsoEPI = nullptr;
    QPushButton* BtnFClinica = nullptr;
    QPushButton* BtnAbsenteismo = nullptr;
    ui::LinkLabel* LbCID10 = nullptr;
    ui::LinkLabel* LbNTEP = nullptr;
    ui::Image* ImageAtend1 = nullptr;
    ui::PageControl* PageCAtend = nullptr;
    // "Exame Físico".
    ui::DBEdit* DBEdPAD = nullptr;
    ui::DBEdit* DBEdPAS = nullptr;
    ui::DBEdit* DBEdPeso = nullptr;
    ui::DBEdit* DBEdAltura = nullptr;
    ui::DBEdit* DBEdPulso = nullptr;
    ui::DBEdit* DBEdDtaDUM = nullptr;
    QPushButton* BtnDtaDUM = nullptr;
    ui::DBCheckBox* CheckExam[20] = {};  // Exam01-Exam10, then Exam21-Exam30
    // "Anotações Médicas", "Receituário".
    ui::DBMemo* DBMemoObsMedica = nullptr;
    ui::DBMemo* DBMemoReceituario = nullptr;
    QPushButton* BtnReceituarios = nullptr;
    // "Riscos Ocupacionais", "Procedimentos Realizados", "Doenças Caracterizadas ".
    ui::DBGrid* DBGridRiscoASO = nullptr;
    ui::DBGrid* DBGridExameAso = nullptr;
    ui::DBGrid* DBGridExameCID = nullptr;
    QPushButton* BtnNoExameSolic = nullptr;
    QPushButton* BtnEdExameSolic = nullptr;
    QPushButton* BtnExExameSolic = nullptr;
    QPushButton* BtnNoRiscoASO = nullptr;
    QPushButton* BtnExRiscoASO = nullptr;
    QPushButton* BtnEdRiscoASO = nullptr;
    QPushButton* BtnNoExameCID = nullptr;
    QPushButton* BtnExExameCID = nullptr;
    // "Atestado".
    ui::DBRadioGroup* DBRGApto = nullptr;
    ui::DBEdit* DBEdDtaAtestado = nullptr;
    ui::DBEdit* DBEdDtaAtestado2 = nullptr;
    QLineEdit* EdUsuarioASO = nullptr;
    ui::DBMemo* DBMemoObsASO = nullptr;
    ui::LinkLabel* LbLiberaAtestado = nullptr;
    ui::LinkLabel* LbDemissao = nullptr;
    QLabel* LbDesligamento = nullptr;  // "<- Data do Desligamento da Empresa"
    // "Complemento".
    QLineEdit* EdAtendente = nullptr;
    QLineEdit* EdUsuario = nullptr;
    ui::DBEdit* DBEdDtaAlt = nullptr;
    ui::DBEdit* DBEdDtaCad = nullptr;
    ui::LinkLabel* LbAlteraOcupacao = nullptr;
    // "Complemento": the sub-location decided with the exam and the one the release finishes.
    QComboBox* ComboBSublocacao = nullptr;
    ui::DBLookupComboBox* DBLookupCBPostoTra = nullptr;
    ui::DBLookupComboBox* DBLookupCBSetorTra = nullptr;
    ui::DBLookupComboBox* DBLookupCBFuncaoST = nullptr;
    QLineEdit* EdiPostoTraSub = nullptr;
    QLineEdit* EdDscSetorSub = nullptr;
    QLineEdit* EdDscFuncaoSub = nullptr;
    ui::DBCheckBox* DBCheckBOcupASO = nullptr;
    QComboBox* ComboBSublocacaoFin = nullptr;
    ui::DBLookupComboBox* DBLookupCBPostoTraFin = nullptr;
    ui::DBEdit* DBEdDtaFinal = nullptr;
    QPushButton* BtnDtaFinal = nullptr;
    QLineEdit* EdiPostoTraFin = nullptr;
    db::Query QryPostoTra, QrySetorTra, QryFuncaoST, QryFuncPosFin;
    db::DataSource DtsPostoTra, DtsSetorTra, DtsFuncaoST, DtsFuncPosFin;
    // Bottom.
    QComboBox* ComboBImprimir = nullptr;
    QPushButton* BtnVisualizar = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

    db::Table TbObsExamC, TbReceitua, TbFClinica, TbCfg_Aten, TbPrestadoAux, TbExameCID;
    db::Query QryMedicos;
    db::DataSource DtsObsExamC, DtsReceitua, DtsPrestadoAux, DtsMedicos, DtsExameCID, DtsExClinAd, DtsExameAso,
        DtsRiscoASO;

    void PageCAtendChange(int pagina);
    void MedicoEscolhido();
    void CredenciadaEscolhida();
    void LbExCredenciadaClick();
    void LbAlteraOcupacaoClick();
    void AlteraOcupacao(bool setor);
    void BtnFClinicaClick();
    void BtnAbsenteismoClick();
    void BtnDtaDUMClick();
    void BtnReceituariosClick();
    void Imprime(bool visualizar);
    void BtnOkClick();
    void SalvaAtendimento();
    // The procedures, risks and diseases tabs: 0 new, 1 edit, 2 delete.
    void BtnNoExameSolicClick(int acao);
    void BtnNoRiscoASOClick(int acao);
    void BtnNoExameCIDClick(int acao);
    void AtualizaBotoesListas();
    void IncluiExameClinico();

    // AtendimentoAberto.
    db::Table& TabelaObsExamC() override { return TbObsExamC; }
    db::Table& TabelaReceitua() override { return TbReceitua; }
    db::Table& TabelaFClinica() override { return TbFClinica; }
    db::Table& TabelaCfgAten() override { return TbCfg_Aten; }
    QString TipoExame() const override;
    int IdadeAnos() const override;
    int IdadeMeses() const override;
    QString DescricaoSetor() const override;
    QString DescricaoFuncao() const override;
    int Credenciada() const override;

    // The attendance the form shows, as a press decided on it (`campos`): named by its number, the form closing
    // when another workstation deleted it.
    common::Premissa PremissaAtendimento(const QStringList& campos);
    // At rest, the attendance read again; gone, refused and the form closes, never shown on another attendance.
    void ReleAtendimento();
    // The attendance into edit for a change of the form's own (held; gone, refused and the form closes).
    void AtendimentoEmEdicao();
    // The attendance held (and the employee with it) and checked against what the press decided on.
    void SeguraAtendimento(const common::Premissa& premissa);
    // What a press put into edit given back: the attendance and the employee row its edit began, each unless it was
    // pending before the press (`atendimentoAntes`, `funcionarioAntes`). On the normal path (the dialog cancelled or
    // answered "Não") a failure reaches the caller; on a refusal's way out, DevolveEdicaoNaRecusa, which never throws.
    void DevolveEdicao(bool atendimentoAntes, bool funcionarioAntes);
    void DevolveEdicaoNaRecusa(bool atendimentoAntes, bool funcionarioAntes) noexcept;
    // The release and the leaving date ("Libera Atestado", "Demite Funcionário").
    void LbDtaAtestadoClick(bool demissao);
    void AtualizaRotuloDesligamento();
    // Refuses the release ("Liberar") or the ASO's print ("Imprimir") that the settings forbid for the results.
    void VerificaLiberacaoASO(const QString& acao);
    // DatasAtendimento: the date dialog's confirmation.
    void ConfirmaData(const QDate& data, int resultado) override;

    // The sub-location groups of "Complemento" (`usuario`: the user changed the item).
    void ComboBSublocacaoChange(bool usuario);
    void ComboBSublocacaoFinChange(bool usuario);
    // After a visit to "Complemento": the attendance's risks and exams follow the sub-location chosen.
    void AtualizaSublocacaoAtendimento();
    void BtnDtaFinalClick();

protected:
    void FormCreate() override;
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    void montaCabecalho(QWidget* pai);
    QWidget* montaExameFisico();
    QWidget* montaAtestado();
    QWidget* montaComplemento();
    void montaSublocacao(QWidget* pagina, QGridLayout* grade, int linha);
    void mostraSublocacao();
    void abreListasSublocacao();
    void postoSubEscolhido();
    void setorSubEscolhido();
    void montaRodape();
    void montaListas();
    void abreResultado();
    void novoExame(int codExame);
    void ligaTabelas();
    void abreMedicos(int lista, int credenciada);
    void configuraCaixas();
    void mostraOcupacao();
    bool exameClinico();
    QString nomeUsuario(const QVariant& codigo) const;
    void mostraAtestado();
    db::Table& atend() const;

    common::Sessao& sessao_;
    int medicoAnterior_ = 0;
    int credenciadaAnterior_ = 0;
    bool salvo_ = false;
    bool desligamento_ = false;  // the date dialog shows the leaving date
    int atestadoConfirmado_ = 0;  // 1 once the date dialog confirmed
    bool sublocacaoVisitada_ = false;  // "Complemento" shown since its last update
    QVariant postoLembrado_, setorLembrado_, funcaoLembrada_;
};

}  // namespace care
