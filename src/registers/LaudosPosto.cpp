/*
 * Drives the workplace form's report list over a TbCliLaudo table that the caller owns. AbrePagina
 * narrows the session's exam catalog with a filter and the report table with a range on client and
 * workplace. FechaPagina gives the catalog back its saved filter and closes the table. The filter
 * is saved once per AbrePagina/FechaPagina pair. Each button click first lets the open workplace
 * form save, then deletes a row, appends one or opens the report editor.
 */
#include "registers/LaudosPosto.h"

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/Mensagens.h"
#include "common/PostoAberto.h"
#include "common/Sessao.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Form.h"
#include "platform/ui/OpenForms.h"
#include "registers/UCliLaudo.h"
#include "registers/regras/BlocoCadastros.h"

namespace registers {

namespace {

using common::u;

}  // namespace

// Both are references, not owned; the session and the table must outlive this object.
LaudosDoPosto::LaudosDoPosto(common::Sessao& sessao, db::Table& TbCliLaudo) : sessao_(sessao), tabela_(TbCliLaudo) {}

void LaudosDoPosto::AbrePagina(int codCli, int codPosto) {
    // Kept for BtnNoCliLaudoClick, which re-ranges the list when a save gives a new workplace its
    // number.
    codCli_ = codCli;
    db::Table& exames = sessao_.Catalogos().TbExames;
    if (!exames.Active())
        exames.Open();
    // Saved only on the first entry since the last FechaPagina; otherwise a second entry would
    // store the page's own filter as the previous one.
    if (!filtroGuardado_) {
        filtroAnterior_ = exames.Filter();
        filtradoAntes_ = exames.Filtered();
        filtroGuardado_ = true;
    }
    exames.SetFilter(QStringLiteral("TipoCadastro <> '0'"));
    exames.SetFiltered(true);
    // The list names each service from the catalog, open by now.
    if (!tabela_.Active())
        tabela_.Open();
    // Shows only rows whose key equals (codCli, codPosto).
    tabela_.SetRange({codCli, codPosto}, {codCli, codPosto});
}

// False while the table is closed, as well as when it has no rows.
bool LaudosDoPosto::TemLaudos() const { return tabela_.Active() && !tabela_.IsEmpty(); }

void LaudosDoPosto::FechaPagina() {
    if (filtroGuardado_) {
        db::Table& exames = sessao_.Catalogos().TbExames;
        // The filter is set back only when it differs, and nothing is set when the catalog was
        // closed meanwhile; the flag is cleared either way.
        if (exames.Active() && (exames.Filter() != filtroAnterior_ || exames.Filtered() != filtradoAntes_)) {
            exames.SetFilter(filtroAnterior_);
            exames.SetFiltered(filtradoAntes_);
        }
        filtroGuardado_ = false;
    }
    if (!tabela_.Active())
        return;
    // The range is cancelled before closing so the next open starts unrestricted.
    tabela_.CancelRange();
    tabela_.Close();
}

void LaudosDoPosto::BtnNoCliLaudoClick(Botao botao) {
    auto* posto = sessao_.Formularios().as<common::PostoTrabalhoAberto>(QStringLiteral("FrmPostoTra"));
    // A null lookup, or a workplace not in edit, skips the save step.
    if (posto && posto->PostoEmEdicao()) {
        // Declining aborts the whole click, so no button action runs.
        if (!sessao_.Msg().PerguntaUsuario(u("para continuar é necessário salvar (Gravar) as informações até o "
                                             "momento. Deseja realmente prosseguir ?")))
            throw ui::Abort();
        const int antes = posto->CodPostoAtual();
        posto->GravaPosto();
        // A new workplace has just got its number: the list follows it.
        if (tabela_.Active() && posto->CodPostoAtual() != antes)
            tabela_.SetRange({codCli_, posto->CodPostoAtual()}, {codCli_, posto->CodPostoAtual()});
    }
    switch (botao) {
        case Botao::Excluir: {
            if (!TemLaudos())
                return;
            if (!sessao_.Msg().PerguntaUsuario(u("deseja realmente excluir ( Deletar ) este registro ?")))
                throw ui::Abort();
            db::Table& postoTra = sessao_.Cadastros().TbPostoTra;
            // A browsing workplace row is put into edit before the report row is deleted; a row
            // already in insert or edit is left as it is.
            if (postoTra.Active() && postoTra.State() == db::dsBrowse)
                postoTra.Edit();
            tabela_.Delete();
            return;
        }
        case Botao::Novo: {
            // Any search result other than 1, such as a cancelled search, ends the click with
            // nothing changed.
            if (common::PesquisaTabela(sessao_, sessao_.Catalogos().TbExames, 0, u("Laudos e Serviços"),
                                       QStringLiteral("Descricao"), QStringLiteral("CodExame")) != 1)
                return;
            // A report of the service only ordered (no date yet) is opened instead of a second one.
            const int servico = sessao_.Catalogos().TbExames[QStringLiteral("CodExame")].AsInteger();
            bool achou = false;
            // On a match the cursor stays on that row for AbreCliLaudo; otherwise it ends at Eof
            // and Append adds the new row instead.
            for (tabela_.First(); !tabela_.Eof(); tabela_.Next()) {
                if (tabela_[QStringLiteral("CodExame")].AsInteger() == servico &&
                    tabela_[QStringLiteral("DtaLaudo")].IsNull()) {
                    achou = true;
                    break;
                }
            }
            if (!achou)
                tabela_.Append();
            AbreCliLaudo(sessao_, tabela_);
            return;
        }
        case Botao::Editar:
            if (TemLaudos())
                AbreCliLaudo(sessao_, tabela_);
            return;
    }
}

}  // namespace registers
