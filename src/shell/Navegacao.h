#pragma once

#include <QObject>
#include <QString>

#include "common/CoresBrowse.h"
#include "shell/NavegacaoNos.h"

class QBoxLayout;
class QFrame;
class QLabel;
class QPushButton;
class QTreeWidgetItem;
class QWidget;
class TFrmPrinc;
namespace db {
class DataSource;
class Table;
}
namespace ui {
class DBGrid;
}

namespace common {
class ComboOrdem;
class EditMaiusculo;
class Sessao;
}  // namespace common

namespace shell {

struct NoNavegacao;

// The main window's navigation: the fixed tree, the search strip, the read-only browse grid over DSBrow and
// the button strip that hands the selected node to the generic register procedure. Every click rebuilds the
// grid, the order combo and the memo from scratch; the tree selection is the only state. Owned by the main
// window (Qt parent); its widgets live in the main window's client area.
class Navegacao : public QObject {
    Q_OBJECT
public:
    // Fills `frm.wTreeSys` and builds the strips and the grid into `area`, above the background panel.
    Navegacao(TFrmPrinc& frm, QWidget* area, QBoxLayout* layout);

    QFrame* PanelBuscador = nullptr;
    QLabel* LbOdem = nullptr;
    common::ComboOrdem* ComboBoxOrdem = nullptr;
    common::EditMaiusculo* EditBusca = nullptr;
    QPushButton* BtnPesquisaAvanc = nullptr;  // "Pesquisa Avançada": the company register's finder
    ui::DBGrid* DBGridSysBrow = nullptr;
    QFrame* PanelBottom = nullptr;
    QPushButton* BtnEditar = nullptr;
    QPushButton* BtnNovo = nullptr;
    QPushButton* BtnExcluir = nullptr;
    QPushButton* Button2 = nullptr;

    // Handlers, as the event guard runs them (they may end with the silent abort).
    void wTreeSysClick();
    void NavegaArvore();
    void ComboBoxOrdemChange();
    void EditBuscaChange();
    void BtnNovoClick(QPushButton* sender);
    void DBGridSysBrowDblClick();
    void Button2Click();
    void LbCID10Click();
    void BtnPesquisaAvancClick();

    // "Cadastros > Informaçoes Gerais > EPI > ": the captions from the root down, each followed by " > ".
    static QString CaminhoNo(const QTreeWidgetItem* node);

    // Selects a node and runs the click on it (the forms' way back to node 0).
    void SelecionaNo(int indice);
    void MostraGrid();
    void MostraFundo();
    // Node 32 follows the system parameter NFe.
    void AtualizaCaptionNotasFiscais();

    // After a login as another user: nothing of the previous user's register stays on screen or in reach.
    void Reinicia();

    // The table a browse node shows, or nullptr for the others.
    db::Table* TabelaDoNo(int indice) const;
    // The table of the register in the grid, or nullptr.
    db::Table* TabelaSelecionada() const;
    // The node whose register the grid shows (-1: none). The order, the search and the buttons act on it,
    // not on the node the arrow keys may have moved the highlight to since.
    int NoCarregado() const { return carregado_; }

private:
    void montaArvore();
    void montaFaixas(QWidget* area, QBoxLayout* layout);
    void abreBrowse(const NoNavegacao& no);
    void abreFormulario(const NoNavegacao& no);
    const NoNavegacao* noSelecionado() const;

    TFrmPrinc& frm_;
    common::Sessao& sessao_;
    const QList<NoNavegacao> nos_;  // the tree's nodes by absolute index
    common::RegraCor regraCor_ = common::RegraCor::Nenhuma;
    int carregado_ = -1;
    db::DataSource* parametros_ = nullptr;  // follows TbPSystem for the invoice node's caption
};

}  // namespace shell
