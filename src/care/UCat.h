#pragma once

#include <QString>
#include <QVariant>

#include <memory>

#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace common {
class EventoEncadeado;
class Premissa;
class Sessao;
}
namespace ui {
class ControlBuilder;
class DBComboBox;
class DBEdit;
class DBMemo;
class DBRadioGroup;
class Image;
class PageControl;
}  // namespace ui

namespace care {

class ComboSoLista;

// A code edit with its description and "Busca" on the work-accident report.
struct CodigoCAT {
    enum Tipo { CNAE, CBO, EspecificAcidente, ParteCorpo, AgenteCausador, SituacaoGeradora, Unidade, Medico, NaturezaLesao };
    Tipo tipo = CNAE;
    QString campo;  // the field of the report's row it writes
    ui::DBEdit* DBEdCodigo = nullptr;
    QLineEdit* EdDescricao = nullptr;
    QPushButton* BtnBusca = nullptr;
};

// The work-accident report (CAT) of the main window's current employee: new when the caller left the report
// table in insert, else the current report, browsing until the first change (which needs the right and puts
// the employee row in edit). The report, its details (CATAD, CATAtMed) and the employee's complementary data
// change inside the employee row's transaction. Opened from the employee form or from an absence, the opener
// saves or cancels that transaction; linked to the reception desk's employee source, this window is the
// outermost one and ends it itself on closing: a save commits, anything else rolls back.
// The report shown may be deleted on another workstation meanwhile: whatever the window does with it (a change,
// a print, a search, "&Confirma") reads it again first, and a report gone is refused naming it ("A CAT 2026000111 foi
// excluída em outra estação.") and the window closes, never acting on or showing another report.
class TFrmCat : public ui::Form {
    Q_OBJECT
public:
    TFrmCat(ui::Context& context, common::Sessao& sessao);
    ~TFrmCat() override;

    // Header.
    ui::DBEdit* DBEdNroCAT = nullptr;
    ui::DBEdit* DBEdDtaEmissao = nullptr;
    QPushButton* BtnDtaEmissao = nullptr;
    ui::DBComboBox* DBComboBEmitente = nullptr;
    ui::DBComboBox* DBComboBTipoCAT = nullptr;
    ui::DBEdit* DBEdDtaObito = nullptr;
    QPushButton* BtnDtaObito = nullptr;
    ui::DBEdit* DBEdEmailEmitente = nullptr;
    ui::Image* ImagePrevidencia = nullptr;
    ui::PageControl* PageCCat = nullptr;
    // "Empregador".
    ui::DBEdit* DBEdNomeEmpregador = nullptr;
    ui::DBRadioGroup* DBRGTipoDocto = nullptr;
    QLabel* LbNroDocto = nullptr;
    ui::DBEdit* DBEdNroDocto = nullptr;
    CodigoCAT CNAE;
    // "Acidentado".
    QLineEdit* EdNomeFuncionario = nullptr;
    QLineEdit* EdDtaNasc = nullptr;
    ComboSoLista* ComboBSexo = nullptr;
    ui::DBEdit* DBEdNomeMae = nullptr;
    ui::DBComboBox* DBComboBEstCivil = nullptr;
    ui::DBComboBox* DBComboBGrauInstrucao = nullptr;
    ui::DBComboBox* DBComboBFiliacao = nullptr;
    ui::DBComboBox* DBComboBAposentado = nullptr;
    ui::DBComboBox* DBComboBAreaTrabalho = nullptr;
    QPushButton* BtnDtaCtps = nullptr;
    QPushButton* BtnDtaRG = nullptr;
    CodigoCAT CBO;
    QPushButton* BtnCBODetalhe = nullptr;
    // "Acidente ou Doença".
    ui::DBEdit* DBEdDtaAcidente = nullptr;
    QPushButton* BtnDtaAcidente = nullptr;
    ui::DBEdit* DBEdHoraAcidente = nullptr;
    ui::DBEdit* DBEdAposHorasTrabalho = nullptr;
    ui::DBEdit* DBEdDtaUltTrabalho = nullptr;
    QPushButton* BtnDtaUltTrabalho = nullptr;
    ui::DBComboBox* DBComboBTipoAcidente = nullptr;
    ui::DBComboBox* DBComboBAfastamento = nullptr;
    ui::DBComboBox* DBComboBLocalAcidente = nullptr;
    ui::DBComboBox* DBComboBLado = nullptr;
    ui::DBComboBox* DBComboBRegistroPolicial = nullptr;
    ui::DBComboBox* DBComboBHouveMorte = nullptr;
    ui::DBEdit* DBEdEmpresaAcidente = nullptr;
    ui::DBEdit* DBEdCNPJAcidente = nullptr;
    ui::DBEdit* DBEdCidadeAcidente = nullptr;
    ui::DBEdit* DBEdUFAcidente = nullptr;
    ui::DBEdit* DBEdNroBOPolicial = nullptr;
    CodigoCAT EspecificAcidente, ParteCorpo, AgenteCausador, SituacaoGeradora;
    // "Atestado Médico".
    CodigoCAT Unidade, Medico, NaturezaLesao;
    ui::DBEdit* DBEdDtaAtestado = nullptr;
    QPushButton* BtnDtaAtestado = nullptr;
    ui::DBEdit* DBEdHoraAtestado = nullptr;
    ui::DBComboBox* DBComboBHouveInternacao = nullptr;
    ui::DBEdit* DBEdDuracaoTratamento = nullptr;
    ui::DBComboBox* DBComboBAfastadoTratamento = nullptr;
    ui::DBMemo* DBMemoDiagnostico = nullptr;
    QLineEdit* EdCID10 = nullptr;
    QLineEdit* EdDscCID10 = nullptr;
    QPushButton* BtnBuscaCID10 = nullptr;
    QPushButton* BtnExcluiCID10 = nullptr;
    QLabel* PanelNexo = nullptr;  // "Nexo Causal com o CNAE da Empregador"
    ui::DBMemo* DBMemoObs = nullptr;
    // Footer.
    ui::DBEdit* DBEdDtaCad = nullptr;
    QLineEdit* EdUsuario = nullptr;
    QPushButton* BtnVisualizar = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

