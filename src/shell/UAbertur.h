#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace db {
struct UpgradeProgress;
}
namespace ui {
class Image;
}

// The splash shown while the main window is being built: the product lettering and, when the program
// folder has it, the entry picture "img/img_entr.jpg". A missing picture leaves the box empty, silently.
// While the start brings an older data folder up to date, reads the billing titles an earlier program left, or waits
// to, a strip below says so.
class TFrmAbertura : public QWidget {
    Q_OBJECT
public:
    explicit TFrmAbertura(const QString& diretorioPrograma, QWidget* parent = nullptr);

    // The tables made again of how many, the one being made and, for a large one, its rows.
    void MostraAtualizacao(const db::UpgradeProgress& progresso);
    // Waiting for another workstation's upgrade (`anteriores` empty), or for the workstations of an earlier version
    // that hold the folder open; either with "Encerrar" to give up.
    void MostraEspera(const QStringList& anteriores);
    // Reading the billing titles an earlier program left: companies read, of how many (all read: the reading is being
    // kept).
    void MostraLeitura(int feitas, int total);
    // Waiting for another workstation's reading of them, named as its session names it; with "Encerrar" to give up.
    void MostraEsperaLeitura(const QString& estacao);
    // "Encerrar" was pressed.
    bool EncerrarPedido() const { return encerrar_; }

    ui::Image* ImageImg_Entr = nullptr;
    QLabel* LbAtualizacao = nullptr;
    QProgressBar* PbAtualizacao = nullptr;
    QPushButton* BtnEncerrar = nullptr;

private:
    void mostraFaixa();
    QWidget* faixa_ = nullptr;
    bool encerrar_ = false;
};
