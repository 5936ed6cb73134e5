// The planning wizard's level buttons: the new and edit buttons with their level dialogs, the six deletes and
// the two lock buttons.
#include <QAbstractItemView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <optional>

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/CadastroAcao.h"
#include "common/ConfirmaSeguranca.h"
#include "common/FormCadastro.h"
#include "common/FormularioPorNome.h"
#include "common/Mensagens.h"
#include "common/PassoDesfazivel.h"
#include "common/Premissa.h"
#include "common/PrincDataSets.h"
#include "common/Sessao.h"
#include "common/TabelaEmprestada.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "care/regras/RemocaoNosDesligamentos.h"
#include "planning/UAgRiscoP.h"
#include "planning/UAssist_Planej.h"
#include "planning/UImport_Planej.h"
#include "planning/UPLPCMSO.h"
#include "planning/UPlanejSTTra.h"
#include "planning/UPlanejSetor.h"
#include "planning/UPlanejTRiscoP.h"
#include "planning/regras/BlocoPlanejamento.h"
#include "planning/regras/ExpostosSeguros.h"
#include "planning/regras/PlanejamentoBloqueio.h"
#include "planning/regras/PremissasPlanejamento.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"
#include "platform/os/SwallowedError.h"
#include "platform/ui/DBGrid.h"
#include "registers/regras/BlocoCadastros.h"

