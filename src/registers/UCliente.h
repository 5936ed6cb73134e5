#pragma once

#include <QList>
#include <QString>

#include "common/FormCadastro.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class DBComboBox;
class DBEdit;
class DBGrid;
class DBMemo;
class DBRadioGroup;
class PageControl;
}  // namespace ui

namespace registers {

// The client-company form over the main window's TbClientes and its own companion row (TbCliAdAdm), all
// in the one transaction of the company's connection while the user edits. A new company carries a
// provisional (negative) code until its first save takes the real number and moves every detail row to it.
class TFrmClientes : public common::FormCadastro {
    Q_OBJECT
public:
    TFrmClientes(ui::Context& context, common::Sessao& sessao);
    ~TFrmClientes() override;

    // The form's own tables, each ranged on the company.
    db::Table TbCliAdAdm, TbCliAd, TbCliObs, TbCliObsC, TbTContCli, TbCliDesco, TbCliPPRAP;
    db::DataSource DtsCliAdAdm, DtsCliAd, DtsCliObs, DtsTContCli, DtsTcontato;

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

    // Every table of the form that holds rows of the company (the numbering moves them all).
    QList<db::Table*> TabelasDaEmpresa();
    int CodigoProvisorio() const { return provisorio_; }
    bool Numerada() const { return Tag == 1; }

    void ValidaCliente();
    // The save: checks, numbering, document and head-office rules, the details' posts and, unless the
    // caller posts it itself, the company's.
    void GravaCliente(bool postaEmpresa = true);
    void RadioGTipoDoctoClick(int indice);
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

protected:
    void MontaControles() override;
    void VerificaGravacao() override;
    void FormShow() override;
    void FormClose() override;

private:
    void montaGeral(QWidget* pagina);
    void montaDetalhe(QWidget* pagina);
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
};

}  // namespace registers
