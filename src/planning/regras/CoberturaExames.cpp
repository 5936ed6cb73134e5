#include "planning/regras/CoberturaExames.h"

#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/WaitCursor.h"
#include "registers/regras/BlocoCadastros.h"

namespace planning {

namespace {

constexpr int CodExameClinico = 0;

QString Pertence(const QString& argumento) {
    return argumento == QLatin1String("S") ? QStringLiteral("0") : QStringLiteral("1");
}

bool LocalizaCobertura(db::Table& cobertura, int codCli, int codExame) {
    if (!cobertura.Active())
        cobertura.Open();
    return cobertura.Locate(QStringLiteral("CodCli;CodExame"), {codCli, codExame});
}

}  // namespace

void IncluiExameCobertura(common::Sessao& sessao, int codCli, int codExame, const TiposExame& tipos, db::Currency valor) {
    db::Table& cobertura = sessao.Cadastros().TbCliCobExAux;
    if (codExame == CodExameClinico || LocalizaCobertura(cobertura, codCli, codExame))
        return;
    const struct {
        const char* tipo;
        const char* coberto;
        const QString& argumento;
    } tiposExame[] = {
        {"ExAd", "ExAdCoberto", tipos.Admissional}, {"ExDe", "ExDeCoberto", tipos.Demissional},
        {"ExMF", "ExMFCoberto", tipos.MudFuncao},   {"ExPe", "ExPeCoberto", tipos.Periodico},
        {"ExRT", "ExRTCoberto", tipos.RetTrabalho},
    };
    cobertura.Append();
    try {
        cobertura.FieldByName(QStringLiteral("CodCli")).SetAsInteger(codCli);
        cobertura.FieldByName(QStringLiteral("CodExame")).SetAsInteger(codExame);
        for (const auto& t : tiposExame) {
            cobertura.FieldByName(QString::fromLatin1(t.tipo)).SetAsString(Pertence(t.argumento));
            cobertura.FieldByName(QString::fromLatin1(t.coberto)).SetAsString(QStringLiteral("0"));
        }
        cobertura.FieldByName(QStringLiteral("VlrExame")).SetAsCurrency(valor);
        cobertura.Post();
    } catch (...) {
        cobertura.Cancel();  // a failed post leaves no half row in insert state behind
        throw;
    }
}

void RemoveExameCobertura(common::Sessao& sessao, int codCli, int codExame) {
    ui::WaitCursor espera;
    const db::ResultSet planejado = sessao.Banco().select(
        QStringLiteral("SELECT 1 FROM PEREXAMP WHERE CodCli = ? AND CodExame = ? LIMIT 1"), {codCli, codExame});
    if (!planejado.rows.isEmpty())
        return;
    db::Table& cobertura = sessao.Cadastros().TbCliCobExAux;
    if (LocalizaCobertura(cobertura, codCli, codExame))
        cobertura.Delete();
}

}  // namespace planning