namespace planning {

using common::u;

namespace {

bool pendente(const db::DataSet& ds) { return ds.State() == db::dsEdit || ds.State() == db::dsInsert; }

// The company edit a level button begins, before anything else: it opens the company's unit, so every step of
// the button and its dialogs writes in it. At the end the edit is cancelled only when nothing was written since
// (a search given up, a dialog cancelled on a row the level already held): a sector posted after its template
// copy, or details posted on an existing row, stay for the wizard's own save or cancel. A save inside (an agent
// removed with its history) ended the button's transaction; what came after it stays too.
class EdicaoDoBotao {
public:
    explicit EdicaoDoBotao(common::Sessao& sessao)
        : sessao_(sessao), cli_(sessao.Cadastros().TbClientes), conexao_(sessao.DBConecDBVesk2), antes_(pendente(cli_)) {
        common::MestreEmEdicao(cli_);
        if (conexao_.InTransaction()) {
            transacao_ = conexao_.transaction();
            marca_ = conexao_.SetMark();
        }
    }
    EdicaoDoBotao(const EdicaoDoBotao&) = delete;
    EdicaoDoBotao& operator=(const EdicaoDoBotao&) = delete;
    void Termina() {
        if (!antes_ && pendente(cli_) && marca_ && conexao_.InTransaction() && conexao_.transaction() == transacao_ &&
            conexao_.SetMark() == *marca_) {
            cli_.Cancel();
            // The company form behind the wizard said "Alterando Registro" when the edit began.
            if (auto* empresa = sessao_.Formularios().as<common::FormCadastro>(QStringLiteral("FrmClientes")))
                empresa->MostraModo();
        }
    }

private:
    common::Sessao& sessao_;
    db::Table& cli_;
    db::Connection& conexao_;
    const bool antes_;
    db::TxId transacao_ = 0;
    std::optional<db::Connection::Mark> marca_;
};

// The end of a level button on its way out after a failure: its own failure is logged, not thrown over the first.
// On the normal way out the edit ends as any other step, its failure (a lost connection) going on to the session.
void terminaEdicao(std::optional<EdicaoDoBotao>& edicao) {
    try {
        if (edicao)
            edicao->Termina();
    } catch (...) {
        os::logSwallowed("cancelling the company edit a level button began");
    }
}

// The catalog each level's "&Novo" searches: table, maintenance entry, caption, order and key fields.
struct BuscaNivel {
    db::Table* tabela;
    int entrada;
    const char* titulo;
    const char* ordem;
    const char* chave;
};

// The level's dialog on the row chosen in the catalog (`codigo`; 0: the current row); true when confirmed. The sector, risk and
// agent dialogs are this subsystem's; the function and exam dialogs are found by their names.
bool abreNivel(common::Sessao& sessao_, ContextoPlanejamento* contexto_, common::FormularioEmpresa& empresa,
               const ChavePlanejamento& c, const QString& matriz, int pagina, int codigo) {
    common::FormularioEmpresa::DadosPlanejamento pl = empresa.PlanejamentoEmpresa();
    common::PassoDesfazivel passo(sessao_.Cadastros().TbClientes);
    const auto insere = [&](db::Table& t, const QString& campoNivel, int n, const QList<std::pair<const char*, QVariant>>& valores) {
        passo.AntesDeGravar();
        if (!t.Active())
            t.Open();
        t.Insert();
        const int chave[] = {c.CodCli, c.CodPosto, c.CodSetor, c.CodFuncao};
        const char* const campos[] = {"CodCli", "CodPosto", "CodSetor", "CodFuncao"};
        for (int i = 0; i < n; ++i)
            t[QString::fromLatin1(campos[i])].SetAsInteger(chave[i]);
        t[campoNivel].SetAsInteger(codigo);
        for (const auto& [campo, valor] : valores)
            t[u(campo)].SetValue(valor);
    };
    try {
        int resultado = ui::Form::mrOk;
        switch (pagina) {
        case TFrmPlanejPCMSO::PgSetores: {
            db::Table& setores = pl.TbSetorTra;
            if (codigo != 0 && !setores.Locate(QStringLiteral("CodSetor"), {codigo})) {
                const bool emOutroLugar = contexto_->MontaSqlExisteEmpresa(QStringLiteral("0"), codigo, matriz) > 0;
                contexto_->ResultadoAssistente = emOutroLugar ? AbreAssistPlanej(sessao_, *contexto_, 0, 0, codigo, matriz) : 3;
                if (contexto_->ResultadoAssistente == 0)
                    return false;
                if (contexto_->ResultadoAssistente == 1) {
                    // The assistant wrote the sector and saved the company's work.
                    auto dialogo = ui::Form::create<TFrmPlanejSTTra>(sessao_.Contexto(), sessao_, *contexto_);
                    return dialogo->ShowModal() == ui::Form::mrOk;
                }
                const QVariant ordem = sessao_.Banco()
                                           .select(QStringLiteral("SELECT MAX(Ordem) FROM SETORTRA WHERE CodCli = ? AND CodPosto = ?"),
                                                   {c.CodCli, c.CodPosto})
                                           .rows.value(0)
                                           .value(0);
                const QDate inicio = contexto_->DtaInicioVigencia;
                insere(setores, QStringLiteral("CodSetor"), 2,
                       {{"Ordem", ordem.isNull() ? 1 : ordem.toInt() + 1},
                        {"PPRA", QStringLiteral("0")},
                        {"AnoPPRA", inicio.isValid() ? QVariant(QString::number(inicio.year())) : QVariant()},
                        {"ImprPCMSO", QStringLiteral("0")},
                        {"ImprObs", QStringLiteral("0")},
                        {"Convocacao", QStringLiteral("0")},
                        {"Status", QStringLiteral("0")}});
                // A sector new to the company takes what its template proposes, when it has one: kept only
                // when the assistant's copy went through.
                contexto_->RetornoAssistSetor = 0;
                if (contexto_->ResultadoAssistente == 3)
                    AbreAssistSetor(sessao_, *contexto_, QStringLiteral("0"));
                if (contexto_->RetornoAssistSetor == 1) {
                    setores.Cancel();
                    passo.Desfaz();
                    return false;
                }
                if (contexto_->RetornoAssistSetor == 2) {
                    setores.Post();
                    passo.Conclui();
                }
            }
            auto dialogo = ui::Form::create<TFrmPlanejSTTra>(sessao_.Contexto(), sessao_, *contexto_);
            resultado = dialogo->ShowModal();
            break;
        }
        case TFrmPlanejPCMSO::PgFuncao: {
            if (codigo != 0) {
                contexto_->ResultadoAssistente = 2;
                if (pl.QryFuncaoST.Locate(QStringLiteral("CodFuncao"), {codigo})) {
                    pl.TbFuncaoST.Locate(QStringLiteral("CodFuncao"), {codigo});
                } else if (contexto_->MontaSqlExisteEmpresa(QStringLiteral("1"), codigo, matriz) > 0 &&
                           AbreAssistPlanej(sessao_, *contexto_, 1, 0, codigo, matriz) == 0) {
                    return false;
                } else if (contexto_->ResultadoAssistente == 1) {
                    // The assistant wrote the function and saved the company's work.
                    if (!pl.TbFuncaoST.Locate(QStringLiteral("CodFuncao"), {codigo}))
                        return false;
                } else {
                    insere(pl.TbFuncaoST, QStringLiteral("CodFuncao"), 3,
                           {{"Status", QStringLiteral("0")},
                            {"PPRA", QStringLiteral("0")},
                            {"AtividadePPRA", QStringLiteral("1")},
                            {"TempoExposicao", QStringLiteral("0800")},
                            {"ImprPCMSO", QStringLiteral("0")},
                            {"Convocacao", QStringLiteral("0")}});
                }
            } else if (!pl.TbFuncaoST.Locate(QStringLiteral("CodFuncao"), {pl.QryFuncaoST[QStringLiteral("CodFuncao")].Value()})) {
                return false;
            }
            // Only a function new to the sector goes back on cancel (the mark its insert took): the clinical
            // exam ensured for an existing one, and what its dialog posts, are the company's work.
            contexto_->AjustaExameClinico(QStringLiteral("0"), 12);
            resultado = common::CriaFormulario(sessao_, QStringLiteral("FrmPlanejFuncaoST"))->ShowModal();
            break;
        }
        case TFrmPlanejPCMSO::PgTRisco: {
            TFrmPlanejTRiscoP* aberto = nullptr;
            auto dialogo = ui::Form::create<TFrmPlanejTRiscoP>(sessao_.Contexto(), sessao_, *contexto_);
            aberto = dialogo.get();
            if (codigo != 0 && !pl.TbTRiscoP.Locate(QStringLiteral("CodRisco"), {codigo})) {
                const db::Table& risco = sessao_.Catalogos().TbRiscos;
                insere(pl.TbTRiscoP, QStringLiteral("CodRisco"), 4,
                       {{"PPRA", risco[QStringLiteral("PPRA")].Value()},
                        {"ASO", risco[QStringLiteral("ASO")].Value()},
                        {"ImprPCMSO", risco[QStringLiteral("ImprPCMSO")].Value()},
                        {"Status", QStringLiteral("0")}});
                if (codigo == CodRiscoClinico24)
                    contexto_->AjustaExameClinico(QStringLiteral("1"), 24);
                aberto->Unidade = &passo;
            }
            resultado = dialogo->ShowModal();
            break;
        }
        case TFrmPlanejPCMSO::PgAgRisco:
            resultado = AbreAgenteNovoOuEdicao(sessao_, *contexto_, codigo);
            break;
        case TFrmPlanejPCMSO::PgPerExamP:
            if (codigo != 0 && !pl.TbPerExamP.Locate(QStringLiteral("CodExame"), {codigo}))
                insere(pl.TbPerExamP, QStringLiteral("CodExame"), 4, {});
            resultado = common::CriaFormulario(sessao_, QStringLiteral("FrmPerExamp"))->ShowModal();
            break;
        default:
            return false;
        }
        if (resultado == ui::Form::mrOk)
            passo.Conclui();
        else
            passo.Desfaz();
        return resultado == ui::Form::mrOk;
    } catch (...) {
        for (db::Table* t : {&pl.TbSetorTra, &pl.TbFuncaoST, &pl.TbTRiscoP, &pl.TbPerExamP})
            if (t->Active() && t->State() == db::dsInsert)
                t->Cancel();
        passo.Desfaz();
        throw;
    }
}

}  // namespace

void TFrmPlanejPCMSO::verificaBloqueio() {
    VerificaPlanejBloq(sessao_, contexto_->CodPostoPlanej, empresa_->TabelaCliAdAdm());
}

ChavePlanejamento TFrmPlanejPCMSO::chaveAtual(int nivel) const {
    common::FormularioEmpresa::DadosPlanejamento pl = empresa_->PlanejamentoEmpresa();
    ChavePlanejamento c;
    c.CodCli = sessao_.Cadastros().TbClientes[QStringLiteral("CodCli")].AsInteger();
    c.CodPosto = contexto_->CodPostoPlanej;
    c.CodSetor = pl.TbSetorTra[QStringLiteral("CodSetor")].AsInteger();
    if (nivel >= PgTRisco)
        c.CodFuncao = pl.TbFuncaoST[QStringLiteral("CodFuncao")].AsInteger();
    else if (nivel == PgFuncao)
        c.CodFuncao = pl.QryFuncaoST[QStringLiteral("CodFuncao")].AsInteger();
    if (nivel >= PgAgRisco)
        c.CodRisco = pl.TbTRiscoP[QStringLiteral("CodRisco")].AsInteger();
    if (nivel >= PgPerExamP)
        c.CodAgRisco = pl.TbAgRiscoP[QStringLiteral("CodAgRisco")].AsInteger();
    return c;
}

// The rows a level button acts under, as the page shows them (the place's sector, function, risk, agent down to
// the page's level; `comLinha`: the page's own row too), against the rows as stored now: called once the button
// holds the company, so what it then reads stays so until it ends. One deleted on another workstation refuses the
// press naming it, and the wizard shows that level's list as it is now; never a row written under one gone.
void TFrmPlanejPCMSO::confereCaminho(int pagina, bool comLinha) {
    common::FormularioEmpresa::DadosPlanejamento pl = empresa_->PlanejamentoEmpresa();
    const int ultimo = comLinha ? pagina : pagina - 1;
    const auto volta = [this](int nivel) {
        return [this, nivel] {
            recarregaPlanejamento();
            VaiParaPagina(nivel);
        };
    };
    if (ultimo >= PgSetores && contexto_->CodPostoPlanej != 0) {
        const db::Table& posto = sessao_.Cadastros().TbPostoTra;
        LinhaPlanejamento(posto, QStringLiteral("POSTOTRA"), QStringLiteral("CodCli;CodPosto"), {},
                          common::TextosDoRegistro(u("O Posto de Trabalho ") + posto[QStringLiteral("Nome")].AsString().trimmed()),
                          volta(PgPostoTra))
            .Confere(sessao_);
    }
    if (ultimo >= PgSetores)
        LinhaSetor(pl.TbSetorTra, pl.TbSetorTra[QStringLiteral("DscSetor")].AsString(), volta(PgSetores)).Confere(sessao_);
    if (ultimo >= PgFuncao) {
        // On the functions page the grid's function; below it the function the pages went down through.
        const db::DataSet& funcao = pagina == PgFuncao ? static_cast<const db::DataSet&>(pl.QryFuncaoST)
                                                       : static_cast<const db::DataSet&>(pl.TbFuncaoST);
        LinhaFuncao(funcao, pl.QryFuncaoST[QStringLiteral("DSCFUNCAO")].AsString(), volta(PgFuncao)).Confere(sessao_);
    }
    // The exams hang from the function, not from the risk and agent the pages went through.
    if (pagina == PgPerExamP) {
        if (comLinha)
            LinhaExame(pl.TbPerExamP, pl.TbPerExamP[QStringLiteral("DscExame")].AsString(), volta(PgPerExamP)).Confere(sessao_);
        return;
    }
    if (ultimo >= PgTRisco)
        LinhaRisco(pl.TbTRiscoP, pl.TbTRiscoP[QStringLiteral("DscRisco")].AsString(), volta(PgTRisco)).Confere(sessao_);
    if (ultimo >= PgAgRisco)
        LinhaAgente(pl.TbAgRiscoP, pl.TbAgRiscoP[QStringLiteral("DscAgente")].AsString(), volta(PgAgRisco)).Confere(sessao_);
}

// The page's own list read again once the button holds the company: whether a row chosen in a catalog is already
// planned, and what a dialog opened on a row shows, are then as they are now (another workstation's wizard may have
// added or changed it since the list was read). The rows below the page's are not shown by it.
void TFrmPlanejPCMSO::releNivel(int pagina) {
    common::FormularioEmpresa::DadosPlanejamento pl = empresa_->PlanejamentoEmpresa();
    db::Table* nivel = nullptr;
    switch (pagina) {
    case PgSetores:
        nivel = &pl.TbSetorTra;
        break;
    case PgFuncao: {
        nivel = &pl.TbFuncaoST;
        const QVariant funcao = pl.QryFuncaoST.Active() ? pl.QryFuncaoST[QStringLiteral("CodFuncao")].Value() : QVariant();
        if (pl.QryFuncaoST.Active()) {
            pl.QryFuncaoST.Close();
            pl.QryFuncaoST.Open();
            if (!funcao.isNull())
                pl.QryFuncaoST.Locate(QStringLiteral("CodFuncao"), {funcao});
        }
        break;
    }
    case PgTRisco:
        nivel = &pl.TbTRiscoP;
        break;
    case PgAgRisco:
        nivel = &pl.TbAgRiscoP;
        break;
    case PgPerExamP:
        nivel = &pl.TbPerExamP;
        break;
    default:
        return;
    }
    if (nivel->Active() && nivel->State() == db::dsBrowse)
        nivel->Refresh();
}

// "&Novo" runs the level's checks and catalog search, adds the chosen row when the level does not have it yet
// and opens the level's dialog on it; "&Editar" opens the dialog on the current row. Both first put the company
// row into edit. A new row and what its dialog wrote go back to the mark taken before it when the dialog is not
// confirmed; rows posted before the dialog opened stay.
void TFrmPlanejPCMSO::BtnNovoClick(int pagina) {
    if (pagina == PgPostoTra) {
        common::CadastroAcao(sessao_, 81, common::CadastroNovo);
        MudaPagina();
        return;
    }
    std::optional<EdicaoDoBotao> edicao;
    try {
        edicao.emplace(sessao_);
        confereCaminho(pagina, false);
        releNivel(pagina);
        verificaBloqueio();
        catalogs::BlocoCatalogos& cat = sessao_.Catalogos();
        const BuscaNivel buscas[] = {
            {nullptr, 0, "", "", ""},
            {nullptr, 0, "", "", ""},
            {&cat.TbSetores, 16, "Setores", "Descricao", "CodSetor"},
            {&cat.TbFuncoes, 15, "Funções", "Descricao", "CodFuncao"},
            {&cat.TbRiscos, 14, "Riscos", "Descricao", "CodRisco"},
            {&cat.TbAgRiscos, 60, "Agentes do Risco", "Descricao", "CodAgRisco"},
            {&cat.TbExames, 13, "Procedimentos", "Descricao", "CodExame"},
        };
        const BuscaNivel& b = buscas[pagina];
        if (pagina == PgAgRisco || pagina == PgPerExamP)
            contexto_->AbreRiscosAux();
        if (!b.tabela->Active())
            b.tabela->Open();
        // The agent search lists the function's risk's agents only.
        std::optional<common::TabelaEmprestada> agentes;
        if (pagina == PgAgRisco) {
            agentes.emplace(cat.TbAgRiscos);
            const int risco = empresa_->PlanejamentoEmpresa().TbTRiscoP[QStringLiteral("CodRisco")].AsInteger();
            cat.TbRiscos.Locate(QStringLiteral("CodRisco"), {risco});
            cat.TbAgRiscos.SetFilter(QStringLiteral("CodRisco = %1").arg(risco));
            cat.TbAgRiscos.SetFiltered(true);
        }
        if (common::PesquisaTabela(sessao_, *b.tabela, b.entrada, u(b.titulo), QString::fromLatin1(b.ordem),
                                   QString::fromLatin1(b.chave)) != 1)
            throw ui::Abort();
        abreNivel(sessao_, contexto_.get(), *empresa_, chaveAtual(pagina), RadioBtnMatriz->text(), pagina,
                  (*b.tabela)[QString::fromLatin1(b.chave)].AsInteger());
    } catch (...) {
        terminaEdicao(edicao);
        recarregaPlanejamento();
        throw;
    }
    if (edicao)
        edicao->Termina();
    recarregaPlanejamento();
}

void TFrmPlanejPCMSO::BtnEditarClick(int pagina) {
    if (pagina == PgPostoTra) {
        common::CadastroAcao(sessao_, 81, common::CadastroEditar);
        MudaPagina();
        return;
    }
    std::optional<EdicaoDoBotao> edicao;
    try {
        edicao.emplace(sessao_);
        confereCaminho(pagina, true);
        releNivel(pagina);
        abreNivel(sessao_, contexto_.get(), *empresa_, chaveAtual(pagina), RadioBtnMatriz->text(), pagina, 0);
    } catch (...) {
        terminaEdicao(edicao);
        recarregaPlanejamento();
        throw;
    }
    if (edicao)
        edicao->Termina();
    recarregaPlanejamento();
}

// "Copiar.." and "Importar.." of the sector and function pages: the assistant, then the level's dialog on the
// current row (the one the assistant wrote into).
void TFrmPlanejPCMSO::BtnAssistPlanejClick(int pagina, int subModo) {
    std::optional<EdicaoDoBotao> edicao;
    try {
        edicao.emplace(sessao_);
        confereCaminho(pagina, false);
        releNivel(pagina);
        contexto_->ResultadoAssistente = 2;
        if (AbreAssistPlanej(sessao_, *contexto_, pagina == PgSetores ? 0 : 1, subModo, 0, RadioBtnMatriz->text()) == 0)
            throw ui::Abort();
        abreNivel(sessao_, contexto_.get(), *empresa_, chaveAtual(pagina), RadioBtnMatriz->text(), pagina, 0);
    } catch (...) {
        terminaEdicao(edicao);
        recarregaPlanejamento();
        throw;
    }
    if (edicao)
        edicao->Termina();
    recarregaPlanejamento();
}

// An import works on saved planning: the pending work is saved first, when the user agrees.
void TFrmPlanejPCMSO::BtnImportarClick(int tag) {
    if (pendente(sessao_.Cadastros().TbClientes)) {
        if (!sessao_.Msg().PerguntaUsuario(u("antes de importar um planejamento é necessário salvar (Gravar) as "
                                             "informações até o momento. Deseja realmente prosseguir?")))
            throw ui::Abort();
        salvaEmpresa();
    }
    auto importacao = ui::Form::create<TFrmImport_Planej>(sessao_.Contexto(), sessao_, *this);
    importacao->Tag = tag;
    importacao->ShowModal();
    // The planning views reload, the shared measure tables reset, and the validity is worked out again.
    recarregaPlanejamento();
    contexto_->FechaCliAcMet();
    LbVigencia->clear();
}

// A level's delete first holds the company (every change of the planning holds it), so that what it checks stays
// so until it has written. Refused, answered "Não" or failed, it gives back the edit it began: a wizard with no
// change of its own is then no longer in edit, nor the company held for the other workstations.
void TFrmPlanejPCMSO::BtnExcluirClick(int pagina) {
    if (pagina == PgPostoTra) {
        ExcluiPostoTra();
        return;
    }
    std::optional<EdicaoDoBotao> edicao;
    try {
        edicao.emplace(sessao_);
        switch (pagina) {
        case PgSetores:
            ExcluiSetor();
            break;
        case PgFuncao:
            ExcluiFuncao();
            break;
        case PgTRisco:
            ExcluiRisco();
            break;
        case PgAgRisco:
            ExcluiAgente();
            break;
        case PgPerExamP:
            ExcluiExame();
            break;
        default:
            break;
        }
    } catch (...) {
        terminaEdicao(edicao);
        throw;
    }
    if (edicao)
        edicao->Termina();
}

// Under the company's edit the press began: the lock and the question come before anything is written; the
// writes are one unit in the company's transaction: a failing statement undoes this deletion alone and the
// earlier work stays.
void TFrmPlanejPCMSO::excluiNivel(const std::function<void()>& verifica, const std::function<void()>& exclui) {
    db::Table& cli = sessao_.Cadastros().TbClientes;
    verificaBloqueio();
    if (!sessao_.Msg().PerguntaUsuario(u("deseja realmente excluir ( Deletar ) este registro ?")))
        throw ui::Abort();
    if (verifica)
        verifica();
    common::PassoDesfazivel passo(cli);
    passo.AntesDeGravar();
    try {
        exclui();
        passo.Conclui();
    } catch (...) {
        passo.Desfaz();
        recarregaPlanejamento();
        throw;
    }
    recarregaPlanejamento();
}

void TFrmPlanejPCMSO::ExcluiPostoTra() {
    if (!sessao_.Msg().PerguntaUsuario(u("deseja realmente excluir ( Deletar ) este registro ?")))
        throw ui::Abort();
    // The register's delete refuses while the workplace has open sub-locations and removes its planning, its
    // exams and the covered exams no other place plans.
    common::CadastroAcao(sessao_, 81, common::CadastroExcluir);
    MudaPagina();
}

// Employees are looked for only where they may still work: an active level of the company or of an open
// workplace, as it is now (the company held: closing or reopening a workplace holds it too).
void TFrmPlanejPCMSO::verificaFuncionarios(const ChavePlanejamento& chave, bool ativo) {
    if (!ativo)
        return;
    if (chave.CodPosto != 0 && SituacaoAgora(sessao_, chave).StatusPosto != QLatin1String("0"))
        return;
    VerificaFuncionarios(sessao_, chave);
}

// Under the company's PPP contract an active risk recorded in the PPP, in the company or in an open workplace
// taking part in the PPP, keeps its agents' exposure history: decided from the flags as they are now, never from
// the ones the pages showed (a function reactivated elsewhere is protected again).
bool TFrmPlanejPCMSO::riscoProtegido(const ChavePlanejamento& chave) const { return RiscoProtegidoAgora(sessao_, chave); }

void TFrmPlanejPCMSO::ExcluiSetor() {
    common::FormularioEmpresa::DadosPlanejamento pl = empresa_->PlanejamentoEmpresa();
    const ChavePlanejamento chave = chaveAtual(PgSetores);
    // The sector the page shows, read again once the company is held (every change of the planning holds it): its
    // employees are looked for by its status as it is now. Deleted on another workstation, the press is refused
    // naming it and the planning read again; never another sector deleted in its place.
    const common::Premissa premissa(
        pl.TbSetorTra, QStringLiteral("CodCli;CodPosto;CodSetor"), {},
        common::TextosDoRegistro(u("O Setor ") + pl.TbSetorTra[QStringLiteral("DscSetor")].AsString().trimmed()),
        [this] { recarregaPlanejamento(); });
    premissa.ReleEConfere(sessao_, pl.TbSetorTra);
    excluiNivel(
        [&] { verificaFuncionarios(chave, pl.TbSetorTra[QStringLiteral("Status")].AsString() == QLatin1String("0")); },
        [&] { planning::ExcluiSetor(sessao_, chave); });
}

// The function the page shows, read again once the company is held: deleted elsewhere, the press is refused naming
// it; its employees are looked for by its status, and its sector's, as they are now (a function reactivated on
// another workstation, with an employee working in it, is refused as one that never was deactivated).
void TFrmPlanejPCMSO::ExcluiFuncao() {
    const ChavePlanejamento chave = chaveAtual(PgFuncao);
    confereCaminho(PgFuncao, true);
    excluiNivel(
        [&] {
            const SituacaoPlanejamento agora = SituacaoAgora(sessao_, chave);
            verificaFuncionarios(chave, agora.StatusSetor == QLatin1String("0") && agora.StatusFuncao == QLatin1String("0"));
        },
        [&] { planning::ExcluiFuncao(sessao_, chave); });
}

// A protected risk's agents must go one by one first.
void TFrmPlanejPCMSO::ExcluiRisco() {
    const ChavePlanejamento chave = chaveAtual(PgAgRisco);
    Grades[PgTRisco]->setFocus();
    confereCaminho(PgTRisco, true);
    excluiNivel(
        [&] {
            if (riscoProtegido(chave) && RiscoTemAgentes(sessao_, chave))
                sessao_.Msg().MsgAbortaUsuario(
                    u("operação abortada. Empresa com PPP no Contrato Comercial, deve-se primeiramente excluir os Agentes."));
        },
        [&] { planning::ExcluiRisco(*contexto_, chave); });
}

void TFrmPlanejPCMSO::ExcluiAgente() {
    const ChavePlanejamento chave = chaveAtual(PgPerExamP);
    contexto_->AgenteComExpostos = 0;
    // Decided on at the check, held to the end of the press: the employees whose leavings' records keep the removal.
    std::optional<FuncionariosSeguros> seguros;
    const auto depois = [this] {
        sessao_.Planejamento().QryPlanejAux.Close();
        contexto_->AgenteComExpostos = 0;
    };
    try {
        excluiNivel(
            [&] {
                confereCaminho(PgAgRisco, true);
                const bool protegido = riscoProtegido(chave);
                if (protegido && AbreExpostosFuncao(sessao_, chave)) {
                    contexto_->AgenteComExpostos = 1;
                    sessao_.Msg().MsgUsuario(
                        u(" A T E N Ç Ã O. Existem Funcionários expostos a este Agente, você deve informar se deseja "
                          "registrar ou não o Histórico da Exposição no PPP."));
                    // The agent dialog removes it, with or without the exposure history, or leaves it.
                    AbreAgenteExclusao(sessao_, *contexto_);
                    throw ui::Abort();
                }
                // Nobody reads as exposed: none may be another workstation's unsaved change that its cancel or its
                // OK would leave exposed with no history of this agent. In a workplace, a stay deleted, or ended by
                // a dismissal, in a form still in edit; in the company, an employee of the function whose dismissal
                // is being undone ("Não", active only at its OK) or who is being admitted there.
                if (protegido) {
                    seguros.emplace(sessao_, chave.CodCli);
                    if (chave.CodPosto != 0)
                        seguros->RecusaSeEmpresaEmOutraEstacao();
                    else
                        seguros->RecusaSeFuncaoEmOutraEstacao(chave);
                }
            },
            [&] {
                // Removed writing no history: a leaving that ended an exposure to it there keeps that in its record.
                if (seguros)
                    care::RegistraRemocaoNosDesligamentos(sessao_, *seguros, chave, QDate());
                planning::ExcluiAgente(sessao_, chave);
            });
    } catch (...) {
        depois();
        MudaPagina();
        throw;
    }
    depois();
}

void TFrmPlanejPCMSO::ExcluiExame() {
    common::FormularioEmpresa::DadosPlanejamento pl = empresa_->PlanejamentoEmpresa();
    const ChavePlanejamento chave = chaveAtual(PgTRisco);
    const int codExame = pl.TbPerExamP[QStringLiteral("CodExame")].AsInteger();
    excluiNivel([&] { confereCaminho(PgPerExamP, true); }, [&] { planning::ExcluiExame(sessao_, chave, codExame); });
}

// A lock needs the date its planning starts on: the PCMSO's for a PCMSO planning, else the PPRA's.
void TFrmPlanejPCMSO::exigeDataBloqueio(const db::DataSet& linha) {
    if (linha[QStringLiteral("PlanejOcup")].AsString() != QLatin1String("0")) {
        if (linha[QStringLiteral("DtaPCMSO")].IsNull())
            sessao_.Msg().MsgAbortaUsuario(u("operação abortada. Deve-se primeiramente preencher da Data do PCMSO."));
    } else if (linha[QStringLiteral("DtaPPRA")].IsNull()) {
        sessao_.Msg().MsgAbortaUsuario(u("operação abortada. Deve-se primeiramente preencher da Data do PPRA."));
    }
}

// A lock or unlock decides from the planning's row as it is now, not as the page last showed it: read again before
// the security confirmation (locked or unlocked on another workstation meanwhile, the press is refused saying so
// and the caption follows the row; its dates as they are now), and checked again once held, after the
// confirmation. Then it is one unit: the flag and the caption change together with the row's post (and the
// company's, which saves the pending planning), or not at all; refused, the press leaves no edit behind.
void TFrmPlanejPCMSO::bloqueia(db::Table& linha, QPushButton* botao, const QString& legendaBloquear,
                               const QString& legendaDesbloquear, bool doPosto) {
    contexto_->ConfirmaBloqueio = 0;
    const bool bloquear = botao->text() == legendaBloquear;
    const auto legenda = [&] {
        if (linha.Active() && !linha.IsEmpty())
            botao->setText(linha[QStringLiteral("PlanejOcupBloq")].AsString() == QLatin1String("0") ? legendaDesbloquear
                                                                                                    : legendaBloquear);
    };
    const QString nome = doPosto ? linha[QStringLiteral("Nome")].AsString().trimmed() : QString();
    const common::Premissa::Textos textos =
        doPosto ? TextosBloqueio(u("O Planejamento do Posto de Trabalho ") + nome, u("O Posto de Trabalho ") + nome)
                : TextosBloqueio(u("O Planejamento da Empresa"), u("O Planejamento da Empresa"));
    const common::Premissa premissa(linha, doPosto ? QStringLiteral("CodCli;CodPosto") : QStringLiteral("CodCli"),
                                    {QStringLiteral("PlanejOcupBloq")}, textos, [this] { recarregaPlanejamento(); });
    const auto confereAcao = [&] {
        // The caption the clerk pressed against the flag as it is now.
        if (bloquear == (linha[QStringLiteral("PlanejOcupBloq")].AsString() == QLatin1String("0")))
            sessao_.Msg().MsgAbortaUsuario(textos.alterado(linha, {QStringLiteral("PlanejOcupBloq")}));
        if (bloquear)
            exigeDataBloqueio(linha);
    };
    try {
        premissa.ReleEConfere(sessao_, linha);
        confereAcao();
    } catch (const ui::Abort&) {
        legenda();
        throw;
    }
    common::ConfirmDados dados;
    dados.TbClientes = &sessao_.Cadastros().TbClientes;
    dados.TbCliAdAdm = &empresa_->TabelaCliAdAdm();
    if (doPosto)
        dados.TbPostoTra = &linha;
    const common::ResultadoConfirm r = common::ConfirmaSeguranca(sessao_, bloquear ? 20 : 21, dados);
    contexto_->ConfirmaBloqueio = r.ConfirmaBloqueio;
    if (contexto_->ConfirmaBloqueio != 1)
        return;
    db::Table& cli = sessao_.Cadastros().TbClientes;
    const bool empresaAntes = pendente(cli);
    common::PassoDesfazivel passo(sessao_.DBConecDBVesk2);
    try {
        // Held (its edit reads it again), then what the press decided on checked once more.
        passo.Edita(linha);
        premissa.Confere(sessao_, linha);
        confereAcao();
        passo.AntesDeGravar();
        passo.Atribui(linha[QStringLiteral("PlanejOcupBloq")], bloquear ? QStringLiteral("0") : QStringLiteral("1"));
        linha.Post();
        salvaEmpresa();
        passo.Conclui();
    } catch (...) {
        passo.Desfaz();
        // The company's edit began with this button: its cancel rolls the unit back with it.
        if (!empresaAntes && pendente(cli))
            cli.Cancel();
        if (linha.Active() && linha.State() == db::dsBrowse && !linha.IsEmpty())
            linha.RefreshRow();
        legenda();
        throw;
    }
    botao->setText(bloquear ? legendaDesbloquear : legendaBloquear);
}

void TFrmPlanejPCMSO::BtnBloqPlanejClick() {
    bloqueia(empresa_->TabelaCliAdAdm(), BtnBloqPlanej, QStringLiteral("Bloquear Planejamento"),
             QStringLiteral("Desbloquear Planejamento"), false);
}

void TFrmPlanejPCMSO::BtnBloqPostoTraClick() {
    bloqueia(sessao_.Cadastros().TbPostoTra, BtnBloqPostoTra, QStringLiteral("Bloquear"), QStringLiteral("Desbloquear"),
             true);
}

}  // namespace planning
