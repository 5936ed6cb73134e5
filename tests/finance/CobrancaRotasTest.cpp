// A year of billing as the finance clerk walks it, one route per row: monthly, with a closing day, bimonthly and
// quarterly contracts run before, on and after their due and closing days; receivables deleted and run again,
// renumbered, emptied or moved on the review page; documents deleted on the review page, left or generated again; a
// new client's contract starting inside, before or after its first period; months left out of their run and run late;
// first bills per employee; an older folder's titles without periods; PPRA instalments and additional charges; two
// workstations; a company billed alone by the billing form. After each route,
// keyed on the title's company: every exam lies on exactly one accepted title and inside its period, and every
// contract cycle, instalment and charge is billed once.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "CobrancaFormFixture.h"
#include "NomeDoCaso.h"
#include "SemModeloDeEsquema.h"

#include "common/CadastroAcao.h"
#include "common/Utf8.h"
#include "finance/RegistraFormularios.h"
#include "finance/UCtaMov.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "registers/regras/BlocoCadastros.h"
#include "platform/db/Connection.h"
#include "platform/db/Schema.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/PageControl.h"
#include "programa/ProgramSchema.h"
#include "registers/RegistraFormularios.h"
#include "registers/UCliente.h"
#include "registers/UCobrAd.h"

namespace {

using namespace construtores;
using common::u;

constexpr int kExameRota = 7;     // a complementary exam charged apart, at 10,00, one a day
constexpr int kUnicaRota = 11;    // an additional charge billed once ("Parcela única"), 50,00
constexpr int kParceladaRota = 12;  // an additional charge in three instalments, 20,00 each
constexpr int kMensalRota = 13;     // an additional charge billed every month ("Mensal"), 20,00

class CobrancaRotas;

// March's delete refused while the second single charge of exam 11, added on `cadastro` (02/04/2026), waits.
QString cobrancaAdicionalEsperando(const QString& cadastro = "02/04/2026") {
    return u("SUPER, operação abortada. Este Título cobrou uma Cobrança Adicional que voltaria à empresa, onde outra do "
             "mesmo serviço e local aguarda a próxima cobrança: \"LAUDO ERGONÔMICO\" (Matriz), cadastrada em %1. Essa "
             "precisa ser cobrada ou excluída antes que este Título seja excluído.")
        .arg(cadastro);
}

// The choice a user makes in a combo: the item shown, then picked as a click on the list picks it.
void escolheItem(QComboBox* combo, int indice) {
    combo->setCurrentIndex(indice);
    emit combo->activated(indice);
}

struct Rota {
    const char* nome;
    construtores::Campos contrato;
    QDate de, ate;  // every exam of these days (one a day) must be billed once; none before `de`
    int ciclos;     // contract value lines (-10) the route bills
    std::function<void(CobrancaRotas&, int)> caminho;
    std::function<void(CobrancaRotas&, int)> confere = nullptr;  // what the route bills besides
    // Exams coded by their day (diaADia): each day of [de, ate] on exactly one title, checked by the day, whatever
    // period the title kept (a contract whose cycle changed bills its cycle's days beside its month's).
    bool porDia = false;
};

void PrintTo(const Rota& r, std::ostream* os) { *os << r.nome; }

class CobrancaRotas : public CobrancaFormFixture, public ::testing::WithParamInterface<Rota> {
public:
    // The routes' steps reach the fixture's own.
    using CobrancaFixture::aceita;
    using CobrancaFixture::cria;
    using CobrancaFixture::primeiraAbertura;
    using CobrancaFixture::totalDe;
    using CobrancaFixture::tabelas;
    using FinanceiroFixture::linhas;
    using FinanceiroFixture::valor;
    using PrincFixture::clock;
    using PrincFixture::insere;
    using PrincFixture::messages;
    using PrincFixture::sessao;

    void TearDown() override {
        tabelasOutra.reset();
        if (outra && !::testing::Test::HasFatalFailure()) {
            EXPECT_TRUE(SessaoLimpa(*outra));
        }
        outra.reset();
        CobrancaFormFixture::TearDown();
    }

    // One exam a day over [de, ate], recorded as the clinic does.
    void diarios(int codCli, const QDate& de, const QDate& ate) {
        for (QDate d = de; d <= ate; d = d.addDays(1))
            exame(codCli, d);
    }
    void exame(int codCli, const QDate& d) {
        criaExameAso(sessao->Banco(), codCli, kExameRota, d, {{"ExCoberto", "1"}, {"VlrExame", 10.0}});
    }
    // One exam a day over [de, ate], each day's its own code (the date as yyyymmdd), so that a title's lines say
    // which days it billed.
    static int exameDoDia(const QDate& d) { return d.year() * 10000 + d.month() * 100 + d.day(); }
    void diaADia(int codCli, const QDate& de, const QDate& ate) {
        for (QDate d = de; d <= ate; d = d.addDays(1))
            criaExameAso(sessao->Banco(), codCli, exameDoDia(d), d, {{"ExCoberto", "1"}, {"VlrExame", 10.0}});
    }
    // The exam days each generated title of the company carries, open or settled, by month in month order:
    // "202604=11/03/2026-10/04/2026" (runs of days apart joined by ","; none: "202604=").
    QStringList diasPorTitulo(int codCli) {
        std::map<int, std::vector<QDate>> dias;
        for (const auto& [t, m, e] : {std::tuple{"CTAREC", "CtaRecMv", "CodCli"}, std::tuple{"CTAMOV", "CtaMovMv", "CodCliFor"}}) {
            for (const QVariantList& l :
                 sessao->Banco()
                     .select(QString("SELECT AnoMesCobranca FROM %1 WHERE %2 = ? AND TipoCliente = '1' AND TipoOrigem = "
                                     "'0'").arg(t, e),
                             {codCli})
                     .rows)
                dias[l[0].toInt()];
            for (const QVariantList& l :
                 sessao->Banco()
                     .select(QString("SELECT t.AnoMesCobranca, m.CodExame FROM %1 t JOIN %2 m ON m.CodDoctoInt = "
                                     "t.CodDoctoInt WHERE m.CodCli = ? AND m.CodExame >= 19000101")
                                 .arg(t, m),
                             {codCli})
                     .rows) {
                const int c = l[1].toInt();
                dias[l[0].toInt()].push_back(QDate(c / 10000, c / 100 % 100, c % 100));
            }
        }
        QStringList r;
        for (auto& [anoMes, d] : dias) {
            std::sort(d.begin(), d.end());
            QStringList faixas;
            for (std::size_t i = 0; i < d.size();) {
                std::size_t j = i;
                while (j + 1 < d.size() && d[j].addDays(1) == d[j + 1])
                    ++j;
                faixas << d[i].toString("dd/MM/yyyy") + "-" + d[j].toString("dd/MM/yyyy");
                i = j + 1;
            }
            r << QString("%1=%2").arg(anoMes).arg(faixas.join(","));
        }
        return r;
    }
    // Every exam day of [de, ate] on exactly one accepted title, open or settled, and none outside.
    void cadaDiaUmaVez(int codCli, const QDate& de, const QDate& ate, const std::string& nome) {
        std::map<QDate, int> vezes;
        for (const char* m : {"CtaRecMv", "CtaMovMv"})
            for (const QVariantList& l :
                 sessao->Banco()
                     .select(QString("SELECT CodExame, sum(Qtde) FROM %1 WHERE CodCli = ? AND CodExame >= 19000101 GROUP BY "
                                     "CodExame").arg(m),
                             {codCli})
                     .rows) {
                const int c = l[0].toInt();
                vezes[QDate(c / 10000, c / 100 % 100, c % 100)] += l[1].toInt();
            }
        int errados = 0;
        for (QDate d = de; d <= ate; d = d.addDays(1))
            if (vezes[d] != 1 && ++errados <= 3)
                ADD_FAILURE() << nome << ": the exam of " << d.toString("dd/MM/yyyy").toStdString() << " on " << vezes[d]
                              << " titles";
        for (const auto& [d, n] : vezes)
            if ((d < de || ate < d) && n > 0 && ++errados <= 6)
                ADD_FAILURE() << nome << ": the exam of " << d.toString("dd/MM/yyyy").toStdString()
                              << " billed, outside the route's days";
        EXPECT_EQ(errados, 0) << nome;
    }
    // Empresas > the company > "Contrato": "Período de cobrança" chosen ("Mensal", "Bimestral", "Trimestral",
    // "Semestral", "Anual") and confirmed.
    void periodoDeCobranca(int codCli, int indice) {
        naEmpresa(*sessao, codCli, [&](registers::TFrmClientes& f) {
            f.PageCCliente->SetActivePageIndex(2);
            escolheItem(f.ComboBTipoVencimento, indice);
        });
        EXPECT_EQ(valor(QString("TipoVencimento FROM CLIENTES WHERE CodCli = %1").arg(codCli)).toString(),
                  QString::number(indice));
    }
    // Empresas > the company > "Contrato": "Período de cobrança" chosen and "Início do contrato" typed, confirmed.
    void renovaContrato(int codCli, int indice, const QString& inicio) {
        naEmpresa(*sessao, codCli, [&](registers::TFrmClientes& f) {
            f.PageCCliente->SetActivePageIndex(2);
            escolheItem(f.ComboBTipoVencimento, indice);
            digitaNoCampo(f.DBEdDtaIniContrato, inicio);
        });
        EXPECT_EQ(valor(QString("DtaIniContrato FROM CLIENTES WHERE CodCli = %1").arg(codCli)).toDate(),
                  QDate::fromString(inicio, "dd/MM/yyyy"));
    }
    // Empresas > the company > "Contrato": "Início do contrato" typed on `hoje`, confirmed.
    void digitaInicioDoContrato(int codCli, const QString& inicio, const QDate& hoje) {
        clock.setWorkingDate(hoje);
        naEmpresa(*sessao, codCli, [&](registers::TFrmClientes& f) {
            f.PageCCliente->SetActivePageIndex(2);
            digitaNoCampo(f.DBEdDtaIniContrato, inicio);
        });
        EXPECT_EQ(valor(QString("DtaIniContrato FROM CLIENTES WHERE CodCli = %1").arg(codCli)).toDate(),
                  QDate::fromString(inicio, "dd/MM/yyyy"));
    }
    // The period each generated title of the company keeps, open or settled, by month in month order
    // ("202603=11/02/2026-10/03/2026").
    QStringList periodosPorTitulo(int codCli) {
        std::map<int, QString> r;
        for (const auto& [t, e] : {std::pair{"CTAREC", "CodCli"}, std::pair{"CTAMOV", "CodCliFor"}})
            for (const QVariantList& l :
                 sessao->Banco()
                     .select(QString("SELECT AnoMesCobranca, DtaIniPeriodo, DtaFimPeriodo FROM %1 WHERE %2 = ? AND "
                                     "TipoCliente = '1' AND TipoOrigem = '0'")
                                 .arg(t, e),
                             {codCli})
                     .rows)
                r[l[0].toInt()] = l[1].toDate().toString("dd/MM/yyyy") + "-" + l[2].toDate().toString("dd/MM/yyyy");
        QStringList lista;
        for (const auto& [anoMes, periodo] : r)
            lista << QString("%1=%2").arg(anoMes).arg(periodo);
        return lista;
    }
    // Empresas > the company > "Financeiro": "Última cobrança" typed, confirmed.
    void digitaUltimaCobranca(int codCli, const QString& data) {
        naEmpresa(*sessao, codCli, [&](registers::TFrmClientes& f) {
            f.PageCCliente->SetActivePageIndex(3);
            digitaNoCampo(f.DBEdDtaUltCobranca, data);
        });
        EXPECT_EQ(valor(QString("DtaUltCobranca FROM CliAdReg WHERE CodCli = %1").arg(codCli)).toDate(),
                  QDate::fromString(data, "dd/MM/yyyy"));
    }
    // Empresas > the company > "Financeiro": "Última cobrança" typed and left (the company goes into edit), then
    // "C&ancelar", "Sim" to the question: the date is as it was, the typing given back with the company's edit.
    void digitaUltimaCobrancaECancela(int codCli, const QString& data) {
        registers::RegistraFormularios(sessao->Fabricas());
        const QVariant antes = valor(QString("DtaUltCobranca FROM CliAdReg WHERE CodCli = %1").arg(codCli));
        db::Table& empresas = sessao->Cadastros().TbClientes;
        empresas.Close();
        empresas.Open();
        ASSERT_TRUE(empresas.Locate("CodCli", {codCli}));
        modal.expect("FrmClientes", [&](ui::Form& form) {
            auto& f = static_cast<registers::TFrmClientes&>(form);
            f.PageCCliente->SetActivePageIndex(3);
            digitaNoCampo(f.DBEdDtaUltCobranca, data);
            messages.expectQuestion(true);
            ui::press(f.BtnCancelar);
        });
        common::CadastroAcao(*sessao, 22, common::CadastroEditar);
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
        EXPECT_EQ(valor(QString("DtaUltCobranca FROM CliAdReg WHERE CodCli = %1").arg(codCli)), antes)
            << "cancelled: not written";
    }
    // Month `m` of 2026 of every company of the account through the billing form, run on `hoje` (`empresas`
    // selected; `avisos`: the notice the run gives, none: no box): the document of `codCli` deleted on the review page
    // with "E&xcluir" (`pergunta`, first answered "Não", which keeps it, then "Sim"), the rest accepted.
    void mesComDocumentoExcluido(int m, const QDate& hoje, int codCli, const QString& pergunta, int empresas,
                                 const QString& avisos = {}) {
        clock.setWorkingDate(hoje);
        auto f = abre();
        f->EdMes->setText(QString::number(m));
        f->EdAno->setText("2026");
        f->EdAnoExit();
        if (avisos.isEmpty()) {
            CobrancaFormFixture::gera(*f, empresas);
        } else {
            messages.expectQuestion(true, u("SUPER, foram selecionadas %1 Empresas. Deseja realmente prosseguir ?").arg(empresas));
            messages.expectInfo(avisos);
            ui::press(f->BtnGerCobranca);
            EXPECT_EQ(messages.pending(), 0) << "the notice given on the review page";
        }
        ASSERT_EQ(f->EstadoCobranca(), finance::TFrmGerCobr::Estado::Gerada) << m;
        ASSERT_TRUE(f->TbCobr.Locate("CodCli", {codCli}));
        const QString total = f->LbVlrCobr->text();
        messages.expectQuestion(false, pergunta);
        ui::press(f->BtnExcluiCobr);
        EXPECT_EQ(f->LbVlrCobr->text(), total) << "answered Não: kept";
        ASSERT_TRUE(f->TbCobr.Locate("CodCli", {codCli}));
        messages.expectQuestion(true, pergunta);
        ui::press(f->BtnExcluiCobr);
        EXPECT_FALSE(f->TbCobr.Locate("CodCli", {codCli})) << "deleted";
        CobrancaFormFixture::aceita(*f);
        EXPECT_EQ(f->EstadoCobranca(), finance::TFrmGerCobr::Estado::Aceita);
        f->Close();
    }
    // The totals of the company's generated titles, open or settled, by month, as the clerk reads them
    // ("202603=1.630,00").
    QStringList totaisPorTitulo(int codCli) {
        std::map<int, db::Currency> totais;
        for (const auto& [t, e] : {std::pair{"CTAREC", "CodCli"}, std::pair{"CTAMOV", "CodCliFor"}})
            for (const QVariantList& l :
                 sessao->Banco()
                     .select(QString("SELECT AnoMesCobranca, VlrTotal FROM %1 WHERE %2 = ? AND TipoCliente = '1' AND "
                                     "TipoOrigem = '0'")
                                 .arg(t, e),
                             {codCli})
                     .rows)
                totais[l[0].toInt()] += db::Currency::fromDouble(l[1].toDouble());
        QStringList r;
        for (const auto& [anoMes, total] : totais)
            r << QString("%1=%2").arg(anoMes).arg(total.toString(2));
        return r;
    }
    // `ativos` employees billed since 2010 and `demitidos` dismissed over the years before 2026, none within 2026.
    void funcionariosDeAnos(int codCli, int ativos, int demitidos) {
        criaFuncionarios(sessao->Banco(), codCli, ativos, {{"DtaAdm", QDate(2010, 3, 1)}});
        for (int i = 0; i < demitidos; ++i)
            criaFuncionarios(sessao->Banco(), codCli, 1,
                             {{"DtaAdm", QDate(2010, 3, 1)}, {"Status", "1"},
                              {"DtaDeslig", QDate(2019, 2, 15).addDays(i * 60)}});
    }
    // Empresas > the company > "Financeiro" > "Cobrado a parte - Inclui mensalmente": the box of the complementary
    // exams (else the occupational ones) clicked, confirmed; answers what the contract keeps ("0": billed every month).
    QString clicaMensal(int codCli, bool complementares) {
        naEmpresa(*sessao, codCli, [&](registers::TFrmClientes& f) {
            f.PageCCliente->SetActivePageIndex(3);
            ui::DBCheckBox* caixa = complementares ? f.DBCheckBNMensalExComp : f.DBCheckBNMensalExOcup;
            ASSERT_TRUE(caixa->isEnabled()) << "a periodic contract's box";
            caixa->click();
        });
        return valor(QString("%1 FROM CLIENTES WHERE CodCli = %2")
                         .arg(complementares ? "NMensalExComp" : "NMensalExOcup")
                         .arg(codCli))
            .toString();
    }
    // An occupational (periodic) exam a day over [de, ate], at the contract's price of periodic exams.
    void ocupacionais(int codCli, const QDate& de, const QDate& ate) {
        for (QDate d = de; d <= ate; d = d.addDays(1))
            criaExameAso(sessao->Banco(), codCli, 0, d, {{"TipoExVovezedezir", "4"}});
    }
    // Occupational exams of the company's accepted titles by month ("month=quantity", the month's periodic line).
    QStringList ocupacionaisPorTitulo(int codCli) {
        QStringList r;
        for (const QVariantList& l :
             sessao->Banco()
                 .select("SELECT r.AnoMesCobranca, sum(m.Qtde) FROM CTAREC r JOIN CtaRecMv m ON m.CodDoctoInt = "
                         "r.CodDoctoInt WHERE m.CodCli = ? AND m.CodExame = -4 GROUP BY r.AnoMesCobranca ORDER BY 1",
                         {codCli})
                 .rows)
            r << QString("%1=%2").arg(l[0].toInt()).arg(l[1].toInt());
        return r;
    }
    // A charge of the contract billed every month ("Mensal") of `kMensalRota`.
    void mensal(int codCli, double valor) {
        insere("CobrAd", {{"CodCli", codCli}, {"CodPosto", 0}, {"CodExame", kMensalRota}, {"Qtde", 1},
                          {"VlrUnitario", valor}, {"Calcula", "0"}, {"TipoCobrAd", "2"}, {"CodUsuario", 1},
                          {"DtaCad", QDate(2025, 12, 1)}});
    }
    // Month `m` of 2026 (or of `ano`) generated on working date `hoje` for company `codCli` (0: every one).
    finance::ResultadoCobranca geraMes(int codCli, int m, const QDate& hoje, int ano = 2026) {
        clock.setWorkingDate(hoje);
        finance::OpcoesCobranca o;
        o.CodEmpresa = codCli;
        return CobrancaFixture::gera(m, ano, o);
    }
    void mes(int codCli, int m, const QDate& hoje, int ano = 2026) {
        geraMes(codCli, m, hoje, ano);
        aceita();
    }
    // Each month of [de, ate] of 2026 on day `dia` of the next month (or of its own, `mesmoMes`).
    void meses(int codCli, int de, int ate, int dia, bool mesmoMes = false) {
        for (int m = de; m <= ate; ++m) {
            const QDate mesmo(2026, m, 1);
            const QDate base = mesmoMes ? mesmo : mesmo.addMonths(1);
            mes(codCli, m, QDate(base.year(), base.month(), dia));
        }
    }
    int titulo(int codCli, int anoMes) {
        return valor(QString("CodDoctoInt FROM CTAREC WHERE CodCli = %1 AND AnoMesCobranca = %2").arg(codCli).arg(anoMes))
            .toInt();
    }
    // Contas a Receber > Excluir of the company's receivable of a month.
    void exclui(int codCli, int anoMes) {
        db::Table& t = sessao->Financeiro().TbCtaRec;
        t.Close();
        t.Open();
        const int cod = titulo(codCli, anoMes);
        ASSERT_TRUE(t.Locate("CodDoctoInt", {cod})) << anoMes;
        common::CadastroAcao(*sessao, 30, common::CadastroExcluir);
        ASSERT_EQ(linhas(QString("CTAREC WHERE CodDoctoInt = %1").arg(cod)), 0);
    }
    // The same, refused with `mensagem`: the receivable, its lines and what its acceptance took stay as they were,
    // and nothing of the contract moves.
    void excluiRecusado(int codCli, int anoMes, const QString& mensagem) {
        db::Table& t = sessao->Financeiro().TbCtaRec;
        t.Close();
        t.Open();
        const int cod = titulo(codCli, anoMes);
        ASSERT_TRUE(t.Locate("CodDoctoInt", {cod})) << anoMes;
        const auto estado = [this, cod, codCli] {
            QStringList r;
            for (const QString& sql :
                 {QString("SELECT count(*) FROM CtaRecMv WHERE CodDoctoInt = %1").arg(cod),
                  QString("SELECT count(*) FROM CtaCobrAd WHERE CodDoctoInt = %1").arg(cod),
                  QString("SELECT count(*) FROM CtaPPRAP WHERE CodDoctoInt = %1").arg(cod),
                  QString("SELECT count(*) FROM CtaCiclo WHERE CodDoctoInt = %1").arg(cod),
                  QString("SELECT CodExame, VlrUnitario, coalesce(QtdeFatura, 0), DtaCad FROM CobrAd WHERE CodCli = %1 "
                          "ORDER BY CodPosto, CodExame")
                      .arg(codCli),
                  QString("SELECT DtaVencimento, Status FROM CliPPRAP WHERE CodCli = %1 ORDER BY 1").arg(codCli)})
                for (const QVariantList& l : sessao->Banco().select(sql).rows)
                    for (const QVariant& v : l)
                        r << v.toString() + "/" + QString::number(v.toDouble());
            return r;
        };
        const QStringList antes = estado();
        messages.expectInfo(mensagem);
        EXPECT_THROW(common::CadastroAcao(*sessao, 30, common::CadastroExcluir), ui::Abort);
        EXPECT_EQ(linhas(QString("CTAREC WHERE CodDoctoInt = %1").arg(cod)), 1);
        EXPECT_EQ(estado(), antes) << "nothing given back, nothing of the receivable gone";
        EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    }
    // A charge of the contract billed once ("Parcela única") of `kUnicaRota`, added on `cadastro` (none: a charge of
    // an earlier version, which kept no day).
    void unica(int codCli, double valor, const QDate& cadastro) {
        construtores::Campos campos{{"CodCli", codCli}, {"CodPosto", 0}, {"CodExame", kUnicaRota}, {"Qtde", 1},
                                    {"VlrUnitario", valor}, {"Calcula", "0"}, {"TipoCobrAd", "0"}, {"CodUsuario", 1}};
        if (cadastro.isValid())
            campos.insert("DtaCad", cadastro);
        insere("CobrAd", campos);
    }
    // Empresas > the company on workstation `s` (the test's own, or another): the company form opened with
    // "Editar", `passos` taken on it, then "&Confirma".
    void naEmpresa(common::Sessao& s, int codCli, const std::function<void(registers::TFrmClientes&)>& passos) {
        registers::RegistraFormularios(s.Fabricas());
        // The address and activity of a company in use, which the company form's save requires.
        if (linhas("CNAE WHERE CodCNAE = '86305'") == 0)
            insere("CNAE", {{"CodCNAE", "86305"}, {"Descricao", "ATIVIDADE MEDICA"}});
        sessao->Banco().exec("UPDATE CLIENTES SET Endereco_F = 'RUA A, 1', Bairro_F = 'CENTRO', Cidade_F = 'CAMPINAS', "
                             "Cep_F = '13000000', CodCNAE = '86305' WHERE CodCli = ?",
                             {codCli});
        db::Table& empresas = s.Cadastros().TbClientes;
        empresas.Close();
        empresas.Open();
        ASSERT_TRUE(empresas.Locate("CodCli", {codCli}));
        modal.expect("FrmClientes", [&](ui::Form& form) {
            auto& f = static_cast<registers::TFrmClientes&>(form);
            passos(f);
            ui::press(f.BtnOk);
        });
        common::CadastroAcao(s, 22, common::CadastroEditar);
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_FALSE(s.DBConecDBVesk2.InTransaction());
    }
    // Empresas > the company > "Financeiro" > "Cobrança Adicionais": the charge of `codExame` opened with
    // "&Editar", `cadastro` typed over its "Cadastro" and confirmed, then the company confirmed.
    void digitaCadastroDaCobranca(int codCli, int codExame, const QString& cadastro) {
        naEmpresa(*sessao, codCli, [&](registers::TFrmClientes& f) {
            f.PageCCliente->SetActivePageIndex(3);
            f.PageCFinanceiro->SetActivePageIndex(0);
            ASSERT_TRUE(f.TbCobrAd.Locate("CodExame", {codExame}));
            modal.expect("FrmCobrAd", [&](ui::Form& d) {
                auto& c = static_cast<registers::TFrmCobrAd&>(d);
                auto* campo = c.findChild<ui::DBEdit*>("DBEdDtaCad");
                ASSERT_NE(campo, nullptr);
                campo->setFocus();
                campo->selectAll();
                QTest::keyClicks(campo, cadastro);
                emit c.DtsTabela.updateData();
                ui::press(c.BtnOk);
            });
            ui::press(f.BtnEditarCobrAd);
        });
    }
    // The same on workstation `s`: the charge of `codExame` removed with "E&xcluir", Yes to its question.
    void excluiCobranca(common::Sessao& s, int codCli, int codExame) {
        naEmpresa(s, codCli, [&](registers::TFrmClientes& f) {
            f.PageCCliente->SetActivePageIndex(3);
            f.PageCFinanceiro->SetActivePageIndex(0);
            ASSERT_TRUE(f.TbCobrAd.Locate("CodExame", {codExame}));
            messages.expectQuestion(true, u("SUPER, deseja realmente excluir ( Deletar ) este registro?"));
            ui::press(f.BtnExcluirCobrAd);
        });
    }
    // A branch of the head office `matriz`, billed in its documents, with a contract of its own and its own due
    // day (the 25th) for a month it is billed alone. Set up as the screens make it: a company of its own,
    // made "Filial vinculada - cobrança na matriz" of the head office on the company form, whose save clears its
    // bank account (its documents are its head office's).
    int filial(int matriz, int dia = 25) {
        const int f = cria({{"Nome", "PADARIA ALFA FILIAL"}, {"DiaVencimento", dia}, {"CobrExInclui", "2"}});
        vincula(f, matriz);
        EXPECT_EQ(valor(QString("DiaVencimento FROM CLIENTES WHERE CodCli = %1").arg(f)).toInt(), dia)
            << "its own due day kept";
        return f;
    }
    // The same made on the company form from a company due on the 10th: "Filial vinculada - cobrança na matriz"
    // chosen, then its own due day typed.
    int filialDigitada(int matriz, int dia) {
        const int f = cria({{"Nome", "PADARIA ALFA FILIAL"}, {"CobrExInclui", "2"}});
        vincula(f, matriz, dia);
        EXPECT_EQ(valor(QString("DiaVencimento FROM CLIENTES WHERE CodCli = %1").arg(f)).toInt(), dia)
            << "the due day typed on the form";
        return f;
    }
    // Empresas > the company > "Financeiro": made "Filial vinculada - cobrança na matriz" of `matriz`, with its due
    // day `dia` typed when given, and confirmed; the save clears its account.
    void vincula(int codCli, int matriz, int dia = 0) {
        naEmpresa(*sessao, codCli, [&](registers::TFrmClientes& form) {
            form.PageCCliente->SetActivePageIndex(3);
            escolheItem(form.ComboBTipoEmpresa, 3);
            EXPECT_FALSE(form.DBEdCodCtaInt->isEnabled());
            int indice = -1;
            for (int i = 0; i < form.DBLookupComboBMatriz->count(); ++i)
                if (form.DBLookupComboBMatriz->itemData(i).toInt() == matriz)
                    indice = i;
            ASSERT_GE(indice, 0) << "the head office in its list";
            escolheItem(form.DBLookupComboBMatriz, indice);
            if (dia > 0) {
                form.DBEdDiaVencimento->setFocus();
                form.DBEdDiaVencimento->selectAll();
                QTest::keyClicks(form.DBEdDiaVencimento, QString::number(dia));
                form.DBEdDiaFechamento->setFocus();
            }
        });
        const QVariantList linha =
            sessao->Banco().select("SELECT TipoEmpresa, CodMatriz, CodCtaInt FROM CLIENTES WHERE CodCli = ?", {codCli}).rows.value(0);
        EXPECT_EQ(linha.value(0).toString(), "3") << "a linked branch";
        EXPECT_EQ(linha.value(1).toInt(), matriz);
        EXPECT_TRUE(linha.value(2).isNull()) << "its account cleared by the save";
    }
    // Empresas > the branch > "Financeiro": made "Não Aplicável", a company of its own, with account 1 typed, and
    // confirmed; the save clears its head office.
    void independente(int codCli) {
        naEmpresa(*sessao, codCli, [&](registers::TFrmClientes& form) {
            form.PageCCliente->SetActivePageIndex(3);
            escolheItem(form.ComboBTipoEmpresa, 0);
            ASSERT_TRUE(form.DBEdCodCtaInt->isEnabled());
            form.DBEdCodCtaInt->setFocus();
            form.DBEdCodCtaInt->selectAll();
            QTest::keyClicks(form.DBEdCodCtaInt, "1");
            form.DBEdDiaVencimento->setFocus();
        });
        const QVariantList linha =
            sessao->Banco().select("SELECT TipoEmpresa, CodMatriz, CodCtaInt FROM CLIENTES WHERE CodCli = ?", {codCli}).rows.value(0);
        EXPECT_EQ(linha.value(0).toString(), "0") << "a company of its own";
        EXPECT_TRUE(linha.value(1).isNull() || linha.value(1).toInt() == 0) << "no head office";
        EXPECT_EQ(linha.value(2).toInt(), 1) << "its own account";
    }
    // The company made last (a branch made a company of its own, which filialDe no longer finds).
    int ultimaEmpresa() { return valor("max(CodCli) FROM CLIENTES").toInt(); }
    int filialDe(int matriz) {
        return valor(QString("CodCli FROM CLIENTES WHERE CodMatriz = %1 AND TipoEmpresa = '3'").arg(matriz)).toInt();
    }
    // Exams of `codExame` of the company's lines on each accepted title, open or settled, by the title's company
    // and month ("company:month=exams").
    QStringList examesPorTitulo(int codCli, int codExame) {
        QStringList r;
        for (const auto& [t, m, e] : {std::tuple{"CTAREC", "CtaRecMv", "CodCli"}, std::tuple{"CTAMOV", "CtaMovMv", "CodCliFor"}})
            for (const QVariantList& l :
                 sessao->Banco()
                     .select(QString("SELECT t.%1, t.AnoMesCobranca, sum(m.Qtde) FROM %2 t JOIN %3 m ON m.CodDoctoInt = "
                                     "t.CodDoctoInt WHERE m.CodCli = ? AND m.CodExame = ? GROUP BY t.%1, t.AnoMesCobranca")
                                 .arg(e, t, m),
                             {codCli, codExame})
                     .rows)
                r << QString("%1:%2=%3").arg(l[0].toInt() == codCli ? "propria" : "matriz").arg(l[1].toInt()).arg(l[2].toInt());
        r.sort();
        return r;
    }
    // Each month's exams on its own title, on the right debtor: `esperado` as examesPorTitulo says it; each title of
    // the company's own of those months totals its contract and its exams (100,00 + 10,00 each), as by hand.
    void cadaMesOsSeus(int codCli, const QStringList& esperado, const std::string& nome = {}) {
        EXPECT_EQ(examesPorTitulo(codCli, kExameRota), esperado) << nome;
        for (const QString& e : esperado) {
            if (!e.startsWith("propria:"))
                continue;
            const int anoMes = e.mid(8, 6).toInt();
            EXPECT_EQ(totalDoTitulo(sessao->Banco(), codCli, anoMes), 100 + 10.0 * e.section('=', 1).toInt())
                << nome << " " << e.toStdString();
        }
    }
    // Months billed one after another, from `primeiro`, each run on day `dia` of the month after it.
    void seguidos(int codCli, const QDate& primeiro, int meses, int dia = 1) {
        for (int i = 0; i < meses; ++i) {
            const QDate m = primeiro.addMonths(i), depois = m.addMonths(1);
            mes(codCli, m.month(), QDate(depois.year(), depois.month(), dia), m.year());
        }
    }
    // Movimento Financeiro > the company's settled title of a month > "Estornar", confirmed: it is open again.
    void estorna(int codCli, int anoMes) {
        const int cod =
            valor(QString("CodDoctoInt FROM CTAMOV WHERE CodCliFor = %1 AND AnoMesCobranca = %2").arg(codCli).arg(anoMes))
                .toInt();
        db::Table& t = sessao->Financeiro().TbCtaMov;
        t.Close();
        t.Open();
        ASSERT_TRUE(t.Locate("CodDoctoInt", {cod})) << anoMes;
        modal.expect("FrmCtaMov", [&](ui::Form& f) {
            messages.expectQuestion(true, u("SUPER, deseja realmente estornar este Título?"));
            ui::press(static_cast<finance::TFrmCtaMov&>(f).BtnBaixar);
        });
        common::CadastroAcao(*sessao, 31, common::CadastroEditar);
        ASSERT_EQ(linhas(QString("CTAREC WHERE CodDoctoInt = %1").arg(cod)), 1) << "open again";
    }
    // The company's receivable of a month given another "Número Título", as Contas a Receber saves it.
    void renumera(int codCli, int anoMes, int numero) {
        db::Table& t = sessao->Financeiro().TbCtaRec;
        t.Close();
        t.Open();
        ASSERT_TRUE(t.Locate("CodDoctoInt", {titulo(codCli, anoMes)}));
        t.Edit();
        t["CodDocto"].SetAsInteger(numero);
        t.Post();
    }
    // The company's generated document on the review page, changed as its editor saves it.
    void revisa(int codCli, const char* campo, const QVariant& v) {
        ASSERT_TRUE(tabelas->TbCobr.Locate("CodCli", {codCli}));
        tabelas->TbCobr.Edit();
        tabelas->TbCobr[campo].SetValue(v);
        tabelas->TbCobr.Post();
    }
    // Every item of its document deleted on the review page.
    void esvazia(int codCli) {
        ASSERT_TRUE(tabelas->TbCobr.Locate("CodCli", {codCli}));
        const int doc = tabelas->TbCobr["CodDoctoInt"].AsInteger();
        db::Table& it = tabelas->TbItCobr;
        for (it.First(); !it.Eof();) {
            if (it["CodDoctoInt"].AsInteger() == doc)
                it.Delete();
            else
                it.Next();
        }
        revisa(codCli, "VlrTotal", 0.0);
    }
    // The month of company `codCli` waived: its document emptied on the review and accepted. Run again on `hoje`, the
    // month makes no document (`porque`); what the run made is accepted, as the clerk would.
    void dispensaEGeraDeNovo(int codCli, int m, const QDate& hoje, const char* porque) {
        esvazia(codCli);
        aceita();
        EXPECT_EQ(geraMes(codCli, m, hoje).documentos, 0) << porque;
        aceita();
    }
    // A title of an earlier version of the program, settled unless `aberto`: its month, no period, its lines (the
    // contract and, when it billed some, `exames` of the route's exam).
    void tituloAntigo(int codCli, const QDate& vencimento, int exames, bool aberto = false) {
        static int numero = 9000000;
        ++numero;
        construtores::Campos titulo{{"CodDoctoInt", numero},
                                    {"CodDocto", codCli},
                                    {"Parcela", vencimento.toString("MM")},
                                    {aberto ? "CodCli" : "CodCliFor", codCli},
                                    {"DtaVencimento", vencimento},
                                    {"VlrTotal", 100.0 + 10.0 * exames},
                                    {"TipoCliente", "1"},
                                    {"TipoOrigem", "0"},
                                    {"Status", "0"},
                                    {"AnoMesCobranca", vencimento.year() * 100 + vencimento.month()}};
        if (!aberto)
            titulo.insert("DtaEfetiva", vencimento);
        insere(aberto ? "CTAREC" : "CTAMOV", titulo);
        insere(aberto ? "CtaRecMv" : "CtaMovMv",
               {{"CodDoctoInt", numero}, {"CodCli", codCli}, {"CodPosto", 0}, {"CodExame", -10}, {"VlrUnitario", 100.0},
                {"Qtde", 1}, {"Parcela", 0}, {"TipoOrigem", "0"}, {"Calcula", "0"}});
        if (exames > 0)
            insere(aberto ? "CtaRecMv" : "CtaMovMv",
                   {{"CodDoctoInt", numero}, {"CodCli", codCli}, {"CodPosto", 0}, {"CodExame", kExameRota},
                    {"VlrUnitario", 10.0}, {"Qtde", exames}, {"Parcela", 0}, {"TipoOrigem", "0"}, {"Calcula", "0"}});
    }
    // A title of the company's month `anoMes` (due on the 10th) as an earlier program or release accepted it, open:
    // its period (none: kept without one), the contract's value when `comValor`, the exams of [de, ate] coded by
    // their day, and the monthly charge's line as the run merged it. With its cycle when `ciclo` is given, from
    // `inicioCiclo`.
    int tituloDaPasta(int codCli, int anoMes, const QDate& inicio, const QDate& fim, bool comValor, const QDate& de = {},
                      const QDate& ate = {}, const QDate& ciclo = {}, const QDate& inicioCiclo = {}) {
        QList<QPair<int, int>> itens;
        if (comValor)
            itens << qMakePair(-10, 1);
        for (QDate d = de; d.isValid() && d <= ate; d = d.addDays(1))
            itens << qMakePair(exameDoDia(d), 1);
        const QDate vencimento(anoMes / 100, anoMes % 100, 10);
        const int doc =
            construtores::criaTituloCobrado(sessao->Banco(), codCli, anoMes, vencimento, inicio, fim, itens);
        insere("CtaRecMv", {{"CodDoctoInt", doc}, {"CodCli", codCli}, {"CodPosto", 0}, {"CodExame", kMensalRota},
                            {"VlrUnitario", 20.0}, {"Qtde", 1}, {"Parcela", 0}, {"TipoOrigem", "1"}, {"Calcula", "0"}});
        sessao->Banco().exec("UPDATE CTAREC SET VlrTotal = VlrTotal + 20 WHERE CodDoctoInt = ?", {doc});
        if (ciclo.isValid())
            insere("CtaCiclo", {{"CodDoctoInt", doc}, {"CodCli", codCli}, {"DtaCicloCobranca", ciclo},
                                {"DtaIniCiclo", inicioCiclo}});
        return doc;
    }
    // March billed by the version before the chain's record (11/02 to 10/03, its 28 exams), as its acceptance
    // left it: the title with its month and period, and the period's end in the registry extras.
    static void marcoAnterior(db::Database& b, int codCli) {
        construtores::criaTituloCobrado(b, codCli, 202603, QDate(2026, 3, 10), QDate(2026, 2, 11), QDate(2026, 3, 10),
                                        {{-10, 1}, {kExameRota, 28}});
        construtores::insere(b, "CliAdReg", {{"CodCli", codCli}, {"DtaFimCobranca", QDate(2026, 3, 10)}});
    }
    // The chains as the version before this one kept them, its folder opened by this one: no company's chain keeps the
    // day before which its bills never go, the mark of that reading made with its table by the upgrade; then a
    // workstation starts.
    void cadeiasDaVersaoAnterior() {
        sessao->Banco().exec("UPDATE CtaCadeia SET DtaFimAnterior = NULL");
        insere("CtaLimitePendente", {{"Pendente", "1"}});
        reabre();
    }
    // The program closed and started again on its data folder: a new session, as a workstation opens it.
    void reabre() {
        tabelas.reset();
        sessao.reset();
        sessao = std::make_unique<common::Sessao>(context, clock, folders, programa::Programa());
        logAs("SUPER");
        finance::RegistraFormularios(sessao->Fabricas(), printing);
        tabelas = std::make_unique<finance::TabelasCobranca>(*sessao);
    }
    // A data folder written by the version before the chain's record (no CtaCadeia, CtaCicloAvulso, CtaPeriodo,
    // CtaPPRAP, CtaCobrAd; its schema's number), filled by `preenche`, then opened by this program in place of the
    // test's. Another release's: the tables it lacked (`novas`) and its number.
    void pastaAnterior(const std::function<void(db::Database&)>& preenche,
                       const QStringList& novas = {"CtaCadeia", "CtaCicloAvulso", "CtaPeriodo", "CtaPPRAP", "CtaCobrAd"},
                       int versao = 2) {
        const db::Schema atual = programa::ProgramSchema();
        db::Schema anterior;
        for (const db::TableDef& t : atual.tables())
            if (!novas.contains(t.name(), Qt::CaseInsensitive))
                anterior.add(t);
        for (const db::SeedRow& r : atual.firstRows())
            if (!novas.contains(r.table, Qt::CaseInsensitive))
                anterior.addRows({r});
        anterior.setVersion(versao);
        tabelas.reset();
        sessao.reset();
        folders.dataFolder = temp.root() + "/anterior/";
        ASSERT_TRUE(QDir().mkpath(folders.dataFolder));
        {
            // A test run starts new folders as copies of this program's schema: this one is the older program's.
            const SemModeloDeEsquema semModelo;
            auto banco = db::Database::open({folders.dataFolder, &anterior, "anterior"});
            preenche(*banco);
        }
        sessao = std::make_unique<common::Sessao>(context, clock, folders, programa::Programa());
        addUser(1, "SUPER", "SENHA", "S");
        logAs("SUPER");
        finance::RegistraFormularios(sessao->Fabricas(), printing);
        tabelas = std::make_unique<finance::TabelasCobranca>(*sessao);
    }

