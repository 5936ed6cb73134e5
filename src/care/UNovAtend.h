#pragma once

#include <QList>
#include <QString>

#include "care/regras/NovoAtendimento.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace common {
class Sessao;
}
namespace ui {
class DateEdit;
class LinkLabel;
}  // namespace ui

namespace care {

// The new-exam wizard: the exam type and, where the type allows it, the occupation the exam is for and the
// sublocations it opens, covers or finishes. "&Confirma" makes the attendance (NovoAtendimento.h) and leaves
// the attendance table's tag 1 for the caller, which opens the attendance form; any other end leaves tag 0
// and nothing pending. Each list entry is one row of its list, so two entries of equal text keep their codes.
class TFrmNovAtend : public ui::Form {
    Q_OBJECT
public:
    TFrmNovAtend(ui::Context& context, common::Sessao& sessao);

    QComboBox* ComboBTipoExVovezedezir = nullptr;
    QCheckBox* CheckBExamePostoTra = nullptr;
    QCheckBox* CheckBVaiPostoTra2 = nullptr;
    QCheckBox* CheckBoxSublocacaoFin = nullptr;
    QCheckBox* CheckBSublocacaoFinT = nullptr;
    QGroupBox* PanelSublocacaoFin = nullptr;
    QComboBox* DBLookupCBPostoTraFin = nullptr;
    ui::DateEdit* MaskEdDtaFinal = nullptr;
    QPushButton* BtnDtaFinal = nullptr;
    QGroupBox* PanelNovo = nullptr;
    QLabel* LbLocalDestino = nullptr;
    QComboBox* DBLookupCBPostoTra = nullptr;
    QLineEdit* EdiPostoTraDest = nullptr;
    QCheckBox* CheckBVaiPostoTra = nullptr;
    QCheckBox* CheckBTodosLocais = nullptr;
    QComboBox* DBLookupCBSetorTra = nullptr;
    QComboBox* DBLookupCBFuncaoST = nullptr;
    QLineEdit* EdDscSetor = nullptr;
    QLineEdit* EdDscFuncao = nullptr;
    ui::LinkLabel* LbNoSetor = nullptr;
    ui::LinkLabel* LbNoFuncao = nullptr;
    QGroupBox* PanelAtual = nullptr;
    QLabel* LbLocalOrigem = nullptr;
    QLineEdit* EdPostoTraOrig = nullptr;
    QLineEdit* EdCodSetorOrig = nullptr;
    QLineEdit* EdDscDscSetorOrig = nullptr;
    QLineEdit* EdCodFuncaoOrig = nullptr;
    QLineEdit* EdDscFuncaoOrig = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

    void ComboBTipoExVovezedezirChange();
    void CheckBVaiPostoTra2Click(bool doUsuario);
    void CheckBTodosLocaisClick(bool doUsuario);
    void CheckBVaiPostoTraClick();
    void CheckBExamePostoTraClick();
    void CheckBoxSublocacaoFinClick(bool doUsuario);
    void CheckBSublocacaoFinTClick();
    void BtnDtaFinalClick();
    void BtnOkClick();
    void LbNoCadastroClick(bool setor);

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    // One entry of the workplace list: a workplace, a registered position or an open sublocation.
    struct Local {
        int posto = 0, setor = 0, funcao = 0;
        QString nome, ocupASO, aso, ocupASOSub, dscSetor, dscFuncao;
    };
    enum class ListaLocais { Nenhuma, Postos, Posicoes, Sublocacoes };
    struct Item {
        int posto = 0, codigo = 0;
        QString nome;
    };

    void montaControles();
    bool avulsa() const;
    bool demissional() const;
    bool mudancaFuncao() const;
    void mostraLocais(ListaLocais lista);
    const Local* localEscolhido() const;
    void abreSetores(bool dosPostos, int posto);
    void abreFuncoes();
    void escolheSetor(int setor);
    void escolheFuncao(int funcao);
    void localMudou();
    void setorMudou();
    void funcaoMudou();
    void posicoesDaOcupacao(int setor, int funcao);
    void destinoNosPostos(int setor, int funcao);
    void habilitaExamePostoTra();
    void listaSublocacoes(int escolhida);
    void habilitaListaSublocacoes();
    void mostraDescricoes(bool descricoes);
    void listasDaMatriz();
    static void marca(QCheckBox* caixa, bool marcada);

    common::Sessao& sessao_;
    bool temPostos_ = false;
    QList<SublocacaoAberta> abertas_;
    QList<Local> locais_;
    ListaLocais lista_ = ListaLocais::Nenhuma;
    QList<Local> posicoes_;
    QList<Item> setores_, funcoes_;
    bool modoPosto_ = false;  // the sector lists read a workplace's planning
    int postoSetores_ = 0;
    bool carregando_ = false;
    // The head-office choice kept while "Vai trabalhar direto no Posto de Trabalho" is ticked.
    int setorMatriz_ = 0, funcaoMatriz_ = 0;
};

}  // namespace care
