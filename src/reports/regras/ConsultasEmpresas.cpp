/*
 * Builds the SQL of the company report queries on a db::Query. Each public function gathers
 * where-clause parts and their named parameters in a Condicao, starting from the shared
 * filtroEmpresas and adding its own. monta then closes the query, writes the select, one where
 * line joined with "and" and the order line, and binds the values. The two ID-card statements set
 * their lines directly, and the selection table name is validated before it is spliced into the
 * text. The caller opens the query afterwards.
 */
#include "reports/regras/ConsultasEmpresas.h"

#include <QRegularExpression>
#include <QStringList>

#include <stdexcept>

#include "platform/db/Query.h"

namespace reports {

namespace {

// Where-clause parts joined by "and", with the named parameters they use. A part added without a
// name, such as a literal comparison, binds nothing.
struct Condicao {
    QStringList partes;
    QList<std::pair<QString, QVariant>> valores;
    void add(const QString& parte, const QString& nome = {}, const QVariant& valor = {}) {
        partes << parte;
        if (!nome.isEmpty())
            valores.append({nome, valor});
    }
    QString texto() const { return partes.join(QStringLiteral(" and ")); }
};

// The shared company filter: provider, activity (code or risk grade), contract, bank account.
Condicao filtroEmpresas(const ValoresImpressao& v) {
    Condicao c;
    if (v.CodPrestadora)
        c.add(QStringLiteral("Clientes.CodPrestadora = :CODPRESTADORA"), QStringLiteral("CODPRESTADORA"),
              *v.CodPrestadora);
    // The CNAE field carries either a code or a risk grade, depending on GrauRisco. Both clauses
    // bind the same :CNAE name, so only one of them is ever added.
    if (!v.CodCNAE.trimmed().isEmpty()) {
        // The risk grade is CNAE.GrauRisco: the activity table has no other grade field.
        if (v.GrauRisco)
            c.add(QStringLiteral("CNAE.GrauRisco = :CNAE"), QStringLiteral("CNAE"), v.CodCNAE.trimmed());
        else
            c.add(QStringLiteral("CNAE.CodCNAE = :CNAE"), QStringLiteral("CNAE"), v.CodCNAE.trimmed());
    }
    // Contrato is bound as its number's text against Status, so a Contrato of 1 compares Status
    // with "1". ContratoTodos adds no clause.
    if (v.Contrato != ValoresImpressao::ContratoTodos)
        c.add(QStringLiteral("Clientes.Status = :STATUS"), QStringLiteral("STATUS"), QString::number(v.Contrato));
    if (v.CodContaInt)
        c.add(QStringLiteral("Clientes.CodCtaInt = :CODCTAINT"), QStringLiteral("CODCTAINT"), *v.CodContaInt);
    return c;
}

QString linhaOrdem(const ValoresImpressao& v) {
    // Ordem 0 sorts by company code; any other value sorts by name.
    return v.Ordem == 0 ? QStringLiteral("Order by Clientes.CodCli") : QStringLiteral("Order by Clientes.Nome");
}

void monta(db::Query& q, const QString& select, const Condicao& c, const QString& ordem) {
    // Closed first so that the statement and its parameters can be replaced. Each item of q.SQL is
    // one line of the statement.
    q.Close();
    q.SQL = {select};
    // With no clauses the where line is left out entirely, and every company is listed.
    if (!c.partes.isEmpty())
        q.SQL << QStringLiteral(" where ") + c.texto();
    if (!ordem.isEmpty())
        q.SQL << ordem;
    // Bound after every line is set, so each name in c.valores refers to a placeholder already in
    // the statement.
    for (const auto& [nome, valor] : c.valores)
        q.ParamByName(nome).Value = valor;
}

}  // namespace

void ConsultaListaEmpresas(const ValoresImpressao& v, db::Query& q) {
    Condicao c = filtroEmpresas(v);
    // A non-empty NroDocto adds an exact match on Clientes.NroDocto; an empty one adds nothing.
    if (!v.NroDocto.isEmpty())
        c.add(QStringLiteral("Clientes.NroDocto = :NRODOCTO"), QStringLiteral("NRODOCTO"), v.NroDocto);
    monta(q,
          QStringLiteral("select Clientes.CodCli,Clientes.Nome,Clientes.Fantasia,Clientes.DtaIniContrato,"
                         "Clientes.QtdeFContrato,CNAE.CodCNAE,CNAE.Descricao as DscCNAE,CNAE.GrauRisco from Clientes "
                         "left outer join CNAE on Clientes.CodCNAE = CNAE.CodCNAE"),
          c, linhaOrdem(v));
}

void ConsultaEmpresasEndereco(const ValoresImpressao& v, db::Query& q) {
    // The inner join with CNAE means that, unlike the list, a company whose CodCNAE has no CNAE
    // row is left out.
    monta(q, QStringLiteral("select * from Clientes inner join CNAE on Clientes.CodCNAE = CNAE.CodCNAE"),
          filtroEmpresas(v), linhaOrdem(v));
}

void ConsultaEtiquetasEmpresas(const ValoresImpressao& v, db::Query& q) {
    Condicao c = filtroEmpresas(v);
    if (v.CheckBox1)
        c.add(QStringLiteral("CliAdReg.Etiqueta = '0'"));
    monta(q,
          // The company form writes CliAdReg only when its label box is touched: a company without that row is
          // labelled with the others, and "Etiqueta Individual" leaves it out as unmarked. The label's own
          // columns are named, the outer join giving CodCli twice.
          QStringLiteral("select Clientes.CodCli,Clientes.Nome,Clientes.Endereco_F,Clientes.Bairro_F,"
                         "Clientes.Cidade_F,Clientes.Cep_F,Clientes.UF_F from Clientes inner join CNAE on "
                         "Clientes.CodCNAE = CNAE.CodCNAE left outer join CliAdReg on Clientes.CodCli = "
                         "CliAdReg.CodCli"),
          c, linhaOrdem(v));
}

void ConsultaCarteirinhasSelecao(const QString& tabela, db::Query& q) {
    // A work-table name is letters, digits and underscores; it goes in the statement only as a quoted name.
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9_]+$"));
    // A name such as Sel_12 passes. One with a space, quote or dot throws before the query is
    // touched, and q keeps its previous statement.
    if (!valido.match(tabela).hasMatch())
        throw std::invalid_argument("invalid ID-card selection table name");
    // The quoted name appears four times: as the from table and in each join condition.
    const QString t = QLatin1Char('"') + tabela + QLatin1Char('"');
    q.Close();
    q.SQL = {QStringLiteral("Select Funciona.nome as DscFunciona,Funciona.codfunc,Funciona.NroRG,"),
             QStringLiteral("Clientes.CodCli,Clientes.Nome as DscEmpresa from ") + t +
                 QStringLiteral(" inner join Clientes on  ") + t +
                 QStringLiteral(".CodCli = Clientes.CodCli inner join Funciona on ") + t +
                 QStringLiteral(".CodCli = Funciona.CodCli and ") + t + QStringLiteral(".CodFunc = Funciona.CodFunc")};
}

