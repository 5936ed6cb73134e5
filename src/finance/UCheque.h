#pragma once

#include <functional>
#include <memory>

#include "common/FormCadastro.h"
#include "finance/Premissa.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace common {
class CampoBusca;
}
namespace ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBMemo;
class LinkLabel;
}  // namespace ui

namespace finance {

class ContaDoCheque;
class UnidadeTitulo;

// A cheque the provider writes (TbCheques): its face, the payable titles it pays (`TbCheqTitu`), its note
// (`TbCheqObs`) and its life: not issued, issued, cancelled, stopped, compensated. Links and note are on the
// cheque's connection, saved with the cheque or undone with its cancel. Each status button is a final step of the
// cheque's unit (`UnidadeTitulo`): the status, the titles' account and payment form, their settlement (the system
// parameter `ChequeBaixa` says when), the account's last cheque number and the cheque's save commit together with
// what was typed; a refusal, a "Não" or a cancelled date dialog undoes only the button, the typing and the titles
// picked staying on screen and pending. A title or account row another workstation holds is asked about again
// ("Tenta novamente ?"); any other refusal of the engine ends the button with its message. A number is used once
// per account: the account's row is held from the number check to the save. A cheque pays what it says: the issue
// compares its value with the net total of the titles it links, read under their locks and kept to the commit, and
// keeps each title's net value as counted beside its link; the compensation that settles them compares each title
// with that again (a cheque of an earlier version, which kept none, its total). From the issue on, "Sem Baixas" is read-only and holds the
// moment of settlement in force at the issue (only a cheque settling at its compensation keeps it unticked).
class TFrmCheque : public common::FormCadastro {
    Q_OBJECT
public:
    enum class Botao { EmitidoOuCancela, Sustado, Compensado };

    TFrmCheque(ui::Context& context, common::Sessao& sessao);
    ~TFrmCheque() override;

    db::Table TbCheqTitu, TbCheqObs;
    db::DataSource DtsCheqTitu, DtsCheqObs;
    db::Query QryCheqTitu;
    db::DataSource DtsQryCheqTitu;

    ui::DBLookupComboBox* DBLookupCBContaBanco = nullptr;
    QLabel* LbAgencia = nullptr;
    QLabel* LbConta = nullptr;
    ui::DBEdit* DBEdNroCheque = nullptr;
    ui::DBEdit* DBEdVlrCheque = nullptr;
    ui::DBEdit* DBEdDtaEmissao = nullptr;
    ui::DBEdit* DBEdDtaVencimento = nullptr;
    ui::DBEdit* DBEdDtaStatus = nullptr;
    QLabel* LbDtaStatus = nullptr;
    QLabel* LbExtenso1 = nullptr;
    QLabel* LbExtenso2 = nullptr;
    QLabel* LbDia = nullptr;
    QLabel* LbMes = nullptr;
    QLabel* LbAno = nullptr;
    QLabel* LbCidade = nullptr;
    ui::DBComboBox* ComboBTipoNominal = nullptr;
    ui::DBCheckBox* DBCheckBBaixa = nullptr;
    ui::DBEdit* DBEdNominal = nullptr;
    ui::DBMemo* DBMemoObs = nullptr;
    ui::DBGrid* DBGridTitulos = nullptr;
    QLabel* LbQtdeTitulos = nullptr;
    QLabel* LbVlrTotal = nullptr;
    ui::LinkLabel* LbSelecionarTitulos = nullptr;
    QPushButton* BtnEmitir_Cancela = nullptr;
    QPushButton* BtnSustado = nullptr;
    QPushButton* BtnCompensado = nullptr;
    QPushButton* BtnDtaEmissao = nullptr;
    QLineEdit* EdUsuario = nullptr;
    std::unique_ptr<common::CampoBusca> Historico;

    void BtnEmitir_CancelaClick(Botao botao);
    void LbSelecionarTitulosClick();
    // The account's agency and number on the face; a new or changed cheque gets the account's next number.
    void ContaBancoCloseUp();
    void MostraData();
    void MostraExtenso();
    void ConfiguraBotoes();
    // The titles the cheque pays: a draft's open payables linked so far; from the issue on, each linked title where
    // it now is (open payable or settled movement), so that the count and the value agree with the links.
    void AbreTitulos();
    // The picker's confirmation, the cheque held: still the draft the form showed, or refused and shown as it is.
    void ConfereRascunho();

protected:
    void MontaControles() override;
    void FormShow() override;
    void VerificaGravacao() override;
    // The number checked with the account's row held, the note and links, then the cheque's post and commit.
    void Grava() override;
    const db::DataSet* Pendente() override;
    void FormClose() override;

private:
    // What a press or a save decided on: the cheque as its buttons show it (`statusMostrado_`) and `campos`.
    Premissa premissaDoCheque(const QStringList& campos);
    // Checks `premissa` on the cheque, read again at rest (held, when in edit); refused, what was typed over it goes
    // and the cheque shows as it is now.
    void confereMostrado(const Premissa& premissa);
    void verificaConta();
    // The stored cheque has another account or number (a new cheque: always): only then is the number checked.
    bool numeroAlterado();
    // A number another cheque of the account already has is refused.
    void confereNumero();
    // Holds the account's row (asked again while another workstation holds it) and checks the number under it.
    void prendeContaEConfere(ContaDoCheque& conta, bool confere);
    void gravaDetalhes();
    void emite(UnidadeTitulo& unidade, ContaDoCheque& conta);
    // The button is refused with `motivo`, when there is one, the list read again and focused.
    void recusaTitulos(const QString& motivo);
    // The cheque settles its titles at its compensation: as it was issued (`LiquidaNaCompensacao`).
    bool liquidaNaCompensacao();
    // Settles the titles on the compensation date, each under its lock, all of them at the value the cheque counted
    // for each or none (`RecusaCompensacao`).
    void compensaTitulos(const QDate& data);
    // The cancel's or the stop's question ("Cancelar", "Sustar"); when titles of the cheque are settled, it first
    // says they stay paid and how each one reopens.
    QString perguntaBaixados(const QString& acao);
    void liquidaTitulos(const QDate& data);
    // Moves the payable at `pagar`'s row (held) into the movements, settled on `data`.
    void liquida(db::Table& pagar, const QDate& data);
    // Runs `acao` on each title the cheque links, its payable row held (in edit) and asked again when held
    // elsewhere. `fora`, when given, is told why the cheque cannot pay a title (no longer open, or paid by another
    // cheque), checked under the row's lock, and `acao` skips it; without it a title no longer open is left.
    void cadaTitulo(const std::function<void(int cod, const QString& motivo)>& fora,
                    const std::function<void(db::Table& pagar)>& acao);
    // Runs a write on a row another workstation may hold: a lock conflict asks `mensagem` + "Tenta novamente ?"
    // (No aborts); any other refusal is undone to the write's mark, logged, and ends the button with the engine's
    // message. The button's unit undoes the rest.
    void comRetentativa(const QString& mensagem, const std::function<void()>& escrita);

    // The status the buttons were last set for, and the titles last listed: what the clerk sees.
    QString statusMostrado_;
    QList<int> titulosMostrados_;
};

}  // namespace finance
