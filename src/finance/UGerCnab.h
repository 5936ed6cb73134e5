#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>

#include "platform/db/Currency.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;
class QWidget;

namespace common {
class Sessao;
}
namespace report {
class Printing;
}
namespace ui {
class DBGrid;
class LinkLabel;
class MaskEdit;
}  // namespace ui

namespace finance {

// The CNAB wizard: a remittance file of an account's open receivables, or a bank's return file settled against
// them. The caption the form is shown with chooses the mode ("Vesk - Retorno CNAB": return).
class TFrmGerCnab : public ui::Form {
    Q_OBJECT
public:
    TFrmGerCnab(ui::Context& context, common::Sessao& sessao, report::Printing* impressao);
    ~TFrmGerCnab() override;

    static QString CaptionRemessa();
    static QString CaptionRetorno();
    bool ModoRetorno() const;

    db::Table TbCtaBancoAux;
    db::Query QryCtaRec;
    db::DataSource DtsCtaRec;
    db::Table TbArqRM;
    db::DataSource DtsArqRM;
    db::Table TbArqRT;
    db::DataSource DtsArqRT;
    // The account's bank's occurrences, for the grid's "Ocorrência Bancária".
    db::Query QryArOcorre;

    // Filters.
    ui::LinkLabel* LbCtaBanco = nullptr;
    QComboBox* DBLookupCBContaBanco = nullptr;
    QWidget* PanelFiltros = nullptr;
    ui::MaskEdit* MaskEdDtaIni = nullptr;
    ui::MaskEdit* MaskEdDtaFin = nullptr;
    QPushButton* BtnDtaInicio = nullptr;
    QPushButton* BtnDtaFinal = nullptr;
    QLineEdit* EdCodEmpresa = nullptr;
    QLineEdit* EdNomeEmpresa = nullptr;
    QPushButton* BtnBuscaEmpresa = nullptr;
    QComboBox* ComboBOrdem = nullptr;
    ui::LinkLabel* LbFiltraTitulos = nullptr;
    QLabel* ImgBanco = nullptr;
    QTabWidget* PageControl1 = nullptr;
    // Page "Títulos".
    QPushButton* BtnAdicionaTitulo = nullptr;
    QPushButton* BtnAdicionaTodos = nullptr;
    QPushButton* BtnProximo = nullptr;
    ui::DBGrid* DBGridCtaRec = nullptr;
    QLabel* LbQtdeTitulos = nullptr;
    QLabel* LbVlrTotal = nullptr;
    ui::LinkLabel* LbRemoveTitulo = nullptr;
    ui::LinkLabel* LbRemoveTodos = nullptr;
    ui::DBGrid* DBGridArqRM = nullptr;
    // Page "Arquivo Remessa".
    QLineEdit* EdVlrTotal = nullptr;
    QLineEdit* EdQtdeTitulos = nullptr;
    QLineEdit* EdDtaRemessa = nullptr;
    QLabel* LbNomeArquivo = nullptr;
    QLineEdit* EdNomeArquivo = nullptr;
    ui::LinkLabel* LbImprProtocArqRM = nullptr;
    QPushButton* BtnAnterior = nullptr;
    QPushButton* BtnGeraArquivo = nullptr;
    ui::DBGrid* DBGridRemessa = nullptr;
    // Page "Arquivo Retorno".
    QLineEdit* EdArquivo = nullptr;
    QPushButton* BtnBuscaArq = nullptr;
    QPushButton* BtnProcArquivo = nullptr;
    QListWidget* TFileListBRetorno = nullptr;
    ui::DBGrid* DBGridRetorno = nullptr;
    QWidget* PanelRetorno = nullptr;
    QLabel* LbErros = nullptr;
    QComboBox* ComboBHistOcorr = nullptr;
    ui::LinkLabel* LbImprProtocArqRT = nullptr;
    // Bottom bar.
    QLabel* LbRodape = nullptr;
    QPushButton* BtnFechar = nullptr;

    // The open dialog of "&Busca Arquivo" (folder to start in): the chosen path, or empty.
    std::function<QString(const QString&)> EscolheArquivo;

    int CodCtaInt() const;
    QString DscConta() const;
    int Quantidade() const { return quantidade_; }
    db::Currency Total() const { return total_; }
    const QString& PastaRetorno() const { return pastaRetorno_; }

    void MostraFiltros(bool mostra);
    void DBLookupCBContaBancoCloseUp();
    void LbFiltraTitulosClick();
    void EdCodEmpresaExit();
    void BtnBuscaEmpresaClick();
    void BtnDtaInicioClick(ui::MaskEdit* data, const QString& sufixo);
    void BtnAdicionaTituloClick();
    void BtnAdicionaTodosClick();
    void LbRemoveTituloClick();
    void LbRemoveTodosClick();
    void LbCtaBancoClick();
    void BtnProximoClick();
    void BtnAnteriorClick();
    void BtnGeraArquivoClick();
    void LbImprProtocArqRMClick(bool retorno);
    // Return mode.
    void TFileListBRetornoDblClick(QListWidgetItem* item);
    void BtnBuscaArqClick();
    void BtnProcArquivoClick();
    // The return's rows on the screen with their filter and result links, after the whole file or a failure.
    void mostraResultadoRetorno(bool tabela, bool erros);
    void ComboBHistOcorrChange();

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;

private:
    void montaTitulos(QWidget* pagina);
    void montaRemessa(QWidget* pagina);
    void montaRetorno(QWidget* pagina);
    void IncluiTituloRemessa(const db::DataSet& titulo);
    void CriaTabelaRemessa();
    void habilitaBotoes();
    void mostraTotais();
    void removeTodos();
    void listaArquivosRetorno();
    void novoArquivoRetorno();
    QString escolheArquivoRetorno(const QString& pasta);

    common::Sessao& sessao_;
    report::Printing* impressao_;
    QString nomeRM_;
    QString nomeRT_;
    int contaEscolhida_ = 0;
    // The selection's conditions and values as last filtered: "Todos" adds the same rows in one statement.
    QString condicoes_;
    QVariantMap parametros_;
    int quantidade_ = 0;
    db::Currency total_;
    bool arquivoGerado_ = false;
    QString bancoRetorno_;
    QString pastaRetorno_;
    QString dataArquivo_;
    int codCtaIntArquivo_ = 0;
};

}  // namespace finance
