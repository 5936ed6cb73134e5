/*
 * Edits one professional row of the table it is handed: name, NIT, type, council number and an
 * optional signature picture. The code field shows only a preview while the row is new. Tag
 * records whether the real code has been drawn: it is 0 for a new row until VerificaGravacao draws
 * it once with GeraNroSeq, and 1 otherwise. The type changes the council number's caption, and the
 * signature flag enables or greys the picture and its capture button.
 */
#include "registers/UEngenh.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "common/LeImagem.h"
#include "common/BuscaCampos.h"
#include "common/Mensagens.h"
#include "common/NroSeq.h"
#include "common/Sessao.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Image.h"
#include "common/Utf8.h"

namespace registers {

namespace {

using common::u;

}  // namespace

TFrmEngenh::TFrmEngenh(ui::Context& context, common::Sessao& sessao, db::Table& profissionais)
    : FormCadastro(context, sessao, QStringLiteral("FrmEngenh"), profissionais, QStringLiteral("Profissional")),
      EscolheImagem(&common::EscolheArquivoImagem) {
    // Starts as an engineer with a definitive council number and Assinatura "1", which
    // DBCheckBAssinaturaClick treats as capture disabled.
    Padroes = {.valores = {{"TipoRCC", "0"}, {"RCC", "0000000000SP"}, {"TipoEngenh", "0"}, {"Assinatura", "1"}},
               .dtaCad = true};
}

void TFrmEngenh::MontaControles() {
    ui::ControlBuilder b(Painel(), &DtsTabela);
    EdCodEngenh = b.display("EdCodEngenh", u("Código")).width(8);
    b.row();
    DBEdNome = b.field("Nome", "DBEdNome").label(u("Nome")).span(3).as<ui::DBEdit>();
    b.row();
    b.field("NIT", "DBEdNIT").label(u("N I T ( PIS/PASEP )")).mask(QStringLiteral("999.99999.99-9;0; "));
    b.row();
    ComboBTipoEngenh =
        b.combo("TipoEngenh", "ComboBTipoEngenh", {u("Engenheiro"), u("Técnico Segurança"), u("Ergonomista")}, 0)
            .label(u("Tipo"));
    b.row();
    LbRCC = b.field("RCC", "DBEdRCC").label(u("Nº CREA"), "LbRCC").width(15).labelWidget();
    // Beside the council number it qualifies, with no caption of its own.
    ComboBTipoRCC = new ui::DBComboBox(&DtsTabela, QStringLiteral("TipoRCC"), {u("Definitivo"), u("Provisório")}, 0,
                                       Painel());
    ComboBTipoRCC->setObjectName(QStringLiteral("ComboBTipoRCC"));
    b.add(ComboBTipoRCC).beside();
    b.row();
    DBCheckBAssinatura = b.check("Assinatura", "DBCheckBAssinatura", u("Usar assinatura digital"), "0", "1").span(2);
    b.row();
    DBImgAssinatura = new ui::DBImage(&DtsTabela, QStringLiteral("ImgAssinatura"), Painel());
    DBImgAssinatura->setObjectName(QStringLiteral("DBImgAssinatura"));
    DBImgAssinatura->setFixedHeight(70);
    DBImgAssinatura->setFrameShape(QFrame::StyledPanel);
    DBImgAssinatura->setAutoFillBackground(true);
    b.add(DBImgAssinatura).at(0).span(3);
    BtnImgAssinatura = b.button(u("Capturar"), "BtnImgAssinatura").beside().align(Qt::AlignTop);
    BtnImgAssinatura->setToolTip(u("Capturar Assinatura"));
    b.grid()->setColumnStretch(2, 1);
    on(ComboBTipoEngenh, &ui::DBComboBox::userChanged, &TFrmEngenh::ComboBTipoEngenhChange);
    on(DBCheckBAssinatura, &QCheckBox::clicked, &TFrmEngenh::DBCheckBAssinaturaClick);
    on(BtnImgAssinatura, &QPushButton::clicked, &TFrmEngenh::BtnImgAssinaturaClick);
    resize(560, 300);
}

void TFrmEngenh::FormShow() {
    db::Table& t = tabela();
    if (t.State() == db::dsInsert) {
        // Tag 0: no code yet. The number is only displayed here, and the row's CodEngenh is set
        // when VerificaGravacao draws it.
        Tag = 0;
        EdCodEngenh->setText(QString::number(common::NroSeqAtual(sessao(), QStringLiteral("CodEngenh"), false)));
    } else {
        Tag = 1;
        EdCodEngenh->setText(t[QStringLiteral("CodEngenh")].AsString());
    }
    // Tag is set before the base show runs; then the caption and the signature controls are
    // brought in line with the loaded row.
    FormCadastro::FormShow();
    ComboBTipoEngenhChange();
    DBCheckBAssinaturaClick();
}

void TFrmEngenh::ComboBTipoEngenhChange() {
    const int tipo = tabela()[QStringLiteral("TipoEngenh")].AsString().toInt();
    // TipoEngenh 1 gives "Nº SSST MTB", 2 gives "Nº CREFITO", and any other value gives "Nº CREA".
    LbRCC->setText(tipo == 1 ? u("Nº SSST MTB") : tipo == 2 ? u("Nº CREFITO") : u("Nº CREA"));
}

void TFrmEngenh::DBCheckBAssinaturaClick() {
    // Field value "0" means the signature is used. The picture background switches between the
    // Base and Button colours so it looks enabled or greyed.
    const bool usa = tabela()[QStringLiteral("Assinatura")].AsString() == QLatin1String("0");
    BtnImgAssinatura->setEnabled(usa);
    QPalette p = DBImgAssinatura->palette();
    p.setColor(QPalette::Window, palette().color(usa ? QPalette::Base : QPalette::Button));
    DBImgAssinatura->setPalette(p);
}

void TFrmEngenh::BtnImgAssinaturaClick() {
    // The row goes into edit before the chooser opens, so a cancelled choice still leaves it in
    // edit, with no picture change.
    if (tabela().State() == db::dsBrowse)
        tabela().Edit();
    const QString arquivo = EscolheImagem ? EscolheImagem(this) : QString();
    if (arquivo.isEmpty())
        return;
    const QByteArray bytes = common::LeImagem(sessao(), arquivo);
    tabela()[QStringLiteral("ImgAssinatura")].SetAsBytes(bytes);
}

void TFrmEngenh::VerificaGravacao() {
    common::Sessao& s = sessao();
    common::ValidaCampoObrig(s, DBEdNome, u("do Nome."));
    if (Tag == 0) {
        // A failed draw stops the save. Setting Tag to 1 afterwards keeps a second validation of
        // the same row, after a later refusal, from drawing another number.
        if (!common::GeraNroSeq(s, tabela(), QStringLiteral("CodEngenh")))
            throw ui::Abort();
        Tag = 1;
    }
}

}  // namespace registers
