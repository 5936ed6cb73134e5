#pragma once

#include <optional>

namespace common {
class Sessao;
}

namespace registers {

// Whether an engineering supplier's professional (or, without one, any of its professionals) is named by a
// company's or a workplace's responsible period (as the engineer or either technician) or by a technical
// report: the PPRA and the reports print their names and signatures, so such a professional stays.
bool ProfissionalReferenciado(common::Sessao& sessao, int codFor, std::optional<int> codEngenh = std::nullopt);

}  // namespace registers
