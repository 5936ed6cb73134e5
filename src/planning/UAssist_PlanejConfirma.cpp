// The assistant's "&Confirma": each layout's checks and questions, then the copy as one unit between the company
// row's posts.
#include "planning/UAssist_Planej.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/FormulariosAbertos.h"
#include "common/Mensagens.h"
#include "common/PassoDesfazivel.h"
#include "common/PrincDataSets.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "planning/regras/ContextoPlanejamento.h"
#include "planning/regras/CopiaModeloSetor.h"
#include "planning/regras/CopiaPlanejamento.h"
#include "planning/regras/PlanejamentoBloqueio.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/ui/Abort.h"
#include "platform/ui/WaitCursor.h"
#include "registers/regras/BlocoCadastros.h"

namespace planning {

namespace {

using common::u;

// Wraps a name in double quotes for the questions; a name `abc` becomes `"abc"`, and an empty name
// becomes a pair of quotes.
QString confirmaAspas(const QString& texto) { return QLatin1Char('"') + texto + QLatin1Char('"'); }

// Reads the four flag columns of the dataset's current row as strings, in the order FlagsSetor
// lists them. The new and copy layouts use it because their source is the current row of a list.
TFrmAssist_Planej::FlagsSetor confirmaFlagsDe(const db::DataSet& linha) {
    return {linha[QStringLiteral("PPRA")].AsString(), linha[QStringLiteral("IMPRPCMSO")].AsString(), linha[QStringLiteral("IMPROBS")].AsString(),
            linha[QStringLiteral("CONVOCACAO")].AsString()};
}

// An inactive dataset never counts as pending; an active one is pending only while it is in edit
// or insert.
bool confirmaPendente(const db::DataSet& ds) { return ds.Active() && (ds.State() == db::dsEdit || ds.State() == db::dsInsert); }

}  // namespace

// The answer is stored in the context before the modal result is set, so AbreAssistPlanej finds it
// once ShowModal returns. The new layouts use this for answers 2 and 3, which write nothing here.
void TFrmAssist_Planej::fecha(int resultado) {
    contexto_.ResultadoAssistente = resultado;
    SetModalResult(mrOk);
}

// The wait cursor lives for the whole click, including any message or question that ends it early.
// VerificaPlanejBloq runs before any check of the options.
void TFrmAssist_Planej::BtnOkClick() {
    ui::WaitCursor espera;
    VerificaPlanejBloq(sessao_, contexto_.CodPostoPlanej, contexto_.Empresa().TabelaCliAdAdm());
    // Reset on every click, so a value left by an earlier click that stopped at a question cannot
    // reach this one.
    destinoExiste_ = false;
    if (modo_ == ModoSetor)
        confirmaSetor();
    else
        confirmaFuncao();
}

// An import names its source company, place and sector (and function, for a function) and its destination.
void TFrmAssist_Planej::exigeOrigemImportacao(bool comFuncao) {
    // The checks run in screen order: company, place, sector, function, destination. Each check
    // moves focus to its control before showing its message, so the user lands on the field that
    // is missing.
    const common::Mensagens& msg = sessao_.Msg();
    if (EdCodCli->text().trimmed().isEmpty()) {
        EdCodCli->setFocus();
        msg.MsgAbortaUsuario(u("é obrigatório informar a Empresa da qual deseja importar."));
    }
    // The source lists report "nothing chosen" as a negative code from escolhido. The destination
    // is tested by its index because its code is read later from currentData.
    if (escolhido(DBLookupCBPostoTraOrig) < 0) {
        DBLookupCBPostoTraOrig->setFocus();
        msg.MsgAbortaUsuario(u("é obrigatório informar o Posto de Trabalho do qual deseja importar."));
    }
    if (escolhido(DBLookupCBSetorTraOrig) < 0) {
        DBLookupCBSetorTraOrig->setFocus();
        msg.MsgAbortaUsuario(u("é obrigatório informar o Setor do qual deseja importar."));
    }
    if (comFuncao && escolhido(DBLookupCBFuncaoSTOrig) < 0) {
        DBLookupCBFuncaoSTOrig->setFocus();
        msg.MsgAbortaUsuario(u("é obrigatório informar a Função do qual deseja importar."));
    }
    if (DBLookupCBDestino->currentIndex() < 0) {
        DBLookupCBDestino->setFocus();
        msg.MsgAbortaUsuario(u("é obrigatório informar para onde você deseja importar."));
    }
}

// Each sub-mode ends in one of two ways: fecha, which writes nothing, or copia. Any question the
// user declines throws ui::Abort, so nothing is copied and the assistant stays open.
void TFrmAssist_Planej::confirmaSetor() {
    const common::Mensagens& msg = sessao_.Msg();
    const int codCli = contexto_.CodCli();
    const QString local = nomeLocalAtual();
    Fonte fonte;
    int destino = 0;
    FlagsSetor flags;
    // Turns a "no" into ui::Abort, which ends the click without writing.
    const auto pergunta = [&](const QString& texto) {
        if (!msg.PerguntaUsuario(texto))
            throw ui::Abort();
    };
    switch (subModo_) {
    case SubNovo: {
        // "None" wins over every other option: answer 2 lets the wizard insert a plain sector row
        // itself.
        if (CheckBNenhumaOpcao->isChecked())
            return fecha(2);
        // The catalog option counts only while its box is enabled. Answer 3 hands the sector back
        // to the wizard and its template assistant.
        if (CheckBCadGeral->isEnabled() && CheckBCadGeral->isChecked())
            return fecha(3);
        // The source is the current row of the wizard's sector list. The destination is the
        // catalog sector chosen in the wizard, so its row is always inserted (incluiSetor true).
        const db::DataSet& lista = contexto_.QrySetorTraAux;
        fonte = {codCli, lista[QStringLiteral("CODPOSTO")].AsInteger(), lista[QStringLiteral("CODSETOR")].AsInteger(), 0,
                 lista[QStringLiteral("NOME")].AsString()};
        pergunta(u("deseja realmente copiar o Setor com essas opções do Local de Trabalho ") + confirmaAspas(fonte.Nome) + QStringLiteral("?"));
        destino = codigoNovo_;
        flags = confirmaFlagsDe(lista);
        copia(fonte, destino, 0, true, false, flags);
        return;
    }
    // A copy keeps the source's sector code. If that sector already sits in the current place, the
    // copy becomes an import into the existing row, and no new row is inserted.
    case SubCopia: {
        const db::DataSet& lista = QrySetorTraCopia;
        fonte = {codCli, lista[QStringLiteral("CODPOSTO")].AsInteger(), lista[QStringLiteral("CODSETOR")].AsInteger(), 0,
                 lista[QStringLiteral("NOME")].AsString()};
        const QString nome = lista[QStringLiteral("DESCRICAO")].AsString();
        destino = fonte.CodSetor;
        destinoExiste_ = setorNoLocal(destino);
        if (destinoExiste_)
            pergunta(u(" A T E N Ç Ã O.  Este Setor ") + confirmaAspas(nome) + u(" já existe dentro do Local de Trabalho ") + confirmaAspas(local) +
                     u(". Ao invés de COPIAR deseja IMPORTAR os dados?"));
        else
            pergunta(u("deseja realmente copiar o Setor ") + confirmaAspas(nome) + u(" com essas opções do Local de Trabalho ") +
                     confirmaAspas(fonte.Nome) + QStringLiteral("?"));
        flags = confirmaFlagsDe(lista);
        copia(fonte, destino, 0, !destinoExiste_, false, flags);
        return;
    }
    default:
        break;
    }
    // Import.
    exigeOrigemImportacao(false);
    // The source company is codCliLista_, the one the lists were loaded for, which may differ from
    // the wizard's company. Fonte.Nome takes the place list's caption.
    fonte = {codCliLista_, escolhido(DBLookupCBPostoTraOrig), escolhido(DBLookupCBSetorTraOrig), 0, DBLookupCBPostoTraOrig->currentText()};
    const QString origemNome = DBLookupCBSetorTraOrig->currentText();
    destino = DBLookupCBDestino->currentData().toInt();
    const QString destinoNome = DBLookupCBDestino->currentText();
    // Same company and same place as the one being planned; only then is the destination checked
    // against the source for a clash.
    const bool mesmoLocal = fonte.CodCli == codCli && fonte.CodPosto == contexto_.CodPostoPlanej;
    // With the catalog box ticked, the destination is a catalog sector. If that sector is already
    // in this place, the import onto it is refused when the source is the same place. Otherwise,
    // after the user agrees, the data goes into the existing row.
    if (CheckBIncluirCadGeral->isChecked()) {
        if (setorNoLocal(destino)) {
            if (mesmoLocal) {
                DBLookupCBDestino->setFocus();
                msg.MsgAbortaUsuario(u("operação abortada. Este Setor ") + confirmaAspas(destinoNome) + u(" já existe dentro do Local de Trabalho ") +
                                     confirmaAspas(local) +
                                     u(". Deve-se selecionar um Setor diferente. Caso tenha dúvidas consulte o administrador operacional ou o "
                                       "suporte do sistema."));
            }
            destinoExiste_ = true;
            pergunta(u(" A T E N Ç Ã O.  Este Setor ") + confirmaAspas(destinoNome) + u(" já existe dentro do Local de Trabalho ") +
                     confirmaAspas(local) + u(". Ao invés de INCLUIR deseja IMPORTAR os dados do setor ") + confirmaAspas(origemNome) +
                     QStringLiteral("?"));
        } else {
            pergunta(u("deseja realmente incluir o Setor ") + confirmaAspas(destinoNome) + u(" e importar os dados do ") + confirmaAspas(origemNome) +
                     QStringLiteral("?"));
        }
        // A sector taken from the catalog keeps the source sector's flags within the company only.
        if (fonte.CodCli == codCli) {
            const auto f = sessao_.Banco()
                               .select(QStringLiteral("SELECT PPRA, ImprPCMSO, ImprObs, Convocacao FROM SETORTRA WHERE CodCli = ? AND CodPosto = ? "
                                                      "AND CodSetor = ?"),
                                       {fonte.CodCli, fonte.CodPosto, fonte.CodSetor})
                               .rows.value(0);
            flags = {f.value(0).toString(), f.value(1).toString(), f.value(2).toString(), f.value(3).toString()};
        }
    } else {
        // Without the catalog box, the destination is an existing sector of the place, so no row
        // is inserted. Importing a sector onto itself within the same place is refused.
        if (mesmoLocal && fonte.CodSetor == destino) {
            DBLookupCBDestino->setFocus();
            msg.MsgAbortaUsuario(u("operação abortada. Deve-se selecionar um Setor diferente para onde deseja importar. Caso tenha dúvidas "
                                   "consulte o administrador operacional ou o suporte do sistema."));
        }
        destinoExiste_ = true;
        pergunta(u("deseja realmente importar os dados do Setor ") + confirmaAspas(origemNome) + u(" com essas opções para o Setor ") +
                 confirmaAspas(destinoNome) + QStringLiteral("?"));
    }
    // A sector row is inserted only when the destination is not already in the place.
    copia(fonte, destino, 0, !destinoExiste_, false, flags);
}

// Follows the same three layouts as confirmaSetor. The destination sector is always the current
// sector, and no sector row is ever inserted (incluiSetor false).
void TFrmAssist_Planej::confirmaFuncao() {
    const common::Mensagens& msg = sessao_.Msg();
    const int codCli = contexto_.CodCli();
    // The current sector's name, used only in the questions and messages.
    const QString setorAtual = descricao("SETORES", "CodSetor", codSetorAtual_);
    const auto pergunta = [&](const QString& texto) {
        if (!msg.PerguntaUsuario(texto))
            throw ui::Abort();
    };
    switch (subModo_) {
    case SubNovo: {
        if (CheckBNenhumaOpcao->isChecked())
            return fecha(2);
        // The source is a sector template. Only CodSetor is filled, with the template's sector,
        // and the other codes stay 0. doCadastroGeral switches copia to its template path.
        if (fonteCadGeral_) {
            const db::DataSet& modelo = contexto_.QrySetorSetAux;
            pergunta(u("deseja realmente copiar a Função com essas opções do Cadastro Geral ") +
                     confirmaAspas(modelo[QStringLiteral("DESCRICAO")].AsString()) + QStringLiteral("?"));
            Fonte fonte;
            fonte.CodSetor = modelo[QStringLiteral("CODSETOR")].AsInteger();
            copia(fonte, codSetorAtual_, codigoNovo_, false, true, {});
            return;
        }
        // Otherwise the source is the current row of the wizard's function list, and the function
        // written is the catalog one chosen in the wizard.
        const db::DataSet& lista = contexto_.QryFuncaoSTAux;
        const Fonte fonte{codCli, lista[QStringLiteral("CODPOSTO")].AsInteger(), lista[QStringLiteral("CODSETOR")].AsInteger(),
                          lista[QStringLiteral("CODFUNCAO")].AsInteger(), lista[QStringLiteral("NOME")].AsString()};
        pergunta(u("deseja realmente copiar a Função com essas opções do Local de Trabalho ") + confirmaAspas(fonte.Nome) + QStringLiteral("?"));
        copia(fonte, codSetorAtual_, codigoNovo_, false, false, {});
        return;
    }
    case SubCopia: {
        const db::DataSet& lista = QryFuncaoSTCopia;
        const Fonte fonte{codCli, lista[QStringLiteral("CODPOSTO")].AsInteger(), lista[QStringLiteral("CODSETOR")].AsInteger(),
                          lista[QStringLiteral("CODFUNCAO")].AsInteger(), lista[QStringLiteral("NOME")].AsString()};
        const QString nome = lista[QStringLiteral("DESCRICAO")].AsString();
        // A copy keeps the source's function code. The check only chooses which question is asked,
        // since both answers lead to the same call.
        destinoExiste_ = funcaoNoSetor(fonte.CodFuncao);
        if (destinoExiste_)
            pergunta(u(" A T E N Ç Ã O.  Esta Função ") + confirmaAspas(nome) + u(" já existe dentro desse Setor ") + confirmaAspas(setorAtual) +
                     u(". Ao invés de COPIAR deseja IMPORTAR os dados?"));
        else
            pergunta(u("deseja realmente copiar a Função ") + confirmaAspas(nome) + u(" com essas opções do Setor ") +
                     confirmaAspas(lista[QStringLiteral("DSCSETOR")].AsString()) + QStringLiteral("?"));
        copia(fonte, codSetorAtual_, fonte.CodFuncao, false, false, {});
        return;
    }
    default:
        break;
    }
    exigeOrigemImportacao(true);
    const Fonte fonte{codCliLista_, escolhido(DBLookupCBPostoTraOrig), escolhido(DBLookupCBSetorTraOrig), escolhido(DBLookupCBFuncaoSTOrig),
                      DBLookupCBPostoTraOrig->currentText()};
    const QString origemNome = DBLookupCBFuncaoSTOrig->currentText();
    const int destino = DBLookupCBDestino->currentData().toInt();
    const QString destinoNome = DBLookupCBDestino->currentText();
    // A clash needs all three to match: company, place and sector.
    const bool mesmoSetor = fonte.CodCli == codCli && fonte.CodPosto == contexto_.CodPostoPlanej && fonte.CodSetor == codSetorAtual_;
    if (CheckBIncluirCadGeral->isChecked()) {
        // With the catalog box ticked, a function already in the current sector is refused when
        // the source is that same sector. Otherwise, after the user agrees, the data goes into the
        // existing function.
        if (funcaoNoSetor(destino)) {
            if (mesmoSetor) {
                DBLookupCBDestino->setFocus();
                msg.MsgAbortaUsuario(u("operação abortada. Esta Função ") + confirmaAspas(destinoNome) + u(" já existe dentro do Setor ") +
                                     confirmaAspas(setorAtual) +
                                     u(". Deve-se selecionar uma Função diferente. Caso tenha dúvidas consulte o administrador operacional ou o "
                                       "suporte do sistema."));
            }
            destinoExiste_ = true;
            pergunta(u(" A T E N Ç Ã O.  Este Função ") + confirmaAspas(destinoNome) + u(" já existe dentro do Setor ") + confirmaAspas(setorAtual) +
                     u(". Ao invés de INCLUIR deseja IMPORTAR os dados da fução ") + confirmaAspas(origemNome) + QStringLiteral("?"));
        } else {
            pergunta(u("deseja realmente incluir a Função ") + confirmaAspas(destinoNome) + u(" e importar os dados da ") + confirmaAspas(origemNome) +
                     QStringLiteral("?"));
        }
    } else {
        // Without the catalog box, importing a function onto itself within the same sector is
        // refused.
        if (mesmoSetor && fonte.CodFuncao == destino) {
            DBLookupCBDestino->setFocus();
            msg.MsgAbortaUsuario(u("operação abortada. Deve-se selecionar uma Função diferente para onde deseja importar."));
        }
        destinoExiste_ = true;
        pergunta(u("deseja realmente importar os dados da Funçao ") + confirmaAspas(origemNome) + u(" com essas opções para a Função ") +
                 confirmaAspas(destinoNome) + QStringLiteral("?"));
    }
    // The destination is always in the current sector; the function code comes from the
    // destination list.
    copia(fonte, codSetorAtual_, destino, false, false, {});
}

// The company row is saved (its work so far kept, by design) and put back in edit.
void TFrmAssist_Planej::postaEmpresa() {
    // Nothing happens unless the company row is pending. After the Post, MestreEmEdicao puts the
    // row back in edit.
    db::Table& cli = sessao_.Cadastros().TbClientes;
    if (cli.State() == db::dsEdit || cli.State() == db::dsInsert) {
        cli.Post();
        common::MestreEmEdicao(cli);
    }
}

// A new sector row of the current place: the year of the place's PPRA date (this year without one), the order
// after the place's last sector, the given flags.
void TFrmAssist_Planej::incluiSetorTra(int codSetor, const FlagsSetor& flags) {
    // Place 0 stands for the company level. Its PPRA date then comes from the company's admin
    // table instead of PostoTra.
    const int codCli = contexto_.CodCli(), posto = contexto_.CodPostoPlanej;
    const QVariant dtaPPRA =
        posto > 0 ? sessao_.Banco().select(QStringLiteral("SELECT DtaPPRA FROM PostoTra WHERE CodCli = ? AND CodPosto = ?"), {codCli, posto}).rows.value(0).value(0)
                  : contexto_.Empresa().TabelaCliAdAdm()[QStringLiteral("DtaPPRA")].Value();
    const QDate data = dtaPPRA.toDate();
    // A valid PPRA date gives its year. A null or invalid one falls back to the session clock's
    // current year.
    const int ano = data.isValid() ? data.year() : sessao_.Relogio().today().year();
    // MAX(Ordem) is NULL when the place has no sector yet, which gives order 1. A place whose
    // highest order is 4 gives the new row order 5.
    const QVariant ultima =
        sessao_.Banco().select(QStringLiteral("SELECT MAX(Ordem) FROM SETORTRA WHERE CodCli = ? AND CodPosto = ?"), {codCli, posto}).rows.value(0).value(0);
    db::Query q(&sessao_.DBConecDBVesk2);
    // Status is always '0'. AnoPPRA is bound as text, for example the year 2019 becomes "2019".
    q.SQL << QStringLiteral("INSERT INTO SETORTRA (CodCli,CodPosto,CodSetor,Ordem,AnoPPRA,Status,PPRA,ImprPCMSO,ImprObs,Convocacao) VALUES "
                            "(:CLI,:POSTO,:SETOR,:ORDEM,:ANO,'0',:PPRA,:IMPRPCMSO,:IMPROBS,:CONVOCACAO)");
    const QVariantMap v{{QStringLiteral("CLI"), codCli},
                        {QStringLiteral("POSTO"), posto},
                        {QStringLiteral("SETOR"), codSetor},
                        {QStringLiteral("ORDEM"), ultima.isNull() ? 1 : ultima.toInt() + 1},
                        {QStringLiteral("ANO"), QString::number(ano)},
                        {QStringLiteral("PPRA"), flags.PPRA},
                        {QStringLiteral("IMPRPCMSO"), flags.ImprPCMSO},
                        {QStringLiteral("IMPROBS"), flags.ImprObs},
                        {QStringLiteral("CONVOCACAO"), flags.Convocacao}};
    // Parameters are filled by name from the map; a name the map lacks receives an invalid
    // QVariant.
    for (db::Param& p : q.Params())
        p = v.value(p.Name());
    q.ExecSQL();
}

// The company row is saved before and after; the copy between is one unit: a failure undoes all of it and the
// assistant stays open with the engine's message.
void TFrmAssist_Planej::copia(const Fonte& fonte, int setorDestino, int funcaoDestino, bool incluiSetor, bool doCadastroGeral,
                              const FlagsSetor& flags) {
    ui::WaitCursor espera;
    const int codCli = contexto_.CodCli(), posto = contexto_.CodPostoPlanej;
    // At company level (place 0) the ASO value is "0"; otherwise it is read from the place's row.
    const QString aso =
        posto == 0 ? QStringLiteral("0")
                   : sessao_.Banco().select(QStringLiteral("SELECT ASO FROM PostoTra WHERE CodCli = ? AND CodPosto = ?"), {codCli, posto}).rows.value(0).value(0).toString();
    // The source function code counts only in function mode; a sector copy always passes 0.
    const SetorDeOrigem origem{fonte.CodCli, fonte.CodPosto, fonte.CodSetor, modo_ == ModoFuncao ? fonte.CodFuncao : 0};
    RegrasCopia regras = RegrasAssistente(codCli, posto, aso, origem, contexto_.DtaInicioVigencia, Opcoes());
    // The template path overrides two rules: the tie to the company's function (only below a
    // place) and the completion of existing data, which is switched off.
    if (doCadastroGeral) {
        // A function from a template is tied to the company's function of the current sector, when it has it.
        regras.Vinculo = posto > 0 ? VinculoCopia::Mesma : VinculoCopia::Nenhum;
        regras.CompletaExistentes = false;
    }
    // The company row is posted before the unit opens, so its earlier edits are kept even if the
    // copy is undone.
    postaEmpresa();
    common::PassoDesfazivel unidade(sessao_.DBConecDBVesk2);
    // Any exception undoes the whole unit, including an inserted sector row, and is thrown again.
    // ResultadoAssistente and the modal result then stay unset, so the assistant remains open.
    try {
        unidade.AntesDeGravar();
        if (incluiSetor)
            incluiSetorTra(setorDestino, flags);
        CopiaNiveis copiaNiveis(contexto_, regras);
        if (modo_ == ModoSetor) {
            CopiaSetorPlanej(copiaNiveis, origem, setorDestino);
        } else if (doCadastroGeral) {
            CopiaFuncaoCadGeral(copiaNiveis, fonte.CodSetor, setorDestino, funcaoDestino);
        } else {
            CopiaFuncoesPlanej(copiaNiveis, origem, setorDestino, funcaoDestino);
        }
        unidade.Conclui();
    } catch (...) {
        unidade.Desfaz();
        throw;
    }
    // Set only after the unit has concluded, so answer 1 always means something was written.
    contexto_.ResultadoAssistente = 1;
    db::Table& cli = sessao_.Cadastros().TbClientes;
    // The second post runs only if the company row is still pending after the copy.
    if (confirmaPendente(cli))
        cli.Post();
    // The company form's views show what was written, on the destination.
    common::FormularioEmpresa::DadosPlanejamento pl = contexto_.Empresa().PlanejamentoEmpresa();
    // Only views that are open are refreshed; each then moves to the destination sector.
    if (pl.TbSetorTra.Active()) {
        pl.TbSetorTra.Refresh();
        pl.TbSetorTra.Locate(QStringLiteral("CodSetor"), {setorDestino});
    }
    // In function mode the function views also move to the destination function. The query is
    // reopened, while the table is refreshed.
    if (modo_ == ModoFuncao) {
        if (pl.QryFuncaoST.Active()) {
            common::ReabreSQL(pl.QryFuncaoST);
            pl.QryFuncaoST.Locate(QStringLiteral("CodFuncao"), {funcaoDestino});
        }
        if (pl.TbFuncaoST.Active()) {
            pl.TbFuncaoST.Refresh();
            pl.TbFuncaoST.Locate(QStringLiteral("CodFuncao"), {funcaoDestino});
        }
    }
    // The message is shown before the form closes with answer 1.
    sessao_.Msg().MsgUsuario(u("Para sua tranqüilidade e segurança o Vesk® salvou o seu trabalho realizado até momento."));
    SetModalResult(mrOk);
}

// The result is read from the context after ShowModal. It holds what fecha or copia stored; on a
// cancel it keeps whatever value the context held before.
int AbreAssistPlanej(common::Sessao& sessao, ContextoPlanejamento& contexto, int modo, int subModo, int codigoNovo, const QString& legendaMatriz) {
    auto assistente = ui::Form::create<TFrmAssist_Planej>(sessao.Contexto(), sessao, contexto, modo, subModo, codigoNovo, legendaMatriz);
    assistente->ShowModal();
    return contexto.ResultadoAssistente;
}

}  // namespace planning
