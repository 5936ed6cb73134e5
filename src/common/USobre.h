#pragma once

#include <QString>

#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

namespace ui {
class Image;
}

namespace common {

class Sessao;

// The about box ("&Ajuda" > "Sobre"): the main provider's name and CNPJ, the version with the program file's
// date and time, and the operating system's name.
class TFrmSobre : public ui::Form {
    Q_OBJECT
public:
    // `arquivoPrograma`: the program file whose date and time the version line shows.
    TFrmSobre(ui::Context& context, Sessao& sessao, QString arquivoPrograma);

    db::Table TbPrestadoraL;
    ui::Image* ImageImg_Entr = nullptr;
    QLabel* LbNomeEmpresa = nullptr;
    QLabel* LbNroDocto = nullptr;
    QLabel* LbVersao = nullptr;
    QLabel* LbOS = nullptr;
    QPushButton* Button1 = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;

private:
    Sessao& sessao_;
    QString arquivoPrograma_;
};

// Sobre1Click: the about box, shown modally and freed.
void MostraSobre(Sessao& sessao, const QString& arquivoPrograma);

}  // namespace common
