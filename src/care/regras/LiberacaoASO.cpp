#include "care/regras/LiberacaoASO.h"

#include <QList>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <stdexcept>

#include "care/regras/DesfazDesligamento.h"
#include "common/Mensagens.h"
#include "common/PassoDesfazivel.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/Utf8.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/ui/Abort.h"
#include "platform/ui/WaitCursor.h"
#include "registers/regras/FuncionaRegras.h"

namespace care {

namespace {

using common::u;

// The procedure of one confirmed date, on the rows of DatasASO; the occupation records are written as
// OcupacaoFuncionario writes them, a leaving undone as DesfazDesligamento undoes it.
class ProcedimentoASO : private DesfazDesligamento {
public:
    explicit ProcedimentoASO(const DatasASO& dados)
        : DesfazDesligamento(dados.sessao, dados.funcionario, dados.passo,
                             dados.atendimento[QStringLiteral("CodCli")].AsInteger(),
                             dados.atendimento[QStringLiteral("CodFunc")].AsInteger()),
          d_(dados), tipo_(TextoCampoOcupacao(dados.atendimento, "TipoExVovezedezir")),
          exame_(TextoCampoOcupacao(dados.atendimento, "Exame")) {}

    void confirma(const QDate& d, int resultado, bool desligamento);

private:
    QString complemento(const char* campo) const { return TextoCampoOcupacao(d_.complemento, campo); }
    int codAtend() const { return d_.atendimento[QStringLiteral("CodAtend")].AsInteger(); }
    int codigoComplemento(const char* campo) const {
        return d_.complemento[QString::fromLatin1(campo)].AsInteger();
    }

    bool verificaUltimoAtestado(const QDate& d);
    void libera(const QDate& d, int resultado, bool historico);
    void verificaLiberacao(const QDate& d, bool apto, const std::optional<PeriodoFuncionario>& ocupacao);
    void excluiLiberacao(bool historico);
    void desliga(const QDate& d, bool historico);
    void excluiDesligamento(bool historico);

    void incluiHistOcupacao(const QDate& d);
    void finalizaSublocacao(const QDate& d);
    void incluiSublocacao(const QDate& d);
    void atualizaOcupacaoASO(const QString& codigo);
    void mudancaDesfeita();
    std::optional<PeriodoFuncionario> ultimaOcupacao(const std::optional<PeriodoFuncionario>& fora = std::nullopt);
    QDate fimSublocacoesDesfeito() const;
    QList<QDate> finsDesfeitos(const QString& codigo) const;
    QList<PeriodoFuncionario> sublocacoesAReabrir(const PeriodoFuncionario& o, const QString& codigo);
    void reabreSublocacoes(const PeriodoFuncionario& o, const QString& codigo);
    void perguntaSemRegistro(const std::optional<PeriodoFuncionario>& o, const QString& codigo);
    void excluiSublocacoes(const PeriodoFuncionario& o);
    bool desfazSublocacaoAberta() const;
    void recusaSeSublocacaoNaoSeDesfaz();
    void excluiSublocacaoAberta();
    std::optional<QString> sublocacaoMudou(const EscritoDesligamento& e);
    void excluiOcupacao(const PeriodoFuncionario& o);
    void ocupacaoDoFuncionario(const std::optional<PeriodoFuncionario>& o);

