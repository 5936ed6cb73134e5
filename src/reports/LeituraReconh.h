#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace db {
class Database;
}

namespace reports {

// One planned agent with everything the risk annex prints for it.
struct AgenteReconh {
    bool existe = false;
    QString dscAgente, dscRisco, cor, tipoRisco, tipoLimite, unidade, tempo, tipoExposicao, grau, tecnica;
    QVariant intensidade1, intensidade2, limite, codEquipamento, codEPC;
    QString eficazEPC, dscEPC, equipamento, marca, modelo;
    QStringList fontes, meios, vias, danos, medidas;
    QStringList epiTipos, epiEficaz, epiCA;
    QString conclusao;
};

// The planning of one place as the risk annex prints it, read a level at a time (a statement per table for
// the whole place) and kept by key, so a run of thousands of agents costs a handful of statements.
class LeituraReconh {
public:
    // `posto`: a workplace, whose functions also show their head-office function's occupation.
    LeituraReconh(db::Database& banco, int codCli, int codPosto, bool posto);

    // A key of codes ("3/12/1/4"); empty when one of them is null (a null never matches).
    static QString Chave(const QVariantList& codigos);

    // By sector / function / risk / agent.
    AgenteReconh Agente(const QString& chave) const { return agentes_.value(chave); }
    // The measures of one level (`tipo` "1" risk, "2" function, "3" sector) by the level's key.
    QStringList Medidas(const QString& tipo, const QString& chave) const;

    struct Setor {
        QString descricao, obsAmbiente;
    };
    Setor DoSetor(const QVariant& codSetor) const { return setores_.value(codSetor.toLongLong()); }

    // FUNCAOST with its notes: QtdeFunc, CodCBO, AtividadePPRA, TempoExposicao, CodSetorReg, CodFuncaoReg,
    // the notes' AtividadePPRA and AtividadeCBO; eight nulls when the function is not there.
    QVariantList Funcao(const QString& chave) const { return funcoes_.value(chave, QVariantList(8)); }
    // The same of a head-office function (a workplace function's registered one).
    QVariantList FuncaoMatriz(const QString& chave) const { return funcoesMatriz_.value(chave, QVariantList(8)); }

private:
    void leAgentes(db::Database& banco, const QVariantList& lugar);
    void leDetalhes(db::Database& banco, const QVariantList& lugar);
    void leMedidas(db::Database& banco, const QVariantList& lugar);
    void leSetoresFuncoes(db::Database& banco, const QVariantList& lugar, bool posto);

    QHash<QString, AgenteReconh> agentes_;
    QHash<QString, QStringList> medidasNivel_[3];
    QHash<qint64, Setor> setores_;
    QHash<QString, QVariantList> funcoes_, funcoesMatriz_;
};

}  // namespace reports
