/*
 * Builds an about dialog in code and fills it each time it is shown. FormCreate lays out a white
 * banner holding an image and the product text, then four labels and an OK button. FormShow opens
 * the provider table narrowed to key 1 and loads the banner image when its file exists. It then
 * fills the labels from that provider's name and document, the program file's date and time, and
 * the operating system's name. FormClose closes the table again, and MostraSobre creates the form
 * and shows it modally.
 */
#include "common/USobre.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Sessao.h"
#include "platform/os/Files.h"
#include "platform/os/OsRelease.h"
#include "platform/ui/Image.h"

namespace common {

// The table gets the session's connection here and only its name and table file; it stays closed
// until FormShow opens it.
TFrmSobre::TFrmSobre(ui::Context& context, Sessao& sessao, QString arquivoPrograma)
    : ui::Form(context, QStringLiteral("FrmSobre")), TbPrestadoraL(&sessao.DBConecDBVesk), sessao_(sessao),
      arquivoPrograma_(std::move(arquivoPrograma)) {
    TbPrestadoraL.Name = QStringLiteral("TbPrestadoraL");
    TbPrestadoraL.SetTableName(QStringLiteral("PRESTADO.DB"));
}

void TFrmSobre::FormCreate() {
    SetCaption(QString::fromUtf8("Vesk® 2008 - Informações Sobre o Sistema"));
    SetBorderStyle(BorderStyle::Dialog);
    auto* layout = new QVBoxLayout(this);

    auto* painel = new QFrame(this);
    painel->setObjectName(QStringLiteral("Panel1"));
    painel->setFrameShape(QFrame::StyledPanel);
    painel->setStyleSheet(QStringLiteral("#Panel1 { background: white; }"));
    auto* faixa = new QHBoxLayout(painel);
    ImageImg_Entr = new ui::Image(painel);
    ImageImg_Entr->setObjectName(QStringLiteral("ImageImg_Entr"));
    ImageImg_Entr->setFixedSize(160, 120);
    faixa->addWidget(ImageImg_Entr);
    auto* letras = new QLabel(QString::fromUtf8(
                                  "<span style='font-size:28pt;font-weight:bold;color:#F29200'>Vesk</span><sup>®</sup> "
                                  "<span style='font-size:20pt;color:gray'>2008</span><br>Versão 2.4<br>"
                                  "<i>Gestão Vovezedezir</i>"),
                              painel);
    letras->setObjectName(QStringLiteral("LbProduto"));
    faixa->addWidget(letras, 1);
    layout->addWidget(painel);

    // Each label is parented to the form and given an object name, so it can be found by that name
    // like the other controls.
    const auto rotulo = [this](const char* nome, const QString& texto) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(QLatin1String(nome));
        return l;
    };
    LbNomeEmpresa = rotulo("LbNomeEmpresa", QString());
    LbNomeEmpresa->setStyleSheet(QStringLiteral("font-weight: bold;"));
    LbNroDocto = rotulo("LbNroDocto", QString());
    LbVersao = rotulo("LbVersao", QString::fromUtf8("Versão 2.4"));
    LbOS = rotulo("LbOS", QString());
    // The labels stack in this order below the banner: name, document, version, then operating
    // system.
    for (QLabel* l : {LbNomeEmpresa, LbNroDocto, LbVersao, LbOS})
        layout->addWidget(l);

    auto* botoes = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    botoes->addStretch(1);
    botoes->addWidget(Button1);
    layout->addLayout(botoes);
    // Enter and Esc are both bound to OK, so either key closes the box with mrOk.
    SetButtonModalResult(Button1, mrOk);
    BindEnter(Button1);
    BindEsc(Button1);
}

void TFrmSobre::FormShow() {
    TbPrestadoraL.Open();
    // With a range from key 1 to key 1, the table's current row is provider 1, and every field
    // read below comes from it.
    TbPrestadoraL.SetRange({1}, {1});
    // The folder and the relative path are joined with no separator, so programFolder must already
    // end with one.
    const QString imagem = sessao_.Pastas().programFolder + QStringLiteral("img/img_sobre.jpg");
    if (QFile::exists(imagem))
        ImageImg_Entr->LoadFromFile(imagem);
    db::Field& documento = TbPrestadoraL[QStringLiteral("NroDocto")];
    // Shown with the mask of its kind: a CPF has eleven digits, a CNPJ fourteen.
    documento.SetEditMask(documento.AsString().size() == 11 ? QStringLiteral("999.999.999-99;0;_")
                                                            : QStringLiteral("99.999.999/9999-99;0;_"));
    LbNomeEmpresa->setText(TbPrestadoraL[QStringLiteral("Nome")].AsString());
    // DisplayText applies the mask chosen above: for example, the fourteen digits 12345678000195
    // show as 12.345.678/0001-95.
    LbNroDocto->setText(QStringLiteral("CNPJ: ") + (documento.IsNull() ? QString() : documento.DisplayText()));
    // When the date is invalid, only the version and the three spaces are shown.
    const QDateTime quando = os::DataArquivo(arquivoPrograma_);
    LbVersao->setText(QString::fromUtf8("Versão 2.4") + QStringLiteral("   ") +
                      (quando.isValid() ? quando.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString()));
    LbOS->setText(os::NomeWindows());
}

// The table is closed on every close and reopened by the next FormShow.
void TFrmSobre::FormClose() { TbPrestadoraL.Close(); }

void MostraSobre(Sessao& sessao, const QString& arquivoPrograma) {
    auto form = ui::Form::create<TFrmSobre>(sessao.Contexto(), sessao, arquivoPrograma);
    form->ShowModal();
}

}  // namespace common
