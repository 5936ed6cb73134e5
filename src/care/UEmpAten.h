#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <utility>

#include "care/regras/PesquisaRecepcao.h"
#include "common/FormulariosAbertos.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QButtonGroup;
class QWidget;

namespace common {
class Periodo;
class Premissa;
class Sessao;
}  // namespace common  // namespace common
namespace ui {
class DBGrid;
class Image;
class PageControl;
}  // namespace ui

namespace care {

class LigacoesRecepcao;

// The reception desk: a company and one of its employees (or employees of every company) with their history,
// the new employee, exam, absence and CAT, and a second page searching exam results. The desk writes nothing
// itself: the forms it opens change the main window's shared tables, which it positions first. Every table it
// re-links gets its link back when it ends, whichever way.
class TFrmEmpAtend : public ui::Form, public common::RecepcaoAtendimento {
    Q_OBJECT
public:
    TFrmEmpAtend(ui::Context& context, common::Sessao& sessao);
    ~TFrmEmpAtend() override;

    // Company.
    QLineEdit* EdCodCli = nullptr;
    QPushButton* BtnBuscaCli = nullptr;
    QLineEdit* EdNomeCli = nullptr;
    QLineEdit* EdNroDocto = nullptr;
    QLineEdit* EdFone = nullptr;
    QCheckBox* CheckBPesqGeral = nullptr;
    // Employee search.
    QComboBox* ComboBOrdem = nullptr;
    QLineEdit* EdBusca = nullptr;
    QCheckBox* CheckBParcial = nullptr;
    QLabel* StaticTNomeFunciona = nullptr;
    ui::PageControl* PageCAtend = nullptr;  // "Atendimento", "Resultado Exames"
    ui::DBGrid* DBGridFunciona = nullptr;
    // Actions (reception page only).
    QLabel* LbIncluir = nullptr;
    QPushButton* BtnFuncionario = nullptr;
    QPushButton* BtnExame = nullptr;
    QPushButton* BtnAbsenteismo = nullptr;
    QPushButton* BtnCat = nullptr;
    QPushButton* BtnOk = nullptr;
    // History.
    QWidget* PanelHistorico = nullptr;
    ui::PageControl* PageCHistorico = nullptr;
    ui::DBGrid* DBGridExameCli = nullptr;
    ui::DBGrid* DBGridExameAso = nullptr;
    ui::DBGrid* DBGridAbsentei = nullptr;
    ui::DBGrid* DBGridCat = nullptr;
    // Result filter.
    QButtonGroup* RadioGResultado = nullptr;  // ids: EscolhaResultado
    std::unique_ptr<common::Periodo> Periodo;
    QCheckBox* CheckBDeveLaudo = nullptr;
    QCheckBox* CheckBCobrado = nullptr;
    QLineEdit* EdCodCliRes = nullptr;
    QPushButton* BtnBuscaCliRes = nullptr;
    QLineEdit* EdNomeCliRes = nullptr;
    QPushButton* BtnFiltra = nullptr;
    ui::Image* ImageRecepcao = nullptr;

    // Datasets of the desk (alias connection).
    db::Query QryFuncBusca;
    db::Table TbFuncGeral;
    db::Query QryExameResult;
    db::DataSource DtsFunciona;
    db::DataSource DtsExameCli, DtsExameAso, DtsAbsentei, DtsCat;
    db::DataSource DtsExameResult;

    // common::RecepcaoAtendimento
    const db::DataSource& FonteFuncionario() const override { return DtsFunciona; }
    void NomeFuncionario(const QString& nome) override;

    // Handlers.
    void EdCodCliExit();
    void BtnBuscaCliClick();
    void ComboBOrdemChange();
    void EdBuscaChange();
    void EdBuscaEnter();
    void CheckBPesqGeralClick();
    void CheckBParcialClick();
    void PageCHistoricoChange();
    void PageCAtendChange();
    void DBGridFuncionaDblClick();
    void BtnFuncionarioClick();
    void BtnExameClick();
    void BtnAbsenteismoClick();
    void BtnCatClick();
    void DBGridExameCliDblClick();
    void DBGridExameAsoDblClick();
    void DBGridAbsenteiDblClick();
    void DBGridCatDblClick();
    void BtnFiltraClick();
    void EdCodCliResExit();
    void BtnBuscaCliResClick();
    void BtnOkClick();

    // Puts the main window's company and employee on (codCli, codFunc); false when the employee is absent.
    bool PosicionaFuncionario(int codCli, int codFunc);
    void HabilitaBotoesAtend(bool habilita);
    void HabilitaPesquisaFunc(bool habilita);

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;

private:
    enum class LigacaoExameAso { Principal, Funcionario, Resultado };
    void montaEmpresa(QWidget* pagina);
    void montaResultado(QWidget* pagina);
    void montaHistorico();
    void ligaEventos();
    void ligaExameAso(LigacaoExameAso ligacao);
    void ligaAoBalcao(db::Table& tabela);
    void ligaExameCli(db::DataSource* mestre);
    void mostraFonte(db::DataSet* fonte);
    void mostraEmpresaDaLinha();
    void entraGradeFuncionarios();
    void limpaEmpresa();
    void aplicaGeral();
    void posicionaLinha();
    void primeiroHistorico();
    std::optional<std::pair<int, int>> funcionarioDaBusca() const;
    void releHistorico();
    void insereOcorrencia(db::Table& tabela, const char* formulario);
    void abreNaLinha(db::Table& tabela, const char* formulario, const common::Premissa* premissa = nullptr);
    bool escolheEmpresa(db::Table& empresas);
    bool pesquisaGeral() const;
    bool parcial() const;
    bool paginaResultado() const;
    std::optional<int> codigoEmpresa() const;
    db::Table& funciona() const;

    common::Sessao& sessao_;
    std::unique_ptr<LigacoesRecepcao> ligacoes_;
    int codCliLembrado_ = 0;
    ColunaBusca colunaBusca_ = ColunaBusca::Nome;
    bool historicoOculto_ = false;
};

}  // namespace care
