/*
 * Gathers the data of the ASO certificates: company and provider, the coordinating and examining
 * doctors, and a `CertificadoASO` per employee with function, agents and exams. The constructor
 * reads company and provider first, then fills `Certificados` by mode: one attendance, one
 * employee, a convocation work table, or every active employee. Agents and planned exams come from
 * the planning of a position (place, sector, function), cached in `posicoes_` and read per
 * position on demand, or all at once for the company run. Open sub-locations are read the same two
 * ways and cached per employee.
 */
#include "reports/DadosASO.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "care/regras/BlocoAtendimento.h"
#include "common/FormulariosAbertos.h"
#include "common/Sessao.h"
#include "common/TextHelpers.h"
#include "common/TextosRelatorio.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/ui/Form.h"
#include "platform/ui/OpenForms.h"

namespace reports {

namespace {

// One row of a statement's result, its columns by name.
class LinhaASO {
public:
    // Keeps a reference to the result set, which must outlive the row. A temporary passed to
    // `paraCadaASO` lives until that call ends.
    LinhaASO(const db::ResultSet& rs, int i) : rs_(rs), i_(i) {}
    QVariant valor(const char* coluna) const {
        const int c = rs_.column(QString::fromLatin1(coluna));
        // A column the statement does not return is a programming error, raised at once rather
        // than read as null.
        if (c < 0)
            throw std::logic_error(std::string("missing column ") + coluna);
        return rs_.rows[i_].value(c);
    }
    QString texto(const char* coluna) const { return valor(coluna).toString(); }
    int inteiro(const char* coluna) const { return valor(coluna).toInt(); }
    // Accepts a QDate value or text whose first ten characters are an ISO date, so a timestamp's
    // time part is dropped. Null gives an invalid date.
    QDate data(const char* coluna) const {
        const QVariant v = valor(coluna);
        return v.isNull() ? QDate() : (v.typeId() == QMetaType::QDate ? v.toDate()
                                                                       : QDate::fromString(v.toString().left(10), Qt::ISODate));
    }

private:
    const db::ResultSet& rs_;
    int i_;
};

// Calls `f` once per row in result order, each time with a fresh row view.
template <class F>
void paraCadaASO(const db::ResultSet& rs, F f) {
    for (int i = 0; i < rs.rows.size(); ++i)
        f(LinhaASO(rs, i));
}

// These five columns fill `Tipos` in this order, so index 0 is always "Admissional".
const char* const colunasTipoASO[] = {"Admissional", "Demissional", "MudFuncao", "Periodico", "RetTrabalho"};

QDate dataASO(const QVariant& v) {
    if (v.isNull())
        return QDate();
    return v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// A row of the attendance `codAtend`, its fields by lower-case name: the dataset's current row when it holds that
// attendance (what the attendance form shows, unsaved changes included), else the saved row the statement
// reads; nullopt when there is none.
std::optional<QVariantMap> linhaAtendimentoASO(const db::DataSet& ds, int codAtend, const QString& sql,
                                               const QVariantList& valores, common::Sessao& sessao) {
    QVariantMap linha;
    // The form's row counts only when its CodAtend matches, so another attendance left on the form
    // is never printed.
    if (ds.Active() && !ds.IsEmpty() && ds[QStringLiteral("CodAtend")].AsInteger() == codAtend) {
        for (const db::Field* f : ds.Fields())
            linha.insert(f->FieldName().toLower(), f->Value());
        return linha;
    }
    // The saved row's column names are folded to lower case like the dataset's, and both paths
    // give the same keys.
    const auto rs = sessao.Banco().select(sql, valores);
    if (rs.rows.isEmpty())
        return std::nullopt;
    for (int c = 0; c < rs.columns.size(); ++c)
        linha.insert(rs.columns.at(c).toLower(), rs.rows.first().value(c));
    return linha;
}

// The release's observation as the attendance form holds it, else as saved.
QString observacaoASO(common::Sessao& sessao, int codAtend) {
    // The form's observation row is used only when it belongs to this attendance. Otherwise the
    // saved ObsASO is read, and none gives an empty string.
    if (auto* a = sessao.Formularios().as<common::AtendimentoAberto>(QStringLiteral("FrmAtend"))) {
        const db::Table& obs = a->TabelaObsExamC();
        if (obs.Active() && !obs.IsEmpty() && obs[QStringLiteral("CodAtend")].AsInteger() == codAtend)
            return obs[QStringLiteral("ObsASO")].AsString();
    }
    const auto rs = sessao.Banco().select(QStringLiteral("SELECT ObsASO FROM OBSEXAMC WHERE CodAtend = ?"), {codAtend});
    return rs.rows.isEmpty() ? QString() : rs.rows.first().value(0).toString();
}

}  // namespace

// `Indice` starts from the options. Attendance mode overwrites it with the attendance's own exam
// type.
DadosASO::DadosASO(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes, bool personalizado)
    : Modo(opcoes.ASO.Modo), Indice(opcoes.TipoExame), SoCabecalho(opcoes.ASO.SoCabecalho), sessao_(sessao),
      codCli_(opcoes.CodCli) {
    // Must be set before any sub-location row is converted, because `linhaSublocacao` reads it.
    exSublocacao_ = sessao.ParametrosSistema()[QStringLiteral("ExSublocacao")].AsString() == QLatin1String("0");
    leEmpresa(opcoes);
    lePrestadora();
    switch (Modo) {
    case common::ModoASO::Atendimento: doAtendimento(opcoes.ASO); break;
    case common::ModoASO::Funcionario: doFuncionario(opcoes.ASO); break;
    case common::ModoASO::Convocacao: daConvocacao(opcoes.TabelaTrabalho, personalizado); break;
    // The whole planning is read before `daEmpresa`, so its per-employee lookups hit the caches
    // instead of the database. A header-only run loads no planning and skips the read.
    case common::ModoASO::Empresa:
        if (!SoCabecalho)
            leEmpresaInteira();
        daEmpresa();
        break;
    }
}

void DadosASO::leEmpresa(const common::OpcoesRelatorio&) {
    const auto rs = sessao_.Banco().select(
        QStringLiteral("SELECT Nome, CodMedCoord, Bairro_F, Cidade_F, Cep_F, UF_F FROM CLIENTES WHERE CodCli = ?"),
        {codCli_});
    // An unknown company leaves the name, address and coordinator empty.
    if (rs.rows.isEmpty())
        return;
    const LinhaASO l(rs, 0);
    Empresa = l.texto("Nome");
    const QString cep = l.texto("Cep_F");
    // An eight-digit CEP is shown as five digits, a dash and three digits ("01234567" becomes
    // "01234-567"). Any other length is shown as stored.
    const QString cepExibido = cep.size() == 8 ? cep.left(5) + QLatin1Char('-') + cep.mid(5) : cep;
    EnderecoEmpresa = EnderecoEmpresaASO(l.texto("Bairro_F"), l.texto("Cidade_F"), cepExibido, l.texto("UF_F"));
    // Codes of 0 or below mean no coordinator, and `Coordenador` keeps its default.
    if (l.inteiro("CodMedCoord") > 0)
        Coordenador = medico(l.inteiro("CodMedCoord"));
}

void DadosASO::lePrestadora() {
    db::Table& atual = sessao_.TbPrestadoraP;
    // Declared outside the `if` so that `p` can still point at it while the fields below are read.
    db::Query primeira(&sessao_.DBConecDBVesk);
    const db::DataSet* p = &atual;
    // Without a current provider, the first provider by CodPrestadora is used. With none at all,
    // the letterhead, city and logos stay empty.
    if (!atual.Active() || atual.IsEmpty()) {
        primeira.SQL = {QStringLiteral("SELECT * FROM PRESTADO ORDER BY CodPrestadora")};
        primeira.Open();
        if (primeira.IsEmpty())
            return;
        // The masks are applied to the fallback query before the letterhead is built from it.
        common::MascarasPrestadora(primeira);
        p = &primeira;
    }
    Timbrado = common::TimbradoAtestado(*p);
    CidadePrestadora = (*p)[QStringLiteral("Cidade")].AsString();
    Logo = (*p)[QStringLiteral("Logo")].AsBytes();
    Logo2 = (*p)[QStringLiteral("Logo2")].AsBytes();
}

MedicoASO DadosASO::medico(int codUsuario) const {
    MedicoASO m;
    const auto rs = sessao_.Banco().select(QStringLiteral("SELECT Nome, Tratamento, RCC, RCC2, Assinatura, ImgAssinatura "
                                                          "FROM Usuarios WHERE CodUsuario = ?"),
                                           {codUsuario});
    // An unknown user gives a `MedicoASO` with `Achado` false and all texts empty.
    if (rs.rows.isEmpty())
        return m;
    const LinhaASO l(rs, 0);
    m.Achado = true;
    m.Nome = l.texto("Nome");
    m.Tratamento = l.texto("Tratamento");
    m.RCC = l.texto("RCC");
    m.RCC2 = l.texto("RCC2");
    // The signature image is loaded only when the user's Assinatura flag is "0". Otherwise
    // `Assinatura` stays empty.
    if (l.texto("Assinatura") == QLatin1String("0"))
        m.Assinatura = l.valor("ImgAssinatura").toByteArray();
    return m;
}

QString DadosASO::descricaoFuncao(int codFuncao) const {
    const auto rs = sessao_.Banco().select(QStringLiteral("SELECT Descricao FROM FUNCOES WHERE CodFuncao = ?"), {codFuncao});
    // An unknown function code gives an empty description.
    return rs.rows.isEmpty() ? QString() : rs.rows.first().value(0).toString();
}

// The function as the opening form shows it, else the catalog's name of the code.
QString DadosASO::funcaoDoFormulario(int codFuncao) const {
    QString texto;
    // Attendance mode reads the attendance form, and every other mode reads the employee form. A
    // missing form, or one showing no text, falls back to the catalog's description.
    if (Modo == common::ModoASO::Atendimento) {
        if (const auto* a = sessao_.Formularios().as<common::AtendimentoAberto>(QStringLiteral("FrmAtend")))
            texto = a->DescricaoFuncao();
    } else if (const auto* f = sessao_.Formularios().as<common::CadastroFuncionario>(QStringLiteral("FrmFunciona"))) {
        texto = f->DescricaoFuncao();
    }
    return texto.isEmpty() ? descricaoFuncao(codFuncao) : texto;
}

void DadosASO::doAtendimento(const common::OpcoesASO& aso) {
    db::Database& b = sessao_.Banco();
    const auto fun = b.select(QStringLiteral("SELECT Nome, NroRG, DtaNasc, DtaInicio FROM FUNCIONA WHERE CodCli = ? AND CodFunc = ?"),
                              {codCli_, aso.CodFunc});
    // The attendance as the attendance form holds it, a choice not saved yet included (the examining doctor, the
    // release); as saved when no form shows it.
    const auto atend = linhaAtendimentoASO(
        sessao_.Atendimento().TbExameCli, aso.CodAtend,
        QStringLiteral("SELECT CodSetor, CodFuncao, TipoExVovezedezir, DtaAtestado, Apto, CodMedExam FROM ExameCli "
                       "WHERE CodCli = ? AND CodFunc = ? AND CodAtend = ?"),
        {codCli_, aso.CodFunc, aso.CodAtend}, sessao_);
    // Without the employee or the attendance, no certificate is added and `Certificados` stays
    // empty.
    if (fun.rows.isEmpty() || !atend)
        return;
    const LinhaASO f(fun, 0);
    const QVariantMap& a = *atend;
    // Fields of either row source are looked up by lower-case name. An absent field reads as 0.
    const auto inteiro = [&a](const char* campo) { return a.value(QString::fromLatin1(campo).toLower()).toInt(); };
    CertificadoASO c;
    c.CodFunc = aso.CodFunc;
    c.Nome = f.texto("Nome");
    c.NroRG = f.texto("NroRG");
    c.DtaNasc = f.data("DtaNasc");
    // The stored exam type counts from 1 and the index from 0, so type 3 gives index 2.
    Indice = inteiro("TipoExVovezedezir") - 1;
    if (inteiro("CodMedExam") > 0)
        Examinador = medico(inteiro("CodMedExam"));
    const auto ad = linhaAtendimentoASO(sessao_.Atendimento().TbExClinAd, aso.CodAtend,
                                        QStringLiteral("SELECT Sublocacao, OcupASO, CodFuncaoSub FROM ExClinAd WHERE CodAtend = ?"),
                                        {aso.CodAtend}, sessao_);
    // The sub-location's function is printed only when the row's Sublocacao is not "0" and OcupASO
    // is "1". Otherwise the function comes from the attendance's own function code.
    if (ad && ad->value(QStringLiteral("sublocacao")).toString() != QLatin1String("0") &&
        ad->value(QStringLiteral("ocupaso")).toString() == QLatin1String("1"))
        c.Funcao = descricaoFuncao(ad->value(QStringLiteral("codfuncaosub")).toInt());
    else
        c.Funcao = funcaoDoFormulario(inteiro("CodFuncao"));
    // The attendance's own risk list, when it has one, is the certificate's; else the planning's.
    const auto riscos = b.select(QStringLiteral("SELECT r.CodRisco, r.CodAgRisco, x.Descricao AS DscRisco, g.Descricao AS DscAgRisco "
                                                "FROM RISCOASO r LEFT JOIN RISCOS x ON x.CodRisco = r.CodRisco "
                                                "LEFT JOIN AGRISCOS g ON g.CodRisco = r.CodRisco AND g.CodAgRisco = r.CodAgRisco "
                                                "WHERE r.CodCli = ? AND r.CodFunc = ? AND r.CodAtend = ? "
                                                "ORDER BY r.CodRisco, r.CodAgRisco"),
                                 {codCli_, aso.CodFunc, aso.CodAtend});
    paraCadaASO(riscos, [&c](const LinhaASO& l) {
        c.Agentes.push_back({l.inteiro("CodRisco"), l.inteiro("CodAgRisco"), l.texto("DscRisco"), l.texto("DscAgRisco")});
    });
    // The planning's agents are loaded only when the attendance lists none of its own.
    if (c.Agentes.empty())
        carregaRiscos(c, inteiro("CodSetor"), inteiro("CodFuncao"), f.data("DtaInicio"));
    c.DtaAtestado = dataASO(a.value(QStringLiteral("dtaatestado")));
    // Fitness and observation belong to a released attendance, so they are filled only once the
    // certificate date is valid.
    if (c.DtaAtestado.isValid()) {
        // An Apto value above 1 marks the certificate unfit. For example, 2 is unfit and 1 is fit.
        c.Inapto = inteiro("Apto") > 1;
        c.ObsASO = observacaoASO(sessao_, aso.CodAtend);
    }
    // The CID codes are formatted for display by `CID10Mostrado` and kept in code order.
    const auto cids = b.select(QStringLiteral("SELECT CID10 FROM EXAMECID WHERE CodAtend = ? ORDER BY CID10"), {aso.CodAtend});
    for (const QVariantList& r : cids.rows)
        c.CIDs << common::CID10Mostrado(r.value(0).toString());
    // These are the exams recorded for this attendance, with their dates, not the planned ones.
    const auto exames = b.select(QStringLiteral("SELECT e.CodExame, x.Descricao AS DscExame, e.DtaExame, e.Validade "
                                                "FROM EXAMEASO e LEFT JOIN EXAMES x ON x.CodExame = e.CodExame "
                                                "WHERE e.CodCli = ? AND e.CodFunc = ? AND e.CodAtend = ? ORDER BY e.CodExame"),
                                 {codCli_, aso.CodFunc, aso.CodAtend});
    paraCadaASO(exames, [&c](const LinhaASO& l) {
        c.Exames.push_back({l.inteiro("CodExame"), l.texto("DscExame"), l.data("DtaExame"), l.inteiro("Validade")});
    });
    // Attendance mode yields at most this one certificate.
    Certificados.push_back(std::move(c));
}

void DadosASO::doFuncionario(const common::OpcoesASO& aso) {
    const auto fun = sessao_.Banco().select(
        QStringLiteral("SELECT Nome, NroRG, DtaNasc, DtaInicio, CodSetor, CodFuncao FROM FUNCIONA WHERE CodCli = ? AND CodFunc = ?"),
        {codCli_, aso.CodFunc});
    // An unknown employee yields no certificate.
    if (fun.rows.isEmpty())
        return;
    const LinhaASO f(fun, 0);
    CertificadoASO c;
    c.CodFunc = aso.CodFunc;
    c.Nome = f.texto("Nome");
    c.NroRG = f.texto("NroRG");
    c.DtaNasc = f.data("DtaNasc");
    c.Funcao = funcaoDoFormulario(f.inteiro("CodFuncao"));
    // A header-only run keeps just the identity and function and leaves agents and planned exams
    // empty.
    if (!SoCabecalho)
        carregaPlanejamento(c, f.inteiro("CodSetor"), f.inteiro("CodFuncao"), f.data("DtaInicio"));
    Certificados.push_back(std::move(c));
}

void DadosASO::daConvocacao(const QString& tabela, bool personalizado) {
    // The work table's name reaches the statement only as a quoted identifier of letters, digits and "_".
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9_]+$"));
    // Anything beyond letters, digits and "_" throws `invalid_argument` before the name is used.
    if (!valido.match(tabela).hasMatch())
        throw std::invalid_argument("invalid convocation table name");
    // With the name in double quotes it is read as one identifier, exactly as written.
    const QString t = QLatin1Char('"') + tabela + QLatin1Char('"');
    // The personalised order appends CodExame after the name and CodFunc, so each employee's rows
    // stay together either way.
    const auto rs = sessao_.Banco().select(
        QStringLiteral("SELECT T.CodCli, T.CodSetor, T.CodFuncao, T.CodFunc, T.CodExame, T.Validade, Funciona.Nome, "
                       "Funciona.NroRG, Funciona.DtaNasc, Funciona.DtaInicio, Exames.Descricao AS DscExame, "
                       "Funcoes.Descricao AS DscFuncao FROM ") +
        t + QStringLiteral(" T LEFT OUTER JOIN Exames ON T.CodExame = Exames.CodExame "
                           "LEFT OUTER JOIN Funcoes ON T.CodFuncao = Funcoes.CodFuncao "
                           "INNER JOIN Funciona ON T.CodCli = Funciona.CodCli AND T.CodFunc = Funciona.CodFunc "
                           "ORDER BY Funciona.Nome, T.CodFunc") +
        (personalizado ? QStringLiteral(", T.CodExame") : QString()));
    paraCadaASO(rs, [this](const LinhaASO& l) {
        // The ORDER BY keeps each employee's rows adjacent, so comparing with the last certificate
        // starts a new one only at the first row of each employee.
        if (Certificados.empty() || Certificados.back().CodFunc != l.inteiro("CodFunc")) {
            CertificadoASO c;
            c.CodFunc = l.inteiro("CodFunc");
            c.Nome = l.texto("Nome");
            c.NroRG = l.texto("NroRG");
            c.DtaNasc = l.data("DtaNasc");
            c.Funcao = l.texto("DscFuncao");
            if (!SoCabecalho)
                carregaRiscos(c, l.inteiro("CodSetor"), l.inteiro("CodFuncao"), l.data("DtaInicio"));
            Certificados.push_back(std::move(c));
        }
        // Each row adds its exam to the current employee's certificate. Convocation exams carry no
        // date.
        Certificados.back().Exames.push_back({l.inteiro("CodExame"), l.texto("DscExame"), QDate(), l.inteiro("Validade")});
    });
}

void DadosASO::daEmpresa() {
    // Only employees with Status '0' are selected, ordered by name and then code.
    const auto rs = sessao_.Banco().select(
        QStringLiteral("SELECT f.CodFunc, f.CodSetor, f.CodFuncao, f.Nome, f.NroRG, f.DtaNasc, f.DtaInicio, "
                       "x.Descricao AS DscFuncao FROM FUNCIONA f LEFT JOIN FUNCOES x ON x.CodFuncao = f.CodFuncao "
                       "WHERE f.CodCli = ? AND f.Status = '0' ORDER BY f.Nome, f.CodFunc"),
        {codCli_});
    // Exactly one certificate per selected row is added, so the capacity is reserved up front.
    Certificados.reserve(static_cast<size_t>(rs.rows.size()));
    paraCadaASO(rs, [this](const LinhaASO& l) {
        CertificadoASO c;
        c.CodFunc = l.inteiro("CodFunc");
        c.Nome = l.texto("Nome");
        c.NroRG = l.texto("NroRG");
        c.DtaNasc = l.data("DtaNasc");
        c.Funcao = l.texto("DscFuncao");
        if (!SoCabecalho)
            carregaPlanejamento(c, l.inteiro("CodSetor"), l.inteiro("CodFuncao"), l.data("DtaInicio"));
        Certificados.push_back(std::move(c));
    });
}

namespace {

// Packs place, sector and function into one key by shifting 42 and 21 bits and combining with XOR.
// For example, (1, 2, 3) gives 4398046511104 ^ 4194304 ^ 3 = 4398050705411.
quint64 chavePosicaoASO(int posto, int setor, int funcao) {
    return (quint64(quint32(posto)) << 42) ^ (quint64(quint32(setor)) << 21) ^ quint64(quint32(funcao));
}

// `%1` is either empty (the whole company) or a position filter. Only agents whose risk and
// planning row both have ASO '0' are selected.
const QString sqlAgentesASO = QStringLiteral(
    "SELECT a.CodPosto, a.CodSetor, a.CodFuncao, a.CodRisco, a.CodAgRisco, x.Descricao AS DscRisco, "
    "g.Descricao AS DscAgRisco FROM AGRISCOP a LEFT JOIN RISCOS x ON x.CodRisco = a.CodRisco "
    "LEFT JOIN AGRISCOS g ON g.CodRisco = a.CodRisco AND g.CodAgRisco = a.CodAgRisco "
    "WHERE a.CodCli = ? %1 AND x.ASO = '0' AND a.ASO = '0' "
    "ORDER BY a.CodPosto, a.CodSetor, a.CodFuncao, a.CodRisco, a.CodAgRisco");
const QString sqlExamesASO = QStringLiteral(
    "SELECT p.*, x.Descricao AS DscExame FROM PEREXAMP p LEFT JOIN EXAMES x ON x.CodExame = p.CodExame "
    "WHERE p.CodCli = ? %1 ORDER BY p.CodPosto, p.CodSetor, p.CodFuncao, p.CodExame");
// Only open sub-locations (no DtaFinal) from head-office occupations (CodPosto 0) are selected.
// The join brings the sub-location workplace's own ASO flag.
const QString sqlSublocacoesASO = QStringLiteral(
    "SELECT s.CodFunc, s.CodSetor, s.CodFuncao, s.DtaInicio, s.CodPostoSub, s.CodSetorSub, s.CodFuncaoSub, s.ASO, "
    "p.ASO AS ASO_PostoTra FROM FuncPos s LEFT JOIN PostoTra p ON p.CodCli = s.CodCli AND p.CodPosto = s.CodPostoSub "
    "WHERE s.CodCli = ? %1 AND s.CodPosto = 0 AND s.DtaFinal IS NULL "
    "ORDER BY s.CodFunc, s.CodPostoSub, s.CodSetorSub, s.CodFuncaoSub");
const QString filtroPosicaoASO = QStringLiteral("AND %1.CodPosto = ? AND %1.CodSetor = ? AND %1.CodFuncao = ?");

}  // namespace

// The sub-location adds agents only when the ExSublocacao parameter is "0" and both the
// workplace's and the row's ASO flags are "0".
template <class Linha>
DadosASO::LinhaSublocacao DadosASO::linhaSublocacao(const Linha& l) const {
    return {l.inteiro("CodSetor"), l.inteiro("CodFuncao"), l.data("DtaInicio"),
            {l.inteiro("CodPostoSub"), l.inteiro("CodSetorSub"), l.inteiro("CodFuncaoSub"),
             exSublocacao_ && l.texto("ASO_PostoTra") == QLatin1String("0") && l.texto("ASO") == QLatin1String("0")}};
}

// Reads the planning of the positions the statements return into the positions' cache.
void DadosASO::lePlanejamento(const db::ResultSet& agentes, const db::ResultSet& exames) {
    // `operator[]` creates the position's entry on first use, so rows of a new position start an
    // empty list.
    const auto posicaoDaLinha = [this](const LinhaASO& l) -> Posicao& {
        return posicoes_[chavePosicaoASO(l.inteiro("CodPosto"), l.inteiro("CodSetor"), l.inteiro("CodFuncao"))];
    };
    paraCadaASO(agentes, [&](const LinhaASO& l) {
        posicaoDaLinha(l).agentes.push_back(
            {l.inteiro("CodRisco"), l.inteiro("CodAgRisco"), l.texto("DscRisco"), l.texto("DscAgRisco")});
    });
    paraCadaASO(exames, [&](const LinhaASO& l) {
        ExamePlanejadoASO e;
        e.CodExame = l.inteiro("CodExame");
        e.Descricao = l.texto("DscExame");
        // The periodicity fields are copied unchanged from the planning row.
        e.Periodicidade = {.TConvocacao = l.texto("TConvocacao"),
                           .LimInfIdade = l.inteiro("LimInfIdade"),
                           .RepLimInfMeses = l.inteiro("RepLimInfMeses"),
                           .LimSupIdade = l.inteiro("LimSupIdade"),
                           .RepInterMeses = l.inteiro("RepInterMeses"),
                           .RepSupMeses = l.inteiro("RepSupMeses"),
                           .LimTempFuncao = l.inteiro("LimTempFuncao"),
                           .RepLimInfTempFuncaoM = l.inteiro("RepLimInfTempFuncaoM"),
                           .RepLimSupTempFuncaoM = l.inteiro("RepLimSupTempFuncaoM")};
        for (size_t i = 0; i < 5; ++i)
            e.Tipos[i] = l.texto(colunasTipoASO[i]);
        posicaoDaLinha(l).exames.push_back(std::move(e));
    });
}

// Every certificate of the company's run: the whole planning and every open sub-location read by three
// statements, instead of two statements a position and one an employee (round trips are what a server run
// costs).
void DadosASO::leEmpresaInteira() {
    db::Database& b = sessao_.Banco();
    // An empty `%1` drops the position filter, so CodCli is the only bound value.
    lePlanejamento(b.select(sqlAgentesASO.arg(QString()), {codCli_}), b.select(sqlExamesASO.arg(QString()), {codCli_}));
    // This flag stops `posicao` from querying per position. A position missing from this full read
    // has no planning.
    planejamentoLido_ = true;
    paraCadaASO(b.select(sqlSublocacoesASO.arg(QString()), {codCli_}), [this](const LinhaASO& l) {
        sublocacoesLidas_[l.inteiro("CodFunc")].push_back(linhaSublocacao(l));
    });
    // From now on, `sublocacoes` reads only this map. An employee missing from it has none.
    sublocacoesTodasLidas_ = true;
}

const DadosASO::Posicao& DadosASO::posicao(int posto, int setor, int funcao) {
    const quint64 chave = chavePosicaoASO(posto, setor, funcao);
    // A cached position is returned without touching the database.
    auto it = posicoes_.find(chave);
    if (it != posicoes_.end())
        return *it;
    if (!planejamentoLido_) {
        db::Database& b = sessao_.Banco();
        // The four values bind CodCli and then the three placeholders of the position filter.
        const QVariantList valores{codCli_, posto, setor, funcao};
        lePlanejamento(b.select(sqlAgentesASO.arg(filtroPosicaoASO.arg(QStringLiteral("a"))), valores),
                       b.select(sqlExamesASO.arg(filtroPosicaoASO.arg(QStringLiteral("p"))), valores));
    }
    // After a per-position read, or after the full read, the entry is created even when no row
    // came back, so the same position is never queried twice.
    return posicoes_[chave];  // a position without planning stays empty
}

// The employee's open sub-locations of the occupation, and whether each adds its agents to the certificate.
std::vector<DadosASO::Sublocacao> DadosASO::sublocacoes(int codFunc, int setor, int funcao, const QDate& inicio) {
    std::vector<LinhaSublocacao> lidas;
    // After the company-wide read, the map is the only source. `value` gives an empty list for an
    // employee without sub-locations.
    if (sublocacoesTodasLidas_) {
        lidas = sublocacoesLidas_.value(codFunc);
    } else {
        // The statement is filtered to one employee, with CodCli and CodFunc bound in that order.
        paraCadaASO(sessao_.Banco().select(sqlSublocacoesASO.arg(QStringLiteral("AND s.CodFunc = ?")), {codCli_, codFunc}),
                    [&](const LinhaASO& l) { lidas.push_back(linhaSublocacao(l)); });
    }
    // The occupation's own: the same sector, function and start (no start matches none, as a bound null would).
    std::vector<Sublocacao> r;
    for (const LinhaSublocacao& l : lidas)
        if (l.setor == setor && l.funcao == funcao && inicio.isValid() && l.inicio == inicio)
            r.push_back(l.sublocacao);
    return r;
}

void DadosASO::carregaAgentes(CertificadoASO& c, int posto, int setor, int funcao) {
    for (const AgenteASO& a : posicao(posto, setor, funcao).agentes) {
        // Agents are compared by CodAgRisco alone, so one already on the certificate is not added
        // again from another position.
        const bool ja = std::any_of(c.Agentes.begin(), c.Agentes.end(),
                                    [&a](const AgenteASO& x) { return x.CodAgRisco == a.CodAgRisco; });
        if (!ja)
            c.Agentes.push_back(a);
    }
}

// A planned exam already on the certificate, by CodExame, is not added again. The first position
// read wins.
void DadosASO::carregaExames(CertificadoASO& c, int posto, int setor, int funcao) {
    for (const ExamePlanejadoASO& e : posicao(posto, setor, funcao).exames) {
        const bool ja = std::any_of(c.Planejados.begin(), c.Planejados.end(),
                                    [&e](const ExamePlanejadoASO& x) { return x.CodExame == e.CodExame; });
        if (!ja)
            c.Planejados.push_back(e);
    }
}

void DadosASO::carregaRiscos(CertificadoASO& c, int setor, int funcao, const QDate& inicio) {
    // A certificate that already has agents keeps them, for example the attendance's own list.
    if (!c.Agentes.empty())
        return;
    // The head-office position (place 0) comes first, so its agents come before any
    // sub-location's.
    carregaAgentes(c, 0, setor, funcao);
    for (const Sublocacao& s : sublocacoes(c.CodFunc, setor, funcao, inicio))
        if (s.comAgentes)
            carregaAgentes(c, s.posto, s.setor, s.funcao);
}

void DadosASO::carregaPlanejamento(CertificadoASO& c, int setor, int funcao, const QDate& inicio) {
    // Planned exams already present mean the planning was loaded, and nothing is added twice.
    if (!c.Planejados.empty())
        return;
    carregaAgentes(c, 0, setor, funcao);
    carregaExames(c, 0, setor, funcao);
    // Every open sub-location of the occupation adds its exams. Its agents are added only when
    // `comAgentes` allows it.
    for (const Sublocacao& s : sublocacoes(c.CodFunc, setor, funcao, inicio)) {
        carregaExames(c, s.posto, s.setor, s.funcao);
        if (s.comAgentes)
            carregaAgentes(c, s.posto, s.setor, s.funcao);
    }
}

}  // namespace reports
