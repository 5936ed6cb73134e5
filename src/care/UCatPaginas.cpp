// The work-accident report's controls: the header, the five pages and the footer.
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "care/ComboSoLista.h"
#include "care/ListasCAT.h"
#include "care/UCat.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/BuscaCampos.h"
#include "common/PrincDataSets.h"
#include "common/Sessao.h"
#include "common/UCalend.h"
#include "common/Utf8.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Image.h"
#include "platform/ui/PageControl.h"

namespace care {

using common::u;

namespace {

// Enter typed in a code or hour edit does nothing (it neither moves on nor reaches a button).
class EngoleEnterCAT : public QObject {
public:
    using QObject::QObject;

protected:
    // The filter sits on the edit itself, so it sees each key before the edit does. Returning true
    // for Return or Enter consumes the press: the edit never handles it and it never reaches the
    // dialog's default button.
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
                return true;
        }
        // Every other event goes on to the base filter, which leaves it to the edit.
        return QObject::eventFilter(objeto, evento);
    }
};

// The filter is parented to the edit, so it is deleted with it. Each call installs one more
// filter, so call it once per edit.
void engoleEnterCAT(QWidget* edit) { edit->installEventFilter(new EngoleEnterCAT(edit)); }

// An edit of a field of `fonte`, named "DBEd" + the field unless named.
// Room for the whole of `amostra` in an edit, however narrow the columns around it: a date or a code shown cut
// ("0/12/2026") reads as another value.
void cabeTextoCAT(QLineEdit* e, const QString& amostra) {
    // Only the minimum width is set, at the sample's pixel advance in the edit's own font plus 16.
    // A layout may still widen the edit, but no longer narrow it below that.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(amostra) + 16);
}

// Builds a DBEdit bound to `campo` of `fonte` under the grid's parent widget and adds it to the
// builder's grid with its label. With a mask, the edit's minimum width comes from the mask.
// Example: "99999-999;0; " gives the sample "00000-000".
ui::DBEdit* editCAT(ui::ControlBuilder& b, db::DataSource* fonte, const char* campo, const char* rotulo,
                    const char* mascara = nullptr, const char* nome = nullptr) {
    auto* e = new ui::DBEdit(fonte, QString::fromLatin1(campo), b.grid()->parentWidget());
    // calend finds a date edit by the default name "DBEd" + field. An edit built with another name
    // keeps the width the layout gives it.
    e->setObjectName(nome ? QString::fromLatin1(nome) : QStringLiteral("DBEd") + QString::fromLatin1(campo));
    if (mascara) {
        e->SetControlMask(QString::fromLatin1(mascara));
        // The mask's shape with digits in its places: as wide as any code it shows.
        QString amostra = QString::fromLatin1(mascara).section(QLatin1Char(';'), 0, 0);
        for (QChar& c : amostra)
            if (c.isLetterOrNumber() || c == QLatin1Char('#'))
                c = QLatin1Char('0');
        cabeTextoCAT(e, amostra);
    }
    // The pointer is returned so callers that need the edit later can keep it; the rest are
    // reached only through their data source.
    b.add(e, u(rotulo));
    return e;
}

// Same placement and naming as editCAT, but with no mask or width sample; SetPhone takes the
// mask's place.
ui::DBEdit* foneCAT(ui::ControlBuilder& b, db::DataSource* fonte, const char* campo, const char* rotulo) {
    auto* e = new ui::DBEdit(fonte, QString::fromLatin1(campo), b.grid()->parentWidget());
    e->setObjectName(QStringLiteral("DBEd") + QString::fromLatin1(campo));
    e->SetPhone(true);
    b.add(e, u(rotulo));
    return e;
}

// The items come from ItensCAT for the given list. The name is passed explicitly, unlike editCAT.
ui::DBComboBox* comboCAT(ui::ControlBuilder& b, db::DataSource* fonte, const char* campo, const char* nome,
                         const char* rotulo, ListaCAT lista) {
    auto* c = new ui::DBComboBox(fonte, QString::fromLatin1(campo), ItensCAT(lista), 0, b.grid()->parentWidget());
    c->setObjectName(QString::fromLatin1(nome));
    b.add(c, u(rotulo));
    return c;
}

