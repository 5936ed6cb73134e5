/*
 * Maps the audiometry record's coded fields to the text and colour that get printed. DesenhoAudio
 * gives a field's unmarked drawing. TextoCodigoAudio gives the text and colour for a stored code,
 * or std::nullopt when nothing matches. LimiarAudio formats a threshold with a decimal comma, and
 * AudiogramaAudio charts one ear from its air-conduction thresholds alone.
 */
#include "reports/regras/CodigosAudiometria.h"

namespace reports {

namespace {

// The blank printed for fields that have no checkbox drawing of their own.
const QString linhaAudio = QStringLiteral("______________________________");

// One row of the code table: a field, a stored code, the text to print and its colour. A field
// appears once for each code it knows.
struct CodigoAudio {
    CampoAudio campo;
    const char* codigo;
    const char* texto;
    CorAudio cor;
};

// The codes of the audiometry row and what each prints.
const CodigoAudio codigosAudio[] = {
    {CampoAudio::Audio1, "1", "(   ) N.D.N     ( X ) A Esclarecer", CorAudio::Preto},
    {CampoAudio::Audio2, "0", "( X ) Cerumem", CorAudio::Preto},
    {CampoAudio::Audio3, "0", "( X ) Já fez remoção cerumem", CorAudio::Preto},
    {CampoAudio::Audio4, "0", "( X ) Passado otológico", CorAudio::Preto},
    {CampoAudio::Audio5, "0", "( X ) Dores no ouvido recente", CorAudio::Preto},
    {CampoAudio::Audio6Valor, "0", "Normal", CorAudio::Preto},
    {CampoAudio::Audio6Valor, "1", "Parcial", CorAudio::Vermelho},
    {CampoAudio::Audio6Valor, "2", "Total", CorAudio::Vermelho},
    {CampoAudio::Audio7Valor, "0", "Normal", CorAudio::Preto},
    {CampoAudio::Audio7Valor, "1", "Alterada", CorAudio::Vermelho},
    {CampoAudio::Audio7Valor, "2", "Hiperemiada", CorAudio::Vermelho},
    {CampoAudio::Audio7Valor, "3", "Retraída", CorAudio::Vermelho},
    {CampoAudio::Audio7Valor, "4", "Opacificada", CorAudio::Vermelho},
    {CampoAudio::Audio7Valor, "5", "Perfurada", CorAudio::Vermelho},
    {CampoAudio::Resultado, "0", "Normal", CorAudio::Azul},
    {CampoAudio::Resultado, "1", "Perda Auditiva Neurossensorial", CorAudio::Vermelho},
    {CampoAudio::Resultado, "2", "Perda Auditiva Neural", CorAudio::Vermelho},
    {CampoAudio::Resultado, "3", "Perda Auditiva Condutiva", CorAudio::Vermelho},
    {CampoAudio::Resultado, "4", "Perda Auditiva Mista", CorAudio::Vermelho},
    {CampoAudio::Resultado, "5", "Perda Auditiva", CorAudio::Vermelho},
    {CampoAudio::GrauPerda, "0", "Leve", CorAudio::Preto},
    {CampoAudio::GrauPerda, "1", "Leve à Moderado", CorAudio::Preto},
    {CampoAudio::GrauPerda, "2", "Leve à Severo", CorAudio::Preto},
    {CampoAudio::GrauPerda, "3", "Leve à Profundo", CorAudio::Preto},
    {CampoAudio::GrauPerda, "4", "Moderado", CorAudio::Preto},
    {CampoAudio::GrauPerda, "5", "Moderado à Severo", CorAudio::Preto},
    {CampoAudio::GrauPerda, "6", "Moderado à Profundo", CorAudio::Preto},
    {CampoAudio::GrauPerda, "7", "Severo", CorAudio::Preto},
    {CampoAudio::GrauPerda, "8", "Severo à Profundo", CorAudio::Preto},
    {CampoAudio::GrauPerda, "9", "Profundo", CorAudio::Preto},
    {CampoAudio::Mascaramento, "0", "Mascaramento ( X )", CorAudio::Preto},
    {CampoAudio::UsoEPIAuricular, "1", "( X ) Usa EPI auricular", CorAudio::Preto},
    {CampoAudio::UsoEPIRecomendado, "2", "( X ) Recomenda-se uso de EPI em ambientes ruidosos", CorAudio::Preto},
    {CampoAudio::Encaminhado, "0", "( X ) Encaminhado para avaliação e conduta otorrinolaringológica", CorAudio::Preto},
};

}  // namespace

QString DesenhoAudio(CampoAudio campo) {
    switch (campo) {
    // Audio1's unmarked drawing has N.D.N ticked, while its code "1" row in the table ticks A
    // Esclarecer instead.
    case CampoAudio::Audio1: return QStringLiteral("( X ) N.D.N     (  ) A Esclarecer");
    case CampoAudio::Audio2: return QStringLiteral("(  ) Cerumem");
    case CampoAudio::Audio3: return QString::fromUtf8("(  ) Já fez remoção cerumem");
    case CampoAudio::Audio4: return QString::fromUtf8("(  ) Passado otológico");
    case CampoAudio::Audio5: return QStringLiteral("(  ) Dores no ouvido recente");
    case CampoAudio::Audio6Caixa: return QString::fromUtf8("(  ) Obstrução do (CAE):");
    case CampoAudio::Audio7Caixa: return QString::fromUtf8("(  ) Alteração na membrana timpânica:");
    case CampoAudio::Mascaramento: return QStringLiteral("Mascaramento (  )");
    case CampoAudio::UsoEPIAuricular: return QStringLiteral("(  ) Usa EPI auricular");
    case CampoAudio::UsoEPIRecomendado: return QStringLiteral("(  ) Recomenda-se uso de EPI em ambientes ruidosos");
    case CampoAudio::Encaminhado:
        return QString::fromUtf8("(  ) Encaminhado para avaliação e conduta otorrinolaringológica");
    // Reached by the value fields (Audio6Valor, Audio7Valor, Resultado, GrauPerda) and any other
    // field not listed above.
    default: return linhaAudio;
    }
}

std::optional<TextoAudio> TextoCodigoAudio(CampoAudio campo, const QString& codigo) {
    // The two boxes are marked by any code but the normal one, whether or not its value is known.
    if (campo == CampoAudio::Audio6Caixa || campo == CampoAudio::Audio7Caixa) {
        // For the two boxes, an empty code or "0" gives no text. Any other code, such as "3" on
        // Audio7Caixa, gives the ticked text even when the value table has no row for it.
        if (codigo.isEmpty() || codigo == QLatin1String("0"))
            return std::nullopt;
        return TextoAudio{campo == CampoAudio::Audio6Caixa ? QString::fromUtf8("( X ) Obstrução do (CAE):")
                                                           : QString::fromUtf8("( X ) Alteração na membrana timpânica:")};
    }
    // A linear scan in which the first matching row wins. Codes are compared as exact strings, so
    // " 1" or "01" match nothing.
    for (const CodigoAudio& c : codigosAudio)
        if (c.campo == campo && codigo == QLatin1String(c.codigo))
            return TextoAudio{QString::fromUtf8(c.texto), c.cor};
    return std::nullopt;
}

// Both boxes are empty here, unlike DesenhoAudio(Audio1), which ticks N.D.N.
QString SemAnamneseAudio() { return QStringLiteral("(  ) N.D.N     (  ) A Esclarecer"); }

QString LimiarAudio(const std::optional<double>& valor) {
    if (!valor)
        return {};
    // QString::number always writes a '.', which is swapped for a comma at the end. For example,
    // 25.5 becomes "25.50", then "25.5", then "25,5". 20.0 goes from "20.00" to "20." to "20", and
    // 12.345 rounds to "12,35".
    QString t = QString::number(*valor, 'f', 2);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

chart::Chart AudiogramaAudio(const care::LimiaresOrelha& limiares, care::Orelha orelha) {
    // Only the air-conduction thresholds are copied into a fresh LimiaresOrelha, so nothing else
    // the caller's thresholds hold reaches care::Audiograma.
    care::LimiaresOrelha aereo;
    aereo.aereo = limiares.aereo;
    return care::Audiograma(aereo, orelha);
}

}  // namespace reports
