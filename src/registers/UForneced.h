#pragma once

#include <QString>

#include <memory>

#include "common/FormCadastro.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBGrid;
class DBRadioGroup;
class PageControl;
}  // namespace ui

namespace common {
class CampoBusca;
class CampoEndereco;
class FaixaDetalhe;
enum class ModoDetalhe;
}  // namespace common

namespace registers {

// A supplier's price table (services of an engineering firm, exams of a laboratory): rows come from "&Novo"
// only and are stored at once; value edits and deletions are stored at "&Confirma". An apply the engine
// refuses reaches the user with its message and keeps every change.
struct TabelaPrecosFornecedor {
    db::Query Qry;
    db::ClientDataSet Cds;
    db::DataSource Dts{&Cds};
    ui::DBGrid* Grid = nullptr;
    QPushButton* BtnNovo = nullptr;
    QPushButton* BtnExcluir = nullptr;
    QLineEdit* EdPesquisa = nullptr;
    QString campoFornecedor, campoExame, campoValor, campoData, campoDescricao;
    bool incluindo = false;
};

// The supplier register: engineering and safety firms with their professionals and service prices,
// laboratories with their exam prices.
class TFrmForneced : public common::FormCadastro {
    Q_OBJECT
public:
    TFrmForneced(ui::Context& context, common::Sessao& sessao);
    ~TFrmForneced() override;

    db::Table TbEngenh;
    db::DataSource DtsEngenh;
    TabelaPrecosFornecedor ForServ, ExamLab;

    ui::PageControl* PageCForneced = nullptr;
    QLineEdit* EdCodFor = nullptr;
    ui::DBEdit* DBEdNome = nullptr;
    ui::DBRadioGroup* RadioGTipoDocto = nullptr;
    QLabel* LbNroDocto = nullptr;
    QLabel* LbNroRG_IE = nullptr;
    ui::DBEdit* DBEdNroDocto = nullptr;
    ui::DBCheckBox* DBCheckBEng = nullptr;
    ui::DBCheckBox* DBCheckBLabor = nullptr;
    ui::DBEdit* DBEdCodRamoAtiv = nullptr;
    QLineEdit* EdRamoAtiv = nullptr;
    QPushButton* BtnBuscaRamoAtiv = nullptr;
    QLineEdit* EdUsuario = nullptr;
    ui::DBGrid* DBGridEngenh = nullptr;
    QPushButton* BtnNoEngenh = nullptr;
    QPushButton* BtnEdEngenh = nullptr;
    QPushButton* BtnExEngenh = nullptr;
    ui::DBComboBox* ComboBCustoPPRA = nullptr;

    std::unique_ptr<common::CampoEndereco> Email, HomePage;
    std::unique_ptr<common::CampoBusca> RamoAtiv;
    std::unique_ptr<common::FaixaDetalhe> Profissionais;


    void RadioGTipoDoctoEnter();
    void RadioGTipoDoctoClick(int indice);
    void DBCheckBEngClick();
    void BtnNoEngenhClick(common::ModoDetalhe modo);
    void BtnNoPrecoClick(TabelaPrecosFornecedor& tabela, common::ModoDetalhe modo);

protected:
    void MontaControles() override;
    void VerificaGravacao() override;
    void FormShow() override;
    void FormClose() override;

private:
    void montaDetalhe(QWidget* pagina);
    void montaProfissionais(QWidget* pagina);
    void montaPrecos(QWidget* pagina, TabelaPrecosFornecedor& tabela, const QString& sql);
    void abreDetalhes();
    void aplicaTipoDocto(int tipo);
    void gravaCedo();
    void grava();
    void aplica(TabelaPrecosFornecedor& tabela);
    void atualizaBotoes();
    int codigo() const;

    bool engenhariaAbertura_ = false;
    int tipoLembrado_ = -1;
    QString doctoLembrado_;
    QString doctoAbertura_;
    bool armado_ = false;
};

}  // namespace registers