// An address in two rows: street and district; post code, city, state and phone.
struct CamposEnderecoCAT {
    // Field names as C strings: they must stay valid until enderecoCAT returns, since each one is
    // read only while its edit is built.
    const char *endereco, *bairro, *cep, *cidade, *uf, *fone;
};

// Leaves the builder on the second row. Callers start a new row afterwards.
void enderecoCAT(ui::ControlBuilder& b, db::DataSource* fonte, const CamposEnderecoCAT& c) {
    editCAT(b, fonte, c.endereco, "Endereço");
    editCAT(b, fonte, c.bairro, "Bairro");
    b.row();
    editCAT(b, fonte, c.cep, "CEP", "99999-999;0; ");
    editCAT(b, fonte, c.cidade, "Município");
    editCAT(b, fonte, c.uf, "UF");
    foneCAT(b, fonte, c.fone, "Telefone");
}

}  // namespace

// Builds the three controls of a code and returns them together. The code edit is masked when a
// mask is given; the description is a display beside it spanning three columns, followed by the
// "Busca" button. The caller stores the result in a member, and each lambda holds its own copy of
// `c`.
CodigoCAT TFrmCat::codigo(ui::ControlBuilder& b, db::DataSource* fonte, CodigoCAT::Tipo tipo, const char* campo,
                          const char* rotulo, const char* sufixo, const char* mascara) {
    CodigoCAT c;
    c.tipo = tipo;
    c.campo = QString::fromLatin1(campo);
    c.DBEdCodigo = editCAT(b, fonte, campo, rotulo, mascara);
    // Enter is swallowed, so editingFinished fires only when focus leaves the edit. CodigoExit
    // therefore runs once per exit, not also on a key.
    engoleEnterCAT(c.DBEdCodigo);
    c.EdDescricao = b.display(QStringLiteral("EdDsc") + QString::fromLatin1(sufixo)).beside().span(3);
    c.BtnBusca = b.button(QStringLiteral("Busca"), QStringLiteral("BtnBusca") + QString::fromLatin1(sufixo)).beside();
    // The lookups run on leaving the edit and on "Busca"; the copies carry only pointers.
    on(c.DBEdCodigo, &QLineEdit::editingFinished, [this, c] { CodigoExit(c); });
    // "Busca" hands the same copy to CodigoBusca; both handlers see the `tipo` and `campo` fixed
    // here.
    on(c.BtnBusca, &QPushButton::clicked, [this, c] { CodigoBusca(c); });
    return c;
}

// Must be called after the date edit it belongs to exists. Otherwise the findChild lookup misses
// it and the date is not widened.
QPushButton* TFrmCat::calend(ui::ControlBuilder& b, db::DataSource* fonte, const char* campo, const char* sufixo) {
    // The date it stands beside is shown whole.
    if (auto* data = b.grid()->parentWidget()->findChild<QLineEdit*>(QStringLiteral("DBEd") + QString::fromLatin1(campo)))
        cabeTextoCAT(data, QStringLiteral("00/00/0000"));
    // "Calend" is packed beside the date. Its object name is "BtnCalend" + field, e.g.
    // "BtnCalendDtaEmissao".
    QPushButton* botao =
        b.button(QStringLiteral("Calend"), QStringLiteral("BtnCalend") + QString::fromLatin1(campo)).packed();
    // The DataSet is taken once, while the form is built. The field is looked up by name on every
    // click, so it follows the row current at that moment.
    db::DataSet* linha = fonte->DataSet();
    on(botao, &QPushButton::clicked, [this, linha, campo = QString::fromLatin1(campo), sufixo = u(sufixo)] {
        // The row goes through common::MestreEmEdicao before the date dialog writes into the
        // field.
        common::MestreEmEdicao(*linha);
        common::PedeDataCampo(sessao_.Contexto(), sessao_.Relogio(), linha->FieldByName(campo), sufixo);
    });
    return botao;
}