    // A folder of the release before the months given back were kept (no CtaPeriodoDevolvido; its schema's
    // number), as it billed the company monthly: a title for each month of `meses` with its period (from the 11th
    // of the month before to its due date on the 10th) and the exam of each of those days; the months between were
    // deleted there, which kept nothing of them. One exam a day from 11/12/2025 to 31/05/2026.
    void pastaDaVersaoAnterior(int c, const QList<int>& meses) {
        pastaAnterior(
            [c, meses](db::Database& b) {
                construtores::criaContaBancaria(b, {{"CodCtaInt", 1}, {"Carteira", "109"}, {"VlrTxBanco", 2.5},
                                                    {"NossoNumero", 1500.0}});
                construtores::criaContrato(b, {{"CodCli", c}, {"Nome", "PADARIA ALFA"}, {"CobrExInclui", "2"}});
                for (QDate d(2025, 12, 11); d <= QDate(2026, 5, 31); d = d.addDays(1))
                    construtores::criaExameAso(b, c, exameDoDia(d), d, {{"ExCoberto", "1"}, {"VlrExame", 10.0}});
                QDate ultimo;
                for (int anoMes : meses) {
                    const QDate vencimento(anoMes / 100, anoMes % 100, 10);
                    const QDate inicio = vencimento.addMonths(-1).addDays(1);
                    QList<QPair<int, int>> itens{{-10, 1}};
                    for (QDate d = inicio; d <= vencimento; d = d.addDays(1))
                        itens << qMakePair(exameDoDia(d), 1);
                    construtores::criaTituloCobrado(b, c, anoMes, vencimento, inicio, vencimento, itens);
                    ultimo = vencimento;
                }
                construtores::insere(b, "CliAdReg", {{"CodCli", c}, {"DtaFimCobranca", ultimo}});
            },
            {"CtaPeriodoDevolvido", "CtaDevolucaoAnterior"}, 4);
    }

    // Lines of `codigo` of the company's accepted titles, open or settled: their count, or the sum of Qtde.
    int linhasDe(int codCli, int codigo) {
        return linhas(QString("CtaRecMv WHERE CodCli = %1 AND CodExame = %2").arg(codCli).arg(codigo)) +
               linhas(QString("CtaMovMv WHERE CodCli = %1 AND CodExame = %2").arg(codCli).arg(codigo));
    }
    double somaDe(int codCli, int codigo) {
        double s = 0;
        for (const char* t : {"CtaRecMv", "CtaMovMv"})
            s += valor(QString("coalesce(sum(Qtde * VlrUnitario), 0) FROM %1 WHERE CodCli = %2 AND CodExame = %3")
                           .arg(t)
                           .arg(codCli)
                           .arg(codigo))
                     .toDouble();
        return s;
    }

    // A second workstation on the same data folder: a session of its own, the same user.
    void abreOutra() {
        outra = std::make_unique<common::Sessao>(context, clock, folders, programa::Programa());
        outra->TbUsuarioConect.Open();
        ASSERT_TRUE(outra->TbUsuarioConect.Locate(QStringLiteral("Usuario"), {QStringLiteral("SUPER")}));
        tabelasOutra = std::make_unique<finance::TabelasCobranca>(*outra);
    }
    void geraOutra(int codCli, int m) {
        finance::OpcoesCobranca o;
        o.CodCtaInt = 1;
        o.CodEmpresa = codCli;
        o.Mes = m;
        o.Ano = 2026;
        tabelasOutra->Cria();
        tabelasOutra->Abre();
        finance::GeracaoCobranca g(*outra, outra->DBConecDBVesk2, o);
        ASSERT_EQ(g.Seleciona(), 1);
        ASSERT_EQ(g.Gera(tabelasOutra->TbCobr, tabelasOutra->TbItCobr).documentos, 1);
    }
    void aceitaOutra(int m) {
        finance::AceitaCobranca(*outra, tabelasOutra->TbCobr, tabelasOutra->TbItCobr, tabelasOutra->TbCobrObs, {m, 2026, 1});
    }

    // The company billed alone through the billing form: its code typed (which puts its due day in both day
    // fields), the month typed, generated and accepted; `avisos`: the notice the run gives once on the review page
    // (none: no box).
    void mesPeloFormulario(int codCli, int m, const QDate& hoje, int ano = 2026, const QString& avisos = {}) {
        clock.setWorkingDate(hoje);
        auto f = abre();
        f->EdCodEmpresa->setText(QString::number(codCli));
        f->EdCodEmpresaExit();
        f->EdMes->setText(QString::number(m));
        f->EdAno->setText(QString::number(ano));
        f->EdAnoExit();
        f->EdCodEmpresaExit();
        if (!avisos.isEmpty()) {
            messages.expectQuestion(true, u("SUPER, foram selecionadas 1 Empresas. Deseja realmente prosseguir ?"));
            messages.expectInfo(avisos);
            ui::press(f->BtnGerCobranca);
            EXPECT_EQ(messages.pending(), 0) << "the notice given on the review page";
        } else {
            CobrancaFormFixture::gera(*f, 1);
        }
        ASSERT_EQ(f->EstadoCobranca(), finance::TFrmGerCobr::Estado::Gerada) << m;
        CobrancaFormFixture::aceita(*f);
        f->Close();
    }

    // Every company of the account due within the month billed through the billing form: the month typed (the
    // due days become the whole month), generated (`empresas` selected) and accepted.
    void mesCompletoPeloFormulario(int m, const QDate& hoje, int empresas = 1) {
        clock.setWorkingDate(hoje);
        auto f = abre();
        f->EdMes->setText(QString::number(m));
        f->EdAno->setText("2026");
        f->EdAnoExit();
        CobrancaFormFixture::gera(*f, empresas);
        ASSERT_EQ(f->EstadoCobranca(), finance::TFrmGerCobr::Estado::Gerada) << m;
        CobrancaFormFixture::aceita(*f);
        f->Close();
    }
    // The total of the company's receivable of a month, as another workstation reads it.
    double totalDoTitulo(db::Database& banco, int codCli, int anoMes) {
        return banco.select("SELECT VlrTotal FROM CTAREC WHERE CodCli = ? AND AnoMesCobranca = ?", {codCli, anoMes})
            .rows.value(0)
            .value(0)
            .toDouble();
    }

