/*
 * Reads everything a place's risk recognition needs (the place is a company code and a workplace
 * code), one query per table, and indexes the rows by text keys built by Chave. The constructor's
 * order matters. leAgentes creates the agent entries that leDetalhes then fills, and detail rows
 * for agents not read are dropped. leMedidas collects the measures proposed for a whole risk,
 * function or sector. leSetoresFuncoes reads sectors and functions, plus the head office's
 * functions for a workplace. Medidas answers lookups into the per-level measure maps.
 */
#include "reports/LeituraReconh.h"

#include <QSet>

#include <functional>

#include "common/TextHelpers.h"
#include "platform/db/Database.h"

namespace reports {

namespace {

// The four codes below the place that key an agent's rows in every planning table.
const QString kChaveAgenteReconh = QStringLiteral("x.CodSetor, x.CodFuncao, x.CodRisco, x.CodAgRisco");
// The place filter binds two parameters, the company code then the workplace code, which every
// query receives as lugar.
const QString kLugarReconh = QStringLiteral(" WHERE x.CodCli = ? AND x.CodPosto = ?");

// The key comes from the first campos columns of a row: a row starting (3, 7, 2, 15) with campos 4
// gives "3/7/2/15".
QString chaveLinhaReconh(const QVariantList& linha, int campos) { return LeituraReconh::Chave(linha.mid(0, campos)); }

}  // namespace

LeituraReconh::LeituraReconh(db::Database& banco, int codCli, int codPosto, bool posto) {
    const QVariantList lugar{codCli, codPosto};
    leAgentes(banco, lugar);
    leDetalhes(banco, lugar);
    leMedidas(banco, lugar);
    leSetoresFuncoes(banco, lugar, posto);
}

// Each code is written as an integer and joined with '/'. Any null code yields an empty key, which
// callers treat as a row to skip.
QString LeituraReconh::Chave(const QVariantList& codigos) {
    QString k;
    for (const QVariant& c : codigos) {
        if (c.isNull())
            return {};
        if (!k.isEmpty())
            k += QLatin1Char('/');
        k += QString::number(c.toLongLong());
    }
    return k;
}

QStringList LeituraReconh::Medidas(const QString& tipo, const QString& chave) const {
    // Types "1", "2" and "3" map to levels 0, 1 and 2 (risk, function, sector). "0", a non-number
    // or an empty key returns an empty list.
    const int nivel = tipo.toInt() - 1;
    if (nivel < 0 || nivel > 2 || chave.isEmpty())
        return {};
    return medidasNivel_[nivel].value(chave);
}

void LeituraReconh::leAgentes(db::Database& banco, const QVariantList& lugar) {
    const db::ResultSet r = banco.select(
        QStringLiteral("SELECT ") + kChaveAgenteReconh +
            QStringLiteral(", g.Descricao, r.Descricao, r.Cor, r.TipoRisco, g.TipoLimite, u.Descricao, "
                           "x.TempoExposicao, x.TipoExposicao, x.GrauRisco, t.Descricao, x.Intensidade1, x.Intensidade2, "
                           "g.Limite, x.CodEquipamento, x.CodEPC, x.EficazEPC, e.Descricao, q.Descricao, q.Fabricante, "
                           "q.Modelo FROM AGRISCOP x LEFT OUTER JOIN AGRISCOS g ON g.CodRisco = x.CodRisco AND "
                           "g.CodAgRisco = x.CodAgRisco LEFT OUTER JOIN RISCOS r ON r.CodRisco = x.CodRisco "
                           "LEFT OUTER JOIN Unidades u ON u.CodUnid = g.CodUnid LEFT OUTER JOIN Tecnicas t ON "
                           "t.CodTec = x.CodTec LEFT OUTER JOIN EPC e ON e.CodEPC = x.CodEPC LEFT OUTER JOIN Equipame q "
                           "ON q.CodEquipamento = x.CodEquipamento") +
            kLugarReconh,
        lugar);
    agentes_.reserve(r.rows.size());
    for (const QVariantList& v : r.rows) {
        const QString k = chaveLinhaReconh(v, 4);
        // The first row of a key wins; later rows with the same four codes are ignored.
        if (k.isEmpty() || agentes_.contains(k))
            continue;
        AgenteReconh& a = agentes_[k];
        a.existe = true;
        a.dscAgente = v.at(4).toString();
        a.dscRisco = v.at(5).toString();
        // Color and unit are trimmed; the other texts are kept as stored.
        a.cor = v.at(6).toString().trimmed();
        a.tipoRisco = v.at(7).toString();
        a.tipoLimite = v.at(8).toString();
        a.unidade = v.at(9).toString().trimmed();
        a.tempo = v.at(10).toString();
        a.tipoExposicao = v.at(11).toString();
        a.grau = v.at(12).toString();
        a.tecnica = v.at(13).toString();
        a.intensidade1 = v.at(14);
        a.intensidade2 = v.at(15);
        a.limite = v.at(16);
        a.codEquipamento = v.at(17);
        a.codEPC = v.at(18);
        a.eficazEPC = v.at(19).toString();
        a.dscEPC = v.at(20).toString();
        a.equipamento = v.at(21).toString();
        a.marca = v.at(22).toString();
        a.modelo = v.at(23).toString();
    }
}

// Sources, propagation, penetration, damages, EPIs, the agent's own measures and its conclusion, each read
// for the whole place in the order one agent lists them.
void LeituraReconh::leDetalhes(db::Database& banco, const QVariantList& lugar) {
    // porAgente runs a query and passes each row to poe with the agent that matches the row's
    // first four codes. Rows whose agent was not read by leAgentes are skipped.
    const auto porAgente = [&](const QString& sql, const std::function<void(AgenteReconh&, const QVariantList&)>& poe) {
        for (const QVariantList& v : banco.select(sql, lugar).rows) {
            const auto it = agentes_.find(chaveLinhaReconh(v, 4));
            if (it != agentes_.end())
                poe(*it, v);
        }
    };
    // catalogo joins a link table (%1) to its catalog (%2) on code %3 and selects the four key
    // codes. It appends the description at column 4 to the agent's list chosen by the member
    // pointer, ordered by key and code.
    const auto catalogo = [&](const char* tabela, const char* cat, const char* codigo, QStringList AgenteReconh::*lista) {
        porAgente(QStringLiteral("SELECT %4, c.Descricao FROM %1 x LEFT OUTER JOIN %2 c ON c.%3 = x.%3")
                          .arg(QString::fromLatin1(tabela), QString::fromLatin1(cat), QString::fromLatin1(codigo),
                               kChaveAgenteReconh) +
                      kLugarReconh + QStringLiteral(" ORDER BY %1, x.%2").arg(kChaveAgenteReconh, QString::fromLatin1(codigo)),
                  [lista](AgenteReconh& a, const QVariantList& v) { (a.*lista) << v.at(4).toString(); });
    };
    catalogo("CLIFONTG", "FontGera", "CodFontGera", &AgenteReconh::fontes);
    catalogo("CLIMEIOP", "MeioProp", "CodMeioProp", &AgenteReconh::meios);
    catalogo("CLIVIAPE", "ViaPenet", "CodViaPenet", &AgenteReconh::vias);

    // Damages belong to the catalog agent: one list for every place's use of it.
    QHash<QString, QStringList> danos;
    for (const QVariantList& d :
         banco.select(QStringLiteral("SELECT d.CodRisco, d.CodAgRisco, d.Tipo, d.CAT1, d.CAT2, d.CID10, c.DESCR, d.Obs "
                                     "FROM AgRisCID d LEFT OUTER JOIN CID10 c ON c.CID10 = d.CID10 WHERE EXISTS (SELECT "
                                     "1 FROM AGRISCOP x") +
                          kLugarReconh +
                          QStringLiteral(" AND x.CodRisco = d.CodRisco AND x.CodAgRisco = d.CodAgRisco) ORDER BY "
                                         "d.CodRisco, d.CodAgRisco, d.CID10, d.CAT1, d.CAT2"),
                      lugar)
             .rows) {
        QStringList& l = danos[chaveLinhaReconh(d, 2)];
        // A Tipo other than "0" gives "CAT1 - CAT2"; "0" gives the shown CID-10 code and its
        // description. A non-blank Obs adds its own line after either.
        if (d.at(2).toString() != QLatin1String("0"))
            l << d.at(3).toString() + QStringLiteral(" - ") + d.at(4).toString();
        else
            l << common::CID10Mostrado(d.at(5).toString()) + QStringLiteral(" - ") + d.at(6).toString();
        if (!d.at(7).toString().trimmed().isEmpty())
            l << d.at(7).toString();
    }
    if (!danos.isEmpty()) {
        // An agent key's third and fourth parts pick its list: "3/7/2/15" reads the damages under
        // "2/15".
        for (auto it = agentes_.begin(); it != agentes_.end(); ++it) {
            const QStringList partes = it.key().split(QLatin1Char('/'));
            it->danos = danos.value(partes.at(2) + QLatin1Char('/') + partes.at(3));
        }
    }

    porAgente(QStringLiteral("SELECT ") + kChaveAgenteReconh +
                  QStringLiteral(", te.Descricao, x.EficazEPI, p.CA FROM EPIAG x LEFT OUTER JOIN EPI p ON p.CodEPI = "
                                 "x.CodEPI LEFT OUTER JOIN TipoEPI te ON te.CodTipoEPI = p.CodTipoEPI") +
                  kLugarReconh + QStringLiteral(" ORDER BY ") + kChaveAgenteReconh + QStringLiteral(", x.CodEPI"),
              [](AgenteReconh& a, const QVariantList& e) {
                  const QString eficaz = e.at(5).toString();
                  a.epiTipos << e.at(4).toString();
                  // EficazEPI "0" becomes "S", any other non-empty value "N", and empty stays
                  // empty. One entry goes into each of the three lists per row, so they stay
                  // aligned by index.
                  a.epiEficaz << (eficaz.isEmpty()                    ? QString()
                                  : eficaz == QLatin1String("0") ? QStringLiteral("S")
                                                                 : QStringLiteral("N"));
                  a.epiCA << e.at(6).toString();
              });

    porAgente(QStringLiteral("SELECT ") + kChaveAgenteReconh +
                  QStringLiteral(", am.Descricao, o.Obs FROM CLIACMET x LEFT OUTER JOIN AcoesMet am ON am.CodAcoesMet = "
                                 "x.CodAcoesMet LEFT OUTER JOIN CliAcObs o ON o.CodCli = x.CodCli AND o.CodPosto = "
                                 "x.CodPosto AND o.CodSetor = x.CodSetor AND o.CodFuncao = x.CodFuncao AND o.CodRisco = "
                                 "x.CodRisco AND o.CodAgRisco = x.CodAgRisco AND o.CodAcoesMet = x.CodAcoesMet") +
                  kLugarReconh + QStringLiteral(" ORDER BY ") + kChaveAgenteReconh + QStringLiteral(", x.CodAcoesMet"),
              [](AgenteReconh& a, const QVariantList& m) {
                  // A measure with an observation adds two lines, the description followed by ':'
                  // and then the observation; without one, only the description.
                  const QString obs = m.at(5).toString();
                  if (obs.trimmed().isEmpty())
                      a.medidas << m.at(4).toString();
                  else
                      a.medidas << m.at(4).toString() + QLatin1Char(':') << obs;
              });

    // Only the first conclusion row the query returns for an agent is kept; comConclusao records
    // which agents already have one.
    QSet<QString> comConclusao;
    porAgente(QStringLiteral("SELECT ") + kChaveAgenteReconh + QStringLiteral(", x.Conclusao FROM AgConclu x") + kLugarReconh,
              [&comConclusao](AgenteReconh& a, const QVariantList& c) {
                  const QString k = LeituraReconh::Chave(c.mid(0, 4));
                  if (comConclusao.contains(k))
                      return;
                  comConclusao.insert(k);
                  a.conclusao = c.at(4).toString();
              });
}

// The measures proposed for a whole risk, function or sector.
void LeituraReconh::leMedidas(db::Database& banco, const QVariantList& lugar) {
    // Level 0 groups by sector, function and risk, level 1 by sector and function, and level 2 by
    // sector alone. Each level reads rows whose TipoAcoesMet is the level plus one.
    static const char* const kNiveisReconh[] = {"x.CodSetor, x.CodFuncao, x.CodRisco", "x.CodSetor, x.CodFuncao",
                                                "x.CodSetor"};
    for (int nivel = 0; nivel < 3; ++nivel) {
        const QString campos = QString::fromLatin1(kNiveisReconh[nivel]);
        // n is the number of codes in the level's key (3, 2, 1), which is also the column of the
        // description.
        const int n = 3 - nivel;
        for (const QVariantList& v :
             banco.select(QStringLiteral("SELECT %1, am.Descricao FROM CLIACMET x LEFT OUTER JOIN AcoesMet am ON "
                                         "am.CodAcoesMet = x.CodAcoesMet")
                                  .arg(campos) +
                              kLugarReconh + QStringLiteral(" AND x.TipoAcoesMet = ? ORDER BY %1, x.CodAcoesMet").arg(campos),
                          lugar + QVariantList{QString::number(nivel + 1)})
                 .rows) {
            // Rows with a null code in the key are skipped; the others append their description
            // under the level's key.
            const QString k = chaveLinhaReconh(v, n);
            if (!k.isEmpty())
                medidasNivel_[nivel][k] << v.at(n).toString();
        }
    }
}

void LeituraReconh::leSetoresFuncoes(db::Database& banco, const QVariantList& lugar, bool posto) {
    for (const QVariantList& s :
         banco.select(QStringLiteral("SELECT s.CodSetor, s.Descricao, o.ObsAmbiente FROM SETORES s LEFT OUTER JOIN STObs "
                                     "o ON o.CodCli = ? AND o.CodPosto = ? AND o.CodSetor = s.CodSetor WHERE s.CodSetor IN "
                                     "(SELECT x.CodSetor FROM SETORTRA x") +
                          kLugarReconh + QLatin1Char(')'),
                      lugar + lugar)
             .rows) {
        const qint64 k = s.at(0).toLongLong();
        // A sector read more than once keeps its first description and environment observation.
        if (!setores_.contains(k))
            setores_.insert(k, {s.at(1).toString(), s.at(2).toString()});
    }
    // Functions are keyed by sector and function. The stored list starts at QtdeFunc (column 2),
    // and the first row of a key wins.
    const auto leFuncoes = [&](const QVariantList& onde, QHash<QString, QVariantList>& destino) {
        for (const QVariantList& f :
             banco.select(QStringLiteral("SELECT x.CodSetor, x.CodFuncao, x.QtdeFunc, x.CodCBO, x.AtividadePPRA, "
                                         "x.TempoExposicao, x.CodSetorReg, x.CodFuncaoReg, o.AtividadePPRA, o.AtividadeCBO "
                                         "FROM FUNCAOST x LEFT OUTER JOIN STFCObs o ON o.CodCli = x.CodCli AND o.CodPosto = "
                                         "x.CodPosto AND o.CodSetor = x.CodSetor AND o.CodFuncao = x.CodFuncao") +
                              kLugarReconh,
                          onde)
                 .rows) {
            const QString k = chaveLinhaReconh(f, 2);
            if (!k.isEmpty() && !destino.contains(k))
                destino.insert(k, f.mid(2));
        }
    };
    leFuncoes(lugar, funcoes_);
    // A workplace function shows the occupation of the head-office function it was registered from.
    if (posto)
        leFuncoes({lugar.at(0), 0}, funcoesMatriz_);
}

}  // namespace reports
