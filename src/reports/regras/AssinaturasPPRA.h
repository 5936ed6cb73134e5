#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include "common/PostoAberto.h"

namespace reports {

// What the PPRA's signature page is made from: the boxes ticked on the caller's page, the coordinating
// doctor's period, the responsible record in force (engineer and technicians) and the pictures found.
struct DadosAssinaturaPPRA {
    common::AssinaturasPPRA caixas;
    bool temMedico = false;  // a doctor period exists
    QString tratamento, nomeMedico, crm, crm2;
    QByteArray imagemMedico;  // the company's coordinating doctor's, when the company prints it
    bool temResponsavel = false;
    bool assinaEngenharia = false;  // the company's AssEngenh is "0"
    QString nomeEngenheiro, creaEngenheiro, tipoEngenheiro;
    QByteArray imagemEngenheiro;
    QVariant codTec1, codTec2;
    QString nomeTec1, creaTec1, nomeTec2, creaTec2;
    QByteArray imagemTec1, imagemTec2;
};

struct SlotAssinatura {
    QString nome, registro, titulo;
    QByteArray imagem;
    bool linha = true;  // its signature line drawn
};

// Slots A (left, the programme's author), B and C (right, the technicians) and the technicians' heading.
struct PaginaAssinaturas {
    SlotAssinatura a, b, c;
    QString tecnicos;
};

// The signature page's rules, in the order they apply: the doctor in A; with a responsible record, the
// engineer (replacing the doctor in A when both apply), then each technician in the first free slot; empty
// right slots lose their title and line, and the heading goes when both are empty.
PaginaAssinaturas MontaAssinaturasPPRA(const DadosAssinaturaPPRA& d);

}  // namespace reports