// Two header rows in their own widget, appended to `pai`'s layout. FormCreate gives the form its
// QVBoxLayout before calling this, so layout() is not null here.
void TFrmCat::montaCabecalho(QWidget* pai) {
    auto* caixa = new QWidget(pai);
    ui::ControlBuilder b(caixa);
    DBEdNroCAT = editCAT(b, &DtsCat, "NroCAT", "Número da CAT");
    DBEdDtaEmissao = editCAT(b, &DtsCat, "DtaEmissao", "Dt. Emissão");
    // The suffix is passed to PedeDataCampo with the field, e.g. " da Emissão da CAT".
    BtnDtaEmissao = calend(b, &DtsCat, "DtaEmissao", " da Emissão da CAT");
    DBComboBEmitente = comboCAT(b, &DtsCat, "Emitente", "DBComboBEmitente", "Emitente", ListaCAT::Emitente);
    DBComboBTipoCAT = comboCAT(b, &DtsCat, "TipoCAT", "DBComboBTipoCAT", "Tipo da CAT", ListaCAT::TipoCAT);
    b.row();
    // The death date lives in the details source DtsCatAd, not in the report row, like the e-mail
    // beside it.
    DBEdDtaObito = editCAT(b, &DtsCatAd, "DtaObito", "Data Óbito");
    BtnDtaObito = calend(b, &DtsCatAd, "DtaObito", " Óbito");
    DBEdEmailEmitente = editCAT(b, &DtsCatAd, "Email_Emitente", "E-mail do emitente");
    b.text(QStringLiteral("LbPrevidencia"), u("PREVIDÊNCIA SOCIAL\nInstituto Nacional do Seguro Social")).beside();
    ImagePrevidencia = new ui::Image(caixa);
    ImagePrevidencia->setObjectName(QStringLiteral("ImagePrevidencia"));
    // The picture's size is fixed, so it does not stretch with the header row.
    ImagePrevidencia->setFixedSize(60, 40);
    b.add(ImagePrevidencia).beside();
    pai->layout()->addWidget(caixa);
}

