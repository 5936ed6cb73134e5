/*
 * Copies planning rows from a source level into the client's workplace (:Cli, :D) with server-side
 * INSERT ... SELECT and UPDATE statements. Each statement runs on the session's DBConecDBVesk2
 * connection, its named parameters merged with the copy's fixed ones. InsereFaltantes adds only
 * rows whose key the destination lacks, and PreencheVazios fills empty destination fields from
 * matching source rows. CopiaMedidas writes measures and their notes after passing the actions
 * they name to the incluiAcao callback. ConheceSetor records which sector tables hold no rows so
 * their existence checks can be dropped, and each write clears its table's mark. CopiaExames
 * gathers exams new to the destination across calls, and Conclui then adds their covered exams and
 * resets that state.
 */
#include "planning/regras/CopiaNiveis.h"

#include <QStringList>

#include "common/PrincDataSets.h"
#include "common/Sessao.h"
#include "planning/regras/ContextoPlanejamento.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/FieldCompare.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"

namespace planning {

namespace {

// Key columns in level order; ChaveDestino maps the codes it is given onto entries 2 to 5, after
// client and workplace.
const char* const CopiaNiveisChave[] = {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco"};

// The tables of a sector's planning a copy writes.
const char* const CopiaNiveisTabelasSetor[] = {"STObs",    "FUNCAOST", "STFCObs",  "PEREXAMP", "TRISCOP", "AGRISCOP",
                                              "CLIFONTG", "CLIMEIOP", "CLIVIAPE", "CLIACMET", "CliAcObs"};

// "d.C1 = e1 AND ...": the destination row `alias` with the key of the source values.
QString copiaNiveisCasaChave(const QString& alias, int chave, const QList<std::pair<QString, QString>>& valores) {
    // Uses the first `chave` pairs of `valores`, which must hold at least that many; pairs
    // (CodCli, :Cli), (CodPosto, :D), (CodSetor, :Setor) with chave 3 give "d.CodCli = :Cli AND
    // d.CodPosto = :D AND d.CodSetor = :Setor".
    QStringList partes;
    for (int i = 0; i < chave; ++i)
        partes << QStringLiteral("%1.%2 = %3").arg(alias, valores.at(i).first, valores.at(i).second);
    return partes.join(QStringLiteral(" AND "));
}

// An empty condition becomes "1 = 1", so statements built as "WHERE %x" stay valid and can still
// take " AND ..." after it.
QString copiaNiveisOnde(const QString& onde) { return onde.isEmpty() ? QStringLiteral("1 = 1") : onde; }

// The statement with each ":Name" outside quotes turned into "?", its value (blank: null) appended to `valores`.
QString copiaNiveisPosicional(const QString& sql, const QVariantMap& todos, QVariantList& valores) {
    QString texto;
    for (const QString& nome : db::namedPlaceholders(sql, &texto)) {
        if (!todos.contains(nome))
            throw db::EngineError(QStringLiteral("copy statement without a value for :%1").arg(nome));
        const QVariant v = todos.value(nome);
        valores << (db::isBlank(v) ? QVariant() : v);
    }
    return texto;
}

// A money value as a read gives it (the file's number, the server's decimals).
db::Currency copiaNiveisDinheiro(const QVariant& v) {
    // A value already held as db::Currency keeps its exact amount; anything else goes through a
    // double.
    if (v.metaType() == QMetaType::fromType<db::Currency>())
        return v.value<db::Currency>();
    return db::Currency::fromDouble(v.toDouble());
}

}  // namespace

// Today's date and the connected user are taken once here, so every statement of one copy carries
// the same :Hoje and :Usuario; with the user table inactive :Usuario binds null.
CopiaNiveis::CopiaNiveis(common::Sessao& sessao, RegrasCopia regras, IncluiAcao incluiAcao)
    : sessao_(sessao), incluiAcao_(std::move(incluiAcao)), regras_(std::move(regras)),
      hoje_(sessao_.Relogio().today().toString(Qt::ISODate)),
      usuario_(sessao_.TbUsuarioConect.Active() ? sessao_.TbUsuarioConect[QStringLiteral("CodUsuario")].Value() : QVariant()) {}

// The callback keeps a reference to `contexto`, which must outlive this object.
CopiaNiveis::CopiaNiveis(ContextoPlanejamento& contexto, RegrasCopia regras)
    : CopiaNiveis(contexto.Sessao(), std::move(regras), [&contexto](int m) { return contexto.IncluiAcaoEmpresa(m); }) {}

// The fixed parameters are inserted after the caller's, so an extra named Cli, D, Hoje, Usuario,
// Inicio or Ano is overwritten; an invalid start date or an empty year binds null.
QVariantMap CopiaNiveis::Parametros(QVariantMap extra) const {
    extra.insert(QStringLiteral("Cli"), regras_.CodCli);
    extra.insert(QStringLiteral("D"), regras_.CodPosto);
    extra.insert(QStringLiteral("Hoje"), hoje_);
    extra.insert(QStringLiteral("Usuario"), usuario_);
    extra.insert(QStringLiteral("Inicio"), regras_.Inicio.isValid() ? QVariant(regras_.Inicio.toString(Qt::ISODate)) : QVariant());
    extra.insert(QStringLiteral("Ano"), regras_.AnoPPRA.isEmpty() ? QVariant() : QVariant(regras_.AnoPPRA));
    return extra;
}

// Client and workplace come first, then each code takes the next key column, at most four
// (CodSetor to CodAgRisco), and further codes are ignored. Example: {":Setor", "7"} gives CodCli =
// :Cli, CodPosto = :D, CodSetor = :Setor, CodFuncao = 7.
QList<std::pair<QString, QString>> CopiaNiveis::ChaveDestino(const QStringList& codigos) {
    QList<std::pair<QString, QString>> v{{QStringLiteral("CodCli"), QStringLiteral(":Cli")},
                                         {QStringLiteral("CodPosto"), QStringLiteral(":D")}};
    for (int i = 0; i < codigos.size() && i + 2 < 6; ++i)
        v.append({QString::fromLatin1(CopiaNiveisChave[i + 2]), codigos.at(i)});
    return v;
}

// Every parameter the statement names must get a value from the caller or Parametros, else
// EngineError is thrown before anything runs; map entries the statement does not name are ignored.
void CopiaNiveis::prepara(db::Query& q, const QString& sql, const QVariantMap& params) const {
    q.SQL << sql;
    const QVariantMap todos = Parametros(params);
    for (db::Param& p : q.Params()) {
        if (!todos.contains(p.Name()))
            throw db::EngineError(QStringLiteral("copy statement without a value for :%1").arg(p.Name()));
        p = todos.value(p.Name());
    }
}

// The count of affected rows is what InsereFaltantes and CopiaMedidas hand back.
int CopiaNiveis::executa(const QString& sql, const QVariantMap& params) {
    db::Query q(&sessao_.DBConecDBVesk2);
    prepara(q, sql, params);
    q.ExecSQL();
    return q.RowsAffected();
}

QList<QVariantList> CopiaNiveis::Consulta(const QString& sql, const QVariantMap& params) {
    // Whole, on the company's own connection: the rows are few, and a walk would take a read connection of its
    // own and more round trips.
    QVariantList valores;
    const QString texto = copiaNiveisPosicional(sql, Parametros(params), valores);
    return sessao_.DBConecDBVesk2.database().select(texto, valores).rows;
}

// One INSERT ... SELECT: origem.valores pairs each destination column with its source expression,
// and its first `chave` pairs form the key that must be absent from the destination.
int CopiaNiveis::InsereFaltantes(const QString& tabela, int chave, const OrigemCopia& origem) {
    QStringList colunas, expressoes;
    for (const auto& [coluna, expressao] : origem.valores) {
        colunas << coluna;
        expressoes << expressao;
    }
    // Into a sector known to hold none of the table's rows every source row is new: the check per row is spared.
    const QString falta = chave >= 3 && semLinhasNoSetor(tabela, origem.params, origem.valores.value(2).second)
                              ? QString()
                              : QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 d WHERE %2)")
                                    .arg(tabela, copiaNiveisCasaChave(QStringLiteral("d"), chave, origem.valores));
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 WHERE %5%6")
                            .arg(tabela, colunas.join(QLatin1Char(',')), expressoes.join(QLatin1Char(',')), origem.de,
                                 copiaNiveisOnde(origem.onde), falta);
    // After this insert the table may hold rows of the sector, so its empty mark goes and later
    // copies into it check again.
    semLinhas_.removeAll(tabela);
    return executa(sql, origem.params);
}

void CopiaNiveis::PreencheVazios(const QString& tabela, int chave, const OrigemCopia& origem, const QString& campo,
                                 const QString& vazio, const QString& cheio) {
    PreencheVazios(tabela, chave, origem, QList<CampoVazio>{{campo, vazio, cheio}});
}

void CopiaNiveis::PreencheVazios(const QString& tabela, int chave, const OrigemCopia& origem, const QList<CampoVazio>& campos) {
    // The destination rows are those of sector :Setor when the copy names one.
    if (semLinhasNoSetor(tabela, origem.params, QStringLiteral(":Setor")))
        return;
    // The destination table's own name is the alias here, so the source subqueries are tied to the
    // row being updated through the first `chave` key pairs.
    const QString casa = copiaNiveisCasaChave(tabela, chave, origem.valores);
    const QString fonte = QStringLiteral("FROM %1 WHERE %2 AND %3").arg(origem.de, copiaNiveisOnde(origem.onde), casa);
    // A copy by sector looks at that sector's rows only.
    const QString doSetor = origem.params.contains(QStringLiteral("Setor")) ? QStringLiteral(" AND %1.CodSetor = :Setor").arg(tabela)
                                                                            : QString();
    // One statement a field: one for them all, its subqueries repeated per field, costs the server more to plan
    // than the round trips it saves.
    for (const CampoVazio& c : campos) {
        // The value copied is the source expression paired with the field in origem.valores, the
        // last such pair when there are several.
        QString valor;
        for (const auto& [coluna, expressao] : origem.valores)
            if (coluna == c.campo)
                valor = expressao;
        const QString destino = tabela + QLatin1Char('.') + c.campo;
        // A custom `vazio` has %1 replaced by the destination column and a custom `cheio` by the
        // source expression; the defaults count both null and '' as empty.
        const QString condVazio = (c.vazio.isEmpty() ? QStringLiteral("(%1 IS NULL OR %1 = '')") : c.vazio).arg(destino);
        const QString condCheio = (c.cheio.isEmpty() ? QStringLiteral("(%1 IS NOT NULL AND %1 <> '')") : c.cheio).arg(valor);
        // Only rows of this client and workplace whose field is empty and which have a matching
        // source row with a filled value change, so under the default conditions a filled
        // destination field is left as it is.
        executa(QStringLiteral("UPDATE %1 SET %2 = (SELECT %3 %4) WHERE %1.CodCli = :Cli AND %1.CodPosto = :D%5 AND %6 AND EXISTS "
                               "(SELECT 1 %4 AND %7)")
                    .arg(tabela, c.campo, valor, fonte, doSetor, condVazio, condCheio),
                origem.params);
    }
}

// Called before copying into a sector, it lets the copy drop existence checks for tables holding
// none of that sector's rows; a call for another sector replaces the marks.
void CopiaNiveis::ConheceSetor(int setor) {
    setorConhecido_ = setor;
    semLinhas_.clear();
    QStringList tabelas, tem;
    for (const char* t : CopiaNiveisTabelasSetor)
        tabelas << QString::fromLatin1(t);
    for (const QString& t : std::as_const(tabelas))
        tem << QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM %1 d WHERE d.CodCli = :Cli AND d.CodPosto = :D AND d.CodSetor = :Setor) "
                              "THEN 1 ELSE 0 END")
                   .arg(t);
    // One SELECT with a CASE per table answers for all eleven tables in a single round trip;
    // column i belongs to tabelas[i].
    const QVariantList linha = Consulta(QStringLiteral("SELECT ") + tem.join(QLatin1Char(',')), {{QStringLiteral("Setor"), setor}}).value(0);
    for (qsizetype i = 0; i < tabelas.size(); ++i)
        if (linha.value(i).toInt() == 0)
            semLinhas_ << tabelas.at(i);
}

