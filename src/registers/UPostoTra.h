#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include "common/FormCadastro.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "registers/LaudosPosto.h"
#include "common/PostoAberto.h"
#include "registers/RelatoriosPosto.h"

class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace common {
class CampoEndereco;
class FaixaDetalhe;
class Premissa;
}  // namespace common
namespace ui {
class LinkLabel;
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBGrid;
class DBRadioGroup;
class PageControl;
}  // namespace ui

namespace registers {

// One programme's dates on "Complemento" (PPRA or PCMSO): the survey, document and validity labels open the
// date operations, the buttons clear or archive the cycle.
struct GrupoDatas {
    bool pcmso = false;
    QGroupBox* Grupo = nullptr;
    ui::LinkLabel* LbDtaVis = nullptr;
    ui::LinkLabel* LbDta = nullptr;
    ui::LinkLabel* LbDtaVal = nullptr;
    ui::DBEdit* EdDtaEnt = nullptr;
    QPushButton* BtnExDta = nullptr;
    QPushButton* BtnNoDta = nullptr;
    QPushButton* BtnDtaEnt = nullptr;
    QLabel* LbImprProtoc = nullptr;
};

// A workplace of the current company, over the main window's TbPostoTra. A new workplace carries a provisional
// (negative) code of its own until its save step draws the next "CodPosto" number and moves its notes and
// responsibles to it. Cancelling undoes only this form's own work: what was pending before it opened (the
// company form's or the planning wizard's changes) stays pending.
class TFrmPostoTra : public common::FormCadastro, public common::PostoTrabalhoAberto {
    Q_OBJECT
public:
    TFrmPostoTra(ui::Context& context, common::Sessao& sessao);
    ~TFrmPostoTra() override;

    db::Table TbPostoObs;
    db::DataSource DtsPostoObs;
    // The responsibles: the list (supplier professionals and typed names) and the table the dialogs edit.
    db::Table TbPosEngRe;
    db::Query QryPosEngRe;
    db::DataSource DtsQryPosEngRe;
    std::unique_ptr<common::FaixaDetalhe> Responsaveis;
    ui::DBGrid* DBGridPosEngRe = nullptr;  // Responsaveis->Grade, focused by the date checks

    // "Outros laudos": the workplace's technical reports, edited in the company's report dialog.
    db::Table TbCliLaudo;
    db::Table TbEngenhAux;
    db::DataSource DtsCliLaudo;
    LaudosDoPosto Laudos;
    std::unique_ptr<common::FaixaDetalhe> OutrosLaudos;
    // "Relatórios", and the delivery receipts of "Complemento".
    RelatoriosDoPosto Relatorios;

    ui::PageControl* PageCPostoTra = nullptr;
    QLineEdit* EdCodPosto = nullptr;
    ui::DBEdit* DBEdNome = nullptr;
    ui::DBEdit* DBEdNroDocto = nullptr;
    QLabel* LbNroDocto = nullptr;
    QLabel* LbRG_IE = nullptr;
    ui::DBRadioGroup* RadioGTipoDocto = nullptr;
    QLineEdit* EdAtendente = nullptr;
    QLineEdit* EdUsuario = nullptr;
    // "Complemento"
    ui::DBEdit* DBEdCodCNAE = nullptr;
    QLineEdit* EdDescCNAE = nullptr;
    QLineEdit* EdPctSAT = nullptr;
    QLineEdit* EdGrauRisco = nullptr;
    QPushButton* BtnBuscaCNAE = nullptr;
    ui::DBEdit* DBEdDtaFinal = nullptr;
    ui::DBEdit* DBEdDtaSolicitPPRA = nullptr;
    QPushButton* BtnDtaSolicitPPRA = nullptr;
    GrupoDatas PPRA, PCMSO;
    QPushButton* BtnDtaFinal = nullptr;
    QPushButton* BtnStatus = nullptr;  // "Fechar Posto" / "Reabrir Posto"
    ui::DBCheckBox* DBCheckBPPP = nullptr;

    // The e-mail and web site with their open buttons (their opener: the desktop; tests put their own).
    std::unique_ptr<common::CampoEndereco> Email, HomePage;