// Employer page: name, document type and number, CNAE, then the address, all in DtsCatAd.
QWidget* TFrmCat::montaEmpregador() {
    QWidget* pagina = PageCCat->AddPage(QStringLiteral("Empregador"));
    ui::ControlBuilder b(pagina);
    DBEdNomeEmpregador = editCAT(b, &DtsCatAd, "Nome_Empregador", "Razão Social / Nome");
    b.row();
    DBRGTipoDocto = b.add(new ui::DBRadioGroup(QStringLiteral("Tipo Documento"), pagina));
    DBRGTipoDocto->setObjectName(QStringLiteral("DBRGTipoDocto"));
    // The three captions are stored in TipoDocto_Empregador as "0", "1" and "2": CPF is "0", CNPJ
    // "1", CEI "2".
    DBRGTipoDocto->SetItems({QStringLiteral("CPF"), QStringLiteral("CNPJ"), QStringLiteral("CEI")},
                            {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    DBRGTipoDocto->SetDataSource(&DtsCatAd);
    DBRGTipoDocto->SetDataField(QStringLiteral("TipoDocto_Empregador"));
    // Built directly rather than through editCAT, so it has no mask or width sample. Its label
    // widget is kept in LbNroDocto and starts as "Nº do CNPJ".
    DBEdNroDocto = new ui::DBEdit(&DtsCatAd, QStringLiteral("NroDocto_Empregador"), pagina);
    DBEdNroDocto->setObjectName(QStringLiteral("DBEdNroDocto"));
    LbNroDocto = b.add(DBEdNroDocto, u("Nº do CNPJ")).labelWidget();
    // Only a user's choice calls TipoDoctoChange.
    on(DBRGTipoDocto, &ui::DBRadioGroup::userChanged, [this](int) { TipoDoctoChange(); });
    b.row();
    // The mask sample "0000-0" sets the CNAE edit's width.
    CNAE = codigo(b, &DtsCatAd, CodigoCAT::CNAE, "CodCNAE_Empregador", "CNAE", "CNAE", "9999-9;0; ");
    b.row();
    enderecoCAT(b, &DtsCatAd, {"Endereco_Empregador", "Bairro_Empregador", "CEP_Empregador", "Cidade_Empregador",
                               "UF_Empregador", "Fone_Empregador"});
    return pagina;
}

// Employee page. Name and birth date are plain displays with no field; sex is a ComboSoLista with
// no field of its own. The remaining controls split between DtsFuncComp, DtsCatAd and DtsCat.
QWidget* TFrmCat::montaAcidentado() {
    QWidget* pagina = PageCCat->AddPage(QStringLiteral("Acidentado"));
    ui::ControlBuilder b(pagina);
    EdNomeFuncionario = b.display(QStringLiteral("EdNomeFuncionario"), QStringLiteral("Nome")).span(3);
    EdDtaNasc = b.display(QStringLiteral("EdDtaNasc"), QStringLiteral("Nascimento"));
    ComboBSexo = new ComboSoLista(pagina);
    ComboBSexo->setObjectName(QStringLiteral("ComboBSexo"));
    ComboBSexo->addItems(ItensCAT(ListaCAT::Sexo));
    b.add(ComboBSexo, QStringLiteral("Sexo"));
    // activated fires only on a user's pick, not when the index is set in code, so
    // ComboBSexoChange sees only user changes.
    on(ComboBSexo, &QComboBox::activated, &TFrmCat::ComboBSexoChange);
    b.row();
    // The mother's name is written to the employee's complementary data (DtsFuncComp), not to the
    // report's details.
    DBEdNomeMae = editCAT(b, &DtsFuncComp, "NomeMae", "Nome da Mãe", nullptr, "DBEdNomeMae");
    DBComboBEstCivil = comboCAT(b, &DtsCatAd, "EstCivil", "DBComboBEstCivil", "Estado Civil", ListaCAT::EstCivil);
    b.row();
    DBComboBGrauInstrucao =
        comboCAT(b, &DtsCatAd, "GrauInstrucao", "DBComboBGrauInstrucao", "Grau de Instrução", ListaCAT::GrauInstrucao);
    editCAT(b, &DtsCatAd, "Remuneracao", "Remuneração");
    b.row();
    editCAT(b, &DtsCatAd, "Ctps", "CTPS");
    editCAT(b, &DtsCatAd, "CtpsSerie", "Série");
    editCAT(b, &DtsCatAd, "CtpsDtaEmissao", "Emissão");
    BtnDtaCtps = calend(b, &DtsCatAd, "CtpsDtaEmissao", " de Emissão da CTPS");
    editCAT(b, &DtsCatAd, "CtpsUF", "UF");
    b.row();
    editCAT(b, &DtsCatAd, "NroRG", "RG");
    editCAT(b, &DtsCatAd, "RGDtaEmissao", "Emissão");
    BtnDtaRG = calend(b, &DtsCatAd, "RGDtaEmissao", " de Emissão do RG");
    editCAT(b, &DtsCatAd, "RGOrgaoExp", "Órgão Exp.");
    editCAT(b, &DtsCatAd, "RGUF", "UF");
    b.row();
    // The NIT edit is as wide as "000.00000.00-0".
    editCAT(b, &DtsCatAd, "NIT", "PIS/PASEP/NIT", "999.99999.99-9;0; ");
    b.row();
    enderecoCAT(b, &DtsCatAd, {"Endereco", "Bairro", "Cep", "Cidade", "UF", "Fone"});
    b.row();
    // Filiation, retirement and work area are stored in the report row (DtsCat).
    DBComboBFiliacao =
        comboCAT(b, &DtsCat, "Filiacao", "DBComboBFiliacao", "Filiação à Previdência Social ", ListaCAT::Filiacao);
    DBComboBAposentado = comboCAT(b, &DtsCat, "Aposentado", "DBComboBAposentado", "Aposentado?", ListaCAT::Aposentado);
    DBComboBAreaTrabalho =
        comboCAT(b, &DtsCat, "AreaTrabalho", "DBComboBAreaTrabalho", "Área de Trabalho", ListaCAT::AreaTrabalho);
    b.row();
    CBO = codigo(b, &DtsCat, CodigoCAT::CBO, "CodCBO", "CBO", "CBO", "9999-99;0; ");
    BtnCBODetalhe = b.button(QStringLiteral("CBO detalhe"), QStringLiteral("BtnCBODetalhe")).beside();
    // Opens TbCBO on the code's trimmed text as the edit holds it now; an empty edit passes an
    // empty key.
    on(BtnCBODetalhe, &QPushButton::clicked, [this] {
        common::EditaPorChave(sessao_, sessao_.Catalogos().TbCBO, QString(), CBO.DBEdCodigo->Text().trimmed(), 3);
    });
    return pagina;
}

// Accident page. Date, hour, type, leave, place, police record and death go in DtsCat; place
// detail, company, body part, agent and situation go in DtsCatAd.
QWidget* TFrmCat::montaAcidente() {
    QWidget* pagina = PageCCat->AddPage(u("Acidente ou Doença"));
    ui::ControlBuilder b(pagina);
    DBEdDtaAcidente = editCAT(b, &DtsCat, "DtaAcidente", "Data do Acidente");
    BtnDtaAcidente = calend(b, &DtsCat, "DtaAcidente", " do Acidente");
    DBEdHoraAcidente = editCAT(b, &DtsCat, "HoraAcidente", "Hora", "99:99;1; ");
    DBEdAposHorasTrabalho = editCAT(b, &DtsCatAd, "AposHorasTrabalho", "Após quantas horas de trabalho?", "99:99;1; ");
    // Both hour edits swallow Enter like the code edits.
    for (QWidget* e : {static_cast<QWidget*>(DBEdHoraAcidente), static_cast<QWidget*>(DBEdAposHorasTrabalho)})
        engoleEnterCAT(e);
    b.row();
    DBComboBTipoAcidente = comboCAT(b, &DtsCat, "TipoAcidente", "DBComboBTipoAcidente", "Tipo", ListaCAT::TipoAcidente);
    DBComboBAfastamento =
        comboCAT(b, &DtsCat, "Afastamento", "DBComboBAfastamento", "Houve afastamento?", ListaCAT::Afastamento);
    DBEdDtaUltTrabalho = editCAT(b, &DtsCat, "DtaUltTrabalho", "Último dia Trabalhado");
    BtnDtaUltTrabalho = calend(b, &DtsCat, "DtaUltTrabalho", " do Último dia Trabalhado");
    b.row();
    DBComboBLocalAcidente =
        comboCAT(b, &DtsCat, "LocalAcidente", "DBComboBLocalAcidente", "Local do acidente", ListaCAT::LocalAcidente);
    b.row();
    // No mask, so no width sample is set for this code edit.
    EspecificAcidente = codigo(b, &DtsCatAd, CodigoCAT::EspecificAcidente, "CodEspecificAcidente",
                               "Especificação do local do acidente", "EspecificAcidente", nullptr);
    b.row();
    DBEdEmpresaAcidente = editCAT(b, &DtsCatAd, "Empresa_Acidente", "Empresa");
    DBEdCNPJAcidente = editCAT(b, &DtsCatAd, "CNPJCGC_Acidente", "CNPJ", "99.999.999/9999-99;0; ");
    DBEdCidadeAcidente = editCAT(b, &DtsCatAd, "Cidade_Acidente", "Município");
    DBEdUFAcidente = editCAT(b, &DtsCatAd, "UF_Acidente", "UF");
    b.row();
    ParteCorpo = codigo(b, &DtsCatAd, CodigoCAT::ParteCorpo, "CodParteCorpo", "Parte(s) do corpo atingida(s)",
                        "ParteCorpo", "99.99.99.999;0; ");
    DBComboBLado = comboCAT(b, &DtsCatAd, "LadoAtingido", "DBComboBLado", "Lado", ListaCAT::LadoAtingido);
    b.row();
    AgenteCausador = codigo(b, &DtsCatAd, CodigoCAT::AgenteCausador, "CodAgenteCausador", "Agente causador",
                            "AgenteCausador", "99.99.99.999;0; ");
    b.row();
    SituacaoGeradora = codigo(b, &DtsCatAd, CodigoCAT::SituacaoGeradora, "CodSituacaoGeradora",
                              "Situação geradora", "SituacaoGeradora", "99.99.99.999;0; ");
    b.row();
    DBComboBRegistroPolicial = comboCAT(b, &DtsCat, "RegistroPolicial", "DBComboBRegistroPolicial",
                                        "Houve registro policial?", ListaCAT::RegistroPolicial);
    DBEdNroBOPolicial = editCAT(b, &DtsCatAd, "NroBOPolicial", "Nº do B.O.");
    DBComboBHouveMorte = comboCAT(b, &DtsCat, "HouveMorte", "DBComboBHouveMorte", "Houve morte?", ListaCAT::HouveMorte);
    // Connected here because it needs all four combos, and the header's DBComboBTipoCAT exists by
    // now. For TipoCAT, index 2 enables the death fields and any other index disables them. For
    // HouveMorte, index 0 enables them. Local do acidente and police record only refresh the
    // dependents.
    for (ui::DBComboBox* c : {DBComboBTipoCAT, DBComboBLocalAcidente, DBComboBRegistroPolicial, DBComboBHouveMorte})
        on(c, &ui::DBComboBox::userChanged, [this, c](int i) {
            // `c` tells the lambda which combo fired, since the one lambda body serves all four.
            if (c == DBComboBTipoCAT)
                habilitaObito(i == 2);
            else if (c == DBComboBHouveMorte)
                habilitaObito(i == 0);
            // Runs after habilitaObito on every change of any of the four combos.
            habilitaDependentes();
        });
    return pagina;
}

// Two witnesses, each with a name and an address row, all in DtsCatAd.
QWidget* TFrmCat::montaTestemunhas() {
    QWidget* pagina = PageCCat->AddPage(QStringLiteral("Testemunhas"));
    ui::ControlBuilder b(pagina);
    for (const char* n : {"1", "2"}) {
        // Appends the witness number to a field prefix, e.g. "Nome_Testemunha" and "1" give
        // "Nome_Testemunha1".
        const auto campo = [n](const char* prefixo) { return QByteArray(prefixo) + n; };
        // The names are held in QByteArrays for the whole loop body, so the constData pointers
        // handed to editCAT and enderecoCAT stay valid while those calls read them.
        const QByteArray nome = campo("Nome_Testemunha"), endereco = campo("Endereco_Testemunha"),
                         bairro = campo("Bairro_Testemunha"), cep = campo("Cep_Testemunha"),
                         cidade = campo("Cidade_Testemunha"), uf = campo("UF_Testemunha"), fone = campo("Fone_Testemunha");
        editCAT(b, &DtsCatAd, nome.constData(), (QByteArray("Testemunha ") + n).constData());
        b.row();
        enderecoCAT(b, &DtsCatAd, {endereco.constData(), bairro.constData(), cep.constData(), cidade.constData(),
                                   uf.constData(), fone.constData()});
        b.row();
    }
    return pagina;
}

// Medical-certificate page. Everything except the CID-10 controls is bound to DtsCatAtMed.
QWidget* TFrmCat::montaAtestado() {
    QWidget* pagina = PageCCat->AddPage(u("Atestado Médico"));
    ui::ControlBuilder b(pagina);
    // Unit and doctor codes have no mask and no width sample.
    Unidade = codigo(b, &DtsCatAtMed, CodigoCAT::Unidade, "CodUnidade", "Unidade de atendimento", "Unidade", nullptr);
    b.row();
    Medico = codigo(b, &DtsCatAtMed, CodigoCAT::Medico, "CodMedico", "Médico", "Medico", nullptr);
    b.row();
    DBEdDtaAtestado = editCAT(b, &DtsCatAtMed, "DtaAtestado", "Data");
    BtnDtaAtestado = calend(b, &DtsCatAtMed, "DtaAtestado", " do Atestado");
    DBEdHoraAtestado = editCAT(b, &DtsCatAtMed, "HoraAtestado", "Hora", "99:99;1; ");
    engoleEnterCAT(DBEdHoraAtestado);
    b.row();
    DBComboBHouveInternacao = comboCAT(b, &DtsCatAtMed, "HouveInternacao", "DBComboBHouveInternacao",
                                       "Houve internação?", ListaCAT::HouveInternacao);
    DBEdDuracaoTratamento = editCAT(b, &DtsCatAtMed, "DuracaoTratamento", "Duração provável do tratamento (dias)");
    b.row();
    DBComboBAfastadoTratamento =
        comboCAT(b, &DtsCatAtMed, "AfastadoTratamento", "DBComboBAfastadoTratamento",
                 "Deverá o acidentado afastar-se do trabalho durante o tratamento?", ListaCAT::AfastadoTratamento);
    // Changing "Houve internação?" refreshes the dependent controls.
    on(DBComboBHouveInternacao, &ui::DBComboBox::userChanged, [this](int) { habilitaDependentes(); });
    b.row();
    NaturezaLesao = codigo(b, &DtsCatAtMed, CodigoCAT::NaturezaLesao, "CodNaturezaLesao",
                           "Descrição e natureza da lesão", "NaturezaLesao", "99.99.99.999;0; ");
    b.row();
    // Built directly so the memo can span the whole row; span(-1) is used the same way for the
    // observations.
    DBMemoDiagnostico = new ui::DBMemo(&DtsCatAtMed, QStringLiteral("DiagnosticoProvavel"), pagina);
    DBMemoDiagnostico->setObjectName(QStringLiteral("DBMemoDiagnostico"));
    b.add(DBMemoDiagnostico, u("Diagnóstico provável")).span(-1);
    b.row();
    // CID-10 code and description are displays with no field. Only BtnBuscaCID10Click and
    // BtnExcluiCID10Click act on them.
    EdCID10 = b.display(QStringLiteral("EdCID10"), QStringLiteral("CID-10"));
    EdDscCID10 = b.display(QStringLiteral("EdDscCID10")).beside().span(3);
    BtnBuscaCID10 = b.button(QStringLiteral("Busca"), QStringLiteral("BtnBuscaCID10")).beside();
    BtnExcluiCID10 = b.button(QStringLiteral("Excluir"), QStringLiteral("BtnExcluiCID10")).beside();
    on(BtnBuscaCID10, &QPushButton::clicked, &TFrmCat::BtnBuscaCID10Click);
    on(BtnExcluiCID10, &QPushButton::clicked, &TFrmCat::BtnExcluiCID10Click);
    b.row();
    // A text label spanning the row, kept as PanelNexo.
    PanelNexo = b.text(QStringLiteral("PanelNexo"), u("Nexo Causal com o CNAE da Empregador")).span(-1);
    b.row();
    DBMemoObs = new ui::DBMemo(&DtsCatAtMed, QStringLiteral("Obs"), pagina);
    DBMemoObs->setObjectName(QStringLiteral("DBMemoObs"));
    b.add(DBMemoObs, u("Observações")).span(-1);
    return pagina;
}

// Footer added last to the form's vertical layout, so it sits below the pages. The registration
// date is shown read-only.
void TFrmCat::montaRodape() {
    auto* rodape = new QWidget(this);
    ui::ControlBuilder b(rodape);
    DBEdDtaCad = editCAT(b, &DtsCat, "DtaCad", "Cadastro");
    DBEdDtaCad->SetReadOnly(true);
    EdUsuario = b.display(QStringLiteral("EdUsuario"), u("Usuário"));
    BtnVisualizar = b.button(QStringLiteral("&Visualizar"), QStringLiteral("BtnVisualizar"));
    BtnImprimir = b.button(QStringLiteral("&Imprimir"), QStringLiteral("BtnImprimir"));
    BtnOk = b.button(QStringLiteral("&Confirma"), QStringLiteral("BtnOk"));
    BtnCancelar = b.button(QStringLiteral("C&ancelar"), QStringLiteral("BtnCancelar"));
    // Both print buttons go through Imprime; true previews and false prints.
    on(BtnVisualizar, &QPushButton::clicked, [this] { Imprime(true); });
    on(BtnImprimir, &QPushButton::clicked, [this] { Imprime(false); });
    on(BtnOk, &QPushButton::clicked, &TFrmCat::BtnOkClick);
    // Cancelar only calls Close(); what happens to the open changes is left to FormCloseQuery and
    // FormClose.
    on(BtnCancelar, &QPushButton::clicked, [this] { Close(); });
    layout()->addWidget(rodape);
}

// Order matters here. The layout comes first, because montaCabecalho and montaRodape add to it.
// The five pages are added in tab order: Empregador 0, Acidentado 1, Acidente ou Doença 2,
// Testemunhas 3, Atestado Médico 4. currentChanged is connected last, because adding the first tab
// to a QTabWidget emits it, and PageCCatChange must not run while the form is still being built.
void TFrmCat::FormCreate() {
    SetCaption(u("Vesk - Comunicação de Acidente de Trabalho - CAT"));
    new QVBoxLayout(this);
    montaCabecalho(this);
    PageCCat = new ui::PageControl(this);
    PageCCat->setObjectName(QStringLiteral("PageCCat"));
    this->layout()->addWidget(PageCCat);
    montaEmpregador();
    montaAcidentado();
    montaAcidente();
    montaTestemunhas();
    montaAtestado();
    montaRodape();
    on(PageCCat, &QTabWidget::currentChanged, &TFrmCat::PageCCatChange);
}

}  // namespace care