bool CopiaNiveis::semLinhasNoSetor(const QString& tabela, const QVariantMap& params, const QString& setor) const {
    // All of these must hold: a known sector, the sector expression written exactly ":Setor", the
    // table still marked, and the statement's Setor equal to the known one; a copy into any other
    // sector keeps its checks.
    return setorConhecido_ != 0 && setor == QLatin1String(":Setor") && semLinhas_.contains(tabela) &&
           params.contains(QStringLiteral("Setor")) && params.value(QStringLiteral("Setor")).toInt() == setorConhecido_;
}

// Fills before inserting: inserting first would clear the table's empty mark and make the updates
// run, while the new rows already carry the source values.
void CopiaNiveis::CopiaTextos(const QString& tabela, int chave, const OrigemCopia& origem, const QStringList& campos) {
    QList<CampoVazio> vazios;
    for (const QString& campo : campos)
        vazios.append({campo, QString(), QString()});
    PreencheVazios(tabela, chave, origem, vazios);
    InsereFaltantes(tabela, chave, origem);
}

int CopiaNiveis::CopiaMedidas(const QString& nivel, const QStringList& chave, const OrigemMedidas& origem) {
    return CopiaMedidas(QList<MedidasCopia>{{nivel, chave, origem}});
}

// Each level's rows go into CLIACMET and its notes into CliAcObs, keyed by client, workplace, four
// codes and CodAcoesMet, with `s` as the source alias.
int CopiaNiveis::CopiaMedidas(const QList<MedidasCopia>& niveis) {
    struct Nivel {
        const MedidasCopia* medidas;
        QString colunas, valores, falta, faltaObs, onde;
    };
    QList<Nivel> preparados;
    // One read of the actions serves every level whose parameters agree with the others'.
    QVariantMap juntos;
    bool umaLeitura = true;
    for (const MedidasCopia& n : niveis) {
        // The level is one character from 0 to 3, written as TipoAcoesMet; anything else throws
        // before any write.
        if (n.nivel.size() != 1 || n.nivel.at(0) < QLatin1Char('0') || n.nivel.at(0) > QLatin1Char('3'))
            throw db::EngineError(QStringLiteral("no measure level %1").arg(n.nivel));
        QStringList codigos = n.chave;
        // Missing codes are padded with "0": a level given only {":Setor"} is keyed as sector
        // :Setor with function, risk and agent 0.
        while (codigos.size() < 4)
            codigos << QStringLiteral("0");
        const QList<std::pair<QString, QString>> destino =
            ChaveDestino(codigos) + QList<std::pair<QString, QString>>{{QStringLiteral("CodAcoesMet"), QStringLiteral("s.CodAcoesMet")}};
        QStringList colunas, valores;
        for (const auto& [c, v] : destino) {
            colunas << c;
            valores << v;
        }
        // In a sector known to hold no measure (or note) every one is new: the server is spared the check.
        const QString casa = copiaNiveisCasaChave(QStringLiteral("d"), 7, destino);
        const auto falta = [&](const QString& tabela) {
            // The sector expression is the level's first code, so the check is dropped only for a
            // level keyed by ":Setor" into the sector given to ConheceSetor.
            return semLinhasNoSetor(tabela, n.origem.params, n.chave.value(0)) ? QStringLiteral("1 = 1")
                                                                               : QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 d WHERE %2)").arg(tabela, casa);
        };
        preparados.append({&n, colunas.join(QLatin1Char(',')), valores.join(QLatin1Char(',')), falta(QStringLiteral("CLIACMET")),
                           falta(QStringLiteral("CliAcObs")), copiaNiveisOnde(n.origem.onde)});
        // Merges all levels' parameters; one name bound to two different values forces a separate
        // read and write per level.
        for (auto it = n.origem.params.cbegin(); it != n.origem.params.cend(); ++it) {
            if (juntos.contains(it.key()) && juntos.value(it.key()) != it.value())
                umaLeitura = false;
            juntos.insert(it.key(), it.value());
        }
    }

    // The company actions the new measures name exist before the measures.
    const auto acoes = [&](const QList<const Nivel*>& lidos, const QVariantMap& params) {
        // Reads only source measures new to the destination and tied to a catalog action
        // (CodAcoesCad not null); each distinct CodAcoesMet goes once to incluiAcao_, before the
        // inserts that name it.
        QStringList partes;
        for (const Nivel* n : lidos)
            partes << QStringLiteral("SELECT s.CodAcoesMet FROM %1 INNER JOIN AcoesMet a ON a.CodAcoesMet = s.CodAcoesMet WHERE %2 AND "
                                     "a.CodAcoesCad IS NOT NULL AND %3")
                          .arg(n->medidas->origem.de, n->onde, n->falta);
        QList<int> medidas;
        for (const QVariantList& l : Consulta(partes.join(QStringLiteral(" UNION ")), params))
            if (!medidas.contains(l.value(0).toInt()))
                medidas << l.value(0).toInt();
        for (int m : std::as_const(medidas))
            incluiAcao_(m);
    };
    // With no conflicting parameter one UNION read serves every level; it is skipped when no level
    // was given.
    if (umaLeitura) {
        QList<const Nivel*> todos;
        for (const Nivel& n : preparados)
            todos << &n;
        if (!todos.isEmpty())
            acoes(todos, juntos);
    } else {
        for (const Nivel& n : preparados)
            acoes({&n}, n.medidas->origem.params);
    }

    // A note is copied only for a measure the destination lacks in CLIACMET, whose note it also
    // lacks in CliAcObs, and only when the source note is neither null nor ''.
    const auto notas = [](const Nivel& n) {
        const OrigemMedidas& origem = n.medidas->origem;
        return QStringLiteral("SELECT %1,%2 FROM %3 WHERE %4 AND %2 IS NOT NULL AND %2 <> '' AND %5 AND %6")
            .arg(n.valores, origem.obs, origem.de + origem.juntaObs, n.onde, n.falta, n.faltaObs);
    };
    // Each new measure gets the level as TipoAcoesMet, the source priority, the catalog action as
    // CodAcoesEmp, Cronograma '1' without one or '2' with one, and the session user.
    const auto medidas = [](const Nivel& n) {
        return QStringLiteral("SELECT %1,'%2',s.Prioridade,a.CodAcoesCad,CASE WHEN a.CodAcoesCad IS NULL THEN '1' ELSE '2' END,"
                              ":Usuario FROM %3 LEFT JOIN AcoesMet a ON a.CodAcoesMet = s.CodAcoesMet WHERE %4 AND %5")
            .arg(n.valores, n.medidas->nivel, n.medidas->origem.de, n.onde, n.falta);
    };
    // Checked only after the action reads, which already do nothing for an empty list.
    if (preparados.isEmpty())
        return 0;
    // Every level builds its columns from the same ChaveDestino layout plus CodAcoesMet, so the
    // first level's column list serves all inserts.
    const QString& colunas = preparados.first().colunas;
    const QString insereNotas = QStringLiteral("INSERT INTO CliAcObs (%1,Obs) ").arg(colunas);
    const QString insereMedidas =
        QStringLiteral("INSERT INTO CLIACMET (%1,TipoAcoesMet,Prioridade,CodAcoesEmp,Cronograma,CodUsuario,DtaCad) ").arg(colunas);
    // The marks end with the writes below, which add to the sector.
    semLinhas_.removeAll(QStringLiteral("CLIACMET"));
    // The dropped checks are already built into each level's conditions above, so clearing the
    // marks here leaves these statements unchanged.
    semLinhas_.removeAll(QStringLiteral("CliAcObs"));
    if (umaLeitura && preparados.size() > 1) {
        // The levels' keys differ (each below its level is 0), so one statement per table takes them all.
        QStringList todasNotas, todasMedidas;
        for (const Nivel& n : preparados) {
            todasNotas << notas(n);
            todasMedidas << medidas(n);
        }
        // Notes first, while "new" still means what the destination lacked.
        executa(insereNotas + todasNotas.join(QStringLiteral(" UNION ALL ")), juntos);
        // The date outside the union, where the server takes its type from the column.
        return executa(insereMedidas + QStringLiteral("SELECT m.*,:Hoje FROM (%1) m").arg(todasMedidas.join(QStringLiteral(" UNION ALL "))),
                       juntos);
    }
    int inseridas = 0;
    for (const Nivel& n : preparados) {
        // Per level the notes again go before that level's measures; the result counts inserted
        // measures only, not notes.
        executa(insereNotas + notas(n), n.medidas->origem.params);
        inseridas += executa(insereMedidas + QStringLiteral("SELECT m.*,:Hoje FROM (%1) m").arg(medidas(n)), n.medidas->origem.params);
    }
    return inseridas;
}

