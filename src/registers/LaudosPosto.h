#pragma once

#include <QString>

namespace common {
class Sessao;
}
namespace db {
class Table;
}

namespace registers {

// The "Outros laudos" page of the workplace form over the company form's TbCliLaudo: the workplace's reports,
// and its three list buttons. Every button first saves a workplace being edited (through the workplace form,
// "FrmPostoTra"); the report itself is edited in TFrmCliLaudo.
class LaudosDoPosto {
public:
    enum class Botao { Novo, Editar, Excluir };

    LaudosDoPosto(common::Sessao& sessao, db::Table& TbCliLaudo);

    // Entering the page: the reports of the workplace, the catalog on reports, services and products.
    void AbrePagina(int codCli, int codPosto);
    // "&Novo", "&Editar" (and the double click on a list with rows), "E&xcluir".
    void BtnNoCliLaudoClick(Botao botao);
    // "&Editar" and "E&xcluir" are enabled when the list has rows.
    bool TemLaudos() const;
    // Leaving the workplace form.
    void FechaPagina();

private:
    common::Sessao& sessao_;
    db::Table& tabela_;
    int codCli_ = 0;
    // The exam catalog's filter before the page narrowed it, given back when the page is left.
    bool filtroGuardado_ = false;
    QString filtroAnterior_;
    bool filtradoAntes_ = false;
};

}  // namespace registers
