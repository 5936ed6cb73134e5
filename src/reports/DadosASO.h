#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

#include "common/FabricasFormularios.h"
#include "common/PreencheCabecalhoRel.h"
#include "reports/regras/TextosASO.h"

namespace common {
class Sessao;
}
namespace db {
struct ResultSet;
}

namespace reports {

// One certificate: its employee, the function printed and what was gathered for it.
struct CertificadoASO {
    int CodFunc = 0;
    QString Nome, NroRG, Funcao;
    QDate DtaNasc;
    std::vector<AgenteASO> Agentes;
    std::vector<ExamePlanejadoASO> Planejados;
    std::vector<ExameASO> Exames;  // the attendance's exams, or the convoked exams
    // The attendance's release (modes Atendimento only).
    QDate DtaAtestado;
    bool Inapto = false;
    QString ObsASO;
    QStringList CIDs;  // as printed, with their point
};

// A doctor of the users table, read without its password.
struct MedicoASO {
    bool Achado = false;
    QString Nome, Tratamento, RCC, RCC2;
    QByteArray Assinatura;  // printed only when the user signs by picture
};

// What both ASO layouts print, gathered once when the report is made: the certificates in print order (by
// name, then employee code, so namesakes keep certificates of their own), the company, the doctors and the
// provider's letterhead. The planning of a position is read once per run whoever shares it; the company's run
// reads its whole planning and every open sub-location up front. In the attendance's mode the attendance is
// read as the attendance form holds it.
class DadosASO {
public:
    DadosASO(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes, bool personalizado);

    common::ModoASO Modo;
    int Indice = -1;  // exam-type index 0..5
    bool SoCabecalho = false;
    std::vector<CertificadoASO> Certificados;

    QString Empresa, EnderecoEmpresa;
    MedicoASO Coordenador, Examinador;
    common::CabecalhoRel Timbrado;
    QString CidadePrestadora;
    QByteArray Logo, Logo2;

private:
    struct Posicao {
        std::vector<AgenteASO> agentes;
        std::vector<ExamePlanejadoASO> exames;
    };
    struct Sublocacao {
        int posto, setor, funcao;
        bool comAgentes;
    };

    struct LinhaSublocacao {
        int setor, funcao;
        QDate inicio;
        Sublocacao sublocacao;
    };

    void leEmpresa(const common::OpcoesRelatorio& opcoes);
    void leEmpresaInteira();
    void lePlanejamento(const db::ResultSet& agentes, const db::ResultSet& exames);
    template <class Linha>
    LinhaSublocacao linhaSublocacao(const Linha& l) const;  // of a statement's row
    void lePrestadora();
    MedicoASO medico(int codUsuario) const;
    void doAtendimento(const common::OpcoesASO& aso);
    void doFuncionario(const common::OpcoesASO& aso);
    void daConvocacao(const QString& tabela, bool personalizado);
    void daEmpresa();
    QString funcaoDoFormulario(int codFuncao) const;
    QString descricaoFuncao(int codFuncao) const;
    const Posicao& posicao(int posto, int setor, int funcao);
    std::vector<Sublocacao> sublocacoes(int codFunc, int setor, int funcao, const QDate& inicio);
    void carregaAgentes(CertificadoASO& c, int posto, int setor, int funcao);
    void carregaExames(CertificadoASO& c, int posto, int setor, int funcao);
    void carregaRiscos(CertificadoASO& c, int setor, int funcao, const QDate& inicio);
    void carregaPlanejamento(CertificadoASO& c, int setor, int funcao, const QDate& inicio);

    common::Sessao& sessao_;
    int codCli_ = 0;
    bool exSublocacao_ = false;
    QHash<quint64, Posicao> posicoes_;  // by workplace, sector and function
    bool planejamentoLido_ = false;     // every position of the company is in posicoes_
    QHash<int, std::vector<LinhaSublocacao>> sublocacoesLidas_;  // by employee
    bool sublocacoesTodasLidas_ = false;
};

}  // namespace reports