    std::unique_ptr<common::Sessao> outra;
    std::unique_ptr<finance::TabelasCobranca> tabelasOutra;
};

TEST_P(CobrancaRotas, EveryExamCycleInstalmentAndChargeIsBilledOnce) {
    const Rota& r = GetParam();
    construtores::Campos campos{{"Nome", "PADARIA ALFA"}, {"CobrExInclui", "2"}};
    campos.insert(r.contrato);
    const int c = cria(campos);
    r.caminho(*this, c);
    if (::testing::Test::HasFatalFailure())
        return;
    // A periodic contract bills its exams at its cycle, unless they are billed every month.
    const bool porCiclo = r.contrato.value("TipoVencimento", "0").toString() != "0" &&
                          r.contrato.value("NMensalExComp", "1").toString() != "0";
    if (r.porDia)
        cadaDiaUmaVez(c, r.de, r.ate, r.nome);
    else
        cadaExameUmaVez(c, kExameRota, r.de, r.ate, r.nome, porCiclo);
    EXPECT_EQ(linhasDe(c, -10), r.ciclos) << r.nome << ": the contract's cycles";
    if (r.confere)
        r.confere(*this, c);
}

// The review's question before a generated document's delete whose companies' days are not one span each: for each
// company (its name, then what is named of it), what only that month generated again bills.
QString perguntaSeparada(const std::vector<std::pair<QString, QString>>& empresas, const QString& mesAno = "05/2026") {
    QString r = u("SUPER, deseja realmente excluir ( Deletar ) este registro ?");
    for (const auto& [empresa, dias] : empresas)
        r += " " + dias + u(" desta cobrança da empresa ") + empresa + u(" só serão cobrados se a cobrança de ") + mesAno +
             u(" for gerada de novo para ela: nenhum outro mês os cobra.");
    return r;
}

// When a quarterly contract is made monthly: before April; after April was billed at its cycle and deleted; before
// April, whose monthly title is then deleted and billed again.
enum class TrocaTrimestral { AntesDeAbril, AbrilDoCicloExcluido, AbrilMensalExcluido };

std::vector<Rota> rotas() {
    const construtores::Campos fechamento20{{"DiaFechamento", 20}};
    const construtores::Campos trimestral{{"TipoVencimento", "2"}, {"DtaIniContrato", QDate(2026, 1, 10)}};
    // Contract, PPRA by instalments (30,00 due on the 10th of March to June), a single charge of 50,00 and one
    // in three instalments of 20,00.
    const auto contratoComParcelas = [](CobrancaRotas& t, int c) {
        t.sessao->Banco().exec("UPDATE CLIENTES SET PPRA = '0', CobrPPRA = '2' WHERE CodCli = ?", {c});
        for (int m = 3; m <= 6; ++m)
            t.insere("CliPPRAP", {{"CodCli", c}, {"DtaVencimento", QDate(2026, m, 10)}, {"VlrDocto", 30.0}, {"Status", "0"}});
        t.insere("CobrAd", {{"CodCli", c}, {"CodPosto", 0}, {"CodExame", kUnicaRota}, {"Qtde", 1}, {"VlrUnitario", 50.0},
                            {"Calcula", "0"}, {"TipoCobrAd", "0"}});
        t.insere("CobrAd", {{"CodCli", c}, {"CodPosto", 0}, {"CodExame", kParceladaRota}, {"Qtde", 1},
                            {"VlrUnitario", 20.0}, {"Calcula", "0"}, {"TipoCobrAd", "1"}, {"QtdeParcelas", 3},
                            {"QtdeFatura", 0}});
    };
    // Two single charges of one exam, 50,00 added first and 70,00 after March billed it: each billed once, on
    // its own month.
    const auto umaCadaCobranca = [](CobrancaRotas& t, int c) {
        EXPECT_EQ(t.somaDe(c, kUnicaRota), 120.0) << "50,00 and 70,00, each once";
        for (const auto& [anoMes, valor] : {std::pair{202603, 50.0}, std::pair{202604, 70.0}})
            EXPECT_EQ(t.valor(QString("m.VlrUnitario FROM CtaRecMv m JOIN CTAREC r ON r.CodDoctoInt = m.CodDoctoInt "
                                      "WHERE r.CodCli = %1 AND r.AnoMesCobranca = %2 AND m.CodExame = %3")
                                  .arg(c)
                                  .arg(anoMes)
                                  .arg(kUnicaRota))
                          .toDouble(),
                      valor)
                << anoMes;
        EXPECT_EQ(t.linhas(QString("CobrAd WHERE CodCli = %1").arg(c)), 0) << "both billed to the end";
    };
    // A single charge of 50,00 added on `primeira` (none: an earlier version's, without its day) billed in March
    // on 01/04, a second one of the same exam (70,00) added on `segunda` before March is deleted: the delete is
    // refused while it waits; April bills it, and March deleted then is run again.
    const auto segundaEsperando = [](const QDate& primeira, const QDate& segunda = QDate(2026, 4, 2)) {
        return [primeira, segunda](CobrancaRotas& t, int c) {
            construtores::criaExame(t.sessao->Banco(), {{"CodExame", kUnicaRota}, {"Descricao", u("LAUDO ERGONÔMICO")}});
            t.diarios(c, QDate(2026, 2, 11), QDate(2026, 5, 31));
            t.unica(c, 50.0, primeira);
            t.mes(c, 3, QDate(2026, 4, 1));
            t.unica(c, 70.0, segunda);
            t.excluiRecusado(c, 202603, cobrancaAdicionalEsperando(segunda.toString("dd/MM/yyyy")));
            t.mes(c, 4, QDate(2026, 5, 1));
            t.exclui(c, 202603);
            t.mes(c, 3, QDate(2026, 5, 2));
        };
    };
    // October 2025 to February 2026, due on the 10th: each month from the 11th of the month before.
    static const QStringList outubroAFevereiro{"propria:202510=30", "propria:202511=31", "propria:202512=30",
                                               "propria:202601=31", "propria:202602=31"};
    static const QStringList novembroAFevereiro{"propria:202511=31", "propria:202512=30", "propria:202601=31",
                                                "propria:202602=31"};
    // A branch due on the 25th: 11/03-10/04 with its head office, 11/04-25/05 alone, 26/05-10/06 with it again.
    static const QStringList filialAteJunho{"matriz:202604=31", "matriz:202606=16", "propria:202605=45"};
    // October to December billed by an earlier version (no period; November's 31 exams and December's 30 on their
    // lines), January and February here; November's delete, which this program's reading of those titles lets
    // through, and December's; both run again in either order.
    const auto antigosNovembroDezembro = [](bool dezembroPrimeiro) {
        return [dezembroPrimeiro](CobrancaRotas& t, int c) {
            t.tituloAntigo(c, QDate(2025, 10, 10), 0);
            t.tituloAntigo(c, QDate(2025, 11, 10), 31, true);
            t.tituloAntigo(c, QDate(2025, 12, 10), 30, true);
            t.primeiraAbertura();
            t.diarios(c, QDate(2025, 10, 11), QDate(2026, 2, 28));
            t.seguidos(c, QDate(2026, 1, 1), 2);
            t.exclui(c, 202511);
            t.exclui(c, 202512);
            for (int m : dezembroPrimeiro ? std::vector<int>{12, 11} : std::vector<int>{11, 12})
                t.mes(c, m, QDate(2026, 3, 2), 2025);
        };
    };
    // A branch due on `dia`, billed with its head office in April, made a company of its own on the company form,
    // then May run for every company on `hoje`.
    const auto filialIndependente = [](int dia, const QDate& hoje) {
        return [dia, hoje](CobrancaRotas& t, int c) {
            const int f = t.filial(c, dia);
            t.diarios(c, QDate(2026, 3, 11), QDate(2026, 5, 31));
            t.diarios(f, QDate(2026, 3, 11), QDate(2026, 5, 31));
            t.mes(0, 4, QDate(2026, 4, 11));
            t.independente(f);
            t.mes(0, 5, hoje);
        };
    };
    // A contract from 10/01/2026 billed monthly from January to March, made quarterly on its company form: April
    // run on 15/04 is its first cycle (`excluiAbril`: deleted and run again on 16/04), May and June off it, July
    // the next.
    const auto mensalATrimestral = [](bool excluiAbril) {
        return [excluiAbril](CobrancaRotas& t, int c) {
            t.diaADia(c, QDate(2025, 12, 11), QDate(2026, 7, 31));
            t.meses(c, 1, 3, 1);
            t.periodoDeCobranca(c, 2);
            t.mes(c, 4, QDate(2026, 4, 15));
            if (excluiAbril) {
                t.exclui(c, 202604);
                t.mes(c, 4, QDate(2026, 4, 16));
            }
            t.mes(c, 5, QDate(2026, 6, 1));
            t.mes(c, 6, QDate(2026, 7, 1));
            t.mes(c, 7, QDate(2026, 7, 15));
        };
    };
    // January, the contract's first month: its whole billing period, the exams of the days before the contract's start
    // with it.
    static const QStringList mensalDepoisTrimestral{"202601=11/12/2025-10/01/2026", "202602=11/01/2026-10/02/2026",
                                                    "202603=11/02/2026-10/03/2026", "202604=11/03/2026-10/04/2026",
                                                    "202607=11/04/2026-10/07/2026"};
    // A quarterly contract from 10/01/2026 with a charge of 20,00 billed every month, February and March run (off
    // its cycle: the charge alone), made monthly on its company form; April run on 21/04, then May.
    const auto trimestralAMensal = [](TrocaTrimestral quando) {
        return [quando](CobrancaRotas& t, int c) {
            t.mensal(c, 20.0);
            t.diaADia(c, QDate(2026, 1, 10), QDate(2026, 5, 31));
            t.mes(c, 2, QDate(2026, 3, 1));
            t.mes(c, 3, QDate(2026, 4, 1));
            if (quando == TrocaTrimestral::AbrilDoCicloExcluido) {
                t.mes(c, 4, QDate(2026, 4, 21));
                t.exclui(c, 202604);
            }
            t.periodoDeCobranca(c, 0);
            t.mes(c, 4, QDate(2026, 4, 21));
            if (quando == TrocaTrimestral::AbrilMensalExcluido) {
                t.exclui(c, 202604);
                t.mes(c, 4, QDate(2026, 4, 22));
            }
            t.mes(c, 5, QDate(2026, 6, 1));
        };
    };
    // April bills the charge and the 91 exams of 10/01-10/04 (the days its cycle held), as by hand; the charge
    // every month.
    const auto trimestralDepoisMensal = [](CobrancaRotas& t, int c) {
        EXPECT_EQ(t.diasPorTitulo(c), QStringList({"202602=", "202603=", "202604=10/01/2026-10/04/2026",
                                                   "202605=11/04/2026-10/05/2026"}));
        EXPECT_EQ(t.totalDoTitulo(t.sessao->Banco(), c, 202604), 100 + 20 + 910.0);
        EXPECT_EQ(t.somaDe(c, kMensalRota), 80.0) << "the charge of February to May, each once";
    };
    // A contract from 10/06/2025 with a charge of 20,00 billed every month, billed monthly from January to March,
    // made yearly (due again on 10/06/2026), April to August run (June its cycle; `exclui`: June deleted and run
    // again), made monthly, September run (`exclui`: deleted and run again).
    const auto mensalAAnualEVolta = [](bool exclui) {
        return [exclui](CobrancaRotas& t, int c) {
            t.mensal(c, 20.0);
            t.diaADia(c, QDate(2025, 12, 11), QDate(2026, 9, 30));
            t.meses(c, 1, 3, 1);
            t.periodoDeCobranca(c, 4);
            t.meses(c, 4, 6, 1);
            if (exclui) {
                t.exclui(c, 202606);
                t.mes(c, 6, QDate(2026, 7, 2));
            }
            t.meses(c, 7, 8, 1);
            t.periodoDeCobranca(c, 0);
            t.mes(c, 9, QDate(2026, 10, 1));
            if (exclui) {
                t.exclui(c, 202609);
                t.mes(c, 9, QDate(2026, 10, 2));
            }
        };
    };
    static const QStringList anualEntreMensais{"202601=11/12/2025-10/01/2026", "202602=11/01/2026-10/02/2026",
                                               "202603=11/02/2026-10/03/2026", "202604=", "202605=",
                                               "202606=11/03/2026-10/06/2026", "202607=", "202608=",
                                               "202609=11/06/2026-10/09/2026"};
    // Each month from the 11th of the month before to its due date on the 10th.
    static const QStringList daVersaoAnterior{"202601=11/12/2025-10/01/2026", "202602=11/01/2026-10/02/2026",
                                              "202603=11/02/2026-10/03/2026", "202604=11/03/2026-10/04/2026",
                                              "202605=11/04/2026-10/05/2026"};
    // A periodic contract from 10/01 (of the company form's kind `tipo`) made monthly before its first cycle falls due
    // in month `mes`, with "Última cobrança" 10/01 typed or not: the months before bill nothing, and the month made
    // monthly every day its cycle held, from the day after that date or from the contract's start; the next month its
    // own. No charge of the contract besides.
    const auto periodicoFeitoMensal = [](int tipo, int mes, bool digitada) {
        return [tipo, mes, digitada](CobrancaRotas& t, int c) {
            t.periodoDeCobranca(c, tipo);
            if (digitada)
                t.digitaUltimaCobranca(c, "10/01/2026");
            t.diaADia(c, QDate(2026, 1, 10), QDate(2026, mes + 1, 28));
            for (int m = 2; m < mes; ++m)
                EXPECT_EQ(t.geraMes(c, m, QDate(2026, m + 1, 1)).documentos, 0) << "off its cycle: " << m;
            t.periodoDeCobranca(c, 0);
            t.mes(c, mes, QDate(2026, mes, 11));
            t.mes(c, mes + 1, QDate(2026, mes + 2, 1));
        };
    };
    const auto primeiroMensal = [](int mes, bool digitada) {
        return [mes, digitada](CobrancaRotas& t, int c) {
            const QDate inicio = digitada ? QDate(2026, 1, 11) : QDate(2026, 1, 10);
            const QDate fim(2026, mes, 10);
            EXPECT_EQ(t.diasPorTitulo(c),
                      QStringList({QString("2026%1=%2-%3")
                                       .arg(mes, 2, 10, QLatin1Char('0'))
                                       .arg(inicio.toString("dd/MM/yyyy"), fim.toString("dd/MM/yyyy")),
                                   QString("2026%1=%2-%3")
                                       .arg(mes + 1, 2, 10, QLatin1Char('0'))
                                       .arg(fim.addDays(1).toString("dd/MM/yyyy"),
                                            fim.addMonths(1).toString("dd/MM/yyyy"))}));
            EXPECT_EQ(t.totalDoTitulo(t.sessao->Banco(), c, 202600 + mes), 100 + 10.0 * (inicio.daysTo(fim) + 1))
                << "one contract value and every exam its cycle held";
        };
    };
    // Quarterly from 10/01, occupational exams (20,00) and complementary ones (10,00) one a day, one kind billed every
    // month and the other held for the cycle, February and March run; the box of the complementary exams clicked before
    // April's cycle falls due. April bills each kind from the day after it was last billed.
    const auto caixaAntesDoCiclo = [](CobrancaRotas& t, int c) {
        t.diaADia(c, QDate(2026, 1, 10), QDate(2026, 4, 30));
        t.ocupacionais(c, QDate(2026, 1, 10), QDate(2026, 4, 30));
        t.mes(c, 2, QDate(2026, 3, 1));
        t.mes(c, 3, QDate(2026, 4, 1));
        t.clicaMensal(c, true);
        t.mes(c, 4, QDate(2026, 4, 11));
    };
    // Quarterly from 10/01, complementary exams one a day, April's cycle billed; their box clicked after it, then May
    // to July run: billed every month from May, or held again for July's cycle.
    const auto caixaDepoisDoCiclo = [](CobrancaRotas& t, int c) {
        t.diaADia(c, QDate(2026, 1, 10), QDate(2026, 7, 31));
        t.meses(c, 2, 4, 11, true);
        t.clicaMensal(c, true);
        t.meses(c, 5, 7, 11, true);
    };
    // Monthly from 10/01, January to April billed; March and April deleted in the order `primeiro`, then run again
    // around the contract made quarterly in the order `passos` ("A": April run again, "M": March, "T": made
    // quarterly): each month's days and value back on its own title, whatever the cycle by then, none named after.
    const auto mesDevolvidoETrocaDeCiclo = [](int primeiro, const char* passos) {
        return [primeiro, passos](CobrancaRotas& t, int c) {
            t.diaADia(c, QDate(2026, 1, 10), QDate(2026, 4, 30));
            t.meses(c, 1, 4, 1);
            t.exclui(c, 202600 + primeiro);
            t.exclui(c, primeiro == 3 ? 202604 : 202603);
            for (const char* p = passos; *p; ++p) {
                if (*p == 'T')
                    t.periodoDeCobranca(c, 2);
                else
                    t.mes(c, *p == 'A' ? 4 : 3, QDate(2026, 5, 2));
            }
        };
    };
    const auto cadaMesDeVolta = [](CobrancaRotas& t, int c) {
        EXPECT_EQ(t.diasPorTitulo(c), QStringList({"202601=10/01/2026-10/01/2026", "202602=11/01/2026-10/02/2026",
                                                   "202603=11/02/2026-10/03/2026", "202604=11/03/2026-10/04/2026"}));
        EXPECT_EQ(t.totalDoTitulo(t.sessao->Banco(), c, 202603), 100 + 280.0) << "March: its 28 exams and its value";
        EXPECT_EQ(t.totalDoTitulo(t.sessao->Banco(), c, 202604), 100 + 310.0);
        EXPECT_EQ(t.linhas("CtaPeriodoDevolvido"), 0) << "nothing left to name";
    };
    const auto parcelasUmaVez = [](CobrancaRotas& t, int c) {
        EXPECT_EQ(t.somaDe(c, -20), 120.0) << "each PPRA instalment once";
        EXPECT_EQ(t.linhas(QString("CliPPRAP WHERE CodCli = %1 AND Status = '1'").arg(c)), 4);
        EXPECT_EQ(t.linhasDe(c, kUnicaRota), 1) << "the single charge once";
        EXPECT_EQ(t.linhasDe(c, kParceladaRota), 3) << "each of the three instalments once";
        EXPECT_EQ(t.linhas(QString("CobrAd WHERE CodCli = %1").arg(c)), 0) << "both charges billed to the end";
    };
    return {
        {"monthly, each month run after its due date",
         {},
         QDate(2025, 12, 11),
         QDate(2026, 12, 10),
         12,
         [](CobrancaRotas& t, int c) {
             t.diarios(c, QDate(2025, 12, 11), QDate(2026, 12, 31));
             t.meses(c, 1, 12, 1);
         }},
        {"monthly, each month run before its due date",
         {},
         QDate(2025, 12, 11),
         QDate(2026, 12, 1),
         12,
         [](CobrancaRotas& t, int c) {
             for (QDate d(2025, 12, 11); d <= QDate(2026, 12, 31); d = d.addDays(1)) {
                 if (d.year() == 2026 && d.day() == 2)
                     t.mes(c, d.month(), d);
                 t.exame(c, d);
             }
         }},
        // Item 5: the 20th still receives exams after the run made on it.
        {"closing day 20, each month run on the closing day, exams recorded after the run",
         fechamento20,
         QDate(2026, 1, 1),
         QDate(2026, 11, 20),
         12,
         [](CobrancaRotas& t, int c) {
             for (QDate d(2026, 1, 1); d <= QDate(2026, 12, 31); d = d.addDays(1)) {
                 if (d.day() == 20)
                     t.mes(c, d.month(), d);
                 t.exame(c, d);
             }
         }},
        {"closing day 20, runs before and after the closing day in turn",
         fechamento20,
         QDate(2025, 12, 21),
         QDate(2026, 12, 20),
         12,
         [](CobrancaRotas& t, int c) {
             t.diarios(c, QDate(2025, 12, 21), QDate(2026, 12, 31));
             for (int m = 1; m <= 12; ++m)
                 t.mes(c, m, QDate(2026, m, m % 2 ? 25 : 15).addMonths(m % 2 ? 0 : 1));
         }},
        {"bimonthly from January, every month run",
         {{"TipoVencimento", "1"}, {"DtaIniContrato", QDate(2026, 1, 10)}},
         QDate(2026, 1, 10),
         QDate(2026, 11, 10),
         5,
         [](CobrancaRotas& t, int c) {
             t.diarios(c, QDate(2026, 1, 10), QDate(2026, 12, 31));
             t.meses(c, 1, 12, 1);
         }},
        // Item 1.
        {"the only title deleted and run again",
         {{"DiaVencimento", 20}},
         QDate(2025, 11, 21),
         QDate(2025, 12, 15),
         1,
         [](CobrancaRotas& t, int c) {
             t.exame(c, QDate(2025, 12, 11));
             t.mes(c, 12, QDate(2025, 12, 15), 2025);
             t.exclui(c, 202512);
             t.mes(c, 12, QDate(2025, 12, 16), 2025);
         }},
        {"a bimonthly company's only title deleted and run again, its exams billed every month",
         {{"DiaVencimento", 20}, {"TipoVencimento", "1"}, {"DtaIniContrato", QDate(2025, 10, 20)}, {"NMensalExComp", "0"}},
         QDate(2025, 11, 21),
         QDate(2025, 12, 15),
         1,
         [](CobrancaRotas& t, int c) {
             t.exame(c, QDate(2025, 12, 11));
             t.mes(c, 12, QDate(2025, 12, 15), 2025);
             t.exclui(c, 202512);
             t.mes(c, 12, QDate(2025, 12, 16), 2025);
         }},
        {"closing day 20: the first month deleted after the next was billed, run again on 05/03",
         fechamento20,
         QDate(2025, 12, 21),
         QDate(2026, 2, 20),
         2,
         [](CobrancaRotas& t, int c) {
             t.diarios(c, QDate(2025, 12, 21), QDate(2026, 2, 28));
             t.mes(c, 1, QDate(2026, 1, 25));
             t.mes(c, 2, QDate(2026, 2, 25));
             t.exclui(c, 202601);
             t.mes(c, 1, QDate(2026, 3, 5));
         }},
        // Item 2.
        {"February's receivable renumbered after acceptance",
         {},
         QDate(2025, 12, 11),
         QDate(2026, 12, 10),
         12,
         [](CobrancaRotas& t, int c) {
             t.diarios(c, QDate(2025, 12, 11), QDate(2026, 12, 31));
             t.meses(c, 1, 2, 1);
             t.renumera(c, 202602, 777);
             t.meses(c, 3, 12, 1);
         }},
        {"February's document renumbered on the review page",
         {},
         QDate(2025, 12, 11),
         QDate(2026, 12, 10),
         12,
         [](CobrancaRotas& t, int c) {
             t.diarios(c, QDate(2025, 12, 11), QDate(2026, 12, 31));
             t.meses(c, 1, 1, 1);
             t.geraMes(c, 2, QDate(2026, 3, 1));
             t.revisa(c, "CodDocto", 777);
             t.aceita();
             t.meses(c, 3, 12, 1);
         }},
        {"another company's title renumbered to this company's code",
         {},
         QDate(2026, 2, 11),
         QDate(2026, 3, 10),
         1,
         [](CobrancaRotas& t, int c) {
             const int outra = t.cria({{"Nome", "OFICINA BETA"}});
             t.diarios(c, QDate(2026, 2, 11), QDate(2026, 3, 31));
             t.mes(outra, 3, QDate(2026, 4, 1));
             t.renumera(outra, 202603, c);
             t.mes(c, 3, QDate(2026, 4, 1));
         }},
        // Item 3.
        {"quarterly in a folder of an earlier version, April deleted and run again",
         {{"TipoVencimento", "2"}, {"DtaIniContrato", QDate(2025, 1, 10)}},
         QDate(2026, 1, 11),
         QDate(2026, 7, 10),
         4,
         [](CobrancaRotas& t, int c) {
             t.insere("CliAdReg", {{"CodCli", c}, {"DtaUltCobranca", QDate(2026, 1, 10)}});
             t.tituloAntigo(c, QDate(2025, 10, 10), 0);
             t.tituloAntigo(c, QDate(2026, 1, 10), 0);
             t.primeiraAbertura();
             t.diarios(c, QDate(2025, 1, 10), QDate(2026, 7, 31));
             t.meses(c, 2, 4, 1);
             t.exclui(c, 202604);
             t.meses(c, 4, 7, 5);
         }},
        {"quarterly, January's document emptied on the review page, April deleted and run again",
         {{"TipoVencimento", "2"}, {"DtaIniContrato", QDate(2025, 10, 10)}},
         QDate(2026, 1, 11),
         QDate(2026, 7, 10),
         2,
         [](CobrancaRotas& t, int c) {
             t.diarios(c, QDate(2025, 10, 10), QDate(2026, 7, 31));
             t.geraMes(c, 1, QDate(2026, 2, 1));
             t.esvazia(c);
             t.aceita();
             t.meses(c, 2, 4, 1);
             t.exclui(c, 202604);
             t.meses(c, 4, 7, 5);
         }},
        {"quarterly, a last billing date typed in Última cobrança, April deleted and run again",
         {{"TipoVencimento", "2"}, {"DtaIniContrato", QDate(2025, 1, 10)}},
         QDate(2026, 1, 11),
         QDate(2026, 7, 10),
         2,
         [](CobrancaRotas& t, int c) {
             t.insere("CliAdReg", {{"CodCli", c}, {"DtaUltCobranca", QDate(2026, 1, 10)}});
             t.diarios(c, QDate(2025, 1, 10), QDate(2026, 7, 31));
             t.meses(c, 2, 4, 1);
             t.exclui(c, 202604);
             t.meses(c, 4, 7, 5);
         }},
        {"quarterly, April's due date moved earlier on the review page, deleted and run again",
         trimestral,
         QDate(2026, 1, 10),
         QDate(2026, 7, 10),
         2,
         [](CobrancaRotas& t, int c) {
             t.diarios(c, QDate(2026, 1, 10), QDate(2026, 7, 31));
             t.meses(c, 1, 3, 1);
             t.geraMes(c, 4, QDate(2026, 5, 1));
             t.revisa(c, "DtaVencimento", QDate(2026, 4, 5));
             t.aceita();
             t.exclui(c, 202604);
             t.meses(c, 4, 7, 5);
         }},
        {"quarterly, two cycles deleted in either order and run again",
         trimestral,
         QDate(2026, 1, 10),
         QDate(2026, 10, 10),
         3,
         [](CobrancaRotas& t, int c) {
             t.diarios(c, QDate(2026, 1, 10), QDate(2026, 10, 31));
             t.meses(c, 1, 10, 1);
             t.exclui(c, 202604);
             t.exclui(c, 202607);
             t.mes(c, 4, QDate(2026, 11, 2));
             t.mes(c, 7, QDate(2026, 11, 2));
             t.exclui(c, 202607);
             t.exclui(c, 202604);
             t.mes(c, 4, QDate(2026, 11, 3));
             t.mes(c, 7, QDate(2026, 11, 3));
         },
         // Each cycle its own: April from the contract's start, July and October each from the cycle before.
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.examesPorTitulo(c, kExameRota),
                       QStringList({"propria:202604=91", "propria:202607=91", "propria:202610=92"}));
         }},
        {"monthly, two months deleted in either order and run again in either order",
         {},
         QDate(2025, 12, 11),
         QDate(2026, 6, 10),
         6,
         [](CobrancaRotas& t, int c) {
             t.diarios(c, QDate(2025, 12, 11), QDate(2026, 6, 30));
             t.meses(c, 1, 6, 1);
             t.exclui(c, 202603);
             t.exclui(c, 202604);
             t.mes(c, 3, QDate(2026, 7, 2));
             t.mes(c, 4, QDate(2026, 7, 2));
             t.exclui(c, 202604);
             t.exclui(c, 202603);
             t.mes(c, 4, QDate(2026, 7, 3));
             t.mes(c, 3, QDate(2026, 7, 3));
         },
         [](CobrancaRotas& t, int c) {
             t.cadaMesOsSeus(c, {"propria:202601=31", "propria:202602=31", "propria:202603=28", "propria:202604=31",
                                 "propria:202605=30", "propria:202606=31"});
         }},
        // Item 4: February's days, March's title's (an earlier version's, its 59 exams since January's), leave February
        // billed late nothing to bill.
        {"an earlier version's January and March, then April, then February billed late",
         {},
         QDate(2026, 1, 11),
         QDate(2026, 4, 10),
         3,
         [](CobrancaRotas& t, int c) {
             t.tituloAntigo(c, QDate(2026, 1, 10), 0);
             t.tituloAntigo(c, QDate(2026, 3, 10), 59);
             t.primeiraAbertura();
             t.diarios(c, QDate(2026, 1, 11), QDate(2026, 4, 30));
             t.mes(c, 4, QDate(2026, 5, 1));
             t.mes(c, 2, QDate(2026, 5, 5));
         }},
        // Item 6.
        {"PPRA instalments and charges, March deleted and run again, April deleted after the last instalment",
         {},
         QDate(2026, 2, 11),
         QDate(2026, 6, 10),
         4,
         [contratoComParcelas](CobrancaRotas& t, int c) {
             contratoComParcelas(t, c);
             t.diarios(c, QDate(2026, 2, 11), QDate(2026, 6, 30));
             t.mes(c, 3, QDate(2026, 4, 1));
             EXPECT_EQ(t.valor(QString("VlrTotal FROM CTAREC WHERE CodCli = %1").arg(c)).toDouble(), 100 + 30 + 50 + 20 + 280)
                 << "contract, instalment, both charges and 28 exams";
             t.exclui(c, 202603);
             EXPECT_EQ(t.linhas(QString("CliPPRAP WHERE CodCli = %1 AND Status = '0'").arg(c)), 4) << "given back";
             t.mes(c, 3, QDate(2026, 4, 2));
             t.meses(c, 4, 5, 1);
             t.exclui(c, 202604);
             t.meses(c, 4, 6, 3);
         },
         parcelasUmaVez},
        {"PPRA instalments and charges, March and April deleted April first, run again March first",
         {},
         QDate(2026, 2, 11),
         QDate(2026, 6, 10),
         4,
         [contratoComParcelas](CobrancaRotas& t, int c) {
             contratoComParcelas(t, c);
             t.diarios(c, QDate(2026, 2, 11), QDate(2026, 6, 30));
             t.meses(c, 3, 4, 1);
             t.exclui(c, 202604);
             t.exclui(c, 202603);
             t.meses(c, 3, 6, 2);
         },
         parcelasUmaVez},
        // A month given back whose run found nothing left to bill (its one exam removed meanwhile) generates its
        // document with no line; accepted, it waives nothing: the exam recorded again is billed by March run again.
        {"March deleted, its one exam removed, run again with nothing to bill; the exam recorded again, March run again",
         {{"TipoContrato", "1"}},
         QDate(2026, 1, 11),
         QDate(2026, 4, 10),
         0,
         [](CobrancaRotas& t, int c) {
             t.diarios(c, QDate(2026, 1, 11), QDate(2026, 2, 10));
             t.diarios(c, QDate(2026, 3, 11), QDate(2026, 4, 30));
             t.exame(c, QDate(2026, 2, 20));
             t.meses(c, 2, 3, 1);
             t.exclui(c, 202603);
             t.sessao->Banco().exec("DELETE FROM EXAMEASO WHERE CodCli = ? AND DtaExame = ?", {c, QDate(2026, 2, 20)});
             EXPECT_EQ(t.geraMes(c, 3, QDate(2026, 4, 2)).documentos, 1) << "the month given back, with no line";
             t.aceita();
             t.exame(c, QDate(2026, 2, 20));
             t.mes(c, 3, QDate(2026, 4, 3));
             t.mes(c, 4, QDate(2026, 5, 1));
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.totaisPorTitulo(c), QStringList({"202602=310,00", "202603=10,00", "202604=310,00"}));
         }},
        // Item 7: two workstations. March took February's days, which February generated again bills none of, nor a
        // contract value.
        // February, run again after March, bills its own contract value: every month's once.
        {"February generated and left open while another workstation bills March",
         {},
         QDate(2025, 12, 11),
         QDate(2026, 3, 10),
         3,
         [](CobrancaRotas& t, int c) {
             t.diarios(c, QDate(2025, 12, 11), QDate(2026, 3, 31));
             t.mes(c, 1, QDate(2026, 2, 1));
             t.clock.setWorkingDate(QDate(2026, 4, 1));
             t.geraMes(c, 2, QDate(2026, 4, 1));
             t.abreOutra();
             t.geraOutra(c, 3);
             t.aceitaOutra(3);
             t.messages.expectInfo(u("SUPER, operação abortada. A empresa PADARIA ALFA já foi cobrada de 11/01/2026 a "
                                     "10/03/2026: gere a cobrança de novo."));
             EXPECT_THROW(t.aceita(), ui::Abort);
             EXPECT_EQ(t.linhas(QString("CTAREC WHERE CodCli = %1 AND AnoMesCobranca = 202602").arg(c)), 0)
                 << "nothing of February's acceptance written";
             t.mes(c, 2, QDate(2026, 4, 2));
         },
         // February's title shows its own month, never a period ending before it starts.
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.periodosPorTitulo(c),
                       QStringList({"202601=11/12/2025-10/01/2026", "202602=11/01/2026-10/02/2026",
                                    "202603=11/01/2026-10/03/2026"}));
         }},
        // Item 8: billed alone through the billing form.
        {"due day 31, billed alone through the billing form every month",
         {{"DiaVencimento", 31}},
         QDate(2026, 1, 1),
         QDate(2026, 12, 31),
         12,
         [](CobrancaRotas& t, int c) {
             t.diarios(c, QDate(2026, 1, 1), QDate(2027, 1, 31));
             for (int m = 1; m <= 12; ++m)
                 t.mesPeloFormulario(c, m, QDate(2026, m, 1).addMonths(1));
             EXPECT_EQ(t.valor(QString("DtaVencimento FROM CTAREC WHERE CodCli = %1 AND AnoMesCobranca = 202604").arg(c))
                           .toDate(),
                       QDate(2026, 4, 30));
         }},
        {"a second single charge of the same exam billed in April, March deleted and run again",
         {},
         QDate(2026, 2, 11),
         QDate(2026, 4, 10),
         2,
         [](CobrancaRotas& t, int c) {
             t.diarios(c, QDate(2026, 2, 11), QDate(2026, 5, 31));
             t.unica(c, 50.0, QDate(2026, 2, 1));
             t.mes(c, 3, QDate(2026, 4, 1));
             t.unica(c, 70.0, QDate(2026, 4, 2));
             t.mes(c, 4, QDate(2026, 5, 1));
             t.exclui(c, 202603);
             t.mes(c, 3, QDate(2026, 5, 2));
         },
         umaCadaCobranca},
        {"a second single charge of the same exam waiting, March's delete refused, then April, March deleted and run "
         "again",
         {},
         QDate(2026, 2, 11),
         QDate(2026, 4, 10),
         2,
         segundaEsperando(QDate(2026, 2, 1)),
         umaCadaCobranca},
        {"an instalment charge's Cadastro typed in its form after April, March deleted and run again, then May and "
         "June",
         {},
         QDate(2026, 2, 11),
         QDate(2026, 6, 10),
         4,
         [](CobrancaRotas& t, int c) {
             t.insere("CobrAd", {{"CodCli", c}, {"CodPosto", 0}, {"CodExame", kParceladaRota}, {"Qtde", 1},
                                 {"VlrUnitario", 20.0}, {"Calcula", "0"}, {"TipoCobrAd", "1"}, {"QtdeParcelas", 3},
                                 {"QtdeFatura", 0}, {"CodUsuario", 1}, {"DtaCad", QDate(2026, 2, 1)}});
             t.diarios(c, QDate(2026, 2, 11), QDate(2026, 6, 30));
             t.meses(c, 3, 4, 1);
             t.digitaCadastroDaCobranca(c, kParceladaRota, "05022026");
             t.exclui(c, 202603);
             t.mes(c, 3, QDate(2026, 5, 2));
             t.meses(c, 5, 6, 1);
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.linhasDe(c, kParceladaRota), 3) << "each of the three instalments once";
             EXPECT_EQ(t.somaDe(c, kParceladaRota), 60.0);
             EXPECT_EQ(t.linhas(QString("CobrAd WHERE CodCli = %1").arg(c)), 0) << "billed to the end";
         }},
        {"an earlier version's single charge without its day billed in March, a second one of the same exam "
         "waiting, March's delete refused, then April, March deleted and run again",
         {},
         QDate(2026, 2, 11),
         QDate(2026, 4, 10),
         2,
         segundaEsperando(QDate()),
         umaCadaCobranca},
        {"a branch with its own due day billed alone in May, then the full runs of May, June and July",
         {{"TipoEmpresa", "1"}},
         QDate(2026, 3, 11),
         QDate(2026, 7, 10),
         4,
         [](CobrancaRotas& t, int c) {
             const int f = t.filial(c);
             t.diarios(c, QDate(2026, 3, 11), QDate(2026, 7, 31));
             t.diarios(f, QDate(2026, 3, 11), QDate(2026, 7, 31));
             t.mes(0, 4, QDate(2026, 4, 11));
             t.mes(f, 5, QDate(2026, 5, 26));
             t.mes(0, 5, QDate(2026, 5, 26));
             t.mes(0, 6, QDate(2026, 6, 15));
             t.mes(0, 7, QDate(2026, 7, 15));
         },
         [](CobrancaRotas& t, int c) {
             const int f = t.filialDe(c);
             // 11/03-10/04 with its head office, 11/04-25/05 alone, 26/05-10/06 and 11/06-10/07 with its head office.
             EXPECT_EQ(t.examesPorTitulo(f, kExameRota),
                       QStringList({"matriz:202604=31", "matriz:202606=16", "matriz:202607=30", "propria:202605=45"}));
             EXPECT_EQ(t.linhasDe(f, -10), 4) << "the branch's contract each month";
         }},
        {"titles of an earlier version with their month and no period, the last one deleted and run again",
         {},
         QDate(2025, 12, 11),
         QDate(2026, 3, 10),
         3,
         [](CobrancaRotas& t, int c) {
             t.insere("CliAdReg", {{"CodCli", c}, {"DtaFimCobranca", QDate(2026, 3, 10)}});
             // Each with the exams of its days, from the 11th of the month before.
             for (int m = 1; m <= 3; ++m)
                 t.tituloAntigo(c, QDate(2026, m, 10), QDate(2026, m, 10).addMonths(-1).daysTo(QDate(2026, m, 10)), true);
             t.primeiraAbertura();
             t.diarios(c, QDate(2025, 12, 11), QDate(2026, 4, 30));
             t.exclui(c, 202603);
             t.mes(c, 3, QDate(2026, 4, 5));
         }},
        {"a folder of the version before the chain's record opened by this one, the only title deleted and run again",
         {},
         QDate(2026, 2, 11),
         QDate(2026, 3, 10),
         1,
         [](CobrancaRotas& t, int c) {
             t.pastaAnterior([c](db::Database& b) {
                 construtores::criaContaBancaria(b, {{"CodCtaInt", 1}, {"Carteira", "109"}, {"VlrTxBanco", 2.5},
                                                     {"NossoNumero", 1500.0}});
                 construtores::criaContrato(b, {{"CodCli", c}, {"Nome", "PADARIA ALFA"}, {"CobrExInclui", "2"}});
                 for (QDate d(2026, 1, 11); d <= QDate(2026, 4, 30); d = d.addDays(1))
                     construtores::criaExameAso(b, c, kExameRota, d, {{"ExCoberto", "1"}, {"VlrExame", 10.0}});
                 CobrancaRotas::marcoAnterior(b, c);
             });
             t.exclui(c, 202603);
             t.mes(c, 3, QDate(2026, 4, 5));
         }},
        {"a folder that version left, opened by this one before, the only title deleted and run again",
         {},
         QDate(2026, 2, 11),
         QDate(2026, 3, 10),
         1,
         [](CobrancaRotas& t, int c) {
             t.diarios(c, QDate(2026, 1, 11), QDate(2026, 4, 30));
             CobrancaRotas::marcoAnterior(t.sessao->Banco(), c);
             t.primeiraAbertura();
             t.reabre();
             t.exclui(c, 202603);
             t.mes(c, 3, QDate(2026, 4, 5));
         }},
        // Two single charges of one exam added on the same day: the month billed and next month's charge added.
        {"a single charge billed in March on the day another of the same exam was added, billed in April, March "
         "deleted and run again",
         {},
         QDate(2026, 2, 11),
         QDate(2026, 4, 10),
         2,
         [](CobrancaRotas& t, int c) {
             t.diarios(c, QDate(2026, 2, 11), QDate(2026, 5, 31));
             t.unica(c, 50.0, QDate(2026, 4, 1));
             t.mes(c, 3, QDate(2026, 4, 1));
             t.unica(c, 70.0, QDate(2026, 4, 1));
             t.mes(c, 4, QDate(2026, 5, 1));
             t.exclui(c, 202603);
             t.mes(c, 3, QDate(2026, 5, 2));
         },
         umaCadaCobranca},
        {"a single charge billed in March on the day another of the same exam was added, March's delete refused "
         "while it waits, then April, March deleted and run again",
         {},
         QDate(2026, 2, 11),
         QDate(2026, 4, 10),
         2,
         segundaEsperando(QDate(2026, 4, 1), QDate(2026, 4, 1)),
         umaCadaCobranca},
        // The branch as the company form makes it (no account of its own), billed alone at its head office's
        // account, its title deleted and billed alone again after its head office's next month.
        {"a branch set up on the company form billed alone in May, deleted after June's full run and billed alone "
         "again, then the full runs of July and August",
         {{"TipoEmpresa", "1"}},
         QDate(2026, 3, 11),
         QDate(2026, 8, 10),
         5,
         [](CobrancaRotas& t, int c) {
             const int f = t.filial(c);
             t.diarios(c, QDate(2026, 3, 11), QDate(2026, 8, 31));
             t.diarios(f, QDate(2026, 3, 11), QDate(2026, 8, 31));
             t.mes(0, 4, QDate(2026, 4, 11));
             t.mes(f, 5, QDate(2026, 5, 26));
             t.mes(0, 5, QDate(2026, 5, 26));
             t.mes(0, 6, QDate(2026, 6, 15));
             t.exclui(f, 202605);
             t.mes(f, 5, QDate(2026, 6, 16));
             t.mes(0, 7, QDate(2026, 7, 15));
             t.mes(0, 8, QDate(2026, 8, 15));
         },
         [](CobrancaRotas& t, int c) {
             const int f = t.filialDe(c);
             // 11/03-10/04 with its head office, 11/04-25/05 alone (billed again whole), then 26/05-10/06,
             // 11/06-10/07 and 11/07-10/08 with its head office.
             EXPECT_EQ(t.examesPorTitulo(f, kExameRota),
                       QStringList({"matriz:202604=31", "matriz:202606=16", "matriz:202607=30", "matriz:202608=31",
                                    "propria:202605=45"}));
             EXPECT_EQ(t.linhasDe(f, -10), 5) << "the branch's contract each month";
             EXPECT_EQ(t.valor(QString("CodCtaInt FROM CTAREC WHERE CodCli = %1").arg(f)).toInt(), 1)
                 << "its title carries the account it was billed at";
         }},
        // Titles of an earlier version, with their month and no period.
        {"an earlier version's January and March, April, then February billed late, March deleted and run again",
         {},
         QDate(2026, 1, 11),
         QDate(2026, 4, 10),
         3,
         [](CobrancaRotas& t, int c) {
             t.tituloAntigo(c, QDate(2026, 1, 10), 0);
             t.tituloAntigo(c, QDate(2026, 3, 10), 59, true);
             t.primeiraAbertura();
             t.diarios(c, QDate(2026, 1, 11), QDate(2026, 4, 30));
             t.mes(c, 4, QDate(2026, 5, 1));
             t.mes(c, 2, QDate(2026, 5, 5));
             t.exclui(c, 202603);
             t.mes(c, 3, QDate(2026, 5, 6));
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.valor(QString("VlrTotal FROM CTAREC WHERE CodCli = %1 AND AnoMesCobranca = 202603").arg(c))
                           .toDouble(),
                       100.0 + 590.0)
                 << "March billed again: its 59 exams since January's title";
         }},
        {"an earlier version's October, November and December: December deleted and run again, then November",
         {{"DiaVencimento", 10}},
         QDate(2025, 10, 11),
         QDate(2025, 12, 10),
         3,
         [](CobrancaRotas& t, int c) {
             t.tituloAntigo(c, QDate(2025, 10, 10), 0, true);
             t.tituloAntigo(c, QDate(2025, 11, 10), 31, true);
             t.tituloAntigo(c, QDate(2025, 12, 10), 30, true);
             t.primeiraAbertura();
             t.diarios(c, QDate(2025, 10, 11), QDate(2025, 12, 31));
             t.exclui(c, 202512);
             t.mes(c, 12, QDate(2025, 12, 15), 2025);
             t.exclui(c, 202511);
             t.mes(c, 11, QDate(2025, 12, 16), 2025);
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.examesPorTitulo(c, kExameRota), QStringList({"propria:202511=31", "propria:202512=30"}));
         }},
        // A charge of the contract and the acceptance of a run generated before it changed.
        {"a single charge left as it was between March's run and its acceptance on another workstation",
         {},
         QDate(2026, 2, 11),
         QDate(2026, 3, 10),
         1,
         [](CobrancaRotas& t, int c) {
             t.diarios(c, QDate(2026, 2, 11), QDate(2026, 3, 31));
             t.unica(c, 50.0, QDate(2026, 2, 1));
             t.geraMes(c, 3, QDate(2026, 4, 1));
             t.abreOutra();
             t.aceita();
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.somaDe(c, kUnicaRota), 50.0) << "billed with March";
             EXPECT_EQ(t.valor(QString("VlrTotal FROM CTAREC WHERE CodCli = %1").arg(c)).toDouble(), 100 + 50 + 280.0);
             EXPECT_EQ(t.linhas(QString("CobrAd WHERE CodCli = %1").arg(c)), 0) << "billed once, removed";
         }},
        {"a single charge removed on another workstation between March's run and its acceptance: refused, then March "
         "generated again",
         {},
         QDate(2026, 2, 11),
         QDate(2026, 3, 10),
         1,
         [](CobrancaRotas& t, int c) {
             construtores::criaExame(t.sessao->Banco(), {{"CodExame", kUnicaRota}, {"Descricao", u("LAUDO ERGONÔMICO")}});
             t.diarios(c, QDate(2026, 2, 11), QDate(2026, 3, 31));
             t.unica(c, 50.0, QDate(2026, 2, 1));
             t.geraMes(c, 3, QDate(2026, 4, 1));
             ASSERT_EQ(t.totalDe(c), 100 + 50 + 280.0);
             t.abreOutra();
             t.excluiCobranca(*t.outra, c, kUnicaRota);
             t.messages.expectInfo(u("SUPER, operação abortada. A Cobrança Adicional \"LAUDO ERGONÔMICO\" (Matriz) da "
                                     "empresa PADARIA ALFA foi excluída depois que esta cobrança foi gerada: gere a "
                                     "cobrança de novo."));
             EXPECT_THROW(t.aceita(), ui::Abort);
             EXPECT_EQ(t.linhas(QString("CTAREC WHERE CodCli = %1").arg(c)), 0) << "nothing of March's acceptance";
             t.mes(c, 3, QDate(2026, 4, 2));
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.linhasDe(c, kUnicaRota), 0) << "the charge removed is never billed";
             EXPECT_EQ(t.valor(QString("VlrTotal FROM CTAREC WHERE CodCli = %1").arg(c)).toDouble(), 100 + 280.0);
         }},
        // Two neighbouring months deleted and run again: each in either order takes its own days, as by hand.
        {"due on the 10th, October to February billed, December then November deleted, each run again first in turn",
         {},
         QDate(2025, 9, 11),
         QDate(2026, 2, 10),
         5,
         [](CobrancaRotas& t, int c) {
             t.diarios(c, QDate(2025, 9, 11), QDate(2026, 2, 28));
             t.seguidos(c, QDate(2025, 10, 1), 5);
             t.exclui(c, 202512);
             t.exclui(c, 202511);
             t.mes(c, 11, QDate(2026, 3, 2), 2025);
             t.mes(c, 12, QDate(2026, 3, 2), 2025);
             t.cadaMesOsSeus(c, outubroAFevereiro, "November run first");
             t.exclui(c, 202512);
             t.exclui(c, 202511);
             t.mes(c, 12, QDate(2026, 3, 3), 2025);
             t.mes(c, 11, QDate(2026, 3, 3), 2025);
         },
         [](CobrancaRotas& t, int c) { t.cadaMesOsSeus(c, outubroAFevereiro, "December run first"); }},
        {"an earlier version's October to December, then January and February: November and December deleted, "
         "November run first",
         {},
         QDate(2025, 10, 11),
         QDate(2026, 2, 10),
         5,
         antigosNovembroDezembro(false),
         [](CobrancaRotas& t, int c) { t.cadaMesOsSeus(c, novembroAFevereiro); }},
        {"an earlier version's October to December, then January and February: November and December deleted, "
         "December run first",
         {},
         QDate(2025, 10, 11),
         QDate(2026, 2, 10),
         5,
         antigosNovembroDezembro(true),
         [](CobrancaRotas& t, int c) { t.cadaMesOsSeus(c, novembroAFevereiro); }},
        {"a branch billed alone in May, its May and its head office's June deleted, each run again first in turn",
         {{"TipoEmpresa", "1"}},
         QDate(2026, 3, 11),
         QDate(2026, 6, 10),
         3,
         [](CobrancaRotas& t, int c) {
             const int f = t.filial(c);
             t.diarios(c, QDate(2026, 3, 11), QDate(2026, 6, 30));
             t.diarios(f, QDate(2026, 3, 11), QDate(2026, 6, 30));
             t.mes(0, 4, QDate(2026, 4, 11));
             t.mes(f, 5, QDate(2026, 5, 26));
             t.mes(0, 5, QDate(2026, 5, 26));
             t.mes(0, 6, QDate(2026, 6, 15));
             t.exclui(f, 202605);
             t.exclui(c, 202606);
             t.mes(0, 6, QDate(2026, 6, 16));
             t.mes(0, 5, QDate(2026, 6, 16));
             t.cadaMesOsSeus(f, filialAteJunho, "June run first");
             t.exclui(f, 202605);
             t.exclui(c, 202606);
             t.mes(0, 5, QDate(2026, 6, 17));
             t.mes(0, 6, QDate(2026, 6, 17));
         },
         [](CobrancaRotas& t, int c) {
             t.cadaMesOsSeus(t.filialDe(c), filialAteJunho, "May run first");
             EXPECT_EQ(t.examesPorTitulo(c, kExameRota),
                       QStringList({"propria:202604=31", "propria:202605=30", "propria:202606=31"}));
         }},
        // A branch's own title deleted: the month run for every company bills it on its own document again.
        {"a branch set up on the company form with its own due day, billed alone in May, its title deleted after "
         "June and May run for every company through the billing form, then July",
         {{"TipoEmpresa", "1"}},
         QDate(2026, 3, 11),
         QDate(2026, 7, 10),
         4,
         [](CobrancaRotas& t, int c) {
             const int f = t.filialDigitada(c, 25);
             t.diarios(c, QDate(2026, 3, 11), QDate(2026, 7, 31));
             t.diarios(f, QDate(2026, 3, 11), QDate(2026, 7, 31));
             t.mes(0, 4, QDate(2026, 4, 11));
             t.mes(f, 5, QDate(2026, 5, 26));
             t.mes(0, 5, QDate(2026, 5, 26));
             t.mes(0, 6, QDate(2026, 6, 15));
             t.exclui(f, 202605);
             t.mesCompletoPeloFormulario(5, QDate(2026, 6, 16));
             t.mesCompletoPeloFormulario(7, QDate(2026, 7, 15));
         },
         [](CobrancaRotas& t, int c) {
             const int f = t.filialDe(c);
             t.cadaMesOsSeus(f, {"matriz:202604=31", "matriz:202606=16", "matriz:202607=30", "propria:202605=45"});
             const QVariantList titulo =
                 t.sessao->Banco().select("SELECT CodCtaInt, DtaVencimento FROM CTAREC WHERE CodCli = ?", {f}).rows.value(0);
             EXPECT_EQ(titulo.value(0).toInt(), 1) << "at its head office's account";
             EXPECT_EQ(titulo.value(1).toDate(), QDate(2026, 5, 25)) << "on its own due day";
         }},
        {"a branch billed with its head office, the head office's May deleted and May run again for every company",
         {{"TipoEmpresa", "1"}},
         QDate(2026, 3, 11),
         QDate(2026, 6, 10),
         3,
         [](CobrancaRotas& t, int c) {
             const int f = t.filial(c);
             t.diarios(c, QDate(2026, 3, 11), QDate(2026, 6, 30));
             t.diarios(f, QDate(2026, 3, 11), QDate(2026, 6, 30));
             t.mes(0, 4, QDate(2026, 4, 11));
             t.mes(0, 5, QDate(2026, 5, 11));
             t.mes(0, 6, QDate(2026, 6, 11));
             t.exclui(c, 202605);
             t.mes(0, 5, QDate(2026, 6, 12));
         },
         [](CobrancaRotas& t, int c) {
             const int f = t.filialDe(c);
             EXPECT_EQ(t.examesPorTitulo(f, kExameRota),
                       QStringList({"matriz:202604=31", "matriz:202605=30", "matriz:202606=31"}))
                 << "in its head office's document, as always";
             EXPECT_EQ(t.linhas(QString("CTAREC WHERE CodCli = %1").arg(f)), 0) << "no document of its own";
         }},
        // A branch made a company of its own between months goes on after the head office's title that billed it.
        {"a branch due on the 25th made a company of its own on the company form after April, then May run for every "
         "company",
         {{"TipoEmpresa", "1"}},
         QDate(2026, 3, 11),
         QDate(2026, 5, 10),
         2,
         filialIndependente(25, QDate(2026, 5, 26)),
         // 11/04 to 25/05: 45 exams, 550,00.
         [](CobrancaRotas& t, int) { t.cadaMesOsSeus(t.ultimaEmpresa(), {"matriz:202604=31", "propria:202605=45"}); }},
        {"a branch due on the 5th made a company of its own on the company form after April, then May run for every "
         "company",
         {{"TipoEmpresa", "1"}},
         QDate(2026, 3, 11),
         QDate(2026, 5, 5),
         2,
         filialIndependente(5, QDate(2026, 5, 6)),
         // 11/04 to 05/05: 25 exams, 350,00.
         [](CobrancaRotas& t, int) { t.cadaMesOsSeus(t.ultimaEmpresa(), {"matriz:202604=31", "propria:202605=25"}); }},
        // A company billed alone made a linked branch, its head office's next title accepted by an earlier program
        // (no period kept for the branch): read by this program, each month deleted and run again takes its own days.
        {"a company billed alone in March and April made a branch, its head office's May of an earlier program: "
         "April deleted, May deleted and run again, then April",
         {{"TipoEmpresa", "1"}},
         QDate(2026, 3, 11),
         QDate(2026, 5, 10),
         2,
         [](CobrancaRotas& t, int c) {
             const int x = t.cria({{"Nome", "PADARIA ALFA FILIAL"}, {"DiaVencimento", 25}, {"CobrExInclui", "2"}});
             t.diarios(c, QDate(2026, 3, 11), QDate(2026, 5, 31));
             t.diarios(x, QDate(2026, 2, 26), QDate(2026, 5, 31));
             t.mes(x, 3, QDate(2026, 3, 26));
             t.mes(x, 4, QDate(2026, 4, 26));
             t.mes(c, 4, QDate(2026, 4, 26));
             t.vincula(x, c);
             t.mes(c, 5, QDate(2026, 5, 11));
             const int maio = t.titulo(c, 202605);
             t.sessao->Banco().exec("DELETE FROM CtaPeriodo WHERE CodDoctoInt = ?", {maio});
             t.primeiraAbertura();
             t.exclui(x, 202604);
             t.exclui(c, 202605);
             t.mes(0, 5, QDate(2026, 5, 12));
             t.mes(0, 4, QDate(2026, 5, 12));
         },
         [](CobrancaRotas& t, int c) {
             // 26/02-25/03 and 26/03-25/04 alone, 26/04-10/05 with its head office.
             t.cadaMesOsSeus(t.filialDe(c), {"matriz:202605=15", "propria:202603=28", "propria:202604=31"});
             EXPECT_EQ(t.valor(QString("DtaVencimento FROM CTAREC WHERE CodCli = %1 AND AnoMesCobranca = 202604")
                                   .arg(t.filialDe(c)))
                           .toDate(),
                       QDate(2026, 4, 25));
         }},
        // An earlier version's title whose later one is settled: each deleted and billed again takes its own days.
        {"an earlier version's open February whose March is settled: February deleted and run again, then March "
         "reversed, deleted and run again",
         {},
         QDate(2026, 1, 11),
         QDate(2026, 3, 10),
         3,
         [](CobrancaRotas& t, int c) {
             t.tituloAntigo(c, QDate(2026, 1, 10), 0);
             t.tituloAntigo(c, QDate(2026, 2, 10), 31, true);
             t.tituloAntigo(c, QDate(2026, 3, 10), 28);
             t.primeiraAbertura();
             t.diarios(c, QDate(2026, 1, 11), QDate(2026, 4, 30));
             t.exclui(c, 202602);
             t.mes(c, 2, QDate(2026, 4, 2));
             t.estorna(c, 202603);
             t.exclui(c, 202603);
             t.mes(c, 3, QDate(2026, 4, 2));
         },
         [](CobrancaRotas& t, int c) { t.cadaMesOsSeus(c, {"propria:202602=31", "propria:202603=28"}); }},
        // A contract's cycle changed on its company form: every exam day on one title, whichever way it changed.
        {"a contract from 10/01 billed monthly to March, made quarterly: April its first cycle from 11/03, July the "
         "next",
         {{"DtaIniContrato", QDate(2026, 1, 10)}},
         QDate(2025, 12, 11),
         QDate(2026, 7, 10),
         5,
         mensalATrimestral(false),
         [](CobrancaRotas& t, int c) { EXPECT_EQ(t.diasPorTitulo(c), mensalDepoisTrimestral); },
         true},
        {"a contract from 10/01 billed monthly to March, made quarterly: April its first cycle, deleted and run again, "
         "then July",
         {{"DtaIniContrato", QDate(2026, 1, 10)}},
         QDate(2025, 12, 11),
         QDate(2026, 7, 10),
         5,
         mensalATrimestral(true),
         [](CobrancaRotas& t, int c) { EXPECT_EQ(t.diasPorTitulo(c), mensalDepoisTrimestral); },
         true},
        {"quarterly from 10/01 with a monthly charge billed in February and March, made monthly: April bills the days "
         "its cycle held",
         trimestral,
         QDate(2026, 1, 10),
         QDate(2026, 5, 10),
         2,
         trimestralAMensal(TrocaTrimestral::AntesDeAbril),
         trimestralDepoisMensal,
         true},
        {"quarterly from 10/01 with a monthly charge, April billed at its cycle and deleted, made monthly, April run "
         "again",
         trimestral,
         QDate(2026, 1, 10),
         QDate(2026, 5, 10),
         2,
         trimestralAMensal(TrocaTrimestral::AbrilDoCicloExcluido),
         trimestralDepoisMensal,
         true},
        {"quarterly from 10/01 with a monthly charge made monthly, April deleted and run again",
         trimestral,
         QDate(2026, 1, 10),
         QDate(2026, 5, 10),
         2,
         trimestralAMensal(TrocaTrimestral::AbrilMensalExcluido),
         trimestralDepoisMensal,
         true},
        {"a contract with a monthly charge billed monthly to March, made yearly (its cycle due in June), made monthly "
         "again for September",
         {{"DtaIniContrato", QDate(2025, 6, 10)}},
         QDate(2025, 12, 11),
         QDate(2026, 9, 10),
         5,
         mensalAAnualEVolta(false),
         [](CobrancaRotas& t, int c) { EXPECT_EQ(t.diasPorTitulo(c), anualEntreMensais); },
         true},
        {"a contract with a monthly charge billed monthly to March, made yearly, June's cycle deleted and run again, "
         "made monthly, September deleted and run again",
         {{"DtaIniContrato", QDate(2025, 6, 10)}},
         QDate(2025, 12, 11),
         QDate(2026, 9, 10),
         5,
         mensalAAnualEVolta(true),
         [](CobrancaRotas& t, int c) { EXPECT_EQ(t.diasPorTitulo(c), anualEntreMensais); },
         true},
        {"bimonthly from 10/01, made semiannual after March's cycle, made monthly for October",
         {{"TipoVencimento", "1"}, {"DtaIniContrato", QDate(2026, 1, 10)}},
         QDate(2026, 1, 10),
         QDate(2026, 10, 10),
         3,
         [](CobrancaRotas& t, int c) {
             t.diaADia(c, QDate(2026, 1, 10), QDate(2026, 10, 31));
             t.meses(c, 1, 3, 1);
             t.periodoDeCobranca(c, 3);
             t.meses(c, 4, 9, 1);
             t.periodoDeCobranca(c, 0);
             t.mes(c, 10, QDate(2026, 11, 1));
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.diasPorTitulo(c), QStringList({"202603=10/01/2026-10/03/2026", "202609=11/03/2026-10/09/2026",
                                                        "202610=11/09/2026-10/10/2026"}));
         },
         true},
        // As walked in the program: May deleted and left across both changes, run again last.
        {"monthly from 10/03, made quarterly after May, May deleted and left while June's cycle is run, made monthly "
         "after July (off the cycle), August run, then May again",
         {{"DtaIniContrato", QDate(2026, 3, 10)}},
         QDate(2026, 3, 11),
         QDate(2026, 8, 10),
         4,
         [](CobrancaRotas& t, int c) {
             t.diaADia(c, QDate(2026, 3, 11), QDate(2026, 8, 31));
             t.mes(c, 4, QDate(2026, 4, 15));
             t.mes(c, 5, QDate(2026, 5, 15));
             t.periodoDeCobranca(c, 2);
             t.exclui(c, 202605);
             const QString aviso = u("SUPER, A empresa PADARIA ALFA tem a cobrança de 05/2026 excluída e ainda não gerada "
                                     "de novo.");
             t.mesPeloFormulario(c, 6, QDate(2026, 6, 15), 2026, aviso);
             t.periodoDeCobranca(c, 0);
             t.mesPeloFormulario(c, 8, QDate(2026, 8, 15), 2026, aviso);
             t.mesPeloFormulario(c, 5, QDate(2026, 8, 16));
         },
         // May, given back, kept its days: June's cycle goes on after them, and May billed again takes them with its
         // contract value, whatever the cycle is by then.
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.diasPorTitulo(c), QStringList({"202604=11/03/2026-10/04/2026", "202605=11/04/2026-10/05/2026",
                                                        "202606=11/05/2026-10/06/2026", "202608=11/06/2026-10/08/2026"}));
             EXPECT_EQ(t.totalDoTitulo(t.sessao->Banco(), c, 202605), 100 + 300.0);
         },
         true},
        // A month given back and left while the next ones are run: each run through the billing form names it.
        {"December's receivable deleted and left: January and February through the billing form name it, December "
         "run last takes its own days",
         {},
         QDate(2025, 9, 11),
         QDate(2026, 2, 10),
         5,
         [](CobrancaRotas& t, int c) {
             t.diaADia(c, QDate(2025, 9, 11), QDate(2026, 2, 28));
             t.seguidos(c, QDate(2025, 10, 1), 3);
             t.exclui(c, 202512);
             const QString aviso = u("SUPER, A empresa PADARIA ALFA tem a cobrança de 12/2025 excluída e ainda não gerada "
                                     "de novo.");
             t.mesPeloFormulario(c, 1, QDate(2026, 2, 1), 2026, aviso);
             EXPECT_EQ(t.diasPorTitulo(c).join(" "),
                       "202510=11/09/2025-10/10/2025 202511=11/10/2025-10/11/2025 202601=11/12/2025-10/01/2026")
                 << "December's days on no title while it waits";
             t.mesPeloFormulario(c, 2, QDate(2026, 3, 1), 2026, aviso);
             t.mesPeloFormulario(c, 12, QDate(2026, 3, 2), 2025);
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.diasPorTitulo(c),
                       QStringList({"202510=11/09/2025-10/10/2025", "202511=11/10/2025-10/11/2025",
                                    "202512=11/11/2025-10/12/2025", "202601=11/12/2025-10/01/2026",
                                    "202602=11/01/2026-10/02/2026"}));
             EXPECT_EQ(t.linhas("CtaPeriodoDevolvido"), 0) << "billed again: nothing left";
         },
         true},
        // A folder of the release before months given back were kept: February and March deleted there.
        // The gap an older release's deletes left is one span, however many titles it held: the first of its months
        // run bills it whole with one contract value, the others nothing.
        {"the previous release's February and March deleted there: February run again first, then March and May",
         {},
         QDate(2025, 12, 11),
         QDate(2026, 5, 10),
         4,
         [](CobrancaRotas& t, int c) {
             t.pastaDaVersaoAnterior(c, {202601, 202604});
             t.mes(c, 2, QDate(2026, 5, 11));
             EXPECT_EQ(t.geraMes(c, 3, QDate(2026, 5, 11)).documentos, 0) << "March's days billed by February's run";
             t.mesPeloFormulario(c, 5, QDate(2026, 5, 12));
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.diasPorTitulo(c), QStringList({"202601=11/12/2025-10/01/2026", "202602=11/01/2026-10/03/2026",
                                                        "202604=11/03/2026-10/04/2026", "202605=11/04/2026-10/05/2026"}));
             EXPECT_EQ(t.totalDoTitulo(t.sessao->Banco(), c, 202602), 100 + 590.0) << "one contract value";
         },
         true},
        {"the previous release's February and March deleted there: May through the billing form names their days, "
         "then March and February",
         {},
         QDate(2025, 12, 11),
         QDate(2026, 5, 10),
         4,
         [](CobrancaRotas& t, int c) {
             t.pastaDaVersaoAnterior(c, {202601, 202604});
             t.mesPeloFormulario(c, 5, QDate(2026, 5, 11), 2026,
                                 u("SUPER, A empresa PADARIA ALFA tem os dias de 11/01/2026 a 10/03/2026, das cobranças de "
                                   "02/2026 a 03/2026, excluídos e ainda não cobrados de novo: a primeira destas gerada "
                                   "os cobra."));
             t.mes(c, 3, QDate(2026, 5, 12));
             EXPECT_EQ(t.geraMes(c, 2, QDate(2026, 5, 12)).documentos, 0) << "February's days billed by March's run";
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.diasPorTitulo(c), QStringList({"202601=11/12/2025-10/01/2026", "202603=11/01/2026-10/03/2026",
                                                        "202604=11/03/2026-10/04/2026", "202605=11/04/2026-10/05/2026"}));
             EXPECT_EQ(t.linhas("CtaPeriodoDevolvido"), 0);
         },
         true},
        {"the previous release's February alone deleted there: April through the billing form names its days, then "
         "February",
         {},
         QDate(2025, 12, 11),
         QDate(2026, 4, 10),
         4,
         [](CobrancaRotas& t, int c) {
             t.pastaDaVersaoAnterior(c, {202601, 202603});
             EXPECT_EQ(t.linhas("CtaPeriodoDevolvido"), 1) << "a gap of one month given back as well";
             t.mesPeloFormulario(c, 4, QDate(2026, 4, 11), 2026,
                                 u("SUPER, A empresa PADARIA ALFA tem os dias de 11/01/2026 a 10/02/2026, da cobrança de "
                                   "02/2026, excluídos e ainda não cobrados de novo."));
             t.mes(c, 2, QDate(2026, 4, 12));
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.diasPorTitulo(c), daVersaoAnterior.mid(0, 4));
         },
         true},
        // Quarterly from 10/10/2025, complementary exams held for the cycle, a monthly charge of 20,00: an older
        // folder's off-cycle titles bill the charge alone.
        {"an earlier version's quarterly cycle after two titles of the charge alone, deleted and run again: every day "
         "of its cycle",
         {{"TipoVencimento", "2"}, {"DtaIniContrato", QDate(2025, 10, 10)}},
         QDate(2025, 10, 11),
         QDate(2026, 4, 10),
         3,
         [](CobrancaRotas& t, int c) {
             t.mensal(c, 20.0);
             t.insere("CliAdReg", {{"CodCli", c}, {"DtaUltCobranca", QDate(2026, 1, 10)}});
             t.tituloDaPasta(c, 202510, {}, {}, true);
             t.tituloDaPasta(c, 202511, {}, {}, false);
             t.tituloDaPasta(c, 202512, {}, {}, false);
             t.tituloDaPasta(c, 202601, {}, {}, true, QDate(2025, 10, 11), QDate(2026, 1, 10));
             t.primeiraAbertura();
             t.diaADia(c, QDate(2025, 10, 11), QDate(2026, 4, 30));
             t.exclui(c, 202601);
             t.mes(c, 1, QDate(2026, 2, 1));
             t.meses(c, 2, 4, 1);
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.diasPorTitulo(c),
                       QStringList({"202510=", "202511=", "202512=", "202601=11/10/2025-10/01/2026", "202602=", "202603=",
                                    "202604=11/01/2026-10/04/2026"}));
             EXPECT_EQ(t.totalDoTitulo(t.sessao->Banco(), c, 202601), 100 + 920 + 20.0) << "its value, 92 exams, the charge";
         },
         true},
        {"the previous release's February off its quarterly cycle deleted there, April's cycle holding its days: "
         "February run again bills its charge alone",
         {{"TipoVencimento", "2"}, {"DtaIniContrato", QDate(2025, 10, 10)}},
         QDate(2025, 10, 11),
         QDate(2026, 4, 10),
         2,
         [](CobrancaRotas& t, int c) {
             t.mensal(c, 20.0);
             t.tituloDaPasta(c, 202601, QDate(2025, 12, 11), QDate(2026, 1, 10), true, QDate(2025, 10, 11),
                             QDate(2026, 1, 10), QDate(2026, 1, 10), QDate(2025, 10, 11));
             t.insere("CtaPeriodoDevolvido", {{"CodCli", c}, {"AnoMesCobranca", 202602}, {"CodCliTitulo", c},
                                              {"DtaVencimento", QDate(2026, 2, 10)},
                                              {"DtaIniPeriodo", QDate(2026, 1, 11)},
                                              {"DtaFimPeriodo", QDate(2026, 2, 10)}});
             t.tituloDaPasta(c, 202603, QDate(2026, 2, 11), QDate(2026, 3, 10), false);
             t.tituloDaPasta(c, 202604, QDate(2026, 3, 11), QDate(2026, 4, 10), true, QDate(2026, 1, 11),
                             QDate(2026, 4, 10), QDate(2026, 4, 10), QDate(2026, 1, 11));
             t.insere("CliAdReg", {{"CodCli", c}, {"DtaUltCobranca", QDate(2026, 4, 10)},
                                   {"DtaFimCobranca", QDate(2026, 4, 10)}});
             t.primeiraAbertura();
             t.diaADia(c, QDate(2025, 10, 11), QDate(2026, 4, 30));
             t.mes(c, 2, QDate(2026, 4, 20));
             EXPECT_EQ(t.totalDoTitulo(t.sessao->Banco(), c, 202602), 20.0) << "the charge its deleted title billed";
             EXPECT_EQ(t.diasPorTitulo(c), QStringList({"202601=11/10/2025-10/01/2026", "202602=", "202603=",
                                                        "202604=11/01/2026-10/04/2026"}))
                 << "no exam of April's cycle billed twice";
             // April's delete gives back every day of its cycle.
             t.exclui(c, 202604);
             t.mes(c, 4, QDate(2026, 4, 21));
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.diasPorTitulo(c), QStringList({"202601=11/10/2025-10/01/2026", "202602=", "202603=",
                                                        "202604=11/01/2026-10/04/2026"}));
             EXPECT_EQ(t.totalDoTitulo(t.sessao->Banco(), c, 202604), 100 + 900 + 20.0);
             EXPECT_EQ(t.linhas("CtaPeriodoDevolvido"), 0) << "nothing left to name";
         },
         true},
        // The days each step of a bill keeps decide where it goes on from, whatever the contract's cycle, boxes or
        // start were then; the cycle and the boxes only whether a step is billed. No charge of the contract besides.
        {"quarterly from 10/01 made monthly before its first cycle: April bills every day its cycle held",
         {{"DtaIniContrato", QDate(2026, 1, 10)}},
         QDate(2026, 1, 10),
         QDate(2026, 5, 10),
         2,
         periodicoFeitoMensal(2, 4, false),
         primeiroMensal(4, false),
         true},
        {"quarterly from 10/01 with Última cobrança 10/01 typed, made monthly before its first cycle: April from 11/01",
         {{"DtaIniContrato", QDate(2026, 1, 10)}},
         QDate(2026, 1, 11),
         QDate(2026, 5, 10),
         2,
         periodicoFeitoMensal(2, 4, true),
         primeiroMensal(4, true),
         true},
        {"bimonthly from 10/01 made monthly before its first cycle: March bills every day its cycle held",
         {{"DtaIniContrato", QDate(2026, 1, 10)}},
         QDate(2026, 1, 10),
         QDate(2026, 4, 10),
         2,
         periodicoFeitoMensal(1, 3, false),
         primeiroMensal(3, false),
         true},
        {"bimonthly from 10/01 with Última cobrança typed, made monthly before its first cycle",
         {{"DtaIniContrato", QDate(2026, 1, 10)}},
         QDate(2026, 1, 11),
         QDate(2026, 4, 10),
         2,
         periodicoFeitoMensal(1, 3, true),
         primeiroMensal(3, true),
         true},
        {"semiannual from 10/01 made monthly in April, before its first cycle",
         {{"DtaIniContrato", QDate(2026, 1, 10)}},
         QDate(2026, 1, 10),
         QDate(2026, 5, 10),
         2,
         periodicoFeitoMensal(3, 4, false),
         primeiroMensal(4, false),
         true},
        {"semiannual from 10/01 with Última cobrança typed, made monthly in April",
         {{"DtaIniContrato", QDate(2026, 1, 10)}},
         QDate(2026, 1, 11),
         QDate(2026, 5, 10),
         2,
         periodicoFeitoMensal(3, 4, true),
         primeiroMensal(4, true),
         true},
        {"yearly from 10/01 made monthly in April, before its first cycle",
         {{"DtaIniContrato", QDate(2026, 1, 10)}},
         QDate(2026, 1, 10),
         QDate(2026, 5, 10),
         2,
         periodicoFeitoMensal(4, 4, false),
         primeiroMensal(4, false),
         true},
        {"yearly from 10/01 with Última cobrança typed, made monthly in April",
         {{"DtaIniContrato", QDate(2026, 1, 10)}},
         QDate(2026, 1, 11),
         QDate(2026, 5, 10),
         2,
         periodicoFeitoMensal(4, 4, true),
         primeiroMensal(4, true),
         true},
        {"quarterly, complementary exams billed every month and occupational ones held, the complementary box "
         "unticked before April's cycle: April bills the occupational exams its cycle held",
         {{"TipoVencimento", "2"}, {"DtaIniContrato", QDate(2026, 1, 10)}, {"CobrExInclui", "3"}, {"NMensalExOcup", "1"},
          {"NMensalExComp", "0"}, {"CobrExPe", "0"}, {"VlrExPe", 20.0}},
         QDate(2026, 1, 10),
         QDate(2026, 4, 10),
         1,
         caixaAntesDoCiclo,
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.valor(QString("NMensalExComp FROM CLIENTES WHERE CodCli = %1").arg(c)).toString(), "1");
             EXPECT_EQ(t.diasPorTitulo(c), QStringList({"202602=10/01/2026-10/02/2026", "202603=11/02/2026-10/03/2026",
                                                        "202604=11/03/2026-10/04/2026"}));
             EXPECT_EQ(t.ocupacionaisPorTitulo(c), QStringList({"202604=91"})) << "10/01 to 10/04";
             EXPECT_EQ(t.totalDoTitulo(t.sessao->Banco(), c, 202604), 2230.0) << "100,00 + 91 x 20,00 + 31 x 10,00";
         },
         true},
        {"quarterly, occupational exams billed every month and complementary ones held, the complementary box ticked "
         "before April's cycle: April bills the complementary exams its cycle held",
         {{"TipoVencimento", "2"}, {"DtaIniContrato", QDate(2026, 1, 10)}, {"CobrExInclui", "3"}, {"NMensalExOcup", "0"},
          {"NMensalExComp", "1"}, {"CobrExPe", "0"}, {"VlrExPe", 20.0}},
         QDate(2026, 1, 10),
         QDate(2026, 4, 10),
         1,
         caixaAntesDoCiclo,
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.valor(QString("NMensalExComp FROM CLIENTES WHERE CodCli = %1").arg(c)).toString(), "0");
             EXPECT_EQ(t.diasPorTitulo(c), QStringList({"202602=", "202603=", "202604=10/01/2026-10/04/2026"}));
             EXPECT_EQ(t.ocupacionaisPorTitulo(c), QStringList({"202602=32", "202603=28", "202604=31"}));
             EXPECT_EQ(t.totalDoTitulo(t.sessao->Banco(), c, 202604), 100 + 31 * 20 + 91 * 10.0);
         },
         true},
        {"quarterly, complementary exams held to April's cycle, then billed every month: May and June their own, July "
         "its own",
         trimestral,
         QDate(2026, 1, 10),
         QDate(2026, 7, 10),
         2,
         caixaDepoisDoCiclo,
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.diasPorTitulo(c), QStringList({"202604=10/01/2026-10/04/2026", "202605=11/04/2026-10/05/2026",
                                                        "202606=11/05/2026-10/06/2026", "202607=11/06/2026-10/07/2026"}));
         },
         true},
        {"quarterly, complementary exams billed every month to April's cycle, then held for July's",
         {{"TipoVencimento", "2"}, {"DtaIniContrato", QDate(2026, 1, 10)}, {"NMensalExComp", "0"}},
         QDate(2026, 1, 10),
         QDate(2026, 7, 10),
         2,
         caixaDepoisDoCiclo,
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.diasPorTitulo(c), QStringList({"202602=10/01/2026-10/02/2026", "202603=11/02/2026-10/03/2026",
                                                        "202604=11/03/2026-10/04/2026", "202607=11/04/2026-10/07/2026"}));
         },
         true},
        // A head office on a quarterly contract of 1.000,00 with a branch billed monthly in its documents: May and June
        // carry the branch alone, July the head office's cycle; made monthly, June deleted and run again bills the branch
        // alone, not the head office's value for days July's cycle billed.
        {"a quarterly head office's month carrying only its branch, deleted and run again after it was made monthly",
         {{"TipoEmpresa", "1"}, {"TipoVencimento", "2"}, {"VlrCobrado", 1000.0}, {"DtaIniContrato", QDate(2026, 4, 10)}},
         QDate(2026, 4, 10),
         QDate(2026, 7, 10),
         1,
         [](CobrancaRotas& t, int c) {
             const int f = t.filial(c);
             t.diaADia(c, QDate(2026, 4, 10), QDate(2026, 7, 10));
             t.diarios(f, QDate(2026, 4, 11), QDate(2026, 9, 30));
             for (int m = 5; m <= 9; ++m)
                 t.mes(0, m, QDate(2026, m + 1, 1));
             EXPECT_EQ(t.totalDoTitulo(t.sessao->Banco(), c, 202606), 100 + 310.0) << "the branch's alone";
             t.periodoDeCobranca(c, 0);
             t.exclui(c, 202606);
             t.mes(0, 6, QDate(2026, 10, 2));
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.totalDoTitulo(t.sessao->Banco(), c, 202606), 100 + 310.0) << "the branch's 31 days alone";
             EXPECT_EQ(t.diasPorTitulo(c), QStringList({"202605=", "202606=", "202607=10/04/2026-10/07/2026", "202608=",
                                                        "202609="}));
             EXPECT_EQ(t.totalDoTitulo(t.sessao->Banco(), c, 202607), 1000 + 920 + 100 + 300.0);
             EXPECT_EQ(t.examesPorTitulo(t.filialDe(c), kExameRota),
                       QStringList({"matriz:202605=30", "matriz:202606=31", "matriz:202607=30", "matriz:202608=31",
                                    "matriz:202609=31"}));
         },
         true},
        {"monthly January to April, March then April deleted; April run again, made quarterly, then March",
         {{"DtaIniContrato", QDate(2026, 1, 10)}},
         QDate(2026, 1, 10),
         QDate(2026, 4, 10),
         4,
         mesDevolvidoETrocaDeCiclo(3, "ATM"),
         cadaMesDeVolta,
         true},
        {"monthly January to April, April then March deleted; made quarterly, April run again, then March",
         {{"DtaIniContrato", QDate(2026, 1, 10)}},
         QDate(2026, 1, 10),
         QDate(2026, 4, 10),
         4,
         mesDevolvidoETrocaDeCiclo(4, "TAM"),
         cadaMesDeVolta,
         true},
        {"monthly January to April, March then April deleted; made quarterly, March run again, then April",
         {{"DtaIniContrato", QDate(2026, 1, 10)}},
         QDate(2026, 1, 10),
         QDate(2026, 4, 10),
         4,
         mesDevolvidoETrocaDeCiclo(3, "TMA"),
         cadaMesDeVolta,
         true},
        {"monthly January to April, April then March deleted; March run again, made quarterly, then April",
         {{"DtaIniContrato", QDate(2026, 1, 10)}},
         QDate(2026, 1, 10),
         QDate(2026, 4, 10),
         4,
         mesDevolvidoETrocaDeCiclo(4, "MTA"),
         cadaMesDeVolta,
         true},
        {"monthly January to March, then quarterly with a renewed contract from 01/04: July's cycle from 11/03",
         {{"DtaIniContrato", QDate(2026, 1, 10)}},
         QDate(2026, 1, 10),
         QDate(2026, 7, 10),
         4,
         [](CobrancaRotas& t, int c) {
             t.diaADia(c, QDate(2026, 1, 10), QDate(2026, 7, 31));
             t.meses(c, 1, 3, 1);
             t.renovaContrato(c, 2, "01/04/2026");
             for (int m = 4; m <= 6; ++m)
                 EXPECT_EQ(t.geraMes(c, m, QDate(2026, m + 1, 1)).documentos, 0) << "off its cycle: " << m;
             t.mes(c, 7, QDate(2026, 7, 11));
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.diasPorTitulo(c), QStringList({"202601=10/01/2026-10/01/2026", "202602=11/01/2026-10/02/2026",
                                                        "202603=11/02/2026-10/03/2026", "202607=11/03/2026-10/07/2026"}));
             EXPECT_EQ(t.totalDoTitulo(t.sessao->Banco(), c, 202607), 100 + 1220.0);
         },
         true},
        // A folder of the release before: January billed, February to April skipped (May's title took their days), May
        // deleted there: one gap of 120 days before June's title.
        {"an older folder's gap with skipped months: May, its first run, bills its 120 days with one value, the others "
         "nothing",
         {},
         QDate(2025, 12, 11),
         QDate(2026, 6, 10),
         3,
         [](CobrancaRotas& t, int c) {
             t.pastaDaVersaoAnterior(c, {202601, 202606});
             t.mes(c, 5, QDate(2026, 6, 11));
             for (int m = 2; m <= 4; ++m)
                 EXPECT_EQ(t.geraMes(c, m, QDate(2026, 6, 12)).documentos, 0) << m;
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.diasPorTitulo(c), QStringList({"202601=11/12/2025-10/01/2026", "202605=11/01/2026-10/05/2026",
                                                        "202606=11/05/2026-10/06/2026"}));
             EXPECT_EQ(t.totalDoTitulo(t.sessao->Banco(), c, 202605), 100 + 1200.0);
             EXPECT_EQ(t.linhas("CtaPeriodoDevolvido"), 0);
         },
         true},
        {"a brand-new monthly client: its first month's billing period",
         {},
         QDate(2026, 2, 11),
         QDate(2026, 3, 10),
         1,
         [](CobrancaRotas& t, int c) {
             t.diaADia(c, QDate(2026, 1, 1), QDate(2026, 3, 31));
             // The exams before it are on no title: named.
             t.mesPeloFormulario(c, 3, QDate(2026, 4, 1), 2026,
                                 u("SUPER, A empresa PADARIA ALFA tem 41 exames de 01/01/2026 a 10/02/2026 que nenhuma "
                                   "cobrança cobrou: gere antes a cobrança de 01/2026, ou informe a Última cobrança."));
         },
         [](CobrancaRotas& t, int c) { EXPECT_EQ(t.diasPorTitulo(c), QStringList({"202603=11/02/2026-10/03/2026"})); },
         true},
        {"a new monthly client with Última cobrança typed: from the day after it, named",
         {},
         QDate(2025, 12, 11),
         QDate(2026, 3, 10),
         1,
         [](CobrancaRotas& t, int c) {
             t.diaADia(c, QDate(2025, 12, 1), QDate(2026, 3, 31));
             t.digitaUltimaCobranca(c, "10/12/2025");
             t.mesPeloFormulario(c, 3, QDate(2026, 4, 1), 2026,
                                 u("SUPER, A empresa PADARIA ALFA tem a sua primeira cobrança desde 11/12/2025 (dia "
                                   "seguinte à Última cobrança)."));
         },
         [](CobrancaRotas& t, int c) { EXPECT_EQ(t.diasPorTitulo(c), QStringList({"202603=11/12/2025-10/03/2026"})); },
         true},
        {"a monthly client whose contract started years back: from its start, named",
         {{"DtaIniContrato", QDate(2024, 1, 10)}},
         QDate(2024, 1, 10),
         QDate(2026, 3, 10),
         1,
         [](CobrancaRotas& t, int c) {
             t.diaADia(c, QDate(2024, 1, 1), QDate(2026, 3, 31));
             t.mesPeloFormulario(c, 3, QDate(2026, 4, 1), 2026,
                                 u("SUPER, A empresa PADARIA ALFA tem a sua primeira cobrança desde 10/01/2024 (Início do "
                                   "contrato).\nA empresa PADARIA ALFA tem 9 exames de 01/01/2024 a 09/01/2024 que "
                                   "nenhuma cobrança cobrou: gere antes a cobrança de 01/2024, ou informe a Última "
                                   "cobrança."));
         },
         [](CobrancaRotas& t, int c) { EXPECT_EQ(t.diasPorTitulo(c), QStringList({"202603=10/01/2024-10/03/2026"})); },
         true},
        {"quarterly, April's cycle deleted and left while the contract goes monthly, May and June run, then April again",
         trimestral,
         QDate(2026, 1, 10),
         QDate(2026, 6, 10),
         3,
         [](CobrancaRotas& t, int c) {
             t.diaADia(c, QDate(2026, 1, 10), QDate(2026, 6, 30));
             t.meses(c, 2, 4, 11, true);
             t.exclui(c, 202604);
             t.periodoDeCobranca(c, 0);
             t.meses(c, 5, 6, 1);
             t.mes(c, 4, QDate(2026, 7, 2));
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.diasPorTitulo(c), QStringList({"202604=10/01/2026-10/04/2026", "202605=11/04/2026-10/05/2026",
                                                        "202606=11/05/2026-10/06/2026"}));
         },
         true},
        // A new client's first bill: the month's whole billing period for its exams, wherever its contract starts,
        // its value from the contract's start; named only where it starts elsewhere than on that period.
        {"a new client whose contract starts inside its first period: January bills the whole period's exams",
         {{"DtaIniContrato", QDate(2026, 1, 10)}},
         QDate(2025, 12, 11),
         QDate(2026, 2, 10),
         2,
         [](CobrancaRotas& t, int c) {
             t.diaADia(c, QDate(2025, 12, 1), QDate(2026, 2, 28));
             t.mesPeloFormulario(c, 1, QDate(2026, 2, 1), 2026,
                                 u("SUPER, A empresa PADARIA ALFA tem 10 exames de 01/12/2025 a 10/12/2025 que nenhuma "
                                   "cobrança cobrou: gere antes a cobrança de 12/2025, ou informe a Última cobrança."));
             t.mes(c, 2, QDate(2026, 3, 1));
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.diasPorTitulo(c), QStringList({"202601=11/12/2025-10/01/2026", "202602=11/01/2026-10/02/2026"}));
             EXPECT_EQ(t.totaisPorTitulo(c), QStringList({"202601=410,00", "202602=410,00"}));
         },
         true},
        {"a new client whose contract starts after its first period: January its exams, February its first value",
         {{"DtaIniContrato", QDate(2026, 2, 1)}},
         QDate(2025, 12, 11),
         QDate(2026, 2, 10),
         1,
         [](CobrancaRotas& t, int c) {
             t.diaADia(c, QDate(2025, 12, 1), QDate(2026, 2, 28));
             t.mesPeloFormulario(c, 1, QDate(2026, 2, 1), 2026,
                                 u("SUPER, A empresa PADARIA ALFA tem 10 exames de 01/12/2025 a 10/12/2025 que nenhuma "
                                   "cobrança cobrou: gere antes a cobrança de 12/2025, ou informe a Última cobrança."));
             t.mes(c, 2, QDate(2026, 3, 1));
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.diasPorTitulo(c), QStringList({"202601=11/12/2025-10/01/2026", "202602=11/01/2026-10/02/2026"}));
             EXPECT_EQ(t.totaisPorTitulo(c), QStringList({"202601=310,00", "202602=410,00"}));
         },
         true},
        {"a new client whose contract starts a day before its first period: from its start, named",
         {{"DtaIniContrato", QDate(2025, 12, 10)}},
         QDate(2025, 12, 10),
         QDate(2026, 2, 10),
         2,
         [](CobrancaRotas& t, int c) {
             t.diaADia(c, QDate(2025, 12, 1), QDate(2026, 2, 28));
             t.mesPeloFormulario(c, 1, QDate(2026, 2, 1), 2026,
                                 u("SUPER, A empresa PADARIA ALFA tem a sua primeira cobrança desde 10/12/2025 (Início do "
                                   "contrato).\nA empresa PADARIA ALFA tem 9 exames de 01/12/2025 a 09/12/2025 que "
                                   "nenhuma cobrança cobrou: gere antes a cobrança de 12/2025, ou informe a Última "
                                   "cobrança."));
             t.mes(c, 2, QDate(2026, 3, 1));
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.diasPorTitulo(c), QStringList({"202601=10/12/2025-10/01/2026", "202602=11/01/2026-10/02/2026"}));
             EXPECT_EQ(t.totaisPorTitulo(c), QStringList({"202601=420,00", "202602=410,00"}));
         },
         true},
        {"a new client whose contract starts inside its first period, Última cobrança typed inside it: from the day after "
         "it, named",
         {{"DtaIniContrato", QDate(2026, 1, 10)}},
         QDate(2025, 12, 21),
         QDate(2026, 2, 10),
         2,
         [](CobrancaRotas& t, int c) {
             t.diaADia(c, QDate(2025, 12, 21), QDate(2026, 2, 28));
             t.digitaUltimaCobranca(c, "20/12/2025");
             t.mesPeloFormulario(c, 1, QDate(2026, 2, 1), 2026,
                                 u("SUPER, A empresa PADARIA ALFA tem a sua primeira cobrança desde 21/12/2025 (dia "
                                   "seguinte à Última cobrança)."));
             t.mes(c, 2, QDate(2026, 3, 1));
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.diasPorTitulo(c), QStringList({"202601=21/12/2025-10/01/2026", "202602=11/01/2026-10/02/2026"}));
             EXPECT_EQ(t.totaisPorTitulo(c), QStringList({"202601=310,00", "202602=410,00"}));
         },
         true},
        // A month left out of its run (its due day outside the range chosen, say) and run after the next ones: the
        // exams went with the next month, its own value is still its own.
        {"a month left out of its run and run after the next: its own value, no exam twice",
         {},
         QDate(2025, 12, 11),
         QDate(2026, 4, 10),
         4,
         [](CobrancaRotas& t, int c) {
             t.diaADia(c, QDate(2025, 12, 11), QDate(2026, 4, 30));
             t.meses(c, 1, 2, 1);
             t.mes(c, 4, QDate(2026, 5, 1));
             t.mes(c, 3, QDate(2026, 5, 2));
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.diasPorTitulo(c), QStringList({"202601=11/12/2025-10/01/2026", "202602=11/01/2026-10/02/2026",
                                                        "202603=", "202604=11/02/2026-10/04/2026"}));
             EXPECT_EQ(t.totaisPorTitulo(c),
                       QStringList({"202601=410,00", "202602=410,00", "202603=100,00", "202604=690,00"}));
         },
         true},
        {"a month left out of its run and run after two later months: its own value, no exam twice",
         {},
         QDate(2025, 12, 11),
         QDate(2026, 5, 10),
         5,
         [](CobrancaRotas& t, int c) {
             t.diaADia(c, QDate(2025, 12, 11), QDate(2026, 5, 31));
             t.meses(c, 1, 2, 1);
             t.meses(c, 4, 5, 1);
             t.mes(c, 3, QDate(2026, 6, 2));
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.totaisPorTitulo(c), QStringList({"202601=410,00", "202602=410,00", "202603=100,00",
                                                          "202604=690,00", "202605=400,00"}));
         },
         true},
        {"closing day 20: a month left out and run after the next, its own value once",
         fechamento20,
         QDate(2025, 12, 21),
         QDate(2026, 4, 20),
         4,
         [](CobrancaRotas& t, int c) {
             t.diaADia(c, QDate(2025, 12, 21), QDate(2026, 4, 30));
             t.mes(c, 1, QDate(2026, 1, 25));
             t.mes(c, 2, QDate(2026, 2, 25));
             t.mes(c, 4, QDate(2026, 4, 25));
             t.mes(c, 3, QDate(2026, 4, 26));
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.diasPorTitulo(c), QStringList({"202601=21/12/2025-20/01/2026", "202602=21/01/2026-20/02/2026",
                                                        "202603=", "202604=21/02/2026-20/04/2026"}));
             EXPECT_EQ(t.totaisPorTitulo(c),
                       QStringList({"202601=410,00", "202602=410,00", "202603=100,00", "202604=690,00"}));
         },
         true},
        // "Última cobrança" on a company billed before says only when a cycle falls due.
        {"Última cobrança typed on a monthly company billed to March and left on Cancelar: April to June bill as usual",
         {},
         QDate(2025, 12, 11),
         QDate(2026, 7, 10),
         7,
         [](CobrancaRotas& t, int c) {
             t.diaADia(c, QDate(2025, 12, 11), QDate(2026, 7, 31));
             t.meses(c, 1, 3, 1);
             t.digitaUltimaCobrancaECancela(c, "10/06/2026");
             t.meses(c, 4, 7, 1);
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.totaisPorTitulo(c), QStringList({"202601=410,00", "202602=410,00", "202603=380,00",
                                                          "202604=410,00", "202605=400,00", "202606=410,00",
                                                          "202607=400,00"}));
         },
         true},
        {"quarterly, a cycle put off by a date typed after April's: September bills from the day after April's cycle",
         trimestral,
         QDate(2026, 1, 10),
         QDate(2026, 9, 10),
         2,
         [](CobrancaRotas& t, int c) {
             t.diaADia(c, QDate(2026, 1, 10), QDate(2026, 9, 30));
             t.meses(c, 2, 4, 11, true);
             t.digitaUltimaCobranca(c, "10/06/2026");
             for (int m = 5; m <= 8; ++m)
                 EXPECT_EQ(t.geraMes(c, m, QDate(2026, m, 11)).documentos, 0) << "off its cycle: " << m;
             t.mes(c, 9, QDate(2026, 9, 11));
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.diasPorTitulo(c), QStringList({"202604=10/01/2026-10/04/2026", "202609=11/04/2026-10/09/2026"}));
             EXPECT_EQ(t.totaisPorTitulo(c), QStringList({"202604=1.010,00", "202609=1.630,00"}));
         },
         true},
        // A first bill per employee counts the month's own employees (the contract's start years back), at most one
        // cycle's: 10 active, 40 dismissed from 2019 to 2025.
        {"per employee with the dismissed billed, a contract from 2019: its first month counts the month's own",
         {{"TipoContrato", "0"}, {"VlrCobrado", 15.0}, {"TipoCobrFunc", "1"}, {"DtaIniContrato", QDate(2019, 1, 10)},
          {"CobrExInclui", "0"}},
         QDate(2026, 2, 11),
         QDate(2026, 3, 10),
         1,
         [](CobrancaRotas& t, int c) {
             t.funcionariosDeAnos(c, 10, 40);
             t.mes(c, 3, QDate(2026, 4, 1));
         },
         [](CobrancaRotas& t, int c) { EXPECT_EQ(t.totaisPorTitulo(c), QStringList({"202603=150,00"})); }},
        {"per employee, one dismissed within the month: counted",
         {{"TipoContrato", "0"}, {"VlrCobrado", 15.0}, {"TipoCobrFunc", "1"}, {"DtaIniContrato", QDate(2019, 1, 10)},
          {"CobrExInclui", "0"}},
         QDate(2026, 2, 11),
         QDate(2026, 3, 10),
         1,
         [](CobrancaRotas& t, int c) {
             t.funcionariosDeAnos(c, 10, 40);
             criaFuncionarios(t.sessao->Banco(), c, 1,
                              {{"DtaAdm", QDate(2010, 3, 1)}, {"Status", "1"}, {"DtaDeslig", QDate(2026, 2, 20)}});
             t.mes(c, 3, QDate(2026, 4, 1));
         },
         [](CobrancaRotas& t, int c) { EXPECT_EQ(t.totaisPorTitulo(c), QStringList({"202603=165,00"})); }},
        {"per employee, quarterly from 2019: its first cycle counts the dismissed of one cycle",
         {{"TipoContrato", "0"}, {"VlrCobrado", 15.0}, {"TipoCobrFunc", "1"}, {"DtaIniContrato", QDate(2019, 1, 10)},
          {"TipoVencimento", "2"}, {"CobrExInclui", "0"}},
         QDate(2026, 3, 11),
         QDate(2026, 4, 10),
         1,
         [](CobrancaRotas& t, int c) {
             t.funcionariosDeAnos(c, 10, 40);
             for (const QDate& d : {QDate(2025, 12, 20), QDate(2026, 2, 20)})
                 criaFuncionarios(t.sessao->Banco(), c, 1, {{"DtaAdm", QDate(2010, 3, 1)}, {"Status", "1"}, {"DtaDeslig", d}});
             t.mes(c, 4, QDate(2026, 4, 11));
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.totaisPorTitulo(c), QStringList({"202604=165,00"})) << "10 active and the one of 20/02/2026";
         }},
        {"a fixed value with the PPRA per employee, a contract from 2019: its first month counts the month's own",
         {{"PPRA", "0"}, {"CobrPPRA", "1"}, {"VlrPPRA", 5.0}, {"TipoCobrFunc", "1"}, {"DtaIniContrato", QDate(2019, 1, 10)},
          {"CobrExInclui", "0"}},
         QDate(2026, 2, 11),
         QDate(2026, 3, 10),
         1,
         [](CobrancaRotas& t, int c) {
             t.funcionariosDeAnos(c, 10, 40);
             t.mes(c, 3, QDate(2026, 4, 1));
         },
         [](CobrancaRotas& t, int c) { EXPECT_EQ(t.totaisPorTitulo(c), QStringList({"202603=150,00"})); }},
        {"a fixed value with the PPP per employee, a contract from 2019: its first month counts the month's own",
         {{"PPP", "0"}, {"CobrPPP", "1"}, {"VlrPPP", 6.0}, {"TipoCobrFunc", "1"}, {"DtaIniContrato", QDate(2019, 1, 10)},
          {"CobrExInclui", "0"}},
         QDate(2026, 2, 11),
         QDate(2026, 3, 10),
         1,
         [](CobrancaRotas& t, int c) {
             t.funcionariosDeAnos(c, 10, 40);
             t.mes(c, 3, QDate(2026, 4, 1));
         },
         [](CobrancaRotas& t, int c) { EXPECT_EQ(t.totaisPorTitulo(c), QStringList({"202603=160,00"})); }},
        // A whole document deleted on the review page: its days and value wait for its month generated again for the
        // company; no later month bills them. September, the company's first month, with another company's.
        {"September's document deleted on the review page and left: October bills from 11/09 with one value, naming "
         "September",
         {},
         QDate(2026, 9, 11),
         QDate(2026, 10, 10),
         1,
         [](CobrancaRotas& t, int c) {
             const int beta = t.cria({{"Nome", "OFICINA BETA"}});
             t.diaADia(c, QDate(2026, 8, 11), QDate(2026, 10, 31));
             t.mesComDocumentoExcluido(9, QDate(2026, 9, 11), c,
                                       perguntaExclusao("PADARIA ALFA", "11/08/2026", "10/09/2026", "09/2026"), 2);
             EXPECT_EQ(t.totaisPorTitulo(beta), QStringList({"202609=100,00"})) << "the rest accepted";
             t.mesPeloFormulario(c, 10, QDate(2026, 10, 11), 2026,
                                 u("SUPER, A empresa PADARIA ALFA tem a cobrança de 09/2026 excluída e ainda não gerada "
                                   "de novo."));
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.diasPorTitulo(c), QStringList({"202610=11/09/2026-10/10/2026"}));
             EXPECT_EQ(t.totaisPorTitulo(c), QStringList({"202610=400,00"}));
         },
         true},
        {"September's document deleted on the review page, then September generated again: 410,00, then October "
         "400,00",
         {},
         QDate(2026, 8, 11),
         QDate(2026, 10, 10),
         2,
         [](CobrancaRotas& t, int c) {
             t.cria({{"Nome", "OFICINA BETA"}});
             t.diaADia(c, QDate(2026, 8, 11), QDate(2026, 10, 31));
             t.mesComDocumentoExcluido(9, QDate(2026, 9, 11), c,
                                       perguntaExclusao("PADARIA ALFA", "11/08/2026", "10/09/2026", "09/2026"), 2);
             t.mesPeloFormulario(c, 9, QDate(2026, 9, 12));
             t.mesPeloFormulario(c, 10, QDate(2026, 10, 11));
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.diasPorTitulo(c), QStringList({"202609=11/08/2026-10/09/2026", "202610=11/09/2026-10/10/2026"}));
             EXPECT_EQ(t.totaisPorTitulo(c), QStringList({"202609=410,00", "202610=400,00"}));
             EXPECT_EQ(t.linhas("CtaPeriodoDevolvido"), 0) << "nothing left to name";
         },
         true},
        {"March's document deleted on the review page, April run, then March generated again: 380,00 and 410,00",
         {},
         QDate(2026, 2, 11),
         QDate(2026, 4, 10),
         2,
         [](CobrancaRotas& t, int c) {
             t.cria({{"Nome", "OFICINA BETA"}});
             t.diaADia(c, QDate(2026, 2, 11), QDate(2026, 4, 30));
             t.mesComDocumentoExcluido(3, QDate(2026, 3, 11), c,
                                       perguntaExclusao("PADARIA ALFA", "11/02/2026", "10/03/2026", "03/2026"), 2);
             t.mesPeloFormulario(c, 4, QDate(2026, 4, 11), 2026,
                                 u("SUPER, A empresa PADARIA ALFA tem a cobrança de 03/2026 excluída e ainda não gerada "
                                   "de novo."));
             t.mesPeloFormulario(c, 3, QDate(2026, 4, 12));
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.diasPorTitulo(c), QStringList({"202603=11/02/2026-10/03/2026", "202604=11/03/2026-10/04/2026"}));
             EXPECT_EQ(t.totaisPorTitulo(c), QStringList({"202603=380,00", "202604=410,00"}));
         },
         true},
        {"March's receivable deleted, March run again and its document deleted on the review page, then generated a "
         "third time",
         {},
         QDate(2026, 2, 11),
         QDate(2026, 4, 10),
         2,
         [](CobrancaRotas& t, int c) {
             t.cria({{"Nome", "OFICINA BETA"}});
             t.diaADia(c, QDate(2026, 2, 11), QDate(2026, 4, 30));
             t.mesPeloFormulario(c, 3, QDate(2026, 3, 11));
             t.exclui(c, 202603);
             t.mesComDocumentoExcluido(3, QDate(2026, 3, 12), c,
                                       perguntaExclusao("PADARIA ALFA", "11/02/2026", "10/03/2026", "03/2026"), 2);
             t.mesPeloFormulario(c, 3, QDate(2026, 3, 13));
             t.mesPeloFormulario(c, 4, QDate(2026, 4, 11));
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.diasPorTitulo(c), QStringList({"202603=11/02/2026-10/03/2026", "202604=11/03/2026-10/04/2026"}));
             EXPECT_EQ(t.totaisPorTitulo(c), QStringList({"202603=380,00", "202604=410,00"}));
         },
         true},
        {"quarterly, April's cycle document deleted on the review page: July its own cycle from 11/04, naming April; "
         "April generated again bills its cycle",
         trimestral,
         QDate(2026, 1, 10),
         QDate(2026, 7, 10),
         2,
         [](CobrancaRotas& t, int c) {
             t.cria({{"Nome", "OFICINA BETA"}});
             t.diaADia(c, QDate(2026, 1, 10), QDate(2026, 7, 31));
             for (int m = 2; m <= 3; ++m)
                 EXPECT_EQ(t.geraMes(c, m, QDate(2026, m, 11)).documentos, 0) << "off its cycle: " << m;
             t.mesComDocumentoExcluido(4, QDate(2026, 4, 11), c,
                                       perguntaExclusao("PADARIA ALFA", "10/01/2026", "10/04/2026", "04/2026"), 2,
                                       u("SUPER, A empresa PADARIA ALFA tem a sua primeira cobrança desde 10/01/2026 "
                                         "(Início do contrato)."));
             for (int m = 5; m <= 6; ++m)
                 EXPECT_EQ(t.geraMes(c, m, QDate(2026, m, 11)).documentos, 0) << "off its cycle: " << m;
             t.mesPeloFormulario(c, 7, QDate(2026, 7, 11), 2026,
                                 u("SUPER, A empresa PADARIA ALFA tem a cobrança de 04/2026 excluída e ainda não gerada "
                                   "de novo."));
             t.mesPeloFormulario(c, 4, QDate(2026, 7, 12));
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.diasPorTitulo(c), QStringList({"202604=10/01/2026-10/04/2026", "202607=11/04/2026-10/07/2026"}));
             EXPECT_EQ(t.totaisPorTitulo(c), QStringList({"202604=1.010,00", "202607=1.010,00"}));
         },
         true},
        // A document emptied on the review page (every line deleted) is waived: its month run again bills neither its
        // exams nor its value, nor does the next month.
        {"March's document emptied on the review page and accepted: March run again bills nothing, April its own",
         {},
         QDate(2026, 3, 11),
         QDate(2026, 4, 10),
         1,
         [](CobrancaRotas& t, int c) {
             t.diaADia(c, QDate(2026, 2, 11), QDate(2026, 4, 30));
             t.geraMes(c, 3, QDate(2026, 3, 11));
             t.esvazia(c);
             t.aceita();
             EXPECT_EQ(t.geraMes(c, 3, QDate(2026, 3, 12)).documentos, 0) << "waived";
             t.mes(c, 4, QDate(2026, 4, 11));
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.diasPorTitulo(c), QStringList({"202604=11/03/2026-10/04/2026"}));
             EXPECT_EQ(t.totaisPorTitulo(c), QStringList({"202604=410,00"}));
             EXPECT_EQ(t.linhas("CtaPeriodoDevolvido"), 0) << "nothing named";
         },
         true},

        // A month the clerk waived (its document emptied on the review page and accepted), run again, bills nothing of
        // it: neither its fixed or yearly PPRA and PPP, nor those per employee (no least one), nor its additional charges
        // or PPRA instalments, whose next instalment waits for the next month. A month not waived bills them as before.
        {"a fixed monthly PPRA and PPP and a monthly charge: March waived, run again bills nothing; April its own",
         {{"PPRA", "0"}, {"CobrPPRA", "3"}, {"VlrPPRA", 50.0}, {"PPP", "0"}, {"CobrPPP", "4"}, {"VlrPPP", 30.0}},
         QDate(2026, 3, 11),
         QDate(2026, 4, 10),
         1,
         [](CobrancaRotas& t, int c) {
             t.mensal(c, 20.0);
             t.diaADia(c, QDate(2026, 2, 11), QDate(2026, 4, 30));
             t.geraMes(c, 3, QDate(2026, 3, 11));
             EXPECT_EQ(t.totalDe(c), 480.0) << "the contract, 28 exams, the PPRA, the PPP and the charge";
             t.dispensaEGeraDeNovo(c, 3, QDate(2026, 3, 12), "waived, its PPRA, PPP and charge too");
             t.mes(c, 4, QDate(2026, 4, 11));
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.totaisPorTitulo(c), QStringList({"202604=510,00"}));
             EXPECT_EQ(t.linhasDe(c, -20), 1) << "April's PPRA";
             EXPECT_EQ(t.linhasDe(c, -30), 1) << "April's PPP";
             EXPECT_EQ(t.linhasDe(c, kMensalRota), 1) << "April's charge";
             EXPECT_EQ(t.valor(QString("QtdeFatura FROM CobrAd WHERE CodCli = %1").arg(c)).toInt(), 1)
                 << "the monthly charge counted by April alone";
         },
         true},
        {"a yearly PPRA and PPP in March: March waived, run again bills nothing; a company not waived billed them",
         {{"PPRA", "0"}, {"CobrPPRA", "4"}, {"VlrPPRA", 50.0}, {"PPP", "0"}, {"CobrPPP", "5"}, {"VlrPPP", 30.0},
          {"DtaIniContrato", QDate(2025, 3, 5)}},
         QDate(2026, 3, 11),
         QDate(2026, 4, 10),
         1,
         [](CobrancaRotas& t, int c) {
             t.cria({{"Nome", "OFICINA BETA"}, {"PPRA", "0"}, {"CobrPPRA", "4"}, {"VlrPPRA", 50.0}, {"PPP", "0"},
                     {"CobrPPP", "5"}, {"VlrPPP", 30.0}, {"DtaIniContrato", QDate(2025, 3, 5)}});
             t.diaADia(c, QDate(2026, 2, 11), QDate(2026, 4, 30));
             EXPECT_EQ(t.geraMes(0, 3, QDate(2026, 3, 11)).documentos, 2);
             EXPECT_EQ(t.totalDe(c), 460.0) << "the contract, 28 exams and the year's PPRA and PPP";
             t.esvazia(c);
             t.aceita();
             const auto outraVez = t.geraMes(0, 3, QDate(2026, 3, 12));
             EXPECT_EQ(outraVez.documentos, 0) << "waived, its year's PPRA and PPP too";
             EXPECT_EQ(outraVez.jaCobradas, 1) << "the other company billed";
             t.aceita();
             t.mes(0, 4, QDate(2026, 4, 11));
         },
         [](CobrancaRotas& t, int c) {
             const int beta = t.valor("CodCli FROM CLIENTES WHERE Nome = 'OFICINA BETA'").toInt();
             EXPECT_EQ(t.totaisPorTitulo(c), QStringList({"202604=410,00"}));
             EXPECT_EQ(t.linhasDe(c, -20) + t.linhasDe(c, -30), 0) << "the year's PPRA and PPP waived";
             EXPECT_EQ(t.totaisPorTitulo(beta), QStringList({"202603=180,00", "202604=100,00"}))
                 << "not waived: its year's PPRA and PPP in March";
         },
         true},
        {"a PPP per admission with its yearly renewal: March waived, run again renews no one; April its own",
         {{"PPP", "0"}, {"CobrPPP", "3"}, {"VlrPPP", 30.0}},
         QDate(2026, 3, 11),
         QDate(2026, 4, 10),
         1,
         [](CobrancaRotas& t, int c) {
             criaFuncionarios(t.sessao->Banco(), c, 2, {{"DtaAdm", QDate(2020, 3, 15)}});
             t.diaADia(c, QDate(2026, 2, 11), QDate(2026, 4, 30));
             t.geraMes(c, 3, QDate(2026, 3, 11));
             EXPECT_EQ(t.totalDe(c), 440.0) << "the contract, 28 exams and two renewals";
             t.dispensaEGeraDeNovo(c, 3, QDate(2026, 3, 12), "waived, its renewals too");
             t.mes(c, 4, QDate(2026, 4, 11));
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.totaisPorTitulo(c), QStringList({"202604=410,00"}));
             EXPECT_EQ(t.linhasDe(c, -30), 0) << "March's renewals waived";
         },
         true},
        {"a fixed value with the PPRA and PPP per employee: June waived, run again bills no least PPP; July its own",
         {{"PPRA", "0"}, {"CobrPPRA", "1"}, {"VlrPPRA", 5.0}, {"PPP", "0"}, {"CobrPPP", "1"}, {"VlrPPP", 2.0}},
         QDate(2026, 6, 11),
         QDate(2026, 7, 10),
         2,
         [](CobrancaRotas& t, int c) {
             criaFuncionarios(t.sessao->Banco(), c, 4);
             t.diaADia(c, QDate(2026, 5, 11), QDate(2026, 7, 31));
             t.mes(c, 5, QDate(2026, 5, 11));
             t.geraMes(c, 6, QDate(2026, 6, 11));
             EXPECT_EQ(t.totalDe(c), 438.0) << "the contract, 31 exams, 4 PPRA and 4 PPP";
             t.dispensaEGeraDeNovo(c, 6, QDate(2026, 6, 12), "waived: no PPP of one employee");
             t.mes(c, 7, QDate(2026, 7, 11));
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.totaisPorTitulo(c), QStringList({"202605=128,00", "202607=428,00"}));
             EXPECT_EQ(t.linhasDe(c, -20), 2) << "May's and July's";
             EXPECT_EQ(t.linhasDe(c, -30), 2) << "May's and July's";
         },
         true},
        {"per employee with the PPP per employee: June waived, run again bills nothing; July its own",
         {{"TipoContrato", "0"}, {"VlrCobrado", 15.0}, {"PPP", "0"}, {"CobrPPP", "1"}, {"VlrPPP", 2.0}},
         QDate(2026, 6, 11),
         QDate(2026, 7, 10),
         2,
         [](CobrancaRotas& t, int c) {
             criaFuncionarios(t.sessao->Banco(), c, 4);
             t.diaADia(c, QDate(2026, 5, 11), QDate(2026, 7, 31));
             t.mes(c, 5, QDate(2026, 5, 11));
             t.geraMes(c, 6, QDate(2026, 6, 11));
             EXPECT_EQ(t.totalDe(c), 378.0) << "4 employees, 31 exams, 4 PPP";
             t.dispensaEGeraDeNovo(c, 6, QDate(2026, 6, 12), "waived: no PPP of one employee");
             t.mes(c, 7, QDate(2026, 7, 11));
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.totaisPorTitulo(c), QStringList({"202605=68,00", "202607=368,00"}));
             EXPECT_EQ(t.linhasDe(c, -30), 2) << "May's and July's";
         },
         true},
        {"a charge in three instalments, a single charge and the PPRA by instalments: March waived, run again bills "
         "none; April the first instalment",
         {},
         QDate(2026, 3, 11),
         QDate(2026, 6, 10),
         3,
         [contratoComParcelas](CobrancaRotas& t, int c) {
             contratoComParcelas(t, c);
             t.diaADia(c, QDate(2026, 2, 11), QDate(2026, 6, 30));
             t.geraMes(c, 3, QDate(2026, 3, 11));
             EXPECT_EQ(t.totalDe(c), 480.0) << "the contract, 28 exams, March's PPRA, the single charge, instalment 1";
             t.dispensaEGeraDeNovo(c, 3, QDate(2026, 3, 12), "waived: no instalment billed");
             EXPECT_EQ(t.valor(QString("coalesce(QtdeFatura, 0) FROM CobrAd WHERE CodCli = %1 AND CodExame = %2")
                                   .arg(c)
                                   .arg(kParceladaRota))
                           .toInt(),
                       0)
                 << "none counted";
             for (int m = 4; m <= 6; ++m)
                 t.mes(c, m, QDate(2026, m, 11));
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.totaisPorTitulo(c), QStringList({"202604=540,00", "202605=450,00", "202606=460,00"}));
             QStringList parcelas;
             for (const QVariantList& l :
                  t.sessao->Banco()
                      .select("SELECT r.AnoMesCobranca, m.Parcela FROM CTAREC r JOIN CtaRecMv m ON m.CodDoctoInt = "
                              "r.CodDoctoInt WHERE m.CodCli = ? AND m.CodExame = ? ORDER BY 1",
                              {c, kParceladaRota})
                      .rows)
                 parcelas << QString("%1=%2").arg(l[0].toInt()).arg(l[1].toInt());
             EXPECT_EQ(parcelas, QStringList({"202604=1", "202605=2", "202606=3"})) << "each instalment once, in turn";
             EXPECT_EQ(t.linhasDe(c, kUnicaRota), 1) << "the single charge once, by April";
             EXPECT_EQ(t.linhas(QString("CobrAd WHERE CodCli = %1").arg(c)), 0) << "both billed to the end";
             EXPECT_EQ(t.somaDe(c, -20), 120.0) << "each PPRA instalment once";
             EXPECT_EQ(t.linhas(QString("CliPPRAP WHERE CodCli = %1 AND Status = '0'").arg(c)), 0);
         },
         true},
        {"quarterly with the PPRA billed every month: February waived, run again bills nothing; March its PPRA, April "
         "its cycle",
         {{"TipoVencimento", "2"}, {"DtaIniContrato", QDate(2026, 1, 10)}, {"NMensalAdCobr", "0"}, {"PPRA", "0"},
          {"CobrPPRA", "3"}, {"VlrPPRA", 50.0}},
         QDate(2026, 1, 10),
         QDate(2026, 4, 10),
         1,
         [](CobrancaRotas& t, int c) {
             t.diaADia(c, QDate(2026, 1, 10), QDate(2026, 4, 30));
             t.mes(c, 1, QDate(2026, 1, 11));
             t.geraMes(c, 2, QDate(2026, 2, 11));
             EXPECT_EQ(t.totalDe(c), 50.0) << "off its cycle: the PPRA billed every month";
             t.dispensaEGeraDeNovo(c, 2, QDate(2026, 2, 12), "waived");
             t.mes(c, 3, QDate(2026, 3, 11));
             t.mes(c, 4, QDate(2026, 4, 11));
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.totaisPorTitulo(c), QStringList({"202601=50,00", "202603=50,00", "202604=1.060,00"}));
             EXPECT_EQ(t.diasPorTitulo(c),
                       QStringList({"202601=", "202603=", "202604=10/01/2026-10/04/2026"}));
         },
         true},

        // A closing-day document deleted on the review page: its exams are of the period closed, its value of the
        // month's own days; the question names each apart, for each company of the document, and only the month
        // generated again bills them; the next month bills the exams that follow.
        {"closing day 25, May's document deleted on the review page: the question names its exams and its value "
         "apart; June bills the exams after them, May generated again exactly them",
         {{"DiaFechamento", 25}},
         QDate(2026, 2, 26),
         QDate(2026, 5, 25),
         3,
         [](CobrancaRotas& t, int c) {
             t.cria({{"Nome", "OFICINA BETA"}});
             t.diaADia(c, QDate(2026, 2, 26), QDate(2026, 6, 30));
             t.mes(c, 4, QDate(2026, 4, 1));
             t.mesComDocumentoExcluido(
                 5, QDate(2026, 5, 1), c,
                 perguntaSeparada({{"PADARIA ALFA", "Os exames de 26/03/2026 a 25/04/2026 e o valor de 26/04/2026 a "
                                                   "25/05/2026"}}),
                 2);
             t.mesPeloFormulario(c, 6, QDate(2026, 6, 1), 2026,
                                 u("SUPER, A empresa PADARIA ALFA tem a cobrança de 05/2026 excluída e ainda não gerada "
                                   "de novo."));
             t.mesPeloFormulario(c, 5, QDate(2026, 6, 2));
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.diasPorTitulo(c), QStringList({"202604=26/02/2026-25/03/2026", "202605=26/03/2026-25/04/2026",
                                                        "202606=26/04/2026-25/05/2026"}));
             EXPECT_EQ(t.totaisPorTitulo(c), QStringList({"202604=380,00", "202605=410,00", "202606=400,00"}));
             EXPECT_EQ(t.linhas("CtaPeriodoDevolvido"), 0) << "nothing left to name";
         },
         true},
        {"closing day 25 with a branch billing no exam, May's document deleted on the review page: the question names "
         "each company's days",
         {{"TipoEmpresa", "1"}, {"DiaFechamento", 25}},
         QDate(2026, 2, 26),
         QDate(2026, 5, 25),
         3,
         [](CobrancaRotas& t, int c) {
             const int f = t.cria({{"Nome", "PADARIA ALFA FILIAL"}});
             t.vincula(f, c);
             t.cria({{"Nome", "OFICINA BETA"}});
             t.diaADia(c, QDate(2026, 2, 26), QDate(2026, 6, 30));
             t.mes(c, 4, QDate(2026, 4, 1));
             t.mesComDocumentoExcluido(
                 5, QDate(2026, 5, 1), c,
                 perguntaSeparada({{"PADARIA ALFA", "Os exames de 26/03/2026 a 25/04/2026 e o valor de 26/04/2026 a "
                                                   "25/05/2026"},
                                   {"PADARIA ALFA FILIAL", "Os dias de 26/04/2026 a 25/05/2026 e o valor"}}),
                 2);
             t.mesPeloFormulario(c, 6, QDate(2026, 6, 1), 2026,
                                 u("SUPER, A empresa PADARIA ALFA tem a cobrança de 05/2026 excluída e ainda não gerada "
                                   "de novo.\nA empresa PADARIA ALFA FILIAL tem a cobrança de 05/2026 excluída e ainda "
                                   "não gerada de novo."));
             t.mesPeloFormulario(c, 5, QDate(2026, 6, 2));
         },
         [](CobrancaRotas& t, int c) {
             const int f = t.filialDe(c);
             EXPECT_EQ(t.diasPorTitulo(c), QStringList({"202604=26/02/2026-25/03/2026", "202605=26/03/2026-25/04/2026",
                                                        "202606=26/04/2026-25/05/2026"}));
             EXPECT_EQ(t.totaisPorTitulo(c), QStringList({"202604=480,00", "202605=510,00", "202606=500,00"}))
                 << "each with the branch's value";
             EXPECT_EQ(t.linhasDe(f, -10), 3) << "the branch's value each month once";
             EXPECT_EQ(t.linhas("CtaPeriodoDevolvido"), 0) << "nothing left to name";
         },
         true},
    };
}

