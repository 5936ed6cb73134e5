/*
 * Builds a supplier form from the kit's lookup field, address buttons, period and detail strips,
 * so that tests can drive each piece through a working form. The constructor binds the form to the
 * session's supplier table and declares the defaults of a new row. MontaControles lays out the
 * controls, FormShow opens the professionals table ranged to the current supplier's CodFor, and
 * FormClose closes it. Both strips show DtsEngenh, so they list the same rows. The modos and
 * conferidos vectors record the modes that the handlers and the rights check were asked for, so
 * the tests can compare them.
 */
#pragma once

// A supplier form made of the kit's pieces only, over the supplier register (its rights, transaction and
// shared table), with its professionals as the detail.
#include <QPushButton>

#include <memory>
#include <vector>

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/CampoBusca.h"
#include "common/CampoEndereco.h"
#include "common/FaixaDetalhe.h"
#include "common/FormCadastro.h"
#include "common/Periodo.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "platform/db/Table.h"
#include "registers/regras/BlocoCadastros.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"

class TFrmFornecedorKit : public common::FormCadastro {
public:
    TFrmFornecedorKit(ui::Context& c, common::Sessao& s)
        : FormCadastro(c, s, "FrmForneced", s.Cadastros().TbForneced, "Fornecedor"), TbEngenh(&s.DBConecDBVesk), DtsEngenh(&TbEngenh) {
        // Status 0, Eng 1 and Labor 0 are written into a new supplier row together with the
        // registration date and the user; KitTest checks all five on CadastroNovo.
        Padroes = {.valores = {{"Status", "0"}, {"Eng", "1"}, {"Labor", "0"}}, .dtaCad = true, .usuario = true};
        TbEngenh.SetTableName("Engenh");
        // A professional changed is a change of the supplier: its right, lock and transaction govern it.
        TbEngenh.BeforeInsert = TbEngenh.BeforeEdit = TbEngenh.BeforeDelete = [this](db::DataSet&) { emEdicao(); };
    }

