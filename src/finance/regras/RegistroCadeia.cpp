#include "finance/regras/RegistroCadeia.h"

#include <QDate>
#include <QStringList>

#include <exception>

#include <vector>

#include "finance/regras/CadeiaCobranca.h"
#include "finance/regras/DevolvidosAnteriores.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/os/SwallowedError.h"

namespace finance {

namespace {

std::unique_ptr<db::Query> consultaCadeia(db::Connection& conexao, const char* sql) {
    auto q = std::make_unique<db::Query>(&conexao);
    q->SQL = QStringList{QString::fromLatin1(sql)};
    return q;
}

QVariant dataOuNula(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

QDate dataDoRegistro(const db::Field& f) { return f.IsNull() ? QDate() : f.AsDate(); }

}  // namespace

RegistroCadeia::RegistroCadeia(db::Connection& conexao)
    : cadeia_(std::make_unique<LeituraCadeia>(conexao)),
      tem_(consultaCadeia(conexao, "select CodCli from CtaCadeia where CodCli = :CODCLI")),
      registro_(consultaCadeia(conexao, "select DtaUltCobranca, DtaFimCobranca, DtaFimCiclo from CliAdReg where "
                                        "CodCli = :CODCLI")),
      cicloNoTitulo_(consultaCadeia(conexao, "select count(*) from CtaCiclo where CodCli = :CODCLI and "
                                             "DtaCicloCobranca = :VENC")),
      cria_(consultaCadeia(conexao, "insert into CtaCadeia (CodCli, DtaFimCobranca, DtaUltTitulo) values (:CODCLI, "
                                    ":FIM, :MARCA)")),
      avulso_(consultaCadeia(conexao, "insert into CtaCicloAvulso (CodCli, DtaCicloCobranca, AnoMesCobranca, "
                                      "DtaFimPeriodo) values (:CODCLI, :VENC, :ANOMES, :FIM)")) {}

RegistroCadeia::~RegistroCadeia() = default;

bool RegistroCadeia::Guarda(int codCli, int matriz) {
    tem_->Close();
    tem_->ParamByName(QStringLiteral("CODCLI")) = codCli;
    tem_->Open();
    const bool tem = !tem_->Eof();
    tem_->Close();
    if (tem)
        return false;

    QDate ultima, fimCobranca, fimCiclo;
    registro_->Close();
    registro_->ParamByName(QStringLiteral("CODCLI")) = codCli;
    registro_->Open();
    if (!registro_->Eof()) {
        ultima = dataDoRegistro((*registro_)[QStringLiteral("DtaUltCobranca")]);
        fimCobranca = dataDoRegistro((*registro_)[QStringLiteral("DtaFimCobranca")]);
        fimCiclo = dataDoRegistro((*registro_)[QStringLiteral("DtaFimCiclo")]);
    }
    registro_->Close();
    Escreve(codCli, matriz, ultima, fimCobranca, fimCiclo);
    return true;
}

void RegistroCadeia::Escreve(int codCli, int matriz, const QDate& ultima, const QDate& fimCobranca,
                             const QDate& fimCiclo) {
    const bool temTitulo = cadeia_->Le(codCli, matriz, 0, QDate()).comTitulo();
    bool doTitulo = false;
    if (ultima.isValid()) {
        cicloNoTitulo_->Close();
        cicloNoTitulo_->ParamByName(QStringLiteral("CODCLI")) = codCli;
        cicloNoTitulo_->ParamByName(QStringLiteral("VENC")) = ultima;
        cicloNoTitulo_->Open();
        doTitulo = cicloNoTitulo_->Fields().first()->AsInteger() > 0;
        cicloNoTitulo_->Close();
    }
    cria_->ParamByName(QStringLiteral("CODCLI")) = codCli;
    cria_->ParamByName(QStringLiteral("FIM")) = temTitulo ? QVariant() : dataOuNula(fimCobranca);
    cria_->ParamByName(QStringLiteral("MARCA")) = doTitulo ? dataOuNula(ultima) : QVariant();
    cria_->ExecSQL();
    if (ultima.isValid() && !doTitulo) {
        avulso_->ParamByName(QStringLiteral("CODCLI")) = codCli;
        avulso_->ParamByName(QStringLiteral("VENC")) = ultima;
        avulso_->ParamByName(QStringLiteral("ANOMES")) = QVariant();
        avulso_->ParamByName(QStringLiteral("FIM")) = dataOuNula(fimCiclo);
        avulso_->ExecSQL();
    }
}

namespace {

void guardaRegistrosAnteriores(db::Connection& conexao) {
    struct SemRegistro {
        int codCli, matriz;  // a branch's lines may lie on its head office's documents: the chain reads those too
        QDate ultima, fimCobranca, fimCiclo;
    };
    std::vector<SemRegistro> empresas;
    {
        db::Query q(&conexao);
        q.SQL = QStringList{QStringLiteral(
            "select r.CodCli, c.TipoEmpresa, c.CodMatriz, r.DtaUltCobranca, r.DtaFimCobranca, r.DtaFimCiclo from CliAdReg "
            "r join CLIENTES c on c.CodCli = r.CodCli where r.DtaFimCobranca is not null and not exists (select 1 from "
            "CtaCadeia k where k.CodCli = r.CodCli) order by r.CodCli")};
        q.Open();
        for (; !q.Eof(); q.Next())
            empresas.push_back({q[QStringLiteral("CodCli")].AsInteger(),
                                q[QStringLiteral("TipoEmpresa")].AsString() == QLatin1String("3")
                                    ? q[QStringLiteral("CodMatriz")].AsInteger()
                                    : 0,
                                dataDoRegistro(q[QStringLiteral("DtaUltCobranca")]),
                                dataDoRegistro(q[QStringLiteral("DtaFimCobranca")]),
                                dataDoRegistro(q[QStringLiteral("DtaFimCiclo")])});
        q.Close();
    }
    if (empresas.empty())
        return;
    conexao.StartTransaction();
    try {
        RegistroCadeia registro(conexao);
        for (const SemRegistro& e : empresas)
            registro.Escreve(e.codCli, e.matriz, e.ultima, e.fimCobranca, e.fimCiclo);
        conexao.Commit();
    } catch (const db::EngineError& e) {
        // A refused undo is logged and the refusal above goes on; a lost server connection is no refusal: it goes
        // on to the guard, which ends the session.
        try {
            conexao.Rollback();
        } catch (const std::exception&) {
            os::logSwallowed("undoing the chain records of an earlier version's companies");
        }
        // Another workstation writing the same records (or accepting one of these companies) meanwhile: its
        // rows stand, and whatever is still missing is written at the next start.
        if (e.kind() != db::EngineError::Kind::KeyViolation && e.kind() != db::EngineError::Kind::RecordLocked &&
            e.kind() != db::EngineError::Kind::Busy)
            throw;
        os::logSwallowed("the chain records of an earlier version's companies, left for the next start");
    }
}

}  // namespace

void GuardaCadeiasAnteriores(db::Connection& conexao) {
    guardaRegistrosAnteriores(conexao);
    GuardaDevolvidosAnteriores(conexao);
}

}  // namespace finance
