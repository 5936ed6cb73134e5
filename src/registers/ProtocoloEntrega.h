#pragma once

namespace common {
class Sessao;
}
namespace db {
class DataSet;
}

namespace registers {

// Previews the delivery receipt of the PPRA or the PCMSO of a company (`linha` its administrative row) or of a
// workplace (`linha` the workplace row, `codPosto` its code): the delivery day, the programme's date and
// validity as the row holds them now (unsaved typing included), and the programme's name.
void VisualizaProtocoloPrograma(common::Sessao& sessao, const db::DataSet& linha, int codCli, int codPosto, bool pcmso);

}  // namespace registers
