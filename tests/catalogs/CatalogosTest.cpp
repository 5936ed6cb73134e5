// The catalogs on the catalog form, opened through the register procedure as the tree and the searches open
// them: every declaration once through the same steps, then what single catalogs add.
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "../common/PrincFixture.h"
#include "catalogs/FormCatalogo.h"
#include "catalogs/RegistraFormularios.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/CadastroAcao.h"
#include "common/NroSeq.h"
#include "common/PrincDataSets.h"
#include "common/Registros.h"
#include "common/UChecdoc.h"
#include "common/Utf8.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/MaskEdit.h"

namespace {

using common::u;

// The generic refusal for a required value that has no message of its own; SUPER is the user
// logged in by SetUp.
const QString Vermelho = u("SUPER, os campos em vermelho são obrigatórios. Favor verificar !");

class Catalogo : public PrincFixture {
protected:
    // Unlike the CID-10 fixture, the forms are registered after the login.
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, "SUPER", "abc", "S");
        logAs("SUPER");
        catalogs::RegistraFormularios(sessao->Fabricas());
    }
    // Runs the register procedure with `passo` as the form's user.
    void abre(int entrada, int modo, const QString& formulario, const std::function<void(ui::Form&)>& passo) {
        // The handler must be queued before CadastroAcao, because the form opens modally inside
        // that call.
        modal.expect(formulario, passo);
        common::CadastroAcao(*sessao, entrada, modo);
        // Nothing left pending proves the expected form actually opened and consumed the handler.
        EXPECT_EQ(modal.pending(), 0);
    }
    // Returns only the first column of each row, in the order the query returns them.
    QVariantList linhas(const QString& sql) {
        QVariantList r;
        for (const auto& row : sessao->Banco().select(sql).rows)
            r << row.first();
        return r;
    }
    // Does not clear the widget, so the text is appended to what is there; tests that replace a
    // value call selectAll first.
    static void digita(QWidget* w, const QString& texto) {
        w->setFocus();
        QTest::keyClicks(w, texto);
    }
    template <class W = QWidget>
    static W* controle(ui::Form& f, const QString& nome) {
        // A missing child is reported as a failure, but the helper still returns the null pointer.
        W* w = f.findChild<W*>(nome);
        EXPECT_TRUE(w) << nome.toStdString();
        return w;
    }
};

// What the catalog descriptions say of each form, written from them and not from the declarations: the name in
// its caption, how it numbers, what it requires in order (the edit and the end of its message; no message: the
// "campos em vermelho" one), the values a new row gets, its stamps and whether it reports how it ended.
struct Esperado {
    // The factory name matched against the declarations; "FrmCadastro.10" style names tell apart
    // several catalogs sharing one form.
    const char* fabrica;
    const char* nome;
    catalogs::Numeracao numeracao;
    // Checked in this order. An entry with an empty field name stands for the list table's own
    // code field.
    std::vector<catalogs::Obrigatorio> obrigatorios;
    // Field and value pairs expected on the saved row; they are compared as text or, when the
    // value reads as a number, numerically.
    std::vector<std::pair<const char*, const char*>> padroes = {};
    // These three flags are the expected stamps: DtaCad set to today, CodUsuario set on a new row,
    // and DtaAlt with CodUsuario set as an alteration stamp.
    bool dtaCad = false;
    bool usuarioNovo = false;
    bool alteracao = false;
    // How the form reports its end through the session's RetornoDialogo; Nao leaves the preset
    // value untouched.
    catalogs::Retorno retorno = catalogs::Retorno::Nao;
};

using N = catalogs::Numeracao;
using R = catalogs::Retorno;
// Refused with "é obrigatório o preenchimento da Descrição."; the third member is the end of that
// message.
const catalogs::Obrigatorio DaDescricao{"Descricao", "DBEdDescricao", "da Descrição."};
// No message ending: refused with the generic Vermelho message.
const catalogs::Obrigatorio DescricaoEmVermelho{"Descricao", "DBEdDescricao"};
// The empty field name means the catalog's campoCodigo; the test types "123456789" into this edit.
const catalogs::Obrigatorio CodigoCat{"", "DBEdCodigo", "do Código."};  // the code field of the list's table

