#pragma once

namespace common {

class Sessao;

// The CID-10 lookup ("FrmCID10", registered by the catalogs), opened by whoever needs a disease.
inline constexpr auto FormularioCID10 = "FrmCID10";

// The plain consultation of the "CID-10" links (main window, attendance, clinical record), for a user with the
// CID-10 right (else the rights message and the silent abort).
void ConsultaCID10(Sessao& sessao);

// The chooser of the care and agent forms: true when a disease was confirmed; the main window's CID-10
// table (`TbCID10`) then stands on it.
bool EscolheCID10(Sessao& sessao);

}  // namespace common