std::string nomeRota(const ::testing::TestParamInfo<Rota>& i) { return NomeDoCaso(i.index, i.param.nome); }

INSTANTIATE_TEST_SUITE_P(UmAno, CobrancaRotas, ::testing::ValuesIn(rotas()), nomeRota);

// March billed by the version before from its period's start (11/02 to 10/03), on a folder it left on disk (its
// schema's number, no mark of that reading yet): the title with its period and steps, the chain without the day,
// `digitada` in "Última cobrança"; opened by this program, February run after bills none of the days the date says
// were billed, April goes on.
std::function<void(CobrancaRotas&, int)> marcoNaPastaAnterior(const QDate& digitada) {
    return [digitada](CobrancaRotas& t, int c) {
        t.pastaAnterior(
            [c, digitada](db::Database& b) {
                construtores::criaContaBancaria(b, {{"CodCtaInt", 1}, {"Carteira", "109"}, {"VlrTxBanco", 2.5},
                                                    {"NossoNumero", 1500.0}});
                construtores::criaContrato(b, {{"CodCli", c}, {"Nome", "PADARIA ALFA"}, {"CobrExInclui", "2"}});
                for (QDate d(2025, 12, 11); d <= QDate(2026, 4, 30); d = d.addDays(1))
                    construtores::criaExameAso(b, c, CobrancaRotas::exameDoDia(d), d,
                                               {{"ExCoberto", "1"}, {"VlrExame", 10.0}});
                QList<QPair<int, int>> marco{{-10, 1}};
                for (QDate d(2026, 2, 11); d <= QDate(2026, 3, 10); d = d.addDays(1))
                    marco << qMakePair(CobrancaRotas::exameDoDia(d), 1);
                const QDate ini(2026, 2, 11), fim(2026, 3, 10);
                const int doc = construtores::criaTituloCobrado(b, c, 202603, fim, ini, fim, marco);
                construtores::Campos periodo{{"CodDoctoInt", doc}, {"CodCli", c}, {"AnoMesCobranca", 202603}};
                construtores::Campos cadeia{{"CodCli", c}};
                for (const char* passo : {"Periodo", "Valor", "ExOcup", "ExComp", "Func"}) {
                    periodo.insert(QString("DtaIni") + passo, ini);
                    periodo.insert(QString("DtaFim") + passo, fim);
                    cadeia.insert(QString(passo) == "Periodo" ? QString("DtaFimCobranca") : QString("DtaFim") + passo,
                                  fim);
                }
                construtores::insere(b, "CtaPeriodo", periodo);
                construtores::insere(b, "CtaCadeia", cadeia);
                construtores::insere(b, "CliAdReg", {{"CodCli", c}, {"DtaUltCobranca", digitada}});
                // Its titles read long ago.
                b.exec("DELETE FROM CtaPassoAnterior");
                b.exec("DELETE FROM CtaDevolucaoAnterior");
            },
            {"CtaLimitePendente"}, 7);
        EXPECT_EQ(t.geraMes(c, 2, QDate(2026, 4, 2)).documentos, 0) << "its days billed elsewhere";
        t.mes(c, 4, QDate(2026, 5, 1));
    };
}