// A numbered catalog whose only required value is the description, with no stamps and no reported
// end.
Esperado codigo(const char* fabrica, const char* nome, std::vector<std::pair<const char*, const char*>> padroes = {}) {
    return {fabrica, nome, N::MaxMaisUm, {DaDescricao}, std::move(padroes)};
}
// An accident-report table: no numbering, and the code and then the description are required, both
// typed by the user.
Esperado tabelaCat(const char* fabrica, const char* nome, std::vector<std::pair<const char*, const char*>> padroes = {}) {
    return {fabrica, nome, N::Nenhuma, {CodigoCat, DaDescricao}, std::move(padroes)};
}
// An abbreviation and a memo description, both refused with the generic message, numbered max + 1,
// and reporting its end.
Esperado abreviado(const char* fabrica, const char* nome, const char* abreviacao) {
    return {fabrica, nome, N::MaxMaisUm, {{abreviacao, "DBEdCodigoAbrev"}, {"Descricao", "DBMemoDescricao"}}, {},
            false, false, false, R::Sim};
}

const std::vector<Esperado>& esperados() {
    // Built once. The vector is never changed afterwards, so the pointers descritos() hands to the
    // parameterised suite stay valid for the whole run.
    static const std::vector<Esperado> e{
        codigo("FrmCadastro.0", "Tipo de Equipamento"),
        codigo("FrmCadastro.1", "EPC"),
        codigo("FrmCadastro.2", "Material Biológico"),
        codigo("FrmCadastro.3", "Fabricante EPI"),
        codigo("FrmCadastro.4", "Via de Penetração"),
        codigo("FrmCadastro.5", "Motivo de Cancelamento do Contrato"),
        codigo("FrmCadastro.6", "Ramo de Atividade"),
        codigo("FrmCadastro.7", "Tipo de Absenteísmo"),
        codigo("FrmCadastro.8", "Especificação do Local do Acidente"),
        codigo("FrmCadastro.9", "Forma de Pagamento"),
        codigo("FrmCadastro.10", "Centro de Custo", {{"Status", "0"}}),
        codigo("FrmCadastro.11", "Histórico de Cheque"),
        tabelaCat("FrmCatTabela.0", "Parte(s) do corpo atingida(s)", {{"Partebilateral", "1"}}),
        // Opened from the agent list: the row belongs to it only.
        tabelaCat("FrmCatTabela.1", "Agente causador", {{"AgenteCausador", "0"}, {"SituacaoGeradora", "1"}}),
        tabelaCat("FrmCatTabela.2", "Descrição e natureza da lesão"),
        {"FrmFuncoesF", "Função", N::Contador, {DescricaoEmVermelho}, {{"Status", "0"}}, true, true, false, R::Sim},
        {"FrmReceitPadrao", "Receituário Padrão", N::MaxMaisUm, {DescricaoEmVermelho}, {}, true, false, true},
        {"FrmEspecialista", "Especialista", N::MaxMaisUm, {DescricaoEmVermelho}, {}, true, false, true},
        {"FrmUnidades", "Unidade de Medida", N::MaxMaisUm, {DaDescricao}, {{"TipoUnidade", "0"}}, true},
        {"FrmTecnicas", "Técnica Utilizada", N::MaxMaisUm, {{"CodTecAbrev", "DBEdCodTecAbrev"}, DescricaoEmVermelho},
         {{"TipoTecnica", "0"}}, false, false, false, R::Sim},
        abreviado("FrmAmostrag", "Amostragem", "CodAmostragem"),
        abreviado("FrmInterpre", "Interpretação", "CodInterpretacao"),
        abreviado("FrmVigencia", "Vigência", "CodVigencia"),
        {"FrmFontGera", "Fonte Geradora", N::MaxMaisUm, {DaDescricao}, {}, true, true, false, R::Sim},
        {"FrmMeioProp", "Meio de Propagação ", N::MaxMaisUm, {DaDescricao}, {}, false, false, false, R::Sim},
        {"FrmEquipamento", "Equipamento", N::MaxMaisUm, {{"Descricao", "DBEdDescricao", "do Nome do Equipamento."}},
         {{"TipoEquipamento", "0"}, {"Status", "0"}}, true, true, false, R::Sim},
        {"FrmEPI", "EPI", N::MaxMaisUm, {{"CA", "DBEdCA"}}, {{"Protecao", "0"}, {"Natureza", "0"}}, true, false, false,
         R::Sim},
        // Opened from the tree the measure's level (the dataset's Tag) is 0.
        {"FrmAcoesMet", "Medida de Controle Proposta", N::MaxMaisUm, {DaDescricao},
         {{"TipoAcoesMet", "0"}, {"Responsavel", "0"}, {"Prioridade", "3"}, {"Status", "0"}}, true, true, false, R::Sim},
        {"FrmExames", "Exame", N::Contador, {DaDescricao}, {{"VlrExame", "0"}, {"VlrCusto", "0"}, {"TipoCadastro", "0"}},
         true, true, false, R::Sim},
        {"FrmRiscos", "Risco", N::Contador, {DaDescricao},
         {{"PPRA", "0"}, {"Exposicao", "0"}, {"PPP", "0"}, {"ImprPCMSO", "0"}, {"ASO", "0"}, {"TipoRisco", "6"}}, true,
         true, false, R::AoFechar},
        {"FrmAgRisco", "Risco - Agente", N::Contador, {DescricaoEmVermelho},
         {{"GrauInsalubridade", "0"}, {"TipoLimite", "0"}, {"TipoMedicao", "0"}, {"TipoExposicao", "0"}, {"GrauRisco", "0"}},
         true, true, false, R::Sim},
        {"FrmCBO", "CBO", N::Nenhuma, {{"Nom_Ocup", "DBEdNom_Ocup", "da Descrição."}}, {}, false, false, false,
         R::AoFechar},
        {"FrmCNAE", "CNAE 2.0 - Código Nacional de Atividade Econômica", N::Nenhuma,
         {{"CodCNAE", "DBEdCodCNAE", "da Classe CNAE."}, {"Descricao", "DBEdDescricao", "da Denominação."}}, {}, true,
         true},
    };
    return e;
}

