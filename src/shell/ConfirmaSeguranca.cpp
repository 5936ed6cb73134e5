#include "shell/ConfirmaSeguranca.h"

#include "platform/ui/Abort.h"
#include "platform/ui/Form.h"
#include "shell/UPrinc.h"

namespace shell {

planning::ResultadoConfirm ConfirmaSeguranca(TFrmPrinc& frm, int operacao, planning::ConfirmDados dados) {
    // The current company and workplace are the main window's, as for every form that works on them.
    if (!dados.TbClientes)
        dados.TbClientes = &frm.TbClientes;
    if (!dados.TbPostoTra)
        dados.TbPostoTra = &frm.TbPostoTra;
    dados.PostoTraAberto = dados.PostoTraAberto || ui::FormExists(QStringLiteral("FrmPostoTra"));
    if (!frm.TabUsuariosAux.Active())
        frm.TabUsuariosAux.Open();
    db::Connection* conexao = frm.TbClientes.DatabaseName() ? frm.TbClientes.DatabaseName() : &frm.DBConecDBVesk2;
    planning::ConfirmEnv env{frm.Contexto(),       frm.Msg(),           frm.Credenciais(), frm.TabUsuariosAux,
                             *conexao,             frm.NomeUsuarioLogado(), frm.DiretorioPrograma,
                             frm.ResultadoSeguranca, std::move(dados)};
    // Refused until a user confirms, also when the dialog fails while it is shown.
    frm.ResultadoSeguranca = 1;
    planning::ResultadoConfirm resultado;
    {
        auto dialogo = ui::Form::create<planning::TFrmConfirm>(frm.Contexto(), env);
        dialogo->Tag = operacao;
        dialogo->ShowModal();
        resultado = dialogo->Resultado();
    }
    if (frm.ResultadoSeguranca != 0 || !resultado.Confirmado)
        throw ui::Abort();
    return resultado;
}

}  // namespace shell
