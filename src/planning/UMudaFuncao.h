#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "platform/ui/Form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace common {
class Sessao;
}

namespace planning {

class ContextoPlanejamento;

// The move of the employees of a function being deactivated ("FrmMudaFuncao"), opened by the function dialog
// on the company form's current sector and function: a workplace's sub-located employees (their stay ended on
// the final date and a new one opened the next day, or their open stay re-pointed) or the company's active
// employees of the function, to another place, sector and function. The move is one unit inside the
// company's work: a row held by another workstation is asked about, and "Não" undoes all of it; the function
// dialog then saves the deactivation and the company row with it.
class TFrmMudaFuncao : public ui::Form {
    Q_OBJECT
public:
    enum class Procedimento { Finalizando, SemFinalizar, Matriz };
    struct Entrada {
        Procedimento procedimento = Procedimento::Matriz;
        QDate fim;                          // the final date of the stays (finalizing)
        bool historicoHabilitado = false;   // the dialog's "Registra o histórico da exposição nos PPPs"
        bool historico = false;
    };

    TFrmMudaFuncao(ui::Context& context, common::Sessao& sessao, ContextoPlanejamento& contexto, Entrada entrada);

    // A row of the destination lists.
    struct Item {
        int Codigo = 0;
        QString Nome;
    };

    QGroupBox* GBAtual = nullptr;
    QGroupBox* GBNovo = nullptr;
    QLineEdit* EdPostoAtual = nullptr;
    QLineEdit* EdCodSetor = nullptr;
    QLineEdit* EdDscSetor = nullptr;
    QLineEdit* EdCodFuncao = nullptr;
    QLineEdit* EdDscFuncao = nullptr;
    QComboBox* DBLookupCBPostoTra = nullptr;
    QLineEdit* EdEmpresa = nullptr;  // in place of the place list at the company itself
    QComboBox* DBLookupCBSetorTra = nullptr;
    QComboBox* DBLookupCBFuncaoST = nullptr;
    QLabel* LbQtdeFunciona = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

    QList<Item> Postos, Setores, Funcoes;

    void DBLookupCBPostoTraCloseUp();
    void DBLookupCBSetorTraCloseUp();
    void BtnOkClick();

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    bool matriz() const { return entrada_.procedimento == Procedimento::Matriz; }
    int escolhido(QComboBox* lista) const;
    void listaSetores();
    void listaFuncoes();
    void move(int posto, int setor, int funcao);

    common::Sessao& sessao_;
    ContextoPlanejamento& contexto_;
    Entrada entrada_;
    int codPosto_ = 0, codSetor_ = 0, codFuncao_ = 0;  // the function being deactivated
    int postoLista_ = -1, setorLista_ = -1;            // what the sector and function lists were built for
};

}  // namespace planning