// The register that opens a declaration (null: opened only by its callers).
const common::Registro* registroDe(const common::Sessao& sessao, const catalogs::Catalogo& c) {
    // A declaration without its own factory name is looked up by its form name. Only registers
    // with a non-negative entrada count, and only their first form is compared.
    const QString fabrica = QString::fromUtf8(c.fabrica ? c.fabrica : c.formulario);
    for (const common::Registro& r : sessao.Registros())
        if (r.entrada >= 0 && r.formularios.first() == fabrica)
            return &r;
    return nullptr;
}

// The same fallback as registroDe, used where only the name is needed.
QString fabricaDe(const catalogs::Catalogo& c) { return QString::fromUtf8(c.fabrica ? c.fabrica : c.formulario); }

TEST(CatalogosDeclarados, AreTheFormsDescribed) {
    QStringList declarados, descritos;
    for (const catalogs::Catalogo& c : catalogs::Catalogos())
        declarados << fabricaDe(c);
    for (const Esperado& e : esperados())
        descritos << QString::fromUtf8(e.fabrica);
    // Both lists are sorted before comparing, so order is irrelevant but every name must appear
    // the same number of times on both sides.
    declarados.sort();
    descritos.sort();
    EXPECT_EQ(declarados, descritos);
}

// Each instance receives a pointer into the static esperados() vector.
class CadaCatalogo : public Catalogo, public ::testing::WithParamInterface<const Esperado*> {};

