#include "care/RegistraFormularios.h"

#include "care/UAtendim.h"
#include "care/UCIDCNAE.h"
#include "care/UCat.h"
#include "care/UPCat.h"
#include "care/UExamSol.h"
#include "care/UNovAtend.h"
#include "common/FabricasFormularios.h"
#include "common/Sessao.h"
#include "platform/report/Printing.h"

namespace care {

void RegistraFormularios(common::FabricasFormularios& fabricas, report::Printing& impressao) {
    (void)impressao;
    fabricas.Registra(QStringLiteral("FrmNovAtend"), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmNovAtend>(s.Contexto(), s);
    });
    fabricas.Registra(QStringLiteral("FrmAtend"), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmAtend>(s.Contexto(), s);
    });
    fabricas.Registra(QStringLiteral("FrmExameSolic"), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmExameSolic>(s.Contexto(), s);
    });
    fabricas.Registra(QStringLiteral("FrmCIDCNAE"), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmCIDCNAE>(s.Contexto(), s);
    });
    fabricas.Registra(QStringLiteral("FrmCat"), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmCat>(s.Contexto(), s);
    });
    fabricas.RegistraRelatorio(QStringLiteral("TQRListFrmPCat"),
                               [](common::Sessao& s, const common::OpcoesRelatorio& o) -> std::unique_ptr<common::FormRelatorio> {
                                   return std::make_unique<TQRListFrmPCat>(s, o);
                               });
}

}  // namespace care