    const DatasASO& d_;
    const QString tipo_;
    const QString exame_;
};

void ProcedimentoASO::confirma(const QDate& d, int resultado, bool desligamento) {
    d_.passo.AntesDeGravar();
    const bool historico = verificaUltimoAtestado(d);
    const bool removendo = desligamento ? !DataCampoOcupacao(d_.atendimento, "DtaAtestado2").isNull()
                                        : !DataCampoOcupacao(d_.atendimento, "DtaAtestado").isNull();
    if (!desligamento && !removendo)
        libera(d, resultado, historico);
    else if (!desligamento)
        excluiLiberacao(historico);
    else if (!removendo)
        desliga(d, historico);
    else
        excluiDesligamento(historico);
}

// Another attendance released after `d` makes this date historical: it changes only the attendance.
bool ProcedimentoASO::verificaUltimoAtestado(const QDate& d) {
    ui::WaitCursor espera;
    const int atual = d_.atendimento[QStringLiteral("CodAtend")].AsInteger();
    struct Liberacao {
        int codAtend;
        QDate data;
    };
    QList<Liberacao> lista;
    for (const QVariantList& l : linhas(QStringLiteral("SELECT CodAtend, DtaAtestado FROM ExameCli WHERE CodCli = ? "
                                                       "AND CodFunc = ? AND CodAtend <> ?"),
                                        {codCli_, codFunc_, atual}))
        lista << Liberacao{l.value(0).toInt(), DataLidaOcupacao(l.value(1))};
    // The attendance as it stands in the form, perhaps not written yet.
    lista << Liberacao{atual, DataCampoOcupacao(d_.atendimento, "DtaAtestado")};
    // Unreleased first, then by release date.
    std::stable_sort(lista.begin(), lista.end(), [](const Liberacao& a, const Liberacao& b) {
        if (a.data.isNull() != b.data.isNull())
            return a.data.isNull();
        return a.data < b.data;
    });
    const Liberacao& primeira = lista.first();
    const Liberacao& ultima = lista.last();
    if (primeira.data.isNull()) {
        if (primeira.codAtend != atual)
            recusa(u("operação abortada. O Atestado do último Exame ainda não foi Liberado."));
        return ultima.data.isValid() && ultima.data > d;
    }
    return ultima.codAtend != atual && ultima.data > d;
}

void ProcedimentoASO::libera(const QDate& d, int resultado, bool historico) {
    if (d > hoje())
        recusa(u("a Data da Liberação do Atestado não pode ser maior que a Data do Sistema (data de hoje)."));
    const bool apto = resultado < 2;
    const std::optional<PeriodoFuncionario> ocupacao = historico ? std::nullopt : ocupacaoAtual();
    // Every date the release is refused by, before the question: a "Yes" is never followed by a refusal.
    if (!historico)
        verificaLiberacao(d, apto, ocupacao);
    pergunta("deseja realmente Liberar o Atestado?");
    if (!historico && apto)
        registraDesligamento(ViaDesligamento::Liberacao, d, codAtend());
    if (!historico) {
        db::Table& fun = d_.funcionario;
        if (tipo_ != QLatin1String("6") && apto) {
            if (tipo_ == QLatin1String("1")) {
                if (exame_ == QLatin1String("R"))
                    incluiHistOcupacao(d);
                atribui(fun, "Status", QStringLiteral("0"));
                atribui(fun, "DtaAdm", d);
                atribui(fun, "DtaDem", QVariant());
                atribui(fun, "DtaDeslig", QVariant());
            } else if (tipo_ == QLatin1String("2")) {
                if (ocupacao)
                    salvaHistorico(*ocupacao, d);
                atualizaAtividadesCBO(d);
                atribui(fun, "Status", QStringLiteral("1"));
                atribui(fun, "DtaDem", d);
                atribui(fun, "DtaDeslig", d);
            } else if (tipo_ == QLatin1String("3")) {
                if (ocupacao)
                    salvaHistorico(*ocupacao, d);
                atualizaAtividadesCBO(d);
                finalizaSublocacao(d);
                incluiHistOcupacao(d);
            }
            atribui(fun, "Afastado", QStringLiteral("1"));
        }
        if (apto) {
            if (tipo_ == QLatin1String("2")) {
                finalizaSublocacoesPPP(d);
            } else {
                if (tipo_ != QLatin1String("3"))
                    finalizaSublocacao(d);
                incluiSublocacao(d);
            }
        }
    }
    atribui(d_.atendimento, "Apto", QString::number(resultado));
    atribui(d_.atendimento, "DtaAtestado", d);
    atribui(d_.complemento, "CodUsuarioASO", usuario());
    if (TextoCampoOcupacao(d_.atendimento, "Status") == QLatin1String("A"))
        atribui(d_.atendimento, "Status", QStringLiteral("F"));
}

// The release's refusals by the employee's and his occupation's dates, in the order the release meets them.
void ProcedimentoASO::verificaLiberacao(const QDate& d, bool apto, const std::optional<PeriodoFuncionario>& ocupacao) {
    if (apto && complemento("Sublocacao") == QLatin1String("1") && exame_ == QLatin1String("S") &&
        tipo_ != QLatin1String("2") && ocupacao) {
        const int posto = codigoComplemento("CodPostoSub");
        if (!sublocacoes(*ocupacao, QStringLiteral("DtaFinal IS NULL AND CodPostoSub = ?"), {posto}).isEmpty())
            recusa(u("esse Funcionário já se encontra neste Posto de Trabalho (") + linhaPosto(posto).value(2).toString() +
                   u(")."));
    }
    if (tipo_ == QLatin1String("6") || !apto)
        return;
    const db::Table& fun = d_.funcionario;
    const QDate finalSub = DataCampoOcupacao(d_.complemento, "DtaFinal");
    const QString fin = complemento("SublocacaoFin");
    if (!fin.isEmpty() && fin != QLatin1String("0") && finalSub.isValid() && finalSub > d)
        recusa(u("a Data da Liberação não pode ser menor que a Data Final da Sublocação (") + DiaMesAno(finalSub) +
               u(")."));
    if (tipo_ == QLatin1String("1")) {
        const QDate demissao = DataCampoOcupacao(fun, "DtaDem");
        if (demissao.isValid() && demissao > d)
            recusa(u("a Data da Liberação não pode ser menor que a Data da Demissão."));
        return;
    }
    if (tipo_ != QLatin1String("2") && tipo_ != QLatin1String("3"))
        return;
    if (ocupacao && ocupacao->inicio > d)
        recusa(u("a Data da Liberação não pode ser menor que a Data do Inicio da Ocupação (") +
               DiaMesAno(ocupacao->inicio) + u(")."));
    const QDate admissao = DataCampoOcupacao(fun, "DtaAdm");
    if (tipo_ == QLatin1String("2") && admissao.isValid() && admissao > d)
        recusa(u("a Data da Liberação não pode ser menor que a Data de Admissão."));
}

void ProcedimentoASO::excluiLiberacao(bool historico) {
    const bool apto = TextoCampoOcupacao(d_.atendimento, "Apto") < QLatin1String("2");
    // What the release recorded, and a row of it changed since or the planning it decides on held elsewhere
    // refusing, before the question.
    if (!historico && apto) {
        leDesligamento({ViaDesligamento::Liberacao}, {}, codAtend());
        if (desfazSublocacaoAberta())
            recusaSeSublocacaoNaoSeDesfaz();
        recusaSePlanejamentoEmOutraEstacao(finsDesfeitos(tipo_));
    }
    pergunta("deseja realmente Excluir a Data do Atestado?");
    if (!historico && apto)
        atualizaOcupacaoASO(tipo_);
    atribui(d_.atendimento, "Apto", QStringLiteral("0"));
    atribui(d_.atendimento, "DtaAtestado", QVariant());
}

void ProcedimentoASO::desliga(const QDate& d, bool historico) {
    const QDate liberacao = DataCampoOcupacao(d_.atendimento, "DtaAtestado");
    if (d > hoje())
        recusa(u("a Data do Desligamento não pode ser maior que a Data do Sistema (data de hoje)."));
    if (liberacao.isValid() && liberacao > d)
        recusa(u("a Data do Desligamento não pode ser menor que a Data do Atestado."));
    pergunta("deseja realmente Demitir esse Funcionário?");
    if (!historico) {
        const db::Table& fun = d_.funcionario;
        const std::optional<PeriodoFuncionario> ocupacao = ocupacaoAtual();
        if (ocupacao && ocupacao->inicio > d)
            recusa(u("a Data da Liberação do Atestado não pode ser menor que a Data do Inicio da Ocupação (") +
                   DiaMesAno(ocupacao->inicio) + u(")."));
        const QDate admissao = DataCampoOcupacao(fun, "DtaAdm");
        if (admissao.isValid() && admissao > d)
            recusa(u("a Data da Liberação do Atestado não pode ser menor que a Data de Admissão."));
        // The occupation and its sub-locations close at the release; the leaving date is the financial one.
        registraDesligamento(ViaDesligamento::DataDesligamento, liberacao, codAtend());
        demiteFuncionario(liberacao, d);
    }
    atribui(d_.atendimento, "DtaAtestado2", d);
}

void ProcedimentoASO::excluiDesligamento(bool historico) {
    const bool desfaz = !historico && TextoCampoOcupacao(d_.atendimento, "Apto") < QLatin1String("2");
    if (desfaz) {
        leDesligamento({ViaDesligamento::DataDesligamento}, {}, codAtend());
        recusaSePlanejamentoEmOutraEstacao(finsDesfeitos(QStringLiteral("7")));
    }
    pergunta("deseja realmente Excluir a Data do Desligamento da Empresa?");
    if (desfaz)
        atualizaOcupacaoASO(QStringLiteral("7"));
    atribui(d_.atendimento, "DtaAtestado2", QVariant());
}

// A new occupation at the attendance's sector and function from `d`, after the employee's other occupations.
void ProcedimentoASO::incluiHistOcupacao(const QDate& d) {
    registers::OcupacaoEmGravacao nova;
    nova.inicio = d;
    for (const QVariantList& l : linhas(QStringLiteral("SELECT DtaInicio, DtaFinal FROM FuncSTFC WHERE CodCli = ? AND "
                                                       "CodFunc = ?"),
                                        {codCli_, codFunc_}))
        nova.outras << registers::PeriodoOcupacao{DataLidaOcupacao(l.value(0)), DataLidaOcupacao(l.value(1))};
    if (const auto recusada = registers::VerificaDatasOcupacao(nova, hoje()))
        recusa(recusada->mensagem);
    const QVariant setor = d_.atendimento[QStringLiteral("CodSetor")].Value();
    const QVariant funcao = d_.atendimento[QStringLiteral("CodFuncao")].Value();
    atribui(d_.funcionario, "CodSetor", setor);
    atribui(d_.funcionario, "CodFuncao", funcao);
    atribui(d_.funcionario, "DtaInicio", d);
    const auto empresa = linhas(QStringLiteral("SELECT Status FROM CLIENTES WHERE CodCli = ?"), {codCli_});
    const bool avulsa = !empresa.isEmpty() && empresa.first().value(0).toString() == QLatin1String("2");
    banco_.insertRow(QStringLiteral("FuncSTFC"),
                     {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "TipoRegReveza",
                      "PreenchCBO", "CargoChefia", "DtaCad", "CodUsuario"},
                     {codCli_, codFunc_, 0, setor, funcao, d, QStringLiteral("0"),
                      avulsa ? QStringLiteral("0") : QStringLiteral("1"), QStringLiteral("0"), hoje(), usuario()},
                     conexao_.transaction());
}

// The sub-location the complement chose to finish (or every open one), on its final date or `d`.
void ProcedimentoASO::finalizaSublocacao(const QDate& d) {
    const QString fin = complemento("SublocacaoFin");
    if (fin != QLatin1String("1") && fin != QLatin1String("2"))
        return;
    const QDate informado = DataCampoOcupacao(d_.complemento, "DtaFinal");
    const QDate e = informado.isValid() ? informado : d;
    if (fin == QLatin1String("2")) {
        finalizaSublocacoesPPP(e);
        return;
    }
    const std::optional<PeriodoFuncionario> o = ocupacaoAtual();
    if (!o)
        return;
    const auto abertas =
        sublocacoes(*o, QStringLiteral("DtaFinal IS NULL AND CodPostoSub = ?"), {codigoComplemento("CodPostoFin")});
    if (abertas.isEmpty())
        return;
    salvaHistorico(abertas.first(), e);
    encerraSublocacao(*o, abertas.first(), e);
}

// The sub-location decided with the exam starts on `d` under the current occupation.
void ProcedimentoASO::incluiSublocacao(const QDate& d) {
    if (complemento("Sublocacao") != QLatin1String("1"))
        return;
    const std::optional<PeriodoFuncionario> o = ocupacaoAtual();
    if (!o)
        return;  // a sub-location belongs to an occupation: none, nothing to open
    const int posto = codigoComplemento("CodPostoSub");
    const auto aberta = sublocacoes(*o, QStringLiteral("DtaFinal IS NULL AND CodPostoSub = ?"), {posto});
    if (!aberta.isEmpty()) {
        // Left as it was: the release's removal never deletes it.
        if (registro_)
            registro_->sublocacaoDaLiberacao(*o, aberta.first(), false);
        return;
    }
    const QVariantList local = linhaPosto(posto);
    banco_.insertRow(QStringLiteral("FuncPos"),
                     {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "CodPostoSub", "CodSetorSub",
                      "CodFuncaoSub", "DtaInicioSub", "OcupASO", "ASO", "PPP", "DtaCad", "CodUsuario"},
                     {codCli_, codFunc_, 0, o->setor, o->funcao, o->inicio, posto,
                      d_.complemento[QStringLiteral("CodSetorSub")].Value(),
                      d_.complemento[QStringLiteral("CodFuncaoSub")].Value(), d,
                      d_.complemento[QStringLiteral("OcupASO")].Value(), local.value(1), local.value(0), hoje(), usuario()},
                     conexao_.transaction());
    PeriodoFuncionario s;
    s.posto = posto;
    s.setor = codigoComplemento("CodSetorSub");
    s.funcao = codigoComplemento("CodFuncaoSub");
    s.inicio = d;
    if (registro_)
        registro_->sublocacaoDaLiberacao(*o, s, true);
}

// The undo of a release (code: the exam type) or of a leaving date ("7"). What the release or leaving date
// recorded it ended or added is taken back as recorded (desfazRegistrado); one an earlier version made, by its
// dates. The occupation a release opened goes whole, with its stays and everything keyed by them; a stay it opened
// in the occupation it left in place goes only as it left it (excluiSublocacaoAberta).
void ProcedimentoASO::atualizaOcupacaoASO(const QString& codigo) {
    const QDate liberacao = DataCampoOcupacao(d_.atendimento, "DtaAtestado");
    const std::optional<PeriodoFuncionario> o = ocupacaoAtual();
    if (!desligamentoRegistrado())
        perguntaSemRegistro(o, codigo);
    if (codigo == QLatin1String("1") && exame_ != QLatin1String("R")) {
        excluiSublocacaoAberta();
        if (desligamentoRegistrado()) {
            desfazRegistrado();
        } else if (o) {
            excluiHistoricoPPP(*o, false, liberacao);
            reabreSublocacoes(*o, QStringLiteral("1"));
        }
    } else if (codigo == QLatin1String("1")) {
        if (o) {
            excluiSublocacoes(*o);
            excluiOcupacao(*o);
        }
        ocupacaoDoFuncionario(std::nullopt);
        desfazRegistrado();
    } else if (codigo == QLatin1String("2") || codigo == QLatin1String("7")) {
        desfazDesligamento(o, liberacao, fimSublocacoesDesfeito());
    } else if (codigo == QLatin1String("3")) {
        if (o) {
            excluiSublocacoes(*o);
            excluiOcupacao(*o);
        }
        if (desligamentoRegistrado()) {
            mudancaDesfeita();
            return;
        }
        const std::optional<PeriodoFuncionario> anterior = ultimaOcupacao();
        ocupacaoDoFuncionario(anterior);
        if (!anterior)
            return;
        exec(QStringLiteral("UPDATE FuncSTFC SET DtaFinal = NULL WHERE ") + CondicaoOcupacao, chave(*anterior));
        reabreSublocacoes(*anterior, QStringLiteral("0"));
        excluiHistoricoPPP(*anterior, false, liberacao);
    } else if (codigo == QLatin1String("4") || codigo == QLatin1String("5") || codigo == QLatin1String("6")) {
        // The sub-location these types open and finish at release goes back as an admission's does.
        excluiSublocacaoAberta();
        if (desligamentoRegistrado())
            desfazRegistrado();
        else if (o)
            reabreSublocacoes(*o, QStringLiteral("1"));
    }
}

// A change of function's release undone as recorded, its new occupation gone: the occupation it ended is the
// employee's again, open where it still ends as the release left it; without it (deleted since, or the release
// ended none) the last one left by start, as it is.
void ProcedimentoASO::mudancaDesfeita() {
    std::optional<PeriodoFuncionario> anterior;
    for (const EscritoDesligamento& e : desfeito().escritos)
        if (e.tipo == QLatin1Char('O') &&
            !linhas(QStringLiteral("SELECT 1 FROM FuncSTFC WHERE ") + CondicaoOcupacao, chave(e.periodo)).isEmpty())
            anterior = e.periodo;
    if (!anterior)
        anterior = ultimaOcupacao();
    ocupacaoDoFuncionario(anterior);
    desfazRegistrado();
}

// The employee's last occupation left, by start, but for `fora` (one about to go).
std::optional<PeriodoFuncionario> ProcedimentoASO::ultimaOcupacao(const std::optional<PeriodoFuncionario>& fora) {
    for (const QVariantList& l : linhas(QStringLiteral("SELECT CodSetor, CodFuncao, DtaInicio FROM FuncSTFC WHERE CodCli = ? "
                                                       "AND CodFunc = ? AND CodPosto = 0 ORDER BY DtaInicio DESC"),
                                        {codCli_, codFunc_})) {
        PeriodoFuncionario o;
        o.setor = l.value(0).toInt();
        o.funcao = l.value(1).toInt();
        o.inicio = DataLidaOcupacao(l.value(2));
        if (fora && fora->setor == o.setor && fora->funcao == o.funcao && fora->inicio == o.inicio)
            continue;
        return o;
    }
    return std::nullopt;
}

// An earlier version's release or leaving date kept no record of the stays it ended: the ones its undo reopens by
// their day are named before anything is written, as for a leaving ("Não": nothing undone). For a change of
// function, those of the occupation it ended, the one before the occupation it opened.
void ProcedimentoASO::perguntaSemRegistro(const std::optional<PeriodoFuncionario>& o, const QString& codigo) {
    if (codigo == QLatin1String("1") && exame_ != QLatin1String("R")) {
        if (o)
            perguntaEstadasReabertas(sublocacoesAReabrir(*o, codigo), fimSublocacoesDesfeito());
    } else if (codigo == QLatin1String("3")) {
        if (const std::optional<PeriodoFuncionario> anterior = ultimaOcupacao(o))
            perguntaEstadasReabertas(sublocacoesAReabrir(*anterior, QStringLiteral("0")), fimSublocacoesDesfeito());
    } else if (codigo == QLatin1String("4") || codigo == QLatin1String("5") || codigo == QLatin1String("6")) {
        if (o)
            perguntaEstadasReabertas(sublocacoesAReabrir(*o, QStringLiteral("1")), fimSublocacoesDesfeito());
    }
}

void ProcedimentoASO::ocupacaoDoFuncionario(const std::optional<PeriodoFuncionario>& o) {
    atribui(d_.funcionario, "CodSetor", o ? QVariant(o->setor) : QVariant());
    atribui(d_.funcionario, "CodFuncao", o ? QVariant(o->funcao) : QVariant());
    atribui(d_.funcionario, "DtaInicio", o ? QVariant(o->inicio) : QVariant());
}

void ProcedimentoASO::excluiOcupacao(const PeriodoFuncionario& o) {
    excluiHistoricoPPP(o, true, {});
    exec(QStringLiteral("DELETE FROM HRASTFC WHERE ") + CondicaoOcupacao, chave(o));
    exec(QStringLiteral("DELETE FROM FuncSTFC WHERE ") + CondicaoOcupacao, chave(o));
}

// The day the undone date closed the sub-locations: the release when a leaving date exists, else the final date
// the complement gave, else the release.
QDate ProcedimentoASO::fimSublocacoesDesfeito() const {
    const QDate liberacao = DataCampoOcupacao(d_.atendimento, "DtaAtestado");
    const QDate informado = DataCampoOcupacao(d_.complemento, "DtaFinal");
    return !DataCampoOcupacao(d_.atendimento, "DtaAtestado2").isNull() ? liberacao
           : informado.isValid()                                  ? informado
                                                                  : liberacao;
}

// The days an earlier version's release or leaving date ended the periods its undo (code as atualizaOcupacaoASO's)
// reopens, keeping or deleting their generated history by the planning; none where it deletes the periods whole.
QList<QDate> ProcedimentoASO::finsDesfeitos(const QString& codigo) const {
    if (codigo == QLatin1String("1") && exame_ == QLatin1String("R"))
        return {};
    return {DataCampoOcupacao(d_.atendimento, "DtaAtestado"), fimSublocacoesDesfeito()};
}

// The sub-locations the undone date closed (code "0": every one ended that day; else those the complement chose to
// finish).
QList<PeriodoFuncionario> ProcedimentoASO::sublocacoesAReabrir(const PeriodoFuncionario& o, const QString& codigo) {
    QList<PeriodoFuncionario> r;
    const QString fin = complemento("SublocacaoFin");
    const bool todas = codigo == QLatin1String("0") || fin == QLatin1String("2");
    if (!todas && fin != QLatin1String("1"))
        return r;
    for (const PeriodoFuncionario& s : sublocacoes(o, QStringLiteral("DtaFinal = ?"), {DiaOcupacao(fimSublocacoesDesfeito())}))
        if (todas || s.posto == codigoComplemento("CodPostoFin"))
            r << s;
    return r;
}

// Those open again, without the history generated when they closed.
void ProcedimentoASO::reabreSublocacoes(const PeriodoFuncionario& o, const QString& codigo) {
    const QDate c = fimSublocacoesDesfeito();
    for (const PeriodoFuncionario& s : sublocacoesAReabrir(o, codigo))
        reabreSublocacao(o, s, c);
}

// Every sub-location of an occupation that goes, open or closed, each with all its history.
void ProcedimentoASO::excluiSublocacoes(const PeriodoFuncionario& o) {
    for (const PeriodoFuncionario& s : sublocacoes(o, QStringLiteral("1 = 1"), {})) {
        excluiHistoricoPPP(s, true, {});
        exec(QStringLiteral("DELETE FROM FuncPos WHERE ") + CondicaoSublocacao, chaveSublocacao(o, s));
    }
}

// The types whose release may open a stay in the occupation it leaves in place: an admission that registers none
// ("S"), the periodic, return-to-work and medical evaluation exams. Their removal takes back that stay alone.
bool ProcedimentoASO::desfazSublocacaoAberta() const {
    return (tipo_ == QLatin1String("1") && exame_ != QLatin1String("R")) || tipo_ == QLatin1String("4") ||
           tipo_ == QLatin1String("5") || tipo_ == QLatin1String("6");
}

// Before the removal's question: the stay the release opened goes only as the release left it (open, from its
// day, with no history of its own); otherwise the removal is refused naming it, nothing undone. A stay the
// release found open is not its own. A release whose record does not say which stay it opened (made before the
// record kept it, or by an earlier version) deletes none: a stay it may have opened, at its workplace from its
// day, refuses it, for the clerk to delete it first when it is the release's; none there, it goes.
void ProcedimentoASO::recusaSeSublocacaoNaoSeDesfaz() {
    if (desligamentoRegistrado()) {
        bool registrada = false;
        for (const EscritoDesligamento& e : desfeito().escritos) {
            if (e.tipo != QLatin1Char('A') && e.tipo != QLatin1Char('M'))
                continue;
            registrada = true;
            if (e.tipo == QLatin1Char('A'))
                if (const std::optional<QString> mudou = sublocacaoMudou(e))
                    recusa(*mudou);
        }
        if (registrada)
            return;
    }
    if (complemento("Sublocacao") != QLatin1String("1"))
        return;
    const std::optional<PeriodoFuncionario> o = ocupacaoAtual();
    if (!o)
        return;
    const QDate liberacao = DataCampoOcupacao(d_.atendimento, "DtaAtestado");
    const auto talvez = sublocacoes(*o, QStringLiteral("CodPostoSub = ? AND DtaInicioSub = ?"),
                                    {codigoComplemento("CodPostoSub"), DiaOcupacao(liberacao)});
    if (talvez.isEmpty())
        return;
    recusa(u("operação abortada. Esta liberação do ASO foi gravada antes de o sistema registrar a Sublocação que ela "
             "abre, e não é possível saber se a Sublocação (") +
           linhaPosto(talvez.first().posto).value(2).toString() + u(") de ") + TextoCampoOcupacao(funcionario_, "Nome") +
           u(" iniciada em ") + DiaMesAno(talvez.first().inicio) +
           u(" foi aberta por ela; nada foi desfeito. Se foi, exclua essa Sublocação em \"Sublocações\" da Ocupação e "
             "tente novamente."));
}

// The stay the release opened, as its record names it: why it is no longer as the release left it (ended since, or
// with exposure history of its own: the clerk's or the engineer's, which its deletion would take with it); none
// while it is, or once it is gone (deleted since, which takes nothing back from anyone).
std::optional<QString> ProcedimentoASO::sublocacaoMudou(const EscritoDesligamento& e) {
    const auto linha =
        linhas(QStringLiteral("SELECT DtaFinal FROM FuncPos WHERE ") + CondicaoSublocacao, chaveSublocacao(e.periodo, e.sublocacao));
    if (linha.isEmpty())
        return std::nullopt;
    const QDate fim = DataLidaOcupacao(linha.first().value(0));
    const QVariantList chave6 = chaveHistorico(e.sublocacao);
    const bool historico =
        !linhas(QStringLiteral("SELECT 1 FROM HFUNSTFC WHERE ") + CondicaoOcupacao, chave6).isEmpty() ||
        !linhas(QStringLiteral("SELECT 1 FROM HEPIAG WHERE ") + CondicaoOcupacao, chave6).isEmpty();
    if (!fim.isValid() && !historico)
        return std::nullopt;
    QStringList motivos;
    if (fim.isValid())
        motivos << u("foi finalizada em ") + DiaMesAno(fim);
    if (historico)
        motivos << u("tem Histórico de Exposição gravado");
    return u("operação abortada. A Sublocação (") + linhaPosto(e.sublocacao.posto).value(2).toString() + u(") de ") +
           TextoCampoOcupacao(funcionario_, "Nome") + u(" que a liberação do ASO abriu em ") + DiaMesAno(e.sublocacao.inicio) +
           QLatin1Char(' ') + motivos.join(u(" e ")) +
           u(" depois dela; nada foi desfeito. Exclua essa Sublocação em \"Sublocações\" da Ocupação, se for o caso, e "
             "tente novamente.");
}

// The stay the release opened goes, and only it, as the question found it (the employee held since; a change
// meanwhile refuses, the whole removal undone).
void ProcedimentoASO::excluiSublocacaoAberta() {
    if (!desligamentoRegistrado())
        return;
    for (const EscritoDesligamento& e : desfeito().escritos) {
        if (e.tipo != QLatin1Char('A'))
            continue;
        if (const std::optional<QString> mudou = sublocacaoMudou(e))
            recusa(*mudou);
        exec(QStringLiteral("DELETE FROM FuncPos WHERE ") + CondicaoSublocacao, chaveSublocacao(e.periodo, e.sublocacao));
    }
}

}  // namespace

ResultadosExames VerificaResultadosExames(db::Database& banco, int codCli, int codFunc, int codAtend) {
    ResultadosExames r;
    for (const QVariantList& l : banco.select(QStringLiteral("SELECT ResultExame FROM EXAMEASO WHERE CodCli = ? AND "
                                                             "CodFunc = ? AND CodAtend = ?"),
                                              {codCli, codFunc, codAtend})
                                     .rows) {
        const QString resultado = l.value(0).toString();
        r.faltando = r.faltando || resultado == QLatin1String("N");
        r.alterados = r.alterados || resultado == QLatin1String("A");
    }
    return r;
}

std::optional<QString> RecusaLiberacaoASO(const ResultadosExames& resultados, const QString& liberaExFalt,
                                          const QString& liberaExAlt, const QString& acao) {
    const bool libera = acao == QLatin1String("Liberar");
    const auto recusado = [&](const QString& ajuste) {
        return libera ? ajuste != QLatin1String("2") : ajuste == QLatin1String("0");
    };
    if (resultados.faltando && recusado(liberaExFalt))
        return u("o Vesk está configurado para NÂO ") + acao +
               u(" o ASO sem Resultado de Exame. Caso tenha dúvidas consulte o administrador operacional ou o suporte "
                 "do sistema.");
    if (resultados.alterados && recusado(liberaExAlt))
        return u("o Vesk está configurado para NÂO ") + acao +
               u(" o ASO com Exames Alterados. Caso tenha dúvidas consulte o administrador operacional ou o suporte "
                 "do sistema.");
    return std::nullopt;
}

void ConfirmaDataASO(const DatasASO& dados, const QDate& d, int resultado, bool desligamento) {
    if (!common::ConexaoDe(dados.funcionario))
        throw std::logic_error("the employee row has no connection");
    ProcedimentoASO(dados).confirma(d, resultado, desligamento);
}

}  // namespace care