// New, refused without its required values, saved with them, its number and the new row's values; then viewed
// and left.
TEST_P(CadaCatalogo, IsCreatedCheckedNumberedViewedAndLeft) {
    const Esperado& e = *GetParam();
    const catalogs::Catalogo* declarado = catalogs::CatalogoDaFabrica(QString::fromUtf8(e.fabrica));
    ASSERT_TRUE(declarado) << e.fabrica;
    const catalogs::Catalogo& c = *declarado;
    const common::Registro* registro = registroDe(*sessao, c);
    // Catalogs that no register opens cannot be reached through CadastroAcao, so their instance is
    // skipped instead of failed.
    if (!registro)
        GTEST_SKIP() << "opened by the finance forms";
    const int entrada = registro->entrada;
    db::Table& tabela = c.tabela(*sessao);
    const QString nome = u(e.nome), formulario = QString::fromUtf8(c.formulario);
    const QString campo = QString::fromUtf8(c.campoCodigo);
    // Keeps the name before the first point, so a TableName such as "CID10.DB" becomes "CID10" for
    // the raw SQL below.
    const QString nomeTabela = tabela.TableName().section('.', 0, 0);
    // Preset so that a form that reports nothing leaves 7, which the checks after each form rely
    // on.
    sessao->RetornoDialogo = 7;
    const QString selecao = "SELECT " + campo + " FROM " + nomeTabela;
    // Codes present before the form runs, so the one added row can be isolated later even in
    // tables with first rows.
    const QVariantList antes = linhas(selecao);
    // A code typed in the document check comes first.
    QString digitado;
    // A register with the document pre-step shows FrmChecdoc before the form, so its handler is
    // queued ahead of the form's.
    if (registro->prePasso == common::PrePasso::Documento) {
        if (!tabela.Active())
            tabela.Open();
        // The table is opened first because the code's length comes from its field size; a field
        // of size 6 gets "123456".
        digitado = QStringLiteral("123456789").left(tabela.FieldByName(campo).Size());
        modal.expect("FrmChecdoc", [&](ui::Form& f) {
            auto& d = static_cast<common::TFrmChecdoc&>(f);
            d.MaskEdNroDocto->SetText(digitado);
            ui::press(d.BtnOk);
        });
    }

    abre(entrada, common::CadastroNovo, formulario, [&](ui::Form& f) {
        EXPECT_EQ(f.Caption(), "Vesk - " + nome + " - Incluindo Novo Registro");
        EXPECT_EQ(f.Tag, c.tag);
        // Each required value in its order: refused while empty, then typed.
        for (const catalogs::Obrigatorio& o : e.obrigatorios) {
            // An empty field name resolves to the catalog's code field.
            const QString campoObrig = *o.campo ? u(o.campo) : campo;
            // Only named fields are skipped when already filled. That happens to the code that the
            // document check put on the new row.
            if (*o.campo && !tabela[campoObrig].AsString().isEmpty())
                continue;  // filled before the form (the document check's code)
            messages.expectInfo(o.complemento ? u("SUPER, é obrigatório o preenchimento ") + u(o.complemento) : Vermelho);
            // Pressing OK with the value still empty must show the message and keep the row in
            // insert state.
            ui::press(f.findChild<QAbstractButton*>("BtnOk"));
            EXPECT_EQ(tabela.State(), db::dsInsert);
            // Named fields get "ABC" and the code field gets "123456789", the value the Nenhuma
            // numbering check below expects when no document code was typed.
            digita(controle(f, u(o.controle)), *o.campo ? QStringLiteral("ABC") : QStringLiteral("123456789"));
        }
        ui::press(f.findChild<QAbstractButton*>("BtnOk"));
    });
    // After a new row, Sim reports 1, while Nao and AoFechar leave the preset 7.
    EXPECT_EQ(sessao->RetornoDialogo, e.retorno == catalogs::Retorno::Sim ? 1 : 7);
    // The one row the form added (some tables come with first rows).
    QVariantList codigos = linhas(selecao);
    // removeOne drops one occurrence per earlier code, so what remains are the codes the form
    // added.
    for (const QVariant& v : antes)
        codigos.removeOne(v);
    ASSERT_EQ(codigos.size(), 1);
    const QVariant novo = codigos.first();
    // Without numbering the saved code is the typed one. With max + 1 on an empty table it is 1.
    // Counters or tables with earlier rows only need a positive code.
    if (e.numeracao == catalogs::Numeracao::Nenhuma)
        EXPECT_EQ(novo.toString(), digitado.isEmpty() ? QStringLiteral("123456789") : digitado);
    else if (e.numeracao == catalogs::Numeracao::MaxMaisUm && antes.isEmpty())
        EXPECT_EQ(novo.toInt(), 1);  // max + 1 on an empty table
    else
        EXPECT_GT(novo.toInt(), 0);
    // What a new row gets.
    const auto valor = [&](const QString& f) {
        // Reads one column of the new row by its code; an empty result gives a null QVariant.
        const auto r = sessao->Banco().select("SELECT " + f + " FROM " + nomeTabela + " WHERE " + campo + " = ?", {novo});
        return r.rows.isEmpty() ? QVariant() : r.rows.first().first();
    };
    for (const auto& [f, v] : e.padroes) {
        const QVariant lido = valor(u(f));
        bool numero = false;
        const double esperado = u(v).toDouble(&numero);
        // The numeric branch lets a numeric column match even when its text form differs from the
        // expected string, and a null never matches it.
        EXPECT_TRUE(lido.toString() == u(v) || (numero && !lido.isNull() && lido.toDouble() == esperado))
            << f << ": " << lido.toString().toStdString();
    }
    // Each stamp is checked only on tables that have that field; the expected date comes from the
    // fixture's clock, or a null date when the form does not stamp.
    if (tabela.FindField("DtaCad")) {
        EXPECT_EQ(valor("DtaCad").toDate(), e.dtaCad ? clock.today() : QDate());
    }
    if (tabela.FindField("CodUsuario")) {
        // 1 is SUPER's code from addUser. toInt() of a null reads 0, so an unstamped null column
        // also matches 0.
        EXPECT_EQ(valor("CodUsuario").toInt(), e.usuarioNovo || e.alteracao ? 1 : 0);
    }
    if (tabela.FindField("DtaAlt")) {
        EXPECT_EQ(valor("DtaAlt").isNull(), !e.alteracao);
    }

    // Re-reads the table so the viewing step opens on the saved data.
    tabela.Refresh();
    // CadastroEditar opens the row for viewing in browse state, not for editing.
    abre(entrada, common::CadastroEditar, formulario, [&](ui::Form& f) {
        EXPECT_EQ(f.Caption(), "Vesk - " + nome + " - Visualizando Registro");
        EXPECT_EQ(tabela.State(), db::dsBrowse);
        ui::press(f.findChild<QAbstractButton*>("BtnCancelar"));  // nothing typed: no question
    });
    // Leaving the view reports 2 for Sim and AoFechar. For Nao the 7 preset before the new row is
    // still there.
    EXPECT_EQ(sessao->RetornoDialogo, e.retorno == catalogs::Retorno::Nao ? 7 : 2);
}