// What those routes bill: March as the version before billed it, April after.
std::function<void(CobrancaRotas&, int)> marcoEAbril() {
    return [](CobrancaRotas& t, int c) {
        EXPECT_EQ(t.diasPorTitulo(c),
                  QStringList({"202603=11/02/2026-10/03/2026", "202604=11/03/2026-10/04/2026"}));
        EXPECT_EQ(t.totaisPorTitulo(c), QStringList({"202603=380,00", "202604=410,00"}));
    };
}

// A later "Início do contrato" on a company billed before, and the months before a new client's first bill: every
// exam day on one title or named on the review page, every value once. One exam a day at 10,00, the contract 100,00
// due on the 10th.
std::vector<Rota> rotasDoInicioEDosMesesAntes() {
    const construtores::Campos trimestral{{"TipoVencimento", "2"}, {"DtaIniContrato", QDate(2026, 1, 10)}};
    // January to March billed, a later start typed on 20/03 (a renewal recorded ahead, or a year ahead by mistake),
    // April to June run: each its value as ever.
    const auto inicioDepois = [](const char* inicio) {
        return [inicio](CobrancaRotas& t, int c) {
            t.diaADia(c, QDate(2025, 12, 11), QDate(2026, 6, 30));
            t.meses(c, 1, 3, 1);
            t.digitaInicioDoContrato(c, inicio, QDate(2026, 3, 20));
            t.meses(c, 4, 6, 1);
        };
    };
    const auto seisMeses = [](CobrancaRotas& t, int c) {
        EXPECT_EQ(t.totaisPorTitulo(c), QStringList({"202601=410,00", "202602=410,00", "202603=380,00",
                                                     "202604=410,00", "202605=400,00", "202606=410,00"}));
    };
    // The notice of a new client's first bill, with the exams before it.
    const auto antes = [](int n, const char* de, const char* ate, const char* mes) {
        return u("SUPER, A empresa PADARIA ALFA tem %1 exames de %2 a %3 que nenhuma cobrança cobrou: gere antes a "
                 "cobrança de %4, ou informe a Última cobrança.")
            .arg(n)
            .arg(QLatin1String(de), QLatin1String(ate), QLatin1String(mes));
    };
    // A new client with no contract's start, exams from 11/12/2025, its first run March's (named on the review page),
    // then January and February run after it, in order or February first, then April.
    const auto marcoPrimeiro = [antes](bool emOrdem) {
        return [antes, emOrdem](CobrancaRotas& t, int c) {
            t.diaADia(c, QDate(2025, 12, 11), QDate(2026, 4, 30));
            t.mesPeloFormulario(c, 3, QDate(2026, 4, 1), 2026, antes(62, "11/12/2025", "10/02/2026", "01/2026"));
            for (int m : emOrdem ? std::vector<int>{1, 2} : std::vector<int>{2, 1})
                t.mesPeloFormulario(c, m, QDate(2026, 4, 2));
            t.mes(c, 4, QDate(2026, 5, 1));
        };
    };
    // Each month its own days, value and period.
    const auto quatroMeses = [](CobrancaRotas& t, int c) {
        const QStringList dias{"202601=11/12/2025-10/01/2026", "202602=11/01/2026-10/02/2026",
                               "202603=11/02/2026-10/03/2026", "202604=11/03/2026-10/04/2026"};
        EXPECT_EQ(t.diasPorTitulo(c), dias);
        EXPECT_EQ(t.periodosPorTitulo(c), dias) << "each title its own period";
        EXPECT_EQ(t.totaisPorTitulo(c),
                  QStringList({"202601=410,00", "202602=410,00", "202603=380,00", "202604=410,00"}));
        EXPECT_EQ(t.linhas("CtaPeriodoDevolvido"), 0) << "nothing left to name";
    };
    // A new client with no contract's start whose first title is April's (the notice left), March run after it; or
    // April deleted in Contas a Receber, "Última cobrança" 10/12/2025 typed after the delete or not, January to March
    // generated in order, then April again.
    enum class Abril { Mantido, Excluido, ExcluidoComData };
    const auto abrilPrimeiro = [antes](Abril abril) {
        return [antes, abril](CobrancaRotas& t, int c) {
            t.diaADia(c, QDate(2025, 12, 11), QDate(2026, 4, 30));
            t.mesPeloFormulario(c, 4, QDate(2026, 5, 1), 2026, antes(90, "11/12/2025", "10/03/2026", "01/2026"));
            if (abril == Abril::Mantido) {
                t.mes(c, 3, QDate(2026, 5, 2));
                EXPECT_EQ(t.periodosPorTitulo(c), QStringList({"202603=11/02/2026-10/03/2026",
                                                               "202604=11/03/2026-10/04/2026"}))
                    << "March its own period";
                EXPECT_EQ(t.totaisPorTitulo(c), QStringList({"202603=380,00", "202604=410,00"}));
                t.mes(c, 2, QDate(2026, 5, 2));
                t.mes(c, 1, QDate(2026, 5, 2));
                return;
            }
            t.exclui(c, 202604);
            if (abril == Abril::ExcluidoComData)
                t.digitaUltimaCobranca(c, "10/12/2025");
            for (int m = 1; m <= 3; ++m)
                t.mes(c, m, QDate(2026, 5, 2));
            t.mes(c, 4, QDate(2026, 5, 3));
        };
    };
    return {
        {"a later start typed on a monthly company billed to March: April to June each their value",
         {},
         QDate(2025, 12, 11),
         QDate(2026, 6, 10),
         6,
         inicioDepois("01/05/2026"),
         seisMeses,
         true},
        {"a start typed on a billed monthly company the day after March's period: April to June each their value",
         {},
         QDate(2025, 12, 11),
         QDate(2026, 6, 10),
         6,
         inicioDepois("11/04/2026"),
         seisMeses,
         true},
        {"a start typed a year ahead by mistake on a billed monthly company: every month its value",
         {},
         QDate(2025, 12, 11),
         QDate(2026, 6, 10),
         6,
         inicioDepois("01/03/2027"),
         seisMeses,
         true},
        {"a start typed earlier on a billed monthly company: nothing changes",
         {{"DtaIniContrato", QDate(2026, 1, 10)}},
         QDate(2025, 12, 11),
         QDate(2026, 6, 10),
         6,
         inicioDepois("10/01/2025"),
         seisMeses,
         true},
        {"a later start typed after a quarterly company's April cycle: July's cycle its value from 11/04",
         trimestral,
         QDate(2026, 1, 10),
         QDate(2026, 7, 10),
         2,
         [](CobrancaRotas& t, int c) {
             t.diaADia(c, QDate(2026, 1, 10), QDate(2026, 7, 31));
             t.meses(c, 2, 4, 11, true);
             t.digitaInicioDoContrato(c, "01/08/2026", QDate(2026, 4, 20));
             for (int m = 5; m <= 6; ++m)
                 EXPECT_EQ(t.geraMes(c, m, QDate(2026, m, 11)).documentos, 0) << "off its cycle: " << m;
             t.mes(c, 7, QDate(2026, 7, 11));
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.diasPorTitulo(c),
                       QStringList({"202604=10/01/2026-10/04/2026", "202607=11/04/2026-10/07/2026"}));
             EXPECT_EQ(t.totaisPorTitulo(c), QStringList({"202604=1.010,00", "202607=1.010,00"}));
         },
         true},
        {"a later start typed on a company billed per employee to March: April and May count their employees",
         {{"TipoContrato", "0"}, {"VlrCobrado", 15.0}, {"CobrExInclui", "0"}},
         QDate(2026, 2, 11),
         QDate(2026, 3, 10),
         5,
         [](CobrancaRotas& t, int c) {
             t.funcionariosDeAnos(c, 10, 0);
             t.meses(c, 1, 3, 1);
             t.digitaInicioDoContrato(c, "01/05/2026", QDate(2026, 3, 20));
             t.meses(c, 4, 5, 1);
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.totaisPorTitulo(c), QStringList({"202601=150,00", "202602=150,00", "202603=150,00",
                                                          "202604=150,00", "202605=150,00"}));
         }},
        {"a new client's first bill in March, exams from 11/12/2025: named; January and February run after it in order",
         {},
         QDate(2025, 12, 11),
         QDate(2026, 4, 10),
         4,
         marcoPrimeiro(true),
         quatroMeses,
         true},
        {"a new client's first bill in March, exams from 11/12/2025: named; February then January run after it",
         {},
         QDate(2025, 12, 11),
         QDate(2026, 4, 10),
         4,
         marcoPrimeiro(false),
         quatroMeses,
         true},
        {"a new client whose contract starts on 01/02, its first bill February's: the exams before it named; January "
         "run after it bills them, no value",
         {{"DtaIniContrato", QDate(2026, 2, 1)}},
         QDate(2025, 12, 11),
         QDate(2026, 3, 10),
         2,
         [antes](CobrancaRotas& t, int c) {
             t.diaADia(c, QDate(2025, 12, 11), QDate(2026, 3, 31));
             t.mesPeloFormulario(c, 2, QDate(2026, 3, 1), 2026, antes(31, "11/12/2025", "10/01/2026", "01/2026"));
             t.mes(c, 1, QDate(2026, 3, 2));
             t.mes(c, 3, QDate(2026, 4, 1));
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.diasPorTitulo(c), QStringList({"202601=11/12/2025-10/01/2026", "202602=11/01/2026-10/02/2026",
                                                        "202603=11/02/2026-10/03/2026"}));
             EXPECT_EQ(t.totaisPorTitulo(c), QStringList({"202601=310,00", "202602=410,00", "202603=380,00"}));
         },
         true},
        {"a new client with Última cobrança 10/12/2025 typed, its first bill March's: nothing named; January and "
         "February their values, December nothing",
         {},
         QDate(2025, 12, 11),
         QDate(2026, 3, 10),
         3,
         [](CobrancaRotas& t, int c) {
             t.diaADia(c, QDate(2025, 11, 11), QDate(2026, 3, 31));
             t.digitaUltimaCobranca(c, "10/12/2025");
             t.mesPeloFormulario(c, 3, QDate(2026, 4, 1), 2026,
                                 u("SUPER, A empresa PADARIA ALFA tem a sua primeira cobrança desde 11/12/2025 (dia "
                                   "seguinte à Última cobrança)."));
             t.mes(c, 1, QDate(2026, 4, 2));
             t.mes(c, 2, QDate(2026, 4, 2));
             EXPECT_EQ(t.geraMes(c, 12, QDate(2026, 4, 3), 2025).documentos, 0) << "before the date typed";
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.diasPorTitulo(c), QStringList({"202601=", "202602=", "202603=11/12/2025-10/03/2026"}));
             EXPECT_EQ(t.totaisPorTitulo(c), QStringList({"202601=100,00", "202602=100,00", "202603=1.000,00"}));
         },
         true},
        {"a new client's first title April's, March run after it: its own days, its value, its own period",
         {},
         QDate(2025, 12, 11),
         QDate(2026, 4, 10),
         4,
         abrilPrimeiro(Abril::Mantido),
         quatroMeses,
         true},
        {"a new client's first title April's deleted in Contas a Receber, January to March generated in order, April "
         "again",
         {},
         QDate(2025, 12, 11),
         QDate(2026, 4, 10),
         4,
         abrilPrimeiro(Abril::Excluido),
         quatroMeses,
         true},
        {"the same with Última cobrança 10/12/2025 typed after the delete",
         {},
         QDate(2025, 12, 11),
         QDate(2026, 4, 10),
         4,
         abrilPrimeiro(Abril::ExcluidoComData),
         quatroMeses,
         true},
        {"a new client billing occupational and complementary exams, its first bill March's: both kinds before it "
         "named (an admission it does not bill left out); February run after it bills them",
         {{"CobrExInclui", "3"}, {"CobrExPe", "0"}, {"VlrExPe", 20.0}},
         QDate(2026, 1, 11),
         QDate(2026, 3, 10),
         2,
         [antes](CobrancaRotas& t, int c) {
             t.diaADia(c, QDate(2026, 1, 11), QDate(2026, 3, 31));
             t.ocupacionais(c, QDate(2026, 1, 11), QDate(2026, 3, 31));
             criaExameAso(t.sessao->Banco(), c, 0, QDate(2026, 1, 15), {{"TipoExVovezedezir", "1"}});
             t.mesPeloFormulario(c, 3, QDate(2026, 4, 1), 2026, antes(62, "11/01/2026", "10/02/2026", "02/2026"));
             t.mes(c, 2, QDate(2026, 4, 2));
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.diasPorTitulo(c),
                       QStringList({"202602=11/01/2026-10/02/2026", "202603=11/02/2026-10/03/2026"}));
             EXPECT_EQ(t.ocupacionaisPorTitulo(c), QStringList({"202602=31", "202603=28"}));
             EXPECT_EQ(t.totaisPorTitulo(c), QStringList({"202602=1.030,00", "202603=940,00"}));
         },
         true},
        // The end an earlier version kept for a company it never billed counts as billed: no month before it.
        {"a folder of the version before the chain's record, a company with no title whose registry kept 10/03: "
         "February bills nothing, April from 11/03",
         {},
         QDate(2026, 3, 11),
         QDate(2026, 4, 10),
         1,
         [](CobrancaRotas& t, int c) {
             t.pastaAnterior([c](db::Database& b) {
                 construtores::criaContaBancaria(b, {{"CodCtaInt", 1}, {"Carteira", "109"}, {"VlrTxBanco", 2.5},
                                                     {"NossoNumero", 1500.0}});
                 construtores::criaContrato(b, {{"CodCli", c}, {"Nome", "PADARIA ALFA"}, {"CobrExInclui", "2"}});
                 for (QDate d(2026, 1, 11); d <= QDate(2026, 4, 30); d = d.addDays(1))
                     construtores::criaExameAso(b, c, CobrancaRotas::exameDoDia(d), d,
                                                {{"ExCoberto", "1"}, {"VlrExame", 10.0}});
                 construtores::insere(b, "CliAdReg", {{"CodCli", c}, {"DtaFimCobranca", QDate(2026, 3, 10)}});
             });
             EXPECT_EQ(t.geraMes(c, 2, QDate(2026, 4, 2)).documentos, 0) << "before the end the registry kept";
             t.mes(c, 4, QDate(2026, 5, 1));
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.diasPorTitulo(c), QStringList({"202604=11/03/2026-10/04/2026"}));
             EXPECT_EQ(t.totaisPorTitulo(c), QStringList({"202604=410,00"}));
         },
         true},
        // A folder billed by the version before this one, upgraded: a date typed in "Última cobrança" before the
        // company's first bill still says the days up to it were billed elsewhere. A month before the first bill run
        // after the upgrade bills none of them; the next month goes on.
        {"10/02/2026 typed before March, the first bill, in the version before; February then April after the upgrade",
         {},
         QDate(2026, 2, 11),
         QDate(2026, 4, 10),
         2,
         [](CobrancaRotas& t, int c) {
             t.diaADia(c, QDate(2025, 12, 11), QDate(2026, 4, 30));
             t.digitaUltimaCobranca(c, "10/02/2026");
             t.mes(c, 3, QDate(2026, 4, 1));
             t.cadeiasDaVersaoAnterior();
             EXPECT_EQ(t.geraMes(c, 2, QDate(2026, 4, 2)).documentos, 0) << "its days billed elsewhere";
             t.mes(c, 4, QDate(2026, 5, 1));
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.diasPorTitulo(c),
                       QStringList({"202603=11/02/2026-10/03/2026", "202604=11/03/2026-10/04/2026"}));
             EXPECT_EQ(t.totaisPorTitulo(c), QStringList({"202603=380,00", "202604=410,00"}));
         },
         true},
        // The same folder as the version before left it on disk; a date typed inside March's period, which that
        // version billed from the period's start, says the days before it were billed too.
        {"10/02/2026 typed before March, a folder of the version before opened here; February then April",
         {},
         QDate(2026, 2, 11),
         QDate(2026, 4, 10),
         2,
         marcoNaPastaAnterior(QDate(2026, 2, 10)),
         marcoEAbril(),
         true},
        {"20/02/2026 typed before March and billed over by it, a folder of the version before opened here; February "
         "then April",
         {},
         QDate(2026, 2, 11),
         QDate(2026, 4, 10),
         2,
         marcoNaPastaAnterior(QDate(2026, 2, 20)),
         marcoEAbril(),
         true},
        // Quarterly, its exams billed every month: 10/01/2026 typed, then April's cycle, whose acceptance wrote its
        // due date over it: the upgrade keeps the day before the first day billed. January and March run after it bill nothing; July goes on.
        {"quarterly, 10/01/2026 typed and overwritten by April's cycle in the version before; January, March and July "
         "after the upgrade",
         {{"TipoVencimento", "2"}, {"NMensalExComp", "0"}},
         QDate(2026, 1, 11),
         QDate(2026, 7, 10),
         2,
         [](CobrancaRotas& t, int c) {
             t.diaADia(c, QDate(2025, 12, 11), QDate(2026, 7, 31));
             t.digitaUltimaCobranca(c, "10/01/2026");
             t.mes(c, 4, QDate(2026, 5, 1));
             t.cadeiasDaVersaoAnterior();
             for (int m : {1, 3})
                 EXPECT_EQ(t.geraMes(c, m, QDate(2026, 5, 2)).documentos, 0) << m;
             t.meses(c, 5, 7, 1);
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.diasPorTitulo(c),
                       QStringList({"202604=11/01/2026-10/04/2026", "202605=11/04/2026-10/05/2026",
                                    "202606=11/05/2026-10/06/2026", "202607=11/06/2026-10/07/2026"}));
         },
         true},
        // A folder of a version before the steps were kept, the date typed before its first title: its reading keeps
        // the date as the day no bill goes before; February, run after, bills none of the days before it.
        {"10/02/2026 typed before the first title of a folder of an earlier version; February then April after its "
         "reading",
         {},
         QDate(2026, 2, 11),
         QDate(2026, 4, 10),
         2,
         [](CobrancaRotas& t, int c) {
             t.diaADia(c, QDate(2025, 12, 11), QDate(2026, 4, 30));
             t.insere("CliAdReg", {{"CodCli", c}, {"DtaUltCobranca", QDate(2026, 2, 10)}});
             QList<QPair<int, int>> marco{{-10, 1}};
             for (QDate d(2026, 2, 11); d <= QDate(2026, 3, 10); d = d.addDays(1))
                 marco << qMakePair(CobrancaRotas::exameDoDia(d), 1);
             construtores::criaTituloCobrado(t.sessao->Banco(), c, 202603, QDate(2026, 3, 10), {}, {}, marco);
             t.primeiraAbertura();
             EXPECT_EQ(t.geraMes(c, 2, QDate(2026, 4, 2)).documentos, 0) << "its days billed elsewhere";
             t.mes(c, 4, QDate(2026, 5, 1));
         },
         [](CobrancaRotas& t, int c) {
             EXPECT_EQ(t.diasPorTitulo(c),
                       QStringList({"202603=11/02/2026-10/03/2026", "202604=11/03/2026-10/04/2026"}));
         },
         true},
    };
}

