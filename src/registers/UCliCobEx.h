#pragma once

#include <QString>

#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

namespace common {
class Sessao;
}
namespace ui {
class DBGrid;
}

namespace registers {

// The occupational exam kinds of the covered-exams list, in the company form's radio order.
struct TipoExameCoberto {
    const char* filtro;        // rows of the kind
    const char* coberto;       // the kind's covered flag
    const char* rotulo;        // the kind's caption in the dialog and its messages
    const char* planejamento;  // the PCMSO planning's field asking the exam for the kind ("S"/"N")
};
const TipoExameCoberto& TipoExameCobertoDe(int indice);

// The exams a company's contract covers, for one exam kind (CliCobEx): the list, "&Novo" from the exam
// catalog (refused when the PCMSO planning does not ask the exam for the kind), "E&xcluir" (refused for an
// exam of the planning), the covered flag and the price in the grid. Every change puts the company into
// edit, so the company's transaction covers it.
class TFrmCliCobEx : public ui::Form {
    Q_OBJECT
public:
    TFrmCliCobEx(ui::Context& context, common::Sessao& sessao, int tipoExame);
    ~TFrmCliCobEx() override;

    db::Table TbCliCobEx;
    db::Table TbExamesLk;
    db::DataSource DtsCliCobEx;
    QLabel* LbExVovezedezir = nullptr;
    ui::DBGrid* DBGridExames = nullptr;
    QPushButton* BtnNovo = nullptr;
    QPushButton* BtnExcluir = nullptr;
    QPushButton* BtnOk = nullptr;

    void BtnNoCliCobExClick(QPushButton* botao);

protected:
    void FormCreate() override;
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    void novo();
    void exclui();
    bool noPlanejamento(int codExame) const;
    void atualizaExclusao();

    common::Sessao& sessao_;
    const TipoExameCoberto& tipo_;
    bool incluindo_ = false;
};

// "Exames Complementares" of the company's contract page, for the kind its radio buttons chose (0 admission,
// 1 dismissal, 2 change of function, 3 periodic, 4 return to work).
void AbreCliCobEx(common::Sessao& sessao, int tipoExame);

}  // namespace registers