std::vector<const Esperado*> descritos() {
    std::vector<const Esperado*> r;
    for (const Esperado& e : esperados())
        r.push_back(&e);
    return r;
}

// Test names replace the point in the factory name, which gtest does not accept in parameter
// names, so "FrmCadastro.10" runs as "FrmCadastro_10".
INSTANTIATE_TEST_SUITE_P(Descritos, CadaCatalogo, ::testing::ValuesIn(descritos()), [](const auto& info) {
    return QString::fromUtf8(info.param->fabrica).replace('.', '_').toStdString();
});

TEST_F(Catalogo, ACounterNumberTakenMeanwhileIsNotTheOneSaved) {
    abre(15, common::CadastroNovo, "FrmFuncoesF", [&](ui::Form& f) {
        // The number the new row shows before it is saved.
        const int previa = sessao->Catalogos().TbFuncoes["CodFuncao"].AsInteger();
        // Another workstation draws the previewed number.
        EXPECT_EQ(common::NroSeqAtual(*sessao, "CodFuncao", true), previa);
        digita(controle(f, "DBEdDescricao"), "SOLDADOR");
        ui::press(f.findChild<QAbstractButton*>("BtnOk"));
        // Saving draws the next number instead of reusing the taken one, so the row gets previa +
        // 1.
        EXPECT_EQ(sessao->Catalogos().TbFuncoes["CodFuncao"].AsInteger(), previa + 1);
    });
    // Besides the number, the new function keeps its default Status "0".
    EXPECT_EQ(linhas("SELECT Status FROM FUNCOES WHERE Descricao = 'SOLDADOR'"), QVariantList{"0"});
}