void ConsultaCarteirinhasEmpresa(int codCli, db::Query& q) {
    q.Close();
    // Lists only the company's employees with Status '0'. The company code is bound as an integer.
    q.SQL = {QStringLiteral("Select Funciona.CodCli,Funciona.CodFunc,Funciona.Nome as DscFunciona,Funciona.NroRG,"
                            "Clientes.Nome as DscEmpresa from funciona inner join Clientes on Funciona.CodCli = "
                            "Clientes.CodCli"),
             QStringLiteral("where Funciona.CodCli = :CODCLI and Funciona.Status = '0'")};
    q.ParamByName(QStringLiteral("CODCLI")).SetAsInteger(codCli);
}

void ConsultaCustosPPRA(const ValoresImpressao& v, db::Query& q) {
    // The shared filter but the bank account: here the account field holds the engineering firm.
    ValoresImpressao semConta = v;
    semConta.CodContaInt.reset();
    Condicao c = filtroEmpresas(semConta);
    // Without a firm the clause binds 0, selecting companies stored with CodEngPPRA 0.
    c.add(QStringLiteral("Clientes.CodEngPPRA = :CODENGPPRA"), QStringLiteral("CODENGPPRA"), v.CodContaInt.value_or(0));
    // The inner join with CliAdAdm drops companies without that row. Forneced and the employee
    // count are outer joins, and coalesce gives 0 to a company without active employees.
    monta(q,
          QStringLiteral("select Clientes.CodCli,Clientes.Nome,Clientes.CodPrestadora,CliAdAdm.DtaPPRA,"
                         "CliAdAdm.QtdeFLPPRA,CliAdAdm.QtdeFCPPRA,Clientes.QtdeFContrato,Clientes.CodEngPPRA,"
                         "Clientes.Status,Forneced.CustoPPRA,Forneced.VlrCustoPPRA,coalesce(Func.Qtde, 0) as QtdeFunc "
                         "from Clientes inner join CliAdAdm on Clientes.CodCli = CliAdAdm.CodCli inner join CNAE on "
                         "Clientes.CodCNAE = CNAE.CodCNAE left outer join Forneced on Forneced.CodFor = "
                         "Clientes.CodEngPPRA left outer join (select CodCli, count(*) as Qtde from Funciona where "
                         "Status = '0' and Vinculo = '0' group by CodCli) Func on Func.CodCli = Clientes.CodCli"),
          c, linhaOrdem(v));
}