int CopiaNiveis::CopiaExames(const OrigemCopia& origem) {
    QString exame;
    QStringList tipos;
    // The kinds are read back by position, so origem.valores must list the kind columns in the
    // order Admissional, Demissional, MudFuncao, Periodico, RetTrabalho to reach the right
    // ExameNovo fields, which puts VlrExame at index 6.
    for (const auto& [coluna, expressao] : origem.valores) {
        if (coluna == QLatin1String("CodExame"))
            exame = expressao;
        for (const char* t : {"Admissional", "Demissional", "MudFuncao", "Periodico", "RetTrabalho"})
            if (coluna == QLatin1String(t))
                tipos << expressao;
    }
    // The exams the destination lacks, for its covered exams once the run is through.
    const QList<QVariantList> novos =
        Consulta(QStringLiteral("SELECT %1,%2,x.VlrExame FROM %3 LEFT JOIN EXAMES x ON x.CodExame = %1 WHERE %4%5")
                     .arg(exame, tipos.join(QLatin1Char(',')), origem.de, copiaNiveisOnde(origem.onde),
                          semLinhasNoSetor(QStringLiteral("PEREXAMP"), origem.params, origem.valores.value(2).second)
                              ? QString()
                              : QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM PEREXAMP d WHERE %1)")
                                    .arg(copiaNiveisCasaChave(QStringLiteral("d"), 5, origem.valores))),
                 origem.params);
    for (const QVariantList& linha : novos) {
        const int codigo = linha.value(0).toInt();
        const auto tipo = [&](int i) { return linha.value(i).toString(); };
        // exames_ lives across calls, so an exam new in several functions or sectors is gathered
        // once, kept in ordemExames_ in first-seen order, and its value comes from its first row.
        auto [it, novo] = exames_.try_emplace(codigo);
        ExameNovo& e = it->second;
        if (novo) {
            ordemExames_ << codigo;
            e.valor = copiaNiveisDinheiro(linha.value(6));
        }
        // Kinds asked by any new row of the exam, as consecutive additions would mark them.
        QString* campos[] = {&e.tipos.Admissional, &e.tipos.Demissional, &e.tipos.MudFuncao, &e.tipos.Periodico,
                             &e.tipos.RetTrabalho};
        // The first row sets all five kinds and later rows only raise one to "S": Periodico "N"
        // then "S" ends as "S", and "S" then "N" stays "S".
        for (int i = 0; i < 5; ++i)
            if (novo || tipo(i + 1) == QLatin1String("S"))
                *campos[i] = tipo(i + 1);
    }
    // The read above must come first: this insert uses the same NOT EXISTS test and, run before
    // it, would leave no row to report.
    return InsereFaltantes(QStringLiteral("PEREXAMP"), 5, origem);
}

// Once the copy's writes are done, each gathered exam in first-seen order goes to
// IncluiExameCobertura for this client with its kinds and value. The exams and the empty marks are
// then cleared, so checks run again until the next ConheceSetor.
void CopiaNiveis::Conclui() {
    for (int codigo : std::as_const(ordemExames_)) {
        const ExameNovo& e = exames_.at(codigo);
        IncluiExameCobertura(sessao_, regras_.CodCli, codigo, e.tipos, e.valor);
    }
    exames_.clear();
    ordemExames_.clear();
    semLinhas_.clear();
}

}  // namespace planning