TEST_F(Catalogo, AMaxPlusOneCodeTakenMeanwhileIsRetakenAndTold) {
    abre(7, common::CadastroNovo, "FrmUnidades", [&](ui::Form& f) {
        // On the empty Unidades table the max + 1 preview is 1.
        EXPECT_EQ(sessao->Catalogos().TbUnidades["CodUnid"].AsInteger(), 1);
        // Another station saves code 1 while the form is still open.
        sessao->Banco().insertRow("Unidades", {"CodUnid", "Descricao"}, {1, "PPM"});
        digita(controle(f, "DBEdDescricao"), "DB(A)");
        messages.expectInfo(u("SUPER, o código 1 foi gravado por outra estação enquanto este registro era preenchido. "
                              "O registro foi gravado com o código 2."));
        ui::press(f.findChild<QAbstractButton*>("BtnOk"));
    });
    // The form's row is saved as 2 after telling the user, so ordering by code gives the other
    // station's row first.
    EXPECT_EQ(linhas("SELECT Descricao FROM Unidades ORDER BY CodUnid"), (QVariantList{"PPM", "DB(A)"}));
}

TEST_F(Catalogo, ATypedAbbreviationIsTestedOnlyWhenItChanged) {
    sessao->Banco().insertRow("Amostrag", {"CodAmostragemInt", "CodAmostragem", "Descricao"}, {1, "CONT", "Contínua"});
    sessao->Banco().insertRow("Amostrag", {"CodAmostragemInt", "CodAmostragem", "Descricao"}, {2, "PONT", "Pontual"});
    // Opened here so the form edits the first row, code 1 "CONT", which the last check reads back.
    sessao->Catalogos().TbAmostrag.Open();
    // Unchanged: no duplicate test.
    abre(9, common::CadastroEditar, "FrmAmostrag", [&](ui::Form& f) {
        QWidget* memo = controle(f, "DBMemoDescricao");
        memo->setFocus();
        // Ctrl+End puts the cursor at the end of the memo, so "!" is appended: "Contínua" becomes
        // "Contínua!".
        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(memo, "!");
        // The abbreviation is unchanged, so the save goes through without a duplicate test.
        ui::press(f.findChild<QAbstractButton*>("BtnOk"));
    });
    // Changed to another row's abbreviation: refused, the row kept in edit.
    abre(9, common::CadastroEditar, "FrmAmostrag", [&](ui::Form& f) {
        auto* abrev = controle<QLineEdit>(f, "DBEdCodigoAbrev");
        // Selecting everything first makes the typed "PONT" replace "CONT" rather than append to
        // it.
        abrev->selectAll();
        digita(abrev, "PONT");
        messages.expectInfo(u("SUPER, Código da Amostragem já Cadastrado."));
        ui::press(f.findChild<QAbstractButton*>("BtnOk"));
        // The refused save leaves the row in edit state.
        EXPECT_EQ(sessao->Catalogos().TbAmostrag.State(), db::dsEdit);
        // Cancelling an edited row asks a question, answered yes here to drop the change, so the
        // abbreviation stays "CONT".
        messages.expectQuestion(true);
        ui::press(f.findChild<QAbstractButton*>("BtnCancelar"));
    });
    EXPECT_EQ(linhas("SELECT CodAmostragem FROM Amostrag ORDER BY CodAmostragemInt"), (QVariantList{"CONT", "PONT"}));
    EXPECT_EQ(linhas("SELECT Descricao FROM Amostrag WHERE CodAmostragemInt = 1"), QVariantList{u("Contínua!")});
}

