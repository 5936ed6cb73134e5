#include "common/ConfirmaSeguranca.h"

#include "common/Sessao.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Form.h"

namespace common {

common::ResultadoConfirm ConfirmaSeguranca(Sessao& sessao, int operacao, common::ConfirmDados dados) {
    // The current company and workplace are the main window's, as for every form that works on them.
    db::Table& clientes = sessao.Compartilhada(QStringLiteral("TbClientes"));
    if (!dados.TbClientes)
        dados.TbClientes = &clientes;
    if (!dados.TbPostoTra)
        dados.TbPostoTra = &sessao.Compartilhada(QStringLiteral("TbPostoTra"));
    dados.PostoTraAberto = dados.PostoTraAberto || sessao.Formularios().exists(QStringLiteral("FrmPostoTra"));
    if (!sessao.TabUsuariosAux.Active())
        sessao.TabUsuariosAux.Open();
    db::Connection* conexao = clientes.DatabaseName() ? clientes.DatabaseName() : &sessao.DBConecDBVesk2;
    common::ConfirmEnv env{sessao.Contexto(),       sessao.Msg(),           sessao.Credenciais(), sessao.TabUsuariosAux,
                             *conexao,             sessao.NomeUsuarioLogado(), sessao.DiretorioPrograma,
                             sessao.ResultadoSeguranca, std::move(dados)};
    // Refused until a user confirms, also when the dialog fails while it is shown.
    sessao.ResultadoSeguranca = 1;
    common::ResultadoConfirm resultado;
    {
        auto dialogo = ui::Form::create<common::TFrmConfirm>(sessao.Contexto(), env);
        dialogo->Tag = operacao;
        dialogo->ShowModal();
        resultado = dialogo->Resultado();
    }
    if (sessao.ResultadoSeguranca != 0 || !resultado.Confirmado)
        throw ui::Abort();
    return resultado;
}

}  // namespace common
