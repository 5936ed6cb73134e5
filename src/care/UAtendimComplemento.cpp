// The attendance form's sub-location groups of "Complemento": the workplace, sector and function the exam sends
// the employee to, and the open sub-location its release finishes; the attendance's risks and exams follow the
// workplace chosen.
#include "care/UAtendim.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>

#include "care/ComboSoLista.h"
#include "care/regras/BlocoAtendimento.h"
#include "care/regras/ExamesAtendimento.h"
#include "common/BuscaCampos.h"
#include "common/Mensagens.h"
#include "common/PrincDataSets.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/UCalend.h"
#include "common/Utf8.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/os/Clock.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/WaitCursor.h"
#include "registers/regras/BlocoCadastros.h"

namespace care {

namespace {

using common::u;

constexpr int PaginaSublocacao = 7;

// Builds a lookup bound to field campo of the complement row's data source, whose drop-down lists
// the rows of lista keyed by chave and shows mostra. Every lookup built here is set
// ReadOnlyUntilDropDown.
ui::DBLookupComboBox* listaSublocacao(const char* nome, db::DataSource* complemento, const char* campo,
                                      db::DataSource* lista, const char* chave, const char* mostra, QWidget* pai) {
    auto* c = new ui::DBLookupComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->SetDataSource(complemento);
    c->SetDataField(QString::fromLatin1(campo));
    c->SetListSource(lista, QString::fromLatin1(chave), QString::fromLatin1(mostra));
    c->ReadOnlyUntilDropDown = true;
    return c;
}

// A lookup the user may change (window colour, in the tab order) or one only shown (button face).
void editavelSublocacao(ui::DBLookupComboBox* c, bool editavel) {
    c->setEnabled(editavel);
    c->setFocusPolicy(editavel ? Qt::StrongFocus : Qt::NoFocus);
    // A fresh default palette is made on each call, so making a lookup editable again drops the
    // button-coloured base set while it was read-only.
    QPalette cores;
    if (!editavel)
        cores.setColor(QPalette::Base, cores.color(QPalette::Button));
    c->setPalette(cores);
}

}  // namespace

// Prepares the four list queries and builds the two groups into rows linha and linha+1 of the page
// grid. The queries are not opened here: abreListasSublocacao and ComboBSublocacaoFinChange set
// their parameters and open them.
void TFrmAtend::montaSublocacao(QWidget* pagina, QGridLayout* grade, int linha) {
    // All four lists read through the same session connection.
    for (db::Query* q : {&QryPostoTra, &QrySetorTra, &QryFuncaoST, &QryFuncPosFin})
        q->SetDatabaseName(&sessao_.DBConecDBVesk);
    QryPostoTra.Name = QStringLiteral("QryPostoTra");
    // Active workplaces (STATUS '0') of the client given by :CODCLI, ordered by name.
    QryPostoTra.SQL = QStringList{QStringLiteral(
        "SELECT CODCLI, CODPOSTO, NOME, OCUPASO, ASO FROM POSTOTRA WHERE CODCLI = :CODCLI AND STATUS = '0' ORDER BY NOME")};
    QrySetorTra.Name = QStringLiteral("QrySetorTra");
    // Sectors of one workplace of the client, so this list narrows whenever CODPOSTO changes. The
    // join supplies the description shown.
    QrySetorTra.SQL = QStringList{QStringLiteral(
        "SELECT st.CODCLI, st.CODPOSTO, st.CODSETOR, s.DESCRICAO FROM SETORTRA st JOIN SETORES s ON s.CODSETOR = "
        "st.CODSETOR WHERE st.CODCLI = :CODCLI AND st.CODPOSTO = :CODPOSTO AND st.STATUS = '0' ORDER BY s.DESCRICAO")};
    QryFuncaoST.Name = QStringLiteral("QryFuncaoST");
    // Functions of one sector in one workplace, which needs all three codes.
    QryFuncaoST.SQL = QStringList{QStringLiteral(
        "SELECT fs.CODCLI, fs.CODPOSTO, fs.CODSETOR, fs.CODFUNCAO, f.DESCRICAO FROM FUNCAOST fs JOIN FUNCOES f ON "
        "f.CODFUNCAO = fs.CODFUNCAO WHERE fs.CODCLI = :CODCLI AND fs.CODPOSTO = :CODPOSTO AND fs.CODSETOR = :CODSETOR "
        "AND fs.STATUS = '0' ORDER BY f.DESCRICAO")};
    QryFuncPosFin.Name = QStringLiteral("QryFuncPosFin");
    // Sub-locations still open (DtaFinal null) of one occupation with CodPosto 0. The occupation
    // is identified by client, employee, sector, function and start date. The join gives each
    // sub-workplace's name.
    QryFuncPosFin.SQL = QStringList{QStringLiteral(
        "SELECT fp.CODPOSTOSUB, p.NOME FROM FuncPos fp JOIN PostoTra p ON p.CodCli = fp.CodCli AND p.CodPosto = "
        "fp.CodPostoSub WHERE fp.CodCli = :CODCLI AND fp.CodFunc = :CODFUNC AND fp.CodPosto = 0 AND fp.CodSetor = "
        ":CODSETOR AND fp.CodFuncao = :CODFUNCAO AND fp.DtaInicio = :DTAINICIO AND fp.DtaFinal IS NULL ORDER BY p.NOME")};
    // Each query feeds its own data source, which is then passed as the list source of its lookup
    // below.
    DtsPostoTra.SetDataSet(&QryPostoTra);
    DtsSetorTra.SetDataSet(&QrySetorTra);
    DtsFuncaoST.SetDataSet(&QryFuncaoST);
    DtsFuncPosFin.SetDataSet(&QryFuncPosFin);

    auto* sub = new QGroupBox(u("Sublocação - Posto de Trabalho"), pagina);
    sub->setObjectName(QStringLiteral("GroupSublocacao"));
    auto* gs = new QGridLayout(sub);
    ComboBSublocacao = new ComboSoLista(sub);
    ComboBSublocacao->setObjectName(QStringLiteral("ComboBSublocacao"));
    // The item order is what gets stored: the index is written as text to Sublocacao and read back
    // bounded to 0..2.
    ComboBSublocacao->addItems({u("Não Aplicável"), u("Vai trabalhar em um novo Posto de Trabalho"),
                                u("Realizando Exame no Posto de Trabalho")});
    // All three lookups write into the complement row (DtsExClinAd): the chosen workplace, sector
    // and function codes.
    DBLookupCBPostoTra = listaSublocacao("DBLookupCBPostoTra", &DtsExClinAd, "CodPostoSub", &DtsPostoTra, "CODPOSTO",
                                         "NOME", sub);
    DBLookupCBSetorTra = listaSublocacao("DBLookupCBSetorTra", &DtsExClinAd, "CodSetorSub", &DtsSetorTra, "CODSETOR",
                                         "DESCRICAO", sub);
    DBLookupCBFuncaoST = listaSublocacao("DBLookupCBFuncaoST", &DtsExClinAd, "CodFuncaoSub", &DtsFuncaoST,
                                         "CODFUNCAO", "DESCRICAO", sub);
    // Read-only name fields that take the lookups' place when the operation combo is disabled.
    EdiPostoTraSub = ui::displayEdit(QStringLiteral("EdiPostoTraSub"), sub);
    EdDscSetorSub = ui::displayEdit(QStringLiteral("EdDscSetorSub"), sub);
    EdDscFuncaoSub = ui::displayEdit(QStringLiteral("EdDscFuncaoSub"), sub);
    // Bound to OcupASO of the complement row, using the two given stored values. It is enabled
    // only while a workplace code is set.
    DBCheckBOcupASO = new ui::DBCheckBox(u("ASO - Ocupação de Registro"), &DtsExClinAd, QStringLiteral("OcupASO"),
                                         QStringLiteral("0"), QStringLiteral("1"), sub);
    DBCheckBOcupASO->setObjectName(QStringLiteral("DBCheckBOcupASO"));
    gs->addWidget(new QLabel(u("Operação"), sub), 0, 0);
    gs->addWidget(ComboBSublocacao, 0, 1, 1, 2);
    // One grid row per level: label in column 0, lookup in column 1, name field in column 2. Only
    // one of the lookup and the name field is visible at a time.
    const struct {
        const char* rotulo;
        QWidget* lista;
        QWidget* nome;
    } linhas[] = {{"Posto de Trabalho", DBLookupCBPostoTra, EdiPostoTraSub},
                  {"Setor", DBLookupCBSetorTra, EdDscSetorSub},
                  {"Função", DBLookupCBFuncaoST, EdDscFuncaoSub}};
    int l = 1;
    for (const auto& r : linhas) {
        gs->addWidget(new QLabel(u(r.rotulo), sub), l, 0);
        gs->addWidget(r.lista, l, 1);
        gs->addWidget(r.nome, l, 2);
        ++l;
    }
    // After three rows l is 4, so the check box sits under the function row.
    gs->addWidget(DBCheckBOcupASO, l, 1);

    auto* fin = new QGroupBox(u("Finalize Sublocação Anterior"), pagina);
    fin->setObjectName(QStringLiteral("GroupSublocacaoFin"));
    auto* gf = new QGridLayout(fin);
    ComboBSublocacaoFin = new ComboSoLista(fin);
    ComboBSublocacaoFin->setObjectName(QStringLiteral("ComboBSublocacaoFin"));
    ComboBSublocacaoFin->addItems({u("Não Aplicável"), u("Finalize Sublocação no Posto de Trabalho"),
                                   u("Finalize todas as Sublocações em ABERTO")});
    // Offers the open sub-locations from QryFuncPosFin; the CODPOSTOSUB chosen is written to
    // CodPostoFin.
    DBLookupCBPostoTraFin = listaSublocacao("DBLookupCBPostoTraFin", &DtsExClinAd, "CodPostoFin", &DtsFuncPosFin,
                                            "CODPOSTOSUB", "NOME", fin);
    EdiPostoTraFin = ui::displayEdit(QStringLiteral("EdiPostoTraFin"), fin);
    DBEdDtaFinal = new ui::DBEdit(&DtsExClinAd, QStringLiteral("DtaFinal"), fin);
    DBEdDtaFinal->setObjectName(QStringLiteral("DBEdDtaFinal"));
    DBEdDtaFinal->SetControlMask(QStringLiteral("99/99/9999;1; "));
    BtnDtaFinal = ui::namedButton(QStringLiteral("Calend"), QStringLiteral("BtnDtaFinal"), fin);
    gf->addWidget(new QLabel(u("Operação"), fin), 0, 0);
    gf->addWidget(ComboBSublocacaoFin, 0, 1, 1, 3);
    gf->addWidget(new QLabel(u("Posto de Trabalho"), fin), 1, 0);
    gf->addWidget(DBLookupCBPostoTraFin, 1, 1);
    gf->addWidget(EdiPostoTraFin, 1, 2);
    gf->addWidget(new QLabel(u("Data final"), fin), 2, 0);
    gf->addWidget(DBEdDtaFinal, 2, 1);
    gf->addWidget(BtnDtaFinal, 2, 2);

    // The finishing group goes directly under the sub-location group; both span two columns of the
    // page grid.
    grade->addWidget(sub, linha, 0, 1, 2);
    grade->addWidget(fin, linha + 1, 0, 1, 2);

    // activated is emitted only for user choices, so these handlers pass true and write the index
    // to the row. Programmatic index changes in mostraSublocacao are signal-blocked as well.
    on(ComboBSublocacao, &QComboBox::activated, [this] { ComboBSublocacaoChange(true); });
    on(ComboBSublocacaoFin, &QComboBox::activated, [this] { ComboBSublocacaoFinChange(true); });
    // userChanged drives the cascade: a new workplace clears sector and function, and a new sector
    // clears function.
    on(DBLookupCBPostoTra, &ui::DBLookupComboBox::userChanged, &TFrmAtend::postoSubEscolhido);
    on(DBLookupCBSetorTra, &ui::DBLookupComboBox::userChanged, &TFrmAtend::setorSubEscolhido);
    on(BtnDtaFinal, &QPushButton::clicked, &TFrmAtend::BtnDtaFinalClick);
}

// Showing "Complemento": the groups as the attendance holds them, changeable until the release, never for a
// dismissal; the finishing only for an employee who already had an occupation.
void TFrmAtend::mostraSublocacao() {
    // The complement table is opened on demand, because every value below is read from its current
    // row.
    BlocoAtendimento& a = sessao_.Atendimento();
    if (!a.TbExClinAd.Active())
        a.TbExClinAd.Open();
    // Set here and reset at the end of AtualizaSublocacaoAtendimento.
    sublocacaoVisitada_ = true;
    const db::Table& c = a.TbExClinAd;
    {
        const QSignalBlocker b(ComboBSublocacao);
        // toInt gives 0 for empty or non-numeric text, and qBound clamps the result: '' shows item
        // 0 and '5' shows item 2.
        ComboBSublocacao->setCurrentIndex(qBound(0, c[QStringLiteral("Sublocacao")].AsString().toInt(), 2));
    }
    ComboBSublocacao->setEnabled(atend()[QStringLiteral("TipoExVovezedezir")].AsString() != QLatin1String("2") &&
                                 atend()[QStringLiteral("DtaAtestado")].IsNull());
    // The loaded codes are remembered only while the operation can change.
    // AtualizaSublocacaoAtendimento compares against them to decide whether risks and exams must
    // be redone; otherwise the values remembered earlier stay.
    if (ComboBSublocacao->isEnabled()) {
        postoLembrado_ = c[QStringLiteral("CodPostoSub")].Value();
        setorLembrado_ = c[QStringLiteral("CodSetorSub")].Value();
        funcaoLembrada_ = c[QStringLiteral("CodFuncaoSub")].Value();
    }
    // false: this only sets visibility and editability and loads lists or names, without putting
    // the row in edit.
    ComboBSublocacaoChange(false);
    // The check box follows whether a workplace code is stored.
    DBCheckBOcupASO->setEnabled(!c[QStringLiteral("CodPostoSub")].IsNull());
    {
        const QSignalBlocker b(ComboBSublocacaoFin);
        ComboBSublocacaoFin->setCurrentIndex(qBound(0, c[QStringLiteral("SublocacaoFin")].AsString().toInt(), 2));
    }
    // Finishing needs the operation combo to be enabled and the attendance's Exame to be 'S'.
    ComboBSublocacaoFin->setEnabled(ComboBSublocacao->isEnabled() &&
                                    atend()[QStringLiteral("Exame")].AsString() == QLatin1String("S"));
    ComboBSublocacaoFinChange(false);
}

// The lists follow the complement's codes: the company's workplaces, the workplace's sectors, the sector's
// functions, the employee's open sub-locations.
void TFrmAtend::abreListasSublocacao() {
    // Keeps the wait cursor up while three queries reopen in turn.
    ui::WaitCursor espera;
    const db::Table& c = sessao_.Atendimento().TbExClinAd;
    const int codCli = atend()[QStringLiteral("CodCli")].AsInteger();
    // Each query is closed before its parameters are set, so the new values take effect when it
    // opens.
    const auto reabre = [](db::Query& q, const std::function<void()>& parametros) {
        q.Close();
        parametros();
        q.Open();
    };
    // Runs again after every new workplace or sector pick, so the sector and function lists narrow
    // to the codes now in the row.
    reabre(QryPostoTra, [&] { QryPostoTra.ParamByName(QStringLiteral("CODCLI")).SetAsInteger(codCli); });
    reabre(QrySetorTra, [&] {
        QrySetorTra.ParamByName(QStringLiteral("CODCLI")).SetAsInteger(codCli);
        QrySetorTra.ParamByName(QStringLiteral("CODPOSTO")).SetAsInteger(c[QStringLiteral("CodPostoSub")].AsInteger());
    });
    // The codes the lists stand on, to tell a new choice from the same one picked again.
    DBLookupCBPostoTra->setProperty("codigo", c[QStringLiteral("CodPostoSub")].Value());
    DBLookupCBSetorTra->setProperty("codigo", c[QStringLiteral("CodSetorSub")].Value());
    reabre(QryFuncaoST, [&] {
        QryFuncaoST.ParamByName(QStringLiteral("CODCLI")).SetAsInteger(codCli);
        QryFuncaoST.ParamByName(QStringLiteral("CODPOSTO")).SetAsInteger(c[QStringLiteral("CodPostoSub")].AsInteger());
        QryFuncaoST.ParamByName(QStringLiteral("CODSETOR")).SetAsInteger(c[QStringLiteral("CodSetorSub")].AsInteger());
    });
}

// usuario is true only from the combo's activated signal; the row is then put in edit and the
// index stored as text, e.g. the third item stores '2'. When the combo is enabled the lookups
// show, editable only at index 1 or 2. Otherwise the name fields show.
void TFrmAtend::ComboBSublocacaoChange(bool usuario) {
    db::Table& c = sessao_.Atendimento().TbExClinAd;
    if (usuario) {
        c.Edit();
        c[QStringLiteral("Sublocacao")].SetAsString(QString::number(ComboBSublocacao->currentIndex()));
    }
    const bool habilitado = ComboBSublocacao->isEnabled();
    // At index 0 the lookups stay visible but read-only.
    const bool editavel = habilitado && ComboBSublocacao->currentIndex() != 0;
    // The lists are opened only when they will be shown; the disabled state fetches names directly
    // below.
    if (habilitado)
        abreListasSublocacao();
    for (ui::DBLookupComboBox* l : {DBLookupCBPostoTra, DBLookupCBSetorTra, DBLookupCBFuncaoST}) {
        l->setVisible(habilitado);
        editavelSublocacao(l, editavel);
    }
    for (QLineEdit* e : {EdiPostoTraSub, EdDscSetorSub, EdDscFuncaoSub})
        e->setVisible(!habilitado);
    // Names are fetched only when the lookups are hidden and a workplace code is stored.
    if (habilitado || c[QStringLiteral("CodPostoSub")].IsNull())
        return;
    // Returns the first column of the first row, or an empty string when nothing matches.
    const auto nome = [this](const QString& sql, const QVariantList& chave) {
        const auto l = sessao_.Banco().select(sql, chave).rows;
        return l.isEmpty() ? QString() : l.first().first().toString();
    };
    // Each name field is filled only while empty, so later calls keep a name already fetched.
    if (EdiPostoTraSub->text().isEmpty())
        EdiPostoTraSub->setText(nome(QStringLiteral("SELECT Nome FROM PostoTra WHERE CodCli = ? AND CodPosto = ?"),
                                     {atend()[QStringLiteral("CodCli")].Value(), c[QStringLiteral("CodPostoSub")].Value()}));
    if (EdDscSetorSub->text().isEmpty())
        EdDscSetorSub->setText(nome(QStringLiteral("SELECT Descricao FROM SETORES WHERE CodSetor = ?"),
                                    {c[QStringLiteral("CodSetorSub")].Value()}));
    if (EdDscFuncaoSub->text().isEmpty())
        EdDscFuncaoSub->setText(nome(QStringLiteral("SELECT Descricao FROM FUNCOES WHERE CodFuncao = ?"),
                                     {c[QStringLiteral("CodFuncaoSub")].Value()}));
}

// A user choice stores the index as text in SublocacaoFin. The lookup is editable only at index 1,
// and the final date at index 1 or 2.
void TFrmAtend::ComboBSublocacaoFinChange(bool usuario) {
    db::Table& c = sessao_.Atendimento().TbExClinAd;
    if (usuario) {
        c.Edit();
        c[QStringLiteral("SublocacaoFin")].SetAsString(QString::number(ComboBSublocacaoFin->currentIndex()));
    }
    const bool habilitado = ComboBSublocacaoFin->isEnabled();
    const bool editavel = habilitado && ComboBSublocacaoFin->currentIndex() == 1;
    if (habilitado) {
        // The open sub-locations belong to the employee's current row in the registers block. They
        // are keyed by its client, employee, sector, function and start date.
        const db::Table& fun = sessao_.Cadastros().TbFunciona;
        QryFuncPosFin.Close();
        QryFuncPosFin.ParamByName(QStringLiteral("CODCLI")).SetAsInteger(fun[QStringLiteral("CodCli")].AsInteger());
        QryFuncPosFin.ParamByName(QStringLiteral("CODFUNC")).SetAsInteger(fun[QStringLiteral("CodFunc")].AsInteger());
        QryFuncPosFin.ParamByName(QStringLiteral("CODSETOR")).SetAsInteger(fun[QStringLiteral("CodSetor")].AsInteger());
        QryFuncPosFin.ParamByName(QStringLiteral("CODFUNCAO")).SetAsInteger(fun[QStringLiteral("CodFuncao")].AsInteger());
        QryFuncPosFin.ParamByName(QStringLiteral("DTAINICIO")).SetAsDate(fun[QStringLiteral("DtaInicio")].AsDate());
        QryFuncPosFin.Open();
    }
    DBLookupCBPostoTraFin->setVisible(habilitado);
    editavelSublocacao(DBLookupCBPostoTraFin, editavel);
    EdiPostoTraFin->setVisible(!habilitado);
    // The final date can be set for both finishing choices but not for 'Não Aplicável'.
    const bool data = habilitado && ComboBSublocacaoFin->currentIndex() != 0;
    BtnDtaFinal->setEnabled(data);
    common::HabilitaDBEdit(DBEdDtaFinal, data);
    // The workplace name is fetched once: only with the lookup hidden, a CodPostoFin stored and
    // the name field still empty.
    if (habilitado || c[QStringLiteral("CodPostoFin")].IsNull() || !EdiPostoTraFin->text().isEmpty())
        return;
    const auto l = sessao_.Banco()
                       .select(QStringLiteral("SELECT Nome FROM PostoTra WHERE CodCli = ? AND CodPosto = ?"),
                               {atend()[QStringLiteral("CodCli")].Value(), c[QStringLiteral("CodPostoFin")].Value()})
                       .rows;
    EdiPostoTraFin->setText(l.isEmpty() ? QString() : l.first().first().toString());
}

// Another workplace leaves no sector or function of the former one; another sector no function.
void TFrmAtend::postoSubEscolhido() {
    db::Table& c = sessao_.Atendimento().TbExClinAd;
    // Compares with the code recorded by abreListasSublocacao, so picking the same workplace again
    // keeps sector and function.
    if (c[QStringLiteral("CodPostoSub")].Value() == DBLookupCBPostoTra->property("codigo"))
        return;
    c.Edit();
    c[QStringLiteral("CodSetorSub")].Clear();
    c[QStringLiteral("CodFuncaoSub")].Clear();
    // The check box follows whether a workplace is now set, including one cleared in the lookup.
    DBCheckBOcupASO->setEnabled(!c[QStringLiteral("CodPostoSub")].IsNull());
    // Reopening records the new codes for the next comparison and narrows the sector and function
    // lists.
    abreListasSublocacao();
}

void TFrmAtend::setorSubEscolhido() {
    db::Table& c = sessao_.Atendimento().TbExClinAd;
    // Re-picking the recorded sector keeps the chosen function.
    if (c[QStringLiteral("CodSetorSub")].Value() == DBLookupCBSetorTra->property("codigo"))
        return;
    c.Edit();
    c[QStringLiteral("CodFuncaoSub")].Clear();
    abreListasSublocacao();
}

void TFrmAtend::BtnDtaFinalClick() {
    db::Table& c = sessao_.Atendimento().TbExClinAd;
    // The row is put in edit first so the date dialog can write DtaFinal.
    c.Edit();
    common::PedeDataCampo(sessao_.Contexto(), sessao_.Relogio(), c[QStringLiteral("DtaFinal")], u(" Final"));
}

// Checks the required choices. Then, if the operation combo is enabled and the codes differ from
// those remembered, it removes the former workplace's risks and exams and adds the new
// workplace's. Last, it clears a finishing workplace that is no longer asked for.
void TFrmAtend::AtualizaSublocacaoAtendimento() {
    BlocoAtendimento& a = sessao_.Atendimento();
    db::Table& c = a.TbExClinAd;
    // A refusal keeps the user on "Complemento" with the list to fill focused; nothing is deleted or added.
    const auto recusa = [this](QWidget* foco, const char* mensagem) {
        {
            // Signals are blocked so switching the page does not run the page control's change
            // handlers.
            const QSignalBlocker b(PageCAtend);
            PageCAtend->SetActivePageIndex(PaginaSublocacao);
        }
        foco->setFocus();
        sessao_.Msg().MsgAbortaUsuario(u(mensagem));
    };
    const bool sublocacao = ComboBSublocacao->isEnabled();
    const bool escolhida = sublocacao && ComboBSublocacao->currentIndex() != 0;
    // The three codes are required only with an operation other than index 0 and the lookups
    // showing. They are checked in workplace, sector, function order.
    if (escolhida && !DBLookupCBPostoTra->isHidden()) {
        if (c[QStringLiteral("CodPostoSub")].IsNull())
            recusa(DBLookupCBPostoTra, "é obrigatório o preenchimento do Posto de Trabalho.");
        if (c[QStringLiteral("CodSetorSub")].IsNull())
            recusa(DBLookupCBSetorTra, "é obrigatório o preenchimento do Setor no Posto de Trabalho.");
        if (c[QStringLiteral("CodFuncaoSub")].IsNull())
            recusa(DBLookupCBFuncaoST, "é obrigatório o preenchimento do Função no Posto de Trabalho.");
    }
    // The finishing lookup is in use; a workplace is required only at index 1.
    const bool finaliza = ComboBSublocacaoFin->isEnabled() && !DBLookupCBPostoTraFin->isHidden();
    if (finaliza && ComboBSublocacaoFin->currentIndex() == 1 && c[QStringLiteral("CodPostoFin")].IsNull())
        recusa(DBLookupCBPostoTraFin, "é obrigatório o preenchimento do Posto de Trabalho que deseja finalizar a "
                                      "Sublocação.");
    if (sublocacao) {
        // Both tables are opened because they are refreshed or filled below.
        for (db::Table* t : {&a.TbRiscoASO, &a.TbExameAso})
            if (!t->Active())
                t->Open();
        const QVariant posto = c[QStringLiteral("CodPostoSub")].Value();
        const QVariant setor = c[QStringLiteral("CodSetorSub")].Value();
        const QVariant funcao = c[QStringLiteral("CodFuncaoSub")].Value();
        // With index 0 this is always false, so remembered codes are removed and codes still set
        // are cleared. Example: remembered 3/5/7 and chosen 3/5/8 differ, so workplace 3's rows go
        // and rows for 3/5/8 are added.
        const bool mesma = escolhida && posto == postoLembrado_ && setor == setorLembrado_ && funcao == funcaoLembrada_;
        if (!mesma) {
            ui::WaitCursor espera;
            // Nothing is removed when no workplace was remembered, e.g. on a first choice.
            if (!postoLembrado_.isNull()) {
                // The former workplace's risks and exams, with the audiometry recorded for those exams, inside
                // the attendance's transaction: its cancel brings them back.
                AtendimentoEmEdicao();
                db::Connection* conexao = common::ConexaoDe(sessao_.Cadastros().TbFunciona);
                const QVariantList chave{atend()[QStringLiteral("CodCli")].Value(),
                                         atend()[QStringLiteral("CodFunc")].Value(),
                                         atend()[QStringLiteral("CodAtend")].Value(), postoLembrado_};
                // tx is 0 when the employee table gives no connection.
                const db::TxId tx = conexao ? conexao->transaction() : 0;
                const QString onde = QStringLiteral(" WHERE CodCli = ? AND CodFunc = ? AND CodAtend = ? AND CodPosto = ?");
                // Audiometry rows are removed per exam code of the former workplace, before
                // EXAMEASO, because the codes are read from it.
                for (const QVariantList& exame :
                     sessao_.Banco().select(QStringLiteral("SELECT CodExame FROM EXAMEASO") + onde, chave).rows) {
                    // Same client, employee and attendance as the key, with the exam code in place
                    // of the workplace.
                    const QVariantList doExame = chave.mid(0, 3) + QVariantList{exame.value(0)};
                    for (const char* tabela : {"FuncAudi", "AudioObs"})
                        sessao_.Banco().exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(tabela) +
                                                 QStringLiteral(" WHERE CodCli = ? AND CodFunc = ? AND CodAtend = ? AND "
                                                                "CodExame = ?"),
                                             doExame, tx);
                }
                sessao_.Banco().exec(QStringLiteral("DELETE FROM RISCOASO") + onde, chave, tx);
                sessao_.Banco().exec(QStringLiteral("DELETE FROM EXAMEASO") + onde, chave, tx);
                // Refreshed so the grids drop the deleted rows.
                a.TbRiscoASO.Refresh();
                a.TbExameAso.Refresh();
            }
            if (escolhida) {
                const auto aso = sessao_.Banco()
                                     .select(QStringLiteral("SELECT ASO FROM PostoTra WHERE CodCli = ? AND CodPosto = ?"),
                                             {atend()[QStringLiteral("CodCli")].Value(), posto})
                                     .rows;
                // Risks are added only when the workplace's ASO column is '0'; planned exams are
                // added in either case.
                if (!aso.isEmpty() && aso.first().first().toString() == QLatin1String("0"))
                    IncluiRiscosASO(sessao_, posto.toInt(), setor.toInt(), funcao.toInt());
                IncluiExamesPlanejados(sessao_, a.ExamesAtendimento, posto.toInt(), setor.toInt(), funcao.toInt());
            } else if (!posto.isNull() || !setor.isNull() || !funcao.isNull()) {
                // Only codes left set are cleared: a row already without them is not put into edit.
                c.Edit();
                for (const char* campo : {"CodPostoSub", "CodSetorSub", "CodFuncaoSub"})
                    c[QString::fromLatin1(campo)].Clear();
            }
            // Remembered again, so a later run with unchanged codes skips both removal and
            // inclusion.
            postoLembrado_ = c[QStringLiteral("CodPostoSub")].Value();
            setorLembrado_ = c[QStringLiteral("CodSetorSub")].Value();
            funcaoLembrada_ = c[QStringLiteral("CodFuncaoSub")].Value();
        }
    }
    // A finishing workplace left from index 1 is cleared once another index is chosen.
    if (finaliza && ComboBSublocacaoFin->currentIndex() != 1 && !c[QStringLiteral("CodPostoFin")].IsNull()) {
        c.Edit();
        c[QStringLiteral("CodPostoFin")].Clear();
    }
    sublocacaoVisitada_ = false;
}

}  // namespace care
