#include "finance/QuitacaoTitulo.h"

#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "finance/UBxDocto.h"
#include "finance/UnidadeTitulo.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"
#include "platform/ui/WaitCursor.h"

namespace finance {

bool BaixaTitulo(common::Sessao& sessao, ui::Context& contexto, db::Table& titulo, db::Table& nota,
                 const Baixa& baixa) {
    db::Table& mov = sessao.Financeiro().TbCtaMov;
    ui::WaitCursor espera;
    UnidadeTitulo unidade(sessao, titulo, PremissaTitulo(titulo, {}, baixa.aoSumir), baixa.aoDesfazer);
    unidade.Acompanha({&mov, &nota});
    if (baixa.itens)
        unidade.Acompanha({baixa.itens});
    // With the title held: another workstation's work that writes the title (a cheque's issue) cannot slip in
    // between the check and the settlement.
    if (baixa.confere)
        baixa.confere();
    auto dialogo = ui::Form::create<TFrmBxDocto>(contexto, sessao);
    dialogo->Tag = baixa.tipo;
    if (dialogo->ShowModal() != ui::Form::mrOk) {
        unidade.Desfaz();
        return false;
    }
    unidade.Executa([&] {
        mov.Post();
        nota.Refresh();
        if (!nota.IsEmpty())
            nota.Delete();
        if (baixa.apagaItens)
            baixa.apagaItens();
        titulo.Delete();
    });
    mov.Close();
    return true;
}

void EstornaMovimento(common::Sessao& sessao, db::Table& mov, std::initializer_list<db::DataSet*> detalhes,
                      Transferencia regra, db::Table& destino, std::function<void()> aoSumir) {
    // Taken before the question: what the form showed, not what the table holds by the answer. A movement reversed
    // or removed on another workstation is refused before the question, as the other buttons are.
    Premissa premissa = PremissaTitulo(mov, {}, std::move(aoSumir));
    if (mov.State() == db::dsBrowse)
        premissa.ReleEConfere(sessao, mov);
    if (!sessao.Msg().PerguntaUsuario(common::u("deseja realmente estornar este Título?")))
        throw ui::Abort();
    ui::WaitCursor espera;
    mov.Tag = 0;
    UnidadeTitulo unidade(sessao, mov, std::move(premissa), [&mov] { mov.Tag = 1; });
    unidade.Acompanha(detalhes);
    const int codigo = mov[QStringLiteral("CodDoctoInt")].AsInteger();
    unidade.Executa([&] {
        EscreveDestino(*mov.DatabaseName(), regra, codigo,
                       sessao.TbUsuarioConect[QStringLiteral("CodUsuario")].AsInteger());
        mov.Delete();
    });
    if (destino.Active())
        destino.Refresh();
}

}  // namespace finance
