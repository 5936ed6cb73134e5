#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include "common/FabricasFormularios.h"
#include "common/FormRelatorioComposto.h"
#include "reports/ContextoDocumento.h"

namespace db {
class Table;
}
namespace report {
class Band;
class Label;
class Memo;
class Shape;
}  // namespace report

namespace reports {

// Annex I of the PPRA: the recognition and evaluation of the environmental risks of the head office or of the
// open workplace, per sector, function and agent marked for the PPRA, then the technical data per sector and
// the measuring equipment used. Three reports as one job over three work tables: the first fills `pp_`
// when the form is made and writes `do_` and `eq_` as it prints; the second and third read those.
// The planning is read on the connection the company form writes on, so the company prints as shown.
class TQRListFrmReconhPPRA : public common::FormRelatorioComposto {
public:
    TQRListFrmReconhPPRA(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes);
    ~TQRListFrmReconhPPRA() override;

    db::Table& TbPPRA;
    db::Table& TbEquipUtil;
    db::Table& TbDadosObtidos;
    report::Label* QRLbLocal = nullptr;

    // The agent of the current `pp_` row with everything its bands print.
    struct AgenteReconh {
        bool existe = false;
        QString dscAgente, dscRisco, cor, tipoRisco, tipoLimite, unidade, tempo, tipoExposicao, grau, tecnica;
        QVariant intensidade1, intensidade2, limite, codEquipamento, codEPC;
        QString eficazEPC, dscEPC, equipamento, marca, modelo;
        QStringList fontes, meios, vias, danos, medidas;
        QStringList epiTipos, epiEficaz, epiCA;
        QString conclusao;
    };

private:
    void CriaTabelasReconh();
    void PreencheTabelaReconh();
    void montaPrincipal(const ContextoDocumento& c);
    void montaDadosObtidos(report::Report& rel);
    void montaEquipamentos(report::Report& rel);
    AgenteReconh leAgente() const;
    QVariantList chaveAgente() const;
    QStringList medidasNivel(const QString& tipo, int campos) const;
    void registraDadosObtidos(const AgenteReconh& a) const;

    ContextoDocumento contexto_;
    QString nomePP_, nomeEQ_, nomeDO_;
    AgenteReconh agente_;
};

}  // namespace reports