    db::Table TbEngenh;
    // DtsEngenh is declared after TbEngenh, and members are built in declaration order, so the
    // table it is given is already constructed.
    db::DataSource DtsEngenh;
    std::unique_ptr<common::CampoBusca> RamoAtiv;
    std::unique_ptr<common::CampoEndereco> HomePage, Email;
    std::unique_ptr<common::Periodo> Periodo;
    QPushButton* BtnVisRel = nullptr;
    std::unique_ptr<common::FaixaDetalhe> Profissionais;
    std::vector<common::ModoDetalhe> modos;  // what the detail's handler was asked
    // The same professionals in a strip the form places itself, a handler per mode and no "&Editar".
    std::unique_ptr<common::FaixaDetalhe> Lista;
    std::vector<common::ModoDetalhe> conferidos;  // what its rights check was asked
    // When set, the placed strip's rights check throws ui::Abort, so a test can refuse a mode
    // before any question is asked.
    bool semDireito = false;

protected:
    void MontaControles() override {
        using common::u;
        common::Sessao& s = sessao();
        ui::ControlBuilder b(Painel(), &DtsTabela);
        b.field("Nome", "DBEdNome").label(u("Nome")).span(3);
        b.row();
        RamoAtiv = std::make_unique<common::CampoBusca>(s, b, "CodRamoAtiv", u("Ramo de Atividade"),
            common::NomesBusca{"DBEdCodRamoAtiv", "EdRamoAtiv", "BtnBuscaRamoAtiv"},
            common::TabelaBusca{s.Catalogos().TbRamoAtiv, "CodRamoAtiv", "Descricao", u("Ramo de Atividade"), 83});
        b.row();
        Email = std::make_unique<common::CampoEndereco>(s, b, common::TipoEndereco::Email, "Email", "DBEdEmail", "BtnEmail", u("e-mail"));
        b.row();
        HomePage = std::make_unique<common::CampoEndereco>(s, b, common::TipoEndereco::Web, "HomePage", "DBEdHomePage", "BtnHomePage", u("Web site"));
        b.row();
        Periodo = std::make_unique<common::Periodo>(s, b);
        BtnVisRel = b.button(u("&Visualizar"), "BtnVisRel").beside();
        // Verifica(true) checks a period whose dates are required; KitTest drives each refusal
        // through this button.
        on(BtnVisRel, &QPushButton::clicked, [this] { Periodo->Verifica(true); });
        b.row();
        // The detail named "Engenh" gives the grid and buttons the object names DBGridEngenh,
        // BtnNoEngenh, BtnEdEngenh and BtnExEngenh; one handler takes every mode.
        Profissionais = std::make_unique<common::FaixaDetalhe>(s, b, &DtsEngenh,
            common::Detalhe{"Engenh", {{"Nome", u("Nome"), 320}, {"RCC", u("Registro Conselho de Classe"), 210}}, "CForneced"},
            [this](common::ModoDetalhe modo) { BtnNoEngenhClick(modo); });
        // Antes runs before the strip acts, so the supplier is already in edit when the handler
        // appends or deletes a professional.
        Profissionais->Antes = [this] { emEdicao(); };
        b.row();
        // This strip is given the panel instead of the builder, so the form places its grid and
        // button row itself; with no editing action given it gets no edit button.
        Lista = std::make_unique<common::FaixaDetalhe>(s, Painel(), &DtsEngenh,
            common::Detalhe{.nome = "Lista", .nomes = common::NomesLongos(), .pergunta = u("apagar o profissional?"),
                            .confere = [this](common::ModoDetalhe modo) {
                                // Every mode is recorded before the throw, so a refused request is
                                // still counted; the check runs before the delete question.
                                conferidos.push_back(modo);
                                if (semDireito)
                                    throw ui::Abort();
                            }},
            common::AcoesDetalhe{.novo = [this] { BtnNoEngenhClick(common::ModoDetalhe::Novo); },
                                 .excluir = [this] { BtnNoEngenhClick(common::ModoDetalhe::Excluir); }});
        b.add(Lista->Grade).span(-1);
        // The button row goes on the first free grid row, under the strip's grid, spanning every
        // column.
        b.grid()->addLayout(Lista->Botoes, b.grid()->rowCount(), 0, 1, -1);
    }
    void FormShow() override {
        FormCadastro::FormShow();
        RamoAtiv->Mostra();
        // The code is read before the detail opens, and the range uses it as both bounds, so only
        // this supplier's professionals are listed.
        const int codigo = tabela()["CodFor"].AsInteger();
        TbEngenh.Open();
        TbEngenh.SetRange({codigo}, {codigo});
    }
    void FormClose() override {
        FormCadastro::FormClose();
        TbEngenh.Close();
    }

private:
    void emEdicao() {
        // Only a row in browse is put into edit; a row already in edit or insert is left alone, so
        // repeated detail changes do not call Edit again.
        if (tabela().State() == db::dsBrowse)
            tabela().Edit();
    }
    void BtnNoEngenhClick(common::ModoDetalhe modo) {
        modos.push_back(modo);
        if (modo == common::ModoDetalhe::Novo) {
            // A new professional gets the supplier's CodFor and the next number from
            // ultimoProfissional_, which starts at 0 in each form, so the first one is 1.
            TbEngenh.Append();
            TbEngenh["CodFor"].SetAsInteger(tabela()["CodFor"].AsInteger());
            TbEngenh["CodEngenh"].SetAsInteger(++ultimoProfissional_);
            TbEngenh["Nome"].SetAsString("ANA ENGENHEIRA");
            TbEngenh.Post();
        } else if (modo == common::ModoDetalhe::Excluir) {
            // Deletes the current professional; the strip has already asked its delete question.
            TbEngenh.Delete();
        }
    }
    // Counts the professionals added by this form instance only; it is not read from the table.
    int ultimoProfissional_ = 0;
};
