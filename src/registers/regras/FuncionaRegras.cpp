/*
 * Window-free checks of the employee register. SituacaoDoRG reads FUNCIONA for other rows with the
 * same RG and classifies them. ItensGFIP, GFIPDoIndice and IndiceDoGFIP map the combo's twelve
 * lines to the stored two-digit codes and back. VerificaDatasOcupacao and ValidaDatasExposicao
 * test typed dates against each other and against the surrounding periods. The date checks share
 * no state; each returns the first refusal it meets, with its message and the field that takes the
 * focus, or nothing when the dates pass.
 */
#include "registers/regras/FuncionaRegras.h"

#include <QStringList>

#include "platform/db/Database.h"
#include "common/Utf8.h"

namespace registers {

namespace {

using common::u;
QString dataTexto(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// The last day a period holds; an open one holds on.
QDate fimOuSempre(const QDate& fim) { return fim.isValid() ? fim : QDate(9999, 12, 31); }

}  // namespace

SituacaoRG SituacaoDoRG(db::Database& banco, int codCli, int codFunc, const QString& rg) {
    SituacaoRG s;
    if (rg.trimmed().isEmpty())
        return s;
    const db::ResultSet linhas = banco.select(
        QStringLiteral("SELECT CodCli, Status FROM FUNCIONA WHERE NroRG = ? AND NOT (CodCli = ? AND CodFunc = ?) "
                       "ORDER BY CodCli"),
        {rg, codCli, codFunc});
    // The lowest company where the RG belongs to a dismissed employee; it is used only if no
    // active row turns up.
    int demitidoEm = 0;
    // Rows come ordered by CodCli, so the first match of each kind is the lowest company code. A
    // row of the same company returns at once, even after an active one elsewhere was seen: with
    // codCli 4 and rows (3, active), (4, dismissed) the result is NestaEmpresa 4.
    for (const QVariantList& l : linhas.rows) {
        const int cli = l.value(0).toInt();
        if (cli == codCli)
            return {SituacaoRG::NestaEmpresa, cli};
        // Any Status other than "1" counts as active; "1" counts as dismissed.
        if (l.value(1).toString() != QLatin1String("1")) {
            if (s.tipo != SituacaoRG::AtivoEmOutra)
                s = {SituacaoRG::AtivoEmOutra, cli};
        } else if (demitidoEm == 0) {
            demitidoEm = cli;
        }
    }
    if (s.tipo == SituacaoRG::Livre && demitidoEm != 0)
        s = {SituacaoRG::DemitidoEmOutra, demitidoEm};
    return s;
}

QStringList ItensGFIP() {
    return {
        u("* Para os trabalhadores com apenas um vínculo empregatício (ou uma fonte pagadora), informar os códigos "
          "a seguir, conforme o caso:"),
        u("00 - Não exposição a agente nocivo. Agentes neutralizados através de EPI/EPC."),
        u("01 - Não exposição a agente nocivo. Trabalhador já esteve exposto."),
        u("02 - Exposição a agente nocivo (aposentadoria especial aos 15 anos de trabalho)."),
        u("03 - Exposição a agente nocivo (aposentadoria especial aos 20 anos de trabalho)."),
        u("04 - Exposição a agente nocivo (aposentadoria especial aos 25 anos de trabalho)."),
        u("* Para os trabalhadores com mais de um vínculo empregatício (ou mais de uma fonte pagadora), informar "
          "os códigos a seguir:"),
        u("05 - Não exposto a agente nocivo;"),
        u("06 - Exposição a agente nocivo (aposentadoria especial aos 15 anos de trabalho)."),
        u("07 - Exposição a agente nocivo (aposentadoria especial aos 20 anos de trabalho)."),
        u("08 - Exposição a agente nocivo (aposentadoria especial aos 25 anos de trabalho)."),
        u("99 - Não Aplicável."),
    };
}

QString GFIPDoIndice(int indice) {
    if (indice == 11)
        return QStringLiteral("99");
    if (indice >= 1 && indice <= 5)
        return QStringLiteral("0") + QString::number(indice - 1);
    if (indice >= 7 && indice <= 10)
        return QStringLiteral("0") + QString::number(indice - 2);
    return {};
}

int IndiceDoGFIP(const QString& codigo) {
    const QString c = codigo.trimmed();
    if (c.isEmpty())
        return -1;
    if (c == QLatin1String("99"))
        return 11;
    if (c.size() < 2 || !c.at(1).isDigit())
        return -1;
    const int d = c.at(1).digitValue();
    return d < 5 ? d + 1 : d + 2;
}

std::optional<RecusaData> VerificaDatasOcupacao(const OcupacaoEmGravacao& o, const QDate& hoje) {
    const auto inicio = [](const QString& m) { return RecusaData{m, false}; };
    const auto fim = [](const QString& m) { return RecusaData{m, true}; };
    // The overlap test is strict. Take another period from 01/01 to 10/03: a new start of 10/03
    // gives max start 10/03 and min end 10/03, which passes, while a start of 09/03 is refused.
    // naDataFinal only chooses the focus.
    const auto sobrepoe = [&](bool naDataFinal) -> std::optional<RecusaData> {
        for (const PeriodoOcupacao& p : o.outras) {
            // One shared day passes: the one that ends may end on the day the next starts.
            if (std::max(o.inicio, p.inicio) < std::min(fimOuSempre(o.fim), fimOuSempre(p.fim)))
                return RecusaData{u("operação abortada. O período informado coincide com o da Ocupação de ") +
                                      dataTexto(p.inicio) + u(" a ") +
                                      (p.fim.isValid() ? dataTexto(p.fim) : u("(em aberto)")) + u("."),
                                  naDataFinal};
        }
        return std::nullopt;
    };
    if (o.nova) {
        if (o.inicio > hoje)
            return inicio(u("a Data de Inicio não pode ser maior que a data do sistema (data de hoje)."));
        // A retroactive inclusion must be closed and must lie before the open occupation's start.
        // An end equal to that start passes; a start equal to it does not.
        if (o.retroativa) {
            if (!o.fim.isValid())
                return fim(u("é obrigatório o preenchimento da Data Final."));
            if (o.inicioAberta.isValid()) {
                const QString s = dataTexto(o.inicioAberta);
                if (o.inicio >= o.inicioAberta)
                    return inicio(u("a Data de Inicio não pode ser igual ou maior que a Data de Inicio da Ocupação "
                                    "em Aberto (") + s + u(")."));
                if (o.fim > o.inicioAberta)
                    return fim(u("a Data Final não pode ser maior que a Data de Inicio da Ocupação em Aberto (") + s +
                               u(")."));
            }
            if (o.fim < o.inicio)
                return fim(u("a Data Final da Ocupação não pode ser menor que a Data do Inicio."));
            return sobrepoe(false);
        }
        // For a plain new occupation, anterior becomes the latest end among the other periods that
        // end after the new start. A start of 05/03 against a period ending 10/03 is refused and
        // names 10/03. Open periods are left to the overlap check.
        QDate anterior;
        for (const PeriodoOcupacao& p : o.outras)
            if (p.fim.isValid() && p.fim > o.inicio && (!anterior.isValid() || p.fim > anterior))
                anterior = p.fim;
        if (anterior.isValid())
            return inicio(u("a Data de Inicio não pode ser menor que a Data Final da Ocupação anterior (") +
                          dataTexto(anterior) + u(")."));
        if (o.fim.isValid() && o.fim < o.inicio)
            return fim(u("a Data Final da Ocupação não pode ser menor que a Data do Inicio."));
        return sobrepoe(false);
    }
    // For an existing row, only the end is checked against the start. The overlap test runs only
    // when the end may be changed freely, and then the focus goes to the final date.
    if (o.fim.isValid() && o.fim < o.inicio)
        return fim(u("a Data Final da Ocupação não pode ser menor que a Data do Inicio."));
    if (o.fimEditavel)
        return sobrepoe(true);
    return std::nullopt;
}

std::optional<RecusaData> ValidaDatasExposicao(const QDate& inicio, const QDate& fim, const QDate& inicioPeriodo,
                                               const QDate& fimPeriodo, bool sublocacao) {
    // Checks run in order and the first failure wins. The start must be strictly before the end,
    // so an exposure ending on its start day is refused.
    if (!inicio.isValid())
        return RecusaData{u("é obrigatório o preenchimento da Data Inicial."), false};
    if (!fim.isValid())
        return RecusaData{u("é obrigatório o preenchimento da Data Final."), true};
    if (inicio >= fim)
        return RecusaData{u("a Data Final não pode ser igual ou menor que a Data do Inicio de Exposição."), true};
    if (inicioPeriodo.isValid() && inicio < inicioPeriodo)
        return RecusaData{sublocacao ? u("a Data do Inicio da Exposição não pode ser menor que a Data do Inicio no "
                                         "Posto de Trabalho.")
                                     : u("a Data do Inicio da Exposição não pode ser menor que a Data do Inicio na "
                                         "Ocupação."),
                          false};
    if (fimPeriodo.isValid() && fimPeriodo < fim)
        return RecusaData{sublocacao ? u("a Data Final da Exposição não pode ser maior que a Data Final da "
                                         "Permanência no Posto de Trabalho.")
                                     : u("a Data Final da Exposição não pode ser maior que a Data Final na Ocupação."),
                          true};
    return std::nullopt;
}

}  // namespace registers