    db::Table TbCatAd, TbCatAtMed, TbFuncAd, TbFuncComp;
    db::DataSource DtsCat, DtsCatAd, DtsCatAtMed, DtsFuncComp;

    // Checks and posts the report, its details and the complementary data (and, linked to the reception
    // desk, the employee row: the commit).
    void GravaCAT();
    void BtnOkClick();
    void Imprime(bool visualizar);
    void PageCCatChange(int pagina);
    void CodigoExit(const CodigoCAT& codigo);
    void CodigoBusca(const CodigoCAT& codigo);
    void BtnBuscaCID10Click();
    void BtnExcluiCID10Click();
    void ComboBSexoChange(int indice);
    void TipoDoctoChange();
    // Whether the report is linked to the reception desk's employee source (this window ends the transaction).
    bool LigadoRecepcao() const { return ligadoRecepcao_; }

protected:
    void FormCreate() override;
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    QWidget* montaEmpregador();
    QWidget* montaAcidentado();
    QWidget* montaAcidente();
    QWidget* montaTestemunhas();
    QWidget* montaAtestado();
    void montaCabecalho(QWidget* pai);
    void montaRodape();
    CodigoCAT codigo(ui::ControlBuilder& b, db::DataSource* fonte, CodigoCAT::Tipo tipo, const char* campo,
                     const char* rotulo, const char* sufixo, const char* mascara);
    QPushButton* calend(ui::ControlBuilder& b, db::DataSource* fonte, const char* campo, const char* sufixo);
    void novaCAT();
    void abreDetalhes(int numero);
    void mostraDescricao(const CodigoCAT& codigo);
    void mostraDocto();
    void mostraCID();
    void habilitaObito(bool habilita);
    void habilitaDependentes();
    db::DataSet& linhaDe(const CodigoCAT& codigo);
    db::Table& cat() const;
    db::Table& fun() const;
    // The report as the window shows it (common::Premissa); gone, the window closes.
    common::Premissa premissaCAT();
    // At rest, the report read again before a press decides on it.
    void releCAT();

    common::Sessao& sessao_;
    // Around the report's own edit rule: the report read again once the employee is held.
    std::unique_ptr<common::EventoEncadeado> edicaoConferida_;
    bool sumiu_ = false;
    bool ligadoRecepcao_ = false;
    bool salvo_ = false;
    bool sexoAlterado_ = false;
    QVariant sexoOriginal_;
};

}  // namespace care