INSTANTIATE_TEST_SUITE_P(InicioEMesesAntes, CobrancaRotas, ::testing::ValuesIn(rotasDoInicioEDosMesesAntes()),
                         nomeRota);

// A quarterly contract's April and July cycles deleted and July billed again before April: each cycle takes the days
// it gave back, whichever comes back first: every exam once, every cycle once.
TEST_F(CobrancaRotas, CyclesBilledAgainOutOfOrderBillEachDayOnce) {
    const int c = cria({{"CobrExInclui", "2"}, {"TipoVencimento", "2"}, {"DtaIniContrato", QDate(2026, 1, 10)}});
    diarios(c, QDate(2026, 1, 10), QDate(2026, 10, 31));
    meses(c, 1, 10, 1);
    exclui(c, 202607);
    exclui(c, 202604);
    mes(c, 7, QDate(2026, 11, 3));
    mes(c, 4, QDate(2026, 11, 3));
    EXPECT_EQ(valor(QString("sum(Qtde) FROM CtaRecMv WHERE CodCli = %1 AND CodExame = %2").arg(c).arg(kExameRota)).toInt(),
              QDate(2026, 1, 10).daysTo(QDate(2026, 10, 10)) + 1);
    EXPECT_EQ(linhasDe(c, -10), 3) << "April, July and October";
}

