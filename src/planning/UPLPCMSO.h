#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <memory>

#include "common/FormulariosAbertos.h"
#include "planning/regras/ContextoPlanejamento.h"
#include "planning/regras/ExclusaoPlanejamento.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace common {
class Sessao;
}
namespace db {
class DataSet;
class Table;
}  // namespace db
namespace ui {
class DBGrid;
class LinkLabel;
class PageControl;
}  // namespace ui

namespace planning {

// The planning wizard ("FrmPlanejPCMSO"): the occupational planning of the company form's current company, a
// page per level (place, sectors, functions, risks, agents, exams), each a list of the level's rows under
// the row chosen on the page before. Every change joins the company's transaction: "&Salva e continua" and
// "Salvar e fechar" commit it with the company row, closing without saving rolls it all back. It owns the
// planning context it hands to every dialog it opens.
class TFrmPlanejPCMSO : public ui::Form, public common::AssistentePlanejamento {
    Q_OBJECT
public:
    TFrmPlanejPCMSO(ui::Context& context, common::Sessao& sessao);
    ~TFrmPlanejPCMSO() override;

    ContextoPlanejamento& Contexto() { return *contexto_; }

    // The wizard as the shared handlers see it.
    int PaginaAtiva() const override { return contexto_ ? contexto_->PaginaAtual : 0; }
    void CaptionBloqueioPosto(const QString& caption) override;
    int PostoPlanejado() const override { return contexto_ ? contexto_->CodPostoPlanej : 0; }
    bool ValidadeVencida() const override { return contexto_ && contexto_->VigenciaVencida == 1; }
    QDate FimValidade() const override { return contexto_ ? contexto_->DtaFimVigencia : QDate(); }

    enum Pagina { PgInforme, PgPostoTra, PgSetores, PgFuncao, PgTRisco, PgAgRisco, PgPerExamP };

    ui::PageControl* PageControlPLPCMSO = nullptr;
    db::DataSource DSPlanejar;
    std::array<ui::DBGrid*, 7> Grades{};  // page 0 has none
    std::array<QLabel*, 7> LbTitulos{};
    QLabel* LbInstrucaoSetor = nullptr;

    // Page 0.
    QPushButton* BtnImportarPlanej = nullptr;
    QPushButton* BtnAcoesMetasEmpresa = nullptr;
    QPushButton* BtnBloqPlanej = nullptr;
    // Page 1.
    QRadioButton* RadioBtnMatriz = nullptr;
    QRadioButton* RadioBtnPostoTra = nullptr;
    QLineEdit* EdBuscaPostoTra = nullptr;
    QPushButton* BtnAcoesMetasPosto = nullptr;
    QPushButton* BtnImportarPosto = nullptr;
    QPushButton* BtnBloqPostoTra = nullptr;
    // Pages 2 and 3.
    QPushButton* BtnAssistSetor = nullptr;
    QPushButton* BtnCopiarSetor = nullptr;
    QPushButton* BtnImportarSetor = nullptr;
    QLineEdit* EdBuscaFuncao = nullptr;
    QPushButton* BtnCopiarFuncao = nullptr;
    QPushButton* BtnImportarFuncao = nullptr;
    // "&Editar", "&Novo" and "E&xcluir" of pages 1 to 6, by page.
    std::array<QPushButton*, 7> BtnEditar{}, BtnNovo{}, BtnExcluir{};

    // Bottom bar.
    QPushButton* BtnAnterior = nullptr;
    QPushButton* BtnProximo = nullptr;
    QPushButton* BtnSalvaContinua = nullptr;
    QPushButton* BtnSalvaFecha = nullptr;
    QPushButton* BtnCancela = nullptr;

    // Left panel: the path chosen so far and the validity.
    QWidget* PanelEtapas = nullptr;
    QLabel* ImgEtapas = nullptr;
    QPlainTextEdit* MemoEmpresa = nullptr;
    ui::LinkLabel* LbEmpresa = nullptr;
    std::array<ui::LinkLabel*, 7> LbEtapas{};  // titles of pages 1..5 ("Posto de Trabalho" .. "Agentes de Risco")
    std::array<QLabel*, 7> LbDscEtapas{};      // their descriptions
    QLabel* LbVigencia = nullptr;

    // Navigation.
    void BtnProximoClick(int sentido);
    void MudaPagina();
    void AjustaNavegacao();
    void VaiParaPagina(int pagina);
    void EdBuscaPostoTraChange(const QString& texto);
    void EdBuscaFuncaoChange(const QString& texto);
    void MostraVigencia(const db::DataSet& planejamento);

    // The level buttons.
    void BtnNovoClick(int pagina);
    void BtnEditarClick(int pagina);
    void BtnImportarClick(int tag = 0);  // 1: from the workplace page
    void BtnAssistPlanejClick(int pagina, int subModo);  // the assistant's copy (1) or import (2)

    // The deletes, one unit each.
    void BtnExcluirClick(int pagina);
    void ExcluiPostoTra();
    void ExcluiSetor();
    void ExcluiFuncao();
    void ExcluiRisco();
    void ExcluiAgente();
    void ExcluiExame();

    // The locks of the company's and the current workplace's planning.
    void BtnBloqPlanejClick();
    void BtnBloqPostoTraClick();

    // Saving and leaving.
    void BtnSalvaContinuaClick();
    void BtnSalvaFechaClick();

protected:
    void FormCreate() override;
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    QWidget* montaPagina(int pagina, const QString& titulo, const QString& instrucao);
    void montaPainel();
    void montaBotoes();
    void ligaGrades();
    void ligaCatalogos(bool filtrar);
    ChavePlanejamento chaveAtual(int nivel) const;
    bool temPostos() const;
    bool postosMarcados() const;
    void salvaEmpresa();
    void verificaBloqueio();
    void verificaFuncionarios(const ChavePlanejamento& chave, bool ativo);
    bool riscoProtegido(const ChavePlanejamento& chave) const;
    // A deletion's unit, the company in edit: the lock, the question, then `exclui` undone as a whole on failure.
    void excluiNivel(const std::function<void()>& verifica, const std::function<void()>& exclui);
    void bloqueia(db::Table& linha, QPushButton* botao, const QString& legendaBloquear, const QString& legendaDesbloquear,
                  bool doPosto);
    void recarregaPlanejamento();
    // The rows a level button acts under, as stored now (the company held); see the definition.
    void confereCaminho(int pagina, bool comLinha);
    void releNivel(int pagina);
    void exigeDataBloqueio(const db::DataSet& linha);

    common::Sessao& sessao_;
    common::FormularioEmpresa* empresa_ = nullptr;
    std::unique_ptr<ContextoPlanejamento> contexto_;
    // The picture shown on the left, while its file exists.
    bool imagemPPRA_ = false;
    bool semImagem_ = false;
};

}  // namespace planning