TEST_F(Catalogo, ACodedComboIgnoresDeleteAndTypingAndANewRowKeepsItsDefault) {
    abre(8, common::CadastroNovo, "FrmTecnicas", [&](ui::Form& f) {
        auto* combo = controle<ui::DBComboBox>(f, "ComboBTipoTecnica");
        // The first item's text, with its double space, is compared as the form shows it.
        EXPECT_EQ(combo->count(), 3);
        EXPECT_EQ(combo->itemText(0), u("Medições de  Ambiente e Exames Laboratoriais"));
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Delete);
        QTest::keyClicks(combo, "E");
        // Neither Delete nor the typed "E" changes the stored code; the new row keeps its default
        // "0".
        EXPECT_EQ(sessao->Catalogos().TbTecnicas["TipoTecnica"].AsString(), "0");
        digita(controle(f, "DBEdCodTecAbrev"), "NIOSH");
        digita(controle(f, "DBEdDescricao"), "GRAVIMETRIA");
        ui::press(f.findChild<QAbstractButton*>("BtnOk"));
    });
    EXPECT_EQ(linhas("SELECT TipoTecnica FROM Tecnicas"), QVariantList{"0"});
}

TEST_F(Catalogo, ACostCentreIsActiveUntilDeactivated) {
    abre(19, common::CadastroNovo, "FrmCadastro", [&](ui::Form& f) {
        // The cost-centre table lives in the finance datasets, and a new row starts with Status
        // "0".
        EXPECT_EQ(sessao->Financeiro().TbCentCust["Status"].AsString(), "0");
        digita(controle(f, "DBEdDescricao"), "ADMINISTRATIVO");
        // Clicking the box stores Status "1", which is what the table holds afterwards.
        controle<QCheckBox>(f, "DBCheckBStatus")->click();
        ui::press(f.findChild<QAbstractButton*>("BtnOk"));
    });
    EXPECT_EQ(linhas("SELECT Status FROM CentCust"), QVariantList{"1"});
}