// Walked as a clerk would: a new company's first month billed through the billing form, its receivable deleted
// in Contas a Receber, and the month billed again through the form: every exam back, once.
TEST_F(CobrancaRotas, ANewCompanysFirstMonthDeletedAndBilledAgainThroughTheForms) {
    const int c = cria({{"Nome", "PADARIA ALFA"}, {"CobrExInclui", "2"}});
    diarios(c, QDate(2026, 2, 11), QDate(2026, 3, 20));
    mesPeloFormulario(c, 3, QDate(2026, 3, 5));
    const int antes = linhasDe(c, kExameRota);
    ASSERT_EQ(valor(QString("sum(Qtde) FROM CtaRecMv WHERE CodCli = %1 AND CodExame = %2").arg(c).arg(kExameRota)).toInt(),
              QDate(2026, 2, 11).daysTo(QDate(2026, 3, 4)) + 1)
        << "run before the due date: up to the day before";
    exclui(c, 202603);
    mesPeloFormulario(c, 3, QDate(2026, 3, 12));
    EXPECT_EQ(linhasDe(c, kExameRota), antes);
    cadaExameUmaVez(c, kExameRota, QDate(2026, 2, 11), QDate(2026, 3, 10), "run again after the due date");
    // Another workstation reads the same.
    auto outroBanco = db::Database::open({folders.dataFolder, sessao->Banco().schema(), "outra"});
    EXPECT_EQ(outroBanco->select(QString("SELECT sum(Qtde) FROM CtaRecMv WHERE CodCli = %1 AND CodExame = %2")
                                     .arg(c)
                                     .arg(kExameRota))
                  .rows.value(0)
                  .value(0)
                  .toInt(),
              QDate(2026, 2, 11).daysTo(QDate(2026, 3, 10)) + 1);
}