    bool Numerado() const { return Tag == 1; }
    int CodigoProvisorio() const { return provisorio_; }

    // "&Confirma": the checks and the save step, which posts the workplace (and the company row) itself.
    void BtnOkClick();
    // Commits the form's own transaction (a close is kept at once) and opens the next one.
    void ConfirmaTransacaoPropria();
    // The save step the date, responsible and report operations call before working on a new workplace.
    void GravaPostoTra();
    void PageCPostoTraChange(int pagina);
    void RadioGTipoDoctoEnter();
    void RadioGTipoDoctoClick(int indice);
    void DBEdCodCNAEExit();
    void BtnBuscaCNAEClick();
    void BtnDtaSolicitPPRAClick(const char* campo, const char* sufixo);
    // "Imprimir protocolo de entrega" of "Complemento".
    void LbImprProtocPPRAClick(GrupoDatas& grupo);

    // What the company's report dialog and the workplace's documents read of the form.
    int CodPostoAtual() const override;
    bool PostoEmEdicao() const override;
    void GravaPosto() override;
    common::AssinaturasPPRA Assinaturas() const override { return Relatorios.Assinaturas(); }
    db::DataSet* TabelaPostoTra() override { return &tabela(); }
    db::Table* TabelaPosEngRe() override { return &TbPosEngRe; }
    // The responsibles list (UPostoTraResp.cpp).
    enum AcaoResp { RespNovo, RespEditar };
    void BtnNoPosEngReClick(AcaoResp acao);
    void AbreResponsaveis();
    // The programmes' dates (UPostoTraDatas.cpp). The date dialog itself is the planning's.
    enum TipoData { DataLevantamento = 0, DataDocumento = 1, DataValidade = 2 };
    void AtualizaDatasPPRA();
    void AtualizaDatasPCMSO();
    void LbDtaVisPPRAClick(GrupoDatas& grupo, TipoData tipo);
    void BtnExDtaPPRAClick(GrupoDatas& grupo, bool novo);
    // Set while a confirmed new cycle opens its survey date (no second confirmation).
    int AcaoDatas() const { return acaoDatas_; }
    // Closing and reopening (UPostoTraFechamento.cpp).
    void AtualizaStatusPosto();
    void BtnStatusClick();

protected:
    void MontaControles() override;
    void VerificaGravacao() override;
    void FormShow() override;
    void FormClose() override;

private:
    common::Premissa premissaDoStatus(const QStringList& campos);
    void montaGeral(QWidget* pagina);
    void montaComplemento(QWidget* pagina);
    void montaResponsaveis(QWidget* pagina, QGridLayout* grade, int linha);
    void montaLaudos(QWidget* pagina);
    void ligaProtocolos();
    QHBoxLayout* montaDatas(QWidget* pagina);
    void atualizaDatas(GrupoDatas& grupo);
    void liberaEngenheiroPPRA(const QDate& data);
    void excluiResponsavel();
    void editaResponsavel();
    void abreObs();
    void aplicaTipoDocto(int tipo);
    void mostraCNAE(const QString& codigo);
    void verificaDocumento();
    void desfazProprio();
    void gravaPostoTra();
    void descartado();
    void cancelaEdicaoEmpresa();
    void retomaTransacao();
    void salvaAntesDeFechar();
    void fechaPosto();
    void reabrePosto();

    int provisorio_ = 0;
    int tipoLembrado_ = -1;
    QString doctoLembrado_;
    QString doctoAbertura_;
    QString cnaeAbertura_;
    bool armado_ = false;
    // What was pending when the form opened: its own undo stops there.
    std::optional<db::Connection::Mark> marca_;
    bool empresaPendenteAntes_ = false;
    // Opened without a transaction on the workplace's connection: the form keeps one of its own until it ends.
    bool transacaoPropria_ = false;
    // The disk refused the commit of the form's unit: the form is closing as cancelled.
    bool descartado_ = false;
    int acaoDatas_ = 0;
    int usuarioConfirmado_ = 0;
};

}  // namespace registers