void ConsultaNumeroVidas(const ValoresImpressao& v, const QDate& hoje, db::Query& q) {
    // A past period counts the companies and employees that were there at any time in it: registered by its
    // end, and still active or gone (contract ended, dismissed) from its start on.
    const bool atual = v.DtaFin == hoje;
    Condicao c;
    c.add(atual ? QStringLiteral("Clientes.Status = '0'")
                : QStringLiteral("Clientes.DtaCad <= :FIN and (Clientes.Status = '0' or Clientes.DtaFinContrato >= "
                                 ":INI)"));
    if (v.CodPrestadora)
        c.add(QStringLiteral("Clientes.CodPrestadora = :CODPRESTADORA"), QStringLiteral("CODPRESTADORA"),
              *v.CodPrestadora);
    // The employee count follows the same rule on Funciona, with DtaDem as the leaving date.
    const QString funcionarios = atual ? QStringLiteral("Status = '0'")
                                       : QStringLiteral("DtaCad <= :FIN and (Status = '0' or DtaDem >= :INI)");
    // Counts the attendances of one type certified within the period, per company: type "2" feeds
    // QtdeDem and type "1" feeds QtdeAdm.
    const auto atendimentos = [](const char* tipo) {
        return QStringLiteral("(select CodCli, count(*) as Qtde from ExameCli where TipoExVovezedezir = '") +
               QLatin1String(tipo) + QStringLiteral("' and DtaAtestado >= :INI and DtaAtestado <= :FIN group by CodCli)");
    };
    monta(q,
          QStringLiteral("select Clientes.CodCli,Clientes.Nome,Clientes.Status,Clientes.QtdeFContrato,"
                         "coalesce(Func.Qtde, 0) as QtdeFunc,coalesce(Dem.Qtde, 0) as QtdeDem,"
                         "coalesce(Adm.Qtde, 0) as QtdeAdm from Clientes left outer join (select CodCli, count(*) as "
                         "Qtde from Funciona where ") +
              funcionarios +
              QStringLiteral(" group by CodCli) Func on Func.CodCli = Clientes.CodCli left outer join ") +
              atendimentos("2") + QStringLiteral(" Dem on Dem.CodCli = Clientes.CodCli left outer join ") +
              atendimentos("1") + QStringLiteral(" Adm on Adm.CodCli = Clientes.CodCli"),
          c, linhaOrdem(v));
    // INI and FIN are kept out of c.valores because the attendance subqueries use them even in the
    // current case. They are bound once here, after monta has set the statement.
    q.ParamByName(QStringLiteral("INI")).Value = v.DtaIni;
    q.ParamByName(QStringLiteral("FIN")).Value = v.DtaFin;
}

}  // namespace reports