// One accident-report table, two lists: a row belongs to the list it was created from, and the box adds it to
// the other.
TEST_F(Catalogo, AnAccidentTableRowBelongsToTheListItWasCreatedFrom) {
    // tagTabela picks which list the form opens for, and the expected flags are read back after
    // the save.
    struct Caso {
        int tagTabela;
        const char* titulo;
        const char* caixa;
        bool marca;
        const char* agente;
        const char* situacao;
    };
    // From the cases: the list the row was created from gets its own flag "0" and the other "1";
    // ticking the box sets the other flag to "0" as well.
    const Caso casos[] = {
        {0, "Vesk - Agente causador - Incluindo Novo Registro",
         "Usado também como \"Descrição da situação geradora do acidente ou doença\"", false, "0", "1"},
        {1, "Vesk - Descrição da situação geradora do acidente ou doença - Incluindo Novo Registro",
         "Usado também como \"Agente causador\"", false, "1", "0"},
        {0, "Vesk - Agente causador - Incluindo Novo Registro",
         "Usado também como \"Descrição da situação geradora do acidente ou doença\"", true, "0", "0"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        sessao->Catalogos().TbCatTAB.Tag = c.tagTabela;
        // Nine-character codes "000000001", "000000002" and so on keep each case's row apart; n
        // also labels the failures.
        const QString codigo = QStringLiteral("00000000%1").arg(++n);
        // Register 87 opens both lists; the table's Tag alone decides which one.
        abre(87, common::CadastroNovo, "FrmCatTabela", [&](ui::Form& f) {
            EXPECT_EQ(f.Caption(), u(c.titulo));
            auto* caixa = controle<QCheckBox>(f, "DBCheckBox1");
            EXPECT_EQ(caixa->text(), u(c.caixa));
            if (c.marca)
                caixa->click();
            digita(controle(f, "DBEdCodigo"), codigo);
            digita(controle(f, "DBEdDescricao"), "QUEDA");
            ui::press(f.findChild<QAbstractButton*>("BtnOk"));
        });
        const auto r = sessao->Banco().select("SELECT AgenteCausador, SituacaoGeradora FROM CATTab WHERE CodTabela = ?",
                                              {codigo});
        ASSERT_EQ(r.rows.size(), 1) << n;
        EXPECT_EQ(r.rows.first().value(0).toString(), c.agente) << n;
        EXPECT_EQ(r.rows.first().value(1).toString(), c.situacao) << n;
    }
}

TEST_F(Catalogo, AnAccidentCodeChangedToAnExistingOneIsRefused) {
    sessao->Banco().insertRow("CATNLESA", {"CodNaturezaLesao", "Descricao"}, {"111111111", "FRATURA"});
    sessao->Banco().insertRow("CATNLESA", {"CodNaturezaLesao", "Descricao"}, {"222222222", "LUXACAO"});
    sessao->Catalogos().TbCtaNLesa.Open();
    // Opening puts the table on the lowest code, so the form edits "111111111".
    ASSERT_EQ(sessao->Catalogos().TbCtaNLesa["CodNaturezaLesao"].AsString(), "111111111");
    abre(88, common::CadastroEditar, "FrmCatTabela", [&](ui::Form& f) {
        auto* codigo = controle<QLineEdit>(f, "DBEdCodigo");
        codigo->selectAll();
        digita(codigo, "222222222");
        messages.expectInfo(u("SUPER, Código já Cadastrado."));
        ui::press(f.findChild<QAbstractButton*>("BtnOk"));
        codigo->selectAll();
        // The row's own code is not tested as a duplicate, so this second OK saves it unchanged.
        digita(codigo, "111111111");  // back to its own: not tested
        ui::press(f.findChild<QAbstractButton*>("BtnOk"));
    });
    EXPECT_EQ(linhas("SELECT CodNaturezaLesao FROM CATNLESA ORDER BY 1"), (QVariantList{"111111111", "222222222"}));
}

// A code an accident report names (under the report's own field names) neither changes nor goes.
TEST_F(Catalogo, AnAccidentCodeInUseCannotChangeNorBeDeleted) {
    sessao->Banco().insertRow("CATTab", {"CodTabela", "Descricao", "AgenteCausador", "SituacaoGeradora"},
                              {"111111111", "QUEDA", "0", "1"});
    // A report in CATAD names the code under its own field, CodSituacaoGeradora.
    sessao->Banco().insertRow("CATAD", {"CodCATInt", "CodSituacaoGeradora"}, {1, "111111111"});
    sessao->Catalogos().TbCatTAB.Open();
    const QString emUso = u("SUPER, operação abortada. Ainda existem CATs com este Registro.");
    // Queued before the delete, because CadastroAcao shows the message and then aborts with
    // ui::Abort.
    messages.expectInfo(emUso);
    EXPECT_THROW(common::CadastroAcao(*sessao, 87, common::CadastroExcluir), ui::Abort);
    abre(87, common::CadastroEditar, "FrmCatTabela", [&](ui::Form& f) {
        auto* codigo = controle<QLineEdit>(f, "DBEdCodigo");
        codigo->selectAll();
        digita(codigo, "222222222");
        // Changing the code in use is refused with the same message as deleting it.
        messages.expectInfo(emUso);
        ui::press(f.findChild<QAbstractButton*>("BtnOk"));
        // The edited row is then cancelled with the question answered yes, so the code stays
        // "111111111".
        messages.expectQuestion(true);
        ui::press(f.findChild<QAbstractButton*>("BtnCancelar"));
    });
    EXPECT_EQ(linhas("SELECT CodTabela FROM CATTab"), QVariantList{"111111111"});
}

}  // namespace