// Walked as a clerk would, on a contract of 100,00 a month: a single charge of exam 11 (50,00) billed in March
// through the billing form (150,00); a new single charge of the same exam (70,00) added on 02/04. March deleted
// in Contas a Receber while the new charge waits is refused, naming it; April bills 170,00; March deleted then and
// billed again bills 150,00, its own charge, as by hand.
TEST_F(CobrancaRotas, ASecondChargeOfTheSameExamWithTheFirstMonthDeletedBillsAsByHandThroughTheForms) {
    const int c = cria({{"Nome", "PADARIA ALFA"}});
    criaExame(sessao->Banco(), {{"CodExame", kUnicaRota}, {"Descricao", u("LAUDO ERGONÔMICO")}});
    unica(c, 50.0, QDate(2026, 2, 1));
    mesPeloFormulario(c, 3, QDate(2026, 4, 1));
    EXPECT_EQ(totalDoTitulo(sessao->Banco(), c, 202603), 150.0);
    unica(c, 70.0, QDate(2026, 4, 2));
    clock.setWorkingDate(QDate(2026, 4, 2));
    excluiRecusado(c, 202603, cobrancaAdicionalEsperando());
    mesPeloFormulario(c, 4, QDate(2026, 5, 1));
    EXPECT_EQ(totalDoTitulo(sessao->Banco(), c, 202604), 170.0);
    exclui(c, 202603);
    mesPeloFormulario(c, 3, QDate(2026, 5, 2));
    auto outroBanco = db::Database::open({folders.dataFolder, sessao->Banco().schema(), "outra"});
    EXPECT_EQ(totalDoTitulo(*outroBanco, c, 202603), 150.0) << "March with its own 50,00";
    EXPECT_EQ(totalDoTitulo(*outroBanco, c, 202604), 170.0);
    EXPECT_EQ(outroBanco->select("SELECT count(*) FROM CobrAd").rows.value(0).value(0).toInt(), 0);
}

// Walked as a clerk would: a head office due on the 10th with a branch billed in its documents, the branch due
// on the 25th when billed alone, each with a contract of 100,00 and an exam a day at 10,00. April's full run on
// 11/04 bills both from 11/03 to 10/04; in May the branch is billed alone on 26/05 (11/04 to 25/05), then May's
// full run bills the head office alone (11/04 to 10/05); June's full run on 15/06 bills the head office from 11/05
// and the branch from 26/05, both to 10/06. Each total as computed by hand.
TEST_F(CobrancaRotas, ABranchBilledAloneThenItsHeadOfficesNextMonthBillAsByHandThroughTheForms) {
    const int m = cria({{"Nome", "PADARIA ALFA"}, {"TipoEmpresa", "1"}, {"CobrExInclui", "2"}});
    const int f = filial(m);
    diarios(m, QDate(2026, 3, 11), QDate(2026, 6, 30));
    diarios(f, QDate(2026, 3, 11), QDate(2026, 6, 30));
    mesCompletoPeloFormulario(4, QDate(2026, 4, 11));
    EXPECT_EQ(totalDoTitulo(sessao->Banco(), m, 202604), 100 + 310 + 100 + 310.0);
    mesPeloFormulario(f, 5, QDate(2026, 5, 26));
    EXPECT_EQ(totalDoTitulo(sessao->Banco(), f, 202605), 100 + 450.0);
    EXPECT_EQ(valor(QString("DtaVencimento FROM CTAREC WHERE CodCli = %1").arg(f)).toDate(), QDate(2026, 5, 25));
    mesCompletoPeloFormulario(5, QDate(2026, 5, 26));
    EXPECT_EQ(totalDoTitulo(sessao->Banco(), m, 202605), 100 + 300.0) << "the branch billed alone this month";
    mesCompletoPeloFormulario(6, QDate(2026, 6, 15));
    auto outroBanco = db::Database::open({folders.dataFolder, sessao->Banco().schema(), "outra"});
    EXPECT_EQ(totalDoTitulo(*outroBanco, m, 202606), 100 + 310 + 100 + 160.0);
    EXPECT_EQ(examesPorTitulo(f, kExameRota),
              QStringList({"matriz:202604=31", "matriz:202606=16", "propria:202605=45"}));
    EXPECT_EQ(examesPorTitulo(m, kExameRota),
              QStringList({"propria:202604=31", "propria:202605=30", "propria:202606=31"}));
}

// Walked as a clerk would: the branch of the test above set up on the company form (no account of its own) and
// billed alone at its head office's account on 26/05 (11/04 to 25/05: 100,00 + 450,00), then, in the same billing
// form, its code cleared and every company due in May billed (the day range back to the whole month: the head
// office, 100,00 + 300,00); June's full run on 15/06 (the head office from 11/05, the branch from 26/05, both to
// 10/06); the branch's May deleted in Contas a Receber and billed alone again on 16/06, whole; July's and
// August's full runs. Each total as computed by hand.
TEST_F(CobrancaRotas, ABranchSetUpOnTheCompanyFormBilledAloneDeletedAndBilledAgainBillsAsByHandThroughTheForms) {
    const int m = cria({{"Nome", "PADARIA ALFA"}, {"TipoEmpresa", "1"}, {"CobrExInclui", "2"}});
    const int f = filial(m);
    diarios(m, QDate(2026, 3, 11), QDate(2026, 8, 31));
    diarios(f, QDate(2026, 3, 11), QDate(2026, 8, 31));
    mesCompletoPeloFormulario(4, QDate(2026, 4, 11));
    EXPECT_EQ(totalDoTitulo(sessao->Banco(), m, 202604), 100 + 310 + 100 + 310.0);
    {
        clock.setWorkingDate(QDate(2026, 5, 26));
        auto form = abre();
        form->EdCodEmpresa->setText(QString::number(f));
        form->EdCodEmpresaExit();
        form->EdMes->setText("5");
        form->EdAnoExit();
        form->EdCodEmpresaExit();
        EXPECT_EQ(form->EdDiaIni->text() + "-" + form->EdDiaFin->text(), "25-25") << "its own due day";
        CobrancaFormFixture::gera(*form, 1);
        ASSERT_EQ(form->EstadoCobranca(), finance::TFrmGerCobr::Estado::Gerada);
        CobrancaFormFixture::aceita(*form);
        ui::press(form->BtnGerCobranca);  // "&Nova Cobrança"
        form->EdCodEmpresa->clear();
        form->EdCodEmpresaExit();
        EXPECT_EQ(form->EdDiaIni->text() + "-" + form->EdDiaFin->text(), "1-31") << "every due day of May again";
        CobrancaFormFixture::gera(*form, 1);
        ASSERT_EQ(form->EstadoCobranca(), finance::TFrmGerCobr::Estado::Gerada);
        CobrancaFormFixture::aceita(*form);
        form->Close();
    }
    EXPECT_EQ(totalDoTitulo(sessao->Banco(), f, 202605), 100 + 450.0);
    EXPECT_EQ(totalDoTitulo(sessao->Banco(), m, 202605), 100 + 300.0) << "the branch billed alone this month";
    mesCompletoPeloFormulario(6, QDate(2026, 6, 15));
    EXPECT_EQ(totalDoTitulo(sessao->Banco(), m, 202606), 100 + 310 + 100 + 160.0);
    exclui(f, 202605);
    mesPeloFormulario(f, 5, QDate(2026, 6, 16));
    mesCompletoPeloFormulario(7, QDate(2026, 7, 15));
    mesCompletoPeloFormulario(8, QDate(2026, 8, 15));
    auto outroBanco = db::Database::open({folders.dataFolder, sessao->Banco().schema(), "outra"});
    EXPECT_EQ(totalDoTitulo(*outroBanco, f, 202605), 100 + 450.0) << "billed again whole: 11/04 to 25/05";
    const QVariantList titulo =
        outroBanco->select("SELECT CodCtaInt, DtaVencimento FROM CTAREC WHERE CodCli = ?", {f}).rows.value(0);
    EXPECT_EQ(titulo.value(0).toInt(), 1) << "at its head office's account";
    EXPECT_EQ(titulo.value(1).toDate(), QDate(2026, 5, 25)) << "on its own due day";
    EXPECT_EQ(totalDoTitulo(*outroBanco, m, 202607), 100 + 300 + 100 + 300.0);
    EXPECT_EQ(totalDoTitulo(*outroBanco, m, 202608), 100 + 310 + 100 + 310.0);
    EXPECT_EQ(examesPorTitulo(f, kExameRota), QStringList({"matriz:202604=31", "matriz:202606=16", "matriz:202607=30",
                                                           "matriz:202608=31", "propria:202605=45"}));
}

// A workplace deleted (Empresas > its workplace > Excluir) after March billed its single charge: March's
// receivable deleted later gives no charge back to a workplace that no longer exists, and March billed again
// bills the contract alone.
TEST_F(CobrancaRotas, AWorkplaceDeletedAfterItsChargeWasBilledGetsNoChargeBack) {
    const int c = cria({{"Nome", "PADARIA ALFA"}});
    const int p = criaPosto(sessao->Banco(), c, {{"Nome", "FILIAL NORTE"}});
    insere("CobrAd", {{"CodCli", c}, {"CodPosto", p}, {"CodExame", kUnicaRota}, {"Qtde", 1}, {"VlrUnitario", 50.0},
                      {"Calcula", "0"}, {"TipoCobrAd", "0"}, {"DtaCad", QDate(2026, 2, 1)}});
    mes(c, 3, QDate(2026, 4, 1));
    ASSERT_EQ(somaDe(c, kUnicaRota), 50.0);
    db::Table& empresas = sessao->Cadastros().TbClientes;
    db::Table& postos = sessao->Cadastros().TbPostoTra;
    for (db::Table* t : {&empresas, &postos})
        if (!t->Active())
            t->Open();
    ASSERT_TRUE(empresas.Locate("CodCli", {c}));
    ASSERT_TRUE(postos.Locate("CodCli;CodPosto", {c, p}));
    common::CadastroAcao(*sessao, 81, common::CadastroExcluir);
    ASSERT_EQ(linhas(QString("PostoTra WHERE CodCli = %1").arg(c)), 0);
    exclui(c, 202603);
    EXPECT_EQ(linhas(QString("CobrAd WHERE CodCli = %1").arg(c)), 0) << "no charge for a workplace that is gone";
    mes(c, 3, QDate(2026, 4, 2));
    EXPECT_EQ(valor(QString("VlrTotal FROM CTAREC WHERE CodCli = %1").arg(c)).toDouble(), 100.0);
}

// Two workstations accept March of a brand-new company at once: the other's acceptance is still writing (inside a unit
// its owner holds) when this one's "&Aceitar Cobrança" is pressed. This one is refused naming the company as billed, as
// another acceptance that moved its bills is, and writes nothing; once the other's is committed, March generated again
// here finds the company billed; another workstation reads one title.
TEST_F(CobrancaRotas, TwoAcceptancesOfANewCompanyAtOnceTheSecondNamesTheCompany) {
    const int c = cria({{"Nome", "PADARIA ALFA"}, {"CobrExInclui", "2"}});
    diarios(c, QDate(2026, 2, 11), QDate(2026, 3, 31));
    clock.setWorkingDate(QDate(2026, 4, 1));
    abreOutra();
    geraOutra(c, 3);
    auto f = abre();
    f->EdCodEmpresa->setText(QString::number(c));
    f->EdCodEmpresaExit();
    f->EdAnoExit();
    f->EdCodEmpresaExit();
    CobrancaFormFixture::gera(*f, 1);
    ASSERT_EQ(f->EstadoCobranca(), finance::TFrmGerCobr::Estado::Gerada);
    db::Connection& conexaoOutra = outra->DBConecDBVesk2;
    conexaoOutra.StartTransaction();
    outra->AbreUnidade(conexaoOutra);
    aceitaOutra(3);
    messages.expectQuestion(true, u("SUPER, esta operação irá gravar os Lançamentos no contas a receber. Aceita realmente "
                                    "essa cobrança ?"));
    messages.expectInfo(u("SUPER, operação abortada. A empresa PADARIA ALFA já foi cobrada de 11/02/2026 a 10/03/2026: "
                          "gere a cobrança de novo."));
    ui::press(f->BtnAceita);
    EXPECT_EQ(f->EstadoCobranca(), finance::TFrmGerCobr::Estado::Gerada) << "still to be accepted";
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    conexaoOutra.Commit();
    outra->FechaUnidade(conexaoOutra);
    cancelaCobranca(*f);
    messages.expectQuestion(true, u("SUPER, foram selecionadas 1 Empresas. Deseja realmente prosseguir ?"));
    messages.expectInfo(u("SUPER, Nenhum documento de cobrança foi gerado: as empresas selecionadas já foram cobradas "
                          "neste mês."));
    ui::press(f->BtnGerCobranca);
    f->Close();
    auto outroBanco = db::Database::open({folders.dataFolder, sessao->Banco().schema(), "terceira"});
    EXPECT_EQ(outroBanco->select("SELECT count(*), sum(VlrTotal) FROM CTAREC").rows.value(0),
              (QVariantList{1, 380.0}))
        << "one title, the other workstation's";
}

}  // namespace
